// The stone-column and rigid-inclusion sketches.
#include "tarvane/drawing/DiagrammeValPressio.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tarvane/drawing/DiagrammeValPressioSupport.h"
#include "tarvane/drawing/DrawingHelpers.h"

using namespace sketch;

namespace {

// The distributed load's value above its last arrow, from (x, bottom) to the right, or ending two units
// inside the sketch's frame at `frame` when it would run across it. Leaves the alignment left and bottom.
void LoadText(platform::DeviceContext& dc, int x, int bottom, int frame, const std::string& text)
{
    // With frame at 800, a 60-unit text starting at 745 would reach 805, past 798, so it is
    // right-aligned to end at 798 instead.
    const bool across = x + dc.textExtent(text).width > frame - 2;
    Align(dc, across ? kRightBottom : kLeftBottom);
    Text(dc, across ? frame - 2 : x, bottom, text);
    Align(dc, kLeftBottom);
}

} // namespace

// Vertical positions come from DepthToScreen rather than from y and h, so the plot's box and depth
// extent must already be set for this drawing. Lines and texts take whatever pen, font, colour and
// alignment were selected last, so the order of these selections matters.
void CDiagrammeValPressio::DrawStoneColumnSketch(platform::DeviceContext& dc, int x, int y, int w, int h)
{
    (void)y;
    (void)h;
    const CColonneBallastees& col = g_ColonneBallastees;
    const int fontF = BySize(w, 5, 16);
    const int L = m_plotLeft, W = m_plotWidth;
    const int xl = L + (13 * W) / 10;
    const int xr = x + (19 * w) / 20;
    // The kind asked for here is the one passed to RecordStructure below; the two must stay equal
    // for the highlight to fall on the structure that was hit.
    const bool highlighted = Selected(5);
    auto Y = [&](double z) { return DepthToScreen(z); };
    const double zT = col.dEncastrementFondation + col.dProfondeurTF;
    const double zB = zT + col.dLongueur;

    Pen(dc, highlighted ? 12 : 0);
    Brush(dc, 4);
    // One closed outline: entries 0 to 99 climb the left side from zB to zT, entries 100 to 199 go
    // down the right side. Entry 99 is therefore the top left corner and entry 199 the bottom
    // right one, which the recorded rectangle and yT rely on.
    std::vector<platform::Point> outline(200);
    for (int i = 0; i < 100; ++i) {
        const double t = zB + i * (zT - zB) / 99;
        const int yi = Y(t);
        // The diameter is scaled like a depth, as the distance between its level and that of 0 m.
        // At 40 units a metre, 0.8 m gives 32 units, centred between xl and xr; a diameter at
        // least as wide as that space fills it.
        const int d = Y(col.GetDiameterAtDepth(t, m_sounding)) - Y(0);
        int left = xl, right = xr;
        if (d < xr - xl) {
            const int c = (xl + xr) / 2;
            left = c - d / 2;
            right = c + d / 2;
        }
        outline[i] = {left, yi};
        outline[199 - i] = {right, yi};
    }
    dc.polygon(outline);
    RecordStructure(5, {outline[99].x, outline[99].y, outline[199].x, outline[199].y});
    // With no length the flat outline is still drawn and recorded, but no zone is marked as used
    // and no load or level line follows.
    if (col.dLongueur == 0)
        return;
    // The calculation improves and averages the soil along the columns.
    m_usedZones.emplace_back(zT, zB);

    const int yT = outline[99].y;
    const double q = g_ChargeColBal.dCharge;
    int lastU = 0;
    int yL = 0;
    if (col.bSousSemelle) {
        Brush(dc, 4);
        Pen(dc, highlighted ? 12 : 0);
        const platform::Point slab[] = {{xl + 20, yT}, {xr - 20, yT}, {xr - 20, yT - 8}, {xl + 20, yT - 8}};
        dc.polygon(slab);
        Pen(dc, highlighted ? 14 : 3);
        Brush(dc, highlighted ? 2 : 5);
        // Five arrows from one end of the slab to the other. With xl = 520 and xr = 760 they stand
        // at 540, 590, 640, 690 and 740. lastU keeps the last one, beside which the load's value
        // is written, and a negative load swaps the arrow's ends.
        for (int k = 0; k <= 4; ++k) {
            lastU = (xl + 20) + (k * ((xr - 20) - (xl + 20))) / 4;
            if (q >= 0)
                DrawArrow(lastU, yT - 8, lastU, yT - 28, 0, dc, 3);
            else
                DrawArrow(lastU, yT - 28, lastU, yT - 8, 0, dc, 3);
        }
        Line(dc, xl + 20, yT - 28, xr - 20, yT - 28);
        // The height of the load's top line, which differs with and without the slab, is kept for
        // the text both cases share.
        yL = yT - 28;
    } else {
        Pen(dc, highlighted ? 14 : 3);
        Brush(dc, highlighted ? 2 : 5);
        for (int k = 0; k <= 4; ++k) {
            lastU = xl + 30 + (k * (xr - xl - 60)) / 4;
            if (q >= 0)
                DrawArrow(lastU, yT, lastU, yT - 20, 0, dc, 3);
            else
                DrawArrow(lastU, yT - 20, lastU, yT, 0, dc, 3);
        }
        Line(dc, xl + 30, yT - 20, xr - 30, yT - 20);
        yL = yT - 20;
    }
    Font(dc, fontF);
    TextColour(dc, 0);
    LoadText(dc, lastU + 5, yL - 1, x + w, LoadNum("%g kPa", q));

    Pen(dc, 16);
    LevelLine(dc, L, xr + w / 40, Y(zB));
    LevelText(dc, L + 3, Y(zB), Num("%g", Shown(zB)), xr + w / 40);

    // The substratum is marked only when it lies strictly below the columns' base, whose own level
    // line is already drawn.
    if (col.dProfondeurSubstratum > zB) {
        const double zs = col.dProfondeurSubstratum;
        const int xs = L + ToCoord(13.5 * W / 10);
        Pen(dc, 25);
        LevelLine(dc, L, xs, Y(zs));
        TextColour(dc, 6);
        LevelText(dc, L + 3, Y(zs), Num("%g", Shown(zs)), xs);
        Align(dc, kLeftBottom);
        Text(dc, xs + 2, Y(zs) + 4, GetText(30036));
    }
}

