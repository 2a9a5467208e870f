// The footing sketch: footing (or footing beside a slope), its load, base level, averaging zone,
// settlement depth and, on result pages, the strain-influence diagrams of the penetrometer methods.
#include "tarvane/drawing/DiagrammeValPressio.h"

#include <algorithm>
#include <cmath>

#include "tarvane/drawing/DiagrammeValPressioSupport.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/model/Geometry.h"
#include "tarvane/model/TextTable.h"

using namespace sketch;

namespace {
constexpr int kLoadSeriesText = 1633; // the series parameter Q
constexpr int kLoadRangeText = 49701; // "%s à %s kN"
} // namespace

// Walks once from x0 to x1 over the blanked intervals, with `from` as the first position not yet
// dealt with. For a line from 0 to 100 and gaps 20-40 and 30-60 it draws 0-20, skips to 40, then
// to 60, and ends with 60-100. It draws with the pen already selected by the caller.
void CDiagrammeValPressio::LevelLine(platform::DeviceContext& dc, int x0, int x1, int y)
{
    // The values at the foot of a c-phi sounding share the bottom of the plot with a base near it, and a
    // level runs across the value columns: the line stops a blank before each value it would cross and
    // goes on a blank after it.
    constexpr int blank = 2;
    std::vector<std::pair<int, int>> gaps;
    // A cell counts as crossed from one unit above its top to one unit below its bottom, so a line
    // grazing a value is broken too.
    for (const platform::Rect& cell : m_stripCells)
        if (y >= cell.top - 1 && y <= cell.bottom + 1)
            gaps.emplace_back(cell.left - blank, cell.right + blank);
    // The single pass below needs the gaps from left to right; unsorted, a later gap could lie in
    // a stretch already drawn.
    std::sort(gaps.begin(), gaps.end());
    int from = x0;
    for (const auto& [left, right] : gaps) {
        if (left > from)
            Line(dc, from, y, std::min(left, x1), y);
        // The maximum keeps a gap nested inside a wider one from pulling the position back and
        // drawing through the wider one.
        from = std::max(from, right);
        if (from >= x1)
            return;
    }
    Line(dc, from, y, x1, y);
}

