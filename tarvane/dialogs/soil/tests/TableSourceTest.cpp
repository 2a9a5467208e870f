// The table readers over tiny files: the committed workbooks of fixtures/ (made by
// fixtures/make_fixtures.py) and packages built here for what a generator may write and for
// hostile files.
#include <zip.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "tarvane/dialogs/soil/TableSource.h"
#include "tarvane/dialogs/soil/tests/SoilTestSupport.h"

namespace {

TEST(SplitString, CutsAtEverySeparatorWithoutAnEmptyLastPiece)
{
    struct Case {
        std::string text, separator;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"1;2;3", ";", {"1", "2", "3"}},
        {"1;;3", ";", {"1", "", "3"}},
        {"1;2;", ";", {"1", "2"}},
        {";1", ";", {"", "1"}},
        {"", ";", {}},
        {"1,5;;3", ";", {"1,5", "", "3"}},
        {"\"a;b\"", ";", {"\"a", "b\""}}, // quotes mean nothing
        {"1;2", "", {"1;2"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> pieces{"stale"};
        EXPECT_EQ(SplitString(c.text, c.separator, pieces), static_cast<int>(c.pieces.size())) << c.text;
        EXPECT_EQ(pieces, c.pieces) << c.text;
    }
}

TEST(TableAddresses, ColumnLettersAndAbsoluteRanges)
{
    // 27 = 1*26 + 1 -> AA; 150 = 5*26 + 20 -> ET; 702 = 26*26 + 26 -> ZZ; 703 -> AAA.
    EXPECT_EQ(ColumnLetters(1), "A");
    EXPECT_EQ(ColumnLetters(26), "Z");
    EXPECT_EQ(ColumnLetters(27), "AA");
    EXPECT_EQ(ColumnLetters(150), "ET");
    EXPECT_EQ(ColumnLetters(702), "ZZ");
    EXPECT_EQ(ColumnLetters(703), "AAA");
    EXPECT_EQ(ColumnRangeAddress(2, 1, 57), "$B$1:$B$57");
}

TEST(TableCells, NumbersKeepEveryDigitAndAPointWhateverTheLocale)
{
    const bool french = std::setlocale(LC_ALL, "fr_FR.UTF-8") != nullptr;
    EXPECT_EQ(NumberCellText(0.1), "0.1");
    EXPECT_EQ(NumberCellText(1250.0), "1250");
    EXPECT_EQ(NumberCellText(1.234567891234), "1.234567891234");
    EXPECT_EQ(NumberCellText(-3.75e-5), "-3.75e-05");
    std::setlocale(LC_ALL, "C");
    if (!french)
        GTEST_SKIP() << "no fr_FR.UTF-8 locale: checked in the C locale only";
}

TEST(XlsxReader, ReadsSheetsCellsAndTheUsedRangeOfTheWorkbookAndItsMacroTwin)
{
    for (const char* name : {"sondage.xlsx", "sondage.xlsm"}) {
        TableOpenResult r = OpenTableSource(FixturePath(name));
        ASSERT_TRUE(r.source) << name << " " << r.detail;
        EXPECT_TRUE(r.source->IsWorkbook());
        EXPECT_EQ(r.source->SheetNames(), (std::vector<std::string>{"Pressio", "Large"}));
        EXPECT_EQ(r.source->LastRow(), 6);
        EXPECT_EQ(r.source->LastColumn(), 3);
        EXPECT_EQ(r.source->Cell(1, 1), "Profondeur");
        EXPECT_EQ(r.source->Cell(3, 1), "2.5");
        EXPECT_EQ(r.source->Cell(3, 3), "6.25");
        EXPECT_EQ(r.source->Cell(4, 2), "1.234567891234");
        EXPECT_EQ(r.source->Cell(5, 2), "argile grise");
        EXPECT_EQ(r.source->Cell(5, 3), "");
        EXPECT_EQ(r.source->Cell(6, 2), "1,5"); // a text cell: the caller reads its comma
        EXPECT_EQ(r.source->Cell(7, 1), "");
        ASSERT_TRUE(r.source->SelectSheet(1));
        EXPECT_EQ(r.source->LastRow(), 1);
        EXPECT_EQ(r.source->LastColumn(), 150) << "200 used columns, 150 offered";
        EXPECT_EQ(r.source->Cell(1, 150), "150");
        EXPECT_EQ(r.source->Cell(1, 151), "");
    }
}

TEST(XlsReader, ReadsSheetsNumbersTextsAndSaysWhatFormulasAndDatesGive)
{
    TableOpenResult r = OpenTableSource(FixturePath("sondage.xls"));
    ASSERT_TRUE(r.source) << r.detail;
    EXPECT_EQ(r.source->SheetNames(), (std::vector<std::string>{"Pressio", "Vide"}));
    EXPECT_EQ(r.source->LastRow(), 6);
    EXPECT_EQ(r.source->LastColumn(), 3);
    EXPECT_EQ(r.source->Cell(1, 2), "Pl");
    EXPECT_EQ(r.source->Cell(2, 2), "0.52");
    EXPECT_EQ(r.source->Cell(4, 2), "1.234567891234");
    EXPECT_EQ(r.source->Cell(5, 1), "remarque");
    EXPECT_EQ(r.source->Cell(6, 1), "6");
    // FreeXL 1.0.6 reads no formula record: a formula cell comes back empty, whatever it saved.
    EXPECT_EQ(r.source->Cell(6, 2), "");
    // A cell formatted as a date comes as its ISO date.
    EXPECT_EQ(r.source->Cell(6, 3), "2024-03-15");
    ASSERT_TRUE(r.source->SelectSheet(1));
    EXPECT_EQ(r.source->LastRow(), 0);
}

TEST(XlsReader, AWorkbookThatBreaksTheReaderIsRefusedAndTheProgramGoesOn)
{
    // FreeXL reads past a buffer on this file: in the reading process it may crash or read
    // nonsense; this process gets a refusal or a table, and carries on.
    TableOpenResult r = OpenTableSource(FixturePath("damaged.xls"));
    if (!r.source) {
        EXPECT_EQ(r.error, TableError::Damaged);
    }
    TableOpenResult good = OpenTableSource(FixturePath("sondage.xls"));
    ASSERT_TRUE(good.source);
    EXPECT_EQ(good.source->Cell(2, 2), "0.52");
}

TEST(TextReader, ReadsUtf8WhenValidElseWindows1252AndDropsTheMarkAndLineEnds)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> firstCells;
        const char* why;
    };
    const Case cases[] = {
        {"Argile \xC3\xA9;1\r\nSable;2\r\n", {"Argile \xC3\xA9", "Sable"}, "UTF-8 with CR LF"},
        {"\xEF\xBB\xBFProf;Pl\n1;2\n", {"Prof", "1"}, "UTF-8 with its mark"},
        {"Argile \xE9;1\nSable;2", {"Argile \xC3\xA9", "Sable"}, "Windows-1252, last line without its end"},
    };
    for (const Case& c : cases) {
        TableOpenResult r = OpenTextBytes(c.bytes);
        ASSERT_TRUE(r.source) << c.why;
        ASSERT_EQ(r.source->LastRow(), 2) << c.why;
        EXPECT_EQ(r.source->Cell(1, 1), c.firstCells[0]) << c.why;
        EXPECT_EQ(r.source->Cell(2, 1), c.firstCells[1]) << c.why;
        EXPECT_EQ(r.source->LastColumn(), 2) << c.why;
    }
    TableOpenResult r = OpenTextBytes("1\t2\t3\n");
    EXPECT_EQ(r.source->LastColumn(), 1);
    r.source->SetSeparator("\t");
    EXPECT_EQ(r.source->LastColumn(), 3);
    EXPECT_EQ(r.source->Cell(1, 3), "3");
}

