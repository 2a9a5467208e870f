// The table readers over tiny files: the committed workbooks of fixtures/ (made by
// fixtures/make_fixtures.py) and packages built here for what a generator may write and for
// hostile files.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <clocale>
#include <csignal>
#include <stdexcept>
#include <cstdlib>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "tarvane/dialogs/soil/ReadingProcess.h"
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
    // FreeXL 1.0.6 reads no formula record: the workbook stream gives it. xlwt saves no result
    // (the record's "empty" result): the cell holds a formula without its result, no empty value cell
    // that an import would read as 0.
    EXPECT_EQ(r.source->Cell(6, 2), "");
    EXPECT_EQ(r.source->Kind(6, 2), CellKind::NoResult);
    // A cell formatted as a date is no value: FreeXL's "2024-03-15" would convert to 2024.
    EXPECT_EQ(r.source->Cell(6, 3), "");
    EXPECT_NE(r.source->Kind(6, 3), CellKind::Plain);
    EXPECT_EQ(r.source->Kind(6, 1), CellKind::Plain);
    ASSERT_TRUE(r.source->SelectSheet(1));
    EXPECT_EQ(r.source->LastRow(), 0);

    // The fuzzing entry reads the same workbook the same way, in this process.
    TableOpenResult here = OpenXlsFileInProcess(FixturePath("sondage.xls"));
    ASSERT_TRUE(here.source) << here.detail;
    for (int row = 1; row <= 7; ++row)
        for (int column = 1; column <= 4; ++column) {
            r.source->SelectSheet(0);
            EXPECT_EQ(here.source->Cell(row, column), r.source->Cell(row, column)) << row << "," << column;
            EXPECT_EQ(here.source->Kind(row, column), r.source->Kind(row, column)) << row << "," << column;
        }
}

TEST(XlsReader, FormulaCellsGiveTheResultsTheWorkbookSaved)
{
    // calc.xls: calc.fods saved by LibreOffice as Excel 97. "?" marks an unread cell.
    struct Expect {
        int row, column;
        const char* text;
    };
    const Expect cells[] = {
        {1, 1, "Profondeur"}, {2, 2, "0.52"}, {2, 3, "argile grise"}, {2, 4, "?"}, // a date
        {3, 1, "2"}, {4, 1, "4"}, {5, 1, "6"},                                     // {=B3:B5*2} over A3:A5
        {3, 3, "?"}, {4, 3, "?"}, {5, 3, "1,5"},                                   // =NA(), =1/0
    };
    for (auto open : {OpenTableSource, OpenXlsFileInProcess}) {
        TableOpenResult r = open(FixturePath("calc.xls"));
        ASSERT_TRUE(r.source) << r.detail;
        for (const Expect& e : cells) {
            const bool unread = std::string(e.text) == "?";
            EXPECT_EQ(r.source->Cell(e.row, e.column), unread ? "" : e.text) << e.row << "," << e.column;
            EXPECT_EQ(r.source->Kind(e.row, e.column) != CellKind::Plain, unread) << e.row << "," << e.column;
        }
    }
}

TEST(XlsReader, FormulaResultsOfEveryKindAsLibreOfficeComputedThem)
{
    // formulas.xls (see fixtures/make_other_programs.py): each cell's value worked out from the
    // formula typed in formulas.fods. "?" marks an unread cell.
    struct Expect {
        int row, column;
        std::string text;
    };
    std::string xs(9000, 'x'), abs;
    for (int i = 0; i < 4600; ++i)
        abs += "ab";
    const Expect cells[] = {
        {1, 2, "2.5"},                         // =A1*2 with A1 1.25
        {1, 3, "0.3333333333333333"},          // =1/3, every digit the double holds
        {1, 4, "argile grise"},                // ="argile"&" grise"
        {1, 5, "TRUE"},                        // =1>0
        {2, 1, "?"},                           // =NA()
        {2, 2, "?"},                           // =1/0
        {2, 3, "?"},                           // =DATE(2024;3;15) shown as a date
        {2, 4, "?"},                           // =TIME(8;30;0) shown as a time
        {2, 5, "0.125"},                       // =0.125 shown as 12.50%
        {2, 6, "?"},                           // ="" an empty text, saved as xlwt saves no result
        {3, 1, "-1.5e-07"},                    // =-1.5E-7
        {3, 2, "123456789012"},                // =123456789012
        {3, 3, "\u00c9\u00dc \u03b1\u03b2 \u6f22\u5b57"}, // ="ÉÜ αβ 漢字"
        {3, 4, xs + "\u00e9"},                 // =REPT("x";9000)&"é": 8-bit, over one CONTINUE record
        {3, 5, abs + "\u03b1"},                // =REPT("ab";4600)&"α": UTF-16, over two
        {3, 6, "3.125"},                       // =12.5/4 in the format 0.000" m"
    };
    for (auto open : {OpenTableSource, OpenXlsFileInProcess}) {
        TableOpenResult r = open(FixturePath("formulas.xls"));
        ASSERT_TRUE(r.source) << r.detail;
        for (const Expect& e : cells) {
            const bool unread = e.text == "?";
            const std::string text = r.source->Cell(e.row, e.column);
            EXPECT_EQ(text.size(), unread ? 0 : e.text.size()) << e.row << "," << e.column;
            EXPECT_TRUE(text == (unread ? "" : e.text)) << e.row << "," << e.column << ": " << text.substr(0, 60);
            EXPECT_EQ(r.source->Kind(e.row, e.column) != CellKind::Plain, unread) << e.row << "," << e.column;
        }
    }
}

