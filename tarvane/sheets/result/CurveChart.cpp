// The result curve chart: the curves of a chart record in a framed box with graduated axes, axis
// titles, curve legends, sloped marks, reference points and projected points; the series chart
// adds a second series per curve from the points' third coordinate.

#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/NumberText.h"
#include "platform/core/TextEncoding.h"
#include "platform/gfx/DeviceContext.h"
#include "tarvane/drawing/LabelPlacer.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/drawing/TableStylos.h"
#include "tarvane/model/Graphique.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"

namespace resultsheet {

namespace {

// Mantissa and power of ten of a positive span; nothing for an empty or undefined one.
std::optional<std::pair<double, double>> Split(double span)
{
    if (!(span > 0) || !std::isfinite(span))
        return std::nullopt;
    double v = span, mantissa = 0;
    int exponent = 0;
    SplitDecimalExponent(v, mantissa, exponent);
    const double p = std::pow(10.0, exponent);
    if (!(p > 0) || !std::isfinite(p))
        return std::nullopt;
    return std::make_pair(mantissa, p);
}

// The first graduation from 0 toward the start of the range. A range far from 0 for its width (a few
// units a thousand kilometres out) is not walked step by step, which would take for ever: its steps are
// counted at once.
double FirstGraduation(double lo, double step)
{
    constexpr double kMostSteps = 1e6;
    if (!(std::fabs(lo) / step < kMostSteps))
        return lo < 0 ? -std::ceil(-lo / step - 1.0) * step : std::ceil(lo / step) * step;
    double g = 0;
    if (lo < -step)
        while (g - step > lo)
            g -= step;
    else if (lo > 0)
        while (g < lo)
            g += step;
    return g;
}

// Graduations along an axis: a range holds ten steps or so; a step lost in the last digit of the values
// (a range of a few units around 1e20) would never reach its end.
constexpr int kMostGraduations = 1000;

// Where the texts by an axis stand: the values' right ends and the abscissae's tops from the frame, and
// the nearest the axis titles stand to the frame (the value title's foot, the abscissa title's top).
constexpr int kValueMarkGap = 5;
constexpr int kAbscissaMarkGap = 8;
constexpr int kValueTitleGap = 25;
constexpr int kAbscissaTitleGap = 20;

// The pen a curve is drawn with: its own colour and stroke when it has one, else its entry of the table.
platform::Pen CurvePen(const CCourbe& c)
{
    if (c.nCouleurStylo < 0)
        return g_TableStylos.m_pens[static_cast<std::size_t>(std::clamp(c.pStylo, 0, static_cast<int>(g_TableStylos.m_pens.size()) - 1))];
    static constexpr platform::PenStyle kStrokes[] = {platform::PenStyle::Solid, platform::PenStyle::Dash, platform::PenStyle::Dot,
                                                      platform::PenStyle::DashDot, platform::PenStyle::DashDotDot};
    const int stroke = c.nStyleStylo >= 0 && c.nStyleStylo < 5 ? c.nStyleStylo : 0;
    return platform::Pen::styled(kStrokes[stroke], 1, platform::Colour::fromPacked(static_cast<std::uint32_t>(c.nCouleurStylo)));
}

// The pens the curves of a chart are drawn with, in their order: each its own (CurvePen), except that
// a curve whose pen another curve of the chart has already (the normal and the log-normal law of one
// load case, in the case's colour) takes, in its colour, the first of the strokes dashes, dots,
// dash-dot, dash-dot-dot and a solid line twice as wide that no other curve has, then the same in its
// colour lightened or darkened by steps: no two curves of a chart look alike, and the key shows each
// curve's pen.
std::vector<platform::Pen> DistinctPens(const std::vector<CCourbe>& curves)
{
    std::vector<platform::Pen> pens;
    pens.reserve(curves.size());
    for (const CCourbe& c : curves)
        pens.push_back(CurvePen(c));
    const auto taken = [&pens](std::size_t self, const platform::Pen& pen) {
        for (std::size_t j = 0; j < pens.size(); ++j)
            if (j != self && pens[j] == pen)
                return true;
        return false;
    };
    const int shades = static_cast<int>(curves.size()) + 1;
    for (std::size_t i = 1; i < pens.size(); ++i) {
        if (std::find(pens.begin(), pens.begin() + static_cast<std::ptrdiff_t>(i), pens[i]) == pens.begin() + static_cast<std::ptrdiff_t>(i))
            continue;
        const platform::Colour base = pens[i].colour;
        // A dark colour is told apart by lighter shades, a light one by darker.
        const bool dark = base.red + base.green + base.blue < 384;
        bool found = false;
        for (int shade = 0; shade < shades && !found; ++shade) {
            const auto channel = [&](int value) {
                const int target = dark ? 255 : 0;
                return value + (target - value) * shade / (shades + 1);
            };
            const platform::Colour colour = platform::Colour::rgb(channel(base.red), channel(base.green), channel(base.blue));
            const platform::Pen candidates[] = {platform::Pen::styled(platform::PenStyle::Solid, 1, colour),
                                                platform::Pen::styled(platform::PenStyle::Dash, 1, colour),
                                                platform::Pen::styled(platform::PenStyle::Dot, 1, colour),
                                                platform::Pen::styled(platform::PenStyle::DashDot, 1, colour),
                                                platform::Pen::styled(platform::PenStyle::DashDotDot, 1, colour),
                                                platform::Pen::solid(2, colour)};
            for (const platform::Pen& candidate : candidates)
                if (!taken(i, candidate)) {
                    pens[i] = candidate;
                    found = true;
                    break;
                }
        }
    }
    return pens;
}

// A key entry: a short stroke of the curve's pen, then its name.
constexpr int kKeyStroke = 30; // long enough to show a dash and its gap
constexpr int kKeyGap = 4;
constexpr int kKeyColumnGap = 10;
constexpr int kKeyRow = 10;
// Between two strokes of one entry (the laws of a load case): wider than a dash's gap, so that each
// stroke reads whole.
constexpr int kKeyStrokeGap = 8;
// The stroke of its curve's pen before the label of a marked point: as long as a key's, to show a dash
// and its gap.
constexpr int kLabelSample = kKeyStroke;

// The width a key entry's strokes take before its text (nothing where it has none).
int StrokesWidth(std::size_t n)
{
    const int k = static_cast<int>(n);
    return k == 0 ? 0 : k * kKeyStroke + (k - 1) * kKeyStrokeGap + kKeyGap;
}

// A key entry's strokes, side by side from `x` on the line through `middle`.
void DrawKeyStrokes(platform::DeviceContext& dc, const std::vector<platform::Pen>& strokes, int x, int middle)
{
    for (const platform::Pen& pen : strokes) {
        dc.selectPen(pen);
        dc.moveTo(x, middle);
        dc.lineTo(x + kKeyStroke, middle);
        x += kKeyStroke + kKeyStrokeGap;
    }
}

// An axis title: pieces of text in their own fonts (entries of the font table), read one after the other.
struct TitlePiece {
    int font = 0;
    std::string text;
};
using TitleLine = std::vector<TitlePiece>;

// The most lines a key entry takes; beyond, its lines are written smaller (never cut).
constexpr int kMostKeyLines = 3;

// The width of a text in the font of an entry.
int ExtentIn(platform::DeviceContext& dc, int font, std::string_view text)
{
    g_TablePolices.SelectFont(dc, font);
    return text.empty() ? 0 : dc.textExtent(text).width;
}

// A line's pieces in their table's fonts.
std::vector<TextRun> RunsOf(platform::DeviceContext& dc, const TitleLine& line)
{
    std::vector<TextRun> runs;
    for (const TitlePiece& piece : line) {
        g_TablePolices.SelectFont(dc, piece.font);
        runs.push_back({dc.font(), piece.text});
    }
    return runs;
}

// Whether a line written in `room` units keeps its letters readable, narrowed no further than
// kLeastLetterWidth of their width.
bool LineReadable(platform::DeviceContext& dc, const TitleLine& line, int room)
{
    return RunsReadableInWidth(dc, RunsOf(dc, line), room);
}

// The fonts a line is drawn in so that it takes at most `room` units, as every fitted text of the pages
// (FitRunsToWidth): its table's fonts where it fits; else narrowed alike to the readable share at most;
// else smaller (never cut).
std::vector<platform::Font> LineFonts(platform::DeviceContext& dc, const TitleLine& line, int room)
{
    return FitRunsToWidth(dc, RunsOf(dc, line), room);
}

// A title laid out along an axis `room` units long: on one line where its letters stay readable
// (LineReadable), else broken at blanks on as few lines as keep them so (at most `mostLines`), the
// lines as even as the words allow.
std::vector<TitleLine> TitleLines(platform::DeviceContext& dc, const TitleLine& title, int room, int mostLines)
{
    // The words, each with the blank that follows it in its piece.
    struct Word {
        int font;
        std::string text; // with its blank
        int width, bare;  // with and without that blank
    };
    std::vector<Word> words;
    for (const TitlePiece& piece : title)
        for (std::size_t start = 0; start < piece.text.size();) {
            std::size_t end = piece.text.find(' ', start);
            end = end == std::string::npos ? piece.text.size() : end + 1;
            Word w{piece.font, piece.text.substr(start, end - start), 0, 0};
            w.width = ExtentIn(dc, w.font, w.text);
            w.bare = w.text.back() == ' ' ? ExtentIn(dc, w.font, std::string_view(w.text).substr(0, w.text.size() - 1)) : w.width;
            words.push_back(std::move(w));
            start = end;
        }
    const int n = static_cast<int>(words.size());
    // The words first .. last - 1 as a line: without the blank that ends it, pieces of one font together.
    auto lineOf = [&](int first, int last) {
        TitleLine line;
        for (int k = first; k < last; ++k) {
            std::string text = words[static_cast<std::size_t>(k)].text;
            if (k == last - 1 && !text.empty() && text.back() == ' ')
                text.pop_back();
            if (!line.empty() && line.back().font == words[static_cast<std::size_t>(k)].font)
                line.back().text += text;
            else
                line.push_back({words[static_cast<std::size_t>(k)].font, std::move(text)});
        }
        return line;
    };
    auto widthOf = [&](int first, int last) {
        int w = 0;
        for (int k = first; k < last; ++k)
            w += k == last - 1 ? words[static_cast<std::size_t>(k)].bare : words[static_cast<std::size_t>(k)].width;
        return w;
    };
    std::vector<TitleLine> best{title};
    if (n == 0 || LineReadable(dc, title, room))
        return best;
    for (int count = 2; count <= std::min(mostLines, n); ++count) {
        // The breaks that make the widest line the narrowest: widest[c][k], the least widest line of
        // the first k words on c lines, and where its last line starts.
        constexpr int kNone = std::numeric_limits<int>::max();
        std::vector<std::vector<int>> widest(static_cast<std::size_t>(count + 1), std::vector<int>(static_cast<std::size_t>(n + 1), kNone));
        std::vector<std::vector<int>> from(widest.size(), std::vector<int>(static_cast<std::size_t>(n + 1), 0));
        widest[0][0] = 0;
        for (int c = 1; c <= count; ++c)
            for (int k = c; k <= n; ++k)
                for (int j = c - 1; j < k; ++j) {
                    const int before = widest[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(j)];
                    if (before == kNone)
                        continue;
                    const int w = std::max(before, widthOf(j, k));
                    if (w < widest[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)]) {
                        widest[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)] = w;
                        from[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)] = j;
                    }
                }
        std::vector<TitleLine> lines(static_cast<std::size_t>(count));
        bool readable = true;
        for (int c = count, k = n; c > 0; --c) {
            const int j = from[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)];
            lines[static_cast<std::size_t>(c - 1)] = lineOf(j, k);
            readable = readable && LineReadable(dc, lines[static_cast<std::size_t>(c - 1)], room);
            k = j;
        }
        best = std::move(lines);
        if (readable)
            break;
    }
    return best;
}

