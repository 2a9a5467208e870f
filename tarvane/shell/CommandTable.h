#pragma once
// The main window's commands: their ids, the two menu sets and tool bars (input and results), and the
// rules that relabel, enable and check them by mode. The Qt frame builds its menus and tool bars from
// these tables and asks them again whenever the mode changes, so what a mode shows is decided here.
//
//   ModeState state = ModeState::FromProject(notesShown, dashboardShown);
//   for (const MenuEntry& popup : MenuBar(state)) ...   // the menu set of the mode
//   for (int id : ToolBar(state)) ...                   // kSeparator between groups
//   action->setEnabled(IsCommandEnabled(id, state));

#include <optional>
#include <string>
#include <vector>

namespace cmd {
// Input menu and tool bar.
inline constexpr int New = 57600, Open = 57601, Save = 57603, SaveAs = 57604, Preferences = 32825,
                     RecentFile = 57616, Exit = 57665;
inline constexpr int Cartouche = 32772, Foundation = 32773, Embankment = 35000, FoundationTool = 32798,
                     Loads = 32815, SoilInfo = 32775;
inline constexpr int PressioValues = 32776, PenetroValues = 35004, SptValues = 35003, TradValues = 35010,
                     OedoValues = 35012, NoValues = 35008, NoValuesTool = 35009;
inline constexpr int CalcModes = 32771, ZoneInput = 32785, ModuleChoice = 32805, RunCalculation = 32774;
inline constexpr int StatusBar = 59393, Dashboard = 32801, ZoomIn = 32791, ZoomOut = 32790, ZoomCustom = 32792,
                     RecapTable = 32821, About = 57664, CheckUpdates = 32838;
inline constexpr int LaunchBrisquet = 32802, LaunchLumarel = 32820, LaunchCorvex = 32808, LaunchOstrel = 32817;
// Result menu and tool bar.
inline constexpr int BackToInput = 32777, MethodsToShow = 32841, ToggleNotes = 32793, SeriesNotes = 32803,
                     Print = 57607, PrintSetup = 57606, PrintMargins = 32813, ExportBitmap = 32818,
                     ExportCsv = 32840;
} // namespace cmd

inline constexpr int kSeparator = 0;

// What the menus depend on.
struct ModeState {
    int module = 0;         // 0 shallow foundations and embankments, 1 deep foundations
    int testKind = 6;       // 0 pressuremeter ... 5 oedometer, 6 none
    int foundationKind = 0; // structure
    int calcKind = 0;       // 0 detailed, 1 series, 2 probabilistic
    int standard = 0;       // 3 Fascicule 62, 5 DTU 13.2, 10 NF P 94-262, ...
    bool resultsShown = false;
    bool notesShown = false;
    bool notesExist = true; // the structure has detailed notes (rigid inclusions, for one, have none)
    bool tablesExist = true; // the last calculation gave export tables (stone columns, for one, give none)
    bool dashboardShown = true;
    bool statusBarShown = true;

    // The mode of the current project with the frame's own flags.
    static ModeState FromProject(bool notesShown, bool dashboardShown, bool statusBarShown = true);
};

// One menu entry: a command (id > 0), a separator (id 0, no children) or a popup (children).
// The caption is text `textId` of the language table, or `fixedText` where it is no word of any
// language (the help popup's "&?", the blank entry of no test kind; textId 0).
struct MenuEntry {
    int command = kSeparator;
    int textId = 0;
    std::string fixedText;
    std::vector<MenuEntry> children;

    bool IsPopup() const { return !children.empty(); }
    bool IsSeparator() const { return command == kSeparator && children.empty(); }
};

// The menu bar of the mode: the input menu, or the result menu while results are shown. A top-level
// entry that is a command (the result menu's "back") sits on the bar itself.
std::vector<MenuEntry> MenuBar(const ModeState& state);
// The tool bar of the mode, buttons by command id, kSeparator between groups.
std::vector<int> ToolBar(const ModeState& state);

// The sounding-values command of a test kind and the text id of its caption (0: a blank caption, no
// test kind chosen).
struct SoundingValuesItem {
    int command;
    int caption;
};
SoundingValuesItem SoundingValuesCommand(int testKind);
// Tool bar button 6 (foundation): 32773, or 35000 for an embankment, once test kind 0 has been current;
// `previous` is the id the button had (32798 at start), which the other test kinds keep.
int FoundationToolCommand(const ModeState& state, int previous);
// The two companion launchers of the module (none for another module value).
std::vector<MenuEntry> LauncherEntries(int module);
// Captions of the foundation items 32773 and 35000 by module and structure: a text id, or 0 for an
// empty caption.
int FoundationCaptionText(const ModeState& state, int command);

// The prompt the status bar shows while the pointer rests on a command's menu item or button: a
// text id, or 0 for a command without one (the blank sounding-values entry).
int StatusPromptText(int command);

bool IsCommandEnabled(int command, const ModeState& state);
// Checked state of the commands that carry a check mark; none for the others.
std::optional<bool> IsCommandChecked(int command, const ModeState& state);
