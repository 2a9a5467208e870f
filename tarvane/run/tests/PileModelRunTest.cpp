// Pile-model method: the correlation factors, the characteristic and design values against the
// capacity computed by hand on each sounding and against chosen capacities worked in Python, the head load of the settlement run, and the refusal of
// a negative site area.

#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/CalculFondProf.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/PileModelRun.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    std::vector<CValPressio>& soundings = p.DonneesGenerales.GetSoundings(5);
    CValPressio second = soundings.at(0);
    for (double& pl : second.vValeur1)
        pl *= 1.3;
    soundings.push_back(second);
    p.imposedPressioProf.resize(2);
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
    const struct {
        const char* name;
        double value, expected;
    } cases[] = {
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
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.value, c.expected, 1e-12) << c.name;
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
