#pragma once
// The arithmetic of the program's combo box (CAdvComboBox) and of its drop window, without windows:
// exact search, the selection steps of a closed combo, the page steps of the open list, the mouse
// wheel, and where the drop window goes and how large it is.

#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"

// One item of the combo: its text, a disabled flag, and two integers the combo only carries along.
struct AdvComboItem {
    std::string text;
    int disabled = 0;
    int data1 = 0;
    int data2 = 0;
};

namespace controls {

// The first item at or after `start` (-1: from the first) whose text equals `text`, case
// included; -1 when none or when start is past the last item.
int FindStringExact(const std::vector<AdvComboItem>& items, int start, const std::string& text);

// Selection steps of a closed combo; each returns the new index (the current one when nothing moves).
int SelNextItem(const std::vector<AdvComboItem>& items, int current);
int SelPrevItem(const std::vector<AdvComboItem>& items, int current);
int SelNextPage(int count, int current); // 10 forward, at most the last
int SelPrevPage(int count, int current); // 10 back, at least the first

// Page steps of the open list, with `rows` whole visible rows below `top`.
int DropPageDown(int count, int selection, int top, int rows);
int DropPageUp(int selection, int top, int rows);
// A row chosen in the open list, stepping over disabled rows towards the move's direction
// (CDropListBox::SetSel): the row to select, or -1 when the result is a disabled row.
int DropStepSelection(const std::vector<AdvComboItem>& items, int target, int current);

// The mouse wheel acts once per notch of 120, whatever the deltas it arrives in.
class WheelAccumulator {
public:
    // +1 for a notch away from the user (previous item, list up), -1 towards (next item), else 0.
    int Add(int delta);

private:
    int sum = 0;
};

// Inputs of the drop window's placement, in screen pixels.
struct DropPlacementInput {
    platform::Rect combo;    // the combo's window rectangle
    int rowHeight = 16;
    int itemCount = 0;
    int maxRows = -1;        // most rows shown, -1 no limit
    int minRowsBelow = 5;    // rows that must fit below the combo before it opens downwards
    int widestText = 0;      // widest item text in the combo's font
    int screenWidth = 1024;
    int screenHeight = 768;
    int scrollBarWidth = 17;  // width of a vertical scroll bar
    int scrollBarHeight = 17; // height of a horizontal scroll bar (the size grip's height)
};

struct DropPlacement {
    platform::Rect rect;
    bool above = false;
    int maxWidth = 0;  // the grip cannot make it wider
    int maxHeight = 0; // nor taller
};

DropPlacement PlaceDropWindow(const DropPlacementInput& in);

// The size while the grip is dragged to (x, y) in the drop window, with the offsets from the press.
platform::Size DropResize(int x, int y, int offsetX, int offsetY, int comboWidth, const DropPlacement& placement,
                          int scrollBarWidth, int scrollBarHeight);

} // namespace controls
