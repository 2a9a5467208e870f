// The checks before a calculation: validation of the mode and the data, the depth the sounding must
// reach, and the computation object chosen for a mode.

#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/CalculFondProf.h"
#include "tarvane/calc/deep/CalculFondProfPenetro.h"
#include "tarvane/calc/deep/CalculFondProfTrad.h"
#include "tarvane/calc/deep/CalculInclRig.h"
#include "tarvane/calc/deep/StoneColumnCalcul.h"
#include "tarvane/calc/embankment/CalculRemblai.h"
#include "tarvane/calc/embankment/CalculRemblaiOedo.h"
#include "tarvane/calc/shallow/CalculPeneDyn.h"
#include "tarvane/calc/shallow/CalculPenetroStatiqueF62.h"
#include "tarvane/calc/shallow/CalculSPT.h"
#include "tarvane/calc/shallow/CalculTrad.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/run/ConsoleRunHost.h"
#include "tarvane/run/tests/RunTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <typeinfo>

namespace {

// Pl 1 MPa, E 10 MPa and α 0.5 at every step, α read point by point.
CValPressio SoundingDownTo(double bottom, double step = 1.0)
{
    CValPressio s;
    for (double z = 0.0; z <= bottom + 1e-9; z += step)
        s.AddPoint3(z, 1.0, 10.0, 0.5);
    s.bValeurUniforme = false;
    return s;
}

// A shallow pressuremeter footing B = 2 m, D = 1 m on a sounding down to 10 m.
void Footing()
{
    g_calcModule = 0;
    g_ConfigSortie.g_testKind = 0;
    g_ConfigSortie.g_standard = 3;
    g_ConfigSortie.g_foundationKind = 0;
    g_Fondation.nForme = 0;
    g_Fondation.dB = 2.0;
    g_Fondation.dL = 2.0;
    g_Fondation.dProfondeurBase = 1.0;
    g_DonneesGenerales.dGammaApresTravaux = g_DonneesGenerales.dGammaAvantTravaux = 18.0; // the soil's weights given
    g_DonneesGenerales.GetSoundings(0) = {SoundingDownTo(10.0)};
}

// One load case given by magnitude and eccentricities (input mode 1).
void LoadCases(std::vector<std::array<double, 2>> eccentricities)
{
    CFondation& f = g_Fondation;
    f.bChargesSaisies = true;
    f.nModeSaisieCharges = 1;
    const std::size_t n = eccentricities.size();
    f.vCharge.assign(n, 500.0);
    f.vEtatLimite.assign(n, 0);
    f.vSituation.assign(n, 2);
    f.vInclinaison.assign(n, 0.0);
    f.vExcentriciteB.clear();
    f.vExcentriciteL.clear();
    for (const auto& e : eccentricities) {
        f.vExcentriciteB.push_back(e[0]);
        f.vExcentriciteL.push_back(e[1]);
    }
    f.vbCourtTerme.assign(n, true);
    f.vTorseurs.assign(n, CTorseur());
    f.vPression.assign(n, 0.0);
}

// A round concrete pile 0.6 m wide from 2 m to 12 m (Young's modulus 20 GPa).
void Pile()
{
    CFondationProf& p = g_FondationProf;
    p.dB = 0.6;
    p.dProfBase = 12.0;
    p.dLongueur = 10.0;
    p.dModuleYoung = 20000.0;
    // The rheological coefficient of stone columns' material (gravel).
    g_ColonneBallastees.dCoefRheologique = 0.33;
}

// The head load of its load-settlement curve, as the loads to check give it (kN).
void SettlementLoad(double load)
{
    g_FondationProf.bVerifierCharges = true;
    g_FondationProf.dChargeTassement = load;
}

// A static penetrometer sounding, a point every metre down to `bottom`: qc 10 MPa, formation 1, Em/qc
// `ratio`.
CValPressio ConeSoundingDownTo(double bottom, double ratio)
{
    CValPressio s;
    for (double z = 0.0; z <= bottom + 1e-9; z += 1.0)
        s.AddPoint3(z, 10.0, 1.0, ratio);
    return s;
}

// Rigid inclusions 0.4 m wide from 2 m to 12 m, without a modulus, in a 2 m mesh loaded by 100 kPa, the
// load-settlement option on.
void LoadedCell()
{
    CInclusionRigide& i = g_InclusionRigide;
    i.dB = 0.4;
    i.dProfBase = 12.0;
    i.dLongueur = 10.0;
    i.dMailleX = i.dMailleY = 2.0;
    i.dChargeRepartie = 100.0;
    g_ConfigSortie.bCpPieuPressioFZ = true;
}

// A group of `n` copies of that pile with their stiffnesses (inertias of a 0.6 m disc, 30 GPa short and
// 10 GPa long term, Poisson's ratio 0.2) and one short-term load case.
void GroupOfPiles(int n)
{
    CFondationProf pile = g_FondationProf;
    pile.dIw = pile.dIv = 636172.5;
    pile.dIt = 1272345.0;
    pile.dEyCourtTerme = 30000.0;
    pile.dEyLongTerme = 10000.0;
    pile.dSection4 = 0.2;
    g_GroupePieux.nNbPieux = n;
    g_GroupePieux.vPieux.assign(static_cast<std::size_t>(n), pile);
    g_GroupePieux.AddLoadCase(0.0, 0.0, 1000.0, 0.0, 0.0, 0.0, 3, 0, 2.0, false);
}

// The validation of the footing project changed by `setUp`, in a project of its own, the messages it shows
// recorded.
bool ValidateFootingChangedBy(const std::function<void()>& setUp, platform::RecordingUserMessages& messages)
{
    CProjet project;
    ScopedCurrentProject current(project);
    Footing();
    setUp();
    platform::ScopedUserMessages use(messages);
    return ValidateCalculation();
}

// The deep module with `structure` under NF P 94-262, its soundings down to 20 m, the pile of Pile() and a
// rigid inclusion 0.4 m wide of the same levels (10 GPa).
void Deep(int structure)
{
    g_calcModule = 1;
    g_ConfigSortie.g_foundationKind = structure;
    g_ConfigSortie.g_standard = 10;
    for (int kind : {5, 7, 8, 10})
        g_DonneesGenerales.GetSoundings(kind) = {SoundingDownTo(20.0)};
    // The inclusions read α in value 4 and Poisson's ratio in value 6.
    for (CValPressio& s : g_DonneesGenerales.GetSoundings(8))
        for (int k = 0; k < s.Count(); ++k) {
            s.vValeur4[static_cast<std::size_t>(k)] = 0.5;
            s.vValeur6[static_cast<std::size_t>(k)] = 0.3;
        }
    // The piles loaded laterally read the creep pressure in value 5, half the limit pressure.
    for (CValPressio& s : g_DonneesGenerales.GetSoundings(10))
        for (double& pf : s.vValeur5)
            pf = 0.5;
    Pile();
    g_InclusionRigide.dB = 0.4;
    g_InclusionRigide.dProfBase = 12.0;
    g_InclusionRigide.dLongueur = 10.0;
    g_InclusionRigide.dModuleYoung = 10000.0;
}

// A project changed from the footing of Footing(), validated: refused with one message `shown` that
// holds every text of `named`, or accepted without a message (`shown` 0).
struct ValidationCase {
    const char* why;
    std::function<void()> setUp;
    int shown;
    std::vector<std::string> named;
};

void ExpectValidation(const std::vector<ValidationCase>& cases)
{
    for (const ValidationCase& c : cases) {
        platform::RecordingUserMessages messages;
        EXPECT_EQ(ValidateFootingChangedBy(c.setUp, messages), c.shown == 0) << c.why;
        EXPECT_EQ(messages.ShownIds(), c.shown == 0 ? std::vector<int>{} : std::vector<int>{c.shown}) << c.why;
        const std::string text = messages.Shown().empty() ? std::string() : messages.Shown()[0].text;
        for (const std::string& name : c.named)
            EXPECT_NE(text.find(name), std::string::npos) << c.why << ": " << name << " in " << text;
    }
}

} // namespace

