#pragma once

#include "platform/gfx/DeviceContext.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QPaintDevice;

namespace platform {

// The fonts realised for one paint device, with the widths and glyphs of the texts shown in them.
// The device contexts of a document's pages share one (paintPages does), so that a font is realised
// and a text that comes back from page to page (the labels, the numbers of a table) is laid out once
// for the whole document instead of once a page.
class QtTextCache {
public:
    QtTextCache();
    ~QtTextCache();
    QtTextCache(const QtTextCache&) = delete;
    QtTextCache& operator=(const QtTextCache&) = delete;

private:
    friend class QtPainterDC;
    struct RealFont;
    struct KeptText;
    // Fonts are realised at the resolution of a device: a device of another one starts afresh.
    void useFor(const QPaintDevice& device);

    std::map<std::string, std::unique_ptr<RealFont>> fonts_;
    std::map<std::string, double> cellRatios_;
    int dpiX_ = 0, dpiY_ = 0;
};

// The Qt family that stands for a face of the original programs: "Arial", "MS Sans Serif" and
// an empty face become the metric-compatible Liberation Sans, "Times New Roman" Liberation
// Serif, "Courier New" Liberation Mono; the "Symbol" face's text is shown as Unicode letters
// (see SymbolFont.h) in Liberation Serif. Any other face is passed on as it is.
QString qtFamilyForFace(std::string_view face);

// A device context that paints with a QPainter: on a widget in its paint event, into a QImage
// (bitmap export, clipboard), or on a PDF writer or printer. The painter must stay active on
// its device while this object is used; the device context leaves the painter's own state as
// it found it when it is destroyed. A transform or clip the caller set on the painter stays in
// force beneath the device context's mapping and clip (device pixels are the painter's units).
//
//     void PageView::paintEvent(QPaintEvent*) {
//         QPainter painter(this);
//         platform::QtPainterDC dc(painter);
//         paintPage(dc);
//     }
//
// Every drawing call maps its points through the mapping mode to device pixels itself, so
// pen widths, fonts and patterns are realised for the device as the original did: a font's
// height becomes device pixels through the y scale, its width through the x scale; text runs
// at its escapement as seen on the device; arcs run counter-clockwise as seen on the device.
// Lines and fills are drawn without anti-aliasing on screens and images (as crisp as the
// original), text with it.
class QtPainterDC final : public DeviceContext {
public:
    explicit QtPainterDC(QPainter& painter);
    QtPainterDC(QPainter& painter, const DeviceInfo& device);
    // With the fonts and texts of a cache that the caller keeps for the painter's device.
    QtPainterDC(QPainter& painter, QtTextCache& cache);
    ~QtPainterDC() override;

    // What a paint device is, for the DeviceInfo of a device context on it: printers and PDF
    // writers count as printers.
    static DeviceInfo deviceInfoOf(const QPaintDevice& device);

    QPainter& painter() { return painter_; }

protected:
    void paintPolyline(std::span<const Point> points) override;
    void paintPolygon(std::span<const Point> points) override;
    void paintRectangle(const Rect& r) override;
    void paintRoundRect(const Rect& r, int cornerWidth, int cornerHeight) override;
    void paintEllipse(const Rect& box) override;
    void paintArc(ArcShape shape, const Rect& box, Point start, Point end) override;
    void paintFillRect(const Rect& r, const Brush& brush) override;
    void paintText(Point reference, std::string_view text) override;
    void paintImage(const Image& image, const Rect& dest) override;
    int measureText(std::string_view text) override;
    TextMetrics measureFont() override;

private:
    using RealFont = QtTextCache::RealFont;
    using KeptText = QtTextCache::KeptText;

    QtPainterDC(QPainter& painter, const DeviceInfo& device, QtTextCache* cache);

    QPointF toDevice(Point p) const;
    QRectF toDevice(const Rect& r) const; // normalised
    QRectF shapeRect(const Rect& r) const; // as a shape covers it: right and bottom edges excluded
    double finePixel() const;              // one pixel of a 96 dpi screen, in device pixels
    void applyClip();
    // Whether a drawing that reaches no further than `reach` past its bounds (device pixels) lies
    // wholly outside the clip, and so is not sent to the painter at all. A page of a long sheet is
    // the whole sheet drawn beneath the page's clip; the PDF device writes out every call it gets,
    // seen or not.
    bool hidden(const QRectF& bounds, double reach) const;
    bool hidden(double boundsLeft, double boundsTop, double boundsRight, double boundsBottom, double reach) const;
    double strokeReach() const; // how far the pen in force reaches past a line
    QPen realisePen(const Pen& pen, bool backgroundOfGaps) const;
    bool penHasGaps(const Pen& pen) const;
    void fillPath(const QPainterPath& path, const Brush& brush);
    void strokePath(const QPainterPath& path);
    void drawShape(const QPainterPath& path);
    RealFont& realiseFont(const Font& font);
    RealFont& realiseNewFont(const Font& font, double sx, double sy);
    QString shown(std::string_view text) const;
    void drawTextAt(RealFont& font, KeptText& kept, const QString& text, QPointF origin);

    QPainter& painter_;
    std::unique_ptr<QtTextCache> ownCache_; // when the caller gives none
    QtTextCache& cache_;
    // Texts go to a PDF device (a PDF writer, a printer) as glyph runs shaped once for the font and
    // text; on the other devices (screen, image, preview) through the painter's text drawing.
    bool drawsGlyphRuns_ = false;
    std::optional<QPainterPath> callerClip_;
    std::optional<QRectF> callerClipBounds_;
    bool clipApplied_ = false;
    std::optional<RectF> appliedClip_;
    // The font last realised and what it was realised for: most texts follow one in the same font.
    RealFont* lastFont_ = nullptr;
    Font lastFontRequest_;
    double lastScaleX_ = 0, lastScaleY_ = 0;
};

} // namespace platform
