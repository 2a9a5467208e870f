// Opening the largest figures the reader accepts, as res-qesh opens them: the file read, its items
// sorted and placed, and the page image drawn. Two files: a page of 119,990 lines (under the
// reader's limit of 120,000 items a page) and a text item of 10 MB. Each must open in at most 2 s
// and 200 MB on the reference machine; the benchmark prints "x_2s" (its time over 2 s) and
// "peak_x_200MB" (the growth of the process's peak memory over 200 MB).
#include <benchmark/benchmark.h>

#include "platform/core/bench/BenchIterations.h"

#include <QGuiApplication>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/core/AtomicFile.h"
#include "platform/qt/QtRender.h"
#include "viewer/FeldrinDoc.h"
#include "viewer/PageImage.h"
#include "viewer/PageModel.h"

namespace {

QGuiApplication& Application()
{
    static int argc = 1;
    static char name[] = "res-qesh-bench";
    static char* argv[] = {name, nullptr};
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(argc, argv);
    // The font database is loaded once per program, at its first text: not a cost of the figure.
    static const bool fontsReady = [] {
        platform::paintToImage(10, 10, [](platform::DeviceContext& dc) { dc.textOut(0, 0, "x"); });
        return true;
    }();
    (void)fontsReady;
    return app;
}

std::string Header()
{
    return " CLEARSCREEN\n COORDONNEES\n1\n0\n0\n100\n100\n FENETRE\n10\n10\n800\n1100\n SETFONT\nArial\n0\n14\n0\n1\n";
}

// A polyline of 119,990 segments zigzagging over the page.
std::string ManyLines()
{
    std::string text = Header() + " MOVETO\n10\n10\n";
    for (int k = 0; k < 119990; ++k)
        text += " LINETO\n" + std::to_string(10 + (k * 7) % 790) + "\n" + std::to_string(10 + (k * 13) % 1090) + "\n";
    return text;
}

std::string HugeText()
{
    return Header() + " MOVETO\n20\n20\n TEXTE\n " + std::string(10u << 20, 'x') + "\n";
}

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void OpenFigure(benchmark::State& state, const std::string& figure)
{
    Application();
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("res-qesh-bench-" + std::to_string(::getpid()) + ".gra1");
    platform::WriteFileAtomically(file, figure);
    const long before = PeakKilobytes();
    double seconds = 0;
    for (auto _ : state) {
        timespec start{}, end{};
        clock_gettime(CLOCK_MONOTONIC, &start);
        qesh::DrawingStore store;
        resqesh::ReadDrawingFile(file, 0, store);
        resqesh::SortTextItemsFirst(store);
        resqesh::NormalizePagePositions(store, false);
        const platform::Size size = resqesh::PageImageSize(1);
        const QImage image = platform::paintToImageOnOneThread(size.width, size.height, [&](platform::DeviceContext& dc) {
            resqesh::DrawContext context;
            resqesh::DrawPageImage(dc, store, 0, context);
        });
        benchmark::DoNotOptimize(image.constBits());
        clock_gettime(CLOCK_MONOTONIC, &end);
        seconds += static_cast<double>(end.tv_sec - start.tv_sec) + 1e-9 * static_cast<double>(end.tv_nsec - start.tv_nsec);
    }
    std::filesystem::remove(file);
    state.counters["x_2s"] = seconds / static_cast<double>(state.iterations()) / 2.0;
    state.counters["peak_x_200MB"] = static_cast<double>(PeakKilobytes() - before) / (200.0 * 1024.0);
}

void OpenAFigureOf119990Lines(benchmark::State& state) { OpenFigure(state, ManyLines()); }
BENCHMARK(OpenAFigureOf119990Lines)->Unit(benchmark::kMillisecond)->Iterations(benchiterations::Fixed(1));

void OpenAFigureWithA10MBText(benchmark::State& state) { OpenFigure(state, HugeText()); }
BENCHMARK(OpenAFigureWithA10MBText)->Unit(benchmark::kMillisecond)->Iterations(benchiterations::Fixed(1));

} // namespace
