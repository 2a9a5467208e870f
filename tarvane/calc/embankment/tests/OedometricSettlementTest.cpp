#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include <tbb/global_control.h>
#include <tbb/task_arena.h>

#include "platform/core/Paths.h"
#include "platform/core/UserMessages.h"
#include "tarvane/calc/embankment/CalculRemblaiOedo.h"
#include "tarvane/calc/embankment/OedoConsolidation.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/Remblai.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/model/ValOedo.h"

// Reference values: tests/working/oedo_reference.py, which rebuilds the sub-layers, integrates Flamant's
// solution over the load profile numerically and runs the consolidation scheme from the formulas.

namespace {

constexpr double kDay = 86400.0;
constexpr double kYear = 31622400.0;

struct Layer {
    const char* name;
    double h, gamma;
    bool drains, nc;
    double cc, cs, e0, cv, ca;
    int option;
    double value, dref;
    bool kAuto;
    double k;
};

CValOedo Sounding(std::initializer_list<Layer> layers, bool water, double zw, bool substratumDrains)
{
    CValOedo s;
    for (const Layer& L : layers)
        s.AddLayer(L.name, L.h, L.drains, L.gamma, L.cs, L.cc, L.e0, L.cv, 0.0, L.ca, L.kAuto, L.k, L.nc, L.value,
                   L.dref, L.option);
    s.bNappe = water;
    s.dProfNappe = zw;
    s.bSubstratumDrainant = substratumDrains;
    return s;
}

// Scenario T of the reference: one normally consolidated clay, 5 m, water table at the ground.
CValOedo ClayT()
{
    return Sounding({{"Argile", 5.0, 18.0, false, true, 0.4, 0.05, 1.2, 2e-7, 0.01, 0, 0.0, 0.0, false, 1e-9}}, true,
                    0.0, false);
}

// Infinite, b = 40, H = 3, gamma = 20, slopes 2/1; surcharge 10 kPa; preload 1 m.
CRemblai EmbankmentT()
{
    CRemblai r;
    r.dLargeurCrete = 40.0;
    r.dHauteur = 3.0;
    r.dPoidsVolumique = 20.0;
    r.pentes[0] = {0.0, 0};
    r.bSurcharge = true;
    r.dSurcharge = 10.0;
    r.bPrechargement = true;
    r.dHauteurPrechargement = 1.0;
    return r;
}

CConfigSortie ConfigT()
{
    CConfigSortie c;
    c.vResultPoints = {{10.0, 0.0}, {-30.0, 0.0}};
    // In no order, two of them inside one step of a day, one at 0.
    c.vResultTimes = {200.0, 30.7, 0.0, 30.2};
    c.vResultTimeUnits = {2, 2, 2, 2};
    c.vConsolidationTargets = {50.0, 30.0};
    c.vConsolidationTargetKinds = {1, 0};
    c.dSecondaryStart = 100.0;
    c.nSecondaryStartUnit = 3; // days
    c.dTimeStep = 1.0;
    c.nTimeStepUnit = 2;
    c.nOedometricLayers = 20;
    return c;
}

void ExpectRel(double got, double want, double rel, const std::string& what)
{
    EXPECT_NEAR(got, want, rel * std::max(1.0, std::fabs(want))) << what;
}

} // namespace

TEST(OedometricSublayers, WaterTableSplitsALayerAndPreconsolidationFollowsTheOption)
{
    // Silt 3 m (gamma 18, normally consolidated) over clay 4 m (gamma 17, sigma'p = sigma'v0 + 20 kPa);
    // water table at 2 m; start 1 m; 6 sub-layers: dzT = (7 - 1) / 6 = 1.
    // Silt from 1 m: sigma_v = 18; cut at 2 m: 2 nodes of 0.5 (18, 27), then 2 nodes from 2 m (36, 40:
    // 45 - 10 x 0.5). Clay: m = 4 / 1 + 1 = 5 nodes of 0.8; at 3 m sigma'v0 = 54 - 10 = 44, then +5.6 kPa
    // per node (17 - 10) x 0.8; sigma'p = sigma'v0 + 20. Closing node at 7 m: 122 - 50 = 72, 92.
    const CValOedo s = Sounding({{"Limon", 3.0, 18.0, false, true, 0.2, 0.02, 0.9, 1e-7, 0, 0, 0, 0, false, 1e-9},
                                 {"Argile", 4.0, 17.0, false, false, 0.3, 0.03, 1.0, 2e-7, 0, 1, 20.0, 0.0, false, 1e-9}},
                                true, 2.0, false);
    struct N { double z, s0, sp; int layer; };
    const N expected[] = {{1.0, 18, 18, 0}, {1.5, 27, 27, 0}, {2.0, 36, 36, 0}, {2.5, 40, 40, 0},
                          {3.0, 44, 64, 1}, {3.8, 49.6, 69.6, 1}, {4.6, 55.2, 75.2, 1}, {5.4, 60.8, 80.8, 1},
                          {6.2, 66.4, 86.4, 1}, {7.0, 72, 92, 1}};
    CCalculRemblaiOedo calc;
    std::vector<CResultatsOedoRemblai> nodes;
    std::vector<CAlerteStabiliteOedo> alerts;
    int waterNode = 99;
    double height = -1;
    EXPECT_TRUE(calc.BuildSublayers(1.0, 6, 1e6, s, nodes, alerts, waterNode, height));
    ASSERT_EQ(nodes.size(), std::size(expected));
    for (size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_NEAR(nodes[i].dProfondeur, expected[i].z, 1e-12) << i;
        EXPECT_NEAR(nodes[i].dSigmaV0, expected[i].s0, 1e-9) << i;
        EXPECT_NEAR(nodes[i].dSigmaP, expected[i].sp, 1e-9) << i;
        EXPECT_EQ(nodes[i].nCouche, expected[i].layer) << i;
        EXPECT_FALSE(nodes[i].bDrainant) << i;
    }
    EXPECT_EQ(waterNode, 2) << "the first node of the run below the water table";
    EXPECT_NEAR(height, 6.0, 1e-12);
    EXPECT_TRUE(alerts.empty());

    // dt = 2e6 s: Cv dt / dz^2 = 0.8 in the silt and 0.625 in the clay. Limits: silt 0.5^2 / 2e-7 =
    // 1.25e6 s and sqrt(2 x 1e-7 x 2e6) = 0.632456 m; clay 0.8^2 / 4e-7 = 1.6e6 s and sqrt(0.8) = 0.894427 m.
    EXPECT_FALSE(calc.BuildSublayers(1.0, 6, 2e6, s, nodes, alerts, waterNode, height));
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].sNomCouche, "Limon");
    EXPECT_EQ(alerts[0].nCouche, 0);
    EXPECT_NEAR(alerts[0].dPasTempsLimite, 1.25e6, 1e-3);
    EXPECT_NEAR(alerts[0].dEpaisseurLimite, 0.632455532, 1e-9);
    EXPECT_EQ(alerts[0].dPasTemps, 2e6);
    EXPECT_NEAR(alerts[0].dEpaisseur, 0.5, 1e-12);
    EXPECT_EQ(alerts[1].nCouche, 1);
    EXPECT_NEAR(alerts[1].dPasTempsLimite, 1.6e6, 1e-3);
    EXPECT_NEAR(alerts[1].dEpaisseurLimite, 0.894427191, 1e-9);
    EXPECT_NEAR(alerts[1].dEpaisseur, 0.8, 1e-12);
}

