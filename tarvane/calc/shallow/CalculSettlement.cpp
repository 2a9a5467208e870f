// Pressuremeter settlement of footings: the Menard method (equivalent moduli over sixteen layers of B/2,
// shape coefficients, spherical and deviatoric terms, soft layer), the same method under the pressure of
// NF P 94-261, and the settlement by elasticity.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/calc/shallow/Calcul.h"
#include "tarvane/calc/shallow/LayerInverses.h"
#include "tarvane/calc/shallow/SoundingProfile.h"
#include "tarvane/model/Constants.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Fondation.h"
#include "tarvane/model/LoadStress.h"
#include "tarvane/model/ProfileMeans.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

namespace {

enum { kCarre = 0, kRectangle = 1, kCercle = 2, kFilante = 3 };

constexpr int kNbCouches = 16;   // layers of B/2 under the base
constexpr int kNbZones = 5;      // E1, E2, E3-5, E6-8, E9-16
constexpr int kNbFacteurs = 101; // depths of the elastic integration

// Vertical stress under the centre of the loaded footing at depth z below the base (Boussinesq; circle
// and strip in closed form).
double StressUnderCentre(int nForme, double dB, double dL, double q, double z)
{
    const double theta = std::atan(dB / (2.0 * z));
    switch (nForme) {
    case kCarre: return ComputeRectangleLoadStress(-dB / 2.0, dB / 2.0, dB / 2.0, -dB / 2.0, q, z, 0.0, 0.0);
    case kRectangle: return ComputeRectangleLoadStress(-dB / 2.0, dL / 2.0, dB / 2.0, -dL / 2.0, q, z, 0.0, 0.0);
    case kCercle: return q * (1.0 - std::pow(std::cos(theta), 3));
    case kFilante: return q * (2.0 * theta + std::sin(2.0 * theta)) / kPi;
    default: return 0.0;
    }
}

// The influence factors of the elastic integration: the stress under the centre of a unit load at
// the kNbFacteurs depths from dHaut to dBas (1 at the base). They depend on the footing's shape and
// size alone, so the thread keeps the last tables (one per load case of a footing) and gives one
// again for the same footing and depths (a series or a probabilistic approach runs thousands of
// calculations that change only the sounding): the same values, computed once.
const std::vector<double>& InfluenceFactors(int nForme, double dB, double dL, double dHaut, double dBas)
{
    struct Table {
        double key[4] = {};
        int forme = -1;
        std::vector<double> facteurs;
    };
    constexpr std::size_t kTables = 16;
    thread_local Table tables[kTables];
    thread_local std::size_t next = 0;
    const double key[4] = {dB, dL, dHaut, dBas};
    // Compared bit for bit: a negative zero or a NaN never stands for another value.
    for (const Table& t : tables)
        if (t.forme == nForme && std::memcmp(t.key, key, sizeof key) == 0)
            return t.facteurs;
    Table& t = tables[next];
    next = (next + 1) % kTables;
    t.forme = -1;
    t.facteurs.resize(kNbFacteurs);
    for (int m = 0; m < kNbFacteurs; ++m) {
        const double zm = dHaut + m * (dBas - dHaut) / 100.0;
        const double h = zm - dHaut;
        t.facteurs[static_cast<size_t>(m)] = h <= 0.0 ? 1.0 : StressUnderCentre(nForme, dB, dL, 1.0, h);
    }
    std::memcpy(t.key, key, sizeof key);
    t.forme = nForme;
    return t.facteurs;
}

// Zones under the base: layer 1, layer 2, layers 3-5, 6-8 and 9-16, as deep as the sounding goes.
struct Zone {
    int premiere, derniere;
};
constexpr Zone kZones[kNbZones] = {{1, 1}, {2, 2}, {3, 5}, {6, 8}, {9, 16}};

// The zones a sounding ending at `dernier` reaches under a base of width dB at dD: 5, 4, 3, or 0 when it
// stops above 2.5 B.
int ZoneCount(double dernier, double dB, double dD)
{
    if (dernier >= 8.0 * dB + dD)
        return 5;
    if (dernier >= 4.0 * dB + dD)
        return 4;
    if (dernier >= 2.5 * dB + dD)
        return 3;
    return 0;
}

// Ed from the moduli of the zones computed (T: one number, or a pair of columns taken side by side).
template <typename T>
T EdOfZones(const T (&e)[kNbZones], int nbZones, int nJeuCoefficients)
{
    if (nJeuCoefficients == 0) {
        // Menard: Ed = n / (1/E1 + 1/(0.85 E2) + 1/E3-5 + 1/(2.5 E6-8) + 1/(2.5 E9-16)), n = 4, 3.6 or 3.2
        // as the deeper zones are missing.
        T somme = 1.0 / e[0] + 1.0 / (0.85 * e[1]) + 1.0 / e[2];
        if (nbZones >= 4)
            somme += 1.0 / (2.5 * e[3]);
        if (nbZones == 5)
            somme += 1.0 / (2.5 * e[4]);
        const double numerateur = nbZones == 5 ? 4.0 : nbZones == 4 ? 3.6 : 3.2;
        return numerateur / somme;
    }
    // NF P 94-261 Annex H: weights 0.25, 0.3, 0.25, 0.1, 0.1 (the missing zones' weight going to the
    // deepest zone computed).
    if (nbZones == 5)
        return 1.0 / (0.25 / e[0] + 0.3 / e[1] + 0.25 / e[2] + 0.1 / e[3] + 0.1 / e[4]);
    if (nbZones == 4)
        return 1.0 / (0.25 / e[0] + 0.3 / e[1] + 0.25 / e[2] + 0.2 / e[3]);
    return 1.0 / (0.25 / e[0] + 0.3 / e[1] + 0.45 / e[2]);
}

// HarmonicMean of both columns side by side: n / sum(1/v), 0 where a value is 0 or the sum is 0.
LayerInverses::Pair HarmonicMeans(const LayerInverses::Pair* valeurs, int n)
{
    LayerInverses::Pair somme = {0.0, 0.0};
    bool zero[2] = {false, false};
    for (int k = 0; k < n; ++k) {
        zero[0] = zero[0] || valeurs[k][0] == 0.0;
        zero[1] = zero[1] || valeurs[k][1] == 0.0;
        somme += 1.0 / valeurs[k];
    }
    LayerInverses::Pair moyenne = n / somme;
    for (int c = 0; c < 2; ++c)
        if (zero[c] || somme[c] == 0.0)
            moyenne[c] = 0.0;
    return moyenne;
}

} // namespace

