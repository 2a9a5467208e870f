#pragma once
// The road of a table through the import window, as the fuzz targets of the imports take it: the
// table written as a file of its own and opened, its separator, header, rows and mapping chosen,
// then the window's "Terminer": the cells checked (TableImport::CheckNumbers) and, when none is
// refused, the rows imported. What the window promises on that road:
//  - a refusal names each cell it refuses: its line among the rows read, a column of the table,
//    one of the caller's fields;
//  - once the cells passed, no value decides whether a row is taken: each value cell holds a whole
//    finite number, which the caller reads (the rows with every such cell written "0", the cell
//    that places a row aside, are taken and left out alike: CheckImportedAlike).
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
// table or the window refuses a cell (the caller's table then stays as it was).
inline std::optional<Rows> ImportThroughWindow(const std::string& bytes, const std::vector<std::string>& fields,
                                              const Choices& choices, const std::vector<bool>& numberFields,
                                              int required)
{
    static const TableFile table;
    if (table.path.empty())
        return std::nullopt;
    {
        std::ofstream out(table.path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    TableImport import(fields);
    if (import.OpenFile(table.path) != TableError::None)
        return std::nullopt;
    import.SetSeparator(std::string(1, choices.separator));
    import.SetHeader(choices.header);
    import.SetFirstRow(choices.firstRow);
    if (choices.wholeFile)
        import.SetLastRow(TableImport::kMaxRowNumber);
    const int sources = static_cast<int>(import.SourceColumns().size());
    for (std::size_t t = 0; t < fields.size() && t < choices.mapping.size(); ++t)
        import.SetMapping(static_cast<int>(t), choices.mapping[t] % sources);
    const TableImport::NumberCheck check = import.CheckNumbers(numberFields, required);
    if (!check.notNumbers.empty()) {
        const int first = import.Header() ? import.FirstRow() + 1 : import.FirstRow();
        for (const TableImport::CellText& cell : check.notNumbers)
            fuzz::Check(cell.place.row >= first && cell.place.row <= import.LastRow() && cell.place.column >= 1 &&
                            cell.place.column < sources && cell.target >= 0 &&
                            static_cast<std::size_t>(cell.target) < fields.size(),
                        "a refused cell is named by its line, its column and its field");
        return std::nullopt;
    }
    Rows rows = import.Import();
    fuzz::Check(rows.size() <= static_cast<std::size_t>(TableImport::kMaxImportedLine), "at most 10001 rows imported");
    return rows;
}

// The rows with every value cell that is not blank written "0", the field that places a row
// (`required`) aside.
inline Rows ValuesAsZero(Rows rows, const std::vector<bool>& numberFields, int required)
{
    for (std::vector<std::string>& row : rows)
        for (std::size_t i = 0; i < row.size() && i < numberFields.size(); ++i)
            if (numberFields[i] && static_cast<int>(i) != required && !IsBlankCell(row[i]))
                row[i] = "0";
    return rows;
}

// `import(rows)` gives the count of rows left out, from a fresh copy of the caller's table: the
// rows read are left out as the same rows with their values written "0" would be.
template <typename Import>
void CheckImportedAlike(const Rows& rows, const std::vector<bool>& numberFields, int required, Import import)
{
    fuzz::Check(import(rows) == import(ValuesAsZero(rows, numberFields, required)),
                "a value the window passed decides nothing of which rows are taken");
}

} // namespace import_fuzz
