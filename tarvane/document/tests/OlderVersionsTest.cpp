// Files of older versions, made by hand from the layouts each version wrote (no sample files of those
// versions exist): one fixture per version boundary of a section, read as that version's layout says.

#include <gtest/gtest.h>

#include <functional>

#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/tests/ProjectFixtures.h"

using namespace fixtures;

namespace {

struct Case {
    const char* header;  // line 1
    bool eightBit;       // the first versions wrote 8-bit files
    const char* body;    // the sections, "\n" between lines
    std::function<void(const CProjet&)> check;
};

// Each fixture is read as it stands and as other sound writers and editors leave it (CR LF, no final
// line feed, blanks or empty lines at the end, an empty line before each keyword): the same project.
void RunCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.header) + " / " + std::string(c.body).substr(0, 40));
        const std::string text = std::string(c.header) + "\n" + c.body;
        std::vector<TextVariant> variants = SoundVariants(text);
        variants.insert(variants.begin(), {"as it stands", text});
        for (const TextVariant& variant : variants) {
            SCOPED_TRACE(variant.what);
            CProjet project = ResetProject();
            ReadReport report;
            ASSERT_EQ(ReadProjectFile(project, c.eightBit ? EightBitFile(variant.text) : Utf16File(variant.text), report),
                      kProjectReadOk);
            // A fixture holds only the sections under test: that some are missing is all it may report.
            for (const ReadIssue& issue : report.issues)
                EXPECT_EQ(issue.kind, ReadIssue::MissingSection) << DescribeDamagedFile("fixture", report);
            c.check(project);
        }
    }
}

const CValPressio& Sounding(const CProjet& p, int kind, int index = 0)
{
    return p.DonneesGenerales.GetSoundings(kind)[static_cast<std::size_t>(index)];
}

} // namespace

TEST(OlderVersions, FootingLoadsAndExcavation)
{
    RunCases({
        {"Tarvane V0.0", true, "#FONDATION\n1.5 1 2.0 3.0 250.0 10.0\n#DEBLAI\n0.5\n#EXCENTR\n0.1 0.2\n",
         [](const CProjet& p) {
             const CFondation& f = p.Fondation;
             EXPECT_EQ(f.dHauteurEncastrement, 1.5);
             EXPECT_EQ(f.nForme, 1);
             EXPECT_EQ(f.dB, 2.0);
             EXPECT_EQ(f.dL, 3.0);
             EXPECT_EQ(f.dProfondeurBase, 2.0) << "base at D, then moved by the excavation: 1.5 + 0.5";
             EXPECT_TRUE(f.bChargesSaisies);
             EXPECT_EQ(f.vCharge, (std::vector<double>{250.0, 250.0}));
             EXPECT_EQ(f.vInclinaison, (std::vector<double>{10.0, 10.0}));
             EXPECT_EQ(f.vEtatLimite, (std::vector<int>{0, 1}));
             EXPECT_EQ(f.vSituation, (std::vector<int>{0, 3}));
             EXPECT_EQ(f.vbCourtTerme, (std::vector<bool>{false, false}));
             EXPECT_EQ(f.vExcentriciteB, (std::vector<double>{0.1, 0.1}));
             EXPECT_EQ(f.vExcentriciteL, (std::vector<double>{0.2, 0.2}));
         }},
        {"Tarvane V0.1", true, "#FONDATION\n1.5 0 2 2 300 5 1.8\n#DEBLAI\n0.5\n",
         [](const CProjet& p) {
             EXPECT_EQ(p.Fondation.dProfondeurBase, 1.8) << "the excavation line is read only in V0.0 files";
             EXPECT_EQ(p.Fondation.vCharge, (std::vector<double>{300.0, 300.0}));
             EXPECT_EQ(p.Fondation.vInclinaison, (std::vector<double>{5.0, 5.0}));
         }},
        {"Tarvane V1.0", true, "#FONDATION\n1.5 0 2 2 300 99 5 1.8 0\n",
         [](const CProjet& p) {
             EXPECT_EQ(p.Fondation.vInclinaison, (std::vector<double>{5.0, 5.0})) << "the sixth field is skipped";
             EXPECT_EQ(p.Fondation.dProfondeurBase, 1.8);
             EXPECT_FALSE(p.Fondation.bChargesSaisies);
             EXPECT_EQ(p.Fondation.dValeurComplementaire, 0.0);
         }},
        {"Tarvane V1.19", false, "#FONDATION\n1.2 2 3 3 1.4 1 0.05\n",
         [](const CProjet& p) {
             EXPECT_EQ(p.Fondation.dProfondeurBase, 1.4);
             EXPECT_TRUE(p.Fondation.bChargesSaisies);
             EXPECT_EQ(p.Fondation.dValeurComplementaire, 0.05);
             EXPECT_EQ(p.Fondation.vCharge.size(), 1u) << "the loads are no longer on this line";
         }},
        {"Tarvane V1.21", false, "#CHARGEFONDATION\n1\n0 500 5 0.1 0.2 0 3\n",
         [](const CProjet& p) {
             EXPECT_EQ(p.Fondation.nModeSaisieCharges, 1);
             EXPECT_EQ(p.Fondation.vCharge, (std::vector<double>{500.0}));
             EXPECT_EQ(p.Fondation.vSituation, (std::vector<int>{3}));
             EXPECT_EQ(p.Fondation.vPression, (std::vector<double>{0.0}));
         }},
        {"Tarvane V1.22", false, "#CHARGEFONDATION\n1 2\n1 500 5 0.1 0.2 1 4 75.5\n1.5 0 500 0 2.25 1\n",
         [](const CProjet& p) {
             EXPECT_EQ(p.Fondation.nModeSaisieCharges, 2);
             EXPECT_EQ(p.Fondation.vPression, (std::vector<double>{75.5}));
             EXPECT_TRUE(p.Fondation.vTorseurs[0] == CTorseur(1.5, 0, 500, 0, 2.25, 0, true));
         }},
    });
}

