#pragma once
// The engine decks of the three modes: module_corvex (pile in bending), module_nembra (single
// pile under vertical load) and module_ostrel (pile group under a rigid cap). Each deck is also
// the mode's data file beside the .car document: written at every save and by a run where the
// lines the engine reads change, read back at every open.
//
// The Format* functions build the deck's text (UTF-8; the files are Windows-1252), the Parse*
// functions fill the records from it; both report a fault with a message for the engineer
// instead of writing a value the engine would misread or reading past a malformed deck.
//
// What the decks guarantee towards the engines:
// - module_nembra reads the compression limits before the traction limits;
// - module_nembra always reads the underlying-layer record: without a discontinuity it gets the
//   lowest soil row's modulus at a depth far below the base, which leaves the soil uniform;
// - the element count follows the engine's own rule for changes of diameter (a section whose
//   diameter differs from the one above by 2 % or more adds one element);
// - module_ostrel's 10-column fields are written with the most digits that fit the field as
//   the engine reads it, and a value that cannot fit is refused.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace corvex {

struct CorvexProblem;

// The deck beside a document: ".car" (any letter case) at the end, within the first 247
// characters, becomes ".dat"; any other path is returned unchanged (a deck path itself).
std::string DeckPathFor(std::string_view documentPath);
// The path without its last three characters followed by `extension` ("lis", "dep", ...).
std::string SiblingPath(std::string_view path, std::string_view extension);
// The problem's file name as its deck names it (module_nembra's and module_ostrel's name line, which
// their listings repeat), in the deck's UTF-8 text: a name that is UTF-8 text by its characters, a
// name of another locale, which is no UTF-8, by its bytes, which the 8-bit deck then holds as they are.
std::string DeckFileName(const CorvexProblem& problem);

// Depth of the underlying layer written when there is no discontinuity: this many pile lengths.
inline constexpr double kNoLayerDepthFactor = 100.0;

// The number of pile-soil elements module_nembra makes of the problem: sections, base rings and
// one element per change of diameter.
int NembraDiameterChanges(const CorvexProblem& problem);
int NembraElementCount(const CorvexProblem& problem);

// Deck texts. FormatCorvexDeck first converts the user values to the engine's units.
void FormatCorvexDeck(CorvexProblem& problem, std::string& text);
bool FormatNembraDeck(const CorvexProblem& problem, std::string& text, std::string& error);
bool FormatOstrelDeck(const CorvexProblem& problem, std::string& text, std::string& error);
// The deck of the problem's mode.
bool FormatDeck(CorvexProblem& problem, std::string& text, std::string& error);

// Read-backs. versionFlag false reads the fixed columns of decks saved by the first versions. A
// deck is read as Corvex writes it: each record a line holding its values and no more (a free-form
// line with fewer or more values, a fixed-column field left blank or text after the last field is
// refused, naming the line and its text), the values Corvex always writes the same (one case, one
// load sequence, ...) as it writes them, and nothing but blank lines after the last record. The
// problem opened takes nothing from the one before.
bool ParseCorvexDeck(std::string_view text, bool versionFlag, CorvexProblem& problem, std::string& error);
bool ParseNembraDeck(std::string_view text, CorvexProblem& problem, std::string& error);
bool ParseOstrelDeck(std::string_view text, CorvexProblem& problem, std::string& error);

// A value in a field of `width` columns as module_ostrel's F10.4 reads it, right-aligned; false
// when no form fits (too large, or not a number).
bool FitFixedField(double value, int width, std::string& field);

// The deck of the problem's mode read from the deck beside problem.DocumentPath (a run and a save
// write it whole, RunCalculation.h, CarDocument.h). False after showing the message.
bool ReadDeckFile(CorvexProblem& problem);

// The lines of a text file read whole, as the engines read them: without their line ends (LF, and
// the CRs before it: CR LF, or CR CR LF of a file converted twice).
std::vector<std::string> SplitLines(std::string_view text);
// A line that holds nothing but blanks, tabs and CR, the separators of the engines' free-form
// reading (a form feed is no blank to them): what Corvex's readers pass over between records. After
// the last one the end-of-file mark of old editors is nothing too (engines::io::HoldsNothing, the
// engines' rule).
bool IsBlankLine(std::string_view line);

}  // namespace corvex
