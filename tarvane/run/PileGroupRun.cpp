#include "tarvane/run/PileGroupRun.h"

#include "platform/core/CheckedFormat.h"
#include "platform/core/ListText.h"
#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/CalculFondProf.h"
#include "tarvane/calc/pilegroup/CalculGroupePieux.h"
#include "tarvane/calc/pilegroup/CalculPieuIsole.h"
#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/document/GeneratedFiles.h"
#include "tarvane/model/EnumTexts.h"
#include "tarvane/model/Geometry.h"
#include "tarvane/model/ProgramFolders.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/RoundOff.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/run/PileGroupIteration.h"
#include "tarvane/run/RunSupport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

namespace {

constexpr int kPileGroupSoundingKind = 10;
constexpr int kStandardNF = 10;

// Case numbers from 1 for the user.
std::vector<std::string> CaseNumbers(const std::vector<int>& cases)
{
    std::vector<std::string> numbers;
    for (int k : cases)
        numbers.push_back(std::to_string(k + 1));
    return numbers;
}

// The real group computation behind the iteration's interface.
class GroupSolver : public PileGroupSolver {
public:
    GroupSolver(CCalculGroupePieux& calcul, CGroupePieux& group, const CValPressio& sounding,
                const CConfigSortie& config)
        : calcul_(calcul), group_(group), sounding_(sounding), config_(config)
    {
    }
    int LoadCaseCount() const override { return static_cast<int>(calcul_.m_result->vResultatsGroupePieux.size()); }
    std::vector<CTorseur>& HeadTorsors(int k) override
    {
        return calcul_.m_result->vResultatsGroupePieux[static_cast<std::size_t>(k)].vTorseursTete;
    }
    bool ComputePileStiffnesses() override { return calcul_.ComputePileStiffnesses(group_, sounding_, config_); }
    bool SolveLoadCases() override { return calcul_.SolveLoadCases(group_); }
    bool CheckConvergenceAndRelax(int, const std::vector<CTorseur>& previous, std::vector<CTorseur>& current,
                                  double tolerance) override
    {
        return ::CheckConvergenceAndRelax(group_.nNbPieux, previous, current, tolerance);
    }
    bool HasConverged(int, const std::vector<CTorseur>& previous, const std::vector<CTorseur>& current,
                      double tolerance) override
    {
        std::vector<CTorseur> copy = current;
        return ::CheckConvergenceAndRelax(group_.nNbPieux, previous, copy, tolerance);
    }

private:
    CCalculGroupePieux& calcul_;
    CGroupePieux& group_;
    const CValPressio& sounding_;
    const CConfigSortie& config_;
};

// A group without a pile or a load case, or a single pile without a load case or an imposed soil
// displacement, has nothing to compute: its pages would be empty, and the solver would fail on an
// empty system. The message names the window where the missing piles or cases are entered.
bool HasSomethingToCompute(int count, int windowTitle, int textId)
{
    if (count > 0)
        return true;
    WarnText(textId, FormatText(textId, GetText(windowTitle).c_str()));
    return false;
}

// Every case of the single pile bends it in x and y with E.I: a modulus or an inertia of 0 would give
// a pile without stiffness. A case bends the pile with the short-term modulus when its duration is
// short term (0) or seismic (2), with the long-term one otherwise; the axial settlement of a load case
// with a head load takes the long-term modulus for every duration but short term. A modulus that no
// case reads is not checked. The moduli by depth replace the two constant ones, which the window then
// greys out.
bool CheckLateralPileStiffness(const CFondationProf& pile)
{
    bool shortTerm = false, longTerm = false;
    auto bend = [&](int duration) { (duration == 0 || duration == 2 ? shortTerm : longTerm) = true; };
    for (int k = 0; k < pile.GetLoadCaseCount(); ++k) {
        const auto i = static_cast<std::size_t>(k);
        const int duration = i < pile.vnTypeCas2.size() ? pile.vnTypeCas2[i] : 0;
        bend(duration);
        if (duration != 0 && pile.vTorseurs[i].dFz != 0.0)
            longTerm = true;
    }
    for (const CCasDeplacementSol& c : pile.vCasDeplacementSol)
        bend(c.nDuree);
    struct Field {
        double value;
        int group;   // label of the group of fields in the lateral tab
        int label;   // label of the field
        bool used;
    };
    const Field fields[] = {
        {pile.dEyCourtTerme, 1996, 2008, shortTerm && !pile.bModuleVariable},
        {pile.dEyLongTerme, 1996, 2009, longTerm && !pile.bModuleVariable},
        {pile.dIw, 1992, 1829, true},
        {pile.dIv, 1992, 1830, true},
    };
    for (const Field& f : fields) {
        if (!f.used || f.value > 0.0)
            continue;
        const std::string name = GetLabelText(f.group) + " " + GetLabelText(f.label);
        WarnText(45104, FormatText(45104, GetText(1720).c_str(), GetText(1824).c_str(), name.c_str()));
        return false;
    }
    return true;
}

CValPressio WorkingGroupSounding()
{
    if (const CValPressio* current = CurrentSoundingOf(CurrentProject(), kPileGroupSoundingKind))
        return *current;
    return CValPressio();
}

// Below its last point a sounding answers -1 for every value, which the reaction curves and the
// capacities would take for soil: a pile whose toe lies below the sounding is refused (the extension
// dialog has no fields for this sounding's columns, so it cannot be extended here).
bool SoundingReachesToe(const CValPressio& sounding, int pile, double toe)
{
    const double last = sounding.Count() > 0 ? sounding.vProfondeur.back() : 0.0;
    if (sounding.Count() > 0 && last >= toe - 1e-9)
        return true;
    WarnText(10299, FormatText(10299, last, pile + 1, toe));
    return false;
}

} // namespace

