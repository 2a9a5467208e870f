// The road of a calculation from a project file to its results: the command on the sample projects,
// the results file, the contour scene and picture bookkeeping, and the console program.

#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "platform/core/TextFile.h"
#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/CalculFondProf.h"
#include "tarvane/document/GeneratedFiles.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/FeuilleResultatTassPieux.h"
#include "tarvane/model/InclusionRigide.h"
#include "tarvane/model/ValPressio.h"
#include "tarvane/model/ProgramFolders.h"
#include "tarvane/model/Projet.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/run/ConsoleRunHost.h"
#include "tarvane/run/ContourPicture.h"
#include "tarvane/model/ChoiceLists.h"
#include "tarvane/run/tests/RunTestSupport.h"
#include "tarvane/run/SeriesCharts.h"
#include "tarvane/export/ExportTableCollection.h"
#include "tarvane/model/TextTable.h"

#include <cstdio>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;
using namespace runtest;

namespace {

// Every run test starts with the French texts and the choice lists made from them, as tarvane-calc
// and Tarvane start: a run whose results file or CSV would hold "#Error ID" fails, so a run without
// texts would test that failure and nothing else.
class FrenchTexts : public ::testing::Environment {
public:
    void SetUp() override
    {
        LoadFrenchTexts();
        FillChoiceLists();
    }
};

::testing::Environment* const g_frenchTexts = ::testing::AddGlobalTestEnvironment(new FrenchTexts);

// ASCII text as the UTF-16 bytes of a project file.
std::string Utf16(const std::string& ascii)
{
    std::string out;
    for (const char c : ascii)
        out += std::string{c, '\0'};
    return out;
}

// A scratch folder with a copy of an example project.
struct ExampleCopy {
    fs::path folder;
    fs::path project;
    explicit ExampleCopy(const std::string& name, const std::string& as = std::string())
    {
        folder = fs::temp_directory_path() / ("tarvane_run_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        project = folder / (as.empty() ? name : as);
        fs::copy_file(SourceDir() / "examples" / "projects" / name, project);
    }
    ~ExampleCopy() { fs::remove_all(folder); }
    // The user folders of the programs this test starts: a home of their own in the copy's folder.
    void OwnHome() const
    {
        const fs::path home = folder / "home";
        fs::create_directories(home);
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    }
};

} // namespace

TEST(CalculationRunEndToEnd, FootingProjectToResultsFile)
{
    ExampleCopy example("semelle-pressio.tvx");
    ProjectRun run(example.project);
    ASSERT_TRUE(run.ok);
    EXPECT_TRUE(run.messages.Shown().empty());
    // Two load cases: two note pages, results shown, the sheet of a previous run cleared.
    EXPECT_EQ(run.host.NotePages(), 2);
    EXPECT_EQ(run.host.resultMode, 1);
    EXPECT_EQ(run.host.cleared, 1);
    EXPECT_TRUE(g_FeuilleResultat.bResultatsAffiches);
    ASSERT_EQ(g_FeuilleResultat.vQu.size(), 2u);
    EXPECT_GT(g_FeuilleResultat.vQu[0], 0.0);
    // A detailed footing calculation leaves an empty results file.
    const fs::path results = example.folder / "semelle-pressio.res";
    ASSERT_TRUE(fs::exists(results));
    EXPECT_EQ(Bytes(results), "");
    // The console host keeps it: the document does not list it for deletion.
    EXPECT_TRUE(run.document.GetGeneratedFiles().empty());
    // The export tables of the run, written beside the project: sounding, load cases, bearing
    // capacity and settlement of the footing.
    EXPECT_GE(run.host.Tables().tables.size(), 4u);
    std::filesystem::path csv;
    ASSERT_TRUE(run.host.WriteCsv(example.project, &csv));
    EXPECT_EQ(csv, example.folder / "semelle-pressio.csv");
    EXPECT_EQ(Bytes(csv), run.host.Tables().CsvText());
}

// A limit pressure of 0 above the base, which the run's checks take for a row without a test, stays out
// of the equivalent embedment De. The sample's Pl runs 0.6, 0.8, 1.0 MPa at 0, 1, 2 m: without its first
// row the line through 1 and 2 m gives the same 0.6 at the ground, so De stays what the sample gives, for
// case 1 0.7 / Ple* with Ple* = 10^mean(log10 Pl) over [1, 4] m = 1.0252806645494437 (the row itself
// made it 0.4 / Ple* = 0.390 m), and so does the bearing capacity.
TEST(CalculationRunEndToEnd, AnUntestedRowAboveTheBaseStaysOutOfTheEquivalentEmbedment)
{
    ExampleCopy example("semelle-pressio.tvx");
    CFeuilleResultat sample;
    {
        ProjectRun run(example.project);
        ASSERT_TRUE(run.ok);
        sample = g_FeuilleResultat;
    }
    CProjet p;
    ReadReport report;
    ASSERT_GE(ReadProjectFile(p, example.project, report), 0);
    ASSERT_EQ(p.DonneesGenerales.GetSoundings(0).at(0).GetValueAtPoint(0, 1), 0.6);
    p.DonneesGenerales.GetSoundings(0)[0].vValeur1[0] = 0.0;
    std::string error;
    ASSERT_TRUE(WriteProjectFile(p, example.project, error)) << error;
    ProjectRun run(example.project);
    ASSERT_TRUE(run.ok);
    EXPECT_TRUE(run.messages.Shown().empty());
    const CFeuilleResultat& r = g_FeuilleResultat;
    ASSERT_EQ(r.vDeFasc62.size(), 2u);
    ASSERT_EQ(r.vDeEC7.size(), 2u);
    EXPECT_NEAR(r.vDeFasc62[0], 0.7 / 1.0252806645494437, 1e-12);
    EXPECT_NEAR(r.vDeEC7[0], 0.7 / 1.0252806645494437, 1e-12);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(r.vDeFasc62[i], sample.vDeFasc62[i], 1e-12) << i;
        EXPECT_NEAR(r.vDeEC7[i], sample.vDeEC7[i], 1e-12) << i;
        EXPECT_NEAR(r.vQu[i], sample.vQu[i], 1e-12) << i;
        EXPECT_NEAR(r.vRvdEC7[i], sample.vRvdEC7[i], 1e-12) << i;
    }
}

TEST(CalculationRunEndToEnd, EmbankmentProjectToResultsFileWithThePictureReported)
{
    ExampleCopy example("remblai-pressio.tvx");
    // A picture of an earlier run beside the project is not shown as if current, and is replaced only
    // by a whole new picture: a run that cannot make one names it among the outputs it did not write.
    const fs::path stale = example.folder / "remblai-pressio_contour.tiff";
    std::ofstream(stale) << "old picture";
    ProjectRun run(example.project);
    ASSERT_TRUE(run.ok);
    EXPECT_GT(g_FeuilleResultat.dTassementMaxCarte, 0.0);
    EXPECT_EQ(g_FeuilleResultat.vCarteXPressio.size(), 11u);
    // No renderer here: the failure is told and no picture name is kept.
    EXPECT_EQ(run.messages.ShownIds(), std::vector<int>{10273});
    EXPECT_TRUE(g_FeuilleResultat.sFichierContour.empty());
    EXPECT_EQ(Bytes(stale), "old picture");
    EXPECT_EQ(run.host.UnwrittenOutputs(), std::vector<fs::path>{stale});
    EXPECT_EQ(Bytes(example.folder / "remblai-pressio.res"), "");
    EXPECT_FALSE(run.host.Tables().tables.empty());
}

// The window's calculation deletes its results file with the project (a new project, another one
// opened, the window closed) only when it made it: a results file that was there before (tarvane-calc's,
// a copy the user keeps) is written anew and kept. The window deleted tarvane-calc's pieu-pressio.res
// (48,315 bytes) when it closed.
TEST(CalculationRunEndToEnd, TheWindowDeletesOnlyTheResultsFileItMade)
{
    ExampleCopy example("pieu-pressio.tvx");
    const fs::path results = example.folder / "pieu-pressio.res";
    // The window's host: the files it writes beside the project are the document's, deleted with it.
    struct WindowHost : ConsoleRunHost {
        bool GeneratedFilesAreTemporary() override { return true; }
        bool PersonPresent() override { return true; }
    };
    const auto console = [&] {
        ConsoleRunHost host;
        RunOnFile run(example.project, host);
        ASSERT_TRUE(run.ok);
    };
    struct Case {
        bool consoleFirst;     // tarvane-calc wrote the file before the window opened the project
        bool consoleBetween;   // and again between the window's two runs
        bool kept;
        const char* why;
    };
    const Case cases[] = {
        {false, false, false, "made by the window's runs"},
        {true, false, true, "tarvane-calc's, written anew by the window"},
        {false, true, true, "replaced by tarvane-calc after the window's first run"},
    };
    for (const Case& c : cases) {
        fs::remove(results);
        if (c.consoleFirst)
            console();
        {
            CProjet project;
            ScopedCurrentProject current(project);
            platform::RecordingUserMessages messages;
            platform::ScopedUserMessages use(messages);
            SetContourRenderer(nullptr);
            CTarvaneDoc document;
            ASSERT_TRUE(document.OnOpenDocument(example.project));
            WindowHost host;
            ASSERT_TRUE(OnRunCalculation(document, host)) << c.why;
            if (c.consoleBetween)
                console();
            ASSERT_TRUE(OnRunCalculation(document, host)) << c.why;
            // The load-transfer curves, written by the window's last run.
            const std::string written = Bytes(results);
            EXPECT_FALSE(written.empty()) << c.why;
            document.OnNewDocument();
            EXPECT_EQ(fs::exists(results), c.kept) << c.why;
            if (c.kept) {
                EXPECT_EQ(Bytes(results), written) << c.why;
            }
        }
    }
}

