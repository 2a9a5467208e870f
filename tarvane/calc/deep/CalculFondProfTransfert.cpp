// Load transfer of a pile or rigid inclusion integrated from the tip up (Frank and Zhao t-z laws,
// NF P 94-262 Annex L), with the compressible soil column of the cell for the rigid inclusions, and the
// search of the tip displacement that meets the head condition of the interaction mode.

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/CalculFondProf.h"
#include "tarvane/calc/deep/PerimFProf.h"
#include "tarvane/calc/deep/TransferLaws.h"
#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/calc/shallow/SoundingProfile.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/FeuilleResultatTassPieux.h"
#include "tarvane/model/FondationProf.h"
#include "tarvane/model/InclusionRigide.h"
#include "tarvane/model/ProfileMeans.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/model/ValImposees.h"
#include "tarvane/model/ValPressio.h"

namespace {

constexpr double kStep = 0.001; // m: the split of a stepped profile
// m: depths closer than this are one level. The head (toe less length), the platform top (head less
// thickness) and the sounding points put there come from different sums and differ by a rounding error;
// kept apart they would make a segment of no length, whose mid-depth may even lie above the pile.
constexpr double kSameDepth = 1e-6;
constexpr double kGammaWater = 10.0;
constexpr double kRoundOff = 1e-9; // relative: a smaller difference is the rounding error of the sum

using Row5 = std::array<double, 5>;

double Dot(const Row5& r, const Row5& s)
{
    return r[0] * s[0] + r[1] * s[1] + r[2] * s[2] + r[3] * s[3] + r[4] * s[4];
}

// The category from a cursor on the sounding, made at the first question: the transfer asks at every
// segment from the tip up.
bool FineSoilAt(int methode, double z, const CValPressio* pSondage, std::optional<CValPressioCodeCursor>& categories)
{
    if (methode != 10)
        return false;
    if (!categories)
        categories.emplace(*pSondage, 3);
    int categorie = 0;
    if (!categories->CodeAt(z, &categorie))
        return false;
    return categorie == 0 || categorie == 1;
}

double AsTyped(double depth, const CDonneesGenerales* pDonnees)
{
    if (pDonnees != nullptr && pDonnees->modeCote.IsElevationMode())
        return pDonnees->modeCote.ToDepth(depth);
    return depth;
}

double Lerp(double z0, double v0, double z1, double v1, double z)
{
    return z1 != z0 ? v0 + (v1 - v0) * (z - z0) / (z1 - z0) : v0;
}

// Value of a polyline at z: linear inside, the end values beyond.
double InterpolateAt(const std::vector<double>& z, const std::vector<double>& v, double x)
{
    if (z.empty())
        return 0.0;
    if (x <= z.front())
        return v.front();
    for (size_t k = 1; k < z.size(); ++k)
        if (z[k] >= x)
            return Lerp(z[k - 1], v[k - 1], z[k], v[k], x);
    return v.back();
}

// Splits a profile at z (the value of the interval start) and z + 0.001 (the next point's value).
void InsertStep(std::vector<double>& d, std::vector<double>& q, double z)
{
    for (size_t k = 0; k + 1 < d.size(); ++k) {
        if (!(d[k] <= z && z < d[k + 1]))
            continue;
        size_t next = k + 1;
        if (z > d[k]) {
            d.insert(d.begin() + static_cast<std::ptrdiff_t>(k + 1), z);
            q.insert(q.begin() + static_cast<std::ptrdiff_t>(k + 1), q[k]);
            next = k + 2;
        }
        if (next < d.size() && d[next] > z + kStep) {
            d.insert(d.begin() + static_cast<std::ptrdiff_t>(next), z + kStep);
            q.insert(q.begin() + static_cast<std::ptrdiff_t>(next), q[next]);
        }
        return;
    }
}

// The imposed unit skin friction q (MPa) over [t, b] replaces the profile there.
void ImposeFriction(std::vector<double>& d, std::vector<double>& q, double t, double b, double value)
{
    if (d.empty())
        return;
    const double avant = InterpolateAt(d, q, t);
    const double apres = InterpolateAt(d, q, b);
    const bool auDessus = t < d.front();
    const bool auDela = b > d.back();
    std::vector<double> nd, nq;
    for (size_t k = 0; k < d.size() && d[k] < t; ++k) {
        nd.push_back(d[k]);
        nq.push_back(q[k]);
    }
    if (auDessus) {
        nd.push_back(t);
        nq.push_back(value);
    } else {
        nd.push_back(t);
        nq.push_back(avant);
        if (t + kStep < b) {
            nd.push_back(t + kStep);
            nq.push_back(value);
        }
    }
    nd.push_back(b);
    nq.push_back(value);
    if (!auDela) {
        size_t k = 0;
        while (k < d.size() && d[k] <= b)
            ++k;
        if (k < d.size() && d[k] > b + kStep) {
            nd.push_back(b + kStep);
            nq.push_back(apres);
        }
        for (; k < d.size(); ++k) {
            nd.push_back(d[k]);
            nq.push_back(q[k]);
        }
    }
    d = std::move(nd);
    q = std::move(nq);
}

} // namespace

