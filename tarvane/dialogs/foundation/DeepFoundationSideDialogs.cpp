/*
 * Builds and runs the secondary windows of the deep foundation window: slope, width discontinuity,
 * pile types by depth, Young's modulus by depth and negative friction layers. The first two
 * collect their fields and write them when the user finishes. The three with a list or grid change
 * the pile while they are open and rebuild the display from it after most changes, so cancelling
 * relies on a copy taken beforehand. Numeric entry fields are checked through ReadNumbers, and
 * control ids are kept as Qt object names.
 */
#include "tarvane/dialogs/foundation/DeepFoundationSideDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include "tarvane/controls/PointListMenu.h"
#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"
#include "platform/qt/DialogServices.h"
#include "platform/qt/QtPainterDC.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/controls/ListMessages.h"
#include "tarvane/controls/ORVAGridCtrl.h"
#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/controls/XListCtrl.h"
#include "tarvane/dialogs/foundation/NegativeFrictionLayers.h"
#include "tarvane/dialogs/foundation/PileTypeIntervals.h"
#include "tarvane/dialogs/foundation/YoungModulusTable.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/dialogs/foundation/DeepFoundationPageValues.h"
#include "tarvane/dialogs/foundation/FootingEditor.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"

namespace {

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

QString Shown(double value)
{
    return QString::fromStdString(platform::StringPrintf("%.12g", value));
}

QLabel* Label(QWidget* parent, int id, int text)
{
    auto* label = new QLabel(T(text), parent);
    label->setObjectName(QString::number(id));
    return label;
}

// The control id is stored as the object name in decimal; ReadNumbers turns it back into a number,
// so a field passed there must have a numeric name. The filter is added for numbers only, which
// leaves a formula field free to take letters.
QLineEdit* Edit(QWidget* parent, int id, const QString& text, bool number)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::number(id));
    edit->setMinimumWidth(90);
    if (number)
        new NumericFieldFilter(edit, NumericSign::AllowNegative);
    return edit;
}

// "Terminer" (1, the default) and "Annuler" (2) under the fields.
void AddButtons(QDialog& dialog, QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* finish = new QPushButton(T(104), &dialog);
    finish->setObjectName("1");
    finish->setDefault(true);
    auto* cancel = new QPushButton(T(101), &dialog);
    cancel->setObjectName("2");
    // Without this Qt could make the cancel button the default when it has the focus, and Enter
    // would then cancel.
    cancel->setAutoDefault(false);
    row->addWidget(finish);
    row->addWidget(cancel);
    layout->addLayout(row);
    QObject::connect(finish, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
}

// The sketch that defines beta and d.
class SlopeDefinitionSketch : public QWidget {
public:
    explicit SlopeDefinitionSketch(QWidget* parent) : QWidget(parent) { setMinimumSize(220, 110); }

protected:
    // Draws to the present size of the widget, so the sketch follows the layout above its minimum
    // size.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        platform::QtPainterDC dc(painter);
        DrawSlopeSketch(dc, width(), height());
    }
};

// Reads the numeric fields; on one that is not a number, the standard message naming it and the
// focus on it.
bool ReadNumbers(const std::vector<std::pair<QLineEdit*, double*>>& fields)
{
    // Pairs the id, the text and the destination of each field for one common read. Callers pass
    // local variables as destinations, so a failed read leaves the pile data alone.
    std::vector<controls::NumberField> numbers;
    for (const auto& [edit, value] : fields)
        numbers.push_back({edit->objectName().toInt(), edit->text().toStdString(), value});
    // The result is the id of the field at fault, or 0. It is matched against the object names to
    // find the widget, so ids must differ within one call.
    if (const int bad = controls::ExchangeNumbers(numbers)) {
        for (const auto& field : fields)
            if (field.first->objectName().toInt() == bad) {
                field.first->setFocus();
                field.first->selectAll();
            }
        return false;
    }
    return true;
}

} // namespace

// ---- Slope

CDialDefTalus::CDialDefTalus(double& angle, double& distance, bool& slope, QWidget* parent)
    : QDialog(parent), angle_(angle), distance_(distance), slope_(slope)
{
    setWindowTitle(T(1880));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* grid = new QGridLayout;
    grid->addWidget(Label(this, 1655, 1881), 0, 0, 1, 2);
    grid->addWidget(Label(this, 1656, 1882), 1, 0);
    // Rounded to 4 decimals as accept does, so the field shows the number that finishing without a
    // change would store.
    angleEdit_ = Edit(this, 1082, Shown(RoundToDecimals(angle, 4)), true);
    grid->addWidget(angleEdit_, 1, 1);
    grid->addWidget(Label(this, 1658, 1883), 2, 0, 1, 2);
    grid->addWidget(Label(this, 1504, 1884), 3, 0);
    distanceEdit_ = Edit(this, 1083, Shown(RoundToDecimals(distance, 4)), true);
    grid->addWidget(distanceEdit_, 3, 1);
    slopeBox_ = new QCheckBox(T(1885), this);
    slopeBox_->setObjectName("1456");
    slopeBox_->setChecked(slope);
    grid->addWidget(slopeBox_, 4, 0, 1, 2);
    row->addLayout(grid);
    row->addWidget(new SlopeDefinitionSketch(this));
    layout->addLayout(row);
    AddButtons(*this, layout);
}

// Writes through the references given to the constructor, which must therefore outlive the dialog.
// Both numbers are read before the first assignment: a bad distance does not leave a new angle
// behind. Cancelling needs no restoring, since nothing is written earlier.
void CDialDefTalus::accept()
{
    double angle = 0.0;
    double distance = 0.0;
    if (!ReadNumbers({{angleEdit_, &angle}, {distanceEdit_, &distance}}))
        return;
    angle_ = RoundToDecimals(angle, 4);
    distance_ = RoundToDecimals(distance, 4);
    slope_ = slopeBox_->isChecked();
    QDialog::accept();
}

