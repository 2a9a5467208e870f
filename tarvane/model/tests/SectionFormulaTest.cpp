/*
 * Runs EvaluateSectionFormula over a table of formulas with given B and L, checking both its
 * return value and the number it writes. The failing rows expect 0.0, so a caller that ignores the
 * return value gets no section.
 */
#include <gtest/gtest.h>

#include "tarvane/model/SectionFormula.h"

TEST(SectionFormula, DefaultsAndErrors)
{
    // Defaults of a circular pile of B = 0.6 m: area pi * 0.3^2 = pi * 0.09, perimeter pi * 0.6.
    struct Case { const char* formula; double B, L; bool ok; double expected; const char* why; };
    const Case cases[] = {
        {"pi*(B/2)^2", 0.6, 0.0, true, 3.141592653589793 * 0.09, "default area"},
        {"pi*B", 0.6, 0.0, true, 3.141592653589793 * 0.6, "default perimeter"},
        {"B", 0.8, 0.0, true, 0.8, "default base width"},
        {" 1.5 * B ", 0.8, 0.0, true, 1.2, "blanks removed, decimal point"},
        {"B*L", 0.5, 2.4, true, 1.2, "rectangular area"},
        {"2*(B+L)", 0.5, 2.4, true, 5.8, "rectangular perimeter"},
        {"pi*(B/2^2", 0.6, 0.0, false, 0.0, "unbalanced parenthesis"},
        {"B/L", 0.6, 0.0, false, 0.0, "division by zero is not a section"},
        {"", 0.6, 0.0, false, 0.0, "empty formula"},
        {"X*2", 0.6, 0.0, false, 0.0, "unknown variable"},
    };
    for (const auto& c : cases) {
        // Starting at -1 shows that the function writes r on failure too: an untouched r would
        // miss the expected 0.0.
        double r = -1;
        EXPECT_EQ(EvaluateSectionFormula(c.formula, c.B, c.L, r), c.ok) << c.why;
        EXPECT_NEAR(r, c.expected, 1e-12) << c.why;
    }
}