// A minimal package as a generator writes it: one sheet, shared strings, the given sheet XML.
std::map<std::string, std::string> Package(const std::string& sheetData, const std::string& strings = "")
{
    std::map<std::string, std::string> parts;
    parts["[Content_Types].xml"] =
        R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
        R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
        R"(<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>)"
        R"(</Types>)";
    parts["_rels/.rels"] =
        R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
        R"(</Relationships>)";
    parts["xl/workbook.xml"] =
        R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
        R"(<sheet name="Feuil1" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    parts["xl/_rels/workbook.xml.rels"] =
        R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
        R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
        R"(</Relationships>)";
    parts["xl/worksheets/sheet1.xml"] =
        R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
        sheetData + "</sheetData></worksheet>";
    parts["xl/sharedStrings.xml"] =
        R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
        strings + "</sst>";
    return parts;
}

std::string Zip(const std::map<std::string, std::string>& parts)
{
    const std::string path = testing::TempDir() + "package.zip";
    std::remove(path.c_str());
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    for (const auto& [name, content] : parts) {
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
    }
    EXPECT_EQ(zip_close(archive), 0);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(XlsxReader, TakesSharedAndRichStringsBooleansAndSavedFormulaResults)
{
    const std::string strings = R"(<si><t>Profondeur</t></si><si><r><t>Pl </t></r><r><rPr><b/></rPr><t>(MPa)</t></r></si>)";
    const std::string sheet = R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>)"
                              R"(<row r="2"><c r="A2"><v>1.5</v></c><c r="B2"><f>A2*2</f><v>3</v></c>)"
                              R"(<c r="C2" t="b"><v>1</v></c><c r="D2" t="str"><f>"x"</f><v>argile</v></c></row>)";
    TableOpenResult r = OpenXlsxBytes(Zip(Package(sheet, strings)));
    ASSERT_TRUE(r.source) << r.detail;
    EXPECT_EQ(r.source->Cell(1, 1), "Profondeur");
    EXPECT_EQ(r.source->Cell(1, 2), "Pl (MPa)");
    EXPECT_EQ(r.source->Cell(2, 1), "1.5");
    EXPECT_EQ(r.source->Cell(2, 2), "3");
    EXPECT_EQ(r.source->Cell(2, 3), "TRUE");
    EXPECT_EQ(r.source->Cell(2, 4), "argile");
    EXPECT_EQ(r.source->LastColumn(), 4);
}

