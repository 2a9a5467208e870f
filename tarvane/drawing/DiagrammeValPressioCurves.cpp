// The sounding plot of the data sketch: value-column frames and headers, title and legend, the curves
// with their point labels, the value columns, the c-phi strip and the improved values of stone columns.
#include "tarvane/drawing/DiagrammeValPressio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Utf8.h"
#include "tarvane/drawing/DiagrammeValPressioSupport.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/model/EnumTexts.h"

using namespace sketch;

namespace {

bool Deep() { return Module() == 1; }
bool PileGroupColumns() { return Deep() && ((TestKind() == 0 && FoundationKind() == 5) || FoundationKind() == 6); }

struct SeriesLook {
    int curvePen, dottedPen, colour, equivalentPen;
};

SeriesLook LookOf(int kind)
{
    switch (kind) {
    case 0: return {4, 6, 2, 5};
    case 1: return {8, 11, 3, 9};
    case 2: return {30, 31, 7, 29};
    default: return {0, 2, 0, -1};
    }
}

// A soil category code stored as a double, or "-" when it is no code.
std::string Category(double code, int standard)
{
    if (!std::isfinite(code) || code < 0 || code > 1e6)
        return "-";
    return GetSoilCategoryName(static_cast<unsigned>(code), standard);
}

// A word shortened to its first `keep` letters and a point when it has more than one letter
// beyond them ("moyennement" -> "moye."), each part of a hyphenated word alike ("marno-calc."); a
// trailing comma goes with the cut. Words in brackets (the category's letter) stay whole.
std::string ShortWord(const std::u32string& word, std::size_t keep)
{
    if (word.empty() || word.front() == U'(' || word.back() == U')')
        return platform::encodeUtf8(word);
    std::string out;
    std::size_t start = 0;
    while (start <= word.size()) {
        const std::size_t hyphen = std::min(word.find(U'-', start), word.size());
        std::u32string part = word.substr(start, hyphen - start);
        const bool comma = !part.empty() && (part.back() == U',' || part.back() == U';');
        const std::size_t letters = part.size() - (comma ? 1 : 0);
        if (letters > keep + 1)
            part = part.substr(0, keep) + U".";
        out += platform::encodeUtf8(part);
        if (hyphen < word.size())
            out += "-";
        start = hyphen + 1;
    }
    return out;
}

// Words wrapped at blanks into lines of at most `room` units in the device's font; nothing when
// they take more than `most` lines or a word alone is wider than the room.
std::optional<std::vector<std::string>> WrapWithin(platform::DeviceContext& dc, const std::vector<std::string>& words,
                                                   int room, int most)
{
    for (const std::string& word : words)
        if (dc.textExtent(word).width > room)
            return std::nullopt;
    std::vector<std::string> lines = WrapWords(dc, words, room);
    if (static_cast<int>(lines.size()) > most)
        return std::nullopt;
    return lines;
}

// How a soil category name is drawn in a column `room` units wide and `height` high (its layers): the
// lines and the font. A name must be told from every other, so none of it is left out: the whole name
// wrapped at blanks, its letters narrowed while they read (kLeastLetterWidth), else smaller down to
// kLeastCategoryHeight; else the same with its long words shortened, a letter at a time, each keeping its
// start ("Sables, graves moye. comp. (B)"), so that the kind, the qualifier and the letter all stay and
// read; else the shortest form in letters as narrow as the lines need.
struct CategoryLayout {
    std::vector<std::string> lines;
    platform::Font font;
};

// The least height of the letters of a category name before its words are shortened: a cell of 8 units
// holds an em of 8 / 1.15 units, 5.3 points on the printed page (7 units printed 4.7 points, below what
// a page's smallest texts stand at).
constexpr int kLeastCategoryHeight = 8;

// The height of a line of the selected font.
int LineHeight(platform::DeviceContext& dc)
{
    return std::max(1, dc.textExtent("Ag").height);
}

CategoryLayout LayOutCategory(platform::DeviceContext& dc, const std::string& name, int room, int height)
{
    const platform::Font natural = dc.font();
    std::vector<std::u32string> words;
    std::size_t longest = 0;
    for (std::size_t start = 0; start < name.size();) {
        const std::size_t end = std::min(name.find(' ', start), name.size());
        if (end > start) {
            words.push_back(platform::decodeUtf8(std::string_view(name).substr(start, end - start)));
            longest = std::max(longest, words.back().size());
        }
        start = end + 1;
    }
    auto form = [&](std::size_t keep) {
        std::vector<std::string> out;
        for (const std::u32string& word : words)
            out.push_back(ShortWord(word, keep));
        return out;
    };
    // The words in `base` with letters `width` units wide on average, narrower still where the widest word
    // needs; with `readableOnly`, only where that keeps them readable.
    auto attempt = [&](const std::vector<std::string>& shown, const platform::Font& base, int width,
                       bool readableOnly) -> std::optional<CategoryLayout> {
        dc.selectFont(base);
        const int average = std::max(1, dc.textMetrics().averageCharWidth);
        const int least = LeastReadableWidth(dc);
        platform::Font font = base;
        if (width < average)
            font.width = std::max(1, width);
        dc.selectFont(font);
        std::string widest;
        for (const std::string& word : shown)
            if (dc.textExtent(word).width > dc.textExtent(widest).width)
                widest = word;
        CondenseToWidth(dc, widest, room);
        CategoryLayout layout{{}, dc.font()};
        // A word narrowed beyond reading is shortened rather ("Übergangsböden" in a narrow column).
        const bool readable = !readableOnly || dc.font().width == 0 || dc.font().width >= least;
        const auto lines = WrapWithin(dc, shown, room, std::max(1, height / LineHeight(dc)));
        dc.selectFont(natural);
        if (!lines || !readable)
            return std::nullopt;
        layout.lines = *lines;
        return layout;
    };
    // A form in letters of `base` narrowed a tenth of their width at a time while they read.
    auto readable = [&](const std::vector<std::string>& shown, const platform::Font& base) -> std::optional<CategoryLayout> {
        dc.selectFont(base);
        const int average = std::max(1, dc.textMetrics().averageCharWidth);
        dc.selectFont(natural);
        const int step = std::max(1, average / 10);
        for (int width = average; width >= 1; width -= step)
            if (auto layout = attempt(shown, base, width, true))
                return layout;
        return std::nullopt;
    };
    // The whole name, then shorter and shorter forms, each in the column's letters, then smaller ones.
    constexpr std::size_t kShortest = 3;
    const int tallest = std::abs(natural.height);
    std::vector<std::string> tried;
    for (std::size_t keep = std::max(longest, kShortest); keep >= kShortest; --keep) {
        const std::vector<std::string> shown = form(keep);
        if (shown == tried)
            continue;
        tried = shown;
        for (int h = tallest; h >= std::min(kLeastCategoryHeight, tallest); --h)
            if (auto layout = readable(shown, h == tallest ? natural : platform::FontAtHeight(natural, h)))
                return *layout;
    }
    const std::vector<std::string> shortest = form(kShortest);
    dc.selectFont(natural);
    const int average = std::max(1, dc.textMetrics().averageCharWidth);
    for (int width = average; width >= 1; --width)
        if (auto layout = attempt(shortest, natural, width, false))
            return *layout;
    // Not even one word a line fits: a word a line, each as narrow as the room needs.
    return {shortest, natural};
}

} // namespace