// The width of a line of the key by a measure that is the same on every device: each letter half its
// font's height wide, a little more than the average of the key's bold letters. Whether the rows of a
// key have room on the chart decides whether a page follows for them, so the page count, which is
// taken on a device that measures no letters, comes out as the pages drawn.
constexpr double kEstimatedLetterWidth = 0.5;

int EstimatedWidth(std::string_view text, int font)
{
    const auto& f = g_TablePolices.m_fonts[static_cast<std::size_t>(std::clamp(font, 0, CTablePolices::kFontCount - 1))];
    const int height = f ? std::abs(f->height) : 8;
    return static_cast<int>(std::ceil(kEstimatedLetterWidth * height * static_cast<double>(platform::Utf8Length(text))));
}

int EstimatedWidth(const TitleLine& line)
{
    int w = 0;
    for (const TitlePiece& piece : line)
        w += EstimatedWidth(piece.text, piece.font);
    return w;
}

// The lines a line of the key takes in `room` units by that measure, broken at blanks (a word longer
// than the room a line of its own).
int EstimatedLines(const TitleLine& line, int room)
{
    int lines = 1, x = 0;
    for (const TitlePiece& piece : line) {
        const int blank = EstimatedWidth(" ", piece.font);
        for (std::size_t start = 0; start < piece.text.size();) {
            std::size_t end = piece.text.find(' ', start);
            end = end == std::string::npos ? piece.text.size() : end;
            const int w = EstimatedWidth(std::string_view(piece.text).substr(start, end - start), piece.font);
            if (x > 0 && x + w > room) {
                ++lines;
                x = 0;
            }
            x += w + blank;
            start = end + 1;
        }
    }
    return lines;
}

// The device of the trials of a chart's layout: it measures texts as `real` does (each text in each
// font once, the trials measuring the same words again and again) and keeps what a trial draws, the
// strokes and texts with the state they were drawn in, to draw it on `real` once the last trial is
// the one to keep. A trial that draws anything else (the chart draws nothing else) is drawn again on
// `real` itself.
class ChartTrialDC final : public platform::DeviceContext {
public:
    explicit ChartTrialDC(platform::DeviceContext& real) : DeviceContext(real.device()), real_(real) {}

    // A trial from the real device's state; what the last one drew is forgotten.
    void Start()
    {
        mutableState() = real_.state();
        drawn_.clear();
        other_ = false;
    }
    // Whether the trial drew something it cannot draw again.
    bool DrewOther() const { return other_; }
    // Draws what the trial drew on the real device, which is left in the state the trial ended in.
    void DrawOnReal()
    {
        for (const Drawn& d : drawn_) {
            Apply(d.state);
            if (!d.text) {
                real_.polyline(d.points);
            } else if (d.state.textAlign & platform::TextAlign::UpdateCP) {
                real_.moveTo(d.points.front());
                real_.textOut(0, 0, *d.text);
            } else {
                real_.textOut(d.points.front(), *d.text);
            }
        }
        Apply(state());
        real_.moveTo(state().currentPosition);
    }

protected:
    void paintPolyline(std::span<const platform::Point> points) override
    {
        drawn_.push_back({state(), {points.begin(), points.end()}, std::nullopt});
    }
    void paintText(platform::Point reference, std::string_view text) override
    {
        drawn_.push_back({state(), {reference}, std::string(text)});
    }
    void paintPolygon(std::span<const platform::Point>) override { other_ = true; }
    void paintRectangle(const platform::Rect&) override { other_ = true; }
    void paintRoundRect(const platform::Rect&, int, int) override { other_ = true; }
    void paintEllipse(const platform::Rect&) override { other_ = true; }
    void paintArc(ArcShape, const platform::Rect&, platform::Point, platform::Point) override { other_ = true; }
    void paintFillRect(const platform::Rect&, const platform::Brush&) override { other_ = true; }
    void paintTextBlock(const platform::TextBlock&) override { other_ = true; }
    void paintImage(const platform::Image&, const platform::Rect&) override { other_ = true; }
    int measureText(std::string_view text) override
    {
        Measured& font = Of(state().font);
        const auto [at, added] = font.widths.try_emplace(std::string(text), 0);
        if (added) {
            const platform::Font previous = real_.selectFont(state().font);
            at->second = real_.textWidth(text);
            real_.selectFont(previous);
        }
        return at->second;
    }
    platform::TextMetrics measureFont() override
    {
        Measured& font = Of(state().font);
        if (!font.metrics) {
            const platform::Font previous = real_.selectFont(state().font);
            font.metrics = real_.textMetrics();
            real_.selectFont(previous);
        }
        return *font.metrics;
    }

private:
    struct Drawn {
        platform::DcState state;
        std::vector<platform::Point> points; // a text: its reference point
        std::optional<std::string> text;
    };
    struct Measured {
        platform::Font font;
        std::optional<platform::TextMetrics> metrics;
        std::unordered_map<std::string, int> widths;
    };
    Measured& Of(const platform::Font& font)
    {
        for (Measured& m : measured_)
            if (m.font == font)
                return m;
        return measured_.emplace_back(Measured{font, std::nullopt, {}});
    }
    void Apply(const platform::DcState& s)
    {
        real_.selectPen(s.pen);
        real_.selectBrush(s.brush);
        real_.selectFont(s.font);
        real_.setTextColour(s.textColour);
        real_.setBackgroundColour(s.backgroundColour);
        real_.setBackgroundMode(s.backgroundMode);
        real_.setTextAlign(s.textAlign);
        real_.setPolyFillMode(s.polyFillMode);
    }

    platform::DeviceContext& real_;
    std::vector<Drawn> drawn_;
    bool other_ = false;
    std::vector<Measured> measured_;
};

// The height of a line of a title: that of its tallest font.
int TitleLineHeight(platform::DeviceContext& dc, const TitleLine& title)
{
    int h = 0;
    for (const TitlePiece& piece : title) {
        g_TablePolices.SelectFont(dc, piece.font);
        h = std::max(h, dc.textMetrics().height);
    }
    return h;
}

} // namespace

