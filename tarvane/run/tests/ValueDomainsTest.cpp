// The values of a calculation that have a physical domain (angles, unit weights, void ratios, the
// oedometric coefficients, Poisson's ratios, α, cohesions, degrees of consolidation): refused before the
// run where the run reads them, naming the window, the field and the value, and left alone where it
// does not.

#include "platform/core/UserMessages.h"
#include "tarvane/model/Projet.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/run/SeriesCharts.h"
#include "tarvane/run/ValueDomains.h"
#include "tarvane/run/tests/RunTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Pl 1 MPa, E 10 MPa and α 0.5 at every metre.
CValPressio SoundingDownTo(double bottom)
{
    CValPressio s;
    for (double z = 0.0; z <= bottom + 1e-9; z += 1.0)
        s.AddPoint3(z, 1.0, 10.0, 0.5);
    s.bValeurUniforme = false;
    return s;
}

// A pressuremeter footing B = 2 m founded 1 m down under Fascicule 62, with two load cases of 500 kN
// given by magnitude and inclination (vertical).
void Footing()
{
    g_calcModule = 0;
    g_ConfigSortie.g_testKind = 0;
    g_ConfigSortie.g_standard = 3;
    g_ConfigSortie.g_foundationKind = 0;
    CFondation& f = g_Fondation;
    f.nForme = 0;
    f.dB = f.dL = 2.0;
    f.dProfondeurBase = f.dHauteurEncastrement = 1.0;
    f.bChargesSaisies = true;
    f.nModeSaisieCharges = 1;
    f.vCharge.assign(2, 500.0);
    f.vEtatLimite = {0, 1};
    f.vSituation.assign(2, 2);
    f.vInclinaison.assign(2, 0.0);
    f.vExcentriciteB.assign(2, 0.0);
    f.vExcentriciteL.assign(2, 0.0);
    f.vbCourtTerme.assign(2, true);
    f.vTorseurs.assign(2, CTorseur());
    f.vPression.assign(2, 0.0);
    g_DonneesGenerales.dGammaApresTravaux = 20.0;
    g_DonneesGenerales.dGammaAvantTravaux = 18.0;
    g_DonneesGenerales.GetSoundings(0) = {SoundingDownTo(10.0)};
}

// c = 10 kPa and φ = 30° at the ground, 18 and 20 kN/m3 above and below the water table.
void CPhiSounding(double cohesion, double phi)
{
    CValPressio s;
    s.AddPoint3(0.0, cohesion, phi, 0.0);
    s.dValeurUniforme = 18.0;
    s.dSecondeValeur = 20.0;
    g_DonneesGenerales.GetSoundings(4) = {s};
}

// An embankment 2 m high on an oedometric sounding of two layers, a silt 3 m thick then a clay 4 m thick,
// water at 2 m, results at 30 days.
void OedometricEmbankment()
{
    g_ConfigSortie.g_testKind = 5;
    g_ConfigSortie.g_standard = 9;
    g_ConfigSortie.g_foundationKind = 1;
    g_Remblai.dLargeurCrete = 4.0;
    g_Remblai.dHauteur = 2.0;
    g_Remblai.dPoidsVolumique = 20.0;
    CValOedo o;
    o.AddLayer("Limon", 3.0, false, 18.0, 0.02, 0.2, 0.9, 1e-7, 0.0, 0.0, false, 1e-9, true, 0.0, 0.0, 0);
    o.AddLayer("Argile", 4.0, false, 17.0, 0.03, 0.3, 1.0, 2e-7, 0.0, 0.0, false, 1e-9, true, 0.0, 0.0, 0);
    o.bNappe = true;
    o.dProfNappe = 2.0;
    g_soundingsOedo = {o};
    g_ConfigSortie.vResultTimes = {30.0};
    g_ConfigSortie.vResultTimeUnits = {3};
}

// The deep module with `structure` under NF P 94-262, its soundings down to 20 m, a pile 0.6 m wide from
// 2 m to 12 m and rigid inclusions 0.4 m wide of the same levels.
void Deep(int structure)
{
    g_calcModule = 1;
    g_ConfigSortie.g_foundationKind = structure;
    g_ConfigSortie.g_standard = 10;
    for (int kind : {5, 7, 8, 10})
        g_DonneesGenerales.GetSoundings(kind) = {SoundingDownTo(20.0)};
    // The inclusions read α in value 4 and ν in value 6.
    for (CValPressio& s : g_DonneesGenerales.GetSoundings(8))
        for (int k = 0; k < s.Count(); ++k) {
            s.vValeur4[static_cast<std::size_t>(k)] = 0.5;
            s.vValeur6[static_cast<std::size_t>(k)] = 0.3;
        }
    // The piles loaded laterally read the creep pressure in value 5, half the limit pressure.
    for (CValPressio& s : g_DonneesGenerales.GetSoundings(10))
        for (double& pf : s.vValeur5)
            pf = 0.5;
    for (CFondationProf* p : {static_cast<CFondationProf*>(&g_FondationProf), static_cast<CFondationProf*>(&g_InclusionRigide)}) {
        p->dProfBase = 12.0;
        p->dLongueur = 10.0;
        p->dModuleYoung = 20000.0;
    }
    g_FondationProf.dB = 0.6;
    g_InclusionRigide.dB = 0.4;
}

// Stone columns 0.8 m across, 6 m long, in cells of 2.5 m.
void StoneColumns()
{
    Deep(2);
    g_ColonneBallastees.dDiametre = 0.8;
    g_ColonneBallastees.dTailleMaille = 2.5;
    g_ColonneBallastees.dLongueur = 6.0;
    g_ColonneBallastees.dCoefRheologique = 0.33;
}

// A c-φ pile with its toe at 12.5 m: c = 20 kPa and φ = 25° every metre down to 20 m.
void CPhiPile()
{
    Deep(3);
    g_FondationProf.dProfBase = 12.5;
    g_ConfigSortie.g_testKind = 4;
    g_ConfigSortie.g_standard = 5;
    CValPressio s;
    for (int z = 0; z <= 20; ++z)
        s.AddPoint4(z, 20.0, 25.0, 2.0, 0.0);
    g_DonneesGenerales.GetSoundings(9) = {s};
}