TEST(OedometricSublayers, FreeWaterAboveTheGroundLeavesTheEffectiveStressesOfAWaterTableAtTheGround)
{
    // The silt and clay above under 1 m of free water (water-table depth -1 m), start at the ground,
    // 7 sub-layers: dzT = 1. The water weighs on the soil as much as it raises the pore pressure, so
    // sigma'v0 grows by the buoyant weights: silt (18 - 10) z, 4 nodes of 0.75 m: 0, 6, 12, 18; clay
    // from 24 kPa at 3 m by (17 - 10) x 0.8 = 5.6 a node, sigma'p 20 more; closing node at 7 m: 52, 72.
    // The ground drains: the first node is the water-table node.
    CValOedo s = Sounding({{"Limon", 3.0, 18.0, false, true, 0.2, 0.02, 0.9, 1e-7, 0, 0, 0, 0, false, 1e-9},
                           {"Argile", 4.0, 17.0, false, false, 0.3, 0.03, 1.0, 2e-7, 0, 1, 20.0, 0.0, false, 1e-9}},
                          true, -1.0, false);
    struct N { double z, s0, sp; };
    const N expected[] = {{0.0, 0, 0},      {0.75, 6, 6},     {1.5, 12, 12},    {2.25, 18, 18},   {3.0, 24, 44},
                          {3.8, 29.6, 49.6}, {4.6, 35.2, 55.2}, {5.4, 40.8, 60.8}, {6.2, 46.4, 66.4}, {7.0, 52, 72}};
    CCalculRemblaiOedo calc;
    std::vector<CResultatsOedoRemblai> nodes;
    std::vector<CAlerteStabiliteOedo> alerts;
    int waterNode = 99;
    double height = -1;
    calc.BuildSublayers(0.0, 7, 86400.0, s, nodes, alerts, waterNode, height);
    ASSERT_EQ(nodes.size(), std::size(expected));
    for (size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_NEAR(nodes[i].dProfondeur, expected[i].z, 1e-12) << i;
        EXPECT_NEAR(nodes[i].dSigmaV0, expected[i].s0, 1e-9) << i;
        EXPECT_NEAR(nodes[i].dSigmaP, expected[i].sp, 1e-9) << i;
    }
    EXPECT_EQ(waterNode, 0);

    // The whole calculation of a fill placed in that water is the one of the water table at the
    // ground, every figure a number.
    CRemblai r;
    r.bInfini = false;
    r.dLargeurCrete = 4.0;
    r.dLongueurCrete = 6.0;
    r.dHauteur = 2.0;
    r.dPoidsVolumique = 20.0;
    CConfigSortie config;
    config.vResultPoints = {{5.0, 0.0}};
    config.vResultTimes = {30.0, 365.0};
    config.vResultTimeUnits = {2, 2};
    config.nIsoGridX = 5;
    config.nIsoGridY = 5;
    config.nOedometricLayers = 20;
    CFeuilleResultat underWater, atGround;
    ASSERT_TRUE(calc.ComputeOedometricSettlement(&underWater, &r, &s, &config));
    s.dProfNappe = 0.0;
    ASSERT_TRUE(calc.ComputeOedometricSettlement(&atGround, &r, &s, &config));
    for (int p = 0; p < 2; ++p) {
        EXPECT_TRUE(std::isfinite(underWater.vTassementPrimaireOedo[p]) && underWater.vTassementPrimaireOedo[p] > 0) << p;
        EXPECT_EQ(underWater.vTassementPrimaireOedo[p], atGround.vTassementPrimaireOedo[p]) << p;
        for (int j = 0; j < 2; ++j) {
            EXPECT_TRUE(std::isfinite(underWater.vvConsolidationOedo[p][j])) << p;
            EXPECT_EQ(underWater.vvConsolidationOedo[p][j], atGround.vvConsolidationOedo[p][j]) << p;
        }
    }
    EXPECT_EQ(underWater.vvTassementCarte, atGround.vvTassementCarte);
    EXPECT_GT(underWater.dTassementMaxCarte, 0.0);
}

TEST(OedometricSublayers, LayersAboveTheStartDrainingLayersAndClosingNode)
{
    // Cover 1.5 m above the start; draining sand 1 m: one node at its top; clay with OCR = 120 / 35
    // (sigma'ref at 1 m into the clay: 49 + 16 - 10 x 3 = 35); silt with sigma'p = 40 kPa. Water table at
    // 0.5 m, start 1.5 m, 8 sub-layers: dzT = (5.5 - 1.5) / 8 = 0.5, so 5 nodes of 0.4 per clay layer.
    const CValOedo s = Sounding(
        {{"Couverture", 1.5, 20.0, false, true, 0.1, 0.02, 0.8, 1e-6, 0, 0, 0, 0, false, 1e-8},
         {"Sable", 1.0, 19.0, true, true, 0, 0, 0.6, 1e-6, 0.02, 0, 0, 0, false, 1e-5},
         {"Argile", 2.0, 16.0, false, false, 0.35, 0.04, 1.1, 1e-7, 0.008, 2, 120.0, 1.0, true, 0.0},
         {"Vase", 2.0, 15.0, false, false, 0.6, 0.08, 1.6, 5e-8, 0.015, 0, 40.0, 0, false, 2e-10}},
        true, 0.5, true);
    const double ocr = 120.0 / 35.0;
    struct N { double z, s0, sp; int layer; bool drains; };
    const N expected[] = {{1.5, 20, 20, 1, true},          {2.5, 29, 29 * ocr, 2, false},
                          {2.9, 31.4, 31.4 * ocr, 2, false}, {3.3, 33.8, 33.8 * ocr, 2, false},
                          {3.7, 36.2, 36.2 * ocr, 2, false}, {4.1, 38.6, 38.6 * ocr, 2, false},
                          {4.5, 41, 40, 3, false},          {4.9, 43, 40, 3, false},
                          {5.3, 45, 40, 3, false},          {5.7, 47, 40, 3, false},
                          {6.1, 49, 40, 3, false},          {6.5, 51, 40, 3, true}};
    CCalculRemblaiOedo calc;
    std::vector<CResultatsOedoRemblai> nodes;
    std::vector<CAlerteStabiliteOedo> alerts;
    int waterNode = 0;
    double height = 0;
    calc.BuildSublayers(1.5, 8, kDay, s, nodes, alerts, waterNode, height);
    ASSERT_EQ(nodes.size(), std::size(expected));
    for (size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_NEAR(nodes[i].dProfondeur, expected[i].z, 1e-12) << i;
        EXPECT_NEAR(nodes[i].dSigmaV0, expected[i].s0, 1e-9) << i;
        EXPECT_NEAR(nodes[i].dSigmaP, expected[i].sp, 1e-9) << i;
        EXPECT_EQ(nodes[i].nCouche, expected[i].layer) << i;
        EXPECT_EQ(nodes[i].bDrainant, expected[i].drains) << i;
    }
    EXPECT_EQ(waterNode, 1) << "the draining node is not a sub-layer node";

    // A start at or below the base of the sounding: only the closing node, at depth 0.
    calc.BuildSublayers(9.0, 8, kDay, s, nodes, alerts, waterNode, height);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].dProfondeur, 0.0);
    EXPECT_EQ(waterNode, -1);
    EXPECT_EQ(height, 0.0);

    // A start below the compressible thickness: every run has 2 sub-layers.
    calc.BuildSublayers(6.0, 8, kDay, s, nodes, alerts, waterNode, height);
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_NEAR(nodes[1].dProfondeur, 6.25, 1e-12);

    // A start exactly at the compressible thickness (5.5 m, the sand drains) makes the target thickness 0:
    // two sub-layers still, in the silt from 5.5 to 6.5 m.
    calc.BuildSublayers(5.5, 8, kDay, s, nodes, alerts, waterNode, height);
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_NEAR(nodes[0].dProfondeur, 5.5, 1e-12);
    EXPECT_NEAR(nodes[1].dProfondeur, 6.0, 1e-12);
    EXPECT_NEAR(nodes[2].dProfondeur, 6.5, 1e-12);
}

