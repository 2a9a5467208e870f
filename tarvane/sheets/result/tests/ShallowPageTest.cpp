// The shallow page painted from results computed on the sample footing: the per-load-case tables,
// their verdicts and page breaks, the seismic block and the guards for missing values.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/RecordingDC.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/OutputTexts.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"

#include "ResultProjects.h"

using platform::RecordingDC;
using resultsheet::ResultSheetPainter;

namespace {

// Texts drawn on one table row (same reference y), left to right.
std::vector<platform::DrawnText> Row(const RecordingDC& dc, int y)
{
    std::vector<platform::DrawnText> out;
    for (const auto& t : dc.texts())
        if (t.at.y == y)
            out.push_back(t);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.at.x < b.at.x; });
    return out;
}

// The cells of a table row drawn between y `top` and `bottom`, left to right: the lines of a cell (at one
// x) joined with blanks, in the colour of its first line.
std::vector<platform::DrawnText> Cells(const RecordingDC& dc, int top, int bottom)
{
    std::vector<platform::DrawnText> out;
    for (const auto& t : dc.texts()) {
        if (t.at.y < top || t.at.y > bottom)
            continue;
        auto same = std::find_if(out.begin(), out.end(), [&](const auto& o) { return o.at.x == t.at.x; });
        if (same == out.end())
            out.push_back(t);
        else
            same->shown += " " + t.shown;
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.at.x < b.at.x; });
    return out;
}

using resultsheettest::Draw;

const platform::Colour kGreen = platform::Colour::rgb(50, 200, 50);
const platform::Colour kRed = platform::Colour::rgb(190, 30, 30);

} // namespace

// The sample footing (B = 2 m square, Fascicule 62) with its two entered cases: 1000 kN centred
// (ELS) and 1400 kN at eB = 0.1 m (ELU).
// Working: A = 4 m2; case 1 q = 1000 / 4 = 250 kPa everywhere; case 2 qmax, qmin =
// 1400 / 4 (1 +- 6 x 0.1 / 2) = 455, 245 kPa and qref = (3 qmax + qmin) / 4 = 402.5 kPa.
TEST(ShallowPage, ComputedFootingTablesShowContactStressesAndConsistentVerdicts)
{
    auto c = resultsheettest::Compute("semelle-pressio.tvx");
    ASSERT_TRUE(c.ran);
    RecordingDC dc;
    Draw(dc, *c.project);
    EXPECT_EQ(c.project->FeuilleResultat.nNbPages, 1);
    const auto title = dc.findText("Capacit\u00E9 portante suivant le Fascicule 62 titre V");
    ASSERT_TRUE(title);
    // Header 22.5 below the title, rows 15 apart from 22.5 below the header (texts centred in the row).
    // The header takes a second line, 14 + 4 units more: "De (m)" on one line, 5 letters of a bold
    // heading at 0.6 x 14 units, would need 31.5 units in letters kept at three quarters of their width,
    // where its 40-unit cell leaves 31 (7 of margins, 2 of gaps).
    const int row1 = title->at.y + 44 + 18; // 15-unit row, cell text top (15 - 9) / 2 below its top
    struct Expected {
        int row;
        const char* qmin;
        const char* qmax;
        const char* qref;
    };
    const Expected expected[] = {{row1, "250", "250", "250"}, {row1 + 15, "245", "455", "402.5"}};
    for (const auto& e : expected) {
        const auto cells = Row(dc, e.row);
        ASSERT_GE(cells.size(), 5u) << e.row << "\n" << dc.dump();
        EXPECT_EQ(cells[1].shown, e.qmin);
        EXPECT_EQ(cells[2].shown, e.qmax);
        EXPECT_EQ(cells[3].shown, e.qref);
        // The C.P. verdict agrees with the numbers shown: q ref <= C.P.
        const auto& verdict = cells.back();
        const double cp = std::stod(verdict.shown);
        const bool ok = std::stod(cells[3].shown) <= cp;
        EXPECT_EQ(verdict.shown.find(ok ? "V\u00E9rifi\u00E9" : "Non v\u00E9rifi\u00E9") != std::string::npos, true) << verdict.shown;
        EXPECT_EQ(verdict.colour, ok ? kGreen : kRed);
    }
}

// The dynamic penetrometer's bearing is Meyerhof's method on its blow counts: its headings called it
// an SPT. Their words come from the language file, as every other heading's.
TEST(ShallowPage, TheDynamicPenetrometerHeadingsNameNoSpt)
{
    auto c = resultsheettest::Compute("tarvane/run/tests/modes/semelle-penedyn.tvx", [](CProjet& p) {
        p.ConfigSortie.bCpSemPenetroDynDTU = true;
    });
    ASSERT_TRUE(c.ran) << c.messages;
    ASSERT_EQ(c.project->ConfigSortie.g_testKind, 3);
    RecordingDC dc;
    Draw(dc, *c.project);
    EXPECT_TRUE(dc.textsContaining("SPT").empty()) << dc.textsContaining("SPT").front().shown;
    EXPECT_TRUE(dc.findText(GetText(36991) + " " + GetText(47001)));
    EXPECT_TRUE(dc.findText(GetText(36991) + " " + GetText(47002)));
    EXPECT_EQ(GetText(47001), "suivant la m\u00E9thode de Meyerhof (p\u00E9n\u00E9trom\u00E8tre dynamique)");
}

