// Which writer fills the boxes of a note page, for every module, test kind, structure and standard.

#include <gtest/gtest.h>

#include "tarvane/sheets/notes/NoteDispatch.h"

TEST(NoteDispatch, BearingWriterByModuleTestKindStructureAndStandard)
{
    using W = BearingNoteWriter;
    struct Case {
        int module, test, structure, standard;
        W writer;
    };
    const Case cases[] = {
        {0, 0, 0, 3, W::FootingPressioF62},  {0, 0, 0, 5, W::FootingPressioDtu},  {0, 0, 0, 10, W::FootingPressioNf},
        {0, 0, 1, 3, W::EmbankmentPressio},  {0, 0, 1, 10, W::EmbankmentPressio}, {0, 1, 0, 3, W::FootingPenetroF62},
        {0, 1, 0, 5, W::FootingPenetroDtu},  {0, 1, 0, 10, W::FootingPenetroNf},  {0, 2, 0, 3, W::FootingSpt},
        {0, 2, 0, 10, W::FootingSpt},        {0, 3, 0, 0, W::FootingPenedyn},     {0, 4, 0, 5, W::FootingCphiDtu},
        {0, 4, 0, 10, W::FootingCphiNf},     {0, 4, 1, 3, W::EmbankmentCphi},     {1, 0, 3, 3, W::PilePressio},
        {1, 1, 3, 10, W::PilePenetro},       {1, 4, 3, 5, W::PileCphi},
        // Combinations without a writer leave the box empty.
        {0, 4, 0, 3, W::None}, {0, 0, 0, 9, W::None}, {0, 1, 1, 3, W::None}, {1, 3, 3, 3, W::None},
        {1, 0, 0, 3, W::None}, {0, 0, 3, 3, W::None}, {0, 0, 2, 10, W::None}, {1, 0, 5, 10, W::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseBearingNoteWriter(c.module, c.test, c.structure, c.standard), c.writer)
            << c.module << " " << c.test << " " << c.structure << " " << c.standard;
}

TEST(NoteDispatch, SettlementWriterByTestKindAndStructure)
{
    using W = SettlementNoteWriter;
    struct Case {
        int test, structure;
        bool footingOnColumns;
        W writer;
    };
    const Case cases[] = {
        {0, 0, false, W::FootingPressio}, {0, 1, false, W::EmbankmentPressio}, {0, 2, false, W::StoneColumnRaft},
        {0, 2, true, W::None},            {0, 3, false, W::Pile},              {1, 3, false, W::Pile},
        {1, 0, false, W::FootingPenetro}, {2, 0, false, W::FootingSpt},        {3, 0, false, W::FootingSpt},
        {4, 0, false, W::None},           {1, 1, false, W::None},              {2, 3, false, W::None},
        {5, 1, false, W::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseSettlementNoteWriter(c.test, c.structure, c.footingOnColumns), c.writer) << c.test << " " << c.structure;
}

TEST(NoteDispatch, LateralPilePagesByStructure)
{
    using W = LateralNoteWriter;
    EXPECT_EQ(ChooseLateralNoteWriter(5, false), W::PileGroup);
    EXPECT_EQ(ChooseLateralNoteWriter(5, true), W::PileGroup);
    EXPECT_EQ(ChooseLateralNoteWriter(6, false), W::SinglePileLoadCase);
    EXPECT_EQ(ChooseLateralNoteWriter(6, true), W::SoilDisplacementCase);
    EXPECT_EQ(ChooseLateralNoteWriter(3, false), W::None);
    EXPECT_EQ(ChooseLateralNoteWriter(0, true), W::None);
}
