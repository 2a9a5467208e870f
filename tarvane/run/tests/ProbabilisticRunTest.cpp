// Probabilistic approach: the inputs of every mode, the laws and curves of a footing against runs made
// by hand, the same results on one thread and on several, and the project untouched after a run and a
// cancel.

#include "platform/core/Process.h"
#include "platform/core/TextFile.h"
#include "platform/core/UserMessages.h"
#include "platform/gfx/Colour.h"
#include "tarvane/calc/deep/CalculFondProf.h"
#include "tarvane/calc/deep/CalculInclRig.h"
#include "tarvane/calc/deep/StoneColumnCalcul.h"
#include "tarvane/calc/shallow/Calcul.h"
#include "tarvane/calc/shallow/FootingRun.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/export/ExportRunTables.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/LoiProba.h"
#include "tarvane/model/PointValues.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/run/ConsoleRunHost.h"
#include "tarvane/run/PileModelRun.h"
#include "tarvane/run/ProbabilisticMessages.h"
#include "tarvane/run/ProbabilisticRun.h"
#include "tarvane/run/RunSupport.h"
#include "tarvane/run/bench/ChartDigest.h"
#include "tarvane/run/tests/RunTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace fs = std::filesystem;

namespace {

using runtest::SourceDir;

CValPressio Sounding(int points, bool uniform)
{
    CValPressio s;
    for (int i = 0; i < points; ++i)
        s.AddPoint3(0.5 * i, 0.5 + 0.05 * i, 5.0 + 0.5 * i, 0.5);
    s.bValeurUniforme = uniform;
    s.dValeurUniforme = 0.5;
    return s;
}

} // namespace

TEST(ProbabilisticInputs, CountPerModeAndDeviationFromTheCoefficient)
{
    struct Case {
        const char* what;
        int module, test, structure;
        bool uniform;
        int expected;
        bool supported;
    };
    const Case cases[] = {
        {"pressuremeter footing, uniform alpha", 0, 0, 0, true, 41, true},
        {"pressuremeter footing, alpha per point", 0, 0, 0, false, 60, true},
        {"static penetrometer footing", 0, 1, 0, true, 40, true},
        {"SPT footing", 0, 2, 0, true, 20, true},
        {"dynamic penetrometer footing", 0, 3, 0, true, 20, true},
        {"c-phi footing", 0, 4, 0, true, 3, true},
        {"pressuremeter pile", 1, 0, 3, true, 40, true},
        {"static penetrometer pile", 1, 1, 3, true, 40, true},
        {"c-phi pile", 1, 4, 3, true, 40, true},
        {"stone columns, uniform alpha, constant diameter", 1, 0, 2, true, 3 * 20 + 1 + 1 + 4, true},
        {"stone columns, alpha per point", 1, 0, 2, false, 3 * 20 + 20 + 1 + 4, true},
        {"stone columns on cone data", 1, 1, 2, true, 0, false},
        {"rigid inclusions, uniform alpha", 1, 0, 4, true, 2 * 20 + 1, true},
        {"rigid inclusions, alpha per point", 1, 0, 4, false, 3 * 20, true},
        {"rigid inclusions on cone data", 1, 1, 4, true, 0, false},
        {"embankment", 0, 0, 1, true, 0, false},
    };
    for (const Case& k : cases) {
        CProjet p;
        p.calcModule = k.module;
        p.ConfigSortie.g_testKind = k.test;
        p.ConfigSortie.g_foundationKind = k.structure;
        for (int kind = 0; kind < kSoundingKindCount; ++kind)
            p.DonneesGenerales.GetSoundings(kind) = {Sounding(20, k.uniform)};
        bool supported = false;
        const auto inputs = EnumerateProbabilisticInputs(p, supported);
        EXPECT_EQ(supported, k.supported) << k.what;
        EXPECT_EQ(static_cast<int>(inputs.size()), k.expected) << k.what;
    }
    // sigma = coefficient (%) / 100 x value: 10 % of E = 5 + 0.5 x 3 at the fourth point.
    CProjet p;
    p.ConfigSortie.g_testKind = 0;
    p.ConfigSortie.g_foundationKind = 0;
    p.DonneesGenerales.GetSoundings(0) = {Sounding(20, true)};
    p.StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_E] = {std::vector<double>(20, 10.0)};
    p.StockApprProba.vValeurs1 = {4.0};
    bool supported = false;
    const auto inputs = EnumerateProbabilisticInputs(p, supported);
    ASSERT_EQ(inputs.size(), 41u);
    EXPECT_EQ(inputs[23].column, 2);
    EXPECT_EQ(inputs[23].point, 3);
    EXPECT_DOUBLE_EQ(inputs[23].sigma, 0.1 * 6.5);
    EXPECT_DOUBLE_EQ(inputs[3].sigma, 0.0);
    EXPECT_EQ(inputs[40].column, 0);
    EXPECT_DOUBLE_EQ(inputs[40].sigma, 0.04 * 0.5);
}

namespace {

// The sample footing in probabilistic mode, with a 10 % coefficient on Pl at one point only.
CProjet ProbabilisticFooting()
{
    CProjet p;
    ReadReport report;
    EXPECT_GE(ReadProjectFile(p, SourceDir() / "examples" / "projects" / "semelle-pressio.tvx", report), 0);
    p.ConfigSortie.g_calcKind = 2;
    CStockApprProba& store = p.StockApprProba;
    const int points = p.DonneesGenerales.GetSoundings(0).at(0).Count();
    std::vector<double> pl(static_cast<std::size_t>(points), 0.0);
    pl[4] = 10.0;
    store.vvTables[CStockApprProba::TAB_PRESSIO_PL] = {pl};
    store.vvTables[CStockApprProba::TAB_PRESSIO_E] = {std::vector<double>(static_cast<std::size_t>(points), 0.0)};
    store.vValeurs1 = {0.0};
    store.nLoiSortie = 2;
    return p;
}

const std::vector<double>& PerCaseBearing(const CFeuilleResultat& r, int standard)
{
    return standard == 5 ? r.vQAdmDTU : standard == 10 ? r.vRvdEC7 : r.vQAdm;
}

// The approach on a copy of `source` on `threads` threads: whether it ran, the copy after it and the
// messages it showed.
struct ApproachRun {
    bool ran = false;
    std::unique_ptr<CProjet> project;
    std::vector<platform::UserMessage> shown;
};

ApproachRun RunApproach(const CProjet& source, int threads, std::vector<char>* made = nullptr)
{
    ApproachRun out;
    out.project = std::make_unique<CProjet>(source);
    ScopedCurrentProject current(*out.project);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    std::unique_ptr<CCalcul> calcul = MakeComputationForMode();
    CalculationRunHost host;
    out.ran = calcul && RunProbabilisticCalculation(*calcul, host, threads, made);
    out.shown = messages.Shown();
    return out;
}

struct CancelFirst : CalculationRunHost {
    int reports = 0;
    void ReportProgress(int, int) override { ++reports; }
    bool CancelRequested() override { return reports > 0; }
};

} // namespace

TEST(ProbabilisticRun, LawsFromRunsMadeByHandTheSameOnEveryThreadCountAndTheProjectUntouched)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, SourceDir());
    const CProjet source = ProbabilisticFooting();
    const std::string before = WriteProjectFile(source);
    const int standard = source.ConfigSortie.g_standard;
    ASSERT_EQ(source.Fondation.GetLoadCaseCount(), 2);

    // By hand: the nominal calculation and the two runs with Pl of point 4 moved by 10 %.
    std::vector<double> nominal, down, up, settlementDown, settlementUp, settlementNominal;
    static_cast<void>(settlementNominal);
    {
        CProjet hand = source;
        ScopedCurrentProject current(hand);
        const auto run = [&](double factor, std::vector<double>& bearing, std::vector<double>& settlement) {
            CValPressio s = hand.DonneesGenerales.GetSoundings(0).at(0);
            s.vValeur1[4] *= factor;
            CFeuilleResultat r;
            CCalcul calcul;
            ASSERT_TRUE(RunFootingCalculation(calcul, r, hand.Fondation, s, hand.DonneesGenerales, hand.ConfigSortie));
            bearing = PerCaseBearing(r, standard);
            settlement = r.vTassMenard;
        };
        run(1.0, nominal, settlementNominal);
        run(0.9, down, settlementDown);
        run(1.1, up, settlementUp);
    }
    ASSERT_NE(down.at(1), up.at(1)) << "the moved value must change the bearing";

    std::vector<CGraphique> charts;
    for (int threads : {1, 3}) {
        const ApproachRun run = RunApproach(source, threads);
        ASSERT_TRUE(run.ran);
        EXPECT_TRUE(run.shown.empty());
        EXPECT_EQ(WriteProjectFile(*run.project), before) << threads;
        charts.push_back(run.project->FeuilleResultat.GraphiqueProfil);
        charts.push_back(run.project->FeuilleResultat.GraphiqueTassement);
    }
    // Bit for bit the same curves on one thread and on three (a curve left out holds no number on both).
    const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    for (int c = 0; c < 2; ++c) {
        const CGraphique& one = charts[static_cast<std::size_t>(c)];
        const CGraphique& three = charts[static_cast<std::size_t>(c + 2)];
        ASSERT_EQ(one.vCourbes.size(), three.vCourbes.size());
        for (std::size_t k = 0; k < one.vCourbes.size(); ++k)
            for (std::size_t p = 0; p < one.vCourbes[k].vPoints.size(); ++p) {
                EXPECT_TRUE(same(one.vCourbes[k].vPoints[p].dX, three.vCourbes[k].vPoints[p].dX)) << k << " " << p;
                EXPECT_TRUE(same(one.vCourbes[k].vPoints[p].dY, three.vCourbes[k].vPoints[p].dY)) << k << " " << p;
            }
    }

    // Bearing of case 2: mean the nominal result, sigma = |down - up| / 2; both laws, log-normal
    // first: four curves of 100 points.
    const CGraphique& bearing = charts[0];
    ASSERT_EQ(bearing.vCourbes.size(), 4u);
    CLoiProba law;
    law.SetFromIntervals(nominal[1], {down[1], up[1]}, 1);
    EXPECT_NEAR(law.dEcartType, std::fabs(down[1] - up[1]) / 2.0, 1e-15);
    const CCourbe& normal = bearing.vCourbes[3];
    // Each curve named after its load case and limit state (case 1 ELS, case 2 ELU), then its law.
    EXPECT_EQ(normal.sNom, "Cas de charge n° 2 ELU : Loi normale");
    EXPECT_EQ(bearing.vCourbes[1].sNom, "Cas de charge n° 2 ELU : Loi log-normale");
    EXPECT_EQ(bearing.vCourbes[0].sNom, "Cas de charge n° 1 ELS : Loi log-normale");
    EXPECT_TRUE(bearing.bCleCourbes); // in a key above the frame
    // A key too crowded for the details under the names gathers both laws of a case on one row that
    // gives the case's mean and standard deviation, under a heading that names the laws.
    char row[128];
    std::snprintf(row, sizeof row, "Cas de charge n° 2 ELU : %.3g (%.3g) MPa", nominal[1], std::fabs(down[1] - up[1]) / 2.0);
    EXPECT_EQ(normal.sLigneCle, row);
    EXPECT_EQ(bearing.vCourbes[1].sLigneCle, row);
    EXPECT_EQ(normal.sVariante, "Loi normale");
    EXPECT_EQ(bearing.vCourbes[1].sVariante, "Loi log-normale");
    EXPECT_EQ(bearing.sTitreLignesCle, "moyenne (écart type)");
    ASSERT_EQ(normal.nNbPoints, 100);
    // The footing's question, P(q'réf < capacité): the probability that the capacity lies above x.
    ASSERT_EQ(source.StockApprProba.nCalculCapacite, 0);
    for (int m : {0, 10, 99}) {
        const double x = law.dMoyenne - 4.0 * law.dEcartType + m * 8.0 * law.dEcartType / 99.0;
        EXPECT_DOUBLE_EQ(normal.vPoints[static_cast<std::size_t>(m)].dX, x);
        EXPECT_DOUBLE_EQ(normal.vPoints[static_cast<std::size_t>(m)].dY, 100.0 * law.ComputeProbability(x, 0, 1));
    }
    // The 50 % marker sits on one of the two middle points, set to 50 exactly.
    ASSERT_TRUE(normal.nOption == 49 || normal.nOption == 50) << normal.nOption;
    EXPECT_EQ(normal.vPoints[static_cast<std::size_t>(normal.nOption)].dY, 50.0);
    // The Menard settlement does not read Pl: no spread, cv 0. A value known for certain: its curve is
    // the step at the nominal value, from 0 to 100 % for the probability of staying below, and its
    // legend gives that value and says it does not vary. Case 2 is at the ultimate limit state under
    // Fascicule 62: no settlement, its curves (the second and the fourth) are left out.
    EXPECT_EQ(standard, 3);
    ASSERT_EQ(settlementDown[0], settlementUp[0]);
    ASSERT_EQ(charts[1].vCourbes.size(), 4u);
    for (std::size_t j = 0; j < charts[1].vCourbes.size(); ++j) {
        const CCourbe& curve = charts[1].vCourbes[j];
        if (j % 2 == 1) {
            EXPECT_TRUE(curve.sNom.empty() && curve.sTexte.empty()) << j;
            EXPECT_EQ(std::count(curve.vnUtilise.begin(), curve.vnUtilise.end(), 0), 100) << j;
            EXPECT_EQ(curve.nPointMarque, -1);
            EXPECT_EQ(curve.nOption, -1);
            continue;
        }
        EXPECT_EQ(curve.sTexte, GetText(47807));
        EXPECT_GT(curve.dValeur, 0.0);
        for (const CPointReel& point : curve.vPoints)
            EXPECT_EQ(point.dX, curve.dValeur);
        EXPECT_EQ(curve.vPoints.front().dY, 0.0);
        EXPECT_EQ(curve.vPoints.back().dY, 100.0);
        EXPECT_EQ(curve.nPointMarque, -1);
    }
    EXPECT_LT(charts[1].dValeur1, charts[1].vCourbes.front().dValeur);
    EXPECT_GT(charts[1].dValeur2, charts[1].vCourbes.front().dValeur);
}

