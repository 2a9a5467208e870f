#include <gtest/gtest.h>

#include <limits>

#include "tarvane/calc/shallow/Calcul.h"
#include "tarvane/calc/shallow/CalculTrad.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/export/ExportRunTables.h"
#include "tarvane/export/tests/ExportTestSupport.h"
#include "tarvane/model/ValImposees.h"
#include "tarvane/model/ValPressio.h"

using namespace OrvaExportDatas;

// The tables of a footing computed by the landed shallow-foundation computation: the footing of
// the computation's own tests (rectangle B = 2 m, L = 3 m, D = 1.5 m, three load cases in
// magnitude mode, the third in the seismic situation), whose results were worked out
// independently there. tests/working/footing_tables.py prints the expected cells ("%g" of the
// worked values after each column's unit conversion).

namespace {

const double kPl[18] = {0.6, 0.9, 1.2, 1.0, 1.5, 1.8, 2.0, 2.2, 2.1, 2.5, 2.8, 3.0, 3.1, 3.3, 3.2, 3.5, 3.6, 3.8};
const double kEm[18] = {5, 8, 10, 9, 14, 16, 18, 20, 19, 22, 25, 27, 28, 30, 29, 32, 33, 35};

// Column `column` (from 0) of the data lines of a column table: the values of the load cases.
std::string ColumnValues(const std::string& table, size_t column, size_t rows)
{
    std::string out;
    for (size_t i = 0; i < rows; ++i) {
        const std::vector<std::string> f = Fields(LineOf(table, 5 + i));
        out += (column < f.size() ? f[column] : std::string("?")) + (i + 1 < rows ? ";" : "");
    }
    return out;
}

class FootingTables : public ExportTest {
protected:
    FootingTables()
    {
        CFondation& f = g_Fondation;
        f.nForme = 1;
        f.dB = 2.0;
        f.dL = 3.0;
        f.dProfondeurBase = 1.5;
        f.dHauteurEncastrement = 1.2;
        f.bChargesSaisies = true;
        f.nModeSaisieCharges = 1;
        f.vCharge = {1000.0, 1500.0, 800.0};
        f.vInclinaison = {0.0, 10.0, 5.0};
        f.vExcentriciteB = {0.1, 0.4, 0.05};
        f.vExcentriciteL = {0.0, 0.2, 0.1};
        f.vEtatLimite = {0, 1, 1};
        f.vSituation = {0, 3, 5};
        f.vbCourtTerme = {true, true, true};
        f.vTorseurs = {CTorseur(), CTorseur(), CTorseur()};
        f.vPression = {0.0, 0.0, 0.0};

        CDonneesGenerales& d = g_DonneesGenerales;
        d.nTypeSol = 2;
        d.nTypeSolNF = 1;
        d.bNappe = true;
        d.dProfNappe = 2.0;
        d.dGammaApresTravaux = 18.0;
        d.dGammaAvantTravaux = 19.0;
        d.dCohesionSousFondation = 5.0;
        d.dPhiSousFondation = 30.0;
        d.dModuleSousFondation = 20.0;
        d.dPoissonSousFondation = 0.3;
        d.nTypeSolSismique = 2;
        d.bSolFrottantSismique = true;
        d.dPhiSismique = 32.0;
        d.dDeltaSolStructure = 20.0;
        d.dGammaI = 1.2;
        d.dAgr = 1.6;
        d.dSSol = 1.35;
        d.dGravite = 9.81;

        g_ConfigSortie.g_testKind = 0;
        g_ConfigSortie.g_standard = 10;
        g_ConfigSortie.g_foundationKind = 0;
        g_ConfigSortie.g_calcKind = 0;
        g_ConfigSortie.nRefStressMethod = 0;

        for (int k = 0; k < 18; ++k)
            sondage_.AddPoint3(k + 1.0, kPl[k], kEm[k], 0.0);
        sondage_.bValeurUniforme = true;
        sondage_.dValeurUniforme = 0.5;
    }

