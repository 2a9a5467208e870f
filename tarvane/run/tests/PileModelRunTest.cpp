// Pile-model method: the correlation factors, the characteristic and design values against the
// capacity computed by hand on each sounding and against chosen capacities worked in Python, the head load of the settlement run, and the refusal of
// a negative site area.

#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/CalculFondProf.h"
#include "tarvane/calc/deep/tests/StructureFixtures.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/export/ExportRunTables.h"
#include "tarvane/export/ExportTableCollection.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/run/ConsoleRunHost.h"
#include "tarvane/run/PileModelRun.h"
#include "tarvane/run/SeriesCharts.h"
#include "tarvane/run/SeriesRun.h"
#include "tarvane/run/tests/RunTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <sstream>

namespace fs = std::filesystem;
using namespace runtest;

namespace {

// A computed value, by name, and the figure worked for it.
struct NamedValue {
    const char* name;
    double value, expected;
};

void ExpectNamedValues(std::initializer_list<NamedValue> values)
{
    for (const NamedValue& v : values)
        EXPECT_NEAR(v.value, v.expected, 1e-12) << v.name;
}

// The sample pile under NF P 94-262 by the pile model, on its sounding and a stiffer second one.
CProjet PileModelProject(double siteArea)
{
    CProjet p;
    ReadReport report;
    EXPECT_GE(ReadProjectFile(p, SourceDir() / "examples" / "projects" / "pieu-pressio.tvx", report), 0);
    p.ConfigSortie.g_standard = 10;
    p.ConfigSortie.bImposePartialFactors = true;
    p.ConfigSortie.SetGammaRd1Compression(1.15);
    p.ConfigSortie.SetGammaRd1Traction(1.4);
    p.DonneesGenerales.nModelisation = 0;
    p.DonneesGenerales.dSurfaceInvestigations = siteArea;
    deepfixture::AddScaledPileSounding(p, 1.3);
    p.FondationProf.bVerifierCharges = false;
    p.FondationProf.nChargeTassement = 3;
    return p;
}

} // namespace

TEST(PileModelMethod, CorrelationFactorsByNumberOfSoundings)
{
    const struct {
        int n;
        double xi3, xi4;
    } cases[] = {{1, 1.40, 1.40}, {2, 1.35, 1.27}, {3, 1.33, 1.23}, {4, 1.31, 1.20}, {5, 1.29, 1.17},
                 {6, 1.29, 1.17}, {7, 1.27, 1.12}, {9, 1.27, 1.12}, {10, 1.25, 1.08}, {25, 1.25, 1.08}};
    for (const auto& k : cases) {
        const CorrelationFactors f = CorrelationFactorsForSoundings(k.n);
        EXPECT_DOUBLE_EQ(f.xi3, k.xi3) << k.n;
        EXPECT_DOUBLE_EQ(f.xi4, k.xi4) << k.n;
    }
    EXPECT_DOUBLE_EQ(ReducedCorrelationFactor(1.40, 2500.0), 1.40);
    EXPECT_DOUBLE_EQ(ReducedCorrelationFactor(1.40, 0.0), 1.0);
    EXPECT_DOUBLE_EQ(ReducedCorrelationFactor(1.35, 900.0), 1.0 + 0.35 * 0.6);
}