namespace {

// The sample footing with its sounding carried down to 30 m (the points below 11 m far beyond what
// the bearing and the settlement read), every value of every point with a coefficient; alpha uniform,
// or given point by point (0.4 + 0.02 z, each point's alpha an input of its own).
CProjet ProbabilisticFootingOnADeepSounding(bool alphaByPoint)
{
    CProjet p = ProbabilisticFooting();
    CValPressio& s = p.DonneesGenerales.GetSoundings(0).at(0);
    const double last = s.vProfondeur.at(static_cast<std::size_t>(s.Count() - 1));
    for (double z = std::floor(last) + 1.0; z <= 30.0; z += 1.0)
        s.AddPoint3(z, 1.5 + 0.1 * z, 15.0 + z, 0.5);
    const auto points = static_cast<std::size_t>(s.Count());
    CStockApprProba& store = p.StockApprProba;
    store.vvTables[CStockApprProba::TAB_PRESSIO_PL] = {std::vector<double>(points, 10.0)};
    store.vvTables[CStockApprProba::TAB_PRESSIO_E] = {std::vector<double>(points, 15.0)};
    store.vValeurs1 = {5.0};
    if (alphaByPoint) {
        s.bValeurUniforme = false;
        for (std::size_t k = 0; k < points; ++k)
            s.vValeur3[k] = 0.4 + 0.02 * s.vProfondeur[k];
        store.vvTables[CStockApprProba::TAB_PRESSIO_ALPHA] = {std::vector<double>(points, 5.0)};
    }
    return p;
}

} // namespace

TEST(ProbabilisticRun, TheChartsOfEveryRunMadeByHandWhateverTheRunsTheNominalOneShowsNeedNotMake)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, SourceDir());
    LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, SourceDir());
    for (const bool alphaByPoint : {false, true}) {
        SCOPED_TRACE(alphaByPoint ? "alpha by point" : "uniform alpha");
        const CProjet source = ProbabilisticFootingOnADeepSounding(alphaByPoint);
        const int standard = source.ConfigSortie.g_standard;
        const int cases = source.Fondation.GetLoadCaseCount();

        // By hand: every input moved down then up, each run made, the laws from all of them.
        CProjet hand = source;
        ScopedCurrentProject handCurrent(hand);
        bool supported = false;
        const std::vector<ProbabilisticInput> inputs = EnumerateProbabilisticInputs(hand, supported);
        ASSERT_TRUE(supported);
        const auto run = [&](const CValPressio& s, std::vector<double>& bearing, std::vector<double>& settlement) {
            CFeuilleResultat r;
            CCalcul calcul;
            ASSERT_TRUE(RunFootingCalculation(calcul, r, hand.Fondation, s, hand.DonneesGenerales, hand.ConfigSortie));
            bearing = PerCaseBearing(r, standard);
            settlement = r.vTassMenard;
        };
        const CValPressio nominalSounding = hand.DonneesGenerales.GetSoundings(0).at(0);
        std::vector<double> nominalBearing, nominalSettlement;
        run(nominalSounding, nominalBearing, nominalSettlement);
        std::vector<std::vector<double>> bearing(static_cast<std::size_t>(cases)), settlement(static_cast<std::size_t>(cases));
        for (const ProbabilisticInput& in : inputs)
            for (double sign : {-1.0, 1.0}) {
                CValPressio s = nominalSounding;
                double& value = in.column == 0 ? s.dValeurUniforme : (*s.Column(in.column))[static_cast<std::size_t>(in.point)];
                value += sign * in.sigma;
                std::vector<double> b, t;
                run(s, b, t);
                for (int c = 0; c < cases; ++c) {
                    bearing[static_cast<std::size_t>(c)].push_back(b.at(static_cast<std::size_t>(c)));
                    settlement[static_cast<std::size_t>(c)].push_back(t.at(static_cast<std::size_t>(c)));
                }
            }
        std::vector<CLoiProba> bearingLaws(static_cast<std::size_t>(cases)), settlementLaws(static_cast<std::size_t>(cases));
        const int n = static_cast<int>(inputs.size());
        for (std::size_t c = 0; c < static_cast<std::size_t>(cases); ++c) {
            bearingLaws[c].SetFromIntervals(nominalBearing.at(c), bearing[c], n);
            settlementLaws[c].SetFromIntervals(nominalSettlement.at(c), settlement[c], n);
        }
        FillProbabilisticCharts(hand, bearingLaws, settlementLaws);
        const std::string byHand = chartdigest::ChartsText(hand.FeuilleResultat);
        ASSERT_NE(bearingLaws[0].dEcartType, 0.0);

        // The approach, on one thread and on three: the same charts to the last bit.
        for (int threads : {1, 3}) {
            std::vector<char> made;
            const ApproachRun run = RunApproach(source, threads, &made);
            ASSERT_TRUE(run.ran);
            EXPECT_EQ(chartdigest::ChartsText(run.project->FeuilleResultat), byHand) << threads;
            // The footing (2 m square, base at 1 m) reads its sounding down to 8 B' + D at most, 17 m, and
            // two points below that: the runs of the values from 20 m down are not made. Those of the
            // values under the base, alpha's among them, are: the limit pressures from the base to
            // 1.5 B' under it whole, as the bearing capacity reads them; the moduli and alphas on the
            // bearing capacity of the nominal run (2), which reads neither. The uniform alpha is no
            // value of a point: its runs are made whole.
            ASSERT_EQ(made.size(), 2 * inputs.size());
            bool alphaMade = false;
            for (std::size_t i = 0; i < inputs.size(); ++i) {
                const ProbabilisticInput& in = inputs[i];
                if (in.column == 0) {
                    EXPECT_EQ(made[2 * i], 1);
                    continue;
                }
                const double z = nominalSounding.vProfondeur.at(static_cast<std::size_t>(in.point));
                for (std::size_t e : {2 * i, 2 * i + 1}) {
                    if (z >= 20.0) {
                        EXPECT_EQ(made[e], 0) << "column " << in.column << " at " << z << " m";
                    }
                    if (z > 1.0 && z < 4.0 && in.sigma != 0.0 && in.column == 1) {
                        EXPECT_EQ(made[e], 1) << "column " << in.column << " at " << z << " m";
                    }
                    if (z > 1.0 && z < 5.0 && in.sigma != 0.0 && in.column != 1) {
                        EXPECT_EQ(made[e], 2) << "column " << in.column << " at " << z << " m";
                    }
                }
                alphaMade = alphaMade || (in.column == 3 && made[2 * i] != 0);
            }
            EXPECT_EQ(alphaMade, alphaByPoint);
        }
    }
}

namespace {

int ModeSounding(const CProjet& p)
{
    return SoundingKindOfMode(p.calcModule, p.ConfigSortie.g_testKind, p.ConfigSortie.g_foundationKind);
}

// A sample project in the mode the approach computes, its sounding carried 20 m deeper with the
// values of its last point (below what the structure reads).
CProjet SampleOnADeeperSounding(const char* sample, const std::function<void(CProjet&)>& edit)
{
    CProjet p;
    ReadReport report;
    EXPECT_GE(ReadProjectFile(p, SourceDir() / "examples" / "projects" / sample, report), 0) << sample;
    edit(p);
    CValPressio* s = CurrentSoundingOf(p, ModeSounding(p));
    if (s == nullptr || s->Count() == 0) {
        ADD_FAILURE() << sample << ": no sounding";
        return p;
    }
    const int last = s->Count() - 1;
    const double bottom = s->vProfondeur.at(static_cast<std::size_t>(last));
    for (double z = bottom + 0.5; z <= bottom + 20.0; z += 0.5)
        s->AddPoint(z, s->GetValueAtPoint(last, 1), s->GetValueAtPoint(last, 2), s->GetValueAtPoint(last, 3),
                    s->GetValueAtPoint(last, 4), s->GetValueAtPoint(last, 5), s->GetValueAtPoint(last, 6), false);
    return p;
}

// What a run gives the engineer: the CSV tables, the results file, and the figures the approach
// collects, to the last bit.
std::string RunOutputs(const CProjet& p)
{
    OrvaExportDatas::CExportTableCollection tables;
    OrvaExportDatas::AddCalculationTables(tables, p);
    ConsoleRunHost host;
    const CFeuilleResultat& r = p.FeuilleResultat;
    std::string figures;
    for (double v : {r.dRb, r.dRs, r.dQu, r.dTassementPieu, r.dRcdEluFond, r.dPortanceInclusion02})
        figures += chartdigest::Number(v);
    for (const std::vector<double>* list : {&r.vQAdm, &r.vQAdmDTU, &r.vRvdEC7, &r.vTassMenard})
        for (double v : *list)
            figures += chartdigest::Number(v);
    return tables.CsvText() + ResultsFileText(host) + figures;
}

// The sample footing's sounding with alpha point by point, 0.4 + 0.02 z.
void AlphaByPoint(CProjet& p)
{
    CValPressio& s = p.DonneesGenerales.GetSoundings(0).at(0);
    s.bValeurUniforme = false;
    for (int k = 0; k < s.Count(); ++k)
        s.vValeur3[static_cast<std::size_t>(k)] = 0.4 + 0.02 * s.vProfondeur[static_cast<std::size_t>(k)];
}

// One run as the approach makes each of its runs.
bool RunAsTheApproach(CCalcul& calcul)
{
    g_FeuilleResultat.ResetResults();
    if (IsPileModelMode()) {
        auto* pile = dynamic_cast<CCalculFondProf*>(&calcul);
        return pile != nullptr && RunPileCalculationPerSounding(*pile, CurrentProject()) &&
               CombinePileSoundingResults(*pile, CurrentProject());
    }
    if (g_calcModule == 1 && g_ConfigSortie.g_foundationKind == 3)
        g_FondationProf.EvaluateSectionFormulas();
    return RunDetailedCalculation(calcul, fs::path());
}

} // namespace

