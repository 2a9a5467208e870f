#include <QApplication>

#include <gtest/gtest.h>

#include "platform/qt/ButtonKeys.h"

#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"

// The widget tests need the application object; tarvane_test runs them on the offscreen platform.
// The French texts come from the language files beside the test program.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::InstallEnterOnFocusedButtons(); // as the programs' application object does
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, QCoreApplication::applicationDirPath().toStdString());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