std::vector<CTorseur> GroupStartEstimate(const CGroupePieux& group, const CTorseur& t)
{
    const int n = std::max(group.nNbPieux, 0);
    std::vector<CTorseur> heads(static_cast<std::size_t>(n));
    if (n == 0)
        return heads;
    const double share = 1.0 / static_cast<double>(n);
    const double px = t.dFx * share, py = t.dFy * share, pz = t.dFz * share;
    const double mx = t.dMx * share, my = t.dMy * share, mz = t.dMz * share;
    for (std::size_t j = 0; j < heads.size(); ++j) {
        const double a = DegreesToRadians(j < group.vAngleHorizontal.size() ? group.vAngleHorizontal[j] : 90.0);
        const double b = DegreesToRadians(j < group.vAngle2.size() ? group.vAngle2[j] : 0.0);
        const double ca = RoundToDecimals(std::cos(a), 4), sa = RoundToDecimals(std::sin(a), 4);
        const double cb = RoundToDecimals(std::cos(b), 4), sb = RoundToDecimals(std::sin(b), 4);
        // The rows of the rotation into the pile's axes: axial, transverse in plan, transverse in the
        // vertical plane of the axis; the same for the moments (torsion first).
        CTorseur& h = heads[j];
        h.dFx = ca * cb * px + ca * sb * py + sa * pz;
        h.dFy = sb * px - cb * py;
        h.dFz = sa * cb * px + sa * sb * py - ca * pz;
        h.dMx = ca * cb * mx + ca * sb * my + sa * mz;
        h.dMy = sb * mx - cb * my;
        h.dMz = sa * cb * mx + sa * sb * my - ca * mz;
    }
    return heads;
}

namespace {

// The element of a per-case list; null when the list does not reach the case.
template <typename T>
T* ElementOf(std::vector<T>& lists, std::size_t c)
{
    return c < lists.size() ? &lists[c] : nullptr;
}

// The depth of an extreme whose value is 0 says nothing: it is left undefined, shown "-".
void ForgetDepthsOfZeroExtremes(std::vector<double>& depths, const std::vector<double>& extremes)
{
    for (std::size_t p = 0; p < depths.size() && p < extremes.size(); ++p)
        if (extremes[p] == 0.0)
            depths[p] = std::numeric_limits<double>::quiet_NaN();
}

// One component of a pile quantity (the deflection along X, the moment about Y, ...): its profiles,
// one per pile, and the extremes read from them, zeroed as one quantity. A component is never zeroed
// because another one is large: a vertical settlement of 0.9 mm stays beside a sway of metres.
void ZeroComponentRoundOff(std::vector<std::vector<double>>* profiles, std::initializer_list<std::vector<double>*> extremes)
{
    std::vector<double*> places;
    if (profiles != nullptr)
        for (std::vector<double>& pile : *profiles)
            for (double& v : pile)
                places.push_back(&v);
    for (std::vector<double>* list : extremes)
        if (list != nullptr)
            for (double& v : *list)
                places.push_back(&v);
    std::vector<double> values;
    values.reserve(places.size());
    for (double* v : places)
        values.push_back(*v);
    ZeroRoundOff({&values});
    for (std::size_t i = 0; i < places.size(); ++i)
        *places[i] = values[i];
}

} // namespace

