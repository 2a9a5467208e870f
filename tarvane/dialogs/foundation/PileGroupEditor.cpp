/*
 * Edits a pile group as a grid of rows and column ids, writing each accepted change straight into
 * the project's group. The constructor fixes the column list from the project's standard, and grid
 * positions become ids through that list. Reads build a Cell that carries the value and how it may
 * be edited; typed, chosen, checked and pasted values all end in StoreValue, which applies the
 * column's rules and updates dependent fields. Copy commands only mark a row and position, so a
 * paste reads the source as it stands at that moment. Cancel puts back the snapshot taken at
 * construction.
 */
#include "tarvane/dialogs/foundation/PileGroupEditor.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "tarvane/controls/NumericFilter.h"
#include "tarvane/dialogs/foundation/FootingEditor.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"

namespace {

// One entry per column id. A group of 0 means no caption above the column, while columns with the
// same non-zero group share one, as kX and kY do with 1980.
struct ColumnInfo {
    int id, header, width, group;
};

// Header, width and group caption of every column id.
const ColumnInfo kColumns[] = {
    {PileGroupEditor::kNumber, 1971, 40, 0},         {PileGroupEditor::kX, 1981, 45, 1980},
    {PileGroupEditor::kY, 1982, 45, 1980},           {PileGroupEditor::kAzimuth, 1983, 40, 2010},
    {PileGroupEditor::kInclination, 1984, 40, 2010}, {PileGroupEditor::kLength, 1986, 60, 0},
    {PileGroupEditor::kType, 1988, 150, 2012},       {PileGroupEditor::kClosestType, 2011, 150, 2012},
    {PileGroupEditor::kSection, 2013, 120, 0},       {PileGroupEditor::kWidth, 2001, 50, 2003},
    {PileGroupEditor::kSectionLength, 2002, 50, 2003}, {PileGroupEditor::kIw, 2015, 100, 2014},
    {PileGroupEditor::kIv, 2016, 100, 2014},         {PileGroupEditor::kIt, 2017, 100, 2014},
    {PileGroupEditor::kModulusShort, 2019, 75, 2018}, {PileGroupEditor::kModulusLong, 2020, 75, 2018},
    {PileGroupEditor::kSectionFactor, 1997, 50, 0},  {PileGroupEditor::kPoisson, 1998, 50, 0},
    {PileGroupEditor::kTipReduction, 2021, 50, 2023}, {PileGroupEditor::kFrictionReduction, 2022, 50, 2023},
    {PileGroupEditor::kDryBoring, 2024, 100, 0},     {PileGroupEditor::kReamed, 2025, 100, 0},
    {PileGroupEditor::kVibroDriven, 2026, 100, 0},   {PileGroupEditor::kEmbedmentFlag, 2027, 100, 0},
    {PileGroupEditor::kEmbedment, 2028, 100, 0},     {PileGroupEditor::kDisplacement, 2029, 100, 0},
};

// Returns a pointer into the static table, or null for an id without an entry; the callers turn
// null into 0.
const ColumnInfo* Info(int id)
{
    for (const ColumnInfo& c : kColumns)
        if (c.id == id)
            return &c;
    return nullptr;
}

// Tested against nTypeNF by both GetCell and StoreValue, so the closest type is greyed for exactly
// the piles where storing one is refused.
bool Micropile(int code)
{
    return code == 16 || code == 17;
}

// Gives write access to one pile's entry. The row must already be checked against count, since
// only the column's length is adjusted here; the reference holds until the column is next resized.
template <typename T>
T& Slot(std::vector<T>& column, int row, int count)
{
    // A file may carry shorter per-pile columns: they are padded before a value is stored.
    if (static_cast<int>(column.size()) < count)
        column.resize(static_cast<std::size_t>(count));
    return column[static_cast<std::size_t>(row)];
}

// Read counterpart of Slot: a row beyond a short column yields the fallback and the column is left
// as it is, so displaying a pile never changes the group.
template <typename T>
T Value(const std::vector<T>& column, int row, T fallback)
{
    return row >= 0 && row < static_cast<int>(column.size()) ? column[static_cast<std::size_t>(row)] : fallback;
}

} // namespace

