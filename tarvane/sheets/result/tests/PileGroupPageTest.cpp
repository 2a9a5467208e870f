// The pile-group page on results computed by the pile-group calculation for a small group: the
// heading, the pile list, one framed block per load case with its tables, the warning of a pile
// whose soil yields, the notice of an iteration stopped at its maximum number of passes, "Inf." for
// an infinite stiffness, "-" for results the lists do not hold, and the page breaks of a long list.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <limits>
#include <string>

#include "platform/gfx/RecordingDC.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"

#include "ResultProjects.h"

using platform::RecordingDC;

namespace {

using resultsheettest::Draw;

const CProjet& Group()
{
    static const auto computed = resultsheettest::ComputedPileGroup();
    return *computed;
}

// The texts drawn at x on the rows between two y (exclusive), in drawing order.
std::vector<platform::DrawnText> Column(const RecordingDC& dc, int x, int fromY, int toY)
{
    std::vector<platform::DrawnText> out;
    for (const auto& t : dc.texts())
        if (t.at.x == x && t.at.y > fromY && t.at.y < toY)
            out.push_back(t);
    return out;
}

// The closed frames across the page (x 10 to 740): (top, bottom) of each.
std::vector<std::pair<int, int>> BodyFrames(const RecordingDC& dc)
{
    std::vector<std::pair<int, int>> out;
    for (const auto* call : dc.callsOf(platform::DrawOp::Polyline)) {
        const auto& pts = call->points;
        if (pts.size() == 5 && pts[0].x == 10 && pts[1].x == 740 && pts[0].y != pts[2].y)
            out.emplace_back(pts[0].y, pts[2].y);
    }
    return out;
}

int Count(const RecordingDC& dc, const std::string& text)
{
    int n = 0;
    for (const auto& t : dc.texts())
        if (t.shown == text)
            ++n;
    return n;
}

} // namespace

