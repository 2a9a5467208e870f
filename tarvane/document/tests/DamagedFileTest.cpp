// Damaged project files: cut short, wrong counts, rows past the fixed tables, overlong lines, layer
// names that look like keywords, binary junk. Each gives a report of what kept its default value,
// never a crash, and the sections that are intact are read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <random>

#include "platform/core/NumberText.h"
#include "tarvane/document/LayerNames.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/tests/ProjectFixtures.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"

using namespace fixtures;

namespace {

struct ReadOutcome {
    CProjet project = ResetProject();
    ReadReport report;
    int result = 0;
};

ReadOutcome ReadText(const std::string& body)
{
    ReadOutcome r;
    r.result = ReadProjectFile(r.project, Utf16File("Tarvane V1.4.8\n" + body), r.report);
    return r;
}

bool HasIssue(const ReadReport& report, ReadIssue::Kind kind, const std::string& keyword, int value = -999)
{
    for (const ReadIssue& issue : report.issues)
        if (issue.kind == kind && issue.keyword == keyword && (value == -999 || issue.value == value))
            return true;
    return false;
}

// What a project read from a damaged file writes is stable: written, read and written again it does
// not change (nothing half-read stays behind).
void ExpectStableAfterReading(const CProjet& project)
{
    const std::string once = WriteProjectFile(project);
    CProjet again = ResetProject();
    ReadReport report;
    ASSERT_EQ(ReadProjectFile(again, once, report), kProjectReadOk);
    EXPECT_FALSE(report.Damaged());
    EXPECT_EQ(WriteProjectFile(again), once);
}

const std::string kPoint = "1 0.5 5 2 0\n";

} // namespace

