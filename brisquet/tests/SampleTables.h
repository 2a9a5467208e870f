#pragma once
// Small documents for the tests, built field by field.
#include "brisquet/ProblemTables.h"

namespace brisquet::samples {

// One step with a table-2 card, a slope, a rigidity varying from 0 to 20 with a force on its end
// card, and a twelve-point curve (Q = 1.5 i, W = 0.001 i).
inline DeckTables OneStepOfEveryTable()
{
    DeckTables t;
    t.DeckTitle = "Poutre d'essai";
    t.DeckComment = "Commentaire";
    t.SetStepCount(1);
    t.Description(1) = "Tete libre";
    t.Control(1) = {0, 0, 0, 0, 0, 1, 1, 2, 3, 20, 0, 5, 10, 0, 0};
    t.Table2.push_back({10, 0.5, 1, 1e-4, 0, 0, 1});
    t.Table3.push_back({0, 2, 0, 1e-3, 1});
    StiffnessLoadEntry start;
    start.FromStation = 3;
    start.Continued = 1;
    start.Given[ValueF] = 1;
    start.Step = 1;
    StiffnessLoadEntry end;
    end.ToStation = 7;
    end.Values[ValueF] = 20;
    end.Given[ValueF] = 1;
    end.Values[ValueQ] = -150;
    end.Given[ValueQ] = 1;
    end.Step = 1;
    t.Table4 = {start, end};
    SupportCurveEntry curve;
    curve.ToStation = 10;
    curve.PointCount = 12;
    curve.Step = 1;
    curve.BaseQ = curve.BaseW = 1;
    for (int i = 0; i < 12; ++i) {
        curve.CurveQ[static_cast<std::size_t>(i)] = 1.5 * i;
        curve.CurveW[static_cast<std::size_t>(i)] = 0.001 * i;
    }
    t.Table5.push_back(curve);
    return t;
}

// Three steps: geometry with E and B in step 1 only, kept by step 2; a deflection and a
// deflection-and-slope in step 3; constant ranges in steps 1 and 3; a symmetric curve in step 2.
inline DeckTables ThreeSteps()
{
    DeckTables t;
    t.DeckTitle = "Trois phases";
    t.DeckComment = "é è à";
    t.SetStepCount(3);
    t.Description(1) = "Phase 1";
    t.Description(2) = "Phase 2 : tête chargée";
    t.Description(3) = "";
    t.Control(1) = {0, 0, 0, 0, 0, 1, 0, 1, 0, 10, 0, 5, 10, 15, 20};
    t.Control(2) = {1, 1, 1, 1, 0, 0, 0, 0, 3, 10, 0, 5, 10, 15, 20};
    t.Control(3) = {1, 1, 0, 0, 1, 0, 2, 1, 0, 30, 20, 0, 0, 0, 0};
    t.Table2.push_back({20, 0.5, 0.05, 1e-4, 3.2e7, 0.6, 1});
    t.Table3.push_back({0, 1, -0.02, 0, 3});
    t.Table3.push_back({20, 3, 0, 1.5e-3, 3});
    StiffnessLoadEntry spring;
    spring.FromStation = 0;
    spring.ToStation = 20;
    spring.Values[ValueS] = 12000;
    spring.Given[ValueS] = 1;
    spring.Step = 1;
    StiffnessLoadEntry force;
    force.FromStation = 0;
    force.ToStation = 0;
    force.Values[ValueQ] = 150;
    force.Values[ValueT] = -50.2;
    force.Values[ValueP] = 0;
    force.Given[ValueQ] = force.Given[ValueT] = force.Given[ValueP] = 1;
    force.Step = 3;
    t.Table4 = {spring, force};
    SupportCurveEntry curve;
    curve.FromStation = 2;
    curve.ToStation = 18;
    curve.PointCount = 3;
    curve.Symmetric = 1;
    curve.Step = 2;
    curve.CurveQ = {0, 40, 55.5};
    curve.CurveW = {0, 0.004, 0.05};
    t.Table5.push_back(curve);
    return t;
}

}  // namespace brisquet::samples
