/*
 * Describes a deep foundation element and answers questions about it at a given depth: section,
 * modulus and pile type. Section values come from user formulas, so EvaluateSectionFormulas has to
 * run before the area and perimeter lookups mean anything. Depths passed in share the datum of
 * dProfBase, whereas pile type intervals are stored from the head, at dProfBase - dLongueur. The
 * modulus and interval tables are searched in ascending order, which the adding methods restore
 * after each insertion. Load cases lie in five parallel lists that are extended, cut and emptied
 * together.
 */
#include "tarvane/model/FondationProf.h"

#include "tarvane/model/Constants.h"
#include "tarvane/model/SectionFormula.h"
#include "tarvane/model/TextTable.h"

#include <algorithm>
#include <cmath>


void CFondationProf::Init()
{
    // Everything else is the project's and starts again from its construction value, so a new project
    // never shows the last one's lateral data, inclusion model or levels. What Init keeps lives through
    // the session: the section values the formulas recompute, and the element's place on the sketch.
    const double aire = dAire;
    const double perimetre = dPerimetre;
    const CRectangle croquis = rcCroquis;

    // The assignment overwrites the whole object, hence the copies taken above. The base section
    // values are not among them and return to their construction values until the formulas are
    // evaluated again.
    static_cast<CFondationProf&>(*this) = CFondationProf();

    dAire = aire;
    dPerimetre = perimetre;
    rcCroquis = croquis;
}

void CFondationProf::EvaluateSectionFormulas()
{
    // Results are gathered in locals and stored only once every needed formula has succeeded, so
    // the members never mix new and old values.
    double perimetre = 0.0, aire = 0.0, bBase = 0.0, perimetreBase = 0.0, aireBase = 0.0;
    bool ok = EvaluateSectionFormula(sFormulePerimetre, dB, dL, perimetre) &&
              EvaluateSectionFormula(sFormuleAire, dB, dL, aire);
    // The enlarged base reuses the shaft's perimeter and area formulas with bBase in place of dB,
    // so its width has to be evaluated first; && stops at the first failure.
    if (ok && bLargeurBaseDifferente)
        ok = EvaluateSectionFormula(sFormuleLargeurBase, dB, dL, bBase) &&
             EvaluateSectionFormula(sFormulePerimetre, bBase, dL, perimetreBase) &&
             EvaluateSectionFormula(sFormuleAire, bBase, dL, aireBase);
    // One bad formula zeroes all five values, including those that evaluated correctly, so no
    // stale section remains.
    if (!ok) {
        dBBase = dAire = dPerimetre = dAireBase = dPerimetreBase = 0.0;
        return;
    }
    dPerimetre = perimetre;
    dAire = aire;
    if (bLargeurBaseDifferente) {
        dBBase = bBase;
        dPerimetreBase = perimetreBase;
        dAireBase = aireBase;
    }
}

double CFondationProf::GetAreaAtDepth(double z) const
{
    // The head is at dProfBase - dLongueur: with a base at 12 and a length of 10, the pile spans 2
    // to 12. The 0.0001 margin still gives an area at a base depth that rounding has pushed
    // slightly past 12.
    if (z < dProfBase - dLongueur || z > dProfBase + 0.0001)
        return 0.0;
    // The comparison is strict, so at dProfLargeurBase itself the shaft section still applies.
    if (bLargeurBaseDifferente && z > dProfLargeurBase)
        return dAireBase;
    return dAire;
}

double CFondationProf::GetPerimeterAtDepth(double z) const
{
    // Both ends are included, without the margin that the area lookup allows at the base.
    if (z < dProfBase - dLongueur || z > dProfBase)
        return 0.0;
    if (bLargeurBaseDifferente && z > dProfLargeurBase)
        return dPerimetreBase;
    return dPerimetre;
}

double CFondationProf::GetWidthAtDepth(double z) const
{
    if (z < dProfBase - dLongueur || z > dProfBase)
        return 0.0;
    if (bLargeurBaseDifferente && z > dProfLargeurBase)
        return dBBase;
    return dB;
}

// Dimensions are multiplied by 100, so metres give a result in cm4. Here dL is the cubed side: dB
// = 0.5 and dL = 1 give 50 * 100^3 / 12, about 4,166,667. A circular section uses dB alone, as its
// diameter.
bool CFondationProf::ComputeInertiaIw(double& iw) const
{
    const double d = 100.0 * dB;
    const double w = 100.0 * dL;
    iw = bSectionCirculaire ? kPi * std::pow(d, 4) / 64.0 : d * w * w * w / 12.0;
    return true;
}