double HarmonicMean(const double* pValeurs, int n)
{
    if (n <= 0)
        return 0.0;
    double somme = 0.0;
    for (int k = 0; k < n; ++k) {
        if (pValeurs[k] == 0.0)
            return 0.0;
        somme += 1.0 / pValeurs[k];
    }
    return somme == 0.0 ? 0.0 : n / somme;
}

int CCalcul::ComputeVerticalStressAtBase(double* pSigma, const CFondation* pFondation,
                                         const CDonneesGenerales* pDonnees)
{
    const double d = pFondation->dProfondeurBase;
    double sigma = pDonnees->dGammaAvantTravaux * d;
    // Free water above the ground (a negative depth) weighs on the soil as much as it raises the pore
    // pressure: the effective stress is that of a water table at the ground.
    const double zw = std::max(pDonnees->dProfNappe, 0.0);
    if (pDonnees->bNappe && d > zw)
        sigma -= (d - zw) * GAMMA_W;
    *pSigma = sigma / 1000.0;
    return 0;
}

int CCalcul::ComputeShapeCoefficients(double* pLambdaC, double* pLambdaD, double dB, double dL, int nForme)
{
    switch (nForme) {
    case kCarre:
        *pLambdaC = 1.1;
        *pLambdaD = 1.12;
        return 0;
    case kCercle:
        *pLambdaC = 1.0;
        *pLambdaD = 1.0;
        return 0;
    case kFilante:
        *pLambdaC = 1.5;
        *pLambdaD = 2.65;
        return 0;
    case kRectangle: break;
    default: platform::ShowMessage(10005); return 1;
    }
    // Menard's table by L/B, linear between its rows.
    struct Ligne {
        double rapport, lambdaC, lambdaD;
    };
    constexpr Ligne kTable[] = {
        {1.0, 1.1, 1.12}, {2.0, 1.2, 1.53}, {3.0, 1.3, 1.78}, {5.0, 1.4, 2.14}, {20.0, 1.5, 2.65}};
    const double x = dL / dB;
    if (x < 1.0) {
        platform::ShowMessage(10004);
        return 1;
    }
    *pLambdaC = 1.5;
    *pLambdaD = 2.65;
    for (size_t k = 1; k < std::size(kTable); ++k) {
        if (x <= kTable[k].rapport) {
            const Ligne& a = kTable[k - 1];
            const Ligne& b = kTable[k];
            const double t = (x - a.rapport) / (b.rapport - a.rapport);
            *pLambdaC = a.lambdaC + (b.lambdaC - a.lambdaC) * t;
            *pLambdaD = a.lambdaD + (b.lambdaD - a.lambdaD) * t;
            break;
        }
    }
    return 0;
}