// The approach does not make the runs of a value the nominal run did not read, and takes the nominal
// results for them. That holds only if every road by which a calculation reads the sounding is
// recorded: here every value a run of each structure the approach computes did not read is changed
// at once, and the run gives the same outputs to the last bit.
TEST(ProbabilisticRun, EveryValueTheNominalRunDidNotReadLeavesTheResultsAsTheyWere)
{
    runtest::LoadFrenchTexts();
    struct Case {
        const char* what;
        const char* sample;
        std::function<void(CProjet&)> edit;
        bool somethingUnread = true; // the points below the structure: no run to make for them
    };
    const Case cases[] = {
        {"pressuremeter footing", "semelle-pressio.tvx", [](CProjet&) {}},
        {"pressuremeter pile", "pieu-pressio.tvx", [](CProjet&) {}},
        {"static penetrometer pile", "pieu-pressio.tvx",
         [](CProjet& p) {
             // qc (MPa), category, Em/qc in three layers, as the engineer's cone records give them.
             p.ConfigSortie.g_testKind = 1;
             CValPressio s;
             for (int k = 0; k <= 80; ++k) {
                 const double z = 0.25 * k;
                 const double qc = (z < 6.0 ? 2.0 : z < 14.0 ? 8.0 : 15.0) * (1.0 + 0.1 * std::sin(3.0 * z));
                 s.AddPoint3(z, qc, z < 6.0 ? 1.0 : 3.0, 5.0);
             }
             const int kind = SoundingKindOfMode(1, 1, p.ConfigSortie.g_foundationKind);
             p.DonneesGenerales.GetSoundings(kind) = {s};
             p.currentSounding[static_cast<std::size_t>(kind)] = 0;
         }},
        // Alpha given point by point: averaged over the layers like Em, it is read where Em is.
        {"pressuremeter footing, alpha by point", "semelle-pressio.tvx", AlphaByPoint},
        // The same with a soft layer over points of its own (its moduli bridged between the points
        // that frame it) and reloading moduli (Em scaled point by point).
        {"pressuremeter footing, alpha by point, soft layer and reloading", "semelle-pressio.tvx",
         [](CProjet& p) {
             AlphaByPoint(p);
             p.DonneesGenerales.bCoucheMolle = true;
             p.DonneesGenerales.dProfHautCoucheMolle = 4.3;
             p.DonneesGenerales.dProfBasCoucheMolle = 6.7;
             p.DonneesGenerales.bModuleRechargement = true;
             p.DonneesGenerales.dRapportRechargement = 3.0;
         }},
        // A raft under NF P 94-261: its stiffness curves average Em and alpha over the layers too.
        {"pressuremeter raft, alpha by point", "semelle-pressio.tvx",
         [](CProjet& p) {
             AlphaByPoint(p);
             p.Fondation.bRadier = true;
             p.ConfigSortie.g_standard = 10;
         }},
        // The pile-model method (NF P 94-262) computes each sounding on a working copy of it.
        {"pressuremeter pile, pile-model method", "pieu-pressio.tvx",
         [](CProjet& p) {
             p.DonneesGenerales.nModelisation = 0;
             p.ConfigSortie.g_standard = 10;
         }},
        // Dynamic penetrometer: the SPT calculation reads the resistances as blow counts, point for point.
        {"dynamic penetrometer footing", "semelle-pressio.tvx",
         [](CProjet& p) {
             p.ConfigSortie.g_testKind = 3;
             p.ConfigSortie.g_standard = 0;
             p.ConfigSortie.nSettlementMethod = 3;
             // Rd (MPa) about 7.85 (N about 10), unit weight 18 kN/m3 in value 3.
             CValPressio s;
             for (int k = 0; k <= 40; ++k) {
                 const double z = 0.25 * k;
                 s.AddPoint3(z, 7.85 + 0.5 * std::sin(3.0 * z), 0.0, 18.0);
             }
             s.dValeurUniforme = 3.0;
             const int kind = SoundingKindOfMode(0, 3, 0);
             p.DonneesGenerales.GetSoundings(kind) = {s};
             p.currentSounding[static_cast<std::size_t>(kind)] = 0;
         }},
        // Read through and through (their calculations work on copies of the whole sounding): every
        // run is made.
        {"stone columns", "colonnes-ballastees.tvx", [](CProjet&) {}, false},
        {"rigid inclusions", "inclusions-rigides.tvx", [](CProjet&) {}, false},
    };
    for (const Case& c : cases) {
        CProjet project = SampleOnADeeperSounding(c.sample, c.edit);
        ScopedCurrentProject current(project);
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        std::unique_ptr<CCalcul> calcul = MakeComputationForMode();
        ASSERT_TRUE(calcul) << c.what;
        CValPressio& sounding = *CurrentSoundingOf(project, ModeSounding(project));
        std::vector<std::pair<int, int>> unread; // (column, point)
        {
            const SoundingReads reads(sounding);
            ASSERT_TRUE(RunAsTheApproach(*calcul)) << c.what;
            for (int column = 1; column <= 6; ++column)
                for (int k = 0; k < sounding.Count(); ++k)
                    if (!reads.Read(column, k))
                        unread.emplace_back(column, k);
        }
        const std::string nominal = RunOutputs(project);
        // Points below what the structure reads are among them; the run reads some.
        ASSERT_EQ(!unread.empty(), c.somethingUnread) << c.what;
        ASSERT_LT(unread.size(), static_cast<std::size_t>(6 * sounding.Count())) << c.what;

        const CValPressio kept = sounding;
        for (const auto& [column, k] : unread) {
            double& v = (*sounding.Column(column))[static_cast<std::size_t>(k)];
            v = 1.5 * v + 1.0;
        }
        ASSERT_TRUE(RunAsTheApproach(*calcul)) << c.what;
        // The tables show the sounding itself: the values entered, not the moved ones.
        sounding = kept;
        EXPECT_EQ(RunOutputs(project), nominal) << c.what;
    }
}

TEST(ProbabilisticRun, ACancelEndsAsAFailureWithTheProjectAsItWas)
{
    CProjet source = ProbabilisticFooting();
    // Every value uncertain: enough runs for several blocks.
    for (auto& table : source.StockApprProba.vvTables)
        for (auto& list : table)
            for (double& v : list)
                v = 5.0;
    CProjet project = source;
    ScopedCurrentProject current(project);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    std::unique_ptr<CCalcul> calcul = MakeComputationForMode();
    ASSERT_TRUE(calcul);
    CancelFirst host;
    EXPECT_FALSE(RunProbabilisticCalculation(*calcul, host, 2));
    EXPECT_EQ(host.reports, 1);
    EXPECT_EQ(WriteProjectFile(project), WriteProjectFile(source));
}

TEST(ProbabilisticInputs, StoneColumnParametersTakeTheirStoredDeviationsAndInclusionsMoveTheirOwnColumns)
{
    // Stone-column sounding: Pl, E, alpha, unit weight, diameter by depth, the sixth value.
    CValPressio columns;
    for (int i = 0; i < 4; ++i)
        columns.AddPoint6(1.0 * i, 0.5 + 0.1 * i, 5.0 + i, 0.5, 18.0, 0.6 + 0.1 * i, 1.0);
    columns.bValeurUniforme = false;
    CProjet p;
    p.calcModule = 1;
    p.ConfigSortie.g_testKind = 0;
    p.ConfigSortie.g_foundationKind = 2;
    p.DonneesGenerales.GetSoundings(7) = {columns};
    CStockApprProba& store = p.StockApprProba;
    store.vvTables[CStockApprProba::TAB_COLBAL_REM] = {{0.0, 0.0, 20.0, 0.0}};
    store.vValeurs3 = {0.0, 10.0, 0.0, 0.0};
    store.dEcartTypeColonne = {0.05, 9.0, 2.0, 0.1, 0.03};
    bool supported = false;
    p.ColonneBallastees.bDiametreConstant = true;
    auto inputs = EnumerateProbabilisticInputs(p, supported);
    // Pl, E, the sixth value, alpha of each of the 4 points, the diameter, four column parameters.
    ASSERT_EQ(inputs.size(), 21u);
    EXPECT_EQ(inputs[10].column, 6);
    EXPECT_EQ(inputs[10].point, 2);
    EXPECT_DOUBLE_EQ(inputs[10].sigma, 0.2 * 1.0);
    EXPECT_EQ(inputs[12].column, 3);
    // The five column values keep their deviations as stored (not percentages of the value).
    const double deviations[] = {0.05, 9.0, 2.0, 0.1, 0.03};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(inputs[static_cast<std::size_t>(16 + k)].parameter, k);
        EXPECT_DOUBLE_EQ(inputs[static_cast<std::size_t>(16 + k)].sigma, deviations[k]);
    }
    // The diameter by depth: value 5 of each point with its coefficient, 10 % of 0.7 m at point 1.
    p.ColonneBallastees.bDiametreConstant = false;
    inputs = EnumerateProbabilisticInputs(p, supported);
    ASSERT_EQ(inputs.size(), 24u);
    EXPECT_EQ(inputs[17].column, 5);
    EXPECT_EQ(inputs[17].point, 1);
    EXPECT_EQ(inputs[17].parameter, -1);
    EXPECT_DOUBLE_EQ(inputs[17].sigma, 0.1 * 0.7);
    EXPECT_EQ(inputs[20].parameter, 1);

    // Rigid inclusions: E, then Pl, then alpha, which their soundings keep in value 4 (value 3 is the
    // soil category), every input within the sounding's points.
    CValPressio inclusion;
    for (int i = 0; i < 4; ++i)
        inclusion.AddPoint6(1.0 * i, 0.5 + 0.1 * i, 5.0 + i, 2.0, 0.5 + 0.05 * i, 18.0, 0.33);
    inclusion.bValeurUniforme = false;
    inclusion.dValeurUniforme = 0.4;
    p.ConfigSortie.g_foundationKind = 4;
    p.DonneesGenerales.GetSoundings(8) = {inclusion};
    store.vvTables[CStockApprProba::TAB_IR_E] = {{0.0, 0.0, 0.0, 20.0}};
    store.vvTables[CStockApprProba::TAB_IR_PL] = {{0.0, 10.0, 0.0, 0.0}};
    store.vvTables[CStockApprProba::TAB_IR_ALPHA] = {{0.0, 0.0, 30.0, 0.0}};
    store.vValeurs7 = {25.0};
    inputs = EnumerateProbabilisticInputs(p, supported);
    ASSERT_EQ(inputs.size(), 12u);
    for (const ProbabilisticInput& in : inputs)
        EXPECT_TRUE(in.point >= 0 && in.point < 4);
    EXPECT_EQ(inputs[3].column, 2);
    EXPECT_DOUBLE_EQ(inputs[3].sigma, 0.2 * 8.0);
    EXPECT_EQ(inputs[5].column, 1);
    EXPECT_DOUBLE_EQ(inputs[5].sigma, 0.1 * 0.6);
    EXPECT_EQ(inputs[10].column, 4);
    EXPECT_DOUBLE_EQ(inputs[10].sigma, 0.3 * 0.6);
    p.DonneesGenerales.GetSoundings(8)[0].bValeurUniforme = true;
    inputs = EnumerateProbabilisticInputs(p, supported);
    ASSERT_EQ(inputs.size(), 9u);
    EXPECT_EQ(inputs[8].column, 0);
    EXPECT_DOUBLE_EQ(inputs[8].sigma, 0.25 * 0.4);
}

