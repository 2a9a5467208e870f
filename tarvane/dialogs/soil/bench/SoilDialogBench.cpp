// The sounding dialog on a sounding of 10,000 points: opening it (built and shown) and adding or
// deleting one point through its buttons, on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "platform/core/UserMessages.h"
#include "tarvane/controls/XListCtrl.h"
#include "tarvane/dialogs/soil/DialValSondage.h"

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "tarvane_dialogs_soil_gui_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

void FillSounding(int points)
{
    CProjet& project = CurrentProject();
    project = CProjet();
    auto& soundings = project.DonneesGenerales.GetSoundings(0);
    soundings.assign(1, CValPressio());
    CValPressioAppender add(soundings[0]);
    for (int i = 0; i < points; ++i)
        add.AddPoint3(0.01 * (i + 1), 0.5 + 1e-4 * i, 5 + 1e-3 * i, 0.5);
}

void BM_OpenOnTenThousandPoints(benchmark::State& state)
{
    App();
    FillSounding(10000);
    for (auto _ : state) {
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
        dialog.List()->SetCurSel(5000);
        remove->click();
        QApplication::processEvents();
    }
    state.counters["target_ms_each"] = 50; // the time shown covers one addition and one deletion
}
BENCHMARK(BM_AddAndDeleteOnePoint)->Unit(benchmark::kMillisecond);

} // namespace
