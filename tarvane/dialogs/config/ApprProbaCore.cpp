/*
 * Holds the probabilistic settings between the project's store and the dialog. The constructor
 * picks the sounding kind from the calculation mode, and Build describes the list's columns and
 * copies their coefficients into working lists. CellText and CellEdited touch only those copies,
 * and WriteBack carries them to the store when the sounding changes or Ok succeeds. Columns and
 * working lists share one index, and the current sounding must not change between Build and
 * WriteBack, because both find their place in the store from it. Typed fields stay as text until
 * Ok converts them.
 */
#include "tarvane/dialogs/config/ApprProbaCore.h"

#include <algorithm>

#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/controls/NumericFilter.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"

namespace {

// Fifteen significant digits keep a typed decimal readable: 0.1 shows as 0.1, where seventeen
// digits would show 0.10000000000000001.
std::string Shown(double value)
{
    return platform::StringPrintf("%.15g", value);
}

// Three significant digits, for display in the list only: a coefficient held as 12.3456 shows as
// 12.3, and 1234 as 1.23e+03.
std::string Cell(double value)
{
    return platform::StringPrintf("%.3g", value);
}

// The store kind of the sounding whose points the mode's probabilistic run varies.
int KindOfMode(const CProjet& p)
{
    // A result of -1 means the mode has no sounding to vary; the list then stays empty and the
    // sounding count is 0.
    const int test = p.ConfigSortie.g_testKind;
    if (p.calcModule == 0) {
        switch (test) {
        case 0: return kSoundingPressioFooting;
        case 1: return kSoundingPenetroFooting;
        case 2: return kSoundingSpt;
        case 3: return kSoundingDynamicPenetro;
        case 4: return kSoundingCPhiFooting;
        default: return -1;
        }
    }
    const int structure = p.ConfigSortie.g_foundationKind;
    // Static penetrometer and c-phi data are varied for piles only.
    if (test == 1)
        return structure == 3 ? kSoundingPenetroDeep : -1;
    if (test == 4)
        return structure == 3 ? kSoundingCPhiDeep : -1;
    if (test != 0)
        return -1;
    // Only test kind 0 gets this far, and the foundation kind alone now decides which soundings
    // are used.
    switch (structure) {
    case 2: return kSoundingPressioColumns;
    case 3: return kSoundingPressioDeep;
    case 4: return kSoundingPressioInclusion;
    default: return -1;
    }
}

// Grows the list with zeros up to the index: a list of one value asked for index 3 becomes four
// long. The index must not be negative, and the reference holds only until the list is next
// resized.
double& Entry(std::vector<double>& list, int index)
{
    if (static_cast<int>(list.size()) <= index)
        list.resize(static_cast<std::size_t>(index) + 1, 0.0);
    return list[static_cast<std::size_t>(index)];
}

} // namespace

// store_ refers to the project's own store, so later writes reach the project directly; backup_ is
// a full copy taken before any of them, for Cancel.
ApprProbaCore::ApprProbaCore(CProjet& project)
    : project_(project), store_(project.StockApprProba), backup_(project.StockApprProba), kind_(KindOfMode(project))
{
    const CStockApprProba& s = store_;
    // A stored number outside 0 to 3 becomes -1, no question checked, and Ok then leaves the
    // stored number as it is.
    bearingQuery = s.nCalculCapacite >= 0 && s.nCalculCapacite <= 3 ? s.nCalculCapacite : -1;
    settlementQuery = s.nCalculTassement >= 0 && s.nCalculTassement <= 3 ? s.nCalculTassement : -1;
    outputLaw = s.nLoiSortie >= 0 && s.nLoiSortie <= 2 ? s.nLoiSortie : -1;
    texts_[kSettlementTarget] = Shown(s.dValeurCibleTassement);
    texts_[kBearingTarget] = Shown(s.dValeurCibleCapacite);
    const CColonneBallastees& c = project.ColonneBallastees;
    // The order must match kColumnMeans, kColumnDeviations and the store's dEcartTypeColonne,
    // since one index k runs through all four.
    const double means[5] = {c.dDiametre, c.dModuleOedometrique, c.dAngleFrottement, c.dPlEtoile, c.dCoefRheologique};
    for (int k = 0; k < 5; ++k) {
        texts_[kColumnMeans[k]] = Shown(means[k]);
        texts_[kColumnDeviations[k]] = Shown(s.dEcartTypeColonne[static_cast<std::size_t>(k)]);
    }
    if (kind_ >= 0)
        openingSounding_ = project.currentSounding[static_cast<std::size_t>(kind_)];
    // Comes after kind_ and the texts are set: Build reads the kind and adds the two uniform-α
    // texts when that group is shown.
    Build();
}

