#pragma once
// The CSV export's choices: CDialConfigTableauExport chooses the output file and the tables of a
// copy of the export collection; a double click on a table opens CDialConfigColonneExport, which
// chooses its columns. Only the export flags of the copy change: what is left out is left out of
// this export only, the next one starts again from the tables of the last calculation.

#include <string>
#include <vector>

#include <QDialog>

#include "tarvane/export/ExportTableCollection.h"

class CXListCtrl;
class QLineEdit;

class CDialConfigColonneExport : public QDialog {
    Q_OBJECT
public:
    explicit CDialConfigColonneExport(std::vector<OrvaExportDatas::CExportHeader> columns, QWidget* parent = nullptr);
    const std::vector<OrvaExportDatas::CExportHeader>& Columns() const { return columns_; }
    CXListCtrl* List() const { return list_; }
    void accept() override;

private:
    void Fill();
    std::vector<OrvaExportDatas::CExportHeader> columns_;
    CXListCtrl* list_ = nullptr;
};

class CDialConfigTableauExport : public QDialog {
    Q_OBJECT
public:
    CDialConfigTableauExport(const OrvaExportDatas::CExportTableCollection& tables, const std::string& fileName,
                             QWidget* parent = nullptr);

    const OrvaExportDatas::CExportTableCollection& Tables() const { return tables_; }
    std::string FileName() const;
    CXListCtrl* List() const { return list_; }
    // The column dialog of table `row` (nothing for a two-dimensional table, which has no columns).
    void EditColumns(int row);
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Fill();
    OrvaExportDatas::CExportTableCollection tables_;
    CXListCtrl* list_ = nullptr;
    QLineEdit* file_ = nullptr;
    std::string proposed_; // the name the field was last given (proposed, or chosen in the save box)
};
