/*
 * Edits a pile group in place: each change goes through the PileGroupEditor at once, and the plan
 * is repainted from the global group. The grid is filled from the editor's cells by FillGrid and
 * FillRow; a cell the user changes comes back through OnItemChanged, which stores it and rebuilds
 * the row when its neighbours depend on it. The filling_ flag separates the two directions, since
 * filling the grid raises the same signal as typing. The menu commands work on the editor and then
 * fill the grid again. Closing with OK completes the edit, while cancelling asks first and then
 * has the editor undo it.
 */
#include "tarvane/dialogs/foundation/DialGroupePieux.h"
#include "tarvane/dialogs/soil/ReferenceChartDialogs.h"
#include "tarvane/dialogs/foundation/DeepFoundationSideDialogs.h"

#include <algorithm>
#include <functional>
#include <set>

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/core/UserMessages.h"
#include "platform/qt/DialogServices.h"
#include "platform/qt/QtPainterDC.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/controls/NumericFilter.h"
#include "tarvane/controls/ORVAGridCtrl.h"
#include "tarvane/dialogs/foundation/DialVue3DGroupe.h"
#include "tarvane/dialogs/foundation/SoilUnderHead.h"
#include "tarvane/model/TextTable.h"

namespace {

using E = PileGroupEditor;

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

// The plan of the group, the pile of the grid's current row highlighted.
class GroupPlan : public QWidget {
public:
    // The current row is asked for at each painting through the callback, so a change of row needs
    // no more than an update() of this widget.
    GroupPlan(QWidget* parent, std::function<int()> current) : QWidget(parent), current(std::move(current))
    {
        setObjectName("1403");
        setMinimumSize(280, 240);
        setAutoFillBackground(true);
        QPalette p = palette();
        // The white takes effect only because autoFillBackground is on; the plan is then drawn
        // over it.
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        platform::QtPainterDC dc(painter);
        g_GroupePieux.DrawPlan(dc, 0, 0, width(), height(), current());
    }

private:
    std::function<int()> current;
};

QRadioButton* Radio(QWidget* parent, int control, int text)
{
    auto* radio = new QRadioButton(T(text), parent);
    radio->setObjectName(QString::number(control));
    return radio;
}

// With autoDefault off, a button that has the focus does not take over Enter from the default
// button.
QPushButton* Button(QWidget* parent, int control, int text)
{
    auto* button = new QPushButton(T(text), parent);
    button->setObjectName(QString::number(control));
    button->setAutoDefault(false);
    return button;
}

} // namespace

