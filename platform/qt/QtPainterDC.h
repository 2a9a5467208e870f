#pragma once

#include "platform/gfx/DeviceContext.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <map>
#include <unordered_map>
#include <optional>
#include <string>
#include <string_view>

class QPaintDevice;

namespace platform {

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
    struct RealFont {
        QFont font;
        QFontMetricsF metrics;
        double emPixels = 0;
        // The advances of the texts measured in this font: a page's labels and numbers repeat.
        std::unordered_map<QString, double> widths;
        double advance(const QString& text);
    };

    QPointF toDevice(Point p) const;
    QRectF toDevice(const Rect& r) const; // normalised
    QRectF shapeRect(const Rect& r) const; // as a shape covers it: right and bottom edges excluded
    double finePixel() const;              // one pixel of a 96 dpi screen, in device pixels
    void applyClip();
    QPen realisePen(const Pen& pen, bool backgroundOfGaps) const;
    bool penHasGaps(const Pen& pen) const;
    void fillPath(const QPainterPath& path, const Brush& brush);
    void strokePath(const QPainterPath& path);
    void drawShape(const QPainterPath& path);
    RealFont& realiseFont(const Font& font);
    RealFont& realiseNewFont(const Font& font, double sx, double sy);
    QString shown(std::string_view text) const;

    QPainter& painter_;
    std::optional<QPainterPath> callerClip_;
    bool clipApplied_ = false;
    std::optional<RectF> appliedClip_;
    std::map<std::string, RealFont> fonts_;
    // The font last realised and what it was realised for: most texts follow one in the same font.
    RealFont* lastFont_ = nullptr;
    Font lastFontRequest_;
    double lastScaleX_ = 0, lastScaleY_ = 0;
    std::map<std::string, double> cellRatios_;
};

} // namespace platform
