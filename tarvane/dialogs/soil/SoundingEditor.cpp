/*
 * Carries out the work of the sounding dialogs as a SoundingConfig prescribes, directly on the
 * project's current sounding. The constructor takes a snapshot and fills the field texts; adding,
 * editing, deleting and importing then change the project at once. Finish checks the fields,
 * writes the remaining settings and reports which control to correct, while Cancel puts the
 * snapshot back. Beside the points run lists of coefficients of variation, one entry per point, so
 * whatever inserts, sorts or removes a point must do the same to the lists.
 */
#include "tarvane/dialogs/soil/SoundingEditor.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/controls/NumericFilter.h"
#include "tarvane/dialogs/soil/SoundingFormations.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/EnumTexts.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"

using namespace sounding_ids;

// The position in this array is the stored class code. RatioCode compares the combo's text with
// these strings exactly, so a changed label must change in the combo as well.
const char* const kPenetroClasses[3] = {"Sables (2)", "Limons (3)", "Argiles (4.5)"};

namespace {

constexpr platform::Colour kNumberBackground = platform::Colour::rgb(190, 220, 250);
constexpr platform::Colour kGreyBackground = platform::Colour::rgb(210, 210, 210);

double R4(double x)
{
    return RoundToDecimals(x, 4);
}
double R3(double x)
{
    return RoundToDecimals(x, 3);
}

// %g keeps six significant digits, so 1234.567 becomes 1234.57. A field filled this way and read
// back by ReadFields yields the shortened number.
std::string G(double x)
{
    return platform::StringPrintf("%g", x);
}

// The depths (0) or a value column (1 to 6) of a sounding.
std::vector<double>* ValueColumn(CValPressio& s, int value)
{
    // The depths have their own vector outside the numbered columns. Callers dereference the
    // result without testing it, so the value indexes in a configuration must stay within 0 to 6.
    if (value == 0)
        return &s.vProfondeur;
    PointValues* column = s.Column(value);
    return column != nullptr ? &column->Values() : nullptr;
}

// Without an open document there is no flag to set, and the editor can still work on the project
// it was given.
void MarkModified()
{
    if (g_document != nullptr)
        g_document->SetModifiedFlag(true);
}

} // namespace

// Returns 1 for cohesion alone, 0 for friction alone and -1 when the values do not settle it, as
// with both above zero or both zero. For example c = 10 and phi = 0 give 1, while c = 5 and phi =
// 20 give -1 and leave the choice to the caller.
int CharacterOfValues(double c, double phi)
{
    if (c > 0.0 && phi == 0.0)
        return 1;
    if (phi > 0.0 && c == 0.0)
        return 0;
    return -1;
}

// The order of the steps counts: the sounding is made usable first, then the snapshot is taken,
// and only then are modes, fields and lists touched. Cancel therefore returns to the sounding as
// it stands after Repair.
SoundingEditor::SoundingEditor(const SoundingConfig& config, CProjet& project) : config_(config), project_(project)
{
    std::vector<CValPressio>& soundings = project_.DonneesGenerales.GetSoundings(config_.kind);
    int& current = project_.currentSounding[static_cast<std::size_t>(config_.kind)];
    if (soundings.empty())
        soundings.emplace_back();
    // At least one sounding exists by now, so the upper bound cannot fall below the lower one,
    // which clamp requires.
    current = std::clamp(current, 0, static_cast<int>(soundings.size()) - 1);
    CValPressio& s = Sounding();
    // A PeneDyn sounding without points is left out, because its vValeur3 may rightly hold one
    // entry, the unit weight, while the point count is 0.
    if (s.nNbPoints > 0 || config_.family != SoundingConfig::Family::PeneDyn)
        s.Repair();

    // The state to come back to.
    snapshot_.sounding = s;
    snapshot_.mode = project_.DonneesGenerales.modeCote;
    snapshot_.soft = project_.DonneesGenerales.bCoucheMolle;
    snapshot_.softTop = project_.DonneesGenerales.dProfHautCoucheMolle;
    snapshot_.softBottom = project_.DonneesGenerales.dProfBasCoucheMolle;
    // snapshot_.tables runs parallel to config_.variationTables, and Cancel pairs the two by
    // index.
    for (int t : config_.variationTables)
        snapshot_.tables.push_back(project_.StockApprProba.vvTables[static_cast<std::size_t>(t)]);
    snapshot_.columns = project_.StockApprProba.vValeurs3;
    snapshot_.chalk = project_.DonneesGenerales.dQsCraies;
    // A forced standard has to be in place before standard_ is read, because standard_ selects the
    // formation list used for the combo, the cells and the import.
    if (config_.forcedStandard != 0)
        g_ConfigSortie.g_standard = config_.forcedStandard;
    standard_ = g_ConfigSortie.g_standard;

    // This follows the snapshot, so that Cancel restores the mode as it was before the current
    // kind was set.
    CModeCote& mode = project_.DonneesGenerales.modeCote;
    mode.SetCurrentKind(config_.kind);
    elevation_ = mode.IsElevationMode();
    texts_[config_.referenceControl] = G(RoundToDecimals(mode.GetReference(), 2));
    for (const SoundingField& f : config_.fields)
        texts_[f.control] = f.value == -1 ? kPenetroClasses[0] : f.initial;
    if (config_.formationValue > 0) {
        const std::vector<std::string>& names = FormationList(standard_);
        texts_[kFormationCombo] = names.empty() ? std::string() : names.front();
    }
    // The position of a name is the stored character code; CellEdited turns a chosen name back
    // into its code by that position.
    if (config_.characterValue > 0)
        for (unsigned code = 0; code < 4; ++code)
            characterNames_.push_back(GetPredominantCharacterName(code));
    if (config_.chalkSkinFriction)
        texts_[kChalkSkinFriction] = G(project_.DonneesGenerales.dQsCraies);
    if (config_.uniformAlpha) {
        uniform_ = s.bValeurUniforme;
        texts_[kUniformValue] = G(s.dValeurUniforme);
    }
    if (config_.softLayer) {
        soft_ = project_.DonneesGenerales.bCoucheMolle;
        ShowReferenceAndSoftLayer();
    }
    if (config_.years)
        texts_[kYears] = G(s.dValeurUniforme);
    if (config_.unitWeight) {
        // The unit weight of the ground belongs to the sounding and sits in value column 3 of every
        // point (a sounding without points keeps it as the column's only entry).
        unitWeight_ = s.vValeur3.empty() ? 0.0 : s.vValeur3.front();
        texts_[kUnitWeight] = G(unitWeight_);
        for (int i = 0; i < s.Count(); ++i)
            s.vValeur3[static_cast<std::size_t>(i)] = unitWeight_;
    }
    if (config_.severalSoundings)
        SaveSoundings();
    // The lists were kept as long as the sounding by every earlier edit; a project that says
    // otherwise is brought in step.
    ResizeLists();
}

