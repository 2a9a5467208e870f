/*
 * Shows the beam of one step and turns each range picked on it into a value or curve edit.
 * BeamWidget passes painting and left-button gestures to the StationEditor it shares with the
 * dialog, then signals a scroll or a picked range. The dialog answers by moving the scroll bar or
 * opening the entry dialog; the editor's first station is the position both the picture and the
 * bar follow.
 */
#include "brisquet/qt/StationDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include "brisquet/qt/DialogRunner.h"
#include "platform/core/CheckedFormat.h"
#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"
#include "platform/qt/QtPainterDC.h"

namespace brisquet {

BeamWidget::BeamWidget(StationEditor& editor, QWidget* parent) : QWidget(parent), editor_(editor)
{
    setObjectName(QStringLiteral("beam"));
    // One pixel more each way, so that the coordinates kAreaWidth and kAreaHeight themselves still
    // lie inside the widget.
    setFixedSize(StationEditor::kAreaWidth + 1, StationEditor::kAreaHeight + 1);
    // Without tracking, move events come only while a button is held, so the editor sees drags and
    // not hovering.
    setMouseTracking(false);
}

void BeamWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    platform::QtPainterDC dc(painter);
    editor_.Paint(dc);
}

void BeamWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A press can also scroll the stations. Comparing the first station before and after detects
    // it, and Scrolled then brings the bar along.
    const int before = editor_.FirstStation();
    if (editor_.MouseDown(event->position().toPoint().x(), event->position().toPoint().y()))
        update();
    if (editor_.FirstStation() != before)
        emit Scrolled();
}

void BeamWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (editor_.MouseMove(event->position().toPoint().x(), event->position().toPoint().y()))
        update();
}

void BeamWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const auto range = editor_.MouseUp(event->position().toPoint().x(), event->position().toPoint().y());
    // Requested whether or not a range came out, and before RangePicked, since EditRange returns
    // only once its dialog is closed.
    update();
    if (range)
        emit RangePicked(range->first, range->second);
}

StationDialog::StationDialog(WorkingCopy& copy, int step, QWidget* parent)
    : BrisquetDialog(parent), copy_(copy), editor_(copy, step)
{
    setWindowTitle(QString::fromStdString(platform::LookUpMessageText(52989))); // "Caractéristiques des stations"
    auto* layout = new QVBoxLayout(this);
    auto* stepLabel = new QLabel(QString::fromStdString(platform::FormatChecked(platform::LookUpMessageText(53566), step)), this);  // "Etape de calcul n° %d"
    stepLabel->setObjectName(QStringLiteral("c1011"));
    layout->addWidget(stepLabel);
    // "Choisissez le type de données à saisir"
    layout->addWidget(new QLabel(QString::fromStdString(platform::LookUpMessageText(53567)), this));
    auto* kinds = new QComboBox(this);
    kinds->setObjectName(QStringLiteral("c1016"));
    // The position in the list is passed to SetKind as the kind, so these names must stay in the
    // order of the kinds.
    for (const char* name : kEntryKindNames)
        kinds->addItem(QString::fromUtf8(name));
    layout->addWidget(kinds);
    // "Sélectionnez une station ou une plage de stations en faisant glisser la souris sur la poutre,\n puis
    // saisissez ses valeurs. Les flèches aux extrémités font défiler les stations."
    layout->addWidget(new QLabel(QString::fromStdString(platform::LookUpMessageText(53568)), this));
    beam_ = new BeamWidget(editor_, this);
    layout->addWidget(beam_);
    scroll_ = new QScrollBar(Qt::Horizontal, this);
    scroll_->setObjectName(QStringLiteral("c1018"));
    // The bar's value is the first station shown, not a pixel offset.
    scroll_->setRange(0, editor_.ScrollMax());
    scroll_->setPageStep(15);
    layout->addWidget(scroll_);
    layout->addWidget(Buttons([this] { Accept(); }));

    // Connected after the list is filled: adding the first name moves the index from -1 to 0,
    // which would otherwise call this slot while beam_ is still null.
    connect(kinds, &QComboBox::currentIndexChanged, this, [this](int index) {
        editor_.SetKind(index);
        beam_->update();
    });
    connect(beam_, &BeamWidget::RangePicked, this, &StationDialog::EditRange);
    connect(beam_, &BeamWidget::Scrolled, this, &StationDialog::SyncScrollBar);
    // At this signal Qt has moved the slider position but not yet the value, so the position set
    // below replaces Qt's own step with the station the editor really reached.
    connect(scroll_, &QScrollBar::actionTriggered, this, [this](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: editor_.LineLeft(); break;
        case QAbstractSlider::SliderSingleStepAdd: editor_.LineRight(); break;
        case QAbstractSlider::SliderPageStepSub: editor_.PageLeft(); break;
        case QAbstractSlider::SliderPageStepAdd: editor_.PageRight(); break;
        case QAbstractSlider::SliderMove: editor_.ScrollTo(scroll_->sliderPosition()); break;
        default: return;
        }
        scroll_->setSliderPosition(editor_.FirstStation());
        beam_->update();
    });
}

// setValue does not raise actionTriggered, so the editor is not scrolled a second time.
void StationDialog::SyncScrollBar()
{
    scroll_->setValue(editor_.FirstStation());
    beam_->update();
}

void StationDialog::EditRange(int from, int to)
{
    std::string message;
    // Stays true when the entry dialog is cancelled, so an error is shown only when Store refuses
    // the edit.
    bool stored = true;
    if (editor_.Kind() == KindCurve) {
        CurveEdit edit = editor_.CurveEditFor(from, to);
        if (Dialogs().curve(edit, this))
            stored = editor_.Store(edit, from, to, &message);
    } else {
        ValueEdit edit = editor_.ValueEditFor(from, to);
        if (Dialogs().value(edit, this))
            stored = editor_.Store(edit, from, to, &message);
    }
    if (!stored)
        platform::ShowMessage(message, platform::MessageIcon::Error);
    editor_.ClearSelection();
    beam_->update();
}

void StationDialog::Accept()
{
    // Overlaps are settled one at a time and searched for again, since an edited entry may overlap
    // another. Cancelling keeps those already settled in editor_, but copy_ is written only when
    // none remains.
    while (const auto overlap = editor_.FindOverlap()) {
        Overlap edited = *overlap;
        if (!Dialogs().overlap(edited, this))
            return;  // the station dialog stays open
        editor_.ResolveOverlap(edited);
        beam_->update();
    }
    copy_ = editor_.Copy();
    accept();
}

}  // namespace brisquet
