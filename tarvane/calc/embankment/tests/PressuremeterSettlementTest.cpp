#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/embankment/CalculRemblai.h"
#include "tarvane/model/Projet.h"

namespace {

// A load 1000 m wide with vertical faces, 40 kPa (H = 2, gamma = 20): under the centre the increment is
// 40 (1 - e^3 / (6 pi)) with e = 2 atan(z / 500), less than 40 by under 4e-6 of it down to 12 m; the
// expected values below are for exactly 40 and carry that tolerance. Pl, Em = 10 MPa and alpha = 0.5 (uniform) everywhere, down to 1500 m
// so that the equivalent limit pressure (mean down to 1000 + D) is available.
struct WideLoad {
    CProjet project;
    ScopedCurrentProject current{project};
    CValPressio sounding;
    CCalculRemblai calc;

    explicit WideLoad(double pl)
    {
        CRemblai& r = g_Remblai;
        r.dLargeurCrete = 1000.0;
        r.dHauteur = 2.0;
        r.dPoidsVolumique = 20.0;
        r.pentes[0] = {0.0, 4}; // percentage 0: vertical
        sounding.AddPoint3(0.0, pl, 10.0, 0.5);
        sounding.AddPoint3(1500.0, pl, 10.0, 0.5);
        sounding.bValeurUniforme = true;
        sounding.dValeurUniforme = 0.5;
        g_ConfigSortie.nSettlementLayers = 10;
        g_ConfigSortie.dIntegrationDepth = 10.0;
    }
    bool Run() { return calc.ComputeResultPoints(&g_FeuilleResultat, &g_Remblai, &sounding, nullptr, &g_DonneesGenerales); }
};

} // namespace

TEST(EmbankmentLayeredSettlement, CorrectionsOfTheLayerLaw)
{
    // Ten layers of 1 m from the base. Settlement of a layer = coefficient x 100 x dz x part x alpha /
    // (Em x 1000) = coefficient x 100 x 40 x 0.5 / 10000 = 0.2 x coefficient (cm).
    // Punching: Menard Fs = Pl x 800 / ((1000/1000 + 1) x 40 x 0.5) = 20 Pl; coefficient
    // max(1, 2 Fs / (3 (Fs - 1))).
    struct Case {
        double pl;
        int correction;
        double total; // cm
        const char* why;
    };
    const Case cases[] = {
        {1.0, 2, 2.0, "Fs 20: punching coefficient 1"},
        {1.0, 0, 2.4, "Menard: 1.2 x the punching coefficient"},
        {0.06, 2, 8.0, "Fs 1.2: coefficient 2.4 / 0.6 = 4"},
        {1.0, 1, 1.0, "Baguelin: 40 / 1000 below 0.26: one half"},
        {0.06, 1, 2.0, "Baguelin: 40 / 60 above 0.6: 1"},
        {0.1, 1, 2.0 * (1.5 * 40 - 0.26 * 100) / 40, "Baguelin: 40 / 100 between 0.26 and 0.6"},
    };
    for (const auto& c : cases) {
        WideLoad w(c.pl);
        g_ConfigSortie.nEmbankmentCorrection = c.correction;
        ASSERT_TRUE(w.Run()) << c.why;
        const CFeuilleResultat& res = g_FeuilleResultat;
        ASSERT_EQ(res.vPointsResultatRemblai.size(), 1u) << "the centre added to an empty list";
        EXPECT_NEAR(res.vTassementPointPressio[0], c.total, 4e-6 * c.total) << c.why;
        EXPECT_NEAR(res.vTassementTotalPoint[0], c.total, 4e-6 * c.total) << c.why;
        EXPECT_EQ(res.vTassementRechargementPoint[0], 0.0) << c.why;
        ASSERT_EQ(res.vvTassementCouchePoint[0].size(), 10u);
        EXPECT_NEAR(res.vvTassementCouchePoint[0][9], c.total / 10.0, 4e-6 * c.total) << c.why;
        EXPECT_NEAR(res.vvSigmaRemblaiPoint[0][0], 40.0, 4e-6 * 40.0);
    }
}