TEST(OlderVersions, SlopeSoilAndSeriesConfiguration)
{
    RunCases({
        {"Tarvane V1.6", false, "#TALUS\n10 3\n",
         [](const CProjet& p) {
             EXPECT_TRUE(p.Fondation.bTalus) << "a positive angle means a slope";
             EXPECT_EQ(p.Fondation.dAngleTalus, 10.0);
             EXPECT_EQ(p.Fondation.dDistanceTalus, 3.0);
             EXPECT_FALSE(p.Fondation.bReductionTalus);
             EXPECT_EQ(p.Fondation.nOptionTalus, 0);
         }},
        {"Tarvane V1.7", false, "#TALUS\n0 2.5 1\n",
         [](const CProjet& p) {
             EXPECT_FALSE(p.Fondation.bTalus);
             EXPECT_TRUE(p.Fondation.bReductionTalus);
         }},
        {"Tarvane V1.25", false, "#TALUS\n12 2.5 1 1 1\n",
         [](const CProjet& p) {
             EXPECT_TRUE(p.Fondation.bTalus);
             EXPECT_EQ(p.Fondation.nOptionTalus, 1);
         }},
        {"Tarvane V1.18", false, "#SOL\n19.5 2 0.5 1\n",
         [](const CProjet& p) {
             const CDonneesGenerales& g = p.DonneesGenerales;
             EXPECT_EQ(g.dGammaAvantTravaux, 19.5) << "before the works = after the works";
             EXPECT_FALSE(g.bModuleRechargement);
             EXPECT_EQ(g.dRapportRechargement, 3.0);
             EXPECT_EQ(g.nTypeSolNF, 1);
         }},
        {"Tarvane V1.7", false, "#CONFSORTIES\n1 0 1 2\n3.5 2 1 0.5 0.25\nLargeur\nEncastrement\n",
         [](const CProjet& p) {
             const CConfigSortie& c = p.ConfigSortie;
             EXPECT_TRUE(c.bSeriesParam2);
             EXPECT_FALSE(c.bSeriesEachSounding);
             EXPECT_EQ(c.g_calcKind, 1);
             EXPECT_EQ(c.nSeriesCurve, 2);
             EXPECT_EQ(c.nMaxIterations, 30);
             EXPECT_EQ(c.nLoadCaseShown, 0);
             EXPECT_EQ(c.dSeriesStep2, 0.25);
             EXPECT_EQ(c.dSeriesTableStep, 0.0);
             EXPECT_EQ(c.sSeriesParam2, "Encastrement");
             EXPECT_EQ(c.g_standard, 3) << "Fascicule 62 before V1.8";
         }},
        {"Tarvane V1.10", false, "#CONFSORTIES\n0 1 0 1\n3.5 2 1 0.5 0.25\nA\nB\n5\n",
         [](const CProjet& p) {
             EXPECT_TRUE(p.ConfigSortie.bSeriesEachSounding);
             EXPECT_EQ(p.ConfigSortie.g_standard, 5);
             EXPECT_EQ(p.ConfigSortie.dSeriesTableStep, 0.0);
         }},
        {"Tarvane V1.13", false, "#CONFSORTIES\n0 0 0 0\n1 2 3 4 5 0.5\nA\nB\n10\n",
         [](const CProjet& p) {
             EXPECT_EQ(p.ConfigSortie.dSeriesTableStep, 0.5);
             EXPECT_EQ(p.ConfigSortie.nMaxIterations, 30);
         }},
        {"Tarvane V1.14", false, "#CONFSORTIES\n0 0 0 0 12 2\n1 2 3 4 5 0.5\nA\nB\n10\n",
         [](const CProjet& p) {
             EXPECT_EQ(p.ConfigSortie.nMaxIterations, 12);
             EXPECT_EQ(p.ConfigSortie.nLoadCaseShown, 2);
         }},
    });
}

