#include "tarvane/run/DepthLimits.h"

#include "tarvane/calc/deep/SectionCheck.h"
#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/model/FieldCaption.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/run/PileModelRun.h"
#include "tarvane/run/RunSupport.h"
#include "tarvane/run/SeriesCharts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// What bounds a length of the structure.
enum class Kind {
    Depth,     // a depth or a level, above or below the natural ground
    Thickness, // a thickness, a height, an embedment: never negative
    Plan,      // a width or a length in plan: never negative
};

// A length of the structure: the window and the field that show it, and what bounds it.
struct Limited {
    double value = 0.0;
    std::string window;
    std::string field;
    Kind kind = Kind::Depth;
    bool positive = false;  // the calculation divides by it (or has nothing to compute without it)
    bool setsDepth = false; // a plan size the depth the methods read grows with
    // The depth that the calculation itself reads per metre of this plan size below the level `readsFrom`,
    // where the sounding's required depth does not show it (Ple* averaged over 1.5 B under the cell or
    // the footing of stone columns and rigid inclusions).
    double readsBelow = 0.0;
    double readsFrom = 0.0;
    // The element or the layer the length is measured in, and how the message names it.
    double within = std::numeric_limits<double>::infinity();
    std::string withinName;
};

Limited& Add(std::vector<Limited>& out, double value, const std::string& window, const std::string& field, Kind kind)
{
    Limited& v = out.emplace_back();
    v.value = value;
    v.window = window;
    v.field = field;
    v.kind = kind;
    return v;
}

void Depth(std::vector<Limited>& out, double value, const std::string& window, const std::string& field)
{
    Add(out, value, window, field, Kind::Depth);
}

void Thickness(std::vector<Limited>& out, double value, const std::string& window, const std::string& field,
               bool positive = false)
{
    Add(out, value, window, field, Kind::Thickness).positive = positive;
}

void Plan(std::vector<Limited>& out, double value, const std::string& window, const std::string& field,
          bool positive, bool setsDepth = false)
{
    Limited& v = Add(out, value, window, field, Kind::Plan);
    v.positive = positive;
    v.setsDepth = setsDepth;
}

// A size over 1.5 times which Ple* is averaged below the depth `from`: the cell or the footing of stone
// columns and rigid inclusions below their head, the width of a pile below its toe (3 a, a = B / 2).
void PleWidth(std::vector<Limited>& out, double value, double from, const std::string& window,
              const std::string& field)
{
    Limited& v = Add(out, value, window, field, Kind::Plan);
    v.readsBelow = 1.5;
    v.readsFrom = from;
}

// A thickness within a length `within` that the message names `withinName`.
void Within(std::vector<Limited>& out, double value, double within, const std::string& withinName,
            const std::string& window, const std::string& field)
{
    Limited& v = Add(out, value, window, field, Kind::Thickness);
    v.within = within;
    v.withinName = withinName;
}

// A length measured from the head of an element along it: from 0 to the element's length.
void AlongElement(std::vector<Limited>& out, double value, double length, const std::string& window,
                  const std::string& field)
{
    Within(out, value, length, GetText(45706), window, field);
}

// The first reason a length cannot be computed, shown with its window, field and value; false then. A
// plan size is bounded only by the depth it makes the methods read (CheckDepthReadBelow).
bool Refused(const Limited& v)
{
    const bool plan = v.kind == Kind::Plan;
    if (!plan && std::isnan(v.value)) {
        ShowCalcWarning(45200, FormatText(45200, v.window.c_str(), v.field.c_str(), v.value, kDeepestDepth));
        return true;
    }
    if (v.positive && !(v.value > 0.0)) {
        ShowCalcWarning(45205, FormatText(45205, v.window.c_str(), v.field.c_str(), v.value));
        return true;
    }
    if (v.kind != Kind::Depth && v.value < 0.0) {
        ShowCalcWarning(45700, FormatText(45700, v.window.c_str(), v.field.c_str(), v.value));
        return true;
    }
    if (v.value > v.within) {
        ShowCalcWarning(45701,
                        FormatText(45701, v.window.c_str(), v.field.c_str(), v.value, v.withinName.c_str(), v.within));
        return true;
    }
    if (!plan && !(std::fabs(v.value) <= kDeepestDepth)) {
        ShowCalcWarning(45200, FormatText(45200, v.window.c_str(), v.field.c_str(), v.value, kDeepestDepth));
        return true;
    }
    return false;
}

