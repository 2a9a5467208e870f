#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/NumberText.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/calc/pilegroup/CalculPieuIsole.h"
#include "tarvane/calc/pilegroup/LateralDeck.h"
#include "tarvane/calc/pilegroup/tests/PileGroupTestSupport.h"
#include "tarvane/model/CasDeplacementSol.h"
#include "tarvane/model/FondationProf.h"
#include "tarvane/model/ResultatsLateraux.h"
#include "tarvane/model/Torseur.h"

// Expected values: tests/working/reaction_curves.py and tests/working/deck_lines.py.

namespace {

CFondationProf TestPile(double width)
{
    CFondationProf pile;
    pile.dProfBase = 10.0;
    pile.dLongueur = 10.0;
    pile.dB = width;
    pile.bSectionCirculaire = true;
    pile.bSolCoherentZc = true;
    pile.dIw = pile.dIv = 636172.5;
    pile.dEyCourtTerme = 30000.0;
    pile.dEyLongTerme = 10000.0;
    pile.EvaluateSectionFormulas();
    return pile;
}

TEST_F(PileGroupTest, ReactionCurvesAtTheirBreakpoints)
{
    struct Case {
        int node;
        double width, factor;
        bool secondPlateau;
        std::vector<double> w, q;
        double modulus;
        const char* why;
    };
    const Case cases[] = {
        {0, 0.6, 2.0, false, {0, 0.0, 0.006676273532033234, 0.013352547064066468}, {0, 0, 120.0, 120.0},
         17974.098787928848, "head: forces halved, plateau at the creep force ending at twice its displacement"},
        {0, 0.6, 2.0, true, {0, 0.006676273532033234, 0.020028820596099704, 0.04005764119219941},
         {0, 120.0, 240.0, 240.0}, 17974.098787928848, "second plateau up to the limit force"},
        {10, 0.8, 1.0, true, {0, 0.015864775270997052, 0.04759432581299116, 0.09518865162598232},
         {0, 216.56250000000003, 433.12500000000006, 433.12500000000006}, 13650.52427788911,
         "width over 0.6 m: the second modulus formula; factor 1 gives Es/2"},
        {40, 0.6, 2.0, true, {0, 0.006676273532033234, 0.020028820596099704, 0.04005764119219941},
         {0, 270.0, 540.0, 540.0}, 40441.72227283991, "at Zc = 2B (cohesive) no reduction"},
    };
    for (const Case& c : cases) {
        const CFondationProf pile = TestPile(c.width);
        std::vector<double> moduli;
        std::vector<std::vector<double>> q, w;
        CCalculPieuIsole::BuildReactionCurves(sounding_, imposed_, pile, 200, 0.05, 0, c.factor, c.secondPlateau, true,
                                              moduli, q, w);
        const auto i = static_cast<std::size_t>(c.node);
        ASSERT_EQ(q[i].size(), 4u) << c.why;
        for (std::size_t j = 0; j < 4; ++j) {
            EXPECT_TRUE(Near(w[i][j], c.w[j])) << c.why << " W" << j;
            EXPECT_TRUE(Near(q[i][j], c.q[j])) << c.why << " Q" << j;
        }
        EXPECT_TRUE(Near(moduli[i], c.modulus)) << c.why;
    }
}

TEST_F(PileGroupTest, DeckLinesOfALoadCase)
{
    const CFondationProf pile = TestPile(0.6);
    LateralDeckData deck;
    deck.nodeCount = 200;
    deck.dz = 0.05;
    deck.headFixity = 2;
    deck.stiffnesses = {30000.0 * 636172.5 / 1e8};
    deck.headForce = -25.0;
    deck.headMoment = 40.0;
    deck.axialForce = 500.0;
    std::vector<double> moduli;
    // The stations 0 (head) to 200 (toe).
    CCalculPieuIsole::BuildReactionCurves(sounding_, imposed_, pile, 201, 0.05, 0, 2.0, false, true, moduli,
                                          deck.curveForces, deck.curveDisplacements);
    const std::string text = WriteLateralDeck(deck);
    const std::string expected =
        "Calcul\r\n"
        "Groupe de Pieux\r\n"
        "00001     Etape1\r\n"
        "     0000000000000000000000000000010000100002006030100000001\r\n"
        "     00200          5.0000E-021.0000E+031.0000E-05\r\n"
        "     00000     000010.0000E+000.0000E+00\r\n"
        "     0000000200000001.9085E+050.0000E+000.0000E+000.0000E+000.0000E+000.0000E+00\r\n"
        "     0000000000000000.0000E+00-2.500E+010.0000E+004.0000E+010.0000E+00-5.000E+02\r\n"
        "     000000000000000-4.000E-052.0000E-060000500001\r\n"
        "                              00000000007500075000750000000000000000000000000000\r\n"
        "                              00000000000333806676999990000000000000000000000000\r\n";
    EXPECT_EQ(text.substr(0, expected.size()), expected);
    // Three lines per station, the toe's (station 200) last, then the end-of-problems card.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 9 + 3 * 201);
    EXPECT_NE(text.find("\r\n     002000020000000"), std::string::npos) << "the toe station's curve";
    EXPECT_EQ(text.substr(text.size() - 7), "00000\r\n");

    // A fixed toe holds the toe station, the end of the pile's beam.
    deck.toeFixity = 1;
    EXPECT_NE(WriteLateralDeck(deck).find("\r\n     00200     000030.0000E+000.0000E+00\r\n"), std::string::npos);
}

// The laterally loaded pile against a beam on the soil springs of the reaction law, solved apart:
// tests/working/lateral_menard_pile.py (Hermite beam elements, 1600 over the 10 m pile, 400 over the
// 3 m one, the soil of each node over its half elements either side; Es = 12 Em / (4/3 2.65^0.5 +
// 0.5) with Em of the fixture's sounding, reduced by 0.5 (1 + z / 1.2) above Zc = 1.2 m). Diameter
// 0.6 m, E.I = 190851.75 kN.m2, free head and toe, short term; the loads keep the soil on the first
// branch of its curves. The couples act as the load's picture turns them: a positive My turns the
// head towards -X, a positive Mx towards +Y, so that (Fx 100, My 50) is (Fy 100, Mx -50) turned a
// quarter turn about the vertical and bends a round pile alike, the couple then working against the
// force; (Fy 100, Mx 50) has them working together. The moments come back in the same frame, about Y
// in direction X and about X in direction Y: the head's moment is the couple typed, and the turned
// load's moment about X is minus the first's about Y. (Checked apart by transfer matrices over 8000
// segments of the continuous law: 10 m, 2.3804009e-03, 8.2144915e-04, 53.22446 against and
// 3.8021161e-03, 2.0219813e-03, 119.50169 with; 3 m, 3.6595557e-03, 1.6047545e-03, 50 at the head
// against and 6.2654092e-03, 3.6069525e-03, 92.78734 with.)
TEST_F(PileGroupTest, LateralPileAgainstABeamOnTheSoilSpringsUnderTurnedLoads)
{
    struct Case {
        double length;
        // Head deflection (m), head rotation -dw/dz and the moment of largest magnitude (kN.m, about Y
        // for the first, about X for the second), couple against the force, then with it.
        double w0Against, rotAgainst, mAgainst, w0With, rotWith, mWith;
    };
    const Case cases[] = {
        {10.0, 2.3803984e-03, 8.2144779e-04, -53.22208, 3.8021116e-03, 2.0219787e-03, 119.49697},
        // A short pile turns about a point: its toe's soil counts as much as its head's.
        {3.0, 3.6595452e-03, 1.6047490e-03, 50.0, 6.2653908e-03, 3.6069424e-03, 92.78443},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        CFondationProf pile = TestPile(0.6);
        pile.dProfBase = pile.dLongueur = c.length;
        pile.vTorseurs = {CTorseur(100.0, 0.0, 0.0, 0.0, 50.0, 0.0), CTorseur(0.0, 100.0, 0.0, -50.0, 0.0, 0.0),
                          CTorseur(0.0, 100.0, 0.0, 50.0, 0.0, 0.0)};
        pile.vnTypeCas = {3, 3, 3};
        pile.vnTypeCas2 = {0, 0, 0};
        pile.vCoefCas = {2.0, 2.0, 2.0};
        pile.vbCas = {false, false, false};
        CResultatsLateraux lateral;
        lateral.Resize(3, 0);
        CCalculPieuIsole calcul(&result_);
        ASSERT_TRUE(calcul.ComputeLateral(pile, sounding_, imposed_, lateral));

        // The turned load gives the same profiles in Y as the first in X, to the last bit, its moment
        // about X being minus the first's about Y.
        const CBlocResultatsLateraux& x = lateral.blocX;
        const CBlocResultatsLateraux& y = lateral.blocY;
        EXPECT_EQ(x.vvDeplacement[0], y.vvDeplacement[1]);
        EXPECT_EQ(x.vvRotation[0], y.vvRotation[1]);
        std::vector<double> turned = y.vvMoment[1];
        for (double& m : turned)
            m = -m;
        EXPECT_EQ(x.vvMoment[0], turned);
        EXPECT_NEAR(x.vvMoment[0][0], 50.0, 1e-3) << "the head's moment about Y is the My typed";
        EXPECT_NEAR(y.vvMoment[2][0], 50.0, 1e-3) << "the head's moment about X is the Mx typed";
        EXPECT_EQ(x.vvEffortTranchant[0], y.vvEffortTranchant[1]);

        auto largest = [](const std::vector<double>& v) {
            return *std::max_element(v.begin(), v.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); });
        };
        const double tolerance = 1e-3; // relative: the engine's 200 increments and its curves' integer steps
        EXPECT_NEAR(x.vvDeplacement[0][0], c.w0Against, tolerance * c.w0Against);
        EXPECT_NEAR(x.vvRotation[0][0], c.rotAgainst, tolerance * c.rotAgainst);
        EXPECT_NEAR(largest(x.vvMoment[0]), c.mAgainst, tolerance * std::fabs(c.mAgainst));
        EXPECT_NEAR(y.vvDeplacement[2][0], c.w0With, tolerance * c.w0With);
        EXPECT_NEAR(y.vvRotation[2][0], c.rotWith, tolerance * c.rotWith);
        EXPECT_NEAR(largest(y.vvMoment[2]), c.mWith, tolerance * c.mWith);
    }
}

