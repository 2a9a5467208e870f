#include "engines/io/FormattedOutput.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engines/io/FormatCursor.h"

namespace engines::io {

namespace {

// A short text built on the stack; it moves to the heap only past its inline room (very
// wide fields, or F of a huge value).
class Text {
public:
    Text() = default;
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;

    std::size_t Size() const { return size_; }
    const char* Data() const { return data_; }
    char* Data() { return data_; }
    char& operator[](std::size_t i) { return data_[i]; }
    char operator[](std::size_t i) const { return data_[i]; }
    void Clear() { size_ = 0; }
    void Resize(std::size_t n)
    {
        Reserve(n);
        size_ = n;
    }
    void Add(char c)
    {
        Reserve(size_ + 1);
        data_[size_++] = c;
    }
    void Add(std::size_t n, char c)
    {
        Reserve(size_ + n);
        std::memset(data_ + size_, c, n);
        size_ += n;
    }
    void Add(const char* p, std::size_t n)
    {
        Reserve(size_ + n);
        std::memcpy(data_ + size_, p, n);
        size_ += n;
    }
    void Add(std::string_view t) { Add(t.data(), t.size()); }
    void Reserve(std::size_t n)
    {
        if (n <= capacity_) return;
        std::size_t cap = std::max(n, 2 * capacity_);
        auto bigger = std::make_unique<char[]>(cap);
        std::memcpy(bigger.get(), data_, size_);
        heap_ = std::move(bigger);
        data_ = heap_.get();
        capacity_ = cap;
    }

private:
    char inline_[96];
    std::unique_ptr<char[]> heap_;
    char* data_ = inline_;
    std::size_t size_ = 0;
    std::size_t capacity_ = sizeof(inline_);
};

void Stars(int w, Text& out) { out.Add(static_cast<std::size_t>(w > 0 ? w : 1), '*'); }

// The fields of exactly w columns that writers laying out their own records ask for: a field of
// asterisks for a number too wide.
constexpr NumberStyle kExactWidth{.wholeWhenTooWide = false};

// A number too wide for its w columns, `whole` being its form without a width: that form after a
// blank (the style's default), or w asterisks. Decided where the width is found too small, so that
// the number is laid out once.
void TooWide(std::string_view whole, int w, const NumberStyle& style, Text& out)
{
    if (style.wholeWhenTooWide && w > 0) {
        out.Add(' ');
        out.Add(whole);
        return;
    }
    Stars(w, out);
}

// Right-aligns s in w columns; w = 0 keeps s as it is; true when it fits (else as TooWide).
bool Fit(std::string_view s, int w, const NumberStyle& style, Text& out)
{
    if (w == 0) {
        out.Add(s);
        return true;
    }
    if (static_cast<int>(s.size()) > w) {
        TooWide(s, w, style, out);
        return false;
    }
    out.Add(static_cast<std::size_t>(w) - s.size(), ' ');
    out.Add(s);
    return true;
}

// Sign text of a value: "-" for negative values (negative zero only when asked), "+" with SP.
std::string_view SignOf(double v, const NumberStyle& style)
{
    bool negative = std::signbit(v) && (v != 0.0 || style.signedZero);
    if (negative) return "-";
    return style.plusSign ? "+" : "";
}

// Infinity and NaN as the field allows; true when the text fits the field.
bool NonFinite(double v, int w, const NumberStyle& style, Text& out)
{
    if (std::isnan(v)) return Fit("NaN", w, style, out);
    const std::string_view sign = v < 0 ? "-" : (style.plusSign ? "+" : "");
    Text s;
    s.Add(sign);
    s.Add("Infinity");
    if (w != 0 && static_cast<int>(s.Size()) > w) {
        // "Inf" where "Infinity" has no room; the whole word where neither has.
        if (static_cast<int>(sign.size()) + 3 > w) {
            TooWide(std::string_view(s.Data(), s.Size()), w, style, out);
            return false;
        }
        s.Clear();
        s.Add(sign);
        s.Add("Inf");
    }
    return Fit(std::string_view(s.Data(), s.Size()), w, style, out);
}

// 5^0 to 5^27, the largest power of five below 2^64.
constexpr std::array<std::uint64_t, 28> kPow5 = [] {
    std::array<std::uint64_t, 28> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i)
        t[i] = 5 * t[i - 1];
    return t;
}();

// True when a > 0 lies exactly halfway between two multiples of 10^p, that is when 2a/10^p is
// an odd integer. With a = m 2^e (m odd times 2^s), 2a = odd x 2^p x 5^p asks s + e + 1 = p
// and, for p > 0, 5^p dividing m (so p <= 22 for a 53-bit m).
bool ExactHalf(double a, int p)
{
    int e2 = 0;
    double fraction = std::frexp(a, &e2);
    auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    if (m == 0) return false;
    int s = std::countr_zero(m);
    if (s + (e2 - 53) + 1 != p) return false;
    if (p <= 0) return true;
    if (p > 22) return false;
    return (m >> s) % kPow5[p] == 0;
}

// The decimal exponent of a to_chars scientific text ("d.ddde+XX").
int ExponentOf(const char* e, const char* end)
{
    bool negative = e[1] == '-';
    int x = 0;
    for (const char* q = e + 2; q < end; ++q) x = 10 * x + (*q - '0');
    return negative ? -x : x;
}

// Appends the significant digits of a (> 0) rounded correctly to `digits` digits (ties do
// not occur where it is called) and returns x with a ~ 0.ddd x 10^x.
int CorrectDigits(double a, int digits, Text& out)
{
    Text buf;
    buf.Resize(static_cast<std::size_t>(digits) + 16);
    auto r = std::to_chars(buf.Data(), buf.Data() + buf.Size(), a, std::chars_format::scientific, digits - 1);
    const char* e = buf.Data();
    while (*e != 'e') ++e;
    out.Add(buf[0]);
    if (digits > 1) out.Add(buf.Data() + 2, static_cast<std::size_t>(e - buf.Data() - 2));
    return ExponentOf(e, r.ptr) + 1;
}

// x with 10^(x-1) <= a < 10^x, a > 0 finite. Forty digits do not carry into the next decade:
// no double lies that close below a power of ten.
int DecadeOf(double a)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 40);
    const char* e = buf;
    while (*e != 'e') ++e;
    return ExponentOf(e, r.ptr) + 1;
}

// Whether a (> 0), whose first digit rounds to 5 near 0.5 x 10^x but is no exact half,
// lies above 0.5 x 10^x: more digits decide, all of them in the (rare) worst case.
bool AboveHalfDecade(double a)
{
    for (int precision : {30, 780}) {
        Text buf;
        buf.Resize(static_cast<std::size_t>(precision) + 16);
        auto r = std::to_chars(buf.Data(), buf.Data() + buf.Size(), a, std::chars_format::scientific, precision);
        const char* e = buf.Data();
        while (e < r.ptr && *e != 'e') ++e;
        char first = buf[0];
        bool rest = false;  // a digit after the first that is not 0 (after a 5) or not 9 (after a 4)
        for (const char* q = buf.Data() + 2; q < e; ++q) rest = rest || *q != (first == '5' ? '0' : '9');
        if (rest || precision == 780) return first >= '5';
    }
    return false;
}

__extension__ typedef unsigned __int128 Unsigned128;

