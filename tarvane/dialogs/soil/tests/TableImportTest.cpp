// The import without its window: rows, header, mapping, preview, limits.
#include <gtest/gtest.h>

#include "tarvane/dialogs/soil/TableImport.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/dialogs/soil/tests/SoilTestSupport.h"

namespace {

std::string Lines(int first, int last)
{
    std::string text;
    for (int i = first; i <= last; ++i)
        text += std::to_string(i) + ";" + std::to_string(i * 10) + "\n";
    return text;
}

TEST(TableImport, TextFileRowsByMappingWithAndWithoutHeader)
{
    TableImport import({"depth", "pl", "e"});
    const auto path = WriteScratch("import.csv", "Prof;Pl;E\n1,5;;3\n2;0,8;4\n\n3;1;5\n");
    ASSERT_EQ(import.OpenFile(path), TableError::None);
    ASSERT_EQ(import.SourceColumns().size(), 4u);
    EXPECT_EQ(import.SourceColumns()[1], "Prof");
    EXPECT_EQ(import.SourceColumns()[3], "E");
    import.SetMappingText(0, "Prof");
    import.SetMappingText(1, "Pl");
    // "e" left unmapped: its cells stay empty.
    const auto rows = import.Import();
    const std::vector<std::vector<std::string>> expected{{"1,5", "", ""}, {"2", "0,8", ""}, {"", "", ""}, {"3", "1", ""}};
    EXPECT_EQ(rows, expected);

    import.SetHeader(false);
    EXPECT_EQ(import.SourceColumns()[1], "1") << "text columns are numbered without a header";
    EXPECT_EQ(import.Mapping(0), 0) << "a mapping whose column name is gone falls back to no column";
    import.SetMapping(0, 1);
    EXPECT_EQ(import.Import().size(), 5u);
    EXPECT_EQ(import.Import()[0][0], "Prof");
}

TEST(TableImport, TextColumnsAreThoseOfTheLinesRead)
{
    // Line 4 has five fields, but the last row is 3: lines 1 to 3 have at most three.
    TableImport import({"depth"});
    ASSERT_EQ(import.OpenFile(WriteScratch("columns.csv", "a;b\n1;2;3\n4\n5;6;7;8;9\n")), TableError::None);
    ASSERT_TRUE(import.SetLastRow(3));
    EXPECT_EQ(import.PreviewColumns().size(), 3u);
    ASSERT_TRUE(import.SetLastRow(4));
    EXPECT_EQ(import.PreviewColumns().size(), 5u);
}

// A penetrometer export of a header and 150 rows: the last row is the file's, not the window's
// first 100, and a last row set lower counts the rows it leaves out (151 - 100 = 51).
TEST(TableImport, ATextFilesLastRowIsItsOwnAndRowsLeftOutAreCounted)
{
    TableImport import({"depth", "qc"});
    ASSERT_EQ(import.OpenFile(WriteScratch("long-export.csv", "Prof;qc\n" + Lines(1, 150))), TableError::None);
    EXPECT_EQ(import.LastRow(), 151);
    EXPECT_EQ(import.RowsLeftOut(), 0);
    EXPECT_EQ(import.RowsLeftOutMessage(), "");
    import.SetMappingText(0, "Prof");
    auto rows = import.Import();
    ASSERT_EQ(rows.size(), 150u);
    EXPECT_EQ(rows.back()[0], "150");

    ASSERT_TRUE(import.SetLastRow(100));
    EXPECT_EQ(import.RowsLeftOut(), 51);
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::current_path());
    EXPECT_EQ(import.RowsLeftOutMessage(), "Lignes du fichier non importées : 51 (après la ligne 100).");
    EXPECT_EQ(import.Import().size(), 99u);
    // A last row past the file's end is the file's.
    ASSERT_TRUE(import.SetLastRow(400));
    EXPECT_EQ(import.LastRow(), 151);
    EXPECT_EQ(import.RowsLeftOut(), 0);
}