// The cells of the first rows and columns of a table against the texts expected, "?" marking a cell
// unread (empty, and said so).
void ExpectCells(const TableSource& table, const std::vector<std::vector<const char*>>& expected, const std::string& what)
{
    for (std::size_t row = 1; row <= expected.size(); ++row)
        for (std::size_t column = 1; column <= expected[row - 1].size(); ++column) {
            const std::string want = expected[row - 1][column - 1];
            const bool unread = want == "?";
            const int r = static_cast<int>(row), c = static_cast<int>(column);
            EXPECT_EQ(table.Cell(r, c), unread ? "" : want) << what << " " << row << "," << column;
            EXPECT_EQ(table.Kind(r, c) != CellKind::Plain, unread) << what << " " << row << "," << column;
        }
}

TEST(XlsReader, ErrorValuesAreUnreadAndTruthValuesReadAsInAnXlsx)
{
    // booleans-errors.xls and .xlsx (see fixtures/make_legacy_cases.py): the same sheet as each
    // format stores it, errors and truth values typed as values (BOOLERR records, t="e" and t="b"
    // cells). FreeXL gives an error as the number 1 (B3 would be a point with Pl = 1 MPa) and a
    // truth value as 1 or 0. "?" marks an unread cell.
    const std::vector<std::vector<const char*>> expected = {
        {"Profondeur", "Pl", "E", "Retenu"},
        {"1", "0.52", "4.8", "TRUE"},
        {"2", "?", "6.25", "FALSE"}, // #DIV/0!
        {"3", "?", "7", "TRUE"},     // #N/A
        {"4", "1.2", "?", "FALSE"},  // #NUM!
        {"5", "1.5", "14", ""},
    };
    const std::pair<const char*, TableOpenResult (*)(const std::filesystem::path&)> reads[] = {
        {"booleans-errors.xls", OpenTableSource},
        {"booleans-errors.xls", OpenXlsFileInProcess},
        {"booleans-errors.xlsx", OpenTableSource},
    };
    for (const auto& [name, open] : reads) {
        TableOpenResult r = open(FixturePath(name));
        ASSERT_TRUE(r.source) << name << " " << r.detail;
        ExpectCells(*r.source, expected, name);
    }
}

TEST(XlsReader, ErrorTruthAndFormulaCellsReadAlikeInExcel97AndExcel95Workbooks)
{
    // records-biff8.xls and records-biff5.xls (see fixtures/make_record_cases.py): one sheet written
    // record by record as Excel 97 and as Excel 5/95 store it, every error value typed as a value
    // (BOOLERR), truth values, and formulas with their saved results. FreeXL gives an error as the
    // number 1 and passes formulas over in both. "?" marks an unread cell.
    const std::vector<std::vector<const char*>> expected = {
        {"Profondeur", "Pl", "E"}, {"1", "0.52", "4.8"}, {"2", "?", "TRUE"},     {"3", "?", "FALSE"},
        {"4", "?", "?"},           {"5", "?", "?"},      {"6", "0.75", "?"},     {"7", "argile", "?"},
        {"8", "TRUE", "1.5"},
    };
    for (const char* name : {"records-biff8.xls", "records-biff5.xls"})
        for (auto open : {OpenTableSource, OpenXlsFileInProcess}) {
            TableOpenResult r = open(FixturePath(name));
            ASSERT_TRUE(r.source) << name << " " << r.detail;
            EXPECT_EQ(r.source->SheetNames(), std::vector<std::string>{"Sondage été"}) << name;
            ExpectCells(*r.source, expected, name);
        }
}

