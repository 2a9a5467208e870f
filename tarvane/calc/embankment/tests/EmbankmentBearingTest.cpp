#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/embankment/CalculRemblai.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Remblai.h"
#include "tarvane/model/ValPressio.h"

namespace {

CValPressio Sounding(std::initializer_list<std::array<double, 4>> points)
{
    CValPressio s;
    for (const auto& p : points)
        s.AddPoint3(p[0], p[1], p[2], p[3]);
    return s;
}

// b = 10, H = 2, gamma = 20, slopes 2/1: base width 18.
CRemblai Trapezoid()
{
    CRemblai r;
    r.dLargeurCrete = 10.0;
    r.dHauteur = 2.0;
    r.dPoidsVolumique = 20.0;
    r.pentes[0] = {0.0, 0};
    return r;
}

void Sentinels(CFeuilleResultat& res)
{
    res.dFsCassan = res.dFsMenard = res.dFsTerzaghi = res.dFsCassanModifie = res.dFsSilvestri =
        res.dFsMandelSalencon = -7.0;
}

} // namespace

TEST(EmbankmentBearing, SixSafetyFactorsOfAnInfiniteTrapezoid)
{
    // Pl = 0.2 MPa everywhere, q = gamma H = 40 kPa; the mean runs from D = 0 to (18 + 10)/2 = 14 m.
    // Cassan 0.2 x 0.8 x 1000 / 40 = 4; Menard 160 / ((10/18 + 1) x 40 x 0.5) = 5.142857142857143;
    // Terzaghi 200^0.75 x 3.444867077905162 / 40 = 4.580205611485974; modified Cassan and Silvestri
    // (no compressible layer) 200^0.75 x 0.67 x (pi + 1)/2 / 20 = 3.6893910487476873; Mandel and
    // Salencon 200^0.75 x 0.67 / 40 x (pi + 2) = 4.580205611485973 (Nc = 4.44 is the smaller).
    const CRemblai r = Trapezoid();
    const CValPressio s = Sounding({{{0.0, 0.2, 10.0, 0.5}}, {{20.0, 0.2, 10.0, 0.5}}});
    const CDonneesGenerales g;
    CFeuilleResultat res;
    CCalculRemblai calc;
    ASSERT_TRUE(calc.ComputeEmbankmentBearing(&res, 0.0, &r, &s, &g));
    EXPECT_NEAR(res.dPlEquivalentRemblai, 0.2, 1e-15);
    EXPECT_EQ(res.dDimensionBaseRemblai, 18.0);
    EXPECT_EQ(res.dPressionRemblai, 40.0);
    EXPECT_NEAR(res.dFsCassan, 4.0, 1e-14);
    EXPECT_NEAR(res.dFsMenard, 5.142857142857143, 1e-14);
    EXPECT_NEAR(res.dFsTerzaghi, 4.580205611485974, 1e-13);
    EXPECT_NEAR(res.dFsCassanModifie, 3.6893910487476873, 1e-13);
    EXPECT_NEAR(res.dFsSilvestri, 3.6893910487476873, 1e-13);
    EXPECT_NEAR(res.dFsMandelSalencon, 4.580205611485973, 1e-13);
}

TEST(EmbankmentBearing, FiniteEmbankmentWithBermsPurgeSurchargeAndCompressibleLayer)
{
    // Finite, b = 10, l = 6, H = 2, symmetric berm 1 m high and 0 wide (runs 2 + 2 a side): base width
    // 18, base length 14. B + b = 28 > Lb + l = 20: the mean runs over [1, (14 + 6)/2 + 1 = 11] and the
    // dimension is 14. Menard and Mandel-Salencon take b' = 6, B' = 14 (18 > 14).
    // Pl: (1, 0.3), (3, 0.5), (6, 0.4), (12, 0.8); log10 trapezoids over [1, 11] / 10 -> Pl = 0.4747972592593328.
    // q = 20 x max(2, 1, 3) (both stored berm heights count) + 18 x 1 (purge) + 10 (surcharge) = 88.
    // hc = 5: wL = wR = 4, t = 2/4, a1 = 1/(0.5 x 5) = 0.4, a2 = 0.8; Nc = 4.44 + 0.47 x (3 + 7)/5 = 5.38.
    CRemblai r = Trapezoid();
    r.bInfini = false;
    r.dLongueurCrete = 6.0;
    r.dProfondeurBase = 1.0;
    r.bRisberme = true;
    r.dHauteurRisberme[0] = 1.0;
    r.dHauteurRisberme[1] = 3.0;
    r.dEpaisseurPurge = 1.0;
    r.dPoidsVolumiquePurge = 18.0;
    r.bSurcharge = true;
    r.dSurcharge = 10.0;
    r.dEpaisseurCompressible = 5.0;
    const CValPressio s =
        Sounding({{{1.0, 0.3, 5, 0.5}}, {{3.0, 0.5, 5, 0.5}}, {{6.0, 0.4, 5, 0.5}}, {{12.0, 0.8, 5, 0.5}}});
    const CDonneesGenerales g;
    CFeuilleResultat res;
    CCalculRemblai calc;
    ASSERT_TRUE(calc.ComputeEmbankmentBearing(&res, 0.0, &r, &s, &g));
    EXPECT_NEAR(res.dPlEquivalentRemblai, 0.4747972592593328, 1e-14);
    EXPECT_EQ(res.dDimensionBaseRemblai, 14.0);
    EXPECT_EQ(res.dPressionRemblai, 88.0);
    EXPECT_NEAR(res.dFsCassan, 4.316338720539389, 1e-13);
    EXPECT_NEAR(res.dFsMenard, 6.042874208755144, 1e-13);
    EXPECT_NEAR(res.dFsTerzaghi, 3.9817221348630456, 1e-13);
    EXPECT_NEAR(res.dFsCassanModifie, 8.419046468098278, 1e-13);
    EXPECT_NEAR(res.dFsSilvestri, 9.782015382499962, 1e-13);
    EXPECT_NEAR(res.dFsMandelSalencon, 9.165965949351332, 1e-13);
}

