#pragma once
// Fitting a text to the room it has on a page: narrower letters while they still read, then smaller
// ones, never a text cut or run over its neighbour. Every program's pages fit their texts by these
// rules, so that a word reads alike on each of them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Font.h"

namespace platform {

class DeviceContext;

// The least share of its letters' own width (that of the face's normal proportions) a text is narrowed
// to: the pages' table text stands at about 85 % of it, and a word narrowed further shows squeezed beside
// it; it takes smaller letters or more lines instead.
inline constexpr double kLeastLetterWidth = 0.75;

// Selects the device context's font condensed (narrower letters, the same height) so that `text`
// takes at most `room` units, however narrow that makes them. Returns the font selected before, to
// select back; nothing, and no change, when the text already fits or the room is not positive.
std::optional<Font> CondenseToWidth(DeviceContext& dc, std::string_view text, int room);

// The least width (a font's average character width) that keeps the letters of the selected font's
// face, height, weight and slant at kLeastLetterWidth of their width in that face's normal
// proportions, whatever width the selected font gives them (a table's font is itself narrowed).
int LeastReadableWidth(DeviceContext& dc);

// A font made `height` units high in its own proportions: a width it gives its letters goes with the
// height (down to a unit); a font of the face's normal proportions stays so.
Font FontAtHeight(const Font& font, int height);

// A piece of a line of text in its own font; pieces are read one after the other.
struct TextRun {
    Font font;
    std::string text;
};

// The fonts (one a piece) in which `runs` take at most `room` units on one line in letters that read:
// their own where they fit; else narrowed alike while their letters keep kLeastLetterWidth of their width;
// else smaller, a unit of height less at a time, each in its own proportions and narrowed alike as far as
// that share allows, until they fit (at a unit high, narrowed as they need: never cut). The device
// context's font is left as it was.
std::vector<Font> FitRunsToWidth(DeviceContext& dc, const std::vector<TextRun>& runs, int room);
// Whether `runs` narrowed alike to take at most `room` units keep kLeastLetterWidth of their width (a line
// that fits as it is does).
bool RunsReadableInWidth(DeviceContext& dc, const std::vector<TextRun>& runs, int room);
// Selects the device context's font so that `text` takes at most `room` units, as FitRunsToWidth fits a
// single piece: a text that must stay whole on its line inside its cell. Returns the font selected before,
// to select back; nothing, and no change, when the text already fits or the room is not positive.
std::optional<Font> FitToWidth(DeviceContext& dc, std::string_view text, int room);

} // namespace platform
