/*
 * Turns the three mode codes into one computation class through nested tests, without any state.
 * The module decides first; the shallow one then looks at the test kind, the deep one at the
 * structure kind.
 */
#include "tarvane/calc/shallow/ComputationChoice.h"

EComputationClass SelectComputationClass(int nModule, int nTestKind, int nStructureKind)
{
    // Must come first: stone columns and rigid inclusions are chosen below without looking at the
    // test kind.
    if (nTestKind == 6)
        return EComputationClass::None;
    if (nModule == 0) {
        switch (nTestKind) {
        case 0:
            if (nStructureKind == 0)
                return EComputationClass::Calcul;
            return nStructureKind == 1 ? EComputationClass::CalculRemblai : EComputationClass::None;
        // Kinds 1, 2, 3 and 5 ignore the structure kind, so (0, 2, 3) still gives CalculSPT.
        case 1: return EComputationClass::CalculPenetroStatiqueF62;
        case 2: return EComputationClass::CalculSPT;
        case 3: return EComputationClass::CalculPeneDyn;
        case 4:
            if (nStructureKind == 0)
                return EComputationClass::CalculTrad;
            return nStructureKind == 1 ? EComputationClass::CalculRemblaiTrad : EComputationClass::None;
        case 5: return EComputationClass::CalculRemblaiOedo;
        default: return EComputationClass::None;
        }
    }
    if (nModule == 1) {
        if (nStructureKind == 2)
            return EComputationClass::CalculColBal;
        if (nStructureKind == 4)
            return EComputationClass::CalculInclRig;
        if (nStructureKind == 3) {
            switch (nTestKind) {
            case 0: return EComputationClass::CalculFondProf;
            case 1: return EComputationClass::CalculFondProfPenetro;
            case 4: return EComputationClass::CalculFondProfTrad;
            default: return EComputationClass::None;
            }
        }
    }
    // Reached by unknown modules and by deep structure kinds without a branch.
    return EComputationClass::None;
}
