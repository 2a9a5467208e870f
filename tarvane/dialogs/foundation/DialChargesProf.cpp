/*
 * Provides the load input windows for piles, pile groups, single piles and stone columns. The
 * windows with plain fields read them in UpdateData, while the grid and displacement pages write
 * each change at once, so their Cancel has to restore the earlier data. Group and single pile
 * windows share the CTabChargePieu page, which works on an editor owned by the window around it.
 * In the single pile window the tab order mirrors the list of displacement cases, tab k showing
 * case k - 1, and adding or closing a tab must keep the two in step. Flags such as filling_,
 * inserting_ and guard_ stop the code's own updates from being handled as user input.
 */
#include "tarvane/dialogs/foundation/DialChargesProf.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"
#include "platform/qt/DialogServices.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/controls/ListMessages.h"
#include "tarvane/controls/NumericFilter.h"
#include "tarvane/controls/XListCtrl.h"
#include "tarvane/controls/ORVAGridCtrl.h"
#include "tarvane/controls/PointListMenu.h"
#include "tarvane/dialogs/foundation/DialVue3DGroupe.h"
#include "tarvane/dialogs/foundation/FootingEditor.h"
#include "tarvane/dialogs/soil/DlgImportXl.h"
#include "tarvane/model/TextTable.h"

namespace {

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

// %g keeps six significant digits and drops trailing zeros: 12.50 becomes 12.5 and 1234567 becomes
// 1.23457e+06. The stone column fields are filled with this text, so a value read back from them
// is the rounded one.
QString G(double value)
{
    return QString::fromStdString(platform::StringPrintf("%g", value));
}

// The control number becomes the object name, the same scheme by which UpdateData finds a refused
// field.
QLabel* Label(QWidget* parent, int control, int text)
{
    auto* label = new QLabel(T(text), parent);
    label->setObjectName(QString::number(control));
    return label;
}

// Auto-default is switched off so that Enter triggers only the button a window explicitly makes
// its default.
QPushButton* Button(QWidget* parent, int control, int text)
{
    auto* button = new QPushButton(T(text), parent);
    button->setObjectName(QString::number(control));
    button->setAutoDefault(false);
    return button;
}

using C = CFondationProf;

} // namespace

// ---------------------------------------------------------------------------------------------
// Pile loads

CDialChargePieuBase::CDialChargePieuBase(QWidget* parent, PileLoadEditor::Variant variant)
    : CTarvaneDialog(parent), editor_(std::make_unique<PileLoadEditor>(CurrentProject(), variant))
{
    setWindowTitle(T(1350));
}

// Second half of construction, called last by the derived constructors. They must already have
// installed a QVBoxLayout, since the cast is unchecked, and filled check_, fields_ and radios_,
// which are loaded here from the editor.
void CDialChargePieuBase::Build()
{
    auto* top = static_cast<QVBoxLayout*>(layout());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* cancel = Button(this, 2, 101);
    QPushButton* finish = Button(this, 1, 104);
    finish->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(finish);
    top->addLayout(buttons);
    connect(finish, &QPushButton::clicked, this, &CDialChargePieuBase::accept);
    connect(cancel, &QPushButton::clicked, this, &CDialChargePieuBase::reject);
    connect(check_, &QCheckBox::toggled, this, &CDialChargePieuBase::ApplyCheck);
    for (auto& [load, field] : fields_)
        field->setText(QString::fromStdString(editor_->Text(load)));
    check_->setChecked(editor_->CheckLoads());
    // The index counts positions in radios_, hidden ones included. An index outside the list
    // checks nothing.
    const int radio = editor_->RadioIndex();
    if (radio >= 0 && radio < static_cast<int>(radios_.size()))
        radios_[static_cast<std::size_t>(radio)]->setChecked(true);
    // Needed although toggled is connected: setChecked emits nothing when the state does not
    // change, so an unchecked box would otherwise leave the fields enabled.
    ApplyCheck();
}

// Disabled fields keep their text, and UpdateData still passes it to the editor, so unchecking the
// box does not erase the loads.
void CDialChargePieuBase::ApplyCheck()
{
    for (auto& [load, field] : fields_)
        field->setEnabled(check_->isChecked());
}

// Loading is a no-op because Build has filled the controls. When saving, the texts go to the
// editor first, then Finish judges them together; a result other than 0 is the control number of
// the field to correct, and false reports the failure to the caller.
bool CDialChargePieuBase::UpdateData(bool save)
{
    if (!save)
        return true;
    for (auto& [load, field] : fields_)
        editor_->SetText(load, field->text().trimmed().toStdString());
    int radio = -1;
    for (std::size_t i = 0; i < radios_.size(); ++i)
        if (radios_[i]->isChecked())
            radio = static_cast<int>(i);
    // Only the limit state variant falls back on the editor's index; in the other one -1 goes to
    // Finish as it is.
    if (radio < 0 && editor_->GetVariant() == PileLoadEditor::kLimitStates)
        radio = editor_->RadioIndex(); // a stored choice that no radio shows stays
    if (const int bad = editor_->Finish(check_->isChecked(), radio)) {
        // Works because each load field is named after the editor's FieldControl number. The cast
        // to QLineEdit allows for a number that belongs to another kind of widget, which then just
        // gets the focus.
        if (QWidget* field = findChild<QWidget*>(QString::number(bad))) {
            field->setFocus();
            if (auto* edit = qobject_cast<QLineEdit*>(field))
                edit->selectAll();
        }
        return false;
    }
    return true;
}

