// The configuration dialog's rules without a window: the lists of each mode, the series rules, the
// exclusive check boxes, and what is stored (only after every check has passed, choices as codes).
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "tarvane/dialogs/config/ConfigSortiesCore.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"

namespace {

// Drives ConfigSortiesCore as the dialog would: a core is built from a configuration and a mode,
// choices and texts are set on it, then its lists and control states are read or Store is called
// and the target configuration inspected. Messages are recorded so a refusal can be recognised by
// its identifier. GoogleTest builds a new fixture for each test, so the configuration and the
// recorded messages start fresh, but the language table is global and has to be reloaded.
class ConfigCore : public testing::Test {
protected:
    void SetUp() override
    {
        // A failure here is fatal and skips the test body. The table is looked up from the current
        // directory, so the tests depend on where they are run.
        ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::current_path()));
    }
    // One test loads the English table into the same global; reloading French keeps that from
    // reaching whatever runs next.
    void TearDown() override { LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::current_path()); }

    // Sets only the fields the tests vary; the remaining ones, such as the load list flag, keep
    // the defaults of ConfigMode and are changed by the test that needs them.
    static ConfigMode Shallow(int testKind, int standard = 3)
    {
        ConfigMode m;
        m.module = 0;
        m.testKind = testKind;
        m.standard = standard;
        m.foundationKind = 0;
        return m;
    }
    static ConfigMode Deep(int foundationKind, int standard = 10)
    {
        ConfigMode m;
        m.module = 1;
        m.testKind = 0;
        m.standard = standard;
        m.foundationKind = foundationKind;
        return m;
    }
    // A valid series on the first parameter of the list.
    static void ValidSeries(ConfigSortiesCore& core)
    {
        // Kind 1 is the series, the kind whose bounds are checked. Position 0 is code 1629 in
        // every list tested here, and choosing it also fills in the table step, so a test that
        // types its own step must do so after this call.
        core.ChooseKind(1);
        core.ChooseParam1(0);
        core.SetText(ConfigSortiesCore::kMin1, "1");
        core.SetText(ConfigSortiesCore::kMax1, "3,5");
    }

    platform::RecordingUserMessages messages;
    // Must stay declared after the recorder: members are built in declaration order and destroyed
    // in reverse, so the recorder outlives the object that refers to it.
    platform::ScopedUserMessages useMessages{messages};
    CConfigSortie config;
};

TEST_F(ConfigCore, ParameterListsFollowTheMode)
{
    struct Case {
        ConfigMode mode;
        std::vector<int> list;
        const char* why;
    };
    const Case cases[] = {
        {Shallow(0), {1629, 1630, 1670, 1634, 1633, 1631}, "footings and embankments"},
        {Deep(3), {1629, 1628, 1633}, "piles"},
        {Deep(2), {1629, 1630, 1634, 1633, 1627}, "stone columns"},
        {Deep(4), {1629, 1630, 1634, 1632, 1627}, "rigid inclusions"},
    };
    for (const Case& c : cases) {
        ConfigSortiesCore core(config, c.mode);
        EXPECT_EQ(core.Param1List(), c.list) << c.why;
        EXPECT_EQ(core.Param2List(), c.list) << c.why << ": nothing chosen first, the whole list second";
    }
}

