#pragma once

#include "tarvane/model/FondationProf.h"
#include "tarvane/model/Foncteur.h"

// Shaft perimeter of a pile as a function of depth: the weight under which the profile means integrate a
// unit skin friction into a force (Rs = length x mean of qs x P). Each holds its own copy of the pile, so
// it stays valid whatever the caller does to its record during the integral.

// P(z): 0 above the head and below the toe, the enlarged-base perimeter below the enlargement depth.
class PerimFProf : public CFoncteur {
public:
    explicit PerimFProf(const CFondationProf& pieu) : pile(pieu) {}
    double Evaluate(double depth, bool* inRange) override;

    CFondationProf pile;
};

// P(z) ramped from 0 at the head to its full value rampLength below it: the rupture perimeter of a pile in
// tension near the ground surface (NF P 94-262, rupture along a cone of soil over the first metres).
class CPerimRSRupture : public CFoncteur {
public:
    double Evaluate(double depth, bool* inRange) override;

    double rampLength = 0.0; // m below the head; 0 or less: no ramp
    CFondationProf pile;
};
