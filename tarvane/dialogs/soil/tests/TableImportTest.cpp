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

// A cell that holds no plain value refuses the import in any field it feeds, named by what it holds:
// calc.xlsx (LibreOffice): D2 a date, C3 =NA(), C4 =1/0; Formation mapped twice names its cells once.
// Nothing is left out: the rows the check lets through are the file's rows, all of them.
TEST(TableImport, CellsThatHoldNoPlainValueRefuseTheImportNamedByWhatTheyHold)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::current_path());
    TableImport import({"depth", "pl", "formation", "again", "date"});
    ASSERT_EQ(import.OpenFile(FixturePath("calc.xlsx")), TableError::None);
    import.SetMappingText(0, "Profondeur");
    import.SetMappingText(1, "Pl");
    import.SetMappingText(2, "Formation");
    import.SetMappingText(3, "Formation");
    import.SetMappingText(4, "Date");
    const TableImport::NumberCheck check = import.CheckNumbers({true, true, false, false, false}, 0);
    ASSERT_EQ(check.notNumbers.size(), 3u);
    const struct {
        TableImport::CellPlace place;
        int target;
        const char* text;
        CellKind kind;
    } expected[] = {{{2, 4}, 4, "", CellKind::Date}, {{3, 3}, 2, "#N/A", CellKind::Error}, {{4, 3}, 2, "#DIV/0!", CellKind::Error}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(check.notNumbers[i].place, expected[i].place) << i;
        EXPECT_EQ(check.notNumbers[i].target, expected[i].target) << i;
        EXPECT_EQ(check.notNumbers[i].text, expected[i].text) << i;
        EXPECT_EQ(check.notNumbers[i].kind, expected[i].kind) << i;
    }
    EXPECT_EQ(import.NotNumbersMessage(check),
              "Le fichier calc.xlsx n'est pas importé et rien n'a changé : 3 cellule(s) ne peuvent pas être lues (une "
              "profondeur ou une valeur n'est lue que si toute la cellule est un nombre fini) :\n"
              "ligne 2, date (colonne D) : une date ou une heure\n"
              "ligne 3, formation (colonne C) : « #N/A »\nligne 4, formation (colonne C) : « #DIV/0! »");
    EXPECT_EQ(import.Import().size(), 4u) << "rows 2 to 5, none left out";

    // With the date column and the formations not mapped, every cell read is a plain value.
    import.SetMappingText(2, import.SourceColumns()[0]);
    import.SetMappingText(3, import.SourceColumns()[0]);
    import.SetMappingText(4, import.SourceColumns()[0]);
    EXPECT_TRUE(import.CheckNumbers({true, true, false, false, false}, 0).notNumbers.empty());

    // Past twenty cells the list stops.
    TableImport many({"depth"});
    std::string text = "Prof\n";
    for (int r = 1; r <= 25; ++r)
        text += "x" + std::to_string(r) + "\n";
    ASSERT_EQ(many.OpenFile(WriteScratch("many.csv", text)), TableError::None);
    many.SetMapping(0, 1);
    const std::string long_ = many.NotNumbersMessage(many.CheckNumbers({true}, 0));
    EXPECT_NE(long_.find(": 25 cellule(s)"), std::string::npos) << long_;
    EXPECT_NE(long_.find("« x20 »\n..."), std::string::npos) << long_;
    EXPECT_EQ(long_.find("x21"), std::string::npos) << long_;
}

