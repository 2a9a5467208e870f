#include "platform/core/Paths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "platform/core/tests/TempFolder.h"
#include "platform/core/tests/Unprivileged.h"

namespace {

// Sets an environment variable for one scope, restoring the previous value after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_)
            old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(Paths, ExtensionOfTheFileNameOnly)
{
    struct Case {
        const char* path;
        const char* extension;
        const char* withoutExtension;
        const char* replacedByRes;
    };
    const Case cases[] = {
        {"/home/a.b/projet.tvx", "tvx", "/home/a.b/projet", "/home/a.b/projet.res"},
        {"/home/a.b/projet", "", "/home/a.b/projet", "/home/a.b/projet.res"},
        {"/home/a.b/archive.tar.gz", "gz", "/home/a.b/archive.tar", "/home/a.b/archive.tar.res"},
        {"projet.v2.tvx", "tvx", "projet.v2", "projet.v2.res"},
        {"/home/me/.profile", "", "/home/me/.profile", "/home/me/.profile.res"},
        {"/home/me/..", "", "/home/me/..", "/home/me/...res"},
        {"nom.", "", "nom", "nom.res"},
        {"", "", "", ".res"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ExtensionOf(c.path), c.extension) << c.path;
        EXPECT_EQ(platform::RemoveExtension(c.path), c.withoutExtension) << c.path;
        EXPECT_EQ(platform::ReplaceExtension(c.path, "res"), c.replacedByRes) << c.path;
    }
    EXPECT_EQ(platform::ReplaceExtension("/d/projet.tvx", ".ls1"), "/d/projet.ls1") << "extension given with its dot";
    EXPECT_EQ(platform::ReplaceExtension("/d/projet.tvx", ""), "/d/projet") << "empty extension removes it";
    EXPECT_EQ(platform::RemoveExtension("/d/projet.tvx") + "_Qesh.bqt", "/d/projet_Qesh.bqt");
    EXPECT_EQ(platform::FromWindowsRelative("Lang\\FR.lng"), std::filesystem::path("Lang/FR.lng"));
}

TEST(Paths, ProgramFolderIsTheExecutablesFolder)
{
    // Tests run from build/bin, where the build puts every executable and the language files.
    const std::filesystem::path folder = platform::ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(std::filesystem::exists(folder / "platform_core_tests"));
    EXPECT_EQ(platform::ProgramFile().filename(), "platform_core_tests");
}

TEST(Paths, UserFoldersFollowXdgAndAreCreatedOnDemand)
{
    platform::testing::TempFolder temp;
    {
        ScopedEnv data("XDG_DATA_HOME", temp.Path().c_str());
        ScopedEnv config("XDG_CONFIG_HOME", (temp.Path() / "cfg").c_str());
        EXPECT_EQ(platform::DataHome(), temp.Path());
        EXPECT_EQ(platform::ConfigHome(), temp.Path() / "cfg");
        std::string error;
        const auto folder = platform::UserDataFolder({"ORVA", "Tarvane"}, &error);
        EXPECT_EQ(folder, temp.Path() / "ORVA" / "Tarvane");
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << error;
    }
    {
        // A relative XDG value is ignored; the home folder's default applies.
        ScopedEnv home("HOME", temp.Path().c_str());
        ScopedEnv data("XDG_DATA_HOME", "relative/data");
        ScopedEnv config("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(platform::DataHome(), temp.Path() / ".local/share");
        EXPECT_EQ(platform::ConfigHome(), temp.Path() / ".config");
    }
    {
        // A file where the folder should be: the path comes back with the reason.
        ASSERT_TRUE(std::filesystem::create_directory(temp / "d"));
        { std::ofstream(temp / "d" / "ORVA") << "x"; }
        ScopedEnv data("XDG_DATA_HOME", (temp.Path() / "d").c_str());
        std::string error;
        platform::UserDataFolder({"ORVA", "Tarvane"}, &error);
        EXPECT_FALSE(error.empty());
    }
}

} // namespace

// Whether a program may write its files in a folder, as the system answers the user who runs it:
// a folder without write permission refuses an ordinary user (root, whom permissions do not bind,
// is checked as the unprivileged user a program runs as), a missing folder or a file is no folder
// to write in.
TEST(Paths, FolderWriteErrorAnswersForTheUserWhoRuns)
{
    namespace fs = std::filesystem;
    platform::testing::TempFolder temp;
    fs::permissions(temp.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    const fs::path open = temp / "ouvert", readOnly = temp / "lecture-seule", file = temp / "fichier";
    fs::create_directories(open);
    fs::create_directories(readOnly);
    fs::permissions(open, fs::perms::all);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    std::ofstream(file) << "x";
    EXPECT_EQ(platform::FolderWriteError(open), 0);
    EXPECT_EQ(platform::FolderWriteError(temp / "absent"), ENOENT);
    EXPECT_EQ(platform::FolderWriteError(file), ENOTDIR);

    const std::optional<std::string> answers = platform::testing::RunUnprivileged([&] {
        return std::to_string(platform::FolderWriteError(open)) + " " +
               std::to_string(platform::FolderWriteError(readOnly));
    });
    ASSERT_TRUE(answers.has_value());
    EXPECT_EQ(*answers, "0 " + std::to_string(EACCES));
    fs::permissions(readOnly, fs::perms::owner_all);
}
