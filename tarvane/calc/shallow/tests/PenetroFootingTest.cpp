#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/shallow/CalculPenetroStatiqueF62.h"
#include "tarvane/calc/shallow/tests/FootingTestSupport.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Fondation.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/ValImposees.h"
#include "tarvane/model/ValPressio.h"

// Expected values of the whole-footing fixture come from tests/working/cases_penetro.py, which works
// them from the formulas (the sounding qc = 2 + z is linear, so its clipped means are exact integrals).

namespace {

::testing::AssertionResult Approx(double actual, double expected, double relative = 1e-9)
{
    if (std::fabs(actual - expected) <= relative * std::max(1.0, std::fabs(expected)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " instead of " << expected;
}

struct PenetroFixture {
    CProjet projet;
    ScopedCurrentProject courant{projet};
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use{messages};
    CFondation fondation;
    CDonneesGenerales donnees;
    CValPressio sondage;
    CValImposees imposees;
    CFeuilleResultat resultat;
    CCalculPenetroStatiqueF62 calcul;

    PenetroFixture()
    {
        projet.ConfigSortie.g_testKind = 1;
        projet.ConfigSortie.g_standard = 10;
        fondation.nForme = kCarre;
        fondation.dB = fondation.dL = 2.0;
        fondation.dProfondeurBase = 1.0;
        fondation.dHauteurEncastrement = 1.0;
        fondation.dEncastrementCouchePorteuse = 0.5;
        fondation.bChargesSaisies = true;
        fondation.nModeSaisieCharges = 1;
        fondation.vCharge = {2000.0, 3000.0};
        fondation.vEtatLimite = {0, 1};
        fondation.vSituation = {0, 3};
        fondation.vInclinaison = {0.0, 0.0};
        fondation.vExcentriciteB = {0.0, 0.2};
        fondation.vExcentriciteL = {0.0, 0.0};
        fondation.vbCourtTerme = {false, false};
        fondation.vTorseurs = {CTorseur(), CTorseur()};
        fondation.vPression = {0.0, 0.0};
        donnees.nTypeSol = 3;
        donnees.nTypeSolNF = 1;
        donnees.dGammaApresTravaux = 20.0;
        donnees.dGammaAvantTravaux = 18.0;
        donnees.dPhiSousFondation = 30.0;
        // qc = 2 + z every 0.5 m to 12 m; modulus code 0 above 3 m (alpha 2), 1 below (alpha 3).
        for (int k = 0; k <= 24; ++k) {
            const double z = 0.5 * k;
            sondage.AddPoint3(z, 2.0 + z, z < 3.0 ? 0.0 : 1.0, 0.0);
        }
        sondage.bValeurUniforme = true;
        sondage.dValeurUniforme = 10.0; // years
    }

    bool Bearing() { return calcul.ComputeBearingCapacity(&resultat, &fondation, &sondage, &imposees, &donnees); }
    bool Settlement() { return calcul.ComputeSettlement(&resultat, &fondation, &sondage, &imposees, &donnees); }
};

} // namespace

TEST(PenetroFooting, BearingCapacityOfTwoLoadCasesByEveryMethod)
{
    PenetroFixture t;
    ASSERT_TRUE(t.Bearing());
    EXPECT_TRUE(t.messages.ShownIds().empty());
    const CFeuilleResultat& r = t.resultat;
    ASSERT_EQ(r.vQu.size(), 2u);
    EXPECT_TRUE(Approx(r.dQ0, 0.02));
    // Case 1 stays fully compressed (e = B/10): both cases average over the width of 2 m.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(Approx(r.vLargeurComprimee[i], 2.0));
        // Fascicule 62 over [0.5, 4]: qcm 4.25, clipped at 5.525 from z = 3.525 on.
        EXPECT_TRUE(Approx(r.vQcmFasc62[i], 4.25));
        EXPECT_TRUE(Approx(r.vQceFasc62[i], 4.21776785714286, 1e-12));
        EXPECT_TRUE(Approx(r.vDeFasc62[i], 0.592730582781177, 1e-12));
        EXPECT_TRUE(Approx(r.vKcFasc62[i], 0.154521899278139, 1e-12));
        EXPECT_TRUE(Approx(r.vQu[i], 0.6717375, 1e-12));
        // Bowles over [2, 3.2]: 46 bar on a square of sands.
        EXPECT_TRUE(Approx(r.vQcmBowles[i], 4.6));
        EXPECT_TRUE(Approx(r.vQuBowles[i], 1.15671551481359, 1e-12));
        // DTU 13.2 over [1, 4], cap 5.85; set B square at h/B = 0.5.
        EXPECT_TRUE(Approx(r.vQcmDTU[i], 4.5));
        EXPECT_TRUE(Approx(r.vQceDTU[i], 4.49625, 1e-12));
        EXPECT_TRUE(Approx(r.vKcDTU[i], 0.204775, 1e-12));
        EXPECT_TRUE(Approx(r.vQuDTU[i], 0.94071959375, 1e-12));
        // NF P 94-261: hr = 3 m in both situations, class 1.
        EXPECT_TRUE(Approx(r.vHrEC7[i], 3.0));
        EXPECT_TRUE(Approx(r.vQceEC7[i], 4.49625, 1e-12));
        EXPECT_TRUE(Approx(r.vDeEC7[i], 0.556018904642758, 1e-12));
        EXPECT_TRUE(Approx(r.vKcEC7[i], 0.116703442720884, 1e-12));
        EXPECT_TRUE(Approx(r.vKc0EC7[i], 0.09));
        EXPECT_TRUE(Approx(r.vQNetEC7[i], 0.524727854333774, 1e-12));
    }
    EXPECT_TRUE(Approx(r.vQAdm[0], 0.237245833333333, 1e-12));
    EXPECT_TRUE(Approx(r.vQAdm[1], 0.34586875, 1e-12));
    EXPECT_TRUE(Approx(r.vQAdmBowles[0], 0.385571838271197, 1e-12));
    EXPECT_TRUE(Approx(r.vQAdmBowles[1], 0.578357757406796, 1e-12));
    EXPECT_TRUE(Approx(r.vQAdmDTU[0], 0.313573197916667, 1e-12));
    EXPECT_TRUE(Approx(r.vQAdmDTU[1], 0.470359796875, 1e-12));
    EXPECT_TRUE(Approx(r.vRvdEC7[0], 0.840475151208367, 1e-12));
    EXPECT_TRUE(Approx(r.vRvdEC7[1], 1.07948162730243, 1e-12));
    EXPECT_TRUE(Approx(r.vQdEC7[0], 0.210118787802092, 1e-12));
    EXPECT_TRUE(Approx(r.vQdEC7[1], 0.332338008532008, 1e-12));
    EXPECT_TRUE(Approx(r.vGammaRvEC7[1], 1.4));
    EXPECT_TRUE(Approx(r.vRhdEC7[0], 1049.72776216296, 1e-12));
    EXPECT_TRUE(Approx(r.vRhdEC7[1], 1431.44694840403, 1e-12));
}

TEST(PenetroFooting, SeismicCaseTakesNmaxFromKc0AndQce)
{
    // Case 1 in the seismic situation: hr = 1.5 B = 3 m as in the fundamental one (B' L' / B L = 0.8), so
    // qce = 4.49625 MPa, kc0 = 0.09 (class 1), i-beta = 1 (no slope), gamma_R;v = 1.4, gamma_R;d;v = 1.2 and
    // A = 4 m2: Nmax = 0.09 x 4.49625 / 1.68 x 4 x 1000 = 963.4821428571429 kN; N bar = 1.0 x 3000 / Nmax.
    PenetroFixture t;
    t.fondation.vSituation = {0, 5};
    ASSERT_TRUE(t.Bearing());
    const CFeuilleResultat& r = t.resultat;
    EXPECT_EQ(r.vNMaxSeisme[0], 0.0) << "not a seismic case";
    EXPECT_TRUE(Approx(r.vNMaxSeisme[1], 963.4821428571429, 1e-12));
    EXPECT_TRUE(Approx(r.vGammaRdSeisme[1], 1.0));
    EXPECT_TRUE(Approx(r.vNBarSeisme[1], 3.1137058659994437, 1e-12));
    EXPECT_TRUE(Approx(r.vGammaRvEC7[1], 1.4));
}

TEST(PenetroFooting, SettlementOfTwoLoadCasesByEveryMethod)
{
    PenetroFixture t;
    ASSERT_TRUE(t.Bearing());
    ASSERT_TRUE(t.Settlement());
    EXPECT_TRUE(t.messages.ShownIds().empty());
    const CFeuilleResultat& r = t.resultat;
    EXPECT_TRUE(Approx(r.dSigmaV0Base, 0.018));
    EXPECT_TRUE(Approx(r.dC2Schmertmann, 1.4));
    EXPECT_TRUE(Approx(r.dC2SchmertmannModif, 1.4));
    struct Attendu {
        double q, i1970, tass1970, iModif, izp, tassModif, iEff, zbEff, izpEff, tassEff, tassMeyerhof;
    };
    // q = vQRef: 2000 / 4 and (3 x 1200 + 300) / 4 kPa (case 1 loaded at e = 0.2, B' = 1.6).
    const Attendu attendus[2] = {
        {500.0, 0.11725024975025, 7.76431153846154, 0.176951370600892, 0.865908306668336, 11.7177197611911,
         0.176951370600892, 5.0, 0.865908306668336, 9.37417580895287, 11.5234963514563},
        {975.0, 0.11725024975025, 15.5614531468531, 0.206201784531901, 1.0155902766086, 27.3671008430739,
         0.189117244476217, 4.2, 1.04347987117314, 20.0797125495068, 22.8796390214599},
    };
    for (size_t i = 0; i < 2; ++i) {
        const Attendu& a = attendus[i];
        SCOPED_TRACE(i);
        EXPECT_TRUE(Approx(r.vQRef[i], a.q));
        EXPECT_TRUE(Approx(r.vIntegraleSchmertmann[i], a.i1970, 1e-12));
        EXPECT_TRUE(Approx(r.vTassMenard[i], a.tass1970, 1e-12));
        EXPECT_TRUE(Approx(r.vZpSchmertmannModif[i], 2.0));
        EXPECT_TRUE(Approx(r.vZbSchmertmannModif[i], 5.0));
        EXPECT_TRUE(Approx(r.vIz0SchmertmannModif[i], 0.1));
        EXPECT_TRUE(Approx(r.vSigmaVpSchmertmannModif[i], 0.036));
        EXPECT_TRUE(Approx(r.vIzpSchmertmannModif[i], a.izp, 1e-12));
        EXPECT_TRUE(Approx(r.vIntegraleSchmertmannModif[i], a.iModif, 1e-12));
        EXPECT_TRUE(Approx(r.vTassSchmertmannModif[i], a.tassModif, 1e-12));
        EXPECT_TRUE(Approx(r.vFacteurFormeSchmertmann[i], 1.25));
        EXPECT_TRUE(Approx(r.vIntegraleSchmertmannModifEff[i], a.iEff, 1e-12));
        EXPECT_TRUE(Approx(r.vZbSchmertmannModifEff[i], a.zbEff));
        EXPECT_TRUE(Approx(r.vIzpSchmertmannModifEff[i], a.izpEff, 1e-12));
        EXPECT_TRUE(Approx(r.vTassSchmertmannModifEff[i], a.tassEff, 1e-12));
        EXPECT_TRUE(Approx(r.vQcMeyerhof[i], 4.0));
        EXPECT_TRUE(Approx(r.vTassMeyerhof[i], a.tassMeyerhof, 1e-12));
        // The elastic block of the base class runs down to the effective diagram's depth.
        EXPECT_EQ(r.vvFacteursInfluence[i].size(), 101u);
        EXPECT_GT(r.vTassElastique[i], 0.0);
    }
}

TEST(PenetroFooting, ElasticSettlementAndSpringsOfEveryLoadCase)
{
    // Expected values from tests/working/cases_moments_springs_raft.py. The elastic settlement of case i
    // runs under its contact pressure (500 and 975 kPa) on the footing's B and L from D = 1 m down to the
    // bottom of the effective diagram (5 and 4.2 m), E = qc with the factor of the soil code; the springs
    // of the 2 m square follow from E = 30 MPa and nu = 0.3.
    PenetroFixture t;
    t.donnees.dModuleSousFondation = 30.0;
    t.donnees.dPoissonSousFondation = 0.3;
    ASSERT_TRUE(t.Bearing());
    ASSERT_TRUE(t.Settlement());
    const CFeuilleResultat& r = t.resultat;
    ASSERT_EQ(r.vTassElastique.size(), 2u);
    EXPECT_TRUE(Approx(r.vTassElastique[0], 10.442410410678516, 1e-11));
    EXPECT_TRUE(Approx(r.vTassElastique[1], 19.86272220570669, 1e-11));
    EXPECT_TRUE(Approx(r.dRaideurVerticale, 77.47252747252747, 1e-12));
    EXPECT_TRUE(Approx(r.dRaideurHorizontale, 62.44343891402715, 1e-12));
    EXPECT_TRUE(Approx(r.dRaideurBalancement, 57.230769230769226, 1e-12));
}

TEST(PenetroFooting, RaftStiffnessCurveIteratesTheModifiedMethod)
{
    // A raft 0.3 m thick of modulus 20000 (Poisson 0.2) on the fixture's data, both steps off: one point.
    // First guess Fs / (C2' C1'' I'') of the first case; each pass takes the modified method on a circle of
    // the current width (default diagram, Fs = 1.25) under q = 500 kPa, and the width becomes twice the
    // elastic length of the plate (tests/working/cases_moments_springs_raft.py: 9 passes).
    PenetroFixture t;
    t.fondation.bRadier = true;
    t.fondation.dPoissonRadier = 0.2;
    t.fondation.bVarierEpaisseurRadier = false;
    t.fondation.bVarierModuleRadier = false;
    t.fondation.dEpaisseurRadierMin = 0.3;
    t.fondation.dModuleRadierMin = 20000.0;
    ASSERT_TRUE(t.Bearing());
    ASSERT_TRUE(t.Settlement());
    const int essai = 1;
    ASSERT_TRUE(t.calcul.ComputeRaftStiffnessCurves(&t.resultat, &t.fondation, &t.sondage, &t.donnees, &essai));
    EXPECT_TRUE(t.messages.ShownIds().empty());
    const auto& courbes = t.resultat.vCourbesRaideurRadier;
    ASSERT_EQ(courbes.size(), 1u);
    EXPECT_EQ(courbes[0].dEpaisseur, 0.3);
    ASSERT_EQ(courbes[0].vPoints.size(), 1u);
    const CPointRaideurRadier& p = courbes[0].vPoints[0];
    EXPECT_EQ(p.dModuleRadier, 20000.0);
    EXPECT_TRUE(Approx(p.dRaideur, 3.8501329714039563, 1e-9));
    EXPECT_TRUE(Approx(p.dLargeur, 5.28336762634959, 1e-9));
    EXPECT_EQ(p.dLambdaC, 0.0);
    EXPECT_EQ(p.dEc, 0.0);
}

TEST(PenetroFooting, FootingWithoutLoadsSettlesUnderItsAllowablePressure)
{
    PenetroFixture t;
    t.fondation.bChargesSaisies = false;
    ASSERT_TRUE(t.Bearing());
    ASSERT_TRUE(t.Settlement());
    const CFeuilleResultat& r = t.resultat;
    ASSERT_EQ(r.vQu.size(), 1u);
    ASSERT_EQ(r.vQAdm.size(), 2u);
    ASSERT_EQ(r.vQAdmDTU.size(), 2u);
    ASSERT_EQ(r.vQAdmBowles.size(), 2u);
    // Serviceability first, ultimate second, from the one zero case.
    EXPECT_TRUE(Approx(r.vQAdm[0], 0.237245833333333, 1e-12));
    EXPECT_TRUE(Approx(r.vQAdm[1], 0.34586875, 1e-12));
    EXPECT_TRUE(Approx(r.vQAdmDTU[1], 0.470359796875, 1e-12));
    EXPECT_TRUE(Approx(r.vQAdmBowles[1], 0.578357757406796, 1e-12));
    // (A qnet / 2.76 + A q'0) x 1000 / A' with A = A' = 4.
    EXPECT_TRUE(Approx(r.vQRefBiax[0], 210.118787802092, 1e-12));
    EXPECT_EQ(r.vTassSchmertmannModif.size(), 1u);
    EXPECT_TRUE(Approx(r.vTassSchmertmannModif[0], 4.52325039085467, 1e-12));
}

TEST(PenetroFooting, MissingOrUnusableDataStopsWithTheStepsMessages)
{
    struct Cas {
        const char* why;
        void (*prepare)(PenetroFixture&);
        bool bearingFails;
        std::vector<int> ids;
    };
    const Cas cas[] = {
        {"sounding stops above D + 3a = 4 m",
         [](PenetroFixture& t) {
             CValPressio court;
             for (int k = 0; k <= 7; ++k)
                 court.AddPoint3(0.5 * k, 2.0 + 0.5 * k, 0.0, 0.0);
             t.sondage = court;
         },
         true, {10147, 47704}},
        // Under NF P 94-261 the steps this footing shares with Fascicule 62 say their failure without naming
        // a standard; under Fascicule 62 they name it.
        {"sounding without points", [](PenetroFixture& t) { t.sondage = CValPressio(); }, true, {10147, 47704}},
        {"category 7 has no Fascicule 62 kc", [](PenetroFixture& t) { t.donnees.nTypeSol = 7; }, true,
         {10002, 47706}},
        {"category 7 under Fascicule 62",
         [](PenetroFixture& t) {
             t.donnees.nTypeSol = 7;
             t.projet.ConfigSortie.g_standard = 3;
         },
         true, {10002, 10039}},
        {"soil class outside the NF P 94-261 table", [](PenetroFixture& t) { t.donnees.nTypeSolNF = 4; }, true,
         {10002, 10023}},
        {"depth limit of the averages above the top of the span",
         [](PenetroFixture& t) {
             t.donnees.bLimiterProfMoyennes = true;
             t.donnees.dProfLimiteMoyennes = 0.3;
         },
         true, {10193, 47704}},
        {"zero width", [](PenetroFixture& t) { t.fondation.dB = 0.0; }, true, {10191}},
        {"negative time", [](PenetroFixture& t) { t.sondage.dValeurUniforme = -1.0; }, false, {10035, 10047}},
        {"qc of zero under the footing", [](PenetroFixture& t) { t.sondage.vValeur1[8] = 0.0; }, false,
         {10190, 10045}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.why);
        PenetroFixture t;
        c.prepare(t);
        const bool bearing = t.Bearing();
        if (c.bearingFails) {
            EXPECT_FALSE(bearing);
        } else {
            ASSERT_TRUE(bearing);
            EXPECT_FALSE(t.Settlement());
        }
        EXPECT_EQ(t.messages.ShownIds(), c.ids);
    }
}

TEST(PenetroFooting, SettlementBeforeBearingCapacityIsRefused)
{
    PenetroFixture t;
    EXPECT_FALSE(t.Settlement());
    EXPECT_EQ(t.messages.ShownIds(), std::vector<int>{10185});
}

// A cone resistance of 0 above the base is a row without a test, as a limit pressure is: De averages
// the rows around it. qc = 2 + z: without the row at the ground the line through 0.5 and 1 m gives the
// same mean over [0, 1], 2.5 MPa (the row itself made it 2.0), so De keeps 2.5 / qce of both methods.
TEST(PenetroFooting, AConeResistanceOf0AboveTheBaseStaysOutOfDe)
{
    PenetroFixture f;
    f.sondage.vValeur1[0] = 0.0;
    ASSERT_TRUE(f.Bearing());
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(Approx(f.resultat.vQceFasc62[i], 4.21776785714286, 1e-12));
        EXPECT_TRUE(Approx(f.resultat.vDeFasc62[i], 2.5 / 4.21776785714286, 1e-12));
        EXPECT_TRUE(Approx(f.resultat.vQceEC7[i], 4.49625, 1e-12));
        EXPECT_TRUE(Approx(f.resultat.vDeEC7[i], 2.5 / 4.49625, 1e-12));
    }
}
