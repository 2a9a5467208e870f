#pragma once
// Test helper: the texts of another of the suite's language files ("EN.lng", beside the French one
// in the suite's Lang folder) make the message lookup for the life of the object; the French file
// makes it again afterwards, as the programs run.
//
//   platform::testing::SuiteLanguage english{"EN.lng"};
//   ASSERT_TRUE(english.Read());

#include "platform/core/LanguageFile.h"
#include "platform/core/Paths.h"
#include "platform/core/ReadFile.h"

#include <string>

namespace platform::testing {

class SuiteLanguage {
public:
    explicit SuiteLanguage(const char* name)
    {
        std::string bytes;
        if (!ReadFileBytes(SuiteFrenchLanguageFile(ProgramFolder()).replace_filename(name), bytes)) return;
        const LanguageFileTexts read = ReadLanguageFileTexts(bytes);
        if (!read.anyText) return;
        UseLanguageFileTexts(read);
        read_ = true;
    }
    ~SuiteLanguage() { UseSuiteFrenchTexts(ProgramFolder()); }
    SuiteLanguage(const SuiteLanguage&) = delete;
    SuiteLanguage& operator=(const SuiteLanguage&) = delete;

    bool Read() const { return read_; }

private:
    bool read_ = false;
};

} // namespace platform::testing
