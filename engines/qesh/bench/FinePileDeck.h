#pragma once
// The decks of a 10 m pile in 2300 increments, free head, for the engine's benchmarks: on curves
// blended from the head to the toe, their points at 0, 5, 20 and 200 mm.
#include <array>
#include <cstdio>
#include <string>

namespace qesh::bench {

struct FinePileCase {
    double h = 0.0;          // head load (kN)
    double t = 0.0;          // head couple (kN.m)
    double allowable = 1.0;  // MAX ALLOWABLE DEFL (m)
    int iterations = 200;
    double stiffness = 1.908e5;                // F (kN.m2)
    std::array<int, 4> q{0, 500, 1000, 1000};  // Q multipliers at W 0, 5, 20 and 200 mm
    double headBase = 0.1;                     // BASE Q at the head and at the toe, per metre of pile
    double toeBase = 0.3;
    double axial = 0.0;                        // P at the head (kN, compression < 0), on a third card where not 0
};

inline std::string FinePileDeck(const FinePileCase& c)
{
    constexpr int n = 2300;
    constexpr double dz = 10.0 / n;
    char card[200];
    std::string deck = "Pieu 10 m\nmaillage fin\n    1     probleme\n";
    std::snprintf(card, sizeof card, "     %5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d\n", 0, 0, 0, 0, 0, 1, 0,
                  c.axial != 0.0 ? 3 : 2, 6, c.iterations, 0, n / 4, n / 2, n, 0);
    deck += card;
    std::snprintf(card, sizeof card, "     %5d          %10.3E%10.3E%10.3E\n", n, dz, c.allowable, 1e-6);
    deck += card;
    std::snprintf(card, sizeof card, "     %5d%5d%5d%10.3E%10.3E%10.3E%10.3E%10.3E%10.3E\n", 0, n, 0, c.stiffness, 0.0, 0.0,
                  0.0, 0.0, 0.0);
    deck += card;
    std::snprintf(card, sizeof card, "     %5d%5d%5d%10.3E%10.3E%10.3E%10.3E%10.3E%10.3E\n", 0, 0, 0, 0.0, c.h, 0.0, c.t, 0.0,
                  0.0);
    deck += card;
    if (c.axial != 0.0) {
        std::snprintf(card, sizeof card, "     %5d%5d%5d%10.3E%10.3E%10.3E%10.3E%10.3E%10.3E\n", 0, 0, 0, 0.0, 0.0, 0.0, 0.0,
                      0.0, c.axial);
        deck += card;
    }
    std::snprintf(card, sizeof card, "                              %5d%5d%5d%5d\n", c.q[0], c.q[1], c.q[2], c.q[3]);
    const std::string multipliers = card + std::string("                                  0    5   20  200\n");
    std::snprintf(card, sizeof card, "     %5d%5d%5d%10.3E%10.3E%5d%5d\n", 0, 0, 1, -c.headBase * dz, 1e-3, 4, 1);
    deck += card;
    deck += multipliers;
    std::snprintf(card, sizeof card, "     %5d%5d%5d%10.3E%10.3E%5d%5d\n", n, n, 0, -c.toeBase * dz, 1e-3, 4, 1);
    deck += card;
    deck += multipliers;
    return deck;
}

// Curves that fall after their peak: 1000 at 5 mm, half that from 20 mm on, blended from 50 kN/m
// at the head to 150 at the toe; F 1.9085E+05, H 300: no equilibrium within 1 m (the loads by parts
// reach 65.77 % of it), whatever the iterations allowed.
inline FinePileCase FallingAfterPeak(int iterations)
{
    FinePileCase c;
    c.h = 300.0;
    c.iterations = iterations;
    c.stiffness = 1.9085e5;
    c.q = {0, 1000, 500, 500};
    c.headBase = 0.05;
    c.toeBase = 0.15;
    return c;
}

}  // namespace qesh::bench
