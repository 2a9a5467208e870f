// Head settlement of a single pile by the load-transfer method of Frank and Zhao (NF P 94-262 Annex L),
// integrated from the head down, with the negative skin friction of a settling soil (Combarieu).

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/CalculFondProf.h"
#include "tarvane/calc/deep/TransferLaws.h"
#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/calc/shallow/SoundingProfile.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/FondationProf.h"
#include "tarvane/model/PileSettlementCurves.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/model/ValImposees.h"
#include "tarvane/model/ValPressio.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kSettlementNodes = 500;
constexpr int kNegativeFrictionSteps = 500;
constexpr double kGammaWater = 10.0; // kN/m3

// The head displacement searched: from 1 cm, grown by half again until the soil mobilises the load, at
// most 2 m and 10000 passes. The load is met when the soil mobilises it within 1 %; the search then goes
// on until within kTightTolerance, so that the settlement follows the data continuously.
constexpr double kFirstHeadDisplacement = 0.01; // m
constexpr double kLargestHeadDisplacement = 2.0; // m
constexpr int kMaxPasses = 10000;
constexpr double kAcceptedTolerance = 0.01;
constexpr double kTightTolerance = 1e-10;

bool FineSoilAt(int methode, double z, const CValPressio* pSondage)
{
    if (methode != 10)
        return false;
    int categorie = 0;
    if (GetSoilCategoryAtDepth(&categorie, z, pSondage) != 0)
        return false;
    return categorie == 0 || categorie == 1;
}

// A depth as the user typed it: an elevation in the elevation entry mode.
double AsTyped(double depth, const CDonneesGenerales* pDonnees)
{
    if (pDonnees != nullptr && pDonnees->modeCote.IsElevationMode())
        return pDonnees->modeCote.ToDepth(depth);
    return depth;
}

int NfCodeAt(const CFondationProf& pieu, double z)
{
    if (pieu.bTypeVariable)
        return pieu.GetPileTypeNFAtDepth(z);
    return (pieu.nTypeNF == 16 || pieu.nTypeNF == 17) ? pieu.nTypeMicropieu : pieu.nTypeNF;
}

// Combarieu's stress next to the pile after one step of height s: the weight increment delta less the
// friction, with the decay length X = R / (m K tan delta). Without friction (m or K tan delta 0, or a
// degenerate X) the stress simply takes the weight.
double ReducedStress(double sigma, double delta, double s, double R, double m, double kTanDelta)
{
    if (m == 0.0 || kTanDelta == 0.0 || !(R > 0.0))
        return sigma + delta;
    const double X = R / (m * kTanDelta);
    const double e = std::exp(-s / X);
    const double value = sigma * e + (X * delta / s) * (1.0 - e);
    return std::isfinite(value) ? value : sigma + delta;
}

} // namespace

// ====================================================================== negative skin friction

