// Building and writing every export table of a large project: 10 soundings of 2000 points each
// with their skin-friction and Frank and Zhao profiles (pile-model method), the sounding tables,
// and a 100 x 100 settlement map. Reports the time per export and the file size.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>

#include "tarvane/export/ExportTableCollection.h"
#include "tarvane/model/ValPressio.h"

using namespace OrvaExportDatas;

namespace {

// Both sizes multiply: 10 soundings of 2000 points give 20,000 points, and as many values in each
// of the seven profiles.
constexpr int kSoundings = 10;
constexpr int kPoints = 2000;

struct Project {
    std::vector<CValPressio> soundings;
    // Indexed by profile, then sounding, then point: profiles[k][s][i].
    std::vector<std::vector<double>> profiles[7];
    std::vector<double> mapX, mapY;
    std::vector<std::vector<double>> map;

    Project()
    {
        for (int s = 0; s < kSoundings; ++s) {
            CValPressio sounding;
            for (int i = 0; i < kPoints; ++i) {
                // Depths run from 0.05 to 100 in steps of 0.05, so no point lies at zero.
                const double z = 0.05 * (i + 1);
                // The sounding number shifts the second argument by 0.01, so the soundings differ.
                // The last argument is true for i = 1991 to 1999, the deepest nine points.
                sounding.AddPoint(z, 0.5 + 0.001 * i + 0.01 * s, 5.0 + 0.013 * i, i % 7, 18.0, 0.3, 0.0, i > kPoints - 10);
            }
            soundings.push_back(sounding);
            for (int k = 0; k < 7; ++k) {
                std::vector<double> values(kPoints);
                // Finite, varied numbers without physical meaning: k changes the sine's frequency
                // and s its offset. Profile 0 is later passed as depths, although it falls again
                // after about i = 1571.
                for (int i = 0; i < kPoints; ++i)
                    values[static_cast<size_t>(i)] = std::sin(0.001 * i * (k + 1)) + 0.1 * s;
                profiles[k].push_back(values);
            }
        }
        for (int i = 0; i < 100; ++i) {
            mapX.push_back(i * 0.5);
            mapY.push_back(i * 0.25);
        }
        // All 10,000 map cells hold the same number, so each costs the same to format.
        map.assign(100, std::vector<double>(100, 1.234567));
    }
};

// Built on the first call and shared by the benchmarks, which call this before their timed loops
// so that the construction is not measured.
const Project& TheProject()
{
    static const Project project;
    return project;
}

// Appends without clearing, so the caller must pass an empty collection or the tables of
// successive calls pile up.
void BuildAll(CExportTableCollection& tables, const Project& p)
{
    for (int s = 0; s < kSoundings; ++s) {
        const std::string suffix = std::to_string(s + 1);
        const auto& v = p.profiles;
        const size_t k = static_cast<size_t>(s);
        tables.AddDeepPressioSoundingTableWithSuffix(p.soundings[k], suffix);
        tables.AddInclusionSoundingTable(p.soundings[k]);
        tables.AddSoilFrictionTableFromValues(10, v[0][k], v[1][k], v[2][k], v[3][k], v[4][k], v[5][k], v[6][k], suffix);
        tables.AddFrankZhaoSettlementTableFromValues(v[0][k], v[1][k], v[2][k], v[3][k], v[4][k], v[5][k], v[6][k], suffix);
    }
    tables.AddEmbankmentIsoTable(p.mapX, p.mapY, p.map, "(cm)");
}

void BuildTables(benchmark::State& state)
{
    const Project& p = TheProject();
    for (auto _ : state) {
        // A new collection for each iteration; its destruction at the end of the body is timed as
        // well.
        CExportTableCollection tables;
        BuildAll(tables, p);
        // Keeps the compiler from discarding the result as unused.
        benchmark::DoNotOptimize(tables.tables.size());
    }
}
BENCHMARK(BuildTables)->Unit(benchmark::kMillisecond);

void WriteCsvFile(benchmark::State& state)
{
    const Project& p = TheProject();
    CExportTableCollection tables;
    // Built once outside the loop, so the timing covers producing the text and writing it, not
    // building the tables.
    BuildAll(tables, p);
    // The process number in the name keeps two benchmark runs at the same time from replacing each
    // other's file.
    const auto path = std::filesystem::temp_directory_path() / ("tarvane-export-bench-" + std::to_string(::getpid()) + ".csv");
    size_t bytes = 0;
    for (auto _ : state) {
        if (!tables.WriteCsvFile(path.string()))
            state.SkipWithError("the CSV file could not be written");
        bytes = std::filesystem::file_size(path);
    }
    std::filesystem::remove(path);
    state.counters["tables"] = static_cast<double>(tables.tables.size());
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
    // Each iteration writes the same number of bytes, so the total is a product: 50 iterations of
    // 2 MB count as 100 MB, from which the library derives the throughput.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(WriteCsvFile)->Unit(benchmark::kMillisecond);

// The whole export as the user waits for it after a calculation and a CSV command: build, copy
// for the dialog, write.
void BuildCopyAndWrite(benchmark::State& state)
{
    const Project& p = TheProject();
    const auto path = std::filesystem::temp_directory_path() / ("tarvane-export-bench-all-" + std::to_string(::getpid()) + ".csv");
    for (auto _ : state) {
        CExportTableCollection main;
        BuildAll(main, p);
        CExportTableCollection dialog;
        // A deep copy that clones each table. Moving the collection instead would drop that cost
        // from the measurement.
        dialog = main;
        if (!dialog.WriteCsvFile(path.string()))
            state.SkipWithError("the CSV file could not be written");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BuildCopyAndWrite)->Unit(benchmark::kMillisecond);

} // namespace