// Powers of ten 10^k, |k| <= 300, as a 64-bit mantissa m (top bit set, rounded to nearest) and a
// power of two: 10^k = m 2^b within 2^-63 of it. Worked out once from 128-bit mantissas, one
// multiplication or division by ten at a time (each loses less than 2^-126).
struct PowerOfTen {
    std::uint64_t mantissa = 0;
    int binaryExponent = 0;
};
// The same powers as doubles (the mantissa rounded once more: within 2^-52 of 10^k).
struct PowersOfTenAsDoubles {
    double value[2 * 300 + 1];
};
constexpr int kPowerSpan = 300;

const PowerOfTen* PowersOfTen()
{
    static const auto table = [] {
        auto t = std::make_unique<PowerOfTen[]>(2 * kPowerSpan + 1);
        PowerOfTen* mid = t.get() + kPowerSpan;
        auto store = [](Unsigned128 u, int e, PowerOfTen& to) {
            // u 2^e with the top bit of u set: its upper 64 bits, rounded.
            std::uint64_t m = static_cast<std::uint64_t>(u >> 64);
            int b = e + 64;
            if ((static_cast<std::uint64_t>(u) >> 63) != 0 && ++m == 0) {
                m = 1ULL << 63;
                ++b;
            }
            to = {m, b};
        };
        const Unsigned128 one = static_cast<Unsigned128>(1) << 127;
        Unsigned128 up = one, down = one;
        int upExponent = -127, downExponent = -127;
        store(one, -127, mid[0]);
        for (int k = 1; k <= kPowerSpan; ++k) {
            // Times ten: 132 bits at most, shifted back to 128.
            const Unsigned128 low = static_cast<Unsigned128>(static_cast<std::uint64_t>(up)) * 10;
            const Unsigned128 high = static_cast<Unsigned128>(static_cast<std::uint64_t>(up >> 64)) * 10 + (low >> 64);
            const auto top = static_cast<std::uint64_t>(high >> 64);
            const int shift = 64 - std::countl_zero(top);
            up = (high << (64 - shift)) | (static_cast<Unsigned128>(static_cast<std::uint64_t>(low)) >> shift);
            upExponent += shift;
            store(up, upExponent, mid[k]);
            // Divided by ten: long division over three 64-bit words, the quotient brought back to
            // 128 bits with its top bit set.
            std::uint64_t words[3] = {static_cast<std::uint64_t>(down >> 64), static_cast<std::uint64_t>(down), 0};
            std::uint64_t remainder = 0;
            for (std::uint64_t& word : words) {
                const Unsigned128 current = (static_cast<Unsigned128>(remainder) << 64) | word;
                word = static_cast<std::uint64_t>(current / 10);
                remainder = static_cast<std::uint64_t>(current % 10);
            }
            const int zeros = std::countl_zero(words[0]);
            const Unsigned128 quotient = (static_cast<Unsigned128>(words[0]) << 64) | words[1];
            down = (quotient << zeros) | (words[2] >> (64 - zeros));
            downExponent -= zeros;  // value / 10 = words x 2^(e - 64), of which 64 - zeros bits drop
            store(down, downExponent, mid[-k]);
        }
        return t;
    }();
    return table.get() + kPowerSpan;
}

// The eight decimal digits of y (below 10^8) as characters in one word, the first digit in its
// lowest byte: four pairs from a table, looked up side by side and gathered in a register. One
// store of the word instead of a store per pair: a read of the digits soon after many small
// stores would wait for them all.
[[gnu::always_inline]] inline std::uint64_t EightDigitsWord(std::uint32_t y)
{
    static constexpr auto kPairs = [] {
        std::array<std::uint16_t, 100> t{};
        for (int i = 0; i < 100; ++i) t[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(('0' + i / 10) | ('0' + i % 10) << 8);
        return t;
    }();
    const std::uint32_t high = y / 10000, low = y % 10000;
    return static_cast<std::uint64_t>(kPairs[high / 100]) | static_cast<std::uint64_t>(kPairs[high % 100]) << 16 |
           static_cast<std::uint64_t>(kPairs[low / 100]) << 32 | static_cast<std::uint64_t>(kPairs[low % 100]) << 48;
}

// Up to sixteen characters held in a 128-bit word, the first in the byte that comes first in
// memory (the bytes past the characters are zero).
using CharWord = Unsigned128;

// The n (1 to 16) digits of `units` (below 10^n, leading zeros written) as characters.
[[gnu::always_inline]] inline CharWord DigitsWord(std::uint64_t units, int n)
{
    if (n <= 8) return EightDigitsWord(static_cast<std::uint32_t>(units)) >> (8 * (8 - n));
    const CharWord all = (static_cast<CharWord>(EightDigitsWord(static_cast<std::uint32_t>(units % 100000000))) << 64) |
                         EightDigitsWord(static_cast<std::uint32_t>(units / 100000000));
    return all >> (8 * (16 - n));
}

// The characters with a point inserted before character `at` (0 to the count of characters, at
// most 15 characters in all).
CharWord WithPoint(CharWord text, int at)
{
    const CharWord low = text & ((static_cast<CharWord>(1) << (8 * at)) - 1);
    const CharWord high = text >> (8 * at);
    return low | (static_cast<CharWord>('.') << (8 * at)) | (at < 15 ? high << (8 * (at + 1)) : 0);
}

// The sixteen bytes of the word at `to`.
void StoreWord(CharWord text, char* to)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(to, &text, 16);
    } else {
        for (int i = 0; i < 16; ++i) to[i] = static_cast<char>(text >> (8 * i));
    }
}

const double* DoublePowersOfTen()
{
    static const auto table = [] {
        auto t = std::make_unique<PowersOfTenAsDoubles>();
        const PowerOfTen* powers = PowersOfTen();
        for (int k = -kPowerSpan; k <= kPowerSpan; ++k)
            t->value[k + kPowerSpan] = std::ldexp(static_cast<double>(powers[k].mantissa), powers[k].binaryExponent);
        return t;
    }();
    return table->value + kPowerSpan;
}

