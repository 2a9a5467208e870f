/*
 * Edits the loads on a pile through a tabbed dialog whose pages share one PileLoadCases object by
 * reference and keep no copy of the figures. Tab 0 is the load grid, tab i shows soil case i - 1,
 * and the last tab adds a case when it is chosen. User edits go from a widget signal to a handler
 * and straight into the shared object, and refills go the other way through FillGrid, Fill and
 * WritePoints. The flags filling_ and inserting_ mark changes made by the code itself, so that
 * handlers do not take them for user input. Adding or removing a case must be followed by binding
 * the affected pages again, and closing must pass through accept or reject, which call Finish or
 * Cancel on the cases.
 */
#include "tarvane/dialogs/foundation/DialChargePI.h"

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
#include "tarvane/controls/ORVAGridCtrl.h"
#include "tarvane/controls/XListCtrl.h"
#include "tarvane/dialogs/foundation/FootingEditor.h"
#include "tarvane/dialogs/soil/DlgImportXl.h"
#include "tarvane/model/TextTable.h"

namespace {

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

// The control number becomes the object name. Auto-default is switched off because buttons in a
// QDialog have it by default, and Enter in a field would then press one of them.
QPushButton* Button(QWidget* parent, int id, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::number(id));
    b->setAutoDefault(false);
    return b;
}

// A combo showing the texts of the codes sorted, each entry carrying its code.
void FillCodes(QComboBox* combo, const std::vector<int>& ids)
{
    const std::vector<std::string> texts = PileLoadCases::Texts(ids);
    // Sorting makes the position in the combo differ from the code, so the code travels as item
    // data. Readers must use itemData or findData, not the current index.
    for (int code : PileLoadCases::SortedCodes(texts))
        combo->addItem(QString::fromStdString(texts[static_cast<std::size_t>(code)]), code);
}

void ShowCode(QComboBox* combo, int code)
{
    combo->setCurrentIndex(combo->findData(code)); // -1 (empty) for a code outside the list: kept as stored
}

} // namespace

// ---------------------------------------------------------------- load page

CTabChargePieu::CTabChargePieu(PileLoadCases& cases, QWidget* parent)
    : QWidget(parent), cases_(cases), states_(PileLoadCases::Texts(PileLoadCases::StateTexts())),
      durations_(PileLoadCases::Texts(PileLoadCases::DurationTexts()))
{
    setObjectName("264");
    auto* top = new QVBoxLayout(this);
    grid_ = new CORVAGridCtrl(this);
    grid_->setObjectName("2033");
    grid_->SetControlId(2033);
    grid_->setColumnCount(PileLoadCases::kColumnCount);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setMinimumSize(880, 260);
    const int headers[] = {TextId(1339), TextId(1338), TextId(1340), TextId(1341), TextId(1342), TextId(1343),
                           TextId(1344),  TextId(1345), TextId(1346), TextId(1348), TextId(1347)};
    QStringList labels;
    // Integer division gives 67 pixels. Eleven titles with two double columns make 13 shares, so
    // state and duration get 134 each and the total is 871; the stretched last column takes up
    // what remains.
    const int unit = 880 / 13;
    for (int c = 0; c < PileLoadCases::kColumnCount; ++c) {
        labels << T(headers[c]);
        grid_->setColumnWidth(c, c == PileLoadCases::kState || c == PileLoadCases::kDuration ? 2 * unit : unit);
    }
    grid_->setHorizontalHeaderLabels(labels);
    grid_->horizontalHeader()->setStretchLastSection(true);
    top->addWidget(grid_, 1);
    connect(grid_, &QTableWidget::itemChanged, this, &CTabChargePieu::OnItemChanged);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this, &CTabChargePieu::OnMenu);

    auto* row = new QHBoxLayout;
    auto* convention = new QLabel(T(TextId(43052)), this);
    convention->setObjectName("280");
    row->addWidget(convention);
    row->addStretch(1);
    // One table drives the button row: control number, text id and the member function to call.
    // The order of the entries is the order on screen.
    const struct {
        int id, text;
        void (CTabChargePieu::*slot)();
    } actions[] = {{1871, TextId(132), &CTabChargePieu::Import},
                   {1017, TextId(133), &CTabChargePieu::AddCase},
                   {1015, TextId(111), &CTabChargePieu::DeleteSelection},
                   {1016, TextId(110), &CTabChargePieu::DeleteAll}};
    for (const auto& a : actions) {
        QPushButton* b = Button(this, a.id, T(a.text));
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, a.slot);
    }
    top->addLayout(row);
    FillGrid();
}

