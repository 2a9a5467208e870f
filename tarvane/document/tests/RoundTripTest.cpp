#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/tests/ProjectFixtures.h"

using namespace fixtures;

namespace {

CProjet ReadBack(const std::string& bytes, ReadReport& report)
{
    CProjet project = ResetProject();
    EXPECT_EQ(ReadProjectFile(project, bytes, report), kProjectReadOk);
    return project;
}

} // namespace

TEST(ProjectFileRoundTrip, EveryMemberOfAProjectFillingEverySectionComesBack)
{
    const CProjet saved = FullProject();
    const std::string bytes = WriteProjectFile(saved);
    // Every section the writer knows stands in the file, in the writer's order, so that each line it
    // writes is read back here (none lacking a field the reader requires, none holding one more).
    const std::string text = TextOf(bytes);
    std::size_t at = 0;
    for (const char* keyword :
         {"#MODULE", "#CARTOUCHE", "#MODELESONDAGE", "#VALOEDO", "#VALPRESSIO", "#VALPENEDYN", "#VALPENETRO",
          "#VALSPT", "#VALTRAD", "#VALPRESSIOPROF", "#VALIMPPROF", "#VALPENETROPROF", "#VALIMPPENETEROPROF",
          "#VALPRESSIOCB", "#VALIMPIR", "#VALPRESSIOIR", "#VALPRESSIOGROUPE", "#VALIMPGP", "#VALTRADPROF",
          "#FONDATION", "#CHARGEFONDATION", "#RADIER", "#CHCOLBAL", "#ENCFORMPORT", "#NAPPE", "#TALUS", "#DEFORCE",
          "#PROFLIMITE", "#TRADSEMELLE", "#OEDEOSEMELLE", "#MODECALCEC7PROF", "#SOL", "#SISMIQUE",
          "#COEFFSECUPARTIEL", "#PIEULIMITERS", "#SOLCOLBAL", "#ESSAIS", "#CONFSORTIES", "#SFSERIE", "#QUSERIE",
          "#REMBLAI", "#COLBAL", "#INCLURIG", "#TYPEIRVAR", "#MODYOUNGIR", "#DISCBIR", "#IRKTANDELTA",
          "#GROUPEPIEUX", "#APPRPROBA", "#APPRESSIO", "#APPENETRO", "#APPENEDYN", "#APSPT", "#APTRAD",
          "#APPRESSIOPROF", "#APPENETROPROF", "#APPRESSIOCB", "#APPRESSIOIR", "#APTRADPROF", "#CMOLLE", "#PIEU",
          "#PIEUISOLE", "#CHARGEPIEUISOLE", "#DEPPIEUISOLE", "#TYPEPIEUVAR", "#CHARGEFONDPROF", "#COMBINAISONS",
          "#COMBINAISONSMIN", "#QSCRAIES", "#CHARGEGROUPEPIEUX", "#MODYOUNG", "#DISCBPROF", "#FROTNEG",
          "#CHFEUILLESSORTIE", "#CHMETHAFFICH", "#CFGTASSREMB", "#CFGTASSISO", "#CFGCALCREF"}) {
        const std::size_t found = text.find("\n" + std::string(keyword) + "\n", at);
        ASSERT_NE(found, std::string::npos) << keyword;
        at = found + 1;
    }
    ReadReport report;
    const CProjet read = ReadBack(bytes, report);
    EXPECT_FALSE(report.Damaged()) << DescribeDamagedFile("project", report);
    ExpectSameProject(saved, read);
    // Written, read and written again: the same bytes.
    EXPECT_EQ(WriteProjectFile(read), bytes);
}

// The shipped samples and the mode projects of the run tests read without any issue (none holds an
// empty line inside a list, nor anything else the reader reports), also as other sound writers and
// editors leave them (CR LF, no final line feed, blanks or empty lines at the end, an empty line before
// each keyword): the same project. What the program writes for each reads back without issue too,
// and writes the same bytes again.
TEST(ProjectFileRoundTrip, EverySampleAndModeProjectReadsWholeAndWritesWhatItReads)
{
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    if (source == nullptr)
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const char* folder : {"examples/projects", "tarvane/run/tests/modes"})
        for (const auto& entry : fs::directory_iterator(fs::path(source) / folder))
            if (entry.path().extension() == ".tvx")
                files.push_back(entry.path());
    ASSERT_GT(files.size(), 10u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string bytes = ReadAll(file);
        ReadReport report;
        const CProjet read = ReadBack(bytes, report);
        EXPECT_FALSE(report.Damaged()) << DescribeDamagedFile(file.filename().string(), report);
        const std::string written = WriteProjectFile(read);
        for (const TextVariant& variant : SoundVariants(TextOf(bytes))) {
            ReadReport variantReport;
            const CProjet same = ReadBack(Utf16File(variant.text), variantReport);
            EXPECT_FALSE(variantReport.Damaged()) << variant.what << "\n"
                                                  << DescribeDamagedFile(file.filename().string(), variantReport);
            EXPECT_TRUE(WriteProjectFile(same) == written) << variant.what;
        }
        ReadReport again;
        const CProjet back = ReadBack(written, again);
        EXPECT_FALSE(again.Damaged()) << DescribeDamagedFile(file.filename().string(), again);
        EXPECT_TRUE(WriteProjectFile(back) == written) << "written twice, the bytes differ";
    }
}

