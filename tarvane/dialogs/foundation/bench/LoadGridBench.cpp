// The footing load cases dialog with 500 cases: opening it (built and shown), switching the input
// mode, and importing 500 rows into the cases, on the offscreen platform. Target: 300 ms each.
// The pile group dialog with 100 piles: a cell edited, stored and the plan redrawn (target 16 ms),
// and the grid rebuilt as after an add, a delete or a paste (target 100 ms).
// The embankment dialog: one keystroke in a geometry field, with the base recomputed and the plan or
// the section repainted. Target: 16 ms. Under the address sanitizer the plan's figure is mostly the
// sanitizer's allocator (the paint engine allocates a path for every stroke of the slope hachures);
// ASAN_OPTIONS=max_malloc_fill_size=0:quarantine_size_mb=0 shows the program's own cost.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidgetItem>

#include <chrono>
#include <string>
#include <vector>

#include "tarvane/controls/ORVAGridCtrl.h"
#include "tarvane/dialogs/foundation/DialChargeSemelle.h"
#include "tarvane/dialogs/foundation/DialGroupePieux.h"
#include "tarvane/dialogs/foundation/DialRemblai.h"
#include "tarvane/dialogs/foundation/LoadCaseEditor.h"

namespace {

constexpr double kTargetMs = 300.0;

// Times each iteration by the clock too, so that the figure and its ratio to the target are printed.
class Stopwatch {
public:
    explicit Stopwatch(double targetMs = kTargetMs) : target_(targetMs) {}
    void Start() { start_ = std::chrono::steady_clock::now(); }
    void Stop()
    {
        total_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
        ++count_;
    }
    void Report(benchmark::State& state) const
    {
        const double ms = count_ > 0 ? total_ / count_ : 0.0;
        state.counters["ms"] = ms;
        state.counters["target_ms"] = target_;
        state.counters["ratio"] = ms / target_;
    }

private:
    double target_;
    std::chrono::steady_clock::time_point start_;
    double total_ = 0.0;
    int count_ = 0;
};

QApplication& App()
{
    static int argc = 1;
    static char name[] = "tarvane_dialogs_foundation_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end of the process: the input devices that the key events create are the
    // application's, and a static application destroyed at exit would outlive their registry.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

void FillCases(int n)
{
    CurrentProject() = CProjet();
    g_Fondation.bChargesSaisies = true;
    LoadCaseEditor editor(CurrentProject());
    for (int i = 1; i < n; ++i)
        editor.AddCase();
    for (int i = 0; i < n; ++i)
        editor.StoreCell(i, LoadCaseEditor::kFz, std::to_string(100 + i));
}

void BM_OpenOn500Cases(benchmark::State& state)
{
    App();
    FillCases(500);
    Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        CDialChargeSemelle dialog;
        dialog.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.Grid()->rowCount());
        watch.Stop();
        dialog.hide();
    }
    watch.Report(state);
}
BENCHMARK(BM_OpenOn500Cases)->Unit(benchmark::kMillisecond);

void BM_SwitchModeOn500Cases(benchmark::State& state)
{
    App();
    FillCases(500);
    CDialChargeSemelle dialog;
    dialog.show();
    QApplication::processEvents();
    int mode = 0;
    Stopwatch watch;
    for (auto _ : state) {
        mode = 1 - mode;
        watch.Start();
        dialog.findChild<QRadioButton*>(QString::number(1982 + mode))->click();
        QApplication::processEvents();
        watch.Stop();
    }
    watch.Report(state);
    dialog.hide();
}
BENCHMARK(BM_SwitchModeOn500Cases)->Unit(benchmark::kMillisecond);

void BM_Import500Rows(benchmark::State& state)
{
    App();
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 500; ++i)
        rows.push_back({"ELU", std::to_string(i) + ",5", "1000,25", "-12"});
    Stopwatch watch;
    for (auto _ : state) {
        state.PauseTiming();
        FillCases(1);
        state.ResumeTiming();
        watch.Start();
        LoadCaseEditor editor(CurrentProject());
        benchmark::DoNotOptimize(editor.ImportRows(rows));
        watch.Stop();
    }
    watch.Report(state);
}
BENCHMARK(BM_Import500Rows)->Unit(benchmark::kMillisecond);

