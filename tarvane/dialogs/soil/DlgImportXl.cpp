#include "tarvane/dialogs/soil/DlgImportXl.h"

#include <QApplication>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/core/UserMessages.h"
#include "platform/qt/DialogServices.h"
#include "platform/qt/FileNames.h"
#include "tarvane/controls/XEditors.h"
#include "tarvane/controls/XListCtrl.h"
#include "tarvane/model/TextTable.h"

namespace {

QString T(int id)
{
    return QString::fromStdString(GetText(id));
}

constexpr platform::Colour kFieldText = platform::Colour::rgb(227, 18, 48);
constexpr platform::Colour kFieldBackground = platform::Colour::rgb(190, 220, 250);
constexpr platform::Colour kChoiceText = platform::Colour::rgb(97, 179, 41);
constexpr platform::Colour kChoiceBackground = platform::Colour::rgb(240, 240, 240);
constexpr platform::Colour kRowNumberBackground = platform::Colour::rgb(125, 125, 125);

} // namespace

CdlgImportXl::CdlgImportXl(QWidget* parent) : QDialog(parent) {}

CdlgImportXl::~CdlgImportXl()
{
    // The children go with the base dialog, after this object: none may call back into it then.
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
}

void CdlgImportXl::showEvent(QShowEvent* event)
{
    Build();
    QDialog::showEvent(event);
    // Room for the mapping and a dozen preview rows where the screen has it; the program fits the
    // window to its screen once it is built and sized.
    if (!sized_)
        resize(std::max(width(), 660), std::max(height(), 640));
    sized_ = true;
}

bool CdlgImportXl::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the path field reads the file it names and shows it, and the window stays: the
    // mapping is still to be chosen, so the key never reaches "Terminer".
    if (watched == path_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            LoadTypedPath(true);
            return true;
        }
    }
    // A mapping combo opens in the list's viewport: Escape there closes the combo and the window,
    // as Escape does anywhere else in it. With its list dropped, the drop window takes the key and
    // only the combo closes. (A child is whole by the time it is polished, not when it is added.)
    if (mapping_ != nullptr && watched == mapping_->viewport() && event->type() == QEvent::ChildPolished) {
        if (auto* combo = qobject_cast<CXCombo*>(static_cast<QChildEvent*>(event)->child()))
            combo->installEventFilter(this);
    } else if (event->type() == QEvent::KeyPress && qobject_cast<CXCombo*>(watched) != nullptr &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        QTimer::singleShot(0, this, &QDialog::reject);
    }
    return QDialog::eventFilter(watched, event);
}

