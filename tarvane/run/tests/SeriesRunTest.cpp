// Series of calculations: the values a series runs through and the settings it refuses before any run,
// the parameters applied to working copies (each result copy equals a detailed calculation of the
// project with the parameters set), the project file untouched after a success, a failure and a
// cancel, the charts' points and legends, and the stiffness lines and pile trimming of the charts.

#include "platform/core/Process.h"
#include "platform/core/UserMessages.h"
#include "tarvane/calc/shallow/Calcul.h"
#include "tarvane/calc/shallow/FootingRun.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/drawing/CurveColour.h"
#include "tarvane/model/Projet.h"
#include "tarvane/run/RunSupport.h"
#include "tarvane/run/SeriesCharts.h"
#include "tarvane/run/SeriesRun.h"
#include "tarvane/run/tests/RunTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace runtest;

namespace {

CConfigSortie Series(double lo, double hi, double step)
{
    CConfigSortie c;
    c.g_calcKind = 1;
    c.nSeriesParam1 = kSeriesParamB;
    c.dSeriesMin1 = lo;
    c.dSeriesMax1 = hi;
    c.dSeriesTableStep = step;
    return c;
}

} // namespace

TEST(SeriesPlan, ValuesOfTheFirstAndSecondParameter)
{
    struct Case {
        double lo, hi, step;
        int c, n;
        double h;
    };
    // c = trunc(100 step / range), h = step / c, n = trunc(range / step c) (worked by hand).
    const Case cases[] = {
        {1.0, 3.0, 0.5, 25, 100, 0.02},
        {0.0, 7.0, 2.0, 28, 98, 2.0 / 28.0},
        {3.0, 1.0, 0.5, -25, 100, -0.02},        // downwards
        {2.0, 2.0, 0.5, 1, 0, 0.0},              // one run at min
        {0.0, 1.0, 0.005, 1, 200, 0.005},        // step below a hundredth of the range: its own values
    };
    for (const Case& k : cases) {
        SeriesPlan plan;
        std::string why;
        ASSERT_TRUE(PlanSeries(Series(k.lo, k.hi, k.step), plan, why)) << k.lo << " " << k.hi << " " << why;
        EXPECT_EQ(plan.c, k.c) << k.lo << " " << k.hi;
        EXPECT_EQ(plan.n, k.n) << k.lo << " " << k.hi;
        EXPECT_NEAR(plan.h, k.h, 1e-15);
        EXPECT_EQ(plan.m, 1);
        EXPECT_DOUBLE_EQ(plan.FirstValue(0), k.lo);
        EXPECT_NEAR(plan.FirstValue(plan.n), k.hi, 1e-9);
    }
    CConfigSortie c = Series(1.0, 3.0, 0.5);
    c.bSeriesParam2 = true;
    c.nSeriesParam2 = kSeriesParamD;
    c.dSeriesMin2 = 1.0;
    c.dSeriesMax2 = 3.0;
    c.dSeriesStep2 = 0.5;
    SeriesPlan plan;
    std::string why;
    ASSERT_TRUE(PlanSeries(c, plan, why));
    EXPECT_EQ(plan.m, 5);
    EXPECT_EQ(plan.RunCount(), 505);
    EXPECT_DOUBLE_EQ(plan.SecondValue(4), 3.0);
}

// Round ranges typed in tenths, from -1.0 to 3.0, with table steps of 0.1, 0.2 and 0.5: the last value is
// the maximum typed, to the last bit, and every table value is the decimal min + k step as a user types
// it (the double nearest to (a + k s) / 10, which is what i / 10.0 gives for whole numbers i). A range
// that is not a whole number of table steps still ends at its maximum, one computed value after the
// last whole step. 0.6 / 0.2 is 2.9999999999999996 and -0.9 + 6 x 0.15 is -1.1e-16 in floating point.
TEST(SeriesPlan, EveryRoundRangeEndsAtItsMaximumAndItsTableValuesAreTheDecimalsTyped)
{
    for (int a = -10; a < 30; ++a)
        for (int b = a + 1; b <= 30; ++b)
            for (const int s : {1, 2, 5}) {
                const double lo = a / 10.0, hi = b / 10.0, step = s / 10.0;
                SeriesPlan plan;
                std::string why;
                ASSERT_TRUE(PlanSeries(Series(lo, hi, step), plan, why)) << why;
                SCOPED_TRACE(testing::Message() << lo << " to " << hi << " by " << step);
                ASSERT_GE(plan.c, 1);
                EXPECT_EQ(plan.FirstValue(plan.n), hi);
                const int whole = (b - a) / s;
                for (int k = 0; k <= whole; ++k)
                    EXPECT_EQ(plan.FirstValue(k * plan.c), (a + k * s) / 10.0) << "table value " << k;
                if ((b - a) % s == 0) {
                    EXPECT_EQ(plan.n, whole * plan.c);
                } else {
                    // The computed values run on past the last table value, the last one at the maximum.
                    EXPECT_GT(plan.n, whole * plan.c);
                    EXPECT_LT(plan.FirstValue(plan.n - 1), hi);
                    EXPECT_GT(plan.FirstValue(plan.n - 1), (a + whole * s) / 10.0);
                }
            }
    // -0.9 to 0.6 by 0.15: the table value 6 is 0, not -1.1e-16.
    SeriesPlan plan;
    std::string why;
    ASSERT_TRUE(PlanSeries(Series(-0.9, 0.6, 0.15), plan, why));
    EXPECT_EQ(plan.FirstValue(6 * plan.c), 0.0);
    // The second parameter likewise: 0.4 to 1.0 by 0.2 is four lines ending at 1.0; 1 to 3 by 0.75 ends
    // at 3 after 2.5.
    CConfigSortie c = Series(1.0, 3.0, 0.5);
    c.bSeriesParam2 = true;
    c.nSeriesParam2 = kSeriesParamD;
    c.dSeriesMin2 = 0.4;
    c.dSeriesMax2 = 1.0;
    c.dSeriesStep2 = 0.2;
    ASSERT_TRUE(PlanSeries(c, plan, why));
    ASSERT_EQ(plan.m, 4);
    EXPECT_EQ(plan.SecondValue(1), 0.6);
    EXPECT_EQ(plan.SecondValue(2), 0.8);
    EXPECT_EQ(plan.SecondValue(3), 1.0);
    c.dSeriesMin2 = 1.0;
    c.dSeriesMax2 = 3.0;
    c.dSeriesStep2 = 0.75;
    ASSERT_TRUE(PlanSeries(c, plan, why));
    ASSERT_EQ(plan.m, 4);
    EXPECT_EQ(plan.SecondValue(2), 2.5);
    EXPECT_EQ(plan.SecondValue(3), 3.0);
}

