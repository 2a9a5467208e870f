/*
 * Shows each reference chart in a small modal window. A request comes in as a control id, which is
 * turned into a class name, or directly as that name; the matching dialog is built on the stack
 * and run until it closes. The base dialog builds the window from two text ids, a frame size and a
 * paint callable, so the derived classes only supply those values. The frame calls the callable
 * with its current size on every paint, and no chart is kept between paints.
 */
#include "tarvane/dialogs/soil/ReferenceChartDialogs.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/QtPainterDC.h"
#include "tarvane/dialogs/soil/ReferenceCharts.h"
#include "tarvane/model/TextTable.h"

namespace {

// The frames' sizes are given in dialog units of the dialogs' small font: 4 horizontal units are
// 6 pixels and 8 vertical units 13 pixels.
int DluX(int units)
{
    // Multiplying before dividing keeps the fraction until the end, which is then cut: 439 units
    // give 2634 / 4 = 658 pixels.
    return units * 6 / 4;
}

int DluY(int units)
{
    // Cut in the same way: 201 units give 2613 / 8 = 326 pixels.
    return units * 13 / 8;
}

class ChartFrame : public QWidget {
public:
    ChartFrame(std::function<void(platform::DeviceContext&, int, int)> paint, QWidget* parent)
        : QWidget(parent), paint_(std::move(paint))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Everything again on every paint, in the frame's own pixels.
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Declared after the painter, so it is destroyed before the painter ends.
        platform::QtPainterDC dc(painter);
        paint_(dc, width(), height());
    }

private:
    std::function<void(platform::DeviceContext&, int, int)> paint_;
};

// Adapts a layout function to the paint signature. The function pointer is captured by value, so
// the closure stays valid after this call returns.
auto Table(ChartLayout (*layout)(int, int))
{
    return [layout](platform::DeviceContext& dc, int w, int h) { PaintChart(dc, layout(w, h)); };
}

} // namespace

CReferenceChartDialog::CReferenceChartDialog(int titleId, int buttonId, int frameWidth, int frameHeight,
                                             std::function<void(platform::DeviceContext&, int, int)> paint,
                                             QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QString::fromStdString(GetText(titleId)));
    auto* top = new QVBoxLayout(this);
    // The dialog is the frame's Qt parent and deletes it; frame_ is only a plain pointer to it.
    frame_ = new ChartFrame(std::move(paint), this);
    frame_->setFixedSize(frameWidth, frameHeight);
    top->addWidget(frame_);
    auto* close = new QPushButton(QString::fromStdString(GetText(buttonId)), this);
    close->setObjectName("close");
    // As the default button it also answers Enter.
    close->setDefault(true);
    top->addWidget(close, 0, Qt::AlignHCenter);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

CDialClassification::CDialClassification(QWidget* parent)
    : CReferenceChartDialog(TextId(1440), TextId(104), DluX(350), DluY(180), Table(ClassificationChart), parent)
{
}

CDialAlphaInfo::CDialAlphaInfo(QWidget* parent)
    : CReferenceChartDialog(TextId(1050), TextId(100), DluX(439), DluY(201), Table(AlphaChart), parent)
{
}

CDialCoeffReduc::CDialCoeffReduc(QWidget* parent)
    : CReferenceChartDialog(TextId(1480), TextId(104), DluX(244), DluY(130), Table(ReductionChart), parent)
{
}

CDialCorrelEmQc::CDialCorrelEmQc(QWidget* parent)
    : CReferenceChartDialog(TextId(1700), TextId(104), DluX(112), DluY(81), Table(EmQcChart), parent)
{
}

// PaintAnglePicture already has the paint signature and draws directly, so it needs no Table
// adapter.
CDialDefinitionAngle::CDialDefinitionAngle(QWidget* parent)
    : CReferenceChartDialog(TextId(2080), TextId(100), DluX(213), DluY(84), PaintAnglePicture, parent)
{
}

bool RunReferenceChart(const std::string& name, QWidget* parent)
{
    // The rvalue reference binds to the temporary dialog, which lives until the call ends; exec
    // blocks until the window is closed.
    auto run = [](QDialog&& dialog) { dialog.exec(); };
    if (name == "CDialClassification")
        run(CDialClassification(parent));
    else if (name == "CDialAlphaInfo")
        run(CDialAlphaInfo(parent));
    else if (name == "CDialCoeffReduc")
        run(CDialCoeffReduc(parent));
    else if (name == "CDialCorrelEmQc")
        run(CDialCorrelEmQc(parent));
    else if (name == "CDialDefinitionAngle")
        run(CDialDefinitionAngle(parent));
    else
        return false;
    // True says that a window was shown, whichever way it was closed.
    return true;
}

bool RunReferenceChartForButton(int control, QWidget* parent)
{
    switch (control) {
    case 1094: return RunReferenceChart("CDialClassification", parent);
    case 1460: return RunReferenceChart("CDialAlphaInfo", parent);
    case 1218: return RunReferenceChart("CDialCorrelEmQc", parent);
    case 1093: return RunReferenceChart("CDialCoeffReduc", parent);
    case 1417: return RunReferenceChart("CDialDefinitionAngle", parent);
    default: return false;
    }
}
