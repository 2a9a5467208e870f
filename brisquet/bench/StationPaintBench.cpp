// The station dialog's beam repainted while the mouse drags a range, on a beam of 1200
// increments carrying a value of every kind at every station. Target: 16 ms a repaint.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <chrono>

#include "brisquet/StationEditor.h"
#include "platform/qt/QtPainterDC.h"

namespace {

void RepaintWhileDragging(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "bench_brisquet_paint";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);

    using namespace brisquet;
    DeckTables t;
    t.SetStepCount(1);
    t.Table2.push_back({1200, 0.1, 1, 1e-4, 3e7, 0.6, 1});
    for (int s = 0; s <= 1200; ++s)
        t.Table3.push_back({static_cast<double>(s), 3, -0.001 * s, 0.0001, 1});
    WorkingCopy copy = SplitTables(t);
    for (auto& list : copy.Ranges) {
        for (int s = 0; s < 1200; s += 10)
            list.push_back({static_cast<double>(s), 1.5, 1, static_cast<double>(s + 9), 2.5});
    }
    SupportCurveEntry c;
    c.ToStation = 1200;
    c.Step = 1;
    copy.tables.Table5.push_back(c);
    StationEditor editor(copy, 1);
    editor.ScrollTo(600);
    editor.MouseDown(30, 107);
    QImage image(StationEditor::kAreaWidth + 1, StationEditor::kAreaHeight + 1, QImage::Format_ARGB32_Premultiplied);
    double seconds = 0;
    int x = 30;
    for (auto _ : state) {
        x = x >= 590 ? 30 : x + 7;
        const auto start = std::chrono::steady_clock::now();
        editor.MouseMove(x, 107);
        QPainter painter(&image);
        platform::QtPainterDC dc(painter);
        editor.Paint(dc);
        painter.end();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // The figure against the 16 ms target (below 1: within it).
    const double ms = 1000 * seconds / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["ms"] = ms;
    state.counters["ratio_to_16ms"] = ms / 16;
}
BENCHMARK(RepaintWhileDragging)->Unit(benchmark::kMillisecond);

}  // namespace