// ====================================================================== segment of the tip-up transfer

int CCalculFondProf::ComputeSegmentTransfer(std::array<double, 5>* pDeplacement, std::array<double, 5>* pEffort,
                                            double* pTau, const CFondationProf* pPieu, double dAireSol, double* pW1,
                                            double* pW2, double dDelta, double dWs, double dTauL, double L, double zm,
                                            double dEm, double dEsm, double dEbm, double dGammaPieu,
                                            double dGammaSol, int nMethode, bool bFin)
{
    double c = 0.0, k = 0.0;
    *pTau = nMethode == 10 ? EvaluateShaftTransferLaw(dDelta, dTauL, dEm, pPieu->GetWidthAtDepth(zm), bFin, &c, &k,
                                                      pW1, pW2)
                           : EvaluateFixedShaftTransferLaw(dDelta, dTauL, dEm, &c, &k, pW1, pW2);
    const double A = pPieu->GetAreaAtDepth(zm);
    const double P = pPieu->GetPerimeterAtDepth(zm);
    const double tau = *pTau;
    const int mode = pPieu->nModele;
    pDeplacement->fill(0.0);
    if (!std::isfinite(k))
        return 2;
    if (k <= 0.0) {
        // Plateau: the pile force grows by the constant friction less the pile's weight.
        *pEffort = {0.0, 1.0, 0.0, 0.0, L * (P * tau - A * dGammaPieu)};
        return 0;
    }
    const double aeb = A * dEbm;
    Row5 r;
    if (mode != 2 && mode != 3) {
        // Exact solution of Np' = P (k (wp - ws) + c), wp' = Np / (A Eb), z upward, ws constant.
        const double lambda = std::sqrt(k * P / aeb);
        const double C = std::cosh(lambda * L);
        const double S = std::sinh(lambda * L);
        double w0 = c / k;
        if (mode == 1 || mode == 4)
            w0 -= dWs;
        r = {aeb * lambda * S, C, 0.0, 0.0, aeb * lambda * S * w0};
    } else {
        // Pile and soil column coupled by the shaft springs: Np' = P tau - A gamma, Ns' = -P tau - As gamma,
        // wp' = Np / (A Eb), ws' = Ns / (As Es), tau = k (wp - ws) + c.
        const double aes = dAireSol * dEsm;
        const double O = k * P / aeb;
        const double R = k * P / aes;
        const double lambda2 = O + R;
        const double lambda = std::sqrt(lambda2);
        const double C = std::cosh(lambda * L);
        const double S = std::sinh(lambda * L);
        const double Qt = c / k - A * dGammaPieu / (k * P);
        const double Rt = -c / k - dAireSol * dGammaSol / (k * P);
        r = {O * aeb * S / lambda, (O * C + R) / lambda2, -O * aeb * S / lambda,
             -O * aeb * (C - 1.0) / (lambda2 * aes),
             (S * (aeb * Qt * O * O - O * aeb * Rt * R) + lambda * O * aeb * (Qt + Rt) * L * R) /
                 (lambda2 * lambda)};
    }
    for (double v : r)
        if (!std::isfinite(v))
            return 2;
    *pEffort = r;
    return 0;
}

// ====================================================================== one pass from the tip up

