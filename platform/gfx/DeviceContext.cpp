/*
 * Keeps the drawing state of a device context (selected tools, mapping, clip, current position)
 * and turns drawing calls into calls of the paint functions. Shapes and texts go on in logical
 * units, while the clip is held in device pixels; logicalToDevice and deviceToLogical link the two
 * through the window and viewport origins and extents. Everything a caller can change sits in one
 * state value, so save and restore copy it whole. Text is first measured and laid out in lines,
 * then placed, and painted last. The extents must never be zero, because the conversions divide by
 * them.
 */
#include "platform/gfx/DeviceContext.h"

#include "platform/gfx/Utf8.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace platform {

namespace {

// Zero counts as positive, so a product with the sign does not vanish.
int sign(int v) { return v < 0 ? -1 : 1; }

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int roundToInt(double v) { return static_cast<int>(std::lround(v)); }

// Logical units per inch of the fixed mapping modes (0 for the others).
int unitsPerInch(MapMode mode)
{
    // A result of 0 tells setMapMode that the mode has no fixed scale of its own.
    switch (mode) {
    case MapMode::LoMetric: return 254;
    case MapMode::HiMetric: return 2540;
    case MapMode::LoEnglish: return 100;
    case MapMode::HiEnglish: return 1000;
    case MapMode::Twips: return 1440;
    default: return 0;
    }
}

// "&x" shows "x" and "&&" shows "&", as in menu and control captions.
std::string removePrefixMarks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A single mark is dropped, also at the very end; of a pair one stays, so "a&&b" gives
        // "a&b". Going byte by byte is enough, as no byte of a longer UTF-8 character equals '&'.
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out.push_back('&');
                ++i;
            }
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

} // namespace

DeviceContext::DeviceContext(const DeviceInfo& device) : device_(device) {}

DeviceContext::~DeviceContext() = default;

// ---- Selection and attributes

Pen DeviceContext::selectPen(const Pen& pen) { return std::exchange(state_.pen, pen); }
// As with the other setters of this group, the previous value comes back, so that a caller can put
// it back when done.
Brush DeviceContext::selectBrush(const Brush& brush) { return std::exchange(state_.brush, brush); }
Font DeviceContext::selectFont(const Font& font) { return std::exchange(state_.font, font); }
Colour DeviceContext::setTextColour(Colour colour) { return std::exchange(state_.textColour, colour); }
Colour DeviceContext::setBackgroundColour(Colour colour) { return std::exchange(state_.backgroundColour, colour); }
BackgroundMode DeviceContext::setBackgroundMode(BackgroundMode mode) { return std::exchange(state_.backgroundMode, mode); }
unsigned DeviceContext::setTextAlign(unsigned flags) { return std::exchange(state_.textAlign, flags); }
PolyFillMode DeviceContext::setPolyFillMode(PolyFillMode mode) { return std::exchange(state_.polyFillMode, mode); }

// ---- Mapping

MapMode DeviceContext::setMapMode(MapMode mode)
{
    // Anisotropic has no branch below: it starts from the extents the previous mode left, until
    // the caller sets others. Isotropic starts from them too, evened out.
    const MapMode previous = std::exchange(state_.mapMode, mode);
    if (mode == MapMode::Text) {
        state_.windowExtent = {1, 1};
        state_.viewportExtent = {1, 1};
    } else if (const int units = unitsPerInch(mode); units > 0) {
        // y grows upward in every fixed mode but the text mode.
        state_.windowExtent = {units, units};
        // At 96 dpi LoMetric maps 254 units to 96 pixels, so a point at y = 254 lies 96 pixels
        // above the origin. The lower bound of 1 keeps the scale from becoming zero.
        state_.viewportExtent = {std::max(1, roundToInt(device_.dpiX)), -std::max(1, roundToInt(device_.dpiY))};
    } else if (mode == MapMode::Isotropic) {
        adjustIsotropic();
    }
    return previous;
}

Point DeviceContext::setWindowOrigin(Point origin) { return std::exchange(state_.windowOrigin, origin); }
Point DeviceContext::setViewportOrigin(Point origin) { return std::exchange(state_.viewportOrigin, origin); }

Size DeviceContext::setWindowExtent(Size extent)
{
    const Size previous = state_.windowExtent;
    // Only the two free modes take extents. The extent in force comes back in either case, so the
    // result does not tell whether the new one was accepted.
    if (state_.mapMode != MapMode::Isotropic && state_.mapMode != MapMode::Anisotropic) return previous;
    if (extent.width == 0 || extent.height == 0) return previous; // refused, as the original does
    state_.windowExtent = extent;
    if (state_.mapMode == MapMode::Isotropic) adjustIsotropic();
    return previous;
}

