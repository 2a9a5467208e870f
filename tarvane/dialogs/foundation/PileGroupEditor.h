#pragma once
// The pile group as its dialog edits it, without any window: the cap's fields, the soil under the
// cap, the toe connection, and the grid of piles (its columns by standard, the cell of each pile
// value, what an edit stores and which neighbouring cells it changes, and the popup commands:
// add, copy and paste a pile or a cell, apply to all, recompute the inertias, delete).
//
//   PileGroupEditor editor(CurrentProject());
//   editor.AddPile();                                   // vertical, at the origin
//   editor.StoreNumber(0, PileGroupEditor::kLength, 12); // toe depth = base level + 12
//   editor.Cancel();                                    // the group as it was at opening
//
// Every field and cell reaches the group at once; a copy taken at opening is put back by "Annuler".

#include <string>
#include <utility>
#include <vector>

#include "tarvane/model/ListeTypesPieu.h"
#include "tarvane/model/Projet.h"

class PileGroupEditor {
public:
    // Column ids: the pile value a column holds (positions differ by standard).
    enum ColumnId {
        kNumber = 0, kX = 1, kY = 2, kAzimuth = 3, kInclination = 4, kLength = 5, kType = 6, kClosestType = 7,
        kSection = 8, kWidth = 9, kSectionLength = 10, kIw = 11, kIv = 12, kIt = 13, kModulusShort = 14,
        kModulusLong = 15, kSectionFactor = 16, kPoisson = 17, kTipReduction = 18, kFrictionReduction = 19,
        kDryBoring = 20, kReamed = 21, kVibroDriven = 22, kEmbedmentFlag = 23, kEmbedment = 24, kDisplacement = 25
    };
    // Cap fields by control id.
    enum CapField { kCapFirst = 1412, kCapSecond = 1411, kCapHeight = 1409, kCapUnitWeight = 1410, kCapBase = 1037 };

    struct Cell {
        enum Kind { kValue, kReadOnly, kChoice, kCheck, kGrey, kInertia } kind = kValue;
        double number = 0.0;
        int choice = -1;                                 // position in options; -1 shows empty
        const std::vector<std::string>* options = nullptr;
        bool checked = false;
        int inertia = 0;                                 // 0 Iw, 1 Iv, 2 It
    };

    explicit PileGroupEditor(CProjet& project);

    // The column ids in grid order for the standard of the project.
    const std::vector<int>& Columns() const { return columns_; }
    int Position(int id) const;
    static int HeaderText(int id);
    static int Width(int id);
    // The caption id of the group of columns the column belongs to (first header line); 0 for none.
    int GroupText(int id) const;

    int PileCount() const;
    Cell GetCell(int row, int id) const;
    const std::vector<std::string>& TypeTexts() const { return types_.aLibelles; }
    const std::vector<std::string>& SectionTexts() const { return sections_; }

    // A typed number, a chosen text or a check, stored into the pile at once and unrounded; false
    // when nothing was stored (no such pile, a text outside its list, a column without that value).
    bool StoreNumber(int row, int id, double value);
    bool StoreChoice(int row, int id, const std::string& text);
    bool StoreCheck(int row, int id, bool checked);

    // Appends a pile: a copy of the last one, or the first pile (vertical, at the origin, the
    // embedment flag set, the toe connection given). Returns its row.
    int AddPile(int toeConnection);
    bool DeleteRows(const std::vector<std::pair<int, int>>& ranges);
    void DeleteAll();
    // 32900 Iw, 32901 Iv, 32902 It, 32903 all three, for every pile.
    void Recompute(int command);

    // Copy marks of the popup commands.
    void CopyParameters(int row, int position);
    void CopyCell(int row, int position);
    bool CanPasteParameters() const { return parameters_ && !cell_ && sourceRow_ >= 0; }
    bool CanPasteCell() const { return !parameters_ && cell_ && sourceRow_ >= 0 && sourcePosition_ >= 0; }
    bool PasteParameters(const std::vector<int>& rows);
    bool ApplyParametersToAll();
    bool PasteCell(const std::vector<int>& rows);
    bool ApplyCellToAll();

    // Cap fields: the text shown at opening, and a change stored at once (3 decimals; the base
    // level typed as the input mode shows it, then every toe moved with it). Text that is not a
    // number yet stores nothing.
    std::string CapText(int control) const;
    bool StoreCapText(int control, const std::string& text);
    bool Elevations() const;
    bool Rectangular() const { return !project_.GroupePieux.CapIsCircular(); }
    void SetShape(bool rectangular);
    void SetCohesiveSoil(bool cohesive);
    // The toe connection shown at opening: the first pile's (free without piles).
    int ToeConnection() const;
    void SetToeConnection(int connection);

    // "OK": the document marked modified; "Annuler": the group as it was at opening.
    void Finish();
    void Cancel();

private:
    bool StoreValue(int row, int id, const Cell& value);
    void SetSectionFormulas(CFondationProf& pile) const;
    CProjet& project_;
    CGroupePieux snapshot_;
    CListeTypesPieu types_;
    std::vector<std::string> sections_;
    std::vector<int> columns_;
    int standard_ = 0;
    bool parameters_ = false, cell_ = false;
    int sourceRow_ = -1, sourcePosition_ = -1;
};