TEST(DamagedProjectFile, CountsAreCheckedAndTheFollowingSectionsRead)
{
    struct Case {
        const char* why;
        std::string body;
        std::function<void(const ReadOutcome&)> check;
    };
    const Case cases[] = {
        {"a count larger than its rows stops at the next keyword", "#CHARGEPIEUISOLE\n5\n1 2 3 4 5 6 0 0 0 2\n#MODULE\n1\n",
         [](const ReadOutcome& r) {
             EXPECT_EQ(r.project.FondationProf.vTorseurs.size(), 1u);
             EXPECT_TRUE(HasIssue(r.report, ReadIssue::RowsMissing, "#CHARGEPIEUISOLE", 5));
             EXPECT_EQ(r.project.calcModule, 1) << "the keyword after the rows is not taken as data";
         }},
        {"a negative count reads no row", "#VALIMPIR\n-3\n#MODULE\n1\n",
         [](const ReadOutcome& r) {
             EXPECT_TRUE(HasIssue(r.report, ReadIssue::CountOutOfRange, "#VALIMPIR", -3));
             EXPECT_EQ(r.project.imposedIR[0].nNbIntervalles, 0);
             EXPECT_EQ(r.project.calcModule, 1);
         }},
        {"a huge number of load cases keeps the cases present",
         "#CHARGEFONDATION\n2000000000 0\n1 500 0 0 0 0 0 0\n0 0 500 0 0 0\n#RADIER\n1 0 1 2 3 0 4 5 6 0.3\n",
         [](const ReadOutcome& r) {
             EXPECT_TRUE(HasIssue(r.report, ReadIssue::CountOutOfRange, "#CHARGEFONDATION", 2000000000));
             EXPECT_EQ(r.project.Fondation.vCharge, (std::vector<double>{500.0}));
             EXPECT_EQ(r.project.Fondation.vTorseurs.size(), 1u);
             EXPECT_TRUE(r.project.Fondation.bRadier);
         }},
        {"a huge number of soundings keeps one for each announced block read",
         "#VALPRESSIOPROF\n1000000\n2\n" + kPoint + "2 0.6 6 2 0\n#MODULE\n1\n",
         [](const ReadOutcome& r) {
             EXPECT_TRUE(HasIssue(r.report, ReadIssue::CountOutOfRange, "#VALPRESSIOPROF", 1000000));
             ASSERT_EQ(r.project.DonneesGenerales.GetSoundings(kSoundingPressioDeep).size(), 1u);
             EXPECT_EQ(r.project.DonneesGenerales.GetSoundings(kSoundingPressioDeep)[0].Count(), 2);
             EXPECT_EQ(r.project.imposedPressioProf.size(), 1u);
             EXPECT_EQ(r.project.calcModule, 1);
         }},
        {"a sounding cut short keeps its points", "#VALPRESSIOPROF\n2\n3\n" + kPoint,
         [](const ReadOutcome& r) {
             EXPECT_TRUE(HasIssue(r.report, ReadIssue::RowsMissing, "#VALPRESSIOPROF", 3));
             ASSERT_EQ(r.project.DonneesGenerales.GetSoundings(kSoundingPressioDeep).size(), 1u);
             EXPECT_EQ(r.project.DonneesGenerales.GetSoundings(kSoundingPressioDeep)[0].Count(), 1);
         }},
        {"pile-type rows past the 15 of the record are ignored, the count kept to the rows read",
         [] {
             std::string body = "#TYPEPIEUVAR\n20\n";
             for (int k = 0; k < 20; ++k)
                 body += std::to_string(k) + " 1 2 3\n";
             return body;
         }(),
         [](const ReadOutcome& r) {
             EXPECT_EQ(r.project.FondationProf.nNbIntervalles, 15);
             EXPECT_EQ(r.project.FondationProf.dProfIntervalle[14], 14.0);
             EXPECT_TRUE(HasIssue(r.report, ReadIssue::CountOutOfRange, "#TYPEPIEUVAR", 20));
         }},
        {"a count of type intervals larger than the rows keeps the rows read", "#TYPEIRVAR\n5\n0 1 2 3\n2.5 4 5 6\n",
         [](const ReadOutcome& r) {
             EXPECT_EQ(r.project.InclusionRigide.nNbIntervalles, 2);
             EXPECT_TRUE(HasIssue(r.report, ReadIssue::RowsMissing, "#TYPEIRVAR", 5));
         }},
        {"layer rows past the 20 of a list are ignored",
         [] {
             std::string body = "#IRKTANDELTA\n25\n";
             for (int k = 1; k <= 25; ++k)
                 body += std::to_string(k) + " 0.2 18\n";
             return body + "#MODULE\n1\n";
         }(),
         [](const ReadOutcome& r) {
             EXPECT_EQ(r.project.InclusionRigide.vSolsFrottementNegatif[0].nNbCouches, 20);
             EXPECT_EQ(r.project.FondationProf.vSolsFrottementNegatif[0].dProfBas[19], 20.0);
             EXPECT_TRUE(HasIssue(r.report, ReadIssue::CountOutOfRange, "#IRKTANDELTA", 25));
             EXPECT_EQ(r.project.calcModule, 1);
         }},
        {"negative-friction lists: a huge count keeps one list per block read",
         "#FROTNEG\n20 3 18 1 1.5 0 0 10 0 0 0 0 999999\n1\n2 0.2 18\n#MODULE\n1\n",
         [](const ReadOutcome& r) {
             EXPECT_TRUE(HasIssue(r.report, ReadIssue::CountOutOfRange, "#FROTNEG", 999999));
             EXPECT_EQ(r.project.FondationProf.vSolsFrottementNegatif[0].nNbCouches, 1);
             EXPECT_EQ(r.project.calcModule, 1);
         }},
        {"a data line replaced by the next keyword", "#FONDATION\n#MODULE\n1\n",
         [](const ReadOutcome& r) {
             EXPECT_TRUE(HasIssue(r.report, ReadIssue::MissingLine, "#FONDATION"));
             EXPECT_EQ(r.project.Fondation.dB, 0.0);
             EXPECT_EQ(r.project.calcModule, 1);
         }},
        {"codes outside their lists keep the defaults", "#ESSAIS\n42\n#CFGTASSISO\n0 2000000 21 3\n0 ff00\n10 ffff\n20 ff\n",
         [](const ReadOutcome& r) {
             EXPECT_EQ(r.project.ConfigSortie.g_testKind, 6);
             EXPECT_TRUE(HasIssue(r.report, ReadIssue::UnknownCode, "#ESSAIS", 42));
             EXPECT_EQ(r.project.ConfigSortie.nIsoGridX, 50);
             EXPECT_EQ(r.project.ConfigSortie.nIsoGridY, 50);
             EXPECT_EQ(r.project.ConfigSortie.vIsoColours.size(), 3u);
         }},
        {"numbers that are not finite keep the previous values", "#VALPRESSIO\n0 0\n1 nan 5 2 0\n2 0.5 inf 2 0\n",
         [](const ReadOutcome& r) {
             const CValPressio& s = r.project.DonneesGenerales.GetSoundings(kSoundingPressioFooting)[0];
             EXPECT_EQ(s.vProfondeur, (std::vector<double>{1.0, 2.0}));
             EXPECT_EQ(s.vValeur1, (std::vector<double>{0.0, 0.5}));
             EXPECT_EQ(s.vValeur2, (std::vector<double>{5.0, 5.0}));
             EXPECT_TRUE(HasIssue(r.report, ReadIssue::BadNumber, "#VALPRESSIO"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ReadOutcome r = ReadText(c.body);
        ASSERT_EQ(r.result, kProjectReadOk);
        c.check(r);
        ExpectStableAfterReading(r.project);
    }
}

TEST(DamagedProjectFile, OverlongLinesAreReadWhole)
{
    const std::string title(100000, 'x');
    const std::string blanks(50000, ' ');
    const ReadOutcome r = ReadText("#CARTOUCHE\n" + title + "\nb\nc\nd\ne\nf\ng\nh\n#CHCOLBAL\n" + blanks + "12.5\n");
    EXPECT_EQ(r.project.Cartouche.sTitreCalcul, title);
    EXPECT_EQ(r.project.ChargeColBal.dCharge, 12.5);
    // Nothing but the sections the fixture leaves out.
    ASSERT_EQ(r.report.issues.size(), 1u);
    EXPECT_TRUE(HasIssue(r.report, ReadIssue::MissingSection, "#MODULE"));
}

TEST(DamagedProjectFile, LayerNamesThatLookLikeKeywords)
{
    // Refused where they are typed.
    for (const char* name : {"#Argile", "  #Argile", "#VALOEDO", "#"})
        EXPECT_FALSE(OedometricLayerNameError(name).empty()) << name;
    for (const char* name : {"Argile #2", "Argile", ""})
        EXPECT_TRUE(OedometricLayerNameError(name).empty()) << name;

    // One that reached the project anyway does not end the layer list: the layers after it survive.
    CProjet project = ResetProject();
    CValOedo& oedo = project.soundingsOedo[0];
    oedo.AddLayer("#VALOEDO", 1.0, false, 18, 0.02, 0.2, 0.8, 1e-07, 1e-07, 0.001, false, 1e-09, true, 0, 0, 0);
    oedo.AddLayer("Sable", 2.0, true, 19, 0.01, 0.1, 0.7, 1e-05, 1e-05, 0.001, false, 1e-05, false, 0, 0, 0);
    CProjet read = ResetProject();
    ReadReport report;
    ReadProjectFile(read, WriteProjectFile(project), report);
    EXPECT_EQ(read.soundingsOedo[0].vsNomCouche, (std::vector<std::string>{"_#VALOEDO", "Sable"}));
    EXPECT_EQ(read.soundingsOedo[0].vEpaisseur, (std::vector<double>{1.0, 2.0}));
}

TEST(DamagedProjectFile, EveryCutOfAFullProjectIsRead)
{
    const std::string text = TextOf(WriteProjectFile(FullProject()));
    std::size_t cuts = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', end + 1)) {
        CProjet project = ResetProject();
        ReadReport report;
        ASSERT_EQ(ReadProjectFile(project, Utf16File(text.substr(0, end + 1)), report), kProjectReadOk);
        // A file cut short never opens as if whole.
        EXPECT_EQ(report.Damaged(), end + 1 < text.size()) << "cut after byte " << end;
        const std::string once = WriteProjectFile(project);
        CProjet again = ResetProject();
        ReadProjectFile(again, once, report);
        ASSERT_EQ(WriteProjectFile(again), once) << "cut after byte " << end;
        ++cuts;
    }
    EXPECT_GT(cuts, 200u);
}

// A file cut inside a line, whatever the line, never opens as if whole: the line lacks fields, or the
// sections after it are missing. A file whose last line lacks only its line feed is whole.
TEST(DamagedProjectFile, AFileCutInsideALineIsNeverWholeAndOneWithoutItsLastLineFeedIs)
{
    const std::string text = TextOf(WriteProjectFile(FullProject()));
    std::size_t cuts = 0;
    for (std::size_t start = text.find('\n') + 1, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        // In the first field, halfway along the line and before its last character, at a character's start.
        for (std::size_t cut : {start + 1, start + (end - start) / 2, end - 1}) {
            while (cut > start && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
                --cut;
            if (cut <= start || cut >= end)
                continue;
            CProjet project = ResetProject();
            ReadReport report;
            ASSERT_EQ(ReadProjectFile(project, Utf16File(text.substr(0, cut)), report), kProjectReadOk);
            EXPECT_TRUE(report.Damaged()) << "cut inside \"" << text.substr(start, end - start) << "\" before byte "
                                          << cut - start;
            ++cuts;
        }
    }
    EXPECT_GT(cuts, 600u);
    CProjet project = ResetProject();
    ReadReport report;
    ASSERT_EQ(ReadProjectFile(project, Utf16File(text.substr(0, text.size() - 1)), report), kProjectReadOk);
    EXPECT_FALSE(report.Damaged()) << DescribeDamagedFile("f", report);
    ExpectSameProject(FullProject(), project);
}

TEST(DamagedProjectFile, BinaryJunkAfterAValidHeader)
{
    std::mt19937 random(20240611);
    for (int round = 0; round < 50; ++round) {
        std::string junk(4096, '\0');
        for (char& c : junk)
            c = static_cast<char>(random() & 0xff);
        // Keywords among the junk, so that sections start on damaged data.
        junk.insert(1000, std::string("\n#VALPRESSIOPROF\n", 17));
        junk.insert(3000, std::string("\n#GROUPEPIEUX\n", 14));
        CProjet project = ResetProject();
        ReadReport report;
        const std::string bytes = (round % 2 ? EightBitFile("Tarvane V1.5\n") : Utf16File("Tarvane V1.4.8\n")) + junk;
        ASSERT_EQ(ReadProjectFile(project, bytes, report), kProjectReadOk);
        if (round % 2 == 0) {
            EXPECT_TRUE(report.Damaged()) << "junk never opens as a whole project";
        }
        ExpectStableAfterReading(project);
    }
}

TEST(DamagedProjectFile, ALostSectionOrAnUnknownOneIsReported)
{
    const std::string text = TextOf(WriteProjectFile(FullProject()));
    // A section lost from the middle of a whole file.
    const std::size_t start = text.find("#SISMIQUE\n");
    const std::size_t end = text.find("\n#", start + 1) + 1;
    ReadOutcome lost;
    lost.result = ReadProjectFile(lost.project, Utf16File(text.substr(0, start) + text.substr(end)), lost.report);
    ASSERT_EQ(lost.report.issues.size(), 1u) << DescribeDamagedFile("f", lost.report);
    EXPECT_TRUE(HasIssue(lost.report, ReadIssue::MissingSection, "#SISMIQUE"));

    // Lines of a section this program does not know are skipped, and that is said.
    const std::size_t before = text.find("#SOL\n");
    ReadOutcome unknown;
    unknown.result = ReadProjectFile(
        unknown.project, Utf16File(text.substr(0, before) + "#NOUVEAU\n1 2 3\nx\n" + text.substr(before)), unknown.report);
    ASSERT_EQ(unknown.report.issues.size(), 1u) << DescribeDamagedFile("f", unknown.report);
    EXPECT_TRUE(HasIssue(unknown.report, ReadIssue::SkippedLines, "#NOUVEAU"));
    ExpectSameProject(FullProject(), unknown.project);

    // A valid header followed by nothing, or by text, is no project.
    EXPECT_TRUE(HasIssue(ReadText("").report, ReadIssue::MissingSection, "#MODULE"));
    const ReadOutcome garbage = ReadText("n'importe quoi\n12 13\n");
    EXPECT_TRUE(HasIssue(garbage.report, ReadIssue::SkippedLines, ""));
    EXPECT_TRUE(HasIssue(garbage.report, ReadIssue::MissingSection, "#MODULE"));
    // The same in a file of an older version.
    CProjet older = ResetProject();
    ReadReport report;
    ReadProjectFile(older, EightBitFile("Tarvane V1.5\nn'importe quoi\n12 13\n"), report);
    EXPECT_TRUE(HasIssue(report, ReadIssue::SkippedLines, ""));
    EXPECT_TRUE(HasIssue(report, ReadIssue::MissingSection, "#FONDATION"));
}

TEST(DamagedProjectFile, ReportNamesLineAndSection)
{
    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    if (source == nullptr)
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, 0, source));
    const ReadOutcome r = ReadText("#MODULE\n1\n#VALIMPIR\n-3\n");
    const std::string text = DescribeDamagedFile("projet.tvx", r.report);
    EXPECT_NE(text.find("projet.tvx"), std::string::npos) << text;
    EXPECT_NE(text.find("ligne 5 (#VALIMPIR) : nombre -3 hors des limites 0 à 10000"), std::string::npos) << text;
    EXPECT_NE(text.find("ligne 6 : la section #CARTOUCHE manque"), std::string::npos) << text;
    const ReadOutcome skipped = ReadText("#MODULE\n1\n2\n");
    const std::string skippedText = DescribeDamagedFile("projet.tvx", skipped.report);
    EXPECT_NE(skippedText.find("ligne 4 (#MODULE) : lignes que le programme ne sait pas lire"), std::string::npos)
        << skippedText;
    g_TableTextesInterface = CTableTextes();
}

// A field that is not wholly a number, a value that is not finite, a section met twice and a file of
// a later version are each reported with their line and section; the field keeps the value it had, a
// repeated list adds nothing.
TEST(DamagedProjectFile, FieldsAndSectionsThatAreNotWholeAreReported)
{
    const std::string text = TextOf(WriteProjectFile(FullProject()));
    const auto lineOf = [&](std::size_t position) {
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(position), '\n'));
    };
    // The pile group's first line: base depth first ("%f", so six decimals).
    const std::size_t group = text.find("#GROUPEPIEUX\n");
    ASSERT_NE(group, std::string::npos);
    const std::size_t groupLine = group + 13;
    const std::size_t firstBlank = text.find(' ', groupLine);
    const std::string depthField = text.substr(groupLine, firstBlank - groupLine);
    const std::size_t groupEnd = text.find("\n#", groupLine) + 1;
    const std::string groupSection = text.substr(group, groupEnd - group);

    struct Case {
        std::string bytes;
        ReadIssue::Kind kind;
        int line;
        std::string keyword;
        const char* why;
    };
    const auto replaced = [&](const std::string& field) {
        return text.substr(0, groupLine) + field + text.substr(firstBlank);
    };
    const Case cases[] = {
        {replaced(depthField + "\xC2\xA7" "7.000000"), ReadIssue::BadNumber, lineOf(groupLine), "#GROUPEPIEUX",
         "junk after the number"},
        {replaced("1.#INF"), ReadIssue::BadNumber, lineOf(groupLine), "#GROUPEPIEUX", "Windows' infinity"},
        {text.substr(0, groupEnd) + groupSection + text.substr(groupEnd), ReadIssue::RepeatedSection, lineOf(groupEnd),
         "#GROUPEPIEUX", "the pile group section twice"},
    };
    for (const Case& c : cases) {
        CProjet project = ResetProject();
        ReadReport report;
        ASSERT_EQ(ReadProjectFile(project, Utf16File(c.bytes), report), kProjectReadOk) << c.why;
        ASSERT_EQ(report.issues.size(), 1u) << c.why << "\n" << DescribeDamagedFile("f", report);
        EXPECT_EQ(report.issues[0].kind, c.kind) << c.why;
        EXPECT_EQ(report.issues[0].line, c.line) << c.why;
        EXPECT_EQ(report.issues[0].keyword, c.keyword) << c.why;
        if (c.kind == ReadIssue::BadNumber) {
            // The refused depth keeps its reset value; the fields after it on the line are read.
            EXPECT_EQ(project.GroupePieux.dProfondeurBase, ResetProject().GroupePieux.dProfondeurBase) << c.why;
            EXPECT_EQ(project.GroupePieux.dBSemelle, FullProject().GroupePieux.dBSemelle) << c.why;
        } else {
            ExpectSameProject(FullProject(), project); // the repeat added no pile
        }
    }

    // A later version opens, with the warning; this version and the earlier ones do not warn.
    struct VersionCase {
        const char* header;
        bool later;
    };
    for (const VersionCase& v : {VersionCase{"Tarvane V1.4.9", true}, VersionCase{"Tarvane V1.5.0", true},
                                 VersionCase{"Tarvane V2.0", true}, VersionCase{"Tarvane V1.4.8", false},
                                 VersionCase{"Tarvane V1.4.7", false}, VersionCase{"Tarvane V1.4.0", false}}) {
        const std::string body = text.substr(text.find('\n'));
        CProjet project = ResetProject();
        ReadReport report;
        ASSERT_EQ(ReadProjectFile(project, Utf16File(v.header + body), report), kProjectReadOk) << v.header;
        EXPECT_EQ(HasIssue(report, ReadIssue::LaterVersion, std::string(v.header).substr(8)), v.later) << v.header;
        EXPECT_EQ(report.issues.size(), v.later ? 1u : 0u) << v.header;
    }
}

