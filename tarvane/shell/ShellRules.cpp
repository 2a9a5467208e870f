/*
 * Holds decisions of the shell as free functions that open no window and keep nothing between
 * calls, from print margins and start folders to update offers and the command line. Callers pass
 * in what is needed and get the answer back as a value, with a refusal described in that value.
 * Text from an update feed is reduced to a version and a page address, either of which comes back
 * empty when it does not have the expected form.
 */
#include "tarvane/shell/ShellRules.h"

#include "platform/core/NumberText.h"
#include "platform/core/SystemErrors.h"
#include "platform/core/TextEncoding.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/shell/CommandTable.h"

#include <algorithm>
#include <cerrno>
#include <cmath>

int ZoomIn(int percent)
{
    return percent < kZoomMax ? percent + 10 : percent;
}

int ZoomOut(int percent)
{
    return percent > kZoomMin ? percent - 10 : percent;
}

// Refuses non-finite and negative values first, since the sums below need plain numbers, and
// reports the first such field in the order top, left, right, bottom.
MarginCheck CheckPrintMargins(const MarginsCm& m, double paperWidthCm, double paperHeightCm)
{
    const double values[4] = {m.top, m.left, m.right, m.bottom};
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(values[i]) || values[i] < 0) {
            const int other = 3 - i; // top-bottom, left-right
            const double extent = (i == 0 || i == 3) ? paperHeightCm : paperWidthCm;
            // The opposite margin may be out of range too: a negative or NaN one counts as 0 here,
            // and an infinite one brings the bound down to 0.
            return MarginCheck{false, i, std::max(0.0, extent - std::max(0.0, values[other]) - 0.1)};
        }
    // Each pair must leave a strip of paper; the larger margin of a pair that does not is the one
    // to change, and may take at most the paper less the other margin, less one millimetre.
    const struct {
        int a, b;
        double extent;
    } pairs[2] = {{0, 3, paperHeightCm}, {1, 2, paperWidthCm}};
    for (const auto& pair : pairs) {
        // A sum equal to the paper is refused as well, for it leaves no strip. On paper 29.7 high,
        // top 10 and bottom 20 add up to 30, so the bottom is named, with at most 29.7 - 10 - 0.1
        // = 19.6. A tie names the top or the left margin.
        if (values[pair.a] + values[pair.b] < pair.extent)
            continue;
        const int field = values[pair.b] > values[pair.a] ? pair.b : pair.a;
        const int other = field == pair.a ? pair.b : pair.a;
        return MarginCheck{false, field, std::max(0.0, pair.extent - values[other] - 0.1)};
    }
    return MarginCheck{};
}

// Only describes the start; whether the program exists is not tested here. Corvex and Ostrel share
// one executable and differ by its argument.
std::optional<platform::ProcessRequest> CompanionRequest(int command, const std::filesystem::path& programFolder)
{
    platform::ProcessRequest request;
    switch (command) {
    case cmd::LaunchBrisquet: request.program = programFolder / "Brisquet" / "Brisquet"; break;
    case cmd::LaunchLumarel: request.program = programFolder / "Lumarel" / "Lumarel"; break;
    case cmd::LaunchCorvex:
        request.program = programFolder / "Pescadin" / "Corvex";
        request.arguments = {"-Corvex"};
        break;
    case cmd::LaunchOstrel:
        request.program = programFolder / "Pescadin" / "Corvex";
        request.arguments = {"-Ostrel"};
        break;
    default: return std::nullopt;
    }
    request.program = std::filesystem::absolute(request.program);
    return request;
}

std::string StartFailureReason(int errorNumber, int language)
{
    // The system's own wording comes first; the table's texts stand in when there is none.
    const std::string system = platform::SystemErrorText(errorNumber, LanguageTag(language));
    if (!system.empty())
        return system;
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR: return GetText(42450);
    case EACCES:
    case EPERM: return GetText(42451);
    case ENOEXEC: return GetText(42452);
    default: return errorNumber > 0 ? FormatText(42453, errorNumber) : GetText(42454);
    }
}

