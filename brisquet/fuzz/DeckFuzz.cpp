// Any bytes as a Brisquet deck, read as Brisquet opens a file: the reader, the validation and the
// writer must neither crash nor read out of bounds. A deck refused says why, and is one that
// calcul-qesh refuses too, or one beyond the capacity of Brisquet's tables (2000 steps, 2000 lines of
// table 2, 3 or 4, 2000 curves, 50 points a curve), which the refusal says. A deck read holds what
// calcul-qesh reads: the engine refuses it for the lines from its end card exactly when Brisquet
// says so (the deck saved too), and those lines otherwise change nothing in its run (the deck saved
// runs as the deck saved without them). Whatever the engine makes of the deck (a run computed, one
// whose problems found no equilibrium, a deck refused on the way), it makes the same of Brisquet's
// tables (given to it as the values of their cards) and of the deck Brisquet writes of them: the same
// end, the problems it got to with the same station values, results, outcome of the iterations and
// reason of a failure, and the same station table; and so of the deck saved after the main input
// dialog closed with OK and nothing changed. Written and read again, the tables are the same, as read
// and once the validation has brought their monitor stations into the beam, and the deck written from
// those tables is written again the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "brisquet/DeckFile.h"
#include "brisquet/DeckValidation.h"
#include "brisquet/WorkingTables.h"
#include "engines/qesh/EngineRun.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/QeshRuns.h"
#include "platform/core/TextFile.h"
#include "platform/core/UserMessages.h"

namespace {

// The tables written and read again: the same tables, and the same lines when written again.
void CheckRoundTrip(const brisquet::DeckTables& tables, const char* when)
{
    const std::vector<std::string> written = brisquet::DeckLines(tables);
    brisquet::DeckTables again;
    std::string error;
    if (!brisquet::ReadDeckLines(written, again, &error)) {
        std::fprintf(stderr, "brisquet deck fuzz (%s): the deck written is refused: %s\n", when, error.c_str());
        std::abort();
    }
    if (!(again == tables))
        std::fprintf(stderr, "brisquet deck fuzz (%s): the tables read again differ\n", when);
    fuzz::Check(again == tables, "a deck written and read again gives the tables written");
    fuzz::Check(brisquet::DeckLines(again) == written, "the deck read again is written the same");
}

// Brisquet's tables as the values of the engine's cards: each value where the engine would read it
// from the deck Brisquet writes. A curve's points go as multipliers of a base of 1, so that the
// engine computes with the points Brisquet holds (BASE x multiplier, as the deck gave them).
qesh::DeckCards EngineCards(const brisquet::DeckTables& t)
{
    using brisquet::Whole;
    qesh::DeckCards deck;
    deck.title1 = t.DeckTitle;
    deck.title2 = t.DeckComment;
    for (int k = 1; k <= t.StepCount; ++k) {
        qesh::DeckProblem p;
        p.number = k;
        p.title = t.StepDescription[static_cast<std::size_t>(k - 1)];
        const brisquet::StepControlValues& c = t.Control(k);
        p.control = {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], {c[10], c[11], c[12], c[13], c[14]}};
        for (const brisquet::ConstantsEntry& e : t.Table2) {
            if (Whole(e.Step) == k) {
                p.constants = {Whole(e.IncrementCount), e.IncrementLength, e.MaxDeflection, e.ClosureTolerance,
                               e.YoungModulus, e.BeamWidth};
                break;
            }
        }
        for (const brisquet::SpecifiedDeflectionEntry& e : t.Table3) {
            if (Whole(e.Step) == k)
                p.specified.push_back({Whole(e.Station), Whole(e.Case), e.Deflection, e.Slope, 0});
        }
        for (const brisquet::StiffnessLoadEntry& e : t.Table4) {
            if (Whole(e.Step) != k)
                continue;
            const auto& v = e.Values;
            p.stiffness.push_back({Whole(e.FromStation), Whole(e.ToStation), Whole(e.Continued),
                                   {v[0], v[1], v[2], v[3], v[4], v[5]}});
        }
        for (const brisquet::SupportCurveEntry& e : t.Table5) {
            if (Whole(e.Step) != k)
                continue;
            qesh::Curve curve;
            curve.from = Whole(e.FromStation);
            curve.to = Whole(e.ToStation);
            curve.ref = Whole(e.Continued);
            curve.baseQ = curve.baseW = 1;
            curve.givenPoints = Whole(e.PointCount);
            curve.symmetry = Whole(e.Symmetric);
            curve.qMultipliers.assign(e.CurveQ.begin(), e.CurveQ.begin() + curve.givenPoints);
            curve.wMultipliers.assign(e.CurveW.begin(), e.CurveW.begin() + curve.givenPoints);
            p.curves.push_back(std::move(curve));
        }
        deck.problems.push_back(std::move(p));
    }
    return deck;
}

