// The pile-group sketch: an elevation of the group in the X-Z plane over the sketch's depth axis.
#include "tarvane/drawing/DiagrammeValPressio.h"

#include <algorithm>
#include <cmath>

#include "tarvane/drawing/DiagrammeValPressioSupport.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/model/Geometry.h"
#include "tarvane/model/Rounding.h"

using namespace sketch;

namespace {

// The width of pile i seen in the X-Z plane (signed for a rectangular pile turned past 90 degrees).
double SeenWidth(const CFondationProf& pile, double beta)
{
    // The width is taken at the pile's head, its base depth less its length.
    const double b = pile.GetWidthAtDepth(pile.dProfBase - pile.dLongueur);
    switch (pile.nTypeSection) {
    case 0: return b;
    // The projection of both sides of the rectangle: with dL = 1, b = 0.5 and beta = 30 degrees,
    // 0.866 + 0.25 = 1.116. At 0 it is dL alone, at 90 degrees b alone.
    case 1: return pile.dL * std::cos(beta) + b * std::sin(beta);
    default: return pile.dL;
    }
}

// Reads an optional column that may be shorter than the pile list; an index outside it gives the
// fallback.
template <typename T>
T Item(const std::vector<T>& v, int i, T fallback)
{
    return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : fallback;
}

} // namespace

