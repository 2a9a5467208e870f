/*
 * Computes the axial capacity of a deep pile from the cohesion and friction angle of a sounding,
 * with DTU 13.2 tables. ComputePileCapacity drives the work: tip stress times base area, then unit
 * friction at each sounding depth averaged along the shaft, then the allowable loads and, on
 * request, the concrete check. Stresses are in MPa, so each cohesion is divided by 1000 on the way
 * in. The int functions return 0 on success, whereas ComputePileCapacity returns true. The skin
 * friction method comes from the global g_FondationProf, which must be set before the calculation
 * runs.
 */
#include "tarvane/calc/deep/CalculFondProfTrad.h"

#include <algorithm>
#include <vector>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/PerimFProf.h"
#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/calc/shallow/SoundingProfile.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/FondationProf.h"
#include "tarvane/model/ProfileMeans.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/model/ValPressio.h"

namespace {

using platform::MessageIcon;

// Friction angles in degrees that index the three tables below. The interpolation divides by a
// fixed step of 5, so the spacing must stay even.
constexpr double kAngles[10] = {0, 5, 10, 15, 20, 25, 30, 35, 40, 45};
// DTU 13.2 bearing factors of a deep tip, and Nc of a tip without embedment.
constexpr double kNc[10] = {7.0, 9.6, 13.8, 20.6, 32, 54, 97, 190, 421, 1095};
constexpr double kNq[10] = {1.0, 1.8, 3.4, 6.5, 13, 26, 57, 134, 355, 1096};
constexpr double kNc0[10] = {5.14, 6.5, 8.5, 11, 15, 21, 30, 46, 75, 135};

// Interpolates linearly in the 5 degree interval that holds dPhi. For 12 degrees in kNc it stops
// at 15 and gives 13.8 + (20.6 - 13.8) * 2 / 5 = 16.52. On failure *pValeur is left untouched and
// no message is shown, so the caller has to report it.
int Tabulated(double* pValeur, const double (&table)[10], double dPhi)
{
    // Written as a negated range test so that a NaN angle is refused too.
    if (!(dPhi >= 0.0 && dPhi <= 45.0))
        return 1;
    for (int i = 1; i < 10; ++i)
        if (dPhi <= kAngles[i]) {
            *pValeur = table[i - 1] + (table[i] - table[i - 1]) * (dPhi - kAngles[i - 1]) / 5.0;
            return 0;
        }
    return 1;
}

void Warn(int id)
{
    platform::ShowMessage(id, MessageIcon::Warning);
}

void WarnText(int id, const std::string& texte)
{
    ShowCalcWarning(id, texte);
}

} // namespace

CCalculFondProfTrad::~CCalculFondProfTrad() = default;

int CCalculFondProfTrad::GetNcTrad(double* pNc, double dPhi)
{
    return Tabulated(pNc, kNc, dPhi);
}

int CCalculFondProfTrad::GetNqTrad(double* pNq, double dPhi)
{
    return Tabulated(pNq, kNq, dPhi);
}

int CCalculFondProfTrad::GetSoilNatureAtDepth(int* pNature, double z, const CValPressio* pSondage)
{
    return GetColumnCodeAtDepth(pNature, z, pSondage, 3);
}

