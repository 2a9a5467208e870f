/*
 * Checks the steps of the settlement calculation one at a time on a single twelve-point sounding:
 * layer moduli, equivalent moduli, shape coefficients, Menard, soft layer and elastic settlement.
 * The steps feed one another, and results proved in one test are typed in as inputs of a later one
 * (Ec 5.444, Ed 7.525, shape 1.1667 and 1.3933), so a change of the moduli must be carried into
 * those literals. Refusals are checked by status and by the ordered list of message ids, so an
 * extra message fails a test as a missing one does. The calculation also reads g_ConfigSortie and
 * writes g_FeuilleResultat, both global, so their state outlives a single call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tarvane/calc/shallow/tests/CalcTestSupport.h"
#include "tarvane/calc/shallow/tests/FootingTestSupport.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"

// Expected values: tests/working/cases_settlement_steps.py (reference.py holds the formulas), or by hand
// where the comment shows the working.

namespace {

// Points every metre from 1 to 12 m: Em 4, 6, 8, 10, 12, 9, 15, 18, 20, 22, 25, 30 MPa and alpha 0.5, 0.5,
// 0.33, 0.33, 0.5, 0.67, 0.5, 0.33, 0.5, 0.5, 0.67, 0.5; Pl = Em / 10; qc and a soil code for the
// penetrometer case.
const double kEmM[12] = {4, 6, 8, 10, 12, 9, 15, 18, 20, 22, 25, 30};
const double kAlphaM[12] = {0.5, 0.5, 0.33, 0.33, 0.5, 0.67, 0.5, 0.33, 0.5, 0.5, 0.67, 0.5};

// The alpha column and the uniform alpha 0.5 are both filled whatever the flag says; alphaUniforme
// alone decides which one the calculation takes. Another Em table must also have twelve values,
// since the loop reads that many.
CValPressio SoundingM(bool alphaUniforme, const double* em = kEmM)
{
    CValPressio s;
    for (int k = 0; k < 12; ++k)
        s.AddPoint3(k + 1.0, em[k] / 10.0, em[k], kAlphaM[k]);
    s.bValeurUniforme = alphaUniforme;
    s.dValeurUniforme = 0.5;
    return s;
}

// GoogleTest builds a new fixture for each test, so a soft layer set in donnees_ does not reach
// the next one. sondage_ is const: a test that needs other values copies it or calls SoundingM.
class SettlementSteps : public CalcTest {
protected:
    CDonneesGenerales donnees_;
    const CValPressio sondage_ = SoundingM(true);
};

// Layers are B/2 thick and counted from 1 under the base: layer k runs from D + (k - 1) B/2 to D +
// k B/2. 1/Em is taken as linear between points, so its mean is exact by trapezoids.
TEST_F(SettlementSteps, LayerModulusIsTheHarmonicMeanOverTheLayer)
{
    std::vector<double> couches;
    double module = 0;
    // Layer 1 of B = 1.2 under D = 1.5: [1.5, 2.1]; mean of 1/Em 0.18368 -> 5.444234404536861.
    ASSERT_EQ(calcul_.ComputeLayerModulus(1, 1, 1.2, &module, 1.5, &sondage_, &donnees_, 0, &couches), 0);
    // 1/Em is 0.20833 at 1.5 m, 0.16667 at 2 m and 0.1625 at 2.1 m; the area 0.09375 + 0.01646
    // over 0.6 m gives 0.18368.
    EXPECT_NEAR(module, 5.444234404536861, 1e-12);
    ASSERT_EQ(couches.size(), 16u);
    EXPECT_NEAR(couches[0], module, 1e-15);
    // The vector has a place for each of the 16 layers, and -1 marks one outside the requested
    // range. Indices start at 0, so layer 4 is couches[3].
    EXPECT_EQ(couches[1], -1.0);
    // Layers 3 to 5: 7.9208, 9.0909, 10.3374 -> harmonic mean 9.009384775808133.
    ASSERT_EQ(calcul_.ComputeLayerModulus(3, 5, 1.2, &module, 1.5, &sondage_, &donnees_, 0, &couches), 0);
    EXPECT_NEAR(module, 9.009384775808133, 1e-12);
    // Layer 4 runs from 3.3 to 3.9 m, where 1/Em falls from 0.1175 to 0.1025: the mean 0.11 gives
    // 9.0909.
    EXPECT_NEAR(couches[3], 9.090909090909088, 1e-12);
    // The base at 1.5 m lies below the first point at 1 m, so nothing had to be extrapolated.
    EXPECT_FALSE(g_FeuilleResultat.bModuleHautExtrapole);

    // From D = 0.5, above the first point: 1/Em extrapolated along (1, 1/4), (2, 1/6) is 0.291667 at 0.5 m,
    // the sketch shows 1 / 0.291667 = 3.4286.
    ASSERT_EQ(calcul_.ComputeLayerModulus(1, 1, 1.2, &module, 0.5, &sondage_, &donnees_, 0, &couches), 0);
    // Layer [0.5, 1.1] lies on one straight line of 1/Em, from 0.291667 to 0.241667, so the mean
    // is 0.266667 and the modulus 3.75. The sketch value is the modulus at the base itself, not
    // this mean.
    EXPECT_NEAR(module, 3.75, 1e-12);
    EXPECT_TRUE(g_FeuilleResultat.bModuleHautExtrapole);
    EXPECT_NEAR(g_FeuilleResultat.dModuleHautExtrapole, 1.0 / 0.2916666666666667, 1e-12);

    EXPECT_TRUE(recorder_.Shown().empty());
    EXPECT_EQ(calcul_.ComputeLayerModulus(16, 16, 1.4, &module, 1.5, &sondage_, &donnees_, 0, &couches), 2)
        << "layer 16 of B = 1.4 ends at 12.7 m, below the last point: status 2, no message";
    EXPECT_TRUE(recorder_.Shown().empty());
    EXPECT_EQ(calcul_.ComputeLayerModulus(17, 17, 0.6, &module, 1.5, &sondage_, &donnees_, 0, &couches), 1);
    EXPECT_EQ(calcul_.ComputeLayerModulus(5, 3, 1.2, &module, 1.5, &sondage_, &donnees_, 0, &couches), 1);
    // Layer 15 ends at 1.5 + 15 x 0.7 = 12.0 m, exactly on the last point, and is accepted; layer
    // 16 is the one that fails. The overrun that stayed silent for layer 16 asked alone is
    // reported when it belongs to a range.
    EXPECT_EQ(calcul_.ComputeLayerModulus(14, 16, 1.4, &module, 1.5, &sondage_, &donnees_, 0, &couches), 2);
    EXPECT_EQ(recorder_.ShownIds(), (std::vector<int>{10006, 10008, 10006}));
    EXPECT_EQ(ShownText(1), "Couches 5 à 3 : la première couche se trouve après la dernière.");
    EXPECT_EQ(ShownText(2), "Le module de la couche 16 ne peut pas être calculé.") << "the first layer that fails";
}

// The window means a nominal run took are given again to a run whose moved value they do not read,
// and taken again when it lies among their points: layer 1 of B = 1.2 under D = 1.5, [1.5, 2.1], is
// averaged over the points from 1 m to 4 m (the two on each side of its bounds), Em 5.444234404536861.
TEST_F(SettlementSteps, WindowMeansOfANominalRunServeTheRunsTheirPointsDoNotMove)
{
    // A new CCalcul per call means that a mean can pass from one run to another through the record
    // alone. The scope object must stay alive while the layer is computed. The status is checked
    // with EXPECT because ASSERT returns without a value, which a lambda returning double does not
    // allow.
    const auto layer = [&](const CValPressio& s, const CCalcul::WindowMeansOfRun* nominal, int column, int point,
                           CCalcul::WindowMeansOfRun* record = nullptr) {
        CCalcul calcul;
        calcul.RecordWindowMeans(record);
        calcul.ReuseWindowMeans(nominal, column, point);
        const CCalcul::ScopedWindowMeans kept(calcul, &s);
        double module = 0.0;
        std::vector<double> couches;
        EXPECT_EQ(calcul.ComputeLayerModulus(1, 1, 1.2, &module, 1.5, &s, &donnees_, 0, &couches), 0);
        return module;
    };
    CCalcul::WindowMeansOfRun nominal;
    const double nominalModule = layer(sondage_, nullptr, 0, 0, &nominal);
    // The record is sealed after the nominal run has filled it and before another run reads from
    // it.
    nominal.Seal();
    EXPECT_NEAR(nominalModule, 5.444234404536861, 1e-12);

    // Em at 2 m doubled (6 -> 12 MPa), computed afresh: another modulus.
    CValPressio moved = sondage_;
    // 1/Em at 2 m drops to 0.08333, so the mean over [1.5, 2.1] becomes 0.1184 and the modulus
    // about 8.446. The gap checked below keeps the two possible answers of the table apart.
    moved.vValeur2[1] = 12.0;
    const double fresh = layer(moved, nullptr, 0, 0);
    ASSERT_GT(std::fabs(fresh - nominalModule), 0.1);
    struct Case {
        // column names the moved value as the cases list it: 0 the uniform alpha, 1 Pl, 2 Em, 3
        // alpha. point counts from 0, so 3 is the point at 4 m.
        int column, point;
        double expected;
        const char* why;
    };
    // All cases run on the same sounding, whose Em at 2 m really is moved; just the announced move
    // changes. A nominal result therefore proves that the recorded mean was used, because a new
    // computation would have given the other value.
    const Case cases[] = {
        {2, 1, fresh, "Em of a point of the layer's window moved: taken again"},
        {2, 3, fresh, "the last point of the window (4 m)"},
        {2, 4, nominalModule, "Em of the point after the window (5 m): the nominal mean"},
        {3, 1, nominalModule, "alpha moved: the mean of Em is the nominal one"},
        {1, 1, nominalModule, "Pl moved"},
        {0, 0, nominalModule, "the uniform alpha moved"},
    };
    // Equality is exact on purpose: a reused mean is the recorded number itself, and a mean taken
    // again repeats the arithmetic of the fresh run.
    for (const Case& c : cases)
        EXPECT_EQ(layer(moved, &nominal, c.column, c.point), c.expected) << c.why;
}

// Ec is the modulus of layer 1. Ed combines the zones made of layers 1, 2, 3-5, 6-8 and 9-16,
// which end at depths up to 2.5B + D, 4B + D and 8B + D; the reach of the sounding decides how
// many zones enter.
TEST_F(SettlementSteps, EquivalentModuliByDepthOfTheSounding)
{
    struct Case {
        double b;
        int jeu;
        double ec, ed;
        std::vector<double> zones;
        const char* why;
    };
    // The two weight sets differ at the second zone: 1/(4 x 0.85) = 0.294 against 0.3. When deep
    // zones are missing, set 1 adds their weights to the last one kept, 0.1 + 0.1 = 0.2, then 0.25
    // + 0.2 = 0.45. The width 1.3125 is exact in binary, so the limit case really compares 12 with
    // 12. Ed is not continuous there: 7.718 becomes 7.221 for 0.1 mm more width.
    const Case cases[] = {
        // 8B + D = 11.1 <= 12: five zones; Ed = 4 / (1/E1 + 1/(0.85 E2) + 1/E3-5 + 1/(2.5 E6-8) + 1/(2.5 E9-16)).
        {1.2,
         0,
         5.444234404536861,
         7.524566170735664,
         {5.444234404536861, 6.666666666666667, 9.009384775808133, 10.446558117040142, 18.05423108048038},
         "five zones, Menard"},
        {1.2,
         1,
         5.444234404536861,
         7.474937644621771,
         {5.444234404536861, 6.666666666666667, 9.009384775808133, 10.446558117040142, 18.05423108048038},
         "five zones, weights 0.25 0.3 0.25 0.1 0.1"},
        // 8 x 1.3125 + 1.5 = 12 exactly: still five zones.
        {1.3125,
         0,
         5.501620330888624,
         7.717753207832533,
         {5.501620330888624, 6.826666666666667, 9.388024370367495, 10.5459248172743, 20.265133053903888},
         "sounding reaching exactly 8B + D"},
        // A little wider: four zones, 3.6 / (...).
        {1.3126,
         0,
         5.501670161471726,
         7.221127693177406,
         {5.501670161471726, 6.826812305329182, 9.388360761586442, 10.546199361819957, -1.0},
         "four zones, Menard"},
        {1.3126,
         1,
         5.501670161471726,
         7.4086138435368385,
         {5.501670161471726, 6.826812305329182, 9.388360761586442, 10.546199361819957, -1.0},
         "four zones, 0.2 at the end"},
        // 4B + D = 13.5 > 12 >= 2.5B + D = 9: three zones.
        {3.0,
         0,
         6.260869565217392,
         8.841534988713319,
         {6.260869565217392, 9.35064935064935, 13.09090909090909, -1.0, -1.0},
         "three zones, 3.2 / (...)"},
        {3.0,
         1,
         6.260869565217392,
         9.399477806788513,
         {6.260869565217392, 9.35064935064935, 13.09090909090909, -1.0, -1.0},
         "three zones, 0.45 at the end"},
    };
    for (const auto& c : cases) {
        double ec = 0, ed = 0;
        std::vector<double> couches, zones;
        ASSERT_EQ(
            calcul_.ComputeEquivalentModuliByLayer(&ec, &ed, c.b, 1.5, &sondage_, &donnees_, c.jeu, &couches, &zones),
            0)
            << c.why;
        EXPECT_NEAR(ec, c.ec, 1e-12) << c.why;
        EXPECT_NEAR(ed, c.ed, 1e-12) << c.why;
        ASSERT_EQ(zones.size(), 5u) << c.why;
        // Zones below the sounding are compared too: they must hold -1, not a modulus left from
        // the previous case.
        for (size_t k = 0; k < 5; ++k)
            EXPECT_NEAR(zones[k], c.zones[k], 1e-12) << c.why << ", zone " << k;
        // The short form must give the same bits as the detailed one, hence the exact comparison.
        double ec2 = 0, ed2 = 0;
        EXPECT_EQ(calcul_.ComputeEquivalentModuli(&ec2, &ed2, c.b, 1.5, &sondage_, &donnees_, c.jeu), 0);
        EXPECT_EQ(ec2, ec);
        EXPECT_EQ(ed2, ed);
    }
    // 2.5 x 4.5 + 1.5 = 12.75 > 12.
    double ec = 0, ed = 0;
    EXPECT_EQ(calcul_.ComputeEquivalentModuli(&ec, &ed, 4.5, 1.5, &sondage_, &donnees_, 0), 2);
    // A single id also shows that the cases above, which fell back to four or three zones, gave no
    // message.
    EXPECT_EQ(recorder_.ShownIds(), std::vector<int>{10013});
    EXPECT_EQ(ShownText(0), "Le sondage doit atteindre au moins la profondeur de 12.75 m (D + 2.5 B) pour le calcul "
                            "du tassement.");
}

// Bridging replaces the points inside the window by a straight line in Em, not in 1/Em, between
// the nearest points outside it. Ec stays at 5.444 because layer 1 ends at 2.1 m, above the
// window, while zone 6-8 (4.5 to 6.3 m) rises from 10.447 to 12.234.
TEST_F(SettlementSteps, SoftLayerIsBridgedInTheModuli)
{
    // Window 4.2 - 6.8 m: the points at 5 and 6 m take Em on the line from (4, 10) to (7, 15): 11.667, 13.333.
    donnees_.bCoucheMolle = true;
    donnees_.dProfHautCoucheMolle = 4.2;
    donnees_.dProfBasCoucheMolle = 6.8;
    double ec = 0, ed = 0;
    std::vector<double> couches, zones;
    ASSERT_EQ(calcul_.ComputeEquivalentModuliByLayer(&ec, &ed, 1.2, 1.5, &sondage_, &donnees_, 0, &couches, &zones), 0);
    EXPECT_NEAR(ec, 5.444234404536861, 1e-12);
    EXPECT_NEAR(ed, 7.612891974051643, 1e-12);
    EXPECT_NEAR(zones[3], 12.234494477485134, 1e-12);
    EXPECT_EQ(sondage_.vValeur2[4], 12.0) << "the caller's sounding is left as it was";

    struct Case {
        double haut, bas;
        int status, message;
        const char* why;
    };
    // The sounding covers 1 to 12 m and the window must lie within it. Equal bounds have a message
    // of their own, apart from the one for inverted or outlying bounds.
    const Case cases[] = {
        {5.0, 5.0, 1, 37273, "empty window"},
        {6.0, 5.0, 1, 10009, "inverted window"},
        {0.5, 3.0, 1, 10009, "top above the sounding"},
        {4.0, 12.5, 1, 10009, "bottom below the sounding"},
    };
    for (const auto& c : cases) {
        // Without this, the ids of earlier cases would stay in the list compared below.
        recorder_.Clear();
        donnees_.dProfHautCoucheMolle = c.haut;
        donnees_.dProfBasCoucheMolle = c.bas;
        EXPECT_EQ(calcul_.ComputeEquivalentModuliByLayer(&ec, &ed, 1.2, 1.5, &sondage_, &donnees_, 0, &couches, &zones),
                  c.status)
            << c.why;
        EXPECT_EQ(recorder_.ShownIds(), std::vector<int>{c.message}) << c.why;
    }
}

// For a rectangle both coefficients are interpolated linearly in L/B, and beyond the table they
// keep the values of the strip. The other shapes do not need a length, which is why theirs is 0.
TEST_F(SettlementSteps, ShapeCoefficients)
{
    struct Case {
        int forme;
        double b, l, lambdaC, lambdaD;
        const char* why;
    };
    const Case cases[] = {
        {kCarre, 1.2, 0.0, 1.1, 1.12, "square"},
        {kRectangle, 2.0, 2.0, 1.1, 1.12, "rectangle with L = B"},
        {kRectangle, 2.0, 3.0, 1.15, (1.12 + 1.53) / 2.0, "L/B = 1.5: halfway"},
        {kRectangle, 1.2, 2.0, 1.1 + 0.1 * (2.0 / 1.2 - 1.0), 1.12 + 0.41 * (2.0 / 1.2 - 1.0), "L/B = 1.667"},
        {kRectangle, 1.0, 4.0, 1.35, 1.96, "L/B = 4: between 3 and 5"},
        {kRectangle, 1.0, 25.0, 1.5, 2.65, "L/B = 25, beyond the table"},
        {kCercle, 1.2, 0.0, 1.0, 1.0, "circle"},
        {kFilante, 1.2, 0.0, 1.5, 2.65, "strip"},
    };
    for (const auto& c : cases) {
        double lc = 0, ld = 0;
        ASSERT_EQ(calcul_.ComputeShapeCoefficients(&lc, &ld, c.b, c.l, c.forme), 0) << c.why;
        EXPECT_NEAR(lc, c.lambdaC, 1e-12) << c.why;
        EXPECT_NEAR(ld, c.lambdaD, 1e-12) << c.why;
    }
    double lc = 0, ld = 0;
    EXPECT_EQ(calcul_.ComputeShapeCoefficients(&lc, &ld, 2.0, 1.5, kRectangle), 1);
    // The sizes are the ones just refused for the rectangle, yet the message is that of the
    // unknown shape: the rule L >= B belongs to the rectangle.
    EXPECT_EQ(calcul_.ComputeShapeCoefficients(&lc, &ld, 2.0, 1.5, 7), 1);
    EXPECT_EQ(recorder_.ShownIds(), (std::vector<int>{10004, 10005}));
}

TEST_F(SettlementSteps, MenardSettlement)
{
    // Rectangle 1.2 x 2.0 under D = 1.5: Ec = 5.444234404536861, Ed = 7.524566170735664, lambda 1.16667 / 1.39333;
    // q = 250, sigma'v0 = 28.5 kPa.
    const double ec = 5.444234404536861, ed = 7.524566170735664;
    // These are the coefficients of L/B = 2.0/1.2 from the test of the shapes: 1.1 + 0.1 x 0.6667
    // and 1.12 + 0.41 x 0.6667.
    const double lc = 1.1666666666666667, ld = 1.3933333333333335;
    double sc = 0, sd = 0, alphaD = 0, alphaC = 0;
    // sc = 0.5 / (9 Ec) x 0.2215 x lc x 1.2 x 100; sd = 2 / (9 Ed) x 0.2215 x 0.6 (ld 1.2 / 0.6)^0.5 x 100.
    ASSERT_EQ(calcul_.ComputeMenardSettlement(&sc, &sd, &alphaD, &alphaC, 250.0, 28.5, ec, ed, lc, ld, 1.2, 1.5,
                                              &sondage_, &donnees_, 0),
              0);
    // The net pressure is 250 - 28.5 = 221.5 kPa, entered as 0.2215 MPa to match the moduli; the
    // factor 100 turns metres into centimetres.
    EXPECT_NEAR(sc, 0.3164407793209878, 1e-12);
    EXPECT_NEAR(sd, 0.6551994328347996, 1e-12);
    EXPECT_EQ(alphaC, 0.5);
    EXPECT_EQ(alphaD, 0.5);

    // alpha by depth: combined like the moduli, alpha_c = 0.4978627, alpha_d = 0.4267492.
    const CValPressio alphas = SoundingM(false);
    // 42 is a marker: averaging alpha must leave this field alone, since it holds a modulus.
    g_FeuilleResultat.dModuleHautExtrapole = 42.0;
    ASSERT_EQ(calcul_.ComputeMenardSettlement(&sc, &sd, &alphaD, &alphaC, 250.0, 28.5, ec, ed, lc, ld, 1.2, 1.5,
                                              &alphas, &donnees_, 0),
              0);
    // 1/alpha is averaged as 1/Em is: 2 from 1.5 to 2 m, then rising to 2.10303 at 2.1 m, a mean
    // of 2.008586, hence 0.49786. sc is proportional to it.
    EXPECT_NEAR(alphaC, 0.4978627105858687, 1e-12);
    EXPECT_NEAR(alphaD, 0.42674919802867145, 1e-12);
    EXPECT_NEAR(sc, 0.3150881282653033, 1e-12);
    EXPECT_NEAR(sd, 0.6078139703717919, 1e-12);
    EXPECT_EQ(g_FeuilleResultat.dModuleHautExtrapole, 42.0) << "the value of the moduli stays for the sketch";

    // q below sigma'v0: no negative settlement.
    ASSERT_EQ(calcul_.ComputeMenardSettlement(&sc, &sd, &alphaD, &alphaC, 20.0, 28.5, ec, ed, lc, ld, 1.2, 1.5,
                                              &sondage_, &donnees_, 0),
              0);
    // A footing lighter than the soil it replaces is a valid case, with status 0 and zero
    // settlements, not a refusal.
    EXPECT_EQ(sc, 0.0);
    EXPECT_EQ(sd, 0.0);

    // A value no settlement can take, so that any write before the refusal of Ec = 0 would show.
    sc = -3;
    EXPECT_EQ(calcul_.ComputeMenardSettlement(&sc, &sd, &alphaD, &alphaC, 250.0, 28.5, 0.0, ed, lc, ld, 1.2, 1.5,
                                              &sondage_, &donnees_, 0),
              1);
    EXPECT_EQ(sc, -3.0) << "nothing written";
    EXPECT_EQ(calcul_.ComputeMenardSettlement(&sc, &sd, &alphaD, &alphaC, 250.0, 28.5, ec, ed, lc, ld, 4.5, 1.5,
                                              &alphas, &donnees_, 0),
              2)
        << "alpha over a sounding too short for the width";
    // The short sounding leaves two messages, the cause found while averaging (10013) and then
    // that of the settlement step (10015).
    EXPECT_EQ(recorder_.ShownIds(), (std::vector<int>{10014, 10013, 10015}));
}

// alpha is an exponent of the width ratio: typed as 1e7 (or 1e20) it gave an infinite deviatoric settlement
// that was printed as "Inf." with exit code 0. (1.39333 x 1.2 / 0.6)^1e7 exceeds any double.
TEST_F(SettlementSteps, MenardSettlementRefusesAnAlphaThatLeavesTheNumbers)
{
    const double ec = 5.444234404536861, ed = 7.524566170735664;
    const double lc = 1.1666666666666667, ld = 1.3933333333333335;
    for (const double alpha : {1e7, 1e20}) {
        CValPressio sondage = SoundingM(true);
        sondage.dValeurUniforme = alpha;
        double sc = -3, sd = -3, alphaD = 0, alphaC = 0;
        EXPECT_EQ(calcul_.ComputeMenardSettlement(&sc, &sd, &alphaD, &alphaC, 250.0, 28.5, ec, ed, lc, ld, 1.2, 1.5,
                                                  &sondage, &donnees_, 0),
                  3)
            << alpha;
        // sc grows only in proportion to alpha and would still be finite at 1e7, about 6.3e6; it
        // is withheld all the same, so the caller never gets one component without the other.
        EXPECT_EQ(sc, -3.0) << "nothing written";
        EXPECT_EQ(sd, -3.0);
    }
    EXPECT_EQ(recorder_.ShownIds(), (std::vector<int>{45211, 45211}));
}

TEST_F(SettlementSteps, SoftLayerSettlementByShape)
{
    // Soft soil at 5 and 6 m (Em 2 and 2.5): mean Em over [4.2, 6.8] = 4.773076923; Ed of the bridged profile
    // 7.612891974051643; z = 4.2 - 1.5 = 2.7 under the base; s = (1/(1000 Em) - 1/(1000 Ed)) 0.5 dsigma 2.6 x 100.
    const double emSoft[12] = {4, 6, 8, 10, 2, 2.5, 15, 18, 20, 22, 25, 30};
    // The values differ from kEmM at 5 and 6 m alone, both inside the bridged window. The bridged
    // profile is therefore the one of SoftLayerIsBridgedInTheModuli, and its Ed is used here.
    const CValPressio sondage = SoundingM(true, emSoft);
    donnees_.bCoucheMolle = true;
    donnees_.dProfHautCoucheMolle = 4.2;
    donnees_.dProfBasCoucheMolle = 6.8;
    const double ed = 7.612891974051643;
    struct Case {
        int forme;
        double l, sigma, tassement;
        const char* why;
    };
    // The stress is taken at the top of the soft layer, on the axis of the footing. For the
    // circle, tan = 0.6 / 2.7 and cos^3 = 0.93025, so 250 x 0.06975 = 17.438 kPa. The strip uses
    // the same half angle, 0.21867 rad, and gets 68.506 kPa.
    const Case cases[] = {
        {kRectangle, 2.0, 34.036904126953985, 0.34580825749008964, "rectangle: Boussinesq"},
        {kCarre, 0.0, 21.78262438131713, 0.22130718330811142, "square"},
        {kCercle, 0.0, 17.437788603234804, 0.1771645055870367, "circle: q (1 - cos^3)"},
        {kFilante, 0.0, 68.5056433501098, 0.6960038746996071, "strip: q (2 theta + sin 2 theta) / pi"},
    };
    for (const auto& c : cases) {
        double tass = 0, alpha = 0, module = 0, sigma = 0;
        ASSERT_EQ(calcul_.ComputeSoftLayerSettlement(&tass, &alpha, &module, &sigma, 250.0, ed, 1.2, c.l, c.forme, 1.5,
                                                     &sondage, &donnees_),
                  0)
            << c.why;
        EXPECT_NEAR(sigma, c.sigma, 1e-9) << c.why;
        EXPECT_NEAR(tass, c.tassement, 1e-12) << c.why;
        // This mean is arithmetic, unlike that of the layers: Em runs 8.4, 2, 2.5, 12.5 at 4.2, 5,
        // 6 and 6.8 m, an area of 12.41 over 2.6 m.
        EXPECT_NEAR(module, 4.773076923076922, 1e-12) << c.why;
        EXPECT_EQ(alpha, 0.5) << c.why;
    }
    // alpha by depth: its mean over the window, 0.5431538461538462.
    const CValPressio alphas = SoundingM(false, emSoft);
    double tass = 0, alpha = 0, module = 0, sigma = 0;
    ASSERT_EQ(calcul_.ComputeSoftLayerSettlement(&tass, &alpha, &module, &sigma, 250.0, ed, 1.2, 2.0, kRectangle, 1.5,
                                                 &alphas, &donnees_),
              0);
    // Arithmetic again, on alpha itself and not on 1/alpha: 1.4122 / 2.6.
    EXPECT_NEAR(alpha, 0.5431538461538462, 1e-12);

    // The base is at 1.5 m, so this window would begin beside the footing instead of under it.
    donnees_.dProfHautCoucheMolle = 1.2;
    EXPECT_EQ(calcul_.ComputeSoftLayerSettlement(&tass, &alpha, &module, &sigma, 250.0, ed, 1.2, 2.0, kRectangle, 1.5,
                                                 &sondage, &donnees_),
              1)
        << "top above the base";
    donnees_.dProfHautCoucheMolle = 7.0;
    EXPECT_EQ(calcul_.ComputeSoftLayerSettlement(&tass, &alpha, &module, &sigma, 250.0, ed, 1.2, 2.0, kRectangle, 1.5,
                                                 &sondage, &donnees_),
              1)
        << "top below the bottom";
    EXPECT_EQ(recorder_.ShownIds(), (std::vector<int>{10017, 10016}));
    // The window is still inverted (7.0 over 6.8 m), but with the flag off its bounds are not
    // judged: the step succeeds with a settlement of 0.
    donnees_.bCoucheMolle = false;
    EXPECT_EQ(calcul_.ComputeSoftLayerSettlement(&tass, &alpha, &module, &sigma, 250.0, ed, 1.2, 2.0, kRectangle, 1.5,
                                                 &sondage, &donnees_),
              0);
    EXPECT_EQ(tass, 0.0);
}

TEST_F(SettlementSteps, ElasticSettlement)
{
    // Strain I q c / (E 1000) at 101 depths, I by Boussinesq under the centre, integrated by trapezoids.
    struct Case {
        int essai, forme;
        double l, bas;
        bool alphaUniforme;
        double expected;
        const char* why;
    };
    const Case cases[] = {
        {0, kRectangle, 2.0, 11.1, true, 1.6629349453613151, "rectangle 1.2 x 2, alpha 0.5"},
        {0, kFilante, 0.0, 11.1, true, 2.2380610115487936, "strip"},
        {0, kCercle, 0.0, 7.5, false, 1.1739177185219396, "circle, alpha by depth"},
    };
    for (const auto& c : cases) {
        // The global test kind decides how the columns of the sounding are read, so it must be set
        // before the call.
        g_ConfigSortie.g_testKind = c.essai;
        const CValPressio s = SoundingM(c.alphaUniforme);
        double tass = 0;
        std::vector<double> facteurs;
        ASSERT_EQ(
            calcul_.ComputeElasticSettlement(&tass, &facteurs, 150.0, 1.2, c.l, 1.5, c.bas, c.forme, &s, &donnees_), 0)
            << c.why;
        EXPECT_NEAR(tass, c.expected, 1e-12) << c.why;
        // 101 depths make 100 equal steps from the base to bas, here (11.1 - 1.5) / 100 = 0.096 m
        // for the first two cases. At the base itself the whole pressure acts, so the first factor
        // is exactly 1.
        ASSERT_EQ(facteurs.size(), 101u);
        EXPECT_EQ(facteurs[0], 1.0) << c.why;
    }

    // Static penetrometer: E = qc, factor by the soil code of column 2 (0.5, 1/3, 2/9, -1/s).
    g_ConfigSortie.g_testKind = 1;
    // The same class carries the penetrometer data: qc goes in column 1, where Pl stood, and the
    // soil code in column 2, where Em stood. A negative code s gives the factor directly, -1/s: -3
    // means 1/3.
    CValPressio penetro;
    const double qc[12] = {3, 4, 5, 6, 6, 7, 8, 8, 9, 10, 10, 12};
    const double code[12] = {0, 0, 0, 1, 1, 1, 2, 2, 2, -3, -3, -3};
    for (int k = 0; k < 12; ++k)
        penetro.AddPoint3(k + 1.0, qc[k], code[k], 0.0);
    double tass = 0;
    std::vector<double> facteurs;
    ASSERT_EQ(
        calcul_.ComputeElasticSettlement(&tass, &facteurs, 150.0, 1.2, 0.0, 1.5, 11.1, kCarre, &penetro, &donnees_), 0);
    EXPECT_NEAR(tass, 2.0908359520455613, 1e-12);

    // Below the last point the sounding has no modulus: refused, never integrated on -1 values.
    g_ConfigSortie.g_testKind = 0;
    EXPECT_EQ(calcul_.ComputeElasticSettlement(&tass, &facteurs, 150.0, 1.2, 2.0, 1.5, 12.5, kRectangle, &sondage_,
                                               &donnees_),
              1);
    EXPECT_EQ(recorder_.ShownIds(), std::vector<int>{10000});
    EXPECT_EQ(ShownText(0), "Le sondage n'atteint pas la profondeur de 12.50 m nécessaire au calcul.");
}

} // namespace
