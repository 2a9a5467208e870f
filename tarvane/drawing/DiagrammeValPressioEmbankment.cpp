// The embankment sketch: the cross-section at true proportions, its base level, the purge layer and, on
// pressuremeter data, the zone Ple* is averaged over and the settlement depth.
#include "tarvane/drawing/DiagrammeValPressio.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tarvane/drawing/DiagrammeValPressioSupport.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/model/Rounding.h"

using namespace sketch;

// Takes its horizontal placement from x and w; y and h go unused, because vertical positions come
// from DepthToScreen and the plot members, which must be set before the call. The zone added to
// m_usedZones later raises the rank of the value labels inside it in PlaceValueLabels.
void CDiagrammeValPressio::DrawEmbankmentSketch(platform::DeviceContext& dc, int x, int y, int w, int h)
{
    (void)y;
    (void)h;
    const CRemblai& r = g_Remblai;
    const CConfigSortie& config = g_ConfigSortie;
    // A height of 0 (or a meaningless negative one) draws no section.
    if (!(r.dHauteur > 0))
        return;
    const int L = m_plotLeft, W = m_plotWidth, H = m_plotHeight, T = m_plotTop;
    const int fontB = BySize(w, 7, 18);
    const int fontH = BySize(w, 5, 16);
    const bool oedometric = TestKind() == 5;
    // Outside kind 5 the section starts 0.3 W right of the plot, which leaves room for the
    // averaging arrow at 1.2 W.
    const int xl = oedometric ? L + W + ToCoord(w / 100.0) : L + (13 * W) / 10;
    const int xr = oedometric ? x + ToCoord(0.99 * w) : x + (19 * w) / 20;
    const int A = xr - xl;

    const double zE = r.dProfondeurBase;
    const int Yb = DepthToScreen(zE);
    const double zc = zE + r.dEpaisseurPurge;
    const int Yc = DepthToScreen(zc);
    const double bw = r.ComputeBaseWidth();

    const double s0 = r.dLargeurCrete / 2 + r.ComputeSlopeRun(6) + r.GetBermWidth(0) + r.ComputeSlopeRun(0);
    const double s1 = r.ComputeSlopeRun(1) + r.GetBermWidth(1) + r.ComputeSlopeRun(7);
    const double Wd = std::max(2 * s0, 2 * s1);
    // A surcharge counts as the fill height of equal weight: 40 over a unit weight of 20 adds 2. A
    // preload competes with it instead of adding to it: with a height of 5 and a preload of 1, hs
    // = max(6, 7) = 7.
    double hs = r.dHauteur;
    if (r.bSurcharge && r.dPoidsVolumique > 0)
        hs = r.dSurcharge / r.dPoidsVolumique + r.dHauteur;
    if (r.bPrechargement)
        hs = std::max(r.dHauteurPrechargement + r.dHauteur, hs);
    double hx = std::max(r.dHauteurRisberme[0], hs);
    if (!r.bSymetrique)
        hx = std::max(r.dHauteurRisberme[1], hx);

    // One scale serves both directions. With A = 300, Wd = 40, H = 60 and hx = 10 the width gives
    // 7.5 but the height allows only 6, so 6 is kept. A zero width gives infinity, which leaves
    // the choice to the height.
    double s = Wd > 0 ? RoundToDecimals(A / Wd, 3) : std::numeric_limits<double>::infinity();
    if (s > H / hx)
        s = RoundToDecimals(H / hx, 3);
    if (!std::isfinite(s))
        return;

    // The box is H high and its middle lies half a section above the base: for H = 400 and hx * s
    // = 100 it starts at Yb - 250.
    r.DrawSection(dc, xl, Yb - ToCoord(0.5 * hx * s + 0.5 * H), A, H, false, 1.0, -1.0);
    const int left = xl - ToCoord((A - s * Wd) * -0.5);
    const int right = xl + ToCoord(s * bw + (A - s * Wd) * 0.5);
    platform::Rect hit{left, Yb - ToCoord(s * hx), right, Yb};

    const int xe = xr + w / 40;
    Pen(dc, 16);
    LevelLine(dc, L, xe, Yb);
    Font(dc, fontH);
    TextColour(dc, 0);
    {
        // Standing on the base line, with nothing under it to hide: its cell would cover the first
        // column's turned heading.
        const ScopedBackgroundMode transparent(dc, platform::BackgroundMode::Transparent);
        LevelText(dc, L + 3, Yb, Num("%g", Shown(zE)), xe);
    }

    if (TestKind() == 0) {
        const bool bearing = config.bCpRembPressioTerzaghi || config.bCpRembPressioCassan ||
                             config.bCpRembPressioCassanModif || config.bCpRembPressioMenard ||
                             config.bCpRembPressioSilvestri || config.bCpRembPressioMS;
        // The zone the calculation averages Ple* over.
        const CRemblai::EquivalentPlZone zone = r.ComputeEquivalentPlZone();
        if (bearing && zone.bottom <= m_bottomDepth) {
            m_usedZones.emplace_back(zone.top, zone.bottom);
            const int xz = L + (12 * W) / 10;
            DrawDepthReach(dc, kBearingReach, xz, DepthToScreen(zone.top), DepthToScreen(zone.bottom),
                           Num("%g", Shown(zone.bottom)), GetText(30519), fontH, fontB);
        }
        if (config.bTassRembPressioMenard) {
            double zs = 0;
            if (config.nSettlementMethod == 13) {
                // With zE = 1, zc = 2, bw = 20 and m_bottomDepth = 21 the limit is 20: 22 is too
                // deep, so 1 + 10 = 11 is taken. The fallbacks start from zE, not zc.
                zs = zc + bw;
                if (zs > m_bottomDepth / 1.05)
                    zs = zE + 0.5 * bw;
                if (zs > m_bottomDepth / 1.05)
                    zs = zE + 0.3125 * bw;
            } else {
                // When the purge layer already reaches the integration depth, an arrow from Yc
                // would have no length or point upwards, so it goes near the bottom of the plot
                // instead.
                zs = zc >= config.dIntegrationDepth ? m_bottomDepth / 1.05 : config.dIntegrationDepth;
            }
            if (zs <= m_bottomDepth) {
                DrawDepthReach(dc, kSettlementReach, xe, Yc, DepthToScreen(zs), Num("%g", Shown(zs)), GetText(30520),
                               fontH, fontB);
            }
        }
    }

    if (r.dEpaisseurPurge > 0) {
        const int n = (DepthToScreen(r.dEpaisseurPurge) - T) - (DepthToScreen(0) - T);
        dc.selectBrush(platform::Brush::hatched(platform::HatchStyle::ForwardDiagonal, g_TablePolices.Colour(7)));
        Pen(dc, Selected(2) ? 12 : 30);
        dc.rectangle(left, Yb, right, Yb + n);
        Font(dc, fontH);
        TextColour(dc, 7);
        Align(dc, kRightTop);
        Text(dc, left - 3, Yb + n + 3, Num("%g m", zE + r.dEpaisseurPurge));
        // The purge layer belongs to the recorded rectangle, so it is stretched before
        // RecordStructure.
        hit.bottom = Yb + n;
    }
    RecordStructure(2, hit);
}
