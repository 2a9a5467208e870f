#pragma once
// The tables that test values are imported from: a workbook (.xls, .xlsx, .xlsm) or a text file
// (.csv, .txt) cut into fields by a one-character separator. Every reader reads the file itself,
// once, when it is opened: no spreadsheet program is started and no macro of a workbook is ever
// loaded. Cells come back as texts, numbers written with a point and every digit they need
// ("0.1", "1250", "-3.75e-05") whatever the user's locale, so that the callers' conversion reads
// back the exact number that was stored.
//
//   TableOpenResult r = OpenTableSource(path);
//   if (!r.source) show(r.error, path);
//   r.source->SelectSheet(0);
//   for (int row = 1; row <= r.source->LastRow(); ++row) use(r.source->Cell(row, 1));

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Why a file gives no table.
enum class TableError {
    None,
    CannotOpen,  // missing, unreadable, or an extension that is not a table's
    Damaged,     // not a well-formed workbook (truncated, wrong content)
    Encrypted,   // protected by a password
    TooLarge,    // beyond the bounds a workbook or text file is read within
    Forbidden,   // a workbook part that declares a document type or entities
    NotText,     // a .csv/.txt that holds bytes no text holds (a NUL outside UTF-16)
};

// What a workbook cell holds when it is no plain value (a number, a text, a truth value): the import
// refuses such a cell, naming it by what it holds.
enum class CellKind : std::uint8_t {
    Plain,
    Date,      // a date or a time: a day count, or a text that would convert to its year
    Error,     // an error value (#N/A, #DIV/0!), typed or the saved result of a formula
    NoResult,  // a formula saved without its result, or with an empty text (an .xls file cannot tell them apart)
    NotFinite, // a number cell holding no finite number ("1.2x", "nan", "1e999", or nothing at all)
};

class TableSource {
public:
    static constexpr int kMaxColumns = 150; // the import offers at most this many source columns
    static constexpr int kMaxRows = 65535;  // and reads rows 1 to this one; the rest is only counted

    virtual ~TableSource() = default;

    virtual bool IsWorkbook() const = 0;
    // Sheet names in the workbook's order (a text file has none).
    virtual std::vector<std::string> SheetNames() const = 0;
    virtual bool SelectSheet(int index) = 0;
    // The text separator (text files; one character, empty: lines are not cut).
    virtual void SetSeparator(std::string_view separator) = 0;
    // The last row holding a cell, and the last column (at most kMaxColumns) of the selected sheet, or
    // the line count and the largest field count of a text file; 0 when empty.
    virtual int LastRow() const = 0;
    virtual int LastColumn() const = 0;
    // The largest field count of rows 1 to `row` (a text file's columns as far as it is read).
    virtual int LastColumnUpTo(int row) const
    {
        (void)row;
        return LastColumn();
    }
    // The last row holding anything, also past kMaxRows (then the file holds rows that cannot be
    // imported).
    virtual int LastRowInFile() const { return LastRow(); }
    // A line of a text file as it is before it is cut, counted from 1 (empty for a workbook, and
    // past the lines kept).
    virtual std::string_view Line(int row) const
    {
        (void)row;
        return {};
    }
    // The text of a cell, rows and columns counted from 1; empty outside the table.
    virtual std::string Cell(int row, int column) const = 0;
    // What a cell holds when it is no plain value: a date, an error (#N/A, #DIV/0!), a formula saved
    // without its result, a number cell that holds no finite number. Cell() gives such a cell's text
    // as empty; HeldText() gives what the file holds in it ("#N/A", "1.2x", "nan"), empty when the
    // file holds no text for it (a day count, a formula without result, an empty number).
    virtual CellKind Kind(int row, int column) const
    {
        (void)row;
        (void)column;
        return CellKind::Plain;
    }
    virtual std::string HeldText(int row, int column) const { return Cell(row, column); }
};

struct TableOpenResult {
    std::unique_ptr<TableSource> source;
    TableError error = TableError::None;
    std::string detail; // the reader's own words, for the log of a damaged file
};

// Opens a table by what it holds: a legacy workbook or a package goes to its workbook reader
// whatever its name (XLS, XLSX, XLSM, CSV or TXT, case-insensitive); any other CSV/TXT is read as
// text, and any other extension is refused.
TableOpenResult OpenTableSource(const std::filesystem::path& path);
// The workbook readers: in a child process of their own, where a fault of the outside library that
// parses the file costs a refusal (TableError::Damaged) and nothing else.
TableOpenResult OpenXlsxFile(const std::filesystem::path& path);
TableOpenResult OpenXlsFile(const std::filesystem::path& path);
// The same readers in this process, for the fuzz targets only (a fuzzer sees no coverage of a
// child): the program itself never calls them.
TableOpenResult OpenXlsxBytesInProcess(std::string bytes);
TableOpenResult OpenXlsFileInProcess(const std::filesystem::path& path);
// The text reader (its own code, no outside parser): in this process.
TableOpenResult OpenTextBytes(std::string bytes);

// Cuts a text at every separator: "1;;3" gives "1", "" and "3"; a separator at the end gives no
// empty last piece; an empty separator leaves the text whole. Quotes have no meaning. Returns the
// number of pieces.
int SplitString(const std::string& text, const std::string& separator, std::vector<std::string>& pieces);

// Column letters of a 1-based column ("A", "Z", "AA", "EQ"), and the absolute address of one
// column over a row range as a spreadsheet writes it: ("$B$1:$B$57").
std::string ColumnLetters(int column);
std::string ColumnRangeAddress(int column, int firstRow, int lastRow);

// A number as a cell text: the shortest text that reads back as the same double, with a point.
std::string NumberCellText(double value);
