// Bearing capacity of ground improved by stone columns: the column stress from the passive pressure of
// the surrounding soil (qre = Kp ple*, after Menard/Greenwood), the NF P 94-261 pressuremeter bearing of
// the untreated and of the homogenised improved ground, and the composite allowable stresses of a cell.

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/StoneColumnCalcul.h"
#include "tarvane/calc/deep/StoneColumnPriebe.h"
#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/calc/shallow/SoundingProfile.h"
#include "tarvane/model/ChargeColBal.h"
#include "tarvane/model/ColonneBallastees.h"
#include "tarvane/model/Constants.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Fondation.h"
#include "tarvane/model/ProfileMeans.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/model/ValPressio.h"

namespace {

constexpr double kModuleInfini = kStoneColumnRigidModulus;
enum { kCarre = 0, kRectangle = 1 };

// Text ids of the data checks.
constexpr int kTexteGeometrie = 10241;
constexpr int kTexteMateriau = 10242;
constexpr int kTexteSondage = 10243;
constexpr int kTexteContrainte = 10244;
constexpr int kTexteTauxIncorporation = 10246;

double ColumnTop(const CColonneBallastees& c)
{
    return c.dProfondeurTF + c.dEncastrementFondation;
}

double ColumnBottom(const CColonneBallastees& c)
{
    return ColumnTop(c) + c.dLongueur;
}

// Value of column k at z, the last point's value held below the sounding (as the profile means do).
double ValueHeld(const CValPressio& s, double z, int k)
{
    const int n = s.Count();
    if (n > 0 && z > s.vProfondeur[static_cast<size_t>(n - 1)])
        return k == 3 && s.bValeurUniforme ? s.dValeurUniforme : s.GetValueAtPoint(n - 1, k);
    return s.GetValueAtDepth(z, k);
}

double AlphaAtPoint(const CValPressio& s, int i)
{
    return s.bValeurUniforme ? s.dValeurUniforme : s.GetValueAtPoint(i, 3);
}

bool PleStarFailure()
{
    return ShowStepFailure(10020);
}

} // namespace

bool CCalculColBal::CheckColumnData(const CColonneBallastees& c, const CValPressio& s, const CChargeColBal& charge)
{
    const bool geometrie = c.dLongueur > 0.0 && (!c.bDiametreConstant || c.dDiametre > 0.0) &&
                           (c.bSousSemelle ? c.dLargeurFondation > 0.0 && c.dLongueurFondation > 0.0 && c.nNbColonnes >= 1
                                           : c.dTailleMaille > 0.0);
    if (!geometrie) {
        platform::ShowMessage(kTexteGeometrie);
        return false;
    }
    if (!(c.dModuleOedometrique > 0.0) || !(c.dCoefPoisson >= 0.0 && c.dCoefPoisson < 0.5) ||
        !(c.dAngleFrottement > 0.0 && c.dAngleFrottement < 90.0)) {
        platform::ShowMessage(kTexteMateriau);
        return false;
    }
    // The soil class of the NF P 94-261 bearing under the foundation: the list of the stone-column
    // window starts empty, and the message names that window and its field.
    if (c.nTypeSol < 0 || c.nTypeSol > 3) {
        ShowCalcText(45105, FormatText(45105, GetText(1500).c_str(), GetLabelText(2162).c_str()));
        return false;
    }
    if (!(charge.dCharge > 0.0)) {
        platform::ShowMessage(kTexteContrainte);
        return false;
    }
    const double zt = ColumnTop(c);
    const double zb = ColumnBottom(c);
    if (!(LastDepth(s) >= zb)) {
        ShowCalcText(10000, FormatText(10000, zb));
        return false;
    }
    // Es = 1.6 Em c6 / alpha, the logarithms of Pl and the bulging limit divide by these values.
    const int n = s.Count();
    for (int i = 0; i < n; ++i) {
        const double z = s.vProfondeur[static_cast<size_t>(i)];
        const bool diametre = c.bDiametreConstant || z < zt || z > zb || s.GetValueAtPoint(i, 5) > 0.0;
        if (!(s.GetValueAtPoint(i, 1) > 0.0) || !(s.GetValueAtPoint(i, 2) > 0.0) || !(AlphaAtPoint(s, i) > 0.0) ||
            !(s.GetValueAtPoint(i, 6) > 0.0) || !diametre) {
            platform::ShowMessage(kTexteSondage);
            return false;
        }
    }
    // Columns that fill their cell leave no soil: Priebe's factors have no value there. The diameter is
    // linear between the points, so the largest ratio lies at a point or at an end of the columns.
    CCalculColBal calcul;
    std::vector<double> profondeurs{zt + 1e-6, zb - 1e-6};
    for (int i = 0; i < n; ++i)
        profondeurs.push_back(s.vProfondeur[static_cast<size_t>(i)]);
    for (double z : profondeurs) {
        if (z < zt || z > zb)
            continue;
        double a = 0.0;
        if (calcul.ComputeAreaRatioFromColumns(&a, c, z, &s) == 0 && !(a < 1.0)) {
            platform::ShowMessage(kTexteTauxIncorporation);
            return false;
        }
    }
    return true;
}

