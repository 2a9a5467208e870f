/*
 * Answers questions about the calculation settings: whether a standard suits the current mode,
 * which partial factors apply, what a result time is in seconds, which colour an iso step has and
 * which methods are switched on. Values and their units are held in parallel vectors, read only
 * where both have an entry. Method flags are reached by name through one table, which the reading
 * and writing of key lines share. Some answers also depend on g_testKind and g_foundationKind,
 * which are not passed as arguments.
 */
#include "tarvane/model/ConfigSortie.h"

#include "platform/core/UserMessages.h"
#include "tarvane/model/TextMatching.h"
#include "tarvane/model/TextTable.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// NF P 94-262 pile-type codes of the families whose model factor gamma R;d1 is the reduced one
// (Table A.2.a / F.2.a of the standard): codes 0 to 8, 10 to 13 and 15.
bool InReducedFactorFamily(int pileType)
{
    return (pileType >= 0 && pileType <= 8) || (pileType >= 10 && pileType <= 13) || pileType == 15;
}

// Default gamma R;d1 when the factors are not imposed; `stored` when the table has no value.
double DefaultGammaRd1(int testKind, int pileType, int soilCode, bool compression, double stored)
{
    // The tests run from pile type to soil code, and the first match wins. With test kind 0 and
    // soil code 4 in compression, pile type 3 belongs to the family and gets 1.4, while pile type
    // 9 falls through to the soil tests and gets 2.0. Pile type 20 gets its pair whatever the
    // soil.
    struct Pair { double compression, traction; };
    Pair p{};
    if (testKind == 0) {
        if (InReducedFactorFamily(pileType))
            p = soilCode == 4 ? Pair{1.4, 1.7} : Pair{1.15, 1.4};
        else if (pileType == 20)
            p = Pair{1.15, 1.2};
        else if (soilCode == 1 || soilCode == 2 || soilCode == 3 || soilCode == 6)
            p = Pair{1.4, 1.7};
        else if (soilCode == 0 || soilCode == 4 || soilCode == 5)
            p = Pair{2.0, 2.0};
        else
            return stored;
    } else if (testKind == 1) {
        // Same order of tests as for kind 0. The values differ for the family and for soils 1, 2,
        // 3 and 6, for example 1.45 instead of 1.4 in compression.
        if (InReducedFactorFamily(pileType))
            p = soilCode == 4 ? Pair{1.45, 1.75} : Pair{1.18, 1.45};
        else if (pileType == 20)
            p = Pair{1.15, 1.2};
        else if (soilCode == 1 || soilCode == 2 || soilCode == 3 || soilCode == 6)
            p = Pair{1.45, 1.75};
        else if (soilCode == 0 || soilCode == 4 || soilCode == 5)
            p = Pair{2.0, 2.0};
        else
            return stored;
    } else {
        // Other test kinds have no table here, so the stored factor is used even when the user has
        // not imposed it.
        return stored;
    }
    return compression ? p.compression : p.traction;
}

// The order is shared with the flags array in ApplySeismicCheckKey and the indices in
// GetSeismicCheckKey. The spelling must equal the member names, because GetMethodKeyLines
// recognises the seismic flags by comparing these strings with the keys of the flag table.
constexpr const char* kSeismicKeys[3] = {"bCpSemPressioSeismeNFEN19985", "bCpSemPressioSeismePseudoStatique",
                                         "bCpSemPressioSeismeCNJOG"};

} // namespace

bool CConfigSortie::StandardKnownForMode(int module) const
{
    // Oedometric data read no standard; an embankment on a pressuremeter sounding does (the soil
    // categories of Fascicule 62 and DTU 13.2, or the classes of NF P 94-261, on its page and export).
    if (g_testKind == 5)
        return true;
    // Codes 3, 5 and 10 suit any module. Codes 1 and 2 need module 0 with test kind 2 or 3, and
    // codes 6 to 8 need module 1 with foundation kind 2. Any code not listed, such as 4 or 9, is
    // refused.
    switch (g_standard) {
    case 0:
        // "None": rigid inclusions and single piles compute under a standard only (their piles'
        // friction and factors), and choosing them gives one. A pile group chosen on a project without
        // a standard keeps none until the user ticks one: a state the program itself leaves, which its
        // run refuses asking for a standard.
        return !(module == 1 && (g_foundationKind == 4 || g_foundationKind == 6));
    case 3:
    case 5:
    case 10: return true;
    case 1:
    case 2: return module == 0 && (g_testKind == 2 || g_testKind == 3);
    case 6:
    case 7:
    case 8: return module == 1 && g_foundationKind == 2;
    default: return false;
    }
}

