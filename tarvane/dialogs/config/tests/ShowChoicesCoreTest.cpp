// The methods to show and the extra sheets of a series, without a window: which boxes each mode
// shows, the one-of-three seismic rule, what OK writes back (also for boxes not shown), and the
// value lists of the sheets.
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "tarvane/dialogs/config/ShowChoicesCore.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"

namespace {

// Fills the five codes the tests vary; other members keep their defaults and are set afterwards by
// the tests that need them. A calcKind of 0 is the detailed calculation, 1 a series.
MethodMode Mode(int module, int foundationKind, int testKind, int standard, int calcKind = 0)
{
    MethodMode m;
    m.module = module;
    m.foundationKind = foundationKind;
    m.testKind = testKind;
    m.standard = standard;
    m.calcKind = calcKind;
    return m;
}

// Keeps the order of Boxes(), so comparing with a list checks the sequence of the boxes as well as
// their presence. A mode without boxes gives an empty list.
std::vector<int> Ids(const MethodChoiceCore& core)
{
    std::vector<int> ids;
    for (const auto& box : core.Boxes())
        ids.push_back(box.id);
    return ids;
}

class ShowChoices : public testing::Test {
protected:
    void SetUp() override
    {
        // The table is a global shared by the tests, so French is loaded again before each one.
        // The files are sought from the working directory; if loading fails, the fatal assertion
        // keeps the test body from running.
        ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::current_path()));
    }
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages useMessages{messages};
    CConfigSortie config;
};