struct DomainCase {
    const char* why;
    std::function<void()> setUp;
    int shown; // the message refusing the run, 0 when it is accepted
    std::vector<std::string> named;
};

// Each case changes the footing of Footing() in a project of its own and validates it: refused by the
// message `shown`, the last one, which holds every text of `named`; or accepted (the warnings that do not
// stop a run may come before).
void ExpectDomains(const std::vector<DomainCase>& cases)
{
    for (const DomainCase& c : cases) {
        CProjet project;
        ScopedCurrentProject current(project);
        Footing();
        c.setUp();
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        EXPECT_EQ(ValidateCalculation(), c.shown == 0) << c.why;
        if (c.shown == 0)
            continue;
        ASSERT_FALSE(messages.Shown().empty()) << c.why;
        EXPECT_EQ(messages.ShownIds().back(), c.shown) << c.why;
        const std::string text = messages.Shown().back().text;
        for (const std::string& name : c.named)
            EXPECT_NE(text.find(name), std::string::npos) << c.why << ": " << name << " in " << text;
    }
}

} // namespace

// A load inclined 300° computed an allowable pressure of 1636 kPa; 100000° an inclination factor of
// 1.23e6. An inclination is read only from a case given by magnitude or by pressure.
TEST(CalculationValidation, LoadInclinationsLieWithinAQuarterTurnOfTheVertical)
{
    runtest::LoadFrenchTexts();
    ExpectDomains({
        {"a load inclined 89.9°", [] { g_Fondation.vInclinaison[1] = -89.9; }, 0, {}},
        {"a load inclined 300°", [] { g_Fondation.vInclinaison[1] = 300.0; }, 46410,
         {"Charge sur la semelle, cas de charge 2, « Inclinaison δ » vaut 300°", "entre -90° et 90°"}},
        {"a load inclined 90° (no vertical load left)", [] { g_Fondation.vInclinaison[0] = 90.0; }, 46410,
         {"cas de charge 1", "vaut 90°"}},
        {"a pressure inclined -100000°",
         [] { g_Fondation.nModeSaisieCharges = 2; g_Fondation.vPression.assign(2, 200.0);
              g_Fondation.vInclinaison[0] = -100000.0; }, 46410, {"vaut -100000°"}},
        {"an inclination left at 300° under loads given as components: not read",
         [] { g_Fondation.nModeSaisieCharges = 0; g_Fondation.vTorseurs.assign(2, CTorseur(0.0, 0.0, 500.0, 0.0, 0.0, 0.0));
              g_Fondation.vInclinaison[0] = 300.0; }, 0, {}},
        {"a series of inclinations from 0 to 90°",
         [] { g_ConfigSortie.g_calcKind = 1; g_ConfigSortie.SetSeriesParam1(kSeriesParamDelta);
              g_ConfigSortie.dSeriesMin1 = 0.0; g_ConfigSortie.dSeriesMax1 = 90.0; },
         46410, {"Configuration des calculs et sorties, « δ (inclinaison de la charge) » vaut 90°"}},
    });
}