// The fast way of RoundSignificant for 1 <= n <= 15 and a (> 0) well inside the doubles:
// a x 10^(n-x) as a 117-bit product of a's 53-bit mantissa and the 64-bit mantissa of the power,
// its integer part and fraction. The power is within 2^-63 of itself, so the scaled value (below
// 2^50) is within 2^-13 of a unit: only a fraction within 2^-11 of one half (an exact half or a
// near one) leaves the direction open: false then, and the caller takes the exact way.
// The n digits come as one whole number (FastUnits) or as characters in `text` (FastDigitWord).
[[gnu::always_inline]] inline bool FastUnits(double a, int n, std::uint64_t& digitsOut, int& x)
{
    static const PowerOfTen* const powers = PowersOfTen();
    static constexpr std::uint64_t kPow10[] = {1ULL,
                                               10ULL,
                                               100ULL,
                                               1000ULL,
                                               10000ULL,
                                               100000ULL,
                                               1000000ULL,
                                               10000000ULL,
                                               100000000ULL,
                                               1000000000ULL,
                                               10000000000ULL,
                                               100000000000ULL,
                                               1000000000000ULL,
                                               10000000000000ULL,
                                               100000000000000ULL,
                                               1000000000000000ULL};
    if (!(a >= 1e-280 && a <= 1e280)) return false;
    // a = m 2^q with m of 53 bits (a normal double); 10^(x-1) <= a < 10^x with x the estimate
    // floor(e log10 2) + 1 or the next integer (78913 / 2^18 is log10 2 to six digits, exact
    // enough for the floor over these exponents).
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(a);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t m = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
    const int q = biased - 1075;
    x = (((biased - 1023) * 78913) >> 18) + 1;
    // Which of the two by a comparison with the power of ten rather than by a branch on the scaled
    // value (either way, half the values go up one): a mispredicted branch costs more than the
    // whole scaling. Within the power's error of 10^x the choice may be the wrong one: the scaled
    // value then lies at an end of its range, where the checks below see to it.
    static const double* const tens = DoublePowersOfTen();
    const int estimate = x;
    const bool up = a >= tens[estimate];
    x = estimate + (up ? 1 : 0);
    const int decade = x;
    if (n <= 8) {
        // Eight digits or fewer in double arithmetic: the scaled value (below 2^27) is within
        // 2^-25 of a x 10^(n-x) (two roundings of 2^-53 and the power's own), so a fraction more
        // than 2^-20 away from one half rounds as the exact value does.
        // The digits are a chain of dependent steps, each waiting for the last: both scalings are
        // made side by side and the one of the decade taken by a mask, and the rounding adds one
        // half (exact but next to a half, which the check sets aside), so that the digits wait for
        // neither comparison.
        const double top = static_cast<double>(kPow10[n]);
        const double below = a * tens[n - estimate], above = a * tens[n - estimate - 1];
        const std::uint64_t mask = 0 - static_cast<std::uint64_t>(up);
        const double scaled = std::bit_cast<double>((std::bit_cast<std::uint64_t>(above) & mask) |
                                                    (std::bit_cast<std::uint64_t>(below) & ~mask));
        if (scaled >= 1.0 && scaled < top) {
            // Signed conversions (one instruction each; the unsigned ones test the sign first).
            const auto whole = static_cast<std::int64_t>(scaled);
            const double fraction = scaled - static_cast<double>(whole);
            auto units = static_cast<std::uint64_t>(static_cast<std::int64_t>(scaled + 0.5));
            if (std::fabs(fraction - 0.5) > 0x1p-20) {
                int dx = x;
                if (units == kPow10[n]) {
                    units = kPow10[n - 1];
                    ++dx;
                }
                if (units >= kPow10[n - 1] && units < kPow10[n]) {
                    x = dx;
                    digitsOut = units;
                    return true;
                }
            }
        }
        x = decade;  // the 128-bit way from the start
    }
    // Exactly, when a x 10^k (k = n - x from 0 to maxK) is m 5^k / 2^s: the product m 5^k in a
    // word of type `mantissa` split at bit s gives the integer part and the exact remainder, halves
    // included (rounded away from zero). Most values are of this kind; the figures' coordinates,
    // single precision numbers, often lie exactly halfway at fifteen digits.
    auto exact = [&](auto mantissa, int scale, int maxK) {
        using Word = decltype(mantissa);
        constexpr int kBits = static_cast<int>(8 * sizeof(Word));
        int ex = x;
        for (int pass = 0; pass < 2; ++pass) {
            const int k = n - ex;
            const int shift = -(scale + k);
            if (k < 0 || k > maxK || shift < 1 || shift > kBits - 1) break;
            const Word product = mantissa * kPow5[static_cast<std::size_t>(k)];
            const Word integer = product >> shift;
            if (integer >= kPow10[n]) {
                ++ex;  // the next decade
                continue;
            }
            auto units = static_cast<std::uint64_t>(integer);
            const Word half = static_cast<Word>(1) << (shift - 1);
            units += (product & ((half << 1) - 1)) >= half ? 1 : 0;
            if (units == kPow10[n]) {
                units = kPow10[n - 1];  // carried into the next decade
                ++ex;
            }
            if (units < kPow10[n - 1] || units >= kPow10[n]) break;
            x = ex;
            digitsOut = units;
            return true;
        }
        return false;
    };
    // A value of single precision (the figures' coordinates) in 64 bits: its 24-bit mantissa times
    // 5^k (k up to 17) is below 2^64; where that way does not conclude, the 117-bit one starts anew.
    if ((m & ((std::uint64_t{1} << 29) - 1)) == 0 && exact(m >> 29, q + 29, 17)) return true;
    if (exact(static_cast<Unsigned128>(m), q, 27)) return true;
    std::uint64_t whole = 0;
    Unsigned128 fraction = 0, half = 0;
    int shift = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const PowerOfTen& p = powers[n - x];
        const Unsigned128 product = static_cast<Unsigned128>(m) * p.mantissa;
        shift = -(q + p.binaryExponent);
        if (shift < 54 || shift > 126) return false;
        whole = static_cast<std::uint64_t>(product >> shift);
        half = static_cast<Unsigned128>(1) << (shift - 1);
        fraction = product & ((half << 1) - 1);
        if (whole < kPow10[n]) break;
        ++x;
    }
    if (whole >= kPow10[n]) return false;
    const Unsigned128 window = static_cast<Unsigned128>(1) << (shift - 11);
    if (fraction + window >= half && fraction <= half + window) return false;
    whole += fraction > half ? 1 : 0;
    if (whole == kPow10[n]) {
        whole = kPow10[n - 1];  // carried into the next decade
        ++x;
    }
    if (whole < kPow10[n - 1] || whole >= kPow10[n]) return false;
    digitsOut = whole;
    return true;
}

bool FastDigitWord(double a, int n, CharWord& text, int& x)
{
    std::uint64_t units = 0;
    if (!FastUnits(a, n, units, x)) return false;
    text = DigitsWord(units, n);
    return true;
}

// The same digits written to digits[0..n-1] (digits has room for 16 characters, all written).
bool FastDigits(double a, int n, char* digits, int& x)
{
    CharWord text = 0;
    if (!FastDigitWord(a, n, text, x)) return false;
    StoreWord(text, digits);
    return true;
}

bool RoundSignificantFast(double a, int n, Text& out, int& x)
{
    char digits[16];
    if (!FastDigits(a, n, digits, x)) return false;
    out.Add(digits, static_cast<std::size_t>(n));
    return true;
}

// |v| rounded to n >= 0 significant digits, halves away from zero as a hand calculation
// rounds (0.125 in F5.2 gives 0.13): appends the n digits to `out` and returns x with
// |v| ~ 0.d1..dn x 10^x. When the rounding carries into a new decade the digits are "10..0"
// and x grows by one. v finite, non-zero.
// to_chars rounds the binary value correctly with ties to even; two digits more tell the
// rounding direction (49 or less down, 51 or more up) except when they are 50, where an
// exact half (found by integer arithmetic) goes up and anything else takes to_chars's own
// n-digit rounding.
int RoundSignificant(double v, int n, Text& out)
{
    double a = std::fabs(v);
    std::size_t start = out.Size();
    if (n >= 1 && n <= 15) {
        int fastX = 0;
        if (RoundSignificantFast(a, n, out, fastX)) return fastX;
        out.Resize(start);
    }
    Text buf;
    buf.Resize(static_cast<std::size_t>(n) + 16);
    // Two digits more: only "50" there leaves the direction open (a digit more than needed
    // would leave it open ten times as often).
    auto r = std::to_chars(buf.Data(), buf.Data() + buf.Size(), a, std::chars_format::scientific, n + 1);
    const char* e = buf.Data();
    while (*e != 'e') ++e;
    int x = ExponentOf(e, r.ptr) + 1;
    char last = *(e - 2) == '.' ? buf[0] : *(e - 2);  // digit n + 1 (the first when n = 0)
    char extra = *(e - 1);                             // digit n + 2
    if (n == 0 && last == '1' && extra == '0' && DecadeOf(a) < x) {
        out.Add('1');  // the two digits carried into a new decade: 0.96 gives 1 at x = 1
        return x;
    }
    if (n > 0) {
        out.Add(buf[0]);
        if (n > 1) out.Add(buf.Data() + 2, static_cast<std::size_t>(n - 1));
    }
    bool up = last > '5' || (last == '5' && extra != '0');
    if (last == '5' && extra == '0' && !ExactHalf(a, x - n)) {
        if (n > 0) {
            out.Resize(start);
            return CorrectDigits(a, n, out);
        }
        up = AboveHalfDecade(a);
    } else if (last == '5') {
        up = true;
    }
    if (up) {
        std::size_t i = out.Size();
        while (i > start && out[i - 1] == '9') out[--i] = '0';
        if (i > start) {
            ++out[i - 1];
        } else {
            out.Resize(start);
            out.Add('1');
            if (n > 1) out.Add(static_cast<std::size_t>(n - 1), '0');
            ++x;
        }
    }
    return x;
}

