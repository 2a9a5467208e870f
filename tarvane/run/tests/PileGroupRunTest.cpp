// The pile-group and single laterally loaded pile runs from a project file to the results file: the
// sample projects of a group of piles under a rigid cap and of a single pile under lateral loads
// (examples/projects/groupe-pieux.tvx and pieu-transversal.tvx, made by MakeProject below from the
// sample pile project), and variants built from it, saved, opened again and computed as the command
// does.

#include "platform/core/Process.h"
#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/CalculFondProf.h"
#include "tarvane/calc/pilegroup/LateralEngine.h"
#include "tarvane/document/GeneratedFiles.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/export/ExportTable.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/GroupePieux.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/ProgramFolders.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/run/ConsoleRunHost.h"
#include "tarvane/run/ContourPicture.h"
#include "tarvane/run/PileGroupRun.h"
#include "tarvane/run/tests/RunTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

namespace fs = std::filesystem;
using namespace runtest;

namespace {

long LineCount(const std::string& text)
{
    return static_cast<long>(std::count(text.begin(), text.end(), '\n'));
}

// A scratch folder; the French texts loaded, so that messages and headings are checked as shown.
struct Folder {
    fs::path path;
    explicit Folder(const std::string& name)
    {
        EXPECT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, SourceDir()));
        EXPECT_TRUE(LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, SourceDir()));
        path = fs::temp_directory_path() / ("tarvane_groups_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
};

// A bored concrete pile of 10 m, diameter 0.6 m, Fascicule 62 type 1, vertical unless told.
CLignePieu GroupPile(double x, double y)
{
    CLignePieu row;
    row.position = CPointReel(x, y, 0.0);
    row.dLongueur = 10.0;
    row.dDiametre = 0.6;
    row.dIw = row.dIv = 636172.5; // pi d^4 / 64 in cm4
    row.dIt = 2.0 * 636172.5;
    row.dEyCourtTerme = 30000.0;
    row.dEyLongTerme = 10000.0;
    row.dSection3 = 1.0;
    row.dSection4 = 0.2;
    row.nTypeF62 = 1;
    return row;
}

// The sample pile project (a pressuremeter sounding Pl = 0.8 + 0.1 z MPa, E = 8 + z MPa from 0 to
// 20 m) turned into structure `structure` with the sounding as the pile-group sounding (alpha 0.5,
// formation 1, Pf = Pl / 2), edited by `edit`, saved as `name` in `folder`.
template <typename Edit>
fs::path MakeProject(const fs::path& folder, const std::string& name, int structure, Edit edit)
{
    CProjet project;
    ScopedCurrentProject current(project);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CTarvaneDoc document;
    EXPECT_TRUE(document.OnOpenDocument(SourceDir() / "examples" / "projects" / "pieu-pressio.tvx"));
    const CValPressio pile = g_DonneesGenerales.GetSoundings(5).at(0);
    CValPressio sounding;
    for (int k = 0; k < pile.Count(); ++k) {
        const double pl = pile.GetValueAtPoint(k, 1);
        sounding.AddPoint5(pile.vProfondeur[static_cast<std::size_t>(k)], pl, pile.GetValueAtPoint(k, 2), 0.5, 1.0,
                           0.5 * pl);
    }
    sounding.bValeurUniforme = false;
    g_DonneesGenerales.GetSoundings(10) = {sounding};
    g_currentSounding[10] = 0;
    g_ConfigSortie.g_foundationKind = structure;
    g_ConfigSortie.g_testKind = 0;
    g_ConfigSortie.g_standard = 3;
    g_ConfigSortie.g_calcKind = 0;
    edit();
    const fs::path file = folder / name;
    EXPECT_TRUE(document.OnSaveDocument(file));
    return file;
}

// The shares of the piles in the group's axes add up to the case torsor, forces and moments (each
// share is rounded to 3 decimals).
void ExpectEquilibrium(const CResultatsGroupePieux& r, const CTorseur& t)
{
    const auto components = [](const CTorseur& c) {
        return std::array<double, 6>{c.dFx, c.dFy, c.dFz, c.dMx, c.dMy, c.dMz};
    };
    std::array<double, 6> sum{};
    for (const CTorseur& share : r.vTorseursTete2)
        for (std::size_t j = 0; j < 6; ++j)
            sum[j] += components(share)[j];
    const double tolerance = 0.0005 * static_cast<double>(r.vTorseursTete2.size()) + 1e-9;
    for (std::size_t j = 0; j < 6; ++j)
        EXPECT_NEAR(sum[j], components(t)[j], tolerance) << "component " << j;
}

} // namespace

TEST(PileGroupRun, SymmetricGroupFromItsProjectFileToResultsAndTables)
{
    // Four piles at (+-1.5, +-1.5) m (GroupPile), a centred vertical load of 2000 kN (fundamental ULS),
    // then 1600 kN with horizontal forces (60, -40) kN and moments (80, -120) kN.m (characteristic SLS).
    Folder folder("group");
    const fs::path file = folder.path / "groupe.tvx";
    fs::copy_file(SourceDir() / "examples" / "projects" / "groupe-pieux.tvx", file);
    ProjectRun run(file);
    ASSERT_EQ(g_GroupePieux.nNbPieux, 4);
    ASSERT_EQ(g_GroupePieux.vTorseurs.size(), 2u);
    ASSERT_EQ(g_GroupePieux.vTorseurs[0].dFz, 2000.0);
    ASSERT_TRUE(run.ok) << ::testing::PrintToString(run.messages.ShownIds());
    EXPECT_TRUE(run.messages.Shown().empty()) << ::testing::PrintToString(run.messages.ShownIds());
    EXPECT_EQ(run.host.resultMode, 1);
    EXPECT_FALSE(g_FeuilleResultat.bGroupeNonConverge);
    EXPECT_GE(g_FeuilleResultat.nIterationsGroupe, 2) << "the first pass is never its own check";
    ASSERT_EQ(g_FeuilleResultat.vResultatsGroupePieux.size(), 2u);
    // Four equal piles symmetric about the load: 2000 / 4 = 500 kN along each pile's axis.
    const CResultatsGroupePieux& centred = g_FeuilleResultat.vResultatsGroupePieux[0];
    ASSERT_EQ(centred.vTorseursTete.size(), 4u);
    for (const CTorseur& t : centred.vTorseursTete) {
        EXPECT_NEAR(t.dFx, 500.0, 0.01);
        EXPECT_NEAR(t.dFy, 0.0, 0.01);
        EXPECT_NEAR(t.dFz, 0.0, 0.01);
    }
    for (std::size_t c = 0; c < 2; ++c)
        ExpectEquilibrium(g_FeuilleResultat.vResultatsGroupePieux[c], g_GroupePieux.vTorseurs[c]);
    // Resistances of every pile for each case's limit state; the four piles are alike.
    ASSERT_EQ(g_FeuilleResultat.vvRcPieuCas.size(), 2u);
    EXPECT_GT(g_FeuilleResultat.vvRcPieuCas[0][0], 0.0);
    EXPECT_EQ(g_FeuilleResultat.vvRcPieuCas[0][0], g_FeuilleResultat.vvRcPieuCas[0][3]);
    // Toe depths derived for the pages: length below the cap.
    EXPECT_DOUBLE_EQ(g_GroupePieux.vPieux[0].dProfBase, g_GroupePieux.dProfondeurBase + 10.0);
    // One note page per case and pile; the results file has no block for a group.
    EXPECT_EQ(run.host.NotePages(), 8);
    EXPECT_EQ(Bytes(folder.path / "groupe.res"), "");
    // Export: the sounding, then per case the pile matrices, the cap matrix and one table per pile.
    EXPECT_EQ(run.host.Tables().tables.size(), 1u + 2u * (1u + 1u + 4u));
    fs::path csv;
    ASSERT_TRUE(run.host.WriteCsv(file, &csv));
    EXPECT_EQ(csv, folder.path / "groupe.csv");
    EXPECT_FALSE(Bytes(csv).empty());
}

