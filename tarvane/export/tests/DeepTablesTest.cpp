/*
 * Checks the tables exported for deep foundations: rigid inclusions, skin friction, Frank and Zhao
 * settlement, pile groups and a single pile under lateral load. Most tests pass hand-made values
 * straight to one Add method and compare the captions, units and rows of the tables it appends,
 * found by their position in the collection. The last one fills the global pile, result and
 * configuration records instead and goes through AddCalculationTables, which picks the tables
 * itself. The figures are chosen so that a swapped column or a missed unit conversion shows in the
 * text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tarvane/export/ExportRunTables.h"
#include "tarvane/export/tests/ExportTestSupport.h"
#include "tarvane/model/FondationProf.h"
#include "tarvane/model/ResultatsLateraux.h"

using namespace OrvaExportDatas;

// No deep-foundation computation has landed yet: these tables are fed by records and sheet rows
// filled by hand with the members the computations will fill.

namespace {

using DeepTables = ExportTest;

// Each element holds the base plus its own index, so an exported figure tells which element it
// came from: 16 in a row of base 0, or 116 in one of base 100, is element 16.
LoadTransferRow Row(double base)
{
    LoadTransferRow row{};
    for (size_t k = 0; k < row.size(); ++k)
        row[k] = base + static_cast<double>(k);
    return row;
}

} // namespace

TEST_F(DeepTables, RigidInclusionLoadTransfer)
{
    const std::vector<LoadTransferRow> rows{Row(0.0), Row(100.0)};
    // Adds two tables, the rows and a value table with the block's modulus, so the three calls
    // here leave four tables.
    tables_.AddInclusionFootingStep1Table(rows, 45000.0);
    tables_.AddInclusionFootingStep1PileTable(rows);
    tables_.AddInclusionSettlementTable(rows);
    ASSERT_EQ(tables_.tables.size(), 4u);

    EXPECT_EQ(TableText(tables_, 0),
              Lines({"Tassement IR (semelle)- Step 1", "", "",
                     "Profondeur;Module du pieu;Déplacement du sol;Déplacement du pieu;frottement limite;frottement mobilisé;"
                     "Effort pieu;Effort sol;",
                     "(m);(MPa);(mm);(mm);(kPa);(kPa);(kN);(kN);", "0;4;16;15;6;5;8;7;", "100;104;116;115;106;105;108;107;", ""}));
    EXPECT_EQ(TableText(tables_, 1), Lines({"Resulat", "kPA", "", "Module monolithe E*;kPA;45000;;", ""}));
    EXPECT_EQ(LineOf(TableText(tables_, 2), 5), "0;4;15;6;5;8;7;") << "no soil displacement";
    // The columns do not follow the order of the row: elements 13, 14 and 15 come before 8 and 7,
    // and 17 is last.
    EXPECT_EQ(LineOf(TableText(tables_, 3), 5), "0;4;16;6;5;13;14;15;8;7;10;9;11;12;17;");
}

// Without the load-settlement option the inclusion's load transfer is not run and its rows hold zeros
// where the forces, frictions, displacements and stresses of the transfer stand: the tables keep the
// depths, the moduli, the soil's displacement where the model gives it apart from the transfer and the soil's own stresses, and say why the rest is not
// there; the block's modulus is "non calculé".
TEST_F(DeepTables, RigidInclusionWithoutTheLoadTransferExportsNoZerosAsResults)
{
    const std::vector<LoadTransferRow> rows{Row(0.0), Row(100.0)};
    // Having no modulus is what marks the transfer as not run for this table: the columns fed by
    // the transfer go, and the value table gives a text in place of a number.
    tables_.AddInclusionFootingStep1Table(rows, std::nullopt);
    tables_.AddInclusionFootingStep1PileTable(rows, false);
    tables_.AddInclusionSettlementTable(rows, false);
    // The second flag also drops the soil displacement, so element 16 disappears and
    // "0;4;16;11;12;" becomes "0;4;11;12;".
    tables_.AddInclusionSettlementTable(rows, false, false);
    ASSERT_EQ(tables_.tables.size(), 5u);
    const std::string why = GetText(31615);
    // An empty text would make the comment lines compared below match a table that explains
    // nothing.
    ASSERT_FALSE(why.empty());
    EXPECT_EQ(TableText(tables_, 0),
              Lines({"Tassement IR (semelle)- Step 1", why, "", "Profondeur;Module du pieu;Déplacement du sol;",
                     "(m);(MPa);(mm);", "0;4;16;", "100;104;116;", ""}));
    EXPECT_NE(TableText(tables_, 1).find(GetText(47800)), std::string::npos) << TableText(tables_, 1);
    EXPECT_EQ(LineOf(TableText(tables_, 2), 5), "0;4;") << "no soil displacement";
    EXPECT_EQ(LineOf(TableText(tables_, 3), 1), why);
    EXPECT_EQ(LineOf(TableText(tables_, 3), 3), "Profondeur;Module du pieu;Déplacement du sol;Delta Contrainte;Contrainte int;");
    EXPECT_EQ(LineOf(TableText(tables_, 3), 5), "0;4;16;11;12;");
    EXPECT_EQ(LineOf(TableText(tables_, 4), 5), "0;4;11;12;") << "a model that moves the soil only by the transfer";
}

TEST_F(DeepTables, SkinFrictionAndFrankZhao)
{
    // qs of 0.5 MPa is 500 kPa; under NF P 94-262 the sounding table adds fsol, alpha and qs max.
    const std::vector<double> depths{1.0, 2.0, 3.0};
    // Appends two tables, the values of the sounding and those used for Qs, each with its own
    // depths. Here fsol has two values for three depths, to test the short list.
    tables_.AddSoilFrictionTableFromValues(10, depths, {0.5, 0.06, 0.07}, {0.1, 0.2}, {1.5, 1.5, 1.5}, {0.2, 0.2, 0.2},
                                           {1.0, 2.0}, {0.05, 0.06}, "2");
    // With another first argument and empty lists, the sounding table keeps only depth and qs. No
    // sounding number is passed, so the caption ends without "n°:".
    tables_.AddSoilFrictionTable(3, depths, {0.5, 0.06, 0.07}, {}, {}, {}, {1.0}, {0.05});
    const std::string nf = TableText(tables_, 0);
    EXPECT_EQ(LineOf(nf, 0), "Valeurs de frottement latéral issue du sondage n°: 2");
    EXPECT_EQ(LineOf(nf, 3), "Profondeur;qs;fsol;alpha sol;qs max;");
    EXPECT_EQ(LineOf(nf, 5), "1;500;100;1.5;200;");
    EXPECT_EQ(LineOf(nf, 7), "3;70;;1.5;200;") << "fsol shorter than the depths: empty, never read past its end";
    EXPECT_EQ(LineOf(TableText(tables_, 1), 0), "Valeurs de frottement latéral pour calcul de Qs n°: 2");
    EXPECT_EQ(LineOf(TableText(tables_, 2), 0), "Valeurs de frottement latéral issue du sondage");
    EXPECT_EQ(LineOf(TableText(tables_, 2), 3), "Profondeur;qs;");
    EXPECT_EQ(LineOf(TableText(tables_, 3), 5), "1;50;");

    // The lists are given in column order and already in the units of the headings, so the figures
    // come out unconverted.
    tables_.AddFrankZhaoSettlementTable({0.0, 10.0}, {20000.0, 20000.0}, {50.0, 60.0}, {10.0, 5.0}, {300.0, 0.0},
                                        {0.0, 300.0}, {4.2, 3.9});
    EXPECT_EQ(TableText(tables_, 4),
              Lines({"Tassement suivant Frank et Zhao", "", "",
                     "Profondeur;Module du pieu;frottement limite;frottement mobilisé;Effort repris;Effort restant;déplacement;",
                     "(m);(MPa);(kPa);(kPa);(kN);(kN);(mm);", "0;20000;50;10;300;0;4.2;", "10;20000;60;5;0;300;3.9;", ""}));
}

TEST_F(DeepTables, PileGroupTables)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Terms S11, S22, S26, S33, S35, S44, S53, S55, S62, S66 of two piles; the third is missing.
    const std::vector<std::vector<double>> terms{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {inf, 2, 3, 4, nan, 6, 7, 8, 9, 10}};
    // Three piles are announced but only two lists of terms are given, so the third has to be
    // written as a line of empty fields.
    tables_.AddPileMatricesTable("ELU fondamental", CTorseur(0, 0, 1000, 0, 0, 0), 3, terms);
    const std::string s = TableText(tables_, 0);
    EXPECT_EQ(LineOf(s, 0), "Raideurs des pieux - ELU fondamental : Px = 0 kN, Py = 0 kN, Pz = 1000 kN, Mx = 0 kN.m, "
                            "My = 0 kN.m, Mz = 0 kN.m");
    EXPECT_EQ(LineOf(s, 1), "Matrice de Rigidité de chaque pieu");
    EXPECT_EQ(LineOf(s, 3), "Pieu n°;S11 : Pu/δu;S22 : Pv/δv;S26 : P'v/θw;S33 : Pw/δw;S35 : P'w/θv;S44 : Mu/θu;"
                            "S55 : Mv/θv;S53 : M'v/δw;S66 : Mw/θw;S62 : M'w/δv;");
    EXPECT_EQ(LineOf(s, 4), ";kN/m;kN/m;kN/rd;kN/m;kN/rd;(kN.m)/rd;(kN.m)/rd;(kN.m)/m;(kN.m)/rd;(kN.m)/m;");
    EXPECT_EQ(LineOf(s, 5), "1;1;2;3;4;5;6;8;7;10;9;")
        << "piles numbered from 1, as the pages and the per-pile tables number them; S55 before S53, S66 before S62";
    // The undefined term is written as text too, whereas an ordinary number cell leaves a NaN
    // empty.
    EXPECT_EQ(LineOf(s, 6), "2;Inf.;2;3;4;Inf.;6;8;7;10;9;") << "infinite or undefined terms are Inf.";
    EXPECT_EQ(LineOf(s, 7), "3;;;;;;;;;;;") << "a pile without terms: empty fields";

    // Three piles, two load cases: six pile tables, pile by pile within each case.
    std::vector<std::vector<double>> depth{{0, 1}, {0, 2}, {0, 3}};
    std::vector<std::vector<double>> values{{1, 2}, {3, 4}, {5, 6}};
    // Fifteen sets, one for each column, indexed by pile and then by depth. Set 0 is the depths
    // and the other fourteen point at the same values. Only pointers are handed over, so both
    // vectors must outlive the calls.
    std::array<const std::vector<std::vector<double>>*, 15> sets;
    sets.fill(&values);
    sets[0] = &depth;
    for (const char* label : {"ELU", "ELS"})
        tables_.AddGroupPileTable(label, 3, sets);
    ASSERT_EQ(tables_.tables.size(), 7u);
    EXPECT_EQ(LineOf(TableText(tables_, 1), 0), "Moments, Deplacements et efforts pour le pieu n° 1 à ELU");
    EXPECT_EQ(LineOf(TableText(tables_, 6), 0), "Moments, Deplacements et efforts pour le pieu n° 3 à ELS");
    EXPECT_EQ(LineOf(TableText(tables_, 3), 6), "3;6;6;6;6;6;6;6;6;6;6;6;6;6;6;");
    EXPECT_EQ(tables_.tables[6]->header.key, "KEY_PIEU");
}

TEST_F(DeepTables, SingleLateralPile)
{
    CFondationProf& pile = g_FondationProf;
    // The components are Px, Py, Pz, Mx, My, Mz, as the captions below show: 10, 100 and 5 come
    // out as Px, Pz and My.
    pile.vTorseurs = {CTorseur(10, 0, 100, 0, 5, 0), CTorseur(20, 0, 200, 0, 10, 0)};
    // The two codes of each load case make up its caption: 1 and 0 give "ELS fréquent" and "Court
    // terme". The second case pairs 7, which has no caption, with 2, "SISMIQUE".
    pile.vnTypeCas = {1, 7};
    pile.vnTypeCas2 = {0, 2};
    pile.vCasDeplacementSol.resize(1);
    // Soil-displacement cases carry their own codes: 0 gives "ELS quasi-permanent" and 1 "Long
    // terme".
    pile.vCasDeplacementSol[0].nEtatLimite = 0;
    pile.vCasDeplacementSol[0].nDuree = 1;
    CResultatsLateraux& r = g_FeuilleResultat.ResultatsLateraux;
    // Only depths and one list of plastification flags are filled. The other results stay empty,
    // to show that the columns remain in place with empty fields.
    r.blocX.vvProfondeur = {{0.0, 1.0}, {0.0}};
    r.blocX.vvnPlastification = {{0, 1}};
    r.blocDeplacementSol.vvProfondeur = {{0.0, 5.0}};
    // These two settings must stand before the call, since AddCalculationTables is given only the
    // collection and the project.
    g_ConfigSortie.g_foundationKind = 6;
    project_.calcModule = 1;

    AddCalculationTables(tables_, project_);
    ASSERT_EQ(tables_.tables.size(), 3u);
    EXPECT_EQ(tables_.title.value, "Calcul de pieu transversal");
    const std::string first = TableText(tables_, 0);
    EXPECT_EQ(LineOf(first, 0), "ELS fréquent : Px = 10 kN, Py = 0 kN, Pz = 100 kN, Mx = 0 kN.m, My = 5 kN.m, Mz = 0 kN.m - Court terme");
    // Searching backwards from position 0 can match only at the start, so this checks how the
    // heading begins without spelling out all sixteen titles.
    EXPECT_EQ(LineOf(first, 3).rfind("Profondeur;Pression ultime;Module de réaction du sol suivant l'axe  x;Réaction", 0), 0u);
    EXPECT_EQ(Fields(LineOf(first, 3)).size(), 16u);
    // The plastification flag is the fifth field, 0 at the first node and 1 at the second. The
    // fields around it have no result to show.
    EXPECT_EQ(LineOf(first, 5), "0;;;;0;;;;;;;;;;;;");
    EXPECT_EQ(LineOf(first, 6), "1;;;;1;;;;;;;;;;;;");
    EXPECT_EQ(LineOf(TableText(tables_, 1), 0), " : Px = 20 kN, Py = 0 kN, Pz = 200 kN, Mx = 0 kN.m, My = 10 kN.m, Mz = 0 kN.m - SISMIQUE")
        << "an unknown limit-state code gives no caption";
    const std::string soil = TableText(tables_, 2);
    EXPECT_EQ(LineOf(soil, 0), "ELS quasi-permanent - Long terme");
    EXPECT_EQ(LineOf(soil, 3), "Profondeur;Pression ultime;Module de réaction du sol;Deplacment du sol;Réaction du sol;"
                               "Plastification du pieu;Deplacement du pieu ;Rotation du pieu;Effort tranchant;Moment du pieu;");
    // The ultimate pressure of a soil-displacement case is the one of the load cases (each node's plateau
    // over the pile's width), in kPa.
    EXPECT_EQ(LineOf(soil, 4), "(m);(kPa);(kPa);(m);(kPa);;m;rd;kN;kN.m;");
    EXPECT_EQ(Fields(LineOf(soil, 6)).size(), 10u);
}
