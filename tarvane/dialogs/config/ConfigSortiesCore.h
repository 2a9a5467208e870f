#pragma once
// The calculation and output configuration as its dialog edits it: the calculation kind, the
// parameters a series varies with their ranges, the curve to show, the settlement and bearing
// methods where the mode offers a choice, and the pile group's iteration count. Everything is
// copied when the dialog opens and written back only by a successful Store.
//
// The series parameters and the methods are kept as codes (the parameter's catalogue text id, the
// method's code); the texts are only what the lists show, so a change of language never changes a
// stored choice.
//
//   ConfigSortiesCore core(g_ConfigSortie, ConfigModeOf(CurrentProject()));
//   core.ChooseKind(1); core.ChooseParam1(0); core.SetText(ConfigSortiesCore::kMax1, "3,5");
//   if (core.Store(g_ConfigSortie).stored) ...

#include <map>
#include <string>
#include <vector>

#include "tarvane/model/ConfigSortie.h"

class CProjet;

// What the dialog needs to know of the current mode.
struct ConfigMode {
    int module = 0;          // 0 shallow foundations and embankments, 1 deep foundations
    int testKind = 6;
    int standard = 0;
    int foundationKind = 0;
    bool columnsUnderFooting = false; // stone columns under a footing (else under a raft)
    bool footingLoadList = false;     // the footing's load cases are entered: one curve per case
    int pileDesignModel = 1;          // NF P 94-262: 0 pile model, 1 ground model
};
ConfigMode ConfigModeOf(const CProjet& project);

class ConfigSortiesCore {
public:
    // The numeric fields by control id.
    static constexpr int kMin1 = 1073;
    static constexpr int kMax1 = 1074;
    static constexpr int kTableStep = 1079;
    static constexpr int kMin2 = 1075;
    static constexpr int kMax2 = 1076;
    static constexpr int kStep2 = 1077;
    static constexpr int kIterations = 1795;
    static constexpr int kNumberFields[] = {kMin1, kMax1, kTableStep, kMin2, kMax2, kStep2, kIterations};

    // Messages: series settings that break the rules, a method that has no code, an iteration count
    // that is no whole number of at least 1.
    static constexpr int kSeriesRulesText = 10105;
    static constexpr int kUnknownMethodText = 10106;
    static constexpr int kIterationsText = 43100;

    ConfigSortiesCore(const CConfigSortie& config, const ConfigMode& mode);

    const ConfigMode& Mode() const { return mode_; }

    // The text of a numeric field, as shown (decimal point) or as typed.
    std::string Text(int control) const;
    void SetText(int control, const std::string& text);

    // 0 detailed calculation, 1 series, 2 probabilistic approach; -1 none (a stored value outside them).
    int Kind() const { return kind_; }
    void ChooseKind(int kind);

    // "Pour différentes valeurs de :" and "Pour chaque sondage" are never checked together.
    bool UseParam2() const { return useParam2_; }
    bool PerSounding() const { return perSounding_; }
    void SetUseParam2(bool on);
    void SetPerSounding(bool on);

    // The parameter lists as catalogue text ids, in list order; the second list lacks the first choice.
    const std::vector<int>& Param1List() const { return param1List_; }
    std::vector<int> Param2List() const;
    int Param1() const { return param1_; } // catalogue code, 0 for none
    int Param2() const { return param2_; }
    int Param1Position() const;            // -1 for none
    int Param2Position() const;
    // Chooses the first parameter by list position (-1: none): the second choice is dropped when it
    // is the same parameter, and the table step takes the parameter's usual step.
    void ChooseParam1(int position);
    void ChooseParam2(int position);

    // The curve list (text ids) and the chosen position. A stored position outside the list shows no
    // selection and is kept unless the user picks an entry.
    const std::vector<int>& CurveList() const { return curveList_; }
    int CurvePosition() const { return curve_ >= 0 && curve_ < static_cast<int>(curveList_.size()) ? curve_ : -1; }
    void ChooseCurve(int position) { curve_ = position; }

    // Method lists: text ids and codes side by side; position -1 shows no selection and keeps the code.
    struct MethodEntry {
        int textId;
        int code;
    };
    const std::vector<MethodEntry>& SettlementList() const { return settlementList_; }
    const std::vector<MethodEntry>& BearingList() const { return bearingList_; }
    int SettlementPosition() const { return settlementPos_; }
    int BearingPosition() const { return bearingPos_; }
    void ChooseSettlement(int position) { settlementPos_ = position; }
    void ChooseBearing(int position) { bearingPos_ = position; }

    // What the controls show and allow in the current state.
    struct Controls {
        bool seriesRadioShown = true, probabilisticRadioShown = true;
        bool seriesRadioEnabled = true, probabilisticRadioEnabled = true;
        bool seriesFields = false;     // 1070, 1072, 1073, 1074, 1078, 1079
        bool secondFields = false;     // 1071, 1075, 1076, 1077
        bool curveEnabled = false;     // 1080
        bool settlementShown = false;  // 1090 and its label
        bool bearingShown = false;     // 1092 and its label
        bool probabilisticButton = false; // 1126
        bool iterationsShown = false;  // 1795 and its label
        bool factorsShown = false;     // 2076
        bool factorsEnabled = false;
    };
    Controls ControlStates() const;

    struct Stored {
        bool stored = false;
        int focus = 0;   // the field to put the focus on, 0 for none
        int message = 0; // the message shown, 0 for none
    };
    // Checks every field and rule, then writes the configuration; on any fault nothing is written.
    // Marks the document modified and relabels the frame's menus on success.
    Stored Store(CConfigSortie& config) const;

private:
    void FillLists(const CConfigSortie& config);

    ConfigMode mode_;
    std::map<int, std::string> texts_;
    int kind_ = 0;
    bool useParam2_ = false;
    bool perSounding_ = false;
    std::vector<int> param1List_;
    int param1_ = 0;
    int param2_ = 0;
    std::vector<int> curveList_;
    int curve_ = 0;
    std::vector<MethodEntry> settlementList_;
    std::vector<MethodEntry> bearingList_;
    int settlementPos_ = -1;
    int bearingPos_ = -1;
};