TEST(CalculationRunEndToEnd, PileProjectToResultsFileAndCsv)
{
    ExampleCopy example("pieu-pressio.tvx");
    // The capacity of the sample pile computed directly from the project's data, as an engineer would
    // call the pressuremeter pile computation on its own.
    double expectedQu = 0.0, expectedQc = 0.0;
    {
        CProjet project;
        ScopedCurrentProject current(project);
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        CTarvaneDoc document;
        ASSERT_TRUE(document.OnOpenDocument(example.project));
        ASSERT_EQ(g_calcModule, 1);
        ASSERT_EQ(g_ConfigSortie.g_foundationKind, 3);
        ASSERT_EQ(g_ConfigSortie.g_testKind, 0);
        const CValPressio sounding = g_DonneesGenerales.GetSoundings(5).at(0);
        CFondationProf pile = g_FondationProf;
        pile.EvaluateSectionFormulas();
        const CValImposees none;
        CFeuilleResultat record;
        CCalculFondProf direct;
        ASSERT_TRUE(direct.ComputePileCapacity(&record, &pile, &sounding, &none, &g_DonneesGenerales, &g_ConfigSortie));
        expectedQu = record.dQu;
        expectedQc = record.dQc;
        ASSERT_GT(expectedQu, 0.0);
        ASSERT_GT(expectedQc, 0.0);
    }
    ProjectRun run(example.project);
    ASSERT_TRUE(run.ok);
    EXPECT_TRUE(run.messages.Shown().empty()) << run.messages.ShownIds().front();
    EXPECT_EQ(run.host.resultMode, 1);
    EXPECT_NEAR(g_FeuilleResultat.dQu, expectedQu, 1e-12);
    EXPECT_NEAR(g_FeuilleResultat.dQc, expectedQc, 1e-12);
    // The load-settlement curve follows the capacity: its 500 profile rows under the sheet's header go to
    // the results file.
    EXPECT_TRUE(g_FeuilleResultat.bTassementCalcule);
    EXPECT_EQ(g_FeuilleResultatTassPieux.depths.size(), 500u);
    const std::string res = Bytes(example.folder / "pieu-pressio.res");
    // Header: the titles of Pl and Em (cut to 10 characters), then the six profiles.
    EXPECT_NE(res.find("\t   Em, MPa\t   Eb, MPa\t Taul, kPa\t  Tau, kPa\t  Qmob, kN\t Qrest, kN\t     D, mm\t\r\n"),
              std::string::npos);
    EXPECT_EQ(std::count(res.begin(), res.end(), '\n'), 501);
    // The CSV carries the deep pressuremeter sounding the pile was computed on: the project's points
    // (Pl = 0.8 + 0.1 z MPa, E = 8 + z MPa, one a metre from 0 to 20 m), each with its formation.
    std::filesystem::path csv;
    ASSERT_TRUE(run.host.WriteCsv(example.project, &csv));
    EXPECT_EQ(csv, example.folder / "pieu-pressio.csv");
    const std::string text = Bytes(csv);
    EXPECT_NE(text.find("\n0;0.8;8;Argiles, limons fermes (B);;"), std::string::npos);
    EXPECT_NE(text.find("\n10;1.8;18;Argiles, limons fermes (B);;"), std::string::npos);
    EXPECT_NE(text.find("\n20;2.8;28;Argiles, limons fermes (B);;"), std::string::npos);
}

// The sample pile is concrete (Eb = 20000 MPa): with its curve's load taken from the ELS quasi-permanent
// design value instead of the (empty) loads to check, the load-settlement curve converges. The pile
// (B 0.6 m, 12 m) shortens between head and toe by at most Q L / (Eb A), the whole load over the whole
// length: 12 / (2e7 kPa x pi x 0.3^2 m2) = 2.1221e-6 m per kN.
TEST(CalculationRunEndToEnd, SamplePileSettlesUnderItsDesignLoad)
{
    ExampleCopy example("pieu-pressio.tvx");
    CProjet project;
    ScopedCurrentProject current(project);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CTarvaneDoc document;
    ASSERT_TRUE(document.OnOpenDocument(example.project));
    EXPECT_EQ(g_FondationProf.dModuleYoung, 20000.0);
    EXPECT_FALSE(g_FondationProf.bModuleVariable);
    g_FondationProf.bVerifierCharges = false;
    g_FondationProf.nChargeTassement = 0;
    RecordingHost host;
    ASSERT_TRUE(OnRunCalculation(document, host));
    EXPECT_TRUE(messages.Shown().empty());
    const CFeuilleResultat& r = g_FeuilleResultat;
    const double Q = r.dChargeTassement;
    EXPECT_NEAR(Q, 1000.0 * r.dQadmElsQp, 1e-3);
    ASSERT_GT(Q, 0.0);
    EXPECT_TRUE(r.bTassementCalcule) << "the curve converges";
    EXPECT_GT(r.dTassementPieu, 0.0);
    const std::vector<double>& d = g_FeuilleResultatTassPieux.displacement; // mm
    ASSERT_FALSE(d.empty());
    const double shortening = (d.front() - d.back()) / 1000.0;
    EXPECT_GT(shortening, 0.0);
    EXPECT_LE(shortening, Q * 2.1220659078919377e-6);
}

TEST(CalculationRunEndToEnd, RefusalsAndFailuresLeaveNoResults)
{
    ExampleCopy example("semelle-pressio.tvx");
    {
        // A previous run's results go when a run fails: the record is empty after it.
        CProjet project;
        ScopedCurrentProject current(project);
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        CTarvaneDoc document;
        ASSERT_TRUE(document.OnOpenDocument(example.project));
        RecordingHost host;
        ASSERT_TRUE(OnRunCalculation(document, host));
        fs::remove(example.folder / "semelle-pressio.res");
        CValPressio& sounding = g_DonneesGenerales.GetSoundings(0)[0];
        sounding.Clear();
        sounding.AddPoint3(0.0, 1.0, 10.0, 0.5);
        sounding.AddPoint3(1.5, 1.0, 10.0, 0.5);
        sounding.bValeurUniforme = false; // α from the points, as the sample gives it
        g_Fondation.dB = 0.5; // the required depth stays within the extended sounding
        document.SetModifiedFlag(false);
        host.resultMode = 0;
        messages.Clear();
        messages.QueueAnswer(platform::MessageAnswer::Ok);
        struct Cancel : RecordingHost {
            bool OfferSoundingExtension(CValPressio&, double, const std::string&) override { return false; }
        } cancel;
        EXPECT_FALSE(OnRunCalculation(document, cancel));
        EXPECT_EQ(cancel.resultMode, 0);
        EXPECT_FALSE(g_FeuilleResultat.bResultatsAffiches);
        EXPECT_TRUE(g_FeuilleResultat.vQu.empty());
        EXPECT_FALSE(fs::exists(example.folder / "semelle-pressio.res"));
    }
}

// A step that gives no number leaves it in the results, where the results file would write "-nan" for
// an engineer to read as a value (a pile of modulus 0 under NF P 94-262 wrote 499 of them, with exit
// code 0). The run fails, naming the line and the heading of its block, and leaves no results.
TEST(CalculationRunEndToEnd, AValueThatIsNoNumberFailsTheRunNamingWhereItStands)
{
    LoadFrenchTexts();
    ExampleCopy example("pieu-pressio.tvx");
    struct NoNumberInTheCurves : RecordingHost {
        std::string PileSettlementCurves() override { return "Courbe charge-tassement\n0\t0\n100\t-nan\n"; }
    } host;
    RunOnFile run(example.project, host);
    EXPECT_FALSE(run.ok);
    ASSERT_FALSE(run.messages.Shown().empty());
    EXPECT_EQ(run.messages.Shown().back().text, FormatText(45709, 3, "100\t-nan", "Courbe charge-tassement"));
    EXPECT_EQ(host.resultMode, 0);
    EXPECT_FALSE(g_FeuilleResultat.bResultatsAffiches);
    EXPECT_FALSE(fs::exists(example.folder / "pieu-pressio.res"));
    // The words of a heading are no numbers: "Infini" or "Nanterre" is not taken for one.
    struct Words : RecordingHost {
        std::string PileSettlementCurves() override { return "Infini Nanterre\n0\t0\n"; }
    } words;
    EXPECT_TRUE(RunOnFile(example.project, words).ok);
}

