/*
 * Copies, empties and writes out a collection of tables held by base-class pointer, and searches
 * it for numbers that are not finite. Copying and writing work through the tables' virtual
 * interface, whereas the search finds each table's concrete type, because the place it reports
 * depends on the layout. Writing builds the whole text in memory before the file is touched. The
 * search is a separate step: writing neither calls it nor refuses a file because of it.
 */
#include "tarvane/export/ExportTableCollection.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/NumberText.h"
#include "platform/core/Paths.h"
#include "platform/core/UserMessages.h"

#include <cmath>

namespace OrvaExportDatas {

CExportTableCollection& CExportTableCollection::operator=(const CExportTableCollection& other)
{
    if (this == &other)
        return *this;
    comment = other.comment;
    title = other.title;
    // The clones gather in a local vector first, so an exception while cloning leaves the old
    // tables in place. The copy constructor comes through here too, since the unique_ptr elements
    // cannot be copied.
    std::vector<std::unique_ptr<CExportGenericTable>> copy;
    copy.reserve(other.tables.size());
    for (const auto& t : other.tables)
        copy.push_back(t->Clone());
    tables = std::move(copy);
    return *this;
}

void CExportTableCollection::Clear()
{
    tables.clear();
    comment.value.clear();
    title.value.clear();
}

std::string CExportTableCollection::CsvText() const
{
    std::string out = "\xEF\xBB\xBF";
    out += title.value;
    out += "\r\n";
    out += comment.value;
    out += "\r\n\r\n";
    // A table switched off leaves no trace in the text. With an empty title, an empty comment and
    // nothing exported, the result is still 9 bytes: 3 for the mark, 2 and 4 for the line ends.
    for (const auto& t : tables)
        if (t->header.exported)
            t->Write(out);
    return out;
}

bool CExportTableCollection::WriteCsvFile(const std::string& path, int* errorNumber) const
{
    // Set before the path is checked, so an empty path returns false with 0: no system call has
    // failed.
    if (errorNumber != nullptr)
        *errorNumber = 0;
    if (path.empty())
        return false;
    return platform::WriteFileAtomically(path, CsvText(), nullptr, platform::LinkRule::Replace, errorNumber);
}

std::string CExportTableCollection::ProposedCsvPath(const std::string& projectPath)
{
    if (projectPath.empty())
        return std::string();
    return platform::ReplaceExtension(projectPath, "csv");
}

namespace {

// The value of a number cell that is not finite, as printf writes it; empty for any other cell.
std::string NonFiniteText(const IExportCell* cell)
{
    // A dynamic_cast of a null pointer gives null, so a missing cell is treated like a text cell.
    const auto* number = dynamic_cast<const CExportCell<double>*>(cell);
    if (number == nullptr || std::isfinite(number->value))
        return std::string();
    // Gives "inf", "-inf" or "nan", never an empty text, which is why callers can take empty to
    // mean nothing found.
    return platform::StringPrintf("%g", number->value);
}

// "X = 12.5 (m)" for a grid's axis cell; its position from 1 when the axis has no title.
std::string AxisPlace(const CExportColumn& axis, size_t i)
{
    const IExportCell* cell = axis.CellAt(i);
    if (axis.title.value.empty() || cell == nullptr)
        return std::to_string(i + 1);
    std::string text = axis.title.value + " = " + cell->ToString();
    if (!axis.unit.value.empty())
        text += " " + axis.unit.value;
    return text;
}

std::optional<NonFiniteCell> FindInColumns(const CExportTable& table)
{
    // Rows are the outer loop: a bad value in row 2, column 5 is reported before one in row 3,
    // column 1.
    for (size_t i = 0; i < table.GetRowCount(); ++i)
        for (size_t c = 0; c < table.columns.size(); ++c) {
            const std::string value = NonFiniteText(table.columns[c].CellAt(i));
            if (value.empty())
                continue;
            // For i = 4 and a first column titled "z" holding 2.5, this becomes "5 (z = 2.5)".
            // When the bad cell is itself in the first column, only the number is given.
            std::string row = std::to_string(i + 1);
            // The first column (a depth, a case number, a position) says which row it is.
            if (c > 0)
                if (const IExportCell* first = table.columns[0].CellAt(i); first != nullptr && !first->ToString().empty())
                    row += " (" + table.columns[0].title.value + " = " + first->ToString() + ")";
            return NonFiniteCell{table.header.title.value, table.columns[c].title.value, row, value};
        }
    return std::nullopt;
}

std::optional<NonFiniteCell> FindInGrid(const CExportTable2D& table)
{
    // The outer index runs along Y and the inner one along X, so j names the column and i the row.
    for (size_t i = 0; i < table.grid.size(); ++i)
        for (size_t j = 0; j < table.grid[i].size(); ++j)
            if (const std::string value = NonFiniteText(table.grid[i][j].get()); !value.empty())
                return NonFiniteCell{table.header.title.value, AxisPlace(table.xAxis, j), AxisPlace(table.yAxis, i), value};
    return std::nullopt;
}

std::optional<NonFiniteCell> FindInValues(const CExportTableValeurs& table)
{
    for (size_t i = 0; i < table.values.size(); ++i)
        if (const std::string value = NonFiniteText(table.values[i].value.get()); !value.empty())
            return NonFiniteCell{table.header.title.value, table.values[i].title.value, std::to_string(i + 1), value};
    return std::nullopt;
}

} // namespace

std::optional<NonFiniteCell> FindNonFiniteCell(const CExportTableCollection& tables)
{
    // Stops at the first table with a hit. A table of none of the three types is passed over.
    for (const auto& t : tables.tables) {
        std::optional<NonFiniteCell> found;
        if (const auto* columns = dynamic_cast<const CExportTable*>(t.get()))
            found = FindInColumns(*columns);
        else if (const auto* grid = dynamic_cast<const CExportTable2D*>(t.get()))
            found = FindInGrid(*grid);
        else if (const auto* values = dynamic_cast<const CExportTableValeurs*>(t.get()))
            found = FindInValues(*values);
        if (found)
            return found;
    }
    return std::nullopt;
}

bool ExportCsvFile(const CExportTableCollection& collection, const std::string& path)
{
    const bool written = collection.WriteCsvFile(path);
    if (written)
        platform::ShowMessage(10162, platform::MessageIcon::Information);
    else
        platform::ShowMessage(10163, platform::MessageIcon::Error);
    return written;
}

} // namespace OrvaExportDatas
