#include "tarvane/model/Fondation.h"

#include "tarvane/model/Geometry.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

#include <cmath>
#include <cstddef>
#include <type_traits>

namespace {

constexpr int kStandardNF94262 = 10;

// Inclination of a load (H, V) from the vertical, in radians, never dividing by V <= 0:
// for V <= 0 it is the limit for V -> 0+ (+-pi/2 towards H, 0 without H).
double InclinationRadians(double h, double v)
{
    if (v > 0.0)
        return std::atan(h / v);
    if (h == 0.0)
        return 0.0;
    return std::copysign(std::acos(-1.0) / 2.0, h);
}

template <typename T>
void EraseAt(std::vector<T>& column, int i)
{
    column.erase(column.begin() + i);
}

} // namespace

void CFondation::Init()
{
    const CRectangle croquis = rcCroquis;
    *this = CFondation();
    rcCroquis = croquis;
}

void CFondation::ComputeLoadResultant(int standard, int i, CResultanteCharge& r) const
{
    if (!bChargesSaisies || nModeSaisieCharges < 0 || nModeSaisieCharges > 2 || i < 0) {
        r.dEB = r.dEL = r.dV = r.dH = r.dHB = 0.0;
        r.dDelta = r.dDeltaB = r.dDeltaL = 0.0;
        return;
    }
    // The per-case lists may be shorter than the case count (a project edited by hand or an older
    // file): a missing entry counts as 0 rather than being read past the end.
    const auto at = [i](const auto& list) {
        using Value = typename std::decay_t<decltype(list)>::value_type;
        return static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : Value{};
    };

    if (nModeSaisieCharges == 0) {
        const CTorseur t = at(vTorseurs);
        if (t.dFz > 0.0) {
            r.dEB = -t.dMy / t.dFz;
            r.dEL = t.dMx / t.dFz;
        } else {
            r.dEB = 0.0;
            r.dEL = 0.0;
        }
        r.dV = t.dFz;
        if (standard == kStandardNF94262 && (nForme == 0 || nForme == 1)) {
            // NF P 94-262 on a square or rectangle: the two horizontal components combine,
            // and the directional inclinations stay in radians as the bearing formulas take them.
            r.dH = std::sqrt(t.dFx * t.dFx + t.dFy * t.dFy);
            r.dHB = t.dFx;
            r.dDelta = RadiansToDegrees(InclinationRadians(r.dH, r.dV));
            r.dDeltaB = InclinationRadians(r.dHB, r.dV);
            r.dDeltaL = InclinationRadians(t.dFy, r.dV);
        } else {
            r.dH = t.dFx;
            r.dHB = t.dFx;
            r.dDelta = RadiansToDegrees(InclinationRadians(r.dH, r.dV));
            r.dDeltaB = r.dDelta;
            r.dDeltaL = r.dDelta;
        }
        r.dMB = t.dMx;
        r.dML = t.dMy;
        return;
    }

    if (nModeSaisieCharges == 1) {
        const double f = at(vCharge);
        const double delta = at(vInclinaison);
        r.dEB = at(vExcentriciteB);
        r.dEL = at(vExcentriciteL);
        r.dV = f * std::cos(DegreesToRadians(delta));
        r.dH = f * std::sin(DegreesToRadians(delta));
        r.dDelta = r.dDeltaB = r.dDeltaL = delta;
        r.dHB = r.dH;
        r.dML = r.dEB * r.dV;
        r.dMB = r.dEL * r.dV;
        return;
    }

    // Uniform pressure over the loaded area (per metre run for a strip).
    const double q = at(vPression);
    const double delta = at(vInclinaison);
    double area = 0.0;
    switch (nForme) {
    case 0: area = dB * dB; break;
    case 1: area = dL * dB; break;
    case 2: area = 3.141592653589793 * dB * dB * 0.25; break;
    case 3: area = dB; break;
    default: area = 0.0; break;
    }
    r.dEB = 0.0;
    r.dEL = 0.0;
    r.dV = area * q * std::cos(DegreesToRadians(delta));
    r.dH = area * q * std::sin(DegreesToRadians(delta));
    r.dDelta = delta;
    r.dMB = 0.0;
    r.dML = 0.0;
}

bool CFondation::SettlementNotComputedAtUltimate(int standard, int i) const
{
    return standard != 10 && bChargesSaisies && i >= 0 && i < static_cast<int>(vEtatLimite.size()) &&
           vEtatLimite[static_cast<std::size_t>(i)] != 0;
}