// Binds the shared slope dialog to the fields of g_FondationProf; the base class does the rest.
CDialDefTalusPI::CDialDefTalusPI(QWidget* parent)
    : CDialDefTalus(g_FondationProf.dAngleTalus, g_FondationProf.dDistanceTalus, g_FondationProf.bTalus, parent)
{
}

// The same dialog bound to the slope fields of g_GroupePieux, so the two slopes are edited
// independently.
CDialDefTalusGP::CDialDefTalusGP(QWidget* parent)
    : CDialDefTalus(g_GroupePieux.dAngleTalus, g_GroupePieux.dDistanceTalus, g_GroupePieux.bTalus, parent)
{
}

// ---- Width discontinuity

DialDicontB::DialDicontB(CFondationProf& pile, QWidget* parent) : QDialog(parent), pile_(pile)
{
    setWindowTitle(T(1940));
    auto* layout = new QVBoxLayout(this);
    enlarged_ = new QCheckBox(T(1941), this);
    enlarged_->setObjectName("1210");
    enlarged_->setChecked(pile.bLargeurBaseDifferente);
    layout->addWidget(enlarged_);
    auto* grid = new QGridLayout;
    grid->addWidget(Label(this, 1663, 1942), 0, 0);
    depth_ = Edit(this, 1211, Shown(pile.dProfLargeurBase), true);
    grid->addWidget(depth_, 0, 1);
    grid->addWidget(Label(this, 1621, 106), 0, 2);
    grid->addWidget(Label(this, 1664, 1944), 1, 0);
    width_ = Edit(this, 1212, QString::fromStdString(pile.sFormuleLargeurBase), false);
    grid->addWidget(width_, 1, 1);
    grid->addWidget(Label(this, 1665, 1945), 1, 2);
    layout->addLayout(grid);
    AddButtons(*this, layout);
    // Width and depth can be typed only while the enlarged base is ticked. The call after the
    // connection is needed because the box got its state earlier, before a toggled signal could
    // reach this function.
    const auto enable = [this](bool on) {
        depth_->setEnabled(on);
        width_->setEnabled(on);
    };
    connect(enlarged_, &QCheckBox::toggled, this, enable);
    enable(enlarged_->isChecked());
}

// Stores through StoreWidthDiscontinuity, which writes nothing when it refuses the formula. With
// the base ticked, a refusal shows the message and keeps the window open; with it unticked, the
// flag and the depth are written here and the window closes.
void DialDicontB::accept()
{
    double depth = 0.0;
    if (!ReadNumbers({{depth_, &depth}}))
        return;
    const std::string formula = width_->text().toStdString();
    // The width is evaluated with the pile's section later: one that gives no number is named now.
    const int refused = StoreWidthDiscontinuity(pile_, enlarged_->isChecked(), formula, depth);
    if (refused != 0 && !enlarged_->isChecked()) {
        // No enlarged base: the width is not used, the pile keeps its last good one.
        pile_.bLargeurBaseDifferente = false;
        pile_.dProfLargeurBase = RoundToDecimals(depth, 4);
    } else if (refused != 0) {
        platform::ShowMessage(FormatText(refused, formula.substr(0, 60).c_str()), platform::MessageIcon::Warning);
        width_->setEnabled(true);
        width_->setFocus();
        width_->selectAll();
        return;
    }
    QDialog::accept();
}

// ---- Pile type by depth