int CCalculFondProf::ComputeNegativeSkinFriction(CFeuilleResultat* r, const CFondationProf* pPieu,
                                                 const CValPressio* pSondage, const CConfigSortie* pConfig,
                                                 bool bInclusion)
{
    r->dCourbeResultat1 = r->dCourbeResultat2 = r->dCourbeResultat3 = r->dCourbeResultat4 = 0.0;
    r->dH1 = r->dH1b = 0.0;
    r->dH2 = pPieu->dProfLimiteCalcul;
    if (!bInclusion)
        for (auto& liste : r->adCourbeChargeTass)
            liste.fill(0.0);

    const CSolsFn vide;
    const int indice = pPieu->nSolsCourant;
    const CSolsFn& sols = indice >= 0 && indice < static_cast<int>(pPieu->vSolsFrottementNegatif.size())
                              ? pPieu->vSolsFrottementNegatif[static_cast<size_t>(indice)]
                              : vide;
    const int couches = sols.Count();
    const double tete = pPieu->GetHeadDepth();
    const double t0 = std::min(tete, 0.0);
    // The profile's depths run from its top, t0: the natural ground, or the head when the head stands above
    // it. Its bottom lies at t0 plus its last depth; below it no layer gives weight or friction, and the
    // steps would only carry the neutral depth down past the soil.
    double t1 = std::min(couches > 0 ? t0 + sols.dProfBas[couches - 1] : 0.0, pPieu->dProfBase);
    const double limite = tete + pPieu->dProfLimiteCalcul;
    if (pPieu->bProfLimiteCalcul && limite < t1)
        t1 = limite;
    const double s = (t1 - t0) / kNegativeFrictionSteps;
    // No soil layer along the pile: no negative friction (and no step to divide by).
    if (!(s > 0.0))
        return 0;

    // Radius b of the soil cylinder around a pile of a group.
    double b = 0.0;
    if (pPieu->bFrottementNegatifGroupe) {
        if (pPieu->nFiles == 0)
            b = pPieu->dEntraxeFile / std::sqrt(kPi);
        else if (pPieu->nFiles == 1)
            b = std::sqrt(pPieu->dEntraxeFile * pPieu->dEntraxeFilesVoisines / kPi);
    }

    // Surcharge on the cell: q0 plus the soil standing above the natural ground when the head is above it.
    const bool nappe = pPieu->bNappeFrottementNegatif;
    const double wNappe = pPieu->dProfNappeFrottementNegatif;
    double q0 = pPieu->dSurchargeP0;
    if (tete < 0.0) {
        double haut = tete;
        for (int i = 0; i < couches && haut < 0.0; ++i) {
            const double epaisseur = sols.dProfBas[i] - (i == 0 ? 0.0 : sols.dProfBas[i - 1]);
            const double bas = haut + epaisseur;
            const double compte = bas > 0.0 ? -haut : epaisseur;
            q0 += sols.dGamma[i] * compte;
            if (nappe)
                q0 -= kGammaWater * std::max(0.0, std::min(bas, 0.0) - std::max(haut, wNappe));
            haut = bas;
        }
    }
    r->dCourbeResultat4 = b;
    r->dCourbeResultat3 = kPi * b * b * q0;

    const bool nf = pConfig->g_standard == 10;
    double sigma1 = pPieu->dSurchargeP0;
    double sigma2 = pPieu->dSurchargeP0;
    double sigmaV0 = 0.0;
    std::optional<CValPressioCodeCursor> categories; // the steps go down the sounding
    for (int i = 0; i < kNegativeFrictionSteps; ++i) {
        const double haut = i * s;
        const double bas = (i + 1) * s;
        const double milieu = (i + 0.5) * s;
        int couche = 0;
        double gamma = 0.0, kTanDelta = 0.0;
        if (sols.FindLayerAtDepth(milieu, couche, gamma, kTanDelta) != 0) {
            gamma = 0.0;
            kTanDelta = 0.0;
        }
        double delta = gamma * s;
        if (nappe) {
            if (haut >= wNappe)
                delta -= kGammaWater * s;
            else if (wNappe < bas)
                delta -= kGammaWater * (bas - wNappe);
        }
        // The initial effective stress counts the soil below the natural ground only.
        if (t0 + milieu > 0.0)
            sigmaV0 += delta;
        const double lambda = kTanDelta <= 0.15 ? 1.0 / (0.5 + 25.0 * kTanDelta)
                              : kTanDelta <= 0.385 ? 0.385 - kTanDelta
                                                   : 0.0;
        if (t0 + milieu < tete)
            continue;
        const double perimetre = pPieu->GetPerimeterAtDepth(t0 + milieu);
        const double R = perimetre / (2.0 * kPi);
        const double precedent1 = sigma1;
        const double precedent2 = sigma2;
        // Isolated pile, then a pile in the mesh of radius b.
        sigma1 = ReducedStress(sigma1, delta, s, R, lambda * lambda / (1.0 + lambda), kTanDelta);
        double m = 0.0;
        if (R > 0.0)
            m = lambda == 0.0 ? 2.0 / ((b / R) * (b / R) - 1.0)
                              : lambda * lambda /
                                    ((1.0 + lambda) - std::exp(-lambda * (b - R) / R) * (1.0 + lambda * b / R));
        sigma2 = ReducedStress(sigma2, delta, s, R, std::isfinite(m) ? m : 0.0, kTanDelta);
        if (sigma1 > sigmaV0)
            r->dH1 = t0 + bas - tete;
        if (sigma2 > sigmaV0)
            r->dH1b = t0 + bas - tete;
        double f1 = (sigma1 + precedent1) / 2.0 * kTanDelta * perimetre;
        double f2 = (sigma2 + precedent2) / 2.0 * kTanDelta * perimetre;
        if (nf) {
            // NF P 94-262: the negative friction never exceeds the ceiling qs max of the friction law.
            const double z = t0 + milieu;
            int categorie = 0;
            if (!categories)
                categories.emplace(*pSondage, 3);
            categories->CodeAt(z, &categorie);
            double em = pSondage->GetValueAtDepth(z, 2);
            if (bInclusion) {
                const double nu = pSondage->GetValueAtDepth(z, 6);
                em *= (1.0 - nu) / ((1.0 - 2.0 * nu) * (1.0 + nu));
            }
            double qs = 0.0, alpha = 0.0, fsol = 0.0, qsMax = 0.0;
            if (const int status = ComputeUnitSkinFrictionEC7(&qs, &alpha, &fsol, &qsMax, pSondage->GetValueAtDepth(z, 1),
                                                              em, NfCodeAt(*pPieu, z), categorie, pPieu->dProfBase - z,
                                                              pPieu->bVibrofoncage);
                status != 0) {
                NoteStepDepth(z);
                return status;
            }
            f1 = std::min(f1, 1000.0 * qsMax * perimetre);
            f2 = std::min(f2, 1000.0 * qsMax * perimetre);
        }
        if (!bInclusion) {
            auto& l = r->adCourbeChargeTass;
            l[0][static_cast<size_t>(i)] = f1;
            l[1][static_cast<size_t>(i)] = sigma1;
            l[2][static_cast<size_t>(i)] = sigmaV0;
            l[3][static_cast<size_t>(i)] = f2;
            l[4][static_cast<size_t>(i)] = sigma2;
        }
        const bool compte = !pPieu->bProfLimiteCalcul || t0 + bas < limite;
        if (sigma1 > sigmaV0 && compte)
            r->dCourbeResultat1 += s * f1;
        if (sigma2 > sigmaV0 && compte)
            r->dCourbeResultat2 += s * f2;
    }
    return 0;
}

