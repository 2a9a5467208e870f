/*
 * Keeps the dashboard's selection flags, control states and method lists in step with the
 * project's test kind, structure and standard, and edits the project when another one is picked.
 * The handlers write the mode first and then reach UpdateControls, either directly or through
 * ApplyMode, whose rules may correct the mode, so the mode has to be read again afterwards.
 * Soundings live in one store per kind with one current index each; copies go to the sounding that
 * index selects, and the probabilistic lists are resized after it. A module change needs
 * TakeForModuleChoice before it and RestoreAfterModuleChoice after it.
 */
#include "tarvane/shell/DashboardRules.h"

#include <algorithm>
#include <cmath>

#include "platform/core/UserMessages.h"
#include "platform/gfx/DeviceContext.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/drawing/TableStylos.h"
#include "tarvane/model/DepthCodes.h"
#include "tarvane/model/ModeRules.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"

using namespace dash;

namespace {
// The texts of the dashboard and of the overview, which their tables keep by id.
[[maybe_unused]] constexpr int kDashboardTexts[] = {TextIdRange(2300, 81), TextIdRange(2750, 6), TextIdRange(2758, 13),
                                                    TextIdRange(10142, 4)};
} // namespace

// ---- Conversions

namespace {

// A code outside the table, negative or too large, gives 0. The conversion tables below also start
// with 0, so 0 stays 0 and serves as "no equivalent".
template <std::size_t N>
int Lookup(const int (&table)[N], int code)
{
    return code >= 0 && code < static_cast<int>(N) ? table[code] : 0;
}

} // namespace

// Renumbers a soil category from one standard to another. Code 6 under standard 3 becomes 4 under
// 10 and 10 under 5. The change loses detail: 3, 4 and 5 under standard 3 all become 3 under 10,
// and 3 comes back as 3. The two standards must differ, because the tables for other sources would
// be applied even to a code already in the target numbering: 10 to 10 turns 3 into 0.
int ConvertSoilCategory(int from, int to, double value)
{
    static constexpr int nfFromF62[] = {0, 0, 0, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6};
    static constexpr int nfFromOther[] = {0, 0, 0, 0, 0, 3, 3, 3, 3, 3, 4, 4, 5, 5, 6, 6};
    static constexpr int dtuFromF62[] = {0, 1, 2, 5, 6, 7, 10, 11, 11, 12, 13, 14, 15};
    static constexpr int dtuFromOther[] = {0, 0, 5, 5, 10, 12, 14};
    static constexpr int f62FromDtu[] = {0, 1, 2, 0, 1, 3, 4, 5, 4, 5, 6, 7, 9, 10, 11, 12};
    static constexpr int f62FromOther[] = {0, 0, 3, 3, 6, 9, 11};
    const int code = StoredCode(value);
    switch (to) {
    case 10: return from == 3 ? Lookup(nfFromF62, code) : Lookup(nfFromOther, code);
    case 5: return from == 3 ? Lookup(dtuFromF62, code) : Lookup(dtuFromOther, code);
    case 3: return from == 5 ? Lookup(f62FromDtu, code) : Lookup(f62FromOther, code);
    // A target without a numbering of its own gets the code back as StoredCode reads it.
    default: return code;
    }
}

// Unlike the soil categories, a pair of standards without a table, such as one starting from 0,
// returns the code unchanged. The trip is not reversible: type 2 under standard 5 becomes 11 under
// 10, and 11 goes back to 4. Types 3 to 6 of standard 10 have no equivalent under 5 and become 0.
int ConvertPileType(int from, int to, int code)
{
    static constexpr int nfFromDtu[] = {0, 2, 11, 8, 11, 18, 19, 4, 16, 17, 18, 18, 19, 19};
    static constexpr int nfFromF62[] = {0, 1, 3, 2, 4, 11, 8, 10, 9, 18, 19, 17, 18, 19};
    static constexpr int dtuFromNf[] = {0, 1, 1, 0, 0, 0, 0, 1, 3, 3, 3, 4, 4, 4, 4, 3, 8, 9, 10, 13};
    static constexpr int dtuFromF62[] = {0, 0, 1, 1, 7, 4, 3, 3, 3, 10, 13, 9, 10, 13};
    static constexpr int f62FromNf[] = {0, 1, 3, 2, 0, 0, 0, 3, 6, 8, 7, 5, 6, 5, 5, 5, 9, 11, 12, 13};
    static constexpr int f62FromDtu[] = {0, 3, 5, 7, 5, 9, 10, 4, 9, 11, 12, 12, 13, 13};
    if (to == 10 && from == 5) return Lookup(nfFromDtu, code);
    if (to == 10 && from == 3) return Lookup(nfFromF62, code);
    if (to == 5 && from == 10) return Lookup(dtuFromNf, code);
    if (to == 5 && from == 3) return Lookup(dtuFromF62, code);
    if (to == 3 && from == 10) return Lookup(f62FromNf, code);
    if (to == 3 && from == 5) return Lookup(f62FromDtu, code);
    return code;
}

// Names the probabilistic tables that hold one entry per point for a store kind. The columns and
// the pile group share TAB_COLBAL_ALPHA, so the list index within the table matters as much as the
// table. A kind without a case gives no tables, and the resize then does nothing.
std::vector<int> ProbabilisticTablesOfKind(int kind)
{
    using T = CStockApprProba;
    switch (kind) {
    case kSoundingPressioFooting: return {T::TAB_PRESSIO_PL, T::TAB_PRESSIO_E, T::TAB_PRESSIO_ALPHA};
    case kSoundingPenetroFooting: return {T::TAB_PENETRO_1, T::TAB_PENETRO_2};
    case kSoundingDynamicPenetro: return {T::TAB_PENEDYN};
    case kSoundingSpt: return {T::TAB_SPT};
    case kSoundingPressioDeep: return {T::TAB_PRESSIO_PROF_PL, T::TAB_PRESSIO_PROF_E};
    case kSoundingPenetroDeep: return {T::TAB_PENETRO_PROF_1, T::TAB_PENETRO_PROF_2};
    case kSoundingPressioColumns: return {T::TAB_COLBAL_PL, T::TAB_COLBAL_E, T::TAB_COLBAL_ALPHA, T::TAB_COLBAL_REM};
    case kSoundingPressioInclusion:
        return {T::TAB_IR_PL, T::TAB_IR_E, T::TAB_IR_ALPHA, T::TAB_IR_GAMMA, T::TAB_IR_NU};
    case kSoundingCPhiDeep: return {T::TAB_TRAD_PROF_C, T::TAB_TRAD_PROF_PHI};
    case kSoundingPressioPileGroup: return {T::TAB_PRESSIO_PROF_PL, T::TAB_PRESSIO_PROF_E, T::TAB_COLBAL_ALPHA};
    default: return {};
    }
}

