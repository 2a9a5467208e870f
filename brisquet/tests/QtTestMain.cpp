#include <QApplication>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/LanguageFile.h"
#include "platform/core/Paths.h"
#include "platform/qt/ButtonKeys.h"

// The window tests need the application object (run on the offscreen platform) and folders of
// their own for the settings, the registry and the work folder, never the user's.
int main(int argc, char** argv)
{
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("brisquet_qt_tests_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    QApplication app(argc, argv);
    platform::InstallEnterOnFocusedButtons(); // as the programs' application object does
    // The texts of the suite's French language file, as the program reads them at start (the tests
    // run in its folder).
    platform::UseSuiteFrenchTexts(platform::ProgramFolder());
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::filesystem::remove_all(home);
    return result;
}
