#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/UserMessages.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

// A test that runs on a project of its own, records the messages shown instead of showing them, and
// reads the French texts of the repository's language files (so titles and messages are the real ones).
// The computation and export tests derive their fixtures from it.
class ProjectTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const char* root = std::getenv("TARVANE_SOURCE_DIR");
        if (root != nullptr)
            LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::path(root));
        platform::SetMessageTextLookup([](int id) { return GetText(id); });
    }

    CProjet project_;
    ScopedCurrentProject current_{project_};
    platform::RecordingUserMessages recorder_;
    platform::ScopedUserMessages messages_{recorder_};
};