bool CCalculFondProf::ComputeLoadTransfer(int n, double wb, const std::vector<double>& z,
                                          const std::vector<double>& tauL, const std::vector<double>& em,
                                          const std::vector<double>& es, const std::vector<double>& sigmaV0,
                                          const std::vector<double>& deltaSigma, const std::vector<double>& kTanDelta,
                                          const std::vector<double>& g, double qb, const CFondationProf* pPieu,
                                          const CValPressio* pSondage, const CValImposees* pValImposees,
                                          const CDonneesGenerales* pDonnees, const CConfigSortie* pConfig, double dQ,
                                          double ax, double ay, double* pNegatif, double* pPositif, double* pPointe,
                                          double* pSortie4, double* pSortie5, std::vector<CLigneTransfert>& rows,
                                          bool* pChangement, double* pResistanceChangement,
                                          double* pContrainteChangement, double* pEffortChangement,
                                          double* pProfChangement)
{
    *pNegatif = *pPositif = *pPointe = *pSortie4 = *pSortie5 = 0.0;
    if (n < 1)
        return true;
    assert(static_cast<int>(rows.size()) >= n);
    const int methode = pConfig->g_standard;
    const int mode = pPieu->nModele;
    const bool sol = mode == 2 || mode == 3;
    const bool imposeSol = mode == 1 || mode == 4;
    std::vector<double> tauLc(tauL.begin(), tauL.begin() + n);
    const size_t bas = static_cast<size_t>(n - 1);
    std::optional<CValPressioCodeCursor> categories;
    const double A = pPieu->GetAreaAtDepth(z[bas]);
    const double axay = ax * ay;
    const double As = axay - A;
    const double d = pPieu->dProfBase;
    const double tete = pPieu->GetHeadDepth();

    // The platform bottom (the inclusion head) limits the weight of the column and the friction caps.
    const auto* inclusion = dynamic_cast<const CInclusionRigide*>(pPieu);
    const double dp = inclusion != nullptr ? tete + inclusion->dEpaisseurMatelas : z[0];
    const bool plafonds = inclusion != nullptr && pConfig->g_foundationKind == 4 && sol;

    // Tip.
    double V = imposeSol ? g[bas] : 0.0;
    double sigmaB = 0.0;
    if (wb - V > 0.0) {
        double c = 0.0, k = 0.0, w1 = 0.0, w2 = 0.0;
        const double b = pPieu->GetWidthAtDepth(d);
        sigmaB = methode == 10 ? EvaluateTipTransferLawBySoil(wb, qb, 1000.0 * em[bas], b,
                                                              FineSoilAt(methode, d, pSondage, categories), &c, &k, &w1, &w2)
                               : EvaluateTipTransferLaw(wb, qb, 1000.0 * em[bas], b, &c, &k, &w1, &w2);
    }
    const double fb = sigmaB * A;
    *pPointe = fb;
    auto ecrireLigne = [&](size_t i, double tau, double ns, double np, double nRestant, double wp, double ws) {
        CLigneTransfert& l = rows[i];
        l.dProfondeur = z[i];
        l.dModulePieu = pPieu->GetYoungModulusAtDepth(z[i]);
        l.dFrottementMobilise = tau;
        l.dFrottementLimite = tauL[i];
        l.dEffortSol = ns;
        l.dEffortPieu = np;
        l.dContrainteSol = ns / As + sigmaV0[i];
        l.dContraintePieu = np / A;
        l.dDeltaContrainte = deltaSigma[i];
        l.dContrainteInitiale = sigmaV0[i];
        l.dEffortRepris = dQ - nRestant;
        l.dEffortRestant = nRestant;
        l.dDeplacementPieu = 1000.0 * wp;
        l.dDeplacementSol = 1000.0 * ws;
        l.dContrainteSolKTanDelta = l.dContrainteSol * kTanDelta[i];
    };
    Row5 etat = {wb, fb, 0.0, axay * deltaSigma[bas] - fb, 1.0};
    ecrireLigne(bas, 0.0, etat[3], fb, fb, wb, V);
    if (n == 1)
        return true;

    const bool changement = pPieu->bLargeurBaseDifferente && pPieu->GetWidthAtDepth(d) < pPieu->GetWidthAtDepth(tete);
    bool qsConnu = false;
    double qsChangement = 0.0;
    for (size_t i = bas; i >= 1; --i) {
        const double L = z[i] - z[i - 1];
        const double zm = (z[i - 1] + z[i]) / 2.0;
        const double esm = 1000.0 * (es[i - 1] + es[i]) / 2.0;
        const double ebm = 1000.0 * pPieu->GetYoungModulusAtDepth(zm);
        const double aMilieu = pPieu->GetAreaAtDepth(zm);
        const double nBas = etat[1];
        const double wBas = etat[0];
        const double wsBas = etat[2];
        const double nsBas = etat[3];
        // The weight the segment adds to the column. Coupled to the soil, the column carries what the
        // stress increase adds over the platform (the unit weight at the lower node, submerged below the
        // water table): the cell's load then stands whole at the platform top, where the weight read at
        // the middle would differ over the millimetre in which the platform's values start below its top,
        // and by the water's weight below the water table.
        const double gamma = sol ? (deltaSigma[i] - deltaSigma[i - 1]) / L
                                 : (zm < dp ? pSondage->GetValueAtDepth(zm, 5) : 0.0);
        const bool fin = FineSoilAt(methode, zm, pSondage, categories);

        // Mean pile displacement m and soil displacement s of the segment, by successive substitution.
        double m = wBas, mPrecedent = 2.0 * wBas, s = V, sPrecedent = 2.0 * V;
        double tau = 0.0;
        Row5 r{};
        auto atteint = [](double precedent, double valeur) {
            const double den = std::fabs(valeur);
            return den == 0.0 || std::fabs(precedent - valeur) <= 0.01 * den;
        };
        for (int passe = 0; passe < 1000; ++passe) {
            if (passe > 0 && atteint(mPrecedent, m) && atteint(sPrecedent, s))
                break;
            Row5 deplacement{};
            double w1 = 0.0, w2 = 0.0;
            if (ComputeSegmentTransfer(&deplacement, &r, &tau, pPieu, As, &w1, &w2, m - s, s, tauLc[i], L, zm,
                                       1000.0 * em[i], esm, ebm, gamma, gamma, methode, fin) != 0) {
                ShowCalcText(10381, FormatText(10381, AsTyped(zm, pDonnees)));
                return false;
            }
            const double npEssai = Dot(r, etat);
            const double wpEssai = etat[0] + L * npEssai / (aMilieu * ebm);
            double nsEssai = 0.0, wsEssai = 0.0;
            if (sol) {
                nsEssai = etat[3] - (npEssai - etat[1]) - gamma * L * axay;
                wsEssai = etat[2] + L * nsEssai / (As * esm);
            }
            sPrecedent = s;
            if (!imposeSol)
                s = wsEssai;
            mPrecedent = m;
            m = (m + wpEssai) / 2.0;
            if (plafonds && tau < 0.0) {
                // The negative friction of the soil column on the inclusion is capped by the soil stress
                // (in the platform) or by the soil stress times K tan(delta) (below it).
                const double sigmaS = nsEssai / As + (sigmaV0[i - 1] + sigmaV0[i]) / 2.0;
                const double K = (kTanDelta[i - 1] + kTanDelta[i]) / 2.0;
                bool relance = false;
                if (inclusion->bAjusterFrottementMatelas && zm <= dp && std::fabs(tau) > sigmaS) {
                    tauLc[i] = sigmaS;
                    relance = true;
                }
                if (inclusion->bImposerKTanDelta && zm >= dp && std::fabs(tau) > sigmaS * K) {
                    tauLc[i] = sigmaS * K;
                    relance = true;
                }
                if (relance) {
                    m = wBas;
                    mPrecedent = 2.0 * wBas;
                }
            }
        }

        const double P = pPieu->GetPerimeterAtDepth(zm);
        (tau < 0.0 ? *pNegatif : *pPositif) += tau * L * P;

        // Upper state from the last force row.
        const double npNouveau = Dot(r, etat);
        etat[0] = etat[0] + L * npNouveau / (aMilieu * ebm);
        if (mode == 4) {
            etat[2] = s;
            etat[3] = 0.0;
        } else if (sol) {
            etat[3] = etat[3] - (npNouveau - etat[1]) - gamma * L * axay;
            etat[2] = etat[2] + L * etat[3] / (As * esm);
        } else {
            etat[2] = etat[3] = 0.0;
        }
        etat[1] = npNouveau;

        // Mode 3 near the head: above the slip, the inclusion takes its imposed share of the cell load.
        if (mode == 3 && inclusion != nullptr && dp - 5.0 * pPieu->GetWidthAtDepth(z[i]) > z[i]) {
            if (std::fabs(V - wBas) > 0.00005) {
                m_headZoneState = -1.0;
                m_slipDepth = z[i];
            } else {
                m_headZoneState = 2.0;
                const double T = deltaSigma[i - 1] * axay;
                if (m_outerIteration < 500 && z[i] > m_slipDepth - 1.0) {
                    etat[1] = T - etat[3];
                    etat[0] = wBas + L * etat[1] / (aMilieu * ebm);
                } else {
                    etat[1] = pPieu->dTauxRecouvrement * T;
                    etat[3] = nsBas - (etat[1] - nBas) - gamma * L * axay;
                    etat[2] = wsBas + L * etat[3] / (As * esm);
                    etat[0] = wBas + L * etat[1] / (aMilieu * ebm);
                }
            }
        }
        V = imposeSol ? g[i - 1] : etat[2];
        const double npLigne = etat[1];

        // Section change: the shoulder of a pile narrower below bears as a tip of its own.
        const double dChangement = pPieu->dProfLargeurBase;
        if (changement && z[i - 1] < dChangement && dChangement <= z[i]) {
            if (!qsConnu) {
                if (!ComputeSectionChangeResistance(&qsChangement, pPieu, pSondage, pValImposees, pDonnees, pConfig))
                    return false;
                qsConnu = true;
            }
            double c = 0.0, k = 0.0, w1 = 0.0, w2 = 0.0;
            const double b = pPieu->GetWidthAtDepth(z[i - 1]);
            const double sigmaS =
                methode == 10 ? EvaluateTipTransferLawBySoil(etat[0], qsChangement, 1000.0 * em[i], b,
                                                             FineSoilAt(methode, z[i - 1], pSondage, categories), &c, &k, &w1, &w2)
                              : EvaluateTipTransferLaw(etat[0], qsChangement, 1000.0 * em[i], b, &c, &k, &w1, &w2);
            const double fs = std::max(0.0, (pPieu->GetAreaAtDepth(tete) - pPieu->GetAreaAtDepth(d)) * sigmaS);
            etat[1] = std::max(0.0, etat[1] - fs);
            *pPositif += fs;
            *pChangement = true;
            *pResistanceChangement = qsChangement;
            *pContrainteChangement = sigmaS;
            *pEffortChangement = fs;
            *pProfChangement = dChangement;
        }
        ecrireLigne(i - 1, tau, etat[3], npLigne, nBas, etat[0], V);
    }
    return true;
}