TEST(SeriesPlan, SettingsThatCannotMakeASeriesAreRefusedWithTheirReason)
{
    LoadFrenchTexts();
    const double nan = std::nan("");
    struct Case {
        const char* what;
        CConfigSortie config;
        const char* says;
    };
    std::vector<Case> cases;
    cases.push_back({"zero table step", Series(0.0, 5.0, 0.0), "ne peut pas être nul"});
    cases.push_back({"not a number", Series(nan, 5.0, 1.0), "doivent être des nombres"});
    cases.push_back({"infinite max", Series(0.0, HUGE_VAL, 1.0), "doivent être des nombres"});
    cases.push_back({"too fine a step", Series(0.0, 1.0, 1e-5), "plus de 10000 calculs"});
    CConfigSortie unknown = Series(0.0, 1.0, 0.5);
    unknown.nSeriesParam1 = 0;
    unknown.sSeriesParam1 = "Largeur";
    cases.push_back({"parameter outside the catalogue", unknown, "« Largeur » n'est pas reconnu"});
    const auto second = [](double lo, double hi, double step) {
        CConfigSortie c = Series(1.0, 3.0, 0.5);
        c.bSeriesParam2 = true;
        c.nSeriesParam2 = kSeriesParamQ;
        c.dSeriesMin2 = lo;
        c.dSeriesMax2 = hi;
        c.dSeriesStep2 = step;
        return c;
    };
    cases.push_back({"second step 0", second(1.0, 3.0, 0.0), "ne donne aucune valeur"});
    cases.push_back({"second range upside down", second(3.0, 1.0, 0.5), "ne donne aucune valeur"});
    // A tiny positive step read from a project file would make millions of record copies.
    cases.push_back({"tiny second step", second(0.0, 1.0, 1e-9), "plus de 10000 calculs"});
    cases.push_back({"second value not a number", second(0.0, nan, 0.5), "doivent être des nombres"});
    for (const Case& k : cases) {
        SeriesPlan plan;
        std::string why;
        EXPECT_FALSE(PlanSeries(k.config, plan, why)) << k.what;
        EXPECT_NE(why.find(k.says), std::string::npos) << k.what << ": " << why;
    }
}

namespace {

// The sample footing project with a series: B from 1 to 3 (table step 0.5) for D = 1, 1.5 ... 3.
CProjet SeriesProject()
{
    CProjet p;
    ReadReport report;
    EXPECT_GE(ReadProjectFile(p, SourceDir() / "examples" / "projects" / "semelle-pressio.tvx", report), 0);
    SetSeries(p.ConfigSortie, kSeriesParamB, 1.0, 3.0, 0.5);
    SetSecond(p.ConfigSortie, kSeriesParamD, 1.0, 3.0, 0.5);
    return p;
}

} // namespace

