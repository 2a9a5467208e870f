/*
 * Turns drawing into a list that can be queried instead of pixels. Each paint hook starts with
 * record(), which appends a DrawCall holding a copy of the state in force, and then fills in the
 * geometry or text of that call. Text cells are worked out while recording, from the virtual
 * measureText and measureFont, so a device that overrides these gets cells by its own measures.
 * The queries walk calls_ in drawing order and derive texts, segments or a printable dump from it
 * without changing it; the indexes they hand out count into that same list.
 */
#include "platform/gfx/RecordingDC.h"

#include "platform/gfx/SymbolFont.h"
#include "platform/gfx/Utf8.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Writes the channels as RRGGBB, high digit first, and adds the alpha in decimal only when the
// colour is not fully opaque: red 255, green 128, blue 0 with alpha 128 gives FF8000/a128.
std::string hex(Colour c)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (std::uint8_t v : {c.red, c.green, c.blue}) {
        s.push_back(digits[v >> 4]);
        s.push_back(digits[v & 0xF]);
    }
    if (c.alpha != 255) {
        s += "/a";
        s += std::to_string(c.alpha);
    }
    return s;
}

std::string describe(Point p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

std::string describe(const Rect& r)
{
    return "[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + "]";
}

std::string describe(const Pen& p)
{
    // Indexed by the value of PenStyle, so the names must stay in the order of that enum. Cap,
    // join and the geometric flag are not written: pens that differ only in these read the same. A
    // user pen 3 wide in opaque black with dashes 10 and 5 gives user/3/000000:10:5.
    static const char* styles[] = {"solid", "dash", "dot", "dashdot", "dashdotdot", "null", "user"};
    std::string s = std::string(styles[static_cast<int>(p.style)]) + "/" + std::to_string(p.width) + "/" + hex(p.colour);
    for (int d : p.dashes) s += ":" + std::to_string(d);
    return s;
}

std::string describe(const Brush& b)
{
    // Indexed by the value of BrushStyle, so a change to that enum has to be matched here.
    static const char* styles[] = {"solid", "null", "hatch", "pattern"};
    std::string s = styles[static_cast<int>(b.style)];
    if (b.style == BrushStyle::Solid || b.style == BrushStyle::Hatched) s += "/" + hex(b.colour);
    if (b.style == BrushStyle::Hatched) s += "/h" + std::to_string(static_cast<int>(b.hatch));
    return s;
}

std::string describe(const Font& f)
{
    // Width, escapement, italic and underline appear only when set, while height and weight are
    // written always: an upright Arial of height -12 and weight 400 gives Arial/-12/400.
    std::string s = (f.face.empty() ? std::string("-") : f.face) + "/" + std::to_string(f.height);
    if (f.width) s += "/w" + std::to_string(f.width);
    if (f.escapement) s += "/e" + std::to_string(f.escapement);
    s += "/" + std::to_string(f.weight);
    if (f.italic) s += "/i";
    if (f.underline) s += "/u";
    return s;
}

} // namespace

std::string_view toString(DrawOp op)
{
    switch (op) {
    case DrawOp::Line: return "Line";
    case DrawOp::Polyline: return "Polyline";
    case DrawOp::Polygon: return "Polygon";
    case DrawOp::Rectangle: return "Rectangle";
    case DrawOp::RoundRect: return "RoundRect";
    case DrawOp::Ellipse: return "Ellipse";
    case DrawOp::Arc: return "Arc";
    case DrawOp::Pie: return "Pie";
    case DrawOp::Chord: return "Chord";
    case DrawOp::FillRect: return "FillRect";
    case DrawOp::Text: return "Text";
    case DrawOp::TextBlock: return "TextBlock";
    case DrawOp::Image: return "Image";
    }
    return "?";
}

RecordingDC::RecordingDC(const DeviceInfo& device) : DeviceContext(device) {}

// The reference points into calls_, so it holds only until the next call is recorded or the list
// is cleared; a hook has to finish filling it before anything else records.
DrawCall& RecordingDC::record(DrawOp op)
{
    DrawCall& call = calls_.emplace_back();
    call.op = op;
    call.state = state();
    return call;
}