void CDiagrammeValPressio::DrawColumnFrames(platform::DeviceContext& dc)
{
    const int L = m_plotLeft, T = m_plotTop, W = m_plotWidth, R = L + W, B = T + m_plotHeight;
    auto at = [&](double f) { return L + ToCoord(f * W); };
    auto column = [&](int x1, int x2) {
        Pen(dc, 0);
        const platform::Point frame[] = {{x1, T}, {x2, T}, {x2, B}, {x1, B}};
        dc.polyline(frame);
    };
    auto header = [&](int font, int xh, std::string_view text) {
        Font(dc, font);
        TextColour(dc, 0);
        Align(dc, kCentreBottom);
        Text(dc, xh, T - 2, text);
    };
    const int tk = TestKind(), fk = FoundationKind();
    if (!Deep() && tk == 0) {
        column(R, L + 12 * W / 10);
        header(m_fonts.c, L + 11 * W / 10, "a");
    } else if (Deep() && tk == 0 && fk == 2) {
        column(R, L + 12 * W / 10);
        column(L + 12 * W / 10, at(1.35));
        header(m_fonts.c, L + 11 * W / 10, "a");
        header(m_fonts.c, at(1.275), "g");
    } else if (Deep() && tk == 0 && fk == 3) {
        column(R, L + 12 * W / 10);
        header(m_fonts.f, L + 11 * W / 10, GetText(30001));
    } else if (PileGroupColumns()) {
        column(R, at(1.15));
        column(at(1.15), at(1.35));
        header(m_fonts.c, at(1.075), "a");
        header(m_fonts.f, at(1.25), GetText(30001));
    } else if (!Deep() && tk == 1) {
        column(R, L + 12 * W / 10);
        header(m_fonts.f, L + 11 * W / 10, GetText(30002));
    } else if (Deep() && tk == 1) {
        column(R, L + 12 * W / 10);
        column(L + 12 * W / 10, at(1.35));
        header(m_fonts.d, L + 11 * W / 10, GetText(30001));
        header(m_fonts.d, at(1.275), GetText(30003));
    }
    if (Deep() && tk == 0 && fk == 4) {
        column(R, at(1.2));
        column(at(1.2), at(1.55));
        column(at(1.55), at(1.9));
        header(m_fonts.f, at(1.1), "α");
        header(m_fonts.f, at(1.375), "γ (kN/m³)");
        header(m_fonts.f, at(1.725), GetText(30001));
    } else if (Deep() && tk == 4) {
        column(R, at(1.15));
        column(at(1.15), at(1.55));
        column(at(1.55), L + 19 * W / 10);
        header(m_fonts.c, at(1.075), "j,°");
        header(m_fonts.d, at(1.35), GetText(30001));
        header(m_fonts.d, at(1.725), GetText(30004));
    }
}