// The snapshot is copied in the initializer list, before the body can change the cap shape, so
// Cancel also brings back a shape code that was replaced below.
PileGroupEditor::PileGroupEditor(CProjet& project)
    : project_(project), snapshot_(project.GroupePieux), standard_(project.ConfigSortie.g_standard)
{
    types_.FillForStandard(standard_, project.ConfigSortie.g_testKind);
    sections_ = {GetText(1989), GetText(1990), GetText(1991)};
    // kClosestType lies inside this id range and is left out unless the standard is 10. From there
    // on id and position part: kSection, id 8, is at position 8 for standard 10 and at position 7
    // for the others.
    for (int id = kNumber; id <= kSection; ++id)
        if (id != kClosestType || standard_ == 10)
            columns_.push_back(id);
    for (int id : {kWidth, kSectionLength, kIw, kIv, kIt, kModulusShort, kModulusLong, kSectionFactor, kPoisson,
                   kEmbedmentFlag, kEmbedment, kDisplacement})
        columns_.push_back(id);
    // The columns that depend on the standard go last, so they do not shift the twelve before
    // them. The grid ends up with 8 + 12 + 4 = 24 columns for standard 3, 9 + 12 + 1 = 22 for
    // standard 10 and 21 otherwise.
    if (standard_ == 3)
        for (int id : {kTipReduction, kFrictionReduction, kDryBoring, kReamed})
            columns_.push_back(id);
    else
        columns_.push_back(kVibroDriven);
    // A cap whose shape was never set here (code 0, a reset group or a file written so) is the
    // rectangle that the pages and views draw: it shows and is stored as such.
    if (!project_.GroupePieux.CapIsCircular())
        project_.GroupePieux.nFormeSemelle = 1;
}

// Finds an id in the column list of this project's standard; -1 means that the standard does not
// show the column, which differs from an unknown id only for the caller.
int PileGroupEditor::Position(int id) const
{
    const auto it = std::find(columns_.begin(), columns_.end(), id);
    return it == columns_.end() ? -1 : static_cast<int>(it - columns_.begin());
}

int PileGroupEditor::HeaderText(int id)
{
    const ColumnInfo* c = Info(id);
    return c != nullptr ? c->header : 0;
}

int PileGroupEditor::Width(int id)
{
    const ColumnInfo* c = Info(id);
    return c != nullptr ? c->width : 0;
}

int PileGroupEditor::GroupText(int id) const
{
    const ColumnInfo* c = Info(id);
    if (c == nullptr)
        return 0;
    // The pile type is a group of two only where the micropile's closest type stands beside it.
    if (c->group == 2012 && standard_ != 10)
        return 0;
    return c->group;
}

// The stored count and the vector can disagree, so the smaller one is used. Every row below this
// value can index vPieux, and the row checks of reading and storing rest on that.
int PileGroupEditor::PileCount() const
{
    const CGroupePieux& g = project_.GroupePieux;
    return std::min(g.nNbPieux, static_cast<int>(g.vPieux.size()));
}

