/*
 * Drawing and text-fitting routines that work on a device context passed in by the caller: arrows
 * and formula signs, load figures as text, wrapped or narrowed text, axis labels and images. The
 * fitting functions measure with the font selected in the context, leave the fitted font selected
 * and hand back the earlier one so that it can be selected again. ShrinkToBox falls back on
 * CondenseToBox, and LayoutLineCount runs NarrowOrWrap on a recording device to learn a line count
 * without a real one. The distance TickLabelSpacing computes is the kind of spacing KeptTickLabels
 * takes to thin out labels.
 */
#include "tarvane/drawing/DrawingHelpers.h"

#include <cctype>
#include <cmath>

#include "platform/core/CheckedFormat.h"
#include "platform/core/NumberText.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/RecordingDC.h"

// Setting the mode returns the one it replaces, which is kept for the destructor. The object holds
// a reference, so the context must outlive it.
ScopedBackgroundMode::ScopedBackgroundMode(platform::DeviceContext& dc, platform::BackgroundMode mode)
    : dc_(dc), previous_(dc.setBackgroundMode(mode))
{
}

ScopedBackgroundMode::~ScopedBackgroundMode() { dc_.setBackgroundMode(previous_); }

// Kind 0 puts the head at the first point, 1 at the second, 2 at both; another value draws the
// bare line. A head is 3 * size long and reaches size to either side of the line.
void DrawArrow(int x1, int y1, int x2, int y2, int kind, platform::DeviceContext& dc, int size)
{
    dc.moveTo(x1, y1);
    dc.lineTo(x2, y2);
    // The angle is negated because y runs down the page, so the unit vector along the line is (c,
    // -s). Two equal points give angle 0, and the head then lies horizontally.
    const double theta = -std::atan2(static_cast<double>(y2 - y1), static_cast<double>(x2 - x1));
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double a = size;
    auto t = [](double v) { return static_cast<int>(std::trunc(v)); };
    if (kind == 0 || kind == 2) {
        const platform::Point head[3] = {{x1, y1},
                                         {x1 + t(3 * a * c + a * s), y1 + t(a * c - 3 * a * s)},
                                         {x1 + t(3 * a * c - a * s), y1 + t(-3 * a * s - a * c)}};
        dc.polygon(head);
    }
    if (kind == 1 || kind == 2) {
        // The two back corners lie 3a behind the tip and a to each side. From (0,0) to (100,0)
        // with size 5, c is 1 and s is 0, so they fall at (85,5) and (85,-5).
        const platform::Point head[3] = {{x2, y2},
                                         {x2 + t(-3 * a * c + a * s), y2 + t(a * c + 3 * a * s)},
                                         {x2 + t(-3 * a * c - a * s), y2 + t(3 * a * s - a * c)}};
        dc.polygon(head);
    }
}

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gfx/Image.h"
#include "platform/gfx/Utf8.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/drawing/TableStylos.h"

// Formats one bare conversion, then replaces a short exponent form by the whole number.
std::string LoadDigits(const std::string& conversion, double value)
{
    std::string number = platform::FormatChecked(conversion, value);
    // With "%.3g", 1234 first gives "1.23e+03" and becomes "1234", so no digit of the whole part
    // is lost. Values below 1 or from 1e6 up keep the digits of their conversion, and
    // WithoutExponents deals with the exponent.
    if (number.find_first_of("eE") != std::string::npos && std::fabs(value) >= 1.0 && std::fabs(value) < 1e6)
        number = platform::StringPrintf("%.0f", value);
    return platform::WithoutExponents(std::move(number));
}

// The unit must end where its letters end: " kN/m" counts as a load, "kNm" does not. Text that is
// empty or all spaces has no unit.
bool StartsWithLoadUnit(std::string_view after)
{
    const std::size_t first = after.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return false;
    after.remove_prefix(first);
    const auto unitEnds = [&](std::size_t n) {
        // Reached only after starts_with has matched n characters, so after[n] exists unless the
        // text ends there. The cast keeps bytes above 127 within the range isalpha accepts.
        return after.size() == n || std::isalpha(static_cast<unsigned char>(after[n])) == 0;
    };
    return (after.starts_with("kN") && unitEnds(2)) || (after.starts_with("kPa") && unitEnds(3));
}

