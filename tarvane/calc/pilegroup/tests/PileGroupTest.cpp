#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <cmath>
#include <vector>

#include "platform/core/Process.h"
#include "tarvane/calc/deep/CalculFondProf.h"
#include "tarvane/calc/pilegroup/CalculGroupePieux.h"
#include "tarvane/calc/pilegroup/LateralEngine.h"
#include "tarvane/calc/pilegroup/tests/PileGroupTestSupport.h"
#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FondationProf.h"
#include "tarvane/model/ResultatsGroupePieux.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/model/Torseur.h"

namespace {

std::array<double, 6> Components(const CTorseur& t)
{
    return {t.dFx, t.dFy, t.dFz, t.dMx, t.dMy, t.dMz};
}

// Sum of the piles' global head torsors against the case torsor, all six components (each pile's
// share is rounded to 3 decimals).
void ExpectEquilibrium(const CResultatsGroupePieux& r, const CTorseur& load, const char* why)
{
    std::array<double, 6> sum{};
    for (const CTorseur& t : r.vTorseursTete2)
        for (std::size_t j = 0; j < 6; ++j)
            sum[j] += Components(t)[j];
    const std::array<double, 6> expected = Components(load);
    const double tolerance = 0.0005 * static_cast<double>(r.vTorseursTete2.size()) + 1e-9;
    for (std::size_t j = 0; j < 6; ++j)
        EXPECT_NEAR(sum[j], expected[j], tolerance) << why << ", component " << j;
}

class StiffnessMethodTest : public PileGroupTest {
protected:
    StiffnessMethodTest() { calcul_.m_result = &result_; }

    bool Solve(const std::vector<std::vector<double>>& terms, const CTorseur& load)
    {
        result_.vResultatsGroupePieux.assign(1, CResultatsGroupePieux());
        return calcul_.SolveGroupStiffness(group_, terms, result_.vResultatsGroupePieux[0], load);
    }

