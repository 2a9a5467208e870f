#pragma once

namespace platform {
class DeviceContext;
}

// Small drawing services shared by the pages, the notes, the sketches and the dialog pictures.
// Coordinates are logical units of the device context; computed positions are truncated toward zero.

// The line from (x1, y1) to (x2, y2) in the current pen, with filled triangular heads in the current
// pen and brush: kind 0 at the start, 1 at the end, 2 at both, any other value none. A head is 3 x size
// long and 2 x size wide, its tip on the end point.
void DrawArrow(int x1, int y1, int x2, int y2, int kind, platform::DeviceContext& dc, int size);

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/TextFitting.h"

// The fitting of a text to its room (platform/gfx/TextFitting.h), as the pages call it.
using platform::BlankWidth;
using platform::CondenseToWidth;
using platform::FitRunsToWidth;
using platform::FitToWidth;
using platform::kLeastLetterWidth;
using platform::LeastReadableWidth;
using platform::RunsReadableInWidth;
using platform::TextRun;

namespace platform {
class Image;
enum class BackgroundMode;
} // namespace platform

// Puts a background mode in force for a scope, then puts back the one before.
class ScopedBackgroundMode {
public:
    ScopedBackgroundMode(platform::DeviceContext& dc, platform::BackgroundMode mode);
    ~ScopedBackgroundMode();
    ScopedBackgroundMode(const ScopedBackgroundMode&) = delete;
    ScopedBackgroundMode& operator=(const ScopedBackgroundMode&) = delete;

private:
    platform::DeviceContext& dc_;
    platform::BackgroundMode previous_;
};

// A load or force in a printf format of one floating conversion ("%.3g kN"), with every digit of its
// whole part where the conversion would write it with an exponent: 1000 kN and 1234 kN read "1000 kN" and
// "1234 kN", never "1e+03 kN" or "1.23e+03 kN"; a million or more with the digits its conversion
// keeps (2.5e+06 kN reads "2500000 kN"). A format of anything else is filled as it stands (checked).
std::string FormatLoad(std::string_view format, double value);
// The number alone of such a conversion ("%.3g" with 1234 gives "1234").
std::string LoadDigits(const std::string& conversion, double value);
// Whether the text after a conversion of a format names the unit of a load, a force, a moment or a
// pressure (" kN", "kN.m", " kPa"): its number is then written with LoadDigits.
bool StartsWithLoadUnit(std::string_view after);
// One floating conversion of a page's format filled with `value`: with LoadDigits when the text after
// it names a load's unit, else as printf writes it but for an exponent (its digits instead).
std::string FormatPageNumber(const std::string& conversion, double value, std::string_view after);

// Selects the device context's font condensed so that `text`, wrapped at blanks as drawText's word
// break lays it out, stands in a box `width` units wide and `height` high: no word wider than the box,
// no more lines than it holds. Returns the font selected before, to select back; nothing, and no
// change, when the text already fits or the box is empty.
std::optional<platform::Font> CondenseToBox(platform::DeviceContext& dc, std::string_view text, int width, int height);

// Selects the device context's font so that `text`, wrapped at blanks as drawText's word break lays
// it out, stands in a box `width` units wide and `height` high in letters that still read: condensed
// down to kLeastLetterWidth of their width, then, where that is not enough (a long word in a narrow
// column), smaller with the same proportions a unit of height at a time down to `leastHeight`; only
// below that, condensed as CondenseToBox does. The box keeps its size, so a page's layout does not
// change. Returns the font selected before, to select back; nothing, and no change, when the text
// already fits or the box is empty.
std::optional<platform::Font> ShrinkToBox(platform::DeviceContext& dc, std::string_view text, int width, int height,
                                          int leastHeight);

// A text laid out in a cell `room` units wide that holds at most `most` lines: the lines, and the font
// selected before (nothing when the font is unchanged), to select back once they are drawn.
struct NarrowedLines {
    std::vector<std::string> lines;
    std::optional<platform::Font> previous;
};

