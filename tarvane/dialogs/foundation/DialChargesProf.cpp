#include "tarvane/dialogs/foundation/DialChargesProf.h"

#include <algorithm>
#include <set>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/core/NumberText.h"
#include "platform/qt/DialogServices.h"
#include "tarvane/controls/ORVAGridCtrl.h"
#include "tarvane/dialogs/foundation/DialVue3DGroupe.h"
#include "tarvane/dialogs/foundation/FootingEditor.h"
#include "tarvane/dialogs/soil/DlgImportXl.h"
#include "tarvane/model/TextTable.h"

namespace {

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

QString G(double value)
{
    return QString::fromStdString(platform::StringPrintf("%g", value));
}

QLabel* Label(QWidget* parent, int control, int text)
{
    auto* label = new QLabel(T(text), parent);
    label->setObjectName(QString::number(control));
    return label;
}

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
    const int radio = editor_->RadioIndex();
    if (radio >= 0 && radio < static_cast<int>(radios_.size()))
        radios_[static_cast<std::size_t>(radio)]->setChecked(true);
    ApplyCheck();
}

void CDialChargePieuBase::ApplyCheck()
{
    for (auto& [load, field] : fields_)
        field->setEnabled(check_->isChecked());
}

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
    if (radio < 0 && editor_->GetVariant() == PileLoadEditor::kLimitStates)
        radio = editor_->RadioIndex(); // a stored choice that no radio shows stays
    if (const int bad = editor_->Finish(check_->isChecked(), radio)) {
        if (QWidget* field = findChild<QWidget*>(QString::number(bad))) {
            field->setFocus();
            if (auto* edit = qobject_cast<QLineEdit*>(field))
                edit->selectAll();
        }
        return false;
    }
    return true;
}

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
            for (std::size_t i = fields_.size() - 2; i < fields_.size(); ++i)
                fields_[i].second->setVisible(nf);
        }
    }
    top->addLayout(loads);

    auto* box = new QGroupBox(T(1354), this);
    box->setObjectName("1239");
    auto* boxLayout = new QVBoxLayout(box);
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
    Build();
}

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
// Group load cases

CDialChargeGroupe::CDialChargeGroupe(QWidget* parent)
    : QDialog(parent), editor_(std::make_unique<GroupLoadCaseEditor>(CurrentProject()))
{
    setWindowTitle(T(1310));
    auto* top = new QVBoxLayout(this);
    grid_ = new CORVAGridCtrl(this);
    grid_->setObjectName("2033");
    grid_->SetControlId(2033);
    grid_->setColumnCount(GroupLoadCaseEditor::kColumnCount);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setMinimumSize(940, 300);
    grid_->verticalHeader()->setVisible(false);
    QStringList headers;
    for (int c = 0; c < GroupLoadCaseEditor::kColumnCount; ++c) {
        headers << T(GroupLoadCaseEditor::HeaderText(c));
        const bool wide = c == GroupLoadCaseEditor::kState || c == GroupLoadCaseEditor::kDuration;
        grid_->setColumnWidth(c, wide ? 140 : 70);
    }
    grid_->setHorizontalHeaderLabels(headers);
    top->addWidget(grid_, 1);
    connect(grid_, &QTableWidget::itemChanged, this, &CDialChargeGroupe::OnItemChanged);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this, &CDialChargeGroupe::OnGridMenu);
    connect(grid_, &CORVAGridCtrl::InsertNewRecord, this, [this](int, int, int column) { AddCase(column); });

    auto* row = new QHBoxLayout;
    // The sign convention of the torsor, as the picture of the original window shows it.
    auto* convention = new QLabel(QStringLiteral("X →   Y ⊙   Z ↓"), this);
    row->addWidget(convention);
    row->addStretch(1);
    const struct {
        int control, text;
        void (CDialChargeGroupe::*slot)();
    } actions[] = {{1871, 132, &CDialChargeGroupe::ImportCases},
                   {1017, 133, nullptr},
                   {1015, 111, &CDialChargeGroupe::DeleteSelection},
                   {1016, 110, &CDialChargeGroupe::DeleteAll}};
    for (const auto& a : actions) {
        QPushButton* b = Button(this, a.control, a.text);
        row->addWidget(b);
        if (a.slot != nullptr)
            connect(b, &QPushButton::clicked, this, a.slot);
        else
            connect(b, &QPushButton::clicked, this, [this] { AddCase(0); });
    }
    top->addLayout(row);
    auto* buttons = new QHBoxLayout;
    QPushButton* view = Button(this, 1414, 1313);
    connect(view, &QPushButton::clicked, this, &CDialChargeGroupe::View3D);
    buttons->addWidget(view);
    buttons->addStretch(1);
    QPushButton* ok = Button(this, 1, 100);
    QPushButton* cancel = Button(this, 2, 101);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CDialChargeGroupe::accept);
    connect(cancel, &QPushButton::clicked, this, &CDialChargeGroupe::reject);
    FillGrid();
}

CDialChargeGroupe::~CDialChargeGroupe()
{
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
}

