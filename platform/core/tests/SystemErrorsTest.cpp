#include "platform/core/SystemErrors.h"
#include "platform/core/UserMessages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <locale.h>

namespace {

bool LocaleInstalled(const char* name)
{
    const locale_t locale = ::newlocale(LC_MESSAGES_MASK, name, static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr))
        return false;
    ::freelocale(locale);
    return true;
}

} // namespace

TEST(SystemErrors, TextInTheUsersLanguageOrNone)
{
    EXPECT_EQ(platform::SystemErrorText(ENOENT, "en"), "No such file or directory");
    EXPECT_EQ(platform::SystemErrorText(EACCES, "en"), "Permission denied");
    // Not an error number: nothing to quote, in any language.
    EXPECT_EQ(platform::SystemErrorText(0, "fr"), "");
    EXPECT_EQ(platform::SystemErrorText(99999, "en"), "");
    EXPECT_EQ(platform::SystemErrorText(ENOENT, "xx"), "");
    if (!LocaleInstalled("fr_FR.UTF-8"))
        GTEST_SKIP() << "no French locale on this machine";
    // glibc's French catalogue (libc.mo).
    EXPECT_EQ(platform::SystemErrorText(ENOENT, "fr"), "Aucun fichier ou dossier de ce type");
    EXPECT_EQ(platform::SystemErrorText(EACCES, "fr"), "Permission non accordée");
}

// A message quotes why: the system's own text where it has one in the language, else the program's
// text of the cause, else the words a program without texts (an engine) says in French; a number no
// text names is given by its number. "xx" is a language the system has no text in.
TEST(SystemErrors, ReasonFromTheSystemThenTheProgramsTextsThenFrench)
{
    struct Case {
        int errorNumber;
        const char* language;
        bool programTexts;
        const char* expected;
    };
    const Case cases[] = {
        {ENOENT, "en", false, "No such file or directory"},
        {ENOSPC, "xx", false, "plus de place sur le disque"},
        {ENOTDIR, "xx", false, "fichier ou dossier introuvable"},
        {0, "xx", false, "ce n'est pas un fichier ordinaire lisible"},
        {platform::kWriteProtectedError, "xx", false,
         "le fichier est protégé en écriture : il n'est ni remplacé ni supprimé"},
        {12345, "xx", false, "erreur du système n° 12345"},
        // A run folder that cannot be opened or locked says why.
        {EMFILE, "xx", false, "trop de fichiers ouverts"},
        {ENOLCK, "xx", false, "aucun verrou disponible sur ce système de fichiers"},
        {ENFILE, "xx", true, "<too many files>"},
        {ENOSPC, "xx", true, "<no room>"},
        {platform::kWriteProtectedError, "xx", true, "<protected>"},
        {12345, "xx", true, "<error 12345>"},
    };
    for (const Case& c : cases) {
        if (c.programTexts)
            platform::SetMessageTextLookup([](int id) {
                return id == 53003   ? std::string("<no room>")
                       : id == 52320 ? std::string("<too many files>")
                       : id == 51400 ? std::string("<protected>")
                       : id == 42453 ? std::string("<error %d>")
                                     : "#Error ID = " + std::to_string(id);
            });
        EXPECT_EQ(platform::SystemReason(c.errorNumber, c.language), c.expected) << c.errorNumber;
        platform::SetMessageTextLookup(nullptr);
    }
}
