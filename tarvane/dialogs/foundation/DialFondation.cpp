/*
 * Builds and runs two windows whose data live in an editor object. In the footing window the
 * boxes, the shape buttons and the base level reach the FootingEditor as they change, while the
 * other fields are read together in OnOK, which keeps the window open when Finish names a field to
 * correct. ApplyShape and ApplySlope bring captions, visibility and enabled state into line with
 * the editor. They find widgets by numeric id in maps, so the widgets must be registered before
 * either runs. The raft window edits its own copy of the raft values, which the footing window
 * takes over only after OK.
 */
#include "tarvane/dialogs/foundation/DialFondation.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qt/QtPainterDC.h"
#include "tarvane/model/TextTable.h"

namespace {

// fromStdString reads the bytes as UTF-8, so the text table has to deliver that encoding for
// accented letters to come out right.
QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

// The black frame in which the slope sketch is painted.
class SlopeSketch : public QWidget {
public:
    explicit SlopeSketch(QWidget* parent) : QWidget(parent)
    {
        setObjectName("1081");
        setMinimumSize(220, 110);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The device context draws through the painter, so it is declared after it and is
        // destroyed first.
        platform::QtPainterDC dc(painter);
        DrawSlopeSketch(dc, width(), height());
    }
};

} // namespace

// ---- CDialRadier

CDialRadier::CDialRadier(const RaftValues& values, QWidget* parent)
    : QDialog(parent), editor_(values), values_(values)
{
    setWindowTitle(T(TextId(3140)));
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto label = [&](int id, int text) {
        auto* l = new QLabel(T(text), this);
        l->setObjectName(QString::number(id));
        byId_[id] = l;
        return l;
    };
    // Each field goes into two maps: edits_ is what accept reads back, byId_ is what
    // ApplyVisibility shows or hides. The starting text comes from the editor, so the editor must
    // already hold the values.
    auto edit = [&](int id) {
        auto* e = new QLineEdit(QString::fromStdString(editor_.Text(id)), this);
        e->setObjectName(QString::number(id));
        e->setMinimumWidth(80);
        new NumericFieldFilter(e, NumericSign::AllowNegative);
        edits_[id] = e;
        byId_[id] = e;
        return e;
    };
    modulusVaries_ = new QCheckBox(T(TextId(3141)), this);
    modulusVaries_->setObjectName("2017");
    modulusVaries_->setChecked(editor_.modulusVaries);
    grid->addWidget(modulusVaries_, 0, 0, 1, 4);
    grid->addWidget(label(2019, TextId(3143)), 1, 1);
    grid->addWidget(label(2021, TextId(3144)), 1, 2);
    grid->addWidget(label(2023, TextId(3145)), 1, 3);
    grid->addWidget(label(2018, TextId(3142)), 2, 0);
    grid->addWidget(edit(RaftEditor::kModulus), 2, 1);
    grid->addWidget(edit(RaftEditor::kModulusMax), 2, 2);
    grid->addWidget(edit(RaftEditor::kModulusStep), 2, 3);
    thicknessVaries_ = new QCheckBox(T(TextId(3146)), this);
    thicknessVaries_->setObjectName("2028");
    thicknessVaries_->setChecked(editor_.thicknessVaries);
    grid->addWidget(thicknessVaries_, 3, 0, 1, 4);
    grid->addWidget(label(2025, TextId(3148)), 4, 1);
    grid->addWidget(label(2027, TextId(3149)), 4, 2);
    grid->addWidget(label(2031, TextId(3150)), 4, 3);
    grid->addWidget(label(1482, TextId(3147)), 5, 0);
    grid->addWidget(edit(RaftEditor::kThickness), 5, 1);
    grid->addWidget(edit(RaftEditor::kThicknessMax), 5, 2);
    grid->addWidget(edit(RaftEditor::kThicknessStep), 5, 3);
    grid->addWidget(label(2029, TextId(3151)), 6, 0);
    grid->addWidget(edit(RaftEditor::kPoisson), 6, 1);
    top->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(T(TextId(104)), this);
    ok->setObjectName("1");
    ok->setDefault(true);
    auto* cancel = new QPushButton(T(TextId(101)), this);
    cancel->setObjectName("2");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CDialRadier::accept);
    connect(cancel, &QPushButton::clicked, this, &CDialRadier::reject);
    // Both boxes already have their opening state here, so setting it triggered nothing; the
    // direct call after the connections gives the first visibility.
    connect(modulusVaries_, &QCheckBox::toggled, this, &CDialRadier::ApplyVisibility);
    connect(thicknessVaries_, &QCheckBox::toggled, this, &CDialRadier::ApplyVisibility);
    ApplyVisibility();
}

