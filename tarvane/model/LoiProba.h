#pragma once

#include <utility>
#include <vector>

// The probability law of one uncertain value of the probabilistic approach.
class CLoiProba
{
public:
    std::vector<std::pair<double, double>> vIntervalles; // (lower, upper) value intervals of the law
    double dCoefVariation = 0.0;                          // standard deviation / mean
    double dEcartType = 0.0;
    double dMoyenne = 0.0;
    int nNbIntervalles = 0;                               // intervals in use

    bool operator==(const CLoiProba&) const = default;
};