TEST(ShallowPage, LongFootingBreaksTablesOverPagesAndCountsThem)
{
    auto c = resultsheettest::Compute("semelle-pressio.tvx", [](CProjet& p) { resultsheettest::MakeLongFootingCase(p, 10); });
    ASSERT_TRUE(c.ran);
    CProjet& p = *c.project;
    const int counted = ResultSheetPageCount(p);
    RecordingDC dc;
    Draw(dc, p);
    EXPECT_GT(counted, 1);
    EXPECT_EQ(p.FeuilleResultat.nNbPages, counted);
    // One title block per page: its outer rectangle (10, 975) to (740, 1040).
    int titleBlocks = 0;
    for (const auto* call : dc.callsOf(platform::DrawOp::Polyline)) {
        const auto& pts = call->points;
        if (pts.size() == 5 && pts[0].x == 10 && pts[1].x == 740 && pts[2].y - pts[1].y == 65)
            ++titleBlocks;
    }
    EXPECT_EQ(titleBlocks, counted);
    // Every table row of the body stays above the body limit of its page; the tables go on at the
    // top of the following pages.
    int headersOnNextPages = 0;
    for (const auto& t : dc.texts()) {
        if (t.shown != "N \u00B0")
            continue;
        const int page = t.at.y / resultsheet::kPageStep;
        const int top = t.at.y - page * resultsheet::kPageStep;
        EXPECT_LT(top, resultsheet::kBodyBottom);
        if (page > 0 && top < 80)
            ++headersOnNextPages;
    }
    EXPECT_GE(headersOnNextPages, 1);
    // Every page painted alone draws its own title block at (10, 975).
    for (int k = 0; k < counted; ++k) {
        RecordingDC page;
        DrawResultPage(page, p, k);
        bool found = false;
        for (const auto* call : page.callsOf(platform::DrawOp::Polyline))
            found = found || (call->points.size() == 5 && call->points[0] == platform::Point{10, 975} &&
                              call->points[2] == platform::Point{740, 1040});
        EXPECT_TRUE(found) << "page " << k;
    }
}

// The structural check (NF EN 1998-5 annex F) verdicts at their thresholds, on the computed
// seismic footing with the reduced actions of its first seismic case set to the edge values.
TEST(ShallowPage, StructuralCheckVerdictsAtTheirLimits)
{
    auto c = resultsheettest::Compute("semelle-pressio.tvx", [](CProjet& p) { resultsheettest::MakeLongFootingCase(p, 3); });
    ASSERT_TRUE(c.ran);
    CProjet& p = *c.project;
    CFeuilleResultat& r = p.FeuilleResultat;
    const std::size_t k = 2; // the seismic case
    ASSERT_GT(r.vNBarSeisme.size(), k);
    ASSERT_GT(r.vCritereSeisme.size(), k);
    struct Case {
        double nBar, limit, criterion;
        const char* n;
        bool nOk;
        const char* cp;
        bool cpOk;
    };
    const Case cases[] = {
        {0.5, 0.5, -0.1, "V\u00E9rifi\u00E9", true, "-0.1 V\u00E9rifi\u00E9", true},          // equal to its limit: satisfied
        {0.0, 0.5, 0.0, "V\u00E9rifi\u00E9", true, "0 Non v\u00E9rifi\u00E9", false},          // a criterion of 0 is not
        {-0.001, 0.5, 0.2, "N <= 0", false, "0.2 Non v\u00E9rifi\u00E9", false},
        {0.6, 0.5, std::nan(""), "N > 0.5", false, "Non v\u00E9rifi\u00E9", false},            // NaN: never satisfied
        // Small values keep their digits (%.2g alone writes 5e-05 and 2e-05).
        {0.6, 0.00005, 0.00002, "N > 0.00005", false, "0.00002 Non v\u00E9rifi\u00E9", false},
    };
    for (const Case& cs : cases) {
        r.vNBarSeisme[k] = cs.nBar;
        r.vFacteurSeisme[k] = cs.limit;
        r.vCritereSeisme[k] = cs.criterion;
        RecordingDC dc;
        Draw(dc, p);
        const auto title = dc.findText(GetText(37010));
        ASSERT_TRUE(title);
        // The case's row under the heading (its heading may take two lines); a verdict too wide for
        // its cell wraps in it, on lines centred on the row.
        std::optional<platform::DrawnText> number; // the case's number, first in its row
        for (const auto& t : dc.texts())
            if (!number && t.at.y > title->at.y + 22 && t.shown == std::to_string(k + 1))
                number = t;
        ASSERT_TRUE(number) << dc.dump();
        const auto cells = Cells(dc, number->at.y - 20, number->at.y + 20);
        ASSERT_GE(cells.size(), 14u) << dc.dump();
        const auto& n = cells[12];
        EXPECT_EQ(n.shown, cs.n);
        EXPECT_EQ(n.colour, cs.nOk ? kGreen : kRed);
        bool found = false;
        for (const auto& cell : cells)
            if (cell.shown == cs.cp) {
                found = true;
                EXPECT_EQ(cell.colour, cs.cpOk ? kGreen : kRed) << cs.cp;
            }
        EXPECT_TRUE(found) << cs.cp;
    }
}

