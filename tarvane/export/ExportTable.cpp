/*
 * Fills export tables and appends their text to a string owned by the caller, so several tables
 * can follow one another in the same buffer. Constructors and the AddColumn or AddValue calls
 * store numbers and texts as cells, and Write later asks those cells for their text. Which columns
 * or values appear is settled in between: GetColumns hands out copies of the headers, the caller
 * changes them, and SetColumns copies them back by position. Columns or values must therefore not
 * be removed or reordered between these two calls. A grid table takes no part in this exchange and
 * is written whole.
 */
#include "tarvane/export/ExportTable.h"

#include <algorithm>

namespace OrvaExportDatas {

namespace {

constexpr const char* kLineEnd = "\r\n";

// Titles and units of a column table are fields of one line: a ";" inside would split them.
void AppendWithoutSeparators(std::string& out, const std::string& text)
{
    // Replacing rather than dropping the character keeps the text readable: "a;b" is written as
    // "a:b" and still fills one field.
    for (char c : text)
        out += c == ';' ? ':' : c;
}

// Copies the header fields only, so the cells or the value that the target holds stay as they are.
void CopyHeader(CExportHeader& target, const CExportHeader& source)
{
    target.key = source.key;
    target.title = source.title;
    target.unit = source.unit;
    target.comment = source.comment;
    target.exported = source.exported;
}

} // namespace

CExportGenericTable::CExportGenericTable(const std::string& key, const std::string& title, const std::string& comment)
{
    header.key = key;
    header.title.value = title;
    header.comment.value = comment;
}

// An empty comment still takes its line, so the body starts at the same distance from the title
// with or without one.
void CExportGenericTable::WriteHeading(std::string& out) const
{
    out += header.title.value;
    out += kLineEnd;
    out += header.comment.value;
    out += kLineEnd;
    out += kLineEnd;
}

// Writes the heading alone; the derived tables override this and call WriteHeading themselves
// before their body.
void CExportGenericTable::Write(std::string& out) const
{
    WriteHeading(out);
}

// ---- CExportTable ----

void CExportTable::AddColumn(const std::string& key, const std::string& title, const std::string& unit, const std::vector<double>& values)
{
    columns.emplace_back(key, title, unit, values);
}

void CExportTable::AddColumn(const std::string& key, const std::string& title, const std::string& unit, const std::vector<int>& values)
{
    columns.emplace_back(key, title, unit, values);
}

void CExportTable::AddColumn(const std::string& key, const std::string& title, const std::string& unit, const std::vector<std::string>& values)
{
    columns.emplace_back(key, title, unit, values);
}

void CExportTable::AddColumn(const std::string& key, const std::string& title, const std::string& unit,
                             const std::vector<ExportNumber>& values)
{
    columns.emplace_back(key, title, unit, values);
}

// Leaving out the longest column does not shorten the table: with columns of 5 and 3 cells and the
// first not exported, five rows are written, the last two holding only ";".
size_t CExportTable::GetRowCount() const
{
    size_t rows = 0;
    for (const CExportColumn& c : columns)
        rows = std::max(rows, c.cells.size());
    return rows;
}

void CExportTable::Write(std::string& out) const
{
    WriteHeading(out);
    // The titles, units and rows loops must skip the same columns in the same order, or the cells
    // would no longer stand under their titles.
    for (const CExportColumn& c : columns) {
        if (!c.exported)
            continue;
        AppendWithoutSeparators(out, c.title.value);
        out += ';';
    }
    out += kLineEnd;
    for (const CExportColumn& c : columns) {
        if (!c.exported)
            continue;
        AppendWithoutSeparators(out, c.unit.value);
        out += ';';
    }
    out += kLineEnd;
    const size_t rows = GetRowCount();
    for (size_t i = 0; i < rows; ++i) {
        for (const CExportColumn& c : columns) {
            if (!c.exported)
                continue;
            // A column that has run out of cells gives null here; the separator is still written,
            // so the columns to its right keep their place.
            if (const IExportCell* cell = c.CellAt(i))
                out += cell->ToString();
            out += ';';
        }
        out += kLineEnd;
    }
    out += kLineEnd;
}

void CExportTable::GetColumns(std::vector<CExportHeader>& headers) const
{
    headers.clear();
    // Only the header part of each column goes into the list; the cells are left behind.
    for (const CExportColumn& c : columns)
        headers.push_back(c);
}

void CExportTable::SetColumns(const std::vector<CExportHeader>& headers)
{
    // Headers are matched by position and their keys are not compared. With lists of different
    // length, the surplus headers are ignored and the surplus columns keep their own.
    const size_t n = std::min(headers.size(), columns.size());
    for (size_t i = 0; i < n; ++i)
        CopyHeader(columns[i], headers[i]);
}

void CExportTable::Assign(const CExportTable& other)
{
    if (this == &other)
        return;
    // Replaces the columns already present, whereas CExportTableValeurs::Assign appends to its
    // values.
    header = other.header;
    columns = other.columns;
}

// ---- CExportTable2D ----

CExportTable2D::CExportTable2D(const std::string& key, const std::string& title, const std::string& comment,
                               const std::string& xTitle, const std::string& yTitle, const std::string& xUnit,
                               const std::string& yUnit, const std::vector<double>& xValues,
                               const std::vector<double>& yValues, const std::vector<std::vector<double>>& gridValues)
    : CExportGenericTable(key, title, comment), xAxis("", xTitle, xUnit, xValues), yAxis("", yTitle, yUnit, yValues)
{
    SetGrid(gridValues);
}

CExportTable2D::CExportTable2D(const std::string& key, const std::string& title, const std::string& comment,
                               const std::string& xTitle, const std::string& yTitle, const std::string& xUnit,
                               const std::string& yUnit, const std::vector<std::string>& xValues,
                               const std::vector<std::string>& yValues, const std::vector<std::vector<double>>& gridValues)
    : CExportGenericTable(key, title, comment), xAxis("", xTitle, xUnit, xValues), yAxis("", yTitle, yUnit, yValues)
{
    SetGrid(gridValues);
}

// The grid holds its cells through unique_ptr, which cannot be copied, so each cell is cloned.
// Clone() relies on this constructor to give the copy cells of its own. No grid cell may be null;
// SetGrid creates one for every number.
CExportTable2D::CExportTable2D(const CExportTable2D& other)
    : CExportGenericTable(other), xAxis(other.xAxis), yAxis(other.yAxis)
{
    grid.reserve(other.grid.size());
    for (const auto& row : other.grid) {
        std::vector<std::unique_ptr<IExportCell>> copy;
        copy.reserve(row.size());
        for (const auto& cell : row)
            copy.push_back(cell->Clone());
        grid.push_back(std::move(copy));
    }
}

// Appends rows without clearing the grid first, which suits its callers, the constructors, where
// the grid is still empty.
void CExportTable2D::SetGrid(const std::vector<std::vector<double>>& gridValues)
{
    grid.reserve(gridValues.size());
    for (const auto& row : gridValues) {
        std::vector<std::unique_ptr<IExportCell>> cells;
        cells.reserve(row.size());
        for (double v : row)
            cells.push_back(std::make_unique<CExportCell<double>>(v));
        grid.push_back(std::move(cells));
    }
}

void CExportTable2D::Write(std::string& out) const
{
    WriteHeading(out);
    // The two empty fields stand above the Y label and the Y value, so that the X values line up
    // with the grid cells.
    out += ";;";
    out += xAxis.title.value;
    out += ';';
    out += xAxis.unit.value;
    out += kLineEnd;
    out += ";;";
    for (const auto& cell : xAxis.cells) {
        out += cell->ToString();
        out += ';';
    }
    out += kLineEnd;
    // The grid sets the number of lines: a Y value beyond its last row is not written, and a row
    // without a Y value gets two empty fields in its place.
    for (size_t i = 0; i < grid.size(); ++i) {
        if (const IExportCell* y = yAxis.CellAt(i)) {
            if (i == 0)
                out += yAxis.title.value;
            else if (i == 1)
                out += yAxis.unit.value;
            out += ';';
            out += y->ToString();
            out += ';';
        } else {
            out += ";;";
        }
        for (const auto& cell : grid[i]) {
            out += cell->ToString();
            out += ';';
        }
        out += kLineEnd;
    }
    out += kLineEnd;
}

// ---- CExportTableValeurs ----

void CExportTableValeurs::AddValue(const std::string& key, const std::string& title, const std::string& unit,
                                   const std::string& comment, double value)
{
    CExportValue v;
    v.key = key;
    v.title.value = title;
    v.unit.value = unit;
    v.comment.value = comment;
    v.value = std::make_unique<CExportCell<double>>(value);
    // Moving hands over the cell just created; a copy would clone it.
    values.push_back(std::move(v));
}

void CExportTableValeurs::AddValue(const std::string& key, const std::string& title, const std::string& unit, double value)
{
    AddValue(key, title, unit, std::string(), value);
}

void CExportTableValeurs::AddValue(const std::string& key, const std::string& title, const std::string& unit,
                                   const std::string& comment, const std::string& value)
{
    CExportValue v;
    v.key = key;
    v.title.value = title;
    v.unit.value = unit;
    v.comment.value = comment;
    v.value = MakeExportCell(value);
    values.push_back(std::move(v));
}

// The third text is the value, not a unit: the line comes out as "title;;value;;", with unit and
// comment empty.
void CExportTableValeurs::AddValue(const std::string& key, const std::string& title, const std::string& value)
{
    AddValue(key, title, std::string(), std::string(), value);
}

void CExportTableValeurs::Write(std::string& out) const
{
    WriteHeading(out);
    for (const CExportValue& v : values) {
        if (!v.exported)
            continue;
        out += v.title.value;
        out += ';';
        out += v.unit.value;
        out += ';';
        // A missing value leaves its field empty, and the comment stays in the fourth field.
        if (v.value)
            out += v.value->ToString();
        out += ';';
        out += v.comment.value;
        out += ';';
        out += kLineEnd;
    }
    out += kLineEnd;
}

void CExportTableValeurs::GetColumns(std::vector<CExportHeader>& headers) const
{
    headers.clear();
    for (const CExportValue& v : values)
        headers.push_back(v);
}

void CExportTableValeurs::SetColumns(const std::vector<CExportHeader>& headers)
{
    // Same matching by position as in CExportTable::SetColumns; the stored values are not touched.
    const size_t n = std::min(headers.size(), values.size());
    for (size_t i = 0; i < n; ++i)
        CopyHeader(values[i], headers[i]);
}

void CExportTableValeurs::Assign(const CExportTableValeurs& other)
{
    header = other.header;
    // Inserting a vector's own range into itself is not allowed, since growing it invalidates the
    // iterators being read, hence the separate copy. The result matches the ordinary case: a table
    // of two values assigned to itself ends with four.
    if (this == &other) {
        const std::vector<CExportValue> copy = other.values;
        values.insert(values.end(), copy.begin(), copy.end());
        return;
    }
    values.insert(values.end(), other.values.begin(), other.values.end());
}

} // namespace OrvaExportDatas
