#include <QApplication>

#include <gtest/gtest.h>

// The window tests need the application object; tarvane_test runs them on
// the offscreen platform.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
