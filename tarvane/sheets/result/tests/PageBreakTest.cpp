// The page breaks of the result sheets with many load cases (result points for an embankment), in the
// four languages: a block's head (a block's title, a table's caption and header) stands on a page only
// with the first row under it, each head once for the block it heads, and nothing of a page's body goes
// below the page's frame (the title block's top on a footing's pages, which have none).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/CheckedFormat.h"
#include "platform/gfx/RecordingDC.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/sheets/result/PageFlow.h"
#include "tarvane/sheets/result/ResultSheet.h"

#include "ResultProjects.h"

using platform::RecordingDC;
using resultsheet::kPageStep;

namespace {

using resultsheettest::Draw;

constexpr int kPageLanguages[] = {kLanguageFrench, kLanguageEnglish, kLanguageSpanish, kLanguageGerman};

// The page tables (both) in a language for the scope, French again after it.
class PagesIn {
public:
    explicit PagesIn(int language)
    {
        resultsheettest::LoadTexts();
        Load(language);
    }
    ~PagesIn() { Load(kLanguageFrench); }
    PagesIn(const PagesIn&) = delete;
    PagesIn& operator=(const PagesIn&) = delete;

private:
    static void Load(int language)
    {
        const auto folder = std::filesystem::current_path(); // where the tests read their texts from
        LoadLanguageTable(g_TableTextesInterface, language, folder);
        LoadLanguageTable(g_TableTextesSortie, language, folder);
    }
};

int PageOfY(int y)
{
    return y / kPageStep;
}

// The title block's own texts (at the same places on every page) and strokes: its outline from 975 to
// 1040 between 10 and 740, its rules at 995 and at 180 and 675.
bool InTitleBlock(const platform::DrawnText& t)
{
    constexpr platform::Point kPlaces[] = {{13, 978},  {177, 978},  {183, 978}, {183, 996},
                                           {183, 1011}, {183, 1026}, {708, 978}, {708, 1020}};
    const platform::Point at{t.at.x, t.at.y - PageOfY(t.at.y) * kPageStep};
    return std::find(std::begin(kPlaces), std::end(kPlaces), at) != std::end(kPlaces);
}

bool TitleBlockRule(int x0, int y0, int x1, int y1)
{
    if (y0 < 975 || y1 > 1040)
        return false;
    if (y0 == y1)
        return y0 == 975 || y0 == 995 || y0 == 1040;
    return x0 == x1 && (x0 == 10 || x0 == 180 || x0 == 675 || x0 == 740);
}

// The outline of a page on screen, around the whole page.
bool PageEdge(int x0, int y0, int x1, int y1)
{
    return (y0 == y1 && (y0 == 0 || y0 == 1060)) || (x0 == x1 && (x0 == 0 || x0 == 750));
}

// Every text and stroke of the sheet's bodies stands within the body of its page, from the page's top
// down to `bottom`.
void ExpectInsideTheBodies(const RecordingDC& dc, int bottom)
{
    int outside = 0;
    for (const platform::DrawnText& t : dc.texts()) {
        if (t.shown.empty() || InTitleBlock(t))
            continue;
        const int top = PageOfY(t.cell.top) * kPageStep;
        const bool inside = t.cell.bottom - top <= bottom;
        if (!inside && ++outside <= 5)
            ADD_FAILURE() << "\"" << t.shown << "\" from " << t.cell.top - top << " to " << t.cell.bottom - top
                          << " on page " << PageOfY(t.cell.top) + 1;
    }
    for (const platform::DrawnSegment& s : dc.segments()) {
        const int top = PageOfY(std::min(s.from.y, s.to.y)) * kPageStep;
        const int x0 = std::min(s.from.x, s.to.x), x1 = std::max(s.from.x, s.to.x);
        const int y0 = std::min(s.from.y, s.to.y) - top, y1 = std::max(s.from.y, s.to.y) - top;
        if (TitleBlockRule(x0, y0, x1, y1) || PageEdge(x0, y0, x1, y1))
            continue;
        if (y1 > bottom && ++outside <= 5)
            ADD_FAILURE() << "stroke (" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ") on page "
                          << PageOfY(std::min(s.from.y, s.to.y)) + 1;
    }
    EXPECT_EQ(outside, 0) << "texts and strokes below the body of their page";
}

// The texts beginning with a language text (its part before a conversion).
std::vector<platform::DrawnText> HeadTexts(const RecordingDC& dc, int id)
{
    const std::string text = GetText(id);
    const std::string head = text.substr(0, text.find('%'));
    std::vector<platform::DrawnText> out;
    for (const platform::DrawnText& t : dc.texts())
        if (t.shown.rfind(head, 0) == 0)
            out.push_back(t);
    return out;
}

// Where the sheet's texts stand.
std::set<std::pair<int, int>> TextPlaces(const RecordingDC& dc)
{
    std::set<std::pair<int, int>> places;
    for (const platform::DrawnText& t : dc.texts())
        if (!t.shown.empty())
            places.emplace(t.at.x, t.at.y);
    return places;
}

// Each head of text `id` with the first row of its table `below` units under it (or `otherwise`), its
// first cell at x (on the same page: the rows are placed only on their page's body).
void ExpectEachHeadOverARow(const RecordingDC& dc, int id, int below, int x, std::size_t least, int otherwise = -1)
{
    const std::vector<platform::DrawnText> heads = HeadTexts(dc, id);
    const std::set<std::pair<int, int>> places = TextPlaces(dc);
    const auto textAt = [&places](int px, int py) { return places.count({px, py}) > 0; };
    EXPECT_GE(heads.size(), least) << GetText(id);
    for (const platform::DrawnText& h : heads)
        EXPECT_TRUE(textAt(x, h.at.y + below) || (otherwise >= 0 && textAt(x, h.at.y + otherwise)))
            << "\"" << h.shown << "\" at " << h.at.y % kPageStep << " on page " << PageOfY(h.at.y) + 1 << " heads no row";
}

// The sample single pile under lateral loads with 2n load cases, alternating a fundamental case along X
// and a quasi-permanent one along Y, the loads growing from case to case.
resultsheettest::ComputedProject LateralPileWithCases(int n)
{
    return resultsheettest::Compute("pieu-transversal.tvx", [n](CProjet& p) {
        CFondationProf& pile = p.FondationProf;
        pile.vTorseurs.clear();
        pile.vnTypeCas.clear();
        pile.vnTypeCas2.clear();
        pile.vCoefCas.clear();
        pile.vbCas.clear();
        for (int k = 0; k < n; ++k) {
            pile.AddLoadCase(CTorseur(80.0 + 10 * k, 0.0, 700.0 + 20 * k, 0.0, 50.0, 0.0), 3, 0, 2.0, false);
            pile.AddLoadCase(CTorseur(0.0, -50.0 - 5 * k, 500.0, 0.0, 0.0, 0.0), 0, 1, 1.0, false);
        }
    });
}

} // namespace