// Only a number that is none counts, as printf writes it, between what stands around a number on a
// page or in a results file; the word inside a name or a word is none, nor is a text of the user's own.
TEST(NonFiniteWords, OnlyANumberThatIsNoneCounts)
{
    const std::vector<std::string> noOwnTexts;
    const std::string longTitle = "Digue de la zone inf, remblai de préchargement par plots successifs sur argile molle";
    struct Case {
        std::string text;
        std::vector<std::string> own;
        bool holds;
    };
    const Case cases[] = {
        {"qref = -nan kPa", noOwnTexts, true},
        {"nan", noOwnTexts, true},
        {"1.5\t+inf\t2", noOwnTexts, true},
        {"Rv (INF) ; q = NAN, s = 3", noOwnTexts, true},
        {"\xC2\xAB inf \xC2\xBB", noOwnTexts, true},
        {"vaut inf.", noOwnTexts, true},
        {"Infini, Nanterre, S11 = Inf.", noOwnTexts, false},
        {"Fichier : berm_inf.tvx", noOwnTexts, false},
        {"Fichier : inf.tvx", noOwnTexts, false},
        {"Fichier : digue-nan.tvx", noOwnTexts, false},
        {"/home/inf/nan/projet.tvx", noOwnTexts, false},
        {"NAN_site inf2 1nan", noOwnTexts, false},
        // The user's own texts: the file name, a layer, a title cut to its box.
        {"Fichier : nan inf.tvx", {"nan inf.tvx"}, false},
        {"Couche Marne inf : 3 m", {"Marne inf"}, false},
        {"Marne inf : qs = -nan kPa", {"Marne inf"}, true},
        {longTitle.substr(0, 62), {longTitle}, false},
        {"inf", {longTitle}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HoldsNonFiniteWord(c.text, c.own), c.holds) << c.text;
}

// A value that is no number may reach the export tables alone (a detailed embankment writes an empty
// results file, and its pages show "-"): the CSV would write an empty field, which there means a value
// the method does not give. The run fails, naming the table, the column and the row, and leaves no
// results. The real builders of a computed embankment, with one settlement of the record made NaN.
TEST(CalculationRunEndToEnd, AValueThatIsNoNumberInTheExportTablesFailsTheRun)
{
    LoadFrenchTexts();
    ExampleCopy example("remblai-pressio.tvx");
    struct NoNumberInASettlement : RecordingHost {
        void BuildExportTables(const CProjet& project) override
        {
            ASSERT_EQ(g_FeuilleResultat.vTassementPointPressio.size(), 2u);
            g_FeuilleResultat.vTassementPointPressio[1] = std::numeric_limits<double>::quiet_NaN();
            RecordingHost::BuildExportTables(project);
        }
    } host;
    RunOnFile run(example.project, host);
    EXPECT_FALSE(run.ok);
    ASSERT_FALSE(run.messages.Shown().empty());
    EXPECT_EQ(run.messages.Shown().back().text,
              FormatText(46600, "nan", GetText(37208).c_str(), GetText(37212).c_str(), "2 (Position X = 5)"));
    EXPECT_FALSE(g_FeuilleResultat.bResultatsAffiches);
    EXPECT_TRUE(host.Tables().tables.empty());
    EXPECT_FALSE(fs::exists(example.folder / "remblai-pressio.res"));
    // The unchanged project computes.
    RecordingHost plain;
    EXPECT_TRUE(RunOnFile(example.project, plain).ok);
    EXPECT_FALSE(plain.Tables().tables.empty());
}

// A settlement method outside its range gives no settlement (SPT blow counts of 2: Terzaghi-Peck needs
// more than 3): a series computes and its table says "-" there, as a detailed run leaves the cell empty.
// The second case is at the ultimate limit state: it has no settlement at all, and its table says so.
TEST(CalculationRunEndToEnd, ASeriesOutsideASettlementMethodsRangeComputes)
{
    LoadFrenchTexts();
    // A copy: the run writes its results file beside the project.
    const fs::path folder = fs::temp_directory_path() / ("tarvane_run_" + std::to_string(::getpid()) + "_spt_series");
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(SourceDir() / "tarvane" / "run" / "tests" / "modes" / "semelle-spt.tvx", folder / "semelle-spt.tvx");
    struct RemoveFolder {
        fs::path path;
        ~RemoveFolder() { fs::remove_all(path); }
    } removeFolder{folder};
    CProjet project;
    ScopedCurrentProject current(project);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    SetContourRenderer(nullptr);
    CTarvaneDoc document;
    ASSERT_TRUE(document.OnOpenDocument(folder / "semelle-spt.tvx"));
    for (double& n : g_DonneesGenerales.GetSoundings(3).at(0).vValeur1)
        n = 2.0;
    g_ConfigSortie.nSettlementMethod = 4; // Terzaghi-Peck
    SetSeries(g_ConfigSortie, kSeriesParamB, 1.0, 2.0, 0.5);
    RecordingHost host;
    ASSERT_TRUE(OnRunCalculation(document, host)) << (messages.Shown().empty() ? "" : messages.Shown().back().text);
    bool seriesTable = false;
    for (const auto& table : host.Tables().tables) {
        const auto* columns = dynamic_cast<const OrvaExportDatas::CExportTable*>(table.get());
        if (columns == nullptr || table->header.key != "KEY_SERIE")
            continue;
        seriesTable = true;
        const bool ultimate = table->header.comment.value.rfind(FormatText(31366, 2), 0) == 0;
        const OrvaExportDatas::CExportColumn& settlement = columns->columns.back();
        ASSERT_FALSE(settlement.cells.empty());
        for (const auto& cell : settlement.cells)
            EXPECT_EQ(cell->ToString(), ultimate ? "Non Calculé (ELU)" : "-") << table->header.comment.value;
    }
    EXPECT_TRUE(seriesTable);
}

TEST(ResultsFile, NameAndBytes)
{
    // Only the file name's extension is replaced.
    ExampleCopy example("semelle-pressio.tvx", "Etude.a.tvx");
    ProjectRun run(example.project);
    ASSERT_TRUE(run.ok);
    EXPECT_TRUE(fs::exists(example.folder / "Etude.a.res"));

    // The pile settlement curves of a deep run are written with CR LF line ends.
    CProjet project;
    ScopedCurrentProject current(project);
    g_calcModule = 1;
    g_ConfigSortie.g_foundationKind = 3;
    g_ConfigSortie.g_testKind = 1;
    struct Curves : CalculationRunHost {
        std::string PileSettlementCurves() override { return "z\tQ\n1\t2\n"; }
    } curves;
    EXPECT_EQ(ResultsFileText(curves), "z\tQ\r\n1\t2\r\n");
    g_ConfigSortie.g_testKind = 4; // c-phi piles have no settlement sheet
    EXPECT_EQ(ResultsFileText(curves), "");

    // A shallow series: a settlement its rule does not give at a width (not a number) is an empty
    // field, as a point the curve lacks is, never "nan".
    g_calcModule = 0;
    g_ConfigSortie.g_foundationKind = 0;
    g_ConfigSortie.g_calcKind = 1;
    CGraphique& settlement = g_FeuilleResultat.GraphiqueTassement;
    CGraphique& bearing = g_FeuilleResultat.GraphiqueProfil;
    // The header's first column is the symbol of the varied parameter, the charts' title its full name.
    settlement.sTitre = "B (largeur)";
    settlement.sSymbole = "B";
    settlement.nNbCourbes = 1;
    settlement.vCourbes.assign(1, CCourbe());
    settlement.vCourbes[0].vPoints = {CPointReel(1.0, 2.0), CPointReel(2.0, std::nan(""))};
    settlement.vCourbes[0].nNbPoints = 2;
    bearing.vCourbes.assign(1, CCourbe());
    bearing.vCourbes[0].vPoints = {CPointReel(1.0, 0.5)};
    bearing.vCourbes[0].nNbPoints = 1;
    EXPECT_EQ(ResultsFileText(curves), "B\t0.000000\t0.000000\r\n1.000000\t2.000000\t0.500000\r\n2.000000\t\t\r\n");

    // A footing series whose second parameter runs from -0.9 by 0.15: its seventh curve stands for
    // -0.9 + 6 x 0.15 = -1.1e-16, a zero, written without a sign in the header as in the rows.
    g_calcModule = 0;
    g_ConfigSortie.g_foundationKind = 0;
    g_ConfigSortie.g_testKind = 0;
    g_ConfigSortie.g_calcKind = 1;
    CCourbe settlementCurve, bearingCurve;
    settlementCurve.sNom = "δ=";
    settlementCurve.dValeur = -0.9 + 6 * 0.15;
    ASSERT_LT(settlementCurve.dValeur, 0.0);
    settlementCurve.vPoints = {{1.0, -1e-9}};
    settlementCurve.nNbPoints = 1;
    bearingCurve = settlementCurve;
    bearingCurve.sNom = "Q";
    for (CGraphique* chart : {&g_FeuilleResultat.GraphiqueTassement, &g_FeuilleResultat.GraphiqueProfil}) {
        chart->sTitre.clear();
        chart->sSymbole.clear();
        chart->sLibelleAxe.clear();
        chart->nNbCourbes = 1;
    }
    g_FeuilleResultat.GraphiqueTassement.vCourbes = {settlementCurve};
    g_FeuilleResultat.GraphiqueProfil.vCourbes = {bearingCurve};
    EXPECT_EQ(ResultsFileText(curves), "\tδ=0.000000\tQ0.000000\r\n1.000000\t0.000000\t0.000000\r\n");
}

TEST(ContourPicture, BandStepTable)
{
    struct Case {
        double largest;
        int bands;
        double step;
    };
    // s0 = M / n brought to a mantissa e in [1, 10): e + 0.5 when its fraction is below 0.5, else
    // the next whole number. 42/21 = 2 -> 2.5; 7.3/21 = 0.3476 -> 3.5 / 10; 12/21 = 0.5714 -> 6 / 10;
    // M = 0 -> s0 = 1 -> 1.5; 1000/10 = 100 -> 1.5 x 100.
    const Case cases[] = {{42.0, 21, 2.5}, {7.3, 21, 0.35}, {12.0, 21, 0.6}, {0.0, 21, 1.5}, {1000.0, 10, 150.0}};
    for (const Case& c : cases)
        EXPECT_NEAR(ContourBandStep(c.largest, c.bands), c.step, 1e-12) << c.largest << " / " << c.bands;
}

TEST(ContourPicture, SceneNumbersPointsRowByRowAndJoinsNeighbours)
{
    CFeuilleResultat record;
    CConfigSortie config;
    config.g_testKind = 0;
    config.nIsoSteps = 21;
    config.BuildIsoColourRamp();
    for (int i = 0; i < 50; ++i)
        record.vCarteXPressio.push_back(i);
    for (int k = 0; k < 30; ++k)
        record.vCarteYPressio.push_back(100.0 + k);
    record.vvTassementCarteIso.assign(30, std::vector<double>(50, 0.0));
    record.vvTassementCarteIso[7][3] = 12.0; // row k = 7, entry i = 3
    record.dTassementMaxCarte = 12.0;
    const ContourScene scene = BuildContourScene(record, config);
    ASSERT_EQ(scene.x.size(), 1500u);
    EXPECT_EQ(scene.x[3 * 30 + 7], 3.0);
    EXPECT_EQ(scene.y[3 * 30 + 7], 107.0);
    EXPECT_EQ(scene.z[3 * 30 + 7], 12.0);
    ASSERT_EQ(scene.quads.size(), 49u * 29u * 4u);
    // The first cell joins p(0,0), p(0,1), p(1,1), p(1,0).
    EXPECT_EQ((std::vector<int>(scene.quads.begin(), scene.quads.begin() + 4)), (std::vector<int>{0, 1, 31, 30}));
    ASSERT_EQ(scene.contourValues.size(), 21u);
    EXPECT_NEAR(scene.contourValues[20], 20 * 0.6, 1e-12);
    EXPECT_NEAR(scene.scalarTop, 12.6, 1e-12);
    EXPECT_EQ(scene.colours.front(), 0x0000FF00u);
    EXPECT_EQ(scene.colours.back(), 0x000000FFu);
    EXPECT_EQ(scene.bounds[5], 12.0);

    // Oedometric grid: stored in m, drawn in cm. Any other test kind: no point.
    config.g_testKind = 5;
    record.vCarteX = {0.0, 1.0};
    record.vCarteY = {0.0};
    record.vvTassementCarte = {{0.05, 0.10}};
    const ContourScene oedo = BuildContourScene(record, config);
    EXPECT_EQ(oedo.z, (std::vector<double>{5.0, 10.0}));
    EXPECT_TRUE(oedo.quads.empty());
    config.g_testKind = 4;
    EXPECT_TRUE(BuildContourScene(record, config).x.empty());
}

TEST(ContourPicture, FailureClearsTheNameAndSuccessKeepsTheLegend)
{
    const fs::path folder = fs::temp_directory_path() / ("tarvane_contour_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path picture = folder / "p_contour.tiff";
    struct Fake : ContourRenderer {
        bool write = false;
        bool Render(const ContourScene&, const fs::path& path, std::string& error) override
        {
            if (!write) {
                error = "no display";
                return false;
            }
            std::ofstream(path) << "BM";
            return true;
        }
    } fake;
    SetContourRenderer(&fake);
    CFeuilleResultat record;
    CConfigSortie config;
    config.g_testKind = 0;
    record.sFichierContour = "old";
    std::ofstream(picture) << "previous run";
    {
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        EXPECT_FALSE(WriteContourPicture(record, config, picture));
        EXPECT_EQ(messages.ShownIds(), std::vector<int>{10273});
        EXPECT_TRUE(record.sFichierContour.empty()) << "the older picture is not this run's";
        EXPECT_EQ(Bytes(picture), "previous run") << "replaced only by a whole new picture";
    }
    fake.write = true;
    EXPECT_TRUE(WriteContourPicture(record, config, picture));
    EXPECT_EQ(record.sFichierContour, picture.string());
    EXPECT_EQ(record.vValeursContour.size(), 21u);
    EXPECT_EQ(record.vCouleursContour.size(), 21u);
    SetContourRenderer(nullptr);
    fs::remove_all(folder);
}

TEST(ConsoleProgram, RunsAProjectFromTheBuildFolder)
{
    // The tests run in the build's program folder, where tarvane-calc and Lang/ lie.
    const fs::path program = fs::current_path() / "tarvane-calc";
    ASSERT_TRUE(fs::exists(program));
    ExampleCopy example("semelle-pressio.tvx");
    example.OwnHome();
    const auto run = [&](std::vector<std::string> arguments) {
        platform::ProcessRequest request;
        request.program = program;
        request.arguments = std::move(arguments);
        request.workingDirectory = example.folder;
        request.standardOutput = example.folder / "out.txt";
        return platform::CurrentProcessRunner().Run(request, std::chrono::seconds(60));
    };
    EXPECT_TRUE(run({example.project.string()}).ExitedWithZero());
    EXPECT_TRUE(fs::exists(example.folder / "semelle-pressio.res"));
    EXPECT_TRUE(fs::exists(example.folder / "semelle-pressio.csv"));
    EXPECT_EQ(Bytes(example.folder / "out.txt"), (example.folder / "semelle-pressio.res").string() + "\n");

    // A file that is not a project, a missing file, no argument: non-zero, nothing written.
    std::ofstream(example.folder / "bad.tvx") << "not a project";
    const platform::ProcessResult bad = run({(example.folder / "bad.tvx").string()});
    EXPECT_EQ(bad.status, platform::ProcessResult::Status::Exited);
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_FALSE(fs::exists(example.folder / "bad.res"));
    EXPECT_NE(run({(example.folder / "missing.tvx").string()}).exitCode, 0);
    EXPECT_EQ(run({}).exitCode, 2);

    // "--" ends the options: a project whose name starts with '-' follows it; before it, such a word is
    // an option, and tarvane-calc has none.
    fs::copy_file(example.project, example.folder / "-p.tvx");
    EXPECT_TRUE(run({"--", "-p.tvx"}).ExitedWithZero());
    EXPECT_TRUE(fs::exists(example.folder / "-p.res"));
    for (const std::vector<std::string>& refused :
         {std::vector<std::string>{"-p.tvx"}, {"--"}, {"--", "-p.tvx", "q.tvx"}, {"--help"}})
        EXPECT_EQ(run(refused).exitCode, 2) << refused.front();
}

// An output named as a FIFO (a reader waiting on it) or as a link to /dev/null: the FIFO was deleted
// and replaced by a regular file, exit code 0. Refused with its reason, exit code 1; the FIFO stays,
// and the other outputs are written.
TEST(ConsoleProgram, AnOutputThatIsAFifoIsNeitherDeletedNorReplaced)
{
    const fs::path program = fs::current_path() / "tarvane-calc";
    ASSERT_TRUE(fs::exists(program));
    ExampleCopy example("semelle-pressio.tvx");
    example.OwnHome();
    const fs::path csv = example.folder / "semelle-pressio.csv";
    ASSERT_EQ(::mkfifo(csv.c_str(), 0600), 0);
    platform::ProcessRequest request;
    request.program = program;
    request.arguments = {example.project.string()};
    request.workingDirectory = example.folder;
    request.standardError = example.folder / "err.txt";
    const platform::ProcessResult result = platform::CurrentProcessRunner().Run(request, std::chrono::seconds(60));
    EXPECT_EQ(result.status, platform::ProcessResult::Status::Exited);
    EXPECT_EQ(result.exitCode, 1) << Bytes(example.folder / "err.txt");
    EXPECT_EQ(fs::symlink_status(csv).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_regular_file(example.folder / "semelle-pressio.res"));
    EXPECT_NE(Bytes(example.folder / "err.txt").find(csv.string()), std::string::npos) << Bytes(example.folder / "err.txt");
}

// A link to the project put under an output's name after the check that a run starts with: in a shared
// folder (another user's, sticky: where anyone may have put it), and in the user's own folder, where
// the writer replaced it (the link gone, exit code 0). Either way the link stays, the output is
// refused and the run ends with exit code 2, as for an output that is the project before the run. The
// project is as it was.
TEST(ConsoleProgram, AnOutputThatBecameTheProjectDuringTheRunEndsWithExitCodeTwo)
{
    LoadFrenchTexts();
    for (const bool shared : {false, true}) {
        if (shared && ::geteuid() != 0) {
            std::printf("skipped: a shared folder of another user needs root to be made (chown)\n");
            continue;
        }
        ExampleCopy example("semelle-pressio.tvx");
        fs::path folder = example.folder / "propre";
        fs::create_directories(folder);
        if (shared) {
            folder = example.folder / "partage";
            fs::create_directories(folder);
            ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
            fs::permissions(folder, fs::perms::all | fs::perms::sticky_bit);
        }
        const fs::path project = folder / "p.tvx";
        fs::copy_file(example.project, project);
        const std::string original = Bytes(project);

        // The host of tarvane-calc, the link put in place once the run has passed its check.
        struct PlantingHost : ConsoleRunHost {
            fs::path link, target;
            void ShowProgress() override
            {
                if (!fs::is_symlink(link))
                    fs::create_symlink(target, link);
            }
        } host;
        host.link = ResultsFilePath(project);
        host.target = project;
        CProjet current;
        ScopedCurrentProject scoped(current);
        platform::RecordingUserMessages messages;
        platform::ScopedUserMessages use(messages);
        CTarvaneDoc document;
        ASSERT_TRUE(document.OnOpenDocument(project));
        ASSERT_FALSE(OutputWouldBeTheProject(project));
        OnRunCalculation(document, host);
        host.WriteCsv(project);
        ASSERT_EQ(host.UnwrittenOutputs(), std::vector<fs::path>{host.link}) << shared;
        EXPECT_EQ(UnwrittenOutputsExitCode(host, project), 2) << shared;
        ASSERT_FALSE(messages.Shown().empty());
        EXPECT_EQ(messages.Shown().back().textId, 46815);
        EXPECT_EQ(messages.Shown().back().text, FormatText(46815, host.link.c_str()));
        EXPECT_EQ(Bytes(project), original);
        EXPECT_TRUE(fs::is_symlink(host.link)) << shared;
    }
}

// VTK and Qt's GUI libraries are the largest part of a start: the console program loads them only
// for a run that draws a contour (the embankment), and then draws it.
TEST(ConsoleProgram, LoadsTheGraphicsLibrariesOnlyWhenItDrawsAContour)
{
    const fs::path program = fs::current_path() / "tarvane-calc";
    ASSERT_TRUE(fs::exists(program));
    ASSERT_TRUE(fs::exists(fs::current_path() / "tarvane-contour-vtk.so"));
    for (const auto& [name, draws] : {std::pair{"semelle-pressio", false}, std::pair{"remblai-pressio", true}}) {
        ExampleCopy example(std::string(name) + ".tvx");
        example.OwnHome();
        // The dynamic loader names every library it opens on the error stream.
        platform::ProcessRequest request;
        request.program = "/bin/sh";
        request.arguments = {"-c", "LD_DEBUG=files exec \"$0\" \"$1\" 2>loader.txt", program.string(),
                             example.project.string()};
        request.workingDirectory = example.folder;
        request.standardOutput = example.folder / "out.txt";
        EXPECT_TRUE(platform::CurrentProcessRunner().Run(request, std::chrono::seconds(120)).ExitedWithZero()) << name;
        const std::string loader = Bytes(example.folder / "loader.txt");
        ASSERT_NE(loader.find("libtbb"), std::string::npos) << "no loader trace for " << name;
        EXPECT_EQ(loader.find("libvtk") != std::string::npos, draws) << name;
        EXPECT_EQ(loader.find("libQt6Gui") != std::string::npos, draws) << name;
        EXPECT_EQ(loader.find("tarvane-contour-vtk.so") != std::string::npos, draws) << name;
        EXPECT_EQ(fs::exists(example.folder / (std::string(name) + "_contour.tiff")), draws) << name;
    }
}

namespace {

// tarvane-calc on `project`, run in `folder`, its error stream in folder/err.txt (through a shell only
// to catch it): the exit code.
int RunConsoleProgram(const fs::path& program, const fs::path& folder, const fs::path& project)
{
    platform::ProcessRequest request;
    request.program = "/bin/sh";
    request.arguments = {"-c", "exec \"$0\" \"$1\" 2>err.txt", program.string(), project.string()};
    request.workingDirectory = folder;
    request.standardOutput = folder / "out.txt";
    return platform::CurrentProcessRunner().Run(request, std::chrono::seconds(60)).exitCode;
}

// A project file's bytes with a letter of "#FONDATION" flipped ("#FONDAPION"), a damage its reader
// names; empty when the file holds no such keyword.
std::string WithAKeywordMisspelt(std::string text)
{
    std::string keyword; // "#FONDATION" as the file holds it, UTF-16 LE
    for (const char c : std::string("#FONDATION"))
        keyword += std::string{c, '\0'};
    const std::size_t at = text.find(keyword);
    if (at == std::string::npos)
        return {};
    text[at + 2 * 7] = 'P';
    return text;
}

} // namespace

TEST(ConsoleProgram, NeverWritesTheProjectAndNamesEveryOutputItCouldNotWrite)
{
    const fs::path program = fs::current_path() / "tarvane-calc";
    ASSERT_TRUE(fs::exists(program));
    ExampleCopy example("semelle-pressio.tvx");
    example.OwnHome();
    const auto run = [&](const fs::path& project) { return RunConsoleProgram(program, example.folder, project); };
    const std::string original = Bytes(example.project);

    // An output that is the project itself: refused before anything runs, whatever its name.
    for (const char* name : {"x.res", "x.csv"}) {
        const fs::path project = example.folder / name;
        fs::copy_file(example.project, project);
        EXPECT_EQ(run(project), 2) << name;
        EXPECT_EQ(Bytes(project), original) << name;
        EXPECT_NE(Bytes(example.folder / "err.txt").find(project.string()), std::string::npos) << name;
        fs::remove(project);
    }
    // The results file is a hard link to the project: the same file under another name.
    fs::create_hard_link(example.project, example.folder / "semelle-pressio.res");
    EXPECT_EQ(run(example.project), 2);
    EXPECT_EQ(Bytes(example.project), original);
    EXPECT_FALSE(fs::exists(example.folder / "semelle-pressio.csv"));
    fs::remove(example.folder / "semelle-pressio.res");

    // A damaged project (a flipped letter in a keyword) is not computed, and never saved over.
    const fs::path damaged = example.folder / "damaged.tvx";
    {
        const std::string text = WithAKeywordMisspelt(Bytes(example.project));
        ASSERT_FALSE(text.empty());
        std::ofstream(damaged, std::ios::binary) << text;
        EXPECT_EQ(run(damaged), 1);
        EXPECT_EQ(Bytes(damaged), text) << "the damaged file is left as it is";
        EXPECT_FALSE(fs::exists(example.folder / "damaged.res"));
    }

    // The results file cannot be written (a folder in its place): exit 1, the message names it,
    // the CSV is written; a link planted as the CSV is replaced, its target untouched.
    fs::create_directories(example.folder / "semelle-pressio.res");
    const fs::path secret = example.folder / "home" / "secret.txt";
    std::ofstream(secret) << "mine";
    fs::create_symlink(secret, example.folder / "semelle-pressio.csv");
    EXPECT_EQ(run(example.project), 1);
    const std::string err = Bytes(example.folder / "err.txt");
    EXPECT_NE(err.find((example.folder / "semelle-pressio.res").string()), std::string::npos) << err;
    EXPECT_EQ(Bytes(secret), "mine");
    EXPECT_FALSE(fs::is_symlink(example.folder / "semelle-pressio.csv"));
    EXPECT_TRUE(fs::is_regular_file(example.folder / "semelle-pressio.csv"));
    EXPECT_EQ(Bytes(example.project), original);

    // The CSV cannot be written (a folder in its place): exit 1, and the message names the file and
    // says why, as the results file's does.
    fs::remove_all(example.folder / "semelle-pressio.res");
    fs::remove(example.folder / "semelle-pressio.csv");
    fs::create_directories(example.folder / "semelle-pressio.csv" / "inside");
    EXPECT_EQ(run(example.project), 1);
    const std::string csvErr = Bytes(example.folder / "err.txt");
    EXPECT_NE(csvErr.find("Le fichier CSV " + (example.folder / "semelle-pressio.csv").string() + " n'a pas pu"),
              std::string::npos)
        << csvErr;
    EXPECT_EQ(csvErr.find("cannot"), std::string::npos) << "the reason in the message's language: " << csvErr;
    EXPECT_TRUE(fs::exists(example.folder / "semelle-pressio.res"));
    fs::remove_all(example.folder / "semelle-pressio.csv");

    // The contour picture of an embankment cannot be written (a folder in its place, as a full disk
    // would refuse it): exit 1 and the message names it with the outputs that were written.
    ExampleCopy embankment("remblai-pressio.tvx");
    const fs::path picture = embankment.folder / "remblai-pressio_contour.tiff";
    fs::create_directories(picture / "inside");
    platform::ProcessRequest request;
    request.program = "/bin/sh";
    request.arguments = {"-c", "exec \"$0\" \"$1\" 2>err.txt", program.string(), embankment.project.string()};
    request.workingDirectory = embankment.folder;
    request.standardOutput = embankment.folder / "out.txt";
    EXPECT_EQ(platform::CurrentProcessRunner().Run(request, std::chrono::seconds(120)).exitCode, 1);
    const std::string pictureErr = Bytes(embankment.folder / "err.txt");
    // The error that ends the run is its last line, the list of outputs included.
    const std::size_t lastLine = pictureErr.rfind('\n', pictureErr.size() - 2);
    const std::string errorLine = pictureErr.substr(lastLine == std::string::npos ? 0 : lastLine + 1);
    EXPECT_EQ(errorLine.rfind("error: ", 0), 0u) << pictureErr;
    EXPECT_NE(errorLine.find(" " + picture.string()), std::string::npos) << pictureErr;
    EXPECT_TRUE(fs::is_regular_file(embankment.folder / "remblai-pressio.res"));
    EXPECT_TRUE(fs::is_regular_file(embankment.folder / "remblai-pressio.csv"));
    EXPECT_TRUE(fs::is_directory(picture / "inside"));

    // A project that is not a regular file: refused at once, nothing blocks.
    ASSERT_EQ(::mkfifo((example.folder / "fifo.tvx").c_str(), 0600), 0);
    EXPECT_EQ(run(example.folder / "fifo.tvx"), 1);
    EXPECT_EQ(run(example.folder / "home"), 1);
}

// What the console program does with the files beside the project that it cannot or may not write:
// a project whose name is as long as a name can be computes and writes its results (a temporary name
// 13 bytes longer was refused); a results file the user write-protected is kept and said as an error,
// as a CSV that cannot be written is (it was a warning); and a project it refuses leaves the results
// of an earlier run as they are, said to be an earlier run's, before the error that ends the run.
TEST(ConsoleProgram, OutputsItCannotOrMayNotWriteAreKeptAndSaid)
{
    const fs::path program = fs::current_path() / "tarvane-calc";
    ASSERT_TRUE(fs::exists(program));
    ExampleCopy example("semelle-pressio.tvx");
    example.OwnHome();
    const auto run = [&](const fs::path& project) { return RunConsoleProgram(program, example.folder, project); };
    const auto err = [&] { return Bytes(example.folder / "err.txt"); };

    // 251 letters and ".tvx": 255 bytes, the longest name.
    const std::string stem(251, 'p');
    fs::copy_file(example.project, example.folder / (stem + ".tvx"));
    EXPECT_EQ(run(example.folder / (stem + ".tvx")), 0) << err();
    EXPECT_TRUE(fs::is_regular_file(example.folder / (stem + ".res")));
    EXPECT_FALSE(Bytes(example.folder / (stem + ".csv")).empty());

    // A results file made read-only: the run computes, writes the CSV, keeps the file and ends with 1.
    ASSERT_EQ(run(example.project), 0) << err();
    const fs::path results = example.folder / "semelle-pressio.res";
    const fs::path csv = example.folder / "semelle-pressio.csv";
    std::ofstream(results, std::ios::binary) << "the user's own results";
    fs::permissions(results, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::remove(csv);
    EXPECT_EQ(run(example.project), 1);
    const std::string protectedErr = err();
    EXPECT_EQ(Bytes(results), "the user's own results");
    EXPECT_TRUE(fs::is_regular_file(csv));
    const std::string said = "error: " + FormatText(42200, results.string(), GetText(51400).c_str());
    EXPECT_NE(protectedErr.find(said), std::string::npos) << protectedErr;
    EXPECT_EQ(protectedErr.find("warning: "), std::string::npos) << protectedErr;

    // A project refused (a flipped letter in a keyword): the results and tables of the earlier run stay,
    // named as such before the error that ends the run; a project without them says nothing of them.
    fs::permissions(results, fs::perms::owner_read | fs::perms::owner_write);
    const std::string earlierResults = Bytes(results), earlierCsv = Bytes(csv);
    const std::string text = WithAKeywordMisspelt(Bytes(example.project));
    ASSERT_FALSE(text.empty());
    std::ofstream(example.project, std::ios::binary | std::ios::trunc) << text;
    fs::copy_file(example.project, example.folder / "seul.tvx");
    struct Case {
        fs::path project;
        std::string said; // the note before the last line, empty for none
    };
    const Case cases[] = {
        {example.project, "warning: " + FormatText(51402, ("\n" + results.string() + "\n" + csv.string()).c_str())},
        {example.folder / "seul.tvx", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.project), 1) << c.project;
        const std::string out = err();
        const std::size_t last = out.rfind("\nerror: ");
        ASSERT_NE(last, std::string::npos) << out;
        if (c.said.empty()) {
            EXPECT_EQ(out.find(GetText(51402).substr(0, 20)), std::string::npos) << out;
        } else {
            const std::size_t note = out.find(c.said);
            EXPECT_NE(note, std::string::npos) << out;
            EXPECT_LT(note, last) << "the error that ends the run stays the last: " << out;
        }
    }
    EXPECT_EQ(Bytes(results), earlierResults);
    EXPECT_EQ(Bytes(csv), earlierCsv);
}

// A field the reader could not take whole (a NUL inside it, a number followed by other characters)
// kept its default or the previous point's value, and tarvane-calc computed on it with exit code 0: the
// ultimate case 2 of the footing lost its eccentricity of 0.1 m and its limit state (the CSV read
// "2;ELS;1400;0;0;1400;0;0;" for "2;ELU;1400;0;0.1;1400;0;140;"). Each field is named, then the run
// ends with exit code 1 on its refusal, and writes nothing.
TEST(ConsoleProgram, AProjectReadWithValuesLeftUnreadIsNotComputed)
{
    LoadFrenchTexts();
    const fs::path program = fs::current_path() / "tarvane-calc";
    ASSERT_TRUE(fs::exists(program));
    struct Case {
        std::string line, replacement; // a line of the sample and what it becomes
        std::string named;             // the warning's line for it
    };
    const Case cases[] = {
        {"1 1400.000000 0.000000 0.100000 0.000000 1 3 0.000000",
         std::string("1 1400.000000 0.000000 0.1") + '\0' + "00000 0.000000 1 3 0.000000",
         "ligne 35 (#CHARGEFONDATION) : un caractère NUL coupe la ligne dans son champ 4 ;"},
        {"1 1400.000000 0.000000 0.100000 0.000000 1 3 0.000000", "1 1400.0x 0.000000 0.100000 0.000000 1 3 0.000000",
         "ligne 35 (#CHARGEFONDATION), champ 2 « 1400.0x » : nombre illisible"},
        // A sounding point: the field would take the previous point's limit pressure.
        {"2.000000 1.000000 9.000000 0.500000 0", "2.000000 1.0e 9.000000 0.500000 0",
         "ligne 19 (#VALPRESSIO), champ 2 « 1.0e » : nombre illisible"},
        // An empty line after it: it would repeat that point.
        {"2.000000 1.000000 9.000000 0.500000 0", "2.000000 1.000000 9.000000 0.500000 0\r\n",
         "ligne 20 (#VALPRESSIO) : ligne vide parmi les lignes de valeurs"},
        // Cut short: the point would take the modulus of the point above (case 1 settling 1.065 cm, not
        // 0.962), or its pl too (qu 851.4 kPa, not 910.2); the ultimate case would be read as a
        // serviceability case (qref 316.7 kPa, not 465.1).
        {"2.000000 1.000000 9.000000 0.500000 0", "2.000000 1.000000",
         "ligne 19 (#VALPRESSIO) : ligne incomplète, les champs 3 à 5 manquent (la ligne en a 2 sur 5)"},
        {"2.000000 1.000000 9.000000 0.500000 0", "2.000000",
         "ligne 19 (#VALPRESSIO) : ligne incomplète, les champs 2 à 5 manquent (la ligne en a 1 sur 5)"},
        {"1 1400.000000 0.000000 0.100000 0.000000 1 3 0.000000", "1 1400.000000 0.000000 0.100000",
         "ligne 35 (#CHARGEFONDATION) : ligne incomplète, les champs 5 à 8 manquent (la ligne en a 4 sur 8)"},
    };
    for (const Case& c : cases) {
        ExampleCopy example("semelle-pressio.tvx");
        example.OwnHome();
        std::string text = Bytes(example.project);
        const std::size_t at = text.find(Utf16(c.line));
        ASSERT_NE(at, std::string::npos) << c.line;
        text.replace(at, 2 * c.line.size(), Utf16(c.replacement));
        std::ofstream(example.project, std::ios::binary | std::ios::trunc) << text;
        platform::ProcessRequest request;
        request.program = "/bin/sh";
        request.arguments = {"-c", "exec \"$0\" \"$1\" 2>err.txt", program.string(), example.project.string()};
        request.workingDirectory = example.folder;
        request.standardOutput = example.folder / "out.txt";
        const platform::ProcessResult result = platform::CurrentProcessRunner().Run(request, std::chrono::seconds(60));
        EXPECT_EQ(result.status, platform::ProcessResult::Status::Exited) << c.named;
        EXPECT_EQ(result.exitCode, 1) << c.named;
        const std::string err = Bytes(example.folder / "err.txt");
        const std::size_t warning = err.find("warning: " + FormatText(10600, "semelle-pressio.tvx") + "\n");
        const std::size_t field = err.find("\n" + c.named);
        const std::string refusal = "error: " + FormatText(49200, example.project.c_str()) + "\n";
        EXPECT_NE(warning, std::string::npos) << err;
        EXPECT_NE(field, std::string::npos) << err;
        EXPECT_GT(field, warning) << err;
        ASSERT_GE(err.size(), refusal.size()) << err;
        EXPECT_EQ(err.substr(err.size() - refusal.size()), refusal) << "the refusal is the last line: " << err;
        EXPECT_FALSE(fs::exists(example.folder / "semelle-pressio.res")) << c.named;
        EXPECT_FALSE(fs::exists(example.folder / "semelle-pressio.csv")) << c.named;
        EXPECT_EQ(Bytes(example.folder / "out.txt"), "") << c.named;
        EXPECT_EQ(Bytes(example.project), text) << "the damaged file is left as it is";
    }
}

// A sample as other sound writers and editors leave it holds every value: its last line without a line
// feed (or ended by blanks), an empty line after the last sounding point, before the next keyword, or
// CR LF line ends. tarvane-calc computes it with exit code 0 and writes the sample's very results; the
// last round refused the first three as damaged.
TEST(ConsoleProgram, ASoundFileWithoutItsLastLineFeedOrWithAnEmptyLineEndingAListComputes)
{
    const fs::path program = fs::current_path() / "tarvane-calc";
    ASSERT_TRUE(fs::exists(program));
    ExampleCopy example("semelle-pressio.tvx");
    example.OwnHome();
    const fs::path res = example.folder / "semelle-pressio.res";
    const fs::path csv = example.folder / "semelle-pressio.csv";
    const auto run = [&] {
        fs::remove(res);
        fs::remove(csv);
        platform::ProcessRequest request;
        request.program = program.string();
        request.arguments = {example.project.string()};
        request.workingDirectory = example.folder;
        request.standardOutput = example.folder / "out.txt";
        request.standardError = example.folder / "err.txt";
        return platform::CurrentProcessRunner().Run(request, std::chrono::seconds(60)).exitCode;
    };
    ASSERT_EQ(run(), 0);
    const std::string results = Bytes(res);
    const std::string tables = Bytes(csv);
    ASSERT_NE(tables.find("2;ELU;1400;0;0.1;1400;0;140;"), std::string::npos);

    const std::string text = Bytes(example.project);
    const std::string lf = Utf16("\n");
    ASSERT_EQ(text.substr(text.size() - 2), lf);
    const std::size_t fondation = text.find(Utf16("\n#FONDATION\n"));
    ASSERT_NE(fondation, std::string::npos);
    std::string crlf;
    for (std::size_t k = 0; k + 1 < text.size(); k += 2)
        crlf += text.substr(k, 2) == lf ? Utf16("\r\n") : text.substr(k, 2);
    struct Variant {
        const char* what;
        std::string bytes;
    };
    const Variant variants[] = {
        {"no final line feed", text.substr(0, text.size() - 2)},
        {"the last line ended by three blanks", text.substr(0, text.size() - 2) + Utf16("   ")},
        {"an empty line after the last point", text.substr(0, fondation + 2) + lf + text.substr(fondation + 2)},
        {"CR LF line ends", crlf},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.what);
        std::ofstream(example.project, std::ios::binary | std::ios::trunc) << v.bytes;
        EXPECT_EQ(run(), 0) << Bytes(example.folder / "err.txt");
        EXPECT_EQ(Bytes(example.folder / "err.txt"), "");
        EXPECT_TRUE(Bytes(res) == results);
        EXPECT_TRUE(Bytes(csv) == tables);
        EXPECT_EQ(Bytes(example.project), v.bytes) << "the project is never written";
    }
}

TEST(CalculationRunEndToEnd, RigidInclusionsRunLoadTransferAndBearingIntoTheResultsFile)
{
    ExampleCopy example("pieu-pressio.tvx", "inclusions.tvx");
    CProjet project;
    ScopedCurrentProject current(project);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CTarvaneDoc document;
    ASSERT_TRUE(document.OnOpenDocument(example.project));
    // The sample's deep pressuremeter sounding as the rigid-inclusion sounding (alpha 0.5, gamma 18,
    // nu 0.33); an inclusion B 0.4 m from 2 to 12 m under a 0.5 m platform, 2 x 2 m cells under 100 kPa.
    UseSampleSoundingForAnInclusion(CurrentProject());
    g_ConfigSortie.g_standard = 10;
    RecordingHost host;
    ASSERT_TRUE(OnRunCalculation(document, host)) << ::testing::PrintToString(messages.ShownIds());
    const auto& rows = g_FeuilleResultatTassPieux.inclusionRows;
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(g_FeuilleResultatTassPieux.depths.empty());
    EXPECT_NEAR(rows.front().dEffortPieu + rows.front().dEffortSol, 400.0, 1e-6);
    EXPECT_GT(g_FeuilleResultat.dPortanceInclusion11, 0.0);
    EXPECT_GT(g_FeuilleResultat.dRcdEluFond, 0.0);
    const std::string res = Bytes(example.folder / "inclusions.res");
    EXPECT_EQ(std::count(res.begin(), res.end(), '\n'), static_cast<long>(rows.size() + 1));
}

TEST(CalculationRun, AResultsFileThatIsTheProjectIsRefusedBeforeAnythingIsWritten)
{
    // The window's run and printing from the command line go through the same command: a project
    // named "x.res", or whose results file is a link to it, would be replaced by its results.
    LoadFrenchTexts();
    ExampleCopy example("semelle-pressio.tvx");
    const std::string original = Bytes(example.project);
    const fs::path named = example.folder / "x.res";
    fs::copy_file(example.project, named);
    fs::create_symlink(example.project, example.folder / "semelle-pressio.res");
    for (const fs::path& project : {named, example.project}) {
        RecordingHost host;
        RunOnFile run(project, host);
        EXPECT_FALSE(run.ok) << project;
        EXPECT_EQ(run.messages.ShownIds(), std::vector<int>{42202}) << project;
        EXPECT_NE(run.FirstMessage().find(ResultsFilePath(project).string()), std::string::npos) << run.FirstMessage();
        EXPECT_EQ(host.resultMode, 0);
        EXPECT_EQ(Bytes(project), original) << project;
    }
    EXPECT_TRUE(fs::is_symlink(example.folder / "semelle-pressio.res"));
    EXPECT_FALSE(fs::exists(example.folder / "x.csv"));
}

// Absurd numbers in the samples, as a project file may hold them: the console program ends with exit
// code 1 and the reason on its error stream, last and as an error, and writes no results. A rigid
// inclusion of diameter 0 computed rows that were no numbers and exited with 0; stone columns 1e20 m deep
// walked their windows for ever; a pile 1e7 m long computed for half a minute; a height without friction
// of 1e7 m and a lateral pile the engine gave no table for computed with exit code 0; a rigid inclusion in
// mode 4 (the soil's displacement from a block the size of the footing) under a footing of 0 x 0 m
// printed a force of 5.3e-297 kN with exit code 0; the refusals were written as warnings.
TEST(ConsoleProgram, AbsurdGeometryEndsWithItsReasonAndNoResults)
{
    const fs::path program = fs::current_path() / "tarvane-calc";
    ASSERT_TRUE(fs::exists(program));
    struct Case {
        const char* sample;
        std::string line, replacement; // a line of the sample and what it becomes
        std::string named;             // in the message
    };
    const Case cases[] = {
        {"inclusions-rigides", "12.000000 0.000000 0.400000 10.000000 0", "12.000000 0.000000 0.000000 10.000000 0",
         "« Largeur de la base » vaut 0"},
        {"inclusions-rigides", "2.000000 2.000000 100.000000 2 3", "2.000000 2.000000 100.000000 4 3",
         "Définition de la fondation, Plate-forme de transfert de charge, « Largeur de la semelle suivant X » vaut 0"},
        {"colonnes-ballastees", "38.000000 0.500000 10.000000", "38.000000 1e20 10.000000",
         "« Profondeur TF » : 1e+20 m"},
        {"pieu-pressio", "0.600000 12.000000 0 0", "0.600000 10000000 0 0", "« Profondeur du TF » : -9999988 m"},
        // Lengths within their element, sizes and stiffnesses the calculation divides by.
        {"pieu-pressio", "0.000000 0.000000 1 0 0.000000 0 1 0", "0.000000 0.000000 1 0 10000000 0 1 0",
         "« Hauteur où le frottement est négligé » vaut 10000000 m : c'est plus que la longueur de l'élément"},
        {"pieu-pressio", "0.00000 20000.000000", "0.00000 0.000000", "« Module d'Young » vaut 0"},
        {"semelle-pressio", "1.000000 0 2.000000 2.000000", "1.000000 0 0.000000 2.000000", "« Largeur B » vaut 0"},
        {"groupe-pieux", "636172.5000000000 636172.5000000000 1272345.0000000000",
         "636172.5000000000 636172.5000000000 0.0000000000", "Groupe de pieux, pieu 1, « Inerties (cm4) It » vaut 0"},
        // The coefficient of a load case multiplies the soil's reaction moduli: at 0 the cap went 8,000 km.
        {"groupe-pieux", "2 0 0 2.000000 60.000000", "2 0 0 0.000000 60.000000",
         "Charge sur la semelle du groupe de pieux, cas de charge 2, « Coefficient » vaut 0"},
    };
    for (const Case& c : cases) {
        ExampleCopy example(std::string(c.sample) + ".tvx");
        example.OwnHome();
        std::string text = Bytes(example.project);
        const std::size_t at = text.find(Utf16(c.line));
        ASSERT_NE(at, std::string::npos) << c.sample;
        text.replace(at, 2 * c.line.size(), Utf16(c.replacement));
        std::ofstream(example.project, std::ios::binary | std::ios::trunc) << text;
        platform::ProcessRequest request;
        request.program = "/bin/sh";
        request.arguments = {"-c", "exec \"$0\" \"$1\" 2>err.txt", program.string(), example.project.string()};
        request.workingDirectory = example.folder;
        request.standardOutput = example.folder / "out.txt";
        const platform::ProcessResult result = platform::CurrentProcessRunner().Run(request, std::chrono::seconds(60));
        EXPECT_EQ(result.status, platform::ProcessResult::Status::Exited) << c.sample;
        EXPECT_EQ(result.exitCode, 1) << c.sample;
        const std::string err = Bytes(example.folder / "err.txt");
        EXPECT_NE(err.find(c.named), std::string::npos) << c.sample << ": " << err;
        // The refusal is the run's last word, and it is an error, not a warning.
        const std::size_t last = err.rfind('\n', err.size() - 2);
        const std::string lastLine = err.substr(last == std::string::npos ? 0 : last + 1);
        EXPECT_EQ(lastLine.rfind("error: ", 0), 0u) << c.sample << ": " << err;
        EXPECT_NE(lastLine.find(c.named), std::string::npos) << c.sample << ": " << err;
        EXPECT_FALSE(fs::exists(example.folder / (std::string(c.sample) + ".res"))) << c.sample;
    }
}

// Stone columns have no export table and no curve for the results file: the console program writes both
// files empty, and says what it computed, that nothing is exported, and how to print the pages. Four
// columns of 0.6 m, 15 m long from 1 m, end at z/D = 16 / 0.6 = 26.7, beyond the four columns' curve of
// Priebe's group chart (20.9): the run warns, and its closing line says that settlement was left out. A
// probabilistic approach says which law its methods gave (code 6: the treated ground's bearing under a
// footing, code 10 none; settlement 8 the ME method, 0 none), and fails when neither is left.
TEST(ConsoleProgram, StoneColumnsSayWhatWasComputedAndThatNothingIsExported)
{
    LoadFrenchTexts();
    const fs::path program = fs::current_path() / "tarvane-calc";
    ASSERT_TRUE(fs::exists(program));
    const struct {
        const char* sample;
        bool beyondPriebesChart;
        int calcKind, standard, settlement; // standard -1: the sample's
        std::vector<int> said;              // warnings, then the closing line or the refusal
        int exitCode;
    } cases[] = {
        {"colonnes-ballastees", false, 0, -1, -1, {45705}, 0},
        {"colonnes-ballastees", true, 0, -1, -1, {47802, 49120}, 0},
        {"colonnes-ballastees", false, 2, 6, 0, {10276, 49123}, 0},
        {"colonnes-ballastees", false, 2, 10, 8, {10276, 49124}, 0},
        {"colonnes-ballastees", true, 2, 6, 7, {49106, 49120}, 0},
        {"colonnes-ballastees", true, 2, 10, 7, {10276, 49106, 49121}, 1},
        {"semelle-pressio", false, 0, -1, -1, {}, 0},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.sample) + " " + std::to_string(c.calcKind) + " " +
                                 std::to_string(c.standard) + " " + std::to_string(c.settlement);
        ExampleCopy example(std::string(c.sample) + ".tvx");
        example.OwnHome();
        if (c.beyondPriebesChart || c.calcKind != 0) {
            CProjet p;
            ReadReport report;
            ASSERT_GE(ReadProjectFile(p, example.project, report), 0);
            CColonneBallastees& col = p.ColonneBallastees;
            col.bSousSemelle = true;
            col.dLargeurFondation = col.dLongueurFondation = 2.5;
            col.nNbColonnes = 4;
            col.dDiametre = 0.6;
            col.dLongueur = c.beyondPriebesChart ? 15.0 : 10.0;
            p.ConfigSortie.g_calcKind = c.calcKind;
            if (c.standard >= 0)
                p.ConfigSortie.g_standard = c.standard;
            if (c.settlement >= 0)
                p.ConfigSortie.nSettlementMethod = c.settlement;
            std::string error;
            ASSERT_TRUE(WriteProjectFile(p, example.project, error)) << error;
        }
        platform::ProcessRequest request;
        request.program = program;
        request.arguments = {example.project.string()};
        request.workingDirectory = example.folder;
        request.standardOutput = example.folder / "out.txt";
        request.standardError = example.folder / "err.txt";
        const auto ran = platform::CurrentProcessRunner().Run(request, std::chrono::seconds(120));
        ASSERT_TRUE(ran.ExitedWithZero() == (c.exitCode == 0)) << name;
        const fs::path results = example.folder / (std::string(c.sample) + ".res");
        const fs::path csv = example.folder / (std::string(c.sample) + ".csv");
        // Each line of the error stream in turn, by the start of its text.
        std::vector<std::string> lines;
        {
            std::istringstream err(Bytes(example.folder / "err.txt"));
            for (std::string line; std::getline(err, line);)
                lines.push_back(line);
        }
        ASSERT_EQ(lines.size(), c.said.size()) << name << ": " << Bytes(example.folder / "err.txt");
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const int id = c.said[k];
            std::string expected;
            if (id == 45705 || id == 49120 || id == 49123 || id == 49124)
                expected = "information: " + FormatText(id, results.string().c_str(), csv.string().c_str(),
                                                        example.project.string().c_str());
            else if (id == 47802)
                expected = "warning: " + FormatText(47802, 3, 16.0 / 0.6, 4, 3, 20.943030068735425); // 26.7 and 20.9 differ at 3 digits
            else if (id == 49121)
                expected = "error: " + GetText(id);
            else if (id == 10276)
                expected = "warning: " + GetText(id);
            if (!expected.empty()) {
                EXPECT_EQ(lines[k], expected) << name;
            } else { // the runs named: its first words
                EXPECT_EQ(lines[k].rfind("warning: " + GetText(id).substr(0, 28), 0), 0u) << name << ": " << lines[k];
            }
        }
        if (c.exitCode == 0 && !c.said.empty()) {
            EXPECT_EQ(fs::file_size(results), 0u) << name;
        }
    }
}

