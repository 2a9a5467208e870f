#include <array>
#include <cmath>
#include <vector>

#include "tarvane/calc/deep/StoneColumnCalcul.h"
#include "tarvane/calc/deep/StoneColumnPriebe.h"
#include "tarvane/calc/deep/tests/DeepTestSupport.h"
#include "tarvane/calc/deep/tests/StructureFixtures.h"
#include "tarvane/model/ChargeColBal.h"
#include "tarvane/model/ColonneBallastees.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/SolColonneBalastee.h"
#include "tarvane/model/ValPressio.h"

// Expected values: tests/working/stone_columns.py, which works Priebe's factors, the chart, Boussinesq
// (Holl's corner formula) and the raft and footing chains from the formulas.

namespace {

constexpr double kPi = 3.141592653589793;

class StoneColumnTest : public DeepTest {
protected:
    StoneColumnTest() { MakeRaft(); }

    void MakeRaft()
    {
        sondage_.Clear();
        deepfixture::FillWorkingSounding(sondage_);
        sondage_.bValeurUniforme = false;
        colonnes_ = CColonneBallastees();
        // Raft on a square mesh of 2.5 m, columns of 0.8 m from 1 m to 7 m, substratum at 10 m.
        deepfixture::SetWorkingRaftColumns(colonnes_);
        charge_.dCharge = 120.0;
        project_.DonneesGenerales.bNappe = true;
        project_.DonneesGenerales.dProfNappe = 2.0;
    }

    // The footing of the working: 2 m x 3 m on six columns of 0.6 m from 1 m to 6 m, uniform alpha 0.5.
    void MakeFooting()
    {
        sondage_.bValeurUniforme = true;
        sondage_.dValeurUniforme = 0.5;
        CColonneBallastees& c = colonnes_;
        c.dProfondeurTF = 0.0;
        c.dEncastrementFondation = 1.0;
        c.dLongueur = 5.0;
        c.dProfondeurSubstratum = 8.0;
        c.dDiametre = 0.6;
        c.bSousSemelle = true;
        c.dLargeurFondation = 2.0;
        c.dLongueurFondation = 3.0;
        c.nNbColonnes = 6;
        c.nTypeSol = 2;
        charge_.dCharge = 150.0;
        project_.DonneesGenerales.bNappe = false;
    }

    bool Bearing()
    {
        return calcul_.ComputeColumnBearingCapacity(&resultat_, &colonnes_, &sondage_, &sol_, &charge_,
                                                    &project_.DonneesGenerales);
    }
    bool Settlement()
    {
        return calcul_.ComputeColumnSettlement(&resultat_, &colonnes_, &sondage_, &sol_, &charge_,
                                               &project_.DonneesGenerales);
    }