int CCalculColBal::GetColumnLoad(double* pContrainte, const CColonneBallastees* pColonnes, bool* pOption,
                                 double* pLargeur, const CChargeColBal* pCharge)
{
    *pContrainte = pCharge->dCharge;
    *pLargeur = pColonnes->dDiametre;
    *pOption = false;
    return 0;
}

int CCalculColBal::ComputePassivePressure(double* pSortie, double dPhi, double dSigma)
{
    *pSortie = std::pow(std::tan(dPhi * kPi / 360.0 + kPi / 4.0), 2) * dSigma;
    return 0;
}

int CCalculColBal::BuildImprovedSounding(CValPressio* pSortie, const CValPressio* pSource,
                                         const CColonneBallastees* pColonnes)
{
    const CValPressio& s = *pSource;
    pSortie->Clear();
    CValPressio w;
    const int n = s.Count();
    {
        CValPressioAppender points(w);
        for (int i = 0; i < n; ++i) {
            const double c6 = s.GetValueAtPoint(i, 6);
            points.AddPoint(s.vProfondeur[static_cast<size_t>(i)], c6 * s.GetValueAtPoint(i, 1),
                            c6 * s.GetValueAtPoint(i, 2), s.GetValueAtPoint(i, 3), s.GetValueAtPoint(i, 4),
                            s.GetValueAtPoint(i, 5), c6, false);
        }
    }
    w.bValeurUniforme = s.bValeurUniforme;
    w.dValeurUniforme = s.dValeurUniforme;
    w.sNom = s.sNom;
    // Points at the column bottom and 1 cm below, so that the mix stops there.
    const double zb = ColumnBottom(*pColonnes);
    for (double z : {zb, zb + 0.01}) {
        const double c6 = ValueHeld(s, z, 6);
        w.AddPoint6(z, c6 * ValueHeld(s, z, 1), c6 * ValueHeld(s, z, 2), ValueHeld(s, z, 3), ValueHeld(s, z, 4),
                    ValueHeld(s, z, 5), c6);
    }

    pSortie->bValeurUniforme = false;
    const double e = pColonnes->GetYoungModulus();
    const double alphaC = pColonnes->dCoefRheologique;
    const int m = w.Count();
    CValPressioAppender points(*pSortie);
    for (int i = 0; i < m; ++i) {
        const double z = w.vProfondeur[static_cast<size_t>(i)];
        double a = 0.0;
        double ac = 0.0;
        double aire = 0.0;
        double as = 0.0;
        if (ComputeAreaRatio(&a, &ac, &aire, &as, *pColonnes, z, &w) != 0)
            return 2;
        points.AddPoint(z, (ac * pColonnes->dPlEtoile + as * w.GetValueAtPoint(i, 1)) / aire,
                        (as * w.GetValueAtPoint(i, 2) + e * alphaC * ac) / aire,
                        (ac * alphaC + as * w.GetValueAtDepth(z, 3)) / aire, w.GetValueAtPoint(i, 4), 0.0, 1.0, false);
    }
    return 0;
}

int CCalculColBal::CopySoundingValues(CValPressio* pSortie, const CValPressio* pSource,
                                      const CColonneBallastees* pColonnes)
{
    const CValPressio& s = *pSource;
    const double zb = ColumnBottom(*pColonnes);
    pSortie->Clear();
    const int n = s.Count();
    {
        CValPressioAppender points(*pSortie);
        for (int i = 0; i < n; ++i) {
            const double z = s.vProfondeur[static_cast<size_t>(i)];
            points.AddPoint(z, s.GetValueAtPoint(i, 1), z > zb ? kModuleInfini : s.GetValueAtPoint(i, 2),
                            s.GetValueAtPoint(i, 3), s.GetValueAtPoint(i, 4), s.GetValueAtPoint(i, 5),
                            s.GetValueAtPoint(i, 6), false);
        }
    }
    pSortie->bValeurUniforme = s.bValeurUniforme;
    pSortie->dValeurUniforme = s.dValeurUniforme;
    pSortie->sNom = s.sNom;
    double v[7];
    for (int k = 1; k <= 6; ++k)
        v[k] = ValueHeld(s, zb, k);
    pSortie->AddPoint6(zb, v[1], v[2], v[3], v[4], v[5], v[6]);
    pSortie->AddPoint6(zb + 0.01, v[1], kModuleInfini, v[3], v[4], v[5], v[6]);
    return 0;
}