// The pointers lead into calls_ itself and must not be kept across further drawing or clear().
std::vector<const DrawCall*> RecordingDC::callsOf(DrawOp op) const
{
    std::vector<const DrawCall*> out;
    for (const DrawCall& c : calls_)
        if (c.op == op) out.push_back(&c);
    return out;
}

// ---- Hooks

void RecordingDC::paintPolyline(std::span<const Point> points)
{
    // The op depends on the number of points alone, so a polyline of two vertices is kept as a
    // Line too.
    DrawCall& c = record(points.size() == 2 ? DrawOp::Line : DrawOp::Polyline);
    c.points.assign(points.begin(), points.end());
}

void RecordingDC::paintPolygon(std::span<const Point> points)
{
    record(DrawOp::Polygon).points.assign(points.begin(), points.end());
}

void RecordingDC::paintRectangle(const Rect& r) { record(DrawOp::Rectangle).rect = r; }

void RecordingDC::paintRoundRect(const Rect& r, int cornerWidth, int cornerHeight)
{
    DrawCall& c = record(DrawOp::RoundRect);
    c.rect = r;
    c.corner = {cornerWidth, cornerHeight};
}

void RecordingDC::paintEllipse(const Rect& box) { record(DrawOp::Ellipse).rect = box; }

void RecordingDC::paintArc(ArcShape shape, const Rect& box, Point start, Point end)
{
    DrawCall& c = record(shape == ArcShape::Arc ? DrawOp::Arc : shape == ArcShape::Pie ? DrawOp::Pie : DrawOp::Chord);
    c.rect = box;
    // Both points are always stored, as dump() reads them by index without checking.
    c.points = {start, end};
}

void RecordingDC::paintFillRect(const Rect& r, const Brush& brush)
{
    DrawCall& c = record(DrawOp::FillRect);
    c.rect = r;
    c.fill = brush;
}

void RecordingDC::paintText(Point reference, std::string_view text)
{
    DrawCall& c = record(DrawOp::Text);
    c.points = {reference};
    c.text = std::string(text);
    // The measuring functions read the current font, the same one that record() has just copied
    // into the call. An override of them must not record a call itself, since c would then be left
    // dangling.
    c.rect = cellOf(state().font, state().textAlign, reference, measureText(text), measureFont());
}

void RecordingDC::paintTextBlock(const TextBlock& block)
{
    DrawCall& c = record(DrawOp::TextBlock);
    c.rect = block.rect;
    c.text = block.text;
    c.format = block.format;
    c.lines = block.lines;
    // One measure serves all lines, as the font stays the same within a block. The loop adds
    // exactly one cell per line, empty lines included, because texts() uses the same index for
    // lines and lineCells.
    const TextMetrics metrics = measureFont();
    for (const TextBlockLine& line : block.lines)
        c.lineCells.push_back(cellOf(state().font, TextAlign::Left | TextAlign::Top, line.topLeft, measureText(line.text), metrics));
}

void RecordingDC::paintImage(const Image& image, const Rect& dest)
{
    DrawCall& c = record(DrawOp::Image);
    c.rect = dest;
    // Only size and source are kept, not the pixels, so the record does not depend on the picture
    // living on.
    c.imageSize = {image.width(), image.height()};
    c.imageSource = image.source();
}

// ---- Stub metrics

int RecordingDC::stubCellHeight(const Font& font)
{
    if (font.height == 0)
        return 16;
    // The absolute value of INT_MIN does not fit an int, so std::abs would be undefined for it.
    return font.height == INT_MIN ? INT_MAX : std::abs(font.height);
}

int RecordingDC::stubCharWidth(const Font& font)
{
    // The lower bound matters for a height of 1, where half the height divides down to 0. A
    // negative width counts as not given.
    return std::max(1, font.width > 0 ? font.width : stubCellHeight(font) / 2);
}