TEST(PileGroupPage, ComputedGroupBlocksAndHeadForces)
{
    ASSERT_NE(resultsheettest::ComputedPileGroup().get(), nullptr);
    CProjet p = Group();
    ScopedCurrentProject current(p);
    RecordingDC dc;
    Draw(dc, p);

    // Heading: four piles, free toes; no notice of a stopped iteration.
    EXPECT_TRUE(dc.findText(GetText(32000)));
    EXPECT_TRUE(dc.findText(platform::FormatChecked(GetText(32001), 4)));
    EXPECT_TRUE(dc.findText(platform::FormatChecked(GetText(32005), GetText(32104), GetText(32003))));
    EXPECT_FALSE(dc.findText(GetText(32105)));
    // The pile list's inertias are named as the pile grid names them.
    EXPECT_TRUE(dc.findText("Iw") && dc.findText("Iv") && dc.findText("It"));
    EXPECT_FALSE(dc.findText("Iu"));
    // The pile list: one row per pile with its position.
    const auto numbers = Column(dc, 15, 749 + 40, 749 + 52 + 4 * 15);
    ASSERT_EQ(numbers.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(numbers[static_cast<std::size_t>(i)].shown, std::to_string(i + 1));
    const auto xs = Column(dc, 15 + 45, 749 + 40, 749 + 52 + 4 * 15);
    const auto ys = Column(dc, 15 + 87, 749 + 40, 749 + 52 + 4 * 15);
    ASSERT_EQ(xs.size(), 4u);
    ASSERT_EQ(ys.size(), 4u);
    EXPECT_EQ(xs[0].shown, "-1.5");
    EXPECT_EQ(xs[3].shown, "1.5");
    EXPECT_EQ(ys[1].shown, "1.5");

    // One block per load case, each titled with its label (ELU fondamental, ELS quasi permanent
    // under Fascicule 62: texts 32025 and 32022) and framed.
    EXPECT_EQ(Count(dc, platform::FormatChecked(GetText(32038), GetText(32025))), 1);
    EXPECT_EQ(Count(dc, platform::FormatChecked(GetText(32038), GetText(32022))), 1);
    for (int id : {32039, 32066, 32040, 32041, 32042, 32043}) {
        EXPECT_EQ(Count(dc, platform::FormatChecked(GetText(id), GetText(32025))), 1) << id;
        EXPECT_EQ(Count(dc, platform::FormatChecked(GetText(id), GetText(32022))), 1) << id;
    }
    // The pile list's frame and one frame per block (or more when a block crosses a page).
    EXPECT_GE(BodyFrames(dc).size(), 3u);

    // First case, 2000 kN centred on four piles: each head carries 2000 / 4 = 500 kN along its
    // axis u (column Pu of the head table), and no pile yields.
    const auto pu = Column(dc, 15 + 382, 0, 1166 * 10);
    int fiveHundred = 0;
    for (const auto& t : pu)
        fiveHundred += t.shown == "500" ? 1 : 0;
    EXPECT_EQ(fiveHundred, 4) << dc.dump();
    EXPECT_FALSE(dc.findText(GetText(32103)));
    // Every value is defined.
    for (const auto& t : dc.texts())
        EXPECT_FALSE(resultsheettest::ShowsUndefined(t.shown)) << t.shown;
    EXPECT_EQ(p.FeuilleResultat.nNbPages, ResultSheetPageCount(p));
}

TEST(PileGroupPage, YieldingSoilWarningAndStoppedIteration)
{
    const auto stopped = resultsheettest::ComputedPileGroup(1);
    ASSERT_NE(stopped.get(), nullptr);
    ASSERT_TRUE(stopped->FeuilleResultat.bGroupeNonConverge) << "one pass does not settle a horizontal case";
    CProjet& p = *stopped;
    ScopedCurrentProject current(p);
    CFeuilleResultat& r = p.FeuilleResultat;
    // The second case: soil yielding along pile 3 in the first direction; the first case: nothing.
    ASSERT_EQ(r.vvnStatutPieu.size(), 2u);
    for (auto& row : r.vvnStatutPieu)
        std::fill(row.begin(), row.end(), 0);
    for (auto& row : r.vvbStatutPieu)
        std::fill(row.begin(), row.end(), false);
    r.vvbStatutPieu[1][2] = true;
    RecordingDC dc;
    Draw(dc, p);

    const auto notice = dc.textsContaining(GetText(32105).substr(0, 20));
    ASSERT_FALSE(notice.empty());
    EXPECT_EQ(notice.front().colour, g_TablePolices.Colour(5));
    EXPECT_LT(notice.front().at.y, 180) << "in the heading block";
    const auto warnings = dc.textsContaining(GetText(32103));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].colour, g_TablePolices.Colour(5));
    // Under the title of the second case.
    const auto title = dc.textsContaining(platform::FormatChecked(GetText(32038), GetText(32022)));
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(warnings[0].at.y, title[0].at.y + 22);

    // The integer status of the other analysis marks the case the same way.
    r.vvbStatutPieu[1][2] = false;
    r.vvnStatutPieu[0][0] = 1;
    RecordingDC again;
    Draw(again, p);
    const auto second = again.textsContaining(GetText(32103));
    ASSERT_EQ(second.size(), 1u);
    const auto first = again.textsContaining(platform::FormatChecked(GetText(32038), GetText(32025)));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(second[0].at.y, first[0].at.y + 22);
}

TEST(PileGroupPage, InfiniteStiffnessAndMissingResults)
{
    CProjet p = Group();
    ScopedCurrentProject current(p);
    CFeuilleResultat& r = p.FeuilleResultat;
    r.vvvRaideursTete[0][1][3] = std::numeric_limits<double>::infinity();
    r.vResultatsGroupePieux[0].vvRaideurGroupe[2][2] = std::numeric_limits<double>::quiet_NaN();
    // Results of the second case lost: its lists stop short; pile 4 of the first case has no head
    // displacement.
    r.vResultatsGroupePieux.resize(1);
    r.vvvRaideursTete.resize(1);
    r.vvRcPieuCas.resize(1);
    r.vResultatsGroupePieux[0].vDeplacementTete1.resize(3);
    RecordingDC dc;
    Draw(dc, p);
    EXPECT_EQ(Count(dc, "Inf."), 2);
    // Second case: ten stiffness terms, 36 matrix terms, 12 head values, 8 + 8 extremes kept (their
    // lists are whole) and 2 resistances of each of the four piles are "-"; first case: one head
    // displacement.
    EXPECT_GE(Count(dc, "-"), 4 * 10 + 36 + 4 * 12 + 4 + 1);
    for (const auto& t : dc.texts())
        EXPECT_TRUE(t.shown == "Inf." || !resultsheettest::ShowsUndefined(t.shown)) << t.shown;
}

