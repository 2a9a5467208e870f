#pragma once
// The .car document and the settings files of Corvex.
//
// A problem is two files side by side: the .car (8-bit text) carries the title block, the mode
// and a version word on its header line, and in the bending-pile mode the depth table after a
// "#CARCTCORVEX" line; the engine deck of the mode (same name, ".dat") carries the rest.
//
//   Pile P1$$$R-12$3$2$v1.2$                      a Nembra or Ostrel problem: this line only
//   ...$1$v1.2$ / #CARCTCORVEX / rows "%f %f %f %f %f"   a bending-pile problem
//
// Saving validates first and writes both files through temporary files, so a refused or failed
// save leaves the files on disk as they were. Opening works on a copy of the problem: a file
// that is not a Corvex problem, or whose deck or depth table cannot be read, is refused with a
// message and the open problem stays as it was.
//
// corvex.unt (the unit system, "%d\n") and PESCADIN.OPT ("ORIENTATION_TEXTE\n%d\n") are written
// in the user's configuration folder and read from there, else from the copy shipped beside the
// program.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvex {

struct CorvexProblem;

inline constexpr const char* kDepthSectionMarker = "#CARCTCORVEX";

// The .car text (UTF-8; the file is Windows-1252) of the problem as it stands.
std::string FormatCarFile(const CorvexProblem& problem);

// What a save of the problem as it stands would write: the .car text and the deck's (or why no
// deck can be written). An edit that leaves it as it was changes nothing in the document.
std::string SavedTexts(const CorvexProblem& problem);

// Splits the header line into the title block, the mode and the version word. False when the
// first or second '$' is missing (nothing taken), or when the mode is not a whole number ("1.9x",
// "1e0", empty), `why` then naming the field and the text read; later missing fields keep their values.
bool ParseDocumentHeader(std::string_view line, CorvexProblem& problem, std::string* why = nullptr);

// The first title-block field holding a character the header cannot carry ('$' separates its
// fields, a line end would end it); empty when none.
std::string TitleBlockFault(const CorvexProblem& problem);

// The depth table of a bending-pile .car from its lines (Windows-1252 already turned to UTF-8):
// when line 2 is the depth section's marker and the file is of this version, the rows of five
// numbers after it up to the next line starting with '#' (blank lines skipped), else the rows
// rebuilt from the deck's stations. False with the message in `error` (naming `fileName`) when a
// row is not five numbers (neither fewer nor more), when a file of this version has another line
// where the marker goes, or when the rows overflow the table; the table then holds the rows read.
bool ReadDepthSection(const std::vector<std::string>& lines, const std::string& fileName, CorvexProblem& problem,
                      std::string& error);

// Saves the problem as `path` and its deck beside it. False after showing the message; the
// problem and the files on disk are then unchanged.
bool SaveDocument(CorvexProblem& problem, const std::filesystem::path& path);

enum class OpenOutcome {
    Opened,        // read and validated
    NotValidated,  // read; the validation showed its message (ResultsValid false)
    Refused,       // not read: the message was shown and the problem is unchanged
};
// `unitsFiles`: where the unit system the user chose is read (ReadUnitSystemOrSay) when the problem
// is of the bending-pile mode, whose values are shown in it, whichever way it is opened; without a
// system there the problem is refused. None given (tests), the problem's own system stays.
OpenOutcome OpenDocument(CorvexProblem& problem, const std::filesystem::path& path,
                         const std::vector<std::filesystem::path>& unitsFiles = {});

// The folder where Corvex writes its settings files ($XDG_CONFIG_HOME/ORVA/Pescadin).
std::filesystem::path SettingsFolder();

// The unit system the text of a corvex.unt holds: false when its first line is not one whole
// number 0, 1 or 2, or when lines that are not blank follow it. Whether the text of a PESCADIN.OPT
// turns the texts: false without the keyword on its first line, nothing when the keyword is there but
// the second line is not one whole number or lines that are not blank follow it (a malformed file).
bool ParseUnitsText(std::string_view bytes, int& system);
std::optional<bool> ParseOptionsText(std::string_view bytes);

// Reads the unit system from the first of `candidates` that gives one (the user's file, then the
// program's own). One that is there but is no readable regular file, or that holds no system 0,
// 1 or 2 (empty, another encoding), is named in a warning, once a session, and passed over.
// False when none gives a system.
bool ReadUnitsFile(const std::vector<std::filesystem::path>& candidates, int& system);
// ReadUnitsFile, and when no candidate gives a system the message that says so, naming them.
bool ReadUnitSystemOrSay(const std::vector<std::filesystem::path>& candidates, int& system);
bool WriteUnitsFile(const std::filesystem::path& folder, int system, std::string* error = nullptr,
                    int* errorNumber = nullptr);

// TextOrientation from the first of `candidates` that gives it (false when none is there or the
// first lacks the keyword). One that is there but malformed is named in a warning, once a session,
// and passed over.
bool ReadOptionsFile(const std::vector<std::filesystem::path>& candidates);
// `errorNumber` takes the system's error number of a failed write.
bool WriteOptionsFile(const std::filesystem::path& folder, bool textOrientation, std::string* error = nullptr,
                      int* errorNumber = nullptr);

// The preferences' OK: nothing when `system` is already in force; otherwise corvex.unt written in
// `folder` (false, nothing changed, when it cannot be) and the user copies of the bending-pile
// values recomputed from the engine copies in the new system.
bool ChangeUnitSystem(CorvexProblem& problem, int system, const std::filesystem::path& folder,
                      std::string* error = nullptr, int* errorNumber = nullptr);

inline constexpr const char* kUnitsFileName = "corvex.unt";
inline constexpr const char* kOptionsFileName = "PESCADIN.OPT";

}  // namespace corvex