void AddFooting(const CFondation& f, std::vector<Limited>& out)
{
    const std::string window = GetText(TextId(1850));
    // A footing without a width has no eccentricity to measure, no pressure and no settlement.
    Plan(out, f.dB, window, FieldCaption(f.nForme == 2 ? TextId(1869) : TextId(1867)), true, true);
    if (f.nForme == 1)
        Plan(out, f.dL, window, FieldCaption(TextId(1868)), true, true);
    Thickness(out, f.dHauteurEncastrement, window, FieldCaption(TextId(1851)));
    Depth(out, f.dProfondeurBase, window, FieldCaption(TextId(1768)));
    Thickness(out, f.dEncastrementCouchePorteuse, window, FieldCaption(TextId(1855)));
    // The raft is computed as a circle 14 times as wide as its thickness.
    if (f.bRadier) {
        const std::string raft = GetText(TextId(3140));
        Thickness(out, f.dEpaisseurRadierMin, raft, FieldCaption(TextId(3147)), true);
        if (f.bVarierEpaisseurRadier)
            Thickness(out, f.dEpaisseurRadierMax, raft, FieldCaption(TextId(3147)), true);
    }
}

void AddEmbankment(const CRemblai& r, const CConfigSortie& c, std::vector<Limited>& out)
{
    const std::string window = GetText(TextId(2180));
    Plan(out, r.dLargeurCrete, window, FieldCaption(TextId(2181)), false, true);
    Thickness(out, r.dHauteur, window, FieldCaption(TextId(2182)));
    // The slopes set the base: a slope almost flat gives a base beyond any sounding's reach.
    Plan(out, r.ComputeBaseWidth(), window, FieldCaption(TextId(2189)), false, true);
    if (!r.bInfini) {
        Plan(out, r.dLongueurCrete, window, FieldCaption(TextId(3002)), false, true);
        Plan(out, r.ComputeBaseLength(), window, FieldCaption(TextId(3003)), false, true);
    }
    if (r.bRisberme) {
        for (double width : r.dLargeurRisberme)
            Plan(out, width, window, FieldCaption(TextId(2197)), false, true);
        // A berm stands on the base of the embankment, below its crest.
        for (double height : r.dHauteurRisberme)
            Within(out, height, r.dHauteur, "« " + FieldCaption(TextId(2182)) + " »", window,
                   FieldCaption(TextId(2198)));
    }
    Depth(out, r.dProfondeurBase, window, FieldCaption(TextId(2185)));
    Thickness(out, r.dEpaisseurPurge, window, FieldCaption(TextId(2190)));
    Thickness(out, r.dEpaisseurCompressible, window, FieldCaption(TextId(2186)));
    if (r.bPrechargement)
        Thickness(out, r.dHauteurPrechargement, window, FieldCaption(TextId(3013)));
    Depth(out, c.dIntegrationDepth, GetText(TextId(2950)), FieldCaption(TextId(2966)));
}

