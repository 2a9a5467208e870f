#include "platform/core/RunFolder.h"

#include "platform/core/Paths.h"
#include "platform/core/SystemErrors.h"
#include "platform/core/UserMessages.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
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

// The work folder locked while a folder is made or leftovers are looked for. Another program holds
// it a moment at most; one that hangs holding it is waited for a few seconds, then gone without.
class WorkFolderLock {
public:
    explicit WorkFolderLock(const fs::path& folder) : fd_(OpenFolder(folder))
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

private:
    int fd_;
    bool held_ = false;
};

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
    if (workLock.Held())
        RemoveLeftovers(work);
    std::random_device device;
    int why = EEXIST;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[kPrefixLength + kHexDigits + 1];
        std::snprintf(name, sizeof name, "%s%08x", kPrefix, static_cast<unsigned>(device()));
        const fs::path folder = work / name;
        // Made by this call alone, or another name is tried: a folder of that name is another run's.
        if (::mkdir(folder.c_str(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            why = errno;
            break;
        }
        lock_ = OpenFolder(folder);
        if (lock_ >= 0)
            ::flock(lock_, LOCK_EX | LOCK_NB);
        path_ = folder;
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
