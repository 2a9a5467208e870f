/*
 * Builds the embankment dialog around an EmbankmentEditor, which holds the values and decides what
 * is accepted and what is visible. The constructor registers widgets by numeric control id in
 * maps, and the other methods work through those maps. Typing in a geometry or slope field goes
 * straight to the editor and redraws, while a click or a list choice first passes all field texts
 * and then stores the choice. A refusal shows the stored state again. Finishing passes the texts
 * once more and closes only if the editor agrees; otherwise the editor's Cancel undoes the work.
 */
#include "tarvane/dialogs/foundation/DialRemblai.h"

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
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

// QString::fromStdString reads its input as UTF-8, so the table's texts have to be in that
// encoding.
QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

// The etched frame in which the embankment is drawn.
class EmbankmentDrawing : public QFrame {
public:
    // Keeps a reference, not a copy, so each paint shows the editor's present state. The editor
    // therefore has to exist for as long as this widget can be painted.
    EmbankmentDrawing(const EmbankmentEditor& editor, QWidget* parent) : QFrame(parent), editor_(editor)
    {
        setObjectName("1861");
        setFrameStyle(QFrame::Box | QFrame::Sunken);
        setMinimumSize(360, 300);
        // The drawing covers the whole area (a white box first): nothing to erase before it, at
        // every keystroke.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        platform::QtPainterDC dc(painter);
        // The size is read at each paint, so after a resize the embankment is drawn for the new
        // area.
        editor_.Draw(dc, width(), height());
    }

private:
    const EmbankmentEditor& editor_;
};

// Fields whose every keystroke goes through EditGeometry; the constructor appends the slope values
// to them. A geometry field left out of this list would reach the editor only through PassFields,
// with no redraw while typing.
constexpr int kGeometry[] = {EmbankmentEditor::kCrestWidth,     EmbankmentEditor::kCrestLength,
                             EmbankmentEditor::kHeight,         EmbankmentEditor::kBermWidthLeft,
                             EmbankmentEditor::kBermWidthRight, EmbankmentEditor::kBermWidthFront,
                             EmbankmentEditor::kBermWidthBack,  EmbankmentEditor::kBermHeightLeft,
                             EmbankmentEditor::kBermHeightRight};

} // namespace

