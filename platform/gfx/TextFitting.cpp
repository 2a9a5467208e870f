#include "platform/gfx/TextFitting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>
#include <typeinfo>
#include <utility>

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/RecordingDC.h"
#include "platform/gfx/Utf8.h"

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

int BlankWidth(DeviceContext& dc)
{
    constexpr int kBlanks = 10;
    return (dc.textWidth(std::string(kBlanks, ' ')) + kBlanks - 1) / kBlanks;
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

namespace {

// A line of a typed text: its characters from `start` up to `end`, the blanks around it left out.
struct TypedLine {
    std::size_t start = 0;
    std::size_t end = 0;
};

int WidthOf(DeviceContext& dc, std::u32string_view text)
{
    return text.empty() ? 0 : dc.textWidth(encodeUtf8(text));
}

// How many of the first characters of `text` take at most `room` units (the widths grow with the count).
std::size_t CharactersWithin(DeviceContext& dc, std::u32string_view text, int room)
{
    std::size_t fits = 0, over = text.size() + 1;
    while (over - fits > 1) {
        const std::size_t mid = (fits + over) / 2;
        if (WidthOf(dc, text.substr(0, mid)) <= room)
            fits = mid;
        else
            over = mid;
    }
    return fits;
}

// The lines of `text` no wider than `room` in the selected font: words kept whole on a line while it
// holds them, a word wider than the room alone broken where its letters reach the room's end (one letter
// a line at least, so that this ends).
std::vector<TypedLine> WrapTyped(DeviceContext& dc, std::u32string_view text, int room)
{
    std::vector<TypedLine> lines;
    std::optional<TypedLine> line;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == U' ') {
            ++at;
            continue;
        }
        std::size_t end = text.find(U' ', at);
        if (end == std::u32string_view::npos)
            end = text.size();
        if (line && WidthOf(dc, text.substr(line->start, end - line->start)) <= room) {
            line->end = end;
            at = end;
            continue;
        }
        if (line)
            lines.push_back(*line);
        // The word on a line of its own, in pieces as wide as the room while it is wider.
        while (WidthOf(dc, text.substr(at, end - at)) > room) {
            const std::size_t piece = std::max<std::size_t>(1, CharactersWithin(dc, text.substr(at, end - at), room));
            lines.push_back({at, at + piece});
            at += piece;
        }
        line = at < end ? std::optional<TypedLine>(TypedLine{at, end}) : std::nullopt;
        at = end;
    }
    if (line)
        lines.push_back(*line);
    return lines;
}

std::u32string_view TrimmedEnd(std::u32string_view text)
{
    while (!text.empty() && text.back() == U' ')
        text.remove_suffix(1);
    return text;
}

} // namespace

FittedText FitTypedText(DeviceContext& dc, std::string_view text, int room, int most, std::string_view tail)
{
    FittedText out;
    const Font natural = dc.font();
    out.font = natural;
    const std::string whole = std::string(text) + std::string(tail);
    if (whole.empty())
        return out;
    if (room <= 0 || dc.textWidth(whole) <= room) {
        out.lines.push_back(whole);
        return out;
    }
    const int average = std::max(1, dc.textMetrics().averageCharWidth);
    const int narrowest = std::min(average, LeastReadableWidth(dc));
    const auto fontOfWidth = [&](int width) {
        Font f = natural;
        if (width < average)
            f.width = width;
        return f;
    };
    const auto lay = [&](const std::u32string& chars) {
        std::vector<std::string> lines;
        for (const TypedLine& line : WrapTyped(dc, chars, room))
            lines.push_back(encodeUtf8(std::u32string_view(chars).substr(line.start, line.end - line.start)));
        return lines;
    };
    most = std::max(1, most);
    // In its own letters on as many lines as it takes, up to `most`; else in the widest narrower letters
    // that hold it in as many (narrower letters never take more lines: the widest is searched by halves).
    const std::u32string chars = decodeUtf8(whole);
    const auto linesAt = [&](int width) {
        dc.selectFont(fontOfWidth(width));
        return static_cast<int>(WrapTyped(dc, chars, room).size());
    };
    int widest = linesAt(average) <= most ? average : 0;
    if (widest == 0 && narrowest < average && linesAt(narrowest) <= most) {
        int over = average;
        widest = narrowest;
        while (over - widest > 1) {
            const int mid = widest + (over - widest) / 2;
            (linesAt(mid) <= most ? widest : over) = mid;
        }
    }
    if (widest > 0) {
        out.font = fontOfWidth(widest);
        dc.selectFont(out.font);
        out.lines = lay(chars);
        dc.selectFont(natural);
        return out;
    }
    // Too long for its lines even in the narrowest letters that read: as much of the typed text as leaves
    // room for the ellipsis and the tail, whole.
    out.font = fontOfWidth(narrowest);
    dc.selectFont(out.font);
    const std::u32string head = decodeUtf8(text), after = decodeUtf8(kEllipsis) + decodeUtf8(tail);
    const auto shortened = [&](std::size_t kept) {
        return std::u32string(TrimmedEnd(std::u32string_view(head).substr(0, kept))) + after;
    };
    std::size_t fits = 0, over = head.size();
    while (over - fits > 1) {
        const std::size_t mid = (fits + over) / 2;
        if (static_cast<int>(WrapTyped(dc, shortened(mid), room).size()) <= most)
            fits = mid;
        else
            over = mid;
    }
    out.lines = lay(shortened(fits));
    out.shortened = true;
    dc.selectFont(natural);
    return out;
}

int DrawTypedText(DeviceContext& dc, int x, int y, std::string_view text, int room, int most, int lineStep,
                  std::string_view tail)
{
    const FittedText fitted = FitTypedText(dc, text, room, most, tail);
    if (fitted.lines.empty())
        return 0;
    const Font before = dc.selectFont(fitted.font);
    const int step = lineStep > 0 ? lineStep : dc.textMetrics().height;
    for (std::size_t k = 0; k < fitted.lines.size(); ++k)
        dc.textOut(x, y + step * static_cast<int>(k), fitted.lines[k]);
    dc.selectFont(before);
    return static_cast<int>(fitted.lines.size());
}

int TypedTextLineCount(const Font& font, std::string_view text, int room, int most, std::string_view tail)
{
    // The recording device's letters are half as wide as its cell is high where the font sets no width:
    // its cell is made twice the natural width high, and the narrowing is measured against that width.
    const int natural = std::max(1, static_cast<int>(std::lround(0.45 * std::abs(font.height))));
    Font measured = font;
    measured.height = 2 * natural;
    measured.width = font.width > 0 ? font.width : natural;
    RecordingDC measure;
    measure.selectFont(measured);
    return static_cast<int>(FitTypedText(measure, text, room, most, tail).lines.size());
}

} // namespace platform
