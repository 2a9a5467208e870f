// The embankment settings without a window: points rounded and sorted, times sorted by duration,
// edited cells, the checks of OK, the layer count of each layout, and Cancel.
#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "tarvane/dialogs/config/RemblaiSettingsCore.h"

namespace {

using List = RemblaiSettingsCore::List;

class RemblaiSettings : public testing::Test {
protected:
    // Declared before useMessages, which refers to it, and so destroyed after it.
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages useMessages{messages};
    CConfigSortie config;
};

TEST_F(RemblaiSettings, PointsAreRoundedAndSortedByYThenX)
{
    RemblaiSettingsCore core(config, 0, false);
    const char* typed[][2] = {{"12,34567", "0"}, {"3", "5"}, {"-2", "0"}, {"1", "5"}};
    for (const auto& p : typed) {
        core.SetText(RemblaiSettingsCore::kX, p[0]);
        core.SetText(RemblaiSettingsCore::kY, p[1]);
        // AddPoint returns 0 when the point was added, otherwise the control id of the field to
        // correct.
        ASSERT_EQ(core.AddPoint(), 0);
    }
    ASSERT_EQ(config.vResultPoints.size(), 4u);
    // Y decides first and X breaks ties: the two points at y = 0 come before the two at y = 5,
    // whatever the order of typing. 12.34567 is kept to 3 decimals as 12.346.
    const double expected[][2] = {{-2, 0}, {12.346, 0}, {1, 5}, {3, 5}};
    for (std::size_t i = 0; i < 4; ++i) {
        // EXPECT_EQ compares doubles exactly, so the rounding has to give the very double that the
        // literal 12.346 stands for.
        EXPECT_EQ(config.vResultPoints[i].dX, expected[i][0]) << i;
        EXPECT_EQ(config.vResultPoints[i].dY, expected[i][1]) << i;
    }
    core.SetText(RemblaiSettingsCore::kX, "x");
    EXPECT_EQ(core.AddPoint(), RemblaiSettingsCore::kX);
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{42300});
    EXPECT_EQ(config.vResultPoints.size(), 4u);
}

TEST_F(RemblaiSettings, InfiniteEmbankmentPointsLieOnTheAxisLine)
{
    // The last argument makes the embankment infinite: the typed y of 7 is accepted without an
    // error but stored as 0.
    RemblaiSettingsCore core(config, 0, true);
    core.SetText(RemblaiSettingsCore::kX, "4");
    core.SetText(RemblaiSettingsCore::kY, "7");
    ASSERT_EQ(core.AddPoint(), 0);
    EXPECT_EQ(config.vResultPoints[0].dY, 0.0);
}

TEST_F(RemblaiSettings, TimesAreSortedByTheirDurationInSeconds)
{
    RemblaiSettingsCore core(config, 5, false);
    core.SetText(RemblaiSettingsCore::kNewTime, "2");
    // The unit applies to the next AddTime, so it is set before each call.
    core.timeUnit = 1; // hours: 7200 s
    ASSERT_EQ(core.AddTime(), 0);
    core.SetText(RemblaiSettingsCore::kNewTime, "3600");
    core.timeUnit = 0; // seconds
    ASSERT_EQ(core.AddTime(), 0);
    // Sorting compares 3600 s with 2 h = 7200 s, not the bare numbers 3600 and 2. Each value stays
    // in the unit it was typed in, and the two lists are reordered together so that index i means
    // the same time in both.
    EXPECT_EQ(config.vResultTimes, (std::vector<double>{3600, 2}));
    EXPECT_EQ(config.vResultTimeUnits, (std::vector<int>{0, 1}));
    // Sets the unit of row 0 to code 4 and leaves its value alone; the row is still first, as the
    // deletion below shows.
    core.CodeChosen(List::Times, 0, 4);
    EXPECT_EQ(config.vResultTimeUnits[0], 4);
    // The row must go from both lists, or the remaining 2 would be paired with the wrong unit.
    core.DeleteRow(List::Times, 0);
    EXPECT_EQ(config.vResultTimes, std::vector<double>{2});
    EXPECT_EQ(config.vResultTimeUnits, std::vector<int>{1});
}

TEST_F(RemblaiSettings, EditedCellsAreRoundedAndATextThatIsNoNumberKeepsTheValue)
{
    RemblaiSettingsCore core(config, 5, false);
    core.AppendDefault(List::Targets);
    // Column 1 holds the value; 1.23456 is kept to 3 decimals as 1.235.
    EXPECT_TRUE(core.CellEdited(List::Targets, 0, 1, "1,23456"));
    EXPECT_EQ(config.vConsolidationTargets[0], 1.235);
    EXPECT_FALSE(core.CellEdited(List::Targets, 0, 1, "abc"));
    EXPECT_EQ(config.vConsolidationTargets[0], 1.235);
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{42300});
    EXPECT_TRUE(core.CellEdited(List::Targets, -1, 1, "5")) << "a negative row is ignored";
    // Column 0 is the row number, counted from 1 while the row index counts from 0.
    EXPECT_EQ(core.CellText(List::Targets, 0, 0), "1");
}