// The sounding is looked up afresh on each call, so a change of the current index takes effect at
// once. A reference kept by a caller does not follow such a change, and it dangles if the vector
// of soundings reallocates.
CValPressio& SoundingEditor::Sounding()
{
    std::vector<CValPressio>& soundings = project_.DonneesGenerales.GetSoundings(config_.kind);
    if (soundings.empty())
        soundings.emplace_back();
    const int index = std::clamp(project_.currentSounding[static_cast<std::size_t>(config_.kind)], 0,
                                 static_cast<int>(soundings.size()) - 1);
    return soundings[static_cast<std::size_t>(index)];
}

// A control without an entry reads as empty text, and asking for it does not create one.
std::string SoundingEditor::Text(int control) const
{
    const auto it = texts_.find(control);
    return it == texts_.end() ? std::string() : it->second;
}

void SoundingEditor::SetText(int control, const std::string& text)
{
    texts_[control] = text;
}

// With a reference of 100 an elevation of 97.5 becomes the depth 2.5. The subtraction is its own
// inverse, so the same call also turns a depth into the elevation to show.
double SoundingEditor::ToDepth(double x) const
{
    return elevation_ ? project_.DonneesGenerales.modeCote.GetReference() - x : x;
}

// The pointers lead into the project's own tables, so writing through them changes the project,
// and they should be fetched anew rather than kept. A table that does not reach the sounding's
// index yet is extended here, before the address of its entry is taken.
std::vector<std::vector<double>*> SoundingEditor::Lists()
{
    std::vector<std::vector<double>*> lists;
    CStockApprProba& proba = project_.StockApprProba;
    // A negative result from ListOfSounding falls back to the first list.
    const int index = std::max(
        CStockApprProba::ListOfSounding(config_.kind, project_.currentSounding[static_cast<std::size_t>(config_.kind)]), 0);
    for (int t : config_.variationTables) {
        auto& outer = proba.vvTables[static_cast<std::size_t>(t)];
        if (static_cast<int>(outer.size()) <= index)
            outer.resize(static_cast<std::size_t>(index) + 1);
        lists.push_back(&outer[static_cast<std::size_t>(index)]);
    }
    if (config_.columnsVariation)
        lists.push_back(&proba.vValeurs3);
    return lists;
}

// Cuts or pads at the end only. That keeps coefficients on their points when the last rows
// changed; a point that goes in further up needs InsertListEntry.
void SoundingEditor::ResizeLists()
{
    const auto n = static_cast<std::size_t>(Sounding().Count());
    for (auto* list : Lists())
        if (list->size() != n)
            list->resize(n, 0.0);
}

// Must be called after the point has joined the sounding, since n already counts it. Each list is
// first brought to the n - 1 old entries: with depths 1, 2, 4 and a new 3, n is 4 and the index 2,
// so {a, b, c} becomes {a, b, 0, c}.
void SoundingEditor::InsertListEntry(int index)
{
    const int n = Sounding().Count();
    for (auto* list : Lists()) {
        list->resize(static_cast<std::size_t>(n - 1), 0.0);
        list->insert(list->begin() + std::clamp(index, 0, n - 1), 0.0);
    }
}

// Sorts the points by depth and moves each point's coefficients of variation with it.
int SoundingEditor::SortKeepingLists(int follow)
{
    CValPressio& s = Sounding();
    const int n = s.Count();
    // order[i] is the old row that ends up at row i. Depths 3, 1, 2 give the order {1, 2, 0}, and
    // following old row 0 returns its new row 2.
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Equal depths can occur after a cell edit, and the stable sort keeps such rows in the order
    // they had.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return s.vProfondeur[static_cast<std::size_t>(a)] < s.vProfondeur[static_cast<std::size_t>(b)];
    });
    // A vector shorter than the point count is left as it is, because order would index past its
    // end.
    auto permute = [&](auto& v) {
        if (static_cast<int>(v.size()) < n)
            return;
        // The entries are read from a copy, since writing in place would overwrite some that are
        // still needed.
        auto copy = v;
        for (int i = 0; i < n; ++i)
            v[static_cast<std::size_t>(i)] = copy[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
    };
    // The depths are the first to move; that is harmless because order is complete and no longer
    // looks at them.
    for (int c = 0; c <= 6; ++c)
        permute(*ValueColumn(s, c));
    permute(s.vbAjoute);
    // The lists must have n entries before they are permuted, or a short one would be passed over
    // and its coefficients would stay at the old rows.
    ResizeLists();
    for (auto* list : Lists())
        permute(*list);
    const auto at = std::find(order.begin(), order.end(), follow);
    return at == order.end() ? -1 : static_cast<int>(at - order.begin());
}

