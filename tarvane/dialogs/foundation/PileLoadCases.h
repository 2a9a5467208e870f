#pragma once
// The single lateral pile's loads without any window: the load cases at the pile head (one row each)
// and the soil-displacement cases (one tab each, bound to its case by position), with what every
// edit, import, generation, added or closed tab, "OK" and "Annuler" do to the project's pile.
//
//   PileLoadCases cases(CurrentProject());
//   int k = cases.AddSoilCase();          // "δ n° 1"
//   cases.Soil(k).dPas = 0.5;
//   cases.GenerateProfile(k);
//   cases.Cancel();                       // the pile as it was at opening
//
// Every edit is written to the pile at once; a copy taken at opening is put back by "Annuler".
// Limit states and durations are stored as codes of one fixed order, whatever order the
// interface language sorts their texts in, so that a project reads the same in every language.

#include <string>
#include <utility>
#include <vector>

#include "tarvane/model/Projet.h"

class PileLoadCases {
public:
    // Load grid columns.
    enum Column { kNumber = 0, kState, kFx, kFy, kFz, kMx, kMy, kMz, kDuration, kCoef, kFlag, kColumnCount };

    explicit PileLoadCases(CProjet& project);

    CFondationProf& Pile() { return project_.FondationProf; }

    // Text ids of the codes, in code order: limit states 0 to 5 and durations 0 to 2.
    static const std::vector<int>& StateTexts();
    static const std::vector<int>& DurationTexts();
    // The codes in the order a sorted list shows their texts (alphabetical in the interface language).
    static std::vector<int> SortedCodes(const std::vector<std::string>& texts);
    static std::vector<std::string> Texts(const std::vector<int>& ids);
    // The coefficient a duration code brings: 0 gives 2.0, 2 gives 6.0, any other 1.0.
    static double DurationCoefficient(int duration);

    // --- load cases at the pile head
    int LoadCaseCount() const { return project_.FondationProf.GetLoadCaseCount(); }
    std::string CellText(int row, int column) const;
    // A typed or chosen value: numbers rounded to 3 decimals, a decimal comma read as a point; a
    // choice by its exact text. A duration chosen anew sets the coefficient of its code; choosing the
    // one already stored keeps a typed coefficient. Nothing stored (false) for a text that is not a
    // number or a choice outside its list.
    bool StoreCell(int row, int column, const std::string& text);
    bool StoreFlag(int row, bool on);
    void AddLoadCase();
    // Deletes each row covered by the ranges (first, last) once; false when none was deleted.
    bool DeleteLoadRows(const std::vector<std::pair<int, int>>& ranges);
    void DeleteAllLoadCases();
    std::vector<std::string> ImportTitles() const;
    // One case per row (texts in the order of ImportTitles): a choice matched by its exact text (its
    // default when absent), numbers read from their leading number (a decimal comma read as a point,
    // 0 without one), unrounded; a flag set by "1", "x", "oui", "yes" or "vrai". Blank rows are skipped.
    void ImportLoadRows(const std::vector<std::vector<std::string>>& rows);

    // --- soil-displacement cases
    int SoilCaseCount() const { return static_cast<int>(project_.FondationProf.vCasDeplacementSol.size()); }
    CCasDeplacementSol& Soil(int index) { return project_.FondationProf.vCasDeplacementSol.at(static_cast<std::size_t>(index)); }
    // Appends a case named "δ n° <count after adding>", every value zero, axis X, the first codes;
    // returns its index.
    int AddSoilCase();
    // Removes a case; the later ones move down by one. False for an index outside the cases.
    bool RemoveSoilCase(int index);
    // A non-empty name becomes the case's name (kept whole, however long); an empty one changes nothing.
    bool SetName(int index, const std::string& name);
    // The end of a point cell's edit: column 1 the depth, 2 the displacement, rounded to 3 decimals;
    // any other cell, or a text that is not a number, stores nothing.
    bool StorePointCell(int index, int row, int column, const std::string& text);
    // A point past the last one: 1 m deeper, same displacement ((0, 0) for the first).
    void AppendPoint(int index);
    bool DeletePoint(int index, int row);
    void DeleteAllPoints(int index);
    // "Tracer g(z)" once the user agreed to replace the points: false when the embankment data
    // cannot give a profile (the points are then kept).
    bool GenerateProfile(int index);
    // Replaces the points by the imported rows (depth, displacement), sorted by depth.
    void ImportPoints(int index, const std::vector<std::vector<std::string>>& rows);
    void SortPoints(int index);

    // "OK": the document modified. "Annuler": the pile as it was at opening.
    void Finish();
    void Cancel();

private:
    CProjet& project_;
    CFondationProf snapshot_;
};