void CTabChargePieu::FillGrid()
{
    // Placing an item in a QTableWidget emits itemChanged. Without this flag OnItemChanged would
    // write each cell back into the cases while the grid is still being built.
    filling_ = true;
    // Going through zero rows discards the old items, so nothing from the previous contents
    // survives when the number of cases has changed.
    grid_->setRowCount(0);
    grid_->setRowCount(cases_.LoadCaseCount());
    for (int r = 0; r < cases_.LoadCaseCount(); ++r) {
        for (int c = 0; c < PileLoadCases::kColumnCount; ++c) {
            QTableWidgetItem* item = nullptr;
            const std::string text = cases_.CellText(r, c);
            if (c == PileLoadCases::kNumber) {
                item = new QTableWidgetItem(QString::fromStdString(text));
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            } else if (c == PileLoadCases::kState || c == PileLoadCases::kDuration) {
                const std::vector<std::string>& list = c == PileLoadCases::kState ? states_ : durations_;
                // The option cell needs a position in its list, not a text: a match on the third
                // entry gives 2. An empty text, or one that is not in the list, gives -1.
                const auto it = std::find(list.begin(), list.end(), text);
                item = CreateOptionGridItem(text.empty() || it == list.end() ? -1 : static_cast<int>(it - list.begin()),
                                            list);
            } else if (c == PileLoadCases::kFlag) {
                item = new QTableWidgetItem;
                // The check box can be clicked but the cell takes no typed text, so a change in
                // this column is a change of check state, which is what OnItemChanged reads.
                item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
                item->setCheckState(text == "1" ? Qt::Checked : Qt::Unchecked);
            } else {
                double value = 0.0;
                platform::ParseDouble(text, value);
                item = CORVAGridCtrl::CreateNumberItem(value);
            }
            item->setTextAlignment(Qt::AlignCenter);
            grid_->setItem(r, c, item);
        }
    }
    filling_ = false;
}

// Sorts an edit by column: the flag is stored from its check state, state and duration as text,
// and the other columns as numbers. The grid row is used directly as the case index, which holds
// because FillGrid writes the cases in order.
void CTabChargePieu::OnItemChanged(QTableWidgetItem* item)
{
    if (filling_)
        return;
    const int r = item->row(), c = item->column();
    if (c == PileLoadCases::kFlag) {
        cases_.StoreFlag(r, item->checkState() == Qt::Checked);
        return;
    }
    if (c == PileLoadCases::kState || c == PileLoadCases::kDuration) {
        if (cases_.StoreCell(r, c, item->text().toStdString()) && c == PileLoadCases::kDuration) {
            // The coefficient follows the duration.
            filling_ = true;
            // The coefficient is read back from the cases after the duration has been stored, so
            // the order matters. The flag around setItem keeps this refresh from being stored as
            // if the user had typed a coefficient.
            double coef = 0.0;
            platform::ParseDouble(cases_.CellText(r, PileLoadCases::kCoef), coef);
            grid_->setItem(r, PileLoadCases::kCoef, CORVAGridCtrl::CreateNumberItem(coef));
            filling_ = false;
        }
        return;
    }
    // Text that does not read as a number is not passed on, so the case keeps its earlier value. A
    // number is turned back into text by FieldText because StoreCell takes text.
    double value = 0.0;
    if (CORVAGridCtrl::ItemNumber(item, value))
        cases_.StoreCell(r, c, FieldText(value));
}

void CTabChargePieu::AddCase()
{
    cases_.AddLoadCase();
    FillGrid();
    // Refilling rebuilt the rows, so the current cell is set afterwards. It goes to the state
    // column because the number column is read-only.
    grid_->setCurrentCell(cases_.LoadCaseCount() - 1, PileLoadCases::kState);
}

void CTabChargePieu::DeleteSelection()
{
    // Each pair holds the first and last row, both included. The pairs are not merged here:
    // separate picks in two columns of row 2 can arrive as (2, 2) twice, and DeleteLoadRows
    // receives them that way.
    std::vector<std::pair<int, int>> ranges;
    for (const QTableWidgetSelectionRange& r : grid_->selectedRanges())
        ranges.emplace_back(r.topRow(), r.bottomRow());
    if (cases_.DeleteLoadRows(ranges))
        FillGrid();
}

