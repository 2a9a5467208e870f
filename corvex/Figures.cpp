#include "corvex/Figures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "corvex/ProblemRecords.h"
#include "corvex/ProgramTexts.h"
#include "corvex/UnitSystems.h"
#include "platform/core/CheckedFormat.h"
#include "platform/core/NumberText.h"
#include "platform/gfx/TextFitting.h"

namespace corvex {

using platform::Colour;
using platform::StringPrintf;

double TickStep(double extent, double factor)
{
    const double product = extent * factor;
    if (!std::isfinite(product) || product <= 0.0) return 0.0;
    std::string text = StringPrintf("%f", product);
    if (text[0] != '0') {
        const std::size_t point = text.find('.');
        const std::size_t end = point == std::string::npos ? text.size() : point;
        for (std::size_t i = 1; i < end; ++i) text[i] = '0';
        text.resize(end);
    } else {
        std::size_t i = 2;  // after "0."
        while (i < text.size() && text[i] == '0') ++i;
        text.resize(std::min(i + 1, text.size()));
    }
    double step = 0.0;
    platform::ParseDouble(text, step);
    return step;
}

std::string TickLabel(int digits, double value)
{
    return platform::WithoutExponents(platform::WithoutNegativeZeros(StringPrintf("%.*g", digits, value)));
}

std::string StepLabel(double value, double step)
{
    // TickStep gives one significant digit: its decimals are those of its leading digit (the small
    // margin keeps 0.001, whose logarithm is not exactly -3 in binary, at three).
    int decimals = 0;
    if (step > 0.0 && step < 1.0)
        decimals = std::min(12, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
    return platform::WithoutNegativeZeros(StringPrintf("%.*f", decimals, value));
}

namespace {

// Screen height, printer height (twips), weight and escapement of each role.
struct RoleValues {
    int screenHeight, printerHeight, weight, escapement;
};
constexpr std::array<RoleValues, 11> kRoles = {{
    {13, 185, 700, 2700},  // StripSmall
    {15, 210, 700, 2700},  // StripLarge
    {14, 200, 700, 0},     // Caption
    {10, 143, 400, 0},     // Label
    {9, 128, 400, 900},    // AxisTitle
    {9, 128, 400, 300},    // Tick
    {17, 242, 700, 0},     // GroupTitle
    {16, 230, 700, 0},     // GroupComment
    {10, 142, 700, 0},     // GroupHeading
    {9, 128, 700, 0},      // GroupNumber
    {9, 128, 700, 350},    // GroupSlant
}};

bool Finite(double x, double y) { return std::isfinite(x) && std::isfinite(y) && std::abs(x) < 1e7 && std::abs(y) < 1e7; }

// The drawing state of one figure: what it selects is put back when it ends.
class Page {
public:
    Page(platform::DeviceContext& dc, const SheetTransform& t, int mode)
        : dc_(dc), t_(t), sheetMode_(mode), pen_(dc.pen()), font_(dc.font()), brush_(dc.brush()), colour_(dc.textColour()),
          align_(dc.textAlign()), mode_(dc.setBackgroundMode(platform::BackgroundMode::Transparent)),
          width_(t.Scale > 4.0 ? static_cast<int>(t.Scale / 4.0) : 1)
    {
        dc.setTextColour(FigurePens::Black);
        dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
    }
    ~Page()
    {
        dc_.selectPen(pen_);
        dc_.selectFont(font_);
        dc_.selectBrush(brush_);
        dc_.setTextColour(colour_);
        dc_.setTextAlign(align_);
        dc_.setBackgroundMode(mode_);
    }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    platform::DeviceContext& dc() { return dc_; }
    void Pen(Colour c) { dc_.selectPen(platform::Pen::solid(width_, c)); }
    void Font(FontRole role) { dc_.selectFont(FigureFont(role, dc_, t_, sheetMode_)); }
    void Line(double x1, double y1, double x2, double y2)
    {
        if (!Finite(x1, y1) || !Finite(x2, y2)) return;
        dc_.moveTo(t_.Map(x1, y1));
        dc_.lineTo(t_.Map(x2, y2));
    }
    void MoveTo(double x, double y)
    {
        if (Finite(x, y)) dc_.moveTo(t_.Map(x, y));
    }
    void LineTo(double x, double y)
    {
        if (Finite(x, y)) dc_.lineTo(t_.Map(x, y));
    }
    void Text(double x, double y, const std::string& text)
    {
        if (!text.empty() && Finite(x, y)) dc_.textOut(t_.Map(x, y), text);
    }
    // A text the user typed (a title-block field, the problem's file name), within `room` sheet units
    // along its line: in narrower letters where they are enough, else cut short with an ellipsis
    // (platform::FitTypedText), never across the line that ends its cell.
    void TypedText(double x, double y, const std::string& text, double room)
    {
        if (text.empty() || !Finite(x, y)) return;
        const platform::Point at = t_.Map(x, y);
        platform::DrawTypedText(dc_, at.x, at.y, text, static_cast<int>(std::floor(room * (t_.Scale > 0.0 ? t_.Scale : 1.0))));
    }
    // Sheet units; whole units as the grid lines are laid.
    void Dotted(double x1, double y1, double x2, double y2)
    {
        if (!Finite(x1, y1) || !Finite(x2, y2)) return;
        DrawDottedLine(dc_, t_, t_.OriginX + platform::ToCoord(x1), t_.OriginY + platform::ToCoord(y1),
                       t_.OriginX + platform::ToCoord(x2), t_.OriginY + platform::ToCoord(y2));
    }
    void Polyline(std::initializer_list<std::pair<double, double>> points)
    {
        bool first = true;
        for (auto [x, y] : points) {
            if (first) MoveTo(x, y);
            else LineTo(x, y);
            first = false;
        }
    }
    void Rectangle(double x1, double y1, double x2, double y2)
    {
        const platform::Point a = t_.Map(x1, y1), b = t_.Map(x2, y2);
        dc_.rectangle(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    }
    const SheetTransform& t() const { return t_; }

    // A value tick label, in the slanted tick font, written at (x, y) when it ends left of `limit`
    // (sheet units) or is the axis' first: the last labels of a plot would run on into the first
    // of the plot to its right and read as one row of numbers. Its tick line stays.
    void TickText(double x, double y, const std::string& text, double limit, bool first)
    {
        const double scale = t_.Scale > 0.0 ? t_.Scale : 1.0;
        const platform::Size size = dc_.textExtent(text);
        const double turn = dc_.font().escapement * M_PI / 1800.0;
        // The label's box turned about its corner reaches w cos e + h |sin e| to the right.
        const double reach = (size.width * std::abs(std::cos(turn)) + size.height * std::abs(std::sin(turn))) / scale;
        if (first || x + reach <= limit) Text(x, y, text);
    }

private:
    platform::DeviceContext& dc_;
    const SheetTransform& t_;
    int sheetMode_;
    platform::Pen pen_;
    platform::Font font_;
    platform::Brush brush_;
    Colour colour_;
    unsigned align_;
    platform::BackgroundMode mode_;
    int width_;
};

int System(const CorvexProblem& p) { return std::clamp(p.UnitSystem, 0, 2); }

// A text of the language files.
std::string T(int id) { return platform::LookUpMessageText(id); }

// A caption "%g %s" filled with its number's digits and the unit of its quantity in the problem's
// system ("Module du pieu = 30000000 kPa").
std::string Digits(int id, double value, const CorvexProblem& p, Quantity quantity)
{
    return platform::WithoutExponents(platform::WithoutNegativeZeros(Say(id, value, UnitLabel(std::clamp(p.UnitSystem, 0, 2), quantity))));
}

const char* Pick(const CorvexProblem& p, const char* a, const char* b, const char* c)
{
    const int s = System(p);
    return s == 0 ? a : s == 1 ? b : c;
}

double DepthTickStep(const CorvexProblem& p) { return System(p) == 0 ? 100.0 : System(p) == 1 ? 1.0 : 40.0; }

std::string DepthTickLabel(const CorvexProblem& p, double depth)
{
    switch (System(p)) {
    case 0: return StringPrintf("%2.0f", depth * 0.01);
    case 1: return StringPrintf("%2.0f", depth);
    default: return StringPrintf("%4.0f", depth);
    }
}

// The negative extent of a range whose smallest value is lo.
double NegativeExtent(double lo, bool whole)
{
    if (lo >= 0.0) return 0.0;
    return whole ? -std::floor(lo) : -lo;
}

// The extreme markers of a depth plot: a dotted line up from the value and across from the
// depth axis, the station's depth left of the axis and the value above the line.
void DrawMarkers(Page& page, const CorvexProblem& p, const Extremes& x, double left, double neg, double sx,
                 double sy, double topMin, double topMax, Colour colour)
{
    const auto& s = p.Stations.User;
    const int count = p.Stations.StationCount;
    // Each value's text starts at its line; the smallest's stands a line higher where it would reach
    // the largest's, so that two extremes close together never write over each other.
    const double scale = page.t().Scale > 0.0 ? page.t().Scale : 1.0;
    const double xMax = left + (x.MaxValue + neg) * sx;
    auto one = [&](double m, int j, double ytop, bool smallest) {
        if (j < 0 || j >= count) return;
        const double xm = left + (m + neg) * sx;
        const double yj = 80.0 + s.Depth[static_cast<std::size_t>(j)] * sy;
        page.Dotted(xm, ytop, xm, yj);
        page.Dotted(left, yj, xm, yj);
        page.dc().setTextColour(colour);
        // The station's depth in the depth axis's unit (metres where the problem's lengths are in cm),
        // with the digits that tell 10.5 from 10. Above its line, or under it at the head of the
        // pile, where above it would run into the first value label ("0-1" for 0 and -1).
        const double depth = s.Depth[static_cast<std::size_t>(j)];
        const std::string depthText = TickLabel(3, System(p) == 0 ? depth * 0.01 : depth);
        const bool under = yj - page.dc().textExtent(depthText).height / scale < 80.0;
        page.dc().setTextAlign(platform::TextAlign::Right | (under ? platform::TextAlign::Top : platform::TextAlign::Bottom));
        page.Text(left - 2, yj, depthText);
        page.dc().setTextAlign(platform::TextAlign::Left | platform::TextAlign::Bottom);
        const std::string text = TickLabel(3, m);
        const platform::Size size = page.dc().textExtent(text);
        const bool reaches = smallest && x.MaxStation >= 0 && x.MaxStation < count &&
                             xm + size.width / scale + 2 > xMax && xm <= xMax;
        const double yText = reaches ? ytop - size.height / scale : ytop;
        if (reaches) page.Dotted(xm, yText, xm, ytop);
        page.Text(xm, yText, text);
    };
    one(x.MinValue, x.MinStation, topMin, true);
    one(x.MaxValue, x.MaxStation, topMax, false);
    page.dc().setTextColour(FigurePens::Black);
    page.dc().setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
}

int StationCountOf(const CorvexProblem& p) { return std::clamp(p.Stations.StationCount, 0, kMaxStations); }

// A number of a table column, written at (x, y) within `room` sheet units: with the column's
// decimals while they fit, then with fewer, so that each number stays in its own column with its
// digits; only a number of sixteen digits or more (3e38, beyond any force or stiffness of a group),
// which no column holds, keeps the exponent form with three digits. What fits is counted in
// characters of the sheet's figures (4 units: 9 in a result column, 11 in a data column), the same
// on every device, so that the screen and the paper show the same digits; a number that does not fit
// so, or a device whose figures are wider, draws the number in narrower letters while they read, else
// in smaller ones (platform::FitToWidth).
void ColumnNumber(Page& page, double x, double y, double room, double value, int decimals)
{
    constexpr double kFigureWidth = 4.0;  // sheet units
    const auto holds = static_cast<std::size_t>(room / kFigureWidth);
    std::string text;
    for (int d = decimals; d >= 0; --d) {
        // A result that its decimals round to zero is 0, whatever its sign ("-0.0000" said nothing).
        text = platform::WithoutNegativeZeros(StringPrintf("%.*f", d, value));
        if (text.size() <= holds) break;
    }
    if (text.size() > holds && std::fabs(value) >= 1e15) text = StringPrintf("%.2e", value);
    platform::DeviceContext& dc = page.dc();
    const double scale = page.t().Scale > 0.0 ? page.t().Scale : 1.0;
    auto width = [&](const std::string& shown) { return dc.textExtent(shown).width / scale; };
    if (width(text) <= room) return page.Text(x, y, text);
    const std::optional<platform::Font> font = platform::FitToWidth(dc, text, static_cast<int>(std::floor(room * scale)));
    page.Text(x, y, text);
    if (font) dc.selectFont(*font);
}

void DrawColumn(Page& page, const CorvexProblem& p, const std::array<float, kMaxStations>& column, double left,
                double neg, double sx, double sy)
{
    // One polyline: a thousand separate strokes would make every repaint crawl.
    const auto& depth = p.Stations.User.Depth;
    std::vector<platform::Point> points;
    points.reserve(static_cast<std::size_t>(StationCountOf(p)));
    for (int k = 0; k < StationCountOf(p); ++k) {
        const auto i = static_cast<std::size_t>(k);
        const double x = left + (column[i] + neg) * sx, y = 80.0 + depth[i] * sy;
        if (Finite(x, y)) points.push_back(page.t().Map(x, y));
    }
    page.dc().polyline(points);
}


}  // namespace

platform::Font FigureFont(FontRole role, const platform::DeviceContext& dc, const SheetTransform& t, int mode)
{
    const RoleValues& r = kRoles[static_cast<std::size_t>(role)];
    int height = r.screenHeight;
    if (dc.isPrinting()) {
        // Twips of the paper layout to the device's units.
        const double twipsPerUnit = SheetTransform::ForPrinter(mode).Scale;
        height = static_cast<int>(std::lround(r.printerHeight * t.Scale / twipsPerUnit));
    }
    return platform::Font::make("", height, 0, r.escapement, r.weight);
}

void DrawSheetFrame(platform::DeviceContext& dc, const SheetTransform& t, const CorvexProblem& p)
{
    Page page(dc, t, p.ProblemMode);
    page.Pen(FigurePens::Black);
    // The strip's texts run down it, each in its cell: the title and the comments from 154 to the line
    // at 550, the reference from 2 to the line at 152, the figure's number from 560 to the strip's end
    // at 600; 3 units clear of the line or the end.
    page.Font(FontRole::StripSmall);
    page.TypedText(15, 154, p.Title.Comment2, 550 - 154 - 3);
    page.TypedText(30, 154, p.Title.Comment1, 550 - 154 - 3);
    page.TypedText(48, 2, p.Title.Reference, 152 - 2 - 3);
    page.Text(48, 552, T(kSheetFigureText));
    page.Font(FontRole::StripLarge);
    page.TypedText(48, 154, p.Title.Title, 550 - 154 - 3);
    page.TypedText(30, 560, p.Title.FigureNumber, 600 - 560 - 3);
    page.Polyline({{0, 0}, {50, 0}, {50, 600}, {0, 600}, {0, 0}});
    page.Line(32, 0, 32, 550);
    page.Line(0, 550, 50, 550);
    page.Line(0, 152, 50, 152);
    page.Rectangle(100, 0, 840, 600);
    page.Font(FontRole::Caption);
    page.TypedText(670, 5, Say(kSheetFileText, p.DocumentFileName), 840 - 670 - 3);
    auto legend = [&](double x, Colour c1, int t1, Colour c2, int t2) {
        page.Font(FontRole::Label);
        page.Pen(c1);
        page.Line(x, 575, x + 30, 575);
        page.Text(x + 35, 570, T(t1));
        page.Pen(c2);
        page.Line(x, 587, x + 30, 587);
        page.Text(x + 35, 582, T(t2));
    };
    if (p.ProblemMode == kModeCorvex)
        legend(484, FigurePens::Blue, kSheetPileLegendText, FigurePens::Green, kSheetSoilLegendText);
    if (p.ProblemMode == kModeNembra && p.NembraShowsProfiles)
        legend(670, FigurePens::Red, kSheetCompressionLegendText, FigurePens::Blue, kSheetTractionLegendText);
}

void DrawStationPlot(platform::DeviceContext& dc, const SheetTransform& t, const CorvexProblem& p, int plot)
{
    if (plot < 1 || plot > 3) return;
    const auto& s = p.Stations.User;
    const int count = StationCountOf(p);
    const std::array<float, kMaxStations>& column = plot == 1 ? s.Kh : plot == 2 ? s.Pu : s.Y;
    double lo = 0.0, hi = 0.0;
    for (int k = 0; k < count; ++k) {
        const auto i = static_cast<std::size_t>(k);
        lo = std::min(lo, static_cast<double>(column[i]));
        hi = std::max(hi, static_cast<double>(column[i]));
        if (plot == 3) {
            lo = std::min(lo, static_cast<double>(s.Displacement[i]));
            hi = std::max(hi, static_cast<double>(s.Displacement[i]));
        }
    }
    const double neg = NegativeExtent(lo, System(p) != 1);
    if (hi == 0.0 && neg == 0.0) return;
    const double extent = neg + hi;
    const double sx = 0.8 * 155.0 / extent;
    const double sy = 469.0 / p.BendingPileData.PileLength;
    if (!std::isfinite(sx) || !std::isfinite(sy) || p.BendingPileData.PileLength <= 0.f) return;
    const double step = TickStep(extent, 0.32);
    const double ox = plot == 1 ? 118 : plot == 2 ? 291 : 464;
    const double left = ox + 10;
    static const int kTitles[] = {kSheetReactionModulusText, kSheetUltimatePressureText, kSheetDisplacementsText};

    Page page(dc, t, p.ProblemMode);
    page.Font(FontRole::Caption);
    page.Text(left, 20, T(kTitles[plot - 1]));
    page.Font(FontRole::AxisTitle);
    if (plot == 1) page.Text(ox - 15, 550, Say(kSheetDepthAxisText, Pick(p, "m", "m", "in")));
    page.Font(FontRole::Label);
    const char* unit = plot == 1   ? Pick(p, "Kh,  kg/cm3", "Kh,  kPa/m", "Kh,  pci")
                       : plot == 2 ? Pick(p, "pu,  kg/cm2", "pu,  kPa", "pu,  psi")
                                   : Pick(p, "Y,  cm", "Y,  m", "Y,  in");
    page.Text(ox + 100, 36, unit);

    page.Font(FontRole::Tick);
    page.Pen(FigurePens::Grey);
    // A label ends nearer its own box than the next one: by the middle of the gap between them (the
    // next box starts 18 units on, the moment plot's 20).
    const double labelLimit = plot == 3 ? (ox + 165.0 + 649.0) / 2.0 : ox + 165.0 + 9.0;
    for (int i = 0; i <= 10; ++i) {
        const double tx = i * step * sx;
        if (i >= 1 && (tx > 155 || !(step > 0.0))) break;  // a step too fine to write: the axis alone
        page.Dotted(left + tx, 80, left + tx, 550);
        page.TickText(left + tx - 3, 72, TickLabel(3, i * step - neg), labelLimit, i == 0);
    }
    if (neg > 0) {
        page.Pen(FigurePens::Black);
        page.Line(left + neg * sx, 80, left + neg * sx, 550);
    }
    page.Font(FontRole::Label);
    page.Pen(FigurePens::Grey);
    const double depthStep = DepthTickStep(p);
    for (int i = 0;; ++i) {
        const double ty = i * depthStep * sy;
        if (i >= 1 && ty > 470) break;
        page.Dotted(left, 80 + ty, ox + 165, 80 + ty);
        if (plot == 1) page.Text(ox - 6, 80 + ty - 4, DepthTickLabel(p, i * depthStep));
    }
    page.Pen(FigurePens::Black);
    page.Polyline({{ox + 165, 80}, {left, 80}, {left, 550}, {ox + 165, 550}, {ox + 165, 80}});
    page.Pen(plot == 1 ? FigurePens::LightBlue : plot == 2 ? FigurePens::Purple : FigurePens::Green);
    DrawColumn(page, p, column, left, neg, sx, sy);

    if (p.EngineResultsLoaded && plot == 3) {
        page.Pen(FigurePens::Blue);
        DrawColumn(page, p, s.Displacement, left, neg, sx, sy);
        const double z0 = count > 0 ? s.Depth[0] * sy : 0.0;
        DrawMarkers(page, p, p.DisplacementExtremes, left, neg, sx, sy, z0 + 55, z0 + 60, FigurePens::Blue);
    } else {
        const BendingPileValues& b = p.BendingPileData;
        if (plot == 1) {
            page.Text(left, 560, Digits(kSheetDiameterText, b.Diameter, p, Quantity::Length));
            page.Text(left, 572, Digits(kSheetLengthText, b.PileLength, p, Quantity::Length));
            page.Text(left, 584, Digits(kSheetModulusText, b.PileModulus, p, Quantity::Pressure));
        } else if (plot == 2) {
            page.Text(left, 560, Digits(kSheetInitialInertiaText, b.InitialInertia, p, Quantity::Inertia));
            page.Text(left, 572, Digits(kSheetFinalInertiaText, b.FinalInertia, p, Quantity::Inertia));
        }
    }
}

void DrawMomentPlot(platform::DeviceContext& dc, const SheetTransform& t, const CorvexProblem& p)
{
    const auto& s = p.Stations.User;
    const int count = StationCountOf(p);
    double lo = 0.0, hi = 0.0;
    for (int k = 0; k < count; ++k) {
        lo = std::min(lo, static_cast<double>(s.Moment[static_cast<std::size_t>(k)]));
        hi = std::max(hi, static_cast<double>(s.Moment[static_cast<std::size_t>(k)]));
    }
    const double neg = lo >= 0.0 ? 0.0 : lo >= -1.0 ? -lo : -std::floor(lo);
    const double extent = neg + hi + 2.0;
    const double sx = 0.8 * 155.0 / extent;
    const double sy = 470.0 / p.BendingPileData.PileLength;
    if (!std::isfinite(sx) || !std::isfinite(sy) || p.BendingPileData.PileLength <= 0.f) return;
    const double step = TickStep(extent, 4.0 / 15.0);
    const BendingPileValues& b = p.BendingPileData;

    Page page(dc, t, p.ProblemMode);
    page.Font(FontRole::Caption);
    page.Text(649, 20, T(kSheetMomentText));
    page.Font(FontRole::Label);
    page.Text(739, 36, Pick(p, "      t.m", "      kN.m", "      p.in"));
    const char* force = UnitLabel(System(p), Quantity::Force);
    page.Text(679, 560, platform::WithoutNegativeZeros(StringPrintf("H = %.2f %s", static_cast<double>(b.HorizontalLoad), force)));
    page.Text(679, 572, platform::WithoutNegativeZeros(StringPrintf("V = %.2f %s", static_cast<double>(b.VerticalLoad), force)));
    // The head moment as typed, in the dialog's moment unit (kg.cm, not the plot's t.m).
    page.Text(679, 584, platform::WithoutNegativeZeros(
                            StringPrintf("M = %.2f %s", static_cast<double>(b.HeadMoment), UnitLabel(System(p), Quantity::Moment))));

    page.Pen(FigurePens::Black);
    if (b.HorizontalLoad != 0.f) {
        page.Line(649, 590, 669, 590);
        const double tip = b.HorizontalLoad > 0 ? 669 : 649, back = b.HorizontalLoad > 0 ? 664 : 654;
        page.Line(tip, 590, back, 585);
        page.Line(tip, 590, back, 595);
    }
    if (b.VerticalLoad != 0.f) {
        page.Line(649, 570, 649, 590);
        if (b.VerticalLoad > 0) {
            page.Line(649, 590, 644, 585);
            page.Line(649, 590, 654, 585);
        } else {
            page.Line(649, 570, 644, 575);
            page.Line(649, 570, 654, 575);
        }
    }
    if (b.HeadMoment != 0.f) {
        const platform::Point a = t.Map(629, 568), c = t.Map(669, 608);
        page.dc().arc(platform::Rect{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)},
                      t.Map(669, 588), t.Map(649, 568));
        if (b.HeadMoment > 0) {
            page.Line(668, 588, 673, 583);
            page.Line(668, 588, 663, 583);
        } else {
            page.Line(649, 568, 654, 573);
            page.Line(649, 568, 654, 563);
        }
    }

    page.Font(FontRole::Tick);
    page.Pen(FigurePens::Grey);
    for (int i = 0; i <= 10; ++i) {
        const double tx = i * step * sx;
        if (i >= 1 && (tx > 155 || !(step > 0.0))) break;
        page.Dotted(649 + tx, 80, 649 + tx, 550);
        page.TickText(646 + tx, 72, TickLabel(2, i * step - neg), 840.0 - 3.0, i == 0);  // within the frame
    }
    if (neg > 0) {
        page.Pen(FigurePens::Black);
        page.Line(649 + neg * sx, 80, 649 + neg * sx, 550);
    }
    page.Font(FontRole::Label);
    page.Pen(FigurePens::Grey);
    for (int i = 1;; ++i) {
        const double ty = i * DepthTickStep(p) * sy;
        if (ty > 470) break;
        page.Dotted(649, 80 + ty, 804, 80 + ty);
    }
    page.Pen(FigurePens::Black);
    page.Polyline({{804, 80}, {649, 80}, {649, 550}, {804, 550}, {804, 80}});
    page.Pen(FigurePens::Red);
    DrawColumn(page, p, s.Moment, 649, neg, sx, sy);
    const double z0 = count > 0 ? s.Depth[0] * sy : 0.0;
    DrawMarkers(page, p, p.MomentExtremes, 649, neg, sx, sy, z0 + 55, z0 + 55, FigurePens::Red);
}

void DrawPilePropertiesPlot(platform::DeviceContext& dc, const SheetTransform& t, const CorvexProblem& p, int plot)
{
    if (plot < 1 || plot > 5) return;
    const SettlementPileData& n = p.Nembra;
    const double sections = std::isfinite(n.SectionCount) ? n.SectionCount : 0.0;
    const int ns = std::clamp(static_cast<int>(std::clamp(sections, 0.0, 1000.0)), 0, kNembraCapacity);
    const bool same = n.SameProperties == 1.f;
    // With every section alike only the first section's pile values are kept up to date.
    auto sectionValue = [&](const std::array<float, kNembraCapacity>& a, int j) {
        return static_cast<double>(a[static_cast<std::size_t>(same ? 0 : j)]);
    };
    auto value = [&](int j, bool traction) -> double {
        switch (plot) {
        case 1: return sectionValue(n.SectionDiameter, j);
        case 2: return sectionValue(n.SectionModulus, j);
        case 3: return sectionValue(n.SectionArea, j);
        case 4: return n.SoilModulus[static_cast<std::size_t>(j)];
        default:
            return traction ? n.SkinFrictionTension[static_cast<std::size_t>(j)]
                            : n.SkinFrictionCompression[static_cast<std::size_t>(j)];
        }
    };
    const bool discontinuity = plot == 4 && n.HasDiscontinuity == 1.f;
    double max = 0.0, total = 0.0;
    for (int j = 0; j < ns; ++j) {
        max = std::max(max, value(j, false));
        if (plot == 5) max = std::max(max, value(j, true));
        total += sectionValue(n.SectionLength, j);
    }
    if (discontinuity) max = std::max(max, static_cast<double>(n.DiscontinuityModulus));
    if (!(max > 0.0) || !std::isfinite(max)) return;
    const double sx = 0.8 * 115.0 / max;
    const double sy = n.HasDiscontinuity == 1.f ? 469.0 / (1.1 * n.DiscontinuityDepth) : 469.0 / total;
    if (!std::isfinite(sy) || !(sy > 0.0)) return;
    const double step = TickStep(max, 0.32);
    static const double kOrigins[] = {118, 384, 251, 517, 650};
    static const int kTitles[] = {kSheetPileDiameterText, kSheetPileModulusText, kSheetPileSectionText,
                                  kSheetSoilModulusText, kSheetSkinFrictionText};
    // The Nembra values go to the engine as typed, in one consistent system: lengths in m and loads
    // in kN (the load-displacement curve's), so moduli and unit frictions in kPa. A label in MPa
    // put "3e+07 MPa" over a concrete pile of 30 GPa.
    static const char* const kUnits[] = {"D,  m", "Ep,  kPa", "S,  m2", "Es,  kPa", "TA,  kPa"};
    static const Colour kPens[] = {FigurePens::LightBlue, FigurePens::Purple, FigurePens::Green, FigurePens::Orange,
                                   FigurePens::Red};
    const double ox = kOrigins[plot - 1], left = ox + 10;

    Page page(dc, t, p.ProblemMode);
    page.Font(FontRole::Caption);
    page.Text(left, 20, T(kTitles[plot - 1]));
    page.Font(FontRole::AxisTitle);
    if (plot == 1) page.Text(ox - 15, 550, Say(kSheetDepthAxisText, "m"));
    page.Font(FontRole::Label);
    page.Text(ox + 100, 36, kUnits[plot - 1]);
    page.Font(FontRole::Tick);
    page.Pen(FigurePens::Grey);
    // A label ends nearer its own box than the next one: by the middle of the 18 units between them;
    // the last profile's inside the frame's right edge at 840.
    const double labelLimit = ox == 650 ? 840.0 - 3.0 : ox + 125.0 + 9.0;
    for (int i = 0; i <= 10; ++i) {
        const double tx = i * step * sx;
        if (i >= 1 && (tx > 115 || !(step > 0.0))) break;
        page.Dotted(left + tx, 80, left + tx, 550);
        page.TickText(left + tx - 3, 65, StepLabel(i * step, step), labelLimit, i == 0);
    }
    page.Font(FontRole::Label);
    page.Pen(FigurePens::Grey);
    for (int i = 0;; ++i) {
        const double ty = i * 5.0 * sy;
        if (i >= 1 && ty > 470) break;
        page.Dotted(left, 80 + ty, ox + 125, 80 + ty);
        if (plot == 1) page.Text(ox - 6, 80 + ty - 4, StringPrintf("%2.0f", i * 5.0));
    }
    page.Pen(FigurePens::Black);
    page.Polyline({{ox + 125, 80}, {left, 80}, {left, 550}, {ox + 125, 550}, {ox + 125, 80}});

    auto staircase = [&](bool traction) {
        if (ns == 0) return;
        double x = left + value(0, traction) * sx, d = 0.0;
        page.MoveTo(x, 80);
        for (int j = 1; j <= ns; ++j) {
            d += sectionValue(n.SectionLength, j - 1) * sy;
            page.LineTo(x, 80 + d);
            if (j < ns) x = left + value(j, traction) * sx;
            else if (!discontinuity) x = left;
            page.LineTo(x, 80 + d);
        }
    };
    page.Pen(kPens[plot - 1]);
    staircase(false);
    if (discontinuity) {
        const double y = 80 + n.DiscontinuityDepth * sy;
        page.LineTo(left + (ns > 0 ? value(ns - 1, false) * sx : 0.0), y);
        page.LineTo(left + n.DiscontinuityModulus * sx, y);
        page.LineTo(left + n.DiscontinuityModulus * sx, 549);
        return;
    }
    if (plot == 5) {
        page.Pen(FigurePens::Blue);
        staircase(true);
    }
}

void DrawLoadDisplacementCurve(platform::DeviceContext& dc, const SheetTransform& t, const CorvexProblem& p)
{
    const SettlementPileData& n = p.Nembra;
    const int count = std::clamp(std::min(n.IncrementCount, n.CurvePointCount), 0, kNembraCapacity);
    double maxL = 0, minL = 0, maxD = 0, minD = 0;
    for (int k = 0; k < count; ++k) {
        const auto i = static_cast<std::size_t>(k);
        maxL = std::max(maxL, static_cast<double>(n.CurveLoad[i]));
        minL = std::min(minL, static_cast<double>(n.CurveLoad[i]));
        maxD = std::max(maxD, static_cast<double>(n.CurveDisplacement[i]));
        minD = std::min(minD, static_cast<double>(n.CurveDisplacement[i]));
    }
    const double negL = -minL, negD = -minD;
    if ((maxL == 0 && negL == 0) || (maxD == 0 && negD == 0)) return;
    const double sL = 500.0 / (1.1 * (negL + maxL)), sD = 400.0 / (1.1 * (negD + maxD));
    if (!std::isfinite(sL) || !std::isfinite(sD)) return;
    const double x0 = std::trunc(200 + 1.1 * negL * sL), y0 = std::trunc(100 + 1.1 * negD * sD);
    const double stepL = TickStep(negL + maxL, 0.1), stepD = TickStep(negD + maxD, 0.1);

    Page page(dc, t, p.ProblemMode);
    page.Font(FontRole::Caption);
    page.Text(250, 30, T(kSheetCurveTitleText));
    page.Font(FontRole::AxisTitle);
    if (negD > 0) page.Text(150, 200, T(kSheetUpliftText));
    if (maxD > 0) page.Text(150, 500, T(kSheetSettlementText));
    page.Font(FontRole::Label);
    if (negL > 0) page.Text(200, 60, T(kSheetTractionText));
    if (maxL > 0) page.Text(600, 60, T(kSheetCompressionText));
    page.Pen(FigurePens::Grey);
    for (int i = 0; i <= 15; ++i) {
        const double tx = i * stepL * sL;
        if (i >= 1 && (tx > 700 - x0 || !(stepL > 0.0))) break;
        page.Dotted(x0 + tx, 100, x0 + tx, 500);
        page.Text(x0 + tx - 5, 85, StepLabel(i * stepL, stepL));
    }
    for (int i = -1; i >= -15; --i) {
        const double tx = i * stepL * sL;
        if (tx < 200 - x0 || !(stepL > 0.0)) break;
        page.Dotted(x0 + tx, 100, x0 + tx, 500);
        page.Text(x0 + tx - 5, 85, StepLabel(i * stepL, stepL));
    }
    for (int i = 0; i <= 15; ++i) {
        const double ty = i * stepD * sD;
        if (i >= 1 && (ty > 500 - y0 || !(stepD > 0.0))) break;
        page.Dotted(200, y0 + ty, 700, y0 + ty);
        page.Text(170, y0 + ty - 5, StepLabel(i * stepD, stepD));
    }
    for (int i = -1; i >= -15; --i) {
        const double ty = i * stepD * sD;
        if (ty < 100 - y0 || !(stepD > 0.0)) break;
        page.Dotted(200, y0 + ty, 700, y0 + ty);
        page.Text(170, y0 + ty - 5, StepLabel(i * stepD, stepD));
    }
    page.Pen(FigurePens::Black);
    page.Polyline({{200, 100}, {700, 100}, {700, 500}, {200, 500}, {200, 100}});
    page.Line(x0, 100, x0, 500);
    page.Line(x0, 500, x0 + 5, 490);
    page.Line(x0, 500, x0 - 5, 490);
    page.Line(200, y0, 700, y0);
    page.Line(700, y0, 690, y0 - 5);
    page.Line(700, y0, 690, y0 + 5);
    page.Pen(FigurePens::Green);
    page.MoveTo(x0, y0);
    for (int k = 0; k < count; ++k)
        page.LineTo(x0 + n.CurveLoad[static_cast<std::size_t>(k)] * sL,
                    y0 + n.CurveDisplacement[static_cast<std::size_t>(k)] * sD);
}

namespace {

// Headings of the group tables, in the order of the stored columns. The geometry is stored as
// the deck sends it: X, the deck's Z, then Y (vertical in the engine); θ is the batter.
constexpr std::array<const char*, 15> kDataHeadings = {"X",      "Z",      "Y",      "β",      "θ",
                                                       "λAE/L",  "Py/δy",  "P′x/θx", "Px/δx",  "P′y/θy",
                                                       "ΩG′J/L", "M′x/δx", "Mx/θx",  "M′y/δy", "My/θy"};
constexpr std::array<const char*, 18> kResultHeadings = {"DU", "DV", "DW", "αu", "αv", "αw", "FU", "FV", "FW",
                                                         "MU", "MV", "MW", "FX", "FY", "FZ", "MX", "MY", "MZ"};

void Arrow(Page& page, double x1, double y1, double x2, double y2)
{
    page.Line(x1, y1, x2, y2);
    const double len = std::hypot(x2 - x1, y2 - y1);
    if (len <= 0) return;
    const double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
    page.Line(x2, y2, x2 - 7 * ux - 3 * uy, y2 - 7 * uy + 3 * ux);
    page.Line(x2, y2, x2 - 7 * ux + 3 * uy, y2 - 7 * uy - 3 * ux);
}

// A turning arrow: three quarters of a circle of radius r round (cx, cy) with a head.
void TurningArrow(Page& page, const SheetTransform& t, double cx, double cy, double r)
{
    const platform::Point a = t.Map(cx - r, cy - r), b = t.Map(cx + r, cy + r);
    page.dc().arc(platform::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)},
                  t.Map(cx + r, cy), t.Map(cx, cy + r));
    page.Line(cx, cy + r, cx + 5, cy + r - 4);
    page.Line(cx, cy + r, cx + 5, cy + r + 4);
}

}  // namespace

