#include "engines/io/FormattedInput.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engines/io/FormatCursor.h"
#include "engines/io/ReadReasons.h"
#include "engines/io/VisibleText.h"

namespace engines::io {

bool InputTarget::SetInteger(long long v) const
{
    switch (kind_) {
    case Kind::Int32:
        if (v < INT_MIN || v > INT_MAX) return false;
        *static_cast<int*>(p_) = static_cast<int>(v);
        return true;
    case Kind::Int64:
        *static_cast<long long*>(p_) = v;
        return true;
    case Kind::Real8:
    case Kind::Real4:
        return SetReal(static_cast<double>(v));
    case Kind::Text:
        return false;
    }
    return false;
}

bool FitsSinglePrecision(double v)
{
    // Halfway between the largest float (0x1.fffffep127) and 2^128: a tie rounds to the even 2^128,
    // which is infinite.
    return std::fabs(v) < 0x1.ffffffp127;
}

bool InputTarget::SetReal(double v) const
{
    if (IsSingle() && !FitsSinglePrecision(v)) return false;
    if (kind_ == Kind::Real8) *static_cast<double*>(p_) = v;
    else if (kind_ == Kind::Real4) *static_cast<float*>(p_) = static_cast<float>(v);
    return true;
}

void InputTarget::SetText(std::string_view v) const
{
    if (kind_ != Kind::Text) return;
    // Into the target's own storage: a reader of many cards allocates nothing for their texts.
    std::string& target = *static_cast<std::string*>(p_);
    if (length_ == 0) {
        target.assign(v);
    } else if (v.size() >= length_) {
        // The classic rule for Aw into a text of length L.
        target.assign(v.substr(v.size() - length_));
    } else {
        target.assign(v);
        target.append(length_ - v.size(), ' ');
    }
}

std::vector<InputTarget> Flatten(InputList args)
{
    std::size_t count = 0;
    for (const InputArg& a : args) count += a.Targets().size();
    std::vector<InputTarget> targets;
    targets.reserve(count);
    for (const InputArg& a : args) targets.insert(targets.end(), a.Targets().begin(), a.Targets().end());
    return targets;
}

namespace {

// Room for a field's characters: on the stack for the usual card fields, on the heap for a
// very wide one.
class FieldBuffer {
public:
    explicit FieldBuffer(std::size_t size)
    {
        if (size > sizeof(inline_)) {
            heap_.resize(size);
            data_ = heap_.data();
        }
    }
    char* Data() { return data_; }

private:
    char inline_[128];
    std::string heap_;
    char* data_ = inline_;
};

// The field with blanks removed (BN) or turned into zeros (BZ), written to `out` (room for
// the field); its length. Leading blanks are dropped in both modes: they are zeros before
// the number, which change nothing.
std::size_t Compact(std::string_view field, bool blankZero, char* out)
{
    std::size_t start = field.find_first_not_of(' ');
    if (start == std::string_view::npos) return 0;
    std::size_t n = 0;
    for (std::size_t i = start; i < field.size(); ++i) {
        char c = field[i];
        if (c == ' ') {
            if (blankZero) out[n++] = '0';
        } else {
            out[n++] = c;
        }
    }
    return n;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A field refused, with its reason: text that is no number, or a number beyond its target.
bool NotANumber(FieldRefusal& refusal, const char* reason)
{
    refusal.reason = reason;
    refusal.beyondRange = false;
    return false;
}

bool BeyondRange(FieldRefusal& refusal, const char* reason)
{
    refusal.reason = reason;
    refusal.beyondRange = true;
    return false;
}

}  // namespace

bool ParseIntegerField(std::string_view field, bool blankZero, long long& value, std::string& reason)
{
    FieldRefusal refusal;
    if (ParseIntegerField(field, blankZero, value, refusal)) return true;
    reason = std::move(refusal.reason);
    return false;
}

bool ParseRealField(std::string_view field, int decimals, int scale, bool blankZero, double& value, std::string& reason)
{
    FieldRefusal refusal;
    if (ParseRealField(field, decimals, scale, blankZero, value, refusal)) return true;
    reason = std::move(refusal.reason);
    return false;
}

bool ParseIntegerField(std::string_view field, bool blankZero, long long& value, FieldRefusal& refusal)
{
    FieldBuffer buffer(field.size());
    std::string_view s(buffer.Data(), Compact(field, blankZero, buffer.Data()));
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == s.size()) {
        value = 0;
        return true;
    }
    unsigned long long v = 0;
    for (; i < s.size(); ++i) {
        if (!IsDigit(s[i])) {
            return NotANumber(refusal, "is not a whole number");
        }
        v = v * 10 + static_cast<unsigned>(s[i] - '0');
        if (v > static_cast<unsigned long long>(LLONG_MAX)) {
            return BeyondRange(refusal, "is too large");
        }
    }
    value = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
    return true;
}

bool ParseRealField(std::string_view field, int decimals, int scale, bool blankZero, double& value, FieldRefusal& refusal)
{
    // The digits go to the front of the same buffer, behind the compacted text, followed by
    // room for "e" and the power.
    FieldBuffer buffer(2 * field.size() + 32);
    std::string_view s(buffer.Data(), Compact(field, blankZero, buffer.Data()));
    char* const digitsStart = buffer.Data() + s.size();
    std::size_t digitCount = 0;
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    bool point = false;
    int afterPoint = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (IsDigit(c)) {
            digitsStart[digitCount++] = c;
            if (point) ++afterPoint;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    bool hasExponent = false;
    long long exponent = 0;
    if (i < s.size()) {
        char c = s[i];
        if (c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q') {
            ++i;
            hasExponent = true;
        } else if (c == '+' || c == '-') {
            hasExponent = true;  // 1.5-3 means 1.5E-3
        } else {
            return NotANumber(refusal, "is not a number");
        }
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
        // An exponent letter or sign needs its digits: "1e" and "1e+" are damaged fields, not 1.
        if (i == s.size()) {
            return NotANumber(refusal, "is not a number");
        }
        for (; i < s.size(); ++i) {
            if (!IsDigit(s[i])) {
                return NotANumber(refusal, "is not a number");
            }
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
        }
        if (expNegative) exponent = -exponent;
    }
    std::string_view digits(digitsStart, digitCount);
    if (digits.empty()) {
        if (hasExponent || (point && s.size() > 1 + (s[0] == '+' || s[0] == '-' ? 1u : 0u))) {
            return NotANumber(refusal, "is not a number");
        }
        // Blank, a sign alone or a point alone: zero.
        value = negative ? -0.0 : 0.0;
        return true;
    }
    // value = digits x 10^power, computed by one correctly rounded conversion.
    long long power = point ? -afterPoint : -decimals;
    if (hasExponent) power += exponent;
    else power -= scale;
    std::size_t nz = digits.find_first_not_of('0');
    if (nz == std::string_view::npos) {
        value = negative ? -0.0 : 0.0;
        return true;
    }
    digits.remove_prefix(nz);
    long long magnitude = power + static_cast<long long>(digits.size());  // |value| ~ 10^magnitude
    if (magnitude > 330) {
        return BeyondRange(refusal, "is too large");
    }
    if (magnitude < -330) {
        value = negative ? -0.0 : 0.0;
        return true;
    }
    // At most 15 digits and a power of ten within 10^22: the digits and the power are both
    // exact doubles, so one multiplication or division rounds the value correctly, as the
    // conversion below would (the cards' fields are nearly all of this kind).
    if (digits.size() <= 15 && power >= -22 && power <= 22) {
        static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        std::uint64_t whole = 0;
        for (char c : digits) whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
        const double v = static_cast<double>(whole);
        const double scaled = power >= 0 ? v * kPow10[power] : v / kPow10[-power];
        value = negative ? -scaled : scaled;
        return true;
    }
    // digits, "e", power: written in place after the digits.
    char* end = digitsStart + digitCount;
    *end++ = 'e';
    end = std::to_chars(end, end + 24, power).ptr;
    const char* text = digitsStart + nz;
    double v = 0.0;
    auto r = std::from_chars(text, end, v);
    if (r.ec == std::errc::result_out_of_range) {
        if (magnitude > 0) {
            return BeyondRange(refusal, "is too large");
        }
        v = 0.0;  // below the smallest double
    } else if (r.ec != std::errc() || !std::isfinite(v)) {
        return BeyondRange(refusal, "is too large");
    }
    value = negative ? -v : v;
    return true;
}

bool StoreNumber(const InputTarget& target, std::string_view field, bool wholeNumber, int decimals, int scale,
                 bool blankZero, FieldRefusal& refusal, ReadStatus& st)
{
    bool ok = false;
    if (wholeNumber) {
        long long v = 0;
        ok = ParseIntegerField(field, blankZero, v, refusal);
        if (ok && !target.SetInteger(v)) {
            ok = false;
            refusal = {"is out of range", true};
        }
    } else {
        double v = 0.0;
        ok = ParseRealField(field, decimals, scale, blankZero, v, refusal);
        if (ok && !target.SetReal(v)) {
            ok = false;
            refusal = {"is beyond single precision (3.4E+38)", true};
            st.beyondSingle = true;
        }
    }
    if (!ok) st.beyondRange = refusal.beyondRange;
    return ok;
}

namespace {

std::string Describe(const ReadStatus& st)
{
    std::string where = "line " + std::to_string(st.line);
    if (st.width > 0) {
        where += ", columns " + std::to_string(st.column) + "-" + std::to_string(st.column + st.width - 1);
    }
    return where;
}

}  // namespace

std::string TextOutsideColumns(std::string_view record, std::span<const std::pair<std::size_t, std::size_t>> read)
{
    std::string unread;
    std::size_t at = 0;
    auto piece = [&](std::size_t from, std::size_t to) {
        to = std::min(to, record.size());
        if (from >= to) return;
        const std::string_view p = record.substr(from, to - from);
        const std::size_t first = p.find_first_not_of(" \t");
        if (first == std::string_view::npos) return;
        const std::size_t last = p.find_last_not_of(" \t");
        if (!unread.empty()) unread += ' ';
        unread.append(p.substr(first, last - first + 1));
    };
    for (const auto& [from, to] : read) {
        piece(at, from);
        at = std::max(at, to);
    }
    piece(at, record.size());
    return unread;
}

namespace {

// The columns of a record that fields read, to tell what the record holds outside them.
class ReadColumns {
public:
    ReadColumns()
    {
        spans().clear();
        sorted_ = true;
    }
    void Add(std::size_t from, std::size_t to)
    {
        auto& s = spans();
        if (!s.empty() && from < s.back().first) sorted_ = false;
        s.emplace_back(from, to);
    }
    // What `record` holds outside the columns read (each piece trimmed, pieces joined by a blank);
    // empty when that is only blanks. The columns are forgotten for the next record.
    std::string Unread(std::string_view record)
    {
        auto& s = spans();
        if (!sorted_) std::sort(s.begin(), s.end());
        std::string unread = TextOutsideColumns(record, s);
        s.clear();
        sorted_ = true;
        return unread;
    }

private:
    static std::vector<std::pair<std::size_t, std::size_t>>& spans()
    {
        thread_local std::vector<std::pair<std::size_t, std::size_t>> s;
        return s;
    }
    bool sorted_ = true;
};

ReadStatus ReadTargets(RecordSource& source, const Format& format, std::span<const InputTarget> targets)
{
    ReadStatus st;
    std::string_view record;
    if (!source.Next(record)) {
        st.code = ReadStatus::Code::EndOfFile;
        st.line = source.LineNumber() + 1;
        st.item = targets.empty() ? 0 : 1;
        st.message = "line " + std::to_string(st.line) + ": unexpected end of file";
        return st;
    }
    FormatCursor cursor(format);
    std::size_t pos = 0;
    std::size_t next = 0;
    int scale = 0;
    bool blankZero = false;
    thread_local std::string padded;  // a field beyond the end of the record, blank-padded
    FieldRefusal refusal;
    ReadColumns columns;
    // What the first record that holds text outside its fields read holds there.
    int unreadLine = 0;
    std::string unread;
    auto noteUnread = [&] {
        std::string rest = columns.Unread(record);
        if (unreadLine == 0 && !rest.empty()) {
            unreadLine = source.LineNumber();
            unread = std::move(rest);
        }
    };
    auto nextRecord = [&]() -> bool {
        noteUnread();
        pos = 0;
        if (source.Next(record)) return true;
        st.code = ReadStatus::Code::EndOfFile;
        st.line = source.LineNumber() + 1;
        st.column = 0;
        st.width = 0;
        st.item = next < targets.size() ? static_cast<int>(next) + 1 : 0;
        st.message = "line " + std::to_string(st.line) + ": unexpected end of file";
        return false;
    };
    for (;;) {
        const FormatItem* item = cursor.Next();
        if (!item) {
            if (next >= targets.size()) break;
            if (!format.HasDataItems()) {
                st.code = ReadStatus::Code::Mismatch;
                st.line = source.LineNumber();
                st.message = "format " + format.Text() + " has no field to read into";
                return st;
            }
            if (!nextRecord()) return st;
            cursor.Revert();
            continue;
        }
        if (IsDataEdit(item->kind)) {
            if (next >= targets.size()) break;
            const InputTarget& target = targets[next++];
            std::size_t w = item->width < 0 ? target.Length() : static_cast<std::size_t>(item->width);
            // The field as a view of the record when the record covers it, else padded with
            // blanks in `padded`.
            std::string_view field;
            if (pos < record.size() && record.size() - pos >= w) {
                field = record.substr(pos, w);
            } else {
                padded.assign(pos < record.size() ? record.substr(pos, w) : std::string_view());
                padded.append(w - padded.size(), ' ');
                field = padded;
            }
            st.line = source.LineNumber();
            st.column = static_cast<int>(pos) + 1;
            st.width = static_cast<int>(w);
            st.item = static_cast<int>(next);
            columns.Add(pos, pos + w);
            pos += w;
            if (item->kind == EditKind::Alpha) {
                if (target.GetKind() != InputTarget::Kind::Text) {
                    st.code = ReadStatus::Code::Mismatch;
                    st.message = Describe(st) + ": a text field read into a number";
                    return st;
                }
                target.SetText(field);
                continue;
            }
            if (target.GetKind() == InputTarget::Kind::Text) {
                st.code = ReadStatus::Code::Mismatch;
                st.message = Describe(st) + ": a number field read into a text";
                return st;
            }
            const bool wholeNumber = item->kind == EditKind::Integer;
            if (!wholeNumber && target.IsInteger()) {
                st.code = ReadStatus::Code::Mismatch;
                st.message = Describe(st) + ": a real field read into a whole number";
                return st;
            }
            if (!StoreNumber(target, field, wholeNumber, item->digits < 0 ? 0 : item->digits, scale, blankZero, refusal,
                             st)) {
                st.code = ReadStatus::Code::BadField;
                st.field = std::string(field);
                st.message = Describe(st) + ": \"" + VisibleText(st.field) + "\" " + refusal.reason;
                return st;
            }
            continue;
        }
        bool stop = false;
        switch (item->kind) {
        case EditKind::Literal:
            pos += item->text.size();
            break;
        case EditKind::SkipRight:
            pos += static_cast<std::size_t>(item->value);
            break;
        case EditKind::SkipLeft:
        case EditKind::Column:
            pos = TabPosition(*item, pos);
            break;
        case EditKind::Slash:
            if (!nextRecord()) return st;
            break;
        case EditKind::Colon:
            stop = next >= targets.size();
            break;
        case EditKind::Scale:
            scale = item->value;
            break;
        case EditKind::BlankNull:
            blankZero = false;
            break;
        case EditKind::BlankZero:
            blankZero = true;
            break;
        default:
            break;
        }
        if (stop) break;
    }
    noteUnread();
    st = ReadStatus();
    st.line = source.LineNumber();
    st.unreadLine = unreadLine;
    st.unread = std::move(unread);
    return st;
}

}  // namespace

ReadStatus ReadFormatted(RecordSource& source, const Format& format, const std::vector<InputTarget>& targets)
{
    return ReadTargets(source, format, targets);
}

ReadStatus ReadFormatted(RecordSource& source, const Format& format, InputList args)
{
    if (args.size() == 1) return ReadTargets(source, format, args.begin()->Targets());
    // The targets in one row, in storage this thread keeps from one card to the next.
    thread_local std::vector<InputTarget> targets;
    targets.clear();
    for (const InputArg& a : args) {
        for (const InputTarget& t : a.Targets()) targets.push_back(t);
    }
    return ReadTargets(source, format, targets);
}

}  // namespace engines::io