void CTabChargePieu::DeleteAll()
{
    // An answer other than Yes, including closing the box without choosing, leaves the cases
    // untouched.
    if (platform::ShowMessage(10101, platform::MessageIcon::Question, platform::MessageButtons::YesNo) !=
        platform::MessageAnswer::Yes)
        return;
    cases_.DeleteAllLoadCases();
    FillGrid();
}

void CTabChargePieu::Import()
{
    CdlgImportXl dialog(this);
    // The titles must be set before exec, since the dialog runs inside that call. The imported
    // rows are read only after it has been accepted.
    dialog.m_targetColumns = cases_.ImportTitles();
    if (dialog.exec() != QDialog::Accepted)
        return;
    cases_.ImportLoadRows(dialog.m_importedRows);
    FillGrid();
}

void CTabChargePieu::OnMenu(const QPoint& pos)
{
    // For a scrolling widget the position arrives in viewport coordinates, so the viewport does
    // the mapping; the grid itself would shift the menu by its headers. A result that matches none
    // of the three commands does nothing.
    const int command = platform::CurrentPopupMenus().Track(
        grid_, grid_->viewport()->mapToGlobal(pos), {{32869, GetText(20200)}, {32870, GetText(20201)}, {32871, GetText(20202)}});
    if (command == 32869)
        AddCase();
    else if (command == 32870)
        DeleteSelection();
    else if (command == 32871)
        DeleteAll();
}

// ---------------------------------------------------------------- soil-displacement page

