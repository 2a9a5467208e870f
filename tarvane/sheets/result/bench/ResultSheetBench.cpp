// The longest footing page: ten load cases under NF P 94-262 with the seismic checks, painted on the
// Qt image device, page by page (the figure is per page); and every page of the samples and of a
// group of 64 piles printed on the Qt PDF device as the print command maps them (target: 50 ms a page),
// and the probabilistic pages whose charts mark points.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPdfWriter>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/gfx/RecordingDC.h"
#include "platform/qt/QtRender.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/StockApprProba.h"
#include "tarvane/sheets/result/ResultSheet.h"
#include "platform/core/bench/LoopTime.h"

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

namespace {

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "tarvane_sheets_result_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Every result page of the project on a PDF writer at 600 dpi, A4 with margins of 1 cm, the page's
// 750 x 1060 window mapped onto it as the print command maps it; the document.
QByteArray PrintPages(CProjet& project, int pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        platform::paintPages(writer, pages, [&](platform::DeviceContext& dc, int page) {
            const platform::DeviceInfo& d = dc.device();
            const double perMm = d.widthPixels / d.widthMm;
            const int margin = static_cast<int>(10 * perMm);
            dc.setMapMode(platform::MapMode::Isotropic);
            dc.setWindowExtent(750, 1060);
            dc.setViewportExtent(d.widthPixels - 2 * margin, d.heightPixels - 2 * margin);
            dc.setViewportOrigin(margin, margin);
            dc.setWindowOrigin(0, 0);
            DrawResultPage(dc, project, page);
        });
    }
    return bytes;
}

// With TARVANE_BENCH_PDF_DIR set, the document is also kept there as NAME.pdf, to compare the
// pages drawn before and after a change.
void PrintedPages(benchmark::State& state, CProjet& project, const std::string& name)
{
    Application();
    const int pages = ResultSheetPageCount(project);
    QByteArray document;
    // The process's CPU time beside the wall time: on a loaded machine the wall time also counts
    // the turns of other programs.
    const std::clock_t cpuStart = std::clock();
    const benchtime::Loop loop(benchtime::Clock::Wall);
    for (auto _ : state)
        document = PrintPages(project, pages);
    const double msPerPage = loop.MsPerIteration(state) / pages;
    const double cpuMs = 1e3 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const qint64 size = document.size();
    if (const char* folder = std::getenv("TARVANE_BENCH_PDF_DIR")) {
        QFile file(QString::fromUtf8(folder) + "/" + QString::fromStdString(name) + ".pdf");
        if (file.open(QIODevice::WriteOnly))
            file.write(document);
    }
    state.counters["pages"] = pages;
    state.counters["ms_per_page"] = msPerPage;
    state.counters["ratio_to_50ms"] = msPerPage / 50.0;
    state.counters["pdf_kB"] = static_cast<double>(size) / 1e3;
    const double cpuPerPage = cpuMs / static_cast<double>(state.iterations()) / pages;
    state.counters["cpu_ms_per_page"] = cpuPerPage;
    state.counters["cpu_ratio_to_50ms"] = cpuPerPage / 50.0;
}

} // namespace

static void BM_PrintPileGroup64(benchmark::State& state)
{
    static std::unique_ptr<CProjet> group = resultsheettest::ComputedPileGroup(30, 8);
    if (!group) {
        state.SkipWithError("the pile group was not computed");
        return;
    }
    PrintedPages(state, *group, "pile-group-64");
}
BENCHMARK(BM_PrintPileGroup64)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_PrintSample(benchmark::State& state, const char* sample)
{
    auto computed = resultsheettest::Compute(sample);
    if (!computed.ran) {
        state.SkipWithError("the sample was not computed");
        return;
    }
    PrintedPages(state, *computed.project, sample);
}
BENCHMARK_CAPTURE(BM_PrintSample, footing, "semelle-pressio.tvx")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PrintSample, embankment, "remblai-pressio.tvx")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PrintSample, pile, "pieu-pressio.tvx")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PrintSample, pile_group, "groupe-pieux.tvx")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PrintSample, lateral_pile, "pieu-transversal.tvx")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PrintSample, stone_columns, "colonnes-ballastees.tvx")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PrintSample, rigid_inclusions, "inclusions-rigides.tvx")->Unit(benchmark::kMillisecond)->UseRealTime();

// The stone columns' page on a sounding of 80 points every 0.25 m: a value label a point on three curves,
// more than the plot has room for, each placed clear of the curves and of the others.
static void BM_PrintDenseSounding(benchmark::State& state)
{
    auto computed = resultsheettest::Compute("colonnes-ballastees.tvx", resultsheettest::MakeDenseColumnSounding);
    if (!computed.ran) {
        state.SkipWithError("the sample was not computed");
        return;
    }
    PrintedPages(state, *computed.project, "dense-sounding");
}
BENCHMARK(BM_PrintDenseSounding)->Unit(benchmark::kMillisecond)->UseRealTime();

// Probabilistic pages with crowded charts: the sample footing with both laws, its two load cases and
// coefficients of variation of 10 % on Pl and E, asking the values at 1 cm and 0.4 MPa (the labels of
// eight marked points placed clear of four curves a chart), and the sample inclusions asking the
// settlement at 5 %.
static void BM_PrintProbabilistic(benchmark::State& state, const char* sample, int settlementQuestion, double settlementTarget,
                                  int bearingQuestion, double bearingTarget)
{
    auto computed = resultsheettest::Compute(sample, [=](CProjet& p) {
        p.ConfigSortie.g_calcKind = 2;
        CStockApprProba& store = p.StockApprProba;
        store.nLoiSortie = 2;
        store.nCalculTassement = settlementQuestion;
        store.dValeurCibleTassement = settlementTarget;
        store.nCalculCapacite = bearingQuestion;
        store.dValeurCibleCapacite = bearingTarget;
        for (int table : {CStockApprProba::TAB_PRESSIO_PL, CStockApprProba::TAB_PRESSIO_E, CStockApprProba::TAB_IR_PL,
                          CStockApprProba::TAB_IR_E})
            for (std::vector<double>& sounding : store.vvTables[static_cast<std::size_t>(table)])
                std::fill(sounding.begin(), sounding.end(), 10.0);
    });
    if (!computed.ran) {
        state.SkipWithError("the sample was not computed");
        return;
    }
    PrintedPages(state, *computed.project, std::string(sample) + "-probabilistic");
}
BENCHMARK_CAPTURE(BM_PrintProbabilistic, footing, "semelle-pressio.tvx", 3, 1.0, 3, 0.4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PrintProbabilistic, rigid_inclusions, "inclusions-rigides.tvx", 2, 5.0, 0, 0.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