void CDiagrammeValPressio::DrawTitleAndLegend(platform::DeviceContext& dc, int x, int y, int w, int h)
{
    const int R = m_plotLeft + m_plotWidth;
    const int tk = TestKind(), fk = FoundationKind();
    Font(dc, m_fonts.e);
    Align(dc, kLeftTop);
    TextColour(dc, 0);
    const std::string title = tk == 0 ? GetText(30031) : std::string();
    Text(dc, m_plotLeft - 10, y + h / 100, title);
    const int titleRight = m_plotLeft - 10 + (title.empty() ? 0 : dc.textExtent(title).width);

    int xr = R - 30;
    const int y1 = y + h / 100;
    Font(dc, m_fonts.f);
    // The second row at least one text line below the first: on a sketch of the page's height the
    // two rows are closer than the font is high, and the second would cover the first.
    const int y2 = std::max(y + (3 * h) / 100, y1 + dc.textExtent(GetText(30008)).height);
    // On a narrow sketch (the result page's) the title would run into the pressuremeter legend,
    // drawn right-aligned on the same row: the legend and its samples move right past the title.
    int shift = 0;
    if (tk == 0) {
        const int legendWidth = std::max(dc.textExtent(GetText(30008)).width, dc.textExtent(GetText(30009)).width);
        const int legendLeft = (Deep() && fk == 4 ? R + 10 : xr) - legendWidth;
        shift = std::max(0, titleRight + 8 - legendLeft);
    }
    xr += shift;
    // The second legend column (xr + 120, right-aligned) moves right, with its samples, when its
    // longest text would reach back over the first column's samples ("verbesserter pl (MPa)").
    int second = 0;
    if (Deep() && tk == 0) {
        int width = 0;
        for (int id : fk == 2 ? std::vector<int>{30010, 30011} : fk == 4 ? std::vector<int>{30038}
                                                              : fk == 5 || fk == 6 ? std::vector<int>{30012}
                                                                                   : std::vector<int>{})
            width = std::max(width, dc.textExtent(GetText(id)).width);
        second = std::max(0, (xr + 25 + 8) - (xr + 120 - width));
    }
    Align(dc, kRightTop);
    auto legend = [&](int lx, int ly, int id) { Text(dc, lx, ly, GetText(id)); };
    if (!Deep()) {
        switch (tk) {
        case 0: legend(xr, y1, 30008); legend(xr, y2, 30009); break;
        case 1: legend(xr, y1, 30006); break;
        case 2: legend(xr, y1, 30005); break;
        case 3: legend(xr, y1, 30007); break;
        default: break;
        }
    } else if (fk == 4) {
        xr = R + 10 + shift;
        legend(xr, y1, 30008);
        legend(xr, y2, 30009);
        legend(xr + 120 + second, y1, 30038);
    } else if (fk == 2 || fk == 3 || fk == 5 || fk == 6) {
        if (tk == 0) {
            legend(xr, y1, 30008);
            legend(xr, y2, 30009);
            if (fk == 2) {
                legend(xr + 120 + second, y1, 30010);
                legend(xr + 120 + second, y2, 30011);
            } else if (fk == 5 || fk == 6) {
                legend(xr + 120 + second, y1, 30012);
            }
        } else if (tk == 1) {
            legend(xr, y1, 30006);
        } else if (tk == 4) {
            legend(xr, y1, 30013);
        }
    }
    // Samples: two markers joined by a line in the pen the second one left selected.
    const int y1s = y1 + 8, y2s = y2 + 8;
    auto sample = [&](int kind, int xa, int xb, int ys) {
        CPointCroquis a{0, kind, 0, xa, ys};
        CPointCroquis b{0, kind, 0, xb, ys};
        a.Draw(dc, false);
        b.Draw(dc, false);
        Line(dc, xa, ys, xb, ys);
    };
    const bool kind0 = (!Deep() && tk >= 0 && tk <= 3) || (Deep() && tk == 0 && fk >= 2 && fk <= 6) ||
                       (Deep() && (tk == 1 || tk == 4));
    if (kind0)
        sample(0, xr + 10, xr + 25, y1s);
    if (tk == 0)
        sample(1, xr + 10, xr + 25, y2s);
    if ((Deep() && tk == 0 && fk == 5) || (Deep() && fk == 6))
        sample(2, R + 100 + shift + second, R + 115 + shift + second, y1s);
    if (Deep() && tk == 0 && fk == 2) {
        Pen(dc, 5);
        Brush(dc, 0);
        Line(dc, R + 100 + shift + second, y1s, R + 115 + shift + second, y1s);
        Pen(dc, 9);
        Brush(dc, 1);
        Line(dc, R + 100 + shift + second, y2s, R + 115 + shift + second, y2s);
    }
    if (Deep() && tk == 0 && fk == 4) {
        Pen(dc, 31);
        Brush(dc, 7);
        sample(3, xr + 130 + second, xr + 145 + second, y1s);
    }

    // A probabilistic calculation says what the values' labels hold, on the first row, after whatever
    // that row already holds (a legend moved right past the title takes its samples with it, and the
    // text never runs into the last marker). Where the first row leaves no room for it inside the
    // sketch, it stands on the second row after what that row holds (rigid inclusions), or else at the
    // foot of the sketch, under the plot (stone columns, both rows full), rather than run over the box
    // beside the sketch.
    if (CalcKind() == 2) {
        constexpr int kMarker = 2; // half the size of a sample's marker
        int rowEnd = kind0 ? xr + 25 + kMarker : R;
        if (Deep() && tk == 0 && fk == 2)
            rowEnd = std::max(rowEnd, R + 115 + shift + second);
        if (Deep() && tk == 0 && fk == 4)
            rowEnd = std::max(rowEnd, xr + 145 + second + kMarker);
        if ((Deep() && tk == 0 && fk == 5) || (Deep() && fk == 6))
            rowEnd = std::max(rowEnd, R + 115 + shift + second + kMarker);
        int secondRowEnd = tk == 0 ? xr + 25 + kMarker : R;
        if (Deep() && tk == 0 && fk == 2)
            secondRowEnd = std::max(secondRowEnd, R + 115 + shift + second);
        Font(dc, m_fonts.f);
        TextColour(dc, 0);
        Align(dc, kLeftTop);
        const std::string text = GetText(30014);
        const int width = dc.textExtent(text).width;
        const int first = std::max(R + 10, rowEnd + 6);
        const int below = std::max(R + 10, secondRowEnd + 6);
        const int foot = m_plotTop + m_plotHeight + 3;
        if (first + width <= x + w)
            Text(dc, first, y1, text);
        else if (below + width <= x + w)
            Text(dc, below, y2, text);
        else if (foot + dc.textExtent(text).height <= y + h - 1) {
            m_footText = TextCellAt(dc, m_plotLeft, foot, text);
            Text(dc, m_plotLeft, foot, text);
        }
        else
            Text(dc, first, y1, text);
    }
}

