/*
 * Turns a snapshot of the project's mode into the menu entries, tool bar ids, enabled flags, check
 * marks and prompt ids that a window can display. ModeState::FromProject reads the global project
 * and configuration; the functions after it work from their arguments, so a snapshot taken before
 * a mode change keeps giving the old answers until a new one is taken. The menu and the tool bar
 * share the sounding-values rule, and the foundation captions also decide which foundation items
 * are enabled, so a change to either rule shows in more than one place.
 */
#include "tarvane/shell/CommandTable.h"

#include "tarvane/model/Projet.h"
#include "tarvane/sheets/notes/NotePages.h"

ModeState ModeState::FromProject(bool notesShown, bool dashboardShown, bool statusBarShown)
{
    ModeState s;
    s.module = CurrentProject().calcModule;
    s.testKind = g_ConfigSortie.g_testKind;
    s.foundationKind = g_ConfigSortie.g_foundationKind;
    // The kind the last run followed: pile groups and single lateral piles have no series to show.
    s.calcKind = g_ConfigSortie.RunCalcKind();
    s.standard = g_ConfigSortie.g_standard;
    s.resultsShown = g_FeuilleResultat.bResultatsAffiches;
    s.notesShown = notesShown;
    s.notesExist = CurrentModeHasNotes();
    s.dashboardShown = dashboardShown;
    s.statusBarShown = statusBarShown;
    return s;
}

namespace {

// An entry without children is a plain command to MenuEntry::IsPopup, so the list stays empty
// here.
MenuEntry Item(int command, int textId, std::string fixed = {})
{
    return MenuEntry{command, textId, std::move(fixed), {}};
}
// The default entry has id 0 and no children, which is exactly what MenuEntry::IsSeparator tests.
MenuEntry Separator() { return MenuEntry{}; }
MenuEntry Popup(int textId, std::string fixed, std::vector<MenuEntry> children)
{
    // A popup carries the same id as a separator and only its children tell the two apart, so a
    // popup built with an empty list would be taken for a separator.
    return MenuEntry{kSeparator, textId, std::move(fixed), std::move(children)};
}

std::vector<MenuEntry> InputMenu(const ModeState& s)
{
    // Taken once so that the id and the caption used below come from the same test kind.
    const SoundingValuesItem values = SoundingValuesCommand(s.testKind);
    std::vector<MenuEntry> bar;
    bar.push_back(Popup(20000, "&Fichier",
                        {Item(cmd::New, 20010), Item(cmd::Open, 20011), Item(cmd::Save, 20012), Item(cmd::SaveAs, 20013),
                         Separator(), Item(cmd::Preferences, 20014), Separator(), Item(cmd::RecentFile, TextId(53030)),
                         Separator(), Item(cmd::Exit, 20016)}));
    // With test kind 6 the sounding-values lookup gives caption 0, so the item gets the fixed text
    // " "; a kind with a caption passes an empty fixed text. Both foundation items are listed in
    // either module, and the one whose caption id is 0 is greyed by IsCommandEnabled.
    bar.push_back(Popup(20001, "Saisie des données",
                        {Item(cmd::Cartouche, 20030),
                         Popup(20031, "Fondation",
                               {Item(cmd::Foundation, FoundationCaptionText(s, cmd::Foundation)),
                                Item(cmd::Embankment, FoundationCaptionText(s, cmd::Embankment))}),
                         Item(cmd::Loads, 20034),
                         Popup(20035, "Sols", {Item(cmd::SoilInfo, 20036), Item(values.command, values.caption, values.caption != 0 ? "" : " ")}),
                         Separator(), Item(cmd::CalcModes, 20038), Separator(), Item(cmd::ZoneInput, 20039), Separator(),
                         Item(cmd::ModuleChoice, 20040)}));
    bar.push_back(Popup(20002, "calcul", {Item(cmd::RunCalculation, TextId(52801))}));
    bar.push_back(Popup(20003, "&Affichage",
                        {Item(cmd::StatusBar, 20061), Item(cmd::Dashboard, 20062), Separator(), Item(cmd::ZoomIn, 20063),
                         Item(cmd::ZoomOut, 20064), Item(cmd::ZoomCustom, 20065)}));
    // The fifth popup holds the companion launchers of the module; About and the update check,
    // which the launchers replace there, get a help popup of their own so that they stay reachable.
    std::vector<MenuEntry> launchers = LauncherEntries(s.module);
    // A module value other than 0 or 1 gives no launchers, and an empty popup would read as a
    // separator on the bar.
    if (!launchers.empty())
        bar.push_back(Popup(20004, "Outils", std::move(launchers)));
    bar.push_back(Popup(0, "&?", {Item(cmd::About, 20100), Item(cmd::CheckUpdates, 20170)}));
    return bar;
}

std::vector<MenuEntry> ResultMenu(const ModeState& s)
{
    // A structure without detailed notes says so in the notes command, which it greys out; a
    // calculation without export tables likewise in the CSV export (its file would hold nothing).
    return {Item(cmd::BackToInput, 20120),
            Popup(20121, "Affichage",
                  {Item(cmd::ZoomIn, 20063), Item(cmd::ZoomOut, 20064), Item(cmd::ZoomCustom, 20065), Separator(),
                   Item(cmd::MethodsToShow, 20132), Item(cmd::ToggleNotes, s.notesExist ? 20130 : TextId(50500)),
                   Item(cmd::SeriesNotes, 20131)}),
            Popup(20122, "Impression",
                  {Item(cmd::Print, 20150), Item(cmd::PrintSetup, 20151), Item(cmd::PrintMargins, 20152),
                   Item(cmd::ExportBitmap, 20153), s.tablesExist ? Item(cmd::ExportCsv, TextId(52800))
                                                 : Item(cmd::ExportCsv, TextId(51801))}),
            Popup(0, "&?", {Item(cmd::About, 20100)})};
}

} // namespace

