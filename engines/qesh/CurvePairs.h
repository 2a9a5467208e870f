#pragma once
// How the iterations of a problem visit its support curves, pair by pair: a curve with REF <= 0
// acts alone, one with REF > 0 is blended with the next curve over the span from its FROM to the
// next curve's TO; after a pair whose second curve has REF != 0, that curve's FROM becomes its TO
// (a chain goes on from there). A last curve with REF > 0 acts nowhere. The rewriting happens
// before the next pair is visited, so every iteration, the first one included, visits the same
// ranges.
#include <cstddef>

namespace qesh {

// onPair(first, second, a, b): the curve indexes of the pair and its station span a..b.
template <typename Curves, typename OnPair>
void VisitCurvePairs(Curves& curves, OnPair onPair)
{
    const std::size_t count = curves.size();
    std::size_t e = 0;
    while (e < count) {
        std::size_t second = e;
        if (curves[e].ref > 0) {
            if (e + 1 >= count) break;
            second = e + 1;
        }
        onPair(e, second, curves[e].from, curves[second].to);
        const int ref = curves[second].ref;
        if (ref == 0) {
            e = second + 1;
        } else {
            curves[second].from = curves[second].to;
            // REF > 0 goes on with the pair (second, next); a pair (e, e) has REF <= 0, so
            // this always moves forward.
            e = ref > 0 ? second : second + 1;
        }
    }
}

// Every station visit of the pairs, in the order of an iteration: onVisit(first, second, station,
// weight, fraction). The stations a..b of a pair with weight 1 and fraction m / span, then, when
// the span is not 0, its end stations again at weight -0.5 (fractions 0 and 1): each end counts
// half, as a range of Table 4 spreads its values.
template <typename Curves, typename OnVisit>
void VisitCurveStations(Curves& curves, OnVisit onVisit)
{
    VisitCurvePairs(curves, [&](std::size_t first, std::size_t second, int a, int b) {
        const int span = b - a;
        const double divisor = span == 0 ? 1.0 : static_cast<double>(span);
        for (int m = 0; m <= span; ++m) onVisit(first, second, a + m, 1.0, m / divisor);
        if (span != 0) {
            onVisit(first, second, a, -0.5, 0.0);
            onVisit(first, second, b, -0.5, 1.0);
        }
    });
}

}  // namespace qesh