TEST_F(ConfigCore, FirstParameterLeavesTheSecondListAndSetsTheTableStep)
{
    ConfigSortiesCore core(config, Shallow(0));
    // Position 2 of the full list is 1670, which therefore disappears from the second list.
    core.ChooseParam1(2); // Base
    EXPECT_EQ(core.Param2List(), (std::vector<int>{1629, 1630, 1634, 1633, 1631}));
    EXPECT_EQ(core.Text(ConfigSortiesCore::kTableStep), "0.5");
    // Positions for the second parameter count in the shortened list: 3 is 1633 here, whereas in
    // the full list it would be 1634.
    core.ChooseParam2(3); // Q
    EXPECT_EQ(core.Param2(), 1633);
    core.ChooseParam1(0); // B: Q stays the second choice
    EXPECT_EQ(core.Param2(), 1633);
    EXPECT_EQ(core.Text(ConfigSortiesCore::kTableStep), "0.1");
    // Positions for the first parameter still count in the full list, so 4 is 1633. The same code
    // cannot serve twice, so the second choice falls back to code 0 and position -1.
    core.ChooseParam1(4); // Q: the second choice was Q and is dropped
    EXPECT_EQ(core.Param2(), 0);
    EXPECT_EQ(core.Param2Position(), -1);
    EXPECT_EQ(core.Text(ConfigSortiesCore::kTableStep), "10");
    core.ChooseParam1(3); // alpha
    EXPECT_EQ(core.Text(ConfigSortiesCore::kTableStep), "1");
}

TEST_F(ConfigCore, TheTwoSeriesBoxesAreNeverCheckedTogether)
{
    ConfigSortiesCore core(config, Shallow(0));
    // Checking one box clears the other, so the last one checked wins. Both orders are tried,
    // since each setter has to clear its counterpart.
    core.SetUseParam2(true);
    core.SetPerSounding(true);
    EXPECT_FALSE(core.UseParam2());
    EXPECT_TRUE(core.PerSounding());
    core.SetUseParam2(true);
    EXPECT_TRUE(core.UseParam2());
    EXPECT_FALSE(core.PerSounding());
}

TEST_F(ConfigCore, SeriesThatBreaksTheRulesStoresNothing)
{
    struct Case {
        const char *min1, *max1;
        bool second;
        int param2Position;
        const char *min2, *max2, *step2;
        bool accepted;
        const char* why;
    };
    // The bounds must be strictly increasing, and the second step must lie strictly between zero
    // and the width of its range: over 0 to 10, a step of 5 passes while 0, -1 and 10 are refused.
    // The first row also shows that the second parameter's equal bounds (0 and 0) do not matter
    // while its box is cleared.
    const Case cases[] = {
        {"1", "3", false, -1, "0", "0", "0", true, "a single parameter over a range"},
        {"2", "2", false, -1, "0", "0", "0", false, "equal bounds"},
        {"3", "2", false, -1, "0", "0", "0", false, "minimum above maximum"},
        {"1", "3", true, 0, "0", "10", "5", true, "second parameter with a step inside the range"},
        {"1", "3", true, 0, "0", "10", "10", false, "second step equal to the range"},
        {"1", "3", true, 0, "0", "10", "0", false, "second step of zero"},
        {"1", "3", true, 0, "0", "10", "-1", false, "negative second step"},
        {"1", "3", true, 0, "5", "5", "1", false, "second parameter with equal bounds"},
        {"1", "3", true, -1, "0", "10", "5", false, "second box checked without a second parameter"},
    };
    for (const Case& c : cases) {
        messages.Clear();
        // A fresh target for each row, so that a value stored by an accepted row cannot hide a
        // wrong write in a refused one.
        CConfigSortie target;
        const CConfigSortie before = target;
        ConfigSortiesCore core(target, Shallow(0));
        core.ChooseKind(1);
        core.ChooseParam1(0);
        core.SetText(ConfigSortiesCore::kMin1, c.min1);
        core.SetText(ConfigSortiesCore::kMax1, c.max1);
        core.SetUseParam2(c.second);
        core.ChooseParam2(c.param2Position);
        core.SetText(ConfigSortiesCore::kMin2, c.min2);
        core.SetText(ConfigSortiesCore::kMax2, c.max2);
        core.SetText(ConfigSortiesCore::kStep2, c.step2);
        const auto stored = core.Store(target);
        EXPECT_EQ(stored.stored, c.accepted) << c.why;
        if (c.accepted) {
            EXPECT_TRUE(messages.Shown().empty()) << c.why;
            EXPECT_EQ(target.g_calcKind, 1) << c.why;
            EXPECT_EQ(target.nSeriesParam1, 1629) << c.why;
        } else {
            // Exactly one message is expected for each refusal, whichever rule is broken. The
            // checks after it make sure that neither the kind, the parameter nor the bound was
            // written before the refusal.
            EXPECT_EQ(messages.ShownIds(), std::vector<int>{10105}) << c.why;
            EXPECT_EQ(target.g_calcKind, before.g_calcKind) << c.why;
            EXPECT_EQ(target.nSeriesParam1, 0) << c.why;
            EXPECT_EQ(target.dSeriesMax1, before.dSeriesMax1) << c.why;
        }
    }
}