// xp is the x at which the arrows of the imposed Kp intervals stand; those of Qs stand on the
// plot's left edge.
void CDiagrammeValPressio::DrawRigidInclusionSketch(platform::DeviceContext& dc, int x, int y, int w, int h, int xp)
{
    (void)y;
    (void)h;
    CInclusionRigide& ir = g_InclusionRigide;
    const int fontA = BySize(w, 7, 18);
    const int fontB = BySize(w, 5, 16);
    const int L = m_plotLeft, W = m_plotWidth;
    const int xl = L + (19 * W) / 10;
    const int xr = x + w;
    const bool highlighted = Selected(6);
    auto Y = [&](double z) { return DepthToScreen(z); };
    // The head's depth follows from the base and the length: a base at 10 m and a length of 8 m
    // put it at 2 m. It is negative when the inclusion rises above level 0.
    const double zH = ir.dProfBase - ir.dLongueur;
    const double zb = ir.dProfBase;

    Pen(dc, highlighted ? 12 : 0);
    Brush(dc, 4);
    // The width is taken once, at the head, and held down to the base, so four corners are enough
    // here.
    const int d = Y(ir.GetWidthAtDepth(zH)) - Y(0);
    int left = xl, right = xr;
    if (d < xr - xl) {
        const int c = (xl + xr) / 2;
        left = c - d / 2;
        right = c + d / 2;
    }
    const platform::Point body[] = {{left, Y(zH)}, {right, Y(zH)}, {right, Y(zb)}, {left, Y(zb)}};
    dc.polygon(body);
    RecordStructure(6, {left, Y(zH), right, Y(zb)});
    // A base at depth 0 ends the drawing after the body, which stays recorded for the hit test.
    if (ir.dProfBase == 0)
        return;

    if (TestKind() == 0) {
        const int index = g_currentImposedValues[2];
        // The index may be negative or past the list's end; no imposed interval is drawn then.
        if (index >= 0 && index < static_cast<int>(g_imposedIR.size())) {
            const CValImposees& list = g_imposedIR[index];
            for (int i = 0; i < list.Count(); ++i) {
                const double zt = list.vProfHaut[i], zu = list.vProfBas[i];
                if (list.vnImposerQs[i] == 1) {
                    Pen(dc, 30);
                    Brush(dc, 7);
                    DrawArrow(L, Y(zt), L, Y(zu), 2, dc, 3);
                    Font(dc, fontB);
                    TextColour(dc, 7);
                    Align(dc, kLeftBottom);
                    PlotText(dc, L + 5, Y(zt), Num("%.2g", zt), {L, Y(zt)}, {L, Y(zt)});
                    PlotText(dc, L + 5, Y(zu), Num("%.2g", zu), {L, Y(zu)}, {L, Y(zu)});
                    // CaptionUp writes in the font selected, which must be the turned one, so the
                    // font changes between the two depths and the caption and is set again for
                    // each interval.
                    Font(dc, fontA);
                    Align(dc, kLeftTop);
                    CaptionUp(dc, L + 3, Y(zu), FormatText(30023, list.vQs[i]), {L, Y(zt)}, {L, Y(zu)});
                }
                if (list.vnImposerKp[i] == 1) {
                    Pen(dc, 21);
                    Brush(dc, 6);
                    DrawArrow(xp, Y(zt), xp, Y(zu), 2, dc, 3);
                    // The arrow is registered as a stroke so that labels placed later keep off it;
                    // the placer may not exist, hence the test.
                    if (m_plotLabels)
                        m_plotLabels->AddStroke({xp, Y(zt)}, {xp, Y(zu)});
                    Font(dc, fontB);
                    TextColour(dc, 6);
                    Align(dc, kLeftBottom);
                    Text(dc, xp + 5, Y(zt), Num("%.2g", zt));
                    Text(dc, xp + 5, Y(zu), Num("%.2g", zu));
                    Font(dc, fontA);
                    Align(dc, kLeftTop);
                    CaptionUp(dc, xp - 20, Y(zu), FormatText(30039, list.vKp[i]), {xp, Y(zt)}, {xp, Y(zu)});
                }
            }
        }
    }

    const bool platformModel = ir.nModele == 2 || ir.nModele == 3 || ir.nModele == 4;
    const double zP = zH - ir.dEpaisseurMatelas;
    // A platform without thickness has its top on the head and gets no hatched rectangle.
    if (platformModel && zP < zH) {
        dc.selectBrush(platform::Brush::hatched(platform::HatchStyle::DiagonalCross, g_TablePolices.Colour(7)));
        Pen(dc, Selected(2) ? 12 : 30);
        dc.rectangle(xl, Y(zH), xr, Y(zP));
    }

    Pen(dc, highlighted ? 14 : 3);
    Brush(dc, highlighted ? 2 : 5);
    // The load rests on the platform's top where the model has one, otherwise directly on the
    // inclusion's head.
    const int yP = platformModel ? Y(zP) : Y(zH);
    const double q = ir.dChargeRepartie;
    int lastU = 0;
    for (int k = 0; k <= 4; ++k) {
        lastU = xl + 30 + (k * (xr - xl - 60)) / 4;
        if (q >= 0)
            DrawArrow(lastU, yP, lastU, yP - 20, 0, dc, 3);
        else
            DrawArrow(lastU, yP - 20, lastU, yP, 0, dc, 3);
    }
    Line(dc, xl + 30, yP - 20, xr - 30, yP - 20);
    Font(dc, fontB);
    TextColour(dc, 0);
    LoadText(dc, lastU + 5, yP - 21, x + w, LoadNum("%g kPa", q));

    Pen(dc, 16);
    LevelLine(dc, L, xr + w / 40, Y(zb));
    LevelText(dc, L + 3, Y(zb), Num("%g", Shown(zb)), xr + w / 40);

    const auto& lists = g_FondationProf.vSolsFrottementNegatif;
    const int current = g_FondationProf.nSolsCourant;
    if (ir.bImposerKTanDelta && current >= 0 && current < static_cast<int>(lists.size())) {
        const CSolsFn& soils = lists[current];
        // Layer bottoms are counted from level 0, or from the head when it stands higher: with the
        // head at -1 m, a bottom given as 3 is drawn at 2 m.
        const double t0 = std::min(0.0, zH);
        double zT = t0;
        // Each layer starts where the previous one ended; the loop stops when the list runs out or
        // the inclusion's length is covered.
        for (int i = 0; i < soils.Count() && zT < t0 + ir.dLongueur; ++i) {
            const double zU = soils.dProfBas[i] > ir.dProfBase ? ir.dProfBase : t0 + soils.dProfBas[i];
            // The layer's top line and its texts use the space between xl and the body's left
            // side, which shrinks to nothing when the body fills the whole width.
            Line(dc, xl, Y(zT), left, Y(zT));
            TextColour(dc, 1);
            Font(dc, 19);
            Align(dc, kRightTop);
            Text(dc, left - 2, Y(zT) + 1, Num("%.3g m", zT));
            Align(dc, kLeftTop);
            // The value is centred in height between the layer's top and bottom levels.
            dc.drawText(Num("k.tgδ=%.3g", soils.dKTanDelta[i]), platform::Rect{xl + 3, Y(zT), left - 3, Y(zU)},
                        platform::TextFormat::SingleLine | platform::TextFormat::VerticalCentre);
            zT = zU;
        }
    }
}