// Picks a table row from the soil category and a column from the pile type; bSoigne chooses
// between the two halves of the row. Type 7 shares column 0 but keeps 85 % of it: in category 6
// without bSoigne, 0.85 * 0.08 = 0.068 MPa. *pQsMax is written only on success.
int CCalculFondProfTrad::ComputeQsMaxTrad(double* pQsMax, int nType, int nCategorie, bool bSoigne)
{
    // DTU 13.2 qs max (MPa) by category row and type column (0/3/7/9, 1, 2/4, 5/8/10/12, 6/11/13); a
    // negative cell is rejected with text 10072.
    struct Row {
        double off[5];
        double on[5];
    };
    static constexpr Row kRows[5] = {
        {{0.015, 0.015, 0.015, 0.035, -1}, {0.015, 0.015, 0.015, 0.035, -1}},  // category 0
        {{0.035, 0.035, 0.035, 0.08, 0.12}, {0.08, 0.08, 0.035, 0.08, 0.12}},  // 1, 2
        {{0.035, 0.035, 0.035, 0.08, -1}, {0.035, 0.035, 0.035, 0.08, -1}},    // 3, 4, 5, 10
        {{0.08, 0.035, 0.08, 0.12, 0.2}, {0.12, 0.08, 0.08, 0.12, 0.2}},       // 6
        {{0.12, 0.08, 0.12, 0.15, 0.2}, {0.15, 0.12, 0.12, 0.15, 0.2}},        // 7, 11
    };
    int row;
    switch (nCategorie) {
    case 0: row = 0; break;
    case 1: case 2: row = 1; break;
    case 3: case 4: case 5: case 10: row = 2; break;
    case 6: row = 3; break;
    case 7: case 11: row = 4; break;
    default: platform::ShowMessage(10073); return 1;
    }
    static constexpr int kColumnOfType[14] = {0, 1, 2, 0, 2, 3, 4, 0, 3, 0, 3, 4, 3, 4};
    // A type outside 0 to 13 becomes -1, so it is rejected by the same test as a forbidden cell
    // and never indexes kColumnOfType.
    const double valeur = (nType >= 0 && nType <= 13)
                              ? (bSoigne ? kRows[row].on : kRows[row].off)[kColumnOfType[nType]]
                              : -1.0;
    if (valeur < 0.0) {
        platform::ShowMessage(10072);
        return 1;
    }
    *pQsMax = nType == 7 ? 0.85 * valeur : valeur;
    return 0;
}

// Finds the ceiling qsMax first, then lets the soil nature decide whether cohesion limits the
// friction below it. Type 0 in category 1 without bSoigne, with a cohesion of 100, gives min(0.7 *
// 100 / 1000, 0.035) = 0.035 MPa.
int CCalculFondProfTrad::ComputeUnitSkinFrictionTrad(double* pQs, [[maybe_unused]] std::string* pTexte, double dC,
                                                     int nNature, int nType, int nCategorie, bool bSoigne)
{
    double qsMax = 0.0;
    // Method 2 takes the ceiling from the pile type alone, except that types 0, 7 and 9 gain 0.02
    // MPa in categories 10 and 11. bSoigne has no effect here, and types 6, 11 and 13 are
    // rejected.
    if (g_FondationProf.nMethodeKcAlpha == 2) {
        // DTU 13.2 Table IV bis.
        const bool argile = nCategorie == 10 || nCategorie == 11;
        switch (nType) {
        case 0: case 9: qsMax = argile ? 0.12 : 0.1; break;
        case 1: qsMax = 0.025; break;
        case 2: qsMax = 0.05; break;
        case 3: case 4: case 5: case 8: case 10: case 12: qsMax = 0.12; break;
        case 7: qsMax = argile ? 0.1 : 0.08; break;
        default: platform::ShowMessage(10072); return 1;
        }
    } else if (const int status = ComputeQsMaxTrad(&qsMax, nType, nCategorie, bSoigne); status != 0) {
        return status;
    }
    switch (nNature) {
    case 1: case 3: {
        double beta;
        switch (nType) {
        case 0: case 3: case 9: beta = 0.7; break;
        case 1: case 2: case 4: beta = 0.5; break;
        case 7: beta = 0.6; break;
        case 5: case 8: case 10: case 12: beta = 1.0; break;
        case 6: case 11: case 13: beta = 1.5; break;
        default: Warn(10072); return 1;
        }
        *pQs = std::min(beta * dC / 1000.0, qsMax);
        return 0;
    }
    // These natures mobilise the whole ceiling; the cohesion is not used.
    case 0: case 2:
        *pQs = qsMax;
        return 0;
    default:
        Warn(10094);
        return 1;
    }
}