// Under the CNJOG seismic note the R v;d cell shows (R - q'0 A) ig; its verdict compares Vd with
// that shown value, not with the unreduced R.
TEST(ShallowPage, CnjogVerdictComparesWithTheReducedResistanceItShows)
{
    auto c = resultsheettest::Compute("semelle-pressio.tvx", [](CProjet& p) {
        resultsheettest::MakeLongFootingCase(p, 3);
        p.ConfigSortie.bCpSemPressioSeismeNFEN19985 = false;
        p.ConfigSortie.bCpSemPressioSeismePseudoStatique = false;
        p.ConfigSortie.bCpSemPressioSeismeCNJOG = true;
        p.ConfigSortie.nRefStressMethod = 0;
    });
    ASSERT_TRUE(c.ran);
    CProjet& p = *c.project;
    CFeuilleResultat& r = p.FeuilleResultat;
    const std::size_t k = 2;
    ASSERT_GT(r.vRvdEC7.size(), k);
    // Vd of case 3 is 900 kN. With F-bar 0.36 and a frictional soil ig = (1 - 0.36^1.5)^0.5 =
    // (1 - 0.216)^0.5 = 0.8854; R = 1.2 MN, q'0 A = 0.02 x 4 = 0.08 MN: shown (1.2 - 0.08) x 0.8854 =
    // 0.9917 MN, verified; R = 1.05 MN: shown (1.05 - 0.08) x 0.8854 = 0.8589 MN < 0.9 MN: not
    // verified although R > Vd.
    r.vFBarSeisme[k] = 0.36;
    r.dQ0 = 0.02;
    r.vAire.assign(r.vAire.size(), 4.0);
    p.DonneesGenerales.bSolFrottantSismique = true;
    struct Case {
        double R;
        const char* shown;
        bool ok;
    };
    const Case cases[] = {{1.2, "992 V\u00E9rifi\u00E9", true}, {1.05, "859 Non v\u00E9rifi\u00E9", false}};
    for (const Case& cs : cases) {
        r.vRvdEC7[k] = cs.R;
        RecordingDC dc;
        Draw(dc, p);
        // The verdict's cell, its lines joined where it wraps: from the line its number starts.
        std::optional<platform::DrawnText> cell;
        const std::string number = std::string(cs.shown).substr(0, std::string(cs.shown).find(' '));
        for (const auto& t : dc.texts())
            if (t.shown.rfind(number, 0) == 0)
                for (const auto& c : Cells(dc, t.at.y, t.at.y + 16))
                    if (c.shown == cs.shown)
                        cell = c;
        ASSERT_TRUE(cell) << cs.shown << "\n" << dc.dump();
        EXPECT_EQ(cell->colour, cs.ok ? kGreen : kRed);
        EXPECT_TRUE(dc.findText("0.885")) << "ig";
    }
}

TEST(ShallowPage, SeismicBlockShowsGravityInMetresPerSecondSquaredAndTheVerticalRatio)
{
    auto c = resultsheettest::Compute("semelle-pressio.tvx", [](CProjet& p) { resultsheettest::MakeLongFootingCase(p, 3); });
    ASSERT_TRUE(c.ran);
    CProjet& p = *c.project;
    p.DonneesGenerales.dGravite = 9.81;
    p.DonneesGenerales.dRapportAvAh = 0.5;
    RecordingDC dc;
    Draw(dc, p);
    EXPECT_TRUE(dc.findText("g = 9.81 m/s\u00B2"));
    EXPECT_TRUE(dc.findText("\u03C3v/\u03C3h = 0.5 "));
    EXPECT_TRUE(dc.textsContaining("m\u00B2/s").empty());
}

