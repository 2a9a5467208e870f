#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tarvane/model/tests/ProjectTestSupport.h"

// A test of the pile computations runs on a project of its own with recorded messages.
class DeepTest : public ProjectTest {
protected:
    std::vector<int> Shown() const { return recorder_.ShownIds(); }
};

inline ::testing::AssertionResult Near(double actual, double expected, double relative = 1e-9)
{
    if (std::fabs(actual - expected) <= relative * std::max(1.0, std::fabs(expected)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " instead of " << expected;
}