void CDialChargeGroupe::FillRow(int row)
{
    using E = GroupLoadCaseEditor;
    for (int c = 0; c < E::kColumnCount; ++c) {
        QTableWidgetItem* item = nullptr;
        if (c == E::kState)
            item = CreateOptionGridItem(editor_->StateIndex(row), editor_->StateTexts());
        else if (c == E::kDuration)
            item = CreateOptionGridItem(editor_->DurationIndex(row), editor_->DurationTexts());
        else if (c == E::kFlag) {
            item = new QTableWidgetItem;
            item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
            item->setCheckState(editor_->Flag(row) ? Qt::Checked : Qt::Unchecked);
        } else {
            item = CORVAGridCtrl::CreateNumberItem(editor_->Number(row, c));
            if (c == E::kNumber)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        }
        item->setTextAlignment(Qt::AlignCenter);
        grid_->setItem(row, c, item);
    }
}

void CDialChargeGroupe::FillGrid()
{
    filling_ = true;
    grid_->setRowCount(0);
    grid_->setRowCount(editor_->CaseCount());
    for (int row = 0; row < editor_->CaseCount(); ++row)
        FillRow(row);
    filling_ = false;
}

void CDialChargeGroupe::OnItemChanged(QTableWidgetItem* item)
{
    using E = GroupLoadCaseEditor;
    if (filling_)
        return;
    const int row = item->row(), column = item->column();
    if (column == E::kState || column == E::kDuration) {
        const double coefficient = editor_->Number(row, E::kCoefficient);
        if (editor_->StoreChoice(row, column, item->text().toStdString()) &&
            editor_->Number(row, E::kCoefficient) != coefficient) {
            filling_ = true;
            grid_->setItem(row, E::kCoefficient, CORVAGridCtrl::CreateNumberItem(editor_->Number(row, E::kCoefficient)));
            grid_->item(row, E::kCoefficient)->setTextAlignment(Qt::AlignCenter);
            filling_ = false;
        }
    } else if (column == E::kFlag) {
        editor_->StoreFlag(row, item->checkState() == Qt::Checked);
    } else {
        double value = 0.0;
        if (CORVAGridCtrl::ItemNumber(item, value))
            editor_->StoreNumber(row, column, value);
    }
}

void CDialChargeGroupe::AddCase(int column)
{
    editor_->AddCase();
    FillGrid();
    grid_->setCurrentCell(editor_->CaseCount() - 1, column);
    grid_->scrollToBottom();
}

void CDialChargeGroupe::DeleteSelection()
{
    std::vector<std::pair<int, int>> ranges;
    for (const QTableWidgetSelectionRange& r : grid_->selectedRanges())
        ranges.emplace_back(r.topRow(), r.bottomRow());
    if (editor_->DeleteRows(ranges))
        FillGrid();
}

void CDialChargeGroupe::DeleteAll()
{
    editor_->DeleteAll();
    FillGrid();
}

void CDialChargeGroupe::OnGridMenu(const QPoint& pos)
{
    const std::vector<platform::PopupItem> items{
        {32869, GetText(20200)}, {32870, GetText(20201)}, {32871, GetText(20202)}};
    switch (platform::CurrentPopupMenus().Track(grid_, grid_->viewport()->mapToGlobal(pos), items)) {
    case 32869: AddCase(0); break;
    case 32870: DeleteSelection(); break;
    case 32871: DeleteAll(); break;
    default: break;
    }
}

void CDialChargeGroupe::ImportCases()
{
    CdlgImportXl dialog(this);
    dialog.m_targetColumns = editor_->ImportTitles();
    if (dialog.exec() != QDialog::Accepted)
        return;
    editor_->ImportRows(dialog.m_importedRows);
    FillGrid();
}

void CDialChargeGroupe::View3D()
{
    // The edits stay, and the project is marked modified so that they are not lost without a prompt.
    accept();
    CDialVue3DGroupe view(g_GroupePieux, g_ConfigSortie.g_standard, parentWidget());
    view.exec();
}

void CDialChargeGroupe::accept()
{
    editor_->Finish();
    QDialog::accept();
}

void CDialChargeGroupe::reject()
{
    editor_->Cancel();
    QDialog::reject();
}

void CDialChargeGroupe::keyPressEvent(QKeyEvent* event)
{
    // While the grid has the focus, Enter, Escape and Tab belong to its cell edits, never to the dialog.
    const int key = event->key();
    if (grid_->hasFocus() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Tab))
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
    OnStressChanged();
}

void CDialChargeColBal::OnStressChanged()
{
    double load = 0.0;
    if (guard_ || !StoneColumnLoad::LoadFromStress(stress_->text().trimmed().toStdString(),
                                                   g_ColonneBallastees.dLongueurFondation,
                                                   g_ColonneBallastees.dLargeurFondation, load))
        return;
    guard_ = true;
    load_->setText(G(load));
    guard_ = false;
}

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
    if (!StoneColumnLoad::Finish(CurrentProject(), stress_->text().trimmed().toStdString())) {
        stress_->setFocus();
        stress_->selectAll();
        return false;
    }
    return true;
}
