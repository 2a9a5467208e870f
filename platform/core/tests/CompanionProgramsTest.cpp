// Finding an engine of the suite by absolute path, and the private work folder of a program.
#include "platform/core/CompanionPrograms.h"

#include "platform/core/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

void MakeProgram(const fs::path& path, bool executable) {
    std::ofstream(path) << "#!/bin/sh\n";
    fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
}

TEST(CompanionPrograms, EngineInOwnFolderThenTheSuitesFolderAbove) {
    testing::TempFolder temp;
    const fs::path suite = temp / "bin";
    fs::create_directories(suite / "Lumarel");
    EXPECT_TRUE(FindSuiteProgram("lumarel.orv", suite / "Lumarel").empty());
    MakeProgram(suite / "lumarel.orv", true);
    EXPECT_EQ(FindSuiteProgram("lumarel.orv", suite / "Lumarel"), suite / "lumarel.orv");
    EXPECT_EQ(FindSuiteProgram("lumarel.orv", (suite / "Lumarel").string() + "/"), suite / "lumarel.orv");
    MakeProgram(suite / "Lumarel" / "lumarel.orv", true);
    EXPECT_EQ(FindSuiteProgram("lumarel.orv", suite / "Lumarel"), suite / "Lumarel" / "lumarel.orv");
    // A file that cannot be run is passed over; the result is always absolute.
    MakeProgram(suite / "Lumarel" / "lumarel.orv", false);
    EXPECT_EQ(FindSuiteProgram("lumarel.orv", suite / "Lumarel"), suite / "lumarel.orv");
    EXPECT_TRUE(FindSuiteProgram("lumarel.orv").is_absolute() || FindSuiteProgram("lumarel.orv").empty());
}

TEST(CompanionPrograms, PrivateWorkFolderIsMadeOwnerOnly) {
    testing::TempFolder temp;
    const char* previous = std::getenv("XDG_DATA_HOME");
    const std::string saved = previous ? previous : "";
    setenv("XDG_DATA_HOME", temp.Path().c_str(), 1);
    fs::create_directories(temp / "ORVA");
    fs::create_directories(temp / "ORVA" / "Lumarel");
    fs::permissions(temp / "ORVA" / "Lumarel", fs::perms::all);
    std::string error;
    const fs::path folder = PrivateWorkFolder({"ORVA", "Lumarel"}, &error);
    ASSERT_EQ(folder, temp / "ORVA" / "Lumarel") << error;
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    // A symbolic link in its place is refused.
    fs::create_directories(temp / "elsewhere");
    fs::create_directory_symlink(temp / "elsewhere", temp / "ORVA" / "Corvex");
    EXPECT_TRUE(PrivateWorkFolder({"ORVA", "Corvex"}, &error).empty());
    EXPECT_FALSE(error.empty());
    // Under a home given by a relative name (no XDG_DATA_HOME), the folder is named in full: the
    // engines started in it are handed paths in it.
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    const fs::path before = fs::current_path();
    fs::current_path(temp.Path());
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "maison", 1);
    const fs::path relativeHome = PrivateWorkFolder({"ORVA", "Brisquet"}, &error);
    fs::current_path(before);
    if (home)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
    EXPECT_EQ(relativeHome, temp / "maison" / ".local" / "share" / "ORVA" / "Brisquet") << error;
    if (previous)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace platform
