#pragma once
// The copy of the document that the input dialogs edit ("Données"): the tables with table 4
// split into six range lists, one per kind of value (F, Q, S, T, R, P), each range with a start
// and an end value. Steps are inserted and deleted here with their entries; OK turns the copy
// back into the deck's tables (ranges merged and sorted, card counts recounted), Cancel drops it.
#include <array>
#include <string>
#include <vector>

#include "brisquet/ProblemTables.h"

namespace brisquet {

struct RangeEntry {
    double FromStation = 0;
    double StartValue = 0;
    double Step = 0;
    double ToStation = 0;
    double EndValue = 0;

    bool operator==(const RangeEntry&) const = default;
};

struct WorkingCopy {
    DeckTables tables;  // its table 4 stays empty: the ranges hold it
    std::array<std::vector<RangeEntry>, kStiffnessLoadValues> Ranges;
    // The entries of tables 3 to 5 as the document held them, renumbered with the steps: a step
    // whose entries the dialogs leave as they were keeps its cards as they were (their order, which
    // the engine reads, and its table-4 cards, which the ranges would join and reorder).
    struct AsRead {
        std::vector<SpecifiedDeflectionEntry> Table3;
        std::vector<StiffnessLoadEntry> Table4;
        std::vector<SupportCurveEntry> Table5;
        bool operator==(const AsRead&) const = default;
    } Read;

    bool operator==(const WorkingCopy&) const = default;
};

// The document's tables as the dialogs edit them: table 4 as the ranges that calcul-qesh spreads
// its cards over (by each card's Continued and that of the card before it in its step), one range
// a kind of value; a value of zero all along a range, which adds nothing, is no range.
WorkingCopy SplitTables(const DeckTables& tables);

// A new step before step c (entries of c and later move up; the new step copies the table-1
// values of the old step c and is described "nouvelle étape"). False with the message when the
// tables hold their largest number of steps already.
bool InsertStep(WorkingCopy& copy, int c, std::string* message);
// A new, empty step at the end; false with the message at the largest number of steps.
bool AddStep(WorkingCopy& copy, std::string* message);
// Step c and all its entries removed; later steps move down. False with the message when c is
// the only step (a deck has at least one).
bool DeleteStep(WorkingCopy& copy, int c, std::string* message);

// The deck's tables from the copy: the table-4 cards of a step whose ranges changed rebuilt from
// them (adjacent equal constant ranges joined, varying ranges as pairs of cards, values on one
// range on one card), the entries of a step that changed sorted (table 3 by station, curves by
// their first station unless one of them continues into the next), those of a step left as read
// kept as read; card counts recounted (a count held that reads as the step's cards is kept).
// False with the message when table 4 would go beyond its capacity.
bool CommitTables(const WorkingCopy& copy, DeckTables& into, std::string* message);

// Text of the six kinds of table-4 values, in list order.
extern const std::array<const char*, kStiffnessLoadValues> kRangeKindNames;

}  // namespace brisquet
