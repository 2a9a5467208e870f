#include <gtest/gtest.h>

#include <string>

#include "engines/io/FormattedInput.h"
#include "engines/io/ListDirected.h"

using namespace engines::io;

// A field refused is either text that is no number or a number written whole that its target cannot
// hold; the engines word the two differently ("hors des limites de la machine"), so the status says
// which from where the field was refused, whatever the reason's words.
TEST(FieldRefusal, BeyondRangeOnlyForANumberItsTargetCannotHold)
{
    struct Case { const char* card; const char* format; bool real; bool beyond; const char* why; };
    const Case cases[] = {
        {"1.0E+400", "(E10.0)", true, true, "beyond the largest double"},
        {"1.2.3", "(F10.0)", true, false, "two points"},
        {"1e", "(F10.0)", true, false, "an exponent letter without digits"},
        {"99999999999", "(I11)", false, true, "beyond a 32-bit whole number"},
        {"99999999999999999999", "(I20)", false, true, "beyond any whole number"},
        {"12x", "(I5)", false, false, "a letter among the digits"},
    };
    for (const Case& c : cases) {
        RecordSource deck(std::string(c.card) + "\n");
        int whole = 0;
        double real = 0.0;
        const ReadStatus st = c.real ? ReadFormatted(deck, Format(c.format), {real}) : ReadFormatted(deck, Format(c.format), {whole});
        EXPECT_EQ(st.code, ReadStatus::Code::BadField) << c.why;
        EXPECT_EQ(st.beyondRange, c.beyond) << c.why << ": " << st.message;
    }

    struct ListCase { const char* record; bool real; bool beyond; const char* why; };
    const ListCase listCases[] = {
        {"1e400", true, true, "beyond the largest double"},
        {"'12'", true, false, "a quoted text where a number is expected"},
        {"1..5", true, false, "two points"},
        {"3000000000", false, true, "beyond a 32-bit whole number"},
        {"3.5", false, false, "a real where a whole number is expected"},
    };
    for (const ListCase& c : listCases) {
        RecordSource in(std::string(c.record) + "\n");
        int whole = 0;
        double real = 0.0;
        const ReadStatus st = c.real ? ReadList(in, {real}) : ReadList(in, {whole});
        EXPECT_EQ(st.code, ReadStatus::Code::BadField) << c.why;
        EXPECT_EQ(st.beyondRange, c.beyond) << c.why << ": " << st.message;
    }
}

// The forms with a reason alone give the same reason as the status's message.
TEST(FieldRefusal, ReasonAloneIsTheRefusalsReason)
{
    for (const char* field : {"1.0E+400", "x.5", "1e"}) {
        double v = 0.0;
        std::string reason;
        FieldRefusal refusal;
        EXPECT_FALSE(ParseRealField(field, 0, 0, false, v, reason)) << field;
        EXPECT_FALSE(ParseRealField(field, 0, 0, false, v, refusal)) << field;
        EXPECT_EQ(reason, refusal.reason) << field;
        EXPECT_FALSE(reason.empty()) << field;
    }
    long long n = 0;
    std::string reason;
    FieldRefusal refusal;
    EXPECT_FALSE(ParseIntegerField("99999999999999999999", false, n, reason));
    EXPECT_FALSE(ParseIntegerField("99999999999999999999", false, n, refusal));
    EXPECT_EQ(reason, refusal.reason);
    EXPECT_TRUE(refusal.beyondRange);
}