TEST(CalculationValidation, TableOfBlockingAndWarningChecks)
{
    struct Case {
        const char* why;
        std::function<void()> setUp;
        bool accepted;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"no test kind", [] { g_ConfigSortie.g_testKind = 6; }, false, {10130}},
        {"piles under standard 9 on pressuremeter data",
         [] { g_calcModule = 1; g_ConfigSortie.g_foundationKind = 3; g_ConfigSortie.g_standard = 9;
              g_DonneesGenerales.GetSoundings(5) = {SoundingDownTo(10.0)}; }, false, {10128}},
        {"piles without a standard on c-phi data are accepted",
         [] { g_calcModule = 1; g_ConfigSortie.g_foundationKind = 3; g_ConfigSortie.g_standard = 0;
              g_ConfigSortie.g_testKind = 4; g_DonneesGenerales.GetSoundings(9) = {SoundingDownTo(10.0)}; Pile(); },
         true, {}},
        {"slope of exactly 45 degrees warns and goes on", [] { g_Fondation.dAngleTalus = 45.0; }, true, {10158}},
        {"slope of 44.9 degrees says nothing", [] { g_Fondation.dAngleTalus = 44.9; }, true, {}},
        {"NF P 94-261 loads checked with no unit weight after works warns",
         [] { g_ConfigSortie.g_standard = 10; g_DonneesGenerales.dGammaApresTravaux = 0.0; LoadCases({{{0.0, 0.0}}}); },
         true, {10161}},
        // The soil's weights never given (a new project's 0): computed with a soil that weighs nothing,
        // which is said, and the run goes on; c-phi data bring their own weights.
        {"a footing whose soil weights were never given warns and goes on",
         [] { g_DonneesGenerales.dGammaApresTravaux = g_DonneesGenerales.dGammaAvantTravaux = 0.0; }, true, {51802}},
        {"a footing without its weight before works warns",
         [] { g_DonneesGenerales.dGammaAvantTravaux = 0.0; }, true, {51802}},
        {"an embankment on pressuremeter data without its weight before works warns",
         [] { g_ConfigSortie.g_foundationKind = 1; g_Remblai.bInfini = true; g_DonneesGenerales.dGammaAvantTravaux = 0.0; },
         true, {51802}},
        {"a c-phi footing is computed with its own weights: nothing said",
         [] { g_ConfigSortie.g_testKind = 4; g_DonneesGenerales.GetSoundings(4) = {SoundingDownTo(10.0)};
              g_DonneesGenerales.dGammaApresTravaux = g_DonneesGenerales.dGammaAvantTravaux = 0.0; }, true, {}},
        {"raft stiffness in a series under NF P 94-262 warns",
         [] { g_ConfigSortie.g_standard = 10; g_ConfigSortie.g_calcKind = 1; g_Fondation.bRadier = true; }, true,
         {10171}},
        {"square under standard 10, case 3 with eL = L/2",
         [] { g_ConfigSortie.g_standard = 10; g_DonneesGenerales.dGammaApresTravaux = 20.0;
              LoadCases({{{0.0, 0.0}}, {{0.5, 0.0}}, {{0.0, 1.0}}}); }, false, {10159}},
        {"the same footing under DTU 13.2 is accepted",
         [] { g_ConfigSortie.g_standard = 5; LoadCases({{{0.0, 0.0}}, {{0.5, 0.0}}, {{0.0, 1.0}}}); }, true, {}},
        {"eB = B/2 is refused under any standard",
         [] { g_ConfigSortie.g_standard = 5; LoadCases({{{1.0, 0.0}}}); }, false, {10159}},
        {"a circle is tested along B only",
         [] { g_ConfigSortie.g_standard = 10; g_DonneesGenerales.dGammaApresTravaux = 20.0; g_Fondation.nForme = 2;
              LoadCases({{{0.0, 5.0}}}); }, true, {}},
        {"another sounding of the kind is empty",
         [] { g_DonneesGenerales.GetSoundings(0).push_back(CValPressio()); }, false, {10157}},
        {"an oedometric sounding without a layer",
         [] { g_ConfigSortie.g_testKind = 5; g_ConfigSortie.g_foundationKind = 1; g_soundingsOedo = {CValOedo()}; },
         false, {10157}},
        {"a negative band count of the contour picture",
         [] { g_ConfigSortie.g_foundationKind = 1; g_Remblai.bInfini = false; g_ConfigSortie.nIsoSteps = -3; }, false,
         {10271}},
        {"a contour grid of one column",
         [] { g_ConfigSortie.g_foundationKind = 1; g_Remblai.bInfini = false; g_ConfigSortie.nIsoGridX = 1; }, false,
         {10272}},
        {"an infinite embankment draws no picture: its band count is not looked at",
         [] { g_ConfigSortie.g_foundationKind = 1; g_Remblai.bInfini = true; g_ConfigSortie.nIsoSteps = -3; }, true,
         {}},
    };
    for (const Case& c : cases) {
        platform::RecordingUserMessages messages;
        EXPECT_EQ(ValidateFootingChangedBy(c.setUp, messages), c.accepted) << c.why;
        EXPECT_EQ(messages.ShownIds(), c.shown) << c.why;
    }
}

