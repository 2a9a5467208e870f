/*
 * Applies what a user types about foundation loads to the project, with no window involved. The
 * single pile's loads wait as texts and reach the model only in its Finish, once the changed ones
 * have been read. The load case editor works the other way: it holds references to the project's
 * own lists, writes each edit at once and relies on a copy taken at construction for Cancel. The
 * stone column and soil displacement functions keep no state and act on the values they are given.
 * Both Finish methods and the stone column's Finish mark the document modified; the individual
 * edits do not.
 */
#include "tarvane/dialogs/foundation/DeepLoadEditors.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/ListText.h"
#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/controls/NumericFilter.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"

namespace {

using C = CFondationProf;

// Does nothing when no document is open, so the editors also work on a project that stands alone.
void MarkModified()
{
    if (g_document != nullptr)
        g_document->SetModifiedFlag(true);
}

// Reads one entry of a parallel list that may be shorter than the list of cases. T is deduced from
// the fallback as well as the column, so a list of doubles needs 0.0 and not 0. The value is
// returned by copy, which also suits std::vector<bool>, whose elements are not plain references.
template <typename T>
T At(const std::vector<T>& column, int row, T fallback)
{
    return row >= 0 && row < static_cast<int>(column.size()) ? column[static_cast<std::size_t>(row)] : fallback;
}

// The row must already lie in 0 to count - 1: it is not checked here, and the callers do so
// against CaseCount(). Entries added by the padding are zero or false. With count 5, a column of 1
// entry and row 3, the column grows to 5 before entry 3 is written.
template <typename T>
void Put(std::vector<T>& column, int row, T value, int count)
{
    // A file may carry shorter parallel columns: they are padded before the value is stored.
    if (static_cast<int>(column.size()) < count)
        column.resize(static_cast<std::size_t>(count));
    column[static_cast<std::size_t>(row)] = value;
}

// Exact, case-sensitive match that returns the first position, or -1 when the text is absent.
int Find(const std::vector<std::string>& list, const std::string& text)
{
    const auto it = std::find(list.begin(), list.end(), text);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Pile loads

PileLoadEditor::PileLoadEditor(CProjet& project, Variant variant) : project_(project), variant_(variant)
{
    const CFondationProf& pile = project_.FondationProf;
    // A load that was never given shows as an empty field, which keeps it distinct from a load
    // given as 0.
    for (int load = 0; load < C::CHARGE_COUNT; ++load) {
        const C::Charge& c = pile.aCharges[static_cast<std::size_t>(load)];
        texts_[static_cast<std::size_t>(load)] = c.bSaisie ? platform::StringPrintf("%g", c.dValeur) : std::string();
    }
    // The texts as displayed are kept for comparison in Finish. "%g" shows six significant digits,
    // so a stored 1.23456789 appears as "1.23457"; reading that text back would lose digits, and
    // only a text that differs from this copy is read.
    shown_ = texts_;
}

// Must give a nonzero id for each load that Loads() lists, because Finish returns that id to
// report a bad field and 0 to report success.
int PileLoadEditor::FieldControl(int load) const
{
    if (variant_ == kDtu)
        return load == C::CHARGE_ELU_FOND_MAX ? 1329 : load == C::CHARGE_ELS_QP_MAX ? 1330 : 0;
    // Indexed by the load's constant, not by its place on screen, so the table has to follow the
    // order of the CHARGE_ constants.
    static const int controls[C::CHARGE_COUNT] = {1196, 1197, 1198, 1199, 1201, 1202, 1203, 1204, 1205, 1200};
    return load >= 0 && load < C::CHARGE_COUNT ? controls[load] : 0;
}

// Drives both passes of Finish: a load missing from this list is neither read nor cleared, and so
// keeps its stored value.
std::vector<int> PileLoadEditor::Loads() const
{
    if (variant_ == kDtu)
        return {C::CHARGE_ELU_FOND_MAX, C::CHARGE_ELS_QP_MAX};
    // Left column then right column, as the fields are laid out.
    return {C::CHARGE_ELU_FOND_MIN, C::CHARGE_ELU_FOND_MAX, C::CHARGE_ELU_ACC_MIN, C::CHARGE_ELU_ACC_MAX,
            C::CHARGE_ELU_SISM_MIN, C::CHARGE_ELU_SISM_MAX, C::CHARGE_ELS_RARE_MIN, C::CHARGE_ELS_RARE_MAX,
            C::CHARGE_ELS_QP_MIN, C::CHARGE_ELS_QP_MAX};
}

bool PileLoadEditor::CheckLoads() const
{
    return project_.FondationProf.bVerifierCharges;
}

// The DTU variant has two buttons for the stored choices 0 and 2, which take the ELS_QP_MAX and
// ELU_FOND_MAX loads, the two it has fields for. Finish makes the reverse translation, so both
// must change together.
int PileLoadEditor::RadioIndex() const
{
    const int choice = project_.FondationProf.nChargeTassement;
    if (variant_ == kDtu)
        return choice == 2 ? 1 : 0;
    return choice;
}

double SettlementLoad(const CFondationProf& pile, int choice, double current)
{
    // The position in this table is the stored choice, so reordering it would change the meaning
    // of saved projects. The list holds maximum loads only.
    static const int loads[] = {C::CHARGE_ELS_QP_MAX, C::CHARGE_ELS_RARE_MAX, C::CHARGE_ELU_FOND_MAX,
                                C::CHARGE_ELU_ACC_MAX, C::CHARGE_ELU_SISM_MAX};
    // This test also keeps the table lookup in bounds.
    if (choice < 0 || choice > 4)
        return current;
    // The factor 1000 brings the stored load to kN. A load of 1.23456789 gives 1234.56789, rounded
    // to 1234.5679.
    return RoundToDecimals(1000.0 * pile.aCharges[static_cast<std::size_t>(loads[choice])].dValeur, 4);
}

// Works in two passes, reading then storing. The settlement choice and its load come after the
// storing pass, since SettlementLoad reads the loads just written.
int PileLoadEditor::Finish(bool checkLoads, int radioIndex)
{
    // Read every field first, so that a bad one leaves the pile untouched.
    std::vector<controls::NumberField> fields;
    // The fields hold pointers into this array, so it has to outlive the ExchangeNumbers call. Its
    // fixed size means those pointers do not move while fields are added.
    std::array<double, C::CHARGE_COUNT> read{};
    for (int load : Loads()) {
        const std::string& text = texts_[static_cast<std::size_t>(load)];
        // Empty texts are left out because they mean "not given" and are not errors; unchanged
        // ones are left out to preserve the stored digits.
        if (!text.empty() && text != shown_[static_cast<std::size_t>(load)])
            fields.push_back({FieldControl(load), text, &read[static_cast<std::size_t>(load)]});
    }
    if (const int bad = controls::ExchangeNumbers(fields))
        return bad;

    CFondationProf& pile = project_.FondationProf;
    for (int load : Loads()) {
        const auto i = static_cast<std::size_t>(load);
        C::Charge& c = pile.aCharges[i];
        // An emptied field resets the whole entry, value and given flag together, rather than
        // storing a 0.
        if (texts_[i].empty())
            c = C::Charge{};
        else if (texts_[i] != shown_[i])
            c = C::Charge{RoundToDecimals(read[i], 4), true};
        // else: a field left as shown keeps the value it stands for, all its digits.
    }
    if (variant_ == kDtu) {
        // Button 1 becomes choice 2. Another index leaves the stored choice as it was.
        if (radioIndex == 0)
            pile.nChargeTassement = 0;
        else if (radioIndex == 1)
            pile.nChargeTassement = 2;
        pile.bVerifierCharges = checkLoads;
        const int choice = pile.nChargeTassement;
        // Choices 1, 3 and 4 use loads that this variant does not show, so they give 0 rather than
        // a figure the user cannot see.
        pile.dChargeTassement = !checkLoads ? 0.0 : (choice == 0 || choice == 2) ? SettlementLoad(pile, choice, 0.0) : 0.0;
    } else {
        pile.nChargeTassement = radioIndex;
        pile.bVerifierCharges = checkLoads;
        // With checking on and no choice among 0 to 4, the settlement load already stored is kept;
        // with checking off it is cleared. Reversing the signs afterwards does not affect this
        // result, as SettlementLoad takes no minimum load.
        pile.dChargeTassement = checkLoads ? SettlementLoad(pile, radioIndex, pile.dChargeTassement) : 0.0;
        // A minimum load is a pull: typed as a positive value it is stored with its sign reversed.
        pile.MakeMinimumLoadsPulls();
    }
    // The stored texts become the new reference, so a second Finish on the same editor rewrites
    // only the fields typed in since.
    shown_ = texts_;
    MarkModified();
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Group load cases

std::vector<std::string> LoadCaseStateTexts(int standard)
{
    // Outside NF P 94-262 the sixth state (seismic) keeps the NF P 94-262 wording.
    const std::vector<int> ids = standard == 10 ? std::vector<int>{1333, 1332, 1334, 1335, 1336, 1337}
                                                : std::vector<int>{1316, 1317, 1318, 1319, 1320, 1337};
    // The position in the result is the code stored with a case, so the order of the ids matters.
    // Code 1 reads as text 1332 under standard 10 and as text 1317 otherwise.
    std::vector<std::string> texts;
    for (int id : ids)
        texts.push_back(GetText(id));
    return texts;
}

std::vector<std::string> LoadCaseDurationTexts()
{
    // In the order of the stored codes, as the lateral calculation reads them: 0 short term (the
    // short-term modulus, coefficient 2), 1 long term, 2 seismic; the sheet, the results file and
    // the export tables name the codes in the same order.
    return {GetText(1407), GetText(1408), GetText(1409)};
}

// The five lists are bound by reference to those of the target, so the project must outlive the
// editor. The number of torsors defines the number of cases; the other four lists run parallel to
// it and may be shorter in a loaded project.
GroupLoadCaseEditor::GroupLoadCaseEditor(CProjet& project, Target target)
    : project_(project), target_(target),
      torsors_(target == kPileGroup ? project.GroupePieux.vTorseurs : project.FondationProf.vTorseurs),
      stateIndices_(target == kPileGroup ? project.GroupePieux.vnSituation : project.FondationProf.vnTypeCas),
      durationIndices_(target == kPileGroup ? project.GroupePieux.vnOptionCas : project.FondationProf.vnTypeCas2),
      coefficients_(target == kPileGroup ? project.GroupePieux.vdValeurCas : project.FondationProf.vCoefCas),
      flags_(target == kPileGroup ? project.GroupePieux.vbOptionCas : project.FondationProf.vbCas),
      // The single pile's cases name their limit state by the NF P 94-262 list whatever the standard.
      states_(LoadCaseStateTexts(target == kPileGroup ? project.ConfigSortie.g_standard : 10)),
      durations_(LoadCaseDurationTexts())
{
    // Only the target's copy is filled; the other stays default. Cancel must therefore test the
    // same target, or it would overwrite real data with an empty object.
    if (target_ == kPileGroup)
        groupSnapshot_ = project.GroupePieux;
    else
        pileSnapshot_ = project.FondationProf;
}

// The ids follow the Column order and are not consecutive: the coefficient is 1348 and the flag
// 1347. A new column needs an entry here at the same position.
int GroupLoadCaseEditor::HeaderText(int column)
{
    static const int ids[kColumnCount] = {1339, 1338, 1340, 1341, 1342, 1343, 1344, 1345, 1346, 1348, 1347};
    return column >= 0 && column < kColumnCount ? ids[column] : 0;
}

int GroupLoadCaseEditor::StateIndex(int row) const
{
    // A list too short for this row counts as an index outside the texts, so both cases give -1.
    const int index = At(stateIndices_, row, -1);
    return index >= 0 && index < static_cast<int>(states_.size()) ? index : -1;
}

int GroupLoadCaseEditor::DurationIndex(int row) const
{
    const int index = At(durationIndices_, row, -1);
    return index >= 0 && index < static_cast<int>(durations_.size()) ? index : -1;
}

// Covers the numeric columns only; the limit state, duration and flag give 0 here and have their
// own accessors. The case number is derived from the row, so cases renumber themselves after a
// deletion.
double GroupLoadCaseEditor::Number(int row, int column) const
{
    if (row < 0 || row >= CaseCount())
        return 0.0;
    const CTorseur& t = torsors_[static_cast<std::size_t>(row)];
    switch (column) {
    case kNumber: return row + 1;
    case kFx: return t.dFx;
    case kFy: return t.dFy;
    case kFz: return t.dFz;
    case kMx: return t.dMx;
    case kMy: return t.dMy;
    case kMz: return t.dMz;
    case kCoefficient: return At(coefficients_, row, 0.0);
    default: return 0.0;
    }
}

bool GroupLoadCaseEditor::Flag(int row) const
{
    return At(flags_, row, false);
}

// Duration 0 gives 2, duration 2 gives 6, and another value, including an unknown one, gives 1.
double GroupLoadCaseEditor::DefaultCoefficient(int duration)
{
    return duration == 0 ? 2.0 : duration == 2 ? 6.0 : 1.0;
}

bool GroupLoadCaseEditor::StoreChoice(int row, int column, const std::string& text)
{
    const int count = CaseCount();
    if (row < 0 || row >= count)
        return false;
    if (column == kState) {
        const int index = Find(states_, text);
        if (index < 0)
            return false;
        Put(stateIndices_, row, index, count);
        return true;
    }
    if (column == kDuration) {
        const int index = Find(durations_, text);
        if (index < 0)
            return false;
        // Read before Put overwrites it. A row with no stored duration gives -1, which differs
        // from each valid index and so sets the default coefficient.
        const int previous = At(durationIndices_, row, -1);
        Put(durationIndices_, row, index, count);
        // Choosing the duration already stored keeps a coefficient typed by hand. Going from 0 to
        // 2 replaces it with 6, while picking 2 again leaves a typed 4.5 alone.
        if (index != previous)
            Put(coefficients_, row, DefaultCoefficient(index), count);
        return true;
    }
    return false;
}

// Infinities and NaN are refused here, so they cannot enter the torsors or coefficients by this
// path.
bool GroupLoadCaseEditor::StoreNumber(int row, int column, double value)
{
    const int count = CaseCount();
    if (row < 0 || row >= count || !std::isfinite(value))
        return false;
    CTorseur& t = torsors_[static_cast<std::size_t>(row)];
    switch (column) {
    case kFx: t.dFx = value; return true;
    case kFy: t.dFy = value; return true;
    case kFz: t.dFz = value; return true;
    case kMx: t.dMx = value; return true;
    case kMy: t.dMy = value; return true;
    case kMz: t.dMz = value; return true;
    // The coefficient goes through Put because its list may be shorter than the torsors, whose
    // size has just been checked.
    case kCoefficient: Put(coefficients_, row, value, count); return true;
    default: return false;
    }
}

bool GroupLoadCaseEditor::StoreFlag(int row, bool flag)
{
    const int count = CaseCount();
    if (row < 0 || row >= count)
        return false;
    Put(flags_, row, flag, count);
    return true;
}

// Fills the gaps with a new case's values, not with zeros, and never shortens a list.
void GroupLoadCaseEditor::PadLists()
{
    // A file may carry shorter parallel columns: padded so that every case can be deleted.
    const auto count = static_cast<std::size_t>(CaseCount());
    if (stateIndices_.size() < count)
        stateIndices_.resize(count, kNewCaseState);
    if (durationIndices_.size() < count)
        durationIndices_.resize(count, kNewCaseDuration);
    if (coefficients_.size() < count)
        coefficients_.resize(count, DefaultCoefficient(kNewCaseDuration));
    if (flags_.size() < count)
        flags_.resize(count, false);
}

void GroupLoadCaseEditor::AddCase()
{
    // Without this, an appended state or coefficient would land in the first gap of a short list
    // and belong to an earlier case.
    PadLists();
    torsors_.emplace_back();
    stateIndices_.push_back(kNewCaseState);
    durationIndices_.push_back(kNewCaseDuration);
    coefficients_.push_back(DefaultCoefficient(kNewCaseDuration));
    flags_.push_back(false);
}

bool GroupLoadCaseEditor::DeleteRows(const std::vector<std::pair<int, int>>& ranges)
{
    PadLists();
    // The set merges overlapping ranges and sorts the rows; a range may be given in either
    // direction. (1, 3) and (3, 2) give rows 1, 2 and 3.
    std::set<int> rows;
    for (const auto& [first, last] : ranges)
        for (int row = std::min(first, last); row <= std::max(first, last); ++row)
            rows.insert(row);
    bool deleted = false;
    // Runs from the highest row down, so that a deletion does not shift the rows still to be
    // deleted. The call stands before "|| deleted" because the short circuit would otherwise skip
    // the remaining deletions after the first success.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        deleted = (target_ == kPileGroup ? project_.GroupePieux.DeleteLoadCase(*it)
                                         : project_.FondationProf.DeleteLoadCase(*it)) ||
                  deleted;
    return deleted;
}

void GroupLoadCaseEditor::DeleteAll()
{
    if (target_ == kPileGroup)
        project_.GroupePieux.DeleteAllLoadCases();
    else
        project_.FondationProf.DeleteAllLoadCases();
}

std::vector<std::string> GroupLoadCaseEditor::ImportTitles() const
{
    std::vector<std::string> titles;
    for (int c = 0; c < kColumnCount; ++c)
        titles.push_back(GetText(HeaderText(c)));
    return titles;
}

// The order carries the meaning: the first ten texts, up to "wahr", set the flag. A new positive
// word goes before "0", and kFlagSetTexts has to be raised with it.
const std::vector<std::string>& GroupLoadCaseEditor::FlagTexts()
{
    static const std::vector<std::string> texts{"1",   "x",    "oui",  "yes",   "vrai", "true",  "si", "s\xc3\xad",
                                                "ja",  "wahr", "0",    "non",   "no",   "faux",  "false",
                                                "nein", "falsch"};
    return texts;
}

TableImport::Fields GroupLoadCaseEditor::ImportFields() const
{
    TableImport::Fields fields;
    fields.titles = ImportTitles();
    fields.numbers.assign(fields.titles.size(), false);
    for (int c : {kFx, kFy, kFz, kMx, kMy, kMz, kCoefficient})
        if (static_cast<std::size_t>(c) < fields.numbers.size())
            fields.numbers[static_cast<std::size_t>(c)] = true;
    fields.rules.resize(kColumnCount);
    // The default name is offered only when its index exists in the list, which guards the lookup
    // that follows.
    if (static_cast<std::size_t>(kNewCaseState) < states_.size())
        fields.rules[kState] = {states_, states_[kNewCaseState]};
    if (static_cast<std::size_t>(kNewCaseDuration) < durations_.size())
        fields.rules[kDuration] = {durations_, durations_[kNewCaseDuration]};
    fields.rules[kCoefficient].blank = GetText(50105);
    fields.rules[kFlag] = {FlagTexts(), ""};
    return fields;
}

int GroupLoadCaseEditor::ImportRows(const std::vector<std::vector<std::string>>& rows)
{
    // The old cases go before a row is read, so an import whose rows are all refused leaves no
    // case.
    DeleteAll();
    const ImportedChoices states(states_), durations(durations_), flags(FlagTexts());
    int skipped = 0;
    for (const std::vector<std::string>& cells : rows) {
        // Indexed by Column; only the force and moment entries are used. A row with fewer cells
        // keeps zeros and a new case's defaults for the rest.
        double v[kColumnCount] = {};
        int state = kNewCaseState, duration = kNewCaseDuration;
        double coefficient = DefaultCoefficient(kNewCaseDuration);
        bool flag = false;
        // A cell that is not wholly a finite number, or a choice that names none of its list, refuses
        // the row; an empty choice keeps a new case's.
        bool refused = false;
        // The lambdas only raise the refused flag and let the row run on, so the decision is taken
        // once, before a list grows.
        auto number = [&](const std::string& text) {
            double read = 0.0;
            if (!ReadImportedNumber(text, read))
                refused = true;
            return read;
        };
        auto choice = [&](const std::string& text, const ImportedChoices& list, int blank) {
            if (IsBlankCell(text))
                return blank;
            const int index = list.IndexOf(text);
            refused = refused || index < 0;
            return index < 0 ? blank : index;
        };
        for (int c = 0; c < kColumnCount && c < static_cast<int>(cells.size()); ++c) {
            const std::string& text = cells[static_cast<std::size_t>(c)];
            switch (c) {
            case kNumber: break;
            case kState: state = choice(text, states, state); break;
            case kDuration:
                if (!IsBlankCell(text)) {
                    duration = choice(text, durations, duration);
                    // The duration column precedes the coefficient column, so this default is set
                    // first and a filled coefficient cell then replaces it. Duration 2 with an
                    // empty coefficient gives 6; with "3" it gives 3.
                    coefficient = DefaultCoefficient(duration);
                }
                break;
            case kCoefficient:
                if (!IsBlankCell(text))
                    coefficient = number(text);
                break;
            case kFlag:
                // An empty cell takes position 10, the first that clears the flag. "oui" is at
                // position 2 and sets it, "0" at position 10 clears it.
                flag = choice(text, flags, static_cast<int>(kFlagSetTexts)) < static_cast<int>(kFlagSetTexts);
                break;
            default: v[c] = number(text); break;
            }
        }
        if (refused) {
            ++skipped;
            continue;
        }
        // The five lists grow together, and only for an accepted row, which keeps them parallel.
        torsors_.emplace_back(v[kFx], v[kFy], v[kFz], v[kMx], v[kMy], v[kMz]);
        stateIndices_.push_back(state);
        durationIndices_.push_back(duration);
        coefficients_.push_back(coefficient);
        flags_.push_back(flag);
    }
    return skipped;
}

// Nothing is left to store, since the edits are already in the project. The snapshot is not
// renewed, so a later Cancel still returns to the state at opening.
void GroupLoadCaseEditor::Finish()
{
    MarkModified();
}

// Assigns the whole object in place, so the references to its lists stay bound and the editor can
// still be used.
void GroupLoadCaseEditor::Cancel()
{
    if (target_ == kPileGroup)
        project_.GroupePieux = groupSnapshot_;
    else
        project_.FondationProf = pileSnapshot_;
}

// ---------------------------------------------------------------------------------------------
// Stone column load

namespace StoneColumnLoad {

// The load is written only on success, so a failed call leaves the caller's value alone. A stress
// of 50 on 2 x 3 gives 300. The text is limited to 100 characters.
bool LoadFromStress(const std::string& stressText, double length, double width, double& load)
{
    double stress = 0.0;
    if (stressText.empty() || stressText.size() > 100 || !ParseCellNumber(stressText, stress) || stress == 0.0)
        return false;
    const double value = stress * length * width;
    // Large finite factors can still overflow in the product.
    if (!std::isfinite(value))
        return false;
    load = value;
    return true;
}

bool StressFromLoad(const std::string& loadText, double length, double width, double& stress)
{
    double load = 0.0;
    if (loadText.empty() || loadText.size() > 100 || !ParseCellNumber(loadText, load) || load == 0.0)
        return false;
    const double area = length * width;
    // The area is tested first so that the division is not evaluated for 0. A load of 300 on 2 x 3
    // gives back 50.
    if (area == 0.0 || !std::isfinite(load / area))
        return false;
    stress = load / area;
    return true;
}

// Only the stress is stored; the load can be derived from it and the footing's dimensions.
bool Finish(CProjet& project, const std::string& stressText)
{
    double stress = 0.0;
    if (controls::ExchangeNumbers({{1259, stressText, &stress}}) != 0)
        return false;
    project.ChargeColBal.dCharge = RoundToDecimals(stress, 4);
    MarkModified();
    return true;
}

} // namespace StoneColumnLoad

// ---------------------------------------------------------------------------------------------
// Soil displacement cases

namespace SoilDisplacement {

CCasDeplacementSol NewCase(int existing)
{
    CCasDeplacementSol c;
    c.sNom = platform::StringPrintf("δ n° %d", existing + 1);
    return c;
}

// The pointer leads into the case passed in, so it is valid only while that case stays in place;
// adding to or removing from the vector that holds it can invalidate it.
double* Field(CCasDeplacementSol& c, int control)
{
    switch (control) {
    case 1956: return &c.dEpaisseurCompressible;
    case 1957: return &c.dCohesion;
    case 1958: return &c.dHauteurRemblai;
    case 1959: return &c.dPoidsVolumiqueRemblai;
    case 1960: return &c.dPositionPieu;
    case 1961: return &c.dTassementInitial;
    case 1962: return &c.dTassementFinal;
    case 1963: return &c.dCoefInfluence;
    case 1972: return &c.dPas;
    case 1981: return &c.torseurTete.dFx;
    case 1983: return &c.torseurTete.dFy;
    case 1985: return &c.torseurTete.dFz;
    case 1987: return &c.torseurTete.dMx;
    case 1988: return &c.torseurTete.dMy;
    case 1989: return &c.torseurTete.dMz;
    default: return nullptr;
    }
}

bool HoldsNoValue(const CCasDeplacementSol& c)
{
    if (!c.vPoints.empty())
        return false;
    // Field takes a modifiable case, hence the copy. Testing the points first means that the copy
    // never carries any.
    CCasDeplacementSol copy = c;
    // Each id listed here must be known to Field, as its result is dereferenced unchecked. A
    // number added to Field belongs here too, or a case holding only that number would count as
    // empty.
    for (int control : {1956, 1957, 1958, 1959, 1960, 1961, 1962, 1963, 1972, 1981, 1983, 1985, 1987, 1988, 1989})
        if (*Field(copy, control) != 0.0)
            return false;
    return true;
}

// Compacts both vectors in place and keeps the order. For cases A, B, C with flags 0, 1, 1 and B
// empty, C moves to position 1, the flags become 0, 1 and the name of B is returned.
std::string DropMadeCasesWithoutValue(std::vector<CCasDeplacementSol>& cases, std::vector<bool>& made)
{
    std::vector<std::string> names;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // A case beyond the end of the flags counts as one the project already had and is kept,
        // even when empty.
        if (i < made.size() && made[i] && HoldsNoValue(cases[i])) {
            names.push_back(cases[i].sNom);
            continue;
        }
        // Avoids moving a case onto itself while nothing has been dropped yet.
        if (kept != i) {
            cases[kept] = std::move(cases[i]);
            if (i < made.size())
                made[kept] = made[i];
        }
        ++kept;
    }
    cases.resize(kept);
    // The minimum prevents a short flag list from being lengthened.
    made.resize(std::min(made.size(), kept));
    return platform::JoinedList(names);
}

// The columns count from 1 for the depth. A typed "1.23456" is stored as 1.235, and the point
// keeps its row: the list is not sorted again here, unlike after an import.
bool StorePoint(CCasDeplacementSol& c, int row, int column, const std::string& text)
{
    double value = 0.0;
    if (row < 0 || row >= static_cast<int>(c.vPoints.size()) || (column != 1 && column != 2) ||
        !ParseCellNumber(text, value))
        return false;
    auto& point = c.vPoints[static_cast<std::size_t>(row)];
    (column == 1 ? point.first : point.second) = RoundToDecimals(value, 3);
    return true;
}

void AppendPoint(CCasDeplacementSol& c)
{
    // After a last point (2.5, 0.01) the new one is (3.5, 0.01).
    if (c.vPoints.empty())
        c.vPoints.emplace_back(0.0, 0.0);
    else
        c.vPoints.emplace_back(c.vPoints.back().first + 1.0, c.vPoints.back().second);
}

TableImport::Fields ImportFields()
{
    // The titles and number marks follow the cell order that ImportPoints reads: depth, then
    // displacement.
    return {{GetText(1416), GetText(1417)}, {true, true}, {}, 0};
}

int ImportPoints(CCasDeplacementSol& c, const std::vector<std::vector<std::string>>& rows)
{
    c.vPoints.clear();
    int skipped = 0;
    for (const std::vector<std::string>& cells : rows) {
        // The depth places the point: without one (an empty cell) the row is no point at depth 0,
        // and is left out and counted as the sounding imports do (the import window says an empty
        // value cell is 0 only for the cells it checks, and it leaves the depth to this reader).
        double depth = 0.0, displacement = 0.0;
        // A missing displacement is accepted while a missing depth is not: a row holding only
        // "2.5" becomes the point (2.5, 0).
        if (cells.empty() || !ParseCellNumber(cells[0], depth) ||
            (cells.size() > 1 && !ReadImportedNumber(cells[1], displacement))) {
            ++skipped;
            continue;
        }
        c.vPoints.emplace_back(depth, displacement);
    }
    // Rows may come in any order, so depths 3 and 1 end up as 1 and 3.
    c.SortByDepth();
    return skipped;
}

std::vector<std::string> DurationTexts()
{
    // The order of the load cases' durations, so that a code means the same in both lists and in
    // every interface language.
    return LoadCaseDurationTexts();
}

std::vector<std::string> StateTexts()
{
    // Standard 10 is fixed here as it is for the single pile's load cases, so a state code reads
    // the same in both lists.
    return LoadCaseStateTexts(10);
}

} // namespace SoilDisplacement
