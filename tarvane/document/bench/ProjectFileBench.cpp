// Reading and writing a large project: ten deep pressuremeter soundings of 2000 points each with
// their imposed values and coefficients of variation, and a group of 30 piles with their load cases.

#include <benchmark/benchmark.h>

#include "platform/core/bench/BenchIterations.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <functional>
#include <limits>
#include <cstdio>
#include <cstdint>
#include <string>

#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ProjectReset.h"
#include "tarvane/model/Projet.h"

namespace {

CProjet LargeProject(int pointsPerSounding = 2000)
{
    CProjet project;
    ResetProjectRecords(project);
    project.calcModule = 1;
    project.ConfigSortie.g_testKind = 0;
    project.ConfigSortie.g_foundationKind = 5;
    project.ConfigSortie.g_standard = 10;
    std::vector<CValPressio>& soundings = project.DonneesGenerales.GetSoundings(kSoundingPressioDeep);
    soundings.resize(10);
    project.imposedPressioProf.resize(10);
    auto& pl = project.StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_PROF_PL];
    auto& em = project.StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_PROF_E];
    pl.resize(10);
    em.resize(10);
    for (std::size_t s = 0; s < 10; ++s) {
        CValPressioAppender points(soundings[s]);
        for (int i = 0; i < pointsPerSounding; ++i) {
            const double z = 0.01 * (i + 1);
            points.AddPoint3Flag(z, 0.5 + 0.001 * i, 5.0 + 0.01 * i, 1.0 + (i % 7), false);
            pl[s].push_back(0.1);
            em[s].push_back(0.2);
        }
        project.imposedPressioProf[s].AddInterval(1.0, 2.5, 40.0, 1, 1.2, 0);
    }
    CGroupePieux& group = project.GroupePieux;
    group.dProfondeurBase = 1.5;
    for (int p = 0; p < 30; ++p) {
        CLignePieu row;
        row.position = CPointReel(1.2 * (p % 6), 1.2 * (p / 6));
        row.dLongueur = 12.0;
        row.dDiametre = 0.6;
        row.dIw = row.dIv = 636172.5124;
        row.dIt = 1272345.0248;
        row.dEyCourtTerme = 30000.0;
        row.dEyLongTerme = 10000.0;
        group.AddPile(row);
    }
    for (int c = 0; c < 20; ++c)
        group.AddLoadCase(10.0 * c, 5.0, 3000.0 + c, 100.0, 50.0, 0.0, 3, 0, 2.0, false);
    return project;
}

