#pragma once
// The two charts of a series of calculations, kept in the result record: the bearing chart
// (GraphiqueProfil) and the settlement chart (GraphiqueTassement), one curve per second-parameter
// value (per load case and value for a footing whose loads are checked), one point per value of the
// first parameter. Set up before the runs, one point collected after each phase of each run, and
// finished after the runs (pile trimming, stiffness lines of a load series).

#include <string>
#include <vector>

#include "tarvane/model/SeriesParameterNames.h"

class CConfigSortie;
class CFeuilleResultat;

enum class SeriesKind { Shallow, Pile, PileModel, StoneColumns, RigidInclusions, Nothing };

// What the charts need of the mode and the plan.
struct SeriesContext {
    SeriesKind kind = SeriesKind::Nothing;
    int module = 0;
    int test = 0;
    int standard = 0;
    int structure = 0;
    int curveChoice = 0;   // "Courbe à afficher"
    int refStressMethod = 0; // reference stress of the footing loads, 0 or 1
    int p1 = 0;            // code of the first parameter
    int p2 = 0;            // code of the second parameter, 0 without one
    int n = 0;             // last first-parameter index
    int m = 1;             // run lines
    double min1 = 0.0;
    double max1 = 0.0;
    std::vector<double> second; // the second parameter's value on each run line
    bool perCase = false;  // a footing whose loads are checked: one curve per load case and line
    int loadCases = 1;     // nW
    // Per load case (per-case curves only): its name as the series sheet heads its table ("Cas de charge
    // n° 1 ELS"), in the pages' language: the key's name of a curve that has no legend of its own.
    std::vector<std::string> loadCaseNames;
    // Per load case (per-case curves only): 1 where the case has no settlement, an ultimate case
    // outside NF P 94-262, whose points are left out of the settlement chart.
    std::vector<int> settlementNotComputed;
    bool material = false; // piles with the concrete check: the material-resistance curves
    int soundings = 1;     // per-sounding copies of the charts (piles)
    bool underFooting = false; // stone columns under a footing (else under a raft)

    int CurvesPerChart() const { return perCase ? m * loadCases : m; }
    bool SettlementNotComputed(int loadCase) const
    {
        return loadCase >= 0 && loadCase < static_cast<int>(settlementNotComputed.size()) &&
               settlementNotComputed[static_cast<std::size_t>(loadCase)] != 0;
    }
};

// "B = 0.4 m": the parameter `code` at `value`, as the charts name it (its symbol and unit), the value
// with the digits of the series table.
std::string SeriesValueText(int code, double value);

void SetUpSeriesCharts(CFeuilleResultat& res, const SeriesContext& ctx);
// Start of run line i: the per-case curves of the line get their case legend.
void StartLineCurves(CFeuilleResultat& res, const SeriesContext& ctx, int line);
void CollectBearingPoint(CFeuilleResultat& res, const SeriesContext& ctx, int line, int j, double x);
// May replace the settlement method of the mode by the one it plots.
void CollectSettlementPoint(CFeuilleResultat& res, const SeriesContext& ctx, CConfigSortie& config, int line, int j,
                            double x);
void FinishSeriesCharts(CFeuilleResultat& res, const SeriesContext& ctx);
