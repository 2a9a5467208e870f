// A series of calculations run on the sample footing: the series sheet is pointed at the run's records,
// its pages counted equal its pages drawn on awkward ranges, and the note pages are the steps its
// numbering chose, in the order of their numbers, never drawn over a series page. Row and page counts
// of the ranges are worked out in tests/working/series_pages.py.

#include "tarvane/sheets/notes/tests/NoteTestSupport.h"

#include <algorithm>
#include <set>

#include "tarvane/run/SeriesCharts.h"
#include "tarvane/sheets/notes/SeriesSheet.h"

using namespace notetest;

namespace {

class SeriesPagesTest : public NoteTest {
protected:
    // B varies from min to max with the table step; D takes `blocks` values from 1 m by 0.5 m.
    bool RunSeries(double min, double max, double step, int blocks)
    {
        return RunExample("semelle-pressio.tvx", [=] {
            CConfigSortie& c = g_ConfigSortie;
            c.g_calcKind = 1;
            c.SetSeriesParam1(kSeriesParamB);
            c.dSeriesMin1 = min;
            c.dSeriesMax1 = max;
            c.dSeriesTableStep = step;
            c.bSeriesParam2 = blocks > 1;
            if (blocks > 1) {
                c.SetSeriesParam2(kSeriesParamD);
                c.dSeriesMin2 = 1.0;
                c.dSeriesMax2 = 1.0 + 0.5 * (blocks - 1);
                c.dSeriesStep2 = 0.5;
            }
        });
    }

    // The pages on which the series sheet draws a text when page k is painted alone.
    static bool DrawsPage(int k)
    {
        platform::RecordingDC dc;
        DrawSeriesSheetPageAt(dc, k);
        return !dc.texts().empty();
    }

