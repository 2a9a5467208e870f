#include "engines/lumarel/FileErrors.h"

#include "platform/core/NumberText.h"
#include "platform/core/SystemErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumarel {

std::string SystemReason(int errorNumber) {
    // The engine keeps no text table: the platform's own refusals have no text there but their number.
    const std::string text = platform::SystemErrorText(errorNumber, "fr");
    if (!text.empty() && text.rfind("#Error ID", 0) != 0) return text;
    switch (errorNumber) {
    case platform::kLinkInForeignFolderError: return "c'est un lien symbolique dans un dossier qui n'est pas le vôtre";
    case platform::kNotARegularFileError: return "ce n'est pas un fichier ordinaire (un tube nommé, un périphérique ou un socket)";
    case platform::kLateLinkError: return "un lien symbolique a été placé sous ce nom pendant l'écriture";
    case platform::kWriteProtectedError: return "le fichier est protégé en écriture : il n'est ni remplacé ni supprimé";
    case ENOENT:
    case ENOTDIR: return "dossier ou fichier introuvable";
    case EACCES:
    case EPERM: return "permission refusée";
    case ENOSPC: return "plus de place sur le disque";
    case EDQUOT: return "quota du disque dépassé";
    case EROFS: return "système de fichiers en lecture seule";
    case EISDIR: return "c'est un dossier";
    default: return platform::StringPrintf("erreur système n° %d", errorNumber);
    }
}

std::string WriteFailureReason(const std::filesystem::path& target, int errorNumber) {
    // The system's reasons, and the writer's own refusals (a link in a folder not the user's).
    if (errorNumber != 0) return SystemReason(errorNumber);
    struct stat info {};
    if (::lstat(target.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
        return "c'est un lien symbolique dans un dossier qui n'est pas le vôtre";
    return "écriture impossible";
}

std::string ReadFailureReason(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return SystemReason(errno);
    if (S_ISDIR(info.st_mode)) return "c'est un dossier";
    if (!S_ISREG(info.st_mode)) return "ce n'est pas un fichier ordinaire";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return SystemReason(errno);
    ::close(fd);
    return "lecture impossible";
}

}  // namespace lumarel
