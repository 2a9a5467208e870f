// The embankment result pages: pressuremeter embankments (safety factors, settlement tables by
// result point, the settlement map and the depth profiles) and oedometric embankments (settlement
// tables, the map, settlement against time and the depth profiles), with the settlement map itself.

#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"
#include "tarvane/sheets/result/PageFlow.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Image.h"
#include "tarvane/calc/embankment/OedoConsolidation.h"
#include "tarvane/drawing/CurveColour.h"
#include "tarvane/drawing/CurveDiagram.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/drawing/TableStylos.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"

namespace resultsheet {

namespace {

// Draws every page from top to bottom on one device context, whose pen, brush, font, text colour
// and alignment stay as last set, so the order of the setting calls before a text or line matters.
// Both painters let the settlement tables flow down the pages, give the map a page of its own,
// then place diagrams point by point. The page number P counts from 1 and the table methods
// advance it by reference, so the map and the diagrams start from where the tables ended.
constexpr unsigned kLeftTop = platform::TextAlign::Left | platform::TextAlign::Top;
constexpr unsigned kCentreTop = platform::TextAlign::Centre | platform::TextAlign::Top;
constexpr unsigned kRightTop = platform::TextAlign::Right | platform::TextAlign::Top;
constexpr unsigned kLeftBottom = platform::TextAlign::Left | platform::TextAlign::Bottom;

// A settlement table's top below its heading's (font entry 0, 15 high, 3 units above the table's corner).
constexpr int kHeadingStep = 18;
// The height of a row of points of a settlement table on pressuremeter data: its heading and cells, two
// more with the reloading modulus.
int PointsRowHeight(bool reloading)
{
    // Rows of 20 units: three without the modulus (title, coordinates, total), five with it.
    // DrawEmbankmentSettlementTable rules its lines at the same multiples of 20, so both must
    // change together.
    return reloading ? 100 : 60;
}

// The heights of an oedometric settlement table's header and of a row of it (logical units).
constexpr int kOedoHeader = 35;
// The page tests use these two heights, while DrawOedoSettlementTable moves down by 35 and 20
// written as plain numbers; a change here needs the same change there.
constexpr int kOedoRow = 20;

// The three loadings: embankment alone (solid red), with preloading (dashed green), with the crest
// surcharge (dotted blue).
platform::Pen LoadingPen(int loading)
{
    // The number is the index of a loading throughout: DrawnLoadings lists it and the arrays of
    // three texts, totals and slices are read by it. The same colours are written out again for
    // the legend of the time diagrams, so the two places must agree.
    switch (loading) {
    case 0: return platform::Pen::solid(1, platform::Colour::rgb(239, 16, 16));
    case 1: return platform::Pen::userDashes(1, platform::Colour::rgb(59, 157, 36), {4, 4});
    default: return platform::Pen::userDashes(1, platform::Colour::rgb(42, 117, 255), {2, 2});
    }
}

// Element i of list k of a list of lists; nothing when outside or not finite.
std::optional<double> At2(const std::vector<std::vector<double>>& v, std::size_t k, std::size_t i)
{
    return k < v.size() ? At(v[k], i) : std::nullopt;
}

// A settlement in a table cell: three significant digits strictly between 0 and 0.1 ("%.2e", written
// with its digits: 0.0500), "%.4g" otherwise.
std::string TableValue(std::optional<double> v, const char* unit = "")
{
    // A missing value gives a dash, which keeps it apart from a computed 0: that fails the > 0
    // test and prints as a number through %.4g.
    if (!v)
        return "-";
    const std::string f = (*v > 0 && *v < 0.1) ? std::string("%.2e") + unit : std::string("%.4g") + unit;
    return FillNum(f, {v});
}

// The major step of a graduation of a positive range: 10^e when t > 7, 0.5 x 10^e when
// 2 <= t <= 7, 0.2 x 10^e below, with range = t x 10^e, 1 <= t < 10. Nothing for an empty or
// undefined range.
std::optional<double> NiceStep(double range)
{
    // Written as a negated comparison so that NaN is refused together with zero and negative
    // ranges.
    if (!(range > 0) || !std::isfinite(range))
        return std::nullopt;
    double v = range, mantissa = 0;
    int exponent = 0;
    SplitDecimalExponent(v, mantissa, exponent);
    const double p = std::pow(10.0, exponent);
    // Near the smallest double the power of ten underflows to 0, and a step of 0 would never carry
    // a caller's loop to the end of its axis.
    if (!(mantissa > 0) || !std::isfinite(p) || p <= 0)
        return std::nullopt;
    // A range of 60 is 6 x 10^1, so the step is 5 and the range holds 12 of them. Over 1 <= t < 10
    // the three cases give from 4 steps (t = 2) to 14 (t = 7), which bounds the number of
    // graduations drawn.
    return mantissa > 7 ? p : mantissa >= 2 ? 0.5 * p : 0.2 * p;
}

// The running settlement below each depth: the total at the top, less each slice in turn.
std::vector<double> RunningSettlement(std::optional<double> total, const std::vector<double>& slices, std::size_t count,
                                      double factor)
{
    std::vector<double> out;
    // Without a total the list stays empty instead of starting from 0. The caller still adds it to
    // its curves, so curves and pens keep matching by position.
    if (!total)
        return out;
    double running = *total * factor;
    // Each value is stored before its slice is taken off, so the first one is the total: 10 with
    // slices 4, 3 and 3 gives 10, 6, 3. A missing slice counts as 0 and leaves the curve level
    // there.
    for (std::size_t d = 0; d < count; ++d) {
        out.push_back(running);
        running -= At(slices, d).value_or(0.0) * factor;
    }
    return out;
}

// List k by reference, or a shared empty list when k is outside. The empty one is static so that
// references and pointers to the result stay valid after the call, which the callers' arrays of
// pointers rely on.
const std::vector<double>& Inner(const std::vector<std::vector<double>>& v, std::size_t k)
{
    static const std::vector<double> empty;
    return k < v.size() ? v[k] : empty;
}

// The loadings whose curves a diagram draws, in their order: the embankment alone, then with its
// preloading and with its crest surcharge when it has them.
std::vector<int> DrawnLoadings(const CRemblai& rem)
{
    // The embankment alone always comes first, so the list is never empty. Curves, pens and key
    // entries are all built by walking this list, which is what keeps them in step.
    std::vector<int> loadings{0};
    if (rem.bPrechargement)
        loadings.push_back(1);
    if (rem.bSurcharge)
        loadings.push_back(2);
    return loadings;
}

// One entry of a depth diagram's key: the pen of a curve drawn and its name.
struct KeyEntry {
    platform::Pen pen;
    int textId;
};

// The key of a depth diagram beside its right edge: for each curve drawn, in its order, a vertical
// stroke of its pen from the diagram's foot up `rise` units and its name read upward above it, the
// entries 10 units apart from `left`. Font entry 24 and the text colour are the caller's.
void DrawUprightKey(platform::DeviceContext& dc, int left, int foot, int rise, const std::vector<KeyEntry>& entries)
{
    dc.setTextAlign(kLeftBottom);
    for (std::size_t e = 0; e < entries.size(); ++e) {
        // The five entries of the oedometric stress diagram start at x + 695, so the last stroke
        // stands at x + 735, just inside a frame edge at x + 740. A sixth entry would pass it.
        const int xl = left + 10 * static_cast<int>(e);
        dc.selectPen(entries[e].pen);
        dc.moveTo(xl, foot);
        dc.lineTo(xl, foot - rise);
        dc.textOut(xl + 5, foot - rise - 5, GetText(entries[e].textId));
    }
}

// The key entries of the loadings drawn, each named by its text among the three given (alone, with
// preloading, with the surcharge).
std::vector<KeyEntry> LoadingKey(const std::vector<int>& loadings, const int (&texts)[3])
{
    std::vector<KeyEntry> entries;
    for (int l : loadings)
        entries.push_back({LoadingPen(l), texts[l]});
    return entries;
}

} // namespace

// Lays out the pressuremeter pages in order, with P carried from the tables to the map and on to
// the depth profiles. When the settlement tables are not asked for, it stops after the safety
// factors and leaves res.nNbPages as it found it; the contour method stops after the map.
void ResultSheetPainter::DrawEmbankmentResults()
{
    const CConfigSortie& cfg = project.ConfigSortie;
    const CRemblai& rem = project.Remblai;
    const auto& points = res.vPointsResultatRemblai;
    const bool reloading = project.DonneesGenerales.bModuleRechargement;

    // 1. Safety factors.
    int sectionY = y + 572;
    struct Method {
        bool on;
        int id;
        double value;
    };
    const Method methods[] = {{cfg.bCpRembPressioCassan, TextId(31308), res.dFsCassan},
                              {cfg.bCpRembPressioTerzaghi, TextId(31309), res.dFsTerzaghi},
                              {cfg.bCpRembPressioMenard, TextId(31310), res.dFsMenard},
                              {cfg.bCpRembPressioCassanModif, TextId(31311), res.dFsCassanModifie},
                              {cfg.bCpRembPressioSilvestri, TextId(31312), res.dFsSilvestri},
                              {cfg.bCpRembPressioMS, TextId(31313), res.dFsMandelSalencon}};
    // Counted beforehand because the section's title is drawn only when at least one method is on.
    // With none, sectionY stays at y + 572 and the title of the tables takes that place.
    int shown = 0;
    for (const Method& m : methods)
        shown += m.on ? 1 : 0;
    if (shown > 0) {
        Font(26);
        Colour(0);
        dc.setTextAlign(kLeftTop);
        TextAt(x + 15, y + 572, GetText(30800));
        Font(27);
        TextAt(x + 15, y + 602, FillNum(GetText(30805), {Finite(res.dPlEquivalentRemblai)}));
        int k = 0, rowY = y + 617;
        for (const Method& m : methods) {
            if (!m.on)
                continue;
            // Three to a line, 240 units apart: of five methods the fourth opens a second line at
            // y + 632 and the fifth stands beside it at x + 255. k counts the methods shown, so
            // those switched off leave no gap.
            if (k > 0 && k % 3 == 0)
                rowY += 15;
            TextAt(x + 15 + 240 * (k % 3), rowY, FillNum(GetText(m.id), {Finite(m.value)}));
            ++k;
        }
        sectionY = rowY + 22 + (k % 3 == 0 ? 15 : 0);
    }

    // 2. Settlement tables.
    if (!cfg.bTassRembPressioMenard)
        return;
    Pen(0);
    Frame(x + 10, y + 570, x + 740, y + 970);
    Font(26);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    TextAt(x + 15, sectionY, GetText(30127));
    Font(27);
    const int correction = cfg.nEmbankmentCorrection;
    TextAt(x + 15, sectionY + 15, GetText(correction == 0 ? TextId(30160) : correction == 1 ? TextId(30161) : TextId(30162)));
    Font(0);
    TextAt(x + 15, sectionY + 37, GetText(30128));
    // The layered method (12) keeps each point's whole settlement, loading plus reloading, in the total
    // lists; the contour method (13) computes no reloading part and keeps the whole settlement in the
    // loading lists, which the first row of the table then shows.
    const bool contour = cfg.nSettlementMethod == 13;
    const std::vector<double>& total = contour ? res.vTassementPointPressio : res.vTassementTotalPoint;
    const std::vector<double>& totalPre = contour ? res.vTassementPointPressioPre : res.vTassementTotalPointPre;
    const std::vector<double>& totalSur = contour ? res.vTassementPointPressioSur : res.vTassementTotalPointSur;
    // The page being drawn, counted from 1. y stays the top of the first page, so page P begins at
    // y + kPageStep * (P - 1).
    int P = 1;
    // Each table 3 units below its heading (font entry 0, 15 high): the heading's letters never reach
    // the table's corner.
    int tableY = sectionY + 55;
    // The lists go in as total, reloading part, loading part. tableY comes back 15 units below the
    // last row of points, possibly on a later page, with P moved to match.
    DrawEmbankmentSettlementTable(P, tableY, 5, total, res.vTassementRechargementPoint, res.vTassementPointPressio);
    int y1 = tableY + 15;
    // A table's heading with the table's first row of points under it, on one page; as the tables have
    // always started, with at least 115 units below the heading.
    const int firstRows = kHeadingStep + PointsRowHeight(project.DonneesGenerales.bModuleRechargement);
    // Must run before a heading is drawn, since it may move y1 and P to the next page. It asks for
    // 115 units without the reloading modulus, where 18 + 60 = 78 is less, and for 18 + 100 = 118
    // with it.
    auto pageTest = [&]() {
        PageFlow(y, y1, P, kFramedBodyBottom, 30).KeepTogether(std::max(115, firstRows));
    };
    if (rem.bPrechargement) {
        pageTest();
        Font(0);
        dc.setTextAlign(kLeftTop);
        TextAt(x + 15, y1, GetText(30129));
        tableY = y1 + kHeadingStep;
        DrawEmbankmentSettlementTable(P, tableY, 5, totalPre, res.vTassementRechargementPointPre,
                                      res.vTassementPointPressioPre);
        y1 = tableY + 15;
    }
    if (rem.bSurcharge) {
        pageTest();
        Font(0);
        dc.setTextAlign(kLeftTop);
        TextAt(x + 15, y1, FillNum(GetText(30130), {Finite(rem.dSurcharge)}));
        tableY = y1 + kHeadingStep;
        DrawEmbankmentSettlementTable(P, tableY, 5, totalSur, res.vTassementRechargementPointSur,
                                      res.vTassementPointPressioSur);
    }

    // 3. The settlement map on its own page.
    DrawSettlementContourChart(y + kPageStep * P + 10, res.vCarteXPressio, res.vCarteYPressio, res.vvTassementCartePressio,
                               res.vvTassementCartePressioPre, res.vvTassementCartePressioSur, 1, 0.001, TextId(30131));
    // The map stands on the page after the last table: tables ending on page 2 put it on page 3.
    // The count is set here because the contour method returns just below; the other path
    // overwrites it at its end.
    res.nNbPages = P + 1;

    // 4. Depth profiles per result point.
    if (cfg.nSettlementMethod == 13)
        return;
    P = P + 2;
    int yp = y + kPageStep * (P - 1) + 10;
    const auto& depths = res.vProfondeursCouches;
    for (std::size_t k = 0; k < points.size(); ++k) {
        // Both sides are measured from y. Without the reloading modulus points start at 10 and
        // 470, and 470 + 480 = 950 still fits, so a page holds two. With it the next point would
        // start at 685, and 685 + 480 = 1165 opens a new page, so a page holds one.
        if (yp - y + 480 > 970 + kPageStep * (P - 1)) {
            ++P;
            yp = y + kPageStep * (P - 1) + 10;
        }
        Font(26);
        Colour(0);
        dc.setTextAlign(kCentreTop);
        TextAt(x + 375, yp + 10,
               rem.bInfini ? FillNum(GetText(30135), {Finite(points[k].dX)})
                           : FillNum(GetText(30136), {Finite(points[k].dX), Finite(points[k].dY)}));
        // A diagram draws the curve of each loading the embankment has; its key names those and no other.
        const std::vector<int> loadings = DrawnLoadings(rem);
        // Draws one diagram of the point with its caption and key. The curves must come in the
        // order of `loadings`, because the pens are taken by position from the key built on that
        // list.
        auto diagram = [&](int top, int height, const std::vector<std::vector<double>>& curves, int captionId,
                           const int (&keyTexts)[3]) {
            const std::vector<KeyEntry> key = LoadingKey(loadings, keyTexts);
            std::vector<platform::Pen> pens;
            for (const KeyEntry& e : key)
                pens.push_back(e.pen);
            DrawCurveDiagramSimple(dc, x + 50, x + 705, top, top + height, depths, curves,
                                   std::vector<double>(curves.size(), 1.0), pens);
            Font(23);
            Colour(0);
            dc.setTextAlign(kCentreTop);
            TextAt(x + 10, top + height / 2, GetText(captionId));
            Font(24);
            DrawUprightKey(dc, x + 715, top + height, 59, key);
        };
        // Indexed by loading number. The pointers lead into res or to Inner's static empty list,
        // so they stay valid past this statement.
        const std::vector<double>* stresses[3] = {&Inner(res.vvSigmaRemblaiPoint, k), &Inner(res.vvSigmaRemblaiPointPre, k),
                                                  &Inner(res.vvSigmaRemblaiPointSur, k)};
        std::vector<std::vector<double>> curves;
        for (int l : loadings)
            curves.push_back(*stresses[l]);
        diagram(yp + 30, 195, curves, TextId(30138), {TextId(30139), TextId(30140), TextId(30141)});

        // Builds the running settlement of each loading drawn and hands the curves to `diagram`.
        // It serves the total, the loading part and the reloading part alike; each total has to
        // come with its own slices, since RunningSettlement takes them off it one by one.
        auto settlementDiagram = [&](int top, const std::vector<double>& t0, const std::vector<std::vector<double>>& s0,
                                     const std::vector<double>& t1, const std::vector<std::vector<double>>& s1,
                                     const std::vector<double>& t2, const std::vector<std::vector<double>>& s2, int captionId) {
            const std::vector<double>* totals[3] = {&t0, &t1, &t2};
            const std::vector<std::vector<double>>* slices[3] = {&s0, &s1, &s2};
            std::vector<std::vector<double>> c;
            for (int l : loadings)
                c.push_back(RunningSettlement(At(*totals[l], k), Inner(*slices[l], k), depths.size(), 1.0));
            diagram(top, 195, c, captionId, {TextId(30143), TextId(30144), TextId(30145)});
        };
        const int ys = yp + 245;
        settlementDiagram(ys, res.vTassementTotalPoint, res.vvTassementTotalCouchePoint, res.vTassementTotalPointPre,
                          res.vvTassementTotalCouchePointPre, res.vTassementTotalPointSur, res.vvTassementTotalCouchePointSur,
                          TextId(30142));
        // The top of the lowest diagram drawn for the point, from which the title of the shared
        // depth axis is placed.
        int last = ys;
        if (reloading) {
            const int yr = ys + 215;
            settlementDiagram(yr, res.vTassementPointPressio, res.vvTassementCouchePoint, res.vTassementPointPressioPre,
                              res.vvTassementCouchePointPre, res.vTassementPointPressioSur, res.vvTassementCouchePointSur,
                              TextId(30164));
            const int yq = yr + 215;
            settlementDiagram(yq, res.vTassementRechargementPoint, res.vvTassementRechargementCouchePoint,
                              res.vTassementRechargementPointPre, res.vvTassementRechargementCouchePointPre,
                              res.vTassementRechargementPointSur, res.vvTassementRechargementCouchePointSur, TextId(30163));
            last = yq;
            yp = yq;
        } else {
            yp = ys + 215;
        }
        // The diagrams of the point share their abscissa, the depth: its title under the last one's
        // slanted labels, at the axis's end, as on the oedometric pages.
        Font(25);
        Colour(0);
        dc.setTextAlign(kRightTop);
        TextAt(x + 705, last + 195 + 20, GetText(30137));
    }
    res.nNbPages = P;
}

// Draws the result points in rows of up to c columns, each row a small table with its own labels
// at the left. yy and P go in and out: a row may first move to the next page, and yy ends 15 units
// below the last one. Without points nothing is drawn and yy is unchanged. `reloading` and
// `loading` are read only with the reloading modulus.
void ResultSheetPainter::DrawEmbankmentSettlementTable(int& P, int& yy, int offset, const std::vector<double>& total,
                                                       const std::vector<double>& reloading,
                                                       const std::vector<double>& loading)
{
    const auto& points = res.vPointsResultatRemblai;
    const bool option = project.DonneesGenerales.bModuleRechargement;
    const bool isLong = project.Remblai.bInfini;
    // Offset 5 gives 640 / 160 = 4 columns. A full row then ends at x + 15 + 80 + 640 = x + 735,
    // inside the frame's edge at x + 740.
    const int c = (650 - 2 * offset) / 160;
    const int n = static_cast<int>(points.size());
    if (c <= 0)
        return;
    // Rounded up: six points at four to a row make (6 + 3) / 4 = 2 rows, of 4 and 2 points.
    const int rows = (n + c - 1) / c;
    for (int row = 0; row < rows; ++row) {
        const int t = row * c;
        const int m = std::min(c, n - t);
        const int x0 = x + offset + 10;
        // A row of points, its heading and cells, is not cut: whole on this page or on the next.
        PageFlow(y, yy, P, kFramedBodyBottom, 30).KeepTogether(PointsRowHeight(option));
        // Taken after the page test, which may have changed yy.
        const int yb = yy + PointsRowHeight(option);
        const int right = x0 + 80 + 160 * m;
        Pen(0);
        Frame(x0 + 80, yy, right, yb);
        for (int h : option ? std::vector<int>{20, 40, 60, 80} : std::vector<int>{20, 40}) {
            dc.moveTo(x0 + 80, yy + h);
            dc.lineTo(right, yy + h);
        }
        // Three sides only, left open at x0 + 80 where the frame's left edge already closes the
        // box. The two boxes added with the modulus are made the same way.
        const platform::Point cell[] = {{x0 + 80, yy + 60}, {x0, yy + 60}, {x0, yy + 40}, {x0 + 80, yy + 40}};
        dc.polyline(cell);
        Font(27);
        Colour(0);
        dc.setTextAlign(kCentreTop);
        TextAt(x0 + 80 + 80 * m, yy + 2, GetText(48339));
        dc.setTextAlign(kLeftTop);
        TextAt(x0 + 5, yy + 42, GetText(48340));
        if (option) {
            TextAt(x0 + 5, yy + 62, GetText(48341));
            const platform::Point rec[] = {{x0 + 80, yy + 80}, {x0, yy + 80}, {x0, yy + 60}, {x0 + 80, yy + 60}};
            dc.polyline(rec);
            TextAt(x0 + 5, yy + 82, GetText(48321));
            const platform::Point sur[] = {{x0 + 80, yy + 100}, {x0, yy + 100}, {x0, yy + 80}, {x0 + 80, yy + 80}};
            dc.polyline(sur);
        }
        for (int j = 0; j < m; ++j) {
            const int cx = x0 + 160 + 160 * j;
            const std::size_t i = static_cast<std::size_t>(t + j);
            Pen(0);
            if (j < m - 1) {
                dc.moveTo(cx + 80, yy + 20);
                dc.lineTo(cx + 80, yb);
            }
            Font(27);
            Colour(0);
            dc.setTextAlign(kCentreTop);
            Pen(2);
            if (isLong) {
                TextAt(cx, yy + 22, FillNum("X = %.3g m", {Finite(points[i].dX)}));
            } else {
                TextAt(cx - 40, yy + 22, FillNum("X = %.3g m", {Finite(points[i].dX)}));
                TextAt(cx + 40, yy + 22, FillNum("Y = %.3g m", {Finite(points[i].dY)}));
                dc.moveTo(cx, yy + 20);
                dc.lineTo(cx, yy + 40);
            }
            // These lists are printed as centimetres without a factor, unlike the oedometric ones,
            // which are multiplied by 100 first.
            TextAt(cx, yy + 42, TableValue(At(total, i), " cm"));
            if (option) {
                TextAt(cx, yy + 62, TableValue(At(reloading, i), " cm"));
                TextAt(cx, yy + 82, TableValue(At(loading, i), " cm"));
            }
        }
        // The height of the row, 100 or 60, and 15 units of space; it has to follow
        // PointsRowHeight.
        yy += option ? 115 : 75;
    }
}

// Draws one of two pictures. A finite embankment gets a plan made from the stored bands or
// picture, with only gx and gy used for its scale. A long one gets its section, with settlement
// curves from g0 (alone), g1 (preloading) and g2 (surcharge). `unit` multiplies the grid values
// before they are drawn, and `start` is the least maximum the settlement scale assumes.
void ResultSheetPainter::DrawSettlementContourChart(int y0, const std::vector<double>& gx, const std::vector<double>& gy,
                                                    const std::vector<std::vector<double>>& g0,
                                                    const std::vector<std::vector<double>>& g1,
                                                    const std::vector<std::vector<double>>& g2, double unit, double start,
                                                    int captionId)
{
    const CRemblai& rem = project.Remblai;
    if (gx.empty() || gy.empty())
        return;
    const double b = rem.dLargeurCrete, l = rem.dLongueurCrete;
    auto run = [&](int i) { return rem.ComputeSlopeRun(i); };
    auto berm = [&](int j) { return rem.GetBermWidth(j); };

    if (!rem.bInfini) {
        // The ends of gx and gy are taken as their limits, so both lists must be in ascending
        // order.
        const double xMin = gx.front(), xMax = gx.back(), yMin = gy.front(), yMax = gy.back();
        // The bands the calculation made, painted as polygons over the grid's 660 x 660 box (vectors
        // in the PDF); a record without them (a picture made by a renderer that gives none) shows the
        // picture file.
        if (!res.vBandesContour.empty()) {
            // With the null pen neighbouring bands meet without an outline between them. Pen and
            // brush are put back afterwards, so the last band's colour does not fill later shapes.
            const platform::Pen previousPen = dc.selectPen(platform::Pen::null());
            const platform::Brush previousBrush = dc.selectBrush(platform::Brush::white());
            std::vector<platform::Point> corners;
            for (const CBandeContour& band : res.vBandesContour) {
                corners.clear();
                // vPoints holds x and y in turn, measured from the corner of the box. Testing k +
                // 1 leaves out a last x that has no y.
                for (std::size_t k = 0; k + 1 < band.vPoints.size(); k += 2)
                    corners.push_back({static_cast<int>(std::lround(x + 55 + band.vPoints[k])),
                                       static_cast<int>(std::lround(y0 + band.vPoints[k + 1]))});
                dc.selectBrush(platform::Brush::solid(platform::Colour::fromPacked(band.nCouleur)));
                dc.polygon(corners);
            }
            dc.selectBrush(previousBrush);
            dc.selectPen(previousPen);
        } else {
            std::optional<platform::Image> image;
            if (!res.sFichierContour.empty())
                image = platform::Image::load(res.sFichierContour);
            if (image)
                dc.drawImage(*image, platform::Rect{x + 55, y0, x + 55 + 660, y0 + 660});
            else
                mapWithoutData = true; // the frame and axes alone would pass for a map of no settlement
        }
        // A grid of a single value in X or Y has no scale: the picture alone.
        if (!(xMax > xMin) || !(yMax > yMin))
            return;
        // The smaller scale serves both directions, which keeps the plan's proportions. A grid
        // from -30 to 30 by -20 to 20 gives min(11, 16.5) = 11: it fills the 660 units of width
        // and takes 440 in height, from y0 + 110 to y0 + 550.
        const double s = std::min(660 / (xMax - xMin), 660 / (yMax - yMin));
        const double xc = (xMin + xMax) / 2, yc = (yMin + yMax) / 2;
        // x + 385 and y0 + 330 are the centre of the 660 box, where the middle of the grid is put.
        // Y grows upward on the plan but downward on the page, hence the minus sign in py.
        auto px = [&](double X) { return static_cast<int>((x + 385) + (X - xc) * s); };
        auto py = [&](double Y) { return static_cast<int>((y0 + 330) - (Y - yc) * s); };
        // Each outer edge is half the crest, a slope run, the berm and a second slope run. Along Y
        // each end has two sets of runs, and the one reaching further out counts: the largest at
        // the top, the smallest at the bottom, where the coordinates are negative.
        const double xL = -b / 2 - run(0) - berm(0) - run(6);
        const double xR = b / 2 + run(1) + berm(1) + run(7);
        const double yT = std::max(l / 2 + run(4) + berm(3) + run(10), l / 2 + run(5) + berm(3) + run(11));
        const double yB = std::min(-l / 2 - run(2) - berm(2) - run(8), -l / 2 - run(3) - berm(2) - run(9));
        // Converting NaN or infinity to int is undefined behaviour, so an undefined dimension
        // leaves the outline out.
        if (std::isfinite(xR - xL) && std::isfinite(yT - yB))
            rem.DrawPlan(dc, px(xL), py(yT), static_cast<int>((xR - xL) * s), static_cast<int>((yT - yB) * s), 0);
        Pen(0);
        dc.selectBrush(platform::Brush::hollow());
        for (const auto& p : res.vPointsResultatRemblai) {
            const int cx = px(p.dX), cy = py(p.dY);
            dc.ellipse(cx - 5, cy - 5, cx + 5, cy + 5);
            // 3.535 is 5 divided by the square root of 2, so the ends of the cross lie on the
            // circle of radius 5.
            dc.moveTo(static_cast<int>(cx - 3.535), static_cast<int>(cy + 3.535));
            dc.lineTo(static_cast<int>(cx + 3.535), static_cast<int>(cy - 3.535));
            dc.moveTo(static_cast<int>(cx - 3.535), static_cast<int>(cy - 3.535));
            dc.lineTo(static_cast<int>(cx + 3.535), static_cast<int>(cy + 3.535));
        }
        Pen(15);
        Colour(0);
        Font(27);
        auto axis = [&](double lo, double hi, bool alongX) {
            const auto major = NiceStep(hi - lo);
            if (!major)
                return;
            double mantissa = 0, v0 = hi - lo;
            int e = 0;
            SplitDecimalExponent(v0, mantissa, e);
            // A tenth of the major step above 7, a fifth otherwise: a range of 80 has steps of 10
            // and 1, a range of 60 has 5 and 1, a range of 15 has 2 and 0.4.
            const double minor = mantissa > 7 ? *major / 10 : *major / 5;
            const int yb = py(yMin), xl = px(xMin);
            // A step lost in the last digit of the coordinates would never reach the end of the axis.
            for (double v = std::floor(lo / *major) * *major; v <= hi + 1e-9 * *major && v + *major > v; v += *major) {
                // The loop starts on the multiple at or before lo so that a first, partly covered
                // interval still gets its minor marks. From -12 to 48 the step is 5 and v starts
                // at -15: no major mark is drawn there, and the minor ones begin at -12.
                if (v >= lo - 1e-9 * *major) {
                    if (alongX) {
                        dc.moveTo(px(v), yb);
                        dc.lineTo(px(v), yb - 20);
                        dc.setTextAlign(kCentreTop);
                        // Adding up steps can end a hair away from 0, which %.3g would print as a
                        // tiny power of ten; such a value is written as 0.
                        TextAt(px(v), yb + 5, FillNum("%.3g m", {std::fabs(v) < 1e-12 ? 0.0 : v}));
                    } else {
                        dc.moveTo(xl, py(v));
                        dc.lineTo(xl + 20, py(v));
                        dc.setTextAlign(kRightTop);
                        const std::string label = FillNum("%.3g m", {std::fabs(v) < 1e-12 ? 0.0 : v});
                        TextAt(xl - 10, py(v) - dc.textExtent(label).height / 2, label);
                    }
                }
                // The upper limit stops short of the next major mark, so rounding cannot draw a
                // minor one on it. The test w + minor > w ends the loop when the step is too small
                // to change w.
                for (double w = v + minor; w < v + *major - 1e-9 * minor && w <= hi && w + minor > w; w += minor) {
                    if (w < lo)
                        continue;
                    if (alongX) {
                        dc.moveTo(px(w), yb);
                        dc.lineTo(px(w), yb - 10);
                    } else {
                        dc.moveTo(xl, py(w));
                        dc.lineTo(xl + 10, py(w));
                    }
                }
            }
        };
        axis(xMin, xMax, true);
        axis(yMin, yMax, false);
        // Legend of the bands: one box per contour value, in the picture's colours, below the X axis's
        // labels (which reach past y0 + 675 when the grid fills the picture's height).
        Pen(0);
        dc.setTextAlign(kLeftTop);
        // A grid that fills the height has its X axis at y0 + 660 and labels from y0 + 665; if
        // they are 15 high the legend moves down by 665 + 15 + 2 - 675 = 7. With the axis higher
        // up the difference is negative and the legend keeps its place. The height is measured in
        // the font selected above.
        const int yl = y0 + std::max(0, py(yMin) + 5 + dc.textExtent("0 m").height + 2 - (y0 + 675));
        TextAt(x + 55, yl + 675, GetText(30131));
        const auto& values = res.vValeursContour;
        const std::size_t n = values.size();
        if (n == 0)
            return;
        double xa = x + 60;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t packed = i < res.vCouleursContour.size() ? res.vCouleursContour[i] : 0xFFFFFFu;
            // Each box starts at the truncated end of the one before, so the boxes touch. With
            // seven values the first is 92 units wide rather than 92.86.
            const int xb = static_cast<int>(xa + 650.0 / static_cast<double>(n));
            const platform::Brush previous = dc.selectBrush(platform::Brush::solid(platform::Colour::fromPacked(packed)));
            dc.rectangle(static_cast<int>(xa), yl + 697, xb, yl + 711);
            dc.selectBrush(previous);
            dc.setTextAlign(kCentreTop);
            // A value stands at the left edge of its box, so box i runs from value i to value i +
            // 1. The last box has no upper value, and the plus sign after the loop marks it as
            // open.
            TextAt(static_cast<int>(xa), yl + 717, Num("%.3g", Finite(values[i])));
            xa = xb;
        }
        TextAt(static_cast<int>(xa), yl + 717, "+");
        dc.setTextAlign(kLeftTop);
        return;
    }

