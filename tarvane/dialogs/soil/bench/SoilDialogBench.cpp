// The sounding dialog on a sounding of 10,000 points: opening it (built and shown) and adding or
// deleting one point through its buttons, on the offscreen platform.
#include <benchmark/benchmark.h>

#include "platform/core/bench/BenchIterations.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

#include <chrono>
#include <memory>

#include "platform/core/UserMessages.h"
#include "tarvane/controls/XListCtrl.h"
#include "tarvane/controls/ORVAGridCtrl.h"
#include "tarvane/dialogs/soil/DialValPressioIR.h"
#include "tarvane/dialogs/soil/DialValSondage.h"
#include "tarvane/model/ConfigSortie.h"

namespace {

// Times the soil dialogs on large soundings and reports each result beside a target in
// milliseconds. The targets are only counters: a slow run is shown, not failed. Every benchmark
// goes through the same order: create the single application, fill the global project, then
// construct the dialog, which gets no data as an argument. Events are processed within the
// measured part, so work that Qt has queued, such as painting, counts too.
QApplication& App()
{
    // QApplication keeps references to argc and argv, so both must live as long as the
    // application; hence the statics.
    static int argc = 1;
    static char name[] = "tarvane_dialogs_soil_gui_bench";
    static char* argv[] = {name, nullptr};
    // Qt picks its platform while the application is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

void FillSounding(int points)
{
    CProjet& project = CurrentProject();
    // All benchmarks share this project; a fresh value drops what an earlier one left in it, such
    // as a chosen sounding.
    project = CProjet();
    auto& soundings = project.DonneesGenerales.GetSoundings(0);
    soundings.assign(1, CValPressio());
    CValPressioAppender add(soundings[0]);
    // Depths start at 0.01, not 0, and rise strictly: 10,000 points end at 100.00.
    for (int i = 0; i < points; ++i)
        add.AddPoint3(0.01 * (i + 1), 0.5 + 1e-4 * i, 5 + 1e-3 * i, 0.5);
}

void BM_OpenOnTenThousandPoints(benchmark::State& state)
{
    App();
    FillSounding(10000);
    for (auto _ : state) {
        // Built inside the loop, so construction and destruction are both part of the measured
        // time.
        CDialValPressio dialog;
        dialog.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.List()->GetItemCount());
        dialog.hide();
    }
    state.counters["target_ms"] = 300;
}
BENCHMARK(BM_OpenOnTenThousandPoints)->Unit(benchmark::kMillisecond);

void BM_AddAndDeleteOnePoint(benchmark::State& state)
{
    App();
    // One short of 10,000, so that the point added in each pass brings the sounding to that size.
    FillSounding(9999);
    CDialValPressio dialog;
    dialog.show();
    QApplication::processEvents();
    auto* depth = dialog.findChild<QLineEdit*>("1002");
    auto* add = dialog.findChild<QPushButton*>("1006");
    auto* remove = dialog.findChild<QPushButton*>("1015");
    for (auto _ : state) {
        depth->setText("50.005");
        add->click();
        // Depth 50.005 falls between 50.00 (index 4999) and 50.01 (index 5000), so in depth order
        // the new point takes index 5000. Deleting that row restores the 9,999 points for the next
        // pass.
        dialog.List()->SetCurSel(5000);
        remove->click();
        QApplication::processEvents();
    }
    state.counters["target_ms_each"] = 50; // the time shown covers one addition and one deletion
}
BENCHMARK(BM_AddAndDeleteOnePoint)->Unit(benchmark::kMillisecond);

// Milliseconds per iteration of `body` and its ratio to the target, as counters.
template <typename Body>
void Timed(benchmark::State& state, double targetMs, Body body)
{
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // The floor of 1 keeps the division defined when no iteration has run.
    const double each = total / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["ms"] = each;
    state.counters["target_ms"] = targetMs;
    // Above 1 the target is missed: 75 ms against 50 gives 1.5.
    state.counters["ratio_to_target"] = each / targetMs;
}

// NF P 94-262, pile model: 20 soundings of 10,000 points each.
void FillDeepSoundings()
{
    CProjet& project = CurrentProject();
    project = CProjet();
    project.DonneesGenerales.nModelisation = 0;
    auto& soundings = project.DonneesGenerales.GetSoundings(5);
    soundings.assign(20, CValPressio());
    for (int k = 0; k < 20; ++k) {
        CValPressioAppender add(soundings[static_cast<std::size_t>(k)]);
        // Adding k sets the soundings apart: the second value starts at 0.5 in the first and at
        // 19.5 in the last.
        for (int i = 0; i < 10000; ++i)
            add.AddPoint3(0.01 * (i + 1), 0.5 + 1e-4 * i + k, 5 + 1e-3 * i, i % 7);
    }
    project.imposedPressioProf.resize(20);
    project.FondationProf.vSolsFrottementNegatif.resize(20);
    // This global lies outside the project, so resetting the project does not undo it, and
    // benchmarks run later in the process still see 10.
    g_ConfigSortie.g_standard = 10;
}

void BM_DeepSoundingsOpen(benchmark::State& state)
{
    App();
    FillDeepSoundings();
    Timed(state, 500, [] {
        CDialValPressioProfEC7 dialog;
        dialog.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.List()->GetItemCount());
        dialog.reject();
    });
}
BENCHMARK(BM_DeepSoundingsOpen)->Unit(benchmark::kMillisecond);

