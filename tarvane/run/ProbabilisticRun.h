#pragma once
// The probabilistic approach ("Approche probabiliste"): every value of the current sounding is a
// random input with its own coefficient of variation (the probabilistic store). For each input the
// calculation runs twice, with the input moved down and then up by one standard deviation; a last run
// with the nominal data gives the means. Each bearing and settlement result, per load case, then gets
// a probability law (CLoiProba) and the result record's two charts receive its cumulative curves.
//
//   RunProbabilisticCalculation(*calcul, host);      // every core the process may run on
//   RunProbabilisticCalculation(*calcul, host, 1);   // one thread: the same results, bit for bit
//
// The 2N perturbed runs are independent: each works on a copy of the project (one per worker), so they
// may run in parallel. The runs are cut into fixed blocks in run order and the results are stored by
// run index, so the laws do not depend on the number of threads. Between blocks the host is told the
// runs done and asked whether to cancel. The project itself is never perturbed: after a success, a
// failure or a cancel it holds its own values.

#include <vector>

class CCalcul;
class CLoiProba;
class CProjet;
class CalculationRunHost;

// One random input and its standard deviation: a value of the sounding (column 1 to 6 of point `point`,
// or the uniform value when column is 0), or, for stone columns, a parameter of the columns
// (`parameter` 0 diameter, 1 oedometric modulus, 2 friction angle, 3 Pl*, 4 rheological coefficient;
// -1 for a sounding value).
struct ProbabilisticInput {
    int column = 0;
    int point = 0;
    double sigma = 0.0;
    int parameter = -1;
};

// The inputs of the mode of `project`, in run order; empty when the mode has no probabilistic
// approach (`supported` false) or its sounding has no value.
std::vector<ProbabilisticInput> EnumerateProbabilisticInputs(CProjet& project, bool& supported);

// Runs the approach on the current project. `threads` 0 takes every core of the process's
// CPU affinity (platform::UsableCores). False when the mode has no
// probabilistic approach (message shown), a run failed (its messages shown) or the host cancelled.
// When `made` is given it receives one entry per run (2i: input i moved down, 2i + 1: up), 1 for a
// run that was computed, 2 for one computed on the bearing capacity of the nominal run (a footing
// whose bearing capacity does not read the input), 0 for one whose results were the nominal run's (an
// input the calculation does not read, or that its deviation does not move).
bool RunProbabilisticCalculation(CCalcul& calcul, CalculationRunHost& host, int threads = 0,
                                 std::vector<char>* made = nullptr);

// The two charts of the result record of `project` from the laws of each load case (bearing, then
// settlement), as the approach fills them after its runs: texts by mode, one curve per case and law,
// pens, and the markers at the reference value and at 50 %.
void FillProbabilisticCharts(CProjet& project, const std::vector<CLoiProba>& bearingLaws,
                             const std::vector<CLoiProba>& settlementLaws);