Size DeviceContext::setViewportExtent(Size extent)
{
    const Size previous = state_.viewportExtent;
    if (state_.mapMode != MapMode::Isotropic && state_.mapMode != MapMode::Anisotropic) return previous;
    // A zero extent would make the scale zero, and deviceToLogical divides by it.
    if (extent.width == 0 || extent.height == 0) return previous;
    state_.viewportExtent = extent;
    // The window extent should be set first, since each call shrinks the viewport at once. From a
    // window of 1 x 1, a viewport of 200 x 100 becomes 100 x 100, and a window of 200 x 100 set
    // after it leaves 100 x 50; in the other order the viewport stays 200 x 100.
    if (state_.mapMode == MapMode::Isotropic) adjustIsotropic();
    return previous;
}

// One scale on both axes: the axis with the larger scale is brought down to the other's,
// keeping the signs (so a reversed axis stays reversed).
void DeviceContext::adjustIsotropic()
{
    // Only the viewport extent changes. With a window of 100 x 100 and a viewport of 400 x -200
    // the scales are 4 and 2, so the width becomes 200 and the height stays -200.
    Size& ve = state_.viewportExtent;
    const Size& we = state_.windowExtent;
    const double xr = std::abs(double(ve.width) / we.width);
    const double yr = std::abs(double(ve.height) / we.height);
    if (xr > yr)
        ve.width = sign(ve.width) * std::max(1, roundToInt(std::abs(we.width) * yr));
    else if (yr > xr)
        ve.height = sign(ve.height) * std::max(1, roundToInt(std::abs(we.height) * xr));
}

// Device pixels per logical unit, negative on a reversed axis; code that needs a length rather
// than a direction takes the absolute value.
double DeviceContext::scaleX() const { return double(state_.viewportExtent.width) / state_.windowExtent.width; }
double DeviceContext::scaleY() const { return double(state_.viewportExtent.height) / state_.windowExtent.height; }

PointF DeviceContext::logicalToDevice(PointF p) const
{
    // With window origin 10, scale 2 and viewport origin 5, x = 20 gives (20 - 10) * 2 + 5 = 25.
    // The result is not rounded, so the way back loses no whole pixels.
    return {(p.x - state_.windowOrigin.x) * scaleX() + state_.viewportOrigin.x,
            (p.y - state_.windowOrigin.y) * scaleY() + state_.viewportOrigin.y};
}

PointF DeviceContext::deviceToLogical(PointF p) const
{
    return {(p.x - state_.viewportOrigin.x) / scaleX() + state_.windowOrigin.x,
            (p.y - state_.viewportOrigin.y) / scaleY() + state_.windowOrigin.y};
}

// ---- Clipping

void DeviceContext::intersectClipRect(const Rect& rect)
{
    // Converted now, so a later change of the mapping does not move the clip. A reversed axis
    // swaps the corners, hence the normalizing. Further calls can only narrow the clip; removeClip
    // or restore widens it again.
    const PointF a = logicalToDevice(Point{rect.left, rect.top});
    const PointF b = logicalToDevice(Point{rect.right, rect.bottom});
    const RectF r = RectF{a.x, a.y, b.x, b.y}.normalized();
    state_.clip = state_.clip ? state_.clip->intersected(r) : r;
}

void DeviceContext::removeClip() { state_.clip.reset(); }

bool DeviceContext::setTextsWithinClip(bool on) { return std::exchange(state_.textsWithinClip, on); }

bool DeviceContext::leftOutOfClip(Point reference, unsigned align, int width, const TextMetrics& metrics) const
{
    if (!state_.textsWithinClip || !state_.clip) return false;
    // The middle of the cell from the reference point, along the text and down across it, in device
    // pixels, then turned with the text (counter-clockwise as seen on the device).
    const double w = width * std::abs(scaleX()), h = metrics.height * std::abs(scaleY());
    // These offsets suit a reference point at the top left of the cell; the alignment flags below
    // replace them.
    double along = w / 2, across = h / 2;
    switch (align & TextAlign::HorizontalMask) {
    case TextAlign::Right: along = -w / 2; break;
    case TextAlign::Centre: along = 0; break;
    default: break;
    }
    switch (align & TextAlign::VerticalMask) {
    case TextAlign::Bottom: across = -h / 2; break;
    // The cell starts one ascent above the baseline: with height 20 and ascent 16 the middle lies
    // at 10 - 16 = -6, six pixels above the reference point.
    case TextAlign::Baseline: across = h / 2 - metrics.ascent * std::abs(scaleY()); break;
    default: break;
    }
    // The escapement counts tenths of a degree, so 900 is a quarter turn. An offset of 50 along
    // the text then lowers the device y by 50, which is upward on the device.
    const double angle = state_.font.escapement / 10.0 * std::numbers::pi / 180.0;
    const PointF at = logicalToDevice(reference);
    const double x = at.x + along * std::cos(angle) + across * std::sin(angle);
    const double y = at.y - along * std::sin(angle) + across * std::cos(angle);
    const RectF& clip = *state_.clip;
    // The right and bottom edges are outside: with a clip from 0 to 100 a middle at 0 is kept and
    // one at 100 left out. Of two clips that share an edge, only one takes a text centred on it.
    return !(x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom);
}