TEST(TableImport, ErrorValuesOfAnXlsRefuseTheImportByTheirNames)
{
    // booleans-errors.xls: B3 #DIV/0!, B4 #N/A, C5 #NUM! typed as values; D a column of truth
    // values, read as names.
    TableImport import({"depth", "pl", "e", "kept"});
    ASSERT_EQ(import.OpenFile(FixturePath("booleans-errors.xls")), TableError::None);
    for (int i = 0; i < 4; ++i)
        import.SetMapping(i, i + 1);
    const TableImport::NumberCheck check = import.CheckNumbers({true, true, true, false}, 0);
    ASSERT_EQ(check.notNumbers.size(), 3u);
    EXPECT_EQ(check.notNumbers[0].place, (TableImport::CellPlace{3, 2}));
    EXPECT_EQ(check.notNumbers[0].text, "#DIV/0!");
    EXPECT_EQ(check.notNumbers[1].place, (TableImport::CellPlace{4, 2}));
    EXPECT_EQ(check.notNumbers[1].text, "#N/A");
    EXPECT_EQ(check.notNumbers[2].place, (TableImport::CellPlace{5, 3}));
    EXPECT_EQ(check.notNumbers[2].text, "#NUM!");
    for (const auto& c : check.notNumbers)
        EXPECT_EQ(c.kind, CellKind::Error);
}

// Twelve-point soundings as three writers store the cells no import may read (fixtures/
// make_refused_cells.py): a NaN or an infinity, a number that reads only in part, a formula without
// its result, a depth that is no number. Every reader names each of them, with its line, its field and
// its text or what it holds, and lets nothing through: before, a depth cell dropped its row and a
// workbook's number cell was taken for a date, and the sounding kept 2 of 12 points or none.
TEST(TableImport, EveryReaderRefusesACellThatIsNoWholeFiniteNumber)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::current_path());
    std::string csv = "Profondeur;Pl;E\n";
    for (int d = 1; d <= 12; ++d)
        csv += (d == 3 ? std::string("2.0x") : d == 5 ? std::string("nan") : std::to_string(d)) + ";" +
               (d == 7 ? std::string("inf") : d == 9 ? std::string("1e999") : "0." + std::to_string(d)) + ";" +
               (d == 11 ? std::string("") : std::to_string(d)) + "\n";
    csv += ";0.5;5\n"; // no depth for its values: they would be lost with the row
    const char* const empty = "une cellule de nombre sans nombre (un NaN ou un infini enregistré vide)";
    struct Case {
        std::filesystem::path file;
        std::vector<std::string> lines; // the refusal's lines
        std::vector<TableImport::CellPlace> emptyAsZero;
    };
    const Case cases[] = {
        {FixturePath("refused-cells.xlsx"),
         {std::string("ligne 4, Pl (colonne B) : ") + empty, std::string("ligne 6, E (colonne C) : ") + empty,
          "ligne 8, Profondeur (colonne A) : « 2.0x »", "ligne 10, Profondeur (colonne A) : « nan »",
          "ligne 11, Pl (colonne B) : « 1e999 »", "ligne 12, E (colonne C) : « 1.2x »"},
         {}},
        {FixturePath("refused-cells.xls"),
         {"ligne 4, Pl (colonne B) : « nan »", "ligne 6, E (colonne C) : « inf »",
          "ligne 8, Profondeur (colonne A) : « 2.0x »",
          "ligne 10, Pl (colonne B) : une formule enregistrée sans son résultat (ou avec un résultat vide)"},
         {}},
        {WriteScratch("refused-cells.csv", csv),
         {"ligne 4, Profondeur (colonne A) : « 2.0x »", "ligne 6, Profondeur (colonne A) : « nan »",
          "ligne 8, Pl (colonne B) : « inf »", "ligne 10, Pl (colonne B) : « 1e999 »",
          "ligne 14, Profondeur (colonne A) : une cellule vide, dans une ligne qui porte des valeurs"},
         {{12, 3}}},
    };
    for (const Case& c : cases) {
        TableImport import({"Profondeur", "Pl", "E"});
        ASSERT_EQ(import.OpenFile(c.file), TableError::None) << c.file;
        for (int i = 0; i < 3; ++i)
            import.SetMapping(i, i + 1);
        const TableImport::NumberCheck check = import.CheckNumbers({true, true, true}, 0);
        std::string lines;
        for (const std::string& l : c.lines)
            lines += "\n" + l;
        EXPECT_EQ(import.NotNumbersMessage(check),
                  "Le fichier " + c.file.filename().string() + " n'est pas importé et rien n'a changé : " +
                      std::to_string(c.lines.size()) +
                      " cellule(s) ne peuvent pas être lues (une profondeur ou une valeur n'est lue que si toute la "
                      "cellule est un nombre fini) :" + lines);
        EXPECT_EQ(check.emptyAsZero, c.emptyAsZero) << c.file;
    }
}