// Same scaling, with dB as the cubed side: 0.5 by 1 gives 100 * 50^3 / 12, about 1,041,667.
bool CFondationProf::ComputeInertiaIv(double& iv) const
{
    const double d = 100.0 * dB;
    const double w = 100.0 * dL;
    iv = bSectionCirculaire ? kPi * std::pow(d, 4) / 64.0 : w * d * d * d / 12.0;
    return true;
}

// This is the sum of Iw and Iv, the polar moment of the section: 0.5 by 1 gives about 5,208,333.
bool CFondationProf::ComputeTorsionIt(double& it) const
{
    const double d = 100.0 * dB;
    const double w = 100.0 * dL;
    it = bSectionCirculaire ? 2.0 * kPi * std::pow(d, 4) / 64.0 : (d * d * d * w + w * w * w * d) / 12.0;
    return true;
}

bool CFondationProf::AddYoungModulusPoint(double depth, double modulus)
{
    // Depths are compared exactly; a repeated depth is refused and the modulus already stored
    // there is kept.
    for (const auto& point : vModuleProfondeur)
        if (point.first == depth)
            return false;
    vModuleProfondeur.emplace_back(depth, modulus);
    // GetYoungModulusFromTable takes the first point that reaches z, so the table must stay
    // ascending.
    std::stable_sort(vModuleProfondeur.begin(), vModuleProfondeur.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return true;
}

double CFondationProf::GetYoungModulusAtDepth(double z) const
{
    if (bModuleVariable && !vModuleProfondeur.empty())
        return GetYoungModulusFromTable(z);
    return dModuleYoung;
}

double CFondationProf::GetYoungModulusFromTable(double z) const
{
    if (vModuleProfondeur.empty())
        return dModuleYoung;
    // A step function without interpolation: each modulus holds from the previous point down to
    // its own depth. With points (5, 10000) and (10, 20000), z = 5 gives 10000 and z = 7 gives
    // 20000.
    for (const auto& point : vModuleProfondeur)
        if (point.first >= z)
            return point.second;
    // Below the deepest point its modulus carries on.
    return vModuleProfondeur.back().second;
}

void CFondationProf::MakeMinimumLoadsPulls()
{
    for (int load : {CHARGE_ELU_FOND_MIN, CHARGE_ELU_ACC_MIN, CHARGE_ELS_RARE_MIN, CHARGE_ELS_QP_MIN,
                     CHARGE_ELU_SISM_MIN}) {
        Charge& c = aCharges[static_cast<std::size_t>(load)];
        // Only positive values change sign, so 150 becomes -150 and a second call leaves it there.
        if (c.dValeur > 0.0)
            c.dValeur = -c.dValeur;
    }
}

int CFondationProf::IntervalCount() const
{
    // The interval methods take their count from here, so a stored count that is negative or too
    // large cannot drive their loops outside 0 to kMaxIntervalles.
    return std::clamp(nNbIntervalles, 0, kMaxIntervalles);
}

int CFondationProf::AddPileTypeInterval(double startDepth, int codeF62, int codeDTU, int codeNF)
{
    const int n = IntervalCount();
    // A full table is reported (-2) before a duplicate start depth (-1); either way nothing is
    // changed.
    if (n >= kMaxIntervalles)
        return -2;
    for (int i = 0; i < n; ++i)
        if (dProfIntervalle[i] == startDepth)
            return -1;
    dProfIntervalle[n] = startDepth;
    nTypeIntervalleF62[n] = codeF62;
    nTypeIntervalleDTU[n] = codeDTU;
    nTypeIntervalleNF[n] = codeNF;
    // The count has to include the new row before the sort, which otherwise would leave it at the
    // end.
    nNbIntervalles = n + 1;
    SortPileTypeIntervals();
    return 0;
}

// Insertion sort that moves the depth and its three codes as one row. For depths 0, 6, 3 the 6
// shifts to the third slot and 3 takes the second; equal depths keep their order.
void CFondationProf::SortPileTypeIntervals()
{
    const int n = IntervalCount();
    for (int i = 1; i < n; ++i) {
        const double depth = dProfIntervalle[i];
        const int f62 = nTypeIntervalleF62[i], dtu = nTypeIntervalleDTU[i], nf = nTypeIntervalleNF[i];
        int j = i - 1;
        while (j >= 0 && dProfIntervalle[j] > depth) {
            dProfIntervalle[j + 1] = dProfIntervalle[j];
            nTypeIntervalleF62[j + 1] = nTypeIntervalleF62[j];
            nTypeIntervalleDTU[j + 1] = nTypeIntervalleDTU[j];
            nTypeIntervalleNF[j + 1] = nTypeIntervalleNF[j];
            --j;
        }
        dProfIntervalle[j + 1] = depth;
        nTypeIntervalleF62[j + 1] = f62;
        nTypeIntervalleDTU[j + 1] = dtu;
        nTypeIntervalleNF[j + 1] = nf;
    }
}

void CFondationProf::RemovePileTypeInterval(int index)
{
    const int n = IntervalCount();
    if (index < 0 || index >= n)
        return;
    // Later rows move up one place, which keeps the order, and the freed last slot is then zeroed.
    // Removing index 1 of 3 copies row 2 into row 1 and leaves a count of 2.
    for (int i = index; i + 1 < n; ++i) {
        dProfIntervalle[i] = dProfIntervalle[i + 1];
        nTypeIntervalleF62[i] = nTypeIntervalleF62[i + 1];
        nTypeIntervalleDTU[i] = nTypeIntervalleDTU[i + 1];
        nTypeIntervalleNF[i] = nTypeIntervalleNF[i + 1];
    }
    dProfIntervalle[n - 1] = 0.0;
    nTypeIntervalleF62[n - 1] = nTypeIntervalleDTU[n - 1] = nTypeIntervalleNF[n - 1] = 0;
    nNbIntervalles = n - 1;
}

bool CFondationProf::HasDuplicatePileTypeDepths() const
{
    const int n = IntervalCount();
    // Compares every pair, so it does not depend on the rows being sorted.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (dProfIntervalle[i] == dProfIntervalle[j])
                return true;
    return false;
}

int CFondationProf::FindIntervalAtDepth(double z) const
{
    const int n = IntervalCount();
    // Interval starts count from the head, so z is converted first. With the head at 2 and starts
    // 0 and 4, z = 5 gives e = 3 and interval 0, while z = 6 gives e = 4 and interval 1.
    const double e = z - (dProfBase - dLongueur); // depth below the head
    for (int i = 0; i < n; ++i) {
        const bool last = i == n - 1;
        const double upper = last ? dLongueur : dProfIntervalle[i + 1];
        // A start belongs to its own interval, and the last interval has no lower limit, even
        // below the base. The result is -1 above the first start or when there are no intervals.
        if (dProfIntervalle[i] <= e && (e < upper || last))
            return i;
    }
    return -1;
}

int CFondationProf::GetPileTypeF62AtDepth(double z) const
{
    if (!bTypeVariable)
        return nTypeF62;
    const int i = FindIntervalAtDepth(z);
    // Where no interval applies the code is 0, not the single code nTypeF62; the label lookup
    // below does fall back to the single code.
    return i < 0 ? 0 : nTypeIntervalleF62[i];
}

int CFondationProf::GetPileTypeDTUAtDepth(double z) const
{
    if (!bTypeVariable)
        return nTypeDTU;
    const int i = FindIntervalAtDepth(z);
    return i < 0 ? 0 : nTypeIntervalleDTU[i];
}

int CFondationProf::GetPileTypeNFAtDepth(double z) const
{
    if (!bTypeVariable)
        return nTypeNF;
    const int i = FindIntervalAtDepth(z);
    return i < 0 ? 0 : nTypeIntervalleNF[i];
}

std::string CFondationProf::GetPileTypeLabelAtDepth(double z, int testKind, int standard) const
{
    // Above the first interval the label is that of the single code of the whole pile.
    const int i = bTypeVariable ? FindIntervalAtDepth(z) : -1;
    // An index of -1 stands for both a uniform pile and a depth without interval, so one test
    // covers the two. Standards other than 3, 5 and 10 give an empty label.
    switch (standard) {
    case 3: return GetPileTypeLabelF62(i < 0 ? nTypeF62 : nTypeIntervalleF62[i]);
    case 5: return GetPileTypeLabelDTU(i < 0 ? nTypeDTU : nTypeIntervalleDTU[i], testKind);
    case 10: return GetPileTypeLabelNF(i < 0 ? nTypeNF : nTypeIntervalleNF[i]);
    default: return std::string();
    }
}

std::string CFondationProf::GetHeadPileTypeLabel(int testKind, int standard) const
{
    return GetPileTypeLabelAtDepth(GetHeadDepth(), testKind, standard);
}

std::string CFondationProf::GetPileTypeLabelF62(int code)
{
    // Text ids follow the codes without gaps, so code 13 reads text 31013; a code outside the
    // range gives an empty label.
    return code >= 0 && code <= 13 ? GetText(31000 + code) : std::string();
}

std::string CFondationProf::GetPileTypeLabelNF(int code)
{
    return code >= 0 && code <= 20 ? GetText(31032 + code) : std::string();
}

std::string CFondationProf::GetPileTypeLabelDTU(int code, int testKind)
{
    // DTU 13.2 labels: the static penetrometer and c-phi lists name the first families differently.
    static constexpr int kOther[14] = {
        TextId(31014), TextId(31015), TextId(31016), TextId(31017), TextId(31018),
        TextId(31009), TextId(31010), TextId(31025), TextId(31019), TextId(31011),
        TextId(31020), TextId(31021), TextId(31022), TextId(31023)};
    static constexpr int kPenetro[14] = {
        TextId(31024), TextId(31026), TextId(31027), TextId(31028), TextId(31029),
        TextId(31009), TextId(31010), TextId(31025), TextId(31019), TextId(31011),
        TextId(31020), TextId(31021), TextId(31022), TextId(31023)};
    // The code indexes the tables below, so it must be checked first.
    if (code < 0 || code > 13)
        return std::string();
    // The two tables differ only in their first five entries.
    int id = (testKind == 1 || testKind == 4) ? kPenetro[code] : kOther[code];
    // Test kind 4 shares the penetrometer list except at code 7, where text 31030 replaces 31025.
    if (code == 7 && testKind == 4)
        id = TextId(31030);
    return GetText(id);
}

int CFondationProf::GetPileClassNF() const
{
    // Reads the single code of the whole pile and ignores the intervals. Codes 0 to 4, 16, 17 and
    // unknown ones give class 0.
    switch (nTypeNF) {
    case 5: return 1;
    case 6: case 7: return 2;
    case 8: case 9: case 10: case 11: return 3;
    case 12: return 4;
    case 13: case 14: return 5;
    case 15: return 6;
    case 18: case 19: case 20: return 7;
    default: return 0;
    }
}

void CFondationProf::AddLoadCase(const CTorseur& torseur, int situation, int type2, double coef, bool flag)
{
    // One entry goes into each of the five lists, so that an index means the same case in all of
    // them.
    vTorseurs.push_back(torseur);
    vnTypeCas.push_back(situation);
    vnTypeCas2.push_back(type2);
    vCoefCas.push_back(coef);
    vbCas.push_back(flag);
}

bool CFondationProf::DeleteLoadCase(int index)
{
    // The index is also checked against the other lists, because erasing past the end of a shorter
    // one is undefined. A refusal comes before the first erase, so no list is cut alone.
    if (index < 0 || index >= GetLoadCaseCount() || index >= static_cast<int>(vnTypeCas.size()) ||
        index >= static_cast<int>(vnTypeCas2.size()) || index >= static_cast<int>(vCoefCas.size()) ||
        index >= static_cast<int>(vbCas.size()))
        return false;
    vTorseurs.erase(vTorseurs.begin() + index);
    vnTypeCas.erase(vnTypeCas.begin() + index);
    vnTypeCas2.erase(vnTypeCas2.begin() + index);
    vCoefCas.erase(vCoefCas.begin() + index);
    vbCas.erase(vbCas.begin() + index);
    return true;
}

bool CFondationProf::DeleteAllLoadCases()
{
    vTorseurs.clear();
    vnTypeCas.clear();
    vnTypeCas2.clear();
    vCoefCas.clear();
    vbCas.clear();
    return true;
}

// Defined here once rather than in every file that copies or destroys one.
CFondationProf::~CFondationProf() = default;
CFondationProf::CFondationProf(const CFondationProf&) = default;
CFondationProf& CFondationProf::operator=(const CFondationProf&) = default;