TEST(PileGroupPage, LongPileListBreaksPagesWithItsCaptionAndHeader)
{
    // 100 piles and two cases, nothing computed: every result shows "-", the pile list and every
    // table run over several pages, each page's frame ending at 970 below its top.
    CProjet p;
    resultsheettest::LoadTexts();
    p.calcModule = 1;
    p.ConfigSortie.g_foundationKind = 5;
    p.ConfigSortie.g_standard = 10;
    for (int i = 0; i < 100; ++i) {
        CLignePieu row;
        row.position = CPointReel(i % 10, i / 10, 0.0);
        row.dLongueur = 12.0;
        row.dDiametre = 0.8;
        row.nTypeSection = i % 3;
        row.dLargeur = 0.5;
        row.dLongueurSection = 1.2;
        p.GroupePieux.AddPile(row);
    }
    p.GroupePieux.AddLoadCase(0, 0, 1000, 0, 0, 0, 3, 0, 2.0, false);
    p.GroupePieux.AddLoadCase(0, 0, 1000, 0, 0, 0, 9, 0, 2.0, false);
    p.FeuilleResultat.ResetResults();
    ScopedCurrentProject current(p);
    const int counted = ResultSheetPageCount(p);
    RecordingDC dc;
    Draw(dc, p);
    EXPECT_EQ(p.FeuilleResultat.nNbPages, counted);
    // Pile list: rows from 749 + 52 = 801 while a row ends above 970. The pile type ("Circulaire 1 -
    // Foré simple (pieux et barrettes)": 47 letters laid out 4 units wide, the list font's own width,
    // 188 units in a column of 137) would need letters 2 units wide on one line, under 75 % of their
    // natural 5 (0.45 x 12 rounded): it takes two lines of the font's 12 units and its row 15 + 12 = 27
    // units: rows at 801, 828, ... 936 (963 + 27 passes 970), 6 rows on the first page.
    const int firstPageRows = 6;
    const auto types = Column(dc, 15 + 221, 749 + 40, 970);
    ASSERT_EQ(types.size(), 2u * firstPageRows);
    EXPECT_EQ(types[0].at.y, 801);
    EXPECT_EQ(types[1].at.y, 801 + 12);
    EXPECT_EQ(types[2].at.y, 801 + 27);
    const auto list = dc.textsContaining(GetText(32021));
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[1].at.y, 1166 + 12);
    const auto frames = BodyFrames(dc);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0], std::make_pair(749, 970));
    EXPECT_EQ(Column(dc, 15, 749 + 40, 970).size(), static_cast<std::size_t>(firstPageRows));
    // Every frame that does not close a block ends at the bottom of a page body.
    int pageEnds = 0;
    for (const auto& f : frames)
        pageEnds += (f.second % 1166) == 970 ? 1 : 0;
    EXPECT_GE(pageEnds, counted - 1);
    // The repeated captions of table 4 and the empty label of the kind outside 0 to 5.
    EXPECT_GE(Count(dc, platform::FormatChecked(GetText(32040), GetText(32089))), 2);
    EXPECT_GE(Count(dc, platform::FormatChecked(GetText(32038), std::string())), 1);
    EXPECT_EQ(Count(dc, GetText(32103)), 0);
    for (const auto& t : dc.texts())
        EXPECT_FALSE(resultsheettest::ShowsUndefined(t.shown)) << t.shown;
    // Title blocks: one per page.
    int titleBlocks = 0;
    for (const auto* call : dc.callsOf(platform::DrawOp::Polyline))
        if (call->points.size() == 5 && call->points[1].x - call->points[0].x == 730 &&
            call->points[2].y - call->points[1].y == 65)
            ++titleBlocks;
    EXPECT_EQ(titleBlocks, counted);
    EXPECT_GE(counted, 5);
}