TEST(OedometricCompression, BranchesOfTheOedometricLaw)
{
    // Cc 0.3, Cs 0.05, e0 1: dz / (1 + e0) = 0.5 for nodes at 1 and 2 m.
    // Normally consolidated: g = 35, h = 55: 0.3 log10(1 + 35/55) x 0.5.
    // Overconsolidated (sigma'p 80, 90): o = 85, g + h = 90 > 85: [0.3 log10(90/85) + 0.05 log10(85/55)] x 0.5;
    // with increments 20 (g = 20): 0.05 log10(1 + 20/55) x 0.5.
    // Crossing (sigma'p 70 > 50 above, 50 < 60 below): t = 20/30, sigma* = 56.667, dsigma* = 33.333,
    // g' = 36.667, h' = 53.333, o' = 63.333: [0.3 log10(90/63.333) + 0.05 log10(63.333/53.333)] x (2/3) x 0.5
    // = 0.0165049 above the crossing; below it normally consolidated from sigma'v0: g'' = 31.667,
    // h'' = 58.333: 0.3 log10(1 + 31.667/58.333) x (1/3) x 0.5 = 0.0094163; together 0.0259212.
    // sigma'p below sigma'v0 at the upper node (or equal there, below underneath): normally consolidated
    // from sigma'v0, the value of the first case.
    struct Case {
        double s01, sp1, s02, sp2, d1, d2;
        bool nc;
        double expected;
        const char* why;
    };
    const Case cases[] = {
        {50, 50, 60, 60, 40, 30, true, 0.032081972991762145, "normally consolidated"},
        {50, 50.0005, 60, 60.0005, 40, 30, false, 0.032081972991762145, "sigma'p within 0.001 of sigma'v0: Cc alone"},
        {50, 80, 60, 90, 40, 30, false, 0.008449943464256045, "overconsolidated, loaded past sigma'p"},
        {50, 80, 60, 90, 20, 20, false, 0.003367464347436406, "overconsolidated, reloading only"},
        {50, 70, 60, 50, 40, 30, false, 0.025921195732532223, "sigma'p crosses sigma'v0 in the interval"},
        {50, 45, 60, 70, 40, 30, false, 0.032081972991762145, "sigma'p below sigma'v0 at the upper node"},
        {50, 50, 60, 55, 40, 30, false, 0.032081972991762145, "sigma'p equal above, below underneath"},
        {50, 20, 60, 25, 40, 30, false, 0.032081972991762145, "sigma'p below sigma'v0 at both nodes"},
    };
    for (const auto& c : cases) {
        CResultatsOedoRemblai a, b;
        a.dProfondeur = 1.0;
        b.dProfondeur = 2.0;
        a.dSigmaV0 = c.s01;
        a.dSigmaP = c.sp1;
        b.dSigmaV0 = c.s02;
        b.dSigmaP = c.sp2;
        double de = -1.0;
        const double s = ComputeSublayerCompression(a, b, c.d1, c.d2, c.nc, 0.3, 0.05, 1.0, de);
        EXPECT_NEAR(s, c.expected, 1e-15) << c.why;
        EXPECT_NEAR(de * (2.0 - 1.0) / (1.0 + 1.0), s, 1e-15) << c.why << ": the interval's mean change of void ratio";
    }
}

// A clay whose stated sigma'p (5 kPa) lies below its effective stress, under 2 m of normally consolidated
// silt: it settles as the same clay normally consolidated, and the calculation says once which layer it
// took so, with the first node where sigma'p lies below sigma'v0 (the clay's top, 2 m: sigma'v0 =
// 2 x (19 - 10) = 18 kPa with the water table at the ground).
TEST(OedometricSettlement, APreconsolidationBelowTheEffectiveStressSettlesAsNormallyConsolidated)
{
    const auto sounding = [](bool nc) {
        return Sounding({{"Limon", 2.0, 19.0, false, true, 0.2, 0.02, 0.9, 2e-7, 0.0, 0, 0.0, 0.0, false, 1e-9},
                         {"Argile molle", 4.0, 17.0, false, nc, 0.5, 0.05, 1.5, 2e-7, 0.0, 0, 5.0, 0.0, false, 1e-9}},
                        true, 0.0, false);
    };
    const CRemblai r = EmbankmentT();
    CConfigSortie config = ConfigT();
    config.vResultTimes.clear();
    const auto run = [&](const CValOedo& s, platform::RecordingUserMessages& shown) {
        platform::ScopedUserMessages use(shown);
        CFeuilleResultat res;
        CCalculRemblaiOedo calc;
        EXPECT_TRUE(calc.ComputeOedometricSettlement(&res, &r, &s, &config));
        return res.vTassementPrimaireOedo;
    };
    platform::RecordingUserMessages quiet, told;
    const auto normallyConsolidated = run(sounding(true), quiet);
    const auto belowItsStress = run(sounding(false), told);
    ASSERT_FALSE(normallyConsolidated.empty());
    EXPECT_GT(normallyConsolidated[0], 0.0);
    EXPECT_EQ(belowItsStress, normallyConsolidated);
    EXPECT_TRUE(quiet.Shown().empty());
    ASSERT_EQ(told.Shown().size(), 1u);
    EXPECT_EQ(told.Shown()[0].textId, 45765);
    const auto layers = FindPreconsolidationBelowStress(sounding(false), [&] {
        std::vector<CAlerteStabiliteOedo> alerts;
        std::vector<CResultatsOedoRemblai> nodes;
        int water = -1;
        double height = 0.0;
        CCalculRemblaiOedo().BuildSublayers(0.0, 10, kDay, sounding(false), nodes, alerts, water, height);
        return nodes;
    }());
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0].layer, 1);
    EXPECT_EQ(layers[0].name, "Argile molle");
    EXPECT_NEAR(layers[0].depth, 2.0, 1e-12);
    EXPECT_NEAR(layers[0].sigmaV0, 18.0, 1e-9);
    EXPECT_EQ(layers[0].sigmaP, 5.0);
}

