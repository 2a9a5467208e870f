#include "platform/core/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/InputFiles.h"
#include "platform/core/SystemErrors.h"

namespace platform {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

std::string SystemError(int errorNumber)
{
    return std::strerror(errorNumber);
}

bool WriteAll(int fd, const char* data, std::size_t size, int& errorNumber)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            errorNumber = errno;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Where the bytes must really go: through a symbolic link to the file it names. `links` takes each
// symbolic link met on the way, the named one first.
std::filesystem::path ResolveTarget(const std::filesystem::path& target, std::vector<std::filesystem::path>& links)
{
    std::error_code ec;
    std::filesystem::path resolved = target;
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(resolved, ec); ++hops) {
        links.push_back(resolved);
        const std::filesystem::path link = std::filesystem::read_symlink(resolved, ec);
        if (ec)
            return target;
        resolved = link.is_absolute() ? link : resolved.parent_path() / link;
    }
    return resolved;
}

// A folder the user may write into without another user's say: owned by the user (or by root,
// for root). A link found in any other folder may have been planted there.
bool FolderIsOwn(const std::filesystem::path& folder)
{
    struct stat info {};
    const std::filesystem::path path = folder.empty() ? std::filesystem::path(".") : folder;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

// The longest file name `folder` takes, in bytes (255 on the usual file systems, fewer on some).
std::size_t LongestName(const std::filesystem::path& folder)
{
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : 255;
}

// Temporary files are named ".<name>.<pid>-<n>.tmp": a hidden name that says whose file it was. The
// name is cut, at the start of a character, to what leaves room for the rest within the longest name
// the folder takes, so that a file whose own name is as long as the folder allows is saved too.
std::string TemporaryPrefix(const std::filesystem::path& folder, const std::filesystem::path& target)
{
    // ".", ".", a pid and a counter of up to ten digits each, "-", ".tmp".
    constexpr std::size_t kRoom = 1 + 1 + 10 + 1 + 10 + 4;
    const std::size_t longest = LongestName(folder);
    std::string name = target.filename().string();
    const std::size_t keep = longest > kRoom + 1 ? longest - kRoom : 1;
    if (name.size() > keep) {
        std::size_t cut = keep;
        // Never the middle of a UTF-8 character: a leftover file keeps a readable name.
        while (cut > 1 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return "." + name + ".";
}

// The temporary name's "<pid>-<n>.tmp" part, with the pid; -1 when `rest` is not of that form.
long TemporaryOwner(std::string_view rest)
{
    constexpr std::string_view suffix = ".tmp";
    if (rest.size() <= suffix.size() || rest.substr(rest.size() - suffix.size()) != suffix)
        return -1;
    rest.remove_suffix(suffix.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size() || dash > 9)
        return -1;
    long pid = 0;
    for (std::size_t k = 0; k < rest.size(); ++k) {
        const char c = rest[k];
        if (k == dash)
            continue;
        if (c < '0' || c > '9')
            return -1;
        if (k < dash)
            pid = pid * 10 + (c - '0');
    }
    return pid;
}

// A save killed midway (power cut, kill -9) leaves its temporary file behind, and nothing else
// ever removes it. The next save of the same target removes the temporaries of that target whose
// writing process is gone; a live process's one may be a save in progress and stays.
void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::filesystem::path& target)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    const std::string prefix = TemporaryPrefix(folder, target);
    const long self = static_cast<long>(::getpid());
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix)
            continue;
        const long owner = TemporaryOwner(name.substr(prefix.size()));
        if (owner <= 0 || owner == self)
            continue;
        const bool ownerGone = ::kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH;
        if (!ownerGone)
            continue;
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

} // namespace

namespace {

// What no save puts a file in place of, by the kind of file there (its stat mode): 0 for a regular
// file.
int RefusalForKind(mode_t mode)
{
    if (S_ISREG(mode))
        return 0;
    if (S_ISDIR(mode))
        return EISDIR;
    return kNotARegularFileError;
}

// A regular file (`info` its stat) that the user has write-protected: one this user may not write, or
// one nobody may write, which root could write all the same (chmod 444 says "keep it" to root too).
bool WriteProtected(const std::filesystem::path& path, const struct stat& info)
{
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return true;
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0)
        return false;
    // A read-only file system is no protection of the file's own: its writes fail with their reason.
    return errno == EACCES || errno == EPERM;
}