void BM_DeepSoundingsNextSounding(benchmark::State& state)
{
    App();
    FillDeepSoundings();
    CDialValPressioProfEC7 dialog;
    dialog.show();
    QApplication::processEvents();
    auto* up = dialog.findChild<QToolButton*>("1900.up");
    auto* down = dialog.findChild<QToolButton*>("1900.down");
    bool forward = true;
    Timed(state, 50, [&] {
        (forward ? up : down)->click();
        // Opposite clicks on alternate passes keep the position from drifting through the 20
        // soundings, however many iterations run.
        forward = !forward;
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.List()->GetItemCount());
    });
    dialog.reject();
}
BENCHMARK(BM_DeepSoundingsNextSounding)->Unit(benchmark::kMillisecond);

void BM_DeepSoundingsSwitchModel(benchmark::State& state)
{
    App();
    FillDeepSoundings();
    // Must follow FillDeepSoundings, whose reset would discard it, and precede the dialog's
    // construction.
    CurrentProject().currentSounding[5] = 5;
    CDialValPressioProfEC7 dialog;
    dialog.show();
    QApplication::processEvents();
    auto* pile = dialog.findChild<QRadioButton*>("1896");
    auto* ground = dialog.findChild<QRadioButton*>("1897");
    // Starts with the ground button because the project was filled for the pile model. The choice
    // must alternate: checking a button already checked emits no toggled signal, so there would be
    // no switch to time.
    bool toGround = true;
    Timed(state, 50, [&] {
        (toGround ? ground : pile)->setChecked(true);
        toGround = !toGround;
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.List()->GetItemCount());
    });
    dialog.reject();
}
BENCHMARK(BM_DeepSoundingsSwitchModel)->Unit(benchmark::kMillisecond);

// Rigid inclusions: the grid on 10,000 points.
void FillInclusionSounding()
{
    CProjet& project = CurrentProject();
    project = CProjet();
    auto& soundings = project.DonneesGenerales.GetSoundings(8);
    soundings.assign(1, CValPressio());
    soundings[0].bValeurUniforme = false;
    CValPressioAppender add(soundings[0]);
    for (int i = 0; i < 10000; ++i)
        add.AddPoint(0.01 * (i + 1), 0.5 + 1e-4 * i, 5 + 1e-3 * i, i % 7, 0.5, 19, 0.3, false);
}

void BM_InclusionGridOpen(benchmark::State& state)
{
    App();
    FillInclusionSounding();
    Timed(state, 500, [] {
        CDialValPressioIR dialog;
        dialog.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.Grid()->rowCount());
        dialog.reject();
    });
}
BENCHMARK(BM_InclusionGridOpen)->Unit(benchmark::kMillisecond);

void BM_InclusionGridDeleteThousandRows(benchmark::State& state)
{
    App();
    double total = 0.0;
    for (auto _ : state) {
        // Deletion uses up the rows, so each pass needs a new sounding and dialog, prepared off
        // the clock.
        state.PauseTiming();
        FillInclusionSounding();
        // Held by pointer so that it can be destroyed while timing is paused; a local object would
        // die after timing resumes.
        auto dialog = std::make_unique<CDialValPressioIR>();
        dialog->show();
        QApplication::processEvents();
        // Both ends are included: rows 4000 to 4999 are 1,000 rows, taken from the middle so that
        // 5,000 rows follow them.
        dialog->Grid()->setRangeSelected(QTableWidgetSelectionRange(4000, 0, 4999, 7), true);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        dialog->DeleteSelection();
        QApplication::processEvents();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        dialog->reject();
        dialog.reset();
        state.ResumeTiming();
    }
    // The same mean as in Timed, which has no place for untimed preparation within a pass.
    const double each = total / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["ms"] = each;
    state.counters["target_ms"] = 100;
    state.counters["ratio_to_target"] = each / 100;
}
BENCHMARK(BM_InclusionGridDeleteThousandRows)->Unit(benchmark::kMillisecond)->Iterations(benchiterations::Fixed(3));

} // namespace