// Unit weights are never negative (an embankment of -3 kN/m3 crashed the contour painting); friction
// angles lie in [0, 90°), a slope in [0, 90°); α in (0, 1]; a Poisson's ratio in (-1, 0.5]. Each only
// where the mode reads it.
TEST(CalculationValidation, AnglesWeightsAndRatiosOfTheFootingsAndEmbankmentsKeepTheirDomain)
{
    runtest::LoadFrenchTexts();
    const auto embankment = [] {
        g_ConfigSortie.g_foundationKind = 1;
        g_ConfigSortie.bCpRembPressioMenard = true;
        g_Remblai.dLargeurCrete = 4.0;
        g_Remblai.dHauteur = 2.0;
        g_Remblai.dPoidsVolumique = 20.0;
    };
    const auto cphi = [] {
        g_ConfigSortie.g_testKind = 4;
        g_ConfigSortie.g_standard = 5;
    };
    ExpectDomains({
        {"soil over the footing of -1 kN/m3", [] { g_DonneesGenerales.dGammaApresTravaux = -1.0; }, 46415,
         {"Paramètres du projet, « Poids volumique du sol au-dessus de la fondation après travaux » vaut -1 kN/m³"}},
        {"a fill of -3 kN/m3", [&] { embankment(); g_Remblai.dPoidsVolumique = -3.0; }, 46415,
         {"Paramètre du remblai, « Poids volumique du remblai » vaut -3 kN/m³"}},
        {"a purge of -1 kN/m3 that is not there",
         [&] { embankment(); g_Remblai.dEpaisseurPurge = 0.0; g_Remblai.dPoidsVolumiquePurge = -1.0; }, 0, {}},
        {"a purge of -1 kN/m3 0.5 m thick",
         [&] { embankment(); g_Remblai.dEpaisseurPurge = 0.5; g_Remblai.dPoidsVolumiquePurge = -1.0; }, 46415,
         {"« Poids volumique de la purge » vaut -1 kN/m³"}},
        {"c-φ data at 95°", [&] { cphi(); CPhiSounding(10.0, 95.0); }, 46411,
         {"Définition des valeurs traditionnelles, « Angle de frottement interne » vaut 95°"}},
        {"c-φ data at -5° kept beside a pressuremeter footing: not read", [] { CPhiSounding(10.0, -5.0); }, 0, {}},
        {"c-φ data with a cohesion of -10 kPa", [&] { cphi(); CPhiSounding(-10.0, 30.0); }, 46422,
         {"« Cohésion » vaut -10 kPa"}},
        {"a slope of 90° beside the footing", [] { g_Fondation.bTalus = true; g_Fondation.dAngleTalus = 90.0; }, 46413,
         {"Définition de la fondation, « pente du talus » vaut 90°"}},
        {"a slope of -5° beside the footing", [] { g_Fondation.bTalus = true; g_Fondation.dAngleTalus = -5.0; }, 46413,
         {"vaut -5°"}},
        {"a slope of 90° not taken into account", [] { g_Fondation.bTalus = false; g_Fondation.dAngleTalus = 90.0; }, 0,
         {}},
        {"a uniform α of 0 for the Ménard settlement",
         [] { g_ConfigSortie.bTassSemPressioFasc62 = true; g_DonneesGenerales.GetSoundings(0)[0].bValeurUniforme = true;
              g_DonneesGenerales.GetSoundings(0)[0].dValeurUniforme = 0.0; }, 46421,
         {"« Paramètre alpha identique pour tous les sols » vaut 0"}},
        {"a uniform α of 0 without the Ménard and the elastic settlements",
         [] { g_ConfigSortie.bTassSemPressioFasc62 = false; g_ConfigSortie.bTassSemPressioYoung = false;
              g_DonneesGenerales.GetSoundings(0)[0].bValeurUniforme = true;
              g_DonneesGenerales.GetSoundings(0)[0].dValeurUniforme = 0.0; }, 0, {}},
        {"a raft of Poisson's ratio 1 under NF P 94-262",
         [] { g_ConfigSortie.g_standard = 10; g_Fondation.bRadier = true; g_Fondation.dPoissonRadier = 1.0; }, 45704,
         {"Paramètres radier, « Coefficient de poisson » vaut 1"}},
        // The plate's stiffness, from which the curves draw the raft's elastic length.
        {"a raft of modulus 0 under NF P 94-262",
         [] { g_ConfigSortie.g_standard = 10; g_Fondation.bRadier = true; g_Fondation.bVarierModuleRadier = false;
              g_Fondation.dModuleRadierMin = 0.0; }, 47708,
         {"Paramètres radier, « Module de Young » vaut 0 MPa"}},
        {"a raft whose moduli run up to -100 MPa",
         [] { g_ConfigSortie.g_standard = 10; g_Fondation.bRadier = true; g_Fondation.bVarierModuleRadier = true;
              g_Fondation.dModuleRadierMin = 100.0; g_Fondation.dModuleRadierMax = -100.0; }, 47708,
         {"Paramètres radier, « Module de Young Max » vaut -100 MPa"}},
        {"a seismic case on a purely frictional soil without friction",
         [] { g_ConfigSortie.g_standard = 10; g_Fondation.vSituation[1] = 5; g_DonneesGenerales.bSolFrottantSismique = true;
              g_DonneesGenerales.dPhiSismique = 0.0; }, 46427,
         {"Paramètres sismiques, « Angle de frottement du sol » vaut 0°"}},
        {"a seismic case under a gravity of 0",
         [] { g_ConfigSortie.g_standard = 10; g_Fondation.vSituation[1] = 5; g_DonneesGenerales.dPhiSismique = 30.0;
              g_DonneesGenerales.dGravite = 0.0; }, 46429, {"« Accélération de la pesanteur g » vaut 0 m/s²"}},
        {"no friction for the earthquake and no seismic case", [] { g_ConfigSortie.g_standard = 10;
              g_DonneesGenerales.bSolFrottantSismique = true; g_DonneesGenerales.dPhiSismique = 0.0; }, 0, {}},
        {"the soil under an NF P 94-261 footing at 90°",
         [] { g_ConfigSortie.g_standard = 10; g_DonneesGenerales.dPhiSousFondation = 90.0; }, 46411,
         {"« Angle de frottement sous la fondation » vaut 90°"}},
    });
}

