#pragma once
// Straightforward versions of the numeric field functions of FormattedOutput.h (same
// signatures), slow but plain: the comparison test and benchmark check the fast ones
// against them byte for byte.
#include <string>

#include "engines/io/FormattedOutput.h"

namespace engines::io::reference {

std::string FormatFixed(double value, int w, int d, int scale = 0, const NumberStyle& style = {});
std::string FormatExponent(double value, int w, int d, int e = -1, int scale = 0, char letter = 'E',
                           const NumberStyle& style = {});
std::string FormatEngineering(double value, int w, int d, int e = -1, const NumberStyle& style = {});
std::string FormatScientific(double value, int w, int d, int e = -1, const NumberStyle& style = {});
std::string FormatGeneral(double value, int w, int d, int e = -1, int scale = 0, const NumberStyle& style = {});

}  // namespace engines::io::reference

#include <cstdint>
#include <random>

namespace engines::io::reference {

// One numeric field to write: a value, an edit descriptor and a style.
struct FieldCase {
    char kind = 'F';  // 'F', 'E' (E or D by letter), 'N' (EN), 'S' (ES), 'G'
    double value = 0.0;
    int w = 0, d = 0, e = -1, k = 0;
    char letter = 'E';
    NumberStyle style;
};

// A random case that favours the hard spots: exact halves of every size, values just
// below a power of ten, huge and tiny magnitudes, zeros, scale factors and narrow fields.
FieldCase RandomFieldCase(std::mt19937_64& rng);

// The field by the fast formatter (FormattedOutput.h) or by the reference.
std::string FormatFast(const FieldCase& c);
std::string FormatReference(const FieldCase& c);
// "E12.5 1P e=3 value=0.125" for a failure message.
std::string Describe(const FieldCase& c);

}  // namespace engines::io::reference