namespace {

// The current sounding of a store kind, or null when its index is not one of the kind's soundings.
CValPressio* CurrentOf(CProjet& project, int kind)
{
    // The kind is used directly as an index, so callers must rule out -1 first. The pointer leads
    // into the store's vector and is good only while that vector does not grow or shrink.
    auto& soundings = project.DonneesGenerales.GetSoundings(kind);
    const int index = project.currentSounding[static_cast<std::size_t>(kind)];
    return index >= 0 && index < static_cast<int>(soundings.size()) ? &soundings[static_cast<std::size_t>(index)]
                                                                     : nullptr;
}

// Keeps the probabilistic store's per-point lists of a sounding as long as its points.
void ResizeProbabilisticLists(CProjet& project, int kind, int sounding)
{
    // To be called after the points are written, since the length is taken from the sounding as it
    // stands. An index outside the store leaves the lists as they are.
    const CValPressio* s = nullptr;
    const auto& soundings = project.DonneesGenerales.GetSoundings(kind);
    if (sounding >= 0 && sounding < static_cast<int>(soundings.size()))
        s = &soundings[static_cast<std::size_t>(sounding)];
    if (s == nullptr)
        return;
    const int list = CStockApprProba::ListOfSounding(kind, sounding);
    for (int table : ProbabilisticTablesOfKind(kind))
        project.StockApprProba.ResizePointList(table, list, s->Count());
}

// The imposed-value list `index` of a store, or null.
CValImposees* ImposedList(std::vector<CValImposees>& lists, int index)
{
    return index >= 0 && index < static_cast<int>(lists.size()) ? &lists[static_cast<std::size_t>(index)] : nullptr;
}

} // namespace

// ---- Module choice

ModuleCarryOver TakeForModuleChoice(const CProjet& project)
{
    // Everything is copied by value, so what is kept outlives the changes a new module makes to
    // the project.
    ModuleCarryOver kept;
    const CConfigSortie& mode = project.ConfigSortie;
    kept.module = project.calcModule;
    kept.testKind = mode.g_testKind;
    kept.structure = mode.g_foundationKind;
    // Only test kinds 0 and 1 can be carried over. For the others the user is not asked, and
    // neither the title block nor a sounding is kept.
    if (kept.testKind != 0 && kept.testKind != 1)
        return kept;
    kept.asked = true;
    // The data below is gathered whatever the answer; RestoreAfterModuleChoice looks at the answer
    // and drops it after a No.
    kept.keep = platform::ShowMessage(10123, platform::MessageIcon::Question, platform::MessageButtons::YesNo) ==
                platform::MessageAnswer::Yes;
    // Stays -1 where there is nothing to take, as for test kind 0 with structure 4 in module 1.
    // The test kind is examined before the structure, because static penetrometer soundings of
    // module 1 share one store whatever the structure.
    int source = -1;
    if (kept.module == 0)
        source = kept.testKind == 0 ? kSoundingPressioFooting : kSoundingPenetroFooting;
    else if (kept.testKind == 1)
        source = kSoundingPenetroDeep;
    else if (kept.structure == 3)
        source = kSoundingPressioDeep;
    else if (kept.structure == 2)
        source = kSoundingPressioColumns;
    else if (kept.structure == 5 || kept.structure == 6)
        source = kSoundingPressioPileGroup;
    if (source >= 0) {
        const auto& soundings = project.DonneesGenerales.GetSoundings(source);
        const int index = project.currentSounding[static_cast<std::size_t>(source)];
        if (index >= 0 && index < static_cast<int>(soundings.size())) {
            kept.hasSounding = true;
            kept.sounding = soundings[static_cast<std::size_t>(index)];
        }
    }
    // RestoreAfterModuleChoice reads these eight texts back by position, so the order here and
    // there must change together.
    const CCartouche& c = project.Cartouche;
    kept.titleBlock = {c.sTitreCalcul,       c.sCommentaire1, c.sCommentaire2, c.sCommentaire3,
                       c.sReferenceAffaire, c.sTypeFigure,   c.sInitiales,    c.sNumeroFigure};
    return kept;
}

namespace {

// The shallow static penetrometer's second column (the soil code, or a typed factor as a negative
// value) as the deep penetrometer's factor.
double PenetrometerFactor(double code)
{
    // A typed factor of -3.2 comes out as 3.2, while the codes 0, 1 and 2 become 2.0, 3.0 and 4.5.
    // Any other positive value passes through as it is.
    if (code < 0.0)
        return -code;
    if (code == 0.0)
        return 2.0;
    if (code == 1.0)
        return 3.0;
    if (code == 2.0)
        return 4.5;
    return code;
}

} // namespace

