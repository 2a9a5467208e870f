/*
 * Checks how single values, columns and whole tables turn into semicolon-separated text, and how a
 * run's tables are searched for figures that are not finite. Cells are tested first, under the
 * default locale and then a French one, because the table layouts further down are compared as
 * exact text and rest on that number format. The layout tests fill column, grid and value tables
 * and compare their lines in order. The last test runs one search over a collection that holds
 * only legitimate gaps, then over copies of it with one failing table added.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <cmath>
#include <limits>
#include <locale>

#include "tarvane/export/ExportTable.h"
#include "tarvane/export/tests/ExportTestSupport.h"

using namespace OrvaExportDatas;

namespace {

// Runs a scope under the French locale, globally for C and C++ (decimal comma, grouping by
// blanks): exported numbers must not change.
class FrenchLocale {
public:
    FrenchLocale()
    {
        try {
            std::locale::global(std::locale("fr_FR.UTF-8"));
            std::setlocale(LC_ALL, "fr_FR.UTF-8");
            // Set last, so it stays false when the named locale cannot be built: std::locale
            // throws before anything global has changed, and the test can then skip instead of
            // passing under the wrong locale.
            active_ = true;
        } catch (const std::runtime_error&) {
        }
    }
    ~FrenchLocale()
    {
        // Goes back to the classic locale, not to whichever one was in force before. Both calls
        // are needed for streams and for the C functions, or later tests in the same process would
        // run with a decimal comma.
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
    bool Active() const { return active_; }

private:
    bool active_ = false;
};

struct NumberCase {
    double value;
    const char* text;
};

// C "%g": 6 significant digits, exponent form below 1e-4 and from 1e6 on; a negative zero is a zero, "0".
const NumberCase kNumbers[] = {
    {0.0, "0"},          {-0.0, "0"},         {0.5, "0.5"},          {2.0, "2"},
    {2.0 / 3.0, "0.666667"}, {1.0 / 3.0, "0.333333"}, {123456.0, "123456"}, {1234567.0, "1.23457e+06"},
    {0.0001, "0.0001"},  {0.00001, "1e-05"},  {1e-7, "1e-07"},       {2.5e6, "2.5e+06"},
    {-0.25, "-0.25"},    {0.1, "0.1"},        {1234.5, "1234.5"},
    {std::numeric_limits<double>::infinity(), "Inf."},
    {-std::numeric_limits<double>::infinity(), "-Inf."},
    {std::numeric_limits<double>::quiet_NaN(), ""},
};

} // namespace

TEST(ExportCells, NumbersAreWrittenLikeCPrintfG)
{
    for (const NumberCase& c : kNumbers)
        EXPECT_EQ(CExportCell<double>(c.value).ToString(), c.text) << c.value;
    EXPECT_EQ(CExportCell<int>(-12).ToString(), "-12");
    // Integers do not take the six-digit form of the doubles: as a double, 1000000 would come out
    // as 1e+06.
    EXPECT_EQ(CExportCell<int>(1000000).ToString(), "1000000") << "never grouped";
    EXPECT_EQ(CExportCell<const char*>("").ToString(), "");
    EXPECT_EQ(CExportCell<std::string>("σ'v0 é").ToString(), "σ'v0 é");
}

TEST(ExportCells, NumbersDoNotFollowAFrenchLocale)
{
    FrenchLocale french;
    if (!french.Active())
        GTEST_SKIP() << "fr_FR.UTF-8 is not installed (scripts/install-deps generates it)";
    // Proves that the decimal comma is really in force. Without this check the comparisons below
    // could pass without testing anything.
    ASSERT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
    for (const NumberCase& c : kNumbers)
        EXPECT_EQ(CExportCell<double>(c.value).ToString(), c.text) << c.value;
    EXPECT_EQ(CExportCell<int>(1234567).ToString(), "1234567");

    // The same rule through a whole table, since a column of doubles could be formatted by another
    // route than a lone cell: 1234.5 must give neither "1234,5" nor a grouped "1 234.5".
    CExportTable table("K", "T", "");
    table.AddColumn("A", "A", "(m)", std::vector<double>{1234.5, 0.25});
    EXPECT_EQ(TableText(table), Lines({"T", "", "", "A;", "(m);", "1234.5;", "0.25;", ""}));
}

TEST(ExportCells, CopiesNeverShareTheirCells)
{
    auto column = std::make_unique<CExportColumn>("KEY", "Titre", "(m)", std::vector<double>{1.0, 2.0});
    column->comment.value = "c";
    column->exported = false;
    // The cells are held by unique pointers, so a copy has to build its own. Destroying the source
    // before reading the copy shows that nothing still points into it.
    CExportColumn copy(*column);
    column.reset();
    ASSERT_EQ(copy.cells.size(), 2u);
    EXPECT_EQ(copy.cells[1]->ToString(), "2");
    EXPECT_EQ(copy.key, "KEY");

    // Assignment is tested apart from construction. Clearing the source afterwards must leave the
    // assigned column with its two cells and its title.
    CExportColumn assigned;
    assigned = copy;
    copy.Clear();
    EXPECT_TRUE(copy.cells.empty());
    EXPECT_EQ(copy.title.value, "");
    EXPECT_EQ(copy.comment.value, "c") << "Clear keeps the comment";
    EXPECT_FALSE(copy.exported) << "Clear keeps the exported flag";
    EXPECT_EQ(assigned.cells.size(), 2u);
    EXPECT_EQ(assigned.title.value, "Titre");

    // A column without values still keeps its title and unit.
    CExportColumn empty("K", "T", "(m)", std::vector<double>{});
    EXPECT_TRUE(empty.cells.empty());
    EXPECT_EQ(empty.unit.value, "(m)");
}

TEST(ExportTables, ColumnTableLayout)
{
    // Two columns of different lengths: the shorter leaves its field empty.
    CExportTable table("K", "T", "");
    // Expected lines are the title, the comment, an empty line, the column titles, the units, then
    // one line for each row and an empty line to close. Every field ends with ";", so row 3, where
    // B has no value, reads "3;;".
    table.AddColumn("A", "A", "(m)", std::vector<double>{1, 2, 3});
    table.AddColumn("B", "B", "(MPa)", std::vector<double>{5.5, 6});
    EXPECT_EQ(TableText(table), Lines({"T", "", "", "A;B;", "(m);(MPa);", "1;5.5;", "2;6;", "3;;", ""}));

    // An unexported column is left out of every line but still counts for the rows; ";" in a
    // column title or unit becomes ":", cells keep theirs.
    CExportTable mixed("K", "Titre; avec", "commentaire");
    mixed.AddColumn("N", "n°", "", std::vector<int>{1});
    mixed.AddColumn("X", "a;b", "u;v", std::vector<std::string>{"x;y"});
    // The hidden column is the longest, and it alone makes three rows: the two visible columns
    // have one value each, so rows 2 and 3 are written as ";;".
    mixed.AddColumn("H", "caché", "", std::vector<double>{1, 2, 3});
    mixed.columns[2].exported = false;
    EXPECT_EQ(TableText(mixed), Lines({"Titre; avec", "commentaire", "", "n°;a:b;", ";u:v;", "1;x;y;", ";;", ";;", ""}));

    // With no column at all, the title and unit lines are still written, as empty lines.
    CExportTable none("K", "T", "");
    EXPECT_EQ(TableText(none), Lines({"T", "", "", "", "", ""}));
}

TEST(ExportTables, GridTableLayout)
{
    // Each inner list is one Y row with one value per X. The axis title and unit of Y share the
    // first field of the rows: "Y" stands before the value 0, "(m)" before 10, and the third row
    // leaves that field empty.
    CExportTable2D grid("K", "T", "", "X", "Y", "(m)", "(m)", std::vector<double>{0, 5}, std::vector<double>{0, 10, 20},
                        {{1.5, 2}, {3, 4}, {5, 6}});
    EXPECT_EQ(TableText(grid), Lines({"T", "", "", ";;X;(m)", ";;0;5;", "Y;0;1.5;2;", "(m);10;3;4;", ";20;5;6;", ""}));

    // More grid rows than Y values: the extra rows start with two empty fields; fewer: the extra
    // Y values are not written; one row: the Y title, never the unit.
    CExportTable2D longer("K", "T", "", "X", "Y", "", "u", std::vector<double>{1}, std::vector<double>{7}, {{1}, {2}});
    EXPECT_EQ(LineOf(TableText(longer), 5), "Y;7;1;");
    EXPECT_EQ(LineOf(TableText(longer), 6), ";;2;");
    CExportTable2D empty("K", "T", "", "X", "Y", "(m)", "(m)", std::vector<double>{}, std::vector<double>{1, 2}, {});
    EXPECT_EQ(TableText(empty), Lines({"T", "", "", ";;X;(m)", ";;", ""}));

    // Starts with one entry on purpose: a grid offers no columns to switch, and GetColumns must
    // empty the list it is given, not just leave it alone.
    std::vector<CExportHeader> headers{CExportHeader()};
    grid.GetColumns(headers);
    EXPECT_TRUE(headers.empty());
    auto clone = grid.Clone();
    EXPECT_EQ(TableText(*clone), TableText(grid));
}

TEST(ExportTables, ValueTableLayoutAndFlags)
{
    CExportTableValeurs values("K", "T", "");
    // A value line has four fields: title, unit, value, comment. The shorter overloads leave
    // theirs empty, so Nq without unit or comment gives "Nq;;12.5;;", while B fills all four.
    values.AddValue("NQ", "Nq", "", 12.5);
    values.AddValue("B", "B", "(m)", "C", 2.0);
    values.AddValue("F", "Formation", "Argiles");
    EXPECT_EQ(TableText(values), Lines({"T", "", "", "Nq;;12.5;;", "B;(m);2;C;", "Formation;;Argiles;;", ""}));

    // The dialog's round trip: headers out, one flag switched, headers back.
    std::vector<CExportHeader> headers;
    values.GetColumns(headers);
    // A value table gives one header per value, so each line can be hidden on its own. With all
    // three hidden, only the title, the comment and the empty lines remain.
    ASSERT_EQ(headers.size(), 3u);
    for (auto& h : headers)
        h.exported = false;
    values.SetColumns(headers);
    EXPECT_EQ(TableText(values), Lines({"T", "", "", ""}));

    CExportTable table("K", "T", "");
    table.AddColumn("A", "A", "", std::vector<double>{1});
    table.AddColumn("B", "B", "", std::vector<double>{2});
    table.GetColumns(headers);
    // Only the header of A is handed back, switched off. B has no counterpart in the list and
    // keeps its flag, so it is the one column left.
    headers.resize(1);
    headers[0].exported = false;
    table.SetColumns(headers);
    EXPECT_EQ(TableText(table), Lines({"T", "", "", "B;", ";", "2;", ""})) << "stops at the shorter list";
}

// A number cell that is not finite is a value the calculation failed to give: the run finds it in any
// kind of table, named by table, column and row. A cell the builder gives no figure for (a not-given
// cell), a missing cell of a short column and the stiffness tables' "Inf." text are no such values.
TEST(NonFiniteCells, FoundInEveryKindOfTableAndToldFromCellsNotGiven)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    // Holds the three kinds of gap that must not be reported. It is also the starting point of
    // each case below.
    CExportTableCollection clean;
    CExportTable gaps("KEY", "Tassements", "");
    gaps.AddColumn("PROF", "Profondeur", "(m)", std::vector<double>{1.0, 2.0, 3.0});
    gaps.AddColumn("SF", "sf", "cm", std::vector<ExportNumber>{1.5, std::nullopt, 2.5});
    gaps.AddColumn("SHORT", "court", "", std::vector<double>{4.0});
    CExportColumn stiffness;
    stiffness.SetTitle("S11");
    stiffness.cells.push_back(std::make_unique<CExportCell<const char*>>("Inf."));
    gaps.AddColumn(std::move(stiffness));
    clean.AddTable(gaps);
    EXPECT_FALSE(FindNonFiniteCell(clean)) << "gaps are not failures";
    EXPECT_EQ(LineOf(TableText(gaps), 6), "2;;;;") << "a not-given cell is written as an empty field";

    // One failing table, the place where it must be reported, and a label printed when a check
    // fails.
    struct Case {
        const char* why;
        std::function<void(CExportTableCollection&)> add;
        NonFiniteCell expected;
    };
    const Case cases[] = {
        {"column table: the row is named by its first column",
         [&](CExportTableCollection& c) {
             CExportTable t("KEY", "Tassements", "");
             // The row text joins the position, counted from 1, with the title and value of the
             // first column: the nan stands in row 2, where the depth is 2.5.
             t.AddColumn("PROF", "Profondeur", "(m)", std::vector<double>{1.0, 2.5});
             t.AddColumn("SF", "sf", "cm", std::vector<double>{1.0, nan});
             c.AddTable(t);
         },
         {"Tassements", "sf", "2 (Profondeur = 2.5)", "nan"}},
        {"column table: the first column itself",
         [&](CExportTableCollection& c) {
             CExportTable t("KEY", "T", "");
             // The not-given cell in row 1 is passed over. The row name is the bare position here,
             // because the first column is itself the one that failed.
             t.AddColumn("X", "x", "(m)", std::vector<ExportNumber>{std::nullopt, -inf});
             c.AddTable(t);
         },
         {"T", "x", "2", "-inf"}},
        {"grid: the column and the row by their axis values",
         [&](CExportTableCollection& c) {
             c.AddTable(CExportTable2D("KEY", "Carte", "", "X", "Y", "(m)", "(m)", std::vector<double>{0.0, 5.0},
                                       std::vector<double>{0.0, 20.0}, {{1.0, 2.0}, {3.0, inf}}));
         },
         {"Carte", "X = 5 (m)", "Y = 20 (m)", "inf"}},
        {"grid without axis titles: positions from 1",
         [&](CExportTableCollection& c) {
             // Two empty strings per axis give the cells nothing to be named by. The nan in the
             // first row and second column is therefore reported as column "2", row "1".
             const std::vector<std::string> blanks(2);
             c.AddTable(CExportTable2D("KEY", "Matrice", "", "", "", "", "", blanks, blanks, {{1.0, nan}, {0.0, 1.0}}));
         },
         {"Matrice", "2", "1", "nan"}},
        {"value table: the value's title",
         [&](CExportTableCollection& c) {
             CExportTableValeurs t("KEY", "Resultat", "");
             t.AddValue("A", "Nc", "", 30.0);
             t.AddValue("B", "Module monolithe E*", "kPA", nan);
             c.AddTable(t);
         },
         {"Resultat", "Module monolithe E*", "2", "nan"}},
    };
    for (const Case& c : cases) {
        // A fresh copy keeps the cases apart. The table with gaps comes first in it, so the search
        // has to pass over those gaps before it reaches the failing table.
        CExportTableCollection tables = clean;
        c.add(tables);
        const std::optional<NonFiniteCell> found = FindNonFiniteCell(tables);
        ASSERT_TRUE(found) << c.why;
        EXPECT_EQ(found->table, c.expected.table) << c.why;
        EXPECT_EQ(found->column, c.expected.column) << c.why;
        EXPECT_EQ(found->row, c.expected.row) << c.why;
        EXPECT_EQ(found->value, c.expected.value) << c.why;
    }
}
