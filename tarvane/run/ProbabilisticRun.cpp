#include "tarvane/run/ProbabilisticRun.h"

#include "platform/core/ListText.h"
#include "platform/core/Process.h"
#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/CalculFondProf.h"
#include "tarvane/calc/deep/StoneColumnPriebe.h"
#include "tarvane/calc/shallow/Calcul.h"
#include "tarvane/drawing/CurveColour.h"
#include "tarvane/model/LoiProba.h"
#include "tarvane/model/OutputTexts.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/StoneColumnMethods.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/run/PileModelRun.h"
#include "tarvane/run/ProbabilisticMessages.h"
#include "tarvane/run/RunSupport.h"
#include "tarvane/run/ValueDomains.h"

#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace {

// Equal to the last bit (a negative zero is not a zero, a NaN is itself).
bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

double At(const std::vector<double>& v, int i)
{
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : 0.0;
}

// Coefficient (in percent) of a point of table `table` for the store's sounding `sounding`.
double Coefficient(const CStockApprProba& store, int table, int sounding, int point)
{
    const auto& lists = store.vvTables[static_cast<std::size_t>(table)];
    if (sounding < 0 || sounding >= static_cast<int>(lists.size()))
        return 0.0;
    return At(lists[static_cast<std::size_t>(sounding)], point);
}

double& ValueOf(CValPressio& s, CColonneBallastees& columns, const ProbabilisticInput& in)
{
    switch (in.parameter) {
    case 0: return columns.dDiametre;
    case 1: return columns.dModuleOedometrique;
    case 2: return columns.dAngleFrottement;
    case 3: return columns.dPlEtoile;
    case 4: return columns.dCoefRheologique;
    default: break;
    }
    if (in.column == 0)
        return s.dValeurUniforme;
    return (*s.Column(in.column))[static_cast<std::size_t>(in.point)];
}

// The mode as the approach reads it.
struct ProbaMode {
    int module = 0;
    int test = 0;
    int standard = 0;
    int structure = 0;
    int B = 0;  // bearing result choice ("Courbe à afficher")
    int M = 0;  // settlement method
    int K = 1;  // load cases
    bool footingCases = false; // the K cases are the footing's load cases (else the structure's one load)
    int law = 1;
    int bearingQuestion = 0;
    int settlementQuestion = 0;
    bool pileModel = false;
    int soundingKind = -1;
    bool columnsUnderFooting = false; // stone columns under a footing; else under a raft
    bool priebeUnderFooting = false;  // PriebeFootingSettlementCounts
};

ProbaMode ReadMode(const CProjet& p)
{
    ProbaMode m;
    const CConfigSortie& c = p.ConfigSortie;
    m.module = p.calcModule;
    m.test = c.g_testKind;
    m.standard = c.g_standard;
    m.structure = c.g_foundationKind;
    m.B = c.nSeriesCurve;
    m.M = c.nSettlementMethod;
    m.law = p.StockApprProba.nLoiSortie;
    m.bearingQuestion = p.StockApprProba.nCalculCapacite;
    m.settlementQuestion = p.StockApprProba.nCalculTassement;
    m.soundingKind = SoundingKindOfMode(m.module, m.test, m.structure);
    m.columnsUnderFooting = p.ColonneBallastees.bSousSemelle;
    m.priebeUnderFooting = PriebeFootingSettlementCounts(p);
    m.pileModel = m.module == 1 && m.structure == 3 && p.DonneesGenerales.nModelisation == 0 && m.standard == 10 &&
                  (m.test == 0 || m.test == 1);
    const CFondation& f = p.Fondation;
    if (m.module == 0 && m.structure == 0 && f.bChargesSaisies && f.GetLoadCaseCount() > 0) {
        m.K = f.GetLoadCaseCount();
        m.footingCases = true;
    }
    return m;
}

// Shallow footings, single piles, and stone columns and rigid inclusions on pressuremeter data.
bool Supported(const ProbaMode& m)
{
    if (m.module == 0)
        return m.structure == 0 && m.test >= 0 && m.test <= 4;
    if (m.structure == 2 || m.structure == 4)
        return m.test == 0;
    return m.structure == 3 && (m.test == 0 || m.test == 1 || m.test == 4);
}

// Stone columns: the bearing result of the method code (g_standard) and whether the settlement method
// M is computed, for the columns' placement.
ColumnBearing ColumnBearingOf(const ProbaMode& m)
{
    return ::ColumnBearingOf(m.standard, m.columnsUnderFooting);
}

bool ColumnSettlementComputed(const ProbaMode& m)
{
    return ::ColumnSettlementComputed(m.M, m.columnsUnderFooting);
}

// Stone columns, in kPa: Priebe's stress in the columns under a raft, else the allowable pressure of the
// treated ground, q'adm ELS: of the improved soil for COPREC-SOFFONS, the composite one of columns and
// soil for FHWA.
double ColumnBearingValue(const CFeuilleResultat& r, const ProbaMode& m)
{
    return ColumnBearingKPa(r, m.standard, m.columnsUnderFooting);
}

// Stone columns, in cm: the settlement of method M (the computations keep them in m, except the
// Menard settlement of the improved ground under a footing, in cm).
double ColumnSettlementValue(const CFeuilleResultat& r, const ProbaMode& m)
{
    if (!ColumnSettlementComputed(m))
        return 0.0;
    if (m.columnsUnderFooting) {
        switch (m.M) {
        case 7: return 100.0 * r.dSTotalColonnes;
        case 8: return r.dSRun3;
        case 9: return 100.0 * At(r.vTassBurland, 0);
        default: return 100.0 * r.dTassementTotalColonnes;
        }
    }
    switch (m.M) {
    case 7: return 100.0 * r.dSfColonnes;
    case 8: return 100.0 * At(r.vTassAlpan, 0);
    default: return 100.0 * At(r.vTassBurland, 0);
    }
}

// Columns under a footing whose settlement law is Priebe's: whether a run's columns leave the group chart
// (its settlement is then not computed), with the depth ratio they reach; -1 when they stay within it.
double PriebeOutsideChart(const CFeuilleResultat& r, const ProbaMode& m)
{
    return m.priebeUnderFooting && r.bPriebeSemelleHorsAbaque ? r.dPriebeSemelleRapportZD : -1.0;
}