// A null result also tells ReadFields that a control is a setting of the dialog and not an entry
// of the new point.
const SoundingField* SoundingEditor::FieldOf(int control) const
{
    for (const SoundingField& f : config_.fields)
        if (f.control == control)
            return &f;
    return nullptr;
}

// Collects the number fields that count in the current state. Switched-off fields are left out, so
// stale text in them cannot hold up a step, and callers must not expect a value for them.
std::vector<int> SoundingEditor::NumericControls() const
{
    std::vector<int> controls;
    for (const SoundingField& f : config_.fields)
        if (f.value >= 0 && !(f.control == kAlpha && uniform_))
            controls.push_back(f.control);
    if (config_.uniformAlpha && uniform_)
        controls.push_back(kUniformValue);
    if (config_.softLayer && soft_) {
        controls.push_back(kSoftTop);
        controls.push_back(kSoftBottom);
    }
    if (config_.years)
        controls.push_back(kYears);
    if (ChalkShown())
        controls.push_back(kChalkSkinFriction);
    if (config_.unitWeight)
        controls.push_back(kUnitWeight);
    if (config_.severalSoundings && modelType_ == 0)
        controls.push_back(kSurface);
    if (elevation_)
        controls.push_back(config_.referenceControl);
    return controls;
}

// Every field the step needs, in order. An empty alpha, uniform alpha or years field counts as 0,
// and on "Terminer" an empty field of the new point too; any other empty field is not a number.
// Returns the control of a field that is not a number, 0 when all were read.
int SoundingEditor::ReadFields(bool finishing, std::map<int, double>& values)
{
    std::vector<controls::NumberField> fields;
    std::vector<int> ids = NumericControls();
    // The fields below keep pointers to these elements, so the vector gets its full size now and
    // must not grow afterwards.
    std::vector<double> read(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        std::string text = Text(ids[i]);
        const bool zeroWhenEmpty = ids[i] == kAlpha || ids[i] == kUniformValue || (config_.years && ids[i] == kYears) ||
                                   (finishing && FieldOf(ids[i]) != nullptr);
        if (text.find_first_not_of(" \t") == std::string::npos && zeroWhenEmpty) {
            text = "0";
            texts_[ids[i]] = text;
        }
        fields.push_back({ids[i], text, &read[i]});
    }
    if (const int bad = controls::ExchangeNumbers(fields))
        return bad;
    // Values are handed over only when all fields were readable, so a refused step leaves the
    // caller's map and unitWeight_ unchanged.
    for (std::size_t i = 0; i < ids.size(); ++i)
        values[ids[i]] = read[i];
    if (config_.unitWeight)
        unitWeight_ = values[kUnitWeight];
    return 0;
}

// Packs two kinds of entry into one number: a class name gives its code 0, 1 or 2, a typed ratio
// its negative. "Sables (2)" yields 0 and "2.5" yields -2.5. A ratio of 0 is refused, as its
// negative could not be told from class 0.
bool SoundingEditor::RatioCode(double& code)
{
    const std::string text = Text(kRatioCombo);
    for (int i = 0; i < 3; ++i)
        if (text == kPenetroClasses[i]) {
            code = i;
            return true;
        }
    double r = 0.0;
    if (!ReadLeadingFiniteNumber(text, r) || r == 0.0) {
        platform::ShowMessage(10112, platform::MessageIcon::Warning);
        return false;
    }
    code = -r;
    return true;
}

// On the add button this adds the point; on an entry field it only names the next control to
// focus, the last field leading to the button. A control outside the sequence gives an empty step.
SoundingEditor::Step SoundingEditor::Enter(int focused)
{
    if (focused == kAdd)
        return AddPoint();
    // The fields in their order, alpha skipped while one alpha holds for the whole sounding.
    std::vector<int> order;
    for (const SoundingField& f : config_.fields)
        if (!(f.control == kAlpha && uniform_))
            order.push_back(f.control);
    const auto it = std::find(order.begin(), order.end(), focused);
    if (it == order.end())
        return {};
    return {false, it + 1 == order.end() ? kAdd : *(it + 1)};
}

// The fields are read and checked before the sounding is touched. A refused step names the control
// to focus, or 0 where no single field is to blame; a successful one goes back to the depth for
// the next point.
SoundingEditor::Step SoundingEditor::AddPoint()
{
    std::map<int, double> v;
    if (const int bad = ReadFields(false, v))
        return {false, bad};
    // Value 6 is 1 unless a field supplies it, whereas the other values default to 0.
    double values[7] = {0, 0, 0, 0, 0, 0, 1.0};
    for (const SoundingField& f : config_.fields)
        if (f.value >= 0)
            values[f.value] = R4(v[f.control]);
    // Replaces the number the loop stored, which may be an elevation. Rounding comes after the
    // conversion, so noise from the subtraction goes too.
    values[0] = R4(ToDepth(v[kDepth]));
    using F = SoundingConfig::Family;
    switch (config_.family) {
    case F::Pressio:
    case F::PressioColumns:
        if (uniform_)
            values[3] = 0.0;
        if (config_.family == F::PressioColumns)
            values[5] = 0.0;
        break;
    case F::Penetro:
        if (!RatioCode(values[2]))
            return {false, kRatioCombo};
        values[3] = 0.0;
        break;
    // The weight is not an entry field of the point, but value 3 has to carry it in each row.
    case F::PeneDyn: values[3] = R4(unitWeight_); break;
    case F::Spt: break;
    case F::Inclusion:
        // Here the uniform alpha is written into the point itself, while the pressuremeter and
        // deep cases store 0.
        if (uniform_)
            values[config_.alphaValue] = R4(v[kUniformValue]);
        if (!ReadTypedFormation(Text(kFormationCombo), standard_, values[config_.formationValue])) {
            platform::ShowMessage(10113, platform::MessageIcon::Warning);
            return {false, kFormationCombo};
        }
        break;
    case F::Deep:
        if (config_.uniformAlpha && uniform_)
            values[3] = 0.0;
        if (!ReadTypedFormation(Text(kFormationCombo), standard_, values[config_.formationValue])) {
            platform::ShowMessage(10113, platform::MessageIcon::Warning);
            return {false, kFormationCombo};
        }
        if (config_.characterValue > 0) {
            // The values were rounded above, so a c of 0.00001 counts as 0 and phi alone decides.
            int code = CharacterOfValues(values[1], values[2]);
            // characterChoice_ holds the answer for a point whose values do not settle the
            // character: 0 selects code 3, another non-negative answer code 2.
            if (code < 0 && characterChoice_ >= 0)
                code = characterChoice_ == 0 ? 3 : 2;
            if (code < 0) {
                platform::ShowMessage(10104, platform::MessageIcon::Warning);
                return {false, 0};
            }
            values[config_.characterValue] = code;
        }
        break;
    }
    CValPressio& s = Sounding();
    const int result = s.AddPoint(values[0], values[1], values[2], values[3], values[4], values[5], values[6], false);
    if (result == CValPressio::kFull) {
        platform::ShowMessage(10099, platform::MessageIcon::Warning);
        return {false, kDepth};
    }
    if (result == CValPressio::kDepthExists) {
        platform::ShowMessage(10100, platform::MessageIcon::Warning);
        return {false, kDepth};
    }
    // The row is looked up after the insertion, so that the new coefficients land beside the point
    // wherever its depth placed it.
    const auto at = std::find(s.vProfondeur.begin(), s.vProfondeur.end(), values[0]) - s.vProfondeur.begin();
    InsertListEntry(static_cast<int>(at));
    // An answer holds for a single point; the next undecided one needs its own.
    characterChoice_ = -1;
    return {true, kDepth};
}

