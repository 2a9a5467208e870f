#pragma once
// What the solve of one problem established, judged once from its solution: whether it is a result,
// and where it is none, what is known of the problem's equilibria and what its iterations' result
// is, with every figure a message quotes decided here (the shares as ShowShare rounds them and the
// loads they are, the stations, the places, the deflections). The listing's notices, the engine's
// message and the main program's are each written from it and only word it:
//
//   const qesh::SolveOutcome& said = problem.established;  // RunDeck's ProblemOutcome
//   if (!said.Computed()) ... said.equilibria, said.result and their figures
#include <string>

#include "engines/qesh/BeamColumn.h"
#include "engines/qesh/Equilibrium.h"

namespace qesh {

struct ProblemOutcome;

// The transverse loads of a problem, summed: Q over the stations 0 to N (where the solution applies
// them) and the couples T over the stations -1 to N+1. A share of the loads (EquilibriumFinding)
// is that share of these.
struct LoadSums {
    double q = 0.0;
    double t = 0.0;
};

// A share of the problem's loads as a message quotes it: the share (ShowShare) and the loads Q and T
// it is, written out ("1693.4"; empty where the problem has no such load), signed as the loads are.
struct SharedLoads {
    ShownShare share;
    std::string q;
    std::string t;
};

// A deflection of the stations 0 to N and its station.
struct StationDeflection {
    double w = 0.0;
    int station = 0;
};

struct SolveOutcome {
    // What is established about the problem's equilibria apart from its iterations (where they found
    // none, its supports' capacity by limit analysis, and the equilibrium under the whole loads
    // sought by descent).
    enum class Equilibria {
        kOpen,               // nothing beyond what the iterations did
        kNoneUnloaded,       // none even without the loads: the supports' curves push the beam more than they hold it
        kNoShare,            // the supports carry no part of the loads
        kAtMost,             // they carry at most `carried`, and no equilibrium has more than `bound`
        kOnlyByCompression,  // they carry the whole loads only with a compression's moment: `carried` without it
        kBeyondAllowable,    // the equilibrium under the whole loads passes MAX ALLOWABLE DEFL
    };
    Equilibria equilibria = Equilibria::kOpen;
    LoadSums loads;  // the problem's loads, whole
    // kAtMost and kOnlyByCompression: the most the supports carry, rounded up. Where `compression`,
    // that is without the second-order moment of the beam's compression (the ways in which the beam
    // turns looked at, the moment's work left out): an equilibrium beyond it would be one that this
    // moment holds, the beam moving against its loads, never one the compression helps the supports
    // to. `carried` may then be 0 (the supports alone hold no part in some way the beam turns).
    SharedLoads carried;
    bool compression = false;
    // kAtMost: the share beyond which the problem has no equilibrium at all (with a compression, the
    // bound over the ways in which it does no work); `carried` itself where no compression lowers it.
    SharedLoads bound;
    // kBeyondAllowable: that equilibrium's stations beyond the allowable deflection, and its largest.
    int allowableExceeded = 0;
    StationDeflection equilibrium;

    // What the result of the iterations is. A message leads with one, in this order; the listing
    // says every notice that applies (the fields below).
    enum class Result {
        kEquilibrium,  // a stable equilibrium that balances: the problem's result
        kNotFinite,    // the deflections of the iterations are no finite numbers
        kHeld,         // it holds stations that nothing holds (`balance.unbalanced`, `place`)
        kLeftOver,     // its loads and supports leave something over in a rigid motion (`balance`)
        kTooStiff,     // it does not balance because the beam is too stiff for its supports at its spacing
                       // (`stiffnessRatio`, `balance`)
        kUnstable,     // the beam gives way from it (`instability`, `largest`)
        kDiverges,     // its iterations, and those of its loads by parts, diverge even without the loads
        kExceeded,     // at its last iteration stations lay beyond MAX ALLOWABLE DEFL (`exceeded`)
        kUnclosed,     // at its last iteration, the last allowed, stations did not close (`unclosed`)
    };
    Result result = Result::kEquilibrium;
    int iteration = 0;  // the last iteration (TABLE 7's)
    int exceeded = 0;
    int unclosed = 0;
    Balance balance;
    UnbalancedPlace place;  // where a result that does not balance holds the beam (balance.unbalanced != 0)
    Instability instability = Instability::kNone;
    StationDeflection largest;  // the result's largest deflection (kUnstable)
    // kTooStiff: the largest of the beam's terms (F/h^3) over the stiffest of its supports at a station.
    double stiffnessRatio = 0.0;
    // kExceeded: the iteration at which the search for an equilibrium after the iterations stopped,
    // the last its budget allows (0 where it stopped for what it found).
    int budgetSpent = 0;
    // kExceeded and kUnclosed: the largest share of the loads found in stable equilibrium by the solve
    // by parts, cut (0 where none), and its largest deflection; where none is, whether the compression
    // makes the beam give way at any share of the loads, none included.
    ShownShare reached;
    StationDeflection reachedAt;
    bool givesWayAtAnyShare = false;

    bool Computed() const { return result == Result::kEquilibrium; }
};

// The outcome of a problem as calcul-qesh solved it (its solution, constants, data and station
// results; Converged: a result), into `into`, which a result leaves as it is where it already says
// one (RunDeck judges problem after problem in the storage of the last run's: ProblemOutcome::established).
void JudgeSolve(const ProblemOutcome& problem, SolveOutcome& into);

}  // namespace qesh
