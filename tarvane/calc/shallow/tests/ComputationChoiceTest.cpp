/*
 * Checks, row by row, which computation class is selected for a module, a test kind and a
 * structure, including combinations that must give None.
 */
#include <gtest/gtest.h>

#include "tarvane/calc/shallow/ComputationChoice.h"

TEST(ComputationChoice, ByModuleTestKindAndStructure)
{
    using C = EComputationClass;
    struct Case {
        int module, essai, structure;
        C expected;
    };
    // A None row pins a refused combination: structure 3 has no class under module 0 with test
    // kind 0, yet gives CalculFondProf under module 1.
    const Case cases[] = {
        {0, 0, 0, C::Calcul},
        {0, 0, 1, C::CalculRemblai},
        {0, 0, 3, C::None},
        {0, 1, 0, C::CalculPenetroStatiqueF62},
        {0, 1, 1, C::CalculPenetroStatiqueF62},
        {0, 2, 0, C::CalculSPT},
        {0, 3, 1, C::CalculPeneDyn},
        {0, 4, 0, C::CalculTrad},
        {0, 4, 1, C::CalculRemblaiTrad},
        {0, 5, 1, C::CalculRemblaiOedo},
        {0, 6, 0, C::None},
        {1, 0, 3, C::CalculFondProf},
        {1, 1, 3, C::CalculFondProfPenetro},
        {1, 4, 3, C::CalculFondProfTrad},
        {1, 2, 3, C::None},
        {1, 0, 2, C::CalculColBal},
        {1, 4, 2, C::CalculColBal},
        {1, 1, 4, C::CalculInclRig},
        {1, 6, 2, C::None},
        {1, 0, 5, C::None},
        {2, 0, 0, C::None},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so the printed triple identifies each
    // failing row.
    for (const auto& c : cases)
        EXPECT_EQ(SelectComputationClass(c.module, c.essai, c.structure), c.expected)
            << c.module << "/" << c.essai << "/" << c.structure;
}
