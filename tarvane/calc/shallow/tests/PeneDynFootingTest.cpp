#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/shallow/CalculPeneDyn.h"
#include "tarvane/calc/shallow/tests/FootingTestSupport.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/ValImposees.h"
#include "tarvane/model/ValPressio.h"

// Expected values from tests/working/cases_spt_cphi_dyn.py.

namespace {

struct DynFixture {
    CProjet projet;
    ScopedCurrentProject courant{projet};
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use{messages};
    CFondation fondation;
    CDonneesGenerales donnees;
    CValPressio sondage;
    CValImposees imposees;
    CFeuilleResultat resultat;
    CCalculPeneDyn calcul;

    DynFixture()
    {
        projet.ConfigSortie.g_testKind = 3;
        projet.ConfigSortie.g_standard = 0;
        fondation.nForme = 0;
        fondation.dB = fondation.dL = 1.5;
        fondation.dProfondeurBase = 1.0;
        fondation.dHauteurEncastrement = 1.0;
        SetLoadCases(fondation, {{500.0, 0.0, 0.0, 0.0, 0, 0}});
        donnees.dGammaApresTravaux = 18.0;
        donnees.dGammaAvantTravaux = 18.0;
        // Rd = 7.85 gives N = 10 at every depth; unit weight 18 in column 3.
        for (int z = 0; z <= 10; ++z)
            sondage.AddPoint3(z, 7.85, 0.0, 18.0);
        sondage.dValeurUniforme = 3.0;
    }
};

} // namespace

TEST(PeneDynFooting, BlowCountsAngleAndBothFamilies)
{
    DynFixture t;
    ASSERT_TRUE(t.calcul.ComputeBearingCapacity(&t.resultat, &t.fondation, &t.sondage, &t.imposees, &t.donnees));
    ASSERT_TRUE(t.calcul.ComputeSettlement(&t.resultat, &t.fondation, &t.sondage, &t.imposees, &t.donnees));
    EXPECT_TRUE(t.messages.ShownIds().empty());
    const CFeuilleResultat& r = t.resultat;
    EXPECT_TRUE(Near(r.dNMoyenPeneDyn, 10.0));
    EXPECT_TRUE(Near(r.dPhiMoyen, 32.170447, 1e-11));
    EXPECT_TRUE(Near(r.dDeltaPhiPeneDyn, 3.17750924, 1e-11));
    EXPECT_TRUE(Near(r.dPhiMin, 32.170447 - 3.17750924, 1e-11));
    EXPECT_TRUE(Near(r.dPhiMax, 32.170447 + 3.17750924, 1e-11));
    // Meyerhof of the SPT run: 3 x 10 / 0.05 x (1 + 1/4.5) / 1000.
    ASSERT_EQ(r.vQuMeyerhoffPeneDyn.size(), 1u);
    EXPECT_TRUE(Near(r.vQuMeyerhoffPeneDyn[0], 0.733333333333333, 1e-11));
    EXPECT_TRUE(Near(r.vQAdmMeyerhoffPeneDyn[0], 0.733333333333333 / 3.0, 1e-11));
    EXPECT_TRUE(Near(r.vQRefMeyerhoffPeneDyn[0], 500.0 / 2.25, 1e-11));
    // The three c-phi runs with c = 0.
    EXPECT_TRUE(Near(r.dNqPhiMin, 16.4303553308222, 1e-10));
    EXPECT_TRUE(Near(r.dNgammaDTUPhiMin, 16.08587552, 1e-10));
    EXPECT_TRUE(Near(r.vQuPhiMin[0], 0.4694738515708, 1e-10));
    EXPECT_TRUE(Near(r.dNqPhiMax, 34.7734440803477, 1e-10));
    EXPECT_TRUE(Near(r.vQuPhiMax[0], 1.11407037812402, 1e-10));
    EXPECT_TRUE(Near(r.dNq, 23.6459604763257, 1e-10));
    EXPECT_TRUE(Near(r.vQu[0], 0.728935095533863, 1e-10));
    // Settlement of the SPT run under V / A on the full width.
    ASSERT_EQ(r.vTassBurland.size(), 1u);
    EXPECT_TRUE(Near(r.vNMoyenBurland[0], 10.0));
    EXPECT_TRUE(Near(r.vTassBurland[0], 2.4710524666605, 1e-11));
}