TEST(TableImport, FileShorterThanTheFirstDataLineImportsNothing)
{
    TableImport import({"depth"});
    ASSERT_EQ(import.OpenFile(WriteScratch("short.txt", "1;2\n2;3\n")), TableError::None);
    ASSERT_TRUE(import.SetFirstRow(5));
    import.SetMapping(0, 1);
    EXPECT_TRUE(import.Import().empty());
}

TEST(TableImport, RowNumbersAreCheckedAndSpinsClamped)
{
    TableImport import({"depth"});
    EXPECT_FALSE(import.SetFirstRow(0));
    EXPECT_EQ(import.FirstRow(), 1);
    EXPECT_FALSE(import.SetLastRow(1)) << "the last row must come after the first";
    EXPECT_EQ(import.LastRow(), 100);
    import.StepLastRow(70000);
    EXPECT_EQ(import.LastRow(), 65535);
    import.StepFirstRow(-5);
    EXPECT_EQ(import.FirstRow(), 1);
    import.SetSeparator(";,");
    EXPECT_EQ(import.Separator(), ";");
}

TEST(TableImport, LongRangesPreviewTheirFirstAndLastTenDataRows)
{
    // Rows 20 (header) to 200 of a 300-line file: data rows 21..30, "...", 191..200.
    TableImport import({"depth"});
    ASSERT_EQ(import.OpenFile(WriteScratch("long.csv", Lines(1, 300))), TableError::None);
    ASSERT_TRUE(import.SetFirstRow(20));
    ASSERT_TRUE(import.SetLastRow(200));
    const auto& rows = import.PreviewRows();
    ASSERT_EQ(rows.size(), 21u);
    EXPECT_EQ(rows[0].label, "21");
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"21", "210"}));
    EXPECT_EQ(rows[9].label, "30");
    EXPECT_EQ(rows[10].label, "...");
    EXPECT_EQ(rows[11].label, "191");
    EXPECT_EQ(rows[20].label, "200");
    EXPECT_EQ(import.PreviewColumns(), (std::vector<std::string>{"20", "200"}));
    // A short range shows every row.
    ASSERT_TRUE(import.SetLastRow(30));
    EXPECT_EQ(import.PreviewRows().size(), 10u);
}

TEST(TableImport, StopsAtLine10001)
{
    TableImport import({"depth"});
    ASSERT_EQ(import.OpenFile(WriteScratch("huge.csv", Lines(1, 10100))), TableError::None);
    import.StepLastRow(65535);
    import.SetMapping(0, 1);
    const auto rows = import.Import();
    ASSERT_EQ(rows.size(), 10000u); // lines 2 (after the header) to 10001
    EXPECT_EQ(rows.back()[0], "10001");
    // The lines of the range that are left out are named, not dropped silently; a range within
    // line 10001 says nothing.
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::current_path());
    const std::string message = import.LinesPastImportMessage();
    EXPECT_NE(message.find("10002 à 10100"), std::string::npos) << message;
    ASSERT_TRUE(import.SetLastRow(10001));
    EXPECT_EQ(import.LinesPastImportMessage(), "");
}

TEST(TableImport, WorkbookLastRowFollowsTheSheetAndHeadersOrAddressesNameColumns)
{
    TableImport import({"depth", "pl"});
    ASSERT_EQ(import.OpenFile(FixturePath("sondage.xlsx")), TableError::None);
    EXPECT_TRUE(import.IsWorkbook());
    EXPECT_EQ(import.LastRow(), 6) << "the last used row, not the default 100";
    EXPECT_EQ(import.SourceColumns()[2], "Pl");
    import.SetMappingText(0, "Profondeur");
    import.SetMappingText(1, "Pl");
    const auto rows = import.Import();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"1", "0.52"}));
    EXPECT_EQ(rows[4], (std::vector<std::string>{"5,5", "1,5"}));

    import.SetHeader(false);
    EXPECT_EQ(import.SourceColumns()[2], "$B$1:$B$6");
    import.SelectSheet(1);
    EXPECT_EQ(import.SourceColumns().size(), 151u) << "200 used columns, 150 offered";
    import.SelectSheet(0);
    EXPECT_EQ(import.LastRow(), 6);
}