std::optional<Rect> DeviceContext::clipBox() const
{
    // No value means that nothing is clipped, which differs from an empty rectangle.
    if (!state_.clip) return std::nullopt;
    const PointF a = deviceToLogical(PointF{state_.clip->left, state_.clip->top});
    const PointF b = deviceToLogical(PointF{state_.clip->right, state_.clip->bottom});
    return Rect{roundToInt(a.x), roundToInt(a.y), roundToInt(b.x), roundToInt(b.y)}.normalized();
}

// ---- Save and restore

int DeviceContext::save()
{
    // The result is the level to hand to restore, counted from 1.
    saved_.push_back(state_);
    return static_cast<int>(saved_.size());
}

bool DeviceContext::restore(int level)
{
    const int depth = static_cast<int>(saved_.size());
    // A negative level counts back from the latest. With three states saved, -1 means index 2, the
    // last one, and level 2 means index 1.
    const int index = level < 0 ? depth + level : level - 1;
    if (level == 0 || index < 0 || index >= depth) return false;
    state_ = saved_[static_cast<std::size_t>(index)];
    // The restored level goes too, along with those saved after it: after restore(2) only level 1
    // is left.
    saved_.resize(static_cast<std::size_t>(index));
    return true;
}

// ---- Lines and shapes

Point DeviceContext::moveTo(Point p) { return std::exchange(state_.currentPosition, p); }

void DeviceContext::lineTo(Point p)
{
    const Point segment[2] = {state_.currentPosition, p};
    paintPolyline(segment);
    state_.currentPosition = p;
}

void DeviceContext::polyline(std::span<const Point> points)
{
    // Unlike lineTo, this neither starts from the current position nor moves it.
    if (points.size() < 2) return;
    paintPolyline(points);
}

void DeviceContext::polygon(std::span<const Point> points)
{
    if (points.size() < 2) return;
    paintPolygon(points);
}

void DeviceContext::rectangle(const Rect& r) { paintRectangle(r); }
void DeviceContext::roundRect(const Rect& r, int cornerWidth, int cornerHeight) { paintRoundRect(r, cornerWidth, cornerHeight); }
void DeviceContext::ellipse(const Rect& box) { paintEllipse(box); }
void DeviceContext::arc(const Rect& box, Point start, Point end) { paintArc(ArcShape::Arc, box, start, end); }
void DeviceContext::pie(const Rect& box, Point start, Point end) { paintArc(ArcShape::Pie, box, start, end); }
void DeviceContext::chord(const Rect& box, Point start, Point end) { paintArc(ArcShape::Chord, box, start, end); }

void DeviceContext::fillRect(const Rect& r, const Brush& brush)
{
    // Corners may come in any order. The brush serves this call alone; the selected one stays as
    // it is.
    if (r.normalized().isEmpty()) return;
    paintFillRect(r.normalized(), brush);
}

void DeviceContext::frameRect(const Rect& rect, const Brush& brush)
{
    const Rect r = rect.normalized();
    if (r.isEmpty()) return;
    // The top and bottom strips take the full width and the sides run between them, so corners are
    // not painted twice. For 0, 0, 10, 6 the sides go from 1 to 5. The frame is one logical unit
    // thick, not one pixel.
    fillRect({r.left, r.top, r.right, r.top + 1}, brush);
    fillRect({r.left, r.bottom - 1, r.right, r.bottom}, brush);
    fillRect({r.left, r.top + 1, r.left + 1, r.bottom - 1}, brush);
    fillRect({r.right - 1, r.top + 1, r.right, r.bottom - 1}, brush);
}

// ---- Text

