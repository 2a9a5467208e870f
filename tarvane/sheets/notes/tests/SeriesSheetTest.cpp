// The series sheet: rows of a block on small and awkward ranges, guarded steps, pages counted equal to
// pages drawn, block texts and columns, missing steps shown "-", and the numbering of the note pages.
// Row and page counts are worked out in tests/working/series_pages.py.

#include "tarvane/sheets/notes/tests/NoteTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <set>

#include "tarvane/sheets/notes/SeriesSheet.h"

using namespace notetest;

namespace {

// A series whose run made `curves` blocks of 101 points (100 sub-steps of the range), on rigid inclusions
// (two result columns) with the pile length L as first parameter.
class SeriesSheetTest : public NoteTest {
protected:
    void MakeSeries(int curves, double min, double max, double step, int points = 101)
    {
        g_calcModule = 1;
        g_ConfigSortie.g_calcKind = 1;
        g_ConfigSortie.g_foundationKind = 4;
        g_ConfigSortie.g_testKind = 0;
        g_ConfigSortie.g_standard = 10;
        g_ConfigSortie.nSeriesParam1 = 1628;
        g_ConfigSortie.dSeriesMin1 = min;
        g_ConfigSortie.dSeriesMax1 = max;
        g_ConfigSortie.dSeriesTableStep = step;
        CGraphique& chart = g_FeuilleResultat.GraphiqueProfil;
        chart.vCourbes.assign(static_cast<std::size_t>(curves), CCourbe());
        for (CCourbe& c : chart.vCourbes) {
            c.vPoints.resize(static_cast<std::size_t>(points));
            c.nNbPoints = points;
        }
        chart.nNbCourbes = curves;
        g_extraResults.assign(static_cast<std::size_t>(curves * points), CFeuilleResultat());
        for (std::size_t i = 0; i < g_extraResults.size(); ++i) {
            g_extraResults[i].dContrainteInclusion = 1000.0 * (100.0 + static_cast<double>(i)); // 100 + i kPa shown
            g_extraResults[i].dTassementPieu = 0.1 * static_cast<double>(i);                  // mm: i / 100 cm shown
            g_extraResults[i].dValeurParam1 = min + (max - min) * static_cast<double>(i % static_cast<std::size_t>(points)) / 100.0;
        }
        g_extraResultCount = static_cast<int>(g_extraResults.size());
        sheet_.summary = &g_FeuilleResultat;
        sheet_.SetStepRecords(g_extraResults, g_extraResultCount);
    }

    // The page (from the sheet's first page) of every text drawn by the sheet, on screen at origin 0.
    std::set<int> DrawnPages(platform::RecordingDC& dc)
    {
        g_FeuilleResultat.nOrigineX = 0;
        g_FeuilleResultat.nOrigineY = 0;
        sheet_.firstPage = 2;
        sheet_.DrawSheet(dc);
        std::set<int> pages;
        for (const platform::DrawnText& t : dc.texts())
            pages.insert(t.at.y / 1166 - 2);
        return pages;
    }

