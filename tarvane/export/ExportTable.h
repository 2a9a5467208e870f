#pragma once
// The three kinds of export table and the text they write into the CSV file.
//
// A table writes a heading (title line, comment line, empty line) and then its body; every
// field is followed by ";" and every line ends with CR LF:
// - CExportTable: a titles line, a units line, then one line per row up to the longest column
//   (a column shorter than that writes ";" alone in the rows it lacks), then an empty line;
// - CExportTable2D: ";;X title;X unit", ";;" and the X values, then one line per grid row led
//   by the Y label (Y title in row 0, Y unit in row 1) and the Y value, then an empty line;
// - CExportTableValeurs: one line "title;unit;value;comment;" per value, then an empty line.
// Only columns and values whose exported flag is set are written. Builders make a table on the
// stack, fill it and hand it to CExportTableCollection::AddTable, which keeps a deep copy.

#include "tarvane/export/ExportCell.h"

#include <memory>
#include <string>
#include <vector>

namespace OrvaExportDatas {

class CExportGenericTable {
public:
    CExportGenericTable(const std::string& key, const std::string& title, const std::string& comment);
    CExportGenericTable(const CExportGenericTable&) = default;
    CExportGenericTable& operator=(const CExportGenericTable&) = default;
    virtual ~CExportGenericTable() = default;

    // Appends the table's text (heading, then body) to `out`.
    virtual void Write(std::string& out) const;
    virtual std::unique_ptr<CExportGenericTable> Clone() const = 0;
    // Headers of the columns or values the user may leave out, and back with changed flags.
    virtual void GetColumns(std::vector<CExportHeader>& headers) const = 0;
    virtual void SetColumns(const std::vector<CExportHeader>& headers) = 0;

    CExportHeader header;

protected:
    void WriteHeading(std::string& out) const;
};

class CExportTable : public CExportGenericTable {
public:
    CExportTable(const std::string& key, const std::string& title, const std::string& comment)
        : CExportGenericTable(key, title, comment)
    {
    }

    void AddColumn(const std::string& key, const std::string& title, const std::string& unit, const std::vector<double>& values);
    void AddColumn(const std::string& key, const std::string& title, const std::string& unit, const std::vector<int>& values);
    void AddColumn(const std::string& key, const std::string& title, const std::string& unit, const std::vector<std::string>& values);
    void AddColumn(const std::string& key, const std::string& title, const std::string& unit, const std::vector<ExportNumber>& values);
    void AddColumn(const CExportColumn& column) { columns.push_back(column); }
    void AddColumn(CExportColumn&& column) { columns.push_back(std::move(column)); }

    // The largest cell count of all columns, exported or not.
    size_t GetRowCount() const;

    void Write(std::string& out) const override;
    std::unique_ptr<CExportGenericTable> Clone() const override { return std::make_unique<CExportTable>(*this); }
    void GetColumns(std::vector<CExportHeader>& headers) const override;
    void SetColumns(const std::vector<CExportHeader>& headers) override;
    void Assign(const CExportTable& other);

    std::vector<CExportColumn> columns;
};

class CExportTable2D : public CExportGenericTable {
public:
    // Number axes or text axes; grid rows follow the Y values, cells in a row the X values.
    CExportTable2D(const std::string& key, const std::string& title, const std::string& comment,
                   const std::string& xTitle, const std::string& yTitle, const std::string& xUnit, const std::string& yUnit,
                   const std::vector<double>& xValues, const std::vector<double>& yValues,
                   const std::vector<std::vector<double>>& gridValues);
    CExportTable2D(const std::string& key, const std::string& title, const std::string& comment,
                   const std::string& xTitle, const std::string& yTitle, const std::string& xUnit, const std::string& yUnit,
                   const std::vector<std::string>& xValues, const std::vector<std::string>& yValues,
                   const std::vector<std::vector<double>>& gridValues);
    CExportTable2D(const CExportTable2D& other);
    CExportTable2D& operator=(const CExportTable2D&) = delete;

    void Write(std::string& out) const override;
    std::unique_ptr<CExportGenericTable> Clone() const override { return std::make_unique<CExportTable2D>(*this); }
    // The axes and the grid cannot be left out one by one.
    void GetColumns(std::vector<CExportHeader>& headers) const override { headers.clear(); }
    void SetColumns(const std::vector<CExportHeader>&) override {}

    CExportColumn xAxis;
    CExportColumn yAxis;
    std::vector<std::vector<std::unique_ptr<IExportCell>>> grid;

private:
    void SetGrid(const std::vector<std::vector<double>>& gridValues);
};

struct CExportValue : public CExportHeader {
    CExportValue() = default;
    CExportValue(const CExportValue& other) : CExportHeader(other), value(other.value ? other.value->Clone() : nullptr) {}
    CExportValue& operator=(const CExportValue& other)
    {
        if (this != &other) {
            static_cast<CExportHeader&>(*this) = other;
            value = other.value ? other.value->Clone() : nullptr;
        }
        return *this;
    }
    CExportValue(CExportValue&&) noexcept = default;
    CExportValue& operator=(CExportValue&&) noexcept = default;

    std::unique_ptr<IExportCell> value;
};

class CExportTableValeurs : public CExportGenericTable {
public:
    CExportTableValeurs(const std::string& key, const std::string& title, const std::string& comment)
        : CExportGenericTable(key, title, comment)
    {
    }

    void AddValue(const std::string& key, const std::string& title, const std::string& unit, const std::string& comment, double value);
    void AddValue(const std::string& key, const std::string& title, const std::string& unit, double value);
    void AddValue(const std::string& key, const std::string& title, const std::string& unit, const std::string& comment, const std::string& value);
    void AddValue(const std::string& key, const std::string& title, const std::string& value);

    void Write(std::string& out) const override;
    std::unique_ptr<CExportGenericTable> Clone() const override { return std::make_unique<CExportTableValeurs>(*this); }
    void GetColumns(std::vector<CExportHeader>& headers) const override;
    void SetColumns(const std::vector<CExportHeader>& headers) override;
    // Copies the header and appends the other table's values after the ones already present.
    void Assign(const CExportTableValeurs& other);

    std::vector<CExportValue> values;
};

} // namespace OrvaExportDatas