TEST(PileModelMethod, CharacteristicValuesFromTheCapacityOfEachSounding)
{
    CProjet project = PileModelProject(900.0);
    ScopedCurrentProject current(project);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);

    // By hand: the capacity of the pile on each sounding, alone.
    double rb[2], rs[2];
    for (int i = 0; i < 2; ++i) {
        CFondationProf pile = project.FondationProf;
        pile.EvaluateSectionFormulas();
        const CValPressio sounding = project.DonneesGenerales.GetSoundings(5).at(static_cast<std::size_t>(i));
        const CValImposees none;
        CFeuilleResultat r;
        CCalculFondProf direct;
        ASSERT_TRUE(direct.ComputePileCapacity(&r, &pile, &sounding, &none, &project.DonneesGenerales,
                                               &project.ConfigSortie));
        rb[i] = r.dRb;
        rs[i] = r.dRs;
    }
    ASSERT_GT(rb[1] + rs[1], rb[0] + rs[0]);
    const double rcMean = (rb[0] + rb[1] + rs[0] + rs[1]) / 2.0;
    const double rcMin = rb[0] + rs[0];
    const double xi3 = 1.0 + 0.35 * 0.6, xi4 = 1.0 + 0.27 * 0.6; // two soundings, S = 900 m2
    const double rck = std::min(rcMean / xi3, rcMin / xi4) / 1.15;
    const double rtk = std::min((rs[0] + rs[1]) / 2.0 / xi3, std::min(rs[0], rs[1]) / xi4) / 1.4;
    const double rbk = (rb[0] + rb[1]) / 2.0 / rcMean * rck;
    const double rsk = (rs[0] + rs[1]) / 2.0 / rcMean * rck;
    const double rccrk = (project.FondationProf.bRefoulement ? 0.7 : 0.5) * rbk + 0.7 * rsk;

    CCalculFondProf calcul;
    ASSERT_TRUE(RunPileCalculationPerSounding(calcul, project));
    const CFeuilleResultat& r = project.FeuilleResultat;
    EXPECT_TRUE(messages.Shown().empty());
    ASSERT_EQ(r.vRbSondage.size(), 2u);
    EXPECT_DOUBLE_EQ(r.vRbSondage[1], rb[1]);
    EXPECT_DOUBLE_EQ(r.dXi3Table, 1.35);
    EXPECT_DOUBLE_EQ(r.dXi4, xi4);
    EXPECT_NEAR(r.dRckModele, rck, 1e-12);
    EXPECT_NEAR(r.dRtkModele, rtk, 1e-12);
    EXPECT_NEAR(r.dRccrk, rccrk, 1e-12);
    EXPECT_NEAR(r.dRtcrk, 0.7 * rtk, 1e-12);
    EXPECT_NEAR(r.dRcdEluFond, rck / 1.1, 1e-12);
    EXPECT_NEAR(r.dRccrdCar, rccrk / 0.9, 1e-12);
    EXPECT_NEAR(r.dRtcrdQp, 0.7 * rtk / 1.5, 1e-12);
    // Load case 3 (accidental ULS): the head load is Rc;k in kN.
    EXPECT_DOUBLE_EQ(project.FondationProf.dChargeTassement, RoundToDecimals(1000.0 * rck, 4));
    EXPECT_DOUBLE_EQ(r.dChargeTassement, project.FondationProf.dChargeTassement);
    // The sketch then shows the last sounding.
    EXPECT_EQ(project.currentSounding[5], 1);
    EXPECT_TRUE(r.vRsCumule.empty());
}

namespace {

// The capacity of each sounding as chosen; like the real step it leaves its own design values behind,
// which the combination must replace.
class ChosenCapacities : public CCalculFondProf {
public:
    bool ComputePileCapacity(CFeuilleResultat* r, CFondationProf*, const CValPressio*, const CValImposees*,
                             const CDonneesGenerales*, const CConfigSortie*) override
    {
        static const double rb[] = {0.8, 1.1, 0.95}, rs[] = {1.6, 1.4, 2.0};
        r->dRb = rb[calls];
        r->dRs = rs[calls];
        ++calls;
        r->dRtdEluFond = r->dRtdEluAcc = r->dRtdEluSism = 99.0;
        return true;
    }
    int calls = 0;
};

} // namespace

// Three soundings on a site of 1600 m2: every characteristic and design value, traction included,
// against tarvane/run/tests/working/pile_model.py.
TEST(PileModelMethod, DesignValuesOfCompressionAndTractionFromThreeSoundings)
{
    CProjet project = PileModelProject(1600.0);
    project.DonneesGenerales.GetSoundings(5).push_back(project.DonneesGenerales.GetSoundings(5).at(0));
    project.imposedPressioProf.resize(3);
    project.FondationProf.bRefoulement = true;
    ScopedCurrentProject current(project);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    ChosenCapacities calcul;
    ASSERT_TRUE(RunPileCalculationPerSounding(calcul, project));
    ASSERT_EQ(calcul.calls, 3);
    const CFeuilleResultat& r = project.FeuilleResultat;
    ExpectNamedValues({
        {"xi3'", r.dXi3, 1.264},
        {"xi4'", r.dXi4, 1.184},
        {"Rc;k", r.dRckModele, 1.7626321974148067},
        {"Rt;k", r.dRtkModele, 0.8445945945945946},
        {"Rt;k (shaft in traction)", r.dRskTrac, 0.8445945945945946},
        {"Rb;k", r.dRbk, 0.6399365302716178},
        {"Rs;k", r.dRsk, 1.122695667143189},
        {"Rc;cr;k", r.dRccrk, 1.2338425381903646},
        {"Rc;d fundamental", r.dRcdEluFond, 1.6023929067407332},
        {"Rc;d accidental", r.dRcdEluAcc, 1.7626321974148067},
        {"Rc;d seismic", r.dRcdEluSism, 1.6023929067407332},
        {"Rt;d fundamental", r.dRtdEluFond, 0.7344300822561693},
        {"Rt;d accidental", r.dRtdEluAcc, 0.8043758043758044},
        {"Rt;d seismic", r.dRtdEluSism, 0.7344300822561693},
        {"Rt;cr;k", r.dRtcrk, 0.5912162162162162},
        {"Rt;cr;d characteristic", r.dRtcrdCar, 0.5374692874692875},
        {"Rt;cr;d quasi-permanent", r.dRtcrdQp, 0.39414414414414417},
    });
}