void DrawGroupPictures(platform::DeviceContext& dc, const SheetTransform& t)
{
    Page page(dc, t, kModeOstrel);
    page.Pen(FigurePens::Black);
    page.Font(FontRole::GroupHeading);
    for (std::size_t c = 0; c < kDataHeadings.size(); ++c) page.Text(81 + 48.0 * c + 4, 26, kDataHeadings[c]);
    page.Font(FontRole::GroupNumber);
    for (std::size_t c = 0; c < kResultHeadings.size(); ++c) page.Text(81 + 40.0 * c + 8, 358, kResultHeadings[c]);

    // The cap diagram, 530 x 285 from (135, 670): the cap's axes and loads on the left, the two
    // angles of an inclined pile on the right. The values of the loads are written at fixed
    // places (DrawGroupTables); each load's arrow and name are drawn beside its value, and the
    // axes pass clear of them: PZ is written turned along the Z axis, under it.
    page.Polyline({{135, 670}, {665, 670}, {665, 955}, {135, 955}, {135, 670}});
    const double ox = 345, oy = 766;
    const double dx = -std::cos(35 * M_PI / 180), dy = std::sin(35 * M_PI / 180);  // Z, towards the reader
    const double nx = -dy, ny = dx;  // across Z, away from the PZ value
    const double zx = ox + 160 * dx, zy = oy + 160 * dy;
    page.Pen(FigurePens::Black);
    Arrow(page, ox, oy, 440, oy);  // X
    Arrow(page, ox, oy, ox, 688);  // Y
    Arrow(page, ox, oy, zx, zy);   // Z
    page.Font(FontRole::GroupHeading);
    page.Text(444, oy - 7, "X");
    page.Text(ox + 4, 676, "Y");
    page.Text(zx - 14, zy - 9, "Z");
    page.Font(FontRole::GroupNumber);
    page.Text(444, oy + 5, "Dw, αw");
    page.Text(ox - 40, 684, "Du, αu");
    page.Text(zx + 12, zy + 8, "Dv, αv");
    page.Pen(FigurePens::Blue);
    Arrow(page, 322, 838, 372, 838);  // Px, under its value
    Arrow(page, 384, 812, 384, 790);  // Py, after its value
    Arrow(page, ox + 60 * dx + 8 * nx, oy + 60 * dy + 8 * ny, ox + 100 * dx + 8 * nx, oy + 100 * dy + 8 * ny);  // Pz
    TurningArrow(page, t, 393, 871, 9);       // Mx, before its value
    TurningArrow(page, t, ox, 716, 9);        // My, round the Y axis above its value
    TurningArrow(page, t, 205, 878, 9);       // Mz, round the end of the Z axis above its value
    page.dc().setTextColour(FigurePens::Blue);
    page.Text(322, 823, "Px");
    page.Text(388, 780, "Py");
    page.Text(240, 806, "Pz");
    page.Text(382, 850, "Mx");
    page.Text(358, 706, "My");
    page.Text(168, 874, "Mz");
    page.dc().setTextColour(FigurePens::Black);

    // θ: the batter of the pile in the X-Y plane (rise over horizontal offset).
    page.Pen(FigurePens::Black);
    page.Font(FontRole::GroupNumber);
    page.Line(500, 700, 500, 900);
    page.Line(470, 700, 550, 700);
    page.Pen(FigurePens::Blue);
    page.Line(500, 700, 550, 900);
    page.Pen(FigurePens::Black);
    page.Line(500, 800, 525, 800);
    page.Text(488, 898, "Y");
    page.Text(470, 916, T(kSheetBatterText));
    page.Text(470, 932, T(kSheetPlaneXYText));
    // β: the direction of the pile in plan, from X in the X-Z plane.
    page.Line(560, 820, 650, 820);
    page.Line(560, 820, 560, 730);
    page.Pen(FigurePens::Blue);
    page.Line(560, 820, 630, 760);
    page.Pen(FigurePens::Black);
    const platform::Point a = t.Map(530, 790), b = t.Map(590, 850);
    page.dc().arc(platform::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)},
                  t.Map(590, 820), t.Map(581, 799));
    page.Text(600, 800, T(kSheetPlanAngleText));
    page.Text(652, 814, "X");
    page.Text(565, 722, "Z");
    page.Text(560, 932, T(kSheetPlaneXZText));
}

