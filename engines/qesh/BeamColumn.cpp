#include "engines/qesh/BeamColumn.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "engines/qesh/CurvePairs.h"

namespace qesh {

namespace {

std::size_t I(int station) { return static_cast<std::size_t>(Index(station)); }

}  // namespace

CurveSegment EvaluateCurve(const Curve& curve, double w, bool& offCurve)
{
    std::size_t start = 1;
    return EvaluateCurve(curve, w, offCurve, start);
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
    enum class Line { Segment, Secant };

    // One iteration; kWhole: the loads as given (no product by `load`, so that the problem as
    // given is solved to the same bits whatever else this class can do).
    template <bool kWhole, Line kLine = Line::Segment>
    IterationRecord Run(int iteration, double load);

    // The deflections the last iteration started from (stations 0 to N): the straight lines it
    // replaced the curves by are their segments there.
    const StationArray& Previous() const { return previous_; }

    // Whether the deflections the last iteration (by segments) found lie on the segments it took
    // the curves by, at every station: its equations are then the problem's own at them.
    bool Unmoved();
    // The effective load and stiffness of the stations as the last iteration solved them (Q and S
    // with the q0 and s of the curves' segments).
    const StationArray& EffectiveLoad() const { return L; }
    const StationArray& EffectiveStiffness() const { return K; }
    // The negative pivots, beyond rounding, of the last iteration's elimination: where its
    // deflections lie on its segments (Unmoved), those of the problem's tangent there.
    int NegativePivots() const { return negativePivots_; }

    // Whether the beam gives way from the state's deflections, which stay as they are: a negative
    // pivot, beyond rounding, of the problem's tangent there (the elimination of an iteration under
    // the whole loads from these deflections: the beam, its springs and axial forces and the slopes
    // of the curves' segments through them), and what makes it so, each looked at without the
    // other: the compressions (P < 0), or the supports whose force falls as the deflection grows
    // (a negative slope at a station: a falling branch of its curves, a negative spring).
    Instability Stability();

    // The negative pivots, beyond rounding, of the elimination of the lines the last Linearise left
    // (K) with the axial forces `axial`; where it lost a pivot to the rounding of the beam's terms,
    // those of the pinned beam and of its rigid motions apart.
    int NegativePivotsWith(const StationArray& axial);
    // Whether the compression makes the beam give way from any state whatever: with every support at
    // its stiffest (its springs and the steepest rise of its curves at any deflection, which no
    // state's tangent passes) the beam gives way, and would not without its compressions. No share
    // of the loads, not even none, then has a stable equilibrium. The deflections stay as they are.
    bool CompressionGivesWayAnywhere(const StationSupports& supports);

    // After an iteration by secants: whether the segments through which the deflections passed
    // at its start were those of the iteration by secants before it.
    bool SameSegments() const { return sameSegments_; }

    // A spring of stiffness `stiffness` (as S) at every station -1 to N+1, anchored at the
    // deflections the iteration starts from: the iteration then moves less far from them (0: none,
    // the iteration of the problem).
    void Anchor(double stiffness) { anchor_ = stiffness; }
    // Whether the last iteration met a negative pivot at a station whose equation it keeps: its
    // segments' beam gives way in some way of moving (a falling curve, a compression), so that an
    // equilibrium there is no stable one.
    bool GaveWay() const { return gaveWay_; }
    // Whether the last iteration held a station at 0 by a zero pivot at a station whose equation it
    // keeps (or lost the pair of a specified slope so): only there can its result fail to balance.
    bool HeldByPivot() const { return heldByPivot_; }
    // Whether the last iteration's elimination met a pivot that the rounding of the beam's terms may
    // have lost (ApartFromRigidMotions then mended what it could), and how far the beam's terms
    // (its stiffness over h^3, the largest of a station's row) pass its supports' (the largest
    // stiffness of a station, springs and the curves' segments of the last iteration).
    bool LostPivot() const { return lostPivot_; }
    double StiffnessRatio() const
    {
        const int N = state_.constants.increments;
        const double h = state_.constants.h;
        const StationArray& F = state_.f;
        double beam = 0.0, supports = 0.0;
        for (int st = -1; st <= N + 1; ++st) {
            const std::size_t u = I(st);
            beam = std::max(beam, std::fabs(F[u - 1] + 4.0 * F[u] + F[u + 1]) / (h * h * h));
            supports = std::max(supports, std::fabs(K[u]));
        }
        return supports > 0.0 ? beam / supports : std::numeric_limits<double>::infinity();
    }

    // Whether every deflection of stations -1 to N+1 is a finite number.
    bool Finite() const
    {
        const int N = state_.constants.increments;
        for (int s = -1; s <= N + 1; ++s)
            if (!std::isfinite(state_.w[I(s)])) return false;
        return true;
    }

private:
    // The parts of an iteration: the curves replaced by straight lines at the current deflections
    // (true where a deflection is off the curves), the forward sweep with the axial forces P, the
    // back sweep. With kPinned the sweep also holds the stations pinned_ at 0, keeps what its
    // elimination did at each station for further right-hand sides (PinnedLoads) and leaves the
    // pivots' account (gaveWay_, ...) as it was.
    template <bool kWhole, Line kLine>
    bool Linearise(double load);
    template <bool kWhole, bool kPinned = false>
    void Forward(double load, const StationArray& P);
    // The forward sweep of the last pinned one for the right-hand sides `rhs` (in the terms of the
    // difference equation), the specified values counting as 0, into A.
    void PinnedLoads(const StationArray& rhs);
    IterationRecord BackSweep(int iteration, bool offCurves);
    // The back substitution of the last forward sweep into `out` (stations -1 to N+1).
    void BackInto(StationArray& out) const;
    // The record of an iteration counted again from the state's deflections.
    void Recount(IterationRecord& rec) const;

    // Where the elimination lost a pivot to the rounding of the beam's terms, the rigid motions of
    // the beam solved apart from its bending (below); true where that replaced the deflections the
    // sweep found.
    template <bool kWhole>
    bool ApartFromRigidMotions(double load);
    // The parts of that: the beam's straight rigid motions, their pins and the forces of each (false
    // where the beam is no single piece or nothing is left to move rigidly), with the axial forces P;
    // the pinned beam under the loads and under those forces, and the rigid motions' stiffness once
    // it bends (false where the pinned beam or the rigid motions are held by nothing).
    bool RigidGeometry();
    bool RigidWays(const StationArray& P, bool forces = true);
    template <bool kWhole>
    bool PinnedSolve(double load, const StationArray& P);
    // The deflection of station st in rigid way k (0 beyond the beam's span, and beyond stations -1
    // to N+1, which stand still).
    double Way(std::size_t k, int st) const
    {
        return st < span_[0] || st > span_[1] || st < -1 || st > state_.constants.increments + 1
                   ? 0.0
                   : lines_[k][0] + lines_[k][1] * st;
    }

    DeckState& state_;
    const ControlCard& control_;
    // Only stations -3 to N+3 are used, and each iteration sets them all before reading them:
    // the rest of the arrays is left as it is (zeroing it costs more than a small solve).
    StationArray A, B, C;
    StationArray L, K;
    StationArray previous_;
    // The segments found, visit after visit, by the last iteration by secants.
    std::vector<std::size_t> segments_;
    bool sameSegments_ = false;
    double anchor_ = 0.0;
    bool gaveWay_ = false;
    bool heldByPivot_ = false;
    int negativePivots_ = 0;  // of the last forward sweep, beyond rounding
    // The last forward sweep met a pivot that the rounding of its terms may have lost (a way of
    // moving that only the supports hold, against a beam whose terms are some million times theirs).
    bool lostPivot_ = false;
    bool swept_ = false;  // an iteration was run
    bool apart_ = false;  // the last iteration looked at had its rigid motions solved apart
    // The stations (as indexes) that a pinned sweep holds at 0; the solutions of the pinned beam
    // under the loads and under the supports' forces in its rigid motions.
    std::array<std::size_t, 2> pinned_{};
    struct Pivots {
        int negative = 0;
        bool gaveWay = false;
        bool heldByPivot = false;  // beyond the span of the rigid motions
        bool heldInSpan = false;
    } pinnedPivots_;
    // What the pinned sweep did at each station: a, E and D of its elimination, and at the last
    // station of a slope the ratio and G that join it to the first, with B there.
    struct Eliminated {
        double a, e, d, ratio, g, bs;
    };

    // The beam's rigid motions (RigidGeometry), looked for once a problem; the beam's part of their
    // rows with the problem's axial forces, once.
    enum class Geometry { kUnknown, kNone, kRigid } geometry_ = Geometry::kUnknown;
    bool beamForces_ = false;

    std::size_t ways_ = 0;
    std::array<std::array<double, 2>, 2> lines_{};  // c0, c1 of each way z = c0 + c1 s
    std::array<int, 2> span_{};                      // the stations the rigid motions move
    static constexpr int kNoStation = std::numeric_limits<int>::min();
    std::array<std::array<double, 2>, 2> rigid_{};
    // The arrays of the rigid motions solved apart, kept by the thread (one solve runs at a time in a
    // thread; their contents are a problem's own once the flags above say so): what
    // the pinned sweep did at each station, the beam's part of the rigid motions' rows, their forces,
    // and the pinned beam's deflections under the loads and under those forces.
    struct ApartArrays {
        std::array<Eliminated, kStationArraySize> pinnedSweep;
        std::array<StationArray, 2> beamRows, motionForces, pinnedMotions;
        StationArray pinnedLoads;
    };
    static ApartArrays& Apart()
    {
        // On the heap, made the first time a thread needs it: a thread that never does makes none.
        thread_local std::unique_ptr<ApartArrays> arrays;
        if (!arrays) arrays = std::make_unique<ApartArrays>();
        return *arrays;
    }
};

template <bool kWhole, Iterations::Line kLine>
IterationRecord Iterations::Run(int iteration, double load)
{
    const bool offCurves = Linearise<kWhole, kLine>(load);
    Forward<kWhole>(load, state_.p);
    IterationRecord rec = BackSweep(iteration, offCurves);
    // Where the sweep lost a pivot, the rigid motions' balance is looked at in an iteration that
    // closes, in a problem's first iteration where it leaves the allowable deflection (the iterations
    // would end there, the rounding having thrown the beam away), and in the one after an iteration
    // whose rigid motions were solved apart: an iteration between, on its way, costs no more than it
    // did. Under the whole loads only: a part of them below the whole is a step of the loading, whose
    // equilibrium the next part starts from as its sweep found it, so that the parts take the steps
    // they took (a share quoted is judged apart, CheckBalance); the result is the whole loads'.
    if (lostPivot_ && (kWhole || load >= 1.0) && (apart_ || rec.unclosed == 0 || (!swept_ && rec.exceeded != 0))) {
        apart_ = ApartFromRigidMotions<kWhole>(load);
        if (apart_) Recount(rec);
    }
    swept_ = true;
    return rec;
}

template <bool kWhole, Iterations::Line kLine>
bool Iterations::Linearise(double load)
{
    DeckState& state = state_;
    const int N = state.constants.increments;
    const StationArray& W = state.w;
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
    if (anchor_ != 0.0) {
        for (int s = -1; s <= N + 1; ++s) {
            K[I(s)] += anchor_;
            L[I(s)] += anchor_ * W[I(s)];
        }
    }

    return offCurves;
}

template <bool kWhole, bool kPinned>
void Iterations::Forward(double load, const StationArray& P)
{
    const DeckState& state = state_;
    const int N = state.constants.increments;
    const double h = state.constants.h;
    const double h2 = h * h;
    const double h3 = h2 * h;
    const double twoH = 2.0 * h;
    const double hQuarter = h / 4.0;
    const double h2Half = h2 / 2.0;
    const StationArray& F = state.f;
    const StationArray& R = state.r;
    const StationArray& T = state.t;
    auto part = [load](double value) { return kWhole ? value : value * load; };
    Eliminated* const eliminated = kPinned ? Apart().pinnedSweep.data() : nullptr;
    // A pivot below this share of its terms is 0 to the rounding of the elimination.
    constexpr double kPivotRounding = 1e-9;
    // A pivot below this share of the station's own term has lost as many of its digits to the
    // rounding of the terms it is made of (the beam's, where only the supports hold it).
    constexpr double kLostPivot = 1e-6;

    // Forward sweep over stations -1 to N+1; indexes 1 and 2 (stations -3, -2) stay 0.
    for (int s = -3; s <= N + 3; ++s) A[I(s)] = B[I(s)] = C[I(s)] = 0.0;
    int negative = 0;
    bool gaveWay = false, heldByPivot = false, lost = false, heldInSpan = false;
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
        // A zero pivot gives zero coefficients: the station is held at 0 (an unsupported end
        // station, for one, whose row is zero). Where something should have held it, the result
        // does not balance there, which the solution checks (CheckBalance).
        const double D = den == 0.0 ? 0.0 : -1.0 / den;
        bool pin = false, inSpan = false;
        if constexpr (kPinned) {
            // The pins are no station's own; a zero pivot within the span of the rigid motions holds
            // a station that nothing holds there.
            pin = u == pinned_[0] || u == pinned_[1];
            inSpan = j - kStationOffset >= span_[0] && j - kStationOffset <= span_[1];
            const bool free = state.codes[u] == kFree && !pin;
            gaveWay |= den < 0.0 && free;
            if (den < 0.0 && free && den < -kPivotRounding * (std::fabs(c) + std::fabs(E * B[u - 1]) + std::fabs(a * C[u - 2])))
                ++negative;
            (inSpan ? heldInSpan : heldByPivot) |= den == 0.0 && free;
        } else {
            gaveWay |= den < 0.0 && state.codes[u] == kFree;
            if (den < 0.0 && state.codes[u] == kFree &&
                den < -kPivotRounding * (std::fabs(c) + std::fabs(E * B[u - 1]) + std::fabs(a * C[u - 2])))
                ++negative;
            heldByPivot |= den == 0.0 && state.codes[u] == kFree;
            lost |= std::fabs(den) < kLostPivot * c;
        }
        C[u] = e * D;
        B[u] = (d + E * C[u - 1]) * D;
        A[u] = (E * A[u - 1] + a * A[u - 2] - f) * D;
        if constexpr (kPinned) {
            eliminated[u] = {a, E, D, 0.0, 0.0, 0.0};
            if (pin) {
                A[u] = B[u] = C[u] = 0.0;  // held at 0
                continue;
            }
        }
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
            (inSpan ? heldInSpan : heldByPivot) |= Ds == 0.0 || gden == 0.0;
            // The pivot of the two stations' equations together is den gden.
            const double gscale = 1.0 + std::fabs(((Cs - 1.0) + B[u - 1] * Bs) * ratio);
            if ((den < 0.0) != (gden < 0.0) && den != 0.0 && gden != 0.0 &&
                std::fabs(den) > kPivotRounding * (std::fabs(c) + std::fabs(E * B[u - 1]) + std::fabs(a * C[u - 2])) &&
                std::fabs(gden) > kPivotRounding * gscale)
                ++negative;
            if constexpr (kPinned) {
                eliminated[u].ratio = ratio;
                eliminated[u].g = G;
                eliminated[u].bs = Bs;
            }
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

    if constexpr (kPinned) {
        pinnedPivots_ = {negative, gaveWay, heldByPivot, heldInSpan};
    } else {
        gaveWay_ = gaveWay;
        heldByPivot_ = heldByPivot;
        negativePivots_ = negative;
        lostPivot_ = lost;
    }
}

void Iterations::PinnedLoads(const StationArray& rhs)
{
    const int N = state_.constants.increments;
    const std::array<Eliminated, kStationArraySize>& eliminated = Apart().pinnedSweep;
    double As = 0.0;
    for (int j = Index(-1); j <= Index(N + 1); ++j) {
        const std::size_t u = static_cast<std::size_t>(j);
        const Eliminated& x = eliminated[u];
        A[u] = (x.e * A[u - 1] + x.a * A[u - 2] - rhs[u]) * x.d;
        if (u == pinned_[0] || u == pinned_[1]) {
            A[u] = 0.0;
            continue;
        }
        switch (state_.codes[u]) {
        case kFree:
            break;
        case kSlopeFirst:
            As = A[u];
            A[u] = 0.0;
            break;
        case kSlopeLast:
            A[u] = (A[u] + (As + A[u - 1] * x.bs) * x.ratio) * x.g;
            break;
        default:
            A[u] = 0.0;
            break;
        }
    }
}

IterationRecord Iterations::BackSweep(int iteration, bool offCurves)
{
    const Constants& k = state_.constants;
    const int N = k.increments;
    StationArray& W = state_.w;
    // Back sweep: station N+1, then N down to 0 (counted), then -1 (not counted).
    IterationRecord rec;
    W[I(N + 1)] = A[I(N + 1)];
    for (int j = Index(N); j >= Index(0); --j) {
        const std::size_t u = static_cast<std::size_t>(j);
        const double fresh = A[u] + B[u] * W[u + 1] + C[u] * W[u + 2];
        if (k.maxDeflection - std::fabs(fresh) < 0.0) ++rec.exceeded;
        if (std::fabs(fresh - W[u]) - k.tolerance > 0.0) ++rec.unclosed;
        previous_[u] = W[u];
        W[u] = fresh;
    }
    W[I(-1)] = A[I(-1)] + B[I(-1)] * W[I(0)] + C[I(-1)] * W[I(1)];

    rec.iteration = iteration;
    rec.offCurves = offCurves;
    for (std::size_t m = 0; m < 5; ++m) rec.monitor[m] = W[I(control_.monitor[m])];
    return rec;
}

void Iterations::BackInto(StationArray& out) const
{
    const int N = state_.constants.increments;
    out[I(N + 3)] = out[I(N + 2)] = 0.0;
    out[I(N + 1)] = A[I(N + 1)];
    for (int j = Index(N); j >= Index(-1); --j) {
        const std::size_t u = static_cast<std::size_t>(j);
        out[u] = A[u] + B[u] * out[u + 1] + C[u] * out[u + 2];
    }
}

void Iterations::Recount(IterationRecord& rec) const
{
    const Constants& k = state_.constants;
    const StationArray& W = state_.w;
    rec.exceeded = rec.unclosed = 0;
    for (int st = 0; st <= k.increments; ++st) {
        const double w = W[I(st)];
        if (k.maxDeflection - std::fabs(w) < 0.0) ++rec.exceeded;
        if (std::fabs(w - previous_[I(st)]) - k.tolerance > 0.0) ++rec.unclosed;
    }
    for (std::size_t m = 0; m < 5; ++m) rec.monitor[m] = W[I(control_.monitor[m])];
}

// A beam whose own terms (EI/h^3) are some million million times those of the supports that hold
// it (a stiff pile on soft soil at a fine spacing) moves as a rigid body that only the supports
// hold: the pivots of those ways of moving are differences of the beam's terms that the rounding
// leaves with few digits, or none, and the deflections the sweep finds leave a part of the loads
// that the supports do not carry. There the beam's straight rigid motions z (a translation and a
// rotation, those that the specified deflections and slopes leave) are solved apart from its
// bending:
//   w = sum of a_k z_k + v,
// v the deflections of the beam pinned at one station for each way (the pinned beam's pivots are
// its bending's, which the rounding keeps) under the loads less the forces of the rigid motions
// (K z, in which the beam's bending terms cancel exactly: only the supports', the axial forces' and
// the restraints' terms are left); the a_k then balance the beam in its rigid motions, the loads
// against the forces of the supports (sum of z_k (K w - f) = 0, in which the beam's terms do not
// enter either). Every station's equation then holds to the rounding of its own terms. Only a beam
// of one piece (a stiffness at every station 0 to N, none of it beyond them) is so solved.
bool Iterations::RigidGeometry()
{
    if (geometry_ != Geometry::kUnknown) return geometry_ == Geometry::kRigid;
    geometry_ = Geometry::kNone;
    const DeckState& state = state_;
    const int N = state.constants.increments;
    const StationArray& F = state.f;
    const StationArray& R = state.r;
    const StationArray& P = state.p;
    ways_ = 0;
    // The stations with a stiffness: one run of them within 0 to N (a beam with a hinge, or a
    // station without stiffness between two pieces, moves in more ways than are looked at here);
    // the rigid motions move the stations on either side of it too, the others standing alone.
    int first = kNoStation, last = kNoStation;
    for (int st = -3; st <= N + 3; ++st) {
        const std::size_t u = I(st);
        const bool real = st >= 0 && st <= N;
        if (!real && (F[u] != 0.0 || R[u] != 0.0 || P[u] != 0.0)) return false;
        if (F[u] == 0.0) continue;
        if (last != kNoStation && last != st - 1) return false;
        if (first == kNoStation) first = st;
        last = st;
    }
    if (first == kNoStation) return false;
    span_ = {first - 1, last + 1};
    // The straight lines z(s) = c0 + c1 s that the specified values leave: both ways where nothing
    // is specified, the translation where only slopes are, the rotation about the station where
    // only one deflection is.
    int held = kNoStation;
    bool slopes = false;
    for (int st = -3; st <= N + 3; ++st) {
        const int code = state.codes[I(st)];
        const bool inside = st >= span_[0] && st <= span_[1];
        if (code == kFree) continue;
        if (code == kSlopeFirst || code == kSlopeLast) {
            const int other = code == kSlopeFirst ? st + 2 : st - 2;
            if (other < -1 || other > N + 1 || state.codes[I(other)] != (code == kSlopeFirst ? kSlopeLast : kSlopeFirst) ||
                inside != (other >= span_[0] && other <= span_[1]))
                return false;
            slopes |= inside;
        } else if (!inside) {
            continue;
        } else if (held == kNoStation || held == st) {
            held = st;
        } else {
            return false;
        }
    }
    if (held == kNoStation && !slopes) {
        lines_ = {{{1.0, 0.0}, {0.0, 1.0}}};
        ways_ = 2;
    } else if (held == kNoStation) {
        lines_[0] = {1.0, 0.0};
        ways_ = 1;
    } else if (!slopes) {
        lines_[0] = {-static_cast<double>(held), 1.0};
        ways_ = 1;
    } else {
        return false;
    }
    // A pin for each way, at the free stations 0 to N of the span where the ways differ most: the
    // first and the last of them, where a straight line is farthest from 0 (the first where both are).
    const int from = std::max(span_[0], 0), to = std::min(span_[1], N);
    int low = from, high = to;
    while (low <= to && state.codes[I(low)] != kFree) ++low;
    while (high >= low && state.codes[I(high)] != kFree) --high;
    if (low > high) low = high = kNoStation;
    const int farthest = low == kNoStation || std::fabs(Way(0, high)) > std::fabs(Way(0, low)) ? high : low;
    if (ways_ == 2 ? low == kNoStation || low == high : farthest == kNoStation || Way(0, farthest) == 0.0) {
        ways_ = 0;
        return false;
    }
    pinned_ = ways_ == 2 ? std::array<std::size_t, 2>{I(low), I(high)} : std::array<std::size_t, 2>{I(farthest), I(farthest)};
    geometry_ = Geometry::kRigid;
    beamForces_ = false;
    return true;
}

bool Iterations::RigidWays(const StationArray& P, bool forces)
{
    if (!RigidGeometry()) return false;
    ApartArrays& apart = Apart();
    const int N = state_.constants.increments;
    const double h = state_.constants.h;
    const double h3 = h * h * h;
    const double hQuarter = h / 4.0;
    const double h2Half = h * h / 2.0;
    const StationArray& F = state_.f;
    const StationArray& R = state_.r;
    // The rows of each way: the beam's bending as the curvatures of z (0 along a straight line,
    // exactly), the axial forces and the restraints, which stay as the problem's for its axial forces
    // P; then the springs with the supports' segments of the iteration.
    const bool own = &P == &state_.p;
    if (!(own && beamForces_)) {
        // Within the span (stations inner to outer) the lines' curvatures are 0 and their steps c1 a
        // station: only the axial forces and the restraints are left there, and nothing where the
        // beam has neither.
        const int inner = std::max(-1, span_[0] + 2), outer = std::min(N + 1, span_[1] - 2);
        bool flat = inner <= outer;
        for (int m = inner - 1; m <= outer + 1 && flat; ++m) flat = P[I(m)] == 0.0 && R[I(m)] == 0.0;
        for (int j = -1; j <= N + 1; ++j) {
            const std::size_t u = I(j);
            if (j == inner && flat) {
                for (std::size_t k = 0; k < ways_; ++k)
                    std::fill(apart.beamRows[k].begin() + Index(inner), apart.beamRows[k].begin() + Index(outer) + 1, 0.0);
                j = outer;
                continue;
            }
            if (j >= inner && j <= outer) {
                const double step = h2Half * (P[u - 1] - P[u + 1]) + 2.0 * hQuarter * (R[u - 1] - R[u + 1]);
                for (std::size_t k = 0; k < ways_; ++k) apart.beamRows[k][u] = lines_[k][1] * step;
                continue;
            }
            for (std::size_t k = 0; k < ways_; ++k) {
                auto z = [&](int st) { return Way(k, st); };
                auto curvature = [&](int m) { return z(m - 1) - 2.0 * z(m) + z(m + 1); };
                apart.beamRows[k][u] =
                    F[u - 1] * curvature(j - 1) - 2.0 * F[u] * curvature(j) + F[u + 1] * curvature(j + 1) +
                    h2Half * ((P[u - 1] + P[u]) * (z(j) - z(j - 1)) - (P[u] + P[u + 1]) * (z(j + 1) - z(j))) +
                    hQuarter * (R[u - 1] * (z(j) - z(j - 2)) + R[u + 1] * (z(j) - z(j + 2)));
            }
        }
        beamForces_ = own;
    }
    if (!forces) return true;
    for (std::size_t k = 0; k < ways_; ++k) {
        const double c0 = lines_[k][0], c1 = lines_[k][1];
        for (int j = -1; j <= N + 1; ++j) {
            const std::size_t u = I(j);
            const double z = j < span_[0] || j > span_[1] ? 0.0 : c0 + c1 * j;
            apart.motionForces[k][u] = apart.beamRows[k][u] + K[u] * h3 * z;
        }
    }
    return true;
}

template <bool kWhole>
bool Iterations::PinnedSolve(double load, const StationArray& P)
{
    ApartArrays& apart = Apart();
    Forward<kWhole, true>(load, P);
    if (pinnedPivots_.heldInSpan) return false;
    BackInto(apart.pinnedLoads);
    const Pivots pivots = pinnedPivots_;
    for (std::size_t k = 0; k < ways_; ++k) {
        PinnedLoads(apart.motionForces[k]);
        BackInto(apart.pinnedMotions[k]);
    }
    pinnedPivots_ = pivots;
    // The stiffness of the rigid motions once the pinned beam bends under their forces (the Schur
    // complement of the pinned beam): K z_k . (z_i - v_i).
    const int N = state_.constants.increments;
    rigid_ = {};
    for (std::size_t k = 0; k < ways_; ++k)
        for (int j = -1; j <= N + 1; ++j)
            for (std::size_t i = 0; i < ways_; ++i)
                rigid_[k][i] += apart.motionForces[k][I(j)] * (Way(i, j) - apart.pinnedMotions[i][I(j)]);
    // Its negative eigenvalues are the beam's negative pivots in those ways.
    const double det = ways_ == 1 ? rigid_[0][0] : rigid_[0][0] * rigid_[1][1] - rigid_[0][1] * rigid_[1][0];
    const double size = ways_ == 1 ? std::fabs(rigid_[0][0])
                                   : std::fabs(rigid_[0][0] * rigid_[1][1]) + std::fabs(rigid_[0][1] * rigid_[1][0]);
    if (!(std::fabs(det) > 1e-12 * size)) return false;  // nothing holds them
    pinnedPivots_.negative += ways_ == 1 ? (det < 0.0 ? 1 : 0) : (det < 0.0 ? 1 : (rigid_[0][0] + rigid_[1][1] < 0.0 ? 2 : 0));
    pinnedPivots_.gaveWay |= pinnedPivots_.negative > 0;
    return true;
}

template <bool kWhole>
bool Iterations::ApartFromRigidMotions(double load)
{
    DeckState& state = state_;
    const int N = state.constants.increments;
    const double h = state.constants.h;
    const double h3 = h * h * h;
    const double h2Half = h * h / 2.0;
    const StationArray& T = state.t;
    StationArray& W = state.w;
    ApartArrays& arrays = Apart();
    // Balanced in its rigid motions to this share of its loads (or of its supports' forces, where
    // those are more): nothing to mend.
    constexpr double kBalanced = 1e-6;

    if (!RigidWays(state.p, false)) return false;
    auto part = [load](double value) { return kWhole ? value : value * load; };
    auto loadOf = [&](int j) {
        const std::size_t u = I(j);
        return L[u] * h3 - (part(T[u - 1]) - part(T[u + 1])) * h2Half;
    };
    // What the loads and the supports leave over in each rigid motion of the deflections `w`, as a
    // share of the forces in play along it (the loads' work in it and the supports', together): the
    // worst. The forces of a rigid motion K z are the beam's part of its rows and the springs with the
    // segments.
    auto leftOver = [&](const StationArray& w) {
        std::array<double, 2> left{}, loads{}, supports{};
        for (int j = -1; j <= N + 1; ++j) {
            const std::size_t u = I(j);
            const double f = loadOf(j);
            const bool inside = j >= span_[0] && j <= span_[1];
            for (std::size_t k = 0; k < ways_; ++k) {
                const double z = inside ? lines_[k][0] + lines_[k][1] * j : 0.0;
                const double byLoads = z * f;
                const double bySupports = (arrays.beamRows[k][u] + K[u] * h3 * z) * w[u];
                left[k] += byLoads - bySupports;
                loads[k] += std::fabs(byLoads);
                supports[k] += std::fabs(bySupports);
            }
        }
        double worst = 0.0;
        for (std::size_t k = 0; k < ways_; ++k) {
            const double inPlay = loads[k] + supports[k];
            worst = std::max(worst, inPlay > 0.0 ? std::fabs(left[k]) / inPlay : 0.0);
        }
        return worst;
    };
    const double before = leftOver(W);
    if (before <= kBalanced || !RigidWays(state.p) || !PinnedSolve<kWhole>(load, state.p)) return false;
    // The balance in each rigid motion: sum over i of a_i K z_k . (z_i - v_i) = z_k . f - K z_k . v_loads.
    std::array<double, 2> right{}, a{};
    for (std::size_t k = 0; k < ways_; ++k)
        for (int j = -1; j <= N + 1; ++j) right[k] += Way(k, j) * loadOf(j) - arrays.motionForces[k][I(j)] * arrays.pinnedLoads[I(j)];
    if (ways_ == 1) {
        a[0] = right[0] / rigid_[0][0];
    } else {
        const double det = rigid_[0][0] * rigid_[1][1] - rigid_[0][1] * rigid_[1][0];
        a[0] = (right[0] * rigid_[1][1] - rigid_[0][1] * right[1]) / det;
        a[1] = (rigid_[0][0] * right[1] - rigid_[1][0] * right[0]) / det;
    }
    thread_local StationArray apart;
    for (int st = -3; st <= N + 3; ++st) {
        const std::size_t u = I(st);
        if (st < -1 || st > N + 1) {
            apart[u] = W[u];
            continue;
        }
        double rigid = 0.0, bending = arrays.pinnedLoads[u];
        for (std::size_t k = 0; k < ways_; ++k) {
            rigid += a[k] * Way(k, st);
            bending -= a[k] * arrays.pinnedMotions[k][u];
        }
        apart[u] = rigid + bending;
    }
    // Kept where it balances the rigid motions better than the sweep's deflections.
    const double after = leftOver(apart);
    if (!(after < before)) return false;
    for (int j = -1; j <= N + 1; ++j) W[I(j)] = apart[I(j)];
    negativePivots_ = pinnedPivots_.negative;
    gaveWay_ = pinnedPivots_.gaveWay;
    heldByPivot_ = pinnedPivots_.heldByPivot;
    return true;
}

bool Iterations::Unmoved()
{
    if (state_.curveCards <= 0) return true;
    const StationArray& W = state_.w;
    std::vector<std::size_t>& starts = searchStarts();
    bool same = true;
    // Each curve at each station it acts at: the segment through the deflection the iteration
    // started from, and through the one it found (the points past the last one share its segment).
    // Two curves blended over a range with the same deflections at their points (the usual pair,
    // both on one BASE W) have their segments at the same points: one of them says it.
    // A deflection that crossed a point onto a segment of the same straight line (its q0 and s the
    // very numbers of the one it left, as where a curve runs straight through its point at w = 0,
    // which a start from no deflection takes by the segment ending there) has not moved: the
    // iteration's equation is the same there.
    auto sameLine = [&](std::size_t c, std::size_t was, std::size_t is) {
        const CurveSegment a = SegmentOf(state_.curves[c], was), b = SegmentOf(state_.curves[c], is);
        return std::bit_cast<std::uint64_t>(a.q0) == std::bit_cast<std::uint64_t>(b.q0) &&
               std::bit_cast<std::uint64_t>(a.s) == std::bit_cast<std::uint64_t>(b.s);
    };
    // Curve c at station st, with `paired` the curve of its pair that shares its points (c itself
    // where none does).
    auto moved = [&](std::size_t c, std::size_t paired, int st) {
        const std::vector<double>& points = state_.curves[c].w;
        const std::size_t last = points.size() - 1;
        const std::size_t was = FindSegment(points, previous_[I(st)], starts[c]);
        const std::size_t is = FindSegment(points, W[I(st)], was);
        starts[c] = is;
        const std::size_t from = std::min(was, last), to = std::min(is, last);
        if (from == to) [[likely]]
            return false;
        return !(sameLine(c, from, to) && (paired == c || sameLine(paired, from, to)));
    };
    VisitCurvePairs(state_.curves, [&](std::size_t first, std::size_t second, int a, int b) {
        if (!same) return;
        const bool one = first == second || state_.curves[first].w == state_.curves[second].w;
        for (int st = a; st <= b; ++st) {
            if (moved(first, one ? second : first, st) || (!one && moved(second, second, st))) {
                same = false;
                return;
            }
        }
    });
    return same;
}

int Iterations::NegativePivotsWith(const StationArray& axial)
{
    Forward<true>(1.0, axial);
    if (lostPivot_ && RigidWays(axial) && PinnedSolve<true>(1.0, axial)) return pinnedPivots_.negative;
    return negativePivots_;
}

bool Iterations::CompressionGivesWayAnywhere(const StationSupports& supports)
{
    const int N = state_.constants.increments;
    bool compression = false;
    thread_local StationArray tension;
    for (int s = -3; s <= N + 3; ++s) {
        tension[I(s)] = std::max(state_.p[I(s)], 0.0);
        compression |= state_.p[I(s)] < 0.0;
    }
    if (!compression) return false;
    Linearise<true, Line::Segment>(1.0);
    for (int s = -3; s <= N + 3; ++s) K[I(s)] = s >= 0 && s <= N ? state_.s[I(s)] + supports.Stiffest(s) : 0.0;
    return NegativePivotsWith(state_.p) != 0 && NegativePivotsWith(tension) == 0;
}

Instability Iterations::Stability()
{
    const int N = state_.constants.increments;
    Linearise<true, Line::Segment>(1.0);
    auto negatives = [&](const StationArray& axial) { return NegativePivotsWith(axial); };
    if (negatives(state_.p) == 0) return Instability::kNone;
    thread_local StationArray stiffness, tension;
    bool compression = false, falling = false;
    for (int s = -3; s <= N + 3; ++s) {
        stiffness[I(s)] = K[I(s)];
        tension[I(s)] = std::max(state_.p[I(s)], 0.0);
        compression |= state_.p[I(s)] < 0.0;
        falling |= K[I(s)] < 0.0;
    }
    // Whether the beam still gives way with the compressions, or the falling supports, taken away.
    auto givesWay = [&](bool withCompression, bool withFalling) {
        for (int s = -3; s <= N + 3; ++s) K[I(s)] = withFalling ? stiffness[I(s)] : std::max(stiffness[I(s)], 0.0);
        return negatives(withCompression ? state_.p : tension) != 0;
    };
    const bool evenWithoutCompression = compression ? givesWay(false, true) : true;
    const bool evenWithoutFalling = falling ? givesWay(true, false) : true;
    if (!evenWithoutCompression && evenWithoutFalling) return Instability::kCompression;
    if (!evenWithoutFalling && evenWithoutCompression) return Instability::kSupports;
    if (!evenWithoutCompression && !evenWithoutFalling) return Instability::kBoth;  // either alone makes it so
    // Neither alone: both together, or the beam's own data.
    return (compression || falling) && !givesWay(false, false) ? Instability::kBoth : Instability::kBeam;
}

// The deflections of stations -3 to N+3 (the only ones a solve reads or writes), or the same
// stations of another station array.
class Deflections {
public:
    void Keep(const DeckState& state) { Keep(state.w, state.constants.increments); }
    void Keep(const StationArray& values, int N)
    {
        const auto first = values.begin() + Index(-3);
        values_.assign(first, first + (N + 7));
    }
    void Restore(DeckState& state) const { Restore(state.w); }
    void Restore(StationArray& values) const { std::copy(values_.begin(), values_.end(), values.begin() + Index(-3)); }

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
        IterationRecord rec = kind == Iterations::Line::Secant
                                  ? iterations.Run<false, Iterations::Line::Secant>(++iteration, load)
                                  : iterations.Run<false>(++iteration, load);
        rec.kind = IterationKind::kByParts;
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

// The largest |W| of the real stations 0 to N, its station, and the stations beyond the allowable
// deflection.
struct Largest {
    double deflection = 0.0;
    int station = 0;
    int exceeded = 0;
};
Largest LargestOf(const DeckState& state)
{
    Largest l;
    for (int st = 0; st <= state.constants.increments; ++st) {
        const double w = std::fabs(state.w[I(st)]);
        if (w > l.deflection) {
            l.deflection = w;
            l.station = st;
        }
        if (state.constants.maxDeflection - w < 0.0) ++l.exceeded;
    }
    return l;
}

// The problem solved again from its start deflections where its own iterations overshot: first
// under its whole loads (Settle), then, when that finds no equilibrium, with the loads applied by
// parts, each part's equilibrium found from the equilibrium of the part before, a part that finds
// none tried again smaller. Each iteration is recorded after those of `sol`. True with the
// equilibrium under the whole loads in the state; false with `sol.loadReached` the largest part
// that found a stable equilibrium balancing it, 0 where none did (and `sol.divergesUnloaded` set when
// not even the problem without its loads found one), the state's deflections then undefined.
// `convex`: the problem's energy is convex, every equilibrium a stable one.
bool SolveAgain(Iterations& iterations, DeckState& state, const ControlCard& control, const Deflections& start,
                const StationSupports& supports, bool convex, Solution& sol)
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
    bool ownIteration = true;  // the state is the last iteration's
    if (!Settle(iterations, state, 0.0, true, partBudget, iteration, sol) &&
        !CheckBalance(state, supports, &iterations.Previous(), 0.0).Holds()) {
        // Not closed (which a tolerance of 0 may never reach, the iterations going from one side of
        // a curve's point to the other), and no equilibrium without the loads: the parts start from
        // none, unless the beam without its loads stands still at no deflection (curves through the
        // origin, nothing specified but zeros).
        const int N = state.constants.increments;
        for (int st = -1; st <= N + 1; ++st) state.w[I(st)] = 0.0;
        ownIteration = false;
        if (!CheckBalance(state, supports, nullptr, 0.0).Holds()) {
            sol.divergesUnloaded = true;
            return false;
        }
    }
    // The parts go on from the equilibrium of the largest part reached, and the deflections its last
    // iteration started from (a part of the loads is quoted only where that equilibrium balances it).
    // First whatever equilibrium each part finds (that under the whole loads is then judged as the
    // iterations' result is). Where the largest part so found is one from which the beam gives way,
    // the parts go on from stable equilibria alone (an unstable one is no step of the loading: the
    // part is tried again smaller): they take the steps they took up to the first part whose
    // equilibrium is unstable, and go on from there as from the part before it (none is stable where
    // not even the beam without its loads stands in a stable one). Every equilibrium is stable where
    // the problem's energy is convex. A sweep that lost a pivot to the rounding of the beam's terms
    // counts its negative pivots with it: the tangent is then looked at whole (Stability).
    auto givesWay = [&] {
        if (convex) return false;
        if (ownIteration && !iterations.HeldByPivot() && !iterations.LostPivot() && iterations.Unmoved())
            return iterations.NegativePivots() != 0;
        return iterations.Stability() != Instability::kNone;
    };
    // A part that found an equilibrium: its share, the part that reached it and the count of parts
    // tried then, its equilibrium and the deflections its last iteration started from.
    struct Step {
        double load = 0.0, part = 0.0;
        int tried = 0;
        Deflections state, from;
    };
    thread_local std::vector<Step> steps;
    std::size_t taken = 0;
    thread_local Deflections reached, reachedFrom;
    reached.Keep(state);
    auto parts = [&](bool stableOnly, double part, int tried) {
        for (; tried < kMaxParts && sol.loadReached < 1.0; ++tried) {
            const double load = std::min(1.0, sol.loadReached + part);
            ++sol.loadParts;
            ownIteration = true;
            if (Settle(iterations, state, load, true, partBudget, iteration, sol) && (!stableOnly || load >= 1.0 || !givesWay())) {
                sol.loadReached = load;
                const Largest largest = LargestOf(state);
                sol.reachedDeflection = largest.deflection;
                sol.reachedStation = largest.station;
                reached.Keep(state);
                reachedFrom.Keep(iterations.Previous(), state.constants.increments);
                if (!stableOnly) {
                    if (steps.size() <= taken) steps.resize(taken + 1);
                    Step& step = steps[taken++];
                    step.load = load;
                    step.part = part;
                    step.tried = tried;
                    step.state.Keep(state);
                    step.from.Keep(iterations.Previous(), state.constants.increments);
                }
                part *= 2.0;
            } else {
                reached.Restore(state);
                part /= 2.0;
                if (part < kSmallestPart) break;
            }
        }
    };
    thread_local Deflections unloaded;
    unloaded.Keep(state);
    parts(false, 0.5, 1);
    if (sol.loadReached >= 1.0) return true;
    if (sol.loadReached > 0.0 && !convex) {
        ownIteration = false;  // the state is the largest part's, whose iterations came before others
        if (givesWay()) {
            sol.loadReached = 0.0;
            sol.reachedDeflection = 0.0;
            sol.reachedStation = 0;
            unloaded.Restore(state);
            if (givesWay()) return false;
            // The first part whose equilibrium is unstable (the largest's is), and the one before it.
            std::size_t first = 0;
            for (; first + 1 < taken; ++first) {
                steps[first].state.Restore(state);
                if (givesWay()) break;
            }
            if (first == 0) {
                unloaded.Restore(state);
            } else {
                const Step& before = steps[first - 1];
                before.state.Restore(state);
                reachedFrom = before.from;
                sol.loadReached = before.load;
                const Largest largest = LargestOf(state);
                sol.reachedDeflection = largest.deflection;
                sol.reachedStation = largest.station;
            }
            reached.Keep(state);
            const Step& unstable = steps[first];
            if (unstable.part / 2.0 >= kSmallestPart) parts(true, unstable.part / 2.0, unstable.tried + 1);
            if (sol.loadReached >= 1.0) return true;
        }
    }
    if (sol.loadReached > 0.0) {
        thread_local StationArray from;
        reachedFrom.Restore(from);
        if (!CheckBalance(state, supports, &from, sol.loadReached).Holds()) {
            sol.loadReached = 0.0;
            sol.reachedDeflection = 0.0;
            sol.reachedStation = 0;
        }
    }
    return false;
}

// The slope of the energy of the problem along a direction d from deflections w (stations -3 to
// N+3): at w + t d, the forces left over at every station projected on d. The energy's gradient is
// those forces, as the difference equations are symmetric; along d the beam's part is linear in t
// and the supports' part is read from their curves. The stations whose deflection is specified do
// not move along d, nor do the two of a slope apart, so their reactions take no part.
class EnergySlope {
public:
    EnergySlope(const DeckState& state, const StationSupports& supports, const std::vector<double>& w,
                const std::vector<double>& d)
        : state_(state), supports_(supports), w_(w), d_(d)
    {
        const double h = state.constants.h;
        h3_ = h * h * h;
        for (int st = -1; st <= state.constants.increments + 1; ++st) {
            const double dj = d[static_cast<std::size_t>(st + 3)];
            if (dj == 0.0) continue;
            const BeamRow row = RowOf(state, st);
            constant_ += dj * (BeamTerms(state, row, st, w.data()) - row.f);
            linear_ += dj * BeamTerms(state, row, st, d.data());
        }
    }
    double At(double t) const
    {
        double supports = 0.0;
        for (int st = 0; st <= state_.constants.increments; ++st) {
            const std::size_t i = static_cast<std::size_t>(st + 3);
            if (d_[i] != 0.0 && supports_.Any(st)) supports += d_[i] * supports_.Force(st, w_[i] + t * d_[i]);
        }
        return constant_ + t * linear_ - h3_ * supports;
    }

private:
    const DeckState& state_;
    const StationSupports& supports_;
    const std::vector<double>& w_;
    const std::vector<double>& d_;
    double h3_ = 0.0;
    double constant_ = 0.0, linear_ = 0.0;
};

// The equilibrium under the whole loads, sought where the iterations and the solve by parts found
// none, whatever the allowable deflection: from the start deflections, each step is an iteration of
// the problem (Newton's step for curves made of segments), taken only as far as the energy falls
// along it; where it does not descend (the segments' beam moves freely one way, or gives way), the
// step is made with a spring at every station anchored at the deflections it starts from, stiffer
// until it descends, and softer again after each whole step. Found when a step closes within the
// tolerance, the result balances at every station to the rounding of its terms and nothing gives
// way from it (a stable equilibrium): true, the state then holds it, `closing` that step and
// `strict` whether nothing moves freely from it either (no zero pivot); false after `budget` steps,
// or where it comes no nearer an equilibrium, the state undefined. An equilibrium that the energy
// keeps (the supports' curves rising, the beam stiff) is found so.
// A first step that is singular (below) is made anchored; with `singularWhole` it is taken whole, the
// next step made from where it threw the beam: there the segments of the curves are their last
// ones, whose beam is often the equilibrium's (curves that start with a gap and rise from it), which
// the next step then finds at once. `end` says whether the first step was singular and whether the
// descent took every step of its budget.
struct DescentEnd {
    bool singularFirst = false;
    bool spent = false;
};
bool Descend(Iterations& iterations, DeckState& state, const StationSupports& supports, const Deflections& start,
             int budget, bool singularWhole, IterationRecord& closing, bool& strict, DescentEnd& end)
{
    end = DescentEnd();
    const int N = state.constants.increments;
    const double h = state.constants.h;
    StationArray& W = state.w;
    const std::size_t count = static_cast<std::size_t>(N + 7);
    // The anchors' stiffness, from a millionth of the stiffest station of the beam (as S).
    double stiffest = 0.0;
    for (int st = -1; st <= N + 1; ++st) stiffest = std::max(stiffest, std::fabs(RowOf(state, st).c));
    const double unit = stiffest > 0.0 ? 1e-6 * stiffest / (h * h * h) : 1.0;
    constexpr double kStiffer = 10.0, kSofter = 100.0;
    constexpr double kStiffest = 1e14, kSoftest = 1e-4;  // in units
    thread_local std::vector<double> before, after, direction;
    auto keep = [&](std::vector<double>& to) {
        to.assign(W.begin() + Index(-3), W.begin() + Index(-3) + static_cast<std::ptrdiff_t>(count));
    };
    auto restore = [&](const std::vector<double>& from) {
        std::copy(from.begin(), from.end(), W.begin() + Index(-3));
    };
    start.Restore(state);
    double anchor = 0.0;
    bool placed = false;  // the specified deflections and slopes reached
    // A descent that comes no nearer an equilibrium stops: where the energy falls without end (no
    // equilibrium holds the loads) or no step lowers it beyond rounding, the largest force left over
    // at a station stops falling. It stops when the least of that force has not halved within
    // kPatience steps, which only a descent allowed more steps than that can spend.
    constexpr int kPatience = 200;
    // How far the state moved from `from`, as a share of the deflections there (1 added: a share
    // of a metre where they are 0). A step a million times the deflections it starts from is a
    // singular one (the beam free to move where the segments give it no stiffness): the energy along
    // it is lost in the rounding of its terms, and the anchors make it a step again. A step below a
    // ten-billionth of them moves by the rounding of its terms alone.
    constexpr double kFarthest = 1e6, kRoundingMove = 1e-10;
    auto moved = [&](const std::vector<double>& from) {
        double size = 0.0, reach = 0.0;
        for (std::size_t i = 0; i < count; ++i) {
            size = std::max(size, std::fabs(W[static_cast<std::size_t>(Index(-3)) + i] - from[i]));
            reach = std::max(reach, std::fabs(from[i]));
        }
        return size / (1.0 + reach);
    };
    auto singular = [&](const std::vector<double>& from) { return !(moved(from) <= kFarthest); };
    double least = std::numeric_limits<double>::infinity();
    int since = 0;
    for (int step = 0; step < budget; ++step) {
        if (budget > kPatience) {
            const double left = LargestForceLeft(state, supports);
            if (left < 0.5 * least) {
                least = left;
                since = 0;
            } else if (++since >= kPatience) {
                return false;
            }
        }
        keep(before);
        iterations.Anchor(anchor * unit);
        IterationRecord rec = iterations.Run<true>(0, 1.0);
        iterations.Anchor(0.0);
        bool descends = iterations.Finite();
        // Closed, and balanced to the rounding of its terms: a step short of the closure tolerance
        // is no equilibrium yet where the curves are steep. With its anchors, a step that closes has
        // not moved them, and what it found balances without them (the segments' beam may still
        // move freely there: the problem's own step would hold a station at 0).
        if (descends && rec.unclosed == 0 && CheckStepBalance(state, supports).Holds()) {
            // A stable one: without the anchors, no way of moving gives way from it (its segments'
            // beam may still move freely in some, a pivot of exactly 0).
            bool stable = !iterations.GaveWay();
            strict = !iterations.HeldByPivot();
            if (anchor != 0.0) {
                keep(after);
                iterations.Run<true>(0, 1.0);
                stable = !iterations.GaveWay();
                strict = !iterations.HeldByPivot();
                restore(after);
            }
            if (stable) {
                closing = rec;
                return true;
            }
        }
        // From an equilibrium a step that does not close moves by the rounding of its terms: an
        // anchored step is never the same bits twice (which a tolerance of 0 asks), nor is a step
        // cut short along its line. The problem's own step is taken whole there, as its iterations
        // take it (two with the same segments close), where it stays an equilibrium.
        bool balancedStart = false;
        if (descends && moved(before) <= kRoundingMove) {
            keep(after);
            restore(before);
            balancedStart = CheckStepBalance(state, supports).Holds();
            restore(after);
        }
        if (balancedStart) {
            if (anchor != 0.0) {
                keep(after);
                restore(before);
                rec = iterations.Run<true>(0, 1.0);
                const bool balanced = iterations.Finite() && CheckStepBalance(state, supports).Holds();
                if (balanced && rec.unclosed == 0 && !iterations.GaveWay()) {
                    strict = !iterations.HeldByPivot();
                    closing = rec;
                    return true;
                }
                if (balanced && !singular(before)) {
                    anchor = 0.0;
                    placed = true;
                    continue;
                }
                restore(after);  // the anchored step goes on
            } else if (CheckStepBalance(state, supports).Holds()) {
                placed = true;
                continue;
            }
        }
        if (descends && !placed) {
            // The first step whole: it takes the specified values. A singular one (below) would
            // throw the beam beyond any equilibrium, whence no step may come back: the anchored step
            // then takes them (unless asked otherwise).
            if (singular(before)) end.singularFirst = true;
            if (singular(before) && !singularWhole) {
                restore(before);
                anchor = anchor == 0.0 ? 1.0 : anchor * kStiffer;
                if (anchor > kStiffest) return false;
                continue;
            }
            placed = true;
            continue;
        }
        double t = 1.0;
        if (descends) {
            keep(direction);
            double size = 0.0, reach = 0.0;
            for (std::size_t i = 0; i < count; ++i) {
                direction[i] -= before[i];
                size = std::max(size, std::fabs(direction[i]));
                reach = std::max(reach, std::fabs(before[i]));
            }
            const EnergySlope energy(state, supports, before, direction);
            auto slope = [&](double at) { return energy.At(at); };
            const double s0 = size <= kFarthest * (1.0 + reach) ? slope(0.0) : 0.0;
            descends = s0 < 0.0;
            if (descends) {
                const double s1 = slope(1.0);
                if (s1 > 1e-9 * std::fabs(s0)) {
                    // The step goes past the least energy along it: close to there (the slope a
                    // ten-thousandth of its start), by false position (Illinois), the slope being
                    // piecewise linear. The closing step, not this one, makes the equilibrium exact.
                    double lo = 0.0, flo = s0, hi = 1.0, fhi = s1;
                    int side = 0;
                    for (int k = 0; k < 30 && hi - lo > 1e-12; ++k) {
                        t = hi - fhi * (hi - lo) / (fhi - flo);
                        if (!(t > lo && t < hi)) t = 0.5 * (lo + hi);
                        const double ft = slope(t);
                        if (std::fabs(ft) <= 1e-4 * std::fabs(s0)) break;
                        if (ft < 0.0) {
                            lo = t, flo = ft;
                            if (side < 0) fhi /= 2.0;
                            side = -1;
                        } else {
                            hi = t, fhi = ft;
                            if (side > 0) flo /= 2.0;
                            side = 1;
                        }
                    }
                }
                if (t != 1.0) {
                    // The state at the step taken (else the iteration's own deflections, to the bit).
                    for (std::size_t i = 0; i < count; ++i)
                        W[static_cast<std::size_t>(Index(-3)) + i] = before[i] + t * direction[i];
                }
            }
        }
        if (!descends) {
            restore(before);
            anchor = anchor == 0.0 ? 1.0 : anchor * kStiffer;
            if (anchor > kStiffest) return false;
            continue;
        }
        if (t == 1.0 && anchor != 0.0) {
            anchor /= kSofter;
            if (anchor < kSoftest) anchor = 0.0;
        }
    }
    end.spent = true;
    return false;
}

// Whether the problem's energy is convex: the beam's stiffness, springs, restraints and axial forces
// none of them negative (no compression), and every curve's force never rising with its deflection
// (its supports resist more, or as much, as they are pushed further; the blends of such curves too).
bool ConvexEnergy(const DeckState& state)
{
    const int N = state.constants.increments;
    for (int st = -1; st <= N + 1; ++st) {
        const std::size_t u = I(st);
        if (state.f[u] < 0.0 || state.r[u] < 0.0 || state.p[u] < 0.0) return false;
        if (st >= 0 && st <= N && state.s[u] < 0.0) return false;
    }
    for (const Curve& c : state.curves)
        for (std::size_t k = 1; k < c.w.size(); ++k)
            if (c.w[k] > c.w[k - 1] && c.q[k] > c.q[k - 1]) return false;
    return true;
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
    // The start deflections, for a second solve where the iterations find no equilibrium.
    const bool curves = state.curveCards > 0;
    thread_local Deflections start;
    start.Keep(state);

    Iterations iterations(state, control);
    for (int iteration = 1; iteration <= control.maxIterations; ++iteration) {
        Record(sol, iterations.Run<true>(iteration, 1.0));
        if (!iterations.Finite()) {
            sol.finite = false;
            break;
        }
        if (sol.exceeded > 0 || sol.unclosed == 0) break;
    }
    // A converged result is the problem's equilibrium only where it balances the loads (at every
    // station and over the whole beam) and the beam does not give way from it; its stability is
    // looked at only where its tangent may give way (Balance::firm).
    thread_local StationSupports supports;
    bool built = false;
    bool lostPivot = false;  // a result that does not balance lost a pivot to the beam's rounding
    auto settled = [&] {
        // Where the last iteration's deflections lie on its own segments and no zero pivot held a
        // station, its equations are the problem's own there and its elimination the tangent's: its
        // lines and pivots say it at little cost; elsewhere the curves are read at every station.
        const bool own = !iterations.HeldByPivot() && iterations.Unmoved();
        if (!own || !CheckIterationBalance(state, iterations.EffectiveLoad(), iterations.EffectiveStiffness(), sol.balance)) {
            if (!built) supports.Build(state), built = true;
            sol.balance = CheckBalance(state, supports, &iterations.Previous());
        }
        if (!sol.balance.Holds()) {
            lostPivot = iterations.LostPivot();
            if (lostPivot) sol.stiffnessRatio = iterations.StiffnessRatio();
            return false;
        }
        // The sweep's own pivots say the tangent's signs only where it lost none to the rounding of
        // the beam's terms; where it lost one, the beam pinned and its rigid motions apart say them.
        if (!sol.balance.firm && !(own && iterations.NegativePivots() == 0 && !iterations.LostPivot()))
            sol.instability = iterations.Stability();
        return true;
    };
    if (Converged(sol) && sol.finite && settled()) return;
    if (!built) supports.Build(state), built = true;
    // No equilibrium found (or a result that does not balance). What the supports can carry at
    // all first: where that is less than the loads, no solve can find an equilibrium, and the
    // iterations' result stays the problem's solution.
    EquilibriumFinding& finding = sol.finding;
    finding.looked = true;
    finding.capacity = SupportsCapacity(state, supports);
    // The supports carry the loads, and the elimination lost them in the beam's rounding (a
    // stiffness of theirs to compare with: supports without one at the last iteration hold nothing).
    sol.tooStiff = lostPivot && std::isfinite(sol.stiffnessRatio) && finding.capacity.unloaded && !BelowWhole(finding.capacity);
    if (BelowWhole(finding.capacity) || !finding.capacity.unloaded) return;

    thread_local Deflections result, descended;
    result.Keep(state);
    // The stable equilibrium under the whole loads, apart from the iterations, in as many steps as
    // the problem allows iterations.
    IterationRecord closing;
    bool strict = false, found = false, triedDescent = false;
    auto descend = [&] {
        // Anchored from a singular first step; where that finds nothing, the first step whole, as
        // the previous solve took it: each finds equilibria the other misses within a budget.
        DescentEnd end;
        found = Descend(iterations, state, supports, start, control.maxIterations, false, closing, strict, end);
        if (!found && end.singularFirst) {
            const bool spent = end.spent;
            found = Descend(iterations, state, supports, start, control.maxIterations, true, closing, strict, end);
            end.spent = end.spent || spent;
        }
        if (found) descended.Keep(state);
        finding.budgetSpent = !found && end.spent ? control.maxIterations : 0;
        triedDescent = true;
    };
    const bool solveByParts = curves && sol.balance.Holds() && (sol.exceeded > 0 || !sol.finite);
    // Where the problem's energy is convex the descent comes first: an equilibrium it finds that holds
    // firm (nothing moves freely from it) is the only one, and beyond the allowable deflection no
    // solve by parts finds one within it. Elsewhere the solve by parts comes first, and the descent,
    // which may then spend all its steps, only where that finds none.
    const bool convex = ConvexEnergy(state);
    if (convex || !solveByParts) descend();
    if (solveByParts && !(found && strict && convex && closing.exceeded > 0)) {
        // An iteration that leaves the allowable deflection, or the numbers, behind may only have
        // overshot: near the supports' limit the segments of one iteration can carry the next far
        // past the equilibrium. The problem is then solved again with its loads applied by parts;
        // what the iterations above found stays the solution when that finds no equilibrium either.
        const std::size_t plainIterations = sol.history.size();
        Solution retry;
        retry.history = std::move(sol.history);
        retry.reportedIteration = sol.reportedIteration;
        if (SolveAgain(iterations, state, control, start, supports, convex, retry)) {
            retry.finding = sol.finding;
            sol = std::move(retry);
            sol.finite = true;
            if (settled()) return;
            result.Keep(state);
        } else {
            sol.history = std::move(retry.history);
            sol.history.resize(plainIterations);
            sol.loadParts = retry.loadParts;
            sol.loadReached = retry.loadReached;
            sol.reachedDeflection = retry.reachedDeflection;
            sol.reachedStation = retry.reachedStation;
            sol.divergesUnloaded = retry.divergesUnloaded;
            // No part in stable equilibrium: whether the compression makes the beam give way at any.
            if (sol.loadReached == 0.0 && !convex) sol.givesWayAtAnyShare = iterations.CompressionGivesWayAnywhere(supports);
        }
    }
    if (!triedDescent) descend();
    // Iterations that did not close, and no equilibrium found: whether the compression makes the
    // beam give way at any share of the loads, as where the loads by parts found none.
    if (!found && !solveByParts && sol.unclosed > 0 && !convex)
        sol.givesWayAtAnyShare = iterations.CompressionGivesWayAnywhere(supports);
    if (found) {
        descended.Restore(state);
        if (closing.exceeded == 0) {
            // Within the allowable deflection: the solution.
            closing.iteration = sol.reportedIteration + 1;
            closing.kind = IterationKind::kConfirming;
            Record(sol, closing);
            sol.finite = true;
            sol.balance = Balance();  // the descent found it balanced (Descend)
            sol.tooStiff = false;
            if (!convex) sol.instability = iterations.Stability();
            return;
        }
        // Beyond it: why the problem has none within it.
        const Largest largest = LargestOf(state);
        finding.whole = true;
        finding.deflection = largest.deflection;
        finding.station = largest.station;
        finding.exceeded = largest.exceeded;
    }
    result.Restore(state);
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
