// Footings from dynamic penetrometer soundings, through the SPT and c-phi computations.

#include "tarvane/calc/shallow/CalculPeneDyn.h"

#include <algorithm>
#include <vector>

#include "tarvane/calc/shallow/CalculSPT.h"
#include "tarvane/calc/shallow/CalculTrad.h"
#include "tarvane/calc/shallow/SoundingProfile.h"
#include "tarvane/calc/shallow/WorkingFooting.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Fondation.h"
#include "tarvane/model/ProfileMeans.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/ValPressio.h"

namespace {

constexpr double kNRefus = 50.0; // SPT refusal: the end of the range the angle correlation was fitted on

// The sounding with the dynamic resistance of each point read as an SPT blow count.
void ConvertToBlowCounts(CValPressio& sondage)
{
    for (double& v : sondage.vValeur1)
        v = BlowCountFromDynamicResistance(v);
}

// A c-phi sounding of one point at the ground: no cohesion, the given angle, one unit weight throughout.
CValPressio CPhiSounding(double dPhi, double dGamma)
{
    CValPressio sondage;
    sondage.AddPoint3(0.0, 0.0, dPhi, 0.0);
    sondage.dValeurUniforme = dGamma;
    sondage.dSecondeValeur = dGamma;
    return sondage;
}

} // namespace

double BlowCountFromDynamicResistance(double dRd)
{
    return dRd * 1000.0 / 785.0;
}

double FrictionAngleFromBlowCount(double dN)
{
    const double n = std::min(dN, kNRefus);
    return 6.3e-5 * n * n * n - 0.008379 * n * n + 0.586094 * n + 27.084407;
}

double FrictionAngleScatterFromBlowCount(double dN)
{
    const double n = std::min(dN, kNRefus);
    return 5.7e-7 * n * n * n * n - 0.00011756 * n * n * n + 0.00858709 * n * n - 0.22725967 * n + 4.70325694;
}

CCalculPeneDyn::~CCalculPeneDyn() = default;

bool CCalculPeneDyn::ComputeBearingCapacity(CFeuilleResultat* pResultat, const CFondation* pFondation,
                                            const CValPressio* pSondage, const CValImposees* pValImposees,
                                            const CDonneesGenerales* pDonnees)
{
    CFeuilleResultat& r = *pResultat;
    // Input that every one of the four inner runs would refuse is refused once.
    if (!CheckFootingDimensions(*pFondation))
        return false;
    const int casSansCharge = pFondation->FindCaseWithoutPositiveVerticalLoad(g_ConfigSortie.g_standard);
    if (casSansCharge >= 0) {
        CResultanteCharge a;
        pFondation->ComputeLoadResultant(g_ConfigSortie.g_standard, casSansCharge, a);
        RefuseNonPositiveVerticalLoad(false, static_cast<size_t>(casSansCharge), a.dV);
        return false;
    }
    const PointwiseSoundingCopy converti(*pSondage, ConvertToBlowCounts);

    CCalculSPT spt;
    bool ok = spt.ComputeBearingCapacity(pResultat, pFondation, &*converti, pValImposees, pDonnees);
    r.vQuMeyerhoffPeneDyn = r.vQu;
    r.vQAdmMeyerhoffPeneDyn = r.vQAdm;
    r.vQRefMeyerhoffPeneDyn = r.vQRef;
    r.vQMaxMeyerhoffPeneDyn = r.vQMax;
    r.vQMinMeyerhoffPeneDyn = r.vQMin;

    // Mean blow count over two widths under the base (a sounding that stops above the bottom of the span
    // is carried down by its last value). Every later step runs even when the SPT run failed, each inner
    // run showing its own messages.
    const double zb = pFondation->dProfondeurBase;
    const double epaisseur = 2.0 * pFondation->dB;
    bool extrapole = false;
    double valeurHaut = 0.0;
    // Over the points that frame the span: the same integral as over the whole sounding.
    const PointWindow w = FramingPoints(*converti, zb, zb + epaisseur);
    const double nm = ComputeProfileIntegralBetweenDepths(WindowDepths(*converti, w), WindowValues(converti->vValeur1, w),
                                                          w.last - w.first, zb, zb + epaisseur, false, extrapole,
                                                          valeurHaut, false, nullptr, false) /
                      epaisseur;
    r.dNMoyenPeneDyn = nm;
    r.dPhiMoyen = FrictionAngleFromBlowCount(nm);
    r.dDeltaPhiPeneDyn = FrictionAngleScatterFromBlowCount(nm);
    r.dPhiMin = r.dPhiMoyen - r.dDeltaPhiPeneDyn;
    r.dPhiMax = r.dPhiMoyen + r.dDeltaPhiPeneDyn;

    const double gamma = pSondage->vValeur3.empty() ? 0.0 : pSondage->vValeur3[0];
    CCalculTrad trad;
    // The c-phi bearing capacity at both ends of the scatter of the angle, beside that of the mean angle.
    const auto borne = [&](double phi, double& nq, double& nc, double& nGammaDTU, std::vector<double>& iGammaDTU,
                           std::vector<double>& qu, std::vector<double>& qAdm) {
        const CValPressio sondage = CPhiSounding(phi, gamma);
        CFeuilleResultat brouillon;
        ok = trad.ComputeBearingCapacity(&brouillon, pFondation, &sondage, pValImposees, pDonnees) && ok;
        nq = brouillon.dNq;
        nc = brouillon.dNc;
        nGammaDTU = brouillon.dNgammaDTU;
        iGammaDTU = brouillon.vIgammaDTU;
        qu = brouillon.vQu;
        qAdm = brouillon.vQAdm;
    };
    borne(r.dPhiMin, r.dNqPhiMin, r.dNcPhiMin, r.dNgammaDTUPhiMin, r.vIgammaDTUPhiMin, r.vQuPhiMin, r.vQAdmPhiMin);
    borne(r.dPhiMax, r.dNqPhiMax, r.dNcPhiMax, r.dNgammaDTUPhiMax, r.vIgammaDTUPhiMax, r.vQuPhiMax, r.vQAdmPhiMax);
    r.vNMoyenBurland.assign(1, nm);
    const CValPressio moyen = CPhiSounding(r.dPhiMoyen, gamma);
    ok = trad.ComputeBearingCapacity(pResultat, pFondation, &moyen, pValImposees, pDonnees) && ok;
    return ok;
}

bool CCalculPeneDyn::ComputeSettlement(CFeuilleResultat* pResultat, const CFondation* pFondation,
                                       const CValPressio* pSondage, const CValImposees* pValImposees,
                                       const CDonneesGenerales* pDonnees)
{
    const PointwiseSoundingCopy converti(*pSondage, ConvertToBlowCounts);
    CCalculSPT spt;
    return spt.ComputeSettlement(pResultat, pFondation, &*converti, pValImposees, pDonnees);
}