std::vector<bool> ResultSheetPainter::DrawCurveChartPass(const CGraphique& chart, int left, int top, int width, int height,
                                                        double minYSpan, const std::string& name,
                                                        const std::vector<bool>& answered)
{
    const CConfigSortie& cfg = project.ConfigSortie;
    const bool series = chart.bSerie;
    const auto& curves = chart.vCourbes;
    // A chart without a point has no range: nothing is drawn. The range is that of the points of every
    // curve: a curve left out (a load case without settlement, whose points are not numbers) neither
    // starts it nor empties it.
    double xMin = std::numeric_limits<double>::infinity(), xMax = -xMin;
    double yMin = 1e6, yMax = -1e6;
    for (const CCourbe& c : curves)
        for (std::size_t k = 0; k < c.vPoints.size(); ++k) {
            const CPointReel& p = c.vPoints[k];
            if (std::isfinite(p.dX)) {
                xMin = std::min(xMin, p.dX);
                xMax = std::max(xMax, p.dX);
            }
            if (At(c.vnUtilise, k).value_or(0) != 0 && std::isfinite(p.dY)) {
                yMin = std::min(yMin, p.dY);
                yMax = std::max(yMax, p.dY);
            }
            if (series && std::isfinite(p.dZ)) {
                yMin = std::min(yMin, p.dZ / 1000);
                yMax = std::max(yMax, p.dZ / 1000);
            }
        }
    // Nor is a chart none of whose points is drawn (every case of a footing at the ultimate limit
    // state has no settlement, c-φ data none at all).
    std::vector<bool> appended(curves.size(), false);
    if (!std::isfinite(xMin) || (xMin >= xMax && yMin >= yMax) || yMin > yMax)
        return appended;
    // Texts without a box: a label never hides a stroke, nor the gaps of a dashed curve the one under it.
    const platform::BackgroundMode background = dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    if (std::fabs(yMax - yMin) < 0.001)
        yMax = yMin + 0.1 * yMin;
    // A single abscissa or an all-zero value span has no scale: widen it to a unit about the value.
    if (!(xMax > xMin)) {
        xMin -= 0.5;
        xMax += 0.5;
    }
    if (!(yMax > yMin)) {
        yMin -= 0.5;
        yMax += 0.5;
    }
    const double dx = (xMax - xMin) / 12, dy = (yMax - yMin) / 12;
    xMin -= dx;
    xMax += dx;
    yMin -= dy;
    yMax += dy;
    if (minYSpan != -1 && minYSpan > yMax - yMin) {
        yMin = (yMin + yMax) / 2 - minYSpan / 2;
        yMax = yMin + minYSpan;
    }
    // The key of a chart that names its curves there: the curves drawn, in their order, in as many
    // columns as the frame's width holds, above the frame, which gives up the key's height.
    const auto named = [&](const CCourbe& c) { return !c.sNom.empty() && !(series && (c.sNom == "a" || c.sNom == GetText(31836))); };
    // A curve's value (a second parameter's, a result that does not vary) with the digits that come with
    // it, those of the table or page that gives the same figure: a second parameter as the series table
    // writes it ("L = 12.25"), a result as its page does ("250.543" reads "251").
    const auto legendValue = [](const CCourbe& c) {
        const bool valued = !(c.dValeur == 0 && c.sTexte.empty());
        if (!valued)
            return std::string();
        const double value =
            c.nDecimalesValeur >= 0 ? RoundToDecimals(c.dValeur, static_cast<unsigned>(std::min(c.nDecimalesValeur, 15))) : c.dValeur;
        const std::string figure =
            std::isfinite(value) ? platform::SignificantFigures(value, std::clamp(c.nChiffresValeur, 1, 17)) : std::string("-");
        return " = " + figure + " " + c.sTexte;
    };
    const auto drawnPoint = [](const CCourbe& c, std::size_t k) {
        return At(c.vnUtilise, k).value_or(0) != 0 && std::isfinite(c.vPoints[k].dX) && std::isfinite(c.vPoints[k].dY);
    };
    // The pens the curves are drawn with, which the key's strokes show.
    const std::vector<platform::Pen> pens = DistinctPens(curves);
    // A key entry: strokes of curves' pens side by side, then its text on one line or more (a name and
    // its value, a detail under it), `x` units right of the key's left edge from key row `row` down, the
    // text written in `room` units; `curves`, the curves whose strokes it shows.
    struct KeyEntry {
        std::vector<platform::Pen> strokes;
        TitleLine text;
        TitleLine detail = {};
        std::vector<TitleLine> lines = {};
        int x = 0, row = 0, room = 0;
        std::vector<std::size_t> curves = {};
        bool statesMean = false; // its lines give its curves' mean (a row of a load case, a detail)
    };
    const auto drawnCount = [](const CCourbe& c) {
        return std::min<std::size_t>(c.vPoints.size(), c.nNbPoints > 0 ? static_cast<std::size_t>(c.nNbPoints) : c.vPoints.size());
    };
    // The marked points of each curve (the reference value, 50 %) with the texts of their value and
    // abscissa; the second of a curve is its law's median, which stands at its mean.
    struct MarkedPoint {
        std::size_t curve;
        int index;
        std::string value, probability;
        bool median;
    };
    std::vector<MarkedPoint> markedPoints;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const CCourbe& c = curves[i];
        for (const auto& [index, median] : {std::pair{c.nPointMarque, false}, std::pair{c.nOption, true}}) {
            if (index < 0 || static_cast<std::size_t>(index) >= drawnCount(c))
                continue;
            const CPointReel& P = c.vPoints[static_cast<std::size_t>(index)];
            if (!std::isfinite(P.dX) || !std::isfinite(P.dY))
                continue;
            markedPoints.push_back({i, index, FillNum("%.3g", {P.dY}) + " " + chart.sUniteY, FillNum("%.3g", {P.dX}) + " " + chart.sUniteX,
                                    median});
        }
    }
    // What a key entry says of its curves' marked points where their labels stand nowhere on the chart:
    // their values in the order of its strokes (none: a dash); an entry that gives its curves' mean
    // leaves out their medians, which stand at it. Empty when it has nothing to say.
    const auto answersOf = [&](const std::vector<std::size_t>& of, bool statesMean) {
        std::string answers;
        bool any = false;
        for (std::size_t c : of) {
            std::string answer;
            for (const MarkedPoint& m : markedPoints)
                if (m.curve == c && !(statesMean && m.median))
                    answer += (answer.empty() ? "" : ", ") + platform::FormatChecked(GetText(52480), m.value, m.probability);
            any = any || !answer.empty();
            answers += (answers.empty() ? "" : " / ") + (answer.empty() ? std::string("\u2014") : answer);
        }
        return any ? answers : std::string();
    };
    // A line of an entry with those values after it.
    const auto withAnswers = [](TitleLine line, const std::string& answers) {
        if (!answers.empty() && !line.empty())
            line.back().text = platform::FormatChecked(GetText(52481), line.back().text, answers);
        return line;
    };
    // Whether the key gives the values of an entry's marked points from the start (`answered`: their
    // labels found no place on a trial of the chart).
    const auto answering = [&](const KeyEntry& e) {
        return std::any_of(e.curves.begin(), e.curves.end(), [&](std::size_t c) { return c < answered.size() && answered[c]; });
    };
    const auto textLeft = [](const KeyEntry& e) { return StrokesWidth(e.strokes.size()); };
    const auto widthOf = [&](const TitleLine& line) {
        int w = 0;
        for (const TitlePiece& piece : line)
            w += ExtentIn(dc, piece.font, piece.text);
        return w;
    };
    std::vector<KeyEntry> key;
    std::vector<std::size_t> keyed; // the curve of each entry of one curve
    if (chart.bCleCourbes) {
        for (std::size_t i = 0; i < curves.size(); ++i) {
            const CCourbe& c = curves[i];
            const std::size_t count = std::min<std::size_t>(c.vPoints.size(), c.nNbPoints > 0 ? static_cast<std::size_t>(c.nNbPoints) : c.vPoints.size());
            bool drawn = false;
            for (std::size_t k = 0; k < count && !drawn; ++k)
                drawn = drawnPoint(c, k);
            if (!drawn || !named(c))
                continue;
            KeyEntry e{{pens[i]}, {{c.bOption ? 21 : 19, c.sNom}}};
            if (const std::string value = legendValue(c); !value.empty())
                e.text.push_back({19, value});
            if (!c.sDetail.empty())
                e.detail = {{19, c.sDetail}};
            e.curves = {i};
            key.push_back(std::move(e));
            keyed.push_back(i);
        }
    }
    // The entries from row `first` down in `columns` columns `columnWidth` wide, row after row, each row
    // as high as its tallest entry: the key's rows down to its last.
    const auto place = [](std::vector<KeyEntry>& entries, std::size_t from, int first, int columns, int columnWidth) {
        int row = first, height = 0;
        for (std::size_t i = from; i < entries.size(); ++i) {
            const int column = static_cast<int>(i - from) % columns;
            if (column == 0 && i > from) {
                row += height;
                height = 0;
            }
            entries[i].x = column * columnWidth;
            entries[i].row = row;
            height = std::max(height, static_cast<int>(entries[i].lines.size()));
        }
        return row + height;
    };
    int keyRows = 0;
    // The rows of the key that the chart has no room for, which go on a page of their own (written
    // there by DrawCarriedKeys), and the entry of the chart's key that says on which page.
    std::vector<KeyEntry> carried, carriedHeading;
    std::optional<std::size_t> carriedReference;
    if (!key.empty()) {
        int widest = 0;
        for (const KeyEntry& e : key)
            widest = std::max(widest, textLeft(e) + std::max(widthOf(e.text), widthOf(e.detail)));
        const int keyColumnWidth = std::min(width, widest + kKeyColumnGap);
        const int columns = std::clamp(width / std::max(keyColumnWidth, 1), 1, static_cast<int>(key.size()));
        // The frame keeps at least half its height; a key that gives the values of marked points may
        // take two thirds of it.
        const auto fits = [&](int rows) { return rows * kKeyRow + 6 <= height / 2; };
        const auto withinTwoThirds = [&](int rows) { return rows * kKeyRow + 6 <= height * 2 / 3; };
        // Each curve an entry: its name, and under it its detail (each, or once for the curves that share
        // it; or none). An entry longer than the column (a load case and its limit state before the law,
        // the value of a result that does not vary after it) takes more lines, where its letters would
        // otherwise grow too narrow to read, and so does one with a detail: the entries then stand one
        // under the other.
        enum class Details { UnderEach, OnceEach, None };
        // A key laid out: its entries and its rows.
        struct Laid {
            std::vector<KeyEntry> entries;
            int rows = 0;
        };
        const auto layOut = [&](Details details) {
            std::vector<KeyEntry> entries = key;
            std::vector<std::string> written;
            for (KeyEntry& e : entries) {
                e.room = keyColumnWidth - textLeft(e);
                bool detailed = details != Details::None && !e.detail.empty();
                if (detailed && details == Details::OnceEach) {
                    detailed = std::find(written.begin(), written.end(), e.detail.front().text) == written.end();
                    if (detailed)
                        written.push_back(e.detail.front().text);
                }
                e.statesMean = detailed;
                const std::string answers = answering(e) ? answersOf(e.curves, detailed) : std::string();
                e.lines = TitleLines(dc, detailed ? e.text : withAnswers(e.text, answers), e.room, kMostKeyLines);
                if (detailed)
                    for (TitleLine& line : TitleLines(dc, withAnswers(e.detail, answers), e.room, kMostKeyLines))
                        e.lines.push_back(std::move(line));
            }
            const bool tall = std::any_of(entries.begin(), entries.end(), [](const KeyEntry& e) { return e.lines.size() > 1; });
            const int rows = place(entries, 0, 0, tall ? 1 : columns, keyColumnWidth);
            return Laid{std::move(entries), rows};
        };
        // The curves that share a row text (the two laws of a load case with their mean and standard
        // deviation, which both laws share) gathered on one row, a stroke of each one's pen before it,
        // then the curves that share none, each an entry of its own; a heading names what tells the
        // curves of a row apart, each law beside a black stroke of its pen's style. Every load case thus
        // has its mean and standard deviation, and the strokes before them say which curves they are of.
        std::vector<KeyEntry> heading, rows;
        {
            std::vector<std::string> variants, texts;
            for (std::size_t k = 0; k < key.size(); ++k) {
                const CCourbe& c = curves[keyed[k]];
                if (c.sLigneCle.empty())
                    continue;
                if (std::find(texts.begin(), texts.end(), c.sLigneCle) == texts.end())
                    texts.push_back(c.sLigneCle);
                if (!c.sVariante.empty() && std::find(variants.begin(), variants.end(), c.sVariante) == variants.end()) {
                    variants.push_back(c.sVariante);
                    platform::Pen sample = pens[keyed[k]];
                    sample.colour = g_TablePolices.Colour(0);
                    heading.push_back({{sample}, {{19, c.sVariante}}});
                }
            }
            for (const std::string& text : texts) {
                KeyEntry e{{}, {{19, text}}};
                for (std::size_t k = 0; k < key.size(); ++k)
                    if (curves[keyed[k]].sLigneCle == text) {
                        e.strokes.push_back(pens[keyed[k]]);
                        e.curves.push_back(keyed[k]);
                    }
                e.statesMean = true;
                rows.push_back(std::move(e));
            }
            if (!rows.empty())
                for (std::size_t k = 0; k < key.size(); ++k)
                    if (curves[keyed[k]].sLigneCle.empty()) {
                        rows.push_back(key[k]);
                        rows.back().statesMean = !key[k].detail.empty();
                    }
        }
        // Heading entries one after the other from key row `first`, on as many rows as the width needs;
        // the row after them.
        const auto layHeading = [&](std::vector<KeyEntry>& entries, int first) {
            int row = first;
            for (std::size_t i = 0, x = 0; i < entries.size(); ++i) {
                KeyEntry& e = entries[i];
                const int w = textLeft(e) + widthOf(e.text);
                if (x > 0 && static_cast<int>(x) + w > width) {
                    ++row;
                    x = 0;
                }
                e.room = std::min(widthOf(e.text), width - textLeft(e));
                e.lines = {e.text};
                e.row = row;
                e.x = static_cast<int>(x);
                x += static_cast<std::size_t>(w + kKeyStrokeGap);
            }
            return entries.empty() ? first : row + 1;
        };
        // Whether the gathered rows have room above the frame, by the measure of their texts that is the
        // same on every device (EstimatedLines): the heading's entries one after the other, then each row
        // on the lines its text takes beside its strokes, in half the chart's height; and with the values
        // of its curves' marked points after it (those the chart may find no place for), in two thirds.
        // Rows that have none go on a page of their own rather than be written smaller than the rest of
        // the page: this decides how many pages the sheet has, which the device's letters must not change.
        bool carry = false;
        if (!rows.empty()) {
            int headingWidth = EstimatedWidth({{19, chart.sTitreLignesCle}});
            for (const KeyEntry& e : heading)
                headingWidth += textLeft(e) + EstimatedWidth(e.text) + kKeyStrokeGap;
            const int headingLines = std::max(1, (headingWidth + width - 1) / std::max(width, 1));
            int lines = headingLines, withValues = headingLines;
            for (const KeyEntry& e : rows) {
                const int room = width - textLeft(e);
                const TitleLine& last = e.detail.empty() ? e.text : e.detail;
                const int name = e.detail.empty() ? 0 : EstimatedLines(e.text, room);
                lines += name + EstimatedLines(last, room);
                withValues += name + EstimatedLines(withAnswers(last, answersOf(e.curves, e.statesMean)), room);
            }
            carry = !fits(lines) || !withinTwoThirds(withValues);
        }
        Laid laid;
        bool placed = false;
        if (carry) {
            // The chart's key keeps the heading, then a line that says on which page the rows are.
            laid.entries = heading;
            const int headingRows = layHeading(laid.entries, 0);
            KeyEntry line{{}, {{19, std::string()}}};
            line.lines = {line.text};
            line.room = width;
            line.row = headingRows;
            carriedReference = laid.entries.size();
            laid.entries.push_back(std::move(line));
            laid.rows = headingRows + 1;
            carriedHeading = heading;
            carried = rows;
            // On their page each row is one line (its answers join it there).
            for (KeyEntry& e : carried) {
                e.lines = {e.text};
                if (!e.detail.empty()) {
                    e.lines.front().push_back({19, ", "});
                    e.lines.front().insert(e.lines.front().end(), e.detail.begin(), e.detail.end());
                }
            }
            placed = true;
        } else {
            laid = layOut(Details::UnderEach);
            bool gathered = false;
            if (!fits(laid.rows) && !rows.empty()) {
                std::vector<KeyEntry> entries = heading;
                if (!chart.sTitreLignesCle.empty())
                    entries.push_back({{}, {{19, chart.sTitreLignesCle}}});
                const int headingRows = layHeading(entries, 0);
                // The rows in as many columns as the widest leaves room for.
                const std::size_t firstRow = entries.size();
                entries.insert(entries.end(), rows.begin(), rows.end());
                int rowWidest = 0;
                for (std::size_t i = firstRow; i < entries.size(); ++i)
                    rowWidest = std::max(rowWidest, textLeft(entries[i]) + std::max(widthOf(entries[i].text), widthOf(entries[i].detail)));
                const int count = static_cast<int>(entries.size() - firstRow);
                const int rowColumns = std::clamp(width / std::max(rowWidest + kKeyColumnGap, 1), 1, count);
                const int columnWidth = rowColumns == 1 ? width : rowWidest + kKeyColumnGap;
                bool tall = false;
                for (std::size_t i = firstRow; i < entries.size(); ++i) {
                    KeyEntry& e = entries[i];
                    e.room = columnWidth - textLeft(e);
                    const std::string answers = answering(e) ? answersOf(e.curves, e.statesMean) : std::string();
                    e.lines = TitleLines(dc, e.detail.empty() ? withAnswers(e.text, answers) : e.text, e.room, kMostKeyLines);
                    if (!e.detail.empty())
                        for (TitleLine& line : TitleLines(dc, withAnswers(e.detail, answers), e.room, kMostKeyLines))
                            e.lines.push_back(std::move(line));
                    tall = tall || e.lines.size() > 1;
                }
                const int last = place(entries, firstRow, headingRows, tall ? 1 : rowColumns, columnWidth);
                // By the measure above the rows have room, with the values of marked points the chart
                // finds no place for too, and where the device's letters take a line more.
                if (withinTwoThirds(last)) {
                    laid = Laid{std::move(entries), last};
                    gathered = true;
                }
            }
            // A key without rows to gather: each detail once, then the names alone.
            if (!gathered && rows.empty() && !fits(laid.rows))
                laid = layOut(Details::OnceEach);
            if (!gathered && !fits(laid.rows))
                laid = layOut(Details::None);
            placed = gathered || fits(laid.rows);
        }
        if (placed) {
            key = std::move(laid.entries);
            keyRows = laid.rows;
        } else {
            key.clear();
        }
    }
    const int keyTop = top;
    if (keyRows > 0) {
        top += keyRows * kKeyRow + 6;
        height -= keyRows * kKeyRow + 6;
    }
    const int keyLeft = left;

    // The axis titles: the value's along the left side, read from the bottom up, the abscissa's under
    // the frame. A title too long for its axis takes more lines, for which the frame gives up room.
    TitleLine valueTitle;
    if (chart.bAfficherTitre) {
        std::string prefix = platform::FormatChecked(GetText(31823), chart.sLibelleAxe);
        if (project.calcModule == 0 && cfg.g_standard != 10 && series && cfg.nSeriesCurve == 1)
            prefix = GetText(31821);
        else if (project.calcModule == 0 && cfg.g_standard != 10 && series && cfg.nSeriesCurve == 2)
            prefix = GetText(31822);
        valueTitle = {{31, prefix}, {chart.bTitreGras ? 35 : 31, chart.sTitre}, {31, platform::FormatChecked("), %s", chart.sUniteY)}};
    } else {
        valueTitle = {{31, chart.sLibelleAxe}, {31, platform::FormatChecked(", %s", chart.sUniteY)}};
    }
    const TitleLine abscissaTitle = {{chart.bTitreGras ? 33 : 27, chart.sTitre}, {27, platform::FormatChecked(", %s", chart.sUniteX)}};
    const int valueLine = TitleLineHeight(dc, valueTitle), abscissaLine = TitleLineHeight(dc, abscissaTitle);

    // The graduations of each axis and their texts.
    struct Graduation {
        double at;
        std::string text;
    };
    // The graduations of a range, at least `least` apart: a step the span gives that is closer takes the
    // next of the steps 1, 2 and 5 times a power of ten.
    const auto graduations = [](double lo, double hi, bool values, double least = 0) {
        std::vector<Graduation> marks;
        if (const auto s = Split(hi - lo)) {
            const double n = (hi - lo) / s->second;
            // A value axis steps by a half from 5 powers of ten, the abscissa's from 2.
            double step = 0.1 * s->second;
            if (n > 7)
                step = s->second;
            else if (values ? n >= 5 : n >= 2)
                step = 0.5 * s->second;
            else if (n >= 2 || !values)
                step = 0.2 * s->second;
            while (step < least && std::isfinite(step)) {
                const auto m = Split(step);
                if (!m)
                    break;
                step = (m->first < 1.5 ? 2 : m->first < 3.5 ? 5 : 10) * m->second;
            }
            int drawn = 0;
            for (double g = FirstGraduation(lo, step); g <= hi && drawn < kMostGraduations && g + step > g; g += step, ++drawn)
                marks.push_back({g, FillNum("%g", {std::fabs(g) < 1e-12 * step ? 0.0 : g})});
        }
        return marks;
    };
    const std::vector<Graduation> xMarks = graduations(xMin, xMax, false);
    std::vector<Graduation> yMarks = graduations(yMin, yMax, true);
    // The value title stands clear of the widest value, the abscissa title under the lowest reach of the
    // turned abscissae (less the room above its capitals); where the texts of the graduations need more
    // room than usual, the frame gives it up, so that the titles stay inside the chart's box.
    int valueGap = kValueTitleGap, abscissaGap = kAbscissaTitleGap;
    g_TablePolices.SelectFont(dc, 16);
    for (const Graduation& g : yMarks)
        valueGap = std::max(valueGap, kValueMarkGap + dc.textExtent(g.text).width + 1);
    g_TablePolices.SelectFont(dc, 17);
    {
        const double angle = dc.font().escapement / 10.0 * std::acos(-1.0) / 180.0;
        const double ascent = dc.textMetrics().ascent;
        for (const Graduation& g : xMarks) {
            const double reach = kAbscissaMarkGap + dc.textExtent(g.text).width / 2.0 * std::fabs(std::sin(angle)) + ascent * std::fabs(std::cos(angle));
            abscissaGap = std::max(abscissaGap, static_cast<int>(std::ceil(reach)) - 2);
        }
    }
    left += valueGap - kValueTitleGap;
    width -= valueGap - kValueTitleGap;
    height -= abscissaGap - kAbscissaTitleGap;

    // Each title on as many lines as its axis needs, as long as the frame keeps half its width and
    // height; each title's lines only grow as the other takes room: this ends within a few rounds.
    const int mostValueLines = 1 + width / 2 / std::max(valueLine, 1), mostAbscissaLines = 1 + height / 2 / std::max(abscissaLine, 1);
    std::vector<TitleLine> valueLines{valueTitle}, abscissaLines{abscissaTitle};
    for (bool grown = true; grown;) {
        const std::size_t before = valueLines.size() + abscissaLines.size();
        abscissaLines = TitleLines(dc, abscissaTitle, width - static_cast<int>(valueLines.size() - 1) * valueLine, mostAbscissaLines);
        valueLines = TitleLines(dc, valueTitle, height - static_cast<int>(abscissaLines.size() - 1) * abscissaLine, mostValueLines);
        grown = valueLines.size() + abscissaLines.size() > before;
    }
    left += static_cast<int>(valueLines.size() - 1) * valueLine;
    width -= static_cast<int>(valueLines.size() - 1) * valueLine;
    height -= static_cast<int>(abscissaLines.size() - 1) * abscissaLine;
    // The values stand a line of their font apart at least: on a frame too short for the step of their
    // span (a key of many lines above it), a coarser step.
    {
        g_TablePolices.SelectFont(dc, 16);
        const double line = dc.textMetrics().height + 1;
        if (height > 0)
            yMarks = graduations(yMin, yMax, true, (yMax - yMin) * line / height);
    }
    res.rcGraphique = CRectangle{left, top, left + width, top + height};
    res.dGraphiqueXMin = xMin;
    res.dGraphiqueXMax = xMax;
    res.dGraphiqueYMin = yMin;
    res.dGraphiqueYMax = yMax;

    auto px = [&](double v) { return static_cast<int>(left + width * (v - xMin) / (xMax - xMin)); };
    auto pyUp = [&](double v) { return static_cast<int>(top + height * (yMax - v) / (yMax - yMin)); };
    auto py = [&](double v) {
        return chart.bAxeInverse ? static_cast<int>(top + height * (v - yMin) / (yMax - yMin)) : pyUp(v);
    };

    // 2. Value title along the left side, read from the bottom up, each line written from the top down
    // in pieces of their own fonts; its last line stands where a title of one line does.
    Colour(0);
    dc.setTextAlign(platform::TextAlign::UpdateCP | platform::TextAlign::Right | platform::TextAlign::Bottom);
    for (std::size_t l = 0; l < valueLines.size(); ++l) {
        const TitleLine& line = valueLines[l];
        const std::vector<platform::Font> fonts = LineFonts(dc, line, height);
        dc.moveTo(left - valueGap - static_cast<int>(valueLines.size() - 1 - l) * valueLine, top);
        for (std::size_t k = line.size(); k-- > 0;) {
            dc.selectFont(fonts[k]);
            dc.textOut(0, 0, line[k].text);
        }
    }

    // 3. Frame.
    Pen(0);
    g_TableStylos.SelectBrush(dc, 5);
    const platform::Point frame[] = {{left, top}, {left, top + height}, {left + width, top + height}, {left + width, top}, {left, top}};
    dc.polyline(frame);

    // 4. Abscissa title, from the middle of the axis; one too long for the right half starts further
    // left so that it ends with the frame (the chart's box ends a little further); its lines one under
    // the other.
    {
        dc.setTextAlign(platform::TextAlign::UpdateCP | platform::TextAlign::Left | platform::TextAlign::Top);
        std::vector<std::vector<platform::Font>> fonts;
        int widest = 0;
        for (const TitleLine& line : abscissaLines) {
            fonts.push_back(LineFonts(dc, line, width));
            int w = 0;
            for (std::size_t k = 0; k < line.size(); ++k) {
                dc.selectFont(fonts.back()[k]);
                w += line[k].text.empty() ? 0 : dc.textExtent(line[k].text).width;
            }
            widest = std::max(widest, w);
        }
        const int start = std::max(left, std::min(left + width / 2, left + width - widest));
        for (std::size_t l = 0; l < abscissaLines.size(); ++l) {
            dc.moveTo(start, top + height + abscissaGap + static_cast<int>(l) * abscissaLine);
            for (std::size_t k = 0; k < abscissaLines[l].size(); ++k) {
                dc.selectFont(fonts[l][k]);
                dc.textOut(0, 0, abscissaLines[l][k].text);
            }
        }
    }

    // 5.-6. Graduations.
    Font(17);
    dc.setTextAlign(platform::TextAlign::Centre | platform::TextAlign::Top);
    for (const Graduation& g : xMarks) {
        dc.moveTo(px(g.at), top + height - 3);
        dc.lineTo(px(g.at), top + height);
        dc.moveTo(px(g.at), top);
        dc.lineTo(px(g.at), top + 3);
        TextAt(px(g.at), top + height + kAbscissaMarkGap, g.text);
    }
    Font(16);
    dc.setTextAlign(platform::TextAlign::Right | platform::TextAlign::Baseline);
    for (const Graduation& g : yMarks) {
        dc.moveTo(left, py(g.at));
        dc.lineTo(left + 3, py(g.at));
        dc.moveTo(left + width, py(g.at));
        dc.lineTo(left + width - 3, py(g.at));
        TextAt(left - kValueMarkGap, py(g.at), g.text);
    }

    // Every stroke inside the frame is drawn before any label in it, so that each label knows every
    // stroke it must stay off; the labels go inside the frame, clear of its graduation ticks.
    LabelPlacer placer(platform::Rect{left + 4, top + 4, left + width - 4, top + height - 4});
    // Two labels side by side on one line keep a blank of their font apart: numbers never read as one.
    g_TablePolices.SelectFont(dc, 19);
    placer.KeepTextsApart(BlankWidth(dc));
    const auto line = [&](platform::Point a, platform::Point b) {
        dc.moveTo(a);
        dc.lineTo(b);
        placer.AddStroke(a, b);
    };
    const auto polyline = [&](std::span<const platform::Point> points) {
        dc.polyline(points);
        for (std::size_t k = 1; k < points.size(); ++k)
            placer.AddStroke(points[k - 1], points[k]);
    };
    // A label to place once every stroke is drawn: its text in pieces of their own fonts, its colour,
    // its place on an empty chart (top-left corner) and its anchor; the label of a curve's point may
    // be written in the curve's colour and after a stroke of its pen.
    struct PendingLabel {
        TitleLine pieces;
        int colour;
        platform::Point preferred;
        platform::Point from, to;
        std::optional<platform::Colour> ink = std::nullopt;
        std::optional<platform::Pen> sample = std::nullopt;
        bool answer = false; // a marked point's value or abscissa
        std::vector<std::size_t> sayers = {}; // the curves whose marked points it speaks for
    };
    std::vector<PendingLabel> pending;
    const auto sizeOf = [&](const TitleLine& pieces) {
        platform::Size size{0, 0};
        for (const TitlePiece& piece : pieces) {
            g_TablePolices.SelectFont(dc, piece.font);
            const platform::Size s = piece.text.empty() ? platform::Size{0, dc.textMetrics().height} : dc.textExtent(piece.text);
            size.width += s.width;
            size.height = std::max(size.height, s.height);
        }
        return size;
    };

    // 7. Zero lines of a series in the deep module.
    if (cfg.RunCalcKind() == 1 && project.calcModule == 1) {
        Pen(15);
        if (xMin < 0 && 0 < xMax)
            line({px(0), top}, {px(0), top + height});
        if (yMin < 0 && 0 < yMax)
            line({left, py(0)}, {left + width, py(0)});
    }

    // 8. Sloped marks from a point of a curve (the first, unless the chart names another) to the side of
    // the chart, each labelled two thirds of the way along it, above it when it goes right, below when left.
    struct Mark {
        int point;
        double slope;
        int side;
        const std::string* label;
        int pen;
    };
    const Mark marks[] = {{chart.nPoint1, chart.dPente1, chart.nOption1, &chart.sTexteLigne1, chart.pStylo1},
                          {chart.nPoint2, chart.dPente2, chart.nOption2, &chart.sTexteLigne2, chart.pStylo2}};
    const CCourbe& lined = curves[chart.nCourbeLignes > 0 && static_cast<std::size_t>(chart.nCourbeLignes) < curves.size()
                                      ? static_cast<std::size_t>(chart.nCourbeLignes)
                                      : 0];
    for (const Mark& m : marks) {
        if (m.point < 0 || static_cast<std::size_t>(m.point) >= lined.vPoints.size())
            continue;
        const CPointReel& P = lined.vPoints[static_cast<std::size_t>(m.point)];
        const double ex = m.side > 0 ? xMax : xMin;
        const double ey = P.dY + m.slope * (ex - P.dX);
        if (!std::isfinite(ey))
            continue;
        Pen(m.pen);
        const platform::Point from{px(P.dX), py(P.dY)}, to{px(ex), py(ey)};
        line(from, to);
        const TitleLine pieces{{9, *m.label}};
        const platform::Size size = sizeOf(pieces);
        const double tx = (2 * P.dX + ex) / 3, ty = (2 * P.dY + ey) / 3;
        const platform::Point preferred = m.side > 0 ? platform::Point{px(tx), py(ty) - 5 - size.height}
                                                     : platform::Point{px(tx) - size.width, py(ty) + 5};
        pending.push_back({pieces, 0, preferred, from, to});
    }

    // 9. Reference points projected on the axes, their value by the value axis's end of the line and their
    // abscissa by the abscissa axis's end.
    for (std::size_t i = 0; i < chart.vMarqueX.size(); ++i) {
        const double rx = chart.vMarqueX[i];
        const double ry = chart.MarkerY(i);
        if (!std::isfinite(rx) || !std::isfinite(ry))
            continue;
        const double xE = chart.MarkerInt1(i) > 0 ? xMax : xMin;
        const double yE = chart.MarkerInt2(i) > 0 ? yMax : yMin;
        Pen(chart.MarkerPen(i));
        const platform::Point onValueAxis{px(xE), py(ry)}, at{px(rx), py(ry)}, onAbscissaAxis{px(rx), py(yE)};
        line(onValueAxis, at);
        line(at, onAbscissaAxis);
        const TitleLine yLabel{{chart.MarkerFont1(i), i < chart.vMarqueTexte2.size() ? chart.vMarqueTexte2[i] : FillNum("%.2g", {ry})}};
        const TitleLine xLabel{{chart.MarkerFont2(i), i < chart.vMarqueTexte1.size() ? chart.vMarqueTexte1[i] : FillNum("%.2g", {rx})}};
        const platform::Size ySize = sizeOf(yLabel), xSize = sizeOf(xLabel);
        pending.push_back({yLabel, 0,
                           chart.MarkerInt1(i) > 0 ? platform::Point{onValueAxis.x - 3 - ySize.width, at.y - 2 - ySize.height}
                                                   : platform::Point{onValueAxis.x + 3, at.y - 2 - ySize.height},
                           onValueAxis, at});
        pending.push_back({xLabel, 0,
                           chart.MarkerInt2(i) > 0 ? platform::Point{at.x + 3 - xSize.width, onAbscissaAxis.y + 5}
                                                   : platform::Point{at.x + 3, onAbscissaAxis.y - 20},
                           at, onAbscissaAxis});
    }

    // 10. Curves, each in a pen of its own.
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const CCourbe& c = curves[i];
        const std::size_t count = drawnCount(c);
        dc.selectPen(pens[i]);
        // Each run of drawn points is one stroke, so that a dashed or dotted pen keeps its pattern along
        // the curve; a point left out breaks it.
        std::vector<platform::Point> run;
        for (std::size_t k = 0; k <= count; ++k) {
            if (k < count && drawnPoint(c, k)) {
                run.push_back({px(c.vPoints[k].dX), py(c.vPoints[k].dY)});
                continue;
            }
            if (run.size() > 1)
                polyline(run);
            run.clear();
        }
    }

    // 11. The second series of the series chart, from the points' third coordinate.
    if (series) {
        Pen(15);
        std::size_t drawn = curves.size();
        if (cfg.g_foundationKind == 3 && project.FondationProf.bVerifierBeton && drawn > 0)
            --drawn;
        for (std::size_t j = 0; j < drawn; ++j) {
            std::vector<platform::Point> pts;
            for (const CPointReel& p : curves[j].vPoints)
                if (std::isfinite(p.dX) && std::isfinite(p.dZ))
                    pts.push_back({px(p.dX), pyUp(p.dZ / 1000)});
            if (pts.size() > 1)
                polyline(pts);
        }
    }

    // 12. The marked points of each curve (the reference value, 50 %): the lines that project the point
    // on the axes, its value under its horizontal line halfway to the value axis, its abscissa left of its
    // vertical line halfway down to the foot.
    struct Marked {
        platform::Point at;
        std::string value, probability;
        std::size_t curve;
        bool median;
    };
    std::vector<Marked> marked;
    for (const MarkedPoint& m : markedPoints) {
        const CPointReel& P = curves[m.curve].vPoints[static_cast<std::size_t>(m.index)];
        const platform::Point at{px(P.dX), py(P.dY)};
        Pen(16);
        const platform::Point projection[] = {{left, at.y}, at, {at.x, top + height}};
        polyline(projection);
        marked.push_back({at, m.value, m.probability, m.curve, m.median});
    }

    // 13. The labels: the curves' legends at their ends where no key names them, the marked points'
    // values and abscissae, the sloped marks' and the reference points' texts.
    std::vector<PendingLabel> labels;
    if (keyRows == 0) {
        // Half the height of font entry 19: a legend sits on its curve's end.
        const int h = g_TablePolices.m_fonts[19] ? std::abs(g_TablePolices.m_fonts[19]->height) / 2 : 4;
        for (const CCourbe& c : curves) {
            const std::size_t count = drawnCount(c);
            if (count == 0 || !named(c))
                continue;
            const CPointReel& last = c.vPoints[count - 1];
            if (!std::isfinite(last.dX) || !std::isfinite(last.dY))
                continue;
            TitleLine pieces{{c.bOption ? 21 : 19, c.sNom}};
            if (const std::string value = legendValue(c); !value.empty())
                pieces.push_back({19, value});
            const platform::Size size = sizeOf(pieces);
            const platform::Point end{px(last.dX), py(last.dY)};
            labels.push_back({pieces, 0, {end.x + 2, end.y + h - size.height}, end, end});
        }
    }
    // A marked point's value and probability say which curve they belong to: each is written in its
    // curve's colour and, on a chart of several curves, after a stroke of the curve's pen, as the key
    // shows it (the two laws of a load case share a colour and differ by their strokes). What the curves
    // of several marked points say alike at one place (the mean at 50 % of both laws, the probability
    // asked about) is written once, after no stroke, in their colour where they share one, else grey.
    const auto shown = std::count_if(curves.begin(), curves.end(), [&](const CCourbe& c) {
        for (std::size_t k = 0; k < drawnCount(c); ++k)
            if (drawnPoint(c, k))
                return true;
        return false;
    });
    for (const Marked& m : marked) {
        const auto mark = [&](const std::string Marked::*text, bool alongValues) {
            std::vector<std::size_t> sharing{m.curve};
            for (const Marked& o : marked)
                if (o.curve != m.curve && o.*text == m.*text &&
                    std::abs(alongValues ? o.at.y - m.at.y : o.at.x - m.at.x) <= 1)
                    sharing.push_back(o.curve);
            const bool oneColour = std::all_of(sharing.begin(), sharing.end(),
                                               [&](std::size_t c) { return pens[c].colour == pens[m.curve].colour; });
            PendingLabel label{{{19, m.*text}}, 1, {}, {}, {}};
            label.answer = true;
            label.sayers = sharing;
            if (oneColour)
                label.ink = pens[m.curve].colour;
            if (sharing.size() == 1 && shown > 1)
                label.sample = pens[m.curve];
            platform::Size size = sizeOf(label.pieces);
            if (label.sample)
                size.width += kLabelSample + kKeyGap;
            if (alongValues) {
                label.preferred = {(m.at.x + left) / 2 - size.width, m.at.y + 2};
                label.from = {left, m.at.y};
                label.to = m.at;
            } else {
                label.preferred = {m.at.x - 2 - size.width, (m.at.y + top + height) / 2};
                label.from = m.at;
                label.to = {m.at.x, top + height};
            }
            labels.push_back(std::move(label));
        };
        mark(&Marked::value, true);
        mark(&Marked::probability, false);
    }
    labels.insert(labels.end(), pending.begin(), pending.end());
    // A marked point's label stands only where it is clear of every curve and label: one that finds no
    // such place is left out, and the values of its point are written in its curve's row of the key
    // (on the chart or on the page of the rows it has no room for). On a chart whose key names no
    // curve, it stands at its own place rather than be lost.
    const auto entryOf = [&](std::size_t curve) -> KeyEntry* {
        for (std::vector<KeyEntry>* entries : {&key, &carried})
            for (KeyEntry& e : *entries)
                if (std::find(e.curves.begin(), e.curves.end(), curve) != e.curves.end())
                    return &e;
        return nullptr;
    };
    struct LeftOut {
        std::size_t curve;
        std::string text;
        platform::Point from, to;
        bool median;
    };
    // Whether the key gives from the start what a marked point's label says: the values of the
    // curve's marked points are in its entry (`answered`), the median's where the entry does not give
    // the mean at which it stands.
    const auto saidInKey = [&](std::size_t curve, bool median) {
        if (curve >= answered.size() || !answered[curve])
            return false;
        const KeyEntry* e = entryOf(curve);
        return e != nullptr && !(median && e->statesMean);
    };
    std::vector<LeftOut> leftOut;
    std::vector<bool> unanswered(curves.size(), false);
    // The labels placed, drawn once every answer's place is known.
    struct Standing {
        const PendingLabel* label;
        LabelPlacer::Placed at;
        std::vector<std::size_t> values; // the curves whose marked points' value it gives
    };
    std::vector<Standing> standing;
    std::size_t answerLabel = 0;
    for (const PendingLabel& l : labels) {
        std::string text;
        for (const TitlePiece& piece : l.pieces)
            text += piece.text;
        platform::Size size = sizeOf(l.pieces);
        if (l.sample)
            size.width += kLabelSample + kKeyGap;
        // The answers' labels come two by marked point, in their order.
        const Marked* point = l.answer ? &marked[answerLabel++ / 2] : nullptr;
        // What the key says is not said again on the chart.
        if (point && std::all_of(l.sayers.begin(), l.sayers.end(), [&](std::size_t c) { return saidInKey(c, point->median); }))
            continue;
        const bool keyed = point && entryOf(point->curve) != nullptr;
        // A marked point's value or abscissa names its curve (or the curves that share it).
        placer.NameCurve(l.answer && l.sayers.size() == 1 ? static_cast<int>(l.sayers.front()) : -1);
        const std::optional<LabelPlacer::Placed> at =
            keyed ? placer.PlaceIfClear(text, size, l.preferred, l.from, l.to, LabelPlacer::kReach, true)
                  : placer.Place(text, size, l.preferred, l.from, l.to);
        if (!at) {
            if (keyed)
                leftOut.push_back({point->curve, text, l.from, l.to, point->median});
            continue;
        }
        // A marked point's value, which its key row may give in its place (its abscissa may be shared).
        standing.push_back({&l, *at, keyed && answerLabel % 2 == 1 ? l.sayers : std::vector<std::size_t>{}});
    }

    // A label left out that says what one placed after it at a like anchor says (the abscissa shared
    // by the laws of a case) is on the chart after all.
    for (const LeftOut& o : leftOut)
        if (!placer.SaysAgain(o.text, o.from, o.to)) {
            // A median's value is the mean its entry may give already.
            const KeyEntry* e = entryOf(o.curve);
            if (!(o.median && e != nullptr && e->statesMean))
                unanswered[o.curve] = true;
        }
    // The values of the marked points of an entry one of whose labels stands nowhere, after the entry's
    // last line; the values' labels of the entry's curves are then not written, so that each is given
    // once. On the chart this comes after its key was laid out: DrawCurveChart has the key give them
    // from the start, so that the line that holds them is laid out with them.
    std::vector<bool> inKey(curves.size(), false);
    for (std::size_t c = 0; c < curves.size() && c < answered.size(); ++c)
        inKey[c] = answered[c];
    for (std::vector<KeyEntry>* entries : {&key, &carried})
        for (KeyEntry& e : *entries) {
            if (e.lines.empty() || answering(e) ||
                std::none_of(e.curves.begin(), e.curves.end(), [&](std::size_t c) { return unanswered[c]; }))
                continue;
            for (std::size_t c : e.curves) {
                inKey[c] = true;
                if (entries == &key)
                    appended[c] = true;
            }
            TitlePiece& last = e.lines.back().back();
            last.text = withAnswers({last}, answersOf(e.curves, e.statesMean)).back().text;
        }

    for (const Standing& standingLabel : standing) {
        // A value that a curve not written in the key shares still stands for that curve.
        if (!standingLabel.values.empty() &&
            std::all_of(standingLabel.values.begin(), standingLabel.values.end(), [&](std::size_t c) { return inKey[c]; }))
            continue;
        const PendingLabel& l = *standingLabel.label;
        const std::optional<LabelPlacer::Placed> at = standingLabel.at;
        const platform::Colour ink = l.ink.value_or(g_TablePolices.Colour(l.colour));
        if (at->leader) {
            dc.selectPen(platform::Pen::solid(1, ink));
            dc.moveTo(at->leader->first);
            dc.lineTo(at->leader->second);
        }
        int textLeft = at->box.left;
        if (l.sample) {
            const int middle = (at->box.top + at->box.bottom) / 2;
            dc.selectPen(*l.sample);
            dc.moveTo(at->box.left, middle);
            dc.lineTo(at->box.left + kLabelSample, middle);
            textLeft += kLabelSample + kKeyGap;
        }
        dc.setTextColour(ink);
        dc.setTextAlign(platform::TextAlign::UpdateCP | platform::TextAlign::Left | platform::TextAlign::Top);
        dc.moveTo(textLeft, at->box.top);
        for (const TitlePiece& piece : l.pieces) {
            g_TablePolices.SelectFont(dc, piece.font);
            if (!piece.text.empty())
                dc.textOut(0, 0, piece.text);
        }
    }

    // The key: each entry's strokes and its text, row after row, column after column.
    for (const KeyEntry& e : key) {
        const int ex = keyLeft + e.x;
        const int ey = keyTop + e.row * kKeyRow;
        DrawKeyStrokes(dc, e.strokes, ex, ey + kKeyRow / 2);
        Colour(0);
        dc.setTextAlign(platform::TextAlign::UpdateCP | platform::TextAlign::Left | platform::TextAlign::Top);
        for (std::size_t l = 0; l < e.lines.size(); ++l) {
            dc.moveTo(ex + textLeft(e), ey + static_cast<int>(l) * kKeyRow);
            const std::vector<platform::Font> fonts = LineFonts(dc, e.lines[l], e.room);
            for (std::size_t k = 0; k < e.lines[l].size(); ++k) {
                dc.selectFont(fonts[k]);
                if (!e.lines[l][k].text.empty())
                    dc.textOut(0, 0, e.lines[l][k].text);
            }
        }
    }
    // The rows the chart had no room for, each with its answers, for their page.
    if (carriedReference) {
        CarriedKey block;
        block.name = name.empty() ? chart.sTitre : name;
        const auto rowOf = [](const KeyEntry& e) {
            CarriedKeyRow row{e.strokes, {}};
            for (const TitleLine& line : e.lines.empty() ? std::vector<TitleLine>{e.text} : e.lines)
                for (const TitlePiece& piece : line)
                    row.pieces.emplace_back(piece.font, piece.text);
            return row;
        };
        for (const KeyEntry& e : carriedHeading)
            block.heading.push_back(rowOf(e));
        for (const KeyEntry& e : carried)
            block.rows.push_back(rowOf(e));
        const KeyEntry& line = key[*carriedReference];
        block.reference = {keyLeft + line.x, keyTop + line.row * kKeyRow};
        block.referenceRoom = line.room;
        carriedKeys.push_back(std::move(block));
    }
    dc.setBackgroundMode(background);
    return appended;
}

