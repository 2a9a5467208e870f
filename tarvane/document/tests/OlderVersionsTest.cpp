// Files of older versions, made by hand from the layouts each version wrote (no sample files of those
// versions exist): one fixture per version boundary of a section, read as that version's layout says.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/tests/ProjectFixtures.h"

using namespace fixtures;

namespace {

// A hand-written file paired with the assertions for it. RunCases joins header, line feed and
// body, reads the text in several variants, each into its own reset project, and hands that
// project to check. A value asserted in check therefore comes from the fixture's lines, from what
// the reader supplies for that version, or from the state ResetProject leaves.
struct Case {
    // Written without a line feed, which RunCases adds. The version named here decides the layout
    // by which the body is read: the same body under another header can give other values, as the
    // two #VALTRAD cases show.
    const char* header;  // line 1
    // Set case by case and not derived from the header: the V1.5 stone column case is 8-bit while
    // the V1.4 column sounding is UTF-16. It selects which helper turns the text into bytes.
    bool eightBit;       // the first versions wrote 8-bit files
    const char* body;    // the sections, "\n" between lines
    // Called once per variant, so it must depend on nothing but the project it receives. It
    // returns void, which the ASSERT macros inside some checks need.
    std::function<void(const CProjet&)> check;
};

// Each fixture is read as it stands and as other sound writers and editors leave it (CR LF, no final
// line feed, blanks or empty lines at the end, an empty line before each keyword): the same project.
void RunCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        // Header plus the start of the body names the case in a failure, since several cases share
        // a header. A body shorter than 40 characters is given whole, because substr stops at the
        // end of the string.
        SCOPED_TRACE(std::string(c.header) + " / " + std::string(c.body).substr(0, 40));
        const std::string text = std::string(c.header) + "\n" + c.body;
        std::vector<TextVariant> variants = SoundVariants(text);
        // The unchanged text goes first, so a wrong layout is reported in its plain form before
        // the failures of the variants made from it.
        variants.insert(variants.begin(), {"as it stands", text});
        for (const TextVariant& variant : variants) {
            SCOPED_TRACE(variant.what);
            // A new project and report for each variant: values left by the previous reading would
            // otherwise satisfy the checks even if this variant were not read at all.
            CProjet project = ResetProject();
            ReadReport report;
            // A failed ASSERT here returns from RunCases, so the remaining variants and cases of
            // that table do not run. An ASSERT inside a check leaves that check alone, and the
            // loop goes on.
            ASSERT_EQ(ReadProjectFile(project, c.eightBit ? EightBitFile(variant.text) : Utf16File(variant.text), report),
                      kProjectReadOk);
            // A fixture holds only the sections under test: that some are missing is all it may report.
            for (const ReadIssue& issue : report.issues)
                EXPECT_EQ(issue.kind, ReadIssue::MissingSection) << DescribeDamagedFile("fixture", report);
            c.check(project);
        }
    }
}

// The index is passed on unchecked. Index 0 serves the cases with one sounding; the case that goes
// further first asserts that the list holds three soundings.
const CValPressio& Sounding(const CProjet& p, int kind, int index = 0)
{
    return p.DonneesGenerales.GetSoundings(kind)[static_cast<std::size_t>(index)];
}

} // namespace

// Follows the footing line over its version boundaries: six fields in V0.0, seven in V0.1, nine in
// V1.0, and another seven from V1.19 on, when the loads have moved to #CHARGEFONDATION. The fields
// change place as well as number, so the fixture values differ enough to show a field read from
// the wrong position.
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
             // The six fields of a V0.0 line include no such flag, so this true does not come from
             // the file.
             EXPECT_TRUE(f.bChargesSaisies);
             // The file holds one load, 250, but the project gets two load cases: the first with
             // limit state 0 and situation 0, the second with limit state 1 and situation 3. The
             // load vectors run in parallel, one entry per case, so each must have two entries.
             EXPECT_EQ(f.vCharge, (std::vector<double>{250.0, 250.0}));
             EXPECT_EQ(f.vInclinaison, (std::vector<double>{10.0, 10.0}));
             EXPECT_EQ(f.vEtatLimite, (std::vector<int>{0, 1}));
             EXPECT_EQ(f.vSituation, (std::vector<int>{0, 3}));
             EXPECT_EQ(f.vbCourtTerme, (std::vector<bool>{false, false}));
             // The single pair 0.1 0.2 of #EXCENTR serves both load cases: its first number fills
             // the B vector and its second the L vector.
             EXPECT_EQ(f.vExcentriciteB, (std::vector<double>{0.1, 0.1}));
             EXPECT_EQ(f.vExcentriciteL, (std::vector<double>{0.2, 0.2}));
         }},
        {"Tarvane V0.1", true, "#FONDATION\n1.5 0 2 2 300 5 1.8\n#DEBLAI\n0.5\n",
         [](const CProjet& p) {
             // The seventh field gives the base directly. If the 0.5 of #DEBLAI were still added,
             // the depth would be 2.3. RunCases also requires that the ignored section raises no
             // issue.
             EXPECT_EQ(p.Fondation.dProfondeurBase, 1.8) << "the excavation line is read only in V0.0 files";
             EXPECT_EQ(p.Fondation.vCharge, (std::vector<double>{300.0, 300.0}));
             EXPECT_EQ(p.Fondation.vInclinaison, (std::vector<double>{5.0, 5.0}));
         }},
        {"Tarvane V1.0", true, "#FONDATION\n1.5 0 2 2 300 99 5 1.8 0\n",
         [](const CProjet& p) {
             // In V0.1 the inclination was the sixth field; here it is the seventh. The value 99
             // stands in the skipped place, so reading with the V0.1 positions would show up as an
             // inclination of 99 and a base of 5.
             EXPECT_EQ(p.Fondation.vInclinaison, (std::vector<double>{5.0, 5.0})) << "the sixth field is skipped";
             EXPECT_EQ(p.Fondation.dProfondeurBase, 1.8);
             EXPECT_FALSE(p.Fondation.bChargesSaisies);
             // The nine-field line ends with the flag for entered loads and has no complementary
             // value, which stays 0.0. The V1.19 line below carries one as its seventh field,
             // 0.05.
             EXPECT_EQ(p.Fondation.dValeurComplementaire, 0.0);
         }},
        {"Tarvane V1.19", false, "#FONDATION\n1.2 2 3 3 1.4 1 0.05\n",
         [](const CProjet& p) {
             // The base is the fifth field here, where the load stood in the earlier layouts. Read
             // the old way, 1.4 would become a load.
             EXPECT_EQ(p.Fondation.dProfondeurBase, 1.4);
             EXPECT_TRUE(p.Fondation.bChargesSaisies);
             EXPECT_EQ(p.Fondation.dValeurComplementaire, 0.05);
             // Without a #CHARGEFONDATION section the project still has one load case, not the two
             // that a load on the footing line produces up to V1.18.
             EXPECT_EQ(p.Fondation.vCharge.size(), 1u) << "the loads are no longer on this line";
         }},
        {"Tarvane V1.21", false, "#CHARGEFONDATION\n1\n0 500 5 0.1 0.2 0 3\n",
         [](const CProjet& p) {
             // The first line holds just the number of load cases, so the entry mode is not in the
             // file and 1 is expected. V1.22 writes both on that line: "1 2" is one case in mode
             // 2.
             EXPECT_EQ(p.Fondation.nModeSaisieCharges, 1);
             EXPECT_EQ(p.Fondation.vCharge, (std::vector<double>{500.0}));
             EXPECT_EQ(p.Fondation.vSituation, (std::vector<int>{3}));
             // The seven-field row ends at the situation, 3. The pressure is an eighth field from
             // V1.22 on, so here it is 0.0, and its vector still has one entry per load case.
             EXPECT_EQ(p.Fondation.vPression, (std::vector<double>{0.0}));
         }},
        {"Tarvane V1.22", false, "#CHARGEFONDATION\n1 2\n1 500 5 0.1 0.2 1 4 75.5\n1.5 0 500 0 2.25 1\n",
         [](const CProjet& p) {
             EXPECT_EQ(p.Fondation.nModeSaisieCharges, 2);
             EXPECT_EQ(p.Fondation.vPression, (std::vector<double>{75.5}));
             // The torsor line has six numbers, but the last is a flag and not a sixth component:
             // "1.5 0 500 0 2.25 1" gives five components, a sixth set to 0, and true.
             EXPECT_TRUE(p.Fondation.vTorseurs[0] == CTorseur(1.5, 0, 500, 0, 2.25, 0, true));
         }},
    });
}