// Step 5: the bearing and settlement results of every case after a run.
void Collect(const CFeuilleResultat& r, const ProbaMode& m, std::vector<double>& bearing, std::vector<double>& settlement)
{
    bearing.assign(static_cast<std::size_t>(m.K), 0.0);
    settlement.assign(static_cast<std::size_t>(m.K), 0.0);
    if (m.module == 1 && m.structure == 2) {
        bearing[0] = ColumnBearingValue(r, m);
        settlement[0] = ColumnSettlementValue(r, m);
        return;
    }
    if (m.module == 1 && m.structure == 4) {
        // The head settlement of the load transfer is in mm: shown in cm.
        settlement[0] = r.dTassementPieu / 10.0;
        return;
    }
    if (m.module == 1) {
        double b = 0.0;
        if (m.standard == 3) {
            static const int slots[] = {5, 6, 8, 9, 16, 17, 18, 19, 4, 0};
            b = m.B >= 0 && m.B < 10 ? r.GetPileResult(slots[m.B]) : r.dQu;
        } else if (m.standard == 5) {
            b = m.B == 0 ? r.GetPileResult(5) : m.B == 1 ? r.GetPileResult(9) : r.GetPileResult(4);
        } else if (m.standard == 10) {
            const double values[] = {r.dRccrk,     r.dRtcrk,     r.dRcdEluFond, r.dRcdEluAcc, r.dRcdEluSism, r.dRccrdCar,
                                     r.dRccrdQp,   r.dRtdEluFond, r.dRtdEluAcc, r.dRtdEluSism, r.dRtcrdCar,  r.dRtcrdQp};
            b = m.B >= 0 && m.B < 12 ? values[m.B] : r.dRb + r.dRs;
        }
        bearing[0] = b;
        settlement[0] = m.test == 4 ? 0.0 : r.dTassementPieu;
        return;
    }
    const bool nf = m.standard == 10;
    const std::vector<double>* perCase = nullptr;
    const std::vector<double>* settle = nullptr;
    if (m.test == 0 || m.test == 1 || m.test == 4) {
        perCase = m.standard == 3 ? &r.vQAdm : m.standard == 5 ? &r.vQAdmDTU : nf ? &r.vRvdEC7 : nullptr;
        if (m.test == 0) {
            settle = nf ? &r.vTassMenardEls : &r.vTassMenard;
        } else if (m.test == 1) {
            if (nf)
                settle = &r.vTassSchmertmannModifEff;
            else if (m.M == 1)
                settle = &r.vTassMenard;
            else if (m.M == 11)
                settle = &r.vTassSchmertmannModif;
            else if (m.M == 2)
                settle = &r.vTassMeyerhof;
        }
        if (m.K > 1) {
            for (int c = 0; c < m.K; ++c) {
                bearing[static_cast<std::size_t>(c)] = perCase ? At(*perCase, c) : 0.0;
                settlement[static_cast<std::size_t>(c)] = settle ? At(*settle, c) : 0.0;
            }
            return;
        }
        settlement[0] = settle ? At(*settle, 0) : 0.0;
        if (m.B == 0) {
            bearing[0] = nf ? At(r.vQNetEC7, 0) : m.standard == 5 ? At(r.vQuDTU, 0) : At(r.vQu, 0);
        } else if (nf && m.B >= 1 && m.B <= 3) {
            static const double gamma[] = {2.76, 1.68, 1.44};
            bearing[0] = At(r.vAireEffective, 0) * At(r.vQNetEC7, 0) / gamma[m.B - 1] + r.dQ0 * At(r.vAire, 0);
        } else if (perCase != nullptr && !nf && (m.B == 1 || m.B == 2)) {
            bearing[0] = At(*perCase, m.B - 1);
        }
        return;
    }
    // SPT and dynamic penetrometer: the bearing method in the standard code, the settlement by M.
    if (m.standard == 1)
        perCase = m.test == 2 ? &r.vQAdm : &r.vQAdmMeyerhoffPeneDyn;
    else if (m.standard == 2)
        perCase = &r.vQAdmRadier;
    switch (m.M) {
    case 3: settle = &r.vTassBurland; break;
    case 4: settle = &r.vTassTerzaghiPeck; break;
    case 5: settle = &r.vTassPeckBazaraa; break;
    case 6: settle = &r.vTassAlpan; break;
    default: break;
    }
    for (int c = 0; c < m.K; ++c) {
        bearing[static_cast<std::size_t>(c)] = perCase ? At(*perCase, c) : 0.0;
        settlement[static_cast<std::size_t>(c)] = settle ? At(*settle, c) : 0.0;
    }
}

// A pressuremeter footing is computed in its two steps (FootingSteps): a run that moves a value the
// bearing capacity of the nominal run did not read keeps that run's bearing capacity, and every run
// takes again the window means of the nominal run that its moved value does not enter.
bool InSteps(const ProbaMode& m)
{
    return m.module == 0 && m.structure == 0 && m.test == 0;
}

// One complete calculation of the mode on the current project of the calling thread, or one step of a
// footing's (the step after the bearing capacity on the record the bearing step left).
bool RunOnce(CCalcul& calcul, const ProbaMode& m, FootingSteps steps = FootingSteps::All)
{
    if (steps != FootingSteps::All) {
        if (!InSteps(m))
            return false;
        if (steps == FootingSteps::Bearing)
            g_FeuilleResultat.ResetResults();
        return RunDetailedCalculation(calcul, std::filesystem::path(), nullptr, steps);
    }
    g_FeuilleResultat.ResetResults();
    if (m.pileModel) {
        auto* pile = dynamic_cast<CCalculFondProf*>(&calcul);
        return pile != nullptr && RunPileCalculationPerSounding(*pile, CurrentProject()) &&
               CombinePileSoundingResults(*pile, CurrentProject());
    }
    if (m.module == 1 && m.structure == 3)
        g_FondationProf.EvaluateSectionFormulas();
    return RunDetailedCalculation(calcul, std::filesystem::path());
}

// Says nothing of the work in hand (the checks of the nominal data, which the runs that fail them say);
// what the program had to say meanwhile goes on to `next`.
class Unsaid : public platform::UserMessages {
public:
    explicit Unsaid(platform::UserMessages& next) : next_(next) {}
    platform::MessageAnswer Show(const platform::UserMessage& message) override
    {
        return message.aboutProgram ? next_.Show(message) : platform::DefaultAnswer(message);
    }

private:
    platform::UserMessages& next_;
};


// A law of Priebe's settlement under a footing needs every run: when the columns of one leave the group
// chart (the diameter is one of the values moved), the law is not computed. Its chart is left empty, the
// record says the approach left the chart with the deepest ratio reached, and the runs are named (true
// then).
void EmptyChart(CGraphique& chart);

bool LeavePriebeOutsideChart(CProjet& project, const ProbaMode& mode, const std::vector<double>& outsideChart)
{
    CFeuilleResultat& r = project.FeuilleResultat;
    double deepest = PriebeOutsideChart(r, mode);
    // The runs by their numbers, consecutive ones joined ("calcul 3 à calcul 8").
    std::vector<std::string> runs;
    int count = 0;
    const std::size_t n = outsideChart.size();
    for (std::size_t e = 0; e < n; ++e) {
        if (outsideChart[e] < 0.0)
            continue;
        std::size_t last = e;
        while (last + 1 < n && outsideChart[last + 1] >= 0.0)
            ++last;
        for (std::size_t k = e; k <= last; ++k)
            deepest = std::max(deepest, outsideChart[k]);
        count += static_cast<int>(last - e + 1);
        const std::string first = FormatText(49107, static_cast<int>(e) + 1);
        runs.push_back(last == e ? first
                                 : FormatText(49108, first.c_str(), FormatText(49107, static_cast<int>(last) + 1).c_str()));
        e = last;
    }
    if (deepest < 0.0)
        return false;
    EmptyChart(r.GraphiqueTassement);
    r.bPriebeSemelleHorsAbaque = true;
    r.dPriebeSemelleRapportZD = deepest;
    r.dTassPriebeSemelle = 0.0;
    r.dSTotalColonnes = 0.0;
    const int columns = project.ColonneBallastees.nNbColonnes;
    const int digits = DistinctSignificantDigits(deepest, r.dPriebeSemelleLimiteAbaque);
    if (count > 0)
        WarnText(49106, FormatText(49106, count, static_cast<int>(n), platform::JoinedList(runs).c_str()));
    else if (r.dPriebeSemelleLimiteAbaque > 0.0)
        WarnText(47802, FormatText(47802, digits, deepest, columns, digits, r.dPriebeSemelleLimiteAbaque));
    else
        WarnText(47801, FormatText(47801, kPriebeChartColumns, columns));
    return true;
}

