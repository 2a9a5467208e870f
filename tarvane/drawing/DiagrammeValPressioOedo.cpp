// The oedometric sketch: the current oedometric data set as a layer table on a depth axis, with its water
// table, the embankment above the natural ground and the computed sub-layers.
#include "tarvane/drawing/DiagrammeValPressio.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/TextFitting.h"
#include "tarvane/drawing/DiagrammeValPressioSupport.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/model/Rounding.h"

using namespace sketch;

namespace {

// Reads one layer's entry from a per-layer list, returning a copy. The rows are counted from the
// set's own Count(), so a list shorter than that, or an index of -1, yields the fallback instead
// of an out-of-range read.
template <typename T>
T Item(const std::vector<T>& v, int i, T fallback)
{
    return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : fallback;
}

} // namespace

// Fixes the plot box first, then the depth range, and then draws, because the positions below come
// from DepthToScreen. It returns true even without a current set, in which case the table has
// headers but no rows.
bool CDiagrammeValPressio::DrawOedoSketch(platform::DeviceContext& dc, int x, int y, int w, int h)
{
    // The sketch's labels stand on white over the lines they mark, on a page as in a window.
    const ScopedBackgroundMode opaque(dc, platform::BackgroundMode::Opaque);
    ForgetLastDrawing();
    const int fontD = BySize(w, 9, 19);
    const int fontS = BySize(w, 10, 11);
    Pen(dc, 0);
    dc.selectBrush(platform::Brush::hollow());
    dc.rectangle(x, y, x + w, y + h);

    // P is the table's width unit: the columns add up to 14 P, and the strip left of them holds
    // the layer names. With w = 1050, P is 50, the table starts at x + 105 and is 700 wide.
    const int P = ToCoord(w / 21.0);
    m_plotLeft = x + ToCoord(w / 10.0);
    m_plotWidth = 14 * P;
    m_plotTop = y + ToCoord(h / 10.0);
    m_plotHeight = h - ToCoord(h / 50.0) - ToCoord(h / 10.0);

    // Gives the reference below something to bind to when no set is current, for example when the
    // index is -1. It is static, so it outlives the reference.
    static const CValOedo kNoSet;
    const auto& sets = g_soundingsOedo;
    const int current = g_currentOedoSounding;
    const CValOedo& set = current >= 0 && current < static_cast<int>(sets.size()) ? sets[current] : kNoSet;
    const int layers = set.Count();
    double total = 0;
    for (int i = 0; i < layers; ++i)
        total += set.vEpaisseur[i];
    const CRemblai& r = g_Remblai;

    // Depth range.
    m_topDepth = 0;
    m_bottomDepth = total;
    // Distance in pixels from the plot's top. Subtracting Ystar(0) turns a thickness or a width
    // into a pixel length, whatever depth is at the top.
    auto Ystar = [&](double d) { return DepthToScreen(d) - m_plotTop; };
    // Level of the embankment's top, negative when it rises above the natural ground: a base at 0
    // and a height of 4 give -4.
    const double zT = r.dProfondeurBase - r.dHauteur;
    if (zT < 0) {
        // Compares the embankment's base width, in pixels at the scale that starts from depth 0,
        // with the room right of the table. With w = 1050 the room is 924 - 700 = 224; a base 448
        // pixels wide gives a ratio of 0.5, and a top at -4 becomes -2. Without layer thickness
        // the width counts as 0 and the ratio stays 1.
        const int room = ToCoord(22.0 * w / 25) - m_plotWidth;
        const int n = total > 0 ? Ystar(r.ComputeBaseWidth()) - Ystar(0) : 0;
        const double ratio = n > room ? static_cast<double>(room) / n : 1.0;
        m_topDepth = ratio < 1 ? RoundToDecimals(zT * ratio, 2) : zT * ratio;
    }
    // An embankment base or a water table deeper than the last layer stretches the scale, so its
    // level still falls within the depth range.
    m_bottomDepth = std::max(m_bottomDepth, r.dProfondeurBase);
    if (set.bNappe)
        m_bottomDepth = std::max(m_bottomDepth, set.dProfNappe);
    // Non-finite input collapses the range to 0..0, which the next test widens to 0..1. The bottom
    // therefore ends up below the top, and the scale has a non-zero height to divide by.
    if (!std::isfinite(m_topDepth) || !std::isfinite(m_bottomDepth))
        m_topDepth = m_bottomDepth = 0;
    if (m_topDepth >= m_bottomDepth)
        m_bottomDepth = m_topDepth + 1;

    const int L = m_plotLeft, R = m_plotLeft + m_plotWidth;
    Pen(dc, 0);
    dc.rectangle(L, DepthToScreen(0), R, DepthToScreen(m_bottomDepth));

    Pen(dc, 17);
    int cx = L;
    // Twelve rules make thirteen columns. The ninth and eleventh are 1.5 P wide, so the rules end
    // at 13 P and the last column closes at 14 P, the table's right edge.
    for (int k = 1; k <= 12; ++k) {
        cx += (k == 9 || k == 11) ? ToCoord(1.5 * P) : P;
        Line(dc, cx, DepthToScreen(0), cx, DepthToScreen(m_bottomDepth));
    }

    // The centre c is counted in P from the table's left edge and must follow the rules above: the
    // ninth column runs from 8 to 9.5, hence 8.75. The header is a text identifier, and the colour
    // also serves for the values below.
    struct Column {
        double c;
        int header;
        int colour;
    };
    static const Column columns[13] = {{0.5, 36950, 3}, {1.5, 36951, 4}, {2.5, 36952, 6}, {3.5, 36953, 6}, {4.5, 36954, 6},
                                       {5.5, 36955, 6}, {6.5, 36966, 6}, {7.5, 36956, 6}, {8.75, 36967, 2}, {10, 36957, 7},
                                       {11.25, 36960, 7}, {12.5, 36958, 7}, {13.5, 36959, 7}};
    Font(dc, fontS);
    Align(dc, kLeftBaseline);
    for (const Column& c : columns) {
        TextColour(dc, c.colour);
        Text(dc, L + ToCoord(c.c * P), DepthToScreen(0) - 2, GetText(c.header));
    }

    // Layer rows, stacked by their own heights.
    m_layerCount = layers;
    m_layerRects.assign(static_cast<std::size_t>(layers), platform::Rect{});
    double s = 0;
    int yt = DepthToScreen(0);
    for (int i = 0; i < layers; ++i) {
        const double thickness = set.vEpaisseur[i];
        s += thickness;
        // The row's height is converted on its own and added to the previous foot, so neighbouring
        // rows share an edge without gap or overlap after rounding.
        const int yb = yt + Ystar(thickness) - Ystar(0);
        // The rectangle starts at x, not at the table's edge, so it takes in the layer's name too.
        m_layerRects[i] = {x, yt, R, yb};
        const int ym = ToCoord((yb + yt) * 0.5);
        const bool selected = Selected(8) && g_SelectionCroquis.m_index == i;

        Font(dc, fontD);
        Align(dc, kCentreBaseline);
        TextColour(dc, selected ? 5 : 4);
        // The layer's name in the row's first tenth, on the lines the row holds, centred on its middle:
        // one longer than they hold ends with an ellipsis.
        const int margin = ToCoord(w / 10.0);
        const int lineHeight = std::max(1, dc.textMetrics().height);
        // A row thinner than one text line still asks for one line, so a thin layer keeps its
        // name.
        const platform::FittedText name =
            platform::FitTypedText(dc, Item(set.vsNomCouche, i, std::string()), margin - 4, std::max(1, (yb - yt) / lineHeight));
        const platform::Font font = dc.selectFont(name.font);
        // Spreads the lines evenly about the row's middle: three lines sit at -1, 0 and +1 line
        // heights, two at -1/2 and +1/2.
        for (std::size_t k = 0; k < name.lines.size(); ++k)
            dc.textOut(x + ToCoord(margin * 0.5), ym + lineHeight * (2 * static_cast<int>(k) + 1 - static_cast<int>(name.lines.size())) / 2,
                       name.lines[k]);
        dc.selectFont(font);

        const bool draining = Item(set.vbDrainante, i, false);
        const bool normallyConsolidated = Item(set.vbNormalementConsolide, i, false);
        // The fallback -1 matches none of the modes 0 to 2, so a missing option leaves its cell
        // blank.
        const int mode = Item(set.vnOptionContrainte, i, -1);
        // A missing number is passed on as NaN, not as a 0 that would pass for an entered value.
        auto value = [&](const std::vector<double>& v) { return Num("%.3g", Item(v, i, std::nan(""))); };
        auto orDrained = [&](const std::vector<double>& v) { return draining ? std::string("Dr.") : value(v); };
        std::string texts[13];
        texts[0] = Num("%.3g", thickness);
        texts[1] = value(set.vGamma);
        texts[2] = orDrained(set.vCs);
        texts[3] = orDrained(set.vCc);
        texts[4] = orDrained(set.vE0);
        texts[5] = orDrained(set.vCv);
        texts[6] = orDrained(set.vCr);
        texts[7] = orDrained(set.vCa);
        // The order of the tests matters: a draining layer hides both the automatic mark and the
        // number, and the automatic mark hides the number.
        texts[8] = draining ? "Dr." : Item(set.vbKAuto, i, false) ? "Calc." : value(set.vK);
        texts[9] = draining ? "Dr." : GetText(normallyConsolidated ? 36961 : 36962);
        if (draining)
            texts[10] = "Dr.";
        else if (!normallyConsolidated && mode >= 0 && mode <= 2)
            texts[10] = GetText(mode == 0 ? 36963 : mode == 1 ? 36964 : 36965);
        // The last two cells are blank for a normally consolidated layer. Otherwise the first
        // shows the preconsolidation value, and the second is filled in mode 2 alone.
        texts[11] = normallyConsolidated ? std::string() : value(set.vContraintePreconso);
        texts[12] = !normallyConsolidated && mode == 2 ? value(set.vProfContrainte) : std::string();
        Font(dc, fontS);
        Align(dc, kCentreBaseline);
        for (int c = 0; c < 13; ++c) {
            TextColour(dc, selected ? 5 : columns[c].colour);
            Text(dc, L + ToCoord(columns[c].c * P), ym, texts[c]);
        }

        Pen(dc, 17);
        Line(dc, L - 2, yb, R, yb);
        Font(dc, fontD);
        TextColour(dc, 0);
        Align(dc, kRightBaseline);
        Text(dc, L - 3, yb, Num("%.3g m", s));
        // After the loop yt is the foot of the last row, where the substratum text and the cross
        // legend are placed. Without layers it stays at depth 0.
        yt = yb;
    }

    // The set's water table, mirrored at the table's right edge.
    if (set.bNappe && set.dProfNappe < total) {
        const int Yw = DepthToScreen(set.dProfNappe);
        const int X = R;
        Pen(dc, Selected(3) ? 7 : 4);
        Line(dc, X, Yw, X + 20, Yw);
        const platform::Point mark[] = {{X + 9, Yw}, {X + 12, Yw - 4}, {X + 6, Yw - 4}, {X + 9, Yw}, {X + 11, Yw + 2},
                                        {X + 7, Yw + 4}, {X + 11, Yw + 6}, {X + 7, Yw + 8}};
        dc.polyline(mark);
        Font(dc, fontD);
        TextColour(dc, 2);
        Align(dc, kCentreBottom);
        Text(dc, X + 20, Yw - 3, Num("%.3g m", set.dProfNappe));
        Align(dc, kLeftTop);
        Text(dc, X + 2, Yw + 9, GetText(30017));
        // The flag and the position are set together, and just when the mark is really drawn.
        m_oedoWaterMarkDrawn = true;
        m_oedoWaterMark = {X, Yw};
    }

    // Natural ground at the embankment's base level.
    const int Yg = DepthToScreen(r.dProfondeurBase);
    Pen(dc, 18);
    Line(dc, L, Yg, L - 20, Yg);
    // Six ground strokes, 5 pixels high: three slant one way and three the other, mirrored about
    // the middle of the 20-pixel line.
    for (const auto& [a, b] : {std::pair{19, 17}, {16, 14}, {13, 11}, {7, 9}, {4, 6}, {1, 3}})
        Line(dc, L - a, Yg, L - b, Yg + 5);
    Font(dc, fontD);
    TextColour(dc, 4);
    Align(dc, kCentreBottom);
    Text(dc, L - 20, Yg - 3, Num("%.3g", r.dProfondeurBase));

    DrawEmbankmentSketch(dc, x, y, w, h);

    Font(dc, fontD);
    TextColour(dc, 2);
    Align(dc, kLeftTop);
    Text(dc, R + 1, yt, GetText(set.bSubstratumDrainant ? 36968 : 36969));

    const auto& sublayers = g_FeuilleResultat.vResultatsOedoRemblai;
    if (!sublayers.empty()) {
        for (int j = 0; j < static_cast<int>(sublayers.size()); ++j) {
            const int Y = DepthToScreen(sublayers[j].dProfondeur);
            // The node at the water table's index gets its own pen, which sets its cross apart
            // from the others.
            Pen(dc, j == g_FeuilleResultat.nIndiceNoeudNappe ? 4 : 12);
            Line(dc, R - 3, Y - 3, R + 3, Y + 3);
            Line(dc, R - 3, Y + 3, R + 3, Y - 3);
        }
        Pen(dc, 12);
        Font(dc, fontD);
        TextColour(dc, 5);
        Align(dc, kLeftBottom);
        // Legend for the crosses, of the same 6-pixel size and centred at R + 10, yt - 20. It
        // appears only when there are sub-layers to explain.
        Line(dc, R + 7, yt - 23, R + 13, yt - 17);
        Line(dc, R + 7, yt - 17, R + 13, yt - 23);
        Text(dc, R + 15, yt - 15, GetText(36970));
    }
    return true;
}