CTabDeplacementSol::CTabDeplacementSol(PileLoadCases& cases, QWidget* parent) : QWidget(parent), cases_(cases)
{
    setObjectName("266");
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* head = new QGridLayout;
    auto* nameLabel = new QLabel(T(TextId(1410)), this);
    nameLabel->setObjectName("1950");
    name_ = new QLineEdit(this);
    name_->setObjectName("1949");
    head->addWidget(nameLabel, 0, 0);
    head->addWidget(name_, 0, 1);
    axis_ = new QButtonGroup(this);
    auto* axisX = new QRadioButton(T(TextId(1411)), this);
    axisX->setObjectName("1951");
    auto* axisY = new QRadioButton(T(TextId(1412)), this);
    axisY->setObjectName("1952");
    // The button ids 0 and 1 are the values stored in nAxe, so the group needs no translation
    // table.
    axis_->addButton(axisX, 0);
    axis_->addButton(axisY, 1);
    head->addWidget(axisX, 1, 0);
    head->addWidget(axisY, 1, 1);
    auto* durationLabel = new QLabel(T(TextId(1413)), this);
    durationLabel->setObjectName("1953");
    duration_ = new QComboBox(this);
    duration_->setObjectName("1954");
    FillCodes(duration_, PileLoadCases::DurationTexts());
    head->addWidget(durationLabel, 2, 0);
    head->addWidget(duration_, 2, 1);
    auto* stateLabel = new QLabel(T(TextId(3104)), this);
    stateLabel->setObjectName("1990");
    state_ = new QComboBox(this);
    state_->setObjectName("1991");
    FillCodes(state_, PileLoadCases::StateTexts());
    head->addWidget(stateLabel, 3, 0);
    head->addWidget(state_, 3, 1);
    second_ = new QCheckBox(T(TextId(1414)), this);
    second_->setObjectName("1955");
    head->addWidget(second_, 4, 0, 1, 2);
    left->addLayout(head);

    // Builds one label and field pair and records the field in edits_ under its control number.
    // That number must also have a case in Value, or the field would show zero and its input would
    // be dropped.
    auto numberRow = [this](QGridLayout* grid, int row, int label, int edit, int text) {
        auto* l = new QLabel(T(text), this);
        l->setObjectName(QString::number(label));
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::number(edit));
        e->setMaximumWidth(110);
        grid->addWidget(l, row, 0);
        grid->addWidget(e, row, 1);
        edits_.emplace_back(edit, e);
    };
    auto* torsor = new QGroupBox(T(TextId(43053)), this);
    torsor->setObjectName("1980");
    auto* torsorGrid = new QGridLayout(torsor);
    const int torsorControls[][3] = {{1982, 1981, TextId(1340)}, {1984, 1983, TextId(1341)}, {1986, 1985, TextId(1342)},
                                     {1514, 1987, TextId(1343)}, {1516, 1988, TextId(1344)}, {1518, 1989, TextId(1345)}};
    // Fills two blocks of three rows, each block taking a label column and a field column. For i =
    // 4 the row is 4 % 3 = 1, the label goes in column 2 and the field in column 3.
    for (int i = 0; i < 6; ++i) {
        auto* l = new QLabel(T(torsorControls[i][2]), torsor);
        l->setObjectName(QString::number(torsorControls[i][0]));
        auto* e = new QLineEdit(torsor);
        e->setObjectName(QString::number(torsorControls[i][1]));
        e->setMaximumWidth(100);
        torsorGrid->addWidget(l, i % 3, (i / 3) * 2);
        torsorGrid->addWidget(e, i % 3, (i / 3) * 2 + 1);
        edits_.emplace_back(torsorControls[i][1], e);
    }
    left->addWidget(torsor);

    list_ = new CXListCtrl(this);
    list_->setObjectName("1916");
    list_->SetControlId(1916);
    list_->SetFullRowSelect(true);
    list_->setMinimumSize(380, 200);
    // The minimum width of 380 less 2 and less 18 (1.15 * 16 cut to an integer) leaves 360. The
    // columns then take 72, 144 and 144, which add up to 360 again.
    const int c = list_->minimumWidth() - 2 - static_cast<int>(1.15 * 16);
    list_->InsertColumn(0, GetText(1339), controls::ColumnAlignment::Left, static_cast<int>(0.5 * c / 2.5));
    list_->InsertColumn(1, GetText(1416), controls::ColumnAlignment::Left, static_cast<int>(c / 2.5));
    list_->InsertColumn(2, GetText(1417), controls::ColumnAlignment::Left, static_cast<int>(c / 2.5));
    left->addWidget(list_, 1);
    auto* listButtons = new QHBoxLayout;
    QPushButton* import = Button(this, 1871, T(TextId(3106)));
    QPushButton* deleteSelected = Button(this, 1015, T(TextId(111)));
    QPushButton* deleteAll = Button(this, 1016, T(TextId(110)));
    listButtons->addWidget(import);
    listButtons->addWidget(deleteSelected);
    listButtons->addWidget(deleteAll);
    listButtons->addStretch(1);
    left->addLayout(listButtons);
    top->addLayout(left, 3);

    auto* embankment = new QGroupBox(T(TextId(3090)), this);
    embankment->setObjectName("1979");
    auto* right = new QGridLayout(embankment);
    const int embankmentControls[][3] = {{1966, 1956, TextId(3091)}, {1967, 1957, TextId(3092)},
                                         {1968, 1958, TextId(3093)}, {1969, 1959, TextId(3094)},
                                         {1971, 1960, TextId(3095)}, {1970, 1961, TextId(3096)},
                                         {1973, 1962, TextId(3097)}, {1974, 1963, TextId(3098)},
                                         {1975, 1972, TextId(3099)}};
    // The row counter runs on past the nine fields in rows 0 to 8: the check box lands in 9, the
    // two radio buttons in 10 and 11, the button in 12, and row 13 takes the spare height.
    int row = 0;
    for (const auto& e : embankmentControls)
        numberRow(right, row++, e[0], e[1], e[2]);
    after_ = new QCheckBox(T(TextId(3100)), embankment);
    after_->setObjectName("1976");
    right->addWidget(after_, row++, 0, 1, 2);
    curve_ = new QButtonGroup(this);
    auto* curve1 = new QRadioButton(T(TextId(3101)), embankment);
    curve1->setObjectName("1977");
    auto* curve2 = new QRadioButton(T(TextId(3102)), embankment);
    curve2->setObjectName("1978");
    curve_->addButton(curve1, 0);
    curve_->addButton(curve2, 1);
    right->addWidget(curve1, row++, 0, 1, 2);
    right->addWidget(curve2, row++, 0, 1, 2);
    QPushButton* generate = Button(embankment, 1964, T(TextId(43054)));
    right->addWidget(generate, row++, 0, 1, 2);
    right->setRowStretch(row, 1);
    top->addWidget(embankment, 2);

    // This loop must come after both groups of fields are built, since it connects what edits_
    // holds at this moment.
    for (const auto& [control, edit] : edits_) {
        // The control number is copied into a plain variable because a structured binding cannot
        // be captured by a lambda before C++20.
        const int id = control;
        // textEdited is emitted for typing but not for setText, so filling the fields does not
        // store anything.
        connect(edit, &QLineEdit::textEdited, this, [this, id] { StoreField(id); });
        connect(edit, &QLineEdit::editingFinished, this, [this, id] { FieldFinished(id); });
    }
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (index_ < 0 || filling_)
            return;
        // Pasted text may hold line breaks, so only the first line is kept as the name: "A\nB"
        // gives "A". The tab title is changed only when SetName returns true.
        const QString first = text.section('\n', 0, 0);
        if (cases_.SetName(index_, first.toStdString()))
            emit NameChanged(first);
    });
    // idClicked, like activated on the combos below, comes from user action and not from
    // setChecked or setCurrentIndex. That is why these handlers test the binding but not filling_.
    connect(axis_, &QButtonGroup::idClicked, this, [this](int id) {
        if (index_ >= 0)
            cases_.Soil(index_).nAxe = id != 0 ? 1 : 0;
    });
    connect(curve_, &QButtonGroup::idClicked, this, [this](int id) {
        if (index_ >= 0)
            cases_.Soil(index_).nCourbe = id;
    });
    // toggled is emitted by setChecked as well, so Fill would trigger this handler. The filling_
    // test keeps it from writing during a refill.
    connect(second_, &QCheckBox::toggled, this, [this](bool on) {
        if (index_ >= 0 && !filling_)
            cases_.Soil(index_).bSecondPalier = on;
    });
    connect(after_, &QCheckBox::toggled, this, [this](bool on) {
        if (index_ >= 0 && !filling_)
            cases_.Soil(index_).bFondationApresRemblai = on;
    });
    // The position is that of the sorted list, so the stored code is taken from the item data.
    connect(duration_, &QComboBox::activated, this, [this](int position) {
        if (index_ >= 0)
            cases_.Soil(index_).nDuree = duration_->itemData(position).toInt();
    });
    connect(state_, &QComboBox::activated, this, [this](int position) {
        if (index_ >= 0)
            cases_.Soil(index_).nEtatLimite = state_->itemData(position).toInt();
    });
    connect(list_, &CXListCtrl::Notify, this, &CTabDeplacementSol::OnListNotify);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const int command = platform::CurrentPopupMenus().Track(
            list_, list_->viewport()->mapToGlobal(pos), {{32834, GetText(111)}, {32835, GetText(110)}, {32836, GetText(131)}});
        if (command == 32834)
            DeleteSelected();
        else if (command == 32835)
            DeleteAll();
        else if (command == 32836 && index_ >= 0) {
            // Sorting changes which point each row stands for, so the list must be written again
            // at once; later edits address points by row number.
            cases_.SortPoints(index_);
            WritePoints();
        }
    });
    connect(deleteSelected, &QPushButton::clicked, this, &CTabDeplacementSol::DeleteSelected);
    connect(deleteAll, &QPushButton::clicked, this, &CTabDeplacementSol::DeleteAll);
    connect(generate, &QPushButton::clicked, this, &CTabDeplacementSol::Generate);
    connect(import, &QPushButton::clicked, this, &CTabDeplacementSol::Import);
    // The page is still unbound here, so this shows the empty case. The dialog calls Bind
    // afterwards for pages that have a case.
    Fill();
}

