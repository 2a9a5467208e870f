#include "tarvane/document/FieldScanner.h"

#include <array>
#include <charconv>
#include <climits>
#include <cmath>

#include "platform/core/NumberText.h"

namespace {

constexpr bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// By byte: 1 for a blank, 2 for the end of the text; the fields of a file's every line are cut
// with one look-up per character.
constexpr std::array<unsigned char, 256> kCharKinds = [] {
    std::array<unsigned char, 256> kinds{};
    for (int c = 0; c < 256; ++c)
        kinds[static_cast<std::size_t>(c)] = IsBlank(static_cast<char>(c)) ? 1 : 0;
    kinds[0] = 2;
    return kinds;
}();

unsigned char KindOf(char c)
{
    return kCharKinds[static_cast<unsigned char>(c)];
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The C library accepts a '+' before a number, std::from_chars does not: skip it when a digit or
// a point follows (a second sign after it is no number).
const char* SkipPlus(const char* first, const char* last)
{
    if (last - first >= 2 && *first == '+' && (IsDigit(first[1]) || first[1] == '.'))
        return first + 1;
    return first;
}

// The field that starts at the first non-blank from `p`: [first, last), or false at the end of the text
// (`first` then at the end).
bool FieldFrom(const char* p, const char*& first, const char*& last)
{
    while (KindOf(*p) == 1)
        ++p;
    first = p;
    if (*p == '\0')
        return false;
    while (KindOf(*p) == 0)
        ++p;
    last = p;
    return true;
}

} // namespace

bool FieldScanner::NextField(const char*& first, const char*& last)
{
    ++asked_;
    if (stopped_)
        return false;
    if (!FieldFrom(position_, first, last)) {
        position_ = first;
        stopped_ = true;
        return false;
    }
    position_ = last;
    ++fields_;
    lastFirst_ = first;
    lastLast_ = last;
    return true;
}

bool FieldScanner::Skip()
{
    const char* first = nullptr;
    const char* last = nullptr;
    return NextField(first, last);
}

int FieldScanner::Rest(std::string_view& first) const
{
    first = {};
    if (stopped_)
        return 0;
    int count = 0;
    const char* start = nullptr;
    for (const char* p = position_; FieldFrom(p, start, p); ++count)
        if (count == 0)
            first = std::string_view(start, static_cast<std::size_t>(p - start));
    return count;
}

bool FieldScanner::Refuse(const char* first, const char* last, bool beyond)
{
    bad_.push_back({fields_, std::string(first, last), beyond});
    return false;
}

bool FieldScanner::Int(int& value)
{
    const char* first = nullptr;
    const char* last = nullptr;
    if (!NextField(first, last))
        return false;
    const char* const field = first;
    first = SkipPlus(first, last);
    long long read = 0;
    const auto [end, ec] = std::from_chars(first, last, read, 10);
    if (end != last || (ec != std::errc() && ec != std::errc::result_out_of_range))
        return Refuse(field, last, false);
    if (ec != std::errc() || read < INT_MIN || read > INT_MAX)
        return Refuse(field, last, true);
    value = static_cast<int>(read);
    return true;
}

bool FieldScanner::Bool(bool& value)
{
    int read = 0;
    if (!Int(read))
        return false;
    value = read != 0;
    return true;
}

bool FieldScanner::Double(double& value)
{
    const char* first = nullptr;
    const char* last = nullptr;
    if (!NextField(first, last))
        return false;
    const char* const field = first;
    first = SkipPlus(first, last);
    double read = 0.0;
    const auto [end, ec] = std::from_chars(first, last, read, std::chars_format::general);
    if (end != last || (ec != std::errc() && ec != std::errc::result_out_of_range))
        return Refuse(field, last, false);
    // Out of range is a number too large, or one too small for a double, which is 0 (or a
    // subnormal) as the C library reads it.
    if (ec == std::errc::result_out_of_range && !platform::ParseDouble(std::string_view(first, last - first), read))
        return Refuse(field, last, true);
    if (!std::isfinite(read) || std::fabs(read) > kLargest)
        return Refuse(field, last, true);
    value = read;
    return true;
}

bool FieldScanner::Hex(std::uint32_t& value)
{
    const char* first = nullptr;
    const char* last = nullptr;
    if (!NextField(first, last))
        return false;
    const char* const field = first;
    // "%x" takes a sign and a "0x" before the digits.
    bool negative = false;
    if (first != last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X'))
        first += 2;
    unsigned long long read = 0;
    const auto [end, ec] = std::from_chars(first, last, read, 16);
    if (first == last || end != last || (ec != std::errc() && ec != std::errc::result_out_of_range))
        return Refuse(field, last, false);
    if (ec != std::errc() || read > UINT32_MAX)
        return Refuse(field, last, true);
    // A negative value is stored as sscanf stores it in an unsigned int: modulo 2^32.
    value = negative ? static_cast<std::uint32_t>(0u - static_cast<std::uint32_t>(read)) : static_cast<std::uint32_t>(read);
    return true;
}