TEST(EmbankmentBearing, UnequalBermsWhereTheTwoLengthTestsDisagree)
{
    // Working: tests/working/embankment_check.py (bearing). Finite, not symmetric: b = 12, l = 5, H = 4,
    // gamma 19.5; berms hL = 1.5, hR = 2.5, widths 2 / 1 / 0.5 / 1.5; slopes upper 1.5, 35 degrees, 3,
    // 20 % (5), lower 3, 2, 1.5, 26.565 degrees. Base width B = 30.392222010113173, base length
    // Lb = 32.25000669907581 (front and back at the left berm's height). B + b > Lb + l: the mean of log Pl
    // runs from D = 0.8 to (Lb + l)/2 + D = 19.425003349537906 and the dimension is Lb; but B < Lb, so
    // Menard and Mandel-Salencon keep the cross-section (b' = 12, B' = B).
    // q = 17 x 0.6 + 19.5 x 4 + 12 = 100.2. hc = 7.5: wL = 4.5 + 2 + 3.75 = 10.25, wR = 5 + 1 + 2.1426 =
    // 8.1422, t = 4 / 8.1422, a1 = 0.2714074, a2 = 0.5428148; Nc = 4.44 + 0.47 x (6 + 15.196) / 7.5.
    CRemblai r;
    r.bInfini = false;
    r.bSymetrique = false;
    r.bRisberme = true;
    r.dLargeurCrete = 12.0;
    r.dLongueurCrete = 5.0;
    r.dHauteur = 4.0;
    r.dPoidsVolumique = 19.5;
    r.dProfondeurBase = 0.8;
    r.dEpaisseurPurge = 0.6;
    r.dPoidsVolumiquePurge = 17.0;
    r.bSurcharge = true;
    r.dSurcharge = 12.0;
    r.dEpaisseurCompressible = 7.5;
    r.dHauteurRisberme[0] = 1.5;
    r.dHauteurRisberme[1] = 2.5;
    r.dLargeurRisberme[0] = 2.0;
    r.dLargeurRisberme[1] = 1.0;
    r.dLargeurRisberme[2] = 0.5;
    r.dLargeurRisberme[3] = 1.5;
    r.pentes[0] = {0.0, 1};
    r.pentes[1] = {35.0, 3};
    r.pentes[2] = {0.0, 2};
    r.pentes[3] = {20.0, 4};
    r.pentes[4] = {0.0, 2};
    r.pentes[5] = {0.0, 0};
    r.pentes[6] = {0.0, 1};
    r.pentes[7] = {26.565, 3};
    const CValPressio s = Sounding({{{0.0, 0.25, 5, 0.5}}, {{1.0, 0.32, 5, 0.5}}, {{2.5, 0.41, 5, 0.5}},
                                    {{5.0, 0.38, 5, 0.5}}, {{8.0, 0.74, 5, 0.5}}, {{12.0, 1.05, 5, 0.5}},
                                    {{16.0, 1.6, 5, 0.5}}, {{22.0, 2.3, 5, 0.5}}});
    const CDonneesGenerales g;
    CFeuilleResultat res;
    CCalculRemblai calc;
    ASSERT_TRUE(calc.ComputeEmbankmentBearing(&res, 0.0, &r, &s, &g));
    EXPECT_NEAR(r.ComputeBaseWidth(), 30.392222010113173, 1e-12);
    EXPECT_NEAR(res.dDimensionBaseRemblai, 32.25000669907581, 1e-12);
    EXPECT_NEAR(res.dPlEquivalentRemblai, 0.8293211594784493, 1e-13);
    EXPECT_NEAR(res.dPressionRemblai, 100.2, 1e-12);
    EXPECT_NEAR(res.dFsCassan, 6.621326622582431, 1e-12);
    EXPECT_NEAR(res.dFsMenard, 9.494044858841821, 1e-12);
    EXPECT_NEAR(res.dFsTerzaghi, 5.31308552956229, 1e-12);
    EXPECT_NEAR(res.dFsCassanModifie, 6.938941495285694, 1e-12);
    EXPECT_NEAR(res.dFsSilvestri, 8.380074074293677, 1e-12);
    EXPECT_NEAR(res.dFsMandelSalencon, 7.6571881335127, 1e-12);
}