// Returns the row at which the edited point stands afterwards, which differs from the given one
// when a new depth moves it. Columns count from 1 here, because column 0 shows the row number.
// cellRefused_ reports unreadable numbers only; other ignored edits leave it false.
int SoundingEditor::CellEdited(int row, int column, const std::string& text)
{
    CValPressio& s = Sounding();
    cellRefused_ = false;
    if (row < 0 || row >= s.Count() || column < 1 || column > static_cast<int>(config_.columns.size()))
        return row;
    const SoundingColumn& c = config_.columns[static_cast<std::size_t>(column - 1)];
    if (c.show == SoundingColumn::Show::Alpha && uniform_)
        return row;
    if (c.show == SoundingColumn::Show::Character) {
        // A character chosen in the cell's combo. A point without cohesion or without friction
        // says so in its values too.
        const auto it = std::find(characterNames_.begin(), characterNames_.end(), text);
        if (it == characterNames_.end())
            return row;
        // Code 1 clears phi and code 0 clears c, so that CharacterOfValues would not contradict
        // the chosen code later. A point with c = 5 and phi = 20 set to code 1 keeps c = 5 and
        // gets phi = 0.
        const int code = static_cast<int>(it - characterNames_.begin());
        (*ValueColumn(s, c.value))[static_cast<std::size_t>(row)] = code;
        if (code == 1)
            s.vValeur2[static_cast<std::size_t>(row)] = 0.0;
        else if (code == 0)
            s.vValeur1[static_cast<std::size_t>(row)] = 0.0;
        return row;
    }
    if (c.show == SoundingColumn::Show::Formation) {
        // A name of the list chosen in the cell's combo; anything else leaves the point alone.
        if (const int index = FormationIndexOf(text, standard_); index >= 0)
            (*ValueColumn(s, c.value))[static_cast<std::size_t>(row)] = index;
        return row;
    }
    std::string number = text;
    if (c.show == SoundingColumn::Show::PenetroRatio) {
        // A class shown as "Sables (2)" is edited as its ratio: what lies between the brackets.
        const std::size_t open = text.find('(');
        // The last character is taken to be the closing bracket. In "Argiles (4.5)" the bracket
        // opens at 8 and the length is 13, so 12 - 9 = 3 characters remain, "4.5".
        if (open != std::string::npos && !text.empty())
            number = text.substr(open + 1, text.size() - 1 > open ? text.size() - 1 - (open + 1) : 0);
    }
    double v = 0.0;
    if (!ParseCellNumber(number, v)) {
        cellRefused_ = true; // an unreadable cell keeps its value
        return row;
    }
    // A depth is converted from the shown elevation and always rounded; other values are rounded
    // only if the configuration asks for it.
    double stored = c.value == 0 ? R3(ToDepth(v)) : config_.roundCellValues ? R3(v) : v;
    // The minus sign marks a ratio as opposed to a class code, so an edited "Sables (2)" is stored
    // as -2.
    if (c.show == SoundingColumn::Show::PenetroRatio)
        stored = -R3(v);
    (*ValueColumn(s, c.value))[static_cast<std::size_t>(row)] = stored;
    // This has to precede the sort, while row still names the edited point.
    if (config_.characterValue > 0 && (c.value == 1 || c.value == 2))
        SettleCharacter(row);
    return config_.sortOnCellEdit ? SortKeepingLists(row) : row;
}

// The character of a c-phi point after its c or phi changed: from the values when they settle it,
// else asked; a cancelled question keeps the code.
void SoundingEditor::SettleCharacter(int row)
{
    CValPressio& s = Sounding();
    const auto r = static_cast<std::size_t>(row);
    // The question is put only for -1, and only if a callback is set. Answers other than 2 and 3
    // are ignored, since 0 and 1 belong to points whose values settle the matter.
    int code = CharacterOfValues(s.vValeur1[r], s.vValeur2[r]);
    if (code < 0 && !(askCharacter && askCharacter(code) && (code == 2 || code == 3)))
        return;
    (*ValueColumn(s, config_.characterValue))[r] = code;
}