// The error that ends a run came after the step's own message, which said where the calculation
// stopped, and left it out: « Erreur dans le calcul de qce. », « La résistance unitaire en pointe qp ne
// peut pas être calculée. ». It repeats the step's reason with its values.
TEST(ConsoleProgram, TheErrorThatEndsARunSaysWhere)
{
    LoadFrenchTexts();
    const fs::path program = fs::current_path() / "tarvane-calc";
    ASSERT_TRUE(fs::exists(program));
    struct Case {
        const char* mode;                     // a project of tarvane/run/tests/modes
        std::string cutFrom, cutTo, inserted; // the text from cutFrom to cutTo becomes `inserted`
        std::string step, ending;             // the step's line, and the error that ends the run
    };
    const Case cases[] = {
        // A c-phi pile 12 m long on a sounding cut at 10 m.
        {"pieu-cphi", "11.000000 20.000000", "#FONDATION", "", "warning: " + FormatText(10088, 12.0),
         GetText(10087) + " " + FormatText(10088, 12.0)},
        // A pile under DTU 13.2 whose penetrometer sounding starts at 13 m, under its toe.
        {"pieu-penetro-dtu", "21\n0.000000 8.000000", "13.000000 21.000000", "8\n", FormatText(10254, 12.0),
         GetText(47705) + " " + FormatText(10254, 12.0)},
        // A footing on penetrometer data whose averages stop at 0.3 m, above its base at 1 m.
        {"semelle-penetro-nf", "#TRADSEMELLE", "#TRADSEMELLE", "#PROFLIMITE\n0.300000\n", FormatText(10193, 0.3, 1.0),
         GetText(47704) + " " + FormatText(10193, 0.3, 1.0)},
        // The c-phi pile's sounding gives at 11 m a nature of soil the friction law does not know; the law's
        // own message names no depth: the one where the profile stops is said.
        {"pieu-cphi", "11.000000 20.000000 25.000000 1.000000", " 0.000000 0\n12.000000",
         "11.000000 20.000000 25.000000 9.000000", "warning: " + GetText(10094),
         GetText(10069) + " " + FormatText(49204, 11.0)},
    };
    int k = 0;
    for (const Case& c : cases) {
        const fs::path folder = fs::temp_directory_path() / ("tarvane_where_" + std::to_string(::getpid()) + "_" +
                                                             std::to_string(++k));
        fs::remove_all(folder);
        fs::create_directories(folder / "home");
        const fs::path project = folder / (std::string(c.mode) + ".tvx");
        std::string text = Bytes(SourceDir() / "tarvane" / "run" / "tests" / "modes" / (std::string(c.mode) + ".tvx"));
        const std::size_t from = text.find(Utf16(c.cutFrom));
        ASSERT_NE(from, std::string::npos) << c.mode;
        const std::size_t to = text.find(Utf16(c.cutTo), from);
        ASSERT_NE(to, std::string::npos) << c.mode;
        text.replace(from, to - from, Utf16(c.inserted));
        std::ofstream(project, std::ios::binary) << text;
        platform::ProcessRequest request;
        request.program = "/bin/sh";
        request.arguments = {"-c", "exec \"$0\" \"$1\" 2>err.txt", program.string(), project.string()};
        request.workingDirectory = folder;
        request.standardOutput = folder / "out.txt";
        request.environment = {{"XDG_DATA_HOME", (folder / "home").string()}, {"XDG_CONFIG_HOME", (folder / "home").string()}};
        const platform::ProcessResult result = platform::CurrentProcessRunner().Run(request, std::chrono::seconds(60));
        EXPECT_EQ(result.exitCode, 1) << c.mode;
        // The step's message, then the error that ends the run, last, saying where it stopped.
        EXPECT_EQ(Bytes(folder / "err.txt"), c.step + "\nerror: " + c.ending + "\n") << c.mode;
        fs::remove_all(folder);
    }
}