// Selects the device context's font so that `text` stands in lines no wider than `room`: on one line,
// condensed as CondenseToWidth does while its letters keep kLeastLetterWidth of their width; else
// wrapped at blanks on as few lines as hold it, at most `most`, in the widest letters that do (down to
// kLeastLetterWidth); else, where even that takes more lines than the cell holds, on `most` lines in
// smaller letters, the largest that hold it in their own proportions narrowed to kLeastLetterWidth at
// most (a cell of one line: as FitToWidth fits it). With `widestLetters` (a cell whose row has grown for a
// neighbour), the widest letters that hold the text in `most` lines come first, on as few lines as they
// allow.
NarrowedLines NarrowOrWrap(platform::DeviceContext& dc, std::string_view text, int room, int most,
                           bool widestLetters = false);

// How many lines NarrowOrWrap gives `text` in a cell `room` units wide in `font`, by a measure that is
// the same on every device (each letter as wide as the font's own width where it sets one, else 0.45 of
// its height, about Arial's average on the page): a row that grows with its text has one height on
// screen, on paper and in the page count, and no empty line under a text that fits on fewer.
int LayoutLineCount(const platform::Font& font, std::string_view text, int room, int most);


// The cell of a text drawn at (x, y) in the device context's font and alignment: for a font turned by its
// escapement, the upright box that holds the turned cell.
platform::Rect TextCellAt(platform::DeviceContext& dc, int x, int y, std::string_view text);

// How far apart (units along an axis across the page when `alongX`, down it otherwise) the anchors of
// two tick labels written in the device context's font, turned by its escapement, and aligned alike
// must stand so that they do not run into each other: their lines side by side, or their letters one
// after the other when the labels lie along the axis. `widest` is the widest label.
int TickLabelSpacing(platform::DeviceContext& dc, std::string_view widest, bool alongX);

// Which tick labels of a logarithmic axis to write, their anchors given in order along the axis: every
// decade's (1, 10, 100, ...), then each other one standing `spacing` units or more from every label
// kept, so that crowded labels (0.8 beside 1) leave out the one that is not a decade.
std::vector<bool> KeptTickLabels(const std::vector<int>& anchors, const std::vector<bool>& decades, int spacing);

// The words of text (split at blanks) in lines no wider than width in the device context's font,
// without the blanks between lines; a word wider than the width stands alone on its line.
std::vector<std::string> WrapWords(platform::DeviceContext& dc, const std::vector<std::string>& words, int width);

// Draws text in lines no wider than width, from (x, y) downward, in the device context's font, colour and
// alignment. Words break at blanks and newlines; a line drawn before the end keeps the blank after its
// last word; a word wider than the width stands alone on its line.
void WrapTextToWidth(platform::DeviceContext& dc, std::string_view text, int x, int y, int width);

// The integral sign of the formula lines, h half-height units tall either side of y + h/2, with its
// bounds in the given font. With an updating text alignment it starts at the current position and leaves
// it just right of the sign. Pen entry 3 and brush entry 5 stay selected; font, alignment and text
// colour are put back.
void DrawIntegralSign(platform::DeviceContext& dc, int x, int y, int h, const platform::Font& font,
                      std::string_view lower, std::string_view upper);

// The root sign over text in the given font, with the index (0: none) in font entry 19. The current
// position is left just right of the bar.
void DrawRootSign(platform::DeviceContext& dc, int x, int y, int index, std::string_view text, const platform::Font& font);

// A picture fitted into the box (left x, top y, then height before width), centred, with its own
// proportions. A null picture, or a file that cannot be read, draws nothing.
void DrawImageFitted(platform::DeviceContext& dc, const platform::Image& image, int x, int y, int height, int width);
void DrawImageFile(platform::DeviceContext& dc, const std::string& path, int x, int y, int height, int width);