// The standard only changes texts and visibility here. Each load and radio is created in both
// cases, so that hidden values and choices survive a save.
CDialChargePieu::CDialChargePieu(QWidget* parent) : CDialChargePieuBase(parent, PileLoadEditor::kLimitStates)
{
    const bool nf = g_ConfigSortie.g_standard == 10;
    auto* top = new QVBoxLayout(this);
    check_ = new QCheckBox(T(1351), this);
    check_->setObjectName("1374");
    top->addWidget(check_);

    auto* loads = new QGridLayout;
    const struct {
        int label, text, min, max;
        int side; // 0 ULS (left), 1 SLS (right)
        int line;
    } rows[] = {
        {1603, nf ? 1368 : 1360, C::CHARGE_ELU_FOND_MIN, C::CHARGE_ELU_FOND_MAX, 0, 1},
        {1604, nf ? 1369 : 1361, C::CHARGE_ELU_ACC_MIN, C::CHARGE_ELU_ACC_MAX, 0, 2},
        {1608, 1370, C::CHARGE_ELU_SISM_MIN, C::CHARGE_ELU_SISM_MAX, 0, 3},
        {1605, nf ? 1371 : 1362, C::CHARGE_ELS_RARE_MIN, C::CHARGE_ELS_RARE_MAX, 1, 1},
        {1606, nf ? 1372 : 1363, C::CHARGE_ELS_QP_MIN, C::CHARGE_ELS_QP_MAX, 1, 2},
    };
    loads->addWidget(Label(this, 1599, 1358), 0, 1, Qt::AlignHCenter);
    loads->addWidget(Label(this, 1600, 1359), 0, 2, Qt::AlignHCenter);
    loads->addWidget(Label(this, 1601, 1358), 0, 5, Qt::AlignHCenter);
    loads->addWidget(Label(this, 1602, 1359), 0, 6, Qt::AlignHCenter);
    loads->setColumnMinimumWidth(3, 24);
    for (const auto& r : rows) {
        // Each side takes a label and two fields, with column 3 as the gap: side 0 uses columns 0,
        // 1 and 2, side 1 uses 4, 5 and 6. The four headings above sit on 1, 2, 5 and 6
        // accordingly.
        const int column = r.side * 4;
        QLabel* label = Label(this, r.label, r.text);
        loads->addWidget(label, r.line, column);
        for (int k = 0; k < 2; ++k) {
            const int load = k == 0 ? r.min : r.max;
            auto* field = new QLineEdit(this);
            field->setObjectName(QString::number(editor_->FieldControl(load)));
            field->setMinimumWidth(100);
            loads->addWidget(field, r.line, column + 1 + k);
            fields_.emplace_back(load, field);
        }
        if (r.label == 1608) {
            // The seismic combination is a NF P 94-262 one: hidden, and kept as stored, otherwise.
            label->setVisible(nf);
            // The last two entries are the minimum and maximum just appended for this row. As the
            // third row it leaves six entries, so 4 and 5 are shown or hidden.
            for (std::size_t i = fields_.size() - 2; i < fields_.size(); ++i)
                fields_[i].second->setVisible(nf);
        }
    }
    top->addLayout(loads);

    auto* box = new QGroupBox(T(1354), this);
    box->setObjectName("1239");
    auto* boxLayout = new QVBoxLayout(box);
    // The order is the meaning: the editor knows a choice by its position. The last three radios
    // are hidden but keep positions 2 to 4, so a stored choice of 3 checks a hidden radio and is
    // returned unchanged on saving.
    const struct {
        int control, text;
        bool shown;
    } radios[] = {{1375, nf ? 1373 : 1364, true},  {1378, nf ? 1375 : 1366, true}, {1380, nf ? 1374 : 1365, false},
                  {1377, nf ? 1376 : 1367, false}, {1381, 1377, false}};
    for (const auto& r : radios) {
        auto* radio = new QRadioButton(T(r.text), box);
        radio->setObjectName(QString::number(r.control));
        radio->setVisible(r.shown);
        boxLayout->addWidget(radio);
        radios_.push_back(radio);
    }
    top->addWidget(box);
    QLabel* note = Label(this, 1607, 1357);
    note->setWordWrap(true);
    top->addWidget(note);
    // Has to come last, because it reads the fields and radios collected above.
    Build();
}

// Reduced variant with one value per load, each bound to the maximum of its pair. It fills the
// same members as the limit state window, so Build and UpdateData serve both.
CDialChargePieu_DTU::CDialChargePieu_DTU(QWidget* parent) : CDialChargePieuBase(parent, PileLoadEditor::kDtu)
{
    auto* top = new QVBoxLayout(this);
    check_ = new QCheckBox(T(1351), this);
    check_->setObjectName("1374");
    top->addWidget(check_);
    auto* loads = new QGridLayout;
    const struct {
        int label, text, load;
    } rows[] = {{1585, 1352, C::CHARGE_ELU_FOND_MAX}, {1584, 1353, C::CHARGE_ELS_QP_MAX}};
    int line = 0;
    for (const auto& r : rows) {
        loads->addWidget(Label(this, r.label, r.text), line, 0);
        auto* field = new QLineEdit(this);
        field->setObjectName(QString::number(editor_->FieldControl(r.load)));
        loads->addWidget(field, line++, 1);
        fields_.emplace_back(r.load, field);
    }
    top->addLayout(loads);
    // The settlement choice stays out of sight in this variant: the radios only carry the stored choice.
    auto* box = new QGroupBox(T(1354), this);
    box->setObjectName("1239");
    auto* boxLayout = new QVBoxLayout(box);
    const int radios[][2] = {{1376, 1355}, {1379, 1356}};
    for (const auto& r : radios) {
        auto* radio = new QRadioButton(T(r[1]), box);
        radio->setObjectName(QString::number(r[0]));
        boxLayout->addWidget(radio);
        radios_.push_back(radio);
    }
    box->setVisible(false);
    top->addWidget(box);
    QLabel* note = Label(this, 1598, 1357);
    note->setVisible(false);
    top->addWidget(note);
    Build();
}

// ---------------------------------------------------------------------------------------------
// Sign convention of the pile-head torsor

namespace {

// The picture beside the load grid: X to the right, Y towards the viewer (a dot in a circle), Z
// downwards, the forces Px, Py, Pz along the axes and the moments Mx, My, Mz turning about them
// (right-hand rule), so that the engineer reads the signs of the six columns off it.
class TorsorSignPicture : public QWidget {
public:
    explicit TorsorSignPicture(QWidget* parent) : QWidget(parent)
    {
        setObjectName("torsor-signs");
        // The size is fixed because the drawing uses absolute pixel positions that fit just this
        // area.
        setFixedSize(230, 170);
    }

protected:
    // Widget coordinates grow downwards, so Z pointing down is simply a larger y. The axes start
    // from o at (70, 55), and the force arrows run beside them, shifted by 15 pixels, to stay
    // readable.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::white);
        const QPointF o(70, 55);
        const QColor force(0, 0, 160);
        const QColor moment(170, 0, 0);
        QFont font = p.font();
        font.setPointSize(9);
        p.setFont(font);

        // Axes, each with its arrow head and name.
        p.setPen(QPen(Qt::black, 1.5));
        Arrow(p, o, QPointF(200, 55));
        Arrow(p, o, QPointF(70, 160));
        p.drawText(QPointF(205, 59), "X");
        p.drawText(QPointF(75, 166), "Z");
        p.drawEllipse(o, 7, 7);
        p.setBrush(Qt::black);
        p.drawEllipse(o, 2, 2);
        // The brush filled the dot of the Y axis. It is cleared again because drawPath also fills
        // with the current brush, which would turn the moment arcs into solid shapes.
        p.setBrush(Qt::NoBrush);
        p.drawText(QPointF(80, 51), "Y");

        // Forces along the axes.
        p.setPen(QPen(force, 2));
        Arrow(p, QPointF(110, 40), QPointF(160, 40));
        Arrow(p, QPointF(55, 85), QPointF(55, 130));
        p.drawText(QPointF(125, 33), "Px");
        p.drawText(QPointF(30, 112), "Pz");
        p.drawText(QPointF(20, 59), "Py");