bool ApprProbaCore::Shallow() const
{
    return project_.calcModule == 0;
}

// Every bearing chart compares its curves with the target when one is typed (the load of the design
// situation otherwise): footings, piles and stone columns. Rigid inclusions have no bearing chart.
bool ApprProbaCore::BearingTargetEnabled() const
{
    const bool piles = kind_ == kSoundingPressioDeep || kind_ == kSoundingPenetroDeep || kind_ == kSoundingCPhiDeep;
    return Shallow() || StoneColumns() || piles;
}

// Also guards SelectSounding and Cancel, so the current sounding is changed here only for the two
// pile kinds listed, never for deep c-φ data.
bool ApprProbaCore::SoundingShown() const
{
    return (kind_ == kSoundingPressioDeep || kind_ == kSoundingPenetroDeep) &&
           project_.DonneesGenerales.nModelisation == 0 && project_.ConfigSortie.g_standard == 10;
}

int ApprProbaCore::SoundingCount() const
{
    return kind_ < 0 ? 0 : static_cast<int>(project_.DonneesGenerales.GetSoundings(kind_).size());
}

int ApprProbaCore::SoundingIndex() const
{
    return kind_ < 0 ? 0 : project_.currentSounding[static_cast<std::size_t>(kind_)];
}

// Never negative, so it can serve as an index, but it may lie past the end of a stored list: Build
// then reads zeros and WriteBack grows the list.
int ApprProbaCore::ListIndex() const
{
    // The list of the sounding whose points are shown, not the store's own index: the configuration
    // dialog puts that index back after these settings close while the pile sounding chosen here stays.
    return std::max(CStockApprProba::ListOfSounding(kind_, SoundingIndex()), 0);
}

void ApprProbaCore::SelectSounding(int index)
{
    if (!SoundingShown() || SoundingCount() < 1)
        return;
    // Must come before the sounding changes: ListIndex follows the current sounding, so writing
    // afterwards would put the old sounding's coefficients in the new one's list.
    WriteBack();
    // An index past the end takes the last sounding: 7 among three soundings gives 2.
    SetCurrentDeepSounding(project_, kind_, std::clamp(index, 0, SoundingCount() - 1));
    Build();
}

