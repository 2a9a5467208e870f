#pragma once
// Bounds-checked reading of result lists for the table builders. A result list may be shorter
// than the load cases, points or depths a table runs over; the value it lacks is none, which the
// table writes as a not-given cell (never a read past the end, never taken for a number).

#include "tarvane/export/ExportCell.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace OrvaExportDatas {

template <typename T>
ExportNumber ValueAt(const std::vector<T>& values, size_t i)
{
    return i < values.size() ? ExportNumber(static_cast<double>(values[i])) : std::nullopt;
}

inline ExportNumber ValueAt(const std::vector<std::vector<double>>& values, size_t i, size_t j)
{
    return i < values.size() ? ValueAt(values[i], j) : std::nullopt;
}

inline const std::vector<double>& RowAt(const std::vector<std::vector<double>>& values, size_t i)
{
    static const std::vector<double> none;
    return i < values.size() ? values[i] : none;
}

// The first `count` values (fewer when the list is shorter).
inline std::vector<double> Prefix(const std::vector<double>& values, size_t count)
{
    return std::vector<double>(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(std::min(count, values.size())));
}

// 1, 2, ..., n: the load-case numbers of the footing tables.
inline std::vector<int> CaseNumbers(size_t n)
{
    std::vector<int> numbers(n);
    for (size_t i = 0; i < n; ++i)
        numbers[i] = static_cast<int>(i) + 1;
    return numbers;
}

// n values of a list times a factor (1000 from MN or MPa to kN or kPa, 100 from m to cm); none past
// the end of the list.
inline std::vector<ExportNumber> Scaled(const std::vector<double>& values, size_t n, double factor)
{
    std::vector<ExportNumber> out(n);
    for (size_t i = 0; i < n && i < values.size(); ++i)
        out[i] = values[i] * factor;
    return out;
}

// The values of a list, none where `given` says the table gives no figure for that row.
template <typename Given>
std::vector<ExportNumber> GivenWhere(const std::vector<double>& values, Given given)
{
    std::vector<ExportNumber> out(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        if (given(i))
            out[i] = values[i];
    return out;
}

} // namespace OrvaExportDatas
