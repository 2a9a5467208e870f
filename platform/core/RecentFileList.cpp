/*
 * Keeps a list of file names as numbered values in one settings section. Reading skips empty
 * slots, so the caller gets a list without gaps. Both ways of writing go through
 * UpdateRecentFiles, whose callback reads the current entries, lets the caller edit them and has
 * ListChanges turn the outcome into values to set or delete.
 */
#include "platform/core/RecentFileList.h"

#include "platform/core/Settings.h"

#include <optional>

namespace platform {

namespace {

std::string ValueName(int i)
{
    return "File" + std::to_string(i + 1);
}

} // namespace

std::vector<std::string> ReadRecentFiles(const Settings& settings, int count)
{
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
        std::string file = settings.GetString(kRecentFileSection, ValueName(i));
        if (!file.empty())
            files.push_back(std::move(file));
    }
    return files;
}

namespace {

// The values that make `files` the list: the first `count` entries the file can hold, the rest deleted.
std::vector<Settings::ValueChange> ListChanges(const std::vector<std::string>& files, int count,
                                               const std::function<bool(const std::string&)>& canHold)
{
    std::vector<Settings::ValueChange> changes;
    for (const std::string& file : files) {
        if (static_cast<int>(changes.size()) == count)
            break;
        // The slot number comes from the entries kept so far, so a skipped one leaves no gap: with
        // count 4, {a, "", b} gives File1 = a, File2 = b, and File3 and File4 are deleted.
        if (!file.empty() && canHold(file))
            changes.push_back({ValueName(static_cast<int>(changes.size())), file});
    }
    // Without these deletions, a list that got shorter would leave old names in the later slots.
    for (int i = static_cast<int>(changes.size()); i < count; ++i)
        changes.push_back({ValueName(i), std::nullopt});
    return changes;
}

} // namespace

bool WriteRecentFiles(Settings& settings, const std::vector<std::string>& files, int count)
{
    // The entries just read are discarded: `files` replaces them whole.
    return UpdateRecentFiles(settings, count, [&files](std::vector<std::string>& list) { list = files; });
}

bool UpdateRecentFiles(Settings& settings, int count, const std::function<void(std::vector<std::string>&)>& change,
                       std::vector<std::string>* written)
{
    std::vector<std::string> result;
    const bool ok = settings.WriteValues(kRecentFileSection, [&](const Settings::CurrentValues& current) {
        std::vector<std::string> files;
        for (int i = 0; i < count; ++i) {
            std::optional<std::string> file = current.Read(ValueName(i));
            if (file && !file->empty())
                files.push_back(std::move(*file));
        }
        change(files);
        std::vector<Settings::ValueChange> changes =
            ListChanges(files, count, [&current](const std::string& file) { return current.CanHold(file); });
        // Starts afresh, so that `result` matches the changes returned by this call alone.
        result.clear();
        for (const Settings::ValueChange& c : changes)
            if (c.value)
                result.push_back(*c.value);
        return changes;
    });
    // On failure `written` keeps what the caller had in it.
    if (ok && written != nullptr)
        *written = std::move(result);
    return ok;
}

} // namespace platform