void ZeroPileGroupRoundOff(CFeuilleResultat& r)
{
    for (std::size_t c = 0; c < r.vResultatsGroupePieux.size(); ++c) {
        CResultatsGroupePieux& rc = r.vResultatsGroupePieux[c];
        ZeroRoundOff({ElementOf(r.vvvRaideursTete, c)});
        ZeroRoundOff({&rc.vvRaideurGroupe});
        // Each component on its own scale, the piles' heads with the cap's: a round-off across a
        // symmetry plane is 0, a small real component (the cap's settlement beside its sway) stays.
        ZeroRoundOff({&rc.vDeplacementTete1}, {&rc.dDeplacementGroupe1});
        ZeroRoundOff({&rc.vDeplacementTete2}, {&rc.dDeplacementGroupe2});
        ZeroRoundOff({&rc.vDeplacementTete3}, {&rc.dDeplacementGroupe3});
        ZeroRoundOff({&rc.vDeplacementTete4}, {&rc.dDeplacementGroupe4});
        ZeroRoundOff({&rc.vDeplacementTete5}, {&rc.dDeplacementGroupe5});
        ZeroRoundOff({&rc.vDeplacementTete6}, {&rc.dDeplacementGroupe6});
        for (double CTorseur::*component : {&CTorseur::dFx, &CTorseur::dFy, &CTorseur::dFz, &CTorseur::dMx, &CTorseur::dMy,
                                            &CTorseur::dMz}) {
            std::vector<double*> places;
            for (std::vector<CTorseur>* list : {&rc.vTorseursTete, &rc.vTorseursTete2})
                for (CTorseur& t : *list)
                    places.push_back(&(t.*component));
            std::vector<double> values;
            for (double* v : places)
                values.push_back(*v);
            ZeroRoundOff({&values});
            for (std::size_t k = 0; k < values.size(); ++k)
                *places[k] = values[k];
        }
        // Profiles along the piles with the extremes read from them, one component each (the record's
        // names follow the pages': the moment about Y is kept in ...MomentW and its extreme in
        // ...MaxDeplacementW, see CCalculGroupePieux::FinalPileLateral).
        ZeroComponentRoundOff(ElementOf(r.vvvProfilKhW, c), {});
        ZeroComponentRoundOff(ElementOf(r.vvvProfilKhV, c), {});
        ZeroComponentRoundOff(ElementOf(r.vvvProfilMomentW, c),
                              {ElementOf(r.vvMaxDeplacementW, c), ElementOf(r.vvDeplacementWAuMaxMomentV, c)});
        ZeroComponentRoundOff(ElementOf(r.vvvProfilMomentV, c),
                              {ElementOf(r.vvMaxDeplacementV, c), ElementOf(r.vvDeplacementVAuMaxMomentW, c)});
        ZeroComponentRoundOff(ElementOf(r.vvvProfilMomentNorme, c),
                              {ElementOf(r.vvMaxDeplacementNorme, c), ElementOf(r.vvDeplacementNormeAuMaxMoment, c)});
        ZeroComponentRoundOff(ElementOf(r.vvvProfilEffortTranchantW, c),
                              {ElementOf(r.vvMaxMomentW, c), ElementOf(r.vvMomentWAuMaxDeplacementV, c)});
        ZeroComponentRoundOff(ElementOf(r.vvvProfilEffortTranchantV, c),
                              {ElementOf(r.vvMaxMomentV, c), ElementOf(r.vvMomentVAuMaxDeplacementW, c)});
        ZeroComponentRoundOff(ElementOf(r.vvvProfilEffortTranchantNorme, c),
                              {ElementOf(r.vvMaxMomentNorme, c), ElementOf(r.vvMomentNormeAuMaxDeplacement, c)});
        ZeroComponentRoundOff(ElementOf(r.vvvProfilDeplacementW, c), {ElementOf(r.vvMaxRotationW, c)});
        ZeroComponentRoundOff(ElementOf(r.vvvProfilDeplacementV, c), {ElementOf(r.vvMaxRotationV, c)});
        ZeroComponentRoundOff(ElementOf(r.vvvProfilDeplacementNorme, c), {ElementOf(r.vvMaxRotationNorme, c)});
        ZeroComponentRoundOff(ElementOf(r.vvvProfilRotationW, c), {});
        ZeroComponentRoundOff(ElementOf(r.vvvProfilRotationV, c), {});
        ZeroComponentRoundOff(ElementOf(r.vvvProfilRotationNorme, c), {});
        const std::pair<std::vector<std::vector<double>>*, std::vector<std::vector<double>>*> extremes[] = {
            {&r.vvProfMaxDeplacementV, &r.vvMaxDeplacementV}, {&r.vvProfMaxDeplacementW, &r.vvMaxDeplacementW},
            {&r.vvProfMaxMomentV, &r.vvMaxMomentV},           {&r.vvProfMaxMomentW, &r.vvMaxMomentW},
            {&r.vvProfMaxRotationV, &r.vvMaxRotationV},       {&r.vvProfMaxRotationW, &r.vvMaxRotationW},
            {&r.vvProfMaxDeplacementNorme, &r.vvMaxDeplacementNorme},
            {&r.vvProfMaxMomentNorme, &r.vvMaxMomentNorme},   {&r.vvProfMaxRotationNorme, &r.vvMaxRotationNorme}};
        for (const auto& [depths, values] : extremes)
            if (c < depths->size() && c < values->size())
                ForgetDepthsOfZeroExtremes((*depths)[c], (*values)[c]);
    }
}

