#pragma once
// What a numeric entry field takes of what is typed into it, and how a typed number is read.
//
// A field takes a text whole or not at all: a character dropped from "1e-7" would leave "17", and
// from "-5" in a field of positive values "5". It takes the forms the program itself prints: digits,
// a decimal point or comma (a French user types "1,5"; the comma becomes the program's point rather
// than being dropped, which would store 15), an exponent ("1e-7", "2.5E+03"), and a leading sign
// where the value may be negative ("+" anywhere a sign may stand). A text no number can be, however
// it goes on, is refused: a second decimal point ("1.5." would read as 1.5 or not at all), a point
// in the exponent. A number not finished yet ("-", "1.", "2e", "1e-") is taken, left for the
// field's own check when the value is read: the user may be halfway through typing. The caller
// keeps the field's previous text and says why.
//
//   auto r = FilterNumericText("1,5 m", NumericSign::PositiveOnly);  // r.refused true: blank and unit
//   auto t = FilterNumericText("1,5e-3", NumericSign::PositiveOnly); // t.text "1.5e-3"
//   double v; if (ParseCellNumber("-2,25", v)) ...                     // v = -2.25

#include <string>
#include <string_view>
#include <vector>

enum class NumericSign { PositiveOnly, AllowNegative };

struct FilteredNumericText {
    std::string text;     // the text with its decimal commas turned into points
    bool refused = false; // the text holds a character a number of this field cannot: not taken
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

// Reads a value cell of an imported table: an empty (or blank) cell is 0, as the table import has
// always read it (a column the file leaves empty, a field not mapped); any other cell must be a
// finite number as a whole, a decimal comma taken as a point ("1,5", " 2.5e3 "). False, and value
// unchanged, for a cell that holds anything else ("1.0x", "1..1", "1e", "+-1", "21 5", "0x10", "nan"):
// its leading part is not the value the file holds, and the caller refuses the row.
bool ReadImportedNumber(std::string_view text, double& value);
// Whether an imported cell is empty as the user reads it: nothing but blanks of any kind (a no-break
// space too) or characters that show nothing.
bool IsBlankCell(std::string_view text);
// The entries of a choice list as imported cells name them. IndexOf gives the position of the entry a
// cell names as the user reads it: its letters in either case, a letter with its accent typed as one
// character or as two (the form a Mac or a copied PDF leaves), a no-break or narrow space as a space,
// the blanks around it aside and a run of blanks inside it as one ("els", " ELS\u00a0",
// "Sables,  graves (B)"); -1 when it names none (an empty cell names none), or two entries that differ
// only so and neither as the cell writes it. A cell naming no choice is refused by the import, never
// read as one.
class ImportedChoices {
public:
    explicit ImportedChoices(const std::vector<std::string>& names);
    int IndexOf(std::string_view cell) const;

private:
    std::vector<std::string> names_;
    std::vector<std::string> read_; // each entry as the user reads it
};

// A text as a reader compares it with another: Unicode compatibility form with case folded (NFKC
// case fold), every run of blanks of any kind one space, none around it. Bytes that are no UTF-8
// stand as the replacement character.
std::string TextAsRead(std::string_view text);
