// Bearing capacity of embankments: equivalent limit pressure and the six safety factors.
#include "tarvane/calc/embankment/CalculRemblai.h"

#include <algorithm>
#include <cmath>

#include "platform/core/UserMessages.h"
#include "tarvane/model/Constants.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/ProfileMeans.h"
#include "tarvane/model/Remblai.h"
#include "tarvane/model/ValPressio.h"

namespace {

// In the two modified methods, pi + 1 is divided by the fill height. Pi + 2 is the lower bound on
// the Mandel and Salencon factor.
constexpr double kPiPlusOne = 4.141592653589793;
constexpr double kPiPlusTwo = 5.141592653589793;
constexpr double kTerzaghiFactor = 3.444867077905162; // 0.67 (pi + 2)

// Width b' and dimension B' of the base across which the embankment would punch: the cross-section, or
// the length-wise ones of a finite embankment whose base is shorter than wide.
void PunchingDimensions(const CRemblai& r, double& bPrime, double& BPrime)
{
    BPrime = r.ComputeBaseWidth();
    bPrime = r.dLargeurCrete;
    // b' and B' must come from the same section, because callers use their ratio or their mean;
    // the swap below therefore changes both. A base 30 m wide and 20 m long gives B' = 20 with the
    // crest length as b'. Equal dimensions keep the cross-section.
    if (!r.bInfini) {
        const double Lb = r.ComputeBaseLength();
        if (BPrime > Lb) {
            BPrime = Lb;
            bPrime = r.dLongueurCrete;
        }
    }
}

// Extra terms of the modified Cassan (factor 1) and Silvestri (factor 2) methods for a compressible layer
// of thickness hc under the base: factor / (t hc), t the steeper of the two mean side slopes.
double CompressibleLayerTerm(const CRemblai& r, double factor)
{
    const double hc = r.dEpaisseurCompressible;
    // Without a compressible layer the term drops out and only (pi + 1) / H remains in the
    // callers. Written this way, the test also turns away a NaN before the division by hc.
    if (!(hc > 0.0))
        return 0.0;
    const double H = r.dHauteur;
    const double wL = r.ComputeSlopeRun(CRemblai::PieceLowerLeft) + r.GetBermWidth(CRemblai::SideLeft) +
                      r.ComputeSlopeRun(CRemblai::PieceUpperLeft);
    const double wR = r.ComputeSlopeRun(CRemblai::PieceLowerRight) + r.GetBermWidth(CRemblai::SideRight) +
                      r.ComputeSlopeRun(CRemblai::PieceUpperRight);
    // The berm counts in the run, so it flattens the mean slope. With H = 5, wL = 10 and wR = 15,
    // t is 0.5; for hc = 4 and factor 1 the term is 1 / (0.5 x 4) = 0.5.
    const double t = std::max(H / wL, H / wR);
    return factor / (t * hc);
}

} // namespace

CCalculRemblai::CCalculRemblai() = default;

CCalculRemblai::~CCalculRemblai() = default;

// Answers false and touches none of its arguments. The settlement and footing bearing entry points
// both end here, so they leave the result sheet as it was.
bool CCalculRemblai::SkipFootingStep(CFeuilleResultat*, const CFondation*, const CValPressio*, const CValImposees*,
                                     const CDonneesGenerales*)
{
    return false;
}

bool CCalculRemblai::ComputeSettlement(CFeuilleResultat* pResultat, const CFondation* pFondation,
                                       const CValPressio* pSondage, const CValImposees* pValImposees,
                                       const CDonneesGenerales* pDonnees)
{
    return SkipFootingStep(pResultat, pFondation, pSondage, pValImposees, pDonnees);
}

bool CCalculRemblai::ComputeBearingCapacity(CFeuilleResultat* pResultat, const CFondation* pFondation,
                                            const CValPressio* pSondage, const CValImposees* pValImposees,
                                            const CDonneesGenerales* pDonnees)
{
    return SkipFootingStep(pResultat, pFondation, pSondage, pValImposees, pDonnees);
}

