#include "tarvane/calc/deep/CalculFondProfPenetro.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <optional>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/SkinFrictionLaws.h"
#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/calc/shallow/CalculPenetroStatiqueF62.h"
#include "tarvane/calc/shallow/SoundingProfile.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Fondation.h"
#include "tarvane/model/FondationProf.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/model/ValImposees.h"
#include "tarvane/model/ValPressio.h"

namespace {

// Whether a sounding's points can be set at once, in their order: depths that strictly increase (a
// NaN never does), at most as many as a sounding holds.
bool InOrder(std::span<const double> z)
{
    if (z.size() > static_cast<size_t>(CValPressio::kMaxPoints) || (!z.empty() && std::isnan(z[0])))
        return false;
    for (size_t k = 1; k < z.size(); ++k)
        if (!(z[k - 1] < z[k]))
            return false;
    return true;
}

// Fills an empty sounding with the points (z, v1, v2, v3) as AddPoint3 adds them one by one (values 4
// and 5 at 0, value 6 at 1): at once when the depths are InOrder, point by point otherwise.
void SetPoints3(CValPressio& to, std::span<const double> z, std::vector<double> v1, std::vector<double> v2,
                std::vector<double> v3)
{
    if (!InOrder(z)) {
        CValPressioAppender points(to);
        for (size_t k = 0; k < z.size(); ++k)
            points.AddPoint3(z[k], v1[k], v2[k], v3[k]);
        return;
    }
    const size_t n = z.size();
    to.vProfondeur.assign(z.begin(), z.end());
    to.vValeur1.swap(v1);
    to.vValeur2.swap(v2);
    to.vValeur3.swap(v3);
    to.vValeur4.assign(n, 0.0);
    to.vValeur5.assign(n, 0.0);
    to.vValeur6.assign(n, 1.0);
    to.vbAjoute.assign(n, false);
    to.nNbPoints = static_cast<int>(n);
}

// The columns of the copies between the cone form (qc, category, Em/qc) and the pressuremeter form
// (qc, Em, category) of a sounding, as PointwiseCopyReads takes them.
constexpr unsigned kPressioFromPenetro[6] = {0b001, 0b101, 0b010, 0, 0, 0};
constexpr unsigned kPenetroFromPressio[6] = {0b001, 0b100, 0b011, 0, 0, 0};

// The values of columns 1 to 3 of a sounding's points.
struct Columns3 {
    std::span<const double> v1, v2, v3;
};

Columns3 AllPoints(const CValPressio& s)
{
    const auto n = static_cast<size_t>(s.Count());
    return {s.vValeur1.Window(0, n), s.vValeur2.Window(0, n), s.vValeur3.Window(0, n)};
}

// Fills `to` with the other form of `from`, its columns 1 to 3 made by `make` from those of `from`.
// Making the copy reads every point, which says nothing of what the calculation will read: while
// `reads` lives, a read of the copy counts as a read of the columns of `from` it was made of (when
// the depths are in order; otherwise the points were reordered and the copy counts as read whole).
template <class MakeColumns>
void CopyInOtherForm(const CValPressio& from, CValPressio& to, const unsigned (&sources)[6],
                     std::optional<PointwiseCopyReads>& reads, MakeColumns make)
{
    const bool inOrder = InOrder(Depths(from));
    {
        std::optional<UnrecordedReads> copying;
        if (inOrder)
            copying.emplace();
        auto [v1, v2, v3] = make(AllPoints(from));
        SetPoints3(to, Depths(from), std::move(v1), std::move(v2), std::move(v3));
    }
    if (inOrder)
        reads.emplace(from, to, sources);
}

int ShowLaw(int status)
{
    if (status > 0)
        platform::ShowMessage(status);
    return status == deeplaws::kLawOk ? 0 : 1;
}

} // namespace

CCalculFondProfPenetro::~CCalculFondProfPenetro() = default;

int CCalculFondProfPenetro::GetPenetroSoilCategoryAtDepth(int* pCategorie, double z, const CValPressio* pSondage)
{
    return GetColumnCodeAtDepth(pCategorie, z, pSondage, 2);
}