TEST_F(ConfigCore, DetailedCalculationIgnoresTheSeriesRules)
{
    ConfigSortiesCore core(config, Shallow(0));
    // Equal bounds would be refused for a series; here the kind is left at 0, the detailed
    // calculation, so they pass.
    core.SetText(ConfigSortiesCore::kMin1, "5");
    core.SetText(ConfigSortiesCore::kMax1, "5");
    EXPECT_TRUE(core.Store(config).stored);
    EXPECT_EQ(config.g_calcKind, 0);
}

TEST_F(ConfigCore, FieldThatIsNotANumberStoresNothing)
{
    // Differs from the minimum of 1 typed by ValidSeries, so finding 0.5 afterwards proves that
    // the valid fields were not written either.
    config.dSeriesMin1 = 0.5;
    ConfigSortiesCore core(config, Shallow(0));
    ValidSeries(core);
    // The second parameter is not in use, yet its field must still read as a number. With two
    // commas it cannot, and the refusal carries its own message and the field to focus rather than
    // the series message.
    core.SetText(ConfigSortiesCore::kMin2, "1,2,3");
    const auto stored = core.Store(config);
    EXPECT_FALSE(stored.stored);
    EXPECT_EQ(stored.focus, ConfigSortiesCore::kMin2);
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{42300});
    EXPECT_EQ(config.dSeriesMin1, 0.5);
    EXPECT_EQ(config.g_calcKind, 0);
}

TEST_F(ConfigCore, ValuesAreStoredAsTypedWithADecimalComma)
{
    ConfigSortiesCore core(config, Shallow(0));
    ValidSeries(core);
    // Replaces the 0.1 that choosing the first parameter put in this field, so the typed step wins
    // over the proposed one.
    core.SetText(ConfigSortiesCore::kTableStep, "0,25");
    ASSERT_TRUE(core.Store(config).stored);
    EXPECT_EQ(config.dSeriesMin1, 1.0);
    EXPECT_EQ(config.dSeriesMax1, 3.5);
    EXPECT_EQ(config.dSeriesTableStep, 0.25);
}

TEST_F(ConfigCore, ControlStatesFollowTheKindAndTheMode)
{
    // Test kind 2 has methods to choose from, but the detailed calculation shows neither list; the
    // same mode shows both once the kind is a series.
    ConfigSortiesCore detailed(config, Shallow(2));
    auto c = detailed.ControlStates();
    EXPECT_FALSE(c.seriesFields);
    EXPECT_FALSE(c.settlementShown);
    EXPECT_FALSE(c.bearingShown);
    EXPECT_FALSE(c.probabilisticButton);

    // The kind and the second box come from the configuration, so each step changes it first and
    // then builds a new core.
    config.g_calcKind = 1;
    config.bSeriesParam2 = true;
    ConfigSortiesCore series(config, Shallow(2));
    c = series.ControlStates();
    EXPECT_TRUE(c.seriesFields);
    EXPECT_TRUE(c.secondFields);
    EXPECT_TRUE(c.settlementShown);
    EXPECT_TRUE(c.bearingShown);
    EXPECT_TRUE(c.curveEnabled);
    EXPECT_FALSE(c.factorsShown);

    ConfigSortiesCore pressuremeter(config, Shallow(0));
    c = pressuremeter.ControlStates();
    EXPECT_FALSE(c.settlementShown) << "no method to choose with pressuremeter data";
    EXPECT_FALSE(c.bearingShown);

    config.g_calcKind = 2;
    ConfigSortiesCore probabilistic(config, Shallow(1, 3));
    c = probabilistic.ControlStates();
    EXPECT_TRUE(c.probabilisticButton);
    EXPECT_FALSE(c.seriesFields);
    EXPECT_TRUE(c.settlementShown) << "static penetrometer outside NF P 94-261: settlement method only";
    EXPECT_FALSE(c.bearingShown);

    ConfigMode listed = Shallow(2);
    // The kind is still probabilistic here. The load list alone is what disables the choice of
    // curve.
    listed.footingLoadList = true;
    EXPECT_FALSE(ConfigSortiesCore(config, listed).ControlStates().curveEnabled) << "one curve per load case";
}