std::vector<MenuEntry> MenuBar(const ModeState& state)
{
    return state.resultsShown ? ResultMenu(state) : InputMenu(state);
}

std::vector<int> ToolBar(const ModeState& state)
{
    if (state.resultsShown)
        return {cmd::Print, kSeparator, cmd::ZoomIn, cmd::ZoomOut};
    // Test kind 6 puts 35009 on the bar where the menu has 35008, so both ids must be handled
    // wherever the blank entry is. The foundation button is asked for with 32798 as its previous
    // id, so a test kind other than 0 yields 32798 here; keeping an earlier id is up to the
    // caller.
    return {cmd::New, cmd::Open, cmd::Save, kSeparator,
            state.testKind == 6 ? cmd::NoValuesTool : SoundingValuesCommand(state.testKind).command,
            cmd::Cartouche, FoundationToolCommand(state, cmd::FoundationTool), cmd::Loads, cmd::SoilInfo, kSeparator,
            cmd::CalcModes, kSeparator, cmd::RunCalculation, kSeparator, cmd::ZoomIn, cmd::ZoomOut, kSeparator,
            cmd::RecapTable, cmd::About};
}

SoundingValuesItem SoundingValuesCommand(int testKind)
{
    // Kinds 1 and 3 share a command and a caption, so the id alone does not tell which of them is
    // current.
    switch (testKind) {
    case 0: return {cmd::PressioValues, 20037};
    case 1:
    case 3: return {cmd::PenetroValues, TextId(52802)};
    case 2: return {cmd::SptValues, TextId(52803)};
    case 4: return {cmd::TradValues, TextId(52804)};
    case 5: return {cmd::OedoValues, TextId(52805)};
    default: return {cmd::NoValues, 0};
    }
}

int FoundationToolCommand(const ModeState& state, int previous)
{
    // With test kind 0, structure 1 gives 35000 and another structure 32773. With test kind 2 and
    // a button at 32798, the answer stays 32798.
    if (state.testKind == 0)
        return state.foundationKind == 1 ? cmd::Embankment : cmd::Foundation;
    return previous;
}

std::vector<MenuEntry> LauncherEntries(int module)
{
    if (module == 0)
        return {Item(cmd::LaunchBrisquet, 20080), Item(cmd::LaunchLumarel, 20083)};
    if (module == 1)
        return {Item(cmd::LaunchCorvex, 20081), Item(cmd::LaunchOstrel, 20082)};
    return {};
}

int FoundationCaptionText(const ModeState& state, int command)
{
    // In module 0 both items have a caption whatever the structure is, so both stay enabled.
    if (state.module == 0)
        return command == cmd::Foundation ? 20032 : 20033;
    // Module 1 has no caption for the embankment item, which therefore comes out blank and greyed.
    if (command != cmd::Foundation)
        return 0;
    switch (state.foundationKind) {
    case 3: return 20041;
    case 2: return 20042;
    case 4: return 20043;
    case 5: return 20044;
    default: return 0;
    }
}