CDial_Val_TypePieu::CDial_Val_TypePieu(CFondationProf& pile, QWidget* parent)
    : CTarvaneDialog(parent), pile_(pile), standard_(g_ConfigSortie.g_standard)
{
    setWindowTitle(T(2600));
    // Fills the labels and their codes for the current standard and test kind. Both lists are read
    // with the same position, so they must stay parallel.
    types_.FillForStandard(standard_, g_ConfigSortie.g_testKind);
    // The buttons and the list change the pile directly, so the count, the depths and the codes of
    // the three standards are copied here before the first edit; RestoreOpeningState puts them
    // back.
    savedCount_ = pile.nNbIntervalles;
    savedDepths_ = pile.dProfIntervalle;
    savedF62_ = pile.nTypeIntervalleF62;
    savedDtu_ = pile.nTypeIntervalleDTU;
    savedNf_ = pile.nTypeIntervalleNF;

    auto* top = new QHBoxLayout(this);
    auto* entry = new QGroupBox(T(107), this);
    entry->setObjectName("1729");
    auto* grid = new QGridLayout(entry);
    grid->addWidget(Label(entry, 61449, 109), 0, 0);
    depth_ = Edit(entry, 1002, "0", true);
    grid->addWidget(depth_, 0, 1);
    grid->addWidget(Label(entry, 1619, 105), 0, 2);
    grid->addWidget(Label(entry, 1634, 2601), 1, 0, 1, 3);
    type_ = new QComboBox(entry);
    type_->setObjectName("1022");
    // Editable, so a type can be typed as well as chosen; Add tells the two apart.
    type_->setEditable(true);
    for (const std::string& label : types_.aLibelles)
        type_->addItem(QString::fromStdString(label));
    // No type is proposed at opening: the user has to pick or type one.
    type_->setCurrentIndex(-1);
    grid->addWidget(type_, 2, 0, 1, 3);
    auto* add = new QPushButton(QStringLiteral("--->"), entry);
    add->setObjectName("1006");
    add->setAutoDefault(false);
    grid->addWidget(add, 3, 2);
    grid->setRowStretch(4, 1);
    top->addWidget(entry);

    auto* right = new QVBoxLayout;
    list_ = new CXListCtrl(this);
    list_->setObjectName("1826");
    list_->SetControlId(1826);
    list_->SetFullRowSelect(true);
    list_->setMinimumSize(420, 260);
    // From the minimum width of 420 this gives 420 - 2 - 17 = 401, and the columns take 57, 114
    // and 229, in all 400, which fits.
    const int w = list_->minimumWidth() - 2 - static_cast<int>(1.1 * 16);
    list_->InsertColumn(0, "", controls::ColumnAlignment::Left, w / 7);
    list_->InsertColumn(1, GetText(109), controls::ColumnAlignment::Left, 2 * w / 7);
    list_->InsertColumn(2, GetText(2602), controls::ColumnAlignment::Left, 4 * w / 7);
    right->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* deleteAll = AddDialogButton(this, 1016, T(110), buttons);
    QPushButton* deleteSelected = AddDialogButton(this, 1015, T(111), buttons);
    buttons->addStretch(1);
    QPushButton* cancel = AddDialogButton(this, 1010, T(101), buttons);
    QPushButton* finish = AddDialogButton(this, 1009, T(104), buttons);
    right->addLayout(buttons);
    top->addLayout(right, 1);

    connect(add, &QPushButton::clicked, this, &CDial_Val_TypePieu::Add);
    connect(finish, &QPushButton::clicked, this, &CDial_Val_TypePieu::OnOK);
    connect(cancel, &QPushButton::clicked, this, &CDial_Val_TypePieu::OnCancel);
    connect(deleteSelected, &QPushButton::clicked, this, [this] {
        const int row = list_->GetCurSel();
        // The row is -1 when nothing is selected, and the upper bound keeps the removal inside the
        // intervals in use.
        if (row >= 0 && row < pile_.nNbIntervalles) {
            pile_.RemovePileTypeInterval(row);
            Refill(row); // the row stays selected, on the interval that moved up into its place
        }
    });
    connect(deleteAll, &QPushButton::clicked, this, [this] {
        if (platform::ShowMessage(10101, platform::MessageIcon::Question, platform::MessageButtons::YesNo) ==
            platform::MessageAnswer::No)
            return;
        // Resetting the count is enough, because Refill reads the arrays no further than the
        // count. The old depths and codes stay in them until overwritten.
        pile_.nNbIntervalles = 0;
        Refill(-1);
    });
    connect(list_, &CXListCtrl::Notify, this, &CDial_Val_TypePieu::OnListNotify);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, [this, deleteSelected, deleteAll](const QPoint& pos) {
        const int command = platform::CurrentPopupMenus().Track(
            list_, list_->viewport()->mapToGlobal(pos), PointListMenu(GetText(111), GetText(110), GetText(131)));
        // The menu entries click the buttons instead of repeating their work, so deleting
        // everything from the menu asks the same question.
        if (command == 32834)
            deleteSelected->click();
        else if (command == 32835)
            deleteAll->click();
        else if (command == 32836) {
            pile_.SortPileTypeIntervals();
            Refill(-1); // the intervals moved
        }
    });
    Refill(-1);
}

// The child widgets are destroyed after this body, by the QObject base. Blocking their signals
// keeps a late one from calling a slot of a dialog whose own members are already gone.
CDial_Val_TypePieu::~CDial_Val_TypePieu()
{
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
}

// Does not check the interval, which must lie within the arrays; Refill clamps the count for this
// reason.
int CDial_Val_TypePieu::CodeOf(int interval) const
{
    const auto i = static_cast<std::size_t>(interval);
    switch (standard_) {
    case 3: return pile_.nTypeIntervalleF62[i];
    case 5: return pile_.nTypeIntervalleDTU[i];
    case 10: return pile_.nTypeIntervalleNF[i];
    default: return 0;
    }
}

// Changes the code of the current standard only, so an interval keeps what was chosen for the
// other two.
void CDial_Val_TypePieu::SetCode(int interval, int code)
{
    const auto i = static_cast<std::size_t>(interval);
    if (standard_ == 5)
        pile_.nTypeIntervalleDTU[i] = code;
    else if (standard_ == 3)
        pile_.nTypeIntervalleF62[i] = code;
    else
        pile_.nTypeIntervalleNF[i] = code;
}

// Rebuilds the whole list from the pile, then selects the given row, with -1 for none. It must
// follow a change in the number or order of the intervals, since the handlers use the row as the
// interval index.
void CDial_Val_TypePieu::Refill(int selected)
{
    list_->DeleteAllItems();
    // The arrays hold kMaxIntervalles entries, so a stored count outside 0 to that limit must not
    // drive the loop.
    const int count = std::clamp(pile_.nNbIntervalles, 0, CFondationProf::kMaxIntervalles);
    for (int i = 0; i < count; ++i) {
        list_->InsertItem(i, platform::StringPrintf("%d", i + 1), platform::Colour::rgb(0, 0, 0),
                          platform::Colour::rgb(190, 220, 250));
        list_->SetItemText(i, 1, platform::StringPrintf("%g", pile_.dProfIntervalle[static_cast<std::size_t>(i)]));
        list_->SetItemColors(i, 1, platform::Colour::rgb(180, 100, 0), platform::Colour::rgb(255, 255, 255));
        list_->SetNumericEdit(i, 1, NumericSign::AllowNegative);
        // An unknown code can give a position past the labels; the cell then stays empty and no
        // label is read out of range.
        const int position = types_.IndexOfCode(CodeOf(i));
        const std::string label =
            position < static_cast<int>(types_.aLibelles.size()) ? types_.aLibelles[static_cast<std::size_t>(position)] : "";
        list_->SetItemText(i, 2, label);
        list_->SetItemColors(i, 2, platform::Colour::rgb(50, 200, 50), platform::Colour::rgb(255, 255, 255));
        list_->SetComboBox(i, 2, true, &types_.aLibelles, 20, position, false);
    }
    list_->Model().SelectAfterRefill(selected);
    list_->viewport()->update();
}

