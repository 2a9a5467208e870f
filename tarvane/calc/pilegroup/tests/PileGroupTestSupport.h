#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "tarvane/calc/deep/tests/DeepTestSupport.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/GroupePieux.h"
#include "tarvane/model/ValImposees.h"
#include "tarvane/model/ValPressio.h"

// A pile group on a project of its own: a pressuremeter sounding of five columns (Pl, Em, alpha, soil
// code, Pf) in a stiff clay, concrete piles of 0.6 m bored into it, Fascicule 62.
class PileGroupTest : public DeepTest {
protected:
    PileGroupTest()
    {
        const double z[] = {0.0, 2.0, 4.0, 8.0, 12.0, 16.0, 20.0};
        const double pl[] = {0.8, 0.9, 1.1, 1.4, 1.6, 1.8, 2.0};
        const double em[] = {8.0, 9.0, 11.0, 14.0, 16.0, 18.0, 20.0};
        for (int k = 0; k < 7; ++k)
            sounding_.AddPoint5(z[k], pl[k], em[k], 0.5, 1.0, 0.5 * pl[k]);
        sounding_.bValeurUniforme = false;
        config_.g_testKind = 0;
        config_.g_standard = 3;
        config_.nMaxIterations = 30;
    }

    // A bored concrete pile of 10 m, diameter 0.6 m (I = pi d^4 / 64 = 636172.5 cm4, It = 2 I).
    static CLignePieu Pile(double x, double y, double inclination = 90.0, double azimuth = 0.0)
    {
        CLignePieu row;
        row.position = CPointReel(x, y, 0.0);
        row.dAngleHorizontal = inclination;
        row.dAngle2 = azimuth;
        row.dLongueur = 10.0;
        row.nTypeSection = 0;
        row.dDiametre = 0.6;
        row.dIw = row.dIv = 636172.5;
        row.dIt = 2.0 * 636172.5;
        row.dEyCourtTerme = 30000.0;
        row.dEyLongTerme = 10000.0;
        row.dSection3 = 1.0; // axial section factor
        row.dSection4 = 0.2; // Poisson's ratio of the concrete
        row.nTypeF62 = 1;
        return row;
    }

    void AddCase(double fx, double fy, double fz, double mx, double my, double mz)
    {
        group_.AddLoadCase(fx, fy, fz, mx, my, mz, 3, 0, 2.0, false);
    }

    CGroupePieux group_;
    CValPressio sounding_;
    CValImposees imposed_;
    CConfigSortie config_;
    CFeuilleResultat result_;
};