// A workbook's last row (its sheet's 6 used rows) is no setting of the text file read after it,
// nor of the window left on no file by a refused one: a text of 11 lines imports its 10 data rows.
TEST(TableImport, AWorkbooksLastRowDoesNotCutTheNextFile)
{
    const auto text = WriteScratch("after-workbook.csv", "Prof;Pl\n" + Lines(1, 10));
    for (const bool refusedBetween : {false, true}) {
        TableImport import({"depth"});
        ASSERT_EQ(import.OpenFile(FixturePath("sondage.xlsx")), TableError::None);
        ASSERT_EQ(import.LastRow(), 6);
        if (refusedBetween) {
            ASSERT_NE(import.OpenFile(FixturePath("damaged.xls")), TableError::None);
            import.Close(); // as the window does with a refused file
            EXPECT_EQ(import.LastRow(), 100) << "the window's first last row";
        }
        ASSERT_EQ(import.OpenFile(text), TableError::None);
        import.SetMappingText(0, "Prof");
        EXPECT_EQ(import.Import().size(), 10u) << (refusedBetween ? "after a refused file" : "straight after");
    }
}

TEST(TableImport, InlineStringHeadersNameTheColumnsAndTextCellsCome)
{
    // openpyxl's workbook: its header, a text column and decimal commas stored as texts.
    TableImport import({"depth", "pl", "e"});
    ASSERT_EQ(import.OpenFile(FixturePath("inline.xlsx")), TableError::None);
    ASSERT_TRUE(import.Header());
    EXPECT_EQ(import.SourceColumns(), (std::vector<std::string>{import.SourceColumns()[0], "Profondeur", "Pl", "E"}));
    import.SetMappingText(0, "Profondeur");
    import.SetMappingText(1, "Pl");
    const auto rows = import.Import();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[3], (std::vector<std::string>{"remarque", "argile grise", ""}));
    EXPECT_EQ(rows[4], (std::vector<std::string>{"5,5", "1,5", ""}));
}

TEST(TableImport, CellsThatWereNotReadAreNamedInOneMessageWithTheirCount)
{
    // calc.xlsx: D2 a date, C3 =NA(), C4 =1/0; Formation mapped twice names its cells once.
    TableImport import({"depth", "pl", "formation", "again", "date"});
    ASSERT_EQ(import.OpenFile(FixturePath("calc.xlsx")), TableError::None);
    import.SetMappingText(0, "Profondeur");
    import.SetMappingText(1, "Pl");
    import.SetMappingText(2, "Formation");
    import.SetMappingText(3, "Formation");
    import.SetMappingText(4, "Date");
    std::vector<TableImport::CellPlace> unread;
    // Rows 2 to 4 each hold an unread cell: they are left out whole, not imported with a 0.
    const auto rows = import.Import(&unread);
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"6", "3", "1,5", "1,5", ""}}));
    EXPECT_EQ(unread, (std::vector<TableImport::CellPlace>{{2, 4}, {3, 3}, {4, 3}}));
    EXPECT_EQ(import.Import(), rows);
    // With the date column not mapped, row 2 holds plain values only and comes.
    import.SetMappingText(4, import.SourceColumns()[0]);
    std::vector<TableImport::CellPlace> withoutDate;
    EXPECT_EQ(import.Import(&withoutDate), (std::vector<std::vector<std::string>>{
                                               {"1", "0.52", "argile grise", "argile grise", ""}, {"6", "3", "1,5", "1,5", ""}}));
    EXPECT_EQ(withoutDate, (std::vector<TableImport::CellPlace>{{3, 3}, {4, 3}}));

    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::current_path());
    const std::string message = TableImport::UnreadMessage(unread);
    EXPECT_EQ(message.find("3 cellule(s)"), 0u) << message;
    EXPECT_NE(message.find(" : D2, C3, C4."), std::string::npos) << message;
    EXPECT_EQ(TableImport::UnreadMessage({}), "");
    // Past twenty places the list stops: 25 unread cells name twenty of them.
    std::vector<TableImport::CellPlace> many;
    for (int r = 1; r <= 25; ++r)
        many.push_back({r, 1});
    const std::string long_ = TableImport::UnreadMessage(many);
    EXPECT_NE(long_.find("A19, A20, ..."), std::string::npos) << long_;
    EXPECT_EQ(long_.find("A21"), std::string::npos) << long_;
}

