// Any byte string as a card deck, on the road of the console program calcul-qesh.qsh: the deck is
// a file, the run writes its outputs beside it and ends with the program's exit status. Never a
// crash, a hang or a read out of bounds, and the status says what the files hold:
// - 0: every problem computed and converged; the listing, a station table and the two figures
//   (which res-qesh reads) are written;
// - 1: the run could not go on (the deck at fault, or beyond the engine's limits): it says why, its
//   listing ends with "execution interrompue", and no station table nor figure is left;
// - 2: the run went to its end but a problem found no equilibrium: it names the problem, its
//   listing says what did not converge (or where its result does not balance, or that the beam
//   gives way from it), and no station table nor figure is left.
// And the engine computes with what the deck's text holds: its cards are read again here by the
// card formats alone, field by field (the formatted reading, which the engine's quicker reading of
// the cards at their columns, and the multipliers it keeps from one curve to the next, must give
// to the bit), and the engine, given those values, computes every problem it computed from the
// text the same: a deck read to its end ends the same (with the same station table), a deck refused
// on the way computed the same problems before. A deck whose cards the card formats cannot read is
// refused.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engines/io/FormattedInput.h"
#include "engines/io/RecordSource.h"
#include "engines/qesh/CardFormats.h"
#include "engines/qesh/DrawingCommandReader.h"
#include "engines/qesh/EngineRun.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFolders.h"
#include "fuzz/QeshRuns.h"