// A soil-displacement case whose soil does not move is the load case of the same head loads on the
// linear springs of the soil: the same beam, the same head deflection, rotation and moments. Its
// stations carry the springs of the lengths of pile they stand for, the head's and the toe's half an
// increment, as the load case's curves do (the first branch of each curve is the same modulus), so
// both answer the beam on springs of lateral_menard_pile.py (10 m: 2.3803984e-03 m, 8.2144779e-04,
// -53.22208 kN.m with the couple against the force). The load case's curves step the forces in
// integers of their scale, hence 2e-4 between the two.
TEST_F(PileGroupTest, ASoilCaseWhoseSoilDoesNotMoveAnswersAsTheLoadCase)
{
    CFondationProf pile = TestPile(0.6);
    pile.vTorseurs = {CTorseur(100.0, 0.0, 0.0, 0.0, 50.0, 0.0)};
    pile.vnTypeCas = {3};
    pile.vnTypeCas2 = {0};
    pile.vCoefCas = {2.0};
    pile.vbCas = {false};
    CCasDeplacementSol still;
    still.vPoints = {{0.0, 0.0}, {10.0, 0.0}};
    still.torseurTete = pile.vTorseurs[0];
    still.nDuree = 0; // short term: factor 2, as the load case
    still.nAxe = 0;
    pile.vCasDeplacementSol = {still};
    CResultatsLateraux lateral;
    lateral.Resize(1, 1);
    CCalculPieuIsole calcul(&result_);
    ASSERT_TRUE(calcul.ComputeLateral(pile, sounding_, imposed_, lateral));
    const CBlocResultatsLateraux& load = lateral.blocX;
    const CBlocResultatsLateraux& soil = lateral.blocDeplacementSol;
    auto largest = [](const std::vector<double>& v) {
        return *std::max_element(v.begin(), v.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); });
    };
    EXPECT_NEAR(soil.vvDeplacement[0][0], 2.3803984e-03, 1e-3 * 2.3803984e-03);
    EXPECT_NEAR(soil.vvRotation[0][0], 8.2144779e-04, 1e-3 * 8.2144779e-04);
    EXPECT_NEAR(largest(soil.vvMoment[0]), -53.22208, 1e-3 * 53.22208);
    EXPECT_NEAR(soil.vvDeplacement[0][0], load.vvDeplacement[0][0], 2e-4 * load.vvDeplacement[0][0]);
    EXPECT_NEAR(soil.vvRotation[0][0], load.vvRotation[0][0], 2e-4 * load.vvRotation[0][0]);
    EXPECT_NEAR(largest(soil.vvMoment[0]), largest(load.vvMoment[0]), 2e-4 * 53.22208);
}