// Looked up afresh at each call, so a change of sounding is seen at once. Null when the mode has
// no sounding or the current index is out of range; callers must test for it.
const CValPressio* ApprProbaCore::Sounding() const
{
    if (kind_ < 0)
        return nullptr;
    const std::vector<CValPressio>& soundings = project_.DonneesGenerales.GetSoundings(kind_);
    const int index = project_.currentSounding[static_cast<std::size_t>(kind_)];
    return index >= 0 && index < static_cast<int>(soundings.size()) ? &soundings[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}

// A constant diameter has one deviation, typed in this row; otherwise Build adds a diameter column
// with one coefficient per point.
bool ApprProbaCore::DiameterRowShown() const
{
    return StoneColumns() && project_.ColonneBallastees.bDiametreConstant;
}

// Clears everything first, so that without a sounding the list has no column, RowCount gives 0 and
// WriteBack has nothing to write.
void ApprProbaCore::Build()
{
    using P = CStockApprProba;
    columns_.clear();
    working_.clear();
    alpha_ = nullptr;
    const CValPressio* s = Sounding();
    if (s == nullptr)
        return;
    const int rows = s->Count();
    const int list = ListIndex();
    const bool uniform = s->bValeurUniforme;
    columns_.push_back({109, Store::Depth, 0, -1, nullptr});
    // Adds a read-only value column and its coefficient column. After the depth in column 0,
    // values thus fall on odd columns and coefficients on even ones.
    auto pair = [&](int valueHeader, int value, int deviationHeader, Store store, int table, std::vector<double>* v) {
        columns_.push_back({valueHeader, Store::Value, value, -1, nullptr});
        columns_.push_back({deviationHeader, store, value, table, v});
    };
    auto table = [&](int valueHeader, int value, int deviationHeader, int t) {
        pair(valueHeader, value, deviationHeader, Store::Table, t, nullptr);
    };
    switch (kind_) {
    case kSoundingPressioFooting:
        table(1124, 1, 1123, P::TAB_PRESSIO_PL);
        table(1113, 2, 1112, P::TAB_PRESSIO_E);
        // A uniform α has one coefficient for the sounding, edited in its own group, so the list
        // has five columns instead of seven.
        if (uniform)
            alpha_ = &store_.vValeurs1;
        else
            table(1102, 3, 1101, P::TAB_PRESSIO_ALPHA);
        break;
    case kSoundingPenetroFooting:
        table(1138, 1, 1139, P::TAB_PENETRO_1);
        table(1140, 2, 1141, P::TAB_PENETRO_2);
        break;
    case kSoundingSpt: table(1144, 1, 1145, P::TAB_SPT); break;
    case kSoundingDynamicPenetro: table(1142, 1, 1143, P::TAB_PENEDYN); break;
    case kSoundingCPhiFooting:
        // One coefficient per sounding for c and φ, and the uniform value's in the group below.
        pair(1146, 1, 1147, Store::PerSounding, -1, &store_.vValeurs4);
        pair(1148, 2, 1149, Store::PerSounding, -1, &store_.vValeurs5);
        // Set whether or not the sounding has a uniform value, unlike the pressuremeter kinds.
        alpha_ = &store_.vValeurs6;
        break;
    case kSoundingPressioDeep:
        table(1124, 1, 1123, P::TAB_PRESSIO_PROF_PL);
        table(1113, 2, 1112, P::TAB_PRESSIO_PROF_E);
        break;
    case kSoundingPenetroDeep:
        // The second coefficient goes with the Em/qc ratio, value 3 of the deep penetrometer points.
        table(1138, 1, 1139, P::TAB_PENETRO_PROF_1);
        table(1140, 3, 1141, P::TAB_PENETRO_PROF_2);
        break;
    case kSoundingCPhiDeep:
        table(1146, 1, 1147, P::TAB_TRAD_PROF_C);
        table(1148, 2, 1149, P::TAB_TRAD_PROF_PHI);
        break;
    case kSoundingPressioColumns:
        table(1124, 1, 1123, P::TAB_COLBAL_PL);
        table(1113, 2, 1112, P::TAB_COLBAL_E);
        if (uniform)
            alpha_ = &store_.vValeurs2;
        else
            table(1102, 3, 1101, P::TAB_COLBAL_ALPHA);
        table(1128, 6, 1127, P::TAB_COLBAL_REM);
        if (!project_.ColonneBallastees.bDiametreConstant)
            pair(1110, 5, 1109, Store::PerPoint, -1, &store_.vValeurs3);
        break;
    case kSoundingPressioInclusion:
        // α is value 4 of the inclusion points (value 3 is the soil category).
        table(1124, 1, 1123, P::TAB_IR_PL);
        table(1113, 2, 1112, P::TAB_IR_E);
        if (uniform)
            alpha_ = &store_.vValeurs7;
        else
            table(1102, 4, 1101, P::TAB_IR_ALPHA);
        table(2508, 5, 43200, P::TAB_IR_GAMMA);
        table(37431, 6, 43201, P::TAB_IR_NU);
        break;
    default: columns_.clear(); return;
    }
    // Sized once all columns are known, so that working_[c] belongs to columns_[c].
    working_.resize(columns_.size());
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        const Column& column = columns_[c];
        std::vector<double>& w = working_[c];
        switch (column.store) {
        case Store::Depth:
        case Store::Value: break;
        case Store::Table: {
            const auto& outer = store_.vvTables[static_cast<std::size_t>(column.table)];
            if (list < static_cast<int>(outer.size()))
                w = outer[static_cast<std::size_t>(list)];
            // Fits the copy to the number of points: three stored values for five points gain two
            // zeros, and surplus values are dropped from the copy.
            w.resize(static_cast<std::size_t>(rows), 0.0);
            break;
        }
        case Store::PerSounding:
            // A single value, whatever the number of points; CellText and Editable therefore
            // accept only row 0 for such a column.
            w.assign(1, list < static_cast<int>(column.list->size()) ? (*column.list)[static_cast<std::size_t>(list)] : 0.0);
            break;
        case Store::PerPoint:
            // This list is not divided by sounding: the same stored values are read whichever
            // sounding is current.
            w = *column.list;
            w.resize(static_cast<std::size_t>(rows), 0.0);
            break;
        }
    }
    // Both texts are set again at each Build, the mean from the sounding and the deviation from
    // the store, with 0 for a sounding that has no entry yet.
    if (alpha_ != nullptr) {
        texts_[kAlphaMean] = Shown(s->dValeurUniforme);
        texts_[kAlphaDeviation] = Shown(list < static_cast<int>(alpha_->size()) ? (*alpha_)[static_cast<std::size_t>(list)] : 0.0);
    }
}

