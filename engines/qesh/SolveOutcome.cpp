#include "engines/qesh/SolveOutcome.h"

#include <cmath>

#include "engines/qesh/EngineRun.h"

namespace qesh {

namespace {

// A share of the loads the supports carry at most, and the loads it is, each rounded up.
SharedLoads AtMost(double share, const LoadSums& loads)
{
    SharedLoads shared;
    shared.share = ShowShare(share, ShareSide::kAtMost);
    if (loads.q != 0.0) shared.q = shared.share.Of(loads.q);
    if (loads.t != 0.0) shared.t = shared.share.Of(loads.t);
    return shared;
}

}  // namespace

void JudgeSolve(const ProblemOutcome& problem, SolveOutcome& into)
{
    const Solution& s = problem.solution;
    if (Converged(s) && s.finite) {
        if (!into.Computed()) into = SolveOutcome();
        return;
    }
    into = SolveOutcome();
    SolveOutcome& o = into;
    o.iteration = s.reportedIteration;
    o.exceeded = s.exceeded;
    o.unclosed = s.unclosed;
    o.balance = s.balance;
    if (s.balance.unbalanced != 0) o.place = PlaceOf(s.balance, problem.constants);
    o.instability = s.instability;
    o.loads = SumLoads(problem);

    // What the problem's equilibria are, apart from its iterations: the supports' capacity first
    // (where it is below the loads no solve was tried), then the equilibrium under the whole loads.
    const EquilibriumFinding& f = s.finding;
    const Capacity& c = f.capacity;
    using Equilibria = SolveOutcome::Equilibria;
    if (f.looked) {
        if (!c.unloaded) {
            o.equilibria = Equilibria::kNoneUnloaded;
        } else if (BelowWhole(c)) {
            if (c.share == 0.0) {
                o.equilibria = Equilibria::kNoShare;
            } else {
                o.equilibria = Equilibria::kAtMost;
                o.bound = AtMost(c.share, o.loads);
                o.carried = o.bound;
                // Where a compression acts, `share` bounds only the ways in which it does no work (a
                // translation): the supports' own capacity is over the ways the beam turns too, its
                // moment left out, and an equilibrium between the two is the compression's. Said so
                // wherever the two figures differ as written.
                if (c.withoutCompression < c.share) {
                    SharedLoads without = AtMost(c.withoutCompression, o.loads);
                    if (without.share.percent < o.bound.share.percent) {
                        o.carried = std::move(without);
                        o.compression = true;
                    }
                }
            }
        } else if (f.whole && f.exceeded != 0) {
            o.equilibria = Equilibria::kBeyondAllowable;
            o.allowableExceeded = f.exceeded;
            o.equilibrium = {f.deflection, f.station};
        } else if (BelowWhole(c.withoutCompression)) {
            o.equilibria = Equilibria::kOnlyByCompression;
            o.carried = AtMost(c.withoutCompression, o.loads);
            o.compression = true;
        }
    }

    // What the iterations' result is.
    using Result = SolveOutcome::Result;
    if (!s.finite) {
        o.result = Result::kNotFinite;
    } else if (s.exceeded == 0 && s.unclosed == 0) {
        if (s.tooStiff) {
            o.result = Result::kTooStiff;
            o.stiffnessRatio = s.stiffnessRatio;
        } else if (s.balance.unbalanced != 0) {
            o.result = Result::kHeld;
        } else if (s.balance.overall != RigidMotion::kNone) {
            o.result = Result::kLeftOver;
        } else {
            o.result = Result::kUnstable;
            // Its largest deflection over the stations 0 to N (the first where several are as large).
            for (const StationResult& r : problem.stations) {
                if (r.station < 0 || r.station > problem.constants.increments) continue;
                if (std::fabs(r.w) > std::fabs(o.largest.w)) o.largest = {r.w, r.station};
            }
        }
    } else if (s.loadParts > 0 && s.divergesUnloaded) {
        o.result = Result::kDiverges;
    } else {
        o.result = s.exceeded != 0 ? Result::kExceeded : Result::kUnclosed;
        if (s.exceeded != 0) o.budgetSpent = s.finding.budgetSpent;
        o.reached = ShowShare(s.loadReached, ShareSide::kReached);
        o.reachedAt = {s.reachedDeflection, s.reachedStation};
        o.givesWayAtAnyShare = o.reached.percent == 0.0 && s.givesWayAtAnyShare;
    }
}

}  // namespace qesh