void CConfigSortie::Init()
{
    *this = CConfigSortie();
}

double CConfigSortie::GetGammaRd1Compression(int pileType, int soilCode) const
{
    // Without imposed factors the stored value is still passed on, as the fallback for
    // combinations the table does not cover.
    if (bImposePartialFactors)
        return dGammaRd1Compression;
    return DefaultGammaRd1(g_testKind, pileType, soilCode, true, dGammaRd1Compression);
}

double CConfigSortie::GetGammaRd1Traction(int pileType, int soilCode) const
{
    // Same rule as in compression, but the traction half of the pair is taken: 1.4 instead of 1.15
    // for test kind 0, pile type 3 and soil code 1.
    if (bImposePartialFactors)
        return dGammaRd1Traction;
    return DefaultGammaRd1(g_testKind, pileType, soilCode, false, dGammaRd1Traction);
}

// The defaults of NF P 94-262 when the user imposes nothing; they differ from the reset values of the
// stored factors for gamma b accidental, gamma s durable and seismic, and gamma s;t seismic.
double CConfigSortie::GetGammaRd2Compression() const { return bImposePartialFactors ? dGammaRd2Compression : 1.1; }
double CConfigSortie::GetGammaRd2Traction() const { return bImposePartialFactors ? dGammaRd2Traction : 1.1; }
double CConfigSortie::GetGammaBDurable() const { return bImposePartialFactors ? dGammaBDurable : 1.1; }
// A stored factor has no effect here until bImposePartialFactors is set: with dGammaBAccidental at
// 1.2 and the flag off, the result is still 1.0.
double CConfigSortie::GetGammaBAccidental() const { return bImposePartialFactors ? dGammaBAccidental : 1.0; }
double CConfigSortie::GetGammaBSeismic() const { return bImposePartialFactors ? dGammaBSeismic : 1.1; }
double CConfigSortie::GetGammaSDurable() const { return bImposePartialFactors ? dGammaSDurable : 1.1; }
double CConfigSortie::GetGammaSAccidental() const { return bImposePartialFactors ? dGammaSAccidental : 1.0; }
double CConfigSortie::GetGammaSSeismic() const { return bImposePartialFactors ? dGammaSSeismic : 1.1; }
double CConfigSortie::GetGammaStDurable() const { return bImposePartialFactors ? dGammaStDurable : 1.15; }
double CConfigSortie::GetGammaStAccidental() const { return bImposePartialFactors ? dGammaStAccidental : 1.05; }
double CConfigSortie::GetGammaStSeismic() const { return bImposePartialFactors ? dGammaStSeismic : 1.15; }
double CConfigSortie::GetGammaCrCharacteristic() const { return bImposePartialFactors ? dGammaCrCharacteristic : 0.9; }
double CConfigSortie::GetGammaCrQuasiPermanent() const { return bImposePartialFactors ? dGammaCrQuasiPermanent : 1.1; }
double CConfigSortie::GetGammaCrtCharacteristic() const { return bImposePartialFactors ? dGammaCrtCharacteristic : 1.1; }
double CConfigSortie::GetGammaCrtQuasiPermanent() const { return bImposePartialFactors ? dGammaCrtQuasiPermanent : 1.5; }

double CConfigSortie::TimeUnitToSeconds(int unit)
{
    // An unknown unit gives 0, so a time carrying one converts to 0 s whatever its value.
    switch (unit) {
    case 0: return 1.0;
    case 1: return 3600.0;
    case 2: return 86400.0;
    case 3: return 2635200.0;  // a month of 30.5 days
    case 4: return 31622400.0; // a year of 366 days
    default: return 0.0;
    }
}