// A worker: its own copy of the project and computation object.
struct Worker {
    CProjet project;
    std::unique_ptr<CCalcul> calcul;
};

// The legend of a result that does not vary gives it with the digits its result page writes it with:
// three significant digits (qu, q'adm, Rv;d, a pile's resistances, the columns' bearing, every
// settlement), but under NF P 94-261 four for the net pressure qnet, which the penetrometer and c-phi
// pages write so, and for the design resistance of each load case, which the load-case table gives in
// whole kN.
void TakeBearingDigits(CGraphique& chart, const ProbaMode& m)
{
    int digits = 3;
    int decimals = -1;
    if (m.module == 0 && m.standard == 10 && (m.test == 0 || m.test == 1 || m.test == 4)) {
        if (m.K > 1) {
            digits = 4;
            decimals = 3;
        } else if (m.B == 0 && m.test != 0) {
            digits = 4;
        }
    }
    for (CCourbe& curve : chart.vCourbes) {
        curve.nChiffresValeur = digits;
        curve.nDecimalesValeur = decimals;
    }
}

void FillCharts(CFeuilleResultat& res, const CFondation& footing, const ProbaMode& m,
                const std::vector<CLoiProba>& bearingLaws, const std::vector<CLoiProba>& settlementLaws,
                const CStockApprProba& store);
bool HasBearing(const ProbaMode& m);
bool HasSettlement(const ProbaMode& m);

} // namespace

std::vector<ProbabilisticInput> EnumerateProbabilisticInputs(CProjet& project, bool& supported)
{
    std::vector<ProbabilisticInput> inputs;
    const ProbaMode m = ReadMode(project);
    supported = Supported(m);
    if (!supported)
        return inputs;
    const CValPressio* sounding = CurrentSoundingOf(project, m.soundingKind);
    if (sounding == nullptr)
        return inputs;
    const CStockApprProba& store = project.StockApprProba;
    // The coefficients of the sounding computed, whatever sounding the store last showed.
    const int index = CStockApprProba::ListOfSounding(m.soundingKind, project.currentSounding[static_cast<std::size_t>(m.soundingKind)]);
    const int len = sounding->Count();
    const auto block = [&](int column, int table) {
        for (int k = 0; k < len; ++k) {
            const double value = sounding->GetValueAtPoint(k, column);
            inputs.push_back({column, k, Coefficient(store, table, index, k) / 100.0 * value});
        }
    };
    const auto uniform = [&](const std::vector<double>& coefficients) {
        inputs.push_back({0, 0, At(coefficients, index) / 100.0 * sounding->dValeurUniforme});
    };
    if (m.module == 0) {
        switch (m.test) {
        case 0:
            block(1, CStockApprProba::TAB_PRESSIO_PL);
            block(2, CStockApprProba::TAB_PRESSIO_E);
            if (sounding->bValeurUniforme)
                uniform(store.vValeurs1);
            else
                block(3, CStockApprProba::TAB_PRESSIO_ALPHA);
            break;
        case 1:
            block(1, CStockApprProba::TAB_PENETRO_1);
            block(2, CStockApprProba::TAB_PENETRO_2);
            break;
        case 2: block(1, CStockApprProba::TAB_SPT); break;
        case 3: block(1, CStockApprProba::TAB_PENEDYN); break;
        case 4:
            if (len > 0) {
                inputs.push_back({1, 0, At(store.vValeurs4, index) / 100.0 * sounding->GetValueAtPoint(0, 1)});
                inputs.push_back({2, 0, At(store.vValeurs5, index) / 100.0 * sounding->GetValueAtPoint(0, 2)});
                inputs.push_back({0, 0, At(store.vValeurs6, index) / 100.0 * sounding->dValeurUniforme});
            }
            break;
        default: break;
        }
    } else if (m.structure == 2) {
        // Stone columns: Pl, E and the sixth value of each point, alpha, the diameter, then the four
        // parameters of the column material, whose deviations are stored as such.
        block(1, CStockApprProba::TAB_COLBAL_PL);
        block(2, CStockApprProba::TAB_COLBAL_E);
        block(6, CStockApprProba::TAB_COLBAL_REM);
        if (sounding->bValeurUniforme)
            uniform(store.vValeurs2);
        else
            block(3, CStockApprProba::TAB_COLBAL_ALPHA);
        const CColonneBallastees& columns = project.ColonneBallastees;
        const auto& deviation = store.dEcartTypeColonne;
        if (columns.bDiametreConstant) {
            inputs.push_back({0, 0, deviation[0], 0});
        } else {
            // The diameter by depth, value 5 of each point, with its coefficients by point.
            for (int k = 0; k < len; ++k)
                inputs.push_back({5, k, At(store.vValeurs3, k) / 100.0 * sounding->GetValueAtPoint(k, 5)});
        }
        for (int parameter = 1; parameter <= 4; ++parameter)
            inputs.push_back({0, 0, deviation[static_cast<std::size_t>(parameter)], parameter});
    } else if (m.structure == 4) {
        // Rigid inclusions: E, then Pl (the other value the load transfer and the bearing read), then
        // alpha, which the inclusion soundings keep in value 4 (value 3 holds the soil category).
        block(2, CStockApprProba::TAB_IR_E);
        block(1, CStockApprProba::TAB_IR_PL);
        if (sounding->bValeurUniforme)
            uniform(store.vValeurs7);
        else
            block(4, CStockApprProba::TAB_IR_ALPHA);
    } else {
        switch (m.test) {
        case 0:
            block(1, CStockApprProba::TAB_PRESSIO_PROF_PL);
            block(2, CStockApprProba::TAB_PRESSIO_PROF_E);
            break;
        case 1:
            block(1, CStockApprProba::TAB_PENETRO_PROF_1);
            block(3, CStockApprProba::TAB_PENETRO_PROF_2);
            break;
        case 4:
            block(1, CStockApprProba::TAB_TRAD_PROF_C);
            block(2, CStockApprProba::TAB_TRAD_PROF_PHI);
            break;
        default: break;
        }
    }
    return inputs;
}

