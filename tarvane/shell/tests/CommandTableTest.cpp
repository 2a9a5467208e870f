#include "tarvane/shell/CommandTable.h"

#include "tarvane/model/Projet.h"

#include <gtest/gtest.h>

#include <set>

namespace {

void Collect(const std::vector<MenuEntry>& entries, std::set<int>& ids)
{
    for (const MenuEntry& e : entries) {
        if (e.command != kSeparator)
            ids.insert(e.command);
        Collect(e.children, ids);
    }
}

std::set<int> MenuCommands(const ModeState& s)
{
    std::set<int> ids;
    Collect(MenuBar(s), ids);
    return ids;
}

} // namespace

TEST(CommandTable, ModeSwitchChangesMenusAndToolBars)
{
    ModeState input;
    input.testKind = 0;
    ModeState results = input;
    results.resultsShown = true;

    const std::set<int> in = MenuCommands(input), out = MenuCommands(results);
    for (int id : {cmd::New, cmd::Open, cmd::Save, cmd::RunCalculation, cmd::CalcModes, cmd::PressioValues})
        EXPECT_TRUE(in.count(id) && !out.count(id)) << id;
    for (int id : {cmd::BackToInput, cmd::Print, cmd::PrintMargins, cmd::ExportBitmap, cmd::ExportCsv, cmd::ToggleNotes})
        EXPECT_TRUE(out.count(id) && !in.count(id)) << id;
    EXPECT_EQ(MenuBar(results).front().command, cmd::BackToInput); // on the menu bar itself

    EXPECT_EQ(ToolBar(results), (std::vector<int>{cmd::Print, kSeparator, cmd::ZoomIn, cmd::ZoomOut}));
    const std::vector<int> tools = ToolBar(input);
    ASSERT_EQ(tools.size(), 19u);
    EXPECT_EQ(tools[4], cmd::PressioValues);
    EXPECT_EQ(tools[6], cmd::Foundation);
    EXPECT_EQ(tools[12], cmd::RunCalculation);
}

TEST(CommandTable, SoundingValuesItemFollowsTheTestKind)
{
    struct Case {
        int testKind;
        int command;
        int toolButton;
        bool enabled;
    };
    const Case cases[] = {
        {0, cmd::PressioValues, cmd::PressioValues, true}, {1, cmd::PenetroValues, cmd::PenetroValues, true},
        {3, cmd::PenetroValues, cmd::PenetroValues, true}, {2, cmd::SptValues, cmd::SptValues, true},
        {4, cmd::TradValues, cmd::TradValues, true},       {5, cmd::OedoValues, cmd::OedoValues, true},
        {6, cmd::NoValues, cmd::NoValuesTool, false},
    };
    for (const Case& c : cases) {
        ModeState s;
        s.testKind = c.testKind;
        EXPECT_EQ(SoundingValuesCommand(c.testKind).command, c.command) << c.testKind;
        EXPECT_EQ(ToolBar(s)[4], c.toolButton) << c.testKind;
        EXPECT_TRUE(MenuCommands(s).count(c.command)) << c.testKind;
        EXPECT_EQ(IsCommandEnabled(c.command, s), c.enabled) << c.testKind;
    }
}

TEST(CommandTable, FoundationButtonKeepsItsLastCommandOutsidePressuremeterData)
{
    ModeState s;
    s.testKind = 6;
    EXPECT_EQ(FoundationToolCommand(s, cmd::FoundationTool), cmd::FoundationTool);
    s.testKind = 0;
    s.foundationKind = 1;
    EXPECT_EQ(FoundationToolCommand(s, cmd::FoundationTool), cmd::Embankment);
    s.testKind = 5; // embankment on pressuremeter data, then oedometric data: the button stays
    EXPECT_EQ(FoundationToolCommand(s, cmd::Embankment), cmd::Embankment);
}

TEST(CommandTable, LaunchersAreThoseOfTheModuleAndHelpStaysReachable)
{
    ModeState shallow, deep;
    deep.module = 1;
    const std::set<int> a = MenuCommands(shallow), b = MenuCommands(deep);
    EXPECT_TRUE(a.count(cmd::LaunchBrisquet) && a.count(cmd::LaunchLumarel));
    EXPECT_FALSE(a.count(cmd::LaunchCorvex) || a.count(cmd::LaunchOstrel));
    EXPECT_TRUE(b.count(cmd::LaunchCorvex) && b.count(cmd::LaunchOstrel));
    EXPECT_FALSE(b.count(cmd::LaunchBrisquet) || b.count(cmd::LaunchLumarel));
    for (const auto& ids : {a, b})
        EXPECT_TRUE(ids.count(cmd::About) && ids.count(cmd::CheckUpdates));
}

