// The drawings that must keep up with the mouse and the printer: the input sketch of 20 sub-layers
// as the view repaints it while the mouse moves, the result pages, and four pages printed to PDF.
// Each prints its time and its ratio to the target (16 ms a frame, 1 s for the printing).
#include <benchmark/benchmark.h>

#include "lumarel/LumarelDrawing.h"
#include "lumarel/LumarelView.h"
#include "lumarel/ResultPages.h"
#include "platform/qt/QtPainterDC.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <filesystem>

namespace {

using namespace lumarel;

// Builds a study at the sub-layer limit: 20 is kMaxSubLayers, so one more Add would return false.
// Bottoms run from 29 m down to 10 m, and i % 3 spreads the three materials added below over the
// sub-layers.
LumarelStudy TwentySubLayers() {
    LumarelStudy s;
    s.ResetStudy();
    // Add appends after what is already there, so both counts go back to 0 first; entries left by
    // ResetStudy would otherwise use up some of the 20 places.
    s.sousCouches.SetCount(0);
    s.couches.SetCount(0);
    for (int i = 0; i < 20; ++i) s.sousCouches.Add(29.0 - i, i % 3, -1);
    // Sub-layer i lies between interfaces i + 1 and i + 2, so 1 to 11 takes sub-layers 0 to 9 and
    // 11 to 21 takes 10 to 19.
    s.couches.Add(1, 11);
    s.couches.Add(11, 21);
    for (int i = 0; i < 3; ++i) s.sols.Add(18, 1, 0.3, 0.03, 1e-7, 1e-6, i + 1);
    auto fill = std::make_unique<CCasChargeRemblaiTrapeze>();
    fill->m_dH = 3;
    fill->m_dB = 10;
    fill->m_dBg = fill->m_dBd = 6;
    fill->m_dGamma = 20;
    fill->SetPeriodCount(2);
    fill->SetPeriod(0, 1, CCasCharge::kMonths);
    fill->SetPeriod(1, 2, CCasCharge::kYears);
    fill->SetAbscissae({0.0});
    fill->SetName("Remblai");
    s.cas.push_back(std::move(fill));
    s.optionTempsTassement = true;
    return s;
}

// Results without an engine run, shaped to fit TwentySubLayers: 20 sub-layers, one case and its
// two periods in seconds (30 days, then 2 x 365 days). The settlements 0.20, 0.19 ... 0.01 add up
// to the total of 2.1.
ConsolidationResults MadeUpResults() {
    ConsolidationResults r;
    r.page.m_nSubLayers = 20;
    r.page.m_nCases = 1;
    r.page.m_nTimes[0] = 2;
    r.page.m_dTimes[0][0] = 2592000;
    r.page.m_dTimes[0][1] = 63072000;
    for (int i = 0; i < 20; ++i) r.page.m_dFinalSettlement[0][i] = 0.01 * (20 - i);
    r.page.m_dTotalSettlement[0] = 2.1;
    r.profileShown = true;
    r.profileFrom = -25;
    r.profileTo = 25;
    // A bell with its peak of 0.5 at k = 50, falling to about 0.0001 at k = 0.
    for (int k = 0; k < kProfilePoints; ++k) r.profile[std::size_t(k)] = 0.5 * std::exp(-((k - 50) * (k - 50)) / 300.0);
    r.curveCount = 1;
    for (int k = 0; k < kCurvePoints; ++k) r.curves[0][std::size_t(k)] = 2.1 * k / 99.0;
    return r;
}

void InputSketchWhileTheMouseMoves(benchmark::State& state) {
    const LumarelStudy s = TwentySubLayers();
    QImage image(1010, 810, QImage::Format_RGB32);
    int frame = 0;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        platform::QtPainterDC dc(painter);
        ProfileStyle style;
        // The highlight changes at each frame (1, 2 ... 20, 0, 1 ...), so consecutive frames do
        // not repeat the same drawing.
        style.highlight = HitResult{HitResult::kInterface, ++frame % 21};
        const DrawnProfile p = DrawInputSketch(dc, s, 1000, 280, 0, 0, style);
        // Keeps the compiler from dropping a result that nothing else reads.
        benchmark::DoNotOptimize(p.subLayerRects.data());
    }
}
BENCHMARK(InputSketchWhileTheMouseMoves)->Unit(benchmark::kMillisecond);

void ResultPagesPainted(benchmark::State& state) {
    const LumarelStudy s = TwentySubLayers();
    ResultPageSet pages;
    pages.SetRun(s, MadeUpResults());
    pages.Reset(1000);
    const PageEnvironment env{&s, "/tmp/etude.qvd", "", 5000};
    QImage image(1010, 1176, QImage::Format_RGB32);  // one page in a window of that size
    int count = 0;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        platform::QtPainterDC dc(painter);
        count = pages.DrawAll(dc, env);
    }
    // A repaint of the window draws all four pages (the off-screen ones are clipped).
    state.counters["pages"] = count;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(ResultPagesPainted)->Unit(benchmark::kMillisecond);

void FourPagesPrintedToPdf(benchmark::State& state) {
    const LumarelStudy s = TwentySubLayers();
    ResultPageSet pages;
    pages.SetRun(s, MadeUpResults());
    const PageEnvironment env{&s, "/tmp/etude.qvd", "", 5000};
    const auto path = std::filesystem::temp_directory_path() / "lumarel_bench_pages.pdf";
    for (auto _ : state) {
        // Built inside the loop, so opening the PDF and finishing it when the writer is destroyed
        // both count in the time; each iteration writes to the same path.
        QPdfWriter writer(QString::fromStdString(path.string()));
        writer.setResolution(300);
        PrintResultPages(pages, env, writer);
    }
    std::filesystem::remove(path);
}
BENCHMARK(FourPagesPrintedToPdf)->Unit(benchmark::kMillisecond);

class TargetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // The time per iteration comes in the unit the benchmark was registered with. It is in
            // ms only because each BENCHMARK here asks for kMillisecond; one registered without it
            // would get a wrong ratio.
            const double ms = run.GetAdjustedRealTime();
            const std::string name = run.benchmark_name();
            // The target is chosen by name: a benchmark with "Pdf" in its name gets 1000 ms, any
            // other 16 ms. A printing of 250 ms thus shows 0.250, a frame of 4 ms also 0.250.
            const double target = name.find("Pdf") != std::string::npos ? 1000.0 : 16.0;
            std::printf("%s: %.2f ms, %.3f of the %.0f ms target\n", name.c_str(), ms, ms / target, target);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Must exist before anything is painted, since Qt needs the application object for fonts. It
    // also takes Qt's own options out of argv before the benchmark library reads the rest.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
