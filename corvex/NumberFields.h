#pragma once
// Numbers that enter Corvex from outside (the .car and deck files, the settings files, the
// engines' outputs, the dialog fields). Every record of a problem is single precision, so a
// number is taken only when it is finite and a float can hold it: "nan", "inf", "1e999" and
// "1e39" are refused as a malformed number is, never stored as a value that is not finite.

#include <string>
#include <string_view>

namespace corvex {

// True for a finite value within the range of a float.
bool IsStorableNumber(double value);

// A number typed in a field: blanks around it allowed, a decimal comma read as a point (as the
// main program, Brisquet and Lumarel read theirs). False for anything else, and for a value
// IsStorableNumber refuses.
bool ParseFieldNumber(std::string text, double& value);

// The blank-separated words of `line` as storable numbers, each word whole in the engines' grammar
// (a D exponent as an E: "1.5D+02"). False, with `values` unchanged, when the line holds more or
// fewer than `count` words (a missing value would otherwise be read from a line it is not on, and
// one too many shift the values after it or be dropped), or a word is not such a number ("1e",
// "1.5x", "0x10").
// `fault`, when given, says why a line is refused: the words it holds, and the first of them that
// is no such number (empty when the count is what is wrong).
struct ScanFault {
    std::size_t words = 0;
    std::string notANumber;
};
bool ScanNumbers(std::string_view line, float* values, int count, ScanFault* fault = nullptr);

// The line as one whole number, blanks around it allowed ("1 2" is not one).
bool ScanWholeNumber(std::string_view line, int& value);

}  // namespace corvex