// The model factor gamma R;d1 is that of the pile type at the toe. A 10 m pile whose head lies 2 m below
// the ground, type 0 from its head and type 9 from 9 m below it: the toe (12 m) is of type 9, whose factors
// on the sample's soil (code 1) are 1.4 and 1.7, where type 0 has 1.15 and 1.4.
// By hand, two soundings (Rb 0.8 and 1.1, Rs 1.6 and 1.4 MN) on 1600 m2: xi3' = 1 + 0.35 x 0.8 = 1.28,
// xi4' = 1 + 0.27 x 0.8 = 1.216; Rc;k = min(2.45 / 1.28, 2.4 / 1.216) / 1.4 = 1.9140625 / 1.4;
// Rt;k = min(1.5 / 1.28, 1.4 / 1.216) / 1.7 = (1.4 / 1.216) / 1.7.
TEST(PileModelMethod, TheModelFactorIsThatOfThePileTypeAtTheToeOfAPileWhoseHeadIsBelowTheGround)
{
    CProjet project = PileModelProject(1600.0);
    project.ConfigSortie.bImposePartialFactors = false;
    CFondationProf& pile = project.FondationProf;
    pile.dProfBase = 12.0;
    pile.dLongueur = 10.0;
    pile.bTypeVariable = true;
    pile.nNbIntervalles = 0;
    ASSERT_EQ(pile.AddPileTypeInterval(0.0, 0, 0, 0), 0);
    ASSERT_EQ(pile.AddPileTypeInterval(9.0, 0, 0, 9), 0);
    ScopedCurrentProject current(project);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    ChosenCapacities calcul;
    ASSERT_TRUE(RunPileCalculationPerSounding(calcul, project));
    ASSERT_EQ(calcul.calls, 2);
    const CFeuilleResultat& r = project.FeuilleResultat;
    ExpectNamedValues({
        {"xi3'", r.dXi3, 1.28},
        {"xi4'", r.dXi4, 1.216},
        {"Rc;k", r.dRckModele, 1.9140625 / 1.4},
        {"Rt;k", r.dRtkModele, 1.4 / 1.216 / 1.7},
    });
}

TEST(PileModelMethod, ANegativeSiteAreaIsRefusedBeforeAnyResult)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, SourceDir());
    platform::SetMessageTextLookup([](int id) { return GetText(id); });
    CProjet project = PileModelProject(-100.0);
    ScopedCurrentProject current(project);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CCalculFondProf calcul;
    EXPECT_FALSE(RunPileCalculationPerSounding(calcul, project));
    ASSERT_EQ(messages.ShownIds(), std::vector<int>{10295});
    EXPECT_NE(messages.Shown().front().text.find("-100"), std::string::npos);
    EXPECT_TRUE(project.FeuilleResultat.vRbSondage.empty());
    EXPECT_FALSE(std::isnan(project.FeuilleResultat.dRckModele));
}