// ====================================================================== head-down settlement

int CCalculFondProf::SettlementFrictionProfile(std::vector<double>& depths, std::vector<double>& qs,
                                               const CFondationProf* pPieu, const CConfigSortie* pConfig,
                                               const CValPressio* pSondage, const CValImposees* pValImposees,
                                               const CDonneesGenerales* pDonnees)
{
    CFeuilleResultat brouillon;
    double rs = 0.0, rsC = 0.0, rsT = 0.0;
    ProfileRules rules;
    rules.profileOnly = true;
    const int status = BuildShaftFrictionProfile(&brouillon, &rs, &rsC, &rsT, pPieu, pConfig, pSondage, pValImposees,
                                                 pDonnees->dQsCraies, &brouillon, rules);
    depths = std::move(brouillon.vProfondeursFrottement);
    qs = std::move(brouillon.vFrottementProfil2);
    return status;
}

int CCalculFondProf::BuildSettlementNodesFZ(int* pN, std::vector<double>& z, std::vector<double>& pl,
                                            std::vector<double>& em, std::vector<double>& tauL,
                                            const CFondationProf* pPieu, const CConfigSortie* pConfig,
                                            const CValPressio* pSondage, const CValImposees* pValImposees,
                                            const CDonneesGenerales* pDonnees)
{
    const double h = RoundToDecimals(pPieu->GetHeadDepth(), 10);
    const double d = pPieu->dProfBase;
    if (d > LastDepth(*pSondage))
        return 1;
    std::vector<double> profD, profQs;
    if (const int status = SettlementFrictionProfile(profD, profQs, pPieu, pConfig, pSondage, pValImposees, pDonnees);
        status != 0)
        return status;
    const int n = kSettlementNodes;
    z.assign(n, 0.0);
    pl.assign(n, 0.0);
    em.assign(n, 0.0);
    tauL.assign(n, 0.0);
    ProfileFrictionWalk friction(profD, profQs);
    for (int l = 0; l < n; ++l) {
        const size_t k = static_cast<size_t>(l);
        z[k] = h + l * (d - h) / (n - 1);
        pl[k] = pSondage->GetValueAtDepth(z[k], 1);
        em[k] = pSondage->GetValueAtDepth(z[k], 2);
        tauL[k] = friction.At(z[k]);
    }
    *pN = n;
    return 0;
}

