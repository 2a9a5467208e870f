#pragma once
// Decks built in code: the laterally loaded pile that the main program's pile groups hand to
// the engine (200 increments, a non-linear soil reaction curve at every station), used by the
// benchmark and the examples.
#include <string>

namespace qesh {

// A free-head pile of `increments` stations under a head load H (kN) and moment M (kN m),
// flexural stiffness EI (kN m2), with at every station a symmetric curve through the origin:
// linear up to a plateau (reaction of a soil layer, kN per station against m).
std::string LateralPileDeck(int increments, double length, double ei, double headLoad, double headMoment);

}  // namespace qesh
