#pragma once
// The loads of the deep structures as their dialogs edit them, without any window:
//  - PileLoadEditor: the imposed design loads of a single pile (ten limit-state loads, or the two
//    loads of the DTU 13.2 / c-phi variant) and the load of its settlement curve;
//  - GroupLoadCaseEditor: the load cases of the pile group's cap, one row per case;
//  - StoneColumnLoad: the stress on the stone columns and its equivalent load on the footing.
//
//   PileLoadEditor editor(CurrentProject(), PileLoadEditor::kLimitStates);
//   editor.SetText(CFondationProf::CHARGE_ELU_FOND_MIN, "2");
//   if (int bad = editor.Finish(true, 0)) focus(bad);   // -2 stored, document modified

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "tarvane/dialogs/soil/TableImport.h"
#include "tarvane/model/Projet.h"

class PileLoadEditor {
public:
    enum Variant { kLimitStates, kDtu };

    PileLoadEditor(CProjet& project, Variant variant);

    Variant GetVariant() const { return variant_; }
    // The control id of the field of a load (index of CFondationProf::aCharges); 0 for a load the
    // variant does not show.
    int FieldControl(int load) const;
    // The loads the variant shows, in the order their fields are read.
    std::vector<int> Loads() const;
    // A field's text: "%g" of the stored value when given, empty otherwise, until it is typed in.
    const std::string& Text(int load) const { return texts_[static_cast<std::size_t>(load)]; }
    void SetText(int load, const std::string& text) { texts_[static_cast<std::size_t>(load)] = text; }
    bool CheckLoads() const;
    // The radio of the settlement group: the stored choice (limit-state variant); 1 for a stored
    // choice 2 and 0 otherwise (DTU variant).
    int RadioIndex() const;

    // "Terminer": every shown field read (a decimal comma reads as a point), rounded to 4 decimals,
    // given when not empty; a field left as it was shown keeps its stored value. A field that is not
    // a number shows the standard message, stores nothing and its control id is returned; 0 when
    // everything was stored and the document marked modified.
    int Finish(bool checkLoads, int radioIndex);

private:
    CProjet& project_;
    Variant variant_;
    std::array<std::string, CFondationProf::CHARGE_COUNT> texts_{};
    std::array<std::string, CFondationProf::CHARGE_COUNT> shown_{};
};

// The settlement load (kN) that a choice 0 to 4 takes from the loads; `current` for another choice.
double SettlementLoad(const CFondationProf& pile, int choice, double current);

// The load cases of the pile group's cap, or of the single laterally loaded pile's head: the same
// five parallel lists (torsor, limit state, duration, coefficient, flag) in either.
class GroupLoadCaseEditor {
public:
    enum Column { kNumber = 0, kState, kFx, kFy, kFz, kMx, kMy, kMz, kDuration, kCoefficient, kFlag, kColumnCount };
    enum Target { kPileGroup, kSinglePile };

    explicit GroupLoadCaseEditor(CProjet& project, Target target = kPileGroup);

    int CaseCount() const { return static_cast<int>(torsors_.size()); }
    static int HeaderText(int column);
    const std::vector<std::string>& StateTexts() const { return states_; }
    const std::vector<std::string>& DurationTexts() const { return durations_; }
    // The position of a case's limit state or duration in its list; -1 for a stored index outside
    // the list, which the row shows empty and keeps.
    int StateIndex(int row) const;
    int DurationIndex(int row) const;
    double Number(int row, int column) const;
    bool Flag(int row) const;

    // A chosen limit state or duration (exact text), a number or the flag, stored at once and
    // unrounded. A duration other than the one stored resets the coefficient to its default.
    // false when nothing was stored (row outside the cases, text outside the list).
    bool StoreChoice(int row, int column, const std::string& text);
    bool StoreNumber(int row, int column, double value);
    bool StoreFlag(int row, bool flag);
    static double DefaultCoefficient(int duration);

    void AddCase();
    // Deletes each case covered by the ranges (first, last) once; false when none was deleted.
    bool DeleteRows(const std::vector<std::pair<int, int>>& ranges);
    void DeleteAll();