// An invalid row or unknown column gives a default Cell: an editable kind with number 0, not an
// error. Callers that need to know whether the pile exists must check PileCount themselves.
PileGroupEditor::Cell PileGroupEditor::GetCell(int row, int id) const
{
    Cell cell;
    if (row < 0 || row >= PileCount())
        return cell;
    const CGroupePieux& g = project_.GroupePieux;
    const CFondationProf& p = g.vPieux[static_cast<std::size_t>(row)];
    const auto number = [&cell](double v) {
        cell.number = v;
        return cell;
    };
    const auto check = [&cell](bool v) {
        cell.kind = Cell::kCheck;
        cell.checked = v;
        return cell;
    };
    // The options pointer refers to a list owned by the editor, so a returned Cell must not
    // outlive it. A stored code outside the list becomes -1 and shows as an empty choice.
    const auto choice = [&cell](int index, const std::vector<std::string>& options) {
        cell.kind = Cell::kChoice;
        cell.options = &options;
        cell.choice = index >= 0 && index < static_cast<int>(options.size()) ? index : -1;
        return cell;
    };
    switch (id) {
    case kNumber: cell.kind = Cell::kReadOnly; return number(row + 1);
    case kX: return number(Value(g.vPositions, row, CPointReel()).dX);
    case kY: return number(Value(g.vPositions, row, CPointReel()).dY);
    case kAzimuth: return number(Value(g.vAngle2, row, 0.0));
    case kInclination: return number(Value(g.vAngleHorizontal, row, 90.0));
    case kLength: return number(p.dLongueur);
    // The type is kept in two fields, and the standard selects the one shown; StoreValue writes
    // both, so they agree after an edit.
    case kType: return choice(standard_ == 10 ? p.nTypeNF : p.nTypeF62, types_.aLibelles);
    case kClosestType:
        if (!Micropile(p.nTypeNF)) {
            cell.kind = Cell::kGrey;
            return cell;
        }
        return choice(p.nTypeMicropieu, types_.aLibelles);
    case kSection: return choice(p.nTypeSection, sections_);
    // The width is taken at the pile head, whose depth is the toe depth minus the length: a toe at
    // 14 and a length of 12 read the width at depth 2.
    case kWidth: return number(p.GetWidthAtDepth(p.dProfBase - p.dLongueur));
    case kSectionLength:
        if (p.nTypeSection == 0) {
            cell.kind = Cell::kGrey;
            return cell;
        }
        return number(p.dL);
    case kIw:
    case kIv:
    case kIt:
        // The three inertia ids are consecutive (11, 12, 13), so subtracting kIw gives 0, 1 or 2.
        // Renumbering them in the enum would break the Cell's inertia index.
        cell.kind = Cell::kInertia;
        cell.inertia = id - kIw;
        return number(id == kIw ? p.dIw : id == kIv ? p.dIv : p.dIt);
    case kModulusShort: return number(p.dEyCourtTerme);
    case kModulusLong: return number(p.dEyLongTerme);
    case kSectionFactor: return number(p.dSection3);
    case kPoisson: return number(p.dSection4);
    case kTipReduction: return number(p.dCoefReducPointe);
    case kFrictionReduction: return number(p.dCoefReducFrottement);
    case kDryBoring: return check(p.bForageASec);
    case kReamed: return check(p.bRealesage);
    case kVibroDriven: return check(p.bVibrofoncage);
    case kEmbedmentFlag: return check(p.bEncastrementPorteur);
    case kEmbedment:
        if (!p.bEncastrementPorteur) {
            cell.kind = Cell::kGrey;
            return cell;
        }
        return number(p.dEncastrementPorteur);
    case kDisplacement: return check(p.bRefoulement);
    default: return cell;
    }
}

// Reads bSectionCirculaire, so the flag must be set before the call, as the kSection case of
// StoreValue does.
void PileGroupEditor::SetSectionFormulas(CFondationProf& pile) const
{
    // The formulas follow the section kind at once, as a pile added with that kind has them, so the
    // results do not change when the project is saved and reopened.
    if (pile.bSectionCirculaire) {
        pile.sFormulePerimetre = "pi*B";
        pile.sFormuleAire = "pi*(B/2)^2";
    } else {
        pile.sFormulePerimetre = "2*(L+B)";
        pile.sFormuleAire = "L*B";
    }
}

// The Cell keeps its default kind, which StoreValue treats as a number. Infinity and NaN are
// refused here, before they can reach the pile.
bool PileGroupEditor::StoreNumber(int row, int id, double value)
{
    Cell cell;
    cell.number = value;
    return std::isfinite(value) && StoreValue(row, id, cell);
}

// Turns the text into its position in the list, which is the code the pile stores. Any id other
// than kSection searches the pile types; StoreValue then refuses the ids that are not choices.
bool PileGroupEditor::StoreChoice(int row, int id, const std::string& text)
{
    const std::vector<std::string>& list = id == kSection ? sections_ : types_.aLibelles;
    const auto it = std::find(list.begin(), list.end(), text);
    if (it == list.end())
        return false;
    Cell cell;
    cell.kind = Cell::kChoice;
    cell.choice = static_cast<int>(it - list.begin());
    return StoreValue(row, id, cell);
}

