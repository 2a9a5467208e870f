#include <QGuiApplication>

#include <gtest/gtest.h>

// Painting into images needs the application object (fonts); tarvane_test runs it offscreen.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
