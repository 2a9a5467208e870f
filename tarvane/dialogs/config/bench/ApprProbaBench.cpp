// The probabilistic settings on a pile project (NF P 94-262, pile model) with two pressuremeter
// soundings of 10,000 points: opening the window (built and shown) and changing the sounding, on the
// offscreen platform. Each should take at most half a second.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSpinBox>

#include <algorithm>
#include <chrono>

#include "platform/core/UserMessages.h"
#include "tarvane/controls/XListCtrl.h"
#include "tarvane/dialogs/config/DialApprProba.h"
#include "tarvane/model/Projet.h"

namespace {

// The target feeds only the counters, so a run slower than this still completes and just reports a
// ratio above 1.
constexpr double kTargetMs = 500.0;

QApplication& App()
{
    // QApplication keeps references to argc and argv, so both must live as long as the application
    // does; hence the statics. The application is itself a function static because a process may
    // hold only one, and both benchmarks call this function.
    static int argc = 1;
    static char name[] = "tarvane_dialogs_config_bench";
    static char* argv[] = {name, nullptr};
    // The platform is read while the application is constructed, so it has to be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

void FillPiles()
{
    CProjet& project = CurrentProject();
    // Starting from a fresh project keeps one benchmark from inheriting what the other left
    // behind.
    project = CProjet();
    SetCalcModule(1);
    project.ConfigSortie.g_testKind = 0;
    project.ConfigSortie.g_foundationKind = 3;
    project.ConfigSortie.g_standard = 10;
    project.ConfigSortie.g_calcKind = 2;
    project.DonneesGenerales.nModelisation = 0;
    auto& soundings = project.DonneesGenerales.GetSoundings(kSoundingPressioDeep);
    soundings.assign(2, CValPressio());
    for (int k = 0; k < 2; ++k) {
        CValPressioAppender add(soundings[static_cast<std::size_t>(k)]);
        // Depths run from 0.01 to 100.00. The term k shifts the second value by 1 between
        // soundings (0.5 against 1.5 at the first point), so changing the sounding brings
        // different data.
        for (int i = 0; i < 10000; ++i)
            add.AddPoint3(0.01 * (i + 1), 0.5 + 1e-4 * i + k, 5 + 1e-3 * i, i % 7);
    }
    CStockApprProba& store = project.StockApprProba;
    store.Resize(2);
    // Each table gets one row per sounding and one value per point, matching the 2 by 10,000
    // points above.
    for (int table : {CStockApprProba::TAB_PRESSIO_PROF_PL, CStockApprProba::TAB_PRESSIO_PROF_E})
        store.vvTables[static_cast<std::size_t>(table)].assign(2, std::vector<double>(10000, 10.0));
    SetCurrentDeepSounding(project, kSoundingPressioDeep, 0);
}

// Milliseconds per iteration of `body` and its ratio to the target, as counters.
template <typename Body>
void Timed(benchmark::State& state, Body body)
{
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // Four passes totalling 1000 ms give 250 ms each and a ratio of 0.5. The floor of 1 avoids a
    // division by zero.
    const double each = total / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["seconds"] = each / 1000.0;
    state.counters["target_seconds"] = kTargetMs / 1000.0;
    state.counters["ratio_to_target"] = each / kTargetMs;
}

void BM_ProbabilisticGridOpen(benchmark::State& state)
{
    App();
    FillPiles();
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    Timed(state, [] {
        // The dialog is local to the body, so its construction and its destruction both count in
        // each pass.
        CDialApprProba dialog;
        dialog.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.List()->GetItemCount());
        dialog.hide();
    });
}
BENCHMARK(BM_ProbabilisticGridOpen)->Unit(benchmark::kMillisecond);

void BM_ProbabilisticGridChangeSounding(benchmark::State& state)
{
    App();
    FillPiles();
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    // Built and shown before the timing starts, so only the change of sounding is measured.
    CDialApprProba dialog;
    dialog.show();
    QApplication::processEvents();
    auto* spin = dialog.findChild<QSpinBox*>("1900");
    int number = 1;
    Timed(state, [&] {
        // The number must differ at each pass: QSpinBox emits no change signal when it is set to
        // the value it already holds. The first pass asks for 2, the next for 1.
        number = number == 1 ? 2 : 1;
        spin->setValue(number);
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.List()->GetItemCount());
    });
    dialog.hide();
}
BENCHMARK(BM_ProbabilisticGridChangeSounding)->Unit(benchmark::kMillisecond);

} // namespace