// Takes the depth and type from the entry group and leaves the checking to
// AddPileTypeIntervalFromEntry. A refusal shows its text and keeps the fields as typed, ready to
// be corrected.
void CDial_Val_TypePieu::Add()
{
    double depth = 0.0;
    if (!ReadNumbers({{depth_, &depth}}))
        return;
    // In an editable box the current index can survive while the text is changed. If the third
    // label was chosen and then altered, the text no longer equals that item, so -1 is passed and
    // the typed text decides.
    const int selected = type_->currentIndex() >= 0 && type_->currentText() == type_->itemText(type_->currentIndex())
                             ? type_->currentIndex()
                             : -1;
    if (const int refused =
            AddPileTypeIntervalFromEntry(pile_, types_, standard_, depth, selected, type_->currentText().toStdString())) {
        platform::ShowMessage(refused);
        return;
    }
    Refill(-1); // the intervals moved
    depth_->setFocus();
    depth_->selectAll();
}

// Carries the edits made inside the list over to the pile: a new depth, a new type, or a move past
// the last line. The row tests ignore a notification for a row that is no longer an interval.
void CDial_Val_TypePieu::OnListNotify(const XLISTCTRLCHECKNOTIFY& n)
{
    if (n.code == WM_XLISTCTRL_EDIT_END && n.row >= 0 && n.row < pile_.nNbIntervalles && n.column == 1) {
        double value = 0.0;
        // An unchanged or unreadable text leaves the depth as it is.
        if (ParseCellNumber(list_->GetItemText(n.row, 1), value))
            pile_.dProfIntervalle[static_cast<std::size_t>(n.row)] = RoundToDecimals(static_cast<float>(value), 3);
    } else if (n.code == WM_XLISTCTRL_COMBO_SELECTION && n.row >= 0 && n.row < pile_.nNbIntervalles && n.column == 2) {
        // The list returns the label chosen; its position among the labels gives the code. A text
        // that is not found leaves the code unchanged.
        const int position = types_.FindStringInArray(list_->GetItemText(n.row, 2));
        if (position >= 0)
            SetCode(n.row, types_.vnCodes[static_cast<std::size_t>(position)]);
    } else if (n.code == WM_XLISTCTRL_NAV_LAST_LINE && pile_.nNbIntervalles < CFondationProf::kMaxIntervalles) {
        // A new row past the last: a copy of the last interval, its depth to be typed.
        const int count = std::max(pile_.nNbIntervalles, 0);
        // With 2 intervals the last is at index 1 and the copy goes to index 2, making the count
        // 3. With none, the new interval starts at depth 0 with code 0.
        const auto last = static_cast<std::size_t>(std::max(count - 1, 0));
        const auto next = static_cast<std::size_t>(count);
        pile_.dProfIntervalle[next] = count > 0 ? pile_.dProfIntervalle[last] : 0.0;
        // The codes of the three standards are copied, not just the current one, so the new
        // interval has no leftover code from a deleted one.
        pile_.nTypeIntervalleF62[next] = count > 0 ? pile_.nTypeIntervalleF62[last] : 0;
        pile_.nTypeIntervalleDTU[next] = count > 0 ? pile_.nTypeIntervalleDTU[last] : 0;
        pile_.nTypeIntervalleNF[next] = count > 0 ? pile_.nTypeIntervalleNF[last] : 0;
        pile_.nNbIntervalles = count + 1;
        // The new row must exist in the list before Navigate is asked to go to it.
        Refill(-1);
        int row = list_->GetItemCount();
        int column = 1;
        list_->Navigate(0, -1, row, column);
    }
}

// Puts the count and the arrays back together: restoring one without the others would pair old
// intervals with edited depths or codes.
void CDial_Val_TypePieu::RestoreOpeningState()
{
    pile_.nNbIntervalles = savedCount_;
    pile_.dProfIntervalle = savedDepths_;
    pile_.nTypeIntervalleF62 = savedF62_;
    pile_.nTypeIntervalleDTU = savedDtu_;
    pile_.nTypeIntervalleNF = savedNf_;
}

void CDial_Val_TypePieu::OnOK()
{
    // Finishing may reorder the intervals even when it refuses them, so the list is refilled
    // before the result is tested. After a refusal the user sees the rows in the order the pile
    // now has.
    const int refused = FinishPileTypeIntervals(pile_);
    Refill(-1); // sorted by depth
    if (refused != 0) {
        platform::ShowMessage(refused);
        return;
    }
    // Marks the document as changed only once the intervals are accepted; there may be no document
    // open.
    if (g_document != nullptr)
        g_document->SetModifiedFlag(true);
    KeepChanges();
    EndDialogAndRefresh(QDialog::Accepted);
}

void CDial_Val_TypePieu::keyPressEvent(QKeyEvent* event)
{
    // Enter adds nothing and closes nothing: the list and the entry take it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    // Other keys keep their usual handling, Escape included.
    CTarvaneDialog::keyPressEvent(event);
}

// ---- Young's modulus by depth