// Per-case lists shorter than the load cases (a calculation that stopped early) show "-" in
// their cells; nothing reads past the end.
TEST(ShallowPage, MissingPerCaseValuesShowADash)
{
    auto c = resultsheettest::Compute("semelle-pressio.tvx");
    ASSERT_TRUE(c.ran);
    CProjet& p = *c.project;
    p.FeuilleResultat.vQMin.resize(1);
    p.FeuilleResultat.vQAdm.clear();
    p.FeuilleResultat.vQu.clear();
    RecordingDC dc;
    Draw(dc, p);
    const auto title = dc.findText("Capacit\u00E9 portante suivant le Fascicule 62 titre V");
    ASSERT_TRUE(title);
    const auto second = Row(dc, title->at.y + 44 + 18 + 15); // as above: the header on two lines
    ASSERT_GE(second.size(), 3u);
    EXPECT_EQ(second[1].shown, "-");
    EXPECT_EQ(second.back().shown, "-");
    EXPECT_TRUE(dc.textsContaining("nan").empty());
    EXPECT_TRUE(dc.textsContaining("inf").empty());
}

// Each case row of the sample's tables as tall as the lines of its tallest cell, in the four languages:
// one line, 15 units, where every cell's text stands on one (no empty line under "317 Verificado", 14
// letters 5 units wide, the body font's own width, in a cell of 71), 14 more for each further line of a
// text wrapped in its cell. The Spanish bearing rows were made two lines tall, their letters measured 6
// units wide, the font's natural width.
TEST(ShallowPage, EachCaseRowIsAsTallAsTheLinesOfItsCells)
{
    auto c = resultsheettest::Compute("semelle-pressio.tvx");
    ASSERT_TRUE(c.ran) << c.messages;
    const auto folder = std::filesystem::current_path(); // where the tests read their texts from
    for (const int language : {kLanguageFrench, kLanguageEnglish, kLanguageSpanish, kLanguageGerman}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(LoadLanguageTable(g_TableTextesSortie, language, folder));
        RecordingDC dc;
        Draw(dc, *c.project);
        int rows = 0;
        for (const auto* call : dc.callsOf(platform::DrawOp::Polyline)) {
            // A row's outline: from its top-left corner down, across its bottom, up and back.
            const auto& pts = call->points;
            if (pts.size() != 5 || pts[0] != pts[4] || pts[0].x != 10 || pts[1].x != 10 || pts[1].y <= pts[0].y)
                continue;
            const int top = pts[0].y, height = pts[1].y - pts[0].y;
            const std::vector<platform::DrawnText> cells = Cells(dc, top, top + height - 1);
            if (cells.empty() || cells.front().shown.empty() || !std::isdigit(static_cast<unsigned char>(cells.front().shown[0])))
                continue; // a header
            std::size_t lines = 1;
            for (const auto& cell : cells) {
                std::vector<int> ys;
                for (const auto& t : dc.texts())
                    if (t.at.x == cell.at.x && t.at.y >= top && t.at.y < top + height && !t.shown.empty())
                        ys.push_back(t.at.y);
                std::sort(ys.begin(), ys.end());
                lines = std::max(lines, static_cast<std::size_t>(std::unique(ys.begin(), ys.end()) - ys.begin()));
            }
            ++rows;
            EXPECT_EQ(height, 15 + 14 * (static_cast<int>(lines) - 1)) << "the row of \"" << cells.back().shown << "\"";
        }
        EXPECT_GE(rows, 6); // two cases in three tables
    }
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, folder));
}

// The sample's second case is ultimate (ELU) under Fascicule 62: its settlement row is one cell saying
// the settlement is not calculated. The cell is the language file's text, the very text the notes'
// settlement box of that case shows: in English it reads so, with no French word left on the page.
TEST(ShallowPage, TheUltimateCaseSettlementCellSpeaksThePageLanguage)
{
    auto c = resultsheettest::Compute("semelle-pressio.tvx");
    ASSERT_TRUE(c.ran) << c.messages;
    const auto folder = std::filesystem::current_path(); // where the tests read their texts from
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageEnglish, folder) &&
                LoadLanguageTable(g_TableTextesSortie, kLanguageEnglish, folder));
    RecordingDC dc;
    Draw(dc, *c.project);
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, folder) &&
                LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, folder));
    EXPECT_EQ(dc.textsContaining("Not calculated (ULS)").size(), 1u) << dc.dump();
    EXPECT_TRUE(dc.textsContaining("Non Calcul").empty());
    // The French page keeps the words it always had.
    RecordingDC french;
    Draw(french, *c.project);
    EXPECT_EQ(french.textsContaining("Non Calcul\u00E9 (ELU)").size(), 1u);
}