TEST_F(ConfigCore, PileGroupShowsTheIterationsAndOffersNeitherSeriesNorProbabilistic)
{
    ConfigSortiesCore core(config, Deep(5));
    const auto c = core.ControlStates();
    EXPECT_FALSE(c.seriesRadioEnabled);
    EXPECT_FALSE(c.probabilisticRadioEnabled);
    EXPECT_TRUE(c.iterationsShown);
    EXPECT_EQ(core.Text(ConfigSortiesCore::kIterations), "30");

    // Zero, a negative number and a fraction are all refused. In particular, 2,5 is not cut down
    // to 2: the stored 30 stays.
    for (const char* bad : {"0", "-3", "2,5"}) {
        messages.Clear();
        core.SetText(ConfigSortiesCore::kIterations, bad);
        const auto stored = core.Store(config);
        EXPECT_FALSE(stored.stored) << bad;
        EXPECT_EQ(stored.focus, ConfigSortiesCore::kIterations) << bad;
        EXPECT_EQ(messages.ShownIds(), std::vector<int>{43100}) << bad;
        EXPECT_EQ(config.nMaxIterations, 30) << bad;
    }
    // The same core is used after three refusals: a failed Store leaves it ready for a corrected
    // entry.
    core.SetText(ConfigSortiesCore::kIterations, "45");
    ASSERT_TRUE(core.Store(config).stored);
    EXPECT_EQ(config.nMaxIterations, 45);
}

TEST_F(ConfigCore, PartialFactorsButtonUnderNfP94262InTheDeepModule)
{
    struct Case {
        ConfigMode mode;
        bool shown, enabled;
        const char* why;
    };
    // The two states are independent. Being shown depends on the module and the standard, being
    // enabled on the foundation kind, so piles under standard 3 have a button that is hidden yet
    // enabled.
    const Case cases[] = {
        {Deep(3, 10), true, true, "piles under NF P 94-262"},
        {Deep(2, 10), true, false, "stone columns: shown, disabled"},
        {Deep(3, 3), false, true, "piles under Fascicule 62"},
        {Shallow(0, 10), false, true, "shallow module"},
    };
    for (const Case& c : cases) {
        const auto s = ConfigSortiesCore(config, c.mode).ControlStates();
        EXPECT_EQ(s.factorsShown, c.shown) << c.why;
        EXPECT_EQ(s.factorsEnabled, c.enabled) << c.why;
    }
    ConfigMode pileModel = Deep(3, 10);
    // Same piles and same standard as the first case; only the design model changes, and that is
    // enough to disable the probabilistic choice.
    pileModel.pileDesignModel = 0;
    EXPECT_FALSE(ConfigSortiesCore(config, pileModel).ControlStates().probabilisticRadioEnabled)
        << "no probabilistic approach with the pile model";
    EXPECT_FALSE(ConfigSortiesCore(config, Deep(4)).ControlStates().seriesRadioShown) << "rigid inclusions";
}

