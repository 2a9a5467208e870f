#include "tarvane/run/SeriesRun.h"

#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/CalculFondProf.h"
#include "tarvane/calc/deep/CalculInclRig.h"
#include "tarvane/calc/deep/StoneColumnCalcul.h"
#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/calc/shallow/Calcul.h"
#include "tarvane/model/OutputTexts.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/SeriesStep.h"
#include "tarvane/model/StoneColumnMethods.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/run/HeadedMessages.h"
#include "tarvane/run/PileModelRun.h"
#include "tarvane/run/RunSupport.h"
#include "tarvane/run/SeriesCharts.h"
#include "tarvane/run/SeriesParameters.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace {

bool IsCatalogueCode(int code)
{
    return (code >= kSeriesParamE && code <= kSeriesParamAlpha) || code == kSeriesParamBase;
}

} // namespace

double SeriesPlan::FirstValue(int j) const
{
    if (j <= 0 || n <= 0)
        return first;
    if (j >= n)
        return last;
    // A table value from the step itself, the others from the computed step: never a sum of steps.
    const double x = j % c == 0 ? first + static_cast<double>(j / c) * step : first + j * h;
    return SeriesRounded(x, std::max(std::fabs(first), std::fabs(last)));
}

double SeriesPlan::SecondValue(int i) const
{
    if (i <= 0 || m <= 1)
        return secondFirst;
    if (i >= m - 1)
        return secondLast;
    return SeriesRounded(secondFirst + i * secondStep, std::max(std::fabs(secondFirst), std::fabs(secondLast)));
}

bool PlanSeries(const CConfigSortie& config, SeriesPlan& plan, std::string& message)
{
    plan = SeriesPlan();
    if (!IsCatalogueCode(config.nSeriesParam1)) {
        message = FormatText(10294, config.sSeriesParam1);
        return false;
    }
    const double lo = config.dSeriesMin1;
    const double hi = config.dSeriesMax1;
    const double step = config.dSeriesTableStep;
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(step)) {
        message = FormatText(10290, lo, hi, step);
        return false;
    }
    const double range = hi - lo;
    plan.first = lo;
    plan.last = range != 0.0 ? hi : lo;
    double count = 0.0; // n, as a double until it is known to fit
    if (range != 0.0) {
        if (step == 0.0) {
            message = FormatText(10291);
            return false;
        }
        // About a hundred computed values per range whatever the table step; a table step finer than
        // a hundredth of the range computes its own values only.
        double c = SeriesValuesPerStep(step, range);
        if (std::fabs(c) < 1.0)
            c = (step / range) < 0.0 ? -1.0 : 1.0;
        if (!std::isfinite(c) || std::fabs(c) > kMaxSeriesRuns) {
            message = FormatText(10293, kMaxSeriesRuns);
            return false;
        }
        plan.c = static_cast<int>(c);
        plan.step = step;
        plan.h = step / c;
        bool endsBetween = false;
        count = SeriesWholeSteps(range, plan.h, endsBetween);
        if (endsBetween)
            count += 1.0; // the typed end, after the last whole step
        if (!std::isfinite(count) || count < 0.0 || count + 1.0 > kMaxSeriesRuns) {
            message = FormatText(10293, kMaxSeriesRuns);
            return false;
        }
        plan.n = static_cast<int>(count);
    }
    if (config.bSeriesParam2) {
        if (!IsCatalogueCode(config.nSeriesParam2)) {
            message = FormatText(10294, config.sSeriesParam2);
            return false;
        }
        const double lo2 = config.dSeriesMin2;
        const double hi2 = config.dSeriesMax2;
        const double step2 = config.dSeriesStep2;
        if (!std::isfinite(lo2) || !std::isfinite(hi2) || !std::isfinite(step2)) {
            message = FormatText(10290, lo2, hi2, step2);
            return false;
        }
        double m = 0.0;
        if (step2 > 0.0 && hi2 >= lo2) {
            bool endsBetween = false;
            m = SeriesWholeSteps(hi2 - lo2, step2, endsBetween) + (endsBetween ? 2.0 : 1.0);
        }
        if (!(m >= 1.0)) {
            message = FormatText(10292, lo2, hi2, step2);
            return false;
        }
        if (!std::isfinite(m) || (count + 1.0) * m > kMaxSeriesRuns) {
            message = FormatText(10293, kMaxSeriesRuns);
            return false;
        }
        plan.m = static_cast<int>(m);
        plan.secondFirst = lo2;
        plan.secondLast = m > 1.0 ? hi2 : lo2;
        plan.secondStep = step2;
    }
    return true;
}

