#pragma once
// Page setup of res-qesh: the calibration record that maps page pixels to paper (zoom, scales,
// margins, offsets), its file "calibrage.orv", and the page-slot count of "brisquet.ini".
//
// "calibrage.orv" is 24 bytes: zoom, left margin (mm), top margin (mm) as little-endian IEEE 754
// doubles; bytes beyond the 24th are ignored. "brisquet.ini" is "npages=", white space, and the
// number of page slots of the page image.
//
// What the files hold is checked where it enters: a non-finite value gives the defaults, the
// zoom is held to 0.10..1.00, margins that leave no room for the graph on an upright A4 sheet
// give the default margins, and the page-slot count is held to 1..5.
#include <filesystem>
#include <string>

namespace resqesh {

// Upright A4, in millimetres, and the graph's size per unit of zoom (1.91 mm wide and 2.66 mm
// tall per percent).
constexpr int kPaperWidthMm = 210;
constexpr int kPaperHeightMm = 297;
constexpr double kGraphWidthPerPercent = 1.91;
constexpr double kGraphHeightPerPercent = 2.66;
constexpr double kMinZoom = 0.10;
constexpr double kMaxZoom = 1.00;
constexpr int kMinPageSlots = 1;
constexpr int kMaxPageSlots = 5;

struct CCalibrage {
    double zoom = 0.95;        // scale of the printed drawing and of the printer fonts
    double xScale = 2.45;      // tenths of a millimetre per page pixel, horizontally
    double yScale = -2.45;     // the same vertically (y grows upward on paper)
    double leftMargin = 8.0;   // mm
    double topMargin = 15.0;   // mm
    double xOffset = 50.0;     // tenths of a millimetre subtracted from every printed x
    double yOffset = 60.0;     // tenths of a millimetre added to every printed y
};

void SetCalibrageDefaults(CCalibrage& calibrage);

// True when a left and top margin leave the graph of this zoom whole on the sheet.
bool MarginsLeaveRoomForGraph(double zoom, double leftMargin, double topMargin);

// Holds zoom and margins to what can be printed (see the header comment).
void SanitizeCalibrage(CCalibrage& calibrage);

// What the reading of "calibrage.orv" found.
enum class CalibrageRead {
    AsStored,      // the file's three values, as they stand
    HeldToThePage, // values outside what can be printed, held to it (SanitizeCalibrage)
    NotFinite,     // a value that is no finite number: the defaults
    TooShort,      // no 24 bytes to read (a missing or unreadable file too): the defaults
};

// Reads "calibrage.orv": the defaults, then the file's three values when it holds 24 bytes or
// more; then SanitizeCalibrage.
CalibrageRead ReadCalibrageFile(const std::filesystem::path& file, CCalibrage& calibrage);
// The same; true when the file gave its values as they stand.
bool ReadCalibrage(const std::filesystem::path& file, CCalibrage& calibrage);

// Writes zoom, left and top margin (atomically: a failed write leaves the old file). False, with
// the reason in `error`, when the file cannot be written.
bool WriteCalibrage(const std::filesystem::path& file, const CCalibrage& calibrage, std::string* error = nullptr);

// Reads "brisquet.ini" into npages (which holds 2 on entry at start-up): a missing file gives 1;
// a first word other than "npages=" leaves npages and answers false (the caller says the file is
// not valid); otherwise the integer after it, when there is one. npages is then held to 1..5.
bool ReadPageCountFile(const std::filesystem::path& file, int& npages);

} // namespace resqesh