void CDiagrammeValPressio::DrawSecondSounding(platform::DeviceContext& dc)
{
    if (!(Deep() && TestKind() == 0 && FoundationKind() == 4))
        return;
    // The platform's depths, with the millimetre its values may start and end past them.
    const double base = g_InclusionRigide.dProfBase - g_InclusionRigide.dLongueur + 0.01;
    const double top = base - 0.02 - g_InclusionRigide.dEpaisseurMatelas;
    for (const auto& series : m_secondSeries) {
        if (series.empty())
            continue;
        const int k = series.front().kind;
        Pen(dc, k == 0 ? 6 : k == 1 ? 11 : k == 3 ? 31 : 0);
        std::vector<platform::Point> points;
        const int count = std::min<int>(m_secondCount, static_cast<int>(series.size()));
        for (int i = 0; i < count; ++i)
            points.push_back({series[i].x, series[i].y});
        dc.polyline(points);
        if (m_plotLabels)
            for (std::size_t i = 1; i < points.size(); ++i)
                if (points[i - 1] != points[i])
                    m_plotLabels->AddStroke(points[i - 1], points[i]);
        // Where the platform's sounding runs along the soil's, its label of a point says what the soil's
        // says there and is written once. The platform's value, which the calculation takes over its
        // whole thickness, always shows, once: at the platform's top; the markers below it are kept clear.
        // Whether the point and the next are the platform's, one value held from one down to the other.
        const auto heldOn = [&](int j) {
            return j >= 0 && j + 1 < count && series[j].depth >= top && series[j + 1].depth <= base &&
                   series[j + 1].depth > series[j].depth && series[j + 1].value == series[j].value;
        };
        for (int i = 0; i < count; ++i) {
            series[i].Draw(dc, Selected(1) && g_SelectionCroquis.m_index == i);
            const bool platformBelow = i + 1 < count && heldOn(i - 1);
            const bool mustShow = i == 0 || i == count - 1 || !std::isfinite(series[i].value) || (heldOn(i) && !heldOn(i - 1));
            if (platformBelow) {
                KeepMarker(series[i]);
            } else if (TakesValueLabel(series[i], kPlatformCurves + k, mustShow)) {
                AddValueLabel(series[i], "%.3g", 0, i, m_fonts.h, k == 0 ? 2 : k == 1 ? 3 : k == 3 ? 7 : 0, kPlatformCurves + k, mustShow);
                // The soil's value where the platform starts or ends between two of the sounding's depths.
                const std::vector<double>& depths = m_sounding.vProfondeur;
                if (!m_valueLabels.empty() && !heldOn(i) &&
                    std::none_of(depths.begin(), depths.end(), [&](double z) { return std::abs(z - series[i].depth) < 1e-6; }))
                    m_valueLabels.back().between = true;
            }
        }
    }
}