// An empty line among the rows of a list of numbers was read as one more row that repeated the row
// before it (a duplicate sounding point, pile or interval, and the results moved). It adds no row and
// is reported at its line; the rows after it are read. Empty lines that end a list, before the next
// keyword as at the end of the file, are nothing; so is an empty line in a list where it means
// nothing (the shown methods' key lines).
TEST(DamagedProjectFile, AnEmptyLineAmongTheRowsOfAListAddsNoRowAndIsReported)
{
    const std::string text = TextOf(WriteProjectFile(FullProject()));
    const auto lineOf = [&](std::size_t position) {
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(position), '\n'));
    };
    // The start of the last line of `keyword`'s section (a row with at least one row before it), or
    // of the next keyword's line.
    const auto place = [&](const std::string& keyword, bool beforeNextKeyword) {
        const std::size_t section = text.find("\n" + keyword + "\n");
        EXPECT_NE(section, std::string::npos) << keyword;
        const std::size_t end = text.find("\n#", section + 1);
        return beforeNextKeyword ? end + 1 : text.rfind('\n', end - 1) + 1;
    };
    struct Case {
        std::string keyword;
        std::string blank; // the line inserted, without its line end
        bool beforeNextKeyword;
        bool reported;
        const char* why;
    };
    const Case cases[] = {
        {"#VALPRESSIO", "", false, true, "a footing's pressuremeter points"},
        {"#VALTRAD", "  \t ", false, true, "c-phi points, a line of blanks only"},
        {"#VALPRESSIOCB", "", false, true, "stone-column points"},
        {"#VALPRESSIOIR", "", false, true, "rigid-inclusion points"},
        {"#VALPRESSIO", "", true, false, "after the last point, before the next keyword"},
        {"#VALPRESSIOIR", "\n  \n", true, false, "three empty or blank lines after the last point"},
        {"#VALOEDO", "", true, false, "after the last oedometric layer"},
        {"#VALPRESSIOGROUPE", " ", false, true, "pile-group points"},
        {"#TYPEPIEUVAR", "", false, true, "pile-type intervals"},
        {"#GROUPEPIEUX", "", false, true, "the piles of a group"},
        {"#GROUPEPIEUX", " ", true, false, "after the last pile"},
        {"#APPRESSIO", "", false, true, "coefficients of variation, one row per point"},
        {"#CHMETHAFFICH", "", false, false, "shown methods: a line that is no key is nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::size_t at = place(c.keyword, c.beforeNextKeyword);
        std::string damaged = text;
        damaged.insert(at, c.blank + "\n");
        CProjet project = ResetProject();
        ReadReport report;
        ASSERT_EQ(ReadProjectFile(project, Utf16File(damaged), report), kProjectReadOk);
        ExpectSameProject(FullProject(), project);
        if (!c.reported) {
            EXPECT_FALSE(report.Damaged()) << DescribeDamagedFile("f", report);
            continue;
        }
        EXPECT_EQ(report.issues.size(), 1u) << DescribeDamagedFile("f", report);
        if (report.issues.empty())
            continue;
        EXPECT_EQ(report.issues[0].kind, ReadIssue::BlankLine);
        EXPECT_EQ(report.issues[0].line, lineOf(at));
        EXPECT_EQ(report.issues[0].keyword, c.keyword);
    }
    // An oedometric layer may have an empty name, first or last: its empty name line is no empty line
    // ending the list.
    CProjet unnamed = FullProject();
    unnamed.soundingsOedo[0].vsNomCouche.front() = "";
    unnamed.soundingsOedo[0].vsNomCouche.back() = "";
    const std::string unnamedText = TextOf(WriteProjectFile(unnamed));
    for (const std::string& after : {std::string(), std::string("\n \n")}) {
        std::string withEnd = unnamedText;
        withEnd.insert(withEnd.find("\n#", withEnd.find("\n#VALOEDO\n") + 1) + 1, after);
        CProjet project = ResetProject();
        ReadReport report;
        ASSERT_EQ(ReadProjectFile(project, Utf16File(withEnd), report), kProjectReadOk);
        EXPECT_FALSE(report.Damaged()) << DescribeDamagedFile("f", report);
        ExpectSameProject(unnamed, project);
    }
    // Two in a row, in a file of the versions whose deep soundings were one open list: said once, at
    // the first, no point added; the empty lines that end the list, before the next keyword or the end
    // of the file, are nothing.
    for (const char* end : {"\n\n", "\n \n#ESSAIS\n0\n"}) {
        SCOPED_TRACE(end);
        ReadOutcome older;
        older.result = ReadProjectFile(
            older.project, EightBitFile(std::string("Tarvane V1.5\n#VALPRESSIOPROF\n1 0.5 5 2 0\n\n \n2 0.8 6 2 0\n") + end),
            older.report);
        ASSERT_EQ(older.result, kProjectReadOk);
        EXPECT_EQ(older.project.DonneesGenerales.GetSoundings(kSoundingPressioDeep)[0].vProfondeur,
                  (std::vector<double>{1.0, 2.0}));
        ASSERT_EQ(older.report.issues.size(), 1u) << DescribeDamagedFile("f", older.report);
        EXPECT_EQ(older.report.issues[0].kind, ReadIssue::BlankLine);
        EXPECT_EQ(older.report.issues[0].line, 4);
    }
}