bool PileGroupEditor::StoreCheck(int row, int id, bool checked)
{
    Cell cell;
    cell.kind = Cell::kCheck;
    cell.checked = checked;
    return StoreValue(row, id, cell);
}

// Single point through which cell values reach a pile. Each case checks the kind of the value
// before writing, so a refused value leaves the pile unchanged and returns false.
bool PileGroupEditor::StoreValue(int row, int id, const Cell& value)
{
    const int count = PileCount();
    if (row < 0 || row >= count)
        return false;
    CGroupePieux& g = project_.GroupePieux;
    CFondationProf& p = g.vPieux[static_cast<std::size_t>(row)];
    const double v = value.number;
    const bool isChoice = value.kind == Cell::kChoice;
    const bool isCheck = value.kind == Cell::kCheck;
    // A number is whatever is neither a choice nor a check. This lets a pasted inertia cell, whose
    // kind is kInertia, be stored like a typed number.
    const bool isNumber = !isChoice && !isCheck;
    switch (id) {
    case kX: if (!isNumber) return false; Slot(g.vPositions, row, count).dX = v; return true;
    case kY: if (!isNumber) return false; Slot(g.vPositions, row, count).dY = v; return true;
    case kAzimuth: if (!isNumber) return false; Slot(g.vAngle2, row, count) = v; return true;
    case kInclination: if (!isNumber) return false; Slot(g.vAngleHorizontal, row, count) = v; return true;
    case kLength:
        if (!isNumber)
            return false;
        p.dLongueur = v;
        // The toe depth is derived from the length and the cap's base level, so both change
        // together: with a base at 2, a length of 12 puts the toe at 14. StoreCapText keeps the
        // same link when the base moves.
        p.dProfBase = v + g.dProfondeurBase;
        return true;
    case kType:
        if (!isChoice || value.choice < 0)
            return false;
        // One list position goes into both type fields, whichever standard is active.
        p.nTypeF62 = value.choice;
        p.nTypeNF = value.choice;
        return true;
    case kClosestType:
        // Pasting can bring a valid choice to a pile that is not a micropile, so the conditions
        // that grey the cell in GetCell are checked again here.
        if (!isChoice || value.choice < 0 || standard_ != 10 || !Micropile(p.nTypeNF))
            return false;
        p.nTypeMicropieu = value.choice;
        return true;
    case kSection:
        if (!isChoice || value.choice < 0 || value.choice > 2)
            return false;
        p.nTypeSection = value.choice;
        // Section code 0 is the circular one. The flag is updated before the formulas because they
        // are chosen from it.
        p.bSectionCirculaire = value.choice == 0;
        SetSectionFormulas(p);
        return true;
    case kWidth: if (!isNumber) return false; p.dB = v; return true;
    // A circular section has no second dimension to edit; the refusal matches the grey cell, and
    // dL keeps its earlier value.
    case kSectionLength: if (!isNumber || p.nTypeSection == 0) return false; p.dL = v; return true;
    case kIw: if (!isNumber) return false; p.dIw = v; return true;
    case kIv: if (!isNumber) return false; p.dIv = v; return true;
    case kIt: if (!isNumber) return false; p.dIt = v; return true;
    case kModulusShort: if (!isNumber) return false; p.dEyCourtTerme = v; return true;
    case kModulusLong: if (!isNumber) return false; p.dEyLongTerme = v; return true;
    case kSectionFactor: if (!isNumber) return false; p.dSection3 = v; return true;
    case kPoisson: if (!isNumber) return false; p.dSection4 = v; return true;
    case kTipReduction: if (!isNumber) return false; p.dCoefReducPointe = v; return true;
    case kFrictionReduction: if (!isNumber) return false; p.dCoefReducFrottement = v; return true;
    case kDryBoring: if (!isCheck) return false; p.bForageASec = value.checked; return true;
    case kReamed: if (!isCheck) return false; p.bRealesage = value.checked; return true;
    case kVibroDriven: if (!isCheck) return false; p.bVibrofoncage = value.checked; return true;
    case kDisplacement: if (!isCheck) return false; p.bRefoulement = value.checked; return true;
    case kEmbedmentFlag: if (!isCheck) return false; p.bEncastrementPorteur = value.checked; return true;
    // The depth can be stored only while the flag is set. Clearing the flag does not erase the
    // depth, so setting it again shows the previous value.
    case kEmbedment: if (!isNumber || !p.bEncastrementPorteur) return false; p.dEncastrementPorteur = v; return true;
    default: return false;
    }
}

