#pragma once
// What the results show: the methods computed and shown for the current mode (one box per method
// flag of the configuration, the seismic checks one of three, the load case shown), and, for a
// series of calculations, the values whose detailed sheets are shown. Both edit their project
// objects only on OK; Cancel changes nothing.
//
//   MethodChoiceCore methods(g_ConfigSortie, MethodModeOf(CurrentProject()));
//   methods.SetChecked(1230, true);          // CNJOG: the two other seismic boxes go off
//   methods.Store(g_ConfigSortie);
//
//   SeriesSheetsCore sheets(g_ChoixFeuilleAffichage, g_ConfigSortie);
//   sheets.allSheets = false; sheets.allParam1 = false; sheets.values1 = "1,5 ; 2";
//   if (sheets.Store(g_ChoixFeuilleAffichage).stored) NumberSeriesNotePages();

#include <map>
#include <string>
#include <vector>

#include "tarvane/model/ChoixFeuilleAffichage.h"
#include "tarvane/model/ConfigSortie.h"

class CProjet;

struct MethodMode {
    int module = 0;
    int foundationKind = 0;
    int testKind = 0;
    int standard = 0;
    int calcKind = 0;
    bool columnsUnderFooting = false;
    bool footingLoadList = false; // the footing is checked against its list of load cases
    int loadCaseCount = 0;
};
MethodMode MethodModeOf(const CProjet& project);

class MethodChoiceCore {
public:
    // The CNJOG seismic check's box shows its name as it stands.
    static constexpr const char* kCnjogText = "Sismique - CNJOG (12/10/2022)";

    struct Box {
        int id;                     // 1219 to 1230
        bool CConfigSortie::*flag;  // the flag it shows
        int textId;                 // 0: kCnjogText
    };

    MethodChoiceCore(const CConfigSortie& config, const MethodMode& mode);

    // The boxes shown for the mode, in their order on the dialog.
    const std::vector<Box>& Boxes() const { return boxes_; }
    bool Checked(int box) const;
    // Checks or clears a box; a seismic box checked clears the two others where the three are shown.
    void SetChecked(int box, bool on);

    bool LoadListShown() const { return mode_.module == 0 && mode_.foundationKind == 0 && mode_.footingLoadList; }
    int LoadPosition() const { return loadPosition_; }
    void ChooseLoad(int position) { loadPosition_ = position; }

    // Writes the boxes into their flags (piles: the traction box into every traction flag of the test
    // kind and the compression box into both compression flags, a box not shown writing false; the
    // Bowles flag takes its box also when it is not shown), the load case shown, and marks the
    // document modified.
    void Store(CConfigSortie& config) const;

private:
    bool SeismicExclusive() const;
    MethodMode mode_;
    std::vector<Box> boxes_;
    std::map<int, bool> checked_;
    int loadPosition_ = 0;
};

class SeriesSheetsCore {
public:
    SeriesSheetsCore(const CChoixFeuilleAffichage& choice, const CConfigSortie& config);

    bool allSheets = true;  // "Toutes" (1157) or a selection (1158)
    bool allParam1 = true;  // 1161 or 1162
    bool allParam2 = true;  // 1165 or 1166
    std::string values1;    // 1163: values separated by ';'
    std::string values2;    // 1167

    struct Controls {
        bool param1Radios = false, values1 = false;
        bool secondShown = false, param2Radios = false, values2 = false;
    };
    Controls ControlStates() const;

    // The varied parameters' names in the interface language, and their ranges as text 1427 says them.
    std::string Name1() const;
    std::string Name2() const;
    std::string Range1() const;
    std::string Range2() const;

    struct Stored {
        bool stored = false;
        int focus = 0; // 1163 or 1167: a value that is not a number
    };
    // Checks the value lists in use (a decimal comma reads as a point), then stores the choice as
    // defined and marks the document modified.
    Stored Store(CChoixFeuilleAffichage& choice) const;

private:
    const CConfigSortie& config_;
};
