#include "brisquet/FieldExchange.h"

#include <gtest/gtest.h>

namespace {

using namespace brisquet;

// What a dialog field takes: a number, a decimal comma as a point; a text that is not a number,
// not finite or beyond a double or an int gets the field's standard message and leaves the value.
TEST(FieldExchange, NumbersOnlyFiniteAndWithinTheirRange)
{
    struct Case {
        const char* text;
        bool taken;
        double value;
    };
    const Case reals[] = {
        {"1,5", true, 1.5}, {"-2e3", true, -2000}, {"1e308", true, 1e308}, {"nan", false, 0}, {"-nan", false, 0},
        {"inf", false, 0},  {"-INF", false, 0},    {"1e999", false, 0},    {"-1e400", false, 0}, {"12abc", false, 0},
    };
    for (const Case& c : reals) {
        double value = -7;
        const std::optional<std::string> message = ReadRealText(c.text, value);
        EXPECT_EQ(!message, c.taken) << c.text;
        EXPECT_EQ(value, c.taken ? c.value : -7) << c.text;
        if (!c.taken) {
            EXPECT_EQ(message.value_or(""), "Tapez un nombre.") << c.text;
        }
        double ranged = -7;
        const std::optional<std::string> refused = ReadRealText(c.text, 0, 10000000, ranged);
        if (!c.taken || c.value < 0 || c.value > 10000000) {
            EXPECT_EQ(refused.value_or(""), "Tapez un nombre compris entre 0 et 10000000.") << c.text;
        }
    }
    int count = -7;
    for (const char* text : {"99999999999", "1e3", "nan", "2.5"}) {
        EXPECT_EQ(ReadIntText(text, count).value_or(""), "Tapez un nombre entier.") << text;
        EXPECT_EQ(ReadIntText(text, 0, 2000, count).value_or(""), "Tapez un nombre entier compris entre 0 et 2000.") << text;
    }
    EXPECT_EQ(count, -7);
}

// A field shows a number as typed, and a zero as 0 whatever its sign: a curve's first point is its
// base times 0, -0 for a negative base (Q multipliers of a pile's reaction are negative).
TEST(FieldExchange, AFieldShowsZeroWithoutASign)
{
    const struct {
        double value;
        const char* shown;
    } cases[] = {{-0.0, "0"}, {0.0, "0"}, {-4.95e-2 * 0, "0"}, {-24.75, "-24.75"}, {1e-7, "1e-07"}, {0.0001, "0.0001"}};
    for (const auto& c : cases)
        EXPECT_EQ(FieldText(c.value), c.shown) << c.value;
}

}  // namespace
