/*
 * Free functions for the numeric, drawing and text needs of the study's pages: rounding, the
 * influence of a strip load at a point, arrows, file paths and number texts. They keep no state
 * between calls and can be called in any order. Arrow geometry is worked out apart from its
 * drawing, and the number texts trade digits against width or exactness.
 */
#include "lumarel/LumarelHelpers.h"

#include "platform/core/NumberText.h"
#include "platform/core/Paths.h"
#include "platform/gfx/DeviceContext.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lumarel {

namespace {
constexpr double kPi = 3.14159;
constexpr double kHalfPi = 1.570795;
}  // namespace

double RoundToDecimals(double value, int n) {
    const double scale = std::pow(10.0, n);
    const double scaled = value * scale;
    // A value so large that its scaled form overflows has no decimals left to round: kept as it
    // is, never turned into an infinity.
    if (!std::isfinite(scaled)) return value;
    // Halves go up, towards positive infinity: with n = 0, 2.5 gives 3 but -2.5 gives -2.
    return std::floor(scaled + 0.5) / scale;
}

// Returns a fraction of the load at depth z under x. Shape 0 is uniform over a width b centred on
// x0; shape 1 rises from zero at x0 - b to full at x0; shape 2 is its mirror, falling to zero at
// x0 + b. A width of zero or less, or another shape, gives 0.
double StripLoadInfluence(double x, double z, int shape, double b, double x0) {
    if (b <= 0.0) return 0.0;
    switch (shape) {
    case 0: {
        const double a1 = std::atan2(x - x0 - b / 2.0, z);
        // With z = 0 under the strip, a1 is about -π/2 and d about π, so the result is about 1;
        // beside the strip d is about 0. Using atan2 avoids a division by z.
        const double d = kHalfPi - std::atan2(z, x - x0 + b / 2.0) - a1;
        return (d + std::sin(d) * std::cos(2.0 * a1 + d)) / kPi;
    }
    case 1: {
        const double a1 = std::atan2(x - x0, z);
        const double d = kHalfPi - std::atan2(z, x - x0 + b) - a1;
        return (d * (x - x0 + b) / (b / 2.0) - std::sin(2.0 * a1)) / (2.0 * kPi);
    }
    case 2: {
        const double a1 = std::atan2(x0 - x, z);
        const double d = kHalfPi - std::atan2(z, x0 - x + b) - a1;
        return (d * (x0 - x + b) / (b / 2.0) - std::sin(2.0 * a1)) / (2.0 * kPi);
    }
    default: return 0.0;
    }
}

std::vector<std::array<platform::Point, 3>> ArrowHeads(int x1, int y1, int x2, int y2, int heads) {
    // Negated because y grows downwards on the page.
    const double a = -std::atan2(double(y2 - y1), double(x2 - x1));
    const double c = std::cos(a), s = std::sin(a);
    auto t = [](double v) { return static_cast<int>(std::trunc(v)); };
    std::vector<std::array<platform::Point, 3>> out;
    if (heads == 1 || heads == 3)
        out.push_back({platform::Point{x1, y1}, platform::Point{x1 + t(9 * c + 3 * s), y1 + t(3 * c - 9 * s)},
                       platform::Point{x1 + t(9 * c - 3 * s), y1 - t(9 * s + 3 * c)}});
    // Heads is 1 for the start, 2 for the end, 3 for both. For (0,0) to (100,0), the end head is
    // (100,0), (91,3), (91,-3).
    if (heads == 2 || heads == 3)
        out.push_back({platform::Point{x2, y2}, platform::Point{x2 + t(3 * s - 9 * c), y2 + t(9 * s + 3 * c)},
                       platform::Point{x2 - t(9 * c + 3 * s), y2 + t(9 * s - 3 * c)}});
    return out;
}

void DrawArrow(int x1, int y1, int x2, int y2, int heads, platform::DeviceContext& dc) {
    dc.moveTo(x1, y1);
    dc.lineTo(x2, y2);
    for (const auto& head : ArrowHeads(x1, y1, x2, y2, heads)) dc.polygon(head);
}

std::string ProgramFolderOf(const std::string& executablePath) {
    const std::size_t cut = executablePath.find_last_of("/\\");
    // The separator stays at the end, so a file name can be appended directly; a bare name gives
    // an empty string.
    return cut == std::string::npos ? std::string() : executablePath.substr(0, cut + 1);
}

std::string StudySibling(const std::string& studyPath, const char* extension) {
    return platform::ReplaceExtension(studyPath, extension);
}

std::string TimeMarkLabel(double seconds) {
    struct Unit {
        double seconds;
        const char* symbol;
    };
    // Must stay in descending order, since the first unit that fits wins; times under one second
    // fall back to seconds.
    static const Unit kUnits[] = {{31536000.0, "a"}, {86400.0, "j"}, {1.0, "s"}};
    Unit unit = kUnits[2];
    for (const Unit& u : kUnits)
        if (std::fabs(seconds) >= u.seconds) {
            unit = u;
            break;
        }
    const double value = seconds / unit.seconds;
    // Two significant digits, or as many as the figure has before its point once rounded to two.
    int digits = 2;
    // 150 days needs three digits: with two, %g would write 1.5e+02.
    const double rounded = std::fabs(platform::LeadingDouble(platform::StringPrintf("%.1e", value).c_str()));
    while (digits < 17 && rounded >= std::pow(10.0, digits)) ++digits;
    return platform::WithoutExponents(platform::StringPrintf("%.*g %s", digits, value, unit.symbol));
}

std::string NumberForCell(platform::DeviceContext& dc, double value, int room, int digits,
                          const std::function<std::string(int)>& write) {
    std::string shortest;
    auto fits = [&](const std::string& text) {
        // Remembers the narrowest attempt, returned even though too wide when nothing fits.
        if (shortest.empty() || dc.textWidth(text) < dc.textWidth(shortest)) shortest = text;
        return dc.textWidth(text) <= room;
    };
    for (int d = std::max(2, digits); d >= 2; --d)
        if (std::string text = write(d); fits(text)) return text;
    for (int d = 2; d >= 1; --d)
        if (std::string text = platform::StringPrintf("%.*E", d - 1, value); fits(text)) return text;
    return shortest;
}

std::string CoefficientText(double value, int maxDigits) {
    if (value == 0.0) return "0";
    maxDigits = std::max(2, maxDigits);
    std::string text;
    for (int digits = 2; digits <= maxDigits; ++digits) {
        text = platform::StringPrintf("%.*E", digits - 1, value);
        double back = 0.0;
        // Stops at the fewest digits that read back exactly: 0.00025 gives 2.5E-04. Otherwise the
        // text with maxDigits stays, rounded.
        if (platform::ParseDouble(text, back) && back == value) break;
    }
    return text;
}

}  // namespace lumarel