// The text that follows the number on the page decides its form: a load unit there asks for all
// the digits of the whole part.
std::string FormatPageNumber(const std::string& conversion, double value, std::string_view after)
{
    return StartsWithLoadUnit(after) ? LoadDigits(conversion, value) : platform::WithoutExponents(platform::FormatChecked(conversion, value));
}

// Splits the format into its number and the text around it, so that LoadDigits sees the conversion
// alone: "%.3g kN" with 1000 becomes "%s kN" filled with "1000".
std::string FormatLoad(std::string_view format, double value)
{
    const platform::ParsedFormat parsed = platform::ParseFormat(format);
    // Only a format with exactly one floating conversion can be split this way. A width or
    // precision given as "*" would need a further argument, so such formats are formatted whole.
    if (!parsed.Valid() || parsed.conversions.size() != 1 || parsed.conversions[0].kind != platform::ArgumentKind::Floating ||
        parsed.conversions[0].widthFromArgument || parsed.conversions[0].precisionFromArgument)
        return platform::FormatChecked(format, value);
    const platform::FormatConversion& c = parsed.conversions[0];
    // The text around the number as printf writes it ("%%" a percent sign).
    const std::string around = std::string(format.substr(0, c.offset)) + "%s" + std::string(format.substr(c.offset + c.spec.size()));
    // The comparison turns -0.0 into 0.0 before formatting. A small negative value can still round
    // to a zero with a minus sign, which is why the finished text is passed through
    // WithoutNegativeZeros.
    return platform::WithoutNegativeZeros(platform::FormatChecked(around, LoadDigits(c.spec, value == 0 ? 0.0 : value)));
}


namespace {

// Whether the text, broken at its words in the selected font, fits a box of that width and height.
bool FitsInBox(platform::DeviceContext& dc, std::string_view text, int width, int height)
{
    // CalcRect only measures and changes the box to the size the text needs. The width is checked
    // as well as the height because a single word longer than the box cannot be broken and widens
    // it.
    platform::Rect box{0, 0, width, height};
    dc.drawText(text, box, platform::TextFormat::WordBreak | platform::TextFormat::NoPrefix | platform::TextFormat::CalcRect);
    return box.right - box.left <= width && box.bottom - box.top <= height;
}

} // namespace

// Returns the font that was selected before, or nothing when the font was left alone. A returned
// font does not prove that the text fits: the search stops at width 1 either way.
std::optional<platform::Font> CondenseToBox(platform::DeviceContext& dc, std::string_view text, int width, int height)
{
    if (width <= 0 || height <= 0 || text.empty())
        return std::nullopt;
    auto fits = [&] { return FitsInBox(dc, text, width, height); };
    if (fits())
        return std::nullopt;
    const platform::Font previous = dc.font();
    // The search starts from the measured average because a font's own width may be 0, which
    // stands for its natural width and cannot be counted down.
    platform::Font condensed = previous;
    // One unit narrower at a time from the font's own average width (down to 1, so this ends).
    condensed.width = std::max(1, dc.textMetrics().averageCharWidth);
    do {
        condensed.width = std::max(1, condensed.width - 1);
        dc.selectFont(condensed);
    } while (condensed.width > 1 && !fits());
    return previous;
}