// Builds a row description, from the last pile or from defaults, and hands it to the group.
// toeConnection is used only for a first pile, as later ones inherit the last pile's connection.
// The returned index equals the old count: with 3 piles the new one is row 3.
int PileGroupEditor::AddPile(int toeConnection)
{
    CGroupePieux& g = project_.GroupePieux;
    CLignePieu row;
    const int count = PileCount();
    if (count > 0) {
        const int last = count - 1;
        // This reference is read only within this branch; the vectors are resized further down,
        // after the values have been copied into the row.
        const CFondationProf& p = g.vPieux[static_cast<std::size_t>(last)];
        row.position = Value(g.vPositions, last, CPointReel());
        row.dAngle2 = Value(g.vAngle2, last, 0.0);
        row.dAngleHorizontal = Value(g.vAngleHorizontal, last, 90.0);
        row.dLongueur = p.dLongueur;
        row.nTypeSection = p.nTypeSection;
        // Diameter and width both receive the width at the last pile's head, so the row carries
        // the dimension whatever its section kind.
        row.dDiametre = row.dLargeur = p.GetWidthAtDepth(p.dProfBase - p.dLongueur);
        row.dLongueurSection = p.dL;
        row.dIw = p.dIw;
        row.dIv = p.dIv;
        row.dIt = p.dIt;
        row.dEyCourtTerme = p.dEyCourtTerme;
        row.dEyLongTerme = p.dEyLongTerme;
        row.dSection3 = p.dSection3;
        row.dSection4 = p.dSection4;
        row.nLiaisonPied = p.nLiaisonPied;
        row.nTypeF62 = p.nTypeF62;
        row.nTypeNF = p.nTypeNF;
        row.nTypeMicropieu = p.nTypeMicropieu;
        row.bForageASec = p.bForageASec;
        row.bRealesage = p.bRealesage;
        row.bVibrofoncage = p.bVibrofoncage;
        row.bRefoulement = p.bRefoulement;
        row.dEncastrementPorteurFlag = p.bEncastrementPorteur ? 1.0 : 0.0;
        row.dEncastrementPorteur = p.dEncastrementPorteur;
        row.dCoefReducPointe = p.dCoefReducPointe;
        row.dCoefReducFrottement = p.dCoefReducFrottement;
    } else {
        row.position = CPointReel();
        row.dAngle2 = 0.0;
        row.dAngleHorizontal = 90.0;
        // The reduction coefficients start at 1 (no reduction), as a pile of its own does: 0 would
        // silently remove the tip resistance and the skin friction of a new pile.
        row.dCoefReducPointe = 1.0;
        row.dCoefReducFrottement = 1.0;
        row.dEncastrementPorteurFlag = 1.0;
        row.nLiaisonPied = toeConnection;
    }
    // These two values are set for copies as well as for a first pile; they are not taken from the
    // last one.
    row.nLiaisonTete = 1;
    row.dValeur3 = 0.0;
    // Keep the per-pile columns as long as the piles before appending to them.
    g.vPositions.resize(static_cast<std::size_t>(count));
    g.vAngle2.resize(static_cast<std::size_t>(count));
    g.vAngleHorizontal.resize(static_cast<std::size_t>(count), 90.0);
    g.vValeurPieu3.resize(static_cast<std::size_t>(count));
    g.vPieux.resize(static_cast<std::size_t>(count));
    // The count is aligned with the resized columns before the append. Columns longer than the
    // pile count are cut as well, otherwise the new pile's values would land at a later index than
    // the pile.
    g.nNbPieux = count;
    g.AddPile(row);
    return count;
}