int CCalcul::ComputeLayerModulus(int i, int j, double dB, double* pModule, double dD, const CValPressio* pSondage,
                                 const CDonneesGenerales* pDonnees, int nInutilise, std::vector<double>* pCouches)
{
    pCouches->resize(kNbCouches, -1.0);
    if (i == j) {
        if (i < 1 || i > kNbCouches) {
            ShowCalcText(10006, FormatText(10006, i));
            return 1;
        }
        const double haut = dD + (i - 1) * dB / 2.0;
        const double bas = dD + i * dB / 2.0;
        // Harmonic mean of Em over the layer: the mean of 1/Em along the profile, inverted.
        bool extrapole = false;
        double inverseHaut = 0.0;
        double moyenne;
        if (const PreparedColumn prepared = PreparedInverses(*pSondage); prepared.inverses != nullptr) {
            if (prepared.inverses->LastDepth() < bas)
                return 2;
            moyenne = prepared.inverses->Mean(prepared.column, haut, bas, extrapole, inverseHaut);
        } else {
            const int n = PointCount(*pSondage);
            const double dernier =
                n > 0 ? pSondage->vProfondeur[static_cast<size_t>(n - 1)] : -std::numeric_limits<double>::infinity();
            if (dernier < bas)
                return 2;
            WindowMean m;
            const bool alpha = moduleColumn_ == 3;
            const PointValues& valeurs = alpha ? pSondage->vValeur3 : pSondage->vValeur2;
            const int sorte = alpha ? WindowMean::kHarmonicAlpha : WindowMean::kHarmonicModulus;
            KeptWindowMean(sorte, pSondage, haut, bas, m, [&](WindowMean& mean) {
                // Over the points that frame the layer: the same mean as over the whole sounding.
                const PointWindow w = FramingPoints(*pSondage, haut, bas);
                mean.first = w.first;
                mean.last = w.last;
                mean.moyenne =
                    ComputeProfileMeanOfInverses(WindowDepths(*pSondage, w), WindowValues(valeurs, w),
                                                 w.last - w.first, haut, bas, mean.extrapole, mean.valeurHaut);
                return true;
            });
            moyenne = m.moyenne;
            extrapole = m.extrapole;
            inverseHaut = m.valeurHaut;
        }
        if (extrapole) {
            g_FeuilleResultat.bModuleHautExtrapole = true;
            g_FeuilleResultat.dModuleHautExtrapole = 1.0 / inverseHaut;
        }
        if (!(moyenne > 0.0))
            return 2; // no positive modulus in the layer: nothing to average
        const double module = (dB / 2.0) / ((bas - haut) * moyenne);
        (*pCouches)[static_cast<size_t>(i - 1)] = module;
        *pModule = module;
        return 0;
    }
    if (i > j) {
        ShowCalcText(10008, FormatText(10008, i, j));
        return 1;
    }
    // The moduli on the stack for the zones' ranges (past sixteen, in a list of their own).
    double pile[kNbCouches];
    std::vector<double> liste;
    int compte = 0;
    for (int k = i; k <= j; ++k) {
        double module = 0.0;
        if (ComputeLayerModulus(k, k, dB, &module, dD, pSondage, pDonnees, nInutilise, pCouches) != 0) {
            ShowCalcText(10006, FormatText(10006, k));
            return 2;
        }
        if (compte < kNbCouches) {
            pile[compte] = module;
        } else {
            if (liste.empty())
                liste.assign(pile, pile + kNbCouches);
            liste.push_back(module);
        }
        ++compte;
    }
    *pModule = HarmonicMean(liste.empty() ? pile : liste.data(), compte);
    return 0;
}

int CCalcul::ComputeEquivalentModuliByLayer(double* pEc, double* pEd, double dB, double dD, const CValPressio* pSondage,
                                            const CDonneesGenerales* pDonnees, int nJeuCoefficients,
                                            std::vector<double>* pCouches, std::vector<double>* pZones)
{
    pZones->resize(kNbZones, -1.0);
    const CValPressio* sondage = pSondage;
    std::optional<CValPressio> copie;            // the soft layer between two consecutive points
    std::optional<PointwiseSoundingCopy> pontee; // the soft layer over points of its own
    if (pDonnees->bCoucheMolle) {
        // The soft layer's own settlement is added apart: inside its window the moduli are replaced by
        // the line between the points that frame it, so that it does not enter Ec and Ed.
        const double haut = pDonnees->dProfHautCoucheMolle;
        const double bas = pDonnees->dProfBasCoucheMolle;
        const int n = PointCount(*pSondage);
        if (haut == bas) {
            platform::ShowMessage(37273);
            return 1;
        }
        if (n == 0 || haut > bas || haut < pSondage->vProfondeur[0] || bas > LastDepth(*pSondage)) {
            platform::ShowMessage(10009);
            return 1;
        }
        const std::vector<double>& z = pSondage->vProfondeur;
        int j = 0;
        while (j < n - 1 && z[static_cast<size_t>(j + 1)] < haut)
            ++j;
        int i = n - 1;
        while (i > 1 && z[static_cast<size_t>(i - 1)] > bas)
            --i;
        if (j >= i) {
            platform::ShowMessage(10010);
            return 2;
        }
        const auto uj = static_cast<size_t>(j);
        const auto ui = static_cast<size_t>(i);
        if (i == j + 1) {
            copie.emplace(*pSondage);
            CValPressio& c = *copie;
            c.AddPoint3((z[uj] + z[ui]) / 2.0, (c.vValeur1[uj] + c.vValeur1[ui]) / 2.0,
                        (c.vValeur2[uj] + c.vValeur2[ui]) / 2.0, (c.vValeur3[uj] + c.vValeur3[ui]) / 2.0);
            sondage = &c;
        } else {
            pontee.emplace(*pSondage, [&](CValPressio& c) {
                for (size_t k = uj + 1; k < ui; ++k) {
                    const double t = (z[k] - z[uj]) / (z[ui] - z[uj]);
                    c.vValeur2[k] = c.vValeur2[uj] + (c.vValeur2[ui] - c.vValeur2[uj]) * t;
                    c.vValeur3[k] = c.vValeur3[uj] + (c.vValeur3[ui] - c.vValeur3[uj]) * t;
                }
            });
            // The bridged points are made of the moduli and alphas of the two points that frame the
            // layer: whatever reads them reads those.
            for (const size_t k : {uj, ui}) {
                pSondage->vValeur2.Window(k, k + 1);
                pSondage->vValeur3.Window(k, k + 1);
            }
            sondage = &**pontee;
        }
    }

    pCouches->clear();
    if (const PreparedColumn prepared = PreparedInverses(*sondage); prepared.inverses != nullptr) {
        if (EquivalentModuliOfPreparedLayers(prepared, pEc, pEd, dB, dD, nJeuCoefficients, pCouches, pZones))
            return 0;
        // A layer that cannot be averaged: the layer-by-layer reading below says which.
    }
    double e1 = 0.0;
    if (ComputeLayerModulus(1, 1, dB, &e1, dD, sondage, pDonnees, 0, pCouches) != 0) {
        ShowStepFailure(10011);
        return 2;
    }

    const int nbZones = ZoneCount(LastDepth(*sondage), dB, dD);
    if (nbZones == 0) {
        ShowCalcText(10013, FormatText(10013, 2.5 * dB + dD));
        return 2;
    }
    double e[kNbZones] = {e1, 0.0, 0.0, 0.0, 0.0};
    for (int z = 1; z < nbZones; ++z) {
        if (ComputeLayerModulus(kZones[z].premiere, kZones[z].derniere, dB, &e[z], dD, sondage, pDonnees, 0,
                                pCouches) != 0) {
            ShowStepFailure(10012);
            return 2;
        }
    }
    for (int z = 0; z < nbZones; ++z)
        (*pZones)[static_cast<size_t>(z)] = e[z];
    *pEc = e1;
    *pEd = EdOfZones(e, nbZones, nJeuCoefficients);
    return 0;
}