int CCalculFondProfPenetro::ComputeUnitSkinFrictionDTU(double* pQs, std::string* pTexte, double dQc, int nType,
                                                       int nCategorie, bool bSoigne)
{
    if (pTexte != nullptr)
        pTexte->clear();
    double qs = 0.0;
    const int status = g_FondationProf.nMethodeKcAlpha == 2
                           ? deeplaws::DtuPenetroTableIVBis(&qs, dQc, nType, nCategorie)
                           : deeplaws::DtuPenetroTableIV(&qs, dQc, nType, nCategorie, bSoigne);
    if (ShowLaw(status) != 0)
        return 1;
    *pQs = qs;
    return 0;
}

int CCalculFondProfPenetro::ComputeUnitSkinFrictionFasc62(double* pQs, std::string* pTexte, double dQc, int nType,
                                                          int nCategorie, [[maybe_unused]] double dZ, int nOptions,
                                                          double dQsCraies)
{
    if (pTexte != nullptr)
        pTexte->clear();
    double qs = 0.0;
    if (ShowLaw(deeplaws::Fasc62Penetro(&qs, dQc, nType, nCategorie, nOptions, dQsCraies)) != 0)
        return 1;
    *pQs = qs;
    return 0;
}

int CCalculFondProfPenetro::ComputeUnitSkinFrictionEC7(double* pQs, double* pAlpha, double* pFsol, double* pQsMax,
                                                       double dQc, [[maybe_unused]] double dEm, int nCode,
                                                       int nClasse, [[maybe_unused]] double dDistancePointe,
                                                       bool bVibrofoncage)
{
    *pFsol = deeplaws::SoilFunctionPenetro(nClasse, dQc);
    double alpha = 0.0, qsMax = 0.0;
    if (ShowLaw(deeplaws::AlphaQsMaxPenetro(&alpha, &qsMax, nCode, nClasse, dQc)) != 0)
        return 1;
    *pAlpha = alpha;
    *pQsMax = qsMax;
    double qs = std::min(alpha * *pFsol, qsMax);
    if (bVibrofoncage && (nCode == 12 || nCode == 13 || nCode == 15))
        qs *= 0.7;
    *pQs = qs;
    return 0;
}

int CCalculFondProfPenetro::ComputeUnitSkinFriction(double dZ, int nMethode, const CFondationProf* pPieu,
                                                    int nCategorie, double dQc, double dEm, double dQsCraies,
                                                    double* pQs, double* pQsMax, double* pFsol, double* pAlpha,
                                                    bool* pDivise)
{
    if (nMethode != 3 && nMethode != 5 && nMethode != 10)
        return 0;
    return CCalculFondProf::ComputeUnitSkinFriction(dZ, nMethode, pPieu, nCategorie, dQc, dEm, dQsCraies, pQs, pQsMax,
                                                    pFsol, pAlpha, pDivise);
}

int CCalculFondProfPenetro::ComputeShaftFrictionProfilePenetro(CFeuilleResultat* pProjet, double* pRs, double* pRsC,
                                                               double* pRsT, const CFondationProf* pPieu,
                                                               const CConfigSortie* pConfig,
                                                               const CValPressio* pSondage,
                                                               const CValImposees* pValImposees, double dQsCraies,
                                                               CFeuilleResultat* pProfil)
{
    ProfileRules rules;
    rules.penetro = true;
    return BuildShaftFrictionProfile(pProjet, pRs, pRsC, pRsT, pPieu, pConfig, pSondage, pValImposees, dQsCraies,
                                     pProfil, rules);
}

int CCalculFondProfPenetro::ComputePileKcDTU(double* pKc, int nCategorie, int nType)
{
    // DTU 13.2 Table IV: kc by category; bored piles (types 0, 1, 7, 9) first, driven (2, 3, 4) second.
    struct Row {
        int category;
        double bored, driven;
    };
    static constexpr Row kRows[] = {{0, 0.4, 0.5}, {3, 0.4, 0.5}, {4, 0.4, 0.5}, {5, 0.4, 0.5}, {6, 0.4, 0.5},
                                    {1, 0.35, 0.45}, {2, 0.45, 0.55}, {7, 0.3, 0.4}, {10, 0.2, 0.3}, {11, 0.2, 0.4}};
    const Row* row = nullptr;
    for (const auto& r : kRows)
        if (r.category == nCategorie)
            row = &r;
    if (row == nullptr) {
        platform::ShowMessage(10073);
        return 1;
    }
    switch (nType) {
    case 0: case 1: case 7: case 9: *pKc = row->bored; return 0;
    case 2: case 3: case 4: *pKc = row->driven; return 0;
    default: platform::ShowMessage(10072); return 1;
    }
}