// One sounding as LibreOffice saves it in each format (fixtures/make_other_programs.py): a row of
// units under the header, a formula showing an empty text at 4 m, an empty depth beside 0.6 MPa and
// 6 MPa, a #DIV/0!, a closing remark where a depth stands, and two rows of formulas showing nothing
// below. Every reader names the same cells (the empty formula as what it holds, as an .xls cannot tell
// it from one saved without its result; in the text it is an empty field, read as 0 and said), and
// the rows of empty formulas are blank lines, as the empty lines of the text.
TEST(TableImport, ASoundingSavedByLibreOfficeIsJudgedAlikeInEveryFormat)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::current_path());
    const std::vector<std::string> common = {
        "ligne 2, Profondeur (colonne A) : « m »", "ligne 2, Pl (colonne B) : « MPa »", "ligne 2, E (colonne C) : « MPa »",
        "ligne 8, Profondeur (colonne A) : une cellule vide, dans une ligne qui porte des valeurs",
        "ligne 10, E (colonne C) : « #DIV/0! »", "ligne 15, Profondeur (colonne A) : « Fin du sondage »"};
    const std::string formula = "ligne 6, Pl (colonne B) : une formule enregistrée sans son résultat (ou avec un résultat vide)";
    struct Case {
        const char* file;
        bool formulaNamed; // else its empty field is read as 0, and said
    };
    for (const Case& c : {Case{"lo-sondage.xls", true}, Case{"lo-sondage.xlsx", true}, Case{"lo-sondage.csv", false}}) {
        TableImport import({"Profondeur", "Pl", "E"});
        ASSERT_EQ(import.OpenFile(FixturePath(c.file)), TableError::None) << c.file;
        EXPECT_EQ(import.LastRow(), 17) << c.file;
        for (int i = 0; i < 3; ++i)
            import.SetMapping(i, i + 1);
        const TableImport::NumberCheck check = import.CheckNumbers({true, true, true}, 0);
        std::vector<std::string> lines = common;
        if (c.formulaNamed)
            lines.insert(lines.begin() + 3, formula);
        std::string expected;
        for (const std::string& l : lines)
            expected += "\n" + l;
        EXPECT_EQ(import.NotNumbersMessage(check),
                  std::string("Le fichier ") + c.file + " n'est pas importé et rien n'a changé : " + std::to_string(lines.size()) +
                      " cellule(s) ne peuvent pas être lues (une profondeur ou une valeur n'est lue que si toute la cellule "
                      "est un nombre fini) :" + expected);
        const std::vector<TableImport::CellPlace> readAsZero =
            c.formulaNamed ? std::vector<TableImport::CellPlace>{} : std::vector<TableImport::CellPlace>{{6, 2}};
        EXPECT_EQ(check.emptyAsZero, readAsZero) << c.file;
    }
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

