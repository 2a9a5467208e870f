#pragma once

#include "platform/gfx/DeviceContext.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class DrawOp { Line, Polyline, Polygon, Rectangle, RoundRect, Ellipse, Arc, Pie, Chord, FillRect, Text, TextBlock, Image };

// One drawing call as the recording device kept it, with the whole state in force.
struct DrawCall {
    DrawOp op = DrawOp::Line;
    // Line: from, to. Polyline, Polygon: the vertices. Arc, Pie, Chord: the start and end points.
    // Text: the reference point.
    std::vector<Point> points;
    // Rectangle, RoundRect, Ellipse: as given; Arc, Pie, Chord: the ellipse's box; FillRect: the
    // rectangle; Image: the destination; TextBlock: the rectangle given; Text: the text cell
    // worked out from the device's metrics.
    Rect rect;
    Size corner;          // RoundRect
    std::string text;     // Text, TextBlock: as given
    unsigned format = 0;  // TextBlock
    std::vector<TextBlockLine> lines; // TextBlock: the lines laid out
    std::vector<Rect> lineCells;      // TextBlock: the cell of each line, by the device's metrics
    Brush fill;           // FillRect
    Size imageSize;       // Image
    std::string imageSource;
    DcState state;
};

// One run of text as it shows on the page: every textOut and every line of a drawText.
struct DrawnText {
    std::string text;  // as passed
    std::string shown; // as it appears: mapped to Greek letters and signs in the Symbol face
    Point at;          // the reference point (the current position under UpdateCP)
    unsigned align = 0; // TextAlign flags in force; drawText lines: left and top
    Font font;
    Colour colour;
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    Rect cell;         // the text cell by the device's metrics (its bounding box when the font is turned)
    bool fromDrawText = false;
    std::size_t callIndex = 0; // into calls()
};

// A straight stroke drawn with a visible pen: a lineTo, a side of a polyline, polygon or
// rectangle.
struct DrawnSegment {
    Point from;
    Point to;
    Pen pen;
    std::size_t callIndex = 0;
};

// A device context that draws nothing and keeps every call, so that tests check what a page,
// sketch or figure draws without pixels or installed fonts.
//
// Text is measured by a fixed stub, in logical units whatever the mapping: for a font of cell
// height h (|height|, 16 when 0) every character is (width if given, else h / 2, at least 1)
// units wide (integer division), the ascent is 4h / 5 and the descent h - ascent; no leading.
// A device that measures text otherwise (with real fonts) overrides measureText and measureFont:
// the recorded text cells then follow its measures.
class RecordingDC : public DeviceContext {
public:
    explicit RecordingDC(const DeviceInfo& device = DeviceInfo{});

    const std::vector<DrawCall>& calls() const { return calls_; }
    std::vector<const DrawCall*> callsOf(DrawOp op) const;
    void clear() { calls_.clear(); }

    std::vector<DrawnText> texts() const;
    // The first text whose passed or shown form equals text.
    std::optional<DrawnText> findText(std::string_view text) const;
    // Every text whose passed or shown form contains part.
    std::vector<DrawnText> textsContaining(std::string_view part) const;
    std::vector<DrawnSegment> segments() const;

    // One line per call, for failure messages.
    std::string dump() const;

    static int stubCellHeight(const Font& font);
    static int stubCharWidth(const Font& font);
    static TextMetrics stubMetrics(const Font& font);
    // The text cell of a run of text at a reference point, by the stub metrics.
    static Rect stubCell(const Font& font, unsigned align, Point reference, std::string_view text);
    // The text cell of a run of text `width` units wide with the metrics m, at a reference point.
    static Rect cellOf(const Font& font, unsigned align, Point reference, double width, const TextMetrics& m);

protected:
    void paintPolyline(std::span<const Point> points) override;
    void paintPolygon(std::span<const Point> points) override;
    void paintRectangle(const Rect& r) override;
    void paintRoundRect(const Rect& r, int cornerWidth, int cornerHeight) override;
    void paintEllipse(const Rect& box) override;
    void paintArc(ArcShape shape, const Rect& box, Point start, Point end) override;
    void paintFillRect(const Rect& r, const Brush& brush) override;
    void paintText(Point reference, std::string_view text) override;
    void paintTextBlock(const TextBlock& block) override;
    void paintImage(const Image& image, const Rect& dest) override;
    int measureText(std::string_view text) override;
    TextMetrics measureFont() override;

private:
    DrawCall& record(DrawOp op);

    std::vector<DrawCall> calls_;
};

std::string_view toString(DrawOp op);

} // namespace platform