int CCalculFondProf::ComputeSegmentMatrixFZ(Matrice3* pM, double* pTau, const CFondationProf* pPieu, double* pW1,
                                            double* pW2, double dDelta, double dTauL, double L, double zm, double dEm,
                                            double dEb, int nMethode, bool bFin)
{
    const SegmentSection section{pPieu->GetAreaAtDepth(zm), pPieu->GetPerimeterAtDepth(zm),
                                 nMethode == 10 ? pPieu->GetWidthAtDepth(zm) : 0.0};
    return SegmentMatrixFZ(pM, pTau, section, pW1, pW2, dDelta, dTauL, L, dEm, dEb, nMethode, bFin);
}

int CCalculFondProf::SegmentMatrixFZ(Matrice3* pM, double* pTau, const SegmentSection& section, double* pW1,
                                     double* pW2, double dDelta, double dTauL, double L, double dEm, double dEb,
                                     int nMethode, bool bFin)
{
    double c = 0.0, k = 0.0;
    *pTau = nMethode == 10 ? EvaluateShaftTransferLaw(dDelta, dTauL, dEm, section.width, bFin, &c, &k, pW1, pW2)
                           : EvaluateFixedShaftTransferLaw(dDelta, dTauL, dEm, &c, &k, pW1, pW2);
    if (!std::isfinite(k) || !std::isfinite(*pTau))
        return 2;
    const double A = section.area;
    const double P = section.perimeter;
    Matrice3& m = *pM;
    if (k <= 0.0) {
        // On a plateau the friction is constant: N falls linearly, w follows the parabola.
        const double tau = *pTau;
        m = {1.0, -L / (A * dEb), L * L * P * tau / (2.0 * A * dEb), 0.0, 1.0, -L * P * tau, 0.0, 0.0, 1.0};
        return 0;
    }
    // Exact solution of N' = -P (k w + c), w' = -N / (A Eb) over the segment (z downward).
    const double lambda = std::sqrt(P * k / (dEb * A));
    const double C = std::cosh(lambda * L);
    const double S = std::sinh(lambda * L);
    const double aeb = A * dEb;
    m = {C, -S / (aeb * lambda), (c / k) * (C - 1.0), -aeb * lambda * S, C, -aeb * lambda * S * c / k, 0.0, 0.0, 1.0};
    for (double v : m)
        if (!std::isfinite(v))
            return 2;
    return 0;
}

