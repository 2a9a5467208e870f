#include "tarvane/document/OptionsFile.h"

#include <algorithm>

#include "platform/core/NumberText.h"
#include "platform/core/OwnFiles.h"
#include "platform/core/Paths.h"
#include "platform/core/TextFile.h"
#include "platform/core/ReadFile.h"
#include "platform/core/VisibleText.h"
#include "tarvane/document/FieldScanner.h"
#include "tarvane/document/ProjectLineSource.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/SettingsFiles.h"
#include "tarvane/model/TextTable.h"

namespace {

// Four short lines: a file far larger is no options file.
constexpr std::size_t kMaxOptionsFileBytes = 64 * 1024;

} // namespace

OptionsFileValues ParseOptionsFile(const std::vector<std::string>& lines)
{
    OptionsFileValues values;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        std::string key = lines[k];
        ProjectLineSource::CleanLine(key);
        if (key != "TAB_BORD_VIS" && key != "MARGES")
            continue;
        // A key on the last line is followed by a value line that cannot be read.
        const std::string value = k + 1 < lines.size() ? lines[++k] : std::string();
        FieldScanner fields(value);
        const auto noteBadField = [&] {
            for (const FieldScanner::Bad& bad : fields.BadFields())
                values.badFields.push_back({static_cast<int>(k) + 1, bad.field, bad.text});
        };
        if (key == "TAB_BORD_VIS") {
            bool visible = false;
            fields.Bool(visible);
            noteBadField();
            values.dashboardVisible = visible;
            continue;
        }
        double margin[4] = {};
        bool keep = false;
        for (double& m : margin)
            fields.Double(m);
        fields.Bool(keep);
        noteBadField();
        for (double& m : margin)
            m = RoundToDecimals(std::max(m, 0.1), 3);
        values.margins = PrintMargins{margin[0], margin[1], margin[2], margin[3], keep};
    }
    return values;
}

std::vector<std::string> FormatOptionsFile(bool dashboardVisible, const PrintMargins& m)
{
    return {"TAB_BORD_VIS", platform::StringPrintf("%d", dashboardVisible ? 1 : 0), "MARGES",
            platform::StringPrintf("%.3g %.3g %.3g %.3g %d", m.left, m.right, m.top, m.bottom, m.keepProportions ? 1 : 0)};
}

std::filesystem::path UserOptionsFilePath()
{
    return platform::ConfigHome() / "ORVA" / "Tarvane.opt";
}

std::filesystem::path ProgramOptionsFilePath(const std::filesystem::path& programFolder)
{
    return programFolder / "Tarvane.opt";
}

std::optional<OptionsFileValues> ReadOptionsFileValues(const std::filesystem::path& programFolder)
{
    for (const std::filesystem::path& path : {UserOptionsFilePath(), ProgramOptionsFilePath(programFolder)}) {
        // One that cannot be read, or holds no 8-bit text (empty, UTF-16, NUL bytes), is said once and
        // passed over, as a missing one is.
        std::string bytes;
        if (platform::ReadOwnTextFile(path, bytes, kMaxOptionsFileBytes) != platform::SettingsFileState::Read)
            continue;
        // A file whose lines end in CR alone (an old Mac OS editor's) reads as its lines: a key or a
        // value holds no CR, and read as one line the file would set nothing.
        platform::LineReader reader;
        reader.OpenBytes(platform::CrAloneLineEndsAsLf(std::move(bytes)), platform::TextEncoding::Windows1252);
        std::vector<std::string> lines;
        for (std::string line; reader.ReadLine(line);)
            lines.push_back(std::move(line));
        OptionsFileValues values = ParseOptionsFile(lines);
        if (!values.badFields.empty()) {
            // Read at every reset of the project: said once a session, each field that reads as
            // missing named (a second one on a line is a margin changed too).
            platform::UserMessage warning;
            warning.textId = 47905;
            for (const OptionsFileBadField& bad : values.badFields) {
                const std::string text = platform::VisibleText(bad.text, 40);
                warning.text += (warning.text.empty() ? "" : "\n") +
                                FormatText(47905, path.string().c_str(), bad.line, bad.field, text.c_str());
            }
            warning.icon = platform::MessageIcon::Warning;
            platform::ReportSkippedOwnFile(path, warning);
        }
        return values;
    }
    return std::nullopt;
}

bool WriteOptionsFileValues(bool dashboardVisible, const PrintMargins& margins)
{
    const std::filesystem::path path = UserOptionsFilePath();
    // A file that could not be read (said when it was read) is the user's: it is not written over;
    // nor is a document the program has open.
    if (!platform::MayRewriteOwnTextFile(path, kMaxOptionsFileBytes))
        return false;
    if (!platform::EnsureFolder(path.parent_path()))
        return false;
    return platform::WriteTextLines(path, FormatOptionsFile(dashboardVisible, margins),
                                    {platform::TextEncoding::Windows1252, false, platform::LineEnd::Lf});
}