int CCalculFondProfPenetro::ComputePileKcNF(double* pKcMax, int nClasse, int nCode, double dQc)
{
    *pKcMax = 0.0;
    if (nCode < 0 || nCode > 20 || nClasse < 0 || nClasse > 6)
        return 0;
    if (nCode == 20) {
        switch (nClasse) {
        case 0: case 1: *pKcMax = dQc < 2.1 ? 0.25 : 0.65; break;
        case 2: case 3: *pKcMax = dQc < 10.0 ? 0.15 : dQc < 16.0 ? 0.3 : 0.5; break;
        case 4: *pKcMax = dQc < 3.0 ? 0.3 : dQc < 16.0 ? 0.5 : 0.65; break;
        case 5: *pKcMax = dQc < 3.0 ? 0.3 : dQc < 20.0 ? 0.5 : 0.65; break;
        default: *pKcMax = 0.0; break;
        }
        return 0;
    }
    static constexpr double kRows[8][7] = {
        {0.4, 0.3, 0.3, 0.2, 0.3, 0.3, 0.3},      // 0-4, 16, 17
        {0.45, 0.3, 0.3, 0.25, 0.3, 0.3, 0.3},    // 5
        {0.5, 0.5, 0.5, 0.5, 0.4, 0.35, 0.35},    // 6, 7
        {0.45, 0.4, 0.4, 0.4, 0.4, 0.4, 0.4},     // 8-11
        {0.35, 0.3, 0.3, 0.25, 0.15, 0.15, 0.15}, // 12
        {0.4, 0.4, 0.4, 0.4, 0.35, 0.2, 0.2},     // 13, 14
        {0.35, 0.25, 0.25, 0.15, 0.15, 0.15, 0.15}, // 15
        {0.45, 0.3, 0.3, 0.2, 0.3, 0.3, 0.25},    // 18, 19
    };
    static constexpr int kRowOfCode[20] = {0, 0, 0, 0, 0, 1, 2, 2, 3, 3, 3, 3, 4, 5, 5, 6, 0, 0, 7, 7};
    *pKcMax = kRows[kRowOfCode[nCode]][nClasse];
    return 0;
}

