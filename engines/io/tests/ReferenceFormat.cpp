// The edit-descriptor fields written the plain way, as a reference for the fast formatter:
// every number is expanded to all the digits of its binary value (to_chars at 780 digits)
// and rounded by hand, half away from zero, on that exact expansion.
#include "engines/io/tests/ReferenceFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engines::io::reference {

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
    std::string all;
    int x = 0;
    Expand(std::fabs(v), 780, all, x);  // every digit of the binary value
    std::string head = all.substr(0, static_cast<std::size_t>(n));
    if (all[static_cast<std::size_t>(n)] >= '5') {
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
    return Fit(s, w);
}

// The fields of exactly w columns, asterisks for a number too wide.
std::string FixedExact(double value, int w, int d, int scale, const NumberStyle& style)
{
    if (!std::isfinite(value)) return NonFinite(value, w, style);
    if (d < 0) d = 0;
    std::string body = FixedDigits(value, d, scale);
    if (d == 0) body += ".";
    return Assemble(SignOf(value, style), body, "", w);
}

std::string ExponentExact(double value, int w, int d, int e, int scale, char letter, const NumberStyle& style)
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

std::string EngineeringExact(double value, int w, int d, int e, const NumberStyle& style)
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

std::string ScientificExact(double value, int w, int d, int e, const NumberStyle& style)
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

std::string GeneralExact(double value, int w, int d, int e, int scale, const NumberStyle& style)
{
    if (!std::isfinite(value)) return NonFinite(value, w, style);
    int n = e < 0 ? 4 : e + 2;
    int fw = w == 0 ? 0 : w - n;
    std::string blanks(static_cast<std::size_t>(w == 0 ? 0 : n), ' ');
    if (d <= 0) return ExponentExact(value, w, d, e, scale, 'E', style);
    if (value == 0.0) {
        if (w != 0 && fw <= 0) return Stars(w);
        return FixedExact(value, fw, d - 1, 0, style) + blanks;
    }
    std::string digits;
    int x = 0;
    Significant(value, d, digits, x);
    int i = x;  // 10^(i-1) <= rounded |v| < 10^i
    if (i < 0 || i > d) return ExponentExact(value, w, d, e, scale, 'E', style);
    if (w != 0 && fw <= 0) return Stars(w);
    return FixedExact(value, fw, d - i, 0, style) + blanks;
}

// A field as a number writer writes it: `exact` (of w columns) when the number fits; when its
// field holds asterisks and the style writes a number too wide whole, a blank and the number as
// the same descriptor writes it without a width (`whole`), unless no width holds it either (an
// exponent beyond its digits).
template <typename Field>
std::string WholeWhenTooWide(int w, const NumberStyle& style, Field field)
{
    std::string exact = field(w);
    if (!style.wholeWhenTooWide || w <= 0 || exact.find('*') == std::string::npos) return exact;
    const std::string whole = field(0);
    return whole.find('*') == std::string::npos ? " " + whole : exact;
}

}  // namespace

std::string FormatFixed(double value, int w, int d, int scale, const NumberStyle& style)
{
    return WholeWhenTooWide(w, style, [&](int width) { return FixedExact(value, width, d, scale, style); });
}

std::string FormatExponent(double value, int w, int d, int e, int scale, char letter, const NumberStyle& style)
{
    return WholeWhenTooWide(w, style, [&](int width) { return ExponentExact(value, width, d, e, scale, letter, style); });
}

std::string FormatEngineering(double value, int w, int d, int e, const NumberStyle& style)
{
    return WholeWhenTooWide(w, style, [&](int width) { return EngineeringExact(value, width, d, e, style); });
}

std::string FormatScientific(double value, int w, int d, int e, const NumberStyle& style)
{
    return WholeWhenTooWide(w, style, [&](int width) { return ScientificExact(value, width, d, e, style); });
}

std::string FormatGeneral(double value, int w, int d, int e, int scale, const NumberStyle& style)
{
    return WholeWhenTooWide(w, style, [&](int width) { return GeneralExact(value, width, d, e, scale, style); });
}

}  // namespace engines::io::reference