// Covers lines that grew at their end: #TALUS holds two fields in V1.6, three from V1.7 and five
// in V1.25, #SOL goes from four to seven at V1.19, and #CONFSORTIES gains both fields and a whole
// line. What the older line lacks must take a fixed value.
TEST(OlderVersions, SlopeSoilAndSeriesConfiguration)
{
    RunCases({
        {"Tarvane V1.6", false, "#TALUS\n10 3\n",
         [](const CProjet& p) {
             EXPECT_TRUE(p.Fondation.bTalus) << "a positive angle means a slope";
             EXPECT_EQ(p.Fondation.dAngleTalus, 10.0);
             EXPECT_EQ(p.Fondation.dDistanceTalus, 3.0);
             // The V1.6 line stops after angle and distance; the reduction flag is a third field
             // from V1.7 on and is false when the version does not write it.
             EXPECT_FALSE(p.Fondation.bReductionTalus);
             EXPECT_EQ(p.Fondation.nOptionTalus, 0);
         }},
        {"Tarvane V1.7", false, "#TALUS\n0 2.5 1\n",
         [](const CProjet& p) {
             // With an angle of 0 there is no slope, even though a distance of 2.5 and a reduction
             // flag of 1 are given. The flag is kept all the same, independent of whether a slope
             // exists.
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
             // The number 3.0 stands nowhere on the line, so it is the default ratio that goes
             // with a reload modulus switched off. The V1.19 line has three more fields than the
             // four read here.
             EXPECT_EQ(g.dRapportRechargement, 3.0);
             EXPECT_EQ(g.nTypeSolNF, 1);
         }},
        {"Tarvane V1.7", false, "#CONFSORTIES\n1 0 1 2\n3.5 2 1 0.5 0.25\nLargeur\nEncastrement\n",
         [](const CProjet& p) {
             // The four numbers "1 0 1 2" land in order in bSeriesParam2, bSeriesEachSounding,
             // g_calcKind and nSeriesCurve.
             const CConfigSortie& c = p.ConfigSortie;
             EXPECT_TRUE(c.bSeriesParam2);
             EXPECT_FALSE(c.bSeriesEachSounding);
             EXPECT_EQ(c.g_calcKind, 1);
             EXPECT_EQ(c.nSeriesCurve, 2);
             // The iteration limit and the load case shown are fields five and six of the first
             // line, written from V1.14 on. Before that they are 30 and 0; the V1.14 case below
             // reads 12 and 2 in their place.
             EXPECT_EQ(c.nMaxIterations, 30);
             EXPECT_EQ(c.nLoadCaseShown, 0);
             EXPECT_EQ(c.dSeriesStep2, 0.25);
             // The second line has five numbers here, the last being dSeriesStep2. The table step
             // is a sixth number, which the layout table at the end of these tests places from
             // V1.11 on, so V1.7 and V1.10 both give 0.0.
             EXPECT_EQ(c.dSeriesTableStep, 0.0);
             EXPECT_EQ(c.sSeriesParam2, "Encastrement");
             EXPECT_EQ(c.g_standard, 3) << "Fascicule 62 before V1.8";
         }},
        {"Tarvane V1.10", false, "#CONFSORTIES\n0 1 0 1\n3.5 2 1 0.5 0.25\nA\nB\n5\n",
         [](const CProjet& p) {
             EXPECT_TRUE(p.ConfigSortie.bSeriesEachSounding);
             // From V1.8 on a line after the two series names holds the standard, here 5. The V1.7
             // case has no such line and falls back to 3.
             EXPECT_EQ(p.ConfigSortie.g_standard, 5);
             EXPECT_EQ(p.ConfigSortie.dSeriesTableStep, 0.0);
         }},
        {"Tarvane V1.13", false, "#CONFSORTIES\n0 0 0 0\n1 2 3 4 5 0.5\nA\nB\n10\n",
         [](const CProjet& p) {
             EXPECT_EQ(p.ConfigSortie.dSeriesTableStep, 0.5);
             // Six numbers on the second line do not imply six on the first: V1.13 has the table
             // step but not yet the iteration limit, which stays 30.
             EXPECT_EQ(p.ConfigSortie.nMaxIterations, 30);
         }},
        {"Tarvane V1.14", false, "#CONFSORTIES\n0 0 0 0 12 2\n1 2 3 4 5 0.5\nA\nB\n10\n",
         [](const CProjet& p) {
             EXPECT_EQ(p.ConfigSortie.nMaxIterations, 12);
             EXPECT_EQ(p.ConfigSortie.nLoadCaseShown, 2);
         }},
    });
}

// Covers values that are converted and not just copied: slope angles become percentages, a base
// level becomes a top depth, and old soil type codes are mapped to the present list.
TEST(OlderVersions, EmbankmentAndStoneColumns)
{
    RunCases({
        // tan(45 degrees) x 100 = 100.0 percent.
        {"Tarvane V1.0", true, "#REMBLAI\n1 12.0 45.0 20.0 5.0 0.5 8.0\n",
         [](const CProjet& p) {
             const CRemblai& r = p.Remblai;
             // The first field of the #REMBLAI line belongs to the output configuration and not to
             // the embankment, so this section writes to two parts of the project.
             EXPECT_EQ(p.ConfigSortie.g_foundationKind, 1);
             EXPECT_EQ(r.dLargeurCrete, 12.0);
             // Exact equality holds because the percentage is kept to 2 decimals, as in the 30
             // degree case below. In double arithmetic the tangent of 45 degrees can come out just
             // under 1, and the unrounded product would then miss 100.0.
             EXPECT_EQ(r.pentes[0].dValeur, 100.0);
             for (const CPente& slope : r.pentes)
                 EXPECT_EQ(slope.nType, 4);
             // The one slope of the line fills the first entry. The others keep the value 0 but
             // still get type 4, like the first.
             EXPECT_EQ(r.pentes[1].dValeur, 0.0);
             EXPECT_EQ(r.dPoidsVolumique, 20.0);
             EXPECT_EQ(r.dHauteur, 5.0);
             EXPECT_EQ(r.dProfondeurBase, 0.5);
             EXPECT_EQ(r.dEpaisseurCompressible, 8.0);
             EXPECT_TRUE(r.bInfini) << "a plane embankment: the line has no crest length";
             EXPECT_TRUE(r.bSymetrique) << "its one slope on both sides";
             EXPECT_FALSE(r.bRisberme);
             // The seven-field line names no result point. The V1.14 line has ten fields, and its
             // last one, 7.5, makes a single point at that X.
             EXPECT_TRUE(p.ConfigSortie.vResultPoints.empty());
         }},
        // tan(30 degrees) x 100 = 57.735..., kept to 2 decimals.
        {"Tarvane V1.14", false, "#REMBLAI\n1 10 30 19 4 0 6 1 15 7.5\n",
         [](const CProjet& p) {
             EXPECT_EQ(p.Remblai.pentes[0].dValeur, 57.74);
             EXPECT_TRUE(p.Remblai.bSurcharge);
             EXPECT_EQ(p.Remblai.dSurcharge, 15.0);
             // The size must be certain before element 0 is read, since indexing an empty vector
             // is undefined; the ASSERT leaves the check in that case.
             ASSERT_EQ(p.ConfigSortie.vResultPoints.size(), 1u);
             EXPECT_EQ(p.ConfigSortie.vResultPoints[0].dX, 7.5);
         }},
        {"Tarvane V1.0", true, "#CHCOLBAL\n120.5 7\n#COLBAL\n38 6.0 0.3 0.8 5.0 21 90\n",
         [](const CProjet& p) {
             const CColonneBallastees& c = p.ColonneBallastees;
             // The load is the first of two numbers. The layout table at the end has two on this
             // line up to V1.4 and one from V1.5.
             EXPECT_EQ(p.ChargeColBal.dCharge, 120.5);
             EXPECT_EQ(c.dLongueur, 5.0);
             // The V1.0 line gives a base level as its second field and the length as its fifth,
             // so the depth needs both: 6.0 - 5.0 = 1.0.
             EXPECT_EQ(c.dProfondeurTF, 1.0) << "base level 6.0 less the length";
             EXPECT_EQ(c.dCoefPoisson, 0.3);
             EXPECT_EQ(c.dDiametre, 0.8);
             EXPECT_EQ(c.dPoidsVolumique, 21.0);
             EXPECT_EQ(c.dModuleOedometrique, 90.0);
             // The second line of #COLBAL, which holds this flag and the number of columns, starts
             // with V1.6. Without it the diameter counts as constant and the number of columns is
             // 0.
             EXPECT_TRUE(c.bDiametreConstant);
             EXPECT_EQ(c.nNbColonnes, 0);
         }},
        {"Tarvane V1.5", true, "#COLBAL\n40 0.5 0.33 0.8 0.6 7.5 21.5 95 2 2.2\n",
         [](const CProjet& p) {
             const CColonneBallastees& c = p.ColonneBallastees;
             // The substratum depth was inserted as the third field in V1.11, not added at the
             // end. Reading this ten-field line with the newer positions would take 0.33 for the
             // substratum and shift each field after it.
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
             // The row ends in 5 just as in the V1.6 case, where the result is 1. The version
             // alone decides whether the code is mapped, so a value already on the present list
             // must not be converted again.
             EXPECT_EQ(p.ColonneBallastees.nTypeSol, 5) << "today's list from V1.23 on";
         }},
        {"Tarvane V1.22", false, "#INCLURIG\n1 2 3 4\n5 6 7\n",
         [](const CProjet& p) {
             // The lines of four and three numbers fit none of the later layouts of this section.
             // They must be passed over without an issue, and the 1 that opens the first line must
             // not reach the project.
             EXPECT_EQ(p.InclusionRigide.dProfBase, 0.0) << "an older inclusion is dropped";
             EXPECT_EQ(p.InclusionRigide.nModele, 2);
         }},
    });
}