// A standard code that no choice of the mode gives (a damaged or edited file) would compute under
// another standard than any the user chose: refused, naming the code. Embankments and oedometric data
// do not read the standard.
TEST(CalculationValidation, AStandardCodeTheModeDoesNotKnowIsRefused)
{
    struct Case {
        int module, test, structure, standard;
        bool accepted;
    };
    const Case cases[] = {
        {0, 0, 0, 99, false}, {0, 0, 0, -1, false}, {0, 0, 0, 4, false}, {0, 0, 0, 7, false},
        {0, 0, 0, 11, false}, {0, 0, 0, 9, false},  {0, 0, 0, 1, false}, {0, 0, 0, 0, true},
        {0, 0, 0, 3, true},   {0, 0, 0, 5, true},   {0, 0, 0, 10, true}, {0, 2, 0, 1, true},
        {0, 3, 0, 2, true},   {0, 2, 0, 7, false},  {0, 1, 0, 6, false},
        // An embankment on a pressuremeter sounding takes its soil categories by the standard: 99 or
        // 2000000000 gave it the classes of NF P 94-261 without a word. Oedometric data read none.
        {0, 0, 1, 99, false}, {0, 0, 1, 2000000000, false}, {0, 0, 1, 3, true}, {0, 0, 1, 0, true},
        {0, 4, 1, 5, true},   {0, 5, 1, 9, true},   {0, 5, 1, 2000000000, true},
        {1, 0, 2, 7, true},   {1, 0, 2, 8, true},   {1, 0, 2, 4, false}, {1, 4, 3, 6, false},
        {1, 0, 4, 99, false}, {1, 0, 6, 7, false},  {1, 0, 5, 3, true},  {1, 4, 3, 5, true},
        // No standard: what the dashboard gives dynamic penetrometer data, and stone columns take their
        // method from the configuration; inclusions, groups and single piles have none to fall back on.
        {1, 0, 4, 0, false},  {1, 0, 6, 0, false},  {1, 0, 2, 0, true},
        {1, 3, 3, 0, true},
    };
    for (const Case& c : cases) {
        CProjet project;
        ScopedCurrentProject current(project);
        Footing();
        Pile();
        for (int kind = 0; kind < kSoundingKindCount; ++kind)
            g_DonneesGenerales.GetSoundings(kind) = {SoundingDownTo(10.0)};
        for (double& pf : g_DonneesGenerales.GetSoundings(10)[0].vValeur5)
            pf = 0.5; // the creep pressure of the piles loaded laterally
        g_calcModule = c.module;
        g_ConfigSortie.g_testKind = c.test;
        g_ConfigSortie.g_foundationKind = c.structure;
        g_ConfigSortie.g_standard = c.standard;
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        const std::string mode = ::testing::PrintToString(std::vector<int>{c.module, c.test, c.structure, c.standard});
        EXPECT_EQ(ValidateCalculation(), c.accepted) << mode;
        const std::vector<int> shown = messages.ShownIds();
        if (!c.accepted) {
            EXPECT_EQ(shown, std::vector<int>{45101}) << mode;
            EXPECT_EQ(messages.Shown().at(0).text, FormatText(45101, c.standard)) << mode;
        } else {
            EXPECT_EQ(std::count(shown.begin(), shown.end(), 45101), 0) << mode;
        }
    }
}

// A pile group chosen on a new project, whose standard is none: the dashboard ticks none for it (it
// changes DTU 13.2 only). The run says which two standards a group computes under, not that a stored
// code is unknown; under either of them it goes on.
TEST(CalculationValidation, APileGroupWithoutAStandardNamesTheTwoItTakes)
{
    for (const int standard : {0, 3, 10}) {
        CProjet project;
        ScopedCurrentProject current(project);
        Footing();
        Pile();
        for (int kind = 0; kind < kSoundingKindCount; ++kind)
            g_DonneesGenerales.GetSoundings(kind) = {SoundingDownTo(10.0)};
        for (double& pf : g_DonneesGenerales.GetSoundings(10)[0].vValeur5)
            pf = 0.5;
        g_calcModule = 1;
        g_ConfigSortie.g_testKind = 0;
        g_ConfigSortie.g_foundationKind = 5;
        g_ConfigSortie.g_standard = standard;
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        EXPECT_EQ(ValidateCalculation(), standard != 0) << standard;
        const std::vector<int> shown = messages.ShownIds();
        if (standard == 0) {
            ASSERT_EQ(shown, std::vector<int>{48550});
            const std::string text = messages.Shown().at(0).text;
            EXPECT_NE(text.find("NF P 94-262"), std::string::npos) << text;
            EXPECT_NE(text.find("Fascicule 62"), std::string::npos) << text;
        } else {
            EXPECT_EQ(std::count(shown.begin(), shown.end(), 48550), 0) << standard;
        }
    }
}

TEST(CalculationValidation, EccentricCasesAreListedByNumber)
{
    CProjet project;
    ScopedCurrentProject current(project);
    Footing();
    g_ConfigSortie.g_standard = 10;
    g_DonneesGenerales.dGammaApresTravaux = 20.0;
    LoadCases({{{0.0, 0.0}}, {{-1.2, 0.0}}, {{0.0, 1.0}}});
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    EXPECT_FALSE(ValidateCalculation());
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, GetText(10159) + "\n\t n° 2 \n\t n° 3 \n");
}

// A kilometre lies beyond every sounding: a depth or a length beyond it, either way, is refused before
// anything is computed, with the window, the field and the value (1e7 m walked for minutes, 1e20 m for
// ever); a kilometre itself is accepted.
TEST(CalculationValidation, DepthsAndLengthsBeyondAKilometreAreRefusedNamingTheValue)
{
    runtest::LoadFrenchTexts();
    ExpectValidation({
        {"footing base 1000 m deep", [] { g_Fondation.dProfondeurBase = 1000.0; }, 0, {}},
        {"footing base 1000.001 m deep", [] { g_Fondation.dProfondeurBase = 1000.001; }, 45200,
         {"« Profondeur de la base »", "1000.001 m"}},
        {"pile 1e7 m long", [] { Deep(3); g_FondationProf.dLongueur = 1e7; }, 45200,
         {"« Profondeur du TF »", "-9999988 m"}},
        {"pile toe at -1e20 m", [] { Deep(3); g_FondationProf.dProfBase = -1e20; }, 45200, {"-1e+20 m"}},
        {"a soil displacement of a single pile given 1e7 m deep",
         [] { Deep(6); CCasDeplacementSol soil; soil.sNom = "Remblai"; soil.vPoints = {{0.0, 2.0}, {1e7, 0.0}};
               g_FondationProf.vCasDeplacementSol = {soil}; }, 45200,
         {"Charge sur le pieu, Remblai, « Profondeur » : 10000000 m"}},
        {"stone columns 1e20 m below the finished ground",
         [] { Deep(2); g_ColonneBallastees.dProfondeurTF = 1e20; }, 45200,
         {"Colonnes ballastées", "« Profondeur TF »"}},
        {"stone columns embedded 1e20 m",
         [] { Deep(2); g_ColonneBallastees.dEncastrementFondation = 1e20; }, 45200, {"« Encastrement fondation »"}},
        {"the third pile of a group 1e20 m long",
         [] { Deep(5); GroupOfPiles(3); g_GroupePieux.vPieux[2].dLongueur = 1e20; }, 45200,
         {"Groupe de pieux, pieu 3", "« Longueur »"}},
        {"a sounding point 1e7 m deep",
         [] { g_DonneesGenerales.GetSoundings(0)[0].AddPoint3(1e7, 1.0, 10.0, 0.5);
              g_DonneesGenerales.GetSoundings(0)[0].sNom = "SP1"; }, 45201, {"« SP1 »", "point 12", "10000000 m"}},
        {"an oedometric layer whose base lies beyond",
         [] { g_ConfigSortie.g_testKind = 5; g_ConfigSortie.g_foundationKind = 1; CValOedo o;
              o.AddLayer("A", 5.0, false, 18, 0.02, 0.2, 0.8, 1e-7, 1e-7, 0, true, 1e-9, true, 0, 0, 0);
              o.AddLayer("B", 1e7, false, 18, 0.02, 0.2, 0.8, 1e-7, 1e-7, 0, true, 1e-9, true, 0, 0, 0);
              g_soundingsOedo = {o}; }, 45204, {"couche 2"}},
        {"a series of pile lengths up to 1e7 m",
         [] { Deep(3); g_ConfigSortie.g_calcKind = 1; g_ConfigSortie.SetSeriesParam1(1628);
               g_ConfigSortie.dSeriesMin1 = 5.0; g_ConfigSortie.dSeriesMax1 = 1e7; }, 45200, {GetText(1628)}},
    });
}

