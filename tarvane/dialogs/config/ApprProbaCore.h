#pragma once
// The probabilistic approach settings as their dialog edits them: the coefficient of variation of
// every point value of the current sounding of the mode (a list of columns), the uniform-α and
// stone-column groups, the output law, the bearing-capacity and settlement questions with their
// targets, and the pile sounding shown. Changing the sounding writes the list into the store;
// Cancel puts back the whole store of the opening.
//
//   ApprProbaCore core(CurrentProject());
//   core.CellEdited(0, 2, "12,5");      // row 0, first deviation column
//   core.SetText(ApprProbaCore::kSettlementTarget, "2");
//   if (core.Ok().closed) ...

#include <map>
#include <string>
#include <vector>

#include "tarvane/model/StockApprProba.h"

class CProjet;
class CValPressio;

class ApprProbaCore {
public:
    static constexpr int kSettlementTarget = 1131, kBearingTarget = 1139, kAlphaMean = 1042, kAlphaDeviation = 1118;
    static constexpr int kColumnMeans[5] = {1043, 1044, 1045, 1046, 1048};     // diameter, Eoed, φ, Pl*, rheology
    static constexpr int kColumnDeviations[5] = {1141, 1145, 1149, 1153, 1161};

    explicit ApprProbaCore(CProjet& project);

    // Store kind of the sounding whose points the list shows; -1 when the mode has none.
    int Kind() const { return kind_; }
    bool Shallow() const;
    bool StoneColumns() const { return kind_ == 7; }
    bool RigidInclusions() const { return kind_ == 8; }
    bool BearingTargetEnabled() const;
    // The sounding number (piles under NF P 94-262 with the pile model).
    bool SoundingShown() const;
    int SoundingCount() const;
    int SoundingIndex() const;
    // Writes the list into the store, then shows sounding `index` (clamped) of the pile kind.
    void SelectSounding(int index);

    // The list: column 0 the depth, then pairs of a value column of the sounding (read-only) and its
    // coefficient (editable).
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    int HeaderText(int column) const { return columns_[static_cast<std::size_t>(column)].header; }
    bool DeviationColumn(int column) const;
    int RowCount() const;
    std::string CellText(int row, int column) const;
    bool Editable(int row, int column) const;
    // An edited coefficient, rounded to 4 decimals; false (reported, the value kept) for a text that is
    // no number.
    bool CellEdited(int row, int column, const std::string& text, const std::string& columnName = {});

    // The uniform-α group (shown instead of an α column) and the stone-column group.
    bool AlphaGroupShown() const { return alpha_ != nullptr; }
    int AlphaLabel() const { return kind_ == 4 ? 1150 : 1121; }
    bool ColumnGroupShown() const { return StoneColumns(); }
    bool DiameterRowShown() const;

    std::string Text(int control) const;
    void SetText(int control, const std::string& text) { texts_[control] = text; }

    // Questions 0 to 3 (-1: none checked) and the unit after each target.
    int bearingQuery = 0;
    int settlementQuery = 0;
    std::string BearingUnit() const;
    std::string SettlementUnit() const;
    // Output law position 0 to 2, -1 for none.
    int outputLaw = 1;

    struct Finished {
        bool closed = false;
        int focus = 0; // the field that is no number
    };
    // Checks every field, then stores the questions, law, targets, deviations and the list.
    Finished Ok();
    // The store and the pile sounding as they were at the opening.
    void Cancel();

private:
    enum class Store { Depth, Value, Table, PerSounding, PerPoint };
    struct Column {
        int header = 0;
        Store store = Store::Depth;
        int value = 0;                       // value column of the sounding
        int table = -1;                      // Store::Table
        std::vector<double>* list = nullptr; // Store::PerSounding, Store::PerPoint
    };
    const CValPressio* Sounding() const;
    int ListIndex() const;
    void Build();
    void WriteBack();

    CProjet& project_;
    CStockApprProba& store_;
    CStockApprProba backup_;
    int kind_ = -1;
    int openingSounding_ = 0;
    std::vector<Column> columns_;
    std::vector<std::vector<double>> working_; // one per column; empty for depth and value columns
    std::vector<double>* alpha_ = nullptr;     // the per-sounding coefficient of the uniform α
    std::map<int, std::string> texts_;
};
