// Springs of a rigid footing on an elastic half-space, and the stiffness of a raft found by iterating
// the Menard settlement against the elastic length of the plate.

#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/calc/shallow/Calcul.h"
#include "tarvane/calc/shallow/LayerInverses.h"
#include "tarvane/calc/shallow/RaftIteration.h"
#include "tarvane/calc/shallow/SoundingProfile.h"
#include "tarvane/model/CourbeRaideurRadier.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Fondation.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/SeriesRange.h"
#include "tarvane/model/TextTable.h"

namespace {

enum { kCarre = 0, kRectangle = 1, kCercle = 2, kFilante = 3 };

// Points of the raft stiffness curves (thicknesses times moduli): each is an iteration of the Menard
// settlement, and a hundred times the curves a chart can show.
constexpr double kPlusDePointsRadier = 10000.0;

// Soil stiffness of a loaded circle of width B from the Menard settlement: the pressure that settles it
// by one metre, 1 / (lambda_c alpha_c B / (9 Ec) + 2 B0 (lambda_d B / B0)^alpha_d / (9 Ed)), B0 = 0.6 m.
double MenardStiffness(double lambdaC, double lambdaD, double alphaC, double alphaD, double ec, double ed, double b)
{
    return 1.0 / (lambdaC * alphaC * b / (9.0 * ec) + 2.0 * 0.6 * std::pow(b * lambdaD / 0.6, alphaD) / (9.0 * ed));
}

// The messages of one point of the raft curves, headed by the thickness and the modulus of that point so
// that a point that cannot be computed is named; the heading is made only for a message shown.
class RaftPointMessages : public platform::UserMessages {
public:
    RaftPointMessages(double epaisseur, double module)
        : epaisseur_(epaisseur), module_(module), next_(platform::CurrentUserMessages())
    {
    }

    platform::MessageAnswer Show(const platform::UserMessage& message) override
    {
        if (message.aboutProgram)
            return next_.Show(message);
        platform::UserMessage headed = message;
        const std::string heading = FormatText(47600, epaisseur_, module_);
        headed.heading = message.heading.empty() ? heading : heading + "\n" + message.heading;
        return next_.Show(headed);
    }

private:
    double epaisseur_;
    double module_;
    platform::UserMessages& next_;
};

// Entry 0 of a result vector, created when the vector is still empty.
double& First(std::vector<double>& v)
{
    if (v.empty())
        v.push_back(0.0);
    return v.front();
}

bool HasFirst(const std::vector<double>& v)
{
    return !v.empty();
}


} // namespace

struct CCalcul::RaftProfile {
    const CValPressio* sondage = nullptr;
    bool alphas = false;    // the sounding gives alpha by depth
    LayerInverses inverses; // of Em and, with alpha by depth, of alpha
};

CCalcul::PreparedColumn CCalcul::PreparedInverses(const CValPressio& sondage) const
{
    if (!raftProfile_ || !raftProfile_->inverses.Usable() || &sondage != raftProfile_->sondage)
        return {};
    if (moduleColumn_ != 3)
        return {&raftProfile_->inverses, 0};
    if (raftProfile_->alphas)
        return {&raftProfile_->inverses, 1};
    return {};
}