// Covers the point tables: their columns change meaning between versions, and from V1.18 on the
// deep tables begin with the number of soundings and give the number of points before each one,
// where earlier files have one open list of rows.
TEST(OlderVersions, Soundings)
{
    RunCases({
        // Pl and a category: E taken as ten times Pl, the flag ignored.
        {"Tarvane V1.1", true, "#VALPRESSIOPROF\n2.0 0.5 1.2 0 1\n",
         [](const CProjet& p) {
             const CValPressio& s = Sounding(p, kSoundingPressioDeep);
             // The checks below index the vectors at 0, so a sounding with no point has to end the
             // check here.
             ASSERT_EQ(s.Count(), 1);
             EXPECT_EQ(s.vProfondeur[0], 2.0);
             EXPECT_EQ(s.vValeur1[0], 0.5);
             // The line has no E: 10 x 0.5 = 5.0. The 1.2 in the third field is the category and
             // goes to the third value, whereas in V1.3 the third field is E itself (6.0) and the
             // category comes fourth.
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
             // The fourth field holds 3.5, a number other than the expected 1.0, so that copying
             // it through would show.
             EXPECT_EQ(s.vValeur3[0], 1.0);
             EXPECT_TRUE(s.vbAjoute[0]);
         }},
        {"Tarvane V1.17", false, "#VALIMPPROF\n0 1.5 1 25 0 0\n2 3 0 0 1 1.2\n",
         [](const CProjet& p) {
             const CValImposees& l = p.imposedPressioProf[0];
             // Before V1.18 no count precedes the rows, so the two intervals are found by reading
             // rows until the section ends. The Kp values are the last numbers of the rows, 0 and
             // 1.2.
             EXPECT_EQ(l.nNbIntervalles, 2);
             EXPECT_EQ(l.vKp, (std::vector<double>{0.0, 1.2}));
         }},
        {"Tarvane V1.18", false, "#VALPRESSIOPROF\n3\n2\n1 0.5 5 2 0\n2 0.6 6 2\n0\n1\n3 0.9 9 3 1\n",
         [](const CProjet& p) {
             // The counts read: 3 soundings; 2 points, with their two rows; 0 points; 1 point,
             // with its row. The sounding with no points must not take the following 1 as a row,
             // and its place in the list is kept. The second row also lacks its flag, which is
             // allowed.
             ASSERT_EQ(p.DonneesGenerales.GetSoundings(kSoundingPressioDeep).size(), 3u);
             EXPECT_EQ(Sounding(p, kSoundingPressioDeep, 0).Count(), 2);
             EXPECT_EQ(Sounding(p, kSoundingPressioDeep, 1).Count(), 0);
             EXPECT_EQ(Sounding(p, kSoundingPressioDeep, 2).Count(), 1);
             // The imposed values and the negative friction layers are kept per sounding. Both
             // lists must grow to three with the soundings although the file has no section for
             // either, so that one index serves all of them.
             EXPECT_EQ(p.imposedPressioProf.size(), 3u);
             EXPECT_EQ(p.FondationProf.vSolsFrottementNegatif.size(), 3u);
         }},
        // Stone columns: five values before V1.6 (values 5 and 6 zero), seven up to V1.9, the flag after.
        {"Tarvane V1.4", false, "#VALPRESSIOCB\n0 0\n1.0 0.3 3.5 0.5 18\n",
         [](const CProjet& p) {
             const CValPressio& s = Sounding(p, kSoundingPressioColumns);
             ASSERT_EQ(s.Count(), 1);
             // The depth comes first on the row, so the fourth value is the fifth field. Values
             // five and six are the two fields the later versions add after it.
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

// Follows the #PIEU section, whose first line grows from 10 fields in V1.2 to 19 in V1.18, while
// further lines for types and concrete appear after the two formulas. The V1.1 layout differs from
// all these: one line of eleven numbers, with no formulas.
TEST(OlderVersions, Piles)
{
    RunCases({
        // Area and perimeter as numbers, the head at the surface.
        {"Tarvane V1.1", true, "#PIEU\n0.2827 12.0 1.885 0.9 0.8 1.5 0.6 1 0 1 3\n",
         [](const CProjet& p) {
             const CFondationProf& f = p.FondationProf;
             // Later versions store the area and perimeter as formulas, so the old numbers are
             // turned into text with six decimals. The comparison is on strings: "0.2827" would
             // fail.
             EXPECT_EQ(f.sFormuleAire, "0.282700");
             EXPECT_EQ(f.sFormulePerimetre, "1.885000");
             EXPECT_EQ(f.dProfBase, 12.0);
             // One field, 12.0, gives both the base depth and the length, which agree when the
             // head is at the surface. In V1.2 the length is a field of its own, 11.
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
             // The shape is not on the line until V1.9, which adds a second dimension and a flag,
             // "2.4 0". Older piles count as circular; with that 0 the pile is not.
             EXPECT_TRUE(f.bSectionCirculaire);
             EXPECT_TRUE(f.bEncastrementPorteur);
         }},
        {"Tarvane V1.8", false, "#PIEU\n12 1 1 0 0.6 11 0 0 0 5 2 1.75\nB\nB\n3 1 1\n",
         [](const CProjet& p) {
             const CFondationProf& f = p.FondationProf;
             EXPECT_EQ(f.nMethodeKcAlpha, 2);
             EXPECT_EQ(f.dHe, 1.75);
             // From V1.8 on a line after the two formulas holds the DTU type and two execution
             // flags: "3 1 1" is type 3 with both flags on.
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
             // V1.15 ends the first line with "1 0.5 1": variable type, 0.5 of neglected friction
             // height, tip resistance counted. These are fields 15 to 17; V1.18 appends two more.
             const CFondationProf& f = p.FondationProf;
             EXPECT_TRUE(f.bTypeVariable);
             EXPECT_EQ(f.dHauteurFrottementNeglige, 0.5);
             EXPECT_TRUE(f.bResistancePointe);
             EXPECT_TRUE(f.bVerifierBeton);
             // The concrete line holds five of its eight numbers, "1 25 1 2 0". The reader must
             // accept that it stops early and supply the rest.
             EXPECT_EQ(f.dFc28, 25.0);
             EXPECT_EQ(f.nGroupeBetonDTU, 2);
             EXPECT_TRUE(f.bBetonStructural);
         }},
        {"Tarvane V1.18", false, "#PIEU\n12 1 1 0 0.6 11 0 0 0 5 2 1.75 2.4 0 1 0.5 1 0 1\nB\nB\n3 0 0\n16\n0 0\n",
         [](const CProjet& p) {
             EXPECT_FALSE(p.FondationProf.bEncastrementPorteur);
             EXPECT_TRUE(p.FondationProf.bVibrofoncage);
             // The line "16" stands between the DTU line and the concrete line "0 0". The order
             // depends on the version: in V1.15 the line at this place is the concrete one, so
             // testing by content instead of version would confuse the two.
             EXPECT_EQ(p.FondationProf.nTypeNF, 16);
             EXPECT_EQ(p.FondationProf.nTypeMicropieu, 0) << "second number of line 5 absent";
         }},
        // Type intervals before V1.18: reals, codes truncated.
        {"Tarvane V1.16", false, "#TYPEPIEUVAR\n1\n3.5 2.9 7.2\n",
         [](const CProjet& p) {
             const CFondationProf& f = p.FondationProf;
             EXPECT_EQ(f.nNbIntervalles, 1);
             EXPECT_EQ(f.dProfIntervalle[0], 3.5);
             // The conversion cuts the decimals and does not round: 2.9 gives 2 and 7.2 gives 7.
             EXPECT_EQ(f.nTypeIntervalleF62[0], 2);
             EXPECT_EQ(f.nTypeIntervalleDTU[0], 7);
             // The row has no third code before V1.18, where it grows to four whole numbers, so
             // the type is 0.
             EXPECT_EQ(f.nTypeIntervalleNF[0], 0);
         }},
        // A real far outside every list of types (1e20, which no int holds) is no type: -1.
        {"Tarvane V1.16", false, "#TYPEPIEUVAR\n1\n3.5 1e20 -1e20\n",
         [](const CProjet& p) {
             const CFondationProf& f = p.FondationProf;
             EXPECT_EQ(f.nNbIntervalles, 1);
             // Converting a real that does not fit to int is undefined behaviour in C++, so the
             // range must be tested before the decimals are cut. Both signs are tried, since each
             // end of the range needs its own test.
             EXPECT_EQ(f.nTypeIntervalleF62[0], -1);
             EXPECT_EQ(f.nTypeIntervalleDTU[0], -1);
         }},
        {"Tarvane V1.17", false, "#COMBINAISONS\n1.2 0.85 0.7 0.6\n",
         [](const CProjet& p) {
             const auto& c = p.FondationProf.aCharges;
             // The line gives four coefficients and may continue with four flags. From V1.18 on
             // there are five of each, so the fifth number is a flag in the older layout and a
             // coefficient in the newer one.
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
             // The file does contain layer lines, a count of 2 and one row, but a V1.12 layer list
             // is set aside whole. It is neither loaded nor reported as a list that ends too soon.
             EXPECT_EQ(p.FondationProf.vSolsFrottementNegatif[0].nNbCouches, 0);
         }},
        {"Tarvane V1.13", false, "#FROTNEG\n20 3 18 1 1.5 0 0 10 0 0 0 0\n2\n1 0.2 18\n2.5 0.25 19\n",
         [](const CProjet& p) {
             // The one list of these versions belongs to the first sounding, index 0. From V1.18
             // on the list comes after a number of soundings.
             const CSolsFn& layers = p.FondationProf.vSolsFrottementNegatif[0];
             EXPECT_EQ(layers.nNbCouches, 2);
             EXPECT_EQ(layers.dProfBas[1], 2.5);
             EXPECT_EQ(layers.dGamma[1], 19.0);
         }},
    });
}

// Covers the pile rows of a group, 19 fields up to V1.12, then 25, 28 and 30, and the load cases,
// six fixed ones up to V1.21 and an open list from V1.22.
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
             // The long-term modulus was inserted behind the short-term one in V1.13. On this
             // shorter row each field from the head link on therefore stands one place earlier
             // than in the newer layouts.
             EXPECT_EQ(pile.nLiaisonTete, 1);
             EXPECT_EQ(pile.nLiaisonPied, 2);
             EXPECT_EQ(g.vValeurPieu3[0], 0.5);
             EXPECT_EQ(pile.nTypeF62, 4);
             EXPECT_EQ(pile.dCoefReducPointe, 1.0);
             // False when the row does not say so, whereas the single pile in the Piles test is
             // true when its line lacks the field. The two defaults must not be merged.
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
             // The 25 fields of V1.13 end with the two reduction factors, 0.9 and 0.8. The bearing
             // layer flag, its depth and this flag follow from V1.16 on.
             EXPECT_FALSE(g.vPieux[0].bVibrofoncage);
             // One flag 0 for cases 1, 2, 3, 5, 6 (case 4 always long term): long term, factor 1.0.
             EXPECT_EQ(g.vTorseurs.size(), 6u);
             // The situation comes from the position among the six fixed cases: positions 1 to 6
             // give 0, 1, 2, 3, 4, 4, the last two sharing one situation.
             EXPECT_EQ(g.vnSituation, (std::vector<int>{0, 1, 2, 3, 4, 4}));
             // The stored option runs against the file's flag: 0 in the file gives option 1 with
             // factor 1.0, while 1 gives option 0 with factor 2.0, as the V1.21 case shows.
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
             // The NF type is one of the two fields V1.18 adds to reach 30, so a 28-field row
             // leaves it at 0.
             EXPECT_EQ(pile.nTypeNF, 0);
         }},
        // Six fixed cases: flags all 1, cases 1 and 3 exist.
        {"Tarvane V1.21", false,
         "#CHARGEGROUPEPIEUX\n1 1 1 1 1 1\n1 0 1 0 0 0\n10 0 3000 0 0 0\n1 1 1 1 1 1\n20 0 2500 0 0 0\n"
         "0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n",
         [](const CProjet& p) {
             const CGroupePieux& g = p.GroupePieux;
             // The second line says which cases exist, here the first and third. They move
             // together in the vectors but keep the situations of their original positions, 0 and
             // 2.
             EXPECT_EQ(g.vnSituation, (std::vector<int>{0, 2}));
             EXPECT_EQ(g.vnOptionCas, (std::vector<int>{0, 0}));
             EXPECT_EQ(g.vdValeurCas, (std::vector<double>{2.0, 2.0}));
             EXPECT_EQ(g.vbOptionCas, (std::vector<bool>{true, true}));
             // Six torsor lines are present even for cases that do not exist. The second is filled
             // with ones, so taking it for the second stored case would give 1 and not 2500.
             EXPECT_EQ(g.vTorseurs[1].dFz, 2500.0);
         }},
    });
}

