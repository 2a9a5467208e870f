#include "tarvane/run/SeriesCharts.h"

#include "platform/core/NumberText.h"
#include "tarvane/drawing/CurveColour.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Geometry.h"
#include "tarvane/model/OutputTexts.h"
#include "tarvane/model/SeriesRange.h"
#include "tarvane/model/StoneColumnMethods.h"
#include "tarvane/model/TextTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr PenRef kGreenDashedPen = 25; // the material-resistance curves of a pile series

double At(const std::vector<double>& v, int i)
{
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : 0.0;
}

// The legend of a second-parameter curve, its unit, and with material curves the legends of the pair.
void SecondLegend(int code, std::string& legend, std::string& unit, std::string& bearingPair, std::string& materialPair)
{
    const std::string n = "N" + GetText(30853) + GetText(30854);
    legend = SeriesParameterSymbol(code);
    unit = SeriesParameterUnit(code);
    bearingPair.clear();
    materialPair.clear();
    switch (code) {
    case kSeriesParamB: bearingPair = "Q-B"; materialPair = n + "-B"; break;
    case kSeriesParamD: bearingPair = "Q-D"; materialPair = n + "D"; break;
    case kSeriesParamBase: bearingPair = "Q-D"; materialPair = n + legend; break;
    case kSeriesParamQ: bearingPair = "Q-Q"; materialPair = n + "-Q"; break;
    case kSeriesParamL: bearingPair = "Q-L"; materialPair = n + "-L"; break;
    default: break;
    }
}

void SizeCurves(CGraphique& chart, int count, int points)
{
    chart.vCourbes.assign(static_cast<std::size_t>(count), CCourbe());
    chart.nNbCourbes = count;
    for (CCourbe& curve : chart.vCourbes) {
        curve.nNbPoints = points;
        curve.vPoints.assign(static_cast<std::size_t>(points), CPointReel());
        curve.vnUtilise.assign(static_cast<std::size_t>(points), 1);
    }
}

CPointReel* Point(CGraphique& chart, int curve, int j)
{
    if (curve < 0 || curve >= static_cast<int>(chart.vCourbes.size()))
        return nullptr;
    CCourbe& c = chart.vCourbes[static_cast<std::size_t>(curve)];
    if (j < 0 || j >= static_cast<int>(c.vPoints.size()))
        return nullptr;
    return &c.vPoints[static_cast<std::size_t>(j)];
}

void SetOn(CGraphique& chart, int curve, int j, int on)
{
    if (curve < 0 || curve >= static_cast<int>(chart.vCourbes.size()))
        return;
    CCourbe& c = chart.vCourbes[static_cast<std::size_t>(curve)];
    if (j >= 0 && j < static_cast<int>(c.vnUtilise.size()))
        c.vnUtilise[static_cast<std::size_t>(j)] = on;
}

// Stores y at point j of a curve; a per-case gate at or below 0 stores 0 and switches the point off.
void StoreY(CGraphique& chart, int curve, int j, double y, bool gated, double gate)
{
    CPointReel* p = Point(chart, curve, j);
    if (p == nullptr)
        return;
    if (gated && !(gate > 0.0)) {
        p->dY = 0.0;
        SetOn(chart, curve, j, 0);
        return;
    }
    p->dY = y;
}

// NF P 94-261 design resistance of the first case with the factor f: A' qnet / f + A q'0 (MN).
double DesignResistance(const CFeuilleResultat& r, double f)
{
    return At(r.vAireEffective, 0) * At(r.vQNetEC7, 0) / f + At(r.vAire, 0) * r.dQ0;
}

// The unit of the settlement chart: a pile's settlement in mm, a footing's, the stone columns' and the
// rigid inclusions' in cm, as their pages and the series table give them.
bool SettlementInMillimetres(const SeriesContext& ctx)
{
    return ctx.kind == SeriesKind::Pile || ctx.kind == SeriesKind::PileModel;
}