namespace {

// The raft on stone columns of tarvane/calc/deep/tests/working/stone_columns.py ("raft bearing",
// "raft settlement"): a 2.5 m square mesh of 0.8 m columns from 1 m to 7 m under 120 kPa.
void RaftOnColumns(CProjet& p)
{
    deepfixture::BuildWorkingRaft(p);
    CConfigSortie& c = p.ConfigSortie;
    c.g_calcKind = 2;
    c.g_standard = 7;
    c.nSettlementMethod = 7;
    // Only the friction angle of the columns is uncertain: 2 degrees.
    p.StockApprProba.dEcartTypeColonne = {0.0, 0.0, 2.0, 0.0, 0.0};
    p.StockApprProba.nLoiSortie = 0;
}

} // namespace

// A run whose moved value the single calculation would refuse is refused: a diameter deviation of 1 m
// on 0.8 m columns gives a diameter of -0.2 m in the run that moves it down, refused as a length that
// cannot be negative, under the heading of the run. Run 1 of 2 (the diameter is the only input moved).
TEST(ProbabilisticRun, ARunThatASingleCalculationWouldRefuseIsRefused)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, SourceDir());
    CProjet project;
    RaftOnColumns(project);
    project.StockApprProba.dEcartTypeColonne = {1.0, 0.0, 0.0, 0.0, 0.0};
    for (int k : {CStockApprProba::TAB_COLBAL_PL, CStockApprProba::TAB_COLBAL_E, CStockApprProba::TAB_COLBAL_REM})
        for (auto& list : project.StockApprProba.vvTables[static_cast<std::size_t>(k)])
            std::fill(list.begin(), list.end(), 0.0);
    ASSERT_TRUE(project.ColonneBallastees.bDiametreConstant);
    ASSERT_EQ(project.ColonneBallastees.dDiametre, 0.8);
    const std::string before = WriteProjectFile(project);
    ScopedCurrentProject current(project);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    std::unique_ptr<CCalcul> calcul = MakeComputationForMode();
    CalculationRunHost host;
    EXPECT_FALSE(RunProbabilisticCalculation(*calcul, host, 1));
    ASSERT_EQ(messages.ShownIds(), std::vector<int>{45700});
    EXPECT_NE(messages.Shown()[0].text.find("-0.2"), std::string::npos) << messages.Shown()[0].text;
    EXPECT_EQ(messages.Shown()[0].heading.rfind("Approche probabiliste, calcul ", 0), 0u) << messages.Shown()[0].heading;
    EXPECT_EQ(WriteProjectFile(project), before);
}

namespace {

// Runs `work` on a thread of its own and waits at most `seconds` for it: an approach that waits on
// itself fails the test, and ends the process (its thread cannot be taken back), instead of hanging.
void WithinSeconds(int seconds, const std::function<void()>& work, const std::string& what)
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread thread([work, done] {
        work();
        done->set_value();
    });
    if (finished.wait_for(std::chrono::seconds(seconds)) != std::future_status::ready) {
        ADD_FAILURE() << what << ": still running after " << seconds << " s";
        std::fflush(nullptr);
        thread.detach();
        std::_Exit(1);
    }
    thread.join();
}

// The repository's language files in a program folder of the test's own (under `parent`), the French
// one without the line of text `missing`; removed at the end.
struct FrenchWithout {
    fs::path folder;
    explicit FrenchWithout(int missing, const fs::path& parent = fs::temp_directory_path())
    {
        folder = parent / ("tarvane-proba-lang-" + std::to_string(::getpid()) + "-" + std::to_string(missing));
        fs::remove_all(folder);
        fs::create_directories(folder / "Lang");
        for (const char* name : {"EN.lng", "ES.lng", "DE.lng"})
            fs::copy_file(SourceDir() / "Lang" / name, folder / "Lang" / name);
        const std::string bytes = runtest::Bytes(SourceDir() / "Lang" / "FR.lng");
        const std::string prefix = platform::EncodeText(std::to_string(missing) + " ", platform::TextEncoding::Utf16Le);
        std::string kept;
        std::size_t start = 0;
        while (start < bytes.size()) {
            std::size_t end = start;
            while (end + 1 < bytes.size() && !(bytes[end] == '\n' && bytes[end + 1] == '\0'))
                end += 2;
            end = std::min(bytes.size(), end + 2);
            const std::string line = bytes.substr(start, end - start);
            const std::size_t text = start == 0 && line.rfind("\xFF\xFE", 0) == 0 ? 2 : 0;
            if (line.compare(text, prefix.size(), prefix) != 0)
                kept += line;
            start = end;
        }
        EXPECT_LT(kept.size(), bytes.size()) << "no line " << missing << " in FR.lng";
        std::ofstream(folder / "Lang" / "FR.lng", std::ios::binary) << kept;
    }
    ~FrenchWithout() { fs::remove_all(folder); }
    FrenchWithout(const FrenchWithout&) = delete;
    FrenchWithout& operator=(const FrenchWithout&) = delete;
};

// The tables as they were, put back at the end.
struct KeepTextTables {
    CTableTextes interface = g_TableTextesInterface;
    CTableTextes output = g_TableTextesSortie;
    ~KeepTextTables()
    {
        g_TableTextesInterface = interface;
        g_TableTextesSortie = output;
    }
};

} // namespace

// A language file that lacks a text the approach looks up. Without the heading of the runs (text 46501),
// with a run that a single calculation would refuse (Pl at 3 m, 1.1 MPa, with a coefficient of 150 %:
// 1.1 - 1.65 = -0.55 MPa in run 7 of 2 x 25), the collector looked the heading up under its lock, the
// lookup lent the text and said so into the same collector, which waited for the lock it held: the
// approach never ended. Without the name of the load cases' field (text 1378), which the checks of the
// nominal data look up, the lack was said into the recorder that keeps those checks quiet, and lost. On
// every thread count the approach ends as a single calculation would; the lack is said once, first,
// under no run's heading; the refusal under the heading the English file lends.
TEST(ProbabilisticRun, ALanguageFileThatLacksATextOfTheApproachSaysItOnceUnheadedAndTheRunsEndAsTheyWould)
{
    const KeepTextTables keep;
    CProjet refused = ProbabilisticFooting();
    const int points = refused.DonneesGenerales.GetSoundings(0).at(0).Count();
    ASSERT_EQ(points, 12);
    ASSERT_EQ(refused.DonneesGenerales.GetSoundings(0).at(0).vProfondeur[3], 3.0);
    std::vector<double> pl(static_cast<std::size_t>(points), 0.0);
    pl[3] = 150.0;
    refused.StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_PL] = {pl};
    struct Case {
        int missing;
        const CProjet* project;
        bool ran;
        std::string refusalHeading; // empty: no refusal
    };
    const CProjet computed = ProbabilisticFooting();
    const Case cases[] = {
        {46501, &refused, false, "Probabilistic approach, run 7 of 50:"},
        {1378, &computed, true, ""},
    };
    for (const Case& c : cases) {
        const FrenchWithout files(c.missing);
        const std::string lack = "Il manque 1 texte(s) au fichier de langue " + (files.folder / "Lang" / "FR.lng").string() +
                                 " (le premier : n° " + std::to_string(c.missing) +
                                 ") : ils sont pris dans un autre fichier de langue. Réinstallez le programme.";
        for (int threads : {1, 4}) {
            const std::string what = "text " + std::to_string(c.missing) + ", " + std::to_string(threads) + " thread(s)";
            // A table read anew: its lack not said yet.
            ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, files.folder));
            ASSERT_TRUE(LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, files.folder));
            ApproachRun run;
            WithinSeconds(120, [&] { run = RunApproach(*c.project, threads); }, "the approach, " + what);
            EXPECT_EQ(run.ran, c.ran) << what;
            ASSERT_EQ(run.shown.size(), c.refusalHeading.empty() ? 1u : 2u) << what;
            EXPECT_TRUE(run.shown[0].aboutProgram) << what;
            EXPECT_EQ(run.shown[0].heading, "") << what;
            EXPECT_EQ(run.shown[0].text, lack) << what;
            if (c.refusalHeading.empty())
                continue;
            EXPECT_FALSE(run.shown[1].aboutProgram) << what;
            EXPECT_EQ(run.shown[1].heading, c.refusalHeading) << what;
            EXPECT_NE(run.shown[1].text.find("-0.55"), std::string::npos) << run.shown[1].text;
        }
    }
}

// tarvane-calc as the user runs it, from a program folder whose FR.lng lacks the heading of the runs, on
// the sample footing as a probabilistic run that a single calculation refuses (as above): it hung until
// killed, writing nothing. It ends with exit code 1: the lack said first and once, the refusal last, as
// the error, under the heading the English file lends.
TEST(ProbabilisticRun, TheConsoleProgramWithoutTheRunHeadingEndsOnTheRefusal)
{
    const fs::path program = fs::current_path() / "tarvane-calc";
    ASSERT_TRUE(fs::exists(program));
    // Beside the build's programs: the program is linked there rather than copied.
    const FrenchWithout files(46501, fs::current_path());
    const fs::path copy = files.folder / "tarvane-calc";
    std::error_code ec;
    fs::create_hard_link(program, copy, ec);
    if (ec)
        fs::copy_file(program, copy);
    CProjet project = ProbabilisticFooting();
    std::vector<double> pl(12, 0.0);
    pl[3] = 150.0;
    project.StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_PL] = {pl};
    std::string error;
    ASSERT_TRUE(WriteProjectFile(project, files.folder / "refus.tvx", error)) << error;
    fs::create_directories(files.folder / "home");

    platform::ProcessRequest request;
    request.program = copy;
    request.arguments = {"refus.tvx"};
    request.workingDirectory = files.folder;
    request.standardOutput = files.folder / "out.txt";
    request.standardError = files.folder / "err.txt";
    request.environment = {{"XDG_DATA_HOME", (files.folder / "home").string()},
                           {"XDG_CONFIG_HOME", (files.folder / "home").string()}};
    const platform::ProcessResult result = platform::CurrentProcessRunner().Run(request, std::chrono::seconds(120));
    const std::string said = runtest::Bytes(files.folder / "err.txt");
    ASSERT_EQ(result.status, platform::ProcessResult::Status::Exited) << said;
    EXPECT_EQ(result.exitCode, 1) << said;
    const std::string lack = "warning: Il manque 1 texte(s) au fichier de langue " + (files.folder / "Lang" / "FR.lng").string() +
                             " (le premier : n° 46501) : ils sont pris dans un autre fichier de langue. "
                             "Réinstallez le programme.\n";
    EXPECT_EQ(said.rfind(lack, 0), 0u) << said;
    const std::string refusal = said.substr(std::min(said.size(), lack.size()));
    EXPECT_EQ(refusal.rfind("error: Probabilistic approach, run 7 of 50: ", 0), 0u) << said;
    EXPECT_NE(refusal.find("-0.55"), std::string::npos) << said;
    EXPECT_EQ(std::count(refusal.begin(), refusal.end(), '\n'), 1) << said;
    EXPECT_FALSE(fs::exists(files.folder / "refus.res"));
}