// The editor is created before any widget because the fields, lists and check boxes below take
// their opening values from it. Signals are connected after those values are set, so filling the
// dialog stores nothing.
CDialRemblai::CDialRemblai(QWidget* parent)
    : CTarvaneDialog(parent), editor_(std::make_unique<EmbankmentEditor>(CurrentProject()))
{
    setWindowTitle(T(TextId(2180)));
    const CRemblai& r = editor_->Embankment();
    // Entered in byId_ so that ShowState can hide the caption by its id; a text id of 0 gives an
    // empty label.
    auto label = [&](int id, int text) {
        auto* l = new QLabel(text != 0 ? T(text) : QString(), this);
        l->setObjectName(QString::number(id));
        byId_[id] = l;
        return l;
    };
    // An entry in edits_ makes the field part of PassFields, and one in byId_ lets ShowState hide
    // it. Both maps use the id by which the editor knows the value.
    auto edit = [&](int id, NumericSign sign) {
        auto* e = new QLineEdit(QString::fromStdString(editor_->Text(id)), this);
        e->setObjectName(QString::number(id));
        e->setMinimumWidth(70);
        e->setMaximumWidth(110);
        new NumericFieldFilter(e, sign);
        edits_[id] = e;
        byId_[id] = e;
        return e;
    };
    // A computed result: disabled, and kept out of edits_ so that PassFields does not send it back
    // to the editor as input. ShowBase fills it.
    auto shown = [&](int id) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::number(id));
        e->setEnabled(false);
        e->setMaximumWidth(110);
        byId_[id] = e;
        return e;
    };
    // Check boxes go into buttons_ as well, where the click handlers and ShowState find them.
    auto box = [&](int id, int text, bool checked) {
        auto* b = new QCheckBox(T(text), this);
        b->setObjectName(QString::number(id));
        b->setChecked(checked);
        buttons_[id] = b;
        byId_[id] = b;
        return b;
    };

    auto* top = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    top->addLayout(body);
    auto* form = new QVBoxLayout;
    body->addLayout(form);

    // Kind of embankment.
    auto* kind = new QGridLayout;
    auto* finite = new QRadioButton(T(TextId(3000)), this);
    finite->setObjectName("1847");
    auto* infinite = new QRadioButton(T(TextId(3001)), this);
    infinite->setObjectName("1848");
    (r.bInfini ? infinite : finite)->setChecked(true);
    // The two radio buttons are entered in buttons_ only, not in byId_, so their ids must not
    // appear among those of ControlsWithRules, which ShowState looks up in byId_.
    buttons_[1847] = finite;
    buttons_[1848] = infinite;
    kind->addWidget(finite, 0, 0);
    kind->addWidget(infinite, 0, 1);
    kind->addWidget(box(1851, TextId(2199), r.bSymetrique), 1, 0);
    kind->addWidget(box(1850, TextId(2183), r.bRisberme), 1, 1);
    form->addLayout(kind);

    // Crest, height, berms.
    auto* geometry = new QGridLayout;
    geometry->addWidget(label(1694, TextId(2181)), 0, 0);
    geometry->addWidget(edit(EmbankmentEditor::kCrestWidth, NumericSign::PositiveOnly), 0, 1);
    geometry->addWidget(label(1701, TextId(3002)), 1, 0);
    geometry->addWidget(edit(EmbankmentEditor::kCrestLength, NumericSign::PositiveOnly), 1, 1);
    geometry->addWidget(label(1669, TextId(2182)), 2, 0);
    geometry->addWidget(edit(EmbankmentEditor::kHeight, NumericSign::PositiveOnly), 2, 1);
    geometry->addWidget(label(1839, TextId(3004)), 3, 1);
    geometry->addWidget(label(1838, TextId(3005)), 3, 2);
    geometry->addWidget(label(1865, TextId(3006)), 3, 3);
    geometry->addWidget(label(1864, TextId(3007)), 3, 4);
    geometry->addWidget(label(1835, TextId(2197)), 4, 0);
    geometry->addWidget(edit(EmbankmentEditor::kBermWidthLeft, NumericSign::PositiveOnly), 4, 1);
    geometry->addWidget(edit(EmbankmentEditor::kBermWidthRight, NumericSign::PositiveOnly), 4, 2);
    geometry->addWidget(edit(EmbankmentEditor::kBermWidthFront, NumericSign::PositiveOnly), 4, 3);
    geometry->addWidget(edit(EmbankmentEditor::kBermWidthBack, NumericSign::PositiveOnly), 4, 4);
    geometry->addWidget(label(1841, TextId(3004)), 5, 1);
    geometry->addWidget(label(1840, TextId(3005)), 5, 2);
    geometry->addWidget(label(1837, TextId(2198)), 6, 0);
    geometry->addWidget(edit(EmbankmentEditor::kBermHeightLeft, NumericSign::PositiveOnly), 6, 1);
    geometry->addWidget(edit(EmbankmentEditor::kBermHeightRight, NumericSign::PositiveOnly), 6, 2);
    geometry->setColumnStretch(5, 1);
    form->addLayout(geometry);

    // Slopes: one row per side of the embankment and of its berms.
    auto* slopes = new QGridLayout;
    slopes->addWidget(label(1695, TextId(3008)), 0, 0);
    const struct {
        int label, text;
    } slopeRows[8] = {{1842, TextId(3009)}, {1843, TextId(3005)}, {1858, TextId(3011)}, {1859, TextId(3007)},
                      {1846, TextId(3010)}, {1849, TextId(3005)}, {1854, TextId(3012)}, {1855, TextId(3007)}};
    for (int k = 0; k < 8; ++k) {
        // Row k takes its list, its caption and its value field from three arrays by the same
        // index, so kSlopeLists, slopeRows and kSlopeValues must keep the same order. For k = 2
        // these are the third list, caption 1858 and the third value, placed in grid row 3.
        const int listId = EmbankmentEditor::kSlopeLists[k];
        slopes->addWidget(label(slopeRows[k].label, slopeRows[k].text), k + 1, 0);
        auto* list = new QComboBox(this);
        list->setObjectName(QString::number(listId));
        // An entry's position is the slope type handed to SetSlopeType, so the five consecutive
        // texts must stay in type order: type 3 shows the fourth text of the range.
        for (int type = 0; type < 5; ++type)
            list->addItem(T(TextIdRange(2192, 5) + type));
        // Set before the signal is connected below, so the opening choice is not stored again as
        // if the user had made it.
        list->setCurrentIndex(editor_->SlopeListIndex(listId));
        lists_[listId] = list;
        byId_[listId] = list;
        slopes->addWidget(list, k + 1, 1);
        slopes->addWidget(edit(EmbankmentEditor::kSlopeValues[k], NumericSign::PositiveOnly), k + 1, 2);
        connect(list, &QComboBox::currentIndexChanged, this, [this, listId](int type) {
            // A combo box reports -1 when nothing is selected, which is not a slope type.
            if (type < 0)
                return;
            // The texts go first so that the editor judges the change against what is on screen
            // now. SetSlopeType then returns 0 when it has stored the type, or the id of the field
            // that prevents it.
            PassFields();
            if (const int bad = editor_->SetSlopeType(listId, type)) {
                Refused(bad);
                return;
            }
            ShowState();
        });
    }
    slopes->setColumnStretch(3, 1);
    form->addLayout(slopes);

    // Fill, base, purge, compressible layer, crest loads, and the base dimensions.
    auto* values = new QGridLayout;
    values->addWidget(label(1630, TextId(2184)), 0, 0);
    values->addWidget(edit(EmbankmentEditor::kFillWeight, NumericSign::AllowNegative), 0, 1);
    values->addWidget(label(1696, TextId(2185)), 1, 0);
    values->addWidget(edit(EmbankmentEditor::kBaseDepth, NumericSign::AllowNegative), 1, 1);
    // This caption is chosen once, while the dialog is built; ShowState does not renew it.
    values->addWidget(label(1621, editor_->ElevationMode() ? TextId(37264) : TextId(106)), 1, 2);
    values->addWidget(label(1700, TextId(2190)), 2, 0);
    values->addWidget(edit(EmbankmentEditor::kPurgeThickness, NumericSign::AllowNegative), 2, 1);
    values->addWidget(label(1631, TextId(2191)), 3, 0);
    values->addWidget(edit(EmbankmentEditor::kPurgeWeight, NumericSign::AllowNegative), 3, 1);
    values->addWidget(label(1697, TextId(2186)), 4, 0);
    values->addWidget(edit(EmbankmentEditor::kCompressible, NumericSign::AllowNegative), 4, 1);
    values->addWidget(label(1698, TextId(2187)), 5, 0, 1, 3);
    values->addWidget(box(1799, TextId(2188), r.bSurcharge), 6, 0);
    values->addWidget(edit(EmbankmentEditor::kSurcharge, NumericSign::AllowNegative), 6, 1);
    values->addWidget(box(1800, TextId(3013), r.bPrechargement), 7, 0);
    values->addWidget(edit(EmbankmentEditor::kPreload, NumericSign::PositiveOnly), 7, 1);
    values->addWidget(label(1699, TextId(2189)), 8, 0);
    values->addWidget(shown(EmbankmentEditor::kBaseWidth), 8, 1);
    values->addWidget(label(1702, TextId(3003)), 9, 0);
    values->addWidget(shown(EmbankmentEditor::kBaseLength), 9, 1);
    values->setColumnStretch(3, 1);
    form->addLayout(values);
    form->addStretch(1);

    drawing_ = new EmbankmentDrawing(*editor_, this);
    byId_[1861] = drawing_;
    body->addWidget(drawing_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* finish = new QPushButton(T(TextId(104)), this);
    finish->setObjectName("1");
    // With auto-default off, neither button becomes the dialog's default by taking the focus, and
    // Enter typed in a field is left to keyPressEvent.
    finish->setAutoDefault(false);
    auto* cancel = new QPushButton(T(TextId(101)), this);
    cancel->setObjectName("2");
    cancel->setAutoDefault(false);
    buttons->addWidget(finish);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(finish, &QPushButton::clicked, this, &CDialRemblai::OnOK);
    connect(cancel, &QPushButton::clicked, this, &CDialRemblai::OnCancel);

    // Geometry and slope values: stored, base recomputed and embankment redrawn at every keystroke.
    std::vector<int> live(std::begin(kGeometry), std::end(kGeometry));
    live.insert(live.end(), std::begin(EmbankmentEditor::kSlopeValues), std::end(EmbankmentEditor::kSlopeValues));
    for (int id : live) {
        QLineEdit* e = edits_[id];
        // textEdited comes from the user's typing and not from setText, so writing the corrected
        // text back does not call this handler again.
        connect(e, &QLineEdit::textEdited, this, [this, id, e] {
            const QString text = QString::fromStdString(editor_->EditGeometry(id, e->text().toStdString()));
            // The editor may answer with a different text. It is written back only then, because
            // setText moves the cursor to the end and would disturb typing in the middle of a
            // number.
            if (text != e->text())
                e->setText(text);
            ShowBase();
        });
    }
    QLineEdit* preload = edits_[EmbankmentEditor::kPreload];
    // Preloading follows the same write-back rule, but only the drawing is refreshed, not the base
    // width and length.
    connect(preload, &QLineEdit::textEdited, this, [this, preload] {
        const QString text = QString::fromStdString(editor_->EditPreload(preload->text().toStdString()));
        if (text != preload->text())
            preload->setText(text);
        drawing_->update();
    });
    // These two are drawn live but get no corrected text back. Fill weight, base depth, purge
    // weight and the compressible layer have no live handler and wait for PassFields.
    for (int id : {EmbankmentEditor::kSurcharge, EmbankmentEditor::kPurgeThickness}) {
        QLineEdit* e = edits_[id];
        connect(e, &QLineEdit::textEdited, this, [this, id, e] {
            editor_->EditNumber(id, e->text().toStdString());
            drawing_->update();
        });
    }

    // Radio buttons and check boxes, as the user clicks them: stored at once when every field reads.
    const std::pair<int, std::function<int(bool)>> flags[] = {
        {1847, [this](bool on) { return on ? editor_->SetInfinite(false) : 0; }},
        {1848, [this](bool on) { return on ? editor_->SetInfinite(true) : 0; }},
        {1851, [this](bool on) { return editor_->SetSymmetric(on); }},
        {1850, [this](bool on) { return editor_->SetBerm(on); }},
        {1799, [this](bool on) { return editor_->SetSurcharge(on); }},
        {1800, [this](bool on) { return editor_->SetPreload(on); }},
    };
    for (const auto& [id, store] : flags) {
        // clicked is not emitted by setChecked, so ShowState cannot set off a store here. The
        // function is copied into the handler because the flags array ends with the constructor.
        connect(buttons_[id], &QAbstractButton::clicked, this, [this, store = store](bool on) {
            PassFields();
            if (const int bad = store(on)) {
                Refused(bad);
                return;
            }
            ShowState();
        });
    }

    // Comes last because it needs the filled maps and the drawing; it applies the visibility rules
    // for the first time.
    ShowState();
    edits_[EmbankmentEditor::kCrestWidth]->setFocus();
}

