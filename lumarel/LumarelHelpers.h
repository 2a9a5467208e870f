#pragma once
// Small computations shared by the consolidation program's data classes, run and drawings.

#include "platform/gfx/Geometry.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class DeviceContext;
}

namespace lumarel {

// floor(value * 10^n + 0.5) / 10^n: every number read from a study, an engine output or a
// field is kept at this precision (10 decimals, Cv and Cvs 20), so that a value saved and read
// again compares equal.
double RoundToDecimals(double value, int n);

// Vertical-stress influence factor, at abscissa x and depth z below the loaded surface, of a strip
// load of width b placed relative to x0 (elastic half-space, strip-load solutions):
//   shape 0: uniform strip centred on x0;
//   shape 1: load rising linearly from 0 at x0 - b to full at x0;
//   shape 2: load falling linearly from full at x0 to 0 at x0 + b.
// 0 for b <= 0 and any other shape. pi is taken as 3.14159, as the program always has.
double StripLoadInfluence(double x, double z, int shape, double b, double x0);

// A line from (x1, y1) to (x2, y2) with triangular heads (length 9, half-width 3 logical units)
// at the start (heads 1), the end (2) or both (3), drawn with the current pen and brush.
void DrawArrow(int x1, int y1, int x2, int y2, int heads, platform::DeviceContext& dc);
// The triangles of those heads, as DrawArrow draws them.
std::vector<std::array<platform::Point, 3>> ArrowHeads(int x1, int y1, int x2, int y2, int heads);

// The program folder as a text ending with its separator: the executable's path cut after its
// last '/' or '\'.
std::string ProgramFolderOf(const std::string& executablePath);

// A time (s) as a marker of the settlement-time curve reads it: in years ("a", of 365 days) from a
// year on, in days ("j") from a day on, else in seconds, with two significant digits or the
// digits of its whole part when it has more (a day is whole: 15,552,000 s reads "180 j",
// 15,000,000 s "174 j", 47,304,000 s "1.5 a"). A figure rounded to two digits and written with
// zeros in their place (16000000 s for 15,552,000 s) would read as exact. Months are left to the
// axis: "m" beside the settlements' metres would read as one.
std::string TimeMarkLabel(double seconds);

// A coefficient of consolidation or swelling (Cv, Cvs, m²/s) as the data page and the soil dialog
// show it: in exponent form, as the listing writes it, whose exponent reads at a glance where the
// zeros of 0.00000003 are easily miscounted ("3.0E-08", "1.25E-07"): the fewest significant digits,
// two at least and `maxDigits` at most, that read back as the value; 0 as "0". A field shows the
// value whole (fifteen digits), so that OK without a change stores it unchanged.
std::string CoefficientText(double value, int maxDigits);

// The text of a number that its table cell holds, `room` units in the device context's font: `write(d)`,
// the number with d significant digits, for the most digits that fit, from `digits` down to two; where even
// two do not fit, the number in exponent form with two digits, then one ("-9.6E-05"); the shortest of
// those texts where none fits. A cell never shows a number running into the next: fewer digits say the
// same number, rounded.
std::string NumberForCell(platform::DeviceContext& dc, double value, int room, int digits,
                          const std::function<std::string(int digits)>& write);

// The study's path with the extension of its file name replaced ("/a.b/etude.qvd" with ".kzt"
// gives "/a.b/etude.kzt"; a name without extension gets it added).
std::string StudySibling(const std::string& studyPath, const char* extension);

}  // namespace lumarel