TEST(OlderVersions, EmbankmentAndStoneColumns)
{
    RunCases({
        // tan(45 degrees) x 100 = 100.0 percent.
        {"Tarvane V1.0", true, "#REMBLAI\n1 12.0 45.0 20.0 5.0 0.5 8.0\n",
         [](const CProjet& p) {
             const CRemblai& r = p.Remblai;
             EXPECT_EQ(p.ConfigSortie.g_foundationKind, 1);
             EXPECT_EQ(r.dLargeurCrete, 12.0);
             EXPECT_EQ(r.pentes[0].dValeur, 100.0);
             for (const CPente& slope : r.pentes)
                 EXPECT_EQ(slope.nType, 4);
             EXPECT_EQ(r.pentes[1].dValeur, 0.0);
             EXPECT_EQ(r.dPoidsVolumique, 20.0);
             EXPECT_EQ(r.dHauteur, 5.0);
             EXPECT_EQ(r.dProfondeurBase, 0.5);
             EXPECT_EQ(r.dEpaisseurCompressible, 8.0);
             EXPECT_TRUE(r.bInfini) << "a plane embankment: the line has no crest length";
             EXPECT_TRUE(r.bSymetrique) << "its one slope on both sides";
             EXPECT_FALSE(r.bRisberme);
             EXPECT_TRUE(p.ConfigSortie.vResultPoints.empty());
         }},
        // tan(30 degrees) x 100 = 57.735..., kept to 2 decimals.
        {"Tarvane V1.14", false, "#REMBLAI\n1 10 30 19 4 0 6 1 15 7.5\n",
         [](const CProjet& p) {
             EXPECT_EQ(p.Remblai.pentes[0].dValeur, 57.74);
             EXPECT_TRUE(p.Remblai.bSurcharge);
             EXPECT_EQ(p.Remblai.dSurcharge, 15.0);
             ASSERT_EQ(p.ConfigSortie.vResultPoints.size(), 1u);
             EXPECT_EQ(p.ConfigSortie.vResultPoints[0].dX, 7.5);
         }},
        {"Tarvane V1.0", true, "#CHCOLBAL\n120.5 7\n#COLBAL\n38 6.0 0.3 0.8 5.0 21 90\n",
         [](const CProjet& p) {
             const CColonneBallastees& c = p.ColonneBallastees;
             EXPECT_EQ(p.ChargeColBal.dCharge, 120.5);
             EXPECT_EQ(c.dLongueur, 5.0);
             EXPECT_EQ(c.dProfondeurTF, 1.0) << "base level 6.0 less the length";
             EXPECT_EQ(c.dCoefPoisson, 0.3);
             EXPECT_EQ(c.dDiametre, 0.8);
             EXPECT_EQ(c.dPoidsVolumique, 21.0);
             EXPECT_EQ(c.dModuleOedometrique, 90.0);
             EXPECT_TRUE(c.bDiametreConstant);
             EXPECT_EQ(c.nNbColonnes, 0);
         }},
        {"Tarvane V1.5", true, "#COLBAL\n40 0.5 0.33 0.8 0.6 7.5 21.5 95 2 2.2\n",
         [](const CProjet& p) {
             const CColonneBallastees& c = p.ColonneBallastees;
             EXPECT_EQ(c.dProfondeurSubstratum, 0.0);
             EXPECT_EQ(c.dEncastrementFondation, 0.6);
             EXPECT_EQ(c.dLongueur, 7.5);
             EXPECT_EQ(c.nTypeImplantation, 2);
             EXPECT_EQ(c.dTailleMaille, 2.2);
         }},
        // Soil types of the old list: 5 becomes 1.
        {"Tarvane V1.6", false, "#COLBAL\n40 0.5 0.33 0.8 0.6 7.5 21.5 95 2 2.2\n0 1.5 0.33 2 3 6 1 5\n",
         [](const CProjet& p) {
             EXPECT_FALSE(p.ColonneBallastees.bDiametreConstant);
             EXPECT_EQ(p.ColonneBallastees.nNbColonnes, 6);
             EXPECT_EQ(p.ColonneBallastees.nTypeSol, 1);
         }},
        {"Tarvane V1.25", false, "#COLBAL\n40 0.5 9 0.33 0.8 0.6 7.5 21.5 95 2 2.2\n1 1.5 0.33 2 3 6 1 5\n",
         [](const CProjet& p) {
             EXPECT_EQ(p.ColonneBallastees.dProfondeurSubstratum, 9.0);
             EXPECT_EQ(p.ColonneBallastees.nTypeSol, 5) << "today's list from V1.23 on";
         }},
        {"Tarvane V1.22", false, "#INCLURIG\n1 2 3 4\n5 6 7\n",
         [](const CProjet& p) {
             EXPECT_EQ(p.InclusionRigide.dProfBase, 0.0) << "an older inclusion is dropped";
             EXPECT_EQ(p.InclusionRigide.nModele, 2);
         }},
    });
}