// What a save finds under `path` as a program that opens the name does (through links).
int RefusalAt(const std::filesystem::path& path)
{
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return 0; // nothing there (a link that leads nowhere included)
    if (const int refusal = RefusalForKind(info.st_mode))
        return refusal;
    return WriteProtected(path, info) ? kWriteProtectedError : 0;
}

} // namespace

int ReplaceRefusal(const std::filesystem::path& path)
{
    return RefusalAt(path);
}

bool IsWriteProtected(const std::filesystem::path& path, LinkRule links)
{
    // A link that a save replaces is replaced whatever the file it leads to.
    struct stat info {};
    if (links == LinkRule::Replace && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
        return false;
    return RefusalAt(path) == kWriteProtectedError;
}

int FolderWriteRefusal(const std::filesystem::path& path, LinkRule links, std::filesystem::path* folderOut)
{
    // The folder the writer makes its temporary file in: that of the file the name leads to.
    std::filesystem::path target = path;
    struct stat info {};
    if (links == LinkRule::Follow && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        std::vector<std::filesystem::path> met;
        target = ResolveTarget(path, met);
    }
    const std::filesystem::path folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    if (folderOut != nullptr)
        *folderOut = folder;
    // A folder the user may not even reach (a folder above it closed to him) takes no file either.
    if (::stat(folder.c_str(), &info) != 0)
        return errno == EACCES ? EACCES : 0;
    if (!S_ISDIR(info.st_mode))
        return 0;
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return EACCES;
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0)
        return 0;
    return errno == EACCES || errno == EPERM || errno == EROFS ? errno : 0;
}

bool RemoveOutputFile(const std::filesystem::path& path, int* errorNumber)
{
    auto result = [&](int number) {
        if (errorNumber != nullptr)
            *errorNumber = number;
        return number == 0;
    };
    struct stat info {};
    if (path.empty() || ::lstat(path.c_str(), &info) != 0)
        return result(0);
    // The link itself is removed, never what it leads to.
    if (const int refusal = S_ISLNK(info.st_mode) ? 0 : RefusalForKind(info.st_mode))
        return result(refusal);
    // A file the user write-protected is kept, as the run's writer would keep it.
    if (S_ISREG(info.st_mode) && WriteProtected(path, info))
        return result(kWriteProtectedError);
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return result(errno);
    return result(0);
}

bool SyncFolder(const std::filesystem::path& folder, std::string* error)
{
    const std::filesystem::path path = folder.empty() ? std::filesystem::path(".") : folder;
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int errorNumber = 0;
    if (fd < 0) {
        errorNumber = errno;
    } else {
        if (::fsync(fd) != 0)
            errorNumber = errno;
        ::close(fd);
    }
    // Some file systems cannot sync a folder at all (EINVAL): nothing more can be done there.
    if (errorNumber == 0 || errorNumber == EINVAL || errorNumber == EROFS)
        return true;
    if (error != nullptr)
        *error = "cannot write " + path.string() + ": " + SystemError(errorNumber);
    return false;
}

AtomicFileWriter::~AtomicFileWriter()
{
    Discard();
}

bool AtomicFileWriter::Fail(const std::string& what, int errorNumber)
{
    if (error_.empty()) {
        error_ = what + " " + target_.string() + ": " + SystemError(errorNumber);
        errorNumber_ = errorNumber;
    }
    return false;
}

