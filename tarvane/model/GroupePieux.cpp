/*
 * Keeps a pile group's data consistent while piles and load cases are added, copied, recomputed
 * and deleted. A pile is spread over vPieux and parallel columns tied by one index, with nNbPieux
 * as their common length, and a load case is spread over five columns in the same way. Adding or
 * deleting therefore touches each column of the set, and the pile methods that take an index check
 * it with ValidPile first. Toe depths are derived from the pile length and the depth of the cap
 * base, so a change of either calls for UpdatePileToeDepths.
 */
#include "tarvane/model/GroupePieux.h"

#include "tarvane/model/Rounding.h"

#include <algorithm>

CGroupePieux& CGroupePieux::operator=(const CGroupePieux& other)
{
    // Nothing to copy when the group is assigned to itself.
    if (this == &other)
        return *this;
    rcCroquis = other.rcCroquis;
    bSolCoherentZc = other.bSolCoherentZc;
    bTalus = other.bTalus;
    dDistanceTalus = other.dDistanceTalus;
    dAngleTalus = other.dAngleTalus;
    nFormeSemelle = other.nFormeSemelle;
    dBSemelle = other.dBSemelle;
    dLSemelle = other.dLSemelle;
    dPoidsVolumiqueSemelle = other.dPoidsVolumiqueSemelle;
    dHauteurSemelle = other.dHauteurSemelle;
    dProfondeurBase = other.dProfondeurBase;
    vTorseurs = other.vTorseurs;
    vnSituation = other.vnSituation;
    vnOptionCas = other.vnOptionCas;
    vdValeurCas = other.vdValeurCas;
    vbOptionCas = other.vbOptionCas;
    nNbPieux = other.nNbPieux;
    vPositions = other.vPositions;
    vAngleHorizontal = other.vAngleHorizontal;
    vAngle2 = other.vAngle2;
    vValeurPieu3 = other.vValeurPieu3;
    vPieux = other.vPieux;

    // A group read from an inconsistent file still gets one position and one value per pile.
    const size_t n = nNbPieux > 0 ? static_cast<size_t>(nNbPieux) : 0;
    // Missing entries are filled with zeros and surplus ones dropped. vPieux itself is not
    // resized, which is why ValidPile tests its size as well as nNbPieux.
    vPositions.resize(n, CPointReel(0.0, 0.0, 0.0));
    vAngleHorizontal.resize(n, 0.0);
    vAngle2.resize(n, 0.0);
    vValeurPieu3.resize(n, 0.0);
    return *this;
}

// Goes through operator=, so the sketch rectangle is reset too, unlike the one
// CFondationProf::Init keeps.
void CGroupePieux::Init()
{
    *this = CGroupePieux();
}

// Appends to the five columns together, so that one index designates the same case in each.
void CGroupePieux::AddLoadCase(double fx, double fy, double fz, double mx, double my, double mz, int situation,
                               int intValue, double realValue, bool flag)
{
    vTorseurs.emplace_back(fx, fy, fz, mx, my, mz, false);
    vnSituation.push_back(situation);
    vnOptionCas.push_back(intValue);
    vdValeurCas.push_back(realValue);
    vbOptionCas.push_back(flag);
}

int CGroupePieux::AddPile(const CLignePieu& row)
{
    CFondationProf pile;
    vPositions.push_back(row.position);
    vAngleHorizontal.push_back(RoundToDecimals(row.dAngleHorizontal, 2));
    vAngle2.push_back(RoundToDecimals(row.dAngle2, 2));
    pile.dLongueur = RoundToDecimals(row.dLongueur, 3);
    // The toe lies one pile length below the cap base: 12 m under a base at 1.5 m gives 13.5, and
    // GetHeadDepth then returns 1.5 again.
    pile.dProfBase = RoundToDecimals(row.dLongueur + dProfondeurBase, 3);
    pile.nTypeSection = row.nTypeSection;
    // The section type decides which dimensions are read and which formulas go with them. A code
    // other than 0, 1 or 2 leaves the construction values of the pile.
    if (row.nTypeSection == 0) {
        pile.dB = RoundToDecimals(row.dDiametre, 3);
        pile.bSectionCirculaire = true;
        pile.sFormulePerimetre = "pi*B";
        pile.sFormuleAire = "pi*(B/2)^2";
    } else if (row.nTypeSection == 1 || row.nTypeSection == 2) {
        pile.dB = RoundToDecimals(row.dLargeur, 3);
        pile.dL = RoundToDecimals(row.dLongueurSection, 3);
        pile.bSectionCirculaire = false;
        pile.sFormulePerimetre = "2*(L+B)";
        pile.sFormuleAire = "L*B";
    }
    pile.dIw = RoundToDecimals(row.dIw, 10);
    pile.dIv = RoundToDecimals(row.dIv, 10);
    pile.dIt = RoundToDecimals(row.dIt, 10);
    pile.dEyCourtTerme = RoundToDecimals(row.dEyCourtTerme, 3);
    pile.dEyLongTerme = RoundToDecimals(row.dEyLongTerme, 3);
    pile.nLiaisonTete = row.nLiaisonTete;
    pile.nLiaisonPied = row.nLiaisonPied;
    // This value belongs to the group's column, not to the pile, and is stored unrounded.
    vValeurPieu3.push_back(row.dValeur3);
    pile.dSection3 = RoundToDecimals(row.dSection3, 3);
    pile.dSection4 = RoundToDecimals(row.dSection4, 3);
    pile.nTypeF62 = row.nTypeF62;
    pile.nTypeNF = row.nTypeNF;
    pile.nTypeMicropieu = row.nTypeMicropieu;
    pile.bRefoulement = row.bRefoulement;
    pile.bRealesage = row.bRealesage;
    pile.bForageASec = row.bForageASec;
    pile.dCoefReducPointe = RoundToDecimals(row.dCoefReducPointe, 3);
    pile.dCoefReducFrottement = RoundToDecimals(row.dCoefReducFrottement, 3);
    // The flag arrives as a number and is rounded before the test, so a residue such as 0.0004
    // counts as false.
    pile.bEncastrementPorteur = RoundToDecimals(row.dEncastrementPorteurFlag, 3) != 0.0;
    pile.dEncastrementPorteur = RoundToDecimals(row.dEncastrementPorteur, 3);
    pile.bVibrofoncage = row.bVibrofoncage;
    // The pile is moved from here, so it must be complete before this line; the count goes up only
    // once every column has its new entry.
    vPieux.push_back(std::move(pile));
    ++nNbPieux;
    return nNbPieux;
}

