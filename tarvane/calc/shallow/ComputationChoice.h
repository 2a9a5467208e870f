#pragma once

// The computation class that the calculation run builds for a mode, by module, test kind and structure
// kind (codes of CConfigSortie). Pile groups and single laterally loaded piles have their own road and
// are not chosen here.
enum class EComputationClass {
    None,                     // test kind 6 (none) or a combination that no class computes
    Calcul,                   // CCalcul: footings and rafts on pressuremeter data
    CalculRemblai,            // embankments on pressuremeter data
    CalculPenetroStatiqueF62, // static penetrometer
    CalculSPT,                // SPT
    CalculPeneDyn,            // dynamic penetrometer
    CalculTrad,               // footings on c-phi values
    CalculRemblaiTrad,        // embankments on c-phi values
    CalculRemblaiOedo,        // oedometric data
    CalculFondProf,           // piles on pressuremeter data
    CalculFondProfPenetro,    // piles on static penetrometer data
    CalculFondProfTrad,       // piles on c-phi values
    CalculColBal,             // stone columns
    CalculInclRig,            // rigid inclusions
};

// nModule: 0 shallow foundations and embankments, 1 deep foundations. nTestKind: 0 pressuremeter,
// 1 static penetrometer, 2 SPT, 3 dynamic penetrometer, 4 c-phi, 5 oedometric, 6 none. nStructureKind:
// 0 footing, 1 embankment, 2 stone columns, 3 piles, 4 rigid inclusions.
EComputationClass SelectComputationClass(int nModule, int nTestKind, int nStructureKind);