namespace {

// The load components of the shallow cases when the load or its inclination is varied.
void SetShallowLoadComponents(const SeriesContext& ctx, const CFondation& projectFooting, SeriesWorkingCopies& w,
                              CFeuilleResultat& res)
{
    const bool q = ctx.p1 == kSeriesParamQ || ctx.p2 == kSeriesParamQ;
    const bool delta = ctx.p1 == kSeriesParamDelta || ctx.p2 == kSeriesParamDelta;
    if (!q && !delta)
        return;
    const bool deltaWithoutQ = (ctx.p1 == kSeriesParamDelta && ctx.p2 != kSeriesParamQ) ||
                               (ctx.p2 == kSeriesParamDelta && ctx.p1 != kSeriesParamQ);
    const bool noLoads = !projectFooting.bChargesSaisies || projectFooting.GetLoadCaseCount() == 0;
    CFondation& f = w.footing;
    const std::size_t cases = static_cast<std::size_t>(f.GetLoadCaseCount());
    res.vChargeVerticaleSerie.resize(cases, 0.0);
    res.vChargeHorizontaleSerie.resize(cases, 0.0);
    const auto at = [](const std::vector<double>& v, std::size_t k) { return k < v.size() ? v[k] : 0.0; };
    for (std::size_t k = 0; k < cases; ++k) {
        const double radians = f.vInclinaison[k] * M_PI / 180.0;
        if (noLoads && deltaWithoutQ) {
            // The serviceability design resistance of the case (MN), in kN, carried at the inclination.
            if (res.vQRef.size() <= k)
                res.vQRef.resize(k + 1, 0.0);
            res.vQRef[k] = at(res.vQAdm, k) * 1000.0;
            const double area = f.nForme == 2 ? at(res.vAire, k) : at(res.vAireEffective, k);
            const double resistance = area * at(res.vQNetEC7, k) / 2.76 + at(res.vAire, k) * res.dQ0;
            const double cosine = std::cos(radians);
            if (cosine != 0.0)
                f.vCharge[k] = 1000.0 * resistance / cosine;
        }
        res.vChargeVerticaleSerie[k] = f.vCharge[k] * std::cos(radians);
        res.vChargeHorizontaleSerie[k] = f.vCharge[k] * std::sin(radians);
    }
}

class SeriesRunner {
public:
    SeriesRunner(CCalcul& calcul, CalculationRunHost& host) : calcul_(calcul), host_(host) {}