TEST(OedometricSettlement, PrimaryConsolidationAndSecondarySettlementAtThePoints)
{
    const CRemblai r = EmbankmentT();
    const CValOedo s = ClayT();
    const CConfigSortie config = ConfigT();
    const CConfigSortie before = config;
    CFeuilleResultat res;
    CCalculRemblaiOedo calc;
    ASSERT_TRUE(calc.ComputeOedometricSettlement(&res, &r, &s, &config));

    // The user's points stay as entered; the record keeps them sorted with the centre added.
    ASSERT_EQ(config.vResultPoints.size(), before.vResultPoints.size());
    EXPECT_EQ(config.vResultPoints[0].dX, 10.0);
    ASSERT_EQ(res.vPointsResultatRemblai.size(), 3u);
    EXPECT_EQ(res.vPointsResultatRemblai[0].dX, -30.0);
    EXPECT_EQ(res.vPointsResultatRemblai[1].dX, 0.0);
    EXPECT_EQ(res.vPointsResultatRemblai[2].dX, 10.0);

    ASSERT_EQ(res.vResultatsOedoRemblai.size(), 22u);
    EXPECT_EQ(res.nIndiceNoeudNappe, 0);
    ASSERT_EQ(res.vTempsOedo.size(), 367u) << "daily steps up to one year";
    EXPECT_EQ(res.vTempsOedo.back(), kYear);

    struct Point {
        double primary[3];           // alone, preload, surcharge (m)
        double degreeAtTimes[3][4];  // per loading, per result time in the configuration's order
        double u100;                 // degree of the embankment alone at instant 100
        double targets[3][2];        // 50 % degree, 30 cm residual (s)
    };
    const Point expected[] = {
        {{0.0140126781476, 0.0150952837929, 0.0147079250108},
         {{0.2759045856, 0.07385553609, 0, 0.07287358374},
          {0.2773325988, 0.07503448174, 0, 0.07405595114},
          {0.2766792353, 0.07455805122, 0, 0.07358511892}},
         0.1796172599,
         {{0, 0}, {0, 0}, {0, 0}}},
        {{0.657508935572, 0.747052775823, 0.704868533017},
         {{0.5404531061, 0.28715355627, 0, 0.28547518422},
          {0.5302626298, 0.27613989971, 0, 0.27448438506},
          {0.5348654463, 0.2810908075, 0, 0.2794248085}},
         0.4310656165,
         {{13591590.5881, 17605675.0117}, {14506395.3384, 24730648.8279}, {14091475.603, 21430353.7938}}},
        {{0.656970907146, 0.746192505158, 0.704219247585},
         {{0.5409705822, 0.28760861962, 0, 0.28592625132},
          {0.5309663099, 0.27677672004, 0, 0.27511554594},
          {0.5354384678, 0.2816021647, 0, 0.2799316292}},
         0.4315695356,
         {{13547284.4681, 17516908.0914}, {14444472.29, 24597055.4304}, {14041661.097, 21325278.4244}}},
    };
    const std::vector<std::vector<double>>* degrees[3] = {&res.vvConsolidationOedo, &res.vvConsolidationOedoPre,
                                                          &res.vvConsolidationOedoSur};
    const std::vector<std::vector<double>>* targets[3] = {&res.vvTempsCibleOedo, &res.vvTempsCibleOedoPre,
                                                          &res.vvTempsCibleOedoSur};
    const std::vector<double>* primary[3] = {&res.vTassementPrimaireOedo, &res.vTassementPrimaireOedoPre,
                                             &res.vTassementPrimaireOedoSur};
    for (int p = 0; p < 3; ++p) {
        const std::string at = "point " + std::to_string(p);
        for (int L = 0; L < 3; ++L) {
            ExpectRel((*primary[L])[p], expected[p].primary[L], 1e-9, at + " primary");
            for (int j = 0; j < 4; ++j)
                EXPECT_NEAR((*degrees[L])[p][j], expected[p].degreeAtTimes[L][j], 1e-9) << at << " time " << j;
            for (int k = 0; k < 2; ++k)
                ExpectRel((*targets[L])[p][k], expected[p].targets[L][k], 1e-7, at + " target");
        }
        EXPECT_NEAR(res.vvConsolidationPasOedo[p][100], expected[p].u100, 1e-9) << at;
        EXPECT_EQ(res.vvConsolidationPasOedo[p][0], 0.0) << at;

        // Secondary settlement from 100 days, over 5 m of C-alpha 0.01: at 200 days 0.05 log10(2); at
        // the last instant (366 days) 0.05 log10(3.66); nothing before the start.
        for (int L = 0; L < 3; ++L)
            EXPECT_EQ((L == 0 ? res.vTempsDebutSecondaire : L == 1 ? res.vTempsDebutSecondairePre
                                                                 : res.vTempsDebutSecondaireSur)[p],
                      100 * kDay);
        EXPECT_NEAR(res.vvTassementSecondaireOedo[p][0], 0.05 * std::log10(2.0), 1e-12) << at;
        EXPECT_NEAR(res.vvTassementSecondaireOedoSur[p][0], 0.05 * std::log10(2.0), 1e-12) << at;
        EXPECT_EQ(res.vvTassementSecondaireOedo[p][1], 0.0) << at;
        EXPECT_NEAR(res.vvTassementSecondairePasOedo[p][366], 0.05 * std::log10(3.66), 1e-12) << at;
        EXPECT_EQ(res.vvTassementSecondairePasOedo[p][99], 0.0) << at << ": day 99, before the start";
        EXPECT_NEAR(res.vvTassementSecondairePasOedo[p][100], 0.0, 1e-15) << at << ": log10(1) at the start";
    }
    // The nodes keep each interval's share of the secondary settlement at the result times.
    double sum = 0.0;
    for (const auto& node : res.vResultatsOedoRemblai)
        sum += node.vvTassementSecondaire[1][0];
    EXPECT_NEAR(sum, res.vvTassementSecondaireOedo[1][0], 1e-15);
}

TEST(OedometricSettlement, LayeredProfileWithDrainsInterfacesAndDegreeStart)
{
    // Scenario M of the reference: base at 1 m and a purge of 0.5 m; cover, draining sand, clay with
    // permeability from its compression, silt with sigma'p below sigma'v0; draining substratum. A draining
    // layer neither consolidates nor creeps.
    CRemblai r = EmbankmentT();
    r.dProfondeurBase = 1.0;
    r.dEpaisseurPurge = 0.5;
    r.dPoidsVolumiquePurge = 19.0;
    const CValOedo s = Sounding(
        {{"Couverture", 1.5, 20.0, false, true, 0.1, 0.02, 0.8, 1e-6, 0, 0, 0, 0, false, 1e-8},
         {"Sable", 1.0, 19.0, true, true, 0, 0, 0.6, 1e-6, 0.02, 0, 0, 0, false, 1e-5},
         {"Argile", 2.0, 16.0, false, false, 0.35, 0.04, 1.1, 1e-7, 0.008, 2, 120.0, 1.0, true, 0.0},
         {"Vase", 2.0, 15.0, false, false, 0.6, 0.08, 1.6, 5e-8, 0.015, 0, 40.0, 0, false, 2e-10}},
        true, 0.5, true);
    CConfigSortie config;
    config.vResultPoints = {{5.0, 2.0}};
    config.vResultTimes = {60.0, 365.0};
    config.vResultTimeUnits = {2, 2};
    config.vConsolidationTargets = {20.0};
    config.vConsolidationTargetKinds = {1};
    config.dSecondaryStart = 10.0;
    config.nSecondaryStartUnit = 0; // a degree of consolidation
    config.dTimeStep = 1.0;
    config.nTimeStepUnit = 2;
    config.nOedometricLayers = 8;
    CFeuilleResultat res;
    CCalculRemblaiOedo calc;
    platform::RecordingUserMessages shown;
    {
        platform::ScopedUserMessages use(shown);
        ASSERT_TRUE(calc.ComputeOedometricSettlement(&res, &r, &s, &config));
    }
    ASSERT_EQ(shown.Shown().size(), 1u) << "said once";
    EXPECT_EQ(shown.Shown()[0].textId, 45765);
    const auto named = FindPreconsolidationBelowStress(s, res.vResultatsOedoRemblai);
    ASSERT_EQ(named.size(), 1u) << "the silt alone, not the overconsolidated clay";
    EXPECT_EQ(named[0].name, "Vase");

    struct Point {
        double primary[3], degree[2], degreePre[2], target, start, secondary[2];
    };
    const Point expected[] = {
        {{0.208890025593, 0.254962228434, 0.230819000962}, {0.2975659295, 0.7633452422},
         {0.306709919, 0.7759804505}, 2249406.50807, 155661.609502, {0.0700342399066, 0.106104754154}},
        {{0.208802082015, 0.254826800359, 0.230713446345}, {0.297494889, 0.7632848957},
         {0.3066228419, 0.7759147403}, 2250801.29597, 156185.639554, {0.0699670990583, 0.106037613306}},
    };
    for (int p = 0; p < 2; ++p) {
        const std::string at = "point " + std::to_string(p);
        ExpectRel(res.vTassementPrimaireOedo[p], expected[p].primary[0], 1e-9, at);
        ExpectRel(res.vTassementPrimaireOedoPre[p], expected[p].primary[1], 1e-9, at);
        ExpectRel(res.vTassementPrimaireOedoSur[p], expected[p].primary[2], 1e-9, at);
        for (int j = 0; j < 2; ++j) {
            EXPECT_NEAR(res.vvConsolidationOedo[p][j], expected[p].degree[j], 1e-9) << at;
            EXPECT_NEAR(res.vvConsolidationOedoPre[p][j], expected[p].degreePre[j], 1e-9) << at;
            ExpectRel(res.vvTassementSecondaireOedo[p][j], expected[p].secondary[j], 1e-8, at);
        }
        ExpectRel(res.vvTempsCibleOedo[p][0], expected[p].target, 1e-7, at);
        ExpectRel(res.vTempsDebutSecondaire[p], expected[p].start, 1e-7, at);
    }
    // The sand's node drains: no excess pressure, and its interval has no primary settlement.
    EXPECT_TRUE(res.vResultatsOedoRemblai[0].bDrainant);
    EXPECT_EQ(res.vResultatsOedoRemblai[0].vTassement[0], 0.0);
    EXPECT_EQ(res.vResultatsOedoRemblai[0].vSurpression[0], 0.0);
    EXPECT_EQ(res.vResultatsOedoRemblai[0].vvTassementSecondaire[0][0], 0.0);
    // The silt (sigma'p = 40 kPa below sigma'v0 = 41 to 51 kPa) settles as normally consolidated from
    // sigma'v0, and the calculation names it.
    for (int i = 6; i < 11; ++i)
        EXPECT_GT(res.vResultatsOedoRemblai[i].vTassement[0], 0.0) << i;
}