TEST(DamagedProjectFile, APartialFactorOfZeroOrLessKeepsItsValueAndIsReported)
{
    // Factor 2 (γR;d2 in compression) is 0, factor 5 (γb durable) -1.2: resistances are divided by
    // them. The others are read as they stand. Each refused factor is named by its field, its text,
    // its label and column in the partial factors window, and the value it kept.
    const ReadOutcome r = ReadText("#COEFFSECUPARTIEL\n1 2.5 0 2 1.1 -1.20 1.1 1.1 1 1 1 1.15 1.05 1.05 0.9 1.1 1.1 1.5\n");
    ASSERT_EQ(r.result, kProjectReadOk);
    const CConfigSortie defaults;
    const CConfigSortie& c = r.project.ConfigSortie;
    EXPECT_TRUE(c.bImposePartialFactors);
    EXPECT_EQ(c.GetStoredGammaRd1Compression(), 2.5);
    EXPECT_EQ(c.GetStoredGammaRd2Compression(), defaults.GetStoredGammaRd2Compression());
    EXPECT_EQ(c.GetStoredGammaBDurable(), defaults.GetStoredGammaBDurable());
    EXPECT_EQ(c.GetStoredGammaCrtQuasiPermanent(), 1.5);
    ExpectStableAfterReading(r.project);

    std::vector<ReadIssue> refused;
    std::copy_if(r.report.issues.begin(), r.report.issues.end(), std::back_inserter(refused),
                 [](const ReadIssue& issue) { return issue.kind == ReadIssue::NotPositive; });
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_FALSE(HasIssue(r.report, ReadIssue::BadNumber, "#COEFFSECUPARTIEL"));
    const ReadIssue& zero = refused[0];
    EXPECT_EQ(zero.keyword, "#COEFFSECUPARTIEL");
    EXPECT_EQ(zero.line, 3);
    EXPECT_EQ(zero.field, 3);
    EXPECT_EQ(zero.text, "0");
    const ReadIssue& negative = refused[1];
    EXPECT_EQ(negative.field, 6);
    EXPECT_EQ(negative.text, "-1.20");
    EXPECT_EQ(negative.kept, defaults.GetStoredGammaBDurable());

    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    if (source == nullptr)
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, 0, source));
    EXPECT_EQ(DescribeReadIssue(zero),
              "ligne 3 (#COEFFSECUPARTIEL), champ 3 « 0 » : Coefficients de sécurité partiels, Compression, « γ R;d2 » "
              "n'est pas strictement positif ; un facteur partiel divise une résistance, la valeur " +
                  platform::StringPrintf("%g", defaults.GetStoredGammaRd2Compression()) + " est conservée.");
    const std::string text = DescribeReadIssue(negative);
    for (const char* part : {"champ 6 « -1.20 »", "Situations durables et transitoires, « γ b »"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    g_TableTextesInterface = CTableTextes();
}

// A standard code that no choice of the project's mode gives is reported at the line it was read
// from, once the whole mode is known, and kept as it stands: the calculation refuses it, and a save
// writes back what the file holds. Oedometric data do not read the standard.
TEST(DamagedProjectFile, AStandardTheModeDoesNotKnowIsKeptAndReported)
{
    const std::string embankment = "#REMBLAI\n1 1 0 1\n0 0 0 0 0 0 0 0\n4 0 4 0 4 0 4 0 4 0 4 0 4 0 4 0\n"
                                   "0 0 0 0 0 0\n0 0 0 0\n";
    const std::string columns = "#MODULE\n1\n#REMBLAI\n2 1 0 1\n0 0 0 0 0 0 0 0\n4 0 4 0 4 0 4 0 4 0 4 0 4 0 4 0\n"
                                "0 0 0 0 0 0\n0 0 0 0\n";
    const std::string group = "#MODULE\n1\n#REMBLAI\n5 1 0 1\n0 0 0 0 0 0 0 0\n4 0 4 0 4 0 4 0 4 0 4 0 4 0 4 0\n"
                              "0 0 0 0 0 0\n0 0 0 0\n";
    const std::string inclusions = "#MODULE\n1\n#REMBLAI\n4 1 0 1\n0 0 0 0 0 0 0 0\n4 0 4 0 4 0 4 0 4 0 4 0 4 0 4 0\n"
                                   "0 0 0 0 0 0\n0 0 0 0\n";
    const std::string configuration = "#CONFSORTIES\n0 0 0 0 30 0\n0 0 0 0 0 0\n\n\n"; // its standard follows
    struct Case {
        const char* why;
        std::string body;
        int standard;
        int reportedLine; // 0: not reported
    };
    const Case cases[] = {
        {"99 on a footing", "#ESSAIS\n0\n#QUSERIE\n99\n", 99, 5},
        {"-1 on a footing", "#ESSAIS\n0\n#QUSERIE\n-1\n", -1, 5},
        {"4, no standard's code", "#ESSAIS\n0\n#QUSERIE\n4\n", 4, 5},
        {"11", "#ESSAIS\n0\n#QUSERIE\n11\n", 11, 5},
        {"7 is a stone-column method, not a footing standard", "#ESSAIS\n0\n#QUSERIE\n7\n", 7, 5},
        {"9 belongs to oedometric data", "#ESSAIS\n0\n#QUSERIE\n9\n", 9, 5},
        {"NF P 94-261 on a footing", "#ESSAIS\n0\n#QUSERIE\n10\n", 10, 0},
        {"1 on an SPT footing", "#ESSAIS\n2\n#QUSERIE\n1\n", 1, 0},
        {"7 for stone columns", "#ESSAIS\n0\n#QUSERIE\n7\n" + columns, 7, 0},
        {"99 for stone columns", "#ESSAIS\n0\n#QUSERIE\n99\n" + columns, 99, 5},
        // A pile group chosen on a project without a standard keeps none until one is ticked: a file
        // the program writes so is not damaged (its run asks for a standard). Rigid inclusions are
        // given one when chosen: none is a code no choice leaves them.
        {"none yet for a pile group", "#ESSAIS\n0\n#QUSERIE\n0\n" + group, 0, 0},
        {"none for rigid inclusions", "#ESSAIS\n0\n#QUSERIE\n0\n" + inclusions, 0, 5},
        {"an embankment reads it for its soil categories", "#ESSAIS\n0\n#QUSERIE\n2000000000\n" + embankment,
         2000000000, 5},
        {"oedometric data do not read it", "#ESSAIS\n5\n#QUSERIE\n99\n" + embankment, 99, 0},
        {"the configuration's line", "#ESSAIS\n0\n" + configuration + "12\n", 12, 9},
        {"the last line read is the one reported", "#ESSAIS\n0\n" + configuration + "3\n#QUSERIE\n12\n", 12, 11},
        {"a later known code replaces it", "#ESSAIS\n0\n" + configuration + "12\n#QUSERIE\n5\n", 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ReadOutcome r = ReadText(c.body);
        ASSERT_EQ(r.result, kProjectReadOk);
        EXPECT_EQ(r.project.ConfigSortie.g_standard, c.standard);
        const auto reported = std::find_if(r.report.issues.begin(), r.report.issues.end(),
                                           [](const ReadIssue& i) { return i.kind == ReadIssue::UnknownStandard; });
        if (c.reportedLine == 0) {
            EXPECT_EQ(reported, r.report.issues.end());
            continue;
        }
        ASSERT_NE(reported, r.report.issues.end());
        EXPECT_EQ(reported->line, c.reportedLine);
        EXPECT_EQ(reported->keyword, c.reportedLine == 9 ? "#CONFSORTIES" : "#QUSERIE");
        EXPECT_EQ(reported->value, c.standard);
        // Written and read again: the same code, the same report, the same bytes.
        const std::string once = WriteProjectFile(r.project);
        CProjet again = ResetProject();
        ReadReport report;
        ASSERT_EQ(ReadProjectFile(again, once, report), kProjectReadOk);
        EXPECT_EQ(again.ConfigSortie.g_standard, c.standard);
        EXPECT_TRUE(HasIssue(report, ReadIssue::UnknownStandard, "#QUSERIE", c.standard))
            << "the writer puts the standard in both sections";
        EXPECT_EQ(WriteProjectFile(again), once);
    }
}

// A NUL character ends a line as the old C strings ended it: whatever follows it on the line (the
// last fields of a load case, a sounding point's value) is not read. That is reported at the line,
// never left unsaid, wherever the line is: a data line, a list row, a text line, the header.
TEST(DamagedProjectFile, ANulCharacterInALineIsReportedAtItsLine)
{
    const std::string text = TextOf(WriteProjectFile(FullProject()));
    const auto lineOf = [&](std::size_t position) {
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(position), '\n'));
    };
    // The position just after the first field of the line that follows `keyword`'s line.
    const auto afterFirstField = [&](const std::string& keyword, int linesDown) {
        std::size_t p = text.find(keyword + "\n");
        EXPECT_NE(p, std::string::npos) << keyword;
        for (int k = 0; k < linesDown; ++k)
            p = text.find('\n', p) + 1;
        return text.find(' ', p);
    };
    struct Case {
        std::size_t at;
        std::string keyword;
        const char* why;
    };
    const Case cases[] = {
        {afterFirstField("#CHARGEFONDATION", 2), "#CHARGEFONDATION", "a load case after its first number"},
        {afterFirstField("#VALPRESSIOPROF", 3), "#VALPRESSIOPROF", "a pile sounding's point after its depth"},
        {text.find('\n', text.find("#CARTOUCHE\n") + 11), "#CARTOUCHE", "the end of the title"},
        {text.find('\n'), "", "the header"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.at, std::string::npos) << c.why;
        std::string damaged = text;
        damaged.insert(c.at, 1, '\0');
        CProjet project = ResetProject();
        ReadReport report;
        ASSERT_EQ(ReadProjectFile(project, Utf16File(damaged), report), kProjectReadOk) << c.why;
        ASSERT_FALSE(report.issues.empty()) << c.why;
        EXPECT_EQ(report.issues[0].kind, ReadIssue::NulCharacter) << c.why << "\n" << DescribeDamagedFile("f", report);
        EXPECT_EQ(report.issues[0].line, lineOf(c.at)) << c.why;
        EXPECT_EQ(report.issues[0].keyword, c.keyword) << c.why;
    }
    // The same in an 8-bit file of the first versions: a NUL byte.
    CProjet older = ResetProject();
    ReadReport report;
    ReadProjectFile(older, EightBitFile(std::string("Tarvane V1.5\n#FONDATION\n1 2\0 3\n", 31)), report);
    bool said = false;
    for (const ReadIssue& issue : report.issues)
        said = said || (issue.kind == ReadIssue::NulCharacter && issue.line == 3);
    EXPECT_TRUE(said) << DescribeDamagedFile("f", report);
}