        // Moments about the axes: an arc with its head, turning by the right-hand rule.
        p.setPen(QPen(moment, 1.5));
        // The boxes are centred on their axes: this one at (177, 55), on the X axis. Starting at
        // 120 degrees and turning 300, the arc ends at 420, that is 60, and leaves a gap of 60
        // degrees at the top.
        ArcArrow(p, QRectF(170, 35, 14, 40), 120, 300);   // about X, seen along X
        ArcArrow(p, QRectF(46, 31, 48, 48), 200, 270);    // about Y, towards the viewer: counter-clockwise
        ArcArrow(p, QRectF(52, 128, 36, 12), 160, 300);   // about Z
        p.drawText(QPointF(186, 30), "Mx");
        p.drawText(QPointF(96, 88), "My");
        p.drawText(QPointF(92, 145), "Mz");
    }

private:
    // Draws two strokes of 8 pixels back from the tip, 0.45 radians to either side of the
    // direction. For the X axis, with tip (200, 55) and angle 0, they end near (192.8, 58.5) and
    // (192.8, 51.5).
    static void Head(QPainter& p, const QPointF& tip, double angle)
    {
        const double a = 0.45;
        const double l = 8.0;
        const QPointF left(tip.x() - l * std::cos(angle - a), tip.y() - l * std::sin(angle - a));
        const QPointF right(tip.x() - l * std::cos(angle + a), tip.y() - l * std::sin(angle + a));
        p.drawLine(tip, left);
        p.drawLine(tip, right);
    }
    // The angle is measured in widget coordinates, y downwards, and Head uses the same ones, so no
    // sign needs turning.
    static void Arrow(QPainter& p, const QPointF& from, const QPointF& to)
    {
        p.drawLine(from, to);
        Head(p, to, std::atan2(to.y() - from.y(), to.x() - from.x()));
    }
    // An arc of the ellipse in `box` from `start` degrees over `span` degrees (Qt's angles: counter-
    // clockwise from three o'clock), with a head at its end pointing along the turn.
    static void ArcArrow(QPainter& p, const QRectF& box, double start, double span)
    {
        // arcMoveTo is required: arcTo alone would first draw a line from the path's origin to the
        // start of the arc.
        QPainterPath path;
        path.arcMoveTo(box, start);
        path.arcTo(box, start, span);
        p.drawPath(path);
        const QPointF end = path.currentPosition();
        // The direction of the head is the chord from a point just before the end. On the 48 pixel
        // circle over 270 degrees, the last 3 percent is about 3.4 pixels, short enough to stand
        // for the tangent.
        const QPointF before = path.pointAtPercent(0.97);
        Head(p, end, std::atan2(end.y() - before.y(), end.x() - before.x()));
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Load cases grid (group and single pile)

CTabChargePieu::CTabChargePieu(GroupLoadCaseEditor& editor, bool downAddsCase, QWidget* parent)
    : QWidget(parent), editor_(editor)
{
    // The page keeps only a reference to the editor, so the window that owns the editor must keep
    // it alive for as long as the page handles input.
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    grid_ = new CORVAGridCtrl(this);
    grid_->setObjectName("2033");
    grid_->SetControlId(2033);
    grid_->setColumnCount(GroupLoadCaseEditor::kColumnCount);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setMinimumSize(940, 260);
    grid_->verticalHeader()->setVisible(false);
    QStringList headers;
    for (int c = 0; c < GroupLoadCaseEditor::kColumnCount; ++c) {
        headers << T(GroupLoadCaseEditor::HeaderText(c));
        const bool wide = c == GroupLoadCaseEditor::kState || c == GroupLoadCaseEditor::kDuration;
        grid_->setColumnWidth(c, wide ? 140 : 70);
    }
    grid_->setHorizontalHeaderLabels(headers);
    // Runs after the labels are set, as the widths of 140 and 70 may be too narrow for the titles.
    grid_->WidenColumnsToHeaders();
    top->addWidget(grid_, 1);
    connect(grid_, &QTableWidget::itemChanged, this, &CTabChargePieu::OnItemChanged);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this, &CTabChargePieu::OnGridMenu);
    // The group window lets the grid's InsertNewRecord signal add a case; the single pile window
    // leaves it unconnected, and there cases come from the button, the menu or an import.
    if (downAddsCase)
        connect(grid_, &CORVAGridCtrl::InsertNewRecord, this, [this](int, int, int column) { AddCase(column); });

    auto* row = new QHBoxLayout;
    row->addWidget(new TorsorSignPicture(this));
    row->addStretch(1);
    // A null slot marks the button for AddCase, which takes a column and so does not fit the
    // table's pointer type. That button gets a lambda starting in column 0.
    const struct {
        int control, text;
        void (CTabChargePieu::*slot)();
    } actions[] = {{1871, 132, &CTabChargePieu::ImportCases},
                   {1017, 133, nullptr},
                   {1015, 111, &CTabChargePieu::DeleteSelection},
                   {1016, 110, &CTabChargePieu::DeleteAll}};
    for (const auto& a : actions) {
        QPushButton* b = Button(this, a.control, a.text);
        row->addWidget(b);
        if (a.slot != nullptr)
            connect(b, &QPushButton::clicked, this, a.slot);
        else
            connect(b, &QPushButton::clicked, this, [this] { AddCase(0); });
    }
    top->addLayout(row);
    FillGrid();
}

// The grid outlives this destructor, being deleted by the base class. Blocking the signals keeps
// it from calling slots of a page that is already taken apart.
CTabChargePieu::~CTabChargePieu()
{
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
}

// Redraws the rows from the editor under filling_, since placing items in the table emits
// itemChanged. The old items are deleted, so the method must not run while one of them is still in
// use.
void CTabChargePieu::FillGrid()
{
    using E = GroupLoadCaseEditor;
    filling_ = true;
    grid_->setRowCount(0);
    grid_->setRowCount(editor_.CaseCount());
    for (int row = 0; row < editor_.CaseCount(); ++row) {
        for (int c = 0; c < E::kColumnCount; ++c) {
            QTableWidgetItem* item = nullptr;
            if (c == E::kState)
                item = CreateOptionGridItem(editor_.StateIndex(row), editor_.StateTexts());
            else if (c == E::kDuration)
                item = CreateOptionGridItem(editor_.DurationIndex(row), editor_.DurationTexts());
            else if (c == E::kFlag) {
                // The flag is a check box without text: the user can tick it, but the cell does
                // not open for typing.
                item = new QTableWidgetItem;
                item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
                item->setCheckState(editor_.Flag(row) ? Qt::Checked : Qt::Unchecked);
            } else {
                item = CORVAGridCtrl::CreateNumberItem(editor_.Number(row, c));
                // This column is read-only.
                if (c == E::kNumber)
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            }
            // Set before the item joins the table, while it cannot yet signal a change.
            item->setTextAlignment(Qt::AlignCenter);
            grid_->setItem(row, c, item);
        }
    }
    filling_ = false;
}

// Stores one edited cell according to its column. A number cell whose text cannot be read is not
// passed on, so the editor keeps its previous value.
void CTabChargePieu::OnItemChanged(QTableWidgetItem* item)
{
    using E = GroupLoadCaseEditor;
    if (filling_)
        return;
    const int row = item->row(), column = item->column();
    if (column == E::kState || column == E::kDuration) {
        // Storing a state or duration can also change the coefficient of the row. The old value is
        // taken first, so that the cell is replaced only when the number really differs.
        const double coefficient = editor_.Number(row, E::kCoefficient);
        if (editor_.StoreChoice(row, column, item->text().toStdString()) &&
            editor_.Number(row, E::kCoefficient) != coefficient) {
            // Both setItem and the alignment of an item already in the table emit itemChanged, so
            // the flag covers the two lines. Only this cell is replaced, because a full FillGrid
            // would delete the item whose change is being handled.
            filling_ = true;
            grid_->setItem(row, E::kCoefficient, CORVAGridCtrl::CreateNumberItem(editor_.Number(row, E::kCoefficient)));
            grid_->item(row, E::kCoefficient)->setTextAlignment(Qt::AlignCenter);
            filling_ = false;
        }
    } else if (column == E::kFlag) {
        editor_.StoreFlag(row, item->checkState() == Qt::Checked);
    } else {
        double value = 0.0;
        if (CORVAGridCtrl::ItemNumber(item, value))
            editor_.StoreNumber(row, column, value);
    }
}

// The new case is taken to be the last one, so the current cell is set on the row count minus one
// after the rebuild.
void CTabChargePieu::AddCase(int column)
{
    editor_.AddCase();
    FillGrid();
    grid_->setCurrentCell(editor_.CaseCount() - 1, column);
    grid_->scrollToBottom();
}

void CTabChargePieu::DeleteSelection()
{
    // Each pair holds the first and last row, both included: rows 2 to 4 give (2, 4). The pairs
    // are collected before FillGrid clears the selection.
    std::vector<std::pair<int, int>> ranges;
    for (const QTableWidgetSelectionRange& r : grid_->selectedRanges())
        ranges.emplace_back(r.topRow(), r.bottomRow());
    if (editor_.DeleteRows(ranges))
        FillGrid();
}

void CTabChargePieu::DeleteAll()
{
    editor_.DeleteAll();
    FillGrid();
}

void CTabChargePieu::OnGridMenu(const QPoint& pos)
{
    const std::vector<platform::PopupItem> items{
        {32869, GetText(20200)}, platform::PopupItem::Separator(), {32870, GetText(20201)}, {32871, GetText(20202)}};
    // A result that matches no command, such as a menu closed without a choice, changes nothing.
    switch (platform::CurrentPopupMenus().Track(grid_, grid_->viewport()->mapToGlobal(pos), items)) {
    case 32869: AddCase(0); break;
    case 32870: DeleteSelection(); break;
    case 32871: DeleteAll(); break;
    default: break;
    }
}

void CTabChargePieu::ImportCases()
{
    CdlgImportXl dialog(this);
    // The importable fields must be given before exec, which runs the window to its end. On cancel
    // the method returns before the editor is touched.
    dialog.SetFields(editor_.ImportFields());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int skipped = editor_.ImportRows(dialog.m_importedRows);
    FillGrid();
    if (skipped > 0)
        platform::ShowMessage(FormatText(43352, skipped), platform::MessageIcon::Information);
}

// Enter, Escape and Tab belong to the grid's cell edits while it has the focus, never to the dialog.
static bool GridKey(const QWidget* grid, const QKeyEvent* event)
{
    const int key = event->key();
    return grid->hasFocus() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Tab);
}

