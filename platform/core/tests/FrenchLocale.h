#pragma once
// Test helper: runs a test under the French locale, whose decimal separator is a comma, the
// way the Qt programs run for a French user (Qt installs the environment's locale at start).
//
//   TEST(MyFile, NumbersIgnoreTheLocale) {
//       platform::testing::FrenchLocale french;
//       if (!french.Active()) GTEST_SKIP() << french.SkipReason();
//       ...
//   }
//
// scripts/install-deps generates fr_FR.UTF-8; on a machine without it the test is skipped
// with a message rather than passing silently.

#include <clocale>
#include <string>

namespace platform::testing {

class FrenchLocale {
public:
    FrenchLocale()
    {
        const char* current = std::setlocale(LC_ALL, nullptr);
        previous_ = current != nullptr ? current : "C";
        for (const char* name : {"fr_FR.UTF-8", "fr_FR.utf8", "fr_FR"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                active_ = true;
                break;
            }
        }
    }
    ~FrenchLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    FrenchLocale(const FrenchLocale&) = delete;
    FrenchLocale& operator=(const FrenchLocale&) = delete;

    bool Active() const { return active_; }
    static const char* SkipReason()
    {
        return "locale fr_FR.UTF-8 is not installed (scripts/install-deps generates it)";
    }

private:
    std::string previous_;
    bool active_ = false;
};

} // namespace platform::testing