// A raft whose sounding is too short for it (the footing of the NF mode project on a raft 0.2 to 0.5 m
// thick: at 0.3 m the sounding must reach 11.5 m), in the probabilistic approach: every run refuses the
// raft. Each point of the raft curves installed its heading process-wide, so the sinks of two runs could
// point at each other: a crash, memory eaten without end, the heading twice or not at all. On several
// threads, time after time, the same messages as on one, each under the raft's heading once.
TEST(ProbabilisticRun, ARaftRefusedInEveryRunSaysItOnceUnderItsHeadingWhateverTheThreads)
{
    runtest::LoadFrenchTexts();
    CProjet source;
    ReadReport report;
    ASSERT_GE(ReadProjectFile(source, SourceDir() / "tarvane" / "run" / "tests" / "modes" / "semelle-pressio-nf.tvx", report), 0);
    // Thicknesses 0.2 to 0.5 m by 0.05 m, moduli 10,000 to 20,000 MPa by 100: 202 points of the
    // curves computed, each with its heading, before the first that fails.
    source.Fondation.bRadier = true;
    source.Fondation.bVarierEpaisseurRadier = true;
    source.Fondation.bVarierModuleRadier = true;
    ASSERT_EQ(source.Fondation.dEpaisseurRadierMin, 0.2);
    ASSERT_EQ(source.Fondation.dEpaisseurRadierMax, 0.5);
    ASSERT_EQ(source.Fondation.dModuleRadierMin, 10000.0);
    ASSERT_EQ(source.Fondation.dModuleRadierMax, 20000.0);
    ASSERT_EQ(source.Fondation.dPasModuleRadier, 100.0);
    source.ConfigSortie.g_calcKind = 2;
    const std::size_t points = static_cast<std::size_t>(source.DonneesGenerales.GetSoundings(0).at(0).Count());
    source.StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_PL] = {std::vector<double>(points, 20.0)};
    source.StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_E] = {std::vector<double>(points, 30.0)};

    ApproachRun one;
    WithinSeconds(120, [&] { one = RunApproach(source, 1); }, "the approach on one thread");
    EXPECT_FALSE(one.ran);
    ASSERT_FALSE(one.shown.empty());
    for (const platform::UserMessage& message : one.shown)
        EXPECT_EQ(message.heading, "Raideur du radier d'épaisseur 0.3 m et de module Ey 10000 MPa :") << message.text;
    const auto said = [](const ApproachRun& run) {
        std::vector<std::string> out;
        for (const platform::UserMessage& message : run.shown)
            out.push_back(message.heading + "|" + message.text);
        return out;
    };
    for (int time = 0; time < 40; ++time) {
        ApproachRun run;
        WithinSeconds(120, [&] { run = RunApproach(source, 4); }, "the approach on four threads, time " + std::to_string(time));
        EXPECT_FALSE(run.ran) << time;
        ASSERT_EQ(said(run), said(one)) << time;
    }
}

// Four columns of 0.8 m, 15 m long from 1 m, under a 2.5 m x 2.5 m footing: z/D = 16 / 0.8 = 20 within the
// chart's curve of four columns (20.943); the diameter moved down by its deviation of 0.1 m gives
// 16 / 0.7 = 22.9, beyond. The inputs: the four blocks of the 14 points (Pl, E, c6, alpha; none moved),
// then the diameter (input 56: runs 113 and 114, down first), then the four values of the material: 122
// runs. Priebe's law under the footing is not computed, the run that left the chart is named, and the
// bearing law is drawn.
TEST(ProbabilisticRun, APriebeLawWithARunOutsideTheChartIsNotDrawnAndTheRunIsNamed)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, SourceDir());
    CProjet project;
    RaftOnColumns(project);
    CColonneBallastees& c = project.ColonneBallastees;
    c.bSousSemelle = true;
    c.dLargeurFondation = c.dLongueurFondation = 2.5;
    c.nNbColonnes = 4;
    c.dLongueur = 15.0;
    project.StockApprProba.dEcartTypeColonne = {0.1, 0.0, 2.0, 0.0, 0.0};
    for (int k : {CStockApprProba::TAB_COLBAL_PL, CStockApprProba::TAB_COLBAL_E, CStockApprProba::TAB_COLBAL_REM,
                  CStockApprProba::TAB_COLBAL_ALPHA})
        for (auto& list : project.StockApprProba.vvTables[static_cast<std::size_t>(k)])
            std::fill(list.begin(), list.end(), 0.0);
    ScopedCurrentProject current(project);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    std::unique_ptr<CCalcul> calcul = MakeComputationForMode();
    CalculationRunHost host;
    ASSERT_TRUE(RunProbabilisticCalculation(*calcul, host, 2));
    ASSERT_EQ(messages.ShownIds(), std::vector<int>{49106});
    EXPECT_EQ(messages.Shown()[0].text,
              "Colonnes sous semelle : dans 1 calcul(s) sur 122 de l'approche probabiliste, les colonnes sortent de "
              "l'abaque de Priebe des petits groupes (calcul 113) ; la loi du tassement de Priebe sous semelle n'est "
              "pas calculée (hors abaque) et sa courbe n'est pas tracée.");
    const CFeuilleResultat& r = g_FeuilleResultat;
    EXPECT_TRUE(r.GraphiqueTassement.vCourbes.empty());
    EXPECT_EQ(r.GraphiqueProfil.vCourbes.size(), 1u);
    EXPECT_TRUE(r.bPriebeSemelleHorsAbaque);
    EXPECT_NEAR(r.dPriebeSemelleRapportZD, 16.0 / 0.7, 1e-9);
    EXPECT_NEAR(r.dPriebeSemelleLimiteAbaque, 20.943030068735425, 1e-9);

    // ME's law (8) needs no chart: drawn, and nothing said.
    project.ConfigSortie.nSettlementMethod = 8;
    messages.Clear();
    ASSERT_TRUE(RunProbabilisticCalculation(*calcul, host, 2));
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(g_FeuilleResultat.GraphiqueTassement.vCourbes.size(), 1u);
}

TEST(ProbabilisticRun, StoneColumnsReadTheirMethodInKilopascalsAndCentimetresOnCopies)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, SourceDir());
    CProjet source;
    RaftOnColumns(source);
    const std::string before = WriteProjectFile(source);

    // By hand: the column computations with the friction angle at 36 and 40 degrees.
    const auto byHand = [&](double phi) {
        CProjet hand = source;
        ScopedCurrentProject current(hand);
        hand.ColonneBallastees.dAngleFrottement = phi;
        CValPressio s = hand.DonneesGenerales.GetSoundings(7).at(0);
        CFeuilleResultat r;
        CCalculColBal calcul;
        EXPECT_TRUE(calcul.ComputeColumnBearingCapacity(&r, &hand.ColonneBallastees, &s, &hand.SolColonneBalastee,
                                                        &hand.ChargeColBal, &hand.DonneesGenerales));
        EXPECT_TRUE(calcul.ComputeColumnSettlement(&r, &hand.ColonneBallastees, &s, &hand.SolColonneBalastee,
                                                   &hand.ChargeColBal, &hand.DonneesGenerales));
        return r;
    };
    const CFeuilleResultat down = byHand(36.0), up = byHand(40.0);
    ASSERT_NE(down.dQAdmElsComposite, up.dQAdmElsComposite);

    std::vector<CGraphique> charts;
    for (int threads : {1, 3}) {
        CProjet project = source;
        ScopedCurrentProject current(project);
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        std::unique_ptr<CCalcul> calcul = MakeComputationForMode();
        ASSERT_TRUE(calcul);
        CalculationRunHost host;
        ASSERT_TRUE(RunProbabilisticCalculation(*calcul, host, threads));
        EXPECT_TRUE(messages.Shown().empty());
        EXPECT_EQ(WriteProjectFile(project), before) << threads;
        EXPECT_EQ(project.ColonneBallastees.dAngleFrottement, 38.0);
        charts.push_back(g_FeuilleResultat.GraphiqueProfil);
        charts.push_back(g_FeuilleResultat.GraphiqueTassement);
    }
    for (int c = 0; c < 2; ++c)
        for (std::size_t p = 0; p < 100; ++p) {
            EXPECT_EQ(charts[static_cast<std::size_t>(c)].vCourbes.at(0).vPoints.at(p).dX,
                      charts[static_cast<std::size_t>(c + 2)].vCourbes.at(0).vPoints.at(p).dX);
            EXPECT_EQ(charts[static_cast<std::size_t>(c)].vCourbes.at(0).vPoints.at(p).dY,
                      charts[static_cast<std::size_t>(c + 2)].vCourbes.at(0).vPoints.at(p).dY);
        }

    // FHWA (code 7): the composite allowable pressure of the working, 0.19735... MPa, in kPa; sigma
    // from the two hand runs. The normal law's first point is mean - 4 sigma.
    const CCourbe& bearing = charts[0].vCourbes.at(0);
    const double mean = 1000.0 * 0.1973500963378457;
    const double sigma = 1000.0 * std::fabs(down.dQAdmElsComposite - up.dQAdmElsComposite) / 2.0;
    EXPECT_NEAR(bearing.vPoints[0].dX, mean - 4.0 * sigma, 1e-9);
    EXPECT_NEAR(bearing.vPoints[99].dX, mean + 4.0 * sigma, 1e-9);
    EXPECT_EQ(charts[0].sTitre, "Capacité portante du sol traité");
    EXPECT_EQ(charts[0].sUniteX, "kPa");
    EXPECT_EQ(charts[0].sLibelleAxe, "P(Contrainte appliquée < Capacité portante du sol traité)");
    // The applied 120 kPa lies below mean - 4 sigma: no reference marker.
    ASSERT_LT(120.0, mean - 4.0 * sigma);
    EXPECT_EQ(bearing.nPointMarque, -1);
    // Priebe's settlement under a raft (M 7): Priebe with the depth factor plus the settlement below
    // the tips, 0.064084 + 0.009217 m of the working, in cm.
    const CCourbe& settlement = charts[1].vCourbes.at(0);
    const double settlementMean = 100.0 * (0.06408373406683322 + 0.009216964285714285);
    const double settlementSigma = 100.0 * std::fabs(down.dSfColonnes - up.dSfColonnes) / 2.0;
    ASSERT_GT(settlementSigma, 0.0);
    EXPECT_NEAR(settlement.vPoints[0].dX, settlementMean - 4.0 * settlementSigma, 1e-9);
    EXPECT_NEAR(settlement.vPoints[99].dX, settlementMean + 4.0 * settlementSigma, 1e-9);
    EXPECT_EQ(charts[1].sUniteX, "cm");
}