TEST(OlderVersions, Soundings)
{
    RunCases({
        // Pl and a category: E taken as ten times Pl, the flag ignored.
        {"Tarvane V1.1", true, "#VALPRESSIOPROF\n2.0 0.5 1.2 0 1\n",
         [](const CProjet& p) {
             const CValPressio& s = Sounding(p, kSoundingPressioDeep);
             ASSERT_EQ(s.Count(), 1);
             EXPECT_EQ(s.vProfondeur[0], 2.0);
             EXPECT_EQ(s.vValeur1[0], 0.5);
             EXPECT_EQ(s.vValeur2[0], 5.0);
             EXPECT_EQ(s.vValeur3[0], 1.2);
             EXPECT_FALSE(s.vbAjoute[0]);
         }},
        {"Tarvane V1.3", false, "#VALPRESSIOPROF\n2.0 0.5 6.0 1.2 1\n",
         [](const CProjet& p) {
             const CValPressio& s = Sounding(p, kSoundingPressioDeep);
             ASSERT_EQ(s.Count(), 1);
             EXPECT_EQ(s.vValeur2[0], 6.0);
             EXPECT_TRUE(s.vbAjoute[0]);
         }},
        // Penetrometer before V1.4: the third value is 1.0; a line without its flag is flagged.
        {"Tarvane V1.2", false, "#VALPENETROPROF\n1.0 5.0 2 3.5\n",
         [](const CProjet& p) {
             const CValPressio& s = Sounding(p, kSoundingPenetroDeep);
             ASSERT_EQ(s.Count(), 1);
             EXPECT_EQ(s.vValeur3[0], 1.0);
             EXPECT_TRUE(s.vbAjoute[0]);
         }},
        {"Tarvane V1.17", false, "#VALIMPPROF\n0 1.5 1 25 0 0\n2 3 0 0 1 1.2\n",
         [](const CProjet& p) {
             const CValImposees& l = p.imposedPressioProf[0];
             EXPECT_EQ(l.nNbIntervalles, 2);
             EXPECT_EQ(l.vKp, (std::vector<double>{0.0, 1.2}));
         }},
        {"Tarvane V1.18", false, "#VALPRESSIOPROF\n3\n2\n1 0.5 5 2 0\n2 0.6 6 2\n0\n1\n3 0.9 9 3 1\n",
         [](const CProjet& p) {
             ASSERT_EQ(p.DonneesGenerales.GetSoundings(kSoundingPressioDeep).size(), 3u);
             EXPECT_EQ(Sounding(p, kSoundingPressioDeep, 0).Count(), 2);
             EXPECT_EQ(Sounding(p, kSoundingPressioDeep, 1).Count(), 0);
             EXPECT_EQ(Sounding(p, kSoundingPressioDeep, 2).Count(), 1);
             EXPECT_EQ(p.imposedPressioProf.size(), 3u);
             EXPECT_EQ(p.FondationProf.vSolsFrottementNegatif.size(), 3u);
         }},
        // Stone columns: five values before V1.6 (values 5 and 6 zero), seven up to V1.9, the flag after.
        {"Tarvane V1.4", false, "#VALPRESSIOCB\n0 0\n1.0 0.3 3.5 0.5 18\n",
         [](const CProjet& p) {
             const CValPressio& s = Sounding(p, kSoundingPressioColumns);
             ASSERT_EQ(s.Count(), 1);
             EXPECT_EQ(s.vValeur4[0], 18.0);
             EXPECT_EQ(s.vValeur5[0], 0.0);
             EXPECT_EQ(s.vValeur6[0], 0.0);
         }},
        {"Tarvane V1.8", false, "#VALPRESSIOCB\n0 0\n1.0 0.3 3.5 0.5 18 0.8 1.2\n",
         [](const CProjet& p) {
             const CValPressio& s = Sounding(p, kSoundingPressioColumns);
             ASSERT_EQ(s.Count(), 1);
             EXPECT_EQ(s.vValeur6[0], 1.2);
             EXPECT_FALSE(s.vbAjoute[0]) << "no flag before V1.10";
         }},
        {"Tarvane V1.10", false, "#VALPRESSIOCB\n0 0\n1.0 0.3 3.5 0.5 18 0.8 1.2 1\n",
         [](const CProjet& p) { EXPECT_TRUE(Sounding(p, kSoundingPressioColumns).vbAjoute[0]); }},
        // One value for the uniform value and the second scalar up to V1.18.
        {"Tarvane V1.18", false, "#VALTRAD\n1 0.25 0.75\n",
         [](const CProjet& p) { EXPECT_EQ(Sounding(p, kSoundingCPhiFooting).dSecondeValeur, 0.25); }},
        {"Tarvane V1.4.8", false, "#VALTRAD\n1 0.25 0.75\n",
         [](const CProjet& p) { EXPECT_EQ(Sounding(p, kSoundingCPhiFooting).dSecondeValeur, 0.75); }},
    });
}

