#pragma once
// The import of a table of values, without its window: the file, its sheet or separator, the rows
// to read, whether the first of them holds the column names, which source column feeds each of the
// caller's fields, the preview, and the rows returned (one text per field, in the caller's order).
//
//   TableImport import({"Profondeur (m)", "Pl (MPa)"});
//   if (TableError e = import.OpenFile(path); e != TableError::None) report(e);
//   import.SetMapping(0, 1); import.SetMapping(1, 2);
//   std::vector<std::vector<std::string>> rows = import.Import();

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tarvane/dialogs/soil/TableSource.h"

class TableImport {
public:
    static constexpr int kMaxRowNumber = 65535;
    static constexpr int kMaxImportedLine = 10001;
    static constexpr int kPreviewBlock = 10; // rows shown at each end of a long range
    static constexpr int kLongRange = 40;

    explicit TableImport(std::vector<std::string> targets);

    // Reads the file (the workbook's first sheet selected, the last row set to the file's last
    // line or the sheet's last used row).
    TableError OpenFile(const std::filesystem::path& path);
    // Lets the file go (after one was refused): no preview, no source column, nothing mapped.
    void Close();
    // The message for a file that gives no table, naming it and the reason.
    static std::string ErrorMessage(TableError error, const std::filesystem::path& path);
    bool HasFile() const { return source_ != nullptr; }
    bool IsWorkbook() const { return source_ && source_->IsWorkbook(); }
    const std::filesystem::path& Path() const { return path_; }
    std::vector<std::string> SheetNames() const { return source_ ? source_->SheetNames() : std::vector<std::string>{}; }
    int Sheet() const { return sheet_; }
    void SelectSheet(int index);

    int FirstRow() const { return firstRow_; }
    int LastRow() const { return lastRow_; }
    // A first row below 1, or a last row not after the first, is refused (false, nothing changes).
    bool SetFirstRow(int row);
    bool SetLastRow(int row);
    // A spin step: clamped into 1..65535.
    void StepFirstRow(int delta);
    void StepLastRow(int delta);
    bool Header() const { return header_; }
    void SetHeader(bool on);
    const std::string& Separator() const { return separator_; }
    void SetSeparator(const std::string& separator); // at most one character is kept
    // A text file cut at tabs instead of the separator (which keeps its character). Opening a text
    // file chooses it when the file's first lines hold tabs and not the separator.
    bool TabSeparated() const { return tab_; }
    void SetTabSeparated(bool on);
    static constexpr int kTabLookLines = 20; // the first lines looked at

    const std::vector<std::string>& Targets() const { return targets_; }
    // Choice 0 is "no column", then one per source column, each named by its header cell (or its
    // number, or its address): a name that two columns share has each column's letter beside it
    // ("MPa (B)", "MPa (C)"), so that every choice names one column.
    const std::vector<std::string>& SourceColumns() const { return sourceColumns_; }
    int Mapping(int target) const { return mapping_[static_cast<std::size_t>(target)]; }
    void SetMapping(int target, int choice);
    // Maps by the choice's text (no column when no choice has it).
    void SetMappingText(int target, const std::string& text);

    struct PreviewRow {
        std::string label; // the row number, or "..." between the head and the tail of a long range
        std::vector<std::string> cells;
    };
    const std::vector<std::string>& PreviewColumns() const { return previewColumns_; }
    const std::vector<PreviewRow>& PreviewRows() const { return previewRows_; }

    // A place in the table, counted from 1.
    struct CellPlace {
        int row = 0;
        int column = 0;
        bool operator==(const CellPlace&) const = default;
    };
    // The rows from the first data row to the last row (at most line 10001), one cell per target (a
    // cell that is no plain value gives an empty text: CheckNumbers refuses the import before).
    std::vector<std::vector<std::string>> Import() const;