// The values of the soundings that the methods read: Pl down to 2.5 B and the moduli down to 8 B below the
// base of a pressuremeter footing (2 m wide, founded 1 m down: 6 m and 17 m), 2 B for blow counts, 3 max(0.5 m, B / 2) below a pile's toe,
// each with the first point below, which the values there are interpolated from.
TEST(CalculationValidation, SoundingValuesTheMethodsReadKeepTheirDomain)
{
    runtest::LoadFrenchTexts();
    const auto deeper = [] {
        g_ConfigSortie.bTassSemPressioFasc62 = true;
        CValPressio& s = g_DonneesGenerales.GetSoundings(0)[0];
        s.AddPoint3(20.0, 2.0, 20.0, 0.5);
        s.AddPoint3(30.0, 2.0, 20.0, 0.5);
    };
    const auto spt = [] {
        g_ConfigSortie.g_testKind = 2;
        CValPressio s;
        for (int z = 0; z <= 10; ++z)
            s.AddPoint3(z, 10.0 + 2.0 * z, 0.0, 0.0);
        s.dValeurUniforme = 10.0;
        g_DonneesGenerales.GetSoundings(3) = {s};
    };
    ExpectDomains({
        {"α of -1 at 5 m under the Ménard settlement",
         [] { g_ConfigSortie.bTassSemPressioFasc62 = true; g_DonneesGenerales.GetSoundings(0)[0].vValeur3[5] = -1.0; },
         46421, {"Définition des valeurs pressiométriques, point 6 (5 m), « Alpha » vaut -1"}},
        {"E of 0 at 3 m under the Ménard settlement",
         [] { g_ConfigSortie.bTassSemPressioFasc62 = true; g_DonneesGenerales.GetSoundings(0)[0].vValeur2[3] = 0.0; },
         46431, {"point 4 (3 m), « Module E » vaut 0 MPa"}},
        {"E of 0 at 3 m, which the bearing capacity alone does not read",
         [] { g_ConfigSortie.bTassSemPressioFasc62 = false; g_ConfigSortie.bTassSemPressioYoung = false;
              g_ConfigSortie.bTassSemPressioRaideur = false; g_DonneesGenerales.GetSoundings(0)[0].vValeur2[3] = 0.0; },
         0, {}},
        {"E of -1 at 30 m, below the first point under 17 m",
         [&] { deeper(); g_DonneesGenerales.GetSoundings(0)[0].vValeur2[12] = -1.0; }, 0, {}},
        {"E of -1 at 20 m, the first point under 17 m",
         [&] { deeper(); g_DonneesGenerales.GetSoundings(0)[0].vValeur2[11] = -1.0; }, 46431,
         {"point 12 (20 m), « Module E » vaut -1 MPa"}},
        // Ple* reads Pl from the base (1 m) to 1.5 B below it (4 m), both points of the sounding.
        {"Pl of -1 at 5 m, below the 4 m that Ple* reads",
         [] { g_DonneesGenerales.GetSoundings(0)[0].vValeur1[5] = -1.0; }, 0, {}},
        {"Pl of -1 at 4 m", [] { g_DonneesGenerales.GetSoundings(0)[0].vValeur1[4] = -1.0; }, 46431,
         {"point 5 (4 m), « Pression limite Pl » vaut -1 MPa"}},
        {"Pl of 0 at the ground, above the base: a first row without a test",
         [] { g_DonneesGenerales.GetSoundings(0)[0].vValeur1[0] = 0.0; }, 0, {}},
        // Above the base Pl enters the plain mean of De (Fascicule 62, NF P 94-261), which DTU 13.2 does
        // not show.
        {"Pl of -1 at the ground, in the mean of De",
         [] { g_DonneesGenerales.GetSoundings(0)[0].vValeur1[0] = -1.0; }, 47709,
         {"point 1 (0 m), « Pression limite Pl » vaut -1 MPa : au-dessus de la base"}},
        {"Pl of -1 at the ground under DTU 13.2",
         [] { g_ConfigSortie.g_standard = 5; g_DonneesGenerales.GetSoundings(0)[0].vValeur1[0] = -1.0; }, 0, {}},
        {"Pl of 0 at 1.5 m, the point below a base at 0.5 m",
         [] {
             g_Fondation.dProfondeurBase = g_Fondation.dHauteurEncastrement = 0.5;
             g_DonneesGenerales.GetSoundings(0)[0].vValeur1[1] = 0.0;
         },
         46431, {"point 2 (1 m), « Pression limite Pl » vaut 0 MPa"}},
        {"Pl of 0 at the ground, the point above a base at 0.5 m that Ple* is interpolated from",
         [] {
             g_Fondation.dProfondeurBase = g_Fondation.dHauteurEncastrement = 0.5;
             g_DonneesGenerales.GetSoundings(0)[0].vValeur1[0] = 0.0;
         },
         46431, {"point 1 (0 m), « Pression limite Pl » vaut 0 MPa"}},
        {"E of 0 at the ground, above the base, under the Ménard settlement",
         [] { g_ConfigSortie.bTassSemPressioFasc62 = true; g_DonneesGenerales.GetSoundings(0)[0].vValeur2[0] = 0.0; },
         0, {}},
        // A sounding down to 10 m reaches 4 B (9 m) below the base but not 8 B (17 m): the moduli are read
        // down to 9 m, the point at 10 m not at all.
        {"E of -1 at 10 m, the last point, below the 4 B the Ménard settlement reads",
         [] { g_ConfigSortie.bTassSemPressioFasc62 = true; g_DonneesGenerales.GetSoundings(0)[0].vValeur2[10] = -1.0; },
         0, {}},
        // Case 2 eccentric by 0.45 m: its NF P 94-261 width B - 2e = 1.1 m fits 8 B' (9.8 m), which reads
        // the point at 10 m (the compressed width 1.5 (B - 2e) = 1.65 m reads 4 B', 7.6 m).
        {"E of -1 at 10 m, read under 8 B' of an eccentric case",
         [] {
             g_ConfigSortie.bTassSemPressioFasc62 = true;
             g_Fondation.vExcentriciteB[1] = 0.45;
             g_DonneesGenerales.GetSoundings(0)[0].vValeur2[10] = -1.0;
         },
         46431, {"point 11 (10 m), « Module E » vaut -1 MPa"}},
        // A series on the embedment from 2 to 3 m moves the base from the project's 1 m of embedment: down
        // to 1 + (3 - 1) = 3 m, so Ple* reads Pl down to 3 + 1.5 x 2 = 6 m (the range's spread alone put
        // the base at 2 m and the reach at 5 m, above the point at 6 m).
        {"Pl of -1 at 6 m under a series on the embedment from 2 to 3 m",
         [] { g_ConfigSortie.g_calcKind = 1; g_ConfigSortie.SetSeriesParam1(kSeriesParamD);
              g_ConfigSortie.dSeriesMin1 = 2.0; g_ConfigSortie.dSeriesMax1 = 3.0;
              g_DonneesGenerales.GetSoundings(0)[0].vValeur1[6] = -1.0; }, 46431,
         {"point 7 (6 m), « Pression limite Pl » vaut -1 MPa"}},
        // The elastic settlement's strain is α q / E at every depth it reads: α 0 would give no settlement.
        {"α of 0 at 3 m under the elastic settlement alone",
         [] { g_ConfigSortie.bTassSemPressioFasc62 = false; g_ConfigSortie.bTassSemPressioYoung = true;
              g_DonneesGenerales.GetSoundings(0)[0].vValeur3[3] = 0.0; },
         46421, {"point 4 (3 m), « Alpha » vaut 0"}},
        {"a uniform α of 0 under the elastic settlement alone",
         [] {
             g_ConfigSortie.bTassSemPressioFasc62 = false;
             g_ConfigSortie.bTassSemPressioYoung = true;
             CValPressio& s = g_DonneesGenerales.GetSoundings(0)[0];
             s.bValeurUniforme = true;
             s.dValeurUniforme = 0.0;
         },
         46421, {"« Paramètre alpha identique pour tous les sols » vaut 0"}},
        // A circle computes whatever its eccentricity along L: both cases settle under the full width, and
        // the moduli are read down to 4 B (9 m).
        {"E of -1 at 3 m under a circle whose cases are eccentric by 1.5 m along L",
         [] {
             g_ConfigSortie.bTassSemPressioFasc62 = true;
             g_Fondation.nForme = 2;
             g_Fondation.vExcentriciteL.assign(2, 1.5);
             g_DonneesGenerales.GetSoundings(0)[0].vValeur2[3] = -1.0;
         },
         46431, {"point 4 (3 m), « Module E » vaut -1 MPa"}},
        // A soft layer from the base (1 m) to 2 m: the moduli at 1 and 2 m are replaced by the line from the
        // point above its top (0 m) to the point below its bottom (3 m).
        {"E of -1 at the ground, which the line across a soft layer starting at the base is drawn from",
         [] {
             g_ConfigSortie.bTassSemPressioFasc62 = true;
             g_DonneesGenerales.bCoucheMolle = true;
             g_DonneesGenerales.dProfHautCoucheMolle = 1.0;
             g_DonneesGenerales.dProfBasCoucheMolle = 2.0;
             g_DonneesGenerales.GetSoundings(0)[0].vValeur2[0] = -1.0;
         },
         46431, {"point 1 (0 m), « Module E » vaut -1 MPa"}},
        {"a blow count of -1 at 4 m", [&] { spt(); g_DonneesGenerales.GetSoundings(3)[0].vValeur1[4] = -1.0; }, 46425,
         {"Définition des valeurs SPT, point 5 (4 m), « N » vaut -1"}},
        {"a blow count of -1 at 10 m, below 2 B under the base",
         [&] { spt(); g_DonneesGenerales.GetSoundings(3)[0].vValeur1[10] = -1.0; }, 0, {}},
        {"Pl of -1 at 11 m along a pile",
         [] { Deep(3); g_ConfigSortie.g_testKind = 0; g_DonneesGenerales.GetSoundings(5)[0].vValeur1[11] = -1.0; },
         46431, {"point 12 (11 m), « Pression limite Pl » vaut -1 MPa"}},
        {"Pl of -1 at 19 m, below what the pile reads (13.5 m)",
         [] { Deep(3); g_ConfigSortie.g_testKind = 0; g_DonneesGenerales.GetSoundings(5)[0].vValeur1[19] = -1.0; }, 0,
         {}},
        {"a creep pressure of 0 along a pile loaded laterally",
         [] { Deep(6); g_DonneesGenerales.GetSoundings(10)[0].vValeur5[4] = 0.0; }, 46431,
         {"point 5 (4 m), « Pression de fluage Pf » vaut 0 MPa"}},
    });
}

