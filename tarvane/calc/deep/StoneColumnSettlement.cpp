// Settlement of ground improved by stone columns: Priebe (1995) with the overburden depth factor and,
// under a footing, the design chart of a column group; the FHWA method (FHWA-RD-83-026, the stress
// concentration on the columns and a logarithmic compressibility); the moduli of the homogenised
// sounding; under a footing the Menard settlement (NF P 94-261 Annex H) of the untreated, the treated
// layer alone and the improved ground, and the stiffness method (soil and columns in parallel).

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/StoneColumnCalcul.h"
#include "tarvane/calc/deep/StoneColumnPriebe.h"
#include "tarvane/calc/shallow/SoundingProfile.h"
#include "tarvane/model/ChargeColBal.h"
#include "tarvane/model/ColonneBallastees.h"
#include "tarvane/model/Constants.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/ProfileMeans.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/ValPressio.h"

namespace {

constexpr int kTexteTassementNul = 10245;
enum { kRectangle = 1 };

double ColumnTop(const CColonneBallastees& c)
{
    return c.dProfondeurTF + c.dEncastrementFondation;
}

double AlphaAtPoint(const CValPressio& s, int i)
{
    return s.bValeurUniforme ? s.dValeurUniforme : s.GetValueAtPoint(i, 3);
}

// alpha / (Em c6) at the sounding points (1/MPa); without c6 when withFactor is false.
std::vector<double> Compressibility(const CValPressio& s, bool withFactor)
{
    const int n = s.Count();
    std::vector<double> r(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        r[static_cast<size_t>(i)] =
            AlphaAtPoint(s, i) / (s.GetValueAtPoint(i, 2) * (withFactor ? s.GetValueAtPoint(i, 6) : 1.0));
    return r;
}

// q L M with M the mean of alpha/(Em c6) over the columns weighted by a compression function.
double WeightedSettlement(const CValPressio& s, const CColonneBallastees& c, double q, CFoncteur& f, bool fine)
{
    const double zt = ColumnTop(c);
    const std::vector<double> r = Compressibility(s, true);
    bool extrapole = false;
    double valeurHaut = 0.0;
    const double m = ComputeProfileMeanBetweenDepths(s.vProfondeur, r, s.Count(), zt, zt + c.dLongueur, false,
                                                     extrapole, valeurHaut, true, &f, fine);
    return q / 1000.0 * c.dLongueur * m;
}

// Mean of column k (no weight) over [a, b].
double MeanOf(const CValPressio& s, const std::vector<double>& v, double a, double b)
{
    bool extrapole = false;
    double valeurHaut = 0.0;
    return ComputeProfileMeanBetweenDepths(s.vProfondeur, v, s.Count(), a, b, false, extrapole, valeurHaut, false,
                                           nullptr, false);
}

// Effective vertical stress (kPa) at z from the unit weights of column 4 from the ground, less the water
// pressure below the water table.
double EffectiveOverburden(const CValPressio& s, const CDonneesGenerales& g, double z,
                           const ProfileMeanFromTop* fromGround = nullptr)
{
    double sigma = (fromGround != nullptr ? fromGround->Mean(z) : MeanOf(s, s.vValeur4, 0.0, z)) * z;
    if (g.bNappe && g.dProfNappe < z)
        sigma -= GAMMA_W * (z - std::max(g.dProfNappe, 0.0));
    return sigma;
}

// One Menard settlement of the equivalent footing (B = footing width) on a sounding.
struct MenardRun {
    double q0 = 0.0; // kPa
    double ec = 0.0;
    double ed = 0.0;
    double lambdaC = 0.0;
    double lambdaD = 0.0;
    double sc = 0.0; // cm
    double sd = 0.0; // cm
    double alphaD = 0.0;
    double alphaC = 0.0;
    std::vector<double> couches;
    std::vector<double> zones;
};

bool RunMenard(CCalculColBal& calcul, MenardRun& m, double q, const CColonneBallastees& c, const CValPressio& s,
               const CDonneesGenerales& g)
{
    const double zt = ColumnTop(c);
    const double b = c.dLargeurFondation;
    m.q0 = EffectiveOverburden(s, g, zt);
    if (calcul.ComputeEquivalentModuliByLayer(&m.ec, &m.ed, b, zt, &s, &g, 1, &m.couches, &m.zones) != 0) {
        platform::ShowMessage(10030);
        return false;
    }
    if (calcul.ComputeShapeCoefficients(&m.lambdaC, &m.lambdaD, b, c.dLongueurFondation, kRectangle) != 0) {
        platform::ShowMessage(10031);
        return false;
    }
    if (calcul.ComputeMenardSettlement(&m.sc, &m.sd, &m.alphaD, &m.alphaC, q, m.q0, m.ec, m.ed, m.lambdaC, m.lambdaD,
                                       b, zt, &s, &g, 1) != 0) {
        platform::ShowMessage(10032);
        return false;
    }
    return true;
}

} // namespace

double ComputeStressUnderRectangleCentre(double dQ, double dZ, double dB, double dL)
{
    const double b = dB / 2.0;
    const double l = dL / 2.0;
    if (dZ <= 0.0)
        return dQ;
    const double r1 = std::sqrt(dZ * dZ + b * b);
    const double r2 = std::sqrt(dZ * dZ + l * l);
    const double r3 = std::sqrt(dZ * dZ + b * b + l * l);
    return 4.0 * dQ / (2.0 * kPi) * (std::atan(b * l / (dZ * r3)) + b * l * dZ / r3 * (1.0 / (r1 * r1) + 1.0 / (r2 * r2)));
}

int CCalculColBal::ComputeUntreatedSettlement(double* pTassement, CChargeColBal charge,
                                              const CColonneBallastees* pColonnes, const CValPressio* pSondage)
{
    const CColonneBallastees& c = *pColonnes;
    const double zt = ColumnTop(c);
    const std::vector<double> r = Compressibility(*pSondage, false);
    bool extrapole = false;
    double valeurHaut = 0.0;
    const double m = ComputeProfileMeanBetweenDepths(pSondage->vProfondeur, r, pSondage->Count(), zt, zt + c.dLongueur,
                                                     false, extrapole, valeurHaut, false, nullptr, false);
    if (extrapole) {
        g_FeuilleResultat.bValeurHautExtrapolee = true;
        g_FeuilleResultat.dValeurHautExtrapolee = valeurHaut;
    }
    *pTassement = charge.dCharge / 1000.0 * c.dLongueur * m;
    return 0;
}

int CCalculColBal::ComputeSettlementPriebe(double* pTassement, CChargeColBal charge,
                                           const CColonneBallastees* pColonnes, const CValPressio* pSondage)
{
    ComprFProf f(*pSondage, *pColonnes);
    *pTassement = WeightedSettlement(*pSondage, *pColonnes, charge.dCharge, f, false);
    return 0;
}

int CCalculColBal::ComputeSettlementPriebeRaft(double* pTassement, CChargeColBal charge,
                                               const CColonneBallastees* pColonnes, const CValPressio* pSondage,
                                               const CDonneesGenerales* pDonnees)
{
    ComprFProfPInfl f;
    f.sounding = *pSondage;
    f.columns = *pColonnes;
    f.appliedStress = charge.dCharge;
    f.generalData = *pDonnees;
    f.PrepareOverburden();
    *pTassement = WeightedSettlement(*pSondage, *pColonnes, charge.dCharge, f, false);
    return 0;
}

PriebeChartReach ReachOfPriebeChart(const CColonneBallastees& c, const CValPressio& s)
{
    PriebeChartReach reach;
    reach.range = PriebeChartDepthRange(c.nNbColonnes);
    // The diameter is linear between the sounding points, so z/D is largest at a point or at an end.
    const double zt = ColumnTop(c);
    const double zb = zt + c.dLongueur;
    std::vector<double> depths{zt, zb};
    for (double z : s.vProfondeur)
        if (z > zt && z < zb)
            depths.push_back(z);
    for (double z : depths) {
        const double d = c.GetDiameterAtDepth(z, s);
        if (d > 0.0)
            reach.depthRatio = std::max(reach.depthRatio, z / d);
    }
    reach.inside = reach.range > 0.0 && reach.depthRatio <= reach.range;
    return reach;
}

int CCalculColBal::ComputeSettlementPriebeFooting(double* pTassement, CChargeColBal charge,
                                                  const CColonneBallastees* pColonnes, const CValPressio* pSondage,
                                                  const CDonneesGenerales* pDonnees)
{
    // Priebe's chart of small groups is read at the depth ratio z/D along the whole column, on the curve
    // of its column count: beyond the range of that curve it is no settlement ratio (the single column's
    // turns negative), and the settlement is not computed rather than drawn from it (status 3).
    *pTassement = 0.0;
    if (!ReachOfPriebeChart(*pColonnes, *pSondage).inside)
        return 3;
    ComprFProfPInflSem f;
    f.sounding = *pSondage;
    f.columns = *pColonnes;
    f.appliedStress = charge.dCharge;
    f.generalData = *pDonnees;
    f.PrepareOverburden();
    *pTassement = WeightedSettlement(*pSondage, *pColonnes, charge.dCharge, f, true);
    return 0;
}

int CCalculColBal::ComputeSettlementBelowColumns(double* pTassement, CChargeColBal charge,
                                                 const CValPressio* pSondage, const CColonneBallastees* pColonnes)
{
    const CColonneBallastees& c = *pColonnes;
    const double zb = ColumnTop(c) + c.dLongueur;
    *pTassement = 0.0;
    if (c.dProfondeurSubstratum > zb) {
        const std::vector<double> r = Compressibility(*pSondage, false);
        *pTassement = (c.dProfondeurSubstratum - zb) * charge.dCharge / 1000.0 *
                      MeanOf(*pSondage, r, zb, c.dProfondeurSubstratum);
    }
    return 0;
}

int CCalculColBal::ComputeSettlementFHWA(double* pTotal, int* pIndice, std::array<std::vector<double>, 10>& courbes,
                                         const CValPressio* pSondage, const CColonneBallastees* pColonnes,
                                         const CChargeColBal* pCharge, const CDonneesGenerales* pDonnees)
{
    const CValPressio& s = *pSondage;
    const CColonneBallastees& c = *pColonnes;
    const double zt = ColumnTop(c);
    const double zb = zt + c.dLongueur;
    const double q = pCharge->dCharge;
    const int n = s.Count();
    const size_t intervalles = n > 1 ? static_cast<size_t>(n - 1) : 0;
    for (auto& courbe : courbes)
        courbe.assign(intervalles, 0.0);
    auto& [D, E, F, G, H, I, J, A, B, C] = courbes;
    *pTotal = 0.0;
    *pIndice = 0;
    const double nu = c.dCoefPoisson;
    const double sinPhi = std::sin(c.dAngleFrottement * kPi / 180.0);
    const double kpc = (1.0 + sinPhi) / (1.0 - sinPhi);
    // The unit weights' means from the ground, to every interval's middle.
    const ProfileMeanFromTop fromGround(s.vProfondeur, s.vValeur4, n, 0.0);
    for (size_t i = 0; i < intervalles; ++i) {
        const double z1 = std::clamp(s.vProfondeur[i], zt, zb);
        const double z2 = std::clamp(s.vProfondeur[i + 1], zt, zb);
        const double zm = (z1 + z2) / 2.0;
        const double em = s.GetValueAtDepth(zm, 2);
        const double c6 = s.GetValueAtDepth(zm, 6);
        const double alpha = s.GetValueAtDepth(zm, 3);
        D[i] = c.dModuleOedometrique / (1.6 * em * c6 / alpha);
        double a = 0.0;
        if (ComputeAreaRatioFromColumns(&a, c, zm, pSondage) != 0)
            return 2;
        const double partSol = 1.0 / ((D[i] - 1.0) * a + 1.0);
        E[i] = partSol;
        F[i] = c.bSousSemelle
                   ? ComputeStressUnderRectangleCentre(q / 1000.0, zm - zt, c.dLargeurFondation, c.dLongueurFondation)
                   : q / 1000.0;
        G[i] = EffectiveOverburden(s, *pDonnees, zm, &fromGround) / 1000.0;
        // A stress ratio needs an overburden: none (or a negative one under water) gives no settlement.
        H[i] = G[i] > 0.0 ? std::log((F[i] * E[i] + G[i]) / G[i]) / std::log((F[i] + G[i]) / G[i]) : 0.0;
        I[i] = alpha * F[i] * (z2 - z1) / (c6 * em);
        J[i] = I[i] * H[i];
        const double ep = 1000.0 * em * c6 / alpha;
        const double cu = 2.0 / 3.0 * std::pow(1000.0 * s.GetValueAtDepth(zm, 1), 0.75);
        A[i] = kpc * ((1.0 + std::log(ep / (2.0 * cu * (1.0 + nu)))) * cu + nu / (1.0 - nu) * G[i] * 1000.0);
        if (J[i] < 0.0) {
            J[i] = 0.0;
        } else if (J[i] > 0.0) {
            C[i] = 1000.0 * F[i] * D[i] / ((D[i] - 1.0) * a + 1.0);
            B[i] = 1000.0 * F[i] / ((D[i] - 1.0) * a + 1.0);
            if (C[i] > C[static_cast<size_t>(*pIndice)])
                *pIndice = static_cast<int>(i);
        }
        *pTotal += J[i];
    }
    return 0;
}

bool CCalculColBal::ComputeColumnSettlement(CFeuilleResultat* pResultat, const CColonneBallastees* pColonnes,
                                            const CValPressio* pSondage, const CSolColonneBalastee* /*pSol*/,
                                            const CChargeColBal* pCharge, const CDonneesGenerales* pDonnees)
{
    CFeuilleResultat& r = *pResultat;
    const CColonneBallastees& c = *pColonnes;
    const CValPressio& s = *pSondage;
    if (!CheckColumnData(c, s, *pCharge))
        return false;
    const double q = pCharge->dCharge;
    const double zt = ColumnTop(c);

    // 1. Priebe with the overburden depth factor.
    if (ComputeSettlementPriebeRaft(&r.dTassPriebeRadier, *pCharge, pColonnes, pSondage, pDonnees) != 0) {
        platform::ShowMessage(10076);
        return false;
    }
    // 2. The improved sounding.
    CValPressio p;
    if (BuildImprovedSounding(&p, pSondage, pColonnes) != 0) {
        platform::ShowMessage(10077);
        return false;
    }
    r.ValPressioColonnes = p;

    if (!c.bSousSemelle) {
        // 3. Raft.
        if (ComputeUntreatedSettlement(&r.dTassNonTraite, *pCharge, pColonnes, pSondage) != 0) {
            platform::ShowMessage(10078);
            return false;
        }
        if (ComputeSettlementBelowColumns(&r.dTassSousPointes, *pCharge, pSondage, pColonnes) != 0) {
            platform::ShowMessage(10079);
            return false;
        }
        r.dS00 = r.dTassNonTraite + r.dTassSousPointes;
        // The moduli of the improved sounding: q L mean(alpha/Em) over the columns.
        const int n = p.Count();
        std::vector<double> rp(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            rp[static_cast<size_t>(i)] =
                p.GetValueAtDepth(p.vProfondeur[static_cast<size_t>(i)], 3) / p.GetValueAtPoint(i, 2);
        r.dIntegraleEi = q * c.dLongueur / 1000.0 * MeanOf(p, rp, zt, zt + c.dLongueur);
        r.vTassAlpan.assign(1, r.dIntegraleEi + r.dTassSousPointes);
        if (ComputeSettlementFHWA(&r.dTassFHWA, &r.nIndiceProfondeurColonnes, r.adCourbesFHWA, pSondage, pColonnes,
                                  pCharge, pDonnees) != 0) {
            platform::ShowMessage(10080);
            return false;
        }
        r.vTassBurland.assign(1, r.dTassFHWA + r.dTassSousPointes);
    } else {
        // 4. Footing.
        const double largeurPage = r.dDimensionBaseRemblai;
        r.dDimensionBaseRemblai = c.dLargeurFondation;
        r.dChargeColonne = q;
        CDonneesGenerales g;
        g.bNappe = pDonnees->bNappe;
        g.dProfNappe = pDonnees->dProfNappe;
        g.nTypeSolNF = c.nTypeSol;

        // Menard run 1: the untreated ground.
        MenardRun m1;
        if (!RunMenard(*this, m1, q, c, s, g))
            return false;
        r.dSigmaV0SansColonnes = m1.q0;
        r.dEcSansColonnes = m1.ec;
        r.dEdSansColonnes = m1.ed;
        r.vModulesCouchesSansColonnes = m1.couches;
        r.vModulesZonesSansColonnes = m1.zones;
        r.dLambdaCSansColonnes = m1.lambdaC;
        r.dLambdaDSansColonnes = m1.lambdaD;
        r.dScSansColonnes = m1.sc;
        r.dSdSansColonnes = m1.sd;
        r.dAlphaDSansColonnes = m1.alphaD;
        r.dAlphaCSansColonnes = m1.alphaC;
        r.dS00 = (m1.sc + m1.sd) / 100.0;

        // Menard run 2: the treated layer alone (no settlement below the columns).
        CValPressio w;
        if (CopySoundingValues(&w, pSondage, pColonnes) != 0) {
            platform::ShowMessage(10082);
            return false;
        }
        MenardRun m2;
        if (!RunMenard(*this, m2, q, c, w, g))
            return false;
        r.dSigmaV0S0b = m2.q0;
        r.dEcS0b = m2.ec;
        r.dEdS0b = m2.ed;
        r.vModulesCouchesS0b = m2.couches;
        r.vModulesZonesS0b = m2.zones;
        r.dLambdaCS0b = m2.lambdaC;
        r.dLambdaDS0b = m2.lambdaD;
        r.dScS0b = m2.sc;
        r.dSdS0b = m2.sd;
        r.dAlphaDS0b = m2.alphaD;
        r.dAlphaCS0b = m2.alphaC;
        r.dS0b = (m2.sc + m2.sd) / 100.0;
        r.dTassNonTraite = r.dS0b;
        r.dTassSousPointes = r.dS00 - r.dTassNonTraite;

        // Menard run 3: the improved ground.
        MenardRun m3;
        if (!RunMenard(*this, m3, q, c, p, g))
            return false;
        r.dSigmaV0Run3 = m3.q0;
        r.dEcRun3 = m3.ec;
        r.dEdRun3 = m3.ed;
        r.vModulesCouchesRun3 = m3.couches;
        r.vModulesZonesRun3 = m3.zones;
        r.dLambdaCRun3 = m3.lambdaC;
        r.dLambdaDRun3 = m3.lambdaD;
        r.dScRun3 = m3.sc;
        r.dSdRun3 = m3.sd;
        r.dAlphaDRun3 = m3.alphaD;
        r.dAlphaCRun3 = m3.alphaC;
        r.dSRun3 = m3.sc + m3.sd;
        r.dSRun3Page = r.dSRun3;

        // Stiffness method: soil and columns as springs in parallel over the reference length.
        if (!(r.dS00 > 0.0)) {
            // The soil stiffness q / s0 has no value when the untreated ground does not settle.
            platform::ShowMessage(kTexteTassementNul);
            return false;
        }
        r.dRaideurSol = q / 1000.0 / r.dS00;
        r.dHauteurInfluence = std::min(2.5 * c.dLargeurFondation, c.dLongueur);
        const double eColonne = c.GetYoungModulus();
        r.dRaideurColonne = eColonne / r.dHauteurInfluence;
        double a = 0.0;
        double ac = 0.0;
        double aire = 0.0;
        double as = 0.0;
        if (ComputeAreaRatio(&a, &ac, &aire, &as, c, zt, pSondage) != 0) {
            platform::ShowMessage(10083);
            return false;
        }
        r.dRaideurEquivalente = (r.dRaideurSol * as + r.dRaideurColonne * ac) / aire;
        r.dTassementRaideur = q / 1000.0 / r.dRaideurEquivalente;
        r.dTassementRaideurMajore = r.dTassementRaideur / 0.85;
        r.dEffortSol = r.dRaideurSol * r.dTassementRaideurMajore;
        r.dEffortColonne = r.dRaideurColonne * r.dTassementRaideurMajore;
        r.dRaccourcissementColonne = r.dEffortColonne * r.dHauteurInfluence / eColonne;
        r.dTassementTotalColonnes = r.dRaccourcissementColonne + r.dTassSousPointes;

        // Beyond the chart only Priebe's settlement under the footing is left out; the run says so.
        const PriebeChartReach reach = ReachOfPriebeChart(c, s);
        r.dPriebeSemelleRapportZD = reach.depthRatio;
        r.dPriebeSemelleLimiteAbaque = reach.range;
        r.bPriebeSemelleHorsAbaque = !reach.inside;
        r.dTassPriebeSemelle = 0.0;
        r.dSTotalColonnes = 0.0;
        if (reach.inside) {
            if (ComputeSettlementPriebeFooting(&r.dTassPriebeSemelle, *pCharge, pColonnes, pSondage, pDonnees) != 0) {
                platform::ShowMessage(10081);
                return false;
            }
            r.dSTotalColonnes = r.dTassPriebeSemelle + r.dTassSousPointes;
        }
        if (ComputeSettlementFHWA(&r.dTassFHWA, &r.nIndiceProfondeurColonnes, r.adCourbesFHWA, pSondage, pColonnes,
                                  pCharge, pDonnees) != 0) {
            platform::ShowMessage(10080);
            return false;
        }
        r.vTassBurland.assign(1, r.dTassFHWA + r.dTassSousPointes);
        r.dDimensionBaseRemblai = largeurPage;
    }
    // 5. Priebe's total.
    r.dSfColonnes = r.dTassPriebeRadier + r.dTassSousPointes;
    return true;
}