// Accepts ranges that overlap or run backwards: (4, 2) and (3, 5) give rows 2 to 5 once each. True
// means that at least one pile was deleted.
bool PileGroupEditor::DeleteRows(const std::vector<std::pair<int, int>>& ranges)
{
    std::set<int> rows;
    for (const auto& [first, last] : ranges)
        for (int row = std::min(first, last); row <= std::max(first, last); ++row)
            rows.insert(row);
    bool deleted = false;
    // Deleting from the highest row down keeps the remaining indices valid. DeletePile stands on
    // the left of the || so that it still runs once deleted is true.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        deleted = project_.GroupePieux.DeletePile(*it) || deleted;
    if (deleted && sourceRow_ >= PileCount())
        sourceRow_ = -1; // the copied pile is gone
    return deleted;
}

void PileGroupEditor::DeleteAll()
{
    project_.GroupePieux.DeleteAllPiles();
    sourceRow_ = -1;
}

// Each command recomputes over the whole group, not over the selected rows. Other command numbers
// do nothing.
void PileGroupEditor::Recompute(int command)
{
    CGroupePieux& g = project_.GroupePieux;
    switch (command) {
    case 32900: g.RecomputeAllIw(); break;
    case 32901: g.RecomputeAllIv(); break;
    case 32902: g.RecomputeAllIt(); break;
    case 32903: g.RecomputeAllInertias(); break;
    default: break;
    }
}

// Only marks the source; no pile value is read until the paste, so later edits of that pile are
// included.
void PileGroupEditor::CopyParameters(int row, int position)
{
    sourceRow_ = row;
    sourcePosition_ = position;
    parameters_ = true;
}

void PileGroupEditor::CopyCell(int row, int position)
{
    sourceRow_ = row;
    sourcePosition_ = position;
    cell_ = true;
}

// Copies the marked pile onto each listed row. The set drops repeated rows, and the source is
// skipped since it would be copied onto itself. The mark is cleared after success, so one copy
// serves one paste.
bool PileGroupEditor::PasteParameters(const std::vector<int>& rows)
{
    if (!CanPasteParameters())
        return false;
    std::set<int> once(rows.begin(), rows.end());
    for (int row : once)
        if (row != sourceRow_)
            project_.GroupePieux.CopyPile(sourceRow_, row);
    parameters_ = false;
    sourceRow_ = -1;
    return true;
}

// Same as PasteParameters with every other pile as target. With a single pile nothing is copied,
// yet the mark is used up and the result is true.
bool PileGroupEditor::ApplyParametersToAll()
{
    if (!CanPasteParameters())
        return false;
    for (int row = 0; row < PileCount(); ++row)
        if (row != sourceRow_)
            project_.GroupePieux.CopyPile(sourceRow_, row);
    parameters_ = false;
    sourceRow_ = -1;
    return true;
}

// Pastes one value into the same column of the given rows; the target column is the source's. True
// means that the paste ran, even if some rows refused the value, for example an embedment depth on
// a pile whose flag is off.
bool PileGroupEditor::PasteCell(const std::vector<int>& rows)
{
    if (!CanPasteCell() || sourcePosition_ >= static_cast<int>(columns_.size()))
        return false;
    const int id = columns_[static_cast<std::size_t>(sourcePosition_)];
    // The source is read once, before any write, so every target receives the same value. A grey,
    // read-only or empty source is refused and the mark stays.
    const Cell value = GetCell(sourceRow_, id);
    if (value.kind == Cell::kGrey || value.kind == Cell::kReadOnly || (value.kind == Cell::kChoice && value.choice < 0))
        return false;
    std::set<int> once(rows.begin(), rows.end());
    for (int row : once)
        StoreValue(row, id, value);
    cell_ = false;
    sourceRow_ = sourcePosition_ = -1;
    return true;
}

