// Series of stone columns, rigid inclusions and single piles: the varied parameters on the working
// copies, the points the charts collect, and whole series run by the calculate command from a project
// file, each run checked against the computation called directly on a copy of the project's records
// set by hand to the run's values. The project file keeps its bytes after a success, a failure and a
// cancel.

#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/CalculFondProf.h"
#include "tarvane/calc/deep/CalculFondProfTrad.h"
#include "tarvane/calc/deep/CalculInclRig.h"
#include "tarvane/calc/deep/StoneColumnCalcul.h"
#include "tarvane/calc/deep/tests/StructureFixtures.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/model/FeuilleResultatTassPieux.h"
#include "tarvane/model/Projet.h"
#include "tarvane/run/RunSupport.h"
#include "tarvane/run/SeriesCharts.h"
#include "tarvane/run/SeriesParameters.h"
#include "tarvane/run/tests/RunTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace fs = std::filesystem;
using namespace runtest;

namespace {

::testing::AssertionResult Near(double actual, double expected, double relative = 1e-9)
{
    if (std::fabs(actual - expected) <= relative * std::max(1.0, std::fabs(expected)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " instead of " << expected;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The varied parameters on the working copies

TEST(SeriesParameters, StoneColumnsAndRigidInclusionsMoveOnlyTheirOwnValues)
{
    SeriesWorkingCopies project;
    project.columns.dLongueur = 6.0;
    project.columns.dEncastrementFondation = 0.5;
    project.columns.dDiametre = 0.8;
    project.columns.bDiametreConstant = false;
    project.columns.dTailleMaille = 2.5;
    project.columnLoad.dCharge = 120.0;
    project.inclusion.dB = 0.4;
    project.inclusion.dProfBase = 12.0;
    project.inclusion.dLongueur = 10.0;
    project.inclusion.dMailleX = 2.0;
    project.inclusion.dMailleY = 2.0;
    project.inclusion.dChargeRepartie = 100.0;
    project.inclusion.EvaluateSectionFormulas();

    // What a case leaves in the copies: every value the two structures can vary.
    struct State {
        double diameter = 0.8;
        bool constant = false;
        double embedment = 0.5;
        double length = 6.0;
        double load = 120.0;
        double mesh = 2.5;
        double width = 0.4;
        double toe = 12.0;
        double meshX = 2.0;
        double sigma = 100.0;
    };
    struct Case {
        const char* what;
        SeriesKind kind;
        int code;
        double value;
        bool notFirst;
        double step;
        State expected;
    };
    const auto with = [](auto change) {
        State s;
        change(s);
        return s;
    };
    const Case cases[] = {
        {"columns B", SeriesKind::StoneColumns, kSeriesParamB, 1.0, true, 0.2,
         with([](State& s) { s.diameter = 1.0, s.constant = true; })},
        // The bottom of the columns stays where the project has it, 6.5 m: a foundation 0.7 m deeper
        // than the project's 0.5 m shortens them by 0.7 m, whatever value the range starts from.
        {"columns D, first value", SeriesKind::StoneColumns, kSeriesParamD, 1.2, false, 0.01,
         with([](State& s) { s.embedment = 1.2, s.length = 5.3; })},
        {"columns D, next value", SeriesKind::StoneColumns, kSeriesParamD, 1.2, true, 0.25,
         with([](State& s) { s.embedment = 1.2, s.length = 5.3; })},
        {"columns D, downwards", SeriesKind::StoneColumns, kSeriesParamD, 0.25, true, -0.25,
         with([](State& s) { s.embedment = 0.25, s.length = 6.25; })},
        {"columns Q", SeriesKind::StoneColumns, kSeriesParamQ, 150.0, true, 0.4, with([](State& s) { s.load = 150.0; })},
        {"columns e", SeriesKind::StoneColumns, kSeriesParamE, 3.0, true, 0.1, with([](State& s) { s.mesh = 3.0; })},
        {"columns sigma: not theirs", SeriesKind::StoneColumns, kSeriesParamSigma, 90.0, true, 1.0, State()},
        {"columns alpha: not theirs", SeriesKind::StoneColumns, kSeriesParamAlpha, 0.5, true, 0.1, State()},
        {"columns L: not theirs", SeriesKind::StoneColumns, kSeriesParamL, 9.0, true, 0.1, State()},
        {"inclusions B", SeriesKind::RigidInclusions, kSeriesParamB, 0.5, true, 0.01,
         with([](State& s) { s.width = 0.5; })},
        {"inclusions D", SeriesKind::RigidInclusions, kSeriesParamD, 14.0, true, 0.1,
         with([](State& s) { s.toe = 14.0; })},
        {"inclusions e", SeriesKind::RigidInclusions, kSeriesParamE, 2.5, true, 0.1,
         with([](State& s) { s.meshX = 2.5; })},
        {"inclusions sigma", SeriesKind::RigidInclusions, kSeriesParamSigma, 90.0, false, 0.4,
         with([](State& s) { s.sigma = 90.0; })},
        {"inclusions Q: not theirs", SeriesKind::RigidInclusions, kSeriesParamQ, 900.0, true, 8.0, State()},
    };
    for (const Case& k : cases) {
        SeriesContext ctx;
        ctx.kind = k.kind;
        ctx.module = 1;
        SeriesWorkingCopies w = project;
        // Whether the range started at the value or a step before it, the value alone counts.
        ApplySeriesParameter(ctx, k.code, k.value, false, project, w);
        const State& e = k.expected;
        EXPECT_EQ(w.columns.dDiametre, e.diameter) << k.what;
        EXPECT_EQ(w.columns.bDiametreConstant, e.constant) << k.what;
        EXPECT_EQ(w.columns.dEncastrementFondation, e.embedment) << k.what;
        EXPECT_EQ(w.columns.dLongueur, e.length) << k.what;
        EXPECT_EQ(w.columnLoad.dCharge, e.load) << k.what;
        EXPECT_EQ(w.columns.dTailleMaille, e.mesh) << k.what;
        EXPECT_EQ(w.inclusion.dB, e.width) << k.what;
        EXPECT_EQ(w.inclusion.dProfBase, e.toe) << k.what;
        EXPECT_EQ(w.inclusion.dLongueur, 10.0) << k.what;
        EXPECT_EQ(w.inclusion.dMailleX, e.meshX) << k.what;
        EXPECT_EQ(w.inclusion.dMailleY, 2.0) << k.what;
        EXPECT_EQ(w.inclusion.dChargeRepartie, e.sigma) << k.what;
        // The section follows the width: pi (B/2)^2.
        EXPECT_TRUE(Near(w.inclusion.dAire, M_PI * e.width * e.width / 4.0, 1e-14)) << k.what;
        // The project's records are never the working copies.
        EXPECT_EQ(project.columns.dLongueur, 6.0);
        EXPECT_EQ(project.inclusion.dB, 0.4);
    }

    // A run line of a D series starts again from the project's column length; the second parameter
    // (the foundation going deeper by its own step) shortens the columns line after line.
    SeriesContext ctx;
    ctx.kind = SeriesKind::StoneColumns;
    ctx.p1 = kSeriesParamD;
    SeriesWorkingCopies w = project;
    for (int j = 0; j <= 4; ++j)
        ApplySeriesParameter(ctx, kSeriesParamD, 0.5 + 0.25 * j, false, project, w);
    EXPECT_EQ(w.columns.dLongueur, 5.0);
    ResetSeriesLine(ctx, project, w);
    EXPECT_EQ(w.columns.dLongueur, 6.0);
    EXPECT_EQ(w.columns.dEncastrementFondation, 1.5); // set again by the line's first value
    ctx.p1 = kSeriesParamQ;
    ApplySeriesParameter(ctx, kSeriesParamD, 1.0, true, project, w);
    ResetSeriesLine(ctx, project, w);
    EXPECT_EQ(w.columns.dLongueur, 5.5);
}

// A pile of 12 m whose head lies at 1 m, 3 m in its bearing layer, and a footing 1 m deep (base at
// 1.5 m, 0.8 m into its bearing layer): the length or the depth moves what goes with it from the
// project's own values, whatever value the range starts from, so that the step at the project's value is
// the single run; an embedment never goes below 0.
TEST(SeriesParameters, WhatMovesWithTheParameterMovesFromTheProjectsOwnValue)
{
    SeriesWorkingCopies project;
    project.pile.dLongueur = 12.0;
    project.pile.dProfBase = 13.0;
    project.pile.bEncastrementPorteur = true;
    project.pile.dEncastrementPorteur = 3.0;
    project.footing.dHauteurEncastrement = 1.0;
    project.footing.dProfondeurBase = 1.5;
    project.footing.dEncastrementCouchePorteuse = 0.8;
    struct Case {
        double length, toe, embedment;
    };
    for (const Case& k : {Case{12.0, 13.0, 3.0}, Case{14.0, 15.0, 5.0}, Case{10.0, 11.0, 1.0}, Case{8.0, 9.0, 0.0}}) {
        SeriesContext ctx;
        ctx.kind = SeriesKind::Pile;
        ctx.module = 1;
        SeriesWorkingCopies w = project;
        ApplySeriesParameter(ctx, kSeriesParamL, k.length, false, project, w);
        EXPECT_EQ(w.pile.dLongueur, k.length);
        EXPECT_EQ(w.pile.dProfBase, k.toe) << k.length;
        EXPECT_EQ(w.pile.dEncastrementPorteur, k.embedment) << k.length;
    }
    struct Depth {
        double d, base, embedment;
    };
    for (const Depth& k : {Depth{1.0, 1.5, 0.8}, Depth{2.0, 2.5, 1.8}, Depth{0.1, 0.6, 0.0}}) {
        SeriesContext ctx;
        ctx.kind = SeriesKind::Shallow;
        SeriesWorkingCopies w = project;
        ApplySeriesParameter(ctx, kSeriesParamD, k.d, false, project, w);
        EXPECT_EQ(w.footing.dProfondeurBase, k.base) << k.d;
        EXPECT_EQ(w.footing.dEncastrementCouchePorteuse, k.embedment) << k.d;
    }
}

// ---------------------------------------------------------------------------------------------
// The points of the charts

TEST(SeriesCharts, StoneColumnPointsReadTheValueOfTheirMethod)
{
    CFeuilleResultat r;
    r.dQAdmElsColonnes = 0.31;
    r.dQAdmElsComposite = 0.27;
    r.dCohesionEquivalente = 540.0; // kPa
    r.dChargeColonne = 120.0;       // kPa
    r.dSfColonnes = 0.041;          // m
    r.dSTotalColonnes = 0.052;
    r.dTassementTotalColonnes = 0.033;
    r.dSRun3Page = 4.4; // cm
    r.vTassAlpan = {0.061};
    r.vTassBurland = {0.071};
    r.dTassementPieu = 99.0; // not a stone-column value
    struct Case {
        bool footing;
        int standard;
        int choice;
        int method;
        double bearing, load, settlement; // kPa (0.31 MPa is 310 kPa), MPa, cm (worked by hand from the values above)
    };
    // Only the improved-soil method (6) has a computed load for z; the others draw no z curve. A method
    // without a result for the placement (COPREC-SOFFONS and Priebe's bearing on the other placement,
    // a code of no method, the stiffness settlement under a raft, a settlement code of no method) draws
    // no point: `off` below.
    const double none = std::numeric_limits<double>::quiet_NaN();
    const double off = -1.0;
    const Case cases[] = {
        {true, 6, 0, 7, 310.0, 0.12, 5.2},  {true, 7, 0, 8, 270.0, none, 4.4},  {true, 8, 0, 9, off, none, 7.1},
        {true, 6, 0, 10, 310.0, 0.12, 3.3}, {true, 6, 0, 5, 310.0, 0.12, off},  {false, 8, 0, 7, 540.0, none, 4.1},
        {false, 7, 0, 9, 270.0, none, 7.1}, {false, 10, 7, 8, off, none, 6.1}, {false, 10, 3, 9, off, none, 7.1},
        {false, 6, 0, 10, off, none, off},
    };
    for (const Case& k : cases) {
        CFeuilleResultat res = r;
        SeriesContext ctx;
        ctx.kind = SeriesKind::StoneColumns;
        ctx.module = 1;
        ctx.structure = 2;
        ctx.standard = k.standard;
        ctx.curveChoice = k.choice;
        ctx.underFooting = k.footing;
        ctx.n = 2;
        CConfigSortie config;
        config.nSettlementMethod = k.method;
        SetUpSeriesCharts(res, ctx);
        CollectBearingPoint(res, ctx, 0, 1, 2.5);
        CollectSettlementPoint(res, ctx, config, 0, 1, 2.5);
        const CPointReel& b = res.GraphiqueProfil.vCourbes.at(0).vPoints.at(1);
        const CPointReel& s = res.GraphiqueTassement.vCourbes.at(0).vPoints.at(1);
        const std::string what = std::to_string(k.footing) + " " + std::to_string(k.standard) + " " +
                                 std::to_string(k.choice) + " " + std::to_string(k.method);
        EXPECT_EQ(b.dX, 2.5) << what;
        EXPECT_EQ(res.GraphiqueProfil.vCourbes[0].vnUtilise[1], k.bearing == off ? 0 : 1) << what;
        if (k.bearing != off) {
            EXPECT_TRUE(Near(b.dY, k.bearing, 1e-14)) << what;
            EXPECT_EQ(res.GraphiqueProfil.sUniteY, "kPa") << what;
        }
        if (std::isnan(k.load)) {
            EXPECT_TRUE(std::isnan(b.dZ)) << what << ": no computed load, no z curve";
        } else {
            EXPECT_TRUE(Near(b.dZ, k.load, 1e-14)) << what;
        }
        EXPECT_EQ(s.dX, 2.5) << what;
        EXPECT_EQ(res.GraphiqueTassement.vCourbes[0].vnUtilise[1], k.settlement == off ? 0 : 1) << what;
        if (k.settlement != off) {
            EXPECT_TRUE(Near(s.dY, k.settlement, 1e-12)) << what;
        }
        EXPECT_EQ(config.nSettlementMethod, k.method) << what; // the stone-column methods stay
        EXPECT_TRUE(res.GraphiqueTassement.bAxeInverse);
    }
}

// ---------------------------------------------------------------------------------------------
// Stone columns

namespace {

// The raft of tests/working/stone_columns.py (tarvane/calc/deep): a 2.5 m square mesh of 0.8 m columns
// from 1 m to 7 m under 120 kPa, water table at 2 m, over soft clay and silt on sand; bearing by the
// column stress (code 8), settlement by Priebe (method 7).
CProjet StoneColumnProject()
{
    CProjet p;
    deepfixture::BuildWorkingRaft(p);
    CConfigSortie& c = p.ConfigSortie;
    c.g_standard = 8;
    c.nSettlementMethod = 7;
    // The embedment D from 0.5 to 1.5 m (table step 0.5: h = 0.01, 101 values) for the diameters 0.8
    // and 1.0 m.
    SetSeries(c, kSeriesParamD, 0.5, 1.5, 0.5);
    SetSecond(c, kSeriesParamB, 0.8, 1.0, 0.2);
    return p;
}

} // namespace

TEST(SeriesRun, StoneColumnSeriesRunsEveryValueOnCopiesOfTheColumns)
{
    LoadFrenchTexts();
    Scratch scratch("columns");
    const fs::path file = scratch.folder / "colonnes.tvx";
    std::string error;
    ASSERT_TRUE(WriteProjectFile(StoneColumnProject(), file, error)) << error;
    const std::string before = Bytes(file);

    ConsoleRunHost host;
    RunOnFile run(file, host);
    ASSERT_TRUE(run.ok) << run.FirstMessage();
    EXPECT_TRUE(run.messages.Shown().empty());
    ASSERT_EQ(g_extraResultCount, 202);
    ASSERT_EQ(g_extraResults.size(), 202u);
    EXPECT_EQ(Bytes(file), before);
    EXPECT_EQ(WriteProjectFile(run.project), before);

    // Run (1, 50): diameter 1.0 m, the foundation 0.5 m deeper and the columns 0.5 m shorter (fifty
    // steps of 0.01 m). The same numbers from the computation on the columns set so by hand.
    const CFeuilleResultat& copy = g_extraResults[101 + 50];
    EXPECT_DOUBLE_EQ(copy.dValeurParam1, 1.0);
    EXPECT_DOUBLE_EQ(copy.dValeurParam2, 1.0);
    CProjet hand = StoneColumnProject();
    CColonneBallastees columns = hand.ColonneBallastees;
    columns.dDiametre = 1.0;
    columns.bDiametreConstant = true;
    columns.dEncastrementFondation = 1.0;
    columns.dLongueur = 5.5;
    const CValPressio sounding = hand.DonneesGenerales.GetSoundings(7).at(0);
    CFeuilleResultat direct;
    {
        ScopedCurrentProject current(hand);
        CCalculColBal calcul;
        ASSERT_TRUE(calcul.ComputeColumnBearingCapacity(&direct, &columns, &sounding, &hand.SolColonneBalastee,
                                                        &hand.ChargeColBal, &hand.DonneesGenerales));
        ASSERT_TRUE(calcul.ComputeColumnSettlement(&direct, &columns, &sounding, &hand.SolColonneBalastee,
                                                   &hand.ChargeColBal, &hand.DonneesGenerales));
    }
    EXPECT_TRUE(Near(copy.dCohesionEquivalente, direct.dCohesionEquivalente));
    EXPECT_TRUE(Near(copy.dQAdmElsComposite, direct.dQAdmElsComposite));
    EXPECT_TRUE(Near(copy.dSfColonnes, direct.dSfColonnes));
    EXPECT_TRUE(Near(copy.dTassFHWA, direct.dTassFHWA));
    // The run differs from the project's own columns (run (0, 0)).
    EXPECT_GT(std::fabs(copy.dSfColonnes - g_extraResults[0].dSfColonnes), 1e-4);

    // The charts: one curve per diameter; the column stress (kPa) and Priebe's settlement (cm), as the
    // series table gives them.
    const CGraphique& bearing = g_FeuilleResultat.GraphiqueProfil;
    const CGraphique& settlement = g_FeuilleResultat.GraphiqueTassement;
    ASSERT_EQ(bearing.nNbCourbes, 2);
    ASSERT_EQ(settlement.nNbCourbes, 2);
    EXPECT_EQ(bearing.sUniteY, "kPa");
    EXPECT_EQ(settlement.sUniteY, GetText(36134));
    EXPECT_TRUE(Near(bearing.vCourbes[1].vPoints[50].dY, direct.dCohesionEquivalente));
    EXPECT_TRUE(Near(settlement.vCourbes[1].vPoints[50].dY, direct.dSfColonnes * 100.0));
    EXPECT_DOUBLE_EQ(settlement.vCourbes[1].dValeur, 1.0);
    EXPECT_EQ(settlement.vCourbes[1].sNom, "B");
}

// The sample colonnes-ballastees.tvx stores the standard code 10 and the settlement method 0, neither a
// method of its columns: a series on B would be a table of zeros, and is refused before any run, as the
// probabilistic approach is. With FHWA (7), which gives the composite allowable pressure under a raft as
// under a footing, and no settlement method, the series says that one method gives nothing, draws the
// bearing curve, shows "-" for the settlement and writes the bearing curve into the results file.
TEST(SeriesRun, AStoneColumnSeriesWhoseMethodsGiveNothingIsRefusedAndOneWithoutOneSaysSo)
{
    LoadFrenchTexts();
    Scratch scratch("columns_methods");
    CProjet sample;
    ReadReport report;
    ASSERT_GE(ReadProjectFile(sample, SourceDir() / "examples" / "projects" / "colonnes-ballastees.tvx", report), 0);
    ASSERT_EQ(sample.ConfigSortie.g_standard, 10);
    ASSERT_EQ(sample.ConfigSortie.nSettlementMethod, 0);
    const fs::path file = scratch.folder / "colonnes.tvx";
    std::string error;
    for (const int kind : {1, 2}) {
        CProjet p = sample;
        SetSeries(p.ConfigSortie, kSeriesParamB, 0.6, 1.0, 0.2);
        p.ConfigSortie.g_calcKind = kind;
        ASSERT_TRUE(WriteProjectFile(p, file, error)) << error;
        ConsoleRunHost host;
        RunOnFile run(file, host);
        EXPECT_FALSE(run.ok) << kind;
        EXPECT_EQ(run.messages.ShownIds(), std::vector<int>{kind == 1 ? 46503 : 46504}) << kind;
        EXPECT_TRUE(g_extraResults.empty());
    }
    CProjet p = sample;
    SetSeries(p.ConfigSortie, kSeriesParamB, 0.6, 1.0, 0.2);
    p.ConfigSortie.g_standard = 7;
    ASSERT_TRUE(WriteProjectFile(p, file, error)) << error;
    ConsoleRunHost host;
    RunOnFile run(file, host);
    ASSERT_TRUE(run.ok) << run.FirstMessage();
    EXPECT_EQ(run.messages.ShownIds(), std::vector<int>{46502});
    ASSERT_EQ(g_extraResults.size(), 101u);
    const CCourbe& bearing = g_FeuilleResultat.GraphiqueProfil.vCourbes.at(0);
    const CCourbe& settlement = g_FeuilleResultat.GraphiqueTassement.vCourbes.at(0);
    const std::string text = ResultsFileText(host);
    std::istringstream lines(text);
    EXPECT_EQ(g_FeuilleResultat.GraphiqueProfil.sUniteY, "kPa");
    for (std::size_t j = 0; j < 101; ++j) {
        const double composite = 1000.0 * g_extraResults[j].dQAdmElsComposite; // kPa, as the pages give it
        ASSERT_GT(composite, 0.0) << j;
        EXPECT_EQ(bearing.vPoints[j].dY, composite) << j;
        EXPECT_EQ(bearing.vnUtilise[j], 1) << j;
        EXPECT_EQ(settlement.vnUtilise[j], 0) << j;
        double x = 0.0, y = 0.0;
        ASSERT_TRUE(lines >> x >> y) << j;
        EXPECT_NEAR(y, composite, 5e-6 * composite) << j; // written with six digits
    }
}

// Four columns 15 m long from 1 m under a 2.5 m x 2.5 m footing (the sample's sounding), their diameter
// B from 0.6 to 0.9 m (table step 0.1: 33 values a step, B_j = 0.6 + j 0.1 / 33, 100 runs): the chart's
// curve of four columns is read down to z/D = 20.943, which the column bottom at 16 m passes while
// B < 16 / 20.943 = 0.76398, for j = 0 to 54 (B_54 = 0.763636, B_55 = 0.766667). The series says which
// runs left the chart, draws Priebe's settlement of the others only, and its results file (without a
// bearing curve) says "hors abaque" for those runs.
TEST(SeriesRun, AStoneColumnSeriesSaysWhichRunsLeavePriebesChart)
{
    LoadFrenchTexts();
    Scratch scratch("columns_priebe_chart");
    CProjet sample;
    ReadReport report;
    ASSERT_GE(ReadProjectFile(sample, SourceDir() / "examples" / "projects" / "colonnes-ballastees.tvx", report), 0);
    CColonneBallastees& c = sample.ColonneBallastees;
    c.dLongueur = 15.0;
    c.bSousSemelle = true;
    c.dLargeurFondation = c.dLongueurFondation = 2.5;
    c.nNbColonnes = 4;
    c.nTypeSol = 1;
    sample.ConfigSortie.nSettlementMethod = 7;
    SetSeries(sample.ConfigSortie, kSeriesParamB, 0.6, 0.9, 0.1);
    const fs::path file = scratch.folder / "colonnes.tvx";
    const std::string said =
        "Colonnes sous semelle : dans 55 calcul(s) sur 100 de la série, les colonnes sortent de l'abaque de Priebe "
        "des petits groupes (B = 0.6 m à B = 0.7636 m) ; leur tassement de Priebe sous semelle n'est pas "
        "calculé (hors abaque) et n'est pas tracé.";
    // The standard code 10 gives no bearing result under a footing (said first): the results file then
    // holds the settlement curve.
    {
        CProjet p = sample;
        p.ConfigSortie.g_standard = 10;
        std::string error;
        ASSERT_TRUE(WriteProjectFile(p, file, error)) << error;
        ConsoleRunHost host;
        RunOnFile run(file, host);
        ASSERT_TRUE(run.ok) << run.FirstMessage();
        EXPECT_EQ(run.messages.ShownIds(), (std::vector<int>{46502, 49105}));
        ASSERT_EQ(run.messages.Shown().size(), 2u);
        EXPECT_EQ(run.messages.Shown()[1].text, said);
        ASSERT_EQ(g_extraResults.size(), 100u);
        const CCourbe& settlement = g_FeuilleResultat.GraphiqueTassement.vCourbes.at(0);
        for (std::size_t j = 0; j < 100; ++j) {
            const CFeuilleResultat& r = g_extraResults[j];
            const bool outside = j <= 54;
            EXPECT_EQ(r.bPriebeSemelleHorsAbaque, outside) << j;
            EXPECT_NEAR(r.dPriebeSemelleRapportZD, 16.0 / (0.6 + j * 0.1 / 33.0), 1e-9) << j;
            EXPECT_EQ(settlement.vnUtilise[j], outside ? 0 : 1) << j;
            if (!outside) {
                EXPECT_GT(r.dSTotalColonnes, 0.0) << j;
                EXPECT_EQ(settlement.vPoints[j].dY, r.dSTotalColonnes * 100.0) << j;
            }
            EXPECT_GT(r.dTassFHWA, 0.0) << j;
        }
        // The first run, B = 0.6 m: z/D = 16 / 0.6 = 26.7; the first drawn, B_55.
        std::istringstream lines(ResultsFileText(host));
        std::string line;
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(line, "0.6 hors abaque (z/D = 26.7 > 20.9)\r");
        for (int j = 1; j <= 55; ++j)
            ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(line.find("hors abaque"), std::string::npos) << line;
        EXPECT_EQ(line.rfind("0.766667 ", 0), 0u) << line;
    }
    // B from 0.6 to 0.7 m: every run beyond the chart (16 / 0.7 = 22.9), and code 10 gives no bearing
    // result: no run has a result, and the series fails saying why.
    {
        CProjet p = sample;
        p.ConfigSortie.g_standard = 10;
        SetSeries(p.ConfigSortie, kSeriesParamB, 0.6, 0.7, 0.1);
        std::string error;
        ASSERT_TRUE(WriteProjectFile(p, file, error)) << error;
        ConsoleRunHost host;
        RunOnFile run(file, host);
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(run.messages.ShownIds(), (std::vector<int>{46502, 49105, 49122}));
        EXPECT_TRUE(ResultsFileText(host).empty());
    }
}

TEST(SeriesRun, AStoneColumnSeriesThatFailsOrIsCancelledLeavesTheProject)
{
    LoadFrenchTexts();
    Scratch scratch("columns_failure");
    const fs::path file = scratch.folder / "colonnes.tvx";
    std::string error;
    // D from 0.5 to 8.5 m: the columns, 6 m long, have no length left from D = 6.5 m on.
    CProjet failing = StoneColumnProject();
    SetSeries(failing.ConfigSortie, kSeriesParamD, 0.5, 8.5, 4.0);
    ASSERT_TRUE(WriteProjectFile(failing, file, error)) << error;
    std::string before = Bytes(file);
    {
        ConsoleRunHost host;
        RunOnFile run(file, host);
        EXPECT_FALSE(run.ok);
        EXPECT_FALSE(run.messages.Shown().empty()) << "the computation says why";
        EXPECT_TRUE(g_extraResults.empty());
        EXPECT_EQ(g_extraResultCount, 0);
        EXPECT_EQ(Bytes(file), before);
        EXPECT_EQ(WriteProjectFile(run.project), before);
    }
    ASSERT_TRUE(WriteProjectFile(StoneColumnProject(), file, error)) << error;
    before = Bytes(file);
    CancelAfter host(120);
    RunOnFile run(file, host);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(host.reports, 120);
    EXPECT_TRUE(run.messages.Shown().empty());
    EXPECT_TRUE(g_extraResults.empty());
    EXPECT_EQ(WriteProjectFile(run.project), before);
}

// ---------------------------------------------------------------------------------------------
// Rigid inclusions

namespace {

// The sample pile's deep pressuremeter sounding as the rigid-inclusion sounding (alpha 0.5, gamma 18,
// nu 0.33); an inclusion B 0.4 m from 2 to 12 m under a 0.5 m platform, 2 x 2 m cells under 100 kPa.
// The mode's standard is DTU 13.2: the series computes the inclusions under NF P 94-262 and gives the
// mode its standard back.
CProjet InclusionProject()
{
    CProjet p;
    ReadReport report;
    EXPECT_GE(ReadProjectFile(p, SourceDir() / "examples" / "projects" / "pieu-pressio.tvx", report), 0);
    UseSampleSoundingForAnInclusion(p);
    p.ConfigSortie.g_testKind = 0;
    p.ConfigSortie.g_standard = 5;
    // The user's skin friction between 4 and 8 m (kPa), as the detailed calculation reads it.
    CValImposees imposed;
    imposed.AddInterval(4.0, 8.0, 15.0, 1, 0.0, 0);
    p.imposedIR = {imposed};
    p.currentImposedValues[2] = 0;
    // The distributed load from 80 to 120 kPa (table step 20: h = 0.4, 101 values).
    SetSeries(p.ConfigSortie, kSeriesParamSigma, 80.0, 120.0, 20.0);
    return p;
}

} // namespace

TEST(SeriesRun, RigidInclusionSeriesRunsEveryLoadOnACopyOfTheInclusion)
{
    LoadFrenchTexts();
    Scratch scratch("inclusions");
    const fs::path file = scratch.folder / "inclusions.tvx";
    std::string error;
    ASSERT_TRUE(WriteProjectFile(InclusionProject(), file, error)) << error;
    const std::string before = Bytes(file);

    ConsoleRunHost host;
    RunOnFile run(file, host);
    ASSERT_TRUE(run.ok) << run.FirstMessage();
    ASSERT_EQ(g_extraResults.size(), 101u);
    EXPECT_EQ(g_ConfigSortie.g_standard, 5);
    EXPECT_EQ(Bytes(file), before);
    EXPECT_EQ(WriteProjectFile(run.project), before);

    // Run 25: 80 + 25 x 0.4 = 90 kPa, computed by hand on a copy under NF P 94-262, with the user's
    // skin friction (and without it, to see that it counts).
    CProjet hand = InclusionProject();
    CFeuilleResultat direct, withoutImposed;
    {
        ScopedCurrentProject current(hand);
        CInclusionRigide inclusion = hand.InclusionRigide;
        inclusion.dChargeRepartie = 90.0;
        inclusion.EvaluateSectionFormulas();
        CConfigSortie config = hand.ConfigSortie;
        config.g_standard = 10;
        const CValPressio sounding = hand.DonneesGenerales.GetSoundings(8).at(0);
        const CValImposees none;
        const CValImposees& user = hand.imposedIR.at(0);
        for (auto [record, imposed] : {std::pair{&direct, &user}, std::pair{&withoutImposed, &none}}) {
            std::vector<CLigneTransfert> rows, soil, block;
            CCalculInclRig calcul;
            ASSERT_TRUE(calcul.ComputeRigidInclusions(record, rows, soil, block, &inclusion, &sounding, imposed,
                                                      &hand.DonneesGenerales, &config));
            ASSERT_TRUE(calcul.ComputeInclusionBearingCapacity(record, &inclusion, &sounding, imposed,
                                                               &hand.DonneesGenerales, &config));
        }
    }
    ASSERT_GT(std::fabs(direct.dTassementPieu - withoutImposed.dTassementPieu), 1e-6);
    const CFeuilleResultat& copy = g_extraResults[25];
    EXPECT_DOUBLE_EQ(copy.dValeurParam1, 90.0);
    EXPECT_TRUE(Near(copy.dTassementPieu, direct.dTassementPieu));
    EXPECT_TRUE(Near(copy.dInclusionTete4, direct.dInclusionTete4));
    EXPECT_TRUE(Near(copy.dPortanceInclusion11, direct.dPortanceInclusion11));
    EXPECT_TRUE(Near(copy.dRcdEluFond, direct.dRcdEluFond));
    // More load, more settlement.
    EXPECT_GT(g_extraResults[100].dTassementPieu, g_extraResults[0].dTassementPieu);

    // The head settlement (mm) on the settlement chart in cm, as the series table gives it; the
    // bearing chart stays at 0.
    const CGraphique& settlement = g_FeuilleResultat.GraphiqueTassement;
    ASSERT_EQ(settlement.nNbCourbes, 1);
    EXPECT_EQ(settlement.sTitre, "σ (charge répartie)"); // as the series table names it
    EXPECT_EQ(settlement.sUniteY, GetText(36134));
    EXPECT_TRUE(Near(settlement.vCourbes[0].vPoints[25].dY, direct.dTassementPieu / 10.0));
    EXPECT_DOUBLE_EQ(settlement.vCourbes[0].vPoints[25].dX, 90.0);
    EXPECT_EQ(g_FeuilleResultat.GraphiqueProfil.vCourbes.at(0).vPoints[25].dY, 0.0);

    // The results file holds the chart that has values: one "σ settlement" line per run, the settlement
    // in cm as the chart and the series table give it.
    const std::string text = ResultsFileText(host);
    std::istringstream lines(text);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        double x = 0.0, y = 0.0;
        ASSERT_TRUE(in >> x >> y) << line;
        if (count == 25) {
            EXPECT_DOUBLE_EQ(x, 90.0);
            EXPECT_NEAR(y, direct.dTassementPieu / 10.0, 1e-6 * direct.dTassementPieu) << line;
        }
        EXPECT_GT(y, 0.0) << line;
        ++count;
    }
    EXPECT_EQ(count, 101);
}

TEST(SeriesRun, ACancelledRigidInclusionSeriesLeavesTheProjectAndItsStandard)
{
    LoadFrenchTexts();
    Scratch scratch("inclusions_cancel");
    const fs::path file = scratch.folder / "inclusions.tvx";
    std::string error;
    ASSERT_TRUE(WriteProjectFile(InclusionProject(), file, error)) << error;
    const std::string before = Bytes(file);
    CancelAfter host(10);
    RunOnFile run(file, host);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(host.reports, 10);
    EXPECT_EQ(g_ConfigSortie.g_standard, 5);
    EXPECT_TRUE(g_extraResults.empty());
    EXPECT_EQ(WriteProjectFile(run.project), before);
}

TEST(SeriesRun, AParameterTheStructureDoesNotUseIsRefusedBeforeAnyRun)
{
    LoadFrenchTexts();
    Scratch scratch("unused");
    const fs::path file = scratch.folder / "serie.tvx";
    CProjet columns = StoneColumnProject();
    SetSeries(columns.ConfigSortie, kSeriesParamAlpha, 0.3, 0.6, 0.1); // α: the columns take the sounding's
    CProjet inclusions = InclusionProject();
    SetSecond(inclusions.ConfigSortie, kSeriesParamQ, 100.0, 200.0, 50.0); // the inclusions carry σ, not Q
    for (CProjet* project : {&columns, &inclusions}) {
        std::string error;
        ASSERT_TRUE(WriteProjectFile(*project, file, error)) << error;
        const std::string before = Bytes(file);
        ConsoleRunHost host;
        RunOnFile run(file, host);
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(run.messages.ShownIds(), std::vector<int>{10289});
        EXPECT_NE(run.FirstMessage().find(project == &columns ? "« α (coefficient rhéologique) »" : "« Q (charge) »"), std::string::npos)
            << run.FirstMessage();
        EXPECT_TRUE(g_extraResults.empty());
        EXPECT_EQ(WriteProjectFile(run.project), before);
    }
}

// ---------------------------------------------------------------------------------------------
// Single piles

namespace {

// The sample pile under the ground model of NF P 94-262, its head load varied from 200 to 1000 kN
// (table step 200: h = 8 kN, 101 values).
CProjet PileProject()
{
    CProjet p;
    ReadReport report;
    EXPECT_GE(ReadProjectFile(p, SourceDir() / "examples" / "projects" / "pieu-pressio.tvx", report), 0);
    p.ConfigSortie.g_foundationKind = 3;
    p.ConfigSortie.g_testKind = 0;
    p.ConfigSortie.g_standard = 10;
    p.DonneesGenerales.nModelisation = 1;
    p.FondationProf.dModuleYoung = 20000.0; // concrete, MPa (the sample leaves it to the user)
    p.FondationProf.bModuleVariable = false;
    SetSeries(p.ConfigSortie, kSeriesParamQ, 200.0, 1000.0, 200.0);
    return p;
}

} // namespace

TEST(SeriesRun, PileSeriesSettlementsAreTheLoadSettlementCurveOfEachHeadLoad)
{
    LoadFrenchTexts();
    Scratch scratch("pile");
    const fs::path file = scratch.folder / "pieu.tvx";
    std::string error;
    ASSERT_TRUE(WriteProjectFile(PileProject(), file, error)) << error;
    const std::string before = Bytes(file);

    ConsoleRunHost host;
    RunOnFile run(file, host);
    ASSERT_TRUE(run.ok) << run.FirstMessage();
    ASSERT_EQ(g_extraResults.size(), 101u);
    EXPECT_EQ(WriteProjectFile(run.project), before);
    const CGraphique& chart = g_FeuilleResultat.GraphiqueTassement;
    ASSERT_EQ(chart.nNbCourbes, 1);
    const CCourbe& curve = chart.vCourbes[0];
    ASSERT_EQ(curve.nNbPoints, 101);
    const std::vector<CFeuilleResultat> copies = g_extraResults;

    CProjet hand = PileProject();
    ScopedCurrentProject current(hand);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    const CValPressio sounding = *CurrentSoundingOf(hand, 5);
    const CValImposees imposed = CurrentImposedValuesOf(hand, 5);
    for (int j : {0, 37, 100}) {
        CFondationProf pile = hand.FondationProf;
        pile.dChargeTassement = 200.0 + j * 8.0;
        pile.bVerifierCharges = true;
        pile.EvaluateSectionFormulas();
        CFeuilleResultat direct;
        CCalculFondProf calcul;
        ASSERT_TRUE(calcul.ComputePileCapacity(&direct, &pile, &sounding, &imposed, &hand.DonneesGenerales,
                                               &hand.ConfigSortie));
        ASSERT_TRUE(calcul.RunLoadSettlementFZ(&direct, &pile, &sounding, &imposed, &hand.DonneesGenerales,
                                               &hand.ConfigSortie));
        ASSERT_GT(direct.dTassementPieu, 0.0) << j;
        EXPECT_TRUE(Near(curve.vPoints[static_cast<std::size_t>(j)].dX, 200.0 + j * 8.0)) << j;
        EXPECT_TRUE(Near(curve.vPoints[static_cast<std::size_t>(j)].dY, direct.dTassementPieu)) << j;
        EXPECT_EQ(curve.vnUtilise[static_cast<std::size_t>(j)], direct.bTassementCalcule ? 1 : 0) << j;
        EXPECT_TRUE(Near(copies[static_cast<std::size_t>(j)].dTassementPieu, direct.dTassementPieu)) << j;
    }
    EXPECT_TRUE(messages.Shown().empty());
    // A load series draws the head stiffness lines; the settlements grow with the load.
    EXPECT_EQ(chart.nPoint1, 0);
    EXPECT_GT(chart.dPente1, 0.0);
    EXPECT_GT(curve.vPoints[100].dY, curve.vPoints[0].dY);
}

TEST(SeriesRun, ACPhiPileSeriesHasNoSettlementToPlot)
{
    LoadFrenchTexts();
    // Stiff clay over sand (cohesion kPa, friction angle, nature, formation): the Frank and Zhao laws
    // would read them as Pl and Em, so no load-settlement curve is computed and no point is drawn.
    Scratch scratch("cphi");
    const fs::path file = scratch.folder / "pieu.tvx";
    CProjet p = PileProject();
    CValPressio s;
    const double z[] = {0, 2, 4, 6, 8, 10, 12, 14, 20};
    const double c[] = {40, 45, 15, 15, 0, 5, 5, 5, 5};
    const double phi[] = {5, 5, 0, 0, 32, 36, 36, 36, 36};
    const double nature[] = {1, 1, 1, 1, 0, 2, 2, 2, 2};
    const double formation[] = {1, 1, 0, 0, 7, 7, 7, 7, 7};
    for (int k = 0; k < 9; ++k)
        s.AddPoint4(z[k], c[k], phi[k], nature[k], formation[k]);
    p.DonneesGenerales.GetSoundings(9) = {s};
    p.currentSounding[9] = 0;
    p.ConfigSortie.g_testKind = 4;
    p.FondationProf.dProfBase = 9.995;
    p.FondationProf.dLongueur = 8.995;
    p.FondationProf.dEncastrementPorteur = 3.0;
    std::string error;
    ASSERT_TRUE(WriteProjectFile(p, file, error)) << error;
    const std::string before = Bytes(file);
    ConsoleRunHost host;
    RunOnFile run(file, host);
    ASSERT_TRUE(run.ok) << run.FirstMessage();
    EXPECT_EQ(WriteProjectFile(run.project), before);
    const CCourbe& curve = g_FeuilleResultat.GraphiqueTassement.vCourbes.at(0);
    for (int j = 0; j < curve.nNbPoints; ++j) {
        EXPECT_EQ(curve.vnUtilise[static_cast<std::size_t>(j)], 0) << j;
        EXPECT_EQ(curve.vPoints[static_cast<std::size_t>(j)].dY, 0.0) << j;
    }
    EXPECT_FALSE(g_extraResults.at(50).bTassementCalcule);
    EXPECT_GT(g_extraResults.at(50).dQu, 0.0); // the capacity is there
}

// A run of a series is refused as the single calculation with its values would be: a pile whose height
// without skin friction (5 m) is longer than the shorter lengths of a series on L (4 m) is refused at
// L = 4 m, the message under the heading of that run, and nothing is computed.
TEST(SeriesRun, ARunThatASingleCalculationWouldRefuseIsRefused)
{
    LoadFrenchTexts();
    Scratch scratch("refused_run");
    CProjet p;
    ReadReport report;
    ASSERT_GE(ReadProjectFile(p, SourceDir() / "examples" / "projects" / "pieu-pressio.tvx", report), 0) << report.error;
    ASSERT_GE(p.FondationProf.dLongueur, 5.0);
    p.FondationProf.dHauteurFrottementNeglige = 5.0;
    SetSeries(p.ConfigSortie, kSeriesParamL, 4.0, 10.0, 1.0);
    const fs::path file = scratch.folder / "pieu.tvx";
    std::string error;
    ASSERT_TRUE(WriteProjectFile(p, file, error)) << error;
    ConsoleRunHost host;
    RunOnFile run(file, host);
    EXPECT_FALSE(run.ok);
    ASSERT_EQ(run.messages.ShownIds(), std::vector<int>{45701});
    const platform::UserMessage& shown = run.messages.Shown()[0];
    EXPECT_EQ(shown.heading, "Série de calculs, calcul à L = 4 m :");
    EXPECT_NE(shown.text.find("(4 m)"), std::string::npos) << shown.text;
    EXPECT_TRUE(g_extraResults.empty());
}

// What a run of a series says while it computes starts with that run's values, as its checks do: a depth
// limit of the averages at 2.5 m leaves nothing to average under a base at 2.5 m (the series goes from 1
// to 3 m by the half metre), and the run at that depth says so under its heading.
TEST(SeriesRun, WhatARunSaysWhileItComputesNamesItsValues)
{
    LoadFrenchTexts();
    Scratch scratch("computing_run");
    CProjet p;
    ReadReport report;
    ASSERT_GE(ReadProjectFile(p, SourceDir() / "examples" / "projects" / "semelle-pressio.tvx", report), 0)
        << report.error;
    p.DonneesGenerales.bLimiterProfMoyennes = true;
    p.DonneesGenerales.dProfLimiteMoyennes = 2.5;
    SetSeries(p.ConfigSortie, kSeriesParamBase, 1.0, 3.0, 1.0);
    const fs::path file = scratch.folder / "semelle.tvx";
    std::string error;
    ASSERT_TRUE(WriteProjectFile(p, file, error)) << error;
    ConsoleRunHost host;
    RunOnFile run(file, host);
    EXPECT_FALSE(run.ok);
    ASSERT_FALSE(run.messages.Shown().empty());
    const platform::UserMessage& shown = run.messages.Shown().front();
    EXPECT_EQ(shown.textId, 10182) << shown.text;
    EXPECT_EQ(shown.heading, "Série de calculs, calcul à Base = 2.5 m :") << shown.text;
}
