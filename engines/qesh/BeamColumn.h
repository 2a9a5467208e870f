#pragma once
// Beam-column on non-linear supports: the fourth-order difference equation of the deflections,
//   a w(j-2) + b w(j-1) + c w(j) + d w(j+1) + e w(j+2) = f,
// with flexural stiffness F, transverse load Q, springs S, couples T, rotational restraints R
// and axial force P per station, solved by a forward elimination and a back substitution
// (w(j) = A(j) + B(j) w(j+1) + C(j) w(j+2)); specified deflections and slopes enter the
// recursion, and each support curve is replaced, iteration after iteration, by the straight
// segment through which the current deflection passes (Q = q0 - s w). Linear in N. Where the beam's
// terms pass its supports' by more than the elimination's rounding keeps (a stiff beam on soft
// supports: a pivot of its rigid motions lost), its rigid motions are solved apart from its bending,
// with the beam pinned, so that the result balances its loads.
#include <array>
#include <vector>

#include "engines/qesh/CardDeck.h"
#include "engines/qesh/Equilibrium.h"

namespace qesh {

// The segment of a curve at a deflection: the support reads Q = q0 - s w.
struct CurveSegment {
    double q0 = 0.0;
    double s = 0.0;
};

// The segment of the curve at deflection w; offCurve is set when w lies outside the points
// (the first or last segment is then extended). The curve has at least two points.
CurveSegment EvaluateCurve(const Curve& curve, double w, bool& offCurve);
// The same, the search for the segment starting at point `start` (from 1), which receives the
// point found: the same segment from any start. Inline: the iterations and the balance of a result
// look it up at every station.
// The search alone: the point k (from 1, 0-based) that w does not pass, the first from 1 on; the
// number of points where w passes them all.
inline std::size_t FindSegment(const std::vector<double>& W, double w, std::size_t start)
{
    const std::size_t n = W.size();
    // The points are in order (the deck is refused otherwise), so from any start the search ends
    // there.
    std::size_t k = start < 1 ? 1 : (start > n ? n : start);
    if (k < n && w > W[k]) {
        do ++k;
        while (k < n && w > W[k]);
    } else {
        while (k > 1 && !(w > W[k - 1])) --k;
    }
    return k;
}

// The segment between the points k - 1 and k (0-based, k from 1 to the last point).
inline CurveSegment SegmentOf(const Curve& curve, std::size_t k)
{
    const std::vector<double>& W = curve.w;
    CurveSegment seg;
    const double width = W[k] - W[k - 1];
    seg.s = -(curve.q[k] - curve.q[k - 1]) / width;
    seg.q0 = curve.q[k - 1] + W[k - 1] * seg.s;
    return seg;
}

inline CurveSegment EvaluateCurve(const Curve& curve, double w, bool& offCurve, std::size_t& start)
{
    const std::vector<double>& W = curve.w;
    const std::size_t n = W.size();
    // 0-based: segment k-1..k with k the first point from 1 on that w does not pass.
    std::size_t k = FindSegment(W, w, start);
    start = k;
    if (k >= n) {
        k = n - 1;
        offCurve = true;
    }
    if (w < W[k] && w < W[0]) offCurve = true;  // below the first point: segment 1-2 extended
    return SegmentOf(curve, k);
}

// Where the iterations went in TABLE 6: the problem's own iterations, those of the second solve
// by parts of the loads, and the last step of the descent that found the equilibrium.
enum class IterationKind { kOwn, kByParts, kConfirming };

struct IterationRecord {
    int iteration = 0;
    IterationKind kind = IterationKind::kOwn;
    bool offCurves = false;
    int unclosed = 0;
    int exceeded = 0;
    std::array<double, 5> monitor{};
};

// What a problem whose iterations found no equilibrium has, judged apart from them (after them, and
// changing nothing they computed): the largest share of its loads that its supports can carry at
// all (Equilibrium.h), and, where that is the whole loads, the equilibrium under them sought by
// descent of the energy, whatever the allowable deflection.
struct EquilibriumFinding {
    bool looked = false;  // the iterations failed and this was looked at
    Capacity capacity;
    bool whole = false;       // an equilibrium under the whole loads was found, beyond the allowable deflection
    double deflection = 0.0;  // its largest |W| over the stations 0 to N
    int station = 0;          // the station of that deflection
    int exceeded = 0;         // its stations (0 to N) beyond MAX ALLOWABLE DEFL
    // Where no equilibrium was found by the descent, which took every step the maximum of iterations
    // allows (it had not stopped for coming no nearer one): that maximum (the run stopped for its
    // budget); 0 elsewhere.
    int budgetSpent = 0;
};

// Why an equilibrium is no stable one: the beam gives way from it in some way of moving (a negative
// pivot of the problem's tangent there), and what makes it so, judged from the state: the axial
// compression (without it the beam would hold), the supports whose force falls as the deflection
// grows (the falling branch of their curves at that state, or negative springs), both of them, or
// neither (the beam's own data: a negative stiffness or restraint).
enum class Instability { kNone, kCompression, kSupports, kBoth, kBeam };

struct Solution {
    int reportedIteration = 0;  // the TABLE 7 number: last iteration run, or the maximum
    bool offCurves = false;     // flag of the last iteration
    int exceeded = 0;           // stations beyond MAX ALLOWABLE DEFL at the last iteration
    int unclosed = 0;           // stations not closed at the last iteration
    bool finite = true;         // false when the recursion overflowed (a singular beam)
    std::vector<IterationRecord> history;
    // When the iterations overshot (a station beyond the allowable deflection, or a deflection
    // that is no number) the problem is solved again with its loads applied by parts, each from
    // the equilibrium of the part before; the iterations of the parts follow in the history when
    // that finds the equilibrium under the whole loads. When it does not, the solution stays the
    // one the iterations above left, and these say how far the parts went.
    int loadParts = 0;               // parts tried (0: no second solve)
    // The largest share of the loads (below the whole) whose equilibrium the parts found is a stable
    // one that balances them (CheckBalance, Stability); 0 where none is.
    double loadReached = 0.0;
    double reachedDeflection = 0.0;  // its largest |W| over the stations 0 to N
    int reachedStation = 0;          // the station of that deflection
    bool divergesUnloaded = false;   // not even the problem without its loads found one
    // Where no part was found in stable equilibrium: the compression makes the beam give way at any
    // share of the loads, none included (with every support at its stiffest the beam gives way, and
    // without its compressions it would not: Iterations::CompressionGivesWayAnywhere).
    bool givesWayAtAnyShare = false;
    // Whether the result balances the beam, its supports and loads (CheckBalance): a zero pivot
    // holds a station at 0 whatever holds it, so a beam that nothing holds in some way of moving
    // comes out of the iterations "closed" with a load on a station that carries nothing; a pivot
    // that is only the rounding of a singular beam's (a plateau of every curve) lets the deflections
    // grow until the rows' rounding hides the loads that nothing carries.
    Balance balance;
    // Where the result does not balance and the supports can carry the loads (finding.capacity):
    // whether its elimination lost a way of moving to the rounding of the beam's terms (a pivot below
    // a millionth of its station's own term, the beam's stiffness over h^3 being some million million
    // times its supports') that solving the beam's rigid motions apart from its bending did not mend
    // (a beam of several pieces, a hinge, more conditions than a straight line meets): the beam is
    // too stiff for its supports at that spacing. `stiffnessRatio`: the largest of the beam's terms
    // (F/h^3 of a row, kN/m) over the largest stiffness of the supports at a station (S with the
    // curves' segments of the last iteration, kN/m), where the result lost such a pivot.
    bool tooStiff = false;
    double stiffnessRatio = 0.0;
    // Whether the beam gives way from the result (a result that balances), and why.
    Instability instability = Instability::kNone;
    // Where the problem found no equilibrium: what its equilibria are (see EquilibriumFinding).
    EquilibriumFinding finding;
};

// Whether a problem found its equilibrium: at its last iteration no station was beyond the
// allowable deflection, every one closed within the tolerance, the result balances (at every
// station and over the whole beam) and the beam does not give way from it. A problem allowed no
// iteration has nothing to converge.
inline bool Converged(const Solution& s)
{
    return s.exceeded == 0 && s.unclosed == 0 && s.balance.Holds() && s.instability == Instability::kNone;
}

// Solves one problem; the deflections of the state are the start values and receive the
// solution. Curve pairs chained by REF rewrite their FROM as they are visited.
Solution SolveBeamColumn(DeckState& state, const ControlCard& control);
// The same into `sol`, whose history keeps its storage (a caller that solves over and over).
void SolveBeamColumn(DeckState& state, const ControlCard& control, Solution& sol);

// Results of one station from the solved deflections (Part of the listing).
struct StationResult {
    int station = 0;
    double x = 0, w = 0, slope = 0, moment = 0, shear = 0, reaction = 0;
};

// Stations -1 to N+1: X = s h, DW/DX = (W(s+1) - W(s-1)) / 2h, M = F(s) (W(s-1) - 2W(s) +
// W(s+1)) / h^2 (0 at stations -1 and -2), DM/DX = (M(s+1) - M(s-1)) / 2h,
// NET REACT = (M(s-1) - 2M(s) + M(s+1)) / h.
std::vector<StationResult> ComputeStationResults(const DeckState& state);
void ComputeStationResults(const DeckState& state, std::vector<StationResult>& rows);

// After the results are written, every listed station keeps the negative of its deflection:
// a following problem that holds the deflections starts from these values.
void NegateListedDeflections(DeckState& state);

// The station ranges over which the curves act, pair by pair as the iterations visit them,
// with the FROM rewriting of chained curves applied (the curves stay as they are). Used to check them before
// solving.
struct CurveRange {
    int first = 0;   // curve indexes of the pair
    int second = 0;
    int from = 0;
    int to = 0;
};
std::vector<CurveRange> CurvePairRanges(const std::vector<Curve>& curves);
// The same into `ranges`, which keeps its storage.
void CurvePairRanges(const std::vector<Curve>& curves, std::vector<CurveRange>& ranges);

}  // namespace qesh
