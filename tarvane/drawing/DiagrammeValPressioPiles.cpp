// The pile sketch (piles and the single laterally loaded pile): body at the depth scale, pile-type
// intervals, negative-friction layers, head load, base level, averaging zones, imposed skin friction,
// friction neglected at the head, the sounding above the natural ground and the single pile's axes.
#include "tarvane/drawing/DiagrammeValPressio.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tarvane/drawing/DiagrammeValPressioSupport.h"
#include "tarvane/drawing/DrawingHelpers.h"

using namespace sketch;

namespace {

// The current imposed-value list of the pile's mode, or nullptr.
const CValImposees* ImposedList(int testKind, int foundationKind)
{
    // The pointer stays null for a pile mode without imposed values, for example test kind 0 with
    // foundation kind 5. Each list has its own slot in g_currentImposedValues, and the slot
    // numbers do not follow the order of the tests.
    const std::vector<CValImposees>* lists = nullptr;
    int index = 0;
    if (testKind == 0) {
        if (foundationKind == 6) {
            lists = &g_imposedGroupe;
            index = g_currentImposedValues[3];
        } else if (foundationKind == 3) {
            lists = &g_imposedPressioProf;
            index = g_currentImposedValues[0];
        } else if (foundationKind == 4) {
            lists = &g_imposedIR;
            index = g_currentImposedValues[2];
        }
    } else if (testKind == 1) {
        lists = &g_imposedPenetroProf;
        index = g_currentImposedValues[1];
    }
    // The null test must come first, since the last test reads the list's size. The returned
    // pointer refers into the global vector, so it must not be kept once that vector may change.
    if (lists == nullptr || index < 0 || index >= static_cast<int>(lists->size()))
        return nullptr;
    return &(*lists)[index];
}

} // namespace

