#pragma once
// The card deck of calcul-qesh: a beam-column of N increments of length h, stations 0 to N,
// with program-control data (Table 1), constants (Table 2), specified deflections and slopes
// (Table 3), stiffness and load data on station ranges (Table 4) and load-deflection support
// curves on station ranges (Table 5), problem after problem. This header holds the data that
// the engine keeps between problems (the hold flags of Table 1 decide what survives) and the
// spreading rules of ranges; EngineRun reads the cards and echoes them in the listing.
#include <array>
#include <span>
#include <utility>
#include <string>
#include <vector>

#include "engines/io/RecordSource.h"

namespace qesh {

// Station arrays cover stations -3 to 2396 (index = station + 4), as the beam equation reads
// up to two stations beyond the solved ones.
constexpr int kStationArraySize = 2400;
constexpr int kStationOffset = 4;
constexpr int kMaxIncrements = 2300;      // N
constexpr int kMaxSpecifiedCards = 2300;  // Table 3 cards
constexpr int kMaxCurves = 2300;          // Table 5 curves
constexpr int kMaxCurvePoints = 2300;     // points of one curve after symmetry

using StationArray = std::array<double, kStationArraySize>;

inline int Index(int station) { return station + kStationOffset; }

// Table 1: program-control data of one problem.
struct ControlCard {
    int holdDeflections = 0;
    int holdTable2 = 0;
    int holdTable3 = 0;
    int holdTable4 = 0;
    int holdTable5 = 0;
    int cards2 = 0;  // only listed
    int cards3 = 0;
    int cards4 = 0;
    int cards5 = 0;  // three cards a curve
    int maxIterations = 0;
    std::array<int, 5> monitor{};
};

// Table 2: constants and iteration control.
struct Constants {
    int increments = 0;        // N
    double h = 0.0;            // increment length
    double maxDeflection = 0;  // MAX ALLOWABLE DEFL
    double tolerance = 0;      // DEFL CLOSURE TOL
    double modulus = 0;        // E: with B, turns Table 4's F into a section depth and S into a modulus
    double width = 0;          // B
    // Both E and B non-zero (a NaN counts as non-zero).
    bool ModulusMode() const { return modulus != 0.0 && width != 0.0; }
};

// One Table 3 card.
struct SpecifiedCard {
    int station = 0;
    int caseCode = 1;  // 1 deflection, 2 slope, 3 both; any other value counts as 1
    double deflection = 0.0;
    double slope = 0.0;
    int line = 0;  // of the deck text, for messages; 0 when given as values
};

// Condition codes of the stations (Part of the beam solution): 1 none, 2 specified deflection,
// 3 first station of a slope, 4 deflection between the two stations of a slope, 5 last
// station of a slope.
enum ConditionCode { kFree = 1, kDeflection = 2, kSlopeFirst = 3, kSlopeMiddle = 4, kSlopeLast = 5 };

// The six per-station values of a Table 4 card.
struct StationValues {
    double f = 0, q = 0, s = 0, t = 0, r = 0, p = 0;
};

// One Table 4 card as read (F and S after the E and B conversion).
struct StiffnessCard {
    int from = 0;
    int to = 0;
    int ref = 0;
    StationValues values;
};

// One Table 5 curve: Q against W, points in increasing W.
struct Curve {
    int from = 0;
    int to = 0;
    int ref = 0;
    double baseQ = 0;
    double baseW = 0;
    int givenPoints = 0;
    int symmetry = 0;
    std::vector<double> qMultipliers;  // as read
    std::vector<double> wMultipliers;
    std::vector<double> w;  // stored points (after BASE and symmetry)
    std::vector<double> q;
    int line = 0;   // of the curve card in the deck text, for messages; 0 when given as values
    int wLine = 0;  // of its first card of W multipliers
};

// Builds the stored points of a curve from its multipliers: W = BASE W x w_k, Q = BASE Q x q_k;
// with SYM OPT non-zero the points mirrored through the origin come first.
void BuildCurvePoints(Curve& curve);

// A curve of TABLE 5 in its three cards, (5X,3I5,1P2E10.3,2I5) then the Q and W multipliers in
// (30X,10F5.0), read field by field at their columns by the field rules of the formatted reading
// (the main program's pile decks hold some 600 of these cards a run); past ten points a list
// goes on in the next record, as the format's reversion reads it. Only for cards with every field
// within the record and a point count the engine takes; false for anything else, with the deck
// where it was and the curve to be read again by the formatted reading (which also reports what is
// wrong). `unread`, when given, receives what the first card that holds text outside its fields
// holds there, as the formatted reading's ReadStatus::unread says it, and the lines of the curve's
// cards. A field left blank reads 0, as the formatted reading reads it.
struct CardsUnread {
    int line = 0;  // 0: none
    std::string text;
    int cardLine = 0;  // the curve card
    int wLine = 0;     // its first card of W multipliers
};
bool ReadCurveCardsAtColumns(engines::io::RecordSource& deck, Curve& curve, CardsUnread* unread = nullptr);

// The columns [from, to) (counted from 0) that the fields of a card read.
using ColumnSpan = std::pair<std::size_t, std::size_t>;
// What a card holds outside the columns its fields read (in columns a format skips, past its last
// field, past column 80): the pieces that hold more than blanks, trimmed, joined by a blank, zeros
// too. A figure typed one column right leaves its last digit past its field ("  600 10000" reads
// 1000 and leaves a 0), and a zero is data as any digit. `list`: a card of multipliers, whose
// further five-column fields up to column 80 each written "00000" are the fill of a writer that
// writes its cards out whole (the main program's decks), not data. Empty when there is nothing.
std::string UnreadOfCard(std::string_view record, std::span<const ColumnSpan> read, bool list = false);

// A line that holds nothing but blanks, tabs, carriage returns and the end-of-file mark (0x1A) of
// old editors: an empty line, wherever a deck has one (the rule of every engine).
using engines::io::HoldsNothing;

// The card where a problem card is read, numbered 0 or blank in columns 1-5, ends the deck; its
// columns 6 to 77 are a title. Every card of Tables 1 to 5 leaves columns 1-5 blank (both writers
// of decks do), so a table card read there (one after the last problem, or one that a count of
// Table 1 short of its cards left) reads as that card: true when its columns 1-5 hold no digit and
// its columns 6 to 80 hold a digit and read whole as the fields of a card of Tables 1 to 5 or of a
// card of curve multipliers (every field a number or blank, nothing in the columns that card skips);
// false for a title, a card blank past column 5, or a card whose number is typed ("    0     1995"
// is the end card titled 1995: no table card has a number in columns 1-5).
bool ReadsAsTableCard(std::string_view card);

// What a card is to the deck where a problem card is read.
enum class ProblemPlace {
    kNothing,     // blanks, tabs, the end-of-file mark (HoldsNothing): an empty line, the deck's end
    kProblem,     // a problem numbered other than 0
    kEnd,         // numbered 0, typed or blank in columns 1-5, its columns 6 to 77 a title: the deck's end
    kUnreadable,  // columns 1-5 hold no number ("FIN", "END"): the deck ends there, as at the end of
                  // the file, unless data follows it
    kTableCard,   // blank in columns 1-5 and read as a table card (ReadsAsTableCard): data that the
                  // deck would end before, a damaged deck
};
ProblemPlace ClassifyProblemPlace(std::string_view card);
// A card after the deck's end that the engine would skip although it holds data: a problem numbered
// other than 0, or a table card. Titles, further end cards, words and empty lines hold none.
bool HoldsDeckData(std::string_view card);

// A deck given as the values of its cards rather than as their text (a caller that builds decks
// by the thousand): the engine takes each value where it would have read it, so a deck whose
// values are those that its text reads as runs as its text does.
struct DeckProblem {
    int number = 1;
    std::string title;                     // the problem card's text after its number
    ControlCard control;                   // Table 1 (its counts say how many cards follow)
    Constants constants;                   // Table 2, unless held
    std::vector<SpecifiedCard> specified;  // Table 3
    std::vector<StiffnessCard> stiffness;  // Table 4, F and S as given (before the E and B conversion)
    // Table 5: each curve's from, to, ref, base values, point count, symmetry and multipliers.
    std::vector<Curve> curves;
};
struct DeckCards {
    std::string title1, title2;          // the two title cards
    std::vector<DeckProblem> problems;   // the deck ends after them
};

// Everything the engine keeps from one problem to the next.
struct DeckState {
    Constants constants;
    bool haveConstants = false;