TEST(OlderVersions, Piles)
{
    RunCases({
        // Area and perimeter as numbers, the head at the surface.
        {"Tarvane V1.1", true, "#PIEU\n0.2827 12.0 1.885 0.9 0.8 1.5 0.6 1 0 1 3\n",
         [](const CProjet& p) {
             const CFondationProf& f = p.FondationProf;
             EXPECT_EQ(f.sFormuleAire, "0.282700");
             EXPECT_EQ(f.sFormulePerimetre, "1.885000");
             EXPECT_EQ(f.dProfBase, 12.0);
             EXPECT_EQ(f.dLongueur, 12.0);
             EXPECT_EQ(f.dCoefReducPointe, 0.9);
             EXPECT_EQ(f.dB, 0.6);
             EXPECT_TRUE(f.bForageASec);
             EXPECT_TRUE(f.bRefoulement);
             EXPECT_EQ(f.nTypeF62, 3);
             EXPECT_TRUE(f.bEncastrementPorteur);
         }},
        {"Tarvane V1.2", false, "#PIEU\n12 1 1 0 0.6 11 0 0 0 5\nB*B\n4*B\n",
         [](const CProjet& p) {
             const CFondationProf& f = p.FondationProf;
             EXPECT_EQ(f.dLongueur, 11.0);
             EXPECT_EQ(f.sFormuleAire, "B*B");
             EXPECT_EQ(f.nMethodeKcAlpha, 0);
             EXPECT_TRUE(f.bSectionCirculaire);
             EXPECT_TRUE(f.bEncastrementPorteur);
         }},
        {"Tarvane V1.8", false, "#PIEU\n12 1 1 0 0.6 11 0 0 0 5 2 1.75\nB\nB\n3 1 1\n",
         [](const CProjet& p) {
             const CFondationProf& f = p.FondationProf;
             EXPECT_EQ(f.nMethodeKcAlpha, 2);
             EXPECT_EQ(f.dHe, 1.75);
             EXPECT_EQ(f.nTypeDTU, 3);
             EXPECT_TRUE(f.bExecutionSoignee);
             EXPECT_TRUE(f.bResserrementBattu);
         }},
        {"Tarvane V1.9", false, "#PIEU\n12 1 1 0 0.6 11 0 0 0 5 2 1.75 2.4 0\nB\nB\n3 0 0\n",
         [](const CProjet& p) {
             EXPECT_EQ(p.FondationProf.dL, 2.4);
             EXPECT_FALSE(p.FondationProf.bSectionCirculaire);
         }},
        // Concrete line right after line 4 in V1.15 to V1.17; its eighth number true when absent.
        {"Tarvane V1.15", false, "#PIEU\n12 1 1 0 0.6 11 0 0 0 5 2 1.75 2.4 0 1 0.5 1\nB\nB\n3 0 0\n1 25 1 2 0\n",
         [](const CProjet& p) {
             const CFondationProf& f = p.FondationProf;
             EXPECT_TRUE(f.bTypeVariable);
             EXPECT_EQ(f.dHauteurFrottementNeglige, 0.5);
             EXPECT_TRUE(f.bResistancePointe);
             EXPECT_TRUE(f.bVerifierBeton);
             EXPECT_EQ(f.dFc28, 25.0);
             EXPECT_EQ(f.nGroupeBetonDTU, 2);
             EXPECT_TRUE(f.bBetonStructural);
         }},
        {"Tarvane V1.18", false, "#PIEU\n12 1 1 0 0.6 11 0 0 0 5 2 1.75 2.4 0 1 0.5 1 0 1\nB\nB\n3 0 0\n16\n0 0\n",
         [](const CProjet& p) {
             EXPECT_FALSE(p.FondationProf.bEncastrementPorteur);
             EXPECT_TRUE(p.FondationProf.bVibrofoncage);
             EXPECT_EQ(p.FondationProf.nTypeNF, 16);
             EXPECT_EQ(p.FondationProf.nTypeMicropieu, 0) << "second number of line 5 absent";
         }},
        // Type intervals before V1.18: reals, codes truncated.
        {"Tarvane V1.16", false, "#TYPEPIEUVAR\n1\n3.5 2.9 7.2\n",
         [](const CProjet& p) {
             const CFondationProf& f = p.FondationProf;
             EXPECT_EQ(f.nNbIntervalles, 1);
             EXPECT_EQ(f.dProfIntervalle[0], 3.5);
             EXPECT_EQ(f.nTypeIntervalleF62[0], 2);
             EXPECT_EQ(f.nTypeIntervalleDTU[0], 7);
             EXPECT_EQ(f.nTypeIntervalleNF[0], 0);
         }},
        {"Tarvane V1.17", false, "#COMBINAISONS\n1.2 0.85 0.7 0.6\n",
         [](const CProjet& p) {
             const auto& c = p.FondationProf.aCharges;
             EXPECT_EQ(c[CFondationProf::CHARGE_ELS_QP_MAX].dValeur, 0.6);
             EXPECT_TRUE(c[CFondationProf::CHARGE_ELS_QP_MAX].bSaisie) << "the first four flags true when absent";
             EXPECT_EQ(c[CFondationProf::CHARGE_ELU_SISM_MAX].dValeur, 0.0);
             EXPECT_FALSE(c[CFondationProf::CHARGE_ELU_SISM_MAX].bSaisie);
         }},
        // Negative friction: no layers before V1.13, one list from V1.13 to V1.17.
        {"Tarvane V1.12", false, "#FROTNEG\n20 3 18 1 1.5 0 0 10 0 0 0 0\n2\n1 0.2 18\n",
         [](const CProjet& p) {
             EXPECT_TRUE(p.FondationProf.bFrottementNegatif);
             EXPECT_EQ(p.FondationProf.dGammaRemblai, 20.0);
             EXPECT_EQ(p.FondationProf.vSolsFrottementNegatif[0].nNbCouches, 0);
         }},
        {"Tarvane V1.13", false, "#FROTNEG\n20 3 18 1 1.5 0 0 10 0 0 0 0\n2\n1 0.2 18\n2.5 0.25 19\n",
         [](const CProjet& p) {
             const CSolsFn& layers = p.FondationProf.vSolsFrottementNegatif[0];
             EXPECT_EQ(layers.nNbCouches, 2);
             EXPECT_EQ(layers.dProfBas[1], 2.5);
             EXPECT_EQ(layers.dGamma[1], 19.0);
         }},
    });
}

