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

// The width of a blank in the device context's font, rounded up (ten blanks' width over ten): a width
// measured in whole units loses up to a unit, and texts kept a blank apart must look it.
int BlankWidth(DeviceContext& dc);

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

namespace platform {

// ---- A text the user typed (a case's name, a title, a comment, a reference) on a page or a sheet. It
// may be of any length, and it stays within its frame or cell: wrapped where the layout gives it lines,
// else shortened, with an ellipsis that says so. Never in letters smaller than its font's, never narrower
// than kLeastLetterWidth of their width, never over what stands beside it.

// The ellipsis that ends a typed text shortened to its room.
inline constexpr std::string_view kEllipsis = "\u2026";

// The lines of a typed text and the font to draw them in (the device context's, or one narrowed from it).
struct FittedText {
    std::vector<std::string> lines; // none for an empty text
    Font font;
    bool shortened = false; // its last line ends with kEllipsis in place of the rest of the text
};

// `text` laid out in lines no wider than `room` units, at most `most` of them, in the device context's
// font: on one line as it stands where it fits; else wrapped (at blanks, a word wider than the room broken
// between two of its letters) on as few lines as hold it, where `most` lines hold it in its own letters;
// else in the widest narrower letters that `most` lines hold it in, narrowed at most to kLeastLetterWidth
// of their width (a text of one line narrows before it is shortened); where even those do not hold it, it
// ends with kEllipsis after as much of it as they hold. `tail`, the program's own text written after the
// typed one (the values of a case, "(suite)"), follows it and is never shortened: the typed text gives way
// before it. The device context's font is left as it was. A room that is not positive leaves the text
// whole on one line.
FittedText FitTypedText(DeviceContext& dc, std::string_view text, int room, int most = 1, std::string_view tail = {});

// Draws `text` so fitted, its lines from (x, y) on, each `lineStep` units below the one before (the font's
// height when 0), with the alignment and colour in force; the font is put back. Returns how many lines it
// drew.
int DrawTypedText(DeviceContext& dc, int x, int y, std::string_view text, int room, int most = 1, int lineStep = 0,
                  std::string_view tail = {});

// How many lines FitTypedText gives `text` in `font` by a measure that is the same on every device (each
// letter as wide as the font's own width where it sets one, else 0.45 of its height, a little over Arial's
// average): a page that makes room for a typed text's lines counts the same room on the screen, on paper
// and in its page count. Where a device's letters take more lines than counted, FitTypedText shortens the
// typed text to the lines counted.
int TypedTextLineCount(const Font& font, std::string_view text, int room, int most, std::string_view tail = {});

} // namespace platform