TEST(ProbabilisticRun, StoneColumnsWithoutABearingMethodForTheirPlacementDrawTheSettlementOnly)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, SourceDir());
    struct Case {
        int standard;
        bool underFooting;
        int method;
        bool bearing;
        bool settlement;
    };
    // Under a raft the dialog offers Priebe (8) and FHWA (7); under a footing COPREC-SOFFONS (6) and
    // FHWA (7); the stiffness settlement (10) is computed under a footing only.
    const Case cases[] = {{8, false, 7, true, true}, {6, false, 7, false, true}, {3, false, 9, false, true},
                          {7, false, 10, true, false}};
    for (const Case& k : cases) {
        CProjet project;
        RaftOnColumns(project);
        project.ConfigSortie.g_standard = k.standard;
        project.ConfigSortie.nSettlementMethod = k.method;
        ScopedCurrentProject current(project);
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        std::unique_ptr<CCalcul> calcul = MakeComputationForMode();
        CalculationRunHost host;
        ASSERT_TRUE(RunProbabilisticCalculation(*calcul, host, 2)) << k.standard;
        EXPECT_EQ(messages.ShownIds(), (k.bearing && k.settlement) ? std::vector<int>{} : std::vector<int>{10276});
        EXPECT_EQ(g_FeuilleResultat.GraphiqueProfil.vCourbes.size(), k.bearing ? 1u : 0u) << k.standard;
        EXPECT_EQ(g_FeuilleResultat.GraphiqueTassement.vCourbes.size(), k.settlement ? 1u : 0u) << k.method;
    }
    // Priebe under a raft: the stress in the columns (kPa), 492.155 kPa in the working.
    CProjet project;
    RaftOnColumns(project);
    project.ConfigSortie.g_standard = 8;
    project.StockApprProba.dEcartTypeColonne = {0.0, 0.0, 0.0, 0.0, 0.0};
    ScopedCurrentProject current(project);
    std::unique_ptr<CCalcul> calcul = MakeComputationForMode();
    CalculationRunHost host;
    ASSERT_TRUE(RunProbabilisticCalculation(*calcul, host, 1));
    EXPECT_EQ(g_FeuilleResultat.GraphiqueProfil.sTitre, "Contrainte dans les colonnes");
    EXPECT_EQ(g_FeuilleResultat.GraphiqueProfil.sLibelleAxe,
              "P(Contrainte appliquée sous le radier < Contrainte dans les colonnes)");
    EXPECT_NEAR(g_FeuilleResultat.dCohesionEquivalente, 492.15501777107164, 1e-9);
}

TEST(ProbabilisticRun, RigidInclusionsGiveTheHeadSettlementInCentimetres)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, SourceDir());
    CProjet source;
    ReadReport report;
    ASSERT_GE(ReadProjectFile(source, SourceDir() / "examples" / "projects" / "pieu-pressio.tvx", report), 0);
    // The inclusion of the detailed end-to-end run: B 0.4 m from 2 to 12 m under a 0.5 m platform,
    // 2 x 2 m cells under 100 kPa, on the sample's sounding (alpha 0.5, gamma 18, nu 0.33).
    runtest::UseSampleSoundingForAnInclusion(source);
    CValPressio& sounding = source.DonneesGenerales.GetSoundings(8).at(0);
    sounding.bValeurUniforme = false;
    source.ConfigSortie.g_standard = 10;
    source.ConfigSortie.g_calcKind = 2;
    // 20 % on E at the fifth point.
    const int points = sounding.Count();
    std::vector<double> e(static_cast<std::size_t>(points), 0.0);
    e[4] = 20.0;
    source.StockApprProba.vvTables[CStockApprProba::TAB_IR_E] = {e};
    source.StockApprProba.nLoiSortie = 0;
    const std::string before = WriteProjectFile(source);

    // By hand: the detailed run with E of point 4 at 0.8, 1 and 1.2 times its value. The head
    // displacement of the inclusion is kept in m by dInclusionTete6.
    const auto byHand = [&](double factor) {
        CProjet hand = source;
        ScopedCurrentProject current(hand);
        hand.DonneesGenerales.GetSoundings(8)[0].vValeur2[4] *= factor;
        CCalculInclRig calcul;
        EXPECT_TRUE(RunDetailedCalculation(calcul, fs::path()));
        return hand.FeuilleResultat.dInclusionTete6;
    };
    const double nominal = byHand(1.0), down = byHand(0.8), up = byHand(1.2);
    ASSERT_GT(nominal, 0.001);
    ASSERT_LT(nominal, 0.1);
    ASSERT_NE(down, up);

    CProjet project = source;
    ScopedCurrentProject current(project);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    std::unique_ptr<CCalcul> calcul = MakeComputationForMode();
    ASSERT_TRUE(calcul);
    CalculationRunHost host;
    ASSERT_TRUE(RunProbabilisticCalculation(*calcul, host, 2));
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(WriteProjectFile(project), before);
    // No bearing result for rigid inclusions; the settlement in cm.
    EXPECT_TRUE(g_FeuilleResultat.GraphiqueProfil.vCourbes.empty());
    const CGraphique& chart = g_FeuilleResultat.GraphiqueTassement;
    ASSERT_EQ(chart.vCourbes.size(), 1u);
    EXPECT_EQ(chart.sUniteX, "cm");
    const double mean = 100.0 * nominal;
    const double sigma = 100.0 * std::fabs(down - up) / 2.0;
    EXPECT_NEAR(chart.vCourbes[0].vPoints[0].dX, mean - 4.0 * sigma, 1e-9);
    EXPECT_NEAR(chart.vCourbes[0].vPoints[99].dX, mean + 4.0 * sigma, 1e-9);
}

namespace {

CLoiProba NormalLaw(double mean, double sigma)
{
    CLoiProba law;
    law.SetFromIntervals(mean, {mean - sigma, mean + sigma}, 1);
    return law;
}

platform::Colour PenColour(const CCourbe& curve)
{
    return platform::Colour::fromPacked(static_cast<std::uint32_t>(curve.nCouleurStylo));
}

} // namespace

// Hand values from tests/working/probabilistic_charts.py: laws of mean 1 MN and sigma 0.1 MN, the
// reference marker on the point nearest the applied load of the result's design situation, none where
// there is none (a characteristic value, a load not entered); a target typed in the settings (0.9 MN)
// is the reference whatever the loads, on the point nearest it (37).
TEST(ProbabilisticCharts, PileTextsAndReferenceByStandardAndResult)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, SourceDir());
    struct Case {
        int standard, B;
        bool entered;
        const char* name;
        const char* axis;
        int marker; // without a target
    };
    const Case cases[] = {
        {3, 2, true, "Qadm ELS rare (compression)",
         "P(Charge appliquée ELS rare (compression) < Qadm ELS rare (compression))", 56},
        {3, 2, false, "Qadm ELS rare (compression)",
         "P(Charge appliquée ELS rare (compression) < Qadm ELS rare (compression))", -1},
        {3, 0, true, "Qadm ELU fondamental (compression)",
         "P(Charge appliquée ELU fondamental (compression) < Qadm ELU fondamental (compression))", -1},
        {3, 8, true, "Qu (charge limite)", "P(Qu (charge limite) < Qu (charge limite))", -1},
        {5, 1, true, "Qadm ELS quasi permanent", "P(Charge appliquée ELS quasi permanent < Qadm ELS quasi permanent)", 19},
        {5, 2, true, "Qu (charge limite)", "P(Qu (charge limite) < Qu (charge limite))", -1},
        {10, 5, true, "Rc;cr;d ELS caractéristique", "P( < Rc;cr;d ELS caractéristique)", 56},
        {10, 0, true, "Rc;cr;k", "P( < Rc;cr;k)", -1},
        {10, 9, true, "Rt;d ELU sismique", "P( < Rt;d ELU sismique)", -1},
    };
    for (const Case& k : cases)
        for (const double target : {0.0, 0.9}) {
            CProjet p;
            p.calcModule = 1;
            p.ConfigSortie.g_testKind = 0;
            p.ConfigSortie.g_foundationKind = 3;
            p.ConfigSortie.g_standard = k.standard;
            p.ConfigSortie.nSeriesCurve = k.B;
            p.DonneesGenerales.nModelisation = 1;
            p.StockApprProba.nLoiSortie = 0;
            p.StockApprProba.dValeurCibleCapacite = target;
            CFeuilleResultat& r = p.FeuilleResultat;
            r.dChargeEluFondMax = 1.6;
            r.bChargeEluFondMax = true;
            r.dChargeElsRareMax = 1.05;
            r.bChargeElsRareMax = k.entered;
            r.dChargeElsQpMax = 0.75;
            r.bChargeElsQpMax = true;
            r.dChargeEluSismMin = 1.05; // seismic traction load not entered
            FillProbabilisticCharts(p, {NormalLaw(1.0, 0.1)}, {NormalLaw(2.0, 0.5)});
            const CGraphique& chart = r.GraphiqueProfil;
            ASSERT_EQ(chart.vCourbes.size(), 1u);
            const std::string what = std::to_string(k.standard) + " " + std::to_string(k.B) + " target " + std::to_string(target);
            EXPECT_EQ(chart.sTitre, k.name) << what;
            EXPECT_EQ(chart.sLibelleAxe, k.axis) << what;
            EXPECT_EQ(chart.sUniteX, "MN");
            const CCourbe& curve = chart.vCourbes[0];
            const int marker = target != 0.0 ? 37 : k.marker;
            EXPECT_EQ(curve.nPointMarque, marker) << what;
            // The marked point takes the reference value exactly.
            const double reference[] = {1.05, 0.9, 0.75};
            for (double x : reference)
                if (marker >= 0 && std::fabs(x - (0.6 + marker * 0.8 / 99.0)) < 0.8 / 198.0) {
                    EXPECT_EQ(curve.vPoints[static_cast<std::size_t>(marker)].dX, x) << what;
                }
            // One case: colour index 3 of 4.
            EXPECT_EQ(PenColour(curve), platform::Colour::rgb(170, 93, 246));
            EXPECT_EQ(r.GraphiqueTassement.sUniteX, "mm");
        }
}