TextMetrics RecordingDC::stubMetrics(const Font& font)
{
    TextMetrics m;
    m.height = stubCellHeight(font);
    // The product is taken in long long because four times a large height passes the int range. A
    // height of 16 gives 64 / 5 = 12, and the descent takes the remaining 4, so the two always add
    // up to the height.
    m.ascent = static_cast<int>(static_cast<long long>(m.height) * 4 / 5);
    m.descent = m.height - m.ascent;
    m.averageCharWidth = stubCharWidth(font);
    m.maxCharWidth = m.averageCharWidth;
    return m;
}

Rect RecordingDC::stubCell(const Font& font, unsigned align, Point reference, std::string_view text)
{
    // In double: a font width or a text length from a file may make the product pass the int range.
    const double width = static_cast<double>(stubCharWidth(font)) * static_cast<double>(decodeUtf8(text).size());
    return cellOf(font, align, reference, width, stubMetrics(font));
}

// Places the box relative to the reference point by the alignment, turns its four corners about
// that point and returns the upright box around them. With width 20, height 10, ascent 8 and right
// and baseline alignment at (100,50), unturned, the offsets are -20 to 0 and -8 to 2, giving
// [80,42,100,52]. Left and top alignment with an escapement of 900 (tenths of a degree, so 90
// degrees) gives [100,30,110,50].
Rect RecordingDC::cellOf(const Font& font, unsigned align, Point reference, double width, const TextMetrics& m)
{
    double left = 0;
    switch (align & TextAlign::HorizontalMask) {
    case TextAlign::Right: left = -width; break;
    case TextAlign::Centre: left = -width / 2.0; break;
    default: break;
    }
    double top = 0;
    switch (align & TextAlign::VerticalMask) {
    case TextAlign::Bottom: top = -m.height; break;
    case TextAlign::Baseline: top = -m.ascent; break;
    default: break;
    }
    // The cell turns with the escapement (counter-clockwise on a y-down page).
    const double a = font.escapement / 10.0 * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    // Start values beyond any coordinate that can occur, so the first corner replaces them all.
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (double dx : {left, left + width})
        for (double dy : {top, top + m.height}) {
            const double x = reference.x + dx * c + dy * s;
            const double y = reference.y - dx * s + dy * c;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    // Clamping comes first because a value outside the range of long has no defined result in
    // lround. Rounding rather than cutting off keeps turned cells exact: the cosine of 90 degrees
    // comes out as a tiny fraction, not 0, and could otherwise cost a unit.
    const auto toInt = [](double v) { return static_cast<int>(std::lround(std::clamp(v, double(INT_MIN), double(INT_MAX)))); };
    return {toInt(minX), toInt(minY), toInt(maxX), toInt(maxY)};
}

int RecordingDC::measureText(std::string_view text)
{
    const long long width = static_cast<long long>(stubCharWidth(state().font)) * static_cast<long long>(decodeUtf8(text).size());
    // A width past the int range is held at INT_MAX instead of wrapping to a negative one.
    return static_cast<int>(std::min<long long>(width, INT_MAX));
}

TextMetrics RecordingDC::measureFont() { return stubMetrics(state().font); }

// ---- Queries

std::vector<DrawnText> RecordingDC::texts() const
{
    std::vector<DrawnText> out;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const DrawCall& c = calls_[i];
        const DcState& s = c.state;
        if (c.op == DrawOp::Text) {
            // The values follow the field order of DrawnText. UpdateCP is masked out because the
            // recorded point is already the place where the text was drawn, so tests can compare
            // the alignment alone.
            out.push_back({c.text, shownText(s.font.face, c.text), c.points.front(), s.textAlign & ~TextAlign::UpdateCP,
                           s.font, s.textColour, s.backgroundMode, c.rect, false, i});
        } else if (c.op == DrawOp::TextBlock) {
            for (std::size_t k = 0; k < c.lines.size(); ++k) {
                const TextBlockLine& line = c.lines[k];
                // Empty lines show nothing and are left out, but k still counts them, which keeps
                // it in step with lineCells.
                if (line.text.empty()) continue;
                const unsigned align = TextAlign::Left | TextAlign::Top;
                out.push_back({line.text, shownText(s.font.face, line.text), line.topLeft, align, s.font, s.textColour,
                               s.backgroundMode, c.lineCells[k], true, i});
            }
        }
    }
    return out;
}