// Expects the project to be in its new module already: calcModule is read as the destination and
// compared with the kept one.
void RestoreAfterModuleChoice(CProjet& project, const ModuleCarryOver& kept)
{
    if (!kept.asked || !kept.keep)
        return;
    CCartouche& c = project.Cartouche;
    // The list holds eight texts only once TakeForModuleChoice has filled it; any other size
    // leaves the title block alone.
    if (kept.titleBlock.size() == 8) {
        c.sTitreCalcul = kept.titleBlock[0];
        c.sCommentaire1 = kept.titleBlock[1];
        c.sCommentaire2 = kept.titleBlock[2];
        c.sCommentaire3 = kept.titleBlock[3];
        c.sReferenceAffaire = kept.titleBlock[4];
        c.sTypeFigure = kept.titleBlock[5];
        c.sInitiales = kept.titleBlock[6];
        c.sNumeroFigure = kept.titleBlock[7];
    }
    // The test kind comes back even when there was no sounding to keep. The structure is not
    // written here.
    project.ConfigSortie.g_testKind = kept.testKind;
    if (!kept.hasSounding)
        return;
    const int newModule = project.calcModule;
    const CValPressio& k = kept.sounding;
    const int n = k.Count();
    // No bounds check is made, so the columns read through this must hold at least as many values
    // as the sounding has points.
    auto at = [](const std::vector<double>& column, int i) { return column[static_cast<std::size_t>(i)]; };
    // Adds to the target without clearing it, so points already there remain and win at equal
    // depths. The lists are resized once, after the loop, from the count actually reached.
    auto addTo = [&](int kind, auto&& point) {
        CValPressio* target = CurrentOf(project, kind);
        if (target == nullptr)
            return;
        // A point whose depth the target already has is refused by the insertion and skipped.
        for (int i = 0; i < n; ++i)
            point(*target, at(k.vProfondeur, i), at(k.vValeur1, i), at(k.vValeur2, i), at(k.vValeur3, i));
        ResizeProbabilisticLists(project, kind, project.currentSounding[static_cast<std::size_t>(kind)]);
    };
    // Unlike the change of module below, this overwrites the whole sounding, its uniform-value
    // settings included, instead of merging points.
    if (newModule == kept.module) {
        // The same module: the kept sounding replaces the current one of its own kind.
        int kind = -1;
        if (kept.module == 0)
            kind = kept.testKind == 0 ? kSoundingPressioFooting : kSoundingPenetroFooting;
        else if (kept.testKind == 1)
            kind = kSoundingPenetroDeep;
        else if (kept.structure == 3)
            kind = kSoundingPressioDeep;
        else if (kept.structure == 2)
            kind = kSoundingPressioColumns;
        // Null both when no kind applies and when the current index is outside the store; in
        // either case nothing is written.
        if (CValPressio* target = kind >= 0 ? CurrentOf(project, kind) : nullptr) {
            *target = k;
            ResizeProbabilisticLists(project, kind, project.currentSounding[static_cast<std::size_t>(kind)]);
        }
        return;
    }
    // A pressuremeter sounding goes to the piles and to the stone columns, so either structure
    // finds it when it is chosen.
    if (kept.module == 0 && newModule == 1) {
        if (kept.testKind == 0) {
            // The third value of a pile sounding is its soil category, which the shallow data does
            // not have, so it starts at 0.
            addTo(kSoundingPressioDeep,
                  [](CValPressio& t, double z, double c1, double c2, double) { t.AddPoint3(z, c1, c2, 0.0); });
            addTo(kSoundingPressioColumns, [&](CValPressio& t, double z, double c1, double c2, double) {
                t.AddPoint3(z, c1, c2, k.GetValueAtDepth(z, 3));
            });
        } else {
            // Here the second value is the soil category, left at 0, and the third is the factor.
            // A shallow point with code 1 arrives with a factor of 3.0.
            addTo(kSoundingPenetroDeep, [](CValPressio& t, double z, double c1, double c2, double) {
                t.AddPoint3(z, c1, 0.0, PenetrometerFactor(c2));
            });
        }
        return;
    }
    if (kept.module == 1 && newModule == 0) {
        if (kept.testKind == 1) {
            // The factor is stored negated because the shallow column reads a negative value as a
            // typed factor. A factor of 3.0 comes back as -3.0, not as code 1, and
            // PenetrometerFactor turns it into 3.0 again on the next change.
            addTo(kSoundingPenetroFooting,
                  [](CValPressio& t, double z, double c1, double, double c3) { t.AddPoint3(z, c1, -c3, 0.0); });
        } else if (kept.structure == 3) {
            // The soil category of a pile sounding has no place in the shallow store and is
            // replaced by 0.
            addTo(kSoundingPressioFooting,
                  [](CValPressio& t, double z, double c1, double c2, double) { t.AddPoint3(z, c1, c2, 0.0); });
        } else if (kept.structure == 2) {
            addTo(kSoundingPressioFooting, [&](CValPressio& t, double z, double c1, double c2, double) {
                t.AddPoint3(z, c1, c2, k.GetValueAtDepth(z, 3));
            });
        } else if (kept.structure == 5 || kept.structure == 6) {
            addTo(kSoundingPressioFooting,
                  [](CValPressio& t, double z, double c1, double c2, double c3) { t.AddPoint3(z, c1, c2, c3); });
            // Adding points does not carry the uniform-value settings, so they are copied
            // separately.
            if (CValPressio* target = CurrentOf(project, kSoundingPressioFooting)) {
                target->bValeurUniforme = k.bValeurUniforme;
                target->dValeurUniforme = k.dValeurUniforme;
            }
        } else {
            ResizeProbabilisticLists(project, kSoundingPressioFooting, project.currentSounding[kSoundingPressioFooting]);
        }
    }
}

// ---- The dashboard

DashboardCore::DashboardCore()
{
    // Flag 0 marks the selected radio. An unselected test kind or structure has 1 and an
    // unselected standard -1, so no radio is selected until MarkSelection has read a project.
    for (int radio : kTestKindRadios)
        flags_[radio] = 1;
    for (int radio : kStructureRadios)
        flags_[radio] = 1;
    for (int radio : kStandardRadios)
        flags_[radio] = -1;
    // As the window opens: the deep structures beyond the two shallow places, the overview button
    // and the sounding number are hidden.
    Show({kRigidInclusions, kStoneColumns, kPiles, kModuleOverview}, false);
    Enable({kSoundingNumber}, false);
}

// A radio that was never set counts as unselected.
int DashboardCore::Flag(int radio) const
{
    const auto it = flags_.find(radio);
    return it != flags_.end() ? it->second : 1;
}

// The map holds only controls that were switched at least once; one that is missing counts as
// enabled.
bool DashboardCore::Enabled(int control) const
{
    const auto it = enabled_.find(control);
    return it == enabled_.end() || it->second;
}

// Visibility follows the same default and is held apart from enabling, so a control that must be
// out of reach is both hidden and disabled.
bool DashboardCore::Visible(int control) const
{
    const auto it = visible_.find(control);
    return it == visible_.end() || it->second;
}

// A later call overwrites an earlier one for the same control. Rules and UpdateControls rely on
// that: they set a broad state first and then take single controls back.
void DashboardCore::Enable(std::initializer_list<int> controls, bool on)
{
    for (int c : controls)
        enabled_[c] = on;
}

void DashboardCore::Show(std::initializer_list<int> controls, bool on)
{
    for (int c : controls)
        visible_[c] = on;
}

// The position of a radio in its array is the mode's code, so the order of kTestKindRadios and
// kStructureRadios must follow the codes. A code beyond the array leaves the group with nothing
// selected.
void DashboardCore::MarkSelection(const CProjet& project)
{
    const CConfigSortie& mode = project.ConfigSortie;
    for (std::size_t i = 0; i < kTestKindRadios.size(); ++i)
        flags_[kTestKindRadios[i]] = static_cast<int>(i) == mode.g_testKind ? 0 : 1;
    for (std::size_t i = 0; i < kStructureRadios.size(); ++i)
        flags_[kStructureRadios[i]] = static_cast<int>(i) == mode.g_foundationKind ? 0 : 1;
    // The standards' codes are not positions, so each is compared by itself. Codes such as 1, 2 or
    // 9, which some test kinds set, leave all three unticked.
    flags_[kStandardDTU] = mode.g_standard == 5 ? 0 : -1;
    flags_[kStandardF62] = mode.g_standard == 3 ? 0 : -1;
    flags_[kStandardNF] = mode.g_standard == 10 ? 0 : -1;
}

// Brings the dashboard into step after the project was changed elsewhere. The selection is marked
// first, and ApplyMode marks it again only if the rules correct the mode.
void DashboardCore::Refresh(CProjet& project)
{
    MarkSelection(project);
    ApplyMode(project, false);
}