TEST(XlsReader, ASectorListThatLoopsOnItselfCostsNoMoreThanTheFileHolds)
{
    // calc.xls grown to 1 MB (2048 sectors of 512 bytes) with zero sectors, the header's
    // continuation of the sector list pointing at one of them, whose "next" is itself: read hop
    // after hop, its 127 entries each time would make a table of 2048 * 127 * 128 entries (133 MB)
    // for a file whose 2048 sectors need 16 sectors of table.
    std::ifstream in(FixturePath("calc.xls"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size() % 512, 0u);
    bytes.resize(512 + 2048 * 512, '\0');
    const std::uint32_t loop = 2000;
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i) & 0xFF);
    };
    put(68, loop);
    put(512 + loop * 512 + 127 * 4, loop);
    const std::filesystem::path path = WriteScratch("looping-sector-list.xls", bytes);
    // In a child of its own, so that the peak memory of the read is its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rusage before{}, after{};
        ::getrusage(RUSAGE_SELF, &before);
        TableOpenResult r = OpenXlsFileInProcess(path);
        ::getrusage(RUSAGE_SELF, &after);
        const bool read = r.source && r.source->Cell(2, 2) == "0.52";
        ::_exit(!read ? 2 : after.ru_maxrss - before.ru_maxrss > 32 * 1024 ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 2) << "the workbook is read as before";
    EXPECT_NE(WEXITSTATUS(status), 3) << "the read took more than 32 MB";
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
        std::vector<std::string> firstCells, lastCells;
        const char* why;
    };
    const Case cases[] = {
        {"Argile \xC3\xA9;1\r\nSable;2\r\n", {"Argile \xC3\xA9", "Sable"}, {"1", "2"}, "UTF-8 with CR LF"},
        {"Argile;1,5\r\r\nSable;2x\r\r\n", {"Argile", "Sable"}, {"1,5", "2x"}, "CR CR LF of a file converted twice"},
        {"\xEF\xBB\xBFProf;Pl\n1;2\n", {"Prof", "1"}, {"Pl", "2"}, "UTF-8 with its mark"},
        {"Argile \xE9;1\nSable;2", {"Argile \xC3\xA9", "Sable"}, {"1", "2"}, "Windows-1252, last line without its end"},
        {"Argile;1\r\nSable;2\r\n\x1a", {"Argile", "Sable"}, {"1", "2"}, "the end-of-file mark of old editors after the last line"},
        {"Argile;1\nSable;2\x1a", {"Argile", "Sable"}, {"1", "2"}, "the end-of-file mark right after the last cell"},
        {"Argile;1\nSable;2\x1a\r\n", {"Argile", "Sable"}, {"1", "2"}, "the end-of-file mark before the last line end"},
        {"Argile;1\nSable;2\n\x1a\r\n", {"Argile", "Sable"}, {"1", "2"}, "the end-of-file mark alone on a last line"},
        // The CSV of the old Mac OS spreadsheets, lines ended by CR alone.
        {"Argile;1\rSable;2\r", {"Argile", "Sable"}, {"1", "2"}, "CR alone"},
        {"Argile \xE9;1\rSable;2", {"Argile \xC3\xA9", "Sable"}, {"1", "2"}, "CR alone, Windows-1252, no end of the last line"},
        {"Argile;1\rSable;2\r\x1a", {"Argile", "Sable"}, {"1", "2"}, "CR alone and the end-of-file mark"},
    };
    for (const Case& c : cases) {
        TableOpenResult r = OpenTextBytes(c.bytes);
        ASSERT_TRUE(r.source) << c.why;
        ASSERT_EQ(r.source->LastRow(), 2) << c.why;
        EXPECT_EQ(r.source->Cell(1, 1), c.firstCells[0]) << c.why;
        EXPECT_EQ(r.source->Cell(2, 1), c.firstCells[1]) << c.why;
        EXPECT_EQ(r.source->Cell(1, 2), c.lastCells[0]) << c.why;
        EXPECT_EQ(r.source->Cell(2, 2), c.lastCells[1]) << c.why;
        EXPECT_EQ(r.source->LastColumn(), 2) << c.why;
    }
    // "Unicode text": UTF-16 with its byte-order mark, tab-separated, CR LF (one line CR CR LF), the end-of-file
    // mark after the last line; little- and big-endian.
    auto utf16 = [](const std::u16string& text, bool little) {
        std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
        for (char16_t u : text) {
            const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
            bytes += little ? lo : hi;
            bytes += little ? hi : lo;
        }
        return bytes;
    };
    for (bool little : {true, false}) {
        TableOpenResult w = OpenTextBytes(utf16(u"Prof\tPl\r\n1,5\t0,8\r\r\nArgile \u00e9\t\U0001F600\r\n\u001A", little));
        ASSERT_TRUE(w.source);
        w.source->SetSeparator("\t");
        EXPECT_EQ(w.source->LastRow(), 3) << little;
        EXPECT_EQ(w.source->LastColumn(), 2) << little;
        EXPECT_EQ(w.source->Cell(1, 2), "Pl") << little;
        EXPECT_EQ(w.source->Cell(2, 1), "1,5") << little;
        EXPECT_EQ(w.source->Cell(2, 2), "0,8") << little << ": CR CR LF";
        EXPECT_EQ(w.source->Cell(3, 1), "Argile \xC3\xA9") << little;
        EXPECT_EQ(w.source->Cell(3, 2), "\xF0\x9F\x98\x80") << little;
    }
    // Little-endian "Unicode text" whose lines end in CR alone, the mark after its last line.
    TableOpenResult mac = OpenTextBytes(utf16(u"Prof\tPl\r1,5\t0,8\r\u001A", true));
    ASSERT_TRUE(mac.source);
    mac.source->SetSeparator("\t");
    EXPECT_EQ(mac.source->LastRow(), 2);
    EXPECT_EQ(mac.source->Cell(2, 2), "0,8");
    TableOpenResult r = OpenTextBytes("1\t2\t3\n");
    EXPECT_EQ(r.source->LastColumn(), 1);
    r.source->SetSeparator("\t");
    EXPECT_EQ(r.source->LastColumn(), 3);
    EXPECT_EQ(r.source->Cell(1, 3), "3");
}

TEST(TextReader, AFullTextIsHeldInItsCellsAndItsTextWithoutRoomToGrow)
{
    // 65535 lines of 150 one-character fields: 19.7 MB of text and 9,830,250 cells of 12 bytes,
    // 118 MB. Grown as they are found, the cells would take 16.8 million places (201 MB) beside the
    // 8.4 million they are copied from; counted first, the read holds about 118 + 2 * 19.7 MB.
    std::string line;
    for (int c = 0; c < 150; ++c)
        line += c == 0 ? "1" : ";1";
    line += "\n";
    std::string text;
    text.reserve(line.size() * 65535);
    for (int r = 0; r < 65535; ++r)
        text += line;
    // In a child of its own, so that the peak memory of the read is its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rusage before{}, after{};
        ::getrusage(RUSAGE_SELF, &before);
        TableOpenResult r = OpenTextBytes(std::move(text));
        ::getrusage(RUSAGE_SELF, &after);
        const bool read = r.source && r.source->LastRow() == 65535 && r.source->LastColumn() == 150 &&
                          r.source->Cell(65535, 150) == "1";
        ::_exit(!read ? 2 : after.ru_maxrss - before.ru_maxrss > 200 * 1024 ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 2) << "the text is read whole";
    EXPECT_NE(WEXITSTATUS(status), 3) << "the read took more than 200 MB";
}

