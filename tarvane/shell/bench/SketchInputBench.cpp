// The sketch's zone input and point editor on large inputs: the zone marks repainted at every mouse
// move on a 1920 x 1080 view at zoom 300 % (target 16 ms), "Affecter" on a sounding of 10,000 points
// (target 20 ms), and the point editor's write-back and re-sort on it (target 10 ms). Each prints its
// time and its ratio to the target.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <chrono>

#include "platform/core/UserMessages.h"
#include "tarvane/dialogs/soil/PointEditorCore.h"
#include "tarvane/dialogs/soil/ZoneInputCore.h"
#include "tarvane/drawing/DiagrammeValPressio.h"
#include "tarvane/model/Projet.h"
#include "tarvane/shell/PagePainting.h"
#include "tarvane/shell/TarvaneView.h"

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "tarvane_shell_gui_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// A footing on pressuremeter data whose current sounding has `points` points every `step` metres.
CValPressio& Footing(int points, double step)
{
    CProjet& project = CurrentProject();
    project = CProjet();
    project.calcModule = 0;
    project.ConfigSortie.g_testKind = 0;
    auto& soundings = project.DonneesGenerales.GetSoundings(0);
    soundings.assign(1, CValPressio());
    CValPressioAppender add(soundings[0]);
    for (int i = 0; i < points; ++i)
        add.AddPoint3(step * (i + 1), 0.5 + 1e-4 * i, 5 + 1e-3 * i, 0.5);
    add.Finish();
    soundings[0].bValeurUniforme = false;
    project.currentSounding[0] = 0;
    return soundings[0];
}

void Report(benchmark::State& state, double seconds, double targetMs)
{
    const double ms = 1000.0 * seconds / static_cast<double>(state.iterations());
    state.counters["ms"] = ms;
    state.counters["target_ms"] = targetMs;
    state.counters["ratio_to_target"] = ms / targetMs;
}

double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ZoneMarksRepaint1920x1080Zoom300(benchmark::State& state)
{
    App();
    Footing(40, 0.5);
    const int zoom = 300;
    const SketchBox box = InputSketchBox(1920 * 100 / zoom, 0, 0, 0);
    ZoneInputCore zone(CurrentProject());
    // Draw once for the sketch's geometry, then a complete zone over most of its height.
    SketchWithZoneMarks(zone, QSize(1920, 1080), zoom, box.x, box.y, box.w, box.h);
    zone.step = 2;
    zone.first = 2.0;
    zone.second = 15.0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // One mouse move: the bound follows, the view draws the sketch and its marks again.
        zone.MouseMove(g_DiagrammeValPressio.ScreenToDepth(200));
        const QImage image = SketchWithZoneMarks(zone, QSize(1920, 1080), zoom, box.x, box.y, box.w, box.h);
        seconds += Since(start);
        benchmark::DoNotOptimize(image.constBits());
    }
    Report(state, seconds, 16.0);
}
BENCHMARK(BM_ZoneMarksRepaint1920x1080Zoom300)->Unit(benchmark::kMillisecond);

// The marks alone: the checkerboard over the band of a complete zone on the 1920 x 1080 picture.
void BM_ZoneCheckerboardOnly1920x1080(benchmark::State& state)
{
    QImage image(1920, 1080, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (auto _ : state) {
        PaintZoneCheckerboard(reinterpret_cast<std::uint32_t*>(image.bits()), 1920, 1080, 300, 1100, 100, 1000);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ZoneCheckerboardOnly1920x1080)->Unit(benchmark::kMillisecond);

void BM_AffecterOnTenThousandPoints(benchmark::State& state)
{
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    Footing(10000, 0.01);
    ZoneInputCore zone(CurrentProject());
    zone.step = 2;
    zone.first = 0.0;
    zone.second = 200.0;
    zone.Choose(ZoneInputCore::kAlpha);
    zone.valueText = "0,5";
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(zone.Assign().written);
        seconds += Since(start);
    }
    Report(state, seconds, 20.0);
}
BENCHMARK(BM_AffecterOnTenThousandPoints)->Unit(benchmark::kMillisecond);

void BM_PointEditorWriteBackAndResortOnTenThousandPoints(benchmark::State& state)
{
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    Footing(10000, 0.01);
    PointEditorCore editor(CurrentProject());
    double seconds = 0.0;
    int i = 0;
    for (auto _ : state) {
        // The first point goes halfway down the sounding, between two points, and moves in the order.
        editor.Prepare(0);
        editor.SetText(PointEditorCore::kDepth, std::to_string(50.0 + 0.001 * (1 + i++ % 9)));
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(editor.Write().done);
        seconds += Since(start);
        state.PauseTiming();
        Footing(10000, 0.01);
        state.ResumeTiming();
    }
    Report(state, seconds, 10.0);
}
BENCHMARK(BM_PointEditorWriteBackAndResortOnTenThousandPoints)->Unit(benchmark::kMillisecond);

} // namespace