// ----- The pile group
void Report(benchmark::State& state, double totalMs, int count, double targetMs)
{
    const double ms = count > 0 ? totalMs / count : 0.0;
    state.counters["ms"] = ms;
    state.counters["target_ms"] = targetMs;
    state.counters["ratio"] = ms / targetMs;
}

void HundredPiles()
{
    App();
    CurrentProject() = CProjet();
    g_ConfigSortie.g_standard = 10;
    g_GroupePieux.dBSemelle = 30.0;
    g_GroupePieux.dLSemelle = 30.0;
    g_GroupePieux.nFormeSemelle = 1;
    for (int i = 0; i < 100; ++i) {
        CLignePieu row;
        row.position = CPointReel(-13.5 + 3.0 * (i % 10), -13.5 + 3.0 * (i / 10));
        row.dLongueur = 15.0;
        row.dDiametre = 0.8;
        g_GroupePieux.AddPile(row);
    }
}

using Clock = std::chrono::steady_clock;

void BM_PileGroupCellEditAndPlan(benchmark::State& state)
{
    HundredPiles();
    CDialGroupePieux dialog;
    dialog.show();
    const int x = dialog.Editor().Position(PileGroupEditor::kX);
    double total = 0.0;
    int count = 0, k = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        dialog.Grid()->item(50, x)->setText(QString::number(1.0 + 0.001 * (k++ % 100)));
        dialog.Plan()->grab(); // the plan drawn as the screen gets it
        total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ++count;
    }
    Report(state, total, count, 16.0);
}
BENCHMARK(BM_PileGroupCellEditAndPlan)->Unit(benchmark::kMillisecond);

void BM_PileGroupGridRebuild(benchmark::State& state)
{
    HundredPiles();
    CDialGroupePieux dialog;
    dialog.show();
    double total = 0.0;
    int count = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        dialog.FillGrid();
        QCoreApplication::processEvents();
        total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ++count;
    }
    Report(state, total, count, 100.0);
}
BENCHMARK(BM_PileGroupGridRebuild)->Unit(benchmark::kMillisecond);

// An embankment with everything the drawings show: berms on every side, slopes of every kind, a
// purge, a surcharge and a preloading.
void FillEmbankment(bool finite)
{
    CurrentProject() = CProjet();
    CRemblai& r = g_Remblai;
    r.bInfini = !finite;
    r.bSymetrique = false;
    r.bRisberme = true;
    r.dLargeurCrete = 12.0;
    r.dLongueurCrete = 40.0;
    r.dHauteur = 6.0;
    for (int k = 0; k < 4; ++k)
        r.dLargeurRisberme[k] = 2.0 + k;
    r.dHauteurRisberme[0] = 2.0;
    r.dHauteurRisberme[1] = 2.5;
    for (int k = 0; k < 8; ++k)
        r.pentes[k] = CPente{k % 2 == 0 ? 30.0 : 60.0, k % 5};
    r.dPoidsVolumique = 20.0;
    r.dEpaisseurPurge = 1.5;
    r.bSurcharge = true;
    r.dSurcharge = 10.0;
    r.bPrechargement = true;
    r.dHauteurPrechargement = 1.0;
}

void BM_EmbankmentKeystroke(benchmark::State& state)
{
    App();
    FillEmbankment(state.range(0) != 0);
    CDialRemblai dialog;
    dialog.resize(900, 700);
    dialog.show();
    QApplication::processEvents();
    auto* crest = dialog.findChild<QLineEdit*>("1096");
    crest->setFocus();
    Stopwatch watch(16.0);
    int digit = 0;
    for (auto _ : state) {
        crest->selectAll();
        const int key = Qt::Key_1 + digit;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::number(digit + 1));
        digit = (digit + 1) % 9;
        watch.Start();
        QApplication::sendEvent(crest, &press);
        dialog.Drawing()->repaint();
        watch.Stop();
    }
    watch.Report(state);
    benchmark::DoNotOptimize(g_Remblai.dLargeurCrete);
    dialog.hide();
}
BENCHMARK(BM_EmbankmentKeystroke)->Arg(0)->Arg(1)->ArgName("finite")->Unit(benchmark::kMillisecond);

} // namespace