// Covers the coefficients of variation, whose rows match the points of a sounding read earlier in
// the same fixture, and the display settings, where the older files leave values to defaults.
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
             // The four-field line stops at the settlement target. The capacity pair comes with
             // V0.2, so here the calculation is off and its target 0.
             EXPECT_EQ(s.nCalculCapacite, 0);
             EXPECT_EQ(s.dValeurCibleCapacite, 0.0);
         }},
        // One coefficient per line before V1.3 (the second 0); before V1.4 the penetrometer's second is 10.
        {"Tarvane V1.2", false,
         "#VALPRESSIOPROF\n1 0.5 2 0 0\n2 0.6 2 0 0\n#VALPENETROPROF\n1.0 5.0 2 3.5 1\n"
         "#APPRESSIOPROF\n0.1\n0.2\n#APPENETROPROF\n0.3\n",
         [](const CProjet& p) {
             const CStockApprProba& s = p.StockApprProba;
             // One coefficient per point: the two rows under #APPRESSIOPROF go with the two points
             // of #VALPRESSIOPROF and end up in one list, in the same order.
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
             // The three numbers do not fill the first three tables: 0.1 is for Pl, 0.3 for alpha
             // and 0.05 for nu. E and gamma are not on the row, and each gets a 0.0 so that its
             // list still has one entry for the point.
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
             // The five-number row begins with E, so 0.2 stands ahead of the 0.1 that opened the
             // older row. Gamma is likewise inserted before nu, as the 0.04.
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
             // V1.16 has two counted lists, points and times, then the depth. V1.17 puts a third
             // list, the consolidation targets, before the settings; read that way, 12.5 would be
             // taken for a count.
             EXPECT_TRUE(c.vConsolidationTargets.empty());
             EXPECT_EQ(c.dIntegrationDepth, 12.5);
             // This and the values below it are the settings that the single number 12.5 does not
             // cover. They are fixed defaults and must stay as they are for older files to give
             // the same calculation.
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
             // The settings line now has eight numbers, of which 120 is the third and the time
             // step 0.5 the seventh.
             EXPECT_EQ(c.nSettlementLayers, 120);
             EXPECT_EQ(c.dTimeStep, 0.5);
         }},
        // Method keys: a key switches its flag off; the seismic keys choose the one check that is on.
        {"Tarvane V1.4.8", false, "#CHMETHAFFICH\nbCpSemPressioGlissement\nbCpSemPressioSeismeCNJOG\ninconnu\n",
         [](const CProjet& p) {
             const CConfigSortie& c = p.ConfigSortie;
             // The two kinds of key work in opposite ways: naming bCpSemPressioGlissement makes
             // that flag false, while naming bCpSemPressioSeismeCNJOG makes that flag true and the
             // other seismic ones false. The unknown key in the last row must raise no issue.
             EXPECT_FALSE(c.bCpSemPressioGlissement);
             EXPECT_TRUE(c.bCpSemPressioRenversement);
             EXPECT_TRUE(c.bCpSemPressioSeismeCNJOG);
             EXPECT_FALSE(c.bCpSemPressioSeismeNFEN19985);
             EXPECT_FALSE(c.bCpSemPressioSeismePseudoStatique);
         }},
        {"Tarvane V1.4.8", false, "#CMOLLE\n3 4.5\n#QSCRAIES\n0.09\n",
         [](const CProjet& p) {
             // The line holds two depths and no flag; the presence of the section is what switches
             // the soft layer on.
             EXPECT_TRUE(p.DonneesGenerales.bCoucheMolle);
             EXPECT_EQ(p.DonneesGenerales.dProfHautCoucheMolle, 3.0);
             EXPECT_EQ(p.DonneesGenerales.dProfBasCoucheMolle, 4.5);
             EXPECT_EQ(p.DonneesGenerales.dQsCraies, 0.09);
         }},
    });
}

// Since a seismic key names the check that is on, a list without one cannot say that all are off.
// The writer uses a key of its own for that state, and this test takes it through writing and
// reading.
TEST(OlderVersions, AllSeismicChecksOffSurviveSaveAndReload)
{
    CProjet project = ResetProject();
    project.ConfigSortie.bCpSemPressioSeismeNFEN19985 = false;
    const std::string text = TextOf(WriteProjectFile(project));
    // Searching for keyword and key together, with the line feeds around them, shows that the key
    // is the first row of its section and fills the whole line.
    EXPECT_NE(text.find("#CHMETHAFFICH\nbCpSemPressioSeismeAucun\n"), std::string::npos)
        << "a line older readers skip as an unknown key";
    // Reading goes into another reset project, so the false flags below come from the file and not
    // from the object that was saved.
    CProjet read = ResetProject();
    ReadReport report;
    ReadProjectFile(read, WriteProjectFile(project), report);
    EXPECT_FALSE(read.ConfigSortie.bCpSemPressioSeismeNFEN19985);
    EXPECT_FALSE(read.ConfigSortie.bCpSemPressioSeismePseudoStatique);
    EXPECT_FALSE(read.ConfigSortie.bCpSemPressioSeismeCNJOG);
}