TEST(EmbankmentBearing, ShortSoundingOrNoCohesionFailsWithMessage10020)
{
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    const CRemblai r = Trapezoid();
    const CDonneesGenerales g;
    CFeuilleResultat res;
    Sentinels(res);
    // The mean must reach 14 m; the sounding stops at 13.
    const CValPressio shallow = Sounding({{{0.0, 0.2, 10.0, 0.5}}, {{13.0, 0.2, 10.0, 0.5}}});
    CCalculRemblai calc;
    EXPECT_FALSE(calc.ComputeEmbankmentBearing(&res, 0.0, &r, &shallow, &g));
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{10020});
    EXPECT_EQ(res.dFsCassan, -7.0) << "no factor written";
    EXPECT_EQ(res.dFsMandelSalencon, -7.0);

    // c-phi data: the first point's cohesion only.
    messages.Clear();
    CCalculRemblaiTrad trad;
    const CValPressio noCohesion = Sounding({{{1.0, 0.0, 30, 0}}, {{2.0, 80.0, 30, 0}}});
    EXPECT_FALSE(trad.ComputeEmbankmentBearing(&res, 0.0, &r, &noCohesion, &g));
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{10020});
}

TEST(EmbankmentBearing, CohesionDataUseTheCorrelatedLimitPressureAndTheIncrementAtTheLoads)
{
    // cu = 50 kPa: Pl = (50 / 0.67)^(4/3) / 1000 = 0.3141908999191157 MPa. The pressure is the increment
    // at the level of the loads under the crest centre (z' = 0.0001: the strip load itself, 40 kPa, to
    // 1e-9) plus the surcharge 10 kPa. Cassan = 0.3141909 x 800 / 50.
    CRemblai r = Trapezoid();
    r.bSurcharge = true;
    r.dSurcharge = 10.0;
    const CValPressio s = Sounding({{{1.0, 50.0, 30, 0}}, {{2.0, 0.0, 30, 0}}});
    const CDonneesGenerales g;
    CFeuilleResultat res;
    CCalculRemblaiTrad calc;
    ASSERT_TRUE(calc.ComputeEmbankmentBearing(&res, 0.0, &r, &s, &g));
    EXPECT_NEAR(res.dPlEquivalentRemblai, 0.3141908999191157, 1e-15);
    EXPECT_EQ(res.dDimensionBaseRemblai, 18.0);
    EXPECT_NEAR(res.dPressionRemblai, 50.0, 1e-7);
    EXPECT_NEAR(res.dFsCassan, 0.3141908999191157 * 800.0 / res.dPressionRemblai, 1e-14);
    EXPECT_TRUE(calc.SkipStep(1, 2, 3, 4, 5, 6, 7, 8));
}

TEST(EmbankmentBearing, StripLoadInfluenceOfATrapezoid)
{
    // Influence factor of a trapezoid of unit height, crest b and base B, against Flamant's solution
    // integrated numerically (mpmath quadrature).
    struct Case { double x, B, b, z, expected; };
    const Case cases[] = {
        {0, 18, 10, 3, 0.9691784534835264},  {4, 18, 10, 3, 0.8801816522612416},
        {7, 18, 10, 2, 0.4993716734914981},  {12, 18, 10, 5, 0.09588159304147152},
        {-3, 30, 6, 4, 0.8867604076463368},
    };
    CCalculRemblai calc;
    for (const auto& c : cases) {
        CRemblai r;
        r.dLargeurCrete = c.b;
        EXPECT_NEAR(calc.ComputeStripLoadInfluence(c.x, c.B, &r, c.z), c.expected, 1e-13) << c.x << " " << c.z;
    }
    // The same load as the embankment's own increment: gamma H x influence.
    const CRemblai r = Trapezoid();
    EXPECT_NEAR(calc.ComputeVerticalStress(0, &r, 3.0, 4.0), 40.0 * 0.8801816522612416, 1e-12);
}

TEST(EmbankmentBearing, FootingEntriesFailOnEmbankmentObjects)
{
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CFeuilleResultat res;
    Sentinels(res);
    const CFeuilleResultat before = res;
    const CValPressio s = Sounding({{{0.0, 0.2, 10.0, 0.5}}, {{20.0, 0.2, 10.0, 0.5}}});
    CCalculRemblai pressio;
    CCalculRemblaiTrad trad;
    for (CCalcul* calc : {static_cast<CCalcul*>(&pressio), static_cast<CCalcul*>(&trad)}) {
        EXPECT_FALSE(calc->ComputeBearingCapacity(&res, nullptr, &s, nullptr, nullptr));
        EXPECT_FALSE(calc->ComputeSettlement(&res, nullptr, &s, nullptr, nullptr));
    }
    EXPECT_EQ(res.dFsCassan, before.dFsCassan);
    EXPECT_TRUE(messages.Shown().empty());
}