std::optional<DrawnText> RecordingDC::findText(std::string_view text) const
{
    // The list returned by texts() lives until the loop ends and belongs to nobody else, so the
    // match can be moved out of it.
    for (DrawnText& t : texts())
        if (t.text == text || t.shown == text) return std::move(t);
    return std::nullopt;
}

// An empty part is found in every text, so it returns them all.
std::vector<DrawnText> RecordingDC::textsContaining(std::string_view part) const
{
    std::vector<DrawnText> out;
    for (DrawnText& t : texts())
        if (t.text.find(part) != std::string::npos || t.shown.find(part) != std::string::npos) out.push_back(std::move(t));
    return out;
}

std::vector<DrawnSegment> RecordingDC::segments() const
{
    std::vector<DrawnSegment> out;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const DrawCall& c = calls_[i];
        const Pen& pen = c.state.pen;
        // A null pen leaves no stroke, whatever the shape.
        if (pen.isNull()) continue;
        auto add = [&](Point a, Point b) { out.push_back({a, b, pen, i}); };
        switch (c.op) {
        case DrawOp::Line:
        case DrawOp::Polyline:
        case DrawOp::Polygon:
            for (std::size_t k = 1; k < c.points.size(); ++k) add(c.points[k - 1], c.points[k]);
            // Adds the closing side: vertices A, B, C give AB, BC and then CA. With two vertices
            // it would only run back over the side already added.
            if (c.op == DrawOp::Polygon && c.points.size() > 2) add(c.points.back(), c.points.front());
            break;
        case DrawOp::Rectangle: {
            const Rect& r = c.rect;
            add({r.left, r.top}, {r.right, r.top});
            add({r.right, r.top}, {r.right, r.bottom});
            add({r.right, r.bottom}, {r.left, r.bottom});
            add({r.left, r.bottom}, {r.left, r.top});
            break;
        }
        // Curved shapes, rounded rectangles, filled areas, texts and images yield no segments.
        default: break;
        }
    }
    return out;
}

std::string RecordingDC::dump() const
{
    std::string out;
    for (const DrawCall& c : calls_) {
        out += toString(c.op);
        switch (c.op) {
        case DrawOp::Line:
        case DrawOp::Polyline:
        case DrawOp::Polygon:
            for (Point p : c.points) out += " " + describe(p);
            break;
        case DrawOp::Arc:
        case DrawOp::Pie:
        case DrawOp::Chord:
            out += " " + describe(c.rect) + " " + describe(c.points[0]) + " " + describe(c.points[1]);
            break;
        case DrawOp::FillRect: out += " " + describe(c.rect) + " brush=" + describe(c.fill); break;
        case DrawOp::Text:
            out += " " + describe(c.points.front()) + " align=" + std::to_string(c.state.textAlign) +
                   " font=" + describe(c.state.font) + " colour=" + hex(c.state.textColour) + " \"" + c.text + "\"";
            break;
        case DrawOp::TextBlock:
            out += " " + describe(c.rect) + " format=" + std::to_string(c.format) + " font=" + describe(c.state.font) +
                   " \"" + c.text + "\"";
            break;
        case DrawOp::Image:
            out += " " + describe(c.rect) + " " + std::to_string(c.imageSize.width) + "x" +
                   std::to_string(c.imageSize.height) + " " + c.imageSource;
            break;
        default: out += " " + describe(c.rect); break;
        }
        // Texts, images and FillRect are not outlined with the pen, and FillRect has already
        // written the brush it was given. A black line ends up as Line (0,0) (10,0)
        // pen=solid/0/000000.
        if (c.op != DrawOp::Text && c.op != DrawOp::TextBlock && c.op != DrawOp::FillRect && c.op != DrawOp::Image) {
            out += " pen=" + describe(c.state.pen);
            // Open strokes enclose no area, so the brush in force is written only for the closed
            // shapes.
            if (c.op != DrawOp::Line && c.op != DrawOp::Polyline && c.op != DrawOp::Arc) out += " brush=" + describe(c.state.brush);
        }
        out += "\n";
    }
    return out;
}

} // namespace platform
