// Series tables: one table per block of the series sheet, the block rule of the sheet (concrete check,
// load cases), the sheet's rows and cells (numbers from their value, texts kept) and the suffix.

#include "tarvane/export/tests/ExportTestSupport.h"

#include "tarvane/export/ExportTable.h"
#include "tarvane/model/Projet.h"
#include "tarvane/sheets/notes/SeriesSheet.h"

using namespace OrvaExportDatas;

namespace {

class SeriesTablesTest : public ExportTest {
protected:
    // A pile series under Fascicule 62 on pressuremeter data, 0 to 10 by 3, `curves` blocks of 101 points.
    void MakePileSeries(int curves)
    {
        g_calcModule = 1;
        g_ConfigSortie.g_calcKind = 1;
        g_ConfigSortie.g_foundationKind = 3;
        g_ConfigSortie.g_testKind = 0;
        g_ConfigSortie.g_standard = 3;
        g_ConfigSortie.nSeriesParam1 = 1628;
        g_ConfigSortie.dSeriesMin1 = 0;
        g_ConfigSortie.dSeriesMax1 = 10;
        g_ConfigSortie.dSeriesTableStep = 3;
        records_.assign(static_cast<std::size_t>(curves) * 101, CFeuilleResultat());
        for (std::size_t i = 0; i < records_.size(); ++i) {
            records_[i].dTassementCharge = 0.5 + 0.01 * static_cast<double>(i);
            records_[i].dQadmEluFond = 1.234567;
            records_[i].bTassementCalcule = i < 150;
            records_[i].dTassementPieu = 4.5;
            records_[i].dValeurParam1 = 0.1 * static_cast<double>(i % 101); // L of the step, 0 to 10
        }
        sheet_.summary = &summary_;
        sheet_.SetStepRecords(records_, static_cast<int>(records_.size()));
    }

