#pragma once
// The files a calculation writes beside the project, and their names.
//
// The names derive from the project file by its file-name component only ("/études/a.b/projet.tvx"
// gives "/études/a.b/projet.res"; a dot in a folder name is never taken for an extension).
//
// GeneratedFiles remembers each file that the program wrote by its absolute path with every link
// resolved (so a later change of the current folder cannot make it name another file), with what the
// file was right after it was written (a regular file, its device and inode, size and time of last
// change), and deletes only those files: a file that is not in the project's folder is never taken,
// one that was replaced or changed since (by the user, by another program) is left alone, and so is
// one whose folder no longer resolves to the project's (a folder swapped for a link).

#include <cstdint>
#include <utility>
#include <filesystem>
#include <string>
#include <vector>

// The results table: the project path with its extension replaced by "res".
std::filesystem::path ResultsFilePath(const std::filesystem::path& projectFile);
// The card deck of the lateral-pile engine: the project path without its extension followed by
// "_Qesh.bqt", or "QeshTmp.bqt" in the user data folder for a project without a name.
std::filesystem::path EngineDeckPath(const std::filesystem::path& projectFile,
                                     const std::filesystem::path& userDataFolder);

class GeneratedFiles {
public:
    // Records a file that the program has just written beside `projectFile`. False (nothing recorded)
    // when the file is not a regular file in the project's folder.
    bool Add(const std::filesystem::path& file, const std::filesystem::path& projectFile);

    // True when `file` is a recorded file that is still the one the program wrote (not replaced or
    // changed since by the user or another program).
    bool Holds(const std::filesystem::path& file) const;

    // Deletes every recorded file that is still the one the program wrote, then forgets them all.
    // Returns the files that could not be deleted, each with the reason.
    std::vector<std::pair<std::filesystem::path, std::string>> DeleteAll();

    // The recorded paths, in the order recorded (a path may stand more than once).
    std::vector<std::string> Paths() const;
    bool Empty() const { return entries_.empty(); }

private:
    struct Identity {
        std::uintmax_t device = 0;
        std::uintmax_t inode = 0;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type changed;
        bool operator==(const Identity&) const = default;
    };
    struct Entry {
        std::filesystem::path path;   // absolute, the folder's links resolved
        std::filesystem::path folder; // the project's folder, resolved when the file was recorded
        Identity identity;
    };
    static bool IdentityOf(const std::filesystem::path& file, Identity& identity);
    // Still in the project's folder and still the very file the program wrote.
    static bool Unchanged(const Entry& entry);

    std::vector<Entry> entries_;
};