    // Section of a long embankment: the settlement across it, one curve per grid row.
    const double W = 2 * std::max(std::fabs(gx.front()), std::fabs(gx.back()));
    const double hL = b / 2 + run(0) + berm(0) + run(6);
    const double hR = b / 2 + run(1) + berm(1) + run(7);
    const double Bw = std::max(2 * hR, 2 * hL);
    const double H = rem.dHauteur;
    // The surcharge counts as a height of fill of the same weight: 20 on a unit weight of 20 adds
    // 1. With a unit weight of 0 the division is avoided and the plain height stands.
    const double H1 = rem.bSurcharge && rem.dPoidsVolumique != 0 ? H + rem.dSurcharge / rem.dPoidsVolumique : H;
    const double H2 = rem.bPrechargement ? std::max(H + rem.dHauteurPrechargement, H1) : H1;
    double V = std::max(rem.dHauteurRisberme[0], H2);
    if (!rem.bSymetrique)
        V = std::max(V, rem.dHauteurRisberme[1]);
    const double span = std::max(W, Bw);
    if (!(span > 0) || !std::isfinite(span))
        return;
    // The factor 1.2 leaves a sixth of the 730 units free: a span of 40 gives 730 / 48 = 15.208
    // units per metre.
    double s = RoundToDecimals(730 / (1.2 * span), 3);
    // 960 / (4 V) is 240 / V, which holds the section to the 240 units between y0 and the ground
    // line: V = 30 gives 8, and 8 x 30 = 240. Width and height share the scale, so the section
    // keeps its shape.
    if (V > 0 && s > 960 / (4 * V))
        s = RoundToDecimals(960 / (4 * V), 3);
    // 365 - s * hL puts the left foot where the crest's middle falls on x + 375, the settlement
    // axis. Rounding to three decimals can bring a very small scale down to 0, and no section is
    // drawn then.
    if (V > 0 && s > 0)
        rem.DrawSection(dc, x + 10 + static_cast<int>(std::ceil(365 - s * hL)), y0 + static_cast<int>(std::ceil(240 - s * V)),
                        static_cast<int>(std::ceil(s * Bw)), static_cast<int>(std::ceil(s * V)), false, 1.0, s);
    g_TableStylos.SelectBrush(dc, 5);
    Pen(0);
    DrawArrow(x + 10, y0 + 240, x + 740, y0 + 240, 1, dc, 4);
    DrawArrow(x + 375, y0 + 240, x + 375, y0 + 960, 1, dc, 4);

