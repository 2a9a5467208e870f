#pragma once

#include "platform/gfx/Brush.h"
#include "platform/gfx/Colour.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Pen.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Text alignment flags of textOut, combined with |. The values are those of the original text
// alignment, so a painter may also pass the number a page description gives (14 = centre and
// bottom, 26 = right and baseline, 1 = left, top, update the current position).
namespace TextAlign {
inline constexpr unsigned Left = 0;
inline constexpr unsigned UpdateCP = 1; // draw at the current position and move it past the text
inline constexpr unsigned Right = 2;
inline constexpr unsigned Centre = 6;
inline constexpr unsigned Top = 0;
inline constexpr unsigned Bottom = 8;
inline constexpr unsigned Baseline = 24;
inline constexpr unsigned HorizontalMask = 6;
inline constexpr unsigned VerticalMask = 24;
} // namespace TextAlign

// Format flags of drawText, combined with |, with the values of the original DrawText flags
// (36 = SingleLine | VerticalCentre).
namespace TextFormat {
inline constexpr unsigned Left = 0x0;
inline constexpr unsigned Top = 0x0;
inline constexpr unsigned Centre = 0x1;
inline constexpr unsigned Right = 0x2;
inline constexpr unsigned VerticalCentre = 0x4; // with SingleLine only
inline constexpr unsigned Bottom = 0x8;         // with SingleLine only
inline constexpr unsigned WordBreak = 0x10;
inline constexpr unsigned SingleLine = 0x20;
inline constexpr unsigned NoClip = 0x100;
inline constexpr unsigned CalcRect = 0x400; // measure only: the rectangle is set to the text's bounds
inline constexpr unsigned NoPrefix = 0x800; // without it "&x" shows "x" and "&&" shows "&"
inline constexpr unsigned EndEllipsis = 0x8000;
} // namespace TextFormat

// Mapping modes, with the values of the original ones. The fixed modes measure logical units
// in 0.1 mm, 0.01 mm, 0.01 inch, 0.001 inch or 1/1440 inch with y growing upward; Text is one
// unit per device pixel with y downward; Isotropic and Anisotropic scale the window extent onto
// the viewport extent (Isotropic keeps one scale for both axes).
enum class MapMode { Text = 1, LoMetric = 2, HiMetric = 3, LoEnglish = 4, HiEnglish = 5, Twips = 6, Isotropic = 7, Anisotropic = 8 };

enum class BackgroundMode { Transparent = 1, Opaque = 2 };
enum class PolyFillMode { Alternate = 1, Winding = 2 };

// What the device is: its drawing area in pixels and millimetres, its resolution, and whether
// it is a printer (or PDF) rather than a screen or an image.
struct DeviceInfo {
    int widthPixels = 1000;
    int heightPixels = 1000;
    double widthMm = 264.583; // 1000 pixels at 96 dpi
    double heightMm = 264.583;
    double dpiX = 96.0;
    double dpiY = 96.0;
    bool printer = false;
};

// Everything a drawing call depends on besides its own arguments. Pens, brushes and fonts are
// held by value.
struct DcState {
    Pen pen = Pen::black();
    Brush brush = Brush::white();
    Font font;
    Colour textColour = Colour::black();
    Colour backgroundColour = Colour::white();
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    unsigned textAlign = TextAlign::Left | TextAlign::Top;
    PolyFillMode polyFillMode = PolyFillMode::Alternate;
    Point currentPosition;
    MapMode mapMode = MapMode::Text;
    Point windowOrigin;
    Point viewportOrigin;
    Size windowExtent{1, 1};
    Size viewportExtent{1, 1};
    std::optional<RectF> clip; // device coordinates; none: the whole device
    bool textsWithinClip = false; // a text whose cell has its middle outside the clip is not drawn
};

// A single-line or multi-line text laid out by drawText: each line with the top-left corner of
// its cell, ready to draw with the alignment left and top.
struct TextBlockLine {
    std::string text;
    Point topLeft;
    int width = 0;
};

struct TextBlock {
    std::string text; // as given
    Rect rect;        // as given
    unsigned format = 0;
    std::vector<TextBlockLine> lines;
    int lineHeight = 0;
};