// Goes over the piles twice: first to find the extent along X, which fixes the horizontal scale,
// then to draw them with it. Depths follow the plot's axis, so the two directions generally differ
// in scale. The recorded rectangle also sets how far the Z axis reaches.
void CDiagrammeValPressio::DrawPileGroupSketch(platform::DeviceContext& dc, int x, int y, int w, int h)
{
    (void)y;
    (void)h;
    const CGroupePieux& group = g_GroupePieux;
    const int L = m_plotLeft, W = m_plotWidth, T = m_plotTop, H = m_plotHeight;
    const int fontH = BySize(w, 5, 16);
    const int fontB = BySize(w, 7, 18);
    auto Y = [&](double z) { return DepthToScreen(z); };
    auto D = [&](double z) { return DepthToScreen(z) - T; };
    const int xl = L + (14 * W) / 10;
    const int xr = x + (19 * w) / 20;
    // Piles the record really holds: the count is never trusted beyond its columns.
    const int piles = std::clamp(std::min({group.nNbPieux, static_cast<int>(group.vPieux.size()),
                                           static_cast<int>(group.vPositions.size())}),
                                 0, 100000);

    double xmin = -group.dBSemelle / 2;
    double xmax = group.dBSemelle / 2;
    for (int i = 0; i < piles; ++i) {
        const CFondationProf& pile = group.vPieux[i];
        const double beta = DegreesToRadians(Item(group.vAngle2, i, 0.0));
        // A pile without an angle counts as 90 degrees from the horizontal, that is vertical.
        const double theta = DegreesToRadians(Item(group.vAngleHorizontal, i, 90.0));
        const double e = SeenWidth(pile, beta);
        const double xh = group.vPositions[i].dX;
        // Rounding makes the cosine of 90 degrees exactly 0, where floating point leaves a tiny
        // remainder, so the toe of a vertical pile has exactly the X of its head.
        const double xt = xh + pile.dLongueur * RoundToDecimals(std::cos(beta), 6) * RoundToDecimals(std::cos(theta), 6);
        xmin = std::min({xmin, xh - e / 2, xt - e / 2});
        xmax = std::max({xmax, xh + e / 2, xt + e / 2});
    }
    // A group of no extent along X (no pile and a cap of no width) has no horizontal scale: it is drawn
    // one unit per metre, so the levels, axes and imposed intervals still show.
    const double extent = xmax - xmin;
    const double k = extent > 0 && std::isfinite(extent) ? (xr - xl) / extent : 1.0;
    // Puts xmin on xl: with k = 20 and xmin = -3, X = 0 lands 60 right of xl.
    auto P = [&](double X) { return ToCoord((X - xmin) * k) + xl; };

    const int Yh = Y(group.dProfondeurBase);
    const int Yc = Yh - (D(group.dHauteurSemelle) - D(0));
    Pen(dc, Selected(7) ? 12 : 0);
    Brush(dc, 4);
    const int xa = ToCoord((-group.dBSemelle / 2 - xmin) * k) + xl;
    const int wc = ToCoord(k * group.dBSemelle);
    const platform::Point cap[] = {{xa, Yh}, {xa + wc, Yh}, {xa + wc, Yc}, {xa, Yc}};
    dc.polygon(cap);
    // Covers the full width of the sketch, so the gaps between piles belong to the group too; the
    // loop below extends it down to the deepest toe.
    platform::Rect hit{xl, Yc, xr, Yc};
    const int xm = xa + wc / 2;

    for (int i = 0; i < piles; ++i) {
        const CFondationProf& pile = group.vPieux[i];
        const double beta = DegreesToRadians(Item(group.vAngle2, i, 0.0));
        const double theta = DegreesToRadians(Item(group.vAngleHorizontal, i, 90.0));
        const double e = SeenWidth(pile, beta);
        const double xh = group.vPositions[i].dX;
        const double dx = pile.dLongueur * std::cos(beta) * std::cos(theta);
        // The toe's depth below the cap base is the vertical part of the length: 10 at 60 degrees
        // gives 8.66 down and, with beta = 0, 5 along X. Subtracting D(0) keeps only a length.
        const int Yt = Yh - D(0) + D(pile.dLongueur * std::sin(theta));
        // Both ends are level and equally wide, so the head of an inclined pile lies flush against
        // the cap's base.
        const platform::Point band[] = {{P(xh - e / 2), Yh}, {P(xh + e / 2), Yh}, {P(xh + dx + e / 2), Yt}, {P(xh + dx - e / 2), Yt}};
        dc.polygon(band);
        hit.bottom = std::max(hit.bottom, Yt);
    }
    RecordStructure(7, hit);

    const int xe = xr + w / 40;
    Pen(dc, 16);
    LevelLine(dc, L, xe, Yh);
    Font(dc, fontH);
    TextColour(dc, 0);
    {
        // Standing on the cap's base line, with nothing under it to hide: its cell would cover the turned
        // tick labels beside it.
        const ScopedBackgroundMode transparent(dc, platform::BackgroundMode::Transparent);
        LevelText(dc, L + 3, Yh, Num("%.3g m", Shown(group.dProfondeurBase)), xe);
    }

    Pen(dc, 0);
    Brush(dc, 5);
    // The Z axis runs a tenth of the plot's height past the recorded bottom, so its head shows
    // below the piles.
    const int Ya = hit.bottom + H / 10;
    DrawArrow(xm, Yh, xm, Ya, 1, dc, 3);
    DrawArrow(xm, Yh, xe, Yh, 1, dc, 3);
    dc.selectBrush(platform::Brush::hollow());
    // The circle with a dot marks the Y axis, perpendicular to the drawing plane.
    dc.ellipse(xm - 5, Yh - 5, xm + 5, Yh + 5);
    Brush(dc, 5);
    dc.ellipse(xm - 2, Yh - 2, xm + 2, Yh + 2);
    dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    dc.selectBrush(platform::Brush::hollow());
    Font(dc, 9);
    Align(dc, kRightBottom);
    Text(dc, xm - 4, Ya - 4, "Z");
    Text(dc, xe - 4, Yh - 4, "X");
    Align(dc, kLeftBottom);
    Text(dc, xm + 5, Yh - 5, "Y");
    // Later texts need the opaque background again, so that their cells cover what lies behind
    // them.
    dc.setBackgroundMode(platform::BackgroundMode::Opaque);

    const int index = g_currentImposedValues[3];
    // An index outside the list means that no imposed values are current, and no intervals are
    // drawn.
    if (index >= 0 && index < static_cast<int>(g_imposedGroupe.size())) {
        const CValImposees& list = g_imposedGroupe[index];
        for (int j = 0; j < list.Count(); ++j) {
            // Only entries whose flag is 1 are shown. The same j reads the flags, depths and
            // values, so these columns must all hold at least Count() items.
            if (list.vnImposerQs[j] != 1)
                continue;
            Pen(dc, 21);
            Brush(dc, 6);
            const int Y1 = Y(list.vProfHaut[j]);
            const int Y2 = Y(list.vProfBas[j]);
            DrawArrow(L, Y1, L, Y2, 2, dc, 3);
            Font(dc, fontH);
            TextColour(dc, 6);
            Align(dc, kLeftBottom);
            // PlotText may hold the text back until PlaceValueLabels and keeps the font and colour
            // of this moment, so both must be set before the call.
            PlotText(dc, L + 5, Y1, Num("%.3g", Shown(list.vProfHaut[j])), {L, Y1}, {L, Y1});
            PlotText(dc, L + 5, Y2, Num("%.3g", Shown(list.vProfBas[j])), {L, Y2}, {L, Y2});
            Font(dc, fontB);
            Align(dc, kLeftTop);
            CaptionUp(dc, L + 3, Y2, FormatText(30023, list.vQs[j]), {L, Y1}, {L, Y2});
        }
    }
}