// Asks for the area at the head depth, toe less length, because the section may change with depth.
// An invalid index gives 0.
double CGroupePieux::GetPileHeadArea(int pile) const
{
    if (!ValidPile(pile))
        return 0.0;
    const CFondationProf& p = vPieux[pile];
    return p.GetAreaAtDepth(p.dProfBase - p.dLongueur);
}

// Must run after dProfondeurBase or a pile length changes: with a 12 m pile, lowering the base
// from 1.5 to 2 m moves the toe from 13.5 to 14 m.
bool CGroupePieux::UpdatePileToeDepths()
{
    for (CFondationProf& pile : vPieux)
        pile.dProfBase = pile.dLongueur + dProfondeurBase;
    return false;
}

// Each pile's own field receives the result. The loop ends at the first failure, leaving later
// piles as they were, and an empty group returns false.
bool CGroupePieux::RecomputeAllIt()
{
    bool ok = false;
    for (CFondationProf& pile : vPieux)
        if (!(ok = pile.ComputeTorsionIt(pile.dIt)))
            break;
    return ok;
}

bool CGroupePieux::RecomputeAllIw()
{
    bool ok = false;
    for (CFondationProf& pile : vPieux)
        if (!(ok = pile.ComputeInertiaIw(pile.dIw)))
            break;
    return ok;
}

bool CGroupePieux::RecomputeAllIv()
{
    bool ok = false;
    for (CFondationProf& pile : vPieux)
        if (!(ok = pile.ComputeInertiaIv(pile.dIv)))
            break;
    return ok;
}

// Takes the three inertias pile by pile; a failure stops everything, with the values already
// computed kept.
bool CGroupePieux::RecomputeAllInertias()
{
    bool ok = false;
    for (CFondationProf& pile : vPieux) {
        if (!(ok = pile.ComputeTorsionIt(pile.dIt)))
            break;
        if (!(ok = pile.ComputeInertiaIw(pile.dIw)))
            break;
        if (!(ok = pile.ComputeInertiaIv(pile.dIv)))
            break;
    }
    return ok;
}

// The target keeps its place in plan, since vPositions is not copied; everything else of the pile
// is, toe depth included.
bool CGroupePieux::CopyPile(int source, int target)
{
    if (!ValidPile(source) || !ValidPile(target))
        return false;
    vPieux[target] = vPieux[source];
    // A column is copied only when it is long enough to hold both indices.
    if (static_cast<int>(vAngleHorizontal.size()) > std::max(source, target)) vAngleHorizontal[target] = vAngleHorizontal[source];
    if (static_cast<int>(vAngle2.size()) > std::max(source, target)) vAngle2[target] = vAngle2[source];
    if (static_cast<int>(vValeurPieu3.size()) > std::max(source, target)) vValeurPieu3[target] = vValeurPieu3[source];
    return true;
}

// Later piles move down by one index, so indices held by a caller past the deleted pile must be
// adjusted. The columns and the count shrink together.
bool CGroupePieux::DeletePile(int index)
{
    if (!ValidPile(index))
        return false;
    vPieux.erase(vPieux.begin() + index);
    if (index < static_cast<int>(vPositions.size())) vPositions.erase(vPositions.begin() + index);
    if (index < static_cast<int>(vAngleHorizontal.size())) vAngleHorizontal.erase(vAngleHorizontal.begin() + index);
    if (index < static_cast<int>(vAngle2.size())) vAngle2.erase(vAngle2.begin() + index);
    if (index < static_cast<int>(vValeurPieu3.size())) vValeurPieu3.erase(vValeurPieu3.begin() + index);
    --nNbPieux;
    return true;
}

bool CGroupePieux::DeleteAllPiles()
{
    vPieux.clear();
    vPositions.clear();
    vAngleHorizontal.clear();
    vAngle2.clear();
    vValeurPieu3.clear();
    nNbPieux = 0;
    return true;
}

bool CGroupePieux::DeleteLoadCase(int index)
{
    if (index < 0 || index >= GetLoadCaseCount())
        return false;
    // Generic because the columns hold different types; a column too short for the index is left
    // alone.
    auto erase = [index](auto& column) {
        if (index < static_cast<int>(column.size()))
            column.erase(column.begin() + index);
    };
    erase(vTorseurs);
    erase(vnSituation);
    erase(vnOptionCas);
    erase(vdValeurCas);
    erase(vbOptionCas);
    return true;
}

bool CGroupePieux::DeleteAllLoadCases()
{
    vTorseurs.clear();
    vnSituation.clear();
    vnOptionCas.clear();
    vdValeurCas.clear();
    vbOptionCas.clear();
    return true;
}

// Defined here once rather than in every file that copies or destroys one.
CGroupePieux::~CGroupePieux() = default;
// Copies member by member, without the resizing that ends operator=.
CGroupePieux::CGroupePieux(const CGroupePieux&) = default;
