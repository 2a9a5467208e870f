/*
 * Tests the outer layer of project reading: how the first line gives the encoding and version
 * index, which lines count as keywords, what goes into the ReadReport, and how single fields are
 * parsed. The file cases encode a short text with Utf16File or EightBitFile and pass it to the
 * local Read helper, which returns the filled project and leaves its findings in the caller's
 * report. Two tests bypass Read: the version table calls ComputeDocumentVersionIndex on bare
 * headers, and the last test drives FieldScanner on plain strings.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/OwnFiles.h"
#include "platform/core/tests/FrenchLocale.h"
#include "tarvane/document/FieldScanner.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ProjectFileVersion.h"
#include "tarvane/document/tests/ProjectFixtures.h"

using namespace fixtures;

namespace {

// Starts from the reset records, so a section absent from the bytes shows its reset value in the
// result. The return code is checked with EXPECT because ASSERT cannot be used in a function that
// returns a value; after a mismatch the caller still gets the project.
CProjet Read(const std::string& bytes, ReadReport& report, int expected = kProjectReadOk)
{
    CProjet project = ResetProject();
    EXPECT_EQ(ReadProjectFile(project, bytes, report), expected);
    return project;
}

} // namespace

TEST(ProjectFileVersion, IndexOfFirstLine)
{
    struct Case {
        const char* header;
        int index;
    };
    // In the rows up to V1.22, V0.x stands at x and V1.x at x + 4, so V1.18 gives 22. The rows
    // from V1.23 to V1.29 share 27, and V1.22.5 joins them. V1.100 is 1.1 as a decimal, below 1.3,
    // and gives -1, while V2 gives 28.
    const Case cases[] = {
        {"Tarvane V0.0", 0},   {"Tarvane V0.3", 3},    {"Tarvane V1.0", 4},    {"Tarvane V1.3", 7},
        {"Tarvane V1.5", 9},   {"Tarvane V1.9", 13},   {"Tarvane V1.10", 14},  {"Tarvane V1.18", 22},
        {"Tarvane V1.22", 26}, {"Tarvane V1.23", 27},  {"Tarvane V1.29", 27},  {"Tarvane V1.22.5", 27},
        {"Tarvane V1.30", 28}, {"Tarvane V1.4.8", 28}, {"Tarvane V2", 28},     {"Tarvane V1.100", -1},
        {"Tarvane V1.21.9", -1}, {"Tarvane V0", -1},   {"Tarvane Vx", -1},     {"Tarvane", -1},
        {"", -1},              {"tarvane V1.5", -1},
        // Not a fixed header: the number after "Tarvane V" is compared as a decimal, 1.5 > 1.3.
        {"Projet Tarvane V1.5", 28}, {"Projet Tarvane V1.1", -1},
        // A version number that is not a finite decimal is no version.
        {"Tarvane Vinf", -1},  {"Tarvane V1e999", -1}, {"Tarvane V0x10", -1},  {"Tarvane Vnan", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeDocumentVersionIndex(c.header), c.index) << c.header;
}

TEST(ProjectFileFrame, EncodingAndVersionFromLineOne)
{
    struct Case {
        std::string bytes;
        bool utf16;
        int version;
        const char* why;
    };
    const Case cases[] = {
        {EightBitFile("Tarvane V1.5\n#MODULE\n1\n"), false, 9, "8-bit file of the first versions"},
        {Utf16File("Tarvane V1.4.8\n#MODULE\n1\n"), true, 28, "file of this program"},
        {Utf16File("  Tarvane V1.18 \r\n#MODULE\r\n1\r\n"), true, 22, "blanks and CR LF trimmed"},
        {EightBitFile("Tarvane V1.22\r\n#MODULE\r\n1\r\n"), false, 26, "CR LF line ends"},
        {EightBitFile("  Tarvane V1.18\n#MODULE\n1\n"), false, 22, "8-bit first line with leading blanks"},
        {EightBitFile("\tTarvane V1.5 \r\n#MODULE\r\n1\r\n"), false, 9, "8-bit first line with a leading tab"},
    };
    for (const Case& c : cases) {
        // A fresh report for each file keeps one case's flags out of the next one's checks.
        ReadReport report;
        const CProjet project = Read(c.bytes, report);
        EXPECT_EQ(report.utf16, c.utf16) << c.why;
        EXPECT_EQ(report.versionIndex, c.version) << c.why;
        // The reset module is 0, so 1 here proves that the reader went past line one and decoded
        // the sections in the encoding it had chosen.
        EXPECT_EQ(project.calcModule, 1) << c.why;
    }
}

TEST(ProjectFileFrame, UnknownVersionIsRefusedWithItsMessage)
{
    // Three ways to have no known version: no bytes at all, a number that counts as 1.1, and a
    // first line without the program's name.
    for (const std::string& bytes : {std::string(), Utf16File("Tarvane V1.100\n#MODULE\n1\n"),
                                     EightBitFile("Projet V2\n#MODULE\n1\n")}) {
        ReadReport report;
        const CProjet project = Read(bytes, report, kProjectRefused);
        EXPECT_TRUE(report.refused);
        EXPECT_EQ(report.errorTextId, 10126);
        // In two of the files "#MODULE" with 1 follows the bad header, so 0 shows that the refusal
        // came before any section was stored.
        EXPECT_EQ(project.calcModule, 0) << "nothing read";
    }
}

// A project whose lines end in CR alone (an old Mac OS editor's) reads at LF as one line, its
// header: refused, saying why, and nothing read.
TEST(ProjectFileFrame, AProjectWhoseLinesEndInCrAloneIsRefusedSayingSo)
{
    // The third text ends in the 0x1a mark and not in CR, so the diagnosis must not hang on the
    // last character.
    for (const std::string& bytes : {Utf16File("Tarvane V1.5\r#MODULE\r1\r"), EightBitFile("Tarvane V1.5\r#MODULE\r1\r"),
                                     Utf16File("Tarvane V1.5\r#MODULE\r1\x1a")}) {
        ReadReport report;
        const CProjet project = Read(bytes, report, kProjectRefused);
        EXPECT_TRUE(report.refused);
        EXPECT_EQ(report.errorTextId, platform::kDocumentNotOpenedText);
        // The wording is taken from the platform function, so it can change there without breaking
        // this test.
        EXPECT_EQ(report.error, platform::CrAloneDocumentMessage());
        EXPECT_EQ(project.calcModule, 0) << "nothing read";
    }
}

TEST(ProjectFileFrame, KeywordsAreWholeLinesAndUnknownLinesAreSkipped)
{
    ReadReport report;
    // "#module" is no keyword; data lines of unknown sections and blank lines are skipped; "#MODULE "
    // with a trailing blank is one.
    const CProjet project = Read(Utf16File("Tarvane V1.4.8\n#module\n1\n#INCONNU\n7 8 9\n\n#MODULE \r\n1\n"), report);
    EXPECT_EQ(project.calcModule, 1);
    // Skipped lines are reported (once for the run of them), and so is the first section of this
    // version that the file does not hold.
    ASSERT_EQ(report.issues.size(), 2u);
    EXPECT_EQ(report.issues[0].kind, ReadIssue::SkippedLines);
    EXPECT_EQ(report.issues[0].line, 2);
    EXPECT_EQ(report.issues[0].keyword, "#module");
    EXPECT_EQ(report.issues[1].kind, ReadIssue::MissingSection);
    EXPECT_EQ(report.issues[1].keyword, "#CARTOUCHE");

    // The report is used a second time, but only the module is checked afterwards, so nothing here
    // depends on whether the earlier issues are still in it.
    const CProjet lower = Read(Utf16File("Tarvane V1.4.8\n#module\n1\n"), report);
    EXPECT_EQ(lower.calcModule, 0);
}

TEST(ProjectFileFrame, FileWithOnlyTheModuleLeavesEverythingElseReset)
{
    struct Case {
        const char* value;
        int module;
    };
    // Both 2 and -1 end as 0, which is also the reset value, so these rows do not tell a refused
    // number from one stored as 0.
    for (const Case& c : {Case{"1", 1}, Case{"0", 0}, Case{"2", 0}, Case{"-1", 0}}) {
        ReadReport report;
        const CProjet project = Read(Utf16File(std::string("Tarvane V1.4.8\n#MODULE\n") + c.value + "\n"), report);
        // Comparing whole projects, not the module alone, catches a reader that changes records
        // whose sections are absent.
        CProjet expected = ResetProject();
        expected.calcModule = c.module;
        ExpectSameProject(expected, project);
    }
}

TEST(ProjectFileFrame, ARepeatedSectionIsReportedAndOnlyTheFirstRead)
{
    ReadReport report;
    const CProjet project = Read(Utf16File("Tarvane V1.4.8\n"
                                           "#VALPRESSIO\n0 0\n1.0 0.5 5.0 2 0\n"
                                           "#VALPRESSIO\n1 3\n2.0 0.7 7.0 2 1\n1.0 9.9 9.9 9 0\n"),
                                 report);
    const CValPressio& s = project.DonneesGenerales.GetSoundings(kSoundingPressioFooting)[0];
    EXPECT_EQ(s.vProfondeur, (std::vector<double>{1.0}));
    EXPECT_EQ(s.vValeur1, (std::vector<double>{0.5}));
    EXPECT_FALSE(s.bValeurUniforme);
    // ASSERT, because the next lines index the first issue and must not run on an empty list.
    ASSERT_FALSE(report.issues.empty());
    EXPECT_EQ(report.issues[0].kind, ReadIssue::RepeatedSection);
    EXPECT_EQ(report.issues[0].line, 5);
    EXPECT_EQ(report.issues[0].keyword, "#VALPRESSIO");
}

TEST(ProjectFileFrame, EndOfFileSteps)
{
    ReadReport report;
    // Dynamic penetrometer under NF P 94-262 falls back to DTU 13.2; the head load of the settlement
    // curve becomes the chosen load to verify in kN: case 3 is the accidental maximum, 0.85 MN.
    const CProjet project = Read(Utf16File("Tarvane V1.4.8\n"
                                           "#ESSAIS\n3\n#QUSERIE\n10\n"
                                           "#CHARGEFONDPROF\n999 1 3\n"
                                           "#COMBINAISONS\n1.2 0.85 0.7 0.6 1.5 1 1 0 1 1\n"),
                                 report);
    // "#QUSERIE" asks for 10; together with the 3 under "#ESSAIS" the stored standard ends as 5.
    EXPECT_EQ(project.ConfigSortie.g_standard, 5);
    // "#CHARGEFONDPROF" stands before "#COMBINAISONS", so the chosen load is unknown while the
    // choice is read; it can be looked up only after both sections: 0.85 x 1000 = 850.
    EXPECT_DOUBLE_EQ(project.FondationProf.dChargeTassement, 850.0);

    // A chosen load that is not given gives 0.
    const CProjet notGiven = Read(Utf16File("Tarvane V1.4.8\n#CHARGEFONDPROF\n999 1 2\n"
                                            "#COMBINAISONS\n1.2 0.85 0.7 0.6 1.5 0 1 1 1 1\n"),
                                  report);
    // Choice 2 is the first load, 1.2, and its flag is the sixth number, here 0. Without the flag
    // test the result would be 1200.
    EXPECT_EQ(notGiven.FondationProf.dChargeTassement, 0.0);
}

TEST(ProjectFileFrame, RoundingOnReading)
{
    ReadReport report;
    // 1.23456 written with six decimals reads back to four (the fifth rounds the fourth); the
    // embankment's R4 fields likewise; partial factors to three.
    const CProjet project = Read(Utf16File("Tarvane V1.4.8\n"
                                           "#VALPRESSIO\n0 0\n1.234560 0.123449 2.5 1 0\n"
                                           "#COEFFSECUPARTIEL\n1 2.12345 1.1 2 1.1 1.1 1.1 1.1 1 1 1 1.15 1.05 "
                                           "1.05 0.9 1.1 1.1 1.5\n"),
                                 report);
    const CValPressio& s = project.DonneesGenerales.GetSoundings(kSoundingPressioFooting)[0];
    ASSERT_EQ(s.vProfondeur.size(), 1u);
    EXPECT_DOUBLE_EQ(s.vProfondeur[0], 1.2346);
    // The fifth decimal of 0.123449 is 4, so it rounds down. Rounding in two steps, first to
    // 0.12345 and then to four decimals, would wrongly give 0.1235.
    EXPECT_DOUBLE_EQ(s.vValeur1[0], 0.1234);
    EXPECT_DOUBLE_EQ(project.ConfigSortie.GetStoredGammaRd1Compression(), 2.123);
}

TEST(ProjectFileFrame, NumbersIgnoreTheLocale)
{
    // Must be alive before the first write and until the last read, since French number formats
    // use a decimal comma. Without that locale a pass would prove nothing, so the test is skipped.
    platform::testing::FrenchLocale french;
    if (!french.Active())
        GTEST_SKIP() << french.SkipReason();
    CProjet project = ResetProject();
    project.ChargeColBal.dCharge = 2.5;
    const std::string text = TextOf(WriteProjectFile(project));
    EXPECT_NE(text.find("#CHCOLBAL\n2.500000\n"), std::string::npos);
    // Any comma counts as a failure, so this check also relies on the reset project holding no
    // text with a comma in it.
    EXPECT_EQ(text.find(','), std::string::npos);
    ReadReport report;
    const CProjet read = Read(WriteProjectFile(project), report);
    EXPECT_EQ(read.ChargeColBal.dCharge, 2.5);
}

TEST(FieldScanner, ReadsWholeNumbersAndRefusesTheRest)
{
    struct Case {
        const char* line;
        // Each row brings its own calls, because the types expected are set by the calls made and
        // not by the line.
        std::function<void(FieldScanner&, std::vector<double>&)> read;
        std::vector<double> expected; // starting from 7 for each variable
        int fieldsRead;
        std::vector<FieldScanner::Bad> bad; // the fields refused: place, text, a number beyond range
        const char* why;
    };
    // Starting at 7 tells the outcomes apart: a refused or missing field leaves 7, while a field
    // read as zero gives 0.
    const auto intThenDouble = [](FieldScanner& f, std::vector<double>& out) {
        int i = 7;
        double d = 7;
        f.Int(i);
        f.Double(d);
        out = {static_cast<double>(i), d};
    };
    const auto threeDoubles = [](FieldScanner& f, std::vector<double>& out) {
        double a = 7, b = 7, c = 7;
        f.Double(a);
        f.Double(b);
        f.Double(c);
        out = {a, b, c};
    };
    // A refused field still uses up its place: in "1 x 3" the second variable stays 7 and 3 goes
    // to the third. Places count from 1. The last flag is true for nan, inf and values out of
    // range, false for text that is no number of the type asked. Too small is no refusal: 1e-400
    // reads as 0.
    const Case cases[] = {
        {"3 2.5", intThenDouble, {3, 2.5}, 2, {}, "plain fields"},
        {"  -4\t1e-05 ", intThenDouble, {-4, 1e-05}, 2, {}, "blanks, tab and exponent"},
        {"+2 .5 5.", threeDoubles, {2, 0.5, 5}, 3, {}, "a plus sign and bare points, as C writes and reads them"},
        {"", intThenDouble, {7, 7}, 0, {}, "empty line: every variable keeps its value"},
        {"2", threeDoubles, {2, 7, 7}, 1, {}, "short line"},
        {"1e-400 -1E-999 2", threeDoubles, {0, 0, 2}, 3, {}, "below the smallest double: 0, as the C library reads it"},
        {"1.5 2", intThenDouble, {7, 2}, 1, {{1, "1.5", false}}, "a real in an integer field is refused, the next field read"},
        {"1 x 3", threeDoubles, {1, 7, 3}, 2, {{2, "x", false}}, "a field that is no number is refused"},
        {"1,5 2", threeDoubles, {7, 2, 7}, 1, {{1, "1,5", false}}, "a comma is no decimal separator"},
        {"0.800000\xC2\xA7" "7.000000 3", threeDoubles, {7, 3, 7}, 1, {{1, "0.800000\xC2\xA7" "7.000000", false}},
         "trailing junk refuses the whole field"},
        {"+-2 2", threeDoubles, {7, 2, 7}, 1, {{1, "+-2", false}}, "two signs"},
        {"nan 2 3", threeDoubles, {7, 2, 3}, 2, {{1, "nan", true}}, "not a number is refused, the next fields read"},
        {"1 inf 1e999", threeDoubles, {1, 7, 7}, 1, {{2, "inf", true}, {3, "1e999", true}},
         "infinite and overflowing values refused"},
        {"1 -1e100 1.1e100", threeDoubles, {1, -1e100, 7}, 2, {{3, "1.1e100", true}}, "beyond 1e100"},
        {"1.#INF 5", threeDoubles, {7, 5, 7}, 1, {{1, "1.#INF", false}}, "Windows' infinity is refused, not read as 1"},
        {"-1.#IND00 5", threeDoubles, {7, 5, 7}, 1, {{1, "-1.#IND00", false}}, "Windows' NaN is refused"},
        {"99999999999 2", intThenDouble, {7, 2}, 1, {{1, "99999999999", true}}, "an integer beyond int is refused"},
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        FieldScanner fields(line);
        std::vector<double> values;
        c.read(fields, values);
        EXPECT_EQ(values, c.expected) << c.why;
        // Fields met less fields refused gives the fields stored: for "1 x 3", 3 - 1 = 2. The size
        // is then asserted, because the loop indexes both lists together.
        EXPECT_EQ(fields.Held() - static_cast<int>(fields.BadFields().size()), c.fieldsRead) << c.why;
        ASSERT_EQ(fields.BadFields().size(), c.bad.size()) << c.why;
        for (std::size_t i = 0; i < c.bad.size(); ++i) {
            EXPECT_EQ(fields.BadFields()[i].field, c.bad[i].field) << c.why;
            EXPECT_EQ(fields.BadFields()[i].text, c.bad[i].text) << c.why;
            EXPECT_EQ(fields.BadFields()[i].beyond, c.bad[i].beyond) << c.why;
        }
    }

    // Int and Hex take turns on one line and share its position. Hex accepts digits with or
    // without a 0x prefix in either case, and "G" is refused, leaving 5 in place.
    std::string hex = "10 ff00 0X1f G";
    FieldScanner fields(hex);
    int position = 0;
    std::uint32_t colour = 0, prefixed = 0, other = 5;
    fields.Int(position);
    fields.Hex(colour);
    fields.Hex(prefixed);
    fields.Hex(other);
    EXPECT_EQ(position, 10);
    EXPECT_EQ(colour, 0xff00u);
    EXPECT_EQ(prefixed, 0x1fu);
    EXPECT_EQ(other, 5u);
    ASSERT_EQ(fields.BadFields().size(), 1u);
    EXPECT_EQ(fields.BadFields()[0].text, "G");
}