// Under an axial force the engine's head moment adds N dz theta of its head card (50.08 kN.m for 50 typed
// under 800 kN): a head free to turn, or pinned, carries and prints the couple typed.
TEST_F(PileGroupTest, AHeadFreeToTurnCarriesTheCoupleTyped)
{
    for (int fixity : {0, 2}) {
        SCOPED_TRACE(fixity);
        CFondationProf pile = TestPile(0.6);
        pile.nLiaisonTete = fixity;
        pile.vTorseurs = {CTorseur(100.0, 0.0, 800.0, 0.0, 50.0, 0.0), CTorseur(0.0, 100.0, 800.0, 50.0, 0.0, 0.0)};
        pile.vnTypeCas = {3, 3};
        pile.vnTypeCas2 = {0, 0};
        pile.vCoefCas = {2.0, 2.0};
        pile.vbCas = {false, false};
        CResultatsLateraux lateral;
        lateral.Resize(2, 0);
        CCalculPieuIsole calcul(&result_);
        ASSERT_TRUE(calcul.ComputeLateral(pile, sounding_, imposed_, lateral));
        EXPECT_EQ(lateral.blocX.vvMoment[0][0], 50.0);
        EXPECT_EQ(lateral.blocY.vvMoment[1][0], 50.0);
    }
}

