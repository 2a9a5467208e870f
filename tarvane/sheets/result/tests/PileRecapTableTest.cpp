// The recap page of the pile-model method on the sample pile computed on two soundings: the
// correlation factors reduced for the investigated area, the design rows with the verdict of each
// given load (compression by the load, traction by its magnitude, a load equal to its resistance
// holding) in green or red, the layout with the detailed notes shown, and the empty frame of a
// series.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx/RecordingDC.h"
#include "tarvane/calc/deep/tests/StructureFixtures.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"

#include "ResultProjects.h"

using platform::RecordingDC;

namespace {

const CProjet& PileModel()
{
    static const auto computed = resultsheettest::Compute("pieu-pressio.tvx", [](CProjet& p) {
        p.ConfigSortie.g_standard = 10;
        p.ConfigSortie.bCpPieuPressioEC7Compr = true;
        p.ConfigSortie.bCpPieuPressioEC7Trac = true;
        p.DonneesGenerales.nModelisation = 0;
        p.DonneesGenerales.dSurfaceInvestigations = 900.0;
        deepfixture::AddScaledPileSounding(p, 1.3);
        p.FondationProf.bVerifierCharges = true;
        p.FondationProf.nTypeNF = 0;
    });
    EXPECT_TRUE(computed.ran) << computed.messages;
    return *computed.project;
}

// The verdict appended to the row that starts with `row`: its text and colour.
using resultsheettest::Verdict;

Verdict VerdictAfter(const RecordingDC& dc, const std::string& row)
{
    const auto texts = dc.texts();
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
        if (texts[i].shown != row)
            continue;
        Verdict v;
        v.found = texts[i + 1].at.y == texts[i].at.y;
        if (!v.found)
            return v;
        v.text = texts[i + 1].shown;
        v.green = texts[i + 1].colour == g_TablePolices.Colour(6);
        v.red = texts[i + 1].colour == g_TablePolices.Colour(5);
        return v;
    }
    return {};
}

using resultsheettest::Row;

} // namespace