bool AtomicFileWriter::Open(const std::filesystem::path& target, LinkRule links)
{
    Discard();
    error_.clear();
    errorNumber_ = 0;
    buffer_.clear();
    struct stat linkInfo {};
    const bool isLink = ::lstat(target.c_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode);
    // The links the write would go through (Follow) or replace (Replace).
    std::vector<std::filesystem::path> linksMet;
    if (isLink && links == LinkRule::Follow)
        target_ = ResolveTarget(target, linksMet);
    else {
        target_ = target;
        if (isLink)
            linksMet.push_back(target);
    }
    if (target_.filename().empty()) {
        error_ = "cannot write " + target.string() + ": not a file name";
        errorNumber_ = kNotAFileNameError;
        return false;
    }
    // A link is the user's when it lies in the user's own folder: none other can have put it there.
    for (const std::filesystem::path& link : linksMet) {
        if (FolderIsOwn(link.parent_path()))
            continue;
        error_ = "cannot write " + target.string() + ": the symbolic link " + link.string() + " lies in the folder " +
                 (link.parent_path().empty() ? std::string(".") : link.parent_path().string()) + ", which is not yours";
        errorNumber_ = kLinkInForeignFolderError;
        return false;
    }

    // A generated file whose name is a link to a document the program has open (put there while the
    // program ran, after its checks): the link was meant for that document, and replacing it would
    // take the document's name in that folder. It stays. (A document saved under its own name, which
    // is a link, is no such case.)
    if (isLink && links == LinkRule::Replace) {
        const std::optional<std::filesystem::path> document = OpenDocumentFileAt(target);
        std::error_code ec;
        if (document && std::filesystem::absolute(*document, ec).lexically_normal() !=
                            std::filesystem::absolute(target, ec).lexically_normal()) {
            error_ = "cannot write " + target.string() + ": it is a link to the open document " + document->string();
            errorNumber_ = kOpenDocumentError;
            return false;
        }
    }

    // A link that is replaced is this one; one that is there at the commit but not now was put there
    // meanwhile.
    struct stat named {};
    if (::lstat(target_.c_str(), &named) == 0 && S_ISLNK(named.st_mode)) {
        linkDevice_ = static_cast<unsigned long long>(named.st_dev);
        linkInode_ = static_cast<unsigned long long>(named.st_ino);
    } else {
        linkDevice_ = linkInode_ = 0;
    }
    if (!CheckReplaceable())
        return false;

    static std::atomic<unsigned> counter{0};
    const std::filesystem::path folder = target_.parent_path().empty() ? std::filesystem::path(".") : target_.parent_path();
    const std::string prefix = TemporaryPrefix(folder, target_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = prefix + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) + ".tmp";
        temporary_ = folder / name;
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0)
            break;
        if (errno != EEXIST) {
            const int errorNumber = errno;
            temporary_.clear();
            return Fail("cannot create a file beside", errorNumber);
        }
    }
    if (fd_ < 0) {
        temporary_.clear();
        return Fail("cannot create a file beside", EEXIST);
    }
    // A file that is replaced keeps its permissions (a link that is replaced has none to keep).
    struct stat existing {};
    if (::lstat(target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        ::fchmod(fd_, existing.st_mode & 07777);
    buffer_.reserve(kBufferSize);
    return true;
}

bool AtomicFileWriter::CheckReplaceable()
{
    struct stat info {};
    if (::lstat(target_.c_str(), &info) != 0)
        return true; // nothing there yet (or nothing the rename could harm)
    if (S_ISLNK(info.st_mode)) {
        if (static_cast<unsigned long long>(info.st_dev) == linkDevice_ &&
            static_cast<unsigned long long>(info.st_ino) == linkInode_)
            return true;
        error_ = "cannot write " + target_.string() + ": a symbolic link was put under its name meanwhile";
        errorNumber_ = kLateLinkError;
        return false;
    }
    const int refusal = RefusalForKind(info.st_mode);
    if (refusal == EISDIR)
        return Fail("cannot replace", EISDIR);
    if (refusal != 0) {
        error_ = "cannot write " + target_.string() + ": not a regular file (a FIFO, a device or a socket)";
        errorNumber_ = refusal;
        return false;
    }
    if (WriteProtected(target_, info)) {
        error_ = "cannot write " + target_.string() + ": the file is write-protected";
        errorNumber_ = kWriteProtectedError;
        return false;
    }
    return true;
}

bool AtomicFileWriter::Flush()
{
    if (buffer_.empty())
        return true;
    int errorNumber = 0;
    const bool ok = WriteAll(fd_, buffer_.data(), buffer_.size(), errorNumber);
    buffer_.clear();
    return ok || Fail("cannot write", errorNumber);
}

bool AtomicFileWriter::Write(std::string_view bytes)
{
    if (Failed())
        return false;
    if (fd_ < 0) {
        error_ = "write to a file that is not open: " + target_.string();
        return false;
    }
    if (buffer_.size() + bytes.size() > kBufferSize) {
        if (!Flush())
            return false;
        if (bytes.size() >= kBufferSize) {
            int errorNumber = 0;
            return WriteAll(fd_, bytes.data(), bytes.size(), errorNumber) || Fail("cannot write", errorNumber);
        }
    }
    buffer_.append(bytes);
    return true;
}

bool AtomicFileWriter::Commit(bool sync)
{
    if (fd_ < 0) {
        if (error_.empty())
            error_ = "commit of a file that is not open: " + target_.string();
        return false;
    }
    bool ok = !Failed() && Flush();
    if (ok && sync && ::fsync(fd_) != 0)
        ok = Fail("cannot write", errno);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (ok && closed != 0)
        ok = Fail("cannot write", errno);
    // The name may have become something else while the file was written.
    if (ok)
        ok = CheckReplaceable();
    if (ok && ::rename(temporary_.c_str(), target_.c_str()) != 0)
        ok = Fail("cannot replace", errno);
    if (!ok) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
        return false;
    }
    temporary_.clear();
    // The new name is in the folder, which must reach the disk too, or a power cut may bring back
    // the old file (or none). A caller that syncs many files at once syncs their folders itself.
    const std::filesystem::path folder = target_.parent_path();
    std::string folderError;
    if (sync && !SyncFolder(folder, &folderError)) {
        error_ = folderError;
        return false;
    }
    RemoveStaleTemporaries(folder.empty() ? std::filesystem::path(".") : folder, target_);
    return true;
}

