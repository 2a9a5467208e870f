// Settlement of footings from static penetrometer soundings: the strain-influence method (1970 diagram and
// the modified diagram of 1978), Meyerhof, elasticity and the springs; and the raft stiffness pass that
// takes its soil stiffness from the modified strain-influence method.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/shallow/2Bm06.h"
#include "tarvane/calc/shallow/2Bm06ameliore.h"
#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/calc/shallow/CalculPenetroStatiqueF62.h"
#include "tarvane/calc/shallow/RaftIteration.h"
#include "tarvane/calc/shallow/SoundingProfile.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Fondation.h"
#include "tarvane/model/ProfileMeans.h"
#include "tarvane/model/TextTable.h"

namespace {

// The shape tests below turn on these values: a code outside 0 to 3 gets the square diagram in the
// modified method and a shape factor of 1.0.
enum { kCarre = 0, kRectangle = 1, kCercle = 2, kFilante = 3 };

// Modulus factor alpha of a point (E = alpha qc) from its modulus code.
double ModulusFactor(double code)
{
    // The codes are compared exactly, so only 0, 1 and 2 select a tabulated factor.
    if (code == 0.0)
        return 2.0;
    if (code == 1.0)
        return 3.0;
    if (code == 2.0)
        return 4.5;
    // A negative code carries the factor itself with its sign changed: -3.5 gives alpha = 3.5.
    if (code < 0.0)
        return -code;
    // A positive code other than 1 or 2, such as 1.5 or 3, falls back to the factor of code 0.
    return 2.0;
}

// Parallel vectors: v[i] belongs to depth z[i], so both must grow together.
struct Profile {
    std::vector<double> z;
    std::vector<double> v;
};

// (depth, 1 / (alpha qc)) of the points `w` of the sounding, with a point inserted at the split depth zs
// (qc interpolated between its neighbours, alpha of the point above) so that the peak of the diagram is
// a node.
Profile InverseModulusProfile(const CValPressio& sondage, double zs, PointWindow w)
{
    // w.last is exclusive: the last point copied is w.last - 1.
    const int n = w.last;
    const std::vector<double>& z = sondage.vProfondeur;
    const std::vector<double>& qc = sondage.vValeur1;
    const std::vector<double>& code = sondage.vValeur2;
    // A point without a modulus code counts as code 0, so alpha = 2.
    auto alpha = [&code](int k) { return ModulusFactor(static_cast<size_t>(k) < code.size() ? code[k] : 0.0); };
    Profile p;
    // The extra place is for the node that may be inserted at zs.
    p.z.reserve(static_cast<size_t>(std::max(0, n - w.first + 1)));
    p.v.reserve(p.z.capacity());
    int k = w.first;
    // Stops at the first point at or below zs, which leaves k where the split node belongs in
    // depth order.
    for (; k < n && z[k] < zs; ++k) {
        p.z.push_back(z[k]);
        p.v.push_back(1.0 / (alpha(k) * qc[k]));
    }
    // A node is inserted only when zs falls strictly between two points of the window, so no depth
    // appears twice. The interpolation is on qc, not on its inverse: with qc = 4 at 2 m, 8 at 3 m
    // and zs = 2.25 m, q = 5, and alpha = 2 gives 0.1, where interpolating 1/E would give 0.109.
    if (k > w.first && k < n && z[k] != zs) {
        const double q = qc[k - 1] + (qc[k] - qc[k - 1]) * (zs - z[k - 1]) / (z[k] - z[k - 1]);
        p.z.push_back(zs);
        p.v.push_back(1.0 / (alpha(k - 1) * q));
    }
    for (; k < n; ++k) {
        p.z.push_back(z[k]);
        p.v.push_back(1.0 / (alpha(k) * qc[k]));
    }
    return p;
}

// Whether a cone resistance that enters the profile between two depths (the points inside, the
// neighbours the ends are interpolated from, and the last point carried down) is zero or negative: the
// soil modulus alpha qc would then be zero or negative.
bool HasNonPositiveQc(const CValPressio& sondage, double haut, double bas)
{
    const int n = PointCount(sondage);
    const std::vector<double>& z = sondage.vProfondeur;
    const std::vector<double>& qc = sondage.vValeur1;
    // No point outside the framing window is inside, nor a neighbour of an end.
    const PointWindow w = FramingPoints(sondage, haut, bas);
    // With points at 1, 2, 3 and 4 m and a span from 2.5 to 3.5 m, point 3 is inside and points 2
    // and 4 are the neighbours, while point 1 does not count. The strict comparisons leave a
    // neighbour out when a point lies exactly on the bound, since no interpolation is needed
    // there. Writing the test as !(qc > 0) also catches a NaN.
    for (int k = w.first; k < w.last; ++k) {
        const bool dedans = z[k] >= haut && z[k] <= bas;
        const bool voisinHaut = z[k] < haut && (k + 1 >= n || z[k + 1] > haut);
        const bool voisinBas = z[k] > bas && (k == 0 || z[k - 1] < bas);
        if ((dedans || voisinHaut || voisinBas) && !(qc[k] > 0.0))
            return true;
    }
    return false;
}

// True means refused, with the message already shown. It has to run before InverseModulusProfile,
// which divides by qc without a test of its own.
bool RefuseNonPositiveQc(const CValPressio& sondage, double haut, double bas)
{
    if (!HasNonPositiveQc(sondage, haut, bas))
        return false;
    ShowCalcText(10190, FormatText(10190, haut, bas));
    return true;
}

// Weighted integral of 1/E over [haut, bas] with the diagram as weight.
double DiagramIntegral(const Profile& p, double haut, double bas, CFoncteur& diagramme)
{
    // The profile routine gives a mean, so multiplying by the height of the span turns it into the
    // integral, in m/MPa. The two locals only fill its argument list and are not read afterwards.
    bool extrapole = false;
    double valeurHaut = 0.0;
    return (bas - haut) * ComputeProfileMeanBetweenDepths(p.z, p.v, static_cast<int>(p.z.size()), haut, bas, false,
                                                          extrapole, valeurHaut, true, &diagramme, false);
}

// 1 - 0.5 s / (q - s); q = s is the limit from above, where the expression tends to minus infinity.
double DepthFactorExpression(double dSigmaV0, double dQ)
{
    // The stress comes in MPa and the pressure in kPa. With 0.05 MPa and q = 250 kPa, s = 50 and
    // the result is 1 - 25 / 200 = 0.875.
    const double s = 1000.0 * dSigmaV0;
    // Without this branch q = s = 0 would give 0/0, a NaN. Minus infinity lets both callers settle
    // the case with their limits: the 1970 factor becomes 0.5 and the modified one 0.
    if (dQ - s == 0.0)
        return -std::numeric_limits<double>::infinity();
    return 1.0 - 0.5 * s / (dQ - s);
}

// The message of the computation a failed step stops, with the step's reason (ShowStepFailure).
bool Fail(int nTextId)
{
    return ShowStepFailure(nTextId);
}

} // namespace