// A depth or value cell is a number only when the whole cell is one: the check names each other cell
// with its line, its field and its text, and lists the empty value cells that an import reads as 0.
// Blank rows give no point and are not looked at.
TEST(TableImport, ValueCellsThatAreNumbersOnlyInPartAreNamedAndEmptyOnesSaid)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::current_path());
    using Cells = std::vector<TableImport::CellText>;
    using Places = std::vector<TableImport::CellPlace>;
    struct Case {
        std::filesystem::path file;
        Cells notNumbers;
        Places empty;
        Cells depthsOnly; // with the values read as names: the depth cells that are no numbers
    };
    const Case cases[] = {
        {WriteScratch("half.csv", "Prof;Pl;E\n1;1.0x;3\n2;;4\n3;21 5;5\nremarque;x;y\n\n4;1,5;6\n5;1..1;+-1\n"
                                  "6;1e;0x10\n7;19x;1.5d0\n8; 2,5 ;-1e-3\n"),
         Cells{{{2, 2}, 1, "1.0x"}, {{4, 2}, 1, "21 5"}, {{5, 1}, 0, "remarque"}, {{5, 2}, 1, "x"}, {{5, 3}, 2, "y"},
               {{8, 2}, 1, "1..1"}, {{8, 3}, 2, "+-1"}, {{9, 2}, 1, "1e"}, {{9, 3}, 2, "0x10"}, {{10, 2}, 1, "19x"},
               {{10, 3}, 2, "1.5d0"}},
         Places{{3, 2}}, Cells{{{5, 1}, 0, "remarque"}}},
        // A workbook whose value cells are texts (inline strings), one of them missing.
        {FixturePath("half-numbers.xlsx"),
         Cells{{{2, 2}, 1, "1.0x"}, {{3, 3}, 2, "21 5"}, {{4, 2}, 1, "1e"}, {{5, 1}, 0, "remarque"},
               {{5, 2}, 1, "argile grise"}},
         Places{{2, 3}}, Cells{{{5, 1}, 0, "remarque"}}},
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
        // A field read as a name is not checked; a text where the depth stands refuses the import
        // (it was left out with its row, counted without a word of where).
        const TableImport::NumberCheck depths = import.CheckNumbers({true, false, false}, 0);
        ASSERT_EQ(depths.notNumbers.size(), c.depthsOnly.size()) << c.file;
        for (std::size_t i = 0; i < c.depthsOnly.size(); ++i)
            EXPECT_EQ(depths.notNumbers[i].text, c.depthsOnly[i].text) << c.file;
    }

    TableImport import({"Profondeur (m)", "Pl (MPa)", "E (MPa)"});
    ASSERT_EQ(import.OpenFile(FixturePath("half-numbers.xlsx")), TableError::None);
    for (int i = 0; i < 3; ++i)
        import.SetMapping(i, i + 1);
    const TableImport::NumberCheck check = import.CheckNumbers({true, true, true}, 0);
    EXPECT_EQ(import.NotNumbersMessage(check),
              "Le fichier half-numbers.xlsx n'est pas importé et rien n'a changé : 5 cellule(s) ne peuvent pas être "
              "lues (une profondeur ou une valeur n'est lue que si toute la cellule est un nombre fini) :\n"
              "ligne 2, Pl (MPa) (colonne B) : « 1.0x »\nligne 3, E (MPa) (colonne C) : « 21 5 »\n"
              "ligne 4, Pl (MPa) (colonne B) : « 1e »\nligne 5, Profondeur (m) (colonne A) : « remarque »\n"
              "ligne 5, Pl (MPa) (colonne B) : « argile grise »");
    EXPECT_EQ(TableImport::EmptyAsZeroMessage(check.emptyAsZero),
              "1 cellule(s) de valeurs vide(s) importée(s) comme 0 : C2.");
    EXPECT_EQ(TableImport::EmptyAsZeroMessage({}), "");

    // A long cell is quoted by its first 40 characters, "é" counting as one (a cut by bytes would fall
    // inside it).
    TableImport longCell({"Profondeur (m)", "Pl (MPa)"});
    ASSERT_EQ(longCell.OpenFile(WriteScratch("long.csv", "Prof;Pl\n1;" + std::string(39, '9') + "\xc3\xa9x\n")),
              TableError::None);
    longCell.SetMapping(0, 1);
    longCell.SetMapping(1, 2);
    EXPECT_EQ(longCell.NotNumbersMessage(longCell.CheckNumbers({true, true}, 0)),
              "Le fichier tarvane-soil-long.csv n'est pas importé et rien n'a changé : 1 cellule(s) ne peuvent pas être "
              "lues (une profondeur ou une valeur n'est lue que si toute la cellule est un nombre fini) :\nligne 2, "
              "Pl (MPa) (colonne B) : « " +
                  std::string(39, '9') + "é… »");
}