// Soil that moves: each spring acts on the pile's displacement relative to the soil's, the beam of
// tests/working/lateral_soil_case.py (2 cm at the ground falling to 0 at 4 m, pile of 10 m): the soil
// alone pushes the head 1.8109049e-02 m and turns it 4.4283022e-03; with the head force and couple of
// the case above, 2.0489440e-02 m and 5.2497481e-03 (their sum, the beam being linear).
TEST_F(PileGroupTest, ASoilCaseWhoseSoilMovesAnswersAsTheBeamOnMovingSprings)
{
    CFondationProf pile = TestPile(0.6);
    CCasDeplacementSol moving;
    moving.vPoints = {{0.0, 2.0}, {4.0, 0.0}, {10.0, 0.0}};
    moving.nDuree = 0; // short term: Es itself
    moving.nAxe = 0;
    CCasDeplacementSol loaded = moving;
    loaded.torseurTete = CTorseur(100.0, 0.0, 0.0, 0.0, 50.0, 0.0);
    pile.vCasDeplacementSol = {moving, loaded};
    CResultatsLateraux lateral;
    lateral.Resize(0, 2);
    CCalculPieuIsole calcul(&result_);
    ASSERT_TRUE(calcul.ComputeLateral(pile, sounding_, imposed_, lateral));
    const CBlocResultatsLateraux& soil = lateral.blocDeplacementSol;
    const double head[2] = {1.8109049e-02, 2.0489440e-02};
    const double rotation[2] = {4.4283022e-03, 5.2497481e-03};
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(soil.vvDeplacement[k][0], head[k], 1e-3 * head[k]) << k;
        EXPECT_NEAR(soil.vvRotation[k][0], rotation[k], 1e-3 * rotation[k]) << k;
    }
}

// Held heads and toes against the same beam on springs (lateral_menard_pile.py, held ends): the
// fixities hold the head station and the toe station, the ends of a beam of the pile's length. Load
// H = 100 kN with My = -50 kN.m, a couple of +50 kN.m towards +X; the moments about Y.
TEST_F(PileGroupTest, HeldHeadsAndToesAgainstTheBeamOnSprings)
{
    struct Case {
        double length;
        int head, toe;   // fixities: head 3 slope held, 2 pinned; toe 2 pinned, 1 fixed
        double w0, rot0, m0;
        const char* why;
    };
    const Case cases[] = {
        {10.0, 3, 0, 1.4076118e-03, 0.0, 118.42371, "slope held, toe free"},
        {3.0, 3, 2, 1.5530706e-03, 0.0, 138.15032, "slope held, toe pinned"},
        {3.0, 2, 1, 0.0, 1.8999481e-04, -50.0, "head pinned, toe fixed"},
    };
    for (const Case& c : cases) {
        CFondationProf pile = TestPile(0.6);
        pile.dProfBase = pile.dLongueur = c.length;
        pile.nLiaisonTete = c.head;
        pile.nLiaisonPied = c.toe;
        pile.vTorseurs = {CTorseur(100.0, 0.0, 0.0, 0.0, -50.0, 0.0)};
        pile.vnTypeCas = {3};
        pile.vnTypeCas2 = {0};
        pile.vCoefCas = {2.0};
        pile.vbCas = {false};
        CResultatsLateraux lateral;
        lateral.Resize(1, 0);
        CCalculPieuIsole calcul(&result_);
        ASSERT_TRUE(calcul.ComputeLateral(pile, sounding_, imposed_, lateral)) << c.why;
        const CBlocResultatsLateraux& x = lateral.blocX;
        EXPECT_NEAR(x.vvDeplacement[0][0], c.w0, 1e-3 * c.w0 + 1e-12) << c.why;
        EXPECT_NEAR(x.vvRotation[0][0], c.rot0, 1e-3 * c.rot0 + 1e-12) << c.why;
        EXPECT_NEAR(x.vvMoment[0][0], c.m0, 1e-3 * std::fabs(c.m0)) << c.why;
    }
}