using fuzz::SameRuns;

// The lines as one 8-bit text, as a save writes them.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    return platform::EncodeText(text, platform::TextEncoding::Windows1252);
}

// The deck as calcul-qesh reads it, against Brisquet's tables read from it and the deck Brisquet
// writes of them (8-bit, as a save writes it).
void CheckAgainstEngine(std::string_view deck, const brisquet::DeckTables& tables)
{
    qesh::RunSettings settings;
    settings.figures = false;
    settings.listing = false;
    const qesh::RunOutput read = qesh::RunDeck(deck, settings);
    // What follows the deck's last step (its end card and the lines after it, which Brisquet keeps
    // as they are): when Brisquet says calcul-qesh refuses it, the engine refuses the deck opened and
    // the deck saved; when Brisquet says nothing, the engine computes (or refuses) the deck saved
    // as it does without them.
    const std::vector<std::string>& tail = tables.KeptTexts.Tail();
    if (!tail.empty()) {
        const bool tailSaid = !brisquet::DeckTailFault(tables).empty();
        std::vector<std::string> written = brisquet::DeckLines(tables);
        const qesh::RunOutput saved = qesh::RunDeck(Joined(written), settings);
        written.resize(written.size() - tail.size());
        const qesh::RunOutput cut = qesh::RunDeck(Joined(written), settings);
        if (tailSaid && (read.status != qesh::kRunDeckError || saved.status != qesh::kRunDeckError))
            std::fprintf(stderr, "brisquet deck fuzz: the tail said refused, the engine ends with %d (saved: %d)\n",
                         read.status, saved.status);
        fuzz::Check(!tailSaid || (read.status == qesh::kRunDeckError && saved.status == qesh::kRunDeckError),
                    "a deck whose tail Brisquet says calcul-qesh refuses is refused, opened and saved");
        if (!tailSaid && !SameRuns(saved, cut))
            std::fprintf(stderr, "brisquet deck fuzz: the tail unsaid changes the run (%d with it, %d without: %s)\n",
                         saved.status, cut.status, saved.message.c_str());
        fuzz::Check(tailSaid || SameRuns(saved, cut), "a tail Brisquet says nothing of changes nothing in calcul-qesh's run");
        // The tables hold no tail: the engine runs them as the deck without it.
        if (tailSaid) {
            const qesh::RunOutput values = qesh::RunDeck(EngineCards(tables), settings);
            if (!SameRuns(cut, values))
                std::fprintf(stderr, "brisquet deck fuzz: the engine runs the tables otherwise than the deck without its "
                                     "tail (%d: %s; %d: %s)\n",
                             cut.status, cut.message.c_str(), values.status, values.message.c_str());
            fuzz::Check(SameRuns(cut, values), "Brisquet's tables run as the deck they come from without its tail");
            return;
        }
    }
    // Every deck the engine reads, whatever its end: computed, its problems at no equilibrium, or
    // refused on the way (after the problems it computed).
    const qesh::RunOutput values = qesh::RunDeck(EngineCards(tables), settings);
    if (!SameRuns(read, values))
        std::fprintf(stderr, "brisquet deck fuzz: the engine runs the tables otherwise (%d: %s; %d: %s)\n", read.status,
                     read.message.c_str(), values.status, values.message.c_str());
    fuzz::Check(SameRuns(read, values), "Brisquet's tables are run as calcul-qesh runs the deck they come from");
    auto savedRun = [&](const brisquet::DeckTables& t) { return qesh::RunDeck(Joined(brisquet::DeckLines(t)), settings); };
    const qesh::RunOutput saved = savedRun(tables);
    if (!SameRuns(read, saved))
        std::fprintf(stderr, "brisquet deck fuzz: the deck saved runs otherwise (%d: %s; %d: %s)\n", read.status,
                     read.message.c_str(), saved.status, saved.message.c_str());
    fuzz::Check(SameRuns(read, saved), "the deck Brisquet saves is run as the deck it opened");
    // Saved after the main input dialog closed with OK, nothing changed.
    brisquet::DeckTables committed;
    std::string message;
    fuzz::Check(brisquet::CommitTables(brisquet::SplitTables(tables), committed, &message),
                "the main input dialog takes back the tables it was given");
    const qesh::RunOutput afterDialog = savedRun(committed);
    if (!SameRuns(read, afterDialog))
        std::fprintf(stderr, "brisquet deck fuzz: the deck saved after the dialog runs otherwise (%d: %s)\n",
                     afterDialog.status, afterDialog.message.c_str());
    fuzz::Check(SameRuns(read, afterDialog),
                "the deck saved after the main input dialog closed with OK is run as the deck opened");
}

