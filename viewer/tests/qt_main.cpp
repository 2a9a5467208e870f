#include <QApplication>

#include <gtest/gtest.h>

#include "platform/qt/PrintedFile.h"

// The window tests need the application object; tarvane_test runs them on
// the offscreen platform.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::CheckPrintBoxFileNames(); // as the programs' application object does
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