namespace {

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The cards of a deck as the card formats read them, as the values of a deck: the problems read
// whole, and whether the reading stopped inside a problem (a card the formats refuse, the end of the
// text, or a count the engine refuses before it reads the cards it counts).
struct DeckByFormats {
    qesh::DeckCards cards;
    bool stopped = false;
    std::size_t end = 0;  // where the card that ended the deck starts (the text's length at its end)
};

DeckByFormats ReadDeckByFormats(std::string_view text)
{
    using engines::io::Format;
    using engines::io::Text;
    static const Format title("(A80)"), problemCard(qesh::kProblemCardFormat), table1(qesh::kTable1Format),
        table2(qesh::kTable2Format), table3(qesh::kTable3Format), table4(qesh::kTable4Format),
        curveCard(qesh::kCurveCardFormat), multipliers(qesh::kMultipliersFormat);
    engines::io::RecordSource deck = engines::io::RecordSource::Over(text);
    auto read = [&deck](const Format& format, engines::io::InputList targets) {
        return engines::io::ReadFormatted(deck, format, targets).Ok();
    };
    DeckByFormats by;
    qesh::DeckCards& d = by.cards;
    by.stopped = !read(title, {Text(d.title1, 80)}) || !read(title, {Text(d.title2, 80)});
    // Table 5 counts three cards a curve, those of the problems that held it and its own: the
    // curves it adds are those its count goes beyond the curves there already.
    long long curveCards = 0, curves = 0;
    while (!by.stopped) {
        qesh::DeckProblem p;
        // The end of the text, a card numbered 0 or blank, one without a number: the deck's end.
        by.end = deck.Tell().offset;
        if (!read(problemCard, {p.number, Text(p.title, 72)}) || p.number == 0)
            return by;
        qesh::ControlCard& c = p.control;
        by.stopped = !read(table1, {c.holdDeflections, c.holdTable2, c.holdTable3, c.holdTable4, c.holdTable5, c.cards2,
                                    c.cards3, c.cards4, c.cards5, c.maxIterations, std::span<int>(c.monitor)});
        qesh::Constants& k = p.constants;
        if (!by.stopped && c.holdTable2 != 1)
            by.stopped = !read(table2, {k.increments, k.h, k.maxDeflection, k.tolerance, k.modulus, k.width});
        for (int i = 0; !by.stopped && c.holdTable3 != 1 && i < c.cards3; ++i) {
            qesh::SpecifiedCard s;
            by.stopped = !read(table3, {s.station, s.caseCode, s.deflection, s.slope});
            p.specified.push_back(s);
        }
        for (int i = 0; !by.stopped && i < c.cards4; ++i) {
            qesh::StiffnessCard s;
            qesh::StationValues& v = s.values;
            by.stopped = !read(table4, {s.from, s.to, s.ref, v.f, v.q, v.s, v.t, v.r, v.p});
            p.stiffness.push_back(s);
        }
        if (by.stopped)
            break;
        const long long held = c.holdTable5 == 1 ? curveCards : 0;
        if (c.holdTable5 != 1)
            curves = 0;
        curveCards = held + std::max(c.cards5, 0);
        const long long total = curveCards / 3;
        by.stopped = total > qesh::kMaxCurves;
        for (long long i = curves; !by.stopped && i < total; ++i) {
            qesh::Curve curve;
            by.stopped = !read(curveCard, {curve.from, curve.to, curve.ref, curve.baseQ, curve.baseW, curve.givenPoints,
                                           curve.symmetry});
            const long long stored = static_cast<long long>(curve.givenPoints) * (curve.symmetry != 0 ? 2 : 1);
            by.stopped = by.stopped || curve.givenPoints < 0 || stored > qesh::kMaxCurvePoints;
            if (by.stopped)
                break;
            curve.qMultipliers.assign(static_cast<std::size_t>(curve.givenPoints), 0.0);
            curve.wMultipliers.assign(static_cast<std::size_t>(curve.givenPoints), 0.0);
            by.stopped = !read(multipliers, {curve.qMultipliers}) || !read(multipliers, {curve.wMultipliers});
            p.curves.push_back(std::move(curve));
        }
        curves = std::max(curves, total);
        if (!by.stopped)
            d.problems.push_back(std::move(p));
    }
    return by;
}

// A listing without its notices (" ATTENTION : ..."), which name the lines of a deck's text where
// a deck given as values has none: what remains echoes the values read and what was computed.
std::string ListingWithoutNotices(std::string_view listing)
{
    std::string kept;
    while (!listing.empty()) {
        const std::size_t end = std::min(listing.find('\n'), listing.size() - 1) + 1;
        const std::string_view line = listing.substr(0, end);
        if (line.rfind(" ATTENTION : ", 0) != 0)
            kept += line;
        listing.remove_prefix(end);
    }
    return kept;
}

// The run of the deck's text against the engine's run of its cards as the card formats read them.
void CheckValuesRead(std::string_view text, const qesh::RunOutput& out, int status)
{
    DeckByFormats by = ReadDeckByFormats(text);
    fuzz::Check(!by.stopped || status == 1, "a deck whose cards the card formats cannot read is refused");
    const std::size_t solved = out.problems.size();
    fuzz::Check(by.cards.problems.size() >= solved, "the card formats read every problem the engine computed");
    fuzz::Check(status == 1 || (!by.stopped && by.cards.problems.size() == solved),
                "a deck the engine reads to its end is the deck the card formats read");
    qesh::RunSettings settings;
    if (status == 1 && !by.stopped) {
        // Refused, every card read: for what follows its end card, which a deck given as values has
        // not, or for a value of its cards. The deck cut before its end card is refused for its
        // values alone, as the engine refuses its values (the same problems computed before), or
        // runs as they run. With the figures, whose single precision refuses values too.
        const qesh::RunOutput cut = qesh::RunDeck(text.substr(0, by.end), settings);
        const qesh::RunOutput values = qesh::RunDeck(by.cards, settings);
        bool same = cut.status == values.status && cut.problems.size() == values.problems.size();
        for (std::size_t i = 0; same && i < cut.problems.size(); ++i)
            same = fuzz::SameProblem(cut.problems[i], values.problems[i]);
        if (!same)
            std::fprintf(stderr, "qesh deck fuzz: the deck cut before its end runs otherwise than its values (%d: %s; %d: %s)\n",
                         cut.status, cut.message.c_str(), values.status, values.message.c_str());
        fuzz::Check(same, "the deck cut before its end card runs as its values as the card formats read them");
        return;
    }
    if (solved == 0)
        return;
    by.cards.problems.resize(solved);
    // Without the figures, which compute nothing of the problems.
    settings.figures = false;
    const qesh::RunOutput values = qesh::RunDeck(by.cards, settings);
    bool same = values.problems.size() == solved;
    for (std::size_t i = 0; same && i < solved; ++i)
        same = fuzz::SameProblem(out.problems[i], values.problems[i]);
    if (same && status != 1) {
        // Read to its end: the same end, the same reason of a failure, the same station table, and
        // the same listing, whose tables echo every value read (the points of a curve that no
        // deflection reaches too).
        same = values.status == qesh::kRunOk && qesh::NonConvergence(values.problems) == out.message &&
               (status != 0 || values.stationTable == out.stationTable) &&
               ListingWithoutNotices(values.listing) == ListingWithoutNotices(out.listing);
    }
    if (!same)
        std::fprintf(stderr, "qesh deck fuzz: the deck's values as the card formats read them run otherwise (%d: %s; %d: %s)\n",
                     status, out.message.c_str(), values.status, values.message.c_str());
    fuzz::Check(same, "the engine computes the deck's text as the values the card formats read from it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace fs = std::filesystem;
    static fuzz::WorkFolder work("qesh-deck");
    fuzz::Check(work.Ready(), "a work folder for the decks");
    const fs::path folder = work.Fresh();
    qesh::FileRunOptions options;
    options.deckPath = (folder / "deck.bqt").string();
    options.figure1Path = (folder / "fort.96").string();
    options.figure2Path = (folder / "fort.97").string();
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::WriteBytes(options.deckPath, text);

    const qesh::RunOutput out = qesh::RunCalculQesh(options);
    const int status = qesh::ExitStatus(out.status);
    fuzz::Check(status == 0 || status == 1 || status == 2, "the exit status is 0, 1 or 2");
    CheckValuesRead(text, out, status);
    fuzz::Check(fs::exists(folder / "deck.ls1"), "every run writes its listing");
    const std::string listing = fuzz::FileBytes(folder / "deck.ls1");
    const bool table = fs::exists(folder / "deck.ls3");
    const bool figures = fs::exists(options.figure1Path) || fs::exists(options.figure2Path);
    const bool converged = std::all_of(out.problems.begin(), out.problems.end(),
                                       [](const qesh::ProblemOutcome& p) { return qesh::Converged(p.solution); });
    if (status == 0) {
        fuzz::Check(out.message.empty(), "a run that exits 0 has nothing to say");
        fuzz::Check(!out.problems.empty() && converged, "a run that exits 0 computed its problems to an equilibrium");
        fuzz::Check(table && !fuzz::FileBytes(folder / "deck.ls3").empty(), "a run that exits 0 writes its station table");
        qesh::DrawingStore store;
        fuzz::Check(qesh::ReadDrawingCommands(fuzz::FileBytes(options.figure1Path), 0, store).ok,
                    "res-qesh reads the data figure of a run that exits 0");
        fuzz::Check(qesh::ReadDrawingCommands(fuzz::FileBytes(options.figure2Path), 1, store).ok,
                    "res-qesh reads the results figure of a run that exits 0");
        return 0;
    }
    fuzz::Check(!out.message.empty(), "a run that exits non-zero says why");
    fuzz::Check(!table && !figures, "a run that exits non-zero leaves no station table nor figure");
    if (status == 1) {
        fuzz::Check(EndsWith(listing, "execution interrompue\r\n"), "the listing of a run that exits 1 says it stopped");
        return 0;
    }
    fuzz::Check(!converged, "a run that exits 2 has a problem without equilibrium");
    fuzz::Check(listing.find("***** MAX ALLOWABLE DEFLECTION EXCEEDED") != std::string::npos ||
                    listing.find("***** SOLUTION *** NOT *** CLOSED") != std::string::npos ||
                    listing.find("***** SOLUTION NOT IN EQUILIBRIUM") != std::string::npos ||
                    listing.find("***** UNSTABLE EQUILIBRIUM") != std::string::npos,
                "the listing of a run that exits 2 says what did not converge");
    return 0;
}
