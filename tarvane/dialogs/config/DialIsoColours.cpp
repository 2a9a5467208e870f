/*
 * Edits the colour ramp of the contour pictures and the size of their result grid, with the state
 * held in an IsoColoursCore built on g_ConfigSortie. Clicks on the ramp, the two colour buttons
 * and the band arrows each call the core and then Repaint(), and the painted controls draw what
 * the core holds at that moment. The grid fields work differently: their text goes to the core
 * only in accept(), where Finish() may refuse it. Leaving by reject() calls the core's Cancel()
 * first.
 */
#include "tarvane/dialogs/config/DialIsoColours.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/qt/DialogServices.h"
#include "platform/qt/QtPainterDC.h"
#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

namespace {

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

// A control painted by a function of the core; the ramp also reports where it is clicked.
class PaintedControl : public QWidget {
public:
    using Painter = std::function<void(platform::DeviceContext&, int, int)>;
    PaintedControl(QWidget* parent, Painter painter) : QWidget(parent), painter_(std::move(painter)) {}
    // A plain std::function takes the place of a signal, so the class needs no Q_OBJECT. It may
    // stay empty, as it does for the swatch, and clicks then do nothing.
    std::function<void(int)> clicked;

protected:
    // The painter and its device context live only for this event, so the function must not keep
    // them. The size is passed at each paint, which lets the drawing follow a resized control.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        platform::QtPainterDC dc(painter);
        painter_(dc, width(), height());
    }
    // Acts on release, and only if the pointer is still inside, so a press can be abandoned by
    // dragging out as with a button. Only x is passed on, since the ramp is read from left to
    // right.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (clicked && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            clicked(event->position().toPoint().x());
    }

private:
    Painter painter_;
};

} // namespace

ConfigIso::ConfigIso(QWidget* parent) : QDialog(parent), core_(std::make_unique<IsoColoursCore>(g_ConfigSortie))
{
    setWindowTitle(T(3070));
    auto* top = new QVBoxLayout(this);
    auto* ramp = new PaintedControl(this, [this](platform::DeviceContext& dc, int w, int h) { core_->PaintRamp(dc, w, h); });
    ramp->setObjectName("1880");
    ramp->setMinimumSize(520, 36);
    ramp->clicked = [this](int x) {
        core_->Pick(core_->EntryAt(x));
        Repaint();
    };
    // The handler had to be set through the local pointer: ramp_ is a plain QWidget*, because
    // PaintedControl is known only inside this source.
    ramp_ = ramp;
    top->addWidget(ramp_);

    auto* row = new QHBoxLayout;
    swatch_ = new PaintedControl(this, [this](platform::DeviceContext& dc, int w, int h) { core_->PaintSwatch(dc, w, h); });
    swatch_->setObjectName("1887");
    swatch_->setFixedSize(44, 34);
    auto* colour = new QPushButton(T(3073), this);
    colour->setObjectName("1881");
    // This button, the delete button and Cancel give up auto-default, which leaves OK as the
    // button that Enter presses.
    colour->setAutoDefault(false);
    auto* remove = new QPushButton(T(3074), this);
    remove->setObjectName("1882");
    remove->setAutoDefault(false);
    auto* explanation = new QLabel(T(3072), this);
    explanation->setObjectName("1895");
    explanation->setWordWrap(true);
    row->addWidget(swatch_);
    row->addWidget(colour);
    row->addWidget(remove);
    row->addWidget(explanation, 1);
    top->addLayout(row);

    auto* grid = new QGridLayout;
    auto* bandsLabel = new QLabel(T(3071), this);
    bandsLabel->setObjectName("1886");
    bands_ = new QSpinBox(this);
    bands_->setObjectName("1883");
    // The arrows step the count one band at a time: the last base follows each step.
    bands_->setRange(CConfigSortie::kMinIsoSteps, CConfigSortie::kMaxIsoSteps);
    // The range has to be set first, since setValue clamps to the range in force. The valueChanged
    // handler is connected further down, so this first value does not call Step().
    bands_->setValue(core_->Bands());
    bands_->setKeyboardTracking(false);
    // The count moves only by its arrows (buttons or keys), one band at a time, so that the last base
    // colour follows each step: a typed count would jump past the positions of the bases.
    if (auto* edit = bands_->findChild<QLineEdit*>())
        edit->setReadOnly(true);
    auto* xLabel = new QLabel(T(3075), this);
    xLabel->setObjectName("1888");
    gridX_ = new QLineEdit(QString::fromStdString(core_->Text(IsoColoursCore::kGridX)), this);
    gridX_->setObjectName("1884");
    new NumericFieldFilter(gridX_, NumericSign::PositiveOnly);
    auto* yLabel = new QLabel(T(3076), this);
    yLabel->setObjectName("1889");
    gridY_ = new QLineEdit(QString::fromStdString(core_->Text(IsoColoursCore::kGridY)), this);
    gridY_->setObjectName("1885");
    new NumericFieldFilter(gridY_, NumericSign::PositiveOnly);
    grid->addWidget(bandsLabel, 0, 0);
    grid->addWidget(bands_, 0, 1);
    grid->addWidget(xLabel, 1, 0);
    grid->addWidget(gridX_, 1, 1);
    grid->addWidget(yLabel, 2, 0);
    grid->addWidget(gridY_, 2, 1);
    grid->setColumnStretch(2, 1);
    top->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(T(104), this);
    ok->setObjectName("1");
    auto* cancel = new QPushButton(T(101), this);
    cancel->setObjectName("2");
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &ConfigIso::accept);
    connect(cancel, &QPushButton::clicked, this, &ConfigIso::reject);
    connect(colour, &QPushButton::clicked, this, [this] {
        // The colour box opens on the selected colour. When it returns no colour, nothing is
        // changed or repainted.
        if (const auto chosen = platform::CurrentColourDialogs().GetColour(this, core_->SelectedColour())) {
            core_->Recolour(*chosen);
            Repaint();
        }
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        core_->DeleteSelected();
        Repaint();
    });
    connect(bands_, &QSpinBox::valueChanged, this, [this](int value) {
        // The core takes a difference, not a count: with Bands() at 10, a new value of 11 calls
        // Step(1) and 9 calls Step(-1).
        core_->Step(value - core_->Bands());
        Repaint();
    });
}

ConfigIso::~ConfigIso() = default;

// To be called after the core has changed. update() only queues a paint event, so several calls in
// a row cost one repaint.
void ConfigIso::Repaint()
{
    ramp_->update();
    swatch_->update();
}

// Both texts are handed over before Finish() judges them. If it refuses, the field it names gets
// the focus with its text selected, and the early return keeps the dialog open with the ramp edits
// still in place.
void ConfigIso::accept()
{
    core_->SetText(IsoColoursCore::kGridX, gridX_->text().toStdString());
    core_->SetText(IsoColoursCore::kGridY, gridY_->text().toStdString());
    const IsoColoursCore::Finished finished = core_->Finish();
    if (!finished.closed) {
        QLineEdit* bad = finished.focus == IsoColoursCore::kGridX ? gridX_ : gridY_;
        bad->setFocus();
        bad->selectAll();
        return;
    }
    QDialog::accept();
}

// QDialog also sends Escape and the close box here, so one override covers every way of giving up.
// Cancel() runs before the dialog closes, so the caller finds the configuration already put back.
void ConfigIso::reject()
{
    core_->Cancel();
    QDialog::reject();
}
