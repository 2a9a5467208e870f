#include "tarvane/document/GeneratedFiles.h"

#include <system_error>

#include "platform/core/Paths.h"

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
    std::error_code error;
    // Not followed: a symbolic link put in the place of a written file is not a file the program wrote.
    if (!fs::is_regular_file(fs::symlink_status(file, error)))
        return false;
    identity.size = fs::file_size(file, error);
    if (error)
        return false;
    identity.changed = fs::last_write_time(file, error);
    return !error;
}

bool GeneratedFiles::Add(const fs::path& file, const fs::path& projectFile)
{
    if (file.empty() || projectFile.empty())
        return false;
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(fs::absolute(file, error).parent_path(), error);
    if (error)
        return false;
    const fs::path projectFolder = fs::weakly_canonical(fs::absolute(projectFile, error).parent_path(), error);
    if (error || folder != projectFolder)
        return false;
    Entry entry{file, {}};
    if (!IdentityOf(file, entry.identity))
        return false;
    entries_.push_back(std::move(entry));
    return true;
}

std::vector<std::pair<fs::path, std::string>> GeneratedFiles::DeleteAll()
{
    std::vector<std::pair<fs::path, std::string>> failures;
    for (const Entry& entry : entries_) {
        Identity now;
        if (!IdentityOf(entry.path, now) || !(now == entry.identity))
            continue; // gone, or no longer the file the program wrote
        std::error_code error;
        if (!fs::remove(entry.path, error) && error)
            failures.emplace_back(entry.path, error.message());
    }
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
