#pragma once
// The card deck that the lateral analysis of a pile writes for the lateral-pile engine, and the
// reading of the engine's station table.
//
// The deck is 8-bit text with CR LF line ends in the engine's fixed columns: "%05d" integers and
// "%10.4E" reals ("%10.3E" for a negative load, so that its sign stays within ten columns). A
// laterally loaded case carries one load card at the head and the non-linear reaction curve of every
// station (table 5); a soil-displacement case carries one card per station with the imposed
// displacement as a load on a linear spring, and no curves.
//
// The pile is the beam of the stations 0 (head) to n (toe), n increments of dz. The soil of a station
// acts over the length of pile it stands for: dz inside, dz / 2 at the head and at the toe, so that
// the springs of the stations add up to the soil along the pile, no more at its ends.

#include <string>
#include <vector>

#include "engines/qesh/CardDeck.h"

struct LateralDeckData {
    int nodeCount = 200;      // n increments; the engine works on stations 0 (head) to n (toe)
    double dz = 0.0;          // increment length (m)
    int headFixity = 0;       // 0 free, 1 fixed, 2 pinned (deflection held), 3 slope held
    int toeFixity = 0;        // 0 free, 1 fixed, 2 pinned
    std::vector<double> stiffnesses; // bending stiffness values E.I (MN.m2), spread over equal spans
    bool soilDisplacement = false;
    double headForce = 0.0;   // H (kN)
    double headMoment = 0.0;  // M (kN.m)
    double axialForce = 0.0;  // N (kN), written as P = -N
    // Per station 0 to n (n + 1 values), each per metre of pile: the deck gives a station the length
    // of pile it stands for (dz, dz / 2 at the head and the toe).
    std::vector<double> nodeLoads;       // soil-displacement case: the load k x g of the soil's move (kN/m)
    std::vector<double> reactionModuli;  // soil-displacement case: the spring k (kPa)
    std::vector<std::vector<double>> curveForces;        // load case: Q0..Q3 (kN/m)
    std::vector<std::vector<double>> curveDisplacements; // load case: W0..W3 (m)
};

// The deck text of one engine run.
std::string WriteLateralDeck(const LateralDeckData& data);
// The same text into `out` (emptied first; its storage is kept from one run to the next).
void WriteLateralDeck(const LateralDeckData& data, std::string& out);
// The same deck as the values that the engine reads from that text, card by card (the same run
// without the text; `out` keeps its storage from one run to the next). False when a field of the
// text would not hold its value within its columns (it would move the fields after it): such a
// deck goes to the engine as text.
bool LateralDeckCards(const LateralDeckData& data, qesh::DeckCards& out);

// The profiles of one case read from a station table (rows of stations -1 to n + 1, six reals each:
// X, W, X, M, X, dM/dX).
struct LateralProfiles {
    std::vector<double> shearForces;
    std::vector<double> rotations;
    std::vector<double> bendingMoments;
    std::vector<double> deflections;
    std::vector<double> depths;
};

// Reads the next value of a station-table row at `p` (blanks before it skipped, `p` left after it),
// to the single-precision value nearest its decimal text as "%f" reads it: the E15.6 field's
// forms " 0.123457E+02" and, for an exponent beyond 99, " 0.123457-100"; a value below the
// smallest float reads as 0 or as the float it rounds to. False when the word there is not one
// number whole, or when the number is beyond single precision.
bool ReadStationField(const char*& p, const char* end, float& value);

// Reads the table of n nodes (node i = station i, depth headDepth + i dz). The head moment is twice
// the table value (the engine reports half of it at a loaded head); shear forces are central
// differences of the moment, the head's the applied force H when it is not 0; rotations are central
// differences of the deflection, in single precision as the table's values are (in double precision
// where a quotient passes the largest float). False when a row of the stations -1 to n is missing or
// unreadable: a partial table is never taken for a solution; false too when a profile value would be
// beyond double precision (no finite number).
bool ReadStationTable(const std::string& table, int n, double dz, double headDepth, double headForce,
                      LateralProfiles& out);
// The same profiles from the W and M columns of the table's rows (stations -1 to n + 1) given as the
// single-precision values that its text reads as. False when fewer than n + 2 rows are given.
bool ReadStationValues(const std::vector<float>& deflections, const std::vector<float>& moments, int n, double dz,
                       double headDepth, double headForce, LateralProfiles& out);
