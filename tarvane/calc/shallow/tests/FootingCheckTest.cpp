#include <gtest/gtest.h>

#include <vector>

#include "tarvane/calc/shallow/tests/CalcTestSupport.h"
#include "tarvane/calc/shallow/tests/FootingTestSupport.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Fondation.h"
#include "tarvane/model/ValImposees.h"

// Whole footings through ComputeBearingCapacity, compared with a separate working of the three methods,
// tests/working/footing_check.py (written from the method descriptions; run it for every intermediate value).
// Each footing brings its own branches: granular and cohesive soils near a slope, lift-off of each shape, a
// slope switched off, the reduced Ple* span of a strongly eccentric ultimate case, the two seismic soil sets
// and loads entered as components under NF P 94-262.

namespace {

// Expected values of one load case.
struct Attendu {
    double qRef, qMin, qMax;
    bool soulevement;
    double largeurComprimee;
    double pleF62, deF62, kpF62, iF62, qu, qAdm;
    double pleDtu, iDtu, quDtu, qAdmDtu;
    double hr, ple, de, kp, iDelta, iBeta, iDeltaBeta, qRefBiax, aireEffective, qNet, rvd, qd, ratio;
    bool excentriciteOk;
    double rhd;
};

struct AttenduSeisme {
    double nMax, gammaRd, fBar, nBar, vBar, mBar, critere, rh, facteur, coherent;
};

// Magnitude input of one load case.
struct Cas {
    double f, delta, eB, eL;
    int etat, situation;
};

class FootingCheck : public CalcTest {
protected:
    FootingCheck()
    {
        // Pl (MPa) at 0.5 to 8 m, with a soft point at 2.5 m and one at 4 m.
        const double z[] = {0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 5.0, 6.0, 7.0, 8.0};
        const double pl[] = {0.35, 0.5, 0.7, 0.95, 0.8, 1.3, 1.6, 1.4, 1.9, 2.2, 2.0, 2.6};
        for (int k = 0; k < 12; ++k)
            sondage_.AddPoint3(z[k], pl[k], 10.0, 0.5);
        g_ConfigSortie.g_testKind = 0;
        g_ConfigSortie.g_standard = 3;
        g_ConfigSortie.nRefStressMethod = 0;
        donnees_.dGravite = 9.81;
    }

    void Footing(int forme, double b, double l, double d, double h)
    {
        fondation_.nForme = forme;
        fondation_.dB = b;
        fondation_.dL = l;
        fondation_.dProfondeurBase = d;
        fondation_.dHauteurEncastrement = h;
    }

    void Soil(int categorie, int classe, double gamma, double c, double phi)
    {
        donnees_.nTypeSol = categorie;
        donnees_.nTypeSolNF = classe;
        donnees_.dGammaApresTravaux = gamma;
        donnees_.dCohesionSousFondation = c;
        donnees_.dPhiSousFondation = phi;
    }

    void Slope(bool talus, double beta, double distance, bool reduction, int option)
    {
        fondation_.bTalus = talus;
        fondation_.dAngleTalus = beta;
        fondation_.dDistanceTalus = distance;
        fondation_.bReductionTalus = reduction;
        fondation_.nOptionTalus = option;
    }

    void Cases(const std::vector<Cas>& cas)
    {
        CFondation& f = fondation_;
        f.bChargesSaisies = true;
        f.nModeSaisieCharges = 1;
        f.vCharge.clear();
        f.vInclinaison.clear();
        f.vExcentriciteB.clear();
        f.vExcentriciteL.clear();
        f.vEtatLimite.clear();
        f.vSituation.clear();
        f.vbCourtTerme.clear();
        f.vTorseurs.clear();
        f.vPression.clear();
        for (const Cas& c : cas) {
            f.vCharge.push_back(c.f);
            f.vInclinaison.push_back(c.delta);
            f.vExcentriciteB.push_back(c.eB);
            f.vExcentriciteL.push_back(c.eL);
            f.vEtatLimite.push_back(c.etat);
            f.vSituation.push_back(c.situation);
            f.vbCourtTerme.push_back(false);
            f.vTorseurs.push_back(CTorseur());
            f.vPression.push_back(0.0);
        }
    }

