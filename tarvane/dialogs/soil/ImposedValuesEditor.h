#pragma once
// The editor behind the imposed-values window: depth intervals of one sounding where qs and/or the
// bearing factor are imposed. It edits the list in place and keeps the list of the opening for
// "Annuler". No window: the form moves texts in and out.

#include <string>
#include <vector>

#include "tarvane/model/Projet.h"

namespace imposed_ids {
constexpr int kTop = 1523;
constexpr int kBottom = 1787;
constexpr int kQsCheck = 1526;
constexpr int kQs = 1525;
constexpr int kKpCheck = 1528;
constexpr int kKp = 1524;
constexpr int kAdd = 1522;
constexpr int kList = 1520;
constexpr int kDeleteSelected = 1530;
constexpr int kDeleteAll = 1488;
} // namespace imposed_ids

class ImposedValuesEditor {
public:
    ImposedValuesEditor(CValImposees& target, const CModeCote& mode);

    std::string Text(int control) const;
    void SetText(int control, const std::string& text);
    bool qsImposed = false;
    bool kpImposed = false;

    // "-->": the interval added; else the field to focus (0 after a message).
    struct Step {
        bool done = false;
        int focus = 0;
    };
    Step Add();
    // The end of a cell edit; a text equal to what the cell showed stores nothing. False when a depth
    // cell held no number: the interval is left as it was, for the window to say so.
    bool CellEdited(int row, int column, const std::string& text);
    // False (message 10117) when row names no interval.
    bool DeleteSelected(int row);
    void DeleteAll();
    // OK: false while a field does not hold a number (focus there); else the project is marked modified.
    Step Ok();
    void Cancel();

    int RowCount() const { return target_.Count(); }
    std::string CellText(int row, int column) const;
    bool Imposed(int row, int column) const;
    std::vector<std::string> ColumnTitles() const;
    // Text ids of the bearing-factor label and column by the structure: rigid inclusions, else the test kind.
    static int BearingLabelId();
    static int BearingColumnId();
    static int BearingCheckId();

private:
    double ToDepth(double x) const { return elevation_ ? reference_ - x : x; }
    int ReadFields(double values[4]);

    CValImposees& target_;
    CValImposees snapshot_;
    bool elevation_ = false;
    double reference_ = 0.0;
    std::string texts_[4];
};