    CCalculColBal calcul_;
    CValPressio sondage_;
    CColonneBallastees colonnes_;
    CSolColonneBalastee sol_;
    CChargeColBal charge_;
    CFeuilleResultat resultat_;
};

TEST(StoneColumnPriebe, OverburdenFactorAndCompressibilityRatio)
{
    CCalculColBal calcul;
    struct Case {
        double a, nu, phi, y;
    };
    // y = ((1 - K0c)/K0c)(a + Kac (1 - a) f/(f + 0.5)), K0c = 1 - sin phi.
    const Case cases[] = {
        {0.5, 1.0 / 3.0, 38, 0.8856161187043542},
        {0.2, 1.0 / 3.0, 38, 0.5236057634930404},
        {0.1, 0.3, 40, 0.43205340241554585},
        {0.35, 0.25, 35, 0.5973582548924615},
    };
    for (const Case& c : cases) {
        double y = 0.0;
        EXPECT_EQ(calcul.ComputePriebeFactor(&y, c.phi, c.nu, c.a), 0);
        EXPECT_TRUE(Near(y, c.y, 1e-12)) << c.a << " " << c.phi;
    }

    // Delta(A/Ac) = 1/a1 - 1 with n(a1) = target, by halving to 1e-4 on n; the exact roots differ by less
    // than that tolerance allows.
    struct Solve {
        double target, nu, phi, delta, exact;
    };
    const double kac38 = std::pow(std::tan(kPi / 4.0 - 19.0 * kPi / 180.0), 2);
    const Solve solves[] = {
        {5.229214073144172, 1.0 / 3.0, 38, 1.0, 1.0},
        {3.0, 1.0 / 3.0, 38, 2.1189796306872264, 2.119176101258245},
        {12.0, 0.3, 40, 0.4266184857851887, 0.4266183015576652},
        {1.5, 0.25, 35, 7.789699570815451, 7.788102987058817},
    };
    for (const Solve& s : solves) {
        const double kac = std::pow(std::tan(kPi / 4.0 - s.phi * kPi / 360.0), 2);
        double delta = 0.0;
        EXPECT_EQ(calcul.SolveAreaRatio(&delta, s.target, s.nu, kac), 0);
        EXPECT_TRUE(Near(delta, s.delta, 1e-12)) << s.target;
        EXPECT_NEAR(delta, s.exact, 2e-3 * s.exact) << s.target;
    }
    double delta = -1.0;
    EXPECT_EQ(calcul.SolveAreaRatio(&delta, 0.9, 1.0 / 3.0, kac38), 2) << "n >= 1: a target below 1 is never met";
    EXPECT_EQ(delta, 0.0) << "the last trial ratio, not a Delta";
    // n grows without bound as a nears 1 (f(1) = 0): a target beyond any finite n drives the trial to
    // a = 1 itself, where the halving stays.
    delta = -1.0;
    EXPECT_EQ(calcul.SolveAreaRatio(&delta, 1e300, 1.0 / 3.0, kac38), 2);
    EXPECT_EQ(delta, 1.0) << "the last trial ratio, not a Delta";
}

TEST(StoneColumnPriebe, GroupChartInterpolatesBetweenGroupSizes)
{
    CCalculColBal calcul;
    struct Case {
        double x;
        int n;
        double value;
    };
    const Case cases[] = {
        {0.0, 1, 1.0044},     {3.0, 2, 0.6029286}, {5.0, 6, 0.5537050000000001}, {10.0, 50, 0.5834999999999999},
        {8.0, 400, 0.8339784}, {12.5, 1000, 0.8407959821428571}, {4.0, 1600, 0.9600872},
    };
    for (const Case& c : cases) {
        double v = 0.0;
        EXPECT_EQ(calcul.EvaluatePriebeChart(&v, c.x, c.n), 0);
        EXPECT_TRUE(Near(v, c.value, 1e-12)) << c.n;
    }
    double v = 7.0;
    EXPECT_EQ(calcul.EvaluatePriebeChart(&v, 1.0, 0), 1);
    EXPECT_EQ(calcul.EvaluatePriebeChart(&v, 1.0, 1601), 1);
    EXPECT_EQ(v, 7.0);
}

TEST(StoneColumnPriebe, StressUnderTheCentreMatchesHollsCornerFormula)
{
    struct Case {
        double q, z, b, l, sigma;
    };
    const Case cases[] = {
        {1.0, 1.0, 2.0, 2.0, 0.7008859302811946},
        {0.15, 0.75, 2.0, 3.0, 0.13092128951494603},
        {0.15, 3.0, 2.0, 3.0, 0.036741319440793285},
        {1.0, 0.1, 1.0, 8.0, 0.9967600393292713},
        {0.2, 0.0, 2.0, 3.0, 0.2},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(ComputeStressUnderRectangleCentre(c.q, c.z, c.b, c.l), c.sigma, 1e-12)) << c.z;
}

TEST(StoneColumnPriebe, AreaRatioOfEveryLayout)
{
    CCalculColBal calcul;
    CValPressio s;
    s.AddPoint3(0.0, 1.0, 10.0, 0.5);
    CColonneBallastees c;
    c.dLongueur = 5.0;
    c.dDiametre = 1.0;
    c.dTailleMaille = 2.0;
    // Isolated column s^2, then the equivalent circles of 1.05 s, 1.13 s and 1.29 s.
    const double expected[] = {0.19634954084936207, 0.22675736961451248, 0.19578667084344906, 0.15023135628868456};
    for (int layout = 0; layout < 4; ++layout) {
        c.nTypeImplantation = layout;
        double a = 0.0, ac = 0.0, aire = 0.0, as = 0.0;
        ASSERT_EQ(calcul.ComputeAreaRatio(&a, &ac, &aire, &as, c, 1.0, &s), 0);
        EXPECT_TRUE(Near(a, expected[layout], 1e-12)) << layout;
        EXPECT_TRUE(Near(ac, kPi / 4.0, 1e-12));
        EXPECT_TRUE(Near(as, aire - ac, 1e-12));
    }
    double a = 0.0;
    EXPECT_EQ(calcul.ComputeAreaRatioFromColumns(&a, c, 6.0, &s), 0);
    EXPECT_EQ(a, 0.0) << "below the columns";

    c.bSousSemelle = true;
    c.dLargeurFondation = 2.0;
    c.dLongueurFondation = 3.0;
    c.nNbColonnes = 4;
    c.dDiametre = 0.8;
    c.nTypeImplantation = 9; // not read under a footing
    EXPECT_EQ(calcul.ComputeAreaRatioFromColumns(&a, c, 1.0, &s), 0);
    EXPECT_TRUE(Near(a, 0.64 * kPi / 6.0, 1e-12));

    c.bSousSemelle = false;
    a = 0.25;
    EXPECT_EQ(calcul.ComputeAreaRatioFromColumns(&a, c, 1.0, &s), 1) << "unknown layout";
    EXPECT_EQ(a, 0.25);
    c.nTypeImplantation = 2;
    c.dTailleMaille = 0.0;
    EXPECT_EQ(calcul.ComputeAreaRatioFromColumns(&a, c, 1.0, &s), 1) << "a cell without area has no ratio";
    EXPECT_EQ(a, 0.25);
}

TEST_F(StoneColumnTest, CompressionRatiosAlongTheColumns)
{
    ComprFProf plain(sondage_, colonnes_);
    ComprFProf basic(sondage_, colonnes_);
    basic.noCompressibility = true;
    ComprFProfPInfl raft;
    raft.sounding = sondage_;
    raft.columns = colonnes_;
    raft.appliedStress = 120.0;
    raft.generalData = project_.DonneesGenerales;
    struct Case {
        double z, plain, basic, raft;
    };
    const Case cases[] = {
        {1.0, 0.7403341402929333, 0.7296106582960284, 0.7403341402929333},
        {2.0, 0.7372793095818423, 0.7296106582960284, 0.6947238844804647},
        {4.5, 0.7461964848031757, 0.7296106582960284, 0.7519419684681067},
        {6.9, 0.7700850030678584, 0.7296106582960284, 0.890632628862384},
    };
    for (const Case& c : cases) {
        bool inRange = false;
        EXPECT_TRUE(Near(plain.Evaluate(c.z, &inRange), c.plain, 1e-12)) << c.z;
        EXPECT_TRUE(inRange);
        EXPECT_TRUE(Near(basic.Evaluate(c.z, &inRange), c.basic, 1e-12)) << c.z;
        EXPECT_TRUE(Near(raft.Evaluate(c.z, &inRange), c.raft, 1e-12)) << c.z;
    }
    // An unknown layout leaves the cell untreated: no improvement, the flag cleared.
    plain.columns.nTypeImplantation = 5;
    bool inRange = true;
    EXPECT_EQ(plain.Evaluate(3.0, &inRange), 1.0);
    EXPECT_FALSE(inRange);
}

// The overburden prepared once gives the raft's and the footing's compression functions the very
// numbers of the walk from the top of the columns at each depth: on the points, between them,
// above the columns, below the sounding.
TEST_F(StoneColumnTest, PreparedOverburdenGivesTheSameCompressionRatios)
{
    for (int footing = 0; footing < 2; ++footing) {
        if (footing == 1)
            MakeFooting();
        ComprFProfPInfl raft[2];
        ComprFProfPInflSem group[2];
        for (int k = 0; k < 2; ++k) {
            raft[k].sounding = group[k].sounding = sondage_;
            raft[k].columns = group[k].columns = colonnes_;
            raft[k].appliedStress = group[k].appliedStress = charge_.dCharge;
            raft[k].generalData = group[k].generalData = project_.DonneesGenerales;
        }
        raft[1].PrepareOverburden();
        group[1].PrepareOverburden();
        std::vector<double> depths = {0.0, 0.5, 30.0};
        for (const double z : sondage_.vProfondeur) {
            depths.push_back(z);
            depths.push_back(z + 0.37);
        }
        for (const double z : depths) {
            bool inRange[4] = {};
            EXPECT_EQ(raft[1].Evaluate(z, &inRange[1]), raft[0].Evaluate(z, &inRange[0])) << z;
            EXPECT_EQ(group[1].Evaluate(z, &inRange[3]), group[0].Evaluate(z, &inRange[2])) << z;
            EXPECT_EQ(inRange[1], inRange[0]) << z;
            EXPECT_EQ(inRange[3], inRange[2]) << z;
        }
    }
}

TEST_F(StoneColumnTest, ColumnStressIsCappedAtSlsAndUls)
{
    // Uniform Pl: ple* = Pl; qre = tan2(64 deg) Pl = 4.2037... Pl.
    const double kp = std::pow(std::tan(64.0 * kPi / 180.0), 2);
    struct Case {
        double pl, els, elu;
    };
    const Case cases[] = {{0.5, 0.8, 1.06}, {0.2, 0.2 * kp / 2.0, 0.2 * kp / 1.5}};
    for (const Case& c : cases) {
        sondage_.Clear();
        sondage_.dValeurUniforme = 0.5;
        for (double z = 0.0; z <= 12.0; z += 1.0)
            sondage_.AddPoint6(z, c.pl, 5.0, 0.5, 18.0, 0.0, 1.0);
        ASSERT_TRUE(Bearing()) << c.pl;
        EXPECT_TRUE(Near(resultat_.dPlEquivalentRemblai, c.pl, 1e-12));
        EXPECT_TRUE(Near(resultat_.dPressionPassiveColonne, kp * c.pl, 1e-12));
        EXPECT_TRUE(Near(resultat_.dContrainteColonneEls, c.els, 1e-12)) << c.pl;
        EXPECT_TRUE(Near(resultat_.dContrainteColonneElu, c.elu, 1e-12)) << c.pl;
    }
}

TEST_F(StoneColumnTest, RaftBearingAndSettlement)
{
    ASSERT_TRUE(Bearing());
    ASSERT_TRUE(Settlement());
    EXPECT_TRUE(Shown().empty());
    const CFeuilleResultat& r = resultat_;
    EXPECT_EQ(r.dChargeColonne, 120.0);
    EXPECT_EQ(r.dDimensionBaseRemblai, 0.8);
    EXPECT_TRUE(Near(r.dPlEquivalentRemblai, 0.3225299584008268));
    EXPECT_TRUE(Near(r.dPressionPassiveColonne, 1.3558339718042618));
    EXPECT_TRUE(Near(r.dContrainteColonneEls, 0.6779169859021309));
    EXPECT_TRUE(Near(r.dContrainteColonneElu, 0.9038893145361745));
    ASSERT_EQ(r.vHrEC7.size(), 1u);
    EXPECT_TRUE(Near(r.vHrEC7[0], 3.75));
    EXPECT_TRUE(Near(r.vPleEtoileEC7[0], 0.40590653831509055));
    EXPECT_TRUE(Near(r.vDeEC7[0], 0.4465313634817633));
    EXPECT_TRUE(Near(r.vKpEC7[0], 1.1489199549880067));
    EXPECT_TRUE(Near(r.vKp0EC7[0], 1.0));
    EXPECT_TRUE(Near(r.vKp0CarreEC7[0], 1.0));
    EXPECT_TRUE(Near(r.vQNetEC7[0], 0.46635412173031143));
    EXPECT_TRUE(Near(r.dQAdmElsComposite, 0.1973500963378457));
    EXPECT_TRUE(Near(r.dQAdmEluComposite, 0.2869643071459235));
    EXPECT_TRUE(Near(r.dQ0, 9.0)) << "kPa";
    EXPECT_TRUE(Near(r.vPleEtoileFasc62[0], 0.4590820336352215));
    EXPECT_TRUE(Near(r.dQp, 0.5364485094199812));
    EXPECT_TRUE(Near(r.dQAdmElsColonnes, 0.1788161698066604));
    EXPECT_TRUE(Near(r.dQAdmEluColonnes, 0.2682242547099906));
    EXPECT_TRUE(Near(r.dColBalDiviseur, 1.3705940128882619));
    EXPECT_TRUE(Near(r.dCohesionEquivalente, 492.15501777107164)) << "kPa";

    EXPECT_TRUE(Near(r.dTassPriebeRadier, 0.06408373406683322));
    EXPECT_TRUE(Near(r.dTassNonTraite, 0.0851995670995671));
    EXPECT_TRUE(Near(r.dTassSousPointes, 0.009216964285714285));
    EXPECT_TRUE(Near(r.dS00, 0.0851995670995671 + 0.009216964285714285));
    EXPECT_TRUE(Near(r.dSfColonnes, 0.06408373406683322 + 0.009216964285714285));
    EXPECT_TRUE(Near(r.dIntegraleEi, 0.0647983615377015));
    ASSERT_EQ(r.vTassAlpan.size(), 1u);
    EXPECT_TRUE(Near(r.vTassAlpan[0], 0.0647983615377015 + 0.009216964285714285));
    EXPECT_TRUE(Near(r.dTassFHWA, 0.06604430391466823));
    ASSERT_EQ(r.vTassBurland.size(), 1u);
    EXPECT_TRUE(Near(r.vTassBurland[0], 0.06604430391466823 + 0.009216964285714285));
    EXPECT_EQ(r.nIndiceProfondeurColonnes, 1);
    // Interval 1 (1.5 m to 2.5 m): D E F G H I J A B C.
    const double row1[] = {10.187693498452012, 0.5757715613127309, 0.12, 0.035875, 0.73083791847725,
                           0.02173374613003096, 0.015883845782384814, 1129.358643206188, 69.0925873575277,
                           703.8941030135127};
    for (int k = 0; k < 10; ++k)
        EXPECT_TRUE(Near(r.GetCourbeFHWA(k, 1), row1[k])) << k;
    EXPECT_EQ(r.GetCourbeFHWA(9, 8), 0.0) << "below the columns: no settlement, no stresses";
    EXPECT_EQ(r.ValPressioColonnes.Count(), 16) << "the points at the column bottom and 1 cm below";
}

TEST_F(StoneColumnTest, FootingBearingAndSettlement)
{
    MakeFooting();
    ASSERT_TRUE(Bearing());
    const double largeur = resultat_.dDimensionBaseRemblai;
    ASSERT_TRUE(Settlement());
    EXPECT_TRUE(Shown().empty());
    const CFeuilleResultat& r = resultat_;
    EXPECT_EQ(largeur, 0.6);
    EXPECT_EQ(r.dDimensionBaseRemblai, 0.6) << "restored after the settlement";
    EXPECT_TRUE(Near(r.dPlEquivalentRemblai, 0.3085485349399815));
    EXPECT_TRUE(Near(r.dPressionPassiveColonne, 1.2970596210543794));
    EXPECT_TRUE(Near(r.vHrEC7[0], 3.0));
    EXPECT_TRUE(Near(r.vPleEtoileEC7[0], 0.3790351731018638));
    EXPECT_TRUE(Near(r.vDeEC7[0], 0.9398863886024096));
    EXPECT_TRUE(Near(r.vKpEC7[0], 1.1432776006255605));
    EXPECT_TRUE(Near(r.vKp0EC7[0], 0.8));
    EXPECT_TRUE(Near(r.dQAdmElsComposite, 0.2869733971718709));
    EXPECT_TRUE(Near(r.dQAdmEluComposite, 0.3998988484320134));
    EXPECT_TRUE(Near(r.dQ0, 18.0));
    EXPECT_TRUE(Near(r.vPleEtoileFasc62[0], 0.5926052340238939));
    EXPECT_TRUE(Near(r.dQp, 0.6955122900729862));
    EXPECT_EQ(r.dColBalDiviseur, 0.0) << "rafts only";

    EXPECT_TRUE(Near(r.dTassPriebeRadier, 0.038063612094940066));
    // Menard runs (cm; q'0 in kPa): untreated, the treated layer alone, the improved ground.
    EXPECT_TRUE(Near(r.dSigmaV0SansColonnes, 18.0));
    EXPECT_TRUE(Near(r.dEcSansColonnes, 3.7333333333333334));
    EXPECT_TRUE(Near(r.dEdSansColonnes, 4.3887422375869845));
    EXPECT_TRUE(Near(r.dLambdaCSansColonnes, 1.15));
    EXPECT_TRUE(Near(r.dLambdaDSansColonnes, 1.325));
    EXPECT_TRUE(Near(r.dScSansColonnes, 0.4517857142857142));
    EXPECT_TRUE(Near(r.dSdSansColonnes, 0.8427910311322115));
    EXPECT_TRUE(Near(r.dEdS0b, 4.6833606656396505));
    EXPECT_TRUE(Near(r.dSdS0b, 0.7897731692812613));
    EXPECT_TRUE(Near(r.dSigmaV0S0b, 18.0));
    EXPECT_TRUE(Near(r.dEcRun3, 7.083776977964295));
    EXPECT_TRUE(Near(r.dEdRun3, 8.674005276028062));
    EXPECT_TRUE(Near(r.dAlphaCRun3, 0.4574303866794536));
    EXPECT_TRUE(Near(r.dAlphaDRun3, 0.46220128270584887));
    EXPECT_TRUE(Near(r.dSRun3, 0.6209714612364973));
    EXPECT_EQ(r.dSRun3Page, r.dSRun3);
    EXPECT_TRUE(Near(r.dS00, 0.012945767454179257));
    EXPECT_TRUE(Near(r.dS0b, 0.012415588835669756));
    EXPECT_TRUE(Near(r.dTassNonTraite, 0.012415588835669756));
    EXPECT_TRUE(Near(r.dTassSousPointes, 0.0005301786185095015, 1e-7));
    // Stiffness method.
    EXPECT_TRUE(Near(r.dRaideurSol, 11.586798583468745));
    EXPECT_TRUE(Near(r.dHauteurInfluence, 5.0));
    EXPECT_TRUE(Near(r.dRaideurColonne, 12.000149998650008));
    EXPECT_TRUE(Near(r.dRaideurEquivalente, 11.70367094270434));
    EXPECT_TRUE(Near(r.dTassementRaideur, 0.012816491572116931));
    EXPECT_TRUE(Near(r.dTassementRaideurMajore, 0.015078225378961096));
    EXPECT_TRUE(Near(r.dEffortSol, 0.1747083604621689));
    EXPECT_TRUE(Near(r.dEffortColonne, 0.18094096626098452));
    EXPECT_TRUE(Near(r.dRaccourcissementColonne, 0.015078225378961098));
    EXPECT_TRUE(Near(r.dTassementTotalColonnes, 0.015078225378961098 + 0.0005301786185095015));
    // Priebe with the group chart and FHWA.
    EXPECT_TRUE(Near(r.dTassPriebeSemelle, 0.018956533504156055));
    EXPECT_TRUE(Near(r.dSTotalColonnes, 0.018956533504156055 + 0.0005301786185095015));
    EXPECT_TRUE(Near(r.dTassFHWA, 0.021609526238930147));
    EXPECT_EQ(r.nIndiceProfondeurColonnes, 0);
    EXPECT_TRUE(Near(r.GetCourbeFHWA(2, 3), 0.036741319440793285)) << "Boussinesq under the centre at 2.5 m";
    EXPECT_TRUE(Near(r.GetCourbeFHWA(9, 0), 390.24019198276414));
    EXPECT_TRUE(r.vTassAlpan.empty()) << "rafts only";
}

// Each curve of Priebe's chart is a settlement ratio from z/D = 0 down to its first zero or its first
// turn upwards; a count between two charted ones is read on both, down to the shorter range. Ranges from
// the coefficients in exact arithmetic (tests/working/stone_columns.py, curve_range).
TEST(StoneColumnPriebe, ChartRangeOfEveryColumnCount)
{
    struct Case {
        int n;
        double range;
        const char* why;
    };
    const Case cases[] = {
        {1, 17.104994506057665, "the single column's curve reaches 0"},
        {4, 20.943030068735425, "reaches 0"},
        {9, 23.066647246940192, "reaches 0"},
        {16, 16.778267215322558, "turns upwards"},
        {36, 38.34867868413221, "turns upwards"},
        {64, 71.90951111452978, "reaches 0"},
        {100, 46.66546660856511, "reaches 0"},
        {225, 51.23298927106407, "reaches 0"},
        {400, 37.981370527842046, "turns upwards"},
        {900, 33.83894066055018, "turns upwards"},
        {1600, 30.481469520309474, "turns upwards"},
        {2, 17.104994506057665, "between 1 and 4: the single column's"},
        {6, 20.943030068735425, "between 4 and 9: the four columns'"},
        {10, 16.778267215322558, "between 9 and 16: the sixteen columns'"},
        {20, 16.778267215322558, "between 16 and 36: the sixteen columns'"},
        {50, 38.34867868413221, "between 36 and 64"},
        {300, 37.981370527842046, "between 225 and 400"},
        {1000, 30.481469520309474, "between 900 and 1600"},
        {0, 0.0, "no column: outside the chart"},
        {1601, 0.0, "more than the largest group"},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PriebeChartDepthRange(c.n), c.range, 1e-9) << c.n << ": " << c.why;
}

// Beyond the range of its count's curve Priebe's settlement under the footing is not computed, and only
// it: the run goes on, the record says how far the columns reach and the range, and every other method
// gives its result. Six columns of 0.6 m from 1 m (range 20.94): 11.5 m long they end at z/D = 20.83,
// 12 m long at 21.67. Values: tests/working/stone_columns.py with these lengths.
TEST_F(StoneColumnTest, PriebeUnderAFootingIsLeftOutBeyondItsChartOnly)
{
    struct Case {
        double length;
        bool inside;
        double priebe;     // m, the treated layer under the footing
        double priebeRaft; // m, the overburden factor's method
        double fhwa;       // m
        double me;         // cm, Menard on the improved ground
        double below;      // m
    };
    const Case cases[] = {
        {11.5, true, 0.022307831644990637, 0.06511575474686981, 0.022972291666149742, 0.6099048781416772,
         8.46539136660409e-05},
        {12.0, false, 0.0, 0.06673019615972246, 0.023004801779710725, 0.6097625809521229, 7.387577617383456e-05},
    };
    for (const Case& k : cases) {
        MakeFooting();
        colonnes_.dLongueur = k.length;
        resultat_ = CFeuilleResultat();
        recorder_.Clear();
        ASSERT_TRUE(Bearing()) << k.length;
        ASSERT_TRUE(Settlement()) << k.length << ::testing::PrintToString(Shown());
        EXPECT_TRUE(Shown().empty()) << k.length << ": the run says it, not the computation";
        const CFeuilleResultat& r = resultat_;
        EXPECT_EQ(r.bPriebeSemelleHorsAbaque, !k.inside) << k.length;
        EXPECT_TRUE(Near(r.dPriebeSemelleRapportZD, (1.0 + k.length) / 0.6)) << k.length;
        EXPECT_NEAR(r.dPriebeSemelleLimiteAbaque, 20.943030068735425, 1e-9) << k.length;
        EXPECT_TRUE(Near(r.dTassPriebeSemelle, k.priebe, 1e-7)) << k.length;
        EXPECT_TRUE(Near(r.dSTotalColonnes, k.inside ? k.priebe + k.below : 0.0, 1e-7)) << k.length;
        EXPECT_TRUE(Near(r.dTassPriebeRadier, k.priebeRaft)) << k.length;
        EXPECT_TRUE(Near(r.dTassFHWA, k.fhwa)) << k.length;
        EXPECT_TRUE(Near(r.dSRun3, k.me)) << k.length;
        EXPECT_TRUE(Near(r.dTassSousPointes, k.below, 1e-7)) << k.length;
        EXPECT_TRUE(Near(r.dRaccourcissementColonne, 0.015078225378961098)) << k.length;
    }
    // A count the chart has no curve for: nothing read from it (the settlement entry then leaves Priebe
    // out as above).
    MakeFooting();
    for (const int columns : {0, 1601}) {
        colonnes_.nNbColonnes = columns;
        recorder_.Clear();
        const PriebeChartReach reach = ReachOfPriebeChart(colonnes_, sondage_);
        EXPECT_FALSE(reach.inside) << columns;
        EXPECT_EQ(reach.range, 0.0) << columns;
        double settlement = -1.0;
        EXPECT_EQ(calcul_.ComputeSettlementPriebeFooting(&settlement, charge_, &colonnes_, &sondage_,
                                                         &project_.DonneesGenerales), 3) << columns;
        EXPECT_EQ(settlement, 0.0) << columns;
        EXPECT_TRUE(Shown().empty()) << columns;
    }
}

// A computation whose area ratio fails at the column top only: the bearing entry must not go on with
// undefined areas.
class AreaRatioFailingAtTop : public CCalculColBal {
public:
    double top = 0.0;
    int ComputeAreaRatio(double* pA, double* pAc, double* pAire, double* pAs, const CColonneBallastees& colonnes,
                         double z, const CValPressio* pSondage) override
    {
        if (z == top)
            return 1;
        return CCalculColBal::ComputeAreaRatio(pA, pAc, pAire, pAs, colonnes, z, pSondage);
    }
};

TEST_F(StoneColumnTest, FailedAreaRatioEndsTheBearingWithItsMessage)
{
    MakeFooting();
    AreaRatioFailingAtTop calcul;
    calcul.top = 1.0;
    EXPECT_FALSE(calcul.ComputeColumnBearingCapacity(&resultat_, &colonnes_, &sondage_, &sol_, &charge_,
                                                     &project_.DonneesGenerales));
    EXPECT_EQ(Shown(), std::vector<int>{10083});
    EXPECT_EQ(resultat_.dQAdmElsComposite, 0.0);
}

TEST_F(StoneColumnTest, UnknownLayoutUnderARaftFailsWithItsMessage)
{
    colonnes_.nTypeImplantation = 4;
    EXPECT_FALSE(Bearing());
    EXPECT_EQ(Shown(), std::vector<int>{10077});
    recorder_.Clear();
    EXPECT_FALSE(Settlement());
    EXPECT_EQ(Shown(), std::vector<int>{10077});
}

// Every value that a formula divides by is checked before any result is written: a message, false, and
// nothing infinite or undefined in the record.
TEST_F(StoneColumnTest, DataThatWouldDivideByZeroIsRefused)
{
    struct Case {
        const char* why;
        void (*change)(CColonneBallastees&, CValPressio&, CChargeColBal&);
        bool footing;
        int text;
    };
    const Case cases[] = {
        {"raft without mesh", [](CColonneBallastees& c, CValPressio&, CChargeColBal&) { c.dTailleMaille = 0.0; }, false,
         10241},
        {"columns without length", [](CColonneBallastees& c, CValPressio&, CChargeColBal&) { c.dLongueur = 0.0; },
         false, 10241},
        {"columns without diameter", [](CColonneBallastees& c, CValPressio&, CChargeColBal&) { c.dDiametre = 0.0; },
         false, 10241},
        {"footing without width",
         [](CColonneBallastees& c, CValPressio&, CChargeColBal&) { c.dLargeurFondation = 0.0; }, true, 10241},
        {"footing without columns", [](CColonneBallastees& c, CValPressio&, CChargeColBal&) { c.nNbColonnes = 0; },
         true, 10241},
        {"no oedometric modulus",
         [](CColonneBallastees& c, CValPressio&, CChargeColBal&) { c.dModuleOedometrique = 0.0; }, false, 10242},
        {"Poisson ratio 0.5", [](CColonneBallastees& c, CValPressio&, CChargeColBal&) { c.dCoefPoisson = 0.5; },
         false, 10242},
        {"friction angle 0", [](CColonneBallastees& c, CValPressio&, CChargeColBal&) { c.dAngleFrottement = 0.0; },
         true, 10242},
        {"no load", [](CColonneBallastees&, CValPressio&, CChargeColBal& q) { q.dCharge = 0.0; }, false, 10244},
        {"a point without modulus", [](CColonneBallastees&, CValPressio& s, CChargeColBal&) { s.vValeur2[5] = 0.0; },
         false, 10243},
        {"a point without alpha", [](CColonneBallastees&, CValPressio& s, CChargeColBal&) { s.vValeur3[12] = 0.0; },
         false, 10243},
        {"a point without factor", [](CColonneBallastees&, CValPressio& s, CChargeColBal&) { s.vValeur6[0] = 0.0; },
         false, 10243},
        {"a varying diameter of 0 along the columns",
         [](CColonneBallastees& c, CValPressio&, CChargeColBal&) { c.bDiametreConstant = false; }, false, 10243},
        {"columns filling the cell", [](CColonneBallastees& c, CValPressio&, CChargeColBal&) { c.dDiametre = 2.9; },
         false, 10246},
        {"columns covering the footing",
         [](CColonneBallastees& c, CValPressio&, CChargeColBal&) { c.nNbColonnes = 22; }, true, 10246},
        {"a sounding that stops above the column bottom",
         [](CColonneBallastees& c, CValPressio&, CChargeColBal&) { c.dLongueur = 25.0; }, false, 10000},
    };
    for (const Case& c : cases) {
        for (int entry = 0; entry < 2; ++entry) {
            MakeRaft();
            if (c.footing)
                MakeFooting();
            resultat_ = CFeuilleResultat();
            recorder_.Clear();
            c.change(colonnes_, sondage_, charge_);
            EXPECT_FALSE(entry == 0 ? Bearing() : Settlement()) << c.why;
            EXPECT_EQ(Shown(), std::vector<int>{c.text}) << c.why;
            EXPECT_EQ(resultat_.dPressionPassiveColonne, 0.0) << c.why;
            EXPECT_EQ(resultat_.dTassPriebeRadier, 0.0) << c.why;
        }
    }
}

TEST_F(StoneColumnTest, UntreatedGroundThatDoesNotSettleStopsTheStiffnessMethod)
{
    MakeFooting();
    charge_.dCharge = 15.0; // below q'0 = 18 kPa: no Menard settlement
    ASSERT_TRUE(Bearing());
    EXPECT_FALSE(Settlement());
    EXPECT_EQ(Shown(), std::vector<int>{10245});
    EXPECT_EQ(resultat_.dRaideurSol, 0.0) << "no infinite soil stiffness";
}

TEST_F(StoneColumnTest, DiameterThatVariesWithDepth)
{
    // Column 5 of the sounding: 0.9 m at the top down to 0.7 m; triangular mesh.
    const double diametres[] = {0.9, 0.9, 0.88, 0.85, 0.8, 0.78, 0.75, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7};
    for (int k = 0; k < 14; ++k)
        sondage_.vValeur5[static_cast<size_t>(k)] = diametres[k];
    colonnes_.bDiametreConstant = false;
    colonnes_.dDiametre = 0.0;
    colonnes_.nTypeImplantation = 1;
    ASSERT_TRUE(Bearing());
    ASSERT_TRUE(Settlement());
    const CFeuilleResultat& r = resultat_;
    EXPECT_TRUE(Near(r.dPlEquivalentRemblai, 0.32846655803201985));
    EXPECT_TRUE(Near(r.dQAdmElsComposite, 0.21833453877564618));
    EXPECT_TRUE(Near(r.vPleEtoileFasc62[0], 0.4821089457825867));
    EXPECT_TRUE(Near(r.dColBalDiviseur, 1.4666211983994608));
    EXPECT_TRUE(Near(r.dCohesionEquivalente, 406.6097462773012));
    EXPECT_TRUE(Near(r.dTassPriebeRadier, 0.059175721582075055));
    EXPECT_TRUE(Near(r.dIntegraleEi, 0.05981109708014152));
    EXPECT_TRUE(Near(r.dTassFHWA, 0.0621419000082286));
}

TEST_F(StoneColumnTest, SoundingThatStartsBelowTheColumnTop)
{
    // First test at 2.5 m, columns from 1 m with D = 0.8 m: the windows of the top 0.7 m lie wholly above
    // the sounding and are left out; the geometric means of the deeper windows give ple*
    // (tests/working/stone_columns_start_below.py).
    CValPressio s;
    for (int k = 2; k < sondage_.Count(); ++k)
        s.AddPoint6(sondage_.vProfondeur[k], sondage_.vValeur1[k], sondage_.vValeur2[k], sondage_.vValeur3[k],
                    sondage_.vValeur4[k], 0.0, sondage_.vValeur6[k]);
    s.bValeurUniforme = false;
    sondage_ = s;
    ASSERT_TRUE(Bearing());
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(Near(resultat_.dPlEquivalentRemblai, 0.2713827579182104));
    EXPECT_TRUE(Near(resultat_.dPressionPassiveColonne, 1.14082414040487));
    ASSERT_TRUE(Settlement());

    // One test below the column bottom: no window along the columns holds a limit pressure, so there is
    // no ple* (not 1.5 Pl).
    sondage_.Clear();
    sondage_.AddPoint6(8.0, 0.5, 5.0, 0.5, 18.0, 0.0, 1.0);
    sondage_.bValeurUniforme = false;
    resultat_ = CFeuilleResultat();
    recorder_.Clear();
    EXPECT_FALSE(Bearing());
    EXPECT_EQ(Shown(), std::vector<int>{10020});
    EXPECT_EQ(resultat_.dPlEquivalentRemblai, 0.0);
}

TEST_F(StoneColumnTest, PlainPriebeSettlementWithoutOverburden)
{
    double s = 0.0;
    EXPECT_EQ(calcul_.ComputeSettlementPriebe(&s, charge_, &colonnes_, &sondage_), 0);
    EXPECT_TRUE(Near(s, 0.06557410479178093));
}

TEST_F(StoneColumnTest, SettlementHelpersAtTheirLimits)
{
    double s = -1.0;
    colonnes_.dProfondeurSubstratum = 7.0; // the column bottom
    EXPECT_EQ(calcul_.ComputeSettlementBelowColumns(&s, charge_, &sondage_, &colonnes_), 0);
    EXPECT_EQ(s, 0.0);

    CValPressio un;
    un.AddPoint6(3.0, 0.5, 5.0, 0.5, 18.0, 0.0, 1.0);
    double total = -1.0;
    int indice = -1;
    std::array<std::vector<double>, 10> courbes;
    EXPECT_EQ(calcul_.ComputeSettlementFHWA(&total, &indice, courbes, &un, &colonnes_, &charge_,
                                            &project_.DonneesGenerales),
              0);
    EXPECT_EQ(total, 0.0);
    EXPECT_TRUE(courbes[0].empty());

    // The untreated settlement over columns that start above the sounding extrapolates the profile and
    // tells the data sketch.
    colonnes_.dProfondeurTF = 0.0;
    colonnes_.dEncastrementFondation = 0.2;
    EXPECT_EQ(calcul_.ComputeUntreatedSettlement(&s, charge_, &colonnes_, &sondage_), 0);
    EXPECT_TRUE(g_FeuilleResultat.bValeurHautExtrapolee);
}

// Columns 1e-13 m long whose top lies 500 m deep: the hundred windows along them are 1e-15 m apart, less
// than half the spacing of doubles there (about 5.7e-14 m), so a step no longer moves the window down.
// The walk stops with its message instead of running for ever.
TEST_F(StoneColumnTest, AWindowStepLostInTheDepthStopsWithItsMessage)
{
    colonnes_.dProfondeurTF = 499.5;
    colonnes_.dEncastrementFondation = 0.5;
    colonnes_.dLongueur = 1e-13;
    colonnes_.dProfondeurSubstratum = 600.0;
    sondage_.AddPoint6(600.0, 2.4, 30.0, 0.33, 20.0, 0.0, 1.0);
    EXPECT_FALSE(Bearing());
    EXPECT_EQ(Shown(), std::vector<int>{45202});
}

} // namespace
