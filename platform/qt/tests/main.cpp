#include <QApplication>

#include <gtest/gtest.h>

// The painter tests need the application object (fonts, widgets); tarvane_test runs them on
// the offscreen platform.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