// Plan sizes are not depths: a road embankment or a footing kilometres long computes. What bounds a
// plan size is the depth the methods read below it, which no sounding reaches beyond a kilometre: that
// is refused naming the size and the depth. Widths and lengths the calculation divides by must be
// greater than zero: a footing of width 0 or -1 is refused for its width, not for the eccentricity of
// loads that have none.
TEST(CalculationValidation, PlanSizesAreBoundedByTheDepthTheMethodsReadBelowThem)
{
    runtest::LoadFrenchTexts();
    const auto embankment = [] {
        g_ConfigSortie.g_foundationKind = 1;
        g_ConfigSortie.bCpRembPressioMenard = true;
        g_Remblai.dLargeurCrete = 4.0;
        g_Remblai.dHauteur = 2.0;
        g_Remblai.dLongueurCrete = 6.0;
    };
    // Under the footing of Footing() (D = 1 m, pressuremeter, Fascicule 62) the settlement reads
    // 2.5 B + D: B = 1500 m reads 2.5 x 1500 + 1 = 3751 m.
    ExpectValidation({
        {"a finite embankment with a crest 3000 m long",
         [&] { embankment(); g_Remblai.bInfini = false; g_Remblai.dLongueurCrete = 3000.0; }, 0, {}},
        {"a finite embankment with a crest 1e20 m long",
         [&] { embankment(); g_Remblai.bInfini = false; g_Remblai.dLongueurCrete = 1e20; }, 0, {}},
        {"a rectangular footing 1500 m long", [] { g_Fondation.nForme = 1; g_Fondation.dL = 1500.0; }, 0, {}},
        {"stone columns under a footing 1500 m long",
         [&] { Deep(2); g_ColonneBallastees.bSousSemelle = true; g_ColonneBallastees.dLargeurFondation = 3.0;
               g_ColonneBallastees.dLongueurFondation = 1500.0; }, 0, {}},
        {"a pile group under a cap 1500 m wide",
         [&] { Deep(5); GroupOfPiles(1); g_GroupePieux.nFormeSemelle = 1; g_GroupePieux.dBSemelle = 1500.0;
               g_GroupePieux.dLSemelle = 1500.0; }, 0, {}},
        // Under stone columns and rigid inclusions Ple* is averaged over 1.5 times the cell below the
        // head: a cell of 600 m reads 900 m, one of 1e7 m 1.5e7 m below the inclusions' head at 2 m,
        // which was refused by the sounding's reason naming no field.
        {"rigid inclusions in cells 600 m wide", [] { Deep(4); g_InclusionRigide.dMailleX = 600.0; }, 0, {}},
        {"rigid inclusions in cells 1e7 m wide", [] { Deep(4); g_InclusionRigide.dMailleX = 1e7; }, 45703,
         {"« Taille de la maille suivant X » : 10000000 m", "15000002 m"}},
        // Under NF P 94-262 Ple* is averaged over 3 a = 1.5 B below the toe (12 m): a pile 1e20 m wide
        // reads 1.5e20 m below it, as does the second pile of a group (toe at 10 m under the cap).
        {"a pile 600 m wide under NF P 94-262", [] { Deep(3); g_FondationProf.dB = 600.0; }, 0, {}},
        {"a pile 1e20 m wide under NF P 94-262", [] { Deep(3); g_FondationProf.dB = 1e20; }, 45703,
         {"Définition de la fondation, Profondeurs et section, « ", " : 1e+20 m", "1.5e+20 m"}},
        {"a pile of a group 1e20 m wide",
         [] { Deep(5); GroupOfPiles(2); g_GroupePieux.vPieux[1].dB = 1e20; }, 45703,
         {"Groupe de pieux, pieu 2, « ", " : 1e+20 m", "1.5e+20 m"}},
        {"stone columns in cells 1e20 m wide",
         [] { Deep(2); g_ColonneBallastees.bSousSemelle = false; g_ColonneBallastees.dTailleMaille = 1e20; }, 45703,
         {"Colonnes ballastées", " : 1e+20 m", "1.5e+20 m"}},
        {"a footing 1500 m wide", [] { g_Fondation.dB = 1500.0; }, 45703,
         {"Définition de la fondation", "« Largeur B » : 1500 m", "3751 m"}},
        {"a footing 1e20 m wide", [] { g_Fondation.dB = 1e20; }, 45703, {"« Largeur B » : 1e+20 m"}},
        {"an embankment crest 1e7 m wide",
         [&] { embankment(); g_Remblai.dLargeurCrete = 1e7; }, 45703, {"« Largeur en crête  b » : 10000000 m"}},
        {"a footing of width 0 with a centred load", [] { g_Fondation.dB = 0.0; LoadCases({{{0.0, 0.0}}}); },
         45205, {"« Largeur B » vaut 0"}},
        {"a footing of width -1", [] { g_Fondation.dB = -1.0; LoadCases({{{0.0, 0.0}}}); }, 45205,
         {"« Largeur B » vaut -1"}},
        {"a rectangle of length 0", [] { g_Fondation.nForme = 1; g_Fondation.dL = 0.0; }, 45205,
         {"« Longueur L » vaut 0"}},
        {"an embankment whose crest is -1 m wide", [&] { embankment(); g_Remblai.dLargeurCrete = -1.0; }, 45700,
         {"« Largeur en crête  b » vaut -1 m"}},
    });
}

