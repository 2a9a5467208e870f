/*
 * Returns a problem's bending-pile side to its defaults and rounds values to given decimals.
 */
#include "corvex/ProblemRecords.h"

#include <cmath>

namespace corvex {

// ProblemMode, UnitSystem, FileVersion and NembraShowsProfiles also keep their values.
void CorvexProblem::ResetForNewDocument()
{
    ResultsValid = false;
    EngineResultsLoaded = false;
    DepthTable.Clear();
    Stations = StationTable{};
    BendingPileData = BendingPileValues{};
    BendingPileEngineData = BendingPileValues{};
    DisplacementExtremes = Extremes{};
    MomentExtremes = Extremes{};
    DocumentPath = kNewDocumentPath;
    DocumentFileName.clear();
}

double RoundToDecimals(double x, int n)
{
    // With n = 1, -0.25 gives floor(-2.0) / 10 = -0.2.
    const double scale = std::pow(10.0, n);
    return std::floor(x * scale + 0.5) / scale;
}

}  // namespace corvex