void DashboardCore::Rules(CProjet& project)
{
    // The mode as the module computes it (the document corrects every project it opens the same way).
    CorrectModeOfModule(project);
    // Read after the correction; values taken earlier could enable controls for a mode the project
    // no longer has.
    const int testKind = project.ConfigSortie.g_testKind;
    const int structure = project.ConfigSortie.g_foundationKind;
    if (project.calcModule == 0) {
        // Starts by enabling the whole shallow set, then the structure and the test kind each take
        // controls away. Turning this order round would undo the restrictions.
        Enable({kSoilParameters, kPressuremeter, kStaticPenetrometer, kDynamicPenetrometer, kSpt, kCPhi, kOedometric,
                kLoads, kCalcConfiguration},
               true);
        loadsCaption_ = 2322;
        Show({kPiles, kSinglePile, kStoneColumns, kRigidInclusions, kPileGroup}, false);
        Enable({kPiles, kSinglePile, kStoneColumns, kRigidInclusions, kPileGroup}, false);
        Show({kEmbankment, kFooting, kOedometric, kSoilParameters, kLoads}, true);
        if (structure == 0)
            Enable({kOedometric}, false);
        // An embankment has no loads step and rules out four of the tests, which leaves the
        // pressuremeter and the oedometer.
        if (structure == 1) {
            Show({kLoads}, false);
            Enable({kLoads, kCPhi, kDynamicPenetrometer, kStaticPenetrometer, kSpt}, false);
        }
        // The structure has limited the tests; now the test limits the structures. Kind 5 allows
        // the embankment only, kinds 1 to 4 the footing only, and kind 0 both. A kind without a
        // case leaves both as they were.
        switch (testKind) {
        case 0: Enable({kEmbankment, kFooting}, true); break;
        case 1:
        case 2:
        case 3:
        case 4:
            Enable({kEmbankment}, false);
            Enable({kFooting}, true);
            break;
        case 5:
            Enable({kEmbankment}, true);
            Enable({kFooting}, false);
            Show({kSoilParameters}, false);
            Enable({kSoilParameters}, false);
            break;
        default: break;
        }
        return;
    }
    // Module 1 sets its controls from scratch as well, because after a change of module the maps
    // still hold what module 0 put there.
    Enable({kSoilParameters, kDynamicPenetrometer, kSpt, kOedometric}, false);
    Enable({kPressuremeter, kStaticPenetrometer, kCPhi, kCalcConfiguration}, true);
    loadsCaption_ = 2322;
    Show({kPiles, kSinglePile, kStoneColumns, kRigidInclusions, kPileGroup}, true);
    Show({kEmbankment, kFooting}, false);
    Enable({kEmbankment, kFooting}, false);
    Show({kOedometric}, false);
    Show({kSoilParameters, kLoads}, true);
    // Only the pressuremeter opens the five deep structures. Kinds 1 and 4 leave the piles, and
    // another kind leaves these controls as the last call set them.
    if (testKind == 0) {
        Enable({kPiles, kSinglePile, kStoneColumns, kRigidInclusions, kPileGroup}, true);
        if (structure == 6) {
            Enable({kCalcConfiguration}, false);
            loadsCaption_ = 2770;
        }
    } else if (testKind == 1 || testKind == 4) {
        Enable({kPiles}, true);
        Enable({kSinglePile, kStoneColumns, kRigidInclusions, kPileGroup}, false);
    }
    // Must follow the general disabling above, as the stone columns are the one deep structure
    // that gets the soil parameters back.
    if (structure == 2)
        Enable({kSoilParameters}, true);
}

void DashboardCore::ApplyMode(CProjet& project, bool remark)
{
    // Copies of the values before Rules runs, since a reference into the project would show the
    // corrected mode and hide the difference.
    const int testKind = project.ConfigSortie.g_testKind;
    const int structure = project.ConfigSortie.g_foundationKind;
    // The rules correct the mode before they enable anything; a corrected mode (an embankment that
    // became a footing, say) is shown as the selection, so that the dashboard never shows a step
    // that the project no longer has.
    Rules(project);
    const bool corrected =
        project.ConfigSortie.g_testKind != testKind || project.ConfigSortie.g_foundationKind != structure;
    // A handler passes true because it has just set the flags of one group only, and the others
    // may have to follow.
    if (remark || corrected)
        MarkSelection(project);
    UpdateControls(project);
}

void DashboardCore::UpdateControls(CProjet& project)
{
    // Hides the standards and the sounding controls first; the row chosen below shows again just
    // those that the mode offers.
    Show({kStandardGroup, kStandardDTU, kStandardF62, kStandardNF, kSoundingNumber, kSoundingLabel, kSoundingSpin},
         false);
    // Set again although Rules has set them, because OnDeepStructure comes here without running
    // Rules. Without this, going from the single pile to the piles would keep the calculation
    // settings greyed and the caption 2770.
    loadsCaption_ = 2322;
    Enable({kCalcConfiguration}, true);
    const CConfigSortie& mode = project.ConfigSortie;
    const int testKind = mode.g_testKind;
    const int structure = mode.g_foundationKind;
    const bool deep = project.calcModule == 1;
    moduleText_ = deep ? 2750 : 2332;
    moduleTitle_ = deep ? TextId(44101) : TextId(44100);
    // Runs after Rules and overrides it: in module 1 these three are disabled for structure 4 and
    // enabled for the other structures.
    if (deep)
        Enable({kStaticPenetrometer, kCPhi, kLoads}, structure != 4);

    // The lists hold text ids for the first two columns that PaintMethods draws. The standards are
    // control ids and may include the sounding controls too.
    struct Row {
        std::vector<int> list1, list2;
        std::vector<int> standards;
    };
    // Starts empty, so a combination of test and structure without a case shows no methods and no
    // standards.
    Row row;
    const std::vector<int> all{kStandardNF, kStandardDTU, kStandardF62};
    if (!deep) {
        const bool footing = structure == 0;
        // Chooses by test kind, then by footing or not. Test 4 on a footing, for example, gives
        // texts 2333 and 2767 in the first list, an empty second list and two standards, and the
        // frame around the standards follows from those.
        switch (testKind) {
        case 0:
            row = footing ? Row{{2331, 2333, 2767}, {2331, 2767}, all}
                          : Row{{2334, 2335, 2336, 2337, 2338}, {2339}, {}};
            break;
        case 1:
            row = footing ? Row{{2331, 2340, 2333, 2767}, {2341, 2342, 2343, 2767}, all} : Row{{}, {2341, 2342}, {}};
            break;
        case 2: row = footing ? Row{{2348, 2349}, {2344, 2345, 2346, 2347}, {}} : Row{}; break;
        case 3: row = footing ? Row{{2341, 2333}, {2344, 2345, 2346, 2347}, {}} : Row{}; break;
        case 4:
            row = footing ? Row{{2333, 2767}, {}, {kStandardNF, kStandardDTU}}
                          : Row{{2334, 2335, 2336, 2337, 2338}, {2339}, {}};
            break;
        case 5: row = footing ? Row{} : Row{{}, {2762}, {}}; break;
        default: break;
        }
    } else {
        // Under standard 10 the piles also get the sounding number and its spin buttons, matching
        // OnSoundingSpin, which ignores clicks under another standard.
        const bool nf = mode.g_standard == 10;
        if (testKind == 0 && structure == 2)
            row = {{2751, 2752, 2753}, {2751, 2752, 2753}, {}};
        else if ((testKind == 0 || testKind == 1) && structure == 3) {
            row = {{2331, 2333, 2768}, {2754, 2768}, all};
            if (nf)
                row.standards.insert(row.standards.end(), {kSoundingLabel, kSoundingNumber, kSoundingSpin});
        } else if (testKind == 0 && structure == 4)
            row = {{2755}, {2755}, {}};
        else if (testKind == 0 && structure == 5) {
            // The group computes each pile's capacity by the standard ticked, and the cap's movement
            // from the piles' axial (Frank and Zhao) and lateral (reaction modulus) behaviour: said as
            // for the other structures, once a standard is chosen.
            row = {{}, {2754, 2755}, {kStandardNF, kStandardF62}};
            // Standard 10 puts text 2768 in the first list and standard 3 text 2331. With no
            // standard yet, the second list is emptied as well, so the panel stays blank until one
            // is ticked.
            if (mode.g_standard == 10)
                row.list1 = {2768};
            else if (mode.g_standard == 3)
                row.list1 = {2331};
            else
                row.list2.clear();
        }
        else if (testKind == 0 && structure == 6) {
            Enable({kCalcConfiguration}, false);
            loadsCaption_ = 2770;
        } else if (testKind == 4 && structure == 3)
            row = {{2333}, {2754}, {}};
    }
    // Four lists are kept, and the last two stay empty here; PaintMethods skips empty ones.
    methodLists_ = {row.list1, row.list2, {}, {}};
    // The frame appears only with at least one standard radio; the sounding controls do not bring
    // it up by themselves.
    bool standardShown = false;
    for (int control : row.standards) {
        visible_[control] = true;
        standardShown = standardShown || control == kStandardNF || control == kStandardDTU || control == kStandardF62;
    }
    if (standardShown)
        visible_[kStandardGroup] = true;
    // The sounding the mode computes on, the settlement method and the pile's soil lists.
    SelectModeData(project);
    // The stored index counts from 0 and the number shown from 1. Test kinds other than 0 and 1
    // leave the last number in place.
    if (testKind == 0)
        soundingNumber_ = project.currentSounding[kSoundingPressioDeep] + 1;
    else if (testKind == 1)
        soundingNumber_ = project.currentSounding[kSoundingPenetroDeep] + 1;
}