int CCalculPenetroStatiqueF62::ComputeSchmertmannSettlement(double* pIntegrale, double dB,
                                                            const CValPressio* pSondage,
                                                            const CFondation* pFondation)
{
    const double d = pFondation->dProfondeurBase;
    // The refused span is the one integrated below, so a zero qc deeper than 2B under the base
    // does not stop the computation.
    if (RefuseNonPositiveQc(*pSondage, d, d + 2.0 * dB))
        return 1;
    // The split depth is the peak of the 1970 diagram: for a base at 1 m and B = 2 m the span is 1
    // to 5 m and the node sits at 2 m.
    const Profile p = InverseModulusProfile(*pSondage, d + dB / 2.0, FramingPoints(*pSondage, d, d + 2.0 * dB));
    C2Bm06 diagramme(*pFondation, dB);
    *pIntegrale = DiagramIntegral(p, d, d + 2.0 * dB, diagramme);
    return 0;
}

// Only the lower side is bounded. For q below s the expression exceeds 1 and is kept: s = 50 and q
// = 30 give 1 + 25 / 20 = 2.25.
int CCalculPenetroStatiqueF62::ComputeSchmertmannC1(double* pC1, double dSigmaV0, double dQ)
{
    *pC1 = std::max(0.5, DepthFactorExpression(dSigmaV0, dQ));
    return 0;
}

// Time zero is treated apart because its logarithm is minus infinity. One year gives 1.2 and ten
// years 1.4; a time under 0.1 year gives less than 1.
int CCalculPenetroStatiqueF62::ComputeSchmertmannC2(double* pC2, const CValPressio* pSondage)
{
    const double t = pSondage->dValeurUniforme;
    if (t < 0.0) {
        platform::ShowMessage(10035);
        return 1;
    }
    *pC2 = t == 0.0 ? 1.0 : 1.0 + 0.2 * std::log10(t / 0.1);
    return 0;
}

