#include "platform/gfx/TextFitting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>
#include <typeinfo>
#include <utility>

#include "platform/gfx/DeviceContext.h"

namespace platform {

Font FontAtHeight(const Font& font, int height)
{
    Font f = font;
    const int tallest = std::max(1, std::abs(font.height));
    f.height = font.height < 0 ? -height : height;
    if (font.width > 0)
        f.width = std::max(1, static_cast<int>(std::lround(static_cast<double>(font.width) * height / tallest)));
    return f;
}

std::optional<Font> CondenseToWidth(DeviceContext& dc, std::string_view text, int room)
{
    const int need = text.empty() ? 0 : dc.textWidth(text);
    if (room <= 0 || need <= room)
        return std::nullopt;
    const Font previous = dc.font();
    Font condensed = previous;
    // The letters' width in proportion to the room first; a device whose glyphs do not narrow in
    // exact proportion then takes one unit less at a time (down to 1, so this ends).
    condensed.width = std::max(1, std::max(1, dc.textMetrics().averageCharWidth) * room / need);
    dc.selectFont(condensed);
    while (condensed.width > 1 && dc.textWidth(text) > room) {
        --condensed.width;
        dc.selectFont(condensed);
    }
    return previous;
}

namespace {

// The least readable width of a font on a device: measured on a line of 64 letters at several widths, and
// asked of the same few fonts again and again as a page fits its texts, so kept per device kind (each
// measures text its own way), resolution, mapping scale and font (its width aside), on the thread that
// asked.
struct LeastWidthKey {
    std::string device;
    double dpiX = 0, dpiY = 0, scaleX = 0, scaleY = 0;
    Font font;
    bool operator<(const LeastWidthKey& o) const
    {
        return std::tie(device, dpiX, dpiY, scaleX, scaleY, font.face, font.height, font.escapement, font.weight, font.italic,
                        font.underline) < std::tie(o.device, o.dpiX, o.dpiY, o.scaleX, o.scaleY, o.font.face, o.font.height,
                                                   o.font.escapement, o.font.weight, o.font.italic, o.font.underline);
    }
};

int MeasuredLeastReadableWidth(DeviceContext& dc)
{
    // Measured on a line of every letter and digit: a font's average width is a whole unit, so a
    // share of it may narrow the letters below the share of their own width (3 of a 5.4 units average
    // is 56 %). A hundredth more than the share keeps every text, whatever its letters, above it.
    static constexpr std::string_view kSample = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789";
    const Font current = dc.font();
    Font font = current;
    font.width = 0;
    dc.selectFont(font);
    const double whole = dc.textWidth(kSample);
    const int average = std::max(1, dc.textMetrics().averageCharWidth);
    int width = std::max(1, static_cast<int>(std::floor(average * kLeastLetterWidth)));
    for (; width < 2 * average; ++width) {
        font.width = width;
        dc.selectFont(font);
        if (dc.textWidth(kSample) >= (kLeastLetterWidth + 0.01) * whole)
            break;
    }
    dc.selectFont(current);
    return width;
}

} // namespace

int LeastReadableWidth(DeviceContext& dc)
{
    thread_local std::map<LeastWidthKey, int> known;
    LeastWidthKey key{typeid(dc).name(), dc.device().dpiX, dc.device().dpiY, dc.scaleX(), dc.scaleY(), dc.font()};
    key.font.width = 0;
    if (const auto found = known.find(key); found != known.end())
        return found->second;
    if (known.size() >= 1024)
        known.clear();
    const int width = MeasuredLeastReadableWidth(dc);
    known.emplace(std::move(key), width);
    return width;
}

namespace {

// The width of the runs in the fonts.
long long RunsWidth(DeviceContext& dc, const std::vector<TextRun>& runs, const std::vector<Font>& fonts)
{
    long long width = 0;
    for (std::size_t k = 0; k < runs.size(); ++k)
        if (!runs[k].text.empty()) {
            dc.selectFont(fonts[k]);
            width += dc.textWidth(runs[k].text);
        }
    return width;
}

// The fonts narrowed alike so that the runs take at most `room` units (unchanged where they fit), and
// whether every font narrowed so keeps its letters at kLeastLetterWidth of their width.
std::pair<std::vector<Font>, bool> NarrowedRuns(DeviceContext& dc, const std::vector<TextRun>& runs,
                                                std::vector<Font> fonts, int room)
{
    const long long length = RunsWidth(dc, runs, fonts);
    bool readable = true;
    if (room <= 0 || length <= room)
        return {fonts, readable};
    for (std::size_t k = 0; k < runs.size(); ++k) {
        if (runs[k].text.empty())
            continue;
        dc.selectFont(fonts[k]);
        const int share = static_cast<int>(dc.textWidth(runs[k].text) * room / length);
        if (CondenseToWidth(dc, runs[k].text, std::max(1, share))) {
            fonts[k] = dc.font();
            readable = readable && fonts[k].width >= LeastReadableWidth(dc);
        }
    }
    return {fonts, readable};
}

// The first unit of height less worth trying when `runs` do not fit `room` as they are: letters kept at
// kLeastLetterWidth of the width of the face's normal proportions, which go with the height, take at least
// that share of the runs' normal width scaled by the height, so no taller letters fit. A unit more is
// tried than that bound gives, for the rounding of the letters' widths.
int FirstHeightStep(DeviceContext& dc, const std::vector<TextRun>& runs, int room)
{
    long long normal = 0;
    int tallest = 1;
    for (const TextRun& run : runs) {
        tallest = std::max(tallest, std::abs(run.font.height));
        if (run.text.empty())
            continue;
        Font f = run.font;
        f.width = 0;
        dc.selectFont(f);
        normal += dc.textWidth(run.text);
    }
    if (room <= 0 || normal <= 0)
        return 1;
    const int fits = static_cast<int>(std::floor(room * static_cast<double>(tallest) / (kLeastLetterWidth * static_cast<double>(normal))));
    return std::max(1, tallest - (fits + 1));
}

} // namespace

std::vector<Font> FitRunsToWidth(DeviceContext& dc, const std::vector<TextRun>& runs, int room)
{
    const Font before = dc.font();
    std::vector<Font> fonts;
    for (const TextRun& run : runs)
        fonts.push_back(run.font);
    for (int less = 0;; less = less == 0 ? FirstHeightStep(dc, runs, room) : less + 1) {
        bool shrinks = false;
        std::vector<Font> sized = fonts;
        for (Font& f : sized) {
            const int h = std::max(1, std::abs(f.height) - less);
            shrinks = shrinks || h > 1;
            if (less > 0)
                f = FontAtHeight(f, h);
        }
        auto [narrowed, readable] = NarrowedRuns(dc, runs, std::move(sized), room);
        if (room <= 0 || (readable && RunsWidth(dc, runs, narrowed) <= room) || !shrinks) {
            dc.selectFont(before);
            return narrowed;
        }
    }
}

bool RunsReadableInWidth(DeviceContext& dc, const std::vector<TextRun>& runs, int room)
{
    const Font before = dc.font();
    std::vector<Font> fonts;
    for (const TextRun& run : runs)
        fonts.push_back(run.font);
    const bool readable = NarrowedRuns(dc, runs, std::move(fonts), room).second;
    dc.selectFont(before);
    return readable;
}

std::optional<Font> FitToWidth(DeviceContext& dc, std::string_view text, int room)
{
    const Font previous = dc.font();
    if (room <= 0 || text.empty() || dc.textWidth(text) <= room)
        return std::nullopt;
    dc.selectFont(FitRunsToWidth(dc, {TextRun{previous, std::string(text)}}, room).front());
    return previous;
}

} // namespace platform