void CDiagrammeValPressio::DrawSoundingCurves(platform::DeviceContext& dc, int x, int w)
{
    const int tk = TestKind(), fk = FoundationKind();
    int drawn = 0;
    if (!Deep())
        drawn = tk == 0 ? 2 : (tk >= 1 && tk <= 3) ? 1 : 0;
    else
        drawn = tk == 0 ? ((fk == 5 || fk == 6) ? 3 : 2) : (tk == 1 || tk == 4) ? 1 : 0;

    const bool equivalentShown = g_FeuilleResultat.bValeurHautExtrapolee || g_FeuilleResultat.bModuleHautExtrapole ||
                                 g_FeuilleResultat.bValeurHautExtrapolee2;
    const double equivalent[3] = {g_FeuilleResultat.dValeurHautExtrapolee, g_FeuilleResultat.dModuleHautExtrapole,
                                  g_FeuilleResultat.dValeurHautExtrapolee2};
    const bool equivalentFlag[3] = {g_FeuilleResultat.bValeurHautExtrapolee, g_FeuilleResultat.bModuleHautExtrapole,
                                    g_FeuilleResultat.bValeurHautExtrapolee2};

    int firstDrawn = -1;
    for (int s = 0; s < drawn && s < 3; ++s) {
        const auto& series = m_series[s];
        const int count = std::min<int>(m_pointCount, static_cast<int>(series.size()));
        if (count == 0)
            continue;
        if (firstDrawn < 0)
            firstDrawn = s;
        const int k = series.front().kind;
        const SeriesLook look = LookOf(k);

        if (ResultsShown() && equivalentShown && CalcKind() == 0 && fk != 1 && k >= 0 && k < 3 && equivalentFlag[k] &&
            look.equivalentPen >= 0) {
            Pen(dc, look.equivalentPen);
            TextColour(dc, look.colour);
            const int X = ValueToX(equivalent[k]);
            const double reference = fk == 3 ? g_FondationProf.dProfBase - g_FondationProf.dLongueur : 0.0;
            const int Yr = DepthToScreen(reference);
            PlotLine(dc, X, Yr, series.front().x, series.front().y);
            Font(dc, m_fonts.h);
            // Beside the top of its line, its foot on the level; at the plot's top, its top under it, never up
            // among the value axis' numbers; inside the plot, where it is placed with the other texts there.
            const std::string text = Num("(%g)", equivalent[k]);
            const platform::Size size = dc.textExtent(text);
            const bool under = Yr - size.height < m_plotTop + 1;
            const int tx = std::min(X + 3, m_plotLeft + m_plotWidth - 3 - size.width);
            Align(dc, under ? kLeftTop : kLeftBottom);
            PlotText(dc, tx, under ? Yr + 1 : Yr, text, {X, Yr}, {X, Yr});
        }

        Pen(dc, look.curvePen);
        dc.moveTo(series.front().x, series.front().y);
        for (int i = 1; i < count; ++i) {
            if (Deep() && fk == 3 && i < static_cast<int>(m_sounding.vbAjoute.size()) && m_sounding.vbAjoute[i] &&
                m_sounding.vProfondeur[i] < 0)
                Pen(dc, look.dottedPen);
            dc.lineTo(series[i].x, series[i].y);
            // A segment of no length, between two points drawn at one place, is no stroke of its own.
            if (m_plotLabels && (series[i - 1].x != series[i].x || series[i - 1].y != series[i].y))
                m_plotLabels->AddStroke({series[i - 1].x, series[i - 1].y}, {series[i].x, series[i].y});
        }

        // A marker identical to the one just drawn is not drawn again (a dense sounding would cost a frame
        // many times over). The points' labels are placed with the plot's others, once the plot is drawn.
        platform::Point lastMarker{-1000000, -1000000};
        for (int i = 0; i < count; ++i) {
            const bool highlighted = Selected(1) && g_SelectionCroquis.m_index == i;
            const platform::Point at{series[i].x, series[i].y};
            if (highlighted || at != lastMarker || i == count - 1) {
                Align(dc, kLeftBottom);
                series[i].Draw(dc, highlighted);
                lastMarker = highlighted ? platform::Point{-1000000, -1000000} : at;
            }
            const bool mustShow = i == 0 || i == count - 1 || !std::isfinite(series[i].value);
            if (TakesValueLabel(series[i], s, mustShow))
                AddValueLabel(series[i], "%.3g", s == 0 ? 1 : s == 1 ? 2 : 5, i, m_fonts.d, look.colour, s, mustShow);
        }
        // The value columns stand right of the plot, away from every curve: drawing them again for each
        // further series would put the same text on the same place.
        if (s == firstDrawn)
            DrawColumns(dc, count, x, w);
    }
}