// A choice field (a formation, a limit state) takes a cell only when it names one of its choices as
// the user reads it (the letter case, the blanks around it aside): "Marne" where the list has no such
// name was read as the list's first entry, changing the soil category without a word; so was "ULS"
// among French limit states. The refusal names file, line, field, text and the choices; an empty
// choice cell of a row read is read as the choice its rule names, and said. A table of loads (no
// depth) says its reason of loads.
TEST(TableImport, AChoiceCellThatNamesNoneOfItsChoicesRefusesTheImportAndNamesThem)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::current_path());
    const std::vector<std::string> formations{"Argiles (A)", "Sables, graves (B)", "Craies (C)"};
    const std::vector<TableImport::FieldRule> rules{{}, {}, {}, {formations, formations[0]}};
    TableImport sounding({"Profondeur", "Pl", "E", "Formation"});
    ASSERT_EQ(sounding.OpenFile(WriteScratch("formations.csv", "Prof;Pl;E;Formation\r\n1;1,2;12;Argiles (A)\r\n"
                                                                 "2;1,2;12;Marne\r\n3;1;10; Craies (C) \r\n4;1;10;\r\n"
                                                                 ";;;Sables, graves (B)\r\n5;1;10;argiles (a)\r\n"
                                                                 "6;1;10;Argile (A)")),
              TableError::None);
    for (int i = 0; i < 4; ++i)
        sounding.SetMapping(i, i + 1);
    const TableImport::NumberCheck check = sounding.CheckNumbers({true, true, true, false}, 0, rules);
    ASSERT_EQ(check.notNumbers.size(), 2u);
    EXPECT_EQ(check.notNumbers[0].place, (TableImport::CellPlace{3, 4}));
    EXPECT_TRUE(check.notNumbers[0].namesNoChoice);
    EXPECT_EQ(check.notNumbers[1].text, "Argile (A)") << "a letter less names no choice";
    EXPECT_EQ(sounding.NotNumbersMessage(check),
              "Le fichier tarvane-soil-formations.csv n'est pas importé et rien n'a changé : 2 cellule(s) ne peuvent "
              "pas être lues (une profondeur ou une valeur n'est lue que si toute la cellule est un nombre fini, un "
              "choix que si la cellule nomme l'un de ceux de sa liste) :\n"
              "ligne 3, Formation (colonne D) : « Marne »\nligne 8, Formation (colonne D) : « Argile (A) »\n"
              "Choix possibles pour Formation : « Argiles (A) », « Sables, graves (B) », « Craies (C) ».");
    EXPECT_EQ(check.emptyAsZero, std::vector<TableImport::CellPlace>{});
    EXPECT_EQ(sounding.BlankReadMessage(check),
              "1 cellule(s) vide(s) de Formation importée(s) comme « Argiles (A) » : D5.");
    // The same file read without the rule: the formation is a name the check leaves to its reader.
    EXPECT_TRUE(sounding.CheckNumbers({true, true, true, false}, 0).notNumbers.empty());

    // Loads: the state names a limit state; a flag names a yes or a no and an empty one is an
    // unticked box, said by no one; an empty coefficient keeps its default, said so.
    const std::vector<std::string> states{"ELS", "ELU"};
    const std::vector<std::string> flags{"oui", "non"};
    TableImport loads({"État limite", "Fx (kN)", "Coefficient", "Option"});
    ASSERT_EQ(loads.OpenFile(WriteScratch("loads.csv", "Etat;Fx;Coef;Option\nELU ;10;2;OUI\nULS;20;;\n;30;1;peut-être\n")),
              TableError::None);
    for (int i = 0; i < 4; ++i)
        loads.SetMapping(i, i + 1);
    const TableImport::NumberCheck load =
        loads.CheckNumbers({false, true, true, false}, -1,
                           {{states, states[0]}, {}, {{}, "le coefficient de sa durée"}, {flags, ""}});
    EXPECT_EQ(loads.NotNumbersMessage(load),
              "Le fichier tarvane-soil-loads.csv n'est pas importé et rien n'a changé : 2 cellule(s) ne peuvent pas "
              "être lues (une charge ou une autre valeur n'est lue que si toute la cellule est un nombre fini, un choix "
              "que si la cellule nomme l'un de ceux de sa liste) :\nligne 3, État limite (colonne A) : « ULS »\n"
              "ligne 4, Option (colonne D) : « peut-être »\nChoix possibles pour État limite : « ELS », « ELU ».\n"
              "Choix possibles pour Option : « oui », « non ».");
    EXPECT_EQ(loads.BlankReadMessage(load),
              "1 cellule(s) vide(s) de État limite importée(s) comme « ELS » : A4.\n"
              "1 cellule(s) vide(s) de Coefficient importée(s) comme le coefficient de sa durée : C3.");
    EXPECT_TRUE(load.emptyAsZero.empty());
}