// A length measured along an element or within a layer lies within it and is never negative: the height
// of a pile without friction of 1e7 m or -1 m computed with no word, as did an inclusion embedded 1e7 m
// in its bearing layer. Each is refused naming the window, the field, the value and what it exceeds.
TEST(CalculationValidation, LengthsLieWithinTheirElementAndAreNeverNegative)
{
    runtest::LoadFrenchTexts();
    const std::string levels = "Définition de la fondation, Profondeurs et section, ";
    // The pile of Pile() and the inclusion are 10 m long.
    ExpectValidation({
        {"no friction over the whole pile", [] { Deep(3); g_FondationProf.dHauteurFrottementNeglige = 10.0; }, 0, {}},
        {"no friction over 10.5 m of a 10 m pile",
         [] { Deep(3); g_FondationProf.dHauteurFrottementNeglige = 10.5; }, 45701,
         {levels + "« Hauteur où le frottement est négligé » vaut 10.5 m : c'est plus que la longueur de l'élément, "
                   "de sa tête à sa base (10 m)"}},
        {"no friction over 1e7 m", [] { Deep(3); g_FondationProf.dHauteurFrottementNeglige = 1e7; }, 45701,
         {"vaut 10000000 m"}},
        {"no friction over -1 m", [] { Deep(3); g_FondationProf.dHauteurFrottementNeglige = -1.0; }, 45700,
         {levels + "« Hauteur où le frottement est négligé » vaut -1 m ; cette longueur ne peut être négative"}},
        {"an inclusion embedded 1e7 m in its bearing layer",
         [] { Deep(4); g_InclusionRigide.dEncastrementPorteur = 1e7; }, 45701,
         {"« Encastrement dans la formation porteuse » vaut 10000000 m"}},
        {"an inclusion embedded 1e20 m: the embedment not taken into account is not looked at",
         [] { Deep(4); g_InclusionRigide.bEncastrementPorteur = false; g_InclusionRigide.dEncastrementPorteur = 1e20; },
         0, {}},
        {"a pile whose negative friction is computed 12 m below the head of a 10 m pile",
         [] { Deep(3); g_FondationProf.bFrottementNegatif = true; g_FondationProf.bProfLimiteCalcul = true;
               g_FondationProf.dProfLimiteCalcul = 12.0; }, 45701,
         {"Frottement négatif et groupe, « Profondeur limite de calcul » vaut 12 m"}},
        {"piles of a group with negative friction -1 m apart",
         [] { Deep(3); g_FondationProf.bFrottementNegatif = true; g_FondationProf.bFrottementNegatifGroupe = true;
               g_FondationProf.dEntraxeFile = -1.0; }, 45700, {"« Entraxe des éléments d'une même file d » vaut -1 m"}},
        {"a pile of a group embedded 11 m in its bearing layer",
         [] { Deep(5); GroupOfPiles(2); g_GroupePieux.vPieux[1].bEncastrementPorteur = true;
               g_GroupePieux.vPieux[1].dEncastrementPorteur = 11.0; }, 45701,
         {"Groupe de pieux, pieu 2, « Encastrement » vaut 11 m"}},
        {"stone columns embedded -1 m in the footing",
         [] { Deep(2); g_ColonneBallastees.dDiametre = 0.8; g_ColonneBallastees.dTailleMaille = 2.5;
               g_ColonneBallastees.dLongueur = 6.0; g_ColonneBallastees.dEncastrementFondation = -1.0; }, 45700,
         {"Colonnes ballastées, « Encastrement fondation » vaut -1 m"}},
        {"a purge -0.5 m thick",
         [] { g_ConfigSortie.g_foundationKind = 1; g_Remblai.dHauteur = 2.0; g_Remblai.dEpaisseurPurge = -0.5; }, 45700,
         {"« Épaisseur de la purge Hp » vaut -0.5 m"}},
        {"a berm 3 m high on a 2 m embankment",
         [] { g_ConfigSortie.g_foundationKind = 1; g_Remblai.dHauteur = 2.0; g_Remblai.bRisberme = true;
              g_Remblai.dHauteurRisberme[1] = 3.0; }, 45701,
         {"« Hauteur de la risberme Hr » vaut 3 m : c'est plus que « Hauteur totale du remblai H » (2 m)"}},
    });
}

