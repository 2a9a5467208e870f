#include "tarvane/calc/deep/CalculInclRig.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/CalculFondProf.h"
#include "tarvane/calc/deep/SectionCheck.h"
#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/FeuilleResultatTassPieux.h"
#include "tarvane/model/FieldCaption.h"
#include "tarvane/model/InclusionRigide.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/RoundOff.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/model/ValImposees.h"
#include "tarvane/model/ValPressio.h"

namespace {

constexpr double kPi = 3.141592653589793;

double OedometricFactor(double nu)
{
    return (1.0 - nu) / ((1.0 - 2.0 * nu) * (1.0 + nu));
}

double Lerp(double z0, double v0, double z1, double v1, double z)
{
    return z1 != z0 ? v0 + (v1 - v0) * (z - z0) / (z1 - z0) : v0;
}

// Round-off left in the rows is not a result: under a nil share the inclusion's force at the platform top
// comes out as 1e-12 kN, which every page and table would print. One quantity at a time (the forces, the
// stresses, the frictions, the displacements), as the rule of the results has it.
void ZeroTransferRoundOff(std::vector<CLigneTransfert>& rows)
{
    using Field = double CLigneTransfert::*;
    const std::initializer_list<Field> quantities[] = {
        {&CLigneTransfert::dEffortSol, &CLigneTransfert::dEffortPieu, &CLigneTransfert::dEffortRepris,
         &CLigneTransfert::dEffortRestant},
        {&CLigneTransfert::dContrainteSol, &CLigneTransfert::dContraintePieu, &CLigneTransfert::dDeltaContrainte,
         &CLigneTransfert::dContrainteInitiale, &CLigneTransfert::dContrainteSolKTanDelta},
        {&CLigneTransfert::dFrottementMobilise, &CLigneTransfert::dFrottementLimite},
        {&CLigneTransfert::dDeplacementPieu, &CLigneTransfert::dDeplacementSol},
    };
    for (const std::initializer_list<Field>& fields : quantities) {
        std::vector<double> values;
        values.reserve(rows.size() * fields.size());
        for (const CLigneTransfert& l : rows)
            for (Field f : fields)
                values.push_back(l.*f);
        ZeroRoundOff({&values});
        std::size_t k = 0;
        for (CLigneTransfert& l : rows)
            for (Field f : fields)
                l.*f = values[k++];
    }
}

int NfCodeAtToe(const CFondationProf& p)
{
    return p.bTypeVariable ? p.GetPileTypeNFAtDepth(p.dProfBase) : p.nTypeNF;
}

std::string PlatformField(int field)
{
    return FieldCaption(TextId(3243)) + ", " + FieldCaption(field);
}

} // namespace

CCalculInclRig::~CCalculInclRig() = default;

