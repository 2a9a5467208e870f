#include "tarvane/dialogs/foundation/DeepFoundationPageValues.h"

#include "tarvane/model/InclusionRigide.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>

TEST(DeepFoundationPageValues, SectionFormulasAreCheckedBeforeUse)
{
    EXPECT_EQ(SectionFormulaRefusalText("pi*B", 0.6, 0.0), 0);
    EXPECT_EQ(SectionFormulaRefusalText("B*L", 0.5, 2.0), 0);
    EXPECT_EQ(SectionFormulaRefusalText("pi*(B", 0.6, 0.0), 42801);
    EXPECT_EQ(SectionFormulaRefusalText("B/L", 0.6, 0.0), 42801) << "division by zero";
    EXPECT_EQ(SectionFormulaRefusalText("", 0.6, 0.0), 42801);
    EXPECT_EQ(SectionFormulaRefusalText(std::string(300, 'B'), 0.6, 0.0), 42800);
    // The limit counts characters: 250 letters "é" (500 bytes) are no number, but not too long; 251 are.
    std::string accented;
    for (int i = 0; i < 250; ++i)
        accented += "\xC3\xA9";
    EXPECT_EQ(SectionFormulaRefusalText(accented, 0.6, 0.0), 42801);
    EXPECT_EQ(SectionFormulaRefusalText(accented + "\xC3\xA9", 0.6, 0.0), 42800);

    // A circle of 0.6 m: perimeter 0.6 pi = 1.884956, area 0.09 pi = 0.282743.
    CFondationProf pile;
    pile.bSectionCirculaire = false;
    pile.sFormuleAire = "B*L";
    pile.dB = 0.6;
    SetCircularSection(pile);
    EXPECT_EQ(pile.sFormulePerimetre, "pi*B");
    EXPECT_EQ(pile.sFormuleAire, "pi*(B/2)^2");
    EXPECT_NEAR(pile.dPerimetre, 1.884956, 1e-6);
    EXPECT_NEAR(pile.dAire, 0.282743, 1e-6);
}

// A circular inclusion of 0.4 m on a 2 m x 2 m mesh: 0.04 pi / 4 = 0.0314159 -> 0.03142, shown 0.0314.
TEST(DeepFoundationPageValues, InclusionRatioAndMattressModulus)
{
    CInclusionRigide inclusion;
    inclusion.dB = 0.4;
    inclusion.dProfBase = 8.0;
    inclusion.dLongueur = 8.0;
    inclusion.dMailleX = 2.0;
    inclusion.dMailleY = 2.0;
    const auto ratio = UpdateAreaRatio(inclusion);
    ASSERT_TRUE(ratio);
    EXPECT_DOUBLE_EQ(inclusion.dTauxRecouvrement, 0.03142);
    EXPECT_EQ(ShownDerivedValue(ratio), "0.0314");

    inclusion.dMailleX = 0.0;
    EXPECT_FALSE(UpdateAreaRatio(inclusion));
    EXPECT_DOUBLE_EQ(inclusion.dTauxRecouvrement, 0.03142) << "a mesh of 0 leaves the stored value";

    EXPECT_EQ(ShownDerivedValue(DeformationModulus(12.0, 0.5)), "24");
    EXPECT_EQ(ShownDerivedValue(DeformationModulus(12.0, 0.0)), "-");
    EXPECT_EQ(ShownDerivedValue(DeformationModulus(0.0, 0.0)), "-");
}

TEST(DeepFoundationPageValues, InertiasComputedAreKeptAndShownWhole)
{
    // Circle D = 60 cm: pi 60^4 / 64 = 636172.51235 cm4, torsion twice that 1272345.02470.
    // Rectangle B = 50, L = 200 cm: L^3 B / 12 = 33333333.333, B^3 L / 12 = 2083333.333, sum
    // 35416666.667. Each kept to 4 decimals as a typed value, and shown as the field shows a stored
    // value (not cut to four digits, 636200, which the calculation then used).
    struct Case { bool circular; double b; double l; int which; const char* text; double stored; };
    const Case cases[] = {
        {true, 0.6, 0.0, 0, "636172.5124", 636172.5124},
        {true, 0.6, 0.0, 1, "636172.5124", 636172.5124},
        {true, 0.6, 0.0, 2, "1272345.0247", 1272345.0247},
        {false, 0.5, 2.0, 0, "33333333.3333", 33333333.3333},
        {false, 0.5, 2.0, 1, "2083333.3333", 2083333.3333},
        {false, 0.5, 2.0, 2, "35416666.6667", 35416666.6667},
    };
    for (const auto& c : cases) {
        CFondationProf pile;
        pile.bSectionCirculaire = c.circular;
        pile.dB = c.b;
        pile.dL = c.l;
        const ShownInertia shown = ComputeShownInertia(pile, c.which);
        EXPECT_EQ(shown.text, c.text) << c.which;
        EXPECT_DOUBLE_EQ(shown.stored, c.stored) << c.which;
    }
}

// A section that is not given has no inertia: the text that says which dimension to enter, nothing
// to store. A circular section needs its width alone; an elongated one its largest dimension too.
TEST(DeepFoundationPageValues, NoInertiaWithoutASection)
{
    struct Case { bool circular; double b; double l; int refusal; };
    const Case cases[] = {
        {true, 0.0, 0.0, kNoCircularSectionText},
        {true, -0.6, 0.0, kNoCircularSectionText},
        {true, std::nan(""), 0.0, kNoCircularSectionText},
        {false, 0.5, 0.0, kNoElongatedSectionText},
        {false, 0.0, 2.0, kNoElongatedSectionText},
        {false, 0.5, -2.0, kNoElongatedSectionText},
    };
    for (const auto& c : cases) {
        CFondationProf pile;
        pile.bSectionCirculaire = c.circular;
        pile.dB = c.b;
        pile.dL = c.l;
        for (int which : {0, 1, 2}) {
            const ShownInertia shown = ComputeShownInertia(pile, which);
            EXPECT_EQ(shown.refusal, c.refusal) << c.b << " x " << c.l;
            EXPECT_TRUE(shown.text.empty());
        }
    }
}

TEST(DeepFoundationPageValues, WidthDiscontinuityStoredOnlyWithAFormulaThatWorks)
{
    CFondationProf pile;
    pile.dB = 0.8;
    EXPECT_EQ(StoreWidthDiscontinuity(pile, true, "1.5*B", 9.87654), 0);
    EXPECT_TRUE(pile.bLargeurBaseDifferente);
    EXPECT_EQ(pile.sFormuleLargeurBase, "1.5*B");
    EXPECT_DOUBLE_EQ(pile.dProfLargeurBase, 9.8765);

    EXPECT_EQ(StoreWidthDiscontinuity(pile, false, "1.5*(B", 3.0), 42801);
    EXPECT_TRUE(pile.bLargeurBaseDifferente) << "nothing stored";
    EXPECT_EQ(pile.sFormuleLargeurBase, "1.5*B");
    EXPECT_DOUBLE_EQ(pile.dProfLargeurBase, 9.8765);
}
