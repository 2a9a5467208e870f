#include "tarvane/run/ChoiceCodes.h"

#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/model/FieldCaption.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kStandardNF = 10;
constexpr int kSeismicSituation = 5;

// A code the calculation reads: the window and the field that choose it, and the codes of their list.
struct Choice {
    int code = 0;
    std::string window;
    std::string field;
    int first = 0;
    int last = 0;
};

using Choices = std::vector<Choice>;

std::string LoadCase(int windowId, int i)
{
    return GetText(windowId) + ", " + FormatText(46401, i + 1);
}

int At(const std::vector<int>& codes, int i)
{
    return codes[static_cast<std::size_t>(i)];
}

// Design situations 0 to 5 (ELS quasi-permanent to ELU seismic) under NF P 94-261, limit states 0 (ELS)
// and 1 (ELU) under the other standards.
void AddFooting(const CFondation& f, const CDonneesGenerales& g, int standard, Choices& out)
{
    if (!f.bChargesSaisies)
        return;
    const bool nf = standard == kStandardNF;
    const std::vector<int>& codes = nf ? f.vSituation : f.vEtatLimite;
    const int cases = std::min(f.GetLoadCaseCount(), static_cast<int>(codes.size()));
    bool seismic = false;
    for (int i = 0; i < cases; ++i) {
        out.push_back({At(codes, i), LoadCase(TextId(1390), i), GetText(TextId(1378)), 0, nf ? 5 : 1});
        seismic = seismic || (nf && At(codes, i) == kSeismicSituation);
    }
    // The ground types A to E of the seismic bearing.
    if (seismic)
        out.push_back({g.nTypeSolSismique, GetText(TextId(3120)), FieldCaption(TextId(3134)), 0, 4});
}

// The situation (0 to 5) and the duration (short term, long term, seismic) of each case of a laterally
// loaded pile.
void AddPileLoadCases(int windowId, const std::vector<int>& situations, const std::vector<int>& durations,
                      int cases, Choices& out)
{
    for (int i = 0; i < cases; ++i) {
        if (i < static_cast<int>(situations.size()))
            out.push_back({At(situations, i), LoadCase(windowId, i), GetText(TextId(1338)), 0, 5});
        if (i < static_cast<int>(durations.size()))
            out.push_back({At(durations, i), LoadCase(windowId, i), GetText(TextId(1346)), 0, 2});
    }
}

// A head free, fixed, supported or fixed with free translation (0 to 3); a toe free, fixed or hinged
// (0 to 2).
void AddSingleLateralPile(const CFondationProf& p, Choices& out)
{
    const std::string window = GetText(TextId(1720));
    out.push_back({p.nLiaisonTete, window, GetText(TextId(1974)), 0, 3});
    out.push_back({p.nLiaisonPied, window, GetText(TextId(1975)), 0, 2});
    AddPileLoadCases(TextId(1350), p.vnTypeCas, p.vnTypeCas2, p.GetLoadCaseCount(), out);
}

void AddPileGroup(const CGroupePieux& group, Choices& out)
{
    // The cap's analysis sets each pile's head; its toe is the group's choice, stored with every pile.
    for (int k = 0; k < group.nNbPieux && k < static_cast<int>(group.vPieux.size()); ++k)
        out.push_back({group.vPieux[static_cast<std::size_t>(k)].nLiaisonPied, GetText(TextId(1960)),
                       GetText(TextId(1975)), 0, 2});
    AddPileLoadCases(TextId(1310), group.vnSituation, group.vnOptionCas, group.GetLoadCaseCount(), out);
}

bool Refused(const Choice& c)
{
    if (c.code >= c.first && c.code <= c.last)
        return false;
    ShowCalcWarning(47450, FormatText(47450, c.window.c_str(), c.field.c_str(), c.code, c.first, c.last));
    return true;
}

} // namespace

bool CheckChoiceCodes()
{
    const CConfigSortie& c = g_ConfigSortie;
    const int module = g_calcModule;
    const int structure = c.g_foundationKind;
    Choices choices;
    if (module == 0 && structure == 0)
        AddFooting(g_Fondation, g_DonneesGenerales, c.g_standard, choices);
    else if (module == 1 && structure == 5)
        AddPileGroup(g_GroupePieux, choices);
    else if (module == 1 && structure == 6)
        AddSingleLateralPile(g_FondationProf, choices);
    return std::none_of(choices.begin(), choices.end(), Refused);
}