void CDiagrammeValPressio::DrawColumns(platform::DeviceContext& dc, int count, int x, int w)
{
    // A dense sounding (points closer than a line of text) would print the entries of its points on top
    // of each other in an unreadable smear: a point's entries are written only where they stand below
    // those written last, the first point's and the last point's always (the last taking the place of
    // the one before it where both cannot stand). Of points closer than a line to the last one kept, none
    // is looked at. Each category is written once for its run of points.
    Font(dc, m_fonts.d);
    const int line = std::max(1, dc.textMetrics().height);
    m_categoryNames.clear();
    std::vector<int> kept;
    int lastBottom = 0;
    for (int i = 0; i < count; ++i) {
        if (!kept.empty() && i != count - 1 && i < static_cast<int>(m_series[0].size()) &&
            m_series[0][static_cast<std::size_t>(i)].y < m_series[0][static_cast<std::size_t>(kept.back())].y + line)
            continue;
        const std::optional<platform::Rect> cell = DrawColumnEntries(dc, i, x, w, ColumnPass::Measure);
        if (!cell)
            continue;
        if (i == count - 1)
            while (kept.size() > 1 && cell->top < lastBottom) {
                kept.pop_back();
                lastBottom = DrawColumnEntries(dc, kept.back(), x, w, ColumnPass::Measure)->bottom;
            }
        else if (!kept.empty() && cell->top < lastBottom)
            continue;
        kept.push_back(i);
        lastBottom = cell->bottom;
    }
    for (int i = 0; i < count; ++i)
        DrawColumnEntries(dc, i, x, w, ColumnPass::Categories);
    for (const int i : kept)
        DrawColumnEntries(dc, i, x, w, ColumnPass::Values);
}

int CDiagrammeValPressio::StoredPoint(int i, int column) const
{
    if (m_soundingAsStored)
        return i;
    const CValPressio* store = StoreSounding(m_storeKind);
    if (store == nullptr || i < 0 || i >= m_sounding.Count() || i >= static_cast<int>(m_sounding.vProfondeur.size()))
        return -1;
    const double depth = m_sounding.vProfondeur[static_cast<std::size_t>(i)];
    const double value = m_sounding.GetValueAtPoint(i, column);
    for (int j = 0; j < store->Count() && j < static_cast<int>(store->vProfondeur.size()); ++j)
        if (store->vProfondeur[static_cast<std::size_t>(j)] == depth && store->GetValueAtPoint(j, column) == value)
            return j;
    return -1;
}