namespace {

// Line 1 of a file of version index `index`.
std::string HeaderOf(int index)
{
    // Indexes 0 to 3 are V0.0 to V0.3. The index gives the order of the versions, which the
    // numbers in the headers do not.
    if (index <= 3)
        return "Tarvane V0." + std::to_string(index);
    // Indexes 4 to 26 are V1.0 to V1.22: index 22 gives 22 - 4 = 18, so V1.18.
    if (index <= 26)
        return "Tarvane V1." + std::to_string(index - 4);
    // After V1.22 the indexes no longer follow the numbers: 27 is V1.25 and 28 is V1.4.8, the
    // newest here although its number looks older. Any index above 27 gives that last header, so a
    // new version needs a branch of its own.
    return index == 27 ? "Tarvane V1.25" : "Tarvane V1.4.8";
}

// Splits at blanks, and a run of several counts as one. Tabs are not separators here. An empty or
// blank line gives an empty list, because the first search already finds nothing.
std::vector<std::string> FieldsOf(const std::string& line)
{
    std::vector<std::string> fields;
    for (std::size_t p = line.find_first_not_of(' '); p != std::string::npos; p = line.find_first_not_of(' ', p)) {
        // The last field has no blank after it and find returns npos; the minimum turns that into
        // the end of the line. The next search then starts at the end, finds nothing and stops the
        // loop.
        const std::size_t end = std::min(line.find(' ', p), line.size());
        fields.push_back(line.substr(p, end - p));
        p = end;
    }
    return fields;
}

// The issues of reading `text`, but for the sections a fixture leaves out on purpose.
std::vector<ReadIssue> IssuesOf(const std::string& text, bool eightBit)
{
    CProjet project = ResetProject();
    ReadReport report;
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. It
    // also states a rule of the reader: a line with too few or too many fields is reported as an
    // issue, but the reading as a whole still returns kProjectReadOk.
    EXPECT_EQ(ReadProjectFile(project, eightBit ? EightBitFile(text) : Utf16File(text), report), kProjectReadOk);
    std::vector<ReadIssue> issues;
    // The issues keep the order in which the reader reported them; the layout test relies on this
    // when it looks at the first one.
    for (const ReadIssue& issue : report.issues)
        if (issue.kind != ReadIssue::MissingSection)
            issues.push_back(issue);
    return issues;
}

// Wraps the filtered issues in a report of their own, so that failure messages use the program's
// wording without the sections the fixture leaves out.
std::string Described(const std::vector<ReadIssue>& issues)
{
    ReadReport report;
    report.issues = issues;
    return DescribeDamagedFile("fixture", report);
}

} // namespace