// A void ratio of -1 wrote 388 "Inf." cells and a layer 0 m thick was refused for the time step. The
// coefficients of a draining layer, and those of the time stepping without result times, are not read.
TEST(CalculationValidation, OedometricLayersKeepTheirPhysicalDomain)
{
    runtest::LoadFrenchTexts();
    const std::string silt = "Saisie des couches œdométriques, couche 1 (Limon), « ";
    const std::string clay = "Saisie des couches œdométriques, couche 2 (Argile), « ";
    const auto layer = [](int) -> CValOedo& { return g_soundingsOedo[0]; };
    ExpectDomains({
        {"the two layers as given", [] { OedometricEmbankment(); }, 0, {}},
        {"a void ratio of -1", [&] { OedometricEmbankment(); layer(0).vE0[0] = -1.0; }, 46416,
         {silt + "Indice des vides e0 » vaut -1", "strictement positif"}},
        {"a void ratio of 0 in a draining layer",
         [&] { OedometricEmbankment(); layer(0).vbDrainante[0] = true; layer(0).vE0[0] = 0.0; }, 0, {}},
        // The effective stress, which the settlement divides by and takes the logarithm of: water at 2 m,
        // the silt down to 3 m, the clay below.
        {"a silt of 0 kN/m3: no stress at the water table",
         [&] { OedometricEmbankment(); layer(0).vGamma[0] = 0.0; }, 47700,
         {silt + "Poids volumique γ » vaut 0 kN/m³ : à 2 m, la contrainte verticale effective serait de 0 kPa"}},
        // 3 x 3 - 10 x (3 - 2) = -1 kPa at the bottom of the silt.
        {"a silt of 3 kN/m3, lighter than water below the water table",
         [&] { OedometricEmbankment(); layer(0).vGamma[0] = 3.0; }, 47700,
         {silt + "Poids volumique γ » vaut 3 kN/m³ : à 3 m, la contrainte verticale effective serait de -1 kPa"}},
        // 5 x 3 - 10 = 5 kPa at 3 m, then 5 + (17 - 10) x 4 = 33 kPa at 7 m.
        {"a silt of 5 kN/m3", [&] { OedometricEmbankment(); layer(0).vGamma[0] = 5.0; }, 0, {}},
        {"a void ratio of -1 in a draining layer, which settles by nothing",
         [&] { OedometricEmbankment(); layer(0).vbDrainante[0] = true; layer(0).vE0[0] = -1.0; }, 0, {}},
        {"a layer 0 m thick", [&] { OedometricEmbankment(); layer(0).vEpaisseur[1] = 0.0; }, 46419,
         {clay + "Épaisseur h » vaut 0 m"}},
        {"a layer of -17 kN/m3", [&] { OedometricEmbankment(); layer(0).vGamma[1] = -17.0; }, 46415,
         {clay + "Poids volumique γ » vaut -17 kN/m³"}},
        {"a compression index of -0.3", [&] { OedometricEmbankment(); layer(0).vCc[1] = -0.3; }, 46417,
         {clay + "Indice de compression Cc » vaut -0.3"}},
        {"a swelling index of -0.02", [&] { OedometricEmbankment(); layer(0).vCs[0] = -0.02; }, 46417,
         {silt + "Indice de gonflement Cs » vaut -0.02"}},
        {"a consolidation coefficient of -2e-07", [&] { OedometricEmbankment(); layer(0).vCv[1] = -2e-7; }, 46418,
         {clay + "Coefficient de consolidation verticale Cv » vaut -2e-07 m²/s"}},
        {"a consolidation coefficient of -2e-07 without result times",
         [&] { OedometricEmbankment(); layer(0).vCv[1] = -2e-7; g_ConfigSortie.vResultTimes.clear();
               g_ConfigSortie.vResultTimeUnits.clear(); }, 0, {}},
        {"a creep coefficient of -0.01", [&] { OedometricEmbankment(); layer(0).vCa[0] = -0.01; }, 46417,
         {silt + "Coefficient de fluage Cα » vaut -0.01"}},
        {"a permeability of -1e-09 given", [&] { OedometricEmbankment(); layer(0).vK[0] = -1e-9; }, 46420,
         {silt + "Perméabilité k » vaut -1e-09 m/s"}},
        {"a permeability of -1e-09 computed instead",
         [&] { OedometricEmbankment(); layer(0).vK[0] = -1e-9; layer(0).vbKAuto[0] = true; }, 0, {}},
        {"a time for 150 % of consolidation",
         [] { OedometricEmbankment(); g_ConfigSortie.vConsolidationTargets = {50.0, 150.0};
              g_ConfigSortie.vConsolidationTargetKinds = {1, 1}; }, 46423,
         {"Temps pour un tassement ou une consolidation donnés, ligne 2, « Degré de consolidation » vaut 150 %"}},
        {"a time for 150 cm of residual settlement",
         [] { OedometricEmbankment(); g_ConfigSortie.vConsolidationTargets = {150.0};
              g_ConfigSortie.vConsolidationTargetKinds = {0}; }, 0, {}},
    });
}