// The markers stand on the law: the 50 % point takes 50 % and the median, under each law and question.
// A question on the probability of a value (0 and 1) marks the value typed with the probability the law
// gives it; a question on the value of a probability (2 and 3, the probability on the horizontal axis)
// takes the figure typed as the probability, in percent, and marks it with the value the law gives it.
// Each figure is what the question's words ask, as the dialog words them: the settlement questions ask
// about the settlement, "P(s < X)" (0, 2) below X and "P(s > X)" (1, 3) above; the bearing questions
// compare the load with the capacity R, "P(q'réf < R)" (0, 2) is P(R > q'réf) and "P(q'réf > R)" (1, 3)
// is P(R < q'réf).
// Worked with z = Phi^-1(0.10) = -1.2815515655446004 and, for the log-normal law, s = sqrt(ln(1 + cv^2)),
// centre ln(mean):
//   mean 1, sigma 0.1, value 0.9: normal P(X < 0.9) = Phi(-1) = 15.865525393145708 %, above
//     84.1344746068543 %; X(P(X < x) = 10 %) = 1 + 0.1 z = 0.8718448434455399, X(P(X > x) = 10 %) =
//     1.12815515655446; log-normal (s = 0.0997513451195927, z = ln 0.9 / s = -1.0562315278205894)
//     P(X < 0.9) = 14.543122499559152 %, above 85.45687750044084 %, X(below 10 %) = exp(s z) =
//     0.879997253530174, X(above 10 %) = 1.1363671829524764;
//   the footing's second case (mean 0.465112 MPa, sigma 0.0224217 MPa), value 0.4 MPa: normal
//     P(X < 0.4) = Phi(-2.904) = 0.18423026652256147 %, above 99.815769733477438 %, X(below 10 %) =
//     0.43637743526282868, X(above 10 %) = 0.49384656473717137; log-normal P(X < 0.4) =
//     0.087322751730550818 %, above 99.912677248269446 %, X(below 10 %) = 0.43726271898897151,
//     X(above 10 %) = 0.49473500289297756;
//   the median of both laws is the mean.
TEST(ProbabilisticCharts, EveryQuestionIsAnsweredAsItsWordsAskOnTheLawAtTheTargetAndAtFiftyPercent)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, SourceDir());
    struct Law {
        double mean, sigma, value;
        double normal[4], logNormal[4]; // P(X < value), P(X > value), X(P(X < x) = 10 %), X(P(X > x) = 10 %)
    };
    const Law laws[] = {
        {1.0, 0.1, 0.9,
         {15.865525393145708, 84.1344746068543, 0.8718448434455399, 1.12815515655446},
         {14.543122499559152, 85.45687750044084, 0.879997253530174, 1.1363671829524764}},
        {0.465112, 0.0224217, 0.4,
         {0.18423026652256147, 99.815769733477438, 0.43637743526282868, 0.49384656473717137},
         {0.087322751730550818, 99.912677248269446, 0.43726271898897151, 0.49473500289297756}},
    };
    // Which figure each question asks for on each chart: 0 P(X < value), 1 P(X > value), 2 the value
    // below which 10 % lie, 3 the value above which 10 % lie.
    struct Question {
        int question, settlement, bearing;
    };
    const Question questions[] = {
        {0, 0, 1}, // P(s < X); P(q'réf < R) = P(R > q'réf)
        {1, 1, 0}, // P(s > X); P(q'réf > R) = P(R < q'réf)
        {2, 2, 3}, // X such that P(s < X) = 10 %; R such that P(q'réf < R) = P(R > q'réf) = 10 %
        {3, 3, 2}, // X such that P(s > X) = 10 %; R such that P(q'réf > R) = P(R < q'réf) = 10 %
    };
    for (const Law& l : laws)
        for (int law = 0; law <= 2; ++law)
            for (const Question& q : questions) {
                const bool swapped = q.question >= 2;
                const double typed = swapped ? 10.0 : l.value;
                CProjet p;
                p.ConfigSortie.g_testKind = 0;
                p.ConfigSortie.g_foundationKind = 0;
                p.ConfigSortie.g_standard = 3;
                p.ConfigSortie.nSeriesCurve = 0;
                CStockApprProba& store = p.StockApprProba;
                store.nLoiSortie = law;
                store.nCalculCapacite = store.nCalculTassement = q.question;
                store.dValeurCibleCapacite = store.dValeurCibleTassement = typed;
                FillProbabilisticCharts(p, {NormalLaw(l.mean, l.sigma)}, {NormalLaw(l.mean, l.sigma)});
                for (const bool bearing : {true, false}) {
                    const CGraphique& chart = bearing ? p.FeuilleResultat.GraphiqueProfil : p.FeuilleResultat.GraphiqueTassement;
                    ASSERT_EQ(chart.vCourbes.size(), law == 2 ? 2u : 1u);
                    for (std::size_t j = 0; j < chart.vCourbes.size(); ++j) {
                        const CCourbe& curve = chart.vCourbes[j];
                        const bool lognormal = law == 2 ? j == 0 : law == 1;
                        const double expected = (lognormal ? l.logNormal : l.normal)[bearing ? q.bearing : q.settlement];
                        const std::string what = "mean " + std::to_string(l.mean) + (bearing ? " bearing" : " settlement") +
                                                 " law " + std::to_string(law) + " question " + std::to_string(q.question) +
                                                 " curve " + std::to_string(j);
                        ASSERT_GE(curve.nPointMarque, 0) << what;
                        ASSERT_GE(curve.nOption, 0) << what;
                        EXPECT_NE(curve.nPointMarque, curve.nOption) << what;
                        const CPointReel& target = curve.vPoints[static_cast<std::size_t>(curve.nPointMarque)];
                        const CPointReel& half = curve.vPoints[static_cast<std::size_t>(curve.nOption)];
                        // The figure typed is the value (choices 0, 1) or the probability (2, 3) of the mark.
                        EXPECT_EQ(target.dX, typed) << what;
                        EXPECT_NEAR(target.dY, expected, 1e-9) << what;
                        EXPECT_EQ(swapped ? half.dX : half.dY, 50.0) << what;
                        EXPECT_EQ(swapped ? half.dY : half.dX, l.mean) << what;
                        // Every point of the curve answers the same question: the probability of a value
                        // runs the way the question asks (up with the value when it asks for the part
                        // below it, down when for the part above).
                        const bool above = (bearing ? q.bearing : q.settlement) % 2 == 1;
                        const double first = swapped ? curve.vPoints.front().dX : curve.vPoints.front().dY;
                        const double last = swapped ? curve.vPoints.back().dX : curve.vPoints.back().dY;
                        EXPECT_EQ(first > last, above) << what;
                    }
                }
                // The value questions answer with a value: the charts say its unit on the value axis.
                EXPECT_EQ(swapped ? p.FeuilleResultat.GraphiqueProfil.sUniteY : p.FeuilleResultat.GraphiqueProfil.sUniteX, "MPa");
                EXPECT_EQ(swapped ? p.FeuilleResultat.GraphiqueTassement.sUniteY : p.FeuilleResultat.GraphiqueTassement.sUniteX,
                          "cm");
            }
}

// The settlement of a pile asked as "X such that P(s < X) = P": the run's law (mean 1.57695 mm,
// sigma 0.05870 mm) answers X(1.5 %) = 1.57695 + 0.0587 Phi^-1(0.015) = 1.4495656948357865 mm and
// X(10 %) = 1.501722923102532 mm; the bearing question 2, "R such that P(applied load < R) = P", asks
// about the probability typed, not the applied load of the pile's summary, and its R is the one the
// capacity exceeds with that probability: 1.57695 + 0.0587 Phi^-1(0.985) = 1.7043343051642137 MN and
// 1.57695 + 0.0587 Phi^-1(0.90) = 1.6521770768974682 MN.
TEST(ProbabilisticCharts, AValueQuestionIsAnsweredWithTheQuantileOfTheProbabilityTyped)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, SourceDir());
    struct Case {
        double typed, settlement, bearing;
    };
    for (const auto& [typed, settlement, bearing] :
         {Case{1.5, 1.4495656948357865, 1.7043343051642137}, Case{10.0, 1.501722923102532, 1.6521770768974682}}) {
        CProjet p;
        p.calcModule = 1;
        p.ConfigSortie.g_testKind = 0;
        p.ConfigSortie.g_foundationKind = 3;
        p.ConfigSortie.g_standard = 10;
        p.ConfigSortie.nSeriesCurve = 2;
        p.StockApprProba.nLoiSortie = 0;
        p.StockApprProba.nCalculTassement = 2;
        p.StockApprProba.dValeurCibleTassement = typed;
        p.StockApprProba.nCalculCapacite = 2;
        p.StockApprProba.dValeurCibleCapacite = typed;
        p.FeuilleResultat.dChargeEluFondMax = 1.2;
        p.FeuilleResultat.bChargeEluFondMax = true;
        FillProbabilisticCharts(p, {NormalLaw(1.57695, 0.05870)}, {NormalLaw(1.57695, 0.05870)});
        for (const CGraphique* chart : {&p.FeuilleResultat.GraphiqueTassement, &p.FeuilleResultat.GraphiqueProfil}) {
            ASSERT_EQ(chart->vCourbes.size(), 1u);
            const CCourbe& curve = chart->vCourbes[0];
            ASSERT_GE(curve.nPointMarque, 0) << typed;
            const CPointReel& mark = curve.vPoints[static_cast<std::size_t>(curve.nPointMarque)];
            EXPECT_EQ(mark.dX, typed);
            EXPECT_NEAR(mark.dY, chart == &p.FeuilleResultat.GraphiqueProfil ? bearing : settlement, 1e-9) << typed;
        }
    }
}

TEST(ProbabilisticCharts, FootingCasesEachTakeTheirColourAndTheirAppliedPressure)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, SourceDir());
    CProjet p;
    p.ConfigSortie.g_testKind = 0;
    p.ConfigSortie.g_foundationKind = 0;
    p.ConfigSortie.g_standard = 3;
    p.ConfigSortie.nSeriesCurve = 1;
    p.Fondation.bChargesSaisies = true;
    p.Fondation.vCharge = {100.0, 200.0, 300.0};
    p.Fondation.vEtatLimite = {0, 1, 0}; // ELS, ELU, ELS
    p.Fondation.vSituation = {0, 0, 0};
    p.Fondation.vbCourtTerme = {false, false, false};
    p.StockApprProba.nLoiSortie = 2;
    p.StockApprProba.nCalculCapacite = 1;
    p.FeuilleResultat.vQRef = {250.0, 320.0, 1000.0};
    const CLoiProba law = NormalLaw(0.3, 0.05);
    FillProbabilisticCharts(p, {law, law, law}, {law, law, law});
    const CGraphique& chart = p.FeuilleResultat.GraphiqueProfil;
    ASSERT_EQ(chart.vCourbes.size(), 6u);
    EXPECT_EQ(chart.sLibelleAxe, "P(Charge appliquée > Portance du cas)");
    EXPECT_EQ(chart.sUniteX, "MPa");
    const platform::Colour colours[] = {platform::Colour::rgb(85, 161, 8), platform::Colour::rgb(161, 8, 8),
                                        platform::Colour::rgb(170, 93, 246)};
    const int markers[] = {37, 54, -1};
    for (std::size_t j = 0; j < 6; ++j) {
        const CCourbe& curve = chart.vCourbes[j];
        const char* const states[] = {" ELS", " ELU", " ELS"};
        EXPECT_EQ(curve.sNom, "Cas de charge n° " + std::to_string(j % 3 + 1) + states[j % 3] +
                                  (j < 3 ? " : Loi log-normale" : " : Loi normale"))
            << j;
        EXPECT_EQ(PenColour(curve), colours[j % 3]) << j;
        EXPECT_EQ(curve.nPointMarque, markers[j % 3]) << j;
    }
}