// A NUL character inside a field ("14<NUL>00.000000") left the field's start, read as another value
// (a load of 14 for 1400), while the warning said only that what follows the NUL is not read. The
// field the NUL cuts is not read either, as the fields after it are not, and the warning names it:
// the project read is the one whose line the NUL cuts before that field.
TEST(DamagedProjectFile, ANulCharacterInsideAFieldLeavesThatFieldUnreadAndNamesIt)
{
    const std::string text = TextOf(WriteProjectFile(FullProject()));
    const auto lineStart = [&](const std::string& keyword, int linesDown) {
        std::size_t p = text.find(keyword + "\n");
        EXPECT_NE(p, std::string::npos) << keyword;
        for (int k = 0; k < linesDown; ++k)
            p = text.find('\n', p) + 1;
        return p;
    };
    // The start of the field `field` (from 1) of the line at `start`.
    const auto fieldStart = [&](std::size_t start, int field) {
        std::size_t p = start;
        for (int k = 1; k < field; ++k)
            p = text.find_first_not_of(' ', text.find(' ', p));
        return p;
    };
    struct Case {
        std::size_t line; // where the line starts
        int field;        // the field the NUL cuts, counted from 1
        const char* why;
    };
    const Case cases[] = {
        {lineStart("#CHARGEFONDATION", 2), 2, "a load case's vertical load"},
        {lineStart("#VALPRESSIOPROF", 3), 2, "a pile sounding's pl"},
        {lineStart("#VALPRESSIOPROF", 3), 1, "a pile sounding's depth"},
    };
    const auto read = [](const std::string& damaged, ReadReport& report) {
        CProjet project = ResetProject();
        EXPECT_EQ(ReadProjectFile(project, Utf16File(damaged), report), kProjectReadOk);
        return WriteProjectFile(project);
    };
    for (const Case& c : cases) {
        const std::size_t at = fieldStart(c.line, c.field);
        ASSERT_GT(text.find_first_of(" \n", at), at + 1) << c.why << ": a field of one character cannot be cut";
        std::string before = text, inside = text;
        before.insert(at, 1, '\0');
        inside.insert(at + 1, 1, '\0');
        ReadReport beforeReport, insideReport;
        const std::string expected = read(before, beforeReport);
        EXPECT_EQ(read(inside, insideReport), expected) << c.why;
        for (const ReadReport* report : {&beforeReport, &insideReport}) {
            ASSERT_EQ(report->issues.size(), 1u) << c.why << "\n" << DescribeDamagedFile("f", *report);
            EXPECT_EQ(report->issues[0].kind, ReadIssue::NulCharacter) << c.why;
            EXPECT_EQ(report->issues[0].field, c.field) << c.why;
        }
    }
    // After a field, or after its last character, the NUL cuts the line at the next field.
    std::string after = text;
    const std::size_t second = fieldStart(lineStart("#CHARGEFONDATION", 2), 2);
    after.insert(text.find(' ', second), 1, '\0');
    ReadReport report;
    read(after, report);
    ASSERT_EQ(report.issues.size(), 1u) << DescribeDamagedFile("f", report);
    EXPECT_EQ(report.issues[0].field, 3);

    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    if (source == nullptr)
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, 0, source));
    EXPECT_EQ(DescribeReadIssue(report.issues[0]),
              "ligne " + std::to_string(report.issues[0].line) +
                  " (#CHARGEFONDATION) : un caractère NUL coupe la ligne dans son champ 3 ; ce champ et ce qui le suit "
                  "ne sont pas lus, leurs valeurs restent celles d'avant.");
    g_TableTextesInterface = CTableTextes();
}

