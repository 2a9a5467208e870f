#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/shallow/Calcul.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/model/ValPressio.h"

// A test of the footing computations runs on a project of its own, records the messages shown instead of
// showing them, and reads the French texts of the repository's language files.
class CalcTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const char* root = std::getenv("TARVANE_SOURCE_DIR");
        if (root != nullptr)
            LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, std::filesystem::path(root));
        platform::SetMessageTextLookup([](int id) { return GetText(id); });
    }

    // Text of the message shown at index k, or "" when there is none.
    std::string ShownText(size_t k) const
    {
        return k < recorder_.Shown().size() ? recorder_.Shown()[k].text : std::string();
    }

    CProjet project_;
    ScopedCurrentProject current_{project_};
    platform::RecordingUserMessages recorder_;
    platform::ScopedUserMessages messages_{recorder_};
    CCalcul calcul_;
};

inline double RelTol(double expected)
{
    return 1e-9 * std::max(1.0, std::fabs(expected));
}

// A sounding from points (depth m, Pl MPa, Em MPa) with a uniform alpha.
inline CValPressio MakeSounding(std::initializer_list<std::initializer_list<double>> points, double alpha = 0.5)
{
    CValPressio s;
    for (const auto& p : points) {
        const double* v = p.begin();
        s.AddPoint3(v[0], v[1], v[2], p.size() > 3 ? v[3] : alpha);
    }
    s.bValeurUniforme = true;
    s.dValeurUniforme = alpha;
    return s;
}
