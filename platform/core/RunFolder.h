#pragma once
// A folder of its own for the runs of an engine, inside a program's private work folder
// (PrivateWorkFolder): two windows of one user that run at once each write their parameter file,
// the engine's error stream and its figures in theirs, and never read the other's.
//
//   platform::RunFolder folder;
//   if (!folder.Make(workFolder, &errorNumber)) ...;      // workFolder/calcul-1a2b3c4d, mode 0700
//   ... folder.Path() / "lumarel.fic" ...
//   // the folder goes, with what it holds, when the object does (or on Remove)
//
// The folder is held while its object lives and while any program started in it runs: a lock on
// it, which the programs this one starts with the folder as their working folder (the engine, the
// viewer) hold too (SystemProcessRunner hands them the lock's descriptor), and which the system
// lets go when the last of them ends, even killed. A folder whose programs have all ended without
// removing it (a window killed, its engine ended since) is a leftover: Make removes the leftovers of
// the work folder before it makes a new one, never a folder that a running program holds, the
// engine of a killed window included. Folders are made and leftovers looked for under a lock on
// the work folder, so no folder is ever seen between its making and its lock; a folder that cannot
// be opened for its lock (too many open files) is not used. On a file system that locks no folder
// (NFS: a lock for writing is refused on a folder) folders are used without a lock, and no folder
// there is ever taken for a leftover.
#include <filesystem>
#include <string>

namespace platform {

class RunFolder {
public:
    RunFolder() = default;
    ~RunFolder();
    RunFolder(RunFolder&& other) noexcept;
    RunFolder& operator=(RunFolder&& other) noexcept;
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    // Removes the leftovers of `workFolder`, then makes a new folder there, private to the user,
    // and holds it (a folder held before is removed first). False, with the system's error number
    // in `errorNumber` (EEXIST when no free name was found, EMFILE when the folder could not be
    // opened for its lock), when none could be made and held (held as its file system allows):
    // nothing is left in the work folder.
    bool Make(const std::filesystem::path& workFolder, int* errorNumber = nullptr);

    // The folder, by its absolute path; empty before Make or after Remove.
    const std::filesystem::path& Path() const { return path_; }
    bool IsMade() const { return !path_.empty(); }

    // Removes the folder with what it holds, and lets it go.
    void Remove();

private:
    std::filesystem::path path_;
    int lock_ = -1;
};

// A copy (close-on-exec, numbered `lowest` or above) of the descriptor of the lock by which this
// program holds the run folder `folder` (the same folder, whatever its spelling); the caller closes
// it. -1 when this program holds no run folder there. A program started in that folder is handed it.
int CopyOfHeldRunFolderLock(const std::filesystem::path& folder, int lowest);

// Removes the run folders of `workFolder` that no running program holds; returns how many. Only
// folders named as Make names them are looked at (a link under such a name is left alone).
int RemoveLeftoverRunFolders(const std::filesystem::path& workFolder);

// Why Make found no folder, from the error number it gave, in `language`: no free name, or the
// system's reason (SystemReason).
std::string WhyNoRunFolder(int errorNumber, const std::string& language);

} // namespace platform