TEST(PileRecapTable, CorrelationFactorsAndVerdictsPerRow)
{
    CProjet p = PileModel();
    CFeuilleResultat& r = p.FeuilleResultat;
    ASSERT_GT(r.dRcdEluFond, 0);
    // The loads of the record: ELU fundamental equal to Rc;d (holds), accidental 20 % above
    // (fails), no ELS load; in traction an ELU fundamental minimum of -Rt;d (holds by its magnitude)
    // and the case of the text: -1.2 MN against Rt;d = 1.0 MN (fails, shown 1.2).
    r.dChargeEluFondMax = r.dRcdEluFond;
    r.bChargeEluFondMax = true;
    r.dChargeEluAccMax = 1.2 * r.dRcdEluAcc;
    r.bChargeEluAccMax = true;
    r.bChargeElsRareMax = r.bChargeElsQpMax = r.bChargeEluSismMax = false;
    r.dRtdEluFond = 0.8;
    r.dChargeEluFondMin = -0.8;
    r.bChargeEluFondMin = true;
    r.dRtdEluAcc = 1.0;
    r.dChargeEluAccMin = -1.2;
    r.bChargeEluAccMin = true;
    r.bChargeEluSismMin = r.bChargeElsRareMin = r.bChargeElsQpMin = false;
    ScopedCurrentProject current(p);
    RecordingDC dc;
    DrawRecapPage(dc, p, false);

    // Two soundings: xi3 = 1.35 and xi4 = 1.27 reduced for S = 900 m2 by sqrt(900 / 2500) = 0.6:
    // 1 + 0.35 x 0.6 = 1.21 and 1 + 0.27 x 0.6 = 1.162.
    EXPECT_TRUE(dc.findText(resultsheet::FillNum(GetText(30892), {1.21})));
    EXPECT_TRUE(dc.findText(resultsheet::FillNum(GetText(30893), {1.162})));
    EXPECT_EQ(resultsheet::FillNum(GetText(30893), {1.162}), "ξ4 = 1.16");
    EXPECT_TRUE(dc.findText(resultsheet::FillNum(GetText(30912), {900.0})));
    EXPECT_FALSE(dc.findText(resultsheet::FillNum(GetText(30908), {1.35}))) << "the table values with the notes only";

    struct Case {
        int rowId;
        double value;
        bool given;
        bool holds;
        double shown;
    };
    const Case cases[] = {
        {30876, r.dRcdEluFond, true, true, r.dRcdEluFond},
        {30877, r.dRcdEluAcc, true, false, 1.2 * r.dRcdEluAcc},
        {30879, r.dRccrdCar, false, false, 0},
        {30881, 0.8, true, true, 0.8},
        {30882, 1.0, true, false, 1.2},
        {30885, r.dRtcrdQp, false, false, 0},
    };
    for (const Case& c : cases) {
        const Verdict v = VerdictAfter(dc, Row(c.rowId, c.value));
        if (!c.given) {
            EXPECT_FALSE(v.found) << c.rowId;
            continue;
        }
        ASSERT_TRUE(v.found) << c.rowId << "\n" << dc.dump();
        EXPECT_EQ(v.text, " " + resultsheet::FillNum(GetText(c.holds ? 35144 : 35143), {c.shown})) << c.rowId;
        EXPECT_EQ(v.green, c.holds) << c.rowId;
        EXPECT_EQ(v.red, !c.holds) << c.rowId;
    }
    // The fourth line of each group stands 18 below the third.
    const auto third = dc.textsContaining(Row(30878, r.dRcdEluSism));
    const auto fourth = dc.textsContaining(Row(30879, r.dRccrdCar));
    ASSERT_EQ(third.size(), 1u);
    ASSERT_EQ(fourth.size(), 1u);
    EXPECT_EQ(fourth[0].at.y - third[0].at.y, 18);
    // One page: one title block, whatever the sheets before it counted.
    int titleBlocks = 0;
    for (const auto* call : dc.callsOf(platform::DrawOp::Polyline))
        if (call->points.size() == 5 && call->points[1].x - call->points[0].x == 730 &&
            call->points[2].y - call->points[1].y == 65)
            ++titleBlocks;
    EXPECT_EQ(titleBlocks, 1);
}

TEST(PileRecapTable, DetailedNotesLayoutAndSeries)
{
    CProjet p = PileModel();
    const CFeuilleResultat& r = p.FeuilleResultat;
    ScopedCurrentProject current(p);
    {
        RecordingDC dc;
        DrawRecapPage(dc, p, true);
        // The table values of the factors with their reference, then the reduced ones.
        EXPECT_TRUE(dc.findText(resultsheet::FillNum(GetText(30908), {1.35})));
        EXPECT_TRUE(dc.findText(resultsheet::FillNum(GetText(30909), {1.27})));
        EXPECT_TRUE(dc.findText(resultsheet::FillNum(GetText(30913), {1.21})));
        // Rt;k leaves the right column of the Rc;k line for a line of its own at the left.
        const auto rck = dc.textsContaining(Row(30916, r.dRckModele));
        const auto rtk = dc.textsContaining(Row(30917, r.dRtkModele));
        ASSERT_EQ(rck.size(), 1u);
        ASSERT_EQ(rtk.size(), 1u);
        EXPECT_EQ(rtk[0].at.x, 15);
        EXPECT_EQ(rtk[0].at.y, rck[0].at.y + 15);
        // The model factors of the toe's soil, compression and traction.
        EXPECT_EQ(dc.textsContaining(GetText(30921)).size(), 2u);
        for (const auto& t : dc.texts())
            EXPECT_FALSE(resultsheettest::ShowsUndefined(t.shown)) << t.shown;
    }
    {
        RecordingDC dc;
        DrawRecapPage(dc, p, false);
        const auto rtk = dc.textsContaining(Row(30897, r.dRtkModele));
        const auto rck = dc.textsContaining(Row(30895, r.dRckModele));
        ASSERT_EQ(rtk.size(), 1u);
        ASSERT_EQ(rck.size(), 1u);
        EXPECT_EQ(rtk[0].at.x, 380);
        EXPECT_EQ(rtk[0].at.y, rck[0].at.y);
    }
    {
        // The model factors are those of the type at the toe. A 10 m pile whose head lies 2 m down, of
        // type 0 from its head and type 9 from 9 m below it: its toe (12 m) is of type 9, whose factors
        // on the sounding's soil (code 1) are 1.4 and 1.7 (type 0: 1.15 and 1.4).
        CProjet q = p;
        ScopedCurrentProject other(q);
        q.ConfigSortie.bImposePartialFactors = false;
        CFondationProf& pile = q.FondationProf;
        pile.dProfBase = 12.0;
        pile.dLongueur = 10.0;
        pile.bTypeVariable = true;
        pile.nNbIntervalles = 0;
        ASSERT_EQ(pile.AddPileTypeInterval(0.0, 0, 0, 0), 0);
        ASSERT_EQ(pile.AddPileTypeInterval(9.0, 0, 0, 9), 0);
        RecordingDC dc;
        DrawRecapPage(dc, q, true);
        EXPECT_TRUE(dc.findText(resultsheet::FillNum(GetText(30918), {1.4})));
        EXPECT_TRUE(dc.findText(resultsheet::FillNum(GetText(30920), {1.7})));
    }
    // A series draws only the frame (and the title block).
    p.ConfigSortie.g_calcKind = 1;
    RecordingDC dc;
    DrawRecapPage(dc, p, true);
    for (const auto& t : dc.texts())
        EXPECT_GT(t.at.y, 970) << t.shown;
}

