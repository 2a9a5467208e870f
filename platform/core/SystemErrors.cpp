#include "platform/core/SystemErrors.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>

#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"

namespace platform {

namespace {

// The UTF-8 locales that may carry the C library's messages of a language, most common first.
const char* const* LocaleNames(const std::string& language)
{
    static const char* const fr[] = {"fr_FR.UTF-8", "fr_BE.UTF-8", "fr_CH.UTF-8", "fr_CA.UTF-8", nullptr};
    static const char* const en[] = {"C.UTF-8", "C", nullptr};
    static const char* const es[] = {"es_ES.UTF-8", "es_MX.UTF-8", nullptr};
    static const char* const de[] = {"de_DE.UTF-8", "de_AT.UTF-8", "de_CH.UTF-8", nullptr};
    static const char* const none[] = {nullptr};
    if (language == "fr")
        return fr;
    if (language == "en")
        return en;
    if (language == "es")
        return es;
    if (language == "de")
        return de;
    return none;
}

std::string TextIn(int errorNumber, const char* localeName)
{
    // The character type too: the catalogue's text is converted to the locale's character set.
    const locale_t locale =
        ::newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, localeName, static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr))
        return {};
    std::string text = ::strerror_l(errorNumber, locale);
    ::freelocale(locale);
    return text;
}

// A text the program's lookup gave: not the mark of an id it does not know.
bool Given(const std::string& text)
{
    return !text.empty() && text.rfind("#Error ID", 0) != 0;
}

// The common causes in our own words: their text id, and the French a program without texts says.
struct Cause {
    int errorNumber;
    int textId;
    const char* french;
};
constexpr Cause kCauses[] = {
    {0, 53000, "ce n'est pas un fichier ordinaire lisible"},
    {ENOENT, 53001, "fichier ou dossier introuvable"},
    {ENOTDIR, 53001, "fichier ou dossier introuvable"},
    {EACCES, 53002, "permission refusée"},
    {EPERM, 53002, "permission refusée"},
    {ENOSPC, 53003, "plus de place sur le disque"},
    {EDQUOT, 53004, "quota du disque dépassé"},
    {EROFS, 53005, "système de fichiers en lecture seule"},
    {EISDIR, 53006, "c'est un dossier"},
    {EFBIG, 53007, "fichier trop grand"},
    {ENOEXEC, 53008, "ce n'est pas un programme exécutable"},
    {EMFILE, 52320, "trop de fichiers ouverts"},
    {ENFILE, 52320, "trop de fichiers ouverts"},
    {ENOLCK, 52321, "aucun verrou disponible sur ce système de fichiers"},
    {kLinkInForeignFolderError, kLinkInForeignFolderText, "c'est un lien symbolique placé dans un dossier qui n'est pas le vôtre"},
    {kNotAFileNameError, kNotAFileNameText, "ce n'est pas un nom de fichier"},
    {kNotARegularFileError, kNotARegularFileText,
     "ce n'est pas un fichier ordinaire (un tube nommé, un périphérique ou un socket), qui n'est ni remplacé ni supprimé"},
    {kLateLinkError, kLateLinkText, "un lien symbolique a été placé sous ce nom pendant l'écriture ; il reste tel qu'il est"},
    {kWriteProtectedError, kWriteProtectedText, "le fichier est protégé en écriture : il n'est ni remplacé ni supprimé"},
};

} // namespace

std::string SystemReason(int errorNumber, const std::string& language)
{
    if (std::string system = SystemErrorText(errorNumber, language); Given(system))
        return system;
    for (const Cause& cause : kCauses) {
        if (cause.errorNumber != errorNumber)
            continue;
        std::string text = LookUpMessageText(cause.textId);
        return Given(text) ? text : std::string(cause.french);
    }
    // The number put in place of the text's "%d" by hand: this file goes into the engines, which link
    // no checked formatter.
    std::string numbered = LookUpMessageText(42453);
    const std::size_t at = numbered.find("%d");
    if (!Given(numbered) || at == std::string::npos)
        return StringPrintf("erreur du système n° %d", errorNumber);
    return numbered.replace(at, 2, std::to_string(errorNumber));
}

std::string SystemErrorText(int errorNumber, const std::string& language)
{
    if (errorNumber == kLinkInForeignFolderError)
        return LookUpMessageText(kLinkInForeignFolderText);
    if (errorNumber == kNotAFileNameError)
        return LookUpMessageText(kNotAFileNameText);
    if (errorNumber == kOpenDocumentError)
        return LookUpMessageText(kOpenDocumentText);
    if (errorNumber == kIncompletePrintError)
        return LookUpMessageText(kIncompletePrintText);
    if (errorNumber == kNotARegularFileError)
        return LookUpMessageText(kNotARegularFileText);
    if (errorNumber == kLateLinkError)
        return LookUpMessageText(kLateLinkText);
    if (errorNumber == kWriteProtectedError)
        return LookUpMessageText(kWriteProtectedText);
    if (errorNumber <= 0)
        return {};
    const std::string english = TextIn(errorNumber, "C");
    // The C library's text of a number it does not know says so with the number in it.
    if (english.empty() || english.rfind("Unknown error", 0) == 0)
        return {};
    for (const char* const* name = LocaleNames(language); *name != nullptr; ++name) {
        const std::string text = TextIn(errorNumber, *name);
        if (text.empty())
            continue;
        // The English text under another language's locale means its catalogue is missing.
        if (language == "en" || text != english)
            return text;
    }
    return {};
}

} // namespace platform