CDialGroupePieux::CDialGroupePieux(QWidget* parent)
    : QDialog(parent), editor_(std::make_unique<PileGroupEditor>(CurrentProject()))
{
    setWindowTitle(T(1960));
    auto* top = new QVBoxLayout(this);
    auto* upper = new QHBoxLayout;
    auto* left = new QVBoxLayout;

    // The cap.
    auto* cap = new QGroupBox(T(1961), this);
    cap->setObjectName("1684");
    auto* capLayout = new QGridLayout(cap);
    shapes_[0] = Radio(cap, 1029, 1964);
    shapes_[1] = Radio(cap, 1030, 1965);
    auto* shapeGroup = new QButtonGroup(this);
    shapeGroup->addButton(shapes_[0]);
    shapeGroup->addButton(shapes_[1]);
    capLayout->addWidget(shapes_[0], 0, 0);
    capLayout->addWidget(shapes_[1], 0, 1);
    firstLabel_ = new QLabel(cap);
    firstLabel_->setObjectName("1413");
    secondLabel_ = new QLabel(T(2006), cap);
    secondLabel_->setObjectName("1033");
    // The same choice picks the caption of the base field and the reference text beside it, so the
    // two must change together.
    const bool elevations = editor_->Elevations();
    // A null label means that the loop creates it from the text given. The first two labels exist
    // already and have text 0 here, since the first takes its caption from ApplyShapeRule
    // according to the shape. The unit weight is created but not shown.
    const struct {
        int control;
        QLabel* label;
        int text;
        bool shown;
    } fields[] = {{E::kCapFirst, firstLabel_, 0, true},
                  {E::kCapSecond, secondLabel_, 0, true},
                  {E::kCapHeight, nullptr, 1966, true},
                  {E::kCapUnitWeight, nullptr, 1963, false},
                  {E::kCapBase, nullptr, elevations ? 37269 : 1962, true}};
    int line = 1;
    for (const auto& f : fields) {
        QLabel* label = f.label;
        if (label == nullptr) {
            label = new QLabel(T(f.text), cap);
            label->setObjectName(QString::number(f.control == E::kCapHeight       ? 1669
                                                 : f.control == E::kCapUnitWeight ? 1630
                                                                                  : 1653));
        }
        auto* edit = new QLineEdit(QString::fromStdString(editor_->CapText(f.control)), cap);
        edit->setObjectName(QString::number(f.control));
        capLayout->addWidget(label, line, 0);
        capLayout->addWidget(edit, line, 1);
        if (f.control == E::kCapBase) {
            auto* reference = new QLabel(T(elevations ? 37264 : 106), cap);
            reference->setObjectName("1621");
            capLayout->addWidget(reference, line, 2);
        }
        label->setVisible(f.shown);
        edit->setVisible(f.shown);
        if (f.control == E::kCapSecond)
            second_ = edit;
        ++line;
        // The lambda outlives this loop and the local table, so it takes a copy of the id and not
        // a reference to the entry.
        const int control = f.control;
        // The textEdited signal comes from typing only, and each keystroke is offered to the
        // editor. While the text is halfway to a number nothing need be stored, which is why
        // accept checks the fields again.
        connect(edit, &QLineEdit::textEdited, this, [this, control](const QString& text) {
            if (editor_->StoreCapText(control, text.trimmed().toStdString()))
                ApplyShapeRule();
        });
    }
    left->addWidget(cap);
    (editor_->Rectangular() ? shapes_[1] : shapes_[0])->setChecked(true);
    // The index is the shape: 0 is circular and 1 is rectangular, the same order as in the line
    // that checks the opening button.
    for (int k = 0; k < 2; ++k)
        connect(shapes_[k], &QRadioButton::clicked, this, [this, k] {
            editor_->SetShape(k == 1);
            ApplyShapeRule();
        });

    // The soil under the cap: a new group's as its sounding names it, until the user chooses.
    PreselectSoilUnderCap(CurrentProject());
    auto* soil = new QGroupBox(T(1967), this);
    soil->setObjectName("1670");
    auto* soilLayout = new QVBoxLayout(soil);
    QRadioButton* cohesive = Radio(soil, 1459, 1968);
    QRadioButton* frictional = Radio(soil, 1460, 1969);
    soilLayout->addWidget(cohesive);
    soilLayout->addWidget(frictional);
    (g_GroupePieux.bSolCoherentZc ? cohesive : frictional)->setChecked(true);
    connect(cohesive, &QRadioButton::clicked, this, [this] { editor_->SetCohesiveSoil(true); });
    connect(frictional, &QRadioButton::clicked, this, [this] { editor_->SetCohesiveSoil(false); });
    left->addWidget(soil);

    // The connection at the toe of every pile.
    auto* toe = new QGroupBox(T(1975), this);
    toe->setObjectName("1672");
    auto* toeLayout = new QHBoxLayout(toe);
    // Each pair is a control id and a text id. The position in the table is the connection code
    // itself, as both SetToeConnection and ToeConnectionChecked use it.
    const int toeControls[3][2] = {{1427, 1976}, {1428, 1977}, {1429, 43003}}; // 1978 names the supported head
    for (int k = 0; k < 3; ++k) {
        toes_[k] = Radio(toe, toeControls[k][0], toeControls[k][1]);
        toeLayout->addWidget(toes_[k]);
        connect(toes_[k], &QRadioButton::clicked, this, [this, k] { editor_->SetToeConnection(k); });
    }
    const int connection = editor_->ToeConnection();
    // A code outside 0 to 2 would index past the buttons, so it shows as the first: both -1 and 5
    // check button 0. This changes only the display; nothing is stored until the user clicks.
    toes_[connection >= 0 && connection < 3 ? connection : 0]->setChecked(true);
    left->addWidget(toe);

    auto* others = new QHBoxLayout;
    QPushButton* slope = Button(this, 1456, 1970);
    QPushButton* angle = Button(this, 1417, 1985);
    QPushButton* view = Button(this, 1402, 1999);
    others->addWidget(slope);
    others->addWidget(angle);
    others->addWidget(view);
    left->addLayout(others);
    left->addStretch(1);
    // The slope is edited on the group itself: "Annuler" of this window puts it back with the rest.
    connect(slope, &QPushButton::clicked, this, [this] {
        CDialDefTalusGP dialog(this);
        dialog.exec();
    });
    connect(angle, &QPushButton::clicked, this, [this] { RunReferenceChartForButton(1417, this); });
    connect(view, &QPushButton::clicked, this, [this] {
        // Brings the cap fields and the plan up to date before the modal view of the same group
        // opens over them.
        ApplyShapeRule();
        CDialVue3DGroupe dialog(g_GroupePieux, g_ConfigSortie.g_standard, this);
        dialog.exec();
    });
    upper->addLayout(left);
    // The plan is built before the grid and can be asked to paint without one, hence the test for
    // null; -1 then stands for no current row.
    plan_ = new GroupPlan(this, [this] { return grid_ != nullptr ? grid_->currentRow() : -1; });
    upper->addWidget(plan_, 1);
    top->addLayout(upper, 1);

    // The piles.
    grid_ = new CORVAGridCtrl(this);
    grid_->setObjectName("2032");
    grid_->SetControlId(2032);
    // The grid knows positions, the editor knows column ids. This list translates between them
    // here, in FillRow and in OnItemChanged, so its order is the order on screen.
    const std::vector<int>& columns = editor_->Columns();
    grid_->setColumnCount(static_cast<int>(columns.size()));
    std::vector<CORVAGridCtrl::HeaderGroup> groups;
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        const int group = editor_->GroupText(columns[static_cast<std::size_t>(c)]);
        if (group == 0)
            continue;
        // Neighbouring columns with the same caption share one heading. With captions A, A, none,
        // A, columns 0 and 1 give one heading from 0 to 1; column 3 starts another, because the
        // last one ends at 1 and not at 2.
        if (!groups.empty() && groups.back().caption == T(group) && groups.back().last == c - 1)
            groups.back().last = c;
        else
            groups.push_back({c, c, T(group)});
    }
    grid_->SetHeaderGroups(groups);
    QStringList headers;
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        const int id = columns[static_cast<std::size_t>(c)];
        const QString header = T(PileGroupEditor::HeaderText(id));
        headers << header;
        // At least the caption's width, so that no header is cut in a larger interface font.
        const int needed = grid_->fontMetrics().horizontalAdvance(header) + 16;
        // A preset width of 60 with a caption of 70 pixels gives 86, the caption plus its margin;
        // a preset width of 120 would stay as it is.
        grid_->setColumnWidth(c, std::max(PileGroupEditor::Width(id), needed));
    }
    grid_->setHorizontalHeaderLabels(headers);
    grid_->verticalHeader()->setVisible(false);
    // Several rows can be selected at once, and in separate blocks, which the paste and delete
    // commands of the menu rely on.
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setMinimumSize(900, 200);
    top->addWidget(grid_, 1);
    connect(grid_, &QTableWidget::itemChanged, this, &CDialGroupePieux::OnItemChanged);
    connect(grid_, &QTableWidget::currentCellChanged, plan_, [this] { plan_->update(); });
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this, &CDialGroupePieux::OnGridMenu);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* ok = Button(this, 1, 104);
    ok->setDefault(true); // Enter outside the grid
    QPushButton* cancel = Button(this, 2, 101);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CDialGroupePieux::accept);
    connect(cancel, &QPushButton::clicked, this, &CDialGroupePieux::reject);

    // Comes after the connections, so filling the grid does raise itemChanged; filling_ makes the
    // handler ignore it.
    FillGrid();
    ApplyShapeRule();
}