std::optional<platform::Rect> CDiagrammeValPressio::DrawColumnEntries(platform::DeviceContext& dc, int i, int x, int w,
                                                                      ColumnPass pass)
{
    const int L = m_plotLeft, W = m_plotWidth;
    const int tk = TestKind(), fk = FoundationKind();
    const int n = m_pointCount;
    if (i < 0 || i >= n || i >= static_cast<int>(m_series[0].size()))
        return std::nullopt;
    std::optional<platform::Rect> cells;
    const auto take = [&cells](const platform::Rect& cell) {
        cells = cells ? platform::Rect{std::min(cells->left, cell.left), std::min(cells->top, cell.top),
                                       std::max(cells->right, cell.right), std::max(cells->bottom, cell.bottom)}
                      : cell;
    };
    const int yi = m_series[0][i].y;
    const int ym = i + 1 < n && i + 1 < static_cast<int>(m_series[0].size()) ? (yi + m_series[0][i + 1].y) / 2 : yi + 15;
    auto at = [&](double f) { return L + ToCoord(f * W); };
    // An entry that would rise above the plot's top into the column's heading goes below its level.
    // An entry's text is written only in the passes that look at it (`text` makes it).
    auto entry = [&](int ex, int ey, const auto& textOf, unsigned align = kCentreBottom) {
        if (pass == ColumnPass::Categories)
            return;
        const std::string text = textOf();
        Font(dc, m_fonts.d);
        TextColour(dc, 0);
        if ((align & platform::TextAlign::VerticalMask) == platform::TextAlign::Bottom &&
            ey - dc.textMetrics().height < m_plotTop)
            align = (align & platform::TextAlign::HorizontalMask) | platform::TextAlign::Top;
        Align(dc, align);
        if (pass == ColumnPass::Measure) {
            take(TextCellAt(dc, ex, ey, text));
        } else {
            KeepLevelsOff(TextCellAt(dc, ex, ey, text));
            Text(dc, ex, ey, text);
        }
    };
    // Alpha of a store's current sounding: its uniform value while its flag is set, else column 3 at i.
    auto alpha = [&](int kind, int column) {
        const CValPressio* s = StoreSounding(kind);
        if (s == nullptr)
            return std::nan("");
        return s->bValeurUniforme ? s->dValeurUniforme : At(s, i, column);
    };
    const CValPressio* working = &m_sounding;
    // A soil category in its column, once for a run of layers of the same category, centred on the
    // run in the lines the run's height holds (at least one), never over the next column.
    auto pointY = [&](int k) {
        return k < n && k < static_cast<int>(m_series[0].size()) ? m_series[0][k].y : m_series[0][k - 1].y + 30;
    };
    // Each point's category named once a drawing, however many points ask for their neighbours'.
    auto category = [&](int left, int right, const auto& nameAt) {
        if (pass != ColumnPass::Categories)
            return;
        if (m_categoryNames.size() != static_cast<std::size_t>(n))
            m_categoryNames.assign(static_cast<std::size_t>(n), std::nullopt);
        const auto named = [&](int k) -> const std::string& {
            std::optional<std::string>& known = m_categoryNames[static_cast<std::size_t>(k)];
            if (!known)
                known = nameAt(k);
            return *known;
        };
        const std::string name = named(i);
        if (i > 0 && named(i - 1) == name)
            return; // drawn with the run's first layer
        int last = i;
        while (last + 1 < n && last + 1 < static_cast<int>(m_series[0].size()) && named(last + 1) == name)
            ++last;
        const int top = pointY(i), bottom = pointY(last + 1);
        Font(dc, m_fonts.d);
        TextColour(dc, 0);
        const platform::Font natural = dc.font();
        const int room = right - left - 4;
        const CategoryLayout layout = LayOutCategory(dc, name, room, bottom - top);
        dc.selectFont(layout.font);
        const int line = LineHeight(dc);
        Align(dc, kCentreTop);
        const int y0 = (top + bottom) / 2 - static_cast<int>(layout.lines.size()) * line / 2;
        for (std::size_t k = 0; k < layout.lines.size(); ++k) {
            const std::optional<platform::Font> wider = CondenseToWidth(dc, layout.lines[k], room);
            KeepLevelsOff(TextCellAt(dc, (left + right) / 2, y0 + static_cast<int>(k) * line, layout.lines[k]));
            Text(dc, (left + right) / 2, y0 + static_cast<int>(k) * line, layout.lines[k]);
            if (wider)
                dc.selectFont(*wider);
        }
        dc.selectFont(natural);
    };

    if (!Deep() && tk == 0) {
        entry(L + 11 * W / 10, yi, [&] { return Num("%.3g", alpha(0, 3)); }, i % 2 == 0 ? kCentreTop : kCentreBottom);
    } else if (Deep() && tk == 0 && fk == 2) {
        entry(L + 11 * W / 10, yi, [&] { return Num("%.3g", alpha(7, 3)); }, i % 2 == 0 ? kCentreTop : kCentreBottom);
    } else if (PileGroupColumns()) {
        entry(at(1.075), yi, [&] { return Num("%.3g", alpha(10, 3)); });
        category(at(1.15), at(1.35), [&](int k) { return Category(At(working, k, 4), Standard()); });
    } else if (Deep() && tk == 0 && fk == 4) {
        category(at(1.55), at(1.9), [&](int k) { return Category(At(working, k, 3), 10); });
        entry(at(1.1), ym, [&] {
            const CValPressio* s8 = StoreSounding(8);
            return Num("%.3g", s8 != nullptr && s8->bValeurUniforme ? s8->dValeurUniforme : At(working, i, 4));
        });
        entry(at(1.375), ym, [&] { return Num("%.3g", At(working, i, 5)); });
    } else if (!Deep() && tk == 1) {
        entry(L + 11 * W / 10, yi, [&] {
            const double code = At(StoreSounding(1), i, 2);
            return Num("%.3g", code == 0 ? 2 : code == 1 ? 3 : code == 2 ? 4.5 : -code);
        });
    } else if (Deep() && tk == 0 && fk == 3) {
        category(L + W, L + 12 * W / 10, [&](int k) { return Category(At(working, k, 3), Standard()); });
    } else if (Deep() && tk == 0) {
        entry(L + 11 * W / 10, ym, [] { return std::string(); });
    } else if (Deep() && tk == 1) {
        category(L + W, L + 12 * W / 10, [&](int k) { return Category(At(working, k, 2), Standard()); });
    } else if (Deep() && tk == 4) {
        category(at(1.15), at(1.55), [&](int k) { return Category(At(working, k, 4), Standard()); });
        entry(at(1.725), ym, [&] {
            const double code = At(working, i, 3);
            return std::isfinite(code) && code >= 0 && code < 1e6 ? GetSoilCodeShortName(static_cast<unsigned>(code)) : std::string("-");
        });
        entry(at(1.075), yi + 5, [&] { return Num("%.3g", At(working, i, 2)); });
    }

    if (Deep() && tk == 1) {
        entry(at(1.275), ym, [&] { return Num("%.3g", At(StoreSounding(6), i, 3)); });
    } else if (Deep() && tk == 0 && fk == 2) {
        entry(at(1.275), yi, [&] { return Num("%.3g", At(working, i, 4)); });
        const CColonneBallastees& c = g_ColonneBallastees;
        const double top = c.dProfondeurTF + c.dEncastrementFondation;
        const double z = working->vProfondeur[i];
        if (z >= top && z <= top + c.dLongueur) {
            Font(dc, m_fonts.d);
            const platform::Rect blank{x + w - 50, yi - 8, x + w - 2, yi};
            if (pass == ColumnPass::Measure) {
                take(blank);
            } else if (pass == ColumnPass::Values) {
                TextColour(dc, 0);
                dc.fillSolidRect(blank, dc.backgroundColour());
                Align(dc, kRightBottom);
                Text(dc, x + w - 2, yi, Num("ø=%g m", c.GetDiameterAtDepth(z, *working)));
            }
        }
    }
    return cells;
}