TEST_F(ShowChoices, BoxesOfEachMode)
{
    MethodMode columnsFooting = Mode(1, 2, 0, 3);
    // Without this flag the same four codes mean columns under a raft, which has box 1221 in place
    // of 1227.
    columnsFooting.columnsUnderFooting = true;
    struct Case {
        MethodMode mode;
        std::vector<int> boxes;
        const char* why;
    };
    // The third code is the test kind: 0 pressuremeter, 1 static penetrometer, 2 SPT, 3 dynamic
    // penetrometer, 4 c-phi. In the fourth, 3 is Fascicule 62 and 5 is DTU 13.2. Ids are listed in
    // display order, which is why 1230 stands before 1224.
    const Case cases[] = {
        {Mode(1, 3, 0, 3), {1219, 1220, 1224}, "piles, pressuremeter, Fascicule 62"},
        {Mode(1, 3, 0, 5), {1219, 1224}, "piles, pressuremeter, DTU 13.2"},
        {Mode(1, 3, 1, 0), {1224}, "piles, penetrometer, another standard: FZ only"},
        {Mode(1, 3, 2, 10), {}, "piles on SPT data: none"},
        {columnsFooting, {1219, 1220, 1224, 1225, 1226, 1227}, "stone columns under a footing"},
        {Mode(1, 2, 0, 3), {1219, 1220, 1221, 1224, 1225, 1226}, "stone columns under a raft"},
        {Mode(1, 4, 0, 10), {}, "rigid inclusions: none"},
        {Mode(0, 0, 0, 10), {1219, 1220, 1221, 1222, 1223, 1230, 1224, 1225, 1226}, "footing, pressuremeter, NF P 94-261"},
        {Mode(0, 0, 0, 3), {1219, 1224}, "footing, pressuremeter, Fascicule 62"},
        {Mode(0, 0, 1, 3), {1219, 1220, 1224, 1225, 1226}, "footing, static penetrometer, detailed: Bowles shown"},
        {Mode(0, 0, 1, 3, 1), {1219, 1224, 1225, 1226}, "the same in a series: no Bowles"},
        {Mode(0, 0, 2, 3), {1219, 1220, 1224, 1225, 1226, 1227}, "footing, SPT"},
        {Mode(0, 0, 3, 5), {1219, 1220, 1221, 1224, 1225, 1226, 1227}, "footing, dynamic penetrometer"},
        {Mode(0, 0, 4, 3), {1219}, "footing, c-phi"},
        {Mode(0, 0, 4, 10), {1219, 1222, 1223, 1230}, "footing, c-phi, NF P 94-261: the seismic trio"},
        {Mode(0, 1, 0, 3), {1219, 1220, 1221, 1222, 1223, 1229, 1224}, "embankment, pressuremeter"},
        {Mode(0, 1, 4, 3), {1219, 1220, 1221, 1222, 1223, 1229}, "embankment, c-phi"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ids(MethodChoiceCore(config, c.mode)), c.boxes) << c.why;
}

TEST_F(ShowChoices, NewProjectChecksEveryBoxButTwoSeismicOnes)
{
    // The two exceptions belong to the trio 1222, 1223, 1230: with 1222 alone checked, a new
    // project already meets the one-of-three rule.
    MethodChoiceCore core(config, Mode(0, 0, 0, 10));
    for (const auto& box : core.Boxes())
        EXPECT_EQ(core.Checked(box.id), box.id != 1223 && box.id != 1230) << box.id;
}

TEST_F(ShowChoices, SeismicChecksAreOneOfThreeUnderNfP94261)
{
    MethodChoiceCore core(config, Mode(0, 0, 0, 10));
    // Checking one box of the trio clears the others; 1222 was the one checked at the start.
    core.SetChecked(1230, true);
    EXPECT_FALSE(core.Checked(1222));
    EXPECT_FALSE(core.Checked(1223));
    EXPECT_TRUE(core.Checked(1230));
    // Clearing does not bring 1222 back, so all three flags are stored as false.
    core.SetChecked(1230, false); // none at all is a choice too
    core.Store(config);
    EXPECT_FALSE(config.bCpSemPressioSeismeNFEN19985);
    EXPECT_FALSE(config.bCpSemPressioSeismeCNJOG);
    EXPECT_FALSE(config.bCpSemPressioSeismePseudoStatique);
}

TEST_F(ShowChoices, PileBoxesWriteEveryStandardsFlagsAndHiddenOnesFalse)
{
    // DTU 13.2: the traction box stands for the three traction flags, no compression box: both off.
    MethodChoiceCore dtu(config, Mode(1, 3, 0, 5));
    // No box was touched: the flags are written from the initial checks. Box 1219 is shown and
    // checked, so its three flags are true; box 1220 is absent here, so the compression flags
    // become false although they start as true.
    dtu.Store(config);
    EXPECT_TRUE(config.bCpPieuPressioDTU);
    EXPECT_TRUE(config.bCpPieuPressioFasc62Trac);
    EXPECT_TRUE(config.bCpPieuPressioEC7Trac);
    EXPECT_FALSE(config.bCpPieuPressioFasc62Compr);
    EXPECT_FALSE(config.bCpPieuPressioEC7Compr);
    EXPECT_TRUE(config.bCpPieuPressioFZ);
    EXPECT_TRUE(config.bCpPieuPenetroFasc62Compr) << "the penetrometer flags are another test kind's";

    // A fresh configuration, because the first Store has already changed flags in the other one.
    CConfigSortie penetro;
    MethodChoiceCore nf(penetro, Mode(1, 3, 1, 10));
    // Box 1219 stands for traction here as well: clearing it switches off the traction flags of
    // both standards and leaves the compression flags alone.
    nf.SetChecked(1219, false);
    nf.Store(penetro);
    EXPECT_FALSE(penetro.bCpPieuPenetroFasc62Trac);
    EXPECT_FALSE(penetro.bCpPieuPenetroEC7Trac);
    EXPECT_TRUE(penetro.bCpPieuPenetroFasc62Compr);
    EXPECT_TRUE(penetro.bCpPieuPenetroEC7Compr);
}

TEST_F(ShowChoices, BowlesIsSwitchedOffWhenItsBoxIsNotShown)
{
    // In a series box 1220 is missing, so its flag must be written as false; otherwise a method
    // the user cannot see or clear would stay switched on.
    MethodChoiceCore series(config, Mode(0, 0, 1, 3, 1));
    series.Store(config);
    EXPECT_FALSE(config.bCpSemPenetroStatBowles);
    EXPECT_TRUE(config.bCpSemPenetroStatDTU) << "no box: kept";
}

TEST_F(ShowChoices, LoadCaseShownOnlyWithTheListOfLoads)
{
    MethodMode listed = Mode(0, 0, 0, 3);
    // The list needs this flag: the same mode without it, at the end of the test, shows no list.
    listed.footingLoadList = true;
    listed.loadCaseCount = 3;
    MethodChoiceCore core(config, listed);
    EXPECT_TRUE(core.LoadListShown());
    core.ChooseLoad(2);
    core.Store(config);
    EXPECT_EQ(config.nLoadCaseShown, 2);
    EXPECT_FALSE(MethodChoiceCore(config, Mode(0, 0, 0, 3)).LoadListShown());
}

TEST_F(ShowChoices, ExtraSheetsStartWithEverythingUntilDefined)
{
    CChoixFeuilleAffichage choice;
    // While bDefini is false the stored choice does not count, so the core starts with all sheets
    // in spite of this value.
    choice.bToutesFeuilles = false; // not defined yet: ignored
    SeriesSheetsCore first(choice, config);
    EXPECT_TRUE(first.allSheets);
    const auto c = first.ControlStates();
    // With all sheets chosen there is nothing to select by parameter, so the radios and the list
    // are both off.
    EXPECT_FALSE(c.param1Radios);
    EXPECT_FALSE(c.values1);
    EXPECT_FALSE(c.secondShown) << "a series without a second parameter";

    config.bSeriesParam2 = true;
    // A new core, built after the series got its second parameter.
    SeriesSheetsCore core(choice, config);
    core.allSheets = false;
    core.allParam2 = false;
    const auto s = core.ControlStates();
    EXPECT_TRUE(s.param1Radios);
    // The two parameters are independent: the first still takes all its values, so its list stays
    // off, while the second had that choice cleared and its list is on.
    EXPECT_FALSE(s.values1);
    EXPECT_TRUE(s.secondShown);
    EXPECT_TRUE(s.values2);
}

TEST_F(ShowChoices, ValueListsReadADecimalCommaAndRefuseWhatIsNoNumber)
{
    CChoixFeuilleAffichage choice;
    SeriesSheetsCore core(choice, config);
    // Both choices are cleared so that the typed list counts and gets checked.
    core.allSheets = false;
    core.allParam1 = false;
    // The semicolon separates values because the comma is a decimal sign. The C library's strtod
    // would read inf, nan and 0x10 and turn 1e999 into infinity, so reading with it alone would
    // not refuse them. One bad item refuses the whole list.
    for (const char* typed : {"1,5 ; x", "1,5 ; inf", "nan", "2 ; 1e999", "0x10"}) {
        messages.Clear();
        core.values1 = typed;
        const auto bad = core.Store(choice);
        EXPECT_FALSE(bad.stored) << typed;
        EXPECT_EQ(bad.focus, 1163) << typed;
        EXPECT_EQ(messages.ShownIds(), std::vector<int>{42300}) << typed;
        // A refused list leaves the choice undefined, so the next opening would again start with
        // all sheets.
        EXPECT_FALSE(choice.bDefini) << typed;
    }

    core.values1 = "1,5 ; 2.25";
    ASSERT_TRUE(core.Store(choice).stored);
    EXPECT_TRUE(choice.bDefini);
    EXPECT_FALSE(choice.bToutesFeuilles);
    EXPECT_FALSE(choice.bToutesParam1);
    // The list is stored in a normal form with decimal points, whichever sign was typed.
    EXPECT_EQ(choice.sValeursParam1, "1.5 ; 2.25");
}

TEST_F(ShowChoices, RangesNameTheParameterInTheInterfaceLanguage)
{
    config.SetSeriesParam1(1629);
    config.dSeriesMin1 = 1.0;
    config.dSeriesMax1 = 100.0;
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageEnglish, std::filesystem::current_path()));
    // The temporary choice ends with this statement, so the core must not depend on it afterwards.
    SeriesSheetsCore core(CChoixFeuilleAffichage(), config);
    // (100 - 1) / 99 = 1
    EXPECT_EQ(core.Range1(), "B (width): from 1 to 100, step 1");
    // The same core now answers in French: the name is looked up when asked for, not kept from
    // construction. This also leaves the global table in French.
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::current_path()));
    EXPECT_EQ(core.Name1(), "B (largeur)");
}

} // namespace
