#pragma once
// Brisquet's document: the calcul-qesh card deck held as tables that follow its cards. A beam
// (or pile) of n increments of equal length has stations 0 to n; it is computed in successive
// steps ("étapes" in the dialogs, "problèmes" in the deck and the messages), each with its
// program-control card (table 1) and its entries in tables 2 to 5, all steps' entries lying
// together in one table per kind, each marked with its step.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace brisquet {

// Capacities of the tables; a deck or an edit beyond them is refused with a message.
constexpr int kMaxSteps = 2000;
constexpr int kMaxEntries = 2000;  // per table (2, 3, 4) and per range list of the dialogs
// Curves: one a station is the usual way to model a pile's soil reaction (the sample pile of 40
// increments has 41), so they share the capacity of the other tables.
constexpr int kMaxCurves = 2000;
constexpr int kMaxCurvePoints = 50;
constexpr int kMaxTitleLength = 45;        // characters of the title and of the comment
constexpr int kMaxDescriptionLength = 36;  // characters of a step description
constexpr int kMaxIncrements = 1200;

// The fifteen integers of table 1, in card order.
enum StepControlField {
    HoldDeflections = 0,  // start from the deflections of the previous step
    HoldTable2,
    HoldTable3,
    HoldTable4,
    HoldTable5,
    CardsTable2,  // 0 or 1
    CardsTable3,
    CardsTable4,
    CardsTable5,  // three a curve
    MaxIterations,
    MonitorStations,  // five, 10 to 14
    kStepControlFields = 15
};
using StepControlValues = std::array<int, kStepControlFields>;

// Table 2: geometry and constants of the step `Step` (from 1).
struct ConstantsEntry {
    double IncrementCount = 0;    // n, a whole number 1..1200
    double IncrementLength = 0;   // > 0
    double MaxDeflection = 0;     // the maximum allowable deflection
    double ClosureTolerance = 0;  // precision of the iterative resolution
    double YoungModulus = 0;      // 0: not given
    double BeamWidth = 0;         // 0: not given
    double Step = 0;

    bool operator==(const ConstantsEntry&) const = default;
};

// Table 3: a deflection and/or a slope imposed at a station.
struct SpecifiedDeflectionEntry {
    double Station = 0;
    double Case = 0;  // 1 deflection, 2 slope, 3 both
    double Deflection = 0;
    double Slope = 0;
    double Step = 0;

    bool operator==(const SpecifiedDeflectionEntry&) const = default;
};

// What the case of a table-3 entry specifies, as calcul-qesh reads it: 2 the slope, 3 both, any
// other value the deflection (the engine takes a case it does not know as 1).
inline bool SpecifiesDeflection(int kind) { return kind != 2; }
inline bool SpecifiesSlope(int kind) { return kind == 2 || kind == 3; }

// The six values of a table-4 card, in card order.
enum StiffnessLoadValue { ValueF = 0, ValueQ, ValueS, ValueT, ValueR, ValueP, kStiffnessLoadValues = 6 };

// Table 4: values on a range of stations. A linearly varying value is a pair of entries: the
// first (From, To -1, Continued 1, start value), the second (From -1, To, Continued 0, end value).
// A station that calcul-qesh reads (by the card's Continued and that of the card before it) is a
// station, -1 included; -1 in one it does not read is one not given, written blank.
struct StiffnessLoadEntry {
    double FromStation = -1;
    double ToStation = -1;
    double Continued = 0;
    std::array<double, kStiffnessLoadValues> Values{};
    std::array<int, kStiffnessLoadValues> Given{};  // 1: the value is given for this range
    double Step = 0;

    bool operator==(const StiffnessLoadEntry&) const = default;
};

// Table 5: a non-linear support curve (load Q against deflection W) on a range of stations.
struct SupportCurveEntry {
    double FromStation = 0;
    double ToStation = 0;
    double Continued = 0;  // the continuation mark of the header card
    double BaseQ = 1;      // scale factors of the points as last read
    double BaseW = 1;
    double PointCount = 0;  // at most 50
    double Symmetric = 0;   // 1: symmetric about the origin
    double Step = 0;
    double CurveIndex = 0;  // the entry's own index, set when the deck is read
    std::array<double, kMaxCurvePoints> CurveQ{};
    std::array<double, kMaxCurvePoints> CurveW{};

    bool operator==(const SupportCurveEntry&) const = default;
};

