// Repainting the picture of the pile types by depth as the pointer moves over it: 15 intervals,
// hovered, into an image of the picture's size. Target: 16 ms a repaint (one frame at 60 Hz).
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>

#include "tarvane/dialogs/foundation/DialFondProf.h"
#include "tarvane/model/Projet.h"

// The mean is worked out by hand from a steady clock: each pass times one repaint, from opening
// the painter to ending it, while the set-up above the loop stays out of the figure.
static void BM_PileTypePictureHoverRepaint(benchmark::State& state)
{
    // QGuiApplication keeps references to argc and argv, so they must live as long as it does. All
    // are static because the library may call this function several times and only one application
    // may exist.
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    g_ConfigSortie.g_standard = 10;
    g_ConfigSortie.g_testKind = 0;
    CFondationProf& pile = g_FondationProf;
    pile.dProfBase = 30.0;
    pile.dLongueur = 30.0;
    pile.dB = 0.8;
    pile.bTypeVariable = true;
    pile.bLargeurBaseDifferente = true;
    pile.sFormuleLargeurBase = "1.5*B";
    pile.dProfLargeurBase = 28.0;
    // The pile is a global that outlives a call, so a repeated call must empty it before filling
    // it again.
    pile.nNbIntervalles = 0;
    for (int i = 0; i < CFondationProf::kMaxIntervalles; ++i)
        pile.AddPileTypeInterval(2.0 * i, 0, 0, i % 20);
    QImage image(260, 420, QImage::Format_ARGB32_Premultiplied);
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QPainter painter(&image);
        PaintPileTypePicture(painter, pile, image.width(), image.height(), true);
        painter.end();
        benchmark::DoNotOptimize(image.bits());
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // A ratio above 1 misses the target: 8 ms gives 0.5.
    const double ms = total / static_cast<double>(state.iterations());
    state.counters["ms"] = ms;
    state.counters["target_ms"] = 16.0;
    state.counters["ratio_to_target"] = ms / 16.0;
}
BENCHMARK(BM_PileTypePictureHoverRepaint)->Unit(benchmark::kMillisecond);