// ---------------------------------------------------------------------------------------------
// Group load cases

CDialChargeGroupe::CDialChargeGroupe(QWidget* parent)
    : QDialog(parent), editor_(std::make_unique<GroupLoadCaseEditor>(CurrentProject()))
{
    setWindowTitle(T(1310));
    auto* top = new QVBoxLayout(this);
    // The page takes the editor by reference; the initialiser list has created it by now, which
    // the page needs because its constructor already fills the grid.
    page_ = new CTabChargePieu(*editor_, true, this);
    top->addWidget(page_, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* view = Button(this, 1414, 1313);
    connect(view, &QPushButton::clicked, this, &CDialChargeGroupe::View3D);
    buttons->addWidget(view);
    buttons->addStretch(1);
    QPushButton* ok = Button(this, 1, 100);
    ok->setDefault(true); // Enter outside the grid
    QPushButton* cancel = Button(this, 2, 101);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CDialChargeGroupe::accept);
    connect(cancel, &QPushButton::clicked, this, &CDialChargeGroupe::reject);
}

// editor_ is destroyed before the base class deletes the page that refers to it, so signals from
// the whole widget tree are cut off first.
CDialChargeGroupe::~CDialChargeGroupe()
{
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
}

void CDialChargeGroupe::View3D()
{
    // The edits stay, and the project is marked modified so that they are not lost without a prompt.
    accept();
    CDialVue3DGroupe view(g_GroupePieux, g_ConfigSortie.g_standard, parentWidget());
    view.exec();
}

// Finish runs before the window closes, so code waiting on exec finds the edits completed.
void CDialChargeGroupe::accept()
{
    editor_->Finish();
    QDialog::accept();
}

// The grid has already written its changes, so closing is not enough: the editor has to undo them.
void CDialChargeGroupe::reject()
{
    editor_->Cancel();
    QDialog::reject();
}

