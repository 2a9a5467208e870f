#pragma once
// The options file "Tarvane.opt": the dashboard-visible flag and the print page settings, 8-bit text,
// one item per line:
//
//   TAB_BORD_VIS
//   1
//   MARGES
//   0.5 0.5 0.5 0.5 1        left, right, top, bottom margins (cm, "%.3g"), keep-proportions flag
//
// The installed program folder cannot be written: the file is written to the user's configuration
// folder (UserOptionsFilePath) and read from there, or from the program folder (the options shipped
// with the program) while the user has none.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct PrintMargins {
    double left = 0.5;   // cm
    double right = 0.5;
    double top = 0.5;
    double bottom = 0.5;
    bool keepProportions = true;

    bool operator==(const PrintMargins&) const = default;
};

// A field of a value line that is there but is not wholly a number ("2.5x", "5e", "0x5", "nan").
struct OptionsFileBadField {
    int line = 0;  // counted from 1
    int field = 0; // its place on the line, counted from 1
    std::string text;
    bool operator==(const OptionsFileBadField&) const = default;
};

struct OptionsFileValues {
    std::optional<bool> dashboardVisible;
    std::optional<PrintMargins> margins;
    std::vector<OptionsFileBadField> badFields; // each, in the order of the file
};

// The values of the lines of an options file: the two keys in any order, other lines skipped. A value
// line that cannot be read gives 0 for what it lacks: a flag false, a margin 0.1 (margins below 0.1 cm
// are raised to it; all are kept to 3 decimals). A field that is not a number reads as a missing one,
// and is listed in `badFields` for the reader to say.
OptionsFileValues ParseOptionsFile(const std::vector<std::string>& lines);
std::vector<std::string> FormatOptionsFile(bool dashboardVisible, const PrintMargins& margins);

// <configuration folder>/ORVA/Tarvane.opt, and Tarvane.opt in the program folder.
std::filesystem::path UserOptionsFilePath();
std::filesystem::path ProgramOptionsFilePath(const std::filesystem::path& programFolder);

// Reads the user's options file, else the program's; nothing when neither can be read. A field that is
// not a number is said once a session, naming the file, the line, the field and its text.
std::optional<OptionsFileValues> ReadOptionsFileValues(const std::filesystem::path& programFolder);
// Writes the user's options file (creating its folder); false when it cannot be written.
bool WriteOptionsFileValues(bool dashboardVisible, const PrintMargins& margins);