TEST_F(ConfigCore, CurveListsByModuleAndStandard)
{
    // In the shallow module, standard 10 has a list of its own, with four entries instead of
    // three; only 1613 is common to both.
    EXPECT_EQ(ConfigSortiesCore(config, Shallow(0, 10)).CurveList(), (std::vector<int>{1667, 1613, 1668, 1669}));
    EXPECT_EQ(ConfigSortiesCore(config, Shallow(0, 3)).CurveList(), (std::vector<int>{1612, 1613, 1614}));
    EXPECT_EQ(ConfigSortiesCore(config, Deep(3, 5)).CurveList(), (std::vector<int>{1615, 1616, 1617}));
    EXPECT_EQ(ConfigSortiesCore(config, Deep(3, 3)).CurveList().size(), 10u);
    EXPECT_EQ(ConfigSortiesCore(config, Deep(3, 10)).CurveList().size(), 12u);
    // A standard without curves gives an empty list, so callers cannot count on a first entry.
    EXPECT_TRUE(ConfigSortiesCore(config, Deep(3, 0)).CurveList().empty());
}

TEST_F(ConfigCore, StoredCurveOutsideTheListIsKept)
{
    config.nSeriesCurve = 7; // beyond the three entries of the shallow list
    ConfigSortiesCore core(config, Shallow(0, 3));
    EXPECT_EQ(core.CurvePosition(), -1) << "shown without selection";
    ASSERT_TRUE(core.Store(config).stored);
    // The position -1 means that nothing is selected and must never be written over the stored
    // value.
    EXPECT_EQ(config.nSeriesCurve, 7);
    // A curve is stored as its position in the list, unlike the series parameters, which are
    // stored as their text codes: choosing entry 2 stores 2.
    core.ChooseCurve(2);
    ASSERT_TRUE(core.Store(config).stored);
    EXPECT_EQ(config.nSeriesCurve, 2);
}

TEST_F(ConfigCore, MethodsAreChosenAndStoredByCode)
{
    struct Case {
        ConfigMode mode;
        int settlementCode, settlementPosition;
        int standard, bearingPosition;
        const char* why;
    };
    // Dynamic penetrometer: settlement Burland 3, Terzaghi-Peck 4, Peck-Bazaraa 5, Alpan 6; bearing 1, 2, 5.
    // Stone columns under a footing: settlement Priebe 7, ME 8, Soffons 10, FHWA 9; bearing ME 6, FHWA 7.
    ConfigMode footing = Deep(2, 6);
    footing.columnsUnderFooting = true;
    ConfigMode raft = Deep(2, 8);
    // Positions follow the list's order, not the codes: under a footing, code 10 comes before code
    // 9 and is at position 2. Under a raft, it is code 9 that stands at position 2, so a position
    // means nothing without its mode.
    const Case cases[] = {
        {Shallow(3, 5), 6, 3, 5, 2, "Alpan and DTU 13.12"},
        {Shallow(2, 2), 3, 0, 2, 1, "SPT: Burland, Meyerhof raft"},
        {footing, 10, 2, 7, 1, "columns under a footing: Soffons, FHWA"},
        {raft, 9, 2, 8, 0, "columns under a raft: FHWA, Priebe"},
        {Shallow(1, 3), 11, 1, 3, -1, "static penetrometer: modified Schmertmann, no bearing list"},
    };
    for (const Case& c : cases) {
        CConfigSortie cfg;
        cfg.nSettlementMethod = c.settlementCode;
        cfg.g_standard = c.standard;
        ConfigSortiesCore core(cfg, c.mode);
        EXPECT_EQ(core.SettlementPosition(), c.settlementPosition) << c.why;
        EXPECT_EQ(core.BearingPosition(), c.bearingPosition) << c.why;
        CConfigSortie stored;
        // Starting values that differ from those expected, so the checks below pass only if Store
        // really wrote the codes.
        stored.nSettlementMethod = 0;
        stored.g_standard = 99;
        ASSERT_TRUE(core.Store(stored).stored) << c.why;
        EXPECT_EQ(stored.nSettlementMethod, c.settlementCode) << c.why;
        // Without a bearing entry, the standard must be left alone. The static penetrometer row
        // stores settlement code 11 but leaves 99 in place.
        EXPECT_EQ(stored.g_standard, c.bearingPosition >= 0 ? c.standard : 99) << c.why;
    }
}