// Uses the plot box and depth scale already held in the members, so these must be set before the
// call. The body comes first because its edges xl and xrp place the load and the axes; the zones,
// frictions and sounding then go beside or on the depth axis.
void CDiagrammeValPressio::DrawPileSketch(platform::DeviceContext& dc, int x, int y, int w, int h)
{
    (void)y;
    (void)h;
    CFondationProf& pile = g_FondationProf;
    const CConfigSortie& config = g_ConfigSortie;
    const int tk = TestKind(), fk = FoundationKind();
    const int L = m_plotLeft, W = m_plotWidth, T = m_plotTop;
    const int fontV = BySize(w, 7, 18);
    const int fontH = BySize(w, 5, 16);
    auto Y = [&](double z) { return DepthToScreen(z); };
    // The same two codes, 4 and 9, are given to RecordStructure below for the single structure and
    // for foundation kind 6.
    const bool highlighted = Selected(4) || Selected(9);

    // The pile's column runs from xa to xr. Its left limit depends on the test kind, at 1.95, 1.4
    // or 1.275 plot widths from the axis, to leave space for what is drawn in between.
    const int xr = x - ToCoord(-19.75 * w / 20);
    const int xa = tk == 4 ? L - ToCoord(-19.5 * W / 10) : tk == 1 ? L + (14 * W) / 10 : L - ToCoord(-12.75 * W / 10);

    // The head's depth follows from the base and the length, and is negative when the pile rises
    // above the ground: a base at 10 with a length of 12 gives -2.
    const double zh = pile.dProfBase - pile.dLongueur;
    double zb = pile.dProfBase;
    // In a series on the length the head stays put and the toe moves to the series' first minimum.
    // With a base at 10, a length of 8 and a minimum of 5, the head is at 2 and the toe at 7. The
    // first parameter takes precedence over the second.
    if (CalcKind() == 1 && config.nSeriesParam1 == 1628)
        zb = zh + config.dSeriesMin1;
    else if (CalcKind() == 1 && config.bSeriesParam2 && config.nSeriesParam2 == 1628)
        zb = zh + config.dSeriesMin2;
    const int yb = Y(zb);
    const int yh = Y(zh);
    // The embedment in the bearing layer at that toe: a series on the length grows it from the project's
    // own length (never below 0), as the calculation does.
    const double bearingEmbedment =
        pile.bEncastrementPorteur ? std::max(0.0, pile.dEncastrementPorteur + (zb - pile.dProfBase)) : 0.0;

    Pen(dc, highlighted ? 12 : 0);
    Brush(dc, 4);
    // The width is converted with the depth scale, so the body keeps true proportions as long as
    // it fits its column.
    const int wp = Y(pile.GetWidthAtDepth(zh)) - Y(0);
    int xl = xa, xrp = xr;
    const int c = (xr + xa) / 2;
    // A plain pile may fill the whole column and is narrowed about its centre when its true width
    // is smaller: in a column of 300 pixels, a width of 40 is drawn from 130 to 170, and a width
    // of 400 from 0 to 300.
    if (!pile.bTypeVariable && !pile.bFrottementNegatif) {
        if (wp < xr - xa) {
            xl = c - wp / 2;
            xrp = c + wp / 2;
        }
    } else {
        // With pile types or negative friction the body keeps to the middle third, leaving the
        // left third for the soil values and the right third for the type labels.
        xl = xa + (xr - xa) / 3;
        xrp = xl + (xr - xa) / 3;
        if (c - wp / 2 > xl && c + wp / 2 < xrp) {
            xl = c - wp / 2;
            xrp = c + wp / 2;
        }
    }
    if (pile.bLargeurBaseDifferente) {
        // The section formulas are evaluated before the widths that make up the ratio are read.
        pile.EvaluateSectionFormulas();
        const double head = pile.GetWidthAtDepth(zh);
        // The ratio applies to the drawn width, so a body cut down to its column keeps the
        // proportion of base to head. A drawn width of 100 and a ratio of 1.5 give a base of 150,
        // offset by -25 on the left. A zero head width falls back to 1 instead of dividing by
        // zero.
        const double ratio = head != 0 ? pile.GetWidthAtDepth(zb) / head : 1.0;
        double wb = (xrp - xl) * ratio;
        double o = ((xrp - xl) - wb) / 2;
        // Keeps the base at least one pixel wide and its left edge at least one pixel off the
        // shaft's, so the change of section remains visible at small scales.
        if (std::fabs(wb) < 1)
            wb = 1;
        if (std::fabs(o) < 1)
            o = 1;
        const int xbl = ToCoord(xl + o);
        const int xbr = ToCoord(xbl + wb);
        const int ye = Y(pile.dProfLargeurBase);
        const platform::Point body[] = {{xl, yh}, {xrp, yh}, {xrp, ye}, {xbr, ye}, {xbr, yb}, {xbl, yb}, {xbl, ye}, {xl, ye}};
        dc.polygon(body);
    } else {
        const platform::Point body[] = {{xl, yh}, {xrp, yh}, {xrp, yb}, {xl, yb}};
        dc.polygon(body);
    }

    if (pile.bTypeVariable) {
        Pen(dc, highlighted ? 13 : 1);
        // The count is limited to the capacity of the interval arrays before it is used as an
        // index bound.
        const int count = std::clamp(pile.nNbIntervalles, 0, CFondationProf::kMaxIntervalles);
        for (int i = 0; i < count; ++i) {
            const double s = pile.dProfIntervalle[i];
            // Interval starts are measured from the pile's head. Written as a negation, the test
            // also skips a NaN start, besides those at or beyond the pile's length.
            if (!(s < pile.dLongueur))
                continue;
            // An interval ends where the next begins, cut at the pile's length. With a length of
            // 10 and starts at 0, 4 and 12, the first two run 0 to 4 and 4 to 10, and the third is
            // skipped.
            const double next = i + 1 < count ? std::min(pile.dProfIntervalle[i + 1], pile.dLongueur) : pile.dLongueur;
            const int y1 = Y(zh + s);
            const int y2 = Y(zh + next);
            Line(dc, xl, y1, xr - 4, y1);
            TextColour(dc, 0);
            Font(dc, 9);
            Align(dc, kRightBaseline);
            Text(dc, xr, y1, Num("%.3g m", zh + s));
            Align(dc, kLeftBaseline);
            WrapTextToWidth(dc, pile.GetPileTypeLabelAtDepth(zh + s, tk, Standard()), xrp + 4, (y1 + y2) / 2, xr - (xrp + 4));
        }
        Line(dc, xl, yb, xr - 4, yb);
        Align(dc, kRightBaseline);
        Text(dc, xr, yb, Num("%.3g m", pile.dProfBase));
    }

    if (pile.bFrottementNegatif && pile.nSolsCourant >= 0 &&
        pile.nSolsCourant < static_cast<int>(pile.vSolsFrottementNegatif.size())) {
        const CSolsFn& soils = pile.vSolsFrottementNegatif[pile.nSolsCourant];
        Pen(dc, highlighted ? 13 : 28);
        // Layer depths are counted from the natural ground, or from the pile's head when that is
        // higher.
        const double t = std::min(0.0, zh);
        double top = t;
        for (int i = 0; i < soils.Count() && top < t + pile.dLongueur; ++i) {
            // The layer is cut at the pile's base. With the head at -1, the base at 9 and layer
            // bottoms of 4 and 20, the layers are drawn from -1 to 3 and from 3 to 9, and the loop
            // then stops.
            const double bottom = std::min(t + soils.dProfBas[i], pile.dProfBase);
            Line(dc, xa, Y(top), xl, Y(top));
            TextColour(dc, 1);
            Font(dc, 19);
            Align(dc, kRightTop);
            Text(dc, xl - 2, Y(top) + 1, Num("%.3g m", Shown(top)));
            const int ym = (Y(top) + Y(bottom)) / 2;
            // With UpdateCP the text starts at the current position and moves it on, so the 0, 0
            // passed below is ignored. That lets pieces in different fonts join into one label;
            // the moveTo must come before the first piece.
            Align(dc, kLeftBottom | platform::TextAlign::UpdateCP);
            dc.moveTo(xa + 2, ym - 1);
            Text(dc, 0, 0, "k.tg");
            Font(dc, 21);
            Text(dc, 0, 0, "d");
            Font(dc, 19);
            Text(dc, 0, 0, Num("=%.3g", soils.dKTanDelta[i]));
            Align(dc, kLeftTop | platform::TextAlign::UpdateCP);
            dc.moveTo(xa + 2, ym + 1);
            Font(dc, 21);
            Text(dc, 0, 0, "g");
            Font(dc, 19);
            Text(dc, 0, 0, Num("=%.3g kN/m3", soils.dGamma[i]));
            top = bottom;
        }
        // Closes the last layer drawn, since the loop writes just the upper boundary of a layer.
        Line(dc, xa, Y(top), xl, Y(top));
        Align(dc, kRightTop);
        Text(dc, xl - 2, Y(top) + 1, Num("%.3g m", Shown(top)));
    }

    // Recorded before the return below, so a pile with its base at 0 is still registered. The
    // rectangle takes the shaft's edges, not those of a different base width.
    RecordStructure(fk == 6 ? 9 : 4, {xl, yh, xrp, yb});
    if (pile.dProfBase == 0)
        return;

    if (fk == 3) {
        Pen(dc, highlighted ? 14 : 3);
        Brush(dc, highlighted ? 2 : 5);
        const int xc = (xl + xrp) / 2;
        const double load = pile.dChargeTassement;
        // The sign of the load swaps the arrow's two ends; its place above the head and its label
        // stay the same.
        if (load >= 0)
            DrawArrow(xc, yh, xc, yh - 20, 0, dc, 3);
        else
            DrawArrow(xc, yh - 20, xc, yh, 0, dc, 3);
        Font(dc, fontH);
        TextColour(dc, 0);
        Align(dc, kLeftBottom);
        Text(dc, xc + 2, yh - 21, LoadNum("%g kN", load));
    }

    Pen(dc, 16);
    LevelLine(dc, L, xr + w / 40, yb);
    Font(dc, fontH);
    TextColour(dc, 0);
    LevelText(dc, L + 3, yb, Num("%g", Shown(zb)), xr + w / 40);
    // The depths already written beside the axis: a zone that ends at one of them (at the pile's base)
    // does not write it a second time over the first.
    std::vector<int> depthLabels{yb};

    // Averaging zones. Beside the last column of values: the single pile under lateral loads has
    // the alpha and category columns of a pile in a group, up to 1.35 W, which an arrow at 1.2 W
    // and its caption would run across.
    const int besideValues = fk == 6 ? L + ToCoord(1.35 * W) : L + (12 * W) / 10;
    // Zone arrows stand at 1.9 plot widths for test kind 4 and at 1.35 for kind 1; the other kinds
    // use the position worked out above.
    const int xz = tk == 4 ? L + (19 * W) / 10 : tk == 1 ? L - ToCoord(-13.5 * W / 10) : besideValues;
    // Draws one zone as an arrow with a level line at its lower end. A zone ending below the plot
    // box is dropped entirely and does not enter m_usedZones either, so that list matches what is
    // drawn.
    auto zoneAt = [&](int xz, double top, double bottom, int pen, int brush, int colour, int caption) {
        const int ylow = Y(bottom);
        if (ylow > T + m_plotHeight)
            return;
        m_usedZones.emplace_back(top, bottom);
        Pen(dc, pen);
        Brush(dc, brush);
        DrawArrow(xz, Y(top), xz, ylow, 2, dc, 3);
        Pen(dc, 16);
        TextColour(dc, colour);
        Font(dc, fontH);
        // Labels are compared by pixel row, not by depth, so two depths that round to the same row
        // share a single number.
        if (std::find(depthLabels.begin(), depthLabels.end(), ylow) == depthLabels.end()) {
            LevelLine(dc, L, xz, ylow);
            LevelText(dc, L + 3, ylow, Num("%g", Shown(bottom)), xz);
            depthLabels.push_back(ylow);
        } else {
            // The line is still needed to tie the arrow to the axis. It is reported to
            // m_plotLabels, when there is one, as a stroke that labels have to reckon with.
            LevelLine(dc, L, xz, ylow);
            if (m_plotLabels)
                m_plotLabels->AddStroke({L, ylow}, {xz, ylow});
        }
        Font(dc, fontV);
        Align(dc, kLeftTop);
        Text(dc, xz + 3, Y(top), GetText(caption));
    };
    auto zone = [&](double top, double bottom, int pen, int brush, int colour, int caption) {
        zoneAt(xz, top, bottom, pen, brush, colour, caption);
    };
    const double Bb = pile.GetWidthAtDepth(zb);
    if (tk == 0 && Standard() == 5) {
        // The zone spans one unit on either side of the toe's depth with its decimals dropped: a
        // toe at 7.6 gives 6 to 8.
        const double n = std::trunc(zb);
        zone(n - 1, n + 1, 4, 0, 2, 30026);
    } else if ((tk == 0 && (Standard() == 3 || Standard() == 10)) || (tk == 1 && Standard() == 3)) {
        // Half the base width, but at least 0.5, sets the zone's size; the part above the toe is
        // further limited by the embedment. With a width of 0.8, an embedment of 0.3 and a toe at
        // 10, b is 0.5 and the zone runs from 9.7 to 11.5.
        const double b = std::max(0.5, Bb / 2);
        const double a = std::min(b, bearingEmbedment);
        zone(zb - a, zb + 3 * b, 4, 0, 2, tk == 0 ? 30026 : 30027);
        if (tk == 0 && Standard() == 10) {
            // The second zone reaches ten base widths above the toe but not above the first
            // sounding depth: a toe at 12, a width of 0.6 and a first depth of 1 give 6 to 12.
            // Without a sounding it shrinks to the toe itself.
            const double first = m_sounding.Count() > 0 ? m_sounding.vProfondeur.front() : zb;
            zone(std::max(zb - 10 * Bb, first), zb, 8, 1, 3, 30037);
        }
    } else if (tk == 4) {
        // Both zones end at the base: side by side, so that neither caption runs into the other.
        zone(zb - bearingEmbedment, zb, 4, 0, 2, 30034);
        zoneAt(xz + 14, zb - 3 * Bb, zb, 8, 1, 3, 30035);
    }

    // Imposed skin friction.
    if (const CValImposees* list = ImposedList(tk, fk)) {
        for (int i = 0; i < list->Count(); ++i) {
            // Rows whose flag differs from 1 do not impose skin friction and are passed over.
            if (list->vnImposerQs[i] != 1)
                continue;
            Pen(dc, 30);
            Brush(dc, 7);
            const int y1 = Y(list->vProfHaut[i]);
            const int y2 = Y(list->vProfBas[i]);
            DrawArrow(L, y1, L, y2, 2, dc, 3);
            Font(dc, fontH);
            TextColour(dc, 7);
            Align(dc, kLeftBottom);
            PlotText(dc, L + 5, y1, Num("%.3g", Shown(list->vProfHaut[i])), {L, y1}, {L, y1});
            PlotText(dc, L + 5, y2, Num("%.3g", Shown(list->vProfBas[i])), {L, y2}, {L, y2});
            Font(dc, fontV);
            Align(dc, kLeftTop);
            CaptionUp(dc, L + 3, y2, FormatText(30023, list->vQs[i]), {L, y1}, {L, y2});
        }
    }

    // The neglected height is counted down from the pile's head, not from the ground: a head at 1
    // and a height of 1.5 mark 1 to 2.5. Zero or less draws nothing.
    if (pile.dHauteurFrottementNeglige > 0) {
        const double hn = pile.dHauteurFrottementNeglige;
        Pen(dc, 21);
        Brush(dc, 6);
        DrawArrow(L, Y(zh), L, Y(zh + hn), 2, dc, 3);
        Font(dc, fontH);
        Align(dc, kLeftBottom);
        TextColour(dc, 6);
        // This depth stands left of the axis, while the imposed-friction depths stand right of it,
        // so the two sets can be read side by side.
        PlotText(dc, L - 15, Y(zh + hn), Num("%g", Shown(zh + hn)), {L, Y(zh + hn)}, {L, Y(zh + hn)});
        Font(dc, fontV);
        Align(dc, kLeftTop);
        CaptionUp(dc, L + 3, Y(zh + hn), GetText(30024), {L, Y(zh)}, {L, Y(zh + hn)});
    }

    // The count is tested before front(), which needs a non-empty list. A negative first depth
    // means that the sounding starts above the natural ground, and the arrow covers that part down
    // to 0.
    if ((tk == 0 || tk == 1) && m_sounding.Count() > 0 && m_sounding.vProfondeur.front() < 0) {
        const int xs = m_testKind == 1 ? L - ToCoord(-13.5 * W / 10) : besideValues;
        const int y1 = Y(m_sounding.vProfondeur.front());
        const int y0 = Y(0);
        Pen(dc, 18);
        Brush(dc, 8);
        DrawArrow(xs, y1, xs, y0, 2, dc, 3);
        Font(dc, fontV);
        TextColour(dc, 4);
        Align(dc, kLeftTop);
        Text(dc, xs + 4, y0, GetText(30025));
        Pen(dc, 19);
        LevelLine(dc, L, xs, y0);
        if (m_plotLabels)
            m_plotLabels->AddStroke({L, y0}, {xs, y0});
    }

    if (fk == 6) {
        Brush(dc, 5);
        Pen(dc, 0);
        TextColour(dc, 0);
        const int xc = (xl + xrp) / 2;
        // The Z axis runs past the toe by a twentieth of the plot height, so its tip shows below
        // the body.
        const int yz = yb + m_plotHeight / 20;
        // The Y axis points into the pile's own column, short of the sounding's, alpha and category
        // columns and their ground marks, its letter under its tip inside the column.
        const int xy = std::min(std::max(xa, besideValues) + 6, xc - 12);
        // Y and Z start at the pile's head; X points out of the drawing plane and is shown as two
        // concentric circles. The hollow brush keeps these from being filled over the arrows'
        // origin.
        DrawArrow(xc, yh, xc, yz, 1, dc, 3);
        DrawArrow(xc, yh, xy, yh, 1, dc, 3);
        dc.selectBrush(platform::Brush::hollow());
        dc.ellipse(xc - 5, yh - 5, xc + 5, yh + 5);
        dc.ellipse(xc - 2, yh - 2, xc + 2, yh + 2);
        // The letters stand close to the arrows, and an opaque background would blank parts of
        // them. The mode is set back to opaque whatever it was before, so the caller has to expect
        // opaque text.
        dc.setBackgroundMode(platform::BackgroundMode::Transparent);
        Font(dc, 9);
        Align(dc, kRightBottom);
        Text(dc, xc - 4, yz - 4, "Z");
        Align(dc, kLeftTop);
        Text(dc, xy, yh + 4, "Y");
        Align(dc, kLeftBottom);
        Text(dc, xc + 5, yh - 5, "X");
        dc.setBackgroundMode(platform::BackgroundMode::Opaque);
    }
}
