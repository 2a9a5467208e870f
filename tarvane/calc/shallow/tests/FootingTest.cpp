#include <gtest/gtest.h>

#include <vector>

#include "tarvane/calc/shallow/FootingRun.h"
#include "tarvane/calc/shallow/tests/CalcTestSupport.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Fondation.h"
#include "tarvane/model/ValImposees.h"

// A rectangular footing B = 2 m, L = 3 m, base at D = 1.5 m under h = 1.2 m of soil (gamma 18 kN/m3 after works,
// 19 before, water at 2 m), Fascicule 62 category 2, NF P 94-261 class 1, c = 5 kPa, phi = 30 degrees, on an
// 18-point sounding, with three load cases (magnitude input):
//   0: F = 1000 kN, delta 0,  eB 0.1, eL 0,   serviceability, quasi-permanent;
//   1: F = 1500 kN, delta 10, eB 0.4, eL 0.2, ultimate, fundamental (lift-off: B' = 1.5 (2 - 0.8) = 1.8);
//   2: F = 800 kN,  delta 5,  eB 0.05, eL 0.1, ultimate, seismic.
// Every expected value comes from tests/working/cases_footing.py and cases_footing_variants.py, which print
// the intermediate values (q'0 = 21.6 kPa, kp DTU = 0.95301, sigma'v0 = 28.5 kPa, ...).

namespace {

const double kPl[18] = {0.6, 0.9, 1.2, 1.0, 1.5, 1.8, 2.0, 2.2, 2.1, 2.5, 2.8, 3.0, 3.1, 3.3, 3.2, 3.5, 3.6, 3.8};
const double kEm[18] = {5, 8, 10, 9, 14, 16, 18, 20, 19, 22, 25, 27, 28, 30, 29, 32, 33, 35};

CValPressio Sounding18(int nbPoints = 18)
{
    CValPressio s;
    for (int k = 0; k < nbPoints; ++k)
        s.AddPoint3(k + 1.0, kPl[k], kEm[k], 0.0);
    s.bValeurUniforme = true;
    s.dValeurUniforme = 0.5;
    return s;
}

class Footing : public CalcTest {
protected:
    Footing()
    {
        fondation_.nForme = 1;
        fondation_.dB = 2.0;
        fondation_.dL = 3.0;
        fondation_.dProfondeurBase = 1.5;
        fondation_.dHauteurEncastrement = 1.2;
        fondation_.bChargesSaisies = true;
        fondation_.nModeSaisieCharges = 1;
        fondation_.vCharge = {1000.0, 1500.0, 800.0};
        fondation_.vInclinaison = {0.0, 10.0, 5.0};
        fondation_.vExcentriciteB = {0.1, 0.4, 0.05};
        fondation_.vExcentriciteL = {0.0, 0.2, 0.1};
        fondation_.vEtatLimite = {0, 1, 1};
        fondation_.vSituation = {0, 3, 5};
        fondation_.vbCourtTerme = {true, true, true};
        fondation_.vTorseurs = {CTorseur(), CTorseur(), CTorseur()};
        fondation_.vPression = {0.0, 0.0, 0.0};

        donnees_.nTypeSol = 2;
        donnees_.nTypeSolNF = 1;
        donnees_.bNappe = true;
        donnees_.dProfNappe = 2.0;
        donnees_.dGammaApresTravaux = 18.0;
        donnees_.dGammaAvantTravaux = 19.0;
        donnees_.dCohesionSousFondation = 5.0;
        donnees_.dPhiSousFondation = 30.0;
        donnees_.dModuleSousFondation = 20.0;
        donnees_.dPoissonSousFondation = 0.3;
        // Seismic: loose saturated sand (gamma_Rd 1.5), purely frictional.
        donnees_.nTypeSolSismique = 2;
        donnees_.bSolFrottantSismique = true;
        donnees_.dPhiSismique = 32.0;
        donnees_.dDeltaSolStructure = 20.0;
        donnees_.dGammaI = 1.2;
        donnees_.dAgr = 1.6;
        donnees_.dSSol = 1.35;
        donnees_.dGravite = 9.81;

        g_ConfigSortie.g_testKind = 0;
        g_ConfigSortie.g_standard = 10;
        g_ConfigSortie.nRefStressMethod = 0;
    }