// The probabilistic approach's results have no export table and no block of the results file: the
// console program wrote an empty results file and a CSV of the nominal run's tables, and said nothing,
// as if those were its results. It says where they are.
TEST(ConsoleProgram, AProbabilisticRunSaysThatItsResultsAreInThePages)
{
    LoadFrenchTexts();
    const fs::path program = fs::current_path() / "tarvane-calc";
    ASSERT_TRUE(fs::exists(program));
    for (const char* sample : {"semelle-pressio", "pieu-pressio"}) {
        ExampleCopy example(std::string(sample) + ".tvx");
        example.OwnHome();
        std::string text = Bytes(example.project);
        // The first line of "#CONFSORTIES": its third field is the calculation kind (2, probabilistic).
        const std::string section = Utf16("#CONFSORTIES\n0 0 0 0 30 0");
        const std::size_t at = text.find(section);
        ASSERT_NE(at, std::string::npos) << sample;
        text.replace(at, section.size(), Utf16("#CONFSORTIES\n0 0 2 0 30 0"));
        std::ofstream(example.project, std::ios::binary | std::ios::trunc) << text;
        platform::ProcessRequest request;
        request.program = program;
        request.arguments = {example.project.string()};
        request.workingDirectory = example.folder;
        request.standardOutput = example.folder / "out.txt";
        request.standardError = example.folder / "err.txt";
        ASSERT_TRUE(platform::CurrentProcessRunner().Run(request, std::chrono::seconds(120)).ExitedWithZero())
            << sample << ": " << Bytes(example.folder / "err.txt");
        const fs::path results = example.folder / (std::string(sample) + ".res");
        const fs::path csv = example.folder / (std::string(sample) + ".csv");
        EXPECT_EQ(Bytes(example.folder / "err.txt"),
                  "information: " +
                      FormatText(49201, results.string().c_str(), csv.string().c_str(), example.project.string().c_str()) +
                      "\n")
            << sample;
        EXPECT_EQ(fs::file_size(results), 0u) << sample;
        EXPECT_NE(Bytes(csv).find("Sondage"), std::string::npos) << sample << ": the nominal run's tables";
    }
}