    // The captions of the columns an import fills, in column order.
    std::vector<std::string> ImportTitles() const;
    // The limit state and duration of a new case (positions in their lists).
    static constexpr int kNewCaseState = 2;
    static constexpr int kNewCaseDuration = 0;
    // The texts an imported flag cell may hold, in any letter case: the first kFlagSetTexts set it
    // ("1", "x", a yes or true word of the four interface languages), the others clear it ("0", a no
    // or false word); an empty cell clears it too.
    static const std::vector<std::string>& FlagTexts();
    static constexpr std::size_t kFlagSetTexts = 10;
    // Replaces every case by one per imported row: a limit state or duration by its name in its list,
    // the blanks around it aside (a new case's for an empty cell), numbers that are whole finite
    // numbers (a decimal comma read as a point, 0 for an empty cell; an empty coefficient the
    // duration's default), unrounded; the flag by FlagTexts. A row with a choice that names none of
    // its list, or a number that is not wholly a finite one ("inf", "nan", "1e999", "0x10"), adds no
    // case (the import window refuses such cells first); the count of such rows is returned.
    int ImportRows(const std::vector<std::vector<std::string>>& rows);
    // The import's fields: the forces, moments and coefficient values; the state, duration and flag
    // names of their lists (an empty state or duration a new case's, an empty coefficient its
    // duration's, an empty flag unticked); the number a text of its own.
    TableImport::Fields ImportFields() const;

    // "OK" and "Vue 3D": the document marked modified; "Annuler": the group (or the pile) as it
    // was at opening.
    void Finish();
    void Cancel();

private:
    void PadLists();
    CProjet& project_;
    Target target_;
    std::vector<CTorseur>& torsors_;
    std::vector<int>& stateIndices_;
    std::vector<int>& durationIndices_;
    std::vector<double>& coefficients_;
    std::vector<bool>& flags_;
    CGroupePieux groupSnapshot_;
    CFondationProf pileSnapshot_;
    std::vector<std::string> states_;
    std::vector<std::string> durations_;
};

// The limit-state texts of the load cases under a standard (six, positions 0 to 5) and the
// duration texts (three).
std::vector<std::string> LoadCaseStateTexts(int standard);
std::vector<std::string> LoadCaseDurationTexts();

// The stress on the stone columns (kPa) and the load on the footing area (kN) kept in step.
namespace StoneColumnLoad {
// The load that a typed stress gives on length x width; false (nothing to write) for a text that is
// not a number or a stress of 0.
bool LoadFromStress(const std::string& stressText, double length, double width, double& load);
// The stress that a typed load gives; false also for an area of 0, which cannot carry it.
bool StressFromLoad(const std::string& loadText, double length, double width, double& stress);
// "Terminer": the stress rounded to 4 decimals reaches the project; false (nothing stored, the
// standard message shown) for a stress that is not a number.
bool Finish(CProjet& project, const std::string& stressText);
} // namespace StoneColumnLoad

// One soil-displacement case of the single pile, as its tab edits it.
namespace SoilDisplacement {
// The case that the tab standing after `existing` cases creates: named "δ n° <existing + 1>",
// every value zero, axis X, the first duration and limit state, curve 1.
CCasDeplacementSol NewCase(int existing);
// The number behind an edit of the tab (embankment data 1956-1963 and 1972, torsor 1981-1989);
// nullptr for another control.
double* Field(CCasDeplacementSol& c, int control);
// Whether a case holds no value given to it: no point, and every number of its embankment data and
// of its head torsor 0 (its name and its choices act on nothing). Such a case computes to zeros.
bool HoldsNoValue(const CCasDeplacementSol& c);
// "OK" of the loads window: the cases that the window made (made[i], parallel to the cases) and that
// were given no value are no cases and are removed, with their flags; their names are returned,
// joined as a list in the user's language ("A, B et C"; "" when none). The cases the project had are kept as they are.
std::string DropMadeCasesWithoutValue(std::vector<CCasDeplacementSol>& cases, std::vector<bool>& made);
// A typed depth (column 1) or displacement (column 2) of a point, rounded to 3 decimals; false,
// nothing stored, for a text that is not a number, another column or a point that is not there.
bool StorePoint(CCasDeplacementSol& c, int row, int column, const std::string& text);
// Past the last row: a point 1 m below the last with its displacement ((0, 0) for the first).
void AppendPoint(CCasDeplacementSol& c);
// Replaces the points by the imported rows (depth, displacement: the leading number of each
// text, a decimal comma read as a point, unrounded), sorted by depth. A row with a number that is
// not a finite decimal one is skipped; the count of such rows is returned.
int ImportPoints(CCasDeplacementSol& c, const std::vector<std::vector<std::string>>& rows);
// The import's fields: the depth that places each point and its displacement, both values.
TableImport::Fields ImportFields();
// The texts of the duration and limit-state choices in the order of their stored codes.
std::vector<std::string> DurationTexts();
std::vector<std::string> StateTexts();
} // namespace SoilDisplacement