void CDialChargeGroupe::keyPressEvent(QKeyEvent* event)
{
    if (GridKey(page_->Grid(), event))
        return;
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Soil displacement tab

CTabDeplacementSol::CTabDeplacementSol(QWidget* parent) : QWidget(parent)
{
    // The page is built without a case. Bind gives it one later, and each handler asks Case() anew
    // instead of keeping a pointer, because the list of cases can grow, shrink and move in memory
    // while the page lives.
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* head = new QGridLayout;
    head->addWidget(Label(this, 1950, 1410), 0, 0);
    name_ = new QLineEdit(this);
    name_->setObjectName("1949");
    head->addWidget(name_, 0, 1, 1, 2);
    axes_[0] = new QRadioButton(T(1411), this);
    axes_[0]->setObjectName("1951");
    axes_[1] = new QRadioButton(T(1412), this);
    axes_[1]->setObjectName("1952");
    // Buttons of a group exclude each other. The array index, not a group id, is the number stored
    // in the case: axes_[1] stands for nAxe equal to 1.
    auto* axisGroup = new QButtonGroup(this);
    axisGroup->addButton(axes_[0]);
    axisGroup->addButton(axes_[1]);
    head->addWidget(axes_[0], 1, 0);
    head->addWidget(axes_[1], 1, 1);
    head->addWidget(Label(this, 1953, 1413), 2, 0);
    duration_ = new QComboBox(this);
    duration_->setObjectName("1954");
    for (const std::string& text : SoilDisplacement::DurationTexts())
        duration_->addItem(QString::fromStdString(text));
    head->addWidget(duration_, 2, 1);
    head->addWidget(Label(this, 1990, 3104), 3, 0);
    state_ = new QComboBox(this);
    state_->setObjectName("1991");
    for (const std::string& text : SoilDisplacement::StateTexts())
        state_->addItem(QString::fromStdString(text));
    head->addWidget(state_, 3, 1);
    second_ = new QCheckBox(T(1414), this);
    second_->setObjectName("1955");
    head->addWidget(second_, 4, 0, 1, 2);
    left->addLayout(head);

    auto* torsor = new QGroupBox(T(43002), this);
    torsor->setObjectName("1980");
    auto* t = new QGridLayout(torsor);
    const int torsorFields[6][3] = {{1982, 1981, 1340}, {1984, 1983, 1341}, {1986, 1985, 1342},
                                    {1514, 1987, 1343}, {1516, 1988, 1344}, {1518, 1989, 1345}};
    for (int k = 0; k < 6; ++k) {
        t->addWidget(Label(torsor, torsorFields[k][0], torsorFields[k][2]), k / 3, 2 * (k % 3));
        auto* edit = new QLineEdit(torsor);
        edit->setObjectName(QString::number(torsorFields[k][1]));
        edit->setMinimumWidth(70);
        t->addWidget(edit, k / 3, 2 * (k % 3) + 1);
        fields_[torsorFields[k][1]] = edit;
    }
    left->addWidget(torsor);
    list_ = new CXListCtrl(this);
    list_->setObjectName("1916");
    list_->SetControlId(1916);
    list_->SetFullRowSelect(true);
    list_->setMinimumSize(360, 200);
    // Of the minimum width 360, 340 pixels are shared in the ratio 0.5 : 1 : 1, which gives 68,
    // 136 and 136.
    const int c = list_->minimumWidth() - 20;
    list_->InsertColumn(0, GetText(1339), controls::ColumnAlignment::Centre, static_cast<int>(0.5 * c / 2.5));
    list_->InsertColumn(1, GetText(1416), controls::ColumnAlignment::Centre, static_cast<int>(c / 2.5));
    list_->InsertColumn(2, GetText(1417), controls::ColumnAlignment::Centre, static_cast<int>(c / 2.5));
    left->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* import = Button(this, 1871, 3106);
    QPushButton* deleteSelected = Button(this, 1015, 111);
    QPushButton* deleteAll = Button(this, 1016, 110);
    buttons->addWidget(import);
    buttons->addWidget(deleteSelected);
    buttons->addWidget(deleteAll);
    buttons->addStretch(1);
    left->addLayout(buttons);
    top->addLayout(left, 1);

    auto* embankment = new QGroupBox(T(3090), this);
    embankment->setObjectName("1979");
    auto* e = new QGridLayout(embankment);
    const int embankmentFields[9][3] = {{1966, 1956, 3091}, {1967, 1957, 3092}, {1968, 1958, 3093},
                                        {1969, 1959, 3094}, {1971, 1960, 3095}, {1970, 1961, 3096},
                                        {1973, 1962, 3097}, {1974, 1963, 3098}, {1975, 1972, 3099}};
    for (int k = 0; k < 9; ++k) {
        e->addWidget(Label(embankment, embankmentFields[k][0], embankmentFields[k][2]), k, 0);
        auto* edit = new QLineEdit(embankment);
        edit->setObjectName(QString::number(embankmentFields[k][1]));
        edit->setMaximumWidth(90);
        e->addWidget(edit, k, 1);
        fields_[embankmentFields[k][1]] = edit;
    }
    after_ = new QCheckBox(T(3100), embankment);
    after_->setObjectName("1976");
    e->addWidget(after_, 9, 0, 1, 2);
    curves_[0] = new QRadioButton(T(3101), embankment);
    curves_[0]->setObjectName("1977");
    curves_[1] = new QRadioButton(T(3102), embankment);
    curves_[1]->setObjectName("1978");
    auto* curveGroup = new QButtonGroup(this);
    curveGroup->addButton(curves_[0]);
    curveGroup->addButton(curves_[1]);
    e->addWidget(curves_[0], 10, 0, 1, 2);
    e->addWidget(curves_[1], 11, 0, 1, 2);
    QPushButton* generate = Button(embankment, 1964, 43001);
    e->addWidget(generate, 12, 0, 1, 2);
    top->addWidget(embankment);

    // Every change reaches the bound case at once.
    for (auto& [control, edit] : fields_) {
        // Plain copies for the lambdas below, since structured bindings cannot be captured before
        // C++20 and the handlers run long after this loop.
        const int id = control;
        QLineEdit* field = edit;
        // textEdited reports typing but not setText, so Fill can load another case without writing
        // back into it.
        connect(field, &QLineEdit::textEdited, this, [this, id, field] {
            CCasDeplacementSol* c = Case();
            double value = 0.0;
            if (c != nullptr && ParseCellNumber(field->text().trimmed().toStdString(), value))
                *SoilDisplacement::Field(*c, id) = value;
        });
        // A text that is not a number keeps the value stored before, and says so when the field is left.
        connect(field, &QLineEdit::editingFinished, this, [this, id, field] {
            CCasDeplacementSol* c = Case();
            double value = 0.0;
            if (c == nullptr || filling_ || reporting_ || ParseCellNumber(field->text().trimmed().toStdString(), value))
                return;
            // The message box takes the focus, which ends the edit again: report once.
            reporting_ = true;
            // reporting_ belongs to the page, not to one field. While the message is open and the
            // focus returns, no other field of the page can start a report of its own.
            controls::ReportNotANumber(id);
            field->setText(QString::fromStdString(FieldText(*SoilDisplacement::Field(*c, id))));
            field->setFocus();
            field->selectAll();
            reporting_ = false;
        });
    }
    // The new name goes into the case and is then announced, so that the window around the page
    // can retitle the tab.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
        CCasDeplacementSol* c = Case();
        if (c == nullptr || text.isEmpty())
            return; // an empty name changes nothing
        c->sNom = text.toStdString();
        emit Renamed(text);
    });
    // Axis and curve share the loop because each is a pair whose index is the stored number. A
    // click is needed to store, so checking a radio from Fill leaves the case alone.
    for (int k = 0; k < 2; ++k) {
        connect(axes_[k], &QRadioButton::clicked, this, [this, k] {
            if (CCasDeplacementSol* c = Case())
                c->nAxe = k;
        });
        connect(curves_[k], &QRadioButton::clicked, this, [this, k] {
            if (CCasDeplacementSol* c = Case())
                c->nCourbe = k;
        });
    }
    // activated is sent for a user's choice only. That protects a stored code outside the list:
    // Fill shows it as index -1, and it stays until the user picks an entry.
    connect(duration_, &QComboBox::activated, this, [this](int index) {
        if (CCasDeplacementSol* c = Case())
            c->nDuree = index;
    });
    connect(state_, &QComboBox::activated, this, [this](int index) {
        if (CCasDeplacementSol* c = Case())
            c->nEtatLimite = index;
    });
    connect(second_, &QCheckBox::clicked, this, [this](bool on) {
        if (CCasDeplacementSol* c = Case())
            c->bSecondPalier = on;
    });
    connect(after_, &QCheckBox::clicked, this, [this](bool on) {
        if (CCasDeplacementSol* c = Case())
            c->bFondationApresRemblai = on;
    });
    connect(generate, &QPushButton::clicked, this, &CTabDeplacementSol::Generate);
    connect(import, &QPushButton::clicked, this, &CTabDeplacementSol::Import);
    connect(deleteSelected, &QPushButton::clicked, this, &CTabDeplacementSol::DeleteSelected);
    connect(deleteAll, &QPushButton::clicked, this, &CTabDeplacementSol::DeleteAll);
    connect(list_, &CXListCtrl::Notify, this, &CTabDeplacementSol::OnListNotify);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, &CTabDeplacementSol::OnListMenu);
}