int CCalculPenetroStatiqueF62::ComputeSchmertmannSettlementModified(
    double* pIntegrale, double dB, double dL, const CValPressio* pSondage, const CFondation* pFondation,
    const CDonneesGenerales* pDonnees, double dSigmaV0, double dQ, double* pSigmaVp, double* pIz0, double* pIzp,
    double* pZ0, double* pZb, double* pZp)
{
    // These starting values hold for squares, circles, rectangles with L/B up to 1 and unknown
    // shapes; the branches below replace them for longer footings.
    const double d = pFondation->dProfondeurBase;
    const double z0 = d;
    double zp = d + dB / 2.0;
    double zb = d + 2.0 * dB;
    double iz0 = 0.1;
    const double r = dL / dB;
    const int forme = pFondation->nForme;
    // Linear in L/B and continuous at both ends: L/B = 1 gives the starting values and L/B = 10
    // those of the strip. For B = 2 and L = 8, r = 4, so the peak is 1.33 m and the bottom 5.33 m
    // under the base, and iz0 = 0.133.
    if (forme == kRectangle && r > 1.0 && r <= 10.0) {
        zp = d + dB * (r + 8.0) / 18.0;
        zb = d + 2.0 * dB * (r + 8.0) / 9.0;
        iz0 = (r + 8.0) / 90.0;
    } else if ((forme == kRectangle && r > 10.0) || forme == kFilante) {
        zp = d + dB;
        zb = d + 4.0 * dB;
        iz0 = 0.2;
    }

    // Effective vertical stress at the depth of the peak.
    CFondation pic(*pFondation);
    // The stress routine works at the base of a footing, so a copy is lowered to the peak and its
    // embedment lengthened by the same amount. The caller's footing stays as it was.
    pic.dProfondeurBase = zp;
    pic.dHauteurEncastrement = pFondation->dHauteurEncastrement + (zp - d);
    double sigmaVp = 0.0;
    ComputeVerticalStressAtBase(&sigmaVp, &pic, pDonnees);

    double izp = 0.5;
    // The guards keep the root real and its divisor positive; otherwise the peak stays at 0.5.
    // With q = 250 kPa, 50 kPa at the base and 80 kPa at the peak, izp = 0.5 + 0.1 sqrt(200 / 80)
    // = 0.658.
    if (!(dQ < 1000.0 * dSigmaV0) && sigmaVp > 0.0)
        izp = 0.5 + 0.1 * std::sqrt((dQ - 1000.0 * dSigmaV0) / (1000.0 * sigmaVp));

    *pSigmaVp = sigmaVp;
    *pIz0 = iz0;
    *pIzp = izp;
    *pZ0 = z0;
    *pZb = zb;
    *pZp = zp;

    // The diagram's values are written before this check, so the caller has them even when the
    // status is 1.
    if (RefuseNonPositiveQc(*pSondage, z0, zb))
        return 1;
    const Profile p = InverseModulusProfile(*pSondage, zp, FramingPoints(*pSondage, z0, zb));
    // The argument order is the two influence values, then the depths of peak, top and bottom; the
    // peak depth comes before the top.
    C2Bm06ameliore diagramme(iz0, izp, zp, z0, zb);
    *pIntegrale = DiagramIntegral(p, z0, zb, diagramme);
    return 0;
}

int CCalculPenetroStatiqueF62::ComputeSchmertmannC1Modified(double* pC1, double dSigmaV0, double dQ)
{
    // For 0 <= q < s the expression is 1 + 0.5 s / (s - q), never under 1.5, so the limit of 1.49
    // sets every such pressure to 0. The lower limit does the same when q is only slightly above
    // s.
    const double c1 = DepthFactorExpression(dSigmaV0, dQ);
    *pC1 = c1 < 0.0 || c1 > 1.49 ? 0.0 : c1;
    return 0;
}

int CCalculPenetroStatiqueF62::ComputeSchmertmannC2Modified(double* pC2, const CValPressio* pSondage)
{
    // For t above 0 this equals the 1970 factor, since log10(t / 0.1) = log10(t) + 1. The two
    // differ only at t = 0, with 1.2 here and 1 there.
    const double t = pSondage->dValeurUniforme;
    if (t < 0.0) {
        platform::ShowMessage(10035);
        return 1;
    }
    *pC2 = t == 0.0 ? 1.2 : 1.2 + 0.2 * std::log10(t);
    return 0;
}