TEST(SeriesRun, EveryCopyIsTheCalculationOfTheProjectWithItsParametersAndTheProjectStaysAsItWas)
{
    LoadFrenchTexts();
    Scratch scratch("copies");
    const fs::path file = scratch.folder / "serie.tvx";
    CProjet source = SeriesProject();
    std::string error;
    ASSERT_TRUE(WriteProjectFile(source, file, error)) << error;
    const std::string before = Bytes(file);

    ConsoleRunHost host;
    RunOnFile run(file, host);
    ASSERT_TRUE(run.ok) << run.FirstMessage();
    EXPECT_TRUE(run.messages.Shown().empty());
    ASSERT_EQ(g_extraResultCount, 505);
    ASSERT_EQ(g_extraResults.size(), 505u);
    EXPECT_EQ(host.NotePages(), 506);

    // The project file the command saved, and the project written again after the run, are the
    // bytes the user had.
    EXPECT_EQ(Bytes(file), before);
    EXPECT_EQ(WriteProjectFile(run.project), before);

    // Run (2, 10): D = 2.0 and B = 1.2. The same numbers come out of the footing calculation on a
    // footing set by hand to those values (base depth and embedment of the second line moved by the
    // second step: 2 x 0.5).
    const CFeuilleResultat& copy = g_extraResults[212];
    EXPECT_DOUBLE_EQ(copy.dValeurParam1, 1.0 + 10 * 0.02);
    EXPECT_DOUBLE_EQ(copy.dValeurParam2, 2.0);
    {
        CProjet hand = SeriesProject();
        ScopedCurrentProject current(hand);
        CFondation footing = hand.Fondation;
        footing.dB = 1.0 + 10 * 0.02;
        footing.dHauteurEncastrement = 2.0;
        footing.dProfondeurBase += 2 * 0.5;
        footing.dEncastrementCouchePorteuse += 2 * 0.5;
        CFeuilleResultat record;
        CCalcul calcul;
        CValPressio sounding = hand.DonneesGenerales.GetSoundings(0).at(0);
        ASSERT_TRUE(RunFootingCalculation(calcul, record, footing, sounding, hand.DonneesGenerales, hand.ConfigSortie));
        ASSERT_EQ(record.vQAdm.size(), copy.vQAdm.size());
        for (std::size_t k = 0; k < record.vQAdm.size(); ++k) {
            EXPECT_EQ(copy.vQAdm[k], record.vQAdm[k]) << k;
            EXPECT_EQ(copy.vTassMenard[k], record.vTassMenard[k]) << k;
        }
    }
    // The copies differ along the first parameter: a wider footing carries a different pressure.
    EXPECT_NE(g_extraResults[200].vQAdm.at(0), g_extraResults[300].vQAdm.at(0));
    // The record holds the last run: B = 3, D = 3.
    EXPECT_DOUBLE_EQ(g_FeuilleResultat.dValeurParam1, 3.0);
    EXPECT_DOUBLE_EQ(g_FeuilleResultat.dValeurParam2, 3.0);

    // Charts: two load cases on five lines, a curve per case and line, 101 points each; the curve of
    // line 2, case 1 holds the first case's settlement of every run of the line. Case 2 is at the
    // ultimate limit state under Fascicule 62: no settlement, its curve has no point drawn.
    const CGraphique& settlement = g_FeuilleResultat.GraphiqueTassement;
    ASSERT_EQ(settlement.nNbCourbes, 10);
    const CCourbe& curve = settlement.vCourbes[2 * 2];
    ASSERT_EQ(curve.nNbPoints, 101);
    EXPECT_DOUBLE_EQ(curve.vPoints[10].dX, copy.dValeurParam1);
    EXPECT_EQ(curve.vPoints[10].dY, copy.vTassMenard.at(0));
    EXPECT_EQ(curve.sNom, "Cas 1 : D");
    EXPECT_DOUBLE_EQ(curve.dValeur, 2.0);
    const CCourbe& ultimate = settlement.vCourbes[2 * 2 + 1];
    EXPECT_EQ(ultimate.sNom, "Cas 2 : D");
    EXPECT_DOUBLE_EQ(ultimate.vPoints[10].dX, copy.dValeurParam1);
    EXPECT_TRUE(std::all_of(ultimate.vnUtilise.begin(), ultimate.vnUtilise.end(), [](int on) { return on == 0; }));
    EXPECT_TRUE(std::all_of(ultimate.vPoints.begin(), ultimate.vPoints.end(), [](const CPointReel& q) { return std::isnan(q.dY); }));
    EXPECT_EQ(settlement.sTitre, "B (largeur)"); // the name the series table gives it
    EXPECT_EQ(settlement.sSymbole, "B");          // the symbol that heads the results file
    EXPECT_EQ(g_FeuilleResultat.GraphiqueProfil.vCourbes[5].vPoints[10].dY, copy.vQAdm.at(1));
}

// A D series moves the footing's base with its embedment. Every table row is the single calculation
// of the footing typed with that embedment (its base and its embedment in the bearing layer moved as
// far), the last row too: the base of the last run is the base typed, not a sum of a hundred steps whose
// last bit puts it below a layer boundary of the Ménard settlement.
TEST(SeriesRun, EveryRowOfADepthSeriesIsTheSingleCalculationTypedWithItsValues)
{
    LoadFrenchTexts();
    Scratch scratch("depth");
    const fs::path file = scratch.folder / "profondeur.tvx";
    CProjet source;
    ReadReport report;
    ASSERT_GE(ReadProjectFile(source, SourceDir() / "examples" / "projects" / "semelle-pressio.tvx", report), 0);
    SetSeries(source.ConfigSortie, kSeriesParamD, 1.0, 3.0, 0.5);
    std::string error;
    ASSERT_TRUE(WriteProjectFile(source, file, error)) << error;
    ConsoleRunHost host;
    RunOnFile run(file, host);
    ASSERT_TRUE(run.ok) << run.FirstMessage();
    ASSERT_EQ(g_extraResultCount, 101);
    const std::vector<CFeuilleResultat> copies = g_extraResults;
    for (const int row : {0, 1, 2, 3, 4}) {
        const double D = 1.0 + 0.5 * row; // typed: 1, 1.5, 2, 2.5, 3
        const CFeuilleResultat& copy = copies.at(static_cast<std::size_t>(25 * row));
        EXPECT_EQ(copy.dValeurParam1, D);
        CProjet hand = source;
        ScopedCurrentProject current(hand);
        CFondation footing = hand.Fondation;
        footing.dHauteurEncastrement = D;
        footing.dProfondeurBase = source.Fondation.dProfondeurBase + (D - 1.0);
        footing.dEncastrementCouchePorteuse = source.Fondation.dEncastrementCouchePorteuse + (D - 1.0);
        CFeuilleResultat record;
        CCalcul calcul;
        const CValPressio sounding = hand.DonneesGenerales.GetSoundings(0).at(0);
        ASSERT_TRUE(RunFootingCalculation(calcul, record, footing, sounding, hand.DonneesGenerales, hand.ConfigSortie));
        ASSERT_EQ(record.vTassMenard.size(), copy.vTassMenard.size());
        for (std::size_t k = 0; k < record.vTassMenard.size(); ++k)
            EXPECT_EQ(copy.vTassMenard[k], record.vTassMenard[k]) << "D = " << D << ", case " << k + 1;
    }
    // The last row is the one at 3 m: the Ménard settlement of the base at 3 m (the second case's
    // 1.126 cm of the single run, not the 1.158 cm of a base at 3.0000000000000018 m).
    EXPECT_EQ(copies.back().dValeurParam1, 3.0);
}