// Writes the new test kind with the standard and the input kind that go with it, then lets the
// rules settle the mode. The result compares the mode at the end with the mode at the start, so a
// choice that the rules turn back does not count as a change.
bool DashboardCore::OnTestKind(CProjet& project, int radio)
{
    CConfigSortie& mode = project.ConfigSortie;
    const auto it = std::find(kTestKindRadios.begin(), kTestKindRadios.end(), radio);
    if (it == kTestKindRadios.end())
        return false;
    const int testKind = static_cast<int>(it - kTestKindRadios.begin());
    // Has to be read before the loop below rewrites the flags, or the radio would look selected
    // every time.
    const bool wasSelected = Selected(radio);
    for (int r : kTestKindRadios)
        flags_[r] = r == radio ? 0 : 1;
    const bool deep = project.calcModule == 1;
    const int before = mode.g_testKind;
    const int standardBefore = mode.g_standard;
    mode.g_testKind = testKind;
    // While this is -1 the current input kind is left alone, as with test kind 0 in module 1 when
    // no listed structure is set.
    int inputKind = -1;
    switch (testKind) {
    case 0:
        // Clicking the test that is already selected keeps its standard. Coming from another test
        // clears it, so that the user chooses one again.
        if (!wasSelected)
            mode.g_standard = 0;
        if (!deep)
            inputKind = 0;
        else if (mode.g_foundationKind == 2)
            inputKind = 7;
        else if (mode.g_foundationKind == 3)
            inputKind = 5;
        else if (mode.g_foundationKind == 4)
            inputKind = 8;
        else if (mode.g_foundationKind == 5 || mode.g_foundationKind == 6)
            inputKind = 10;
        break;
    case 1:
        if (!wasSelected)
            mode.g_standard = 0;
        inputKind = deep ? 6 : 1;
        break;
    case 2: inputKind = 3; break;
    // Kinds 3, 4 and 5 impose their standard on each click: 0, 5 and 9. No earlier choice
    // survives, unlike with kinds 0 and 1.
    case 3:
        mode.g_standard = 0;
        inputKind = 2;
        break;
    case 4:
        mode.g_standard = 5;
        inputKind = deep ? 9 : 4;
        break;
    case 5:
        mode.g_standard = 9;
        inputKind = 11;
        break;
    default: break;
    }
    if (inputKind >= 0)
        project.DonneesGenerales.modeCote.SetCurrentKind(inputKind);
    ApplyMode(project, true);
    // Test kind 2 works with standards 1 and 2 only. A standard 3 left over from another test
    // becomes 1, while a 2 is kept.
    if (testKind == 2 && mode.g_standard != 1 && mode.g_standard != 2)
        mode.g_standard = 1;
    return mode.g_testKind != before || mode.g_standard != standardBefore;
}

// A radio other than the two shallow structures is refused before anything is changed.
bool DashboardCore::OnShallowStructure(CProjet& project, int radio)
{
    if (radio != kFooting && radio != kEmbankment)
        return false;
    for (int r : kStructureRadios)
        flags_[r] = r == radio ? 0 : 1;
    CConfigSortie& mode = project.ConfigSortie;
    const int before = mode.g_foundationKind;
    const int standardBefore = mode.g_standard;
    mode.g_foundationKind = radio == kFooting ? 0 : 1;
    // The embankment shows no standard to choose: choosing it again mends a code that no choice gives
    // (a damaged file), which its run refuses, to none, as choosing its test does.
    if (mode.g_foundationKind == 1 && !mode.StandardKnownForMode(project.calcModule))
        mode.g_standard = 0;
    ApplyMode(project, true);
    return mode.g_foundationKind != before || mode.g_standard != standardBefore;
}

