#pragma once
// Bounds-checked reading of result lists for the table builders. A result list may be shorter
// than the load cases, points or depths a table runs over; the missing value is NaN, which an
// export cell writes as an empty field (never a read past the end).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace OrvaExportDatas {

constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

template <typename T>
double ValueAt(const std::vector<T>& values, size_t i)
{
    return i < values.size() ? static_cast<double>(values[i]) : kMissing;
}

inline double ValueAt(const std::vector<std::vector<double>>& values, size_t i, size_t j)
{
    return i < values.size() ? ValueAt(values[i], j) : kMissing;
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

// n values of a list times a factor (1000 from MN or MPa to kN or kPa, 100 from m to cm).
inline std::vector<double> Scaled(const std::vector<double>& values, size_t n, double factor)
{
    std::vector<double> out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = ValueAt(values, i) * factor;
    return out;
}

} // namespace OrvaExportDatas
