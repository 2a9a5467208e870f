// The texts of a series block heading and the columns of its table: the varied parameter first, then
// the results of the structure, one cell per row from the record of each step.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/NumberText.h"
#include "tarvane/calc/shallow/SptSettlementRange.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/SeriesParameterNames.h"
#include "tarvane/model/SeriesStep.h"
#include "tarvane/model/StoneColumnMethods.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/sheets/notes/SeriesSheet.h"

namespace {

constexpr int kLoadParameter = 1633;
constexpr int kInclinationParameter = 1631;

CColonneSerie Column(std::string title, std::string unit, bool shown)
{
    CColonneSerie c;
    c.title = std::move(title);
    c.unit = std::move(unit);
    c.shown = shown;
    return c;
}

CColonneSerie Column(int id, std::string unit, bool shown)
{
    return Column(GetText(id), std::move(unit), shown);
}

CCelluleSerie NumberAt(const std::vector<double>& list, int i, double factor = 1.0)
{
    if (i < 0 || static_cast<std::size_t>(i) >= list.size())
        return CCelluleSerie::Missing();
    return CCelluleSerie::Number(list[static_cast<std::size_t>(i)] * factor);
}

CCelluleSerie Number4At(const std::vector<double>& list, int i, double factor = 1.0)
{
    if (i < 0 || static_cast<std::size_t>(i) >= list.size())
        return CCelluleSerie::Missing();
    return CCelluleSerie::Number4(list[static_cast<std::size_t>(i)] * factor);
}

bool Pressio()
{
    return g_ConfigSortie.g_testKind == 0;
}
bool Penetro()
{
    return g_ConfigSortie.g_testKind == 1;
}
bool Cphi()
{
    return g_ConfigSortie.g_testKind == 4;
}

bool DeepPiles()
{
    return g_calcModule == 1 && g_ConfigSortie.g_foundationKind == 3;
}
bool StoneColumns()
{
    return g_calcModule == 1 && g_ConfigSortie.g_foundationKind == 2;
}
bool Inclusions()
{
    return g_calcModule == 1 && g_ConfigSortie.g_foundationKind == 4;
}
bool Footing()
{
    return g_calcModule == 0 && g_ConfigSortie.g_foundationKind == 0;
}
bool FootingHasLoadCases()
{
    return g_Fondation.bChargesSaisies && g_Fondation.GetLoadCaseCount() > 0;
}
bool LoadColumns()
{
    const CConfigSortie& c = g_ConfigSortie;
    auto isLoad = [](int p) { return p == kLoadParameter || p == kInclinationParameter; };
    return isLoad(c.nSeriesParam1) || (c.bSeriesParam2 && isLoad(c.nSeriesParam2));
}

// The column rule of piles: 1 standard 5 or c-phi data, 2 standard 3, 3 standard 10 ground model,
// 4 standard 10 pile model per sounding, 5 pile model combined, 0 none.
int PileCase(bool pileModelFinal)
{
    const CConfigSortie& c = g_ConfigSortie;
    if (c.g_standard == 5 || Cphi())
        return 1;
    if (c.g_standard == 3)
        return 2;
    if (c.g_standard == 10 && g_DonneesGenerales.nModelisation == 1)
        return 3;
    if (c.g_standard == 10 && g_DonneesGenerales.nModelisation == 0)
        return pileModelFinal ? 5 : 4;
    return 0;
}

// Pile sounding of the data kind (kind 5 pressuremeter, 6 static penetrometer), unless one is chosen.
int PileSounding(int chosen)
{
    if (chosen >= 0)
        return chosen;
    const auto& current = CurrentProject().currentSounding;
    if (Pressio())
        return current[5];
    if (Penetro())
        return current[6];
    return 0;
}

} // namespace

