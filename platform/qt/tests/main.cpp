#include "platform/qt/GuardedApplication.h"

#include <gtest/gtest.h>

// The painter tests need the application object (fonts, widgets), the programs' own one;
// tarvane_test runs them on the offscreen platform.
int main(int argc, char** argv)
{
    platform::GuardedApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
