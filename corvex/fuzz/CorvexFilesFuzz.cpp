// The readers of outside files: the .car header, the three deck read-backs, the result readers
// and the import of main-program projects, fed arbitrary bytes. They must refuse or read, never
// crash, and:
//  - a refusal says why, a reading that succeeds says nothing;
//  - a deck read is written, read again and written again the same (a deck opened and saved
//    unchanged is the deck written), and reads the same into a problem that held another one;
//  - the results read are finite numbers, as many as the problem's stations, increments or piles;
//  - an import refused changes nothing; one that succeeds gives at most 200 finite rows.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "corvex/CarDocument.h"
#include "corvex/EngineDecks.h"
#include "corvex/ProblemRecords.h"
#include "corvex/ResultReaders.h"
#include "corvex/TarvaneImport.h"
#include "fuzz/FuzzCheck.h"

namespace {

using corvex::CorvexProblem;

enum class Deck { CorvexCurrent, CorvexFirst, Nembra, Ostrel };

bool Parse(Deck deck, std::string_view text, CorvexProblem& p, std::string& error)
{
    error.clear();
    bool read = false;
    switch (deck) {
    case Deck::CorvexCurrent: read = corvex::ParseCorvexDeck(text, true, p, error); break;
    case Deck::CorvexFirst: read = corvex::ParseCorvexDeck(text, false, p, error); break;
    case Deck::Nembra: read = corvex::ParseNembraDeck(text, p, error); break;
    case Deck::Ostrel: read = corvex::ParseOstrelDeck(text, p, error); break;
    }
    fuzz::Check(read == error.empty(), "a deck refused says why, a deck read says nothing");
    return read;
}

// The deck Corvex writes for the problem (the current form of its mode); false when it writes none.
bool Format(Deck deck, CorvexProblem& p, std::string& text)
{
    std::string error;
    switch (deck) {
    case Deck::CorvexCurrent:
    case Deck::CorvexFirst: corvex::FormatCorvexDeck(p, text); return true;
    case Deck::Nembra: return corvex::FormatNembraDeck(p, text, error);
    case Deck::Ostrel: return corvex::FormatOstrelDeck(p, text, error);
    }
    return false;
}

// The deck read into `p` and written; empty when refused or not written.
std::string ReadAndWrite(Deck deck, std::string_view text, CorvexProblem& p)
{
    std::string error, written;
    if (!Parse(deck, text, p, error) || !Format(deck, p, written))
        return {};
    return written;
}

void CheckDeck(Deck deck, std::string_view text, CorvexProblem& before)
{
    CorvexProblem p;
    const std::string written = ReadAndWrite(deck, text, p);
    fuzz::Check(ReadAndWrite(deck, text, before) == written, "a deck reads the same into a problem that held another one");
    if (written.empty())
        return;
    CorvexProblem again;
    std::string error;
    fuzz::Check(Parse(deck == Deck::CorvexFirst ? Deck::CorvexCurrent : deck, written, again, error),
                "a deck Corvex writes is read again");
    fuzz::Check(ReadAndWrite(deck == Deck::CorvexFirst ? Deck::CorvexCurrent : deck, written, again) == written,
                "a deck read and written again is written the same");
}

bool Finite(float v)
{
    return std::isfinite(v);
}

void CheckResults(std::string_view text)
{
    CorvexProblem p;
    p.Stations.StationCount = 20;
    p.Group.PileCount = 5;
    p.Nembra.IncrementCount = 5;
    std::string error;
    for (const corvex::StationResult which : {corvex::StationResult::Displacement, corvex::StationResult::Moment}) {
        error.clear();
        const bool read = corvex::ParseStationResults(text, which, p, error);
        fuzz::Check(read == error.empty(), "a result file refused says why");
        if (!read)
            continue;
        for (int i = 0; i < p.Stations.StationCount; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const float v = which == corvex::StationResult::Displacement ? p.Stations.User.Displacement[k]
                                                                          : p.Stations.User.Moment[k];
            fuzz::Check(Finite(v), "every station result read is finite");
        }
    }
    error.clear();
    if (corvex::ParseNembraListing(text, p, error)) {
        fuzz::Check(error.empty(), "a listing read says nothing");
        fuzz::Check(p.Nembra.CurvePointCount >= 0 && p.Nembra.CurvePointCount <= p.Nembra.IncrementCount,
                    "the curve has at most one point an increment");
        for (int i = 0; i < p.Nembra.CurvePointCount; ++i)
            fuzz::Check(Finite(p.Nembra.CurveLoad[static_cast<std::size_t>(i)]) &&
                            Finite(p.Nembra.CurveDisplacement[static_cast<std::size_t>(i)]),
                        "every point of the curve read is finite");
    } else {
        fuzz::Check(!error.empty(), "a listing refused says why");
    }
    error.clear();
    if (corvex::ParseOstrelListing(text, p, error)) {
        fuzz::Check(error.empty(), "a listing read says nothing");
        for (int pile = 1; pile <= p.Group.PileCount; ++pile)
            for (float v : p.Group.PileGroupResults[static_cast<std::size_t>(pile)])
                fuzz::Check(Finite(v), "every pile result read is finite");
    } else {
        fuzz::Check(!error.empty(), "a listing refused says why");
    }
}

bool SameTitle(const corvex::TitleBlock& a, const corvex::TitleBlock& b)
{
    return a.Title == b.Title && a.Comment1 == b.Comment1 && a.Comment2 == b.Comment2 && a.Reference == b.Reference &&
           a.FigureNumber == b.FigureNumber;
}

bool SameRows(const corvex::CTableProfondeur& a, const corvex::CTableProfondeur& b)
{
    if (a.Count() != b.Count())
        return false;
    for (int i = 0; i < a.Count(); ++i) {
        const corvex::DepthRow& x = a.Rows()[static_cast<std::size_t>(i)];
        const corvex::DepthRow& y = b.Rows()[static_cast<std::size_t>(i)];
        if (x.DepthFrom != y.DepthFrom || x.DepthTo != y.DepthTo || x.SoilDisplacement != y.SoilDisplacement ||
            x.ReactionModulus != y.ReactionModulus || x.UltimatePressure != y.UltimatePressure)
            return false;
    }
    return true;
}

void CheckImport(std::string text, int unitSystem)
{
    corvex::ImportedPileFields fields;
    fields.Diameter = 0.5f;
    fields.PileLength = 12.f;
    corvex::TitleBlock title;
    title.Title = "Titre";
    corvex::CTableProfondeur table;
    const corvex::ImportedPileFields fieldsBefore = fields;
    const corvex::TitleBlock titleBefore = title;
    const corvex::CTableProfondeur tableBefore = table;
    corvex::RheologicalChoice steps;
    steps.Reduction1 = steps.Reduction2 = true;
    steps.StepUsed[0] = true;
    const corvex::ImportOutcome outcome =
        corvex::ImportTarvaneText(std::move(text), unitSystem, fields, title, table, [&] { return steps; });
    if (!outcome.Imported) {
        fuzz::Check(!outcome.Message.empty(), "an import refused says why");
        fuzz::Check(fields.Diameter == fieldsBefore.Diameter && fields.PileLength == fieldsBefore.PileLength &&
                        fields.PileModulus == fieldsBefore.PileModulus && fields.VerticalLoad == fieldsBefore.VerticalLoad &&
                        fields.StationSpacing == fieldsBefore.StationSpacing && SameTitle(title, titleBefore) &&
                        SameRows(table, tableBefore),
                    "an import refused changes nothing");
        return;
    }
    fuzz::Check(outcome.PointCount >= 0 && outcome.PointCount <= corvex::kImportMaxPoints, "at most 200 points imported");
    for (const corvex::DepthRow& r : table.Rows())
        for (double v : {r.DepthFrom, r.DepthTo, r.SoilDisplacement, r.ReactionModulus, r.UltimatePressure})
            fuzz::Check(std::isfinite(v), "every row imported is finite");
    for (float v : {fields.Diameter, fields.PileLength, fields.PileModulus, fields.VerticalLoad, fields.StationSpacing})
        fuzz::Check(Finite(v), "every field imported is finite");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CorvexProblem p;
    corvex::ParseDocumentHeader(text, p);
    // Each deck read into a fresh problem and into the one the decks before left.
    CorvexProblem held;
    for (const Deck deck : {Deck::CorvexCurrent, Deck::CorvexFirst, Deck::Nembra, Deck::Ostrel})
        CheckDeck(deck, text, held);
    CheckResults(text);
    CheckImport(text, 1);
    CheckImport("Tarvane V1.2\n" + text, 0);
    return 0;
}