// A pile, a rigid inclusion or a single pile as the deep-foundation window shows it: its levels and
// section, then the lengths measured along it.
void AddDeepElement(const CFondationProf& p, std::vector<Limited>& out)
{
    const std::string window = GetText(TextId(1720));
    const std::string levels = window + ", " + GetText(TextId(1820));
    Depth(out, p.GetHeadDepth(), levels, FieldCaption(TextId(1769)));
    Depth(out, p.dProfBase, levels, FieldCaption(TextId(1768)));
    Plan(out, p.dB, levels, FieldCaption(TextId(1756)), false, true);
    if (p.bLargeurBaseDifferente) {
        const std::string discontinuity = GetText(TextId(1940));
        Plan(out, p.dBBase, discontinuity, FieldCaption(TextId(1944)), false, true);
        Depth(out, p.dProfLargeurBase, discontinuity, FieldCaption(TextId(1942)));
        PleWidth(out, p.dBBase, p.dProfBase, discontinuity, FieldCaption(TextId(1944)));
    } else {
        PleWidth(out, p.dB, p.dProfBase, levels, FieldCaption(TextId(1756)));
    }
    // Lengths below the head, within the element (a head below its toe is refused with the section).
    const double length = std::max(p.dLongueur, 0.0);
    AlongElement(out, p.dHauteurFrottementNeglige, length, levels, FieldCaption(TextId(1763)));
    if (p.bEncastrementPorteur)
        AlongElement(out, p.dEncastrementPorteur, length, levels, FieldCaption(TextId(1761)));
    if (p.bTypeVariable) {
        // An interval that starts below the toe is never reached: its type is read nowhere. One that
        // starts at the toe gives the toe its type.
        const int intervals = std::clamp(p.nNbIntervalles, 0, CFondationProf::kMaxIntervalles);
        for (int k = 0; k < intervals; ++k) {
            const double start = p.dProfIntervalle[static_cast<std::size_t>(k)];
            if (std::isfinite(start) && start > length)
                continue;
            AlongElement(out, start, length, window + ", " + GetText(TextId(1760)), FieldCaption(TextId(1942)));
        }
    }
    if (p.bModuleVariable)
        for (const auto& point : p.vModuleProfondeur)
            Depth(out, point.first, GetText(TextId(2410)), FieldCaption(TextId(109)));
}

// The negative skin friction of a single pile: the fill, the water table and the limit of the
// calculation below the head; the spacings of a group of such piles.
void AddNegativeFriction(const CFondationProf& p, std::vector<Limited>& out)
{
    if (!p.bFrottementNegatif)
        return;
    const std::string tab = GetText(TextId(1720)) + ", " + GetText(TextId(1724));
    Thickness(out, p.dHauteurRemblai, tab, FieldCaption(TextId(1774)));
    if (p.bNappeFrottementNegatif)
        Depth(out, p.dProfNappeFrottementNegatif, tab, FieldCaption(TextId(1734)));
    if (p.bProfLimiteCalcul)
        AlongElement(out, p.dProfLimiteCalcul, std::max(p.dLongueur, 0.0), tab, FieldCaption(TextId(1733)));
    if (p.bFrottementNegatifGroupe) {
        Plan(out, p.dEntraxeFile, tab, FieldCaption(TextId(1732)), false);
        if (p.nFiles == 1)
            Plan(out, p.dEntraxeFilesVoisines, tab, FieldCaption(TextId(1731)), false);
    }
}

// The soil displacements imposed on a single lateral pile, case by case (each a tab of the load window
// named after the case): the depths of their points.
void AddSoilDisplacements(const CFondationProf& p, std::vector<Limited>& out)
{
    for (const CCasDeplacementSol& soilCase : p.vCasDeplacementSol)
        for (const auto& point : soilCase.vPoints)
            Depth(out, point.first, GetText(TextId(1350)) + ", " + soilCase.sNom, FieldCaption(TextId(109)));
}

void AddStoneColumns(const CColonneBallastees& c, std::vector<Limited>& out)
{
    const std::string window = GetText(TextId(1500));
    if (c.bDiametreConstant)
        Plan(out, c.dDiametre, window, FieldCaption(TextId(1509)), false, true);
    Thickness(out, c.dLongueur, window, FieldCaption(TextId(1512)));
    Thickness(out, c.dEncastrementFondation, window, FieldCaption(TextId(1510)));
    Depth(out, c.dProfondeurTF, window, FieldCaption(TextId(1518)));
    Depth(out, c.dProfondeurSubstratum, window, FieldCaption(TextId(1523)));
    // Ple* is read below the base of the footing or of the raft the columns stand under.
    const double base = c.dProfondeurTF + c.dEncastrementFondation;
    if (c.bSousSemelle) {
        Plan(out, c.dLargeurFondation, window, FieldCaption(TextId(1511)), false, true);
        PleWidth(out, c.dLargeurFondation, base, window, FieldCaption(TextId(1511)));
        Plan(out, c.dLongueurFondation, window, FieldCaption(TextId(2006)), false);
    } else {
        PleWidth(out, c.dTailleMaille, base, window, FieldCaption(TextId(1513)));
    }
}