void SetUpShallowBearingAxis(CGraphique& chart, const SeriesContext& ctx, int refStressMethod)
{
    const bool nf = ctx.standard == 10;
    if (ctx.perCase) {
        chart.sLibelleAxe = nf && refStressMethod == 1 ? std::string() : std::string("C.P.");
        chart.sUniteY = nf ? (refStressMethod == 1 ? "kPa" : "MN") : GetText(36136);
        return;
    }
    switch (ctx.curveChoice) {
    case 0:
        if (ctx.standard == 3 || ctx.standard == 5 || (ctx.test == 3 && (ctx.standard == 1 || ctx.standard == 2))) {
            chart.sLibelleAxe = GetText(31820);
            chart.bSerie = true;
        }
        break;
    case 1: chart.sLibelleAxe = GetText(31876); break;
    case 2: chart.sLibelleAxe = nf ? GetText(31878) : GetText(31877); break;
    case 3:
        if (nf)
            chart.sLibelleAxe = GetText(31879);
        break;
    default: break;
    }
    if (nf)
        chart.sUniteY = ctx.curveChoice >= 1 && ctx.curveChoice <= 3 ? std::string("MN") : GetText(36136);
    else
        chart.sUniteY = GetText(36136);
}

} // namespace

std::string SeriesValueText(int code, double value)
{
    std::string name = SeriesParameterSymbol(code);
    if (name.empty())
        name = GetText(code);
    const std::string unit = SeriesParameterUnit(code);
    // With the digits the series table writes the value with ("B = 0.8061 m", never 0.806061).
    std::string text = name + " = " + platform::SignificantFigures(value, kSeriesParameterDigits);
    return unit.empty() ? text : text + " " + unit;
}

void SetUpSeriesCharts(CFeuilleResultat& res, const SeriesContext& ctx)
{
    // The charts' titles, axis names and legends are drawn on the result pages, after the run: in the
    // pages' language, which may not be that of the windows the run is started from.
    const ScopedOutputTexts pageTexts;
    CGraphique& bearing = res.GraphiqueProfil;
    CGraphique& settlement = res.GraphiqueTassement;
    const bool deep = ctx.module == 1;
    const bool piles = ctx.kind == SeriesKind::Pile || ctx.kind == SeriesKind::PileModel;

    if (!deep) {
        SetUpShallowBearingAxis(bearing, ctx, ctx.refStressMethod);
        bearing.dValeur1 = ctx.min1;
        bearing.dValeur2 = ctx.max1;
    } else if (piles) {
        bearing.sLibelleAxe = GetText(31820);
        bearing.bSerie = true;
        bearing.sUniteY = GetText(36133);
        bearing.dValeur1 = ctx.min1;
        bearing.dValeur2 = ctx.max1;
    } else if (ctx.kind == SeriesKind::StoneColumns) {
        // The bearing method of the columns: the improved soil (6), the composite cell or the column (7, 8).
        if (ctx.standard == 6)
            bearing.sLibelleAxe = GetText(36142);
        else if (ctx.standard == 7)
            bearing.sLibelleAxe = GetText(36114);
        else if (ctx.standard == 8)
            bearing.sLibelleAxe = GetText(36113); // Priebe: the stress in the columns
        // In kPa, as the pages, the series table and the probabilistic approach give each method's result.
        bearing.sUniteY = "kPa";
        bearing.dValeur1 = ctx.min1;
        bearing.dValeur2 = ctx.max1;
    }
    settlement.sLibelleAxe = GetText(36132);
    settlement.sUniteY = SettlementInMillimetres(ctx) ? GetText(36137) : GetText(36134);
    settlement.dValeur1 = ctx.min1;
    settlement.dValeur2 = ctx.max1;
    settlement.bAxeInverse = deep;

    // The varied parameter under the name the series table, its files and the chart's title give it.
    const std::string xName = SeriesParameterName(ctx.p1, ctx.kind == SeriesKind::StoneColumns);
    const std::string xUnit = SeriesParameterUnit(ctx.p1);
    for (CGraphique* chart : {&bearing, &settlement}) {
        chart->sTitre = xName;
        chart->sSymbole = SeriesResultsFileSymbol(ctx.p1);
        chart->sUniteX = xUnit;
        chart->bTitreGras = false;
    }

    const int K = ctx.CurvesPerChart();
    const int points = ctx.n + 1;
    SizeCurves(settlement, K, points);
    SizeCurves(bearing, piles && ctx.material ? 2 * K : K, points);
    for (int c = 0; c < static_cast<int>(bearing.vCourbes.size()); ++c) {
        CCourbe& curve = bearing.vCourbes[static_cast<std::size_t>(c)];
        if (c < K) {
            curve.sNom = "Q";
        } else {
            curve.pStylo = kGreenDashedPen;
            curve.sNom = "N" + GetText(30853) + GetText(30854);
        }
    }

    if (ctx.p2 != 0) {
        std::string legend, unit, bearingPair, materialPair;
        SecondLegend(ctx.p2, legend, unit, bearingPair, materialPair);
        const bool pairs = piles && ctx.material && !bearingPair.empty();
        for (int c = 0; c < K; ++c) {
            const int k = ctx.perCase ? c / ctx.loadCases : c;
            const double value = k < static_cast<int>(ctx.second.size()) ? ctx.second[static_cast<std::size_t>(k)] : 0.0;
            // The value in the legend with the digits the series sheet names the line's value with.
            for (CGraphique* chart : {&bearing, &settlement}) {
                CCourbe& curve = chart->vCourbes[static_cast<std::size_t>(c)];
                curve.dValeur = value;
                curve.nChiffresValeur = kSeriesParameterDigits;
                curve.bOption = false;
                curve.sNom = pairs && chart == &bearing ? bearingPair : legend;
                curve.sTexte = unit;
            }
            if (piles && ctx.material) {
                CCourbe& curve = bearing.vCourbes[static_cast<std::size_t>(K + c)];
                curve.dValeur = value;
                curve.nChiffresValeur = kSeriesParameterDigits;
                curve.sTexte = unit;
                if (pairs)
                    curve.sNom = materialPair;
            }
        }
    }
    // Several curves: each is told from the others by its pen and named in the chart's key, not at its
    // end, where the ends of curves that meet would pile their names up. The curves of the lines of
    // the second parameter take a colour each (the curves of a footing's load cases take theirs at
    // the start of each line).
    if (K > 1) {
        for (CGraphique* chart : {&bearing, &settlement}) {
            chart->bCleCourbes = true;
            if (!ctx.perCase)
                for (int c = 0; c < K; ++c)
                    chart->vCourbes[static_cast<std::size_t>(c)].nCouleurStylo =
                        static_cast<int>(GetCurveColour(K + 2 - c, K + 3, 0.9).packed());
        }
    }
    if (piles) {
        res.vGraphiquesProfilSondage.assign(static_cast<std::size_t>(ctx.soundings), bearing);
        res.vGraphiquesTassementSondage.assign(static_cast<std::size_t>(ctx.soundings), settlement);
    } else {
        res.vGraphiquesProfilSondage.assign(1, CGraphique());
        res.vGraphiquesTassementSondage.assign(1, CGraphique());
    }
}