TEST(SeriesRun, AFailedRunAndACancelLeaveTheProjectAndTheEarlierCopies)
{
    Scratch scratch("failure");
    const fs::path file = scratch.folder / "serie.tvx";
    CProjet source = SeriesProject();
    // B from 1 down to -1: the footing computation refuses a width of zero or below.
    source.ConfigSortie.dSeriesMin1 = 1.0;
    source.ConfigSortie.dSeriesMax1 = -1.0;
    source.ConfigSortie.bSeriesParam2 = false;
    std::string error;
    ASSERT_TRUE(WriteProjectFile(source, file, error));
    const std::string before = Bytes(file);
    {
        ConsoleRunHost host;
        RunOnFile run(file, host);
        EXPECT_FALSE(run.ok);
        EXPECT_FALSE(run.messages.Shown().empty()) << "the failed step says why";
        EXPECT_EQ(g_extraResultCount, 0);
        EXPECT_TRUE(g_extraResults.empty());
        EXPECT_EQ(g_FeuilleResultat.GraphiqueTassement.nNbCourbes, 0);
        EXPECT_EQ(WriteProjectFile(run.project), before);
    }
    // A cancel after 30 runs ends as a failure and restores everything, a previous series included.
    source = SeriesProject();
    ASSERT_TRUE(WriteProjectFile(source, file, error));
    const std::string second = Bytes(file);
    CancelAfter host(30);
    RunOnFile run(file, host);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(host.reports, 30);
    EXPECT_TRUE(run.messages.Shown().empty());
    EXPECT_TRUE(g_extraResults.empty());
    EXPECT_EQ(WriteProjectFile(run.project), second);
}

TEST(SeriesCharts, StiffnessLinesOfALoadSeries)
{
    // Loads from -500 to 1500 kN by 20 (101 points); settlement 0.004 x for loads below 0 and
    // 0.002 x above, in the chart's unit. A pile's settlements are in mm: 0.002 mm/kN is
    // 2e-6 m/kN, K = 500,000 kN/m = 500 MN/m, and 250 MN/m below 0. A footing's are in cm: 0.002 cm/kN
    // is 2e-5 m/kN, K = 50 MN/m, and 25 MN/m below 0 (worked by hand).
    struct Case {
        int module;
        SeriesKind kind;
        const char* up;
        const char* down;
    };
    for (const Case& c : {Case{1, SeriesKind::Pile, "K = 500 MN/m", "K = 250 MN/m"},
                          Case{0, SeriesKind::Shallow, "K = 50 MN/m", "K = 25 MN/m"}}) {
        CFeuilleResultat res;
        SeriesContext ctx;
        ctx.module = c.module;
        ctx.kind = c.kind;
        ctx.p1 = kSeriesParamQ;
        ctx.n = 100;
        CCourbe curve(101);
        curve.nNbPoints = 101;
        curve.vPoints.resize(101);
        curve.vnUtilise.assign(101, 1);
        for (int j = 0; j <= 100; ++j) {
            const double x = -500.0 + 20.0 * j;
            curve.vPoints[static_cast<std::size_t>(j)] = CPointReel(x, x < 0.0 ? 0.004 * x : 0.002 * x, 0.0);
        }
        res.GraphiqueTassement.vCourbes = {curve};
        FinishSeriesCharts(res, ctx);
        const CGraphique& chart = res.GraphiqueTassement;
        EXPECT_EQ(chart.nPoint1, 25); // first point with x >= 0
        EXPECT_NEAR(chart.dPente1, 0.002, 1e-15);
        EXPECT_EQ(chart.sTexteLigne1, c.up);
        EXPECT_EQ(chart.nPoint2, 25); // last point with x <= 0
        EXPECT_NEAR(chart.dPente2, 0.004, 1e-15);
        EXPECT_EQ(chart.sTexteLigne2, c.down);
    }
}

// A footing series on B alone, its two load cases checked (case 1 at the serviceability limit state,
// case 2 at the ultimate one, which has no settlement under Fascicule 62): the bearing curves keep their
// legend "Q" after the case's number, and the settlement curve, which has no legend of its own, is named
// by its case as the series sheet heads the case's table, in the pages' language, whatever the test:
// never "Cas 1 : " with nothing after it.
TEST(SeriesCharts, EachLoadCaseCurveIsNamedInTheKey)
{
    struct Case {
        const char* what;
        int pages;
        bool cone; // the static penetrometer's sounding in place of the pressuremeter's
        const char* bearing[2];
        const char* settlement;
    };
    const Case cases[] = {
        {"pressuremeter, French pages", kLanguageFrench, false, {"Cas 1 : Q", "Cas 2 : Q"}, "Cas de charge n\u00B0 1 ELS"},
        {"static penetrometer, French pages", kLanguageFrench, true, {"Cas 1 : Q", "Cas 2 : Q"}, "Cas de charge n\u00B0 1 ELS"},
        {"static penetrometer, English pages", kLanguageEnglish, true, {"Case 1: Q", "Case 2: Q"}, "Load case no. 1 SLS"},
    };
    for (const Case& c : cases) {
        LoadFrenchTexts();
        LoadLanguageTable(g_TableTextesSortie, c.pages, SourceDir());
        Scratch scratch("case-names");
        const fs::path file = scratch.folder / "serie.tvx";
        CProjet source = SeriesProject();
        source.ConfigSortie.bSeriesParam2 = false;
        if (c.cone) {
            // qc (MPa) growing with depth, clays, as a cone record gives it.
            source.ConfigSortie.g_testKind = 1;
            CValPressio s;
            for (int k = 0; k <= 48; ++k)
                s.AddPoint3(0.25 * k, 1.0 + 0.1 * k, 1.0, 5.0);
            const int kind = SoundingKindOfMode(0, 1, 0);
            source.DonneesGenerales.GetSoundings(kind) = {s};
            source.currentSounding[static_cast<std::size_t>(kind)] = 0;
        }
        std::string error;
        ASSERT_TRUE(WriteProjectFile(source, file, error)) << error;
        ConsoleRunHost host;
        RunOnFile run(file, host);
        ASSERT_TRUE(run.ok) << c.what << ": " << run.FirstMessage();
        const CGraphique& bearing = g_FeuilleResultat.GraphiqueProfil;
        const CGraphique& settlement = g_FeuilleResultat.GraphiqueTassement;
        ASSERT_EQ(bearing.vCourbes.size(), 2u) << c.what;
        ASSERT_EQ(settlement.vCourbes.size(), 2u) << c.what;
        EXPECT_TRUE(bearing.bCleCourbes && settlement.bCleCourbes) << c.what;
        for (std::size_t k = 0; k < 2; ++k)
            EXPECT_EQ(bearing.vCourbes[k].sNom, c.bearing[k]) << c.what;
        EXPECT_EQ(settlement.vCourbes[0].sNom, c.settlement) << c.what;
        EXPECT_TRUE(std::any_of(settlement.vCourbes[0].vnUtilise.begin(), settlement.vCourbes[0].vnUtilise.end(),
                                [](int on) { return on != 0; }))
            << c.what << ": the serviceability case's settlement is drawn";
    }
    LoadFrenchTexts();
}