bool RunProbabilisticCalculation(CCalcul& calcul, CalculationRunHost& host, int threads, std::vector<char>* made)
{
    CProjet& project = CurrentProject();
    const ProbaMode mode = ReadMode(project);
    bool supported = false;
    const std::vector<ProbabilisticInput> inputs = EnumerateProbabilisticInputs(project, supported);
    if (!supported) {
        platform::ShowMessage(10270, platform::MessageIcon::Warning);
        return false;
    }
    const int N = static_cast<int>(inputs.size());
    if (N < 1) {
        platform::ShowMessage(10157, platform::MessageIcon::Warning);
        return false;
    }
    // Stone columns whose bearing or settlement method gives no result for their placement: the
    // approach draws the other curves and says why one chart stays empty; with neither, nothing would
    // be computed.
    if (mode.module == 1 && mode.structure == 2 && !HasBearing(mode) && !HasSettlement(mode)) {
        platform::ShowMessage(46504, platform::MessageIcon::Warning);
        return false;
    }
    if (mode.module == 1 && mode.structure == 2 && (!HasBearing(mode) || !HasSettlement(mode)))
        platform::ShowMessage(10276, platform::MessageIcon::Warning);
    const int K = mode.K;
    const int runs = 2 * N;
    const int soundingIndex = project.currentSounding[static_cast<std::size_t>(mode.soundingKind)];
    std::vector<std::vector<double>> bearing(static_cast<std::size_t>(K), std::vector<double>(runs, 0.0));
    std::vector<std::vector<double>> settlement(static_cast<std::size_t>(K), std::vector<double>(runs, 0.0));

    const int T = std::max(1, threads > 0 ? threads : platform::UsableCores());
    std::vector<Worker> workers(static_cast<std::size_t>(T));
    // The workers need the data, not the copies of an earlier series.
    std::vector<CFeuilleResultat> seriesCopies = std::move(project.extraResults);
    project.extraResults.clear();
    for (Worker& w : workers) {
        w.project = project;
        ScopedCurrentProject current(w.project);
        w.calcul = MakeComputationForMode();
        if (!w.calcul) {
            project.extraResults = std::move(seriesCopies);
            platform::ShowMessage(10270, platform::MessageIcon::Warning);
            return false;
        }
    }
    project.extraResults = std::move(seriesCopies);

    // Runs that failed, and the depth ratio of those whose columns leave Priebe's chart (-1 for the others).
    std::vector<char> failed(static_cast<std::size_t>(runs), 0);
    std::vector<double> outsideChart(static_cast<std::size_t>(runs), -1.0);
    double readingOutside = -1.0;
    const auto soundingOf = [&](Worker& w) -> CValPressio& {
        return w.project.DonneesGenerales.GetSoundings(mode.soundingKind)[static_cast<std::size_t>(soundingIndex)];
    };
    const auto store = [&](int e, const std::vector<double>& b, const std::vector<double>& s) {
        for (int c = 0; c < K; ++c) {
            bearing[static_cast<std::size_t>(c)][static_cast<std::size_t>(e)] = b[static_cast<std::size_t>(c)];
            settlement[static_cast<std::size_t>(c)][static_cast<std::size_t>(e)] = s[static_cast<std::size_t>(c)];
        }
    };

    // A first run with the nominal data, on a worker's copy as the others, noting which values of the
    // sounding the calculation reads. An input it never read, or one that its deviation does not
    // move (a coefficient of 0), leaves every value the calculation reads as it is: its two runs would
    // give this run's results, messages included, and are not made. When this run fails, every run
    // is made, and the first that fails ends the approach as before.
    if (host.CancelRequested())
        return false;
    ApproachMessages messages;
    std::vector<char> skipped(static_cast<std::size_t>(runs), 0);
    std::vector<double> readingBearing, readingSettlement;
    std::vector<platform::UserMessage> readingMessages;
    // A footing in steps: the inputs its bearing capacity did not read, the record and the messages its
    // bearing step left, and its window means.
    const bool inSteps = InSteps(mode);
    std::vector<char> bearingUnread(static_cast<std::size_t>(N), 0);
    CFeuilleResultat bearingRecord;
    std::vector<platform::UserMessage> bearingMessages;
    CCalcul::WindowMeansOfRun nominalMeans;
    bool nominalRan = false;
    // Whether the nominal data pass the checks of a single calculation (said nowhere): then a run that
    // moves the value of one sounding point has that value alone to check. Otherwise every run is checked
    // whole, and the first says why.
    bool nominalPasses = false;
    {
        Worker& w = workers.front();
        ScopedCurrentProject current(w.project);
        platform::ScopedThreadUserMessages collect(messages);
        ApproachMessages::currentRun = -1;
        w.project.currentSounding = project.currentSounding;
        w.project.currentImposedValues = project.currentImposedValues;
        {
            Unsaid unsaid(messages);
            platform::ScopedThreadUserMessages quiet(unsaid);
            nominalPasses = CheckRunOfCopy(std::string());
        }
        // The recorder sees the reads of this thread only: every structure the approach accepts reads
        // its sounding on the thread that runs it (embankments, whose calculation shares threads, are
        // refused before this). A structure that reads on other threads would have to count as
        // reading everything, or runs that matter would be left out.
        std::vector<char> unread(static_cast<std::size_t>(N), 1);
        const auto noteReads = [&](const SoundingReads& reads) {
            for (int i = 0; i < N; ++i) {
                const ProbabilisticInput& in = inputs[static_cast<std::size_t>(i)];
                char& u = unread[static_cast<std::size_t>(i)];
                u = u && in.parameter < 0 && in.column > 0 && !reads.Read(in.column, in.point);
            }
        };
        bool ran = false;
        if (inSteps) {
            w.calcul->RecordWindowMeans(&nominalMeans);
            {
                const SoundingReads reads(soundingOf(w));
                ran = RunOnce(*w.calcul, mode, FootingSteps::Bearing);
                noteReads(reads);
            }
            if (ran) {
                bearingUnread = unread;
                bearingRecord = w.project.FeuilleResultat;
                bearingMessages = messages.Of(-1);
                const SoundingReads reads(soundingOf(w));
                ran = RunOnce(*w.calcul, mode, FootingSteps::AfterBearing);
                noteReads(reads);
            }
            w.calcul->RecordWindowMeans(nullptr);
            nominalMeans.Seal();
        } else {
            const SoundingReads reads(soundingOf(w));
            ran = RunOnce(*w.calcul, mode);
            noteReads(reads);
        }
        if (ran) {
            nominalRan = true;
            Collect(w.project.FeuilleResultat, mode, readingBearing, readingSettlement);
            readingOutside = PriebeOutsideChart(w.project.FeuilleResultat, mode);
            readingMessages = messages.Of(-1);
            for (int i = 0; i < N; ++i) {
                const ProbabilisticInput& in = inputs[static_cast<std::size_t>(i)];
                const double value = ValueOf(soundingOf(w), w.project.ColonneBallastees, in);
                const bool unmoved = SameBits(value - in.sigma, value) && SameBits(value + in.sigma, value);
                if (unread[static_cast<std::size_t>(i)] || unmoved)
                    skipped[static_cast<std::size_t>(2 * i)] = skipped[static_cast<std::size_t>(2 * i + 1)] = 1;
            }
        }
        messages.Clear();
    }
    // Only on what the nominal run gave whole: when it failed, every run is made whole.
    const bool keepBearing = inSteps && nominalRan;
    const auto keepsBearing = [&](int e) { return keepBearing && bearingUnread[static_cast<std::size_t>(e / 2)] != 0; };

    // Run e: input e / 2 moved down (even) or up (odd), on the worker's copy; the value is set back
    // after the run whatever its end.
    const auto runOne = [&](Worker& w, int e) {
        ApproachMessages::currentRun = e;
        const ProbabilisticInput& in = inputs[static_cast<std::size_t>(e / 2)];
        double& value = ValueOf(soundingOf(w), w.project.ColonneBallastees, in);
        const double nominal = value;
        value = e % 2 == 0 ? nominal - in.sigma : nominal + in.sigma;
        // The pile-model method moves the current sounding; every run starts from the project's.
        w.project.currentSounding = project.currentSounding;
        w.project.currentImposedValues = project.currentImposedValues;
        // The moved value is refused as the single calculation with it would be. When that calculation
        // with the nominal data passes the checks, the moved value of a sounding point is the only one
        // they have to look at.
        ApproachMessages::headedRun = e;
        ApproachMessages::headedOf = runs;
        const bool valid = nominalPasses && in.parameter < 0 && in.column >= 1
                               ? CheckRunOfCopy(SoundingValue{&soundingOf(w), in.point, in.column})
                               : CheckRunOfCopy(std::string());
        ApproachMessages::headedRun = -1;
        if (!valid) {
            value = nominal;
            failed[static_cast<std::size_t>(e)] = 1;
            return;
        }
        bool ok;
        if (keepBearing) {
            w.calcul->ReuseWindowMeans(&nominalMeans, in.column, in.point);
            if (keepsBearing(e)) {
                // The record as this run's bearing step would leave it: the nominal run's, with this
                // record's contour pipeline and the time of this calculation; its messages likewise.
                CFeuilleResultat& r = w.project.FeuilleResultat;
                CPipelineContour* const pipeline = r.pPipelineContour;
                r = bearingRecord;
                r.pPipelineContour = pipeline;
                r.nDateCalcul = static_cast<std::int64_t>(std::time(nullptr));
                messages.Add(e, bearingMessages);
                ok = RunOnce(*w.calcul, mode, FootingSteps::AfterBearing);
            } else {
                ok = RunOnce(*w.calcul, mode);
            }
            w.calcul->ReuseWindowMeans(nullptr, 0, 0);
        } else {
            ok = RunOnce(*w.calcul, mode);
        }
        value = nominal;
        if (!ok) {
            failed[static_cast<std::size_t>(e)] = 1;
            return;
        }
        std::vector<double> b, s;
        Collect(w.project.FeuilleResultat, mode, b, s);
        store(e, b, s);
        outsideChart[static_cast<std::size_t>(e)] = PriebeOutsideChart(w.project.FeuilleResultat, mode);
    };

    if (made != nullptr) {
        made->assign(static_cast<std::size_t>(runs), 0);
        for (int e = 0; e < runs; ++e)
            (*made)[static_cast<std::size_t>(e)] = skipped[static_cast<std::size_t>(e)] ? 0 : keepsBearing(e) ? 2 : 1;
    }

    // Fixed blocks in run order; inside a block, worker t takes the t-th contiguous share of the runs
    // to make.
    const int blockSize = 64 * T;
    tbb::task_arena arena(T);
    for (int start = 0; start < runs; start += blockSize) {
        if (host.CancelRequested())
            return false;
        const int end = std::min(runs, start + blockSize);
        std::vector<int> toRun;
        for (int e = start; e < end; ++e) {
            if (skipped[static_cast<std::size_t>(e)]) {
                store(e, readingBearing, readingSettlement);
                outsideChart[static_cast<std::size_t>(e)] = readingOutside;
                messages.Add(e, readingMessages);
            } else {
                toRun.push_back(e);
            }
        }
        const int count = static_cast<int>(toRun.size());
        const int share = (count + T - 1) / T;
        if (count > 0) {
            // Each thread that computes a share collects its messages itself: no worker changes where
            // another thread's messages go.
            const auto work = [&](int t) {
                Worker& w = workers[static_cast<std::size_t>(t)];
                ScopedCurrentProject current(w.project);
                platform::ScopedThreadUserMessages collect(messages);
                const int a = t * share;
                const int b = std::min(count, a + share);
                for (int k = a; k < b; ++k) {
                    const int e = toRun[static_cast<std::size_t>(k)];
                    runOne(w, e);
                    if (failed[static_cast<std::size_t>(e)])
                        break;
                }
            };
            if (T == 1 || count == 1)
                work(0);
            else
                arena.execute([&] { tbb::parallel_for(0, T, work, tbb::static_partitioner()); });
        }
        int firstFailure = -1;
        for (int e = start; e < end && firstFailure < 0; ++e)
            if (failed[static_cast<std::size_t>(e)])
                firstFailure = e;
        messages.Replay(firstFailure >= 0 ? firstFailure : end);
        if (firstFailure >= 0)
            return false;
        host.ReportProgress(end, runs + 1);
    }

    // The nominal run, on the project itself: the result record keeps it for the result pages.
    if (host.CancelRequested())
        return false;
    std::vector<double> nominalBearing, nominalSettlement;
    {
        const auto sounding = project.currentSounding;
        const auto imposed = project.currentImposedValues;
        if (!RunOnce(calcul, mode))
            return false;
        Collect(project.FeuilleResultat, mode, nominalBearing, nominalSettlement);
        if (mode.pileModel) {
            project.currentSounding = sounding;
            project.currentImposedValues = imposed;
        }
    }
    host.ReportProgress(runs + 1, runs + 1);

    std::vector<CLoiProba> bearingLaws(static_cast<std::size_t>(K));
    std::vector<CLoiProba> settlementLaws(static_cast<std::size_t>(K));
    for (int c = 0; c < K; ++c) {
        const std::size_t k = static_cast<std::size_t>(c);
        settlementLaws[k].SetFromIntervals(nominalSettlement[k], settlement[k], N);
        bearingLaws[k].SetFromIntervals(nominalBearing[k], bearing[k], N);
    }
    FillCharts(project.FeuilleResultat, project.Fondation, mode, bearingLaws, settlementLaws, project.StockApprProba);
    // Without a bearing law for these columns, a Priebe law left out leaves the approach with no result.
    if (LeavePriebeOutsideChart(project, mode, outsideChart) && !HasBearing(mode)) {
        platform::ShowMessage(49121, platform::MessageIcon::Error);
        return false;
    }
    return true;
}

