#pragma once
// The equilibrium of a beam-column judged by itself, apart from the iterations that solve it: the
// force of the supports at each station as the curves give it, the row of each station's
// difference equation, whether a set of deflections balances the beam, its supports and its loads
// at every station, and the largest share of the loads that the supports can carry at all.
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engines/qesh/CardDeck.h"

namespace qesh {

struct CurveSegment;

// The forces of the support curves, station by station, as an iteration adds them: every visit of
// a station by a pair of curves (weight 1, or -0.5 at the ends of the pair's span) blends the two
// curves' forces at the station's deflection by its fraction of the span. A force is counted as the
// load Q is (a support that resists a positive deflection gives a negative force); beyond the
// points of a curve its first or last segment goes on.
class StationSupports {
public:
    // The visits of the curves of `state` (whose FROMs the iterations have chained already, or
    // will: the chaining is the same at every visit). The storage is kept from one build to the next.
    void Build(DeckState& state);

    bool Any(int station) const { return station >= 0 && station < stations_ && Begin(station) != End(station); }
    // The force at `station` for the deflection w (0 where no curve acts); `terms`: what the terms
    // of its curves' segments weigh, for the rounding; `stiffness`: -dQ/dW of the segments (as S).
    double Force(int station, double w, double* terms = nullptr, double* stiffness = nullptr) const;
    // What the curves of `station` give at the deflection `at` less what the segments through which
    // the deflection `from` passes give there (the straight lines of an iteration that started from
    // `from`): 0 where each curve's segment is the same at both.
    double LinearisationGap(int station, double from, double at) const;
    // The least and greatest force the station's supports give at any deflection (-inf, +inf where
    // a segment at an end of the curves goes on rising or falling).
    void Range(int station, double& least, double& greatest) const;
    // The greatest stiffness (-dQ/dW, as S) the station's supports have at any deflection: that of
    // their steepest rising segment (the blend of a pair's segments between their points); 0 where
    // no curve acts.
    double Stiffest(int station) const;

private:
    struct Visit {
        std::size_t first;  // curve indexes
        std::size_t second;
        double weight;
        double fraction;
    };
    // The points (deflections) of a visit's curves appended to `points`, a blended pair's once where
    // both curves have the same.
    void AppendPoints(const Visit& visit, std::vector<double>& points) const;
    // What the terms of a curve's force on its segment `seg` at w weigh, for the rounding.
    double SegmentTerms(std::size_t curve, const CurveSegment& seg, double w) const;
    double CurveGap(std::size_t curve, double from, double at) const;
    std::size_t Begin(int station) const { return offsets_[static_cast<std::size_t>(station)]; }
    std::size_t End(int station) const { return offsets_[static_cast<std::size_t>(station) + 1]; }