bool CCalculColBal::ComputeColumnBearingCapacity(CFeuilleResultat* pResultat, const CColonneBallastees* pColonnes,
                                                 const CValPressio* pSondage, const CSolColonneBalastee* /*pSol*/,
                                                 const CChargeColBal* pCharge, const CDonneesGenerales* pDonnees)
{
    CFeuilleResultat& r = *pResultat;
    const CColonneBallastees& c = *pColonnes;
    const CValPressio& s = *pSondage;
    if (!CheckColumnData(c, s, *pCharge))
        return false;

    // 1. The load.
    if (GetColumnLoad(&r.dChargeColonne, pColonnes, &r.bOptionColonnes, &r.dDimensionBaseRemblai, pCharge) != 0) {
        platform::ShowMessage(10084);
        return false;
    }

    // 2. Limit pressures around the columns (Pl c6), extended 2 D above the column top when the
    // sounding starts lower.
    const double zt = ColumnTop(c);
    const double zb = ColumnBottom(c);
    const double d0 = c.GetDiameterAtDepth(zt, s);
    const int n = s.Count();
    CValPressio p2;
    {
        CValPressioAppender points(p2);
        if (s.vProfondeur[0] > zt - 2.0 * d0)
            points.AddPoint3(zt - 2.0 * d0, s.GetValueAtPoint(0, 1) * s.GetValueAtPoint(0, 6), 0.0, 0.0);
        for (int i = 0; i < n; ++i)
            points.AddPoint3(s.vProfondeur[static_cast<size_t>(i)], s.GetValueAtPoint(i, 1) * s.GetValueAtPoint(i, 6),
                             0.0, 0.0);
    }

    // 3. ple* of the columns: the smallest, along the column, geometric mean of Pl over a window of two
    // diameters, each capped at 1.5 times the smallest Pl of its window.
    const double premiere = s.vProfondeur[0];
    const double derniere = LastDepth(s);
    double pleEtoile = 1.5 * p2.GetMinValueBetweenDepths(zt, zb, 1);
    // The windows at zt + k (zb - zt) / 100, k = 0 to 100: the last one at the column bottom itself (a sum
    // of steps would often pass it by a bit and leave it out).
    const double pas = (zb - zt) / 100.0;
    if (!(zt + pas > zt))
        return StopStalledWalk(zb, pas);
    bool mesure = false;
    for (int k = 0; k <= 100; ++k) {
        const double z = k == 100 ? zb : zt + k * pas;
        const double d = c.GetDiameterAtDepth(z, s);
        const double a = std::max(premiere, z - d);
        const double b = std::min(derniere, z + d);
        // A window wholly above the first test (the sounding often starts below the column top) holds
        // no measured limit pressure: the deeper windows give the minimum.
        if (!(b > a))
            continue;
        const double plafond = 1.5 * p2.GetMinValueBetweenDepths(a, b, 1);
        double ple = 0.0;
        // Every window must give its mean: a failed one would otherwise count as ple* = 0.
        if (ComputePleStar(&ple, a, &p2, pDonnees, b - a) != 0)
            return PleStarFailure();
        pleEtoile = std::min(pleEtoile, std::min(ple, plafond));
        mesure = true;
    }
    // No window along the columns holds a test (a sounding with its points at or below the column bottom):
    // the starting value 1.5 min Pl is no ple*.
    if (!mesure)
        return PleStarFailure();
    r.dPlEquivalentRemblai = pleEtoile;

    // 4. Column stress and its allowable values.
    ComputePassivePressure(&r.dPressionPassiveColonne, c.dAngleFrottement, pleEtoile);
    r.dContrainteColonneEls = std::min(0.8, r.dPressionPassiveColonne * 0.5);
    r.dContrainteColonneElu = std::min(1.06, r.dPressionPassiveColonne / 1.5);

    // 5. The improved sounding.
    CValPressio p3;
    if (BuildImprovedSounding(&p3, pSondage, pColonnes) != 0) {
        platform::ShowMessage(10077);
        return false;
    }

    // 6. Areas of the cell at the column top.
    double a = 0.0;
    double ac = 0.0;
    double aire = 0.0;
    double as = 0.0;
    if (ComputeAreaRatio(&a, &ac, &aire, &as, c, zt, pSondage) != 0) {
        platform::ShowMessage(10083);
        return false;
    }

    // 7-8. The equivalent footing (the footing, or one square cell of a raft) and the general data of
    // the NF P 94-261 steps: defaults with the soil class under the foundation.
    CFondation f;
    f.nForme = c.bSousSemelle ? kRectangle : kCarre;
    f.dB = c.bSousSemelle ? c.dLargeurFondation : c.dTailleMaille;
    f.dL = c.bSousSemelle ? c.dLongueurFondation : c.dTailleMaille;
    f.dHauteurEncastrement = c.dEncastrementFondation;
    f.dProfondeurBase = zt;
    CDonneesGenerales g;
    g.nTypeSolNF = c.nTypeSol;

    // 9-14. Bearing of the untreated soil.
    for (auto* v : {&r.vHrEC7, &r.vPleEtoileEC7, &r.vDeEC7, &r.vKpEC7, &r.vKp0EC7, &r.vKp0CarreEC7, &r.vQNetEC7,
                    &r.vPleEtoileFasc62})
        v->assign(1, 0.0);
    if (ComputePleInfluenceDepth(&r.vHrEC7[0], 0, f.nForme, f.dB, f.dL, 0.0, 0.0) != 0) {
        platform::ShowMessage(StandardNamedMessage(10153));
        return false;
    }
    if (ComputePleStar(&r.vPleEtoileEC7[0], zt, pSondage, &g, r.vHrEC7[0]) != 0)
        return PleStarFailure();
    if (ComputeEquivalentEmbedment(&r.vDeEC7[0], r.vPleEtoileEC7[0], zt, c.dEncastrementFondation, &p2, &g) != 0) {
        platform::ShowMessage(10021);
        return false;
    }
    if (ComputeKpEC7(&r.vKpEC7[0], &r.vKp0EC7[0], &r.vKp0CarreEC7[0], r.vDeEC7[0], f.nForme, f.dB, f.dL, &g) != 0) {
        platform::ShowMessage(10023);
        return false;
    }
    const double qnet = r.vPleEtoileEC7[0] * r.vKpEC7[0];
    r.vQNetEC7[0] = qnet;

    // 15. Composite allowable stresses: the column stress on the columns, qnet/3 (ELS) or qnet/2 (ELU)
    // on the soil between them.
    r.dQAdmElsComposite = (qnet * as / 3.0 + ac * r.dContrainteColonneEls) / aire;
    r.dQAdmEluComposite = (qnet * as * 0.5 + ac * r.dContrainteColonneElu) / aire;

    // 16. q'0 at the base (kPa) from the unit weights of the improved sounding over the embedment.
    bool extrapole = false;
    double valeurHaut = 0.0;
    const double gamma =
        ComputeProfileMeanBetweenDepths(p3.vProfondeur, p3.vValeur4, p3.Count(), c.dProfondeurTF,
                                        c.dProfondeurTF + c.dEncastrementFondation, false, extrapole, valeurHaut, false,
                                        nullptr, false);
    r.dQ0 = gamma * c.dEncastrementFondation;
    if (g.bNappe && g.dProfNappe < zt)
        r.dQ0 -= (zt - std::max(g.dProfNappe, 0.0)) * GAMMA_W;

    // 17-18. Bearing of the homogenised improved ground.
    if (ComputePleStar(&r.vPleEtoileFasc62[0], zt, &p3, &g, r.vHrEC7[0]) != 0)
        return PleStarFailure();
    r.dQp = r.vPleEtoileFasc62[0] * r.vKpEC7[0] + r.dQ0 / 1000.0;
    r.dQAdmElsColonnes = r.dQp / 3.0;
    r.dQAdmEluColonnes = r.dQp * 0.5;
    if (c.bSousSemelle)
        return true;

    // 19. Raft: harmonic mean of Priebe's basic factor n(a0) over the columns, and the stress on a column
    // that keeps the soil's share at q / n.
    ComprFProf fonction(s, c);
    fonction.noCompressibility = true;
    std::vector<double> uns(static_cast<size_t>(n), 1.0);
    const double moyenne = ComputeProfileMeanBetweenDepths(s.vProfondeur, uns, n, zt, zb, false, extrapole,
                                                           valeurHaut, true, &fonction, false);
    if (!(moyenne > 0.0) || !std::isfinite(moyenne)) {
        ShowCalcText(10000, FormatText(10000, zb));
        return false;
    }
    r.dColBalDiviseur = 1.0 / moyenne;
    const double q = pCharge->dCharge;
    r.dCohesionEquivalente = (q * aire - q * as / r.dColBalDiviseur) / ac;
    return true;
}