// Returns 0 on success and 1 if the sounding is empty or stops above the bottom of the zone. On
// failure the pressure stays at zero, but the base dimension has already been written.
int CCalculRemblai::ComputeEquivalentPl(double* pPl, double* pDimensionBase, const CRemblai* pRemblai,
                                        const CValPressio* pSondage)
{
    const CRemblai& r = *pRemblai;
    const CValPressio& s = *pSondage;
    *pPl = 0.0;
    const CRemblai::EquivalentPlZone zone = r.ComputeEquivalentPlZone();
    *pDimensionBase = zone.base;
    const int n = s.Count();
    // The empty case must be tested first, since n - 1 would otherwise index before the first
    // point. The last point is taken as the deepest; a zone ending exactly on it is accepted.
    if (n == 0 || zone.bottom > s.vProfondeur[n - 1])
        return 1;
    bool extrapolated = false;
    double top = 0.0;
    // The mean is taken on decimal logarithms and converted back as 10^mean, which gives a
    // geometric mean. Equal shares of 0.5 and 2.0 MPa give 1.0 MPa, not 1.25, so weak layers weigh
    // more.
    const double meanLog = ComputeProfileMeanBetweenDepths(s.vProfondeur, s.vValeur1, n, zone.top, zone.bottom, true,
                                                           extrapolated, top, false, nullptr, false);
    *pPl = std::exp(meanLog * std::log(10.0));
    return 0;
}

bool CCalculRemblai::ComputeEmbankmentBearing(CFeuilleResultat* pResultat, double /*dX*/, const CRemblai* pRemblai,
                                              const CValPressio* pSondage, const CDonneesGenerales* /*pDonnees*/)
{
    CFeuilleResultat& res = *pResultat;
    const CRemblai& r = *pRemblai;
    if (ComputeEquivalentPl(&res.dPlEquivalentRemblai, &res.dDimensionBaseRemblai, pRemblai, pSondage) != 0) {
        platform::ShowMessage(10020);
        return false;
    }
    // The load on the base: purge, the highest part of the fill (both stored berm heights count), the
    // crest surcharge.
    double Hmax = r.dHauteur;
    if (r.bRisberme)
        Hmax = std::max({r.dHauteur, r.dHauteurRisberme[0], r.dHauteurRisberme[1]});
    // Unit weight times thickness gives kPa: a 1 m purge at 20, 5 m of fill at 19 and a surcharge
    // of 10 make 125 kPa.
    double q = r.dPoidsVolumiquePurge * r.dEpaisseurPurge + r.dPoidsVolumique * Hmax;
    if (r.bSurcharge)
        q += r.dSurcharge;
    // Must be stored before the next call, which reads the pressure back from the result sheet.
    res.dPressionRemblai = q;
    return ComputeSafetyFactors(res, pRemblai);
}

// Expects the equivalent limit pressure and the base pressure to be in the result sheet already.
// The chain stops at the first non-zero code, and the factors after it keep their former values.
bool CCalculRemblai::ComputeSafetyFactors(CFeuilleResultat& res, const CRemblai* pRemblai)
{
    const double q = res.dPressionRemblai;
    const double* pl = &res.dPlEquivalentRemblai;
    if (ComputeSafetyFactorCassan(&res.dFsCassan, q, pRemblai, pl) != 0 ||
        ComputeSafetyFactorMenard(&res.dFsMenard, q, pRemblai, pl) != 0 ||
        ComputeSafetyFactorTerzaghi(&res.dFsTerzaghi, q, pRemblai, pl) != 0 ||
        ComputeSafetyFactorCassanModif(&res.dFsCassanModifie, q, pRemblai, pl) != 0 ||
        ComputeSafetyFactorSilvestri(&res.dFsSilvestri, q, pRemblai, pl) != 0 ||
        ComputeSafetyFactorMS(&res.dFsMandelSalencon, q, pRemblai, pl) != 0) {
        platform::ShowMessage(10066);
        return false;
    }
    return true;
}