int CCalculPenetroStatiqueF62::ComputeSchmertmannShapeFactor(double* pFs, const CFondation* pFondation,
                                                             const double& dB, const double& dL)
{
    // Only the rectangle uses the ratio. Its line meets both limits: r = 1 gives 1.25, r = 4 gives
    // 1.417 and r = 10 gives 1.75.
    const double r = dL / dB;
    switch (pFondation->nForme) {
    case kCarre:
    case kCercle: *pFs = 1.25; break;
    case kFilante: *pFs = 1.75; break;
    case kRectangle:
        if (r >= 10.0)
            *pFs = 1.75;
        else if (r <= 1.0)
            *pFs = 1.25;
        else
            *pFs = 0.05555555555555555 * r + 1.1944444444444444;
        break;
    // An unknown shape gets a neutral divisor, so the settlement is left unchanged.
    default: *pFs = 1.0; break;
    }
    return 0;
}

bool CCalculPenetroStatiqueF62::ComputeSettlement(CFeuilleResultat* pResultat, const CFondation* pFondation,
                                                  const CValPressio* pSondage, const CValImposees* /*pValImposees*/,
                                                  const CDonneesGenerales* pDonnees)
{
    CFeuilleResultat& r = *pResultat;
    const CFondation& f = *pFondation;

    // Stored in the result record because the raft stiffness pass reads the same field later.
    if (ComputeVerticalStressAtBase(&r.dSigmaV0Base, pFondation, pDonnees) != 0)
        return Fail(10056);
    // Without loads a single case is computed, at index 0.
    const bool sansCharges = !f.bChargesSaisies || f.vCharge.empty();
    const size_t n = sansCharges ? 1 : f.vCharge.size();

    // Every case reads the bearing results of the same case: without them nothing can be computed.
    for (const std::vector<double>* v : {&r.vQRef, &r.vQAdm, &r.vLargeurComprimee, &r.vLargeurEffective,
                                         &r.vLongueurEffective, &r.vAire, &r.vAireEffective, &r.vQNetEC7}) {
        if (v->size() < n)
            return Fail(10185);
    }
    // This vector is not sized below, yet its element 0 is written when there are no loads, so it
    // must already exist.
    if (sansCharges && r.vQRefBiax.size() < n)
        return Fail(10185);

    // Sizing everything before the loop clears earlier results and lets the steps write through
    // pointers to the elements.
    for (std::vector<double>* v :
         {&r.vIntegraleSchmertmann, &r.vC1Schmertmann, &r.vTassMenard, &r.vIntegraleSchmertmannModif,
          &r.vC1SchmertmannModif, &r.vTassSchmertmannModif, &r.vSigmaVpSchmertmannModif, &r.vIz0SchmertmannModif,
          &r.vIzpSchmertmannModif, &r.vZ0SchmertmannModif, &r.vZbSchmertmannModif, &r.vZpSchmertmannModif,
          &r.vFacteurFormeSchmertmann, &r.vIntegraleSchmertmannModifEff, &r.vC1SchmertmannModifEff,
          &r.vTassSchmertmannModifEff, &r.vSigmaVpSchmertmannModifEff, &r.vIz0SchmertmannModifEff,
          &r.vIzpSchmertmannModifEff, &r.vZ0SchmertmannModifEff, &r.vZbSchmertmannModifEff,
          &r.vZpSchmertmannModifEff, &r.vQcMeyerhof, &r.vTassMeyerhof, &r.vTassElastique})
        v->assign(n, 0.0);
    r.vvFacteursInfluence.assign(n, std::vector<double>());

    // The first factor stops the test when the time is negative, so message 10035 appears once,
    // not twice.
    if (ComputeSchmertmannC2(&r.dC2Schmertmann, pSondage) != 0 ||
        ComputeSchmertmannC2Modified(&r.dC2SchmertmannModif, pSondage) != 0)
        return Fail(10047);

    const double sigmaV0 = r.dSigmaV0Base;
    const double d = f.dProfondeurBase;
    const double c2 = r.dC2Schmertmann;
    const double c2Modif = r.dC2SchmertmannModif;
    for (size_t i = 0; i < n; ++i) {
        // The admissible pressure is in MPa and is brought to kPa, the unit in which vQRef is used
        // here.
        const double q = sansCharges ? r.vQAdm[0] * 1000.0 : r.vQRef[i];
        // Net pressure in MPa, to match integrals in m/MPa; it is negative when the footing loads
        // the soil less than the initial stress.
        const double delta = q / 1000.0 - sigmaV0;
        const double bc = r.vLargeurComprimee[i];

        // 1970 method on the compressed width; a pressure below the initial stress gives a heave.
        if (ComputeSchmertmannSettlement(&r.vIntegraleSchmertmann[i], bc, pSondage, pFondation) != 0)
            return Fail(10045);
        if (ComputeSchmertmannC1(&r.vC1Schmertmann[i], sigmaV0, q) != 0)
            return Fail(10046);
        // vTassMenard receives the 1970 strain-influence result, in cm. A delta of 0.2 MPa, C2 =
        // 1.2, C1 = 0.875 and an integral of 0.05 m/MPa give 1.05 cm. The sign of delta is kept.
        r.vTassMenard[i] = delta * c2 * r.vC1Schmertmann[i] * r.vIntegraleSchmertmann[i] * 100.0;

        // Modified method on the compressed width and the length of the footing.
        if (ComputeSchmertmannSettlementModified(&r.vIntegraleSchmertmannModif[i], bc, f.dL, pSondage, pFondation,
                                                 pDonnees, sigmaV0, q, &r.vSigmaVpSchmertmannModif[i],
                                                 &r.vIz0SchmertmannModif[i], &r.vIzpSchmertmannModif[i],
                                                 &r.vZ0SchmertmannModif[i], &r.vZbSchmertmannModif[i],
                                                 &r.vZpSchmertmannModif[i]) != 0)
            return Fail(10045);
        if (ComputeSchmertmannC1Modified(&r.vC1SchmertmannModif[i], sigmaV0, q) != 0)
            return Fail(10046);
        // Unlike the 1970 result, this one is held at zero when delta is negative, so it reports
        // no heave.
        r.vTassSchmertmannModif[i] =
            r.vC1SchmertmannModif[i] * c2Modif * std::max(0.0, delta) * r.vIntegraleSchmertmannModif[i] * 100.0;

        // Meyerhof, from the mean qc over one compressed width under the base.
        if (ComputeQce(&r.vQcMeyerhof[i], bc, pFondation, pSondage, pDonnees, false, false, 0.0, true, d, d + bc) !=
            0)
            return Fail(10048);
        const double qc = r.vQcMeyerhof[i];
        // This mean is the divisor below, so zero, a negative value or a NaN stops the
        // computation.
        if (!(qc > 0.0)) {
            ShowCalcText(10190, FormatText(10190, d, d + bc));
            return Fail(10048);
        }
        // The ratio tends to 1 for wide footings. With bc = 2 m it is 0.868, and delta = 0.2 MPa
        // with qc = 5 MPa gives 3.83.
        const double rapport = bc / (bc + 0.3048);
        r.vTassMeyerhof[i] = std::max(0.0, delta * 1.27 / qc * rapport * rapport * 100.0);

        // A footing without loads settles under its service pressure of NF P 94-261.
        if (sansCharges) {
            const double aire = r.vAire[i];
            const double aireEffective = r.vAireEffective[i];
            // A circle takes its full area for the net resistance, the other shapes their
            // effective area.
            const double aireNette = f.nForme == kCercle ? aire : aireEffective;
            // The sum is a force, spread over the effective area and brought to kPa. With both
            // areas at 4, a net resistance of 1.38 MPa and dQ0 = 0.02 MPa, the result is (2 +
            // 0.08) * 1000 / 4 = 520 kPa. ComputeRaftStiffness reads element 0 of this vector as
            // its pressure.
            r.vQRefBiax[i] = (aireNette * r.vQNetEC7[i] / 2.76 + aire * r.dQ0) * 1000.0 / aireEffective;
        }

        // Modified method on the effective footing, divided by its shape factor.
        const double bEff = r.vLargeurEffective[i];
        const double lEff = r.vLongueurEffective[i];
        ComputeSchmertmannShapeFactor(&r.vFacteurFormeSchmertmann[i], pFondation, bEff, lEff);
        if (ComputeSchmertmannSettlementModified(&r.vIntegraleSchmertmannModifEff[i], bEff, lEff, pSondage,
                                                 pFondation, pDonnees, sigmaV0, q, &r.vSigmaVpSchmertmannModifEff[i],
                                                 &r.vIz0SchmertmannModifEff[i], &r.vIzpSchmertmannModifEff[i],
                                                 &r.vZ0SchmertmannModifEff[i], &r.vZbSchmertmannModifEff[i],
                                                 &r.vZpSchmertmannModifEff[i]) != 0)
            return Fail(10045);
        if (ComputeSchmertmannC1Modified(&r.vC1SchmertmannModifEff[i], sigmaV0, q) != 0)
            return Fail(10046);
        r.vTassSchmertmannModifEff[i] = r.vC1SchmertmannModifEff[i] * c2Modif * std::max(0.0, delta) *
                                        r.vIntegraleSchmertmannModifEff[i] / r.vFacteurFormeSchmertmann[i] * 100.0;

        // The elastic computation takes its lower depth from the modified diagram of the effective
        // footing, so it must follow that step. It uses the full B and L, not the effective ones.
        ComputeElasticSettlement(&r.vTassElastique[i], &r.vvFacteursInfluence[i], q, f.dB, f.dL, d,
                                 r.vZbSchmertmannModifEff[i], f.nForme, pSondage, pDonnees);
        // The call takes no case index; only in the last turn of the loop are the settlements of
        // all cases filled in.
        ComputeFootingStiffnesses(pResultat, pFondation, pDonnees);
    }
    return true;
}