bool RunPileGroupCalculation(CalculationRunHost& host, const std::filesystem::path& projectFile)
{
    CProjet& project = CurrentProject();
    CFeuilleResultat& record = project.FeuilleResultat;
    const CConfigSortie& config = project.ConfigSortie;
    const CGroupePieux& entered = project.GroupePieux;
    if (!HasSomethingToCompute(std::min(entered.nNbPieux, static_cast<int>(entered.vPieux.size())), 1960, 45110) ||
        !HasSomethingToCompute(entered.GetLoadCaseCount(), 1310, 45102))
        return false;
    // The toe depths are derived from the lengths and the cap depth, and the pages draw the project's;
    // the group is then worked on as a copy, so the moduli and loads the computation sets on its piles
    // are not edits of the user's project.
    project.GroupePieux.UpdatePileToeDepths();
    CGroupePieux group = project.GroupePieux;
    if (!CheckSoundingDepth(host))
        return false;
    const CValPressio sounding = WorkingGroupSounding();
    const CValImposees imposed = CurrentImposedValuesOf(project, kPileGroupSoundingKind);
    for (int p = 0; p < group.nNbPieux && p < static_cast<int>(group.vPieux.size()); ++p)
        if (!SoundingReachesToe(sounding, p, group.vPieux[static_cast<std::size_t>(p)].dProfBase))
            return false;

    ForgetStepReason(); // an earlier run's on this thread is not this one's
    CCalculGroupePieux calcul;
    calcul.m_result = &record;
    calcul.m_deckPath = EngineDeckPath(projectFile, g_userDataFolder);
    record.bGroupeNonConverge = false;
    record.nIterationsGroupe = 0;
    if (!calcul.PreparePileSoundings(group, config, sounding, imposed))
        return false;
    if (!calcul.ComputePileCapacities(group, sounding, config)) {
        platform::ShowMessage(10131, platform::MessageIcon::Warning);
        return false;
    }

    const auto cases = static_cast<std::size_t>(group.GetLoadCaseCount());
    const auto piles = static_cast<std::size_t>(std::max(group.nNbPieux, 0));
    record.vResultatsGroupePieux.assign(cases, CResultatsGroupePieux());
    for (std::size_t c = 0; c < cases; ++c) {
        CResultatsGroupePieux& rc = record.vResultatsGroupePieux[c];
        rc.vTorseursTete = GroupStartEstimate(group, group.vTorseurs[c]);
        rc.vTorseursTete2.assign(piles, CTorseur());
        for (auto* v : {&rc.vDeplacementTete1, &rc.vDeplacementTete2, &rc.vDeplacementTete3, &rc.vDeplacementTete4,
                        &rc.vDeplacementTete5, &rc.vDeplacementTete6})
            v->assign(piles, 0.0);
    }

    GroupSolver solver(calcul, group, sounding, config);
    const PileGroupIterationResult iteration = IteratePileGroup(solver, config.nMaxIterations);
    record.nIterationsGroupe = iteration.passes;
    if (iteration.failureTextId != 0) {
        platform::ShowMessage(iteration.failureTextId, platform::MessageIcon::Warning);
        return false;
    }
    if (!iteration.unconverged.empty()) {
        // The head forces were still moving when the passes ran out: the results stand but are marked,
        // and the engineer is told which cases they are.
        record.bGroupeNonConverge = true;
        WarnText(UnconvergedCasesTextId(iteration), UnconvergedCasesWarning(iteration));
    }
    ZeroPileGroupRoundOff(record);
    host.SetPileGroupNotePages(static_cast<int>(cases), static_cast<int>(piles));
    return true;
}