bool CCalcul::EquivalentModuliOfPreparedLayers(const PreparedColumn& prepared, double* pEc, double* pEd, double dB,
                                               double dD, int nJeuCoefficients, std::vector<double>* pCouches,
                                               std::vector<double>* pZones)
{
    const int colonne = prepared.column;
    AlphaEnAttente& attente = alphaEnAttente_;
    auto donne = [&](double ec, double ed, auto couche, int nbCouches, auto zone, int nbZones, bool extrapole,
                     double inverseHaut) {
        if (extrapole) {
            g_FeuilleResultat.bModuleHautExtrapole = true;
            g_FeuilleResultat.dModuleHautExtrapole = 1.0 / inverseHaut;
        }
        pCouches->assign(kNbCouches, -1.0);
        for (int m = 0; m < nbCouches; ++m)
            (*pCouches)[static_cast<size_t>(m)] = couche(m);
        for (int z = 0; z < nbZones; ++z)
            (*pZones)[static_cast<size_t>(z)] = zone(z);
        *pEc = ec;
        *pEd = ed;
    };
    if (colonne == 1 && attente.pret && attente.dB == dB && attente.dD == dD &&
        attente.nJeuCoefficients == nJeuCoefficients) {
        attente.pret = false;
        donne(
            attente.ec, attente.ed, [&](int m) { return attente.couches[m]; }, attente.nbCouches,
            [&](int z) { return attente.zones[z]; }, attente.nbZones, attente.extrapole, attente.inverseHaut);
        return true;
    }
    attente.pret = false;

    // The prepared profile holds all the sounding's points: its last depth is the sounding's.
    const LayerInverses& inverses = *prepared.inverses;
    const int nbZones = ZoneCount(inverses.LastDepth(), dB, dD);
    if (nbZones == 0)
        return false;
    // The layers' bounds, as each layer computes them, and the harmonic means of all the layers at once.
    using Pair = LayerInverses::Pair;
    const int couches = kZones[nbZones - 1].derniere;
    double bornes[kNbCouches + 1];
    for (int m = 0; m <= couches; ++m)
        bornes[m] = dD + m * dB / 2.0;
    Pair moyennes[kNbCouches];
    bool extrapole[kNbCouches] = {};
    Pair inverseHaut[kNbCouches];
    inverses.Means(bornes, couches, moyennes, extrapole, inverseHaut);
    bool bon[2] = {true, true};
    Pair modules[kNbCouches];
    for (int m = 0; m < couches; ++m) {
        if (inverses.LastDepth() < bornes[m + 1])
            return false;
        for (int c = 0; c < 2; ++c)
            bon[c] = bon[c] && moyennes[m][c] > 0.0;
        modules[m] = (dB / 2.0) / ((bornes[m + 1] - bornes[m]) * moyennes[m]);
    }
    if (!bon[colonne])
        return false;
    Pair e[kNbZones] = {modules[0]};
    for (int z = 1; z < nbZones; ++z) {
        const int premiere = kZones[z].premiere;
        const int derniere = kZones[z].derniere;
        e[z] = premiere == derniere ? modules[premiere - 1]
                                    : HarmonicMeans(modules + premiere - 1, derniere - premiere + 1);
    }
    const Pair ed = EdOfZones(e, nbZones, nJeuCoefficients);
    int haut = -1; // the last layer that starts above the first point
    for (int m = couches - 1; m >= 0 && haut < 0; --m)
        if (extrapole[m])
            haut = m;

    donne(
        e[0][colonne], ed[colonne], [&](int m) { return modules[m][colonne]; }, couches,
        [&](int z) { return e[z][colonne]; }, nbZones, haut >= 0, haut >= 0 ? inverseHaut[haut][colonne] : 0.0);
    if (colonne == 0 && bon[1]) {
        attente.pret = true;
        attente.dB = dB;
        attente.dD = dD;
        attente.nJeuCoefficients = nJeuCoefficients;
        attente.ec = e[0][1];
        attente.ed = ed[1];
        for (int m = 0; m < couches; ++m)
            attente.couches[m] = modules[m][1];
        attente.nbCouches = couches;
        for (int z = 0; z < nbZones; ++z)
            attente.zones[z] = e[z][1];
        attente.nbZones = nbZones;
        attente.extrapole = haut >= 0;
        attente.inverseHaut = haut >= 0 ? inverseHaut[haut][1] : 0.0;
    }
    return true;
}