void DrawGroupSheetFrame(platform::DeviceContext& dc, const SheetTransform& t, const CorvexProblem& p)
{
    Page page(dc, t, p.ProblemMode);
    page.Pen(FigurePens::Black);
    page.Polyline({{0, 1055}, {800, 1055}, {800, 1130}, {0, 1130}, {0, 1055}});
    page.Line(0, 1075, 720, 1075);
    page.Line(720, 1055, 720, 1130);
    page.Line(201, 1055, 201, 1130);
    // Each text in its cell, 3 units clear of its right side: the title and the comments up to the line
    // at 720, the reference up to the one at 201, the figure's number up to the block's end at 800.
    page.Font(FontRole::GroupTitle);
    page.TypedText(203, 1056, p.Title.Title, 720 - 203 - 3);
    page.Font(FontRole::GroupComment);
    page.TypedText(203, 1080, p.Title.Comment1, 720 - 203 - 3);
    page.TypedText(203, 1105, p.Title.Comment2, 720 - 203 - 3);
    page.TypedText(3, 1057, p.Title.Reference, 201 - 3 - 3);
    page.Font(FontRole::GroupTitle);
    page.Text(730, 1057, T(kSheetFigureText));
    page.TypedText(740, 1090, p.Title.FigureNumber, 800 - 740 - 3);
    page.Font(FontRole::Caption);
    page.TypedText(600, 970, Say(kSheetFileText, p.DocumentFileName), 800 - 600 - 3);

    page.Polyline({{0, 0}, {800, 0}, {800, 300}, {0, 300}, {0, 0}});
    page.Line(0, 12, 800, 12);
    page.Line(80, 24, 800, 24);
    page.Line(0, 40, 800, 40);
    page.Line(80, 0, 80, 300);
    page.Line(320, 12, 320, 300);
    page.Polyline({{0, 320}, {800, 320}, {800, 630}, {0, 630}, {0, 320}});
    page.Line(0, 332, 800, 332);
    page.Line(80, 344, 800, 344);
    page.Line(320, 356, 800, 356);
    page.Line(0, 370, 800, 370);
    page.Line(80, 332, 80, 630);
    page.Line(320, 332, 320, 630);
    page.Line(560, 344, 560, 645);
    page.Polyline({{800, 630}, {800, 645}, {500, 645}, {500, 630}});

    page.Font(FontRole::GroupHeading);
    page.Text(380, 2, T(kSheetDataText));
    page.Text(120, 14, T(kSheetGeometryText));
    page.Text(500, 14, T(kSheetStiffnessText));
    page.Text(10, 24, T(kSheetPileNumberText));
    page.Text(380, 322, T(kSheetResultsText));
    page.Text(120, 334, T(kSheetDisplacementsHeadingText));
    page.Text(500, 334, T(kSheetForcesText));
    page.Text(400, 346, T(kSheetPileAxesText));
    page.Text(620, 346, T(kSheetCapAxesText));
    page.Text(10, 354, T(kSheetPileNumberText));
    page.Text(510, 633, T(kSheetSumText));
}