// Adds a copy of the last point one unit deeper: after a last depth of 4.5 comes 5.5, and an empty
// sounding starts at 0. False means that no point was added; no message is shown here.
bool SoundingEditor::AppendFromList()
{
    CValPressio& s = Sounding();
    // The weight is read first because the new point stores it, and an empty or unreadable field
    // stops the step before anything is added.
    if (config_.unitWeight) {
        const std::string text = Text(kUnitWeight).substr(0, 99);
        double weight = 0.0;
        if (text.empty() || !ReadLeadingFiniteNumber(text, weight))
            return false;
        unitWeight_ = weight;
    }
    const int n = s.Count();
    if (n >= CValPressio::kMaxPoints)
        return false;
    double values[7] = {0, 0, 0, 0, 0, 0, 1.0};
    if (n > 0) {
        for (int c = 0; c <= 6; ++c)
            values[c] = (*ValueColumn(s, c))[static_cast<std::size_t>(n - 1)];
        values[0] += 1.0;
    }
    // The stone-column sounding copies its five values (not the column diameter); the others their
    // first three.
    if (config_.family == SoundingConfig::Family::PressioColumns) {
        values[5] = 0.0;
    } else if (config_.family == SoundingConfig::Family::Deep) {
        values[6] = 1.0; // the deep soundings carry every value along (Pf of the pile groups too)
    } else {
        values[4] = values[5] = 0.0;
        values[6] = 1.0;
    }
    if (config_.unitWeight)
        values[3] = R3(unitWeight_);
    if (s.AddPoint(values[0], values[1], values[2], values[3], values[4], values[5], values[6], false) != CValPressio::kAdded)
        return false;
    // With the rows in depth order the new point is the last one, so a 0 at the end of each list
    // is enough.
    ResizeLists();
    return true;
}

void SoundingEditor::DeleteRow(int row)
{
    CValPressio& s = Sounding();
    if (row < 0 || row >= s.Count())
        return;
    s.DeletePoint(row);
    // The entry goes from the same row as the point, so the coefficients below move up with their
    // points. Shortening the lists alone would drop the last coefficient instead.
    for (auto* list : Lists())
        if (row < static_cast<int>(list->size()))
            list->erase(list->begin() + row);
    ResizeLists();
}

void SoundingEditor::DeleteRows(const std::vector<std::pair<int, int>>& ranges)
{
    // Overlapping ranges name a row twice: it goes once, and its neighbour stays. The points and
    // their coefficients of variation are compacted in one pass (a selection may hold thousands).
    CValPressio& s = Sounding();
    s.Repair();
    const int n = s.Count();
    std::vector<char> gone(static_cast<std::size_t>(n), 0);
    int count = 0;
    // Ranges include both ends and are cut to the existing rows. The ranges 1 to 3 and 2 to 4 mark
    // rows 1 to 4, and count becomes 4, not 6.
    for (const auto& [first, last] : ranges)
        for (int row = std::max(first, 0); row <= last && row < n; ++row)
            if (!gone[static_cast<std::size_t>(row)]) {
                gone[static_cast<std::size_t>(row)] = 1;
                ++count;
            }
    if (count == 0)
        return;
    // Kept entries slide forward in place; the write position never passes the read position, so
    // nothing is lost. With rows 1 and 3 of five marked, the old rows 0, 2 and 4 remain. Entries
    // beyond the marked range are kept.
    auto compact = [&](auto& v) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < v.size(); ++i)
            if (i >= gone.size() || !gone[i])
                v[kept++] = v[i];
        v.resize(kept);
    };
    for (int c = 0; c <= 6; ++c)
        compact(*ValueColumn(s, c));
    compact(s.vbAjoute);
    // The columns were shortened directly, so the point count has to follow by hand, and before
    // ResizeLists, which sizes the lists by it.
    s.nNbPoints = n - count;
    for (auto* list : Lists())
        compact(*list);
    ResizeLists();
}

// Asks first; any answer but yes changes nothing. Cancel can still bring the points back from the
// snapshot.
void SoundingEditor::DeleteAll()
{
    if (platform::ShowMessage(10101, platform::MessageIcon::Question, platform::MessageButtons::YesNo) !=
        platform::MessageAnswer::Yes)
        return;
    // Everything goes, the sounding's name with its points.
    Sounding().Clear();
    ResizeLists();
}

// Points are stored as depths in both modes, so the switch converts none of them; it changes how
// positions are shown and typed.
void SoundingEditor::SetElevationMode(bool elevation)
{
    elevation_ = elevation;
    project_.DonneesGenerales.modeCote.SetElevationMode(elevation, config_.kind);
    ShowReferenceAndSoftLayer();
}

void SoundingEditor::ShowReferenceAndSoftLayer()
{
    if (!config_.softLayer)
        return;
    // The project holds depths, and in elevation mode ToDepth turns them into elevations: a top at
    // depth 3 under reference 100 is shown as 97.
    texts_[kSoftTop] = G(ToDepth(project_.DonneesGenerales.dProfHautCoucheMolle));
    texts_[kSoftBottom] = G(ToDepth(project_.DonneesGenerales.dProfBasCoucheMolle));
}

void SoundingEditor::ReferenceEdited(const std::string& text)
{
    texts_[config_.referenceControl] = text;
    double reference = 0.0;
    // Half-typed or unreadable text stays in the field while the project keeps its last readable
    // reference.
    if (!ParseCellNumber(text.substr(0, 20), reference))
        return;
    CModeCote& mode = project_.DonneesGenerales.modeCote;
    // The shift needs the old reference, so it must run before SetReference replaces it.
    if (config_.shiftOnReference)
        ShiftCurrentSoundingDepths(project_.DonneesGenerales, project_.currentSounding[0], mode.GetReference(), reference);
    mode.SetReference(reference);
    ShowReferenceAndSoftLayer();
}

