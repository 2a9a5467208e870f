#include <gtest/gtest.h>

#include <string>

#include "platform/core/VisibleText.h"

// A quoted field shows what was read: what would print as nothing or as a blank is written out, the
// rest stays byte for byte.
TEST(VisibleText, WhatPrintsAsNothingOrAsABlankIsWrittenOut)
{
    struct Case {
        std::string text, shown;
        const char* what;
    };
    const Case cases[] = {
        {std::string("0.1\0" "00000", 9), "0.1<NUL>00000", "a NUL"},
        {"a\x1B" "b\x7F", "a<0x1B>b<0x7F>", "escape and delete"},
        {"1.5\t2", "1.5<tab>2", "a tab"},
        {"\t", "<tab>", "a tab alone"},
        {"1\xA0" "5", "1<0xA0>5", "a no-break space, the Windows-1252 byte of an 8-bit deck"},
        {"1\xC2\xA0" "5", "1<0xA0>5", "a no-break space, U+00A0 in UTF-8"},
        {"d\xC3\xA0 c\xC3\xB4t\xC3\xA9", "d\xC3\xA0 c\xC3\xB4t\xC3\xA9", "UTF-8 letters stay, \"\xC3\xA0\" (C3 A0) included"},
        {"\xC5\x82\xC3\xB3" "d\xC5\xBA", "\xC5\x82\xC3\xB3" "d\xC5\xBA", "letters beyond Latin-1 stay"},
        {"Cul\xE9" "e", "Cul\xE9" "e", "an 8-bit letter stays as read"},
        {"a b", "a b", "a blank stays"},
        {"", "", "nothing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::VisibleText(c.text), c.shown) << c.what;
}

// A long text is cut after so many characters, a UTF-8 letter counting as one and never cut in two,
// and "…" says it goes on; what is cut off is not written out.
TEST(VisibleText, ALongTextIsCutAfterItsFirstCharacters)
{
    struct Case {
        std::string text;
        std::size_t most;
        std::string shown;
        const char* what;
    };
    const Case cases[] = {
        {"12345", 5, "12345", "as long as the limit: whole"},
        {"123456", 5, "12345\xE2\x80\xA6", "one character more: cut"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9\xE2\x80\xA6", "two letters of two bytes each, then the mark"},
        {"a\tb\tc", 3, "a<tab>b\xE2\x80\xA6", "a tab is one character, written out"},
        {"ab\x01\x02", 2, "ab\xE2\x80\xA6", "control bytes cut off are not written out"},
        {"\xE9\xE9\xE9", 2, "\xE9\xE9\xE2\x80\xA6", "8-bit bytes count one each"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::VisibleText(c.text, c.most), c.shown) << c.what;
}