void CFeuilleResultatSerie::FormatLoadCaseText(int block, const int* caseDivisor, const int* blockCount, std::string* secondParameterText,
                                              std::string* methodText, std::string* methodChoiceText, std::string* loadCaseText) const
{
    const CConfigSortie& c = g_ConfigSortie;
    const int d = caseDivisor != nullptr && *caseDivisor > 0 ? *caseDivisor : 1;
    const int n = blockCount != nullptr ? *blockCount : 0;
    const int j = block / d;
    const int caseIndex = block % d;
    std::string second, method, choice, loadCase;
    // The block's first run: every run of the block has its value of the second parameter.
    int blockStep = 0;
    if (c.bSeriesParam2) {
        const int valuesOfSecond = n / d;
        const int extra = std::max(static_cast<int>(stepRecords.size()) - 1, 0);
        blockStep = valuesOfSecond > 0 ? (extra / valuesOfSecond) * j : -1;
        const CFeuilleResultat* r = StepRecord(blockStep);
        if (r == nullptr) {
            second = "- ";
        } else {
            const double v = r->dValeurParam2;
            switch (c.nSeriesParam2) {
            case 1629:
                second = g_calcModule == 1 ? " " + FormatText(TextId(32201), v, r->dAirePointe, r->dPerimetrePointe) + " "
                                           : " " + FormatText(TextId(32200), v) + " ";
                break;
            case 1630: second = FormatText(TextId(32202), v) + " "; break;
            case 1670: second = FormatText(TextId(32285), v) + " "; break;
            case 1633: second = FormatText(TextId(32203), v) + " "; break;
            case 1634: second = FormatText(TextId(32204), v) + " "; break;
            case 1631: second = FormatText(TextId(32205), v) + " "; break;
            case 1627: second = FormatText(TextId(32206), v) + " "; break;
            case 1628: second = FormatText(TextId(32207), v) + " "; break;
            case 1632: second = FormatText(TextId(32208), v) + " "; break;
            default: break;
            }
        }
    }

    if (DeepPiles()) {
        switch (c.g_standard) {
        case 10: method = GetText(32287) + " "; break;
        case 5: method = GetText(32289) + " "; break;
        case 3: method = GetText(32288) + " "; break;
        default: choice = GetText(32290); break;
        }
    } else if (StoneColumns()) {
        // The columns as their data place them, under a footing or under a raft, whatever the bearing
        // method; under a raft Priebe's method gives the stress in the columns, which the heading says.
        const bool underFooting = g_ColonneBallastees.bSousSemelle;
        if (underFooting)
            method = GetText(32210);
        else
            method = GetText(ColumnBearingOf(c.g_standard, underFooting) == ColumnBearing::Priebe ? 32209 : 32211);
        switch (c.nSettlementMethod) {
        case 10: choice = GetText(32212); break;
        case 9: choice = GetText(32213); break;
        case 8: choice = GetText(32214); break;
        case 7: choice = GetText(32215); break;
        default: break;
        }
    } else if (Footing()) {
        if (Cphi()) {
            method = GetText(32220) + " ";
        } else {
            switch (c.g_standard) {
            case 1: method = GetText(32216) + " "; break;
            case 2: method = GetText(32217) + " "; break;
            case 3: method = GetText(32218) + " "; break;
            case 4: method = GetText(32219) + " "; break;
            case 5: method = GetText(32220) + " "; break;
            case 10: method = GetText(32274) + " "; break;
            default: break;
            }
        }
        if (Pressio()) {
            choice = GetText(c.g_standard == 10 ? TextId(32275) : TextId(32228)) + " ";
        } else if (!Cphi()) {
            switch (c.nSettlementMethod) {
            case 1: choice = GetText(32221); break;
            case 2: choice = GetText(32222); break;
            case 3: choice = GetText(32223); break;
            case 4: choice = GetText(32224); break;
            case 6: choice = GetText(32225); break;
            case 11: choice = GetText(32226); break;
            case 5: choice = GetText(32227); break;
            default: break;
            }
        }
        if (FootingHasLoadCases() && caseIndex < g_Fondation.GetLoadCaseCount()) {
            // The loads of the block as its runs computed them (a second parameter B sets the area a
            // pressure acts on); the project's when the record carries no footing.
            const CFeuilleResultat* blockRecord = StepRecord(blockStep);
            const SeriesStep* step = blockRecord != nullptr ? blockRecord->pEtapeSerie.get() : nullptr;
            const CFondation& f = step != nullptr && step->footing ? *step->footing : g_Fondation;
            loadCase = FormatText(TextId(31366), caseIndex + 1);
            if (c.g_standard == 10) {
                // The situation and the term in the pages' language.
                const int s = caseIndex < static_cast<int>(f.vSituation.size()) ? f.vSituation[static_cast<std::size_t>(caseIndex)] : -1;
                if (s >= 0 && s <= 5)
                    loadCase += " " + GetText(TextIdRange(48349, 6) + s);
                const bool shortTerm = caseIndex < static_cast<int>(f.vbCourtTerme.size()) && f.vbCourtTerme[static_cast<std::size_t>(caseIndex)];
                loadCase += GetText(shortTerm ? TextId(36988) : TextId(36987));
            } else {
                const int s = caseIndex < static_cast<int>(f.vEtatLimite.size()) ? f.vEtatLimite[static_cast<std::size_t>(caseIndex)] : -1;
                if (s == 0)
                    loadCase += " " + GetText(36990);
                else if (s == 1)
                    loadCase += " " + GetText(36989);
            }
            if (!LoadColumns()) {
                CResultanteCharge r;
                f.ComputeLoadResultant(c.g_standard, caseIndex, r);
                auto at = [](const std::vector<double>& l, int i) { return i < static_cast<int>(l.size()) ? l[static_cast<std::size_t>(i)] : 0.0; };
                // A footing with two eccentricities (square or rectangle under NF P 94-262) shows both and
                // the two moments, as its notes do; any other shows its eccentricity e and the moment that
                // goes with it, My (MB, from an eccentricity along L that it does not take, is 0 there).
                const bool biaxial = c.g_standard == 10 && (f.nForme == 0 || f.nForme == 1);
                // A centred load has e = -M/V = -0: a zero is printed "0".
                // Loads with all their digits: "1000 kN", never "1e+03 kN".
                // The load as it was typed, as the notes write it: the force F of a force and its
                // eccentricity, the pressure q of a pressure; loads typed as components give their
                // resultant alone. The force column holds no load of the other two ways of typing.
                std::string values = ", ";
                if (f.nModeSaisieCharges == 1)
                    values += FormatLoad("F = %.4g kN, ", at(f.vCharge, caseIndex));
                else if (f.nModeSaisieCharges == 2)
                    values += FormatLoad("q = %.4g kPa, ", at(f.vPression, caseIndex));
                values += platform::StringPrintf("δ = %.4g °, ", r.dDelta);
                if (biaxial)
                    values += platform::StringPrintf("eB = %.4g m, ", r.dEB) + platform::StringPrintf("eL = %.4g m, ", r.dEL);
                else
                    values += platform::StringPrintf("e = %.4g m, ", r.dEB);
                // A pressure on a width that varies along the block gives each row its own resultant: the
                // block's text keeps the pressure typed and leaves Hd and Vd out.
                const bool resultantVaries = f.nModeSaisieCharges == 2 && c.nSeriesParam1 == 1629;
                if (!resultantVaries)
                    values += FormatLoad("Hd = %.4g kN, ", r.dH) + FormatLoad("Vd = %.4g kN, ", r.dV);
                if (biaxial)
                    values += FormatLoad("MB = %.4g kN.m, ", r.dMB) + FormatLoad("ML = %.4g kN.m ", r.dML);
                else
                    values += FormatLoad("My = %.4g kN.m ", r.dML);
                // A small eccentricity keeps its digits: "e = 0.00002 m", never "2e-05 m".
                loadCase += platform::WithoutExponents(platform::WithoutNegativeZeros(values));
            }
        }
    }
    if (secondParameterText != nullptr)
        *secondParameterText = second;
    if (methodText != nullptr)
        *methodText = method;
    if (methodChoiceText != nullptr)
        *methodChoiceText = choice;
    if (loadCaseText != nullptr)
        *loadCaseText = loadCase;
}

