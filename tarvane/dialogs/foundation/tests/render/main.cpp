#include <QApplication>

#include <cstdlib>

#include <gtest/gtest.h>

// OpenGL needs a real display: under xvfb-run the X server of Xvfb is used instead of the offscreen
// platform that the other tests run on.
int main(int argc, char** argv)
{
    if (std::getenv("DISPLAY") != nullptr)
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