namespace {

// Takes the text of `id` out of a table, as a language file without that line gives it.
void WithoutText(CTableTextes& table, int id)
{
    for (std::size_t k = table.nIds.size(); k-- > 0;)
        if (table.nIds[k] == id) {
            table.nIds.erase(table.nIds.begin() + static_cast<std::ptrdiff_t>(k));
            table.sTextes.erase(table.sTextes.begin() + static_cast<std::ptrdiff_t>(k));
        }
    table.nNbTextes = static_cast<int>(table.nIds.size());
}

} // namespace

// A soil category that no language file gives put 21 CSV cells "#Error ID = 36617" in a run that ended
// well. The CSV is looked at as the pages are: the run fails, naming the line; and the message, whose
// own text the files lack too, is the program's own.
TEST(CalculationRunEndToEnd, AnExportThatWouldShowATextTheLanguageFilesLackFails)
{
    LoadFrenchTexts();
    for (CTableTextes* table : {&g_TableTextesInterface, &g_TableTextesSortie}) {
        WithoutText(*table, 36617); // "Argiles, limons fermes (B)"
        WithoutText(*table, 47907);
    }
    FillChoiceLists(); // the soil categories, as the programs make them once the texts are read
    ExampleCopy example("pieu-pressio.tvx");
    {
        ProjectRun run(example.project);
        EXPECT_FALSE(run.ok);
        ASSERT_FALSE(run.messages.Shown().empty());
        const std::string said = run.messages.Shown().back().text;
        EXPECT_EQ(said.find("L'export CSV écrirait à la ligne "), 0u) << said;
        EXPECT_NE(said.find("#Error ID = 36617"), std::string::npos) << said;
        EXPECT_FALSE(g_FeuilleResultat.bResultatsAffiches);
    }
    // The results file's heading of the limit pressure, alike.
    LoadFrenchTexts();
    for (CTableTextes* table : {&g_TableTextesInterface, &g_TableTextesSortie})
        for (int id : {1443, 30008, 47906}) // "pl (MPa)" and the message
            WithoutText(*table, id);
    {
        ProjectRun run(example.project);
        EXPECT_FALSE(run.ok);
        ASSERT_FALSE(run.messages.Shown().empty());
        const std::string said = run.messages.Shown().back().text;
        EXPECT_EQ(said.find("Le fichier de résultats écrirait à la ligne 1 "), 0u) << said;
        EXPECT_NE(said.find("« #Error ID \t   Em, MPa"), std::string::npos) << said << " (the heading cut to 10 characters)";
    }
    LoadFrenchTexts();
    FillChoiceLists();
    ProjectRun whole(example.project);
    EXPECT_TRUE(whole.ok) << (whole.messages.Shown().empty() ? "" : whole.messages.Shown().back().text);
}