void AddInclusions(const CInclusionRigide& i, std::vector<Limited>& out)
{
    AddDeepElement(i, out);
    const std::string platform = GetText(TextId(1720)) + ", " + GetText(TextId(3254));
    Thickness(out, i.dEpaisseurMatelas, platform, FieldCaption(TextId(3244)));
    PleWidth(out, i.dMailleX, i.GetHeadDepth(), platform, FieldCaption(TextId(3241)));
    Plan(out, i.dMailleY, platform, FieldCaption(TextId(3255)), false);
    Plan(out, i.dLargeurSemelleX, platform, FieldCaption(TextId(42806)), false);
    Plan(out, i.dLongueurSemelleY, platform, FieldCaption(TextId(3259)), false);
}

void AddPileGroup(const CGroupePieux& g, std::vector<Limited>& out)
{
    const std::string window = GetText(TextId(1960));
    Depth(out, g.dProfondeurBase, window, FieldCaption(TextId(1962)));
    Thickness(out, g.dHauteurSemelle, window, FieldCaption(TextId(1966)));
    Plan(out, g.dBSemelle, window, FieldCaption(g.CapIsCircular() ? TextId(2004) : TextId(2005)), false);
    if (!g.CapIsCircular())
        Plan(out, g.dLSemelle, window, FieldCaption(TextId(2006)), false);
    const int piles = std::min(g.nNbPieux, static_cast<int>(g.vPieux.size()));
    for (int k = 0; k < piles; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const CFondationProf& p = g.vPieux[i];
        const std::string pile = window + ", " + FormatText(45203, k + 1);
        Depth(out, p.dLongueur, pile, FieldCaption(TextId(1986)));
        // Its toe, below the cap's base.
        Depth(out, g.dProfondeurBase + p.dLongueur, pile, FieldCaption(TextId(1768)));
        Plan(out, p.dB, pile, FieldCaption(TextId(1944)), false, true);
        PleWidth(out, p.dB, g.dProfondeurBase + p.dLongueur, pile, FieldCaption(TextId(1944)));
        if (i < g.vPositions.size()) {
            // Where the pile's head lies under the cap, either way from its centre.
            Plan(out, std::fabs(g.vPositions[i].dX), pile, GetText(TextId(1981)), false);
            Plan(out, std::fabs(g.vPositions[i].dY), pile, GetText(TextId(1982)), false);
        }
        if (p.bEncastrementPorteur)
            AlongElement(out, p.dEncastrementPorteur, std::max(p.dLongueur, 0.0), pile, FieldCaption(TextId(2028)));
    }
}

// The range of a series that varies a depth or a length replaces its value run after run.
void AddSeriesRange(const CConfigSortie& c, std::vector<Limited>& out)
{
    if (c.RunCalcKind() != 1)
        return;
    const std::string window = GetText(TextId(1600));
    const auto add = [&](int code, double from, double to) {
        // The parameter's own name: "B (largeur)" keeps its words in parentheses.
        for (double value : {from, to}) {
            if (code == kSeriesParamL || code == kSeriesParamD || code == kSeriesParamBase)
                Depth(out, value, window, GetText(code));
            else if (code == kSeriesParamB)
                Plan(out, value, window, GetText(code), false, true);
            else if (code == kSeriesParamE)
                Plan(out, value, window, GetText(code), false);
        }
    };
    add(c.nSeriesParam1, c.dSeriesMin1, c.dSeriesMax1);
    if (c.bSeriesParam2)
        add(c.nSeriesParam2, c.dSeriesMin2, c.dSeriesMax2);
}

// A sounding as its messages name it: its name, or its number when it has none.
std::string SoundingName(const std::string& name, std::size_t index)
{
    return name.empty() ? std::to_string(index + 1) : name;
}

