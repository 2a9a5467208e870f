/*
 * Builds one modal dialog per call on the data it is handed, and keeps the table of functions
 * through which windows open them.
 */
#include "brisquet/qt/DialogRunner.h"

#include "brisquet/qt/Dialogs.h"
#include "brisquet/qt/MainInputDialog.h"
#include "brisquet/qt/StationDialog.h"

namespace brisquet {

namespace {
// The parent goes last to the constructor; a false answer covers Cancel and closing the window
// alike.
template <typename Dialog, typename... Args> bool Run(QWidget* parent, Args&... args)
{
    Dialog dialog(args..., parent);
    return dialog.exec() == QDialog::Accepted;
}
}  // namespace

DialogRunner& Dialogs()
{
    // Built on the first call and returned by reference, so a function replaced here is replaced
    // for later callers too.
    static DialogRunner runner{
        [](DeckTables& t, QWidget* p) { return Run<TitleDialog>(p, t); },
        [](DeckTables& t, QWidget* p) { return Run<MainInputDialog>(p, t); },
        [](WorkingCopy& c, int step, QWidget* p) { return Run<GeometryDialog>(p, c, step); },
        [](WorkingCopy& c, int step, QWidget* p) { return Run<StationDialog>(p, c, step); },
        [](WorkingCopy& c, int step, QWidget* p) { return Run<IterationsDialog>(p, c, step); },
        [](ValueEdit& e, QWidget* p) { return Run<ValueDialog>(p, e); },
        [](CurveEdit& e, QWidget* p) { return Run<CurveDialog>(p, e); },
        [](Overlap& o, QWidget* p) { return Run<OverlapDialog>(p, o); },
    };
    return runner;
}

}  // namespace brisquet