int CFondation::FindCaseWithoutPositiveVerticalLoad(int standard) const
{
    if (!bChargesSaisies)
        return -1; // a footing without loads is computed as one zero case by convention
    for (int i = 0; i < GetLoadCaseCount(); ++i) {
        CResultanteCharge r;
        ComputeLoadResultant(standard, i, r);
        if (!(r.dV > 0.0))
            return i;
    }
    return -1;
}

void CFondation::SetLoadsForAllCases(int standard, double magnitude, double inclination, bool setMagnitude,
                                     bool setInclination)
{
    const int count = GetLoadCaseCount();
    if (bChargesSaisies && count > 0) {
        for (int i = 0; i < count; ++i) {
            // A case entered as components or as a pressure becomes the magnitude, inclination and
            // eccentricities of its resultant before one of them is replaced: whichever value the series
            // does not vary keeps the load the user entered (in particular its moments, which would
            // otherwise vanish and leave a centred load with a larger bearing capacity).
            if (nModeSaisieCharges != 1 && (setMagnitude || setInclination)) {
                CResultanteCharge r;
                ComputeLoadResultant(standard, i, r);
                vCharge[i] = std::hypot(r.dV, r.dH);
                vInclinaison[i] = r.dDelta;
                vExcentriciteB[i] = r.dEB;
                vExcentriciteL[i] = r.dEL;
            }
            if (setMagnitude)
                vCharge[i] = magnitude;
            if (setInclination)
                vInclinaison[i] = inclination;
        }
        nModeSaisieCharges = 1;
        return;
    }

    // No load entered yet: one serviceability and one ultimate case.
    bChargesSaisies = true;
    const double f = setMagnitude ? magnitude : 0.0;
    const double delta = setInclination ? inclination : 0.0;
    const int secondSituation = vSituation.size() > 1 ? vSituation[1] : 0;
    vCharge = {f, f};
    vEtatLimite = {0, 1};
    vSituation = {3, secondSituation};
    vInclinaison = {delta, delta};
    vExcentriciteB = {0.0, 0.0};
    vExcentriciteL = {0.0, 0.0};
    vbCourtTerme = {false, false};
    vTorseurs = {CTorseur(), CTorseur()};
    vPression = {0.0, 0.0};
    nModeSaisieCharges = 1;
}

std::string CFondation::GetLoadCaseLabel(int standard, int i) const
{
    return GetLoadCaseLabel(standard, i, g_ConfigSortie.g_foundationKind);
}

std::string CFondation::GetLoadCaseLabel(int standard, int i, int foundationKind) const
{
    // Showing a case never writes: a list that has no entry for case i shows its part blank, as a
    // value outside the texts does.
    const auto has = [i](const auto& list) { return i >= 0 && static_cast<std::size_t>(i) < list.size(); };
    if (standard != kStandardNF94262) {
        switch (has(vEtatLimite) ? vEtatLimite[static_cast<std::size_t>(i)] : -1) {
        case 0: return GetText(36990);
        case 1: return GetText(36989);
        default: return std::string();
        }
    }
    static constexpr int kSituationTexts[6] = {TextId(36986), TextId(36985), TextId(36984),
                                                TextId(36982), TextId(36981), TextId(36983)};
    const int situation = has(vSituation) ? vSituation[static_cast<std::size_t>(i)] : -1;
    std::string label;
    if (situation >= 0 && situation <= 5)
        label = GetText(kSituationTexts[situation]);
    if (foundationKind != 0 && foundationKind != 1 && has(vbCourtTerme))
        label += GetText(vbCourtTerme[static_cast<std::size_t>(i)] ? TextId(36988) : TextId(36987));
    return label;
}

std::string CFondation::GetLoadCaseName(int standard, int i, int foundationKind) const
{
    std::string name = FormatText(31366, i + 1);
    if (const std::string label = GetLoadCaseLabel(standard, i, foundationKind); !label.empty())
        name += " " + label;
    return name;
}

bool CFondation::DeleteLoadCase(int i)
{
    if (i < 0 || i >= GetLoadCaseCount())
        return false;
    EraseAt(vCharge, i);
    EraseAt(vEtatLimite, i);
    EraseAt(vSituation, i);
    EraseAt(vInclinaison, i);
    EraseAt(vExcentriciteB, i);
    EraseAt(vExcentriciteL, i);
    EraseAt(vbCourtTerme, i);
    EraseAt(vTorseurs, i);
    EraseAt(vPression, i);
    return true;
}

// Defined here once rather than in every file that copies or destroys one.
CFondation::~CFondation() = default;
CFondation::CFondation(const CFondation&) = default;
CFondation& CFondation::operator=(const CFondation&) = default;
