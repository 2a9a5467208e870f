// The longest footing page: ten load cases under NF P 94-262 with the seismic checks, painted on the
// Qt image device, page by page (the figure is per page).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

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