// A draining layer does not settle, so its void ratio is not read: -1 in its window (where the settlement
// of 0 over 1 + e0 was no number) or 0 gives the results of the layer as given, bit for bit.
TEST(OedometricSettlement, TheVoidRatioOfADrainingLayerIsNotRead)
{
    CRemblai r = EmbankmentT();
    CConfigSortie config;
    config.vResultPoints = {{5.0, 2.0}};
    config.vResultTimes = {60.0};
    config.vResultTimeUnits = {2};
    config.dTimeStep = 1.0;
    config.nTimeStepUnit = 2;
    config.nOedometricLayers = 8;
    const auto settle = [&](double sandVoidRatio) {
        const CValOedo s = Sounding(
            {{"Sable", 1.0, 19.0, true, true, 0, 0, sandVoidRatio, 1e-6, 0.02, 0, 0, 0, false, 1e-5},
             {"Argile", 3.0, 16.0, false, true, 0.35, 0.04, 1.1, 1e-7, 0.008, 0, 0, 0, false, 1e-9}},
            true, 0.5, true);
        CFeuilleResultat res;
        CCalculRemblaiOedo calc;
        platform::RecordingUserMessages shown;
        platform::ScopedUserMessages use(shown);
        EXPECT_TRUE(calc.ComputeOedometricSettlement(&res, &r, &s, &config));
        return std::make_pair(res.vTassementPrimaireOedo.at(0), res.vvConsolidationOedo.at(0).at(0));
    };
    const auto given = settle(0.6);
    EXPECT_TRUE(std::isfinite(given.first) && given.first > 0.0);
    for (double e0 : {-1.0, 0.0}) {
        EXPECT_EQ(settle(e0), given) << e0;
    }
}