    const std::vector<Curve>* curves_ = nullptr;
    int stations_ = 0;                 // N + 1: the curves act at stations 0 to N
    std::vector<std::size_t> offsets_;  // visits of station s: [offsets_[s], offsets_[s + 1])
    std::vector<Visit> visits_;
    std::vector<std::size_t> next_;
    // Where each curve's search for its segment starts: the point found last, as the deflections
    // of neighbouring stations lie close.
    mutable std::vector<std::size_t> starts_;
    // The FROM, TO and REF of each curve as the last build left them (chained): a state whose curves
    // have the same, at the same stations, has the same visits, and visiting them changes nothing.
    struct Span {
        int from, to, ref;
        bool operator==(const Span&) const = default;
    };
    std::vector<Span> built_;
    bool builtFor(const DeckState& state) const;
};

// The difference equation of the beam at one station (rows -1 to N+1), without the supports'
// curves:  a w(j-2) + b w(j-1) + c w(j) + d w(j+1) + e w(j+2) = f  under the whole loads, c holding
// the springs S h^3 of stations 0 to N.
struct BeamRow {
    double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
};
// Inline: the balance of a result reads every station's row.
inline BeamRow RowOf(const DeckState& state, int st)
{
    const Constants& k = state.constants;
    const int N = k.increments;
    const double h = k.h;
    const double h2Half = h * h / 2.0;
    const double h3 = h * h * h;
    const double hQuarter = h / 4.0;
    const auto u = static_cast<std::size_t>(Index(st));
    const StationArray& F = state.f;
    const StationArray& R = state.r;
    const StationArray& P = state.p;
    const bool real = st >= 0 && st <= N;
    BeamRow row;
    row.a = F[u - 1] - R[u - 1] * hQuarter;
    row.b = -2.0 * (F[u - 1] + F[u]) - (P[u - 1] + P[u]) * h2Half;
    row.c = F[u - 1] + 4.0 * F[u] + F[u + 1] + (real ? state.s[u] : 0.0) * h3 +
            (P[u - 1] + 2.0 * P[u] + P[u + 1]) * h2Half + (R[u - 1] + R[u + 1]) * hQuarter;
    row.d = -2.0 * (F[u] + F[u + 1]) - (P[u] + P[u + 1]) * h2Half;
    row.e = F[u + 1] - R[u + 1] * hQuarter;
    row.f = (real ? state.q[u] : 0.0) * h3 - (state.t[u - 1] - state.t[u + 1]) * h2Half;
    return row;
}

// The beam's part of the difference equation of a station (rows -1 to N+1) for deflections x of
// stations -3 to N+3 (x[station + 3]), as the sweep reads them: a w(j-2) + ... + e w(j+2), stations
// -3 and -2 counting as 0, and N+2 and N+3 in row N+1 too (its back substitution takes its first
// term alone). `row`: the station's row (RowOf), which a caller that also reads its load has already.
inline double BeamTerms(const DeckState& state, const BeamRow& row, int st, const double* x, double* weight = nullptr)
{
    const int N = state.constants.increments;
    auto at = [&](int station) {
        if (station < -1) return 0.0;
        if (station > N + 1 && (st == N + 1 || station > N + 2)) return 0.0;
        return x[station + 3];
    };
    // Rows 1 to N-1 read stations -1 to N+1 alone.
    const bool inner = st >= 1 && st <= N - 1;
    const double* const near = x + st + 1;  // stations st-2 to st+2
    const double terms[5] = {row.a * (inner ? near[0] : at(st - 2)), row.b * (inner ? near[1] : at(st - 1)),
                             row.c * (inner ? near[2] : at(st)), row.d * (inner ? near[3] : at(st + 1)),
                             row.e * (inner ? near[4] : at(st + 2))};
    if (weight) *weight = std::fabs(terms[0]) + std::fabs(terms[1]) + std::fabs(terms[2]) + std::fabs(terms[3]) + std::fabs(terms[4]);
    return terms[0] + terms[1] + terms[2] + terms[3] + terms[4];
}

// The force left over at a station (rows -1 to N+1) at the state's deflections, in the terms of the
// difference equation (h^3 times a force): the beam and the loads less the supports' forces. It is
// the gradient of the problem's energy (the equations are symmetric), 0 at an equilibrium but at
// the stations whose deflection or slope is specified (their reactions). `weight`: what its terms
// weigh, for the rounding.
double ForceLeft(const DeckState& state, const StationSupports& supports, int station, double* weight = nullptr);

// The largest force left over (ForceLeft, in the unit of Q) at the stations whose equations the
// solution keeps (the two of a specified slope together): 0 at an equilibrium.
double LargestForceLeft(const DeckState& state, const StationSupports& supports);

// Whether deflections balance the beam, its loads and its supports, in two ways, each to a small
// share of the forces in play (the loads, the supports' forces and the springs', summed as
// magnitudes: a measure that the beam's own terms, however large, do not enter):
// - at every station of rows -1 to N+1 whose equation the solution keeps (a station whose
//   deflection is specified takes the reaction it needs; the two stations of a specified slope
//   together), the beam, the loads and the supports' forces add up to nothing, within the rounding
//   of their terms;
// - over the whole beam: in every way it moves as a rigid body (without bending, without turning
//   against a rotational restraint, without stretching or shortening against an axial force, and
//   keeping its specified deflections and slopes: a translation, a rotation, each piece of a hinged
//   beam apart), the loads and the supports' forces do no work. The beam's terms cancel out of
//   these sums exactly, so that they hold to the share where the stations' rows, at large
//   deflections or a large stiffness, carry a rounding beyond the loads.
// Beyond that share, only what the last iteration's change explains is allowed: it replaced the
// curves by their segments at the deflections `previous` it started from, which differ from the
// curves' forces at the deflections it found where it crossed a point of them. `previous`: null
// for a state that is no such iteration's (nothing then explains a force left over). `load`: the
// share of the loads Q and T (and of the specified values) the state is to balance.
enum class RigidMotion {
    kNone,         // the beam balances
    kTranslation,  // what is left over is a force (kN)
    kRotation,     // a moment about the station `about` (kN.m)
    kBoth,         // a force and a moment about the station `about`
    kOther,        // a force (kN) where that way of moving goes furthest
};
struct Balance {
    int unbalanced = 0;  // stations whose forces do not add up
    int station = 0;     // the one with the largest force left over
    double force = 0.0;  // that force, in the unit of Q (a load the solution put there and nothing carries)
    // Over the beam's rigid motions: the first piece of the beam whose loads and supports do not
    // balance, and what they leave over in the way it moves.
    RigidMotion overall = RigidMotion::kNone;
    double resultant = 0.0;  // kN
    double moment = 0.0;     // kN.m
    int about = 0;
    // Whether the problem's tangent at these deflections gives way nowhere whatever the elimination
    // finds: the supports resist at every station (the slopes of the curves' segments there, with the
    // springs), and the beam's stiffness, restraints and axial forces are none of them negative.
    bool firm = false;
    bool Holds() const { return unbalanced == 0 && overall == RigidMotion::kNone; }
};
Balance CheckBalance(const DeckState& state, const StationSupports& supports, const StationArray* previous,
                     double load = 1.0);
// The balance of the deflections an iteration found (under the whole loads), where they lie on the
// segments it took the curves by and no zero pivot held a station: its equations, which the sweep
// solved, are then the problem's own at every station, and only the whole beam is looked at, the
// loads and the supports' forces read from the iteration's effective load and stiffness of each
// station (`load`, `stiffness`: Q and S with the q0 and s of the curves' segments). True where that
// shows it balances; false where it does not settle it (CheckBalance then does), `balance` then
// meaning nothing.
bool CheckIterationBalance(const DeckState& state, const StationArray& load, const StationArray& stiffness, Balance& balance);
// The balance at which a step of a descent is an equilibrium: over the whole beam as CheckBalance,
// and at every station to the rounding of its terms alone (a step short of it is no equilibrium
// yet where the curves are steep).
Balance CheckStepBalance(const DeckState& state, const StationSupports& supports);

// Where the force left over of a result that does not balance is said to be: at its station, but
// that the rows of stations -1 and N+1, beyond the beam's ends, are the equations of its end
// moments (F(0) (w(-1) - 2 w(0) + w(1)) = M(0) h^2 at a free end): what is left over there is a
// moment at the end station, the force in the terms of the difference equation times h (kN.m).
struct UnbalancedPlace {
    int station = 0;     // 0 to N
    double value = 0.0;  // the force (kN), or the moment (kN.m), as signed as the force left over
    bool moment = false;
};
UnbalancedPlace PlaceOf(const Balance& balance, const Constants& constants);

// The largest share of the loads (Q and T; the specified deflections and slopes take no part) that
// the supports can carry, by limit analysis: in every way the beam can move without resistance from
// the beam itself, its springs, restraints and axial forces, or its specified deflections and slopes
// (a translation, a rotation, where the beam has no stiffness the stations one by one), the supports
// resist at most with the work of their greatest forces, so no equilibrium has a greater share of
// the loads than the least ratio of that work to the loads' work. An axial force, a tension or a
// compression, does work of the second order in a way that moves a station apart from the next, as
// large as the deflections it acts through (a compression's moment P times the turn): no bound holds
// in such a way, which is left out. `known`: every way of moving was looked at (a beam of several
// hinged pieces is beyond what this looks at; the share is then only what the ways looked at allow).
// `unloaded`: false when even without its loads no equilibrium exists (supports that push the beam
// more than they can hold it).
struct Capacity {
    double share = 0.0;  // +inf when nothing bounds it
    bool known = true;
    bool unloaded = true;
    // The same bound with the compressions' second-order work left out (the ways in which only a
    // compression resists looked at too): what the supports carry without the compression's
    // moment. Below `share` only where a compression acts; no bound of the problem, whose
    // equilibria beyond it are held by that moment.
    double withoutCompression = 0.0;
};
Capacity SupportsCapacity(const DeckState& state, const StationSupports& supports);

// Whether the supports cannot carry the whole loads: a capacity below them by more than the
// rounding of its sums.
inline bool BelowWhole(double share) { return share < 1.0 - 1e-9; }
inline bool BelowWhole(const Capacity& c) { return BelowWhole(c.share); }

// A share of the loads as a message says it: a percentage of four significant digits written out
// without an exponent (at most six decimals), rounded up where it is the most that can be carried
// (a capacity) and cut where it is what was reached (a part of the loads found in equilibrium), so
// that the figure says what was established; never 100 for a share below the whole loads. The
// loads quoted with it are that share of them rounded the same way (Of): one figure, the share,
// gives both, and a share of exactly a quarter reads 25 % and 250 kN of 1000.
enum class ShareSide { kAtMost, kReached };
struct ShownShare {
    double share = 0.0;
    ShareSide side = ShareSide::kAtMost;
    double percent = 0.0;  // the percentage written
    std::string text;      // "57.83", "25", "0.000001"
    // `loads` times the share to five significant digits written out, its size rounded up (kAtMost)
    // or cut, and to as many as keep a share below the whole loads below them ("9999.9" of 10000).
    std::string Of(double loads) const;
};
ShownShare ShowShare(double share, ShareSide side);

}  // namespace qesh