double CConfigSortie::GetTimeStepSeconds() const
{
    // A negative step counts as no step. A step of 1.5 with unit 1 gives 5400 s.
    if (dTimeStep < 0.0)
        return 0.0;
    return dTimeStep * TimeUnitToSeconds(nTimeStepUnit);
}

double CConfigSortie::GetResultTimeSeconds(int i) const
{
    // The value and its unit sit in separate vectors that may differ in length, so the index is
    // checked against both.
    if (i < 0 || i >= static_cast<int>(vResultTimes.size()) || i >= static_cast<int>(vResultTimeUnits.size()))
        return 0.0;
    return vResultTimes[i] * TimeUnitToSeconds(vResultTimeUnits[i]);
}

std::string CConfigSortie::FormatResultTime(int i) const
{
    if (i < 0 || i >= static_cast<int>(vResultTimes.size()) || i >= static_cast<int>(vResultTimeUnits.size()))
        return std::string();
    // The unit is checked before it is added to the first text id, since any other value would
    // pick a text outside the five. Unit 2 selects the third of them.
    const int unit = vResultTimeUnits[i];
    if (unit < 0 || unit > 4)
        return std::string();
    // Texts 37030 to 37034: "%g" followed by the unit, one per unit code.
    const int unitText = TextIdRange(37030, 5) + unit;
    return FormatText(unitText, vResultTimes[i]);
}

double CConfigSortie::GetSecondaryStartTimeSeconds() const
{
    // Unit codes are those of the result times shifted by one; 0 means a degree of consolidation.
    if (nSecondaryStartUnit < 1 || nSecondaryStartUnit > 5)
        return 0.0;
    // Code 3 becomes unit 2, so a start of 10 gives 864000 s. A result of 0 may also mean a degree
    // of consolidation, and only nSecondaryStartUnit tells the two apart.
    return dSecondaryStart * TimeUnitToSeconds(nSecondaryStartUnit - 1);
}

void CConfigSortie::SortResultPoints()
{
    // Orders by dY first and by dX among equal dY. Equal points are kept, in the order they had.
    std::stable_sort(vResultPoints.begin(), vResultPoints.end(), [](const CPointReel& a, const CPointReel& b) {
        if (a.dY != b.dY)
            return a.dY < b.dY;
        return a.dX < b.dX;
    });
}

void CConfigSortie::SortResultTimes()
{
    // Only complete pairs are sorted; entries past the shorter vector stay where they are.
    const size_t n = std::min(vResultTimes.size(), vResultTimeUnits.size());
    // Values and units are joined so that a time keeps its own unit when it moves.
    std::vector<std::pair<double, int>> times;
    times.reserve(n);
    for (size_t i = 0; i < n; ++i)
        times.emplace_back(vResultTimes[i], vResultTimeUnits[i]);
    // Compares durations in seconds, not the numbers typed: 36 hours (129600 s) comes after 1 day
    // (86400 s) and before 2 days. The typed values and units are written back unconverted.
    std::stable_sort(times.begin(), times.end(), [](const auto& a, const auto& b) {
        return a.first * TimeUnitToSeconds(a.second) < b.first * TimeUnitToSeconds(b.second);
    });
    for (size_t i = 0; i < n; ++i) {
        vResultTimes[i] = times[i].first;
        vResultTimeUnits[i] = times[i].second;
    }
}