TEST(OedometricSettlement, OverconsolidatedClayUnderSoftClayStepByStep)
{
    // Working: tests/working/embankment_check.py (oedometric), the increments by Flamant's solution
    // integrated over the cross-section. Infinite, b = 10, H = 2.5, gamma 20, slopes 2/1, base at 0.5 m,
    // preload 0.5 m, surcharge 10. Soft clay 3 m (normally consolidated, Cv 3e-8, C-alpha 0.012) over a
    // stiff clay 2.5 m with OCR = 80 / (51 + 18.5 - 10 x 3) = 80 / 39.5 (permeability from its
    // compression, Cv 8e-8); water table at 1 m, impervious base. Ten sub-layers from 0.5 m: dzT = 0.5;
    // nodes at 0.5, 0.75 | 1, 1.4 ... 2.6 | 3, 3.417 ... 5.083 (rounded) and the closing node at 5.5.
    // Steps of 5 days to 370 days; result times 30 days and half a year; targets 40 % and 18 cm residual;
    // secondary settlement from U = 45 %. Points (0, 0), added, and (6, 0).
    const CRemblai r = [] {
        CRemblai e;
        e.dLargeurCrete = 10.0;
        e.dHauteur = 2.5;
        e.dPoidsVolumique = 20.0;
        e.pentes[0] = {0.0, 0};
        e.dProfondeurBase = 0.5;
        e.bPrechargement = true;
        e.dHauteurPrechargement = 0.5;
        e.bSurcharge = true;
        e.dSurcharge = 10.0;
        return e;
    }();
    const CValOedo s = Sounding(
        {{"Argile molle", 3.0, 17.0, false, true, 0.45, 0.06, 1.3, 3e-8, 0.012, 0, 0.0, 0.0, false, 1e-9},
         {"Argile raide", 2.5, 18.5, false, false, 0.25, 0.04, 0.9, 8e-8, 0.005, 2, 80.0, 1.0, true, 0.0}},
        true, 1.0, false);
    CConfigSortie config;
    config.vResultPoints = {{6.0, 0.0}};
    config.vResultTimes = {30.0, 0.5};
    config.vResultTimeUnits = {2, 4};
    config.vConsolidationTargets = {40.0, 18.0};
    config.vConsolidationTargetKinds = {1, 0};
    config.dSecondaryStart = 45.0;
    config.nSecondaryStartUnit = 0;
    config.dTimeStep = 5.0;
    config.nTimeStepUnit = 2;
    config.nOedometricLayers = 10;
    CFeuilleResultat res;
    CCalculRemblaiOedo calc;
    ASSERT_TRUE(calc.ComputeOedometricSettlement(&res, &r, &s, &config));

    const auto& nodes = res.vResultatsOedoRemblai;
    ASSERT_EQ(nodes.size(), 14u);
    EXPECT_EQ(res.nIndiceNoeudNappe, 2);
    EXPECT_EQ(nodes[8].dProfondeur, 3.417);
    EXPECT_NEAR(nodes[8].dSigmaV0, 34.54166666666667, 1e-12);
    EXPECT_NEAR(nodes[8].dSigmaP, 69.95780590717301, 1e-12);
    EXPECT_NEAR(nodes[13].dProfondeur, 5.5, 1e-12);
    EXPECT_NEAR(nodes[13].dSigmaP, 105.82278481012655, 1e-12);
    ASSERT_EQ(res.vTempsOedo.size(), 75u);

    struct Point {
        double primary[3];         // alone, preload, surcharge (m)
        double steps[4];           // U of the embankment alone at instants 1, 3, 10 and 74
        double atTimes[3][2];      // U at 30 days and half a year, per loading
        double targets[3][2];      // 40 %, 18 cm residual (s)
        double start[3];           // start of secondary settlement (s)
        double secondary[3];       // at half a year (m)
        double secondaryLast[3];   // at the last instant (m)
    };
    const Point expected[] = {
        {{0.2880775009133347, 0.32749600152688363, 0.3279626117268908},
         {0.3205770466, 0.3427819072, 0.4001961265, 0.6646666546},
         {{0.3702251061, 0.53750207692}, {0.3572729826, 0.52090627354}, {0.3567684903, 0.52018443622}},
         {{4307867.656484354, 2857047.2158925547}, {5223706.528565875, 9128514.727532787},
          {5263522.873484947, 9249598.35727372}},
         {7872243.415145007, 9096472.753642112, 9150603.759398794},
         {0.012871818510593373, 0.010203901890306963, 0.010094390998853247},
         {0.02586622046989742, 0.023198303849610993, 0.023088792958157286}},
        {{0.24028801045328596, 0.244321060536876, 0.2465280409754082},
         {0.3414989986, 0.364974427, 0.4240417864, 0.6943899264},
         {{0.3935420743, 0.56427330514}, {0.3870221866, 0.5581439342}, {0.3841009228, 0.55556505254}},
         {{2934221.4301374583, 317389.9441043006}, {3286299.9770453973, 338596.0679141897},
          {3450086.193631827, 349996.6285233341}},
         {6077118.973499525, 6495551.965707668, 6694315.240186932},
         {0.017648851472528603, 0.016419822752430823, 0.015863493579640377},
         {0.03064325343183263, 0.02941422471173486, 0.02885789553894441}},
    };
    const std::vector<double>* primary[3] = {&res.vTassementPrimaireOedo, &res.vTassementPrimaireOedoPre,
                                             &res.vTassementPrimaireOedoSur};
    const std::vector<std::vector<double>>* atTimes[3] = {&res.vvConsolidationOedo, &res.vvConsolidationOedoPre,
                                                          &res.vvConsolidationOedoSur};
    const std::vector<std::vector<double>>* targets[3] = {&res.vvTempsCibleOedo, &res.vvTempsCibleOedoPre,
                                                          &res.vvTempsCibleOedoSur};
    const std::vector<double>* start[3] = {&res.vTempsDebutSecondaire, &res.vTempsDebutSecondairePre,
                                           &res.vTempsDebutSecondaireSur};
    const std::vector<std::vector<double>>* secondary[3] = {
        &res.vvTassementSecondaireOedo, &res.vvTassementSecondaireOedoPre, &res.vvTassementSecondaireOedoSur};
    const std::vector<std::vector<double>>* secondarySteps[3] = {&res.vvTassementSecondairePasOedo,
                                                                 &res.vvTassementSecondairePasOedoPre,
                                                                 &res.vvTassementSecondairePasOedoSur};
    for (int p = 0; p < 2; ++p) {
        const Point& e = expected[p];
        const std::string at = "point " + std::to_string(p);
        const int instants[4] = {1, 3, 10, 74};
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(res.vvConsolidationPasOedo[p][instants[k]], e.steps[k], 1e-9) << at << " instant " << k;
        // The soft clay above the water table (the intervals from 0.5 to 1 m) drains at once: its whole
        // settlement has happened by the first instant, and the degree printed is that of the settlement.
        const double aboveWater = nodes[0].vTassement[p] + nodes[1].vTassement[p];
        EXPECT_GT(aboveWater, 0.0);
        EXPECT_GE(res.vvConsolidationPasOedo[p][1] * res.vTassementPrimaireOedo[p], aboveWater) << at;
        for (int L = 0; L < 3; ++L) {
            const std::string what = at + " loading " + std::to_string(L);
            ExpectRel((*primary[L])[p], e.primary[L], 1e-9, what);
            for (int j = 0; j < 2; ++j)
                EXPECT_NEAR((*atTimes[L])[p][j], e.atTimes[L][j], 1e-9) << what;
            for (int k = 0; k < 2; ++k)
                ExpectRel((*targets[L])[p][k], e.targets[L][k], 1e-7, what + " target");
            ExpectRel((*start[L])[p], e.start[L], 1e-7, what + " start");
            EXPECT_EQ((*secondary[L])[p][0], 0.0) << what << ": at 30 days U is below 45 %";
            EXPECT_NEAR((*secondary[L])[p][1], e.secondary[L], 1e-9) << what;
            EXPECT_NEAR((*secondarySteps[L])[p][74], e.secondaryLast[L], 1e-9) << what;
        }
    }
}

TEST(OedometricSettlement, MapOfPrimarySettlement)
{
    // Finite embankment, 3 x 3 map over the toe (b = 4, l = 6, H = 2, slopes 2/1: toe 8 x 10 m).
    CRemblai r;
    r.bInfini = false;
    r.dLargeurCrete = 4.0;
    r.dLongueurCrete = 6.0;
    r.dHauteur = 2.0;
    r.dPoidsVolumique = 20.0;
    r.pentes[0] = {0.0, 0};
    const CValOedo s = ClayT();
    CConfigSortie config;
    config.nIsoGridX = 3;
    config.nIsoGridY = 3;
    config.nOedometricLayers = 6;
    CFeuilleResultat res;
    CCalculRemblaiOedo calc;
    ASSERT_TRUE(calc.ComputeOedometricSettlement(&res, &r, &s, &config));
    EXPECT_EQ(res.nNbPointsCarteX, 3);
    EXPECT_EQ(res.nNbPointsCarteY, 3);
    EXPECT_EQ(res.vCarteX, (std::vector<double>{-6.0, 0.0, 6.0}));
    EXPECT_EQ(res.vCarteY, (std::vector<double>{-7.0, 0.0, 7.0}));
    const size_t nodeCount = res.vResultatsOedoRemblai.size();
    double largest = 0.0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const auto& list = res.vvvTassementCoucheCarte[row][col];
            ASSERT_EQ(list.size(), nodeCount);
            EXPECT_EQ(list[0], 0.0) << "the closing node comes first";
            double total = 0.0;
            for (double v : list)
                total += v;
            EXPECT_NEAR(res.vvTassementCarte[row][col], total, 1e-15);
            largest = std::max(largest, total);
        }
    // The centre of the map is the centre result point; the map runs the same law on its own path.
    EXPECT_NEAR(res.vvTassementCarte[1][1], res.vTassementPrimaireOedo[0], 1e-15);
    EXPECT_GT(res.vvTassementCarte[1][1], res.vvTassementCarte[0][0]);
    EXPECT_NEAR(res.dTassementMaxCarte, 100.0 * largest, 1e-12);
    EXPECT_GT(res.vvTassementCartePre[1][1], 0.0);

    // An infinite embankment: 100 columns over the toe widened to the points, one row at y = 0.
    r.bInfini = true;
    config.vResultPoints = {{-30.0, 0.0}};
    ASSERT_TRUE(calc.ComputeOedometricSettlement(&res, &r, &s, &config));
    ASSERT_EQ(res.vCarteX.size(), 100u);
    EXPECT_EQ(res.vCarteY, std::vector<double>{0.0});
    EXPECT_EQ(res.vCarteX.front(), -30.0);
    EXPECT_EQ(res.vCarteX.back(), 6.0);
    ASSERT_EQ(res.vvTassementCarte.size(), 1u);
    EXPECT_EQ(res.vvTassementCarte[0].size(), 100u);
}