// Ticking a standard in module 1 also renumbers the soil categories and the pile type, since those
// codes mean something only under the standard they were entered for. Module 0 just records the
// standard.
bool DashboardCore::OnStandard(CProjet& project, int radio)
{
    int standard = 0;
    switch (radio) {
    case kStandardNF: standard = 10; break;
    case kStandardDTU: standard = 5; break;
    case kStandardF62: standard = 3; break;
    default: return false;
    }
    for (int r : kStandardRadios)
        flags_[r] = r == radio ? 0 : 1;
    CConfigSortie& mode = project.ConfigSortie;
    // Kept because the conversions need the numbering that the stored codes are still in.
    const int previous = mode.g_standard;
    mode.g_standard = standard;
    bool modified = previous != standard;
    if (project.calcModule == 1) {
        // The sounding can be changed only under standard 10, so under another one an index left
        // at 2, say, would hold the user on a sounding with no control to leave it.
        if (standard != 10) {
            // The first sounding of the piles becomes the current one.
            SetCurrentDeepSounding(project, kSoundingPressioDeep, 0);
            SetCurrentDeepSounding(project, kSoundingPenetroDeep, 0);
            project.FondationProf.nSolsCourant = 0;
            project.StockApprProba.nIndiceSondage = 0;
        }
        // Converting only on a real change keeps a second click from running codes that are
        // already in the new numbering through the tables again.
        if (previous != standard) {
            // Every sounding of the kind takes the new numbering: the pile-model method computes
            // each of them, not only the one on screen.
            const int kind = mode.g_testKind == 0 ? kSoundingPressioDeep : mode.g_testKind == 1 ? kSoundingPenetroDeep : -1;
            if (kind >= 0) {
                for (CValPressio& s : project.DonneesGenerales.GetSoundings(kind)) {
                    // The soil category is the third value of a pressuremeter point but the second
                    // of a penetrometer point.
                    std::vector<double>& column = (kind == kSoundingPressioDeep ? s.vValeur3 : s.vValeur2).Values();
                    // Takes the shorter of the two lengths, so a column with fewer values than
                    // points is not overrun.
                    const int n = std::min(s.Count(), static_cast<int>(column.size()));
                    for (int i = 0; i < n; ++i)
                        column[static_cast<std::size_t>(i)] =
                            ConvertSoilCategory(previous, standard, column[static_cast<std::size_t>(i)]);
                }
            }
            CFondationProf& pile = project.FondationProf;
            // Without an earlier standard there is no pile type to start from, so the type is left
            // alone, whereas the soil categories above are converted even then.
            const bool otherStandard = previous == 3 || previous == 5 || previous == 10;
            if (!pile.bTypeVariable && otherStandard) {
                // Each standard has its own type field. The field of the old standard is read and
                // keeps its value; only the new one is written.
                const int code = previous == 3 ? pile.nTypeF62 : previous == 5 ? pile.nTypeDTU : pile.nTypeNF;
                const int converted = ConvertPileType(previous, standard, code);
                if (standard == 10) {
                    pile.nTypeNF = converted;
                    // Type 8 under standard 5 becomes 16, and type 11 under standard 3 becomes 17;
                    // both set this flag as well.
                    if (converted == 16 || converted == 17)
                        pile.nTypeMicropieu = 1;
                } else if (standard == 5) {
                    pile.nTypeDTU = converted;
                } else {
                    pile.nTypeF62 = converted;
                }
            }
            // The message is shown when one standard replaces another, not for the first choice.
            if (previous != 0)
                platform::ShowMessage(10152, platform::MessageIcon::None);
        }
    }
    ApplyMode(project, true);
    return modified;
}

namespace {

struct CopySource {
    int kind;   // store kind
    int radio;  // the structure radio that shows it selected (the pile group's kind has two)
    int radio2; // 0: none
};

} // namespace