    bool Run()
    {
        CFeuilleResultat& res = g_FeuilleResultat;
        res.ResetResults();
        std::string why;
        if (!PlanSeries(g_ConfigSortie, plan_, why)) {
            WarnText(10290, why);
            return false;
        }
        if (!ChooseMode())
            return false;

        // Everything a cancel or a failure puts back.
        const CFondationProf pileBackup = g_FondationProf;
        const auto soundingIndices = g_currentSounding;
        const auto imposedIndices = g_currentImposedValues;
        const int proSounding = g_StockApprProba.nIndiceSondage;
        const int settlementMethod = g_ConfigSortie.nSettlementMethod;
        const int standard = g_ConfigSortie.g_standard;
        std::vector<CFeuilleResultat> previousCopies = std::move(g_extraResults);
        const int previousCount = g_extraResultCount;

        const bool ok = RunAll();

        g_FondationProf = pileBackup;
        // Rigid inclusions are computed under NF P 94-262 whatever the mode says; the mode keeps its own.
        g_ConfigSortie.g_standard = standard;
        if (ok)
            return true;
        g_currentSounding = soundingIndices;
        g_currentImposedValues = imposedIndices;
        g_StockApprProba.nIndiceSondage = proSounding;
        g_ConfigSortie.nSettlementMethod = settlementMethod;
        g_extraResults = std::move(previousCopies);
        g_extraResultCount = previousCount;
        return false;
    }

private:
    bool ChooseMode()
    {
        const CConfigSortie& config = g_ConfigSortie;
        ctx_.module = g_calcModule;
        ctx_.test = config.g_testKind;
        ctx_.standard = config.g_standard;
        ctx_.structure = config.g_foundationKind;
        ctx_.curveChoice = config.nSeriesCurve;
        ctx_.refStressMethod = config.nRefStressMethod;
        ctx_.p1 = config.nSeriesParam1;
        ctx_.p2 = config.bSeriesParam2 ? config.nSeriesParam2 : 0;
        ctx_.n = plan_.n;
        ctx_.m = plan_.m;
        ctx_.min1 = config.dSeriesMin1;
        ctx_.max1 = config.dSeriesMax1;
        for (int i = 0; i < plan_.m; ++i)
            ctx_.second.push_back(plan_.SecondValue(i));
        CProjet& project = CurrentProject();
        if (ctx_.module == 0) {
            if (ctx_.test < 0 || ctx_.test > 4 || ctx_.structure != 0) {
                // Embankments answer no to the footing operations; oedometric data have no series.
                platform::ShowMessage(10270, platform::MessageIcon::Warning);
                return false;
            }
            ctx_.kind = SeriesKind::Shallow;
            if (const CValPressio* s = CurrentSoundingOf(project, SoundingKindOfMode(0, ctx_.test, 0)))
                work_.sounding = *s;
            const CFondation& f = g_Fondation;
            ctx_.perCase = f.bChargesSaisies && f.GetLoadCaseCount() >= 1;
            ctx_.loadCases = ctx_.perCase ? f.GetLoadCaseCount() : 1;
            if (ctx_.perCase) {
                const ScopedOutputTexts pageTexts;
                for (int k = 0; k < ctx_.loadCases; ++k) {
                    ctx_.settlementNotComputed.push_back(f.SettlementNotComputedAtUltimate(ctx_.standard, k) ? 1 : 0);
                    ctx_.loadCaseNames.push_back(f.GetLoadCaseName(ctx_.standard, k, ctx_.structure));
                }
            }
        } else if (ctx_.structure == 3) {
            if (ctx_.test != 0 && ctx_.test != 1 && ctx_.test != 4) {
                platform::ShowMessage(10270, platform::MessageIcon::Warning);
                return false;
            }
            ctx_.kind = IsPileModelMode() ? SeriesKind::PileModel : SeriesKind::Pile;
            const int kind = SoundingKindOfMode(1, ctx_.test, 3);
            if (const CValPressio* s = CurrentSoundingOf(project, kind))
                work_.sounding = *s;
            if (ctx_.test != 4) {
                work_.imposed = CurrentImposedValuesOf(project, kind);
                ctx_.soundings = static_cast<int>(g_DonneesGenerales.GetSoundings(kind).size());
            }
            ctx_.material = g_FondationProf.bVerifierBeton;
        } else if (ctx_.structure == 2 || ctx_.structure == 4) {
            // Stone columns and rigid inclusions are computed from pressuremeter data only.
            if (ctx_.test != 0) {
                platform::ShowMessage(10270, platform::MessageIcon::Warning);
                return false;
            }
            if (ctx_.structure == 2) {
                ctx_.kind = SeriesKind::StoneColumns;
                ctx_.underFooting = g_ColonneBallastees.bSousSemelle;
            } else {
                ctx_.kind = SeriesKind::RigidInclusions;
            }
            // A parameter the structure does not use would run the same calculation a hundred times and
            // draw a flat curve, as if it had no effect: refused before any run.
            for (const auto& [code, name] : {std::pair{ctx_.p1, &config.sSeriesParam1},
                                             std::pair{ctx_.p2, &config.sSeriesParam2}}) {
                if (code != 0 && !SeriesParameterApplies(ctx_.kind, code)) {
                    WarnText(10289, FormatText(10289, name->empty() ? GetText(code) : *name));
                    return false;
                }
            }
            if (ctx_.kind == SeriesKind::StoneColumns) {
                // The methods chosen for the columns' placement: a series whose two methods give no
                // result would be a table of nothing; one without one of them says so and shows "-".
                const bool bearing = ColumnBearingOf(ctx_.standard, ctx_.underFooting) != ColumnBearing::None;
                const bool settlement = ColumnSettlementComputed(config.nSettlementMethod, ctx_.underFooting);
                if (!bearing && !settlement) {
                    platform::ShowMessage(46503, platform::MessageIcon::Warning);
                    return false;
                }
                if (!bearing || !settlement)
                    platform::ShowMessage(46502, platform::MessageIcon::Warning);
            }
            const int kind = SoundingKindOfMode(1, 0, ctx_.structure);
            if (const CValPressio* s = CurrentSoundingOf(project, kind))
                work_.sounding = *s;
            if (ctx_.kind == SeriesKind::RigidInclusions)
                work_.imposed = CurrentImposedValuesOf(project, kind);
        } else {
            ctx_.kind = SeriesKind::Nothing;
        }
        if (ctx_.soundings < 1)
            ctx_.soundings = 1;
        work_.footing = g_Fondation;
        work_.pile = g_FondationProf;
        work_.columns = g_ColonneBallastees;
        work_.columnLoad = g_ChargeColBal;
        work_.inclusion = g_InclusionRigide;
        if (ctx_.kind == SeriesKind::RigidInclusions)
            work_.inclusion.EvaluateSectionFormulas(); // as the detailed calculation does before it runs
        project_ = work_;
        return true;
    }