TEST(PeneDynFooting, CorrelationShortSoundingAndAFailingSptRun)
{
    EXPECT_TRUE(Near(BlowCountFromDynamicResistance(7.85), 10.0));
    EXPECT_TRUE(Near(FrictionAngleFromBlowCount(0.0), 27.084407));
    EXPECT_TRUE(Near(FrictionAngleScatterFromBlowCount(0.0), 4.70325694));
    // Beyond the refusal of 50 blows the correlation reads its value at 50 (43.3 degrees), not the
    // polynomial's run-away.
    EXPECT_TRUE(Near(FrictionAngleFromBlowCount(50.0), 43.316607, 1e-11));
    EXPECT_EQ(FrictionAngleFromBlowCount(120.0), FrictionAngleFromBlowCount(50.0));
    EXPECT_EQ(FrictionAngleScatterFromBlowCount(120.0), FrictionAngleScatterFromBlowCount(50.0));

    {
        // Rd = 7.85 down to 3 m only: the spans of the SPT mean (zb + 2 Bc = 4 m) and of the angle
        // (zb + 2B = 4 m) carry the last value down, so everything is as on the full sounding.
        DynFixture t;
        CValPressio court;
        for (int z = 0; z <= 3; ++z)
            court.AddPoint3(z, 7.85, 0.0, 18.0);
        court.dValeurUniforme = 3.0;
        t.sondage = court;
        ASSERT_TRUE(t.calcul.ComputeBearingCapacity(&t.resultat, &t.fondation, &t.sondage, &t.imposees, &t.donnees));
        ASSERT_TRUE(t.calcul.ComputeSettlement(&t.resultat, &t.fondation, &t.sondage, &t.imposees, &t.donnees));
        EXPECT_TRUE(t.messages.ShownIds().empty());
        EXPECT_TRUE(Near(t.resultat.dNMoyenPeneDyn, 10.0));
        EXPECT_TRUE(Near(t.resultat.vNMoyenMeyerhoff[0], 10.0));
        EXPECT_TRUE(Near(t.resultat.vQu[0], 0.728935095533863, 1e-10));
        EXPECT_TRUE(Near(t.resultat.vTassBurland[0], 2.4710524666605, 1e-11));
    }
    {
        // A sounding without points fails the SPT run; the angle and the three c-phi runs still run (on
        // Nm = 0) and the operation returns false.
        DynFixture t;
        t.sondage = CValPressio();
        EXPECT_FALSE(t.calcul.ComputeBearingCapacity(&t.resultat, &t.fondation, &t.sondage, &t.imposees, &t.donnees));
        EXPECT_EQ(t.messages.ShownIds(), (std::vector<int>{10192, 10051}));
        EXPECT_EQ(t.resultat.dNMoyenPeneDyn, 0.0);
        EXPECT_TRUE(Near(t.resultat.dPhiMoyen, 27.084407));
        EXPECT_TRUE(Near(t.resultat.dNq, 13.320367181313596, 1e-11));
        EXPECT_EQ(t.resultat.vQuPhiMin.size(), 1u);
        EXPECT_EQ(t.resultat.vQuPhiMax.size(), 1u);
        ASSERT_EQ(t.resultat.vNMoyenBurland.size(), 1u);
    }
}

TEST(PeneDynFooting, MeyerhofDepthFactorIsHeldAtItsBound)
{
    // Founded 3 m down: 1 + D / 3B = 1 + 3 / 4.5 is held at 1.33. N = 10: q'u = 3 x 10 / 0.05 x 1.33 / 1000
    // = 0.798 MPa for the footing, (1.8 / 1.5)^2 x 3 x 10 / 0.08 x 1.33 / 1000 = 0.71820 MPa for the raft.
    DynFixture t;
    t.fondation.dProfondeurBase = t.fondation.dHauteurEncastrement = 3.0;
    ASSERT_TRUE(t.calcul.ComputeBearingCapacity(&t.resultat, &t.fondation, &t.sondage, &t.imposees, &t.donnees));
    ASSERT_EQ(t.resultat.vQuMeyerhoffPeneDyn.size(), 1u);
    EXPECT_TRUE(Near(t.resultat.vQuMeyerhoffPeneDyn[0], 0.798, 1e-11));
    EXPECT_TRUE(Near(t.resultat.vQAdmMeyerhoffPeneDyn[0], 0.266, 1e-11));
    EXPECT_TRUE(Near(t.resultat.vQuRadier[0], 0.7182, 1e-11));
}