// Tries each height from the present one down to leastHeight and, at each, widths down to the
// least readable one. Height is thus given up only when no readable width fits.
std::optional<platform::Font> ShrinkToBox(platform::DeviceContext& dc, std::string_view text, int width, int height,
                                          int leastHeight)
{
    if (width <= 0 || height <= 0 || text.empty())
        return std::nullopt;
    auto fits = [&] { return FitsInBox(dc, text, width, height); };
    if (fits())
        return std::nullopt;
    const platform::Font previous = dc.font();
    // The height may be negative; its sign is kept while its size is counted down.
    const int sign = previous.height < 0 ? -1 : 1;
    const int tallest = std::abs(previous.height);
    platform::Font font = previous;
    for (int h = tallest; h >= std::max(leastHeight, 1); --h) {
        font.height = sign * h;
        // Width 0 selects the natural letters of this height, so that the least readable width and
        // the average are not measured on letters already narrowed by the previous pass.
        font.width = 0;
        dc.selectFont(font);
        const int least = LeastReadableWidth(dc);
        // From the font's own width (a table's font is itself narrowed), in proportion to the height.
        const int start = previous.width > 0 ? std::max(1, previous.width * h / std::max(tallest, 1))
                                             : std::max(1, dc.textMetrics().averageCharWidth);
        // Raising the start to the least width ensures one trial per height. A font 4 wide at 12
        // high starts at 4 * 9 / 12 = 3 when h is 9; if the least is 4, only 4 is tried.
        for (int w = std::max(start, least); w >= least; --w) {
            font.width = w;
            dc.selectFont(font);
            if (fits())
                return previous;
        }
    }
    // The original font must be back before CondenseToBox runs, since that function narrows
    // whatever is selected and returns it as the earlier font. From here on letters may become
    // narrower than the readable limit.
    dc.selectFont(previous);
    if (const std::optional<platform::Font> before = CondenseToBox(dc, text, width, height))
        return before;
    return previous;
}

// Tries one line first, then wrapping in readable letters, then lower letters, and last letters of
// any width. The lines returned belong to the font left selected in the context, so they must be
// drawn before another is selected.
NarrowedLines NarrowOrWrap(platform::DeviceContext& dc, std::string_view text, int room, int most, bool widestLetters)
{
    NarrowedLines out;
    const platform::Font natural = dc.font();
    const int average = std::max(1, dc.textMetrics().averageCharWidth);
    const int least = LeastReadableWidth(dc);
    if (room <= 0 || text.empty() || dc.textExtent(text).width <= room) {
        out.lines.emplace_back(text);
        return out;
    }
    out.previous = CondenseToWidth(dc, text, room);
    // One line is final when no second is allowed, or when the condensed letters are still
    // readable and the caller did not ask for the widest ones.
    if (most <= 1 || (!widestLetters && dc.font().width >= least)) {
        if (dc.font().width < least) {
            // The condensed font is dropped first so that FitToWidth starts from the natural one.
            dc.selectFont(natural);
            out.previous = FitToWidth(dc, text, room);
        }
        out.lines.emplace_back(text);
        return out;
    }
    std::vector<std::string> words;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        // Runs of spaces give no empty words, so wrapped lines are joined by single spaces.
        if (end > start)
            words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    // The words wrapped in letters `width` units wide on average (the font's own at `average`), when
    // they take at most `lines` lines, each within the room.
    auto wrapped = [&](int width, int lines) -> std::optional<std::vector<std::string>> {
        platform::Font font = natural;
        if (width < average)
            font.width = width;
        // The font stays selected when the lambda returns, so a successful trial leaves the
        // context ready for its lines.
        dc.selectFont(font);
        std::vector<std::string> shown = WrapWords(dc, words, room);
        if (static_cast<int>(shown.size()) > lines)
            return std::nullopt;
        // WrapWords gives a word that is too long a line of its own, so the count alone does not
        // show that the lines fit.
        for (const std::string& line : shown)
            if (dc.textExtent(line).width > room)
                return std::nullopt;
        return shown;
    };
    // With average 6, least 4 and most 3, this order tries width 6 on 1, 2 and 3 lines before
    // width 5. The loops after it try 2 lines at widths 6, 5 and 4 before a third line.
    if (widestLetters)
        for (int width = average; width >= least; --width)
            for (int lines = 1; lines <= most; ++lines)
                if (auto shown = wrapped(width, lines)) {
                    out.lines = std::move(*shown);
                    return out;
                }
    // As few lines as hold the text in letters kept readable, the widest letters for that many.
    for (int lines = 2; lines <= most; ++lines)
        for (int width = average; width >= least; --width)
            if (auto shown = wrapped(width, lines)) {
                out.lines = std::move(*shown);
                return out;
            }
    // The cell holds too few lines even so: its lines in smaller letters, the largest that hold it, each
    // height in the font's own proportions narrowed to the readable share at most.
    for (int h = std::abs(natural.height) - 1; h >= 1; --h) {
        platform::Font font = platform::FontAtHeight(natural, h);
        dc.selectFont(font);
        const int start = font.width > 0 ? font.width : std::max(1, dc.textMetrics().averageCharWidth);
        const int leastAtHeight = LeastReadableWidth(dc);
        // When the font is already narrower than the readable width, the lower bound drops to its
        // own width and that one width is still tried.
        for (int width = start; width >= std::min(start, leastAtHeight); --width) {
            font.width = width;
            dc.selectFont(font);
            std::vector<std::string> shown = WrapWords(dc, words, room);
            if (static_cast<int>(shown.size()) <= most &&
                std::all_of(shown.begin(), shown.end(), [&](const std::string& line) { return dc.textExtent(line).width <= room; })) {
                out.lines = std::move(shown);
                return out;
            }
        }
    }
    // Not even at a unit high: its lines, in letters as narrow as they need (down to 1).
    for (int width = least - 1; width >= 1; --width)
        if (auto shown = wrapped(width, most)) {
            out.lines = std::move(*shown);
            return out;
        }
    // Last resort: the lines may be wider than the room or more than `most`.
    out.lines = WrapWords(dc, words, room);
    return out;
}