// Maps the ids 57617 to 57619 onto 57616 before the search, then scans the table in order. An id
// that is not in the table falls through to 0, so a new command shows no prompt until it gets a
// row.
int StatusPromptText(int command)
{
    struct Prompt {
        int command;
        int text;
    };
    static constexpr Prompt prompts[] = {
        {cmd::New, TextId(42400)},           {cmd::Open, TextId(42401)},          {cmd::Save, TextId(42402)},
        {cmd::SaveAs, TextId(42403)},        {cmd::Preferences, TextId(42404)},   {cmd::RecentFile, TextId(42405)},
        {cmd::Exit, TextId(42406)},          {cmd::Cartouche, TextId(42407)},     {cmd::Foundation, TextId(42408)},
        {cmd::Embankment, TextId(42409)},    {cmd::FoundationTool, TextId(42410)}, {cmd::Loads, TextId(42411)},
        {cmd::SoilInfo, TextId(42412)},      {cmd::PressioValues, TextId(42413)}, {cmd::PenetroValues, TextId(42414)},
        {cmd::SptValues, TextId(42415)},     {cmd::TradValues, TextId(42416)},    {cmd::OedoValues, TextId(42417)},
        {cmd::CalcModes, TextId(42418)},     {cmd::ZoneInput, TextId(42419)},     {cmd::ModuleChoice, TextId(42420)},
        {cmd::RunCalculation, TextId(42421)}, {cmd::StatusBar, TextId(42422)},    {cmd::Dashboard, TextId(42423)},
        {cmd::ZoomIn, TextId(42424)},        {cmd::ZoomOut, TextId(42425)},       {cmd::ZoomCustom, TextId(42426)},
        {cmd::RecapTable, TextId(42427)},    {cmd::About, TextId(42428)},         {cmd::CheckUpdates, TextId(42429)},
        {cmd::LaunchBrisquet, TextId(42430)}, {cmd::LaunchLumarel, TextId(42431)}, {cmd::LaunchCorvex, TextId(42432)},
        {cmd::LaunchOstrel, TextId(42433)},  {cmd::BackToInput, TextId(42434)},   {cmd::MethodsToShow, TextId(42435)},
        {cmd::ToggleNotes, TextId(42436)},   {cmd::SeriesNotes, TextId(42437)},   {cmd::Print, TextId(42438)},
        {cmd::PrintSetup, TextId(42439)},    {cmd::PrintMargins, TextId(42440)},  {cmd::ExportBitmap, TextId(42441)},
        {cmd::ExportCsv, TextId(42442)},
    };
    // The four recent-file entries share one prompt.
    if (command > cmd::RecentFile && command < cmd::RecentFile + 4)
        command = cmd::RecentFile;
    for (const Prompt& p : prompts)
        if (p.command == command)
            return p.text;
    return 0;
}

bool IsCommandEnabled(int command, const ModeState& state)
{
    // A command without a case here is enabled, so one that depends on the mode needs its own
    // case.
    switch (command) {
    case cmd::NoValues:
    case cmd::NoValuesTool:
        return false; // no sounding values without a test kind
    case cmd::ToggleNotes:
        return state.notesExist;
    case cmd::SeriesNotes:
        return state.calcKind == 1 && state.notesExist;
    case cmd::ExportCsv:
        return state.tablesExist;
    case cmd::Foundation:
    case cmd::Embankment:
        // An item with an empty caption has nothing behind it.
        return FoundationCaptionText(state, command) != 0;
    default:
        return true;
    }
}

std::optional<bool> IsCommandChecked(int command, const ModeState& state)
{
    // An empty result means that the command carries no check mark at all, which differs from
    // false, a mark that is off.
    switch (command) {
    // The frame's notes flag can stay on while the structure has no notes, so both must hold for
    // the mark.
    case cmd::ToggleNotes: return state.notesShown && state.notesExist;
    case cmd::Dashboard: return state.dashboardShown;
    case cmd::StatusBar: return state.statusBarShown;
    // From structure 2 upwards neither foundation item is checked.
    case cmd::Embankment: return state.foundationKind == 1;
    case cmd::Foundation: return state.foundationKind == 0;
    default: return std::nullopt;
    }
}