// The grid and the fields are destroyed by the base class, after the editor has gone. Blocking
// their signals first keeps a late one from reaching a handler that would use it.
CDialGroupePieux::~CDialGroupePieux()
{
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
}

// The group itself is asked for the shape, not the buttons, so this must run after the editor has
// stored a change. A circular cap needs one dimension, so the second field is hidden, which also
// exempts it from the check in accept.
void CDialGroupePieux::ApplyShapeRule()
{
    if (!g_GroupePieux.CapIsCircular()) {
        firstLabel_->setText(T(2005));
        secondLabel_->setText(T(2006));
        second_->setVisible(true);
        secondLabel_->setVisible(true);
    } else {
        firstLabel_->setText(T(2004));
        second_->setVisible(false);
        secondLabel_->setVisible(false);
    }
    plan_->update();
}

// Replaces every item of the row, and setItem deletes the one it replaces, so no pointer to an old
// item may be used afterwards. It also raises itemChanged, so the caller has to set filling_
// around the call.
void CDialGroupePieux::FillRow(int row)
{
    const std::vector<int>& columns = editor_->Columns();
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        const PileGroupEditor::Cell cell = editor_->GetCell(row, columns[static_cast<std::size_t>(c)]);
        // Each kind of cell needs a case below that creates an item, because the pointer is used
        // right after the switch.
        QTableWidgetItem* item = nullptr;
        switch (cell.kind) {
        case PileGroupEditor::Cell::kChoice: item = CreateOptionGridItem(cell.choice, *cell.options); break;
        case PileGroupEditor::Cell::kCheck:
            item = new QTableWidgetItem;
            // The box can be ticked but no text can be typed beside it.
            item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
            item->setCheckState(cell.checked ? Qt::Checked : Qt::Unchecked);
            break;
        case PileGroupEditor::Cell::kGrey:
            item = new QTableWidgetItem;
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            item->setBackground(QColor(128, 128, 128));
            break;
        // This item has its own type number, by which OnItemChanged recognises the column with
        // buttons.
        case PileGroupEditor::Cell::kInertia: item = new CGPIntertieButtonsItem(cell.number, cell.inertia, row); break;
        case PileGroupEditor::Cell::kReadOnly:
            item = CORVAGridCtrl::CreateNumberItem(cell.number);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            break;
        case PileGroupEditor::Cell::kValue: item = CORVAGridCtrl::CreateNumberItem(cell.number); break;
        }
        item->setTextAlignment(Qt::AlignCenter);
        grid_->setItem(row, c, item);
    }
}