// Every text of the page, in the four languages, with and without the notes: within the frame with a
// margin, clear of the lines above and below it, and apart from the text beside it on its line by more
// than a blank, so that a column's reference never reads as the start of the next column
// ("…/γR;d1 Rt;k = 1.01 MN" in Spanish).
TEST(PileRecapTable, ColumnsStandApartAndInsideTheFrameInEveryLanguage)
{
    constexpr int kFrameRight = 740, kMargin = 10, kApart = 10;
    CProjet p = PileModel();
    ScopedCurrentProject current(p);
    const char* languages[] = {"fr", "en", "es", "de"};
    for (int language = 0; language < 4; ++language) {
        ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, language, std::filesystem::current_path()));
        ASSERT_TRUE(LoadLanguageTable(g_TableTextesSortie, language, std::filesystem::current_path()));
        for (const bool notes : {false, true}) {
            RecordingDC dc;
            DrawRecapPage(dc, p, notes);
            const auto texts = dc.texts();
            std::vector<const platform::DrawnText*> lines;
            for (const auto& t : texts) {
                if (t.shown.find_first_not_of(' ') == std::string::npos || t.at.y > 970)
                    continue;
                const std::string where = std::string(languages[language]) + (notes ? " notes: " : ": ") + t.shown;
                EXPECT_LE(t.cell.right, kFrameRight - kMargin) << where;
                // The pieces of a row drawn one after the other (a design row and its verdict) follow each
                // other on purpose.
                if ((dc.calls()[t.callIndex].state.textAlign & platform::TextAlign::UpdateCP) == 0)
                    lines.push_back(&t);
            }
            for (std::size_t i = 0; i < lines.size(); ++i)
                for (std::size_t j = i + 1; j < lines.size(); ++j) {
                    const platform::Rect& a = lines[i]->cell;
                    const platform::Rect& b = lines[j]->cell;
                    if (lines[i]->at.y != lines[j]->at.y) {
                        // Nor does a line run into the one below it (a title's descenders under its subtitle).
                        const bool across = a.left < b.right && b.left < a.right;
                        EXPECT_FALSE(across && a.top < b.bottom && b.top < a.bottom)
                            << languages[language] << (notes ? " notes" : "") << ": \"" << lines[i]->shown << "\" over \""
                            << lines[j]->shown << "\"";
                        continue;
                    }
                    const int gap = std::max(b.left - a.right, a.left - b.right);
                    EXPECT_GE(gap, kApart) << languages[language] << (notes ? " notes" : "") << ": \"" << lines[i]->shown
                                           << "\" and \"" << lines[j]->shown << "\"";
                }
        }
    }
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::current_path()));
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, std::filesystem::current_path()));
}