    CCalculGroupePieux calcul_;
};

TEST_F(StiffnessMethodTest, SingleVerticalPileTakesTheLoadOverItsAxialStiffness)
{
    group_.AddPile(Pile(0.0, 0.0));
    const std::vector<double> k = {2.0e5, 3e4, 1e4, 3e4, 1e4, 5e3, 1e4, 8e4, 1e4, 8e4};
    ASSERT_TRUE(Solve({k}, CTorseur(0, 0, 1000.0, 0, 0, 0)));
    const CResultatsGroupePieux& r = result_.vResultatsGroupePieux[0];
    EXPECT_DOUBLE_EQ(r.dDeplacementGroupe3, 0.005) << "1000 kN / 2e5 kN/m";
    EXPECT_EQ(r.dDeplacementGroupe1, 0.0);
    EXPECT_EQ(r.vTorseursTete[0].dFx, 1000.0) << "the axial head force";
    EXPECT_EQ(r.vvRaideurGroupe[2][2], 2.0e5) << "Fz-Fz term of the cap stiffness";
}

TEST_F(StiffnessMethodTest, SymmetricGroupUnderACentredVerticalLoadSharesItEqually)
{
    for (double x : {-1.5, 1.5})
        for (double y : {-1.5, 1.5})
            group_.AddPile(Pile(x, y));
    const std::vector<double> k = {2.0e5, 3e4, 1e4, 3e4, 1e4, 5e3, 1e4, 8e4, 1e4, 8e4};
    ASSERT_TRUE(Solve({k, k, k, k}, CTorseur(0, 0, 2000.0, 0, 0, 0)));
    for (const CTorseur& t : result_.vResultatsGroupePieux[0].vTorseursTete) {
        EXPECT_EQ(t.dFx, 500.0);
        EXPECT_EQ(t.dFy, 0.0);
        EXPECT_EQ(t.dMy, 0.0);
    }
}

// Two vertical piles at x = -1 and x = +1 under My = 100 kN.m, without lateral coupling terms: the cap
// rotates about Y only, theta = My / (2 k0 x^2 + 2 k7) = 100 / (2e5 + 2e4) = 4.5454545e-4 rad; each
// pile carries an axial force k0 x theta = 45.4545 kN (opposite signs) and a head moment
// k7 theta = 4.5455 kN.m, and takes My / 2 = 50 kN.m of the case about the origin.
TEST_F(StiffnessMethodTest, TwoPilesUnderAMomentByHand)
{
    group_.AddPile(Pile(-1.0, 0.0));
    group_.AddPile(Pile(1.0, 0.0));
    const std::vector<double> k = {1.0e5, 3e4, 0, 3e4, 0, 5e3, 0, 1e4, 0, 1e4};
    ASSERT_TRUE(Solve({k, k}, CTorseur(0, 0, 0, 0, 100.0, 0)));
    const CResultatsGroupePieux& r = result_.vResultatsGroupePieux[0];
    EXPECT_DOUBLE_EQ(r.dDeplacementGroupe5, 0.00045455);
    EXPECT_DOUBLE_EQ(r.vTorseursTete[0].dFx, 45.45);
    EXPECT_DOUBLE_EQ(r.vTorseursTete[1].dFx, -45.45);
    EXPECT_DOUBLE_EQ(std::fabs(r.vTorseursTete[0].dMy), 4.545);
    EXPECT_DOUBLE_EQ(r.vTorseursTete2[0].dMy, 50.0);
    EXPECT_DOUBLE_EQ(r.vTorseursTete2[1].dMy, 50.0);
    EXPECT_DOUBLE_EQ(r.vTorseursTete2[0].dFz, -r.vTorseursTete2[1].dFz);
}

TEST_F(StiffnessMethodTest, EquilibriumOfEveryComponentInAnInclinedGroup)
{
    group_.AddPile(Pile(-2.0, -1.0, 80.0, 30.0));
    group_.AddPile(Pile(2.0, -1.0, 75.0, 150.0));
    group_.AddPile(Pile(0.5, 2.0, 90.0, 0.0));
    group_.AddPile(Pile(-1.0, 1.5, 120.0, 250.0));
    const std::vector<double> k = {2.0e5, 3e4, 1.2e4, 2.5e4, 1.1e4, 5e3, 0.9e4, 8e4, 1.3e4, 7e4};
    const CTorseur loads[] = {
        CTorseur(120.0, -80.0, 2500.0, 300.0, -450.0, 75.0),
        CTorseur(0, 0, 0, 500.0, 0, 0),
        CTorseur(-40.0, 60.0, 800.0, -120.0, 200.0, -30.0),
    };
    for (const CTorseur& load : loads) {
        ASSERT_TRUE(Solve({k, k, k, k}, load));
        ExpectEquilibrium(result_.vResultatsGroupePieux[0], load, "stiffness method");
    }
}

TEST_F(StiffnessMethodTest, AZeroTorsionStiffnessCannotBeSolved)
{
    group_.AddPile(Pile(0.0, 0.0));
    const std::vector<double> k = {2.0e5, 3e4, 1e4, 3e4, 1e4, 0.0, 1e4, 8e4, 1e4, 8e4};
    EXPECT_FALSE(Solve({k}, CTorseur(0, 0, 1000.0, 0, 0, 0)));
}

// Vertical piles whose soil holds nothing laterally (a load case of coefficient 0): nothing holds the cap
// along X and Y but terms of the order of round-off, which put it 10,000 km away. The pivots that are
// round-off count as zero.
TEST_F(StiffnessMethodTest, PilesWithoutLateralStiffnessCannotBeSolved)
{
    for (double x : {-1.5, 1.5})
        for (double y : {-1.5, 1.5})
            group_.AddPile(Pile(x, y));
    // The lateral runs of a pile in no soil give terms of the order of their round-off.
    const std::vector<double> k = {4.5e5, 1e-9, 1e-9, 1e-9, 1e-9, 4e4, 1e-9, 1.9e5, 1e-9, 1.9e5};
    EXPECT_FALSE(Solve({k, k, k, k}, CTorseur(60.0, -40.0, 1600.0, 80.0, -120.0, 0.0)));
}

TEST(CheckConvergenceAndRelax, AbsoluteBelowOneTenthRelativeAbove)
{
    struct Case {
        double previous, current;
        bool converged;
        double kept;
        const char* why;
    };
    const Case cases[] = {
        {0.05, 0.12, true, 0.12, "absolute test: |0.05 - 0.12| = 0.07"},
        {10.0, 11.5, false, 10.75, "relative test 0.15: halfway back"},
        {10.0, 10.9, true, 10.9, "relative test 0.09"},
        {0.0, 0.2, false, 0.1, "absolute test 0.2"},
    };
    for (const Case& c : cases) {
        std::vector<CTorseur> previous = {CTorseur(c.previous, 0, 0, 0, 0, 0)};
        std::vector<CTorseur> current = {CTorseur(c.current, 0, 0, 0, 0, 0)};
        EXPECT_EQ(CheckConvergenceAndRelax(1, previous, current, 0.1), c.converged) << c.why;
        EXPECT_DOUBLE_EQ(current[0].dFx, c.kept) << c.why;
    }
    // Only the first moved component of a record is relaxed; the next record is still examined.
    std::vector<CTorseur> previous = {CTorseur(10, 10, 0, 0, 0, 0), CTorseur(1, 0, 0, 0, 0, 0)};
    std::vector<CTorseur> current = {CTorseur(12, 12, 0, 0, 0, 0), CTorseur(2, 0, 0, 0, 0, 0)};
    EXPECT_FALSE(CheckConvergenceAndRelax(2, previous, current, 0.1));
    EXPECT_EQ(current[0].dFx, 11.0);
    EXPECT_EQ(current[0].dFy, 12.0);
    EXPECT_EQ(current[1].dFx, 1.5);
}

// The whole calculation through the in-process engine.
class GroupRunTest : public PileGroupTest {
protected:
    GroupRunTest() { calcul_.m_result = &result_; }
    bool Run() { return ComputePileGroup(calcul_, group_, sounding_, imposed_, config_); }
    CCalculGroupePieux calcul_;
};

TEST_F(GroupRunTest, SymmetricGroupUnderACentredVerticalLoadEndToEnd)
{
    for (double x : {-1.5, 1.5})
        for (double y : {-1.5, 1.5})
            group_.AddPile(Pile(x, y));
    AddCase(0, 0, 2000.0, 0, 0, 0);
    ASSERT_TRUE(Run()) << ::testing::PrintToString(Shown());
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(result_.bGroupeNonConverge);
    const CResultatsGroupePieux& r = result_.vResultatsGroupePieux[0];
    for (const CTorseur& t : r.vTorseursTete)
        EXPECT_NEAR(t.dFx, 500.0, 0.01);
    ExpectEquilibrium(r, group_.vTorseurs[0], "centred load");
    // Capacities of every pile for the fundamental combination (code 3): one pile type, one soil.
    ASSERT_EQ(result_.vvRcPieuCas.size(), 1u);
    EXPECT_GT(result_.vvRcPieuCas[0][0], 0.0);
    EXPECT_EQ(result_.vvRcPieuCas[0][0], result_.vvRcPieuCas[0][3]);
    // Profiles of the final lateral analyses: 200 nodes from the head down.
    ASSERT_EQ(result_.vvvProfilProfondeur[0][0].size(), 200u);
    EXPECT_EQ(result_.vvvProfilProfondeur[0][0][0], 0.0);
    EXPECT_EQ(result_.vvvProfilMomentNorme[0][2].size(), 200u);
}

// The lateral head terms of a group pile against an independent beam on the same soil springs
// (tests/working/group_head_stiffness.py: Hermite beam elements, 1600 over the 10 m, cohesive soil): the
// translation K_ww = 71042.4 kN/m, the coupling K_wt = K_tw = 84131.0 kN and the rotation
// K_tt = 182927.6 kN.m. The engine's 200 increments give them within 0.1 %. The two couplings part by
// 0.03 %, a difference of the discretisation, not of the law: one is the head moment over the head
// deflection of the run that holds the slope, the other the shear one increment below the head over
// the head rotation of the run that holds the deflection.
TEST_F(GroupRunTest, LateralHeadTermsAgainstABeamOnTheSoilSprings)
{
    for (double x : {-1.5, 1.5})
        for (double y : {-1.5, 1.5})
            group_.AddPile(Pile(x, y));
    AddCase(0, 0, 2000.0, 0, 0, 0);
    ASSERT_TRUE(Run()) << ::testing::PrintToString(Shown());
    ASSERT_FALSE(result_.vvvRaideursTete.empty());
    const std::vector<double>& k = result_.vvvRaideursTete[0][0];
    ASSERT_EQ(k.size(), 10u);
    const struct {
        std::size_t term;
        double expected;
        const char* what;
    } terms[] = {{1, 71042.4, "K_ww along Y"}, {3, 71042.4, "K_ww along X"}, {2, 84131.0, "K_wt, Y"},
                 {8, 84131.0, "K_tw, Y"},      {4, 84131.0, "K_wt, X"},      {6, 84131.0, "K_tw, X"},
                 {7, 182927.6, "K_tt about X"}, {9, 182927.6, "K_tt about Y"}};
    for (const auto& t : terms)
        EXPECT_NEAR(std::fabs(k[t.term]), t.expected, 1e-3 * t.expected) << t.what;
    EXPECT_NEAR(k[2], k[8], 5e-4 * k[8]);
    EXPECT_NEAR(k[4], k[6], 5e-4 * k[6]);
}

TEST_F(GroupRunTest, EquilibriumOfEveryCaseEndToEnd)
{
    group_.AddPile(Pile(-1.5, -1.0, 80.0, 180.0));
    group_.AddPile(Pile(1.5, -1.0, 80.0, 0.0));
    group_.AddPile(Pile(0.0, 1.5, 90.0, 0.0));
    AddCase(50.0, 20.0, 1500.0, 30.0, 100.0, 5.0);
    AddCase(-20.0, 60.0, 900.0, -200.0, 0.0, 0.0);
    ASSERT_TRUE(Run()) << ::testing::PrintToString(Shown());
    for (std::size_t c = 0; c < 2; ++c)
        ExpectEquilibrium(result_.vResultatsGroupePieux[c], group_.vTorseurs[c], "end to end");
    // The resultant envelope of a pile is the largest resultant of its profile.
    const std::vector<double>& m = result_.vvvProfilMomentNorme[0][0];
    EXPECT_EQ(result_.vvMaxDeplacementNorme[0][0], *std::max_element(m.begin(), m.end()));
}

// A load turned a quarter turn about the vertical moves the cap as much, turned: (Fx, My) becomes
// (Fy, -Mx), the cap's X translation its Y translation and its rotation about Y minus its rotation
// about X; the piles of a square group take each other's place. The lateral runs behind the pile
// stiffnesses bend the piles under the moments as under the forces, in either direction.
TEST_F(GroupRunTest, ALoadTurnedAQuarterTurnMovesTheCapTurned)
{
    for (double x : {-1.5, 1.5})
        for (double y : {-1.5, 1.5})
            group_.AddPile(Pile(x, y));
    AddCase(100.0, 0.0, 2000.0, 0.0, 50.0, 0.0);
    AddCase(0.0, 100.0, 2000.0, -50.0, 0.0, 0.0);
    ASSERT_TRUE(Run()) << ::testing::PrintToString(Shown());
    const CResultatsGroupePieux& a = result_.vResultatsGroupePieux[0];
    const CResultatsGroupePieux& b = result_.vResultatsGroupePieux[1];
    EXPECT_GT(a.dDeplacementGroupe1, 0.0);
    EXPECT_NEAR(b.dDeplacementGroupe2, a.dDeplacementGroupe1, 2e-6);
    EXPECT_NEAR(b.dDeplacementGroupe1, 0.0, 2e-6);
    EXPECT_NEAR(b.dDeplacementGroupe3, a.dDeplacementGroupe3, 2e-6);
    EXPECT_NEAR(b.dDeplacementGroupe4, -a.dDeplacementGroupe5, 2e-8);
    EXPECT_NEAR(b.dDeplacementGroupe5, 0.0, 2e-8);
}

TEST_F(GroupRunTest, MaximumNumberOfPassesIsMarked)
{
    group_.AddPile(Pile(-1.0, 0.0));
    group_.AddPile(Pile(1.0, 0.0));
    AddCase(80.0, 0, 1000.0, 0, 150.0, 0);
    config_.nMaxIterations = 1;
    ASSERT_TRUE(Run());
    EXPECT_EQ(result_.nIterationsGroupe, 1);
    EXPECT_TRUE(result_.bGroupeNonConverge) << "one pass from the first estimate has not settled";
}

// The axial head stiffness is the secant of the pile's load-settlement curve at its head load; the
// elastic column A E / L = (pi 0.6^2 / 4) x 30000 MPa / 10 m = 848230 kN/m only when that fails.
TEST_F(GroupRunTest, AxialStiffnessFromThePilesLoadSettlement)
{
    group_.AddPile(Pile(0.0, 0.0));
    AddCase(0, 0, 1000.0, 0, 0, 0);
    group_.UpdatePileToeDepths();
    ASSERT_TRUE(calcul_.PreparePileSoundings(group_, config_, sounding_, imposed_));
    auto k0 = [&](double n) {
        return calcul_.ComputeAxialStiffness(group_, 0, n, 0.0, 0.0, calcul_.m_axisSoundings[0],
                                             calcul_.m_axisImposedValues[0], config_, 0, false, 2.0);
    };
    const double k = k0(1000.0);
    EXPECT_EQ(group_.vPieux[0].dChargeTassement, 1000.0);
    CFondationProf pile = group_.vPieux[0];
    CFeuilleResultat settlement;
    CDonneesGenerales data;
    ASSERT_TRUE(CCalculFondProf().ComputeLoadSettlementFZ(&settlement, &pile, &calcul_.m_capacitySoundings[0],
                                                          &calcul_.m_axisImposedValues[0], &data, &config_, true,
                                                          false));
    ASSERT_TRUE(settlement.bTassementCalcule);
    ASSERT_GT(settlement.dTassementPieu, 0.0);
    EXPECT_DOUBLE_EQ(k, 1000.0 / (settlement.dTassementPieu / 1000.0)) << "kN over the head settlement in m";
    EXPECT_LT(k, 0.5 * 848230.0) << "the soil makes the head far softer than the column";
    k0(0.0005);
    EXPECT_EQ(group_.vPieux[0].dChargeTassement, 0.01) << "a nearly unloaded head is taken at 0.01 kN";
    calcul_.m_axialSettlement = [](CFeuilleResultat&, CFondationProf&, const CValPressio&, const CValImposees&,
                                   const CDonneesGenerales&, const CConfigSortie&) { return false; };
    EXPECT_NEAR(k0(1000.0), 848230.0, 0.1) << "a failed settlement falls back on the elastic column";
    EXPECT_TRUE(Shown().empty());
}

// A pile whose load-settlement computation stops (its sounding does not reach the toe, said with the
// depth) takes the elastic column and the group goes on: that depth is no reason of a step that fails
// later in the same group, whose ending message would otherwise name it.
TEST_F(GroupRunTest, ASettlementLeftForTheElasticColumnLendsNoReasonToALaterFailure)
{
    group_.AddPile(Pile(0.0, 0.0));
    AddCase(0, 0, 1000.0, 0, 0, 0);
    group_.UpdatePileToeDepths();
    ASSERT_TRUE(calcul_.PreparePileSoundings(group_, config_, sounding_, imposed_));
    ForgetStepReason();
    calcul_.m_axialSettlement = [](CFeuilleResultat&, CFondationProf&, const CValPressio&, const CValImposees&,
                                   const CDonneesGenerales&, const CConfigSortie&) {
        ShowCalcText(10380, FormatText(10380, 12.0));
        return false;
    };
    EXPECT_NEAR(calcul_.ComputeAxialStiffness(group_, 0, 1000.0, 0.0, 0.0, calcul_.m_axisSoundings[0],
                                              calcul_.m_axisImposedValues[0], config_, 0, false, 2.0),
                848230.0, 0.1);
    recorder_.Clear();
    EXPECT_FALSE(ShowStepFailure(10069));
    ASSERT_EQ(recorder_.ShownTexts().size(), 1u);
    EXPECT_EQ(recorder_.ShownTexts().back(), GetText(10069)) << "no depth of the pile's settlement";
    ForgetStepReason();
}

// A settlement not obtained falls back on the elastic column A E / L times the pile's section
// coefficient: at 0 the pile would hold the cap by nothing along its axis. The group stops naming the pile
// and the field.
TEST_F(GroupRunTest, ASectionCoefficientOfZeroUnderTheElasticColumnStopsTheGroup)
{
    CLignePieu row = Pile(0.0, 0.0);
    row.dSection3 = 0.0;
    group_.AddPile(row);
    AddCase(0, 0, 1000.0, 0, 0, 0);
    calcul_.m_axialSettlement = [](CFeuilleResultat&, CFondationProf&, const CValPressio&, const CValImposees&,
                                   const CDonneesGenerales&, const CConfigSortie&) { return false; };
    EXPECT_FALSE(Run());
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().front(), 47707);
}

