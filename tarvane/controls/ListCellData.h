#pragma once
// The record the editable list keeps for every cell. Row-wide values (enabled, item data, row
// label) live in the record of column 0.

#include <string>
#include <vector>

#include "platform/gfx/Colour.h"

struct XLISTCTRLDATA {
    int enabled = 1;  // row enabled (column 0 only): a disabled row is grey, opens no editor, is skipped
    int bold = 0;
    int modified = 0; // an editor stored a value other than the one it opened with, or a header click
    int image = -1;   // index into the list's image list, -1 none
    std::string toolTip;

    int isCombo = 0;
    int sortChoices = 0;
    // The choices of a combo cell, copied when the cell became a combo cell: the list owns them,
    // so a dialog's temporary array can go out of scope while the row lives.
    std::vector<std::string> choices;
    int maxVisibleChoices = 10;
    int initialChoice = -1; // selected the first time the combo opens, then -1

    int isEdit = 0;
    // 0: free text. 1: a number; 2: a number that may be negative. A numeric cell reads its text as
    // a double, takes a decimal comma for a point, and keeps its previous text when the typed one
    // is not a number.
    int numeric = 0;

    platform::Colour textColor = platform::Colour::black();
    platform::Colour backColor = platform::Colour::white();

    int progressBar = 0;
    int progressPercent = 0;    // 0 to 100
    std::string progressFormat; // one integer placeholder; empty means "%d%%"
    int showProgressText = 1;

    int checkState = -1; // -1 no check box, 0 unchecked, 1 checked
    unsigned long itemData = 0; // column 0 only
    std::string rowLabel;       // column 0 only: the text the row was inserted with
};