// Draws from the footing outwards: profile and footing, load, base level, averaging zone,
// settlement depth, strain diagrams. Each early return drops all that follows it, so a new element
// must be put before or after those returns on purpose. Vertical positions come from the depth
// axis; y and h are unused.
void CDiagrammeValPressio::DrawFootingSketch(platform::DeviceContext& dc, int x, int y, int w, int h)
{
    (void)y;
    (void)h;
    const CFondation& f = g_Fondation;
    CConfigSortie& config = g_ConfigSortie;
    const int L = m_plotLeft, W = m_plotWidth, T = m_plotTop, H = m_plotHeight;
    const int fontB = BySize(w, 7, 18);
    const int fontH = BySize(w, 5, 16);
    const double B = f.dB;
    const double zB = f.dProfondeurBase;
    const int xl0 = L + (13 * W) / 10;
    const int xr0 = x + (19 * w) / 20;
    // xl and xr shrink to the drawn footing's edges below, while xl0 and xr0 keep the full span
    // for the strain diagrams at the end.
    int xl = xl0, xr = xr0;
    const int Yb = DepthToScreen(zB);
    // A depth as a distance from the plot's top; the difference of two such values is a length on
    // the depth scale.
    auto D = [&](double z) { return DepthToScreen(z) - T; };

    if (f.bTalus && B > 0) {
        // The distance drawn is held between 0.3 B and 1.75 B so that the footing and the slope
        // both stay readable: for B = 2, a distance of 10 is drawn as 3.5 and one of 0.1 as 0.6.
        const double dd = std::max(0.3 * B, std::min(f.dDistanceTalus, 1.75 * B));
        const double h1 = std::min(0.25 * B, 3.0);
        const double t = f.dHauteurEncastrement == 0 ? dd : 0.3 * dd;
        const double zTF = zB - f.dHauteurEncastrement;
        // The profile from left to right: foot of the slope, its crest, ground up to the footing,
        // down to the base, along it, up again and a short stretch of ground. Points 3 and 4 are
        // the base corners, which the code below relies on.
        const double px[7] = {-B / 2 - 2 * dd, -B / 2 - t, -B / 2, -B / 2, B / 2, B / 2, B / 2 + 0.1 * B};
        const double pz[7] = {zB + h1, zTF, zTF, zB, zB, zTF, zTF};
        // Only the horizontal direction is fitted to the room; depths keep the plot's scale. The
        // divisor is 1.1 B + 2 dd, positive because B > 0 here.
        const double k = (xr - xl) / (px[6] - px[0]);
        platform::Point P[7];
        for (int i = 0; i < 7; ++i)
            P[i] = {ToCoord(k * px[i] + xl - k * px[0]), DepthToScreen(pz[i])};
        Pen(dc, 0);
        Brush(dc, 5);
        const int dy = P[0].y - P[1].y;
        // Where the drawn slope crosses the base level, by linear interpolation. With P[0] at (0,
        // 100), P[1] at (40, 20) and the base at 60, it is -40 / 80 * -40 = 20. A flat line has no
        // single crossing, so the crest is used.
        const int Xs = dy != 0 ? ToCoord(static_cast<double>(P[0].x - P[1].x) / dy * (P[3].y - P[0].y) + P[0].x) : P[1].x;
        DrawArrow(Xs, P[3].y + 3, P[3].x, P[3].y + 3, 2, dc, 2);
        Font(dc, fontH);
        TextColour(dc, 0);
        Align(dc, kCentreTop);
        Text(dc, ToCoord((Xs + P[3].x) * 0.5), P[3].y + 5, "d");
        // The arc takes its angle from the drawn points, since the two directions have different
        // scales; the label gives the entered angle.
        const double theta = std::atan2(static_cast<double>(P[0].y - P[1].y), static_cast<double>(P[1].x - P[0].x));
        dc.arc(platform::Rect{P[0].x - 12, P[0].y - 12, P[0].x + 12, P[0].y + 12}, {P[0].x + 12, P[0].y},
               {ToCoord(P[0].x + 12 * std::cos(theta)), ToCoord(P[0].y - 12 * std::sin(theta))});
        Line(dc, P[0].x, P[0].y, P[0].x + 14, P[0].y);
        Align(dc, kLeftTop);
        Text(dc, P[0].x + 17, P[0].y - 5, Num("β = %.3g °", f.dAngleTalus));
        Pen(dc, Selected(2) ? 12 : 18);
        dc.polyline(P);
        xl = P[3].x;
        xr = P[4].x;
    } else {
        // B is measured on the depth scale, so the footing keeps its proportion to the depths,
        // centred in the room. When it would not fit, it fills the full span instead.
        const int n = D(B) - D(0);
        if (n < xr - xl) {
            const int c = (xl + xr) / 2;
            xl = c - n / 2;
            xr = c + n / 2;
        }
    }

    Brush(dc, 4);
    Pen(dc, Selected(2) ? 12 : 0);
    dc.rectangle(xl, Yb - 20, xr, Yb);
    // Recorded before the return for B == 0, so a footing without a width is still recorded. The
    // return itself protects the divisions by B further down.
    RecordStructure(2, {xl, Yb - 20, xr, Yb});
    if (B == 0)
        return;

    // Load of the current case. A series on the load Q gives every case the load Q, as a magnitude: the
    // arrow says the range it takes ("1000 à 2000 kN").
    const int cases = f.GetLoadCaseCount();
    const bool onLoad = ResultsShown() && CalcKind() == 1 &&
                        (config.nSeriesParam1 == kLoadSeriesText || (config.bSeriesParam2 && config.nSeriesParam2 == kLoadSeriesText));
    // When neither parameter is the load these hold the second one's bounds, which go unused
    // because the label tests onLoad first.
    const double loadFrom = config.nSeriesParam1 == kLoadSeriesText ? config.dSeriesMin1 : config.dSeriesMin2;
    const double loadTo = config.nSeriesParam1 == kLoadSeriesText ? config.dSeriesMax1 : config.dSeriesMax2;
    if (f.bChargesSaisies && cases > 0) {
        // The index is kept in the shared configuration and may exceed the present number of
        // cases. The correction is written back there, so later readers see case 0 as well.
        if (config.nLoadCaseShown < 0 || config.nLoadCaseShown >= cases)
            config.nLoadCaseShown = 0;
        const int i = config.nLoadCaseShown;
        CResultanteCharge r;
        f.ComputeLoadResultant(Standard(), i, r);
        const double R = std::sqrt(r.dV * r.dV + r.dH * r.dH);
        const bool sel = Selected(2);
        Pen(dc, sel ? 14 : 3);
        Brush(dc, sel ? 2 : 5);
        TextColour(dc, sel ? 5 : 0);
        Font(dc, fontH);
        const int yt = Yb - 20;
        const double delta = DegreesToRadians(r.dDelta);
        // A series on the load is drawn as a single resultant, whatever way the loads were
        // entered.
        switch (onLoad ? 1 : f.nModeSaisieCharges) {
        case 1: {
            // The eccentricity is scaled to the drawn width: for an edge-to-edge width of 100, B =
            // 2 and dEB = 0.5 the arrow lands 25 right of the centre.
            const int x0 = (xl + xr) / 2 + ToCoord((xr - xl) * r.dEB / B);
            // The angle is measured from the vertical, so 0 gives an upright arrow. At 30 degrees
            // the tail lies 10 to the right and about 17 up.
            const int x1 = ToCoord(x0 + 20 * std::sin(delta));
            const int y1 = ToCoord(yt - 20 * std::cos(delta));
            DrawArrow(x0, yt, x1, y1, 0, dc, 3);
            Align(dc, kLeftBottom);
            const std::string label =
                onLoad && std::isfinite(loadFrom) && std::isfinite(loadTo)
                    ? FormatText(kLoadRangeText, LoadDigits("%.4g", loadFrom).c_str(), LoadDigits("%.4g", loadTo).c_str())
                    : LoadNum("%.3g kN", R);
            // Beside the arrow's tail, back inside the sketch's box when it would cross its side.
            Text(dc, std::min(x1 + 2, x + w - 3 - dc.textExtent(label).width), y1 - 1, label);
            break;
        }
        // Component entry shows only the names and directions of Fz, Fx and My; no value is
        // written.
        case 0: {
            const int xc = (xl + xr) >> 1;
            DrawArrow(xc, yt - 2, xc, yt - 24, 0, dc, 3);
            Align(dc, kLeftBottom);
            Text(dc, xc + 2, yt - 25, "Fz");
            DrawArrow(xc, yt - 2, xc + 22, yt - 2, 0, dc, 3);
            Text(dc, xc + 16, yt - 4, "Fx");
            dc.arc(platform::Rect{xc - 13, yt - 13, xc + 13, yt + 13}, {xc + 13, yt}, {xc, yt + 13});
            DrawArrow(xc + 13, yt, xc + 12, yt - 3, 0, dc, 3);
            dc.selectBrush(platform::Brush::hollow());
            dc.setBackgroundMode(platform::BackgroundMode::Transparent);
            // Named left of its arc and above the footing's top: under the arc's end the name lay
            // over the footing.
            Align(dc, kRightBottom);
            Text(dc, xc - 15, yt - 3, "My");
            break;
        }
        case 2: {
            // One arrow about every ten units: a width of 100 gives m = 10, so nine arrows inside,
            // and the two edge arrows are added after the loop. A very narrow footing gets the
            // edge arrows alone.
            const int m = ToCoord((xr - xl) / 10.0);
            const double sd = std::sin(delta), cd = std::cos(delta);
            for (int j = 1; j < m; ++j) {
                const int xj = ToCoord(static_cast<double>(j) * (xr - xl) / m + xl);
                DrawArrow(xj, yt, ToCoord(xj + 20 * sd), ToCoord(yt - 20 * cd), 0, dc, 3);
            }
            const int tailY = ToCoord(yt - 20 * cd);
            const int tailL = ToCoord(xl + 20 * sd);
            const int tailR = ToCoord(xr + 20 * sd);
            DrawArrow(xl, yt, tailL, tailY, 0, dc, 3);
            DrawArrow(xr, yt, tailR, tailY, 0, dc, 3);
            Line(dc, tailL, tailY, tailR, tailY);
            Align(dc, kLeftBottom);
            // The pressures may be fewer than the load cases; NaN then stands in for the value
            // instead of a read past the end.
            const double q = i < static_cast<int>(f.vPression.size()) ? f.vPression[i] : std::nan("");
            Text(dc, tailL + 5, tailY - 1, LoadNum("%.3g kPa", q));
            break;
        }
        default: break;
        }
    }

    // Base level.
    const int xe = x + (19 * w) / 20 + w / 40;
    Pen(dc, 16);
    LevelLine(dc, L, xe, Yb);
    Font(dc, fontH);
    TextColour(dc, 0);
    LevelText(dc, L + 3, Yb, Num("%g", Shown(zB)), xe);

    // No zones when a series varies the footing's geometry.
    auto geometric = [](int id) { return id == 1628 || id == 1629 || id == 1630; };
    if (ResultsShown() && CalcKind() == 1 &&
        (geometric(config.nSeriesParam1) || (config.bSeriesParam2 && geometric(config.nSeriesParam2))))
        return;

    const int tk = TestKind();
    // Averaging zone.
    {
        double zt = 0, zb = 0;
        // A caption of 0 means that no zone applies to this kind of test and its chosen methods,
        // and nothing is drawn.
        int caption = 0;
        if (tk == 0) {
            zt = zB;
            zb = zB + 1.5 * B;
            caption = 30026;
        } else if (tk == 1) {
            // Half the width, but at least 0.5. With B = 3, zB = 2 and an embedment of 1, a = 1.5
            // and the zone runs from 2 - 1 = 1 to 2 + 4.5 = 6.5.
            const double a = std::max(0.5, B / 2);
            zt = zB - std::min(a, f.dEncastrementCouchePorteuse);
            zb = zB + 3 * a;
            caption = 30027;
        } else if (tk == 2 && (config.bCpSemSPTMeyerhoff || config.bCpSemSPTMeyerhoffRad)) {
            // The zone cannot start above depth 0: with zB = 0.5 and B = 2 the top is 0 instead of
            // -0.5.
            zt = std::max(0.0, zB - B / 2);
            zb = zB + 2 * B;
            caption = 30028;
        } else if (tk == 3 && (config.bCpSemPenetroDynDTU || config.bCpSemPenetroDynMeyerhoff ||
                               config.bCpSemPenetroDynMeyerhoffRad)) {
            zt = zB;
            zb = zB + 2 * B;
            caption = 30029;
        }
        if ((tk == 0 || tk == 1) && g_DonneesGenerales.bLimiterProfMoyennes)
            zb = std::min(zb, g_DonneesGenerales.dProfLimiteMoyennes);
        const int xz = L + (12 * W) / 10;
        if (caption != 0 && DepthToScreen(zb) <= T + H) {
            // Points inside this zone are placed ahead of ordinary ones in PlaceValueLabels and
            // may stand further from their label. A zone running below the plot is neither drawn
            // nor added.
            m_usedZones.emplace_back(zt, zb);
            Pen(dc, 4);
            Brush(dc, 0);
            DrawArrow(xz, DepthToScreen(zt), xz, DepthToScreen(zb), 2, dc, 3);
            auto level = [&](double z) {
                Pen(dc, 16);
                LevelLine(dc, L, xz, DepthToScreen(z));
                Font(dc, fontH);
                TextColour(dc, 2);
                LevelText(dc, L + 3, DepthToScreen(z), Num("%.3g", Shown(z)), xz);
            };
            level(zb);
            if (tk == 2)
                level(zt);
            Font(dc, fontB);
            Align(dc, kRightTop);
            PlotText(dc, xz + 3, DepthToScreen(zt) + 3, GetText(caption), {xz, DepthToScreen(zt)}, {xz, DepthToScreen(zb)});
        }
    }

    // Settlement depth.
    {
        double zs = 0;
        int caption = 0;
        const bool spt4 = config.bTassSemPenetroDynBurland || config.bTassSemPenetroDynTP || config.bTassSemPenetroDynPB ||
                          config.bTassSemPenetroDynAlpan;
        if (tk == 0) {
            // Tries 8 B, then 4 B, then 2.5 B, until the depth fits the plot with a margin. With
            // zB = 1, B = 2 and m_bottomDepth = 10.5 the limit is 10: 17 is too deep, 9 is kept.
            zs = zB + 8 * B;
            if (zs > m_bottomDepth / 1.05)
                zs = zB + 4 * B;
            if (zs > m_bottomDepth / 1.05)
                zs = zB + 2.5 * B;
            caption = 30030;
        } else if (tk == 1 && (config.bTassSemPenetroStatMeyerhoff || config.bTassSemPenetroStatSchmertmann ||
                               config.bTassSemPenetroStatSchmertmannModif)) {
            double zi = config.bTassSemPenetroStatSchmertmann ? 2 * B : B;
            if (config.bTassSemPenetroStatSchmertmannModif) {
                const double r = B != 0 ? f.dL / B : 0;
                // For shape 1 the depth grows linearly with L / B, from 2 B at a ratio of 1 to 4 B
                // at 10, where it meets the constant value used beyond. Other shapes except 3 keep
                // the value set above.
                if (f.nForme == 1 && r <= 10)
                    zi = (2 * B * r + 16 * B) / 9;
                else if ((f.nForme == 1 && r > 10) || f.nForme == 3)
                    zi = 4 * B;
            }
            zs = zB + zi;
            caption = 30032;
        } else if ((tk == 2 || tk == 3) && spt4 && B > 0) {
            // The logarithm needs B > 0, which the condition ensures. B = 1 gives 10^-0.0065,
            // about 0.985; B = 10 gives about 5.68.
            zs = zB + std::pow(10.0, 0.7606 * std::log10(B) - 0.0065);
            caption = tk == 2 ? 30033 : 30518;
        }
        if (caption != 0 && zs <= m_bottomDepth) {
            DrawDepthReach(dc, kSettlementReach, xe, Yb, DepthToScreen(zs), Num("%.3g", Shown(zs)), GetText(caption),
                           fontH, fontB);
        }
    }

    // Strain-influence diagrams on result pages.
    if (!ResultsShown() || tk != 1)
        return;
    if (config.bTassSemPenetroStatSchmertmannModif &&
        (CalcKind() == 0 || (CalcKind() == 2 && config.nSettlementMethod == 11))) {
        double zp = B / 2, zi = 2 * B;
        const double r = f.dL / B;
        if (f.nForme == 1 && r <= 10) {
            // Like zi, the peak depth is interpolated on L / B: 9 B / 18 = B / 2 at a ratio of 1
            // and 18 B / 18 = B at 10, so it joins the branch for longer footings without a jump.
            zp = (r * B + 8 * B) / 18;
            zi = (2 * B * r + 16 * B) / 9;
        } else if ((f.nForme == 1 && r > 10) || f.nForme == 3) {
            zp = B;
            zi = 4 * B;
        }
        // This diagram uses the right half of the full span and the next one the left half, so the
        // two can appear together when CalcKind() is 0.
        const int xm = ToCoord((xr0 + xl0) * 0.5);
        const int xq = xr0 - 11;
        Pen(dc, 25);
        // Only the depths are to scale. The horizontal positions are fixed, with a start off the
        // axis at the base, the widest point at zp and a return to the axis at zi.
        const platform::Point dashed[] = {{xm + (xr0 - xm) / 6, Yb}, {xq, DepthToScreen(zB + zp)}, {xm, DepthToScreen(zB + zi)}};
        dc.polyline(dashed);
        Pen(dc, 21);
        Line(dc, xm, DepthToScreen(zB + zi), xm, Yb);
        Font(dc, fontB);
        TextColour(dc, 6);
        // The label of the diagram's top point reads upwards to just below the footing's base line,
        // which crosses it when centred on that point.
        Align(dc, kRightTop);
        Text(dc, xm, Yb + 2, "(0 I0)");
        Align(dc, kCentreTop);
        Text(dc, xq, DepthToScreen(zB + zp), "(Zp Izp)");
        Text(dc, xm, DepthToScreen(zB + zi), "(Zi 0)");
        Align(dc, kRightBottom);
        Text(dc, xm, DepthToScreen(zB + zi), GetText(30021));
    }
    if (config.bTassSemPenetroStatSchmertmann && Standard() != 10 &&
        (CalcKind() == 0 || (CalcKind() == 2 && config.nSettlementMethod == 1))) {
        const int xp = (xr0 + xl0) / 2 - 11;
        Pen(dc, 13);
        // Starts on its axis at the base, is widest at B / 2 and closes at 2 B: for zB = 1 and B =
        // 2, at depths 1, 2 and 5.
        const platform::Point dashed[] = {{xl0, Yb}, {xp, DepthToScreen(zB + B / 2)}, {xl0, DepthToScreen(zB + 2 * B)}};
        dc.polyline(dashed);
        Pen(dc, 12);
        Line(dc, xl0, DepthToScreen(zB + 2 * B), xl0, Yb);
        Font(dc, fontB);
        TextColour(dc, 5);
        Align(dc, kCentreTop);
        Text(dc, xl0, Yb, "(0 0)");
        Text(dc, xp, DepthToScreen(zB + B / 2), "(B/2 0.6)");
        Text(dc, xl0, DepthToScreen(zB + 2 * B), "(2B 0)");
        Align(dc, kRightBottom);
        Text(dc, xl0, DepthToScreen(zB + 2 * B), GetText(30022));
    }
}