int CCalcul::ComputeEquivalentModuli(double* pEc, double* pEd, double dB, double dD, const CValPressio* pSondage,
                                     const CDonneesGenerales* pDonnees, int nJeuCoefficients)
{
    // Scratch layer and zone lists kept by the thread: the raft iteration asks thousands of times.
    thread_local std::vector<double> couches;
    thread_local std::vector<double> zones;
    return ComputeEquivalentModuliByLayer(pEc, pEd, dB, dD, pSondage, pDonnees, nJeuCoefficients, &couches, &zones);
}

int CCalcul::ComputeMenardSettlement(double* pTassSpherique, double* pTassDeviatorique, double* pAlphaD,
                                     double* pAlphaC, double dQ, double dSigmaV0, double dEc, double dEd,
                                     double dLambdaC, double dLambdaD, double dB, double dD,
                                     const CValPressio* pSondage, const CDonneesGenerales* pDonnees,
                                     int nJeuCoefficients)
{
    if (!(dEc > 0.0) || !(dEd > 0.0)) {
        platform::ShowMessage(10014);
        return 1;
    }
    double alphaC;
    double alphaD;
    if (pSondage->bValeurUniforme) {
        alphaC = alphaD = pSondage->dValeurUniforme;
    } else {
        // alpha averaged over the layers like the moduli; the modulus extrapolated at the top stays the
        // one of Em for the data sketch.
        const double moduleHaut = g_FeuilleResultat.dModuleHautExtrapole;
        int status;
        {
            const ScopedAlphaAsModulus alphas(*this);
            status = ComputeEquivalentModuli(&alphaC, &alphaD, dB, dD, pSondage, pDonnees, nJeuCoefficients);
        }
        g_FeuilleResultat.dModuleHautExtrapole = moduleHaut;
        if (status != 0) {
            platform::ShowMessage(10015);
            return 2;
        }
    }
    *pAlphaD = alphaD;
    *pAlphaC = alphaC;
    // Menard: sc = alpha_c / (9 Ec) (q - sigma'v0) lambda_c B and
    // sd = 2 / (9 Ed) (q - sigma'v0) B0 (lambda_d B / B0)^alpha_d with B0 = 0.6 m; kPa / 1000 against MPa.
    const double surcharge = (dQ - dSigmaV0) / 1000.0;
    const double sc = alphaC / (9.0 * dEc) * surcharge * dLambdaC * dB;
    const double sd = 2.0 / (9.0 * dEd) * surcharge * 0.6 * std::pow(dLambdaD * dB / 0.6, alphaD);
    // alpha is a fraction; a value typed far beyond 1 raises the width ratio past any number.
    if (!std::isfinite(sc) || !std::isfinite(sd)) {
        const double alpha = std::isfinite(sd) ? alphaC : alphaD;
        ShowCalcText(45211, FormatText(45211, alpha));
        return 3;
    }
    *pTassSpherique = std::max(sc, 0.0) * 100.0;
    *pTassDeviatorique = std::max(sd, 0.0) * 100.0;
    return 0;
}