// A field that is not a number is named by its place on the line and the text the file holds, so
// that the user can find it (and knows which value kept its default).
TEST(DamagedProjectFile, AFieldThatIsNotANumberIsNamedWithItsText)
{
    const std::string text = TextOf(WriteProjectFile(FullProject()));
    const std::size_t loads = text.find("#CHARGEFONDATION\n");
    ASSERT_NE(loads, std::string::npos);
    const std::size_t caseLine = text.find('\n', text.find('\n', loads) + 1) + 1;
    std::string fields = text.substr(caseLine, text.find('\n', caseLine) - caseLine);
    // The fourth field of the first load case becomes "0.1x"; a megabyte field is quoted by its start.
    std::vector<std::string> split;
    for (std::size_t p = 0, q; p <= fields.size(); p = q + 1) {
        q = std::min(fields.find(' ', p), fields.size());
        split.push_back(fields.substr(p, q - p));
    }
    ASSERT_GE(split.size(), 5u);
    struct Case {
        std::string field;
        std::string quoted;
    };
    const Case cases[] = {
        {"0.1x", "0.1x"}, {"1..1", "1..1"}, {"1e", "1e"}, {"+-1", "+-1"}, {"0x10", "0x10"}, {"nan", "nan"},
        {std::string(100, '7') + "x", std::string(40, '7') + "..."},
    };
    for (const Case& c : cases) {
        std::vector<std::string> changed = split;
        changed[3] = c.field;
        std::string line;
        for (const std::string& f : changed)
            line += (line.empty() ? "" : " ") + f;
        const std::string damaged = text.substr(0, caseLine) + line + text.substr(caseLine + fields.size());
        CProjet project = ResetProject();
        ReadReport report;
        ASSERT_EQ(ReadProjectFile(project, Utf16File(damaged), report), kProjectReadOk) << c.field;
        ASSERT_EQ(report.issues.size(), 1u) << c.field << "\n" << DescribeDamagedFile("f", report);
        EXPECT_EQ(report.issues[0].kind, ReadIssue::BadNumber) << c.field;
        EXPECT_EQ(report.issues[0].field, 4) << c.field;
        EXPECT_EQ(report.issues[0].text, c.field);
    }
    // Two such fields on one line: each keeps its value, and each is named (the second was not).
    {
        std::vector<std::string> changed = split;
        changed[1] = "1400.0x";
        changed[3] = "0.1y";
        std::string line;
        for (const std::string& f : changed)
            line += (line.empty() ? "" : " ") + f;
        const std::string damaged = text.substr(0, caseLine) + line + text.substr(caseLine + fields.size());
        CProjet project = ResetProject();
        ReadReport report;
        ASSERT_EQ(ReadProjectFile(project, Utf16File(damaged), report), kProjectReadOk);
        ASSERT_EQ(report.issues.size(), 2u) << DescribeDamagedFile("f", report);
        EXPECT_EQ(report.issues[0].field, 2);
        EXPECT_EQ(report.issues[0].text, "1400.0x");
        EXPECT_EQ(report.issues[1].field, 4);
        EXPECT_EQ(report.issues[1].text, "0.1y");
        EXPECT_EQ(report.issues[1].line, report.issues[0].line);
    }

    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    if (source == nullptr)
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, 0, source));
    ReadIssue issue{ReadIssue::BadNumber, 35, "#CHARGEFONDATION", 0, 0};
    issue.field = 4;
    issue.text = std::string(100, '7') + "x";
    EXPECT_EQ(DescribeReadIssue(issue), "ligne 35 (#CHARGEFONDATION), champ 4 « " + std::string(40, '7') +
                                            "… » : nombre illisible ou hors limites, valeur précédente conservée.");
    // A tab or a no-break space in the field is written out: quoted as they are, they read as blanks.
    issue.text = "1.5\t2\xC2\xA0" "0";
    EXPECT_EQ(DescribeReadIssue(issue), "ligne 35 (#CHARGEFONDATION), champ 4 « 1.5<tab>2<0xA0>0 » : nombre illisible "
                                        "ou hors limites, valeur précédente conservée.");
    const ReadIssue nul{ReadIssue::NulCharacter, 35, "#CHARGEFONDATION", 0, 0};
    EXPECT_EQ(DescribeReadIssue(nul), "ligne 35 (#CHARGEFONDATION) : un caractère NUL coupe la ligne ; ce qui le suit "
                                      "n'est pas lu.");
    g_TableTextesInterface = CTableTextes();
}

