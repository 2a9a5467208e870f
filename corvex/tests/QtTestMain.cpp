#include <QApplication>

#include <gtest/gtest.h>

#include "platform/qt/ButtonKeys.h"
#include "platform/qt/PrintedFile.h"
#include "platform/core/LanguageFile.h"
#include "platform/core/Paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/qt/QtImages.h"

// The window tests need the application object (offscreen platform) and settings and data
// folders of their own, never the user's.
int main(int argc, char** argv)
{
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("corvex_qt_tests_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    QApplication app(argc, argv);
    platform::InstallEnterOnFocusedButtons(); // as the programs' application object does
    platform::CheckPrintBoxFileNames();       // likewise
    // The platform's own texts in French, as the program has them (the tests run in its folder).
    platform::UseSuiteFrenchTexts(platform::ProgramFolder());
    platform::installQtImageDecoder();
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::filesystem::remove_all(home);
    return result;
}