TEST(PileGroupRun, PassesRunningOutAreWarnedAndMarked)
{
    Folder folder("passes");
    const fs::path file = MakeProject(folder.path, "groupe.tvx", 5, [] {
        CGroupePieux& g = g_GroupePieux;
        g.AddPile(GroupPile(-1.0, 0.0));
        g.AddPile(GroupPile(1.0, 0.0));
        g.AddLoadCase(80.0, 0, 1000.0, 0, 150.0, 0, 3, 0, 2.0, false);
        g_ConfigSortie.nMaxIterations = 1;
    });
    ProjectRun run(file);
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(g_FeuilleResultat.nIterationsGroupe, 1);
    EXPECT_TRUE(g_FeuilleResultat.bGroupeNonConverge);
    // One case: said as one.
    ASSERT_EQ(run.messages.ShownIds(), std::vector<int>{52108});
    EXPECT_EQ(run.messages.ShownTexts().front(), FormatText(52108, 1, std::string("1")));
}

TEST(PileGroupRun, StartEstimateTurnsTheShareIntoEachPilesAxes)
{
    CGroupePieux group;
    CLignePieu vertical = GroupPile(0, 0);
    CLignePieu raked = GroupPile(1, 0);
    raked.dAngleHorizontal = 60.0; // cos 0.5, sin 0.866
    raked.dAngle2 = 90.0;          // cos 0, sin 1
    group.AddPile(vertical);
    group.AddPile(raked);
    const std::vector<CTorseur> heads = GroupStartEstimate(group, CTorseur(20, 40, 1000, 60, 80, 10));
    ASSERT_EQ(heads.size(), 2u);
    // Vertical pile: the axial force is the vertical share, the transverse ones the horizontal shares.
    EXPECT_NEAR(heads[0].dFx, 500.0, 1e-9);
    EXPECT_NEAR(heads[0].dFy, -20.0, 1e-9);
    EXPECT_NEAR(heads[0].dFz, 10.0, 1e-9);
    EXPECT_NEAR(heads[0].dMx, 5.0, 1e-9);
    // Raked pile (a = 60, b = 90): per pile (10, 20, 500, 30, 40, 5); sines and cosines to 4 decimals.
    const double ca = 0.5, sa = 0.866;
    EXPECT_NEAR(heads[1].dFx, ca * 20.0 + sa * 500.0, 1e-9);
    EXPECT_NEAR(heads[1].dFy, 10.0, 1e-9);
    EXPECT_NEAR(heads[1].dFz, sa * 20.0 - ca * 500.0, 1e-9);
    EXPECT_NEAR(heads[1].dMy, 30.0, 1e-9);
    EXPECT_NEAR(heads[1].dMz, sa * 40.0 - ca * 5.0, 1e-9);
}

namespace {

// A single pile of 10 m, diameter 0.6 m, free head and toe, under two load cases and one
// soil-displacement case.
void MakeLateralPile()
{
    CFondationProf& p = g_FondationProf;
    p.dProfBase = 10.0;
    p.dLongueur = 10.0;
    p.dB = 0.6;
    p.bSectionCirculaire = true;
    p.nTypeF62 = 1;
    p.dIw = p.dIv = 636172.5;
    p.dIt = 2.0 * 636172.5;
    p.dEyCourtTerme = 30000.0;
    p.dEyLongTerme = 10000.0;
    p.nLiaisonTete = 0;
    p.nLiaisonPied = 0;
    p.DeleteAllLoadCases();
    p.AddLoadCase(CTorseur(100.0, 0.0, 800.0, 0.0, 50.0, 0.0), 3, 0, 2.0, false);
    p.AddLoadCase(CTorseur(0.0, -60.0, 500.0, 0.0, 0.0, 0.0), 0, 1, 1.0, false);
}

// The pile computation called directly on the run project's pile and the sample soil (Pl, E and the
// formation code of the pile-group sounding), as an engineer would check one load case: the capacity,
// then the settlement under the first case's vertical load with the short-term modulus.
CFeuilleResultat DirectCapacity(const CProjet& computed)
{
    CProjet scratch;
    ScopedCurrentProject current(scratch);
    CValPressio soil;
    for (int k = 0; k < 21; ++k)
        soil.AddPoint3(k, 0.8 + 0.1 * k, 8.0 + k, 1.0);
    CFondationProf pile = computed.FondationProf;
    pile.EvaluateSectionFormulas();
    pile.dChargeTassement = pile.vTorseurs.at(0).dFz;
    pile.dModuleYoung = pile.dEyCourtTerme;
    const CValImposees none;
    CDonneesGenerales data;
    CFeuilleResultat record;
    CCalculFondProf direct;
    EXPECT_TRUE(direct.ComputePileCapacity(&record, &pile, &soil, &none, &data, &computed.ConfigSortie));
    EXPECT_TRUE(direct.RunLoadSettlementFZ(&record, &pile, &soil, &none, &data, &computed.ConfigSortie));
    return record;
}

} // namespace

