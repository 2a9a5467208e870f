// Speed of a whole engine run on a 20-sub-layer study with ten load periods (the size of the
// consolidation program's settlement-time series, which runs the engine 100 times in a row).
#include "engines/lumarel/LumarelEngine.h"

#include "platform/core/NumberText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string TwentySubLayerStudy() {
    std::string input = "Vingt sous-couches, dix periodes\n3, 20, 3, 30.0, 28.0, 9.81, 3,\n";
    for (int k = 1; k <= 20; ++k)
        input += platform::StringPrintf("%d, %.10f, %d, 0.0,\n", k, 30.0 - k, k <= 8 ? 1 : (k <= 14 ? 2 : 3));
    input += "1, 1, 9, 2,\n2, 9, 15, 2,\n3, 15, 21, 1,\n"
             "1, 17.0, 1.4, 0.42, 0.06, 0.00000003, 0.00000015,\n"
             "2, 18.0, 1.0, 0.30, 0.05, 0.00000006, 0.0000003,\n"
             "3, 18.5, 0.8, 0.22, 0.04, 0.0000001, 0.0000005,\n"
             "1, 10, 20,\n1,\n3,\n10";
    const double year = 31536000.0;
    for (double t : {1.0 / 12, 0.25, 0.5, 1.0, 2.0, 3.0, 5.0, 10.0, 20.0, 50.0})
        input += platform::StringPrintf(", %.10f", t * year);
    input += ",\n0.0, 3.0, 20.0,\n";
    return input;
}

void WholeRunOfTwentySubLayersAndTenPeriods(benchmark::State& state) {
    const std::string input = TwentySubLayerStudy();
    for (auto _ : state) {
        const lumarel::EngineRun run = lumarel::RunConsolidation(input);
        if (run.status != lumarel::kSuccess) state.SkipWithError(run.error.c_str());
        benchmark::DoNotOptimize(run.results.data());
    }
}
BENCHMARK(WholeRunOfTwentySubLayersAndTenPeriods)->Unit(benchmark::kMillisecond);

}  // namespace
