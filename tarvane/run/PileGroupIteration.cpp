/*
 * Alternates between pile stiffnesses and the cap's solution until the head torsors of the load
 * cases hold still from one pass to the next. The solver owns the torsors and relaxes them in
 * place, so each pass starts from what the last one left. The result carries either a failure text
 * or the cases left unconverged, which the warning functions turn into a message.
 */
#include "tarvane/run/PileGroupIteration.h"

#include "tarvane/model/TextTable.h"
#include "tarvane/model/Torseur.h"
#include "platform/core/ListText.h"

PileGroupIterationResult IteratePileGroup(PileGroupSolver& solver, int maxIterations)
{
    PileGroupIterationResult result;
    const int cases = solver.LoadCaseCount();
    std::vector<std::vector<CTorseur>> previous(static_cast<std::size_t>(cases));
    for (;;) {
        // Copied before the solve, since HeadTorsors gives a reference to the solver's own list.
        for (int k = 0; k < cases; ++k)
            previous[static_cast<std::size_t>(k)] = solver.HeadTorsors(k);
        // On failure `passes` counts completed passes only and `unconverged` stays empty, so an
        // empty list alone does not mean convergence.
        if (!solver.ComputePileStiffnesses()) {
            result.failureTextId = 10131;
            return result;
        }
        if (!solver.SolveLoadCases()) {
            result.failureTextId = 10132;
            return result;
        }
        ++result.passes;
        // Tested after the solve: a maximum of 0 still runs one pass.
        if (result.passes >= maxIterations) {
            // No pass left: the cases still moving are named, not relaxed.
            for (int k = 0; k < cases; ++k)
                if (!solver.HasConverged(k, previous[static_cast<std::size_t>(k)], solver.HeadTorsors(k),
                                         kPileGroupTolerance))
                    result.unconverged.push_back(k);
            return result;
        }
        // The cases are tested in order; after the first that has not converged the others wait for
        // the next pass.
        bool all = true;
        for (int k = 0; k < cases && all; ++k)
            all = solver.CheckConvergenceAndRelax(k, previous[static_cast<std::size_t>(k)], solver.HeadTorsors(k),
                                                  kPileGroupTolerance);
        if (all)
            return result;
    }
}

std::string UnconvergedCasesWarning(const PileGroupIterationResult& result)
{
    std::vector<std::string> cases;
    for (int k : result.unconverged)
        cases.push_back(std::to_string(k + 1));
    // Both texts receive the pass count first, then the case list.
    return FormatText(UnconvergedCasesTextId(result), result.passes, platform::JoinedList(cases));
}

int UnconvergedCasesTextId(const PileGroupIterationResult& result)
{
    return result.unconverged.size() == 1 ? TextId(52108) : TextId(10296);
}
