#include <gtest/gtest.h>

#include <string>

#include "engines/io/FormattedInput.h"
#include "engines/io/ListDirected.h"
#include "engines/io/VisibleText.h"

using namespace engines::io;

// A field that holds a NUL, a tab or another control character is quoted whole, the character written
// out: a message that quotes it keeps its end as a C string, on the console and in a window.
TEST(VisibleText, ControlCharactersAreWrittenOut)
{
    EXPECT_EQ(VisibleText(std::string("0.1\0" "00000", 9)), "0.1<NUL>00000");
    EXPECT_EQ(VisibleText("a\x1B" "b\x7F"), "a<0x1B>b<0x7F>");
    EXPECT_EQ(VisibleText("tab\tand accents \xC3\xA9"), "tab<tab>and accents \xC3\xA9") << "a tab shown, UTF-8 stays";

    // The readers' own messages quote the field so.
    RecordSource fixed(std::string("  1\0" "5\n", 6));
    double v = 0.0;
    ReadStatus st = ReadFormatted(fixed, Format("(F5.0)"), {v});
    ASSERT_FALSE(st.Ok());
    EXPECT_EQ(st.field, std::string("  1\0" "5", 5)) << "the field itself as read";
    EXPECT_EQ(std::string(st.message.c_str()), st.message) << "no NUL cuts the message";
    EXPECT_NE(st.message.find("\"  1<NUL>5\" is not a number"), std::string::npos) << st.message;
    RecordSource list(std::string("1\0" "5\n", 4));
    st = ReadList(list, {v});
    ASSERT_FALSE(st.Ok());
    EXPECT_NE(st.message.find("\"1<NUL>5\" is not a number"), std::string::npos) << st.message;
}