// Under a cap whose base lies 1.5 m deep, a pile of every length from 9.85 to 10.15 m by the centimetre:
// its head, toe less length, carries the rounding error of that difference, and its load-settlement
// computation, the one that gives its axial stiffness, settles as a number under 1000 kN.
TEST_F(GroupRunTest, EveryPileLengthSettlesForItsAxialStiffness)
{
    group_.AddPile(Pile(0.0, 0.0));
    AddCase(0, 0, 1000.0, 0, 0, 0);
    group_.dProfondeurBase = 1.5;
    CDonneesGenerales data;
    for (int cm = 985; cm <= 1015; ++cm) {
        group_.vPieux[0].dLongueur = cm / 100.0;
        group_.UpdatePileToeDepths();
        ASSERT_TRUE(calcul_.PreparePileSoundings(group_, config_, sounding_, imposed_));
        CFondationProf pile = group_.vPieux[0];
        pile.dChargeTassement = 1000.0;
        pile.dModuleYoung = pile.dEyCourtTerme;
        pile.EvaluateSectionFormulas();
        CFeuilleResultat settlement;
        ASSERT_TRUE(CCalculFondProf().ComputeLoadSettlementFZ(&settlement, &pile, &calcul_.m_capacitySoundings[0],
                                                              &calcul_.m_axisImposedValues[0], &data, &config_, true,
                                                              false))
            << pile.dLongueur << ::testing::PrintToString(Shown());
        EXPECT_TRUE(settlement.bTassementCalcule) << pile.dLongueur;
        EXPECT_TRUE(std::isfinite(settlement.dTassementPieu) && settlement.dTassementPieu > 0.0) << pile.dLongueur;
    }
    EXPECT_TRUE(Shown().empty());
}