TEST(EmbankmentLayeredSettlement, ReloadingPreloadSurchargeAndTheGrid)
{
    // Base at 1 m in soil of 15 kN/m3: sigma0 = 15 kPa (dSigmaV0Base 0.015 MPa). Layers 1 m from 1 to 11 m.
    // Loading parts: alone 40 - 15 = 25, preload (1 m of fill, vertical faces: 20 kPa) 45, surcharge
    // (10 kPa) 35; reloaded parts min(15, .) = 15 each, at 3 x Em. Coefficient 1 (no correction):
    // loading 100 x 25 x 0.5 / 10000 = 0.125 per layer, preload 0.225, surcharge 0.175;
    // reloading 100 x 15 x 0.5 / 30000 = 0.025 per layer.
    WideLoad w(1.0);
    g_Remblai.dProfondeurBase = 1.0;
    g_Remblai.bPrechargement = true;
    g_Remblai.dHauteurPrechargement = 1.0;
    g_Remblai.bSurcharge = true;
    g_Remblai.dSurcharge = 10.0;
    g_DonneesGenerales.dGammaAvantTravaux = 15.0;
    g_DonneesGenerales.bModuleRechargement = true;
    g_DonneesGenerales.dRapportRechargement = 3.0;
    g_ConfigSortie.nEmbankmentCorrection = 2;
    g_ConfigSortie.dIntegrationDepth = 11.0;
    g_ConfigSortie.vResultPoints = {{3.0, 5.0}, {-2.0, 1.0}};
    ASSERT_TRUE(w.Run());
    const CFeuilleResultat& res = g_FeuilleResultat;
    EXPECT_NEAR(res.dSigmaV0Base, 0.015, 1e-15);
    EXPECT_EQ(res.dProfondeurFinTassement, 11.0);
    EXPECT_EQ(res.nNbCouchesTassement, 10);
    EXPECT_NEAR(res.vProfondeursCouches.front(), 1.5, 1e-15);
    EXPECT_NEAR(res.vProfondeursCouches.back(), 10.5, 1e-12);

    // The user's points are left alone; the record keeps them sorted with the centre.
    ASSERT_EQ(g_ConfigSortie.vResultPoints.size(), 2u);
    EXPECT_EQ(g_ConfigSortie.vResultPoints[0].dX, 3.0);
    ASSERT_EQ(res.vPointsResultatRemblai.size(), 3u);
    EXPECT_EQ(res.vPointsResultatRemblai[0].dY, 0.0);
    EXPECT_EQ(res.vPointsResultatRemblai[1].dX, -2.0);
    EXPECT_EQ(res.vPointsResultatRemblai[2].dX, 3.0);

    // The increments fall short of 40, 20 and 10 kPa by under 4e-6 of them: 2e-4 kPa, so 1e-5 cm here.
    for (int p = 0; p < 3; ++p) {
        EXPECT_NEAR(res.vTassementPointPressio[p], 1.25, 1e-5) << p;
        EXPECT_NEAR(res.vTassementPointPressioPre[p], 2.25, 1e-5) << p;
        EXPECT_NEAR(res.vTassementPointPressioSur[p], 1.75, 1e-5) << p;
        EXPECT_NEAR(res.vTassementRechargementPoint[p], 0.25, 1e-12) << p << ": all of sigma0 reloads";
        EXPECT_NEAR(res.vTassementRechargementPointPre[p], 0.25, 1e-12) << p;
        EXPECT_NEAR(res.vTassementTotalPoint[p], 1.5, 1e-5) << p;
        EXPECT_NEAR(res.vTassementTotalPointSur[p], 2.0, 1e-5) << p;
        EXPECT_NEAR(res.vvSigmaRemblaiPointPre[p][4], 60.0, 1e-3) << p;
        EXPECT_NEAR(res.vvTassementTotalCouchePointPre[p][4], 0.25, 1e-6) << p;
    }

    // An infinite embankment: one row of 100 nodes from toe to toe at y = 0; the nodes on the edges of
    // the load carry half of it: 20 kPa, 5 above sigma0.
    ASSERT_EQ(res.vCarteXPressio.size(), 100u);
    EXPECT_EQ(res.vCarteXPressio.front(), -500.0);
    EXPECT_EQ(res.vCarteXPressio.back(), 500.0);
    EXPECT_EQ(res.vCarteYPressio, std::vector<double>{0.0});
    ASSERT_EQ(res.vvTassementCartePressio.size(), 1u);
    const auto& row = res.vvTassementCartePressio[0];
    EXPECT_NEAR(row[50], 1.5, 1e-5) << "loading and reloading under the load";
    EXPECT_LT(row[0], 0.9 * row[50]);
    EXPECT_EQ(res.vvTassementCarteIso, res.vvTassementCartePressio);
    double largest = 0.0;
    for (double v : row)
        largest = std::max(largest, v);
    EXPECT_EQ(res.dTassementMaxCarte, largest);
}