void CFeuilleResultatSerie::BuildResultColumns(std::vector<CColonneSerie>* columns, const bool* showAllFlag) const
{
    if (columns == nullptr)
        return;
    const bool all = showAllFlag != nullptr && *showAllFlag;
    const CConfigSortie& c = g_ConfigSortie;
    auto add = [&](CColonneSerie col, bool condition) {
        col.shown = all || condition;
        columns->push_back(std::move(col));
    };

    // The varied parameter under the one name its charts and files give it.
    const std::string name = SeriesParameterName(c.nSeriesParam1, StoneColumns());
    add(Column(name.empty() ? c.sSeriesParam1 : name, SeriesParameterUnit(c.nSeriesParam1), true), true);

    if (DeepPiles()) {
        const bool fz = (c.bCpPieuPressioFZ && Pressio()) || (c.bCpPieuPenetroFZ && Penetro());
        const bool c62 = (c.bCpPieuPressioFasc62Compr && Pressio()) || (c.bCpPieuPenetroFasc62Compr && Penetro());
        const bool t62 = (c.bCpPieuPressioFasc62Trac && Pressio()) || (c.bCpPieuPenetroFasc62Trac && Penetro());
        const bool cnf = (c.bCpPieuPressioEC7Compr && Pressio()) || (c.bCpPieuPenetroEC7Compr && Penetro());
        const bool tnf = (c.bCpPieuPressioEC7Trac && Pressio()) || (c.bCpPieuPenetroEC7Trac && Penetro());
        const bool concrete = g_FondationProf.bVerifierBeton;
        const int pileCase = PileCase(pileModelFinal);
        if (pileCase == 0)
            return;
        switch (pileCase) {
        case 1:
            add(Column(TextId(32229), "MPa", false), c.bCpPieuPressioFZ);
            add(Column(TextId(32230), "MN", false), c.bCpPieuPressioDTU);
            add(Column(TextId(32231), "MN", false), c.bCpPieuPressioDTU);
            break;
        case 2: {
            add(Column(TextId(32229), "MPa", false), fz);
            const bool shownBy[] = {c62, t62, c62, t62, c62, t62, c62, t62};
            for (int k = 0; k < 8; ++k)
                add(Column(TextIdRange(32233, 8) + k, "MN", false), shownBy[k]);
            break;
        }
        case 3:
        case 5: {
            add(Column(TextId(32229), "MPa", false), fz);
            const bool shownBy[] = {cnf, tnf, cnf, cnf, cnf, cnf, cnf, tnf, tnf, tnf, tnf, tnf};
            for (int k = 0; k < 12; ++k)
                add(Column(TextIdRange(32259, 12) + k, "MN", false), shownBy[k]);
            break;
        }
        case 4:
            add(Column(TextId(32229), "MPa", false), fz);
            for (int k = 0; k < 3; ++k)
                add(Column(TextIdRange(32271, 3) + k, "MN", false), cnf || tnf);
            break;
        default: break;
        }
        if (concrete && pileCase != 5)
            add(Column(TextId(32258), "MN", true), true);
        add(Column(TextId(32232), "mm", false), pileCase == 1 ? c.bCpPieuPressioFZ : fz);
    } else if (StoneColumns()) {
        // The bearing of the columns' method named as the series chart names it, in kPa as the pages
        // give it. A series computes the one bearing method and the one settlement method of its mode,
        // and draws them, whatever the single calculation's display choices: the table shows both
        // columns, each the method's value or "-" where the method gives none for the columns' placement
        // (the run says so).
        if (c.g_standard == 6)
            add(Column(TextId(36142), "kPa", true), true);
        else if (c.g_standard == 7)
            // FHWA: the composite allowable pressure of columns and soil, the value its curve draws.
            add(Column(TextId(36114), "kPa", true), true);
        else
            add(Column(TextId(36113), "kPa", true), true);
        add(Column(TextId(32243), "cm", true), true);
    } else if (Inclusions()) {
        add(Column(TextId(32244), "MPa", true), true);
        add(Column(TextId(32245), "cm", true), true);
    } else if (Footing()) {
        const bool cases = FootingHasLoadCases();
        if (c.g_standard == 10 && c.nRefStressMethod == 1)
            add(Column("σv;d", "kPa", true), true);
        else
            add(Column(TextId(32246), "kPa", true), true);
        if (LoadColumns()) {
            add(Column("Vd", "kN", true), true);
            add(Column("Hd", "kN", true), true);
        }
        const int code = c.g_standard;
        auto sptColumns = [&](bool b) {
            if (cases) {
                add(Column(TextId(32284), "MPa", false), b);
            } else {
                add(Column(TextId(32247), "MPa", false), b);
                add(Column(TextId(32248), "MPa", false), b);
            }
        };
        if (c.g_testKind == 2 || c.g_testKind == 3) {
            const bool b = c.g_testKind == 2
                               ? (code == 1 && c.bCpSemSPTMeyerhoff) || (code == 2 && c.bCpSemSPTMeyerhoffRad)
                               : (code == 5 && c.bCpSemPenetroDynDTU) || (code == 1 && c.bCpSemPenetroDynMeyerhoff) ||
                                     (code == 2 && c.bCpSemPenetroDynMeyerhoffRad);
            sptColumns(b);
            bool s = all;
            switch (c.nSettlementMethod) {
            case 2: s = true; break;
            case 3: s = c.bTassSemPenetroDynBurland; break;
            case 4: s = c.bTassSemPenetroDynTP; break;
            case 5: s = c.bTassSemPenetroDynPB; break;
            case 6: s = c.bTassSemPenetroDynAlpan; break;
            default: break;
            }
            add(Column(TextId(32245), "cm", false), s);
        } else if (Pressio() || Penetro() || Cphi()) {
            if (code == 10) {
                const bool b = (c.bCpSemPressioFasc62 && Pressio()) || (c.bCpSemPenetroStatFasc62 && Penetro()) || (c.bCpSemTradDTU && Cphi());
                if (cases) {
                    if (c.nRefStressMethod == 0)
                        add(Column("Rv;d", "kN", false), b);
                    else
                        add(Column("σR;d", "kPa", false), b);
                    add(Column("Rh;d", "kN", false), c.bCpSemPressioGlissement);
                    add(Column(TextId(32278), "", false), c.bCpSemPressioRenversement);
                } else {
                    add(Column(TextId(36159), "kN", false), b);
                    add(Column(TextId(49603), "kN", false), b);
                    add(Column(TextId(49604), "kN", false), b);
                }
                if (Pressio())
                    add(Column(TextId(32280), "cm", false), c.bTassSemPressioFasc62);
                if (Penetro())
                    add(Column(TextId(32283), "cm", false), c.bTassSemPenetroStatSchmertmannModif);
                if (Pressio() || Penetro()) {
                    add(Column(TextId(32276), "cm", false), c.bTassSemPressioYoung);
                    if (g_DonneesGenerales.dModuleSousFondation > 0.0)
                        add(Column(TextId(32277), "cm", false), c.bTassSemPressioRaideur);
                }
            } else if (code == 5 || (code == 3 && !Cphi())) {
                const bool b = code == 5 ? (c.bCpSemPressioDTU && Pressio()) || (c.bCpSemPenetroStatDTU && Penetro()) || (c.bCpSemTradDTU && Cphi())
                                         : (c.bCpSemPressioFasc62 && Pressio()) || (c.bCpSemPenetroStatFasc62 && Penetro());
                sptColumns(b);
                const int m = c.nSettlementMethod;
                const bool s = (c.bTassSemPressioFasc62 && Pressio()) ||
                               (Penetro() && ((m == 2 && c.bTassSemPenetroStatMeyerhoff) || (m == 11 && c.bTassSemPenetroStatSchmertmannModif) ||
                                              (m == 1 && c.bTassSemPenetroStatSchmertmann)));
                add(Column(TextId(32245), "cm", false), s);
            }
        }
    }
}

