#pragma once

#include <cstddef>

class CFondation;

// Turns the working copy of a footing whose loads are not entered (or that has no load case) into a
// footing with one load case whose actions are all zero (serviceability, situation 0, long term), and
// says whether it did: such a footing is computed under its allowable pressure instead of a load.
bool PrepareWorkingFooting(CFondation& fondation);

// Whether a footing's dimensions can be computed at all: B > 0, and L > 0 for a rectangle. Shows
// message 10191 and returns false otherwise.
bool CheckFootingDimensions(const CFondation& fondation);

// Whether load case i (from 0) of a footing that carries loads has no positive vertical load V (kN): such
// a case lifts the footing or leaves it unloaded, so it has no bearing capacity, no contact pressure and
// no sliding resistance, and its eccentricities M / V mean nothing. Shows message 10181 (the case number
// and V) and returns true then. A footing without loads, computed under its allowable pressure, never is.
bool RefuseNonPositiveVerticalLoad(bool bSansCharges, size_t i, double dV);

// Whether an eccentricity e (m) reaches half the dimension it runs along: such a load leaves no
// compressed base, and the formulas would give a negative or infinite pressure, or the square root of a
// negative number for a circle. Shows message 10180 (|e| and the half dimension) and returns true then.
bool RefuseEccentricity(double dE, double dDimension);