TEST_F(GroupRunTest, AFailedPileCapacityStopsTheGroup)
{
    group_.AddPile(Pile(0.0, 0.0));
    AddCase(0, 0, 1000.0, 0, 0, 0);
    config_.g_standard = 9; // no pile capacity under this standard
    EXPECT_FALSE(Run());
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().back(), 10131);
    EXPECT_TRUE(result_.vResultatsGroupePieux.empty()) << "no iteration on missing resistances";
}

TEST_F(GroupRunTest, UnsuitedPileTypeIsRefused)
{
    CLignePieu row = Pile(0.0, 0.0);
    row.nTypeF62 = 4;
    group_.AddPile(row);
    for (std::size_t k = 0; k < static_cast<std::size_t>(sounding_.Count()); ++k)
        sounding_.vValeur4[k] = 4.0;
    AddCase(0, 0, 1000.0, 0, 0, 0);
    EXPECT_FALSE(Run());
    const std::vector<std::string> texts = recorder_.ShownTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("pieu 1 de type"), std::string::npos) << texts[0];
}

// An engine that never gives a table: the calculation stops with its reason, never runs on zeros.
TEST_F(GroupRunTest, EngineFailuresStopTheCalculation)
{
    group_.AddPile(Pile(0.0, 0.0));
    AddCase(20.0, 0, 1000.0, 0, 0, 0);
    struct Scenario {
        platform::FakeProcessRunner::Outcome outcome;
        int reason;
    };
    platform::FakeProcessRunner::Outcome hangs, refuses, exits;
    hangs.hangs = true;
    refuses.failsToStart = true;
    const Scenario scenarios[] = {{hangs, 10228}, {refuses, 10227}, {exits, 10229}};
    for (const Scenario& s : scenarios) {
        recorder_.Clear();
        platform::FakeProcessRunner runner;
        runner.SetHandler([&](const platform::ProcessRequest&) { return s.outcome; });
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("groups20-engine-fail-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        ProcessLateralEngine engine(runner, "/nonexistent/calcul-qesh.qsh", folder, std::chrono::milliseconds(50));
        calcul_.m_engine = &engine;
        calcul_.m_deckPath = folder / "projet_Qesh.bqt";
        EXPECT_FALSE(Run());
        const std::vector<std::string> texts = recorder_.ShownTexts();
        ASSERT_EQ(texts.size(), 2u) << s.reason;
        EXPECT_NE(texts[0].find(GetText(s.reason).substr(0, 40)), std::string::npos) << texts[0];
        EXPECT_EQ(texts[1], GetText(10131));
        EXPECT_EQ(runner.Requests().size(), 1u) << "no further runs after the first failure";
        std::filesystem::remove_all(folder);
    }
}

} // namespace
