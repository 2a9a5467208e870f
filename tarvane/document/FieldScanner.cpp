#include "tarvane/document/FieldScanner.h"

#include <climits>
#include <cmath>

#include "platform/core/NumberText.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Past the blanks and the characters of the field that could not be used, to the next field.
const char* SkipField(const char* p)
{
    while (*p != '\0' && IsBlank(*p))
        ++p;
    while (*p != '\0' && !IsBlank(*p))
        ++p;
    return p;
}

} // namespace

bool FieldScanner::Int(int& value)
{
    if (stopped_)
        return false;
    const char* end = nullptr;
    const long long read = platform::LeadingLong(position_, &end, 10);
    if (end == position_) {
        stopped_ = true;
        return false;
    }
    position_ = end;
    if (read < INT_MIN || read > INT_MAX) {
        badNumber_ = true;
        return false;
    }
    value = static_cast<int>(read);
    ++read_;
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
    if (stopped_)
        return false;
    const char* end = nullptr;
    const double read = platform::LeadingDouble(position_, &end);
    if (end == position_) {
        stopped_ = true;
        return false;
    }
    if (!std::isfinite(read) || std::fabs(read) > kLargest) {
        // "nan(...)" and the like may stop inside the token: skip the whole field.
        position_ = SkipField(position_);
        badNumber_ = true;
        return false;
    }
    position_ = end;
    value = read;
    ++read_;
    return true;
}

bool FieldScanner::Hex(std::uint32_t& value)
{
    if (stopped_)
        return false;
    const char* end = nullptr;
    const long long read = platform::LeadingLong(position_, &end, 16);
    if (end == position_) {
        stopped_ = true;
        return false;
    }
    position_ = end;
    if (read < -static_cast<long long>(UINT32_MAX) || read > static_cast<long long>(UINT32_MAX)) {
        badNumber_ = true;
        return false;
    }
    value = static_cast<std::uint32_t>(read); // "%x" into an unsigned int, as sscanf stores it
    ++read_;
    return true;
}