void StartLineCurves(CFeuilleResultat& res, const SeriesContext& ctx, int line)
{
    if (!ctx.perCase)
        return;
    // The load case's legend, in the pages' language as the rest of the charts.
    const ScopedOutputTexts pageTexts;
    // A colour per load case; the lines of a second parameter are told apart by their strokes (solid,
    // dashes, dots, ...), and beyond the strokes there are by a colour of their own for every curve.
    constexpr int kStrokes = 5;
    const int nW = ctx.loadCases;
    const int K = ctx.CurvesPerChart();
    const auto name = [&](CGraphique& chart) {
        for (int k = 0; k < nW; ++k) {
            const std::size_t c = static_cast<std::size_t>(line * nW + k);
            if (c >= chart.vCourbes.size())
                continue;
            CCourbe& curve = chart.vCourbes[c];
            curve.pStylo = kCurveDefaultPen;
            const platform::Colour colour = ctx.m <= kStrokes ? GetCurveColour(nW + 2 - k, nW + 3, 0.9)
                                                              : GetCurveColour(K + 2 - static_cast<int>(c), K + 3, 0.9);
            curve.nCouleurStylo = static_cast<int>(colour.packed());
            curve.nStyleStylo = line % kStrokes;
            // A curve without a legend of its own (a settlement without a second parameter) is named by
            // its load case alone, as the series sheet heads the case's table; the others by the case's
            // number before their legend.
            if (!curve.sNom.empty())
                curve.sNom = FormatText(31367, k + 1) + curve.sNom;
            else if (k < static_cast<int>(ctx.loadCaseNames.size()))
                curve.sNom = ctx.loadCaseNames[static_cast<std::size_t>(k)];
            else
                curve.sNom = FormatText(31366, k + 1);
        }
    };
    name(res.GraphiqueProfil);
    name(res.GraphiqueTassement);
    for (CGraphique& chart : res.vGraphiquesProfilSondage)
        if (!chart.vCourbes.empty())
            name(chart);
    for (CGraphique& chart : res.vGraphiquesTassementSondage)
        if (!chart.vCourbes.empty())
            name(chart);
}

