/*
 * Checks, for a given mode, which input window a command leads to, which warning comes up instead,
 * and how the structure kind changes before or after the window. The rules are called as plain
 * functions on a ModeState and answer with names and numbers, so the tests open no window and need
 * no project. Where a structure kind is returned, -1 leaves the current one alone, 0 is a footing
 * and 1 an embankment.
 */
#include "tarvane/shell/CommandDialogs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The defaults mean no pile standard and a detailed calculation: Mode(1, 4, 3) is piles on c-phi
// values with neither a standard nor a series. Fields not set here keep ModeState's own defaults.
ModeState Mode(int module, int testKind, int structure, int standard = 0, int calcKind = 0)
{
    ModeState s;
    s.module = module;
    s.testKind = testKind;
    s.foundationKind = structure;
    s.standard = standard;
    s.calcKind = calcKind;
    return s;
}

} // namespace

TEST(CommandDialogs, EachDataCommandOpensTheWindowOfItsModeOrWarns)
{
    struct Case {
        int command;
        ModeState mode;
        const char* dialog; // "" none
        int warning;
        int structureBefore;
        const char* why;
    };
    // Related rows change one input to show what decides the outcome: for the foundation command,
    // piles with standard 0 give warning 10128 on test kind 0, a window on kind 4 and nothing on
    // kind 6. A row with no window and warning 0 expects the command to do nothing, without a
    // message.
    const Case cases[] = {
        {cmd::Foundation, Mode(0, 0, 1), "CDialFondation", 0, 0, "module 0: an embankment becomes a footing first"},
        {cmd::FoundationTool, Mode(0, 0, 1), "CDialRemblai", 0, -1, "the tool button opens the embankment"},
        {cmd::Foundation, Mode(1, 0, 6, 10), "", 0, -1, "single pile: the menu item does nothing"},
        {cmd::FoundationTool, Mode(1, 0, 6, 10), "CDialFondProf", 0, -1, "single pile: the button opens the pile"},
        {cmd::Foundation, Mode(1, 0, 3, 0), "", 10128, -1, "piles on pressuremeter data without a pile standard"},
        {cmd::Foundation, Mode(1, 4, 3, 0), "CDialFondProf", 0, -1, "piles on c-phi values: any standard"},
        {cmd::Foundation, Mode(1, 6, 3, 0), "", 0, -1, "piles without a test kind"},
        {cmd::Embankment, Mode(0, 5, 0), "", 10129, -1, "no embankment on oedometric data from this command"},
        {cmd::Embankment, Mode(0, 0, 0, 0, 1), "", 10129, -1, "nor in a series"},
        {cmd::Embankment, Mode(0, 4, 0), "CDialRemblai", 0, 1, "c-phi values, detailed: the structure becomes 1"},
        {cmd::Embankment, Mode(1, 0, 3), "", 0, -1, "deep module"},
        {cmd::Loads, Mode(1, 0, 3, 5), "CDialChargePieu_DTU", 0, -1, "DTU 13.2 pile loads"},
        {cmd::Loads, Mode(1, 0, 3, 10), "CDialChargePieu", 0, -1, "NF P 94-262 pile loads"},
        {cmd::Loads, Mode(1, 1, 3, 0), "", 10128, -1, "penetrometer piles without a standard"},
        {cmd::Loads, Mode(1, 2, 3, 0), "", 0, -1, "SPT piles: nothing"},
        {cmd::Loads, Mode(0, 0, 1), "", 0, -1, "embankment: no load window"},
        {cmd::PressioValues, Mode(1, 0, 3, 10), "CDialValPressioProfEC7", 0, -1, "deep pressuremeter, NF P 94-262"},
        {cmd::PressioValues, Mode(1, 0, 3, 3), "CDialValPressioProf", 0, -1, "deep pressuremeter, Fascicule 62"},
        {cmd::PressioValues, Mode(1, 0, 5), "CDialValPressioGroupePieux", 0, -1, "pile group"},
        {cmd::PenetroValues, Mode(0, 3, 0), "CDialValPeneDyn", 0, -1, "dynamic penetrometer"},
        {cmd::OedoValues, Mode(1, 5, 3), "", 0, -1, "no oedometric values in the deep module"},
        {cmd::CalcModes, Mode(0, 6, 0), "", 10130, -1, "no test kind"},
        {cmd::CalcModes, Mode(1, 1, 3, 0), "", 10128, -1, "penetrometer piles without a standard"},
        {cmd::CalcModes, Mode(0, 5, 1), "CDialConfigSortieRemblai", 0, -1, "embankment settings"},
        {cmd::SeriesNotes, Mode(0, 0, 0, 0, 0), "", 0, -1, "only for a series"},
    };
    for (const Case& c : cases) {
        const CommandDialog d = ChooseCommandDialog(c.command, c.mode);
        // A null dialog is turned into an empty name first, because a std::string must not be
        // built from a null pointer.
        EXPECT_EQ(std::string(d.dialog ? d.dialog : ""), c.dialog) << c.why;
        EXPECT_EQ(d.warning, c.warning) << c.why;
        EXPECT_EQ(d.structureBefore, c.structureBefore) << c.why;
    }
}

TEST(CommandDialogs, AnEmbankmentOutsideItsModesGoesBackToAFootingAfterTheWindow)
{
    // Calculation modes accept an embankment on oedometric data; soil information does not.
    EXPECT_EQ(StructureAfterDialog(cmd::CalcModes, Mode(0, 5, 1)), -1);
    EXPECT_EQ(StructureAfterDialog(cmd::SoilInfo, Mode(0, 5, 1)), 0);
    // The last argument makes this a series, where the embankment is given up even on
    // pressuremeter data.
    EXPECT_EQ(StructureAfterDialog(cmd::CalcModes, Mode(0, 0, 1, 0, 1)), 0);
    EXPECT_EQ(StructureAfterDialog(cmd::SoilInfo, Mode(0, 0, 1)), -1);
    // The structure is already a footing, so there is nothing to change back.
    EXPECT_EQ(StructureAfterDialog(cmd::CalcModes, Mode(0, 1, 0)), -1);
}
