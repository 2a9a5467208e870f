/*
 * Tests the lookup of a suite program by name and the making of a private work folder, on real
 * files. Every test gets a scratch folder named after the process id, and XDG_DATA_HOME points
 * inside it, so work folders land there and not in the user's data.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/SuitePrograms.h"

namespace {

namespace fs = std::filesystem;

class SuitePrograms : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("suite-programs-" + std::to_string(::getpid()));
        // Process ids are reused, so a killed run may have left a folder of this name.
        fs::remove_all(root);
        fs::create_directories(root / "bin" / "Pescadin");
        const char* old = std::getenv("XDG_DATA_HOME");
        // Copied now, because setenv may invalidate the pointer getenv returned.
        oldDataHome = old ? old : "";
        hadDataHome = old != nullptr;
        ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    }
    void TearDown() override
    {
        if (hadDataHome)
            ::setenv("XDG_DATA_HOME", oldDataHome.c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        fs::remove_all(root);
    }
    // chmod sets the mode exactly, whatever the umask gave the new file.
    void Program(const fs::path& path, unsigned mode)
    {
        std::ofstream(path) << "#!/bin/sh\n";
        ::chmod(path.c_str(), mode);
    }
    fs::path root;
    std::string oldDataHome;
    // Tells an unset variable from one set to an empty text.
    bool hadDataHome = false;
};

TEST_F(SuitePrograms, EngineFoundInItsOwnFolderThenTheSuitesFolder)
{
    const fs::path own = root / "bin" / "Pescadin";
    EXPECT_TRUE(platform::FindSuiteProgram(own, "module_nembra.orv").empty());
    Program(root / "bin" / "module_nembra.orv", 0755);
    EXPECT_EQ(platform::FindSuiteProgram(own, "module_nembra.orv"), root / "bin" / "module_nembra.orv");
    // With both copies present, the one in the program's own folder wins.
    Program(own / "module_nembra.orv", 0755);
    EXPECT_EQ(platform::FindSuiteProgram(own, "module_nembra.orv"), own / "module_nembra.orv");
    Program(own / "module_ostrel.orv", 0644);
    EXPECT_TRUE(platform::FindSuiteProgram(own, "module_ostrel.orv").empty()) << "not executable";
    // Taken from root/bin, this path would reach the executable made above, so only refusing the
    // separators gives an empty result.
    EXPECT_TRUE(platform::FindSuiteProgram(own, "../bin/module_nembra.orv").empty()) << "a name, not a path";
}

TEST_F(SuitePrograms, PrivateWorkFolderIsTheUsersAlone)
{
    std::string error;
    const fs::path folder = platform::PrivateWorkFolder({"ORVA", "Pescadin"}, &error);
    ASSERT_EQ(folder, root / "data" / "ORVA" / "Pescadin") << error;
    struct stat info{};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ::chmod(folder.c_str(), 0777);  // left open by an earlier version: closed again
    EXPECT_EQ(platform::PrivateWorkFolder({"ORVA", "Pescadin"}), folder);
    ::stat(folder.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    fs::create_directories(root / "data" / "ORVA");
    // A plain file holds the wanted folder's name, so the call must fail with an empty path and a
    // reason.
    std::ofstream(root / "data" / "ORVA" / "Lumarel") << "a file";
    EXPECT_TRUE(platform::PrivateWorkFolder({"ORVA", "Lumarel"}, &error).empty());
    EXPECT_FALSE(error.empty());
}

}  // namespace
