#pragma once
// What a numeric entry field keeps of what is typed into it, and how a typed number is read.
//
// A French user types "1,5" for one and a half: the comma is the decimal separator and becomes the
// point the program's numbers use; dropping it instead would silently store 15. Digits and the
// points are kept (several points are left for the field's own check when the value is read);
// a minus sign is kept only as the first character of a field that accepts negative values; every
// other character is refused, and the caller is told so that it can show the refusal.
//
//   auto r = FilterNumericText("1,5 m", NumericSign::PositiveOnly);  // r.text "1.5", r.refused true
//   double v; if (ParseCellNumber("-2,25", v)) ...                     // v = -2.25

#include <string>
#include <string_view>

enum class NumericSign { PositiveOnly, AllowNegative };

struct FilteredNumericText {
    std::string text;     // the characters kept, decimal commas turned into points
    bool refused = false; // at least one typed character was dropped
};

FilteredNumericText FilterNumericText(std::string_view source, NumericSign sign);

// Reads a whole text as a double ("2.5", "2,5", " -1e-3 "); false, and value unchanged, for an empty
// or unreadable text or one that is not a finite number.
bool ParseCellNumber(std::string_view text, double& value);

// Reads a text from outside that the standard conversion reads (a cell of an imported table, the
// typed text of a combo): a decimal comma as a point, the leading number taken ("12 kPa" is 12), 0
// for a text that holds none (empty, a word). False, and value unchanged, for a number that is not
// finite or not decimal ("inf", "nan", "1e999", "0x10", "1.#INF"): an import skips the row, a
// field is refused, rather than storing a value no calculation can use.
bool ReadLeadingFiniteNumber(std::string_view text, double& value);