TEST(TextReader, LinesPastTheLastImportableOneAreCountedNotKept)
{
    // 70,000 lines: the first 65,535 kept, the count said; a file of empty lines keeps nothing.
    std::string text;
    for (int i = 1; i <= 70000; ++i)
        text += std::to_string(i) + ";x\n";
    TableOpenResult r = OpenTextBytes(text);
    ASSERT_TRUE(r.source);
    EXPECT_EQ(r.source->LastRow(), 65535);
    EXPECT_EQ(r.source->LastRowInFile(), 70000);
    EXPECT_EQ(r.source->Cell(65535, 1), "65535");
    EXPECT_EQ(r.source->Cell(65536, 1), "");

    TableOpenResult empty = OpenTextBytes(std::string(100000, '\n') + "last");
    ASSERT_TRUE(empty.source);
    EXPECT_EQ(empty.source->LastRow(), 65535);
    EXPECT_EQ(empty.source->LastRowInFile(), 100001);
    EXPECT_EQ(empty.source->LastColumn(), 0);
}

TEST(TextReader, UnicodeTextSavedByASpreadsheet)
{
    TableOpenResult r = OpenTableSource(FixturePath("unicode.txt"));
    ASSERT_TRUE(r.source) << r.detail;
    r.source->SetSeparator("\t");
    EXPECT_EQ(r.source->Cell(1, 1), "Profondeur");
    EXPECT_EQ(r.source->Cell(3, 2), "0.81");
    EXPECT_EQ(r.source->Cell(5, 2), "argile grise");
    EXPECT_EQ(r.source->Cell(6, 2), "1,5");
}

// A compound file (version 3, 512-byte sectors) holding the given streams in its root storage, each
// padded to the size from which a stream lies in whole sectors (no mini stream needed).
std::string CompoundFile(const std::vector<std::pair<std::string, std::string>>& streams)
{
    auto put16 = [](std::string& b, std::size_t at, std::uint32_t v) {
        b[at] = static_cast<char>(v & 0xFF), b[at + 1] = static_cast<char>(v >> 8 & 0xFF);
    };
    auto put32 = [&](std::string& b, std::size_t at, std::uint32_t v) { put16(b, at, v & 0xFFFF), put16(b, at + 2, v >> 16); };
    constexpr std::uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF;
    std::string header(512, '\0'), fat(512, '\xFF'), directory(512, '\0'), data;
    header.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    put16(header, 24, 0x3E), put16(header, 26, 3), put16(header, 28, 0xFFFE), put16(header, 30, 9), put16(header, 32, 6);
    put32(header, 44, 1), put32(header, 48, 1), put32(header, 56, 4096), put32(header, 60, kEnd), put32(header, 68, kEnd);
    for (std::size_t i = 0; i < 109; ++i)
        put32(header, 76 + 4 * i, i == 0 ? 0 : kFree);
    put32(fat, 0, 0xFFFFFFFD); // the table's own sector
    put32(fat, 4, kEnd);       // the directory
    auto entry = [&](std::size_t e, const std::string& name, int type, std::uint32_t child, std::uint32_t sibling,
                     std::uint32_t start, std::uint32_t size) {
        for (std::size_t i = 0; i < name.size(); ++i)
            put16(directory, e * 128 + 2 * i, static_cast<unsigned char>(name[i]));
        put16(directory, e * 128 + 64, static_cast<std::uint32_t>(2 * (name.size() + 1)));
        directory[e * 128 + 66] = static_cast<char>(type);
        put32(directory, e * 128 + 68, kFree), put32(directory, e * 128 + 72, sibling), put32(directory, e * 128 + 76, child);
        put32(directory, e * 128 + 116, start), put32(directory, e * 128 + 120, size);
    };
    EXPECT_LE(streams.size(), 3u);
    entry(0, "Root Entry", 5, streams.empty() ? kFree : 1, kFree, kEnd, 0);
    std::uint32_t sector = 2;
    for (std::size_t s = 0; s < streams.size(); ++s) {
        std::string body = streams[s].second;
        body.resize(std::max<std::size_t>(body.size(), 4096), '\0');
        const auto count = static_cast<std::uint32_t>((body.size() + 511) / 512);
        EXPECT_LE(sector + count, 128u);
        entry(s + 1, streams[s].first, 2, kFree, s + 1 < streams.size() ? static_cast<std::uint32_t>(s + 2) : kFree, sector,
              static_cast<std::uint32_t>(body.size()));
        for (std::uint32_t i = 0; i < count; ++i)
            put32(fat, 4 * (sector + i), i + 1 < count ? sector + i + 1 : kEnd);
        body.resize(count * 512, '\0');
        data += body;
        sector += count;
    }
    return header + fat + directory + data;
}

