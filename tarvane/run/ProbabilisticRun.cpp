#include "tarvane/run/ProbabilisticRun.h"

#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/CalculFondProf.h"
#include "tarvane/calc/shallow/Calcul.h"
#include "tarvane/model/LoiProba.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/run/PileModelRun.h"
#include "tarvane/run/RunSupport.h"

#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace {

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

double& ValueOf(CValPressio& s, const ProbabilisticInput& in)
{
    if (in.column == 0)
        return s.dValeurUniforme;
    std::vector<double>* columns[6] = {&s.vValeur1, &s.vValeur2, &s.vValeur3, &s.vValeur4, &s.vValeur5, &s.vValeur6};
    return (*columns[in.column - 1])[static_cast<std::size_t>(in.point)];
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
    int law = 1;
    int bearingQuestion = 0;
    int settlementQuestion = 0;
    bool pileModel = false;
    int soundingKind = -1;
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
    m.pileModel = m.module == 1 && m.structure == 3 && p.DonneesGenerales.nModelisation == 0 && m.standard == 10 &&
                  (m.test == 0 || m.test == 1);
    const CFondation& f = p.Fondation;
    if (m.module == 0 && m.structure == 0 && f.bChargesSaisies && f.GetLoadCaseCount() > 0)
        m.K = f.GetLoadCaseCount();
    return m;
}

// Shallow footings and single piles (stone columns and rigid inclusions join with their computations).
bool Supported(const ProbaMode& m)
{
    if (m.module == 0)
        return m.structure == 0 && m.test >= 0 && m.test <= 4;
    return m.structure == 3 && (m.test == 0 || m.test == 1 || m.test == 4);
}