// Null means no case: the page on the last tab is bound to -1, and an index past the end of the
// list is refused too. The pointer is good only until the list gains or loses a case, so fetch it
// again after such a change.
CCasDeplacementSol* CTabDeplacementSol::Case() const
{
    std::vector<CCasDeplacementSol>& cases = g_FondationProf.vCasDeplacementSol;
    return case_ >= 0 && case_ < static_cast<int>(cases.size()) ? &cases[static_cast<std::size_t>(case_)] : nullptr;
}

// Changes the index only. A page whose contents are already right, such as one whose case moved
// down in the list, needs no refill; otherwise Fill or WriteList must follow.
void CTabDeplacementSol::Bind(int caseIndex)
{
    case_ = caseIndex;
}

// Shows the bound case, or a default one when there is none, so the last tab has sensible
// contents. filling_ covers the fields, and the list follows once the flag is down.
void CTabDeplacementSol::Fill()
{
    filling_ = true;
    const CCasDeplacementSol blank;
    const CCasDeplacementSol* c = Case();
    const CCasDeplacementSol& shown = c != nullptr ? *c : blank;
    name_->setText(QString::fromStdString(shown.sNom));
    // Two radios cover every stored number: 0 checks the first and anything else the second. The
    // number itself is not rewritten until the user clicks.
    axes_[shown.nAxe != 0 ? 1 : 0]->setChecked(true);
    curves_[shown.nCourbe != 0 ? 1 : 0]->setChecked(true);
    // A stored code outside the list shows no choice and is kept.
    duration_->setCurrentIndex(shown.nDuree >= 0 && shown.nDuree < duration_->count() ? shown.nDuree : -1);
    state_->setCurrentIndex(shown.nEtatLimite >= 0 && shown.nEtatLimite < state_->count() ? shown.nEtatLimite : -1);
    second_->setChecked(shown.bSecondPalier);
    after_->setChecked(shown.bFondationApresRemblai);
    // Field gives access to a member of a case that is not const, so it works on a copy rather
    // than on the constant reference.
    CCasDeplacementSol copy = shown;
    for (auto& [control, edit] : fields_)
        edit->setText(QString::fromStdString(FieldText(*SoilDisplacement::Field(copy, control))));
    filling_ = false;
    WriteList();
}

// Rows follow the order of vPoints, so a row number can be used directly as a point index
// elsewhere. Column 0 counts from 1; columns 1 and 2 are editable and show six significant digits,
// while the points keep their full value.
void CTabDeplacementSol::WriteList(int selected)
{
    controls::ListModel& model = list_->Model();
    model.DeleteAllItems();
    if (const CCasDeplacementSol* c = Case()) {
        for (int r = 0; r < static_cast<int>(c->vPoints.size()); ++r) {
            const auto& p = c->vPoints[static_cast<std::size_t>(r)];
            model.InsertItem(r, std::to_string(r + 1), platform::Colour::black(), platform::Colour::rgb(190, 220, 250));
            model.SetItemText(r, 1, platform::StringPrintf("%g", p.first));
            model.SetItemText(r, 2, platform::StringPrintf("%g", p.second));
            model.SetEdit(r, 1);
            model.SetEdit(r, 2);
        }
    }
    // The selection can be set only after the rows exist again, and ModelChanged comes last
    // because the model was changed behind the control's back.
    model.SelectAfterRefill(selected);
    list_->ModelChanged();
}

void CTabDeplacementSol::OnListNotify(const XLISTCTRLCHECKNOTIFY& n)
{
    CCasDeplacementSol* c = Case();
    if (c == nullptr)
        return;
    if (n.code == WM_XLISTCTRL_EDIT_END && n.row >= 0 && (n.column == 1 || n.column == 2)) {
        // StorePoint returns false for a text it cannot use. The message then names the column by
        // its title, and the list is written again with the same row selected.
        if (!SoilDisplacement::StorePoint(*c, n.row, n.column, list_->GetItemText(n.row, n.column))) {
            controls::ReportNotANumberIn(list_->Model().Column(n.column).title);
            WriteList(list_->GetCurSel()); // the stored value again
        }
    } else if (n.code == WM_XLISTCTRL_NAV_LAST_LINE) {
        // Leaving the last line adds a point. The list is rewritten before the cell editor opens,
        // because the new row must exist: going from 3 points to 4, editing starts in row 3,
        // column 1.
        SoilDisplacement::AppendPoint(*c);
        WriteList();
        list_->DrawEdit(static_cast<int>(c->vPoints.size()) - 1, 1);
    }
}

void CTabDeplacementSol::DeleteSelected()
{
    CCasDeplacementSol* c = Case();
    const int row = list_->GetCurSel();
    // Covers an empty selection, given as a negative row, and a row beyond the points, either of
    // which would make the erase invalid.
    if (c == nullptr || row < 0 || row >= static_cast<int>(c->vPoints.size()))
        return;
    c->vPoints.erase(c->vPoints.begin() + row);
    WriteList(row); // the row stays selected, on the point that moved up into its place
}