bool CheckSoundingDepths(int module, int test, int structure)
{
    if (test == 5) {
        for (std::size_t s = 0; s < g_soundingsOedo.size(); ++s) {
            const CValOedo& sounding = g_soundingsOedo[s];
            double bottom = 0.0;
            for (int k = 0; k < sounding.Count(); ++k) {
                bottom += sounding.vEpaisseur[static_cast<std::size_t>(k)];
                if (!(std::fabs(bottom) <= kDeepestDepth)) {
                    ShowCalcWarning(45204,
                         FormatText(45204, SoundingName(sounding.sNom, s).c_str(), k + 1, bottom, kDeepestDepth));
                    return false;
                }
            }
        }
        return true;
    }
    const std::vector<CValPressio>& soundings =
        g_DonneesGenerales.GetSoundings(SoundingKindOfMode(module, test, structure));
    for (std::size_t s = 0; s < soundings.size(); ++s) {
        const CValPressio& sounding = soundings[s];
        for (int k = 0; k < sounding.Count(); ++k) {
            const double z = sounding.vProfondeur[static_cast<std::size_t>(k)];
            if (!(std::fabs(z) <= kDeepestDepth)) {
                ShowCalcWarning(45201,
                                FormatText(45201, SoundingName(sounding.sNom, s).c_str(), k + 1, z, kDeepestDepth));
                return false;
            }
        }
    }
    return true;
}

// The depth the methods read below a structure grows with its plan size (2.5 B under a footing, half the
// base under an embankment, 1.5 B below a pile's toe or under the cell of stone columns or inclusions):
// a size that sends it more than kDeepestDepth below
// the structure's deepest level is refused by that size, the largest of those the depth grows with.
bool CheckDepthReadBelow(const std::vector<Limited>& values)
{
    double level = 0.0;
    for (const Limited& v : values)
        if (v.kind == Kind::Depth)
            level = std::max(level, v.value);
    for (const Limited& v : values)
        if (v.readsBelow * v.value > kDeepestDepth) {
            ShowCalcWarning(45703, FormatText(45703, v.window.c_str(), v.field.c_str(), v.value,
                                              v.readsFrom + v.readsBelow * v.value, kDeepestDepth));
            return false;
        }
    const RequiredDepth required = ComputeRequiredDepth();
    if (required.depth - level <= kDeepestDepth)
        return true;
    const Limited* widest = nullptr;
    for (const Limited& v : values)
        if (v.setsDepth && (widest == nullptr || v.value > widest->value))
            widest = &v;
    if (widest == nullptr)
        return true;
    ShowCalcWarning(45703, FormatText(45703, widest->window.c_str(), widest->field.c_str(), widest->value,
                                      required.depth, kDeepestDepth));
    return false;
}

} // namespace

bool CheckDepthsAndLengths()
{
    const CConfigSortie& c = g_ConfigSortie;
    const int module = g_calcModule;
    const int test = c.g_testKind;
    const int structure = c.g_foundationKind;
    std::vector<Limited> values;
    if (module == 0 && structure == 0) {
        AddFooting(g_Fondation, values);
    } else if (module == 0 && structure == 1) {
        AddEmbankment(g_Remblai, c, values);
    } else if (module == 1 && (structure == 3 || structure == 6)) {
        AddDeepElement(g_FondationProf, values);
        if (structure == 3)
            AddNegativeFriction(g_FondationProf, values);
        else
            AddSoilDisplacements(g_FondationProf, values);
    } else if (module == 1 && structure == 2) {
        AddStoneColumns(g_ColonneBallastees, values);
    } else if (module == 1 && structure == 4) {
        AddInclusions(g_InclusionRigide, values);
    } else if (module == 1 && structure == 5) {
        AddPileGroup(g_GroupePieux, values);
    }
    AddSeriesRange(c, values);
    for (const Limited& v : values)
        if (Refused(v))
            return false;
    return CheckSoundingDepths(module, test, structure) && CheckDepthReadBelow(values);
}