QLineEdit* CTabDeplacementSol::Edit(int control) const
{
    for (const auto& [id, edit] : edits_)
        if (id == control)
            return edit;
    return nullptr;
}

// Maps a control number to the figure it edits in the bound case, or null when the page is unbound
// or the number is unknown. The pointer leads into an element that can move when cases are added
// or removed, so callers fetch it anew each time and must not keep it.
double* CTabDeplacementSol::Value(int control) const
{
    if (index_ < 0)
        return nullptr;
    CCasDeplacementSol& c = cases_.Soil(index_);
    switch (control) {
    case 1956: return &c.dEpaisseurCompressible;
    case 1957: return &c.dCohesion;
    case 1958: return &c.dHauteurRemblai;
    case 1959: return &c.dPoidsVolumiqueRemblai;
    case 1960: return &c.dPositionPieu;
    case 1961: return &c.dTassementInitial;
    case 1962: return &c.dTassementFinal;
    case 1963: return &c.dCoefInfluence;
    case 1972: return &c.dPas;
    case 1981: return &c.torseurTete.dFx;
    case 1983: return &c.torseurTete.dFy;
    case 1985: return &c.torseurTete.dFz;
    case 1987: return &c.torseurTete.dMx;
    case 1988: return &c.torseurTete.dMy;
    case 1989: return &c.torseurTete.dMz;
    default: return nullptr;
    }
}