void CFeuilleResultatSerie::AppendStepValues(const int* stepIndex, const int* caseIndexPtr, std::vector<CColonneSerie>* columns) const
{
    if (columns == nullptr || columns->size() < 2)
        return;
    const CFeuilleResultat* r = stepIndex != nullptr ? StepRecord(*stepIndex) : nullptr;
    std::vector<CCelluleSerie> row;
    if (r != nullptr) {
        const CConfigSortie& c = g_ConfigSortie;
        const int ci = caseIndexPtr != nullptr ? *caseIndexPtr : 0;
        auto num = [&](double v) { row.push_back(CCelluleSerie::Number(v)); };
        if (DeepPiles()) {
            const int pileCase = PileCase(pileModelFinal);
            const bool concrete = g_FondationProf.bVerifierBeton;
            auto settlement = [&](int textId, double value) {
                row.push_back(r->bTassementCalcule ? CCelluleSerie::Number(value) : CCelluleSerie::Text(GetText(textId)));
            };
            switch (pileCase) {
            case 1:
                num(r->dTassementCharge);
                num(r->dQadmElsQp);
                num(r->dQadmEluFond);
                if (concrete)
                    num(r->dResistanceMateriauEls);
                settlement(TextId(37239), r->dTassementPieu);
                break;
            case 2:
                for (double v : {r->dTassementCharge, r->dQadmEluFond, r->dQadmTracEluFond, r->dQadmEluAcc, r->dQadmTracEluAcc, r->dQadmElsQp,
                                 r->dQadmTracElsQp, r->dQadmElsRare, r->dQadmTracElsRare})
                    num(v);
                if (concrete)
                    num(r->dResistanceMateriauEls);
                settlement(TextId(32257), r->dTassementPieu);
                break;
            case 3:
            case 5:
                if (pileCase == 3)
                    num(r->dTassementCharge);
                else
                    row.push_back(NumberAt(r->vTassementChargeSondage, 0));
                for (double v : {r->dRccrk, r->dRtcrk, r->dRcdEluFond, r->dRcdEluAcc, r->dRcdEluSism, r->dRccrdCar, r->dRccrdQp, r->dRtdEluFond,
                                 r->dRtdEluAcc, r->dRtdEluSism, r->dRtcrdCar, r->dRtcrdQp})
                    num(v);
                if (pileCase == 3) {
                    if (concrete)
                        num(r->dResistanceMateriauEls);
                    settlement(TextId(32257), r->dTassementPieu);
                } else {
                    // The mean over the soundings whose curve was completed; none: not a number.
                    row.push_back(std::isfinite(r->dPieuModeleMoyenne) ? CCelluleSerie::Number(r->dPieuModeleMoyenne)
                                                                       : CCelluleSerie::Text(GetText(TextId(37239))));
                }
                break;
            case 4: {
                const int k = PileSounding(pileSoundingShown);
                row.push_back(NumberAt(r->vTassementChargeSondage, k));
                row.push_back(NumberAt(r->vRsSondage, k));
                row.push_back(NumberAt(r->vRbSondage, k));
                const bool both = k >= 0 && static_cast<std::size_t>(k) < r->vRsSondage.size() && static_cast<std::size_t>(k) < r->vRbSondage.size();
                row.push_back(both ? CCelluleSerie::Number(r->vRsSondage[static_cast<std::size_t>(k)] + r->vRbSondage[static_cast<std::size_t>(k)])
                                   : CCelluleSerie::Missing());
                if (concrete)
                    num(r->dResistanceMateriauEls);
                // The settlement of this sounding's own curve (the record's is the last sounding's).
                const bool settled = k >= 0 && static_cast<std::size_t>(k) < r->vbTassementCalculeSondage.size() &&
                                     r->vbTassementCalculeSondage[static_cast<std::size_t>(k)];
                row.push_back(settled ? NumberAt(r->vTassementPieuSondage, k) : CCelluleSerie::Text(GetText(TextId(32257))));
                break;
            }
            default: break;
            }
        } else if (StoneColumns()) {
            // A method without a result for the columns' placement shows "-", never a 0 that would read
            // as one.
            const bool underFooting = g_ColonneBallastees.bSousSemelle;
            if (ColumnBearingOf(c.g_standard, underFooting) == ColumnBearing::None)
                row.push_back(CCelluleSerie::Missing());
            else
                num(ColumnBearingKPa(*r, c.g_standard, underFooting));
            switch (ColumnSettlementComputed(c.nSettlementMethod, underFooting) ? c.nSettlementMethod : 0) {
            case 10: num(r->dTassementTotalColonnes * 100.0); break;
            case 9: row.push_back(NumberAt(r->vTassBurland, 0, 100.0)); break;
            case 8: row.push_back(underFooting ? CCelluleSerie::Number(r->dSRun3Page) : NumberAt(r->vTassAlpan, 0, 100.0)); break;
            case 7:
                // Under a footing, columns beyond Priebe's group chart have no settlement: why, in its place.
                if (underFooting && r->bPriebeSemelleHorsAbaque)
                    row.push_back(CCelluleSerie::Text(PriebeOutsideChartText(*r, g_ColonneBallastees.nNbColonnes)));
                else
                    num((underFooting ? r->dSTotalColonnes : r->dSfColonnes) * 100.0);
                break;
            default: row.push_back(CCelluleSerie::Missing()); break;
            }
        } else if (Inclusions()) {
            // Both come from the load transfer, which runs with the load-settlement option only: without
            // it they are "non calculé", never the zeros the record holds.
            if (c.bCpPieuPressioFZ) {
                num(r->dContrainteInclusion / 1000.0);
                num(r->dTassementPieu / 10.0); // the load transfer gives the head settlement in mm
            } else {
                row.push_back(CCelluleSerie::Text(GetText(TextId(47800))));
                row.push_back(CCelluleSerie::Text(GetText(TextId(47800))));
            }
        } else if (Footing()) {
            const bool cases = FootingHasLoadCases();
            const int code = c.g_standard;
            const std::vector<double>& sigma = code == 10 ? r->vQRefBiax : r->vQRef;
            row.push_back(Number4At(sigma, ci));
            if (LoadColumns()) {
                row.push_back(Number4At(r->vChargeVerticaleSerie, ci));
                row.push_back(Number4At(r->vChargeHorizontaleSerie, ci));
            }
            auto bearing = [&](const std::vector<double>& list) {
                if (cases) {
                    row.push_back(NumberAt(list, ci));
                } else {
                    row.push_back(NumberAt(list, 0));
                    row.push_back(NumberAt(list, 1));
                }
            };
            const int si = cases ? ci : 0;
            // Outside NF P 94-262 an ultimate case has no settlement: its cell says so, as its page does.
            const bool ultimate = cases && g_Fondation.SettlementNotComputedAtUltimate(code, ci);
            auto settlement = [&](CCelluleSerie cell) {
                row.push_back(ultimate ? CCelluleSerie::Text(GetText(kSettlementNotComputedUltimateText)) : std::move(cell));
            };
            if (c.g_testKind == 2 || c.g_testKind == 3) {
                if (c.g_testKind == 2) {
                    if (code == 1)
                        bearing(r->vQAdm);
                    else if (code == 2)
                        bearing(r->vQAdmRadier);
                } else {
                    if (code == 5)
                        bearing(r->vQAdm);
                    else if (code == 1)
                        bearing(r->vQAdmMeyerhoffPeneDyn);
                    else if (code == 2)
                        bearing(r->vQAdmRadier);
                }
                // A column without a cell for this standard keeps its place: "-" below.
                if (row.size() < (LoadColumns() ? 3u : 1u) + (cases ? 1u : 2u))
                    row.resize((LoadColumns() ? 3u : 1u) + (cases ? 1u : 2u), CCelluleSerie::Missing());
                // A method outside its range gives no settlement for the step: "-", as a missing value.
                auto spt = [&](SptSettlementMethod method) {
                    return SptSettlementNotGiven(*r, method, static_cast<std::size_t>(std::max(si, 0)))
                               ? CCelluleSerie::Missing()
                               : NumberAt(SptSettlements(*r, method), si);
                };
                switch (c.nSettlementMethod) {
                case 2: settlement(NumberAt(r->vTassMeyerhof, si)); break;
                case 3: settlement(spt(SptSettlementMethod::Burland)); break;
                case 4: settlement(spt(SptSettlementMethod::TerzaghiPeck)); break;
                case 6: settlement(spt(SptSettlementMethod::Alpan)); break;
                case 5: settlement(spt(SptSettlementMethod::PeckBazaraa)); break;
                default: break;
                }
            } else if (code == 10 && (Pressio() || Penetro() || Cphi())) {
                if (cases) {
                    row.push_back(Number4At(c.nRefStressMethod == 0 ? r->vRvdEC7 : r->vQdEC7, ci, 1000.0));
                    const int situation = ci < static_cast<int>(g_Fondation.vSituation.size()) ? g_Fondation.vSituation[static_cast<std::size_t>(ci)] : -1;
                    row.push_back(situation >= 3 && situation <= 5 ? Number4At(r->vRhdEC7, ci) : CCelluleSerie::Text(GetText(37008)));
                    const bool ok = ci < static_cast<int>(r->vnExcentriciteOk.size()) && r->vnExcentriciteOk[static_cast<std::size_t>(ci)] == 1;
                    row.push_back(CCelluleSerie::Text(GetText(ok ? TextId(32281) : TextId(32282))));
                } else {
                    for (double k : {2.76, 1.68, 1.44}) {
                        if (r->vAireEffective.empty() || r->vQNetEC7.empty() || r->vAire.empty())
                            row.push_back(CCelluleSerie::Missing());
                        else
                            row.push_back(CCelluleSerie::Number4((r->vAireEffective[0] * r->vQNetEC7[0] / k + r->dQ0 * r->vAire[0]) * 1000.0));
                    }
                }
                if (Pressio())
                    row.push_back(NumberAt(r->vTassMenardEls, ci));
                if (Penetro())
                    row.push_back(NumberAt(r->vTassSchmertmannModifEff, ci));
                if (Pressio() || Penetro()) {
                    row.push_back(NumberAt(r->vTassElastique, ci));
                    if (g_DonneesGenerales.dModuleSousFondation > 0.0) {
                        const bool can = !r->vAireEffective.empty() && ci < static_cast<int>(sigma.size()) && r->dRaideurVerticale != 0.0;
                        row.push_back(can ? CCelluleSerie::Number4(r->vAireEffective[0] * sigma[static_cast<std::size_t>(ci)] * 0.001 /
                                                                   r->dRaideurVerticale * 100.0)
                                          : CCelluleSerie::Missing());
                    }
                }
            } else if (code == 5 || (code == 3 && !Cphi())) {
                if (code == 5)
                    bearing(Cphi() ? r->vQAdm : r->vQAdmDTU);
                else
                    bearing(r->vQAdm);
                if (Pressio())
                    settlement(NumberAt(r->vTassMenard, si));
                else if (Penetro()) {
                    switch (c.nSettlementMethod) {
                    case 2: settlement(NumberAt(r->vTassMeyerhof, si)); break;
                    case 11: settlement(NumberAt(r->vTassSchmertmannModif, si)); break;
                    case 1: settlement(NumberAt(r->vTassMenard, si)); break;
                    default: break;
                    }
                }
            }
        }
    }
    // One cell per result column for every row: a step the run did not record and a value a rule does
    // not give show "-", so that the cells of a row never slide under another row.
    for (std::size_t k = 1; k < columns->size(); ++k)
        (*columns)[k].cells.push_back(k - 1 < row.size() ? row[k - 1] : CCelluleSerie::Missing());
}