// Appends |v| x 10^shift in fixed form with d decimals ("123.45", "0.50", "4" for d = 0).
void FixedDigits(double v, int d, int shift, Text& out)
{
    // The rounded value as an integer count of units of the last decimal: |v| x 10^(d+shift).
    Text units;
    double a = std::fabs(v);
    int q = d + shift;
    if (a == 0.0) {
        units.Add('0');
    } else if (q >= 0) {
        // to_chars in fixed form with one decimal more; the same rounding rule as above.
        int e2 = 0;
        std::frexp(a, &e2);
        std::size_t room = static_cast<std::size_t>(std::max(e2, 0) / 3 + 2 + q + 8);
        Text buf;
        buf.Resize(room);
        auto r = std::to_chars(buf.Data(), buf.Data() + buf.Size(), a, std::chars_format::fixed, q + 1);
        for (const char* p = buf.Data(); p < r.ptr - 1; ++p) {
            if (*p != '.') units.Add(*p);
        }
        char last = *(r.ptr - 1);
        bool up = last > '5';
        if (last == '5' && !ExactHalf(a, -q)) {
            units.Clear();
            r = std::to_chars(buf.Data(), buf.Data() + buf.Size(), a, std::chars_format::fixed, q);
            for (const char* p = buf.Data(); p < r.ptr; ++p) {
                if (*p != '.') units.Add(*p);
            }
        } else if (last == '5') {
            up = true;
        }
        if (up) {
            std::size_t i = units.Size();
            while (i > 0 && units[i - 1] == '9') units[--i] = '0';
            if (i > 0) {
                ++units[i - 1];
            } else {
                units.Add('0');
                units[0] = '1';
            }
        }
    } else {
        // A scale factor below -d: round at a unit above 1, by significant digits.
        int x = DecadeOf(a);
        int n = x + q;
        if (n >= 0) {
            int hx = RoundSignificant(v, n, units);
            // hx + q digits in all: a carry shows as one more digit of the units.
            while (static_cast<int>(units.Size()) < hx + q) units.Add('0');
        }
        if (units.Size() == 0) units.Add('0');
    }
    // Lay out: at least d + 1 digits, the point d from the right, no extra leading zeros.
    std::size_t size = units.Size();
    std::size_t lead = 0;
    while (lead + 1 < size && units[lead] == '0') ++lead;
    std::size_t digits = size - lead;
    auto du = static_cast<std::size_t>(d);
    if (digits <= du) {
        out.Add('0');
        if (d > 0) {
            out.Add('.');
            out.Add(du - digits, '0');
            out.Add(units.Data() + lead, digits);
        }
        return;
    }
    out.Add(units.Data() + lead, digits - du);
    if (d > 0) {
        out.Add('.');
        out.Add(units.Data() + size - du, du);
    }
}

// Appends the exponent part: letter, sign, digits. False when it does not fit.
bool ExponentText(int x, int e, char letter, Text& out)
{
    int mag = std::abs(x);
    char sign = x < 0 ? '-' : '+';
    char digits[12];
    auto r = std::to_chars(digits, digits + sizeof(digits), mag);
    auto count = static_cast<std::size_t>(r.ptr - digits);
    if (e < 0) {
        if (mag <= 99) {
            out.Add(letter);
            out.Add(sign);
            if (mag < 10) out.Add('0');
        } else if (mag <= 999) {
            out.Add(sign);
        } else {
            return false;
        }
        out.Add(digits, count);
        return true;
    }
    if (static_cast<int>(count) > e) return false;
    out.Add(letter);
    out.Add(sign);
    out.Add(static_cast<std::size_t>(e) - count, '0');
    out.Add(digits, count);
    return true;
}

// The field of sign + mantissa + exponent held in `s`, dropping the optional leading zero of
// the mantissa (at `mantissaAt`) when there is no room; true when it fits (else as TooWide, the
// number whole with its zero).
bool Assemble(const Text& s, std::size_t mantissaAt, int w, const NumberStyle& style, Text& out)
{
    std::string_view all(s.Data(), s.Size());
    if (w != 0 && static_cast<int>(all.size()) > w && all.size() > mantissaAt + 1 && all[mantissaAt] == '0' &&
        all[mantissaAt + 1] == '.') {
        if (static_cast<int>(all.size()) - 1 > w) {
            TooWide(all, w, style, out);
            return false;
        }
        out.Add(all.substr(0, mantissaAt));
        out.Add(all.substr(mantissaAt + 1));
        return true;
    }
    return Fit(all, w, style, out);
}

void IntegerInto(long long value, int w, int m, const NumberStyle& style, Text& out)
{
    char digits[24];
    std::size_t count = 0;
    if (!(value == 0 && m == 0)) {
        const unsigned long long magnitude = value < 0 ? -(value + 1) + 1ULL : static_cast<unsigned long long>(value);
        count = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
    }
    Text s;
    if (count > 0) s.Add(value < 0 ? "-" : (style.plusSign ? "+" : ""));
    if (m > 0 && static_cast<int>(count) < m) s.Add(static_cast<std::size_t>(m) - count, '0');
    s.Add(digits, count);
    Fit(std::string_view(s.Data(), s.Size()), w, style, out);
}

// Fw.d of a whole number |v| < 2^53 with no scale factor: its digits and d zeros, exact without
// any rounding (the multipliers of the engines' curve cards, read from F5.0, are such numbers).
bool WholeFixedInto(double value, int w, int d, const NumberStyle& style, Text& out, bool& fits)
{
    const double a = std::fabs(value);
    if (!(a < 9007199254740992.0) || a != std::floor(a) || d > 30) return false;
    Text s;
    s.Add(SignOf(value, style));
    const std::size_t at = s.Size();
    char digits[24];
    const auto count =
        static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, static_cast<unsigned long long>(a)).ptr - digits);
    s.Add(digits, count);
    s.Add('.');
    s.Add(static_cast<std::size_t>(d), '0');
    fits = Assemble(s, at, w, style, out);
    return true;
}

