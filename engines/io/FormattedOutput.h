#pragma once
// Formatted output by the classic edit descriptors, independent of the locale.
//
// Field functions (each returns exactly w characters, or the shortest form for w = 0; a number
// too wide for its field is written whole after a blank, or as w asterisks where the style asks):
//   FormatInteger      Iw, Iw.m
//   FormatFixed        Fw.d with scale factor k: the printed number is value x 10^k
//   FormatExponent     Ew.d, Ew.dEe, Dw.d (letter 'D') with scale factor k:
//                      k = 0 gives 0.ddddE+ee, k = 1 gives d.dddE+ee (1PE15.7);
//                      an exponent above 99 in magnitude without Ee is written as a sign and
//                      three digits without the letter (0.123457+100); one that no form holds
//                      (above 999, or beyond the Ee digits) gives asterisks
//   FormatEngineering  ENw.d: exponent a multiple of 3, mantissa 1 <= |m| < 1000
//   FormatScientific   ESw.d: mantissa 1 <= |m| < 10
//   FormatGeneral      Gw.d, Gw.dEe: fixed form F(w-n).(d-i) followed by n blanks (n = 4, or
//                      e+2) when 0.1 <= |value| < 10^d after rounding to d digits, and for 0;
//                      else kPEw.d[Ee]
//   FormatAlpha        Aw: a longer text keeps its first w characters, a shorter one is
//                      right-aligned
// The optional leading zero of 0.xxx is dropped only when the field has no room for it.
// Sign: a negative value shows "-", also when it rounds to zero (-0.001 in F6.2 gives " -0.00");
// the IEEE negative zero prints as 0 unless NumberStyle::signedZero is set.
// Infinity and NaN print as "Inf", "-Inf", "Infinity", "NaN" when the field has room; the record
// writers below note them on their sink (RecordSink::NoteNonFinite).
//
// Records:
//   WriteFormatted(sink, Format("(5X,I4,2X,1P6D11.3)"), {station, x, w, dw, m, dm, r});
// carries the format out as the classic formatted WRITE does: literals, nX (which writes
// blanks, so a trailing 1X extends the record), Tn/TLn/TRn, "/" (ends a record; a leading,
// trailing or doubled "/" writes an empty record), kP for the rest of the statement, SP/SS,
// ":" and the reversion to the last top-level group when values remain. Writing stops at the
// first data item for which no value is left. A value of the wrong kind for its descriptor
// (a text on F, a real on I) fills its field with asterisks and makes the call return false;
// an integer on F/E/D/G is written as a real, on G a text as A.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engines/io/Format.h"
#include "engines/io/RecordSink.h"
#include "engines/io/Value.h"

