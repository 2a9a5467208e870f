#pragma once

// Largest counts that the project reader accepts from a file. A count is outside input: a damaged
// file may say -3 or 2000000000. Rows beyond a limit are read and ignored, and the reader reports it;
// the limits are far above what a project holds, and the fixed tables of the records set the others.
namespace project_limits {

inline constexpr int kSoundingsPerKind = 1000;      // soundings of kind 5 or 6, imposed-value lists
inline constexpr int kPointsPerSounding = 10000;    // CValPressio::kMaxPoints
inline constexpr int kIntervalsPerList = 10000;     // imposed-value intervals of one sounding
inline constexpr int kOedometricLayers = 10000;
inline constexpr int kLoadCases = 10000;            // footing, single pile, pile group
inline constexpr int kPiles = 10000;
inline constexpr int kDisplacementCases = 1000;
inline constexpr int kDisplacementPoints = 10000;
inline constexpr int kPileTypeIntervals = 15;       // CFondationProf::kMaxIntervalles
inline constexpr int kFrictionLayers = 20;          // CSolsFn::kMaxLayers
inline constexpr int kModulusPoints = 10000;        // Eb by depth
inline constexpr int kResultEntries = 10000;        // embankment result points, times and levels
inline constexpr int kIsoBaseColours = 200;         // CConfigSortie::kMaxIsoSteps
inline constexpr int kIsoGrid = 2000;               // iso-value grid nodes along X or Y
inline constexpr int kSettlementSublayers = 100000;

} // namespace project_limits
