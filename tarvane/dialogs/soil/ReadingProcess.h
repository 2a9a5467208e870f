#pragma once
// Workbooks read in a process of their own (the libraries that read them are outside code that a
// damaged file may crash), the sheets handed back as texts.
//
//   TableOpenResult r = ReadInChildProcess([&](std::vector<StoredSheet>& sheets, std::string& detail) {
//       return ReadSomething(path, sheets, detail);
//   });

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tarvane/dialogs/soil/TableSource.h"

// One cell of a stored sheet: its place (0-based) and its text in the sheet's text buffer.
struct StoredCell {
    std::uint16_t row = 0;
    std::uint8_t column = 0;
    std::uint8_t kind = 0; // a CellKind: what the cell holds when it is no plain value
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// A sheet's cells as texts, kept sparsely: only the cells that hold something, within rows 1 to
// TableSource::kMaxRows and columns 1 to TableSource::kMaxColumns; a sheet of a million rows costs
// what its importable part holds.
struct StoredSheet {
    std::string name;
    std::vector<StoredCell> cells; // by row, then column, after Finish
    std::string text;
    int lastRow = 0;       // the last row holding a cell within the bounds
    int lastColumn = 0;    // the last column holding a cell
    int lastRowInFile = 0; // the last row holding a cell, also past the bounds

    // A cell, rows and columns from 1, in any order; a later one at the same place replaces the
    // earlier. Past the last row it only moves lastRowInFile; past the last column it is dropped.
    // A cell that is no plain value keeps as its text what the file holds in it, if anything.
    void Add(int row, int column, std::string_view cellText, CellKind kind = CellKind::Plain);
    // A cell whose text already lies in `text`.
    void AddAt(int row, int column, std::uint32_t at, std::uint32_t length, CellKind kind = CellKind::Plain);
    // Orders the cells and drops those replaced or empty; sets lastRow and lastColumn.
    void Finish();

    const StoredCell* Find(int row, int column) const;
    // A plain cell's text (empty for one that is no plain value), and the text a cell holds.
    std::string Text(int row, int column) const;
    std::string HeldText(int row, int column) const;
    CellKind Kind(int row, int column) const;
};

// A table over sheets held as texts.
std::unique_ptr<TableSource> MakeStoredTable(std::vector<StoredSheet> sheets);

using SheetReader = std::function<TableError(std::vector<StoredSheet>& sheets, std::string& detail)>;

// The bytes of a table file, refused past `limit` (shared by the readers).
bool ReadTableFileBytes(const std::filesystem::path& path, std::uintmax_t limit, std::string& bytes, TableError& error);

// Whether a workbook's number format shows a date or a time (shared by the readers): `id` the
// format's number (the built-in date formats), `code` its format text when it is not built in.
bool IsDateFormat(int id, const std::string& code);

// Runs `read` in a child process and returns its sheets; a reader that crashes, hangs for a minute
// or hands back less than it announced gives TableError::Damaged, one that runs out of memory
// TableError::TooLarge. Without a process to spare nothing is read (TableError::CannotOpen): the
// reader never runs in this process.
TableOpenResult ReadInChildProcess(const SheetReader& read);
