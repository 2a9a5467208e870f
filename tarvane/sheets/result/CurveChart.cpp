// The result curve chart: the curves of a chart record in a framed box with graduated axes, axis
// titles, curve legends, sloped marks, reference points and projected points; the series chart
// adds a second series per curve from the points' third coordinate.

#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/NumberText.h"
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

void ResultSheetPainter::DrawCurveChart(const CGraphique& chart, int left, int top, int width, int height, double minYSpan)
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
    if (!std::isfinite(xMin) || (xMin >= xMax && yMin >= yMax) || yMin > yMax)
        return;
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
    };
    const auto textLeft = [](const KeyEntry& e) {
        const int n = static_cast<int>(e.strokes.size());
        return n == 0 ? 0 : n * kKeyStroke + (n - 1) * kKeyStrokeGap + kKeyGap;
    };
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
    int keyRows = 0, keyPitch = kKeyRow;
    if (!key.empty()) {
        int widest = 0;
        for (const KeyEntry& e : key)
            widest = std::max(widest, textLeft(e) + std::max(widthOf(e.text), widthOf(e.detail)));
        const int keyColumnWidth = std::min(width, widest + kKeyColumnGap);
        const int columns = std::clamp(width / std::max(keyColumnWidth, 1), 1, static_cast<int>(key.size()));
        // The frame keeps at least half its height.
        const auto fits = [&](int rows) { return rows * kKeyRow + 6 <= height / 2; };
        // Each curve an entry: its name, and under it its detail (each, or once for the curves that share
        // it: the mean and standard deviation of a load case, the same under both laws; or none). An entry
        // longer than the column (a load case and its limit state before the law, the value of a result
        // that does not vary after it) takes more lines, where its letters would otherwise grow too
        // narrow to read, and so does one with a detail: the entries then stand one under the other.
        enum class Details { UnderEach, OnceEach, None };
        // A key laid out: its entries, its rows and their pitch.
        struct Laid {
            std::vector<KeyEntry> entries;
            int rows = 0, pitch = kKeyRow;
        };
        const auto layOut = [&](Details details) {
            std::vector<KeyEntry> entries = key;
            std::vector<std::string> written;
            for (KeyEntry& e : entries) {
                e.room = keyColumnWidth - textLeft(e);
                e.lines = TitleLines(dc, e.text, e.room, kMostKeyLines);
                if (details == Details::None || e.detail.empty())
                    continue;
                if (details == Details::OnceEach) {
                    if (std::find(written.begin(), written.end(), e.detail.front().text) != written.end())
                        continue;
                    written.push_back(e.detail.front().text);
                }
                for (TitleLine& line : TitleLines(dc, e.detail, e.room, kMostKeyLines))
                    e.lines.push_back(std::move(line));
            }
            const bool tall = std::any_of(entries.begin(), entries.end(), [](const KeyEntry& e) { return e.lines.size() > 1; });
            const int rows = place(entries, 0, 0, tall ? 1 : columns, keyColumnWidth);
            return Laid{std::move(entries), rows, kKeyRow};
        };
        // The curves that share a row text (the two laws of a load case and their mean and standard
        // deviation) gathered on one row, a stroke of each one's pen before it, under a heading that names
        // what tells the curves of a row apart (each law beside a black stroke of its pen's style) and
        // what the rows give. Every row is written however many there are: where they are more than the
        // frame's half holds, closer together in smaller letters.
        const auto gather = [&]() -> std::optional<Laid> {
            std::vector<std::string> variants, rows;
            std::vector<KeyEntry> entries;
            for (std::size_t k = 0; k < key.size(); ++k) {
                const CCourbe& c = curves[keyed[k]];
                if (c.sLigneCle.empty())
                    continue;
                if (std::find(rows.begin(), rows.end(), c.sLigneCle) == rows.end())
                    rows.push_back(c.sLigneCle);
                if (!c.sVariante.empty() && std::find(variants.begin(), variants.end(), c.sVariante) == variants.end()) {
                    variants.push_back(c.sVariante);
                    platform::Pen sample = pens[keyed[k]];
                    sample.colour = g_TablePolices.Colour(0);
                    entries.push_back({{sample}, {{19, c.sVariante}}});
                }
            }
            if (rows.empty())
                return std::nullopt;
            if (!chart.sTitreLignesCle.empty())
                entries.push_back({{}, {{19, chart.sTitreLignesCle}}});
            // The heading's entries one after the other, on as many rows as the width needs.
            int headingRows = 0;
            for (std::size_t i = 0, x = 0; i < entries.size(); ++i) {
                KeyEntry& e = entries[i];
                const int w = textLeft(e) + widthOf(e.text);
                if (x > 0 && static_cast<int>(x) + w > width) {
                    ++headingRows;
                    x = 0;
                }
                e.room = std::min(widthOf(e.text), width - textLeft(e));
                e.lines = {e.text};
                e.row = headingRows;
                x += static_cast<std::size_t>(w + kKeyStrokeGap);
            }
            const std::size_t headingEntries = entries.size();
            headingRows = entries.empty() ? 0 : headingRows + 1;
            // The rows, then the curves that share none, in as many columns as the widest leaves room for.
            const std::size_t firstRow = entries.size();
            for (const std::string& text : rows) {
                KeyEntry e{{}, {{19, text}}};
                for (std::size_t k = 0; k < key.size(); ++k)
                    if (curves[keyed[k]].sLigneCle == text) {
                        e.strokes.push_back(pens[keyed[k]]);
                        e.curves.push_back(keyed[k]);
                    }
                entries.push_back(std::move(e));
            }
            for (std::size_t k = 0; k < key.size(); ++k)
                if (curves[keyed[k]].sLigneCle.empty())
                    entries.push_back(key[k]);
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
                e.lines = TitleLines(dc, e.text, e.room, kMostKeyLines);
                if (!e.detail.empty())
                    for (TitleLine& line : TitleLines(dc, e.detail, e.room, kMostKeyLines))
                        e.lines.push_back(std::move(line));
                tall = tall || e.lines.size() > 1;
            }
            const int last = place(entries, firstRow, headingRows, tall ? 1 : rowColumns, columnWidth);
            // Rows more than the frame's half holds stand closer, their letters smaller alike: the
            // heading's entries of a row follow one another at the width of their smaller letters.
            const int pitch = fits(last) ? kKeyRow : std::max(1, (height / 2 - 6) / std::max(last, 1));
            for (std::size_t i = 0, x = 0; i < headingEntries; ++i) {
                KeyEntry& e = entries[i];
                if (i == 0 || entries[i - 1].row != e.row)
                    x = 0;
                e.room = pitch < kKeyRow ? e.room * pitch / kKeyRow + 1 : e.room;
                e.x = static_cast<int>(x);
                x += static_cast<std::size_t>(textLeft(e) + e.room + kKeyStrokeGap);
            }
            return Laid{std::move(entries), last, pitch};
        };
        Laid laid = layOut(Details::UnderEach);
        if (!fits(laid.rows))
            laid = layOut(Details::OnceEach);
        bool gathered = false;
        if (!fits(laid.rows))
            if (std::optional<Laid> rows = gather()) {
                laid = std::move(*rows);
                gathered = true;
            }
        if (!gathered && !fits(laid.rows))
            laid = layOut(Details::None);
        if (gathered || fits(laid.rows)) {
            key = std::move(laid.entries);
            keyRows = laid.rows;
            keyPitch = laid.pitch;
        } else {
            key.clear();
        }
    }
    const int keyTop = top;
    if (keyRows > 0) {
        top += keyRows * keyPitch + 6;
        height -= keyRows * keyPitch + 6;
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
    const auto drawnCount = [](const CCourbe& c) {
        return std::min<std::size_t>(c.vPoints.size(), c.nNbPoints > 0 ? static_cast<std::size_t>(c.nNbPoints) : c.vPoints.size());
    };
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
    };
    std::vector<Marked> marked;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const CCourbe& c = curves[i];
        for (int index : {c.nPointMarque, c.nOption}) {
            if (index < 0 || static_cast<std::size_t>(index) >= drawnCount(c))
                continue;
            const CPointReel& P = c.vPoints[static_cast<std::size_t>(index)];
            if (!std::isfinite(P.dX) || !std::isfinite(P.dY))
                continue;
            const platform::Point at{px(P.dX), py(P.dY)};
            Pen(16);
            const platform::Point projection[] = {{left, at.y}, at, {at.x, top + height}};
            polyline(projection);
            marked.push_back({at, FillNum("%.3g", {P.dY}) + " " + chart.sUniteY, FillNum("%.3g", {P.dX}) + " " + chart.sUniteX, i});
        }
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
    // such place is left out, and the values of its point are written in its curve's row of the key. On
    // a chart whose key names no curve, it stands at its own place rather than be lost.
    const auto entryOf = [&](std::size_t curve) -> KeyEntry* {
        for (KeyEntry& e : key)
            if (std::find(e.curves.begin(), e.curves.end(), curve) != e.curves.end())
                return &e;
        return nullptr;
    };
    struct LeftOut {
        std::size_t curve;
        std::string text;
        platform::Point from, to;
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
        const Marked* answered = l.answer ? &marked[answerLabel++ / 2] : nullptr;
        const bool keyed = answered && entryOf(answered->curve) != nullptr;
        // A marked point's value or abscissa names its curve (or the curves that share it).
        placer.NameCurve(l.answer && l.sayers.size() == 1 ? static_cast<int>(l.sayers.front()) : -1);
        const std::optional<LabelPlacer::Placed> at =
            keyed ? placer.PlaceIfClear(text, size, l.preferred, l.from, l.to, LabelPlacer::kReach, true)
                  : placer.Place(text, size, l.preferred, l.from, l.to);
        if (!at) {
            if (keyed)
                leftOut.push_back({answered->curve, text, l.from, l.to});
            continue;
        }
        // A marked point's value, which its key row may give in its place (its abscissa may be shared).
        standing.push_back({&l, *at, keyed && answerLabel % 2 == 1 ? l.sayers : std::vector<std::size_t>{}});
    }

    // A label left out that says what one placed after it at a like anchor says (the abscissa shared
    // by the laws of a case) is on the chart after all.
    for (const LeftOut& o : leftOut)
        if (!placer.SaysAgain(o.text, o.from, o.to))
            unanswered[o.curve] = true;
    // The values of the marked points of an entry one of whose labels stands nowhere, after the entry's
    // last line, in the order of its strokes (none: a dash); the values' labels of the entry's curves
    // are then not written, so that each is given once.
    std::vector<bool> inKey(curves.size(), false);
    for (KeyEntry& e : key) {
        if (e.lines.empty() || std::none_of(e.curves.begin(), e.curves.end(), [&](std::size_t c) { return unanswered[c]; }))
            continue;
        std::string answers;
        for (std::size_t c : e.curves) {
            inKey[c] = true;
            std::string answer;
            for (const Marked& m : marked)
                if (m.curve == c)
                    answer += (answer.empty() ? "" : ", ") + platform::FormatChecked(GetText(52480), m.value, m.probability);
            answers += (answers.empty() ? "" : " / ") + (answer.empty() ? std::string("\u2014") : answer);
        }
        TitlePiece& last = e.lines.back().back();
        last.text = platform::FormatChecked(GetText(52481), last.text, answers);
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

    // The key: each entry's strokes and its text, row after row, column after column; rows closer than
    // a key row are written in letters smaller alike.
    for (const KeyEntry& e : key) {
        const int ex = keyLeft + e.x;
        const int ey = keyTop + e.row * keyPitch;
        int sx = ex;
        for (const platform::Pen& pen : e.strokes) {
            dc.selectPen(pen);
            dc.moveTo(sx, ey + keyPitch / 2);
            dc.lineTo(sx + kKeyStroke, ey + keyPitch / 2);
            sx += kKeyStroke + kKeyStrokeGap;
        }
        Colour(0);
        dc.setTextAlign(platform::TextAlign::UpdateCP | platform::TextAlign::Left | platform::TextAlign::Top);
        for (std::size_t l = 0; l < e.lines.size(); ++l) {
            dc.moveTo(ex + textLeft(e), ey + static_cast<int>(l) * keyPitch);
            std::vector<platform::Font> fonts = LineFonts(dc, e.lines[l], e.room);
            if (keyPitch < kKeyRow)
                for (platform::Font& f : fonts) {
                    const int h = std::max(1, std::abs(f.height) * keyPitch / kKeyRow);
                    f.height = f.height < 0 ? -h : h;
                    f.width = f.width * keyPitch / kKeyRow;
                }
            for (std::size_t k = 0; k < e.lines[l].size(); ++k) {
                dc.selectFont(fonts[k]);
                if (!e.lines[l][k].text.empty())
                    dc.textOut(0, 0, e.lines[l][k].text);
            }
        }
    }
    dc.setBackgroundMode(background);
}

} // namespace resultsheet