// How the deck that was read wrote its numbers: the text of a field by the field's place in its
// card and the value that the engine reads from it, so that a value saved unchanged is written as
// the deck wrote it and a deck opened and saved keeps its bytes ("    1.9085" stays so rather than
// becoming the "1.9085E-01" that reads the same); blank fields are not kept here (their meaning is
// the table's: the card read in the same place keeps them, KeepPlace). The texts of one value in one
// place are kept in the order read ("    1.9085" on one card, "1.9085E-01" on the next), and a writer that
// goes through the cards in the same order takes them in turn. The texts are not part of the
// document's values: two tables whose values are written in other texts are equal. The lines after the
// card that ends the deck are: the deck holds them (and calcul-qesh refuses a deck for some of them),
// so that tables whose tails differ are not the same deck.
class FieldTexts {
public:
    // The place of a field: its table (0 the problem card) and first column; a curve's points
    // are the places Slot(5, 0) (Q) and Slot(5, 1) (W), whatever their card and column.
    static constexpr int Slot(int table, int column) { return table * 100 + column; }
    // `base` is the curve's base for a point, 0 otherwise.
    void Keep(int slot, double value, double base, std::string_view text);
    // Whole cards as read, by the values that the engine reads from them (`key`, made by the deck
    // reader and writer): a card whose values are unchanged is written back as it was, with the
    // columns the engine does not read and its length.
    void KeepCard(std::string key, std::vector<std::string> lines);
    // The lines from the card that ends the deck (a problem number of 0) to the end of the file:
    // neither the engine nor Brisquet reads them, and they are written back after the last step.
    void KeepTail(std::vector<std::string> lines) { tail_ = std::move(lines); }
    const std::vector<std::string>& Tail() const { return tail_; }
    // The lines of each card as read, by its place in the deck: its table (0 the problem card, 5 a
    // curve, its header and the cards of its points), its step and its rank among the step's cards of
    // that table. A card written anew in that place keeps the text of every field that still reads
    // as the value written (blank fields, and the fields past the end of a short card, included).
    void KeepPlace(int table, int step, int rank, std::vector<std::string> lines);
    const std::vector<std::string>* Place(int table, int step, int rank) const;

    // The texts taken in turn: each Next gives the next text kept for the value in that place (the
    // last one again once all were taken), or null; NextCard the next card kept for `key`, or null.
    class Turns {
    public:
        explicit Turns(const FieldTexts& texts) : texts_(&texts) {}
        const std::string* Next(int slot, double value, double base = 0);
        const std::vector<std::string>* NextCard(const std::string& key);

    private:
        const FieldTexts* texts_;
        std::map<std::tuple<int, std::uint64_t, std::uint64_t>, std::size_t> taken_;
        std::map<std::string, std::size_t> cardsTaken_;
    };

    bool operator==(const FieldTexts& other) const { return tail_ == other.tail_; }

private:
    using Key = std::tuple<int, std::uint64_t, std::uint64_t>;
    static Key MakeKey(int slot, double value, double base);
    std::map<Key, std::vector<std::string>> texts_;
    std::map<std::string, std::vector<std::vector<std::string>>> cards_;
    std::map<std::tuple<int, int, int>, std::vector<std::string>> places_;
    std::vector<std::string> tail_;
};

struct DeckTables {
    std::string DeckTitle;    // first line of the deck (UTF-8 here, 8-bit in the file)
    std::string DeckComment;  // second line
    int StepCount = 0;
    std::vector<std::string> StepDescription;     // one a step; 36 characters at most is the rule the
                                                  // validation reports (a longer one is never cut)
    std::vector<StepControlValues> StepControl;   // one a step
    std::vector<ConstantsEntry> Table2;
    std::vector<SpecifiedDeflectionEntry> Table3;
    std::vector<StiffnessLoadEntry> Table4;
    std::vector<SupportCurveEntry> Table5;
    FieldTexts KeptTexts;  // of the deck last read

    int Table2Count() const { return static_cast<int>(Table2.size()); }
    int Table3Count() const { return static_cast<int>(Table3.size()); }
    int Table4Count() const { return static_cast<int>(Table4.size()); }
    int Table5Count() const { return static_cast<int>(Table5.size()); }

    // Step k (from 1) gets its description and table-1 values; `StepCount` must cover k.
    std::string& Description(int step) { return StepDescription.at(static_cast<std::size_t>(step - 1)); }
    StepControlValues& Control(int step) { return StepControl.at(static_cast<std::size_t>(step - 1)); }
    const StepControlValues& Control(int step) const { return StepControl.at(static_cast<std::size_t>(step - 1)); }

    // Sets `StepCount` and sizes the per-step lists to it (new steps empty).
    void SetStepCount(int count);

    bool operator==(const DeckTables&) const = default;
};

// The process-wide document; the dialogs, the deck reader and writer, the validation and the
// run command all work on it.
DeckTables& ProblemTables();

// Empties the tables: no title, no step, no entry.
void ResetProblemTables(DeckTables& tables);
inline void ResetProblemTables() { ResetProblemTables(ProblemTables()); }

// The table 2 in force for step k: the last entry whose step is not above k (a step without
// its own geometry keeps that of the latest earlier step that has one); null when none.
const ConstantsEntry* TableInForce(const DeckTables& tables, int step);
// The increment count n of the table 2 in force (stations 0..n), cut to a whole number; 0
// when no table 2 is in force.
int IncrementsInForce(const DeckTables& tables, int step);

// Whole number of a station, count or case held as a double, cut towards zero.
int Whole(double value);

// Number of characters of an UTF-8 text (what the 45- and 36-character rules count).
int CharacterCount(const std::string& text);
// The text cut to at most `count` characters.
std::string FirstCharacters(const std::string& text, int count);

}  // namespace brisquet