// A package saved with a password as a spreadsheet program writes it: the encryption's description
// and the encrypted package in a compound file (the bytes here encrypt nothing).
std::string EncryptedPackage()
{
    const std::string info = std::string("\x04\x00\x04\x00\x40\x00\x00\x00", 8) +
                             R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                             R"(<encryption xmlns="http://schemas.microsoft.com/office/2006/encryption"/>)";
    return CompoundFile({{"EncryptionInfo", info}, {"EncryptedPackage", std::string("\x00\x10\x00\x00\x00\x00\x00\x00", 8) + std::string(4096, 'e')}});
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
                              R"(<c r="C2" t="b"><v>1</v></c><c r="D2" t="str"><f>"x"</f><v>argile</v></c>)"
                              R"(<c r="E2" t="b"><f>A2&gt;1</f><v>1</v></c><c r="F2" t="b"><f>A2&lt;1</f><v>0</v></c></row>)";
    TableOpenResult r = OpenXlsxBytesInProcess(Zip(Package(sheet, strings)));
    ASSERT_TRUE(r.source) << r.detail;
    EXPECT_EQ(r.source->Cell(1, 1), "Profondeur");
    EXPECT_EQ(r.source->Cell(1, 2), "Pl (MPa)");
    EXPECT_EQ(r.source->Cell(2, 1), "1.5");
    EXPECT_EQ(r.source->Cell(2, 2), "3");
    EXPECT_EQ(r.source->Cell(2, 3), "TRUE");
    EXPECT_EQ(r.source->Cell(2, 4), "argile");
    // A formula's truth value as the .xls reader gives it (liborcus passes it over).
    EXPECT_EQ(r.source->Cell(2, 5), "TRUE");
    EXPECT_EQ(r.source->Cell(2, 6), "FALSE");
    EXPECT_EQ(r.source->Kind(2, 5), CellKind::Plain);
    EXPECT_EQ(r.source->LastColumn(), 6);
}

TEST(XlsxReader, InlineStringsReadLikeAnyText)
{
    // As generators write texts in the cell (t="inlineStr"): plain, in runs, with entities, with a
    // phonetic reading that is no part of the text, with a namespace prefix, and a cell without its
    // address that follows the one before it.
    const std::string sheet =
        R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Profondeur</t></is></c>)"
        R"(<c r="B1" t="inlineStr"><is><r><t xml:space="preserve">Pl </t></r><r><rPr><b/></rPr><t>(MPa)</t></r></is></c>)"
        R"(<c t="inlineStr"><is><t>Formation &amp; couche &#233;</t><rPh sb="0" eb="1"><t>x</t></rPh></is></c></row>)"
        R"(<row r="2"><c r="A2"><v>2</v></c><c r="B2" t="inlineStr"><is><t>1,5</t></is></c>)"
        R"(<c r="C2" t="inlineStr"><is><t>argile grise</t></is></c></row>)";
    TableOpenResult r = OpenXlsxBytesInProcess(Zip(Package(sheet)));
    ASSERT_TRUE(r.source) << r.detail;
    EXPECT_EQ(r.source->Cell(1, 1), "Profondeur");
    EXPECT_EQ(r.source->Cell(1, 2), "Pl (MPa)");
    EXPECT_EQ(r.source->Cell(1, 3), "Formation & couche \xC3\xA9");
    EXPECT_EQ(r.source->Cell(2, 1), "2");
    EXPECT_EQ(r.source->Cell(2, 2), "1,5");
    EXPECT_EQ(r.source->Cell(2, 3), "argile grise");
    EXPECT_EQ(r.source->LastColumn(), 3);

    auto prefixed = Package("");
    prefixed["xl/worksheets/sheet1.xml"] =
        R"(<?xml version="1.0" encoding="UTF-8"?><x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:sheetData>)"
        R"(<x:row r="1"><x:c r="B1" t="inlineStr"><x:is><x:t>Pl</x:t></x:is></x:c></x:row></x:sheetData></x:worksheet>)";
    TableOpenResult p = OpenXlsxBytesInProcess(Zip(prefixed));
    ASSERT_TRUE(p.source) << p.detail;
    EXPECT_EQ(p.source->Cell(1, 2), "Pl");

    // openpyxl writes every text that way, and its relationship targets from the package root; read
    // as the program reads it, in the reading process.
    TableOpenResult inl = OpenTableSource(FixturePath("inline.xlsx"));
    ASSERT_TRUE(inl.source) << inl.detail;
    EXPECT_EQ(inl.source->LastRow(), 6);
    EXPECT_EQ(inl.source->Cell(1, 1), "Profondeur");
    EXPECT_EQ(inl.source->Cell(4, 2), "1.234567891234");
    EXPECT_EQ(inl.source->Cell(5, 2), "argile grise");
    EXPECT_EQ(inl.source->Cell(6, 2), "1,5");
}