namespace {

// Per-case list and gate of the shallow bearing point, with the four choice values; false when the
// combination of test and standard plots nothing.
struct ShallowBearing {
    const std::vector<double>* perCase = nullptr;
    const std::vector<double>* gate = nullptr;
    double scale = 1.0;
    double choice[4] = {0.0, 0.0, 0.0, 0.0};
    bool hasChoice[4] = {false, false, false, false};
};

bool ShallowBearingSource(const CFeuilleResultat& r, const SeriesContext& ctx, int refStressMethod, ShallowBearing& b)
{
    const auto simple = [&](const std::vector<double>& qu, const std::vector<double>& cp,
                            const std::vector<double>* gate) {
        b.perCase = &cp;
        b.gate = gate;
        b.choice[0] = At(qu, 0);
        b.choice[1] = At(cp, 0);
        b.choice[2] = At(cp, 1);
        b.hasChoice[0] = b.hasChoice[1] = b.hasChoice[2] = true;
        return true;
    };
    const int t = ctx.test;
    const int s = ctx.standard;
    if ((t == 0 || t == 1) && s == 3)
        return simple(r.vQu, r.vQAdm, &r.vIDeltaBetaFasc62);
    if ((t == 0 || t == 1) && s == 5)
        return simple(r.vQuDTU, r.vQAdmDTU, &r.vIDeltaBetaFasc62);
    if ((t == 0 || t == 1 || t == 4) && s == 10) {
        if (refStressMethod == 1) {
            b.perCase = &r.vQdEC7;
            b.scale = 1000.0;
        } else {
            b.perCase = &r.vRvdEC7;
        }
        b.gate = &r.vAireEffective;
        b.choice[0] = At(r.vQNetEC7, 0);
        b.choice[1] = DesignResistance(r, 2.76);
        b.choice[2] = DesignResistance(r, 1.68);
        b.choice[3] = DesignResistance(r, 1.44);
        for (bool& h : b.hasChoice)
            h = true;
        return true;
    }
    if (t == 1 && s == 4)
        return simple(r.vQuBowles, r.vQAdmBowles, nullptr);
    if (t == 2 && s == 1)
        return simple(r.vQu, r.vQAdm, nullptr);
    if ((t == 2 || t == 3) && s == 2)
        return simple(r.vQuRadier, r.vQAdmRadier, nullptr);
    if (t == 3 && s == 1)
        return simple(r.vQuMeyerhoffPeneDyn, r.vQAdmMeyerhoffPeneDyn, nullptr);
    if ((t == 3 || t == 4) && s == 5)
        return simple(r.vQu, r.vQAdm, nullptr);
    return false;
}

// Pile result index read by a curve choice, y then z; -1 when the choice reads nothing.
void PileChoice(int standard, int choice, int& y, int& z, bool& nf)
{
    y = z = -1;
    nf = false;
    if (standard == 3) {
        static const int ys[] = {5, 6, 8, 9, 16, 17, 18, 19, 4, 0};
        static const int zs[] = {10, 11, 13, 14, 20, 21, 23, 24, -2, -2};
        if (choice >= 0 && choice < 10) {
            y = ys[choice];
            z = zs[choice];
        }
    } else if (standard == 5) {
        static const int ys[] = {5, 9, 4};
        static const int zs[] = {10, 14, -2};
        if (choice >= 0 && choice < 3) {
            y = ys[choice];
            z = zs[choice];
        }
    } else if (standard == 10) {
        static const int ys[] = {7, 8, 0, 1, 2, 9, 10, 4, 5, 6, 11, 12};
        static const int zs[] = {-2, -2, 10, 11, 12, 13, 14, 20, 21, 22, 23, 24};
        if (choice >= 0 && choice < 12) {
            y = ys[choice];
            z = zs[choice];
            nf = true;
        }
    }
}

} // namespace

