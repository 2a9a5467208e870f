#pragma once
// Which writer fills each box of a detailed note page, by the mode of the calculation. A mode
// without a writer leaves its box empty.

enum class BearingNoteWriter {
    None,
    FootingPressioF62,
    FootingPressioDtu,
    FootingPressioNf,
    EmbankmentPressio,
    FootingPenetroF62,
    FootingPenetroDtu,
    FootingPenetroNf,
    FootingSpt,
    FootingPenedyn,
    FootingCphiDtu,
    FootingCphiNf,
    EmbankmentCphi,
    PilePressio,
    PilePenetro,
    PileCphi,
};

enum class SettlementNoteWriter {
    None,
    FootingPressio,
    EmbankmentPressio,
    StoneColumnRaft,
    Pile,
    FootingPenetro,
    FootingSpt,
};

// The pages of the laterally loaded piles, which replace both boxes.
enum class LateralNoteWriter {
    None,
    PileGroup,
    SinglePileLoadCase,
    SoilDisplacementCase,
};

// module: 0 shallow foundations and embankments, 1 deep foundations; testKind 0 pressuremeter,
// 1 static penetrometer, 2 SPT, 3 dynamic penetrometer, 4 c-phi values; foundationKind 0 footing,
// 1 embankment, 3 piles; standard 3 Fascicule 62, 5 DTU 13.2, 10 NF P 94-262.
BearingNoteWriter ChooseBearingNoteWriter(int module, int testKind, int foundationKind, int standard);

// footingOnColumns: the stone columns carry an isolated footing (whose notes have pages of their own).
SettlementNoteWriter ChooseSettlementNoteWriter(int testKind, int foundationKind, bool footingOnColumns);

// foundationKind 5 pile group, 6 single pile; secondList: the single pile's entry is a soil-displacement case.
LateralNoteWriter ChooseLateralNoteWriter(int foundationKind, bool secondList);

// Whether a note page of the mode shows anything besides its frame and title block: the pages of the
// laterally loaded piles or of a footing on stone columns, a writer for one of the two boxes, or the
// pile's concrete check. A mode without any (rigid inclusions, an embankment on oedometric data, c-phi
// values under Fascicule 62) has no note page. concreteCheck: the pile's concrete is checked.
bool ModeHasNotes(int module, int testKind, int foundationKind, int standard, bool footingOnColumns, bool concreteCheck);