TEST(LateralPileRun, FromItsProjectFileToTheProfilesInTheResultsFile)
{
    // The pile of MakeLateralPile.
    Folder folder("lateral");
    const fs::path file = folder.path / "pieu.tvx";
    fs::copy_file(SourceDir() / "examples" / "projects" / "pieu-transversal.tvx", file);
    ProjectRun run(file);
    ASSERT_EQ(g_ConfigSortie.g_foundationKind, 6);
    ASSERT_EQ(g_FondationProf.GetLoadCaseCount(), 2);
    ASSERT_TRUE(run.ok) << ::testing::PrintToString(run.messages.ShownIds());
    EXPECT_TRUE(run.messages.Shown().empty()) << ::testing::PrintToString(run.messages.ShownIds());
    const CResultatsLateraux& r = g_FeuilleResultat.ResultatsLateraux;
    ASSERT_EQ(r.blocX.vvProfondeur.size(), 2u);
    // Head values of the free head: the applied shear and moment; the soil reaction along the pile
    // balances the head force (sum of reaction x width x node spacing).
    const struct {
        const CBlocResultatsLateraux& block;
        std::size_t c;
        double force;
    } checks[] = {{r.blocX, 0, 100.0}, {r.blocY, 1, -60.0}};
    for (const auto& k : checks) {
        const std::vector<double>& z = k.block.vvProfondeur[k.c];
        ASSERT_EQ(z.size(), 200u);
        EXPECT_NEAR(std::fabs(k.block.vvEffortTranchant[k.c][0]), std::fabs(k.force), 0.01 * std::fabs(k.force));
        double reaction = 0.0;
        const double dz = 10.0 / 200.0;
        for (std::size_t i = 0; i < z.size(); ++i) {
            const double sign = k.block.vvDeplacement[k.c][i] < 0.0 ? -1.0 : 1.0;
            reaction += sign * k.block.vvReaction[k.c][i] * 0.6 * dz;
        }
        EXPECT_NEAR(std::fabs(reaction), std::fabs(k.force), 0.05 * std::fabs(k.force));
    }
    EXPECT_NEAR(std::fabs(r.blocX.vvMoment[0][0]), 50.0, 0.5);
    // Each case loads one direction only: the other direction's profiles are exact zeros, their
    // extremes have no depth ("-"), and the resultant displacement is the loaded direction's.
    const struct {
        const CBlocResultatsLateraux& unloaded;
        const CBlocResultatsLateraux& loaded;
        std::size_t c;
    } directions[] = {{r.blocY, r.blocX, 0}, {r.blocX, r.blocY, 1}};
    for (const auto& d : directions) {
        for (const std::vector<std::vector<double>>* profile :
             {&d.unloaded.vvEffortTranchant, &d.unloaded.vvMoment, &d.unloaded.vvDeplacement, &d.unloaded.vvRotation})
            for (double v : (*profile)[d.c])
                ASSERT_TRUE(v == 0.0 && !std::signbit(v)) << "case " << d.c << ": " << v;
        EXPECT_TRUE(std::isnan(d.unloaded.vTriplets1[d.c][2]) && std::isnan(d.unloaded.vTriplets2[d.c][2]) &&
                    std::isnan(d.unloaded.vCouples[d.c][1]));
        EXPECT_EQ(d.unloaded.vCouples[d.c][0], 0.0);
        EXPECT_TRUE(std::isfinite(d.loaded.vTriplets1[d.c][2]) && std::isfinite(d.loaded.vCouples[d.c][1]));
        ASSERT_EQ(r.vvDeplacementNorme[d.c].size(), 200u);
        for (std::size_t i = 0; i < 200; ++i)
            ASSERT_EQ(r.vvDeplacementNorme[d.c][i], std::fabs(d.loaded.vvDeplacement[d.c][i])) << i;
    }
    // Case torsors, and the axial design values of each case's limit state from the pile computation
    // on the same soil (code 3: fundamental ULS; code 0: quasi-permanent SLS).
    ASSERT_EQ(r.vTorseurs.size(), 2u);
    EXPECT_EQ(r.vTorseurs[1].dFy, -60.0);
    const CFeuilleResultat direct = DirectCapacity(run.project);
    EXPECT_NEAR(r.vValeurs1[0], direct.dQadmEluFond, 1e-9);
    EXPECT_NEAR(r.vValeurs2[0], direct.dQadmTracEluFond, 1e-9);
    EXPECT_NEAR(r.vValeurs1[1], direct.dQadmElsQp, 1e-9);
    EXPECT_NEAR(r.vValeurs2[1], direct.dQadmTracElsQp, 1e-9);
    EXPECT_GT(r.vValeurs1[0], r.vValeurs1[1]);
    EXPECT_GT(r.vValeurs3[0], 0.0) << "settlement under 800 kN";
    EXPECT_NEAR(r.vValeurs3[0], direct.dTassementPieu / 1000.0, 1e-12) << "mm to m";
    // The sounding starts at the head: no top values.
    EXPECT_FALSE(g_FeuilleResultat.bValeurHautExtrapolee);
    EXPECT_EQ(run.host.NotePages(), 2);
    // Results file: per case its line, then 200 rows along X and along Y, each with a heading line,
    // a header and a closing blank line.
    const std::string res = Bytes(folder.path / "pieu.res");
    EXPECT_EQ(LineCount(res), 2 * (1 + (1 + 1 + 200) + 1 + (1 + 1 + 200) + 1));
    const std::string first = GetText(1335) + " : " + FormatText(32083, 100.0, 0.0, 800.0, 0.0, 50.0, 0.0) +
                              " - " + GetText(32081) + "\r\nsuivant X :\r\n" +
                              "Prof (m)\tKh(kPa)\tdepl(mm)\tFt(kN)\tM(kN.m)\tPu(kPa)\tReact(kPa)\r\n0\t";
    EXPECT_EQ(res.substr(0, first.size()), first);
    EXPECT_NE(res.find(" - " + GetText(32082) + "\r\nsuivant X :"), std::string::npos);
    // Export: one table per case.
    EXPECT_EQ(run.host.Tables().tables.size(), 3u) << "the sounding and the two cases";
}

// A couple alone at the free head: the moment of largest magnitude is the head's, and record, page
// extremes, CSV and results file give it with the sign of the load line, the My typed about Y in
// direction X and the Mx typed about X in direction Y (the load picture's frame, where a positive My
// turns the head towards -X: the pile's deflection there is negative).
TEST(LateralPileRun, AHeadCoupleKeepsTheSignTypedInEveryOutput)
{
    Folder folder("couple");
    const fs::path file = MakeProject(folder.path, "pieu.tvx", 6, [] {
        MakeLateralPile();
        g_FondationProf.DeleteAllLoadCases();
        g_FondationProf.AddLoadCase(CTorseur(0.0, 0.0, 800.0, 0.0, 50.0, 0.0), 3, 0, 2.0, false);
        g_FondationProf.AddLoadCase(CTorseur(0.0, 0.0, 800.0, 50.0, 0.0, 0.0), 3, 0, 2.0, false);
    });
    // The head carries the couple typed; the axial load of 800 kN adds its second-order effect just
    // below it (50.025 kN.m at 0.05 m): the figures are compared within 0.1 kN.m, the signs exactly.
    ProjectRun run(file);
    ASSERT_TRUE(run.ok) << ::testing::PrintToString(run.messages.ShownIds());
    const CResultatsLateraux& r = g_FeuilleResultat.ResultatsLateraux;
    const struct {
        const CBlocResultatsLateraux& block;
        std::size_t c;
        double headDeflectionSign;
        const char* column;
    } checks[] = {{r.blocX, 0, -1.0, "Moment du pieu autour de l'axe y"},
                  {r.blocY, 1, 1.0, "Moment du pieu autour de l'axe x"}};
    std::vector<const OrvaExportDatas::CExportTable*> tables;
    for (const auto& table : run.host.Tables().tables)
        if (const auto* t = dynamic_cast<const OrvaExportDatas::CExportTable*>(table.get()); t && t->header.key == "KEY_PIEU")
            tables.push_back(t);
    ASSERT_EQ(tables.size(), 2u);
    for (const auto& k : checks) {
        SCOPED_TRACE(k.column);
        EXPECT_NEAR(k.block.vvMoment[k.c][0], 50.0, 0.1);
        EXPECT_GT(k.headDeflectionSign * k.block.vvDeplacement[k.c][0], 0.0);
        // The page's extremes: the largest moment, at the head.
        EXPECT_EQ(k.block.vvMoment[k.c][0], 50.0);
        EXPECT_NEAR(k.block.vTriplets1[k.c][0], 50.0, 0.1);
        EXPECT_LE(k.block.vTriplets1[k.c][2], 0.05);
        const OrvaExportDatas::CExportTable& t = *tables[k.c];
        const auto column = std::find_if(t.columns.begin(), t.columns.end(),
                                         [&](const auto& c) { return c.title.ToString() == k.column; });
        ASSERT_NE(column, t.columns.end());
        ASSERT_FALSE(column->cells.empty());
        EXPECT_NEAR(std::stod(column->cells[0]->ToString()), 50.0, 0.1);
    }
    // Results file: the first row along X, "0  Kh  depl  Ft  M ...": M = 50.
    const std::string res = Bytes(folder.path / "pieu.res");
    const std::string header = "M(kN.m)\tPu(kPa)\tReact(kPa)\r\n0\t";
    const std::size_t row = res.find(header);
    ASSERT_NE(row, std::string::npos);
    std::vector<std::string> cells;
    std::size_t at = row + header.size() - 2;
    for (int i = 0; i < 5; ++i) {
        const std::size_t tab = res.find('\t', at);
        cells.push_back(res.substr(at, tab - at));
        at = tab + 1;
    }
    EXPECT_NEAR(std::stod(cells[4]), 50.0, 0.1) << res.substr(row, 120);
}