void CollectBearingPoint(CFeuilleResultat& res, const SeriesContext& ctx, int line, int j, double x)
{
    CGraphique& chart = res.GraphiqueProfil;
    const int first = ctx.perCase ? line * ctx.loadCases : line;
    const int count = ctx.perCase ? ctx.loadCases : 1;
    for (int c = first; c < first + count; ++c)
        if (CPointReel* p = Point(chart, c, j))
            p->dX = x;

    if (ctx.kind == SeriesKind::Shallow) {
        ShallowBearing b;
        if (!ShallowBearingSource(res, ctx, ctx.refStressMethod, b))
            return;
        if (ctx.perCase) {
            for (int k = 0; k < ctx.loadCases; ++k)
                StoreY(chart, first + k, j, At(*b.perCase, k) * b.scale, b.gate != nullptr,
                       b.gate != nullptr ? At(*b.gate, k) : 0.0);
        } else if (ctx.curveChoice >= 0 && ctx.curveChoice < 4 && b.hasChoice[ctx.curveChoice]) {
            StoreY(chart, line, j, b.choice[ctx.curveChoice], false, 0.0);
        }
        return;
    }
    if (ctx.kind == SeriesKind::Pile || ctx.kind == SeriesKind::PileModel) {
        int y = -1, z = -1;
        bool nf = false;
        PileChoice(ctx.standard, ctx.curveChoice, y, z, nf);
        if (y >= 0) {
            if (CPointReel* p = Point(chart, line, j)) {
                p->dY = nf ? res.GetPileResultNF(y) : res.GetPileResult(y);
                p->dZ = z >= 0 ? res.GetPileResult(z) * 1000.0 : 0.0;
            }
        }
        if (ctx.kind == SeriesKind::PileModel)
            for (CGraphique& copy : res.vGraphiquesProfilSondage)
                copy = chart;
        if (ctx.material) {
            const int K = ctx.CurvesPerChart();
            if (CPointReel* p = Point(chart, K + line, j)) {
                p->dX = x;
                p->dY = res.dResistanceMateriauEls;
                p->dZ = 0.0;
            }
        }
        return;
    }
    if (ctx.kind == SeriesKind::StoneColumns) {
        CPointReel* p = Point(chart, line, j);
        if (p == nullptr)
            return;
        // y the result of the method in kPa, as the pages give it, z the load it goes with. Only the
        // method of the improved soil (6) has a computed load; the others draw no z curve rather than a
        // line of zeros. A method without a result for the columns' placement draws nothing.
        const ColumnBearing method = ColumnBearingOf(ctx.standard, ctx.underFooting);
        p->dY = ColumnBearingKPa(res, ctx.standard, ctx.underFooting);
        p->dZ = method == ColumnBearing::TreatedGround && ctx.standard == 6 ? res.dChargeColonne / 1000.0
                                                                            : std::numeric_limits<double>::quiet_NaN();
        if (method == ColumnBearing::None)
            SetOn(chart, line, j, 0);
        return;
    }
    if (ctx.kind == SeriesKind::RigidInclusions) {
        // The inclusions plot their settlement only; their bearing chart stays at 0.
        if (CPointReel* p = Point(chart, line, j)) {
            p->dY = 0.0;
            p->dZ = 0.0;
        }
    }
}