// A line with fewer fields than its version writes kept the values of the fields it lacks from the row
// before it, or their defaults, and said nothing: a sounding point cut after its pl took the modulus of
// the point above, an ultimate load case cut after its eccentricity along B became a serviceability
// case. Each such line is reported with its line, its section and the fields it lacks; what a line
// holds beyond the fields of its version is reported as not read. The trailing fields that older
// versions did not write (a point's flag before this version) are no loss there.
TEST(DamagedProjectFile, ALineWithoutFieldsItsVersionWritesOrWithMoreIsReported)
{
    const std::string text = TextOf(WriteProjectFile(FullProject()));
    const auto lineOf = [&](std::size_t position) {
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(position), '\n'));
    };
    // The start of the line `linesDown` lines below `keyword`'s line.
    const auto lineStart = [&](const std::string& keyword, int linesDown) {
        std::size_t p = text.find("\n" + keyword + "\n") + 1;
        for (int k = 0; k < linesDown; ++k)
            p = text.find('\n', p) + 1;
        return p;
    };
    struct Case {
        std::string keyword;
        int linesDown;
        int kept;       // fields left on the line
        int written;    // fields this version writes on it
        const char* why;
    };
    const Case cases[] = {
        {"#VALPRESSIO", 3, 2, 5, "a footing's point cut after its pl"},
        {"#VALPRESSIO", 3, 1, 5, "a footing's point cut after its depth"},
        {"#VALPRESSIO", 2, 4, 5, "a point without its flag, which this version writes"},
        {"#VALPRESSIOIR", 2, 5, 8, "an inclusion's point without its values 5 and 6"},
        {"#CHARGEFONDATION", 4, 4, 8, "the ultimate load case cut after its eccentricity along B"},
        {"#CHARGEFONDATION", 3, 5, 6, "a load case's torsor without its mark"},
        {"#CHARGEFONDATION", 1, 1, 2, "the count line without the input mode"},
        {"#SISMIQUE", 1, 11, 12, "the seismic line without its soil class"},
        {"#GROUPEPIEUX", 2, 29, 30, "a pile without its second NF type"},
        {"#CHARGEPIEUISOLE", 2, 9, 10, "a single-pile case without its factor"},
        {"#CHARGEFONDPROF", 1, 1, 3, "the settlement load without its two choices"},
        {"#QSCRAIES", 1, 0, 1, "an empty line for a value"},
        {"#VALOEDO", 3, 14, 15, "a layer without its preconsolidation option"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::size_t start = lineStart(c.keyword, c.linesDown);
        const std::size_t end = text.find('\n', start);
        std::size_t cut = start;
        for (int k = 0; k < c.kept; ++k)
            cut = text.find_first_of(" \n", text.find_first_not_of(' ', cut));
        ASSERT_LT(cut, end);
        const std::string damaged = text.substr(0, cut) + text.substr(end);
        CProjet project = ResetProject();
        ReadReport report;
        ASSERT_EQ(ReadProjectFile(project, Utf16File(damaged), report), kProjectReadOk);
        ASSERT_EQ(report.issues.size(), 1u) << DescribeDamagedFile("f", report);
        const ReadIssue& issue = report.issues[0];
        EXPECT_EQ(issue.kind, ReadIssue::FieldsMissing);
        EXPECT_EQ(issue.line, lineOf(start));
        EXPECT_EQ(issue.keyword, c.keyword);
        EXPECT_EQ(issue.field, c.kept + 1);
        EXPECT_EQ(issue.value, c.written);
    }

    // Fields beyond those the version writes: named from the first, the rest of the line read as it stands.
    struct Extra {
        std::string keyword;
        int linesDown;
        std::string added;
        int written;
    };
    for (const Extra& e : {Extra{"#SISMIQUE", 1, " 7", 12}, Extra{"#VALPRESSIO", 2, " 1 x", 5},
                           Extra{"#CFGCALCREF", 1, "  0.5", 1}}) {
        SCOPED_TRACE(e.keyword + e.added);
        const std::size_t start = lineStart(e.keyword, e.linesDown);
        std::string longer = text;
        longer.insert(text.find('\n', start), e.added);
        CProjet project = ResetProject();
        ReadReport report;
        ASSERT_EQ(ReadProjectFile(project, Utf16File(longer), report), kProjectReadOk);
        ExpectSameProject(FullProject(), project);
        ASSERT_EQ(report.issues.size(), 1u) << DescribeDamagedFile("f", report);
        const ReadIssue& issue = report.issues[0];
        EXPECT_EQ(issue.kind, ReadIssue::ExtraFields);
        EXPECT_EQ(issue.line, lineOf(start));
        EXPECT_EQ(issue.field, e.written + 1);
        EXPECT_EQ(issue.value, e.written + (e.added == " 1 x" ? 2 : 1));
        EXPECT_EQ(issue.limit, e.written);
        EXPECT_EQ(issue.text, e.added == " 1 x" ? "1" : e.added.substr(e.added.find_first_not_of(' ')));
    }

    // Older versions: a point line without its flag is whole (an unflagged point); a stone-column
    // point of V1.4 holds five numbers, and one of V1.8 seven: the flag of V1.10 on it is not read.
    struct Older {
        const char* file;
        std::vector<ReadIssue::Kind> issues;
    };
    for (const Older& o : {Older{"Tarvane V1.25\n#VALPRESSIO\n0 0\n1 0.5 5 2\n2 0.6 6 2 1\n", {}},
                           Older{"Tarvane V1.4\n#VALPRESSIOCB\n0 0\n1.0 0.3 3.5 0.5 18\n", {}},
                           Older{"Tarvane V1.4\n#VALPRESSIOCB\n0 0\n1.0 0.3 3.5 0.5\n", {ReadIssue::FieldsMissing}},
                           Older{"Tarvane V1.8\n#VALPRESSIOCB\n0 0\n1.0 0.3 3.5 0.5 18 0.8 1.2 1\n",
                                 {ReadIssue::ExtraFields}}}) {
        SCOPED_TRACE(o.file);
        CProjet project = ResetProject();
        ReadReport report;
        ASSERT_EQ(ReadProjectFile(project, Utf16File(o.file), report), kProjectReadOk);
        std::vector<ReadIssue::Kind> kinds;
        for (const ReadIssue& issue : report.issues)
            if (issue.kind != ReadIssue::MissingSection)
                kinds.push_back(issue.kind);
        EXPECT_EQ(kinds, o.issues) << DescribeDamagedFile("f", report);
        for (const int kind : {kSoundingPressioFooting, kSoundingPressioColumns})
            for (const bool flag : project.DonneesGenerales.GetSoundings(kind)[0].vbAjoute)
                EXPECT_FALSE(flag && kind == kSoundingPressioColumns) << "the flag of V1.10 is not read in V1.8";
    }

    const char* source = std::getenv("TARVANE_SOURCE_DIR");
    if (source == nullptr)
        GTEST_SKIP() << "TARVANE_SOURCE_DIR not set";
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, 0, source));
    ReadIssue missing{ReadIssue::FieldsMissing, 19, "#VALPRESSIO", 5, 0};
    missing.field = 3;
    EXPECT_EQ(DescribeReadIssue(missing), "ligne 19 (#VALPRESSIO) : ligne incomplète, les champs 3 à 5 manquent (la ligne "
                                          "en a 2 sur 5) ; leurs valeurs restent celles d'avant.");
    missing.field = 5;
    EXPECT_EQ(DescribeReadIssue(missing), "ligne 19 (#VALPRESSIO) : ligne incomplète, le champ 5 manque (la ligne en a 4 "
                                          "sur 5) ; sa valeur reste celle d'avant.");
    ReadIssue extra{ReadIssue::ExtraFields, 129, "#SISMIQUE", 13, 12};
    extra.field = 13;
    extra.text = "7";
    EXPECT_EQ(DescribeReadIssue(extra), "ligne 129 (#SISMIQUE) : le champ 13 « 7 » est de trop (cette version du fichier "
                                        "en écrit 12) ; il n'est pas lu.");
    extra.value = 14;
    EXPECT_EQ(DescribeReadIssue(extra), "ligne 129 (#SISMIQUE) : les champs 13 à 14 sont de trop, à partir de « 7 » "
                                        "(cette version du fichier en écrit 12) ; ils ne sont pas lus.");
    g_TableTextesInterface = CTableTextes();
}