    void Seismic(int typeSol, bool frottant, double phi, double delta, double cu, double gammaI, double agr, double s)
    {
        donnees_.nTypeSolSismique = typeSol;
        donnees_.bSolFrottantSismique = frottant;
        donnees_.dPhiSismique = phi;
        donnees_.dDeltaSolStructure = delta;
        donnees_.dCuSismique = cu;
        donnees_.dGammaI = gammaI;
        donnees_.dAgr = agr;
        donnees_.dSSol = s;
    }

    void ExpectBearing(double q0, double kpDtu, const std::vector<Attendu>& attendus)
    {
        ASSERT_TRUE(calcul_.ComputeBearingCapacity(&r_, &fondation_, &sondage_, &imposees_, &donnees_));
        EXPECT_TRUE(recorder_.Shown().empty());
        EXPECT_NEAR(r_.dQ0, q0, RelTol(q0));
        EXPECT_NEAR(r_.dKpDTU, kpDtu, RelTol(kpDtu));
        ASSERT_EQ(r_.vQRef.size(), attendus.size());
        for (size_t i = 0; i < attendus.size(); ++i) {
            const Attendu& a = attendus[i];
            const std::pair<double, double> valeurs[] = {
                {r_.vQRef[i], a.qRef},
                {r_.vQMin[i], a.qMin},
                {r_.vQMax[i], a.qMax},
                {r_.vLargeurComprimee[i], a.largeurComprimee},
                {r_.vPleEtoileFasc62[i], a.pleF62},
                {r_.vDeFasc62[i], a.deF62},
                {r_.vKpFasc62[i], a.kpF62},
                {r_.vIDeltaBetaFasc62[i], a.iF62},
                {r_.vQu[i], a.qu},
                {r_.vQAdm[i], a.qAdm},
                {r_.vPleEtoileDTU[i], a.pleDtu},
                {r_.vIDeltaDTU[i], a.iDtu},
                {r_.vQuDTU[i], a.quDtu},
                {r_.vQAdmDTU[i], a.qAdmDtu},
                {r_.vHrEC7[i], a.hr},
                {r_.vPleEtoileEC7[i], a.ple},
                {r_.vDeEC7[i], a.de},
                {r_.vKpEC7[i], a.kp},
                {r_.vIDeltaEC7[i], a.iDelta},
                {r_.vIBetaEC7[i], a.iBeta},
                {r_.vIDeltaBetaEC7[i], a.iDeltaBeta},
                {r_.vQRefBiax[i], a.qRefBiax},
                {r_.vAireEffective[i], a.aireEffective},
                {r_.vQNetEC7[i], a.qNet},
                {r_.vRvdEC7[i], a.rvd},
                {r_.vQdEC7[i], a.qd},
                {r_.vRatioSurfaceComprimee[i], a.ratio},
                {r_.vRhdEC7[i], a.rhd},
            };
            for (size_t k = 0; k < std::size(valeurs); ++k)
                EXPECT_NEAR(valeurs[k].first, valeurs[k].second, RelTol(valeurs[k].second))
                    << "case " << i << ", value " << k;
            EXPECT_EQ(r_.vnSoulevement[i], a.soulevement ? 1 : 0) << "case " << i;
            EXPECT_EQ(r_.vnExcentriciteOk[i], a.excentriciteOk ? 1 : 0) << "case " << i;
        }
    }