    std::vector<SpecifiedCard> specified;  // Table 3 cards in card order
    std::array<int, kStationArraySize> codes{};  // condition code per station

    // Zeros from the plain constructor.
    StationArray f, q, s, t, r, p;

    std::vector<Curve> curves;
    int curveCards = 0;  // Table 5 cards, held and new

    StationArray w;  // deflections: start values of the next problem when held

    DeckState()
    {
        codes.fill(kFree);
        for (StationArray* a : {&f, &q, &s, &t, &r, &p, &w}) a->fill(0.0);
    }
    // The station values and deflections left unset, for a caller that sets them before it reads
    // them (a run zeroes them for its first problem anyway: 130 kB written twice per run).
    struct StationsUnset {};
    explicit DeckState(StationsUnset) { codes.fill(kFree); }
};

// Sets the condition codes of the stations from the Table 3 cards (a later code at the same
// station replaces an earlier one).
void ApplyConditionCodes(DeckState& state);

// Spreads values over the stations a to b (a <= b), adding to what they hold: values vary
// linearly from u at a to z at b; when a != b the end stations get half values.
void SpreadRange(DeckState& state, int a, const StationValues& u, int b, const StationValues& z);

// Spreading of a Table 4 card by its REF and the REF of the previous card (0 for the first).
enum class RangeCase { Alone, Start, End, EndContinue };
RangeCase ClassifyRange(int ref, int previousRef);

}  // namespace qesh
