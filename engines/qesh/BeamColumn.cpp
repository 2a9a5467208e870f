#include "engines/qesh/BeamColumn.h"

#include <cassert>
#include <cmath>

namespace qesh {

namespace {

std::size_t I(int station) { return static_cast<std::size_t>(Index(station)); }

// Visits the curves pair by pair as one iteration does: a curve with REF <= 0 acts alone, one
// with REF > 0 is blended with the next curve over the span from its FROM to the next curve's
// TO; after a pair whose second curve has REF != 0, that curve's FROM becomes its TO (a chain
// goes on from there). A last curve with REF > 0 acts nowhere.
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

}  // namespace

CurveSegment EvaluateCurve(const Curve& curve, double w, bool& offCurve)
{
    std::size_t start = 1;
    return EvaluateCurve(curve, w, offCurve, start);
}

CurveSegment EvaluateCurve(const Curve& curve, double w, bool& offCurve, std::size_t& start)
{
    const std::vector<double>& W = curve.w;
    const std::vector<double>& Q = curve.q;
    const std::size_t n = W.size();
    // 0-based: segment k-1..k with k the first point from 1 on that w does not pass. The points
    // are in order (the deck is refused otherwise), so from any start the search ends there.
    std::size_t k = start < 1 ? 1 : (start > n ? n : start);
    if (k < n && w > W[k]) {
        do ++k;
        while (k < n && w > W[k]);
    } else {
        while (k > 1 && !(w > W[k - 1])) --k;
    }
    start = k;
    if (k >= n) {
        k = n - 1;
        offCurve = true;
    }
    if (w < W[k] && w < W[0]) offCurve = true;  // below the first point: segment 1-2 extended
    CurveSegment seg;
    const double width = W[k] - W[k - 1];
    seg.s = -(Q[k] - Q[k - 1]) / width;
    seg.q0 = Q[k - 1] + W[k - 1] * seg.s;
    return seg;
}

std::vector<CurveRange> CurvePairRanges(const std::vector<Curve>& all)
{
    std::vector<CurveRange> ranges;
    CurvePairRanges(all, ranges);
    return ranges;
}

void CurvePairRanges(const std::vector<Curve>& all, std::vector<CurveRange>& ranges)
{
    // The visit rewrites FROMs: on a copy of the stations and REFs alone (not of the points), in
    // storage the thread keeps.
    struct Span {
        int from, to, ref;
    };
    thread_local std::vector<Span> curves;
    curves.clear();
    for (const Curve& c : all) curves.push_back({c.from, c.to, c.ref});
    ranges.clear();
    // Two passes: the second shows the ranges of every later iteration (FROMs rewritten).
    for (int pass = 0; pass < 2; ++pass) {
        VisitCurvePairs(curves, [&](std::size_t first, std::size_t second, int a, int b) {
            ranges.push_back({static_cast<int>(first), static_cast<int>(second), a, b});
        });
    }
}

Solution SolveBeamColumn(DeckState& state, const ControlCard& control)
{
    Solution sol;
    SolveBeamColumn(state, control, sol);
    return sol;
}

void SolveBeamColumn(DeckState& state, const ControlCard& control, Solution& sol)
{
    sol.history.clear();
    {
        std::vector<IterationRecord> history = std::move(sol.history);
        sol = Solution();
        sol.history = std::move(history);  // the storage of an earlier solve, emptied
    }
    const Constants& k = state.constants;
    const int N = k.increments;
    const double h = k.h;
    const double h2 = h * h;
    const double h3 = h2 * h;
    const double twoH = 2.0 * h;
    const double hQuarter = h / 4.0;
    const double h2Half = h2 / 2.0;

    // Only stations -3 to N+3 are used, and each iteration sets them all before reading them:
    // the rest of the arrays is left as it is (zeroing it costs more than a small solve).
    StationArray A, B, C;
    StationArray L, K;
    StationArray& W = state.w;
    const StationArray& F = state.f;
    const StationArray& R = state.r;
    const StationArray& P = state.p;
    const StationArray& T = state.t;

    if (control.maxIterations <= 0) {
        sol.reportedIteration = control.maxIterations;
        return;
    }
    // Where each curve's search for its segment starts: the point found last time, as the
    // deflections move little from one station or iteration to the next.
    thread_local std::vector<std::size_t> searchStarts;
    searchStarts.assign(state.curves.size(), 1);

    for (int iteration = 1; iteration <= control.maxIterations; ++iteration) {
        // Effective load and spring: the station data, plus the linearised curves. Every
        // station is reset each iteration, so nothing accumulates from one to the next.
        for (int s = -3; s <= N + 3; ++s) {
            L[I(s)] = 0.0;
            K[I(s)] = 0.0;
        }
        for (int s = 0; s <= N; ++s) {
            L[I(s)] = state.q[I(s)];
            K[I(s)] = state.s[I(s)];
        }
        bool offCurves = false;
        if (state.curveCards > 0) {
            VisitCurvePairs(state.curves, [&](std::size_t first, std::size_t second, int a, int b) {
                const Curve& c1 = state.curves[first];
                const Curve& c2 = state.curves[second];
                const int span = b - a;
                const double divisor = span == 0 ? 1.0 : static_cast<double>(span);
                CurveSegment firstEnd[2], lastEnd[2];  // the segments of both curves at a and b
                auto visit = [&](int station, double weight, double fraction, const CurveSegment* known) {
                    CurveSegment s1, s2;
                    if (known) {
                        s1 = known[0];
                        s2 = known[1];
                    } else {
                        const double w = W[I(station)];
                        s1 = EvaluateCurve(c1, w, offCurves, searchStarts[first]);
                        // A curve acting alone is its own pair: its segment is the same.
                        s2 = first == second ? s1 : EvaluateCurve(c2, w, offCurves, searchStarts[second]);
                    }
                    if (station == a) firstEnd[0] = s1, firstEnd[1] = s2;
                    if (station == b) lastEnd[0] = s1, lastEnd[1] = s2;
                    L[I(station)] += weight * (s1.q0 + (s2.q0 - s1.q0) * fraction);
                    K[I(station)] += weight * (s1.s + (s2.s - s1.s) * fraction);
                };
                for (int m = 0; m <= span; ++m) visit(a + m, 1.0, m / divisor, nullptr);
                if (span != 0) {
                    // The end stations again at half weight, with the segments found for them.
                    visit(a, -0.5, 0.0, firstEnd);
                    visit(b, -0.5, 1.0, lastEnd);
                }
            });
            L[I(N + 1)] = 0.0;
            K[I(N + 1)] = 0.0;
        }

        // Forward sweep over stations -1 to N+1; indexes 1 and 2 (stations -3, -2) stay 0.
        for (int s = -3; s <= N + 3; ++s) A[I(s)] = B[I(s)] = C[I(s)] = 0.0;
        std::size_t counter = 0;  // specified values consumed in station order
        double As = 0, Bs = 0, Cs = 0, Ds = 0;
        auto deflectionOf = [&](std::size_t i) { return i < state.specified.size() ? state.specified[i].deflection : 0.0; };
        auto slopeOf = [&](std::size_t i) { return i < state.specified.size() ? state.specified[i].slope : 0.0; };
        for (int j = Index(-1); j <= Index(N + 1); ++j) {
            const std::size_t u = static_cast<std::size_t>(j);
            const double a = F[u - 1] - R[u - 1] * hQuarter;
            const double b = -2.0 * (F[u - 1] + F[u]) - (P[u - 1] + P[u]) * h2Half;
            const double c = F[u - 1] + 4.0 * F[u] + F[u + 1] + K[u] * h3 + (P[u - 1] + 2.0 * P[u] + P[u + 1]) * h2Half +
                             (R[u - 1] + R[u + 1]) * hQuarter;
            const double d = -2.0 * (F[u] + F[u + 1]) - (P[u] + P[u + 1]) * h2Half;
            const double e = F[u + 1] - R[u + 1] * hQuarter;
            const double f = L[u] * h3 - (T[u - 1] - T[u + 1]) * h2Half;
            const double E = a * B[u - 2] + b;
            const double den = c + E * B[u - 1] + a * C[u - 2];
            // A zero pivot gives zero coefficients (an unsupported end station, for one).
            const double D = den == 0.0 ? 0.0 : -1.0 / den;
            C[u] = e * D;
            B[u] = (d + E * C[u - 1]) * D;
            A[u] = (E * A[u - 1] + a * A[u - 2] - f) * D;
            switch (state.codes[u]) {
            case kFree:
                break;
            case kSlopeFirst:
                As = A[u];
                Bs = B[u];
                Cs = C[u];
                Ds = D;
                C[u] = 1.0;
                B[u] = 0.0;
                A[u] = -twoH * slopeOf(counter);  // w(j) = w(j+2) - 2h slope
                break;
            case kSlopeMiddle:
                A[u] = deflectionOf(counter);
                B[u] = 0.0;
                C[u] = 0.0;
                break;
            case kSlopeLast: {
                // The pivots of the first station of the slope enter here; a zero pivot there
                // leaves the coefficients of this station as they are.
                const double ratio = Ds == 0.0 ? 0.0 : D / Ds;
                const double gden = 1.0 - ((Cs - 1.0) + B[u - 1] * Bs) * ratio;
                const double G = gden == 0.0 ? 0.0 : 1.0 / gden;
                const double c3 = C[u], b3 = B[u], a3 = A[u];
                C[u] = c3 * G;
                B[u] = (b3 + C[u - 1] * Bs * ratio) * G;
                A[u] = (a3 + (twoH * slopeOf(counter) + As + A[u - 1] * Bs) * ratio) * G;
                ++counter;
                break;
            }
            default:  // kDeflection and any other code
                A[u] = deflectionOf(counter);
                B[u] = 0.0;
                C[u] = 0.0;
                ++counter;
                break;
            }
        }

        // Back sweep: station N+1, then N down to 0 (counted), then -1 (not counted).
        int exceeded = 0;
        int unclosed = 0;
        W[I(N + 1)] = A[I(N + 1)];
        for (int j = Index(N); j >= Index(0); --j) {
            const std::size_t u = static_cast<std::size_t>(j);
            const double fresh = A[u] + B[u] * W[u + 1] + C[u] * W[u + 2];
            if (k.maxDeflection - std::fabs(fresh) < 0.0) ++exceeded;
            if (std::fabs(fresh - W[u]) - k.tolerance > 0.0) ++unclosed;
            W[u] = fresh;
        }
        W[I(-1)] = A[I(-1)] + B[I(-1)] * W[I(0)] + C[I(-1)] * W[I(1)];

        IterationRecord rec;
        rec.iteration = iteration;
        rec.offCurves = offCurves;
        rec.unclosed = unclosed;
        rec.exceeded = exceeded;
        for (std::size_t m = 0; m < 5; ++m) rec.monitor[m] = W[I(control.monitor[m])];
        sol.history.push_back(rec);
        sol.reportedIteration = iteration;
        sol.offCurves = offCurves;
        sol.exceeded = exceeded;
        sol.unclosed = unclosed;

        for (int s = -1; s <= N + 1; ++s) {
            if (!std::isfinite(W[I(s)])) {
                sol.finite = false;
                return;
            }
        }
        if (exceeded > 0 || unclosed == 0) break;
    }
    return;
}

std::vector<StationResult> ComputeStationResults(const DeckState& state)
{
    std::vector<StationResult> rows;
    ComputeStationResults(state, rows);
    return rows;
}

void ComputeStationResults(const DeckState& state, std::vector<StationResult>& rows)
{
    const int N = state.constants.increments;
    const double h = state.constants.h;
    const StationArray& W = state.w;
    // M of stations -2 to N+2 (-2 and -1 count as 0).
    std::array<double, kStationArraySize + 4> M;
    assert(N + 5 <= static_cast<int>(M.size()));
    M[0] = M[1] = 0.0;
    auto m = [&](int s) -> double& { return M[static_cast<std::size_t>(s + 2)]; };
    for (int s = 0; s <= N + 2; ++s) {
        m(s) = state.f[I(s)] * (W[I(s - 1)] - 2.0 * W[I(s)] + W[I(s + 1)]) / (h * h);
    }
    rows.clear();
    rows.reserve(static_cast<std::size_t>(N + 3));
    for (int s = -1; s <= N + 1; ++s) {
        StationResult r;
        r.station = s;
        r.x = s * h;
        r.w = W[I(s)];
        r.slope = (W[I(s + 1)] - W[I(s - 1)]) / (2.0 * h);
        r.moment = m(s);
        r.shear = (m(s + 1) - m(s - 1)) / (2.0 * h);
        r.reaction = (m(s - 1) - 2.0 * m(s) + m(s + 1)) / h;
        rows.push_back(r);
    }
}

void NegateListedDeflections(DeckState& state)
{
    for (int s = -1; s <= state.constants.increments + 1; ++s) state.w[I(s)] = -state.w[I(s)];
}

}  // namespace qesh