void DeviceContext::textOut(int x, int y, std::string_view text)
{
    const unsigned align = state_.textAlign;
    const bool updateCP = (align & TextAlign::UpdateCP) != 0;
    // With UpdateCP the x and y given are ignored and the text starts where the last one ended.
    const Point reference = updateCP ? state_.currentPosition : Point{x, y};
    if (text.empty()) return;
    // The flag is tested first to spare the measuring when it is off. A text left out still moves
    // the position below, so the texts after it land in the same place as without the clip.
    if (!state_.textsWithinClip || !leftOutOfClip(reference, align, measureText(text), measureFont()))
        paintText(reference, text);
    if (!updateCP) return;

    const unsigned horizontal = align & TextAlign::HorizontalMask;
    if (horizontal == TextAlign::Centre) return;
    // The position moves along the text's own direction by its width, as seen on the device.
    const double length = measureText(text) * std::abs(scaleX()) * (horizontal == TextAlign::Right ? -1.0 : 1.0);
    const double angle = state_.font.escapement / 10.0 * std::numbers::pi / 180.0;
    // The division by the signed scale brings the step back to logical units. For a width of 40 at
    // scale 1 and an escapement of 900, dx is 0 and dy is -40; with y growing upward dy would be
    // positive.
    const double dx = length * std::cos(angle) / scaleX();
    const double dy = -length * std::sin(angle) / scaleY();
    state_.currentPosition = {reference.x + roundToInt(dx), reference.y + roundToInt(dy)};
}

std::vector<std::string> DeviceContext::layoutLines(std::string_view input, unsigned format, int width)
{
    // The marks go before anything is measured, so that widths are those of the text shown.
    const std::string text = (format & TextFormat::NoPrefix) ? std::string(input) : removePrefixMarks(input);
    std::vector<std::string> paragraphs;
    if (format & TextFormat::SingleLine) {
        paragraphs.push_back(text);
    } else {
        std::size_t start = 0;
        // Runs one step past the end to close the last paragraph. "a\r\nb" gives two paragraphs,
        // an empty text one empty paragraph, and a line end at the very end adds an empty one.
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
                paragraphs.push_back(text.substr(start, i - start));
                if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
                start = i + 1;
            }
        }
    }

    std::vector<std::string> lines;
    for (const std::string& para : paragraphs) {
        if (!(format & TextFormat::WordBreak) || (format & TextFormat::SingleLine)) {
            lines.push_back(para);
            continue;
        }
        // Greedy filling at blanks; a word wider than the rectangle stands alone on its line.
        std::size_t start = 0;
        // An empty paragraph keeps its line, or blank lines between paragraphs would disappear.
        if (para.empty()) lines.emplace_back();
        while (start < para.size()) {
            std::size_t end = std::string::npos;
            std::size_t pos = start;
            while (true) {
                const std::size_t blank = para.find(' ', pos);
                const std::size_t candidate = blank == std::string::npos ? para.size() : blank;
                // Measured from the start of the line, blanks included. With characters 10 wide
                // and a width of 50, "aaa bb cc" breaks into "aaa" and "bb cc", since "aaa bb"
                // would need 60.
                const bool fits = measureText(std::string_view(para).substr(start, candidate - start)) <= width;
                // The first candidate is taken even when too wide, so end has a value when the
                // loop stops.
                if (fits || end == std::string::npos) end = candidate;
                if (!fits || blank == std::string::npos) break;
                pos = blank + 1;
            }
            std::string line = para.substr(start, end - start);
            while (!line.empty() && line.back() == ' ') line.pop_back();
            lines.push_back(line);
            // The blanks at the break belong to neither line. Skipping them also moves on when
            // leading blanks produced an empty line.
            start = end;
            while (start < para.size() && para[start] == ' ') ++start;
        }
    }

    if (format & TextFormat::EndEllipsis) {
        for (std::string& line : lines) {
            if (measureText(line) <= width) continue;
            // Shortened by whole characters, not bytes, so no UTF-8 sequence is cut in two. In a
            // very narrow rectangle only the three dots remain, even if they are too wide
            // themselves.
            std::u32string chars = decodeUtf8(line);
            while (!chars.empty() && measureText(encodeUtf8(chars) + "...") > width) chars.pop_back();
            line = encodeUtf8(chars) + "...";
        }
    }
    return lines;
}

int DeviceContext::drawText(std::string_view text, const Rect& rect, unsigned format)
{
    // The rectangle computed under CalcRect stays in the copy; the caller gets the height alone.
    Rect copy = rect;
    return drawText(text, copy, format);
}

