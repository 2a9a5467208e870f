#include "platform/core/SystemErrors.h"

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
