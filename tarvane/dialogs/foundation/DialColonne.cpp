/*
 * Edits the stone columns through two dialogs. The main one passes values between its widgets and
 * a StoneColumnEditor: the radio buttons, the check box and the three linked moduli reach the
 * editor as they change, while the other texts and the soil wait for PushTexts. accept has to push
 * before it asks the editor to finish, because the editor judges what it holds and not what the
 * widgets show. The second dialog lists the diameters by depth and writes an accepted cell
 * straight into the current project, which is why leaving the main one by Cancel must go through
 * the editor.
 */
#include "tarvane/dialogs/foundation/DialColonne.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/core/UserMessages.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/controls/ListMessages.h"
#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/controls/XListCtrl.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/TextTable.h"

namespace {

using S = StoneColumnEditor;

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

QLabel* Label(QWidget* parent, int control, int text)
{
    auto* label = new QLabel(T(text), parent);
    label->setObjectName(QString::number(control));
    return label;
}

// Auto-default is switched off because a QDialog otherwise lets the focused push button answer
// Enter; the one meant to answer it is chosen with setDefault in the constructor.
QPushButton* Button(QWidget* parent, int control, int text)
{
    auto* button = new QPushButton(T(text), parent);
    button->setObjectName(QString::number(control));
    button->setAutoDefault(false);
    return button;
}

constexpr platform::Colour kReadOnlyBackground = platform::Colour::rgb(190, 218, 250);

} // namespace

