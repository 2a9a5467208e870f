#pragma once

#include <vector>

class CConfigSortie;
class CFeuilleResultat;
class CValOedo;

// One-dimensional consolidation of the oedometric profile in time, and secondary compression, for every
// result point of the embankment calculation (the time-dependent half of
// CCalculRemblaiOedo::ComputeOedometricSettlement).

// The instants of the time stepping: 0, then steps of dt until the first instant at or beyond the
// larger of one year and every result time; never more than maxInstants instants. dt must be positive.
std::vector<double> BuildConsolidationInstants(double dt, const std::vector<double>& resultTimes, int maxInstants);

// Advances the excess pore pressures of every node over the instants of pResultat->vTempsOedo, from the
// nodes, stress increments and primary settlements already in the record, and writes the degrees of
// consolidation (per instant and at the result times), the times the targets are reached, the start of
// secondary settlement and the secondary settlements. The degree of a point is that of its settlement:
// the sum of the intervals' primary settlements each times its own degree, over the point's primary
// settlement; the settlement at an instant is that degree times the primary settlement. qPrime is the reference pressure q0 / 100 (kPa)
// the excess pressures are expressed in, profileHeight the height H of the profile.
//
// The node loop of each point and instant runs in parallel (TBB) over fixed chunks of nodes whose sums
// are merged in chunk order: the results do not depend on the number of threads.
void RunOedometricConsolidation(CFeuilleResultat& result, const CValOedo& sounding, const CConfigSortie& config,
                                double qPrime, double profileHeight);

// Interior nodes handled by one task of the parallel node loop; the loop runs on the calling thread alone
// while the profile holds no more than one chunk.
inline constexpr int kConsolidationChunk = 128;

// Whether a consolidation target is left unreached by the instants computed: a degree (percent, when
// `isDegree`) above the degree `lastDegree` (0 to 1) reached at the last instant, or a residual primary
// settlement (cm) below the one left then of the point's primary settlement `primary` (m). The time of
// such a target stays 0: it is not an error of the calculation but a time beyond its last instant.
inline bool ConsolidationTargetUnreached(double target, bool isDegree, double lastDegree, double primary)
{
    return isDegree ? lastDegree < target / 100.0 : (1.0 - lastDegree) * primary * 100.0 > target;
}