// The sample lateral pile (examples/projects/pieu-transversal.tvx) on its own sounding (Pl = 0.8 +
// 0.1 z, Em = 8 + z MPa, alpha 0.5, Pf = Pl / 2, a point a metre down to 20 m), its soil not cohesive
// (Zc = 4 B), head fixity as given, one load case (short term, factor 2) per torsor.
class SamplePileTest : public PileGroupTest {
protected:
    SamplePileTest()
    {
        sample_.bValeurUniforme = false;
        // The values as the project file's decimals read (0.9 is 9 / 10, not 0.8 + 0.1).
        for (int z = 0; z <= 20; ++z)
            sample_.AddPoint5(z, (8.0 + z) / 10.0, 8.0 + z, 0.5, 1.0, (8.0 + z) / 20.0);
    }
    static CFondationProf Pile(int headFixity, const std::vector<CTorseur>& torsors)
    {
        CFondationProf pile = TestPile(0.6);
        pile.bSolCoherentZc = false;
        pile.nLiaisonTete = headFixity;
        pile.vTorseurs = torsors;
        pile.vnTypeCas.assign(torsors.size(), 3);
        pile.vnTypeCas2.assign(torsors.size(), 0);
        pile.vCoefCas.assign(torsors.size(), 2.0);
        pile.vbCas.assign(torsors.size(), false);
        return pile;
    }
    CValPressio sample_;
};

// Close to what the soil can carry (3741.6 kN, the sum of the curves' plateaus) the engine's
// iterations overshot an equilibrium that exists (3150 and 3400 kN with the head's slope held were
// refused as beyond the allowable deflection of 1000 m). Expected: tests/working/lateral_plastic_pile.py,
// the minimum of the beam's energy on the same springs by Newton's method.
TEST_F(SamplePileTest, AnEquilibriumCloseToTheSoilsCapacityIsFound)
{
    struct Case {
        int head;
        double fx, my, w0; // kN, kN.m, m
        const char* why;
    };
    const Case cases[] = {
        {3, 3150.0, 1575.0, 1.874224198, "slope held, 3150 kN (84 % of the capacity)"},
        {3, 3400.0, 1700.0, 2.325607972, "slope held, 3400 kN"},
        {3, 3740.0, 1870.0, 3.011948481, "slope held, 3740 kN (99.96 %)"},
        {0, 1342.0, 671.0, 0.596082774, "free head, the sample's first case x 13.42"},
    };
    for (const Case& c : cases) {
        CFondationProf pile = Pile(c.head, {CTorseur(c.fx, 0.0, 800.0, 0.0, c.my, 0.0)});
        CResultatsLateraux lateral;
        lateral.Resize(1, 0);
        CCalculPieuIsole calcul(&result_);
        ASSERT_TRUE(calcul.ComputeLateral(pile, sample_, imposed_, lateral)) << c.why;
        // The table's six digits and its single-precision reading.
        EXPECT_NEAR(lateral.blocX.vvDeplacement[0][0], c.w0, 5e-6 * c.w0) << c.why;
    }
}