// A footing series on B and Q with two load cases: six curves per chart. Each load case takes its colour,
// GetCurveColour(nW + 2 - k, nW + 3, 0.9) for case k of nW, each value of Q its stroke (solid, dashes,
// dots), so that no two curves share a pen, and both charts name their curves in a key. Without load
// cases each line takes a colour of its own; one curve alone needs no key.
TEST(SeriesCharts, EveryCurveOfASeriesHasItsOwnPenAndTheChartsAKey)
{
    LoadFrenchTexts();
    SeriesContext ctx;
    ctx.kind = SeriesKind::Shallow;
    ctx.test = 0;
    ctx.standard = 3;
    ctx.p1 = kSeriesParamB;
    ctx.p2 = kSeriesParamQ;
    ctx.n = 8;
    ctx.m = 3;
    ctx.second = {1000.0, 1500.0, 2000.0};
    ctx.perCase = true;
    ctx.loadCases = 2;
    CFeuilleResultat res;
    SetUpSeriesCharts(res, ctx);
    for (int line = 0; line < ctx.m; ++line)
        StartLineCurves(res, ctx, line);
    for (const CGraphique* chart : {&res.GraphiqueProfil, &res.GraphiqueTassement}) {
        EXPECT_TRUE(chart->bCleCourbes);
        ASSERT_EQ(chart->vCourbes.size(), 6u);
        std::vector<std::pair<int, int>> pens;
        for (int line = 0; line < 3; ++line)
            for (int k = 0; k < 2; ++k) {
                const CCourbe& curve = chart->vCourbes[static_cast<std::size_t>(line * 2 + k)];
                EXPECT_EQ(curve.nCouleurStylo, static_cast<int>(GetCurveColour(2 + 2 - k, 2 + 3, 0.9).packed()));
                EXPECT_EQ(curve.nStyleStylo, line);
                EXPECT_EQ(curve.sNom.rfind("Cas " + std::to_string(k + 1) + " : ", 0), 0u) << curve.sNom;
                pens.emplace_back(curve.nCouleurStylo, curve.nStyleStylo);
            }
        std::sort(pens.begin(), pens.end());
        EXPECT_EQ(std::adjacent_find(pens.begin(), pens.end()), pens.end()) << "two curves share a pen";
    }

    ctx.perCase = false;
    ctx.loadCases = 1;
    CFeuilleResultat lines;
    SetUpSeriesCharts(lines, ctx);
    std::vector<int> colours;
    for (const CCourbe& curve : lines.GraphiqueTassement.vCourbes)
        colours.push_back(curve.nCouleurStylo);
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_TRUE(lines.GraphiqueTassement.bCleCourbes);
    EXPECT_TRUE(colours[0] >= 0 && colours[0] != colours[1] && colours[1] != colours[2] && colours[0] != colours[2]);

    ctx.p2 = 0;
    ctx.m = 1;
    ctx.second = {0.0};
    CFeuilleResultat one;
    SetUpSeriesCharts(one, ctx);
    EXPECT_FALSE(one.GraphiqueTassement.bCleCourbes);
    EXPECT_EQ(one.GraphiqueTassement.vCourbes.at(0).nCouleurStylo, -1) << "the curve keeps the chart's pen";
}

TEST(SeriesCharts, APileSeriesKeepsTheCommonRangeWithinAThousand)
{
    CFeuilleResultat res;
    SeriesContext ctx;
    ctx.kind = SeriesKind::Pile;
    ctx.n = 9;
    CCourbe a(10), b(10);
    for (CCourbe* c : {&a, &b}) {
        c->nNbPoints = 10;
        c->vPoints.resize(10);
        c->vnUtilise.assign(10, 1);
    }
    for (int j = 0; j < 10; ++j) {
        a.vPoints[static_cast<std::size_t>(j)] = CPointReel(j, j >= 8 ? 5000.0 : j, 0.0);
        b.vPoints[static_cast<std::size_t>(j)] = CPointReel(j, j == 0 ? -2000.0 : j, 0.0);
    }
    res.GraphiqueTassement.vCourbes = {a, b};
    FinishSeriesCharts(res, ctx);
    for (const CCourbe& c : res.GraphiqueTassement.vCourbes) {
        ASSERT_EQ(c.nNbPoints, 7); // points 1 to 7
        EXPECT_EQ(c.vPoints.front().dX, 1.0);
        EXPECT_EQ(c.vPoints.back().dX, 7.0);
        EXPECT_EQ(c.vnUtilise.size(), 7u);
    }
}

namespace {

// The series tables of a CSV file: each table's parameter column (its data rows' first fields),
// one entry per table whose title starts with `title`.
std::vector<std::vector<std::string>> SeriesTableRows(const std::string& csv, const std::string& title)
{
    std::vector<std::string> lines;
    std::istringstream in(csv);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    std::vector<std::vector<std::string>> tables;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(title, 0) != 0)
            continue;
        // Title, comment, blank line, column titles, units, then the rows up to a blank line.
        std::vector<std::string>& rows = tables.emplace_back();
        for (std::size_t r = i + 5; r < lines.size() && !lines[r].empty(); ++r)
            rows.push_back(lines[r].substr(0, lines[r].find(';')));
        i += 4;
    }
    return tables;
}

// The lines of a file whose every line ends with CR LF; a bare LF or a missing last line end fails.
std::vector<std::string> CrLfLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
        EXPECT_TRUE(end > start && bytes[end - 1] == '\r') << "line " << lines.size() + 1 << " without CR";
        lines.push_back(bytes.substr(start, end > start ? end - start - 1 : 0));
    }
    EXPECT_EQ(start, bytes.size()) << "text after the last line end";
    return lines;
}