namespace engines::io {

struct NumberStyle {
    bool plusSign = false;    // SP: "+" before positive values
    bool signedZero = false;  // IEEE -0.0 printed as "-0."; off: printed as 0
    // A number too wide for its I, F, E, D or G field is written whole (its form without a width,
    // with the field's decimals) after a blank, instead of a field of asterisks: the record is
    // longer, and a reader that takes the numbers by words still gets every one. Numbers that fit
    // keep their field. Off only where a field must keep its width whatever it holds.
    bool wholeWhenTooWide = true;
};

std::string FormatInteger(long long value, int w, int m = -1, const NumberStyle& style = {});
std::string FormatFixed(double value, int w, int d, int scale = 0, const NumberStyle& style = {});
std::string FormatExponent(double value, int w, int d, int e = -1, int scale = 0, char letter = 'E',
                           const NumberStyle& style = {});
std::string FormatEngineering(double value, int w, int d, int e = -1, const NumberStyle& style = {});
std::string FormatScientific(double value, int w, int d, int e = -1, const NumberStyle& style = {});
std::string FormatGeneral(double value, int w, int d, int e = -1, int scale = 0, const NumberStyle& style = {});
std::string FormatAlpha(std::string_view text, int w);

// A real of list-directed output appended to `out` without a string of its own (writers of many
// records into a buffer they keep): G of `significant` digits in w columns, or kPE when G would
// take the exponent form.
void AppendListReal(std::string& out, double value, int w, int significant, int e);
// Fields of exactly w columns (1 to 40) written at the start of `out`, the same characters as
// FormatExponent (no Ee), FormatFixed (no scale factor) and FormatInteger with
// wholeWhenTooWide off (w asterisks for a number too wide): for writers that lay out whole records
// themselves, and write a number too wide whole on their own. `out` has room for kFieldRoom
// characters: what lies past the field in that room may be overwritten.
constexpr std::size_t kFieldRoom = 64;
void ExponentField(double value, int w, int d, int scale, char letter, char* out);
// A value scaled once for the E and D fields of up to eight significant digits that a writer lays
// out of it at several precisions (a station's value in three tables): each field then rounds
// the one scaled value instead of scaling the value again. ExponentField of a scaled value writes
// the same characters as of the value itself. The forms of the station tables (1PD11.3, E15.6,
// 1PE15.7) and of the listing's curve bases (1PD13.3) are laid out from the scaled value; other forms, and what the scaled value cannot round
// surely (a digit next to a half, a zero, a non-finite or extreme value), take the value's own way.
struct ScaledValue {
    double value = 0.0;
    double scaled = 0.0;  // |value| 10^(8-x) in [10^7, 10^8), or 0: the value's own way
    int x = 0;
};
namespace detail {
// The doubles nearest the powers of ten, 10^k at index k (|k| <= 300).
const double* ScalingTens();
}  // namespace detail
// Inline: a station's values are scaled by the thousand.
inline ScaledValue ScaleValue(double value)
{
    ScaledValue v;
    v.value = value;
    const double a = std::fabs(value);
    if (!(a >= 1e-280 && a <= 1e280)) return v;  // zeros, non-finite and extreme values: their own way
    // The scaling of the fast digits at eight digits.
    static const double* const tens = detail::ScalingTens();
    const int biased = static_cast<int>((std::bit_cast<std::uint64_t>(a) >> 52) & 0x7ff);
    const int estimate = (((biased - 1023) * 78913) >> 18) + 1;
    const bool up = a >= tens[estimate];
    const double below = a * tens[8 - estimate], above = a * tens[7 - estimate];
    const std::uint64_t mask = 0 - static_cast<std::uint64_t>(up);
    const double scaled =
        std::bit_cast<double>((std::bit_cast<std::uint64_t>(above) & mask) | (std::bit_cast<std::uint64_t>(below) & ~mask));
    if (scaled >= 1e7 && scaled < 1e8) {
        v.scaled = scaled;
        v.x = estimate + (up ? 1 : 0);
    }
    return v;
}
// The field of one of those forms, with its constants.
template <int W, int D, int Scale, char Letter>
void ScaledExponentField(const ScaledValue& value, char* out);
extern template void ScaledExponentField<11, 3, 1, 'D'>(const ScaledValue&, char*);
extern template void ScaledExponentField<13, 3, 1, 'D'>(const ScaledValue&, char*);
extern template void ScaledExponentField<15, 6, 0, 'E'>(const ScaledValue&, char*);
extern template void ScaledExponentField<15, 7, 1, 'E'>(const ScaledValue&, char*);
// Inline, so that a writer naming its form has it chosen where it is compiled.
inline void ExponentField(const ScaledValue& value, int w, int d, int scale, char letter, char* out)
{
    if (w == 11 && d == 3 && scale == 1 && letter == 'D') return ScaledExponentField<11, 3, 1, 'D'>(value, out);
    if (w == 13 && d == 3 && scale == 1 && letter == 'D') return ScaledExponentField<13, 3, 1, 'D'>(value, out);
    if (w == 15 && d == 6 && scale == 0 && letter == 'E') return ScaledExponentField<15, 6, 0, 'E'>(value, out);
    if (w == 15 && d == 7 && scale == 1 && letter == 'E') return ScaledExponentField<15, 7, 1, 'E'>(value, out);
    ExponentField(value.value, w, d, scale, letter, out);
}
void FixedField(double value, int w, int d, char* out);
void IntegerField(long long value, int w, char* out);
// The list-directed fields of a double (AppendListReal with 25 columns, 15 digits, a three-digit
// exponent) and of a whole number (12 columns), written to `out` (room for kFieldRoom
// characters): their lengths.
std::size_t ListRealField(double value, char* out);
std::size_t ListIntegerField(long long value, char* out);

// The n (1 to 15) significant digits of a finite non-zero |value|, rounded as the E, D and F edit
// descriptors round them (halves away from zero), written to digits[0..n-1]; returns x with
// |value| ~ 0.d1..dn x 10^x. For a reader that needs the value of a field without its text.
int SignificantDigits(double value, int n, char* digits);
// The same digits as one whole number d1..dn.
int SignificantUnits(double value, int n, std::uint64_t& units);

// Writes the values by the format as one or more records; false when a value did not suit
// its descriptor or values remained for a format without data items.
bool WriteFormatted(RecordSink& sink, const Format& format, OutputList args, const NumberStyle& style = {});
bool WriteFormatted(RecordSink& sink, const Format& format, const std::vector<Value>& values,
                    const NumberStyle& style = {});

// The records as strings (for callers that assemble their own lines, and for tests).
std::vector<std::string> FormatRecords(const Format& format, OutputList args, const NumberStyle& style = {});
// The first record alone (for one-line formats).
std::string FormatLine(const Format& format, OutputList args, const NumberStyle& style = {});

}  // namespace engines::io