// A single pile with 10, 12, 20 and 40 load cases: each case's three tables (head results, extremes
// along X and along Y) are headed once, each head over its row; nothing below the blocks' frames at 970.
// With 12 cases the head table of the tenth case fell at the foot of the fourth page: its caption and
// header drawn there, the header's second row below the frame over the title block, then both again at
// the top of the fifth page (13 captions for 12 cases).
TEST(PageBreaks, ASinglePileHeadsEachTableOnceOverItsRow)
{
    for (const int cases : {10, 12, 20, 40}) {
        const auto computed = LateralPileWithCases(cases / 2);
        ASSERT_TRUE(computed.ran) << computed.messages;
        CProjet& p = *computed.project;
        ASSERT_EQ(p.FondationProf.vTorseurs.size(), static_cast<std::size_t>(cases));
        ScopedCurrentProject current(p);
        for (const int language : kPageLanguages) {
            SCOPED_TRACE(std::to_string(cases) + " cases, language " + std::to_string(language));
            const PagesIn pages(language);
            RecordingDC dc;
            Draw(dc, p);
            EXPECT_EQ(p.FeuilleResultat.nNbPages, ResultSheetPageCount(p));
            for (const int id : {32040, 37046, 37047}) {
                EXPECT_EQ(HeadTexts(dc, id).size(), static_cast<std::size_t>(cases)) << GetText(id);
                // Caption, header of two rows 22 below it, the row 30 below the header.
                ExpectEachHeadOverARow(dc, id, 22 + 30, 15, cases);
            }
            ExpectInsideTheBodies(dc, resultsheet::kFramedBodyBottom);
        }
    }
}

