#pragma once
// The main window's small rules that need no window: zoom steps, print-margin validation, the
// start of a companion program, the update check's guard and the command line.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Process.h"

// ---- Zoom (percent) ----
inline constexpr int kZoomMin = 50;
inline constexpr int kZoomMax = 300;
// Zoom + adds 10 while below 300, Zoom - takes 10 while above 50 (a custom 55 goes to 45 once).
int ZoomIn(int percent);
int ZoomOut(int percent);

// ---- Print margins (cm) ----
struct MarginsCm {
    double top = 0, left = 0, right = 0, bottom = 0;
};
// Checks margins against a paper of `paperWidthCm` x `paperHeightCm`: every margin at least 0 and
// each pair leaving some printable width and height. On refusal, `field` is the first faulty margin
// (0 top, 1 left, 2 right, 3 bottom) and `maxCm` the largest value it may take with the others as
// they are, for the range message. Zero margins are accepted.
struct MarginCheck {
    bool ok = true;
    int field = -1;
    double maxCm = 0;
};
MarginCheck CheckPrintMargins(const MarginsCm& margins, double paperWidthCm, double paperHeightCm);

// ---- Companion programs ----
// The program started by a launcher command (32802 Brisquet, 32820 Lumarel, 32808 Corvex in its
// horizontal-load mode, 32817 Corvex in its pile-group mode): its absolute path under the program
// folder and its arguments. None for another command.
std::optional<platform::ProcessRequest> CompanionRequest(int command, const std::filesystem::path& programFolder);
// Why a companion program could not start, in the interface language `language` (LanguageCode):
// the system's own text of the error number where it has one in that language, else ours.
std::string StartFailureReason(int errorNumber, int language);

// ---- Open box ----
// The folder the open box starts in: the current project's, else that of the most recent project
// whose folder still exists; empty (the box's own choice) when there is none.
std::filesystem::path OpenStartFolder(const std::filesystem::path& currentProject,
                                      const std::vector<std::filesystem::path>& recentProjects);

// ---- Update check ----
inline constexpr const char* kTarvaneVersion = "1.4.8";
// The check only tells the user that a newer version exists: it runs only for an https:// address
// (an empty address turns it off), downloads nothing and runs nothing.
bool UpdateCheckAllowed(const std::string& feedAddress);
// Compares dotted versions ("1.4.8" < "1.4.10"); a leading "V" is ignored. True when `offered` is newer.
bool IsNewerVersion(const std::string& offered, const std::string& current);

// What an update feed offers: the newest version and the page that tells about it (an appcast:
// the first item's sparkle:version, as an attribute or an element, and its <link>). Empty fields
// when the feed does not say; a page that is not https, or is no address (bytes that are not UTF-8,
// a blank or a control character), is dropped.
struct UpdateOffer {
    std::string version;
    std::string page;
};
UpdateOffer ParseUpdateFeed(const std::string& feed);

// ---- Command line ----
// Tarvane [PROJECT.tvx] [--print OUT.pdf] [--] [PROJECT.tvx]
// "--" ends the options: every word after it is a file name, one starting with '-' too (a project
// named "-p.tvx"). Before it, a word starting with '-' is an option.
struct CommandLine {
    std::filesystem::path project;  // empty: start with a new project (and the welcome choice)
    std::filesystem::path printPdf; // --print: run the calculation, print every page to this PDF, end
    bool ok = true;
    std::string error;              // why the line was refused
};
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
