#pragma once
// The road of a table through the import window, as the fuzz targets of the imports take it: the
// table written as a file of its own and opened, its separator, header, rows and mapping chosen,
// then the window's "Terminer" (TableImport::Finish) with the caller's fields and their rules, as
// its dialog gives them: the mapping judged, the cells checked and, when none is refused, the rows
// imported. What the window promises on that road:
//  - it refuses exactly when the mapping lacks its required field (or any field) or a cell is
//    refused, and a refusal names each cell it refuses: its line among the rows read, a column of
//    the table, one of the caller's fields;
//  - once the cells passed, no value decides whether a row is taken: each value cell holds a whole
//    finite number, which the caller reads, and each choice cell names an entry of its list, the
//    one the caller reads (the rows with every such value written "0" and every such choice written
//    as its entry's own text, the cell that places a row aside, are taken and left out alike:
//    CheckImportedAlike).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "tarvane/controls/NumericFilter.h"
#include "tarvane/dialogs/soil/TableImport.h"

namespace import_fuzz {

// The table as a file of its own, as the window reads it (a text table is read in this process),
// removed when the program ends.
struct TableFile {
    std::string path;
    TableFile()
    {
        char name[] = "/tmp/import-fuzz-XXXXXX.csv";
        const int fd = mkstemps(name, 4);
        if (fd >= 0) {
            close(fd);
            path = name;
        }
    }
    ~TableFile()
    {
        if (!path.empty())
            std::remove(path.c_str());
    }
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;
};

// The choices of the window that the input makes.
struct Choices {
    char separator = ';';
    bool header = true;
    int firstRow = 1;
    bool wholeFile = false;              // the last row set to the largest the window takes
    std::vector<std::uint8_t> mapping;   // per field, the source column (modulo the choices; 0: none)
};

using Rows = std::vector<std::vector<std::string>>;

// The window's road for the table `bytes`; the rows imported, or nothing when the file gives no
// table or the window refuses the mapping or a cell (the caller's table then stays as it was).
inline std::optional<Rows> ImportThroughWindow(const std::string& bytes, const TableImport::Fields& fields,
                                              const Choices& choices)
{
    static const TableFile table;
    if (table.path.empty())
        return std::nullopt;
    {
        std::ofstream out(table.path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    TableImport import(fields.titles);
    if (import.OpenFile(table.path) != TableError::None)
        return std::nullopt;
    import.SetSeparator(std::string(1, choices.separator));
    import.SetHeader(choices.header);
    import.SetFirstRow(choices.firstRow);
    if (choices.wholeFile)
        import.SetLastRow(TableImport::kMaxRowNumber);
    const int sources = static_cast<int>(import.SourceColumns().size());
    for (std::size_t t = 0; t < fields.titles.size() && t < choices.mapping.size(); ++t)
        import.SetMapping(static_cast<int>(t), choices.mapping[t] % sources);
    for (std::size_t a = 1; a < import.SourceColumns().size(); ++a)
        for (std::size_t b = a + 1; b < import.SourceColumns().size(); ++b)
            fuzz::Check(import.SourceColumns()[a] != import.SourceColumns()[b], "every choice names one column");
    const bool mappingPasses = import.MappingRefusal(fields.required).empty();
    const TableImport::NumberCheck check = import.CheckNumbers(fields.numbers, fields.required, fields.rules);
    const int first = import.Header() ? import.FirstRow() + 1 : import.FirstRow();
    for (const TableImport::CellText& cell : check.notNumbers)
        fuzz::Check(cell.place.row >= first && cell.place.row <= import.LastRow() && cell.place.column >= 1 &&
                        cell.place.column < sources && cell.target >= 0 &&
                        static_cast<std::size_t>(cell.target) < fields.titles.size(),
                    "a refused cell is named by its line, its column and its field");
    TableImport::Outcome outcome = import.Finish(fields.numbers, fields.required, fields.rules);
    fuzz::Check(outcome.imported == (mappingPasses && check.notNumbers.empty()),
                "the window imports exactly when its mapping and every cell pass");
    fuzz::Check(outcome.imported == outcome.refusal.empty(), "a refusal is said, an import is not refused");
    if (!outcome.imported)
        return std::nullopt;
    fuzz::Check(outcome.rows == import.Import(), "the rows imported are the file's rows of the mapping");
    fuzz::Check(outcome.rows.size() <= static_cast<std::size_t>(TableImport::kMaxImportedLine),
                "at most 10001 rows imported");
    return std::move(outcome.rows);
}

// The rows with every value cell that is not blank written "0", and every choice cell that is not
// blank written as the entry it names, the field that places a row aside.
inline Rows ValuesAsZero(Rows rows, const TableImport::Fields& fields)
{
    std::vector<ImportedChoices> lists;
    for (std::size_t i = 0; i < fields.titles.size(); ++i)
        lists.emplace_back(i < fields.rules.size() ? fields.rules[i].choices : std::vector<std::string>{});
    for (std::vector<std::string>& row : rows)
        for (std::size_t i = 0; i < row.size() && i < fields.titles.size(); ++i) {
            if (static_cast<int>(i) == fields.required || IsBlankCell(row[i]))
                continue;
            if (i < fields.rules.size() && !fields.rules[i].choices.empty()) {
                const int entry = lists[i].IndexOf(row[i]);
                fuzz::Check(entry >= 0, "a choice cell the window passed names an entry of its list");
                row[i] = fields.rules[i].choices[static_cast<std::size_t>(entry)];
            } else if (i < fields.numbers.size() && fields.numbers[i]) {
                row[i] = "0";
            }
        }
    return rows;
}

// `import(rows)` gives the count of rows left out, from a fresh copy of the caller's table: the
// rows read are left out as the same rows with their values written "0" and their choices as their
// entries would be.
template <typename Import>
void CheckImportedAlike(const Rows& rows, const TableImport::Fields& fields, Import import)
{
    fuzz::Check(import(rows) == import(ValuesAsZero(rows, fields)),
                "a value or choice the window passed decides nothing of which rows are taken");
}

} // namespace import_fuzz