void ResultSheetPainter::DrawCurveChart(const CGraphique& chart, int left, int top, int width, int height, double minYSpan,
                                        const std::string& name)
{
    // The labels of a chart's marked points that find no place on it are given in the key, on the
    // lines of their curves' entries; the key then takes more lines, the frame less height, and so
    // more labels may find none. Trials of the chart find the entries that give them until no more
    // come, a few at most, each laying its key out with those of the trial before from the start; the
    // last is the chart drawn. The page count needs no trial: where the key's rows go does not hang on
    // them.
    const bool marks = !counting && chart.bCleCourbes && std::any_of(chart.vCourbes.begin(), chart.vCourbes.end(), [](const CCourbe& c) {
                           return c.nPointMarque >= 0 || c.nOption >= 0;
                       });
    std::vector<bool> answered(chart.vCourbes.size(), false);
    if (!marks) {
        DrawCurveChartPass(chart, left, top, width, height, minYSpan, name, answered);
        return;
    }
    constexpr int kMostTrials = 4;
    ChartTrialDC trialDc(dc);
    std::vector<CarriedKey> carried;
    for (int trial = 0;; ++trial) {
        trialDc.Start();
        ResultSheetPainter painter(trialDc, project);
        painter.x = x;
        painter.y = y;
        const std::vector<bool> appended = painter.DrawCurveChartPass(chart, left, top, width, height, minYSpan, name, answered);
        carried = std::move(painter.carriedKeys);
        bool more = false;
        for (std::size_t c = 0; c < appended.size() && c < answered.size(); ++c)
            if (appended[c] && !answered[c])
                answered[c] = more = true;
        if (!more || trial + 1 == kMostTrials || trialDc.DrewOther())
            break;
    }
    if (trialDc.DrewOther()) {
        DrawCurveChartPass(chart, left, top, width, height, minYSpan, name, answered);
        return;
    }
    trialDc.DrawOnReal();
    carriedKeys.insert(carriedKeys.end(), std::make_move_iterator(carried.begin()), std::make_move_iterator(carried.end()));
}