// The sample pile group (four piles) with 10, 20 and 40 load cases: each table of each case is headed
// over its first row (the stiffness table under the case's title, the others under their captions; a
// table continued on the next page repeats its head there, over its next row); nothing below the
// blocks' frames. The extremes' and the resultant's tables fell at the foot of pages, captions and
// headers alone, drawn again at the next page's top.
TEST(PageBreaks, APileGroupHeadsEachTableOverItsFirstRow)
{
    for (const int cases : {10, 20, 40}) {
        const auto computed = resultsheettest::Compute("groupe-pieux.tvx", [cases](CProjet& p) {
            CGroupePieux& g = p.GroupePieux;
            g.vTorseurs.clear();
            g.vnSituation.clear();
            g.vnOptionCas.clear();
            g.vdValeurCas.clear();
            g.vbOptionCas.clear();
            for (int k = 0; k < cases / 2; ++k) {
                g.AddLoadCase(0.0, 0.0, 2000.0 + 50 * k, 0.0, 0.0, 0.0, 3, 0, 2.0, false);
                g.AddLoadCase(60.0 + 5 * k, -40.0, 1600.0, 80.0, -120.0, 0.0, 2, 0, 2.0, false);
            }
        });
        ASSERT_TRUE(computed.ran) << computed.messages;
        CProjet& p = *computed.project;
        ASSERT_EQ(p.GroupePieux.vTorseurs.size(), static_cast<std::size_t>(cases));
        ScopedCurrentProject current(p);
        for (const int language : kPageLanguages) {
            SCOPED_TRACE(std::to_string(cases) + " cases, language " + std::to_string(language));
            const PagesIn pages(language);
            RecordingDC dc;
            Draw(dc, p);
            EXPECT_EQ(p.FeuilleResultat.nNbPages, ResultSheetPageCount(p));
            // The case's title, the stiffness header 22 below it (44 below a warning), the first row 15
            // below the header.
            ExpectEachHeadOverARow(dc, 32038, 22 + 15, 15, cases, 44 + 15);
            for (const int id : {32040, 32041, 32042, 32043})
                ExpectEachHeadOverARow(dc, id, 22 + 30, 15, cases);
            ExpectInsideTheBodies(dc, resultsheet::kFramedBodyBottom);
        }
    }
}