// A pile of a new project has no section: its length, width, area and perimeter divide the calculation,
// which gave results that were no numbers; so do its modulus (the load-settlement curve) and, in a group,
// its inertias and Poisson's ratio (the group's solve). The run is refused with the field and the value.
TEST(CalculationValidation, PilesWithoutASectionAreRefusedNamingTheField)
{
    runtest::LoadFrenchTexts();
    struct Case {
        const char* why;
        int structure;
        std::function<void()> setUp;
        std::string named; // empty: accepted
    };
    const Case cases[] = {
        {"a pile", 3, [] {}, ""},
        {"a new project's pile", 3, [] { g_FondationProf = CFondationProf(); }, "« Longueur » vaut 0"},
        {"a pile of width 0", 3, [] { g_FondationProf.dB = 0.0; }, "« Largeur de la base » vaut 0"},
        {"a pile whose head lies below its toe", 3, [] { g_FondationProf.dLongueur = -1.0; }, "« Longueur » vaut -1"},
        {"an area formula that divides by zero", 3, [] { g_FondationProf.sFormuleAire = "pi*(B/0)^2"; },
         "« Sections en pointe » vaut 0"},
        {"a single pile of width 0", 6, [] { g_FondationProf.dB = 0.0; }, "« Largeur de la base »"},
        {"a group", 5, [] { GroupOfPiles(2); }, ""},
        {"the second pile of a group without width", 5,
         [] { GroupOfPiles(2); g_GroupePieux.vPieux[1].dB = 0.0; },
         "Groupe de pieux, pieu 2, « Largeur de la base » vaut 0"},
        {"the second pile of a group lying flat", 5,
         [] { GroupOfPiles(2); g_GroupePieux.vAngleHorizontal = {90.0, 0.0}; },
         "Groupe de pieux, pieu 2, « Inclinaison » vaut 0°"},
        // The group's solve divided by these: "the group cannot be solved" or "the head rotation is zero"
        // named no pile and no field.
        {"a pile of a group without torsion inertia", 5, [] { GroupOfPiles(2); g_GroupePieux.vPieux[1].dIt = 0.0; },
         "Groupe de pieux, pieu 2, « Inerties (cm4) It » vaut 0"},
        {"a pile of a group without bending inertia", 5, [] { GroupOfPiles(2); g_GroupePieux.vPieux[0].dIw = 0.0; },
         "Groupe de pieux, pieu 1, « Inerties (cm4) Iw » vaut 0"},
        {"a pile of a group with a Poisson's ratio of -1", 5,
         [] { GroupOfPiles(2); g_GroupePieux.vPieux[1].dSection4 = -1.0; },
         "Groupe de pieux, pieu 2, « Coef. Poisson » vaut -1 ; un coefficient de Poisson"},
        {"a pile of a group without a short-term modulus", 5,
         [] { GroupOfPiles(2); g_GroupePieux.vPieux[0].dEyCourtTerme = 0.0; },
         "Groupe de pieux, pieu 1, « Module d'Young (MPa) Court terme » vaut 0"},
        {"the long-term modulus of a group whose cases are all short-term is not read", 5,
         [] { GroupOfPiles(2); g_GroupePieux.vPieux[0].dEyLongTerme = 0.0; }, ""},
        // The load-settlement curve divides by the pile's modulus, under every standard (a new window's 0),
        // where it is computed: under a settlement load (the one given, or, the loads to check not given,
        // the design resistance the capacity picks).
        {"a pile of modulus 0 under NF P 94-262", 3, [] { SettlementLoad(600.0); g_FondationProf.dModuleYoung = 0.0; },
         "Définition de la fondation, Profondeurs et section, « Module d'Young » vaut 0 : la courbe"},
        {"a pile of modulus 0 whose settlement load the capacity picks", 3,
         [] { g_FondationProf.bVerifierCharges = false; g_FondationProf.dModuleYoung = 0.0; },
         "« Module d'Young » vaut 0"},
        {"a pile of modulus 0 without a settlement load: no curve, the modulus is not read", 3,
         [] { SettlementLoad(0.0); g_FondationProf.dModuleYoung = 0.0; }, ""},
        {"a pile of modulus 0 under Fascicule 62", 3,
         [] { SettlementLoad(600.0); g_ConfigSortie.g_standard = 3; g_FondationProf.dModuleYoung = 0.0; },
         "« Module d'Young » vaut 0"},
        {"a pile of modulus 0 under DTU 13.2 on static penetrometer data", 3,
         [] { SettlementLoad(600.0); g_ConfigSortie.g_standard = 5; g_ConfigSortie.g_testKind = 1;
              g_DonneesGenerales.GetSoundings(6) = {ConeSoundingDownTo(20.0, 3.0)}; g_FondationProf.dModuleYoung = 0.0; },
         "« Module d'Young » vaut 0"},
        {"a pile on c-phi data has no load-settlement curve: its modulus is not read", 3,
         [] { SettlementLoad(600.0); g_ConfigSortie.g_testKind = 4;
              g_DonneesGenerales.GetSoundings(9) = {SoundingDownTo(20.0)}; g_FondationProf.dModuleYoung = 0.0; }, ""},
        {"a modulus by depth that is 0 below 5 m", 3,
         [] { SettlementLoad(600.0); g_FondationProf.bModuleVariable = true;
              g_FondationProf.vModuleProfondeur = {{5.0, 20000.0}, {12.0, 0.0}}; },
         "Saisie des valeurs de Eb en fonction de la profondeur, point 2 (12 m), « Module d'Young » vaut 0"},
        {"a modulus by depth that is 0 only below the toe: not read", 3,
         [] { SettlementLoad(600.0); g_FondationProf.bModuleVariable = true;
              g_FondationProf.vModuleProfondeur = {{5.0, 20000.0}, {12.0, 25000.0}, {15.0, 0.0}}; }, ""},
        // The soil's modulus along the pile, qc times Em/qc on static penetrometer data: a ratio of 0
        // at a point the curve reads (the points from the one at or above the head, 2 m, to the one at
        // or below the toe, 12 m), not at one below.
        {"a ratio Em/qc of 0 along the pile", 3,
         [] { SettlementLoad(600.0); g_ConfigSortie.g_testKind = 1;
              CValPressio cone = ConeSoundingDownTo(20.0, 3.0);
              cone.vValeur3[7] = 0.0;
              g_DonneesGenerales.GetSoundings(6) = {cone}; },
         "Sondage « 1 », point 8 (7 m) : « E/qc » vaut 0"},
        {"a ratio Em/qc of 0 at the point framing the toe", 3,
         [] { SettlementLoad(600.0); g_ConfigSortie.g_testKind = 1; g_FondationProf.dProfBase = 11.5;
              g_FondationProf.dLongueur = 9.5; CValPressio cone = ConeSoundingDownTo(20.0, 3.0);
              cone.vValeur3[12] = 0.0;
              g_DonneesGenerales.GetSoundings(6) = {cone}; },
         "point 13 (12 m)"},
        {"a ratio Em/qc of 0 below the toe's point: not read", 3,
         [] { SettlementLoad(600.0); g_ConfigSortie.g_testKind = 1; CValPressio cone = ConeSoundingDownTo(20.0, 3.0);
              cone.vValeur3[13] = 0.0;
              g_DonneesGenerales.GetSoundings(6) = {cone}; }, ""},
        {"a ratio Em/qc of 0 without a settlement load: not read", 3,
         [] { SettlementLoad(0.0); g_ConfigSortie.g_testKind = 1; g_DonneesGenerales.GetSoundings(6) = {ConeSoundingDownTo(20.0, 0.0)}; },
         ""},
        {"a pressuremeter modulus of 0 along the pile", 3,
         [] { SettlementLoad(600.0); g_DonneesGenerales.GetSoundings(5)[0].vValeur2[2] = 0.0; },
         "Sondage « 1 », point 3 (2 m) : « Module pressiométrique E » vaut 0"},
        // Rigid inclusions read their modulus at their head, when the option is on and their cell is loaded.
        {"rigid inclusions of modulus 0", 4, [] { LoadedCell(); }, "« Module d'Young » vaut 0"},
        {"rigid inclusions of modulus 0 without a load on their cell", 4,
         [] { LoadedCell(); g_InclusionRigide.dChargeRepartie = 0.0; }, ""},
        {"rigid inclusions of modulus 0 without the load-settlement option", 4,
         [] { LoadedCell(); g_ConfigSortie.bCpPieuPressioFZ = false; }, ""},
        // A pile-type interval starting below the toe is never reached; one at the toe types the toe.
        {"a pile-type interval that starts below the toe", 3,
         [] { g_FondationProf.bTypeVariable = true; g_FondationProf.AddPileTypeInterval(0.0, 1, 1, 1);
              g_FondationProf.AddPileTypeInterval(12.0, 2, 2, 2); }, ""},
        {"a pile-type interval that starts at no depth", 3,
         [] { g_FondationProf.bTypeVariable = true; g_FondationProf.AddPileTypeInterval(0.0, 1, 1, 1);
              g_FondationProf.AddPileTypeInterval(std::nan(""), 2, 2, 2); }, "Type et mise en œuvre"},
        {"a series of widths from 0", 3,
         [] { g_ConfigSortie.g_calcKind = 1; g_ConfigSortie.SetSeriesParam1(1629); g_ConfigSortie.dSeriesMin1 = 0.0;
              g_ConfigSortie.dSeriesMax1 = 1.0; }, GetText(1629) + " » vaut 0"},
    };
    for (const Case& c : cases) {
        CProjet project;
        ScopedCurrentProject current(project);
        g_calcModule = 1;
        g_ConfigSortie.g_testKind = 0;
        g_ConfigSortie.g_standard = 10;
        g_ConfigSortie.g_foundationKind = c.structure;
        for (int kind : {5, 8, 10})
            g_DonneesGenerales.GetSoundings(kind) = {SoundingDownTo(20.0)};
        for (double& pf : g_DonneesGenerales.GetSoundings(10)[0].vValeur5)
            pf = 0.5; // the creep pressure of the piles loaded laterally
        CValPressio& grid = g_DonneesGenerales.GetSoundings(8)[0]; // the inclusions' α and Poisson's ratio
        for (int k = 0; k < grid.Count(); ++k) {
            grid.vValeur4[static_cast<std::size_t>(k)] = 0.5;
            grid.vValeur6[static_cast<std::size_t>(k)] = 0.3;
        }
        Pile();
        c.setUp();
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        EXPECT_EQ(ValidateCalculation(), c.named.empty()) << c.why;
        if (c.named.empty()) {
            EXPECT_TRUE(messages.Shown().empty()) << c.why;
            continue;
        }
        ASSERT_EQ(messages.ShownIds().size(), 1u) << c.why;
        EXPECT_NE(messages.Shown()[0].text.find(c.named), std::string::npos)
            << c.why << ": " << messages.Shown()[0].text;
    }
}