TEST(CommandTable, FoundationCaptionsAndChecksByStructure)
{
    ModeState s;
    s.module = 1;
    s.foundationKind = 6; // single pile: "Semelle" has no caption and nothing behind it
    EXPECT_EQ(FoundationCaptionText(s, cmd::Foundation), 0);
    EXPECT_FALSE(IsCommandEnabled(cmd::Foundation, s));
    s.foundationKind = 3;
    EXPECT_EQ(FoundationCaptionText(s, cmd::Foundation), 20041);
    EXPECT_EQ(FoundationCaptionText(s, cmd::Embankment), 0);
    s.module = 0;
    s.foundationKind = 1;
    EXPECT_EQ(FoundationCaptionText(s, cmd::Foundation), 20032);
    EXPECT_EQ(IsCommandChecked(cmd::Embankment, s), true);
    EXPECT_EQ(IsCommandChecked(cmd::Foundation, s), false);
    EXPECT_EQ(IsCommandChecked(cmd::ZoomIn, s), std::nullopt);
    s.calcKind = 0;
    EXPECT_FALSE(IsCommandEnabled(cmd::SeriesNotes, s));
    s.calcKind = 1;
    EXPECT_TRUE(IsCommandEnabled(cmd::SeriesNotes, s));
}

TEST(CommandTable, SeriesNotesFollowTheKindTheRunComputed)
{
    // Pile groups and single laterally loaded piles are computed as a detailed calculation whatever
    // kind the project stores: they have no series notes to choose. Piles keep their series.
    const struct {
        int structure;
        bool seriesNotes;
    } cases[] = {{3, true}, {5, false}, {6, false}};
    for (const auto& c : cases) {
        CProjet project;
        ScopedCurrentProject current{project};
        project.calcModule = 1;
        project.ConfigSortie.g_foundationKind = c.structure;
        project.ConfigSortie.g_testKind = 0; // pressuremeter data: every structure has its notes
        project.ConfigSortie.g_calcKind = 1;
        const ModeState s = ModeState::FromProject(false, true, true);
        EXPECT_EQ(IsCommandEnabled(cmd::SeriesNotes, s), c.seriesNotes) << "structure " << c.structure;
        EXPECT_EQ(project.ConfigSortie.g_calcKind, 1) << "the stored kind is kept";
    }
}

namespace {

const MenuEntry* FindEntry(const std::vector<MenuEntry>& entries, int command)
{
    for (const MenuEntry& e : entries) {
        if (e.command == command)
            return &e;
        if (const MenuEntry* inner = FindEntry(e.children, command))
            return inner;
    }
    return nullptr;
}

} // namespace

// A calculation without export tables (stone columns) says so where the CSV export is chosen: the
// command reads "no table for this calculation", greyed out; with tables it keeps its own caption.
TEST(CommandTable, TheCsvExportSaysACalculationHasNoTable)
{
    for (bool exist : {true, false}) {
        ModeState s;
        s.resultsShown = true;
        s.tablesExist = exist;
        const std::vector<MenuEntry> bar = MenuBar(s);
        const MenuEntry* csv = FindEntry(bar, cmd::ExportCsv);
        ASSERT_NE(csv, nullptr);
        EXPECT_EQ(csv->textId, exist ? 52800 : 51801);
        EXPECT_EQ(IsCommandEnabled(cmd::ExportCsv, s), exist);
    }
}

// A structure without detailed notes (rigid inclusions, an embankment on oedometric data) says so where
// the notes are chosen: the command reads "none for this structure", greyed out and unchecked whatever
// the frame's flag, and so is the choice of a series' notes.
TEST(CommandTable, TheNotesCommandSaysAStructureHasNone)
{
    for (bool exist : {true, false}) {
        ModeState s;
        s.resultsShown = true;
        s.calcKind = 1;
        s.notesShown = true;
        s.notesExist = exist;
        const std::vector<MenuEntry> bar = MenuBar(s);
        const MenuEntry* notes = FindEntry(bar, cmd::ToggleNotes);
        ASSERT_NE(notes, nullptr);
        EXPECT_EQ(notes->textId, exist ? 20130 : 50500);
        EXPECT_EQ(IsCommandEnabled(cmd::ToggleNotes, s), exist);
        EXPECT_EQ(IsCommandChecked(cmd::ToggleNotes, s), exist);
        EXPECT_EQ(IsCommandEnabled(cmd::SeriesNotes, s), exist);
    }
}
