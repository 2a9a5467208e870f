#include "platform/core/ReadFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/RegularFile.h"

namespace platform {
namespace {

std::string SystemError(int errorNumber)
{
    return std::strerror(errorNumber);
}

} // namespace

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

} // namespace platform