void CTabDeplacementSol::DeleteAll()
{
    CCasDeplacementSol* c = Case();
    // The case is tested first, so without one no question appears.
    if (c == nullptr ||
        platform::ShowMessage(10101, platform::MessageIcon::Question, platform::MessageButtons::YesNo) !=
            platform::MessageAnswer::Yes)
        return;
    c->vPoints.clear();
    WriteList();
}

void CTabDeplacementSol::OnListMenu(const QPoint& pos)
{
    // "Trier la liste" sorts the points by depth, as the import and the tab's activation do.
    const std::vector<platform::PopupItem> items = PointListMenu(GetText(111), GetText(110), GetText(131));
    switch (platform::CurrentPopupMenus().Track(list_, list_->mapToGlobal(pos), items)) {
    case 32834: DeleteSelected(); break;
    case 32835: DeleteAll(); break;
    case 32836:
        if (CCasDeplacementSol* c = Case()) {
            c->SortByDepth();
            WriteList();
        }
        break;
    default: break;
    }
}

void CTabDeplacementSol::Generate()
{
    CCasDeplacementSol* c = Case();
    if (c == nullptr)
        return;
    // Without a positive step nothing would be drawn: say so rather than leave the points silently.
    if (!(c->dPas > 0.0)) {
        platform::ShowMessage(TextId(43051), platform::MessageIcon::Warning);
        return;
    }
    // The question appears only if there are points to replace; an empty list goes straight on to
    // the calculation.
    if (!c->vPoints.empty() &&
        platform::ShowMessage(3103, platform::MessageIcon::Question, platform::MessageButtons::YesNo) !=
            platform::MessageAnswer::Yes)
        return;
    if (!c->GenerateProfile())
        platform::ShowMessage(TextId(43050), platform::MessageIcon::Warning); // the points are kept
    WriteList();
}

void CTabDeplacementSol::Import()
{
    CCasDeplacementSol* c = Case();
    if (c == nullptr)
        return;
    CdlgImportXl dialog(this);
    dialog.SetFields(SoilDisplacement::ImportFields());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The rows go into the case itself and the list is refreshed before any message, so the user
    // sees what was taken while reading how many rows were not.
    const int skipped = SoilDisplacement::ImportPoints(*c, dialog.m_importedRows);
    WriteList();
    if (skipped > 0)
        platform::ShowMessage(FormatText(43352, skipped), platform::MessageIcon::Information);
}

// ---------------------------------------------------------------------------------------------
// Single pile loads

CDialChargePI::CDialChargePI(QWidget* parent)
    : QDialog(parent), editor_(std::make_unique<GroupLoadCaseEditor>(CurrentProject(), GroupLoadCaseEditor::kSinglePile)),
      copy_(g_FondationProf)
{
    // copy_ was taken in the initialiser list, before any page could write, and holds the whole
    // foundation for reject.
    setWindowTitle(T(1350));
    auto* top = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("tabs");
    tabs_->setTabsClosable(true);
    top->addWidget(tabs_, 1);
    inserting_ = true;
    loads_ = new CTabChargePieu(*editor_, false, tabs_);
    tabs_->addTab(loads_, T(1419));
    const int cases = static_cast<int>(g_FondationProf.vCasDeplacementSol.size());
    // made_ runs parallel to the list of cases: false for those present at opening, true for those
    // added in this session. Whatever inserts or removes a case must do the same here.
    made_.assign(static_cast<std::size_t>(cases), false);
    for (int k = 0; k < cases; ++k)
        AddCasePage(k, k + 1, QString::fromStdString(g_FondationProf.vCasDeplacementSol[static_cast<std::size_t>(k)].sNom));
    // The page without a case closes the row of tabs. With two cases the loads are tab 0, the
    // cases tabs 1 and 2, and this one tab 3.
    AddCasePage(-1, cases + 1, T(1418));
    inserting_ = false;
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* ok = Button(this, 1, 100);
    ok->setDefault(true); // Enter outside the grid
    QPushButton* cancel = Button(this, 2, 101);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CDialChargePI::accept);
    connect(cancel, &QPushButton::clicked, this, &CDialChargePI::reject);
    // Connected after all tabs are in place, so building them cannot be mistaken for the user
    // opening the last tab.
    connect(tabs_, &QTabWidget::currentChanged, this, &CDialChargePI::OnTabChanged);
    connect(tabs_, &QTabWidget::tabCloseRequested, this, &CDialChargePI::CloseTab);
    ShowCloseButtons();
}

// A tab change signalled while the pages are being deleted would reach OnTabChanged, which can add
// a case to the project, so signals are blocked before the base class clears the widgets.
CDialChargePI::~CDialChargePI()
{
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
}

// Bind must precede Fill, which reads the bound case. The rename handler looks up the tab's
// position at that moment, because it shifts as other tabs are added or closed.
CTabDeplacementSol* CDialChargePI::AddCasePage(int caseIndex, int at, const QString& label)
{
    auto* page = new CTabDeplacementSol(tabs_);
    page->Bind(caseIndex);
    page->Fill();
    connect(page, &CTabDeplacementSol::Renamed, this, [this, page](const QString& name) {
        tabs_->setTabText(tabs_->indexOf(page), name);
    });
    tabs_->insertTab(at, page, label);
    return page;
}

void CDialChargePI::ShowCloseButtons()
{
    // Only a case's own tab, and only while it is active, offers to close.
    const int active = tabs_->currentIndex();
    for (int i = 0; i < tabs_->count(); ++i)
        if (QWidget* button = tabs_->tabBar()->tabButton(i, QTabBar::RightSide))
            button->setVisible(i == active && i > 0 && i < tabs_->count() - 1);
}

// Opening a case's tab binds it again, sorts its points and refreshes the list. Opening the last
// tab creates a case instead. inserting_ shuts out the tab changes this window causes itself.
void CDialChargePI::OnTabChanged(int index)
{
    if (inserting_)
        return;
    const int n = tabs_->count();
    if (index > 0 && index < n - 1) {
        auto* page = static_cast<CTabDeplacementSol*>(tabs_->widget(index));
        page->Bind(index - 1);
        g_FondationProf.vCasDeplacementSol[static_cast<std::size_t>(index - 1)].SortByDepth();
        page->WriteList();
    } else if (index == n - 1 && index > 0) {
        // The last tab makes a new case, inserted before it.
        const int existing = static_cast<int>(g_FondationProf.vCasDeplacementSol.size());
        // With two cases and n = 4, the new case gets index 2 and its page goes in at tab 3,
        // pushing the last tab to 4. Tab 3 then shows case 2, as the numbering requires.
        g_FondationProf.vCasDeplacementSol.push_back(SoilDisplacement::NewCase(existing));
        // Brings made_ to the number of earlier cases first, so that the true added next stands at
        // the new case's index.
        made_.resize(static_cast<std::size_t>(existing), false);
        made_.push_back(true);
        // Inserting a page and selecting it both change the current tab. Without the flag, the
        // shifted last tab would count as opened again and add a further case.
        inserting_ = true;
        AddCasePage(existing, n - 1, QString::fromStdString(g_FondationProf.vCasDeplacementSol.back().sNom));
        tabs_->setCurrentIndex(n - 1);
        inserting_ = false;
    }
    ShowCloseButtons();
}