bool CCalculFondProf::ComputeTransferTipResistance(CFeuilleResultat* r, const CFondationProf* pPieu,
                                                   const CValPressio* pSondage, const CValImposees* pValImposees,
                                                   const CDonneesGenerales* pDonnees, const CConfigSortie* pConfig,
                                                   bool bImposeQp)
{
    const int methode = pConfig->g_standard;
    const double d = pPieu->dProfBase;
    const bool ecreter = methode == 10 && (pPieu->nTypeNF == 20 || pPieu->bTypeVariable);
    if (ComputePilePleStar(&r->dPlEquivalentRemblai, pPieu, pSondage, pDonnees, ecreter) != 0)
        return ShowStepFailure(10020);
    const double ple = r->dPlEquivalentRemblai;
    int categorie = 0;
    if (GetSoilCategoryAtDepth(&categorie, d + 0.01, pSondage) != 0) {
        platform::ShowMessage(10070);
        return false;
    }
    if (const std::optional<double> impose = ImposedTipFactorAtToe(pValImposees, d)) {
        if (bImposeQp) {
            r->dQp = *impose;
            return true;
        }
        r->dKp = *impose;
    } else if (pPieu->nTypeF62 >= 11 && pPieu->nTypeF62 <= 13 && !pPieu->bResistancePointe) {
        r->dKp = 0.0;
    } else if (methode == 10) {
        const int code = PileCodeNFAtToe(*pPieu);
        const double plD = pSondage->GetValueAtDepth(d, 1);
        const double emD = pSondage->GetValueAtDepth(d, 2);
        ComputePileKpNF(&r->dKpMax, categorie, code, plD, emD);
        ComputePileEquivalentEmbedment(&r->dDef, &r->dHd, pPieu, pSondage, ple);
        const double b = r->dDimensionBaseRemblai;
        const double kpMax = r->dKpMax;
        const double rapport = b > 0.0 ? r->dDef / b : 0.0;
        if (code == 20 && categorie == 6 && plD >= 4.5 && emD >= 80.0) {
            const double ref = std::min(b, 1.0);
            r->dKp = (ref <= 0.0 || r->dDef >= ref) ? kpMax : 1.0 + (kpMax - 1.0) * r->dDef / ref;
        } else {
            r->dKp = rapport >= 5.0 ? kpMax : 1.0 + (kpMax - 1.0) * rapport / 5.0;
            if (pPieu->bVibrofoncage && (code == 12 || code == 13 || code == 15))
                r->dKp *= 0.5;
        }
    } else if (ComputePileKpFasc62(&r->dKp, categorie, pPieu->bRefoulement) != 0) {
        return false;
    }
    r->dQp = r->dKp * ple;
    return true;
}

bool CCalculFondProf::ComputeSectionChangeResistance(double* pQs, const CFondationProf* pPieu,
                                                     const CValPressio* pSondage, const CValImposees* pValImposees,
                                                     const CDonneesGenerales* pDonnees, const CConfigSortie* pConfig)
{
    const double d = pPieu->dProfLargeurBase;
    const double coupe = pPieu->dProfBase - d;
    CFondationProf copie(*pPieu);
    copie.dProfBase = d;
    copie.dLongueur = std::max(0.0, copie.dLongueur - coupe);
    if (copie.bEncastrementPorteur) {
        copie.dEncastrementPorteur = std::max(0.0, copie.dEncastrementPorteur - coupe);
    } else {
        copie.dEncastrementPorteur = 0.0;
        copie.bEncastrementPorteur = false;
    }
    copie.bLargeurBaseDifferente = false;
    copie.EvaluateSectionFormulas();
    CFeuilleResultat brouillon;
    if (!ComputePileCapacity(&brouillon, &copie, pSondage, pValImposees, pDonnees, pConfig))
        return false;
    *pQs = 1000.0 * brouillon.dQp;
    return true;
}

