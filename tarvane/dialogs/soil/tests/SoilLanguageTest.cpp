// Every text the soil dialogs show exists in the four languages.
#include <filesystem>

#include <gtest/gtest.h>

#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"

namespace {

// Loads the text tables of languages 0 to 3 one after another and looks up the same fixed id list
// in each. The tables are sought from the current directory, so the working directory of the run
// matters. A table that fails to load ends the test, while a bad text is only recorded and the
// loop goes on to the next id.
TEST(SoilDialogTexts, EveryIdExistsInTheFourLanguages)
{
    const int ids[] = {101,  104,  107,  109,  110,  111,  131,  132,  2430, 2431, 2432, 2433, 2440, 2441, 2442,
                       2443, 2444, 2451, 2452, 2453, 2500, 2501, 2502, 2503, 2504, 2505, 2506, 2507, 2508, 2509,
                       2510, 2511, 2550, 2551, 2552, 2570, 2571, 2572, 2573, 2574, 2581, 3050, 3051, 3052, 3053,
                       3054, 3055, 3056, 3057, 3058, 3059, 3060, 3061, 10099, 10100, 10101, 10112, 10150, 37237,
                       37238, 37240, 37241, 37267, 37268, 37271, 37272, 37273, 37274, 42300, 42302, 42310,
                       42311, 42312, 42313, 42314, 43350};
    for (int language = 0; language < 4; ++language) {
        CTableTextes table;
        ASSERT_TRUE(LoadLanguageTable(table, language, std::filesystem::current_path())) << language;
        for (int id : ids) {
            const std::string text = FindTextInTable(table, id);
            // "#Error" is refused anywhere in the text, not just at its start.
            EXPECT_EQ(text.find("#Error"), std::string::npos) << "language " << language << " id " << id;
            EXPECT_FALSE(text.empty()) << "language " << language << " id " << id;
        }
    }
}

} // namespace