// Runs the console program of the build folder on a project file with its own home folders.
bool RunConsoleProgram(const fs::path& folder, const fs::path& file)
{
    const fs::path program = fs::current_path() / "tarvane-calc";
    EXPECT_TRUE(fs::exists(program));
    const fs::path home = folder / "home";
    fs::create_directories(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    platform::ProcessRequest request;
    request.program = program;
    request.arguments = {file.string()};
    request.workingDirectory = folder;
    request.standardOutput = folder / "out.txt";
    return platform::CurrentProcessRunner().Run(request, std::chrono::seconds(120)).ExitedWithZero();
}

} // namespace

// A pile series of L from 8 to 10 by 1: c = trunc(100 x 1 / 2) = 50, h = 0.02, n = 2 x 50 = 100, so
// 101 lines "L capacity" with L = 8 + 0.02 j, CR LF line ends.
TEST(SeriesRun, TheConsoleProgramWritesAPileSeriesIntoTheResultsFile)
{
    Scratch scratch("pileres");
    CProjet source;
    ReadReport report;
    ASSERT_GE(ReadProjectFile(source, SourceDir() / "examples" / "projects" / "pieu-pressio.tvx", report), 0);
    SetSeries(source.ConfigSortie, kSeriesParamL, 8.0, 10.0, 1.0);
    const fs::path file = scratch.folder / "pieux.tvx";
    std::string error;
    ASSERT_TRUE(WriteProjectFile(source, file, error)) << error;
    ASSERT_TRUE(RunConsoleProgram(scratch.folder, file));
    const std::vector<std::string> lines = CrLfLines(Bytes(scratch.folder / "pieux.res"));
    ASSERT_EQ(lines.size(), 101u);
    for (std::size_t j = 0; j < lines.size(); ++j) {
        std::istringstream in(lines[j]);
        double x = 0.0, y = 0.0;
        ASSERT_TRUE(in >> x >> y) << lines[j];
        EXPECT_NEAR(x, 8.0 + 0.02 * static_cast<double>(j), 1e-9) << lines[j];
        EXPECT_GT(y, 0.0) << lines[j];
    }
}

// The console program on a footing series: B from 1 to 8 with a table step of 2 for D = 1, 1.5 and 2.
// 100 x 2 / 7 gives 28 computed values per table step and 7 / 2 x 28 = 98 steps, 99 values; the rows
// are the values of index 0, 28, 56 and 84 (B = 1, 3, 5, 7) and the range's end (index 98, B = 8), five
// rows in each of the three tables.
// A detailed calculation after it writes no series table.
TEST(SeriesRun, TheConsoleProgramWritesTheSeriesTablesIntoTheCsvAndADetailedRunAfterItNone)
{
    LoadFrenchTexts();
    const fs::path program = fs::current_path() / "tarvane-calc";
    ASSERT_TRUE(fs::exists(program));
    Scratch scratch("csv");
    const fs::path home = scratch.folder / "home";
    fs::create_directories(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    const fs::path file = scratch.folder / "serie.tvx";
    const fs::path csv = scratch.folder / "serie.csv";
    CProjet source = SeriesProject();
    // Without checked load cases: one table per value of D.
    source.Fondation.bChargesSaisies = false;
    source.ConfigSortie.dSeriesMin1 = 1.0;
    source.ConfigSortie.dSeriesMax1 = 8.0;
    source.ConfigSortie.dSeriesTableStep = 2.0;
    source.ConfigSortie.dSeriesMax2 = 2.0;
    std::string error;
    ASSERT_TRUE(WriteProjectFile(source, file, error)) << error;
    const auto run = [&] {
        platform::ProcessRequest request;
        request.program = program;
        request.arguments = {file.string()};
        request.workingDirectory = scratch.folder;
        request.standardOutput = scratch.folder / "out.txt";
        return platform::CurrentProcessRunner().Run(request, std::chrono::seconds(60)).ExitedWithZero();
    };
    ASSERT_TRUE(run());
    const std::vector<std::vector<std::string>> tables = SeriesTableRows(Bytes(csv), "Série de calculs");
    ASSERT_EQ(tables.size(), 3u);
    for (const std::vector<std::string>& rows : tables)
        EXPECT_EQ(rows, (std::vector<std::string>{"1", "3", "5", "7", "8"}));

    // The results file: a header line, then the 99 values of B (1 + j x 2 / 28), each followed by the
    // settlement and the bearing value of the three curves (D = 1, 1.5, 2); CR LF line ends.
    const std::string res = Bytes(scratch.folder / "serie.res");
    const std::vector<std::string> lines = CrLfLines(res);
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), '\t'), 6);
    for (std::size_t j = 0; j + 1 < lines.size(); ++j) {
        const std::string& line = lines[j + 1];
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 6) << line;
        EXPECT_NEAR(std::stod(line), 1.0 + static_cast<double>(j) * 2.0 / 28.0, 5e-7) << line;
    }

    source.ConfigSortie.g_calcKind = 0;
    ASSERT_TRUE(WriteProjectFile(source, file, error)) << error;
    ASSERT_TRUE(run());
    const std::string detailed = Bytes(csv);
    EXPECT_NE(detailed.find("\r\n"), std::string::npos); // the sounding table is there
    EXPECT_TRUE(SeriesTableRows(detailed, "Série de calculs").empty());
}