bool CCalculFondProfPenetro::ComputePileCapacity(CFeuilleResultat* r, CFondationProf* pPieu,
                                                 const CValPressio* pSondage, const CValImposees* pValImposees,
                                                 const CDonneesGenerales* pDonnees, const CConfigSortie* pConfig)
{
    const int methode = pConfig->g_standard;
    const double d = pPieu->dProfBase;

    // 1. Geometry.
    ComputePileGeometry(r, pPieu);
    const double b = r->dDimensionBaseRemblai;
    double rsC = 0.0, rsT = 0.0;

    // 2. Shaft resistance.
    if (ComputeShaftFrictionProfilePenetro(&g_FeuilleResultat, &r->dQsu, &rsC, &rsT, pPieu, pConfig, pSondage,
                                           pValImposees, pDonnees->dQsCraies, r) != 0)
        return ShowStepFailure(10069);

    // 3. Equivalent cone resistance qce.
    if (methode == 3 || methode == 10) {
        // Fascicule 62 / NF P 94-262: mean qc over [D - min(a, h), D + 3a], then the mean of qc clipped at
        // 1.3 times that mean, through the footing computation's window on an equivalent footing.
        CFondation semelle;
        semelle.dB = pPieu->GetWidthAtDepth(d);
        semelle.dL = pPieu->dLongueur;
        semelle.dProfondeurBase = d;
        semelle.dEncastrementCouchePorteuse = pPieu->bEncastrementPorteur ? pPieu->dEncastrementPorteur : 0.0;
        CDonneesGenerales donnees;
        CCalculPenetroStatiqueF62 calcul;
        if (calcul.ComputeQce(&r->dQcm, b, &semelle, pSondage, &donnees, false, false, 0.0, false, 0.0, 0.0) != 0 ||
            calcul.ComputeQce(&r->dQce, b, &semelle, pSondage, &donnees, false, true, r->dQcm, false, 0.0, 0.0) != 0) {
            return ShowStepFailure(StandardNamedMessage(10038));
        }
    } else if (methode == 5) {
        // DTU 13.2: qc at the toe.
        if (d > LastDepth(*pSondage)) {
            ShowCalcText(10075, FormatText(10075, d));
            return ShowStepFailure(StandardNamedMessage(10038));
        }
        const int n = pSondage->Count();
        const auto& z = pSondage->vProfondeur;
        const PointValues& qc = pSondage->vValeur1; // read at the toe's interval only
        bool trouve = false;
        for (int i = 0; i + 1 < n && !trouve; ++i) {
            const size_t k = static_cast<size_t>(i);
            if (z[k] <= d && d <= z[k + 1]) {
                r->dQce = z[k + 1] != z[k] ? qc[k] + (qc[k + 1] - qc[k]) * (d - z[k]) / (z[k + 1] - z[k]) : qc[k];
                trouve = true;
            }
        }
        if (!trouve && n > 0 && d == z[0]) {
            r->dQce = qc[0];
            trouve = true;
        }
        if (!trouve) {
            // A toe above the first point has no qc: qce would keep a stale value.
            ShowCalcText(10254, FormatText(10254, d));
            return ShowStepFailure(StandardNamedMessage(10038));
        }
    }

    // 4. Category at the toe.
    int categorie = 0;
    if (GetPenetroSoilCategoryAtDepth(&categorie, d + 0.01, pSondage) != 0) {
        platform::ShowMessage(10070);
        return false;
    }
    r->nCategorieSol = categorie;

    // 5. kc, imposed or by the standard.
    const std::optional<double> kcImpose = ImposedTipFactorAtToe(pValImposees, d);
    r->bOptionKc = kcImpose.has_value();
    if (kcImpose)
        r->dKc = *kcImpose;
    const int codeNF = PileCodeNFAtToe(*pPieu);
    if (!r->bOptionKc) {
        if (methode == 3) {
            // Fascicule 62 Annex C.4: kc by category, with and without soil displacement.
            static constexpr double kAvec[8] = {0.55, 0.55, 0.55, 0.5, 0.5, 0.5, 0.3, 0.45};
            static constexpr double kSans[8] = {0.4, 0.4, 0.4, 0.15, 0.15, 0.15, 0.2, 0.3};
            if (categorie < 0 || categorie > 7) {
                platform::ShowMessage(10073);
                platform::ShowMessage(StandardNamedMessage(10039));
                return false;
            }
            r->dKc = pPieu->bRefoulement ? kAvec[categorie] : kSans[categorie];
        } else if (methode == 5) {
            if (pPieu->nMethodeKcAlpha == 1) {
                if (ComputePileKcDTU(&r->dKc, categorie, pPieu->nTypeDTU) != 0) {
                    platform::ShowMessage(StandardNamedMessage(10039));
                    return false;
                }
            } else if (pPieu->nMethodeKcAlpha == 2) {
                // DTU 13.2 Table IV bis.
                static constexpr double kIVBis[12] = {0.5, 0.5, 0.5, 0.45, 0.45, 0.4, 0.4, 0.4, 0.35, 0.35, 0.5, 0.5};
                if (categorie < 0 || categorie >= 12) {
                    platform::ShowMessage(10073);
                    platform::ShowMessage(StandardNamedMessage(10039));
                    return false;
                }
                r->dKc = kIVBis[categorie];
            } else {
                // No table chosen: kc would stay at whatever the record held.
                platform::ShowMessage(10255);
                platform::ShowMessage(StandardNamedMessage(10039));
                return false;
            }
        } else if (methode == 10) {
            const double qcD = pSondage->GetValueAtDepth(d, 1);
            ComputePileEquivalentEmbedment(&r->dDef, &r->dHd, pPieu, pSondage, r->dQce);
            ComputePileKcNF(&r->dKcMax, categorie, codeNF, qcD);
            const double x = b > 0.0 ? r->dDef / b : 0.0;
            const double kcMax = r->dKcMax;
            double kc;
            if (x >= 5.0) {
                kc = kcMax;
            } else if (codeNF == 20) {
                kc = kcMax > 0.35 ? 0.3 + (kcMax - 0.3) * 0.2 * x : 0.1 + (kcMax - 0.1) * 0.2 * x;
            } else {
                // NF P 94-262 G.4.2: kc from its value at De = 0 by soil class.
                double k0;
                switch (categorie) {
                case 0: k0 = 0.3; break;
                case 1: case 2: k0 = 0.2; break;
                case 3: k0 = 0.1; break;
                case 4: case 5: case 6: k0 = 0.15; break;
                default: k0 = -1.0; break;
                }
                kc = k0 < 0.0 ? 0.0 : k0 + (kcMax - k0) * 0.2 * x;
            }
            if (pPieu->bVibrofoncage && (codeNF == 12 || codeNF == 13 || codeNF == 15))
                kc *= 0.5;
            r->dKc = kc;
        }
    }

    // 6. Tip resistance.
    r->dQp = r->dKc * r->dQce;
    double rb = r->dAirePointe * r->dQp;
    if (methode == 3)
        rb *= pPieu->dCoefReducPointe;
    r->dQpu = rb;
    return FinishPileCapacity(r, pPieu, pConfig, pDonnees, rb, r->dQsu, rsC, rsT, codeNF, categorie, false);
}