    // The search starts from `start`, not 0. The pressuremeter call passes 0.001, so a grid of
    // zeros still gets a scale and flat curves; the oedometric call passes 0 and such a grid ends
    // at the test below.
    double M = start;
    for (const auto* grid : {&g0, &g1, &g2})
        for (const auto& row : *grid)
            for (double v : row)
                if (std::isfinite(v) && v > M)
                    M = v;
    // A tenth more than the largest settlement, which then falls 720 / 1.1 = 654 units below the
    // ground line, short of the arrow's tip.
    const double Ma = 1.1 * unit * M;
    // No settlement anywhere: no settlement scale and no curves.
    if (!(Ma > 0))
        return;
    const double sy = 720 / Ma;
    if (const auto step = NiceStep(Ma)) {
        Pen(0);
        Font(16);
        Colour(0);
        dc.setTextAlign(kRightTop);
        for (double v = 0; v <= Ma + 1e-9 * *step; v += *step) {
            const int yv = y0 + 240 + static_cast<int>(v * sy);
            dc.moveTo(x + 373, yv);
            dc.lineTo(x + 377, yv);
            // The 0 stands below the ground line, which the others' place would run through.
            TextAt(x + 370, v == 0 ? yv + 2 : yv - 5, FillNum("%g", {v}));
        }
    }
    Font(16);
    dc.setTextAlign(kLeftBottom);
    TextAt(x + 380, y0 + 950, GetText(captionId));
    if (const auto step = NiceStep(W)) {
        Pen(0);
        Font(16);
        Colour(0);
        dc.setTextAlign(kCentreTop);
        for (double v = std::ceil(gx.front() / *step) * *step; v <= gx.back() + 1e-9 * *step && v + *step > v;
             v += *step) {
            // The settlement axis stands at 0 and already carries a 0 of its own.
            if (std::fabs(v) < 1e-9 * *step)
                continue;
            const int xv = x + 375 + static_cast<int>(v * s);
            dc.moveTo(xv, y0 + 240);
            dc.lineTo(xv, y0 + 244);
            TextAt(xv, y0 + 246, FillNum("%g m", {v}));
        }
    }
    // The curves' labels start at their curve's first point, within the page's frame; a label that
    // would cover one placed before (the three loadings of a row start close together) moves below it.
    std::vector<platform::Rect> labels;
    auto label = [&](platform::Point at, const std::string& text) {
        // Measured in the font selected at the call, so Font(16) has to come before each use of
        // this lambda.
        const platform::Size size = dc.textExtent(text);
        platform::Rect box{at.x - size.width / 2, at.y, at.x - size.width / 2 + size.width, at.y + size.height};
        // Moves the box right when it starts before x + 12 and left when it ends past x + 738. For
        // a text up to 726 units wide at most one of the two terms is not 0.
        const int shift = std::max(x + 12 - box.left, 0) + std::min(x + 738 - box.right, 0);
        box.left += shift;
        box.right += shift;
        // Stepping below one label can bring the box onto another that was tested earlier, so the
        // passes repeat until one moves nothing. Each move goes strictly down, so the loop ends.
        for (bool moved = true; moved;) {
            moved = false;
            for (const platform::Rect& placed : labels)
                if (box.left < placed.right && placed.left < box.right && box.top < placed.bottom && placed.top < box.bottom) {
                    // Has to come before box.top is set, because it uses the old top; in the other
                    // order the box would lose part of its height.
                    box.bottom += placed.bottom - box.top;
                    box.top = placed.bottom;
                    moved = true;
                }
        }
        labels.push_back(box);
        dc.setTextAlign(kLeftTop);
        // On white over the curve it starts at.
        const ScopedBackgroundMode opaque(dc, platform::BackgroundMode::Opaque);
        TextAt(box.left, box.top, text);
    };
    for (std::size_t j = 0; j < gy.size(); ++j) {
        const platform::Colour cj = GetCurveColour(35 - static_cast<int>(j), 36, 0.9);
        struct Loading {
            bool on;
            const std::vector<std::vector<double>>* grid;
            platform::Pen pen;
            int label;
        };
        const Loading loadings[] = {{true, &g0, platform::Pen::solid(1, cj), TextId(30132)},
                                    {rem.bPrechargement, &g1, platform::Pen::userDashes(1, cj, {4, 4}), TextId(30133)},
                                    {rem.bSurcharge, &g2, platform::Pen::userDashes(1, cj, {2, 2}), TextId(30134)}};
        for (const Loading& ld : loadings) {
            if (!ld.on)
                continue;
            const auto& row = Inner(*ld.grid, j);
            std::vector<platform::Point> pts;
            // Values that are not finite are left out, and the curve then runs straight from the
            // last valid point to the next. The loop ends with the shorter of the grid and the
            // row.
            for (std::size_t i = 0; i < gx.size() && i < row.size(); ++i)
                if (std::isfinite(row[i]))
                    pts.push_back({x + 375 + static_cast<int>(s * gx[i]), y0 + 240 + static_cast<int>(sy * unit * row[i])});
            if (pts.empty())
                continue;
            dc.selectPen(ld.pen);
            dc.polyline(pts);
            Font(16);
            dc.setTextColour(cj);
            label(pts.front(), FillNum(GetText(ld.label), {Finite(gy[j])}));
        }
    }
    Colour(0);
}