TEST(OedometricSettlement, TheDegreeOfAHomogeneousLayerFollowsTerzaghi)
{
    // One clay 2 m thick (normally consolidated, Cv 4e-8 m2/s) under 10 m of draining sand above the
    // water table at its top, on a draining substratum: two faces, drainage path 1 m. A fill 1000 m wide
    // loads it almost uniformly (40 kPa), and under sigma'v0 of 180 to 196 kPa its intervals settle
    // alike, so the degree of its settlement is Terzaghi's: U = 1 - sum 2/M^2 exp(-M^2 Tv),
    // M = pi (2m + 1) / 2, Tv = Cv t / 1 m^2: 0.3633, 0.6545 and 0.9639 at 30, 100 and 365 days. The
    // explicit profile of 21 sub-layers and daily steps follows it to 4e-3 (oedo_reference.py,
    // scenario T2: 0.3667, 0.6564, 0.9643).
    CRemblai r;
    r.dLargeurCrete = 1000.0;
    r.dHauteur = 2.0;
    r.dPoidsVolumique = 20.0;
    const CValOedo s = Sounding({{"Sable", 10.0, 18.0, true, true, 0, 0, 0.6, 1e-6, 0, 0, 0, 0, false, 1e-5},
                                 {"Argile", 2.0, 18.0, false, true, 0.3, 0.03, 1.0, 4e-8, 0, 0, 0, 0, false, 1e-9}},
                                true, 10.0, true);
    CConfigSortie config;
    config.vResultTimes = {30.0, 100.0, 365.0};
    config.vResultTimeUnits = {2, 2, 2};
    config.dTimeStep = 1.0;
    config.nTimeStepUnit = 2; // Cv dt / dz^2 = 0.38 with dz = 2 / 21 m
    config.nOedometricLayers = 20;
    config.nSecondaryStartUnit = 5;
    config.dSecondaryStart = 1000.0;
    CFeuilleResultat res;
    CCalculRemblaiOedo calc;
    ASSERT_TRUE(calc.ComputeOedometricSettlement(&res, &r, &s, &config));
    ASSERT_EQ(res.nIndiceNoeudNappe, 1) << "the top of the clay";
    auto terzaghi = [](double tv) {
        double u = 1.0;
        for (int m = 0; m < 200; ++m) {
            const double M = 3.141592653589793 * (2 * m + 1) / 2;
            u -= 2.0 / (M * M) * std::exp(-M * M * tv);
        }
        return u;
    };
    const double days[] = {30.0, 100.0, 365.0};
    for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(res.vvConsolidationOedo[0][j], terzaghi(4e-8 * days[j] * kDay), 0.004) << days[j] << " days";
}

TEST(OedometricSettlement, SettlementInTimeFollowsTheExactDegreeOfEachInterval)
{
    // One clay 5 m (17 kN/m3, Cc 0.3, e0 1, Cv 2e-7 m2/s) under the water table at the ground, on an
    // impervious base, loaded by 40 kPa at every depth; most of its settlement lies in its top
    // intervals, which drain first. Each interval settles by the exact Terzaghi degree averaged over it
    // (tests/working/terzaghi_intervals.py): 47.6916 cm in the end, 14.0915 cm at 30 days and
    // 31.7365 cm at 365 days. The explicit scheme of 21 sub-layers and daily steps stays within 0.3 %
    // of it; a base that drained at the first instant gave 14.88 cm and 32.34 cm. On a draining
    // substratum the clay drains by both faces (drainage path 2.5 m): 18.5644 and 44.8177 cm.
    struct Base {
        bool drains;
        double exact[2];
    };
    for (const Base& base : {Base{false, {0.140915, 0.317365}}, Base{true, {0.185644, 0.448177}}}) {
        CRemblai r;
        r.bInfini = true;
        r.dLargeurCrete = 1000.0;
        r.dHauteur = 2.0;
        r.dPoidsVolumique = 20.0;
        const CValOedo s = Sounding({{"Argile", 5.0, 17.0, false, true, 0.3, 0.03, 1.0, 2e-7, 0, 0, 0, 0, false, 1e-9}},
                                    true, 0.0, base.drains);
        CConfigSortie config;
        config.vResultTimes = {30.0, 365.0};
        config.vResultTimeUnits = {2, 2};
        config.dTimeStep = 1.0;
        config.nTimeStepUnit = 2;
        config.nOedometricLayers = 20;
        config.nSecondaryStartUnit = 5;
        config.dSecondaryStart = 1000.0;
        CFeuilleResultat res;
        CCalculRemblaiOedo calc;
        ASSERT_TRUE(calc.ComputeOedometricSettlement(&res, &r, &s, &config));
        ASSERT_EQ(res.vResultatsOedoRemblai.size(), 22u);
        const double primary = res.vTassementPrimaireOedo[0];
        EXPECT_NEAR(primary, 0.476916, 1e-4 * 0.476916);
        for (int j = 0; j < 2; ++j)
            EXPECT_NEAR(res.vvConsolidationOedo[0][j] * primary, base.exact[j], 3e-3 * base.exact[j])
                << config.vResultTimes[j] << (base.drains ? " days, draining base" : " days");
    }
}

TEST(OedometricSettlement, ResultTimesAreAllSampledWhateverTheirOrder)
{
    // Sampling is a linear interpolation of the degree between the two instants around each time.
    const CRemblai r = EmbankmentT();
    const CValOedo s = ClayT();
    const CConfigSortie config = ConfigT(); // 200, 30.7, 0 and 30.2 days
    CFeuilleResultat res;
    CCalculRemblaiOedo calc;
    ASSERT_TRUE(calc.ComputeOedometricSettlement(&res, &r, &s, &config));
    const auto& U = res.vvConsolidationPasOedo[1];
    auto sampled = [&](double days) {
        const int g = static_cast<int>(std::ceil(days));
        return U[g] + (U[g - 1] - U[g]) * (days * kDay - g * kDay) / ((g - 1) * kDay - g * kDay);
    };
    EXPECT_NEAR(res.vvConsolidationOedo[1][0], sampled(200.0), 1e-12);
    EXPECT_NEAR(res.vvConsolidationOedo[1][1], sampled(30.7), 1e-12);
    EXPECT_NEAR(res.vvConsolidationOedo[1][3], sampled(30.2), 1e-12) << "two result times in one step";
    EXPECT_EQ(res.vvConsolidationOedo[1][2], 0.0) << "a result time of 0 is never sampled";
    EXPECT_GT(res.vvConsolidationOedo[1][1], res.vvConsolidationOedo[1][3]);
}

