#include "engines/qesh/SampleDecks.h"

#include "platform/core/NumberText.h"

namespace qesh {

std::string LateralPileDeck(int n, double length, double ei, double headLoad, double headMoment)
{
    const double dz = length / n;
    std::string d = "Pieu sous charge laterale\r\nCourbes de reaction par station\r\n";
    d += "00001     Chargement en tete\r\n";
    // Table 1: nothing held; 1 Table 2 card, no Table 3 card, 2 Table 4 cards, 3n Table 5
    // cards, 100 iterations, monitor stations 0 and n/2.
    d += platform::StringPrintf("     %05d%05d%05d%05d%05d%05d%05d%05d%05d%05d%05d%05d\r\n", 0, 0, 0, 0, 0, 1, 0, 2, 3 * (n + 1),
                                100, 0, n / 2);
    d += platform::StringPrintf("     %05d          %10.4E%10.4E%10.4E\r\n", n, dz, 1000.0, 1e-6);
    d += platform::StringPrintf("     %05d%05d%05d%10.4E%10.4E%10.4E%10.4E%10.4E%10.4E\r\n", 0, n, 0, ei, 0.0, 0.0, 0.0, 0.0,
                                0.0);
    d += platform::StringPrintf("     %05d%05d%05d%10.4E%10.4E%10.4E%10.4E%10.4E%10.4E\r\n", 0, 0, 0, 0.0, headLoad, 0.0,
                                headMoment, 0.0, 0.0);
    // Reaction curves: resistance grows with depth; plateau reached at 10 mm.
    for (int i = 0; i <= n; ++i) {
        const double plateau = 20.0 * dz * (1.0 + 4.0 * i / n);  // kN per station
        d += platform::StringPrintf("     %05d%05d%05d%10.3E%10.4E%05d%05d\r\n", i, i, 0, -plateau / 1000.0, 1e-3, 4, 1);
        d += "                              00000006000100001000\r\n";
        d += "                              00000000050001000100\r\n";
    }
    d += "00000\r\n";
    return d;
}

}  // namespace qesh