TEST(XlsxReader, InlineStringCellsComeBackEmpty)
{
    // Some generators write texts in the cell (t="inlineStr"); the reader drops them, so such a header
    // gives no name and the import names the column by its address instead.
    const std::string sheet = R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Profondeur</t></is></c></row>)"
                              R"(<row r="2"><c r="A2"><v>2</v></c></row>)";
    TableOpenResult r = OpenXlsxBytes(Zip(Package(sheet)));
    ASSERT_TRUE(r.source) << r.detail;
    EXPECT_EQ(r.source->Cell(1, 1), "");
    EXPECT_EQ(r.source->Cell(2, 1), "2");

    // openpyxl writes every text that way, and its relationship targets from the package root: the
    // numbers still come (the targets are made relative), the texts do not.
    TableOpenResult inl = OpenTableSource(FixturePath("inline.xlsx"));
    ASSERT_TRUE(inl.source) << inl.detail;
    EXPECT_EQ(inl.source->LastRow(), 4);
    EXPECT_EQ(inl.source->Cell(1, 1), "");
    EXPECT_EQ(inl.source->Cell(4, 2), "1.234567891234");
}

TEST(XlsxReader, HostilePackagesAreRefusedWithTheirReason)
{
    const std::string good = Zip(Package(R"(<row r="1"><c r="A1"><v>1</v></c></row>)"));
    ASSERT_TRUE(OpenXlsxBytes(good).source);

    auto withPart = [](const std::string& name, const std::string& content) {
        auto parts = Package(R"(<row r="1"><c r="A1"><v>1</v></c></row>)");
        parts[name] = content;
        return Zip(parts);
    };
    struct Case {
        std::string bytes;
        TableError error;
        const char* why;
    };
    const Case cases[] = {
        {withPart("xl/workbook.xml",
                  R"(<?xml version="1.0"?><!DOCTYPE workbook [<!ENTITY x SYSTEM "file:///etc/passwd">]>)"
                  R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheets/></workbook>)"),
         TableError::Forbidden, "an external entity"},
        {withPart("xl/worksheets/sheet1.xml", R"(<?xml version="1.0"?><!DOCTYPE a [<!ENTITY a "aaaa">]><worksheet/>)"),
         TableError::Forbidden, "an entity declaration"},
        {withPart("xl/media/padding.bin", std::string(4u << 20, '\0')), TableError::TooLarge,
         "a part inflating a thousand times its size"},
        {good.substr(0, good.size() / 2), TableError::Damaged, "a truncated package"},
        {std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'), TableError::Encrypted,
         "a password-protected workbook (an OLE file)"},
        {"PK\x03\x04 not really", TableError::Damaged, "garbage after a zip signature"},
    };
    for (const Case& c : cases) {
        TableOpenResult r = OpenXlsxBytes(c.bytes);
        EXPECT_FALSE(r.source) << c.why;
        EXPECT_EQ(r.error, c.error) << c.why << " " << r.detail;
    }
}

TEST(TableSource, ExtensionsChooseTheReaderAndUnknownOnesAreRefused)
{
    EXPECT_EQ(OpenTableSource(FixturePath("make_fixtures.py")).error, TableError::CannotOpen);
    EXPECT_EQ(OpenTableSource(FixturePath("missing.csv")).error, TableError::CannotOpen);
    EXPECT_EQ(OpenTableSource(FixturePath("missing.xls")).error, TableError::CannotOpen);
}

} // namespace