// ====================================================================== friction profile and nodes

int CCalculFondProf::ComputeTransferFrictionProfile(bool* pTete, double* pPremierPl, double* pRs,
                                                    const CFondationProf* pPieu, const CConfigSortie* pConfig,
                                                    const CValPressio* pSondage, const CValImposees* pValImposees,
                                                    double dQsCraies, std::vector<double>& profD,
                                                    std::vector<double>& profQs)
{
    const int methode = pConfig->g_standard;
    const double d = pPieu->dProfBase;
    const double h = pPieu->GetHeadDepth();
    const int n = pSondage->Count();
    *pTete = false;
    *pRs = 0.0;
    profD.clear();
    profQs.clear();
    if (n == 0) {
        platform::ShowMessage(10252);
        return 1;
    }
    *pPremierPl = pSondage->GetValueAtPoint(0, 1);
    std::vector<double> z(pSondage->vProfondeur.begin(), pSondage->vProfondeur.begin() + n);
    std::vector<double> pl(static_cast<size_t>(n)), em(static_cast<size_t>(n)), qs(static_cast<size_t>(n), 0.0);
    for (int k = 0; k < n; ++k) {
        pl[static_cast<size_t>(k)] = pSondage->GetValueAtPoint(k, 1);
        em[static_cast<size_t>(k)] = pSondage->GetValueAtPoint(k, 2);
    }
    bool divise = false;
    CValPressioCodeCursor categories(*pSondage, 3); // the points go down the sounding
    for (size_t i = 0; i < z.size(); ++i) {
        if (z[i] < h) {
            if (i + 1 < z.size() && z[i + 1] > h) {
                pl[i] = Lerp(z[i], pl[i], z[i + 1], pl[i + 1], h);
                em[i] = Lerp(z[i], em[i], z[i + 1], em[i + 1], h);
                z[i] = h;
            } else {
                continue;
            }
        }
        if (z[i] > d) {
            if (i > 0 && z[i - 1] < d) {
                pl[i] = Lerp(z[i - 1], pl[i - 1], z[i], pl[i], d);
                em[i] = Lerp(z[i - 1], em[i - 1], z[i], em[i], d);
                z[i] = d;
            } else {
                continue;
            }
        }
        int categorie = 0;
        if (!categories.CodeAt(z[i], &categorie))
            return 1;
        double qsMax = 0.0, fsol = 0.0, alpha = 0.0;
        bool moitie = false;
        if (const int status = ComputeUnitSkinFriction(z[i], methode, pPieu, categorie, pl[i], em[i], dQsCraies,
                                                       &qs[i], &qsMax, &fsol, &alpha, &moitie);
            status != 0) {
            NoteStepDepth(z[i]);
            return status;
        }
        divise = divise || moitie;
    }
    if (z.front() > h) {
        int categorie = 0;
        if (const int status = GetSoilCategoryAtDepth(&categorie, z.front(), pSondage); status != 0)
            return status;
        double q = 0.0, qsMax = 0.0, fsol = 0.0, alpha = 0.0;
        bool moitie = false;
        if (const int status = ComputeUnitSkinFriction(h, methode, pPieu, categorie, pl.front(), em.front(), dQsCraies,
                                                       &q, &qsMax, &fsol, &alpha, &moitie);
            status != 0) {
            NoteStepDepth(h);
            return status;
        }
        divise = divise || moitie;
        z.insert(z.begin(), h);
        qs.insert(qs.begin(), q);
        *pTete = true;
    }
    if (divise)
        InsertStep(z, qs, d - 25.0);
    if (pPieu->bLargeurBaseDifferente)
        InsertStep(z, qs, pPieu->dProfLargeurBase);
    const int nImposes = pValImposees != nullptr ? pValImposees->Count() : 0;
    for (int k = 0; k < nImposes; ++k) {
        const size_t kk = static_cast<size_t>(k);
        if (pValImposees->vnImposerQs[kk] == 1)
            ImposeFriction(z, qs, pValImposees->vProfHaut[kk], pValImposees->vProfBas[kk],
                           pValImposees->vQs[kk] / 1000.0);
    }
    profD = z;
    profQs = qs;

    const double h0 = pPieu->dHauteurFrottementNeglige;
    PerimFProf perimetre(*pPieu);
    bool extrapole = false;
    double valeurHaut = 0.0;
    double rs = (pPieu->dLongueur - h0) *
                ComputeProfileMeanBetweenDepths(profD, profQs, static_cast<int>(profD.size()), h + h0, d, false,
                                                extrapole, valeurHaut, true, &perimetre, false);
    if (methode == 5) {
        if (pPieu->nTypeDTU == 10 || pPieu->nTypeDTU == 11)
            rs *= 1.2;
        else if (pPieu->nTypeDTU == 12 || pPieu->nTypeDTU == 13)
            rs *= 1.5;
    } else if (methode == 3) {
        rs *= pPieu->dCoefReducFrottement;
    }
    *pRs = rs;
    return 0;
}

