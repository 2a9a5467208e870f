/*
 * Computes selection steps, wheel steps and drop window geometry from plain values, so no window
 * is needed to run it. The step functions take a current index and return the new one, leaving the
 * caller to store it. PlaceDropWindow fixes the first rectangle and the growth limits, which
 * DropResize then applies while the grip is dragged. Only WheelAccumulator keeps state between
 * calls.
 */
#include "tarvane/controls/ComboRules.h"

#include <algorithm>

namespace controls {

int FindStringExact(const std::vector<AdvComboItem>& items, int start, const std::string& text)
{
    const int count = static_cast<int>(items.size());
    if (start < 0)
        start = 0;
    for (int i = start; i < count; ++i)
        if (items[static_cast<std::size_t>(i)].text == text)
            return i;
    return -1;
}

int SelNextItem(const std::vector<AdvComboItem>& items, int current)
{
    const int count = static_cast<int>(items.size());
    // With no selection (-1) the search starts at row 0. If no enabled row follows, the index
    // comes back unchanged, even when it is -1.
    for (int i = current < 0 ? 0 : current + 1; i < count; ++i)
        if (!items[static_cast<std::size_t>(i)].disabled)
            return i;
    return current;
}

int SelPrevItem(const std::vector<AdvComboItem>& items, int current)
{
    const int count = static_cast<int>(items.size());
    if (current <= 0 || current > count)
        return current;
    for (int i = current - 1; i >= 0; --i)
        if (!items[static_cast<std::size_t>(i)].disabled)
            return i;
    return current;
}

int SelNextPage(int count, int current)
{
    if (count <= 0)
        return current;
    // An index outside the list counts as row 0, so -1 in a list of 30 moves to 10. Disabled flags
    // are not looked at here.
    if (current < 0 || current >= count)
        current = 0;
    return std::min(current + 10, count - 1);
}

int SelPrevPage(int count, int current)
{
    if (count <= 0)
        return current;
    if (current < 0 || current >= count)
        current = 0;
    return std::max(current - 10, 0);
}

int DropPageDown(int count, int selection, int top, int rows)
{
    if (count <= 0)
        return selection;
    if (selection < 0)
        return 0;
    if (selection >= count - 1)
        return count - 1;
    // The first press goes to the last whole visible row, the next one a page further. With top 0,
    // 5 rows and 20 items, selection 2 goes to 4, and 4 goes to 8; scrolled into view, the old
    // bottom row is then the top one.
    const int lastVisible = top + rows - 1;
    if (selection < lastVisible)
        return std::min(lastVisible, count - 1);
    return std::min(top + 2 * rows - 2, count - 1);
}

int DropPageUp(int selection, int top, int rows)
{
    if (selection <= 0)
        return selection;
    if (selection != top)
        return top;
    // One row of overlap is kept: from top 8 with 5 rows the selection goes to 4, and row 8
    // becomes the bottom row.
    return std::max(top - rows + 1, 0);
}

int DropStepSelection(const std::vector<AdvComboItem>& items, int target, int current)
{
    const int count = static_cast<int>(items.size());
    auto disabled = [&](int i) { return i >= 0 && i < count && items[static_cast<std::size_t>(i)].disabled; };
    int t = target;
    if (target < current) {
        while (t >= 0 && disabled(t))
            --t;
        // Running off the list restores the target, which is itself disabled or out of range, so
        // the test at the end turns it into -1.
        if (t < 0)
            t = target;
    } else if (target > current) {
        while (t < count && disabled(t))
            ++t;
        if (t >= count)
            t = target;
    }
    if (t < 0 || t >= count || disabled(t))
        return -1;
    return t;
}

int WheelAccumulator::Add(int delta)
{
    // Small deltas add up over calls: three of 40 return 0, 0 and then +1, after which the sum
    // starts again from zero.
    sum += delta;
    if (sum >= 120) {
        sum = 0;
        return +1;
    }
    if (sum <= -120) {
        sum = 0;
        return -1;
    }
    return 0;
}

DropPlacement PlaceDropWindow(const DropPlacementInput& in)
{
    DropPlacement out;
    // At least 1, because the row height is a divisor below.
    const int h = std::max(in.rowHeight, 1);
    const int n = std::max(in.itemCount, 0);
    const int full = n * h + 2;
    const int y = in.combo.bottom; // the window starts below the combo
    const int comboTop = in.combo.top;
    const bool limited = in.maxRows != -1 && in.maxRows <= n;
    int top = y;
    int height = 0;
    // With rows of 16, a screen 768 high and a combo ending at 700, 68 / 16 leaves 4 whole rows;
    // that is fewer than 5, so the window opens above.
    if ((in.screenHeight - y) / h < in.minRowsBelow) {
        out.above = true;
        if (limited) {
            top = std::max(comboTop - h * in.maxRows - 2, 0);
            height = comboTop - top;
        } else {
            top = std::max(comboTop - full, 0);
            height = std::min(full, comboTop - top);
        }
    } else {
        if (limited) {
            height = std::min(h * in.maxRows, in.screenHeight - y) + 2;
        } else {
            height = std::min(full, in.screenHeight - y);
            // A short or empty list still gets the height of the size grip.
            height = std::max(height, in.scrollBarHeight);
        }
    }
    int width = std::max(in.scrollBarWidth + 8 + in.widestText, in.combo.width());
    int left = in.combo.left;
    if (width > in.screenWidth - left) {
        // Shifts the window left until it fits: 125 wide at 950 on a 1024 screen moves to 899.
        left = std::max(in.screenWidth - width, 0);
    }
    if (left == 0)
        width = std::min(width, in.screenWidth);
    out.rect = platform::Rect::fromOriginSize(left, top, width, height);
    out.maxWidth = width + 100;
    out.maxHeight = height + 100;
    return out;
}

platform::Size DropResize(int x, int y, int offsetX, int offsetY, int comboWidth, const DropPlacement& placement,
                          int scrollBarWidth, int scrollBarHeight)
{
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    const int width = std::clamp(x + offsetX, comboWidth, std::max(comboWidth, placement.maxWidth));
    int height = y + offsetY < scrollBarHeight ? scrollBarWidth + 1 : y + offsetY + 2;
    height = std::min(height, placement.maxHeight);
    return {width, height};
}

} // namespace controls
