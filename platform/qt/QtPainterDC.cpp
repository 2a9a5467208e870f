#include "platform/qt/QtPainterDC.h"

#include "platform/gfx/SymbolFont.h"
#include "platform/qt/QtImages.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPaintDevice>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace platform {

namespace {

QColor toQColor(Colour c) { return QColor(c.red, c.green, c.blue, c.alpha); }

bool sameFace(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

// The average character width as TrueType fonts of the original platform report it: the
// width of the lower-case letters and the blank weighted by their frequency in English text.
// With Liberation Sans it gives the figure Arial reports (904 of 2048 units an em).
double weightedAverageWidth(const QFontMetricsF& m)
{
    static const std::pair<char, int> weights[] = {
        {'a', 64}, {'b', 14}, {'c', 27}, {'d', 35}, {'e', 100}, {'f', 20}, {'g', 14}, {'h', 42}, {'i', 63},
        {'j', 3},  {'k', 6},  {'l', 35}, {'m', 20}, {'n', 56},  {'o', 56}, {'p', 17}, {'q', 4},  {'r', 49},
        {'s', 56}, {'t', 71}, {'u', 31}, {'v', 10}, {'w', 18},  {'x', 3},  {'y', 18}, {'z', 2},  {' ', 166}};
    double sum = 0;
    for (const auto& [c, w] : weights) sum += m.horizontalAdvance(QChar(c)) * w;
    return sum / 1000.0;
}

// The dash patterns of the original styled cosmetic pens, in pixels of a 96 dpi screen.
std::vector<double> cosmeticPattern(PenStyle style)
{
    switch (style) {
    case PenStyle::Dash: return {18, 6};
    case PenStyle::Dot: return {3, 3};
    case PenStyle::DashDot: return {9, 6, 3, 6};
    case PenStyle::DashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

// The glyphs of a text as the painter's own text drawing shapes and places them (one run a font
// the text falls on), placed from the text's origin on its baseline.
QList<QGlyphRun> shapeText(const QString& text, const QFont& font, QPaintDevice* device, Qt::LayoutDirection direction)
{
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(direction);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return {};
    QList<QGlyphRun> runs = line.glyphRuns();
    const double baseline = line.y() + line.ascent();
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions) p.ry() -= baseline;
        run.setPositions(positions);
    }
    return runs;
}

// Texts drawn from their glyphs: those the painter would draw as one line with no decoration. A
// control character (a tab, a line break), a line or paragraph separator or an object mark goes
// through the painter's own text drawing.
bool drawnFromGlyphs(const QFont& font, const QString& text)
{
    if (font.underline() || font.strikeOut() || font.overline()) return false;
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0x2028 || u == 0x2029 || u == 0xfffc;
    });
}

} // namespace

// What a font keeps of a text it measured or drew.
struct QtTextCache::KeptText {
    double width = -1; // device pixels, measured as the original measured: char by char
    int drawn = 0;
    bool shaped = false;
    QList<QGlyphRun> runs;
};

struct QtTextCache::RealFont {
    QFont font;
    QFontMetricsF metrics;
    double emPixels = 0;
    double ascent = 0, descent = 0; // the metrics' own, device pixels
    // The font as the painter holds it once selected (filled from the device's own font): the
    // glyphs of its texts are shaped in it.
    std::optional<QFont> drawn;
    // Its weighted average character width in device pixels, once measured (27 advances).
    std::optional<double> averageWidth;

    using Text = KeptText;
    // The texts measured and drawn in this font: a page's labels and numbers repeat.
    std::unordered_map<QString, Text> texts;
    Text scratch; // a text past the number kept

    Text& text(const QString& s)
    {
        if (auto it = texts.find(s); it != texts.end()) return it->second;
        if (texts.size() < 4096) return texts.emplace(s, Text{}).first->second;
        scratch = Text{};
        return scratch;
    }
    double advance(Text& t, const QString& s)
    {
        if (t.width < 0) t.width = metrics.horizontalAdvance(s);
        return t.width;
    }
    double advance(const QString& s) { return advance(text(s), s); }
};

QtTextCache::QtTextCache() = default;
QtTextCache::~QtTextCache() = default;

void QtTextCache::useFor(const QPaintDevice& device)
{
    if (device.logicalDpiX() == dpiX_ && device.logicalDpiY() == dpiY_) return;
    fonts_.clear();
    cellRatios_.clear();
    dpiX_ = device.logicalDpiX();
    dpiY_ = device.logicalDpiY();
}