namespace {

// The pile's two design values of limit-state code `code` from the record of its capacity: creep-load
// resistances over gamma for the serviceability states, design resistances for the ultimate ones
// (NF P 94-262); the allowable loads of Fascicule 62 and DTU 13.2 in the same places.
void DesignValues(const CFeuilleResultat& local, int code, bool nf, double& compression, double& traction)
{
    switch (code) {
    case 0:
        compression = nf ? local.dRccrdQp : local.dQadmElsQp;
        traction = nf ? local.dRtcrdQp : local.dQadmTracElsQp;
        break;
    case 1:
    case 2:
        // Both characteristic states check the characteristic creep resistances; a traction load is
        // never checked against a compression resistance.
        compression = nf ? local.dRccrdCar : local.dQadmElsRare;
        traction = nf ? local.dRtcrdCar : local.dQadmTracElsRare;
        break;
    case 3:
        compression = nf ? local.dRcdEluFond : local.dQadmEluFond;
        traction = nf ? local.dRtdEluFond : local.dQadmTracEluFond;
        break;
    case 4:
        compression = nf ? local.dRcdEluAcc : local.dQadmEluAcc;
        traction = nf ? local.dRtdEluAcc : local.dQadmTracEluAcc;
        break;
    case 5:
        compression = nf ? local.dRcdEluSism : local.dQadmEluSism;
        traction = nf ? local.dRtdEluSism : 0.0;
        break;
    default:
        break;
    }
}

} // namespace

namespace {

// Case k of the profiles of a block; null when the block does not reach the case.
std::vector<double>* ProfileOf(std::vector<std::vector<double>>& profiles, std::size_t k)
{
    return ElementOf(profiles, k);
}

double* ExtremeOf(std::vector<std::array<double, 3>>& records, std::size_t k, std::size_t i)
{
    return k < records.size() ? &records[k][i] : nullptr;
}

double* ExtremeOf(std::vector<std::array<double, 2>>& records, std::size_t k, std::size_t i)
{
    return k < records.size() ? &records[k][i] : nullptr;
}

// The case's profiles of one block (one direction of a load case, or a soil-displacement case) with
// the extremes read from them. The two directions are zeroed apart: a small deflection across is no
// round-off of a large one along.
void ZeroLateralCaseRoundOff(std::initializer_list<CBlocResultatsLateraux*> blocks, std::size_t k,
                             std::vector<double>* resultant)
{
    std::vector<std::vector<double>*> shear, moment, deflection, rotation, modulus, pressure, reaction;
    std::vector<double*> shearValues, momentValues, deflectionValues;
    for (CBlocResultatsLateraux* b : blocks) {
        shear.push_back(ProfileOf(b->vvEffortTranchant, k));
        moment.push_back(ProfileOf(b->vvMoment, k));
        deflection.push_back(ProfileOf(b->vvDeplacement, k));
        rotation.push_back(ProfileOf(b->vvRotation, k));
        modulus.push_back(ProfileOf(b->vvModuleReaction, k));
        pressure.push_back(ProfileOf(b->vvPressionUltime, k));
        reaction.push_back(ProfileOf(b->vvReaction, k));
        momentValues.insert(momentValues.end(), {ExtremeOf(b->vTriplets1, k, 0), ExtremeOf(b->vTriplets2, k, 1)});
        shearValues.insert(shearValues.end(), {ExtremeOf(b->vTriplets1, k, 1), ExtremeOf(b->vTriplets2, k, 0)});
        deflectionValues.push_back(ExtremeOf(b->vCouples, k, 0));
    }
    if (resultant)
        deflection.push_back(resultant);
    const auto zero = [](std::vector<std::vector<double>*>& lists, std::vector<double*> values) {
        std::vector<double> singles;
        for (double* v : values)
            if (v)
                singles.push_back(*v);
        lists.push_back(&singles);
        std::vector<double> all;
        for (std::vector<double>* list : lists)
            if (list)
                all.insert(all.end(), list->begin(), list->end());
        ZeroRoundOff({&all});
        std::size_t at = 0;
        for (std::vector<double>* list : lists)
            if (list)
                for (double& v : *list)
                    v = all[at++];
        at = 0;
        for (double* v : values)
            if (v)
                *v = singles[at++];
    };
    zero(shear, shearValues);
    zero(moment, momentValues);
    zero(deflection, deflectionValues);
    for (auto* quantity : {&rotation, &modulus, &pressure, &reaction})
        zero(*quantity, {});
    // The depth of an extreme of zeros says nothing: undefined, shown "-".
    const double undefined = std::numeric_limits<double>::quiet_NaN();
    for (CBlocResultatsLateraux* b : blocks) {
        for (auto* records : {&b->vTriplets1, &b->vTriplets2})
            if (k < records->size() && (*records)[k][0] == 0.0)
                (*records)[k][2] = undefined;
        if (k < b->vCouples.size() && b->vCouples[k][0] == 0.0)
            b->vCouples[k][1] = undefined;
    }
}

// A direction of a load case that carries no load of its own (its head force and couple nil, or no
// more than 1e-9 of the other direction's) bends only by the round-off of the other direction's
// solution, and its round-off is as uniform as its own profile: each value of it is its own scale
// (4.9e-11 kPa all along the pile beside Py = 1e6 kN). There a component no larger than 1e-9 of the
// same component in the loaded direction (shear with its extremes, moment with its extremes,
// deflection with its extreme, rotation, soil reaction) is 0. The soil's moduli and limit pressures
// are no response to the load: they stay. A direction that carries a load, however small beside the
// other, keeps its results.
constexpr double kUnloadedDirection = 1e-9;

bool CarriesNoLoad(double force, double couple, double otherForce, double otherCouple)
{
    return (otherForce != 0.0 || otherCouple != 0.0) && std::fabs(force) <= kUnloadedDirection * std::fabs(otherForce) &&
           std::fabs(couple) <= kUnloadedDirection * std::fabs(otherCouple);
}

void ZeroUnloadedDirection(CBlocResultatsLateraux& unloaded, CBlocResultatsLateraux& loaded, std::size_t k)
{
    struct Component {
        std::vector<double>* profile;
        std::vector<double*> extremes;
    };
    const auto of = [k](CBlocResultatsLateraux& b) {
        return std::vector<Component>{
            {ProfileOf(b.vvEffortTranchant, k), {ExtremeOf(b.vTriplets2, k, 0), ExtremeOf(b.vTriplets1, k, 1)}},
            {ProfileOf(b.vvMoment, k), {ExtremeOf(b.vTriplets1, k, 0), ExtremeOf(b.vTriplets2, k, 1)}},
            {ProfileOf(b.vvDeplacement, k), {ExtremeOf(b.vCouples, k, 0)}},
            {ProfileOf(b.vvRotation, k), {}},
            {ProfileOf(b.vvReaction, k), {}}};
    };
    const auto largest = [](const Component& c) {
        double m = 0.0;
        if (c.profile != nullptr)
            for (double v : *c.profile)
                m = std::max(m, std::fabs(v));
        for (const double* v : c.extremes)
            if (v != nullptr)
                m = std::max(m, std::fabs(*v));
        return m;
    };
    const std::vector<Component> round = of(unloaded), along = of(loaded);
    for (std::size_t q = 0; q < round.size(); ++q) {
        if (!(largest(round[q]) <= kUnloadedDirection * largest(along[q])))
            continue;
        if (round[q].profile != nullptr)
            std::fill(round[q].profile->begin(), round[q].profile->end(), 0.0);
        for (double* v : round[q].extremes)
            if (v != nullptr)
                *v = 0.0;
    }
}

} // namespace

