/*
 * Checks the editing of negative friction layers on a pile, where the user types thicknesses but
 * the set stores the depth of each bottom. Layers are added to the current set, and an edit names
 * a row, a column, and the text before and after. Adding and editing return 0 or a number such as
 * 10149 for a refusal. Finishing copies the sets to the project's rigid inclusion.
 */
#include "tarvane/dialogs/foundation/NegativeFrictionLayers.h"

#include "tarvane/model/FondationProf.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/SolsFn.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Entries of dProfBas from Count() onwards are not part of the set.
std::vector<double> Bottoms(const CSolsFn& set)
{
    return std::vector<double>(set.dProfBas, set.dProfBas + set.Count());
}
} // namespace

// Thicknesses 2, 3 and 5: bottoms 2, 5, 10; the second made 4: 2, 6, 11.
TEST(NegativeFrictionLayers, ThicknessEditsMoveTheDeeperBottoms)
{
    CFondationProf pile;
    for (double t : {2.0, 3.0, 5.0})
        ASSERT_EQ(AddNegativeFrictionLayer(pile, t, 0.2, 18.0), 0);
    EXPECT_EQ(Bottoms(CurrentLayerSet(pile)), (std::vector<double>{2, 5, 10}));
    EXPECT_EQ(EditNegativeFrictionCell(pile, 1, 1, "3", "4"), 0);
    EXPECT_EQ(Bottoms(CurrentLayerSet(pile)), (std::vector<double>{2, 6, 11}));
    // Such a text is dropped without an error: the return value stays 0, and the old 0.2 is the
    // sign of it.
    for (const char* notANumber : {"0,35x", "inf", "nan", "1e999", "0x1"}) {
        EXPECT_EQ(EditNegativeFrictionCell(pile, 1, 2, "0.2", notANumber), 0) << notANumber;
        EXPECT_DOUBLE_EQ(CurrentLayerSet(pile).dKTanDelta[1], 0.2) << "not a number: nothing stored " << notANumber;
    }
    EXPECT_EQ(EditNegativeFrictionCell(pile, 1, 2, "0.2", "0,35"), 0);
    EXPECT_DOUBLE_EQ(CurrentLayerSet(pile).dKTanDelta[1], 0.35);
    EXPECT_EQ(EditNegativeFrictionCell(pile, 2, 3, "18", "19.5"), 0);
    EXPECT_DOUBLE_EQ(CurrentLayerSet(pile).dGamma[2], 19.5);
    EXPECT_EQ(EditNegativeFrictionCell(pile, 3, 1, "", "1"), 10118);
}

// 12.345 m shows as "12.3": ending the edit without a change must not turn it into 12.3.
TEST(NegativeFrictionLayers, AnUnchangedEditStoresNothing)
{
    CFondationProf pile;
    AddNegativeFrictionLayer(pile, 12.345, 0.2, 18.0);
    AddNegativeFrictionLayer(pile, 1.0, 0.2, 18.0);
    const std::string shown = LayerCellText(12.345);
    EXPECT_EQ(shown, "12.3");
    // Equal texts mean no edit. Reading "12.3" back would move both bottoms up by 0.045.
    EditNegativeFrictionCell(pile, 0, 1, shown, shown);
    EXPECT_EQ(Bottoms(CurrentLayerSet(pile)), (std::vector<double>{12.345, 13.345}));
}

TEST(NegativeFrictionLayers, SetsLimitsAndTheInclusionCopy)
{
    CProjet p;
    p.FondationProf.vSolsFrottementNegatif.clear();
    EXPECT_EQ(AddNegativeFrictionLayer(p.FondationProf, 1.0, 0.1, 17.0), 0) << "the first set is created";
    ASSERT_EQ(p.FondationProf.vSolsFrottementNegatif.size(), 1u);
    for (int i = 1; i < 20; ++i)
        ASSERT_EQ(AddNegativeFrictionLayer(p.FondationProf, 1.0, 0.1, 17.0), 0);
    // Twenty layers fill a set, so the twenty-first is refused.
    EXPECT_EQ(AddNegativeFrictionLayer(p.FondationProf, 1.0, 0.1, 17.0), 10149);
    EXPECT_EQ(CurrentLayerSet(p.FondationProf).Count(), 20);

    p.FondationProf.vSolsFrottementNegatif.resize(3);
    // Steps stop at the ends: 5 forward halts at 2, the last of three sets, and 4 back from 1
    // halts at 0.
    StepLayerSet(p.FondationProf, 5);
    EXPECT_EQ(p.FondationProf.nSolsCourant, 2);
    StepLayerSet(p.FondationProf, -1);
    EXPECT_EQ(p.FondationProf.nSolsCourant, 1);
    StepLayerSet(p.FondationProf, -4);
    EXPECT_EQ(p.FondationProf.nSolsCourant, 0);

    FinishNegativeFrictionLayers(p);
    ASSERT_EQ(p.InclusionRigide.vSolsFrottementNegatif.size(), 3u);
    EXPECT_EQ(p.InclusionRigide.vSolsFrottementNegatif[0].Count(), 20);
}