// A raft whose thickness varies under NF P 94-262: the sheet ends with the raft stiffness page, kv
// against the thickness, one curve at the fixed modulus.
TEST(ShallowPage, RaftStiffnessPageAfterTheTables)
{
    auto c = resultsheettest::Compute("semelle-pressio.tvx", [](CProjet& p) {
        resultsheettest::MakeLongFootingCase(p, 2);
        p.Fondation.bRadier = true;
        p.Fondation.bVarierEpaisseurRadier = true;
        p.Fondation.bVarierModuleRadier = false;
        // The raft stiffness integrates deeper than the sample sounding goes: extend it.
        auto& soundings = p.DonneesGenerales.GetSoundings(0);
        for (auto& s : soundings)
            for (double z = 12; z <= 60; z += 1)
                s.AddPoint(z, 2.2, 21.0, 0.5, 0, 0, 0, false);
    });
    ASSERT_TRUE(c.ran) << c.messages;
    CProjet& p = *c.project;
    ASSERT_FALSE(p.FeuilleResultat.vCourbesRaideurRadier.empty());
    const int counted = ResultSheetPageCount(p);
    RecordingDC dc;
    Draw(dc, p);
    EXPECT_EQ(p.FeuilleResultat.nNbPages, counted);
    const auto title = dc.findText("R\u00E9sultats raideurs du radier selon Terzaghi");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->at, (platform::Point{60, resultsheet::PageTop(counted - 1) + 10}));
    EXPECT_EQ(dc.textsContaining("Ey radier = ").size(), 1u);
    EXPECT_TRUE(dc.findText("Epaisseur (m)"));
    EXPECT_TRUE(dc.findText("kv (MPa/m)"));
}

// The sample footing on c-phi data under DTU 13.12 (c = 5 kPa, phi = 30 degrees, 18 kN/m3, no water
// table): the soil box shows the unit weight the method takes under the base and its q0 = gamma D
// (18 x D), not the project's weight after works, left at 0 and unread by this method; the page names
// the shallow-foundation rules DTU 13.12 as the dashboard does, never DTU 13.2.
TEST(ShallowPage, CphiDtuSoilBoxShowsTheWeightAndOverburdenTheMethodUses)
{
    auto c = resultsheettest::Compute("semelle-pressio.tvx", [](CProjet& p) {
        p.ConfigSortie.g_testKind = 4;
        p.ConfigSortie.g_standard = 5;
        p.ConfigSortie.bCpSemTradDTU = true;
        p.DonneesGenerales.dGammaApresTravaux = 0.0;
        p.DonneesGenerales.bNappe = false;
        CValPressio cphi;
        cphi.AddPoint3(0.0, 5.0, 30.0, 0.0);
        cphi.bValeurUniforme = false;
        cphi.dValeurUniforme = 18.0;
        cphi.dSecondeValeur = 20.0;
        p.DonneesGenerales.GetSoundings(4).assign(1, cphi);
        p.currentSounding[4] = 0;
    });
    ASSERT_TRUE(c.ran) << c.messages;
    CProjet& p = *c.project;
    RecordingDC dc;
    Draw(dc, p);
    const double D = p.Fondation.dHauteurEncastrement;
    ASSERT_GT(D, 0.0);
    EXPECT_TRUE(dc.findText(resultsheet::FillNum(GetText(31370), {18.0}))) << dc.dump();
    EXPECT_TRUE(dc.findText(resultsheet::FillNum(GetText(30619), {18.0 * D}))) << dc.dump();
    EXPECT_FALSE(dc.findText(resultsheet::FillNum(GetText(30622), {0.0})));
    EXPECT_FALSE(dc.textsContaining("DTU 13.12").empty());
    EXPECT_TRUE(dc.textsContaining("DTU 13.2").empty()) << dc.dump();
}

// The dynamic penetrometer's settlement table, wider than the page, narrows its columns: the heading
// over each method's columns ends where they end (Alpan's ended 2 units past its column, its
// width scaled as a whole where the columns lose their rounding one by one), and the row not
// calculated at the ULS ends with the table.
TEST(ShallowPage, HeadingsOverANarrowedTableEndWithTheirColumns)
{
    auto c = resultsheettest::Compute("tarvane/run/tests/modes/semelle-penedyn.tvx");
    ASSERT_TRUE(c.ran);
    RecordingDC dc;
    Draw(dc, *c.project);
    const auto alpan = dc.findText("Alpan");
    ASSERT_TRUE(alpan) << dc.dump();
    // The vertical rules of the page: where the heading's frame and the table's columns end.
    std::vector<int> headingEdges, columnEdges;
    for (const auto& s : dc.segments()) {
        const int top = std::min(s.from.y, s.to.y), bottom = std::max(s.from.y, s.to.y);
        if (s.from.x != s.to.x || bottom - top > 60) // a rule of the table, not of the page's frames
            continue;
        if (top <= alpan->at.y && bottom >= alpan->at.y)
            headingEdges.push_back(s.from.x);
        else if (top > alpan->at.y && top < alpan->at.y + 40)
            columnEdges.push_back(s.from.x);
    }
    ASSERT_FALSE(headingEdges.empty());
    ASSERT_FALSE(columnEdges.empty());
    const int headingEnd = *std::max_element(headingEdges.begin(), headingEdges.end());
    EXPECT_EQ(headingEnd, *std::max_element(columnEdges.begin(), columnEdges.end()));
    for (const int edge : headingEdges)
        EXPECT_NE(std::find(columnEdges.begin(), columnEdges.end(), edge), columnEdges.end()) << edge;
    // The ULS row's single cell ends on the table's last column edge too.
    const auto uls = dc.findText(GetText(kSettlementNotComputedUltimateText));
    ASSERT_TRUE(uls);
    int ulsEnd = 0;
    for (const auto& s : dc.segments())
        if (s.from.y == s.to.y && s.from.y > uls->at.y - 20 && s.from.y < uls->at.y + 20 && std::abs(s.to.x - s.from.x) < 730)
            ulsEnd = std::max({ulsEnd, s.from.x, s.to.x});
    EXPECT_EQ(ulsEnd, headingEnd);
}

