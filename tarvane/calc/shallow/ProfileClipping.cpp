/*
 * Caps a profile in two passes: the first builds clipped copies with the crossings added, the
 * second writes them back without repeated depths.
 */
#include "tarvane/calc/shallow/ProfileClipping.h"

#include <algorithm>

void ClipProfile(std::vector<double>& z, std::vector<double>& v, double plafond)
{
    if (std::none_of(v.begin(), v.end(), [plafond](double x) { return x > plafond; }))
        return;
    std::vector<double> zc;
    std::vector<double> vc;
    for (size_t k = 0; k < z.size(); ++k) {
        if (k > 0 && (v[k - 1] - plafond) * (v[k] - plafond) < 0.0) {
            // From depth 1, value 2 to depth 2, value 6 with a cap of 5, the crossing falls at 1 +
            // 3 * 1 / 4 = 1.75.
            zc.push_back(z[k - 1] + (plafond - v[k - 1]) * (z[k] - z[k - 1]) / (v[k] - v[k - 1]));
            vc.push_back(plafond);
        }
        zc.push_back(z[k]);
        vc.push_back(std::min(v[k], plafond));
    }
    z.clear();
    v.clear();
    for (size_t k = 0; k < zc.size(); ++k) {
        if (!z.empty() && zc[k] <= z.back())
            continue;
        z.push_back(zc[k]);
        v.push_back(vc[k]);
    }
}