// Fw.d with scale k; true when the number fits its field.
bool FixedInto(double value, int w, int d, int scale, const NumberStyle& style, Text& out)
{
    if (!std::isfinite(value)) return NonFinite(value, w, style, out);
    if (d < 0) d = 0;
    bool fits = true;
    if (scale == 0 && WholeFixedInto(value, w, d, style, out, fits)) return fits;
    Text s;
    s.Add(SignOf(value, style));
    std::size_t at = s.Size();
    FixedDigits(value, d, scale, s);
    if (d == 0) s.Add('.');
    return Assemble(s, at, w, style, out);
}

// Ew.d with scale k; `known` holds the value's first d significant digits (and `knownX` its
// exponent) when the caller has them already (G).
void ExponentInto(double value, int w, int d, int e, int k, char letter, const NumberStyle& style, Text& out,
                  const Text* known = nullptr, int knownX = 0)
{
    if (!std::isfinite(value)) {
        NonFinite(value, w, style, out);
        return;
    }
    if (d < 0) d = 0;
    if (k != 0 && !((-d < k && k <= 0) || (0 < k && k < d + 2))) {
        Stars(w, out);  // no form for this scale factor and d
        return;
    }
    int n = k <= 0 ? d + k : d + 1;
    if (n < 1) n = 1;
    Text digits;
    int x = 0;
    if (value == 0.0) {
        digits.Add(static_cast<std::size_t>(n), '0');
        x = k;  // printed exponent 0
    } else if (known != nullptr && n == d) {
        digits.Add(known->Data(), known->Size());
        x = knownX;
    } else {
        x = RoundSignificant(value, n, digits);
    }
    Text s;
    s.Add(SignOf(value, style));
    std::size_t at = s.Size();
    if (k <= 0) {
        s.Add("0.");
        s.Add(static_cast<std::size_t>(-k), '0');
        if (d + k > 0) s.Add(digits.Data(), digits.Size());
    } else {
        s.Add(digits.Data(), static_cast<std::size_t>(k));
        s.Add('.');
        s.Add(digits.Data() + k, digits.Size() - static_cast<std::size_t>(k));
    }
    if (!ExponentText(x - k, e, letter, s)) {
        Stars(w, out);  // an exponent beyond its digits: no width holds it
        return;
    }
    Assemble(s, at, w, style, out);
}

void EngineeringInto(double value, int w, int d, int e, const NumberStyle& style, Text& out)
{
    if (!std::isfinite(value)) {
        NonFinite(value, w, style, out);
        return;
    }
    if (d < 0) d = 0;
    Text digits;
    int x = 0;  // |v| = 0.ddd x 10^x
    int t = 1;  // integer digits of the mantissa
    if (value == 0.0) {
        digits.Add(static_cast<std::size_t>(d + 1), '0');
        x = 1;
    } else {
        // The decade of |v| rounded to 17 digits. Rounded to 15 digits without a carry into the
        // next decade (digits other than 1 and zeros), |v| lies too far below that decade for 17
        // digits to carry either: both give the decade of |v| itself.
        char fifteen[16];
        if (FastDigits(std::fabs(value), 15, fifteen, x) && std::string_view(fifteen, 15) != "100000000000000") {
            digits.Clear();
        } else {
            x = RoundSignificant(value, 17, digits);
        }
        for (int pass = 0; pass < 3; ++pass) {
            int p = x - 1;  // |v| = d.ddd x 10^p
            t = ((p % 3) + 3) % 3 + 1;
            digits.Clear();
            int nx = RoundSignificant(value, t + d, digits);
            if (nx == x) break;
            x = nx;  // rounding carried into a new decade
        }
    }
    int p = x - 1;
    int shown = value == 0.0 ? 0 : p - (t - 1);
    Text s;
    s.Add(SignOf(value, style));
    std::size_t at = s.Size();
    s.Add(digits.Data(), static_cast<std::size_t>(t));
    s.Add('.');
    s.Add(digits.Data() + t, digits.Size() - static_cast<std::size_t>(t));
    if (!ExponentText(shown, e, 'E', s)) {
        Stars(w, out);  // an exponent beyond its digits: no width holds it
        return;
    }
    Assemble(s, at, w, style, out);
}

void ScientificInto(double value, int w, int d, int e, const NumberStyle& style, Text& out)
{
    if (!std::isfinite(value)) {
        NonFinite(value, w, style, out);
        return;
    }
    if (d < 0) d = 0;
    Text digits;
    int x = 1;
    if (value == 0.0) digits.Add(static_cast<std::size_t>(d + 1), '0');
    else x = RoundSignificant(value, d + 1, digits);
    Text s;
    s.Add(SignOf(value, style));
    std::size_t at = s.Size();
    s.Add(digits[0]);
    s.Add('.');
    s.Add(digits.Data() + 1, digits.Size() - 1);
    if (!ExponentText(value == 0.0 ? 0 : x - 1, e, 'E', s)) {
        Stars(w, out);  // an exponent beyond its digits: no width holds it
        return;
    }
    Assemble(s, at, w, style, out);
}

void GeneralInto(double value, int w, int d, int e, int scale, const NumberStyle& style, Text& out)
{
    if (!std::isfinite(value)) {
        NonFinite(value, w, style, out);
        return;
    }
    int n = e < 0 ? 4 : e + 2;
    int fw = w == 0 ? 0 : w - n;
    if (d <= 0) {
        ExponentInto(value, w, d, e, scale, 'E', style, out);
        return;
    }
    // No room for the fixed form's digits besides its n blanks: the number whole, as G of no width
    // writes it, or asterisks.
    auto noRoom = [&] {
        const std::size_t start = out.Size();
        if (style.wholeWhenTooWide && w > 0) {
            out.Add(' ');
            GeneralInto(value, 0, d, e, scale, style, out);
            if (std::string_view(out.Data() + start, out.Size() - start).find('*') == std::string_view::npos) return;
            out.Resize(start);
        }
        Stars(w, out);
    };
    if (value == 0.0) {
        if (w != 0 && fw <= 0) {
            noRoom();
            return;
        }
        // The n blanks follow a number that fits, or its asterisks; one written whole stands alone.
        if (FixedInto(value, fw, d - 1, 0, style, out) || !style.wholeWhenTooWide) {
            if (w != 0) out.Add(static_cast<std::size_t>(n), ' ');
        }
        return;
    }
    Text digits;
    int i = RoundSignificant(value, d, digits);  // 10^(i-1) <= rounded |v| < 10^i
    if (i < 0 || i > d) {
        ExponentInto(value, w, d, e, scale, 'E', style, out, &digits, i);
        return;
    }
    if (w != 0 && fw <= 0) {
        noRoom();
        return;
    }
    // F(w-n).(d-i) rounds at the same unit as the d significant digits (after a carry at a
    // coarser one, which gives the same power of ten): lay those digits out.
    Text s;
    s.Add(SignOf(value, style));
    std::size_t at = s.Size();
    auto ui = static_cast<std::size_t>(i);
    if (i == 0) s.Add('0');
    else s.Add(digits.Data(), ui);
    s.Add('.');
    s.Add(digits.Data() + ui, digits.Size() - ui);
    if (Assemble(s, at, fw, style, out) || !style.wholeWhenTooWide) {
        if (w != 0) out.Add(static_cast<std::size_t>(n), ' ');
    }
}

void AlphaInto(std::string_view text, int w, Text& out)
{
    if (w < 0) {
        out.Add(text);
    } else if (static_cast<int>(text.size()) >= w) {
        out.Add(text.substr(0, static_cast<std::size_t>(w)));
    } else {
        out.Add(static_cast<std::size_t>(w) - text.size(), ' ');
        out.Add(text);
    }
}