TEST(OedometricSettlement, NoTimeSteppingWithoutResultTimeOrWaterTableNode)
{
    const CRemblai r = EmbankmentT();
    CConfigSortie config = ConfigT();
    config.vResultTimes.clear();
    config.vResultTimeUnits.clear();
    config.dTimeStep = 0.25;
    config.nTimeStepUnit = 4; // a quarter of a year: instants 0, 0.25 ... 1 year
    CFeuilleResultat res;
    CCalculRemblaiOedo calc;
    const CValOedo clay = ClayT();
    ASSERT_TRUE(calc.ComputeOedometricSettlement(&res, &r, &clay, &config));
    EXPECT_EQ(res.vTempsOedo, (std::vector<double>{0, 0.25 * kYear, 0.5 * kYear, 0.75 * kYear, kYear}));
    ASSERT_EQ(res.vvConsolidationPasOedo.size(), 3u);
    EXPECT_EQ(res.vvConsolidationPasOedo[1], std::vector<double>(5, 0.0));
    EXPECT_TRUE(res.vvConsolidationOedo[1].empty());
    EXPECT_GT(res.vTassementPrimaireOedo[1], 0.0);

    // The sub-layers start below the sounding: no water-table node, nothing settles, nothing steps.
    config = ConfigT();
    CRemblai deep = r;
    deep.dProfondeurBase = 8.0;
    ASSERT_TRUE(calc.ComputeOedometricSettlement(&res, &deep, &clay, &config));
    EXPECT_EQ(res.vResultatsOedoRemblai.size(), 1u);
    EXPECT_EQ(res.nIndiceNoeudNappe, -1);
    EXPECT_EQ(res.vTassementPrimaireOedo, std::vector<double>(3, 0.0));
    EXPECT_EQ(res.vvConsolidationOedo[1], std::vector<double>(4, 0.0));

    // One year at least, whatever the last result time.
    config.vResultTimes = {6.0};
    config.vResultTimeUnits = {3}; // six months
    config.dTimeStep = 0.3;
    config.nTimeStepUnit = 4;
    ASSERT_TRUE(calc.ComputeOedometricSettlement(&res, &r, &clay, &config));
    ASSERT_EQ(res.vTempsOedo.size(), 5u);
    EXPECT_GE(res.vTempsOedo.back(), kYear);
    EXPECT_LT(res.vTempsOedo[3], kYear);
}

TEST(OedometricSettlement, UnusableTimeSettingsAreRefusedWithAMessage)
{
    struct Case {
        double dt;
        int dtUnit;
        double start;
        int startUnit;
        int expected;
        const char* why;
    };
    const Case cases[] = {
        {1.0, 2, 95.0, 0, 0, "usable"},
        {0.0, 2, 95.0, 0, 10940, "time step 0: the instants would never reach the end"},
        {-1.0, 2, 95.0, 0, 10940, "negative time step"},
        {1.0, 7, 95.0, 0, 10941, "unknown unit of the time step"},
        {1.0, 0, 95.0, 0, 10942, "one second over a year: too many instants"},
        {1.0, 2, 0.0, 0, 10943, "secondary from a degree of 0: log10(t / 0)"},
        {1.0, 2, 120.0, 0, 10943, "a degree above 100"},
        {1.0, 2, 0.0, 3, 10944, "secondary from a time of 0"},
        {1.0, 2, 5.0, 9, 10944, "unknown unit of the secondary start"},
    };
    const CRemblai r = EmbankmentT();
    const CValOedo s = ClayT();
    for (const auto& c : cases) {
        CConfigSortie config = ConfigT();
        config.dTimeStep = c.dt;
        config.nTimeStepUnit = c.dtUnit;
        config.dSecondaryStart = c.start;
        config.nSecondaryStartUnit = c.startUnit;
        EXPECT_EQ(CCalculRemblaiOedo::CheckTimeSettings(config), c.expected) << c.why;
        if (c.expected == 0)
            continue;
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        CFeuilleResultat res;
        CCalculRemblaiOedo calc;
        EXPECT_FALSE(calc.ComputeOedometricSettlement(&res, &r, &s, &config)) << c.why;
        EXPECT_EQ(messages.ShownIds(), std::vector<int>{c.expected}) << c.why;
    }
    // The secondary start only matters when there is something to step through.
    CConfigSortie config = ConfigT();
    config.vResultTimes.clear();
    config.dSecondaryStart = 0.0;
    EXPECT_EQ(CCalculRemblaiOedo::CheckTimeSettings(config), 0);
}

TEST(OedometricSettlement, SameBitsOnOneOrFourThreads)
{
    // 400 sub-layers: the node loop runs over several chunks in parallel. The four threads are asked for
    // explicitly, so that the comparison holds on a machine of fewer cores too.
    const CRemblai r = EmbankmentT();
    const CValOedo s = Sounding(
        {{"Argile", 6.0, 17.0, false, true, 0.4, 0.05, 1.2, 1e-9, 0.01, 0, 0, 0, false, 1e-10},
         {"Vase", 4.0, 16.0, false, true, 0.5, 0.06, 1.5, 4e-10, 0.02, 0, 0, 0, false, 3e-11}},
        true, 0.0, false);
    CConfigSortie config = ConfigT();
    config.nOedometricLayers = 400;
    config.dTimeStep = 3.0; // days: Cv dt / dz^2 = 0.41 with dz = 0.025 m
    auto run = [&](int threads) {
        tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
        tbb::task_arena arena(threads);
        EXPECT_EQ(arena.max_concurrency(), threads);
        CFeuilleResultat res;
        arena.execute([&] {
            CCalculRemblaiOedo calc;
            EXPECT_TRUE(calc.ComputeOedometricSettlement(&res, &r, &s, &config));
        });
        return res;
    };
    const CFeuilleResultat one = run(1);
    const CFeuilleResultat four = run(4);
    ASSERT_GT(one.vResultatsOedoRemblai.size(), 3u * kConsolidationChunk);
    EXPECT_EQ(one.vvConsolidationPasOedo, four.vvConsolidationPasOedo);
    EXPECT_EQ(one.vvConsolidationPasOedoPre, four.vvConsolidationPasOedoPre);
    EXPECT_EQ(one.vvConsolidationOedoSur, four.vvConsolidationOedoSur);
    EXPECT_EQ(one.vvTempsCibleOedo, four.vvTempsCibleOedo);
    EXPECT_EQ(one.vvTassementSecondaireOedo, four.vvTassementSecondaireOedo);
    EXPECT_EQ(one.vResultatsOedoRemblai, four.vResultatsOedoRemblai);
    EXPECT_EQ(one.vvTassementCarte, four.vvTassementCarte);
    EXPECT_GT(one.vvConsolidationPasOedo[1].back(), 0.0);
}

TEST(OedometricStability, AlertText)
{
    CAlerteStabiliteOedo a;
    a.sNomCouche = "Argile";
    a.nCouche = 1;
    a.dPasTemps = 2.0 * kDay;
    a.dEpaisseur = 0.5;
    a.dPasTempsLimite = 1.25 * kDay;
    a.dEpaisseurLimite = 0.632456;
    const std::string text = FormatStabilityAlerts({a});
    EXPECT_NE(text.find(" 2 Argile\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  2  "), std::string::npos) << text;
    EXPECT_NE(text.find(" 0.5  m\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  1.25  "), std::string::npos) << text;
    EXPECT_NE(text.find(" 0.632  m\n\n"), std::string::npos) << text;
}

// A preconsolidation just below the stress it is compared with reads below it: 150.2 and 150.4 kPa are
// both "150" in three digits, so they take a fourth; figures far apart keep three (120 and 150).
TEST(OedometricSettlement, APreconsolidationJustBelowItsStressReadsBelowIt)
{
    const CTableTextes texts = g_TableTextesInterface;
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, platform::ProgramFolder()));
    CPreconsolidationBelowStress close, far;
    close.layer = 1;
    close.name = "Vase";
    close.depth = 4.0;
    close.sigmaP = 150.2;
    close.sigmaV0 = 150.4;
    far = close;
    far.sigmaP = 120.0;
    const std::string text = PreconsolidationBelowStressText({close, far});
    g_TableTextesInterface = texts;
    EXPECT_NE(text.find("Couche 2 (Vase) : σ'p = 150.2 kPa est inférieure à σ'v0 = 150.4 kPa (à 4 m)"), std::string::npos) << text;
    EXPECT_NE(text.find("σ'p = 120 kPa est inférieure à σ'v0 = 150 kPa (à 4 m)"), std::string::npos) << text;
}