    bool RunAll()
    {
        CFeuilleResultat& res = g_FeuilleResultat;
        SetUpSeriesCharts(res, ctx_);
        if (ctx_.p1 == kSeriesParamAlpha || ctx_.p2 == kSeriesParamAlpha)
            work_.sounding.bValeurUniforme = true;

        const int total = plan_.RunCount();
        g_extraResults.clear();
        g_extraResults.reserve(static_cast<std::size_t>(total));
        g_extraResultCount = total;

        int done = 0;
        for (int i = 0; i < plan_.m; ++i) {
            if (ctx_.p2 != 0) {
                const double v = plan_.SecondValue(i);
                ApplySeriesParameter(ctx_, ctx_.p2, v, true, project_, work_);
                res.dValeurParam2 = v;
            }
            StartLineCurves(res, ctx_, i);
            lastOutside_ = false;
            ResetSeriesLine(ctx_, project_, work_);
            for (int j = 0; j <= plan_.n; ++j) {
                if (host_.CancelRequested())
                    return false;
                res.dIndicePasRs = j;
                for (auto* list : {&res.vRsCumule, &res.vRsIncrement, &res.vRskCumule, &res.vRsTracCumule,
                                   &res.vRsTracIncrement, &res.vRskTracCumule})
                    list->push_back(0.0);
                const double x = plan_.FirstValue(j);
                res.dValeurParam1 = x;
                ApplySeriesParameter(ctx_, ctx_.p1, x, false, project_, work_);
                if (!CheckRun(res))
                    return false;
                // What the run says while it computes (a load-settlement curve that did not converge) names
                // its values as its checks do.
                HeadedMessages step([&] { return StepHeading(res); });
                platform::ScopedThreadUserMessages use(step);
                ForgetStepReason(); // each row is a run of its own
                if (!BearingPhase(res))
                    return false;
                CollectBearingPoint(res, ctx_, i, j, x);
                if (!SettlementPhase(res))
                    return false;
                CollectSettlementPoint(res, ctx_, g_ConfigSortie, i, j, x);
                NotePriebeOutsideChart(res);
                KeepStepCopy(res);
                host_.ReportProgress(++done, total);
            }
        }
        FinishSeriesCharts(res, ctx_);
        SayPriebeOutsideChart(total);
        // A bearing method that gives nothing for these columns and every run beyond Priebe's chart: no
        // run has a result.
        if (outsideCount_ > 0 && outsideCount_ == total &&
            ColumnBearingOf(ctx_.standard, ctx_.underFooting) == ColumnBearing::None) {
            platform::ShowMessage(49122, platform::MessageIcon::Error);
            return false;
        }
        return true;
    }

    // Columns under a footing whose settlement curve is Priebe's: the runs whose columns leave the group
    // chart, by the values of the run, consecutive ones joined ("L = 12 m à L = 15 m").
    void NotePriebeOutsideChart(const CFeuilleResultat& res)
    {
        const bool outside = PriebeFootingSettlementCounts(CurrentProject()) && res.bPriebeSemelleHorsAbaque;
        if (outside) {
            const std::string run = StepHeadingValues(res);
            if (outsideChart_.empty() || !lastOutside_)
                outsideChart_.push_back({run, std::string()});
            else
                outsideChart_.back().second = run;
            ++outsideCount_;
        }
        lastOutside_ = outside;
    }

