#pragma once
// CdlgImportXl: the window of the table import (TableImport). The caller names its fields, runs it
// and, when it ends with Accepted, reads one row of texts per imported line.
//
//   CdlgImportXl dialog;
//   dialog.m_targetColumns = editor.ImportTitles();
//   dialog.m_firstColumnIsElevation = ...;
//   dialog.m_requiredColumn = 0; // a row means nothing without its depth
//   if (dialog.exec() == QDialog::Accepted) use(dialog.m_importedRows);

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

#include "tarvane/dialogs/soil/TableImport.h"

class CXListCtrl;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

class CdlgImportXl : public QDialog {
    Q_OBJECT
public:
    explicit CdlgImportXl(QWidget* parent = nullptr);
    ~CdlgImportXl() override;

    std::vector<std::string> m_targetColumns;
    // A sounding's import, whose first field places each point: the window says whether it is
    // read as a depth or as an elevation. Other tables (load cases) have no such notice.
    bool m_firstColumnIsDepth = false;
    bool m_firstColumnIsElevation = false;
    // The field every imported row needs (the depth that places a sounding's point), or -1: the
    // import is refused while it is not mapped, as it is while no field is.
    int m_requiredColumn = -1;
    // The fields read as numbers (true) and as names (false), one per target (a field past the list
    // is a name). A depth or value cell that is not wholly a finite number, or any mapped cell that
    // is no plain value (a date, an error, a formula saved without its result), refuses the import,
    // naming the cell and its text, and the window stays; empty value cells are imported as 0, and
    // said.
    std::vector<bool> m_numberFields;
    // What a field's cell may hold beyond that, one per target (or fewer): the choices of a choice
    // field (a formation, a limit state), a cell naming none of them refusing the import as above;
    // what an empty cell stands for, said.
    std::vector<TableImport::FieldRule> m_fieldRules;
    std::vector<std::vector<std::string>> m_importedRows;
    // The four members above from a caller's description of its fields.
    void SetFields(const TableImport::Fields& fields);

    // The state behind the window (tests read it).
    TableImport* Import() const { return import_.get(); }
    CXListCtrl* Preview() const { return preview_; }
    CXListCtrl* Mapping() const { return mapping_; }
    // Chooses a file as the browse button does; false, with the message shown, when it gives no table
    // (the field then names it, and nothing of another file is shown or imported).
    bool OnFileChanged(const std::string& path);

    // Control ids of the window (as the named children's object names).
    static constexpr int kPath = 1867;
    static constexpr int kBrowse = 1868;
    static constexpr int kSheet = 1874;
    static constexpr int kSeparator = 1879;
    static constexpr int kFirstRow = 1870;
    static constexpr int kLastRow = 1873;
    static constexpr int kHeader = 1869;
    static constexpr int kMapping = 1866;
    static constexpr int kPreview = 1876;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    std::string FieldPath() const; // the file the path field names
    // Reads the file the field names when it is not the one shown: a path not read yet, or, asked
    // again (Enter, Terminer), one refused before and perhaps mended since.
    void LoadTypedPath(bool again);
    bool FieldNotRead() const;
    void OnImport();
    void ShowState();
    void ShowPreview();
    void ShowMapping();
    void SayRowsBeyond();

    std::unique_ptr<TableImport> import_;
    bool built_ = false;
    bool sized_ = false;
    bool updating_ = false;
    std::string triedPath_; // the path last read, or refused: the field's text is read once
    QLineEdit* path_ = nullptr;
    QLabel* sourceLabel_ = nullptr;
    QComboBox* sheet_ = nullptr;
    QLineEdit* separator_ = nullptr;
    QCheckBox* tab_ = nullptr;
    QSpinBox* firstRow_ = nullptr;
    QSpinBox* lastRow_ = nullptr;
    QCheckBox* header_ = nullptr;
    CXListCtrl* mapping_ = nullptr;
    CXListCtrl* preview_ = nullptr;
    QVBoxLayout* previewSlot_ = nullptr;
    QLabel* notice_ = nullptr;
    QLabel* leftOut_ = nullptr;
    QPushButton* ok_ = nullptr;
    std::vector<QWidget*> needFile_;
};