void CollectSettlementPoint(CFeuilleResultat& res, const SeriesContext& ctx, CConfigSortie& config, int line, int j,
                            double x)
{
    CGraphique& chart = res.GraphiqueTassement;
    const int first = ctx.perCase ? line * ctx.loadCases : line;
    const int count = ctx.perCase ? ctx.loadCases : 1;
    for (int c = first; c < first + count; ++c)
        if (CPointReel* p = Point(chart, c, j))
            p->dX = x;

    if (ctx.kind == SeriesKind::Shallow) {
        const std::vector<double>* list = nullptr;
        const std::vector<double>* gate = nullptr;
        const bool nf = ctx.standard == 10;
        switch (ctx.test) {
        case 0:
            list = nf ? &res.vTassMenardEls : &res.vTassMenard;
            gate = nf ? &res.vAireEffective : &res.vIDeltaBetaFasc62;
            break;
        case 1:
            if (nf) {
                list = &res.vTassSchmertmannModifEff;
                gate = &res.vAireEffective;
            } else {
                gate = &res.vIDeltaBetaFasc62;
                if (config.nSettlementMethod == 1) {
                    list = &res.vTassMenard;
                } else if (config.nSettlementMethod == 11) {
                    list = &res.vTassSchmertmannModif;
                } else {
                    list = &res.vTassMeyerhof;
                    config.nSettlementMethod = 2;
                }
            }
            break;
        case 2:
        case 3:
            switch (config.nSettlementMethod) {
            case 3: list = &res.vTassBurland; break;
            case 5: list = &res.vTassPeckBazaraa; break;
            case 6: list = &res.vTassAlpan; break;
            default:
                list = &res.vTassTerzaghiPeck;
                config.nSettlementMethod = 4;
                break;
            }
            break;
        default:
            // c-phi data have no settlement to plot.
            for (int c = first; c < first + count; ++c)
                SetOn(chart, c, j, 0);
            return;
        }
        if (ctx.perCase) {
            for (int k = 0; k < ctx.loadCases; ++k) {
                if (ctx.SettlementNotComputed(k)) {
                    // Not a settlement the pages give: no point, and no number in the results file.
                    if (CPointReel* p = Point(chart, first + k, j))
                        p->dY = std::numeric_limits<double>::quiet_NaN();
                    SetOn(chart, first + k, j, 0);
                    continue;
                }
                StoreY(chart, first + k, j, At(*list, k), gate != nullptr, gate != nullptr ? At(*gate, k) : 0.0);
            }
        } else {
            StoreY(chart, line, j, At(*list, 0), false, 0.0);
        }
        return;
    }
    if (ctx.kind == SeriesKind::Pile || ctx.kind == SeriesKind::PileModel) {
        CPointReel* p = Point(chart, line, j);
        if (p == nullptr)
            return;
        if (ctx.test == 4) {
            // c-phi piles have no settlement to plot.
            p->dY = 0.0;
            SetOn(chart, line, j, 0);
            return;
        }
        if (ctx.test != 0) {
            p->dY = res.dTassementPieu;
            return;
        }
        if (ctx.kind == SeriesKind::PileModel) {
            for (std::size_t s = 0; s < res.vGraphiquesTassementSondage.size(); ++s) {
                CGraphique& copy = res.vGraphiquesTassementSondage[s];
                if (CPointReel* q = Point(copy, line, j)) {
                    q->dX = x;
                    q->dY = s < res.vTassementPieuSondage.size() ? res.vTassementPieuSondage[s] : 0.0;
                    SetOn(copy, line, j,
                          s < res.vbTassementCalculeSondage.size() && res.vbTassementCalculeSondage[s] ? 1 : 0);
                }
            }
        }
        p->dY = res.dTassementPieu;
        SetOn(chart, line, j, res.bTassementCalcule ? 1 : 0);
        config.nSettlementMethod = 0;
        return;
    }
    if (ctx.kind == SeriesKind::StoneColumns) {
        CPointReel* p = Point(chart, line, j);
        if (p == nullptr)
            return;
        // The settlement of the mode's method in cm (the computation gives metres, Ménard's run on the
        // improved ground centimetres); nothing drawn for a method without a result for the placement.
        const int method = config.nSettlementMethod;
        if (!ColumnSettlementComputed(method, ctx.underFooting)) {
            p->dY = 0.0;
            SetOn(chart, line, j, 0);
        } else if (!ctx.underFooting) {
            switch (method) {
            case 7: p->dY = res.dSfColonnes * 100.0; break;
            case 8: p->dY = At(res.vTassAlpan, 0) * 100.0; break;
            case 9: p->dY = At(res.vTassBurland, 0) * 100.0; break;
            default: break;
            }
        } else {
            switch (method) {
            case 7:
                // Beyond Priebe's group chart the run has no settlement to draw.
                p->dY = res.bPriebeSemelleHorsAbaque ? 0.0 : res.dSTotalColonnes * 100.0;
                if (res.bPriebeSemelleHorsAbaque)
                    SetOn(chart, line, j, 0);
                break;
            case 8: p->dY = res.dSRun3Page; break;
            case 9: p->dY = At(res.vTassBurland, 0) * 100.0; break;
            case 10: p->dY = res.dTassementTotalColonnes * 100.0; break;
            default: break;
            }
        }
        return;
    }
    if (ctx.kind == SeriesKind::RigidInclusions) {
        // The head settlement of the load transfer (mm) in cm; without the load-settlement option the
        // transfer does not run, and the point is not drawn.
        if (CPointReel* p = Point(chart, line, j))
            p->dY = res.dTassementPieu / 10.0;
        SetOn(chart, line, j, config.bCpPieuPressioFZ ? 1 : 0);
        if (CPointReel* b = Point(res.GraphiqueProfil, line, j)) {
            b->dY = 0.0;
            b->dZ = 0.0;
        }
    }
}