// The device context: one drawing interface for the result pages, the sketches, the calculation
// notes, the dialog pictures, the viewer and the companion programs, with the state and the
// calls of the original device context.
//
// Coordinates are logical units, sent through the mapping mode (window and viewport origins and
// extents) to the device. Pens, brushes and fonts are values: select*() puts one in force and
// returns the one it replaces, so a painter that must leave things as it found them selects the
// returned value back when it is done; save() and restore() keep and put back the whole state.
//
// Two implementations: RecordingDC (platform/gfx), which keeps every call with the state in
// force for tests, and QtPainterDC (platform/qt), which paints on a widget, an image, a PDF or a
// printer.
//
// Where a drawing description names the original calls:
//   SelectObject(pen / brush / font)     selectPen / selectBrush / selectFont (returns the previous one)
//   GetStockObject(NULL_BRUSH, NULL_PEN, WHITE_BRUSH, BLACK_PEN)
//                                        Brush::hollow(), Pen::null(), Brush::white(), Pen::black()
//   CreatePen(style, width, colour)      Pen::solid / Pen::styled
//   ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | caps | join, width, brush, dashes)
//                                        Pen::userDashes(width, colour, dashes, cap, join)
//   CreateSolidBrush, CreateHatchBrush(HS_BDIAGONAL, HS_FDIAGONAL, HS_CROSS, HS_DIAGCROSS, ...)
//                                        Brush::solid, Brush::hatched(HatchStyle::BackwardDiagonal, ...)
//   CreateFont(height, width, escapement, orientation, weight, italic, underline, ..., face)
//                                        Font::make(face, height, width, escapement, weight, italic, underline)
//   SetTextColor, SetBkColor, SetBkMode(TRANSPARENT / OPAQUE), SetTextAlign(TA_...), SetPolyFillMode
//                                        setTextColour, setBackgroundColour, setBackgroundMode, setTextAlign, setPolyFillMode
//   MoveTo, LineTo, Polyline, Polygon, Rectangle, RoundRect, Ellipse, Arc, Pie, Chord
//                                        moveTo, lineTo, polyline, polygon, rectangle, roundRect, ellipse, arc, pie, chord
//   FillRect, FillSolidRect, FrameRect   fillRect, fillSolidRect, frameRect
//   TextOut, DrawText(DT_...), GetTextExtentPoint, GetCharWidth, GetTextMetrics
//                                        textOut, drawText(TextFormat), textExtent, charWidth, textMetrics
//   SetMapMode, SetWindowOrg/Ext, SetViewportOrg/Ext, LPtoDP, DPtoLP
//                                        setMapMode, setWindowOrigin/Extent, setViewportOrigin/Extent,
//                                        logicalToDevice, deviceToLogical
//   IntersectClipRect, SelectClipRgn(NULL), SaveDC, RestoreDC
//                                        intersectClipRect, removeClip, save, restore
//   drawing a picture scaled into a box  drawImage(image, dest), drawImageFitted(image, box)
//   GetDeviceCaps                        device() (pixels, millimetres, dots per inch), isPrinting()
class DeviceContext {
public:
    virtual ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // ---- The device
    const DeviceInfo& device() const { return device_; }
    bool isPrinting() const { return device_.printer; }

    // ---- Selection and attributes; each setter returns the previous value
    Pen selectPen(const Pen& pen);
    Brush selectBrush(const Brush& brush);
    Font selectFont(const Font& font);
    const Pen& pen() const { return state_.pen; }
    const Brush& brush() const { return state_.brush; }
    const Font& font() const { return state_.font; }

    Colour setTextColour(Colour colour);
    Colour textColour() const { return state_.textColour; }
    Colour setBackgroundColour(Colour colour);
    Colour backgroundColour() const { return state_.backgroundColour; }
    BackgroundMode setBackgroundMode(BackgroundMode mode);
    BackgroundMode backgroundMode() const { return state_.backgroundMode; }
    unsigned setTextAlign(unsigned flags); // TextAlign flags
    unsigned textAlign() const { return state_.textAlign; }
    PolyFillMode setPolyFillMode(PolyFillMode mode);
    PolyFillMode polyFillMode() const { return state_.polyFillMode; }

