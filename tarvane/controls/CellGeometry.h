#pragma once
// Where the list, its header and its check-box editor put their check boxes, check marks and
// progress bars. Pixel rules shared by the painting code and its tests.

#include <array>
#include <string>

#include "platform/gfx/Colour.h"
#include "platform/gfx/Geometry.h"

namespace controls {

inline constexpr platform::Colour kCheckBoxFrame = platform::Colour::rgb(51, 102, 153);
inline constexpr platform::Colour kCheckMark = platform::Colour::rgb(51, 153, 51);
inline constexpr platform::Colour kProgressTrough = platform::Colour::rgb(224, 224, 224);
inline constexpr int kHeaderCheckBoxSide = 13;

// One vertical stroke of the check mark: three pixels from (x, top) down.
struct CheckStroke {
    int x = 0;
    int top = 0;
};

// The seven strokes of the check mark in a box whose top-left corner is (left, top).
std::array<CheckStroke, 7> CheckMarkStrokes(int left, int top);

// The check box of a list cell: a square of side cell height - 2, 9 pixels in from the cell's left,
// or centred in the cell when the cell has no text.
platform::Rect CellCheckBox(const platform::Rect& cell, bool hasText);

// The check box of the in-cell check-box editor, in its frame rectangle.
platform::Rect EditorCheckBox(const platform::Rect& frame, bool hasLabel);

// The progress cell: the trough (the cell less one pixel at the left and the bottom) and the bar
// inside it, empty at 0 percent.
struct ProgressGeometry {
    platform::Rect trough;
    platform::Rect bar;
};
ProgressGeometry ProgressBarGeometry(const platform::Rect& cell, int percent);

// The text over a progress bar: the cell's format (a language text with one integer placeholder)
// or "%d%%" when it has none, through the checked formatter.
std::string ProgressText(const std::string& format, int percent);

} // namespace controls