// Two columns of one name: the export's units row "(m);(MPa);(MPa)" taken as the header, or a file
// "z;MPa;MPa;Formation" of Pl then E. Each column is offered with its letter beside the name, the
// column picked is the column read (E = 8, not Pl = 0.8), and the pick holds across previews.
TEST(TableImport, ColumnsOfOneNameAreOfferedApartAndTheColumnPickedIsRead)
{
    struct Case {
        const char* header;
        std::vector<std::string> offered; // the choices after "(aucune)"
        const char* why;
    };
    const Case cases[] = {
        {"z;MPa;MPa;Formation", {"z", "MPa (B)", "MPa (C)", "Formation"}, "two columns named alike"},
        {"(m);(MPa);(MPa);;;", {"(m)", "(MPa) (B)", "(MPa) (C)", "4", "5"}, "the units row of an export"},
        {"a;a;a (B)", {"a (A)", "a (B)", "a (B) (C)"}, "a header that reads like a lettered name"},
        {"x;;2", {"x", "2 (B)", "2 (C)"}, "an empty header numbered like another column's name"},
    };
    for (const Case& c : cases) {
        TableImport import({"Profondeur", "Pl", "E"});
        std::string text = std::string(c.header) + "\n";
        for (int i = 0; i <= 20; ++i)
            text += std::to_string(i) + ";" + std::to_string((8 + i) / 10) + "." + std::to_string((8 + i) % 10) + ";" +
                    std::to_string(8 + i) + "\n";
        ASSERT_EQ(import.OpenFile(WriteScratch("same-names.csv", text)), TableError::None) << c.why;
        std::vector<std::string> offered = import.SourceColumns();
        offered.erase(offered.begin());
        EXPECT_EQ(offered, c.offered) << c.why;
        EXPECT_EQ(import.PreviewColumns(), c.offered) << c.why << ": the preview names them alike";
        import.SetMappingText(0, c.offered[0]);
        import.SetMappingText(1, c.offered[1]);
        import.SetMappingText(2, c.offered[2]);
        ASSERT_TRUE(import.SetLastRow(15)) << c.why; // a preview anew: the picks follow their names
        EXPECT_EQ(import.Mapping(1), 2) << c.why;
        EXPECT_EQ(import.Mapping(2), 3) << c.why;
        const auto rows = import.Import();
        ASSERT_EQ(rows.size(), 14u) << c.why;
        EXPECT_EQ(rows[0], (std::vector<std::string>{"0", "0.8", "8"})) << c.why;
        EXPECT_EQ(rows[13], (std::vector<std::string>{"13", "2.1", "21"})) << c.why;
    }
}