// ====================================================================== load-settlement curve

bool CCalculFondProfPenetro::RunLoadSettlementFZ(CFeuilleResultat* pResultat, CFondationProf* pPieu,
                                                 const CValPressio* pSondage, const CValImposees* pValImposees,
                                                 const CDonneesGenerales* pDonnees, const CConfigSortie* pConfig)
{
    // The Frank and Zhao laws take a pressuremeter modulus: Em = qc x the ratio Em/qc of the layer.
    // Column 1 of the copy is qc (column 1), column 2 is made of columns 1 and 3, column 3 is the
    // category (column 2): what the settlement reads of the copy is what it reads of the sounding.
    CValPressio pressio;
    std::optional<PointwiseCopyReads> reads;
    CopyInOtherForm(*pSondage, pressio, kPressioFromPenetro, reads, [](const Columns3& c) {
        std::vector<double> em(c.v1.size());
        for (size_t k = 0; k < em.size(); ++k)
            em[k] = c.v1[k] * c.v3[k];
        return std::array{std::vector<double>(c.v1.begin(), c.v1.end()), std::move(em),
                          std::vector<double>(c.v2.begin(), c.v2.end())};
    });
    const bool ok =
        ComputeLoadSettlementFZ(pResultat, pPieu, &pressio, pValImposees, pDonnees, pConfig, false, false);
    g_FeuilleResultatTassPieux.extraProfile1.title = GetText(30006);
    g_FeuilleResultatTassPieux.extraProfile2.title = GetText(30009);
    return ok && SettlementConverged(pSondage);
}

int CCalculFondProfPenetro::SettlementFrictionProfile(std::vector<double>& depths, std::vector<double>& qs,
                                                      const CFondationProf* pPieu, const CConfigSortie* pConfig,
                                                      const CValPressio* pSondage, const CValImposees* pValImposees,
                                                      const CDonneesGenerales* pDonnees)
{
    // Back to the cone form (qc, category, Em/qc), so that the settlement takes the capacity's own profile.
    CValPressio penetro;
    std::optional<PointwiseCopyReads> reads;
    CopyInOtherForm(*pSondage, penetro, kPenetroFromPressio, reads, [](const Columns3& c) {
        std::vector<double> rapport(c.v1.size());
        for (size_t k = 0; k < rapport.size(); ++k)
            rapport[k] = c.v1[k] != 0.0 ? c.v2[k] / c.v1[k] : 0.0;
        return std::array{std::vector<double>(c.v1.begin(), c.v1.end()), std::vector<double>(c.v3.begin(), c.v3.end()),
                          std::move(rapport)};
    });
    CFeuilleResultat brouillon;
    double rs = 0.0, rsC = 0.0, rsT = 0.0;
    ProfileRules rules;
    rules.penetro = true;
    rules.profileOnly = true;
    const int status = BuildShaftFrictionProfile(&brouillon, &rs, &rsC, &rsT, pPieu, pConfig, &penetro, pValImposees,
                                                 pDonnees->dQsCraies, &brouillon, rules);
    depths = std::move(brouillon.vProfondeursFrottement);
    qs = std::move(brouillon.vFrottementProfil2);
    return status;
}