std::string Str(const Text& t) { return std::string(t.Data(), t.Size()); }

}  // namespace

int SignificantUnits(double value, int n, std::uint64_t& units)
{
    int x = 0;
    if (n >= 1 && n <= 15 && FastUnits(std::fabs(value), n, units, x)) return x;
    char digits[16];
    x = SignificantDigits(value, n, digits);
    units = 0;
    for (int i = 0; i < n; ++i) units = units * 10 + static_cast<std::uint64_t>(digits[i] - '0');
    return x;
}

int SignificantDigits(double value, int n, char* digits)
{
    Text text;
    const int x = RoundSignificant(value, n, text);
    std::memcpy(digits, text.Data(), static_cast<std::size_t>(n));
    return x;
}

std::string FormatInteger(long long value, int w, int m, const NumberStyle& style)
{
    Text t;
    IntegerInto(value, w, m, style, t);
    return Str(t);
}

std::string FormatFixed(double value, int w, int d, int scale, const NumberStyle& style)
{
    Text t;
    FixedInto(value, w, d, scale, style, t);
    return Str(t);
}

std::string FormatExponent(double value, int w, int d, int e, int scale, char letter, const NumberStyle& style)
{
    Text t;
    ExponentInto(value, w, d, e, scale, letter, style, t);
    return Str(t);
}

std::string FormatEngineering(double value, int w, int d, int e, const NumberStyle& style)
{
    Text t;
    EngineeringInto(value, w, d, e, style, t);
    return Str(t);
}

std::string FormatScientific(double value, int w, int d, int e, const NumberStyle& style)
{
    Text t;
    ScientificInto(value, w, d, e, style, t);
    return Str(t);
}

std::string FormatGeneral(double value, int w, int d, int e, int scale, const NumberStyle& style)
{
    Text t;
    GeneralInto(value, w, d, e, scale, style, t);
    return Str(t);
}

std::string FormatAlpha(std::string_view text, int w)
{
    Text t;
    AlphaInto(text, w, t);
    return Str(t);
}

void AppendListReal(std::string& out, double value, int w, int significant, int e)
{
    Text t;
    GeneralInto(value, w, significant, e, 0, kExactWidth, t);
    if (std::string_view(t.Data(), t.Size()).find('E') != std::string_view::npos) {
        t.Clear();
        ExponentInto(value, w, significant - 1, e, 1, 'E', kExactWidth, t);
    }
    out.append(t.Data(), t.Size());
}

namespace {

// The fields below are laid out in `out`, which has room for kFieldRoom characters: blanks first,
// then the characters right-aligned, by copies of fixed size that may run past the field into
// that room (a copy of a size known only at run time costs a call).

// The field written by the general way (rare values): its w characters.
template <typename Write>
void General(char* out, Write write)
{
    Text t;
    write(t);
    std::memcpy(out, t.Data(), std::min(t.Size(), kFieldRoom));  // w characters for w up to 40
}

void ThreeDigits(int magnitude, char*& p)
{
    *p++ = static_cast<char>('0' + magnitude / 100);
    *p++ = static_cast<char>('0' + magnitude / 10 % 10);
    *p++ = static_cast<char>('0' + magnitude % 10);
}

}  // namespace

std::size_t ListRealField(double value, char* out)
{
    constexpr int kWidth = 25, kDigits = 15;
    if (value == 0.0) {
        // F20.14 and five blanks; a negative zero has no sign.
        std::memcpy(out, "    0.00000000000000     ", kWidth);
        return kWidth;
    }
    CharWord digits = 0;
    int x = 0;
    if (!std::isfinite(value) || !FastDigitWord(std::fabs(value), kDigits, digits, x)) {
        Text t;
        GeneralInto(value, kWidth, kDigits, 3, 0, kExactWidth, t);
        if (std::string_view(t.Data(), t.Size()).find('E') != std::string_view::npos) {
            t.Clear();
            ExponentInto(value, kWidth, kDigits - 1, 3, 1, 'E', kExactWidth, t);
        }
        std::memcpy(out, t.Data(), t.Size());
        return t.Size();
    }
    const int negative = value < 0.0 ? 1 : 0;
    std::memset(out, ' ', 32);  // the field's 25 places
    if (x >= 0 && x <= kDigits) {
        // G: F20.(15-x) and five blanks, the digits laid out around the point.
        const int length = negative + (x == 0 ? 1 : x) + 1 + (kDigits - x);
        char* p = out + (kWidth - 5 - length);
        *p = '-';  // kept for a negative value only, as in ExponentField
        p += negative;
        if (x == 0) *p++ = '0';
        StoreWord(WithPoint(digits, x), p);  // the fifteen digits and the point: up to the five blanks
        std::memset(out + kWidth - 5, ' ', 8);
        return kWidth;
    }
    // 1PE25.14E3: d.dddddddddddddd, E, the sign and three digits of the exponent.
    const int shown = x - 1;
    char* p = out + (kWidth - (negative + kDigits + 1 + 5));
    *p = '-';  // kept for a negative value only, as in ExponentField
    p += negative;
    StoreWord(WithPoint(digits, 1), p);
    p += kDigits + 1;
    *p++ = 'E';
    *p++ = shown < 0 ? '-' : '+';
    ThreeDigits(shown < 0 ? -shown : shown, p);
    return kWidth;
}