// A footing under NF P 94-262 with 10 to 40 load cases (every third seismic): each section's title
// stands on a page over its table's first row, and the tables end above the title block. A section
// started where its title, a header of one line and a row of one line fitted: under a taller header
// (units under their titles) the first row of the bearing table stood over the title block (17 cases;
// 14 and 29 in German).
TEST(PageBreaks, AFootingSectionStartsOverItsFirstRow)
{
    for (const int cases : {10, 17, 20, 29, 40}) {
        const auto computed =
            resultsheettest::Compute("semelle-pressio.tvx", [cases](CProjet& p) { resultsheettest::MakeLongFootingCase(p, cases); });
        ASSERT_TRUE(computed.ran) << computed.messages;
        CProjet& p = *computed.project;
        ScopedCurrentProject current(p);
        for (const int language : kPageLanguages) {
            SCOPED_TRACE(std::to_string(cases) + " cases, language " + std::to_string(language));
            const PagesIn pages(language);
            RecordingDC dc;
            Draw(dc, p);
            EXPECT_EQ(p.FeuilleResultat.nNbPages, ResultSheetPageCount(p));
            // The sections' titles (at x = 10) and, on each title's page, the case numbers of its table
            // (its first cells, at x = 15) down to the next title.
            std::map<int, std::vector<const platform::DrawnText*>> byPage;
            const std::vector<platform::DrawnText> texts = dc.texts();
            for (const platform::DrawnText& t : texts)
                if ((t.at.x == 10 || t.at.x == 15) && !t.shown.empty() && (t.at.y >= kPageStep || t.at.y >= 570))
                    byPage[PageOfY(t.at.y)].push_back(&t);
            int titles = 0;
            for (auto& [page, list] : byPage) {
                std::sort(list.begin(), list.end(), [](const auto* a, const auto* b) { return a->at.y < b->at.y; });
                for (std::size_t k = 0; k < list.size(); ++k) {
                    if (list[k]->at.x != 10)
                        continue;
                    ++titles;
                    bool row = false;
                    for (std::size_t j = k + 1; j < list.size() && list[j]->at.x == 15 && !row; ++j)
                        row = std::all_of(list[j]->shown.begin(), list[j]->shown.end(),
                                          [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
                    EXPECT_TRUE(row) << "\"" << list[k]->shown << "\" on page " << page + 1 << " heads no row";
                }
            }
            EXPECT_GE(titles, 4);
            ExpectInsideTheBodies(dc, resultsheet::kTitleBlockTop);
        }
    }
}

// The sample embankment with 10, 20 and 40 result points, with and without the reloading modulus (rows of
// the settlement tables 60 or 100 high): each row of points whole on one page inside the frame, each
// loading's heading over its table's first row.
TEST(PageBreaks, AnEmbankmentKeepsItsTableRowsInsideTheFrame)
{
    for (const int points : {10, 20, 40})
        for (const bool reloading : {false, true}) {
            SCOPED_TRACE(std::to_string(points) + " points" + (reloading ? ", reloading modulus" : ""));
            const auto computed = resultsheettest::Compute("remblai-pressio.tvx", [&](CProjet& p) {
                p.DonneesGenerales.bModuleRechargement = reloading;
                p.Remblai.bPrechargement = true;
                p.Remblai.dHauteurPrechargement = 1.0;
                p.Remblai.bSurcharge = true;
                p.Remblai.dSurcharge = 10.0;
                p.ConfigSortie.vResultPoints.clear();
                for (int k = 0; k < points; ++k)
                    p.ConfigSortie.vResultPoints.push_back({-20.0 + 40.0 * k / (points - 1), 0.0});
            });
            ASSERT_TRUE(computed.ran) << computed.messages;
            CProjet& p = *computed.project;
            ScopedCurrentProject current(p);
            RecordingDC dc;
            Draw(dc, p);
            EXPECT_EQ(p.FeuilleResultat.nNbPages, ResultSheetPageCount(p));
            ExpectInsideTheBodies(dc, resultsheet::kFramedBodyBottom);
            // A loading's heading, its table 18 below it with the points' heading 2 units into it.
            for (const int id : {30129, 30130}) {
                const std::vector<platform::DrawnText> heads = HeadTexts(dc, id);
                ASSERT_EQ(heads.size(), 1u) << GetText(id);
                EXPECT_FALSE(dc.textsContaining(GetText(48339)).empty());
                bool below = false;
                for (const platform::DrawnText& t : dc.textsContaining(GetText(48339)))
                    below = below || t.at.y == heads[0].at.y + 18 + 2;
                EXPECT_TRUE(below) << "\"" << heads[0].shown << "\" on page " << PageOfY(heads[0].at.y) + 1 << " heads no row";
            }
        }
}

// An embankment on oedometric data with 10 to 40 result points: each table's header stands over a row
// of points on its page, a continued table repeating it on the next; each loading's heading over its
// table; nothing below the frame. With 11 points a header stood alone at the foot of a page.
TEST(PageBreaks, AnOedometricEmbankmentHeadsEachTablePageOverARow)
{
    for (const int points : {10, 11, 20, 40}) {
        SCOPED_TRACE(std::to_string(points) + " points");
        auto p = resultsheettest::OedometricEmbankment(false, true, points);
        ASSERT_NE(p, nullptr);
        ScopedCurrentProject current(*p);
        RecordingDC dc;
        Draw(dc, *p);
        EXPECT_EQ(p->FeuilleResultat.nNbPages, ResultSheetPageCount(*p));
        ExpectInsideTheBodies(dc, resultsheet::kFramedBodyBottom);
        // The header's first line 2 units into it, a row's texts 2 units into the row 35 below.
        std::vector<platform::DrawnText> headers;
        for (const platform::DrawnText& t : dc.texts())
            if (t.shown == GetText(48325))
                headers.push_back(t);
        EXPECT_GE(headers.size(), 3u);
        for (const platform::DrawnText& h : headers) {
            bool row = false;
            for (const platform::DrawnText& t : dc.texts())
                row = row || (t.at.y == h.at.y + 35 && t.at.x < h.at.x + 40 && !t.shown.empty());
            EXPECT_TRUE(row) << "the header at " << h.at.y % kPageStep << " on page " << PageOfY(h.at.y) + 1 << " heads no row";
        }
        for (const int id : {30148, 30149}) {
            const std::vector<platform::DrawnText> heads = HeadTexts(dc, id);
            ASSERT_EQ(heads.size(), 1u) << GetText(id);
            bool below = false;
            for (const platform::DrawnText& h : headers)
                below = below || h.at.y == heads[0].at.y + 18 + 2;
            EXPECT_TRUE(below) << GetText(id) << " heads no table";
        }
    }
}