CDialEBVar::CDialEBVar(CFondationProf& pile, QWidget* parent) : QDialog(parent), pile_(pile), saved_(pile)
{
    // In elevation mode the window uses other captions, because the levels typed and shown are
    // then elevations and not depths.
    const bool elevation = g_DonneesGenerales.modeCote.IsElevationMode();
    setWindowTitle(T(elevation ? 37248 : 2410));
    auto* top = new QVBoxLayout(this);
    byDepth_ = new QCheckBox(T(elevation ? 37249 : 2411), this);
    byDepth_->setObjectName("2036");
    byDepth_->setChecked(pile.bModuleVariable);
    top->addWidget(byDepth_);
    auto* row = new QHBoxLayout;
    auto* entry = new QGroupBox(T(107), this);
    entry->setObjectName("1729");
    auto* grid = new QGridLayout(entry);
    grid->addWidget(Label(entry, 61449, elevation ? 37250 : 2412), 0, 0);
    depth_ = Edit(entry, 1002, "0", true);
    grid->addWidget(depth_, 1, 0);
    grid->addWidget(Label(entry, 1590, 2413), 2, 0);
    modulus_ = Edit(entry, 1215, "0", true);
    grid->addWidget(modulus_, 3, 0);
    auto* add = new QPushButton(QStringLiteral("--->"), entry);
    add->setObjectName("1006");
    add->setAutoDefault(false);
    add_ = add;
    grid->addWidget(add, 4, 0);
    grid->setRowStretch(5, 1);
    row->addWidget(entry);
    grid_ = new CORVAGridCtrl(this);
    grid_->setObjectName("2037");
    grid_->setColumnCount(2);
    grid_->setHorizontalHeaderLabels({T(elevation ? 37237 : 109), T(2415)});
    grid_->setColumnWidth(0, 100);
    grid_->setColumnWidth(1, 100);
    grid_->WidenColumnsToHeaders();
    grid_->setMinimumSize(240, 220);
    row->addWidget(grid_, 1);
    top->addLayout(row);
    auto* buttons = new QHBoxLayout;
    QPushButton* deleteSelected = AddDialogButton(this, 1015, T(111), buttons);
    QPushButton* deleteAll = AddDialogButton(this, 1016, T(110), buttons);
    buttons->addStretch(1);
    QPushButton* ok = AddDialogButton(this, 1, T(100), buttons);
    QPushButton* cancel = AddDialogButton(this, 2, T(101), buttons);
    top->addLayout(buttons);

    // Switches the entry fields and their button; the grid is not disabled, so existing rows can
    // still be read and edited when the box is unticked.
    const auto enable = [this](bool on) {
        depth_->setEnabled(on);
        modulus_->setEnabled(on);
        add_->setEnabled(on);
    };
    // The flag goes into the pile as soon as the box changes; reject undoes it with the rest of
    // the saved copy.
    connect(byDepth_, &QCheckBox::toggled, this, [this, enable](bool on) {
        enable(on);
        pile_.bModuleVariable = on;
    });
    enable(byDepth_->isChecked());
    connect(add, &QPushButton::clicked, this, &CDialEBVar::Add);
    connect(ok, &QPushButton::clicked, this, &CDialEBVar::accept);
    connect(cancel, &QPushButton::clicked, this, &CDialEBVar::reject);
    connect(deleteSelected, &QPushButton::clicked, this, [this] {
        // The selected ranges, the first row and the column are read before the deletion, because
        // Refill empties the grid and the selection goes with it.
        std::vector<std::pair<int, int>> ranges;
        for (const QTableWidgetSelectionRange& r : grid_->selectedRanges())
            ranges.emplace_back(r.topRow(), r.bottomRow());
        const int first = grid_->FirstSelectedRow();
        const int column = grid_->currentColumn();
        DeleteModulusRows(pile_, ranges);
        Refill();
        grid_->SelectAfterDelete(first, column);
    });
    connect(deleteAll, &QPushButton::clicked, this, [this] {
        if (platform::ShowMessage(10101, platform::MessageIcon::Question, platform::MessageButtons::YesNo) !=
            platform::MessageAnswer::Yes)
            return;
        // Clears the table but leaves the by-depth box as the user set it.
        pile_.vModuleProfondeur.clear();
        Refill();
    });
    connect(grid_, &QTableWidget::cellChanged, this, [this](int r, int column) {
        double value = 0.0;
        // Filling the grid also raises cellChanged, so filling_ tells a refill from a user's edit.
        // A cell that does not hold a number is not passed on, and the pile keeps its former
        // value.
        if (filling_ || !CORVAGridCtrl::ItemNumber(grid_->item(r, column), value))
            return;
        EditModulusCell(pile_, g_DonneesGenerales.modeCote, r, column, value);
    });
    Refill();
}

// Signals are blocked for the same reason as in the pile type window: the grid is destroyed after
// this body and its handler uses the pile.
CDialEBVar::~CDialEBVar()
{
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
}

// Rebuilds the grid from the table of the pile. Depths are stored and converted here to the level
// shown, so in elevation mode the first column differs from the stored number.
void CDialEBVar::Refill()
{
    // Set before the first change to the grid and cleared after the last; otherwise each inserted
    // item would be written back to the pile as an edit.
    filling_ = true;
    grid_->setRowCount(0);
    const CModeCote& levels = g_DonneesGenerales.modeCote;
    for (const auto& [depth, e] : pile_.vModuleProfondeur) {
        const int r = grid_->rowCount();
        grid_->insertRow(r);
        grid_->setItem(r, 0, CORVAGridCtrl::CreateNumberItem(ShownModulusLevel(levels, depth)));
        grid_->setItem(r, 1, CORVAGridCtrl::CreateNumberItem(e));
    }
    filling_ = false;
}

