/*
 * Lets the user choose the tables, the columns and the file name of a CSV export.
 * CDialConfigTableauExport shows one ticked row per table; a double click on a row runs
 * CDialConfigColonneExport on that table's columns, and an accepted result goes back through
 * SetColumns. In both dialogs a list row and a vector entry share one index, which Fill sets up
 * and the click handlers and accept() rely on, so the rows must never be reordered alone. A tick
 * reaches its export flag on the click and again on OK, so results should be read only after
 * acceptance.
 */
#include "tarvane/dialogs/config/DialExportCsv.h"
#include "platform/qt/DialogServices.h"
#include "platform/qt/FileNames.h"

#include <filesystem>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "tarvane/controls/XListCtrl.h"
#include "tarvane/model/TextTable.h"

namespace {

using OrvaExportDatas::CExportHeader;

// GetText gives a std::string, which fromStdString decodes as UTF-8; a text in another 8-bit
// encoding would show wrong accents.
QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

// Black on light blue, as every row of the two lists.
const platform::Colour kText{0, 0, 0};
const platform::Colour kBackground{190, 220, 250};

// The width the columns share: the list's less its vertical scroll bar, times 1.15.
int SharedWidth(const CXListCtrl* list)
{
    // The callers resize the list just before this call, because the layout has not placed it yet
    // and width() would otherwise be a default. A list 540 wide with a 20 pixel bar gives 520 *
    // 1.15 = 598.
    return static_cast<int>((list->width() - list->verticalScrollBar()->sizeHint().width()) * 1.15);
}

void AddButtons(QDialog* dialog, QBoxLayout* top)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(T(104), dialog);
    ok->setObjectName("1");
    auto* cancel = new QPushButton(T(101), dialog);
    cancel->setObjectName("2");
    cancel->setAutoDefault(false);
    ok->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    // QDialog::accept and reject are virtual, so these connections reach the override of the
    // dialog passed in: OK runs the accept() that reads the boxes again, not just the base
    // version.
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

} // namespace

CDialConfigColonneExport::CDialConfigColonneExport(std::vector<CExportHeader> columns, QWidget* parent)
    : QDialog(parent), columns_(std::move(columns))
{
    setWindowTitle(T(43105));
    resize(560, 360);
    auto* top = new QVBoxLayout(this);
    list_ = new CXListCtrl(this);
    list_->setObjectName("2010");
    list_->SetControlId(2010);
    list_->resize(540, 300);
    const int w = SharedWidth(list_);
    // The columns take 0.25, 1 and 2 parts of 3.25. With w = 598 they get 46, 184 and 368 pixels,
    // which add up to w.
    list_->InsertColumn(0, "", controls::ColumnAlignment::Left, static_cast<int>(0.25 * w / 3.25));
    list_->InsertColumn(1, GetText(43106), controls::ColumnAlignment::Left, static_cast<int>(w / 3.25));
    list_->InsertColumn(2, GetText(3204), controls::ColumnAlignment::Left, 2 * static_cast<int>(w / 3.25));
    top->addWidget(list_, 1);
    AddButtons(this, top);
    connect(list_, &CXListCtrl::Notify, this, [this](const XLISTCTRLCHECKNOTIFY& n) {
        // Other notifications and other columns are ignored. The row is tested for being negative
        // before the cast to size_t, which would turn -1 into a huge index.
        if (n.code == WM_XLISTCTRL_CHECKBOX_CLICKED && n.row >= 0 && n.column == 0 &&
            n.row < static_cast<int>(columns_.size())) {
            columns_[static_cast<std::size_t>(n.row)].exported = list_->GetCheckbox(n.row, 0) == 1;
        }
    });
    Fill();
}

// Rebuilds the list from columns_ in vector order, so that row i stands for columns_[i]. Clearing
// first keeps a second call from adding the rows twice.
void CDialConfigColonneExport::Fill()
{
    list_->DeleteAllItems();
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const int row = list_->InsertItem(static_cast<int>(i), "", kText, kBackground);
        list_->SetCheckbox(row, 0, columns_[i].exported ? 1 : 0);
        list_->SetItemText(row, 1, columns_[i].title.value);
        // The comment says what the column holds; its unit is in the title line of the file.
        list_->SetItemText(row, 2, columns_[i].comment.value);
        for (int column = 1; column < 3; ++column)
            list_->SetItemColors(row, column, kText, kBackground);
    }
}