// A cell that holds no plain value comes empty, marked with what it holds and the text the file gives
// for it: the import names it by them, and refuses it.
TEST(XlsxReader, CellsWithoutAPlainValueAreEmptyAndMarkedWithWhatTheyHold)
{
    struct Case {
        const char* cell;
        CellKind kind;
        const char* held;
        const char* why;
    };
    const Case cases[] = {
        {R"(<c r="B2" t="d"><v>2024-03-15T00:00:00</v></c>)", CellKind::Date, "2024-03-15T00:00:00", "a date cell"},
        {R"(<c r="B2" t="e"><v>#N/A</v></c>)", CellKind::Error, "#N/A", "an error cell"},
        {R"(<c r="B2" t="e"><f>1/0</f><v>#DIV/0!</v></c>)", CellKind::Error, "#DIV/0!", "a formula whose result is an error"},
        {R"(<c r="B2"><f>A2*2</f></c>)", CellKind::NoResult, "", "a formula saved without its result"},
        {R"(<c r="B2" t="str"><f>IF(A2&gt;9,1,&quot;&quot;)</f><v></v></c>)", CellKind::NoResult, "",
         "a formula showing an empty text, which an .xls saves as one without its result"},
        {R"(<c r="B2"><v>nan</v></c>)", CellKind::NotFinite, "nan", "a number that is not finite"},
        {R"(<c r="B2"><v>1e999</v></c>)", CellKind::NotFinite, "1e999", "a number past a double's range"},
        {R"(<c r="B2"><v>12abc</v></c>)", CellKind::NotFinite, "12abc", "a number that does not read"},
        {R"(<c r="B2" t="n"><v></v></c>)", CellKind::NotFinite, "", "a NaN or an infinity as openpyxl stores it"},
        {R"(<c r="B2" t="n"><v/></c>)", CellKind::NotFinite, "", "the same, the value element closed at once"},
        {R"(<c r="B2" t="s"><v>7</v></c>)", CellKind::Error, "", "a string past the workbook's strings"},
    };
    for (const Case& c : cases) {
        const std::string sheet = std::string(R"(<row r="1"><c r="A1"><v>1</v></c></row><row r="2"><c r="A2"><v>2</v></c>)") +
                                  c.cell + R"(<c r="C2"><v>3</v></c></row>)";
        TableOpenResult r = OpenXlsxBytesInProcess(Zip(Package(sheet, "<si><t>x</t></si>")));
        ASSERT_TRUE(r.source) << c.why << " " << r.detail;
        EXPECT_EQ(r.source->Cell(2, 2), "") << c.why;
        EXPECT_EQ(r.source->Kind(2, 2), c.kind) << c.why;
        EXPECT_EQ(r.source->HeldText(2, 2), c.held) << c.why;
        EXPECT_EQ(r.source->Cell(2, 3), "3") << c.why;
        EXPECT_EQ(r.source->Kind(2, 3), CellKind::Plain) << c.why;
        EXPECT_EQ(r.source->Kind(2, 1), CellKind::Plain) << c.why;
        EXPECT_EQ(r.source->LastColumn(), 3) << c.why;
    }
}

// The NaN and the infinity that xlwt writes as numbers, its formula without result, through the
// reading process and in this process alike (fixtures/make_refused_cells.py).
TEST(XlsReader, NumbersThatAreNotFiniteAndFormulasWithoutResultAreMarked)
{
    for (auto open : {OpenTableSource, OpenXlsFileInProcess}) {
        TableOpenResult r = open(FixturePath("refused-cells.xls"));
        ASSERT_TRUE(r.source) << r.detail;
        EXPECT_EQ(r.source->LastRow(), 13);
        EXPECT_EQ(r.source->Cell(4, 2), "");
        EXPECT_EQ(r.source->Kind(4, 2), CellKind::NotFinite);
        EXPECT_EQ(r.source->HeldText(4, 2), "nan");
        EXPECT_EQ(r.source->Kind(6, 3), CellKind::NotFinite);
        EXPECT_EQ(r.source->HeldText(6, 3), "inf");
        EXPECT_EQ(r.source->Kind(10, 2), CellKind::NoResult);
        EXPECT_EQ(r.source->Cell(8, 1), "2.0x") << "a text is a plain cell";
        EXPECT_EQ(r.source->Kind(8, 1), CellKind::Plain);
        EXPECT_EQ(r.source->Cell(13, 3), "12");
    }
}

TEST(XlsxReader, AnArrayFormulaGivesTheResultsSavedInItsRange)
{
    // {=A1:A3*2} entered over B1:B3: liborcus asks for an array-formula receiver (none once ended
    // the program with a null-pointer fault).
    const std::string sheet = R"(<row r="1"><c r="A1"><v>1</v></c><c r="B1"><f t="array" ref="B1:B3">A1:A3*2</f><v>2</v></c></row>)"
                              R"(<row r="2"><c r="A2"><v>2.5</v></c><c r="B2"><v>5</v></c></row>)"
                              R"(<row r="3"><c r="A3"><v>4</v></c><c r="B3"><v>8</v></c></row>)";
    TableOpenResult r = OpenXlsxBytesInProcess(Zip(Package(sheet)));
    ASSERT_TRUE(r.source) << r.detail;
    EXPECT_EQ(r.source->Cell(1, 2), "2");
    EXPECT_EQ(r.source->Cell(2, 2), "5");
    EXPECT_EQ(r.source->Cell(3, 2), "8");
    EXPECT_EQ(r.source->Cell(2, 1), "2.5");
}

TEST(XlsxReader, RowsPastTheLastImportableOneAreCountedNotKept)
{
    // One cell in column 150 (ET) on rows 1, 65535 and 70000, one in column 151 (EU) on row 2.
    const std::string sheet = R"(<row r="1"><c r="ET1"><v>1</v></c></row><row r="2"><c r="EU2"><v>9</v></c></row>)"
                              R"(<row r="65535"><c r="ET65535" t="inlineStr"><is><t>fin</t></is></c></row>)"
                              R"(<row r="70000"><c r="ET70000"><v>3</v></c></row>)";
    TableOpenResult r = OpenXlsxBytesInProcess(Zip(Package(sheet)));
    ASSERT_TRUE(r.source) << r.detail;
    EXPECT_EQ(r.source->LastRow(), 65535);
    EXPECT_EQ(r.source->LastRowInFile(), 70000);
    EXPECT_EQ(r.source->LastColumn(), 150);
    EXPECT_EQ(r.source->Cell(1, 150), "1");
    EXPECT_EQ(r.source->Cell(65535, 150), "fin");
    EXPECT_EQ(r.source->Cell(2, 151), "");
    EXPECT_EQ(r.source->Cell(70000, 150), "");
}