TEST_F(RemblaiSettings, OkChecksEveryFieldBeforeStoring)
{
    struct Case {
        int testKind;
        const char *layers, *step;
        bool ok;
        int message;
        const char* why;
    };
    const Case cases[] = {
        {5, "0", "1", false, 43107, "no layer"},
        {5, "2,5", "1", false, 43107, "a layer count that is no whole number"},
        {5, "30", "0", false, 43108, "a time step of zero"},
        {5, "30", "-1", false, 43108, "a negative time step"},
        {5, "30", "abc", false, 42300, "a time step that is no number"},
        {0, "120", "0", true, 0, "the time step is no setting of the pressuremeter layout"},
        {5, "30", "0,5", true, 0, "valid"},
    };
    for (const Case& c : cases) {
        messages.Clear();
        // A configuration for each case, since an accepted one writes its values and would spoil
        // the check for nothing stored.
        CConfigSortie cfg;
        cfg.g_testKind = c.testKind;
        RemblaiSettingsCore core(cfg, c.testKind, false);
        // The depth is valid in each case. Were it stored before the layers and the time step are
        // checked, a refused case would leave 7.123 here instead of 0.
        core.SetText(RemblaiSettingsCore::kDepth, "7,12345");
        core.SetText(RemblaiSettingsCore::kLayers, c.layers);
        core.SetText(RemblaiSettingsCore::kTimeStep, c.step);
        EXPECT_EQ(core.Ok().closed, c.ok) << c.why;
        if (!c.ok) {
            EXPECT_EQ(messages.ShownIds(), std::vector<int>{c.message}) << c.why;
            EXPECT_EQ(cfg.dIntegrationDepth, 0.0) << c.why << ": nothing stored";
        } else if (c.testKind == 0) {
            // The one layer field feeds two settings. For test kind 0 it goes to the settlement
            // layers and the oedometric count keeps its 20; for kind 5 it is the other way round
            // and the settlement count keeps its 100.
            EXPECT_EQ(cfg.nSettlementLayers, 120);
            EXPECT_EQ(cfg.nOedometricLayers, 20);
            EXPECT_EQ(cfg.dIntegrationDepth, 7.123);
        } else {
            EXPECT_EQ(cfg.nOedometricLayers, 30);
            EXPECT_EQ(cfg.nSettlementLayers, 100);
            EXPECT_EQ(cfg.dTimeStep, 0.5);
        }
    }
}

TEST_F(RemblaiSettings, LayerCountShownIsTheLayoutsOwn)
{
    EXPECT_EQ(RemblaiSettingsCore(config, 0, false).Text(RemblaiSettingsCore::kLayers), "100");
    EXPECT_EQ(RemblaiSettingsCore(config, 5, false).Text(RemblaiSettingsCore::kLayers), "20");
}

TEST_F(RemblaiSettings, CancelPutsBackTheWholeConfiguration)
{
    // The core must be built before the edits that follow, because Cancel goes back to the
    // configuration as it was at the opening.
    const CConfigSortie before = config;
    RemblaiSettingsCore core(config, 0, false);
    core.AppendDefault(List::Points);
    core.ChooseMethod(1);
    core.ChooseCorrection(2);
    // Changed directly in config and not through the core: Cancel has to undo this too, so it
    // restores more than its own fields.
    config.nIsoSteps = 30;
    core.Cancel();
    EXPECT_TRUE(config.vResultPoints.empty());
    EXPECT_EQ(config.nSettlementMethod, before.nSettlementMethod);
    EXPECT_EQ(config.nEmbankmentCorrection, before.nEmbankmentCorrection);
    EXPECT_EQ(config.nIsoSteps, before.nIsoSteps);
}

TEST_F(RemblaiSettings, CancelledContourSettingsGiveBackTheRampOfTheOpening)
{
    RemblaiSettingsCore core(config, 0, false);
    // An earlier run of the contour dialog ended with OK on 10 bands (bases 0 and 9).
    config.nIsoSteps = 10;
    // Positions and colours are set with the same length, and the last base is on entry 10 − 1 =
    // 9, so this is a valid ramp of its own.
    config.vIsoPositions = {0, 9};
    // Green, then red: the red component is in the low byte.
    config.vIsoColours = {0x00FF00u, 0x0000FFu};
    // Goes back to the 21 bands this core found when it was built, not to the 10 bands accepted
    // since.
    core.RestoreIsoSettings();
    EXPECT_EQ(config.nIsoSteps, 21);
    EXPECT_EQ(config.vIsoPositions, (std::vector<int>{0, 10, 20}));
    // The table has to match the restored band count, one colour for each of the 21 bands.
    EXPECT_EQ(config.vIsoColourTable.size(), 21u);
    EXPECT_TRUE(messages.Shown().empty()) << "a consistent ramp, no damaged-settings warning";
}

} // namespace
