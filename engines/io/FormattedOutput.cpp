#include "engines/io/FormattedOutput.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engines/io/FormatCursor.h"

namespace engines::io {

namespace {

std::string Stars(int w) { return std::string(static_cast<std::size_t>(w > 0 ? w : 1), '*'); }

// Right-aligns s in w columns; asterisks when it does not fit; w = 0 keeps s as it is.
std::string Fit(const std::string& s, int w)
{
    if (w == 0) return s;
    if (static_cast<int>(s.size()) > w) return Stars(w);
    return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

// Sign text of a value: "-" for negative values (negative zero only when asked), "+" with SP.
std::string SignOf(double v, const NumberStyle& style)
{
    bool negative = std::signbit(v) && (v != 0.0 || style.signedZero);
    if (negative) return "-";
    return style.plusSign ? "+" : "";
}

// Infinity and NaN as the field allows.
std::string NonFinite(double v, int w, const NumberStyle& style)
{
    std::string s;
    if (std::isnan(v)) {
        s = "NaN";
    } else {
        std::string sign = v < 0 ? "-" : (style.plusSign ? "+" : "");
        s = sign + "Infinity";
        if (w != 0 && static_cast<int>(s.size()) > w) s = sign + "Inf";
    }
    return Fit(s, w);
}

// Decimal digits of a > 0 from to_chars: the digits of its mantissa and x with a = 0.ddd x 10^x.
void Expand(double a, int precision, std::string& digits, int& x)
{
    std::string buf(static_cast<std::size_t>(precision) + 32, '\0');
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::scientific, precision);
    std::string_view s(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
    std::size_t epos = s.find('e');
    digits.clear();
    for (std::size_t i = 0; i < epos; ++i) {
        if (s[i] != '.') digits += s[i];
    }
    int e10 = 0;
    std::from_chars(s.data() + epos + 1 + (s[epos + 1] == '+' ? 1 : 0), s.data() + s.size(), e10);
    x = e10 + 1;
}

// |v| rounded to n >= 0 significant digits, halves away from zero as a hand calculation
// rounds (0.125 in F5.2 gives 0.13): the n digits and x with |v| ~ 0.d1..dn x 10^x. When the
// rounding carries into a new decade the digits are "10..0" and x grows by one. v finite,
// non-zero.
void Significant(double v, int n, std::string& digits, int& exponent)
{
    double a = std::fabs(v);
    std::string all;
    int x = 0;
    Expand(a, n + 19, all, x);
    std::string head = all.substr(0, static_cast<std::size_t>(n));
    std::string_view tail = std::string_view(all).substr(static_cast<std::size_t>(n));
    bool up = tail[0] > '5';
    if (tail[0] == '5') {
        if (tail.find_first_not_of('0', 1) != std::string_view::npos) {
            up = true;
        } else {
            // Possibly an exact half: decide on the exact expansion (a double has at most
            // 767 significant digits).
            std::string exact;
            int ex = 0;
            Expand(a, 780, exact, ex);
            up = exact[static_cast<std::size_t>(n)] >= '5';
        }
    } else if (tail[0] == '4' && tail.find_first_not_of('9', 1) == std::string_view::npos) {
        std::string exact;
        int ex = 0;
        Expand(a, 780, exact, ex);
        up = exact[static_cast<std::size_t>(n)] >= '5';
    }
    if (up) {
        int i = n - 1;
        while (i >= 0 && head[static_cast<std::size_t>(i)] == '9') head[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++head[static_cast<std::size_t>(i)];
        } else {
            head = "1" + std::string(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '0');
            ++x;
        }
    }
    digits = head;
    exponent = x;
}

// |v| x 10^shift in fixed form with d decimals ("123.45", "0.50", "4" for d = 0).
std::string FixedDigits(double v, int d, int shift = 0)
{
    std::string fp;
    std::string ip = "0";
    if (v != 0.0) {
        std::string probe;
        int x = 0;
        Expand(std::fabs(v), 0, probe, x);  // only the magnitude
        x += shift;
        int n = x + d;
        if (n >= 0) {
            std::string head;
            int hx = 0;
            Significant(v, n, head, hx);
            hx += shift;
            // The probe rounds too: when it was one decade high, take one digit less.
            if (hx + d != static_cast<int>(head.size())) {
                int n2 = n + (hx - x);
                if (n2 >= 0) {
                    Significant(v, n2, head, hx);
                    hx += shift;
                }
            }
            while (static_cast<int>(head.size()) < hx + d) head += '0';
            if (hx > 0) {
                ip = head.substr(0, static_cast<std::size_t>(hx));
                fp = head.substr(static_cast<std::size_t>(hx));
            } else {
                fp = std::string(static_cast<std::size_t>(-hx), '0') + head;
            }
            std::size_t nz = ip.find_first_not_of('0');
            ip = nz == std::string::npos ? "0" : ip.substr(nz);
        }
    }
    if (fp.size() < static_cast<std::size_t>(d)) fp.append(static_cast<std::size_t>(d) - fp.size(), '0');
    fp = fp.substr(0, static_cast<std::size_t>(d));
    return d > 0 ? ip + "." + fp : ip;
}

// The exponent part: letter, sign, digits. Empty when it does not fit.
std::string ExponentText(int x, int e, char letter)
{
    int mag = std::abs(x);
    char sign = x < 0 ? '-' : '+';
    std::string digits = std::to_string(mag);
    if (e < 0) {
        if (mag <= 99) return std::string(1, letter) + sign + (mag < 10 ? "0" : "") + digits;
        if (mag <= 999) return std::string(1, sign) + digits;
        return {};
    }
    if (static_cast<int>(digits.size()) > e) return {};
    return std::string(1, letter) + sign + std::string(static_cast<std::size_t>(e) - digits.size(), '0') + digits;
}

// Joins sign, mantissa and exponent, dropping the optional leading zero when there is no room.
std::string Assemble(const std::string& sign, std::string mantissa, const std::string& exponent, int w)
{
    std::string s = sign + mantissa + exponent;
    if (w != 0 && static_cast<int>(s.size()) > w && mantissa.size() > 1 && mantissa[0] == '0' && mantissa[1] == '.') {
        s = sign + mantissa.substr(1) + exponent;
    }
    if (w == 0 && mantissa.size() > 1 && mantissa[0] == '0' && mantissa[1] == '.') {
        // The shortest form keeps the zero, as most listings show it.
    }
    return Fit(s, w);
}

}  // namespace

std::string FormatInteger(long long value, int w, int m, const NumberStyle& style)
{
    std::string digits = value == 0 && m == 0 ? std::string() : std::to_string(value < 0 ? -(value + 1) + 1ULL : static_cast<unsigned long long>(value));
    if (m > 0 && static_cast<int>(digits.size()) < m) digits = std::string(static_cast<std::size_t>(m) - digits.size(), '0') + digits;
    std::string sign = value < 0 ? "-" : (style.plusSign ? "+" : "");
    if (digits.empty()) sign.clear();
    return Fit(sign + digits, w);
}

std::string FormatFixed(double value, int w, int d, int scale, const NumberStyle& style)
{
    if (!std::isfinite(value)) return NonFinite(value, w, style);
    if (d < 0) d = 0;
    std::string body = FixedDigits(value, d, scale);
    if (d == 0) body += ".";
    return Assemble(SignOf(value, style), body, "", w);
}

std::string FormatExponent(double value, int w, int d, int e, int scale, char letter, const NumberStyle& style)
{
    if (!std::isfinite(value)) return NonFinite(value, w, style);
    if (d < 0) d = 0;
    int k = scale;
    if (k != 0 && !((-d < k && k <= 0) || (0 < k && k < d + 2))) return Stars(w);
    int n = k <= 0 ? d + k : d + 1;
    if (n < 1) n = 1;
    std::string digits;
    int x = 0;
    if (value == 0.0) {
        digits.assign(static_cast<std::size_t>(n), '0');
        x = k;  // printed exponent 0
    } else {
        Significant(value, n, digits, x);
    }
    std::string mantissa;
    if (k <= 0) {
        mantissa = "0." + std::string(static_cast<std::size_t>(-k), '0') + (d + k > 0 ? digits : std::string());
    } else {
        mantissa = digits.substr(0, static_cast<std::size_t>(k)) + "." + digits.substr(static_cast<std::size_t>(k));
    }
    std::string exponent = ExponentText(x - k, e, letter);
    if (exponent.empty()) return Stars(w);
    return Assemble(SignOf(value, style), mantissa, exponent, w);
}

std::string FormatEngineering(double value, int w, int d, int e, const NumberStyle& style)
{
    if (!std::isfinite(value)) return NonFinite(value, w, style);
    if (d < 0) d = 0;
    std::string digits;
    int x = 0;  // |v| = 0.ddd x 10^x
    int t = 1;  // integer digits of the mantissa
    if (value == 0.0) {
        digits.assign(static_cast<std::size_t>(d + 1), '0');
        x = 1;
    } else {
        Significant(value, 17, digits, x);
        for (int pass = 0; pass < 3; ++pass) {
            int p = x - 1;  // |v| = d.ddd x 10^p
            t = ((p % 3) + 3) % 3 + 1;
            int nx = 0;
            Significant(value, t + d, digits, nx);
            if (nx == x) break;
            x = nx;  // rounding carried into a new decade
        }
    }
    int p = x - 1;
    int shown = value == 0.0 ? 0 : p - (t - 1);
    std::string mantissa = digits.substr(0, static_cast<std::size_t>(t)) + "." + digits.substr(static_cast<std::size_t>(t));
    std::string exponent = ExponentText(shown, e, 'E');
    if (exponent.empty()) return Stars(w);
    return Assemble(SignOf(value, style), mantissa, exponent, w);
}

std::string FormatScientific(double value, int w, int d, int e, const NumberStyle& style)
{
    if (!std::isfinite(value)) return NonFinite(value, w, style);
    if (d < 0) d = 0;
    std::string digits;
    int x = 1;
    if (value == 0.0) digits.assign(static_cast<std::size_t>(d + 1), '0');
    else Significant(value, d + 1, digits, x);
    std::string mantissa = digits.substr(0, 1) + "." + digits.substr(1);
    std::string exponent = ExponentText(value == 0.0 ? 0 : x - 1, e, 'E');
    if (exponent.empty()) return Stars(w);
    return Assemble(SignOf(value, style), mantissa, exponent, w);
}

std::string FormatGeneral(double value, int w, int d, int e, int scale, const NumberStyle& style)
{
    if (!std::isfinite(value)) return NonFinite(value, w, style);
    int n = e < 0 ? 4 : e + 2;
    int fw = w == 0 ? 0 : w - n;
    std::string blanks(static_cast<std::size_t>(w == 0 ? 0 : n), ' ');
    if (d <= 0) return FormatExponent(value, w, d, e, scale, 'E', style);
    if (value == 0.0) {
        if (w != 0 && fw <= 0) return Stars(w);
        return FormatFixed(value, fw, d - 1, 0, style) + blanks;
    }
    std::string digits;
    int x = 0;
    Significant(value, d, digits, x);
    int i = x;  // 10^(i-1) <= rounded |v| < 10^i
    if (i < 0 || i > d) return FormatExponent(value, w, d, e, scale, 'E', style);
    if (w != 0 && fw <= 0) return Stars(w);
    return FormatFixed(value, fw, d - i, 0, style) + blanks;
}

std::string FormatAlpha(std::string_view text, int w)
{
    if (w < 0) return std::string(text);
    if (static_cast<int>(text.size()) >= w) return std::string(text.substr(0, static_cast<std::size_t>(w)));
    return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + std::string(text);
}

std::vector<Value> Flatten(OutputList args)
{
    std::vector<Value> values;
    for (const OutputArg& a : args) values.insert(values.end(), a.Values().begin(), a.Values().end());
    return values;
}

namespace {

// Formats one value by one data descriptor; false when the value does not suit it.
bool Field(const FormatItem& item, const Value& v, int scale, const NumberStyle& style, std::string& out)
{
    int w = item.width;
    bool isText = v.GetKind() == Value::Kind::Text;
    switch (item.kind) {
    case EditKind::Integer:
        if (v.GetKind() != Value::Kind::Integer) break;
        out = FormatInteger(v.Integer(), w, item.digits, style);
        return true;
    case EditKind::Fixed:
        if (isText) break;
        out = FormatFixed(v.Real(), w, item.digits, scale, style);
        return true;
    case EditKind::Exponent:
        if (isText) break;
        out = FormatExponent(v.Real(), w, item.digits, item.exponentDigits, scale, item.letter, style);
        return true;
    case EditKind::Engineering:
        if (isText) break;
        out = FormatEngineering(v.Real(), w, item.digits, item.exponentDigits, style);
        return true;
    case EditKind::Scientific:
        if (isText) break;
        out = FormatScientific(v.Real(), w, item.digits, item.exponentDigits, style);
        return true;
    case EditKind::General:
        if (isText) out = FormatAlpha(v.Text(), w);
        else if (v.GetKind() == Value::Kind::Integer) out = FormatInteger(v.Integer(), w, -1, style);
        else out = FormatGeneral(v.Real(), w, item.digits, item.exponentDigits, scale, style);
        return true;
    case EditKind::Alpha:
        if (!isText) break;
        out = FormatAlpha(v.Text(), w);
        return true;
    default:
        break;
    }
    out = Stars(w < 0 ? 1 : w);
    return false;
}

void Place(std::string& record, std::size_t& pos, std::string_view text)
{
    if (record.size() < pos) record.append(pos - record.size(), ' ');
    std::size_t overlap = std::min(text.size(), record.size() - pos);
    record.replace(pos, overlap, text.substr(0, overlap));
    record.append(text.substr(overlap));
    pos += text.size();
}

}  // namespace

bool WriteFormatted(RecordSink& sink, const Format& format, const std::vector<Value>& values, const NumberStyle& baseStyle)
{
    FormatCursor cursor(format);
    NumberStyle style = baseStyle;
    std::string record;
    std::size_t pos = 0;
    std::size_t next = 0;
    int scale = 0;
    bool ok = true;
    for (;;) {
        const FormatItem* item = cursor.Next();
        if (!item) {
            if (next >= values.size()) break;
            if (!format.HasDataItems()) {
                ok = false;
                break;
            }
            sink.Put(record);
            record.clear();
            pos = 0;
            cursor.Revert();
            continue;
        }
        if (IsDataEdit(item->kind)) {
            if (next >= values.size()) break;
            std::string text;
            if (!Field(*item, values[next++], scale, style, text)) ok = false;
            Place(record, pos, text);
            continue;
        }
        bool stop = false;
        switch (item->kind) {
        case EditKind::Literal:
            Place(record, pos, item->text);
            break;
        case EditKind::SkipRight:
            // The blanks are written, so a trailing nX extends the record.
            pos += static_cast<std::size_t>(item->value);
            if (record.size() < pos) record.append(pos - record.size(), ' ');
            break;
        case EditKind::SkipLeft:
        case EditKind::Column:
            pos = TabPosition(*item, pos);
            break;
        case EditKind::Slash:
            sink.Put(record);
            record.clear();
            pos = 0;
            break;
        case EditKind::Colon:
            stop = next >= values.size();
            break;
        case EditKind::Scale:
            scale = item->value;
            break;
        case EditKind::SignPlus:
            style.plusSign = true;
            break;
        case EditKind::SignDefault:
            style.plusSign = baseStyle.plusSign;
            break;
        default:
            break;
        }
        if (stop) break;
    }
    sink.Put(record);
    return ok;
}

bool WriteFormatted(RecordSink& sink, const Format& format, OutputList args, const NumberStyle& style)
{
    return WriteFormatted(sink, format, Flatten(args), style);
}

std::vector<std::string> FormatRecords(const Format& format, OutputList args, const NumberStyle& style)
{
    RecordList list;
    WriteFormatted(list, format, Flatten(args), style);
    return std::move(list.records);
}

std::string FormatLine(const Format& format, OutputList args, const NumberStyle& style)
{
    std::vector<std::string> records = FormatRecords(format, args, style);
    return records.empty() ? std::string() : records.front();
}

}  // namespace engines::io