int CCalculPenetroStatiqueF62::ComputeRaftStiffness(CFeuilleResultat* pResultat, CFondation* pFondation,
                                                    int& nPasses, const CValPressio* pSondage,
                                                    const CDonneesGenerales* pDonnees, double dModuleRadier,
                                                    double dEpaisseur, double& dRaideurPrecedente,
                                                    double* pRaideur)
{
    CFeuilleResultat& r = *pResultat;
    // The pressure comes from results computed earlier, so the raft pass cannot start on an empty
    // record.
    if (r.vQRefBiax.empty()) {
        platform::ShowMessage(kValeursInsuffisantes);
        return 1;
    }
    const double q = r.vQRefBiax[0];
    const double sigmaV0 = r.dSigmaV0Base;
    // Declared outside the loop so that it lasts from one pass to the next.
    RaftPassTrail trail;
    for (;;) {
        // Each pass starts again with one-element vectors; the factors start at a neutral 1 and
        // the settlement stays at 0.
        r.vTassSchmertmannModifEff.assign(1, 0.0);
        r.vC1SchmertmannModifEff.assign(1, 1.0);
        r.vIntegraleSchmertmannModifEff.assign(1, 1.0);
        r.vFacteurFormeSchmertmann.assign(1, 1.0);

        ComputeSchmertmannC1Modified(&r.vC1SchmertmannModifEff[0], sigmaV0, q);
        ComputeSchmertmannC2Modified(&r.dC2SchmertmannModif, pSondage);
        // Read again on every pass, since EndRaftPass is handed the footing and the width may have
        // changed. The pressure and initial stress stay fixed.
        const double b = pFondation->dB;
        double sigmaVp = 0, iz0 = 0, izp = 0, z0 = 0, zb = 0, zp = 0;
        if (ComputeSchmertmannSettlementModified(&r.vIntegraleSchmertmannModifEff[0], b, b, pSondage, pFondation,
                                                 pDonnees, sigmaV0, q, &sigmaVp, &iz0, &izp, &z0, &zb, &zp) != 0) {
            platform::ShowMessage(kValeursInsuffisantes);
            return 1;
        }
        ComputeSchmertmannShapeFactor(&r.vFacteurFormeSchmertmann[0], pFondation, b, b);

        // The settlement is C1' C2' delta I' / Fs, so pressure over settlement gives this
        // quotient, in MPa/m. With Fs = 1.25, C1' = 0.875, C2' = 1.2 and I' = 0.05, k = 23.8.
        const double k = r.vFacteurFormeSchmertmann[0] /
                         (r.vC1SchmertmannModifEff[0] * r.dC2SchmertmannModif * r.vIntegraleSchmertmannModifEff[0]);
        // A zero divisor makes k infinite, which passes the first test and is caught by the
        // second; a NaN fails the first.
        if (!(k > 0.0) || !std::isfinite(k)) {
            // C1' = 0 (pressure not above the initial stress) or an empty integral: the soil gives no
            // stiffness to iterate on.
            platform::ShowMessage(kValeursInsuffisantes);
            return 1;
        }
        *pRaideur = k;
        // Counted only once a usable stiffness is found, and before EndRaftPass receives the
        // count.
        ++nPasses;

        const int status = EndRaftPass(*pFondation, k, nPasses, dModuleRadier, dEpaisseur, dRaideurPrecedente, trail);
        // A negative status asks for another pass; any other value ends the loop and is returned
        // to the caller.
        if (status >= 0)
            return status;
    }
}