int CCalcul::ComputeFootingStiffnesses(CFeuilleResultat* pResultat, const CFondation* pFondation,
                                       const CDonneesGenerales* pDonnees)
{
    CFeuilleResultat& r = *pResultat;
    const double e = pDonnees->dModuleSousFondation;
    const double nu = pDonnees->dPoissonSousFondation;
    const double b = pFondation->dB;
    const double l = pFondation->dL;
    const double a = 2.0 * (1.0 - nu * nu);
    const double c = 2.0 * (2.0 - nu) * (1.0 + nu);
    switch (pFondation->nForme) {
    case kCarre:
        r.dFacteurVertical = 2.35;
        r.dFacteurHorizontal = 4.6;
        r.dRaideurVerticale = 2.35 * e * b / a;
        r.dRaideurHorizontale = 4.6 * e * b / c;
        r.dRaideurBalancement = r.dRaideurVerticale * b * b * 0.434 / 2.35;
        break;
    case kRectangle: {
        const double rapport = l / b;
        const double s = std::sqrt(b * l);
        const double fv = 1.55 * std::pow(rapport, 0.25) + 0.8 * std::pow(1.0 / rapport, 0.5);
        const double fh = 1.2 * std::pow(1.0 / rapport, 0.5) + 3.4 * std::pow(rapport, 0.15);
        const double fh2 =
            0.4 * std::pow(rapport, 0.5) + 3.4 * std::pow(rapport, 0.15) + 0.8 * std::pow(1.0 / rapport, 0.5);
        r.dFacteurVertical = fv;
        r.dRaideurVerticale = fv * e / a * s;
        r.dFacteurHorizontal = fh;
        r.dRaideurHorizontale = fh * e / c * s;
        r.dFacteurHorizontal2 = fh2;
        r.dRaideurHorizontale2 = fh2 * e / c * s;
        const double base = r.dRaideurVerticale * b * b / (fv * rapport);
        r.dRaideurBalancement = (0.1 * std::pow(1.0 / rapport, 0.5) + 0.4 * std::pow(rapport, 0.5)) * base;
        r.dRaideurBalancement2 = (0.4 * std::pow(rapport, 1.9) + 0.034 * std::pow(1.0 / rapport, 0.5)) * base;
        break;
    }
    case kCercle:
        r.dRaideurVerticale = e * b / (1.0 - nu * nu);
        r.dRaideurBalancement = b * b * r.dRaideurVerticale / 6.0;
        r.dRaideurHorizontale = 4.0 * e * b / ((2.0 - nu) * (1.0 + nu));
        break;
    case kFilante: // per metre of length
        r.dRaideurVerticale = 0.73 * e / a;
        r.dRaideurHorizontale = e / c;
        r.dRaideurBalancement = r.dRaideurVerticale * 2.15 * b * b;
        break;
    default: break;
    }
    return 0;
}

int CCalcul::ComputeRaftStiffness(CFeuilleResultat* pResultat, CFondation* pFondation, int& nPasses,
                                  const CValPressio* pSondage, const CDonneesGenerales* pDonnees, double dModuleRadier,
                                  double dEpaisseur, double& dRaideurPrecedente, double* pRaideur)
{
    CFeuilleResultat& r = *pResultat;
    RaftPassTrail trail;
    for (;;) {
        // The raft loads the soil as a circle of width 2 l: shape coefficients 1.
        double& lambdaC = First(r.vLambdaCEls);
        lambdaC = 1.0;
        double& lambdaD = First(r.vLambdaDEls);
        lambdaD = 1.0;
        const double b = pFondation->dB;
        const double d = pFondation->dProfondeurBase;
        double& ec = First(r.vEcEls);
        double& ed = First(r.vEdEls);
        if (ComputeEquivalentModuli(&ec, &ed, b, d, pSondage, pDonnees, 1) != 0) {
            platform::ShowMessage(kValeursInsuffisantes);
            return 1;
        }
        double& alphaC = First(r.vAlphaCEls);
        double& alphaD = First(r.vAlphaDEls);
        if (pSondage->bValeurUniforme) {
            alphaC = alphaD = pSondage->dValeurUniforme;
        } else {
            // alpha averaged over the layers like the moduli; the modulus extrapolated at the top stays the
            // one of Em for the data sketch.
            const double moduleHaut = g_FeuilleResultat.dModuleHautExtrapole;
            int status;
            {
                const ScopedAlphaAsModulus alphas(*this);
                status = ComputeEquivalentModuli(&alphaC, &alphaD, b, d, pSondage, pDonnees, 1);
            }
            g_FeuilleResultat.dModuleHautExtrapole = moduleHaut;
            if (status != 0) {
                platform::ShowMessage(kValeursInsuffisantes);
                return 1;
            }
        }
        const double k = MenardStiffness(lambdaC, lambdaD, alphaC, alphaD, ec, ed, b);
        *pRaideur = k;
        ++nPasses;

        const int status = EndRaftPass(*pFondation, k, nPasses, dModuleRadier, dEpaisseur, dRaideurPrecedente, trail);
        if (status >= 0)
            return status;
    }
}