// Offers to copy the current sounding of the structure being left into the store of the new one,
// then switches structure, standard and flags. The copy comes first because it finds its source
// through the flags of the old selection.
bool DashboardCore::OnDeepStructure(CProjet& project, int radio)
{
    const CopySource piles{kSoundingPressioDeep, kPiles, 0};
    const CopySource columns{kSoundingPressioColumns, kStoneColumns, 0};
    const CopySource inclusions{kSoundingPressioInclusion, kRigidInclusions, 0};
    const CopySource groupOrSingle{kSoundingPressioPileGroup, kPileGroup, kSinglePile};
    const CopySource group{kSoundingPressioPileGroup, kPileGroup, 0};
    // The first list decides whether the question is put; the second, searched in order after a
    // Yes, decides which store is copied.
    std::vector<CopySource> asked, priority;
    int target = 0, structure = 0;
    CConfigSortie& mode = project.ConfigSortie;
    switch (radio) {
    case kStoneColumns:
        target = kSoundingPressioColumns;
        structure = 2;
        asked = {groupOrSingle, piles, inclusions};
        priority = {piles, groupOrSingle, inclusions};
        break;
    case kPiles:
        target = kSoundingPressioDeep;
        structure = 3;
        asked = {groupOrSingle, columns, inclusions};
        priority = {columns, groupOrSingle, inclusions};
        break;
    case kRigidInclusions:
        target = kSoundingPressioInclusion;
        structure = 4;
        asked = {groupOrSingle, piles, columns};
        priority = {piles, groupOrSingle, columns};
        break;
    case kPileGroup:
        target = kSoundingPressioPileGroup;
        structure = 5;
        asked = {columns, piles, inclusions};
        priority = {piles, columns, inclusions};
        // The pile group and the single pile have no series, so the calculation goes back to the
        // detailed kind.
        mode.g_calcKind = 0;
        break;
    case kSinglePile:
        target = kSoundingPressioPileGroup;
        structure = 6;
        asked = {columns, piles, group};
        priority = {piles, columns};
        mode.g_calcKind = 0;
        break;
    default: return false;
    }
    project.DonneesGenerales.modeCote.SetCurrentKind(target);
    // Relies on the radio flags still showing the structure being left, so they must not be
    // updated before the copy is done.
    auto selected = [this](const CopySource& s) { return Selected(s.radio) || (s.radio2 != 0 && Selected(s.radio2)); };

    bool copied = false;
    bool ask = false;
    // The question comes only if a selected source has a current sounding with at least one point;
    // otherwise there is nothing to copy.
    for (const CopySource& s : asked) {
        if (!selected(s))
            continue;
        const CValPressio* sounding = CurrentOf(project, s.kind);
        if (sounding != nullptr && sounding->Count() >= 1) {
            ask = true;
            break;
        }
    }
    if (ask && platform::ShowMessage(10123, platform::MessageIcon::Question, platform::MessageButtons::YesNo) ==
                   platform::MessageAnswer::Yes) {
        const CopySource* source = nullptr;
        for (const CopySource& s : priority)
            if (selected(s)) {
                source = &s;
                break;
            }
        CValPressio* to = CurrentOf(project, target);
        const CValPressio* fromPtr = source != nullptr ? CurrentOf(project, source->kind) : nullptr;
        // Two structures can share one store. Copying it onto itself would gain nothing, so the
        // kinds must differ.
        if (source != nullptr && to != nullptr && fromPtr != nullptr && source->kind != target) {
            const CValPressio from = *fromPtr; // the target may be the same vector
            const int n = from.Count();
            auto v = [&](const std::vector<double>& column, int i) { return column[static_cast<std::size_t>(i)]; };
            const bool sourceIsGroup = source->kind == kSoundingPressioPileGroup;
            // The points already in the target are lost here. After a No this is not reached and
            // they stay as they were.
            to->Clear();
            // Set by the branch that runs and shown once at the end, after the data is complete; 0
            // shows nothing.
            int message = 0;
            const int fromKind = source->kind;
            if (target == kSoundingPressioColumns) {
                if (fromKind == kSoundingPressioDeep) {
                    to->bValeurUniforme = false;
                    message = 10142;
                } else {
                    to->bValeurUniforme = from.bValeurUniforme;
                    to->dValeurUniforme = from.dValeurUniforme;
                    message = sourceIsGroup ? 10143 : 0;
                }
                for (int i = 0; i < n; ++i) {
                    const double z = v(from.vProfondeur, i), a = v(from.vValeur1, i), b = v(from.vValeur2, i);
                    // A pile sounding's third value is a soil category, which has no meaning for a
                    // column, so fixed values are written instead: a point (z, a, b) is stored
                    // with 0.5, 20.0, 0.0 and 1.0.
                    if (fromKind == kSoundingPressioDeep)
                        to->AddPoint6(z, a, b, 0.5, 20.0, 0.0, 1.0);
                    else if (sourceIsGroup)
                        to->AddPoint6(z, a, b, v(from.vValeur3, i), 20.0, 0.0, 1.0);
                    else
                        to->AddPoint6(z, a, b, v(from.vValeur4, i), v(from.vValeur5, i), 0.0, v(from.vValeur5, i));
                }
            } else if (target == kSoundingPressioDeep) {
                message = fromKind == kSoundingPressioColumns ? 10144 : 0;
                for (int i = 0; i < n; ++i) {
                    const double z = v(from.vProfondeur, i), a = v(from.vValeur1, i), b = v(from.vValeur2, i);
                    // The third value wanted here is the soil category. The pile group keeps it as
                    // its fourth value, the columns have none and get 1, and the inclusions get 0.
                    const double c = fromKind == kSoundingPressioColumns ? 1.0 : sourceIsGroup ? v(from.vValeur4, i) : 0.0;
                    to->AddPoint3(z, a, b, c);
                }
                if (fromKind != kSoundingPressioColumns) {
                    // The imposed values go along with the sounding: the piles' current list is
                    // replaced by the group's, or left empty if the group has no current list.
                    CValImposees* pileList = ImposedList(project.imposedPressioProf, project.currentImposedValues[0]);
                    const CValImposees* groupList = ImposedList(project.imposedGroupe, project.currentImposedValues[3]);
                    if (pileList != nullptr) {
                        pileList->Clear();
                        if (groupList != nullptr)
                            *pileList = *groupList;
                    }
                }
            } else if (target == kSoundingPressioInclusion) {
                if (fromKind == kSoundingPressioDeep) {
                    to->bValeurUniforme = false;
                    message = 10142;
                } else {
                    to->bValeurUniforme = from.bValeurUniforme;
                    to->dValeurUniforme = from.dValeurUniforme;
                    message = sourceIsGroup ? 10143 : 0;
                }
                // Values copied to the inclusions are rounded to four decimals, so 0.33333 is
                // stored as 0.3333.
                auto r = [](double x) { return RoundToDecimals(x, 4); };
                // The inclusions hold these two values one place further on than the columns: a
                // column's third and fourth values become the fourth and fifth, and the third is
                // written as 0.
                for (int i = 0; i < n; ++i) {
                    const double z = r(v(from.vProfondeur, i)), a = r(v(from.vValeur1, i)), b = r(v(from.vValeur2, i));
                    if (fromKind == kSoundingPressioDeep)
                        to->AddPoint5Flag(z, a, b, 0.0, 0.5, 20.0, false);
                    else
                        to->AddPoint5Flag(z, a, b, 0.0, r(v(from.vValeur3, i)), r(v(from.vValeur4, i)), false);
                }
            } else if (target == kSoundingPressioPileGroup) {
                if (fromKind == kSoundingPressioDeep) {
                    to->bValeurUniforme = false;
                    message = 10145;
                    // The soil category moves from third to fourth place, where the copy back to
                    // the piles looks for it. The fifth value is the first divided by 1.7, so 0.85
                    // gives 0.5.
                    for (int i = 0; i < n; ++i)
                        to->AddPoint5(v(from.vProfondeur, i), v(from.vValeur1, i), v(from.vValeur2, i), 0.5,
                                      v(from.vValeur3, i), v(from.vValeur1, i) / 1.7);
                    CValImposees* groupList = ImposedList(project.imposedGroupe, project.currentImposedValues[3]);
                    const CValImposees* pileList = ImposedList(project.imposedPressioProf, project.currentImposedValues[0]);
                    if (groupList != nullptr) {
                        groupList->Clear();
                        if (pileList != nullptr)
                            *groupList = *pileList;
                        // The piles hold this height as a single number, while the group gets it
                        // as an interval from the head down: a head at 1.0 with a height of 2.0
                        // gives 1.0 to 3.0. It is added after the list is copied, because the copy
                        // would overwrite it.
                        const double h = project.FondationProf.dHauteurFrottementNeglige;
                        if (h > 0.0) {
                            const double z = project.FondationProf.GetHeadDepth();
                            groupList->AddInterval(z, z + h, 0.0, 1, 0.0, 0);
                        }
                    }
                } else if (fromKind == kSoundingPressioColumns) {
                    to->bValeurUniforme = from.bValeurUniforme;
                    to->dValeurUniforme = from.dValeurUniforme;
                    message = 10144;
                    for (int i = 0; i < n; ++i)
                        to->AddPoint5(v(from.vProfondeur, i), v(from.vValeur1, i), v(from.vValeur2, i),
                                      v(from.vValeur3, i), v(from.vValeur1, i) / 1.7, 0.0);
                } else {
                    to->bValeurUniforme = false;
                    for (int i = 0; i < n; ++i)
                        to->AddPoint5(v(from.vProfondeur, i), v(from.vValeur1, i), v(from.vValeur2, i),
                                      v(from.vValeur4, i), v(from.vValeur5, i), 0.0);
                }
            }
            // The probabilistic lists of the sounding written follow its new point count.
            ResizeProbabilisticLists(project, target, project.currentSounding[static_cast<std::size_t>(target)]);
            // Makes the handler report a change even if structure and standard end up as they
            // were, since the sounding was rewritten.
            copied = true;
            if (message != 0)
                platform::ShowMessage(message, platform::MessageIcon::Warning);
        }
    }

    // The old selection is no longer needed from here on, so the flags can move to the new
    // structure.
    for (int r : kStructureRadios)
        flags_[r] = r == radio ? 0 : 1;
    const int structureBefore = mode.g_foundationKind;
    const int standardBefore = mode.g_standard;
    mode.g_foundationKind = structure;
    // These two structures show no standard to choose: choosing them again also mends a code that no
    // choice gives them (a damaged file), which the run refuses.
    if ((structure == 4 || structure == 6) && (mode.g_standard == 0 || mode.g_standard == 3 || mode.g_standard == 5 ||
                                               !mode.StandardKnownForMode(project.calcModule)))
        mode.g_standard = 10;
    // The group offers standards 10 and 3 only, so a 5 brought from the piles is replaced by 10.
    if (structure == 5 && mode.g_standard == 5)
        mode.g_standard = 10;
    // The standard radios show the standard as it now stands: a DTU 13.2 project made a pile group
    // is under NF P 94-262, which the dashboard left unticked.
    MarkSelection(project);
    UpdateControls(project);
    return copied || structureBefore != structure || standardBefore != mode.g_standard;
}

// Only standard 10 with test kind 0 or 1 lets the user step through the soundings; otherwise the
// click is ignored.
void DashboardCore::OnSoundingSpin(CProjet& project, int delta)
{
    const CConfigSortie& mode = project.ConfigSortie;
    if (mode.g_standard != 10 || (mode.g_testKind != 0 && mode.g_testKind != 1))
        return;
    const int kind = mode.g_testKind == 0 ? kSoundingPressioDeep : kSoundingPenetroDeep;
    const int count = static_cast<int>(project.DonneesGenerales.GetSoundings(kind).size());
    // The step is subtracted, so a positive delta goes back: from index 2 a delta of 1 leads to
    // index 1, shown as 2.
    int index = project.currentSounding[static_cast<std::size_t>(kind)] - delta;
    if (index >= count)
        index = count - 1;
    // Comes after the upper limit on purpose. With an empty store that limit gives -1, and this
    // brings it back to 0.
    if (index < 0)
        index = 0;
    SetCurrentDeepSounding(project, kind, index);
    soundingNumber_ = index + 1;
}