// Gives the tip stress in MPa and records the factors used in r. The embedment in the bearing
// layer, compared with three widths taken at the pile head, selects the deep formula or a
// transition towards it.
int CCalculFondProfTrad::ComputeTipResistanceTrad(CFeuilleResultat* r, double* pQp, const CFondationProf* pPieu,
                                                  const CValPressio* pSondage)
{
    const double d = pPieu->dProfBase;
    const double trois = 3.0 * pPieu->GetWidthAtDepth(pPieu->GetHeadDepth());
    r->dEncastrementCritiqueTrad = trois;
    // Without the flag the embedment counts as zero, whatever depth the pile reaches.
    const double h = pPieu->bEncastrementPorteur ? pPieu->dEncastrementPorteur : 0.0;
    if (d > LastDepth(*pSondage)) {
        WarnText(10088, FormatText(10088, d));
        return 1;
    }
    // Shape factor: 1.3 for a circular section, otherwise 1 + 0.3 B / L, which is again 1.3 for a
    // square and 1.15 for a length of twice the width. A zero length is refused before the
    // division.
    double s = 1.3;
    if (!pPieu->bSectionCirculaire) {
        if (pPieu->dL == 0.0) {
            Warn(10089);
            return 1;
        }
        s = 1.0 + 0.3 * pPieu->GetWidthAtDepth(d) / pPieu->dL;
    }
    r->dFacteurProfondeurTrad = s;
    const double c = pSondage->GetValueAtDepth(d, 1);
    const double phi = pSondage->GetValueAtDepth(d, 2);
    // Factors a branch does not use stay at zero and are stored so in r; a deep cohesive tip
    // therefore records three zeros.
    double nq = 0.0, nc = 0.0, nc0 = 0.0;
    // Called only by the branches that need the angle, so a cohesive soil whose angle lies outside
    // the tables can still be calculated.
    auto facteurs = [&]() {
        if (GetNqTrad(&nq, phi) != 0) {
            Warn(10091);
            return false;
        }
        if (GetNcTrad(&nc, phi) != 0) {
            Warn(10092);
            return false;
        }
        return true;
    };
    double qp = 0.0;
    if (h >= trois) {
        // Tip beyond the critical embedment 3B: the deep factors.
        int nature = 0;
        if (GetSoilNatureAtDepth(&nature, d, pSondage) != 0) {
            WarnText(10090, FormatText(10090, d));
            return 1;
        }
        r->nCasSolPointeTrad = nature;
        if (nature == 0 || nature == 2 || nature == 3) {
            if (!facteurs())
                return 1;
            // With no cohesion and 30 degrees, Nq is 57 and the tip stress is 0.05 * 57 = 2.85
            // MPa.
            qp = s * c * nc / 1000.0 + 0.05 * nq;
        } else if (nature == 1) {
            qp = 7.0 * s * c / 1000.0;
        } else {
            WarnText(10090, FormatText(10090, d));
            return 1;
        }
    } else {
        // Between the surface and 3B the factors grow from their values without embedment.
        const double m = trois > 0.0 ? h / trois : 0.0;
        int nature = 0;
        // Unlike in the deep branch, a failed lookup does not stop the calculation; the soil case
        // in r then keeps its earlier value.
        if (GetSoilNatureAtDepth(&nature, d, pSondage) == 0)
            r->nCasSolPointeTrad = nature;
        if (nature == 1) {
            // A cohesive soil bears by its cohesion alone, as the deep formula 7 s c takes it: the factors
            // of phi = 0 (Nc0 5.14 at the surface, Nc 7 at 3B) and no overburden term, so that the tip
            // resistance grows with the embedment up to the deep value at 3B and never falls there, whatever
            // angle the point carries.
            nc = kNc[0];
            nc0 = kNc0[0];
            nq = 0.0;
            qp = s * c / 1000.0 * ((nc - nc0) * m + nc0);
        } else {
            if (!facteurs())
                return 1;
            if (Tabulated(&nc0, kNc0, phi) != 0) {
                Warn(10093);
                return 1;
            }
            // Both terms reach the deep formula as m approaches 1, so the result does not jump at
            // 3B. Halfway, at 30 degrees without cohesion, it is 0.05 * 0.5 * 57 = 1.425 MPa.
            qp = s * c / 1000.0 * ((nc - nc0) * m + nc0) + 0.05 * m * nq;
        }
    }
    *pQp = qp;
    r->dCoefPointeTrad = nq;
    r->dNcPhiMax = nc;
    r->dNcPhiMin = nc0;
    return 0;
}