int CCalculFondProf::BuildLoadTransferNodes(int* pN, std::vector<double>& z, std::vector<double>& pl,
                                            std::vector<double>& em, std::vector<double>& tauL,
                                            std::vector<double>& es, std::vector<double>& sigmaV0,
                                            std::vector<double>& deltaSigma, std::vector<double>& kTanDelta,
                                            std::vector<double>& g, const CFondationProf* pPieu,
                                            const CValPressio* pSondage, const CValImposees* pValImposees,
                                            const CDonneesGenerales* pDonnees, const CConfigSortie* pConfig,
                                            double dQsCraies, double ax, double ay)
{
    const double h = RoundToDecimals(pPieu->GetHeadDepth(), 10);
    const double d = pPieu->dProfBase;
    *pN = 0;
    if (d > LastDepth(*pSondage))
        return 1;
    bool teteAjoutee = false;
    double premierPl = 0.0, rs = 0.0;
    std::vector<double> profD, profQs;
    if (const int status = ComputeTransferFrictionProfile(&teteAjoutee, &premierPl, &rs, pPieu, pConfig, pSondage,
                                                          pValImposees, dQsCraies, profD, profQs);
        status != 0)
        return status;

    // Regular steps: a count between 250 and 500 that divides the length in centimetres (millimetres when
    // the length is not a whole number of centimetres), so that the steps stay round.
    z.clear();
    z.push_back(h);
    // The length in centimetres, cleared of the rounding error of the toe less the head (10.52 m would
    // otherwise count 1051.9999... cm and be meshed on 10510 mm).
    const double centimetres = RoundToDecimals(100.0 * (d - h), 6);
    long v = static_cast<long>(centimetres);
    if (centimetres != static_cast<double>(v))
        v *= 10;
    if (v > 0) {
        long compte = 0;
        for (long k = 500; k >= 250 && compte == 0; --k)
            if (v % k == 0)
                compte = k;
        if (compte == 0) {
            if (v < 500) {
                compte = v;
            } else {
                for (long k = 500; k <= v; ++k)
                    if (v % k == 0) {
                        compte = k;
                        break;
                    }
            }
        }
        const double pas = (d - h) / static_cast<double>(compte);
        for (;;) {
            const double suivant = RoundToDecimals(z.back() + pas, 3);
            // A step that rounds to nothing would never reach the toe.
            if (suivant > d || !(suivant > z.back()))
                break;
            z.push_back(suivant);
        }
    } else if (d > h) {
        // Shorter than a centimetre: one segment from the head to the toe.
        z.push_back(d);
    }
    // The sounding depths and the bounds of the imposed intervals between the head and the toe; a level
    // already there (within a rounding error) stays one node.
    auto inside = [h, d](double p) { return p > h + kSameDepth && p < d - kSameDepth; };
    const int points = pSondage->Count();
    for (int k = 0; k < points; ++k) {
        const double p = pSondage->vProfondeur[static_cast<size_t>(k)];
        if (inside(p))
            z.push_back(p);
    }
    const int nImposes = pValImposees != nullptr ? pValImposees->Count() : 0;
    for (int k = 0; k < nImposes; ++k)
        if (const double t = pValImposees->vProfHaut[static_cast<size_t>(k)]; inside(t))
            z.push_back(t);
    for (int k = 0; k < nImposes; ++k)
        if (const double b = pValImposees->vProfBas[static_cast<size_t>(k)]; inside(b))
            z.push_back(b);
    std::sort(z.begin(), z.end());
    z.erase(std::unique(z.begin(), z.end(), [](double a, double b) { return b - a <= kSameDepth; }), z.end());
    const size_t n = z.size();
    *pN = static_cast<int>(n);

    pl.assign(n, 0.0);
    em.assign(n, 0.0);
    tauL.assign(n, 0.0);
    es.assign(n, 0.0);
    sigmaV0.assign(n, 0.0);
    deltaSigma.assign(n, 0.0);
    kTanDelta.assign(n, 1.0);
    g.assign(n, 0.0);

    const int mode = pPieu->nModele;
    const bool sol = mode == 2 || mode == 3;
    const double plateforme = sol ? m_platformThickness + z[0] : 0.0;
    double ds = pPieu->dChargeTassement / (ax * ay);
    double sv = 0.0;
    const CSolsFn vide;
    const int indice = pPieu->nSolsCourant;
    const CSolsFn& sols = indice >= 0 && indice < static_cast<int>(pPieu->vSolsFrottementNegatif.size())
                              ? pPieu->vSolsFrottementNegatif[static_cast<size_t>(indice)]
                              : vide;
    const auto& table = pPieu->vTableInclusion;
    ProfileFrictionWalk friction(profD, profQs); // the nodes go down the profile
    for (size_t i = 0; i < n; ++i) {
        double gamma = pSondage->GetValueAtDepth(z[i], 5);
        if (pDonnees->bNappe && z[i] > pDonnees->dProfNappe)
            gamma -= kGammaWater;
        if (i > 0) {
            const double increment = (z[i] - z[i - 1]) * gamma;
            // A node at the platform base, within a rounding error, closes the platform.
            (z[i] <= plateforme + kSameDepth ? ds : sv) += increment;
        }
        deltaSigma[i] = ds;
        sigmaV0[i] = sv;
        pl[i] = pSondage->GetValueAtDepth(z[i], 1);
        em[i] = pSondage->GetValueAtDepth(z[i], 2);
        if (sol) {
            // Oedometric modulus of the soil column: it cannot expand sideways.
            const double nu = pSondage->GetValueAtDepth(z[i], 6);
            em[i] *= (1.0 - nu) / ((1.0 - 2.0 * nu) * (1.0 + nu));
        }
        const double alpha = pSondage->GetValueAtDepth(z[i], 4);
        es[i] = alpha > 0.0 ? em[i] / alpha : 0.0;
        int couche = 0;
        double gammaSol = 0.0, kt = 0.0;
        if (sols.FindLayerAtDepth(z[i], couche, gammaSol, kt) == 0)
            kTanDelta[i] = kt;
        if ((mode == 1 || mode == 4) && table.size() >= 2)
            for (size_t k = 0; k + 1 < table.size(); ++k)
                if (table[k].first <= z[i] && z[i] <= table[k + 1].first) {
                    g[i] = Lerp(table[k].first, table[k].second, table[k + 1].first, table[k + 1].second, z[i]);
                    break;
                }
        tauL[i] = friction.At(z[i]);
    }
    return 0;
}

