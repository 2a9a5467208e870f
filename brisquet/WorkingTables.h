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

    bool operator==(const WorkingCopy&) const = default;
};

// The document's tables as the dialogs edit them.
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

// The deck's tables from the copy: table 4 rebuilt from the ranges (adjacent equal constant
// ranges joined, varying ranges as pairs of cards, values on one range on one card), tables
// sorted, card counts recounted. False with the message when table 4 would go beyond its capacity.
bool CommitTables(const WorkingCopy& copy, DeckTables& into, std::string* message);

// Text of the six kinds of table-4 values, in list order.
extern const std::array<const char*, kStiffnessLoadValues> kRangeKindNames;

}  // namespace brisquet