QString qtFamilyForFace(std::string_view face)
{
    if (face.empty() || sameFace(face, "Arial") || sameFace(face, "MS Sans Serif") || sameFace(face, "MS Shell Dlg") ||
        sameFace(face, "MS Shell Dlg 2") || sameFace(face, "Helvetica") || sameFace(face, "System"))
        return QStringLiteral("Liberation Sans");
    if (sameFace(face, "Times New Roman") || sameFace(face, "Times") || isSymbolFace(face))
        return QStringLiteral("Liberation Serif");
    if (sameFace(face, "Courier New") || sameFace(face, "Courier"))
        return QStringLiteral("Liberation Mono");
    return QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()));
}

DeviceInfo QtPainterDC::deviceInfoOf(const QPaintDevice& device)
{
    DeviceInfo info;
    info.widthPixels = device.width();
    info.heightPixels = device.height();
    info.widthMm = device.widthMM();
    info.heightMm = device.heightMM();
    info.dpiX = device.logicalDpiX();
    info.dpiY = device.logicalDpiY();
    info.printer = dynamic_cast<const QPagedPaintDevice*>(&device) != nullptr;
    return info;
}

QtPainterDC::QtPainterDC(QPainter& painter) : QtPainterDC(painter, deviceInfoOf(*painter.device()), nullptr) {}

QtPainterDC::QtPainterDC(QPainter& painter, const DeviceInfo& device) : QtPainterDC(painter, device, nullptr) {}

QtPainterDC::QtPainterDC(QPainter& painter, QtTextCache& cache) : QtPainterDC(painter, deviceInfoOf(*painter.device()), &cache) {}

