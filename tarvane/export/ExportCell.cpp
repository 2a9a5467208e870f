/*
 * Wraps plain values in typed cells and formats the numeric ones without consulting a locale. The
 * column constructors make one cell per value, and an absent optional becomes a not-given cell, so
 * such a gap stays distinguishable from a NaN although both print as an empty field. A column owns
 * its cells through unique_ptr, so copying one clones each cell through the interface.
 */
#include "tarvane/export/ExportCell.h"

#include <charconv>
#include <cmath>

namespace OrvaExportDatas {

std::string ExportNumberText(double value)
{
    // Both non-finite cases must return before to_chars, which would write "nan" or "inf" instead.
    if (std::isnan(value))
        return std::string();
    if (std::isinf(value))
        return value > 0 ? "Inf." : "-Inf.";
    // std::to_chars with a precision writes exactly what printf's "%g" writes in the C locale,
    // and never looks at a locale.
    // A negative zero (the eccentricity -M/V of a centred load) is written "0": a zero has no sign.
    if (value == 0.0)
        value = 0.0;
    // The longest text at six digits has 13 characters, as in "-1.23457e-308", so the buffer
    // cannot run out.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    // to_chars writes no terminating zero; the length comes from result.ptr.
    return std::string(buffer, result.ptr);
}

std::string CExportCell<int>::ToString() const
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::unique_ptr<IExportCell> MakeExportCell(const std::string& text)
{
    return std::make_unique<CExportCell<std::string>>(text);
}

std::unique_ptr<IExportCell> MakeExportCell(const ExportNumber& number)
{
    if (!number)
        return std::make_unique<CExportNotGivenCell>();
    return std::make_unique<CExportCell<double>>(*number);
}

namespace {

template <typename T>
void AppendCells(std::vector<std::unique_ptr<IExportCell>>& cells, const std::vector<T>& values)
{
    cells.reserve(values.size());
    for (const T& v : values)
        cells.push_back(std::make_unique<CExportCell<T>>(v));
}

} // namespace

CExportColumn::CExportColumn(const std::string& k, const std::string& t, const std::string& u, const std::vector<double>& values)
{
    key = k;
    title.value = t;
    unit.value = u;
    AppendCells(cells, values);
}

CExportColumn::CExportColumn(const std::string& k, const std::string& t, const std::string& u, const std::vector<int>& values)
{
    key = k;
    title.value = t;
    unit.value = u;
    AppendCells(cells, values);
}

CExportColumn::CExportColumn(const std::string& k, const std::string& t, const std::string& u, const std::vector<std::string>& values)
{
    key = k;
    title.value = t;
    unit.value = u;
    AppendCells(cells, values);
}

CExportColumn::CExportColumn(const std::string& k, const std::string& t, const std::string& u,
                             const std::vector<ExportNumber>& values)
{
    key = k;
    title.value = t;
    unit.value = u;
    cells.reserve(values.size());
    // AppendCells cannot serve here, as CExportCell has no specialisation for an optional.
    for (const ExportNumber& v : values)
        cells.push_back(MakeExportCell(v));
}

CExportColumn::CExportColumn(const CExportColumn& other) : CExportHeader(other)
{
    cells.reserve(other.cells.size());
    for (const auto& c : other.cells)
        cells.push_back(c->Clone());
}

CExportColumn& CExportColumn::operator=(const CExportColumn& other)
{
    if (this == &other)
        return *this;
    // Cloning into a local list first keeps the present cells if a clone throws.
    std::vector<std::unique_ptr<IExportCell>> copy;
    copy.reserve(other.cells.size());
    for (const auto& c : other.cells)
        copy.push_back(c->Clone());
    cells = std::move(copy);
    // The cast selects the header's own assignment; a plain *this = other would call this operator
    // again without end.
    static_cast<CExportHeader&>(*this) = other;
    return *this;
}

void CExportColumn::Clear()
{
    cells.clear();
    unit.value.clear();
    title.value.clear();
    key.clear();
}

} // namespace OrvaExportDatas
