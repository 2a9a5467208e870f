/*
 * Puts edits, sliders and a drawn preview over one page-setup model. A slider move or a button
 * first reads the typed texts into the model, lets the model adjust its fields, and then
 * ShowFields writes them back to every widget. The defaults button skips the reading. OK reads and
 * checks the values once more before the dialog closes, and the accepted calibration is then ready
 * for the caller.
 */
#include "viewer/MiseEnPageDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"
#include "platform/qt/QtPainterDC.h"
#include "tarvane/model/TextTable.h"

namespace resqesh {

namespace {

QString Text(int id)
{
    return QString::fromStdString(GetText(id));
}

// The sheet and the graph with its two diagonals, in the dialog's preview area.
class PreviewArea : public QWidget {
public:
    // Keeps a reference to the dialog's model, so an update() is enough to show new values.
    PreviewArea(const CDialMiseEnPage& model, QWidget* parent) : QWidget(parent), model_(model)
    {
        // Room for the sheet of 198 by 280 pixels, drawn with its corner at (6, 5) and ending at
        // (204, 285).
        setFixedSize(210, 300);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        platform::QtPainterDC dc(painter);
        const CDialMiseEnPage::Preview p = model_.PreviewRectangles();
        // The preview's coordinates are those of the dialog's own drawing area, here moved to
        // the widget's corner.
        dc.setWindowOrigin(p.pageLeft - 6, p.pageTop - 5);
        dc.selectPen(platform::Pen::solid(1, platform::Colour::black()));
        dc.selectBrush(platform::Brush::hollow());
        dc.rectangle(p.pageLeft, p.pageTop, p.pageRight, p.pageBottom);
        dc.rectangle(p.graphLeft, p.graphTop, p.graphRight, p.graphBottom);
        dc.moveTo(p.graphLeft, p.graphTop);
        dc.lineTo(p.graphRight, p.graphBottom);
        dc.moveTo(p.graphRight, p.graphTop);
        dc.lineTo(p.graphLeft, p.graphBottom);
    }

private:
    const CDialMiseEnPage& model_;
};

} // namespace

CMiseEnPageDialog::CMiseEnPageDialog(const CCalibrage& calibrage, QWidget* parent)
    : QDialog(parent), current_(calibrage), accepted_(calibrage)
{
    setWindowTitle(Text(58040));
    model_.OnInitDialog(calibrage);

    auto* grid = new QGridLayout;
    // The texts stand in the order of the Field enum, as do both id tables; a new field needs its
    // entry at the same place in each.
    const int labels[CDialMiseEnPage::kFieldCount] = {58041, 58042, 58043, 58044, 58045, 58046, 58047};
    for (int f = 0; f < CDialMiseEnPage::kFieldCount; ++f) {
        const auto field = static_cast<CDialMiseEnPage::Field>(f);
        edits_[f] = new QLineEdit(this);
        // The control ids serve as object names, by which findChild can reach an edit or a slider.
        edits_[f]->setObjectName(QString::number(CDialMiseEnPage::kEditIds[f]));
        edits_[f]->setMaximumWidth(60);
        sliders_[f] = new QSlider(Qt::Horizontal, this);
        sliders_[f]->setObjectName(QString::number(CDialMiseEnPage::kSliderIds[f]));
        sliders_[f]->setMinimumWidth(160);
        grid->addWidget(new QLabel(Text(labels[f]), this), f, 0);
        grid->addWidget(edits_[f], f, 1);
        grid->addWidget(new QLabel(field == CDialMiseEnPage::kZoom ? QString::fromStdString(FormatText(58049)) : Text(58048), this), f, 2);
        grid->addWidget(sliders_[f], f, 3);
        // A drag is handled once, on release. The second connection serves changes made without
        // holding the handle, such as by key or wheel, and skips those that arrive during a drag.
        connect(sliders_[f], &QSlider::sliderReleased, this, [this, field] { OnSlider(field); });
        connect(sliders_[f], &QSlider::valueChanged, this, [this, field] {
            if (!sliders_[field]->isSliderDown())
                OnSlider(field);
        });
    }
    preview_ = new PreviewArea(model_, this);

    auto* defaults = new QPushButton(Text(58050), this);
    auto* centreH = new QPushButton(Text(58051), this);
    auto* centreV = new QPushButton(Text(58052), this);
    auto* ok = new QPushButton(Text(58053), this);
    auto* cancel = new QPushButton(Text(58054), this);
    ok->setDefault(true);
    // The handler puts the defaults in force in the document before the fields show them; it is
    // optional, so it is tested first.
    connect(defaults, &QPushButton::clicked, this, [this] {
        if (defaultsHandler_)
            defaultsHandler_();
        OnButton(&CDialMiseEnPage::OnDefaults);
    });
    connect(centreH, &QPushButton::clicked, this, [this] { OnButton(&CDialMiseEnPage::OnCentreHorizontally); });
    connect(centreV, &QPushButton::clicked, this, [this] { OnButton(&CDialMiseEnPage::OnCentreVertically); });
    connect(ok, &QPushButton::clicked, this, &CMiseEnPageDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CMiseEnPageDialog::reject);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {defaults, centreH, centreV})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* top = new QHBoxLayout;
    top->addLayout(grid);
    top->addWidget(preview_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // Comes last because it fills the edits, the sliders and the preview, which must exist by
    // then.
    ShowFields();
}

// Reads the edits in field order and stops at the first that is no whole number. Those before it
// are already in the model: with "12" in the first and "abc" in the second, the first field is 12
// and the second keeps its old value.
bool CMiseEnPageDialog::TakeTypedValues()
{
    for (int f = 0; f < CDialMiseEnPage::kFieldCount; ++f) {
        int value = 0;
        if (!platform::ParseInt(edits_[f]->text().trimmed().toStdString(), value)) {
            platform::ShowMessage(58014, platform::MessageIcon::Warning);
            edits_[f]->setFocus();
            edits_[f]->selectAll();
            return false;
        }
        model_.Set(static_cast<CDialMiseEnPage::Field>(f), value);
    }
    return true;
}

void CMiseEnPageDialog::ShowFields()
{
    for (int f = 0; f < CDialMiseEnPage::kFieldCount; ++f) {
        const auto field = static_cast<CDialMiseEnPage::Field>(f);
        // Without the blocker setRange and setValue would emit valueChanged and start OnSlider
        // again from within this refresh.
        const QSignalBlocker block(sliders_[f]);
        edits_[f]->setText(QString::number(model_.Get(field)));
        const CDialMiseEnPage::Range range = model_.SliderRange(field);
        // The range comes before the value, which the slider would otherwise cut to its old
        // limits. A typed value outside the range still shows in full in the edit.
        sliders_[f]->setRange(range.low, range.high);
        sliders_[f]->setValue(model_.Get(field));
    }
    preview_->update();
}

void CMiseEnPageDialog::OnSlider(CDialMiseEnPage::Field field)
{
    // The moved field's edit still holds the old number, which TakeTypedValues puts into the
    // model; the position is therefore passed on separately and replaces it.
    const int position = sliders_[field]->value();
    if (!TakeTypedValues()) {
        // Puts the slider back and replaces the unreadable text with the model's value.
        ShowFields();
        return;
    }
    model_.OnSlider(field, position);
    ShowFields();
}

void CMiseEnPageDialog::OnButton(void (CDialMiseEnPage::*handler)())
{
    // The defaults overwrite all seven fields, so an unreadable text need not hold them back. For
    // the other buttons the text stays in place, selected for correction.
    if (handler != &CDialMiseEnPage::OnDefaults && !TakeTypedValues())
        return;
    (model_.*handler)();
    ShowFields();
}

void CMiseEnPageDialog::accept()
{
    if (!TakeTypedValues())
        return;
    int textId = 0;
    // accepted_ changes only when the check succeeds. Each return before QDialog::accept leaves
    // the dialog open with the user's values.
    if (!model_.Validate(current_, accepted_, &textId)) {
        // This text takes the two zoom limits as arguments, which have to match those in Validate;
        // the other is shown as it stands.
        if (textId == 58015)
            platform::ShowMessage(FormatText(58015, 10, 100), platform::MessageIcon::Warning);
        else
            platform::ShowMessage(textId, platform::MessageIcon::Warning);
        return;
    }
    QDialog::accept();
}

} // namespace resqesh