    void SayPriebeOutsideChart(int total) const
    {
        if (outsideCount_ == 0)
            return;
        std::string runs;
        for (const auto& [first, last] : outsideChart_) {
            if (!runs.empty())
                runs += " ; ";
            runs += last.empty() ? first : FormatText(49108, first.c_str(), last.c_str());
        }
        WarnText(49105, FormatText(49105, outsideCount_, total, runs.c_str()));
    }

    // "Série de calculs, calcul à L = 2 m :", which the messages of that run start with.
    std::string StepHeading(const CFeuilleResultat& res) const
    {
        return FormatText(46500, StepHeadingValues(res).c_str());
    }

    // "L = 2 m", or "L = 2 m, B = 1 m" with a second parameter.
    std::string StepHeadingValues(const CFeuilleResultat& res) const
    {
        std::string values = SeriesValueText(ctx_.p1, res.dValeurParam1);
        if (ctx_.p2 != 0)
            values += ", " + SeriesValueText(ctx_.p2, res.dValeurParam2);
        return values;
    }

    // The run's values are refused as the single calculation with them would be: its working copies
    // are put in the project for the checks, and the project's records back after them.
    bool CheckRun(const CFeuilleResultat& res)
    {
        // The run's values name it only in a message: every run is checked.
        const std::function<std::string()> heading = [&] { return StepHeading(res); };
        CProjet& project = CurrentProject();
        const auto exchange = [&] {
            std::swap(project.Fondation, work_.footing);
            std::swap(project.FondationProf, work_.pile);
            std::swap(project.ColonneBallastees, work_.columns);
            std::swap(project.ChargeColBal, work_.columnLoad);
            std::swap(project.InclusionRigide, work_.inclusion);
        };
        exchange();
        const bool ok = CheckRunOfCopy(heading);
        exchange();
        return ok;
    }

    // The copy of run (i, j) at index i (n + 1) + j, sized to what the run wrote: the record's lists
    // hold their content only, and the series charts, which only the record itself shows, are left out
    // of the copy (they would make every copy carry the whole series). The copy carries the structure
    // the run computed on, for its notes.
    void KeepStepCopy(CFeuilleResultat& res)
    {
        CGraphique bearing = std::move(res.GraphiqueProfil);
        CGraphique settlement = std::move(res.GraphiqueTassement);
        std::vector<CGraphique> bearingPerSounding = std::move(res.vGraphiquesProfilSondage);
        std::vector<CGraphique> settlementPerSounding = std::move(res.vGraphiquesTassementSondage);
        res.GraphiqueProfil = CGraphique();
        res.GraphiqueTassement = CGraphique();
        res.vGraphiquesProfilSondage.clear();
        res.vGraphiquesTassementSondage.clear();
        g_extraResults.push_back(res);
        g_extraResults.back().pEtapeSerie = StepStructure();
        res.GraphiqueProfil = std::move(bearing);
        res.GraphiqueTassement = std::move(settlement);
        res.vGraphiquesProfilSondage = std::move(bearingPerSounding);
        res.vGraphiquesTassementSondage = std::move(settlementPerSounding);
    }

    // The structure of the run that has just computed, as it computed it: the working copies with the
    // varied parameters and what the run set on them (a load derived from the bearing capacity, the
    // pile-model method's own pile record).
    std::shared_ptr<const SeriesStep> StepStructure() const
    {
        auto step = std::make_shared<SeriesStep>();
        switch (ctx_.kind) {
        case SeriesKind::Shallow:
            step->footing = work_.footing;
            step->uniformAlpha = (ctx_.p1 == kSeriesParamAlpha || ctx_.p2 == kSeriesParamAlpha) && work_.sounding.bValeurUniforme;
            break;
        case SeriesKind::PileModel: step->pile = g_FondationProf; break;
        case SeriesKind::Pile: step->pile = work_.pile; break;
        case SeriesKind::StoneColumns:
            step->columns = work_.columns;
            step->columnLoad = work_.columnLoad;
            break;
        case SeriesKind::RigidInclusions: // no notes to print it
        case SeriesKind::Nothing: return nullptr;
        }
        return step;
    }