TEST(EmbankmentLayeredSettlement, TwoPointsUnderASlopedEmbankmentWithBothCorrections)
{
    // Working: tests/working/embankment_check.py (pressuremeter), the increments by Flamant's solution
    // integrated over the cross-section. Infinite, b = 8, H = 3, gamma 20, slopes 1.5 (B = 17); base at
    // 1 m, purge 0.5 m of 19 kN/m3, crest surcharge 15, preload 1 m; soil of 17 kN/m3: sigma0 = 25.5.
    // Pl, Em, alpha by depth (alpha from its column); the equivalent Pl over [1, 13.5] is 0.1377214.
    // Four layers of 2 m from 1.5 m to 9.5 m, reloading at 2.5 Em. Points (0, 0), added, and (7, 3).
    // Centre: q = 69.5 + 15 - 25.5 = 59, Menard Fs = 2.5396761 and punching 1.0996582; under the slope the
    // punching coefficient is 1.
    struct Case {
        int correction;
        double loading[2][3];   // per point: alone, preload, surcharge (cm)
        double reloading[2];    // the same for the three loadings
    };
    const Case cases[] = {
        {0,
         {{1.986996823471967, 2.8094641935691387, 2.6400152665958077},
          {0.21004448242671586, 0.2707685316675284, 0.273299239712409}},
         {0.5160323479048007, 0.469266138132943}},
        {1,
         {{1.1768320068061278, 1.9369865680797798, 1.7883415782374195},
          {0.08751853434446492, 0.11282022152813684, 0.11387468321350375}},
         {0.2029275575553929, 0.2029275575553929}},
    };
    for (const auto& c : cases) {
        CProjet project;
        ScopedCurrentProject current(project);
        CRemblai& r = g_Remblai;
        r.dLargeurCrete = 8.0;
        r.dHauteur = 3.0;
        r.dPoidsVolumique = 20.0;
        r.pentes[0] = {0.0, 1};
        r.dProfondeurBase = 1.0;
        r.dEpaisseurPurge = 0.5;
        r.dPoidsVolumiquePurge = 19.0;
        r.bSurcharge = true;
        r.dSurcharge = 15.0;
        r.bPrechargement = true;
        r.dHauteurPrechargement = 1.0;
        g_DonneesGenerales.dGammaAvantTravaux = 17.0;
        g_DonneesGenerales.bModuleRechargement = true;
        g_DonneesGenerales.dRapportRechargement = 2.5;
        g_ConfigSortie.vResultPoints = {{7.0, 3.0}};
        g_ConfigSortie.nSettlementLayers = 4;
        g_ConfigSortie.dIntegrationDepth = 9.5;
        g_ConfigSortie.nEmbankmentCorrection = c.correction;
        CValPressio s;
        s.AddPoint3(0.0, 0.08, 5.0, 0.5);
        s.AddPoint3(3.0, 0.096, 7.0, 0.5);
        s.AddPoint3(6.0, 0.128, 9.0, 0.33);
        s.AddPoint3(12.0, 0.2, 14.0, 0.33);
        s.AddPoint3(40.0, 0.48, 25.0, 0.5);
        s.bValeurUniforme = false;
        CCalculRemblai calc;
        ASSERT_TRUE(calc.ComputeResultPoints(&g_FeuilleResultat, &r, &s, nullptr, &g_DonneesGenerales));
        const CFeuilleResultat& res = g_FeuilleResultat;
        ASSERT_EQ(res.vPointsResultatRemblai.size(), 2u);
        const std::vector<double>* loading[3] = {&res.vTassementPointPressio, &res.vTassementPointPressioPre,
                                                 &res.vTassementPointPressioSur};
        const std::vector<double>* reloading[3] = {&res.vTassementRechargementPoint,
                                                   &res.vTassementRechargementPointPre,
                                                   &res.vTassementRechargementPointSur};
        const std::vector<double>* total[3] = {&res.vTassementTotalPoint, &res.vTassementTotalPointPre,
                                               &res.vTassementTotalPointSur};
        for (int p = 0; p < 2; ++p)
            for (int L = 0; L < 3; ++L) {
                EXPECT_NEAR((*loading[L])[p], c.loading[p][L], 1e-9) << c.correction << " point " << p << " " << L;
                EXPECT_NEAR((*reloading[L])[p], c.reloading[p], 1e-12) << c.correction << " point " << p << " " << L;
                EXPECT_NEAR((*total[L])[p], c.loading[p][L] + c.reloading[p], 1e-9) << c.correction << " " << p;
            }
        // The increments of the first layer (2.5 m) under the slope: alone, with preload, with surcharge.
        EXPECT_NEAR(res.vvSigmaRemblaiPoint[1][0], 29.464594959144126, 1e-9);
        EXPECT_NEAR(res.vvSigmaRemblaiPointPre[1][0], 29.540271020887154, 1e-9);
        EXPECT_NEAR(res.vvSigmaRemblaiPointSur[1][0], 29.56607820649244, 1e-9);
    }
}