int CCalculRemblai::ComputeEmbankmentPressure(double* pPression, double dX, double /*dInutilise*/,
                                              const CRemblai* pRemblai)
{
    double preload = 0.0, surcharge = 0.0;
    // The stress is taken at the bottom of the purge, measured from the same origin as the base
    // depth.
    const double z = pRemblai->dEpaisseurPurge + pRemblai->dProfondeurBase;
    *pPression = pRemblai->ComputeStressIncrement(dX, 0.0, z, preload, surcharge) + surcharge;
    return 0;
}

double CCalculRemblai::ComputeVerticalStress(int /*nInutilise*/, const CRemblai* pRemblai, double dZ, double dX)
{
    double preload = 0.0, surcharge = 0.0;
    return pRemblai->ComputeStressIncrement(dX, 0.0, dZ, preload, surcharge);
}

// Gives the share of the full-height pressure reaching depth z at distance x from the axis, for a
// symmetric trapezoid of crest b and base B. It adds a uniform strip under the crest and a
// triangular load under each slope. B must differ from b, as m divides both slope terms. For b =
// 10, B = 20, z = 5 and x = 0, the result is about 0.91.
double CCalculRemblai::ComputeStripLoadInfluence(double dX, double dB, const CRemblai* pRemblai, double dZ)
{
    const double x = dX, z = dZ, B = dB;
    const double b = pRemblai->dLargeurCrete;
    const double e = std::atan2(x - b / 2.0, z);
    const double f = std::atan2(z, x + b / 2.0);
    const double g = std::atan2(x + b / 2.0, z);
    const double h = std::atan2(b / 2.0 - x, z);
    // With atan2, o or w passes 90 degrees once x lies beyond a toe, so the angle differences
    // below stay continuous there.
    const double o = std::atan2(z, B / 2.0 + x);
    const double w = std::atan2(z, B / 2.0 - x);
    const double halfPi = 1.5707963267948966;
    // Angle under which the crest strip is seen from the point.
    const double t = halfPi - f - e;
    // Half the horizontal run of one slope, (B - b) / 4.
    const double m = B * 0.25 - b * 0.25;
    const double oneOverTwoPi = 1.0 / kTwoPi;
    const double oneOverPi = 1.0 / kPi;
    return oneOverTwoPi * ((halfPi - o - g) * (B / 2.0 + x) / m - std::sin(2.0 * g)) +
           oneOverPi * (std::cos(2.0 * e + t) * std::sin(t) + t) +
           oneOverTwoPi * ((halfPi - w - h) * (B / 2.0 - x) / m - std::sin(2.0 * h));
}

// The limit pressure is in MPa and q in kPa, hence the factor 1000. For 0.5 MPa and 125 kPa the
// factor is 400 / 125 = 3.2.
int CCalculRemblai::ComputeSafetyFactorCassan(double* pFs, double dQ, const CRemblai* /*pRemblai*/, const double* pPl)
{
    *pFs = *pPl * 0.8 * 1000.0 / dQ;
    return 0;
}

// Same resistance as the Cassan method, but set against the pressure averaged over the base. With
// b' / B' = 0.5 only 0.75 q counts, so 3.2 becomes 4.27.
int CCalculRemblai::ComputeSafetyFactorMenard(double* pFs, double dQ, const CRemblai* pRemblai, const double* pPl)
{
    double bPrime = 0.0, BPrime = 0.0;
    PunchingDimensions(*pRemblai, bPrime, BPrime);
    *pFs = *pPl * 0.8 * 1000.0 / ((bPrime / BPrime + 1.0) * dQ * 0.5);
    return 0;
}

// 0.67 pl^0.75, with pl in kPa, estimates the undrained cohesion, which pi + 2 turns into a
// bearing capacity. For 500 kPa the cohesion is about 70.8 kPa, and the factor under 125 kPa about
// 2.91.
int CCalculRemblai::ComputeSafetyFactorTerzaghi(double* pFs, double dQ, const CRemblai* /*pRemblai*/,
                                                const double* pPl)
{
    *pFs = std::pow(*pPl * 1000.0, 0.75) * kTerzaghiFactor / dQ;
    return 0;
}