    void Compute()
    {
        CCalcul calcul;
        ASSERT_TRUE(calcul.ComputeBearingCapacity(&g_FeuilleResultat, &g_Fondation, &sondage_, &imposees_, &g_DonneesGenerales));
        ASSERT_TRUE(calcul.ComputeSettlement(&g_FeuilleResultat, &g_Fondation, &sondage_, &imposees_, &g_DonneesGenerales));
    }

    CValPressio sondage_;
    CValImposees imposees_;
};

TEST_F(FootingTables, FasciculeAndDtuBearingTables)
{
    Compute();
    const CFeuilleResultat& r = g_FeuilleResultat;
    tables_.AddPressioBearingTable(g_Fondation, r, 3);
    tables_.AddPressioBearingTable(g_Fondation, r, 5);

    const std::string f62 = TableText(tables_, 0);
    EXPECT_EQ(LineOf(f62, 0), "Capacité portante");
    EXPECT_EQ(LineOf(f62, 1), "suivant le Fascicule 62 titre V");
    EXPECT_EQ(LineOf(f62, 3), "n°;qref;qmin;qmax;De;kp;ple;iδ;Bc;qu;CP;");
    EXPECT_EQ(LineOf(f62, 4), ";kPa;kPa;kPa;m;;MPa;;m;kPa;kPa;");
    EXPECT_EQ(LineOf(f62, 5), "1;191.667;116.667;216.667;0.666676;0.915557;1.02599;1;2;960.948;334.716;");
    EXPECT_EQ(LineOf(f62, 6), "2;410.337;0;547.115;0.675344;0.926064;1.01282;0.790123;1.8;959.534;392.142;");
    EXPECT_EQ(LineOf(f62, 7), "3;142.788;112.902;152.75;0.666676;0.915557;1.02599;0.891975;2;960.948;440.538;");
    EXPECT_EQ(LineOf(f62, 8), "");

    // DTU 13.12: no De, one kp repeated, the DTU ple, "iδβ".
    const std::string dtu = TableText(tables_, 1);
    EXPECT_EQ(LineOf(dtu, 1), "suivant le DTU 13.12");
    EXPECT_EQ(LineOf(dtu, 3), "n°;qref;qmin;qmax;kp;ple;iδβ;Bc;qu;CP;");
    EXPECT_EQ(ColumnValues(dtu, 4, 3), "0.95301;0.95301;0.95301");
    EXPECT_EQ(ColumnValues(dtu, 5, 3), "1.02865;1.01817;1.02865");
    EXPECT_EQ(ColumnValues(dtu, 8, 3), "1001.91;788.279;896.012");
    EXPECT_EQ(ColumnValues(dtu, 9, 3), "333.97;394.139;448.006");
}

// The c-phi table of DTU 13.12 gives the N-gamma its qu uses, the table's (18.1 at phi = 30 degrees,
// not 2 (Nq - 1) tan(phi) = 20.09), and names the unit weight under the base by what it is: with the
// water table at 2 m cutting [1.5, 1.5 + 1.5 B = 4.5 m], 10 - (10 - 18) x 0.5 / 3 = 11.3333 kN/m3 blended
// from the dry 18 and the buoyant 20 - 10.
TEST_F(FootingTables, CphiDtuFactorsAreThoseTheCalculationUses)
{
    CValPressio cphi;
    cphi.AddPoint3(0.0, 5.0, 30.0, 0.0);
    cphi.bValeurUniforme = false;
    cphi.dValeurUniforme = 18.0;
    cphi.dSecondeValeur = 20.0;
    g_ConfigSortie.g_testKind = 4;
    g_ConfigSortie.g_standard = 5;
    CCalculTrad calcul;
    ASSERT_TRUE(calcul.ComputeBearingCapacity(&g_FeuilleResultat, &g_Fondation, &cphi, &imposees_, &g_DonneesGenerales));
    tables_.AddTradBearingTable(g_Fondation, g_FeuilleResultat);
    const std::string factors = TableText(tables_, 0);
    EXPECT_EQ(LineOf(factors, 5), "Ngamma;;18.1;;") << factors;
    EXPECT_EQ(LineOf(factors, 6), "gamma;kN/m³;11.3333;;") << factors;
    // q0 = gamma D over the embedment height 1.2 m, in MPa, as qu and the allowable pressure take it.
    EXPECT_NEAR(g_FeuilleResultat.dQ0Trad, (10.0 + 8.0 * 0.5 / 3.0) * 1.2 / 1000.0, 1e-15);
}

TEST_F(FootingTables, PartialFactorTablesAndSeismicCheck)
{
    Compute();
    const CFeuilleResultat& r = g_FeuilleResultat;
    tables_.AddPressioBearingTableEC7(g_Fondation, r);
    tables_.AddSeismicBearingCheckTable(g_Fondation, r, true);

    const std::string nf = TableText(tables_, 0);
    EXPECT_EQ(LineOf(nf, 1), "suivant la NF P 94-261");
    EXPECT_EQ(LineOf(nf, 3), "n°;hr;De;kp;ple;iδ;iβ;iδβ;qnet;A';γ R:v;Rv:d;σR:d;Excentricité;Rh:d;")
        << "a ';' inside a column title would split it: it is written ':'";
    EXPECT_EQ(LineOf(nf, 4), ";m;m;;MPa;;;;kPa;m²;;kN;kPa;;kN;");
    EXPECT_EQ(ColumnValues(nf, 1, 3), "3;3;3");
    EXPECT_EQ(ColumnValues(nf, 3, 3), "1.20277;1.20277;1.20277");
    EXPECT_EQ(ColumnValues(nf, 5, 3), "1;0.675267;0.828804");
    EXPECT_EQ(ColumnValues(nf, 8, 3), "1234.03;833.299;1022.77");
    EXPECT_EQ(ColumnValues(nf, 9, 3), "5.4;3.12;5.32");
    EXPECT_EQ(ColumnValues(nf, 10, 3), "2.3;1.4;1.4");
    EXPECT_EQ(ColumnValues(nf, 11, 3), "2544;1677.15;3368.36");
    EXPECT_EQ(ColumnValues(nf, 12, 3), "468.712;517.611;630.39");
    EXPECT_EQ(ColumnValues(nf, 13, 3), "Vérifié;Vérifié;Vérifié");
    // Sliding is checked at the ultimate limit states only: the first case (situation 0, a serviceability
    // state, "Non calc.(ELS)" on its page) has no figure.
    EXPECT_EQ(ColumnValues(nf, 14, 3), ";704.85;380.267");

    // Only the third case is seismic: one row numbered 3. Purely frictional soil: no V-bar
    // criterion, "F Rd" last (17 columns).
    const std::string seismic = TableText(tables_, 1);
    EXPECT_EQ(LineOf(seismic, 0), "Vérification sismique de la portance (NF EN 1998-5, annexe F)");
    EXPECT_EQ(Fields(LineOf(seismic, 3)).size(), 17u);
    EXPECT_EQ(Fields(LineOf(seismic, 3)).back(), "F Rd");
    const std::vector<std::string> row = Fields(LineOf(seismic, 5));
    ASSERT_EQ(row.size(), 17u);
    EXPECT_EQ(row[0], "3");
    EXPECT_EQ(row[1], "796.956") << "Ned = 800 cos 5°";
    EXPECT_EQ(row[2], "69.7246") << "Ved = 800 sin 5°";
    EXPECT_EQ(row[3], "39.8478") << "Med = eB Ned";
    EXPECT_EQ(row[4], "1.5");
    EXPECT_EQ(row[7], "3664.23");
    EXPECT_EQ(row[14], "-0.559531");
    EXPECT_EQ(row[15], "Vérifié") << "criterion below 0";
    EXPECT_EQ(row[16], "232.055");
    EXPECT_EQ(LineOf(seismic, 6), "");

    tables_.AddSeismicBearingCheckTable(g_Fondation, r, false);
    EXPECT_EQ(Fields(LineOf(TableText(tables_, 2), 3)).size(), 18u) << "cohesive soil: V-bar criterion, no F Rd";

    // A vertical load at or above the seismic bearing capacity leaves the inequality without a value: the
    // calculation gives +infinity, not satisfied, which the table writes "Inf." (no failure of the run).
    CFeuilleResultat beyond = r;
    beyond.vCritereSeisme[2] = std::numeric_limits<double>::infinity();
    CExportTableCollection check;
    check.AddSeismicBearingCheckTable(g_Fondation, beyond, true);
    const std::vector<std::string> unsatisfied = Fields(LineOf(TableText(check, 0), 5));
    ASSERT_EQ(unsatisfied.size(), 17u);
    EXPECT_EQ(unsatisfied[14], "Inf.");
    EXPECT_EQ(unsatisfied[15], "Non vérifié");
    EXPECT_FALSE(FindNonFiniteCell(check));
}

TEST_F(FootingTables, LoadCasesAndSettlementTables)
{
    Compute();
    const CFeuilleResultat& r = g_FeuilleResultat;
    tables_.AddLoadCasesTable(g_Fondation, 0, 10, r);
    tables_.AddPressioSettlementTable(g_Fondation, 10, false, false, r);

    // Magnitudes under NF P 94-262 on a rectangle: both eccentricities and both moments.
    const std::string cases = TableText(tables_, 0);
    EXPECT_EQ(LineOf(cases, 0), "Cas de charges");
    EXPECT_EQ(LineOf(cases, 3), "n°;Etat-limite;F;δ;eB;eL;Vd;Hd;Mx;My;");
    EXPECT_EQ(LineOf(cases, 4), ";;(kN);(°);(m);(m);(kN);(kN);(kN.m);(kN.m);");
    const std::vector<std::string> first = Fields(LineOf(cases, 5));
    const std::vector<std::string> third = Fields(LineOf(cases, 7));
    ASSERT_EQ(first.size(), 10u);
    ASSERT_EQ(third.size(), 10u);
    EXPECT_EQ(first[1], g_Fondation.GetLoadCaseLabel(10, 0, 0));
    EXPECT_FALSE(first[1].empty());
    EXPECT_EQ(LineOf(cases, 5).substr(first[1].size() + 3), "1000;0;0.1;0;1000;0;0;100;");
    EXPECT_EQ(LineOf(cases, 7).substr(third[1].size() + 3), "800;5;0.05;0.1;796.956;69.7246;79.6956;39.8478;")
        << "Mx = eL V, My = eB V";

    // NF P 94-261 block of the Menard settlement, no reloading modulus, no soft layer.
    const std::string settlement = TableText(tables_, 1);
    EXPECT_EQ(LineOf(settlement, 0), "Tassements");
    EXPECT_EQ(LineOf(settlement, 3), "n°;qref;Ec;Ed;λc;λd;sc;sd;sf - Menard;sf - module de déformation;");
    EXPECT_EQ(ColumnValues(settlement, 8, 3), "0.687817;2.03444;0.526257");
    EXPECT_EQ(ColumnValues(settlement, 9, 3), "2.35743;5.73981;1.90702");

    tables_.AddPressioSettlementTable(g_Fondation, 3, true, true, r);
    EXPECT_EQ(LineOf(TableText(tables_, 2), 3),
              "n°;qref;Ec;Ed;λc;λd;sc;sd;Ec - module de rechargement;Ed - module de rechargement;"
              "Sc - module de rechargement;Sd - module de rechargement;S - tassement module rechargement;"
              "Tassement couche molle;sf - Menard;");
    // Cases 2 and 3 are at the ultimate limit state: under Fascicule 62 their settlements are not
    // computed, and their cells say so as the page does; qref stays.
    EXPECT_EQ(ColumnValues(TableText(tables_, 2), 6, 3), "0.273644;Non Calculé (ELU);Non Calculé (ELU)");
    EXPECT_EQ(ColumnValues(TableText(tables_, 2), 1, 3).find("Non"), std::string::npos);
}

// A centred load given as a torsor: eB = -My / Fz is a negative zero, written "0" as every zero is.
TEST_F(FootingTables, ACentredLoadHasAnEccentricityOfZeroNotMinusZero)
{
    CFondation& f = g_Fondation;
    f.nForme = 0;
    f.nModeSaisieCharges = 0;
    f.vTorseurs = {CTorseur(0.0, 0.0, 1000.0, 0.0, 0.0, 0.0)};
    f.vCharge = {0.0};
    f.vInclinaison = {0.0};
    f.vExcentriciteB = {0.0};
    f.vExcentriciteL = {0.0};
    f.vEtatLimite = {0};
    f.vSituation = {0};
    f.vbCourtTerme = {true};
    f.vPression = {0.0};
    tables_.AddLoadCasesTable(f, 0, 3, g_FeuilleResultat);
    const std::string cases = TableText(tables_, 0);
    EXPECT_EQ(LineOf(cases, 3), "n°;Etat-limite;Pz;Px;My;Vd;Hd;δ;eB;") << cases;
    const std::vector<std::string> row = Fields(LineOf(cases, 5));
    ASSERT_EQ(row.size(), 9u) << cases;
    EXPECT_EQ(row[8], "0") << LineOf(cases, 5);
    EXPECT_EQ(LineOf(cases, 5).find("-0"), std::string::npos) << LineOf(cases, 5);
}

TEST_F(FootingTables, SettlementsOfAnUltimateCaseAreGivenUnderNF94262Only)
{
    // A record filled by hand: each settlement list holds a value for every case but Ménard's total,
    // which holds the first case's only. Cases 2 and 3 are at the ultimate limit state (fixture). Under
    // NF P 94-262 the tables give the record's values for every case; under the other standards an
    // ultimate case's settlements are not computed, and every cell of its row after qref says so, as
    // its page does across the row and the series tables in each settlement cell.
    CFeuilleResultat r;
    r.vQRef = {100.0, 200.0, 300.0};
    r.vQRefBiax = {110.0, 210.0, 310.0};
    for (std::vector<double>* v : {&r.vEc, &r.vEd, &r.vLambdaC, &r.vLambdaD, &r.vTassSpherique, &r.vTassDeviatorique,
                                   &r.vEcEls, &r.vEdEls, &r.vLambdaCEls, &r.vLambdaDEls,
                                   &r.vTassSpheriqueEls, &r.vTassDeviatoriqueEls, &r.vTassMenardEls, &r.vTassElastique,
                                   &r.vIntegraleSchmertmann, &r.vC1Schmertmann, &r.vTassSchmertmannModif,
                                   &r.vTassSchmertmannModifEff, &r.vNMoyenBurland, &r.vTassBurland, &r.vTassAlpan})
        *v = {1.5, 2.5, 3.5};
    r.vTassMenard = {1.5};
    ASSERT_EQ(g_Fondation.vEtatLimite, (std::vector<int>{0, 1, 1}));
    const std::string notComputed = "Non Calculé (ELU)";
    for (int standard : {3, 5, 10}) {
        tables_.tables.clear();
        tables_.AddPressioSettlementTable(g_Fondation, standard, false, false, r);
        tables_.AddSchmertmannSettlementTable(g_Fondation, standard, r);
        tables_.AddSPTSettlementTable(g_Fondation, standard, r);
        for (size_t t = 0; t < 3; ++t) {
            const std::string text = TableText(tables_, t);
            const std::vector<std::string> first = Fields(LineOf(text, 5));
            for (size_t row = 6; row <= 7; ++row) {
                const std::vector<std::string> ultimate = Fields(LineOf(text, row));
                ASSERT_EQ(first.size(), ultimate.size()) << standard << " " << t << "\n" << text;
                EXPECT_EQ(ultimate[0], std::to_string(row - 4)) << standard << " " << t;
                EXPECT_FALSE(ultimate[1].empty()) << "qref, standard " << standard << " " << t;
                for (size_t c = 2; c < ultimate.size(); ++c) {
                    if (standard == 10)
                        EXPECT_EQ(ultimate[c].empty(), first[c].empty()) << "table " << t << ", column " << c;
                    else
                        EXPECT_EQ(ultimate[c], notComputed) << "standard " << standard << ", table " << t << ", column " << c;
                }
            }
        }
    }
}

TEST_F(FootingTables, ShortResultListsLeaveEmptyFields)
{
    // A record filled by hand: the lists hold fewer values than the footing has load cases.
    CFeuilleResultat r;
    r.vQRef = {100.0};
    r.vQu = {0.5};
    r.vSgammaDTU = {};
    r.vNMoyenBurland = {10.0, 12.0};
    r.vCnPeckBazaraa = {1.5};
    r.dSigmaV0Base = 0.0285;
    tables_.AddTradBearingTable(g_Fondation, r);
    const std::string trad = TableText(tables_, 1);
    EXPECT_EQ(ColumnValues(trad, 0, 3), "1;2;3");
    EXPECT_EQ(ColumnValues(trad, 3, 3), "100;;") << "copied list keeps its length";
    EXPECT_EQ(ColumnValues(trad, 6, 3), "1;1;1") << "sq is 1 for every case";
    EXPECT_EQ(ColumnValues(trad, 11, 3), "500;;") << "x 1000 of a missing value is empty, never a read past the end";

    tables_.AddSPTSettlementTable(g_Fondation, 10, r);
    const std::string spt = TableText(tables_, 2);
    EXPECT_EQ(ColumnValues(spt, 3, 3), "28.5;28.5;28.5") << "sigma'v0 stored in MPa, shown in kPa";
    EXPECT_EQ(ColumnValues(spt, 12, 3), "15;;") << "N* = Cn Nm where both exist";
}


TEST_F(FootingTables, BuildingEveryTableChangesNeitherProjectNorRecord)
{
    Compute();
    g_DonneesGenerales.GetSoundings(0) = {sondage_};
    // Deep soundings whose formation indices lie outside the name lists: the export must not
    // reset them, or the next save would store other formations.
    CValPressio deep;
    deep.AddPoint3(1.0, 0.5, 4.0, 99.0);
    deep.AddPoint3(2.0, 0.8, 6.0, -3.0);
    g_DonneesGenerales.GetSoundings(5) = {deep};
    g_DonneesGenerales.GetSoundings(6) = {deep};
    g_DonneesGenerales.GetSoundings(8) = {deep};
    g_DonneesGenerales.GetSoundings(10) = {deep};

    const std::string projectBefore = WriteProjectFile(project_);
    const CFeuilleResultat recordBefore = g_FeuilleResultat;

    const CProjet& p = project_;
    const CFeuilleResultat& r = p.FeuilleResultat;
    AddCalculationTables(tables_, p);
    for (int standard : {3, 5, 10}) {
        tables_.AddLoadCasesTable(p.Fondation, 1, standard, r);
        tables_.AddPressioBearingTable(p.Fondation, r, standard);
        tables_.AddPenetroBearingTable(p.Fondation, r, standard);
        tables_.AddSchmertmannSettlementTable(p.Fondation, standard, r);
        tables_.AddPressioSettlementTable(p.Fondation, standard, true, true, r);
    }
    tables_.AddPressioBearingTableEC7(p.Fondation, r);
    tables_.AddPenetroBearingTableEC7(p.Fondation, r);
    tables_.AddSPTBearingTable(p.Fondation, r, 2);
    tables_.AddSPTBearingTable(p.Fondation, r, 3);
    tables_.AddDTUBearingTable(p.Fondation, r);
    tables_.AddTradBearingTable(p.Fondation, r);
    tables_.AddTradBearingTableEC7(p.Fondation, r);
    tables_.AddSeismicBearingCheckTable(p.Fondation, r, false);
    tables_.AddSPTSettlementTable(p.Fondation, 10, r);
    tables_.AddRaftStiffnessTable(r.vCourbesRaideurRadier);
    tables_.AddDeepPressioSoundingTable(p.DonneesGenerales.GetSoundings(5)[0]);
    tables_.AddDeepPenetroSoundingTableWithSuffix(p.DonneesGenerales.GetSoundings(6)[0], "1");
    tables_.AddInclusionSoundingTable(p.DonneesGenerales.GetSoundings(8)[0]);
    tables_.AddGroupSoundingTable(p.DonneesGenerales.GetSoundings(10)[0]);
    ASSERT_GT(tables_.tables.size(), 30u);
    EXPECT_FALSE(tables_.CsvText().empty());

    EXPECT_EQ(WriteProjectFile(project_), projectBefore);
    EXPECT_EQ(g_DonneesGenerales.GetSoundings(5)[0].vValeur3, (std::vector<double>{99.0, -3.0}));
    EXPECT_EQ(r.vQu, recordBefore.vQu);
    EXPECT_EQ(r.vQRef, recordBefore.vQRef);
    EXPECT_EQ(r.vQRefBiax, recordBefore.vQRefBiax);
    EXPECT_EQ(r.vTassMenardEls, recordBefore.vTassMenardEls);
    EXPECT_EQ(r.vnExcentriciteOk, recordBefore.vnExcentriciteOk);
    EXPECT_EQ(r.vNMaxSeisme, recordBefore.vNMaxSeisme);
    EXPECT_EQ(r.vCourbesRaideurRadier, recordBefore.vCourbesRaideurRadier);
}

// The SPT settlement methods give no settlement outside their range (the pages show "-"): the table
// marks those cells as given for no figure, so that they are told from a value the calculation failed
// to give, which the run refuses. Case 1: every method in range. Case 2: Nm = 2, at or below
// Terzaghi-Peck's 3. Case 3: no effective stress for the water correction Cw, so neither Terzaghi-Peck
// nor Peck-Bazaraa.
TEST_F(FootingTables, SptMethodsOutsideTheirRangeGiveNoFigure)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CFeuilleResultat& r = g_FeuilleResultat;
    r.vQRef = {250.0, 250.0, 250.0};
    r.vNMoyenBurland = {10.0, 2.0, 10.0};
    r.vFsBurland = r.vFlBurland = r.vFtBurland = {1.0, 1.0, 1.0};
    r.vTassBurland = {3.0, 9.0, 3.0};
    r.vCwTerzaghiPeck = {1.0, 1.0, nan};
    r.vCdTerzaghiPeck = {0.8, 0.8, 0.8};
    r.vTassTerzaghiPeck = {5.0, nan, nan};
    r.vCnPeckBazaraa = {0.5, 0.5, 0.5};
    r.vTassPeckBazaraa = {4.0, 6.0, nan};
    r.vTassAlpan = {2.0, 7.0, 2.0};
    tables_.AddSPTSettlementTable(g_Fondation, 10, r);
    const std::string text = TableText(tables_, 0);
    EXPECT_EQ(LineOf(text, 5), "1;250;10;0;1;1;1;3;1;0.8;5;0.5;5;4;2;");
    EXPECT_EQ(LineOf(text, 6), "2;250;2;0;1;1;1;9;1;0.8;;0.5;1;6;7;");
    EXPECT_EQ(LineOf(text, 7), "3;250;10;0;1;1;1;3;;0.8;;0.5;5;;2;");
    EXPECT_FALSE(FindNonFiniteCell(tables_));

