#include "tarvane/shell/TarvaneApp.h"

#include "platform/qt/ButtonKeys.h"
#include "platform/qt/PrintedFile.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// The window tests need the application object (tarvane_test runs them on the offscreen platform),
// the language texts and a user data folder of their own, never the user's.
int main(int argc, char** argv)
{
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("tarvane_shell_tests_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    QApplication app(argc, argv);
    platform::InstallEnterOnFocusedButtons(); // as the programs' application object does
    platform::CheckPrintBoxFileNames();       // likewise
    std::string error;
    if (!CTarvaneApp::InitialiseProgram(&error)) {
        fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::filesystem::remove_all(home);
    return result;
}