    bool Bearing() { return calcul_.ComputeBearingCapacity(&resultat_, &fondation_, &sondage_, &imposees_, &donnees_); }
    bool Settlement() { return calcul_.ComputeSettlement(&resultat_, &fondation_, &sondage_, &imposees_, &donnees_); }

    CFondation fondation_;
    CDonneesGenerales donnees_;
    CValPressio sondage_ = Sounding18();
    CValImposees imposees_;
    CFeuilleResultat resultat_;
};

void ExpectVector(const std::vector<double>& actual, const std::vector<double>& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_NEAR(actual[k], expected[k], RelTol(expected[k])) << what << " [" << k << "]";
}

TEST_F(Footing, BearingCapacityByTheThreeMethods)
{
    ASSERT_TRUE(Bearing());
    EXPECT_TRUE(recorder_.Shown().empty());
    EXPECT_NEAR(resultat_.dQ0, 0.0216, 1e-15);
    EXPECT_NEAR(resultat_.dKpDTU, 0.9530101546666667, 1e-12);

    // Contact pressures: case 1 lifts off (qmin < 0): qmax = 4V / (3 x 1.2 x 3).
    ExpectVector(resultat_.vQRef, {191.66666666666666, 410.33656375508673, 142.78790672648353}, "vQRef");
    ExpectVector(resultat_.vQMin, {116.66666666666666, 0.0, 112.90206578373116}, "vQMin");
    ExpectVector(resultat_.vQMax, {216.66666666666666, 547.1154183401156, 152.74985370740097}, "vQMax");
    EXPECT_EQ(resultat_.vnSoulevement, (std::vector<int>{0, 1, 0}));
    ExpectVector(resultat_.vLargeurComprimee, {2.0, 1.8, 2.0}, "vLargeurComprimee");

    // Fascicule 62: Ple* over [1.5, 1.5 + 1.5 B'], De from Pl above the base, kp = 0.8 (1 + 0.5 (0.6 + 0.4 B'/L)
    // De/B').
    ExpectVector(resultat_.vPleEtoileFasc62, {1.0259855680060181, 1.0128174500505527, 1.0259855680060181}, "Ple* F62");
    ExpectVector(resultat_.vDeFasc62, {0.6666760443125335, 0.6753438143920797, 0.6666760443125335}, "De F62");
    ExpectVector(resultat_.vKpFasc62, {0.9155571810141725, 0.9260641786865217, 0.9155571810141725}, "kp F62");
    ExpectVector(resultat_.vIDeltaBetaFasc62, {1.0, 0.7901234567901234, 0.8919753086419753}, "i F62");
    ExpectVector(resultat_.vQu, {0.9609484544048145, 0.9595339600404422, 0.9609484544048145}, "vQu");
    ExpectVector(resultat_.vQAdm, {0.3347161514682715, 0.3921418113740019, 0.4405378137700484}, "vQAdm");

    // DTU 13.2: minimum 0.75 over the window, cap 1.125.
    ExpectVector(resultat_.vPleEtoileDTU, {1.0286458333333333, 1.0181712962962963, 1.0286458333333333}, "Ple* DTU");
    ExpectVector(resultat_.vIDeltaDTU, {1.0, 0.7901234567901234, 0.8919753086419753}, "i DTU");
    ExpectVector(resultat_.vQuDTU, {1.0019099247222223, 0.7882785853317482, 0.8960122476688956}, "qu DTU");
    ExpectVector(resultat_.vQAdmDTU, {0.33396997490740743, 0.3941392926658741, 0.4480061238344478}, "qadm DTU");

    // NF P 94-261.
    ExpectVector(resultat_.vHrEC7, {3.0, 3.0, 3.0}, "hr");
    ExpectVector(resultat_.vKpEC7, {1.2027732429731008, 1.2027732429731008, 1.2027732429731008}, "kp");
    ExpectVector(resultat_.vKp0EC7, {1.0, 1.0, 1.0}, "kp0");
    ExpectVector(resultat_.vIDeltaEC7, {1.0, 0.6752672769102288, 0.8288044097080333}, "i delta");
    ExpectVector(resultat_.vIDeltaFEC7, {1.0, 0.6574330955136004, 0.8189956099398876}, "i delta f");
    ExpectVector(resultat_.vIBetaEC7, {1.0, 1.0, 1.0}, "i beta");
    ExpectVector(resultat_.vIBetaCEC7, {0.0, 0.0, 0.0}, "i beta c: no slope, not written");
    ExpectVector(resultat_.vQRefBiax, {185.18518518518516, 473.4652658712539, 149.80371399875875}, "qref biax");
    ExpectVector(resultat_.vAireEffective, {5.4, 3.12, 5.32}, "A'");
    ExpectVector(resultat_.vLargeurEffective, {1.8, 1.2, 1.9}, "B'");
    ExpectVector(resultat_.vLongueurEffective, {3.0, 2.6, 2.8}, "L'");
    ExpectVector(resultat_.vQNetEC7, {1.2340279888741974, 0.8332987196780854, 1.0227678388820707}, "qnet");
    ExpectVector(resultat_.vGammaRvEC7, {2.3, 1.4, 1.4}, "gamma R;v");
    ExpectVector(resultat_.vGammaRdvEC7, {1.2, 1.2, 1.2}, "gamma R;d;v");
    ExpectVector(resultat_.vGammaRhEC7, {1.0, 1.1, 1.1}, "gamma R;h");
    ExpectVector(resultat_.vRvdEC7, {2.544002586927778, 1.6771547651164442, 3.368364823126557}, "Rv;d");
    ExpectVector(resultat_.vQdEC7, {0.4687115901718107, 0.5176111426655271, 0.6303903802869468}, "q d");
    ExpectVector(resultat_.vRatioSurfaceComprimee, {0.9, 0.52, 0.8866666666666666}, "compressed ratio");
    EXPECT_EQ(resultat_.vnExcentriciteOk, (std::vector<int>{1, 1, 1}));
    ExpectVector(resultat_.vRhdEC7, {524.8638810814779, 704.8500264069777, 380.26662949325436}, "sliding V tan phi");

    // Seismic case 2: Nmax = kp0 Ple* i_beta / (1.4 x 1.2) A 1000 = 3664.23; M = |eB V| = 39.85.
    ExpectVector(resultat_.vNMaxSeisme, {0.0, 0.0, 3664.2341714500653}, "Nmax");
    ExpectVector(resultat_.vGammaRdSeisme, {0.0, 0.0, 1.5}, "gamma Rd");
    ExpectVector(resultat_.vMBarSeisme, {0.0, 0.0, 0.00815609471021485}, "M bar");
    ExpectVector(resultat_.vCritereSeisme, {0.0, 0.0, -0.5595310567397034}, "criterion");
    ExpectVector(resultat_.vRhSeisme, {0.0, 0.0, 232.05453928908886}, "Rh");
    ExpectVector(resultat_.vReserveSeisme, {0.0, 0.0, 0.0}, "sized, never written");
}

TEST_F(Footing, SettlementByMenardNfAndElasticity)
{
    ASSERT_TRUE(Bearing());
    ASSERT_TRUE(Settlement());
    EXPECT_TRUE(recorder_.Shown().empty());
    EXPECT_NEAR(resultat_.dSigmaV0Base, 0.0285, 1e-15);

    // Menard on the compressed width B' (2, 1.8, 2): five zones, set 0.
    ExpectVector(resultat_.vEc, {7.61904761904762, 7.507820646506778, 7.61904761904762}, "Ec");
    ExpectVector(resultat_.vEd, {10.79227083797837, 10.492946859117673, 10.79227083797837}, "Ed");
    ExpectVector(resultat_.vLambdaC, {1.15, 1.1666666666666667, 1.15}, "lambda c");
    ExpectVector(resultat_.vLambdaD, {1.3250000000000002, 1.3933333333333335, 1.3250000000000002}, "lambda d");
    ExpectVector(resultat_.vTassSpherique, {0.2736440972222221, 0.5933492714092355, 0.19167034357254004}, "sc");
    ExpectVector(resultat_.vTassDeviatorique, {0.42364750607086094, 0.99198913881152, 0.2967382226275827}, "sd");
    ExpectVector(resultat_.vTassMenard, {0.697291603293083, 1.5853384102207555, 0.48840856620012274}, "Menard");
    ExpectVector(resultat_.vvModulesZones[1],
                 {7.507820646506778, 9.473684210526315, 11.573593699501606, 18.31125565162212, 25.669122866186843},
                 "zones of case 1");
    EXPECT_EQ(resultat_.vvModulesCouches[1].size(), 16u);
    EXPECT_EQ(resultat_.dAlphaC, 0.5);

    // NF P 94-261 block: moduli on the effective width (1.8, 1.2, 1.9) with set 1, pressure qref biax, then the
    // compressed width and lambdas of the first block.
    ExpectVector(resultat_.vEcEls, {7.5078206465067785, 7.121661721068248, 7.564070664344364}, "Ec NF");
    ExpectVector(resultat_.vEdEls, {10.425025436883388, 9.291254655601561, 10.577733999935814}, "Ed NF");
    ExpectVector(resultat_.vTassMenardEls, {0.6878171160653059, 2.0344448842265046, 0.5262570569609964}, "NF");
    ExpectVector(resultat_.vLargeurEffective, {2.0, 1.8, 2.0}, "B' overwritten with the compressed width");
    ExpectVector(resultat_.vLongueurEffective, {3.0, 3.0, 3.0}, "L' overwritten with L");

    // Elasticity under qref biax down to 8B + D (17.5, 15.9, 17.5).
    ExpectVector(resultat_.vTassElastique, {2.3574292389372298, 5.73981326047958, 1.9070189396031465}, "elastic");
    EXPECT_EQ(resultat_.vvFacteursInfluence[2].size(), 101u);

    // Springs of the rectangle, E = 20 MPa, nu = 0.3.
    EXPECT_NEAR(resultat_.dFacteurVertical, 2.368554240277679, 1e-12);
    EXPECT_NEAR(resultat_.dRaideurVerticale, 63.7554869976459, 1e-10);
    EXPECT_NEAR(resultat_.dRaideurHorizontale, 50.90727897961452, 1e-10);
    EXPECT_NEAR(resultat_.dRaideurHorizontale2, 52.71723373074573, 1e-10);
    EXPECT_NEAR(resultat_.dRaideurBalancement, 41.02564102564102, 1e-10);
    EXPECT_NEAR(resultat_.dRaideurBalancement2, 64.02761144452491, 1e-10);
}

// sigma'v0 at the base, 1.5 m deep in soil of 19 kN/m3 before works: water at 2 m, 28.5 kPa; at the
// ground, 19 x 1.5 - 10 x 1.5 = 13.5 kPa; under 1 m of free water above the ground, the same 13.5 kPa
// (the water adds 10 kPa to the total stress and to the pore pressure alike), not 3.5.
TEST_F(Footing, FreeWaterAboveTheGroundLeavesTheEffectiveStressOfWaterAtTheGround)
{
    const double cases[][2] = {{2.0, 0.0285}, {0.0, 0.0135}, {-1.0, 0.0135}};
    for (const auto& [water, expected] : cases) {
        donnees_.dProfNappe = water;
        double sigma = -1.0;
        ASSERT_EQ(calcul_.ComputeVerticalStressAtBase(&sigma, &fondation_, &donnees_), 0);
        EXPECT_NEAR(sigma, expected, 1e-15) << water;
    }
}

TEST_F(Footing, WithoutLoadsOneZeroCaseUnderTheAllowablePressure)
{
    fondation_.bChargesSaisies = false;
    ASSERT_TRUE(Bearing());
    ASSERT_TRUE(Settlement());
    // Allowable pressures: serviceability then ultimate.
    ExpectVector(resultat_.vQAdm, {0.3347161514682715, 0.49127422720240727}, "vQAdm");
    ExpectVector(resultat_.vQAdmDTU, {0.33396997490740743, 0.5009549623611111}, "vQAdmDTU");
    ExpectVector(resultat_.vQNetEC7, {1.2340279888741974}, "qnet");
    // Settled under vQAdm[0] x 1000 and (A qnet / 2.76 + A q'0) x 1000 / A'.
    ExpectVector(resultat_.vQRef, {334.7161514682715}, "qref rewritten");
    ExpectVector(resultat_.vQRefBiax, {468.7115901718107}, "qref biax rewritten");
    ExpectVector(resultat_.vTassMenard, {1.308612571265875}, "Menard");
    ExpectVector(resultat_.vTassMenardEls, {1.8888246877957395}, "NF");
    EXPECT_EQ(fondation_.vCharge.size(), 3u) << "the footing given is never changed";
}

TEST_F(Footing, ReloadingModuliBelowTheInitialStress)
{
    donnees_.bModuleRechargement = true;
    donnees_.dRapportRechargement = 3.0;
    fondation_.vCharge.resize(1);
    fondation_.vInclinaison.resize(1);
    fondation_.vExcentriciteB.resize(1);
    fondation_.vExcentriciteL.resize(1);
    fondation_.vEtatLimite.resize(1);
    fondation_.vSituation.resize(1);
    fondation_.vbCourtTerme.resize(1);
    fondation_.vTorseurs.resize(1);
    fondation_.vPression.resize(1);
    ASSERT_TRUE(Bearing());
    ASSERT_TRUE(Settlement());
    // Above sigma'v0 = 28.5 kPa with the measured moduli, below it with 3 x Em.
    ExpectVector(resultat_.vEcRechargement, {22.857142857142858}, "Ec reloading");
    ExpectVector(resultat_.vEdRechargement, {32.376812513935114}, "Ed reloading");
    ExpectVector(resultat_.vTassSpheriqueRechargement, {0.015932291666666668}, "sc reloading");
    ExpectVector(resultat_.vTassDeviatoriqueRechargement, {0.024665891568987807}, "sd reloading");
    ExpectVector(resultat_.vTassMenard, {0.7378897865287375}, "Menard");
    ExpectVector(resultat_.vTassMenardEls, {0.7295202457830109}, "NF");
    ExpectVector(resultat_.vTassElastique, {2.1155569990222696}, "elastic: both parts");
}

TEST_F(Footing, SwitchedOffBlocksAreLeftAtZero)
{
    g_ConfigSortie.bTassSemPressioFasc62 = false;
    g_ConfigSortie.bTassSemPressioRaideur = false;
    ASSERT_TRUE(Bearing());
    ASSERT_TRUE(Settlement());
    ExpectVector(resultat_.vTassMenard, {0.0, 0.0, 0.0}, "Menard off");
    ExpectVector(resultat_.vTassMenardEls, {0.0, 0.0, 0.0}, "NF off");
    EXPECT_EQ(resultat_.dRaideurVerticale, 0.0);
    // The elastic block then works on B' x L' of the biaxial step: 1.8 x 3.0 down to 8 x 1.8 + 1.5.
    EXPECT_NEAR(resultat_.vTassElastique[0], 2.244997591564251, 1e-12);
}

TEST_F(Footing, NonPositiveVerticalLoadIsRefused)
{
    fondation_.vCharge[1] = 0.0;
    EXPECT_FALSE(Bearing());
    EXPECT_EQ(recorder_.ShownIds(), std::vector<int>{10181});
    EXPECT_EQ(ShownText(0), "Cas de charge 2 : la charge verticale V = 0.0 kN n'est pas positive ; la portance ne "
                            "peut pas être calculée.");
    // The first case is kept, the others stay as sized.
    EXPECT_NEAR(resultat_.vQRef[0], 191.66666666666666, 1e-9);
    EXPECT_EQ(resultat_.vQRef[1], 0.0);

    // Components input with an uplift force.
    recorder_.Clear();
    fondation_.nModeSaisieCharges = 0;
    fondation_.vTorseurs[0] = CTorseur(10.0, 0.0, -50.0, 0.0, 0.0, 0.0);
    EXPECT_FALSE(Bearing());
    EXPECT_EQ(recorder_.ShownIds(), std::vector<int>{10181});
}

TEST_F(Footing, FailuresShowTheStepMessageThenTheEntryMessage)
{
    // A sounding that stops at 4 m cannot average Pl over [1.5, 4.5].
    sondage_ = Sounding18(4);
    EXPECT_FALSE(Bearing());
    EXPECT_EQ(recorder_.ShownIds(), (std::vector<int>{10000, 10020}));
    EXPECT_EQ(ShownText(0), "Le sondage n'atteint pas la profondeur de 4.50 m nécessaire au calcul.");

    // Long enough for the bearing capacity (to 6 m), too short for the settlement: 2.5 B + D = 6.5 m.
    recorder_.Clear();
    sondage_ = Sounding18(6);
    ASSERT_TRUE(Bearing());
    EXPECT_FALSE(Settlement());
    EXPECT_EQ(recorder_.ShownIds(), std::vector<int>{10013});

    // Settlement without the bearing results: refused, nothing read out of range.
    recorder_.Clear();
    CFeuilleResultat vide;
    EXPECT_FALSE(calcul_.ComputeSettlement(&vide, &fondation_, &sondage_, &imposees_, &donnees_));
    EXPECT_EQ(recorder_.ShownIds(), std::vector<int>{10185});

    // A soft layer whose top lies above the base stops the settlement.
    recorder_.Clear();
    sondage_ = Sounding18();
    ASSERT_TRUE(Bearing());
    donnees_.bCoucheMolle = true;
    donnees_.dProfHautCoucheMolle = 1.2;
    donnees_.dProfBasCoucheMolle = 3.5;
    EXPECT_FALSE(Settlement());
    EXPECT_EQ(recorder_.ShownIds(), std::vector<int>{10017});
    donnees_.bCoucheMolle = false;

    // An unknown soil category stops at the DTU kp, before any load case.
    recorder_.Clear();
    donnees_.nTypeSol = 9;
    EXPECT_FALSE(Bearing());
    EXPECT_EQ(recorder_.ShownIds(), std::vector<int>{10028});
}

TEST_F(Footing, CircularFootingBeyondHalfTheWidthIsRefusedBeforeAnyRoot)
{
    fondation_.nForme = 2;
    fondation_.vExcentriciteB[0] = 1.0; // B/2
    EXPECT_FALSE(Bearing());
    EXPECT_EQ(recorder_.ShownIds(), (std::vector<int>{10180, 10018}));
    EXPECT_EQ(ShownText(0), "Excentrement trop grand : 1.000 m atteint la demi-dimension 1.000 m de la fondation.");
}

// The NF P 94-261 block runs under every standard; a failure of one of its steps names that standard only
// under NF P 94-262 (an eccentricity along L reaching L/2 has no effective area, whatever the standard).
TEST_F(Footing, TheNF94261BlockNamesItsStandardOnlyUnderIt)
{
    fondation_.nForme = 1;
    fondation_.dL = 3.0;
    fondation_.vExcentriciteL[0] = 1.5;
    for (int standard : {3, 5, 10}) {
        recorder_.Clear();
        g_ConfigSortie.g_standard = standard;
        EXPECT_FALSE(Bearing()) << standard;
        EXPECT_EQ(recorder_.ShownIds(), (std::vector<int>{10180, standard == 10 ? 10154 : 47702})) << standard;
    }
}

TEST_F(Footing, RunComputesTheRaftCurvesOnlyForARaftUnderTheStandard)
{
    // A sounding deep enough for the plate's loaded width (2.5 B + D with B up to about 7 m).
    sondage_ = CValPressio();
    for (int k = 0; k < 40; ++k)
        sondage_.AddPoint3(k + 1.0, 1.0 + 0.05 * k, 10.0 + k, 0.5);
    fondation_.bRadier = true;
    g_ConfigSortie.g_standard = 5;
    ASSERT_TRUE(RunFootingCalculation(calcul_, resultat_, fondation_, sondage_, donnees_, g_ConfigSortie));
    EXPECT_TRUE(resultat_.vCourbesRaideurRadier.empty()) << "DTU 13.2: no raft curves";
    g_ConfigSortie.g_standard = 10;
    ASSERT_TRUE(RunFootingCalculation(calcul_, resultat_, fondation_, sondage_, donnees_, g_ConfigSortie));
    ASSERT_EQ(resultat_.vCourbesRaideurRadier.size(), 1u);
    EXPECT_EQ(resultat_.vCourbesRaideurRadier[0].vPoints.size(), 1u);
    fondation_.bRadier = false;
    resultat_.vCourbesRaideurRadier.clear();
    ASSERT_TRUE(RunFootingCalculation(calcul_, resultat_, fondation_, sondage_, donnees_, g_ConfigSortie));
    EXPECT_TRUE(resultat_.vCourbesRaideurRadier.empty()) << "a footing that is not a raft";
}

} // namespace
