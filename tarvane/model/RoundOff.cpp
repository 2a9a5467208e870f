/*
 * Clears round-off in two passes over one quantity: the first finds its largest finite magnitude,
 * the second zeroes what falls below the limit drawn from it. Both overloads only supply the
 * traversal.
 */
#include "tarvane/model/RoundOff.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRelative = 1e-9;
constexpr double kAbsolute = 1e-12;

template <typename ForEach>
void ZeroBelowLimit(ForEach forEach)
{
    double largest = 0.0;
    forEach([&](double& v) {
        // An infinity counted here would make the limit infinite and wipe out every finite value.
        if (std::isfinite(v))
            largest = std::max(largest, std::fabs(v));
    });
    // A largest value of 0.05 gives 5e-11, so 1e-17 becomes 0; a largest of 5e-13 gives 1e-12 and
    // clears everything.
    const double limit = largest < kAbsolute ? kAbsolute : kRelative * largest;
    forEach([&](double& v) {
        if (std::isfinite(v) && std::fabs(v) < limit)
            v = 0.0; // also turns -0 into 0
    });
}

} // namespace

void ZeroRoundOff(std::initializer_list<std::vector<double>*> lists, std::initializer_list<double*> values)
{
    ZeroBelowLimit([&](auto&& f) {
        for (std::vector<double>* list : lists)
            if (list != nullptr)
                for (double& v : *list)
                    f(v);
        for (double* v : values)
            if (v != nullptr)
                f(*v);
    });
}

void ZeroRoundOff(std::initializer_list<std::vector<std::vector<double>>*> rows)
{
    std::vector<std::vector<double>> none;
    ZeroBelowLimit([&](auto&& f) {
        for (std::vector<std::vector<double>>* matrix : rows)
            for (std::vector<double>& row : matrix != nullptr ? *matrix : none)
                for (double& v : row)
                    f(v);
    });
}