TEST(LateralPileRun, SoundingStartingBelowTheHeadGivesTheTopValues)
{
    Folder folder("top");
    const fs::path file = MakeProject(folder.path, "pieu.tvx", 6, [] {
        MakeLateralPile();
        g_FondationProf.DeleteLoadCase(1);
        // Head at 0.5 m, first point at 2.0 m (Pl 1.0, Em 10, Pf 0.5).
        g_FondationProf.dProfBase = 10.5;
        CValPressio& s = g_DonneesGenerales.GetSoundings(10)[0];
        CValPressio shorter;
        shorter.bValeurUniforme = false;
        for (int k = 2; k < s.Count(); ++k)
            shorter.AddPoint5(s.vProfondeur[static_cast<std::size_t>(k)], s.GetValueAtPoint(k, 1),
                              s.GetValueAtPoint(k, 2), 0.5, 1.0, s.GetValueAtPoint(k, 5));
        s = shorter;
    });
    ProjectRun run(file);
    ASSERT_TRUE(run.ok) << ::testing::PrintToString(run.messages.ShownIds());
    const CFeuilleResultat& r = g_FeuilleResultat;
    EXPECT_TRUE(r.bValeurHautExtrapolee && r.bModuleHautExtrapole && r.bValeurHautExtrapolee2);
    EXPECT_NEAR(r.dValeurHautExtrapolee, 1.0, 1e-9);
    EXPECT_NEAR(r.dModuleHautExtrapole, 10.0, 1e-9);
    EXPECT_NEAR(r.dValeurHautExtrapolee2, 0.5, 1e-9);
}

// An engine that stops giving tables after `good` runs.
class FailingEngine : public LateralEngine {
public:
    explicit FailingEngine(int good) : good_(good) {}
    LateralEngineRun Run(std::string_view deck, const fs::path& deckPath) override
    {
        if (runs_++ < good_)
            return inner_.Run(deck, deckPath);
        LateralEngineRun run;
        run.message = "no table";
        return run;
    }

private:
    int good_;
    int runs_ = 0;
    InProcessLateralEngine inner_;
};

// A case the engine gave no table for has no results to stand beside the others: the run fails,
// naming the load cases and the soil-displacement cases left without results, one case or several
// as counted.
TEST(LateralPileRun, CasesWithoutAnEngineTableFailTheRunNamingThem)
{
    struct Case {
        int good;  // engine runs that give a table: case 1 along X and Y, case 2 along X and Y, the soil case
        int id;
        const char* names;
    };
    const Case cases[] = {
        {2, 45707, "2 et Remblai"},  // case 2 along X fails: case 2 and the soil case have no results
        {4, 52106, "Remblai"},     // the soil case alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        Folder folder("engine");
        CProjet project;
        ScopedCurrentProject current(project);
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        const fs::path file = MakeProject(folder.path, "pieu.tvx", 6, [] {});
        CTarvaneDoc document;
        ASSERT_TRUE(document.OnOpenDocument(file));
        MakeLateralPile();
        CCasDeplacementSol soil;
        soil.sNom = "Remblai";
        soil.vPoints = {{0.0, 2.0}, {10.0, 0.0}};
        g_FondationProf.vCasDeplacementSol.push_back(soil);
        FailingEngine engine(c.good);
        ConsoleRunHost host;
        EXPECT_FALSE(RunLateralPileCalculation(host, file, &engine));
        const std::vector<std::string> texts = messages.ShownTexts();
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_NE(texts[0].find("no table"), std::string::npos) << texts[0];
        EXPECT_EQ(texts[1], FormatText(c.id, std::string(c.names)));
        EXPECT_EQ(messages.ShownIds().back(), c.id);
    }
}

// A sounding that stops above a toe would give the soil below it the sounding's -1 answers: refused,
// naming the pile and the depths; reaching the toes but not the depth below them that the capacity
// reads is refused by the capacity.
TEST(PileGroupRun, SoundingsStoppingAboveAToeAreRefused)
{
    const auto cut = [](double bottom) {
        CValPressio& s = g_DonneesGenerales.GetSoundings(10)[0];
        CValPressio kept;
        kept.bValeurUniforme = false;
        for (int k = 0; k < s.Count() && s.vProfondeur[static_cast<std::size_t>(k)] <= bottom; ++k)
            kept.AddPoint5(s.vProfondeur[static_cast<std::size_t>(k)], s.GetValueAtPoint(k, 1),
                           s.GetValueAtPoint(k, 2), 0.5, 1.0, s.GetValueAtPoint(k, 5));
        s = kept;
    };
    const struct {
        const char* why;
        int structure;
        double bottom;
        std::vector<int> shown;
        std::string text;
    } cases[] = {
        {"group, second pile 12 m long, sounding to 11 m", 5, 11.0, {10299},
         "11.00 m, au-dessus de la pointe du pieu 2 (12.00 m)"},
        {"group, sounding to 12 m: toes reached, 13.5 m wanted", 5, 12.0, {10148, 10020, 10131},
         "13.50 m (D + 3a)"},
        {"single pile with its toe at 10 m, sounding to 9 m", 6, 9.0, {10299},
         "9.00 m, au-dessus de la pointe du pieu 1 (10.00 m)"},
    };
    for (const auto& c : cases) {
        Folder folder("short");
        const fs::path file = MakeProject(folder.path, "court.tvx", c.structure, [&] {
            CGroupePieux& g = g_GroupePieux;
            g.AddPile(GroupPile(-1.0, 0.0));
            CLignePieu longer = GroupPile(1.0, 0.0);
            longer.dLongueur = 12.0;
            g.AddPile(longer);
            g.AddLoadCase(0, 0, 1000.0, 0, 0, 0, 3, 0, 2.0, false);
            MakeLateralPile();
            cut(c.bottom);
        });
        ProjectRun run(file);
        EXPECT_FALSE(run.ok) << c.why;
        EXPECT_FALSE(g_FeuilleResultat.bResultatsAffiches) << c.why;
        EXPECT_EQ(run.messages.ShownIds(), c.shown) << c.why;
        ASSERT_FALSE(run.messages.ShownTexts().empty()) << c.why;
        EXPECT_NE(run.messages.ShownTexts().front().find(c.text), std::string::npos)
            << c.why << ": " << run.messages.ShownTexts().front();
    }
}

