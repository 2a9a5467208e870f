#include "platform/core/RegularFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::string SystemError(int errorNumber)
{
    return std::strerror(errorNumber);
}

} // namespace

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    if (this != &other)
        Reset(other.Release());
    return *this;
}

void FileDescriptor::Reset(int fd)
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
}

int FileDescriptor::Release()
{
    return std::exchange(fd_, -1);
}

FileDescriptor OpenRegularFile(const std::filesystem::path& path, std::string* error, int* errorNumberOut)
{
    if (errorNumberOut != nullptr)
        *errorNumberOut = 0;
    // Opened without blocking, so that a FIFO without a writer does not hang the program; only a
    // regular file is read (a FIFO, a device or a folder would block, never end or mislead).
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file) {
        const int errorNumber = errno;
        if (error != nullptr)
            *error = "cannot open " + path.string() + ": " + SystemError(errorNumber);
        if (errorNumberOut != nullptr)
            *errorNumberOut = errorNumber;
        return file;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool folder = S_ISDIR(info.st_mode);
        file.Reset();
        if (error != nullptr)
            *error = "cannot read " + path.string() + ": " +
                     (folder ? SystemError(EISDIR) : std::string("not a regular file"));
        if (errorNumberOut != nullptr)
            *errorNumberOut = folder ? EISDIR : 0;
        return file;
    }
    // Reads from here on wait for their data as reads of a regular file do.
    const int flags = ::fcntl(file.Get(), F_GETFL);
    if (flags >= 0)
        ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK);
    return file;
}

bool IsMissingFile(int errorNumber)
{
    return errorNumber == ENOENT || errorNumber == ENOTDIR;
}

bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes, std::string* error, std::size_t maxBytes,
                   int* errorNumberOut)
{
    if (errorNumberOut != nullptr)
        *errorNumberOut = 0;
    auto fail = [&](const std::string& what, int errorNumber) {
        if (error != nullptr)
            *error = what + " " + path.string() + ": " + SystemError(errorNumber);
        if (errorNumberOut != nullptr)
            *errorNumberOut = errorNumber;
        return false;
    };
    const FileDescriptor file = OpenRegularFile(path, error, errorNumberOut);
    if (!file)
        return false;
    // A file that says it is larger than allowed is refused before anything is read; one within
    // the bound is read into room of its size (a buffer grown as it fills would hold twice the file).
    struct stat info {};
    std::string content;
    // Room the system cannot give is said as a reading error, as every other failure is: the
    // callers (settings, logos, pictures) take a refusal, not an exception.
    try {
        if (::fstat(file.Get(), &info) == 0) {
            if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
                return fail("cannot read", EFBIG);
            content.reserve(static_cast<std::size_t>(info.st_size));
        }
        char chunk[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(file.Get(), chunk, sizeof chunk);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                return fail("cannot read", errno);
            }
            if (got == 0)
                break;
            if (content.size() + static_cast<std::size_t>(got) > maxBytes)
                return fail("cannot read", EFBIG);
            content.append(chunk, static_cast<std::size_t>(got));
        }
    } catch (const std::bad_alloc&) {
        return fail("cannot read", ENOMEM);
    }
    bytes = std::move(content);
    return true;
}

SettingsFileState ReadSettingsFile(const std::filesystem::path& path, std::string& bytes, std::size_t maxBytes)
{
    int errorNumber = 0;
    if (ReadFileBytes(path, bytes, nullptr, maxBytes, &errorNumber))
        return SettingsFileState::Read;
    return IsMissingFile(errorNumber) ? SettingsFileState::Missing : SettingsFileState::Skipped;
}

bool ReadFileStart(const std::filesystem::path& path, std::string& bytes, std::size_t count, std::string* error)
{
    const FileDescriptor file = OpenRegularFile(path, error);
    if (!file)
        return false;
    std::string content(count, '\0');
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::read(file.Get(), content.data() + got, count - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int errorNumber = errno;
            if (error != nullptr)
                *error = "cannot read " + path.string() + ": " + SystemError(errorNumber);
            return false;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    content.resize(got);
    bytes = std::move(content);
    return true;
}

std::optional<FileStamp> FileStampOf(const std::filesystem::path& path)
{
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileStamp{static_cast<std::uintmax_t>(info.st_dev), static_cast<std::uintmax_t>(info.st_ino),
                     static_cast<std::uintmax_t>(info.st_size), static_cast<std::int64_t>(info.st_mtim.tv_sec),
                     static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

} // namespace platform