CDialConfigTableauExport::CDialConfigTableauExport(const OrvaExportDatas::CExportTableCollection& tables,
                                                   const std::string& fileName, QWidget* parent)
    : QDialog(parent), tables_(tables)
{
    setWindowTitle(T(3200));
    resize(640, 420);
    auto* top = new QVBoxLayout(this);
    auto* label = new QLabel(T(3201), this);
    label->setObjectName("2006");
    top->addWidget(label);
    auto* fileRow = new QHBoxLayout;
    // proposed_ and the text of the field are set as a pair, here and after browsing. FileName()
    // hands both to PathFromQt, so changing one without the other would lose the match between the
    // text shown and the bytes kept.
    proposed_ = fileName;
    file_ = new QLineEdit(platform::QtFromPath(fileName), this);
    file_->setObjectName("2005");
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setAutoDefault(false);
    browse->setMaximumWidth(32);
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse);
    top->addLayout(fileRow);
    connect(browse, &QPushButton::clicked, this, [this] {
        // The box is opened on the file the field names, with its bytes; in a folder Qt cannot show,
        // the name typed goes into that folder unless the user chose another. The file chosen keeps its
        // bytes while the field shows it.
        const std::filesystem::path chosen =
            platform::AskSaveFileName(this, T(43607), std::filesystem::path(FileName()), T(43608));
        // An empty path means that no file was chosen: the field and proposed_ both stay as they
        // were.
        if (chosen.empty())
            return;
        proposed_ = chosen.string();
        file_->setText(platform::QtFromPath(chosen));
    });

    list_ = new CXListCtrl(this);
    list_->setObjectName("2007");
    list_->SetControlId(2007);
    list_->resize(620, 320);
    const int w = SharedWidth(list_);
    // The shares are 0.15, 0.15, 1 and 1 parts of 2.3. With w = 690 that makes 45, 45, 300 and 300
    // pixels.
    list_->InsertColumn(0, "", controls::ColumnAlignment::Left, static_cast<int>(0.15 * w / 2.3));
    list_->InsertColumn(1, GetText(3202), controls::ColumnAlignment::Left, static_cast<int>(0.15 * w / 2.3));
    list_->InsertColumn(2, GetText(3203), controls::ColumnAlignment::Left, static_cast<int>(w / 2.3));
    list_->InsertColumn(3, GetText(3204), controls::ColumnAlignment::Left, static_cast<int>(w / 2.3));
    top->addWidget(list_, 1);
    AddButtons(this, top);
    connect(list_, &CXListCtrl::Notify, this, [this](const XLISTCTRLCHECKNOTIFY& n) {
        if (n.code == WM_XLISTCTRL_CHECKBOX_CLICKED && n.row >= 0 && n.column == 0 &&
            n.row < static_cast<int>(tables_.tables.size())) {
            tables_.tables[static_cast<std::size_t>(n.row)]->header.exported = list_->GetCheckbox(n.row, 0) == 1;
        }
    });
    // The column of the double click is dropped, so any cell of a row opens that table's columns.
    // EditColumns checks the row itself.
    connect(list_, &CXListCtrl::ItemDoubleClicked, this, [this](int row, int) { EditColumns(row); });
    Fill();
}

void CDialConfigTableauExport::Fill()
{
    list_->DeleteAllItems();
    for (std::size_t i = 0; i < tables_.tables.size(); ++i) {
        const CExportHeader& header = tables_.tables[i]->header;
        const int row = list_->InsertItem(static_cast<int>(i), "", kText, kBackground);
        list_->SetCheckbox(row, 0, header.exported ? 1 : 0);
        // The number shown counts from 1, while the row and the index in tables_ count from 0: row
        // 0 shows "1".
        list_->SetItemText(row, 1, std::to_string(i + 1));
        list_->SetItemText(row, 2, header.title.value);
        list_->SetItemText(row, 3, header.comment.value);
        for (int column = 1; column < 4; ++column)
            list_->SetItemColors(row, column, kText, kBackground);
    }
}

void CDialConfigColonneExport::accept()
{
    // A box toggled just before OK may not have reported yet: the boxes as they are shown hold.
    for (std::size_t i = 0; i < columns_.size(); ++i)
        columns_[i].exported = list_->GetCheckbox(static_cast<int>(i), 0) == 1;
    QDialog::accept();
}

// Takes every flag from its box as the column dialog does, and for the same reason. This must come
// before QDialog::accept(), which ends exec() and lets the caller go on to read Tables().
void CDialConfigTableauExport::accept()
{
    for (std::size_t i = 0; i < tables_.tables.size(); ++i)
        tables_.tables[i]->header.exported = list_->GetCheckbox(static_cast<int>(i), 0) == 1;
    QDialog::accept();
}

std::string CDialConfigTableauExport::FileName() const
{
    // The name proposed while the field shows it (its bytes may be more than Qt's text holds).
    return platform::PathFromQt(file_->text(), proposed_).string();
}

// Works on a separate vector of the table's columns: GetColumns fills it, the dialog edits it, and
// SetColumns writes it back on OK. A row outside the tables does nothing.
void CDialConfigTableauExport::EditColumns(int row)
{
    if (row < 0 || row >= static_cast<int>(tables_.tables.size()))
        return;
    OrvaExportDatas::CExportGenericTable& table = *tables_.tables[static_cast<std::size_t>(row)];
    std::vector<CExportHeader> columns;
    table.GetColumns(columns);
    if (columns.empty())
        return;
    // The vector is moved into the dialog and is not to be read afterwards; the edited columns
    // come from dialog.Columns().
    CDialConfigColonneExport dialog(std::move(columns), this);
    // The dialog changes its own columns on each click, even if it is cancelled later. Testing for
    // Accepted is what makes Cancel leave the table alone.
    if (dialog.exec() == QDialog::Accepted)
        table.SetColumns(dialog.Columns());
}

void CDialConfigTableauExport::keyPressEvent(QKeyEvent* event)
{
    // Enter confirms the export from anywhere but the list, whose cells take their own keys.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && list_->hasFocus())
        return;
    // Other keys keep QDialog's handling, in which Escape calls reject().
    QDialog::keyPressEvent(event);
}