bool CCalculFondProf::ComputeLoadSettlementFZ(CFeuilleResultat* r, CFondationProf* pPieu, const CValPressio* pSondage,
                                              const CValImposees* pValImposees, const CDonneesGenerales* pDonnees,
                                              const CConfigSortie* pConfig, bool bResistancePointe,
                                              [[maybe_unused]] bool bFrottementParNoeud)
{
    const int methode = pConfig->g_standard;
    const double tete = pPieu->GetHeadDepth();
    const double d = pPieu->dProfBase;
    CFeuilleResultatTassPieux& feuille = g_FeuilleResultatTassPieux;

    // 1-3. Head width, negative friction, head stress.
    r->dDimensionBaseRemblai = pPieu->GetWidthAtDepth(tete);
    if (ComputeNegativeSkinFriction(r, pPieu, pSondage, pConfig, false) != 0)
        return false;
    const double charge = pPieu->dChargeTassement;
    const double aireTete = pPieu->GetAreaAtDepth(tete);
    r->dTassementCharge = aireTete > 0.0 ? charge / 1000.0 / aireTete : 0.0;
    const bool traction = charge < 0.0;

    // 4-5. The sheet shows this pile only; nodes with their soil values and limit frictions.
    feuille.Clear();
    int n = 0;
    std::vector<double> z, pl, em, tauL;
    const int status = BuildSettlementNodesFZ(&n, z, pl, em, tauL, pPieu, pConfig, pSondage, pValImposees, pDonnees);
    if (status == 1) {
        ShowCalcText(10380, FormatText(10380, AsTyped(d, pDonnees)));
        return false;
    }
    if (status != 0) {
        ShowStepFailure(10069);
        return false;
    }
    feuille.ResizeProfiles(static_cast<size_t>(n));

    // 6. Tip resistance.
    if (bResistancePointe && !ComputeTransferTipResistance(r, pPieu, pSondage, pValImposees, pDonnees, pConfig, false))
        return false;
    const double qb = 1000.0 * r->dQp;

    // 7-8.
    std::vector<Matrice3> matrices(static_cast<size_t>(n), Matrice3{});
    const double Q = std::fabs(charge);
    double w0 = kFirstHeadDisplacement;
    double borneBasse = 0.0;
    double borneHaute = -1.0;
    double dernierW = 0.0; // the head displacement of the last pass made, and the resistance it mobilised
    double dernierR = 0.0;
    feuille.extraProfile1.shown = true;
    feuille.extraProfile1.title = GetText(30008);
    feuille.extraProfile2.shown = true;
    feuille.extraProfile2.title = "Em, MPa";
    feuille.extraProfile3.shown = false;

    // What each segment's matrix takes of the pile and the soil, the same at every pass: worked out once.
    struct Segment {
        double L, zm, eb;
        bool fin;
        SegmentSection section;
    };
    std::vector<Segment> segments(static_cast<size_t>(std::max(n - 1, 0)));
    for (size_t l = 0; l < segments.size(); ++l) {
        Segment& g = segments[l];
        g.L = z[l + 1] - z[l];
        g.zm = (z[l] + z[l + 1]) / 2.0;
        g.eb = 1000.0 * pPieu->GetYoungModulusAtDepth(g.zm);
        g.fin = FineSoilAt(methode, g.zm, pSondage);
        g.section = {pPieu->GetAreaAtDepth(g.zm), pPieu->GetPerimeterAtDepth(g.zm),
                     methode == 10 ? pPieu->GetWidthAtDepth(g.zm) : 0.0};
    }
    std::vector<double> modulePieu(static_cast<size_t>(n));
    for (size_t l = 0; l < modulePieu.size(); ++l)
        modulePieu[l] = pPieu->GetYoungModulusAtDepth(z[l]);
    auto soil = [&](size_t l) {
        feuille.depths[l] = z[l];
        feuille.extraProfile1.values[l] = pl[l];
        feuille.extraProfile2.values[l] = em[l];
        feuille.pileModulus[l] = modulePieu[l];
        feuille.limitFriction[l] = tauL[l];
    };

    const bool ecrire = pConfig->bCpPieuPressioFZ || pConfig->g_foundationKind != 6;
    bool converge = false;
    double sigmaPointe = 0.0;
    const size_t dernier = static_cast<size_t>(n - 1);
    const double aPointe = pPieu->GetAreaAtDepth(z[dernier]);
    const double bPointe = pPieu->GetWidthAtDepth(d);
    r->bCourbeChargeTass = false;

    if (charge == 0.0 || (!pConfig->bCpPieuPressioFZ && pConfig->g_foundationKind == 6)) {
        // 9. Nothing to iterate: the soil profiles with zero loads and displacements.
        converge = true;
        w0 = 0.0;
        for (size_t l = 0; l < static_cast<size_t>(n); ++l)
            soil(l);
    } else {
        // 10. Head displacement: grown by half again until the soil mobilises more than the head load, then
        // narrowed within that bracket. Stopping at the first displacement whose resistance falls within
        // 1 % of the load would make the settlement a staircase of the bracket's steps (steps of 2.5 % of
        // it as the data vary): the search goes on to a far tighter tolerance, by the secant through the
        // two ends of the bracket (regula falsi, with the Illinois halving of an end that stalls), which
        // the near-linear resistance meets in a few passes, and by halving when the secant leaves the
        // bracket. The curves and the tip are those of the last pass, at the displacement reported.
        const bool changement = !traction && pPieu->bLargeurBaseDifferente &&
                                pPieu->GetWidthAtDepth(d) < pPieu->GetWidthAtDepth(tete);
        double qsChangement = 0.0;
        bool qsConnu = false;
        w0 = kFirstHeadDisplacement;
        double fBasse = -Q; // resistance less load at the lower bound (no displacement mobilises nothing)
        double fHaute = 0.0;
        int cote = 0; // the end the last pass moved: -1 the lower, +1 the upper
        for (int passe = 0; w0 < kLargestHeadDisplacement && passe < kMaxPasses; ++passe) {
            double etat[3] = {w0, Q, 1.0};
            double F = 0.0;
            double tau = 0.0;
            for (size_t l = 0; l + 1 < static_cast<size_t>(n); ++l) {
                const Segment& g = segments[l];
                const double L = g.L;
                const double zm = g.zm;
                Matrice3& M = matrices[l];
                double m = etat[0];
                double mPrecedent = 2.0 * etat[0];
                int iterations = 0;
                do {
                    double w1 = 0.0, w2 = 0.0;
                    if (SegmentMatrixFZ(&M, &tau, g.section, &w1, &w2, m, tauL[l], L, 1000.0 * em[l], g.eb, methode,
                                        g.fin) != 0) {
                        ShowCalcText(10381, FormatText(10381, AsTyped(zm, pDonnees)));
                        return false;
                    }
                    const double wBas = M[0] * etat[0] + M[1] * etat[1] + M[2];
                    mPrecedent = m;
                    m = (m + wBas) / 2.0;
                    ++iterations;
                } while (std::fabs(mPrecedent - m) > 0.01 * std::fabs(m) && iterations < 10000);
                F += L * tau * g.section.perimeter;
                const double nHaut = etat[1];
                const double wHaut = etat[0];
                const double bas[3] = {M[0] * etat[0] + M[1] * etat[1] + M[2], M[3] * etat[0] + M[4] * etat[1] + M[5],
                                       1.0};
                etat[0] = bas[0];
                etat[1] = bas[1];
                if (changement && z[l] < pPieu->dProfLargeurBase && pPieu->dProfLargeurBase <= z[l + 1]) {
                    // The shoulder of a pile narrower below bears on the soil as a tip of its own.
                    if (!qsConnu) {
                        if (!ComputeSectionChangeResistance(&qsChangement, pPieu, pSondage, pValImposees, pDonnees,
                                                            pConfig))
                            return false;
                        qsConnu = true;
                    }
                    double c = 0.0, k = 0.0, w1 = 0.0, w2 = 0.0;
                    const double sigmaS = EvaluateTipTransferLaw(etat[0], qsChangement, 1000.0 * em[l + 1],
                                                                 pPieu->GetWidthAtDepth(z[l]), &c, &k, &w1, &w2);
                    const double fs = std::max(0.0, (pPieu->GetAreaAtDepth(tete) - pPieu->GetAreaAtDepth(d)) * sigmaS);
                    etat[1] = std::max(0.0, etat[1] - fs);
                    F += fs;
                    r->bCourbeChargeTass = true;
                    r->dChargeCourbe1 = qsChangement;
                    r->dChargeCourbe2 = sigmaS;
                    r->dChargeCourbe6 = fs;
                    r->dTassCourbeA = pPieu->dProfLargeurBase;
                }
                soil(l);
                feuille.mobilisedFriction[l] = tau;
                feuille.forceTaken[l] = Q - nHaut;
                feuille.forceRemaining[l] = nHaut;
                feuille.displacement[l] = 1000.0 * wHaut;
            }
            soil(dernier);
            feuille.mobilisedFriction[dernier] = n > 1 ? feuille.mobilisedFriction[dernier - 1] : 0.0;
            feuille.forceTaken[dernier] = F;
            feuille.forceRemaining[dernier] = Q - F;
            feuille.displacement[dernier] = 1000.0 * etat[0];

            double R = F;
            sigmaPointe = 0.0;
            if (!traction) {
                double c = 0.0, k = 0.0, w1 = 0.0, w2 = 0.0;
                sigmaPointe = EvaluateTipTransferLaw(etat[0], qb, 1000.0 * em[dernier], bPointe, &c, &k, &w1, &w2);
                R += aPointe * sigmaPointe;
            }
            if (!std::isfinite(R)) {
                ShowCalcText(10381, FormatText(10381, AsTyped(d, pDonnees)));
                return false;
            }
            dernierW = w0;
            dernierR = R;
            const double ecart = std::fabs(R - Q) / Q;
            converge = ecart < kAcceptedTolerance;
            if (ecart <= kTightTolerance)
                break;
            if (R > Q) {
                borneHaute = w0;
                fHaute = R - Q;
                if (cote == 1)
                    fBasse /= 2.0;
                cote = 1;
            } else {
                borneBasse = w0;
                fBasse = R - Q;
                if (cote == -1 && borneHaute > 0.0)
                    fHaute /= 2.0;
                cote = -1;
            }
            if (borneHaute <= 0.0) {
                w0 = 1.5 * w0;
                continue;
            }
            double suivant = borneHaute - fHaute * (borneHaute - borneBasse) / (fHaute - fBasse);
            if (!(suivant > borneBasse && suivant < borneHaute))
                suivant = (borneBasse + borneHaute) / 2.0;
            // The bracket has closed on two neighbouring doubles and the resistance still jumps over the
            // load (a soil far stiffer than the pile): no further pass can move the head, the remaining
            // ones would only repeat this one.
            if (!(suivant > borneBasse && suivant < borneHaute))
                break;
            w0 = suivant;
        }
        // The results are those of the last pass made (a displacement grown past the largest searched, or
        // one the passes ran out before, was never computed).
        w0 = dernierW;
        if (!converge) {
            feuille.curveStatus.reason =
                borneHaute <= 0.0 ? PileCurveStatus::BeyondReach : PileCurveStatus::NotConverged;
            feuille.curveStatus.load = Q;
            feuille.curveStatus.displacement = 1000.0 * dernierW;
            feuille.curveStatus.resistance = dernierR;
        }
    }

    // 11. Results.
    if (ecrire) {
        r->dTassementPieu = traction ? -1000.0 * w0 : 1000.0 * w0;
        r->bTassementCalcule = converge;
        r->dChargeCourbe3 = qb;
        r->dChargeCourbe4 = traction ? 0.0 : sigmaPointe;
        r->dChargeCourbe5 = traction ? 0.0 : aPointe * sigmaPointe;
        r->dTassCourbeB = z[dernier];
    }
    return true;
}

bool CCalculFondProf::RunLoadSettlementFZ(CFeuilleResultat* pResultat, CFondationProf* pPieu,
                                          const CValPressio* pSondage, const CValImposees* pValImposees,
                                          const CDonneesGenerales* pDonnees, const CConfigSortie* pConfig)
{
    return ComputeLoadSettlementFZ(pResultat, pPieu, pSondage, pValImposees, pDonnees, pConfig, false, false) &&
           SettlementConverged(pSondage);
}

bool CCalculFondProf::SettlementConverged(const CValPressio* pSondage)
{
    const PileCurveStatus& status = g_FeuilleResultatTassPieux.curveStatus;
    if (status.computed())
        return true;
    const std::string why = PileCurveNotComputedReason(status);
    if (pSondage != nullptr && !pSondage->sNom.empty())
        ShowCalcText(47300, FormatText(47300, pSondage->sNom.c_str(), why.c_str()));
    else
        ShowCalcText(47301, FormatText(47301, why.c_str()));
    return false;
}