double SecondsOf(const std::function<void()>& f)
{
    double best = 1e300;
    for (int round = 0; round < 3; ++round) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

// A plain writer of the same points: one snprintf per line into one string, widened to UTF-16.
std::string PlainWrite(const CProjet& project)
{
    std::string text;
    char line[160];
    for (const CValPressio& s : project.DonneesGenerales.GetSoundings(kSoundingPressioDeep))
        for (int i = 0; i < s.Count(); ++i) {
            const auto k = static_cast<std::size_t>(i);
            const int n = std::snprintf(line, sizeof line, "%f %f %f %f %d\n", s.vProfondeur[k], s.vValeur1[k],
                                        s.vValeur2[k], s.vValeur3[k], s.vbAjoute[k] ? 1 : 0);
            text.append(line, static_cast<std::size_t>(n));
        }
    std::string bytes(2 * text.size(), '\0');
    for (std::size_t k = 0; k < text.size(); ++k)
        bytes[2 * k] = text[k];
    return bytes;
}

// Target: within 3 times of the plain writer, taken per byte: it writes the sounding rows only,
// the file also holds the tables and the other sections.
void BM_WriteLargeProject(benchmark::State& state)
{
    const CProjet project = LargeProject();
    const double plainBytes = static_cast<double>(PlainWrite(project).size());
    const double fileBytes = static_cast<double>(WriteProjectFile(project).size());
    const double plain =
        SecondsOf([&] { benchmark::DoNotOptimize(PlainWrite(project)); }) * fileBytes / plainBytes;
    double seconds = 0.0;
    for (auto _ : state)
        seconds = SecondsOf([&] { benchmark::DoNotOptimize(WriteProjectFile(project)); });
    state.counters["write_ms"] = seconds * 1e3;
    state.counters["plain_write_ms"] = plain * 1e3;
    state.counters["ratio_to_plain_write"] = seconds / plain;
}
BENCHMARK(BM_WriteLargeProject)->Unit(benchmark::kMillisecond);

// The bulk read of the same file, the least any reader does: its UTF-16 text narrowed in one pass
// (the file is ASCII here), then every number parsed with std::from_chars in one sweep of the whole
// text, with no line cut out and nothing stored.
double BulkRead(const std::string& bytes)
{
    const std::size_t units = bytes.size() / 2;
    std::string text(units, '\0');
    for (std::size_t k = 0; k < units; ++k)
        text[k] = bytes[2 * k];
    double sum = 0.0;
    const char* p = text.data();
    const char* const e = p + text.size();
    while (p < e) {
        const char c = *p;
        if (!((c >= '0' && c <= '9') || c == '-' || c == '.')) {
            ++p;
            continue;
        }
        double v = 0.0;
        const auto r = std::from_chars(p, e, v);
        if (r.ec == std::errc())
            sum += v;
        p = r.ptr == p ? p + 1 : r.ptr;
    }
    return sum;
}

// A hash of what was read: the file the project read writes again holds every stored number.
std::string ReadHash(const std::string& bytes)
{
    CProjet project;
    ResetProjectRecords(project);
    ReadReport report;
    ReadProjectFile(project, bytes, report);
    std::uint64_t hash = 1469598103934665603ull;
    for (const char c : WriteProjectFile(project))
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char text[32];
    std::snprintf(text, sizeof text, "read hash %016llx", static_cast<unsigned long long>(hash));
    return text;
}

// The read against the bulk read of the same file, with the hash of what was read (the same
// before and after a change of the reader). Target: within 2.5 times of the bulk read.
void ReadAgainstBulk(benchmark::State& state, int pointsPerSounding)
{
    const std::string bytes = WriteProjectFile(LargeProject(pointsPerSounding));
    // Both reads in every iteration, the best of each kept: a machine busy for a while slows both.
    double bulk = std::numeric_limits<double>::infinity();
    double seconds = std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        bulk = std::min(bulk, SecondsOf([&] { benchmark::DoNotOptimize(BulkRead(bytes)); }));
        seconds = std::min(seconds, SecondsOf([&] {
                               CProjet project;
                               ResetProjectRecords(project);
                               ReadReport report;
                               benchmark::DoNotOptimize(ReadProjectFile(project, bytes, report));
                           }));
    }
    state.counters["read_ms"] = seconds * 1e3;
    state.counters["bulk_read_ms"] = bulk * 1e3;
    state.counters["ratio_to_bulk_read"] = seconds / bulk;
    state.counters["ratio_to_target_2.5"] = seconds / bulk / 2.5;
    state.SetLabel(ReadHash(bytes));
}

// Ten soundings of 2000 points and the pile group.
void BM_ReadLargeProject(benchmark::State& state)
{
    ReadAgainstBulk(state, 2000);
}
BENCHMARK(BM_ReadLargeProject)->Iterations(benchiterations::Fixed(5))->Unit(benchmark::kMillisecond);

// Ten soundings of 10000 points.
void BM_ReadProject10000PointsPerSounding(benchmark::State& state)
{
    ReadAgainstBulk(state, 10000);
}
BENCHMARK(BM_ReadProject10000PointsPerSounding)->Iterations(benchiterations::Fixed(3))->Unit(benchmark::kMillisecond);

} // namespace