TEST(ProbabilisticCharts, FootingUnderNF94261ComparesTheDesignResistanceWithTheVerticalLoad)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, SourceDir());
    CProjet p;
    p.ConfigSortie.g_testKind = 0;
    p.ConfigSortie.g_foundationKind = 0;
    p.ConfigSortie.g_standard = 10;
    p.ConfigSortie.nSeriesCurve = 1;
    p.StockApprProba.nLoiSortie = 0;
    CFondation& f = p.Fondation;
    f.bChargesSaisies = true;
    f.nModeSaisieCharges = 1;
    f.vCharge = {800.0};
    f.vInclinaison = {0.0};
    f.vExcentriciteB = {0.0};
    f.vExcentriciteL = {0.0};
    // q'ref in kPa would put the marker at 0.25 on an axis in MN.
    p.FeuilleResultat.vQRef = {250.0};
    FillProbabilisticCharts(p, {NormalLaw(1.0, 0.1)}, {NormalLaw(1.0, 0.1)});
    const CGraphique& chart = p.FeuilleResultat.GraphiqueProfil;
    EXPECT_EQ(chart.sUniteX, "MN");
    EXPECT_EQ(chart.sTitre, "Rv;d ELS");
    ASSERT_EQ(chart.vCourbes.size(), 1u);
    EXPECT_EQ(chart.vCourbes[0].nPointMarque, 25);
    EXPECT_EQ(chart.vCourbes[0].vPoints[25].dX, 0.8);
    // A target typed (MN) is the value asked about.
    p.StockApprProba.dValeurCibleCapacite = 0.9;
    FillProbabilisticCharts(p, {NormalLaw(1.0, 0.1)}, {NormalLaw(1.0, 0.1)});
    EXPECT_EQ(chart.vCourbes[0].nPointMarque, 37);
    EXPECT_EQ(chart.vCourbes[0].vPoints[37].dX, 0.9);
}

// NF P 94-261 with two load cases: each case's curve is its Rv;d (the runs collect it in MN), so the
// axis is in MN and a target is compared in MN; the markers are the cases' vertical loads in MN (800 and
// 1100 kN against laws of mean 1 and 1.2 MN).
TEST(ProbabilisticCharts, FootingCasesUnderNF94261PlotTheirDesignResistanceInMeganewtons)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, SourceDir());
    CProjet p;
    p.ConfigSortie.g_testKind = 0;
    p.ConfigSortie.g_foundationKind = 0;
    p.ConfigSortie.g_standard = 10;
    p.ConfigSortie.nSeriesCurve = 1;
    p.StockApprProba.nLoiSortie = 0;
    CFondation& f = p.Fondation;
    f.bChargesSaisies = true;
    f.nModeSaisieCharges = 1;
    f.vCharge = {800.0, 1100.0};
    f.vInclinaison = {0.0, 0.0};
    f.vExcentriciteB = {0.0, 0.0};
    f.vExcentriciteL = {0.0, 0.0};
    for (const int B : {0, 1}) {
        p.ConfigSortie.nSeriesCurve = B;
        FillProbabilisticCharts(p, {NormalLaw(1.0, 0.1), NormalLaw(1.2, 0.1)}, {NormalLaw(1.0, 0.1), NormalLaw(1.0, 0.1)});
        const CGraphique& chart = p.FeuilleResultat.GraphiqueProfil;
        EXPECT_EQ(chart.sUniteX, "MN") << B;
        EXPECT_EQ(chart.sTitre, "Portance du cas") << B;
        ASSERT_EQ(chart.vCourbes.size(), 2u);
        if (B == 1) {
            // Points of the second law run from 0.8 by 0.8 / 99: 1.1 MN is nearest point 37.
            EXPECT_EQ(chart.vCourbes[0].vPoints.at(25).dX, 0.8);
            EXPECT_EQ(chart.vCourbes[1].vPoints.at(37).dX, 1.1);
        }
    }
}

// Outside NF P 94-262 a settlement is a serviceability check: the settlement curves of an ultimate load
// case are left out (no point, no legend, no marker) and do not widen the axis, which the serviceability
// cases alone span (laws 1 ± 0.1 and 3 ± 0.2 cm: 0.6 to 3.8); a footing whose cases are all ultimate has
// no settlement chart. Under NF P 94-262 every case has its curve. The bearing curves stay in all cases.
TEST(ProbabilisticCharts, AnUltimateCaseHasNoSettlementCurveOutsideNf)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, SourceDir());
    struct Case {
        int standard;
        std::vector<int> limitStates;
        std::vector<bool> drawn;
        double lo, hi; // the settlement axis range
    };
    const Case cases[] = {
        {3, {0, 1, 0}, {true, false, true}, 0.6, 3.8},
        {5, {0, 1, 0}, {true, false, true}, 0.6, 3.8},
        {3, {0, 0, 0}, {true, true, true}, 0.6, 5.2},
        {10, {0, 1, 0}, {true, true, true}, 0.6, 5.2},
        {3, {1, 1, 1}, {}, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        CProjet p;
        p.ConfigSortie.g_testKind = 0;
        p.ConfigSortie.g_foundationKind = 0;
        p.ConfigSortie.g_standard = c.standard;
        p.StockApprProba.nLoiSortie = 0;
        p.StockApprProba.dValeurCibleTassement = 1.05;
        CFondation& f = p.Fondation;
        f.bChargesSaisies = true;
        f.nModeSaisieCharges = 1;
        f.vCharge = {800.0, 1100.0, 900.0};
        f.vInclinaison = f.vExcentriciteB = f.vExcentriciteL = f.vPression = {0.0, 0.0, 0.0};
        f.vEtatLimite = c.limitStates;
        f.vSituation = {0, 3, 0};
        f.vbCourtTerme = {true, true, true};
        f.vTorseurs.assign(3, CTorseur());
        p.FeuilleResultat.vQRef = {250.0, 320.0, 280.0};
        const CLoiProba bearing = NormalLaw(0.4, 0.05);
        FillProbabilisticCharts(p, {bearing, bearing, bearing}, {NormalLaw(1.0, 0.1), NormalLaw(4.0, 0.3), NormalLaw(3.0, 0.2)});
        ASSERT_EQ(p.FeuilleResultat.GraphiqueProfil.vCourbes.size(), 3u) << c.standard;
        const CGraphique& chart = p.FeuilleResultat.GraphiqueTassement;
        ASSERT_EQ(chart.vCourbes.size(), c.drawn.size()) << c.standard;
        for (std::size_t j = 0; j < c.drawn.size(); ++j) {
            const CCourbe& curve = chart.vCourbes[j];
            const auto on = std::count(curve.vnUtilise.begin(), curve.vnUtilise.end(), 1);
            EXPECT_EQ(on, c.drawn[j] ? 100 : 0) << c.standard << " case " << j + 1;
            EXPECT_EQ(curve.sNom.empty(), !c.drawn[j]) << c.standard << " case " << j + 1;
            EXPECT_EQ(curve.sDetail.empty(), !c.drawn[j]) << c.standard << " case " << j + 1;
            EXPECT_EQ(curve.sLigneCle.empty(), !c.drawn[j]) << c.standard << " case " << j + 1;
            if (!c.drawn[j]) {
                EXPECT_EQ(curve.nPointMarque, -1);
                EXPECT_EQ(curve.nOption, -1);
                EXPECT_TRUE(std::all_of(curve.vPoints.begin(), curve.vPoints.end(),
                                        [](const CPointReel& q) { return std::isnan(q.dX) && std::isnan(q.dY); }));
            }
        }
        EXPECT_NEAR(chart.dValeur1, c.lo, 1e-12) << c.standard;
        EXPECT_NEAR(chart.dValeur2, c.hi, 1e-12) << c.standard;
        if (c.drawn.empty()) {
            EXPECT_TRUE(chart.sLibelleAxe.empty() && chart.sTitre.empty());
        }
    }
}

// The key of each curve gives its law's mean and standard deviation under the curve's name, in the unit
// of the values, three significant digits as the marked points' labels: the two laws of a case alike,
// whether the values stand on the horizontal axis (questions 0, 1) or on the vertical one (2, 3); a
// result that does not vary says so beside its value and has no such line.
TEST(ProbabilisticCharts, EachCurveGivesItsMeanAndStandardDeviation)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, SourceDir());
    struct Case {
        double mean, sigma;
        int question;
        const char* bearing;    // the line under each bearing curve's name
        const char* settlement; // under each settlement curve's (the same law read in cm)
    };
    const Case cases[] = {
        {0.3, 0.05, 1, "moyenne 0.3 MPa, écart type 0.05 MPa", "moyenne 0.3 cm, écart type 0.05 cm"},
        {0.465112, 0.0224217, 3, "moyenne 0.465 MPa, écart type 0.0224 MPa", "moyenne 0.465 cm, écart type 0.0224 cm"},
        {1.2, 0.0, 0, "", ""},
    };
    for (const Case& c : cases) {
        CProjet p;
        p.ConfigSortie.g_testKind = 0;
        p.ConfigSortie.g_foundationKind = 0;
        p.ConfigSortie.g_standard = 3;
        p.ConfigSortie.nSeriesCurve = 1;
        p.StockApprProba.nLoiSortie = 2;
        p.StockApprProba.nCalculCapacite = p.StockApprProba.nCalculTassement = c.question;
        p.FeuilleResultat.vQRef = {250.0};
        FillProbabilisticCharts(p, {NormalLaw(c.mean, c.sigma)}, {NormalLaw(c.mean, c.sigma)});
        for (const CGraphique* chart : {&p.FeuilleResultat.GraphiqueProfil, &p.FeuilleResultat.GraphiqueTassement}) {
            ASSERT_EQ(chart->vCourbes.size(), 2u) << c.mean;
            for (const CCourbe& curve : chart->vCourbes)
                EXPECT_EQ(curve.sDetail, chart == &p.FeuilleResultat.GraphiqueProfil ? c.bearing : c.settlement)
                    << c.mean << " " << curve.sNom;
        }
    }
}

namespace {

platform::UserMessage RunSaid(const std::string& text, bool aboutProgram = false)
{
    platform::UserMessage message;
    message.text = text;
    message.aboutProgram = aboutProgram;
    return message;
}

// Ten runs that each say "A" and meet a language file that lacks a text ("P", about the program), run 3
// also saying "B". The runs are cut into blocks as long as the threads are many (64 runs a thread): a
// text was dropped as a repeat within its block only, so that it was said once per block, as many times
// as the cores were few. Each text is said once in the approach, in run order, whatever the blocks.
TEST(ApproachMessages, EachTextIsSaidOnceWhateverTheBlocksItsRunsFallIn)
{
    constexpr int kRuns = 10;
    for (int block : {1, 2, 3, 64}) {
        platform::RecordingUserMessages shown;
        platform::ScopedUserMessages use(shown);
        {
            ApproachMessages messages;
            for (int start = 0; start < kRuns; start += block) {
                const int end = std::min(kRuns, start + block);
                {
                    const platform::ScopedThreadUserMessages collect(messages);
                    for (int e = start; e < end; ++e) {
                        ApproachMessages::currentRun = e;
                        platform::ShowMessage(RunSaid("A"));
                        platform::ShowMessage(RunSaid("P", true));
                        if (e == 3)
                            platform::ShowMessage(RunSaid("B"));
                    }
                    ApproachMessages::currentRun = -1;
                }
                messages.Replay(end);
            }
        }
        EXPECT_EQ(shown.ShownTexts(), (std::vector<std::string>{"P", "A", "B"})) << block << " run(s) a block";
    }
}

} // namespace