// Takes effect on the sounding at once, which is what CellAt looks at. The points' own alphas are
// not changed here, so switching back shows them again unless something else has overwritten them.
void SoundingEditor::SetUniform(bool on)
{
    uniform_ = on;
    Sounding().bValeurUniforme = on;
}

void SoundingEditor::UniformEdited(const std::string& text)
{
    texts_[kUniformValue] = text;
    if (text.empty())
        return;
    double v = 0.0;
    if (!ReadLeadingFiniteNumber(text.substr(0, 99), v))
        return; // "Terminer" refuses the field with the others
    CValPressio& s = Sounding();
    s.dValeurUniforme = v;
    // Where the configuration names an alpha column, the points carry the uniform value too and
    // are refilled on each readable edit, replacing their own alphas.
    if (config_.alphaValue > 0)
        std::fill(ValueColumn(s, config_.alphaValue)->begin(), ValueColumn(s, config_.alphaValue)->end(), v);
}

// Only remembers the choice; Finish passes it to the project. The layer's two depths, by contrast,
// are written as they are typed.
void SoundingEditor::SetSoftLayer(bool on)
{
    soft_ = on;
}

// Text that cannot be read is kept in the field without touching the project's depth.
void SoundingEditor::SoftLayerEdited(int control, const std::string& text)
{
    texts_[control] = text;
    double v = 0.0;
    if (!ParseCellNumber(text, v))
        return;
    (control == kSoftTop ? project_.DonneesGenerales.dProfHautCoucheMolle : project_.DonneesGenerales.dProfBasCoucheMolle) =
        ToDepth(v);
}

std::vector<std::string> SoundingEditor::ImportTitles() const
{
    // The first title says whether the file gives elevations or depths. Import decides on its
    // conversion by the same condition, so the two must be changed together.
    std::vector<std::string> titles{GetText(elevation_ && !config_.importDepthTitled ? 37237 : 109)};
    for (int id : config_.importTitles)
        titles.push_back(GetText(id));
    return titles;
}

bool SoundingEditor::ImportsFormation(std::size_t i) const
{
    // The formation comes as a name of the list (as Import reads it): the c-phi import's fourth
    // field, or the field of the list's formation column.
    if (config_.family != SoundingConfig::Family::Deep || i == 0)
        return false;
    // The c-phi row runs depth, phi, c, formation, which puts the name at index 3.
    if (config_.characterValue > 0)
        return i == 3;
    return i < config_.columns.size() && config_.columns[i].show == SoundingColumn::Show::Formation;
}

std::vector<bool> SoundingEditor::ImportNumberFields() const
{
    std::vector<bool> numbers(ImportTitles().size(), true);
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = !ImportsFormation(i);
    return numbers;
}

// The second part of a rule is the list's first formation, matching the code 0 that Import gives
// an empty cell. Fields without a rule keep the default one.
std::vector<TableImport::FieldRule> SoundingEditor::ImportFieldRules() const
{
    std::vector<TableImport::FieldRule> rules(ImportTitles().size());
    const std::vector<std::string>& formations = FormationList(standard_);
    for (std::size_t i = 0; i < rules.size(); ++i)
        if (ImportsFormation(i) && !formations.empty())
            rules[i] = {formations, formations.front()};
    return rules;
}

TableImport::Fields SoundingEditor::ImportFields() const
{
    return {ImportTitles(), ImportNumberFields(), ImportFieldRules(), 0};
}

