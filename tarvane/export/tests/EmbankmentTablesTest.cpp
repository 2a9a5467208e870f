#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/NumberText.h"
#include "tarvane/calc/embankment/CalculRemblai.h"
#include "tarvane/export/ExportRunTables.h"
#include "tarvane/export/tests/ExportTestSupport.h"
#include "tarvane/model/ResultatsOedoRemblai.h"

using namespace OrvaExportDatas;

namespace {

using EmbankmentTables = ExportTest;

double Number(const std::string& text)
{
    double v = -999.0;
    EXPECT_TRUE(platform::ParseDouble(text, v)) << "'" << text << "'";
    return v;
}

} // namespace

TEST_F(EmbankmentTables, ComputedPressuremeterEmbankment)
{
    // The wide load of the embankment computation's tests: 1000 m crest, 2 m of fill at
    // 20 kN/m3 (40 kPa), Pl = 1 MPa and Em = 10 MPa, alpha 0.5, ten layers of 1 m, no correction
    // beyond punching: 0.2 cm per layer, 2 cm under the centre (to 4e-6 of the value: the load
    // is wide, not infinite).
    CRemblai& e = g_Remblai;
    e.dLargeurCrete = 1000.0;
    e.dHauteur = 2.0;
    e.dPoidsVolumique = 20.0;
    e.pentes[0] = {0.0, 4};
    CValPressio sounding;
    sounding.AddPoint3(0.0, 1.0, 10.0, 0.5);
    sounding.AddPoint3(1500.0, 1.0, 10.0, 0.5);
    sounding.bValeurUniforme = true;
    sounding.dValeurUniforme = 0.5;
    g_DonneesGenerales.GetSoundings(0) = {sounding};
    g_ConfigSortie.nSettlementLayers = 10;
    g_ConfigSortie.dIntegrationDepth = 10.0;
    g_ConfigSortie.nEmbankmentCorrection = 2;
    g_ConfigSortie.g_testKind = 0;
    g_ConfigSortie.g_foundationKind = 1;
    g_ConfigSortie.g_calcKind = 0;
    CCalculRemblai calc;
    ASSERT_TRUE(calc.ComputeResultPoints(&g_FeuilleResultat, &g_Remblai, &sounding, nullptr, &g_DonneesGenerales));

    AddCalculationTables(tables_, project_);
    ASSERT_EQ(tables_.tables.size(), 5u);
    const char* keys[] = {"KEY_PRESS_SUPP", "KEY_PRESS_DATA", "KEY_REMB_RES", "KEY_REMB_COUPE", "KEY_REMB_PROF"};
    for (size_t k = 0; k < 5; ++k)
        EXPECT_EQ(tables_.tables[k]->header.key, keys[k]);
    EXPECT_EQ(tables_.title.value, "Calcul des tassement sous remblai");

    // Points table of an infinite embankment: x and the settlement alone.
    const std::string points = TableText(tables_, 2);
    EXPECT_EQ(LineOf(points, 3), "Position X;Tassement du remblai seul;");
    EXPECT_EQ(LineOf(points, 4), "(m);(cm);");
    const std::vector<std::string> centre = Fields(LineOf(points, 5));
    ASSERT_EQ(centre.size(), 2u);
    EXPECT_EQ(centre[0], "0");
    EXPECT_NEAR(Number(centre[1]), 2.0, 1e-5);

    // Section table: from pressuremeter data the settlements are in centimetres, and headed so; every x
    // under the 1000 m crest settles the 2 cm of the centre (to 4e-6 of the value).
    const std::string section = TableText(tables_, 3);
    EXPECT_EQ(LineOf(section, 3), "Position X;Tassement du remblai seul;");
    EXPECT_EQ(LineOf(section, 4), "(m);(cm);");
    // The row nearest the centre line.
    std::vector<std::string> centreRow;
    for (size_t k = 5; LineOf(section, k) != "" && LineOf(section, k) != "(no line)"; ++k) {
        const std::vector<std::string> f = Fields(LineOf(section, k));
        if (f.size() == 2 && (centreRow.empty() || std::fabs(Number(f[0])) < std::fabs(Number(centreRow[0]))))
            centreRow = f;
    }
    ASSERT_EQ(centreRow.size(), 2u);
    EXPECT_LT(std::fabs(Number(centreRow[0])), 10.0);
    EXPECT_NEAR(Number(centreRow[1]), 2.0, 1e-5);

    // Depth table: Pl, E, alpha of the sounding at each layer, then the increment and the
    // settlement from that depth down: 2, 1.8, ..., 0.2 cm.
    const std::string depth = TableText(tables_, 4);
    EXPECT_EQ(LineOf(depth, 3), "Profondeur;Pression limite;Module pressiomètrique;alpha;"
                                "Contrainte dû au remblai (Pos X=0 m);Tassement dû au remblai (Pos X=0 m);");
    for (size_t layer = 0; layer < 10; ++layer) {
        const std::vector<std::string> f = Fields(LineOf(depth, 5 + layer));
        ASSERT_EQ(f.size(), 6u) << layer;
        EXPECT_EQ(f[1], "1");
        EXPECT_EQ(f[2], "10");
        EXPECT_EQ(f[3], "0.5");
        EXPECT_NEAR(Number(f[4]), 40.0, 4e-6 * 40.0) << layer;
        EXPECT_NEAR(Number(f[5]), 0.2 * static_cast<double>(10 - layer), 1e-5) << layer;
    }
}