    std::vector<CFeuilleResultat> records_;
    CFeuilleResultat summary_;
    CFeuilleResultatSerie sheet_;
};

const CExportTable& Table(const CExportTableCollection& c, std::size_t i)
{
    return dynamic_cast<const CExportTable&>(*c.tables.at(i));
}

TEST_F(SeriesTablesTest, PileBlocksHalvedByTheConcreteCheck)
{
    MakePileSeries(4);
    tables_.AddSeriesTables(sheet_, 1, 101, 4, 1, false, 3, true, false, false, "");
    EXPECT_EQ(tables_.tables.size(), 2u);
    tables_.AddSeriesTables(sheet_, 1, 101, 4, 1, true, 3, true, false, false, "");
    EXPECT_EQ(tables_.tables.size(), 4u);
    tables_.AddSeriesTables(sheet_, 1, 101, 4, 1, false, 3, false, false, false, "2");
    ASSERT_EQ(tables_.tables.size(), 8u);
    EXPECT_EQ(tables_.tables[0]->header.key, "KEY_SERIE");
    EXPECT_EQ(tables_.tables[0]->header.title.value, "Série de calculs Fascicule 62 titre V ");
    EXPECT_EQ(tables_.tables[7]->header.title.value, "Série de calculs Fascicule 62 titre V  n°: 2");
    tables_.AddSeriesTables(sheet_, 1, 101, 0, 1, false, 3, true, false, false, "");
    tables_.AddSeriesTables(sheet_, 1, 101, 1, 1, false, 3, true, false, false, "");
    EXPECT_EQ(tables_.tables.size(), 8u); // no curve, or one halved: no table
}

// The rows are the sheet's rows (0 to 10 by 3: 0, 3, 6, 9 and the range's end 10, five rows), every
// column comes, numbers
// are written from their value with the export rule and texts stay texts.
TEST_F(SeriesTablesTest, RowsAndCellsAreTheSheetsOnes)
{
    MakePileSeries(2);
    g_ConfigSortie.bCpPieuPressioFasc62Trac = false; // not shown on the sheet, still exported
    tables_.AddSeriesTables(sheet_, 1, 101, 2, 1, false, 3, false, false, false, "");
    ASSERT_EQ(tables_.tables.size(), 2u);
    const CExportTable& t = Table(tables_, 1);
    ASSERT_EQ(t.columns.size(), 11u); // L, stress, eight loads, settlement
    EXPECT_EQ(t.GetRowCount(), 5u);
    EXPECT_EQ(t.columns[0].cells[3]->ToString(), "9");
    EXPECT_EQ(t.columns[0].cells[4]->ToString(), "10");
    // Block 1, row 1: step 101 + 30 = 131, stress 0.5 + 1.31.
    EXPECT_EQ(t.columns[1].cells[1]->ToString(), "1.81");
    EXPECT_EQ(t.columns[2].cells[0]->ToString(), "1.23457");
    EXPECT_EQ(t.columns[10].cells[1]->ToString(), "4.5");
    EXPECT_EQ(t.columns[10].cells[3]->ToString(), "Non calculé"); // step 191: settlement not computed
}

TEST_F(SeriesTablesTest, FootingTablesPerLoadCase)
{
    MakePileSeries(2);
    g_calcModule = 0;
    g_ConfigSortie.g_foundationKind = 0;
    g_Fondation.bChargesSaisies = true;
    g_Fondation.vCharge = {100.0, 200.0, 300.0};
    // Two run lines of three load cases: six curves, one table each (not six per line).
    tables_.AddSeriesTables(sheet_, 0, 101, 6, 3, true, 0, false, true, true, "");
    ASSERT_EQ(tables_.tables.size(), 6u);
    EXPECT_EQ(tables_.tables[4]->header.comment.value.rfind("Cas de charge n° 2", 0), 0u) << tables_.tables[4]->header.comment.value;
    tables_.tables.clear();
    tables_.AddSeriesTables(sheet_, 0, 101, 2, 0, false, 0, false, true, true, ""); // the flag without any case
    EXPECT_EQ(tables_.tables.size(), 2u);
}

// With a second parameter the comment holds two captions, the load case then the methods: they are
// kept apart ("ELU, Portance"), never run into one another ("ELUPortance"); with one parameter the
// methods go on the title line and the comment is the load case alone.
TEST_F(SeriesTablesTest, TheLoadCaseAndTheMethodsStayApart)
{
    MakePileSeries(2);
    g_calcModule = 0;
    g_ConfigSortie.g_foundationKind = 0;
    g_ConfigSortie.nSeriesParam1 = 1629;
    g_ConfigSortie.bSeriesParam2 = true;
    g_ConfigSortie.nSeriesParam2 = 1633; // the loads are the parameter: the caption names none
    g_ConfigSortie.dSeriesMin2 = 1000;
    g_ConfigSortie.dSeriesStep2 = 500;
    g_Fondation.bChargesSaisies = true;
    CFondation& f = g_Fondation;
    f.nModeSaisieCharges = 1;
    f.vCharge = {1000.0, 1400.0};
    f.vEtatLimite = {0, 1};
    f.vSituation = {0, 3};
    f.vInclinaison = f.vExcentriciteB = f.vExcentriciteL = f.vPression = {0.0, 0.0};
    f.vbCourtTerme = {true, true};
    f.vTorseurs.assign(2, CTorseur());
    tables_.AddSeriesTables(sheet_, 0, 101, 4, 2, true, 0, false, true, true, "");
    ASSERT_EQ(tables_.tables.size(), 4u);
    EXPECT_EQ(tables_.tables[1]->header.comment.value,
              "Cas de charge n° 2 ELU, Portance : Fascicule 62 titre V Tassement : méthode de Ménard ");
    tables_.tables.clear();
    g_ConfigSortie.bSeriesParam2 = false;
    tables_.AddSeriesTables(sheet_, 0, 101, 2, 2, false, 0, false, true, true, "");
    ASSERT_EQ(tables_.tables.size(), 2u);
    EXPECT_EQ(tables_.tables[1]->header.title.value,
              "Série de calculs Portance : Fascicule 62 titre V Tassement : méthode de Ménard ");
    EXPECT_EQ(tables_.tables[1]->header.comment.value.rfind("Cas de charge n° 2 ELU, F = 1400 kN", 0), 0u)
        << tables_.tables[1]->header.comment.value;
}

} // namespace