void CTabDeplacementSol::Bind(int index)
{
    index_ = index;
    Fill();
}

void CTabDeplacementSol::Fill()
{
    filling_ = true;
    // A default case stands in for the missing one, so the code below needs no second path. It is
    // held as const here and is not written to.
    static CCasDeplacementSol empty;
    const CCasDeplacementSol& c = index_ >= 0 ? cases_.Soil(index_) : empty;
    name_->setText(QString::fromStdString(c.sNom));
    axis_->button(c.nAxe != 0 ? 1 : 0)->setChecked(true);
    ShowCode(duration_, c.nDuree);
    ShowCode(state_, c.nEtatLimite);
    second_->setChecked(c.bSecondPalier);
    after_->setChecked(c.bFondationApresRemblai);
    // A stored curve number without a button gives null, and the radio buttons then stay as they
    // were. The axis above differs: a value other than 0 selects the second button.
    if (QAbstractButton* b = curve_->button(c.nCourbe))
        b->setChecked(true);
    for (const auto& [id, edit] : edits_) {
        const double* v = Value(id);
        // Fields show a decimal comma, so "2.5" appears as "2,5". FieldFinished uses the same form
        // when it restores a value.
        edit->setText(QString::fromStdString(FieldText(v != nullptr ? *v : 0.0)).replace('.', ','));
    }
    filling_ = false;
    WritePoints();
}

// Rebuilds the list from the points of the bound case. Row r is point r, and StorePointCell and
// DeletePoint depend on this, so call it after each change in the number or order of points.
void CTabDeplacementSol::WritePoints()
{
    list_->DeleteAllItems();
    if (index_ < 0)
        return;
    const auto& points = cases_.Soil(index_).vPoints;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int r = static_cast<int>(i);
        list_->InsertItem(r, platform::StringPrintf("%d", r + 1), platform::Colour::rgb(0, 0, 0),
                          platform::Colour::rgb(190, 220, 250));
        // %g keeps six significant digits, so 12.3456789 is listed as 12.3457.
        list_->SetItemText(r, 1, platform::StringPrintf("%g", points[i].first));
        list_->SetItemText(r, 2, platform::StringPrintf("%g", points[i].second));
        for (int col = 1; col <= 2; ++col) {
            list_->SetItemColors(r, col, platform::Colour::rgb(0, 0, 0), platform::Colour::rgb(255, 255, 255));
            list_->SetNumericEdit(r, col, NumericSign::AllowNegative);
        }
    }
}

// Expects a control number taken from edits_, since the result of Edit is used without a test. An
// unbound page has no target and stores nothing.
void CTabDeplacementSol::StoreField(int control)
{
    // While typing a number is stored as soon as it reads as one; what does not is reported when the
    // field is left.
    double* target = Value(control);
    double value = 0.0;
    if (target != nullptr && ParseCellNumber(Edit(control)->text().toStdString(), value))
        *target = value;
}

void CTabDeplacementSol::FieldFinished(int control)
{
    if (index_ < 0 || reporting_ || filling_)
        return;
    QLineEdit* edit = Edit(control);
    double value = 0.0;
    // The error message takes the focus away from the field, which can emit editingFinished again
    // while this call is still running. The flag stops a second report for the same entry.
    reporting_ = true;
    // A result other than zero means the text was refused. The number is received in a local
    // variable because StoreField has already stored valid input during typing.
    if (controls::ExchangeNumbers({{control, edit->text().toStdString(), &value}}) != 0) {
        // The case keeps the value it held; the field gets it back.
        edit->setText(QString::fromStdString(FieldText(*Value(control))).replace('.', ','));
        edit->setFocus();
        edit->selectAll();
    }
    reporting_ = false;
}

void CTabDeplacementSol::OnListNotify(const XLISTCTRLCHECKNOTIFY& n)
{
    if (index_ < 0)
        return;
    if (n.code == WM_XLISTCTRL_EDIT_END && n.row >= 0) {
        cases_.StorePointCell(index_, n.row, n.column, list_->GetItemText(n.row, n.column));
    } else if (n.code == WM_XLISTCTRL_NAV_LAST_LINE) {
        // The new point must exist in the list before the cursor can move to it. With four rows
        // after the append, r starts at 4, one past the last index 3, and Navigate works from
        // there.
        cases_.AppendPoint(index_);
        WritePoints();
        int r = list_->GetItemCount();
        int column = 1;
        list_->Navigate(0, -1, r, column);
    }
}

