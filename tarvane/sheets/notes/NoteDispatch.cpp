/*
 * Picks the writer for each part of a detailed note from integer codes describing the calculation.
 * The bearing and settlement choosers scan constant tables, and the lateral chooser tests the
 * foundation kind directly. ModeHasNotes asks all three, adding two cases the tables cannot
 * express, so a new table row also makes its mode count as having notes. Nothing here keeps state,
 * and a combination that matches nothing yields None.
 */
#include "tarvane/sheets/notes/NoteDispatch.h"

namespace {

constexpr int kAny = -1;

struct BearingRow {
    int module, testKind, foundationKind, standard;
    BearingNoteWriter writer;
};

// First matching row wins.
constexpr BearingRow kBearingRows[] = {
    {0, 0, 0, 3, BearingNoteWriter::FootingPressioF62},
    {0, 0, 0, 5, BearingNoteWriter::FootingPressioDtu},
    {0, 0, 0, 10, BearingNoteWriter::FootingPressioNf},
    {0, 0, 1, kAny, BearingNoteWriter::EmbankmentPressio},
    {0, 1, 0, 3, BearingNoteWriter::FootingPenetroF62},
    {0, 1, 0, 5, BearingNoteWriter::FootingPenetroDtu},
    {0, 1, 0, 10, BearingNoteWriter::FootingPenetroNf},
    {0, 2, 0, kAny, BearingNoteWriter::FootingSpt},
    {0, 3, 0, kAny, BearingNoteWriter::FootingPenedyn},
    {0, 4, 0, 5, BearingNoteWriter::FootingCphiDtu},
    {0, 4, 0, 10, BearingNoteWriter::FootingCphiNf},
    {0, 4, 1, kAny, BearingNoteWriter::EmbankmentCphi},
    {1, 0, 3, kAny, BearingNoteWriter::PilePressio},
    {1, 1, 3, kAny, BearingNoteWriter::PilePenetro},
    {1, 4, 3, kAny, BearingNoteWriter::PileCphi},
};

// A row serves either of two test kinds; a row for a single kind repeats it. {2, 3, 0} matches a
// footing with test kind 2 or 3, {1, 1, 0} only kind 1.
struct SettlementRow {
    int testKindA, testKindB, foundationKind;
    SettlementNoteWriter writer;
};

constexpr SettlementRow kSettlementRows[] = {
    {0, 0, 0, SettlementNoteWriter::FootingPressio},
    {0, 0, 1, SettlementNoteWriter::EmbankmentPressio},
    {0, 0, 2, SettlementNoteWriter::StoneColumnRaft},
    {0, 1, 3, SettlementNoteWriter::Pile},
    {1, 1, 0, SettlementNoteWriter::FootingPenetro},
    {2, 3, 0, SettlementNoteWriter::FootingSpt},
};

} // namespace

BearingNoteWriter ChooseBearingNoteWriter(int module, int testKind, int foundationKind, int standard)
{
    // kAny matches whatever standard is passed, while a row with a number needs that exact one:
    // (0, 4, 0, 5) gives FootingCphiDtu, but (0, 4, 0, 3) matches no row and falls through to
    // None.
    for (const BearingRow& row : kBearingRows)
        if (row.module == module && row.testKind == testKind && row.foundationKind == foundationKind &&
            (row.standard == kAny || row.standard == standard))
            return row.writer;
    return BearingNoteWriter::None;
}

SettlementNoteWriter ChooseSettlementNoteWriter(int testKind, int foundationKind, bool footingOnColumns)
{
    for (const SettlementRow& row : kSettlementRows) {
        if (row.foundationKind != foundationKind || (testKind != row.testKindA && testKind != row.testKindB))
            continue;
        // The table has no column for this flag, so the raft row is refused here once it has
        // matched.
        if (row.writer == SettlementNoteWriter::StoneColumnRaft && footingOnColumns)
            return SettlementNoteWriter::None;
        return row.writer;
    }
    return SettlementNoteWriter::None;
}

LateralNoteWriter ChooseLateralNoteWriter(int foundationKind, bool secondList)
{
    if (foundationKind == 5)
        return LateralNoteWriter::PileGroup;
    if (foundationKind == 6)
        return secondList ? LateralNoteWriter::SoilDisplacementCase : LateralNoteWriter::SinglePileLoadCase;
    return LateralNoteWriter::None;
}

bool ModeHasNotes(int module, int testKind, int foundationKind, int standard, bool footingOnColumns, bool concreteCheck)
{
    // Either value of secondList would do: kind 6 yields a writer for both, and only None matters
    // here.
    if (ChooseLateralNoteWriter(foundationKind, false) != LateralNoteWriter::None)
        return true;
    // Must be tested apart: no bearing row has foundation kind 2 and the settlement chooser
    // returns None for this flag, so the tables alone would answer false.
    if (testKind == 0 && foundationKind == 2 && footingOnColumns)
        return true; // the bearing and settlement pages of the footing on columns
    // Lets a pile have notes without a table row, for example test kind 2 with the concrete check
    // on.
    if (module == 1 && foundationKind == 3 && concreteCheck)
        return true;
    return ChooseBearingNoteWriter(module, testKind, foundationKind, standard) != BearingNoteWriter::None ||
           ChooseSettlementNoteWriter(testKind, foundationKind, footingOnColumns) != SettlementNoteWriter::None;
}
