/*
 * Works out pixel positions from a cell or frame rectangle and draws nothing itself. Right and
 * bottom edges are exclusive, so a width is right minus left. The progress text goes through the
 * checked formatter.
 */
#include "tarvane/controls/CellGeometry.h"

#include "platform/core/CheckedFormat.h"

namespace controls {

std::array<CheckStroke, 7> CheckMarkStrokes(int left, int top)
{
    // Four strokes going down to the left, then three going up: a tick.
    return {{{left + 9, top + 3},
             {left + 8, top + 4},
             {left + 7, top + 5},
             {left + 6, top + 6},
             {left + 5, top + 7},
             {left + 4, top + 6},
             {left + 3, top + 5}}};
}

platform::Rect CellCheckBox(const platform::Rect& cell, bool hasText)
{
    const int side = cell.height() - 2;
    // Centred, a cell from 0 to 40 that is 18 high has side 16 and left -1 + (20 - 8) = 11.
    const int left = hasText ? cell.left + 9 : cell.left - 1 + (cell.width() / 2 - side / 2);
    return {left, cell.top + 1, left + side, cell.bottom - 1};
}

platform::Rect EditorCheckBox(const platform::Rect& frame, bool hasLabel)
{
    const int top = frame.top + 1;
    const int bottom = frame.bottom - 1;
    const int side = bottom - top;
    const int left = hasLabel ? frame.left + 8 : frame.left + frame.width() / 2 - side / 2;
    return {left, top, left + side, bottom};
}

ProgressGeometry ProgressBarGeometry(const platform::Rect& cell, int percent)
{
    ProgressGeometry g;
    g.trough = {cell.left + 1, cell.top, cell.right, cell.bottom - 1};
    if (percent > 0) {
        // Multiplying before dividing keeps the integer precision: a trough from 1 to 102 at 50
        // percent ends its bar at 1 + 100 * 50 / 100 = 51.
        const int right = g.trough.left + (g.trough.width() - 1) * percent / 100;
        g.bar = {g.trough.left + 1, g.trough.top + 1, right, g.trough.bottom - 1};
    }
    return g;
}

std::string ProgressText(const std::string& format, int percent)
{
    return platform::FormatChecked(format.empty() ? std::string("%d%%") : format, percent);
}

} // namespace controls
