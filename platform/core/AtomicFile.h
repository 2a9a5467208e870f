#pragma once
// Saving a file so that a failure never destroys the previous version.
//
// AtomicFileWriter writes into a temporary file beside the target (same folder, hidden name
// ".<name>.<pid>-<n>.tmp", the name cut short where the whole would be longer than the folder's
// longest name: every name the folder takes is written) and only when everything was written, flushed to disk and closed
// without error does Commit rename it over the target. Until then the target keeps its old
// content; a writer destroyed without Commit (an exception, an early return, a failed write)
// removes its temporary file. Every failure is reported: Write and Commit return false and
// Error() says what failed, with the system's reason and the path.
//
//   platform::AtomicFileWriter file;
//   if (!file.Open(path) || !file.Write(header) || !file.Write(body) || !file.Commit())
//       report(file.Error());   // the old file at `path` is intact
//
// Commit syncs the folder after the rename, so that the new name survives a power cut. A save
// killed midway leaves its temporary file; the next successful save of the same target removes
// those whose writing process has ended.
//
// A target that is a symbolic link is handled by the writer's LinkRule. A file that existed keeps
// its permission bits; a new one gets the usual 0666 less the umask. A file the user has
// write-protected (IsWriteProtected) is never replaced: the rename would go over its protection. It is
// refused with kWriteProtectedError, when the save opens or when it commits.
//
// Only a regular file is ever replaced: a name that is a FIFO, a device, a socket or a folder (when
// the save opens or when it commits) is refused with kNotARegularFileError and stays as it is (a
// program reading the FIFO, /dev/null or /dev/full are not the program's to destroy). A symbolic
// link that was put under the target's name while the file was written is refused too
// (kLateLinkError) and stays: whoever put it there meant it.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// What a save does with a target that is a symbolic link. Either way a link that lies in a folder
// that is not the user's own is never written through or over: another user may have planted it
// there (a shared folder), and it must not redirect a save.
enum class LinkRule {
    // A file the user keeps as a link (a project, a settings file): written where the link points,
    // the link stays. Followed when the link, and each link it leads through, lies in a folder of
    // the user's own (the user made it: a link in one's own folder to a project in a shared folder
    // is saved as the project); refused when one of them lies in a folder that is not.
    Follow,
    // A file the program generates (results, tables, pages, pictures, engine files): the link
    // itself is replaced by the new file, in the folder that was named; nothing is written where
    // the link points. Refused when that folder is not the user's own, and when the link leads to a
    // document the program has open (platform::OpenDocumentFiles) under another name: a link to the
    // project put under an output's name stays, and the output is refused (kOpenDocumentError).
    Replace,
};

class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter(); // discards the temporary file unless committed
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file beside `target`. False (with Error()) when the folder does
    // not exist or cannot be written. Opening again discards what an earlier Open wrote.
    bool Open(const std::filesystem::path& target, LinkRule links = LinkRule::Follow);

    // Appends bytes (buffered). Once a write has failed, every later call returns false.
    bool Write(std::string_view bytes);

    // Flushes, syncs and closes the temporary file, renames it over the target and syncs the
    // folder. True only when the target now holds exactly what was written. With sync false
    // neither the file nor its folder is synced here: for a caller that syncs them itself
    // (WriteFilesAtomically).
    bool Commit(bool sync = true);

    // Hands what is buffered to the system, without syncing (before one sync of many files).
    bool WriteOut() { return !Failed() && Flush(); }

    // Starts the transfer of what was written out to the disk without waiting for it, so that
    // the syncs of several files overlap.
    void StartSync();
    // Writes out what is buffered and syncs the temporary file (before a Commit(false)).
    bool Sync();

    // Abandons the write: removes the temporary file, leaves the target as it was.
    void Discard();

    bool IsOpen() const { return fd_ >= 0; }
    // The temporary file's descriptor, for a library that writes the file itself and takes a name
    // only ("/proc/self/fd/N"): it then never opens the target's name. -1 when not open.
    int Descriptor() const { return fd_; }
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    // The system's error number of the failure, or one of the platform's own refusals
    // (kLinkInForeignFolderError, kNotAFileNameError of SystemErrors.h), for a message that gives the
    // reason in the user's language; 0 when it was neither.
    int ErrorNumber() const { return errorNumber_; }
    const std::filesystem::path& Target() const { return target_; }