// Each entry of the settlement list names the method the run computes and the page captions for its
// code: on static penetrometer data 1 is Schmertmann's settlement, 2 Meyerhof's, 11 the modified
// Schmertmann method; on SPT and dynamic penetrometer data 3 Burland and Burbidge, 4 Terzaghi and Peck,
// 5 Peck and Bazaraa, 6 Alpan. (The static list once offered "Meyerhof" for code 1: the run then charted
// Schmertmann's settlement under the caption "Schmertmann".)
TEST_F(ConfigCore, EachSettlementEntryNamesTheMethodItsCodeComputes)
{
    const std::map<int, std::string> methods = {{1, "Schmertmann"},         {2, "Meyerhof"},         {11, "Schmertmann modifié"},
                                                {3, "Burland et Burbidge"}, {4, "Terzaghi et Peck"}, {5, "Peck et Bazaraa"},
                                                {6, "Alpan"}};
    for (const int test : {1, 2, 3}) {
        ConfigSortiesCore core(config, Shallow(test, 3));
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(core.SettlementList().empty()) << test;
        for (const auto& entry : core.SettlementList()) {
            // The code is looked up before it is used, so an unknown one fails with its number
            // instead of making at() throw.
            ASSERT_TRUE(methods.contains(entry.code)) << test << ": code " << entry.code;
            EXPECT_EQ(GetText(entry.textId), methods.at(entry.code)) << test << ": code " << entry.code;
        }
    }
}

TEST_F(ConfigCore, StoredMethodWithoutEntryShowsNoneAndStaysStored)
{
    // Neither code 0 nor standard 10 has an entry in the lists of this mode. Opening the dialog
    // and storing it unchanged must not replace them with the first entry.
    config.nSettlementMethod = 0;
    config.g_standard = 10;
    ConfigSortiesCore core(config, Shallow(2, 10));
    EXPECT_EQ(core.SettlementPosition(), -1);
    EXPECT_EQ(core.BearingPosition(), -1);
    ASSERT_TRUE(core.Store(config).stored);
    EXPECT_EQ(config.nSettlementMethod, 0);
    EXPECT_EQ(config.g_standard, 10);
}

TEST_F(ConfigCore, ParametersAreStoredAsCodesWhateverTheLanguage)
{
    // Loaded before the core is built and stored, because the parameter's name is saved in the
    // interface language alongside its code.
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageEnglish, std::filesystem::current_path()));
    ConfigSortiesCore core(config, Shallow(0));
    ValidSeries(core);
    core.SetUseParam2(true);
    core.ChooseParam2(0); // D, the first of the list without B
    core.SetText(ConfigSortiesCore::kMax2, "2");
    core.SetText(ConfigSortiesCore::kStep2, "0,5");
    ASSERT_TRUE(core.Store(config).stored);
    EXPECT_EQ(config.nSeriesParam1, 1629);
    EXPECT_EQ(config.nSeriesParam2, 1630);
    EXPECT_EQ(config.sSeriesParam1, "B (width)");

    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::current_path()));
    // The saved name is still the English one, so finding the choices again shows that they are
    // looked up by code. Position 0 of the second list is 1630, since 1629 is taken by the first
    // parameter.
    ConfigSortiesCore french(config, Shallow(0));
    EXPECT_EQ(french.Param1Position(), 0);
    EXPECT_EQ(french.Param2Position(), 0);
}

} // namespace
