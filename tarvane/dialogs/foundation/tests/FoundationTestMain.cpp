#include <QApplication>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/qt/ButtonKeys.h"

#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"

// The dialog tests need the application object; tarvane_test runs them on the offscreen platform.
// The texts come from the language files beside the test program: French, or the language that
// TARVANE_TEST_LANGUAGE names (0 French, 1 English, 2 Spanish, 3 German) for pictures in another one.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::InstallEnterOnFocusedButtons(); // as the programs' application object does
    LanguageCode language = kLanguageFrench;
    if (const char* chosen = std::getenv("TARVANE_TEST_LANGUAGE"); chosen != nullptr) {
        const int code = std::atoi(chosen);
        if (code >= kLanguageFrench && code <= kLanguageGerman)
            language = static_cast<LanguageCode>(code);
    }
    LoadLanguageTable(g_TableTextesInterface, language, QCoreApplication::applicationDirPath().toStdString());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