void CDialGroupePieux::FillGrid()
{
    filling_ = true;
    grid_->setUpdatesEnabled(false);
    // Going through zero rows drops all old items, and with them the current cell and the
    // selection. Callers that want a cell to be current afterwards must set it again, as AddPile
    // does.
    grid_->setRowCount(0);
    grid_->setRowCount(editor_->PileCount());
    for (int row = 0; row < editor_->PileCount(); ++row)
        FillRow(row);
    grid_->WidenButtonColumnsToValues();
    grid_->setUpdatesEnabled(true);
    filling_ = false;
    plan_->update();
}

void CDialGroupePieux::OnItemChanged(QTableWidgetItem* item)
{
    // The change comes from FillRow and not from the user; storing it would write values back
    // while the row is half built.
    if (filling_)
        return;
    const int row = item->row(), column = item->column();
    // Filling the row again below replaces its items, this one among them: what is needed of it is read
    // first.
    const bool buttonColumn = item->type() == CGPIntertieButtonsItem::kType;
    const std::vector<int>& columns = editor_->Columns();
    if (row < 0 || row >= editor_->PileCount() || column < 0 || column >= static_cast<int>(columns.size()))
        return;
    const int id = columns[static_cast<std::size_t>(column)];
    // Read before storing, because the kind of cell decides which store function is called. The
    // type and section columns are always stored as choices, whatever kind they report.
    const PileGroupEditor::Cell before = editor_->GetCell(row, id);
    bool stored = false;
    if (before.kind == PileGroupEditor::Cell::kChoice || id == E::kType || id == E::kSection)
        stored = editor_->StoreChoice(row, id, item->text().toStdString());
    else if (before.kind == PileGroupEditor::Cell::kCheck)
        stored = editor_->StoreCheck(row, id, item->checkState() == Qt::Checked);
    else {
        double value = 0.0;
        // A text that is not a number stops at the first test, so StoreNumber is never called with
        // the 0.0 set above.
        stored = CORVAGridCtrl::ItemNumber(item, value) && editor_->StoreNumber(row, id, value);
    }
    if (stored && (id == E::kType || id == E::kSection || id == E::kEmbedmentFlag)) {
        // The neighbouring cells whose state follows this value.
        const int current = grid_->currentColumn();
        // FillRow deletes the item this handler was called with, so from here on only the values
        // copied from it may be used.
        filling_ = true;
        FillRow(row);
        filling_ = false;
        grid_->setCurrentCell(row, current);
    }
    if (buttonColumn)
        grid_->WidenButtonColumnsToValues(); // a value typed, or computed by its button
    plan_->update();
}

// Rows come in the order of the selected blocks. Blocks 1 to 3 and 5 to 5 give 1, 2, 3, 5, but two
// cells selected apart in row 2 give that row twice, so the result is neither sorted nor free of
// repeats.
std::vector<int> CDialGroupePieux::SelectedRows() const
{
    std::vector<int> rows;
    for (const QTableWidgetSelectionRange& r : grid_->selectedRanges())
        for (int row = r.topRow(); row <= r.bottomRow(); ++row)
            rows.push_back(row);
    return rows;
}

int CDialGroupePieux::ToeConnectionChecked() const
{
    for (int k = 0; k < 3; ++k)
        if (toes_[k]->isChecked())
            return k;
    return 0;
}

void CDialGroupePieux::AddPile()
{
    // The new pile takes the toe connection shown by the buttons, as it is common to all piles.
    // The returned row is made current only after FillGrid, which would otherwise clear it.
    const int row = editor_->AddPile(ToeConnectionChecked());
    FillGrid();
    grid_->setCurrentCell(row, 0);
    grid_->scrollToBottom();
}

