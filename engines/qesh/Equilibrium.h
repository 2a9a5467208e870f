#pragma once
// The equilibrium of a beam-column judged by itself, apart from the iterations that solve it: the
// force of the supports at each station as the curves give it, the row of each station's
// difference equation, whether a set of deflections balances the beam, its supports and its loads
// at every station, and the largest share of the loads that the supports can carry at all.
#include <cstddef>
#include <string>
#include <vector>

#include "engines/qesh/CardDeck.h"

namespace qesh {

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
    // The force at `station` for the deflection w (0 where no curve acts).
    double Force(int station, double w) const;
    // The largest slope |dQ/dW| of the curves of `station` over the deflections w - reach to
    // w + reach, weighted as the visits are: how much the force can differ from the one the
    // segments of an iteration gave, where the deflection moved by at most `reach` since.
    double SteepestAround(int station, double w, double reach) const;
    // The least and greatest force the station's supports give at any deflection (-inf, +inf where
    // a segment at an end of the curves goes on rising or falling).
    void Range(int station, double& least, double& greatest) const;

private:
    struct Visit {
        std::size_t first;  // curve indexes
        std::size_t second;
        double weight;
        double fraction;
    };
    double CurveForce(std::size_t curve, double w) const;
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
};

// The difference equation of the beam at one station (rows -1 to N+1), without the supports'
// curves:  a w(j-2) + b w(j-1) + c w(j) + d w(j+1) + e w(j+2) = f  under the whole loads, c holding
// the springs S h^3 of stations 0 to N.
struct BeamRow {
    double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
};
BeamRow RowOf(const DeckState& state, int station);

// The beam's part of the difference equation of a station (rows -1 to N+1) for deflections x of
// stations -3 to N+3 (x[station + 3]), as the sweep reads them: a w(j-2) + ... + e w(j+2), stations
// -3 and -2 counting as 0, and N+2 and N+3 in row N+1 too (its back substitution takes its first
// term alone). `row`: the station's row (RowOf), which a caller that also reads its load has already.
double BeamTerms(const DeckState& state, const BeamRow& row, int station, const double* x, double* weight = nullptr);

// The force left over at a station (rows -1 to N+1) at the state's deflections, in the terms of the
// difference equation (h^3 times a force): the beam and the loads less the supports' forces. It is
// the gradient of the problem's energy (the equations are symmetric), 0 at an equilibrium but at
// the stations whose deflection or slope is specified (their reactions). `weight`: what its terms
// weigh, for the rounding.
double ForceLeft(const DeckState& state, const StationSupports& supports, int station, double* weight = nullptr);

// Whether deflections balance the beam: at every station of rows -1 to N+1 whose equation the
// solution keeps (a station whose deflection is specified takes the reaction it needs; the two
// stations of a specified slope together), the beam, the loads and the supports' forces at their
// deflections add up to nothing, within the rounding of the terms and what a closure tolerance
// `tolerance` lets the curves' forces differ from the segments the last iteration used.
struct Balance {
    int unbalanced = 0;  // stations whose forces do not add up
    int station = 0;     // the one with the largest force left over
    double force = 0.0;  // that force, in the unit of Q (a load the solution put there and nothing carries)
};
Balance CheckBalance(const DeckState& state, const StationSupports& supports, double tolerance);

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