void DashboardCore::PaintMethods(platform::DeviceContext& dc, int width, int height) const
{
    // The previous brush and pen are kept and selected again at the end, so the caller's context
    // comes back as it was.
    const platform::Brush oldBrush = dc.selectBrush(platform::Brush::white());
    const platform::Pen oldPen = dc.selectPen(g_TableStylos.m_pens[0]);
    dc.rectangle(0, 0, width, height);
    // Counts the lists that have something to show. The test below also protects the division by
    // this count.
    int n = 0;
    for (const auto& list : methodLists_)
        n += list.empty() ? 0 : 1;
    if (n > 0) {
        // The columns share the width after a margin of 5: 405 pixels with two lists give 200
        // each, starting at 5 and 205.
        const int w = (width - 5) / n;
        const unsigned oldAlign = dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
        const platform::Colour oldColour = dc.setTextColour(platform::Colour::black());
        const platform::BackgroundMode oldMode = dc.setBackgroundMode(platform::BackgroundMode::Transparent);
        const platform::Font oldFont = dc.font();
        int c = 0;
        // The list's index picks its title and the counter of drawn columns its place. If only the
        // second list is filled, title 2328 is drawn in the first column.
        for (std::size_t l = 0; l < methodLists_.size(); ++l) {
            if (methodLists_[l].empty())
                continue;
            const int x = 5 + c * w;
            dc.selectFont(platform::Font::make("Arial", 14, 5, 0, 400));
            dc.textOut(x, 5, GetText(2327 + static_cast<int>(l)));
            dc.selectFont(platform::Font::make("Arial", 12, 4, 0, 400));
            // The lines stand 15 pixels apart under the title, at 20, 35, 50 and so on, indented
            // by 5.
            for (std::size_t i = 0; i < methodLists_[l].size(); ++i)
                dc.textOut(x + 5, 20 + 15 * static_cast<int>(i), GetText(methodLists_[l][i]));
            ++c;
        }
        dc.selectFont(oldFont);
        dc.setBackgroundMode(oldMode);
        dc.setTextColour(oldColour);
        dc.setTextAlign(oldAlign);
    }
    dc.selectPen(oldPen);
    dc.selectBrush(oldBrush);
}

// ---- The module overview

const std::vector<OverviewChoice>& OverviewChoices()
{
    // Each row gives a button and the module, test kind, structure and standard it stands for.
    // Button 1263 means module 1, test 4, structure 3 and standard 5. A standard of -1 keeps the
    // project's own, while 0 clears it.
    static const std::vector<OverviewChoice> rows = {
        {1246, 0, 0, 0, -1}, {1247, 0, 1, 0, -1}, {1248, 0, 3, 0, -1}, {1249, 0, 2, 0, -1}, {1250, 0, 4, 0, -1},
        {1251, 0, 0, 1, -1}, {1252, 0, 4, 1, -1}, {1253, 1, 0, 3, 0},   {1254, 1, 1, 3, 0},   {1263, 1, 4, 3, 5},
        {1259, 1, 0, 2, -1}, {1262, 1, 0, 4, -1}, {1266, 1, 0, 5, -1},
    };
    return rows;
}

// Writes the mode to the project only. The dashboard's flags and controls are not touched, so a
// Refresh is needed before they show it. An unknown button changes nothing and returns false.
bool ApplyOverviewChoice(CProjet& project, int button)
{
    for (const OverviewChoice& row : OverviewChoices()) {
        if (row.button != button)
            continue;
        project.calcModule = row.module;
        project.ConfigSortie.g_testKind = row.testKind;
        project.ConfigSortie.g_foundationKind = row.structure;
        if (row.standard >= 0)
            project.ConfigSortie.g_standard = row.standard;
        return true;
    }
    return false;
}

void PaintOverviewConnectors(platform::DeviceContext& dc, const std::vector<OverviewBox>& boxes, int gridLeft)
{
    // Returns null for a box that is not in the list, which lets the drawing below leave out a
    // missing box without failing.
    auto find = [&](int id) -> const OverviewBox* {
        for (const OverviewBox& b : boxes)
            if (b.id == id)
                return &b;
        return nullptr;
    };
    const platform::Pen oldPen = dc.selectPen(g_TableStylos.m_pens[0]);
    const platform::Brush oldBrush = dc.selectBrush(g_TableStylos.m_brushes[5]);
    struct Family {
        int parent;
        std::vector<int> children;
    };
    // A child may be a parent further down, as 1225 is, so the tree is drawn level by level from
    // this table.
    const Family families[] = {
        {1223, {1225, 1226}},
        {1225, {1229, 1230, 1231, 1232, 1233}},
        {1226, {1234, 1235}},
        {61449, {1227, 1228, 1260}},
        {1227, {1236, 1237, 1238}},
    };
    for (const Family& f : families) {
        const OverviewBox* parent = find(f.parent);
        std::vector<const OverviewBox*> children;
        for (int id : f.children)
            if (const OverviewBox* c = find(id))
                children.push_back(c);
        // Without the parent or with no child found there is no line to draw, and the code below
        // uses the first child without a test.
        if (parent == nullptr || children.empty())
            continue;
        const int y = (parent->top + parent->bottom) / 2;
        // The vertical line stands halfway between the parent and the first child found: a right
        // edge at 100 and a left edge at 140 put it at 120. The children are expected to share
        // that left edge.
        const int xm = (parent->right + children.front()->left) / 2;
        dc.moveTo(parent->right, y);
        dc.lineTo(xm, y);
        // Starting from the parent's own height makes the vertical line reach the parent even when
        // all children lie to one side. A parent at 50 with children at 80 and 110 gives a line
        // from 50 to 110.
        int top = y, bottom = y;
        for (const OverviewBox* c : children) {
            const int cy = (c->top + c->bottom) / 2;
            top = std::min(top, cy);
            bottom = std::max(bottom, cy);
        }
        dc.moveTo(xm, top);
        dc.lineTo(xm, bottom);
        for (const OverviewBox* c : children)
            DrawArrow(xm, (c->top + c->bottom) / 2, c->left, (c->top + c->bottom) / 2, 1, dc, 3);
    }
    // These are the boxes without children in the table above; each gets an arrow from its right
    // edge to the grid. A box that gains children there should leave this list.
    for (int id : {1229, 1230, 1231, 1232, 1233, 1234, 1235, 1236, 1237, 1238, 1228, 1260})
        if (const OverviewBox* b = find(id)) {
            const int y = (b->top + b->bottom) / 2;
            DrawArrow(b->right, y, gridLeft, y, 1, dc, 3);
        }
    dc.selectBrush(oldBrush);
    dc.selectPen(oldPen);
}