void CDiagrammeValPressio::DrawCPhiStrip(platform::DeviceContext& dc)
{
    if (Deep() || TestKind() != 4)
        return;
    const CValPressio* s = StoreSounding(4);
    const int t = m_plotWidth / 3;
    const int yb = m_plotTop + m_plotHeight - 3;
    const int L = m_plotLeft;
    // Each value ends a blank before the next third (the last one inside the frame), fitted where it is
    // wider (condensed while it reads, then smaller down to kLeastStripHeight), and where that is not
    // enough on two lines, the first beside its symbol a line higher ("γ = 18" over "kN/m³"). A base
    // level crossing the strip passes beside its values (LevelLine).
    const int blank = 4;
    constexpr int kLeastStripHeight = 11;
    Font(dc, m_fonts.f);
    const int line = dc.textMetrics().height;
    const auto layOut = [&](const std::string& text, int room) {
        NarrowedLines shown;
        shown.previous = FitToWidth(dc, text, room);
        if (!shown.previous || std::abs(dc.font().height) >= kLeastStripHeight) {
            shown.lines.push_back(text);
            return shown;
        }
        dc.selectFont(*shown.previous);
        return NarrowOrWrap(dc, text, room, 2);
    };
    // A symbol (in the Symbol face; none for c) then its value, from `from` to a blank before `end`.
    auto value = [&](int from, const char* symbol, const std::string& text, int end) {
        Font(dc, m_fonts.f);
        int symbolWidth = 0;
        if (*symbol != '\0') {
            Font(dc, m_fonts.c);
            symbolWidth = dc.textExtent(symbol).width;
            Font(dc, m_fonts.f);
        }
        const NarrowedLines shown = layOut(text, end - blank - from - symbolWidth);
        const int top = yb - (static_cast<int>(shown.lines.size()) - 1) * line;
        if (shown.previous)
            dc.selectFont(*shown.previous);
        // The symbol and the first line one after the other from the current position, as one text.
        Align(dc, kLeftBottom | platform::TextAlign::UpdateCP);
        dc.moveTo(from, top);
        if (*symbol != '\0') {
            Font(dc, m_fonts.c);
            Text(dc, 0, 0, symbol);
            Font(dc, m_fonts.f);
        }
        const NarrowedLines again = layOut(text, end - blank - from - symbolWidth);
        int widest = 0;
        for (std::size_t k = 0; k < again.lines.size(); ++k) {
            if (k == 1)
                Align(dc, kLeftBottom);
            if (k == 0)
                Text(dc, 0, 0, again.lines[k]);
            else
                Text(dc, from + symbolWidth, top + static_cast<int>(k) * line, again.lines[k]);
            widest = std::max(widest, dc.textExtent(again.lines[k]).width);
        }
        m_stripCells.push_back({from, top - line, from + symbolWidth + widest, yb});
        if (m_plotLabels)
            m_plotLabels->AddKeptBox(m_stripCells.back());
        Align(dc, kLeftBottom);
        if (again.previous)
            dc.selectFont(*again.previous);
    };
    TextColour(dc, 0);
    const double c = At(s, 0, 1);
    value(L + 3, "", std::isfinite(c) ? FormatText(30015, c) : "-", L + t);
    // The symbol and its value a blank apart ("φ = 30 °", "γ = 18 kN/m³").
    value(L + t + 3, "f ", Num("= %.3g °", At(s, 0, 2)), L + 2 * t);
    const double gamma = s != nullptr ? s->dValeurUniforme : std::nan("");
    value(L + 2 * t + 3, "g ", std::isfinite(gamma) ? FormatText(30016, gamma) : "-", L + m_plotWidth);
}

void CDiagrammeValPressio::DrawImprovedValues(platform::DeviceContext& dc)
{
    if (!(Deep() && TestKind() == 0 && FoundationKind() == 2) || m_sounding.Count() == 0)
        return;
    const CColonneBallastees& c = g_ColonneBallastees;
    const double zt = c.dProfondeurTF + c.dEncastrementFondation;
    const double zb = zt + c.dLongueur;
    std::vector<double> depths{zt};
    for (int i = 0; i < m_sounding.Count(); ++i)
        if (m_sounding.vProfondeur[i] >= zt && m_sounding.vProfondeur[i] <= zb)
            depths.push_back(m_sounding.vProfondeur[i]);
    depths.push_back(zb);
    for (const int column : {1, 2}) {
        const int pen = column == 1 ? 5 : 9;
        const CPointCroquis look{0, column == 1 ? 0 : 1, 0, 0, 0};
        bool first = true;
        int px = 0, py = 0;
        for (std::size_t k = 0; k < depths.size(); ++k) {
            const double z = depths[k];
            const double v = m_sounding.GetValueAtDepth(z, 6) * m_sounding.GetValueAtDepth(z, column);
            const int X = ValueToX(v);
            const int Y = DepthToScreen(z);
            Pen(dc, pen);
            if (!first)
                PlotLine(dc, px, py, X, Y);
            CPointCroquis p = look;
            p.depth = z;
            p.value = v;
            p.x = X;
            p.y = Y;
            p.Draw(dc, false);
            const bool mustShow = k == 0 || k + 1 == depths.size() || !std::isfinite(v);
            if (TakesValueLabel(p, kImprovedCurves + column, mustShow))
                AddValueLabel(p, "%g", 0, static_cast<int>(k), m_fonts.h, column == 1 ? 2 : 3, kImprovedCurves + column, mustShow, true);
            px = X;
            py = Y;
            first = false;
        }
    }
}
