#pragma once
// Two runs of calcul-qesh compared by what they computed, for the fuzz targets that run one deck two
// ways (its text, and the values of its cards as another reader reads them):
//
//   fuzz::Check(fuzz::SameRuns(fromText, fromValues), "the deck's values run as its text");
//
// A NaN is the same as a NaN: a value the deck makes NaN must be NaN both ways.
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engines/qesh/EngineRun.h"

namespace fuzz {

inline bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Why the problems of a run found no equilibrium, as calcul-qesh says it, each problem named by its
// place (a reader may number its problems otherwise than the deck's cards).
inline std::string FailureByPlace(std::vector<qesh::ProblemOutcome> problems)
{
    for (std::size_t i = 0; i < problems.size(); ++i)
        problems[i].number = static_cast<int>(i) + 1;
    return qesh::NonConvergence(problems);
}

// One problem computed alike: constants, station values as solved, the outcome of the iterations
// and the results of every station.
inline bool SameProblem(const qesh::ProblemOutcome& p, const qesh::ProblemOutcome& q)
{
    const qesh::Constants &k = p.constants, &l = q.constants;
    if (k.increments != l.increments || !Same(k.h, l.h) || !Same(k.maxDeflection, l.maxDeflection) ||
        !Same(k.tolerance, l.tolerance) || !Same(k.modulus, l.modulus) || !Same(k.width, l.width))
        return false;
    const qesh::Solution &s = p.solution, &r = q.solution;
    if (s.reportedIteration != r.reportedIteration || s.offCurves != r.offCurves || s.exceeded != r.exceeded ||
        s.unclosed != r.unclosed || s.finite != r.finite)
        return false;
    if (p.data.size() != q.data.size() || p.stations.size() != q.stations.size())
        return false;
    for (std::size_t j = 0; j < p.data.size(); ++j) {
        const qesh::StationValues &u = p.data[j], &v = q.data[j];
        if (!Same(u.f, v.f) || !Same(u.q, v.q) || !Same(u.s, v.s) || !Same(u.t, v.t) || !Same(u.r, v.r) ||
            !Same(u.p, v.p))
            return false;
    }
    for (std::size_t j = 0; j < p.stations.size(); ++j) {
        const qesh::StationResult &u = p.stations[j], &v = q.stations[j];
        if (u.station != v.station || !Same(u.x, v.x) || !Same(u.w, v.w) || !Same(u.slope, v.slope) ||
            !Same(u.moment, v.moment) || !Same(u.shear, v.shear) || !Same(u.reaction, v.reaction))
            return false;
    }
    return true;
}

// Two runs ended alike and computed the same problems (SameProblem), with the same reason of a
// failure and the same station table.
inline bool SameRuns(const qesh::RunOutput& a, const qesh::RunOutput& b)
{
    if (a.status != b.status || a.stationTable != b.stationTable || a.problems.size() != b.problems.size() ||
        FailureByPlace(a.problems) != FailureByPlace(b.problems))
        return false;
    for (std::size_t i = 0; i < a.problems.size(); ++i)
        if (!SameProblem(a.problems[i], b.problems[i]))
            return false;
    return true;
}

} // namespace fuzz
