#include "tarvane/run/DepthLimits.h"

#include "tarvane/calc/deep/SectionCheck.h"
#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/model/FieldCaption.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/RunSupport.h"
#include "tarvane/run/SeriesCharts.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A depth or length of the structure: the window and the field that show it.
struct Limited {
    double value;
    std::string window;
    std::string field;
};

bool Beyond(double value)
{
    return !(std::fabs(value) <= kDeepestDepth);
}

void AddFooting(const CFondation& f, std::vector<Limited>& out)
{
    const std::string window = GetText(TextId(1850));
    out.push_back({f.dB, window, FieldCaption(f.nForme == 2 ? TextId(1869) : TextId(1867))});
    if (f.nForme == 1)
        out.push_back({f.dL, window, FieldCaption(TextId(1868))});
    out.push_back({f.dHauteurEncastrement, window, FieldCaption(TextId(1851))});
    out.push_back({f.dProfondeurBase, window, FieldCaption(TextId(1768))});
    out.push_back({f.dEncastrementCouchePorteuse, window, FieldCaption(TextId(1855))});
    // The raft is computed as a circle 14 times as wide as its thickness.
    if (f.bRadier) {
        const std::string raft = GetText(TextId(3140));
        out.push_back({f.dEpaisseurRadierMin, raft, FieldCaption(TextId(3147))});
        if (f.bVarierEpaisseurRadier)
            out.push_back({f.dEpaisseurRadierMax, raft, FieldCaption(TextId(3147))});
    }
}

void AddEmbankment(const CRemblai& r, const CConfigSortie& c, std::vector<Limited>& out)
{
    const std::string window = GetText(TextId(2180));
    out.push_back({r.dLargeurCrete, window, FieldCaption(TextId(2181))});
    out.push_back({r.dHauteur, window, FieldCaption(TextId(2182))});
    // The slopes set the base: a slope almost flat gives a base beyond any sounding's reach.
    out.push_back({r.ComputeBaseWidth(), window, FieldCaption(TextId(2189))});
    if (!r.bInfini) {
        out.push_back({r.dLongueurCrete, window, FieldCaption(TextId(3002))});
        out.push_back({r.ComputeBaseLength(), window, FieldCaption(TextId(3003))});
    }
    if (r.bRisberme) {
        for (double width : r.dLargeurRisberme)
            out.push_back({width, window, FieldCaption(TextId(2197))});
        for (double height : r.dHauteurRisberme)
            out.push_back({height, window, FieldCaption(TextId(2198))});
    }
    out.push_back({r.dProfondeurBase, window, FieldCaption(TextId(2185))});
    out.push_back({r.dEpaisseurPurge, window, FieldCaption(TextId(2190))});
    out.push_back({r.dEpaisseurCompressible, window, FieldCaption(TextId(2186))});
    if (r.bPrechargement)
        out.push_back({r.dHauteurPrechargement, window, FieldCaption(TextId(3013))});
    out.push_back({c.dIntegrationDepth, GetText(TextId(2950)), FieldCaption(TextId(2966))});
}

// A pile, a rigid inclusion or a single pile as the deep-foundation window shows it.
void AddDeepElement(const CFondationProf& p, std::vector<Limited>& out)
{
    const std::string window = GetText(TextId(1720));
    out.push_back({p.GetHeadDepth(), window, FieldCaption(TextId(1769))});
    out.push_back({p.dProfBase, window, FieldCaption(TextId(1768))});
    out.push_back({p.dB, window, FieldCaption(TextId(1756))});
    if (p.bLargeurBaseDifferente)
        out.push_back({p.dBBase, GetText(TextId(1940)), FieldCaption(TextId(1944))});
}

void AddStoneColumns(const CColonneBallastees& c, std::vector<Limited>& out)
{
    const std::string window = GetText(TextId(1500));
    if (c.bDiametreConstant)
        out.push_back({c.dDiametre, window, FieldCaption(TextId(1509))});
    out.push_back({c.dLongueur, window, FieldCaption(TextId(1512))});
    out.push_back({c.dEncastrementFondation, window, FieldCaption(TextId(1510))});
    out.push_back({c.dProfondeurTF, window, FieldCaption(TextId(1518))});
    out.push_back({c.dProfondeurSubstratum, window, FieldCaption(TextId(1523))});
    if (c.bSousSemelle) {
        out.push_back({c.dLargeurFondation, window, FieldCaption(TextId(1511))});
        out.push_back({c.dLongueurFondation, window, FieldCaption(TextId(2006))});
    } else {
        out.push_back({c.dTailleMaille, window, FieldCaption(TextId(1513))});
    }
}