// Each data line of each section, in each layout the file history gives, as its version wrote it: the
// line holds the fields that version writes, and those it may lack at its end (trailing fields that
// older versions did not write, such as a point's flag) keep their defaults unsaid. Read as it stands,
// cut down to those it must hold, in UTF-16 and 8-bit and as other sound writers and editors leave it,
// the file has no issue; one field fewer is reported at that line and section, and a field beyond
// those the reader takes is reported as not read.
TEST(OlderVersions, EachDataLineHoldsTheFieldsItsVersionWrites)
{
    // One data line under test, with the rest of its section around it so that a count or a
    // following line does not raise issues of its own. The number of fields written after '@' is a
    // limit as well: it is the full line of that version.
    struct Layout {
        int index;        // version index of the file: V1.k has 4 + k, V1.25 27, V1.4.8 28
        const char* body; // the sections; the line under test starts with '@'
        // May be lower than the number of fields written, when those at the end can be absent. It
        // is 0 for the V1.13 flag line of #CHARGEGROUPEPIEUX, which may be empty.
        int required;     // fields a line of that version must hold
        // Left at 0 in rows where the reader takes no more than is written; the loop below uses
        // the larger of the two. #APPENETROPROF in V1.3 needs it: one number is written, but the
        // reader accepts a second.
        int read = 0;     // fields the reader takes from it, when more than that version writes
    };
    // Many lines come in pairs on either side of a change, such as #VALTRAD at 22 and 23, required
    // 2 and then 3. When a layout changes, both neighbours need a row, or the reader could switch
    // one version too early or late.
    const Layout layouts[] = {
        // Module, entry mode, soundings.
        {28, "#MODULE\n@1\n", 1},
        {28, "#MODELESONDAGE\n@1 2.5\n", 2},
        {9, "#VALOEDO\n@1 2.5 0\nArgile\n1.5 0 18 0.02 0.2 0.8 1e-07 1e-07 1 1e-09 0.01 1 50 0.5 0\n", 3},
        {28, "#VALOEDO\n1 2.5 0\nArgile\n@1.5 0 18 0.02 0.2 0.8 1e-07 1e-07 1 1e-09 0.01 1 50 0.5 0\n", 15},
        {28, "#VALPRESSIO\n@1 2\n1 0.5 5 2 0\n", 2},
        {0, "#VALPRESSIO\n0 0\n@1 0.5 5 2 0\n2 0.6 6 2 1\n", 4},
        {27, "#VALPENETRO\n0 0\n@1 4.5 2 5.5 0\n", 4},
        {28, "#VALPENEDYN\n0 0\n@0.2 3.1 0 0 1\n", 5},
        {28, "#VALSPT\n0 0\n@1.5 12 0 0 0\n3 18 0 0 0\n", 5},
        {22, "#VALTRAD\n@1 0.25 0.75\n2 15 28 1 0\n", 2},
        {23, "#VALTRAD\n@1 0.25 0.75\n2 15 28 1 0\n", 3},
        {27, "#VALTRAD\n1 0.25 0.75\n@2 15 28 1 0\n", 4},
        {28, "#VALTRAD\n1 0.25 0.75\n@2 15 28 1 0\n", 5},
        // Kind 5 before V1.3 sets the third value and the flag aside, kind 6 before V1.4 the third value:
        // the lines hold them all the same.
        {0, "#VALPRESSIOPROF\n@2.0 0.5 1.2 0 0\n", 4},
        {6, "#VALPRESSIOPROF\n@2.0 0.5 1.2 0 0\n3 0.6 1.3 0 0\n", 4},
        {7, "#VALPRESSIOPROF\n@2.0 0.5 6.0 1.2 1\n", 4},
        {21, "#VALPRESSIOPROF\n@2.0 0.5 6.0 1.2 1\n", 4},
        {22, "#VALPRESSIOPROF\n1\n1\n@2.0 0.5 6.0 1.2 1\n", 4},
        {27, "#VALPRESSIOPROF\n1\n2\n@2.0 0.5 6.0 1.2 1\n3 0.6 7 1.2 0\n", 4},
        {28, "#VALPRESSIOPROF\n1\n1\n@2.0 0.5 6.0 1.2 1\n", 5},
        {0, "#VALPENETROPROF\n@1.0 5.0 2 3.5 1\n", 4},
        {7, "#VALPENETROPROF\n@1.0 5.0 2 3.5 1\n", 4},
        {8, "#VALPENETROPROF\n@1.0 5.0 2 1 1\n", 4},
        {22, "#VALPENETROPROF\n1\n1\n@1.0 5.0 2 1 1\n", 4},
        {28, "#VALPENETROPROF\n1\n1\n@1.0 5.0 2 1 1\n", 5},
        {21, "#VALIMPPROF\n@0 1.5 1 25 0 0\n", 6},
        {22, "#VALIMPPROF\n1\n1\n@0 1.5 1 25 0 0\n", 6},
        {28, "#VALIMPPENETEROPROF\n1\n1\n@0 1.5 1 25 0 0\n", 6},
        {9, "#VALPRESSIOCB\n@0 0\n1.0 0.3 3.5 0.5 18\n", 2},
        {9, "#VALPRESSIOCB\n0 0\n@1.0 0.3 3.5 0.5 18\n", 5},
        {10, "#VALPRESSIOCB\n0 0\n@1.0 0.3 3.5 0.5 18 0.8 1.2\n", 7},
        {13, "#VALPRESSIOCB\n0 0\n@1.0 0.3 3.5 0.5 18 0.8 1.2\n", 7},
        {14, "#VALPRESSIOCB\n0 0\n@1.0 0.3 3.5 0.5 18 0.8 1.2 1\n", 8},
        {28, "#VALPRESSIOCB\n0 0\n@1.0 0.3 3.5 0.5 18 0.8 1.2 1\n", 8},
        {28, "#VALIMPIR\n1\n@0 1.5 1 25 0 0\n", 6},
        {27, "#VALPRESSIOIR\n0 0\n@1 0.3 3 0.5 18 0.3 1 0\n", 5},
        {28, "#VALPRESSIOIR\n0 0\n@1 0.3 3 0.5 18 0.3 1 0\n", 8},
        {27, "#VALPRESSIOGROUPE\n0 0\n@1 0.7 7 2 0.5 18 0\n", 6},
        {28, "#VALPRESSIOGROUPE\n0 0\n@1 0.7 7 2 0.5 18 0\n", 7},
        {28, "#VALIMPGP\n@0 1.5 1 25 0 0\n", 6},
        {27, "#VALTRADPROF\n@2 15 28 1 0.5 0\n", 5},
        {28, "#VALTRADPROF\n@2 15 28 1 0.5 0\n", 6},
        // Footing, loads, soil, configuration, embankment, stone columns, inclusion, pile group.
        {0, "#FONDATION\n@1.5 1 2 3 250 10\n#DEBLAI\n0.5\n", 6},
        {0, "#FONDATION\n1.5 1 2 3 250 10\n#DEBLAI\n@0.5\n#EXCENTR\n0.1 0.2\n", 1},
        {0, "#FONDATION\n1.5 1 2 3 250 10\n#EXCENTR\n@0.1 0.2\n", 2},
        {1, "#FONDATION\n@1.5 0 2 2 300 5 1.8\n", 7},
        {2, "#FONDATION\n@1.5 0 2 2 300 5 1.8\n", 7},
        {3, "#FONDATION\n@1.5 0 2 2 300 99 5 1.8 0\n", 9},
        {22, "#FONDATION\n@1.5 0 2 2 300 99 5 1.8 0\n", 9},
        {23, "#FONDATION\n@1.2 2 3 3 1.4 1 0.05\n", 7},
        {28, "#FONDATION\n@1.2 2 3 3 1.4 1 0.05\n", 7},
        {25, "#CHARGEFONDATION\n2\n@0 500 5 0.1 0.2 0 0\n1 700 5 0.1 0.2 1 3\n", 7},
        {26, "#CHARGEFONDATION\n@1 2\n1 500 5 0.1 0.2 1 4 75.5\n1.5 0 500 0 2.25 1\n", 2},
        {26, "#CHARGEFONDATION\n1 2\n@1 500 5 0.1 0.2 1 4 75.5\n1.5 0 500 0 2.25 1\n", 8},
        {28, "#CHARGEFONDATION\n1 2\n1 500 5 0.1 0.2 1 4 75.5\n@1.5 0 500 0 2.25 1\n", 6},
        {28, "#RADIER\n@1 0 20000 30000 1000 0 0.3 0.5 0.1 0.2\n", 10},
        {8, "#CHCOLBAL\n@120.5 7\n", 2},
        {9, "#CHCOLBAL\n@120.5\n", 1},
        {28, "#ENCFORMPORT\n@0.5\n#NAPPE\n2.5\n", 1},
        {28, "#NAPPE\n@2.5\n", 1},
        {28, "#DEFORCE\n@1.25\n#PROFLIMITE\n8\n", 1},
        {28, "#PROFLIMITE\n@8\n", 1},
        {10, "#TALUS\n@10 3\n", 2},
        {11, "#TALUS\n@10 3 1\n", 3},
        {26, "#TALUS\n@10 3 1\n", 3},
        {27, "#TALUS\n@12 2.5 1 1 1\n", 5},
        {28, "#TRADSEMELLE\n@10 30\n#OEDEOSEMELLE\n15 0.33\n", 2},
        {28, "#OEDEOSEMELLE\n@15 0.33\n", 2},
        {28, "#MODECALCEC7PROF\n@1 2.5\n", 2},
        {22, "#SOL\n@19.5 2 0.5 1\n", 4},
        {23, "#SOL\n@19.5 2 0.5 1 18 1 3.5\n", 7},
        {28, "#SISMIQUE\n@0 10 30 9.81 1.6 1 0.5 1 1.35 0.9 20 2\n", 12},
        {28, "#COEFFSECUPARTIEL\n@1 1.1 1.15 1.15 1.2 1.5 1.3 1.3 1.15 1 1 1.15 1 1 0.9 1.1 1.1 1.5\n", 18},
        {28, "#PIEULIMITERS\n@1 10 30 10 0\n", 5},
        {28, "#SOLCOLBAL\n@1 2 3 4 5 6 7 8\n9 10 11 12 13\n", 8},
        {28, "#SOLCOLBAL\n1 2 3 4 5 6 7 8\n@9 10 11 12 13\n", 5},
        {28, "#ESSAIS\n@0\n", 1},
        {17, "#CONFSORTIES\n@1 0 1 2\n3.5 2 1 0.5 0.25 0.5\nA\nB\n5\n", 4},
        {18, "#CONFSORTIES\n@0 0 0 0 12 2\n1 2 3 4 5 0.5\nA\nB\n5\n", 6},
        {14, "#CONFSORTIES\n0 0 0 0\n@1 2 3 4 5\nA\nB\n5\n", 5},
        {15, "#CONFSORTIES\n0 0 0 0\n@1 2 3 4 5 0.5\nA\nB\n5\n", 6},
        {12, "#CONFSORTIES\n0 0 0 0\n1 2 3 4 5\nA\nB\n@5\n", 1},
        {28, "#SFSERIE\n@1\n#QUSERIE\n5\n", 1},
        {28, "#QUSERIE\n@5\n", 1},
        {17, "#REMBLAI\n@1 12 45 20 5 0.5 8\n", 7},
        {18, "#REMBLAI\n@1 10 30 19 4 0 6 1 15 7.5\n", 10},
        {19, "#REMBLAI\n@1 10 30 19 4 0 6 1 15 7.5\n", 10},
        {20, "#REMBLAI\n@1 0 0 1\n12 30 5 20 0.5 0 0 8\n"
             "4 50 4 50 4 50 4 50 4 0 4 0 4 0 4 0\n0 0 0 0 0 0\n1 10 0 0\n", 4},
        {28, "#REMBLAI\n1 0 0 1\n@12 30 5 20 0.5 0 0 8\n"
             "4 50 4 50 4 50 4 50 4 0 4 0 4 0 4 0\n0 0 0 0 0 0\n1 10 0 0\n", 8},
        {28, "#REMBLAI\n1 0 0 1\n12 30 5 20 0.5 0 0 8\n"
             "@4 50 4 50 4 50 4 50 4 0 4 0 4 0 4 0\n0 0 0 0 0 0\n1 10 0 0\n", 16},
        {28, "#REMBLAI\n1 0 0 1\n12 30 5 20 0.5 0 0 8\n"
             "4 50 4 50 4 50 4 50 4 0 4 0 4 0 4 0\n@0 0 0 0 0 0\n1 10 0 0\n", 6},
        {28, "#REMBLAI\n1 0 0 1\n12 30 5 20 0.5 0 0 8\n"
             "4 50 4 50 4 50 4 50 4 0 4 0 4 0 4 0\n0 0 0 0 0 0\n@1 10 0 0\n", 4},
        {8, "#COLBAL\n@38 6 0.3 0.8 5 21 90\n", 7},
        {9, "#COLBAL\n@40 0.5 0.33 0.8 0.6 7.5 21.5 95 2 2.2\n", 10},
        {14, "#COLBAL\n@40 0.5 0.33 0.8 0.6 7.5 21.5 95 2 2.2\n0 1.5 0.33 2 3 6 1 5\n", 10},
        {10, "#COLBAL\n40 0.5 0.33 0.8 0.6 7.5 21.5 95 2 2.2\n@0 1.5 0.33 2 3 6 1 5\n", 8},
        {15, "#COLBAL\n@40 0.5 9 0.33 0.8 0.6 7.5 21.5 95 2 2.2\n1 1.5 0.33 2 3 6 1 5\n", 11},
        {28, "#COLBAL\n40 0.5 9 0.33 0.8 0.6 7.5 21.5 95 2 2.2\n@1 1.5 0.33 2 3 6 1 5\n", 8},
        {27, "#INCLURIG\n@10 0 0.5 8 0 0 0 0 1 0 0 1 0 0\npi*(B/2)^2\npi*B\n0 0\n"
             "2 2 50 2 0 0.5 20 1 20 0.5 0.3 0 0 0 1 10 30 0 2 2\n", 14},
        {28, "#INCLURIG\n10 0 0.5 8 0 0 0 0 1 0 0 1 0 0\npi*(B/2)^2\npi*B\n@0 0\n"
             "2 2 50 2 0 0.5 20 1 20 0.5 0.3 0 0 0 1 10 30 0 2 2\n", 2},
        {28, "#INCLURIG\n10 0 0.5 8 0 0 0 0 1 0 0 1 0 0\npi*(B/2)^2\npi*B\n0 0\n"
             "@2 2 50 2 0 0.5 20 1 20 0.5 0.3 0 0 0 1 10 30 0 2 2\n", 20},
        {28, "#TYPEIRVAR\n1\n@0 1 2 3\n", 4},
        {28, "#MODYOUNGIR\n1\n@0.00000 20000\n", 2},
        {28, "#DISCBIR\n@8.5\n1.2*B\n", 1},
        {28, "#IRKTANDELTA\n1\n@3 0.2 18\n", 3},
        {28, "#GROUPEPIEUX\n@1.5 25 1 4 6 1.2 0 0 0 1\n", 10},
        {16, "#GROUPEPIEUX\n1.5 25 1 4 6 1.2 0 0 0 1\n@1.2 0.6 90 0 12 0 0.6 0.6 0 636172.5 636172.5 1272345 30000 1 2 "
             "0.5 1 0.25 4\n", 19},
        {17, "#GROUPEPIEUX\n1.5 25 1 4 6 1.2 0 0 0 1\n"
             "@1.2 0.6 90 0 12 0 0.6 0.6 0 636172.5 636172.5 1272345 30000 10000 "
             "1 2 0.5 1 0.25 4 1 0 1 0.9 0.8\n", 25},
        {19, "#GROUPEPIEUX\n1.5 25 1 4 6 1.2 0 0 0 1\n"
             "@1.2 0.6 90 0 12 0 0.6 0.6 0 636172.5 636172.5 1272345 30000 10000 "
             "1 2 0.5 1 0.25 4 1 0 1 0.9 0.8\n", 25},
        {20, "#GROUPEPIEUX\n1.5 25 1 4 6 1.2 0 0 0 1\n"
             "@1.2 0.6 90 0 12 0 0.6 0.6 0 636172.5 636172.5 1272345 30000 10000 "
             "1 2 0.5 1 0.25 4 1 0 1 0.9 0.8 1 2.5 1\n", 28},
        {21, "#GROUPEPIEUX\n1.5 25 1 4 6 1.2 0 0 0 1\n"
             "@1.2 0.6 90 0 12 0 0.6 0.6 0 636172.5 636172.5 1272345 30000 10000 "
             "1 2 0.5 1 0.25 4 1 0 1 0.9 0.8 1 2.5 1\n", 28},
        {22, "#GROUPEPIEUX\n1.5 25 1 4 6 1.2 0 0 0 1\n"
             "@1.2 0.6 90 0 12 0 0.6 0.6 0 636172.5 636172.5 1272345 30000 10000 "
             "1 2 0.5 1 0.25 4 1 0 1 0.9 0.8 1 2.5 1 0 0\n", 30},
        {28, "#GROUPEPIEUX\n1.5 25 1 4 6 1.2 0 0 0 1\n"
             "@1.2 0.6 90 0 12 0 0.6 0.6 0 636172.5 636172.5 1272345 30000 10000 "
             "1 2 0.5 1 0.25 4 1 0 1 0.9 0.8 1 2.5 1 0 0\n", 30},
        // Probabilistic data.
        {1, "#APPRPROBA\n@1 0.05 1 0.5\n", 4},
        {2, "#APPRPROBA\n@1 0.05 1 0.5 0 0.9\n", 6},
        {28, "#APPRESSIO\n@0.1 0.2 0.3\n", 3},
        {28, "#APPENETRO\n@0.1 0.2\n", 2},
        {28, "#APPENEDYN\n@0.1\n0.2\n", 1},
        {28, "#APSPT\n@0.1\n0.2\n", 1},
        {28, "#APTRAD\n@0.1 0.2 0.3\n", 3},
        {6, "#APPRESSIOPROF\n@0.1\n0.2\n", 1},
        {7, "#APPRESSIOPROF\n@0.1 0.2\n", 2},
        {21, "#APPRESSIOPROF\n@0.1 0.2\n", 2},
        {22, "#APPRESSIOPROF\n1\n1\n@0.1 0.2\n", 2},
        {28, "#APPRESSIOPROF\n1\n1\n@0.1 0.2\n", 2},
        // Before V1.4 one number, the second being 10.0; from V1.4 on both.
        {7, "#APPENETROPROF\n@0.3\n0.4\n", 1, 2},
        {8, "#APPENETROPROF\n@0.3 12\n", 2},
        {21, "#APPENETROPROF\n@0.3 12\n", 2},
        {22, "#APPENETROPROF\n1\n1\n@0.3 12\n", 2},
        {27, "#APPENETROPROF\n1\n1\n@0.3 12\n", 2},
        {28, "#APPENETROPROF\n1\n1\n@0.3 12\n", 2},
        {28, "#APPRESSIOCB\n@0.1 0.01 2 1 0.5 0.1\n0.1 0.2 0.3 0.4 0.5\n", 6},
        {28, "#APPRESSIOCB\n0.1 0.01 2 1 0.5 0.1\n@0.1 0.2 0.3 0.4 0.5\n", 5},
        {27, "#APPRESSIOIR\n0.07\n@0.1 0.3 0.05\n", 3},
        {28, "#APPRESSIOIR\n@0.07\n0.2 0.1 0.3 0.04 0.05\n", 1},
        {28, "#APPRESSIOIR\n0.07\n@0.2 0.1 0.3 0.04 0.05\n", 5},
        {28, "#APTRADPROF\n@0.1 0.2\n", 2},
        // Piles.
        {28, "#CMOLLE\n@3 4.5\n", 2},
        {5, "#PIEU\n@0.2827 12.0 1.885 0.9 0.8 1.5 0.6 1 0 1 3\n", 11},
        {6, "#PIEU\n@12 1 1 0 0.6 11 0 0 0 5\nB*B\n4*B\n", 10},
        {11, "#PIEU\n@12 1 1 0 0.6 11 0 0 0 5\nB*B\n4*B\n", 10},
        {12, "#PIEU\n@12 1 1 0 0.6 11 0 0 0 5 2 1.75\nB\nB\n3 1 1\n", 12},
        {12, "#PIEU\n12 1 1 0 0.6 11 0 0 0 5 2 1.75\nB\nB\n@3 1 1\n", 3},
        {13, "#PIEU\n@12 1 1 0 0.6 11 0 0 0 5 2 1.75 2.4 0\nB\nB\n3 0 0\n", 14},
        {14, "#PIEU\n@12 1 1 0 0.6 11 0 0 0 5 2 1.75 2.4 0 1\nB\nB\n3 0 0\n", 15},
        {15, "#PIEU\n@12 1 1 0 0.6 11 0 0 0 5 2 1.75 2.4 0 1\nB\nB\n3 0 0\n", 15},
        {16, "#PIEU\n@12 1 1 0 0.6 11 0 0 0 5 2 1.75 2.4 0 1 0.5 1\nB\nB\n3 0 0\n", 17},
        {19, "#PIEU\n12 1 1 0 0.6 11 0 0 0 5 2 1.75 2.4 0 1 0.5 1\nB\nB\n3 0 0\n@1 25 1 2 0 3 1 0\n", 2},
        {20, "#PIEU\n@12 1 1 0 0.6 11 0 0 0 5 2 1.75 2.4 0 1 0.5 1\nB\nB\n3 0 0\n1 25 1 2 0 3 1 0\n", 17},
        {21, "#PIEU\n@12 1 1 0 0.6 11 0 0 0 5 2 1.75 2.4 0 1 0.5 1 0 1\nB\nB\n3 0 0\n1 25 1 2 0 3 1 0\n", 19},
        {22, "#PIEU\n12 1 1 0 0.6 11 0 0 0 5 2 1.75 2.4 0 1 0.5 1 0 1\nB\nB\n3 0 0\n@16 1\n1 25 1 2 0 3 1 0\n", 1},
        {27, "#PIEU\n12 1 1 0 0.6 11 0 0 0 5 2 1.75 2.4 0 1 0.5 1 0 1\nB\nB\n3 0 0\n16 1\n@1 25 1 2 0 3 1 0\n", 2},
        {28, "#PIEU\n12 1 1 0 0.6 11 0 0 0 5 2 1.75 2.4 0 1 0.5 1 0 1\nB\nB\n3 0 0\n@16 1\n1 25 1 2 0 3 1 0\n", 2},
        {28, "#PIEU\n12 1 1 0 0.6 11 0 0 0 5 2 1.75 2.4 0 1 0.5 1 0 1\nB\nB\n3 0 0\n16 1\n@1 25 1 2 0 3 1 0\n", 8},
        {28, "#PIEUISOLE\n@1 2 100 100 0.5 0.3 200 30000 10000 1 0 0 0\n", 13},
        {27, "#CHARGEPIEUISOLE\n1\n@0 0 500 0 0 0 0 0 1 2\n", 9},
        {28, "#CHARGEPIEUISOLE\n1\n@0 0 500 0 0 0 0 0 1 2\n", 10},
        {28, "#DEPPIEUISOLE\n1\nCas 1\n@5 20 3 20 2 10 15 0.5 0.25 1 0\n0 1 0 1 0 0 0 0 0 0 0\n1.0 0.5\n", 11},
        {28, "#DEPPIEUISOLE\n1\nCas 1\n5 20 3 20 2 10 15 0.5 0.25 1 0\n@0 1 0 1 0 0 0 0 0 0 0\n1.0 0.5\n", 11},
        {28, "#DEPPIEUISOLE\n1\nCas 1\n5 20 3 20 2 10 15 0.5 0.25 1 0\n0 1 0 1 0 0 0 0 0 0 0\n@1.0 0.5\n", 2},
        {21, "#TYPEPIEUVAR\n1\n@3.5 2.9 7.2\n", 3},
        {22, "#TYPEPIEUVAR\n1\n@3.5 2 7 1\n", 4},
        {27, "#CHARGEFONDPROF\n@500 1 0\n", 1},
        {28, "#CHARGEFONDPROF\n@500 1 0\n", 3},
        {21, "#COMBINAISONS\n@1.2 0.85 0.7 0.6 1 1 1 1\n", 4},
        {22, "#COMBINAISONS\n@1.2 0.85 0.7 0.6 0.5 1 1 1 1 0\n", 5},
        {27, "#COMBINAISONSMIN\n@1.2 0.85 0.7 0.6 0.5 1 1 1 1 0\n", 5},
        {28, "#COMBINAISONSMIN\n@1.2 0.85 0.7 0.6 0.5 1 1 1 1 0\n", 10},
        {28, "#QSCRAIES\n@0.09\n", 1},
        {17, "#CHARGEGROUPEPIEUX\n@0\n1 1 1 1 1 1\n0 0 3000 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n"
             "0 0 0 0 0 0\n0 0 0 0 0 0\n", 0},
        {18, "#CHARGEGROUPEPIEUX\n@1 1 1 1 1 1\n1 0 1 0 0 0\n10 0 3000 0 0 0\n0 0 0 0 0 0\n20 0 2500 0 0 0\n"
             "0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n", 6},
        {25, "#CHARGEGROUPEPIEUX\n1 1 1 1 1 1\n@1 0 1 0 0 0\n10 0 3000 0 0 0\n0 0 0 0 0 0\n20 0 2500 0 0 0\n"
             "0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n", 6},
        {25, "#CHARGEGROUPEPIEUX\n1 1 1 1 1 1\n1 0 1 0 0 0\n10 0 3000 0 0 0\n0 0 0 0 0 0\n20 0 2500 0 0 0\n"
             "0 0 0 0 0 0\n0 0 0 0 0 0\n@0 0 0 0 0 0\n", 6},
        {26, "#CHARGEGROUPEPIEUX\n1\n@0 0 1 2 0 0 3000 0 0 0\n", 10},
        {28, "#MODYOUNG\n2\n@0 20000\n5 25000\n", 2},
        {28, "#DISCBPROF\n@8.5\n1.2*B\n", 1},
        {16, "#FROTNEG\n@20 3 18 1 1.5 0 0 10 0 0 0 0\n", 12},
        {17, "#FROTNEG\n20 3 18 1 1.5 0 0 10 0 0 0 0\n2\n@1 0.2 18\n2.5 0.25 19\n", 3},
        {21, "#FROTNEG\n@20 3 18 1 1.5 0 0 10 0 0 0 0\n1\n1 0.2 18\n", 12},
        {22, "#FROTNEG\n@20 3 18 1 1.5 0 0 10 0 0 0 0 1\n1\n1 0.2 18\n", 13},
        {28, "#FROTNEG\n20 3 18 1 1.5 0 0 10 0 0 0 0 1\n1\n@1 0.2 18\n", 3},
        // Display and calculation settings.
        {28, "#CHFEUILLESSORTIE\n@1 0 1 1\n1;2\n3\n", 4},
        {20, "#CFGTASSREMB\n1\n@5 0\n1\n30 2\n12.5\n", 2},
        {20, "#CFGTASSREMB\n1\n5 0\n1\n@30 2\n12.5\n", 2},
        {20, "#CFGTASSREMB\n1\n5 0\n1\n30 2\n@12.5\n", 1},
        {21, "#CFGTASSREMB\n0\n0\n1\n@90 1\n12.5 30 120 1 98 0 0.5 3\n", 2},
        {21, "#CFGTASSREMB\n0\n0\n1\n90 1\n@12.5 30 120 1 98 0 0.5 3\n", 8},
        {28, "#CFGTASSISO\n@50 50 21 0\n", 4},
        {28, "#CFGTASSISO\n50 50 21 1\n@0 ff00\n", 2},
        {28, "#CFGCALCREF\n@1\n", 1},
    };
    for (const Layout& layout : layouts) {
        const std::string body = layout.body;
        // The first '@' marks the line, so no text before it may contain one. Each body must have
        // the mark and a line feed after the marked line, since neither search is checked.
        const std::size_t start = body.find('@');
        const std::size_t end = body.find('\n', start);
        // Holds all text up to the marked line. The part kept in `after` starts with that line's
        // own line feed, so a rebuilt line is ended properly whatever its number of fields.
        const std::string before = HeaderOf(layout.index) + "\n" + body.substr(0, start);
        const std::string after = body.substr(end);
        const std::size_t keywordStart = before.rfind("\n#") + 1;
        const std::string keyword = before.substr(keywordStart, before.find('\n', keywordStart) - keywordStart);
        // Lines count from 1, the header included. In the V0.0 #DEBLAI row four line feeds come
        // before the mark, so the tested line is 1 + 4 = 5.
        const int line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
        const std::vector<std::string> written = FieldsOf(body.substr(start + 1, end - start - 1));
        const int held = static_cast<int>(written.size());
        // The limit for extra fields is what the reader takes, not what was written: for
        // #APPENETROPROF in V1.3 the larger of 1 and 2 is 2.
        const int read = std::max(held, layout.read);
        SCOPED_TRACE(HeaderOf(layout.index) + ", " + keyword + ", line " + std::to_string(line) + ": \"" +
                     body.substr(start + 1, end - start - 1) + "\"");
        // Checks the table row itself: a required number above the fields written would leave the
        // loop below with nothing to try. The ASSERT ends the whole test, so later rows are not
        // run.
        ASSERT_LE(layout.required, held);
        // The file with the line under test holding its first `count` fields, then "7" for those beyond.
        const auto fileWith = [&](int count) {
            // With "10 3 1" written, a count of 2 gives "10 3" and a count of 4 gives "10 3 1 7".
            // A count of 0 leaves the text empty and so produces an empty line.
            std::string text;
            for (int k = 0; k < count; ++k)
                text += (k == 0 ? "" : " ") + (k < held ? written[static_cast<std::size_t>(k)] : std::string("7"));
            return before + text + after;
        };
        // Tries each length from the shortest allowed to the full line, in both encodings. For
        // #VALTRAD at index 22 these are lengths 2 and 3, and neither may raise an issue.
        for (int count = layout.required; count <= held; ++count)
            for (const bool eightBit : {false, true}) {
                const std::vector<ReadIssue> issues = IssuesOf(fileWith(count), eightBit);
                EXPECT_TRUE(issues.empty()) << count << " fields, " << (eightBit ? "8-bit" : "UTF-16") << "\n"
                                            << Described(issues);
            }
        // The variants of other writers are made from the full line alone; the shortened ones
        // above are read just as they stand.
        for (const TextVariant& variant : SoundVariants(fileWith(held)))
            for (const bool eightBit : {false, true}) {
                const std::vector<ReadIssue> issues = IssuesOf(variant.text, eightBit);
                EXPECT_TRUE(issues.empty()) << variant.what << ", " << (eightBit ? "8-bit" : "UTF-16") << "\n"
                                            << Described(issues);
            }
        // One field below the minimum must be noticed. Where nothing is required there is no
        // shorter line, so that step gives an empty list and the check after it lets it pass.
        const std::vector<ReadIssue> cut = layout.required > 0 ? IssuesOf(fileWith(layout.required - 1), false)
                                                               : std::vector<ReadIssue>{};
        EXPECT_TRUE(layout.required == 0 || !cut.empty()) << layout.required - 1 << " fields read without a word";
        if (!cut.empty()) {
            // Just the first issue is examined, because a damaged line can lead to further issues
            // on the lines after it.
            const ReadIssue& issue = cut.front();
            EXPECT_EQ(issue.line, line);
            EXPECT_EQ(issue.keyword, keyword);
            // An open list's row left empty is an empty line among its rows.
            if (layout.required > 1 || issue.kind != ReadIssue::BlankLine) {
                // With one field required, the shortened line is empty, and in an open list the
                // reader may report a blank line instead; the condition above lets that pass. In
                // all other cases the kind must be FieldsMissing.
                EXPECT_EQ(issue.kind, ReadIssue::FieldsMissing) << Described(cut);
                // The field named is the first one absent, counted from 1. For #TALUS in V1.7,
                // which needs three, "10 3" must report field 3, and the value gives the number
                // required, also 3.
                EXPECT_EQ(issue.field, layout.required);
                EXPECT_EQ(issue.value, layout.required);
            }
        }
        // One field beyond what the reader takes. For #APPENETROPROF in V1.3 the line becomes "0.3
        // 7 7": the second field is accepted and the third must be reported.
        const std::vector<ReadIssue> longer = IssuesOf(fileWith(read + 1), false);
        EXPECT_FALSE(longer.empty()) << "a field beyond those read is not said";
        if (!longer.empty()) {
            const ReadIssue& issue = longer.front();
            EXPECT_EQ(issue.kind, ReadIssue::ExtraFields) << Described(longer);
            EXPECT_EQ(issue.line, line);
            EXPECT_EQ(issue.keyword, keyword);
            // The first field not read and the number of fields taken go together: for "10 3 1 7"
            // under #TALUS in V1.7 they are field 4 and limit 3.
            EXPECT_EQ(issue.field, read + 1);
            EXPECT_EQ(issue.limit, read);
        }
    }
}