TEST_F(EmbankmentTables, OedometricTablesFromFilledRecords)
{
    // One point: degree 0.5 of a primary settlement 0.2 m with a secondary 0.01 m gives
    // CONS 50, TASS_TOT 0.5 x 0.2 + 0.01 = 0.11 m, and 11 cm in the time table.
    const std::vector<CPointReel> points{CPointReel(12.5, 3.0)};
    const std::vector<double> primary{0.2};
    const std::vector<double> t95{864000.0};                 // 10 days
    const std::vector<std::vector<double>> toTarget{{172800.0, 0.0}}; // 2 days; never
    const std::vector<std::vector<double>> degree{{0.5, 1.0}};
    const std::vector<std::vector<double>> secondary{{0.01, 0.02}};
    tables_.AddEmbankmentOedoTable(false, "Resultat", "en fonction de chaque point de calcul", points, primary, t95, 0, 95.0,
                                   {5.0, 90.0}, {0, 1}, toTarget, {30.0, 2.0}, {2, 9}, degree, secondary);
    const std::string oedo = TableText(tables_, 0);
    EXPECT_EQ(LineOf(oedo, 3),
              "Position X / Centre;Position Y / Centre;Tassement primaire;Temps Consolidation à 95%;"
              "Temps Tassement : 5 cm;Temps Tassement : 90 %;"
              "Tassement secondaire à 30 jour(s);Consolidation à 30 jour(s);Tassement total à 30 jour(s);"
              "Tassement secondaire à 2;Consolidation à 2;Tassement total à 2;");
    EXPECT_EQ(LineOf(oedo, 4), "(m);(m);(m);(j);(j);(j);(m);(%);(m);(m);(%);(m);");
    // A target never reached within the time steps (0 in the record, "Non Calc." on the page) has no
    // figure, not 0 days.
    EXPECT_EQ(LineOf(oedo, 5), "12.5;3;0.2;10;2;;0.01;50;0.11;0.02;100;0.22;");

    // The same once the time stepping ran to 366 days and left the point at 80 %: 95 % and 90 % were not
    // reached within it, and the cells say so; a residual of 5 cm (0.2 m x 20 % = 4 cm left) was.
    CExportTableCollection stepped;
    stepped.AddEmbankmentOedoTable(false, "Resultat", "", points, primary, {0.0}, 0, 95.0, {5.0, 90.0}, {0, 1},
                                   toTarget, {30.0, 2.0}, {2, 9}, degree, secondary, {{0.0, 0.5, 0.8}}, 31622400.0);
    EXPECT_EQ(LineOf(TableText(stepped, 0), 5), "12.5;3;0.2;> 366;2;> 366;0.01;50;0.11;0.02;100;0.22;");

    // The start of the secondary settlement is named for what the record holds: the time a degree of
    // consolidation the project chose (80 %) is reached, or the time the project gives (unit 3, days:
    // 100 days = 8640000 s, no time to 95 % at all).
    CExportTableCollection starts;
    starts.AddEmbankmentOedoTable(true, "Resultat", "", points, primary, {8640000.0}, 0, 80.0, {}, {}, {}, {}, {}, {}, {});
    starts.AddEmbankmentOedoTable(true, "Resultat", "", points, primary, {8640000.0}, 3, 100.0, {}, {}, {}, {}, {}, {}, {});
    EXPECT_EQ(LineOf(TableText(starts, 0), 3), "Position X / Centre;Tassement primaire;Temps Consolidation à 80%;");
    EXPECT_EQ(LineOf(TableText(starts, 1), 3), "Position X / Centre;Tassement primaire;" + GetText(46601) + ";");
    EXPECT_EQ(LineOf(TableText(starts, 1), 5), "12.5;0.2;100;");

    tables_.AddEmbankmentTimeTable(false, false, false, points, {0.0, 86400.0}, {&primary, nullptr, nullptr},
                                   {&degree, nullptr, nullptr}, {&secondary, nullptr, nullptr});
    const std::string time = TableText(tables_, 1);
    EXPECT_EQ(LineOf(time, 3), "Temps;Tassement total dû au remblai seul(Pos X=12.5 m-Y=3 m);");
    EXPECT_EQ(LineOf(time, 5), "0;11;");
    EXPECT_EQ(LineOf(time, 6), "1;22;");

    // Three sub-layers settling 0.01, 0.02, 0.03 m from the top: 6, 5 and 3 cm from each depth down.
    std::vector<CResultatsOedoRemblai> layers(3);
    const double own[3] = {0.01, 0.02, 0.03};
    for (size_t k = 0; k < 3; ++k) {
        layers[k].dProfondeur = static_cast<double>(k);
        layers[k].dSigmaV0 = 10.0 * static_cast<double>(k);
        layers[k].dSigmaP = 50.0;
        layers[k].vDeltaSigma = {40.0 - static_cast<double>(k)};
        layers[k].vTassement = {own[k]};
    }
    tables_.AddEmbankmentDepthTable(true, false, false, {CPointReel(12.5, 3.0)}, layers);
    const std::string depth = TableText(tables_, 2);
    EXPECT_EQ(LineOf(depth, 3), "Profondeur;Contrainte de pré-consolidation (σ'p);Contrainte initiale (σ'v0);"
                                "Contrainte dû au remblai (Pos X=12.5 m);Tassement dû au remblai (Pos X=12.5 m);");
    EXPECT_EQ(LineOf(depth, 5), "0;50;0;40;6;");
    EXPECT_EQ(LineOf(depth, 6), "1;50;10;39;5;");
    EXPECT_EQ(LineOf(depth, 7), "2;50;20;38;3;");

    // No calculation point: every per-point column is empty, the time table has "Temps" alone.
    tables_.AddEmbankmentTimeTable(true, true, true, {}, {0.0}, {nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr},
                                   {nullptr, nullptr, nullptr});
    EXPECT_EQ(LineOf(TableText(tables_, 3), 3), "Temps;");
}