// Only the font's size, the text and the limits enter the count, so it does not depend on the
// device drawn on later.
int LayoutLineCount(const platform::Font& font, std::string_view text, int room, int most)
{
    // The letters as the font draws them: its own width where it sets one (a table's font is itself
    // narrowed: entry 32 draws 4 units wide at 12 high, not 5.4), else their natural width. How far they
    // may narrow is measured against the natural width, which the measuring device gives letters half
    // as wide as its cell is high: its cell is made twice the natural width high.
    const int natural = std::max(1, static_cast<int>(std::lround(0.45 * std::abs(font.height))));
    // For entry 32, 0.45 * 12 = 5.4 rounds to 5, so the font is measured 10 high and 4 wide.
    platform::Font measured = font;
    measured.height = 2 * natural;
    measured.width = font.width > 0 ? font.width : natural;
    platform::RecordingDC measure;
    measure.selectFont(measured);
    return static_cast<int>(NarrowOrWrap(measure, text, room, most).lines.size());
}

// Gives the rectangle the text covers when drawn at (x, y) with the present font and alignment;
// for turned text, the upright box around the turned cell.
platform::Rect TextCellAt(platform::DeviceContext& dc, int x, int y, std::string_view text)
{
    const platform::Size size = dc.textExtent(text);
    const int ascent = dc.textMetrics().ascent;
    int left = 0, top = 0;
    switch (dc.textAlign() & platform::TextAlign::HorizontalMask) {
    case platform::TextAlign::Right: left = -size.width; break;
    case platform::TextAlign::Centre: left = -size.width / 2; break;
    default: break;
    }
    switch (dc.textAlign() & platform::TextAlign::VerticalMask) {
    case platform::TextAlign::Bottom: top = -size.height; break;
    case platform::TextAlign::Baseline: top = -ascent; break;
    default: break;
    }
    // Escapement is in tenths of a degree, so 3600 is a full turn and needs no rotation.
    if (dc.font().escapement % 3600 == 0)
        return {x + left, y + top, x + left + size.width, y + top + size.height};
    // The cell's corners turned counter-clockwise about the reference point (y runs down the page).
    const double a = dc.font().escapement / 10.0 * std::acos(-1.0) / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const int dx : {left, left + size.width})
        for (const int dy : {top, top + size.height}) {
            // At 900 (a quarter turn), a left-top cell 40 by 10 at (100,100) runs up the page and
            // gives the box 100, 60, 110, 100.
            const double px = x + dx * c + dy * s, py = y - dx * s + dy * c;
            minX = std::min(minX, px);
            maxX = std::max(maxX, px);
            minY = std::min(minY, py);
            maxY = std::max(maxY, py);
        }
    return {static_cast<int>(std::lround(minX)), static_cast<int>(std::lround(minY)), static_cast<int>(std::lround(maxX)),
            static_cast<int>(std::lround(maxY))};
}

