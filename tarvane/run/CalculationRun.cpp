#include "tarvane/run/CalculationRun.h"

#include "platform/core/AtomicFile.h"

#include "platform/core/NumberText.h"
#include "platform/core/Paths.h"
#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/CalculFondProf.h"
#include "tarvane/calc/deep/CalculFondProfPenetro.h"
#include "tarvane/calc/deep/CalculFondProfTrad.h"
#include "tarvane/calc/deep/CalculInclRig.h"
#include "tarvane/calc/deep/StoneColumnCalcul.h"
#include "tarvane/calc/deep/StoneColumnPriebe.h"
#include "tarvane/calc/embankment/CalculRemblai.h"
#include "tarvane/calc/embankment/CalculRemblaiOedo.h"
#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/calc/shallow/Calcul.h"
#include "tarvane/calc/shallow/CalculPeneDyn.h"
#include "tarvane/calc/shallow/CalculPenetroStatiqueF62.h"
#include "tarvane/calc/shallow/CalculSPT.h"
#include "tarvane/calc/shallow/CalculTrad.h"
#include "tarvane/calc/shallow/ComputationChoice.h"
#include "tarvane/calc/shallow/FootingRun.h"
#include "tarvane/document/GeneratedFiles.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/export/ExportTableCollection.h"
#include "tarvane/model/ContourPicturePath.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/PileSettlementCurves.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/ProgramFolders.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/RunEndingTexts.h"
#include "tarvane/model/SoundingExtension.h"
#include "tarvane/model/StoneColumnMethods.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/ChoiceCodes.h"
#include "tarvane/run/ContourPicture.h"
#include "tarvane/run/DepthLimits.h"
#include "tarvane/run/HeadedMessages.h"
#include "tarvane/run/PileGroupRun.h"
#include "tarvane/run/PileModelRun.h"
#include "tarvane/run/ProbabilisticRun.h"
#include "tarvane/run/RunSupport.h"
#include "tarvane/run/SeriesRun.h"
#include "tarvane/run/ValueDomains.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <system_error>

std::string CalculationRunHost::PileSettlementCurves()
{
    return PileSettlementCurvesText(g_FeuilleResultatTassPieux);
}