// The sample group's list of piles in the four languages: each row as tall as the lines its pile type
// takes, no empty line under it. "Circular Bored pile under slurry" (32 letters 4 units wide, the list
// font's own, 128 units) stands on one line in its column of 137 and its row is one line, 15 units, as
// the French, Spanish and German ones of one line; the English rows were made two lines tall (the
// letters measured 5 units wide, the font's natural width) for a type drawn on one. "Kreis Bohrpfahl mit
// Suspensionsstützung" (39 letters, 156 units) takes two lines, its row 15 + 12.
TEST(PileGroupPage, EachRowOfThePileListIsAsTallAsItsLines)
{
    auto computed = resultsheettest::Compute("groupe-pieux.tvx");
    ASSERT_TRUE(computed.ran) << computed.messages;
    CProjet& p = *computed.project;
    ScopedCurrentProject current(p);
    const auto folder = std::filesystem::current_path(); // where the tests read their texts from
    struct Case {
        int language;
        int lines; // the lines of the sample's pile type
    };
    for (const Case c : {Case{kLanguageFrench, 1}, Case{kLanguageEnglish, 1}, Case{kLanguageSpanish, 1}, Case{kLanguageGerman, 2}}) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(LoadLanguageTable(g_TableTextesSortie, c.language, folder));
        RecordingDC dc;
        Draw(dc, p);
        const auto numbers = Column(dc, 15, 749 + 40, 970);
        const auto types = Column(dc, 15 + 221, 749 + 40, 970);
        ASSERT_EQ(numbers.size(), 4u);
        ASSERT_EQ(types.size(), 4u * c.lines);
        for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
            EXPECT_EQ(numbers[i + 1].at.y - numbers[i].at.y, 15 + 12 * (c.lines - 1)) << "row " << i + 1;
            EXPECT_EQ(types[c.lines * i].at.y, numbers[i].at.y);
        }
    }
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, folder));
}

TEST(PileGroupPage, ResistanceCaptionsByStandardAndKind)
{
    // Under NF P 94-262 the serviceability kinds 0 to 2 check against the creep resistances, the
    // others against the design ones; the other standards keep one pair of captions.
    struct Case {
        int standard, kind, compression, tension;
    };
    const Case cases[] = {{10, 0, 32092, 32093}, {10, 2, 32092, 32093}, {10, 3, 32094, 32095},
                          {10, 5, 32094, 32095}, {10, -1, 32094, 32095}, {3, 0, 32064, 32065},
                          {3, 4, 32064, 32065},  {5, 1, 32064, 32065}};
    resultsheettest::LoadTexts();
    for (const Case& c : cases) {
        CProjet p;
        p.ConfigSortie.g_standard = c.standard;
        ScopedCurrentProject current(p);
        RecordingDC dc;
        resultsheet::ResultSheetPainter painter(dc, p);
        painter.DrawCombinedResultsHeader(100, 15, c.kind);
        std::string at44, at122;
        for (const auto& t : dc.texts()) {
            if (t.at == platform::Point{15 + 44, 100})
                at44 = t.shown;
            if (t.at == platform::Point{15 + 122, 100})
                at122 = t.shown;
        }
        EXPECT_EQ(at44, GetText(c.compression)) << c.standard << " " << c.kind;
        EXPECT_EQ(at122, GetText(c.tension)) << c.standard << " " << c.kind;
    }
}

TEST(PileGroupPage, SampleGroupThroughTheCalculationRun)
{
    // The sample group calculated by "Lancer Calcul": one framed block per load case, every value
    // defined, the counted pages drawn.
    auto computed = resultsheettest::Compute("groupe-pieux.tvx");
    ASSERT_TRUE(computed.ran) << computed.messages;
    CProjet& p = *computed.project;
    ASSERT_EQ(p.ConfigSortie.g_foundationKind, 5);
    ScopedCurrentProject current(p);
    const int counted = ResultSheetPageCount(p);
    RecordingDC dc;
    Draw(dc, p);
    EXPECT_EQ(p.FeuilleResultat.nNbPages, counted);
    EXPECT_TRUE(dc.findText(platform::FormatChecked(GetText(32001), p.GroupePieux.nNbPieux)));
    const std::string stiffness = GetText(32038).substr(0, GetText(32038).find('%'));
    EXPECT_EQ(dc.textsContaining(stiffness).size(), p.GroupePieux.vTorseurs.size());
    // Every result of every pile is computed; only the depth of an extreme that is zero is "-".
    int undefinedDepths = 0;
    const CFeuilleResultat& r = p.FeuilleResultat;
    for (const auto* depths : {&r.vvProfMaxDeplacementW, &r.vvProfMaxMomentV, &r.vvProfMaxRotationV,
                               &r.vvProfMaxDeplacementV, &r.vvProfMaxMomentW, &r.vvProfMaxRotationW,
                               &r.vvProfMaxDeplacementNorme, &r.vvProfMaxMomentNorme, &r.vvProfMaxRotationNorme})
        for (const std::vector<double>& perPile : *depths)
            undefinedDepths += static_cast<int>(std::count_if(perPile.begin(), perPile.end(), [](double z) { return std::isnan(z); }));
    EXPECT_EQ(Count(dc, "-"), undefinedDepths);
    for (const auto& t : dc.texts())
        EXPECT_EQ(t.shown.find("e-"), std::string::npos) << "no round-off shown as a result: " << t.shown;
    for (const auto& t : dc.texts())
        EXPECT_FALSE(resultsheettest::ShowsUndefined(t.shown)) << t.shown;
}