TEST(OlderVersions, PileGroups)
{
    RunCases({
        // 19 fields: no long-term modulus (taken equal to the short-term one), no installation flags.
        {"Tarvane V1.12", false,
         "#GROUPEPIEUX\n1.5 25 1 4 6 1.2 0 0 0 1\n"
         "1.2 0.6 90 0 12 0 0.6 0.6 0 636172.5 636172.5 1272345 30000 1 2 0.5 1 0.25 4\n",
         [](const CProjet& p) {
             const CGroupePieux& g = p.GroupePieux;
             ASSERT_EQ(g.nNbPieux, 1);
             const CFondationProf& pile = g.vPieux[0];
             EXPECT_EQ(pile.dEyLongTerme, 30000.0);
             EXPECT_EQ(pile.nLiaisonTete, 1);
             EXPECT_EQ(pile.nLiaisonPied, 2);
             EXPECT_EQ(g.vValeurPieu3[0], 0.5);
             EXPECT_EQ(pile.nTypeF62, 4);
             EXPECT_EQ(pile.dCoefReducPointe, 1.0);
             EXPECT_FALSE(pile.bEncastrementPorteur);
             EXPECT_EQ(pile.dProfBase, 13.5) << "cap base 1.5 + length 12";
         }},
        {"Tarvane V1.13", false,
         "#GROUPEPIEUX\n1.5 25 1 4 6 1.2 0 0 0 1\n"
         "1.2 0.6 90 0 12 0 0.6 0.6 0 636172.5 636172.5 1272345 30000 10000 1 2 0.5 1 0.25 4 1 0 1 0.9 0.8\n"
         "#CHARGEGROUPEPIEUX\n0\n1 1 1 1 1 1\n0 0 3000 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n"
         "0 0 0 0 0 0\n",
         [](const CProjet& p) {
             const CGroupePieux& g = p.GroupePieux;
             ASSERT_EQ(g.nNbPieux, 1);
             EXPECT_EQ(g.vPieux[0].dEyLongTerme, 10000.0);
             EXPECT_TRUE(g.vPieux[0].bForageASec);
             EXPECT_EQ(g.vPieux[0].dCoefReducFrottement, 0.8);
             EXPECT_FALSE(g.vPieux[0].bVibrofoncage);
             // One flag 0 for cases 1, 2, 3, 5, 6 (case 4 always long term): long term, factor 1.0.
             EXPECT_EQ(g.vTorseurs.size(), 6u);
             EXPECT_EQ(g.vnSituation, (std::vector<int>{0, 1, 2, 3, 4, 4}));
             EXPECT_EQ(g.vnOptionCas, (std::vector<int>{1, 1, 1, 1, 1, 1}));
             EXPECT_EQ(g.vdValeurCas, (std::vector<double>{1, 1, 1, 1, 1, 1}));
             EXPECT_EQ(g.vTorseurs[0].dFz, 3000.0);
         }},
        {"Tarvane V1.16", false,
         "#GROUPEPIEUX\n1.5 25 1 4 6 1.2 0 0 0 1\n"
         "0 0 90 0 12 0 0.6 0.6 0 1 1 1 30000 10000 1 2 0 1 0.25 4 0 0 0 1 1 1 2.5 1\n",
         [](const CProjet& p) {
             const CFondationProf& pile = p.GroupePieux.vPieux[0];
             EXPECT_TRUE(pile.bEncastrementPorteur);
             EXPECT_EQ(pile.dEncastrementPorteur, 2.5);
             EXPECT_TRUE(pile.bVibrofoncage);
             EXPECT_EQ(pile.nTypeNF, 0);
         }},
        // Six fixed cases: flags all 1, cases 1 and 3 exist.
        {"Tarvane V1.21", false,
         "#CHARGEGROUPEPIEUX\n1 1 1 1 1 1\n1 0 1 0 0 0\n10 0 3000 0 0 0\n1 1 1 1 1 1\n20 0 2500 0 0 0\n"
         "0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n",
         [](const CProjet& p) {
             const CGroupePieux& g = p.GroupePieux;
             EXPECT_EQ(g.vnSituation, (std::vector<int>{0, 2}));
             EXPECT_EQ(g.vnOptionCas, (std::vector<int>{0, 0}));
             EXPECT_EQ(g.vdValeurCas, (std::vector<double>{2.0, 2.0}));
             EXPECT_EQ(g.vbOptionCas, (std::vector<bool>{true, true}));
             EXPECT_EQ(g.vTorseurs[1].dFz, 2500.0);
         }},
    });
}