    // ---- Mapping from logical units to the device
    // Setting a mode keeps the extents in force; the fixed modes set their own extents, which
    // setWindowExtent and setViewportExtent then leave alone. In the isotropic mode set the
    // window extent first: the viewport extent is then reduced on one axis so that both axes
    // have the same scale.
    MapMode setMapMode(MapMode mode);
    MapMode mapMode() const { return state_.mapMode; }
    Point setWindowOrigin(Point origin);
    Point setWindowOrigin(int x, int y) { return setWindowOrigin(Point{x, y}); }
    Point windowOrigin() const { return state_.windowOrigin; }
    Point setViewportOrigin(Point origin); // device pixels
    Point setViewportOrigin(int x, int y) { return setViewportOrigin(Point{x, y}); }
    Point viewportOrigin() const { return state_.viewportOrigin; }
    Size setWindowExtent(Size extent);
    Size setWindowExtent(int cx, int cy) { return setWindowExtent(Size{cx, cy}); }
    Size windowExtent() const { return state_.windowExtent; }
    Size setViewportExtent(Size extent);
    Size setViewportExtent(int cx, int cy) { return setViewportExtent(Size{cx, cy}); }
    Size viewportExtent() const { return state_.viewportExtent; }

    PointF logicalToDevice(PointF p) const;
    PointF logicalToDevice(Point p) const { return logicalToDevice(PointF{double(p.x), double(p.y)}); }
    PointF deviceToLogical(PointF p) const;
    // Device pixels per logical unit along x and y (negative when the axis is reversed).
    double scaleX() const;
    double scaleY() const;

    // ---- Clipping. The clip rectangle is fixed on the device when it is set: moving the window
    // origin afterwards does not move it.
    void intersectClipRect(const Rect& rect);
    void removeClip();
    std::optional<Rect> clipBox() const; // in logical units; none when nothing clips
    // While on, a text (a textOut, a line of a drawText) whose cell has its middle outside the clip
    // is not drawn at all, where by default the clip shows what of it lies inside: a page shown in
    // parts (a long note cut into pages) gives each text to the one part that holds its middle, and a
    // device that keeps every text it is given (a PDF, whose text is searched, copied and extracted)
    // holds none that the clip hides. The current position still moves past a text left out.
    bool setTextsWithinClip(bool on); // returns the previous setting
    bool textsWithinClip() const { return state_.textsWithinClip; }

    // ---- Saving and restoring the whole state (selections, attributes, mapping, clip, position)
    int save();                   // returns the new depth, from 1
    bool restore(int level = -1); // -1: the last save; n > 0: back to the state saved at depth n