namespace {

// "K = ... MN/m" of a fitted line of slope s, in settlement units per kN: 1 / s kN per unit, a unit
// being `unitInMetres` m (a footing's settlements in cm, 0.01; a deep foundation's in mm, 0.001).
std::string StiffnessLabel(double slope, double unitInMetres)
{
    return platform::StringPrintf("K = %.3g MN/m", slope != 0.0 ? 1.0 / (slope * unitInMetres * 1000.0) : 0.0);
}

int FitCount(int remaining)
{
    return remaining < 12 ? 2 : remaining / 4;
}

void TrimPileSettlements(CGraphique& chart, int n)
{
    int lo = 0;
    int hi = n;
    for (const CCourbe& curve : chart.vCourbes) {
        while (lo < curve.nNbPoints && lo < static_cast<int>(curve.vPoints.size()) &&
               curve.vPoints[static_cast<std::size_t>(lo)].dY < -1000.0)
            ++lo;
        while (hi > 0 && hi < static_cast<int>(curve.vPoints.size()) &&
               curve.vPoints[static_cast<std::size_t>(hi)].dY > 1000.0)
            --hi;
    }
    if (!(lo < hi) || (lo == 0 && hi == n))
        return;
    for (CCourbe& curve : chart.vCourbes) {
        if (hi >= static_cast<int>(curve.vPoints.size()))
            continue;
        curve.vPoints = std::vector<CPointReel>(curve.vPoints.begin() + lo, curve.vPoints.begin() + hi + 1);
        curve.vnUtilise = std::vector<int>(curve.vnUtilise.begin() + lo, curve.vnUtilise.begin() + hi + 1);
        curve.nNbPoints = hi - lo + 1;
    }
}

void StiffnessLines(CGraphique& chart, double unitInMetres)
{
    // The first curve drawn: a load case without settlement (an ultimate case outside NF P 94-262) has
    // no point on the chart and no stiffness.
    const auto drawn = std::find_if(chart.vCourbes.begin(), chart.vCourbes.end(), [](const CCourbe& c) {
        for (std::size_t k = 0; k < c.vPoints.size(); ++k)
            if ((k >= c.vnUtilise.size() || c.vnUtilise[k] != 0) && std::isfinite(c.vPoints[k].dY))
                return true;
        return false;
    });
    if (drawn == chart.vCourbes.end())
        return;
    chart.nCourbeLignes = static_cast<int>(drawn - chart.vCourbes.begin());
    const CCourbe& curve = *drawn;
    const int count = std::min(curve.nNbPoints, static_cast<int>(curve.vPoints.size()));
    int i0 = 0;
    while (i0 < count && curve.vPoints[static_cast<std::size_t>(i0)].dX < 0.0)
        ++i0;
    if (i0 < count - 1) {
        const int q = FitCount(count - i0);
        const std::vector<CPointReel> points(curve.vPoints.begin() + i0, curve.vPoints.begin() + i0 + q);
        double intercept = 0.0, slope = 0.0;
        FitLinearRegression(points, q, intercept, slope);
        chart.dPente1 = slope;
        chart.nPoint1 = i0;
        chart.nOption1 = 1;
        chart.sTexteLigne1 = StiffnessLabel(slope, unitInMetres);
    }
    int i1 = count - 1;
    while (i1 >= 0 && curve.vPoints[static_cast<std::size_t>(i1)].dX > 0.0)
        --i1;
    if (i1 > 0) {
        const int q = std::min(FitCount(i1 + 1), i1 + 1);
        const std::vector<CPointReel> points(curve.vPoints.begin() + (i1 + 1 - q), curve.vPoints.begin() + i1 + 1);
        double intercept = 0.0, slope = 0.0;
        FitLinearRegression(points, q, intercept, slope);
        chart.dPente2 = slope;
        chart.nPoint2 = i1;
        chart.nOption2 = -1;
        chart.sTexteLigne2 = StiffnessLabel(slope, unitInMetres);
    }
}

} // namespace

void FinishSeriesCharts(CFeuilleResultat& res, const SeriesContext& ctx)
{
    if (ctx.kind == SeriesKind::Pile || ctx.kind == SeriesKind::PileModel)
        TrimPileSettlements(res.GraphiqueTassement, ctx.n);
    if (ctx.p1 == kSeriesParamQ)
        StiffnessLines(res.GraphiqueTassement, SettlementInMillimetres(ctx) ? 0.001 : 0.01);
}