// The single pile's block of the results file on a record made by hand: the reaction takes the sign of
// the displacement (zero kept positive), relative to the soil's for a displacement case; an unknown
// limit-state and duration code give " : " and the torsor alone.
TEST(LateralPileRun, ResultsFileRowsAndSigns)
{
    Folder folder("text");
    CProjet project;
    ScopedCurrentProject current(project);
    CFondationProf& pile = g_FondationProf;
    pile.AddLoadCase(CTorseur(10, 0, 100, 0, 0, 0), 7, 3, 2.0, false);
    CCasDeplacementSol soil;
    soil.sNom = "Remblai";
    soil.vPoints = {{0.0, 1.0}, {2.0, 1.0}}; // g = 1 cm
    pile.vCasDeplacementSol.push_back(soil);
    CResultatsLateraux& r = g_FeuilleResultat.ResultatsLateraux;
    r.Resize(1, 1);
    for (CBlocResultatsLateraux* block : {&r.blocX, &r.blocY, &r.blocDeplacementSol}) {
        block->vvProfondeur[0] = {0.0, 1.0};
        block->vvModuleReaction[0] = {1000.0, 2000.0};
        block->vvDeplacement[0] = {-0.002, 0.0};
        block->vvEffortTranchant[0] = {10.0, 0.0};
        block->vvMoment[0] = {0.0, 5.0};
        block->vvPressionUltime[0] = {300.0, 400.0};
        block->vvReaction[0] = {4.0, 0.0};
    }
    // Along X and Y: -2 mm gives -4 kPa; 0 keeps +0. Soil case: -0.002 - 0.01 and 0 - 0.01 are both
    // negative, so the reactions are -4 and -0, written 0: a zero has no sign.
    const std::string rows = "0\t1000.00000\t-2.00000\t10.00000\t0.00000\t300.00000\t-4.00000\n"
                             "1\t2000.00000\t0.00000\t0.00000\t5.00000\t400.00000\t0.00000\n";
    const std::string soilRows = "0\t1000.00000\t-2.00000\t10.00000\t0.00000\t300.00000\t-4.00000\n"
                                 "1\t2000.00000\t0.00000\t0.00000\t5.00000\t400.00000\t0.00000\n";
    const std::string header = "Prof (m)\tKh(kPa)\tdepl(mm)\tFt(kN)\tM(kN.m)\tPu(kPa)\tReact(kPa)\n";
    EXPECT_EQ(LateralPileResultsText(), " : " + FormatText(32083, 10.0, 0.0, 100.0, 0.0, 0.0, 0.0) +
                                            "\nsuivant X :\n" + header + rows + "\nSuivant Y :\n" + header + rows +
                                            "\nRemblai\n" + header + soilRows + "\n");
}

TEST(LateralPileRun, UnderNfP94262TheDesignResistancesOfEachLimitState)
{
    Folder folder("nf");
    const fs::path file = MakeProject(folder.path, "pieu.tvx", 6, [] {
        MakeLateralPile();
        g_ConfigSortie.g_standard = 10;
        g_FondationProf.nTypeNF = 1;
    });
    ProjectRun run(file);
    ASSERT_TRUE(run.ok) << ::testing::PrintToString(run.messages.ShownIds());
    EXPECT_TRUE(run.messages.Shown().empty()) << ::testing::PrintToString(run.messages.ShownTexts());
    const CResultatsLateraux& r = g_FeuilleResultat.ResultatsLateraux;
    const CFeuilleResultat direct = DirectCapacity(run.project);
    EXPECT_NEAR(r.vValeurs1[0], direct.dRcdEluFond, 1e-9);
    EXPECT_NEAR(r.vValeurs2[0], direct.dRtdEluFond, 1e-9);
    EXPECT_NEAR(r.vValeurs1[1], direct.dRccrdQp, 1e-9);
    EXPECT_NEAR(r.vValeurs2[1], direct.dRtcrdQp, 1e-9);
    EXPECT_GT(r.vValeurs1[0], r.vValeurs1[1]);
    EXPECT_GT(r.vValeurs3[0], 0.0);
}

// Two piles of a symmetric group, one load case: what is round-off in each quantity becomes 0 (the
// lateral displacement across the symmetry plane, a stiffness term beside 1e5, a moment profile of
// 1e-15 kN.m), what is a result stays, and the depth of an extreme of zeros becomes undefined.
TEST(PileGroupRun, RoundOffOfTheResultsIsZero)
{
    CFeuilleResultat r;
    r.vResultatsGroupePieux.resize(1);
    CResultatsGroupePieux& rc = r.vResultatsGroupePieux[0];
    rc.vDeplacementTete1 = {-6.85e-20, 6.85e-20};
    rc.vDeplacementTete2 = {0.0, 0.0};
    rc.vDeplacementTete3 = {2.1e-3, 2.1e-3};
    rc.dDeplacementGroupe1 = -1e-19;
    rc.vvRaideurGroupe = {{2.5e5, 7.6743e-11}, {7.6743e-11, 1.2e5}};
    rc.vTorseursTete = {CTorseur(1e-14, 0.0, 500.0, -3e-13, 12.0, 0.0), CTorseur(-1e-14, 0.0, 500.0, 3e-13, 12.0, 0.0)};
    r.vvvRaideursTete = {{{1.0e5, 7.6743e-11, 3.0e4}, {1.0e5, -7.6743e-11, 3.0e4}}};
    r.vvvProfilMomentW = {{{1e-15, -2e-15}, {0.0, 3e-15}}};
    r.vvvProfilMomentV = {{{0.0, 0.0}, {0.0, 0.0}}};
    r.vvvProfilDeplacementW = {{{1e-3, 5e-4}, {1e-3, -6.58624e-20}}};
    r.vvMaxMomentW = {{-2e-15, 3e-15}};
    r.vvProfMaxMomentW = {{4.5, 7.0}};
    r.vvMaxDeplacementW = {{1e-3, 1e-3}};
    r.vvProfMaxDeplacementW = {{0.0, 0.0}};

    ZeroPileGroupRoundOff(r);
    EXPECT_EQ(rc.vDeplacementTete1, (std::vector<double>{0.0, 0.0}));
    EXPECT_FALSE(std::signbit(rc.vDeplacementTete1[0]));
    EXPECT_EQ(rc.vDeplacementTete3, (std::vector<double>{2.1e-3, 2.1e-3}));
    EXPECT_EQ(rc.dDeplacementGroupe1, 0.0);
    EXPECT_EQ(rc.vvRaideurGroupe, (std::vector<std::vector<double>>{{2.5e5, 0.0}, {0.0, 1.2e5}}));
    EXPECT_EQ(rc.vTorseursTete[0].dFx, 0.0);
    EXPECT_EQ(rc.vTorseursTete[0].dMx, 0.0);
    EXPECT_EQ(rc.vTorseursTete[0].dMy, 12.0);
    EXPECT_EQ(r.vvvRaideursTete[0][1], (std::vector<double>{1.0e5, 0.0, 3.0e4}));
    EXPECT_EQ(r.vvvProfilMomentW[0], (std::vector<std::vector<double>>{{0.0, 0.0}, {0.0, 0.0}}));
    EXPECT_EQ(r.vvvProfilDeplacementW[0][1], (std::vector<double>{1e-3, 0.0}));
    EXPECT_TRUE(std::isnan(r.vvProfMaxMomentW[0][0]) && std::isnan(r.vvProfMaxMomentW[0][1]));
    EXPECT_EQ(r.vvProfMaxDeplacementW[0], (std::vector<double>{0.0, 0.0})) << "a real extreme keeps its depth";
}