void CTabDeplacementSol::DeleteSelected()
{
    // The list is rewritten only when a point was really removed; this also numbers the remaining
    // rows from 1 again.
    if (index_ >= 0 && cases_.DeletePoint(index_, list_->GetCurSel()))
        WritePoints();
}

void CTabDeplacementSol::DeleteAll()
{
    if (index_ < 0)
        return;
    if (platform::ShowMessage(10101, platform::MessageIcon::Question, platform::MessageButtons::YesNo) !=
        platform::MessageAnswer::Yes)
        return;
    cases_.DeleteAllPoints(index_);
    WritePoints();
}

void CTabDeplacementSol::Generate()
{
    if (index_ < 0)
        return;
    CCasDeplacementSol& c = cases_.Soil(index_);
    // The step is read from the case, which already holds what was typed. Zero or a negative step
    // is refused before the user is asked about replacing points.
    if (c.dPas <= 0.0) {
        platform::ShowMessage(TextId(43051), platform::MessageIcon::Warning);
        return;
    }
    if (!c.vPoints.empty() &&
        platform::ShowMessage(3103, platform::MessageIcon::Question, platform::MessageButtons::YesNo) !=
            platform::MessageAnswer::Yes)
        return;
    // The list is written again whether or not generation succeeded, so it shows what the case
    // holds in both outcomes.
    if (!cases_.GenerateProfile(index_))
        platform::ShowMessage(TextId(43050), platform::MessageIcon::Warning);
    WritePoints();
}

void CTabDeplacementSol::Import()
{
    if (index_ < 0)
        return;
    CdlgImportXl dialog(this);
    // The two titles match list columns 1 and 2; the row number in column 0 is not imported.
    dialog.m_targetColumns = {GetText(1416), GetText(1417)};
    if (dialog.exec() != QDialog::Accepted)
        return;
    cases_.ImportPoints(index_, dialog.m_importedRows);
    WritePoints();
}

// ---------------------------------------------------------------- the dialog

