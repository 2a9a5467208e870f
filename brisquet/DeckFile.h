#pragma once
// The calcul-qesh card deck in fixed columns (columns counted from 1), 8-bit text, LF line
// ends (CR LF accepted on read):
//   line 1 the title, line 2 the comment; then per step:
//   problem card   1-5 step number, 11- description
//   table 1        fifteen 5-column integers from column 6
//   table 2        6-10 n; 21-30 h, 31-40 max deflection, 41-50 tolerance [, 51-60 E, 61-70 B]
//   table 3        6-10 station, 16-20 case, 21-30 deflection (case 1, 3), 31-40 slope (case 2, 3)
//   table 4        6-10 from, 11-15 to, 16-20 continued, then F Q S T R P in 10 columns each,
//                  blank when not given
//   table 5        per curve a header (6-10 from, 11-15 to, 16-20 continuation mark, 21-30 BASE Q,
//                  31-40 BASE W, 41-45 points, 46-50 symmetry), then the Q multipliers and the W
//                  multipliers, ten 5-column fields a card from column 31, running on over further
//                  cards beyond ten points (the engine reads them so); table 1 counts three
//                  cards a curve whatever its points.
// A step description longer than the card's 36 characters is read and written whole (the
// validation reports it), never cut.
// Reals are written in exponent form with three exponent digits (1.500E+002), with fewer
// decimals when the sign needs the room (-1.50E+002), ten columns always; a value that form
// would cut keeps its digits with two exponent digits where they fit (-1.035E-01).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "brisquet/ProblemTables.h"

namespace brisquet {

// "%5d" cut to 5 characters.
std::string FormatIntField(int value);
// Exponent form, three exponent digits, 3 decimals, else 2, else 1, cut to 10 characters; a
// value that this form would change is written with the C library's two exponent digits when
// that keeps it exactly in 10 characters (1.9085E+05).
std::string FormatRealField(double value);
// The value that calcul-qesh reads from a real field of the cards (E10.3 under 1P: a text
// without an exponent has three implied decimals when it has no point and is divided by ten,
// "    1.9085" is 0.19085; with an exponent it is taken as written); false when the engine refuses
// the text or it is not finite.
bool ReadRealField(std::string_view field, double& value);
// True when the `width` characters from `column` are all blanks or lie beyond the line.
bool IsBlankField(std::string_view line, int column, int width);

// The base of a curve's points in the deck: `own` (the base the curve was read with) when every
// point is a whole number of it that fits its 5-column field, so that a deck read and written
// back keeps its cards; else a power of ten such that the largest point, divided by it, is a
// whole number of four digits (every point keeps four significant digits of the largest in
// its field); 1 for a curve of zeros.
double CurveBase(const std::array<double, kMaxCurvePoints>& values, int count, double own = 0);

// The deck's lines, without their ends. Every entry of a step is written, and the step's table-1
// card counts the cards that follow it, so that a deck whose counts disagree (saved despite
// its faults) still reads back as written. A value that the deck read wrote in a field of the same
// kind is written in that text (a curve's points when all of them are, under the base read).
std::vector<std::string> DeckLines(const DeckTables& tables);
// Writes the deck to `path` (8-bit, LF); the previous file stays whole when the write fails.
// `replaced`, when given, receives the number of characters that the 8-bit file cannot hold and
// that were written as '?'; `error` the reason of a failure, in French.
bool WriteDeckFile(const DeckTables& tables, const std::filesystem::path& path, std::string* error,
                   std::size_t* replaced = nullptr);

// Fills `tables` (reset first) from the deck's lines, every card by the format that calcul-qesh
// reads it with, so that the tables hold the values the engine computes with; the texts of the
// fields are kept for the writer. A table-4 card without the station that its kind needs is
// refused with its message and reading goes on. False, with the reason in `error`, when the deck
// goes beyond the tables' capacities or holds a field that the engine would refuse (named by its
// line, columns, table and text) or a number that is not finite: the tables are then not to be used.
bool ReadDeckLines(const std::vector<std::string>& lines, DeckTables& tables, std::string* error);
// Reads the deck at `path`; false with the reason when it cannot be opened or read.
bool ReadDeckFile(const std::filesystem::path& path, DeckTables& tables, std::string* error);

extern const char* const kReadErrorTable4;
extern const char* const kCannotOpenForReading;

}  // namespace brisquet
