// Values and language texts of the notes: a value the record lacks shows "-", a text without values
// is drawn as it stands, a text whose conversions do not fit shows the error marker.

#include <gtest/gtest.h>

#include <limits>

#include "tarvane/sheets/notes/NoteText.h"

// Checks the note text helpers by table: each row formats its text while the array is being built,
// and one loop then compares the results with literal strings. Lookups by index go straight into
// the formatter, so a bad index has to come through as a dash in the finished text.
TEST(NoteText, FormatsValuesAndMarksWhatIsMissing)
{
    // Two elements make index 2 the first one past the end, the boundary the second row probes.
    const std::vector<double> list{1.5, 2.25};
    struct Case {
        std::string shown;
        std::string expected;
        const char* why;
    };
    // Plain printf would give "-0" for -0.0 under %.3g and "-0.00" for -0.001 under %.2f, so the
    // sign row fails if the formatter passes printf output through unchanged.
    const Case cases[] = {
        {FormatNote("q'u = %.3g MPa", At(list, 1)), "q'u = 2.25 MPa", "element inside the list"},
        {FormatNote("q'u = %.3g MPa", At(list, 2)), "q'u = - MPa", "index past the end"},
        {FormatNote("q'u = %.3g MPa", At(list, -1)), "q'u = - MPa", "negative index"},
        {FormatNote("%.3g ; %.3g", At(std::vector<double>{}, 0), Val(3.0)), "- ; 3", "empty list, the next value still drawn"},
        {FormatNote("%.3g", Val(std::numeric_limits<double>::quiet_NaN())), "-", "a number that is not finite"},
        {FormatNote("%.3g", Scaled(Val(250.0), 0.001)), "0.25", "kPa to MPa"},
        {FormatNote("%.3g", At(std::vector<std::vector<double>>{{1.0}}, 0, 3)), "-", "inner list too short"},
        {FormatNote("100%% = %.3g", Val(1.0)), "100% = 1", "%% collapsed around a value"},
        {FormatNote("e = %.3g m ; %.2f", Val(-0.0), Val(-0.001)), "e = 0 m ; 0.00", "a zero, or a value rounded to zero, has no sign"},
        {FormatNote("%d cases", Val(2.0)), "#Error format: %d cases", "an integer conversion takes no note value"},
        {FormatNote("%.3g and %.3g", Val(2.0)), "#Error format: %.3g and %.3g", "more conversions than values"},
        {FormatNote("%n", Val(2.0)), "#Error format: %n", "a forbidden conversion"},
        {LiteralNoteText("50%% of B, %d stays"), "50% of B, %d stays", "a text without values is drawn as it stands"},
    };
    // EXPECT_EQ does not stop the test, so one run reports every failing row, each named by its
    // why text.
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, c.expected) << c.why;
    // Index 3 lies outside the one-element list, so the caller's fallback -7 comes back; it
    // differs from the stored 1, which tells the two apart.
    EXPECT_EQ(IntAt(std::vector<int>{1}, 3, -7), -7);
}