namespace {

// The stiffnesses of a pile of a group, which the group's solve divides by: its inertias, the modulus of
// each load duration its cases use, and the shear modulus E / 2(1 + nu) of its torsion.
bool CheckGroupPileStiffness(const CGroupePieux& group, const CFondationProf& p, const std::string& pile)
{
    const std::string modulus = GetText(TextId(2018)) + " ";
    bool shortTerm = false, longTerm = false;
    for (int k = 0; k < group.GetLoadCaseCount(); ++k) {
        const auto i = static_cast<std::size_t>(k);
        const bool isLong = i < group.vnOptionCas.size() && group.vnOptionCas[i] == 1;
        (isLong ? longTerm : shortTerm) = true;
    }
    if (!CheckPositive(p.dIw, pile, GetText(TextId(2014)) + " " + GetText(TextId(2015))) ||
        !CheckPositive(p.dIv, pile, GetText(TextId(2014)) + " " + GetText(TextId(2016))) ||
        !CheckPositive(p.dIt, pile, GetText(TextId(2014)) + " " + GetText(TextId(2017))) ||
        (shortTerm && !CheckPositive(p.dEyCourtTerme, pile, modulus + GetText(TextId(2019)))) ||
        (longTerm && !CheckPositive(p.dEyLongTerme, pile, modulus + GetText(TextId(2020)))))
        return false;
    if (!(p.dSection4 > -1.0 && p.dSection4 <= 0.5)) {
        ShowCalcWarning(45704, FormatText(45704, pile.c_str(), GetText(TextId(1998)).c_str(), p.dSection4));
        return false;
    }
    return true;
}

// A modulus the load-settlement curve divides by, with the reason it is needed when it is not above zero.
bool CheckCurveModulus(double value, const std::string& window, const std::string& field)
{
    if (value > 0.0)
        return true;
    ShowCalcWarning(46100, FormatText(46100, window.c_str(), field.c_str(), value));
    return false;
}

// The load-settlement curve of a pile or an inclusion divides by Young's modulus of the element between
// the depths `top` and `bottom` (below the natural ground): the single modulus, or each point of its
// table that a depth there reads (the first point at or below the depth, the last one below the table).
bool CheckElementModulus(const CFondationProf& p, double top, double bottom)
{
    const std::string window = GetText(TextId(1720)) + ", " + GetText(TextId(1820));
    if (!p.bModuleVariable || p.vModuleProfondeur.empty())
        return CheckCurveModulus(p.dModuleYoung, window, FieldCaption(TextId(1765)));
    const auto& table = p.vModuleProfondeur;
    std::size_t first = 0;
    while (first + 1 < table.size() && !(table[first].first >= top))
        ++first;
    for (std::size_t k = first; k < table.size(); ++k) {
        const std::string point =
            GetText(TextId(2410)) + ", " + FormatText(46403, static_cast<int>(k) + 1, table[k].first);
        if (!CheckCurveModulus(table[k].second, point, FieldCaption(TextId(1765))))
            return false;
        if (table[k].first >= bottom)
            break;
    }
    return true;
}

// The soil's modulus along a pile, which the load-settlement curve's friction and tip laws take as their
// stiffness: the pressuremeter modulus E, or qc times the ratio Em/qc of a static penetrometer sounding.
// The points read are those from the last one at or above the head to the first one at or below the toe
// (a depth between two points reads both); those of every sounding the run computes on.
bool CheckSoilModulusAlongPile(const CFondationProf& p, int test)
{
    const int kind = test == 0 ? 5 : 6;
    const int column = test == 0 ? 2 : 3;
    const std::string field = FieldCaption(TextId(test == 0 ? 37218 : 2444));
    const std::vector<CValPressio>& soundings = g_DonneesGenerales.GetSoundings(kind);
    const int current = CurrentProject().currentSounding[static_cast<std::size_t>(kind)];
    const double head = p.GetHeadDepth();
    const double toe = p.dProfBase;
    for (std::size_t s = 0; s < soundings.size(); ++s) {
        if (!IsPileModelMode() && static_cast<int>(s) != current)
            continue;
        const CValPressio& sounding = soundings[s];
        const int n = sounding.Count();
        int first = 0;
        while (first + 1 < n && sounding.vProfondeur[static_cast<std::size_t>(first + 1)] <= head)
            ++first;
        for (int k = first; k < n; ++k) {
            const double value = sounding.GetValueAtPoint(k, column);
            const double depth = sounding.vProfondeur[static_cast<std::size_t>(k)];
            if (!(value > 0.0)) {
                ShowCalcWarning(46101, FormatText(46101, SoundingName(sounding.sNom, s).c_str(), k + 1, depth,
                                                  field.c_str(), value));
                return false;
            }
            if (depth >= toe)
                break;
        }
    }
    return true;
}

// Whether the run computes the load-settlement curve of a pile: under any settlement load but zero. Left
// to the calculation (the loads to check not given), the load is the design resistance chosen, which
// a pile with a capacity has.
bool PileCurveComputed(const CFondationProf& p)
{
    return !p.bVerifierCharges || p.dChargeTassement != 0.0;
}

// Whether it computes the curve of a rigid inclusion: with the option on, under a load of the cell.
bool InclusionCurveComputed(const CInclusionRigide& i, const CConfigSortie& c)
{
    return c.bCpPieuPressioFZ && i.dMailleX * i.dMailleY * i.dChargeRepartie != 0.0;
}

} // namespace