// Building the dialog stores nothing in the editor: the moduli get their texts before textChanged
// is connected, and the buttons listen to clicked, which setChecked does not emit. ApplyFooting
// comes last because it looks up fields that must already be in edits_.
CDialColonne::CDialColonne(QWidget* parent)
    : QDialog(parent), editor_(std::make_unique<StoneColumnEditor>(CurrentProject()))
{
    setWindowTitle(T(1500));
    const bool elevations = editor_->Elevations();
    auto* top = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;

    // The editor's field number is both the key in edits_ and the object name, so PushTexts and
    // accept can go from a field number to its widget. A unitControl of 0 means no unit label, and
    // unitText is then ignored.
    const auto addField = [this](QGridLayout* grid, int row, int field, int labelControl, int text, int unitControl,
                                 int unitText, QWidget* owner) {
        grid->addWidget(Label(owner, labelControl, text), row, 0);
        auto* edit = new QLineEdit(QString::fromStdString(editor_->Text(field)), owner);
        edit->setObjectName(QString::number(field));
        edit->setMinimumWidth(90);
        grid->addWidget(edit, row, 1);
        if (unitControl != 0)
            grid->addWidget(Label(owner, unitControl, unitText), row, 2);
        edits_[field] = edit;
    };

    // The column and its levels.
    auto* geometry = new QGroupBox(this);
    auto* g = new QGridLayout(geometry);
    addField(g, 0, S::kDiameter, 1616, 1509, 0, 0, geometry);
    variable_ = new QCheckBox(T(elevations ? 37266 : 1535), geometry);
    variable_->setObjectName("1268");
    variable_->setChecked(editor_->variableDiameter);
    g->addWidget(variable_, 1, 0, 1, 3);
    addField(g, 2, S::kLength, 1617, 1512, 0, 0, geometry);
    addField(g, 3, S::kEmbedment, 1618, 1510, 1619, 105, geometry);
    addField(g, 4, S::kFoundationLevel, 1620, elevations ? 37246 : 1518, 1621, elevations ? 37264 : 106, geometry);
    addField(g, 5, S::kSubstratum, 1622, elevations ? 37265 : 1523, 1623, elevations ? 37264 : 106, geometry);
    g->addWidget(Label(geometry, 1692, 2162), 6, 0);
    soil_ = new QComboBox(geometry);
    soil_->setObjectName("1915");
    for (int id = 36644; id <= 36647; ++id)
        soil_->addItem(T(id));
    // A soil type outside 0 to 3 selects nothing, and PushTexts then leaves it alone. A stored 7,
    // for instance, stays 7 unless the user picks an entry.
    soil_->setCurrentIndex(editor_->soilType >= 0 && editor_->soilType < 4 ? editor_->soilType : -1);
    g->addWidget(soil_, 6, 1, 1, 2);
    g->setRowStretch(7, 1);
    columns->addWidget(geometry);

    // The column material.
    auto* material = new QGroupBox(T(1519), this);
    material->setObjectName("1624");
    auto* m = new QGridLayout(material);
    addField(m, 0, S::kOedometric, 1625, 1514, 0, 0, material);
    addField(m, 1, S::kYoung, 1626, 1515, 0, 0, material);
    addField(m, 2, S::kPoisson, 1627, 1508, 0, 0, material);
    addField(m, 3, S::kAngle, 1628, 1507, 0, 0, material);
    addField(m, 4, S::kUnitWeight, 1630, 1520, 0, 0, material);
    addField(m, 5, S::kPlStar, 1288, 1517, 0, 0, material);
    addField(m, 6, S::kRheological, 1629, 1521, 0, 0, material);
    columns->addWidget(material);
    top->addLayout(columns);

    // Under a raft (the layout) or under a footing (its size and column count).
    auto* layout = new QGroupBox(this);
    auto* l = new QGridLayout(layout);
    raft_ = new QRadioButton(T(1505), layout);
    raft_->setObjectName("1270");
    footing_ = new QRadioButton(T(1506), layout);
    footing_->setObjectName("1271");
    // Two button groups are needed because the raft and footing buttons share their parent with
    // the four layout buttons. Qt would otherwise treat all six as one choice, and picking a
    // layout would uncheck the raft.
    auto* place = new QButtonGroup(this);
    place->addButton(raft_);
    place->addButton(footing_);
    (editor_->underFooting ? footing_ : raft_)->setChecked(true);
    l->addWidget(raft_, 0, 0);
    l->addWidget(footing_, 0, 3);
    l->addWidget(Label(layout, 1634, 1526), 1, 0);
    const int layoutControls[4][2] = {{1261, 1502}, {1262, 1504}, {1263, 1501}, {1264, 1503}};
    auto* layoutGroup = new QButtonGroup(this);
    for (int k = 0; k < 4; ++k) {
        layouts_[k] = new QRadioButton(T(layoutControls[k][1]), layout);
        layouts_[k]->setObjectName(QString::number(layoutControls[k][0]));
        layoutGroup->addButton(layouts_[k]);
        l->addWidget(layouts_[k], 2 + k, 0);
        connect(layouts_[k], &QRadioButton::clicked, this, [this, k] { editor_->layout = k; });
    }
    // An index out of range leaves the four buttons unchecked instead of reading past the array.
    if (editor_->layout >= 0 && editor_->layout < 4)
        layouts_[editor_->layout]->setChecked(true);
    auto* meshGrid = new QGridLayout;
    addField(meshGrid, 0, S::kMesh, 1635, 1513, 0, 0, layout);
    l->addLayout(meshGrid, 6, 0, 1, 2);
    auto* footingGrid = new QGridLayout;
    addField(footingGrid, 0, S::kFootingWidth, 1631, 1511, 0, 0, layout);
    addField(footingGrid, 1, S::kFootingLength, 1632, 2006, 0, 0, layout);
    addField(footingGrid, 2, S::kColumnCount, 1633, 1516, 0, 0, layout);
    l->addLayout(footingGrid, 1, 3, 4, 1);
    top->addWidget(layout);
    connect(raft_, &QRadioButton::clicked, this, [this] {
        editor_->underFooting = false;
        ApplyFooting();
    });
    connect(footing_, &QRadioButton::clicked, this, [this] {
        editor_->underFooting = true;
        ApplyFooting();
    });
    for (int field : {S::kOedometric, S::kYoung, S::kPoisson}) {
        // Linked as they are typed, so a text that is no number is refused with its reason as it
        // is typed, never cut down to one.
        new NumericFieldFilter(edits_[field], NumericSign::PositiveOnly);
        connect(edits_[field], &QLineEdit::textChanged, this, [this, field] { OnModulus(field); });
    }
    // The flag is set before the diameters dialog opens, and unchecking the box only clears the
    // flag without opening anything.
    connect(variable_, &QCheckBox::clicked, this, [this](bool checked) {
        editor_->variableDiameter = checked;
        if (checked) {
            CDialValDiamColBal diameters(this);
            diameters.exec();
        }
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* cancel = Button(this, 2, 101);
    QPushButton* finish = Button(this, 1, 104);
    finish->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(finish);
    top->addLayout(buttons);
    connect(finish, &QPushButton::clicked, this, &CDialColonne::accept);
    connect(cancel, &QPushButton::clicked, this, &CDialColonne::reject);
    ApplyFooting();
}

// The child widgets are destroyed by the base class, after editor_ and edits_ are gone. Blocking
// their signals first keeps a late textChanged from running a slot on destroyed members.
CDialColonne::~CDialColonne()
{
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
}

// The layout with its mesh and the footing with its size and column count exclude each other, so
// exactly one of the two sets is enabled. The disabled fields keep their texts, and PushTexts
// still sends them.
void CDialColonne::ApplyFooting()
{
    const bool footing = editor_->underFooting;
    for (int field : {S::kFootingWidth, S::kFootingLength, S::kColumnCount})
        edits_[field]->setEnabled(footing);
    for (QRadioButton* r : layouts_)
        r->setEnabled(!footing);
    edits_[S::kMesh]->setEnabled(!footing);
}

void CDialColonne::OnModulus(int field)
{
    // setText below emits textChanged, both for this field and for the linked one. Without the
    // guard each correction would come back here as if the user had typed it, and the linked
    // fields would keep rewriting each other.
    if (guard_)
        return;
    QLineEdit* edit = edits_[field];
    const StoneColumnEditor::Linked linked = editor_->EditModulus(field, edit->text().toStdString());
    guard_ = true;
    // The text is replaced only when the editor returns another one, since setText moves the
    // cursor to the end. The old position is put back, limited to the new length: cursor 5 in a
    // text cut to "0.3" becomes 3.
    if (edit->text().toStdString() != linked.own) {
        const int cursor = edit->cursorPosition();
        edit->setText(QString::fromStdString(linked.own));
        edit->setCursorPosition(std::min(cursor, static_cast<int>(linked.own.size())));
    }
    // A linked field number of 0 means that this entry changes no other field.
    if (linked.other != 0)
        edits_[linked.other]->setText(QString::fromStdString(linked.otherText));
    guard_ = false;
}

void CDialColonne::PushTexts()
{
    for (const auto& [field, edit] : edits_)
        editor_->SetText(field, edit->text().trimmed().toStdString());
    editor_->soilType = soil_->currentIndex() >= 0 ? soil_->currentIndex() : editor_->soilType;
}

void CDialColonne::accept()
{
    PushTexts();
    // Finish returns 0 on success, otherwise the number of the field it refuses. That number has
    // to be a key of edits_, because it is used directly to find the widget to select.
    if (const int bad = editor_->Finish()) {
        edits_[bad]->setFocus();
        edits_[bad]->selectAll();
        return;
    }
    QDialog::accept();
}

// Qt also sends Escape and the close box here, so the editor's Cancel runs for these ways out as
// well as for the button.
void CDialColonne::reject()
{
    editor_->Cancel();
    QDialog::reject();
}

// ----- The diameter by depth

CDialValDiamColBal::CDialValDiamColBal(QWidget* parent) : CTarvaneDialog(parent)
{
    setWindowTitle(T(2400));
    auto* top = new QVBoxLayout(this);
    list_ = new CXListCtrl(this);
    list_->setObjectName("1869");
    list_->SetControlId(1869);
    list_->SetFullRowSelect(true);
    list_->setMinimumSize(520, 260);
    // Five equal columns share the minimum width less 24 pixels: (520 - 24) / 5 gives 99 each.
    const int width = (list_->minimumWidth() - 24) / 5;
    const int titles[5] = {109, 2402, 2403, 2404, 2405};
    for (int c = 0; c < 5; ++c)
        list_->InsertColumn(c, GetText(titles[c]), controls::ColumnAlignment::Centre, width);
    top->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* finish = Button(this, 1009, 104);
    buttons->addWidget(finish);
    top->addLayout(buttons);
    // The diameters are already in the project by now, as each edit was stored when it ended.
    // Finishing only marks the document as modified, closes the dialog and repaints the parent.
    connect(finish, &QPushButton::clicked, this, [this] {
        if (g_document != nullptr)
            g_document->SetModifiedFlag(true);
        EndDialogAndRefresh(0);
        if (parentWidget() != nullptr)
            parentWidget()->update();
    });
    connect(list_, &CXListCtrl::Notify, this, &CDialValDiamColBal::OnListNotify);
    Fill();
}

// Rebuilds the whole list from the project. Columns 0 to 3 are coloured as read-only and only
// column 4 accepts typing. The rows are written to the model directly, so ModelChanged has to
// follow once they are complete.
void CDialValDiamColBal::Fill()
{
    controls::ListModel& model = list_->Model();
    model.DeleteAllItems();
    const CProjet& project = CurrentProject();
    for (int r = 0; r < StoneColumnDiameters::RowCount(project); ++r) {
        model.InsertItem(r, StoneColumnDiameters::CellText(project, r, 0), platform::Colour::black(), kReadOnlyBackground);
        for (int c = 1; c <= 3; ++c) {
            model.SetItemText(r, c, StoneColumnDiameters::CellText(project, r, c));
            model.SetItemColors(r, c, platform::Colour::black(), kReadOnlyBackground);
        }
        model.SetItemText(r, 4, StoneColumnDiameters::CellText(project, r, 4));
        model.SetEdit(r, 4);
    }
    list_->ModelChanged();
}

void CDialValDiamColBal::OnListNotify(const XLISTCTRLCHECKNOTIFY& n)
{
    if (n.code != WM_XLISTCTRL_EDIT_END || n.column != 4 || n.row < 0)
        return;
    // The list already shows the typed text at this point. Whether the diameter is stored or
    // refused, Fill runs next and shows what the project holds, so a refused entry gives way to
    // the stored value.
    if (!StoneColumnDiameters::StoreDiameter(CurrentProject(), n.row, list_->GetItemText(n.row, 4)))
        controls::ReportNotANumberIn(list_->Model().Column(4).title);
    Fill();
}