TEST(TableImport, ErrorValuesOfAnXlsLeaveTheirRowsOutAndAreNamed)
{
    // booleans-errors.xls: B3 #DIV/0!, B4 #N/A, C5 #NUM! typed as values; D a column of truth
    // values. Only rows 2 and 6 hold plain values where they are mapped.
    TableImport import({"depth", "pl", "e", "kept"});
    ASSERT_EQ(import.OpenFile(FixturePath("booleans-errors.xls")), TableError::None);
    for (int i = 0; i < 4; ++i)
        import.SetMapping(i, i + 1);
    std::vector<TableImport::CellPlace> unread;
    EXPECT_EQ(import.Import(&unread),
              (std::vector<std::vector<std::string>>{{"1", "0.52", "4.8", "TRUE"}, {"5", "1.5", "14", ""}}));
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::current_path());
    const std::string message = TableImport::UnreadMessage(unread);
    EXPECT_EQ(message.find("3 cellule(s)"), 0u) << message;
    EXPECT_NE(message.find(" : B3, B4, C5."), std::string::npos) << message;
}

TEST(TableImport, ATabSeparatedTextIsCutAtTabsAndTheTabCanBeChosen)
{
    // The tab is taken when the first lines hold tabs and not the separator's character; decimal
    // commas are no separator of their own.
    struct Case {
        const char* text;
        std::string separator;
        bool tab;
        std::size_t columns;
        const char* why;
    };
    const Case cases[] = {
        {"Prof\tPl\tE\n1,5\t0,8\t4\n2\t1\t5\n", ";", true, 3, "tabs only"},
        {"Prof;Pl;E\n1,5;0,8;4\n", ";", false, 3, "the separator only"},
        {"Prof;Pl\tnote\n1;2\tx\n", ";", false, 2, "both: the separator's field holds"},
        {"Prof,Pl\tnote\n1,2\tx\n", ",", false, 2, "both, with a comma in the field"},
        {"Prof\tPl\n1\t2\n", "", true, 2, "an empty field"},
        {"Profondeur Pl\n1 2\n", ";", false, 1, "neither"},
    };
    for (const Case& c : cases) {
        TableImport import({"depth", "pl"});
        import.SetSeparator(c.separator);
        ASSERT_EQ(import.OpenFile(WriteScratch("tabs.txt", c.text)), TableError::None) << c.why;
        EXPECT_EQ(import.TabSeparated(), c.tab) << c.why;
        EXPECT_EQ(import.Separator(), c.separator) << c.why << ": the field keeps its character";
        EXPECT_EQ(import.PreviewColumns().size(), c.columns) << c.why;
    }

    // LibreOffice's "Unicode text" (UTF-16 with its mark, tab-separated): cut at tabs as it opens.
    TableImport import({"depth", "pl"});
    ASSERT_EQ(import.OpenFile(FixturePath("unicode.txt")), TableError::None);
    EXPECT_TRUE(import.TabSeparated());
    EXPECT_EQ(import.PreviewColumns(), (std::vector<std::string>{"Profondeur", "Pl", "E"}));
    import.SetMappingText(0, "Profondeur");
    import.SetMappingText(1, "Pl");
    EXPECT_EQ(import.Import()[0], (std::vector<std::string>{"1", "0.52"}));
    // Chosen off, the separator's character cuts again (here nothing: one column); chosen on, tabs.
    import.SetTabSeparated(false);
    EXPECT_EQ(import.PreviewColumns().size(), 1u);
    import.SetTabSeparated(true);
    EXPECT_EQ(import.PreviewColumns().size(), 3u);
    // A file cut by the separator, opened next, is cut by it again.
    ASSERT_EQ(import.OpenFile(WriteScratch("after-tabs.csv", "Prof;Pl\n1;2\n")), TableError::None);
    EXPECT_FALSE(import.TabSeparated());
    EXPECT_EQ(import.PreviewColumns().size(), 2u);
}