std::filesystem::path OpenStartFolder(const std::filesystem::path& currentProject,
                                      const std::vector<std::filesystem::path>& recentProjects)
{
    std::vector<std::filesystem::path> candidates;
    if (!currentProject.empty())
        candidates.push_back(currentProject);
    candidates.insert(candidates.end(), recentProjects.begin(), recentProjects.end());
    for (const std::filesystem::path& project : candidates) {
        // With an error code, a folder that cannot be examined is passed over instead of throwing,
        // and the next candidate is tried.
        std::error_code ec;
        const std::filesystem::path folder = project.parent_path();
        if (!folder.empty() && std::filesystem::is_directory(folder, ec))
            return folder;
    }
    return {};
}

bool UpdateCheckAllowed(const std::string& feedAddress)
{
    return feedAddress.rfind("https://", 0) == 0 && feedAddress.size() > 8;
}

namespace {

std::vector<long> VersionParts(std::string text)
{
    if (!text.empty() && (text[0] == 'V' || text[0] == 'v'))
        text.erase(0, 1);
    std::vector<long> parts;
    std::size_t start = 0;
    // The <= lets a text that is empty or ends in a dot give one last empty part. V2.10.1 gives 2,
    // 10, 1, and a part that ParseInt refuses counts as 0.
    while (start <= text.size()) {
        const std::size_t dot = text.find('.', start);
        const std::string part = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        int value = 0;
        parts.push_back(platform::ParseInt(part, value) ? value : 0);
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    return parts;
}

} // namespace

bool IsNewerVersion(const std::string& offered, const std::string& current)
{
    std::vector<long> a = VersionParts(offered), b = VersionParts(current);
    const std::size_t n = std::max(a.size(), b.size());
    // Vectors compare part by part, and a longer one wins over its own prefix; the added zeros
    // make 2.1 and 2.1.0 equal. 2.10 is newer than 2.9 because 10 > 9.
    a.resize(n, 0);
    b.resize(n, 0);
    return a > b;
}

namespace {

// The text between `open` and `close` after `from`; empty when either is missing.
std::string Between(const std::string& text, const std::string& open, const std::string& close, std::size_t from = 0)
{
    const std::size_t start = text.find(open, from);
    if (start == std::string::npos)
        return {};
    // Starting past `open` keeps a quote that ends `open` from being taken as the closing one.
    const std::size_t end = text.find(close, start + open.size());
    if (end == std::string::npos)
        return {};
    return text.substr(start + open.size(), end - start - open.size());
}

std::string Trimmed(std::string text)
{
    const char* blanks = " \t\r\n";
    text.erase(0, text.find_first_not_of(blanks));
    const std::size_t last = text.find_last_not_of(blanks);
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

} // namespace

UpdateOffer ParseUpdateFeed(const std::string& feed)
{
    UpdateOffer offer;
    // The searches below begin at the first item, so a link of the feed itself placed before it is
    // not taken.
    const std::size_t item = feed.find("<item");
    if (item == std::string::npos)
        return offer;
    offer.version = Trimmed(Between(feed, "sparkle:version=\"", "\"", item));
    if (offer.version.empty())
        offer.version = Trimmed(Between(feed, "<sparkle:version>", "</sparkle:version>", item));
    offer.page = Trimmed(Between(feed, "<link>", "</link>", item));
    // An address is text without a blank or a control character: a page that is not is none the
    // message can name.
    const bool address = platform::IsValidUtf8(offer.page) && std::none_of(offer.page.begin(), offer.page.end(), [](char c) {
        // The cast matters where char is signed: UTF-8 bytes above 0x7F would be negative and
        // count as blanks.
        return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F;
    });
    if (!UpdateCheckAllowed(offer.page) || !address)
        offer.page.clear();
    // Only digits and dots make a version; anything else is not one.
    if (offer.version.find_first_not_of("0123456789.Vv") != std::string::npos)
        offer.version.clear();
    return offer;
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    bool options = true;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (options && a == "--") {
            options = false;
        } else if (options && a == "--print") {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                line.ok = false;
                line.error = "--print needs the PDF file to write";
                return line;
            }
            // Takes the next argument whatever it looks like and steps over it; a repeated --print
            // keeps the last file.
            line.printPdf = arguments[++i];
        } else if (options && a.size() > 1 && a[0] == '-') {
            line.ok = false;
            line.error = "unknown option " + a;
            return line;
        } else if (line.project.empty()) {
            line.project = a;
        } else {
            line.ok = false;
            line.error = "more than one project given";
            return line;
        }
    }
    // Tested after the loop because the project may come before or after --print.
    if (!line.printPdf.empty() && line.project.empty()) {
        line.ok = false;
        line.error = "--print needs a project";
    }
    return line;
}
