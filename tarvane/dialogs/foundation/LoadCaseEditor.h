#pragma once
// The footing's load cases as the load grid shows and edits them, without any window: which columns
// the input mode, the standard and the shape show, the text of each cell, and what an edit, an
// added or deleted case, "Terminer" and "Annuler" do to the project's footing.
//
//   LoadCaseEditor editor(CurrentProject());
//   editor.AddCase();
//   editor.StoreCell(0, LoadCaseEditor::kFz, "1200,5");
//   editor.Cancel();   // the footing as it was at opening
//
// Every edit is written to the footing at once; a copy taken at opening is put back by "Annuler".

#include <string>
#include <utility>
#include <vector>

#include "tarvane/dialogs/soil/TableImport.h"
#include "tarvane/model/Projet.h"

class LoadCaseEditor {
public:
    enum Column {
        kState = 0, kFx, kFy, kFz, kMx, kMy, kPressure, kMagnitude, kEccB, kEccL, kInclination, kDuration, kMed,
        kColumnCount
    };

    explicit LoadCaseEditor(CProjet& project);

    int CaseCount() const { return project_.Fondation.GetLoadCaseCount(); }
    bool FrenchStandard() const { return project_.ConfigSortie.g_standard == 10; }
    bool AnySeismicCase() const;

    // The columns shown, in order, column 0 always first.
    std::vector<int> VisibleColumns() const;
    // The header's text id of a column, 0 for the headers written in the grid itself.
    int HeaderText(int column) const;
    std::string HeaderLiteral(int column) const;
    // The texts of a choice column (0, 11 and 12), empty for a number column.
    std::vector<std::string> Choices(int column) const;
    bool IsChoice(int column) const { return column == kState || column == kDuration || column == kMed; }
    // The cell as the grid shows it: a number in its shortest text, a choice's text, an empty
    // choice for an index outside its list (kept as stored), "-" for a moment choice that does not apply.
    std::string CellText(int row, int column) const;
    bool CellEditable(int row, int column) const;

    // A typed or chosen value: numbers rounded to 3 decimals, a decimal comma read as a point;
    // a text that is not a number, or a choice outside its list, stores nothing (false).
    bool StoreCell(int row, int column, const std::string& text);
    // Switches the input mode at once; every value of every case stays.
    void SetInputMode(int mode);
    void AddCase();
    // Deletes each row covered by the ranges (first, last) once; false when none was deleted.
    bool DeleteRows(const std::vector<std::pair<int, int>>& ranges);
    void DeleteAll();

    // Inverts the sign of a number cell showing `shown` (stored rounded); choice columns are left alone.
    bool InvertSign(int row, int column, double shown);

    // A copied limit state (column 0) or duration (column 11): its text and column, kept when the grid
    // is rebuilt. Copying one replaces the other.
    bool Copy(int row, int column);
    bool HasCopy(int column) const { return copiedColumn_ == column; }
    const std::string& CopiedText() const { return copiedText_; }
    // Gives the copied value to the copied column of each row once; the copy stays.
    void PasteToRows(const std::vector<int>& rows);
    // Gives it to every case, then forgets it.
    void PasteToAll();

    // The names of the columns an import fills, in their order, for the current mode, standard and shape.
    std::vector<std::string> ImportTitles() const;
    // Appends one case per imported row (texts in the order of ImportTitles): the first text a name
    // of the limit-state or situation list, the blanks around it aside (an empty one the list's first),
    // every other text a whole finite number (a decimal comma read as a point, an empty one 0),
    // stored unrounded. A row whose texts are all blank, whose state names none of the list, or
    // with a value that is not wholly a finite number ("inf", "nan", "1e999", "0x10", "12 kN"), adds
    // nothing (the import window refuses such cells first); the count of such rows is returned.
    int ImportRows(const std::vector<std::vector<std::string>>& rows);
    // The import's fields: the titles above, the state a name of its list (an empty one its first),
    // every other field a value.
    TableImport::Fields ImportFields() const;

    // "Terminer": the load-check flag, the input mode and the reference-stress method; the document modified.
    void Finish(bool checkLoads, int inputMode, int method);
    // "Annuler": the footing as it was at opening.
    void Cancel();

private:
    CProjet& project_;
    CFondation snapshot_;
    int copiedColumn_ = -1;
    std::string copiedText_;
};
