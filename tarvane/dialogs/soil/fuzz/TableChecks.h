#pragma once
// What every table reader promises, whatever the file holds: a file that gives no table says why
// (a TableError); a table read stays within the bounds the import reads (65535 rows, 150 columns),
// its cells are UTF-8 texts, a cell that is no plain value gives an empty text, a place outside the
// table gives an empty cell, and the same bytes read again give the same table.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/core/TextEncoding.h"
#include "tarvane/dialogs/soil/TableSource.h"

namespace table_fuzz {

// The rows the checks read: the import's preview reads the first ones.
constexpr int kRowsRead = 50;

// Every cell of the first rows of every sheet (at most eight), with its kind, sheet after sheet.
inline std::vector<std::string> Cells(TableSource& source)
{
    std::vector<std::string> cells;
    const int sheets = source.IsWorkbook() ? std::min<int>(static_cast<int>(source.SheetNames().size()), 8) : 1;
    for (int sheet = 0; sheet < sheets; ++sheet) {
        if (source.IsWorkbook() && !source.SelectSheet(sheet))
            continue;
        cells.push_back("sheet " + std::to_string(sheet) + ": " + std::to_string(source.LastRow()) + " x " +
                        std::to_string(source.LastColumn()));
        for (int row = 1; row <= std::min(source.LastRow(), kRowsRead); ++row)
            for (int c = 1; c <= source.LastColumn(); ++c)
                cells.push_back(std::to_string(static_cast<int>(source.Kind(row, c))) + ":" + source.Cell(row, c));
    }
    if (source.IsWorkbook())
        source.SelectSheet(0);
    return cells;
}

// The checks of one result; the table's cells (empty when refused). `enforce` false reads all that the
// checks read and checks nothing (the .xls target's reader process, which reads first what its
// fuzzer then checks).
inline std::vector<std::string> CheckTable(const TableOpenResult& r, bool enforce = true)
{
    const auto Check = [enforce](bool holds, const char* property) {
        if (enforce)
            ::fuzz::Check(holds, property);
    };
    if (!r.source) {
        Check(r.error != TableError::None, "a file that gives no table says why");
        return {};
    }
    Check(r.error == TableError::None, "a table read is no refusal");
    TableSource& source = *r.source;
    const int sheets = source.IsWorkbook() ? std::min<int>(static_cast<int>(source.SheetNames().size()), 8) : 1;
    for (int sheet = 0; sheet < sheets; ++sheet) {
        if (source.IsWorkbook() && !source.SelectSheet(sheet))
            continue;
        Check(source.LastRow() >= 0 && source.LastRow() <= TableSource::kMaxRows, "at most 65535 rows");
        Check(source.LastColumn() >= 0 && source.LastColumn() <= TableSource::kMaxColumns, "at most 150 columns");
        Check(source.LastRowInFile() >= source.LastRow(), "the rows of the file count those read");
        for (int row = 1; row <= std::min(source.LastRow(), kRowsRead); ++row) {
            for (int c = 1; c <= source.LastColumn(); ++c) {
                const std::string cell = source.Cell(row, c);
                Check(platform::IsValidUtf8(cell), "a cell is UTF-8");
                if (source.Kind(row, c) != CellKind::Plain)
                    Check(cell.empty(), "a cell that is no plain value gives no text");
            }
            Check(source.LastColumn() == TableSource::kMaxColumns || source.Cell(row, source.LastColumn() + 1).empty(),
                          "no cell past the last column");
        }
        Check(source.LastRow() == TableSource::kMaxRows || source.Cell(source.LastRow() + 1, 1).empty(),
                      "no cell past the last row");
    }
    if (source.IsWorkbook())
        source.SelectSheet(0);
    return Cells(source);
}

} // namespace table_fuzz