int CCalcul::ComputeSoftLayerSettlement(double* pTassement, double* pAlpha, double* pModule, double* pSigma, double dQ,
                                        double dEd, double dB, double dL, int nForme, double dD,
                                        const CValPressio* pSondage, const CDonneesGenerales* pDonnees)
{
    *pTassement = 0.0;
    *pAlpha = 0.0;
    *pModule = 0.0;
    *pSigma = 0.0;
    if (!pDonnees->bCoucheMolle)
        return 0;
    const double haut = pDonnees->dProfHautCoucheMolle;
    const double bas = pDonnees->dProfBasCoucheMolle;
    if (haut >= bas) {
        platform::ShowMessage(10016);
        return 1;
    }
    if (bas > LastDepth(*pSondage)) {
        platform::ShowMessage(10009);
        return 1;
    }
    // Over the points that frame the layer: the same means as over the whole sounding.
    const PointWindow w = FramingPoints(*pSondage, haut, bas);
    const auto moyenne = [&](const PointValues& valeurs) {
        bool extrapole = false;
        double valeurHaut = 0.0;
        return ComputeProfileMeanBetweenDepths(WindowDepths(*pSondage, w), WindowValues(valeurs, w), w.last - w.first,
                                               haut, bas, false, extrapole, valeurHaut, false, nullptr, false);
    };
    const double alpha = pSondage->bValeurUniforme ? pSondage->dValeurUniforme : moyenne(pSondage->vValeur3);
    const double module = moyenne(pSondage->vValeur2);
    *pAlpha = alpha;
    *pModule = module;
    if (haut < dD) {
        platform::ShowMessage(10017);
        return 1;
    }
    // The layer settles under its own mean modulus instead of the Ed that the Menard terms gave it.
    const double sigma = StressUnderCentre(nForme, dB, dL, dQ, haut - dD);
    const double tassement = (1.0 / (1000.0 * module) - 1.0 / (1000.0 * dEd)) * alpha * sigma * (bas - haut) * 100.0;
    *pTassement = std::max(tassement, 0.0);
    *pSigma = sigma;
    return 0;
}

int CCalcul::ComputeElasticSettlement(double* pTassement, std::vector<double>* pFacteurs, double dQ, double dB,
                                      double dL, double dHaut, double dBas, int nForme, const CValPressio* pSondage,
                                      const CDonneesGenerales* /*pDonnees*/)
{
    pFacteurs->resize(kNbFacteurs);
    if (dBas > LastDepth(*pSondage)) {
        // Below the last point the sounding has no modulus: the strain there would be meaningless.
        ShowCalcText(10000, FormatText(10000, dBas));
        return 1;
    }
    const int essai = g_ConfigSortie.g_testKind;
    const std::vector<double>& facteurs = InfluenceFactors(nForme, dB, dL, dHaut, dBas);
    std::vector<double> z(kNbFacteurs);
    std::vector<double> deformation(kNbFacteurs);
    for (int m = 0; m < kNbFacteurs; ++m) {
        const double zm = dHaut + m * (dBas - dHaut) / 100.0;
        double e = 0.0;
        double c = 0.0;
        if (essai == 0) {
            // Em, and alpha (the uniform alpha when the sounding has one).
            std::tie(e, c) = pSondage->GetValuesAtDepth(zm, 2, 3);
        } else if (essai == 1) {
            // Static penetrometer: E taken as qc, with the factor of the soil code of column 2.
            e = pSondage->GetValueAtDepth(zm, 1);
            const double s = pSondage->GetValueAtDepth(zm, 2);
            if (s == 0.0)
                c = 0.5;
            else if (s == 1.0)
                c = 1.0 / 3.0;
            else if (s == 2.0)
                c = 2.0 / 9.0;
            else if (s < 0.0)
                c = -1.0 / s;
            else
                c = 0.5;
        }
        if (!(e > 0.0)) {
            ShowCalcText(10186, FormatText(10186, zm));
            return 1;
        }
        const double facteur = facteurs[static_cast<size_t>(m)];
        (*pFacteurs)[static_cast<size_t>(m)] = facteur;
        z[static_cast<size_t>(m)] = zm;
        deformation[static_cast<size_t>(m)] = facteur * dQ * c / (e * 1000.0);
    }
    bool extrapole = false;
    double valeurHaut = 0.0;
    *pTassement = (dBas - dHaut) *
                  ComputeProfileMeanBetweenDepths(z, deformation, kNbFacteurs, dHaut, dBas, false, extrapole,
                                                  valeurHaut, false, nullptr, false) *
                  100.0;
    return 0;
}