private:
    bool Flush();
    bool Fail(const std::string& what, int errorNumber);

    // Refuses, with its reason, a target that is now not what a save may replace (see above).
    bool CheckReplaceable();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    // The symbolic link under the target's name when the save opened (device and inode), 0 for none.
    unsigned long long linkDevice_ = 0;
    unsigned long long linkInode_ = 0;
    std::string buffer_;
    std::string error_;
    int errorNumber_ = 0;
    int fd_ = -1;
};

// What a save would find under `path` when it put a file there, as a program that opens the name
// finds it (through symbolic links): 0 for nothing there or a regular file it may replace, EISDIR for
// a folder, kNotARegularFileError for a FIFO, a device or a socket, which no writer replaces and no
// program opens to write (a FIFO without a reader would hold it for ever), kWriteProtectedError for
// a file the user has write-protected. For a check made before a file is opened by a library that
// does not look (Qt's print box).
int ReplaceRefusal(const std::filesystem::path& path);

// True when a save under `path` would find a regular file that the user has write-protected: one the
// user may not write, or one with no write permission for anybody (chmod a-w), which root's saves keep
// too. Through symbolic links, but for a link that the save replaces (LinkRule::Replace). A save that
// finds one says so and offers another name, as editors do (platform::AskAboutWriteProtectedFile).
bool IsWriteProtected(const std::filesystem::path& path, LinkRule links = LinkRule::Follow);

// The system's error number when a save under `path` could not put its new file into the folder the
// file goes into (through symbolic links, but for a link that the save replaces, LinkRule::Replace):
// EACCES or EPERM when the user may not write that folder or reach it, or when nobody may write it (no
// write permission at all, which root's saves keep too, as for a file); EROFS for a read-only file
// system. 0 when the folder takes the file, and when it is not there (the save says why). `folder`
// takes that folder.
int FolderWriteRefusal(const std::filesystem::path& path, LinkRule links = LinkRule::Follow,
                       std::filesystem::path* folder = nullptr);

// Removes, before a run that makes a new one, the output an earlier run left under `path`: a regular
// file or a symbolic link (the link, never what it points to). True when nothing is there any more
// (nothing was). False, leaving it, for anything else under that name (a FIFO, a device, a socket: 
// kNotARegularFileError; a folder: EISDIR), for a file the user has write-protected
// (kWriteProtectedError: the run's writer will not replace it either) and when the removal fails,
// with the number in `errorNumber`.
bool RemoveOutputFile(const std::filesystem::path& path, int* errorNumber = nullptr);

// Syncs a folder to disk (after files were created, renamed or removed in it). False with the
// reason in `error` when the system reports a failure; a file system that cannot sync folders
// counts as success.
bool SyncFolder(const std::filesystem::path& folder, std::string* error = nullptr);

// Writes `bytes` as the whole content of `target`, atomically as above. On failure returns
// false, leaves the old file, and puts the reason into `error` when given.
// `errorNumber` takes the system's error number of a failure (0 when none applies).
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string* error = nullptr,
                         LinkRule links = LinkRule::Follow, int* errorNumber = nullptr);

// Several files of one run written as above, synced together: every temporary file is written
// out and its transfer to the disk started, then each one is synced (only these files: other
// programs' writes on the same file system are not waited for), renamed over its target, and
// each folder is synced once so that the renames last.
// A failure before the renames leaves every target as it was; the files are renamed in order.
// `failed` takes the position in `files` of the file whose writing failed (for a folder that
// could not be synced, the first file in that folder), for a message that names what was lost.
struct FileToWrite {
    std::filesystem::path target;
    std::string_view bytes;
};
// `errorNumber` takes the system's error number of the failure (0 when none applies).
bool WriteFilesAtomically(std::span<const FileToWrite> files, std::string* error = nullptr,
                          LinkRule links = LinkRule::Replace, std::size_t* failed = nullptr,
                          int* errorNumber = nullptr);
// The same for files that their writers have opened and written (a run that streams its outputs
// as it goes): a writer that failed before is the failure. A failure discards every temporary
// file that was not renamed yet.
bool CommitFilesAtomically(std::span<AtomicFileWriter* const> files, std::string* error = nullptr,
                           std::size_t* failed = nullptr);

} // namespace platform