void ZeroLateralPileRoundOff(CResultatsLateraux& r, const std::vector<CTorseur>& loads)
{
    for (std::size_t k = 0; k < std::max(r.blocX.vvProfondeur.size(), r.blocY.vvProfondeur.size()); ++k) {
        // Direction X carries Fx and the couple My, direction Y Fy and Mx.
        if (k < loads.size()) {
            const CTorseur& t = loads[k];
            if (CarriesNoLoad(t.dFx, t.dMy, t.dFy, t.dMx))
                ZeroUnloadedDirection(r.blocX, r.blocY, k);
            else if (CarriesNoLoad(t.dFy, t.dMx, t.dFx, t.dMy))
                ZeroUnloadedDirection(r.blocY, r.blocX, k);
        }
        ZeroLateralCaseRoundOff({&r.blocX}, k, nullptr);
        ZeroLateralCaseRoundOff({&r.blocY}, k, nullptr);
        ZeroRoundOff({ElementOf(r.vvDeplacementNorme, k)});
    }
    for (std::size_t k = 0; k < r.blocDeplacementSol.vvProfondeur.size(); ++k)
        ZeroLateralCaseRoundOff({&r.blocDeplacementSol}, k, nullptr);
}

bool RunLateralPileCalculation(CalculationRunHost& host, const std::filesystem::path& projectFile,
                               LateralEngine* engine)
{
    CProjet& project = CurrentProject();
    const CFondationProf& entered = project.FondationProf;
    if (!HasSomethingToCompute(entered.GetLoadCaseCount() + static_cast<int>(entered.vCasDeplacementSol.size()), 1350,
                           45103) ||
        !CheckLateralPileStiffness(entered))
        return false;
    if (!CheckSoundingDepth(host))
        return false;
    CFeuilleResultat& record = project.FeuilleResultat;
    const CConfigSortie& config = project.ConfigSortie;
    const CValPressio sounding = WorkingGroupSounding();
    if (!SoundingReachesToe(sounding, 0, project.FondationProf.dProfBase))
        return false;
    // The pile is computed as a copy: the settlement load and modulus set per case are not edits.
    project.FondationProf.EvaluateSectionFormulas();
    CFondationProf pile = project.FondationProf;
    const int loadCases = pile.GetLoadCaseCount();
    const int soilCases = static_cast<int>(pile.vCasDeplacementSol.size());
    CResultatsLateraux& lateral = record.ResultatsLateraux;
    lateral.Resize(loadCases, soilCases);

    CCalculPieuIsole calcul(&record, engine, EngineDeckPath(projectFile, g_userDataFolder));
    if (!calcul.ComputeLateral(pile, sounding, CurrentImposedValuesOf(project, kPileGroupSoundingKind), lateral)) {
        // The engine stopped on a case (its reason was shown): a case without profiles is no result to
        // show beside the others, so the run ends, naming the cases.
        std::vector<int> without;
        for (int k = 0; k < loadCases; ++k) {
            const auto i = static_cast<std::size_t>(k);
            if (lateral.blocX.vvProfondeur[i].empty() || lateral.blocY.vvProfondeur[i].empty())
                without.push_back(k);
        }
        std::vector<std::string> names = CaseNumbers(without);
        for (int j = 0; j < soilCases; ++j) {
            if (!lateral.blocDeplacementSol.vvProfondeur[static_cast<std::size_t>(j)].empty())
                continue;
            const std::string& name = pile.vCasDeplacementSol[static_cast<std::size_t>(j)].sNom;
            names.push_back(name.empty() ? std::to_string(loadCases + j + 1) : name);
        }
        const int id = names.size() == 1 ? TextId(52106) : TextId(45707);
        WarnText(id, FormatText(id, platform::JoinedList(names)));
        return false;
    }

    // The soil between the head and a sounding that starts below it takes the first point's values.
    const double head = pile.dProfBase - pile.dLongueur;
    if (sounding.Count() > 0 && sounding.vProfondeur.front() > head) {
        record.bValeurHautExtrapolee = record.bModuleHautExtrapole = record.bValeurHautExtrapolee2 = true;
        record.dValeurHautExtrapolee = sounding.GetValueAtPoint(0, 1);
        record.dModuleHautExtrapole = sounding.GetValueAtPoint(0, 2);
        record.dValeurHautExtrapolee2 = sounding.GetValueAtPoint(0, 5);
    }
    // The resultant of the two directions, node by node, for the head values.
    for (std::size_t k = 0; k < lateral.vvDeplacementNorme.size(); ++k) {
        const std::vector<double>& x = lateral.blocX.vvDeplacement[k];
        const std::vector<double>& y = lateral.blocY.vvDeplacement[k];
        std::vector<double>& norm = lateral.vvDeplacementNorme[k];
        norm.clear();
        if (x.size() == y.size())
            for (std::size_t i = 0; i < x.size(); ++i)
                norm.push_back(std::hypot(x[i], y[i]));
    }
    ZeroLateralPileRoundOff(lateral, pile.vTorseurs);
    host.SetLateralPileNotePages(loadCases, soilCases);

    // Axial check of every load case on the pile computation, each on fresh local data so that no
    // case reads what another left behind.
    const CValImposees imposed =
        ImposedValuesAt(project, kPileGroupSoundingKind, project.currentSounding[kPileGroupSoundingKind]);
    const bool nf = config.g_standard == kStandardNF;
    std::vector<int> failed;
    for (int k = 0; k < loadCases; ++k) {
        const auto i = static_cast<std::size_t>(k);
        lateral.vTorseurs[i] = pile.vTorseurs[i];
        pile.EvaluateSectionFormulas();
        CCalculFondProf axial;
        CFeuilleResultat local;
        CDonneesGenerales data;
        // A case that failed leaves the others to compute: its reason is not theirs.
        ForgetStepReason();
        pile.dChargeTassement = pile.vTorseurs[i].dFz;
        const int duration = i < pile.vnTypeCas2.size() ? pile.vnTypeCas2[i] : 0;
        pile.dModuleYoung = duration == 0 ? pile.dEyCourtTerme : pile.dEyLongTerme;
        CValPressio pressio;
        pressio.bValeurUniforme = sounding.bValeurUniforme;
        pressio.dValeurUniforme = sounding.dValeurUniforme;
        {
            CValPressioAppender points(pressio);
            const int n = sounding.Count();
            for (int p = 0; p < n; ++p)
                points.AddPoint3(sounding.vProfondeur[static_cast<std::size_t>(p)], sounding.GetValueAtPoint(p, 1),
                                 sounding.GetValueAtPoint(p, 2), sounding.GetValueAtPoint(p, 4));
        }
        if (!axial.ComputePileCapacity(&local, &pile, &pressio, &imposed, &data, &config)) {
            failed.push_back(k);
            continue;
        }
        const int code = i < pile.vnTypeCas.size() ? pile.vnTypeCas[i] : -1;
        DesignValues(local, code, nf, lateral.vValeurs1[i], lateral.vValeurs2[i]);
        if (axial.RunLoadSettlementFZ(&local, &pile, &pressio, &imposed, &data, &config))
            lateral.vValeurs3[i] = local.dTassementPieu / 1000.0;
        else
            failed.push_back(k);
    }
    if (!failed.empty()) {
        const int id = failed.size() == 1 ? TextId(52107) : TextId(45708);
        WarnText(id, FormatText(id, platform::JoinedList(CaseNumbers(failed))));
        return false;
    }
    return true;
}