void CDialEBVar::Add()
{
    double level = 0.0;
    double modulus = 0.0;
    if (!ReadNumbers({{depth_, &level}, {modulus_, &modulus}}))
        return;
    // The level is passed as typed together with the level mode, so the conversion to a depth
    // belongs to AddModulusLayer.
    if (const int refused = AddModulusLayer(pile_, g_DonneesGenerales.modeCote, level, modulus)) {
        platform::ShowMessage(refused);
        return;
    }
    Refill();
    depth_->setFocus();
    depth_->selectAll();
}

void CDialEBVar::accept()
{
    // The entry fields are read first, as every field of a window is: text that is no number keeps
    // the window open on that field.
    double level = 0.0;
    // These two values are only checked. A number left in the entry fields is not added as a layer
    // when the window closes.
    double modulus = 0.0;
    if (!ReadNumbers({{depth_, &level}, {modulus_, &modulus}}))
        return;
    FinishModulusTable(pile_, byDepth_->isChecked());
    QDialog::accept();
}

// Puts back the whole pile as copied by the constructor, which covers added, edited and deleted
// rows as well as the by-depth flag.
void CDialEBVar::reject()
{
    pile_ = saved_;
    QDialog::reject();
}

void CDialEBVar::keyPressEvent(QKeyEvent* event)
{
    // Enter belongs to the entry and the grid: it never closes the window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    // Enter must not get this far, because QDialog answers it by clicking the default button.
    QDialog::keyPressEvent(event);
}

// ---- Negative friction soil layers

namespace {

// The fixed table of proposed K tan delta values, painted at its pixel layout.
class KTanDeltaTable : public QWidget {
public:
    explicit KTanDeltaTable(QWidget* parent) : QWidget(parent)
    {
        setObjectName("1662");
        // Fixed because the lines and texts below are placed at pixel coordinates that do not
        // scale.
        setFixedSize(396, 176);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(0, 0, width() - 1, height() - 1);
        // Each entry is one line, as x and y of its start, then x and y of its end.
        static const int lines[][4] = {{5, 74, 5, 170},     {90, 74, 90, 170},    {195, 10, 195, 170},
                                       {260, 26, 260, 122}, {325, 26, 325, 122},  {390, 10, 390, 170},
                                       {195, 10, 390, 10},  {195, 26, 390, 26},   {5, 74, 390, 74},
                                       {5, 90, 390, 90},    {90, 106, 390, 106},  {5, 122, 390, 122},
                                       {90, 138, 390, 138}, {90, 154, 390, 154},  {5, 170, 390, 170}};
        for (const auto& l : lines)
            p.drawLine(l[0], l[1], l[2], l[3]);
        QFont font = p.font();
        font.setPixelSize(10);
        p.setFont(font);
        // Centres the text on x in a box 200 pixels wide: x 227 gives a box from 127 to 327. The
        // box may overlap the neighbouring columns, since only the text is painted.
        const auto text = [&p](int x, int y, const QString& t) {
            p.drawText(QRect(x - 100, y, 200, 16), Qt::AlignHCenter | Qt::AlignTop, t);
        };
        text(292, 12, T(1912));
        text(227, 30, T(1913));
        text(227, 44, T(1914));
        text(227, 58, T(1928));
        text(292, 44, T(1913));
        text(357, 44, T(1915));
        text(47, 76, T(1916));
        text(47, 93, T(1917));
        text(47, 107, T(1918));
        text(47, 133, T(1919));
        text(47, 147, T(1920));
        const int rows[] = {76, 92, 108, 124, 140, 156};
        for (int i = 0; i < 6; ++i)
            text(142, rows[i], T(1921 + i));
        const char* values[3][3] = {{"0,10", "0,15", "0,20"}, {"0,10", "0,15", "0,20"}, {"0,15", "0,20", "0,30"}};
        // The first three rows have three values each, at x 227, 292 and 357, which are the
        // middles of the columns 65 pixels wide.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                text(227 + 65 * c, rows[r], QString::fromLatin1(values[r][c]));
        // The last three rows hold a single value, centred across the three columns: the inner
        // vertical lines stop at y 122.
        text(292, 124, QStringLiteral("0,35"));
        text(292, 140, QStringLiteral("0,45"));
        text(292, 156, QStringLiteral("1,00"));
    }
};

} // namespace

