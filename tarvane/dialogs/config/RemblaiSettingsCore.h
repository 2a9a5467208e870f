#pragma once
// The embankment's calculation settings as their dialog edits them: result points, result times and
// consolidation targets (lists that change the configuration at once), the settlement method and
// correction coefficient (at once too), and the depths, layer count, secondary start and time step
// (on OK). Cancel puts back the whole configuration of the opening, the contour settings included.
//
//   RemblaiSettingsCore core(g_ConfigSortie, g_ConfigSortie.g_testKind, g_Remblai.bInfini);
//   core.SetText(RemblaiSettingsCore::kX, "12,5"); core.AddPoint();
//   if (core.Ok().closed) ...

#include <map>
#include <string>
#include <vector>

#include "tarvane/model/ConfigSortie.h"

class RemblaiSettingsCore {
public:
    enum List { Points = 1865, Times = 1866, Targets = 1867 };
    static constexpr int kX = 1802, kY = 1804, kNewTime = 1803, kNewTarget = 1806, kDepth = 1805, kLayers = 1807,
                         kSecondary = 1808, kTimeStep = 1809;
    static constexpr int kLayersText = 43107;   // a layer count that is no whole number of at least 1
    static constexpr int kTimeStepText = 43108; // a time step of 0 or less

    RemblaiSettingsCore(CConfigSortie& config, int testKind, bool infinite);

    bool Pressuremeter() const { return pressuremeter_; }
    bool Infinite() const { return infinite_; }

    std::string Text(int control) const;
    void SetText(int control, const std::string& text) { texts_[control] = text; }
    int timeUnit = 0, targetKind = 0, secondaryUnit = 0, stepUnit = 4; // drop-list positions
    int Method() const { return config_.nSettlementMethod == 13 ? 1 : 0; }
    int Correction() const { return config_.nEmbankmentCorrection; }
    void ChooseMethod(int position) { config_.nSettlementMethod = position == 1 ? 13 : 12; }
    void ChooseCorrection(int position) { config_.nEmbankmentCorrection = position; }
    bool DepthShown() const { return config_.nSettlementMethod != 13; }

    // The "-->" buttons: 0 when added, else the field that is not a number (reported).
    int AddPoint();
    int AddTime();
    int AddTarget();
    void DeleteRow(List list, int row);
    void DeleteAll(List list);
    void Sort(List list);
    void AppendDefault(List list);

    int RowCount(List list) const;
    std::string CellText(List list, int row, int column) const;
    int Code(List list, int row) const; // unit or kind of a time or target row
    // An edited value cell (rounded to 3 decimals); false, nothing changed, for a text that is no number.
    // A text that is no number keeps the value and says so, naming `columnName` (the cell's heading).
    bool CellEdited(List list, int row, int column, const std::string& text, const std::string& columnName = {});
    void CodeChosen(List list, int row, int position);

    struct Finished {
        bool closed = false;
        int focus = 0;
    };
    // Checks every field (numbers, a layer count of at least 1, a positive time step), then stores.
    Finished Ok();
    void Cancel() { config_ = opening_; }
    // After the contour settings were cancelled: their ramp as this dialog found it.
    void RestoreIsoSettings();

private:
    CConfigSortie& config_;
    CConfigSortie opening_;
    bool pressuremeter_;
    bool infinite_;
    std::map<int, std::string> texts_;
};