TEST(ProjectFileRoundTrip, ResetProjectComesBackUnchanged)
{
    const CProjet saved = ResetProject();
    ReadReport report;
    const CProjet read = ReadBack(WriteProjectFile(saved), report);
    EXPECT_FALSE(report.Damaged());
    ExpectSameProject(saved, read);
}

TEST(ProjectFileRoundTrip, FileFrameUtf16WithoutByteOrderMarkAndBareLineFeeds)
{
    const std::string bytes = WriteProjectFile(FullProject());
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("T\0a\0", 4)) << "no byte-order mark";
    const std::string text = TextOf(bytes);
    EXPECT_EQ(text.rfind("Tarvane V1.4.8\n#MODULE\n1\n#CARTOUCHE\nFondation du bâtiment B\n", 0), 0u);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
    ReadReport report;
    ReadBack(bytes, report);
    EXPECT_EQ(report.versionIndex, 28);
    EXPECT_TRUE(report.utf16);
}

TEST(ProjectFileRoundTrip, PileProjectKeepsItsCoefficientsWhateverThePileGroupSounding)
{
    // A pile project (structure kind 3) whose pile-group sounding has fewer points than the first
    // pile sounding: the coefficients of the pile sounding are kept.
    CProjet saved = FullProject();
    saved.ConfigSortie.g_foundationKind = 3;
    CValPressio& group = saved.DonneesGenerales.GetSoundings(kSoundingPressioPileGroup)[0];
    group.Clear();
    group.AddPoint5Flag(1.0, 0.7, 7.0, 2, 0.5, 18.0, false);
    ReadReport report;
    const CProjet read = ReadBack(WriteProjectFile(saved), report);
    EXPECT_EQ(read.StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_PROF_PL][0],
              (std::vector<double>{0.1, 0.2, 0.3}));
    ExpectSameProject(saved, read);
}

TEST(ProjectFileRoundTrip, DeepCoefficientsAreKeptWhenTheLastSoundingHasNoPointYet)
{
    // A sounding appended and not yet filled: the coefficients of the soundings before it stay.
    CProjet saved = FullProject();
    for (int kind : {kSoundingPressioDeep, kSoundingPenetroDeep}) {
        auto& soundings = saved.DonneesGenerales.GetSoundings(kind);
        ASSERT_GT(soundings.front().Count(), 0);
        soundings.emplace_back();
        const std::size_t n = soundings.size();
        (kind == kSoundingPressioDeep ? saved.imposedPressioProf : saved.imposedPenetroProf).resize(n);
        auto& layers = saved.FondationProf.vSolsFrottementNegatif;
        layers.resize(std::max(layers.size(), n));
        const int first = kind == kSoundingPressioDeep ? CStockApprProba::TAB_PRESSIO_PROF_PL : CStockApprProba::TAB_PENETRO_PROF_1;
        for (int t : {first, first + 1})
            saved.StockApprProba.vvTables[static_cast<std::size_t>(t)].resize(n);
    }
    ReadReport report;
    const CProjet read = ReadBack(WriteProjectFile(saved), report);
    for (int t : {CStockApprProba::TAB_PRESSIO_PROF_PL, CStockApprProba::TAB_PRESSIO_PROF_E,
                  CStockApprProba::TAB_PENETRO_PROF_1, CStockApprProba::TAB_PENETRO_PROF_2}) {
        const auto& before = saved.StockApprProba.vvTables[static_cast<std::size_t>(t)];
        const auto& after = read.StockApprProba.vvTables[static_cast<std::size_t>(t)];
        ASSERT_FALSE(before.front().empty()) << t;
        ASSERT_FALSE(after.empty()) << t;
        EXPECT_EQ(after.front(), before.front()) << t;
    }
}