// A series or probabilistic run of a footing on penetrometer or SPT data charts the settlement of the
// one method its configuration chooses. Without a method of the data (code 0, as the samples carry),
// or with one whose results are not shown, the settlement panel says so instead of standing empty; a
// method shown is charted under its caption, and pressuremeter data and NF P 94-261 chart theirs
// whatever the code. A detailed calculation has no such chart and says nothing of it.
TEST(ShallowPage, ASettlementPanelWithoutItsChartSaysWhy)
{
    struct Case {
        const char* example;
        int calcKind, method;
        bool shown; // the method's results are shown (its flag on)
        int said;   // the text the panel writes, 0 for neither
        const char* why;
    };
    const Case cases[] = {
        {"tarvane/run/tests/modes/semelle-penetro-f62.tvx", 2, 0, true, 52601, "static penetrometer, no method"},
        {"tarvane/run/tests/modes/semelle-penetro-f62.tvx", 1, 7, true, 52601, "static penetrometer, a stone-column method"},
        {"tarvane/run/tests/modes/semelle-penetro-f62.tvx", 2, 2, false, 52602, "static penetrometer, Meyerhof not shown"},
        {"tarvane/run/tests/modes/semelle-penetro-f62.tvx", 2, 2, true, 0, "static penetrometer, Meyerhof shown"},
        {"tarvane/run/tests/modes/semelle-penetro-f62.tvx", 0, 0, true, 0, "static penetrometer, detailed calculation"},
        {"tarvane/run/tests/modes/semelle-penetro-nf.tvx", 2, 0, true, 0, "NF P 94-261: modified Schmertmann whatever the code"},
        {"tarvane/run/tests/modes/semelle-spt.tvx", 2, 0, true, 52601, "SPT, no method"},
        {"tarvane/run/tests/modes/semelle-spt.tvx", 2, 3, false, 52602, "SPT, Burland and Burbidge not shown"},
        {"tarvane/run/tests/modes/semelle-spt.tvx", 2, 3, true, 0, "SPT, Burland and Burbidge shown"},
        {"semelle-pressio.tvx", 2, 0, true, 0, "pressuremeter: Ménard's settlement whatever the code"},
    };
    for (const Case& k : cases) {
        auto c = resultsheettest::Compute(k.example);
        ASSERT_TRUE(c.ran) << k.why << "\n" << c.messages;
        CProjet& p = *c.project;
        CConfigSortie& cfg = p.ConfigSortie;
        cfg.g_calcKind = k.calcKind;
        cfg.nSettlementMethod = k.method;
        cfg.bTassSemPenetroStatMeyerhoff = cfg.bTassSemPenetroDynBurland = k.shown;
        // Another method of each data shown, so that the panel has settlement to show.
        cfg.bTassSemPenetroStatSchmertmann = cfg.bTassSemPenetroDynTP = true;
        RecordingDC dc;
        Draw(dc, p);
        // The page's words one blank apart (a wrapped line ends with its blank).
        std::string page;
        for (const platform::DrawnText& t : dc.texts())
            for (const char ch : t.shown + " ")
                if (ch != ' ' || (!page.empty() && page.back() != ' '))
                    page += ch;
        const std::string none = GetText(52601);
        const std::string notShown = FormatText(52602, GetText(k.method == 2 ? 31300 : 31605).c_str());
        EXPECT_EQ(page.find(none) != std::string::npos, k.said == 52601) << k.why;
        EXPECT_EQ(page.find(notShown) != std::string::npos, k.said == 52602) << k.why << ": " << notShown;
        if (k.said == 0 && k.calcKind != 0 && k.method != 0) {
            EXPECT_TRUE(dc.findText(GetText(k.method == 2 ? 31300 : 31605))) << k.why << ": the method's caption";
        }
    }
}