CDialRemblai::~CDialRemblai()
{
    // The editor and the maps are destroyed before the base class deletes the child widgets. A
    // signal sent by a child in between would run a handler on members that no longer exist.
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
}

// Sends each entry of edits_, hidden fields included, so the editor has the current texts before
// it judges a change or the finish.
void CDialRemblai::PassFields()
{
    for (const auto& [id, e] : edits_)
        editor_->SetText(id, e->text().toStdString());
}

// ShowState runs first because it settles which fields are visible before one takes the focus. It
// leaves the input texts alone, so the faulty entry stays there, selected, to be typed over.
void CDialRemblai::Refused(int badField)
{
    ShowState();
    if (QLineEdit* e = edits_[badField]) {
        e->setFocus();
        e->selectAll();
    }
}

void CDialRemblai::ShowState()
{
    const CRemblai& r = editor_->Embankment();
    {
        // What is stored, shown again: after a refusal the clicked control returns to it.
        std::vector<QSignalBlocker> blockers;
        // Without the blockers, setCurrentIndex below would run the list handler, which stores a
        // type and calls ShowState again. They are released at the end of this block.
        for (const auto& [id, b] : buttons_)
            blockers.emplace_back(b);
        for (const auto& [id, l] : lists_)
            blockers.emplace_back(l);
        // Checking one radio button is enough: the two share a parent and are auto-exclusive, so
        // the other is cleared.
        buttons_[r.bInfini ? 1848 : 1847]->setChecked(true);
        buttons_[1851]->setChecked(r.bSymetrique);
        buttons_[1850]->setChecked(r.bRisberme);
        buttons_[1799]->setChecked(r.bSurcharge);
        buttons_[1800]->setChecked(r.bPrechargement);
        for (const auto& [id, l] : lists_)
            l->setCurrentIndex(editor_->SlopeListIndex(id));
    }
    // Each id with a rule must have been registered in byId_ by the constructor, since the pointer
    // found is used directly.
    for (int id : EmbankmentEditor::ControlsWithRules())
        byId_[id]->setVisible(editor_->Shows(id));
    // The cast holds because 1842 was registered by the label helper; its caption depends on the
    // editor's state.
    static_cast<QLabel*>(byId_[1842])->setText(T(editor_->FirstSlopeCaption()));
    ShowBase();
}