// Lays out the oedometric pages, with P moving on from part to part. The stored settlements are in
// metres and the times in seconds, so this code multiplies by 100 for centimetres and divides by
// 86400 for days. Without configured result times the time diagrams are left out and the depth
// profiles follow the map directly.
void ResultSheetPainter::DrawOedoEmbankmentResults()
{
    const CConfigSortie& cfg = project.ConfigSortie;
    const CRemblai& rem = project.Remblai;
    const auto& points = res.vPointsResultatRemblai;

    // 1. Tables.
    Pen(0);
    Frame(x + 10, y + 570, x + 740, y + 970);
    Font(26);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    TextAt(x + 15, y + 572, GetText(30146));
    Font(0);
    TextAt(x + 15, y + 602, GetText(30147));
    int P = 1;
    int tableY = y + 620; // 3 units below the heading, as the pressuremeter tables
    DrawOedoSettlementTable(P, tableY, 5, res.vTassementPrimaireOedo, res.vTempsDebutSecondaire, res.vvTempsCibleOedo,
                            res.vvTassementSecondaireOedo, res.vvConsolidationOedo, res.vvConsolidationPasOedo);
    int y1 = tableY + 15;
    // A table's heading with the table's header and first row under it, on one page.
    auto pageTest = [&]() { PageFlow(y, y1, P, kFramedBodyBottom, 30).KeepTogether(kHeadingStep + kOedoHeader + kOedoRow); };
    if (rem.bPrechargement) {
        pageTest();
        Font(0);
        Colour(0);
        dc.setTextAlign(kLeftTop);
        TextAt(x + 15, y1, GetText(30148));
        tableY = y1 + kHeadingStep;
        DrawOedoSettlementTable(P, tableY, 5, res.vTassementPrimaireOedoPre, res.vTempsDebutSecondairePre,
                                res.vvTempsCibleOedoPre, res.vvTassementSecondaireOedoPre, res.vvConsolidationOedoPre,
                                res.vvConsolidationPasOedoPre);
        y1 = tableY + 15;
    }
    if (rem.bSurcharge) {
        pageTest();
        Font(0);
        Colour(0);
        dc.setTextAlign(kLeftTop);
        TextAt(x + 15, y1, FillNum(GetText(30149), {Finite(rem.dSurcharge)}));
        tableY = y1 + kHeadingStep;
        DrawOedoSettlementTable(P, tableY, 5, res.vTassementPrimaireOedoSur, res.vTempsDebutSecondaireSur,
                                res.vvTempsCibleOedoSur, res.vvTassementSecondaireOedoSur, res.vvConsolidationOedoSur,
                                res.vvConsolidationPasOedoSur);
    }

    // 2. The map.
    ++P;
    DrawSettlementContourChart(y + kPageStep * (P - 1) + 10, res.vCarteX, res.vCarteY, res.vvTassementCarte,
                               res.vvTassementCartePre, res.vvTassementCarteSur, 100, 0, TextId(30142));
    ++P;

    // 3. Settlement against time.
    const auto& times = res.vTempsOedo;
    if (!cfg.vResultTimes.empty()) {
        int yt = y + kPageStep * (P - 1) + 10;
        const std::size_t n = times.size();
        for (std::size_t k = 0; k < points.size(); ++k) {
            // A diagram takes 239 units and the first starts at 10. The fourth starts at 727 and
            // ends at 966, which is under 970; the fifth opens a new page.
            if (yt - y + 239 >= 970 + kPageStep * (P - 1)) {
                ++P;
                yt = y + kPageStep * (P - 1) + 10;
            }
            Font(0);
            Colour(0);
            dc.setTextAlign(kLeftTop);
            // The title starts inside the frame, as the other titles of the pages do.
            TextAt(x + 15, yt + 3,
                   rem.bInfini ? FillNum(GetText(30150), {Finite(points[k].dX)})
                               : FillNum(GetText(30151), {Finite(points[k].dX), Finite(points[k].dY)}));
            // One curve of the diagram: whether the embankment has the loading, the primary
            // settlement of each point, and for each point and instant the fraction of it reached
            // and the settlement added to it.
            struct Loading {
                bool on;
                const std::vector<double>* primary;
                const std::vector<std::vector<double>>* degree;
                const std::vector<std::vector<double>>* deltaF;
            };
            const Loading loadings[] = {
                {true, &res.vTassementPrimaireOedo, &res.vvConsolidationPasOedo, &res.vvTassementSecondairePasOedo},
                {rem.bPrechargement, &res.vTassementPrimaireOedoPre, &res.vvConsolidationPasOedoPre,
                 &res.vvTassementSecondairePasOedoPre},
                {rem.bSurcharge, &res.vTassementPrimaireOedoSur, &res.vvConsolidationPasOedoSur,
                 &res.vvTassementSecondairePasOedoSur}};
            // The largest final settlement (cm) over the three loadings sets the vertical scale.
            double F = 0;
            bool anyFinal = false;
            for (const Loading& ld : loadings) {
                const auto p = At(*ld.primary, k);
                // The last instant's addition is joined to the whole primary settlement, whatever
                // degree that instant has reached.
                const auto d = n > 0 ? At2(*ld.deltaF, k, n - 1) : std::nullopt;
                if (p && d) {
                    F = anyFinal ? std::max(F, 100 * (*p + *d)) : 100 * (*p + *d);
                    anyFinal = true;
                }
            }
            // Puts F 187 units below the time axis: 11 cm gives 17 units per centimetre. Without a
            // positive F the scale of 1 avoids the division, and no settlement graduation is
            // drawn.
            const double sY = F > 0 ? 187 / F : 1;
            const double tE = n > 0 && std::isfinite(times.back()) ? 1.1 * times.back() / 86400 : 0;
            g_TableStylos.SelectBrush(dc, 5);
            Pen(0);
            DrawArrow(x + 50, yt + 37, x + 740, yt + 37, 1, dc, 4);
            DrawArrow(x + 50, yt + 37, x + 50, yt + 239, 1, dc, 4);
            auto ys = [&](double s) { return yt + static_cast<int>(s * sY + 37.5); };
            // A time span of one day or less has no logarithmic scale: the axes alone.
            if (tE > 1) {
                // The scale runs from 1 day at x + 50 to tE at x + 725. For a last instant of 1000
                // days tE is 1100 and sX is 675 / 3.041 = 221.9, so 30 days stand at x + 377.
                const double sX = 675 / std::log10(tE);
                auto xt = [&](double t) { return x + 50 + static_cast<int>(std::log10(t) * sX); };
                struct Tick {
                    double days;
                    const char* number;
                    int unitId;
                };
                // Kept in ascending order, because the loop stops at the first mark that is not
                // below tE. The numbers count units of 30 and 360 days, whereas FormatDuration
                // uses 30.5 and 366.
                const Tick ticks[] = {{1, "1 ", TextId(30152)},   {15, "15 ", TextId(30152)},  {30, "1 ", TextId(30153)},
                                      {90, "3 ", TextId(30153)},  {180, "6 ", TextId(30153)},  {360, "1 ", TextId(30154)},
                                      {540, "18 ", TextId(30153)}, {720, "2 ", TextId(30154)},  {1800, "5 ", TextId(30154)},
                                      {3600, "10 ", TextId(30154)}, {7200, "20 ", TextId(30154)}, {18000, "50 ", TextId(30154)},
                                      {36000, "100 ", TextId(30154)}};
                for (const Tick& t : ticks) {
                    if (!(t.days < tE))
                        break;
                    Pen(0);
                    dc.moveTo(xt(t.days), yt + 35);
                    dc.lineTo(xt(t.days), yt + 39);
                    Font(16);
                    Colour(0);
                    dc.setTextAlign(platform::TextAlign::Centre | platform::TextAlign::Bottom);
                    TextAt(xt(t.days), yt + 27, t.number + GetText(t.unitId));
                }
                if (anyFinal && F > 0)
                    if (const auto step = NiceStep(1.05 * F)) {
                        for (double v = *step; v <= 1.05 * F + 1e-9 * *step; v += *step) {
                            Pen(0);
                            dc.moveTo(x + 48, ys(v));
                            dc.lineTo(x + 52, ys(v));
                            Font(16);
                            Colour(0);
                            dc.setTextAlign(kRightTop);
                            TextAt(x + 46, ys(v) - 7, FillNum("%g cm", {v}));
                        }
                    }
                for (int l = 0; l < 3; ++l) {
                    const Loading& ld = loadings[l];
                    if (!ld.on)
                        continue;
                    const auto primary = At(*ld.primary, k);
                    if (!primary)
                        continue;
                    dc.selectPen(LoadingPen(l));
                    auto sAt = [&](std::size_t i) -> std::optional<double> {
                        // The settlement at instant i in centimetres: a primary settlement of 0.12
                        // m reached to 0.5, with 0.01 m added, gives 100 x (0.06 + 0.01) = 7.
                        const auto u = At2(*ld.degree, k, i), d = At2(*ld.deltaF, k, i);
                        if (!u || !d)
                            return std::nullopt;
                        return 100 * (*primary * *u + *d);
                    };
                    // The surcharge curve keeps its own offset from the axis.
                    auto yOf = [&](double s) { return l == 2 ? yt + 37 + static_cast<int>(s * sY) : ys(s); };
                    for (std::size_t i = 0; i + 1 < n; ++i) {
                        const double t1 = times[i] / 86400, t2 = times[i + 1] / 86400;
                        const auto s1 = sAt(i), s2 = sAt(i + 1);
                        // A segment ending before day 1 would fall left of the axis, where the
                        // logarithm is negative. A t2 that is NaN passes the < 1 test and is
                        // stopped by the last one.
                        if (!s1 || !s2 || t2 < 1 || !(t2 > 0))
                            continue;
                        double a = t1, sa = *s1;
                        if (t1 < 1) {
                            // Cuts the segment at day 1 by interpolation linear in time, which
                            // also keeps a t1 of 0 away from the logarithm. From 1 cm at 0.5 day
                            // to 4 cm at 2 days the slope is 2 cm a day, so the curve starts at 2
                            // cm.
                            sa = t1 != t2 ? *s1 + (*s1 - *s2) / (t1 - t2) * (1 - t1) : *s1;
                            a = 1;
                        }
                        dc.moveTo(xt(a), yOf(sa));
                        dc.lineTo(xt(t2), yOf(*s2));
                    }
                }
            }
            // The embankment alone has a single curve and gets no legend. Each loading keeps its
            // own line of 15 units, so without preloading the middle one stays empty.
            if (rem.bPrechargement || rem.bSurcharge) {
                Font(16);
                dc.setTextAlign(kLeftTop);
                const int legend[3] = {TextId(30128), TextId(30155), TextId(30156)};
                const platform::Colour colours[3] = {platform::Colour::rgb(239, 16, 16), platform::Colour::rgb(59, 157, 36),
                                                     platform::Colour::rgb(42, 117, 255)};
                for (int l = 0; l < 3; ++l) {
                    if (!loadings[l].on)
                        continue;
                    dc.selectPen(LoadingPen(l));
                    dc.moveTo(x + 60, yt + 194 + 15 * l);
                    dc.lineTo(x + 80, yt + 194 + 15 * l);
                    dc.setTextColour(colours[l]);
                    TextAt(x + 85, yt + 189 + 15 * l, GetText(legend[l]));
                }
                Colour(0);
            }
            yt += 239;
        }
        ++P;
    }

    // 4. Depth profiles over the sub-layers.
    const auto& nodes = res.vResultatsOedoRemblai;
    // All the curves below walk the same nodes in the same order, so their values match these
    // depths one for one.
    std::vector<double> depths;
    for (const auto& node : nodes)
        depths.push_back(node.dProfondeur);
    int yd = y + kPageStep * (P - 1) + 10;
    for (std::size_t k = 0; k < points.size(); ++k) {
        // A point takes 481 units. After a first one at 10 the second would start at 491 and end
        // at 972, past 970, so each point has a page of its own.
        if (yd - y + 481 > 970 + kPageStep * (P - 1)) {
            ++P;
            yd = y + kPageStep * (P - 1) + 10;
        }
        Font(26);
        Colour(0);
        dc.setTextAlign(kCentreTop);
        TextAt(x + 375, yd + 10,
               rem.bInfini ? FillNum(GetText(30135), {Finite(points[k].dX)})
                           : FillNum(GetText(30136), {Finite(points[k].dX), Finite(points[k].dY)}));
        Font(25);
        dc.setTextAlign(kRightTop);
        TextAt(x + 685, yd + 466, GetText(30137));

        auto perNode = [&](auto member) {
            std::vector<double> out;
            for (const auto& node : nodes)
                out.push_back(member(node));
            return out;
        };
        // The initial and preconsolidation stresses, then the increment of each loading the embankment
        // has; the key names those drawn and no other.
        const std::vector<int> loadings = DrawnLoadings(rem);
        std::vector<std::vector<double>> stress{perNode([](const CResultatsOedoRemblai& nd) { return nd.dSigmaV0; }),
                                                perNode([](const CResultatsOedoRemblai& nd) { return nd.dSigmaP; })};
        // In the order of `stress`: the two fixed curves, then the loadings. The pens reach the
        // diagram by position, so a curve added to one list needs its entry at the same place in
        // the other.
        std::vector<KeyEntry> stressKey{{g_TableStylos.m_pens[8], TextId(30157)}, {g_TableStylos.m_pens[31], TextId(30158)}};
        for (int l : loadings) {
            const auto increment = l == 0 ? &CResultatsOedoRemblai::vDeltaSigma
                                 : l == 1 ? &CResultatsOedoRemblai::vDeltaSigmaPre
                                          : &CResultatsOedoRemblai::vDeltaSigmaSur;
            // The pointer to member picks the loading's list in each node, and k the point within
            // it. A missing increment counts as 0, so the curve keeps one value per depth.
            stress.push_back(perNode([&](const CResultatsOedoRemblai& nd) { return At(nd.*increment, k).value_or(0.0); }));
        }
        for (const KeyEntry& e : LoadingKey(loadings, {TextId(30139), TextId(30140), TextId(30141)}))
            stressKey.push_back(e);
        std::vector<platform::Pen> pens;
        for (const KeyEntry& e : stressKey)
            pens.push_back(e.pen);
        DrawCurveDiagramSimple(dc, x + 50, x + 685, yd + 30, yd + 233, depths, stress, std::vector<double>(stress.size(), 1.0), pens);
        Font(23);
        Colour(0);
        dc.setTextAlign(kCentreTop);
        TextAt(x + 10, yd + 131, GetText(30138));
        Font(24);
        DrawUprightKey(dc, x + 695, yd + 233, 61, stressKey);

        // The counterpart of RunningSettlement for slices held node by node: 0.10 m with slices of
        // 0.04 and 0.06 gives 10, then 6. Without a primary settlement the curve is empty but
        // keeps its place among the pens.
        auto running = [&](const std::vector<double>& primary, auto slice) {
            std::vector<double> out;
            const auto p = At(primary, k);
            if (!p)
                return out;
            double r = 100 * *p;
            for (const auto& node : nodes) {
                out.push_back(r);
                r -= 100 * At(slice(node), k).value_or(0.0);
            }
            return out;
        };
        const std::vector<double>* primaries[3] = {&res.vTassementPrimaireOedo, &res.vTassementPrimaireOedoPre,
                                                   &res.vTassementPrimaireOedoSur};
        std::vector<std::vector<double>> settlement;
        for (int l : loadings) {
            const auto slice = l == 0 ? &CResultatsOedoRemblai::vTassement
                             : l == 1 ? &CResultatsOedoRemblai::vTassementPre
                                      : &CResultatsOedoRemblai::vTassementSur;
            // The return type is written out so that the lambda gives a reference; a deduced one
            // would copy the list at each node.
            settlement.push_back(
                running(*primaries[l], [slice](const CResultatsOedoRemblai& nd) -> const std::vector<double>& { return nd.*slice; }));
        }
        const std::vector<KeyEntry> settlementKey = LoadingKey(loadings, {TextId(30143), TextId(30144), TextId(30145)});
        std::vector<platform::Pen> spens;
        for (const KeyEntry& e : settlementKey)
            spens.push_back(e.pen);
        DrawCurveDiagramSimple(dc, x + 50, x + 685, yd + 248, yd + 451, depths, settlement,
                               std::vector<double>(settlement.size(), 1.0), spens);
        Font(23);
        Colour(0);
        dc.setTextAlign(kCentreTop);
        TextAt(x + 10, yd + 349, GetText(30142));
        Font(24);
        DrawUprightKey(dc, x + 695, yd + 451, 61, settlementKey);
        yd += 481;
    }
    res.nNbPages = P;
}

