/*
 * Maps an error number to a fixed phrase in French or English and joins such a phrase to a file's
 * path. Errno values and the platform's own codes go through one switch, and a number without a
 * phrase is shown as digits. The functions keep no state: the language flag comes in with each
 * call, so a caller has to pass the same flag for the reason and for the line that holds it.
 */
#include "engines/io/FileReasons.h"

#include <cerrno>

#include "platform/core/SystemErrors.h"

namespace engines::io {

namespace {
// Both phrases are string literals at the calls here, so the returned pointer stays valid after
// the call.
const char* Say(bool french, const char* fr, const char* en) { return french ? fr : en; }
}  // namespace

std::string FileReason(int errorNumber, bool french)
{
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR: return Say(french, "fichier ou dossier introuvable", "NO SUCH FILE OR FOLDER");
    case EACCES:
    case EPERM: return Say(french, "permission refusee", "PERMISSION DENIED");
    case ENOSPC: return Say(french, "plus de place sur le disque", "NO SPACE LEFT ON THE DISK");
    case EDQUOT: return Say(french, "quota du disque depasse", "DISK QUOTA EXCEEDED");
    case EROFS: return Say(french, "systeme de fichiers en lecture seule", "READ-ONLY FILE SYSTEM");
    case EISDIR: return Say(french, "c est un dossier", "IT IS A FOLDER");
    case EFBIG: return Say(french, "fichier trop grand", "FILE TOO LARGE");
    case ENAMETOOLONG: return Say(french, "nom de fichier trop long", "FILE NAME TOO LONG");
    case ELOOP: return Say(french, "trop de liens symboliques", "TOO MANY SYMBOLIC LINKS");
    case EIO: return Say(french, "erreur d entree-sortie", "INPUT/OUTPUT ERROR");
    case EEXIST: return Say(french, "le fichier existe deja", "THE FILE EXISTS ALREADY");
    // The platform's codes share the switch with the errno values, so each must be a compile-time
    // constant that differs from the other cases; a clash would not compile.
    case platform::kLinkInForeignFolderError:
        return Say(french, "c est un lien symbolique dans un dossier qui n est pas le votre",
                   "IT IS A SYMBOLIC LINK IN A FOLDER THAT IS NOT YOURS");
    case platform::kNotAFileNameError: return Say(french, "ce n est pas un nom de fichier", "IT IS NOT A FILE NAME");
    case platform::kNotARegularFileError:
        return Say(french, "ce n est pas un fichier ordinaire (un tube nomme, un peripherique ou un socket)",
                   "IT IS NOT A REGULAR FILE (A NAMED PIPE, A DEVICE OR A SOCKET)");
    case platform::kLateLinkError:
        return Say(french, "un lien symbolique a ete place sous ce nom pendant l ecriture",
                   "A SYMBOLIC LINK WAS PUT UNDER THIS NAME WHILE IT WAS WRITTEN");
    case platform::kWriteProtectedError:
        return Say(french, "le fichier est protege en ecriture", "THE FILE IS WRITE-PROTECTED");
    case 0: return Say(french, "ecriture impossible", "WRITE FAILED");
    // The number is kept so that an unlisted error can still be told apart: an unlisted 77 would
    // give "SYSTEM ERROR 77".
    default: return Say(french, "erreur systeme ", "SYSTEM ERROR ") + std::to_string(errorNumber);
    }
}

std::string CrAloneReason(bool french)
{
    // The records end at LF: read so, the file would be one record; read otherwise, a CR inside a
    // line of a file that has LFs would end it too. Said for the user to save it again.
    return Say(french,
               "ses lignes finissent par CR seul (retour chariot sans saut de ligne, comme sous les anciens "
               "Macintosh) ; enregistrez-le avec des fins de ligne CR LF ou LF",
               "ITS LINES END IN CR ALONE (CARRIAGE RETURN WITHOUT LINE FEED, AS ON THE OLD MACINTOSH); SAVE IT "
               "WITH CR LF OR LF LINE ENDS");
}

std::string FileAndReason(const std::filesystem::path& path, const std::string& reason, bool french)
{
    // The flag changes only the colon; the reason must already be in that language. "a.txt" with
    // "FILE TOO LARGE" gives "a.txt: FILE TOO LARGE".
    return path.string() + Say(french, " : ", ": ") + reason;
}

}  // namespace engines::io
