#include "tarvane/model/LoiProba.h"

#include <cmath>
#include <cstddef>
#include <numbers>

void CLoiProba::SetFromIntervals(double mean, std::vector<double> values, int count)
{
    nNbIntervalles = count;
    dMoyenne = mean;
    vIntervalles.clear();
    vIntervalles.reserve(values.size() / 2);
    for (std::size_t i = 0; i + 1 < values.size(); i += 2)
        vIntervalles.emplace_back(values[i], values[i + 1]);

    double sum = 0.0;
    for (int i = 0; i < count && static_cast<std::size_t>(i) < vIntervalles.size(); ++i) {
        const double half = (vIntervalles[static_cast<std::size_t>(i)].first -
                             vIntervalles[static_cast<std::size_t>(i)].second) * 0.5;
        sum += half * half;
    }
    dEcartType = std::sqrt(sum);
    if (mean != 0.0)
        dCoefVariation = dEcartType / mean;
}

double CLoiProba::ComputeProbability(double x, int logNormal, int above) const
{
    if (!(dEcartType > 0.0))
        return -1.0;

    double centre = dMoyenne;
    double spread = dEcartType;
    double t = x;
    if (logNormal == 1) {
        // ln of a non-positive value has no answer: neither the value asked about nor the mean.
        if (!(x > 0.0) || !(dMoyenne > 0.0))
            return -1.0;
        t = std::log(x);
        centre = std::log(dMoyenne);
        spread = std::sqrt(std::log(dCoefVariation * dCoefVariation + 1.0));
        if (!(spread > 0.0))
            return -1.0;
    }

    // Beyond four spreads the law is taken as settled.
    if (t < centre - 4.0 * spread)
        return above != 0 ? 1.0 : 0.0;
    if (t > centre + 4.0 * spread)
        return above == 1 ? 0.0 : 1.0;

    // erf(z) by its power series; within four spreads |z| < 2.9, where the alternating terms stay
    // small enough for double precision.
    const double z = (t - centre) / spread / std::numbers::sqrt2;
    double sum = 0.0;
    double factorial = 1.0;
    double power = z; // z^(2k+1)
    for (int k = 0; 2 * k + 1 < 20001; ++k) {
        if (k > 0) {
            factorial *= k;
            power *= z * z;
        }
        const double term = (k % 2 == 0 ? 1.0 : -1.0) * power / (factorial * (2 * k + 1));
        sum += term;
        if (std::fabs(term) < 1e-12)
            break;
    }
    const double erf = 2.0 / std::sqrt(std::numbers::pi) * sum;
    const double probabilityAbove = 1.0 - (erf + 1.0) * 0.5;
    return above != 0 ? probabilityAbove : 1.0 - probabilityAbove;
}