void DrawGroupTables(platform::DeviceContext& dc, const SheetTransform& t, const CorvexProblem& p)
{
    // The columns are 48 units wide (data) and 40 (results and the sum row), each number written
    // 2 units into its column: it ends 2 units before the next one or the frame.
    constexpr double kDataColumnRoom = 44, kResultColumnRoom = 36;
    const PileGroupData& g = p.Group;
    const int count = std::clamp(g.PileCount, 0, kGroupCapacity);
    Page page(dc, t, p.ProblemMode);
    page.Font(FontRole::GroupNumber);
    if (count > 0) {
        const double pitch = std::floor(260.0 / count);
        for (int i = 0; i < count; ++i) {
            const auto pile = static_cast<std::size_t>(i);
            page.Text(38, 41 + i * pitch, StringPrintf("%d", i + 1));
            for (int c = 0; c < 15; ++c) {
                const double v = c < 5 ? g.PileGeometry[pile][static_cast<std::size_t>(c)]
                                       : g.PileStiffness[pile][static_cast<std::size_t>(c - 5)];
                ColumnNumber(page, 82 + 48 * c, 42 + i * pitch, kDataColumnRoom, v, 2);
            }
        }
        for (int i = 0; i < count; ++i) {
            const auto& r = g.PileGroupResults[static_cast<std::size_t>(i + 1)];
            page.Text(38, 372 + i * pitch, StringPrintf("%d", i + 1));
            for (int c = 0; c < 18; ++c) {
                const double v = r[static_cast<std::size_t>(c)];
                ColumnNumber(page, 82 + 40 * c, 371 + i * pitch, kResultColumnRoom, v, c < 6 ? 4 : c < 12 ? 3 : 2);
            }
        }
    }
    for (int k = 0; k < 6; ++k)
        ColumnNumber(page, 562 + 40 * k, 635, kResultColumnRoom, g.CapLoads[static_cast<std::size_t>(k)], 2);
    const auto load = [&](int k) {
        return platform::WithoutNegativeZeros(StringPrintf("= %.2f", static_cast<double>(g.CapLoads[static_cast<std::size_t>(k)])));
    };
    page.Text(340, 823, load(0));
    page.Text(320, 800, load(1));
    page.Text(405, 867, load(3));
    page.Text(350, 735, load(4));
    page.Text(180, 897, load(5));
    page.Font(FontRole::GroupSlant);
    page.Text(265, 832, load(2));
}

void DrawFigures(platform::DeviceContext& dc, const SheetTransform& t, const CorvexProblem& p)
{
    switch (p.ProblemMode) {
    case kModeCorvex:
        DrawSheetFrame(dc, t, p);
        if (p.ResultsValid)
            for (int n = 1; n <= 3; ++n) DrawStationPlot(dc, t, p, n);
        if (p.EngineResultsLoaded) DrawMomentPlot(dc, t, p);
        break;
    case kModeNembra:
        DrawSheetFrame(dc, t, p);
        if (p.ResultsValid && p.NembraShowsProfiles)
            for (int n = 1; n <= 5; ++n) DrawPilePropertiesPlot(dc, t, p, n);
        if (p.EngineResultsLoaded && !p.NembraShowsProfiles) DrawLoadDisplacementCurve(dc, t, p);
        break;
    case kModeOstrel:
        DrawGroupPictures(dc, t);
        DrawGroupSheetFrame(dc, t, p);
        if (p.ResultsValid) DrawGroupTables(dc, t, p);
        break;
    default: break;
    }
}

}  // namespace corvex
