#include "platform/core/RunFolder.h"

#include "platform/core/Paths.h"
#include "platform/core/SystemErrors.h"
#include "platform/core/UserMessages.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr char kPrefix[] = "calcul-";
constexpr std::size_t kPrefixLength = sizeof kPrefix - 1;
constexpr std::size_t kHexDigits = 8;

bool IsRunFolderName(const std::string& name)
{
    if (name.size() != kPrefixLength + kHexDigits || name.compare(0, kPrefixLength, kPrefix) != 0)
        return false;
    for (std::size_t i = kPrefixLength; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

int OpenFolder(const fs::path& folder)
{
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The locks of the run folders this program holds, for the programs it starts in one of them
// (CopyOfHeldRunFolderLock).
std::mutex g_heldMutex;
std::vector<int> g_heldLocks;

void NoteHeld(int lock)
{
    const std::lock_guard<std::mutex> guard(g_heldMutex);
    g_heldLocks.push_back(lock);
}

void NoteLetGo(int lock)
{
    const std::lock_guard<std::mutex> guard(g_heldMutex);
    std::erase(g_heldLocks, lock);
}

// The work folder locked while a folder is made or leftovers are looked for. Another program holds
// it a moment at most; one that hangs holding it is waited for a few seconds, then gone without.
class WorkFolderLock {
public:
    explicit WorkFolderLock(const fs::path& folder) : fd_(OpenFolder(folder)), openError_(fd_ < 0 ? errno : 0)
    {
        if (fd_ < 0)
            return;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
                held_ = true;
                return;
            }
            if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~WorkFolderLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    WorkFolderLock(const WorkFolderLock&) = delete;
    WorkFolderLock& operator=(const WorkFolderLock&) = delete;

    bool Held() const { return held_; }
    // The system's error number when the work folder could not be opened (0 when it was).
    int OpenError() const { return openError_; }

private:
    int fd_;
    int openError_;
    bool held_ = false;
};

// What LockNewFolder answers for a folder it could not lock because its file system locks no folder.
constexpr int kFolderNotLockable = -2;

// The lock of the new folder `folder`, made by this program a moment ago: its descriptor, locked.
// kFolderNotLockable when its file system locks no folder (NFS locks a file only for a program that
// may write it, which no program may do to a folder): no program can lock a folder there, so no run
// takes it for a leftover either (RemoveLeftovers keeps a folder it cannot lock). -1 with the reason
// in `why` when it cannot be opened (too many open files): the next run could take it for a leftover
// and remove it under this one. A folder that is not the one made (another program took it as a
// leftover and removed it meanwhile) answers -1 with ENOENT.
int LockNewFolder(const fs::path& folder, int& why)
{
    const int fd = OpenFolder(folder);
    if (fd < 0) {
        why = errno;
        return -1;
    }
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    const int lockError = locked ? 0 : errno;
    struct stat held {}, named {};
    if (lockError == EWOULDBLOCK || ::fstat(fd, &held) != 0 || ::lstat(folder.c_str(), &named) != 0 ||
        held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
        why = ENOENT;
        ::close(fd);
        return -1;
    }
    if (!locked) {
        ::close(fd);
        return kFolderNotLockable;
    }
    return fd;
}

int RemoveLeftovers(const fs::path& workFolder)
{
    int removed = 0;
    std::error_code error;
    for (fs::directory_iterator it(workFolder, error), end; !error && it != end; it.increment(error)) {
        const fs::path folder = it->path();
        std::error_code statusError;
        if (!IsRunFolderName(folder.filename().string()) || !fs::is_directory(it->symlink_status(statusError)))
            continue;
        const int fd = OpenFolder(folder);
        if (fd < 0)
            continue;
        // The lock of a running program's folder is not to be had; that of a program that ended
        // without removing its folder is. A file system without locks answers otherwise: the
        // folder is then kept, as one might be in use.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            std::error_code removeError;
            if (fs::remove_all(folder, removeError) != static_cast<std::uintmax_t>(-1) && !removeError)
                ++removed;
        }
        ::close(fd);
    }
    return removed;
}

}  // namespace

RunFolder::~RunFolder() { Remove(); }

int CopyOfHeldRunFolderLock(const fs::path& folder, int lowest)
{
    struct stat named {};
    if (folder.empty() || ::stat(folder.c_str(), &named) != 0)
        return -1;
    // Copied while it is known to be held: a folder let go meanwhile closes its lock after this.
    const std::lock_guard<std::mutex> guard(g_heldMutex);
    for (const int lock : g_heldLocks) {
        struct stat held {};
        if (::fstat(lock, &held) == 0 && held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            return ::fcntl(lock, F_DUPFD_CLOEXEC, lowest);
    }
    return -1;
}

RunFolder::RunFolder(RunFolder&& other) noexcept
    : path_(std::exchange(other.path_, {})), lock_(std::exchange(other.lock_, -1))
{
}

RunFolder& RunFolder::operator=(RunFolder&& other) noexcept
{
    if (this != &other) {
        Remove();
        path_ = std::exchange(other.path_, {});
        lock_ = std::exchange(other.lock_, -1);
    }
    return *this;
}

bool RunFolder::Make(const fs::path& workFolder, int* errorNumber)
{
    Remove();
    const fs::path work = FullPath(workFolder);
    const WorkFolderLock workLock(work);
    // A work folder that cannot even be opened (too many open files) takes no folder: one made
    // there could not be locked either.
    if (workLock.OpenError() != 0) {
        if (errorNumber != nullptr)
            *errorNumber = workLock.OpenError();
        return false;
    }
    if (workLock.Held())
        RemoveLeftovers(work);
    int why = EEXIST;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A random name, drawn without opening a file (the descriptors may be short).
        std::uint32_t draw = 0;
        if (::getrandom(&draw, sizeof draw, 0) != static_cast<ssize_t>(sizeof draw))
            draw = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                   (static_cast<std::uint32_t>(::getpid()) << 16) ^ static_cast<std::uint32_t>(attempt * 2654435761u);
        char name[kPrefixLength + kHexDigits + 1];
        std::snprintf(name, sizeof name, "%s%08x", kPrefix, static_cast<unsigned>(draw));
        const fs::path folder = work / name;
        // Made by this call alone, or another name is tried: a folder of that name is another run's.
        if (::mkdir(folder.c_str(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            why = errno;
            break;
        }
        // A folder that cannot be opened for its lock is not used: the next run would take it for a
        // leftover and remove it under this one.
        const int lock = LockNewFolder(folder, why);
        if (lock == -1) {
            if (why == ENOENT)
                continue; // removed meanwhile by another program, as a leftover: another name
            ::rmdir(folder.c_str());
            break;
        }
        path_ = folder;
        if (lock >= 0) {
            lock_ = lock;
            NoteHeld(lock_);
        }
        return true;
    }
    if (errorNumber != nullptr)
        *errorNumber = why;
    return false;
}

void RunFolder::Remove()
{
    if (!path_.empty()) {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
        path_.clear();
    }
    if (lock_ >= 0) {
        NoteLetGo(lock_);
        ::close(lock_);
        lock_ = -1;
    }
}

int RemoveLeftoverRunFolders(const fs::path& workFolder)
{
    const fs::path work = FullPath(workFolder);
    const WorkFolderLock workLock(work);
    return workLock.Held() ? RemoveLeftovers(work) : 0;
}

std::string WhyNoRunFolder(int errorNumber, const std::string& language)
{
    // Text 51901: "no free folder name".
    return errorNumber == EEXIST ? LookUpMessageText(51901) : SystemReason(errorNumber, language);
}

} // namespace platform