// The child widgets are destroyed by the base class, after the members of this class are gone.
// Silencing them first keeps a late signal from running a slot that would use a destroyed map or
// editor.
CDialRadier::~CDialRadier()
{
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
}

// The row captions 2018 and 1482 are not listed and stay on screen. Every id listed must have been
// registered by the constructor, because operator[] would insert a null pointer for an unknown one
// and the call on it would crash. A hidden field keeps its text, and accept still passes that text
// to the editor.
void CDialRadier::ApplyVisibility()
{
    const bool modulus = modulusVaries_->isChecked();
    const bool thickness = thicknessVaries_->isChecked();
    for (int id : {2019, 2021, 2023, 2020, 2022})
        byId_[id]->setVisible(modulus);
    for (int id : {2025, 2027, 2031, 2026, 2030})
        byId_[id]->setVisible(thickness);
}

void CDialRadier::accept()
{
    for (const auto& [control, e] : edits_)
        editor_.SetText(control, e->text().toStdString());
    // The two boxes are copied before Read, so that it judges the state shown on screen and not
    // the one at opening.
    editor_.modulusVaries = modulusVaries_->isChecked();
    editor_.thicknessVaries = thicknessVaries_->isChecked();
    // Zero means the values were read. Any other result is the id of the field at fault, which
    // must be a key of edits_; the window then stays open with that text selected, ready to be
    // typed over.
    if (const int bad = editor_.Read(values_)) {
        edits_[bad]->setFocus();
        edits_[bad]->selectAll();
        return;
    }
    QDialog::accept();
}

// ---- CDialFondation