    // Inside the range a value that is not a number is no gap: case 1 of Terzaghi-Peck (Nm = 10 > 3, Cw = 1).
    r.vTassTerzaghiPeck[0] = nan;
    CExportTableCollection failed;
    failed.AddSPTSettlementTable(g_Fondation, 10, r);
    const std::optional<NonFiniteCell> found = FindNonFiniteCell(failed);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->column, "Terzaghi & Peck : sf");
    EXPECT_EQ(found->row, "1 (n° = 1)");
}

// With dynamic-penetrometer data the footing columns of the SPT-method table are Meyerhof's, as the
// page shows them (the record's own ultimate and allowable pressures then hold the DTU c-phi results).
TEST_F(FootingTables, DynamicPenetrometerFootingColumnsAreMeyerhofs)
{
    CFeuilleResultat& r = g_FeuilleResultat;
    r.vQuMeyerhoffPeneDyn = {0.669, 0.669, 0.669};
    r.vQAdmMeyerhoffPeneDyn = {0.223, 0.334, 0.334};
    r.vQu = {0.84, 0.80, 0.80};
    r.vQAdm = {0.29, 0.41, 0.41};
    tables_.AddSPTBearingTable(g_Fondation, r, 3);
    const std::string text = TableText(tables_, 0);
    EXPECT_EQ(ColumnValues(text, 4, 3), "0.669;0.669;0.669");
    EXPECT_EQ(ColumnValues(text, 5, 3), "0.223;0.334;0.334");
}

} // namespace