// A component is zeroed on its own scale, never because another one is large: a cap swaying 8050 km
// (a case coefficient of 1e-12 gave it) printed « Z = 0 mm » for a settlement of 0.9 mm, as 0.9e-3 m lay
// below 1e-9 of the sway. Each value here lies below 1e-9 of another component's largest and above its
// own component's round-off: all stay; a round-off across the symmetry plane still goes.
TEST(PileGroupRun, AComponentIsNeverZeroedBecauseAnotherIsLarge)
{
    CFeuilleResultat r;
    r.vResultatsGroupePieux.resize(1);
    CResultatsGroupePieux& rc = r.vResultatsGroupePieux[0];
    rc.vDeplacementTete1 = {8.05e6, 8.05e6};
    rc.dDeplacementGroupe1 = 8.05e6;
    rc.vDeplacementTete2 = {-6.85e-20, 6.85e-20};
    rc.dDeplacementGroupe2 = 1e-19;
    rc.vDeplacementTete3 = {9e-4, 9.1e-4};
    rc.dDeplacementGroupe3 = 9e-4;
    rc.vDeplacementTete4 = {2.0, 2.0};
    rc.vDeplacementTete5 = {1e-9, -1e-9};
    rc.vTorseursTete = {CTorseur(0.005, 0.0, 1e7, 0.0, 0.0, 3e-3), CTorseur(-0.005, 0.0, 1e7, 0.0, 0.0, -3e-3)};
    rc.vTorseursTete[0].dMx = 5e6;
    r.vvvProfilDeplacementW = {{{1e4, 5e3}, {1e4, 5e3}}};
    r.vvvProfilDeplacementV = {{{5e-6, 2e-6}, {-5e-6, 0.0}}};
    r.vvMaxRotationW = {{1e4, 1e4}};
    r.vvMaxRotationV = {{5e-6, -5e-6}};
    r.vvProfMaxRotationV = {{3.0, 3.0}};
    r.vvvProfilMomentW = {{{2e8, 1e8}, {2e8, 0.0}}};
    r.vvvProfilMomentV = {{{0.04, 0.0}, {0.0, 0.0}}};

    ZeroPileGroupRoundOff(r);
    EXPECT_EQ(rc.vDeplacementTete3, (std::vector<double>{9e-4, 9.1e-4}));
    EXPECT_EQ(rc.dDeplacementGroupe3, 9e-4);
    EXPECT_EQ(rc.vDeplacementTete2, (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(rc.dDeplacementGroupe2, 0.0);
    EXPECT_EQ(rc.vDeplacementTete5, (std::vector<double>{1e-9, -1e-9})) << "a rotation beside another of 2 rad";
    EXPECT_EQ(rc.vTorseursTete[0].dFx, 0.005);
    EXPECT_EQ(rc.vTorseursTete[1].dFx, -0.005);
    EXPECT_EQ(rc.vTorseursTete[0].dMz, 3e-3);
    EXPECT_EQ(r.vvvProfilDeplacementV[0][0], (std::vector<double>{5e-6, 2e-6}));
    EXPECT_EQ(r.vvMaxRotationV[0], (std::vector<double>{5e-6, -5e-6}));
    EXPECT_EQ(r.vvProfMaxRotationV[0], (std::vector<double>{3.0, 3.0})) << "a real extreme keeps its depth";
    EXPECT_EQ(r.vvvProfilMomentV[0][0][0], 0.04);
}

// The single pile's record made by hand: each direction of a load case is one quantity per profile
// with the extremes read from them, zeroed apart from the other direction (a deflection of 0.5 µm
// across a sway of 1 km stays); a soil-displacement case is a quantity of its own.
TEST(LateralPileRun, RoundOffOfTheResultsIsZero)
{
    CResultatsLateraux r;
    r.Resize(1, 1);
    r.blocX.vvMoment[0] = {50.0, 20.0, -3e-12};
    r.blocY.vvMoment[0] = {-4e-15, 2e-15, 0.0};
    r.blocX.vTriplets1[0] = {50.0, 100.0, 0.0};
    r.blocY.vTriplets1[0] = {-4e-15, 1e-16, 0.0};
    r.blocY.vTriplets2[0] = {1e-16, -4e-15, 2.0};
    r.blocX.vvDeplacement[0] = {1e-2, 1e-3, -5e-13};
    r.blocY.vvDeplacement[0] = {-1e-18, 0.0, 0.0};
    r.blocY.vCouples[0] = {-1e-18, 0.0};
    r.vvDeplacementNorme[0] = {1e-2, 1e-3, 5e-13};
    // The soil case alone: its small values are its own scale, nothing is round-off.
    r.blocDeplacementSol.vvMoment[0] = {3e-6, -1e-6};
    r.blocDeplacementSol.vTriplets1[0] = {3e-6, 0.0, 0.0};
    CResultatsLateraux large;
    large.Resize(1, 0);
    large.blocX.vvDeplacement[0] = {1e3, 5e2, 0.0};
    large.blocY.vvDeplacement[0] = {5e-7, 2e-7, 0.0};
    large.blocY.vCouples[0] = {5e-7, 1.0};
    ZeroLateralPileRoundOff(large);
    EXPECT_EQ(large.blocY.vvDeplacement[0], (std::vector<double>{5e-7, 2e-7, 0.0}));
    EXPECT_EQ(large.blocY.vCouples[0][0], 5e-7);
    EXPECT_EQ(large.blocY.vCouples[0][1], 1.0);

    ZeroLateralPileRoundOff(r);
    EXPECT_EQ(r.blocX.vvMoment[0], (std::vector<double>{50.0, 20.0, 0.0}));
    EXPECT_EQ(r.blocY.vvMoment[0], (std::vector<double>{0.0, 0.0, 0.0}));
    EXPECT_FALSE(std::signbit(r.blocY.vvMoment[0][0]));
    EXPECT_EQ(r.blocX.vTriplets1[0][2], 0.0) << "a real extreme keeps its depth";
    EXPECT_EQ(r.blocY.vTriplets1[0][0], 0.0);
    EXPECT_EQ(r.blocY.vTriplets2[0][1], 0.0);
    EXPECT_TRUE(std::isnan(r.blocY.vTriplets1[0][2]) && std::isnan(r.blocY.vTriplets2[0][2]));
    EXPECT_EQ(r.blocX.vvDeplacement[0], (std::vector<double>{1e-2, 1e-3, 0.0}));
    EXPECT_EQ(r.blocY.vvDeplacement[0][0], 0.0);
    EXPECT_TRUE(std::isnan(r.blocY.vCouples[0][1]));
    EXPECT_EQ(r.vvDeplacementNorme[0], (std::vector<double>{1e-2, 1e-3, 0.0}));
    EXPECT_EQ(r.blocDeplacementSol.vvMoment[0], (std::vector<double>{3e-6, -1e-6}));
    EXPECT_EQ(r.blocDeplacementSol.vTriplets1[0][2], 0.0);
}

// A load case that bends the pile along Y only (Py = 1e6 kN, no Px, no couple about Y): direction X
// carries no load, and whatever it shows is round-off of direction Y's solution, of one size all along
// the pile (4.9e-11 kPa of reaction, -3.7e-13 to -2.1e-11 kN.m of moment), so that no value of it was
// round-off on its own scale and the pages, notes, CSV and results file wrote it. It is 0, its
// extremes undefined, while the soil's modulus and limit pressure stay. A direction that carries a
// load of its own, however small beside the other, keeps its results.
TEST(LateralPileRun, ADirectionThatCarriesNoLoadHasNoRoundOffLeft)
{
    const auto record = [] {
        CResultatsLateraux r;
        r.Resize(1, 0);
        r.blocX.vvReaction[0] = {4.9e-11, 4.9e-11, 4.8e-11};
        r.blocX.vvMoment[0] = {-3.7e-13, -2.1e-11, -1.6e-11};
        r.blocX.vvEffortTranchant[0] = {2e-12, 2e-12, 1e-12};
        r.blocX.vvDeplacement[0] = {1e-14, 1e-14, 0.9e-14};
        r.blocX.vvRotation[0] = {3e-16, 3e-16, 2e-16};
        r.blocX.vvModuleReaction[0] = {8987.0, 9231.6, 9478.5};
        r.blocX.vvPressionUltime[0] = {200.0, 205.4, 210.9};
        r.blocX.vTriplets1[0] = {-2.1e-11, 2e-12, 0.05};
        r.blocX.vTriplets2[0] = {2e-12, -3.7e-13, 0.0};
        r.blocX.vCouples[0] = {1e-14, 0.0};
        r.blocY.vvReaction[0] = {-200.0, -205.4, -210.9};
        r.blocY.vvMoment[0] = {0.0, -8.35e6, -8.3e6};
        r.blocY.vvEffortTranchant[0] = {1e6, 1.0008e6, 1e6};
        r.blocY.vvDeplacement[0] = {-2.819e6, -2.802e6, -2.785e6};
        r.blocY.vvRotation[0] = {0.33, 0.33, 0.33};
        r.blocY.vTriplets1[0] = {-8.35e6, 1.0008e6, 0.05};
        r.blocY.vTriplets2[0] = {1.0008e6, -8.35e6, 0.05};
        r.blocY.vCouples[0] = {-2.819e6, 0.0};
        return r;
    };
    CResultatsLateraux alongY = record();
    ZeroLateralPileRoundOff(alongY, {CTorseur(0.0, 1e6, 500.0, 0.0, 0.0, 0.0)});
    const std::vector<double> zeros(3, 0.0);
    for (const auto* profile : {&alongY.blocX.vvReaction[0], &alongY.blocX.vvMoment[0], &alongY.blocX.vvEffortTranchant[0],
                                &alongY.blocX.vvDeplacement[0], &alongY.blocX.vvRotation[0]})
        EXPECT_EQ(*profile, zeros);
    EXPECT_EQ(alongY.blocX.vvModuleReaction[0], (std::vector<double>{8987.0, 9231.6, 9478.5}));
    EXPECT_EQ(alongY.blocX.vvPressionUltime[0], (std::vector<double>{200.0, 205.4, 210.9}));
    EXPECT_EQ(alongY.blocX.vTriplets1[0][0], 0.0);
    EXPECT_EQ(alongY.blocX.vTriplets2[0][0], 0.0);
    EXPECT_EQ(alongY.blocX.vCouples[0][0], 0.0);
    EXPECT_TRUE(std::isnan(alongY.blocX.vTriplets1[0][2]) && std::isnan(alongY.blocX.vCouples[0][1]));
    EXPECT_EQ(alongY.blocY.vvMoment[0], (std::vector<double>{0.0, -8.35e6, -8.3e6}));
    EXPECT_EQ(alongY.blocY.vvReaction[0], (std::vector<double>{-200.0, -205.4, -210.9}));

    // The same values where X carries a load of its own (Px = 0.5 kN, or a couple My of 1 kN.m): they
    // are what it gives, kept; and without the loads nothing tells round-off from a result.
    for (const CTorseur& loads : {CTorseur(0.5, 1e6, 500.0, 0.0, 0.0, 0.0), CTorseur(0.0, 1e6, 500.0, 0.0, 1.0, 0.0)}) {
        CResultatsLateraux loaded = record();
        ZeroLateralPileRoundOff(loaded, {loads});
        EXPECT_EQ(loaded.blocX.vvReaction[0], (std::vector<double>{4.9e-11, 4.9e-11, 4.8e-11})) << loads.dFx;
        EXPECT_EQ(loaded.blocX.vvMoment[0], (std::vector<double>{-3.7e-13, -2.1e-11, -1.6e-11})) << loads.dFx;
    }
    CResultatsLateraux unknown = record();
    ZeroLateralPileRoundOff(unknown);
    EXPECT_EQ(unknown.blocX.vvReaction[0], (std::vector<double>{4.9e-11, 4.9e-11, 4.8e-11}));
}

TEST(PileGroupRun, GroupsAndLateralPilesStoredWithASeriesOrProbabilisticKindComputeAsADetailedRun)
{
    // These two structures have a run of their own and no series or probabilistic path: a project
    // that stores another calculation kind computes the same results file and export tables as the
    // detailed calculation, without a message.
    const struct {
        const char* sample;
        const char* name;
    } samples[] = {{"groupe-pieux.tvx", "groupe"}, {"pieu-transversal.tvx", "pieu"}};
    for (const auto& s : samples) {
        Folder folder(std::string("kind_") + s.name);
        std::string results[3];
        std::string csv[3];
        int notePages[3] = {};
        for (int kind = 0; kind <= 2; ++kind) {
            const fs::path file = folder.path / (std::string(s.name) + std::to_string(kind) + ".tvx");
            {
                CProjet project;
                ScopedCurrentProject current{project};
                CTarvaneDoc document;
                ASSERT_TRUE(document.OnOpenDocument(SourceDir() / "examples" / "projects" / s.sample));
                g_ConfigSortie.g_calcKind = kind;
                ASSERT_TRUE(document.OnSaveDocument(file));
            }
            ProjectRun run(file);
            EXPECT_EQ(g_ConfigSortie.g_calcKind, kind) << "the stored kind is kept";
            ASSERT_TRUE(run.ok) << s.sample << " kind " << kind << ": "
                                << ::testing::PrintToString(run.messages.ShownIds());
            EXPECT_TRUE(run.messages.Shown().empty()) << ::testing::PrintToString(run.messages.ShownIds());
            EXPECT_EQ(run.host.resultMode, 1);
            results[kind] = Bytes(ResultsFilePath(file));
            fs::path written;
            ASSERT_TRUE(run.host.WriteCsv(file, &written));
            csv[kind] = Bytes(written);
            notePages[kind] = run.host.NotePages();
        }
        EXPECT_FALSE(csv[0].empty());
        for (int kind = 1; kind <= 2; ++kind) {
            EXPECT_EQ(results[kind], results[0]) << s.sample << " kind " << kind;
            EXPECT_EQ(csv[kind], csv[0]) << s.sample << " kind " << kind;
            EXPECT_EQ(notePages[kind], notePages[0]) << s.sample << " kind " << kind;
        }
    }
}

namespace {

// The sample `sample` edited by `edit`, saved as `name` in `folder`.
template <typename Edit>
fs::path EditedSample(const fs::path& folder, const std::string& sample, const std::string& name, Edit edit)
{
    CProjet project;
    ScopedCurrentProject current(project);
    CTarvaneDoc document;
    EXPECT_TRUE(document.OnOpenDocument(SourceDir() / "examples" / "projects" / sample));
    edit();
    const fs::path file = folder / name;
    EXPECT_TRUE(document.OnSaveDocument(file));
    return file;
}

} // namespace

// A group without a load case or without a pile, or a single pile with neither a load case nor a soil
// displacement, has nothing to compute: the run is refused with a message naming the window where they
// are entered, and no results file is written.
TEST(PileGroupRun, AGroupOrASinglePileWithoutCasesHasNothingToCompute)
{
    Folder folder("nothing");
    struct Case {
        const char* sample;
        std::function<void()> edit;
        int text;
        int window;
    };
    const Case cases[] = {
        {"groupe-pieux.tvx", [] { g_GroupePieux.DeleteAllLoadCases(); }, 45102, 1310},
        {"groupe-pieux.tvx", [] { g_GroupePieux.DeleteAllPiles(); }, 45110, 1960},
        {"pieu-transversal.tvx",
         [] {
             g_FondationProf.DeleteAllLoadCases();
             g_FondationProf.vCasDeplacementSol.clear();
         },
         45103, 1350},
    };
    for (const Case& c : cases) {
        const fs::path file = EditedSample(folder.path, c.sample, c.sample, c.edit);
        ProjectRun run(file);
        EXPECT_FALSE(run.ok) << c.sample;
        ASSERT_EQ(run.messages.ShownIds(), std::vector<int>{c.text}) << c.sample;
        EXPECT_NE(run.messages.Shown()[0].text.find("« " + GetText(c.window) + " »"), std::string::npos)
            << run.messages.Shown()[0].text;
        EXPECT_EQ(run.host.resultMode, 0);
        EXPECT_FALSE(fs::exists(ResultsFilePath(file)));
    }
    // A single pile with a soil displacement only is computed.
    const fs::path soilOnly = EditedSample(folder.path, "pieu-transversal.tvx", "sol.tvx", [] {
        g_FondationProf.DeleteAllLoadCases();
        CCasDeplacementSol soil;
        soil.sNom = "Remblai";
        soil.vPoints = {{0.0, 2.0}, {10.0, 0.0}};
        g_FondationProf.vCasDeplacementSol = {soil};
    });
    ProjectRun run(soilOnly);
    EXPECT_TRUE(run.ok) << ::testing::PrintToString(run.messages.ShownIds());
}

// The console program takes the same road: refused, exit code 1, the reason on its error stream.
TEST(PileGroupRun, TheConsoleProgramRefusesAGroupWithoutLoadCases)
{
    Folder folder("console");
    const fs::path file =
        EditedSample(folder.path, "groupe-pieux.tvx", "groupe.tvx", [] { g_GroupePieux.DeleteAllLoadCases(); });
    const fs::path home = folder.path / "home";
    fs::create_directories(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    platform::ProcessRequest request;
    request.program = fs::current_path() / "tarvane-calc";
    request.arguments = {file.string()};
    request.workingDirectory = folder.path;
    request.standardError = folder.path / "err.txt";
    const platform::ProcessResult result =
        platform::CurrentProcessRunner().Run(request, std::chrono::seconds(120));
    EXPECT_EQ(result.status, platform::ProcessResult::Status::Exited);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(Bytes(folder.path / "err.txt").find(FormatText(45102, GetText(1310).c_str())), std::string::npos)
        << Bytes(folder.path / "err.txt");
    EXPECT_FALSE(fs::exists(folder.path / "groupe.res"));
}

// Every case bends the single pile with E.I: a modulus or an inertia of 0 is refused, naming the
// window, its tab and the field. Moduli given by depth replace the two constant ones (greyed out). A
// modulus no case reads is not refused: the long-term one bends the pile only in a long-term case and
// settles it only under a head load of a case that is not short term. The sample's second case is
// long term.
TEST(LateralPileRun, AZeroModulusOrInertiaIsRefusedNamingTheField)
{
    Folder folder("stiffness");
    struct Case {
        const char* why;
        std::function<void(CFondationProf&)> edit;
        const char* field; // as the lateral tab labels it
    };
    const Case cases[] = {
        {"short-term modulus", [](CFondationProf& p) { p.dEyCourtTerme = 0.0; },
         "Module Young du pieu Ey (MPa) à court terme"},
        {"long-term modulus", [](CFondationProf& p) { p.dEyLongTerme = 0.0; },
         "Module Young du pieu Ey (MPa) à long terme"},
        {"long-term modulus, every case short term",
         [](CFondationProf& p) {
             p.dEyLongTerme = 0.0;
             p.vnTypeCas2 = {0, 0};
         },
         nullptr},
        {"long-term modulus, a seismic case without head load",
         [](CFondationProf& p) {
             p.dEyLongTerme = 0.0;
             p.vnTypeCas2 = {0, 2};
             p.vTorseurs[1].dFz = 0.0;
         },
         nullptr},
        {"long-term modulus, a seismic case settling under its head load",
         [](CFondationProf& p) {
             p.dEyLongTerme = 0.0;
             p.vnTypeCas2 = {0, 2};
         },
         "Module Young du pieu Ey (MPa) à long terme"},
        {"long-term modulus, a long-term soil displacement",
         [](CFondationProf& p) {
             p.dEyLongTerme = 0.0;
             p.vnTypeCas2 = {0, 0};
             CCasDeplacementSol soil;
             soil.sNom = "Remblai";
             soil.nDuree = 1;
             soil.vPoints = {{0.0, 1.0}, {20.0, 0.0}};
             p.vCasDeplacementSol = {soil};
         },
         "Module Young du pieu Ey (MPa) à long terme"},
        {"short-term modulus, every case long term",
         [](CFondationProf& p) {
             p.dEyCourtTerme = 0.0;
             p.vnTypeCas2 = {1, 1};
         },
         nullptr},
        {"inertia about x", [](CFondationProf& p) { p.dIw = 0.0; },
         "Moments d'inertie en flexion suivant x Ix (cm4)"},
        {"inertia about y, negative", [](CFondationProf& p) { p.dIv = -1.0; },
         "Moments d'inertie en flexion suivant y Iy (cm4)"},
        {"moduli by depth: the constant ones are not used",
         [](CFondationProf& p) {
             p.dEyCourtTerme = p.dEyLongTerme = 0.0;
             p.bModuleVariable = true;
             p.vModuleProfondeur = {{5.0, 30000.0}, {30.0, 30000.0}};
         },
         nullptr},
    };
    for (const Case& c : cases) {
        const fs::path file = EditedSample(folder.path, "pieu-transversal.tvx", "pieu.tvx",
                                           [&c] { c.edit(g_FondationProf); });
        ProjectRun run(file);
        EXPECT_EQ(run.ok, c.field == nullptr) << c.why << ": " << ::testing::PrintToString(run.messages.ShownIds());
        if (c.field == nullptr)
            continue;
        ASSERT_EQ(run.messages.ShownIds(), std::vector<int>{45104}) << c.why;
        EXPECT_EQ(run.messages.Shown()[0].text,
                  FormatText(45104, "Définition de la fondation", "Chargement latéral", c.field));
    }
}