namespace {

// A language label joined in front of a format is text, not conversions.
std::string LiteralInFormat(const std::string& text)
{
    std::string out;
    for (char ch : text) {
        out += ch;
        if (ch == '%')
            out += '%';
    }
    return out;
}

int LimitStateLabel(int code)
{
    switch (code) {
    case 0: return 1333;
    case 1: return 1332;
    case 2: return 1334;
    case 3: return 1335;
    case 4: return 1336;
    case 5: return 1337;
    default: return 0;
    }
}

double At(const std::vector<std::vector<double>>& lists, std::size_t c, std::size_t p)
{
    return c < lists.size() && p < lists[c].size() ? lists[c][p] : 0.0;
}

const char* const kProfileHeader = "Prof (m)\tKh(kPa)\tdepl(mm)\tFt(kN)\tM(kN.m)\tPu(kPa)\tReact(kPa)\n";

// The rows of profile c of a block; `soilCase` (displacement cases) signs the reaction by the pile's
// displacement relative to the soil's.
void AppendProfile(std::string& text, const CBlocResultatsLateraux& block, std::size_t c,
                   const CCasDeplacementSol* soilCase)
{
    if (c >= block.vvProfondeur.size())
        return;
    for (std::size_t p = 0; p < block.vvProfondeur[c].size(); ++p) {
        const double z = block.vvProfondeur[c][p];
        const double displacement = At(block.vvDeplacement, c, p);
        const double relative =
            soilCase != nullptr ? displacement - soilCase->GetDisplacementAtDepth(z) / 100.0 : displacement;
        const double sign = relative < 0.0 ? -1.0 : 1.0;
        text += platform::WithoutNegativeZeros(platform::StringPrintf("%.5g\t%.5f\t%.5f\t%.5f\t%.5f\t%.5f\t%.5f\n", z,
                                       At(block.vvModuleReaction, c, p), displacement * 1000.0,
                                       At(block.vvEffortTranchant, c, p),
                                       At(block.vvMoment, c, p), At(block.vvPressionUltime, c, p),
                                       At(block.vvReaction, c, p) * sign));
    }
}

} // namespace