TEST(EmbankmentLayeredSettlement, FiniteGridAndFailures)
{
    // Finite, b = 4, l = 6, H = 2, slopes 2/1: toe 12 x 14 m; 3 x 3 grid at -6, 0, 6 and -7, 0, 7.
    CProjet project;
    ScopedCurrentProject current(project);
    CRemblai& r = g_Remblai;
    r.bInfini = false;
    r.dLargeurCrete = 4.0;
    r.dLongueurCrete = 6.0;
    r.dHauteur = 2.0;
    r.dPoidsVolumique = 20.0;
    r.pentes[0] = {0.0, 0};
    CValPressio s;
    s.AddPoint3(0.0, 0.8, 6.0, 0.5);
    s.AddPoint3(30.0, 1.2, 12.0, 0.5);
    s.bValeurUniforme = false; // alpha from the third column
    g_ConfigSortie.nIsoGridX = 3;
    g_ConfigSortie.nIsoGridY = 3;
    g_ConfigSortie.nSettlementLayers = 8;
    g_ConfigSortie.dIntegrationDepth = 0.0; // down to the last depth of the sounding
    g_ConfigSortie.nEmbankmentCorrection = 2;
    CCalculRemblai calc;
    ASSERT_TRUE(calc.ComputeResultPoints(&g_FeuilleResultat, &r, &s, nullptr, &g_DonneesGenerales));
    const CFeuilleResultat& res = g_FeuilleResultat;
    EXPECT_EQ(res.dProfondeurFinTassement, 30.0);
    EXPECT_EQ(res.vCarteXPressio, (std::vector<double>{-6.0, 0.0, 6.0}));
    EXPECT_EQ(res.vCarteYPressio, (std::vector<double>{-7.0, 0.0, 7.0}));
    // The centre node runs the same law as the centre point.
    EXPECT_NEAR(res.vvTassementCartePressio[1][1], res.vTassementPointPressio[0], 1e-12);
    EXPECT_GT(res.vvTassementCartePressio[1][1], res.vvTassementCartePressio[0][0]);
    EXPECT_EQ(res.dTassementMaxCarte, res.vvTassementCartePressio[1][1]);

    // A sounding that does not reach the depth of the equivalent limit pressure.
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CValPressio shallow;
    shallow.AddPoint3(0.0, 0.8, 6.0, 0.5);
    shallow.AddPoint3(5.0, 0.8, 6.0, 0.5);
    EXPECT_FALSE(calc.ComputeResultPoints(&g_FeuilleResultat, &r, &shallow, nullptr, &g_DonneesGenerales));
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{10020});
}