namespace {

// Whether the field's form is one that ExponentLayout lays out (n digits, 1 to 15).
constexpr bool PlainExponentForm(int w, int d, int scale, int n)
{
    return w >= 1 && w <= 40 && d >= 1 && -d < scale && scale < d + 2 && n >= 1 && n <= 15 && scale >= -8;
}

// A field of `length` places right-aligned in w: the field's room filled with stars when it
// overflows (false); else blank, with the sign written where the number starts and kept for a
// negative value only (what follows writes over it: no branch on the sign of the data), and `p`
// where the digits go.
// `blanks` places from `out` are made blank (the field's room unless the caller knows its field
// narrower).
[[gnu::always_inline]] inline bool SignedPlace(char* out, int w, int length, bool overflow, int negative, char*& p,
                                               std::size_t blanks = kFieldRoom)
{
    if (overflow) {
        std::memset(out, '*', kFieldRoom);
        return false;
    }
    std::memset(out, ' ', blanks);
    p = out + (w - length);
    *p = '-';
    p += negative;
    return true;
}

// The field of a non-zero finite value from its n digits and x (|value| ~ 0.d1..dn 10^x).
// Forced inline: with the form's constants, most of the layout's arithmetic folds away.
[[gnu::always_inline]] inline void ExponentLayout(double value, CharWord digits, int x, int n, int w, int scale, char letter, char* out,
                                                  std::size_t blanks = kFieldRoom)
{
    // The exponent: letter, sign and two digits up to 99, the sign and three digits up to 999.
    const int shown = x - scale;
    const int magnitude = shown < 0 ? -shown : shown;
    const int negative = value < 0.0 ? 1 : 0;
    int length = negative + (scale <= 0 ? 2 - scale + n : n + 1) + 4;
    // The optional zero of "0." goes when the field has no room for it.
    const bool dropZero = length > w && scale <= 0;
    if (dropZero) --length;
    char* p = nullptr;
    if (!SignedPlace(out, w, length, length > w || magnitude > 999, negative, p, blanks))
        return;
    if (scale <= 0) {
        if (!dropZero) *p++ = '0';
        *p++ = '.';
        std::memset(p, '0', 8);
        p += -scale;
        StoreWord(digits, p);
        p += n;
    } else {
        StoreWord(WithPoint(digits, scale), p);
        p += n + 1;
    }
    if (magnitude <= 99) {
        *p++ = letter;
        *p++ = shown < 0 ? '-' : '+';
        *p++ = static_cast<char>('0' + magnitude / 10);
        *p++ = static_cast<char>('0' + magnitude % 10);
    } else {
        *p++ = shown < 0 ? '-' : '+';
        ThreeDigits(magnitude, p);
    }
}

// The n (1 to 8) digits of a scaled value: the scaled value s (10^7 <= s < 10^8) is within 2^-25
// of |value| 10^(8-x) (see FastDigitWord), so its rounding to a multiple of u = 10^(8-n) goes
// the way of the exact value's wherever s is more than 2^-20 from the half-way point between two
// multiples; the remainder s - units u is exact (s and units u are multiples of s's last place,
// 2^-29 or more, and the remainder is below 2^24), so that distance is known exactly. Next to a
// half: false, and the caller takes the value's own way. A value within the scaling's error of a
// power of ten may have been given the decade below or above it: it then lies within that error
// of 10^7 or 10^8, where every precision carries into the same decade, with the same digits.
constexpr std::uint32_t PowerOfTen32(int k) { return k == 0 ? 1 : 10 * PowerOfTen32(k - 1); }

template <int N>
[[gnu::always_inline]] inline bool ScaledDigitWord(const ScaledValue& v, CharWord& text, int& x)
{
    static_assert(N >= 1 && N <= 8);
    constexpr std::uint32_t unit = PowerOfTen32(8 - N), top = PowerOfTen32(N);
    constexpr double half = 0.5 * unit;
    const auto whole = static_cast<std::uint32_t>(static_cast<std::int64_t>(v.scaled));
    std::uint32_t units = whole / unit;
    const double remainder = v.scaled - static_cast<double>(units * unit);
    if (std::fabs(remainder - half) <= 0x1p-20) return false;
    units += remainder > half ? 1 : 0;
    x = v.x;
    if (units == top) {
        units = top / 10;  // carried into the next decade
        ++x;
    }
    text = DigitsWord(units, N);
    return true;
}

}  // namespace

void ExponentField(double value, int w, int d, int scale, char letter, char* out)
{
    const int n = scale <= 0 ? d + scale : d + 1;
    CharWord digits = 0;
    int x = 0;
    if (!PlainExponentForm(w, d, scale, n) || !(value != 0.0) || !std::isfinite(value) ||
        !FastDigitWord(std::fabs(value), n, digits, x)) {
        General(out, [&](Text& t) { ExponentInto(value, w, d, -1, scale, letter, kExactWidth, t); });
        return;
    }
    ExponentLayout(value, digits, x, n, w, scale, letter, out);
}

namespace detail {

const double* ScalingTens() { return DoublePowersOfTen(); }

}  // namespace detail

template <int W, int D, int Scale, char Letter>
void ScaledExponentField(const ScaledValue& v, char* out)
{
    constexpr int n = Scale <= 0 ? D + Scale : D + 1;
    static_assert(PlainExponentForm(W, D, Scale, n) && n <= 8);
    CharWord digits = 0;
    int x = 0;
    if (v.scaled == 0.0 || !ScaledDigitWord<n>(v, digits, x)) {
        ExponentField(v.value, W, D, Scale, Letter, out);
        return;
    }
    static_assert(W <= 32);
    ExponentLayout(v.value, digits, x, n, W, Scale, Letter, out, 32);
}

template void ScaledExponentField<11, 3, 1, 'D'>(const ScaledValue&, char*);
template void ScaledExponentField<13, 3, 1, 'D'>(const ScaledValue&, char*);
template void ScaledExponentField<15, 6, 0, 'E'>(const ScaledValue&, char*);
template void ScaledExponentField<15, 7, 1, 'E'>(const ScaledValue&, char*);