// A refused import, the file mended on disk, "Terminer" again: the file is read again and judged
// by what it now holds (a cell "Marne" become "craies (c)" is imported, not refused with its old
// text); a file that lost the mapped column, or that can no longer be read, is refused and said.
TEST(TableImport, TerminerAfterARefusalReadsTheFileAgain)
{
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::current_path());
    const std::vector<std::string> formations{"Argiles (A)", "Sables, graves (B)", "Craies (C)"};
    const std::vector<TableImport::FieldRule> rules{{}, {}, {formations, formations[0]}};
    const std::vector<bool> numbers{true, true, false};
    TableImport import({"Profondeur", "Pl", "Formation"});
    const auto path = WriteScratch("mended.csv", "Prof;Pl;Formation\n1;1,2;Argiles (A)\n2;1,3;Marne\n");
    ASSERT_EQ(import.OpenFile(path), TableError::None);
    for (int i = 0; i < 3; ++i)
        import.SetMapping(i, i + 1);
    TableImport::Outcome first = import.Finish(numbers, 0, rules);
    EXPECT_FALSE(first.imported);
    EXPECT_NE(first.refusal.find("« Marne »"), std::string::npos) << first.refusal;

    WriteScratch("mended.csv", "Prof;Pl;Formation\n1;1,2;Argiles (A)\n2;1,3;craies (c)\n3;1,4;Craies (C)\n");
    TableImport::Outcome second = import.Finish(numbers, 0, rules);
    EXPECT_TRUE(second.readAgain);
    ASSERT_TRUE(second.imported) << second.refusal;
    EXPECT_EQ(second.rows, (std::vector<std::vector<std::string>>{
                               {"1", "1,2", "Argiles (A)"}, {"2", "1,3", "craies (c)"}, {"3", "1,4", "Craies (C)"}}))
        << "the last row follows the file, which gained one";
    EXPECT_FALSE(import.Finish(numbers, 0, rules).readAgain) << "an import that passed reads nothing again";

    // Refused again, then the formation column renamed: the mapping has lost it, and says so.
    const auto refusedAgain = [&] {
        WriteScratch("mended.csv", "Prof;Pl;Formation\n1;1,2;Marne\n");
        ASSERT_EQ(import.OpenFile(path), TableError::None);
        for (int i = 0; i < 3; ++i)
            import.SetMapping(i, i + 1);
        EXPECT_FALSE(import.Finish(numbers, 0, rules).imported);
    };
    refusedAgain();
    WriteScratch("mended.csv", "Prof;Pl;Sol\n1;1,2;Argiles (A)\n");
    TableImport::Outcome renamed = import.Finish(numbers, 0, rules);
    EXPECT_FALSE(renamed.imported);
    EXPECT_EQ(renamed.refusal, "Le fichier tarvane-soil-mended.csv a été relu et n'est pas importé : « Formation » n'y "
                               "trouve plus sa colonne « Formation ». Choisissez-la de nouveau dans la correspondance "
                               "des colonnes. Rien n'a changé.");
    EXPECT_EQ(import.Mapping(2), 0);
    EXPECT_EQ(import.Mapping(1), 2) << "the other picks stay";

    // Refused again, then the file removed: refused with its reason, and no file is left to import.
    refusedAgain();
    std::filesystem::remove(path);
    TableImport::Outcome gone = import.Finish(numbers, 0, rules);
    EXPECT_FALSE(gone.imported);
    EXPECT_EQ(gone.refusal, TableImport::ErrorMessage(TableError::CannotOpen, path));
    EXPECT_FALSE(import.HasFile());
}

} // namespace
