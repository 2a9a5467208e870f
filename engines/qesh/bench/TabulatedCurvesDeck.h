#pragma once
// The deck of the engine's output benchmarks: a 200-increment pile under a head load with 300
// tabulated load-deflection curves of 20 points (ten given, mirrored through the origin): pairs
// blended over two increments at the even stations and single curves at the odd ones, so the
// listing echoes the three layouts of a curve card.
#include <string>

#include "platform/core/NumberText.h"

namespace qesh::bench {

inline std::string TabulatedCurvesDeck()
{
    const int n = 200;
    const double dz = 0.1;
    std::string d = "Pieu sous charge laterale\r\nCourbes p-y tabulees\r\n";
    d += "00001     Chargement en tete\r\n";
    // Nothing held; 1 Table 2 card, no Table 3 card, 2 Table 4 cards, 900 Table 5 cards,
    // 100 iterations, monitor stations 0, 50, 100.
    d += platform::StringPrintf("     %05d%05d%05d%05d%05d%05d%05d%05d%05d%05d%05d%05d%05d\r\n", 0, 0, 0, 0, 0, 1, 0, 2, 900,
                                100, 0, 50, 100);
    d += platform::StringPrintf("     %05d          %10.4E%10.4E%10.4E\r\n", n, dz, 1000.0, 1e-6);
    d += platform::StringPrintf("     %05d%05d%05d%10.4E%10.4E%10.4E%10.4E%10.4E%10.4E\r\n", 0, n, 0, 50000.0, 0.0, 0.0, 0.0,
                                0.0, 0.0);
    d += platform::StringPrintf("     %05d%05d%05d%10.4E%10.4E%10.4E%10.4E%10.4E%10.4E\r\n", 0, 0, 0, 0.0, 150.0, 0.0, 30.0,
                                0.0, 0.0);
    static const int kQ[10] = {0, 150, 280, 480, 680, 800, 900, 970, 1000, 1000};  // hardening to a plateau
    static const int kW[10] = {0, 1, 2, 4, 7, 10, 15, 25, 50, 100};
    auto curve = [&](int station, int ref) {
        const double plateau = 20.0 * dz * (1.0 + 4.0 * station / n) * (1.0 + 0.01 * (station % 7));
        d += platform::StringPrintf("     %05d%05d%05d%10.3E%10.4E%05d%05d\r\n", station, station, ref, -plateau / 1000.0,
                                    1e-3 * (1.0 + 0.002 * station), 10, 1);
        for (const int* multipliers : {kQ, kW}) {
            d += std::string(30, ' ');
            for (int k = 0; k < 10; ++k) d += platform::StringPrintf("%05d", multipliers[k]);
            d += "\r\n";
        }
    };
    for (int i = 0; i < n / 2; ++i) {
        curve(2 * i, 1);      // start of a pair
        curve(2 * i + 2, 0);  // its end
        curve(2 * i + 1, 0);  // a single curve between
    }
    d += "00000\r\n";
    return d;
}

}  // namespace qesh::bench