std::string LateralPileResultsText()
{
    const CFondationProf& pile = g_FondationProf;
    const CResultatsLateraux& lateral = g_FeuilleResultat.ResultatsLateraux;
    std::string text;
    for (std::size_t i = 0; i < pile.vTorseurs.size(); ++i) {
        const int code = i < pile.vnTypeCas.size() ? pile.vnTypeCas[i] : -1;
        const int label = LimitStateLabel(code);
        const std::string format =
            LiteralInFormat(label != 0 ? GetText(label) : std::string()) + " : " + GetText(32083);
        const CTorseur& t = pile.vTorseurs[i];
        text += platform::WithoutNegativeZeros(platform::FormatChecked(format, t.dFx, t.dFy, t.dFz, t.dMx, t.dMy, t.dMz));
        const std::string duration = GetLoadDurationName(i < pile.vnTypeCas2.size() ? pile.vnTypeCas2[i] : -1);
        if (!duration.empty())
            text += " - " + duration;
        text += "\nsuivant X :\n";
        text += kProfileHeader;
        AppendProfile(text, lateral.blocX, i, nullptr);
        text += "\nSuivant Y :\n";
        text += kProfileHeader;
        AppendProfile(text, lateral.blocY, i, nullptr);
        text += "\n";
    }
    for (std::size_t j = 0; j < pile.vCasDeplacementSol.size(); ++j) {
        const CCasDeplacementSol& soilCase = pile.vCasDeplacementSol[j];
        text += soilCase.sNom + "\n";
        text += kProfileHeader;
        AppendProfile(text, lateral.blocDeplacementSol, j, &soilCase);
        text += "\n";
    }
    return text;
}