void AtomicFileWriter::StartSync()
{
    if (fd_ >= 0 && !Failed())
        ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

bool AtomicFileWriter::Sync()
{
    if (fd_ < 0 || Failed() || !Flush())
        return false;
    return ::fsync(fd_) == 0 || Fail("cannot write", errno);
}

void AtomicFileWriter::Discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
    buffer_.clear();
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string* error,
                         LinkRule links, int* errorNumber)
{
    AtomicFileWriter file;
    const bool ok = file.Open(target, links) && file.Write(bytes) && file.Commit();
    if (!ok && error != nullptr)
        *error = file.Error();
    if (errorNumber != nullptr)
        *errorNumber = ok ? 0 : file.ErrorNumber();
    return ok;
}

bool WriteFilesAtomically(std::span<const FileToWrite> files, std::string* error, LinkRule links, std::size_t* failed,
                          int* errorNumber)
{
    std::vector<std::unique_ptr<AtomicFileWriter>> writers;
    std::vector<AtomicFileWriter*> open;
    for (const FileToWrite& f : files) {
        writers.push_back(std::make_unique<AtomicFileWriter>());
        AtomicFileWriter& file = *writers.back();
        open.push_back(&file);
        if (!file.Open(f.target, links) || !file.Write(f.bytes))
            break;
    }
    std::size_t at = 0;
    const bool ok = CommitFilesAtomically(open, error, &at);
    if (failed != nullptr && !ok)
        *failed = at;
    if (errorNumber != nullptr)
        *errorNumber = ok || at >= open.size() ? 0 : open[at]->ErrorNumber();
    return ok;
}

bool CommitFilesAtomically(std::span<AtomicFileWriter* const> writers, std::string* error, std::size_t* failed)
{
    auto fail = [&](std::size_t index, const std::string& why) {
        if (error != nullptr)
            *error = why;
        if (failed != nullptr)
            *failed = index;
        for (AtomicFileWriter* file : writers)
            file->Discard();
        return false;
    };
    for (std::size_t i = 0; i < writers.size(); ++i) {
        AtomicFileWriter& file = *writers[i];
        if (!file.IsOpen() || !file.WriteOut())
            return fail(i, file.Error().empty() ? "write to a file that is not open: " + file.Target().string()
                                                : file.Error());
    }
    // Each file's transfer is started before any is waited for, then each is synced.
    for (AtomicFileWriter* file : writers)
        file->StartSync();
    for (std::size_t i = 0; i < writers.size(); ++i) {
        if (!writers[i]->Sync())
            return fail(i, writers[i]->Error());
    }
    // The folders of the targets, each synced once after the renames, with the first file in it.
    std::vector<std::pair<std::filesystem::path, std::size_t>> folders;
    for (std::size_t i = 0; i < writers.size(); ++i) {
        std::filesystem::path folder = writers[i]->Target().parent_path();
        if (folder.empty())
            folder = ".";
        if (std::find_if(folders.begin(), folders.end(), [&](const auto& f) { return f.first == folder; }) ==
            folders.end())
            folders.emplace_back(std::move(folder), i);
    }
    for (std::size_t i = 0; i < writers.size(); ++i) {
        if (!writers[i]->Commit(false))
            return fail(i, writers[i]->Error());
    }
    // The renames reach the disk with their folders (a folder the file system cannot sync is
    // accepted, as for a single file).
    for (const auto& [folder, first] : folders) {
        std::string why;
        if (!SyncFolder(folder, &why))
            return fail(first, why);
    }
    return true;
}

} // namespace platform
