/*
 * Turns the page setup and the page-slot count between file bytes and values that fit the sheet.
 * Reading starts from the defaults, overlays three doubles and passes them through the sanitizer,
 * and the result tells whether that changed anything. Writing stores the record as given, so a
 * caller sanitizes it first. The page count is parsed separately, by hand, from a short text.
 */
#include "viewer/Calibrage.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "platform/core/AtomicFile.h"
#include "platform/core/ReadFile.h"

namespace resqesh {

namespace {

double DoubleFromLittleEndian(const unsigned char* bytes)
{
    std::uint64_t bits = 0;
    // Starts at the last byte, so bytes[0] ends in the lowest eight bits whatever the byte order
    // of the host.
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | bytes[i];
    return std::bit_cast<double>(bits);
}

void AppendLittleEndian(std::string& out, double value)
{
    std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) {
        out.push_back(static_cast<char>(bits & 0xFF));
        bits >>= 8;
    }
}

} // namespace

void SetCalibrageDefaults(CCalibrage& calibrage)
{
    calibrage = CCalibrage{};
}

// A NaN or infinite zoom also answers false, as the comparisons with the paper size then fail.
bool MarginsLeaveRoomForGraph(double zoom, double leftMargin, double topMargin)
{
    const double width = zoom * 100.0 * kGraphWidthPerPercent;
    const double height = zoom * 100.0 * kGraphHeightPerPercent;
    return std::isfinite(leftMargin) && std::isfinite(topMargin) && leftMargin >= 0.0 && topMargin >= 0.0 &&
           leftMargin + width <= kPaperWidthMm && topMargin + height <= kPaperHeightMm;
}

void SanitizeCalibrage(CCalibrage& calibrage)
{
    const CCalibrage defaults;
    if (!std::isfinite(calibrage.zoom) || !std::isfinite(calibrage.leftMargin) || !std::isfinite(calibrage.topMargin)) {
        SetCalibrageDefaults(calibrage);
        return;
    }
    // The zoom is clamped before the margins are checked, since the room they have depends on it.
    calibrage.zoom = std::clamp(calibrage.zoom, kMinZoom, kMaxZoom);
    // Both margins go back together, even if one alone is too large: at zoom 1.0 the graph is 191
    // mm wide, so a left margin of 20 gives 211 > 210 and the margins become 8 and 15. These fit
    // at any permitted zoom (199 by 281 mm at most).
    if (!MarginsLeaveRoomForGraph(calibrage.zoom, calibrage.leftMargin, calibrage.topMargin)) {
        calibrage.leftMargin = defaults.leftMargin;
        calibrage.topMargin = defaults.topMargin;
    }
}

CalibrageRead ReadCalibrageFile(const std::filesystem::path& file, CCalibrage& calibrage)
{
    // The scales and offsets are not in the file, so they come from here.
    SetCalibrageDefaults(calibrage);
    // Only a regular file: a pipe or a device left under its name must not hold the viewer up.
    std::string start;
    if (!platform::ReadFileStart(file, start, 24) || start.size() < 24)
        return CalibrageRead::TooShort;
    const auto* bytes = reinterpret_cast<const unsigned char*>(start.data());
    calibrage.zoom = DoubleFromLittleEndian(bytes);
    calibrage.leftMargin = DoubleFromLittleEndian(bytes + 8);
    calibrage.topMargin = DoubleFromLittleEndian(bytes + 16);
    // Tested before SanitizeCalibrage, which would also restore the defaults but leave NotFinite
    // indistinguishable from HeldToThePage.
    if (!std::isfinite(calibrage.zoom) || !std::isfinite(calibrage.leftMargin) || !std::isfinite(calibrage.topMargin)) {
        SetCalibrageDefaults(calibrage);
        return CalibrageRead::NotFinite;
    }
    const CCalibrage asRead = calibrage;
    SanitizeCalibrage(calibrage);
    return asRead.zoom == calibrage.zoom && asRead.leftMargin == calibrage.leftMargin &&
                   asRead.topMargin == calibrage.topMargin
               ? CalibrageRead::AsStored
               : CalibrageRead::HeldToThePage;
}

bool ReadCalibrage(const std::filesystem::path& file, CCalibrage& calibrage)
{
    return ReadCalibrageFile(file, calibrage) == CalibrageRead::AsStored;
}

bool WriteCalibrage(const std::filesystem::path& file, const CCalibrage& calibrage, std::string* error)
{
    std::string bytes;
    AppendLittleEndian(bytes, calibrage.zoom);
    AppendLittleEndian(bytes, calibrage.leftMargin);
    AppendLittleEndian(bytes, calibrage.topMargin);
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    return platform::WriteFileAtomically(file, bytes, error);
}

bool ReadPageCountFile(const std::filesystem::path& file, int& npages)
{
    bool valid = true;
    // A page count is a few bytes: what lies beyond the first kilobyte is not looked at.
    std::string text;
    if (!platform::ReadFileStart(file, text, 1024)) {
        npages = 1;
    } else {
        auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
        std::size_t i = 0;
        while (i < text.size() && blank(text[i]))
            ++i;
        // The word runs to the next blank, so "npages=3" without a space is refused, as is an
        // empty file.
        const std::size_t wordStart = i;
        while (i < text.size() && !blank(text[i]))
            ++i;
        if (text.compare(wordStart, i - wordStart, "npages=") != 0) {
            valid = false;
        } else {
            while (i < text.size() && blank(text[i]))
                ++i;
            bool negative = false;
            if (i < text.size() && (text[i] == '+' || text[i] == '-'))
                negative = text[i++] == '-';
            long long value = 0;
            bool digits = false, overflow = false;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
                value = value * 10 + (text[i++] - '0');
                overflow = overflow || value > INT_MAX;
                // Capping at each digit keeps the next multiplication within long long however
                // many digits follow; the overflow flag remembers that the cap was passed.
                value = std::min<long long>(value, INT_MAX);
                digits = true;
            }
            // A number beyond an int is refused as an unreadable one: the count stays.
            if (digits && !overflow)
                npages = static_cast<int>(negative ? -value : value);
        }
    }
    // Applies on every path, also to a count left as it was on entry: "npages= 12" gives 5,
    // "npages= -3" gives 1.
    npages = std::clamp(npages, kMinPageSlots, kMaxPageSlots);
    return valid;
}

} // namespace resqesh