    void ExpectSeismic(size_t i, const AttenduSeisme& a)
    {
        const std::pair<double, double> valeurs[] = {
            {r_.vNMaxSeisme[i], a.nMax},   {r_.vGammaRdSeisme[i], a.gammaRd}, {r_.vFBarSeisme[i], a.fBar},
            {r_.vNBarSeisme[i], a.nBar},   {r_.vVBarSeisme[i], a.vBar},       {r_.vMBarSeisme[i], a.mBar},
            {r_.vCritereSeisme[i], a.critere}, {r_.vRhSeisme[i], a.rh},       {r_.vFacteurSeisme[i], a.facteur},
            {r_.vCoherentSeisme[i], a.coherent},
        };
        for (size_t k = 0; k < std::size(valeurs); ++k)
            EXPECT_NEAR(valeurs[k].first, valeurs[k].second, RelTol(valeurs[k].second)) << "seismic value " << k;
    }

    CFondation fondation_;
    CDonneesGenerales donnees_;
    CValPressio sondage_;
    CValImposees imposees_;
    CFeuilleResultat r_;
};

TEST_F(FootingCheck, SquareNearASlopeOnGranularSoil)
{
    // Square 1.6 m, base at 1.0 m under 0.8 m of soil (19 kN/m3), water at 1.2 m; category 4, class 1, phi 33;
    // slope of 30 degrees 1.2 m away. Granular Fascicule 62: the slope acts as beta' added to delta (12 and -8
    // degrees); case 2 lifts off (eB = 0.35 > B/6), so the slope distance counts from the compressed edge.
    Footing(kCarre, 1.6, 1.6, 1.0, 0.8);
    Soil(4, 1, 19.0, 0.0, 33.0);
    donnees_.bNappe = true;
    donnees_.dProfNappe = 1.2;
    Slope(true, 30.0, 1.2, true, 0);
    Cases({{600.0, 0.0, 0.0, 0.0, 0, 0}, {900.0, 12.0, 0.2, 0.1, 1, 3}, {700.0, -8.0, 0.35, 0.0, 1, 4}});
    ExpectBearing(0.015200000000000002, 1.077940625, {
        {234.37499999999994, 234.37499999999994, 234.37499999999994, false, 1.6,
         0.8879988406738651, 0.3423427892870976, 1.106982121652218, 0.4446441332734854, 0.9981988406738651,
         0.1608948891734239, 0.7177083333333333, 1.0, 0.7888469694010417, 0.26294898980034725,
         2.4000000000000004, 0.8879988406738651, 0.3423427892870976, 1.169825354975814, 1.0,
         0.4533600039747102, 0.4533600039747102, 234.37499999999994, 2.5600000000000005, 0.47095198564145174,
         0.4757370301601872, 0.1858347774063231, 1.0, true, 354.2223235622785},
        {472.83502183909536, 85.97000397074457, 601.7900277952123, false, 1.6,
         0.8879988406738651, 0.3423427892870976, 1.106982121652218, 0.19379996111185785, 0.9981988406738651,
         0.11045256854779821, 0.7177083333333333, 0.6217179037057494, 0.4961901720243217, 0.24809508601216085,
         2.4000000000000004, 0.8879988406738651, 0.3423427892870976, 1.169825354975814, 0.5788706303326111,
         0.4533600039747102, 0.26243679126843555, 524.0076432502528, 1.6800000000000004, 0.27262027278466194,
         0.311532272784662, 0.1774739718956321, 0.65625, true, 472.4750671619952},
        {481.3803111938187, 0.0, 641.8404149250916, true, 1.35,
         0.8140691250633698, 0.3734326614786375, 1.138308393140236, 0.7132821454347533, 0.9418617176559623,
         0.3456856290309492, 0.7117283950617284, 0.7366728069973622, 0.5803760781064894, 0.2901880390532447,
         2.4000000000000004, 0.8879988406738651, 0.3423427892870976, 1.169825354975814, 0.7057275540056511,
         0.4533600039747102, 0.6424008831757757, 481.3803111938188, 1.4400000000000004, 0.6673283237537876,
         0.7062403237537879, 0.4786224470512414, 0.5625, true, 409.23756563569736},
    });
}

TEST_F(FootingCheck, StripNearASlopeOnCohesiveSoil)
{
    // Strip 1.2 m (per metre), base at 0.9 m fully embedded, 18 kN/m3; category 1, class 0, c = 25 kPa, phi = 0;
    // slope of 20 degrees 0.5 m away with the Fascicule 62 reduction; case 1 lifts off (eB = 0.25 > B/6). Sliding
    // on cohesion: min(A' c / 1.1 gamma_R;h, 0.4 V).
    Footing(kFilante, 1.2, 0.0, 0.9, 0.9);
    Soil(1, 0, 18.0, 25.0, 0.0);
    Slope(true, 20.0, 0.5, true, 0);
    Cases({{250.0, 5.0, 0.05, 0.0, 0, 1}, {400.0, 15.0, 0.25, 0.0, 1, 3}});
    ExpectBearing(0.0162, 0.93457529296875, {
        {233.48313236525286, 155.65542157683524, 259.42570262805873, false, 1.2,
         0.7444709241558091, 0.4049855947589695, 0.8566979832662558, 0.8423859952711413, 0.6539867393246472,
         0.19528753905890964, 0.6635972222222222, 0.8919753086419753, 0.5693866458623061, 0.18979554862076872,
         1.7999999999999998, 0.7444709241558091, 0.4049855947589695, 0.8734267568596095, 0.8919753086419753,
         0.9001615547839507, 0.8029218806560547, 226.40788592994218, 1.0999999999999999, 0.522092585977288,
         0.22752037846920897, 0.20536398042655363, 0.9166666666666666, true, 24.999999999999996},
        {551.9576150223248, 0.0, 735.9434866964331, true, 1.0499999999999998,
         0.7277797041297737, 0.41427371262092544, 0.8662837940193481, 0.6709549281818352, 0.6466637633038189,
         0.2277063845143817, 0.6576825396825396, 0.6944444444444445, 0.4430429529196119, 0.22152147645980594,
         1.7999999999999998, 0.7444709241558091, 0.4049855947589695, 0.8734267568596095, 0.6944444444444445,
         0.9001615547839507, 0.625112190822188, 551.9576150223247, 0.7, 0.40647346659131434,
         0.18880394441304765, 0.2581484920186395, 0.5833333333333333, true, 14.46280991735537},
    });
}

TEST_F(FootingCheck, RectangleWithItsSlopeSwitchedOffAndACohesiveSeismicCase)
{
    // Rectangle 1.5 x 2.5, base at 1.2 m under 1.0 m (20 kN/m3); category 6, class 2, c = 10, phi = 25. The
    // slope is switched off: the angle and distance still held by the footing change nothing. Case 2 (accidental,
    // eB = 0.45, eL = 0.6) has (1 - 2eB/B)(1 - 2eL/L) = 0.208 < 0.5: Ple* over hr = 3B - 6eB = 1.8 m. Case 1 is
    // seismic on a purely cohesive soil: F = (20 / 9.81) x 1.6 x 1.2 x 1.35 x 1.5 / 80.
    Footing(kRectangle, 1.5, 2.5, 1.2, 1.0);
    Soil(6, 2, 20.0, 10.0, 25.0);
    Slope(false, 35.0, 0.8, true, 0);
    Seismic(3, false, 0.0, 18.0, 80.0, 1.2, 1.6, 1.35);
    Cases({{800.0, 0.0, 0.1, 0.2, 0, 2}, {1000.0, 10.0, 0.15, 0.3, 1, 5}, {600.0, 0.0, 0.45, 0.6, 1, 4}});
    ExpectBearing(0.02, 1.41094987654321, {
        {256.0, 127.99999999999997, 298.6666666666667, false, 1.5,
         0.9405221464124214, 0.43805454403339156, 1.3861040011752035, 1.0, 1.3236615103361478,
         0.4545538367787159, 0.8217703703703704, 1.0, 1.1794768026209421, 0.3931589342069807,
         2.25, 0.9405221464124214, 0.43805454403339156, 1.0311690214049851, 1.0,
         1.0, 1.0, 293.040293040293, 2.73, 0.9698373013258127,
         1.034295591528793, 0.37139032656732346, 0.728, true, 339.1328422945444},
        {341.40002104423206, 105.04616032130218, 420.1846412852087, false, 1.5,
         0.9405221464124214, 0.43805454403339156, 1.3861040011752035, 0.7901234567901234, 1.3236615103361478,
         0.5350267695155152, 0.8217703703703704, 0.7901234567901234, 0.9361298193548184, 0.4680649096774092,
         2.25, 0.9405221464124214, 0.43805454403339156, 1.0311690214049851, 0.7000686383559453,
         1.0, 0.7000686383559453, 431.9332250053543, 2.2800000000000002, 0.6789526789659663,
         0.9964357785966687, 0.4241384993845038, 0.6080000000000001, true, 379.5234686281065},
        {400.0, 0.0, 533.3333333333334, true, 0.8999999999999999,
         0.7902314668855553, 0.5213662290920484, 1.4512796250333488, 1.0, 1.166846826951222,
         0.593423413475611, 0.7897654320987653, 1.0, 1.1343194389178477, 0.5671597194589238,
         1.7999999999999998, 0.8473846133448241, 0.48620188933303876, 1.051895409704557, 1.0,
         1.0, 1.0, 769.2307692307692, 0.78, 0.8913599850316913,
         0.5578199918921661, 0.6389999896053412, 0.20800000000000002, true, 254.34963172090832},
    });
    ExpectSeismic(1, {1679.503832879324, 1.0, 0.09908256880733943, 0.5863682676590644, 0.10339254621957587,
                      0.05863682676590643, -0.4960808379294076, 255.9867487652301, 1.0, 1.0});
}

TEST_F(FootingCheck, CircleBeyondItsKernAndAFrictionalSeismicCase)
{
    // Circle 2 m, base at 1.0 m fully embedded (19 kN/m3); category 3, class 3, phi = 35. Case 0 stays inside the
    // kern B/8 (linear law 1 +- 8e/B); case 1 (e = 0.4, r = 0.4) lifts off with qmax = 2.7 V/A, and is seismic on a
    // frictional soil with its horizontal load the other way (delta = -6): the criterion reads its magnitude.
    Footing(kCercle, 2.0, 0.0, 1.0, 1.0);
    Soil(3, 3, 19.0, 0.0, 35.0);
    Seismic(1, true, 32.0, 20.0, 0.0, 1.0, 2.0, 1.2);
    Cases({{1200.0, 0.0, 0.1, 0.0, 0, 0}, {600.0, -6.0, 0.4, 0.0, 1, 5}});
    ExpectBearing(0.019, 1.077940625, {
        {458.3662361046585, 229.18311805232926, 534.7606087887683, false, 2.0,
         0.987235274452646, 0.3545254196817986, 1.0620419484443147, 1.0, 1.0674852744526457,
         0.3684950914842153, 0.7241666666666666, 1.0, 0.7996086692708334, 0.2665362230902778,
         3.0, 0.987235274452646, 0.3545254196817986, 0.9044227385183565, 1.0,
         1.0, 1.0, 381.9718634205488, 2.7422603238453496, 0.8928780304823835,
         0.9468293897750969, 0.3425065327834723, 0.9, true, 763.8627689560469},
        {384.62787385618486, 0.0, 512.8371651415798, true, 2.0,
         0.987235274452646, 0.3545254196817986, 1.0620419484443147, 0.7706039446586881, 1.0674852744526457,
         0.42298344420487805, 0.7241666666666666, 0.7983274319455951, 0.6421813142934528, 0.3210906571467264,
         3.0, 0.987235274452646, 0.3545254196817986, 0.9044227385183565, 0.7706039446586881,
         1.0, 0.7706039446586881, 189.9396907931777, 1.5853468502618826, 0.688055332388805,
         0.7089797568518279, 0.4285567454695268, 0.6, true, 345.3082949015569},
    });
    ExpectSeismic(1, {1476.9005169453028, 1.15, 0.40783244878721975, 0.4646352952895085, -0.04883513738884556,
                      0.09292705905790172, 1.2587949591267327, 173.74865627522783, 0.8238654614780608, 0.0});
}

TEST_F(FootingCheck, ComponentsUnderNFP94262WithBothMomentsAndASlopeAlongL)
{
    // Rectangle 2 x 3, base at 1.0 m fully embedded (18 kN/m3); category 0, class 0, c = 30, phi = 20. One seismic
    // case entered as components with both moments: Fx 80, Fy -60, Fz 1200, Mx 240, My -300, so eB = 0.25,
    // eL = 0.2, H = 100 and delta = atan(1/12). The slope (25 degrees, 2 m) lies across L: reference width L and
    // angle delta_L = atan(-60/1200) < 0, so i_delta_beta = min(i_beta / i_delta, i_delta). The overturning
    // moment is Fz times the eccentricity along the resultant, 1200 x sqrt(0.25^2 + 0.2^2).
    g_ConfigSortie.g_standard = 10;
    Footing(kRectangle, 2.0, 3.0, 1.0, 1.0);
    Soil(0, 0, 18.0, 30.0, 20.0);
    Slope(true, 25.0, 2.0, false, 1);
    Seismic(0, true, 30.0, 15.0, 0.0, 1.0, 1.5, 1.15);
    Cases({{0.0, 0.0, 0.0, 0.0, 1, 5}});
    fondation_.nModeSaisieCharges = 0;
    fondation_.vTorseurs[0] = CTorseur(80.0, -60.0, 1200.0, 240.0, -300.0, 0.0, true);
    ExpectBearing(0.018, 0.9312218750000001, {
        {275.0, 50.0, 350.0, false, 2.0,
         0.987235274452646, 0.3545254196817986, 0.8307255363724226, 0.8969428120773967, 0.8381215528954502,
         0.3858010659496633, 0.7241666666666666, 0.8969428120773967, 0.6228622122694103, 0.31143110613470515,
         3.0, 0.987235274452646, 0.3545254196817986, 0.8612121312487921, 0.8762790685177047,
         0.7852189891317002, 0.8762790685177047, 307.6923076923077, 3.9000000000000004, 0.745029108760277,
         1.8375318596220716, 0.46146970759540296, 0.65, true, 360.9622158011923},
    });
    ExpectSeismic(0, {2214.845383545324, 1.0, 0.3310494662784551, 0.5417985421985297, 0.04514987851654415,
                      0.08673008443392975, 1.1734492833132548, 257.2312247338778, 0.8614373737728804, 0.0});
}

TEST_F(FootingCheck, DimensionsThatCannotBeComputedAreRefusedByName)
{
    struct Case {
        int forme;
        double b, l;
        const char* why;
    };
    const Case cases[] = {
        {kRectangle, 2.0, 0.0, "rectangle whose length was never typed"},
        {kRectangle, 2.0, -1.0, "negative length"},
        {kCarre, 0.0, 0.0, "zero width"},
        {kCercle, -2.0, 0.0, "negative diameter"},
        {kFilante, 0.0, 5.0, "strip without width"},
    };
    Soil(2, 1, 18.0, 0.0, 30.0);
    Cases({{500.0, 0.0, 0.0, 0.0, 0, 0}});
    for (const auto& c : cases) {
        recorder_.Clear();
        Footing(c.forme, c.b, c.l, 1.0, 1.0);
        EXPECT_FALSE(calcul_.ComputeBearingCapacity(&r_, &fondation_, &sondage_, &imposees_, &donnees_)) << c.why;
        EXPECT_EQ(recorder_.ShownIds(), std::vector<int>{10191}) << c.why;
    }
    // A square or circle needs no length.
    recorder_.Clear();
    Footing(kCarre, 2.0, 0.0, 1.0, 1.0);
    EXPECT_TRUE(calcul_.ComputeBearingCapacity(&r_, &fondation_, &sondage_, &imposees_, &donnees_));
    EXPECT_TRUE(recorder_.Shown().empty());
}

} // namespace