CDialFondation::CDialFondation(QWidget* parent)
    : CTarvaneDialog(parent), editor_(std::make_unique<FootingEditor>(CurrentProject()))
{
    setWindowTitle(T(TextId(1850)));
    auto* top = new QVBoxLayout(this);
    auto label = [&](int id, int text) {
        auto* l = new QLabel(text != 0 ? T(text) : QString(), this);
        l->setObjectName(QString::number(id));
        byId_[id] = l;
        return l;
    };
    auto edit = [&](int id, NumericSign sign) {
        auto* e = new QLineEdit(QString::fromStdString(editor_->Text(id)), this);
        e->setObjectName(QString::number(id));
        e->setMinimumWidth(80);
        new NumericFieldFilter(e, sign);
        edits_[id] = e;
        byId_[id] = e;
        return e;
    };

    auto* levels = new QGridLayout;
    levels->addWidget(label(1618, TextId(1851)), 0, 0);
    levels->addWidget(edit(FootingEditor::kEmbedment, NumericSign::AllowNegative), 0, 1);
    levels->addWidget(label(1619, TextId(105)), 0, 2);
    levels->addWidget(label(1653, editor_->BaseLabelText()), 1, 0);
    levels->addWidget(edit(FootingEditor::kBase, NumericSign::AllowNegative), 1, 1);
    levels->addWidget(label(1621, editor_->BaseUnitText()), 1, 2);
    levels->addWidget(label(1087, TextId(1855)), 2, 0);
    levels->addWidget(edit(FootingEditor::kBearingEmbedment, NumericSign::AllowNegative), 2, 1);
    top->addLayout(levels);
    // The label and its field are created in every case and only hidden when they do not apply, so
    // the lookups by id and the loop in OnOK need no special case.
    const bool bearing = editor_->ShowsBearingEmbedment();
    byId_[1087]->setVisible(bearing);
    byId_[1036]->setVisible(bearing);

    auto* shapeRow = new QHBoxLayout;
    auto* type = new QGroupBox(T(TextId(1856)), this);
    type->setObjectName("1634");
    auto* typeLayout = new QVBoxLayout(type);
    // The buttons are listed in screen order, which is not the order of the codes: the second
    // button, 1029, selects shape 2 and the third, 1030, selects shape 1. The shapes_ map is keyed
    // by code, so that ApplyShape can go from the editor's shape to its button.
    const struct {
        int id, text, code;
    } shapes[] = {{1028, TextId(1857), 0}, {1029, TextId(1858), 2}, {1030, TextId(1859), 1}, {1035, TextId(1860), 3}};
    for (const auto& s : shapes) {
        auto* b = new QRadioButton(T(s.text), type);
        b->setObjectName(QString::number(s.id));
        typeLayout->addWidget(b);
        shapes_[s.code] = b;
        // The clicked signal comes from the user alone, so the setChecked in ApplyShape does not
        // lead back here.
        connect(b, &QRadioButton::clicked, this, [this, code = s.code] {
            editor_->SelectShape(code);
            ApplyShape();
        });
    }
    shapeRow->addWidget(type);
    auto* dims = new QGroupBox(T(TextId(42504)), this);
    dims->setObjectName("1616");
    auto* dimsLayout = new QGridLayout(dims);
    // Left empty because its caption depends on the shape; ApplyShape fills it in.
    dimsLayout->addWidget(label(1031, 0), 0, 0);
    dimsLayout->addWidget(edit(FootingEditor::kWidth, NumericSign::AllowNegative), 0, 1);
    dimsLayout->addWidget(label(1032, TextId(1868)), 1, 0);
    dimsLayout->addWidget(edit(FootingEditor::kLength, NumericSign::AllowNegative), 1, 1);
    dimsLayout->setRowStretch(2, 1);
    shapeRow->addWidget(dims);
    top->addLayout(shapeRow);

    auto* raftRow = new QHBoxLayout;
    auto* raft = new QCheckBox(T(TextId(1870)), this);
    raft->setObjectName("2012");
    raft->setChecked(editor_->raft);
    raft->setVisible(editor_->ShowsRaftBox());
    byId_[2012] = raft;
    auto* params = new QPushButton(T(TextId(1871)), this);
    params->setObjectName("2011");
    params->setAutoDefault(false);
    params->setVisible(editor_->raft);
    byId_[2011] = params;
    raftRow->addWidget(raft);
    raftRow->addWidget(params);
    raftRow->addStretch(1);
    top->addLayout(raftRow);
    connect(raft, &QCheckBox::toggled, this, [this, params](bool on) {
        editor_->raft = on;
        params->setVisible(on);
    });
    connect(params, &QPushButton::clicked, this, &CDialFondation::RunRaftDialog);

    auto* slopeGroup = new QGroupBox(T(TextId(1861)), this);
    slopeGroup->setObjectName("1654");
    auto* slopeLayout = new QGridLayout(slopeGroup);
    auto* slope = new QCheckBox(T(TextId(1872)), slopeGroup);
    slope->setObjectName("1274");
    slope->setChecked(editor_->slope);
    byId_[1274] = slope;
    slopeLayout->addWidget(slope, 0, 0, 1, 2);
    slopeLayout->addWidget(label(1655, TextId(1862)), 1, 0);
    slopeLayout->addWidget(edit(FootingEditor::kSlopeAngle, NumericSign::AllowNegative), 1, 1);
    slopeLayout->addWidget(label(1657, TextId(1864)), 2, 0);
    slopeLayout->addWidget(edit(FootingEditor::kSlopeDistance, NumericSign::AllowNegative), 2, 1);
    auto* acrossB = new QRadioButton(T(TextId(1863)), slopeGroup);
    acrossB->setObjectName("2084");
    auto* acrossL = new QRadioButton(T(TextId(1865)), slopeGroup);
    acrossL->setObjectName("2085");
    (editor_->slopeDirection == 1 ? acrossL : acrossB)->setChecked(true);
    byId_[2084] = acrossB;
    byId_[2085] = acrossL;
    slopeLayout->addWidget(acrossB, 3, 0, 1, 2);
    slopeLayout->addWidget(acrossL, 4, 0, 1, 2);
    auto* others = new QCheckBox(T(TextId(1866)), slopeGroup);
    others->setObjectName("1273");
    others->setChecked(editor_->otherSoils);
    byId_[1273] = others;
    slopeLayout->addWidget(others, 5, 0, 1, 2);
    sketch_ = new SlopeSketch(slopeGroup);
    byId_[1081] = sketch_;
    slopeLayout->addWidget(sketch_, 1, 2, 5, 1);
    top->addWidget(slopeGroup);
    connect(slope, &QCheckBox::toggled, this, [this](bool on) {
        editor_->slope = on;
        ApplySlope();
    });
    // A change of direction makes both buttons emit toggled, and only the one switched on may
    // store. Going from 2084 to 2085, the first reports false and is ignored, the second reports
    // true and stores 1.
    connect(acrossB, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            editor_->slopeDirection = 0;
    });
    connect(acrossL, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            editor_->slopeDirection = 1;
    });
    connect(others, &QCheckBox::toggled, this, [this](bool on) { editor_->otherSoils = on; });
    // The base level is the one field sent to the editor at each change of its text. The
    // connection is made after the opening text was set, so that text does not count as a change.
    connect(edits_[FootingEditor::kBase], &QLineEdit::textChanged, this,
            [this](const QString& text) { editor_->SetBaseText(text.toStdString()); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(T(TextId(101)), this);
    cancel->setObjectName("1010");
    // With autoDefault off, Enter does not press a focused button but reaches keyPressEvent, which
    // finishes the window even when the focus is on this one.
    cancel->setAutoDefault(false);
    auto* finish = new QPushButton(T(TextId(104)), this);
    finish->setObjectName("1009");
    finish->setAutoDefault(false);
    buttons->addWidget(cancel);
    buttons->addWidget(finish);
    top->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &CDialFondation::OnCancel);
    connect(finish, &QPushButton::clicked, this, &CDialFondation::OnOK);

    // Both need the complete set of registered widgets, so they come after the last one is built.
    ApplyShape();
    ApplySlope();
    edits_[FootingEditor::kEmbedment]->setFocus();
}