    bool BearingPhase(CFeuilleResultat& res)
    {
        switch (ctx_.kind) {
        case SeriesKind::Shallow:
            if (!calcul_.ComputeBearingCapacity(&res, &work_.footing, &work_.sounding, &work_.imposed,
                                                &g_DonneesGenerales))
                return false;
            SetShallowLoadComponents(ctx_, project_.footing, work_, res);
            return true;
        case SeriesKind::PileModel: {
            auto* pile = dynamic_cast<CCalculFondProf*>(&calcul_);
            if (pile == nullptr)
                return false;
            g_FondationProf = work_.pile;
            if (!RunPileCalculationPerSounding(*pile, CurrentProject()))
                return false;
            work_.pile.dChargeTassement = g_FondationProf.dChargeTassement;
            work_.pile.nChargeTassement = g_FondationProf.nChargeTassement;
            return true;
        }
        case SeriesKind::Pile: {
            auto* pile = dynamic_cast<CCalculFondProf*>(&calcul_);
            return pile != nullptr && pile->ComputePileCapacity(&res, &work_.pile, &work_.sounding, &work_.imposed,
                                                                &g_DonneesGenerales, &g_ConfigSortie);
        }
        case SeriesKind::StoneColumns: {
            auto* columns = dynamic_cast<CCalculColBal*>(&calcul_);
            return columns != nullptr &&
                   columns->ComputeColumnBearingCapacity(&res, &work_.columns, &work_.sounding, &g_SolColonneBalastee,
                                                         &work_.columnLoad, &g_DonneesGenerales);
        }
        case SeriesKind::RigidInclusions: {
            auto* inclusions = dynamic_cast<CCalculInclRig*>(&calcul_);
            if (inclusions == nullptr)
                return false;
            g_ConfigSortie.g_standard = 10;
            return ComputeRigidInclusionSteps(*inclusions, res, work_.inclusion, work_.sounding, work_.imposed,
                                              g_ConfigSortie);
        }
        case SeriesKind::Nothing: return true;
        }
        return true;
    }

    bool SettlementPhase(CFeuilleResultat& res)
    {
        switch (ctx_.kind) {
        case SeriesKind::Shallow:
            return calcul_.ComputeSettlement(&res, &work_.footing, &work_.sounding, &work_.imposed,
                                             &g_DonneesGenerales);
        case SeriesKind::PileModel: {
            auto* pile = dynamic_cast<CCalculFondProf*>(&calcul_);
            if (pile == nullptr)
                return false;
            g_FondationProf = work_.pile;
            return CombinePileSoundingResults(*pile, CurrentProject());
        }
        case SeriesKind::Pile: {
            // The Frank and Zhao laws read a pressuremeter sounding (the cone variant converts its own):
            // on c-phi data they would take the cohesion for Pl and the friction angle for Em. A c-phi
            // pile has no load-settlement curve, in a series as in a single calculation.
            if (ctx_.test == 4)
                return true;
            auto* pile = dynamic_cast<CCalculFondProf*>(&calcul_);
            return pile != nullptr && pile->RunLoadSettlementFZ(&res, &work_.pile, &work_.sounding, &work_.imposed,
                                                                &g_DonneesGenerales, &g_ConfigSortie);
        }
        case SeriesKind::StoneColumns: {
            auto* columns = dynamic_cast<CCalculColBal*>(&calcul_);
            return columns != nullptr &&
                   columns->ComputeColumnSettlement(&res, &work_.columns, &work_.sounding, &g_SolColonneBalastee,
                                                    &work_.columnLoad, &g_DonneesGenerales);
        }
        case SeriesKind::RigidInclusions:
            // The bearing phase has just run the load transfer and the checks of this run on the same
            // copies: its head settlement is the run's, and a second pass would give the same numbers.
            return true;
        case SeriesKind::Nothing: return true;
        }
        return true;
    }

    CCalcul& calcul_;
    CalculationRunHost& host_;
    SeriesPlan plan_;
    SeriesContext ctx_;
    SeriesWorkingCopies work_;
    SeriesWorkingCopies project_; // the copies as taken from the project, for the start of each line
    // The runs beyond Priebe's group chart: first and last value of each stretch of consecutive runs.
    std::vector<std::pair<std::string, std::string>> outsideChart_;
    int outsideCount_ = 0;
    bool lastOutside_ = false;
};

} // namespace

bool RunSeriesCalculation(CCalcul& calcul, CalculationRunHost& host)
{
    SeriesRunner runner(calcul, host);
    return runner.Run();
}