// Replaces the points with the given rows and returns how many rows were left out. A rejected row
// does not stop the import.
int SoundingEditor::Import(const std::vector<std::vector<std::string>>& rows)
{
    CValPressio& s = Sounding();
    // Clear removes the name along with the points, so it is carried across.
    const std::string name = s.sNom;
    const double uniformValue = s.dValeurUniforme;
    s.Clear();
    s.sNom = name;
    if (config_.uniformAlpha) {
        // The import replaces the points, not the alpha that holds for all of them.
        s.bValeurUniforme = uniform_;
        s.dValeurUniforme = uniformValue;
    }
    // While one alpha holds for all soils a point's own alpha (value 3) is 0, imported as typed.
    const bool noOwnAlpha = config_.uniformAlpha && uniform_;
    const bool elevationTitle = elevation_ && !config_.importDepthTitled;
    int skipped = 0;
    const ImportedChoices formations(FormationList(standard_));
    {
        // The inner block ends the appender's life before s.Count() is used to size the lists, so
        // that step has to stay outside it.
        CValPressioAppender points(s);
        for (const auto& row : rows) {
            // A value that is not wholly a finite number refuses its row as an unreadable depth does;
            // an empty one is 0 (the window has said so, naming its cells).
            bool refused = false;
            auto cell = [&](std::size_t i) {
                double v = 0.0;
                // A row that ends early gives 0 for its missing cells and is not refused for them.
                if (i < row.size() && !ReadImportedNumber(row[i], v))
                    refused = true;
                return v;
            };
            // A formation by its name in the standard's list, the blanks around it aside; an empty
            // cell is the list's first formation (the window has said so). A name the list lacks
            // refuses the row: it is no formation the calculation knows.
            auto formation = [&](std::size_t i) {
                if (i >= row.size() || IsBlankCell(row[i]))
                    return 0.0;
                const int index = formations.IndexOf(row[i]);
                refused = refused || index < 0;
                return static_cast<double>(std::max(index, 0));
            };
            double depth = 0.0;
            if (row.empty() || !ParseCellNumber(row[0], depth)) {
                ++skipped; // a blank line or a text row inside the range is not a point at depth 0
                continue;
            }
            // The depth cell is converted before rounding, as in AddPoint.
            if (elevationTitle)
                depth = ToDepth(depth);
            double values[7] = {R4(depth), 0.0, 0.0, 0.0, 0.0, 0.0, 1.0};
            using F = SoundingConfig::Family;
            switch (config_.family) {
            case F::Pressio:
                values[1] = R4(cell(1)), values[2] = R4(cell(2)), values[3] = R4(cell(3));
                break;
            case F::PressioColumns:
                // Value 5 is the column diameter of the stone-column windows, not a sounding value.
                values[1] = R4(cell(1)), values[2] = R4(cell(2)), values[3] = R4(cell(3)), values[4] = R4(cell(4));
                values[6] = R4(cell(5));
                break;
            case F::Penetro:
                // The ratio takes the negative form of a typed one, so a cell "2.5" becomes -2.5.
                // A class name such as "Sables (2)" is not a number and refuses the row.
                values[1] = R4(cell(1)), values[2] = -cell(2);
                break;
            case F::PeneDyn:
                values[1] = R4(cell(1)), values[3] = R4(unitWeight_);
                break;
            case F::Inclusion: continue; // no import
            case F::Spt: values[1] = R4(cell(1)); break;
            case F::Deep: {
                if (config_.characterValue > 0) {
                    // Depth, phi, c, the formation's name; the character follows from c and phi
                    // (a c-phi row counts as granular predominant).
                    const double phi = R4(cell(1)), c = R4(cell(2));
                    const int code = CharacterOfValues(c, phi);
                    // c = 5 with phi = 20 is undecided and gets code 2 without a question, unlike
                    // a point typed into the dialog.
                    values[1] = c, values[2] = phi, values[3] = code < 0 ? 2 : code;
                    values[4] = formation(3);
                    break;
                }
                // The cells follow the list's columns; the formation cell is a name of the list.
                for (std::size_t i = 1; i < config_.columns.size(); ++i) {
                    const SoundingColumn& c = config_.columns[i];
                    values[c.value] = c.show == SoundingColumn::Show::Formation ? formation(i) : R4(cell(i));
                }
                break;
            }
            }
            // Standing after the switch, this drops the imported alpha, yet an unreadable alpha
            // cell has already marked the row as refused.
            if (noOwnAlpha)
                values[3] = 0.0;
            if (refused) {
                ++skipped;
                continue;
            }
            // A depth met before keeps its first row; a row past a full sounding has no place.
            // Either is left out, and counted so that the user hears of it.
            if (points.AddPoint(values[0], values[1], values[2], values[3], values[4], values[5], values[6], false) < 0)
                ++skipped;
        }
    }
    // The old coefficients belonged to points that are gone, so the lists are refilled with 0 and
    // not merely resized.
    for (auto* list : Lists())
        list->assign(static_cast<std::size_t>(s.Count()), 0.0);
    return skipped;
}

// Checks and writes alternate here, so settings written before a refusal stay in the project until
// Cancel or another Finish. The returned control is the one to correct, or 0 when no single field
// is at fault.
SoundingEditor::Finished SoundingEditor::Finish()
{
    std::map<int, double> v;
    if (const int bad = ReadFields(true, v))
        return {false, bad};
    CValPressio& s = Sounding();
    // Rows may still be out of order if cell edits did not sort them. The soft layer check below
    // takes the first and last rows as the depth range and relies on this.
    if (config_.family == SoundingConfig::Family::PressioColumns || !config_.sortOnCellEdit)
        SortKeepingLists();
    if (config_.years)
        s.dValeurUniforme = v[kYears];
    if (s.HasDuplicateDepths()) {
        platform::ShowMessage(10150, platform::MessageIcon::Warning);
        return {false, 0};
    }
    CDonneesGenerales& g = project_.DonneesGenerales;
    // With the uniform alpha switched off, its last value stays in the sounding and only the
    // switch is cleared.
    if (config_.uniformAlpha) {
        if (uniform_)
            s.dValeurUniforme = v[kUniformValue];
        s.bValeurUniforme = uniform_;
    }
    if (config_.unitWeight) {
        const double w = R4(unitWeight_);
        // With no points the weight is kept as a single entry, which the constructor reads back
        // when the dialog opens again.
        if (s.Count() == 0) {
            s.vValeur3.assign(1, w);
        } else {
            s.vValeur3.resize(static_cast<std::size_t>(s.Count()), 0.0);
            std::fill(s.vValeur3.begin(), s.vValeur3.end(), w);
        }
    }
    if (ChalkShown())
        g.dQsCraies = R3(v[kChalkSkinFriction]);
    if (config_.severalSoundings) {
        g.nModelisation = modelType_;
        if (modelType_ == 0)
            g.dSurfaceInvestigations = R3(v[kSurface]);
    }
    g.modeCote.SetElevationMode(elevation_, config_.kind);
    // The reference is among the fields read only in elevation mode; outside it, v would supply 0.
    if (config_.referenceOnFinish && elevation_)
        g.modeCote.SetReference(R3(v[config_.referenceControl]));
    if (config_.softLayer) {
        g.bCoucheMolle = soft_;
        // ToDepth uses the mode's reference, so this must come after it has been set above. A
        // layer switched off keeps its former depths.
        if (soft_) {
            g.dProfHautCoucheMolle = ToDepth(v[kSoftTop]);
            g.dProfBasCoucheMolle = ToDepth(v[kSoftBottom]);
        }
    }
    if (config_.alphaPositive) {
        // Every point needs an alpha above 0: the uniform one, or each point's own.
        const std::vector<double>& alphas = *ValueColumn(s, config_.alphaValue);
        // A sounding without points passes either way. The negated comparison also catches an
        // alpha that is not a number, which a test for a <= 0 would let through.
        const bool bad = s.bValeurUniforme ? s.Count() > 0 && s.dValeurUniforme <= 0.0
                                           : std::any_of(alphas.begin(), alphas.begin() + s.Count(),
                                                         [](double a) { return !(a > 0.0); });
        if (bad) {
            platform::ShowMessage(37433, platform::MessageIcon::Error);
            return {false, 0};
        }
    }
    // The settings are in the project by now, so the document counts as modified even if the soft
    // layer is refused below.
    MarkModified();
    if (config_.softLayer && soft_) {
        const double top = g.dProfHautCoucheMolle, bottom = g.dProfBasCoucheMolle;
        if (top == bottom) {
            platform::ShowMessage(37273, platform::MessageIcon::Warning);
            return {false, kSoftTop};
        }
        // With points from depth 1 to 8, a layer from 2 to 5 is accepted, while one from 0.5 to 5
        // is refused because it starts above the first point.
        const int n = s.Count();
        // Without a point there is no depth range to hold the layer.
        if (n == 0 || top > bottom || s.vProfondeur.front() > top || bottom > s.vProfondeur[static_cast<std::size_t>(n - 1)]) {
            platform::ShowMessage(37274, platform::MessageIcon::Warning);
            return {false, kSoftTop};
        }
    }
    return {true, 0};
}