// Beyond what the soil carries there is no equilibrium, and the message says so with the largest
// share of the load any equilibrium can have and the head force that share is, whatever load beyond
// it was asked; every case is computed, and only those without an equilibrium are said. Slope held: the
// soil's capacity is the sum of its plateaus, 3741.6015 kN. Free head under the first case x 13.43
// (N = 800 kN on the head card): the largest share the pile carries is 0.9997731 (head 1.030 m),
// that the second-order moment of N at the head brings below what the plateaus carry (without N
// an equilibrium exists, 648.242 mm): no bound from the soil alone says it, and the message says
// what the iterations did and the largest part of the load found in equilibrium, at most that share.
// Expected: lateral_plastic_pile.py.
TEST_F(SamplePileTest, ALoadBeyondWhatTheSoilCarriesIsSaidSoAndTheOtherCasesAreComputed)
{
    struct Case {
        int head;
        CTorseur load;
        double carried;    // kN: the largest load carried (slope held), or found in equilibrium at most
        double w0Second;   // head deflection of the sample's second case (m)
        const char* why;
    };
    const Case cases[] = {
        {3, CTorseur(3745.0, 0.0, 800.0, 0.0, 1872.5, 0.0), 3741.6015, -2.0427065e-3, "slope held, 3745 kN"},
        {3, CTorseur(3750.0, 0.0, 800.0, 0.0, 1875.0, 0.0), 3741.6015, -2.0427065e-3, "slope held, 3750 kN"},
        {3, CTorseur(3800.0, 0.0, 800.0, 0.0, 1900.0, 0.0), 3741.6015, -2.0427065e-3, "slope held, 3800 kN"},
        {0, CTorseur(1343.0, 0.0, 800.0, 0.0, 671.5, 0.0), 1342.6953, -4.5281114e-3, "free head, first case x 13.43"},
    };
    // The texts around their figures: 52100 "... au plus P %, soit H kN, ...", 50870 "... la limite
    // de 1000 m en 201 stations (un équilibre ... jusqu'à P % de la charge, ... grand D m) ...".
    auto prefixOf = [](int id) {
        const std::string text = GetText(id);
        return text.substr(0, text.find('%'));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        recorder_.Clear();
        // The sample's second case (along Y) beside the one the soil cannot carry (along X).
        CFondationProf pile = Pile(c.head, {c.load, CTorseur(0.0, -60.0, 500.0, 0.0, 0.0, 0.0)});
        pile.vnTypeCas2[1] = 1; // long term, factor 1, as in the sample
        pile.vCoefCas[1] = 1.0;
        CResultatsLateraux lateral;
        lateral.Resize(2, 0);
        CCalculPieuIsole calcul(&result_);
        EXPECT_FALSE(calcul.ComputeLateral(pile, sample_, imposed_, lateral));
        ASSERT_EQ(recorder_.ShownTexts().size(), 1u) << "one message for the calculation";
        const std::string shown = recorder_.ShownTexts()[0];
        const std::string named = FormatText(51702, 1, "");
        const bool slopeHeld = c.head == 3;
        const std::string prefix = prefixOf(slopeHeld ? 52100 : 50870);
        ASSERT_NE(shown.find(named + prefix), std::string::npos) << shown;
        EXPECT_EQ(shown.find(FormatText(51703, 1, "")), std::string::npos) << "case 1 along Y is computed";
        EXPECT_EQ(shown.find(FormatText(51702, 2, "")), std::string::npos) << "case 2 is computed";
        auto figureAfter = [&](const std::string& before) {
            const std::size_t at = shown.find(before, shown.find(prefix)) + before.size();
            double value = 0.0;
            EXPECT_TRUE(platform::ParseDouble(shown.substr(at, shown.find(' ', at) - at), value)) << shown;
            return value;
        };
        if (slopeHeld) {
            // The most the soil carries, as a share to four digits and a head force to five, both
            // rounded up.
            const double share = figureAfter(prefix);
            EXPECT_GE(share, 100.0 * c.carried / c.load.dFx);
            EXPECT_LT(share, 100.0 * c.carried / c.load.dFx + 0.01) << "four digits";
            EXPECT_GE(figureAfter(", soit "), c.carried);
            EXPECT_LT(figureAfter(", soit "), c.carried + 0.1) << "five digits";
        } else {
            const std::string reached = prefixOf(52111);
            ASSERT_NE(shown.find(reached), std::string::npos) << shown;
            const double share = figureAfter(reached);
            EXPECT_LE(share, 100.0 * c.carried / c.load.dFx) << "no equilibrium beyond the largest share";
            EXPECT_GE(share, 99.9);
            EXPECT_NEAR(figureAfter("grand "), 1.03, 0.01) << "close to the head's deflection at it";
        }
        // No profile for the case without equilibrium; the others have theirs.
        EXPECT_TRUE(lateral.blocX.vvDeplacement[0].empty());
        EXPECT_TRUE(lateral.blocX.vvProfondeur[0].empty());
        ASSERT_EQ(lateral.blocY.vvDeplacement[1].size(), 200u);
        // The sample's second case as alone (lateral_plastic_pile.py's solve, long term, factor 1).
        EXPECT_NEAR(lateral.blocY.vvDeplacement[1][0], c.w0Second, 5e-6 * std::fabs(c.w0Second));
    }
}

