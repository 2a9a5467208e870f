#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "tarvane/calc/shallow/Calcul.h"
#include "tarvane/model/ValPressio.h"
#include "tarvane/model/tests/ProjectTestSupport.h"

// A test of the footing computations, on a project of its own with recorded messages, holds a computation.
class CalcTest : public ProjectTest {
protected:
    // Text of the message shown at index k, or "" when there is none.
    std::string ShownText(size_t k) const
    {
        return k < recorder_.Shown().size() ? recorder_.Shown()[k].text : std::string();
    }

    CCalcul calcul_;
};

inline double RelTol(double expected)
{
    return 1e-9 * std::max(1.0, std::fabs(expected));
}

// A sounding from points (depth m, Pl MPa, Em MPa) with a uniform alpha.
inline CValPressio MakeSounding(std::initializer_list<std::initializer_list<double>> points, double alpha = 0.5)
{
    CValPressio s;
    for (const auto& p : points) {
        const double* v = p.begin();
        s.AddPoint3(v[0], v[1], v[2], p.size() > 3 ? v[3] : alpha);
    }
    s.bValeurUniforme = true;
    s.dValeurUniforme = alpha;
    return s;
}