TEST(OlderVersions, ProbabilisticAndDisplaySettings)
{
    using P = CStockApprProba;
    RunCases({
        {"Tarvane V0.1", true, "#APPRPROBA\n1 0.05 1 0.5\n",
         [](const CProjet& p) {
             const CStockApprProba& s = p.StockApprProba;
             EXPECT_EQ(s.nCalculTassement, 1);
             EXPECT_EQ(s.vValeurs1[0], 0.05);
             EXPECT_EQ(s.nLoiSortie, 1);
             EXPECT_EQ(s.dValeurCibleTassement, 0.5);
             EXPECT_EQ(s.nCalculCapacite, 0);
             EXPECT_EQ(s.dValeurCibleCapacite, 0.0);
         }},
        // One coefficient per line before V1.3 (the second 0); before V1.4 the penetrometer's second is 10.
        {"Tarvane V1.2", false,
         "#VALPRESSIOPROF\n1 0.5 2 0 0\n2 0.6 2 0 0\n#VALPENETROPROF\n1.0 5.0 2 3.5 1\n"
         "#APPRESSIOPROF\n0.1\n0.2\n#APPENETROPROF\n0.3\n",
         [](const CProjet& p) {
             const CStockApprProba& s = p.StockApprProba;
             EXPECT_EQ(s.vvTables[P::TAB_PRESSIO_PROF_PL][0], (std::vector<double>{0.1, 0.2}));
             EXPECT_EQ(s.vvTables[P::TAB_PRESSIO_PROF_E][0], (std::vector<double>{0.0, 0.0}));
             EXPECT_EQ(s.vvTables[P::TAB_PENETRO_PROF_1][0], (std::vector<double>{0.3}));
             EXPECT_EQ(s.vvTables[P::TAB_PENETRO_PROF_2][0], (std::vector<double>{10.0}));
         }},
        // Three coefficients per rigid-inclusion point up to index 27.
        {"Tarvane V1.25", false,
         "#VALPRESSIOIR\n0 0\n1 0.3 3 0.5 18 0.3 1 0\n#APPRESSIOIR\n0.07\n0.1 0.3 0.05\n",
         [](const CProjet& p) {
             const CStockApprProba& s = p.StockApprProba;
             EXPECT_EQ(s.vValeurs7[0], 0.07);
             EXPECT_EQ(s.vvTables[P::TAB_IR_PL][0], (std::vector<double>{0.1}));
             EXPECT_EQ(s.vvTables[P::TAB_IR_E][0], (std::vector<double>{0.0}));
             EXPECT_EQ(s.vvTables[P::TAB_IR_ALPHA][0], (std::vector<double>{0.3}));
             EXPECT_EQ(s.vvTables[P::TAB_IR_GAMMA][0], (std::vector<double>{0.0}));
             EXPECT_EQ(s.vvTables[P::TAB_IR_NU][0], (std::vector<double>{0.05}));
         }},
        {"Tarvane V1.4.8", false,
         "#VALPRESSIOIR\n0 0\n1 0.3 3 0.5 18 0.3 1 0\n#APPRESSIOIR\n0.07\n0.2 0.1 0.3 0.04 0.05\n",
         [](const CProjet& p) {
             const CStockApprProba& s = p.StockApprProba;
             EXPECT_EQ(s.vvTables[P::TAB_IR_E][0], (std::vector<double>{0.2}));
             EXPECT_EQ(s.vvTables[P::TAB_IR_GAMMA][0], (std::vector<double>{0.04}));
         }},
        // Embankment settings: a single number before V1.17, without the level list.
        {"Tarvane V1.16", false, "#CFGTASSREMB\n1\n5 0\n1\n30 2\n12.5\n",
         [](const CProjet& p) {
             const CConfigSortie& c = p.ConfigSortie;
             EXPECT_EQ(c.vResultPoints.size(), 1u);
             EXPECT_EQ(c.vResultTimes, (std::vector<double>{30.0}));
             EXPECT_EQ(c.vResultTimeUnits, (std::vector<int>{2}));
             EXPECT_TRUE(c.vConsolidationTargets.empty());
             EXPECT_EQ(c.dIntegrationDepth, 12.5);
             EXPECT_EQ(c.nOedometricLayers, 20);
             EXPECT_EQ(c.nSettlementLayers, 100);
             EXPECT_EQ(c.dSecondaryStart, 95.0);
             EXPECT_EQ(c.dTimeStep, 1.0);
             EXPECT_EQ(c.nTimeStepUnit, 4);
         }},
        {"Tarvane V1.17", false, "#CFGTASSREMB\n0\n0\n1\n90 1\n12.5 30 120 1 98 0 0.5 3\n",
         [](const CProjet& p) {
             const CConfigSortie& c = p.ConfigSortie;
             EXPECT_EQ(c.vConsolidationTargets, (std::vector<double>{90.0}));
             EXPECT_EQ(c.nSettlementLayers, 120);
             EXPECT_EQ(c.dTimeStep, 0.5);
         }},
        // Method keys: a key switches its flag off; the seismic keys choose the one check that is on.
        {"Tarvane V1.4.8", false, "#CHMETHAFFICH\nbCpSemPressioGlissement\nbCpSemPressioSeismeCNJOG\ninconnu\n",
         [](const CProjet& p) {
             const CConfigSortie& c = p.ConfigSortie;
             EXPECT_FALSE(c.bCpSemPressioGlissement);
             EXPECT_TRUE(c.bCpSemPressioRenversement);
             EXPECT_TRUE(c.bCpSemPressioSeismeCNJOG);
             EXPECT_FALSE(c.bCpSemPressioSeismeNFEN19985);
             EXPECT_FALSE(c.bCpSemPressioSeismePseudoStatique);
         }},
        {"Tarvane V1.4.8", false, "#CMOLLE\n3 4.5\n#QSCRAIES\n0.09\n",
         [](const CProjet& p) {
             EXPECT_TRUE(p.DonneesGenerales.bCoucheMolle);
             EXPECT_EQ(p.DonneesGenerales.dProfHautCoucheMolle, 3.0);
             EXPECT_EQ(p.DonneesGenerales.dProfBasCoucheMolle, 4.5);
             EXPECT_EQ(p.DonneesGenerales.dQsCraies, 0.09);
         }},
    });
}

TEST(OlderVersions, AllSeismicChecksOffSurviveSaveAndReload)
{
    CProjet project = ResetProject();
    project.ConfigSortie.bCpSemPressioSeismeNFEN19985 = false;
    const std::string text = TextOf(WriteProjectFile(project));
    EXPECT_NE(text.find("#CHMETHAFFICH\nbCpSemPressioSeismeAucun\n"), std::string::npos)
        << "a line older readers skip as an unknown key";
    CProjet read = ResetProject();
    ReadReport report;
    ReadProjectFile(read, WriteProjectFile(project), report);
    EXPECT_FALSE(read.ConfigSortie.bCpSemPressioSeismeNFEN19985);
    EXPECT_FALSE(read.ConfigSortie.bCpSemPressioSeismePseudoStatique);
    EXPECT_FALSE(read.ConfigSortie.bCpSemPressioSeismeCNJOG);
}