// The rows of the charts' keys that their charts had no room for, on pages after the sheet's own: each
// chart's under a heading that names the chart and says what its rows give, then the laws its strokes
// tell apart, each after a black stroke of its style, in a frame; each row a key row high, its strokes
// before its text, in the key's letters, the texts of a chart's rows starting one under the other. A
// chart's rows that a page has no room for go on at the top of the next, under the same heading. The
// line left for it in each chart's key says on which page its rows start.
void ResultSheetPainter::DrawCarriedKeys()
{
    if (carriedKeys.empty())
        return;
    const platform::BackgroundMode background = dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    const int left = x + 10, right = x + 740;
    const int inside = left + 5, room = right - 5 - inside;
    constexpr int kTitle = 22, kGap = 12;
    int page = res.nNbPages;
    int yy = y + kPageStep * page + 10;
    const auto bottom = [&]() { return y + kPageStep * page + kBodyBottom; };
    // A row's strokes from `from`, then its pieces from `textFrom`, fitted to end inside the frame.
    const auto row = [&](const CarriedKeyRow& r, int from, int textFrom, int top) {
        DrawKeyStrokes(dc, r.strokes, from, top + kKeyRow / 2);
        TitleLine line;
        for (const auto& [font, text] : r.pieces)
            line.push_back({font, text});
        const std::vector<platform::Font> fonts = LineFonts(dc, line, right - 5 - textFrom);
        Colour(0);
        dc.setTextAlign(platform::TextAlign::UpdateCP | platform::TextAlign::Left | platform::TextAlign::Top);
        dc.moveTo(textFrom, top);
        for (std::size_t k = 0; k < line.size(); ++k) {
            dc.selectFont(fonts[k]);
            if (!line[k].text.empty())
                dc.textOut(0, 0, line[k].text);
        }
    };
    for (const CarriedKey& block : carriedKeys) {
        std::size_t strokes = 0;
        for (const CarriedKeyRow& r : block.rows)
            strokes = std::max(strokes, r.strokes.size());
        const int textFrom = inside + StrokesWidth(strokes);
        const int headingHeight = kTitle + (block.heading.empty() ? 0 : kKeyRow + 4);
        std::size_t next = 0;
        for (bool first = true; first || next < block.rows.size(); first = false) {
            // A heading with a row under it at least.
            if (yy + headingHeight + kKeyRow + 4 > bottom()) {
                ++page;
                yy = y + kPageStep * page + 10;
            }
            if (first) {
                Font(19);
                Colour(0);
                dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
                const std::string where = FormatText(TextId(52808), page + 1);
                const std::optional<platform::Font> previous = FitTo(where, block.referenceRoom);
                TextAt(block.reference.x, block.reference.y, where);
                if (previous)
                    dc.selectFont(*previous);
            }
            const int top = yy;
            Font(26);
            Colour(0);
            dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
            const std::string title = FormatText(TextId(52809), block.name.c_str());
            const std::optional<platform::Font> previous = FitTo(title, room);
            TextAt(inside, yy + 2, title);
            if (previous)
                dc.selectFont(*previous);
            yy += kTitle;
            if (!block.heading.empty()) {
                int hx = inside;
                for (const CarriedKeyRow& h : block.heading) {
                    const int from = hx + StrokesWidth(h.strokes.size());
                    row(h, hx, from, yy);
                    TitleLine line;
                    for (const auto& [font, text] : h.pieces)
                        line.push_back({font, text});
                    int w = 0;
                    for (const TitlePiece& piece : line)
                        w += ExtentIn(dc, piece.font, piece.text);
                    hx = from + w + kKeyStrokeGap;
                }
                yy += kKeyRow + 4;
            }
            for (; next < block.rows.size() && yy + kKeyRow + 4 <= bottom(); ++next, yy += kKeyRow)
                row(block.rows[next], inside, textFrom, yy);
            Pen(0);
            Frame(left, top, right, yy + 4);
            yy += 4 + kGap;
        }
    }
    res.nNbPages = page + 1;
    dc.setBackgroundMode(background);
}

} // namespace resultsheet