// Removes the active case tab together with its case and its made_ entry, all at index - 1. The
// first and last tabs are refused, as they belong to no case.
void CDialChargePI::CloseTab(int index)
{
    const int n = tabs_->count();
    if (index <= 0 || index >= n - 1 || index != tabs_->currentIndex())
        return;
    std::vector<CCasDeplacementSol>& cases = g_FondationProf.vCasDeplacementSol;
    if (index - 1 < static_cast<int>(cases.size()))
        cases.erase(cases.begin() + (index - 1));
    if (index - 1 < static_cast<int>(made_.size()))
        made_.erase(made_.begin() + (index - 1));
    inserting_ = true;
    QWidget* page = tabs_->widget(index);
    // The tab to the left is chosen before the removal, so that Qt does not pick a neighbour
    // itself, which could be the last tab.
    tabs_->setCurrentIndex(index - 1);
    tabs_->removeTab(index);
    // removeTab takes the page out without deleting it. deleteLater leaves the deletion to the
    // event loop, after the current signal has been handled.
    page->deleteLater();
    // The later tabs show the cases that moved down by one.
    for (int i = index; i < tabs_->count() - 1; ++i)
        static_cast<CTabDeplacementSol*>(tabs_->widget(i))->Bind(i - 1);
    inserting_ = false;
    ShowCloseButtons();
}

void CDialChargePI::accept()
{
    const int active = tabs_->currentIndex();
    if (active > 0 && active < tabs_->count() - 1 && active - 1 < static_cast<int>(g_FondationProf.vCasDeplacementSol.size())) {
        // Points are otherwise sorted when a tab is opened, so the one still active may hold
        // points typed since then; it is sorted before the window closes.
        g_FondationProf.vCasDeplacementSol[static_cast<std::size_t>(active - 1)].SortByDepth();
        static_cast<CTabDeplacementSol*>(tabs_->widget(active))->WriteList();
    }
    editor_->Finish();
    // A case starts when it is given a value: a tab opened and left empty is no case to compute.
    const std::string dropped = SoilDisplacement::DropMadeCasesWithoutValue(g_FondationProf.vCasDeplacementSol, made_);
    if (!dropped.empty())
        platform::ShowMessage(FormatText(51705, dropped.c_str()), platform::MessageIcon::Information);
    QDialog::accept();
}

// The pages write straight into g_FondationProf, so the copy from opening replaces all of it,
// which also brings back closed cases and removes added ones.
void CDialChargePI::reject()
{
    g_FondationProf = copy_;
    QDialog::reject();
}

void CDialChargePI::keyPressEvent(QKeyEvent* event)
{
    // Only the focus of the load grid is tested; on the displacement tabs the keys that reach this
    // method go on to QDialog.
    if (GridKey(loads_->Grid(), event))
        return;
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Stone column load

CDialChargeColBal::CDialChargeColBal(QWidget* parent) : CTarvaneDialog(parent)
{
    setWindowTitle(T(1300));
    auto* top = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    stress_ = new QLineEdit(QString::fromStdString(FieldText(g_ChargeColBal.dCharge)), this);
    stress_->setObjectName("1259");
    load_ = new QLineEdit(this);
    load_->setObjectName("1260");
    QLabel* loadLabel = Label(this, 1271, 1302);
    fields->addWidget(Label(this, 1583, 1301), 0, 0);
    fields->addWidget(stress_, 0, 1);
    fields->addWidget(loadLabel, 1, 0);
    fields->addWidget(load_, 1, 1);
    top->addLayout(fields);
    // The total load is offered only for columns under a footing. The field exists in both cases,
    // so the two handlers need no test for it.
    const bool footing = g_ColonneBallastees.bSousSemelle;
    loadLabel->setVisible(footing);
    load_->setVisible(footing);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* cancel = Button(this, 2, 101);
    QPushButton* finish = Button(this, 1, 104);
    finish->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(finish);
    top->addLayout(buttons);
    connect(finish, &QPushButton::clicked, this, &CDialChargeColBal::accept);
    connect(cancel, &QPushButton::clicked, this, &CDialChargeColBal::reject);
    connect(stress_, &QLineEdit::textChanged, this, &CDialChargeColBal::OnStressChanged);
    connect(load_, &QLineEdit::textChanged, this, &CDialChargeColBal::OnLoadChanged);
    // The stress was set before the signals were connected, so the matching load is worked out
    // here once.
    OnStressChanged();
}

// Updates the load from the typed stress and the footing's length and width. A stress that cannot
// be converted leaves the load as it was.
void CDialChargeColBal::OnStressChanged()
{
    double load = 0.0;
    if (guard_ || !StoneColumnLoad::LoadFromStress(stress_->text().trimmed().toStdString(),
                                                   g_ColonneBallastees.dLongueurFondation,
                                                   g_ColonneBallastees.dLargeurFondation, load))
        return;
    // textChanged also fires for setText. Without the guard, writing the load would start
    // OnLoadChanged, which would recompute the stress from a rounded number and overwrite what the
    // user is typing.
    guard_ = true;
    load_->setText(G(load));
    guard_ = false;
}

// Mirror of OnStressChanged. It matters for saving too, because UpdateData reads the stress field
// alone: a load typed by the user counts through the stress written here, rounded to six digits.
void CDialChargeColBal::OnLoadChanged()
{
    double stress = 0.0;
    if (guard_ || !StoneColumnLoad::StressFromLoad(load_->text().trimmed().toStdString(),
                                                   g_ColonneBallastees.dLongueurFondation,
                                                   g_ColonneBallastees.dLargeurFondation, stress))
        return;
    guard_ = true;
    stress_->setText(G(stress));
    guard_ = false;
}

bool CDialChargeColBal::UpdateData(bool save)
{
    if (!save)
        return true;
    // Finish receives the stress text and may refuse it. The field is then selected for
    // correction, and false tells the caller that nothing was completed.
    if (!StoneColumnLoad::Finish(CurrentProject(), stress_->text().trimmed().toStdString())) {
        stress_->setFocus();
        stress_->selectAll();
        return false;
    }
    return true;
}