// Builds a friction profile on the sounding depths, with the points around the head and the tip
// moved onto them, then multiplies its mean by the shaft length. Points outside the shaft stay in
// the profile with zero friction.
int CCalculFondProfTrad::ComputeFrictionProfileTrad(double* pRs, const CFondationProf* pPieu,
                                                    const CValPressio* pSondage)
{
    const double d = pPieu->dProfBase;
    const double tete = pPieu->GetHeadDepth();
    const int n = pSondage->Count();
    if (n == 0) {
        platform::ShowMessage(10252);
        return 1;
    }
    const auto& zs = pSondage->vProfondeur;
    const auto& cs = pSondage->vValeur1;
    std::vector<double> z, c, qs;
    // Leaves room for the two depths that a change of base width may insert below.
    z.reserve(static_cast<size_t>(n) + 2);
    for (int k = 0; k < n; ++k) {
        const size_t i = static_cast<size_t>(k);
        double zi = zs[i], ci = cs[i];
        // The last point above the head is moved onto it with an interpolated cohesion: points at
        // 1 and 3 with 50 and 90 and a head at 2 give 70 at 2.
        if (k + 1 < n && zs[i] < tete && tete < zs[i + 1]) {
            ci = cs[i] + (cs[i + 1] - cs[i]) * (tete - zs[i]) / (zs[i + 1] - zs[i]);
            zi = tete;
        } else if (zs[i] < tete) {
            z.push_back(zi);
            c.push_back(ci);
            qs.push_back(0.0);
            continue;
        }
        // In the same way, the first point below the tip is pulled up to it; later points get zero
        // friction.
        if (k > 0 && zs[i - 1] < d && d < zs[i]) {
            ci = cs[i - 1] + (cs[i] - cs[i - 1]) * (d - zs[i - 1]) / (zs[i] - zs[i - 1]);
            zi = d;
        } else if (zs[i] > d) {
            z.push_back(zi);
            c.push_back(ci);
            qs.push_back(0.0);
            continue;
        }
        int categorie = 0, nature = 0;
        // Category and nature are read at zi, the depth after any move, so they match the
        // interpolated cohesion.
        GetColumnCodeAtDepth(&categorie, zi, pSondage, 4);
        GetSoilNatureAtDepth(&nature, zi, pSondage);
        const int type = pPieu->bTypeVariable ? pPieu->GetPileTypeDTUAtDepth(zi) : pPieu->nTypeDTU;
        double q = 0.0;
        std::string texte;
        if (const int status = ComputeUnitSkinFrictionTrad(&q, &texte, ci, nature, type, categorie,
                                                           pPieu->bExecutionSoignee || pPieu->bResserrementBattu);
            status != 0) {
            NoteStepDepth(zi);
            return status;
        }
        z.push_back(zi);
        c.push_back(ci);
        qs.push_back(q);
    }
    // Splits the profile where the width changes, so that friction steps within 0.001 instead of
    // ramping between two points. Depths 4 and 6 with 0.04 and 0.08, split at 5, become 4, 5,
    // 5.001, 6 with 0.04, 0.04, 0.08, 0.08. The loop must stop after inserting, since the indices
    // have shifted.
    if (pPieu->bLargeurBaseDifferente) {
        const double ze = pPieu->dProfLargeurBase;
        for (size_t i = 0; i + 1 < z.size(); ++i)
            if (z[i] < ze && ze < z[i + 1]) {
                z.insert(z.begin() + static_cast<std::ptrdiff_t>(i + 1), ze);
                qs.insert(qs.begin() + static_cast<std::ptrdiff_t>(i + 1), qs[i]);
                if (z[i + 2] > ze + 0.001) {
                    z.insert(z.begin() + static_cast<std::ptrdiff_t>(i + 2), ze + 0.001);
                    qs.insert(qs.begin() + static_cast<std::ptrdiff_t>(i + 2), qs[i + 2]);
                }
                break;
            }
    }
    PerimFProf perimetre(*pPieu);
    bool etendu = false;
    double valeurHaut = 0.0;
    const double h0 = pPieu->dHauteurFrottementNeglige;
    // The neglected height h0 is taken off both the length and the start of the mean; the two must
    // change together.
    double rs = (pPieu->dLongueur - h0) *
                ComputeProfileMeanBetweenDepths(z, qs, static_cast<int>(z.size()), tete + h0, d, false, etendu,
                                                valeurHaut, true, &perimetre, false);
    if (pPieu->nTypeDTU == 10 || pPieu->nTypeDTU == 11)
        rs *= 1.2;
    else if (pPieu->nTypeDTU == 12 || pPieu->nTypeDTU == 13)
        rs *= 1.5;
    if (etendu) {
        g_FeuilleResultat.bValeurHautExtrapolee = true;
        g_FeuilleResultat.dValeurHautExtrapolee = cs[0] / 1000.0;
    }
    *pRs = rs;
    return 0;
}