// The results file of a footing series heads its first column with the varied parameter's symbol, as
// the file's format writes it and scripts reading it key on, whatever the language of the pages ("Base"
// stays "Base" when the German pages call the base depth "Sohle"); the CSV tables, as the pages and
// charts, give the parameter its full name in the pages' language.
TEST(SeriesRun, TheResultsFileHeadsItsFirstColumnWithTheParameterSymbol)
{
    LoadFrenchTexts();
    struct Case {
        int code;
        double lo, hi, step;
        int output; // "<interface> <output>" language codes of the user's settings
        const char* symbol;
        const char* name;
    };
    const Case cases[] = {
        {kSeriesParamB, 1.0, 3.0, 1.0, 0, "B", "B (largeur)"},
        {kSeriesParamD, 1.0, 2.0, 0.5, 0, "D", "D (encastrement)"},
        {kSeriesParamBase, 1.0, 2.0, 0.5, 0, "Base", "Base (profondeur de la fondation)"},
        {kSeriesParamBase, 1.0, 2.0, 0.5, 3, "Base", "Basis (Gründungstiefe)"},
        {kSeriesParamAlpha, 0.33, 0.67, 0.17, 0, "α", "α (coefficient rhéologique)"},
        {kSeriesParamQ, 100.0, 300.0, 100.0, 3, "Q", "Q (Last)"},
        {kSeriesParamDelta, 0.0, 10.0, 5.0, 0, "δ", "δ (inclinaison de la charge)"},
        {kSeriesParamB, 1.0, 3.0, 1.0, 3, "B", "B (Breite)"},
    };
    for (const Case& c : cases) {
        Scratch scratch("symbol");
        const fs::path file = scratch.folder / "serie.tvx";
        CProjet source;
        ReadReport report;
        ASSERT_GE(ReadProjectFile(source, SourceDir() / "examples" / "projects" / "semelle-pressio.tvx", report), 0);
        SetSeries(source.ConfigSortie, c.code, c.lo, c.hi, c.step);
        std::string error;
        ASSERT_TRUE(WriteProjectFile(source, file, error)) << error;
        const fs::path settings = scratch.folder / "home" / "ORVA" / "Tarvane";
        fs::create_directories(settings);
        std::ofstream(settings / "Langue.orv") << "0 " << c.output << "\r\n";
        ASSERT_TRUE(RunConsoleProgram(scratch.folder, file)) << c.name;
        const std::vector<std::string> lines = CrLfLines(Bytes(scratch.folder / "serie.res"));
        ASSERT_FALSE(lines.empty()) << c.name;
        EXPECT_EQ(lines[0].substr(0, lines[0].find('\t')), c.symbol) << c.name;
        EXPECT_NE(Bytes(scratch.folder / "serie.csv").find(c.name), std::string::npos) << c.name;
    }
}

namespace {

// The series tables of a CSV export: each table's comment line (its load case) and its rows, split into
// cells at the ";" that ends each one.
struct SeriesTable {
    std::string comment;
    std::vector<std::vector<std::string>> rows;
};

std::vector<SeriesTable> SeriesTables(const std::string& csv)
{
    std::vector<std::string> lines;
    std::istringstream in(csv);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    std::vector<SeriesTable> tables;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].rfind("Série de calculs", 0) != 0)
            continue;
        SeriesTable& table = tables.emplace_back();
        table.comment = lines[i + 1];
        for (std::size_t r = i + 5; r < lines.size() && !lines[r].empty(); ++r) {
            std::vector<std::string>& cells = table.rows.emplace_back();
            std::istringstream row(lines[r]);
            for (std::string cell; std::getline(row, cell, ';');)
                cells.push_back(cell);
        }
        i += 4;
    }
    return tables;
}

} // namespace

// Outside NF P 94-262 a settlement is a serviceability check: the single run gives the sample's
// ultimate case (case 2, ELU under Fascicule 62) none, and a series on B (1 to 3 m by 0.25, the
// console program) says the same everywhere: its table writes « Non Calculé (ELU) » on every row, the
// results file leaves its settlement fields empty, the chart draws no point of it. The serviceability
// case keeps its settlements, each the single calculation of the footing at that width.
TEST(SeriesRun, AnUltimateCaseHasNoSettlementInAnySeriesOutputOutsideNf)
{
    LoadFrenchTexts();
    Scratch scratch("ultimate");
    CProjet source;
    ReadReport report;
    ASSERT_GE(ReadProjectFile(source, SourceDir() / "examples" / "projects" / "semelle-pressio.tvx", report), 0);
    ASSERT_EQ(source.ConfigSortie.g_standard, 3);
    ASSERT_EQ(source.Fondation.vEtatLimite, (std::vector<int>{0, 1}));
    SetSeries(source.ConfigSortie, kSeriesParamB, 1.0, 3.0, 0.25);
    const fs::path file = scratch.folder / "serie.tvx";
    std::string error;
    ASSERT_TRUE(WriteProjectFile(source, file, error)) << error;
    ASSERT_TRUE(RunConsoleProgram(scratch.folder, file));

    const std::vector<SeriesTable> tables = SeriesTables(Bytes(scratch.folder / "serie.csv"));
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_NE(tables[0].comment.find("n° 1 ELS"), std::string::npos) << tables[0].comment;
    EXPECT_NE(tables[1].comment.find("n° 2 ELU"), std::string::npos) << tables[1].comment;
    // B, reference stress, allowable stress, settlement: nine rows, B = 1, 1.25 ... 3.
    for (const SeriesTable& table : tables) {
        ASSERT_EQ(table.rows.size(), 9u);
        for (const auto& row : table.rows)
            ASSERT_EQ(row.size(), 4u);
    }
    for (const auto& row : tables[1].rows)
        EXPECT_EQ(row[3], "Non Calculé (ELU)") << row[0];
    for (std::size_t k = 0; k < tables[0].rows.size(); ++k) {
        const std::vector<std::string>& row = tables[0].rows[k];
        const double B = 1.0 + 0.25 * static_cast<double>(k);
        EXPECT_DOUBLE_EQ(std::stod(row[0]), B);
        CProjet hand = source;
        ScopedCurrentProject current(hand);
        CFondation footing = hand.Fondation;
        footing.dB = B;
        CFeuilleResultat record;
        CCalcul calcul;
        CValPressio sounding = hand.DonneesGenerales.GetSoundings(0).at(0);
        ASSERT_TRUE(RunFootingCalculation(calcul, record, footing, sounding, hand.DonneesGenerales, hand.ConfigSortie));
        // Six significant digits in the file.
        EXPECT_NEAR(std::stod(row[3]), record.vTassMenard.at(0), 5e-6 * record.vTassMenard.at(0)) << row[0];
    }

    // The results file: B, then the settlement and the bearing value of case 1, then of case 2.
    const std::vector<std::string> lines = CrLfLines(Bytes(scratch.folder / "serie.res"));
    ASSERT_GT(lines.size(), 2u);
    for (std::size_t j = 1; j < lines.size(); ++j) {
        std::vector<std::string> fields;
        std::istringstream in(lines[j]);
        for (std::string field; std::getline(in, field, '\t');)
            fields.push_back(field);
        fields.resize(5);
        EXPECT_FALSE(fields[1].empty()) << lines[j];
        EXPECT_FALSE(fields[2].empty()) << lines[j];
        EXPECT_TRUE(fields[3].empty()) << lines[j];
        EXPECT_FALSE(fields[4].empty()) << lines[j];
    }
}