// Does not use q: the load is the unit weight times the fill height, so purge and surcharge have
// no effect here. The height must not be zero.
int CCalculRemblai::ComputeSafetyFactorCassanModif(double* pFs, double /*dQ*/, const CRemblai* pRemblai,
                                                   const double* pPl)
{
    const CRemblai& r = *pRemblai;
    *pFs = std::pow(*pPl * 1000.0, 0.75) * 0.67 * (kPiPlusOne / r.dHauteur + CompressibleLayerTerm(r, 1.0)) /
           r.dPoidsVolumique;
    return 0;
}

int CCalculRemblai::ComputeSafetyFactorSilvestri(double* pFs, double /*dQ*/, const CRemblai* pRemblai,
                                                 const double* pPl)
{
    const CRemblai& r = *pRemblai;
    *pFs = std::pow(*pPl * 1000.0, 0.75) * 0.67 * (kPiPlusOne / r.dHauteur + CompressibleLayerTerm(r, 2.0)) /
           r.dPoidsVolumique;
    return 0;
}

int CCalculRemblai::ComputeSafetyFactorMS(double* pFs, double /*dQ*/, const CRemblai* pRemblai, const double* pPl)
{
    const CRemblai& r = *pRemblai;
    double bPrime = 0.0, BPrime = 0.0;
    PunchingDimensions(r, bPrime, BPrime);
    const double hc = r.dEpaisseurCompressible;
    // Mandel and Salencon: the bearing factor of a layer of finite thickness under a wide load.
    const double Nc = hc > 0.0 ? 4.44 + 0.47 * (0.5 * bPrime + 0.5 * BPrime) / hc : 4.44;
    *pFs = std::pow(*pPl * 1000.0, 0.75) * 0.67 / (r.dPoidsVolumique * r.dHauteur) * std::max(kPiPlusTwo, Nc);
    return 0;
}

// ---- c-phi data

CCalculRemblaiTrad::CCalculRemblaiTrad() = default;

CCalculRemblaiTrad::~CCalculRemblaiTrad() = default;

int CCalculRemblaiTrad::ComputeEquivalentPl(double* pPl, double* pDimensionBase, const CRemblai* pRemblai,
                                            const CValPressio* pSondage)
{
    *pPl = 0.0;
    *pDimensionBase = pRemblai->ComputeBaseWidth();
    if (pSondage->Count() == 0)
        return 1;
    const double cu = pSondage->vValeur1[0];
    // Rejects zero, negative and NaN cohesions before the fractional power.
    if (!(cu > 0.0))
        return 1;
    // Correlation of the limit pressure with the undrained cohesion, cu = 0.67 pl^0.75 (kPa).
    *pPl = std::pow(cu / 0.67, 1.3333333333333333) / 1000.0;
    return 0;
}

bool CCalculRemblaiTrad::ComputeEmbankmentBearing(CFeuilleResultat* pResultat, double dX, const CRemblai* pRemblai,
                                                  const CValPressio* pSondage, const CDonneesGenerales* /*pDonnees*/)
{
    CFeuilleResultat& res = *pResultat;
    if (ComputeEquivalentPl(&res.dPlEquivalentRemblai, &res.dDimensionBaseRemblai, pRemblai, pSondage) != 0) {
        platform::ShowMessage(10020);
        return false;
    }
    // The pressure is the one computed at abscissa dX, not the sum over the highest part of the
    // fill. It must be stored before the safety factors are computed.
    if (ComputeEmbankmentPressure(&res.dPressionRemblai, dX, 0.0, pRemblai) != 0) {
        platform::ShowMessage(10065);
        return false;
    }
    return ComputeSafetyFactors(res, pRemblai);
}

// Ignores its arguments and reports success, whereas SkipFootingStep reports false.
bool CCalculRemblaiTrad::SkipStep(int, int, int, int, int, int, int, int)
{
    return true;
}