bool CConfigSortie::BuildIsoColourRamp()
{
    // A usable ramp has at least two colours, one position per colour, and positions that rise
    // strictly within 0 to nIsoSteps - 1. The strict rise keeps q - p above zero in the
    // interpolation below, and the upper bound keeps the writes inside the table.
    bool valid = nIsoSteps >= kMinIsoSteps && nIsoSteps <= kMaxIsoSteps && vIsoColours.size() >= 2 &&
                 vIsoColours.size() == vIsoPositions.size();
    for (size_t k = 0; valid && k < vIsoPositions.size(); ++k) {
        const int p = vIsoPositions[k];
        if (p < 0 || p >= nIsoSteps || (k > 0 && p <= vIsoPositions[k - 1]))
            valid = false;
    }
    if (!valid) {
        // The three settings are replaced together, because positions are only meaningful with
        // their own step count and colours.
        const CConfigSortie defaults;
        nIsoSteps = defaults.nIsoSteps;
        vIsoColours = defaults.vIsoColours;
        vIsoPositions = defaults.vIsoPositions;
        // Settings read from a damaged project file: say so rather than draw a wrong picture.
        platform::ShowMessage(TextId(39210), platform::MessageIcon::Warning);
    }

    // Steps before the first position or after the last one are not written below and keep the
    // value 0.
    vIsoColourTable.assign(static_cast<size_t>(nIsoSteps), 0u);
    for (size_t k = 0; k + 1 < vIsoColours.size(); ++k) {
        const std::uint32_t a = vIsoColours[k];
        const std::uint32_t b = vIsoColours[k + 1];
        const int p = vIsoPositions[k];
        const int q = vIsoPositions[k + 1];
        // The anchor colours are copied whole. Where two segments meet, the entry is written twice
        // with the same colour, as the end of one and the start of the next.
        vIsoColourTable[p] = a;
        for (int j = p + 1; j < q; ++j) {
            std::uint32_t entry = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                const double ac = static_cast<double>((a >> shift) & 0xFFu);
                const double bc = static_cast<double>((b >> shift) & 0xFFu);
                // Linear between the two anchors: a channel going from 200 at p = 0 to 100 at q =
                // 4 takes 175, 150 and 125 in between.
                const double value = ac - (j - p) * ((ac - bc) / (q - p));
                // The fraction is dropped, not rounded, so 127.5 gives 127. Only the three low
                // bytes are interpolated, and the top byte of these entries stays 0.
                const auto channel = static_cast<std::uint32_t>(static_cast<int>(value)) & 0xFFu;
                entry |= channel << shift;
            }
            vIsoColourTable[j] = entry;
        }
        vIsoColourTable[q] = b;
    }
    // False tells the caller that the settings were replaced; the table has been built in both
    // cases.
    return valid;
}