// The single calculation of the same sample (the console program) says it as its series does: the
// settlement table of its CSV file gives case 1 its figures and writes « Non Calculé (ELU) » in every
// cell of case 2 after its number and qref, never an empty cell that reads as a figure left out.
TEST(SeriesRun, TheSingleRunsCsvSaysAnUltimateCaseHasNoSettlementAsItsSeriesDoes)
{
    LoadFrenchTexts();
    Scratch scratch("ultimatesingle");
    const fs::path file = scratch.folder / "semelle.tvx";
    fs::copy_file(SourceDir() / "examples" / "projects" / "semelle-pressio.tvx", file);
    ASSERT_TRUE(RunConsoleProgram(scratch.folder, file));
    const std::vector<std::string> lines = CrLfLines(Bytes(scratch.folder / "semelle.csv"));
    const auto title = std::find(lines.begin(), lines.end(), "Tassements");
    ASSERT_NE(title, lines.end());
    ASSERT_GT(lines.end() - title, 6);
    ASSERT_EQ(title[3].rfind("n°;qref;", 0), 0u) << title[3];
    auto cells = [](const std::string& line) {
        std::vector<std::string> out;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, ';');)
            out.push_back(cell);
        return out;
    };
    const std::vector<std::string> heading = cells(title[3]), serviceability = cells(title[5]), ultimate = cells(title[6]);
    ASSERT_GT(heading.size(), 2u);
    ASSERT_EQ(serviceability.size(), heading.size()) << title[5];
    ASSERT_EQ(ultimate.size(), heading.size()) << title[6];
    EXPECT_EQ(ultimate[0], "2");
    EXPECT_FALSE(ultimate[1].empty()) << "qref";
    for (std::size_t c = 2; c < heading.size(); ++c) {
        EXPECT_NO_THROW((void)std::stod(serviceability[c])) << heading[c] << ": " << serviceability[c];
        EXPECT_EQ(ultimate[c], "Non Calculé (ELU)") << heading[c];
    }
}

// The chart of the same series in the program, by standard: under Fascicule 62 and DTU 13.2 the
// ultimate case has no point drawn (and the stiffness lines of a load series start from the case that
// has its settlements, here the second when the first is the ultimate one); under NF P 94-262 every
// case has its settlement.
TEST(SeriesRun, AnUltimateCaseIsLeftOutOfTheSettlementChartByStandard)
{
    LoadFrenchTexts();
    struct Case {
        int standard;
        int parameter;
        std::vector<int> limitStates;
        bool drawn[2];
    };
    const Case cases[] = {{3, kSeriesParamB, {0, 1}, {true, false}}, {5, kSeriesParamB, {0, 1}, {true, false}},
                          {10, kSeriesParamB, {0, 1}, {true, true}}, {3, kSeriesParamQ, {1, 0}, {false, true}}};
    for (const Case& c : cases) {
        Scratch scratch("ultimatechart");
        CProjet source;
        ReadReport report;
        ASSERT_GE(ReadProjectFile(source, SourceDir() / "examples" / "projects" / "semelle-pressio.tvx", report), 0);
        source.ConfigSortie.g_standard = c.standard;
        source.Fondation.vEtatLimite = c.limitStates;
        if (c.parameter == kSeriesParamQ)
            SetSeries(source.ConfigSortie, kSeriesParamQ, 500.0, 1500.0, 250.0);
        else
            SetSeries(source.ConfigSortie, kSeriesParamB, 1.0, 3.0, 0.5);
        const fs::path file = scratch.folder / "serie.tvx";
        std::string error;
        ASSERT_TRUE(WriteProjectFile(source, file, error)) << error;
        ConsoleRunHost host;
        RunOnFile run(file, host);
        ASSERT_TRUE(run.ok) << c.standard << " " << run.FirstMessage();
        const CGraphique& chart = run.project.FeuilleResultat.GraphiqueTassement;
        ASSERT_EQ(chart.vCourbes.size(), 2u) << c.standard;
        const auto drawn = [](const CCourbe& curve) {
            for (std::size_t k = 0; k < curve.vPoints.size(); ++k)
                if (curve.vnUtilise.at(k) == 0 || !std::isfinite(curve.vPoints[k].dY))
                    return false;
            return !curve.vPoints.empty();
        };
        EXPECT_EQ(drawn(chart.vCourbes[0]), c.drawn[0]) << c.standard;
        EXPECT_EQ(drawn(chart.vCourbes[1]), c.drawn[1]) << c.standard;
        if (c.parameter == kSeriesParamQ) {
            // The stiffness lines start from the curve drawn, and name a finite stiffness.
            EXPECT_EQ(chart.nCourbeLignes, 1);
            EXPECT_GE(chart.nPoint1, 0);
            EXPECT_TRUE(std::isfinite(chart.dPente1));
            EXPECT_EQ(chart.sTexteLigne1.find("nan"), std::string::npos);
        }
    }
}