bool ApprProbaCore::DeviationColumn(int column) const
{
    if (column < 0 || column >= ColumnCount())
        return false;
    const Store store = columns_[static_cast<std::size_t>(column)].store;
    return store != Store::Depth && store != Store::Value;
}

int ApprProbaCore::RowCount() const
{
    const CValPressio* s = Sounding();
    return s == nullptr || columns_.empty() ? 0 : s->Count();
}

// Gives a dash for a cell outside the list, and for the rows below the first in a column that has
// one coefficient per sounding.
std::string ApprProbaCore::CellText(int row, int column) const
{
    const CValPressio* s = Sounding();
    if (s == nullptr || row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount())
        return "-";
    const Column& c = columns_[static_cast<std::size_t>(column)];
    const auto r = static_cast<std::size_t>(row);
    switch (c.store) {
    case Store::Depth: return Cell(s->vProfondeur[r]);
    case Store::Value: return Cell(s->GetValueAtPoint(row, c.value));
    case Store::PerSounding: return row == 0 ? Cell(working_[static_cast<std::size_t>(column)][0]) : "-";
    case Store::Table:
    case Store::PerPoint: return Cell(working_[static_cast<std::size_t>(column)][r]);
    }
    return "-";
}

// The row test for per-sounding columns also protects CellEdited, which would otherwise write past
// their one-value working list.
bool ApprProbaCore::Editable(int row, int column) const
{
    if (!DeviationColumn(column) || row < 0 || row >= RowCount())
        return false;
    return columns_[static_cast<std::size_t>(column)].store != Store::PerSounding || row == 0;
}

// True also for a cell that cannot be edited: nothing is changed and there is nothing to report.
bool ApprProbaCore::CellEdited(int row, int column, const std::string& text, const std::string& columnName)
{
    if (!Editable(row, column))
        return true;
    double value = 0.0;
    if (!ParseCellNumber(text, value)) {
        controls::ReportNotANumberIn(columnName); // named by the cell's heading
        return false;
    }
    // Changes the working copy only; the store follows at the next WriteBack. A typed 0.123456 is
    // kept as 0.1235.
    working_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = RoundToDecimals(value, 4);
    return true;
}

std::string ApprProbaCore::Text(int control) const
{
    // Looks the control up without adding it, so an unknown number gives an empty text and leaves
    // the map as it was.
    const auto it = texts_.find(control);
    return it == texts_.end() ? std::string() : it->second;
}

// The figure typed after a question on the probability of a value (0 and 1) is that value, in the unit
// of the chart's value axis; after a question on the value of a probability (2 and 3) it is the
// probability, in percent, that the run marks on the curve.
std::string ApprProbaCore::BearingUnit() const
{
    if (bearingQuery == 2 || bearingQuery == 3)
        return "%";
    // Catches -1, no question checked, which has no unit.
    if (bearingQuery < 0 || bearingQuery > 3)
        return {};
    const bool piles = kind_ == kSoundingPressioDeep || kind_ == kSoundingPenetroDeep || kind_ == kSoundingCPhiDeep;
    if (!Shallow() && !StoneColumns() && !piles)
        return {};
    const CConfigSortie& c = project_.ConfigSortie;
    // The approach draws a curve per load case of a footing whose loads are checked.
    const CFondation& f = project_.Fondation;
    // The load cases count only for foundation kind 0 in the shallow module with loads entered;
    // anything else counts as one case.
    const int cases = Shallow() && c.g_foundationKind == 0 && f.bChargesSaisies ? f.GetLoadCaseCount() : 1;
    return ProbabilisticBearingUnit(project_.calcModule, c.g_foundationKind, c.g_standard, c.nSeriesCurve, cases);
}