bool CCalculInclRig::CheckInclusionData(const CInclusionRigide& inclusion, const CValPressio& sondage)
{
    // The section, the cell and the platform divide the load transfer and the bearing checks: a zero
    // there (a new project's inclusion has no diameter) would give results that are no numbers.
    const std::string fenetre = GetText(TextId(1720));
    if (!CheckDeepSection(inclusion, fenetre) ||
        !CheckPositive(inclusion.dMailleX, fenetre, FieldCaption(TextId(3241))) ||
        !CheckPositive(inclusion.dMailleY, fenetre, FieldCaption(TextId(3255))) ||
        !CheckPositive(inclusion.dEmMatelas, fenetre, PlatformField(TextId(3247))) ||
        !CheckPositive(inclusion.dAlphaMatelas, fenetre, PlatformField(TextId(3248))))
        return false;
    // In mode 4 the soil's displacement comes from a block as large as the footing and loaded over it: a
    // footing without width or length gives a block of no section and no load.
    if (inclusion.nModele == 4) {
        const std::string platform = fenetre + ", " + GetText(TextId(3254));
        if (!CheckPositive(inclusion.dLargeurSemelleX, platform, FieldCaption(TextId(42806))) ||
            !CheckPositive(inclusion.dLongueurSemelleY, platform, FieldCaption(TextId(3259))))
            return false;
    }
    CInclusionRigide w(inclusion);
    w.EvaluateSectionFormulas();
    const double tete = w.GetHeadDepth();
    // A section that fills its cell leaves no soil between the inclusions.
    for (double section : {w.GetAreaAtDepth(tete), w.GetAreaAtDepth(w.dProfBase)})
        if (!(section < w.dMailleX * w.dMailleY)) {
            ShowCalcText(45207, FormatText(45207, section, w.dMailleX * w.dMailleY));
            return false;
        }
    if (!(w.dPoissonMatelas >= 0.0 && w.dPoissonMatelas < 0.5)) {
        ShowCalcText(45208, FormatText(45208, w.dPoissonMatelas));
        return false;
    }
    // The oedometric modulus of the soil column, Em / alpha (1 - nu) / ((1 + nu)(1 - 2 nu)), at every point.
    for (int i = 0; i < sondage.Count(); ++i) {
        const double alpha = sondage.bValeurUniforme ? sondage.dValeurUniforme : sondage.GetValueAtPoint(i, 4);
        const double nu = sondage.GetValueAtPoint(i, 6);
        if (!(sondage.GetValueAtPoint(i, 2) > 0.0) || !(alpha > 0.0) || !(nu >= 0.0 && nu < 0.5)) {
            ShowCalcText(45206, FormatText(45206, i + 1, sondage.vProfondeur[static_cast<size_t>(i)]));
            return false;
        }
    }
    return true;
}

double ComputeConeHeadStress(double s, double a, double phi, double c, double gamma, double h, double q,
                             double* pRayon, double* pHauteur)
{
    const double R = s / std::sqrt(kPi); // radius of the circle of area s2
    const double t = std::tan(phi * kPi / 180.0);
    if (t <= 0.0) {
        // Without friction the cone is a cylinder over the head: the limit of the formula as phi -> 0.
        *pHauteur = h;
        *pRayon = a;
        return 2.0 * h * c / a + gamma * h + q;
    }
    const double hc = (R - a) / t;
    *pHauteur = hc;
    if (hc > h) {
        // The cone reaches the platform top before the cell boundary.
        const double rh = a + h * t;
        *pRayon = rh;
        const double l = rh * rh / (a * a);
        return (l - 1.0) * c / t + gamma * (h / 3.0) * (rh / a + l + 1.0) + l * q;
    }
    *pRayon = R;
    const double l = R * R / (a * a);
    return (l - 1.0) * c / t + gamma * ((R / a + l + 1.0) * hc / 3.0 + (h - hc) * l) + l * q;
}