int DeviceContext::drawText(std::string_view text, Rect& rect, unsigned format)
{
    const std::vector<std::string> lines = layoutLines(text, format, rect.width());
    const int lineHeight = measureFont().height;
    const int height = lineHeight * static_cast<int>(lines.size());

    TextBlock block{std::string(text), rect, format, {}, lineHeight};
    int widest = 0;
    for (const std::string& line : lines) {
        const int w = measureText(line);
        widest = std::max(widest, w);
        block.lines.push_back({line, {}, w});
    }
    if (format & TextFormat::CalcRect) {
        // The top left corner stays and nothing is painted. Two lines of height 20, the wider 70,
        // turn a rectangle at 10, 10 into one that ends at 80, 50.
        rect.right = rect.left + widest;
        rect.bottom = rect.top + height;
        return height;
    }

    int y = rect.top;
    // Vertical placing holds for a single line only; several lines start at the top whatever the
    // flags.
    if (format & TextFormat::SingleLine) {
        if (format & TextFormat::VerticalCentre)
            y = rect.top + (rect.height() - lineHeight) / 2;
        else if (format & TextFormat::Bottom)
            y = rect.bottom - lineHeight;
    }
    for (TextBlockLine& line : block.lines) {
        // A line wider than the rectangle sticks out: centred, 60 in a width of 40 starts 10
        // before the left edge.
        int x = rect.left;
        if (format & TextFormat::Centre)
            x = rect.left + (rect.width() - line.width) / 2;
        else if (format & TextFormat::Right)
            x = rect.right - line.width;
        line.topLeft = {x, y};
        y += lineHeight;
    }
    if (state_.textsWithinClip) {
        // Each line a text of its own: those whose middle is outside the clip in force are left out
        // (the block's own rectangle clips the rest as usual).
        const TextMetrics metrics = measureFont();
        // The selected alignment is not used here, because the lines were placed by their top left
        // corners.
        std::erase_if(block.lines, [&](const TextBlockLine& line) {
            return leftOutOfClip(line.topLeft, TextAlign::Left | TextAlign::Top, line.width, metrics);
        });
        if (block.lines.empty()) return height;
    }
    paintTextBlock(block);
    return height;
}

void DeviceContext::paintTextBlock(const TextBlock& block)
{
    // The alignment and the clip change for this block alone, so the whole state is put back at
    // the end. Without NoClip the block's rectangle narrows the clip already in force.
    const DcState saved = state_;
    state_.textAlign = TextAlign::Left | TextAlign::Top;
    if (!(block.format & TextFormat::NoClip)) intersectClipRect(block.rect);
    for (const TextBlockLine& line : block.lines)
        if (!line.text.empty()) paintText(line.topLeft, line.text);
    state_ = saved;
}

// The height is that of one line of the font, whatever the text contains.
Size DeviceContext::textExtent(std::string_view text) { return {measureText(text), measureFont().height}; }

int DeviceContext::textWidth(std::string_view text) { return measureText(text); }

TextMetrics DeviceContext::textMetrics() { return measureFont(); }

int DeviceContext::charWidth(char32_t c)
{
    std::string s;
    appendUtf8(s, c);
    return measureText(s);
}

// ---- Pictures

void DeviceContext::drawImage(const Image& image, const Rect& dest)
{
    if (image.isNull() || dest.width() == 0 || dest.height() == 0) return;
    paintImage(image, dest);
}

void DeviceContext::drawImage(const Image& image, Point topLeft)
{
    // One image pixel covers one logical unit, so the size on the device follows the mapping.
    drawImage(image, Rect::fromOriginSize(topLeft.x, topLeft.y, image.width(), image.height()));
}

Rect DeviceContext::fittedRect(Size image, const Rect& box)
{
    // An image without area gets an empty rectangle at the corner of the box, and the division
    // below is avoided.
    if (image.width <= 0 || image.height <= 0) return {box.left, box.top, box.left, box.top};
    // The smaller ratio decides, so the whole image fits. An image of 200 x 100 in a box of 100 x
    // 100 gets scale 0.5, becomes 100 x 50 and starts 25 below the top.
    const double scale = std::min(double(box.width()) / image.width, double(box.height()) / image.height);
    const int w = static_cast<int>(image.width * scale);
    const int h = static_cast<int>(image.height * scale);
    const int x = box.left + ((box.width() - w) >> 1);
    const int y = box.top + ((box.height() - h) >> 1);
    return {x, y, x + w, y + h};
}

Rect DeviceContext::drawImageFitted(const Image& image, const Rect& box)
{
    const Rect r = fittedRect({image.width(), image.height()}, box);
    drawImage(image, r);
    // The caller learns where the image lies inside the box, for instance to draw around it.
    return r;
}

} // namespace platform