std::span<const CConfigSortie::MethodFlagKey> CConfigSortie::MethodFlagKeys()
{
// The key is the member's own name, so renaming a member also changes the key that is written and
// recognised.
#define TARVANE_METHOD_FLAG(name) MethodFlagKey{#name, &CConfigSortie::name}
    // The size must follow the list: one entry too many does not compile, and one too few leaves
    // an entry at the end without name or flag. The order here is also the order of the lines from
    // GetMethodKeyLines.
    static const std::array<MethodFlagKey, 62> keys = {
        TARVANE_METHOD_FLAG(bCpSemPressioFasc62),
        TARVANE_METHOD_FLAG(bCpSemPressioDTU),
        TARVANE_METHOD_FLAG(bCpSemPressioGlissement),
        TARVANE_METHOD_FLAG(bCpSemPressioRenversement),
        TARVANE_METHOD_FLAG(bCpSemPressioSeismeNFEN19985),
        TARVANE_METHOD_FLAG(bCpSemPressioSeismePseudoStatique),
        TARVANE_METHOD_FLAG(bCpSemPressioSeismeCNJOG),
        TARVANE_METHOD_FLAG(bCpSemPenetroStatFasc62),
        TARVANE_METHOD_FLAG(bCpSemPenetroStatBowles),
        TARVANE_METHOD_FLAG(bCpSemPenetroStatDTU),
        TARVANE_METHOD_FLAG(bCpSemPenetroDynDTU),
        TARVANE_METHOD_FLAG(bCpSemPenetroDynMeyerhoff),
        TARVANE_METHOD_FLAG(bCpSemPenetroDynMeyerhoffRad),
        TARVANE_METHOD_FLAG(bCpSemSPTMeyerhoff),
        TARVANE_METHOD_FLAG(bCpSemSPTMeyerhoffRad),
        TARVANE_METHOD_FLAG(bCpSemTradDTU),
        TARVANE_METHOD_FLAG(bTassSemPressioFasc62),
        TARVANE_METHOD_FLAG(bTassSemPressioYoung),
        TARVANE_METHOD_FLAG(bTassSemPressioRaideur),
        TARVANE_METHOD_FLAG(bTassSemPenetroStatMeyerhoff),
        TARVANE_METHOD_FLAG(bTassSemPenetroStatSchmertmann),
        TARVANE_METHOD_FLAG(bTassSemPenetroStatSchmertmannModif),
        TARVANE_METHOD_FLAG(bTassSemPenetroDynBurland),
        TARVANE_METHOD_FLAG(bTassSemPenetroDynTP),
        TARVANE_METHOD_FLAG(bTassSemPenetroDynPB),
        TARVANE_METHOD_FLAG(bTassSemPenetroDynAlpan),
        TARVANE_METHOD_FLAG(bCpRembPressioTerzaghi),
        TARVANE_METHOD_FLAG(bCpRembPressioCassan),
        TARVANE_METHOD_FLAG(bCpRembPressioCassanModif),
        TARVANE_METHOD_FLAG(bCpRembPressioMenard),
        TARVANE_METHOD_FLAG(bCpRembPressioSilvestri),
        TARVANE_METHOD_FLAG(bCpRembPressioMS),
        TARVANE_METHOD_FLAG(bCpRembTradTerzaghi),
        TARVANE_METHOD_FLAG(bCpRembTradCassan),
        TARVANE_METHOD_FLAG(bCpRembTradCassanModif),
        TARVANE_METHOD_FLAG(bCpRembTradMenard),
        TARVANE_METHOD_FLAG(bCpRembTradSilvestri),
        TARVANE_METHOD_FLAG(bCpRembTradMS),
        TARVANE_METHOD_FLAG(bTassRembPressioMenard),
        TARVANE_METHOD_FLAG(bCpPieuPressioFasc62Trac),
        TARVANE_METHOD_FLAG(bCpPieuPressioFasc62Compr),
        TARVANE_METHOD_FLAG(bCpPieuPenetroFasc62Trac),
        TARVANE_METHOD_FLAG(bCpPieuPenetroFasc62Compr),
        TARVANE_METHOD_FLAG(bCpPieuPressioDTU),
        TARVANE_METHOD_FLAG(bCpPieuPressioEC7Trac),
        TARVANE_METHOD_FLAG(bCpPieuPressioEC7Compr),
        TARVANE_METHOD_FLAG(bCpPieuPenetroEC7Trac),
        TARVANE_METHOD_FLAG(bCpPieuPenetroEC7Compr),
        TARVANE_METHOD_FLAG(bCpPieuPressioFZ),
        TARVANE_METHOD_FLAG(bCpPieuPenetroFZ),
        TARVANE_METHOD_FLAG(bCPColPressioSemME),
        TARVANE_METHOD_FLAG(bCPColPressioSemFHWA),
        TARVANE_METHOD_FLAG(bTassColPressioSemPriebe),
        TARVANE_METHOD_FLAG(bTassColPressioSemME),
        TARVANE_METHOD_FLAG(bTassColPressioSemSoffons),
        TARVANE_METHOD_FLAG(bTassColPressioSemFHWA),
        TARVANE_METHOD_FLAG(bCPColPressioRadSoffons),
        TARVANE_METHOD_FLAG(bCPColPressioRadPriebe),
        TARVANE_METHOD_FLAG(bCPColPressioRadFHWA),
        TARVANE_METHOD_FLAG(bTassPressioRadPriebe),
        TARVANE_METHOD_FLAG(bTassPressioRadME),
        TARVANE_METHOD_FLAG(bTassPressioRadFHWA),
    };
#undef TARVANE_METHOD_FLAG
    return keys;
}

bool* CConfigSortie::FindMethodFlag(std::string_view key)
{
    // The whole key must match, including case. The pointer leads into this object, so writing
    // through it changes the setting directly.
    for (const MethodFlagKey& k : MethodFlagKeys())
        if (key == k.key)
            return &(this->*k.flag);
    return nullptr;
}

const char* CConfigSortie::GetSeismicCheckKey() const
{
    // If several flags are set, the first in this order is reported and the others are not.
    if (bCpSemPressioSeismeNFEN19985)
        return kSeismicKeys[0];
    if (bCpSemPressioSeismePseudoStatique)
        return kSeismicKeys[1];
    if (bCpSemPressioSeismeCNJOG)
        return kSeismicKeys[2];
    return kNoSeismicCheckKey;
}