    // ---- Lines and shapes. Lines use the pen, fills the brush and the polygon fill mode.
    Point moveTo(Point p); // returns the previous current position
    Point moveTo(int x, int y) { return moveTo(Point{x, y}); }
    Point currentPosition() const { return state_.currentPosition; }
    void lineTo(Point p); // from the current position, which then moves to p
    void lineTo(int x, int y) { lineTo(Point{x, y}); }
    void polyline(std::span<const Point> points);
    void polygon(std::span<const Point> points); // closed, filled
    void rectangle(const Rect& r);
    void rectangle(int left, int top, int right, int bottom) { rectangle(Rect{left, top, right, bottom}); }
    void roundRect(const Rect& r, int cornerWidth, int cornerHeight);
    void ellipse(const Rect& box);
    void ellipse(int left, int top, int right, int bottom) { ellipse(Rect{left, top, right, bottom}); }
    // Arcs of the ellipse in box, counter-clockwise as seen on the output, from where the ray
    // from the centre through start meets the ellipse to where the ray through end meets it;
    // start and end on the same ray give the whole ellipse. pie() adds the two radii and fills,
    // chord() closes the arc with its chord and fills.
    void arc(const Rect& box, Point start, Point end);
    void arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) { arc(Rect{l, t, r, b}, {xs, ys}, {xe, ye}); }
    void pie(const Rect& box, Point start, Point end);
    void pie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) { pie(Rect{l, t, r, b}, {xs, ys}, {xe, ye}); }
    void chord(const Rect& box, Point start, Point end);
    // Fills with the given brush, without the pen: right and bottom edges excluded.
    void fillRect(const Rect& r, const Brush& brush);
    void fillSolidRect(const Rect& r, Colour colour) { fillRect(r, Brush::solid(colour)); }
    // A border one logical unit wide painted with the brush.
    void frameRect(const Rect& r, const Brush& brush);

    // ---- Text, in the selected font and text colour. In the opaque background mode the cell
    // behind the text is painted in the background colour first.
    // The text's reference point is (x, y), or the current position under TextAlign::UpdateCP
    // (x and y are then ignored); the alignment tells which point of the text cell it is: left,
    // centre or right; top, baseline or bottom, in the text's own (turned) frame. Under
    // UpdateCP left-aligned text moves the current position to its end, right-aligned text to
    // its start; centred text leaves it.
    void textOut(int x, int y, std::string_view text);
    void textOut(Point p, std::string_view text) { textOut(p.x, p.y, text); }
    // Text in a rectangle, with TextFormat flags; the text alignment of the device context
    // plays no part and the current position does not move. Returns the height of the text. With
    // CalcRect nothing is drawn and rect is set to the bounds of the text.
    int drawText(std::string_view text, Rect& rect, unsigned format);
    int drawText(std::string_view text, const Rect& rect, unsigned format);

    Size textExtent(std::string_view text);
    int textWidth(std::string_view text); // textExtent's width alone, without measuring the font
    TextMetrics textMetrics();
    int charWidth(char32_t c);

    // ---- Pictures
    void drawImage(const Image& image, const Rect& dest); // stretched into dest
    void drawImage(const Image& image, Point topLeft);    // one logical unit per image pixel
    // The largest copy of the picture with its own proportions that fits the box, centred in
    // it: scale = min(box width / image width, box height / image height), size truncated,
    // offsets halved toward minus infinity. Returns the rectangle drawn (empty for no image).
    Rect drawImageFitted(const Image& image, const Rect& box);
    static Rect fittedRect(Size image, const Rect& box);

    // ---- The state as a whole (for tests and implementations)
    const DcState& state() const { return state_; }

protected:
    explicit DeviceContext(const DeviceInfo& device);
    void setDeviceInfo(const DeviceInfo& device) { device_ = device; }

    // Drawing hooks of the implementations; state() holds the pen, brush, font, colours,
    // mapping and clip in force. Coordinates are logical.
    virtual void paintPolyline(std::span<const Point> points) = 0; // open; a lineTo is two points
    virtual void paintPolygon(std::span<const Point> points) = 0;
    virtual void paintRectangle(const Rect& r) = 0;
    virtual void paintRoundRect(const Rect& r, int cornerWidth, int cornerHeight) = 0;
    virtual void paintEllipse(const Rect& box) = 0;
    enum class ArcShape { Arc, Pie, Chord };
    virtual void paintArc(ArcShape shape, const Rect& box, Point start, Point end) = 0;
    virtual void paintFillRect(const Rect& r, const Brush& brush) = 0;
    // One run of text at its reference point, aligned by state().textAlign (its UpdateCP bit
    // already dealt with).
    virtual void paintText(Point reference, std::string_view text) = 0;
    // The lines of a drawText; by default each line is painted with paintText, aligned left
    // and top, clipped to the rectangle unless the format has NoClip.
    virtual void paintTextBlock(const TextBlock& block);
    virtual void paintImage(const Image& image, const Rect& dest) = 0;

    // Measuring hooks, in logical units, for the selected font.
    virtual int measureText(std::string_view text) = 0;
    virtual TextMetrics measureFont() = 0;

    DcState& mutableState() { return state_; }

private:
    void adjustIsotropic();
    // Whether the setting above leaves out a text whose cell, `width` by `metrics.height` logical units,
    // is placed by `align` at `reference` (turned by the font's escapement).
    bool leftOutOfClip(Point reference, unsigned align, int width, const TextMetrics& metrics) const;
    std::vector<std::string> layoutLines(std::string_view text, unsigned format, int width);

    DeviceInfo device_;
    DcState state_;
    std::vector<DcState> saved_;
};

} // namespace platform
