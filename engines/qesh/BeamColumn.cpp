#include "engines/qesh/BeamColumn.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <optional>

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

// The segment of a curve between its points k - 1 and k (from 0; 1 <= k < point count).
CurveSegment SegmentOf(const Curve& curve, std::size_t k)
{
    CurveSegment seg;
    const double width = curve.w[k] - curve.w[k - 1];
    seg.s = -(curve.q[k] - curve.q[k - 1]) / width;
    seg.q0 = curve.q[k - 1] + curve.w[k - 1] * seg.s;
    return seg;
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
    return SegmentOf(curve, k);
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

double SharePercent(double share)
{
    const double percent = 100.0 * share;
    if (!(percent > 0.0) || !std::isfinite(percent)) return 0.0;
    const double scale = std::pow(10.0, 3.0 - std::floor(std::log10(percent)));
    return std::floor(percent * scale) / scale;
}

Solution SolveBeamColumn(DeckState& state, const ControlCard& control)
{
    Solution sol;
    SolveBeamColumn(state, control, sol);
    return sol;
}

namespace {

// The iterations of one problem: each replaces every curve by the segment through which the current
// deflection passes, solves the linear beam by the forward sweep and the back sweep, and counts the
// stations beyond the allowable deflection and those not closed. The loads of the stations (Q, T)
// and the specified deflections and slopes can be applied in part: `load` times their values.
class Iterations {
public:
    Iterations(DeckState& state, const ControlCard& control) : state_(state), control_(control)
    {
        // Where each curve's search for its segment starts: the point found last time, as the
        // deflections move little from one station or iteration to the next.
        searchStarts().assign(state.curves.size(), 1);
    }

    static std::vector<std::size_t>& searchStarts()
    {
        thread_local std::vector<std::size_t> starts;
        return starts;
    }

    // How a curve is replaced by a straight line at the current deflection w: by the segment
    // through which w passes (the iterations of the problem as given), or by the secant from the
    // curve's point at w = 0 to its point at w, which never loses the stiffness a support has
    // at w (on a plateau the segment has none; the secant has the force over the deflection).
    // Frozen: each curve visit takes the segment FrozenSegments() holds for it, in the order of
    // the visits (the tracing of the equilibria, EquilibriumFinding), whatever the deflection.
    enum class Line { Segment, Secant, Frozen };

    // One iteration; kWhole: the loads as given (no product by `load`, so that the problem as
    // given is solved to the same bits whatever else this class can do).
    template <bool kWhole, Line kLine = Line::Segment>
    IterationRecord Run(int iteration, double load);

    // After an iteration by secants: whether the segments through which the deflections passed
    // at its start were those of the iteration by secants before it.
    bool SameSegments() const { return sameSegments_; }

    // The segment index (EvaluateCurve's point k) of each curve visit for Line::Frozen.
    std::vector<std::size_t>& FrozenSegments() { return segments_; }
    // The springs of the stations of the last iteration: S plus the curves' segments.
    const StationArray& Springs() const { return K; }

    // Whether every deflection of stations -1 to N+1 is a finite number.
    bool Finite() const
    {
        const int N = state_.constants.increments;
        for (int s = -1; s <= N + 1; ++s)
            if (!std::isfinite(state_.w[I(s)])) return false;
        return true;
    }

private:
    DeckState& state_;
    const ControlCard& control_;
    // Only stations -3 to N+3 are used, and each iteration sets them all before reading them:
    // the rest of the arrays is left as it is (zeroing it costs more than a small solve).
    StationArray A, B, C;
    StationArray L, K;
    // The segments found, visit after visit, by the last iteration by secants (or those given for
    // Line::Frozen).
    std::vector<std::size_t> segments_;
    bool sameSegments_ = false;
};

template <bool kWhole, Iterations::Line kLine>
IterationRecord Iterations::Run(int iteration, double load)
{
    DeckState& state = state_;
    const Constants& k = state.constants;
    const int N = k.increments;
    const double h = k.h;
    const double h2 = h * h;
    const double h3 = h2 * h;
    const double twoH = 2.0 * h;
    const double hQuarter = h / 4.0;
    const double h2Half = h2 / 2.0;
    StationArray& W = state.w;
    const StationArray& F = state.f;
    const StationArray& R = state.r;
    const StationArray& P = state.p;
    const StationArray& T = state.t;
    std::vector<std::size_t>& starts = searchStarts();
    auto part = [load](double value) { return kWhole ? value : value * load; };

    // Effective load and spring: the station data, plus the linearised curves. Every
    // station is reset each iteration, so nothing accumulates from one to the next.
    for (int s = -3; s <= N + 3; ++s) {
        L[I(s)] = 0.0;
        K[I(s)] = 0.0;
    }
    for (int s = 0; s <= N; ++s) {
        L[I(s)] = part(state.q[I(s)]);
        K[I(s)] = state.s[I(s)];
    }
    bool offCurves = false;
    std::vector<std::size_t>& segments = segments_;
    std::size_t visits = 0;
    if constexpr (kLine == Line::Secant) sameSegments_ = true;
    auto line = [&](const Curve& c, double w, std::size_t& start) {
        if constexpr (kLine == Line::Frozen) {
            (void)w;
            (void)start;
            return SegmentOf(c, segments[visits++]);
        } else {
            CurveSegment seg = EvaluateCurve(c, w, offCurves, start);
            if constexpr (kLine == Line::Secant) {
                if (visits == segments.size())
                    segments.push_back(start), sameSegments_ = false;
                else if (segments[visits] != start)
                    segments[visits] = start, sameSegments_ = false;
                ++visits;
                if (w != 0.0) {
                    bool ignored = false;
                    std::size_t origin = start;
                    const double q0 = EvaluateCurve(c, 0.0, ignored, origin).q0;  // Q at w = 0
                    seg.s = -((seg.q0 - seg.s * w) - q0) / w;
                    seg.q0 = q0;
                }
            }
            return seg;
        }
    };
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
                    s1 = line(c1, w, starts[first]);
                    // A curve acting alone is its own pair: its segment is the same.
                    s2 = first == second ? s1 : line(c2, w, starts[second]);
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
    if constexpr (kLine == Line::Secant) {
        if (visits != segments.size()) segments.resize(visits), sameSegments_ = false;
    }

    // Forward sweep over stations -1 to N+1; indexes 1 and 2 (stations -3, -2) stay 0.
    for (int s = -3; s <= N + 3; ++s) A[I(s)] = B[I(s)] = C[I(s)] = 0.0;
    std::size_t counter = 0;  // specified values consumed in station order
    double As = 0, Bs = 0, Cs = 0, Ds = 0;
    auto deflectionOf = [&](std::size_t i) { return i < state.specified.size() ? part(state.specified[i].deflection) : 0.0; };
    auto slopeOf = [&](std::size_t i) { return i < state.specified.size() ? part(state.specified[i].slope) : 0.0; };
    for (int j = Index(-1); j <= Index(N + 1); ++j) {
        const std::size_t u = static_cast<std::size_t>(j);
        const double a = F[u - 1] - R[u - 1] * hQuarter;
        const double b = -2.0 * (F[u - 1] + F[u]) - (P[u - 1] + P[u]) * h2Half;
        const double c = F[u - 1] + 4.0 * F[u] + F[u + 1] + K[u] * h3 + (P[u - 1] + 2.0 * P[u] + P[u + 1]) * h2Half +
                         (R[u - 1] + R[u + 1]) * hQuarter;
        const double d = -2.0 * (F[u] + F[u + 1]) - (P[u] + P[u + 1]) * h2Half;
        const double e = F[u + 1] - R[u + 1] * hQuarter;
        const double f = L[u] * h3 - (part(T[u - 1]) - part(T[u + 1])) * h2Half;
        const double E = a * B[u - 2] + b;
        const double den = c + E * B[u - 1] + a * C[u - 2];
        // A zero pivot gives zero coefficients where nothing ties the station (its row is zero: an
        // unsupported end station, for one), and at a station whose row a specified value replaces
        // or joins to another. At any other station it is the pivot of a beam that can move without
        // resistance (a mechanism) whose data cancel exactly: it is taken at the rounding of its
        // terms, as data that do not cancel exactly leave it, so that such a beam's deflections pass
        // any allowable one rather than a station being held at 0 that nothing holds.
        double D = den == 0.0 ? 0.0 : -1.0 / den;
        if (den == 0.0 && state.codes[u] == kFree && (a != 0.0 || b != 0.0 || c != 0.0 || d != 0.0 || e != 0.0))
            D = -1.0 / (std::numeric_limits<double>::epsilon() *
                        (std::fabs(c) + std::fabs(E * B[u - 1]) + std::fabs(a * C[u - 2])));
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
    IterationRecord rec;
    W[I(N + 1)] = A[I(N + 1)];
    for (int j = Index(N); j >= Index(0); --j) {
        const std::size_t u = static_cast<std::size_t>(j);
        const double fresh = A[u] + B[u] * W[u + 1] + C[u] * W[u + 2];
        if (k.maxDeflection - std::fabs(fresh) < 0.0) ++rec.exceeded;
        if (std::fabs(fresh - W[u]) - k.tolerance > 0.0) ++rec.unclosed;
        W[u] = fresh;
    }
    W[I(-1)] = A[I(-1)] + B[I(-1)] * W[I(0)] + C[I(-1)] * W[I(1)];

    rec.iteration = iteration;
    rec.offCurves = offCurves;
    for (std::size_t m = 0; m < 5; ++m) rec.monitor[m] = W[I(control_.monitor[m])];
    return rec;
}

// The deflections of stations -3 to N+3 (the only ones a solve reads or writes).
class Deflections {
public:
    void Keep(const DeckState& state)
    {
        const auto first = state.w.begin() + Index(-3);
        values_.assign(first, first + (state.constants.increments + 7));
    }
    void Restore(DeckState& state) const { std::copy(values_.begin(), values_.end(), state.w.begin() + Index(-3)); }

private:
    std::vector<double> values_;
};

void Record(Solution& sol, const IterationRecord& rec)
{
    sol.history.push_back(rec);
    sol.reportedIteration = rec.iteration;
    sol.offCurves = rec.offCurves;
    sol.exceeded = rec.exceeded;
    sol.unclosed = rec.unclosed;
}

// The iterations of `load` times the loads from the deflections the state holds, at most `budget`
// of them, each recorded after those of `sol` (numbered on from `iteration`). With `segmentsFirst`
// the problem's own iterations go first, as from an equilibrium close by they close at once. Where
// they overshoot (or without them), the iterations go on from the same deflections by secants,
// which keep the stiffness a support has at its deflection and so lead down to the equilibrium
// where the segments overshoot it; whenever the secants found the segments of the iteration before,
// the problem's own iterations are tried from there, and close at once when those are the
// equilibrium's segments. True when an iteration by segments closed within the allowable deflection.
bool Settle(Iterations& iterations, DeckState& state, double load, bool segmentsFirst, int budget, int& iteration,
            Solution& sol)
{
    constexpr int kSegmentTries = 8;  // iterations by segments from the secants' segments
    int used = 0;
    // One iteration recorded; false when it left the allowable deflection or the numbers behind.
    auto run = [&](auto kind, bool& closed) {
        const IterationRecord rec = kind == Iterations::Line::Secant
                                        ? iterations.Run<false, Iterations::Line::Secant>(++iteration, load)
                                        : iterations.Run<false>(++iteration, load);
        ++used;
        Record(sol, rec);
        closed = rec.unclosed == 0;
        return rec.exceeded == 0 && iterations.Finite();
    };
    bool closed = false;
    Deflections from;
    from.Keep(state);
    if (segmentsFirst) {
        while (used < budget && run(Iterations::Line::Segment, closed))
            if (closed) return true;
        from.Restore(state);
    }
    bool tried = false;  // the segments of the secants were tried
    while (used < budget) {
        if (!run(Iterations::Line::Secant, closed)) return false;
        if (!iterations.SameSegments()) {
            tried = false;
            continue;
        }
        if (tried) continue;
        tried = true;
        from.Keep(state);
        for (int i = 0; i < kSegmentTries && used < budget; ++i) {
            if (!run(Iterations::Line::Segment, closed)) break;
            if (closed) return true;
        }
        from.Restore(state);
    }
    return false;
}

// The problem solved again from its start deflections where its own iterations overshot: first
// under its whole loads (Settle), then, when that finds no equilibrium, with the loads applied by
// parts, each part's equilibrium found from the equilibrium of the part before, a part that finds
// none tried again smaller. Each iteration is recorded after those of `sol`. True with the
// equilibrium under the whole loads in the state; false with `sol.loadReached` the largest part
// that found one (and `sol.divergesUnloaded` set when not even the problem without its loads did),
// the state's deflections then undefined.
bool SolveAgain(Iterations& iterations, DeckState& state, const ControlCard& control, const Deflections& start,
                Solution& sol)
{
    // A part smaller than this share of the loads is not tried: the loads it would add are then
    // beyond what the supports can carry, within the iterations each part is allowed.
    constexpr double kSmallestPart = 1.0 / (1 << 20);
    constexpr int kMaxParts = 4000;  // parts tried in all, closed or not
    // The whole loads may need many secants; a part starts from an equilibrium close by, where
    // the segments, or a few secants, close: one that takes longer is tried again smaller.
    constexpr int kPartIterations = 50;
    const int budget = control.maxIterations;
    const int partBudget = std::min(budget, kPartIterations);
    int iteration = sol.reportedIteration;

    start.Restore(state);
    sol.loadParts = 1;
    if (Settle(iterations, state, 1.0, false, budget, iteration, sol)) {
        sol.loadReached = 1.0;
        return true;
    }
    start.Restore(state);
    sol.loadParts = 2;
    if (!Settle(iterations, state, 0.0, true, partBudget, iteration, sol)) {
        sol.divergesUnloaded = true;
        return false;
    }
    Deflections reached;
    reached.Keep(state);
    double part = 0.5;
    for (int tried = 1; tried < kMaxParts && sol.loadReached < 1.0; ++tried) {
        const double load = std::min(1.0, sol.loadReached + part);
        ++sol.loadParts;
        if (Settle(iterations, state, load, true, partBudget, iteration, sol)) {
            sol.loadReached = load;
            reached.Keep(state);
            part *= 2.0;
        } else {
            reached.Restore(state);
            part /= 2.0;
            if (part < kSmallestPart) return false;
        }
    }
    return sol.loadReached >= 1.0;
}

// How the beam on the springs K (S and the curves' segments) resists the ways it can move: the
// matrix of its difference equations (stations -1 to N+1), the specified deflections held and each
// specified slope tying its two stations, eliminated in station order (a station tied to nothing, a
// zero row that the sweep solves as 0, is left out).
struct Tangent {
    enum class Kind {
        kStable,     // positive definite
        kMechanism,  // a way of moving that nothing resists: `mode`
        kUnstable,   // a way of moving that gives way (a negative pivot)
        kUnknown,    // specified slopes that overlap in a way this does not follow
    };
    Kind kind = Kind::kUnknown;
    std::vector<double> mode;  // kMechanism: the deflections of that way (stations -1 to N+1), largest 1
};

// Whether a way of moving `x` (stations -1 to N+1, index station + 1, largest 1; 0 beyond) is resisted.
// A small pivot cannot tell by its size a mechanism (whose pivot the rounding leaves at some 1E-16 of
// the diagonal) from a long, stiff beam on few soft springs (1E-11 and less, and less again with
// more increments): the way of moving it ends tells, each part of its energy taken apart, without
// the cancellation of the bending terms. Nothing resists it when no station that has a spring moves,
// none that has a rotational restraint turns (each to a 1E-9 part of the largest deflection), the
// beam does not bend (its bending energy within 1E-20 of what its terms weigh: the rounding of a
// straight line) and the axial forces take no part; where they take one, its sign says whether they
// resist it or make it give way.
enum class ModeResistance { kNone, kResisted, kGivesWay };

ModeResistance ResistanceOf(const DeckState& state, const StationArray& K, const std::vector<double>& x)
{
    constexpr double kMoves = 1e-9;
    constexpr double kBends = 1e-20;
    const int N = state.constants.increments;
    auto at = [&](int st) { return st < -1 || st > N + 1 ? 0.0 : x[static_cast<std::size_t>(st + 1)]; };
    double bending = 0.0, bendingWeight = 0.0, axial = 0.0, axialWeight = 0.0;
    for (int st = -2; st <= N + 2; ++st) {
        const std::size_t u = I(st);
        if (st >= -1 && st <= N + 1 && K[u] != 0.0 && std::fabs(at(st)) > kMoves) return ModeResistance::kResisted;
        if (state.r[u] != 0.0 && std::fabs(at(st + 1) - at(st - 1)) > kMoves) return ModeResistance::kResisted;
        const double f = state.f[u];
        const double curvature = at(st - 1) - 2.0 * at(st) + at(st + 1);
        const double weight = std::fabs(at(st - 1)) + 2.0 * std::fabs(at(st)) + std::fabs(at(st + 1));
        bending += f * curvature * curvature;
        bendingWeight += std::fabs(f) * weight * weight;
        const double p = state.p[u];
        const double before = at(st) - at(st - 1), after = at(st + 1) - at(st);
        const double size = std::fabs(at(st - 1)) + 2.0 * std::fabs(at(st)) + std::fabs(at(st + 1));
        axial += p * (before * before + after * after);
        axialWeight += std::fabs(p) * size * size;
    }
    if (std::fabs(bending) > kBends * bendingWeight) return ModeResistance::kResisted;
    if (std::fabs(axial) > kBends * axialWeight) return axial > 0.0 ? ModeResistance::kResisted : ModeResistance::kGivesWay;
    return ModeResistance::kNone;
}

void CheckTangent(const DeckState& state, const StationArray& K, Tangent& out)
{
    constexpr int kBand = 4;           // half bandwidth, once the rows of the slopes are joined
    constexpr double kSmallPivot = 1e-8;  // a pivot this small a part of its diagonal: its way is looked at
    const Constants& k = state.constants;
    const int N = k.increments;
    const double h = k.h;
    const double h3 = h * h * h;
    const double hQuarter = h / 4.0;
    const double h2Half = h * h / 2.0;
    const StationArray& F = state.f;
    const StationArray& R = state.r;
    const StationArray& P = state.p;
    const int size = N + 3;
    const auto usize = static_cast<std::size_t>(size);
    thread_local std::vector<std::array<double, 2 * kBand + 1>> band;
    thread_local std::vector<double> diagonal;
    thread_local std::vector<char> held;
    band.assign(usize, {});
    diagonal.assign(usize, 0.0);
    held.assign(usize, 0);
    out.kind = Tangent::Kind::kUnknown;
    auto at = [&](int i, int j) -> double& {
        return band[static_cast<std::size_t>(i)][static_cast<std::size_t>(j - i + kBand)];
    };
    auto inside = [size](int j) { return j >= 0 && j < size; };
    for (int st = -1; st <= N + 1; ++st) {
        const std::size_t u = I(st);
        const double row[5] = {
            F[u - 1] - R[u - 1] * hQuarter,
            -2.0 * (F[u - 1] + F[u]) - (P[u - 1] + P[u]) * h2Half,
            F[u - 1] + 4.0 * F[u] + F[u + 1] + K[u] * h3 + (P[u - 1] + 2.0 * P[u] + P[u + 1]) * h2Half +
                (R[u - 1] + R[u + 1]) * hQuarter,
            -2.0 * (F[u] + F[u + 1]) - (P[u] + P[u + 1]) * h2Half,
            F[u + 1] - R[u + 1] * hQuarter,
        };
        const int i = st + 1;
        for (int m = -2; m <= 2; ++m)
            if (inside(i + m)) at(i, i + m) = row[m + 2];
    }
    auto code = [&](int st) { return state.codes[I(st)]; };
    for (int st = -1; st <= N + 1; ++st) {
        const int i = st + 1;
        switch (code(st)) {
        case kDeflection:
        case kSlopeMiddle:
            held[static_cast<std::size_t>(i)] = 1;
            break;
        case kSlopeFirst: {
            // w(st) = w(st + 2) - 2h slope: the row and column of st join those of st + 2.
            if (st + 2 > N + 1 || code(st + 2) != kSlopeLast) return;
            const int t = i + 2;
            for (int j = i - 2; j <= i + 2; ++j) {
                if (!inside(j) || j == i || j == t) continue;
                at(t, j) += at(i, j);
                at(j, t) += at(i, j);
            }
            at(t, t) += at(i, i) + 2.0 * at(i, t);
            held[static_cast<std::size_t>(i)] = 2;
            break;
        }
        case kSlopeLast:
            if (st - 2 < -1 || code(st - 2) != kSlopeFirst) return;
            break;
        default:
            break;
        }
    }
    for (int i = 0; i < size; ++i) diagonal[static_cast<std::size_t>(i)] = at(i, i);
    for (int i = 0; i < size; ++i) {
        const std::size_t ui = static_cast<std::size_t>(i);
        if (held[ui] || diagonal[ui] == 0.0) continue;
        const double pivot = at(i, i);
        if (!(diagonal[ui] > 0.0) || pivot < -kSmallPivot * diagonal[ui]) {
            out.kind = Tangent::Kind::kUnstable;
            return;
        }
        if (!(pivot > kSmallPivot * diagonal[ui])) {
            // The way of moving that ends at this row: this station at 1, none after it moving, the
            // rows before it, eliminated, giving the others (where the matrix is semi-definite, a way
            // of the whole beam).
            out.mode.assign(usize, 0.0);
            out.mode[ui] = 1.0;
            double largest = 1.0;
            for (int j = i - 1; j >= 0; --j) {
                const std::size_t uj = static_cast<std::size_t>(j);
                if (held[uj] || diagonal[uj] == 0.0) continue;
                double sum = 0.0;
                for (int m = j + 1; m <= std::min(j + kBand, i); ++m)
                    sum += at(j, m) * out.mode[static_cast<std::size_t>(m)];
                out.mode[uj] = -sum / at(j, j);
                largest = std::max(largest, std::fabs(out.mode[uj]));
            }
            for (int j = 0; j + 2 < size; ++j)
                if (held[static_cast<std::size_t>(j)] == 2)
                    out.mode[static_cast<std::size_t>(j)] = out.mode[static_cast<std::size_t>(j + 2)];
            for (double& x : out.mode) x /= largest;
            const ModeResistance resistance = ResistanceOf(state, K, out.mode);
            if (resistance == ModeResistance::kNone) {
                out.kind = Tangent::Kind::kMechanism;
                return;
            }
            if (resistance == ModeResistance::kGivesWay || !(pivot > 0.0)) {
                out.kind = Tangent::Kind::kUnstable;
                return;
            }
        }
        const int last = std::min(i + kBand, size - 1);
        for (int j = i + 1; j <= last; ++j) {
            if (held[static_cast<std::size_t>(j)]) continue;
            const double factor = at(i, j) / pivot;
            if (factor == 0.0) continue;
            for (int m = j; m <= last; ++m) at(j, m) -= factor * at(i, m);
        }
    }
    out.kind = Tangent::Kind::kStable;
}

// One curve visit of an iteration: the curve and the station.
struct CurveVisit {
    std::size_t curve = 0;
    int station = 0;
};

// The tracing of EquilibriumFinding, on the iterations' own sweep with each curve visit held on its
// segment. Between two changes of segment the equilibrium moves in a straight line with the share of
// the loads; where the beam and its supports form a mechanism, the equilibrium moves along it at
// that share (the supports' energy being convex, every point of it is an equilibrium) until a station
// reaches a segment that resists it again, or for ever: the supports then carry that share and no
// more, and the first point of the mechanism is the smallest equilibrium there. Leaves in `found` the
// deflections of the equilibrium it names (kWhole: under the whole loads; kCapacity: the smallest at
// the largest share), the state's deflections then undefined.
EquilibriumFinding TraceEquilibria(Iterations& iterations, DeckState& state, Deflections& found)
{
    EquilibriumFinding finding;
    const Constants& k = state.constants;
    const int N = k.increments;
    StationArray& W = state.w;
    thread_local std::vector<CurveVisit> visits;
    visits.clear();
    if (state.curveCards > 0) {
        // In the order of an iteration's visits (Iterations::Run).
        VisitCurvePairs(state.curves, [&](std::size_t first, std::size_t second, int a, int b) {
            for (int st = a; st <= b; ++st) {
                visits.push_back({first, st});
                if (first != second) visits.push_back({second, st});
            }
        });
    }
    std::vector<std::size_t>& segments = iterations.FrozenSegments();
    segments.resize(visits.size());
    auto curveOf = [&](std::size_t v) -> const std::vector<double>& { return state.curves[visits[v].curve].w; };
    auto solve = [&](double load) {
        iterations.Run<false, Iterations::Line::Frozen>(0, load);
        return iterations.Finite();
    };
    // The deflections of stations -3 to N+3 (index station + 3) in the buffers below.
    const std::size_t count = static_cast<std::size_t>(N + 7);
    auto slot = [](int station) { return static_cast<std::size_t>(station + 3); };
    auto keep = [&](std::vector<double>& to) {
        to.assign(W.begin() + Index(-3), W.begin() + Index(-3) + static_cast<std::ptrdiff_t>(count));
    };
    // Visit v goes on to the next segment of width in the direction `up`.
    auto step = [&](std::size_t v, bool up) {
        const std::vector<double>& Wc = curveOf(v);
        std::size_t& kv = segments[v];
        if (up) {
            do ++kv;
            while (kv < Wc.size() - 1 && Wc[kv] == Wc[kv - 1]);
        } else {
            do --kv;
            while (kv > 1 && Wc[kv] == Wc[kv - 1]);
        }
    };
    // How far a visit at deflection w goes in the direction `rate` before it leaves its segment; a
    // negative value when its segment goes on for ever that way.
    auto room = [&](std::size_t v, double w, double rate) {
        const std::vector<double>& Wc = curveOf(v);
        const std::size_t kv = segments[v];
        if (rate > 0.0 && kv < Wc.size() - 1) return std::max(0.0, (Wc[kv] - w) / rate);
        if (rate < 0.0 && kv > 1) return std::max(0.0, (Wc[kv - 1] - w) / rate);
        return -1.0;
    };

    // The problem unloaded: from zero deflections, the segments at the deflections solved until these
    // lie within the segments they were solved with (to a 1E-9 part of a segment's width: a station
    // that stays at a point of its curve, the rounding of that point's force may leave on either side).
    auto segmentAt = [&](std::size_t v) {
        const Curve& c = state.curves[visits[v].curve];
        bool off = false;
        std::size_t point = 1;
        EvaluateCurve(c, W[I(visits[v].station)], off, point);
        return std::min(point, c.w.size() - 1);
    };
    auto within = [&](std::size_t v) {
        const std::vector<double>& Wc = curveOf(v);
        const std::size_t kv = segments[v];
        const double w = W[I(visits[v].station)];
        const double margin = 1e-9 * (Wc[kv] - Wc[kv - 1]);
        return (kv == 1 || w >= Wc[kv - 1] - margin) && (kv == Wc.size() - 1 || w <= Wc[kv] + margin);
    };
    for (int s = -3; s <= N + 3; ++s) W[I(s)] = 0.0;
    for (std::size_t v = 0; v < visits.size(); ++v) segments[v] = segmentAt(v);
    constexpr int kUnloadedRounds = 20;
    for (int round = 0;; ++round) {
        if (round == kUnloadedRounds || !solve(0.0)) return finding;
        bool settled = true;
        for (std::size_t v = 0; v < visits.size() && settled; ++v) settled = within(v);
        if (settled) break;
        for (std::size_t v = 0; v < visits.size(); ++v) segments[v] = segmentAt(v);
    }

    // The work of the loads per share of them along a way of moving (rows -1 to N+1), and the scale
    // of its terms.
    const double h = k.h;
    auto work = [&](const std::vector<double>& mode, double& scale) {
        double sum = 0.0;
        scale = 0.0;
        for (int st = -1; st <= N + 1; ++st) {
            const std::size_t u = I(st);
            const double q = st >= 0 && st <= N ? state.q[u] * h * h * h : 0.0;
            const double load = q - (state.t[u - 1] - state.t[u + 1]) * h * h / 2.0;
            const double term = load * mode[static_cast<std::size_t>(st + 1)];
            sum += term;
            scale += std::fabs(term);
        }
        return sum;
    };

    thread_local std::vector<double> current, base, rate, onset, leaves;
    thread_local Tangent tangent;
    keep(current);  // the equilibrium at `share`
    double share = 0.0;
    double onsetShare = -1.0;  // the share of `onset`, the first point of a mechanism
    bool started = false;      // a stable piece was solved
    const std::size_t maxPieces = 20 * visits.size() + 100;
    auto atCapacity = [&] {
        finding.kind = EquilibriumFinding::Kind::kCapacity;
        finding.share = share;
        const std::vector<double>& smallest = onsetShare == share ? onset : current;
        for (int st = -3; st <= N + 3; ++st) W[I(st)] = smallest[slot(st)];
    };
    for (std::size_t piece = 0;; ++piece) {
        if (piece == maxPieces) return finding;
        // Solved for the springs of these segments (a mechanism leaves its deflections no numbers).
        const bool finite = solve(0.0);
        CheckTangent(state, iterations.Springs(), tangent);
        if (tangent.kind == Tangent::Kind::kUnknown) return finding;
        if (tangent.kind == Tangent::Kind::kUnstable) {
            // A way of moving gives way: no greater share keeps a stable equilibrium.
            if (!started) return finding;
            atCapacity();
            break;
        }
        if (tangent.kind == Tangent::Kind::kMechanism) {
            // The equilibrium moves along the mechanism the way the loads push it.
            double scale = 0.0;
            const double push = work(tangent.mode, scale);
            if (!started || !(std::fabs(push) > 1e-9 * scale)) return finding;
            if (onsetShare != share) {
                onset = current;
                onsetShare = share;
            }
            // A station that resists has no part in the mechanism: what the rounding leaves it (some
            // 1E-14 of the largest) is none.
            const double sign = push > 0.0 ? 1.0 : -1.0;
            auto modeAt = [&](int st) {
                const double m = tangent.mode[static_cast<std::size_t>(st + 1)];
                return std::fabs(m) > 1e-9 ? sign * m : 0.0;
            };
            double next = -1.0;
            leaves.assign(visits.size(), -1.0);
            for (std::size_t v = 0; v < visits.size(); ++v) {
                const int st = visits[v].station;
                const double leave = room(v, current[slot(st)], modeAt(st));
                leaves[v] = leave;
                if (leave >= 0.0 && (next < 0.0 || leave < next)) next = leave;
            }
            if (next < 0.0) {
                // Nothing resists it again: no greater share has an equilibrium.
                atCapacity();
                break;
            }
            for (int st = -1; st <= N + 1; ++st) current[slot(st)] += next * modeAt(st);
            const double tie = next + 1e-12 * std::max(1.0, next);
            for (std::size_t v = 0; v < visits.size(); ++v)
                if (leaves[v] >= 0.0 && leaves[v] <= tie) step(v, modeAt(visits[v].station) > 0.0);
            continue;
        }
        if (!finite) return finding;
        started = true;
        keep(base);
        if (!solve(1.0)) return finding;
        keep(rate);
        for (std::size_t i = 0; i < count; ++i) rate[i] -= base[i];
        // The share where the first visit leaves its segment.
        double next = 1.0;
        leaves.assign(visits.size(), 2.0);
        for (std::size_t v = 0; v < visits.size(); ++v) {
            const std::size_t i = slot(visits[v].station);
            const double leave = room(v, base[i] + share * rate[i], rate[i]);
            if (leave < 0.0) continue;
            leaves[v] = share + leave;
            next = std::min(next, leaves[v]);
        }
        for (std::size_t i = 0; i < count; ++i) current[i] = base[i] + std::min(next, 1.0) * rate[i];
        if (next >= 1.0) {
            finding.kind = EquilibriumFinding::Kind::kWhole;
            finding.share = 1.0;
            for (int st = -3; st <= N + 3; ++st) W[I(st)] = current[slot(st)];
            break;
        }
        share = next;
        const double tie = next + 1e-12 * std::max(1.0, next);
        for (std::size_t v = 0; v < visits.size(); ++v)
            if (leaves[v] <= tie) step(v, rate[slot(visits[v].station)] > 0.0);
    }
    // The largest deflection of the real stations, and those beyond the allowable one.
    for (int st = 0; st <= N; ++st) {
        const double w = std::fabs(W[I(st)]);
        if (w > finding.deflection) {
            finding.deflection = w;
            finding.station = st;
        }
        if (k.maxDeflection - w < 0.0) ++finding.exceeded;
    }
    found.Keep(state);
    return finding;
}

}  // namespace

void SolveBeamColumn(DeckState& state, const ControlCard& control, Solution& sol)
{
    sol.history.clear();
    {
        std::vector<IterationRecord> history = std::move(sol.history);
        sol = Solution();
        sol.history = std::move(history);  // the storage of an earlier solve, emptied
    }
    if (control.maxIterations <= 0) {
        sol.reportedIteration = control.maxIterations;
        return;
    }
    // The start deflections, for a second solve by parts of the loads.
    const bool curves = state.curveCards > 0;
    thread_local Deflections start;
    if (curves) start.Keep(state);

    Iterations iterations(state, control);
    for (int iteration = 1; iteration <= control.maxIterations; ++iteration) {
        Record(sol, iterations.Run<true>(iteration, 1.0));
        if (!iterations.Finite()) {
            sol.finite = false;
            break;
        }
        if (sol.exceeded > 0 || sol.unclosed == 0) break;
    }
    if (Converged(sol) && sol.finite) return;
    thread_local Deflections plain;
    plain.Keep(state);
    // An iteration that leaves the allowable deflection, or the numbers, behind may only have
    // overshot: near the supports' limit the segments of one iteration can carry the next far
    // past the equilibrium. The problem is then solved again with its loads applied by parts; what
    // the iterations above found stays the solution when that finds no equilibrium either.
    const bool overshot = sol.exceeded > 0 || !sol.finite;
    if (curves && overshot) {
        const std::size_t plainIterations = sol.history.size();
        Solution retry;
        retry.history = std::move(sol.history);
        retry.reportedIteration = sol.reportedIteration;
        if (SolveAgain(iterations, state, control, start, retry)) {
            sol = std::move(retry);
            sol.finite = true;
            return;
        }
        sol.history = std::move(retry.history);
        sol.history.resize(plainIterations);
        sol.loadParts = retry.loadParts;
        sol.loadReached = retry.loadReached;
        sol.divergesUnloaded = retry.divergesUnloaded;
    }
    // No equilibrium found: what the problem's equilibria are, whatever the iterations did.
    thread_local Deflections found;
    sol.finding = TraceEquilibria(iterations, state, found);
    const EquilibriumFinding& finding = sol.finding;
    if (curves && overshot && finding.kind == EquilibriumFinding::Kind::kWhole && finding.exceeded == 0) {
        // The equilibrium under the whole loads lies within the allowable deflection: the problem's
        // own iterations from it close on it (each curve's segment is the one the iterations find).
        constexpr int kConfirmIterations = 50;
        found.Restore(state);
        const std::size_t plainIterations = sol.history.size();
        const Solution plainSolution = sol;
        int iteration = sol.reportedIteration;
        for (int i = 0; i < std::min(control.maxIterations, kConfirmIterations); ++i) {
            Record(sol, iterations.Run<true>(++iteration, 1.0));
            if (!iterations.Finite() || sol.exceeded > 0) break;
            if (sol.unclosed == 0) {
                sol.finite = true;
                sol.loadReached = 1.0;
                return;
            }
        }
        std::vector<IterationRecord> history = std::move(sol.history);
        sol = plainSolution;
        history.resize(plainIterations);
        sol.history = std::move(history);
    }
    plain.Restore(state);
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