    // The one rule of an imported cell, for every reader (.xls, .xlsx, .xlsm, .csv, .txt), checked
    // before anything is imported. A depth or a value is a number only when the whole cell is one,
    // finite (a decimal comma is a point): "1.0x", "1..1", "1e", "+-1", "21 5", "nan", "1e999" are no
    // numbers, and reading their leading part, or leaving their row out, would replace the caller's
    // table with less than the file holds. A cell of a choice field (a formation, a limit state) must
    // name one of its choices, the blanks around it aside: "Marne" where the list has no such
    // formation, or "ULS" where the limit states are French, would otherwise be read as the list's
    // first entry. A cell that is no plain value (a date, an error, a formula saved without its result,
    // a number cell holding no finite number) is read in no field. Each refuses the import. An empty
    // value cell reads as 0, as the import always read it, and an empty choice cell as the choice its
    // field names for it: that is said. An empty depth (the required cell) refuses the import when its
    // row holds a value, which would be lost with the row; a row without a value (a blank line, a
    // formation's name alone, formulas that show nothing) places no point: the caller leaves it out
    // and counts it.
    struct CellText {
        CellPlace place;
        int target = 0;                  // the field the cell feeds
        std::string text;                // the cell as the file holds it
        CellKind kind = CellKind::Plain; // what it holds when it is no plain value
        bool namesNoChoice = false;      // a cell of a choice field that names none of its choices
    };
    // What a field's cell may hold beyond the number rule, as the caller reads it.
    // A cell names a choice as the user reads it (ImportedChoices): its letters in either case,
    // an accent typed as one character or two, blanks of any kind.
    struct FieldRule {
        std::vector<std::string> choices; // the names a cell may give (none: the field is no choice)
        // What an empty cell of a row read stands for, said with its cells. Empty: a choice field's
        // empty cell is said by no one (an unticked box), a number field's is read as 0 and said so.
        std::string blank;
    };
    // A caller's fields as the window names, reads and checks them.
    struct Fields {
        std::vector<std::string> titles; // one mapping row each, in this order
        std::vector<bool> numbers;       // read as numbers (the others, and a field past the list, are names)
        std::vector<FieldRule> rules;    // one per field, or fewer
        int required = -1;               // the field that places a row (a depth), or -1: a table of loads
    };
    struct NumberCheck {
        std::vector<CellText> notNumbers;   // cells that refuse the import, in the file's order
        std::vector<CellPlace> emptyAsZero; // empty value cells of rows that hold values: read as 0
        std::vector<CellText> blankRead;    // other empty cells of rows read: read as their rule's blank
        bool depths = true;                 // a table placed by depths (a sounding), else one of loads
        std::vector<FieldRule> rules;       // the rules checked, one per field (or fewer)
    };
    // `numberTargets[i]` is true for a field read as a number (the others are names or choices);
    // `required` the field that places a row (-1: none, a table of loads); `rules[i]` what field i
    // may hold beyond that. Rows whose cells are all blank are no points: not checked.
    NumberCheck CheckNumbers(const std::vector<bool>& numberTargets, int required,
                             const std::vector<FieldRule>& rules = {}) const;
    // The refusal that names the file and, for each refused cell (the first twenty), its line, its
    // field and its text (or what it holds), then the choices of each choice field named; empty when
    // no cell is refused. The reason is said of depths and values, or of loads.
    std::string NotNumbersMessage(const NumberCheck& check) const;
    // What the empty cells read as 0 and the other empty cells read became (empty when none).
    static std::string EmptyAsZeroMessage(const std::vector<CellPlace>& cells);
    std::string BlankReadMessage(const NumberCheck& check) const;
    // The window's "Terminer" once its file is read: the mapping judged (the required field, or any,
    // mapped), the cells checked (CheckNumbers), then the rows imported and what was read as what
    // said. After a refusal of its cells the file is read again first, with the window's choices,
    // so that a file mended meanwhile is judged by what it now holds; a file that can no longer be
    // read, or whose columns named in the mapping are gone, is refused (the window shows it again).
    struct Outcome {
        bool imported = false;
        bool readAgain = false;           // the file was read again: the window shows it anew
        std::string refusal;              // why nothing was imported: the window says it and stays
        std::vector<std::string> notices; // said once the rows are imported, one message each
        std::vector<std::vector<std::string>> rows;
    };
    Outcome Finish(const std::vector<bool>& numberTargets, int required, const std::vector<FieldRule>& rules);
    // The mapping's refusal (the required field, or every field, not mapped); empty when it passes.
    std::string MappingRefusal(int required) const;

    // The message for a file (or sheet) holding rows past the last one an import reads (empty when
    // it holds none).
    std::string RowsBeyondMessage() const;
    // The rows of the file (or sheet) after the last row, which the import leaves out (0 when the
    // last row is the file's own), and the window's words for them (empty when none).
    int RowsLeftOut() const;
    std::string RowsLeftOutMessage() const;
    // The message for a range running past line 10001, whose lines after it are not imported (empty
    // when it does not).
    std::string LinesPastImportMessage() const;

private:
    void Refresh(bool resetLastRow);
    // Reads the file again with the window's choices (sheet by name, separator, rows, header,
    // mapping by name); the mapping's names before, to tell a column gone.
    TableError ReadAgain(std::vector<std::string>& mappedBefore);
    // A file's last row is its own: the window left on no file starts again from its first last
    // row, never from the rows of a file it no longer reads.
    void ForgetFileRows();
    std::string CutAt() const { return tab_ ? "\t" : separator_; }

    std::vector<std::string> targets_;
    std::unique_ptr<TableSource> source_;
    std::filesystem::path path_;
    int sheet_ = 0;
    int firstRow_ = 1;
    static constexpr int kFirstLastRow = 100;
    int lastRow_ = kFirstLastRow;
    bool header_ = true;
    std::string separator_ = ";";
    bool tab_ = false;
    std::vector<std::string> sourceColumns_;
    std::vector<int> mapping_;
    std::vector<std::string> previewColumns_;
    std::vector<PreviewRow> previewRows_;
    bool readAgain_ = false; // the last "Terminer" refused cells: the next one reads the file again
};