// Leaves the source row out of the loop, since it already holds the value. Resetting sourceRow_
// alone is enough to block a further paste, because CanPasteCell needs it to be at least 0.
bool PileGroupEditor::ApplyCellToAll()
{
    if (!CanPasteCell() || sourcePosition_ >= static_cast<int>(columns_.size()))
        return false;
    const int id = columns_[static_cast<std::size_t>(sourcePosition_)];
    const Cell value = GetCell(sourceRow_, id);
    if (value.kind == Cell::kGrey || value.kind == Cell::kReadOnly || (value.kind == Cell::kChoice && value.choice < 0))
        return false;
    for (int row = 0; row < PileCount(); ++row)
        if (row != sourceRow_)
            StoreValue(row, id, value);
    cell_ = false;
    sourceRow_ = -1;
    return true;
}

bool PileGroupEditor::Elevations() const
{
    return project_.DonneesGenerales.modeCote.IsElevationMode();
}

std::string PileGroupEditor::CapText(int control) const
{
    const CGroupePieux& g = project_.GroupePieux;
    double value = 0.0;
    switch (control) {
    case kCapFirst: value = g.dBSemelle; break;
    case kCapSecond: value = g.dLSemelle; break;
    case kCapHeight: value = g.dHauteurSemelle; break;
    case kCapUnitWeight: value = g.dPoidsVolumiqueSemelle; break;
    // The base is held as a depth and shown in the input mode. ToDepth is used here and again when
    // storing, so the round trip relies on the conversion undoing itself.
    case kCapBase: value = project_.DonneesGenerales.modeCote.ToDepth(g.dProfondeurBase); break;
    default: return std::string();
    }
    return FieldText(RoundToDecimals(value, 3));
}

// The text is parsed before any field is chosen, so incomplete input such as a number being typed
// changes nothing. Stored values have the same three decimals as CapText shows.
bool PileGroupEditor::StoreCapText(int control, const std::string& text)
{
    double value = 0.0;
    if (!ParseCellNumber(text, value))
        return false;
    CGroupePieux& g = project_.GroupePieux;
    switch (control) {
    case kCapFirst: g.dBSemelle = RoundToDecimals(value, 3); return true;
    case kCapSecond: g.dLSemelle = RoundToDecimals(value, 3); return true;
    case kCapHeight: g.dHauteurSemelle = RoundToDecimals(value, 3); return true;
    case kCapUnitWeight: g.dPoidsVolumiqueSemelle = RoundToDecimals(value, 3); return true;
    case kCapBase:
        g.dProfondeurBase = RoundToDecimals(project_.DonneesGenerales.modeCote.ToDepth(value), 3);
        // Must follow the new base level, since each toe depth is the pile length added to it;
        // otherwise the toes would still belong to the old level.
        g.UpdatePileToeDepths();
        return true;
    default: return false;
    }
}

void PileGroupEditor::SetShape(bool rectangular)
{
    project_.GroupePieux.nFormeSemelle = rectangular ? 1 : 2;
}

void PileGroupEditor::SetCohesiveSoil(bool cohesive)
{
    project_.GroupePieux.bSolCoherentZc = cohesive;
}

// The first pile stands for the whole group, because SetToeConnection gives all piles the same
// value.
int PileGroupEditor::ToeConnection() const
{
    return PileCount() > 0 ? project_.GroupePieux.vPieux[0].nLiaisonPied : 0;
}

// Without piles nothing is kept here, which is why AddPile takes the connection as an argument for
// the first one.
void PileGroupEditor::SetToeConnection(int connection)
{
    for (CFondationProf& pile : project_.GroupePieux.vPieux)
        pile.nLiaisonPied = connection;
}

// The edits are already in the group, so accepting only has to flag the document, if one is open.
void PileGroupEditor::Finish()
{
    if (g_document != nullptr)
        g_document->SetModifiedFlag(true);
}

// Replaces the whole group, so added and deleted piles, cap fields and toe connections all go back
// together.
void PileGroupEditor::Cancel()
{
    project_.GroupePieux = snapshot_;
}