void FillProbabilisticCharts(CProjet& project, const std::vector<CLoiProba>& bearingLaws,
                             const std::vector<CLoiProba>& settlementLaws)
{
    const ProbaMode mode = ReadMode(project);
    if (static_cast<int>(bearingLaws.size()) < mode.K || static_cast<int>(settlementLaws.size()) < mode.K)
        return;
    FillCharts(project.FeuilleResultat, project.Fondation, mode, bearingLaws, settlementLaws, project.StockApprProba);
}

namespace {

std::string Text(int id)
{
    return id > 0 ? GetText(id) : std::string();
}

// The name of the bearing result (its axis and the chart texts); 0 for a mode without one.
int BearingResultNameId(const ProbaMode& m)
{
    if (m.module == 1 && m.structure == 3) {
        switch (m.standard) {
        case 3:
            if (m.B >= 0 && m.B <= 7)
                return 36103 + m.B;
            return m.B == 8 ? 31847 : m.B == 9 ? 31848 : 36100;
        case 5: return m.B == 0 ? 36111 : m.B == 1 ? 36112 : 31847;
        case 10:
            if (m.B >= 0 && m.B <= 7)
                return 36146 + m.B;
            return m.B >= 8 && m.B <= 11 ? 31854 + (m.B - 8) : 0;
        default: return 36100;
        }
    }
    if (m.module == 1 && m.structure == 2) {
        switch (ColumnBearingOf(m)) {
        case ColumnBearing::Priebe: return 36113;
        case ColumnBearing::TreatedGround: return 36114;
        default: return 0;
        }
    }
    if (m.module == 1)
        return 0;
    // Several cases: each curve is its case's bearing value, whatever the curve chosen.
    if (m.K > 1)
        return 36162;
    switch (m.B) {
    case 1: return m.standard == 10 ? 36159 : 36101;
    case 2: return m.standard == 10 ? 36160 : 36102;
    case 3: return 36161;
    default: return 36100;
    }
}

// What the bearing result is compared with, in the texts "P(reference < result)" of the deep module.
int ReferenceNameId(const ProbaMode& m)
{
    if (m.structure == 3) {
        if (m.standard == 3) {
            if (m.B >= 0 && m.B <= 7)
                return 36116 + m.B;
            const bool probabilityAcross = m.bearingQuestion == 2 || m.bearingQuestion == 3;
            if (m.B == 8)
                return probabilityAcross ? 36124 : 31847;
            if (m.B == 9)
                return probabilityAcross ? 36125 : 31848;
            return 0;
        }
        if (m.standard == 5)
            return m.B == 0 ? 36126 : m.B == 1 ? 36127 : 31847;
        return 0;
    }
    if (m.structure == 2)
        return ColumnBearingOf(m) == ColumnBearing::Priebe ? 36128 : 36129;
    return 0;
}

// Whether the run has a bearing (settlement) result to draw: not for rigid inclusions, nor for stone
// columns whose method gives none for their placement.
bool HasBearing(const ProbaMode& m)
{
    if (m.module == 1 && m.structure == 4)
        return false;
    return !(m.module == 1 && m.structure == 2 && ColumnBearingOf(m) == ColumnBearing::None);
}

bool HasSettlement(const ProbaMode& m)
{
    return !(m.module == 1 && m.structure == 2 && !ColumnSettlementComputed(m));
}

// The applied load beside a pile's result, when the load was entered; else the target value.
double AppliedOr(double load, bool entered, double target)
{
    return entered ? load : target;
}

// Reference value of the bearing curves of each case: the target value of the store when one is typed,
// else the applied load of the design situation that the result belongs to, in the result's unit.
std::vector<double> BearingReferences(const CFeuilleResultat& r, const CFondation& footing, const ProbaMode& m,
                                      double target)
{
    std::vector<double> refs(static_cast<std::size_t>(m.K), target);
    // The target the engineer typed is the value asked about; without one (0), the load applied in
    // the design situation the result belongs to, where there is one.
    if (target != 0.0)
        return refs;
    if (m.module == 0) {
        if (m.B != 1 && m.B != 2)
            return refs;
        for (int c = 0; c < m.K; ++c) {
            double& ref = refs[static_cast<std::size_t>(c)];
            if (m.standard != 10) {
                // q'ref (kPa) against the allowable pressures (MPa).
                ref = At(r.vQRef, c) / 1000.0;
            } else if (footing.bChargesSaisies && c < footing.GetLoadCaseCount()) {
                // NF P 94-261: the vertical load of the case (kN) against the resistance Rv;d (MN).
                CResultanteCharge load;
                footing.ComputeLoadResultant(m.standard, c, load);
                ref = load.dV / 1000.0;
            }
        }
        return refs;
    }
    if (m.structure == 2) {
        // The pressure on the treated ground (kPa), the unit of the column results.
        if (ColumnBearingOf(m) != ColumnBearing::None)
            refs[0] = r.dChargeColonne;
        return refs;
    }
    if (m.structure != 3)
        return refs;
    // Compression (Max) and traction (Min) loads of each combination (MN).
    struct Load {
        double value;
        bool entered;
    };
    const Load eluFondC{r.dChargeEluFondMax, r.bChargeEluFondMax}, eluAccC{r.dChargeEluAccMax, r.bChargeEluAccMax},
        eluSismC{r.dChargeEluSismMax, r.bChargeEluSismMax}, elsRareC{r.dChargeElsRareMax, r.bChargeElsRareMax},
        elsQpC{r.dChargeElsQpMax, r.bChargeElsQpMax}, eluFondT{r.dChargeEluFondMin, r.bChargeEluFondMin},
        eluAccT{r.dChargeEluAccMin, r.bChargeEluAccMin}, eluSismT{r.dChargeEluSismMin, r.bChargeEluSismMin},
        elsRareT{r.dChargeElsRareMin, r.bChargeElsRareMin}, elsQpT{r.dChargeElsQpMin, r.bChargeElsQpMin};
    const Load none{0.0, false};
    Load load = none;
    if (m.standard == 3) {
        const Load loads[] = {eluFondC, eluAccC, elsRareC, elsQpC, eluFondT, eluAccT, elsRareT, elsQpT};
        if (m.B >= 0 && m.B <= 7)
            load = loads[m.B];
    } else if (m.standard == 5) {
        load = m.B == 0 ? eluFondC : m.B == 1 ? elsQpC : none;
    } else if (m.standard == 10) {
        // Rc;cr;k and Rt;cr;k (B = 0, 1) are characteristic values of no design situation.
        const Load loads[] = {eluFondC, eluAccC, eluSismC, elsRareC, elsQpC, eluFondT, eluAccT, eluSismT, elsRareT, elsQpT};
        if (m.B >= 2 && m.B <= 11)
            load = loads[m.B - 2];
    }
    refs[0] = AppliedOr(load.value, load.entered, target);
    return refs;
}

// The probability of a point, in percent; a law that cannot answer gives 100 above, 0 below.
double Percent(const CLoiProba& law, double x, bool logNormal, bool above)
{
    const double p = law.ComputeProbability(x, logNormal ? 1 : 0, above ? 1 : 0);
    if (p == -1.0)
        return above ? 100.0 : 0.0;
    return 100.0 * p;
}

// The value the law gives a probability (percent): the x at which Percent reaches it, by bisection between
// two values whose probabilities bracket it (the law is monotonic in x), to the last bit of x.
double Quantile(const CLoiProba& law, double percent, bool logNormal, bool above, double lo, double hi)
{
    double plo = Percent(law, lo, logNormal, above);
    for (int i = 0; i < 200 && lo < hi; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (mid <= lo || mid >= hi)
            break;
        const double pm = Percent(law, mid, logNormal, above);
        // The side of mid that holds the probability asked about.
        if ((pm < percent) == (plo < percent)) {
            lo = mid;
            plo = pm;
        } else {
            hi = mid;
        }
    }
    return 0.5 * (lo + hi);
}

// Markers, on the law itself; the page prints the value and the probability beside each. A question on
// the probability of a value (choices 0 and 1) marks the point nearest the value typed, which takes that
// value and the probability the law gives it. A question on the value of a probability (choices 2 and 3,
// the probability on the horizontal axis) takes the figure typed as that probability, in percent: the
// point nearest it takes it and the value the law gives it, the answer asked for. The point nearest 50 %
// takes 50 % and the value the law gives it, the mean (the median of the normal law, and of the
// log-normal law drawn from the same mean). The two markers never share a point.
void SetMarkers(CCourbe& curve, double reference, bool swapped, const CLoiProba& law, bool logNormal, bool above)
{
    curve.nPointMarque = -1;
    curve.nOption = -1;
    if (curve.vPoints.empty())
        return;
    const auto value = [&](CPointReel& p) -> double& { return swapped ? p.dY : p.dX; };
    const auto probability = [&](CPointReel& p) -> double& { return swapped ? p.dX : p.dY; };
    const auto nearest = [&](auto get, double target, int taken) {
        double lo = get(curve.vPoints.front());
        double hi = get(curve.vPoints.back());
        if (lo > hi)
            std::swap(lo, hi);
        if (!(target > lo && target < hi))
            return -1;
        int best = -1;
        for (int i = 0; i < static_cast<int>(curve.vPoints.size()); ++i)
            if (i != taken && (best < 0 || std::fabs(get(curve.vPoints[static_cast<std::size_t>(i)]) - target) <
                                               std::fabs(get(curve.vPoints[static_cast<std::size_t>(best)]) - target)))
                best = i;
        return best;
    };
    if (swapped) {
        const int r = nearest(probability, reference, -1);
        if (r >= 0) {
            const double lo = value(curve.vPoints.front());
            const double hi = value(curve.vPoints.back());
            CPointReel& p = curve.vPoints[static_cast<std::size_t>(r)];
            probability(p) = reference;
            value(p) = Quantile(law, reference, logNormal, above, std::min(lo, hi), std::max(lo, hi));
            curve.nPointMarque = r;
        }
    } else {
        const int r = nearest(value, reference, -1);
        if (r >= 0) {
            CPointReel& p = curve.vPoints[static_cast<std::size_t>(r)];
            value(p) = reference;
            probability(p) = Percent(law, reference, logNormal, above);
            curve.nPointMarque = r;
        }
    }
    const int m = nearest(probability, 50.0, curve.nPointMarque);
    if (m >= 0) {
        CPointReel& p = curve.vPoints[static_cast<std::size_t>(m)];
        probability(p) = 50.0;
        value(p) = law.dMoyenne;
        curve.nOption = m;
    }
}

// The legend of a curve: its law, after its load case and limit state when the curves are the footing's
// load cases ("Cas de charge n° 2 ELU : Loi normale"), so that the families of the cases are told apart.
std::string LawName(bool logNormal)
{
    return logNormal ? GetText(36141) : GetText(36140);
}

// The load case of curve c, "Cas de charge n° 1 ELS"; empty where the curves are not those of load cases.
std::string LoadCaseName(const ProbaMode& m, const CFondation& footing, int c)
{
    if (!m.footingCases || c >= footing.GetLoadCaseCount())
        return std::string();
    return footing.GetLoadCaseName(m.standard, c, m.structure);
}

std::string CurveName(const ProbaMode& m, const CFondation& footing, int c, bool logNormal)
{
    const std::string loadCase = LoadCaseName(m, footing, c);
    if (loadCase.empty())
        return LawName(logNormal);
    return FormatText(TextId(50501), loadCase.c_str(), LawName(logNormal).c_str());
}

// Whether a question asks for the probability that the result lies above the value on its axis. The
// settlement questions ask about the settlement itself: "P(s < X)" (0, and 2 for the X of a probability)
// is the probability below X, "P(s > X)" (1, 3) above. The bearing questions compare the load with the
// capacity: "P(q'réf < capacité)" (0, 2) is the probability that the capacity lies above the load,
// "P(q'réf > capacité)" (1, 3) that it lies below.
bool AsksAbove(bool bearing, int question)
{
    const bool lessThan = question == 0 || question == 2;
    return bearing ? lessThan : !lessThan;
}

void FillChart(CGraphique& chart, const ProbaMode& m, const CFondation& footing, const std::vector<CLoiProba>& laws,
               bool bearing, int question, const std::vector<double>& references)
{
    const int K = m.K;
    const int count = m.law == 2 ? 2 * K : K;
    chart.vCourbes.assign(static_cast<std::size_t>(count), CCourbe());
    chart.nNbCourbes = count;
    // The legends go in a key above the frame, each beside a stroke of its curve's pen: written at the
    // curves' ends they would lie on the curves of the other cases, and a result that does not vary,
    // drawn as a straight line across the chart, would run through its own.
    chart.bCleCourbes = true;
    chart.sTitreLignesCle = GetText(TextId(52807));
    const bool above = AsksAbove(bearing, question);
    const bool swapped = question == 2 || question == 3;
    for (int j = 0; j < count; ++j) {
        const int c = j % K;
        const CLoiProba& law = laws[static_cast<std::size_t>(c)];
        const bool logNormal = m.law == 2 ? j < K : m.law == 1;
        CCourbe& curve = chart.vCourbes[static_cast<std::size_t>(j)];
        curve.sNom = CurveName(m, footing, c, logNormal);
        curve.sTexte.clear();
        // One colour per load case, the curves of both laws of a case alike.
        curve.nCouleurStylo = static_cast<int>(GetCurveColour(K - c + 2, K + 3, 0.9).packed());
        curve.nNbPoints = 100;
        curve.vPoints.assign(100, CPointReel());
        curve.vnUtilise.assign(100, 1);
        const double mu = law.dMoyenne;
        const double sigma = law.dEcartType;
        if (!(sigma > 0.0)) {
            // No input the run varied moves this result: it is its nominal value for certain. The curve
            // is that step, at the nominal value from 0 to 100 %, and its legend gives the value and says
            // it does not vary.
            for (int p = 0; p < 100; ++p) {
                const double y = above ? 100.0 - p * 100.0 / 99.0 : p * 100.0 / 99.0;
                CPointReel& point = curve.vPoints[static_cast<std::size_t>(p)];
                point.dX = swapped ? y : mu;
                point.dY = swapped ? mu : y;
            }
            curve.dValeur = mu;
            curve.sTexte = GetText(47807);
            curve.nPointMarque = -1;
            curve.nOption = -1;
            continue;
        }
        // The key gives the law's mean and standard deviation under its name, in the unit of the values;
        // a key too crowded for them gathers both laws of a load case on one row, which gives them once.
        const std::string& unit = swapped ? chart.sUniteY : chart.sUniteX;
        curve.sDetail = FormatText(TextId(52600), mu, unit.c_str(), sigma, unit.c_str());
        if (const std::string loadCase = LoadCaseName(m, footing, c); !loadCase.empty()) {
            curve.sLigneCle = FormatText(TextId(52806), loadCase.c_str(), mu, sigma, unit.c_str());
            curve.sVariante = LawName(logNormal);
        }
        for (int p = 0; p < 100; ++p) {
            const double x = mu - 4.0 * sigma + p * 8.0 * sigma / 99.0;
            const double y = Percent(law, x, logNormal, above);
            CPointReel& point = curve.vPoints[static_cast<std::size_t>(p)];
            point.dX = swapped ? y : x;
            point.dY = swapped ? x : y;
        }
        SetMarkers(curve, references[static_cast<std::size_t>(c)], swapped, law, logNormal, above);
    }
}

// A chart with nothing to show: no curve and no texts.
void EmptyChart(CGraphique& chart)
{
    chart.vCourbes.clear();
    chart.nNbCourbes = 0;
    chart.sLibelleAxe.clear();
    chart.sUniteY.clear();
    chart.sTitre.clear();
    chart.sUniteX.clear();
    chart.bTitreGras = false;
    chart.dValeur1 = 0.0;
    chart.dValeur2 = 0.0;
    chart.sTitreLignesCle.clear();
}

void XRange(CGraphique& chart, const std::vector<CLoiProba>& laws, int question)
{
    if (question == 2 || question == 3) {
        chart.dValeur1 = 0.0;
        chart.dValeur2 = 1.0;
        return;
    }
    double lo = 0.0, hi = 0.0;
    for (std::size_t i = 0; i < laws.size(); ++i) {
        // A result that does not vary stands on a range of a tenth of its value either side (1 when it is
        // 0), so that its step is drawn inside the chart.
        const double mean = laws[i].dMoyenne;
        const double spread = laws[i].dEcartType > 0.0 ? 4.0 * laws[i].dEcartType
                                                        : (mean != 0.0 ? 0.1 * std::fabs(mean) : 1.0);
        const double a = mean - spread;
        const double b = mean + spread;
        lo = i == 0 ? a : std::min(lo, a);
        hi = i == 0 ? b : std::max(hi, b);
    }
    chart.dValeur1 = lo;
    chart.dValeur2 = hi;
}

void FillCharts(CFeuilleResultat& res, const CFondation& footing, const ProbaMode& m,
                const std::vector<CLoiProba>& bearingLaws, const std::vector<CLoiProba>& settlementLaws,
                const CStockApprProba& store)
{
    // Every text stored here is drawn on the result pages, after the run: in the pages' language, which
    // may not be that of the windows the run is started from.
    const ScopedOutputTexts pageTexts;
    CGraphique& first = res.GraphiqueProfil;
    CGraphique& second = res.GraphiqueTassement;
    const bool deep = m.module == 1;

    if (HasBearing(m)) {
        const std::string name = Text(BearingResultNameId(m));
        const std::string bearingUnit = ProbabilisticBearingUnit(m.module, m.structure, m.standard, m.B, m.K);
        const int cb = m.bearingQuestion;
        // Shallow footings: the text carries its own opening and reference ("P(Charge appliquée").
        const std::string opening = deep ? "P(" + Text(ReferenceNameId(m)) : GetText(36115);
        if (cb == 0 || cb == 1) {
            first.sLibelleAxe = opening + (cb == 0 ? " < " : " > ") + name + ")";
            first.sUniteY = "%";
            first.sTitre = name;
            first.sUniteX = bearingUnit;
        } else {
            first.sLibelleAxe = name;
            first.sUniteY = bearingUnit;
            first.sTitre = opening + (cb == 2 ? "<" : ">") + name + ")";
            first.sUniteX = "%";
        }
        first.bTitreGras = false;
        XRange(first, bearingLaws, cb);
        // A question on the value of a probability asks about the probability typed, never a load.
        FillChart(first, m, footing, bearingLaws, true, cb,
                  cb >= 2 ? std::vector<double>(static_cast<std::size_t>(m.K), store.dValeurCibleCapacite)
                          : BearingReferences(res, footing, m, store.dValeurCibleCapacite));
        TakeBearingDigits(first, m);
    } else {
        EmptyChart(first);
    }

    // Outside NF P 94-262 a settlement is a serviceability check: the pages give an ultimate load case
    // none, so its curves are left out (no point, no legend, no marker) and do not widen the axis; a
    // footing whose cases are all ultimate has no settlement chart.
    const auto settled = [&](int c) {
        return !(m.module == 0 && m.structure == 0 && footing.SettlementNotComputedAtUltimate(m.standard, c));
    };
    std::vector<CLoiProba> settledLaws;
    for (int c = 0; c < m.K && c < static_cast<int>(settlementLaws.size()); ++c)
        if (settled(c))
            settledLaws.push_back(settlementLaws[static_cast<std::size_t>(c)]);
    if (HasSettlement(m) && !settledLaws.empty()) {
        const int cs = m.settlementQuestion;
        const std::string settlementUnit = ProbabilisticSettlementUnit(m.module, m.structure);
        if (cs == 0 || cs == 1) {
            second.sLibelleAxe = cs == 0 ? GetText(36130) : GetText(36131);
            second.sUniteY = "%";
            second.sTitre = GetText(36132);
            second.sUniteX = settlementUnit;
        } else {
            second.sLibelleAxe = GetText(36132);
            second.sUniteY = settlementUnit;
            second.sTitre = cs == 2 ? GetText(36138) : GetText(36139);
            second.sUniteX = "%";
        }
        second.bTitreGras = false;
        XRange(second, settledLaws, cs);
        const std::vector<double> settlementRefs(static_cast<std::size_t>(m.K), store.dValeurCibleTassement);
        FillChart(second, m, footing, settlementLaws, false, cs, settlementRefs);
        for (std::size_t j = 0; j < second.vCourbes.size(); ++j) {
            if (settled(static_cast<int>(j) % m.K))
                continue;
            CCourbe& curve = second.vCourbes[j];
            constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
            for (CPointReel& point : curve.vPoints)
                point.dX = point.dY = kNone;
            std::fill(curve.vnUtilise.begin(), curve.vnUtilise.end(), 0);
            curve.sNom.clear();
            curve.sTexte.clear();
            curve.sDetail.clear();
            curve.sLigneCle.clear();
            curve.sVariante.clear();
            curve.nPointMarque = -1;
            curve.nOption = -1;
        }
    } else {
        EmptyChart(second);
    }
}

} // namespace