void CDialGroupePieux::OnGridMenu(const QPoint& pos)
{
    // Every item is shown; a paste or an apply is grey while there is nothing of its kind to paste
    // (and both are while a pile's parameters and a cell are copied at once).
    // The copies are grey too where there is no pile to copy from (an empty group, no cell current).
    const bool parameters = editor_->CanPasteParameters();
    const bool cell = editor_->CanPasteCell();
    const int row = grid_->currentRow();
    const bool pile = row >= 0 && row < grid_->rowCount() && grid_->currentColumn() >= 0;
    std::vector<platform::PopupItem> items{{32861, GetText(20180)},         {32860, GetText(20181), pile},
                                           {32859, GetText(20183), parameters}, {32858, GetText(20184), parameters},
                                           {32857, GetText(20185), pile},   {32863, GetText(20187), cell},
                                           {32868, GetText(20188), cell}};
    // The four commands from 32900 to 32903 take the texts 20191 to 20194 in the same order, and
    // the command number itself is passed to Recompute.
    for (int k = 0; k < 4; ++k)
        items.push_back({32900 + k, GetText(20191 + k)});
    items.push_back({32867, GetText(20189)});
    items.push_back({32866, GetText(20190)});
    const int command = platform::CurrentPopupMenus().Track(grid_, grid_->viewport()->mapToGlobal(pos), items);
    // A case that ends with break has changed the piles and goes on to the FillGrid at the end.
    // Those that return either changed nothing in the grid, such as the copies, or have filled it
    // themselves. A menu closed without a choice falls to the default.
    switch (command) {
    case 32861: AddPile(); return;
    case 32860:
        if (pile)
            editor_->CopyParameters(row, grid_->currentColumn());
        return;
    case 32857:
        if (pile)
            editor_->CopyCell(row, grid_->currentColumn());
        return;
    case 32859: editor_->PasteParameters(SelectedRows()); break;
    case 32858: editor_->ApplyParametersToAll(); break;
    case 32863: editor_->PasteCell(SelectedRows()); break;
    case 32868: editor_->ApplyCellToAll(); break;
    case 32867: {
        std::vector<std::pair<int, int>> ranges;
        for (const QTableWidgetSelectionRange& r : grid_->selectedRanges())
            ranges.emplace_back(r.topRow(), r.bottomRow());
        // The ranges, the first row and the column are all read before FillGrid, which clears the
        // selection and the current cell they come from.
        const int first = grid_->FirstSelectedRow();
        const int column = grid_->currentColumn();
        editor_->DeleteRows(ranges);
        FillGrid();
        grid_->SelectAfterDelete(first, column);
        plan_->update();
        return;
    }
    case 32866: editor_->DeleteAll(); break;
    case 32900:
    case 32901:
    case 32902:
    case 32903: editor_->Recompute(command); break;
    default: return;
    }
    FillGrid();
}

void CDialGroupePieux::accept()
{
    // A cap field left with text that is not a number stored nothing: say so before closing.
    for (int control : {E::kCapFirst, E::kCapSecond, E::kCapHeight, E::kCapBase}) {
        // Fields are found by the object name given in the constructor, which is the control id.
        // Only visible ones are tested, so a circular cap is not held up by its hidden second
        // dimension.
        auto* edit = findChild<QLineEdit*>(QString::number(control));
        double value = 0.0;
        if (edit != nullptr && edit->isVisible() && !ParseCellNumber(edit->text().trimmed().toStdString(), value)) {
            controls::ReportNotANumber(control);
            edit->setFocus();
            edit->selectAll();
            return;
        }
    }
    editor_->Finish();
    QDialog::accept();
}

// QDialog also sends Escape and the close box here, so the question is asked on those ways out
// too. Answering no leaves the window open with all changes; otherwise the editor undoes them
// before the window closes.
void CDialGroupePieux::reject()
{
    if (platform::ShowMessage(10111, platform::MessageIcon::Question, platform::MessageButtons::YesNo) ==
        platform::MessageAnswer::No)
        return;
    editor_->Cancel();
    QDialog::reject();
}

void CDialGroupePieux::keyPressEvent(QKeyEvent* event)
{
    // While the grid has the focus, Enter, Escape and Tab belong to its cell edits, never to the dialog.
    const int key = event->key();
    // Returning without the base call is what keeps QDialog from pressing the default button on
    // Enter or rejecting on Escape.
    if (grid_->hasFocus() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Tab))
        return;
    QDialog::keyPressEvent(event);
}
