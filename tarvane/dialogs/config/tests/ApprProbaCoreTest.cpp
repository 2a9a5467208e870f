// The probabilistic settings' rules without a window: the list's columns by mode (every data pair with
// its headers, the rigid inclusions' last pair included) and the unit after each target by question.
#include <gtest/gtest.h>

#include <filesystem>

#include "tarvane/dialogs/config/ApprProbaCore.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

namespace {

CProjet Mode(int module, int testKind, int structure, bool uniform)
{
    CProjet p;
    p.calcModule = module;
    p.ConfigSortie.g_testKind = testKind;
    p.ConfigSortie.g_foundationKind = structure;
    for (int kind = 0; kind < kSoundingKindCount; ++kind) {
        auto& soundings = p.DonneesGenerales.GetSoundings(kind);
        soundings.assign(1, CValPressio());
        soundings[0].AddPoint6(1.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0);
        soundings[0].bValeurUniforme = uniform;
    }
    return p;
}

std::vector<int> Headers(const ApprProbaCore& core)
{
    std::vector<int> headers;
    for (int c = 0; c < core.ColumnCount(); ++c)
        headers.push_back(core.HeaderText(c));
    return headers;
}

} // namespace

TEST(ApprProbaCore, ColumnsByMode)
{
    struct Case {
        int module, test, structure;
        bool uniform;
        std::vector<int> headers;
        bool alphaGroup; // the uniform value's coefficient is typed in the group, not in the list
        const char* why;
    };
    const Case cases[] = {
        {0, 0, 0, true, {109, 1124, 1123, 1113, 1112}, true, "shallow pressuremeter, uniform α: two pairs"},
        {0, 0, 0, false, {109, 1124, 1123, 1113, 1112, 1102, 1101}, false, "α by point: its pair"},
        {0, 1, 0, true, {109, 1138, 1139, 1140, 1141}, false, "shallow static penetrometer"},
        {0, 2, 0, true, {109, 1144, 1145}, false, "SPT"},
        {0, 3, 0, true, {109, 1142, 1143}, false, "dynamic penetrometer"},
        {0, 4, 0, true, {109, 1146, 1147, 1148, 1149}, true, "shallow c-φ"},
        {1, 0, 3, true, {109, 1124, 1123, 1113, 1112}, false, "piles, pressuremeter"},
        {1, 1, 3, true, {109, 1138, 1139, 1140, 1141}, false, "piles, static penetrometer"},
        {1, 4, 3, true, {109, 1146, 1147, 1148, 1149}, false, "piles, c-φ"},
        {1, 0, 2, false, {109, 1124, 1123, 1113, 1112, 1102, 1101, 1128, 1127}, false, "stone columns, α by point"},
        {1, 0, 4, false, {109, 1124, 1123, 1113, 1112, 1102, 1101, 2508, 43200, 37431, 43201},
         false, "rigid inclusions: a header for every pair"},
        {1, 0, 4, true, {109, 1124, 1123, 1113, 1112, 2508, 43200, 37431, 43201}, true, "rigid inclusions, uniform α"},
        {1, 0, 5, true, {}, false, "pile group: no list"},
        {1, 1, 2, true, {}, false, "stone columns on static penetrometer data: no pile list"},
        {1, 4, 4, true, {}, false, "rigid inclusions on c-φ data: no pile list"},
        {0, 5, 1, true, {}, false, "oedometric data: no list"},
    };
    for (const Case& c : cases) {
        CProjet p = Mode(c.module, c.test, c.structure, c.uniform);
        const ApprProbaCore core(p);
        EXPECT_EQ(Headers(core), c.headers) << c.why;
        EXPECT_EQ(core.RowCount(), c.headers.empty() ? 0 : 1) << c.why;
        EXPECT_EQ(core.AlphaGroupShown(), c.alphaGroup) << c.why;
    }
}

// The unit after each target: a question on the probability of a value (0, 1) takes the value in the
// unit of the chart's value axis: MPa for footings (MN for the design resistance of NF P 94-261), MN for
// piles, kPa for stone columns; settlements in cm, in mm for piles. A question on the value of a
// probability (2, 3) takes the probability: "%" whatever the mode.
TEST(ApprProbaCore, UnitAfterEachTargetByQuestion)
{
    struct Case {
        int module, test, structure, standard, result, query;
        const char* bearing;
        const char* settlement;
    };
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::current_path()));
    const Case cases[] = {
        {0, 0, 0, 3, 0, 0, "MPa", "cm"}, {0, 0, 0, 3, 0, 1, "MPa", "cm"}, {0, 0, 0, 3, 0, 2, "%", "%"},
        {0, 0, 0, 3, 0, 3, "%", "%"},    {0, 0, 0, 10, 3, 1, "MN", "cm"}, {0, 0, 0, 10, 3, 3, "%", "%"},
        {1, 0, 3, 3, 0, 1, "MN", "mm"},  {1, 0, 3, 3, 0, 3, "%", "%"},    {1, 1, 3, 10, 0, 2, "%", "%"},
        {1, 0, 2, 7, 0, 0, "kPa", "cm"}, {1, 0, 2, 7, 0, 2, "%", "%"},    {1, 0, 4, 3, 0, 0, "", "cm"},
        {1, 0, 4, 3, 0, 3, "%", "%"},    {1, 0, 4, 3, 0, -1, "", ""},
    };
    for (const Case& c : cases) {
        CProjet p = Mode(c.module, c.test, c.structure, true);
        p.ConfigSortie.g_standard = c.standard;
        p.ConfigSortie.nSeriesCurve = c.result;
        ApprProbaCore core(p);
        core.bearingQuery = core.settlementQuery = c.query;
        EXPECT_EQ(core.BearingUnit(), c.bearing) << c.module << c.test << c.structure << c.query;
        EXPECT_EQ(core.SettlementUnit(), c.settlement) << c.module << c.test << c.structure << c.query;
    }
    // NF P 94-261 footing with two load cases: each case's curve is its Rv;d (MN) whatever the curve
    // chosen; with one case the first curve is qnet (MPa).
    for (const int cases : {1, 2}) {
        CProjet p = Mode(0, 0, 0, true);
        p.ConfigSortie.g_standard = 10;
        p.ConfigSortie.nSeriesCurve = 0;
        p.Fondation.bChargesSaisies = true;
        p.Fondation.vCharge.assign(static_cast<std::size_t>(cases), 1000.0);
        ApprProbaCore core(p);
        core.bearingQuery = 0;
        EXPECT_EQ(core.BearingUnit(), cases == 2 ? "MN" : "MPa") << cases;
    }
}

// The target is typed wherever a bearing chart compares its curves with it: footings whatever the
// curve, piles, stone columns; rigid inclusions have no bearing chart.
TEST(ApprProbaCore, BearingTargetWhereABearingChartIsDrawn)
{
    const struct {
        int module, test, structure, result;
        bool enabled;
    } cases[] = {{0, 0, 0, 0, true}, {0, 0, 0, 1, true}, {1, 0, 3, 2, true}, {1, 1, 3, 0, true},
                 {1, 0, 2, 0, true}, {1, 0, 4, 0, false}};
    for (const auto& c : cases) {
        CProjet p = Mode(c.module, c.test, c.structure, true);
        p.ConfigSortie.nSeriesCurve = c.result;
        EXPECT_EQ(ApprProbaCore(p).BearingTargetEnabled(), c.enabled) << c.module << c.test << c.structure << c.result;
    }
}