// Least distance between anchors along the axis at which neighbouring labels, all at the font's
// angle, do not overlap.
int TickLabelSpacing(platform::DeviceContext& dc, std::string_view widest, bool alongX)
{
    const double angle = dc.font().escapement / 10.0 * std::acos(-1.0) / 180.0;
    // The axis's direction against the labels' baseline and against the normal to it.
    const double along = std::fabs(alongX ? std::cos(angle) : std::sin(angle));
    const double across = std::fabs(alongX ? std::sin(angle) : std::cos(angle));
    const double height = dc.textMetrics().height, width = dc.textExtent(widest).width + 2;
    // Parallel labels are clear once they are a height apart across the baseline or a width apart
    // along it, so the smaller distance is enough. At 45 degrees with height 12 and width 32, 12 /
    // 0.707 gives 17, against 46 by the width.
    double spacing = 1e9;
    if (across > 1e-9)
        spacing = std::min(spacing, height / across);
    if (along > 1e-9)
        spacing = std::min(spacing, width / along);
    return static_cast<int>(std::ceil(std::min(spacing, 1e6)));
}

// Decade labels are kept first, whatever their spacing; the others follow in index order. With
// anchors 0, 20, 40, 50, spacing 15 and a decade at 50, the label at 40 is dropped though it is
// clear of 20.
std::vector<bool> KeptTickLabels(const std::vector<int>& anchors, const std::vector<bool>& decades, int spacing)
{
    std::vector<bool> kept(anchors.size(), false);
    for (std::size_t i = 0; i < anchors.size() && i < decades.size(); ++i)
        kept[i] = decades[i];
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        if (kept[i])
            continue;
        bool room = true;
        // The difference is taken in long long so that anchors far apart cannot overflow int.
        for (std::size_t j = 0; j < anchors.size() && room; ++j)
            room = !(kept[j] && std::abs(static_cast<long long>(anchors[j]) - anchors[i]) < spacing);
        kept[i] = room;
    }
    return kept;
}