namespace {

constexpr int kStandardFascicule62 = 3;
constexpr int kStandardDtu = 5;
constexpr int kStandardNF = 10;
// "Un groupe de pieux se calcule selon la NF P 94-262 ou le Fascicule 62 : choisissez ..."
constexpr int kPileGroupStandardText = TextId(48550);

void Warn(int textId)
{
    platform::ShowMessage(textId, platform::MessageIcon::Warning);
}

CValPressio* CurrentSounding(int kind)
{
    return CurrentSoundingOf(CurrentProject(), kind);
}

const CValOedo* CurrentOedoSounding()
{
    const int index = CurrentProject().currentOedoSounding;
    if (index < 0 || index >= static_cast<int>(g_soundingsOedo.size()))
        return nullptr;
    return &g_soundingsOedo[static_cast<std::size_t>(index)];
}

double LastDepth(const CValPressio& sounding)
{
    return sounding.vProfondeur.empty() ? 0.0 : sounding.vProfondeur.back();
}

// A series parameter is known by its catalogue code, whatever language named it when it was chosen.
bool ParameterMatches(int code, int textId)
{
    return code != 0 && code == textId;
}

// The varied parameter of a series that matches `textId`: its minimum and maximum; null when none.
const CConfigSortie* SeriesParameter(int textId, double& minimum, double& maximum)
{
    const CConfigSortie& c = g_ConfigSortie;
    if (c.RunCalcKind() != 1)
        return nullptr;
    if (ParameterMatches(c.nSeriesParam1, textId)) {
        minimum = c.dSeriesMin1;
        maximum = c.dSeriesMax1;
        return &c;
    }
    if (!ParameterMatches(c.nSeriesParam1, textId) && c.bSeriesParam2 && ParameterMatches(c.nSeriesParam2, textId)) {
        minimum = c.dSeriesMin2;
        maximum = c.dSeriesMax2;
        return &c;
    }
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Validation

bool CheckRunOfCopy(const std::string& heading)
{
    if (heading.empty())
        return CheckRunOfCopy(std::function<std::string()>());
    return CheckRunOfCopy([&heading] { return heading; });
}

bool CheckRunOfCopy(const std::function<std::string()>& heading)
{
    // The checks see the copy as the single calculation it is: a series range no longer stands for it.
    CConfigSortie& c = g_ConfigSortie;
    const int kind = c.g_calcKind;
    c.g_calcKind = 0;
    bool ok = false;
    if (!heading) {
        ok = CheckRunData();
    } else {
        HeadedMessages headed(heading);
        platform::ScopedThreadUserMessages use(headed);
        ok = CheckRunData();
    }
    c.g_calcKind = kind;
    return ok;
}

bool CheckRunOfCopy(const SoundingValue& moved)
{
    CConfigSortie& c = g_ConfigSortie;
    const int kind = c.g_calcKind;
    c.g_calcKind = 0;
    const bool ok = CheckValueDomains(moved) && CheckPileSections(moved);
    c.g_calcKind = kind;
    return ok;
}

bool ValidateCalculation()
{
    const CConfigSortie& c = g_ConfigSortie;
    const CFondation& f = g_Fondation;
    const int module = g_calcModule;
    const int test = c.g_testKind;
    const int standard = c.g_standard;
    const int structure = c.g_foundationKind;
    const bool shallowFooting = module == 0 && structure == 0;

    if (test == 6) {
        Warn(10130);
        return false;
    }
    if (structure == 3 && standard != kStandardFascicule62 && standard != kStandardDtu && standard != kStandardNF &&
        (test == 0 || test == 1)) {
        Warn(10128);
        return false;
    }
    // A pile group chosen on a project without a standard keeps none (the dashboard changes only DTU
    // 13.2, which no group computes under): the user is told the two it computes under, rather than
    // that a stored code is unknown.
    if (module == 1 && structure == 5 && standard == 0) {
        Warn(kPileGroupStandardText);
        return false;
    }
    // A code no choice of this mode gives (a damaged or edited file): the methods would fall back on
    // another standard than any the user chose.
    if (!c.StandardKnownForMode(module)) {
        WarnText(45101, FormatText(45101, standard));
        return false;
    }
    const CDonneesGenerales& soil = g_DonneesGenerales;
    if (standard == kStandardNF && shallowFooting && (f.bTalus || f.bChargesSaisies) && !(soil.dGammaApresTravaux > 0.0))
        Warn(10161);
    else if (SoilUnitWeightsMissing(CurrentProject()))
        WarnText(51802, FormatText(51802, soil.dGammaApresTravaux, soil.dGammaAvantTravaux));
    if (module == 0 && standard == kStandardNF && c.RunCalcKind() == 1 && f.bRadier && (test == 0 || test == 1))
        Warn(10171);
    if (shallowFooting && f.dAngleTalus >= 45.0)
        Warn(10158);
    return CheckRunData();
}

bool SoilUnitWeightsMissing(const CProjet& project)
{
    // The bearing capacity of a footing reads the weight after works (q'0 at its base), its settlement and
    // an embankment's the weight before works (the initial stresses); c-phi and oedometric data bring
    // their own weights.
    const CConfigSortie& c = project.ConfigSortie;
    const CDonneesGenerales& soil = project.DonneesGenerales;
    const int structure = c.g_foundationKind;
    const int test = c.g_testKind;
    if (project.calcModule != 0 || test < 0 || test > 3 || (structure != 0 && !(structure == 1 && test == 0)))
        return false;
    return !(soil.dGammaApresTravaux > 0.0) || !(soil.dGammaAvantTravaux > 0.0);
}

bool CheckRunData()
{
    const CConfigSortie& c = g_ConfigSortie;
    const CFondation& f = g_Fondation;
    const int module = g_calcModule;
    const int test = c.g_testKind;
    const int standard = c.g_standard;
    const int structure = c.g_foundationKind;
    const bool shallowFooting = module == 0 && structure == 0;
    // The structure's own sizes before what is measured against them: a footing without a width would
    // otherwise be refused for the eccentricity of loads that have none. Depths and lengths beyond any
    // sounding (the walks down the depths would not end), lengths outside their element, and piles
    // without a section or a stiffness. Then the codes of the lists the methods are chosen by.
    if (!CheckDepthsAndLengths() || !CheckPileSections() || !CheckValueDomains() || !CheckChoiceCodes())
        return false;
    if (shallowFooting && f.bChargesSaisies) {
        std::string listed;
        const int cases = static_cast<int>(f.vSituation.size());
        const double length = f.nForme == 0 ? f.dB : f.dL;
        for (int m = 0; m < cases && m < f.GetLoadCaseCount(); ++m) {
            CResultanteCharge r;
            f.ComputeLoadResultant(standard, m, r);
            const bool alongB = std::fabs(r.dEB) >= f.dB / 2.0;
            const bool alongL = (f.nForme == 0 || f.nForme == 1) && standard == kStandardNF &&
                                std::fabs(r.dEL) >= length / 2.0;
            if (alongB || alongL)
                listed += platform::StringPrintf("\t n° %d \n", m + 1);
        }
        if (!listed.empty()) {
            WarnText(10159, GetText(10159) + "\n" + listed);
            return false;
        }
    }
    if (test == 5) {
        for (const CValOedo& sounding : g_soundingsOedo)
            if (sounding.Count() == 0) {
                Warn(10157);
                return false;
            }
    } else {
        const int kind = SoundingKindOfMode(module, test, structure);
        for (const CValPressio& sounding : g_DonneesGenerales.GetSoundings(kind))
            if (sounding.Count() == 0) {
                Warn(10157);
                return false;
            }
    }
    // Values that size the contour picture's loops and arrays (a negative band count would never end
    // the band loop).
    if (module == 0 && structure == 1 && (test == 0 || test == 5) && c.RunCalcKind() == 0 && !g_Remblai.bInfini) {
        if (c.nIsoSteps < CConfigSortie::kMinIsoSteps || c.nIsoSteps > CConfigSortie::kMaxIsoSteps) {
            WarnText(10271, FormatText(10271, c.nIsoSteps, CConfigSortie::kMinIsoSteps, CConfigSortie::kMaxIsoSteps));
            return false;
        }
        constexpr int kMinGrid = CConfigSortie::kMinIsoGrid, kMaxGrid = CConfigSortie::kMaxIsoGrid;
        if (c.nIsoGridX < kMinGrid || c.nIsoGridY < kMinGrid || c.nIsoGridX > kMaxGrid || c.nIsoGridY > kMaxGrid) {
            WarnText(10272, FormatText(10272, c.nIsoGridX, c.nIsoGridY, kMaxGrid));
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Sounding depth

RequiredDepth ComputeRequiredDepth(bool explained)
{
    RequiredDepth out;
    const CConfigSortie& c = g_ConfigSortie;
    const int module = g_calcModule;
    const int test = c.g_testKind;
    const int structure = c.g_foundationKind;
    if (test == 5 || test == 6)
        return out;
    out.soundingKind = SoundingKindOfMode(module, test, structure);
    // Pile groups, single piles and c-phi piles have no extension fields: the computation reports a
    // short sounding itself.
    out.extensionOffered = SoundingExtensionModeOf(module, test, structure) != SoundingExtensionMode::None;
    const CValPressio* sounding = CurrentSounding(out.soundingKind);
    double required = sounding ? LastDepth(*sounding) : 0.0;
    int textId = 0;
    int pileIndex = -1;
    // A rule that gives a deeper value replaces the required depth; a "set" rule replaces it always.
    const auto deeper = [&](double value, int id) {
        if (value > required) {
            required = value;
            textId = id;
        }
    };
    const auto set = [&](double value, int id) {
        required = value;
        textId = id;
    };

    if (module == 0) {
        const CFondation& f = g_Fondation;
        double B = f.dB;
        double L = f.nForme == 0 ? f.dB : f.dL;
        double D = f.dProfondeurBase;
        double lo = 0.0, hi = 0.0;
        if (SeriesParameter(1629, lo, hi))
            B = hi;
        // A series on the embedment moves the base with it from the project's own embedment; one on the
        // base depth sets it: the deepest base of either is the depth the methods read from.
        if (SeriesParameter(1630, lo, hi))
            D = f.dProfondeurBase + (std::max(lo, hi) - f.dHauteurEncastrement);
        else if (SeriesParameter(1670, lo, hi))
            D = std::max(lo, hi);
        const double settlementDepthSpt = std::pow(10.0, 0.7606 * std::log10(B) - 0.0065) + D;
        switch (test) {
        case 0:
            if (structure == 0) {
                set(2.5 * B + D, c.bCpSemPressioFasc62 ? 1012 : 1011);
            } else if (structure == 1) {
                const CRemblai& r = g_Remblai;
                const double Wb = r.ComputeBaseWidth();
                const double H = r.dProfondeurBase + r.dEpaisseurPurge;
                // The bottom of the zone the calculation averages Ple* over.
                const double value = r.ComputeEquivalentPlZone().bottom;
                const bool bearing = c.bCpRembPressioCassan || c.bCpRembPressioMenard || c.bCpRembPressioMS ||
                                     c.bCpRembPressioSilvestri || c.bCpRembPressioTerzaghi || c.bTassRembPressioMenard;
                if (bearing && value > required) {
                    required = value + 0.001;
                    textId = 1013;
                }
                const int method = c.nSettlementMethod == 0 ? 12 : c.nSettlementMethod;
                if (c.bTassRembPressioMenard && method == 13)
                    deeper(5.0 / 16.0 * Wb + H, 1011);
                if (c.bTassRembPressioMenard && method == 12)
                    deeper(c.dIntegrationDepth, 1011);
            }
            break;
        case 1: {
            double z = 2.0 * B;
            if (f.nForme == 1)
                z = (B > 0.0 && L / B <= 10.0) ? (2.0 * L + 16.0 * B) / 9.0 : 4.0 * B;
            else if (f.nForme == 3)
                z = 4.0 * B;
            if (c.bTassSemPenetroStatSchmertmannModif)
                deeper(z + D, 1014);
            if (c.bTassSemPenetroStatSchmertmann && c.g_standard != kStandardNF)
                deeper(2.0 * B + D, 1015);
            if (c.bCpSemPenetroStatDTU && c.g_standard == kStandardDtu)
                deeper(1.5 * B + D, 1016);
            if (c.bCpSemPenetroStatBowles)
                deeper(1.1 * B + D, 1017);
            if (c.bTassSemPenetroStatMeyerhoff)
                deeper(B + D, 1018);
            // Fascicule 62 / NF P 94-261 qce window, 3 max(0.5, B/2) below the base: the base depth
            // counts as in every other footing rule.
            if (c.bCpSemPenetroStatFasc62 && (c.g_standard == kStandardNF || c.g_standard == kStandardFascicule62))
                deeper(3.0 * std::max(0.5, B / 2.0) + D, 1019);
            break;
        }
        case 2:
            if (c.bCpSemSPTMeyerhoff || c.bCpSemSPTMeyerhoffRad)
                set(2.0 * B + D, 1020);
            else if (c.bTassSemPenetroDynAlpan || c.bTassSemPenetroDynTP || c.bTassSemPenetroDynPB ||
                     c.bTassSemPenetroDynBurland)
                set(settlementDepthSpt, 1020);
            break;
        case 3:
            if (c.bCpSemPenetroDynMeyerhoff || c.bCpSemPenetroDynDTU || c.bCpSemPenetroDynMeyerhoffRad)
                set(2.0 * B + D, 1020);
            else if (c.bTassSemPenetroDynAlpan || c.bTassSemPenetroDynTP || c.bTassSemPenetroDynPB ||
                     c.bTassSemPenetroDynBurland)
                set(settlementDepthSpt, 1020);
            break;
        default:
            break;
        }
    } else {
        double lo = 0.0, hi = 0.0;
        if (structure == 3) {
            const CFondationProf& p = g_FondationProf;
            double D = p.dProfBase;
            double W = p.GetWidthAtDepth(p.dProfBase);
            if (SeriesParameter(1628, lo, hi))
                D = p.GetHeadDepth() + hi;
            if (SeriesParameter(1629, lo, hi))
                W = hi;
            if (c.g_standard == kStandardFascicule62 &&
                (c.bCpPieuPenetroFasc62Compr || c.bCpPieuPressioFZ || c.bCpPieuPenetroFZ || c.bCpPieuPressioFasc62Compr))
                deeper(3.0 * std::max(0.5, W / 2.0) + D, 1013);
            if (c.g_standard == kStandardDtu && (c.bCpPieuPressioDTU || c.bCpPieuPressioFZ))
                deeper(D + 1.0, 1013);
        } else if (structure == 2) {
            const CColonneBallastees& col = g_ColonneBallastees;
            double e = col.dEncastrementFondation;
            double Bf = col.dLargeurFondation;
            if (SeriesParameter(1630, lo, hi))
                e = hi;
            if (SeriesParameter(1629, lo, hi))
                Bf = hi;
            deeper(col.dProfondeurTF + e + 3.0 * col.dDiametre, 1013);
            // Soyez-Offons settlement under a footing: 2.5 Bf below the footing base, as the
            // pressuremeter footing rule measures it.
            if (col.bSousSemelle && c.bTassColPressioSemSoffons)
                deeper(2.5 * Bf + col.dProfondeurTF + e, 1011);
        } else if (structure == 5 || structure == 6) {
            CGroupePieux group = g_GroupePieux;
            group.UpdatePileToeDepths();
            double largest = required;
            for (int i = 0; i < group.nNbPieux && i < static_cast<int>(group.vPieux.size()); ++i) {
                const double area = group.GetPileHeadArea(i);
                const double r = area > 0.0 ? std::sqrt(area / M_PI) : 0.0;
                // The toe depth, not the pile length: a pile whose head lies below the ground reaches
                // deeper than its length.
                const double value = group.vPieux[static_cast<std::size_t>(i)].dProfBase + 3.0 * std::max(0.5, r);
                if (value > largest) {
                    largest = value;
                    pileIndex = i;
                }
            }
            if (pileIndex >= 0) {
                required = largest;
                textId = 1022;
            }
        }
    }
    out.depth = required;
    out.textId = textId;
    if (!explained)
        return out;
    // Said to the centimetre, never shallower than it is: a sounding ending at the depth said passes
    // (8.001 m, the bottom of an embankment's zone and a millimetre, is said 8.01 m, not 8.00 m).
    const double said = std::ceil(required * 100.0 - 1e-6) / 100.0;
    if (textId == 1022)
        out.explanation = FormatText(1022, pileIndex, said);
    else if (textId != 0)
        out.explanation = FormatText(textId, said);
    return out;
}

bool ExtendSounding(CValPressio& sounding, double requiredDepth, const SoundingExtensionFields& fields)
{
    const int test = g_ConfigSortie.g_testKind;
    const int structure = g_ConfigSortie.g_foundationKind;
    const SoundingExtensionMode mode = SoundingExtensionModeOf(g_calcModule, test, structure);
    if (mode == SoundingExtensionMode::None)
        return true;
    // Going on with one point or none would compute on a sounding that stops short of the depth the
    // calculation needs.
    if (sounding.Count() + 2 > CValPressio::kMaxPoints) {
        platform::ShowMessage(10099, platform::MessageIcon::Warning);
        return false;
    }
    const int added = AddSoundingExtension(sounding, mode, requiredDepth, fields);
    // The probabilistic data of the sounding follow its points, when it is one of the project's.
    const int kind = SoundingKindOfMode(g_calcModule, test, structure);
    const std::vector<CValPressio>& store = g_DonneesGenerales.GetSoundings(kind);
    // A kind with one list keeps the coefficients of its current sounding only.
    const int current = kind >= 0 && kind < kSoundingKindCount ? CurrentProject().currentSounding[static_cast<std::size_t>(kind)] : -1;
    for (std::size_t i = 0; i < store.size(); ++i)
        if (&store[i] == &sounding && (!CStockApprProba::OneListKind(kind) || static_cast<int>(i) == current))
            ExtendProbabilisticTables(g_StockApprProba, mode, test, CStockApprProba::ListOfSounding(kind, static_cast<int>(i)), added);
    return true;
}

bool ExtendSoundingWithDeepestValues(CValPressio& sounding, double requiredDepth)
{
    const SoundingExtensionMode mode =
        SoundingExtensionModeOf(g_calcModule, g_ConfigSortie.g_testKind, g_ConfigSortie.g_foundationKind);
    return ExtendSounding(sounding, requiredDepth, SoundingExtensionFieldsFromDeepest(sounding, mode));
}

bool CalculationRunHost::OfferSoundingExtension(CValPressio& sounding, double requiredDepth, const std::string&)
{
    return ExtendSoundingWithDeepestValues(sounding, requiredDepth);
}

bool CheckSoundingDepth(CalculationRunHost& host)
{
    const RequiredDepth required = ComputeRequiredDepth();
    CValPressio* sounding = CurrentSounding(required.soundingKind);
    if (sounding == nullptr || sounding->Count() == 0 || !required.extensionOffered)
        return true;
    if (!(required.depth > LastDepth(*sounding)))
        return true;
    return host.OfferSoundingExtension(*sounding, required.depth, required.explanation);
}

// ---------------------------------------------------------------------------------------------
// Detailed run

namespace {

// The sounding a run computes on: the project's own (the computations only read it; a run of the
// probabilistic approach would otherwise copy the whole sounding for each of its thousands of runs),
// or an empty one when the mode has none.
const CValPressio& SoundingOrNone(const CValPressio* sounding)
{
    static const CValPressio none;
    return sounding != nullptr ? *sounding : none;
}

void ThinResultPointsOfInfiniteEmbankment()
{
    std::vector<CPointReel>& points = g_ConfigSortie.vResultPoints;
    std::vector<CPointReel> kept;
    for (const CPointReel& p : points) {
        const bool seen = std::any_of(kept.begin(), kept.end(), [&](const CPointReel& k) { return k.dX == p.dX; });
        if (!seen)
            kept.push_back(p);
    }
    points = std::move(kept);
}

bool RunEmbankment(CCalcul& calcul, const CValPressio& sounding, const std::filesystem::path& projectFile,
                   CalculationRunHost* host)
{
    CFeuilleResultat& res = g_FeuilleResultat;
    CConfigSortie& config = g_ConfigSortie;
    if (g_Remblai.bInfini)
        ThinResultPointsOfInfiniteEmbankment();
    if (config.g_testKind == 5) {
        auto* oedo = dynamic_cast<CCalculRemblaiOedo*>(&calcul);
        const CValOedo* current = CurrentOedoSounding();
        if (oedo == nullptr || current == nullptr)
            return false;
        const CValOedo working = *current;
        if (!oedo->ComputeOedometricSettlement(&res, &g_Remblai, &working, &config))
            return false;
    } else if (config.g_testKind == 0) {
        auto* remblai = dynamic_cast<CCalculRemblai*>(&calcul);
        if (remblai == nullptr)
            return false;
        if (config.nSettlementMethod == 0)
            config.nSettlementMethod = 12;
        const CValImposees imposed;
        if (!remblai->ComputeEmbankmentBearing(&res, 0.0, &g_Remblai, &sounding, &g_DonneesGenerales))
            return false;
        if (config.nSettlementMethod == 12) {
            if (!remblai->ComputeResultPoints(&res, &g_Remblai, &sounding, &imposed, &g_DonneesGenerales))
                return false;
        } else if (config.nSettlementMethod == 13) {
            CCalculRemblai local;
            double pl = 0.0, width = 0.0;
            const CValPressio* stored = CurrentSounding(0);
            if (stored == nullptr)
                return false;
            local.ComputeEquivalentPl(&pl, &width, &g_Remblai, stored);
            if (!(width > 0.0))
                return false;
            CGraphique* charts[2] = {&res.GraphiqueProfil, &res.GraphiqueTassement};
            charts[0]->sLibelleAxe = GetText(36000);
            charts[0]->sUniteY.clear();
            charts[1]->sLibelleAxe = GetText(36001);
            charts[1]->sUniteY = GetText(36134);
            for (CGraphique* chart : charts) {
                chart->sTitre = "b/B";
                chart->sUniteX.clear();
                chart->bTitreGras = false;
                chart->dValeur1 = -1.2;
                chart->dValeur2 = 1.2;
            }
            if (!remblai->ComputeEmbankmentBearing(&res, 0.0, &g_Remblai, &sounding, &g_DonneesGenerales))
                return false;
            if (!remblai->ComputeEmbankmentSettlement(&res, 0.0, 0.0, &g_Remblai, &sounding, &g_DonneesGenerales,
                                                      res.vModulesCouchesRemblai, res.vModulesZonesRemblai))
                return false;
        }
    }
    if (!g_Remblai.bInfini) {
        const std::filesystem::path picture = ContourPicturePath(projectFile, g_userDataFolder);
        if (!WriteContourPicture(res, config, picture) && host != nullptr)
            host->OutputNotWritten(picture);
    }
    return true;
}

// A single pile: the working sounding is the one the data sketch shows; the imposed skin friction and
// bearing factors are the list that belongs to that sounding (pressuremeter or static penetrometer,
// each with its own current index). c-phi piles have no imposed values.
bool RunPile(CCalcul& calcul)
{
    const CConfigSortie& config = g_ConfigSortie;
    const int test = config.g_testKind;
    if (test != 0 && test != 1 && test != 4)
        return false;
    auto* pile = dynamic_cast<CCalculFondProf*>(&calcul);
    if (pile == nullptr)
        return false;
    const CValPressio& working = SoundingOrNone(CurrentSounding(SoundingKindOfMode(1, test, 3)));
    CValImposees imposed;
    if (test == 0 || test == 1) {
        CProjet& project = CurrentProject();
        const std::vector<CValImposees>& lists = test == 0 ? project.imposedPressioProf : project.imposedPenetroProf;
        const int index = project.currentImposedValues[test == 0 ? 0 : 1];
        if (index >= 0 && index < static_cast<int>(lists.size()))
            imposed = lists[static_cast<std::size_t>(index)];
    }
    g_FondationProf.EvaluateSectionFormulas();
    if (!pile->ComputePileCapacity(&g_FeuilleResultat, &g_FondationProf, &working, &imposed, &g_DonneesGenerales,
                                   &config))
        return false;
    // The load-settlement curve under the head load the capacity has just chosen (not for c-phi piles).
    if (test == 4)
        return true;
    return pile->RunLoadSettlementFZ(&g_FeuilleResultat, &g_FondationProf, &working, &imposed, &g_DonneesGenerales,
                                     &config);
}

// Rigid inclusions on pressuremeter data: the current rigid-inclusion sounding and its imposed values;
// the load transfer into the settlement sheet's three row lists, then the bearing checks.
bool RunRigidInclusions(CCalcul& calcul)
{
    const CConfigSortie& config = g_ConfigSortie;
    auto* inclusions = dynamic_cast<CCalculInclRig*>(&calcul);
    if (config.g_testKind != 0 || inclusions == nullptr)
        return false;
    const CValPressio& working = SoundingOrNone(CurrentSounding(SoundingKindOfMode(1, 0, 4)));
    CValImposees imposed;
    CProjet& project = CurrentProject();
    const int index = project.currentImposedValues[2];
    if (index >= 0 && index < static_cast<int>(project.imposedIR.size()))
        imposed = project.imposedIR[static_cast<std::size_t>(index)];
    g_InclusionRigide.EvaluateSectionFormulas();
    return ComputeRigidInclusionSteps(*inclusions, g_FeuilleResultat, g_InclusionRigide, working, imposed, config);
}

// Stone columns on pressuremeter data: bearing capacity, then settlement, on the sounding the data
// sketch shows.
bool RunStoneColumns(CCalcul& calcul)
{
    auto* columns = dynamic_cast<CCalculColBal*>(&calcul);
    if (columns == nullptr || g_ConfigSortie.g_testKind != 0)
        return false;
    const CValPressio& working = SoundingOrNone(CurrentSounding(SoundingKindOfMode(1, 0, 2)));
    return columns->ComputeColumnBearingCapacity(&g_FeuilleResultat, &g_ColonneBallastees, &working,
                                                 &g_SolColonneBalastee, &g_ChargeColBal, &g_DonneesGenerales) &&
           columns->ComputeColumnSettlement(&g_FeuilleResultat, &g_ColonneBallastees, &working, &g_SolColonneBalastee,
                                            &g_ChargeColBal, &g_DonneesGenerales);
}

} // namespace

bool ComputeRigidInclusionSteps(CCalculInclRig& calcul, CFeuilleResultat& res, const CInclusionRigide& inclusion,
                                const CValPressio& sounding, const CValImposees& imposed, const CConfigSortie& config)
{
    CFeuilleResultatTassPieux& sheet = g_FeuilleResultatTassPieux;
    return calcul.ComputeRigidInclusions(&res, sheet.inclusionRows, sheet.inclusionFootingRows,
                                         sheet.inclusionFootingPileRows, &inclusion, &sounding, &imposed,
                                         &g_DonneesGenerales, &config) &&
           calcul.ComputeInclusionBearingCapacity(&res, &inclusion, &sounding, &imposed, &g_DonneesGenerales, &config);
}

bool RunDetailedCalculation(CCalcul& calcul, const std::filesystem::path& projectFile, CalculationRunHost* host,
                            FootingSteps steps)
{
    // The reason a step of an earlier run on this thread gave is not this run's.
    ForgetStepReason();
    const CConfigSortie& config = g_ConfigSortie;
    const int test = config.g_testKind;
    const int structure = config.g_foundationKind;
    if (steps != FootingSteps::All && !(g_calcModule == 0 && structure == 0 && test >= 0 && test <= 4))
        return false;
    if (g_calcModule == 1 && structure == 3)
        return RunPile(calcul);
    if (g_calcModule == 1 && structure == 2)
        return RunStoneColumns(calcul);
    if (g_calcModule == 1 && structure == 4)
        return RunRigidInclusions(calcul);
    if (g_calcModule != 0)
        return false;
    const CValPressio* current = nullptr;
    if (test >= 0 && test <= 4)
        current = CurrentSounding(SoundingKindOfMode(0, test, structure));
    else if (test != 5)
        return false;
    const CValPressio& working = SoundingOrNone(current);
    if (structure == 1)
        return RunEmbankment(calcul, working, projectFile, host);
    return RunFootingCalculation(calcul, g_FeuilleResultat, g_Fondation, working, g_DonneesGenerales, config, steps);
}

// ---------------------------------------------------------------------------------------------
// Results file

namespace {

const CCourbe* CurveOf(const CGraphique& chart, int k)
{
    return k >= 0 && static_cast<size_t>(k) < chart.vCourbes.size() ? &chart.vCourbes[static_cast<size_t>(k)] : nullptr;
}

int PointCount(const CCourbe& curve)
{
    return std::clamp(curve.nNbPoints, 0, static_cast<int>(curve.vPoints.size()));
}

// Deep series: the first curve of the chart that has values, one "x y" line per point: the bearing
// chart, or the settlement chart where the series computes no bearing value (rigid inclusions, stone
// columns whose bearing method gives no result for their placement).
std::string DeepSeriesResultsText(const CFeuilleResultat& r, const CConfigSortie& c, bool columnsUnderFooting)
{
    const bool settlementOnly =
        c.g_foundationKind == 4 ||
        (c.g_foundationKind == 2 && ColumnBearingOf(c.g_standard, columnsUnderFooting) == ColumnBearing::None);
    std::string text;
    // A point its method did not compute (switched off on the chart) keeps its value of the parameter and
    // an empty result, never a 0 that would read as one.
    // Priebe's settlement of columns under a footing beyond the group chart says so (the curve's point p is
    // run p of the series).
    const bool priebe = settlementOnly && PriebeFootingSettlementCounts(CurrentProject());
    const auto outside = [&](std::size_t run) {
        return priebe && run < g_extraResults.size() ? PriebeOutsideChartText(g_extraResults[run], g_ColonneBallastees.nNbColonnes)
                                                     : std::string();
    };
    if (const CCourbe* curve = CurveOf(settlementOnly ? r.GraphiqueTassement : r.GraphiqueProfil, 0))
        for (int p = 0; p < PointCount(*curve); ++p) {
            const auto k = static_cast<size_t>(p);
            const bool off = k < curve->vnUtilise.size() && curve->vnUtilise[k] == 0;
            text += off ? platform::WithoutNegativeZeros(platform::StringPrintf("%g ", curve->vPoints[k].dX)) +
                              outside(k) + "\n"
                        : platform::WithoutNegativeZeros(
                              platform::StringPrintf("%g %g\n", curve->vPoints[k].dX, curve->vPoints[k].dY));
        }
    return text;
}

// Shallow series: a header naming every curve of both charts, then per value of the first parameter
// its settlement and its bearing value on every curve, side by side. A point a curve lacks, that its
// method does not give for that value (a settlement rule outside its range), or that the chart leaves
// out (an ultimate case's settlement outside NF P 94-262, a case without bearing) is an empty field,
// never a number that was not computed.
std::string ShallowSeriesResultsText(const CFeuilleResultat& r)
{
    const CGraphique& settlement = r.GraphiqueTassement;
    const CGraphique& bearing = r.GraphiqueProfil;
    const int curves = std::clamp(settlement.nNbCourbes, 0, static_cast<int>(settlement.vCourbes.size()));
    // The first column is headed by the varied parameter's symbol ("B"), which scripts reading the file key on.
    std::string text = settlement.sSymbole;
    for (int k = 0; k < curves; ++k) {
        const CCourbe& s = settlement.vCourbes[static_cast<size_t>(k)];
        const CCourbe* b = CurveOf(bearing, k);
        // The curve's value of the second parameter (-0.9 + 6 x 0.15 is -1.1e-16) never reads "-0.000000".
        text += platform::FormatChecked("\t%s%s%f\t%s%s%f", settlement.sLibelleAxe, s.sNom, s.dValeur,
                                        bearing.sLibelleAxe, b != nullptr ? b->sNom : std::string(),
                                        b != nullptr ? b->dValeur : 0.0);
    }
    text += '\n';
    const CCourbe* first = CurveOf(settlement, 0);
    const int points = first != nullptr ? PointCount(*first) : 0;
    const auto appendY = [&text](const CCourbe* curve, int p) {
        text += '\t';
        const auto k = static_cast<size_t>(p);
        if (curve != nullptr && p < PointCount(*curve) && std::isfinite(curve->vPoints[k].dY) &&
            !(k < curve->vnUtilise.size() && curve->vnUtilise[k] == 0))
            text += platform::WithoutNegativeZeros(platform::StringPrintf("%f", curve->vPoints[static_cast<size_t>(p)].dY));
    };
    for (int p = 0; p < points; ++p) {
        text += platform::WithoutNegativeZeros(platform::StringPrintf("%f", first->vPoints[static_cast<size_t>(p)].dX));
        for (int k = 0; k < curves; ++k) {
            appendY(CurveOf(settlement, k), p);
            appendY(CurveOf(bearing, k), p);
        }
        text += '\n';
    }
    return text;
}

// What may stand before a number on a page or in a results file: a blank, a tab, an opening bracket,
// "=", ":", ";", ",", "<", ">", "«" or a non-breaking space. `i` is the byte before the number.
bool OpensNumber(const std::string& text, std::size_t i)
{
    if (std::string_view(" \t([{=:;,<>").find(text[i]) != std::string_view::npos)
        return true;
    // "«" and the non-breaking spaces, in UTF-8: C2 AB, C2 A0, E2 80 AF.
    return (i >= 1 && text.compare(i - 1, 2, "\xC2\xAB") == 0) || (i >= 1 && text.compare(i - 1, 2, "\xC2\xA0") == 0) ||
           (i >= 2 && text.compare(i - 2, 3, "\xE2\x80\xAF") == 0);
}

// What may follow a number: a blank, a tab, a closing bracket, ";", ",", ":", "%", "»", a
// non-breaking space, or a full stop that ends the sentence (a full stop followed by more, as in
// "berm_inf.tvx", makes a name). `i` is the byte after the number.
bool ClosesNumber(const std::string& text, std::size_t i)
{
    if (std::string_view(" \t)]};,:%").find(text[i]) != std::string_view::npos)
        return true;
    if (text[i] == '.')
        return i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == '\t';
    return text.compare(i, 2, "\xC2\xBB") == 0 || text.compare(i, 2, "\xC2\xA0") == 0 ||
           text.compare(i, 3, "\xE2\x80\xAF") == 0;
}

bool HoldsNonFiniteNumber(const std::string& text)
{
    for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
        // As printf writes them, in small or capital letters: the "Inf." that the stiffness tables show
        // for an infinite term on purpose is no such word.
        const std::string_view word(text.data() + i, 3);
        if (word != "nan" && word != "inf" && word != "NAN" && word != "INF")
            continue;
        // A sign belongs to the number; before it, or before the word, what opens a number.
        std::size_t start = i;
        if (start > 0 && (text[start - 1] == '-' || text[start - 1] == '+'))
            --start;
        if ((start == 0 || OpensNumber(text, start - 1)) && (i + 3 == text.size() || ClosesNumber(text, i + 3)))
            return true;
    }
    return false;
}

// A text of the user's own is no number whatever it holds: every place it stands in `text` is blanked.
std::string WithoutOwnTexts(std::string text, const std::vector<std::string>& ownTexts)
{
    for (const std::string& own : ownTexts) {
        if (own.empty())
            continue;
        for (std::size_t at = text.find(own); at != std::string::npos; at = text.find(own, at + own.size()))
            text.replace(at, own.size(), own.size(), ' ');
    }
    return text;
}

// Code points of a UTF-8 text.
std::size_t CodePoints(const std::string& text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

bool HoldsNonFiniteWord(const std::string& text, const std::vector<std::string>& ownTexts)
{
    if (!HoldsNonFiniteNumber(text))
        return false;
    // A page cuts a long text of the user's to the room of its box (60 characters or more): such a
    // beginning is the user's too.
    for (const std::string& own : ownTexts)
        if (CodePoints(text) >= 60 && own.size() > text.size() && own.compare(0, text.size(), text) == 0)
            return false;
    return HoldsNonFiniteNumber(WithoutOwnTexts(text, ownTexts));
}

std::string ResultsFileText(CalculationRunHost& host)
{
    std::string text;
    const CConfigSortie& c = g_ConfigSortie;
    if (g_calcModule == 1 && c.RunCalcKind() == 0 &&
        ((c.g_foundationKind == 3 && (c.g_testKind == 0 || c.g_testKind == 1)) ||
         (c.g_foundationKind == 4 && c.g_testKind == 0)))
        text += host.PileSettlementCurves();
    if (g_calcModule == 1 && c.RunCalcKind() == 1 && c.g_foundationKind != 5)
        text += DeepSeriesResultsText(g_FeuilleResultat, c, g_ColonneBallastees.bSousSemelle);
    if (g_calcModule == 1 && c.RunCalcKind() == 0 && c.g_foundationKind == 6)
        text += LateralPileResultsText();
    if (g_calcModule == 0 && c.RunCalcKind() == 1 && c.g_foundationKind != 5)
        text += ShallowSeriesResultsText(g_FeuilleResultat);
    // Text mode on Windows: every line feed is written as CR LF.
    std::string bytes;
    bytes.reserve(text.size());
    for (char ch : text) {
        if (ch == '\n')
            bytes += '\r';
        bytes += ch;
    }
    return bytes;
}

std::filesystem::path WriteResultsFile(CTarvaneDoc& document, CalculationRunHost& host)
{
    const std::filesystem::path project = document.GetPathName();
    if (project.empty() || !host.WritesBesideProject())
        return {};
    const std::filesystem::path path = ResultsFilePath(project);
    const std::string bytes = ResultsFileText(host);
    // The results a console run or the user left there are written anew and kept.
    const bool usersFile = document.IsUsersFile(path);
    int errorNumber = 0;
    if (!platform::WriteFileAtomically(path, bytes, nullptr, platform::LinkRule::Replace, &errorNumber)) {
        // The calculation stands, but the file is lost (the one on disk, if any, is an earlier run's): an
        // error, as a CSV that cannot be written. The reason in the interface language, as the rest of
        // the sentence.
        platform::UserMessage message;
        message.textId = 42200;
        message.text = FormatText(42200, path.string(), SystemErrorReason(errorNumber).c_str());
        message.icon = platform::MessageIcon::Error;
        platform::ShowMessage(message);
        host.OutputNotWritten(path);
        return {};
    }
    if (host.GeneratedFilesAreTemporary() && !usersFile)
        document.AddGeneratedFile(path);
    return path;
}

// ---------------------------------------------------------------------------------------------
// The command

namespace {

// The computation objects of the shallow module, of single piles and of stone columns; rigid
// inclusions join as their computation lands.
std::unique_ptr<CCalcul> MakeComputation(EComputationClass kind)
{
    switch (kind) {
    case EComputationClass::Calcul: return std::make_unique<CCalcul>();
    case EComputationClass::CalculRemblai: return std::make_unique<CCalculRemblai>();
    case EComputationClass::CalculPenetroStatiqueF62: return std::make_unique<CCalculPenetroStatiqueF62>();
    case EComputationClass::CalculSPT: return std::make_unique<CCalculSPT>();
    case EComputationClass::CalculPeneDyn: return std::make_unique<CCalculPeneDyn>();
    case EComputationClass::CalculTrad: return std::make_unique<CCalculTrad>();
    case EComputationClass::CalculRemblaiTrad: return std::make_unique<CCalculRemblaiTrad>();
    case EComputationClass::CalculRemblaiOedo: return std::make_unique<CCalculRemblaiOedo>();
    case EComputationClass::CalculFondProf: return std::make_unique<CCalculFondProf>();
    case EComputationClass::CalculFondProfPenetro: return std::make_unique<CCalculFondProfPenetro>();
    case EComputationClass::CalculFondProfTrad: return std::make_unique<CCalculFondProfTrad>();
    case EComputationClass::CalculColBal: return std::make_unique<CCalculColBal>();
    case EComputationClass::CalculInclRig: return std::make_unique<CCalculInclRig>();
    default: return nullptr;
    }
}

} // namespace

std::unique_ptr<CCalcul> MakeComputationForMode()
{
    const CConfigSortie& c = g_ConfigSortie;
    const int structure = c.g_foundationKind;
    if (structure > 4 || (g_calcModule == 1 && c.g_testKind == 5))
        return nullptr;
    // Stone columns are computed from pressuremeter data only: other tests get the "not available" text.
    if (g_calcModule == 1 && structure == 2 && c.g_testKind != 0)
        return nullptr;
    const EComputationClass kind = SelectComputationClass(g_calcModule, c.g_testKind, structure);
    std::unique_ptr<CCalcul> calcul = MakeComputation(kind);
    // Shallow module on pressuremeter or c-phi data with another structure: the plain base object.
    if (!calcul && g_calcModule == 0 && kind == EComputationClass::None && c.g_testKind != 6)
        calcul = std::make_unique<CCalcul>();
    return calcul;
}

namespace {

bool BuildOedometricSublayers(CCalculRemblaiOedo& oedo)
{
    const CValOedo* sounding = CurrentOedoSounding();
    if (sounding == nullptr)
        return false;
    CFeuilleResultat& res = g_FeuilleResultat;
    const CConfigSortie& c = g_ConfigSortie;
    std::vector<CAlerteStabiliteOedo> alerts;
    double height = 0.0;
    const bool stable = oedo.BuildSublayers(g_Remblai.dProfondeurBase + g_Remblai.dEpaisseurPurge, c.nOedometricLayers,
                                            c.GetTimeStepSeconds(), *sounding, res.vResultatsOedoRemblai, alerts,
                                            res.nIndiceNoeudNappe, height);
    if (stable || c.vResultTimes.empty())
        return true;
    std::string text;
    for (const CAlerteStabiliteOedo& a : alerts) {
        text += GetText(10167) + platform::StringPrintf(" %d ", a.nCouche + 1) + a.sNomCouche + "\r\n";
        text += GetText(10168) + platform::StringPrintf(" % .3g  ", a.dPasTemps / 86400.0) + GetText(10170) +
                platform::StringPrintf(" % .3g  m\r\n", a.dEpaisseur);
        text += GetText(10169) + platform::StringPrintf(" % .3g  ", a.dPasTempsLimite / 86400.0) + GetText(10170) +
                platform::StringPrintf(" % .3g  m\r\n\r\n", a.dEpaisseurLimite);
    }
    platform::UserMessage message;
    message.textId = 10166;
    message.heading = GetText(10166);
    message.text = text;
    message.icon = platform::MessageIcon::Warning;
    platform::ShowMessage(message);
    return false;
}

void PresentResults(CalculationRunHost& host)
{
    const CConfigSortie& c = g_ConfigSortie;
    const CFondation& f = g_Fondation;
    const int structure = c.g_foundationKind;
    if (structure <= 4) {
        if (g_calcModule == 0 && structure == 0 && c.RunCalcKind() == 0 && f.bChargesSaisies && f.GetLoadCaseCount() >= 1)
            host.SetNotePages(f.GetLoadCaseCount(), 0);
        else if (c.RunCalcKind() == 1)
            host.SetNotePages(g_extraResultCount + 1, g_extraResultCount);
        else
            host.SetNotePages(1, 0); // the step records of a former series are not this run's
    }
    g_FeuilleResultat.bResultatsAffiches = true;
    host.SwitchToResultMode();
    if (c.RunCalcKind() == 0 && g_calcModule == 1 &&
        ((structure == 3 && (c.g_testKind == 0 || c.g_testKind == 1)) || (structure == 4 && c.g_testKind == 0)))
        host.ShowPileSettlementSheet();
    host.BuildExportTables(CurrentProject());
}

// Columns under a footing that Priebe's group chart does not cover: their other results stand and
// Priebe's settlement under the footing is left out, which a run that shows that method says.
void SayPriebeOutsideChart()
{
    const CFeuilleResultat& r = g_FeuilleResultat;
    const CColonneBallastees& c = g_ColonneBallastees;
    if (!(PriebeFootingSettlementCounts(CurrentProject()) && r.bPriebeSemelleHorsAbaque))
        return;
    if (r.dPriebeSemelleLimiteAbaque > 0.0) {
        const int digits = DistinctSignificantDigits(r.dPriebeSemelleRapportZD, r.dPriebeSemelleLimiteAbaque);
        WarnText(47802, FormatText(47802, digits, r.dPriebeSemelleRapportZD, c.nNbColonnes, digits, r.dPriebeSemelleLimiteAbaque));
    } else {
        WarnText(47801, FormatText(47801, kPriebeChartColumns, c.nNbColonnes));
    }
}

bool Fail(CalculationRunHost& host)
{
    host.HideProgress();
    return false;
}

// A step that gave no number where it should have (a division by a value the checks did not foresee)
// leaves it in the results, and the results file would write "nan" where an engineer reads a value (the
// load-transfer profiles of piles and inclusions, the lateral profiles, the curves of a series). Such a
// run has no results: the message names the line and the heading of its block, which names the case.
// The export tables are looked at by ExportTablesHoldNumbers.
bool ResultsAreNumbers(CalculationRunHost& host)
{
    const std::string text = ResultsFileText(host);
    std::string heading;
    int lineNumber = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end;
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ++lineNumber;
        if (HoldsNonFiniteWord(line)) {
            WarnText(45709, FormatText(45709, lineNumber, line.c_str(), heading.c_str()));
            return false;
        }
        // A heading or a word the language files do not give: the file would say "#Error ID = 36617"
        // where its reader expects a soil category.
        if (HoldsMissingText(line)) {
            WarnText(47906, FormatRunEndingText(47906, lineNumber, line.c_str()));
            return false;
        }
        // A line that is not a row of numbers heads the rows below it.
        if (!line.empty() && std::string("0123456789-+.\t ").find(line[0]) == std::string::npos)
            heading = line;
        start = end + 1;
    }
    return true;
}

// As for the results file, so for the export tables: a number cell that is not finite would be an empty field of the CSV,
// which there means a value the method does not give for that case (marked so by the table's builder).
// Such a run has no results: the message names the table, the column and the row.
bool ExportTablesHoldNumbers(CalculationRunHost& host)
{
    const OrvaExportDatas::CExportTableCollection* tables = host.BuiltExportTables();
    if (tables == nullptr)
        return true;
    const std::optional<OrvaExportDatas::NonFiniteCell> cell = OrvaExportDatas::FindNonFiniteCell(*tables);
    if (cell) {
        WarnText(46600, FormatText(46600, cell->value.c_str(), cell->table.c_str(), cell->column.c_str(), cell->row.c_str()));
        return false;
    }
    // A title, a heading or a text cell the language files do not give, as on the pages.
    const std::string csv = tables->CsvText();
    if (!HoldsMissingText(csv))
        return true;
    int lineNumber = 0;
    for (std::size_t start = 0; start < csv.size();) {
        std::size_t end = csv.find('\n', start);
        end = end == std::string::npos ? csv.size() : end;
        std::string line = csv.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ++lineNumber;
        if (HoldsMissingText(line)) {
            WarnText(47907, FormatRunEndingText(47907, lineNumber, line.c_str()));
            return false;
        }
        start = end + 1;
    }
    return false;
}

// The end of a run whose results are not shown: no record of it is left for the pages to draw.
bool FailWithoutResults(CalculationRunHost& host)
{
    g_FeuilleResultat.ResetResults();
    g_FeuilleResultatTassPieux.Clear();
    return Fail(host);
}

// Results presented whose pages show a value that is no number: taken back (the record's shown flag goes
// down with it, so the host rebuilds the menus of the input).
bool WithdrawResults(CalculationRunHost& host)
{
    host.ClearExportTables();
    host.SetNotePages(0, 0);
    host.ClearPileSettlementSheet();
    return FailWithoutResults(host);
}

} // namespace

bool OnRunCalculation(CTarvaneDoc& document, CalculationRunHost& host)
{
    // A file read with damage left values unread (its warning named each field): at the window the user
    // mends them and saves; without a person the run would compute on the defaults or on the previous
    // point's values, and give results the project never held. Nothing is computed.
    if (!host.PersonPresent() && document.ReadWithDamage()) {
        platform::UserMessage message;
        message.textId = 49200;
        message.text = FormatText(49200, document.GetPathName().string().c_str());
        message.icon = platform::MessageIcon::Error;
        platform::ShowMessage(message);
        return false;
    }
    ForgetStepReason();
    if (!ValidateCalculation())
        return false;
    if (!document.SaveBeforeCalculation(host.PersonPresent()))
        return false;
    // The results file is named after the project: a project named "x.res" (or a results file that is
    // a link to the project) would be overwritten by its own results. Refused before anything is
    // computed or written.
    if (const std::filesystem::path project = document.GetPathName(); !project.empty()) {
        const std::filesystem::path results = ResultsFilePath(project);
        if (platform::IsSameFile(results, project)) {
            platform::UserMessage message;
            message.textId = 42202;
            message.text = FormatText(42202, results.string().c_str());
            message.icon = platform::MessageIcon::Error;
            platform::ShowMessage(message);
            return false;
        }
    }

    // A contour picture the run finds there (the console program's, one the user keeps) is the user's:
    // written anew and kept.
    const bool contourIsUsers = document.IsUsersFile(document.GetContourPicturePath());
    host.ShowProgress();
    g_FeuilleResultat.ResetResults();
    // The settlement sheet's profiles and rows belong to one calculation only.
    g_FeuilleResultatTassPieux.Clear();
    // Every run starts without step records (only a series makes them again) and without note pages,
    // which may point at them.
    host.SetNotePages(0, 0);
    g_extraResults.clear();
    g_extraResultCount = 0;
    host.ClearExportTables();
    // A sheet of the previous run must not be shown with this run's results, whatever road it takes.
    host.ClearPileSettlementSheet();

    const CConfigSortie& c = g_ConfigSortie;
    // The name the run's files take after: the project's, or none (the user's data folder).
    const std::filesystem::path namedAfter = host.WritesBesideProject() ? document.GetPathName() : std::filesystem::path();
    // Pile groups and single laterally loaded piles have their own runs on pressuremeter data, whatever
    // calculation kind the project stores (they have no series or probabilistic approach).
    if (g_calcModule == 1 && (c.g_foundationKind == 5 || c.g_foundationKind == 6) && c.g_testKind == 0) {
        const bool ran = c.g_foundationKind == 5 ? RunPileGroupCalculation(host, namedAfter)
                                                 : RunLateralPileCalculation(host, namedAfter);
        if (!ran || !ResultsAreNumbers(host))
            return FailWithoutResults(host);
        host.HideProgress();
        PresentResults(host);
        if (!host.ResultPagesShowNumbers() || !ExportTablesHoldNumbers(host))
            return WithdrawResults(host);
        WriteResultsFile(document, host);
        return true;
    }
    // A minimum pile load is a pull: one stored positive (typed elsewhere than in the load dialog, which
    // turns it at once) is brought to that convention before the computation object is chosen, so that
    // the run, its copies and the page all read it as a traction.
    if (g_calcModule == 1 && c.g_foundationKind == 3)
        g_FondationProf.MakeMinimumLoadsPulls();
    std::unique_ptr<CCalcul> calcul = MakeComputationForMode();
    if (!calcul || c.RunCalcKind() < 0 || c.RunCalcKind() > 2 || (c.RunCalcKind() != 0 && c.g_testKind == 5)) {
        // Pile groups and single laterally loaded piles on other tests are not computed; oedometric data
        // have no series.
        Warn(10270);
        return Fail(host);
    }
    if (c.g_testKind != 5 && !CheckSoundingDepth(host))
        return Fail(host);
    if (c.g_testKind == 5) {
        auto* oedo = dynamic_cast<CCalculRemblaiOedo*>(calcul.get());
        if (oedo == nullptr || !BuildOedometricSublayers(*oedo))
            return Fail(host);
    }
    bool ran = false;
    if (c.RunCalcKind() == 1)
        ran = RunSeriesCalculation(*calcul, host);
    else if (c.RunCalcKind() == 2)
        ran = RunProbabilisticCalculation(*calcul, host);
    else if (auto* pile = dynamic_cast<CCalculFondProf*>(calcul.get()); pile != nullptr && IsPileModelMode())
        ran = RunPileCalculationPerSounding(*pile, CurrentProject()) && CombinePileSoundingResults(*pile, CurrentProject());
    else {
        ran = RunDetailedCalculation(*calcul, namedAfter, &host);
        if (ran)
            SayPriebeOutsideChart();
    }
    if (!ran || !ResultsAreNumbers(host))
        return FailWithoutResults(host);
    if (!g_FeuilleResultat.sFichierContour.empty() && host.GeneratedFilesAreTemporary() && !contourIsUsers)
        document.AddGeneratedFile(g_FeuilleResultat.sFichierContour);
    host.HideProgress();
    PresentResults(host);
    if (!host.ResultPagesShowNumbers() || !ExportTablesHoldNumbers(host))
        return WithdrawResults(host);
    WriteResultsFile(document, host);
    return true;
}
