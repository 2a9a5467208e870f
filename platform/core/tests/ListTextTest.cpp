#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ListText.h"
#include "platform/core/UserMessages.h"

// A list in a sentence: the items a comma apart, the last two joined as the language joins them.
TEST(ListText, TheLastTwoItemsAreJoinedAsTheLanguageJoinsThem)
{
    struct Case {
        std::vector<std::string> items;
        const char* lastPair;
        const char* joined;
    };
    const Case cases[] = {
        {{}, "%s et %s", ""},
        {{"3"}, "%s et %s", "3"},
        {{"1", "2"}, "%s et %s", "1 et 2"},
        {{"1", "2", "5"}, "%s et %s", "1, 2 et 5"},
        {{"1", "2", "5", "Remblai"}, "%s and %s", "1, 2, 5 and Remblai"},
        {{"1", "2"}, "%s y %s", "1 y 2"},
        {{"1", "2", "3"}, "%s und %s", "1, 2 und 3"},
        {{"50 %", "100 %"}, "%s et %s", "50 % et 100 %"},  // an item is text, never a format
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::JoinedList(c.items, c.lastPair), c.joined) << c.joined;
}

TEST(ListText, TheUserLanguageGivesTheJoinOfTheLastTwo)
{
    platform::SetMessageTextLookup([](int id) { return id == platform::kListLastPairText ? "%s und %s" : "?"; });
    EXPECT_EQ(platform::JoinedList({"1", "2", "3"}), "1, 2 und 3");
    platform::SetMessageTextLookup(nullptr);
}