bool CCalcul::ComputeSettlement(CFeuilleResultat* pResultat, const CFondation* pFondation, const CValPressio* pSondage,
                                const CValImposees* /*pValImposees*/, const CDonneesGenerales* pDonnees)
{
    const ScopedWindowMeans kept(*this, pSondage);
    CFeuilleResultat& r = *pResultat;
    if (ComputeVerticalStressAtBase(&r.dSigmaV0Base, pFondation, pDonnees) != 0) {
        platform::ShowMessage(10029);
        return false;
    }
    const bool sansCharges = !pFondation->bChargesSaisies || pFondation->vCharge.empty();
    const size_t n = sansCharges ? 1 : pFondation->vCharge.size();

    // The settlement reads the bearing results of every case: without them nothing can be computed.
    for (const std::vector<double>* v : {&r.vQRef, &r.vQRefBiax, &r.vQAdm, &r.vQNetEC7, &r.vLargeurComprimee,
                                         &r.vLargeurEffective, &r.vLongueurEffective, &r.vAire, &r.vAireEffective}) {
        if (v->size() < n) {
            platform::ShowMessage(10185);
            return false;
        }
    }

    for (std::vector<double>* v : {&r.vEc,
                                   &r.vEd,
                                   &r.vEcRechargement,
                                   &r.vEdRechargement,
                                   &r.vLambdaC,
                                   &r.vLambdaD,
                                   &r.vTassSpherique,
                                   &r.vTassDeviatorique,
                                   &r.vTassSpheriqueRechargement,
                                   &r.vTassDeviatoriqueRechargement,
                                   &r.vTassCoucheMolle,
                                   &r.vAlphaCoucheMolle,
                                   &r.vModuleCoucheMolle,
                                   &r.vSigmaCoucheMolle,
                                   &r.vTassMenard,
                                   &r.vEcEls,
                                   &r.vEdEls,
                                   &r.vEcElsRechargement,
                                   &r.vEdElsRechargement,
                                   &r.vLambdaCEls,
                                   &r.vLambdaDEls,
                                   &r.vTassSpheriqueEls,
                                   &r.vTassDeviatoriqueEls,
                                   &r.vTassSpheriqueElsRechargement,
                                   &r.vTassDeviatoriqueElsRechargement,
                                   &r.vAlphaDEls,
                                   &r.vAlphaCEls,
                                   &r.vTassCoucheMolleEls,
                                   &r.vAlphaCoucheMolleEls,
                                   &r.vModuleCoucheMolleEls,
                                   &r.vSigmaCoucheMolleEls,
                                   &r.vTassMenardEls,
                                   &r.vTassElastique})
        v->assign(n, 0.0);
    for (std::vector<std::vector<double>>* v :
         {&r.vvModulesCouches, &r.vvModulesZones, &r.vvModulesCouchesEls, &r.vvModulesZonesEls, &r.vvFacteursInfluence})
        v->assign(n, std::vector<double>());

    // Reloading: below the initial stress the soil answers with its reloading moduli.
    const bool rechargement = pDonnees->bModuleRechargement;
    std::optional<PointwiseSoundingCopy> copieRechargement;
    if (rechargement) {
        const double rapport = pDonnees->dRapportRechargement;
        copieRechargement.emplace(*pSondage, [rapport](CValPressio& c) {
            for (double& em : c.vValeur2)
                em *= rapport;
        });
    }
    const CValPressio& sondageRechargement = rechargement ? **copieRechargement : *pSondage;

    const CConfigSortie& config = g_ConfigSortie;
    const int forme = pFondation->nForme;
    const double d = pFondation->dProfondeurBase;
    const double l = pFondation->dL;
    for (size_t k = 0; k < n; ++k) {
        double sigmaV0 = r.dSigmaV0Base * 1000.0;
        if (sansCharges) {
            // A footing without loads settles under its allowable pressure; NF P 94-261 takes the
            // serviceability pressure qnet / 2.76 + q'0 over the effective area.
            r.vQRef[k] = r.vQAdm[k] * 1000.0;
            const double aire = forme == kCercle ? r.vAire[k] : r.vAireEffective[k];
            r.vQRefBiax[k] = (aire * r.vQNetEC7[k] / 2.76 + r.vAire[k] * r.dQ0) * 1000.0 / r.vAireEffective[k];
        }
        const double q = r.vQRef[k];

        if (config.bTassSemPressioFasc62) {
            // Menard, Fascicule 62 annexe F.
            const double b = r.vLargeurComprimee[k];
            if (ComputeEquivalentModuliByLayer(&r.vEc[k], &r.vEd[k], b, d, pSondage, pDonnees, 0,
                                               &r.vvModulesCouches[k], &r.vvModulesZones[k]) != 0)
                return false;
            if (rechargement && ComputeEquivalentModuli(&r.vEcRechargement[k], &r.vEdRechargement[k], b, d,
                                                        &sondageRechargement, pDonnees, 0) != 0) {
                ShowStepFailure(10030);
                return false;
            }
            if (ComputeShapeCoefficients(&r.vLambdaC[k], &r.vLambdaD[k], b, l, forme) != 0) {
                platform::ShowMessage(10031);
                return false;
            }
            if (rechargement)
                sigmaV0 = std::min(sigmaV0, q);
            if (ComputeMenardSettlement(&r.vTassSpherique[k], &r.vTassDeviatorique[k], &r.dAlphaD, &r.dAlphaC, q,
                                        sigmaV0, r.vEc[k], r.vEd[k], r.vLambdaC[k], r.vLambdaD[k], b, d, pSondage,
                                        pDonnees, 0) != 0) {
                ShowStepFailure(10032);
                return false;
            }
            if (rechargement && ComputeMenardSettlement(
                                    &r.vTassSpheriqueRechargement[k], &r.vTassDeviatoriqueRechargement[k], &r.dAlphaD,
                                    &r.dAlphaC, sigmaV0, 0.0, r.vEcRechargement[k], r.vEdRechargement[k], r.vLambdaC[k],
                                    r.vLambdaD[k], b, d, &sondageRechargement, pDonnees, 0) != 0) {
                ShowStepFailure(10032);
                return false;
            }
            if (ComputeSoftLayerSettlement(&r.vTassCoucheMolle[k], &r.vAlphaCoucheMolle[k], &r.vModuleCoucheMolle[k],
                                           &r.vSigmaCoucheMolle[k], q, r.vEd[k], b, l, forme, d, pSondage,
                                           pDonnees) != 0)
                return false;
            r.vTassMenard[k] = r.vTassDeviatorique[k] + r.vTassSpherique[k] + r.vTassCoucheMolle[k];
            if (rechargement)
                r.vTassMenard[k] += r.vTassSpheriqueRechargement[k] + r.vTassDeviatoriqueRechargement[k];

            // NF P 94-261 Annex H: moduli over the effective width, weights of the standard, pressure qref of
            // the biaxial contact pressures.
            const double bEffective = r.vLargeurEffective[k];
            if (ComputeEquivalentModuliByLayer(&r.vEcEls[k], &r.vEdEls[k], bEffective, d, pSondage, pDonnees, 1,
                                               &r.vvModulesCouchesEls[k], &r.vvModulesZonesEls[k]) != 0) {
                ShowStepFailure(10030);
                return false;
            }
            if (rechargement && ComputeEquivalentModuli(&r.vEcElsRechargement[k], &r.vEdElsRechargement[k], bEffective,
                                                        d, &sondageRechargement, pDonnees, 1) != 0) {
                ShowStepFailure(10030);
                return false;
            }
            r.vLambdaCEls[k] = r.vLambdaC[k];
            r.vLambdaDEls[k] = r.vLambdaD[k];
            r.vLargeurEffective[k] = r.vLargeurComprimee[k];
            r.vLongueurEffective[k] = l;
            double sigmaV0Els = r.dSigmaV0Base * 1000.0;
            const double qE = r.vQRefBiax[k];
            if (rechargement)
                sigmaV0Els = std::min(sigmaV0Els, qE);
            if (ComputeMenardSettlement(&r.vTassSpheriqueEls[k], &r.vTassDeviatoriqueEls[k], &r.vAlphaDEls[k],
                                        &r.vAlphaCEls[k], qE, sigmaV0Els, r.vEcEls[k], r.vEdEls[k], r.vLambdaCEls[k],
                                        r.vLambdaDEls[k], r.vLargeurEffective[k], d, pSondage, pDonnees, 0) != 0) {
                ShowStepFailure(10032);
                return false;
            }
            if (rechargement &&
                ComputeMenardSettlement(&r.vTassSpheriqueElsRechargement[k], &r.vTassDeviatoriqueElsRechargement[k],
                                        &r.vAlphaDEls[k], &r.vAlphaCEls[k], sigmaV0Els, 0.0, r.vEcElsRechargement[k],
                                        r.vEdElsRechargement[k], r.vLambdaCEls[k], r.vLambdaDEls[k],
                                        r.vLargeurEffective[k], d, &sondageRechargement, pDonnees, 0) != 0) {
                ShowStepFailure(10032);
                return false;
            }
            if (ComputeSoftLayerSettlement(&r.vTassCoucheMolleEls[k], &r.vAlphaCoucheMolleEls[k],
                                           &r.vModuleCoucheMolleEls[k], &r.vSigmaCoucheMolleEls[k], qE, r.vEdEls[k],
                                           r.vLargeurEffective[k], r.vLongueurEffective[k], forme, d, pSondage,
                                           pDonnees) != 0)
                return false;
            r.vTassMenardEls[k] = r.vTassSpheriqueEls[k] + r.vTassDeviatoriqueEls[k] + r.vTassCoucheMolleEls[k];
            if (rechargement)
                r.vTassMenardEls[k] += r.vTassSpheriqueElsRechargement[k] + r.vTassDeviatoriqueElsRechargement[k];
        }

        if (config.bTassSemPressioYoung) {
            // Elasticity down to 8B (4B, then 2.5B when the sounding is shorter) under the base.
            const double b = r.vLargeurEffective[k];
            const double longueur = r.vLongueurEffective[k];
            const double dernier = LastDepth(*pSondage);
            double bas = 8.0 * b + d;
            if (bas > dernier)
                bas = 4.0 * b + d;
            if (bas > dernier)
                bas = 2.5 * b + d;
            const double qE = r.vQRefBiax[k];
            int status;
            if (!rechargement) {
                status = ComputeElasticSettlement(&r.vTassElastique[k], &r.vvFacteursInfluence[k], qE, b, longueur, d,
                                                  bas, forme, pSondage, pDonnees);
            } else {
                const double sigma = r.dSigmaV0Base * 1000.0;
                double s1 = 0.0;
                double s2 = 0.0;
                status = 0;
                if (qE - sigma > 0.0)
                    status = ComputeElasticSettlement(&s1, &r.vvFacteursInfluence[k], qE - sigma, b, longueur, d, bas,
                                                      forme, pSondage, pDonnees);
                if (status == 0)
                    status = ComputeElasticSettlement(&s2, &r.vvFacteursInfluence[k], std::min(sigma, qE), b, longueur,
                                                      d, bas, forme, &sondageRechargement, pDonnees);
                r.vTassElastique[k] = s2 + s1;
            }
            if (status != 0) {
                ShowStepFailure(10184);
                return false;
            }
        }

        if (config.bTassSemPressioRaideur)
            ComputeFootingStiffnesses(pResultat, pFondation, pDonnees);
    }
    return true;
}