TEST(TableImport, AFileWithRowsPastTheLastImportableOneSaysSo)
{
    std::string text;
    for (int i = 1; i <= 70000; ++i)
        text += std::to_string(i) + "\n";
    TableImport import({"depth"});
    ASSERT_EQ(import.OpenFile(WriteScratch("long-rows.csv", text)), TableError::None);
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::current_path());
    const std::string message = import.RowsBeyondMessage();
    EXPECT_NE(message.find("70000"), std::string::npos) << message;
    EXPECT_NE(message.find("1 à 65535"), std::string::npos) << message;
    ASSERT_EQ(import.OpenFile(WriteScratch("short-rows.csv", "1\n2\n")), TableError::None);
    EXPECT_EQ(import.RowsBeyondMessage(), "");
    // At the bound: 65535 lines are all importable, a 65536th is not.
    text.clear();
    for (int i = 1; i <= 65535; ++i)
        text += "1\n";
    ASSERT_EQ(import.OpenFile(WriteScratch("bound-rows.csv", text)), TableError::None);
    EXPECT_EQ(import.RowsBeyondMessage(), "");
    ASSERT_EQ(import.OpenFile(WriteScratch("bound-rows.csv", text + "1\n")), TableError::None);
    EXPECT_NE(import.RowsBeyondMessage().find("65536"), std::string::npos);
}

TEST(TableImport, UnreadableFilesSayWhichAndWhy)
{
    TableImport import({"depth"});
    const auto path = WriteScratch("broken.xlsx", "PK\x03\x04 broken");
    EXPECT_EQ(import.OpenFile(path), TableError::Damaged);
    EXPECT_FALSE(import.HasFile());
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::current_path());
    const std::string message = TableImport::ErrorMessage(TableError::Damaged, path);
    EXPECT_NE(message.find("tarvane-soil-broken.xlsx"), std::string::npos) << message;
}

} // namespace