TEST(PileModelMethod, NegativeFrictionOfAPileInAGroupByArrangement)
{
    // A = 120, B = 80, third = 100 kN: C = min(100, 80) = 80.
    const struct {
        bool inGroup;
        int arrangement;
        double g1, g2, g3;
    } cases[] = {
        {true, 0, (240.0 + 80.0) / 3.0, (120.0 + 160.0) / 3.0, 0.0},
        {true, 1, 1160.0 / 12.0, 520.0 / 6.0, 80.0},
        {true, 2, 0.0, 0.0, 0.0},
        {false, 1, 0.0, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        const GroupNegativeFriction g = NegativeFrictionInGroup(120.0, 80.0, 100.0, c.inGroup, c.arrangement);
        EXPECT_NEAR(g.g1, c.g1, 1e-12) << c.inGroup << c.arrangement;
        EXPECT_NEAR(g.g2, c.g2, 1e-12) << c.inGroup << c.arrangement;
        EXPECT_NEAR(g.g3, c.g3, 1e-12) << c.inGroup << c.arrangement;
    }
    // The third value counts only when it is below the group's: C = min(60, 80) = 60.
    EXPECT_NEAR(NegativeFrictionInGroup(120.0, 80.0, 60.0, true, 1).g3, 60.0, 1e-12);
}

namespace {

// The load-settlement result of each sounding as chosen: settlement, whether its curve was completed,
// the three negative-friction values, the curve arrays and the sheet's depths. It checks that it is
// given sounding i while sounding i is current, and can fail on a chosen sounding.
class ChosenSettlements : public CCalculFondProf {
public:
    std::vector<double> settlement, a, b, third;
    std::vector<bool> completed;
    int failAt = -1;
    int calls = 0;
    const std::vector<CValPressio>* soundings = nullptr;

    bool RunLoadSettlementFZ(CFeuilleResultat* r, CFondationProf* pile, const CValPressio* s, const CValImposees*,
                             const CDonneesGenerales*, const CConfigSortie*) override
    {
        const auto i = static_cast<std::size_t>(calls++);
        EXPECT_EQ(g_currentSounding[5], static_cast<int>(i));
        EXPECT_EQ(s->vValeur1, soundings->at(i).vValeur1);
        if (static_cast<int>(i) == failAt) {
            // A curve that did not converge: the message of the run's own check.
            g_FeuilleResultatTassPieux.curveStatus.reason = PileCurveStatus::BeyondReach;
            return SettlementConverged(s);
        }
        r->dTassementPieu = settlement[i];
        r->bTassementCalcule = completed[i];
        r->bCourbeChargeTass = !completed[i];
        r->dCourbeResultat1 = a[i];
        r->dCourbeResultat2 = b[i];
        r->dCourbeResultat3 = third[i];
        r->dCourbeResultat4 = 1.5;
        r->dH1 = 8.0 + static_cast<double>(i);
        r->dTassementCharge = pile->dChargeTassement / 1000.0;
        for (std::size_t k = 0; k < 5; ++k)
            for (std::size_t p = 0; p < 500; ++p)
                r->adCourbeChargeTass[k][p] = 1000.0 * static_cast<double>(i) + 100.0 * static_cast<double>(k) + static_cast<double>(p);
        CFeuilleResultatTassPieux& sheet = g_FeuilleResultatTassPieux;
        sheet.Clear();
        sheet.depths = {0.0, static_cast<double>(i) + 1.0};
        sheet.displacement = {settlement[i], 0.0};
        return true;
    }
};

// Three soundings; the pile stands in a group of several rows.
CProjet ThreeSoundingProject()
{
    CProjet project = PileModelProject(900.0);
    deepfixture::AddScaledPileSounding(project, 0.8);
    project.FondationProf.bFrottementNegatifGroupe = true;
    project.FondationProf.nFiles = 1;
    project.FondationProf.bVerifierCharges = true;
    project.FondationProf.dChargeTassement = 900.0;
    return project;
}

} // namespace

TEST(PileModelMethod, SettlementAndNegativeFrictionCombinedOverTheSoundings)
{
    CProjet project = ThreeSoundingProject();
    ScopedCurrentProject current(project);
    ChosenSettlements calcul;
    calcul.soundings = &project.DonneesGenerales.GetSoundings(5);
    calcul.settlement = {4.0, 7.5, 5.0};
    calcul.completed = {false, true, true};
    calcul.a = {120.0, 100.0, 90.0};
    calcul.b = {80.0, 70.0, 95.0};
    calcul.third = {100.0, 60.0, 120.0};
    ASSERT_TRUE(CombinePileSoundingResults(calcul, project));
    ASSERT_EQ(calcul.calls, 3);
    const CFeuilleResultat& r = project.FeuilleResultat;

    // By hand, C = min(third, B) = 80, 60, 95; several rows: G1 = (5A + 7C)/12, G2 = (A + 5C)/6, G3 = C.
    // G1 = 1160/12, 920/12, 1115/12; G2 = 520/6, 400/6, 565/6.
    ExpectNamedValues({
        {"A largest", r.dPieuModeleMax1, 120.0},
        {"A mean", r.dPieuModeleMoy1, 310.0 / 3.0},
        {"B largest", r.dPieuModeleMax2, 95.0},
        {"B mean", r.dPieuModeleMoy2, 245.0 / 3.0},
        {"G1 largest", r.dPieuModeleMax3, 1160.0 / 12.0},
        {"G1 mean", r.dPieuModeleMoy3, 3195.0 / 36.0},
        {"G3 largest", r.dPieuModeleMax4, 95.0},
        {"G3 mean", r.dPieuModeleMoy4, 235.0 / 3.0},
        {"G2 largest", r.dPieuModeleMax5, 565.0 / 6.0},
        {"G2 mean", r.dPieuModeleMoy5, 1485.0 / 18.0},
        // Only the completed curves: 7.5 and 5.0 mm.
        {"settlement mean", r.dPieuModeleMoyenne, 6.25},
        {"settlement largest", r.dPieuModeleReference, 7.5},
    });

    // Each sounding's own results, curves cut to their first 20 points, and settlement sheet profiles.
    ASSERT_EQ(r.vTassementPieuSondage.size(), 3u);
    EXPECT_EQ(r.vTassementPieuSondage, (std::vector<double>{4.0, 7.5, 5.0}));
    EXPECT_EQ(r.vbTassementCalculeSondage, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(r.vbCourbeChargeTassSondage, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(r.vCourbeResultat3Sondage, (std::vector<double>{100.0, 60.0, 120.0}));
    EXPECT_EQ(r.vH1Sondage, (std::vector<double>{8.0, 9.0, 10.0}));
    EXPECT_EQ(r.vChargeTassementSondage, (std::vector<double>{900.0, 900.0, 900.0}));
    EXPECT_EQ(r.vTassementChargeSondage, (std::vector<double>{0.9, 0.9, 0.9}));
    ASSERT_EQ(r.vvCourbe5Sondage.size(), 3u);
    ASSERT_EQ(r.vvCourbe5Sondage[2].size(), 20u);
    EXPECT_EQ(r.vvCourbe5Sondage[2].front(), 2400.0);
    EXPECT_EQ(r.vvCourbe5Sondage[2].back(), 2419.0);
    EXPECT_EQ(r.vvCourbe1Sondage[1].back(), 1019.0);
    const CFeuilleResultatTassPieux& sheet = project.FeuilleResultatTassPieux;
    ASSERT_EQ(sheet.depthsBySounding.size(), 3u);
    EXPECT_EQ(sheet.depthsBySounding[0], (std::vector<double>{0.0, 1.0}));
    EXPECT_EQ(sheet.depthsBySounding[2], (std::vector<double>{0.0, 3.0}));
    EXPECT_EQ(sheet.displacementBySounding[1], (std::vector<double>{7.5, 0.0}));
    // The sketch then shows the last sounding.
    EXPECT_EQ(project.currentSounding[5], 2);
}

TEST(PileModelMethod, SettlementOverTheSoundingsWhenCurvesAreMissingOrUpwards)
{
    const struct {
        const char* name;
        std::vector<double> settlement;
        std::vector<bool> completed;
        double mean, largest; // NaN: shown "-"
    } cases[] = {
        {"no curve completed", {4.0, 7.5, 5.0}, {false, false, false}, NAN, NAN},
        // In traction the head rises: the largest is that of the completed curves, not a 0 none gave.
        {"traction, first curve not completed", {-1.0, -3.0, -2.0}, {false, true, true}, -2.5, -2.0},
        {"all completed", {4.0, 7.5, 5.0}, {true, true, true}, 16.5 / 3.0, 7.5},
    };
    for (const auto& c : cases) {
        CProjet project = ThreeSoundingProject();
        ScopedCurrentProject current(project);
        ChosenSettlements calcul;
        calcul.soundings = &project.DonneesGenerales.GetSoundings(5);
        calcul.settlement = c.settlement;
        calcul.completed = c.completed;
        calcul.a = calcul.b = calcul.third = {0.0, 0.0, 0.0};
        ASSERT_TRUE(CombinePileSoundingResults(calcul, project)) << c.name;
        const CFeuilleResultat& r = project.FeuilleResultat;
        if (std::isnan(c.mean)) {
            EXPECT_TRUE(std::isnan(r.dPieuModeleMoyenne)) << c.name;
            EXPECT_TRUE(std::isnan(r.dPieuModeleReference)) << c.name;
        } else {
            EXPECT_NEAR(r.dPieuModeleMoyenne, c.mean, 1e-12) << c.name;
            EXPECT_NEAR(r.dPieuModeleReference, c.largest, 1e-12) << c.name;
        }
    }
}

TEST(PileModelMethod, AFailedSettlementRunEndsTheStepAndKeepsWhatWasWritten)
{
    CProjet project = ThreeSoundingProject();
    ScopedCurrentProject current(project);
    ChosenSettlements calcul;
    calcul.soundings = &project.DonneesGenerales.GetSoundings(5);
    calcul.settlement = {4.0, 7.5, 5.0};
    calcul.completed = {true, true, true};
    calcul.a = calcul.b = calcul.third = {0.0, 0.0, 0.0};
    calcul.failAt = 1;
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    EXPECT_FALSE(CombinePileSoundingResults(calcul, project));
    EXPECT_EQ(calcul.calls, 2);
    // The curve that did not converge names its sounding, by its number when it has no name.
    ASSERT_EQ(messages.ShownIds(), std::vector<int>{47300});
    const std::string name = project.DonneesGenerales.GetSoundings(5).at(1).sNom;
    EXPECT_NE(messages.Shown()[0].text.find("sondage « " + (name.empty() ? std::string("2") : name) + " »"),
              std::string::npos)
        << messages.Shown()[0].text;
    const CFeuilleResultat& r = project.FeuilleResultat;
    EXPECT_EQ(r.vTassementPieuSondage, (std::vector<double>{4.0, 0.0, 0.0}));
    ASSERT_EQ(project.FeuilleResultatTassPieux.depthsBySounding.size(), 3u);
    EXPECT_EQ(project.FeuilleResultatTassPieux.depthsBySounding[0], (std::vector<double>{0.0, 1.0}));
    EXPECT_TRUE(project.FeuilleResultatTassPieux.depthsBySounding[1].empty());
}

// The real load-settlement computation on the sample pile's two soundings: each sounding keeps the
// settlement the capacity and load-settlement computations give on that sounding alone under the
// method's head load (with its own tip resistance, not the last sounding's).
TEST(PileModelMethod, BothStepsOnTheSamplePileKeepEachSoundingsSettlement)
{
    CProjet project = PileModelProject(900.0);
    project.ConfigSortie.bCpPieuPressioFZ = true;
    project.FondationProf.nChargeTassement = 0; // the quasi-permanent load Rc;cr;k / 1.1
    project.FondationProf.dModuleYoung = 20000.0; // concrete, MPa (the sample leaves it at 0)
    ScopedCurrentProject current(project);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CCalculFondProf calcul;
    ASSERT_TRUE(RunPileCalculationPerSounding(calcul, project));
    ASSERT_TRUE(CombinePileSoundingResults(calcul, project));
    const CFeuilleResultat& r = project.FeuilleResultat;
    ASSERT_EQ(r.vTassementPieuSondage.size(), 2u);

    double settlement[2], tipLimit[2];
    std::vector<double> depths[2];
    for (std::size_t i = 0; i < 2; ++i) {
        CProjet alone = project;
        ScopedCurrentProject here(alone);
        CFondationProf pile = project.FondationProf;
        const CValPressio sounding = project.DonneesGenerales.GetSoundings(5).at(i);
        const CValImposees none;
        CFeuilleResultat direct;
        CCalculFondProf computation;
        pile.EvaluateSectionFormulas();
        ASSERT_TRUE(computation.ComputePileCapacity(&direct, &pile, &sounding, &none, &alone.DonneesGenerales,
                                                    &alone.ConfigSortie));
        pile.dChargeTassement = project.FondationProf.dChargeTassement;
        ASSERT_TRUE(computation.RunLoadSettlementFZ(&direct, &pile, &sounding, &none, &alone.DonneesGenerales,
                                                    &alone.ConfigSortie));
        ASSERT_TRUE(direct.bTassementCalcule) << i;
        settlement[i] = direct.dTassementPieu;
        tipLimit[i] = direct.dChargeCourbe3;
        depths[i] = alone.FeuilleResultatTassPieux.depths;
    }
    // The stiffer second sounding settles less under the same head load.
    EXPECT_LT(settlement[1], settlement[0]);
    EXPECT_EQ(r.vTassementPieuSondage[0], settlement[0]);
    EXPECT_EQ(r.vTassementPieuSondage[1], settlement[1]);
    EXPECT_NE(tipLimit[0], tipLimit[1]);
    EXPECT_EQ(r.vChargeCourbe3Sondage, (std::vector<double>{tipLimit[0], tipLimit[1]}));
    EXPECT_DOUBLE_EQ(r.dPieuModeleMoyenne, (settlement[0] + settlement[1]) / 2.0);
    EXPECT_EQ(r.dPieuModeleReference, settlement[0]);
    EXPECT_EQ(project.FeuilleResultatTassPieux.depthsBySounding.at(0), depths[0]);
    EXPECT_EQ(project.FeuilleResultatTassPieux.depthsBySounding.at(1), depths[1]);
    EXPECT_TRUE(messages.Shown().empty());
}

// A series of pile lengths under the pile-model method: the export has the tables of each sounding,
// numbered from 1, with that sounding's own settlement, then the table of the combined soundings.
TEST(PileModelMethod, ASeriesExportsTheTablesOfEachSoundingThenTheCombinedOne)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, SourceDir());
    CProjet project = PileModelProject(900.0);
    project.ConfigSortie.bCpPieuPressioFZ = true;
    project.FondationProf.nChargeTassement = 0;
    project.FondationProf.dModuleYoung = 20000.0;
    SetSeries(project.ConfigSortie, kSeriesParamL, 8.0, 10.0, 1.0);
    ScopedCurrentProject current(project);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    ConsoleRunHost host;
    const std::unique_ptr<CCalcul> calcul = MakeComputationForMode();
    ASSERT_TRUE(calcul);
    ASSERT_TRUE(RunSeriesCalculation(*calcul, host));
    OrvaExportDatas::CExportTableCollection tables;
    OrvaExportDatas::AddCalculationTables(tables, project);
    std::istringstream csv(tables.CsvText());
    // Last cell of each row of the series tables, by title: title, comment, blank line, column titles,
    // units, then the rows up to a blank line.
    struct Table {
        std::string title;
        std::vector<double> lengths, settlements;
    };
    std::vector<Table> found;
    std::vector<std::string> lines;
    for (std::string line; std::getline(csv, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find("Série de calculs") == std::string::npos)
            continue;
        Table& table = found.emplace_back();
        table.title = lines[i];
        for (std::size_t k = i + 5; k < lines.size() && !lines[k].empty(); ++k) {
            std::string row = lines[k];
            row.pop_back(); // the closing ';'
            table.lengths.push_back(std::stod(row.substr(0, row.find(';'))));
            table.settlements.push_back(std::stod(row.substr(row.rfind(';') + 1)));
        }
    }
    ASSERT_EQ(found.size(), 3u);
    EXPECT_NE(found[0].title.find("n°: 1"), std::string::npos);
    EXPECT_NE(found[1].title.find("n°: 2"), std::string::npos);
    EXPECT_EQ(found[2].title.find("n°"), std::string::npos);
    for (const Table& t : found)
        ASSERT_EQ(t.lengths, (std::vector<double>{8.0, 9.0, 10.0})) << t.title;
    bool differ = false;
    for (std::size_t row = 0; row < 3; ++row) {
        // The step of the series computed at that length.
        const CFeuilleResultat* step = nullptr;
        for (const CFeuilleResultat& r : g_extraResults)
            if (std::fabs(r.dValeurParam1 - found[0].lengths[row]) < 1e-9)
                step = &r;
        ASSERT_NE(step, nullptr) << row;
        ASSERT_EQ(step->vTassementPieuSondage.size(), 2u);
        ASSERT_TRUE(step->vbTassementCalculeSondage[0] && step->vbTassementCalculeSondage[1]);
        const double s0 = step->vTassementPieuSondage[0], s1 = step->vTassementPieuSondage[1];
        EXPECT_NEAR(found[0].settlements[row], s0, 1e-5 * s0) << row;
        EXPECT_NEAR(found[1].settlements[row], s1, 1e-5 * s1) << row;
        EXPECT_NEAR(found[2].settlements[row], (s0 + s1) / 2.0, 1e-5 * s0) << row;
        differ = differ || s0 != s1;
    }
    // Each sounding settles on its own.
    EXPECT_TRUE(differ);
}