bool CCalcul::ComputeRaftStiffnessCurves(CFeuilleResultat* pResultat, const CFondation* pFondation,
                                         const CValPressio* pSondage, const CDonneesGenerales* pDonnees,
                                         const int* pTestKind)
{
    CFeuilleResultat& r = *pResultat;
    r.vCourbesRaideurRadier.clear();

    // First guess of the soil stiffness, from the settlement results of the first load case.
    double k0 = 0.0;
    if (*pTestKind == 0) {
        if (HasFirst(r.vLambdaCEls) && HasFirst(r.vLambdaDEls) && HasFirst(r.vAlphaCEls) && HasFirst(r.vAlphaDEls) &&
            HasFirst(r.vEcEls) && HasFirst(r.vEdEls))
            k0 = MenardStiffness(r.vLambdaCEls[0], r.vLambdaDEls[0], r.vAlphaCEls[0], r.vAlphaDEls[0], r.vEcEls[0],
                                 r.vEdEls[0], pFondation->dB);
    } else if (*pTestKind == 1) {
        if (HasFirst(r.vFacteurFormeSchmertmann) && HasFirst(r.vC1SchmertmannModifEff) &&
            HasFirst(r.vIntegraleSchmertmannModifEff))
            k0 = r.vFacteurFormeSchmertmann[0] /
                 (r.dC2SchmertmannModif * r.vC1SchmertmannModifEff[0] * r.vIntegraleSchmertmannModifEff[0]);
    }
    if (!(k0 > 0.0) || !std::isfinite(k0)) {
        // Without a settlement of the first case (method switched off, or another test kind) the iteration
        // has no starting stiffness: the plate length would be infinite.
        platform::ShowMessage(kValeursInsuffisantes);
        return false;
    }

    // The raft is computed as a circle whose width follows the elastic length; its loads play no part.
    CFondation radier(*pFondation);
    radier.nForme = kCercle;
    radier.vCharge.clear();
    radier.vEtatLimite.clear();
    radier.vSituation.clear();
    radier.vInclinaison.clear();
    radier.vExcentriciteB.clear();
    radier.vExcentriciteL.clear();
    radier.vbCourtTerme.clear();
    radier.vTorseurs.clear();
    radier.vPression.clear();

    // The thicknesses and moduli as a series takes its values: the first, the first plus whole steps (never
    // a sum of steps, which 0.2 + 16 x 0.05 leaves below 1.0), and the last typed, which ends the range.
    // A step of 0 or less would never reach the end of its range: only the first value is computed then.
    const SteppedRange epaisseurs =
        pFondation->bVarierEpaisseurRadier
            ? SteppedRange::Of(pFondation->dEpaisseurRadierMin, pFondation->dEpaisseurRadierMax,
                               pFondation->dPasEpaisseurRadier)
            : SteppedRange::Of(pFondation->dEpaisseurRadierMin, pFondation->dEpaisseurRadierMin, 0.0);
    const SteppedRange modules =
        pFondation->bVarierModuleRadier
            ? SteppedRange::Of(pFondation->dModuleRadierMin, pFondation->dModuleRadierMax, pFondation->dPasModuleRadier)
            : SteppedRange::Of(pFondation->dModuleRadierMin, pFondation->dModuleRadierMin, 0.0);
    // A step too small for its range would compute for ever (or for hours): the ranges are counted first.
    if (!(epaisseurs.count * modules.count <= kPlusDePointsRadier)) {
        ShowCalcText(45209, FormatText(45209, GetText(TextId(3140)).c_str(), epaisseurs.count, modules.count,
                                       epaisseurs.count * modules.count, static_cast<int>(kPlusDePointsRadier)));
        return false;
    }

    // Each point iterates on a fresh copy of the results, so that no pass sees another point's values:
    // one copy serves every point, the fields a raft pass writes put back from r before each point.
    CFeuilleResultat frais(r);
    auto restore = [&r, &frais] {
        frais.vLambdaCEls = r.vLambdaCEls;
        frais.vLambdaDEls = r.vLambdaDEls;
        frais.vEcEls = r.vEcEls;
        frais.vEdEls = r.vEdEls;
        frais.vAlphaCEls = r.vAlphaCEls;
        frais.vAlphaDEls = r.vAlphaDEls;
        frais.vTassSchmertmannModifEff = r.vTassSchmertmannModifEff;
        frais.vC1SchmertmannModifEff = r.vC1SchmertmannModifEff;
        frais.vIntegraleSchmertmannModifEff = r.vIntegraleSchmertmannModifEff;
        frais.vFacteurFormeSchmertmann = r.vFacteurFormeSchmertmann;
        frais.dC2SchmertmannModif = r.dC2SchmertmannModif;
    };

    // The sounding prepared once for all the points (the running integrals of the inverses of both
    // modulus columns, Em and alpha); forgotten on every way out.
    auto profil = std::make_shared<RaftProfile>();
    profil->sondage = pSondage;
    profil->alphas = !pSondage->bValeurUniforme;
    profil->inverses = LayerInverses(pSondage->vProfondeur, pSondage->vValeur2,
                                     profil->alphas ? &pSondage->vValeur3 : nullptr, PointCount(*pSondage));
    struct Oubli {
        std::shared_ptr<const RaftProfile>& profil;
        bool& alphaPret;
        ~Oubli()
        {
            profil.reset();
            alphaPret = false;
        }
    } oubli{raftProfile_, alphaEnAttente_.pret};
    alphaEnAttente_.pret = false;
    raftProfile_ = std::move(profil);

    std::vector<CCourbeRaideurRadier> courbes;
    for (double i = 0.0; i < epaisseurs.count; ++i) {
        const double epaisseur = epaisseurs.Value(i);
        // A step lost in the last digit of the thickness would give the same curve again and again.
        if (i > 0.0 && !(epaisseur > epaisseurs.Value(i - 1.0))) {
            r.vCourbesRaideurRadier = std::move(courbes);
            return StopStalledWalk(pFondation->dEpaisseurRadierMax, pFondation->dPasEpaisseurRadier);
        }
        radier.dB = 14.0 * epaisseur;
        CCourbeRaideurRadier courbe;
        courbe.dEpaisseur = epaisseur;
        for (double j = 0.0; j < modules.count; ++j) {
            const double module = modules.Value(j);
            if (j > 0.0 && !(module > modules.Value(j - 1.0))) {
                r.vCourbesRaideurRadier = std::move(courbes);
                return StopStalledWalk(pFondation->dModuleRadierMax, pFondation->dPasModuleRadier);
            }
            restore();
            int passes = 0;
            double raideurPrecedente = k0;
            double raideur = 0.0;
            int status = 0;
            {
                // This thread's messages only: the runs of the probabilistic approach compute their rafts
                // side by side, each with its own sink.
                RaftPointMessages named(epaisseur, module);
                const platform::ScopedThreadUserMessages use(named);
                status = ComputeRaftStiffness(&frais, &radier, passes, pSondage, pDonnees, module, epaisseur,
                                              raideurPrecedente, &raideur);
            }
            if (status != 0) {
                r.vCourbesRaideurRadier = std::move(courbes);
                return false;
            }
            CPointRaideurRadier point;
            point.dModuleRadier = module;
            point.dRaideur = raideur;
            point.dLargeur = radier.dB;
            if (*pTestKind == 0) {
                point.dLambdaC = frais.vLambdaCEls[0];
                point.dLambdaD = frais.vLambdaDEls[0];
                point.dEc = frais.vEcEls[0];
                point.dEd = frais.vEdEls[0];
            }
            courbe.vPoints.push_back(point);
        }
        courbes.push_back(std::move(courbe));
    }
    r.vCourbesRaideurRadier = std::move(courbes);
    return true;
}