std::vector<std::string> WrapWords(platform::DeviceContext& dc, const std::vector<std::string>& words, int width)
{
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& word : words) {
        const std::string longer = line.empty() ? word : line + " " + word;
        // A break needs a non-empty line, so a first word wider than the width is placed whole
        // rather than leaving an empty line before it.
        if (!line.empty() && dc.textExtent(longer).width > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// Draws as it goes, from (x, y) downwards, breaking at spaces and at newlines. Words are not
// split, so one wider than the width runs past it.
void WrapTextToWidth(platform::DeviceContext& dc, std::string_view text, int x, int y, int width)
{
    const int lineHeight = dc.textMetrics().height;
    std::string line;
    std::string word;
    int lineWidth = 0;
    int wordWidth = 0;
    for (const char32_t c : platform::decodeUtf8(text)) {
        // The space or newline that ends a word counts in its width. With words of 40 including
        // the space and a width of 100, two share a line and the third, reaching 120, starts the
        // next.
        wordWidth += dc.charWidth(c);
        if (c != U' ' && c != U'\n') {
            platform::appendUtf8(word, c);
            continue;
        }
        if (lineWidth + wordWidth > width) {
            if (!line.empty()) {
                dc.textOut(x, y, line);
                y += lineHeight;
            }
            line = word + " ";
            lineWidth = wordWidth;
        } else {
            line += word + " ";
            lineWidth += wordWidth;
        }
        if (c == U'\n') {
            dc.textOut(x, y, line);
            y += lineHeight;
            line.clear();
            lineWidth = 0;
        }
        word.clear();
        wordWidth = 0;
    }
    // The last word has no separator after it and is still pending here; a text that ended in a
    // newline leaves nothing to draw.
    if (line.empty() && word.empty())
        return;
    if (lineWidth + wordWidth > width) {
        if (!line.empty()) {
            dc.textOut(x, y, line);
            y += lineHeight;
        }
        dc.textOut(x, y, word);
    } else {
        dc.textOut(x, y, line + word);
    }
}

// The stem is 2h tall, centred h / 2 below y, with a small loop at each end and the limits beyond
// them. Font, alignment and text colour are restored; pen 3 and brush 5 stay selected.
void DrawIntegralSign(platform::DeviceContext& dc, int x, int y, int h, const platform::Font& font,
                      std::string_view lower, std::string_view upper)
{
    const bool updating = (dc.textAlign() & platform::TextAlign::UpdateCP) != 0;
    // In the mode where text follows the current position, that position replaces the x and y
    // passed in.
    if (updating) {
        x = dc.currentPosition().x;
        y = dc.currentPosition().y;
    }
    const int w = std::max(h / 10, 2);
    const int xs = x + w;
    const int ym = y + h / 2;
    g_TableStylos.SelectPen(dc, 3);
    g_TableStylos.SelectBrush(dc, 5);
    dc.moveTo(xs, ym + h);
    dc.lineTo(xs, ym - h);
    dc.ellipse(xs, ym - h - w, xs + w, ym - h + w);
    dc.ellipse(xs - w, ym + h - w, xs, ym + h + w);

    const platform::Font oldFont = dc.selectFont(font);
    const unsigned oldAlign = dc.setTextAlign(platform::TextAlign::Centre | platform::TextAlign::Bottom);
    const platform::Colour oldColour = dc.setTextColour(g_TablePolices.Colour(0));
    dc.textOut(xs, ym - h - w, upper);
    dc.setTextAlign(platform::TextAlign::Centre | platform::TextAlign::Top);
    dc.textOut(xs, ym + h + w, lower);
    dc.selectFont(oldFont);
    dc.setTextAlign(oldAlign);
    dc.setTextColour(oldColour);
    // The strokes have moved the current position, so it is set just past the sign for the text
    // that follows. With h = 40, w is 4 and the next text starts at x + 12.
    if (updating)
        dc.moveTo(xs + 2 * w, y);
}

// Draws the index, the sign and the text under its bar, and leaves the current position 2 units
// past the bar for what follows.
void DrawRootSign(platform::DeviceContext& dc, int x, int y, int index, std::string_view text, const platform::Font& font)
{
    dc.moveTo(x, y);
    const platform::Font oldFont = dc.font();
    g_TablePolices.SelectFont(dc, 19);
    const unsigned oldAlign = dc.setTextAlign(platform::TextAlign::UpdateCP);
    const platform::Colour oldColour = dc.setTextColour(g_TablePolices.Colour(0));
    if (index != 0) // "%.0i" prints nothing for 0
        dc.textOut(x, y, std::to_string(index));

    dc.selectFont(font);
    int w = 0;
    for (const char32_t c : platform::decodeUtf8(text))
        w += dc.charWidth(c);
    g_TableStylos.SelectPen(dc, 0);
    g_TableStylos.SelectBrush(dc, 5);
    // The height is used with its sign, so the foot of the sign lies below y only for a font with
    // a positive height.
    const int hf = font.height;
    const platform::Point sign[] = {{x + 2, y + 5}, {x + 7, y + hf - 3}, {x + 14, y - 3}, {x + 24 + w, y - 3}};
    dc.polyline(sign);
    // With UpdateCP set, textOut starts at the current position rather than at its arguments, so
    // the move is what places the text. It ends at x + 17 + w, 7 units before the end of the bar.
    dc.moveTo(x + 17, y);
    dc.textOut(x + 17, y, text);

    dc.selectFont(oldFont);
    dc.setTextAlign(oldAlign);
    dc.setTextColour(oldColour);
    dc.moveTo(x + 26 + w, y);
}

// Height comes before width in the parameters, here and in DrawImageFile. A null image draws
// nothing.
void DrawImageFitted(platform::DeviceContext& dc, const platform::Image& image, int x, int y, int height, int width)
{
    if (image.isNull())
        return;
    dc.drawImageFitted(image, platform::Rect{x, y, x + width, y + height});
}

void DrawImageFile(platform::DeviceContext& dc, const std::string& path, int x, int y, int height, int width)
{
    // A file that cannot be loaded leaves the page as it is, with no error reported.
    if (const auto image = platform::Image::load(path))
        DrawImageFitted(dc, *image, x, y, height, width);
}