    // The sheet drawn at once from page 1: the pages its texts fall on.
    static std::set<int> StackedPages()
    {
        g_FeuilleResultat.nOrigineX = 0;
        g_FeuilleResultat.nOrigineY = 0;
        g_FeuilleResultatSerie.firstPage = 1;
        platform::RecordingDC dc;
        g_FeuilleResultatSerie.DrawSheet(dc);
        std::set<int> pages;
        for (const platform::DrawnText& t : dc.texts())
            pages.insert(t.at.y / 1166);
        return pages;
    }
};

TEST_F(SeriesPagesTest, PagesCountedArePagesDrawnOnAwkwardRanges)
{
    struct Case {
        double min, max, step;
        int dValues;
        int rows, pages;
        const char* why;
    };
    // The sample footing has two load cases, each a block per value of D. Rows of a block, i x share
    // below the points with share = trunc(100 step / range), and the range's end: B from 1 to 11 by 3
    // gives share 30 and five rows (1, 4, 7, 10 and 11), B from 1 to 8 by 2 share 28 and five rows (1, 3,
    // 5, 7 and 8); two blocks of five rows hold on one page, eight take two (series_pages.py).
    const Case cases[] = {
        {1.0, 11.0, 3.0, 1, 5, 1, "range 10, step 3"},
        {1.0, 8.0, 2.0, 1, 5, 1, "range 7, step 2"},
        {1.0, 11.0, 3.0, 4, 5, 2, "eight blocks: four values of D, two load cases"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(RunSeries(c.min, c.max, c.step, c.dValues)) << c.why;
        ASSERT_EQ(g_FeuilleResultatSerie.summary, &g_FeuilleResultat) << c.why;
        EXPECT_EQ(g_FeuilleResultatSerie.BlockCount(), 2 * c.dValues) << c.why;
        EXPECT_EQ(g_FeuilleResultatSerie.RowCount(), c.rows) << c.why;
        const int pages = SeriesSheetPageCount();
        EXPECT_EQ(pages, c.pages) << c.why;
        for (int k = 0; k < pages; ++k)
            EXPECT_TRUE(DrawsPage(k)) << c.why << ", page " << k;
        EXPECT_FALSE(DrawsPage(pages)) << c.why;
        std::set<int> expected;
        for (int k = 1; k <= pages; ++k)
            expected.insert(k);
        EXPECT_EQ(StackedPages(), expected) << c.why;
        // Every step has its note page, numbered after the series pages.
        EXPECT_EQ(NotePageCount(), g_extraResultCount) << c.why;
        EXPECT_EQ(g_feuillesResultatSup[1].pageNumber, pages + 1) << c.why;
    }
}

TEST_F(SeriesPagesTest, NotePagesAreTheChosenStepsInTheirOrder)
{
    ASSERT_TRUE(RunSeries(1.0, 3.0, 0.5, 1));
    ASSERT_EQ(g_extraResultCount, 101);
    g_ChoixFeuilleAffichage.bToutesFeuilles = false;
    g_ChoixFeuilleAffichage.bToutesParam1 = false;
    g_ChoixFeuilleAffichage.sValeursParam1 = "2;1.5";
    NumberSeriesNotePages();
    // Steps of B = 2 m and 1.5 m only (within 2 x 0.6 / 99 of them), in the order of the list.
    ASSERT_EQ(NotePageCount(), 2);
    EXPECT_EQ(LineStarting(NotePageLines(0), "B = "), "B = 2 m");
    EXPECT_EQ(LineStarting(NotePageLines(1), "B = "), "B = 1.5 m");
    EXPECT_EQ(LineStarting(NotePageLines(2), "B = "), "");
    // Painting a page leaves the numbers of the series as they were.
    EXPECT_EQ(g_feuillesResultatSup[51].pageNumber, SeriesSheetPageCount() + 1);
    EXPECT_EQ(g_feuillesResultatSup[26].pageNumber, SeriesSheetPageCount() + 2);

    // A detailed calculation after the series: no series page, every entry its page.
    ASSERT_TRUE(RunExample("semelle-pressio.tvx"));
    EXPECT_EQ(SeriesSheetPageCount(), 0);
    EXPECT_EQ(g_FeuilleResultatSerie.summary, nullptr);
    EXPECT_EQ(NotePageCount(), static_cast<int>(g_feuillesResultatSup.size()));
}

// The note of a step prints the footing and the loads that step computed: the load line, Vd and the
// contact pressures under it agree with the step's own value of Q or B, never the project's. The sample
// footing is 2 m x 2 m under F = 1000 kN (case 1, centred, serviceability) and 1400 kN (case 2), under
// Fascicule 62. By hand:
// - Q from 500 to 1500 kN, step Q = 500: F = Vd = 500 kN, q = 500 / (2 x 2) = 125 kPa = 0.125 MPa
//   uniform (qmin = qmax = qref).
// - the loads typed as pressures (250 and 350 kPa) on a rectangle B x 2 m, B from 1 to 2 m, step
//   B = 1 m: Vd = 250 x 1 x 2 = 500 kN, and the pressure under it 0.25 MPa.
TEST_F(SeriesPagesTest, AStepNotePrintsTheFootingAndTheLoadsOfItsOwnRun)
{
    struct Case {
        const char* why;
        int parameter;
        double min, max, step;
        bool pressures;
        const char* value; // the step whose page is drawn
        std::vector<std::string> shown;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {"series on Q, loads typed as forces", kSeriesParamQ, 500.0, 1500.0, 250.0, false, "500",
         {"Q = 500 kN", "F = 500 kN", "Vd = 500 kN", "qmin = 0.125 MPa ; qmax = 0.125 MPa", "qref = (3 qmax + qmin) / 4 = 0.125 MPa"},
         {"1000 kN", "1400 kN"}},
        {"series on B, loads typed as pressures", kSeriesParamB, 1.0, 2.0, 0.5, true, "1",
         {"B = 1 m", "q = 250 kPa", "Vd = 500 kN", "qmin = 0.25 MPa ; qmax = 0.25 MPa"},
         {"Vd = 1000 kN"}},
    };
    const auto contains = [](const std::vector<std::string>& lines, const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(RunExample("semelle-pressio.tvx", [&] {
            CConfigSortie& config = g_ConfigSortie;
            config.g_calcKind = 1;
            config.SetSeriesParam1(c.parameter);
            config.dSeriesMin1 = c.min;
            config.dSeriesMax1 = c.max;
            config.dSeriesTableStep = c.step;
            config.bSeriesParam2 = false;
            if (c.pressures) {
                CFondation& f = g_Fondation;
                f.nForme = 1;
                f.dL = 2.0;
                f.nModeSaisieCharges = 2;
                f.vPression = {250.0, 350.0};
            }
        })) << c.why << ": " << ::testing::PrintToString(recorder_.ShownTexts());
        g_ChoixFeuilleAffichage.bToutesFeuilles = false;
        g_ChoixFeuilleAffichage.bToutesParam1 = false;
        g_ChoixFeuilleAffichage.sValeursParam1 = c.value;
        NumberSeriesNotePages();
        ASSERT_EQ(NotePageCount(), 1) << c.why;
        const std::vector<std::string> lines = NotePageLines(0);
        for (const std::string& text : c.shown)
            EXPECT_TRUE(contains(lines, text)) << c.why << ": " << text << "\n" << ::testing::PrintToString(lines);
        for (const std::string& text : c.absent)
            EXPECT_FALSE(contains(lines, text)) << c.why << ": " << text;
    }
}

// The series sheet heads each block with its load case. Loads typed as pressures (250 and 350 kPa) on
// a rectangle B x 2 m: with B the first parameter every row has its own resultant, so the block keeps the
// pressure typed and gives no Vd of one width for all; with B the second parameter each block has one
// width and its Vd by hand: block of B = 1 m, case 1: 250 x 1 x 2 = 500 kN; B = 1.5 m, case 1:
// 250 x 1.5 x 2 = 750 kN, case 2: 350 x 1.5 x 2 = 1050 kN.
TEST_F(SeriesPagesTest, TheBlockLoadTextOfAPressureIsTheWidthOfItsRuns)
{
    const auto run = [&](int first, double min, double max, bool secondB) {
        return RunExample("semelle-pressio.tvx", [=] {
            CConfigSortie& config = g_ConfigSortie;
            config.g_calcKind = 1;
            config.SetSeriesParam1(first);
            config.dSeriesMin1 = min;
            config.dSeriesMax1 = max;
            config.dSeriesTableStep = 0.5;
            config.bSeriesParam2 = secondB;
            if (secondB) {
                config.SetSeriesParam2(kSeriesParamB);
                config.dSeriesMin2 = 1.0;
                config.dSeriesMax2 = 2.0;
                config.dSeriesStep2 = 0.5;
            }
            CFondation& f = g_Fondation;
            f.nForme = 1;
            f.dL = 2.0;
            f.nModeSaisieCharges = 2;
            f.vPression = {250.0, 350.0};
        });
    };
    ASSERT_TRUE(run(kSeriesParamB, 1.0, 2.0, false)) << ::testing::PrintToString(recorder_.ShownTexts());
    std::string text = g_FeuilleResultatSerie.BuildBlock(0, false).loadCaseText;
    EXPECT_NE(text.find("q = 250 kPa"), std::string::npos) << text;
    EXPECT_EQ(text.find("Vd"), std::string::npos) << text;

    ASSERT_TRUE(run(kSeriesParamD, 1.0, 2.0, true)) << ::testing::PrintToString(recorder_.ShownTexts());
    const struct {
        int block;
        const char* vd;
    } blocks[] = {{0, "Vd = 500 kN"}, {2, "Vd = 750 kN"}, {3, "Vd = 1050 kN"}};
    for (const auto& b : blocks) {
        text = g_FeuilleResultatSerie.BuildBlock(b.block, false).loadCaseText;
        EXPECT_NE(text.find(b.vd), std::string::npos) << b.block << ": " << text;
    }
}

} // namespace
