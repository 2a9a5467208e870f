#pragma once

#include <utility>
#include <vector>

// The probability law of one uncertain value of the probabilistic approach.
//
// The mean is the result of the nominal run; the standard deviation is a first-order estimate from
// the runs in which one input at a time was moved down and up by its own standard deviation.
class CLoiProba
{
public:
    std::vector<std::pair<double, double>> vIntervalles; // (input moved down, input moved up) results
    double dCoefVariation = 0.0;                          // standard deviation / mean
    double dEcartType = 0.0;
    double dMoyenne = 0.0;
    int nNbIntervalles = 0;                               // intervals in use

    bool operator==(const CLoiProba&) const = default;

    // Stores the mean and the results of the perturbed runs (entry 2i with input i moved down, 2i+1
    // moved up), then sets the standard deviation sqrt(sum(((down - up) / 2)^2)) over the first
    // `count` pairs and the coefficient of variation; with a mean of 0 the coefficient of variation
    // keeps its value. Pairs missing from `values` count as no spread.
    void SetFromIntervals(double mean, std::vector<double> values, int count);

    // Probability that the value is below x (above == 0) or above x (otherwise), under the normal
    // law, or the log-normal law when logNormal == 1. Returns -1 when the law cannot answer: no
    // spread, or a log-normal law asked about x <= 0 or built on a mean <= 0.
    double ComputeProbability(double x, int logNormal, int above) const;
};