bool CheckPileSections()
{
    const CConfigSortie& c = g_ConfigSortie;
    if (g_calcModule != 1)
        return true;
    const int structure = c.g_foundationKind;
    if (structure == 5) {
        CGroupePieux group = g_GroupePieux;
        group.UpdatePileToeDepths();
        const int piles = std::min(group.nNbPieux, static_cast<int>(group.vPieux.size()));
        for (int k = 0; k < piles; ++k) {
            const auto i = static_cast<std::size_t>(k);
            const std::string pile = GetText(TextId(1960)) + ", " + FormatText(45203, k + 1);
            if (!CheckDeepSection(group.vPieux[i], pile) || !CheckGroupPileStiffness(group, group.vPieux[i], pile))
                return false;
            // The depths along a pile are its vertical depths over the sine of its inclination: a pile
            // that does not go down has none.
            const double angle = i < group.vAngleHorizontal.size() ? group.vAngleHorizontal[i] : 90.0;
            if (!(angle > 0.0 && angle < 180.0)) {
                ShowCalcWarning(45210, FormatText(45210, pile.c_str(), FieldCaption(TextId(1984)).c_str(), angle));
                return false;
            }
        }
        return true;
    }
    // The load-settlement curves of piles (pressuremeter and static penetrometer) and of rigid inclusions
    // read the moduli only where they are computed: a pile without a settlement load, an inclusion without
    // the option or without a load on its cell has none, and a new project's modulus of 0 is not read.
    if (structure == 4) {
        const CInclusionRigide& i = g_InclusionRigide;
        // The inclusion's own modulus is taken at its head; the platform above has its own.
        return !(c.g_testKind == 0 && InclusionCurveComputed(i, c)) ||
               CheckElementModulus(i, i.GetHeadDepth(), i.GetHeadDepth());
    }
    if (structure != 3 && structure != 6)
        return true;
    const std::string window = GetText(TextId(1720));
    const CFondationProf& p = g_FondationProf;
    const bool curve = structure == 3 && (c.g_testKind == 0 || c.g_testKind == 1) && PileCurveComputed(p);
    if (!CheckDeepSection(p, window) ||
        (curve && (!CheckElementModulus(p, p.GetHeadDepth(), p.dProfBase) || !CheckSoilModulusAlongPile(p, c.g_testKind))))
        return false;
    // A series starts at its minimum: a width or a length of zero there would give no section.
    if (c.RunCalcKind() == 1) {
        const std::string series = GetText(TextId(1600));
        const auto lowest = [&](int code, double from, double to) {
            return !(code == kSeriesParamB || code == kSeriesParamL) ||
                   CheckPositive(std::min(from, to), series, GetText(code));
        };
        if (!lowest(c.nSeriesParam1, c.dSeriesMin1, c.dSeriesMax1) ||
            (c.bSeriesParam2 && !lowest(c.nSeriesParam2, c.dSeriesMin2, c.dSeriesMax2)))
            return false;
    }
    return true;
}