// The deep foundations: the column material (a combined message named none of its three fields), the
// c-φ data a pile reaches, the platform of rigid inclusions, the soils of negative friction.
TEST(CalculationValidation, DeepFoundationsKeepTheirAnglesAndWeights)
{
    runtest::LoadFrenchTexts();
    ExpectDomains({
        {"stone columns as given", [] { StoneColumns(); }, 0, {}},
        {"a column material without friction", [] { StoneColumns(); g_ColonneBallastees.dAngleFrottement = 0.0; },
         46412, {"Colonnes ballastées, « Angle interne intergranulaire » vaut 0°"}},
        {"a column material of Poisson's ratio 0.5", [] { StoneColumns(); g_ColonneBallastees.dCoefPoisson = 0.5; },
         46426, {"Colonnes ballastées, « Coefficient de Poisson » vaut 0.5"}},
        // αc multiplies the column's modulus in the improved soil: at 0 the columns stiffen nothing.
        {"a column material of rheological coefficient 0",
         [] { StoneColumns(); g_ColonneBallastees.dCoefRheologique = 0.0; }, 46421,
         {"Colonnes ballastées, « Coefficient rhéologique » vaut 0"}},
        {"a column material of rheological coefficient -0.33",
         [] { StoneColumns(); g_ColonneBallastees.dCoefRheologique = -0.33; }, 46421, {"vaut -0.33"}},
        {"a column material of rheological coefficient 1.5",
         [] { StoneColumns(); g_ColonneBallastees.dCoefRheologique = 1.5; }, 46421, {"vaut 1.5"}},
        {"a column material of rheological coefficient 1",
         [] { StoneColumns(); g_ColonneBallastees.dCoefRheologique = 1.0; }, 0, {}},
        {"a rheological coefficient of 0 where no stone column is computed",
         [] { Deep(3); g_ColonneBallastees.dCoefRheologique = 0.0; }, 0, {}},
        {"soil of -20 kN/m3 around stone columns",
         [] { StoneColumns(); g_DonneesGenerales.GetSoundings(7)[0].vValeur4[3] = -20.0; }, 46415,
         {"Définition des valeurs pressiométriques, point 4 (3 m), « Gamma » vaut -20 kN/m³"}},
        {"α of 1.5 at a point of the stone columns' sounding",
         [] { StoneColumns(); g_DonneesGenerales.GetSoundings(7)[0].vValeur3[2] = 1.5; }, 46421,
         {"Définition des valeurs pressiométriques, point 3 (2 m), « Alpha » vaut 1.5"}},
        {"Pl of 0 at a point of the stone columns' sounding",
         [] { StoneColumns(); g_DonneesGenerales.GetSoundings(7)[0].vValeur1[4] = 0.0; }, 46431,
         {"point 5 (4 m), « Pression limite Pl » vaut 0 MPa"}},
        {"ν of 0.5 at a point of the inclusions' sounding",
         [] { Deep(4); g_DonneesGenerales.GetSoundings(8)[0].vValeur6[5] = 0.5; }, 46426,
         {"point 6 (5 m), « ν (coefficient de Poisson) » vaut 0.5"}},
        {"c-φ data as given", [] { CPhiPile(); }, 0, {}},
        {"φ of -5° at 11 m, above the toe", [] { CPhiPile(); g_DonneesGenerales.GetSoundings(9)[0].vValeur2[11] = -5.0; },
         46411, {"point 12 (11 m), « Angle de frottement interne » vaut -5°"}},
        {"φ of -5° at 13 m, the point below the toe (12.5 m) the toe's values come from",
         [] { CPhiPile(); g_DonneesGenerales.GetSoundings(9)[0].vValeur2[13] = -5.0; }, 46411, {"point 14 (13 m)"}},
        {"φ of -5° at 18 m, which the pile never reaches",
         [] { CPhiPile(); g_DonneesGenerales.GetSoundings(9)[0].vValeur2[18] = -5.0; }, 0, {}},
        {"a platform at 90°", [] { Deep(4); g_InclusionRigide.dPhiMatelas = 90.0; }, 46411,
         {"Définition de la fondation, Propriétés du matelas, « Angle de frottement » vaut 90°"}},
        {"a platform of -21 kN/m3", [] { Deep(4); g_InclusionRigide.dGammaMatelas = -21.0; }, 46415,
         {"« Poids volumique » vaut -21 kN/m³"}},
        {"a soil of -18 kN/m3 dragging the pile down",
         [] { Deep(3); g_FondationProf.bFrottementNegatif = true;
              g_FondationProf.vSolsFrottementNegatif[0].AddLayer(4.0, -18.0, 0.2); }, 46415,
         {"Définition des sols ..., Sol n° 1, « Gamma Sol » vaut -18 kN/m³"}},
        {"a slope of 90° beside a laterally loaded pile",
         [] { Deep(6); g_FondationProf.bTalus = true; g_FondationProf.dAngleTalus = 90.0; }, 46413,
         {"Définition du talus, « pente du talus » vaut 90°"}},
        {"the same slope not taken into account",
         [] { Deep(6); g_FondationProf.bTalus = false; g_FondationProf.dAngleTalus = 90.0; }, 0, {}},
        {"the same soil without negative friction",
         [] { Deep(3); g_FondationProf.bFrottementNegatif = false;
              g_FondationProf.vSolsFrottementNegatif[0].AddLayer(4.0, -18.0, 0.2); }, 0, {}},
    });
}