// Takes both results from the editor rather than computing them here, so it has to follow the
// change that affects them.
void CDialRemblai::ShowBase()
{
    auto* width = static_cast<QLineEdit*>(byId_[EmbankmentEditor::kBaseWidth]);
    auto* length = static_cast<QLineEdit*>(byId_[EmbankmentEditor::kBaseLength]);
    width->setText(QString::fromStdString(editor_->BaseWidthText()));
    length->setText(QString::fromStdString(editor_->BaseLengthText()));
    drawing_->update();
}

void CDialRemblai::OnOK()
{
    PassFields();
    // If the finish is refused, focus names the field to correct. It must be a key of edits_, and
    // the dialog stays open with that text selected.
    const EmbankmentEditor::Finished finished = editor_->Finish();
    if (!finished.closed) {
        edits_[finished.focus]->setFocus();
        edits_[finished.focus]->selectAll();
        return;
    }
    // Reached only once Finish has agreed; a refusal has already returned above.
    KeepChanges();
    // The parent is optional; when there is one, it is repainted to show the new embankment.
    if (parentWidget() != nullptr)
        parentWidget()->update();
    CTarvaneDialog::EndDialogAndRefresh(QDialog::Accepted);
}

void CDialRemblai::RestoreOpeningState()
{
    // Values reach the editor while the user types, so closing the window is not enough to drop
    // them: the editor has to undo them.
    editor_->Cancel();
}

void CDialRemblai::keyPressEvent(QKeyEvent* event)
{
    // Qt reports the main Enter key and the keypad one separately. Both finish the dialog and stop
    // here, while other keys, Escape among them, go to the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnOK();
        return;
    }
    CTarvaneDialog::keyPressEvent(event);
}