bool CCalculInclRig::ComputeRigidInclusions(CFeuilleResultat* r, std::vector<CLigneTransfert>& lignes,
                                            std::vector<CLigneTransfert>& lignesSol,
                                            std::vector<CLigneTransfert>& lignesBloc,
                                            const CInclusionRigide* pInclusion, const CValPressio* pSondage,
                                            const CValImposees* pValImposees, const CDonneesGenerales* pDonnees,
                                            const CConfigSortie* pConfig)
{
    // The sheet shows this calculation only: no profile of an earlier pile stays behind.
    m_shaftResistance = 0.0;
    CFeuilleResultatTassPieux& feuille = g_FeuilleResultatTassPieux;
    if (&lignes != &feuille.inclusionRows && &lignesSol != &feuille.inclusionRows &&
        &lignesBloc != &feuille.inclusionRows)
        feuille.inclusionRows.clear();
    feuille.ResizeProfiles(0);
    lignes.clear();
    lignesSol.clear();
    lignesBloc.clear();
    if (!CheckInclusionData(*pInclusion, *pSondage))
        return false;

    // 1-3. Working copies; the sounding takes the platform's values between its top and the heads.
    const CValImposees imposees = pValImposees != nullptr ? *pValImposees : CValImposees();
    CValPressio sondage;
    CInclusionRigide w(*pInclusion);
    CCalculFondProf calcul;
    const double zh = pInclusion->dProfBase - pInclusion->dLongueur;
    const double zm = zh - pInclusion->dEpaisseurMatelas;
    // The uniform alpha of an inclusion sounding stands for the alpha of every point (column 4); the
    // soil categories (column 3) stay the points' own.
    CValPressio source = *pSondage;
    if (source.bValeurUniforme) {
        std::fill(source.vValeur4.begin(), source.vValeur4.end(), source.dValeurUniforme);
        source.bValeurUniforme = false;
    }
    source.ReplaceValuesBetweenDepths(zm, zh, pInclusion->dPlMatelas, pInclusion->dEmMatelas,
                                         static_cast<double>(pInclusion->nTypeSolMatelas), pInclusion->dAlphaMatelas,
                                         pInclusion->dGammaMatelas, pInclusion->dPoissonMatelas, sondage);

    // A load transfer that met no head condition within its passes leaves no table behind: false after the
    // message naming the mode and the load of a cell.
    auto noEquilibrium = [&]() {
        lignes.clear();
        lignesSol.clear();
        lignesBloc.clear();
        ShowCalcText(46200, FormatText(46200, pInclusion->nModele, w.dChargeTassement));
        return false;
    };

    // 4-6. The load of one cell; the column starts at the platform top, the platform with its oedometric
    // modulus, the inclusion with its own.
    w.dChargeTassement = pInclusion->dMailleY * pInclusion->dMailleX * pInclusion->dChargeRepartie;
    const double eOed = OedometricFactor(pInclusion->dPoissonMatelas) * pInclusion->dEmMatelas /
                        pInclusion->dAlphaMatelas;
    const double eb0 = pInclusion->GetYoungModulusAtDepth(zh);
    w.dLongueur = pInclusion->dEpaisseurMatelas + pInclusion->dLongueur;
    w.vModuleProfondeur = {{zh, eOed}, {w.dLongueur, eb0}};
    w.bModuleVariable = true;
    w.EvaluateSectionFormulas();

    // 7. Imposed soil displacement with equal head settlement: the displacement of the ground comes from an
    // equivalent block loaded by the whole footing, whose modulus a soil-column pass gives.
    if (w.nModele == 4) {
        w.nModele = 2;
        CCalculFondProf passeSol;
        CFeuilleResultat brouillonSol;
        if (!passeSol.SolveLoadTransfer(&brouillonSol, lignesSol, &w, &sondage, &imposees, pDonnees, pConfig, true))
            return false;
        if (pConfig->bCpPieuPressioFZ && !brouillonSol.bTassementCalcule)
            return noEquilibrium();
        const double wTete = lignesSol.empty() ? 0.0 : lignesSol.front().dDeplacementPieu / 1000.0;
        r->dInclusionRaideurTete = wTete != 0.0 ? pInclusion->dChargeRepartie / wTete * w.dLongueur : 0.0;
        CFondationProf bloc(w);
        bloc.bModuleVariable = false;
        bloc.nModele = 0;
        bloc.nTypeSection = 1;
        bloc.bSectionCirculaire = false;
        bloc.dModuleYoung = r->dInclusionRaideurTete / 1000.0;
        bloc.dB = pInclusion->dLargeurSemelleX;
        bloc.dL = pInclusion->dLongueurSemelleY;
        bloc.sFormulePerimetre = "2*(L+B)";
        bloc.sFormuleAire = "L*B";
        bloc.EvaluateSectionFormulas();
        bloc.dChargeTassement = pInclusion->dLongueurSemelleY * pInclusion->dLargeurSemelleX *
                                pInclusion->dChargeRepartie;
        CConfigSortie configBloc(*pConfig);
        configBloc.g_foundationKind = 3;
        const CValImposees aucune;
        CCalculFondProf passeBloc;
        CFeuilleResultat brouillonBloc;
        if (!passeBloc.SolveLoadTransfer(&brouillonBloc, lignesBloc, &bloc, &source, &aucune, pDonnees, &configBloc,
                                         true))
            return false;
        if (pConfig->bCpPieuPressioFZ && !brouillonBloc.bTassementCalcule)
            return noEquilibrium();
        w.vTableInclusion.clear();
        for (const CLigneTransfert& l : lignesBloc)
            w.vTableInclusion.emplace_back(l.dProfondeur, l.dDeplacementPieu / 1000.0);
        w.nModele = 4;
    }

    // 8. Main run. A run that finds no equilibrium at the top (an imposed share the inclusion cannot
    // carry) gives no result: its last pass is not one.
    if (!calcul.SolveLoadTransfer(r, lignes, &w, &sondage, &imposees, pDonnees, pConfig, true))
        return false;
    if (pConfig->bCpPieuPressioFZ && !r->bTassementCalcule)
        return noEquilibrium();
    for (std::vector<CLigneTransfert>* table : {&lignes, &lignesSol, &lignesBloc})
        ZeroTransferRoundOff(*table);

    // 9. Values at the platform top.
    const CLigneTransfert& haut = lignes.front();
    r->dInclusionTete5 = haut.dDeplacementSol / 1000.0;
    r->dInclusionTete6 = haut.dDeplacementPieu / 1000.0;
    r->dInclusionTete1 = haut.dContrainteSol;
    r->dInclusionTete2 = haut.dContraintePieu;
    // The inclusion's force and share first, the soil's second: the result sheet reads them so.
    r->dInclusionTete3 = haut.dEffortPieu;
    r->dInclusionTete4 = haut.dEffortSol;
    r->dRatioChargeInclusion = w.dChargeTassement != 0.0 ? haut.dEffortPieu / w.dChargeTassement : 0.0;
    r->dRatioChargeInclusion2 = w.dChargeTassement != 0.0 ? haut.dEffortSol / w.dChargeTassement : 0.0;
    r->dInclusionSommeSol = r->dContrainteMaxInclusion = r->dProfContrainteMax = 0.0;
    r->dInclusionNiveauTete1 = r->dInclusionNiveauTete2 = r->dInclusionNiveauTete3 = r->dInclusionNiveauTete4 = 0.0;
    r->dContrainteInclusion = 0.0;
    r->dRsInclusion = 0.0;
    r->dRbInclusion = w.GetAreaAtDepth(w.dProfBase) * r->dQp * 1000.0;

    // 10-11. Settlement of the soil column, values at the inclusion head, largest stress, shaft resistance.
    const int code = NfCodeAtToe(*pInclusion);
    double rs = 0.0;
    CValPressioCodeCursor categories(*pSondage, 3); // the rows go up the sounding
    for (size_t k = lignes.size() - 1; k >= 1; --k) {
        const CLigneTransfert& bas = lignes[k];
        const CLigneTransfert& dessus = lignes[k - 1];
        const double dz = bas.dProfondeur - dessus.dProfondeur;
        const double zmid = (bas.dProfondeur + dessus.dProfondeur) / 2.0;
        const double P = w.GetPerimeterAtDepth(zmid);
        const double alpha = sondage.GetValueAtDepth(zmid, 4);
        const double nu = sondage.GetValueAtDepth(zmid, 6);
        const double em = sondage.GetValueAtDepth(zmid, 2);
        r->dInclusionSommeSol += dz * dessus.dDeltaContrainte * alpha / (1000.0 * em * OedometricFactor(nu));
        if (bas.dProfondeur > zh && zh >= dessus.dProfondeur) {
            auto at = [&](double a, double b) { return Lerp(dessus.dProfondeur, a, bas.dProfondeur, b, zh); };
            // At the head: soil then inclusion force (kN), stress (kPa) and displacement (m), the order
            // in which the result sheet reads them.
            r->dInclusionNiveauTete1 = at(dessus.dEffortSol, bas.dEffortSol);
            r->dInclusionNiveauTete2 = at(dessus.dEffortPieu, bas.dEffortPieu);
            r->dInclusionNiveauTete3 = at(dessus.dContrainteSol, bas.dContrainteSol);
            r->dInclusionNiveauTete4 = at(dessus.dContraintePieu, bas.dContraintePieu);
            r->dInclusionNiveauTete5 = at(dessus.dDeplacementSol, bas.dDeplacementSol) / 1000.0;
            r->dInclusionNiveauTete6 = at(dessus.dDeplacementPieu, bas.dDeplacementPieu) / 1000.0;
            // The series sheet shows the stress in the inclusion at its head.
            r->dContrainteInclusion = r->dInclusionNiveauTete4;
        }
        if (bas.dProfondeur >= zm) {
            const double aire = w.GetAreaAtDepth(bas.dProfondeur);
            const double sigma = aire > 0.0 ? std::fabs(bas.dEffortPieu) / aire : 0.0;
            if (sigma > r->dContrainteMaxInclusion) {
                r->dContrainteMaxInclusion = sigma;
                r->dProfContrainteMax = bas.dProfondeur;
                r->dEffortContrainteMax = bas.dEffortPieu;
            }
            if (bas.dFrottementMobilise > 0.0) {
                int categorie = 0;
                if (!categories.CodeAt(bas.dProfondeur, &categorie)) {
                    platform::ShowMessage(10252);
                    return false;
                }
                r->dRsInclusion += dz * bas.dFrottementLimite * P;
                rs += bas.dFrottementLimite / pConfig->GetGammaRd1Compression(code, categorie) * dz * P;
            }
        }
    }
    m_shaftResistance = rs;
    return true;
}