QtPainterDC::QtPainterDC(QPainter& painter, const DeviceInfo& device, QtTextCache* cache)
    : DeviceContext(device), painter_(painter), ownCache_(cache ? nullptr : std::make_unique<QtTextCache>()),
      cache_(cache ? *cache : *ownCache_)
{
    cache_.useFor(*painter_.device());
    drawsGlyphRuns_ = painter_.paintEngine() != nullptr && painter_.paintEngine()->type() == QPaintEngine::Pdf;
    painter_.save();
    if (painter_.hasClipping()) {
        callerClip_ = painter_.clipPath();
        callerClipBounds_ = callerClip_->boundingRect();
    }
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

QtPainterDC::~QtPainterDC() { painter_.restore(); }

// ---- Coordinates

QPointF QtPainterDC::toDevice(Point p) const
{
    const PointF d = logicalToDevice(p);
    return {d.x, d.y};
}

QRectF QtPainterDC::toDevice(const Rect& r) const
{
    const QPointF a = toDevice(Point{r.left, r.top});
    const QPointF b = toDevice(Point{r.right, r.bottom});
    return QRectF(a, b).normalized();
}

QRectF QtPainterDC::shapeRect(const Rect& r) const
{
    const QRectF d = toDevice(r);
    return d.adjusted(0, 0, d.width() >= 1 ? -1 : 0, d.height() >= 1 ? -1 : 0);
}

double QtPainterDC::finePixel() const { return std::max(1.0, device().dpiX / 96.0); }

void QtPainterDC::applyClip()
{
    const std::optional<RectF>& clip = state().clip;
    if (clipApplied_ && clip == appliedClip_) return;
    if (callerClip_)
        painter_.setClipPath(*callerClip_, Qt::ReplaceClip);
    else
        painter_.setClipping(false);
    if (clip)
        painter_.setClipRect(QRectF(QPointF(clip->left, clip->top), QPointF(clip->right, clip->bottom)),
                             callerClip_ ? Qt::IntersectClip : Qt::ReplaceClip);
    clipApplied_ = true;
    appliedClip_ = clip;
}

// ---- Pens and brushes

bool QtPainterDC::penHasGaps(const Pen& pen) const
{
    return !pen.geometric && pen.width <= 1 && !cosmeticPattern(pen.style).empty();
}

QPen QtPainterDC::realisePen(const Pen& pen, bool backgroundOfGaps) const
{
    if (pen.isNull()) return QPen(Qt::NoPen);
    const double k = finePixel();
    const double sx = std::abs(scaleX());
    double width = pen.width == 0 && !pen.geometric ? k : std::max(1.0, pen.width * sx);
    if (device().printer && width < k) width = k;
    QPen q(backgroundOfGaps ? toQColor(state().backgroundColour) : toQColor(pen.colour), width);

    const bool thin = !pen.geometric && width <= k;
    if (pen.geometric) {
        q.setCapStyle(pen.cap == LineCap::Flat ? Qt::FlatCap : pen.cap == LineCap::Square ? Qt::SquareCap : Qt::RoundCap);
        q.setJoinStyle(pen.join == LineJoin::Bevel ? Qt::BevelJoin : pen.join == LineJoin::Miter ? Qt::MiterJoin : Qt::RoundJoin);
    } else {
        // A thin line stops short of its last pixel, as the original lines did.
        q.setCapStyle(thin ? Qt::FlatCap : Qt::RoundCap);
        q.setJoinStyle(Qt::RoundJoin);
    }
    if (backgroundOfGaps) return q;

    if (pen.style == PenStyle::UserDashes && !pen.dashes.empty()) {
        QList<qreal> pattern;
        for (int d : pen.dashes) pattern.append(std::max(0.0, d * sx / width));
        if (pattern.size() % 2 == 1) pattern.append(pattern); // an odd list repeats with on and off swapped
        q.setDashPattern(pattern);
    } else if (pen.style != PenStyle::Solid && pen.style != PenStyle::UserDashes) {
        if (pen.geometric) {
            q.setStyle(pen.style == PenStyle::Dash      ? Qt::DashLine
                       : pen.style == PenStyle::Dot     ? Qt::DotLine
                       : pen.style == PenStyle::DashDot ? Qt::DashDotLine
                                                        : Qt::DashDotDotLine);
        } else if (pen.width <= 1) {
            QList<qreal> pattern;
            for (double d : cosmeticPattern(pen.style)) pattern.append(d * k / width);
            q.setDashPattern(pattern);
        }
        // A styled cosmetic pen wider than one unit draws solid.
    }
    return q;
}

void QtPainterDC::fillPath(const QPainterPath& path, const Brush& brush)
{
    switch (brush.style) {
    case BrushStyle::Null: return;
    case BrushStyle::Solid: painter_.fillPath(path, toQColor(brush.colour)); return;
    case BrushStyle::Pattern: {
        if (!brush.pattern || brush.pattern->isNull()) return;
        QBrush q(toQImage(*brush.pattern));
        if (finePixel() != 1.0) q.setTransform(QTransform::fromScale(finePixel(), finePixel()));
        painter_.fillPath(path, q);
        return;
    }
    case BrushStyle::Hatched: break;
    }

    if (brush.hatchBackground)
        painter_.fillPath(path, toQColor(*brush.hatchBackground));
    else if (state().backgroundMode == BackgroundMode::Opaque)
        painter_.fillPath(path, toQColor(state().backgroundColour));

    // Hatch lines laid from the device origin, 8 pixels of a 96 dpi screen apart.
    const double k = finePixel();
    const double step = 8 * k;
    const QRectF b = path.boundingRect().adjusted(-step, -step, step, step);
    painter_.save();
    painter_.setClipPath(path, Qt::IntersectClip);
    QPen pen(toQColor(brush.colour), k);
    pen.setCapStyle(Qt::FlatCap);
    painter_.setPen(pen);
    const HatchStyle h = brush.hatch;
    if (h == HatchStyle::Horizontal || h == HatchStyle::Cross)
        for (double y = std::floor(b.top() / step) * step; y <= b.bottom(); y += step)
            painter_.drawLine(QPointF(b.left(), y), QPointF(b.right(), y));
    if (h == HatchStyle::Vertical || h == HatchStyle::Cross)
        for (double x = std::floor(b.left() / step) * step; x <= b.right(); x += step)
            painter_.drawLine(QPointF(x, b.top()), QPointF(x, b.bottom()));
    if (h == HatchStyle::BackwardDiagonal || h == HatchStyle::DiagonalCross) // x + y constant: rising to the right
        for (double c = std::floor((b.left() + b.top()) / step) * step; c <= b.right() + b.bottom(); c += step)
            painter_.drawLine(QPointF(c - b.top(), b.top()), QPointF(c - b.bottom(), b.bottom()));
    if (h == HatchStyle::ForwardDiagonal || h == HatchStyle::DiagonalCross) // x - y constant: falling to the right
        for (double c = std::floor((b.left() - b.bottom()) / step) * step; c <= b.right() - b.top(); c += step)
            painter_.drawLine(QPointF(c + b.top(), b.top()), QPointF(c + b.bottom(), b.bottom()));
    painter_.restore();
}

// ---- What can show

bool QtPainterDC::hidden(const QRectF& bounds, double reach) const
{
    return hidden(bounds.left(), bounds.top(), bounds.right(), bounds.bottom(), reach);
}

bool QtPainterDC::hidden(double boundsLeft, double boundsTop, double boundsRight, double boundsBottom, double reach) const
{
    const std::optional<RectF>& clip = state().clip;
    if (!clip && !callerClipBounds_) return false;
    double left = -HUGE_VAL, top = -HUGE_VAL, right = HUGE_VAL, bottom = HUGE_VAL;
    if (clip) {
        left = clip->left;
        top = clip->top;
        right = clip->right;
        bottom = clip->bottom;
    }
    if (callerClipBounds_) {
        left = std::max(left, callerClipBounds_->left());
        top = std::max(top, callerClipBounds_->top());
        right = std::min(right, callerClipBounds_->right());
        bottom = std::min(bottom, callerClipBounds_->bottom());
    }
    return boundsRight + reach <= left || boundsLeft - reach >= right || boundsBottom + reach <= top ||
           boundsTop - reach >= bottom;
}

double QtPainterDC::strokeReach() const
{
    // Half the line's width on either side, as much again for a mitred corner, and a pixel for
    // the rounding of lines drawn without anti-aliasing.
    const Pen& pen = state().pen;
    const double k = finePixel();
    if (pen.isNull()) return k;
    return 2 * std::max({k, 1.0, pen.width * std::abs(scaleX())}) + k;
}

// ---- Drawing

void QtPainterDC::strokePath(const QPainterPath& path)
{
    const Pen& pen = state().pen;
    if (pen.isNull()) return;
    painter_.setBrush(Qt::NoBrush);
    if (state().backgroundMode == BackgroundMode::Opaque && penHasGaps(pen)) {
        painter_.setPen(realisePen(pen, true));
        painter_.drawPath(path);
    }
    painter_.setPen(realisePen(pen, false));
    painter_.drawPath(path);
}

void QtPainterDC::drawShape(const QPainterPath& path)
{
    if (hidden(path.controlPointRect(), strokeReach())) return;
    applyClip();
    fillPath(path, state().brush);
    strokePath(path);
}

// ---- Shapes

void QtPainterDC::paintPolyline(std::span<const Point> points)
{
    QPainterPath path(toDevice(points[0]));
    for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(toDevice(points[i]));
    if (hidden(path.controlPointRect(), strokeReach())) return;
    applyClip();
    strokePath(path);
}

void QtPainterDC::paintPolygon(std::span<const Point> points)
{
    QPolygonF polygon;
    for (Point p : points) polygon << toDevice(p);
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    path.setFillRule(state().polyFillMode == PolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
    drawShape(path);
}

void QtPainterDC::paintRectangle(const Rect& r)
{
    QPainterPath path;
    path.addRect(shapeRect(r));
    drawShape(path);
}

void QtPainterDC::paintRoundRect(const Rect& r, int cornerWidth, int cornerHeight)
{
    QPainterPath path;
    path.addRoundedRect(shapeRect(r), std::abs(cornerWidth * scaleX()) / 2, std::abs(cornerHeight * scaleY()) / 2);
    drawShape(path);
}

void QtPainterDC::paintEllipse(const Rect& box)
{
    QPainterPath path;
    path.addEllipse(shapeRect(box));
    drawShape(path);
}

void QtPainterDC::paintArc(ArcShape shape, const Rect& box, Point start, Point end)
{
    const QRectF rect = shapeRect(box);
    const QPointF c = rect.center();
    const double rx = std::max(rect.width() / 2, 1e-9);
    const double ry = std::max(rect.height() / 2, 1e-9);
    // The rays through start and end, as angles seen on the device (counter-clockwise from the
    // x axis), turned into the ellipse's own parameter, which is what QPainterPath takes.
    auto parameter = [&](Point p) {
        const QPointF d = toDevice(p);
        const double polar = std::atan2(-(d.y() - c.y()), d.x() - c.x());
        return std::atan2(rx * std::sin(polar), ry * std::cos(polar)) * 180.0 / std::numbers::pi;
    };
    const double from = parameter(start);
    double sweep = std::fmod(parameter(end) - from + 720.0, 360.0);
    if (sweep < 1e-9) sweep = 360.0;

    QPainterPath path;
    if (shape == ArcShape::Pie) {
        path.moveTo(c);
        path.arcTo(rect, from, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(rect, from);
        path.arcTo(rect, from, sweep);
        if (shape == ArcShape::Chord) path.closeSubpath();
    }
    if (shape == ArcShape::Arc) {
        if (hidden(path.controlPointRect(), strokeReach())) return;
        applyClip();
        strokePath(path);
    } else {
        drawShape(path);
    }
}

void QtPainterDC::paintFillRect(const Rect& r, const Brush& brush)
{
    const QRectF box = toDevice(r);
    if (hidden(box, finePixel())) return;
    applyClip();
    QPainterPath path;
    path.addRect(box);
    fillPath(path, brush);
}

// ---- Text

QString QtPainterDC::shown(std::string_view text) const
{
    const std::string s = shownText(state().font.face, text);
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QtPainterDC::RealFont& QtPainterDC::realiseFont(const Font& f)
{
    const double sx = std::abs(scaleX());
    const double sy = std::abs(scaleY());
    if (lastFont_ != nullptr && sx == lastScaleX_ && sy == lastScaleY_ && f == lastFontRequest_) return *lastFont_;
    lastFont_ = &realiseNewFont(f, sx, sy);
    lastFontRequest_ = f;
    lastScaleX_ = sx;
    lastScaleY_ = sy;
    return *lastFont_;
}

QtPainterDC::RealFont& QtPainterDC::realiseNewFont(const Font& f, double sx, double sy)
{
    const std::string key = f.face + "|" + std::to_string(f.height) + "|" + std::to_string(f.width) + "|" +
                            std::to_string(f.weight) + "|" + (f.italic ? "i" : "") + (f.underline ? "u" : "") + "|" +
                            std::to_string(sx) + "|" + std::to_string(sy);
    if (auto it = cache_.fonts_.find(key); it != cache_.fonts_.end()) return *it->second;

    QFont q(qtFamilyForFace(f.face));
    q.setWeight(static_cast<QFont::Weight>(std::clamp(f.weight == 0 ? 400 : f.weight, 100, 900)));
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setKerning(false); // widths add up character by character, as the original measured them

    // How tall the cell (ascent + descent) of this face is for an em of 1.
    const std::string ratioKey = q.family().toStdString() + "|" + std::to_string(q.weight()) + (f.italic ? "i" : "");
    double& ratio = cache_.cellRatios_[ratioKey];
    if (ratio <= 0) {
        QFont probe = q;
        probe.setPixelSize(1000);
        const QFontMetricsF m(probe);
        ratio = (m.ascent() + m.descent()) / 1000.0;
        if (ratio <= 0) ratio = 1.15;
    }
    const double cell = (f.height == 0 ? 16.0 : std::abs(static_cast<double>(f.height))) * sy;
    const double em = std::max(0.01, f.height >= 0 ? cell / ratio : cell);
    const double dpi = painter_.device()->logicalDpiY() > 0 ? painter_.device()->logicalDpiY() : 96;
    q.setPointSizeF(em * 72.0 / dpi);
    if (f.width > 0) {
        const double natural = weightedAverageWidth(QFontMetricsF(q, painter_.device()));
        if (natural > 0) q.setStretch(static_cast<int>(std::lround(std::clamp(100.0 * f.width * sx / natural, 1.0, 4000.0))));
    }
    const QFontMetricsF metrics(q, painter_.device());
    auto real = std::make_unique<RealFont>(RealFont{q, metrics, em, metrics.ascent(), metrics.descent(), {}, {}, {}, {}});
    return *cache_.fonts_.emplace(key, std::move(real)).first->second;
}

void QtPainterDC::drawTextAt(RealFont& rf, KeptText& kept, const QString& text, QPointF origin)
{
    // A text met for the first time goes through the painter's text drawing; from its second
    // time on its glyphs, shaped once exactly as the painter shapes them, are placed again.
    KeptText* t = drawsGlyphRuns_ && drawnFromGlyphs(rf.font, text) ? &kept : nullptr;
    if (t == nullptr || (!t->shaped && t->drawn++ == 0)) {
        painter_.setFont(rf.font);
        painter_.drawText(origin, text);
        return;
    }
    if (!rf.drawn) {
        painter_.setFont(rf.font);
        rf.drawn = painter_.font();
    }
    if (!t->shaped) {
        t->runs = shapeText(text, *rf.drawn, painter_.device(), painter_.layoutDirection());
        t->shaped = true;
    }
    // The painter's text drawing puts the origin on the 1/64 pixel grid first (truncating, as Qt's
    // fixed-point numbers do) and adds the glyph offsets, which lie on that grid, to it: the same
    // glyph positions to the bit.
    const auto onGrid = [](double v) { return static_cast<double>(static_cast<int>(v * 64.0)) / 64.0; };
    const QPointF at(onGrid(origin.x()), onGrid(origin.y()));
    for (const QGlyphRun& run : t->runs) painter_.drawGlyphRun(at, run);
}

void QtPainterDC::paintText(Point reference, std::string_view text)
{
    RealFont& rf = realiseFont(state().font);
    const double ascent = rf.ascent;
    const double descent = rf.descent;
    double baseline = ascent;
    switch (state().textAlign & TextAlign::VerticalMask) {
    case TextAlign::Bottom: baseline = -descent; break;
    case TextAlign::Baseline: baseline = 0; break;
    default: break;
    }
    // Glyphs may reach past their cell (accents, slanted letters): an em around it is left to them.
    const QPointF at = toDevice(reference);
    const double reach = rf.emPixels + finePixel();
    const bool upright = state().font.escapement == 0;
    // A line of text above or below the visible part needs no width to be left out.
    const double cellTop = at.y() + baseline - ascent, cellBottom = at.y() + baseline + descent;
    if (upright && hidden(-HUGE_VAL, cellTop, HUGE_VAL, cellBottom, reach)) return;

    const QString s = shown(text);
    KeptText& kept = rf.text(s);
    const double width = rf.advance(kept, s);
    double x = 0;
    switch (state().textAlign & TextAlign::HorizontalMask) {
    case TextAlign::Right: x = -width; break;
    case TextAlign::Centre: x = -width / 2; break;
    default: break;
    }
    const QRectF cell(x, baseline - ascent, width, ascent + descent); // from the reference point
    const double turn = -state().font.escapement / 10.0;               // degrees, clockwise on the device
    if (hidden(upright ? cell.translated(at) : QTransform().translate(at.x(), at.y()).rotate(turn).mapRect(cell), reach))
        return;
    applyClip();

    // An upright text is drawn without saving and restoring the painter's state (on the PDF device
    // each restored state writes the graphics state out again): the painter is moved to the text
    // and back, as the saved state would have moved it.
    if (upright) {
        const QTransform base = painter_.worldTransform();
        painter_.setWorldTransform(QTransform(base).translate(at.x(), at.y()));
        if (state().backgroundMode == BackgroundMode::Opaque) painter_.fillRect(cell, toQColor(state().backgroundColour));
        painter_.setPen(toQColor(state().textColour));
        drawTextAt(rf, kept, s, QPointF(x, baseline));
        painter_.setWorldTransform(base);
        return;
    }
    painter_.save();
    painter_.translate(at);
    painter_.rotate(turn);
    if (state().backgroundMode == BackgroundMode::Opaque) painter_.fillRect(cell, toQColor(state().backgroundColour));
    painter_.setFont(rf.font);
    painter_.setPen(toQColor(state().textColour));
    painter_.drawText(QPointF(x, baseline), s);
    painter_.restore();
}

int QtPainterDC::measureText(std::string_view text)
{
    RealFont& rf = realiseFont(state().font);
    return static_cast<int>(std::lround(rf.advance(shown(text)) / std::abs(scaleX())));
}

TextMetrics QtPainterDC::measureFont()
{
    RealFont& rf = realiseFont(state().font);
    const QFontMetricsF& m = rf.metrics;
    if (!rf.averageWidth)
        rf.averageWidth = weightedAverageWidth(m);
    const double sx = std::abs(scaleX());
    const double sy = std::abs(scaleY());
    TextMetrics t;
    t.height = static_cast<int>(std::lround((m.ascent() + m.descent()) / sy));
    t.ascent = static_cast<int>(std::lround(m.ascent() / sy));
    t.descent = t.height - t.ascent;
    t.internalLeading = std::max(0, static_cast<int>(std::lround((m.ascent() + m.descent() - rf.emPixels) / sy)));
    t.externalLeading = std::max(0, static_cast<int>(std::lround(m.leading() / sy)));
    t.averageCharWidth = static_cast<int>(std::lround(*rf.averageWidth / sx));
    t.maxCharWidth = static_cast<int>(std::lround(m.maxWidth() / sx));
    return t;
}

// ---- Pictures

void QtPainterDC::paintImage(const Image& image, const Rect& dest)
{
    // Pictures brought down to their box are smoothed; pictures blown up keep sharp pixels.
    const QRectF target = toDevice(dest);
    if (hidden(target, finePixel())) return;
    applyClip();
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, target.width() < image.width() || target.height() < image.height());
    painter_.drawImage(target, toQImage(image));
}

} // namespace platform