namespace engines::io::reference {

FieldCase RandomFieldCase(std::mt19937_64& rng)
{
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    FieldCase c;
    switch (pick(0, 9)) {
    case 0:
    case 1: {  // any finite double, by its bits
        double v = 0.0;
        do {
            std::uint64_t bits = rng();
            std::memcpy(&v, &bits, sizeof v);
        } while (!std::isfinite(v));
        c.value = v;
        break;
    }
    case 2:
    case 3: {  // a binary fraction: exact decimals ending in 5, so halves at many positions
        c.value = std::ldexp(static_cast<double>(rng() >> pick(11, 60)), -pick(0, 30));
        break;
    }
    case 4: {  // a short decimal times a power of ten (0.125, 2.5e-3, 45.0, ...)
        c.value = static_cast<double>(pick(0, 99999)) * std::pow(10.0, pick(-12, 12));
        break;
    }
    case 5: {  // just below or at a power of ten: carries into a new decade
        double p = std::pow(10.0, pick(-20, 20));
        c.value = p * (1.0 - std::ldexp(static_cast<double>(pick(0, 1000)), -pick(10, 52)));
        break;
    }
    case 6: {  // huge, tiny and subnormal magnitudes
        c.value = std::ldexp(1.0 + std::ldexp(static_cast<double>(rng() >> 12), -52), pick(-1074, 1023));
        break;
    }
    case 7: {  // zeros
        c.value = pick(0, 1) ? 0.0 : -0.0;
        break;
    }
    default: {  // engineering values of everyday size
        c.value = std::uniform_real_distribution<double>(0.0, 1.0)(rng) * std::pow(10.0, pick(-6, 8));
        break;
    }
    }
    if (pick(0, 1)) c.value = -c.value;
    const char kinds[] = {'F', 'F', 'F', 'E', 'E', 'E', 'N', 'S', 'G', 'G'};
    c.kind = kinds[pick(0, 9)];
    c.w = pick(0, 9) == 0 ? 0 : pick(1, 26);
    c.d = pick(0, 12);
    c.e = pick(0, 2) == 0 ? pick(1, 4) : -1;
    c.k = pick(0, 2) == 0 ? pick(-4, 4) : 0;
    c.letter = pick(0, 3) == 0 ? 'D' : 'E';
    c.style.plusSign = pick(0, 4) == 0;
    c.style.signedZero = pick(0, 4) == 0;
    c.style.wholeWhenTooWide = pick(0, 1) == 0;
    return c;
}

std::string FormatFast(const FieldCase& c)
{
    switch (c.kind) {
    case 'F': return engines::io::FormatFixed(c.value, c.w, c.d, c.k, c.style);
    case 'E': return engines::io::FormatExponent(c.value, c.w, c.d, c.e, c.k, c.letter, c.style);
    case 'N': return engines::io::FormatEngineering(c.value, c.w, c.d, c.e, c.style);
    case 'S': return engines::io::FormatScientific(c.value, c.w, c.d, c.e, c.style);
    default: return engines::io::FormatGeneral(c.value, c.w, c.d, c.e, c.k, c.style);
    }
}

std::string FormatReference(const FieldCase& c)
{
    switch (c.kind) {
    case 'F': return reference::FormatFixed(c.value, c.w, c.d, c.k, c.style);
    case 'E': return reference::FormatExponent(c.value, c.w, c.d, c.e, c.k, c.letter, c.style);
    case 'N': return reference::FormatEngineering(c.value, c.w, c.d, c.e, c.style);
    case 'S': return reference::FormatScientific(c.value, c.w, c.d, c.e, c.style);
    default: return reference::FormatGeneral(c.value, c.w, c.d, c.e, c.k, c.style);
    }
}

std::string Describe(const FieldCase& c)
{
    char value[40];
    auto r = std::to_chars(value, value + sizeof value, c.value);
    std::string kind = c.kind == 'N' ? "EN" : c.kind == 'S' ? "ES" : c.kind == 'E' ? std::string(1, c.letter) : std::string(1, c.kind);
    return std::to_string(c.k) + "P" + kind + std::to_string(c.w) + "." + std::to_string(c.d) +
           (c.e >= 0 ? "E" + std::to_string(c.e) : std::string()) + (c.style.plusSign ? " SP" : "") +
           (c.style.signedZero ? " signed zero" : "") + (c.style.wholeWhenTooWide ? "" : " asterisks") +
           " value=" + std::string(value, r.ptr);
}

}  // namespace engines::io::reference