namespace {

// A value cell is a number only when the whole cell is one: the check names each other cell with its
// line, its field and its text, and lists the empty value cells that an import reads as 0. Rows that
// give no point (blank, or a text where the depth stands) are not looked at.
TEST(TableImport, ValueCellsThatAreNumbersOnlyInPartAreNamedAndEmptyOnesSaid)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::current_path());
    using Cells = std::vector<TableImport::CellText>;
    using Places = std::vector<TableImport::CellPlace>;
    struct Case {
        std::filesystem::path file;
        Cells notNumbers;
        Places empty;
    };
    const Case cases[] = {
        {WriteScratch("half.csv", "Prof;Pl;E\n1;1.0x;3\n2;;4\n3;21 5;5\nremarque;x;y\n\n4;1,5;6\n5;1..1;+-1\n"
                                  "6;1e;0x10\n7;19x;1.5d0\n8; 2,5 ;-1e-3\n"),
         Cells{{{2, 2}, 1, "1.0x"}, {{4, 2}, 1, "21 5"}, {{8, 2}, 1, "1..1"}, {{8, 3}, 2, "+-1"}, {{9, 2}, 1, "1e"},
               {{9, 3}, 2, "0x10"}, {{10, 2}, 1, "19x"}, {{10, 3}, 2, "1.5d0"}},
         Places{{3, 2}}},
        // A workbook whose value cells are texts (inline strings), one of them missing.
        {FixturePath("half-numbers.xlsx"), Cells{{{2, 2}, 1, "1.0x"}, {{3, 3}, 2, "21 5"}, {{4, 2}, 1, "1e"}},
         Places{{2, 3}}},
    };
    for (const Case& c : cases) {
        TableImport import({"depth", "pl", "e"});
        ASSERT_EQ(import.OpenFile(c.file), TableError::None) << c.file;
        import.SetMapping(0, 1);
        import.SetMapping(1, 2);
        import.SetMapping(2, 3);
        const TableImport::NumberCheck check = import.CheckNumbers({true, true, true}, 0);
        ASSERT_EQ(check.notNumbers.size(), c.notNumbers.size()) << c.file;
        for (std::size_t i = 0; i < c.notNumbers.size(); ++i) {
            EXPECT_EQ(check.notNumbers[i].place, c.notNumbers[i].place) << c.file << " " << i;
            EXPECT_EQ(check.notNumbers[i].target, c.notNumbers[i].target) << c.file << " " << i;
            EXPECT_EQ(check.notNumbers[i].text, c.notNumbers[i].text) << c.file << " " << i;
        }
        EXPECT_EQ(check.emptyAsZero, c.empty) << c.file;
        // A field read as a name is not checked.
        EXPECT_TRUE(import.CheckNumbers({true, false, false}, 0).notNumbers.empty()) << c.file;
    }

    TableImport import({"Profondeur (m)", "Pl (MPa)", "E (MPa)"});
    ASSERT_EQ(import.OpenFile(FixturePath("half-numbers.xlsx")), TableError::None);
    for (int i = 0; i < 3; ++i)
        import.SetMapping(i, i + 1);
    const TableImport::NumberCheck check = import.CheckNumbers({true, true, true}, 0);
    EXPECT_EQ(import.NotNumbersMessage(check.notNumbers),
              "Le fichier half-numbers.xlsx n'est pas importé : 3 cellule(s) de valeurs ne sont pas des nombres (une "
              "valeur n'est lue que si toute la cellule est un nombre) :\n"
              "ligne 2, Pl (MPa) (colonne B) : « 1.0x »\nligne 3, E (MPa) (colonne C) : « 21 5 »\n"
              "ligne 4, Pl (MPa) (colonne B) : « 1e »");
    EXPECT_EQ(TableImport::EmptyAsZeroMessage(check.emptyAsZero),
              "1 cellule(s) de valeurs vide(s) importée(s) comme 0 : C2.");
    EXPECT_EQ(TableImport::EmptyAsZeroMessage({}), "");

    // A long cell is quoted by its start, cut between two characters (it was cut inside one).
    TableImport longCell({"Profondeur (m)", "Pl (MPa)"});
    ASSERT_EQ(longCell.OpenFile(WriteScratch("long.csv", "Prof;Pl\n1;" + std::string(39, '9') + "\xc3\xa9x\n")),
              TableError::None);
    longCell.SetMapping(0, 1);
    longCell.SetMapping(1, 2);
    EXPECT_EQ(longCell.NotNumbersMessage(longCell.CheckNumbers({true, true}, 0).notNumbers),
              "Le fichier tarvane-soil-long.csv n'est pas importé : 1 cellule(s) de valeurs ne sont pas des nombres (une valeur "
              "n'est lue que si toute la cellule est un nombre) :\nligne 2, Pl (MPa) (colonne B) : « " +
                  std::string(39, '9') + "... »");
}

} // namespace
