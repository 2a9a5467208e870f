#pragma once
// Numbers as text, always in the C conventions, whatever the process locale.
//
// Every file, listing, deck and page of the suite writes numbers with a point as decimal
// separator and no digit grouping, exactly as printf and scanf do in the "C" locale. The
// process locale cannot be trusted for that: the Qt programs set it from the environment at
// start-up, and under a French locale a plain printf("%f", 2.5) writes "2,500000", which
// every reader of the file would then misread. The functions below run the C library's own
// printf and scanf engines under a private "C" locale installed for the calling thread only,
// so their results are the C library's, byte for byte, and never depend on LANG or LC_*.
//
// The format strings here are literals of the code: GCC checks them against their arguments
// at compile time (-Wformat, an error under -Werror). Formats that come from outside the
// program (language files) go through FormatChecked in CheckedFormat.h instead.
//
//   std::string line = platform::StringPrintf("%d %.10f %g", n, x, y);   // "3 2.5000000000 1e-05"
//   int read = platform::StringScanf(line, "%d %f", &count, &floatValue); // fields read
//
// Scanning follows sscanf: blank-separated fields, it stops at the first field that does not
// parse, and every variable whose field was not read keeps the value it had before. "%f" and
// "%g" read a float, "%lf" and "%lg" a double, as in C.

#include <cstdarg>
#include <string>
#include <string_view>

namespace platform {

// printf into a new string with C-locale conventions ("%d", "%f", "%g", "%.10f", "%x",
// "%05d", "%10.4E", "%.3g", "%s", ...). Never fails for a valid format.
std::string StringPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Same, appended to an existing string (cheaper when a listing is built line by line).
void AppendPrintf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// va_list forms, for wrappers that take their own variadic arguments.
std::string StringPrintfV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
void AppendPrintfV(std::string& out, const char* format, va_list args) __attribute__((format(printf, 2, 0)));

// The text with every number that shows no digit but 0 written without its minus sign: a negative
// zero, or a value its format rounds to zero, is a zero ("-0" -> "0", "-0.00" -> "0.00", "-0e+00" ->
// "0e+00", "e = -0 m" -> "e = 0 m"). A sign that follows a padding of blanks (a width, "%8.2f") becomes
// a blank, so that columns keep their width. A minus that joins two terms ("1-0.5") and numbers with
// another digit are left alone. For texts of numbers and captions, not for names typed by the user.
std::string WithoutNegativeZeros(std::string text);

// The text with every number printf wrote in exponent form written with its digits instead, the same
// significant digits with the point moved ("3.895e+05" -> "389500", "1.50e+01" -> "15.0", "2.5e-05" ->
// "0.000025", "1e+10 MPa" -> "10000000000 MPa"), for the pages, whose readers read figures, not
// exponents. A number that is part of a word or a name ("C1e+5", "1e+5x") is left alone.
std::string WithoutExponents(std::string text);

// A figure as the pages write it: `value` with `digits` significant digits ("%.*g"), written with its
// digits rather than an exponent and without the sign of a zero ("0.8061", "251", "1250", "0").
std::string SignificantFigures(double value, int digits);

// sscanf with C-locale conventions. Returns the number of fields assigned (0 when none could
// be read, including an empty text). Unlike sscanf it never returns EOF (-1): an empty or
// blank text simply reads no field. "%s" and "%[" need a width ("%63s") to bound the buffer.
int StringScanf(const char* text, const char* format, ...) __attribute__((format(scanf, 2, 3)));
int StringScanfV(const char* text, const char* format, va_list args) __attribute__((format(scanf, 2, 0)));

// Whole-text conversions: true when `text` holds exactly one number, white space (blanks, tabs,
// line ends) allowed before and after; `value` is left unchanged on false. Decimal only: a real is a finite decimal
// number ("2.5", "-1e-05", ".5", "1E3"), and "inf", "nan", a value beyond the type's range
// ("1e999") and a hexadecimal number ("0x10") are refused, for every number these read comes from
// outside the program (a field, a file, a cell) and a value that is not a number would go on into
// the calculations. Integers out of the type's range are refused. Underflow is a value (0 or a
// subnormal).
bool ParseDouble(std::string_view text, double& value);
bool ParseFloat(std::string_view text, float& value);
bool ParseInt(std::string_view text, int& value);
bool ParseLong(std::string_view text, long long& value);

// Leading-number conversions with the C library's rules (atof/strtod, atoi/strtol): leading
// white space skipped, conversion stops at the first character that cannot continue the
// number, 0 when there is none. `end`, when given, receives the position just after the
// number (or `text` itself when no number was found). Integers saturate at the type's limits.
double LeadingDouble(const char* text, const char** end = nullptr);
// The leading number of a text from outside (an imported cell, a typed combo text), read as
// LeadingDouble reads it but decimal only: false when the text begins with a number that is not a
// finite decimal one ("inf", "nan", "1e999", a hexadecimal "0x10", the "1.#INF" and "1.#QNAN" of
// some Windows programs), `value` then unchanged; else true, `value` the number, or 0 when the text
// begins with none ("", "abc").
bool LeadingFiniteDouble(const char* text, double& value);
long long LeadingLong(const char* text, const char** end = nullptr, int base = 10);
int LeadingInt(const char* text, const char** end = nullptr);

// Runs the enclosed code with the "C" locale for this thread only (other threads and the
// process locale are untouched), for the rare caller that must use a C library function
// not wrapped here. Nesting is allowed.
class ScopedCLocale {
public:
    ScopedCLocale();
    ~ScopedCLocale();
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    void* previous_;
};

} // namespace platform