void AddInclusions(const CInclusionRigide& i, std::vector<Limited>& out)
{
    AddDeepElement(i, out);
    const std::string window = GetText(TextId(1720));
    out.push_back({i.dEpaisseurMatelas, window, FieldCaption(TextId(3244))});
    out.push_back({i.dMailleX, window, FieldCaption(TextId(3241))});
    out.push_back({i.dMailleY, window, FieldCaption(TextId(3255))});
    out.push_back({i.dLargeurSemelleX, window, FieldCaption(TextId(42806))});
    out.push_back({i.dLongueurSemelleY, window, FieldCaption(TextId(3259))});
}

void AddPileGroup(const CGroupePieux& g, std::vector<Limited>& out)
{
    const std::string window = GetText(TextId(1960));
    out.push_back({g.dProfondeurBase, window, FieldCaption(TextId(1962))});
    out.push_back({g.dHauteurSemelle, window, FieldCaption(TextId(1966))});
    out.push_back({g.dBSemelle, window, FieldCaption(g.nFormeSemelle == 2 ? TextId(2004) : TextId(2005))});
    if (g.nFormeSemelle != 2)
        out.push_back({g.dLSemelle, window, FieldCaption(TextId(2006))});
    const int piles = std::min(g.nNbPieux, static_cast<int>(g.vPieux.size()));
    for (int k = 0; k < piles; ++k) {
        const CFondationProf& p = g.vPieux[static_cast<std::size_t>(k)];
        const std::string pile = window + ", " + FormatText(45203, k + 1);
        out.push_back({p.dLongueur, pile, FieldCaption(TextId(1986))});
        out.push_back({p.dB, pile, FieldCaption(TextId(1944))});
    }
}

// The range of a series that varies a depth or a length replaces its value run after run.
void AddSeriesRange(const CConfigSortie& c, std::vector<Limited>& out)
{
    if (c.RunCalcKind() != 1)
        return;
    const std::string window = GetText(TextId(1600));
    const auto add = [&](int code, double from, double to) {
        if (code == kSeriesParamE || code == kSeriesParamL || code == kSeriesParamB || code == kSeriesParamD ||
            code == kSeriesParamBase) {
            // The parameter's own name: "B (largeur)" keeps its words in parentheses.
            out.push_back({from, window, GetText(code)});
            out.push_back({to, window, GetText(code)});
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
                if (Beyond(bottom)) {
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
            if (Beyond(z)) {
                ShowCalcWarning(45201,
                                FormatText(45201, SoundingName(sounding.sNom, s).c_str(), k + 1, z, kDeepestDepth));
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool CheckDepthsAndLengths()
{
    const CConfigSortie& c = g_ConfigSortie;
    const int module = g_calcModule;
    const int test = c.g_testKind;
    const int structure = c.g_foundationKind;
    std::vector<Limited> values;
    if (module == 0 && structure == 0)
        AddFooting(g_Fondation, values);
    else if (module == 0 && structure == 1)
        AddEmbankment(g_Remblai, c, values);
    else if (module == 1 && (structure == 3 || structure == 6))
        AddDeepElement(g_FondationProf, values);
    else if (module == 1 && structure == 2)
        AddStoneColumns(g_ColonneBallastees, values);
    else if (module == 1 && structure == 4)
        AddInclusions(g_InclusionRigide, values);
    else if (module == 1 && structure == 5)
        AddPileGroup(g_GroupePieux, values);
    AddSeriesRange(c, values);
    for (const Limited& v : values)
        if (Beyond(v.value)) {
            ShowCalcWarning(45200, FormatText(45200, v.window.c_str(), v.field.c_str(), v.value, kDeepestDepth));
            return false;
        }
    return CheckSoundingDepths(module, test, structure);
}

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
            if (!CheckDeepSection(group.vPieux[i], pile))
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
    if (structure != 3 && structure != 6)
        return true;
    const std::string window = GetText(TextId(1720));
    if (!CheckDeepSection(g_FondationProf, window))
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