// Free head with N = 800 kN on the head card: the soil's plateaus carry 3741.6015 kN in a translation,
// the one way of moving in which N does no work; without the second-order moment of N the pile turns
// about a station under less (lateral_rigid_bound.py). What the soil carries is said without that
// moment, the share to four digits and the head force to five, rounded up, and an equilibrium beyond
// it would be held by that moment alone, the pile moving against its load; the translation's bound
// is never said alone as the capacity.
// - H 3000 kN, My 1500 kN.m: 0.4479201 of the load (1343.7603 kN), and the plateaus' 1.2472005 bounds
//   nothing: no limit is claimed, what the soil carries is said after the iterations' reason;
// - H 4000 and 5000 kN, My 50 kN.m: 0.314286844 (1257.1474 kN) and 0.251346110 (1256.7306 kN), and
//   no equilibrium beyond the plateaus' 0.935400367 and 0.748320294 (3741.6015 kN).
TEST_F(SamplePileTest, UnderCompressionTheSoilsCapacityIsWithoutTheCompressionsMoment)
{
    struct Case {
        double fx, my;
        std::string said;
    };
    const Case cases[] = {
        {3000.0, 1500.0, FormatText(54050, "44.8", "1343.8")},
        {4000.0, 50.0, FormatText(54054, "31.43", "1257.2", "93.55", "3741.7")},
        {5000.0, 50.0, FormatText(54054, "25.14", "1256.8", "74.84", "3741.7")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fx);
        recorder_.Clear();
        CFondationProf pile = Pile(0, {CTorseur(c.fx, 0.0, 800.0, 0.0, c.my, 0.0)});
        CResultatsLateraux lateral;
        lateral.Resize(1, 0);
        CCalculPieuIsole calcul(&result_);
        EXPECT_FALSE(calcul.ComputeLateral(pile, sample_, imposed_, lateral));
        ASSERT_EQ(recorder_.ShownTexts().size(), 1u);
        const std::string shown = recorder_.ShownTexts()[0];
        EXPECT_NE(shown.find(c.said), std::string::npos) << shown;
        EXPECT_EQ(shown.find(GetText(52100).substr(0, GetText(52100).find('%'))), std::string::npos)
            << "the translation's bound is no capacity: " << shown;
    }
}

// A table of n = 4 nodes (dz = 0.5): y(s) = 0.01 - 0.002 s, Mt = 3, 5, 8, 6, 4, 2, 0 for s = -1 .. 5.
std::string SmallTable(int rows)
{
    const double mt[] = {3, 5, 8, 6, 4, 2, 0};
    std::string table;
    for (int r = 0; r < rows; ++r) {
        const int s = r - 1;
        const double x = s * 0.5;
        table += platform::StringPrintf("%15.6E %15.6E %15.6E %15.6E %15.6E %15.6E \n", x, 0.01 - 0.002 * s, x,
                                        mt[r], x, 0.0);
    }
    return table + " \n";
}

