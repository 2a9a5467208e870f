/*
 * Edits a footing's load cases, held as parallel vectors in the project's CFondation where one
 * index means one case. The grid's column numbers drive everything: they select the visible
 * columns, the headers, the cell texts and the place a typed value is stored. Choice columns
 * travel as texts and are turned back into list positions, which are the stored codes. Edits reach
 * the project at once, so cancelling relies on the footing copied by the constructor. An import
 * checks a whole row before it appends a case.
 */
#include "tarvane/dialogs/foundation/LoadCaseEditor.h"

#include <algorithm>
#include <set>

#include "platform/core/NumberText.h"
#include "tarvane/controls/NumericFilter.h"
#include "tarvane/dialogs/foundation/FootingEditor.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"

namespace {

// Works on its own copy of the text, so the caller's string keeps its comma.
bool ReadNumber(std::string text, double& value)
{
    for (char& c : text)
        if (c == ',')
            c = '.';
    return platform::ParseDouble(text, value);
}

// The position in each list is the code stored in the case: situation 5, the last entry, is the
// one tested as seismic. Reordering a list would change the meaning of stored cases.
const int kSituationTexts[] = {1400, 1404, 1405, 1401, 1402, 1403};
const int kStateTexts[] = {1388, 1389};
const int kDurationTexts[] = {1407, 1408};

std::string Choice(const std::vector<std::string>& list, int index)
{
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : std::string();
}

int Find(const std::vector<std::string>& list, const std::string& text)
{
    const auto it = std::find(list.begin(), list.end(), text);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

} // namespace

// Copies the whole footing before any edit; the project itself is held by reference and must
// outlive the editor.
LoadCaseEditor::LoadCaseEditor(CProjet& project) : project_(project), snapshot_(project.Fondation) {}

bool LoadCaseEditor::AnySeismicCase() const
{
    const std::vector<int>& s = project_.Fondation.vSituation;
    return std::find(s.begin(), s.end(), 5) != s.end();
}

// Mode, standard and shape each add their own columns. Mode 0 with standard 10, shape 1 and a
// seismic case collects 0, 1, 3, 5, 2, 4, 12.
std::vector<int> LoadCaseEditor::VisibleColumns() const
{
    const CFondation& f = project_.Fondation;
    const bool squareOrRectangle = FrenchStandard() && (f.nForme == 0 || f.nForme == 1);
    std::vector<int> columns{kState};
    switch (f.nModeSaisieCharges) {
    case 0:
        columns.insert(columns.end(), {kFx, kFz, kMy});
        if (squareOrRectangle) {
            columns.insert(columns.end(), {kFy, kMx});
            if (AnySeismicCase())
                columns.push_back(kMed);
        }
        break;
    case 1:
        columns.insert(columns.end(), {kMagnitude, kEccB, kInclination});
        if (squareOrRectangle)
            columns.push_back(kEccL);
        break;
    case 2: columns.insert(columns.end(), {kPressure, kInclination}); break;
    default: break;
    }
    // The duration column depends on the foundation kind, not on the input mode.
    const int kind = project_.ConfigSortie.g_foundationKind;
    if (FrenchStandard() && kind != 0 && kind != 1)
        columns.push_back(kDuration);
    // The columns were appended group by group; sorting restores the enum order, which keeps the
    // state column (0) first.
    std::sort(columns.begin(), columns.end());
    return columns;
}

int LoadCaseEditor::HeaderText(int column) const
{
    const CFondation& f = project_.Fondation;
    switch (column) {
    case kState: return 1378;
    case kMagnitude: return 1380;
    case kEccB:
        // The header changes when the second eccentricity column is shown beside this one, under
        // the same condition as in VisibleColumns.
        return f.nModeSaisieCharges == 1 && FrenchStandard() && (f.nForme == 0 || f.nForme == 1) ? 1383 : 1381;
    case kEccL: return 1384;
    case kInclination: return 1382;
    case kDuration: return 1406;
    default: return 0;
    }
}

std::string LoadCaseEditor::HeaderLiteral(int column) const
{
    // Indexed by Column, so the order must follow the enum. The blank entries belong to columns
    // whose header comes from the text table.
    static const char* const names[] = {"", "Fx (kN)", "Fy (kN)", "Fz (kN)", "Mx (kN.m)", "My (kN.m)", "q (kPa)",
                                        "", "", "", "", "", "Calcul Med (m)"};
    if (const int id = HeaderText(column))
        return GetText(id);
    return column >= 0 && column < kColumnCount ? names[column] : "";
}

std::vector<std::string> LoadCaseEditor::Choices(int column) const
{
    std::vector<std::string> list;
    if (column == kState) {
        // The standard decides both the list and the vector holding its index: vSituation for
        // standard 10, vEtatLimite otherwise. CellText, StoreCell and ImportRows make the same
        // choice.
        if (FrenchStandard())
            for (int id : kSituationTexts)
                list.push_back(GetText(id));
        else
            for (int id : kStateTexts)
                list.push_back(GetText(id));
    } else if (column == kDuration) {
        for (int id : kDurationTexts)
            list.push_back(GetText(id));
    } else if (column == kMed) {
        list = {"Avec My", "Avec Mx et My"};
    }
    return list;
}

std::string LoadCaseEditor::CellText(int row, int column) const
{
    const CFondation& f = project_.Fondation;
    if (row < 0 || row >= CaseCount())
        return {};
    const auto i = static_cast<std::size_t>(row);
    const CTorseur& t = f.vTorseurs[i];
    switch (column) {
    case kState: return Choice(Choices(kState), FrenchStandard() ? f.vSituation[i] : f.vEtatLimite[i]);
    case kFx: return FieldText(t.dFx);
    case kFy: return FieldText(t.dFy);
    case kFz: return FieldText(t.dFz);
    case kMx: return FieldText(t.dMx);
    case kMy: return FieldText(t.dMy);
    case kPressure: return FieldText(f.vPression[i]);
    case kMagnitude: return FieldText(f.vCharge[i]);
    case kEccB: return FieldText(f.vExcentriciteB[i]);
    case kEccL: return FieldText(f.vExcentriciteL[i]);
    case kInclination: return FieldText(f.vInclinaison[i]);
    // The flag is stored the other way round from the list position: true is entry 0, false is
    // entry 1. StoreCell reverses this.
    case kDuration: return Choice(Choices(kDuration), f.vbCourtTerme[i] ? 0 : 1);
    case kMed: return f.vSituation[i] == 5 ? Choice(Choices(kMed), t.bMxEtMy ? 1 : 0) : "-";
    default: return {};
    }
}

// Only the moment choice depends on the row: it applies to cases with situation 5, the same ones
// for which CellText shows a choice instead of "-".
bool LoadCaseEditor::CellEditable(int row, int column) const
{
    if (column != kMed)
        return true;
    return row >= 0 && row < CaseCount() && project_.Fondation.vSituation[static_cast<std::size_t>(row)] == 5;
}

// Returns false before anything is written when the row, column or text is refused, so the old
// value stays.
bool LoadCaseEditor::StoreCell(int row, int column, const std::string& text)
{
    CFondation& f = project_.Fondation;
    if (row < 0 || row >= CaseCount() || column < 0 || column >= kColumnCount)
        return false;
    const auto i = static_cast<std::size_t>(row);
    if (IsChoice(column)) {
        const int index = Find(Choices(column), text);
        if (index < 0)
            return false;
        if (column == kState)
            (FrenchStandard() ? f.vSituation[i] : f.vEtatLimite[i]) = index;
        else if (column == kDuration)
            f.vbCourtTerme[i] = index != 1;
        else
            f.vTorseurs[i].bMxEtMy = index == 1;
        return true;
    }
    double value = 0.0;
    if (!ReadNumber(text, value))
        return false;
    // A typed "2,34567" is stored as 2.346.
    value = RoundToDecimals(value, 3);
    CTorseur& t = f.vTorseurs[i];
    // Indexed by Column from kFx (1) to kInclination (10). The null slot 0 and the columns past
    // the end are choice columns, which have already returned above.
    double* const targets[] = {nullptr, &t.dFx, &t.dFy, &t.dFz, &t.dMx, &t.dMy, &f.vPression[i], &f.vCharge[i],
                               &f.vExcentriciteB[i], &f.vExcentriciteL[i], &f.vInclinaison[i]};
    *targets[column] = value;
    return true;
}

void LoadCaseEditor::SetInputMode(int mode)
{
    project_.Fondation.nModeSaisieCharges = mode;
}

// Every per-case vector grows by one entry here, because all of them are read with the same row
// index. A new per-case vector must be added here and in DeleteAll. The false duration flag shows
// as the second duration choice.
void LoadCaseEditor::AddCase()
{
    CFondation& f = project_.Fondation;
    f.vCharge.push_back(0.0);
    f.vEtatLimite.push_back(0);
    f.vSituation.push_back(0);
    f.vInclinaison.push_back(0.0);
    f.vExcentriciteB.push_back(0.0);
    f.vExcentriciteL.push_back(0.0);
    f.vbCourtTerme.push_back(false);
    f.vTorseurs.emplace_back();
    f.vPression.push_back(0.0);
}

// The set merges overlapping ranges and accepts reversed ones: (3,1) and (2,4) give rows 1 to 4,
// each deleted once.
bool LoadCaseEditor::DeleteRows(const std::vector<std::pair<int, int>>& ranges)
{
    std::set<int> rows;
    for (const auto& [first, last] : ranges)
        for (int r = std::min(first, last); r <= std::max(first, last); ++r)
            rows.insert(r);
    bool any = false;
    // Going from the highest row down keeps the remaining indices valid, since a deletion shifts
    // only the rows after it. DeleteLoadCase stands before the ||, so it still runs once a
    // deletion has succeeded.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        any = project_.Fondation.DeleteLoadCase(*it) || any;
    return any;
}

void LoadCaseEditor::DeleteAll()
{
    CFondation& f = project_.Fondation;
    f.vCharge.clear();
    f.vEtatLimite.clear();
    f.vSituation.clear();
    f.vInclinaison.clear();
    f.vExcentriciteB.clear();
    f.vExcentriciteL.clear();
    f.vbCourtTerme.clear();
    f.vTorseurs.clear();
    f.vPression.clear();
}

// Takes the displayed value rather than the stored one and goes through StoreCell, so the result
// is rounded like a typed number.
bool LoadCaseEditor::InvertSign(int row, int column, double shown)
{
    if (column < kFx || column > kInclination)
        return false;
    return StoreCell(row, column, FieldText(-shown));
}

// Keeps the text rather than the code, so a paste looks it up again in the list valid at that
// moment.
bool LoadCaseEditor::Copy(int row, int column)
{
    if ((column != kState && column != kDuration) || row < 0 || row >= CaseCount())
        return false;
    copiedColumn_ = column;
    copiedText_ = CellText(row, column);
    return true;
}

void LoadCaseEditor::PasteToRows(const std::vector<int>& rows)
{
    if (copiedColumn_ < 0)
        return;
    // The set drops repeated rows; StoreCell ignores rows out of range.
    for (int row : std::set<int>(rows.begin(), rows.end()))
        StoreCell(row, copiedColumn_, copiedText_);
}

void LoadCaseEditor::PasteToAll()
{
    if (copiedColumn_ < 0)
        return;
    for (int row = 0; row < CaseCount(); ++row)
        StoreCell(row, copiedColumn_, copiedText_);
    // Column -1 means nothing is copied, which makes a later paste do nothing.
    copiedColumn_ = -1;
    copiedText_.clear();
}

// This order is the one ImportRows reads by position, and it is not the grid's: in mode 1 the
// inclination comes before the eccentricities, while the grid shows it after them.
std::vector<std::string> LoadCaseEditor::ImportTitles() const
{
    const CFondation& f = project_.Fondation;
    const bool squareOrRectangle = FrenchStandard() && (f.nForme == 0 || f.nForme == 1);
    std::vector<std::string> titles{GetText(1378)};
    switch (f.nModeSaisieCharges) {
    case 0:
        titles.push_back("Fx (kN)");
        if (squareOrRectangle)
            titles.insert(titles.end(), {"Fy (kN)", "Fz (kN)", "Mx (kN.m)"});
        else
            titles.push_back("Fz (kN)");
        titles.push_back("My (kN.m)");
        break;
    case 1:
        titles.push_back(GetText(FrenchStandard() ? 1380 : 1379));
        titles.push_back(GetText(1382));
        if (FrenchStandard() && f.nForme != 2 && f.nForme != 3) {
            titles.push_back(GetText(1383));
            titles.push_back(GetText(1384));
        } else {
            titles.push_back(GetText(1381));
        }
        break;
    case 2:
        titles.push_back("q (kPa)");
        titles.push_back(GetText(1382));
        break;
    default: break;
    }
    return titles;
}

TableImport::Fields LoadCaseEditor::ImportFields() const
{
    TableImport::Fields fields;
    fields.titles = ImportTitles();
    fields.numbers.assign(fields.titles.size(), true);
    // The state is the one text field. Index 0 exists in every mode because the state title is
    // added before the switch.
    fields.numbers[0] = false;
    if (const std::vector<std::string> states = Choices(kState); !states.empty())
        fields.rules = {{states, states.front()}};
    return fields;
}

int LoadCaseEditor::ImportRows(const std::vector<std::vector<std::string>>& rows)
{
    CFondation& f = project_.Fondation;
    const bool squareOrRectangle = FrenchStandard() && (f.nForme == 0 || f.nForme == 1);
    const ImportedChoices states(Choices(kState));
    int skipped = 0;
    for (const std::vector<std::string>& row : rows) {
        const bool blank = std::all_of(row.begin(), row.end(), [](const std::string& t) { return IsBlankCell(t); });
        if (blank) {
            ++skipped;
            continue;
        }
        // Every cell after the state is a value: one that is not wholly a finite number refuses the
        // row; an empty one is 0. The state must be a name of its list: an empty one is the first.
        std::vector<double> read(row.size(), 0.0);
        // A blank state becomes code 0, the first of the list; a name not found gives a negative
        // index and refuses the row.
        const int state = row.empty() || IsBlankCell(row[0]) ? 0 : states.IndexOf(row[0]);
        bool refused = state < 0;
        // The read comes before the ||, so each cell is converted even after an earlier one
        // failed.
        for (std::size_t k = 1; k < row.size(); ++k)
            refused = !ReadImportedNumber(row[k], read[k]) || refused;
        if (refused) {
            ++skipped;
            continue;
        }
        // A row shorter than the titles is accepted, its absent cells counting as 0: a state
        // followed by "100,5" in mode 2 gives pressure 100.5 and inclination 0.
        auto number = [&](std::size_t k) { return k < read.size() ? read[k] : 0.0; };
        // The case is added only after the whole row has passed, so a refused row leaves no
        // partial case behind.
        AddCase();
        const auto i = static_cast<std::size_t>(CaseCount() - 1);
        (FrenchStandard() ? f.vSituation[i] : f.vEtatLimite[i]) = state;
        // Taken after AddCase, because growing the vector can move its elements.
        CTorseur& t = f.vTorseurs[i];
        switch (f.nModeSaisieCharges) {
        case 0:
            t.dFx = number(1);
            if (squareOrRectangle) {
                t.dFy = number(2), t.dFz = number(3), t.dMx = number(4), t.dMy = number(5);
            } else {
                t.dFz = number(2), t.dMy = number(3);
            }
            break;
        case 1:
            f.vCharge[i] = number(1);
            f.vInclinaison[i] = number(2);
            f.vExcentriciteB[i] = number(3);
            if (squareOrRectangle)
                f.vExcentriciteL[i] = number(4);
            break;
        case 2:
            f.vPression[i] = number(1);
            f.vInclinaison[i] = number(2);
            break;
        default: break;
        }
    }
    return skipped;
}

// The cell values are already in the footing, so only the settings passed in remain to be stored.
void LoadCaseEditor::Finish(bool checkLoads, int inputMode, int method)
{
    project_.Fondation.bChargesSaisies = checkLoads;
    project_.Fondation.nModeSaisieCharges = inputMode;
    project_.ConfigSortie.nRefStressMethod = method;
    if (g_document != nullptr)
        g_document->SetModifiedFlag(true);
}

// Restores the cases and the input mode, both part of the footing; ConfigSortie is not in the
// snapshot. The snapshot is copied, so it stays usable.
void LoadCaseEditor::Cancel()
{
    project_.Fondation = snapshot_;
}
