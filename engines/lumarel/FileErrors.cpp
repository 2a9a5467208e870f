/*
 * Puts a failed read or write into a French phrase, from the system's error number when there is
 * one, otherwise from what the path turns out to be.
 */
#include "engines/lumarel/FileErrors.h"

#include "platform/core/SystemErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumarel {

std::string SystemReason(int errorNumber) { return platform::SystemReason(errorNumber, "fr"); }

std::string WriteFailureReason(const std::filesystem::path& target, int errorNumber) {
    // The system's reasons, and the writer's own refusals (a link in a folder not the user's).
    if (errorNumber != 0) return SystemReason(errorNumber);
    struct stat info {};
    // lstat examines the link itself; stat would follow it and S_ISLNK could never hold.
    if (::lstat(target.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
        return "c'est un lien symbolique dans un dossier qui n'est pas le vôtre";
    return "écriture impossible";
}

std::string ReadFailureReason(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return SystemReason(errno);
    if (S_ISDIR(info.st_mode)) return "c'est un dossier";
    // Tested before the open, which would block on a FIFO that has no writer.
    if (!S_ISREG(info.st_mode)) return "ce n'est pas un fichier ordinaire";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return SystemReason(errno);
    ::close(fd);
    // Both stat and open succeed now, so no error number is left to explain the failure.
    return "lecture impossible";
}

}  // namespace lumarel
