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