TEST(ReadingProcess, AReaderThatFaultsCostsARefusalAndTheProgramGoesOn)
{
    struct Case {
        SheetReader read;
        TableError error;
        const char* why;
    };
    const Case cases[] = {
        {[](std::vector<StoredSheet>&, std::string&) -> TableError {
             std::raise(SIGSEGV);
             return TableError::None;
         },
         TableError::Damaged, "a null-pointer fault"},
        {[](std::vector<StoredSheet>&, std::string&) -> TableError { std::abort(); }, TableError::Damaged, "an abort"},
        {[](std::vector<StoredSheet>&, std::string&) -> TableError { throw std::runtime_error("x"); }, TableError::Damaged,
         "an exception"},
        {[](std::vector<StoredSheet>&, std::string&) -> TableError { throw std::bad_alloc(); }, TableError::TooLarge,
         "a failed allocation"},
    };
    for (const Case& c : cases) {
        TableOpenResult r = ReadInChildProcess(c.read);
        EXPECT_FALSE(r.source) << c.why;
        EXPECT_EQ(r.error, c.error) << c.why;
    }
    // The sheets come back whole: names, texts, what a cell holds that is no plain value, rows past the
    // bounds.
    TableOpenResult r = ReadInChildProcess([](std::vector<StoredSheet>& sheets, std::string&) {
        StoredSheet a;
        a.name = "Feuil \xC3\xA9";
        a.Add(3, 2, "1.5");
        a.Add(1, 1, "Prof");
        a.Add(2, 2, "#N/A", CellKind::Error);
        a.Add(80000, 1, "loin");
        a.Finish();
        sheets.push_back(std::move(a));
        return TableError::None;
    });
    ASSERT_TRUE(r.source);
    EXPECT_EQ(r.source->SheetNames(), std::vector<std::string>{"Feuil \xC3\xA9"});
    EXPECT_EQ(r.source->Cell(1, 1), "Prof");
    EXPECT_EQ(r.source->Cell(3, 2), "1.5");
    EXPECT_EQ(r.source->Cell(2, 2), "");
    EXPECT_EQ(r.source->Kind(2, 2), CellKind::Error);
    EXPECT_EQ(r.source->HeldText(2, 2), "#N/A");
    EXPECT_EQ(r.source->LastRow(), 3);
    EXPECT_EQ(r.source->LastRowInFile(), 80000);
}

TEST(XlsxReader, WorkbooksOtherProgramsWroteReadInTheReadingProcess)
{
    // calc.xlsx was saved by LibreOffice Calc, exporter.xlsx as exporters write one (see
    // fixtures/make_other_programs.py). "?" marks a cell that is unread: empty, and said so.
    struct Expect {
        int row, column;
        const char* text;
    };
    struct Case {
        const char* file;
        std::vector<Expect> cells;
    };
    const Case cases[] = {
        {"calc.xlsx",
         {{1, 1, "Profondeur"}, {2, 2, "0.52"}, {2, 3, "argile grise"}, {2, 4, "?"}, // a date-formatted number
          {3, 1, "2"}, {4, 1, "4"}, {5, 1, "6"},                                     // {=B3:B5*2} over A3:A5
          {3, 3, "?"}, {4, 3, "?"}, {5, 3, "1,5"}}},                                 // =NA(), =1/0
        {"exporter.xlsx",
         {{1, 3, "Formation"}, {2, 2, "0.52"}, {2, 3, "argile grise"}, {2, 4, "?"}, // t="d"
          {3, 2, "1,5"}, {3, 3, "sable"}, {3, 4, "?"},                            // t="str" without formula, t="e"
          {4, 2, "?"}, {4, 3, "marne"}}},                                         // a formula without its result
    };
    for (const Case& c : cases) {
        TableOpenResult r = OpenTableSource(FixturePath(c.file));
        ASSERT_TRUE(r.source) << c.file << " " << r.detail;
        for (const Expect& e : c.cells) {
            const bool unread = std::string(e.text) == "?";
            EXPECT_EQ(r.source->Cell(e.row, e.column), unread ? "" : e.text) << c.file << " " << e.row << "," << e.column;
            EXPECT_EQ(r.source->Kind(e.row, e.column) != CellKind::Plain, unread) << c.file << " " << e.row << "," << e.column;
        }
    }
}