TEST(SoundingDepth, TableOfRules)
{
    // Workings (m): footing 2.5 B + D; SPT settlement 10^(0.7606 log10 B - 0.0065) + D; modified
    // Schmertmann z = (2L + 16B)/9 for L/B <= 10, 4B beyond and for strips, 2B for squares; cone
    // Fascicule 62 window 3 max(0.5, B/2) + D; embankment 0.5 min(Wb + b, Lb + l) + H + 0.001 with
    // Wb = 4 + 2 x 2 x 2 = 12 and Lb = 6 + 8 = 14 for 2/1 slopes 2 m high; stone columns
    // Dtf + e + 3d and 2.5 Bf + Dtf + e; pile group toe + 3 max(0.5, r).
    struct Case {
        const char* why;
        std::function<void()> setUp;
        double depth;
        int textId;
    };
    const Case cases[] = {
        {"pressuremeter footing, Fascicule 62 bearing on", [] {}, 6.0, 1012},
        {"pressuremeter footing, Fascicule 62 bearing off", [] { g_ConfigSortie.bCpSemPressioFasc62 = false; }, 6.0,
         1011},
        {"series on B from 1 to 3 m",
         [] { g_ConfigSortie.g_calcKind = 1; g_ConfigSortie.SetSeriesParam1(1629);
              g_ConfigSortie.dSeriesMin1 = 1.0; g_ConfigSortie.dSeriesMax1 = 3.0; }, 8.5, 1012},
        {"a shallower footing: the set rule lowers the requirement", [] { g_Fondation.dB = 1.0; }, 3.5, 1012},
        // A series on the embedment moves the base from the project's own embedment (0.5 m, base 1 m):
        // from 2 to 3 m the deepest base is 1 + (3 - 0.5) = 3.5 m, 2.5 x 2 + 3.5 = 8.5 m (the range's
        // spread alone, 1 + 1 = 2 m, gave 7 m). A series on the base depth from 2 to 3 m sets it: 5 + 3 = 8 m.
        {"series on the embedment from 2 to 3 m, the project's 0.5 m",
         [] { g_ConfigSortie.g_calcKind = 1; g_ConfigSortie.SetSeriesParam1(1630); g_Fondation.dHauteurEncastrement = 0.5;
              g_ConfigSortie.dSeriesMin1 = 2.0; g_ConfigSortie.dSeriesMax1 = 3.0; }, 8.5, 1012},
        {"series on the base depth from 2 to 3 m",
         [] { g_ConfigSortie.g_calcKind = 1; g_ConfigSortie.SetSeriesParam1(1670);
              g_ConfigSortie.dSeriesMin1 = 2.0; g_ConfigSortie.dSeriesMax1 = 3.0; }, 8.0, 1012},
        {"SPT, Burland settlement only, B = 1 m",
         [] { CConfigSortie& c = g_ConfigSortie; c.g_testKind = 2; c.bCpSemSPTMeyerhoff = c.bCpSemSPTMeyerhoffRad = false;
              c.bTassSemPenetroDynAlpan = c.bTassSemPenetroDynTP = c.bTassSemPenetroDynPB = false;
              g_Fondation.dB = 1.0; g_DonneesGenerales.GetSoundings(3) = {SoundingDownTo(20.0)}; },
         1.0 + std::pow(10.0, -0.0065), 1020},
        {"cone, rectangle L/B = 10, modified Schmertmann only",
         [] { CConfigSortie& c = g_ConfigSortie; c.g_testKind = 1; c.g_standard = 10;
              c.bTassSemPenetroStatSchmertmann = c.bCpSemPenetroStatDTU = c.bCpSemPenetroStatBowles = false;
              c.bTassSemPenetroStatMeyerhoff = c.bCpSemPenetroStatFasc62 = false;
              g_Fondation.nForme = 1; g_Fondation.dL = 20.0; g_Fondation.dProfondeurBase = 0.0;
              g_DonneesGenerales.GetSoundings(1) = {SoundingDownTo(3.0)}; }, 8.0, 1014},
        {"cone, square, modified Schmertmann only",
         [] { CConfigSortie& c = g_ConfigSortie; c.g_testKind = 1; c.g_standard = 10;
              c.bTassSemPenetroStatSchmertmann = c.bCpSemPenetroStatDTU = c.bCpSemPenetroStatBowles = false;
              c.bTassSemPenetroStatMeyerhoff = c.bCpSemPenetroStatFasc62 = false; g_Fondation.dProfondeurBase = 0.0;
              g_DonneesGenerales.GetSoundings(1) = {SoundingDownTo(3.0)}; }, 4.0, 1014},
        {"cone, Fascicule 62 bearing window counts the base depth",
         [] { CConfigSortie& c = g_ConfigSortie; c.g_testKind = 1; c.g_standard = 3;
              c.bTassSemPenetroStatSchmertmann = c.bTassSemPenetroStatSchmertmannModif = false;
              c.bCpSemPenetroStatBowles = c.bTassSemPenetroStatMeyerhoff = false; g_Fondation.dProfondeurBase = 1.5;
              g_DonneesGenerales.GetSoundings(1) = {SoundingDownTo(3.0)}; }, 4.5, 1019},
        {"finite embankment on pressuremeter data",
         [] { g_ConfigSortie.g_foundationKind = 1; CRemblai& r = g_Remblai; r.bInfini = false;
              r.dLargeurCrete = 4.0; r.dLongueurCrete = 6.0; r.dHauteur = 2.0; r.pentes[0] = {0.0, 0};
              g_DonneesGenerales.GetSoundings(0) = {SoundingDownTo(5.0)}; }, 8.001, 1013},
        // Ple* is averaged from the base, 0.5 m, over (B + b) / 2 = (12 + 4) / 2 = 8 m, whatever the purge
        // below the base: 8.5 m, not 9.5.
        {"embankment on a purge: the Ple* zone starts at the base",
         [] { g_ConfigSortie.g_foundationKind = 1; CRemblai& r = g_Remblai; r.bInfini = true;
              r.dLargeurCrete = 4.0; r.dHauteur = 2.0; r.pentes[0] = {0.0, 0}; r.dProfondeurBase = 0.5;
              r.dEpaisseurPurge = 1.0; r.dPoidsVolumiquePurge = 19.0;
              g_DonneesGenerales.GetSoundings(0) = {SoundingDownTo(5.0)}; }, 8.501, 1013},
        {"stone columns",
         [] { g_calcModule = 1; g_ConfigSortie.g_foundationKind = 2; CColonneBallastees& c = g_ColonneBallastees;
              c.dProfondeurTF = 1.0; c.dEncastrementFondation = 0.5; c.dDiametre = 0.8;
              g_DonneesGenerales.GetSoundings(7) = {SoundingDownTo(2.0)}; }, 3.9, 1013},
        {"stone columns under a footing with the Soyez-Offons settlement",
         [] { g_calcModule = 1; g_ConfigSortie.g_foundationKind = 2; CColonneBallastees& c = g_ColonneBallastees;
              c.dProfondeurTF = 1.0; c.dEncastrementFondation = 0.5; c.dDiametre = 0.8; c.bSousSemelle = true;
              c.dLargeurFondation = 2.0; g_DonneesGenerales.GetSoundings(7) = {SoundingDownTo(2.0)}; }, 6.5, 1011},
        {"c-phi footing: no rule, the last point", [] { g_ConfigSortie.g_testKind = 4;
              g_DonneesGenerales.GetSoundings(4) = {SoundingDownTo(3.0)}; }, 3.0, 0},
    };
    for (const Case& c : cases) {
        CProjet project;
        ScopedCurrentProject current(project);
        Footing();
        c.setUp();
        const RequiredDepth required = ComputeRequiredDepth();
        EXPECT_NEAR(required.depth, c.depth, 1e-12) << c.why;
        EXPECT_EQ(required.textId, c.textId) << c.why;
        if (c.textId != 0) {
            // Said to the centimetre above: the embankments' 8.001 and 8.501 m as 8.01 and 8.51 m.
            const double said = c.depth == 8.001 ? 8.01 : c.depth == 8.501 ? 8.51 : c.depth;
            EXPECT_EQ(required.explanation, FormatText(c.textId, said)) << c.why;
        }
    }
}

