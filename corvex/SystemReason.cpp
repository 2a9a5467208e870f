#include "corvex/SystemReason.h"

#include <cerrno>

#include "platform/core/NumberText.h"
#include "platform/core/SystemErrors.h"

namespace corvex {

std::string SystemReason(int errorNumber)
{
    const std::string system = platform::SystemErrorText(errorNumber, "fr");
    if (!system.empty())
        return system;
    // The system has no French text (its catalogue is not installed): the common causes in our
    // own words, the others by their number.
    switch (errorNumber) {
    case 0:
        return "ce n'est pas un fichier ordinaire lisible";
    case ENOENT:
    case ENOTDIR:
        return "fichier ou dossier introuvable";
    case EACCES:
    case EPERM:
        return "permission refusée";
    case ENOSPC:
        return "plus de place sur le disque";
    case EDQUOT:
        return "quota de disque dépassé";
    case EROFS:
        return "système de fichiers en lecture seule";
    case EISDIR:
        return "c'est un dossier";
    case EFBIG:
        return "fichier trop grand";
    case ENOEXEC:
        return "ce n'est pas un programme exécutable";
    default:
        return platform::StringPrintf("erreur système n° %d", errorNumber);
    }
}

}  // namespace corvex