// A situation of 99 or -1 in a load case, which no window gives (the file was edited or damaged), was
// computed with the partial factors of some other situation. The codes are checked where the mode reads
// them: the situation under NF P 94-261, the limit state under the other standards.
TEST(CalculationValidation, CodesOutsideTheListsOfTheirWindowsAreRefused)
{
    runtest::LoadFrenchTexts();
    const auto nf = [] {
        g_ConfigSortie.g_standard = 10;
        g_Fondation.vSituation = {0, 3};
    };
    const auto seismic = [&] {
        nf();
        g_Fondation.vSituation[1] = 5;
        g_DonneesGenerales.bSolFrottantSismique = true;
        g_DonneesGenerales.dPhiSismique = 30.0;
        g_DonneesGenerales.dGravite = 9.81;
    };
    const auto lateral = [] {
        Deep(6);
        g_FondationProf.vTorseurs.clear();
        g_FondationProf.vnTypeCas.clear();
        g_FondationProf.vnTypeCas2.clear();
        g_FondationProf.vCoefCas.clear();
        g_FondationProf.vbCas.clear();
        g_FondationProf.AddLoadCase(CTorseur(100.0, 0.0, 800.0, 0.0, 0.0, 0.0), 3, 0, 2.0, false);
        g_FondationProf.AddLoadCase(CTorseur(0.0, 60.0, 500.0, 0.0, 0.0, 0.0), 0, 1, 1.0, false);
    };
    const std::string secondCase = "Charge sur la semelle, cas de charge 2, « État limite » vaut ";
    ExpectDomains({
        {"a limit state of 7", [] { g_Fondation.vEtatLimite[1] = 7; }, 47450, {secondCase + "7", "codes 0 à 1"}},
        {"a limit state of -1", [] { g_Fondation.vEtatLimite[0] = -1; }, 47450, {"cas de charge 1", "vaut -1"}},
        {"a situation of 99 under NF P 94-261", [&] { nf(); g_Fondation.vSituation[1] = 99; }, 47450,
         {secondCase + "99", "codes 0 à 5"}},
        {"a situation of 10000000 under the other standards, which read the limit state",
         [] { g_Fondation.vSituation[1] = 10000000; }, 0, {}},
        {"a limit state of 7 under NF P 94-261, which reads the situation",
         [&] { nf(); g_Fondation.vEtatLimite[1] = 7; }, 0, {}},
        {"a limit state of 7 in a footing without loads", [] { g_Fondation.bChargesSaisies = false; g_Fondation.vEtatLimite[1] = 7; },
         0, {}},
        {"a seismic case on ground type E", [&] { seismic(); g_DonneesGenerales.nTypeSolSismique = 4; }, 0, {}},
        {"a seismic case on ground type 5", [&] { seismic(); g_DonneesGenerales.nTypeSolSismique = 5; }, 47450,
         {"Paramètres sismiques, « Type de sol sous la fondation » vaut 5"}},
        {"ground type 5 without a seismic case", [&] { nf(); g_DonneesGenerales.nTypeSolSismique = 5; }, 0, {}},
        {"a pile loaded laterally as given", lateral, 0, {}},
        {"a pile's toe connection of 3", [&] { lateral(); g_FondationProf.nLiaisonPied = 3; }, 47450,
         {"Définition de la fondation, « Liaison en pied de pieu » vaut 3", "codes 0 à 2"}},
        {"a pile's head connection of -1", [&] { lateral(); g_FondationProf.nLiaisonTete = -1; }, 47450,
         {"« Liaison en tête de pieu » vaut -1", "codes 0 à 3"}},
        {"a load case of a duration 3", [&] { lateral(); g_FondationProf.vnTypeCas2[1] = 3; }, 47450,
         {"Charge sur le pieu, cas de charge 2, « Durée » vaut 3"}},
        {"a load case of situation 6", [&] { lateral(); g_FondationProf.vnTypeCas[0] = 6; }, 47450,
         {"Charge sur le pieu, cas de charge 1, « État limite » vaut 6"}},
    });
}

// The coefficient of a lateral load case multiplies Ménard's reaction modulus by half its value; the
// duration sets 1, 2 or 6. 1e-12 passed as a positive ratio and moved a group's cap 8050 km; 0.5 to 6
// is what the coefficient means (half the long-term factor up to the seismic one), for a single pile
// and for a group alike, and the refusal names the window, the case, the field and the value.
TEST(CalculationValidation, LateralCaseCoefficientsLieBetweenHalfAndSix)
{
    runtest::LoadFrenchTexts();
    const auto pile = [](double coefficient) {
        return [coefficient] {
            Deep(6);
            g_FondationProf.vTorseurs.clear();
            g_FondationProf.vnTypeCas.clear();
            g_FondationProf.vnTypeCas2.clear();
            g_FondationProf.vCoefCas.clear();
            g_FondationProf.vbCas.clear();
            g_FondationProf.AddLoadCase(CTorseur(100.0, 0.0, 800.0, 0.0, 0.0, 0.0), 3, 0, 2.0, false);
            g_FondationProf.AddLoadCase(CTorseur(0.0, 60.0, 500.0, 0.0, 0.0, 0.0), 0, 1, coefficient, false);
        };
    };
    const auto group = [](double coefficient) {
        return [coefficient] {
            Deep(5);
            g_GroupePieux.AddLoadCase(100.0, 0.0, 800.0, 0.0, 0.0, 0.0, 0, 0, coefficient, false);
        };
    };
    const std::string pileCase = "Charge sur le pieu, cas de charge 2, « Coefficient » vaut ";
    ExpectDomains({
        {"a pile's long-term case at 1", pile(1.0), 0, {}},
        {"a pile's case at the lowest coefficient, 0.5", pile(0.5), 0, {}},
        {"a pile's case at the seismic coefficient, 6", pile(6.0), 0, {}},
        {"a pile's case at 1e-12", pile(1e-12), 49506, {pileCase + "1e-12", "entre 0.5 et 6"}},
        {"a pile's case at 0.4", pile(0.4), 49506, {pileCase + "0.4"}},
        {"a pile's case at 6.5", pile(6.5), 49506, {pileCase + "6.5"}},
        {"a pile's case at -2", pile(-2.0), 49506, {pileCase + "-2"}},
        {"a group's case at 2", group(2.0), 0, {}},
        {"a group's case at 1e-12", group(1e-12), 49506, {"cas de charge 1, « Coefficient » vaut 1e-12"}},
        {"a group's case at 7", group(7.0), 49506, {"cas de charge 1, « Coefficient » vaut 7"}},
    });
}

