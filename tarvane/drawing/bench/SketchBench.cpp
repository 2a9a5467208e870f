// The largest data sketch, a pile group of 30 piles over a 2000-point pressuremeter sounding, drawn on
// the Qt image device as the view draws it while the mouse moves. The sketch must stay well under one
// frame of 16 ms; the ratio to that figure is reported.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "../tests/SketchProjects.h"
#include "platform/qt/QtPainterDC.h"
#include "tarvane/drawing/DiagrammeValPressio.h"

namespace {

void PileGroupSketchOnImage(benchmark::State& state)
{
    sketchtest::LoadTexts();
    CProjet p;
    sketchtest::SetMode(p, 1, 0, 5);
    sketchtest::FillStructures(p, 30);
    CValPressio s;
    for (int i = 0; i < 2000; ++i)
        s.AddPoint(0.01 * i, 0.5 + 0.001 * i, 5 + 0.01 * i, 0.5, 1, 1.0 + 0.001 * i, 1.2, false);
    p.DonneesGenerales.GetSoundings(10).assign(1, s);
    p.currentSounding[10] = 0;
    ScopedCurrentProject scope(p);
    QImage image(510, 620, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        platform::QtPainterDC dc(painter);
        g_DiagrammeValPressio.DrawSketch(dc, 5, 5, 500, 600);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PileGroupSketchOnImage)->Unit(benchmark::kMillisecond);

// Prints the mean time of a frame and its ratio to the 16 ms of one frame at 60 Hz.
class FrameReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const double ms = run.GetAdjustedRealTime(); // in the run's unit, milliseconds
            std::printf("%s: %.2f ms per frame, %.3f of the 16 ms frame\n", run.benchmark_name().c_str(), ms, ms / 16.0);
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    FrameReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
