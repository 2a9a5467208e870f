#pragma once
// A series of calculations ("Série de calculs"): the calculation of the mode run for about a hundred
// values of a first varied parameter across its range, once more for every value of an optional second
// parameter, each run on working copies of the project's records. After every run the whole result
// record is copied into g_extraResults (run (i, j) at index i (n + 1) + j), and the values the two
// series charts plot are collected into the record's charts.
//
//   SeriesPlan plan;
//   std::string why;
//   if (!PlanSeries(g_ConfigSortie, plan, why)) ... // why says what to change
//   RunSeriesCalculation(*calcul, host);           // plans, runs, fills the copies and the charts
//
// The project's records keep their values, after a success, a failure and a cancel; only the
// settlement method of the mode may be replaced by the one the charts plot (as the mode's own rule).

#include <string>

#include "tarvane/model/SeriesRange.h"

class CCalcul;
class CConfigSortie;
class CalculationRunHost;

// The values of a series. The first parameter takes about a hundred values from its first to its last
// value: first + j h, the table value first + k step at j = k c, and the last value exactly the one
// typed, whether the range holds a whole number of computed steps (0.6 / 0.2 is 2.9999999999999996 in
// floating point: still three table steps) or ends between two (it is then one more value). A value is
// computed from the range, never accumulated, and kept to the digits a user types (SeriesRounded), so
// that the run at a value is the single run typed with it.
struct SeriesPlan {
    double first = 0.0;  // first value of the first parameter ("Valeur min")
    double last = 0.0;   // last value of the first parameter ("Valeur max")
    double step = 0.0;   // table step
    double h = 0.0;      // computed step; negative for a range given downwards
    int c = 1;           // computed values per table step (the table value k is the computed value k c)
    int n = 0;           // the first parameter takes the values FirstValue(j), j = 0 .. n
    double secondFirst = 0.0;
    double secondLast = 0.0;
    double secondStep = 0.0;
    int m = 1;           // number of second-parameter values (1 without a second parameter)

    double FirstValue(int j) const;
    double SecondValue(int i) const;
    int RunCount() const { return (n + 1) * m; }
};

// Upper bound of (n + 1) m: every run keeps a full copy of the result record.
inline constexpr int kMaxSeriesRuns = 10000;

// Plans the series of `config` before any run. False, with the reason in `message` (a formatted text
// of the language files), for a value that is not a finite number, a table step of 0 for a range of
// some width, a first or second parameter outside the catalogue, a second range that gives no value,
// or more than kMaxSeriesRuns runs. A table step below a hundredth of the range computes one value
// per table step; equal minimum and maximum give one run.
bool PlanSeries(const CConfigSortie& config, SeriesPlan& plan, std::string& message);

// Runs the series of the current project with the computation object of the mode. False when the
// settings were refused (message shown), the mode has no series, a run failed (its message shown) or
// the host cancelled; the series copies and the mode are then as before the call.
bool RunSeriesCalculation(CCalcul& calcul, CalculationRunHost& host);