// Whether a refusal names a capacity of Brisquet's tables that the deck goes beyond: more steps,
// lines of table 2, 3 or 4 or curves than they hold, or a curve of more points.
bool BeyondCapacity(const std::string& error)
{
    static const std::regex capacity("ligne [0-9]+ : (le fichier a plus de 2000 étapes|la table [234] a plus de 2000 lignes|"
                                     "la table 5 a plus de 2000 courbes|courbe de ([0-9]+) points \\(0 à 50\\))\\.");
    std::smatch m;
    if (!std::regex_match(error, m, capacity))
        return false;
    return !m[2].matched || std::stoll(m[2].str()) > brisquet::kMaxCurvePoints;
}

// A deck Brisquet refuses: calcul-qesh refuses it too, unless it goes beyond Brisquet's tables.
void CheckRefusal(std::string_view deck, const std::string& error)
{
    qesh::RunSettings settings;
    settings.figures = false;
    settings.listing = false;
    const qesh::RunOutput run = qesh::RunDeck(deck, settings);
    if (run.status == qesh::kRunDeckError || BeyondCapacity(error))
        return;
    std::fprintf(stderr, "brisquet deck fuzz: Brisquet refuses a deck calcul-qesh reads (status %d): %s\n", run.status,
                 error.c_str());
    fuzz::Check(false, "Brisquet refuses only a deck calcul-qesh refuses or one beyond its tables");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    platform::LineReader reader;
    reader.OpenBytes(std::string(bytes), platform::TextEncoding::Windows1252);
    std::vector<std::string> lines;
    for (std::string line; reader.ReadLine(line);)
        lines.push_back(line);
    brisquet::DeckTables tables;
    std::string error;
    if (!brisquet::ReadDeckLines(lines, tables, &error)) {
        fuzz::Check(!error.empty(), "a deck refused says why");
        CheckRefusal(bytes, error);
        return 0;
    }
    CheckAgainstEngine(bytes, tables);
    CheckRoundTrip(tables, "as read");
    brisquet::ValidateDeck(tables);
    CheckRoundTrip(tables, "validated");
    return 0;
}