TEST_F(EmbankmentTables, GridTables)
{
    // The grid's values have no heading: the comment gives their unit.
    tables_.AddEmbankmentIsoTable({0.0, 5.0, 10.0}, {0.0, 20.0}, {{1.5, 2.0, 2.5}, {1.0, 1.25, 1.5}}, "(cm)");
    EXPECT_EQ(TableText(tables_, 0), Lines({"Carte des tassements sous le remblai", "tassements aux nœuds de la grille (cm)", "",
                                            ";;X;(m)", ";;0;5;10;", "Y;0;1.5;2;2.5;", "(m);20;1;1.25;1.5;", ""}));

    const std::vector<std::vector<double>> matrix{{1e5, 0, 0, 0, 0, 0}, {0, 2e5, 0, 0, 0, 0}};
    tables_.AddCapStiffnessMatrixTable("ELU fondamental", matrix);
    tables_.AddCapStiffnessMatrixTable("ELS caractéristique", matrix);
    EXPECT_EQ(LineOf(TableText(tables_, 1), 0), "Matrice de rigidité du chevêtre - ELU fondamental");
    EXPECT_EQ(LineOf(TableText(tables_, 2), 0), "Matrice de rigidité du chevêtre - ELS caractéristique");
    EXPECT_EQ(LineOf(TableText(tables_, 1), 1), "(en kN, kN.m, m et radians)");
    EXPECT_EQ(LineOf(TableText(tables_, 1), 3), ";;;");
    EXPECT_EQ(LineOf(TableText(tables_, 1), 4), ";;;;;;;;");
    EXPECT_EQ(LineOf(TableText(tables_, 1), 5), ";;100000;0;0;0;0;0;");
    EXPECT_EQ(LineOf(TableText(tables_, 1), 6), ";;0;200000;0;0;0;0;");

    // Raft stiffness: two thicknesses of three moduli.
    std::vector<CCourbeRaideurRadier> curves(2);
    for (size_t t = 0; t < 2; ++t) {
        curves[t].dEpaisseur = 0.5 * static_cast<double>(t + 1);
        for (int k = 1; k <= 3; ++k)
            curves[t].vPoints.push_back({10.0 * k, static_cast<double>(k) + static_cast<double>(t), 0, 0, 0, 0, 0});
    }
    tables_.AddRaftStiffnessTable(curves);
    EXPECT_EQ(TableText(tables_, 3), Lines({"Raideurs du radier selon Terzaghi", "valeur kv en MPa/m", "", ";;Module Radier;(MPa)",
                                            ";;10;20;30;", "Epaisseur radier;0.5;1;2;3;", "(m);1;2;3;4;", ""}));
}
