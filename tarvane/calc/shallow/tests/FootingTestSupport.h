/*
 * Shared helpers for the footing tests: a tolerance check for computed values and a routine that
 * fills a foundation with load cases. The routine replaces whatever loads were there and keeps the
 * foundation's per-case vectors at equal length, so one index reads the same case in each. An
 * empty list leaves them empty.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tarvane/model/Fondation.h"

// Shape codes of CFondation::nForme.
enum { kCarre = 0, kRectangle = 1, kCercle = 2, kFilante = 3 };

// Relative comparison of a computed value with one worked independently.
inline ::testing::AssertionResult Near(double actual, double expected, double relative = 1e-12)
{
    // For expected values below 1 in magnitude the tolerance is absolute: 0.2 is held to 1e-12,
    // 500 to 5e-10. A NaN fails the comparison and so the check.
    if (std::fabs(actual - expected) <= relative * std::max(1.0, std::fabs(expected)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " instead of " << expected;
}

// Load cases in magnitude mode: one (F, inclination, eB, eL, limit state, situation) per case.
struct CasDeCharge {
    double f, delta, eB, eL;
    int etat, situation;
};

inline void SetLoadCases(CFondation& fondation, std::initializer_list<CasDeCharge> cas)
{
    fondation.bChargesSaisies = true;
    fondation.nModeSaisieCharges = 1;
    fondation.vCharge.clear();
    fondation.vInclinaison.clear();
    fondation.vExcentriciteB.clear();
    fondation.vExcentriciteL.clear();
    fondation.vEtatLimite.clear();
    fondation.vSituation.clear();
    fondation.vbCourtTerme.clear();
    fondation.vTorseurs.clear();
    fondation.vPression.clear();
    // The last three vectors get neutral entries, since a case carries no value for them.
    for (const CasDeCharge& c : cas) {
        fondation.vCharge.push_back(c.f);
        fondation.vInclinaison.push_back(c.delta);
        fondation.vExcentriciteB.push_back(c.eB);
        fondation.vExcentriciteL.push_back(c.eL);
        fondation.vEtatLimite.push_back(c.etat);
        fondation.vSituation.push_back(c.situation);
        fondation.vbCourtTerme.push_back(false);
        fondation.vTorseurs.push_back(CTorseur());
        fondation.vPression.push_back(0.0);
    }
}