namespace {

// A duration in years of 366 days, months, days or hours, the last unit whose count reaches 1.
std::string FormatDuration(std::optional<double> seconds)
{
    // A missing time gives a dash, while a time of exactly 0 has a text of its own. The table
    // tests `unreached` first, so a target beyond the last instant does not get that text.
    if (!seconds)
        return "-";
    if (*seconds == 0)
        return GetText(48344);
    // 31622400 s is 366 days, and 12 months of 30.5 days make the same 366. 864000 s gives 0.027
    // years, then 0.328 months, then 10 days, where it stops.
    const double a = *seconds / 31622400;
    std::string text = FillNum(GetText(48345), {a});
    if (a < 1) {
        const double m = 12 * a;
        text = FillNum(GetText(48322), {m});
        if (m < 1) {
            const double j = 30.5 * m;
            text = FillNum(GetText(48346), {j});
            if (j < 1)
                text = FillNum(GetText(48347), {24 * j});
        }
    }
    return text;
}

} // namespace

// Cuts the columns into blocks that fit the width and draws each block for all the points,
// repeating the header when the rows run onto a new page. Columns of times to reach a target come
// first, then a group of three columns for each result time. yy and P go in and out, and yy ends
// 15 units below the last block.
void ResultSheetPainter::DrawOedoSettlementTable(int& P, int& yy, int offset, const std::vector<double>& primary,
                                                 const std::vector<double>& timeT1,
                                                 const std::vector<std::vector<double>>& targetTimes,
                                                 const std::vector<std::vector<double>>& deltaF,
                                                 const std::vector<std::vector<double>>& degree,
                                                 const std::vector<std::vector<double>>& degreeByInstant)
{
    const CConfigSortie& cfg = project.ConfigSortie;
    const auto& points = res.vPointsResultatRemblai;
    const bool isLong = project.Remblai.bInfini;
    // Offset 5 gives d = 580, room for 8 columns of 70 or 3 groups of 170. With the 140 units of
    // the point and its primary settlement a block is at most 720 wide and ends by x + 735, inside
    // the frame.
    const int d = 590 - 2 * offset;
    const int nA = d / 70, nB = d / 170;
    if (nA <= 0 || nB <= 0)
        return;
    const int nT = static_cast<int>(cfg.vConsolidationTargets.size());
    // One more than the targets: item 0 is the start of the secondary settlement and item q is
    // target q - 1, a shift the header, the cells and `unreached` all make.
    const int nN = nT + 1;
    const int nR = static_cast<int>(cfg.vResultTimes.size());
    // Rounded up; r is what the last of these blocks holds, and the width it leaves takes the
    // first kB result times. Nine targets make ten items: bA = 2, r = 2, and (580 - 140) / 170
    // gives room for 2 times.
    const int bA = (nN + nA - 1) / nA;
    const int r = nN - (bA - 1) * nA;
    const int kB = std::min((d - 70 * r) / 170, nR);
    struct Block {
        int firstItem, items, firstTime, times;
    };
    std::vector<Block> blocks;
    for (int b = 0; b < bA; ++b)
        blocks.push_back({b * nA, b + 1 < bA ? nA : r, 0, b + 1 < bA ? 0 : kB});
    // The result times not placed beside the items get blocks of their own. Four targets and six
    // times make a block of 5 items and 1 time, then blocks of 3 and 2 times.
    for (int t = kB; t < nR; t += nB)
        blocks.push_back({0, 0, t, std::min(nB, nR - t)});

    // A time of 0 where the time stepping ran is a target its last instant did not reach: the cell says
    // it lies beyond that instant rather than "not computed". Item 0 is the start of the secondary
    // settlement when a degree gives it, the others the configuration's targets.
    auto unreached = [&](std::size_t point, int item) {
        const auto time = item == 0 ? At(timeT1, point) : At2(targetTimes, point, static_cast<std::size_t>(item - 1));
        const bool stepped = !cfg.vResultTimes.empty() && res.nIndiceNoeudNappe >= 0 && res.vTempsOedo.size() >= 2;
        // The degrees must match the instants one for one. As there are at least two instants,
        // equal sizes also mean that back() below has an element to read.
        if (!stepped || !time || *time != 0.0 || point >= degreeByInstant.size() ||
            degreeByInstant[point].size() != res.vTempsOedo.size())
            return false;
        const double last = degreeByInstant[point].back();
        const double s = At(primary, point).value_or(0.0);
        if (item == 0)
            return cfg.nSecondaryStartUnit == 0 && ConsolidationTargetUnreached(cfg.dSecondaryStart, true, last, s);
        const auto target = At(cfg.vConsolidationTargets, static_cast<std::size_t>(item - 1));
        const bool isDegree = At(cfg.vConsolidationTargetKinds, static_cast<std::size_t>(item - 1)).value_or(0) != 0;
        return target && ConsolidationTargetUnreached(*target, isDegree, last, s);
    };
    const int x0 = x + offset + 10;
    for (const Block& blk : blocks) {
        const int Wb = 140 + 70 * blk.items + 170 * blk.times;
        // Kept outside the loop so that a table cut by the end of a page goes on from the same
        // point under its new header. Without points the header is drawn once and the loop ends.
        std::size_t k = 0;
        while (true) {
            // Header, with the first row of the points it heads under it.
            PageFlow flow(y, yy, P, kFramedBodyBottom, 30);
            flow.KeepTogether(kOedoHeader + kOedoRow);
            Pen(0);
            Frame(x0, yy, x0 + Wb, yy + 35);
            Font(27);
            Colour(0);
            dc.setTextAlign(kCentreTop);
            dc.moveTo(x0 + 70, yy);
            dc.lineTo(x0 + 70, yy + 35);
            TextAt(x0 + 35, yy + 2, GetText(48325));
            dc.moveTo(x0, yy + 17);
            dc.lineTo(x0 + 70, yy + 17);
            if (isLong) {
                TextAt(x0 + 35, yy + 19, "X (m)");
            } else {
                dc.moveTo(x0 + 35, yy + 17);
                dc.lineTo(x0 + 35, yy + 35);
                TextAt(x0 + 17, yy + 19, "X (m)");
                TextAt(x0 + 52, yy + 19, "Y (m)");
            }
            dc.moveTo(x0 + 140, yy);
            dc.lineTo(x0 + 140, yy + 35);
            TextAt(x0 + 105, yy + 2, GetText(48323));
            TextAt(x0 + 105, yy + 19, GetText(48324));
            for (int j = 0; j < blk.items; ++j) {
                const int L = x0 + 140 + 70 * j;
                const int q = blk.firstItem + j;
                dc.moveTo(L + 70, yy);
                dc.lineTo(L + 70, yy + 35);
                if (q == 0) {
                    TextAt(L + 35, yy + 2, GetText(48326));
                    TextAt(L + 35, yy + 19,
                           cfg.nSecondaryStartUnit == 0 ? FillNum("%.3g %% (t1)", {Finite(cfg.dSecondaryStart)}) : std::string("(t1)"));
                } else {
                    const auto target = At(cfg.vConsolidationTargets, static_cast<std::size_t>(q - 1));
                    const bool isDegree = At(cfg.vConsolidationTargetKinds, static_cast<std::size_t>(q - 1)).value_or(0) != 0;
                    TextAt(L + 35, yy + 2, GetText(isDegree ? 48326 : 48327));
                    TextAt(L + 35, yy + 19, FillNum(isDegree ? " %.3g %%" : "%.3g cm", {target}));
                }
            }
            for (int i = 0; i < blk.times; ++i) {
                const int L = x0 + 140 + 70 * blk.items + 170 * i;
                TextAt(L + 85, yy + 2, cfg.FormatResultTime(blk.firstTime + i));
                dc.moveTo(L, yy + 17);
                dc.lineTo(L + 170, yy + 17);
                dc.moveTo(L + 56, yy + 17);
                dc.lineTo(L + 56, yy + 35);
                dc.moveTo(L + 113, yy + 17);
                dc.lineTo(L + 113, yy + 35);
                if (i < blk.times - 1) {
                    dc.moveTo(L + 170, yy);
                    dc.lineTo(L + 170, yy + 35);
                }
                TextAt(L + 28, yy + 19, "\u03B4f (cm)");
                TextAt(L + 85, yy + 19, "U (%)");
                TextAt(L + 141, yy + 19, "\u03A3\u03B4 (cm)");
            }
            yy += 35;
            bool broke = false;
            for (; k < points.size(); ++k) {
                // True when the row had to move to a new page. The loop is left before k advances,
                // so the header is drawn again there and the same point follows it.
                if (flow.KeepTogether(kOedoRow)) {
                    broke = true;
                    break;
                }
                Pen(0);
                dc.moveTo(x0, yy);
                dc.lineTo(x0, yy + 20);
                dc.moveTo(x0 + Wb, yy);
                dc.lineTo(x0 + Wb, yy + 20);
                Pen(2);
                dc.moveTo(x0, yy + 20);
                dc.lineTo(x0 + Wb, yy + 20);
                dc.moveTo(x0 + 70, yy);
                dc.lineTo(x0 + 70, yy + 20);
                Font(27);
                Colour(0);
                dc.setTextAlign(kCentreTop);
                if (isLong) {
                    TextAt(x0 + 35, yy + 2, Num("%.3g", Finite(points[k].dX)));
                } else {
                    TextAt(x0 + 17, yy + 2, Num("%.3g", Finite(points[k].dX)));
                    TextAt(x0 + 52, yy + 2, Num("%.3g", Finite(points[k].dY)));
                }
                dc.moveTo(x0 + 140, yy);
                dc.lineTo(x0 + 140, yy + 20);
                const auto p = At(primary, k);
                TextAt(x0 + 105, yy + 2, TableValue(p ? std::optional<double>(100 * *p) : std::nullopt));
                for (int j = 0; j < blk.items; ++j) {
                    const int L = x0 + 140 + 70 * j;
                    const int q = blk.firstItem + j;
                    dc.moveTo(L + 70, yy);
                    dc.lineTo(L + 70, yy + 20);
                    const auto time = q == 0 ? At(timeT1, k) : At2(targetTimes, k, static_cast<std::size_t>(q - 1));
                    // The last instant takes the place of the unreached target: a run ending at
                    // 864000 s gives the sign and 10 days. `unreached` is true only with at least
                    // two instants, so back() is valid here.
                    TextAt(L + 35, yy + 2, unreached(k, q) ? "> " + FormatDuration(res.vTempsOedo.back()) : FormatDuration(time));
                }
                for (int i = 0; i < blk.times; ++i) {
                    const int L = x0 + 140 + 70 * blk.items + 170 * i;
                    const std::size_t t = static_cast<std::size_t>(blk.firstTime + i);
                    for (int e : {56, 113}) {
                        dc.moveTo(L + e, yy);
                        dc.lineTo(L + e, yy + 20);
                    }
                    if (i < nB - 1) {
                        dc.moveTo(L + 170, yy);
                        dc.lineTo(L + 170, yy + 20);
                    }
                    const auto df = At2(deltaF, k, t), u = At2(degree, k, t);
                    TextAt(L + 28, yy + 2, TableValue(df ? std::optional<double>(100 * *df) : std::nullopt));
                    TextAt(L + 85, yy + 2, TableValue(u ? std::optional<double>(100 * *u) : std::nullopt));
                    // The same sum as the curves against time. If one of the three values is
                    // missing this cell shows a dash, while those that exist still appear in their
                    // own columns.
                    TextAt(L + 141, yy + 2, TableValue(p && df && u ? std::optional<double>(100 * (*p * *u + *df)) : std::nullopt));
                }
                yy += 20;
            }
            if (!broke)
                break;
        }
        // The rows draw their lower lines with pen 2, so the foot of the block is drawn again with
        // pen 0, the pen of its sides.
        Pen(0);
        dc.moveTo(x0, yy);
        dc.lineTo(x0 + Wb, yy);
        yy += 15;
    }
}

} // namespace resultsheet