CDialValSolsFn::CDialValSolsFn(CFondationProf& pile, QWidget* parent) : QDialog(parent), pile_(pile)
{
    setWindowTitle(T(1900));
    CurrentLayerSet(pile_);
    auto* top = new QVBoxLayout(this);
    auto* upper = new QHBoxLayout;
    auto* entry = new QGroupBox(this);
    entry->setObjectName("1636");
    auto* grid = new QGridLayout(entry);
    grid->addWidget(Label(entry, 1661, 1901), 0, 0);
    number_ = Edit(entry, 1481, "0", false);
    // Shows the number the next layer will get; Refill sets it, so it is not for typing.
    number_->setReadOnly(true);
    grid->addWidget(number_, 0, 1);
    grid->addWidget(Label(entry, 1482, 1902), 1, 0);
    thickness_ = Edit(entry, 1786, "0", true);
    grid->addWidget(thickness_, 1, 1);
    grid->addWidget(Label(entry, 1483, 1903), 2, 0);
    kTanDelta_ = Edit(entry, 1484, "0", true);
    grid->addWidget(kTanDelta_, 2, 1);
    grid->addWidget(Label(entry, 1485, 1904), 3, 0);
    gamma_ = Edit(entry, 1151, "0", true);
    grid->addWidget(gamma_, 3, 1);
    auto* add = new QPushButton(QStringLiteral(">>"), entry);
    add->setObjectName("1480");
    add->setAutoDefault(false);
    add_ = add;
    grid->addWidget(add, 4, 1);
    upper->addWidget(entry);
    auto* tableSide = new QVBoxLayout;
    tableSide->addWidget(Label(this, 1660, TextId(42807)));
    tableSide->addWidget(new KTanDeltaTable(this));
    upper->addLayout(tableSide);
    top->addLayout(upper);

    auto* soundingRow = new QHBoxLayout;
    QLabel* soundingLabel = Label(this, 1902, 1927);
    sounding_ = Edit(this, 1903, QString::number(pile_.nSolsCourant + 1), false);
    sounding_->setReadOnly(true);
    sounding_->setMaximumWidth(60);
    spin_ = new QSpinBox(this);
    spin_->setObjectName("1900");
    // The box serves only as a pair of arrows, and its value means a direction. The range has to
    // reach both sides of 0 so that either arrow works.
    spin_->setRange(-1000000, 1000000);
    spin_->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    spin_->setFixedWidth(18);
    soundingRow->addWidget(soundingLabel);
    soundingRow->addWidget(sounding_);
    soundingRow->addWidget(spin_);
    soundingRow->addStretch(1);
    top->addLayout(soundingRow);
    // One set per sounding only in the pile model of NF P 94-262.
    const bool bySounding = g_ConfigSortie.g_standard == 10 && g_DonneesGenerales.nModelisation == 0;
    for (QWidget* w : {static_cast<QWidget*>(soundingLabel), static_cast<QWidget*>(sounding_), static_cast<QWidget*>(spin_)})
        w->setVisible(bySounding);
    // An up arrow moves the value from 0 to 1, the sounding advances by one, and the value returns
    // to 0 ready for the next click. The signal is blocked during the reset so that it does not
    // call this handler again.
    connect(spin_, &QSpinBox::valueChanged, this, [this](int value) {
        if (value == 0)
            return;
        StepLayerSet(pile_, value > 0 ? 1 : -1);
        const QSignalBlocker block(spin_);
        spin_->setValue(0);
        sounding_->setText(QString::number(pile_.nSolsCourant + 1));
        Refill(-1); // another sounding's layers: none of them was selected
    });

    list_ = new CXListCtrl(this);
    list_->setObjectName("1479");
    list_->SetControlId(1479);
    list_->SetFullRowSelect(true);
    list_->setMinimumSize(460, 200);
    // From the minimum width of 460 this gives 442 / 7 = 63, so the columns take 63, 126, 126 and
    // 126.
    const int w = (list_->minimumWidth() - 2 - 16) / 7;
    list_->InsertColumn(0, GetText(1908), controls::ColumnAlignment::Left, w);
    list_->InsertColumn(1, GetText(1909), controls::ColumnAlignment::Left, 2 * w);
    list_->InsertColumn(2, GetText(1910), controls::ColumnAlignment::Left, 2 * w);
    list_->InsertColumn(3, GetText(1911), controls::ColumnAlignment::Left, 2 * w);
    top->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* deleteAll = AddDialogButton(this, 1488, T(1905), buttons);
    QPushButton* deleteSelected = AddDialogButton(this, 1489, T(1906), buttons);
    buttons->addStretch(1);
    QPushButton* cancel = AddDialogButton(this, 2, T(101), buttons);
    QPushButton* finish = AddDialogButton(this, 1009, T(104), buttons);
    top->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &CDialValSolsFn::Add);
    connect(finish, &QPushButton::clicked, this, &CDialValSolsFn::accept);
    connect(cancel, &QPushButton::clicked, this, &CDialValSolsFn::reject);
    connect(deleteAll, &QPushButton::clicked, this, [this] {
        // Clears the set of the current sounding; the sets of other soundings are not touched.
        CurrentLayerSet(pile_).Clear();
        Refill(-1);
    });
    connect(deleteSelected, &QPushButton::clicked, this, [this] {
        const int row = list_->GetCurSel();
        // The set is looked up at the time of the click, because the arrows may have changed the
        // current sounding since the list was built.
        CSolsFn& set = CurrentLayerSet(pile_);
        if (row >= 0 && row < set.Count()) {
            set.DeleteLayer(row);
            Refill(row); // the row stays selected, on the layer that moved up into its place
        }
    });
    connect(list_, &CXListCtrl::Notify, this, &CDialValSolsFn::OnListNotify);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, [this, deleteSelected, deleteAll](const QPoint& pos) {
        const int command = platform::CurrentPopupMenus().Track(list_, list_->viewport()->mapToGlobal(pos),
                                                                PointListMenu(GetText(1906), GetText(1905)));
        // As in the pile type window, the menu goes through the buttons so that both ways share
        // one handler.
        if (command == 32834)
            deleteSelected->click();
        else if (command == 32835)
            deleteAll->click();
    });
    Refill(-1);
}

// Keeps the list and the arrows from calling handlers of this dialog while they are being
// destroyed.
CDialValSolsFn::~CDialValSolsFn()
{
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
}

