// Probabilistic approach: the inputs of every mode, the laws and curves of a footing against runs made
// by hand, the same results on one thread and on several, and the project untouched after a run and a
// cancel.

#include "platform/core/UserMessages.h"
#include "tarvane/calc/shallow/Calcul.h"
#include "tarvane/calc/shallow/FootingRun.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/model/LoiProba.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/run/ProbabilisticRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

fs::path SourceDir()
{
    const char* dir = std::getenv("TARVANE_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::current_path();
}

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
        {"stone columns", 1, 0, 2, true, 0, false},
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
        charts.push_back(g_FeuilleResultat.GraphiqueProfil);
        charts.push_back(g_FeuilleResultat.GraphiqueTassement);
    }
    // Bit for bit the same curves on one thread and on three.
    for (int c = 0; c < 2; ++c) {
        const CGraphique& one = charts[static_cast<std::size_t>(c)];
        const CGraphique& three = charts[static_cast<std::size_t>(c + 2)];
        ASSERT_EQ(one.vCourbes.size(), three.vCourbes.size());
        for (std::size_t k = 0; k < one.vCourbes.size(); ++k)
            for (std::size_t p = 0; p < one.vCourbes[k].vPoints.size(); ++p) {
                EXPECT_EQ(one.vCourbes[k].vPoints[p].dX, three.vCourbes[k].vPoints[p].dX);
                EXPECT_EQ(one.vCourbes[k].vPoints[p].dY, three.vCourbes[k].vPoints[p].dY);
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
    EXPECT_EQ(normal.sNom, "Loi normale");
    EXPECT_EQ(bearing.vCourbes[1].sNom, "Loi log-normale");
    ASSERT_EQ(normal.nNbPoints, 100);
    for (int m : {0, 10, 99}) {
        const double x = law.dMoyenne - 4.0 * law.dEcartType + m * 8.0 * law.dEcartType / 99.0;
        EXPECT_DOUBLE_EQ(normal.vPoints[static_cast<std::size_t>(m)].dX, x);
        EXPECT_DOUBLE_EQ(normal.vPoints[static_cast<std::size_t>(m)].dY, 100.0 * law.ComputeProbability(x, 0, 0));
    }
    // The 50 % marker sits on one of the two middle points, set to 50 exactly.
    ASSERT_TRUE(normal.nOption == 49 || normal.nOption == 50) << normal.nOption;
    EXPECT_EQ(normal.vPoints[static_cast<std::size_t>(normal.nOption)].dY, 50.0);
    // The Menard settlement does not read Pl: no spread, cv 0, and every point of its curves at
    // (0, 0) for the probability of staying below.
    EXPECT_EQ(standard, 3);
    ASSERT_EQ(settlementDown[0], settlementUp[0]);
    for (const CCourbe& curve : charts[1].vCourbes)
        for (const CPointReel& point : curve.vPoints) {
            EXPECT_EQ(point.dX, 0.0);
            EXPECT_EQ(point.dY, 0.0);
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
