#pragma once
// The three unit systems of the bending-pile mode: what the user types and sees, against the
// engine's centimetres and kilograms-force. A user value times ToEngine gives the engine value;
// an engine value times ToUser gives the user value. The reciprocals are the program's own
// rounded constants (a moment shown in psi-in uses 0.8691, not 1/1.1506155793349442), kept so
// that the figures match those the engineers are used to.

#include <string>

namespace corvex {

struct CorvexProblem;

enum class Quantity {
    Length,           // depths, diameters, pile length, station spacing, Y, computed displacement
    ReactionModulus,  // Kh
    Pressure,         // pu, modulus of the pile
    Force,
    Moment,
    Inertia,
};

inline constexpr int kUnitSystemCount = 3;

// Text of the system in the preferences list ("kg  -  cm (KSI)", ...).
const char* UnitSystemText(int system);
// Label of a quantity in a system ("cm", "kPa/m", "p.in", ...), as the dialogs and the sheets write it.
const char* UnitLabel(int system, Quantity quantity);

double ToEngine(int system, Quantity quantity);
double ToUser(int system, Quantity quantity);
// The engine's bending moment (kg.cm) as shown: t.m in system 0, kN.m in 1, p.in in 2.
double ComputedMomentToUser(int system);
double ComputedMomentToEngine(int system);

// The engine copies (BendingPileEngineData and the engine station arrays) from the user copies,
// before a deck is written.
void ConvertUserToEngine(CorvexProblem& problem);
// The user copies from the engine copies, after a deck was read or when the system changes.
void ConvertEngineToUser(CorvexProblem& problem);

}  // namespace corvex