// Rebuilds the list from the current layer set and records the text of each cell in shown_.
// OnListNotify needs that record to know what a cell held before an edit, so the two must be
// filled together.
void CDialValSolsFn::Refill(int selected)
{
    list_->DeleteAllItems();
    shown_.clear();
    const CSolsFn& set = CurrentLayerSet(pile_);
    for (int i = 0; i < set.Count(); ++i) {
        double thickness = 0.0, gamma = 0.0, kTanDelta = 0.0;
        // GetLayer returns gamma before K tan delta, while the list shows K tan delta in column 2
        // and gamma in column 3. The named variables carry the change of order.
        set.GetLayer(i, thickness, gamma, kTanDelta);
        // Layers are numbered as the user counts them, from 1 down from the pile head.
        const std::array<std::string, 4> texts = {platform::StringPrintf("%d", i + 1), LayerCellText(thickness),
                                                  LayerCellText(kTanDelta), LayerCellText(gamma)};
        list_->InsertItem(i, texts[0], platform::Colour::rgb(0, 0, 0), platform::Colour::rgb(190, 220, 250));
        for (int c = 1; c < 4; ++c) {
            list_->SetItemText(i, c, texts[static_cast<std::size_t>(c)]);
            list_->SetNumericEdit(i, c, NumericSign::AllowNegative);
        }
        shown_.push_back(texts);
    }
    list_->Model().SelectAfterRefill(selected);
    list_->viewport()->update();
    number_->setText(QString::number(set.Count() + 1)); // the number the next layer gets
}

// Appends the typed layer to the current set. The fields keep their values afterwards, so a next
// layer of the same soil needs only a new thickness.
void CDialValSolsFn::Add()
{
    double thickness = 0.0, kTanDelta = 0.0, gamma = 0.0;
    if (!ReadNumbers({{thickness_, &thickness}, {kTanDelta_, &kTanDelta}, {gamma_, &gamma}}))
        return;
    if (const int refused = AddNegativeFrictionLayer(pile_, thickness, kTanDelta, gamma)) {
        platform::ShowMessage(refused);
        return;
    }
    thickness_->setFocus();
    thickness_->selectAll();
    // The selection is read as the argument, before Refill empties the list.
    Refill(list_->GetCurSel()); // appended below the rows: they keep their places
}

void CDialValSolsFn::OnListNotify(const XLISTCTRLCHECKNOTIFY& n)
{
    // Column 0 holds the layer number and is not a value of the layer, so edits count from column
    // 1 to 3.
    if (n.code == WM_XLISTCTRL_EDIT_END && n.row >= 0 && n.column >= 1 && n.column <= 3) {
        // The text displayed before the edit is passed along with the new one, which lets the edit
        // function compare them. A row missing from the record gives an empty text.
        const std::string before = n.row < static_cast<int>(shown_.size())
                                       ? shown_[static_cast<std::size_t>(n.row)][static_cast<std::size_t>(n.column)]
                                       : std::string();
        if (const int refused = EditNegativeFrictionCell(pile_, n.row, n.column, before, list_->GetItemText(n.row, n.column))) {
            platform::ShowMessage(refused);
            return;
        }
        Refill(list_->GetCurSel());
    } else if (n.code == WM_XLISTCTRL_NAV_LAST_LINE) {
        // Moving past the last line appends a layer of zeros to be filled in. If it is refused,
        // nothing happens and no message interrupts the typing.
        if (AddNegativeFrictionLayer(pile_, 0.0, 0.0, 0.0) != 0)
            return;
        Refill(-1);
        int row = list_->GetItemCount();
        int column = 1;
        list_->Navigate(0, -1, row, column);
    }
}

void CDialValSolsFn::accept()
{
    // An entry field left blank counts as 0, so it does not keep the window open; other text that
    // is not a number still does.
    for (QLineEdit* e : {gamma_, kTanDelta_, thickness_})
        if (e->text().trimmed().isEmpty())
            e->setText("0");
    double thickness = 0.0, kTanDelta = 0.0, gamma = 0.0;
    if (!ReadNumbers({{thickness_, &thickness}, {kTanDelta_, &kTanDelta}, {gamma_, &gamma}}))
        return;
    if (g_document != nullptr)
        g_document->SetModifiedFlag(true);
    // Works on the whole project and runs after the entry check, so a window that stays open has
    // not been finished halfway.
    FinishNegativeFrictionLayers(CurrentProject());
    QDialog::accept();
}

// Takes Enter away from QDialog, which would click the default button. From an entry field it
// moves to the next one, and on the add button it adds the layer; with the focus elsewhere it does
// nothing.
void CDialValSolsFn::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Enter walks the entry: number, thickness, K tan delta, gamma, then adds the layer.
    QWidget* focus = focusWidget();
    // Selects the content as well, so that typing replaces the old number without deleting it
    // first.
    const auto go = [](QLineEdit* e) {
        e->setFocus();
        e->selectAll();
    };
    if (focus == number_)
        go(thickness_);
    else if (focus == thickness_)
        go(kTanDelta_);
    else if (focus == kTanDelta_)
        go(gamma_);
    else if (focus == gamma_)
        add_->setFocus();
    else if (focus == add_)
        Add();
}

// Runs the window on g_FondationProf and undoes its direct edits when it is cancelled. With
// inclusionToo the inclusion receives the layers of the pile in both cases, so the two hold the
// same sets on return.
void RunNegativeFrictionLayers(QWidget* parent, bool inclusionToo)
{
    CFondationProf& pile = g_FondationProf;
    // Copies the sets of all soundings and not just the current one, since the arrows let the user
    // edit several in one visit.
    const std::vector<CSolsFn> saved = pile.vSolsFrottementNegatif;
    const int current = pile.nSolsCourant;
    CDialValSolsFn dialog(pile, parent);
    if (dialog.exec() != QDialog::Accepted)
        pile.vSolsFrottementNegatif = saved;
    if (inclusionToo)
        g_InclusionRigide.vSolsFrottementNegatif = pile.vSolsFrottementNegatif;
    // The arrows also move the current sounding; it goes back to its former value even after the
    // layers are accepted, because browsing in this window is not a choice to be kept.
    pile.nSolsCourant = current;
    if (inclusionToo)
        g_InclusionRigide.nSolsCourant = current;
}