TEST(XlsxReader, WhatAWorkbookCarriesBesideItsCellsIsPassedOver)
{
    // Parts of a sheet and a workbook that an import has no use for, each of which liborcus hands to
    // a receiver this reader does not give: read, never refused.
    struct Case {
        std::string sheetTail; // after </sheetData>
        std::string workbookTail; // after </sheets>
        const char* why;
    };
    const Case cases[] = {
        {R"(<autoFilter ref="A1:B2"/>)", "", "an automatic filter"},
        {R"(<mergeCells count="1"><mergeCell ref="A1:B1"/></mergeCells>)", "", "merged cells"},
        {R"(<conditionalFormatting sqref="A1:A5"><cfRule type="cellIs" dxfId="0" priority="1" operator="greaterThan">)"
         R"(<formula>0</formula></cfRule></conditionalFormatting>)",
         "", "a conditional format"},
        {R"(<dataValidations count="1"><dataValidation type="decimal" sqref="A2"><formula1>0</formula1></dataValidation></dataValidations>)",
         "", "a data validation"},
        {R"(<hyperlinks><hyperlink ref="A1" location="Feuil1!A1"/></hyperlinks>)", "", "a hyperlink"},
        {"", R"(<definedNames><definedName name="Prof">Feuil1!$A$1:$A$2</definedName></definedNames>)", "a defined name"},
    };
    for (const Case& c : cases) {
        auto parts = Package(R"(<row r="1"><c r="A1"><v>1</v></c></row><row r="2"><c r="A2"><v>2.5</v></c></row>)");
        std::string& sheet = parts["xl/worksheets/sheet1.xml"];
        sheet.insert(sheet.find("</worksheet>"), c.sheetTail);
        std::string& workbook = parts["xl/workbook.xml"];
        workbook.insert(workbook.find("</workbook>"), c.workbookTail);
        TableOpenResult r = OpenXlsxBytesInProcess(Zip(parts));
        ASSERT_TRUE(r.source) << c.why << " " << r.detail;
        EXPECT_EQ(r.source->Cell(2, 1), "2.5") << c.why;
    }
}

TEST(XlsxReader, HostilePackagesAreRefusedWithTheirReason)
{
    const std::string good = Zip(Package(R"(<row r="1"><c r="A1"><v>1</v></c></row>)"));
    ASSERT_TRUE(OpenXlsxBytesInProcess(good).source);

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
        {EncryptedPackage(), TableError::Encrypted, "a password-protected workbook (an encrypted package)"},
        {std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'), TableError::Damaged,
         "a compound file that holds no encrypted package"},
        {"PK\x03\x04 not really", TableError::Damaged, "garbage after a zip signature"},
    };
    for (const Case& c : cases) {
        TableOpenResult r = OpenXlsxBytesInProcess(c.bytes);
        EXPECT_FALSE(r.source) << c.why;
        EXPECT_EQ(r.error, c.error) << c.why << " " << r.detail;
    }
}

TEST(TableSource, AWorkbookIsReadByWhatItHoldsWhateverItsExtension)
{
    auto bytesOf = [](const std::string& name) {
        std::ifstream in(FixturePath(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    struct Case {
        std::string bytes;
        const char* name;
        TableError error;
        const char* cell22; // B2 of the first sheet when read
        bool workbook = true; // read as a workbook
    };
    const Case cases[] = {
        {bytesOf("sondage.xls"), "legacy.xlsx", TableError::None, "0.52"},
        {bytesOf("sondage.xls"), "legacy.XLSM", TableError::None, "0.52"},
        {bytesOf("sondage.xlsx"), "package.xls", TableError::None, "0.52"},
        {bytesOf("sondage.xlsx"), "package.xlsm", TableError::None, "0.52"},
        // Saved with a password: a legacy workbook (LibreOffice), an encrypted package.
        {bytesOf("password.xls"), "password.xls", TableError::Encrypted, ""},
        {bytesOf("password.xls"), "password.xlsx", TableError::Encrypted, ""},
        {EncryptedPackage(), "encrypted.xlsx", TableError::Encrypted, ""},
        {EncryptedPackage(), "encrypted.xls", TableError::Encrypted, ""},
        // What is neither is refused as damaged under either name.
        {CompoundFile({{"WordDocument", std::string(5000, 'w')}}), "letter.xlsx", TableError::Damaged, ""},
        {CompoundFile({{"WordDocument", std::string(5000, 'w')}}), "letter.xls", TableError::Damaged, ""},
        {"Profondeur;Pl\n1;0.52\n", "text.xls", TableError::Damaged, ""},
        {"Profondeur;Pl\n1;0.52\n", "text.xlsx", TableError::Damaged, ""},
        // A workbook saved under a text's name is read as the workbook it is; a compound file
        // that is no workbook is refused, never previewed as binary columns.
        {bytesOf("sondage.xlsx"), "saved-as.csv", TableError::None, "0.52"},
        {bytesOf("sondage.xls"), "saved-as.TXT", TableError::None, "0.52"},
        {CompoundFile({{"WordDocument", std::string(5000, 'w')}}), "letter.csv", TableError::Damaged, ""},
        // A text may begin with "PK" (a chainage): it stays a text. Other bytes with a NUL are
        // not text (a UTF-16 text has its mark).
        {"PK;Pl\n1;0.52\n", "chainage.csv", TableError::None, "0.52", false},
        {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "picture.txt", TableError::NotText, ""},
        {std::string("1;0.52\n2;\0\n", 11), "nul.csv", TableError::NotText, ""},
    };
    for (const Case& c : cases) {
        TableOpenResult r = OpenTableSource(WriteScratch(c.name, c.bytes));
        EXPECT_EQ(r.error, c.error) << c.name << " " << r.detail;
        if (c.error == TableError::None && r.source) {
            EXPECT_EQ(r.source->Cell(2, 2), c.cell22) << c.name;
            EXPECT_EQ(r.source->IsWorkbook(), c.workbook) << c.name;
        }
    }
}

TEST(TableSource, ExtensionsChooseTheReaderAndUnknownOnesAreRefused)
{
    EXPECT_EQ(OpenTableSource(FixturePath("make_fixtures.py")).error, TableError::CannotOpen);
    EXPECT_EQ(OpenTableSource(FixturePath("missing.csv")).error, TableError::CannotOpen);
    EXPECT_EQ(OpenTableSource(FixturePath("missing.xls")).error, TableError::CannotOpen);
}

} // namespace