// ====================================================================== equilibrium

bool CCalculFondProf::SolveLoadTransfer(CFeuilleResultat* r, std::vector<CLigneTransfert>& rows,
                                        const CFondationProf* pPieu, const CValPressio* pSondage,
                                        const CValImposees* pValImposees, const CDonneesGenerales* pDonnees,
                                        const CConfigSortie* pConfig, bool bResistancePointe)
{
    // 1-3. Negative friction, head values, mesh of the cell.
    if (ComputeNegativeSkinFriction(r, pPieu, pSondage, pConfig, true) != 0)
        return false;
    const double tete = pPieu->GetHeadDepth();
    const double aireTete = pPieu->GetAreaAtDepth(tete);
    const double Q = pPieu->dChargeTassement;
    r->dTassementCharge = aireTete > 0.0 ? Q / 1000.0 / aireTete : 0.0;
    r->dDimensionBaseRemblai = pPieu->GetWidthAtDepth(tete);
    rows.clear();
    const auto* inclusion = dynamic_cast<const CInclusionRigide*>(pPieu);
    const bool inclusions = pConfig->g_foundationKind == 4 && inclusion != nullptr;
    double ax = 1.0, ay = 1.0;
    if (inclusions) {
        ax = inclusion->dMailleX;
        ay = inclusion->dMailleY;
        m_platformThickness = inclusion->dEpaisseurMatelas;
    }

    // 4. Nodes.
    int n = 0;
    std::vector<double> z, pl, em, tauL, es, sigmaV0, deltaSigma, kTanDelta, g;
    const int status = BuildLoadTransferNodes(&n, z, pl, em, tauL, es, sigmaV0, deltaSigma, kTanDelta, g, pPieu,
                                              pSondage, pValImposees, pDonnees, pConfig, pDonnees->dQsCraies, ax, ay);
    if (status == 1) {
        ShowCalcText(10380, FormatText(10380, AsTyped(pPieu->dProfBase, pDonnees)));
        return false;
    }
    if (status != 0) {
        ShowStepFailure(10069);
        return false;
    }
    rows.assign(static_cast<size_t>(n), CLigneTransfert{});

    // 5-6. Tip resistance; first tip displacement.
    if (bResistancePointe &&
        !ComputeTransferTipResistance(r, pPieu, pSondage, pValImposees, pDonnees, pConfig, inclusions))
        return false;
    const double qb = 1000.0 * r->dQp;
    double w = Q < 0.0 ? -0.005 : 0.005;

    // 7-8.
    CFeuilleResultatTassPieux& feuille = g_FeuilleResultatTassPieux;
    feuille.extraProfile1.shown = true;
    feuille.extraProfile1.title = GetText(30008);
    feuille.extraProfile2.shown = true;
    feuille.extraProfile2.title = "Em, MPa";
    feuille.extraProfile3.shown = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].dProfondeur = z[i];
        rows[i].dValeur1 = pl[i];
        rows[i].dValeur2 = em[i];
        rows[i].dModulePieu = pPieu->GetYoungModulusAtDepth(z[i]);
    }

    const int mode = pPieu->nModele;
    bool converge = false;
    if (Q == 0.0 || !pConfig->bCpPieuPressioFZ) {
        // 9. No load, or the settlement is not asked for: the soil profiles with zero loads. The soil's own
        // stresses, initial and added by the load, do not depend on the load transfer: a rigid inclusion's
        // oedometric settlement reads them.
        for (size_t i = 0; i < rows.size(); ++i) {
            rows[i].dEffortRepris = rows[i].dEffortRestant = rows[i].dFrottementMobilise = 0.0;
            rows[i].dDeplacementPieu = 0.0;
            rows[i].dDeplacementSol = (mode == 1 || mode == 4) ? 1000.0 * g[i] : 0.0;
            rows[i].dDeltaContrainte = deltaSigma[i];
            rows[i].dContrainteInitiale = sigmaV0[i];
        }
        if (!pConfig->bCpPieuPressioFZ)
            return true;
        converge = true;
    } else {
        // 10-11. The tip displacement by bisection on the head condition of the mode.
        double borneBasse = 0.0, borneHaute = 0.0;
        bool hauteConnue = false;
        double dernierEcart = std::numeric_limits<double>::quiet_NaN();
        for (int passe = 0; passe < 1000; ++passe) {
            double negatif = 0.0, positif = 0.0, pointe = 0.0, s4 = 0.0, s5 = 0.0;
            bool changement = false;
            if (!ComputeLoadTransfer(n, w, z, tauL, em, es, sigmaV0, deltaSigma, kTanDelta, g, qb, pPieu, pSondage,
                                     pValImposees, pDonnees, pConfig, Q, ax, ay, &negatif, &positif, &pointe, &s4, &s5,
                                     rows, &changement, &r->dChargeCourbe1, &r->dChargeCourbe2, &r->dChargeCourbe6,
                                     &r->dTassCourbeA))
                return false;
            if (changement)
                r->bCourbeChargeTass = true;
            const CLigneTransfert& haut = rows[0];
            const double wp = haut.dDeplacementPieu;
            const double ws = haut.dDeplacementSol;
            const double np = haut.dEffortPieu;
            double ecart = 0.0; // relative miss of the head condition
            bool grandir = false;
            if (mode == 2 || mode == 4) {
                ecart = std::fabs(ws - wp) / std::fabs(wp);
                grandir = ws > wp;
            } else if (mode == 3) {
                m_outerIteration = passe;
                const double T = (np + haut.dEffortSol) * pPieu->dTauxRecouvrement;
                // Relative to the inclusion's force, or within the rounding error of the cell's load: under
                // a nil share the target is 0 and the relative difference stays 1 however close Np comes.
                ecart = std::fabs(np - T) < kRoundOff * std::fabs(Q) ? 0.0 : std::fabs(np - T) / std::fabs(np);
                grandir = T > np;
            } else {
                ecart = std::fabs(np - Q) / std::fabs(Q);
                grandir = std::fabs(np) <= std::fabs(Q);
            }
            // Under a nil share the target is 0 and the miss is that of the cell's load, which the
            // inclusion must not take.
            dernierEcart = mode == 3 && pPieu->dTauxRecouvrement == 0.0 ? std::fabs(np) / std::fabs(Q) : ecart;
            const bool atteint = ecart < 0.001;
            if (atteint) {
                if (converge)
                    break;
                converge = true;
                continue;
            }
            const double precedent = w;
            if (grandir) {
                borneBasse = w;
                w = hauteConnue ? (borneHaute + w) / 2.0 : 1.5 * w;
            } else {
                borneHaute = w;
                hauteConnue = true;
                w = (borneBasse + w) / 2.0;
            }
            // A bracket closed on two neighbouring doubles (or a displacement that is no number) cannot
            // move the tip any more: the remaining passes would only repeat this one.
            if (w == precedent || std::isnan(w))
                break;
        }
        // Each segment iterates to 1 % only, so the response of the transfer steps where a segment's
        // friction changes branch or meets its cap, and the bisection may close on such a step without
        // meeting 0.1 %: the last pass, at the step, stands when it meets the condition within that 1 %.
        // A condition missed by more (a share the inclusion cannot carry) is not met.
        if (!converge && dernierEcart < 0.01)
            converge = true;
    }

    // 12. Results: the head displacement carries its sign (a pile in tension rises).
    r->dTassementPieu = rows[0].dDeplacementPieu;
    r->dChargeTassement = Q;
    r->bTassementCalcule = converge;
    r->dChargeCourbe3 = qb;
    r->dChargeCourbe4 = 0.0;
    r->dChargeCourbe5 = 0.0;
    r->dTassCourbeB = z[static_cast<size_t>(n - 1)];
    return true;
}