CDialFondation::~CDialFondation()
{
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
}

// Takes the checked button from the editor instead of trusting the click, so the screen shows the
// shape the editor has settled on. The slope direction buttons are handled here too, since whether
// they are shown is asked again after each change of shape.
void CDialFondation::ApplyShape()
{
    const QSignalBlocker block(this);
    shapes_[editor_->CheckedShape()]->setChecked(true);
    static_cast<QLabel*>(byId_[1031])->setText(T(editor_->WidthLabelText()));
    byId_[1032]->setVisible(editor_->ShowsLength());
    byId_[1034]->setVisible(editor_->ShowsLength());
    byId_[2084]->setVisible(editor_->ShowsSlopeDirection());
    byId_[2085]->setVisible(editor_->ShowsSlopeDirection());
}

void CDialFondation::ApplySlope()
{
    // Without a slope these controls are greyed, not cleared, so their values are still there when
    // the box is ticked again.
    for (int id : {1273, 2084, 2085, 1655, 1657, 1082, 1083, 1081})
        byId_[id]->setEnabled(editor_->slope);
    byId_[1273]->setVisible(editor_->ShowsOtherSoilsBox());
    sketch_->update();
}

void CDialFondation::RunRaftDialog()
{
    // The dialog gets the current values and hands back its own, so leaving it by Cancel changes
    // nothing in the editor.
    CDialRadier dialog(editor_->raftValues, this);
    if (dialog.exec() == QDialog::Accepted)
        editor_->raftValues = dialog.Values();
}

void CDialFondation::OnOK()
{
    // Hidden and disabled fields are passed on as well. The base level is left out because its
    // textChanged connection has already delivered it.
    for (const auto& [control, e] : edits_)
        if (control != FootingEditor::kBase)
            editor_->SetText(control, e->text().toStdString());
    const FootingEditor::Finished finished = editor_->Finish();
    if (!finished.closed) {
        edits_[finished.focus]->setFocus();
        edits_[finished.focus]->selectAll();
        return;
    }
    // Reached only once Finish has agreed to close; a refused field returns above with the changes
    // not yet marked as kept.
    KeepChanges();
    if (parentWidget() != nullptr)
        parentWidget()->update();
    EndDialogAndRefresh(QDialog::Accepted);
}

void CDialFondation::RestoreOpeningState()
{
    editor_->Cancel();
}

void CDialFondation::keyPressEvent(QKeyEvent* event)
{
    // Handled before the base class sees it, from the main keyboard and the keypad alike; other
    // keys, Escape among them, go on to the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnOK();
        return;
    }
    CTarvaneDialog::keyPressEvent(event);
}