std::string ApprProbaCore::SettlementUnit() const
{
    if (settlementQuery == 2 || settlementQuery == 3)
        return "%";
    if (settlementQuery < 0 || settlementQuery > 3)
        return {};
    // Rigid inclusions get a settlement unit although they have no bearing unit, hence the longer
    // test below.
    const bool piles = kind_ == kSoundingPressioDeep || kind_ == kSoundingPenetroDeep || kind_ == kSoundingCPhiDeep;
    if (!Shallow() && !piles && !StoneColumns() && !RigidInclusions())
        return {};
    return ProbabilisticSettlementUnit(project_.calcModule, project_.ConfigSortie.g_foundationKind);
}

// Uses the list of the current sounding, which must still be the one Build read. The uniform-α
// deviation is not a column, so Ok stores it separately.
void ApprProbaCore::WriteBack()
{
    const int list = ListIndex();
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        const Column& column = columns_[c];
        switch (column.store) {
        case Store::Depth:
        case Store::Value: break;
        case Store::Table: {
            auto& outer = store_.vvTables[static_cast<std::size_t>(column.table)];
            // Growing to reach list 2 of an empty table leaves lists 0 and 1 empty, and Build
            // later reads them as zeros.
            if (static_cast<int>(outer.size()) <= list)
                outer.resize(static_cast<std::size_t>(list) + 1);
            outer[static_cast<std::size_t>(list)] = working_[c];
            break;
        }
        case Store::PerSounding: Entry(*column.list, list) = working_[c][0]; break;
        case Store::PerPoint: *column.list = working_[c]; break;
        }
    }
}

// Converts every field into local variables first, so one bad text leaves the store as it was and
// the dialog open.
ApprProbaCore::Finished ApprProbaCore::Ok()
{
    double settlement = 0.0, bearing = 0.0, alpha = 0.0;
    double deviations[5] = {};
    std::vector<controls::NumberField> fields{{kSettlementTarget, Text(kSettlementTarget), &settlement},
                                              {kBearingTarget, Text(kBearingTarget), &bearing}};
    if (alpha_ != nullptr)
        fields.push_back({kAlphaDeviation, Text(kAlphaDeviation), &alpha});
    // The diameter deviation, k = 0, is checked only when its row is shown. The same condition
    // returns below when storing; without it the unread 0 would replace the stored deviation.
    if (StoneColumns())
        for (int k = 0; k < 5; ++k)
            if (k > 0 || DiameterRowShown())
                fields.push_back({kColumnDeviations[k], Text(kColumnDeviations[k]), &deviations[k]});
    // A result other than zero is the control number of the field to focus; zero means that all of
    // them were converted.
    if (const int bad = controls::ExchangeNumbers(fields))
        return {false, bad};
    CStockApprProba& s = store_;
    // With no question chosen the stored number stays, and likewise for the bearing question and
    // the output law.
    if (settlementQuery >= 0)
        s.nCalculTassement = settlementQuery;
    if (bearingQuery >= 0)
        s.nCalculCapacite = bearingQuery;
    if (outputLaw >= 0)
        s.nLoiSortie = outputLaw;
    s.dValeurCibleTassement = RoundToDecimals(settlement, 4);
    s.dValeurCibleCapacite = RoundToDecimals(bearing, 4);
    if (StoneColumns())
        for (int k = 0; k < 5; ++k)
            if (k > 0 || DiameterRowShown())
                s.dEcartTypeColonne[static_cast<std::size_t>(k)] = RoundToDecimals(deviations[k], 4);
    WriteBack();
    // The list grows with zeros if this sounding had no entry yet.
    if (alpha_ != nullptr)
        Entry(*alpha_, ListIndex()) = RoundToDecimals(alpha, 4);
    return {true, 0};
}

void ApprProbaCore::Cancel()
{
    // Assigns through the reference, so the project's store itself goes back, including the lists
    // that SelectSounding wrote along the way.
    store_ = backup_;
    if (SoundingShown() && SoundingIndex() != openingSounding_) {
        SetCurrentDeepSounding(project_, kind_, openingSounding_);
        // Put back after the call, so that the store's sounding index ends as it was at the
        // opening whatever the change of sounding left in it.
        store_.nIndiceSondage = backup_.nIndiceSondage;
    }
}