// A run of the probabilistic approach moves one value of a sounding from data that pass the checks, and
// the checks then look at that value alone. For every point and value column of every sounding of each
// mode, a value no domain holds (-1, then not a number) is judged by the check of the value alone as by
// the whole check of the run: the same answer and the same message, a value the mode does not read
// accepted by both.
TEST(CalculationValidation, OneSoundingValueAloneIsJudgedAsTheWholeCheckJudgesIt)
{
    runtest::LoadFrenchTexts();
    struct Mode {
        const char* why;
        std::function<void()> setUp;
    };
    const Mode modes[] = {
        {"pressuremeter footing, Ménard settlement, α by point",
         [] { Footing(); g_ConfigSortie.bTassSemPressioFasc62 = true; }},
        {"pressuremeter footing, bearing capacity only",
         [] { Footing(); g_ConfigSortie.bTassSemPressioFasc62 = false; g_ConfigSortie.bTassSemPressioYoung = false;
              g_ConfigSortie.bTassSemPressioRaideur = false; }},
        {"SPT footing",
         [] {
             Footing();
             g_ConfigSortie.g_testKind = 2;
             CValPressio s;
             for (int z = 0; z <= 10; ++z)
                 s.AddPoint3(z, 10.0 + 2.0 * z, 1.0, 1.0);
             g_DonneesGenerales.GetSoundings(3) = {s};
         }},
        {"NF P 94-261 footing founded 3 m down, elastic settlement",
         [] {
             Footing();
             g_ConfigSortie.g_standard = 10;
             g_Fondation.dProfondeurBase = g_Fondation.dHauteurEncastrement = 3.0;
             g_ConfigSortie.bTassSemPressioFasc62 = false;
             g_ConfigSortie.bTassSemPressioYoung = true;
         }},
        {"raft under NF P 94-261, Ménard settlement",
         [] {
             Footing();
             g_ConfigSortie.g_standard = 10;
             g_ConfigSortie.bTassSemPressioFasc62 = true;
             g_Fondation.bRadier = true;
             g_Fondation.dPoissonRadier = 0.2;
             g_Fondation.dModuleRadierMin = g_Fondation.dModuleRadierMax = 10000.0;
         }},
        {"Ménard settlement of a soft layer down to 10 m",
         [] {
             Footing();
             g_ConfigSortie.bTassSemPressioFasc62 = true;
             g_DonneesGenerales.bCoucheMolle = true;
             g_DonneesGenerales.dProfBasCoucheMolle = 10.0;
         }},
        {"pressuremeter pile with its load-settlement curve", [] { Deep(3); g_ConfigSortie.g_testKind = 0; }},
        {"pressuremeter pile computed on two soundings (pile model)",
         [] {
             Deep(3);
             g_ConfigSortie.g_testKind = 0;
             g_DonneesGenerales.nModelisation = 0;
             g_DonneesGenerales.GetSoundings(5) = {SoundingDownTo(20.0), SoundingDownTo(15.0)};
         }},
        {"static penetrometer pile with its load-settlement curve (Em/qc)",
         [] { Deep(3); g_ConfigSortie.g_testKind = 1; g_DonneesGenerales.GetSoundings(6) = {SoundingDownTo(20.0)}; }},
        {"c-φ pile", [] { CPhiPile(); }},
        {"stone columns", [] { StoneColumns(); }},
        {"rigid inclusions", [] { Deep(4); }},
    };
    const double outside[] = {-1.0, std::numeric_limits<double>::quiet_NaN()};
    for (const Mode& m : modes) {
        CProjet project;
        ScopedCurrentProject current(project);
        m.setUp();
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        ASSERT_TRUE(CheckRunOfCopy(std::string())) << m.why;
        int refused = 0;
        for (int kind = 0; kind <= 10; ++kind) {
            for (CValPressio& s : g_DonneesGenerales.GetSoundings(kind)) {
                for (int k = 0; k < s.Count(); ++k) {
                    for (int column = 1; column <= 6; ++column) {
                        double& value = (*s.Column(column))[static_cast<std::size_t>(k)];
                        const double nominal = value;
                        for (double v : outside) {
                            value = v;
                            messages.Clear();
                            const bool whole = CheckRunOfCopy(std::string());
                            const std::vector<std::string> wholeSaid = messages.ShownTexts();
                            messages.Clear();
                            const bool alone = CheckRunOfCopy(SoundingValue{&s, k, column});
                            const std::string where = std::string(m.why) + ": kind " + std::to_string(kind) +
                                                      ", point " + std::to_string(k) + ", column " +
                                                      std::to_string(column) + ", value " + std::to_string(v);
                            EXPECT_EQ(alone, whole) << where;
                            EXPECT_EQ(messages.ShownTexts(), wholeSaid) << where;
                            refused += whole ? 0 : 1;
                        }
                        value = nominal;
                    }
                }
            }
        }
        EXPECT_GT(refused, 0) << m.why;
    }
}
