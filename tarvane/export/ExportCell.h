#pragma once
// Cells, headers and columns of the result export tables.
//
// Every value an export table carries (a depth, a pressure, a method name) is a typed cell that
// turns itself into text and copies itself. Texts are UTF-8 std::string throughout; the CSV
// writer writes them as they are after its byte-order mark.
//
// Numbers are written locale-free: "%g" of the C conventions (6 significant digits, trailing
// zeros dropped, exponent form below 1e-4 and from 1e6 on, "." as decimal point, no grouping),
// whatever locale the program or the user has set. A table in a French locale must still open
// as numbers in a spreadsheet configured for ".".
//
//   CExportColumn depth("PROF", "Profondeur", "(m)", std::vector<double>{0.5, 1.0});
//   depth.cells[1]->ToString();   // "1"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvaExportDatas {

class IExportCell {
public:
    virtual ~IExportCell() = default;
    virtual std::string ToString() const = 0;
    virtual std::unique_ptr<IExportCell> Clone() const = 0;
};

// The text of a double as every export writes it. Non-finite values are no numbers an engineer
// can use: infinity is written "Inf.", -infinity "-Inf.", and not-a-number as an empty field. A
// calculation run never lets one reach a file (FindNonFiniteCell): a value the calculation failed to
// give is not a result. A value the table gives no figure for in a row is a CExportNotGivenCell.
std::string ExportNumberText(double value);

// A number of a row, or none where the table gives no figure for that row (a method outside its
// range, a time that is never reached, a row a result list does not reach).
using ExportNumber = std::optional<double>;

template <typename T>
class CExportCell;

template <>
class CExportCell<int> final : public IExportCell {
public:
    explicit CExportCell(int v = 0) : value(v) {}
    std::string ToString() const override;
    std::unique_ptr<IExportCell> Clone() const override { return std::make_unique<CExportCell<int>>(value); }
    int value;
};

template <>
class CExportCell<double> final : public IExportCell {
public:
    explicit CExportCell(double v = 0.0) : value(v) {}
    std::string ToString() const override { return ExportNumberText(value); }
    std::unique_ptr<IExportCell> Clone() const override { return std::make_unique<CExportCell<double>>(value); }
    double value;
};

// A text the cell does not own: a literal of the program, which outlives every cell.
template <>
class CExportCell<const char*> final : public IExportCell {
public:
    explicit CExportCell(const char* v = "") : value(v ? v : "") {}
    std::string ToString() const override { return std::string(value); }
    std::unique_ptr<IExportCell> Clone() const override { return std::make_unique<CExportCell<const char*>>(value); }
    const char* value;
};

// An owned text (captions, units, formation names, load-case labels).
template <>
class CExportCell<std::string> final : public IExportCell {
public:
    CExportCell() = default;
    explicit CExportCell(std::string v) : value(std::move(v)) {}
    std::string ToString() const override { return value; }
    std::unique_ptr<IExportCell> Clone() const override { return std::make_unique<CExportCell<std::string>>(value); }
    std::string value;
};

// A cell the table's builder gives no figure for in its row, for a reason of the method (a settlement
// method outside its range, a consolidation degree never reached): written as an empty field, as "-"
// stands on the pages. It is what tells such a gap from a number cell that is not finite, which is a
// value the calculation failed to give.
class CExportNotGivenCell final : public IExportCell {
public:
    std::string ToString() const override { return std::string(); }
    std::unique_ptr<IExportCell> Clone() const override { return std::make_unique<CExportNotGivenCell>(); }
};

std::unique_ptr<IExportCell> MakeExportCell(const std::string& text);
// A number cell, or a not-given cell for none.
std::unique_ptr<IExportCell> MakeExportCell(const ExportNumber& number);

// Key, title, comment, unit and exported flag of a table, a column or a value line. Keys name
// things inside the program only and never reach the file.
struct CExportHeader {
    std::string key;
    CExportCell<std::string> title;
    CExportCell<std::string> comment;
    CExportCell<std::string> unit;
    bool exported = true;
};

class CExportColumn : public CExportHeader {
public:
    CExportColumn() = default;
    CExportColumn(const std::string& key, const std::string& title, const std::string& unit, const std::vector<double>& values);
    CExportColumn(const std::string& key, const std::string& title, const std::string& unit, const std::vector<int>& values);
    CExportColumn(const std::string& key, const std::string& title, const std::string& unit, const std::vector<std::string>& values);
    // A number cell per value, a not-given cell where there is none.
    CExportColumn(const std::string& key, const std::string& title, const std::string& unit,
                  const std::vector<ExportNumber>& values);
    CExportColumn(const CExportColumn& other);
    CExportColumn& operator=(const CExportColumn& other);
    CExportColumn(CExportColumn&&) noexcept = default;
    CExportColumn& operator=(CExportColumn&&) noexcept = default;
    ~CExportColumn() = default;

    // Deletes every cell and empties the unit, title and key; the comment and the exported flag stay.
    void Clear();
    void SetTitle(const std::string& text) { title.value = text; }
    void SetUnit(const std::string& text) { unit.value = text; }

    // Cell i, or null past the end (a column may be shorter than its table).
    const IExportCell* CellAt(size_t i) const { return i < cells.size() ? cells[i].get() : nullptr; }

    std::vector<std::unique_ptr<IExportCell>> cells;
};

} // namespace OrvaExportDatas
