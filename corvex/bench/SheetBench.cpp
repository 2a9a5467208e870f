// The sheet of a 1000-station bending pile with its results: one repaint on a window-sized
// image (target 16 ms) and one page printed to PDF (target 0.5 s). Each prints its figure and
// its ratio to the target.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "corvex/CorvexView.h"
#include "corvex/Figures.h"
#include "corvex/ProblemRecords.h"
#include "corvex/SheetPainter.h"
#include "platform/qt/QtPainterDC.h"

namespace {

// Creates the one QApplication on the first call and does nothing later. The arguments are static
// because Qt keeps referring to them for as long as the application lives.
void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "corvex_sheet_bench";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        // Has to precede the QApplication, which picks its platform when built. The last argument
        // 0 keeps a value already set in the environment.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static QApplication app(argc, argv);
    }
}

// Fills the problem by hand, results included, so the sheet can be drawn without running the
// engine.
corvex::CorvexProblem ThousandStations()
{
    corvex::CorvexProblem p;
    p.ProblemMode = corvex::kModeCorvex;
    p.UnitSystem = 0;
    p.ResultsValid = p.EngineResultsLoaded = true;
    corvex::BendingPileValues& b = p.BendingPileData;
    b.Diameter = 60.f, b.PileModulus = 300000.f, b.HorizontalLoad = 2000.f, b.PileLength = 1998.f;
    b.StationSpacing = 2.f;
    p.Stations.StationCount = 1000;
    auto& u = p.Stations.User;
    // Depths go from 0 to 1998 in steps of 2. The soil displacement is 2 down to station 249
    // (depth 498) and 0 from station 250; the displacement decays from 1.5 at the head, and the
    // moment is a damped sine.
    for (std::size_t k = 0; k < 1000; ++k) {
        const double z = 2.0 * static_cast<double>(k);
        u.Depth[k] = static_cast<float>(z);
        u.Kh[k] = 3.f;
        u.Pu[k] = 12.f;
        u.Y[k] = z < 500 ? 2.f : 0.f;
        u.Displacement[k] = static_cast<float>(1.5 * std::exp(-z / 300.0));
        u.Moment[k] = static_cast<float>(20.0 * std::sin(z / 200.0) * std::exp(-z / 600.0));
    }
    // The extremes are typed in, not searched for in the arrays, so changing the curves above does
    // not update them.
    p.DisplacementExtremes = {999, 0.0, 0, 1.5};
    p.MomentExtremes = {400, -5.0, 80, 14.0};
    return p;
}

// Takes seconds and prints milliseconds: a mean of 0.008 against a target of 0.016 prints 8.00 ms
// and a ratio of 0.50, and a ratio above 1 misses the target.
void Report(benchmark::State& state, const char* what, double seconds, double target)
{
    state.counters["ratio_to_target"] = seconds / target;
    std::printf("%s: %.2f ms (target %.0f ms, ratio %.2f)\n", what, seconds * 1e3, target * 1e3, seconds / target);
}

void BM_RepaintThousandStationSheet(benchmark::State& state)
{
    EnsureApplication();
    const corvex::CorvexProblem p = ThousandStations();
    QImage image(1100, 700, QImage::Format_ARGB32_Premultiplied);
    // The painter is local to the lambda, so it has finished with the image before the next call
    // fills it. Clearing the image counts as part of a repaint.
    auto paint = [&] {
        image.fill(Qt::white);
        QPainter painter(&image);
        platform::QtPainterDC dc(painter);
        corvex::PaintSheet(dc, corvex::SheetTransform::ForScreen(-30, 10), p, corvex::SheetLogos{},
                           corvex::DrawFigures);
    };
    paint();  // the fonts are loaded once, before the first measured paint
    double total = 0;
    int rounds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        paint();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++rounds;
    }
    // Gives the mean over the rounds. The library may call this function several times while it
    // settles the number of rounds, and each call prints its line.
    Report(state, "repaint of the 1000-station sheet", total / rounds, 0.016);
}
BENCHMARK(BM_RepaintThousandStationSheet)->Unit(benchmark::kMillisecond);

void BM_PrintThousandStationSheetToPdf(benchmark::State& state)
{
    EnsureApplication();
    corvex::CorvexProblem p = ThousandStations();
    // Each round writes over the same file, which is removed once, after the loop and outside the
    // measured time.
    const auto pdf = std::filesystem::temp_directory_path() / "corvex-sheet-bench.pdf";
    double total = 0;
    int rounds = 0;
    for (auto _ : state) {
        // The printer and the view are built inside the measured span, so the figure is that of a
        // whole print, not of the drawing alone.
        const auto start = std::chrono::steady_clock::now();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        corvex::CCorvexView view(p);
        view.SetFigures(corvex::DrawFigures);
        view.Print(printer);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++rounds;
    }
    std::filesystem::remove(pdf);
    Report(state, "page of the 1000-station sheet to PDF", total / rounds, 0.5);
}
BENCHMARK(BM_PrintThousandStationSheetToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