bool CCalculInclRig::ComputeInclusionBearingCapacity(CFeuilleResultat* r, const CInclusionRigide* pInclusion,
                                                     const CValPressio* pSondage,
                                                     [[maybe_unused]] const CValImposees* pValImposees,
                                                     const CDonneesGenerales* pDonnees, const CConfigSortie* pConfig)
{
    const CInclusionRigide& inc = *pInclusion;
    const double d = inc.dProfBase;
    const double aireMaille = inc.dMailleX * inc.dMailleY;

    // 1-2. Allowable stress in the inclusion.
    r->dAirePointe = inc.GetAreaAtDepth(d);
    r->dPerimetrePointe = inc.GetPerimeterAtDepth(d);
    const double ab = r->dAirePointe;
    r->dPortanceInclusion01 = ab > 0.0 ? (r->dRbInclusion / 1.1 + r->dRsInclusion / 1.1) / (ab * 1.25) : 0.0;

    // 3. Bearing of the soil under the foundation, the mesh cell as a rectangular footing (NF P 94-261),
    // at the finished ground level, which is the inclusion's head level. It is taken from the base depth
    // and the length that the file keeps (the window's head level writes both): the level the window
    // also notes aside is not in the file, so a project would compute otherwise once reopened.
    const double finishedGround = inc.GetHeadDepth();
    double hr = 0.0, ple = 0.0, de = 0.0, kp = 0.0;
    if (ComputePleInfluenceDepth(&hr, 0, 1, inc.dMailleX, inc.dMailleY, 0.0, 0.0) != 0 ||
        ComputePleStar(&ple, finishedGround, pSondage, pDonnees, hr) != 0 ||
        ComputeEquivalentEmbedment(&de, ple, finishedGround, 0.0, pSondage, pDonnees) != 0 ||
        ComputeKpEC7FromCategory(&kp, de, 1, inc.dMailleX, inc.dMailleY, pDonnees) != 0)
        return ShowStepFailure(10382);
    r->dPortanceInclusion02 = ple * kp * 1000.0 / 1.68;

    // 4-5. Bearing and shape factors of the platform.
    const double phi = inc.dPhiMatelas * kPi / 180.0;
    const double t = std::tan(phi);
    const double tq = std::tan(kPi / 4.0 + phi / 2.0);
    const double nq = tq * tq * std::exp(kPi * t);
    const double ng = 2.0 * (nq - 1.0) * t;
    const double nc = phi == 0.0 ? kPi + 2.0 : (nq - 1.0) / t;
    const double bPrime = inc.GetWidthAtDepth(d);
    double lPrime = inc.bSectionCirculaire ? bPrime : inc.dL;
    if (!(lPrime > 0.0))
        lPrime = bPrime;
    const double rapport = lPrime > 0.0 ? bPrime / lPrime : 1.0;
    double sq = 1.0, sc = 1.0;
    if (inc.nTypeSolMatelas != 2 && inc.nTypeSolMatelas != 3) {
        sq = 1.0 + rapport * std::sin(phi);
        // EN 1997-1 Annex D: sc = (sq Nq - 1) / (Nq - 1), and 1 + 0.2 B'/L' without friction.
        sc = nq > 1.0 ? (nq * sq - 1.0) / (nq - 1.0) : 1.0 + 0.2 * rapport;
    }
    const double sg = 1.0 - 0.3 * rapport;
    r->dPortanceInclusion03 = nq;
    r->dPortanceInclusion04 = nc;
    r->dPortanceInclusion05 = ng;
    r->dPortanceInclusion06 = sq;
    r->dPortanceInclusion07 = sc;
    r->dPortanceInclusion08 = sg;

    // 6. Platform over a head and the soil between the heads.
    const double gamma = inc.dGammaMatelas;
    const double h = inc.dEpaisseurMatelas;
    const double q = inc.dChargeRepartie;
    const double c = inc.dCohesionMatelas;
    const double ai = aireMaille > 0.0 ? ab / aireMaille : 0.0;
    const double den = (sq * nq - 1.0) * ai + 1.0;
    double portance = sc * nc * c * (1.0 - ai) / den + sq * nq * (gamma * h + q) / den;
    if (!inc.bOptionMatelas)
        portance -= sg * ng * gamma * bPrime * (1.0 - ai) / den;
    r->dPortanceInclusion09 = portance;
    r->dPortanceInclusion10 = (gamma * h + q) / (1.0 - ai) - ai / (1.0 - ai) * portance;

    // 7. Shear cone of the platform over the head.
    double rayon = 0.0, hauteur = 0.0;
    const double coneX = ComputeConeHeadStress(inc.dMailleX, bPrime / 2.0, inc.dPhiMatelas, c, gamma, h, q, &rayon,
                                               &hauteur);
    const double coneY = ComputeConeHeadStress(inc.dMailleY, bPrime / 2.0, inc.dPhiMatelas, c, gamma, h, q, &rayon,
                                               &hauteur);
    r->dPortanceInclusion11 = std::min(coneX, coneY);

    // 8-9. Design and creep resistances of the inclusion (NF P 94-262, MN).
    const int code = NfCodeAtToe(inc);
    int categorie = 0;
    if (GetSoilCategoryAtDepth(&categorie, d + 0.01, pSondage) != 0) {
        platform::ShowMessage(10070);
        return false;
    }
    const double gRd1 = pConfig->GetGammaRd1Compression(code, categorie);
    const double gRd2 = pConfig->GetGammaRd2Compression();
    const double rb = r->dRbInclusion / 1000.0;
    const double rs = m_shaftResistance / 1000.0;
    r->dRcdEluFond = (rb / (pConfig->GetGammaBDurable() * gRd1) + rs / pConfig->GetGammaSDurable()) / gRd2;
    r->dRcdEluAcc = (rb / (pConfig->GetGammaBAccidental() * gRd1) + rs / pConfig->GetGammaSAccidental()) / gRd2;
    r->dRcdEluSism = (rb / (pConfig->GetGammaBSeismic() * gRd1) + rs / pConfig->GetGammaSSeismic()) / gRd2;
    const double k = inc.bRefoulement ? 0.7 : 0.5;
    r->dRccrdCar = (0.7 * rs + k * rb / gRd1) / (pConfig->GetGammaCrCharacteristic() * gRd2);
    r->dRccrdQp = (0.7 * rs + k * rb / gRd1) / (pConfig->GetGammaCrQuasiPermanent() * gRd2);
    return true;
}
