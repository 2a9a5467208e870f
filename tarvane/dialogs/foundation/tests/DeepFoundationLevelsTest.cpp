/*
 * Checks how typed head and base levels become the depths and length stored in the project, and
 * which pair of fill values is proposed from the soundings. Both Enter functions write into the
 * CProjet they are given, and each works from what the call before it stored, so the order of
 * calls is part of each case. The mode triple selects the structure and the kind of sounding,
 * while CModeCote decides whether a typed number is a depth or an elevation.
 */
#include "tarvane/dialogs/foundation/DeepFoundationLevels.h"

#include "tarvane/model/ModeCote.h"
#include "tarvane/model/Projet.h"

#include <gtest/gtest.h>

// Head 0, base 12: length 12. Then head -1.5: head depth -1.5, length 13.5, base still 12.
TEST(DeepFoundationLevels, HeadAndBaseInDepthMode)
{
    CProjet p;
    const CModeCote depths;
    const DeepFoundationMode pile{0, 3, 3};
    EnterHeadLevel(p, pile, depths, 0.0);
    EnterBaseLevel(p, pile, depths, 12.0, 0.0);
    EXPECT_DOUBLE_EQ(p.FondationProf.dProfBase, 12.0);
    EXPECT_DOUBLE_EQ(p.FondationProf.dLongueur, 12.0);
    EnterHeadLevel(p, pile, depths, -1.5);
    EXPECT_DOUBLE_EQ(p.FondationProf.dProfTF, -1.5);
    EXPECT_DOUBLE_EQ(p.FondationProf.dLongueur, 13.5);
    EXPECT_DOUBLE_EQ(p.FondationProf.GetHeadDepth(), -1.5);
    EXPECT_DOUBLE_EQ(p.InclusionRigide.dLongueur, 0.0) << "a pile leaves the inclusion alone";

    // No sounding starts above the ground: the pressuremeter defaults.
    EXPECT_EQ(FillValuesOnHeadChange(p, pile), (std::pair<double, double>{1.0, 10.0}));
    EXPECT_EQ(FillValuesOnHeadChange(p, {1, 5, 3}), (std::pair<double, double>{10.0, 1.0}));
    EXPECT_EQ(FillValuesOnHeadChange(p, {4, 5, 3}), (std::pair<double, double>{0.0, 0.0}));
    // Without soundings the opening call yields zeros, while a head change falls back to the
    // defaults above.
    EXPECT_EQ(FillValuesAtOpening(p, pile), (std::pair<double, double>{0.0, 0.0}));
}

// Reference 100 m: base typed 98 is 2 m deep; head typed 101 is 1 m above the ground: length 3.
TEST(DeepFoundationLevels, ElevationModeAndTheInclusion)
{
    CProjet p;
    CModeCote levels;
    levels.SetReference(100.0);
    levels.SetElevationMode(true, 5);
    const DeepFoundationMode inclusion{0, 10, 4};
    // The base is entered before any head, so the length counts from head depth 0: 100 - 98 = 2.
    EnterBaseLevel(p, inclusion, levels, 98.0, 100.0);
    EXPECT_DOUBLE_EQ(p.FondationProf.dProfBase, 2.0);
    EXPECT_DOUBLE_EQ(p.FondationProf.dLongueur, 2.0);
    EnterHeadLevel(p, inclusion, levels, 101.0);
    EXPECT_DOUBLE_EQ(p.InclusionRigide.dProfTF, -1.0);
    EXPECT_DOUBLE_EQ(p.InclusionRigide.dLongueur, 3.0);
    EXPECT_DOUBLE_EQ(p.InclusionRigide.dProfBase, 2.0);
}

TEST(DeepFoundationLevels, FillValuesFromTheSoundings)
{
    CProjet p;
    auto& pressio = p.DonneesGenerales.GetSoundings(5);
    pressio.emplace_back();
    // The first point, at -0.8, supplies the pair 0.4 and 5.0; the deeper point must not be used.
    pressio.back().AddPoint3(-0.8, 0.4, 5.0, 4);
    pressio.back().AddPoint3(1.0, 1.2, 12.0, 2);
    EXPECT_EQ(FillValuesAtOpening(p, {0, 3, 3}), (std::pair<double, double>{0.4, 5.0}));
    EXPECT_EQ(FillValuesOnHeadChange(p, {0, 3, 3}), (std::pair<double, double>{0.4, 5.0}));
    // The static penetrometer keeps its second fill value in column 3.
    auto& penetro = p.DonneesGenerales.GetSoundings(6);
    penetro.emplace_back();
    penetro.back().AddPoint3(-0.5, 3.0, 6, 0.02);
    EXPECT_EQ(FillValuesAtOpening(p, {1, 5, 3}), (std::pair<double, double>{3.0, 0.02}));
}