void CdlgImportXl::Build()
{
    if (built_)
        return;
    built_ = true;
    import_ = std::make_unique<TableImport>(m_targetColumns);
    setWindowTitle(T(3050));
    auto* layout = new QVBoxLayout(this);

    layout->addWidget(new QLabel(T(3051), this));
    auto* pathRow = new QHBoxLayout;
    path_ = new QLineEdit(this);
    path_->setObjectName("1867");
    path_->installEventFilter(this);
    auto* browse = new QPushButton(T(42302), this);
    browse->setObjectName("1868");
    browse->setAutoDefault(false);
    pathRow->addWidget(path_, 1);
    pathRow->addWidget(browse);
    layout->addLayout(pathRow);

    auto* grid = new QGridLayout;
    sourceLabel_ = new QLabel(T(3056), this);
    grid->addWidget(sourceLabel_, 0, 0, 1, 2);
    separator_ = new QLineEdit(QString::fromStdString(import_->Separator()), this);
    separator_->setObjectName("1879");
    separator_->setMaxLength(1);
    separator_->setMaximumWidth(60);
    sheet_ = new QComboBox(this);
    sheet_->setObjectName("1874");
    sheet_->setMinimumWidth(200);
    // One place for the separator of a text file or the sheet of a workbook: one of them is shown.
    auto* source = new QHBoxLayout;
    source->addWidget(separator_);
    // A tab cannot be typed in the field (Tab moves the focus): it is chosen beside it.
    tab_ = new QCheckBox(T(45600), this);
    tab_->setObjectName("separatorTab");
    source->addWidget(tab_);
    source->addWidget(sheet_);
    source->addStretch(1);
    grid->addLayout(source, 1, 0, 1, 4);
    grid->addWidget(new QLabel(T(3053), this), 2, 0, 1, 2);
    grid->addWidget(new QLabel(T(3057), this), 2, 2, 1, 2);
    firstRow_ = new QSpinBox(this);
    firstRow_->setObjectName("1870");
    firstRow_->setRange(1, TableImport::kMaxRowNumber);
    lastRow_ = new QSpinBox(this);
    lastRow_->setObjectName("1873");
    lastRow_->setRange(1, TableImport::kMaxRowNumber);
    // A row number is taken once typed (the focus leaving, Enter), not digit by digit: "100" typed
    // over 151 would be refused at its first "1" and put back.
    firstRow_->setKeyboardTracking(false);
    lastRow_->setKeyboardTracking(false);
    grid->addWidget(firstRow_, 3, 0);
    grid->addWidget(lastRow_, 3, 2);
    // Rows of the file that a last row set by the user leaves out are counted beside it.
    leftOut_ = new QLabel(this);
    leftOut_->setObjectName("rowsLeftOut");
    grid->addWidget(leftOut_, 3, 3, 1, 2);
    grid->setColumnStretch(4, 1);
    layout->addLayout(grid);
    header_ = new QCheckBox(T(3054), this);
    header_->setObjectName("1869");
    layout->addWidget(header_);

    layout->addWidget(new QLabel(T(3055), this));
    mapping_ = new CXListCtrl(this);
    mapping_->setObjectName("1866");
    mapping_->SetControlId(kMapping);
    mapping_->SetFullRowSelect(true);
    mapping_->setMinimumSize(560, 90);
    mapping_->viewport()->installEventFilter(this);
    mapping_->InsertColumn(0, GetText(3059), controls::ColumnAlignment::Left, 270);
    mapping_->InsertColumn(1, GetText(3060), controls::ColumnAlignment::Left, 270);
    for (std::size_t i = 0; i < m_targetColumns.size(); ++i) {
        const int row = mapping_->InsertItem(static_cast<int>(i), m_targetColumns[i], kFieldText, kFieldBackground);
        mapping_->SetItemText(row, 1, "");
        mapping_->SetItemColors(row, 1, kChoiceText, kChoiceBackground);
    }
    layout->addWidget(mapping_);

    if (m_firstColumnIsDepth) {
        notice_ = new QLabel(T(m_firstColumnIsElevation ? 37272 : 37271), this);
        notice_->setObjectName("2105");
        notice_->setAlignment(Qt::AlignCenter);
        notice_->setWordWrap(true);
        notice_->setStyleSheet("color: rgb(255, 0, 0); font-weight: bold;");
        layout->addWidget(notice_);
    }

    previewSlot_ = new QVBoxLayout;
    layout->addLayout(previewSlot_, 1);
    ShowPreview();

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(T(104), QDialogButtonBox::AcceptRole);
    ok_->setObjectName("1");
    QPushButton* cancel = buttons->addButton(T(101), QDialogButtonBox::RejectRole);
    cancel->setObjectName("2");
    layout->addWidget(buttons);

    needFile_ = {sheet_, firstRow_, lastRow_, header_, mapping_, separator_, tab_};
    ShowState();

    connect(browse, &QPushButton::clicked, this, [this] {
        // The files it imports, then the spreadsheets, then the texts.
        const std::string chosen = platform::CurrentFileDialogs().GetOpenFileName(
            this, GetText(3050), GetText(52979) + ";;" + GetText(52980) + ";;" + GetText(52981));
        if (!chosen.empty())
            OnFileChanged(chosen);
    });
    connect(path_, &QLineEdit::editingFinished, this, [this] {
        // The focus leaving for "Terminer" leaves the reading to it: read here, the click that
        // follows would judge a mapping the user has not seen yet.
        if (QApplication::focusWidget() != ok_)
            LoadTypedPath(false);
    });
    connect(sheet_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (updating_ || index < 0)
            return;
        import_->SelectSheet(index);
        ShowState();
        SayRowsBeyond();
    });
    connect(separator_, &QLineEdit::textEdited, this, [this](const QString& text) {
        import_->SetSeparator(text.toStdString());
        ShowState();
    });
    connect(tab_, &QCheckBox::toggled, this, [this](bool on) {
        if (updating_)
            return;
        import_->SetTabSeparated(on);
        ShowState();
    });
    connect(firstRow_, &QSpinBox::valueChanged, this, [this](int value) {
        if (updating_)
            return;
        import_->SetFirstRow(value);
        ShowState();
    });
    connect(lastRow_, &QSpinBox::valueChanged, this, [this](int value) {
        if (updating_)
            return;
        import_->SetLastRow(value);
        ShowState();
    });
    connect(header_, &QCheckBox::toggled, this, [this](bool on) {
        if (updating_)
            return;
        import_->SetHeader(on);
        ShowState();
    });
    connect(mapping_, &CXListCtrl::Notify, this, [this](const XLISTCTRLCHECKNOTIFY& n) {
        if (n.code == WM_XLISTCTRL_COMBO_SELECTION && n.row >= 0)
            import_->SetMappingText(n.row, mapping_->GetItemText(n.row, 1));
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &CdlgImportXl::OnImport);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool CdlgImportXl::OnFileChanged(const std::string& path)
{
    Build();
    // Reading a large workbook takes a moment: the wait cursor says so while the file is read and
    // its preview made.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TableError error = import_->OpenFile(path);
    QApplication::restoreOverrideCursor();
    triedPath_ = path;
    path_->setText(platform::QtFromPath(path));
    if (error != TableError::None) {
        // The window stays open, on no file: the field names the refused one, and the preview and
        // mapping of the file it had would import a file the field no longer names.
        import_->Close();
        ShowState();
        platform::ShowMessage(TableImport::ErrorMessage(error, path), platform::MessageIcon::Warning);
        return false;
    }
    ShowState();
    SayRowsBeyond();
    return true;
}

std::string CdlgImportXl::FieldPath() const
{
    // While the field shows the file last read, that file's own name (a name made in another locale
    // may hold bytes Qt's text does not).
    return platform::PathFromQt(path_->text(), triedPath_).string();
}

bool CdlgImportXl::FieldNotRead() const
{
    return !path_->text().isEmpty() && (FieldPath() != triedPath_ || !import_->HasFile());
}

void CdlgImportXl::LoadTypedPath(bool again)
{
    // The focus leaving the field reads a new path only: a refused one would be refused at every
    // click elsewhere in the window.
    if (FieldNotRead() && (again || FieldPath() != triedPath_))
        OnFileChanged(FieldPath());
}

void CdlgImportXl::SayRowsBeyond()
{
    const std::string message = import_->RowsBeyondMessage();
    if (!message.empty())
        platform::ShowMessage(message, platform::MessageIcon::Information);
}

void CdlgImportXl::ShowState()
{
    updating_ = true;
    const bool file = import_->HasFile();
    for (QWidget* w : needFile_)
        w->setEnabled(file);
    const bool workbook = import_->IsWorkbook();
    sourceLabel_->setText(T(workbook ? 3052 : 3056));
    sheet_->setVisible(workbook);
    separator_->setVisible(!workbook);
    tab_->setVisible(!workbook);
    tab_->setChecked(import_->TabSeparated());
    separator_->setEnabled(file && !import_->TabSeparated());
    if (workbook) {
        // Refilled whenever the names differ: two workbooks with as many sheets name them apart.
        const auto names = import_->SheetNames();
        bool same = sheet_->count() == static_cast<int>(names.size());
        for (int i = 0; same && i < sheet_->count(); ++i)
            same = sheet_->itemText(i).toStdString() == names[static_cast<std::size_t>(i)];
        if (!same) {
            sheet_->clear();
            for (const auto& n : names)
                sheet_->addItem(QString::fromStdString(n));
        }
        sheet_->setCurrentIndex(import_->Sheet());
    }
    firstRow_->setValue(import_->FirstRow());
    lastRow_->setValue(import_->LastRow());
    leftOut_->setText(QString::fromStdString(import_->RowsLeftOutMessage()));
    leftOut_->setVisible(!leftOut_->text().isEmpty());
    header_->setChecked(import_->Header());
    updating_ = false;
    ShowPreview();
    ShowMapping();
}

void CdlgImportXl::ShowPreview()
{
    // The columns change with every preview: a new list takes the old one's place.
    const int width = preview_ != nullptr ? std::max(preview_->viewport()->width(), 500) : 540;
    delete preview_;
    preview_ = new CXListCtrl(this);
    preview_->setObjectName("1876");
    preview_->SetControlId(kPreview);
    preview_->setMinimumSize(560, 120);
    previewSlot_->addWidget(preview_);
    preview_->InsertColumn(0, GetText(3061), controls::ColumnAlignment::Left, width / 10);
    const auto& columns = import_->PreviewColumns();
    for (std::size_t j = 0; j < columns.size(); ++j)
        preview_->InsertColumn(static_cast<int>(j) + 1, columns[j], controls::ColumnAlignment::Left, std::max(width / 5, 120));
    int row = 0;
    for (const auto& r : import_->PreviewRows()) {
        preview_->InsertItem(row, r.label, platform::Colour::black(), kRowNumberBackground);
        for (std::size_t j = 0; j < r.cells.size(); ++j)
            preview_->SetItemText(row, static_cast<int>(j) + 1, r.cells[j]);
        ++row;
    }
}

void CdlgImportXl::ShowMapping()
{
    // Without a file there is no column to choose: no combo.
    const auto& choices = import_->SourceColumns();
    for (int i = 0; i < static_cast<int>(m_targetColumns.size()); ++i) {
        const int chosen = import_->Mapping(i);
        mapping_->SetItemText(i, 1, chosen > 0 ? choices[static_cast<std::size_t>(chosen)] : "");
        mapping_->SetItemColors(i, 1, kChoiceText, kChoiceBackground);
        mapping_->SetComboBox(i, 1, import_->HasFile(), &choices, 10, chosen, false);
    }
}

void CdlgImportXl::SetFields(const TableImport::Fields& fields)
{
    m_targetColumns = fields.titles;
    m_numberFields = fields.numbers;
    m_fieldRules = fields.rules;
    m_requiredColumn = fields.required;
}

void CdlgImportXl::OnImport()
{
    // A path typed and not yet read, or refused before, is read first and shown (or refused
    // again): the rows imported are always those of the file the field names, previewed and mapped.
    if (import_ && FieldNotRead()) {
        LoadTypedPath(true);
        return;
    }
    if (!import_ || !import_->HasFile()) {
        reject(); // no file chosen: nothing imported
        return;
    }
    // A choice made in a mapping combo still open holds: the click on OK takes the combo's focus,
    // and the list applies its choice only after this has run.
    if (CXCombo* combo = mapping_->ComboEditor(); combo != nullptr && !combo->closed && combo->GetCurSel() >= 0 &&
                                                 combo->GetLBText(combo->GetCurSel()) != combo->startText)
        import_->SetMappingText(combo->row, combo->GetLBText(combo->GetCurSel()));
    // The mapping judged, the cells checked (the file read again after a refusal of its cells, so
    // that a file mended meanwhile is judged by what it now holds), then the rows imported.
    TableImport::Outcome outcome = import_->Finish(m_numberFields, m_requiredColumn, m_fieldRules);
    if (outcome.readAgain)
        ShowState(); // the file as read again, or no file when it can no longer be read
    if (!outcome.imported) {
        platform::ShowMessage(outcome.refusal, platform::MessageIcon::Warning);
        return;
    }
    m_importedRows = std::move(outcome.rows);
    for (const std::string& notice : outcome.notices)
        platform::ShowMessage(notice, platform::MessageIcon::Information);
    accept();
}