// Fw.d of a finite value with a fraction, d <= 8, |value| 10^d below 2^31 (a curve multiplier read
// with its decimals): |value| 10^d in double is within 2^-22 of the exact product, so a fraction
// more than 2^-20 away from one half rounds as the exact value does (halves away from zero); the
// digits are laid out as FixedDigits lays them out (a zero before the point, dropped when the field
// has no room for it). False for any other value, and next to a half: the general way then.
static bool FractionField(double value, double a, int w, int d, char* out)
{
    static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    static constexpr std::uint64_t kWholeTens[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    if (d > 8) return false;
    const double scaled = a * kTens[d];
    if (!(scaled < 2147483648.0)) return false;
    const auto whole = static_cast<std::int64_t>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    if (std::fabs(fraction - 0.5) <= 0x1p-20) return false;
    const auto units = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1u : 0u);
    const std::uint64_t integer = units / kWholeTens[d];
    char number[24];
    const int count = integer == 0 ? 0 : static_cast<int>(std::to_chars(number, number + sizeof number, integer).ptr - number);
    const int negative = value < 0.0 ? 1 : 0;
    int length = negative + (count == 0 ? 1 : count) + 1 + d;
    const bool dropZero = length > w && count == 0;
    if (dropZero) --length;
    char* p = nullptr;
    if (!SignedPlace(out, w, length, length > w, negative, p)) return true;
    if (count == 0) {
        if (!dropZero) *p++ = '0';
    } else {
        std::memcpy(p, number, static_cast<std::size_t>(count));
        p += count;
    }
    *p++ = '.';
    std::uint64_t rest = units % kWholeTens[d];
    for (int i = d - 1; i >= 0; --i) {
        p[i] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    return true;
}

void FixedField(double value, int w, int d, char* out)
{
    const double a = std::fabs(value);
    if (w >= 1 && w <= 32 && d >= 0 && a < 1e15 && a != std::floor(a) && FractionField(value, a, w, d, out)) return;
    if (w < 1 || w > 32 || d < 0 || d > 16 || !(a < 1e15) || a != std::floor(a)) {
        General(out, [&](Text& t) { FixedInto(value, w, d, 0, kExactWidth, t); });
        return;
    }
    // A whole number: its digits, the point and d zeros, exact. The digits are counted first: a
    // number too wide for its field (curve multipliers often are) writes none.
    const auto whole = static_cast<unsigned long long>(a);
    int count = 1;
    for (unsigned long long ten = 10; count < 15 && whole >= ten; ten *= 10) ++count;
    const int negative = value < 0.0 ? 1 : 0;
    int length = negative + count + 1 + d;
    const bool dropZero = length > w && a == 0.0;  // "0." loses its optional zero
    if (dropZero) --length;
    char* p = nullptr;
    if (!SignedPlace(out, w, length, length > w, negative, p))
        return;
    char number[40];
    std::to_chars(number, number + 24, whole);
    if (!dropZero) {
        std::memcpy(p, number, 16);
        p += count;
    }
    *p++ = '.';
    std::memset(p, '0', 16);
}

void IntegerField(long long value, int w, char* out)
{
    if (w < 1 || w > 40) {
        General(out, [&](Text& t) { IntegerInto(value, w, -1, kExactWidth, t); });
        return;
    }
    const unsigned long long magnitude = value < 0 ? -(value + 1) + 1ULL : static_cast<unsigned long long>(value);
    const int negative = value < 0 ? 1 : 0;
    if (magnitude < 100000000ULL) {
        // Below 10^8 (station numbers, counts): the eight places with their leading zeros, which
        // the zero bytes of (word ^ "00000000") count, without a branch on the number of digits.
        const std::uint64_t word = EightDigitsWord(static_cast<std::uint32_t>(magnitude));
        const int zeros = magnitude == 0 ? 7 : std::countr_zero(word ^ 0x3030303030303030ULL) / 8;
        const int length = negative + 8 - zeros;
        char* p = nullptr;
        if (!SignedPlace(out, w, length, length > w, negative, p))
            return;
        StoreWord(word >> (8 * zeros), p);
        return;
    }
    char number[48];
    const int count = static_cast<int>(std::to_chars(number, number + 24, magnitude).ptr - number);
    const int length = negative + count;
    char* p = nullptr;
    if (!SignedPlace(out, w, length, length > w, negative, p))
        return;
    std::memcpy(p, number, 24);
}

std::size_t ListIntegerField(long long value, char* out)
{
    IntegerField(value, 12, out);
    return 12;
}

std::vector<Value> Flatten(OutputList args)
{
    std::size_t count = 0;
    for (const OutputArg& a : args) count += a.Size();
    std::vector<Value> values;
    values.reserve(count);
    for (const OutputArg& a : args)
        for (std::size_t i = 0; i < a.Size(); ++i) values.push_back(a.At(i));
    return values;
}

namespace {

// Formats one value by one data descriptor into `out`, a number too wide as the style says;
// false when the value does not suit the descriptor (its field then holds asterisks).
bool Field(const FormatItem& item, const Value& v, int scale, const NumberStyle& style, Text& out)
{
    const int w = item.width;
    bool isText = v.GetKind() == Value::Kind::Text;
    switch (item.kind) {
    case EditKind::Integer:
        if (v.GetKind() != Value::Kind::Integer) break;
        IntegerInto(v.Integer(), w, item.digits, style, out);
        return true;
    case EditKind::Fixed:
        if (isText) break;
        FixedInto(v.Real(), w, item.digits, scale, style, out);
        return true;
    case EditKind::Exponent:
        if (isText) break;
        ExponentInto(v.Real(), w, item.digits, item.exponentDigits, scale, item.letter, style, out);
        return true;
    case EditKind::Engineering:
        if (isText) break;
        EngineeringInto(v.Real(), w, item.digits, item.exponentDigits, style, out);
        return true;
    case EditKind::Scientific:
        if (isText) break;
        ScientificInto(v.Real(), w, item.digits, item.exponentDigits, style, out);
        return true;
    case EditKind::General:
        if (isText) AlphaInto(v.Text(), w, out);
        else if (v.GetKind() == Value::Kind::Integer) IntegerInto(v.Integer(), w, -1, style, out);
        else GeneralInto(v.Real(), w, item.digits, item.exponentDigits, scale, style, out);
        return true;
    case EditKind::Alpha:
        if (!isText) break;
        AlphaInto(v.Text(), w, out);
        return true;
    default:
        break;
    }
    Stars(w < 0 ? 1 : w, out);
    return false;
}

// Writes `text` at `pos` of the record, over what is there, and moves pos past it.
void Place(Text& record, std::size_t& pos, std::string_view text)
{
    if (record.Size() < pos) record.Add(pos - record.Size(), ' ');
    const std::size_t overlap = std::min(text.size(), record.Size() - pos);
    std::memcpy(record.Data() + pos, text.data(), overlap);
    record.Add(text.substr(overlap));
    pos += text.size();
}

// The values of a write in order, from either a flat list or the arguments of a call.
class ValueCursor {
public:
    explicit ValueCursor(const std::vector<Value>& values) : flat_(&values) {}
    ValueCursor(const OutputArg* first, const OutputArg* last) : args_(first), argsEnd_(last) { Skip(); }

    bool Empty() const { return flat_ ? index_ >= flat_->size() : args_ == argsEnd_; }
    Value Take()
    {
        if (flat_) return (*flat_)[index_++];
        Value v = args_->At(index_++);
        Skip();
        return v;
    }

private:
    // Past arguments that are done (an empty array holds no value).
    void Skip()
    {
        while (args_ != argsEnd_ && index_ >= args_->Size()) {
            ++args_;
            index_ = 0;
        }
    }
    const std::vector<Value>* flat_ = nullptr;
    const OutputArg* args_ = nullptr;
    const OutputArg* argsEnd_ = nullptr;
    std::size_t index_ = 0;
};

bool WriteValues(RecordSink& sink, const Format& format, ValueCursor values, const NumberStyle& baseStyle)
{
    FormatCursor cursor(format);
    NumberStyle style = baseStyle;
    Text record;
    Text field;
    std::size_t pos = 0;
    int scale = 0;
    bool ok = true;
    auto put = [&] {
        sink.Put(std::string_view(record.Data(), record.Size()));
        record.Clear();
        pos = 0;
    };
    for (;;) {
        const FormatItem* item = cursor.Next();
        if (!item) {
            if (values.Empty()) break;
            if (!format.HasDataItems()) {
                ok = false;
                break;
            }
            put();
            cursor.Revert();
            continue;
        }
        if (IsDataEdit(item->kind)) {
            if (values.Empty()) break;
            const Value value = values.Take();
            if (value.IsReal() && !std::isfinite(value.Real())) sink.NoteNonFinite();
            // A field at the record's end (the usual place) is formatted there; one that a tab put
            // back within the record is formatted apart and written over what stands there.
            const bool atEnd = pos == record.Size();
            Text& out = atEnd ? record : field;
            if (!atEnd) field.Clear();
            const std::size_t start = out.Size();
            if (!Field(*item, value, scale, style, out)) ok = false;
            const std::size_t length = out.Size() - start;
            // A number that fills its field right after another number would run into it
            // ("0.000-100000.000"): set apart, as a number too wide is.
            const bool apart = style.wholeWhenTooWide && value.GetKind() != Value::Kind::Text &&
                               item->kind != EditKind::Alpha && length > 0 && out[start] != ' ' && pos > 0 &&
                               pos <= record.Size() &&
                               ((record[pos - 1] >= '0' && record[pos - 1] <= '9') || record[pos - 1] == '.');
            if (atEnd) {
                if (apart) {
                    record.Add(' ');
                    std::memmove(record.Data() + start + 1, record.Data() + start, length);
                    record[start] = ' ';
                }
                pos = record.Size();
                continue;
            }
            if (apart) Place(record, pos, " ");
            Place(record, pos, std::string_view(field.Data(), field.Size()));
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
            if (record.Size() < pos) record.Add(pos - record.Size(), ' ');
            break;
        case EditKind::SkipLeft:
        case EditKind::Column:
            pos = TabPosition(*item, pos);
            break;
        case EditKind::Slash:
            put();
            break;
        case EditKind::Colon:
            stop = values.Empty();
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
    put();
    return ok;
}

}  // namespace

bool WriteFormatted(RecordSink& sink, const Format& format, const std::vector<Value>& values, const NumberStyle& style)
{
    return WriteValues(sink, format, ValueCursor(values), style);
}

bool WriteFormatted(RecordSink& sink, const Format& format, OutputList args, const NumberStyle& style)
{
    return WriteValues(sink, format, ValueCursor(args.begin(), args.end()), style);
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
