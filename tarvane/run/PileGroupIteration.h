#pragma once
// The iteration of a pile group by the stiffness-matrix method: pile stiffnesses from the head
// torsors, the cap solved for every load case, until every case has converged or the configured
// number of passes is spent. The computation of the group is behind PileGroupSolver, so the pile-group
// run drives the real one and the tests a fake.
//
//   PileGroupIterationResult r = IteratePileGroup(solver, g_ConfigSortie.nMaxIterations);
//   if (r.failureTextId != 0) ... // warn with that text, hide the progress, end
//   if (!r.unconverged.empty()) ... // results shown, the cases named in a warning and marked
//
// A pass stops at the maximum count without relaxing; the cases that had not converged by then are
// named, so their results are never presented as final.

#include <string>
#include <vector>

class CTorseur;

class PileGroupSolver {
public:
    virtual ~PileGroupSolver() = default;
    virtual int LoadCaseCount() const = 0;
    // The head torsors of load case k, one per pile.
    virtual std::vector<CTorseur>& HeadTorsors(int k) = 0;
    virtual bool ComputePileStiffnesses() = 0;
    virtual bool SolveLoadCases() = 0;
    // Whether case k has converged between `previous` and `current`; when not, relaxes `current`.
    virtual bool CheckConvergenceAndRelax(int k, const std::vector<CTorseur>& previous, std::vector<CTorseur>& current,
                                          double tolerance) = 0;
    // The same test without relaxing.
    virtual bool HasConverged(int k, const std::vector<CTorseur>& previous, const std::vector<CTorseur>& current,
                              double tolerance) = 0;
};

struct PileGroupIterationResult {
    int passes = 0;
    int failureTextId = 0;        // 10131 stiffnesses failed, 10132 load cases not solved; 0 otherwise
    std::vector<int> unconverged; // load cases (from 0) not converged when the passes ran out
};

inline constexpr double kPileGroupTolerance = 0.1;

PileGroupIterationResult IteratePileGroup(PileGroupSolver& solver, int maxIterations);

// The warning naming the cases without converged results ("1, 3"), from the language files: the
// text of UnconvergedCasesTextId, which says one case or several.
std::string UnconvergedCasesWarning(const PileGroupIterationResult& result);
int UnconvergedCasesTextId(const PileGroupIterationResult& result);
