// The longest footing page: ten load cases under NF P 94-262 with the seismic checks, painted on the
// Qt image device, page by page (the figure is per page).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "platform/gfx/RecordingDC.h"
#include "platform/qt/QtRender.h"
#include "tarvane/sheets/result/ResultSheet.h"

#include "../tests/ResultProjects.h"

static void BM_LongestFootingPage(benchmark::State& state)
{
    int argc = 1;
    char name[] = "tarvane_sheets_result_bench";
    char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    static auto computed = resultsheettest::Compute("semelle-pressio.tvx", [](CProjet& p) { resultsheettest::MakeLongFootingCase(p, 10); });
    CProjet& project = *computed.project;
    const int pages = ResultSheetPageCount(project);
    int page = 0;
    for (auto _ : state) {
        QImage image = platform::paintToImage(750, 1060, [&](platform::DeviceContext& dc) { DrawResultPage(dc, project, page); });
        benchmark::DoNotOptimize(image);
        page = (page + 1) % pages;
    }
    state.counters["pages"] = pages;
    state.SetLabel("per page painted");
}
BENCHMARK(BM_LongestFootingPage)->Unit(benchmark::kMillisecond);

// The parts of that figure: the page count alone (the painters on a device that draws nothing),
// and one page recorded without pixels.
static void BM_LongestFootingPageCount(benchmark::State& state)
{
    static auto computed = resultsheettest::Compute("semelle-pressio.tvx", [](CProjet& p) { resultsheettest::MakeLongFootingCase(p, 10); });
    for (auto _ : state)
        benchmark::DoNotOptimize(ResultSheetPageCount(*computed.project));
}
BENCHMARK(BM_LongestFootingPageCount)->Unit(benchmark::kMillisecond);

static void BM_LongestFootingPageRecorded(benchmark::State& state)
{
    static auto computed = resultsheettest::Compute("semelle-pressio.tvx", [](CProjet& p) { resultsheettest::MakeLongFootingCase(p, 10); });
    for (auto _ : state) {
        platform::RecordingDC dc;
        DrawResultPage(dc, *computed.project, 0);
        benchmark::DoNotOptimize(dc.calls().size());
    }
}
BENCHMARK(BM_LongestFootingPageRecorded)->Unit(benchmark::kMillisecond);