namespace {

// b = 10, H = 2, gamma = 20, slopes 2/1 (base width 18), base at 1 m in soil of 15 kN/m3 (sigma0 = 15).
// Pl = 1 MPa, alpha = 0.5 (uniform) and Em = 10 MPa everywhere but a soft zone at 5 m (2 MPa), down to 40 m.
struct ModulusRun {
    CProjet project;
    ScopedCurrentProject current{project};
    CValPressio sounding;
    CCalculRemblai calc;

    ModulusRun()
    {
        CRemblai& r = g_Remblai;
        r.dLargeurCrete = 10.0;
        r.dHauteur = 2.0;
        r.dPoidsVolumique = 20.0;
        r.pentes[0] = {0.0, 0};
        r.dProfondeurBase = 1.0;
        g_DonneesGenerales.dGammaAvantTravaux = 15.0;
        for (const auto& p : {std::array<double, 2>{0.0, 10.0}, {3.0, 10.0}, {5.0, 2.0}, {7.0, 10.0}, {40.0, 10.0}})
            sounding.AddPoint3(p[0], 1.0, p[1], 0.5);
        sounding.dValeurUniforme = 0.5;
        g_ConfigSortie.nEmbankmentCorrection = 2;
    }
    bool Run()
    {
        return calc.ComputeEmbankmentSettlement(&g_FeuilleResultat, 0.0, 0.0, &g_Remblai, &sounding, &g_DonneesGenerales,
                                                {}, {});
    }
};

} // namespace

TEST(EmbankmentModulusSettlement, EquivalentModuliAndTheSoftLayer)
{
    // Soft layer from 4 to 6 m: its moduli are bridged (the point at 5 m takes 10 MPa between 3 and 7 m),
    // so the soil is uniform: Ec = 10 and Menard's 4/Ed = (1 + 1/0.85 + 1 + 1/2.5 + 1/2.5) / 10, Ed =
    // 10.059171597633137 MPa. The soft layer's mean modulus as given is 4 MPa (6-2-6 over 4-5-6 m).
    // F = alpha x 1.2 / (Ed x 1000) x c x B x 100 = 0.10736470588235295 (Menard Fs = 800 / ((10/18 + 1) x 40
    // x 0.5) = 25.7: c = 1). Under the centre: F x (40 - 15). Soft layer: X = (1/4000 - 1/(Ed x 1000)) x 0.5
    // = 7.529411764705882e-05, increment at its top (z' = 3: Osterberg, 38.76713813934106): extra
    // X x 38.767 x 2 x 100 = 0.5837874919806653; alone 3.2679051390394886. Surcharge 10 kPa: F x 35 plus
    // (38.767 + 9.368199250345539) x X x 200 = 4.482626257162339.
    ModulusRun m;
    g_Remblai.bSurcharge = true;
    g_Remblai.dSurcharge = 10.0;
    g_DonneesGenerales.bCoucheMolle = true;
    g_DonneesGenerales.dProfHautCoucheMolle = 4.0;
    g_DonneesGenerales.dProfBasCoucheMolle = 6.0;
    g_FeuilleResultat.dDimensionBaseRemblai = -1.0;
    ASSERT_TRUE(m.Run());
    const CFeuilleResultat& res = g_FeuilleResultat;
    EXPECT_NEAR(res.dEdRemblai, 10.059171597633137, 1e-12);
    EXPECT_NEAR(res.dEcRemblai, 10.0, 1e-12);
    EXPECT_EQ(res.dAlphaD, 0.5);
    EXPECT_EQ(res.dDimensionBaseRemblai, 18.0) << "an eighth while the moduli are computed, then back";
    EXPECT_EQ(res.dLargeurBaseRemblai, 18.0);
    EXPECT_NEAR(res.dModuleCoucheMolleRemblai, 4.0, 1e-12);
    EXPECT_EQ(res.dAlphaCoucheMolleRemblai, 0.5);
    EXPECT_NEAR(res.dSigmaCoucheMolleCentre, 38.76713813934106, 1e-10);
    EXPECT_NEAR(res.dTassCoucheMolleCentre, 0.5837874919806653, 1e-12);
    EXPECT_NEAR(res.dPressionRemblai, 40.0, 1e-9);
    ASSERT_EQ(res.vTassementPointPressio.size(), 1u);
    EXPECT_NEAR(res.vTassementPointPressio[0], 3.2679051390394886, 1e-9);
    EXPECT_NEAR(res.vTassementPointPressioSur[0], 4.482626257162339, 1e-9);
    EXPECT_NEAR(res.dSigmaV0Base, 0.015, 1e-15);

    // One row of 101 nodes from toe to toe; the middle one is the centre.
    EXPECT_EQ(res.nNbPointsCarteX, 100);
    ASSERT_EQ(res.vCarteXPressio.size(), 101u);
    EXPECT_EQ(res.vCarteXPressio.front(), -9.0);
    EXPECT_NEAR(res.vCarteXPressio[50], 0.0, 1e-15);
    ASSERT_EQ(res.vvTassementCartePressio.size(), 1u);
    EXPECT_NEAR(res.vvTassementCartePressio[0][50], res.vTassementPointPressio[0], 1e-12);
    EXPECT_EQ(res.vvTassementCarteIso, res.vvTassementCartePressio);
    EXPECT_EQ(res.dTassementMaxCarte, *std::max_element(res.vvTassementCarteIso[0].begin(), res.vvTassementCarteIso[0].end()));
}