bool CConfigSortie::ApplySeismicCheckKey(std::string_view key)
{
    // Same order as kSeismicKeys, since one index serves both arrays.
    bool* const flags[3] = {&bCpSemPressioSeismeNFEN19985, &bCpSemPressioSeismePseudoStatique,
                            &bCpSemPressioSeismeCNJOG};
    int chosen = -1;
    // The key for no check is accepted with chosen left at -1, which makes the last loop clear all
    // three flags.
    if (key != kNoSeismicCheckKey) {
        for (int k = 0; k < 3; ++k)
            if (key == kSeismicKeys[k])
                chosen = k;
        // An unknown key leaves before any flag is touched, so ApplyMethodKeyLine can go on to try
        // it as an ordinary method key.
        if (chosen < 0)
            return false;
    }
    // Setting one flag clears the other two, so at most one check is on afterwards.
    for (int k = 0; k < 3; ++k)
        *flags[k] = (k == chosen);
    return true;
}

std::vector<std::string> CConfigSortie::GetMethodKeyLines() const
{
    // The lines name the methods that are switched off, followed by one line for the seismic
    // check. With only bCpSemPressioDTU off among the ordinary methods, the result is that key and
    // the seismic line.
    std::vector<std::string> lines;
    for (const MethodFlagKey& k : MethodFlagKeys()) {
        // The seismic flags are left out of the list of methods that are off, because
        // ApplyMethodKeyLine would read such a line as choosing that check.
        if (std::find(std::begin(kSeismicKeys), std::end(kSeismicKeys), std::string_view(k.key)) !=
            std::end(kSeismicKeys))
            continue;
        if (!(this->*k.flag))
            lines.emplace_back(k.key);
    }
    lines.emplace_back(GetSeismicCheckKey());
    return lines;
}

bool CConfigSortie::ApplyMethodKeyLine(std::string_view line)
{
    // The seismic keys must be tried first: they are in the flag table as well, and the code below
    // would switch the named check off instead of choosing it.
    if (ApplySeismicCheckKey(line))
        return true;
    // An ordinary line can only switch a method off. A method without a line keeps the value it
    // had, so restoring a saved state requires the flags to be on before the lines are applied.
    bool* flag = FindMethodFlag(line);
    if (flag == nullptr)
        return false;
    *flag = false;
    return true;
}

void CConfigSortie::SetSeriesParam1(int textId)
{
    // The id and the text are set together so that they agree; id 0 means no parameter and empties
    // the text. The text is in the language in force at the time of the call.
    nSeriesParam1 = textId;
    sSeriesParam1 = textId != 0 ? GetText(textId) : std::string();
}

void CConfigSortie::SetSeriesParam2(int textId)
{
    // Same rule as for the first parameter; the two are independent, and nothing here prevents
    // them from being equal.
    nSeriesParam2 = textId;
    sSeriesParam2 = textId != 0 ? GetText(textId) : std::string();
}

void CConfigSortie::SetSeriesParam1FromText(const std::string& text)
{
    // The text is kept exactly as given, even if the search finds no id for it. The search is
    // limited to kSeriesParamIds, so the same words used elsewhere in the text tables do not
    // count.
    sSeriesParam1 = text;
    nSeriesParam1 = FindTextIdInAnyLanguage(text, kSeriesParamIds);
}

void CConfigSortie::SetSeriesParam2FromText(const std::string& text)
{
    // The id is searched in any language, so a text saved under another interface language can
    // still be matched.
    sSeriesParam2 = text;
    nSeriesParam2 = FindTextIdInAnyLanguage(text, kSeriesParamIds);
}

CConfigSortie::CConfigSortie() = default;
CConfigSortie::~CConfigSortie() = default;
CConfigSortie::CConfigSortie(const CConfigSortie&) = default;
// Copies member by member. Init depends on this: assigning a fresh object returns each non-static
// member to its initial value, so a new setting needs only an initialiser to be covered by the
// reset.
CConfigSortie& CConfigSortie::operator=(const CConfigSortie&) = default;