// Step 5: the bearing and settlement results of every case after a run.
void Collect(const CFeuilleResultat& r, const ProbaMode& m, std::vector<double>& bearing, std::vector<double>& settlement)
{
    bearing.assign(static_cast<std::size_t>(m.K), 0.0);
    settlement.assign(static_cast<std::size_t>(m.K), 0.0);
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

// One complete calculation of the mode on the current project of the calling thread.
bool RunOnce(CCalcul& calcul, const ProbaMode& m)
{
    g_FeuilleResultat.ResetResults();
    if (m.pileModel) {
        auto* pile = dynamic_cast<CCalculFondProf*>(&calcul);
        return pile != nullptr && RunPileCalculationPerSounding(*pile, CurrentProject()) &&
               CombinePileSoundingResults(*pile, CurrentProject());
    }
    if (m.module == 1)
        g_FondationProf.EvaluateSectionFormulas();
    return RunDetailedCalculation(calcul, std::filesystem::path());
}

// Messages shown by the runs of a block, by run, answered with their default button; replayed in run
// order afterwards, so the user sees what a run after run on one thread would have shown.
class BlockMessages : public platform::UserMessages {
public:
    static thread_local int currentRun;

    platform::MessageAnswer Show(const platform::UserMessage& message) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        shown_.emplace_back(currentRun, message);
        return platform::DefaultAnswer(message);
    }

    // Shows again, in run order, the messages of the runs up to `lastRun`, each text once.
    void Replay(int lastRun)
    {
        std::stable_sort(shown_.begin(), shown_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> seen;
        for (const auto& [run, message] : shown_) {
            if (run > lastRun)
                break;
            if (std::find(seen.begin(), seen.end(), message.text) != seen.end())
                continue;
            seen.push_back(message.text);
            platform::ShowMessage(message);
        }
        shown_.clear();
    }

private:
    std::mutex mutex_;
    std::vector<std::pair<int, platform::UserMessage>> shown_;
};

thread_local int BlockMessages::currentRun = -1;

// A worker: its own copy of the project and computation object.
struct Worker {
    CProjet project;
    std::unique_ptr<CCalcul> calcul;
};

void FillCharts(CFeuilleResultat& res, const ProbaMode& m, const std::vector<CLoiProba>& bearingLaws,
                const std::vector<CLoiProba>& settlementLaws, const CStockApprProba& store,
                const std::vector<double>& referenceLoads);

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
    const int index = store.nIndiceSondage;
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

bool RunProbabilisticCalculation(CCalcul& calcul, CalculationRunHost& host, int threads)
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
    const int K = mode.K;
    const int runs = 2 * N;
    const int soundingIndex = project.currentSounding[static_cast<std::size_t>(mode.soundingKind)];
    std::vector<std::vector<double>> bearing(static_cast<std::size_t>(K), std::vector<double>(runs, 0.0));
    std::vector<std::vector<double>> settlement(static_cast<std::size_t>(K), std::vector<double>(runs, 0.0));

    const int T = std::max(1, threads > 0 ? threads : tbb::this_task_arena::max_concurrency());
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

    // Run e: input e / 2 moved down (even) or up (odd), on the worker's copy; the value is set back
    // after the run whatever its end.
    std::vector<char> failed(static_cast<std::size_t>(runs), 0);
    const auto runOne = [&](Worker& w, int e) {
        BlockMessages::currentRun = e;
        const ProbabilisticInput& in = inputs[static_cast<std::size_t>(e / 2)];
        CValPressio& sounding = w.project.DonneesGenerales.GetSoundings(mode.soundingKind)[static_cast<std::size_t>(soundingIndex)];
        double& value = ValueOf(sounding, in);
        const double nominal = value;
        value = e % 2 == 0 ? nominal - in.sigma : nominal + in.sigma;
        // The pile-model method moves the current sounding; every run starts from the project's.
        w.project.currentSounding = project.currentSounding;
        w.project.currentImposedValues = project.currentImposedValues;
        const bool ok = RunOnce(*w.calcul, mode);
        value = nominal;
        if (!ok) {
            failed[static_cast<std::size_t>(e)] = 1;
            return;
        }
        std::vector<double> b, s;
        Collect(w.project.FeuilleResultat, mode, b, s);
        for (int c = 0; c < K; ++c) {
            bearing[static_cast<std::size_t>(c)][static_cast<std::size_t>(e)] = b[static_cast<std::size_t>(c)];
            settlement[static_cast<std::size_t>(c)][static_cast<std::size_t>(e)] = s[static_cast<std::size_t>(c)];
        }
    };

    // Fixed blocks in run order; inside a block, worker t takes the t-th contiguous share.
    const int blockSize = 64 * T;
    tbb::task_arena arena(T);
    BlockMessages messages;
    for (int start = 0; start < runs; start += blockSize) {
        if (host.CancelRequested())
            return false;
        const int end = std::min(runs, start + blockSize);
        const int share = (end - start + T - 1) / T;
        {
            platform::ScopedUserMessages collect(messages);
            const auto work = [&](int t) {
                Worker& w = workers[static_cast<std::size_t>(t)];
                ScopedCurrentProject current(w.project);
                const int a = start + t * share;
                const int b = std::min(end, a + share);
                for (int e = a; e < b; ++e) {
                    runOne(w, e);
                    if (failed[static_cast<std::size_t>(e)])
                        break;
                }
            };
            if (T == 1)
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
    std::vector<double> referenceLoads(static_cast<std::size_t>(K), 0.0);
    for (int c = 0; c < K; ++c) {
        const std::size_t k = static_cast<std::size_t>(c);
        settlementLaws[k].SetFromIntervals(nominalSettlement[k], settlement[k], N);
        bearingLaws[k].SetFromIntervals(nominalBearing[k], bearing[k], N);
        referenceLoads[k] = At(project.FeuilleResultat.vQRef, c) / 1000.0;
    }
    FillCharts(project.FeuilleResultat, mode, bearingLaws, settlementLaws, project.StockApprProba, referenceLoads);
    return true;
}

namespace {

std::string BearingResultName(const ProbaMode& m)
{
    if (m.module == 1)
        return GetText(36100);
    switch (m.B) {
    case 1: return m.K > 1 ? GetText(36162) : m.standard == 10 ? GetText(36159) : GetText(36101);
    case 2: return m.K > 1 ? GetText(36162) : m.standard == 10 ? GetText(36160) : GetText(36102);
    case 3: return m.K > 1 ? GetText(36162) : GetText(36161);
    default: return GetText(36100);
    }
}

// The probability of a point, in percent; a law that cannot answer gives 100 above, 0 below.
double Percent(const CLoiProba& law, double x, bool logNormal, bool above)
{
    const double p = law.ComputeProbability(x, logNormal ? 1 : 0, above ? 1 : 0);
    if (p == -1.0)
        return above ? 100.0 : 0.0;
    return 100.0 * p;
}

// Markers: the point nearest the reference value, and the point nearest 50 %.
void SetMarkers(CCourbe& curve, double reference, bool swapped)
{
    curve.nPointMarque = -1;
    curve.nOption = -1;
    if (curve.vPoints.empty())
        return;
    const auto value = [&](CPointReel& p) -> double& { return swapped ? p.dY : p.dX; };
    const auto probability = [&](CPointReel& p) -> double& { return swapped ? p.dX : p.dY; };
    const auto nearest = [&](auto get, double target, int& marker) {
        double lo = get(curve.vPoints.front());
        double hi = get(curve.vPoints.back());
        if (lo > hi)
            std::swap(lo, hi);
        if (!(target > lo && target < hi))
            return;
        std::size_t best = 0;
        for (std::size_t i = 1; i < curve.vPoints.size(); ++i)
            if (std::fabs(get(curve.vPoints[i]) - target) < std::fabs(get(curve.vPoints[best]) - target))
                best = i;
        get(curve.vPoints[best]) = target;
        marker = static_cast<int>(best);
    };
    nearest(value, reference, curve.nPointMarque);
    nearest(probability, 50.0, curve.nOption);
}

void FillChart(CGraphique& chart, const ProbaMode& m, const std::vector<CLoiProba>& laws, int question,
               const std::vector<double>& references)
{
    const int K = m.K;
    const int count = m.law == 2 ? 2 * K : K;
    chart.vCourbes.assign(static_cast<std::size_t>(count), CCourbe());
    chart.nNbCourbes = count;
    const bool above = question == 1 || question == 3;
    const bool swapped = question == 2 || question == 3;
    for (int j = 0; j < count; ++j) {
        const int c = j % K;
        const CLoiProba& law = laws[static_cast<std::size_t>(c)];
        const bool logNormal = m.law == 2 ? j < K : m.law == 1;
        CCourbe& curve = chart.vCourbes[static_cast<std::size_t>(j)];
        curve.sNom = logNormal ? GetText(36141) : GetText(36140);
        curve.sTexte.clear();
        curve.nNbPoints = 100;
        curve.vPoints.assign(100, CPointReel());
        curve.vnUtilise.assign(100, 1);
        const double mu = law.dMoyenne;
        const double sigma = law.dEcartType;
        for (int p = 0; p < 100; ++p) {
            double x = mu - 4.0 * sigma + p * 8.0 * sigma / 99.0;
            const double y = Percent(law, x, logNormal, above);
            if (law.dCoefVariation == 0.0)
                x = 0.0;
            CPointReel& point = curve.vPoints[static_cast<std::size_t>(p)];
            point.dX = swapped ? y : x;
            point.dY = swapped ? x : y;
        }
        SetMarkers(curve, references[static_cast<std::size_t>(c)], swapped);
    }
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
        const double a = laws[i].dMoyenne - 4.0 * laws[i].dEcartType;
        const double b = laws[i].dMoyenne + 4.0 * laws[i].dEcartType;
        lo = i == 0 ? a : std::min(lo, a);
        hi = i == 0 ? b : std::max(hi, b);
    }
    chart.dValeur1 = lo;
    chart.dValeur2 = hi;
}

void FillCharts(CFeuilleResultat& res, const ProbaMode& m, const std::vector<CLoiProba>& bearingLaws,
                const std::vector<CLoiProba>& settlementLaws, const CStockApprProba& store,
                const std::vector<double>& referenceLoads)
{
    CGraphique& first = res.GraphiqueProfil;
    CGraphique& second = res.GraphiqueTassement;
    const std::string name = BearingResultName(m);
    const bool piles = m.module == 1;
    const std::string bearingUnit = piles ? GetText(36133)
                                          : (m.standard == 10 && m.B >= 1 && m.B <= 3 ? std::string("MN") : GetText(36136));
    const int cb = m.bearingQuestion;
    const std::string opening = piles ? std::string("P(") : GetText(36115);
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

    const int cs = m.settlementQuestion;
    const std::string settlementUnit = piles ? GetText(36137) : GetText(36134);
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
    XRange(second, settlementLaws, cs);

    // Bearing reference: the applied pressure of the case for the footing's design-situation results,
    // else the target value of the store.
    std::vector<double> bearingRefs(referenceLoads.size(), store.dValeurCibleCapacite);
    if (!piles && (m.B == 1 || m.B == 2))
        bearingRefs = referenceLoads;
    const std::vector<double> settlementRefs(referenceLoads.size(), store.dValeurCibleTassement);
    FillChart(first, m, bearingLaws, cb, bearingRefs);
    FillChart(second, m, settlementLaws, cs, settlementRefs);
}

} // namespace