TEST(PileGroupPage, AResistanceTheStandardDoesNotGiveShowsADash)
{
    // Every case of the sample group given one limit state. Fascicule 62 and DTU 13.2 give a pile
    // no seismic design value, DTU 13.2 no compression value in the characteristic (code 2) and
    // accidental (code 4) states: those cells show "-", not 0; the values the standard gives show.
    struct Case {
        int standard, kind;
        bool compressionGiven, tractionGiven;
    };
    const Case cases[] = {{5, 2, false, true}, {5, 4, false, true}, {5, 5, false, false}, {3, 5, false, false},
                          {5, 3, true, true},  {3, 4, true, true},  {10, 5, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("standard " + std::to_string(c.standard) + ", limit state " + std::to_string(c.kind));
        auto computed = resultsheettest::Compute("groupe-pieux.tvx", [&](CProjet& p) {
            p.ConfigSortie.g_standard = c.standard;
            for (int& kind : p.GroupePieux.vnSituation)
                kind = c.kind;
        });
        ASSERT_TRUE(computed.ran) << computed.messages;
        CProjet& p = *computed.project;
        ScopedCurrentProject current(p);
        RecordingDC dc;
        Draw(dc, p);
        const std::string label = GetText((c.standard == 10 ? 32086 : 32022) + c.kind);
        const auto captions = dc.textsContaining(platform::FormatChecked(GetText(32043), label));
        ASSERT_EQ(captions.size(), p.GroupePieux.vTorseurs.size()) << dc.dump();
        const auto piles = static_cast<std::size_t>(p.GroupePieux.nNbPieux);
        const CFeuilleResultat& r = p.FeuilleResultat;
        for (std::size_t k = 0; k < captions.size(); ++k) {
            // The rows start 52 units below the caption, one pile every 15 units.
            const int top = captions[k].at.y + 51, bottom = captions[k].at.y + 52 + 15 * static_cast<int>(piles);
            const auto rc = Column(dc, 15 + 44, top, bottom), rt = Column(dc, 15 + 122, top, bottom);
            ASSERT_EQ(rc.size(), piles);
            ASSERT_EQ(rt.size(), piles);
            for (std::size_t i = 0; i < piles; ++i) {
                EXPECT_EQ(rc[i].shown, c.compressionGiven ? resultsheet::Num("%.0f", r.vvRcPieuCas.at(k).at(i) * 1000) : "-");
                EXPECT_EQ(rt[i].shown, c.tractionGiven ? resultsheet::Num("%.0f", r.vvRtPieuCas.at(k).at(i) * 1000) : "-");
                if (c.compressionGiven) {
                    EXPECT_GT(r.vvRcPieuCas[k][i], 0.0);
                }
            }
        }
    }
}

// The last head-stiffness term of a row (-123456 with "%.4g", "-123500" in digits) touched the frame at
// x = 740: every term ends 5 units inside it, and before the next column.
TEST(PileGroupPage, HeadStiffnessTermsStayInsideTheFrame)
{
    CProjet p = Group();
    ScopedCurrentProject current(p);
    for (auto& pile : p.FeuilleResultat.vvvRaideursTete[0])
        for (double& term : pile)
            term = -123456.0;
    RecordingDC dc;
    Draw(dc, p);
    int terms = 0;
    for (const auto& t : dc.texts()) {
        if (t.shown != "-123500")
            continue;
        ++terms;
        dc.selectFont(t.font);
        EXPECT_LE(t.at.x + dc.textExtent(t.shown).width, 740 - 5) << t.at.x;
    }
    EXPECT_GE(terms, 10);
}