// Puts back what the constructor saved, including the whole tables of variation and not just this
// sounding's lists, so extensions made by Lists() vanish too.
void SoundingEditor::Cancel()
{
    Sounding() = snapshot_.sounding;
    CDonneesGenerales& g = project_.DonneesGenerales;
    g.modeCote = snapshot_.mode;
    g.bCoucheMolle = snapshot_.soft;
    g.dProfHautCoucheMolle = snapshot_.softTop;
    g.dProfBasCoucheMolle = snapshot_.softBottom;
    for (std::size_t i = 0; i < config_.variationTables.size(); ++i)
        project_.StockApprProba.vvTables[static_cast<std::size_t>(config_.variationTables[i])] = snapshot_.tables[i];
    project_.StockApprProba.vValeurs3 = snapshot_.columns;
    g.dQsCraies = snapshot_.chalk;
    // This runs last, so that what it restores stands over the single sounding written above.
    if (config_.severalSoundings)
        RestoreSoundings();
}

int SoundingEditor::RowCount()
{
    return Sounding().Count();
}

std::vector<std::string> SoundingEditor::ColumnTitles() const
{
    // The empty first title belongs to the row number column, which is why column indexes here and
    // in the cell methods are one ahead of config_.columns.
    std::vector<std::string> titles{""};
    for (const SoundingColumn& c : config_.columns)
        titles.push_back(GetText(c.titleId == 0 ? (elevation_ ? 37237 : 109) : c.titleId));
    return titles;
}

// Builds the shown form of one cell from the stored value. A row or column past the end gives a
// blank cell, and the row number column never becomes editable here.
SoundingEditor::Cell SoundingEditor::CellAt(int row, int column)
{
    Cell cell;
    cell.colour = platform::Colour::black();
    cell.background = platform::Colour::white();
    CValPressio& s = Sounding();
    if (row < 0 || row >= s.Count())
        return cell;
    if (column == 0) {
        cell.text = std::to_string(row + 1);
        cell.number = row + 1;
        cell.background = kNumberBackground;
        return cell;
    }
    if (column > static_cast<int>(config_.columns.size()))
        return cell;
    const SoundingColumn& c = config_.columns[static_cast<std::size_t>(column - 1)];
    const double value = (*ValueColumn(s, c.value))[static_cast<std::size_t>(row)];
    cell.colour = c.colour;
    cell.editable = true;
    switch (c.show) {
    case SoundingColumn::Show::Number:
        cell.number = c.value == 0 ? FromDepth(value) : value;
        cell.text = G(cell.number);
        break;
    case SoundingColumn::Show::Alpha:
        // One value stands in each row, grey and locked, in step with CellEdited, which ignores
        // edits to this column while the alpha is uniform.
        if (s.bValeurUniforme) {
            cell.number = s.dValeurUniforme;
            cell.text = G(s.dValeurUniforme);
            cell.colour = platform::Colour::black();
            cell.background = kGreyBackground;
            cell.editable = false;
        } else {
            cell.number = value;
            cell.text = G(value);
        }
        break;
    // A positive number other than 1 or 2 is neither a class nor a ratio and leaves the cell
    // blank.
    case SoundingColumn::Show::PenetroRatio:
        // Class codes 0, 1, 2 show their names; a typed ratio r is stored as -r.
        if (value == 0.0 || value == 1.0 || value == 2.0)
            cell.text = GetText(TextIdRange(2451, 3) + static_cast<int>(value));
        else if (value < 0.0)
            cell.text = G(-value);
        break;
    case SoundingColumn::Show::Formation:
        cell.text = FormationShown(value, standard_);
        cell.choices = &FormationList(standard_);
        // A text missing from the list selects the first entry, so the combo has a valid index.
        cell.selected = std::max(FormationIndexOf(cell.text, standard_), 0);
        break;
    case SoundingColumn::Show::Character:
        // The pointer leads into the editor, so a cell must not be used after the editor is gone.
        cell.choices = &characterNames_;
        if (value >= 0.0 && value < static_cast<double>(characterNames_.size())) {
            cell.selected = static_cast<int>(value);
            cell.text = characterNames_[static_cast<std::size_t>(cell.selected)];
        }
        break;
    }
    return cell;
}

// Pairs each label control with its text for the current mode; the texts have to be fetched again
// after SetElevationMode.
std::vector<std::pair<int, std::string>> SoundingEditor::ModeLabels() const
{
    std::vector<std::pair<int, std::string>> labels{{kDepthLabel, GetText(elevation_ ? 37237 : 109)}};
    if (config_.softLayer) {
        labels.emplace_back(1740, GetText(elevation_ ? 37267 : 2505));
        labels.emplace_back(1741, GetText(elevation_ ? 37268 : 2506));
    }
    labels.emplace_back(config_.referenceLabel, GetText(37238));
    return labels;
}