TEST_F(PileGroupTest, StationTableProfiles)
{
    LateralProfiles out;
    ASSERT_TRUE(ReadStationTable(SmallTable(7), 4, 0.5, 1.0, 0.0, out));
    // Head moment doubled; shears (Mt(s) - Mt(s - 2)) / (2 dz) with Mt(0) = 10; head shear = that of
    // node 1 when no head force; rotations -(y(i + 1) - y(i - 1)) / (2 dz) = 0.004.
    EXPECT_EQ(out.bendingMoments, (std::vector<double>{10, 8, 6, 4}));
    EXPECT_EQ(out.shearForces, (std::vector<double>{-4, -4, -4, -4}));
    EXPECT_EQ(out.depths, (std::vector<double>{1.0, 1.5, 2.0, 2.5}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(out.deflections[static_cast<std::size_t>(i)], 0.01 - 0.002 * i, 1e-9);
        EXPECT_NEAR(out.rotations[static_cast<std::size_t>(i)], 0.004, 1e-6);
    }
    ASSERT_TRUE(ReadStationTable(SmallTable(7), 4, 0.5, 1.0, 12.5, out));
    EXPECT_EQ(out.shearForces[0], 12.5) << "the applied head force is the head shear";
}

// Deflections close to the largest float over a short increment: the rotation's quotient passes the
// largest float (1E38 / 0.02 would read inf), and is taken in double precision, which holds it.
// Four nodes, dz = 0.01: rotation(i) = -(y(i + 1) - y(i - 1)) / 0.02, by hand.
TEST(StationValues, ARotationBeyondTheLargestFloatIsKeptWhole)
{
    const std::vector<float> y = {1e38f, -1e38f, 1e38f, 0.0f, 0.0f, 0.0f};
    LateralProfiles out;
    ASSERT_TRUE(ReadStationValues(y, std::vector<float>(6, 0.0f), 4, 0.01, 0.0, 0.0, out));
    const double big = static_cast<double>(1e38f);
    const double expected[4] = {0.0, -big / 0.02, big / 0.02, 0.0};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(out.rotations[i], expected[i], 1e-6 * std::fabs(expected[i])) << "node " << i;
}

// Rotations where the pile below a node does not move (its deflection equals the toe's): the next
// deflection below that differs stands for it, or the last node's when none does. Eight nodes,
// dz = 0.5 (2 dz = 1), deflections of stations -1 to 8; worked by hand from the rule
// -(below - above) / (2 dz).
TEST(StationValues, RotationsOverATailThatDoesNotMove)
{
    struct Case {
        std::vector<float> y;
        std::vector<double> rotations;
    };
    const Case cases[] = {
        // Stations 3 to 5 at the toe's 0, station 6 moves: nodes 2 to 4 look down to it.
        {{0.07f, 0.06f, 0.05f, 0.04f, 0.0f, 0.0f, 0.0f, 0.02f, 0.0f, 0.0f}, {0.02, 0.02, 0.03, 0.02, -0.02, -0.02, 0.0, 0.02}},
        // Nothing below station 2 moves: the last node's deflection stands for the rest.
        {{0.03f, 0.02f, 0.01f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0.02, 0.02, 0.01, 0.0, 0.0, 0.0, 0.0, 0.0}},
    };
    for (const Case& c : cases) {
        LateralProfiles out;
        ASSERT_TRUE(ReadStationValues(c.y, std::vector<float>(10, 0.0f), 8, 0.5, 0.0, 0.0, out));
        ASSERT_EQ(out.rotations.size(), 8u);
        for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(out.rotations[i], c.rotations[i], 1e-7) << "node " << i;
    }
}

// Every form of the table's E15.6 fields reads as its value: an exponent beyond 99 is written
// without its letter (" 0.123457-100"), and was read as 0.123457 followed by a word "-100" that
// moved the columns after it; a value below the smallest float reads as "%f" reads it (0, or the
// float it rounds to) rather than refusing the table of a long pile whose toe does not move.
TEST_F(PileGroupTest, StationTableFieldsOfEveryExponent)
{
    struct Case {
        const char* field;
        bool readable;
        float deflection;
    };
    const Case cases[] = {
        {"0.123457-100", true, 0.0f},
        {"-0.123457-100", true, -0.0f},
        {"0.123457E-50", true, 0.0f},
        {"-0.500000E-40", true, -5e-41f},
        {"0.250000E-01", true, 0.025f},
        {"0.123457+100", false, 0.0f},
        {"0.340283E+39", false, 0.0f},
    };
    for (const Case& c : cases) {
        std::string table = SmallTable(7);
        const std::size_t second = table.find('\n') + 1 + 16; // row 2 (station 0), the deflection field
        table.replace(second, 15, platform::StringPrintf("%15s", c.field));
        LateralProfiles out;
        ASSERT_EQ(ReadStationTable(table, 4, 0.5, 1.0, 0.0, out), c.readable) << c.field;
        if (!c.readable)
            continue;
        EXPECT_EQ(out.deflections[0], static_cast<double>(c.deflection)) << c.field;
        EXPECT_EQ(std::signbit(out.deflections[0]), std::signbit(c.deflection)) << c.field;
        // The columns after it are read where they stand: the moments keep their values.
        EXPECT_EQ(out.bendingMoments, (std::vector<double>{10, 8, 6, 4})) << c.field;
    }
}

TEST_F(PileGroupTest, ShortOrUnreadableStationTableIsAFailure)
{
    LateralProfiles out;
    EXPECT_FALSE(ReadStationTable(SmallTable(5), 4, 0.5, 1.0, 0.0, out)) << "stations 4 missing";
    EXPECT_FALSE(ReadStationTable("", 4, 0.5, 1.0, 0.0, out)) << "empty table";
    std::string table = SmallTable(7);
    table.replace(table.find('\n') + 1, 4, "abcd");
    EXPECT_FALSE(ReadStationTable(table, 4, 0.5, 1.0, 0.0, out)) << "a row that cannot be read";
    // A deflection or a moment that is not finite is no result, whichever road the table came by.
    // Nor is a field of two signs, which "%f" does not read ("+-1" is not -1).
    for (const char* value : {"nan", "-inf", "infinity", "1e99", "+-1.0E-02"}) {
        std::string bad = SmallTable(7);
        const std::size_t second = bad.find('\n') + 1 + 16; // row 2, the deflection field
        bad.replace(second, 15, platform::StringPrintf("%15s", value));
        EXPECT_FALSE(ReadStationTable(bad, 4, 0.5, 1.0, 0.0, out)) << value;
    }
    std::vector<float> y(6, 0.01f);
    std::vector<float> mt(6, 1.0f);
    EXPECT_TRUE(ReadStationValues(y, mt, 4, 0.5, 1.0, 0.0, out));
    y[3] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(ReadStationValues(y, mt, 4, 0.5, 1.0, 0.0, out));
    y[3] = 0.01f;
    mt[2] = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(ReadStationValues(y, mt, 4, 0.5, 1.0, 0.0, out));
}

} // namespace