bool CCalculFondProfTrad::ComputePileCapacity(CFeuilleResultat* r, CFondationProf* pPieu, const CValPressio* pSondage,
                                              [[maybe_unused]] const CValImposees* pValImposees,
                                              [[maybe_unused]] const CDonneesGenerales* pDonnees,
                                              const CConfigSortie* pConfig)
{
    const double d = pPieu->dProfBase;
    r->dAirePointe = pPieu->GetAreaAtDepth(d);
    r->dPerimetrePointe = pPieu->GetPerimeterAtDepth(d);
    r->dEncastrementPorteur = pPieu->dEncastrementPorteur;
    r->dDimensionBaseRemblai = pPieu->GetWidthAtDepth(pPieu->GetHeadDepth());

    double qp = 0.0;
    // Types 8 to 13 skip the tip calculation, so qp stays zero and they carry by friction alone.
    if (!(pPieu->nTypeDTU >= 8 && pPieu->nTypeDTU <= 13) && ComputeTipResistanceTrad(r, &qp, pPieu, pSondage) != 0) {
        return ShowStepFailure(10087);
    }
    r->dQpTrad = qp;
    const double rb = r->dAirePointe * qp;
    r->dQpu = rb;

    double rs = 0.0;
    if (ComputeFrictionProfileTrad(&rs, pPieu, pSondage) != 0)
        return ShowStepFailure(10069);
    r->dQsu = rs;
    r->dQu = rb + rs;

    using F = CFondationProf;
    r->dChargeEluFondMax = pPieu->aCharges[F::CHARGE_ELU_FOND_MAX].dValeur;
    r->bChargeEluFondMax = pPieu->aCharges[F::CHARGE_ELU_FOND_MAX].bSaisie;
    r->dChargeElsQpMax = pPieu->aCharges[F::CHARGE_ELS_QP_MAX].dValeur;
    r->bChargeElsQpMax = pPieu->aCharges[F::CHARGE_ELS_QP_MAX].bSaisie;
    // DTU 13.2: the allowable loads of the calculation from laboratory values.
    r->dQadmEluFond = 0.5 * rb + 0.75 * rs;
    r->dQadmElsQp = 0.33 * rb + 0.5 * rs;

    // The soil results are already in r at this point and remain there when the concrete check
    // fails and false is returned.
    if (pPieu->bVerifierBeton) {
        const int st = pConfig->g_standard == 10 ? ComputeMaterialStrengthEC7(r, pPieu)
                                                 : ComputeMaterialStrength(r, pPieu, pConfig);
        if (st != 0)
            return false;
    }
    return true;
}