// The probabilistic footing of the sample under both laws (coefficients of variation of 10 % on every
// point's Pl and E, the probability that the load exceeds the bearing and that the settlement exceeds
// 2 cm), with 4, 5, 20 and 40 load cases alternating the sample's two: serviceability (1000 kN, centred)
// and ultimate (1400 kN, 0.1 m off centre, the whole width in contact), printed in French and German.
//
// Independent working (Fascicule 62 titre V; a 2 m square at D = h = 1 m in clay of category A, q'0 =
// 20 kPa; Pl 0.6, 0.8, 1.0, 1.1, 1.2 MPa at 0 to 4 m): Ple* = 10 ^ (the mean of log10 Pl from 1 to 4 m
// by trapezoids) = 1.02528 MPa; De = 1 m x (0.6 + 0.8) / 2 / Ple* = 0.68274 m; kp = 0.8 (1 + 0.25 De / B)
// = 0.86827; qu = kp Ple* + q'0 = 0.91022 MPa; the bearing q'0 + (qu - q'0) / 3 at the serviceability
// state, / 2 at the ultimate: 0.31674 and 0.46511 MPa. Each Pl moved down and up by 10 % in turn gives
// the standard deviation of qu, the root of the sum of the squares of half the differences (only the Pl
// of 0 to 4 m move it): 0.044843 MPa, so 0.014948 and 0.022422 MPa for the bearings.
//
// Every load case has its mean and standard deviation in the bearing key under both laws, each
// serviceability case in the settlement key (the ultimate ones have no settlement here), in the key's
// letters or larger (no text of the lower half of the page nor of a following page smaller): where the
// rows do not fit above their chart they are on a page of their own, which the page count counts and
// the chart's key names.
TEST(ShallowPage, ProbabilisticKeysGiveEveryLoadCaseItsMeanAndStandardDeviationInFullSizedLetters)
{
    const std::filesystem::path source = std::getenv("TARVANE_SOURCE_DIR") ? std::getenv("TARVANE_SOURCE_DIR") : ".";
    struct Case {
        int cases;
        int pages;
    };
    const Case cases[] = {{4, 1}, {5, 1}, {20, 2}, {40, 2}};
    constexpr double kBearing[2] = {0.31674, 0.46511}, kDeviation[2] = {0.014948, 0.022422};
    resultsheettest::LoadTexts();
    for (const LanguageCode language : {kLanguageFrench, kLanguageGerman}) {
        ASSERT_TRUE(LoadLanguageTable(g_TableTextesSortie, language, source));
        for (const Case& c : cases) {
            const std::string why = std::to_string(c.cases) + " load cases, language " + std::to_string(language);
            auto computed = resultsheettest::Compute("semelle-pressio.tvx", [&c](CProjet& p) {
                p.ConfigSortie.g_calcKind = 2;
                CStockApprProba& store = p.StockApprProba;
                store.nLoiSortie = 2;
                store.nCalculTassement = 1;
                store.dValeurCibleTassement = 2.0;
                store.nCalculCapacite = 1;
                store.dValeurCibleCapacite = 0.0;
                for (int table : {CStockApprProba::TAB_PRESSIO_PL, CStockApprProba::TAB_PRESSIO_E})
                    for (std::vector<double>& sounding : store.vvTables[static_cast<std::size_t>(table)])
                        std::fill(sounding.begin(), sounding.end(), 10.0);
                CFondation& f = p.Fondation;
                ASSERT_EQ(f.GetLoadCaseCount(), 2);
                const CFondation sample = f;
                const auto n = static_cast<std::size_t>(c.cases);
                const auto alternate = [n](auto& column, const auto& two) {
                    column.resize(n);
                    for (std::size_t k = 0; k < n; ++k)
                        column[k] = two[k % 2];
                };
                alternate(f.vCharge, sample.vCharge);
                alternate(f.vInclinaison, sample.vInclinaison);
                alternate(f.vExcentriciteB, sample.vExcentriciteB);
                alternate(f.vExcentriciteL, sample.vExcentriciteL);
                alternate(f.vPression, sample.vPression);
                alternate(f.vEtatLimite, sample.vEtatLimite);
                alternate(f.vSituation, sample.vSituation);
                alternate(f.vbCourtTerme, sample.vbCourtTerme);
                alternate(f.vTorseurs, sample.vTorseurs);
            });
            ASSERT_TRUE(computed.ran) << why << "\n" << computed.messages;
            CProjet& p = *computed.project;
            ASSERT_EQ(p.Fondation.GetLoadCaseCount(), c.cases) << why;
            const int counted = ResultSheetPageCount(p);
            RecordingDC dc;
            Draw(dc, p);
            EXPECT_EQ(counted, c.pages) << why;
            EXPECT_EQ(resultsheettest::TitleBlocks(dc), counted) << why;
            const std::vector<platform::DrawnText> texts = dc.texts();
            const std::vector<platform::DrawnSegment> segments = dc.segments();
            for (const platform::DrawnText& t : texts)
                if (t.font.escapement == 0 && !t.text.empty() && ((t.at.y >= 570 && t.at.y < 970) || t.at.y >= resultsheet::kPageStep)) {
                    EXPECT_GE(std::abs(t.font.height), 8) << why << ": \"" << t.shown << "\"";
                }
            // The page's words (the names of the cases and laws, the line that says where the rows are) in
            // its language.
            const ScopedOutputTexts pageTexts;
            if (c.pages > 1) {
                const std::vector<platform::DrawnText> where = dc.textsContaining(FormatText(52808, 2));
                EXPECT_FALSE(where.empty()) << why;
                for (const platform::DrawnText& t : where)
                    EXPECT_LT(t.at.y, 970) << why;
            }
            // The two numbers of a key's text, the mean and the standard deviation, after `from`.
            const auto numbers = [](const std::string& text, std::size_t from) {
                std::vector<double> found;
                for (std::size_t at = from; at < text.size() && found.size() < 2;) {
                    if (std::isdigit(static_cast<unsigned char>(text[at]))) {
                        std::size_t used = 0;
                        found.push_back(std::stod(text.substr(at), &used));
                        at += used;
                    } else {
                        ++at;
                    }
                }
                return found;
            };
            // Strokes of the key, 30 long, that end just before a text on its line.
            const auto strokesBefore = [&](const platform::DrawnText& t) {
                int n = 0;
                for (const platform::DrawnSegment& s : segments)
                    if (s.from.y == s.to.y && s.to.x - s.from.x == 30 && s.to.x < t.at.x && t.at.x - s.to.x < 100 &&
                        s.from.y >= t.cell.top && s.from.y <= t.cell.bottom)
                        ++n;
                return n;
            };
            // A mean and standard deviation with the digits the key gives them, against the working.
            const auto near = [](double shown, double expected) {
                return std::fabs(shown - expected) <= 0.5 * std::pow(10.0, std::floor(std::log10(expected)) - 2) + 1e-12;
            };
            const std::string separator = language == kLanguageFrench ? " : " : ": ";
            const std::string laws[] = {GetText(36141), GetText(36140)};
            for (int k = 0; k < c.cases; ++k) {
                const std::string name = p.Fondation.GetLoadCaseName(p.ConfigSortie.g_standard, k, p.ConfigSortie.g_foundationKind);
                for (const std::string unit : {"MPa", "cm"}) {
                    const bool bearing = unit == "MPa";
                    if (!bearing && k % 2 == 1)
                        continue; // the ultimate cases have no settlement
                    // Each law's mean and standard deviation: the case's row "<case> : <mean> (<deviation>)
                    // <unit>" after a stroke of each law's pen, or the law's entry "<case> : <law>" after
                    // its stroke with its detail under it.
                    std::vector<std::pair<std::string, std::vector<double>>> given;
                    for (const platform::DrawnText& t : texts)
                        if (t.text.rfind(name + separator, 0) == 0 && t.text.find(") " + unit) != std::string::npos) {
                            EXPECT_EQ(strokesBefore(t), 2) << why << ": " << t.text;
                            for (const std::string& law : laws)
                                given.emplace_back(law, numbers(t.text, name.size()));
                        }
                    for (const std::string& law : laws)
                        if (const std::optional<platform::DrawnText> entry = dc.findText(name + separator + law))
                            for (const platform::DrawnText& t : texts)
                                if (t.at.x == entry->at.x && t.at.y > entry->at.y && t.at.y <= entry->at.y + 30 &&
                                    t.text.find(" " + unit + ",") != std::string::npos) {
                                    EXPECT_EQ(strokesBefore(*entry), 1) << why << ": " << entry->text;
                                    given.emplace_back(law, numbers(t.text, 0));
                                    break;
                                }
                    for (const std::string& law : laws) {
                        const auto it = std::find_if(given.begin(), given.end(), [&](const auto& g) { return g.first == law; });
                        if (it == given.end() || it->second.size() != 2) {
                            ADD_FAILURE() << why << ": no mean and standard deviation for " << name << ", " << law << ", " << unit;
                            continue;
                        }
                        if (bearing) {
                            EXPECT_TRUE(near(it->second[0], kBearing[k % 2])) << why << ": " << name << ", " << law << ": " << it->second[0];
                            EXPECT_TRUE(near(it->second[1], kDeviation[k % 2])) << why << ": " << name << ", " << law << ": " << it->second[1];
                        } else {
                            EXPECT_GT(it->second[1], 0.0) << why << ": " << name << ", " << law;
                        }
                    }
                }
            }
        }
    }
    LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, source);
}
