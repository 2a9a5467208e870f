/*
 * Lays out a pile and its type intervals in pixels and tests whether the pointer is near the
 * picture. The scale comes first, since both the enlarged base and the interval lines depend on
 * it; with a scale of 0 the outline is a plain rectangle and no interval is produced.
 */
#include "tarvane/dialogs/foundation/PileTypePicture.h"

#include "tarvane/model/FondationProf.h"

#include <algorithm>
#include <cmath>

PileTypePicture LayOutPileTypePicture(CFondationProf& pile, int left, int top, int W, int H)
{
    PileTypePicture out;
    const double L = pile.dLongueur;
    // With H = 420 and L = 12 this is floor(400 / 12) = 33 pixels per metre.
    const double scale = std::floor((H - 20) / L);
    // A finite scale of at least one pixel per metre; otherwise nothing can be placed by depth.
    if (L > 0.0 && std::isfinite(scale) && scale >= 1.0 && scale < 1e6)
        out.pixelsPerMetre = static_cast<int>(scale);
    const int s = out.pixelsPerMetre;
    const int w8 = W / 8;
    const int x1 = left + 10, x2 = left + 10 + w8, y1 = top + 10, y2 = top + H - 10;

    double ratio = 1.0;
    bool enlarged = false;
    if (pile.bLargeurBaseDifferente) {
        pile.EvaluateSectionFormulas();
        ratio = pile.GetWidthAtDepth(pile.dProfBase) / pile.GetWidthAtDepth(pile.dProfBase - L);
        enlarged = std::isfinite(ratio) && std::fabs(ratio) < 1e3 && s > 0;
    }
    if (!enlarged) {
        out.pile = {{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}};
    } else {
        const double d = x2 - x1;
        // For d = 40 and ratio 1.5, b = 60 and o = -10, so the base overhangs the shaft by 10
        // pixels on each side.
        double b = d * ratio;
        double o = (d - b) / 2.0;
        if (std::fabs(b) < 1.0)
            b = 1.0;
        if (std::fabs(o) < 1.0)
            o = 1.0;
        const int xa = static_cast<int>(x1 + o);
        const int xb = static_cast<int>(xa + b);
        const int yt = y1 + static_cast<int>(s * L);
        out.pile = {{x1, y1}, {x2, y1}, {x2, yt}, {xb, yt}, {xb, y2}, {xa, y2}, {xa, yt}, {x1, yt}};
    }

    if (s == 0)
        return out;
    const int n = pile.nNbIntervalles < 0 ? 0 : std::min(pile.nNbIntervalles, CFondationProf::kMaxIntervalles);
    for (int i = 0; i < n; ++i) {
        const double start = pile.dProfIntervalle[static_cast<size_t>(i)];
        // Written as a negation so that a NaN start is skipped too.
        if (!(start < L))
            continue;
        double end = L;
        // The next start closes this interval only above the toe, which relies on the starts being
        // in ascending order.
        if (i + 1 < n && pile.dProfIntervalle[static_cast<size_t>(i + 1)] < L)
            end = pile.dProfIntervalle[static_cast<size_t>(i + 1)];
        PileTypePicture::Interval interval;
        interval.y = top + 10 + static_cast<int>(start * s);
        interval.yEnd = top + 10 + static_cast<int>(end * s);
        interval.startDepth = start;
        // With the base at 15 m, L = 12 and start = 3, the label reads 6 m.
        interval.labelDepth = pile.dProfBase - L + start;
        out.intervals.push_back(interval);
    }
    return out;
}

bool IsOverPileTypePicture(int x, int y, int left, int top, int W, int H)
{
    return x >= left - 5 && x <= left + W + 5 && y >= top - 5 && y <= top + H + 5;
}
