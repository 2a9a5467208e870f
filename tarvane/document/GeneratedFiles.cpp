/*
 * Derives the names of a calculation's output files and keeps a list of those written, so that
 * they can be deleted later without touching anything else. Add resolves the folder, compares it
 * with the project's and stores a snapshot of the file; Holds and DeleteAll take that snapshot
 * again through Unchanged and act only on a match. Add must therefore run after the file's last
 * write, since a later write makes the entry stale.
 */
#include "tarvane/document/GeneratedFiles.h"

#include <algorithm>
#include <system_error>

#include <sys/stat.h>

#include "platform/core/Paths.h"
#include "tarvane/model/LanguageFiles.h"

namespace fs = std::filesystem;

fs::path ResultsFilePath(const fs::path& projectFile)
{
    return platform::ReplaceExtension(projectFile.string(), "res");
}

fs::path EngineDeckPath(const fs::path& projectFile, const fs::path& userDataFolder)
{
    if (projectFile.empty())
        return userDataFolder / "QeshTmp.bqt";
    return platform::RemoveExtension(projectFile.string()) + "_Qesh.bqt";
}

bool GeneratedFiles::IdentityOf(const fs::path& file, Identity& identity)
{
    // Not followed: a symbolic link put in the place of a written file is not a file the program wrote.
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    identity.device = static_cast<std::uintmax_t>(info.st_dev);
    identity.inode = static_cast<std::uintmax_t>(info.st_ino);
    identity.size = static_cast<std::uintmax_t>(info.st_size);
    std::error_code error;
    identity.changed = fs::last_write_time(file, error);
    return !error;
}

namespace {

// The folder of `file`, absolute and with every link resolved; empty when it cannot be resolved.
fs::path ResolvedFolder(const fs::path& file)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(file, error);
    if (error)
        return {};
    // Only the parent is resolved; the last component stays as given, so that IdentityOf can still
    // see a link there.
    const fs::path folder = fs::canonical(absolute.parent_path(), error);
    return error ? fs::path() : folder;
}

} // namespace

bool GeneratedFiles::Add(const fs::path& file, const fs::path& projectFile)
{
    if (file.empty() || projectFile.empty() || file.filename().empty())
        return false;
    const fs::path folder = ResolvedFolder(file);
    const fs::path projectFolder = ResolvedFolder(projectFile);
    if (folder.empty() || folder != projectFolder)
        return false;
    // Rebuilt on the resolved folder, so Holds can compare plain paths however the caller spelled
    // them.
    Entry entry{folder / file.filename(), folder, {}};
    if (!IdentityOf(entry.path, entry.identity))
        return false;
    entries_.push_back(std::move(entry));
    return true;
}

bool GeneratedFiles::Unchanged(const Entry& entry)
{
    // Still in the project's folder (not reached through a folder swapped for a link)...
    if (ResolvedFolder(entry.path) != entry.folder)
        return false;
    // ...and still the very file the program wrote.
    Identity now;
    return IdentityOf(entry.path, now) && now == entry.identity;
}

bool GeneratedFiles::Holds(const fs::path& file) const
{
    const fs::path folder = ResolvedFolder(file);
    if (folder.empty() || file.filename().empty())
        return false;
    const fs::path path = folder / file.filename();
    // A path may be recorded twice: written at 100 bytes, then again at 200, its first entry no
    // longer matches but the second does, so one match is enough.
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& entry) { return entry.path == path && Unchanged(entry); });
}

std::vector<std::pair<fs::path, std::string>> GeneratedFiles::DeleteAll()
{
    std::vector<std::pair<fs::path, std::string>> failures;
    for (const Entry& entry : entries_) {
        if (!Unchanged(entry))
            continue;
        std::error_code error;
        // A file already gone makes remove return false with no error set, which is not a failure.
        if (!fs::remove(entry.path, error) && error)
            failures.emplace_back(entry.path, SystemErrorReason(error.value())); // the interface's language
    }
    // Failed deletions are forgotten too, so a second call does not retry them.
    entries_.clear();
    return failures;
}

std::vector<std::string> GeneratedFiles::Paths() const
{
    std::vector<std::string> paths;
    for (const Entry& entry : entries_)
        paths.push_back(entry.path.string());
    return paths;
}