CDialChargePI::CDialChargePI(QWidget* parent) : QDialog(parent), cases_(CurrentProject())
{
    setWindowTitle(T(TextId(1350)));
    auto* top = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("1");
    tabs_->setTabsClosable(true);
    top->addWidget(tabs_, 1);
    inserting_ = true;
    loadPage_ = new CTabChargePieu(cases_, tabs_);
    tabs_->addTab(loadPage_, T(TextId(1419)));
    // Sets up the rule used throughout the dialog: case k sits on tab k + 1. With two cases the
    // tabs are loads, case 0, case 1 and the tab for a new case.
    for (int k = 0; k < cases_.SoilCaseCount(); ++k) {
        CTabDeplacementSol* page = NewPage();
        tabs_->addTab(page, QString::fromStdString(cases_.Soil(k).sNom));
        page->Bind(k);
    }
    // This page is not bound, so its index stays -1 and its handlers change no case.
    lastPage_ = NewPage();
    tabs_->addTab(lastPage_, T(TextId(1418)));
    inserting_ = false;
    tabs_->setCurrentIndex(0);
    ShowCloseButton();
    connect(tabs_, &QTabWidget::currentChanged, this, &CDialChargePI::OnTabChanged);
    // A close request for a tab that is not current is ignored, because CloseActiveTab works on
    // the current one.
    connect(tabs_, &QTabWidget::tabCloseRequested, this, [this](int index) {
        if (index == tabs_->currentIndex())
            CloseActiveTab();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* ok = Button(this, 1, T(TextId(100)));
    QPushButton* cancel = Button(this, 2, T(TextId(101)));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CDialChargePI::accept);
    connect(cancel, &QPushButton::clicked, this, &CDialChargePI::reject);
}

CDialChargePI::~CDialChargePI()
{
    // The member cases_ is destroyed before the base class deletes the child widgets. A signal
    // emitted while the tabs are torn down could otherwise reach a handler that uses cases that no
    // longer exist.
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
}

CTabDeplacementSol* CDialChargePI::SoilPage(int tab) const
{
    // Gives null for the load page, which has another type, and for a tab number out of range.
    return qobject_cast<CTabDeplacementSol*>(tabs_->widget(tab));
}

CTabDeplacementSol* CDialChargePI::NewPage()
{
    auto* page = new CTabDeplacementSol(cases_, tabs_);
    connect(page, &CTabDeplacementSol::NameChanged, this, [this, page](const QString& name) {
        // The tab is looked up at each change because the page shifts as others come and go. The
        // test shuts out -1, for a page not in the tabs, and 0, the load page.
        const int tab = tabs_->indexOf(page);
        if (tab > 0)
            tabs_->setTabText(tab, name);
    });
    return page;
}

void CDialChargePI::ShowCloseButton()
{
    // The close button only on the active tab, and only on a page bound to a case.
    const int current = tabs_->currentIndex();
    for (int i = 0; i < tabs_->count(); ++i) {
        QTabBar* bar = tabs_->tabBar();
        // Which side holds the close button depends on the style, so both are tried.
        for (auto side : {QTabBar::RightSide, QTabBar::LeftSide})
            if (QWidget* b = bar->tabButton(i, side))
                b->setVisible(i == current && i > 0 && i < tabs_->count() - 1);
    }
}

void CDialChargePI::OnTabChanged(int current)
{
    // Inserting, removing and selecting tabs from code also emits currentChanged. Without this
    // return, the switches made below and in CloseActiveTab would run the handler again in the
    // middle of a change.
    if (inserting_)
        return;
    const int n = tabs_->count();
    if (current > 0 && current < n - 1) {
        // Bound again by position: the cases may have moved in memory.
        CTabDeplacementSol* page = SoilPage(current);
        page->Bind(current - 1);
        // Bind has already listed the points in stored order, so they are written a second time
        // after sorting.
        cases_.SortPoints(current - 1);
        page->WritePoints();
    } else if (current == n - 1 && current > 0) {
        // With three tabs, choosing tab 2 inserts the new page at 2 and pushes the tab for new
        // cases to 3. The rule that tab i shows case i - 1 holds as long as AddSoilCase returns n
        // - 2, here 1.
        inserting_ = true;
        const int k = cases_.AddSoilCase();
        CTabDeplacementSol* page = NewPage();
        tabs_->insertTab(n - 1, page, QString::fromStdString(cases_.Soil(k).sNom));
        page->Bind(k);
        tabs_->setCurrentIndex(n - 1);
        inserting_ = false;
    }
    ShowCloseButton();
}

void CDialChargePI::CloseActiveTab()
{
    const int current = tabs_->currentIndex();
    if (current <= 0 || current >= tabs_->count() - 1)
        return;
    QWidget* page = tabs_->widget(current);
    inserting_ = true;
    // The left neighbour is selected before removal. Left to itself, Qt prefers the tab on the
    // right, which may be the one for new cases, and the call at the end would then add a case
    // straight after the removal.
    tabs_->setCurrentIndex(current - 1);
    tabs_->removeTab(current);
    inserting_ = false;
    cases_.RemoveSoilCase(current - 1);
    // removeTab does not delete the page. Deletion is deferred because this code runs from a
    // signal of the tab widget, and the page should not vanish while events are still being
    // handled.
    page->deleteLater();
    // The pages after it now show the cases one position lower.
    for (int i = current; i < tabs_->count() - 1; ++i)
        SoilPage(i)->Bind(i - 1);
    // Called by hand because inserting_ held back the signal. It binds, sorts and shows the page
    // now selected and updates the close button; on tab 0 it does only the latter.
    OnTabChanged(tabs_->currentIndex());
}

void CDialChargePI::keyPressEvent(QKeyEvent* event)
{
    // While the load grid has the focus, Enter, Escape and Tab belong to its cell edits, never to the dialog.
    const int key = event->key();
    // Keys the grid leaves unhandled travel up to the dialog, where Escape would call reject and
    // cancel the edits.
    if (loadPage_->Grid()->hasFocus() &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Tab))
        return;
    QDialog::keyPressEvent(event);
}

void CDialChargePI::accept()
{
    const int current = tabs_->currentIndex();
    // Points entered since this page was shown may be out of order, so they are sorted before
    // Finish is called.
    if (current > 0 && current < tabs_->count() - 1) {
        cases_.SortPoints(current - 1);
        SoilPage(current)->WritePoints();
    }
    cases_.Finish();
    QDialog::accept();
}

void CDialChargePI::reject()
{
    // The cases are cancelled before the dialog ends. QDialog also routes Escape and the close box
    // through reject, so these take the same path as the button.
    cases_.Cancel();
    QDialog::reject();
}
