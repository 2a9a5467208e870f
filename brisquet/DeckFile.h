#pragma once
// The calcul-qesh card deck in fixed columns (columns counted from 1), 8-bit text, LF line
// ends (CR LF accepted on read):
//   line 1 the title, line 2 the comment; then per step:
//   problem card   1-5 step number, 11- description
//   table 1        fifteen 5-column integers from column 6
//   table 2        6-10 n; 21-30 h, 31-40 max deflection, 41-50 tolerance [, 51-60 E, 61-70 B];
//                  present when the step does not keep the previous one (table 1, 11-15 not 1)
//   table 3        6-10 station, 16-20 case, 21-30 deflection (every case but 2), 31-40 slope (case 2,
//                  3), either also where it is not zero whatever the case (the engine reads both);
//                  none when the step keeps the previous ones (table 1, 16-20 is 1)
//   table 4        6-10 from, 11-15 to, 16-20 continued, then F Q S T R P in 10 columns each,
//                  blank when not given; a station blank only where the engine does not read it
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
#include "engines/qesh/CardDeck.h"

namespace brisquet {

// The stations of a table-4 card that calcul-qesh reads, by the card's range case (ClassifyRange of
// its Continued and that of the card before it in its step, 0 for the first): FROM alone or at the
// start of a varying range, TO alone or at its end.
inline bool ReadsFrom(qesh::RangeCase range) { return range == qesh::RangeCase::Alone || range == qesh::RangeCase::Start; }
inline bool ReadsTo(qesh::RangeCase range) { return range != qesh::RangeCase::Start; }

// calcul-qesh's count of table-5 cards and curves in force from one step to the next: a step reads
// the curves that a third (whole division) of the cards counted, those of the previous steps
// included when it keeps them, adds (none from a count of 1 or 2, one from 4).
class CurveCardCount {
public:
    // The curves that the step of table 1 `control` reads, the count moving on to the next step.
    long long Add(const StepControlValues& control);
    // The table-5 count to write for a step with `curves` curves of its own: the count it holds when
    // the engine reads that many curves from it (a deck read and saved keeps its count), else three
    // cards a curve. The count does not move on: Add follows with the count written.
    int CountFor(const StepControlValues& control, long long curves) const;

private:
    long long cards_ = 0, curves_ = 0;
};
// The table-3 and table-4 counts to write for a step with `entries3` and `entries4` entries of its
// own: the count held when calcul-qesh reads that many cards from it (none from a count below 1,
// none of table 3 when the step keeps the previous ones), so that a deck read and saved keeps its
// count of -2; else the number of entries.
int Table3CountFor(const StepControlValues& control, long long entries3);
int Table4CountFor(const StepControlValues& control, long long entries4);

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

// The deck's lines, without their ends. Every entry of tables 3 to 5 of a step is written, and
// the step's table-1 card counts the cards that follow it, so that a deck whose counts disagree
// (saved despite its faults) still reads back as written. The table-2 card is written when the
// step does not keep the previous one and has its own entry, its count as held. A card whose
// values are those the deck read from a card is that card as read, whole. A card written anew keeps,
// of the card the deck read in its place (the same table, step and rank), the text of every field
// that still reads as the value written: a blank field stays blank, a card that ended before a field
// still ends there, a zero typed stays typed. Else a value that the deck read wrote in a field of
// the same kind is written in that text (a curve's points when all of them are, under the base read).
std::vector<std::string> DeckLines(const DeckTables& tables);
// Writes the deck to `path` (8-bit, LF); the previous file stays whole when the write fails.
// `replaced`, when given, receives the number of characters that the 8-bit file cannot hold and
// that were written as '?'; `error` the reason of a failure, in French.
bool WriteDeckFile(const DeckTables& tables, const std::filesystem::path& path, std::string* error,
                   std::size_t* replaced = nullptr);

// The bytes WriteDeckFile writes for the deck ('?' for a character the 8-bit file cannot hold).
std::string DeckFileBytes(const DeckTables& tables);

// Fills `tables` (reset first) from the deck's lines, every card by the format that calcul-qesh
// reads it with, so that the tables hold the values the engine computes with; the texts of the
// fields are kept for the writer. The cards a step has are those the engine reads, whatever
// table 1 counts: a table-2 card whenever the step does not keep the previous one, no table-3
// card when it keeps the previous ones, and the curves that a third of the table-5 cards counted
// (whole division, held ones included) adds. `notes`, when given, receives a line for each step
// whose count of table 2 or 3 says otherwise. A table-4 station that the engine reads is a station
// (a blank one 0, as the format reads it); one it does not read, left blank, is -1. A tail that the
// engine refuses (TailFault) is one of the notes. False, with the
// reason in `error`, when the deck
// goes beyond the tables' capacities or holds a field that the engine would refuse (named by its
// line, columns, table and text) or a number that is not finite: the tables are then not to be used.
bool ReadDeckLines(const std::vector<std::string>& lines, DeckTables& tables, std::string* error,
                   std::vector<std::string>* notes = nullptr);
// The lines from the card that ends the deck (a problem number of 0, columns 1-5 blank, a line of
// blanks, or a card whose columns 1-5 hold no number, such as "FIN") that calcul-qesh refuses the
// deck for: that card, blank in columns 1-5, with its columns 6 onwards reading as the numbers of a
// table card rather than a title (a table card after the last step, or one that a count of table 1
// short of its cards left), or lines after it holding data (a problem numbered other than 0, or a
// table card; titles, words, further end cards and blanks, tabs or the end-of-file mark are none),
// each line as Brisquet writes it (a carriage return at its end goes into its line end). Brisquet
// reads neither and keeps them as they are, so the message says so, naming the line of the end card
// (`endCardLine`, from 1) and quoting what it holds; empty when the engine reads the tail.
std::string TailFault(const std::vector<std::string>& tail, std::size_t endCardLine);
// The same for the tail that `tables` keep, its line that of the deck as Brisquet writes it.
std::string DeckTailFault(const DeckTables& tables);

// Reads the deck at `path`; false with the reason when it cannot be opened or read.
bool ReadDeckFile(const std::filesystem::path& path, DeckTables& tables, std::string* error,
                  std::vector<std::string>* notes = nullptr);

extern const char* const kCannotOpenForReading;

}  // namespace brisquet