    CFeuilleResultatSerie sheet_;
};

TEST(SeriesRows, ShareRowsAndValueCountOnAwkwardRanges)
{
    struct Case {
        double min, max, step;
        int share, rows;
    };
    // Rows of a block of 101 points: i = 0, 1, ... while i x share < 101, and the last point (the range's
    // end) when it lies between two table steps.
    const Case cases[] = {
        {0, 10, 3, 30, 5},    // values 0 3 6 9 and the end, 10
        {0, 7, 2, 28, 5},     // values 0 2 4 6 and the last point
        {0, 10, 2.5, 25, 5},  // the end is the table value 10
        {0, 10, 0.5, 5, 21},
        {0, 1, 0.3, 30, 5},
        // Guarded steps: every point a row, never an endless row loop nor a division by zero.
        {0, 10, 0, 1, 101},
        {0, 10, 0.05, 1, 101},
        {5, 5, 1, 1, 101},
        {0, 10, -1, 1, 101},
        {0, 10, std::numeric_limits<double>::quiet_NaN(), 1, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << "-" << c.max << " step " << c.step);
        EXPECT_EQ(SeriesShare(c.min, c.max, c.step), c.share);
        EXPECT_EQ(SeriesRowCount(101, SeriesShare(c.min, c.max, c.step)), c.rows);
    }
    EXPECT_EQ(SeriesRowCount(0, 30), 0);
    EXPECT_EQ(SeriesRowCount(5, 0), 5);
    EXPECT_DOUBLE_EQ(SeriesRowValue(0, 10, 3, 3), 9.0);
    EXPECT_DOUBLE_EQ(SeriesRowValue(0, 10, 0.05, 7), 0.7); // the value of the record the row shows
}

// 0 to 10 by 3: the table steps 0, 3, 6, 9 and the range's end, 10, each row showing the value its
// record was computed with and that record's results (record i holds 100 + i kPa).
TEST_F(SeriesSheetTest, TheRangesEndIsTheLastRow)
{
    MakeSeries(1, 0, 10, 3);
    const SeriesBlock block = sheet_.BuildBlock(0, true);
    ASSERT_GE(block.columns.size(), 2u);
    std::vector<std::string> values, stresses;
    for (const CCelluleSerie& cell : block.columns[0].cells)
        values.push_back(cell.text);
    for (const CCelluleSerie& cell : block.columns[1].cells)
        stresses.push_back(cell.text);
    EXPECT_EQ(values, (std::vector<std::string>{"0", "3", "6", "9", "10"}));
    EXPECT_EQ(stresses, (std::vector<std::string>{"100", "130", "160", "190", "200"}));
}

TEST_F(SeriesSheetTest, ValueCountFollowsTheTruncatedRemainderAndIsGuarded)
{
    const struct {
        double min, max, step;
        int count;
    } cases[] = {{0, 10, 3, 3}, {0, 10, 2.5, 5}, {0, 10, 0.5, 21}, {0, 1, 0.3, 4}, {0, 10, 0, 1}, {5, 5, 1, 1}, {0, 10, -2, 1}};
    for (const auto& c : cases) {
        MakeSeries(1, c.min, c.max, c.step);
        int share = -1;
        EXPECT_EQ(sheet_.GetValueCount(&share), c.count) << c.min << "-" << c.max << " step " << c.step;
        EXPECT_GE(share, 1);
    }
}

// The page count is taken before painting to number the note pages after the sheet: it must be the
// number of pages the sheet draws, or note pages land on a series page.
TEST_F(SeriesSheetTest, PagesCountedArePagesDrawn)
{
    const struct {
        int blocks;
        double min, max, step;
        int pages;
    } cases[] = {
        {1, 0, 10, 3, 1}, {3, 0, 10, 3, 1}, {16, 0, 10, 3, 4}, {16, 0, 7, 2, 4},
        {1, 0, 10, 0, 3}, {16, 0, 10, 0.05, 44}, {5, 0, 10, 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.blocks << " blocks, " << c.min << "-" << c.max << " step " << c.step);
        MakeSeries(c.blocks, c.min, c.max, c.step);
        EXPECT_EQ(sheet_.CountPages(), c.pages);
        platform::RecordingDC dc;
        const std::set<int> drawn = DrawnPages(dc);
        EXPECT_EQ(sheet_.pageCount, c.pages);
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(*drawn.begin(), 0);
        EXPECT_EQ(*drawn.rbegin(), c.pages - 1);
        EXPECT_EQ(static_cast<int>(drawn.size()), c.pages);
    }
}

TEST_F(SeriesSheetTest, RowsAndCellsOfABlockFromTheStepRecords)
{
    MakeSeries(2, 0, 10, 3);
    ASSERT_EQ(sheet_.BlockCount(), 2);
    const SeriesBlock b = sheet_.BuildBlock(1, false);
    ASSERT_EQ(b.columns.size(), 3u);
    EXPECT_EQ(b.columns[0].title, "L (longueur du pieu)");
    EXPECT_EQ(b.columns[0].unit, "m");
    EXPECT_EQ(b.columns[1].unit, "MPa");
    EXPECT_EQ(b.columns[2].unit, "cm");
    ASSERT_EQ(b.rowCount, 5);
    for (const CColonneSerie& col : b.columns)
        EXPECT_EQ(col.cells.size(), 5u);
    // Block 1, row 3: step 1 x 101 + 3 x 30 = 191: stress (100 + 191) kPa / 1000 shown, settlement 191 / 100 cm.
    EXPECT_EQ(b.columns[0].cells[3].text, "9");
    EXPECT_EQ(b.columns[1].cells[3].text, "291");
    EXPECT_EQ(b.columns[2].cells[3].text, "1.91");
    EXPECT_EQ(b.columns[1].cells[0].text, "201"); // step 101
}

// Without the load-settlement option the inclusions' load transfer does not run: the stress at the head
// and the settlement it gives say "non calculé" in every row, never the zeros the step records hold.
TEST_F(SeriesSheetTest, AnInclusionSeriesWithoutItsLoadTransferSaysNotComputed)
{
    MakeSeries(1, 0, 10, 3);
    for (CFeuilleResultat& r : g_extraResults)
        r.dContrainteInclusion = r.dTassementPieu = 0.0;
    g_ConfigSortie.bCpPieuPressioFZ = false;
    const SeriesBlock b = sheet_.BuildBlock(0, false);
    ASSERT_EQ(b.columns.size(), 3u);
    ASSERT_EQ(b.rowCount, 5);
    EXPECT_EQ(b.columns[0].cells[1].text, "3");
    for (int row = 0; row < b.rowCount; ++row) {
        for (std::size_t col : {1u, 2u})
            EXPECT_EQ(b.columns[col].cells[static_cast<std::size_t>(row)].text, "non calculé") << row << " " << col;
    }
    g_ConfigSortie.bCpPieuPressioFZ = true;
}

// The same through the run of the sample project made a series on B: the settlement chart draws none of
// its points and the results file gives each value of B without a settlement.
TEST_F(SeriesSheetTest, AnInclusionSeriesRunWithoutItsLoadTransferDrawsAndWritesNoSettlement)
{
    ASSERT_TRUE(RunExample("inclusions-rigides.tvx", [] {
        CConfigSortie& c = g_ConfigSortie;
        c.g_calcKind = 1;
        c.nSeriesParam1 = 1629;
        c.sSeriesParam1 = GetText(1629);
        c.dSeriesMin1 = 0.3;
        c.dSeriesMax1 = 0.5;
        c.dSeriesTableStep = 0.1;
        c.bCpPieuPressioFZ = false;
    }));
    const CGraphique& chart = g_FeuilleResultat.GraphiqueTassement;
    ASSERT_GE(chart.vCourbes.size(), 1u);
    const CCourbe& curve = chart.vCourbes[0];
    ASSERT_FALSE(curve.vnUtilise.empty());
    EXPECT_EQ(std::count(curve.vnUtilise.begin(), curve.vnUtilise.end(), 0),
              static_cast<std::ptrdiff_t>(curve.vnUtilise.size()));
    const std::string text = ResultsFileText(host_);
    EXPECT_EQ(text.substr(0, 12), "0.3 \r\n0.302 ") << text.substr(0, 40);
    EXPECT_EQ(text.find(" 0\r"), std::string::npos);
    g_ConfigSortie.bCpPieuPressioFZ = true;
}

// The run leaves the last entry of the step records null, and a short run may stop before the table's
// last row: such rows show "-" in every result column, never a read of a missing record.
TEST_F(SeriesSheetTest, MissingStepRecordsShowADash)
{
    MakeSeries(1, 0, 10, 3);
    g_extraResultCount = 60; // the run recorded steps 0 to 59 only
    sheet_.SetStepRecords(g_extraResults, g_extraResultCount);
    const SeriesBlock b = sheet_.BuildBlock(0, true);
    ASSERT_EQ(b.rowCount, 5);
    EXPECT_EQ(b.columns[1].cells[1].text, "130");
    EXPECT_EQ(b.columns[1].cells[2].text, "-"); // step 60: the null last entry
    EXPECT_EQ(b.columns[2].cells[3].text, "-"); // step 90: past the end
    EXPECT_EQ(b.columns[0].cells[3].text, "9");
    EXPECT_EQ(b.columns[2].CellAt(17).text, "-");
}

TEST_F(SeriesSheetTest, FootingBlocksPerLoadCaseAndNoDivisionWithoutLoadCases)
{
    MakeSeries(2, 0, 10, 3);
    g_calcModule = 0;
    g_ConfigSortie.g_foundationKind = 0;
    g_ConfigSortie.g_standard = 3;
    g_ConfigSortie.bSeriesParam2 = true;
    g_ConfigSortie.nSeriesParam2 = 1630;
    g_ConfigSortie.dSeriesStep2 = 0.5;
    g_Fondation.bChargesSaisies = true;
    g_Fondation.vCharge.clear(); // checked loads without any load case
    EXPECT_EQ(sheet_.CaseDivisor(), 1);
    EXPECT_EQ(sheet_.BlockCount(), 2);
    EXPECT_TRUE(sheet_.BuildBlock(1, false).loadCaseText.empty());

    // Three load cases: the run gives each of the two lines three curves, one per case, and each
    // curve is a block (not three).
    g_Fondation.vCharge = {100.0, 200.0, 300.0};
    CGraphique& chart = g_FeuilleResultat.GraphiqueProfil;
    chart.vCourbes.assign(6, chart.vCourbes.front());
    chart.nNbCourbes = 6;
    ASSERT_EQ(sheet_.BlockCount(), 6);
    const int expectParam[] = {0, 0, 0, 1, 1, 1};
    const int expectCase[] = {0, 1, 2, 0, 1, 2};
    for (int b = 0; b < 6; ++b) {
        const SeriesBlock blk = sheet_.BuildBlock(b, false);
        EXPECT_EQ(blk.parameterIndex, expectParam[b]);
        EXPECT_EQ(blk.caseIndex, expectCase[b]);
    }
    const int blocks = 6;
    const int divisor = 3;
    std::string second, method, choice, loadCase;
    g_extraResults[101].dValeurParam2 = 1.5; // step (202 / 2) x 1 of the second value
    sheet_.FormatLoadCaseText(4, &divisor, &blocks, &second, &method, &choice, &loadCase);
    EXPECT_EQ(second, "D = 1.5 m ");
    EXPECT_EQ(method, "Portance : Fascicule 62 titre V ");
    EXPECT_EQ(loadCase.rfind("Cas de charge n° 2", 0), 0u) << loadCase;

    // A small eccentricity keeps its digits: e = -My / Fz = -0.002 / 100 = -0.00002 m (%.4g alone
    // writes -2e-05).
    g_Fondation.nModeSaisieCharges = 0;
    g_Fondation.vTorseurs.assign(3, CTorseur{});
    g_Fondation.vTorseurs[1].dFz = 100.0;
    g_Fondation.vTorseurs[1].dMy = 0.002;
    sheet_.FormatLoadCaseText(4, &divisor, &blocks, &second, &method, &choice, &loadCase);
    EXPECT_NE(loadCase.find("e = -0.00002 m"), std::string::npos) << loadCase;
    // Loads typed as components give their resultant, Vd = Fz = 100 kN: the force column (200 kN for
    // this case) is no load of theirs and is not shown.
    EXPECT_NE(loadCase.find(", δ = 0 °, e = -0.00002 m, Hd = 0 kN, Vd = 100 kN, My = 0.002 kN.m"), std::string::npos) << loadCase;
    EXPECT_EQ(loadCase.find("F = "), std::string::npos) << loadCase;

    // A load typed as a force and its eccentricity: the moment shown is the one that goes with e, as
    // in the notes and on page 1 (My = e V = 0.1 x 1400 = 140 kN.m), not the 0 of an eccentricity along
    // L. Under NF P 94-262 a square footing, like a rectangle, shows both eccentricities and both
    // moments: MB = eL V = 0.2 x 1400 = 280 kN.m, ML = eB V = 140 kN.m.
    CFondation& f = g_Fondation;
    f.nModeSaisieCharges = 1;
    f.nForme = 0;
    f.vCharge = {100.0, 1400.0, 300.0};
    f.vInclinaison.assign(3, 0.0);
    f.vExcentriciteB = {0.0, 0.1, 0.0};
    f.vExcentriciteL = {0.0, 0.2, 0.0};
    f.vEtatLimite.assign(3, 1);
    f.vSituation.assign(3, 3);
    f.vbCourtTerme.assign(3, true);
    f.vPression.assign(3, 0.0);
    sheet_.FormatLoadCaseText(4, &divisor, &blocks, &second, &method, &choice, &loadCase);
    EXPECT_NE(loadCase.find(", F = 1400 kN, δ = 0 °, e = 0.1 m, Hd = 0 kN, Vd = 1400 kN, My = 140 kN.m"), std::string::npos)
        << loadCase;
    g_ConfigSortie.g_standard = 10;
    for (const int shape : {0, 1}) {
        f.nForme = shape;
        sheet_.FormatLoadCaseText(4, &divisor, &blocks, &second, &method, &choice, &loadCase);
        EXPECT_NE(loadCase.find("eB = 0.1 m, eL = 0.2 m, Hd = 0 kN, Vd = 1400 kN, MB = 280 kN.m, ML = 140 kN.m"), std::string::npos)
            << shape << ": " << loadCase;
    }
    f.nForme = 2; // a circle takes e alone
    sheet_.FormatLoadCaseText(4, &divisor, &blocks, &second, &method, &choice, &loadCase);
    EXPECT_NE(loadCase.find("e = 0.1 m, Hd = 0 kN, Vd = 1400 kN, My = 140 kN.m"), std::string::npos) << loadCase;

    // A pressure q = 350 kPa inclined 10° on a 2 m square (Fascicule 62): the line shows the pressure
    // typed, not the force column's 1400 kN, and the resultant on B² = 4 m²: 1400 kN at 10°, so
    // Vd = 1400 cos 10° = 1378.73 and Hd = 1400 sin 10° = 243.11, centred.
    g_ConfigSortie.g_standard = 3;
    f.nForme = 0;
    f.dB = f.dL = 2.0;
    f.nModeSaisieCharges = 2;
    f.vPression = {100.0, 350.0, 300.0};
    f.vInclinaison = {0.0, 10.0, 0.0};
    sheet_.FormatLoadCaseText(4, &divisor, &blocks, &second, &method, &choice, &loadCase);
    EXPECT_NE(loadCase.find(", q = 350 kPa, δ = 10 °, e = 0 m, Hd = 243.1 kN, Vd = 1379 kN, My = 0 kN.m"), std::string::npos)
        << loadCase;
    EXPECT_EQ(loadCase.find("F = "), std::string::npos) << loadCase;
}

// A block of the second parameter is headed by its value with the digits the table writes the first
// parameter with, which the charts' keys take too: L = 12.25 m, not the 12.2 of three digits.
TEST_F(SeriesSheetTest, TheSecondParameterHeadsItsBlockWithTheTablesDigits)
{
    MakeSeries(2, 0, 10, 3);
    g_ConfigSortie.bSeriesParam2 = true;
    const struct {
        int code;
        double value;
        const char* heading;
    } cases[] = {{1628, 12.25, "L = 12.25 m "}, {1628, 12.75, "L = 12.75 m "}, {1630, 0.806061, "D = 0.8061 m "},
                 {1632, 62.5, "σ = 62.5 kPa "}, {1633, 1250.0, "Q = 1250 kN "}};
    const int blocks = 2;
    const int divisor = 1;
    for (const auto& c : cases) {
        g_ConfigSortie.nSeriesParam2 = c.code;
        g_extraResults[101].dValeurParam2 = c.value; // block 1 starts at step (202 runs / 2 blocks) x 1
        std::string second, method, choice, loadCase;
        sheet_.FormatLoadCaseText(1, &divisor, &blocks, &second, &method, &choice, &loadCase);
        EXPECT_EQ(second, c.heading) << c.code;
    }
}

TEST_F(SeriesSheetTest, ShowAllMarksEveryPileColumnTheSheetShowsOnlyTheFlaggedOnes)
{
    MakeSeries(1, 0, 10, 3);
    g_ConfigSortie.g_foundationKind = 3;
    g_ConfigSortie.g_standard = 3;
    g_ConfigSortie.bCpPieuPressioFasc62Trac = false;
    g_FondationProf.bVerifierBeton = true;
    g_FeuilleResultat.GraphiqueProfil.vCourbes.resize(2); // the concrete check doubles the curves
    g_FeuilleResultat.GraphiqueProfil.nNbCourbes = 2;
    EXPECT_EQ(sheet_.BlockCount(), 1);
    const SeriesBlock all = sheet_.BuildBlock(0, true);
    const SeriesBlock sheet = sheet_.BuildBlock(0, false);
    ASSERT_EQ(all.columns.size(), 12u); // L, stress, 8 loads, concrete, settlement
    int shown = 0;
    for (const CColonneSerie& c : all.columns)
        shown += c.shown ? 1 : 0;
    EXPECT_EQ(shown, 12);
    shown = 0;
    for (const CColonneSerie& c : sheet.columns)
        shown += c.shown ? 1 : 0;
    EXPECT_EQ(shown, 8); // the four traction columns are built but not shown
    EXPECT_TRUE(sheet.columns[10].shown);
    EXPECT_EQ(sheet.columns[11].cells[0].text, "Non calculé");
}

TEST_F(SeriesSheetTest, NotePagesOfTheChosenFirstValuesFollowTheSeriesPages)
{
    MakeSeries(1, 0, 10, 3);
    SetNotePages(102, 101, true);
    g_FeuilleResultatSerie.summary = &g_FeuilleResultat;
    g_FeuilleResultatSerie.SetStepRecords(g_extraResults, g_extraResultCount);
    g_ChoixFeuilleAffichage.bToutesFeuilles = false;
    g_ChoixFeuilleAffichage.bToutesParam1 = false;
    g_ChoixFeuilleAffichage.sValeursParam1 = "2;1";
    NumberSeriesNotePages();
    EXPECT_EQ(g_FeuilleResultatSerie.firstPage, 1);
    // Tolerance 10 x 0.6 / 99 = 0.0606: value 2 is step 20, value 1 step 10 (entries 21 and 11).
    std::vector<int> numbered;
    for (std::size_t i = 1; i < g_feuillesResultatSup.size(); ++i)
        if (g_feuillesResultatSup[i].pageNumber > 0)
            numbered.push_back(static_cast<int>(i));
    EXPECT_EQ(numbered, (std::vector<int>{11, 21}));
    EXPECT_EQ(g_feuillesResultatSup[21].pageNumber, 2);
    EXPECT_EQ(g_feuillesResultatSup[11].pageNumber, 3);

    g_ChoixFeuilleAffichage.bToutesFeuilles = true;
    NumberSeriesNotePages();
    EXPECT_EQ(g_feuillesResultatSup[1].pageNumber, 2);
    EXPECT_EQ(g_feuillesResultatSup[101].pageNumber, 102);
    g_FeuilleResultatSerie.Clear();
}

TEST_F(SeriesSheetTest, GoldenLinesOfAnInclusionSeries)
{
    MakeSeries(1, 0, 10, 3);
    g_FeuilleResultat.nDateCalcul = 1'700'000'000;
    platform::RecordingDC dc;
    sheet_.DrawPageAt(dc, 0);
    ExpectGolden(PageLines(dc, 0, 0), "series-inclusions.txt");
}

// A series of B run on the sample columns (under a raft: Priebe's stress in the columns, then FHWA's
// composite allowable pressure) and the sample inclusions: the table and the charts give the settlement
// and the columns' bearing one name and one unit, kPa for the bearing as the pages give it, the charts'
// points at every row's value of B the figures of its cells. The varied parameter has one name on the
// table and the chart: the columns' B is their diameter, as their data box says, the inclusions' their
// width ("B (largeur)", never "B" on the chart).
TEST_F(SeriesSheetTest, TheTableAndTheChartNameTheParameterAndTheSettlementAlike)
{
    const struct {
        const char* sample;
        int standard;
        std::string table, axis;
    } cases[] = {{"colonnes-ballastees.tvx", 8, GetText(50603), GetText(50603)},
                 {"colonnes-ballastees.tvx", 7, GetText(50603), GetText(50603)},
                 {"inclusions-rigides.tvx", 0, GetText(32249), GetText(32249)}};
    for (const auto& c : cases) {
        ASSERT_TRUE(RunExample(c.sample, [&c] {
            CConfigSortie& config = g_ConfigSortie;
            config.g_calcKind = 1;
            config.SetSeriesParam1(1629);
            config.dSeriesMin1 = 0.4;
            config.dSeriesMax1 = 1.0;
            config.dSeriesTableStep = 0.2;
            config.bSeriesParam2 = false;
            if (g_ConfigSortie.g_foundationKind == 2) {
                config.g_standard = c.standard;
                config.nSettlementMethod = 7;
            }
        })) << c.sample << ": " << (recorder_.Shown().empty() ? "" : recorder_.Shown().front().text);
        sheet_.summary = &g_FeuilleResultat;
        sheet_.SetStepRecords(g_extraResults, g_extraResultCount);
        const SeriesBlock b = sheet_.BuildBlock(0, true);
        const CGraphique& chart = g_FeuilleResultat.GraphiqueTassement;
        ASSERT_FALSE(b.columns.empty());
        EXPECT_EQ(b.columns[0].title, c.table) << c.sample;
        EXPECT_EQ(b.columns[0].unit, "m") << c.sample;
        EXPECT_EQ(chart.sTitre, c.axis) << c.sample;
        EXPECT_EQ(chart.sUniteX, "m") << c.sample;
        const auto settlement = std::find_if(b.columns.begin(), b.columns.end(),
                                             [](const CColonneSerie& col) { return col.title == GetText(32245) || col.title == GetText(32243); });
        ASSERT_NE(settlement, b.columns.end()) << c.sample;
        EXPECT_EQ(settlement->unit, chart.sUniteY) << c.sample;
        EXPECT_EQ(chart.sUniteY, "cm") << c.sample;
        ASSERT_EQ(b.rowCount, 4) << c.sample;
        // The chart's points at the rows' values of B, and the cells of the column it draws.
        const auto sameFigures = [&](const CGraphique& drawn, const CColonneSerie& column) {
            const CCourbe& curve = drawn.vCourbes.at(0);
            for (int row = 0; row < b.rowCount; ++row) {
                const double value = b.columns[0].cells.at(static_cast<std::size_t>(row)).value;
                const auto point = std::find_if(curve.vPoints.begin(), curve.vPoints.end(),
                                                [&](const CPointReel& q) { return std::fabs(q.dX - value) < 1e-9; });
                ASSERT_NE(point, curve.vPoints.end()) << c.sample << " B = " << value;
                EXPECT_EQ(column.cells.at(static_cast<std::size_t>(row)).text, platform::SignificantFigures(point->dY, 3))
                    << c.sample << " " << column.title << ", B = " << value;
            }
        };
        sameFigures(chart, *settlement);
        // The columns' bearing (the stress in the columns, the composite allowable pressure): the name and
        // the unit of its column.
        const CGraphique& bearing = g_FeuilleResultat.GraphiqueProfil;
        if (c.standard != 0) {
            const auto stress = std::find_if(b.columns.begin(), b.columns.end(),
                                             [&](const CColonneSerie& col) { return col.title == bearing.sLibelleAxe; });
            ASSERT_NE(stress, b.columns.end()) << c.sample << ": no column " << bearing.sLibelleAxe;
            EXPECT_EQ(stress->unit, "kPa") << c.standard;
            EXPECT_EQ(bearing.sUniteY, "kPa") << c.standard;
            sameFigures(bearing, *stress);
        }
    }
}

// Stone columns under a raft: the composite method (code 7) tabulates the composite allowable pressure
// its curve draws, the column-stress method (code 8) the stress in the columns; a code without a result
// under a raft (COPREC-SOFFONS, 6, is for footings) and a settlement method without one show "-", never a
// 0 that would read as a result.
TEST_F(SeriesSheetTest, StoneColumnColumnsHoldTheResultOfTheirMethodOrADash)
{
    MakeSeries(1, 0, 10, 5);
    g_ConfigSortie.g_foundationKind = 2;
    g_ColonneBallastees.bSousSemelle = false;
    g_ConfigSortie.bCPColPressioRadPriebe = true;
    g_ConfigSortie.bCPColPressioRadFHWA = true;
    for (std::size_t i = 0; i < g_extraResults.size(); ++i) {
        g_extraResults[i].dCohesionEquivalente = 250.0;
        g_extraResults[i].dQAdmElsComposite = 0.215;
        g_extraResults[i].dSfColonnes = 0.031;
    }
    const struct {
        int standard, method;
        const char* title;
        const char* bearing;
        const char* settlement;
    } cases[] = {{7, 7, "Capacité portante du sol traité", "215", "3.1"},
                 {8, 7, "Contrainte dans les colonnes", "250", "3.1"},
                 {6, 7, "q'adm ELS du sol amélioré", "-", "3.1"},
                 {8, 10, "Contrainte dans les colonnes", "250", "-"}};
    for (const auto& c : cases) {
        g_ConfigSortie.g_standard = c.standard;
        g_ConfigSortie.nSettlementMethod = c.method;
        const SeriesBlock b = sheet_.BuildBlock(0, true);
        ASSERT_EQ(b.columns.size(), 3u);
        EXPECT_EQ(b.columns[1].title, c.title);
        EXPECT_EQ(b.columns[1].unit, "kPa") << c.standard; // 0.215 MPa is 215 kPa
        ASSERT_EQ(b.rowCount, 3);
        for (int row = 0; row < b.rowCount; ++row) {
            EXPECT_EQ(b.columns[1].cells.at(static_cast<std::size_t>(row)).text, c.bearing) << c.standard << " " << row;
            EXPECT_EQ(b.columns[2].cells.at(static_cast<std::size_t>(row)).text, c.settlement) << c.method << " " << row;
        }
    }

    // A series computes and draws its bearing and settlement methods whatever the single calculation's
    // display choices: the sheet shows both columns with every display flag cleared, under a raft and under
    // a footing, as the chart draws their curves.
    for (bool* flag : {&g_ConfigSortie.bCPColPressioRadPriebe, &g_ConfigSortie.bCPColPressioRadFHWA,
                       &g_ConfigSortie.bCPColPressioRadSoffons, &g_ConfigSortie.bCPColPressioSemFHWA,
                       &g_ConfigSortie.bCPColPressioSemME, &g_ConfigSortie.bTassColPressioSemPriebe,
                       &g_ConfigSortie.bTassColPressioSemME, &g_ConfigSortie.bTassColPressioSemSoffons,
                       &g_ConfigSortie.bTassColPressioSemFHWA, &g_ConfigSortie.bTassPressioRadPriebe,
                       &g_ConfigSortie.bTassPressioRadME, &g_ConfigSortie.bTassPressioRadFHWA})
        *flag = false;
    for (const bool footing : {false, true})
        for (const int method : {7, 8, 9}) {
            g_ColonneBallastees.bSousSemelle = footing;
            g_ConfigSortie.g_standard = 7;
            g_ConfigSortie.nSettlementMethod = method;
            const SeriesBlock b = sheet_.BuildBlock(0, false);
            ASSERT_EQ(b.columns.size(), 3u);
            EXPECT_TRUE(b.columns[1].shown) << footing << " " << method;
            EXPECT_TRUE(b.columns[2].shown) << footing << " " << method;
            EXPECT_EQ(b.columns[2].title, "Tassement");
        }

    // Under a footing, Priebe's settlement of runs whose columns leave the group chart says why in its place.
    g_ColonneBallastees.bSousSemelle = true;
    g_ColonneBallastees.nNbColonnes = 4;
    g_ConfigSortie.g_standard = 7;
    g_ConfigSortie.nSettlementMethod = 7;
    for (const bool outside : {false, true}) {
        for (CFeuilleResultat& r : g_extraResults) {
            r.dSTotalColonnes = outside ? 0.0 : 0.025;
            r.bPriebeSemelleHorsAbaque = outside;
            r.dPriebeSemelleRapportZD = 16.0 / 0.6;
            r.dPriebeSemelleLimiteAbaque = 20.943030068735425;
        }
        const SeriesBlock b = sheet_.BuildBlock(0, true);
        ASSERT_EQ(b.columns.size(), 3u);
        for (int row = 0; row < b.rowCount; ++row)
            EXPECT_EQ(b.columns[2].cells.at(static_cast<std::size_t>(row)).text,
                      outside ? "hors abaque (z/D = 26.7 > 20.9)" : "2.5")
                << row;
    }
}

// The heading of a stone-column block: the columns as their data place them, under a footing or under a
// raft, whatever the bearing method's code (FHWA, 7, and the column stress, 8, are no raft of a footing's
// columns; COPREC-SOFFONS, 6, no footing of a raft's), then the settlement method (whose text starts ",
// "), never the comma first. Under a raft, Priebe's bearing method gives the stress in the columns.
TEST_F(SeriesSheetTest, StoneColumnBlockHeadingsNameTheColumnsPlacementThenTheMethods)
{
    MakeSeries(1, 0, 10, 5);
    g_ConfigSortie.g_foundationKind = 2;
    const struct {
        int standard, method;
        bool footing;
        const char* heading;
    } cases[] = {
        {6, 7, true, "Colonnes ballastées sous semelle, tassement par la méthode de Priebe"},
        {7, 7, true, "Colonnes ballastées sous semelle, tassement par la méthode de Priebe"},
        {8, 9, true, "Colonnes ballastées sous semelle, tassement par la méthode FHWA"},
        {6, 7, false, "Colonnes ballastées sous radier, tassement par la méthode de Priebe"},
        {7, 9, false, "Colonnes ballastées sous radier, tassement par la méthode FHWA"},
        {8, 10, false, "Colonnes ballastées sous radier, contrainte dans la colonne, tassement par la méthode des raideurs"},
        {10, 7, true, "Colonnes ballastées sous semelle, tassement par la méthode de Priebe"},
        {10, 9, false, "Colonnes ballastées sous radier, tassement par la méthode FHWA"},
        {3, 8, true, "Colonnes ballastées sous semelle, tassement par la méthode du sol équivalent"},
        {10, 0, true, "Colonnes ballastées sous semelle"},
        {7, 0, false, "Colonnes ballastées sous radier"},
    };
    const int divisor = 1;
    const int blocks = 1;
    for (const auto& c : cases) {
        g_ConfigSortie.g_standard = c.standard;
        g_ConfigSortie.nSettlementMethod = c.method;
        g_ColonneBallastees.bSousSemelle = c.footing;
        std::string second, method, choice, loadCase;
        sheet_.FormatLoadCaseText(0, &divisor, &blocks, &second, &method, &choice, &loadCase);
        EXPECT_EQ(method + choice, c.heading) << c.standard << " " << c.method;
    }
}

} // namespace