TEST(SoundingDepth, PileGroupRuleMeasuresFromEachToeAndExtensionIsNotOffered)
{
    // Group base 2 m, piles 10, 12 and 12 m long with no section (r = 0, so 3 x 0.5 = 1.5 m):
    // toes at 12, 14, 14 m; required 15.5 m, named after pile 1 (the first of the two deepest).
    CProjet project;
    ScopedCurrentProject current(project);
    g_calcModule = 1;
    g_ConfigSortie.g_testKind = 0;
    g_ConfigSortie.g_foundationKind = 5;
    CGroupePieux& group = g_GroupePieux;
    group.dProfondeurBase = 2.0;
    group.nNbPieux = 3;
    group.vPieux.assign(3, CFondationProf());
    group.vPieux[0].dLongueur = 10.0;
    group.vPieux[1].dLongueur = 12.0;
    group.vPieux[2].dLongueur = 12.0;
    g_DonneesGenerales.GetSoundings(10) = {SoundingDownTo(8.0)};
    const RequiredDepth required = ComputeRequiredDepth();
    EXPECT_EQ(required.soundingKind, 10);
    EXPECT_NEAR(required.depth, 15.5, 1e-12);
    EXPECT_EQ(required.textId, 1022);
    EXPECT_EQ(required.explanation, FormatText(1022, 1, 15.5));
    EXPECT_FALSE(required.extensionOffered);
}

namespace {

struct ScriptedExtension : CalculationRunHost {
    bool answer = true;
    int calls = 0;
    double depth = 0.0;
    std::string text;
    bool OfferSoundingExtension(CValPressio& sounding, double requiredDepth, const std::string& explanation) override
    {
        ++calls;
        depth = requiredDepth;
        text = explanation;
        if (answer)
            ExtendSoundingWithDeepestValues(sounding, requiredDepth);
        return answer;
    }
};

} // namespace

TEST(SoundingDepth, OfferedOnlyBelowTheLastPointAndCancelStops)
{
    CProjet project;
    ScopedCurrentProject current(project);
    Footing();
    g_DonneesGenerales.GetSoundings(0) = {SoundingDownTo(6.0)};
    ScriptedExtension host;
    EXPECT_TRUE(CheckSoundingDepth(host));
    EXPECT_EQ(host.calls, 0) << "a sounding ending at the required 6.0 m is deep enough";

    g_DonneesGenerales.GetSoundings(0) = {SoundingDownTo(5.9, 5.9)};
    host.answer = false;
    EXPECT_FALSE(CheckSoundingDepth(host));
    EXPECT_EQ(host.calls, 1);
    EXPECT_EQ(host.depth, 6.0);
    EXPECT_EQ(host.text, FormatText(1012, 6.0));
    EXPECT_EQ(g_DonneesGenerales.GetSoundings(0)[0].Count(), 2) << "a cancel leaves the sounding as it was";

    host.answer = true;
    EXPECT_TRUE(CheckSoundingDepth(host));
    const CValPressio& extended = g_DonneesGenerales.GetSoundings(0)[0];
    ASSERT_EQ(extended.Count(), 4);
    EXPECT_NEAR(extended.vProfondeur[2], 5.91, 1e-12);
    EXPECT_NEAR(extended.vProfondeur[3], 6.01, 1e-12);
    EXPECT_EQ(extended.GetValueAtPoint(3, 1), 1.0);
    EXPECT_EQ(extended.GetValueAtPoint(3, 2), 10.0);

    // c-phi piles: the extrapolation dialog has no field for them.
    g_calcModule = 1;
    g_ConfigSortie.g_foundationKind = 3;
    g_ConfigSortie.g_testKind = 4;
    g_ConfigSortie.g_standard = 3;
    g_DonneesGenerales.GetSoundings(9) = {SoundingDownTo(2.0)};
    g_FondationProf.dProfBase = 20.0;
    host.calls = 0;
    EXPECT_TRUE(CheckSoundingDepth(host));
    EXPECT_EQ(host.calls, 0);
}

// A program without a window extends a sounding as the window's dialog opens, with the values of its
// deepest point, and says so on its error stream: why (the explanation the dialog shows) and how far.
TEST(SoundingDepth, TheConsoleProgramSaysItExtendsTheSounding)
{
    CProjet project;
    ScopedCurrentProject current(project);
    Footing();
    g_DonneesGenerales.GetSoundings(0) = {SoundingDownTo(5.9, 5.9)};
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    ConsoleRunHost host;
    EXPECT_TRUE(CheckSoundingDepth(host));
    ASSERT_EQ(g_DonneesGenerales.GetSoundings(0)[0].Count(), 4);
    ASSERT_EQ(messages.ShownIds().size(), 1u);
    EXPECT_EQ(messages.ShownTexts().front(), FormatText(47806, FormatText(1012, 6.0).c_str(), 5.9, 6.0));
}

TEST(ComputationObject, TableOfModes)
{
    struct Case {
        int module, test, structure;
        const std::type_info* type; // null: no object (the mode has its own run or none yet)
    };
    const Case cases[] = {
        {0, 0, 0, &typeid(CCalcul)},
        {0, 1, 0, &typeid(CCalculPenetroStatiqueF62)},
        {0, 1, 1, &typeid(CCalculPenetroStatiqueF62)},
        {0, 2, 0, &typeid(CCalculSPT)},
        {0, 3, 0, &typeid(CCalculPeneDyn)},
        {0, 4, 0, &typeid(CCalculTrad)},
        {0, 0, 1, &typeid(CCalculRemblai)},
        {0, 4, 1, &typeid(CCalculRemblaiTrad)},
        {0, 5, 1, &typeid(CCalculRemblaiOedo)},
        {0, 0, 2, &typeid(CCalcul)}, // the plain base object
        {0, 6, 0, nullptr},
        {1, 5, 1, nullptr},          // oedometric data in the deep module is refused
        {0, 0, 5, nullptr},          // pile groups have their own run
        {1, 0, 3, &typeid(CCalculFondProf)},
        {1, 1, 3, &typeid(CCalculFondProfPenetro)},
        {1, 4, 3, &typeid(CCalculFondProfTrad)},
        {1, 2, 3, nullptr},          // piles on SPT data: no computation
        {1, 0, 2, &typeid(CCalculColBal)},
        {1, 1, 2, nullptr},          // stone columns on other data than the pressuremeter's
        {1, 0, 4, &typeid(CCalculInclRig)},
        {1, 0, 5, nullptr},          // pile groups and laterally loaded piles have their own run
        {1, 0, 6, nullptr},
    };
    for (const Case& c : cases) {
        CProjet project;
        ScopedCurrentProject current(project);
        g_calcModule = c.module;
        g_ConfigSortie.g_testKind = c.test;
        g_ConfigSortie.g_foundationKind = c.structure;
        const std::unique_ptr<CCalcul> object = MakeComputationForMode();
        const std::string why = std::to_string(c.module) + "/" + std::to_string(c.test) + "/" + std::to_string(c.structure);
        if (c.type == nullptr) {
            EXPECT_EQ(object, nullptr) << why;
        } else {
            ASSERT_NE(object, nullptr) << why;
            EXPECT_EQ(typeid(*object), *c.type) << why;
        }
    }
}
