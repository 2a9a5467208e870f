#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/core/UserMessages.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

// A test of the pile computations runs on a project of its own, records the messages shown instead of
// showing them, and reads the French texts of the repository's language files.
class DeepTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const char* root = std::getenv("TARVANE_SOURCE_DIR");
        if (root != nullptr)
            LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::path(root));
        platform::SetMessageTextLookup([](int id) { return GetText(id); });
    }

    std::vector<int> Shown() const { return recorder_.ShownIds(); }

    CProjet project_;
    ScopedCurrentProject current_{project_};
    platform::RecordingUserMessages recorder_;
    platform::ScopedUserMessages messages_{recorder_};
};

inline ::testing::AssertionResult Near(double actual, double expected, double relative = 1e-9)
{
    if (std::fabs(actual - expected) <= relative * std::max(1.0, std::fabs(expected)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " instead of " << expected;
}
