#include "platform/core/SystemErrors.h"

#include <clocale>
#include <cstring>
#include <locale.h>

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

} // namespace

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