TEST(EmbankmentModulusSettlement, MenardCorrectionAndSoftLayerWindows)
{
    // A uniform sounding without the soft layer, under Menard's correction: 1.2 x F x 25 =
    // 3.220941176470588 (F as above); the soft-layer values of the centre are 0.
    {
        ModulusRun m;
        m.sounding.DeletePoint(2); // the point at 5 m
        g_ConfigSortie.nEmbankmentCorrection = 0;
        ASSERT_TRUE(m.Run());
        EXPECT_NEAR(g_FeuilleResultat.vTassementPointPressio[0], 3.220941176470588, 1e-9);
        EXPECT_EQ(g_FeuilleResultat.dTassCoucheMolleCentre, 0.0);
        EXPECT_EQ(g_FeuilleResultat.dSigmaCoucheMolleCentre, 0.0);
    }
    // A window that is empty, or leaves the sounding, ends the run without a message.
    struct Window { double top, bottom; const char* why; };
    const Window windows[] = {{6.0, 4.0, "top below bottom"}, {5.0, 5.0, "no thickness"}, {10.0, 45.0, "below the sounding"}};
    for (const auto& w : windows) {
        ModulusRun m;
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        g_DonneesGenerales.bCoucheMolle = true;
        g_DonneesGenerales.dProfHautCoucheMolle = w.top;
        g_DonneesGenerales.dProfBasCoucheMolle = w.bottom;
        EXPECT_FALSE(m.Run()) << w.why;
        EXPECT_TRUE(messages.ShownIds().empty()) << w.why;
    }
    // No point inside the window: one is added halfway between the points around it, with their means.
    {
        ModulusRun m;
        m.sounding.DeletePoint(2); // the point at 5 m
        g_DonneesGenerales.bCoucheMolle = true;
        g_DonneesGenerales.dProfHautCoucheMolle = 4.0;
        g_DonneesGenerales.dProfBasCoucheMolle = 6.0;
        ASSERT_TRUE(m.Run());
        EXPECT_NEAR(g_FeuilleResultat.dModuleCoucheMolleRemblai, 10.0, 1e-12);
        EXPECT_NEAR(g_FeuilleResultat.dEdRemblai, 10.059171597633137, 1e-12);
    }
}
