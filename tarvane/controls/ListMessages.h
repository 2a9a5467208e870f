#pragma once
// The vocabulary between the editable list, its in-cell editors, the program's grid and the dialogs
// that hold them. On Windows each name was registered as a system-wide window message at start-up;
// here the editors call their list directly, so each name is a fixed code in the range the
// registered messages used (0xC000 and above). The codes are what a dialog compares a
// notification's code with, so they never change.

#include <string>

// Editors to the list.
inline constexpr unsigned WM_XEDIT_KILL_FOCUS = 0xC100;
inline constexpr unsigned WM_XEDIT_VK_ESCAPE = 0xC101;
inline constexpr unsigned WM_XEDIT_NAVIGATE_RIGHT = 0xC102;
inline constexpr unsigned WM_XEDIT_NAVIGATE_LEFT = 0xC103;
inline constexpr unsigned WM_XEDIT_NAVIGATE_UP = 0xC104;
inline constexpr unsigned WM_XEDIT_NAVIGATE_DOWN = 0xC105;
inline constexpr unsigned WM_XEDIT_NAVIGATE_PAGEUP = 0xC106;
inline constexpr unsigned WM_XEDIT_NAVIGATE_PAGEDOWN = 0xC107;
inline constexpr unsigned WM_XEDITCHECK_KILL_FOCUS = 0xC110;
inline constexpr unsigned WM_XEDITCHECK_VK_ESCAPE = 0xC111;
inline constexpr unsigned WM_XEDITCHECK_NAVIGATE_RIGHT = 0xC112;
inline constexpr unsigned WM_XEDITCHECK_NAVIGATE_LEFT = 0xC113;
inline constexpr unsigned WM_XEDITCHECK_NAVIGATE_UP = 0xC114;
inline constexpr unsigned WM_XEDITCHECK_NAVIGATE_DOWN = 0xC115;
inline constexpr unsigned WM_XEDITCHECK_NAVIGATE_PAGEUP = 0xC116;
inline constexpr unsigned WM_XEDITCHECK_NAVIGATE_PAGEDOWN = 0xC117;
inline constexpr unsigned WM_XCOMBOLIST_COMPLETE = 0xC120;
inline constexpr unsigned WM_XCOMBOLIST_VK_ESCAPE = 0xC121;
inline constexpr unsigned WM_XCOMBOLIST_NAVIGATE_RIGHT = 0xC122;
inline constexpr unsigned WM_XCOMBOLIST_NAVIGATE_LEFT = 0xC123;
inline constexpr unsigned WM_XCOMBOLIST_NAVIGATE_UP = 0xC124;
inline constexpr unsigned WM_XCOMBOLIST_NAVIGATE_DOWN = 0xC125;
// Kept with the others though no component sends or handles them.
inline constexpr unsigned WM_XCOMBOLIST_NAVIGATE_PAGEUP = 0xC126;
inline constexpr unsigned WM_XCOMBOLIST_NAVIGATE_PAGEDOWN = 0xC127;
inline constexpr unsigned WM_XCOMBOLIST_KEYDOWN = 0xC128;
inline constexpr unsigned WM_XCOMBOLIST_VK_RETURN = 0xC129;
inline constexpr unsigned WM_XCOMBOLIST_LBUTTONUP = 0xC12A;

// The list to its dialog (the notification codes).
inline constexpr unsigned WM_XLISTCTRL_CHECKBOX_CLICKED = 0xC130;
inline constexpr unsigned WM_XLISTCTRL_COMBO_SELECTION = 0xC131;
inline constexpr unsigned WM_XLISTCTRL_EDIT_END = 0xC132;
inline constexpr unsigned WM_XLISTCTRL_NAV_LAST_LINE = 0xC133;

// The program grid to its dialog: Down on the last row asks for a new row.
inline constexpr unsigned WM_LISTCTRL_INSERT_NEW_RECORD = 0xC140;

// A notification of the list: which list (its control id), which code, which cell. For
// WM_XLISTCTRL_NAV_LAST_LINE only the id and the code mean something; row and column are -1.
struct XLISTCTRLNOTIFY {
    int idFrom = 0;
    unsigned code = 0;
    int row = -1;
    int column = -1;
};

// WM_XLISTCTRL_CHECKBOX_CLICKED also carries the text the row was inserted with.
struct XLISTCTRLCHECKNOTIFY : XLISTCTRLNOTIFY {
    std::string rowLabel;
};
