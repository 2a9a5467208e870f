/*
 * Turns the first line of a project file into a version index, by exact table lookup first and by
 * number only afterwards, and separately ranks a header against this program's own version text.
 * Both numeric paths cut the version at its second point and read the rest as a double, so the
 * minor part counts as decimals: 1.10 equals 1.1. The functions share no changing state and need
 * no call order.
 */
#include "tarvane/document/ProjectFileVersion.h"

#include <string>
#include <utility>

#include "platform/core/NumberText.h"

namespace {

// The fixed headers of the first 27 versions, in the order of their index.
constexpr const char* kFixedHeaders[] = {
    "Tarvane V0.0",  "Tarvane V0.1",  "Tarvane V0.2",  "Tarvane V0.3",  "Tarvane V1.0",  "Tarvane V1.1",
    "Tarvane V1.2",  "Tarvane V1.3",  "Tarvane V1.4",  "Tarvane V1.5",  "Tarvane V1.6",  "Tarvane V1.7",
    "Tarvane V1.8",  "Tarvane V1.9",  "Tarvane V1.10", "Tarvane V1.11", "Tarvane V1.12", "Tarvane V1.13",
    "Tarvane V1.14", "Tarvane V1.15", "Tarvane V1.16", "Tarvane V1.17", "Tarvane V1.18", "Tarvane V1.19",
    "Tarvane V1.20", "Tarvane V1.21", "Tarvane V1.22",
};

} // namespace

bool IsHeaderVersionAtLeast(std::string_view header, double threshold)
{
    const std::size_t start = header.find("Tarvane V");
    if (start == std::string_view::npos)
        return false;
    // The 9 skipped characters are the length of "Tarvane V": "Tarvane V1.4.8" leaves "1.4.8",
    // then "1.4".
    std::string version(header.substr(start + 9));
    const std::size_t firstPoint = version.find('.');
    if (firstPoint != std::string::npos) {
        const std::size_t secondPoint = version.find('.', firstPoint + 1);
        if (secondPoint != std::string::npos)
            version.resize(secondPoint);
    }
    double number = 0.0;
    if (!platform::LeadingFiniteDouble(version.c_str(), number))
        return false; // "inf", "1e999", "0x10": no version
    return number != 0.0 && number >= threshold;
}

namespace {

// "Vmajor.minor[.patch...]" as (major.minor as a number, patch); patch -1 when absent.
std::pair<double, long long> VersionParts(std::string_view text)
{
    std::string version(text);
    long long patch = -1;
    const std::size_t firstPoint = version.find('.');
    if (firstPoint != std::string::npos) {
        const std::size_t secondPoint = version.find('.', firstPoint + 1);
        if (secondPoint != std::string::npos) {
            // The patch has to be read before the resize below cuts it away; "1.4.8" gives 8 and
            // then 1.4.
            patch = platform::LeadingLong(version.c_str() + secondPoint + 1);
            version.resize(secondPoint);
        }
    }
    double number = 0.0;
    platform::LeadingFiniteDouble(version.c_str(), number); // no finite number: 0, never later
    return {number, patch};
}

} // namespace

bool IsHeaderLaterThanProgram(std::string_view header)
{
    const std::size_t start = header.find("Tarvane V");
    if (start == std::string_view::npos)
        return false;
    const auto [number, patch] = VersionParts(header.substr(start + 9));
    const auto [programNumber, programPatch] = VersionParts(std::string_view(kProgramVersionText).substr(1));
    if (number != programNumber)
        return number > programNumber;
    // Against 1.4.8, a header of 1.4.9 is later (9 > 8), while a plain 1.4 is not, its patch being
    // -1.
    return patch > programPatch;
}

int ComputeDocumentVersionIndex(std::string_view header)
{
    // The exact match must come first: "Tarvane V1.4" is index 8, but by number it would pass 1.3
    // and get 28.
    for (int index = 0; index < static_cast<int>(std::size(kFixedHeaders)); ++index)
        if (header == kFixedHeaders[index])
            return index;
    if (IsHeaderVersionAtLeast(header, 1.22))
        return IsHeaderVersionAtLeast(header, 1.3) ? 28 : 27;
    return kUnknownVersionIndex;
}
