#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "tarvane/model/Remblai.h"
#include "tarvane/model/TextTable.h"

namespace {

constexpr double kPiTest = 3.141592653589793;

CRemblai SymmetricTrapezoid()
{
    CRemblai r;
    r.dLargeurCrete = 10.0;
    r.dHauteur = 2.0;
    r.pentes[0].nType = 0; // 2/1
    r.dPoidsVolumique = 20.0;
    r.dLongueurCrete = 20.0;
    return r;
}

// Berms of unequal heights and widths, a different slope on every face.
CRemblai Asymmetric()
{
    CRemblai r;
    r.bSymetrique = false;
    r.bRisberme = true;
    r.dLargeurCrete = 6.0;
    r.dLongueurCrete = 10.0;
    r.dHauteur = 5.0;
    r.dHauteurPrechargement = 1.5;
    r.dHauteurRisberme[0] = 2.0;
    r.dHauteurRisberme[1] = 3.0;
    r.dLargeurRisberme[0] = 1.5;
    r.dLargeurRisberme[1] = 2.0;
    r.dLargeurRisberme[2] = 1.0;
    r.dLargeurRisberme[3] = 0.5;
    r.pentes[0] = {0.0, 0};  // upper left 2
    r.pentes[1] = {0.0, 1};  // upper right 1.5
    r.pentes[2] = {0.0, 2};  // upper front 3
    r.pentes[3] = {50.0, 4}; // upper back 50 %: 2
    r.pentes[4] = {45.0, 3}; // lower left 45 degrees: 1
    r.pentes[5] = {0.0, 3};  // lower right, angle 0: vertical
    r.pentes[6] = {25.0, 4}; // lower front 25 %: 4
    r.pentes[7] = {0.0, 9};  // lower back, unknown type: vertical
    return r;
}

} // namespace

TEST(EmbankmentGeometry, SlopeRunsOfEveryPiece)
{
    // Heights: upper pieces H - hL = 3 (left) or H - hR = 2 (right); lower pieces hL = 2, hR = 3;
    // preload pieces Hq = 1.5. Runs = |height| x ratio of the piece's slope.
    const CRemblai r = Asymmetric();
    const double expected[16] = {
        3 * 2.0, 2 * 1.5,          // upper left, right
        3 * 3.0, 2 * 3.0,          // upper front at the left, right
        3 * 2.0, 2 * 2.0,          // upper back
        2 * 1.0, 3 * 0.0,          // lower left (45 degrees), lower right (angle 0)
        2 * 4.0, 3 * 4.0,          // lower front
        0.0, 0.0,                  // lower back: unknown type
        1.5 * 2.0, 1.5 * 1.5, 1.5 * 3.0, 1.5 * 2.0, // preload on slopes 0..3
    };
    for (int piece = 0; piece < 16; ++piece)
        EXPECT_NEAR(r.ComputeSlopeRun(piece), expected[piece], 1e-12) << "piece " << piece;
    EXPECT_EQ(r.ComputeSlopeRun(16), r.ComputeSlopeRun(0)) << "outside 0-15: piece 0";
    EXPECT_EQ(r.ComputeSlopeRun(-1), r.ComputeSlopeRun(0));

    const CRemblai s = SymmetricTrapezoid();
    for (int piece = 0; piece < 6; ++piece)
        EXPECT_DOUBLE_EQ(s.ComputeSlopeRun(piece), 4.0) << "symmetric: slope 0 everywhere, piece " << piece;
    EXPECT_DOUBLE_EQ(s.ComputeSlopeRun(6), 0.0) << "no berm: the lower slopes have no height";
}

TEST(EmbankmentGeometry, BermsAndBaseDimensions)
{
    CRemblai r = Asymmetric();
    const double widths[] = {1.5, 2.0, 1.0, 0.5, 1.5};
    const double heights[] = {2.0, 3.0, 3.0, 3.0, 2.0}; // front and back: the larger; other side: left
    for (int side = 0; side < 5; ++side) {
        EXPECT_DOUBLE_EQ(r.GetBermWidth(side), widths[side]) << side;
        EXPECT_DOUBLE_EQ(r.GetBermHeight(side), heights[side]) << side;
    }
    // Width: b + |H - hL| rUL + wL + |hL| rLL + |H - hR| rUR + wR + |hR| rLR = 6 + 6 + 1.5 + 2 + 3 + 2 + 0.
    EXPECT_NEAR(r.ComputeBaseWidth(), 20.5, 1e-12);
    // Length with h = hR = 3: 10 + 2*3 + 1 + 3*4 + 2*2 + 0.5 + 0 = 33.5; with h = hL = 2:
    // 10 + 3*3 + 1 + 2*4 + 3*2 + 0.5 + 0 = 34.5; the larger.
    EXPECT_NEAR(r.ComputeBaseLength(), 34.5, 1e-12);

    r.bRisberme = false; // stored berms are kept but count as 0
    for (int side = 0; side < 4; ++side) {
        EXPECT_EQ(r.GetBermWidth(side), 0.0);
        EXPECT_EQ(r.GetBermHeight(side), 0.0);
    }
    EXPECT_NEAR(r.ComputeBaseWidth(), 6 + 5 * 2.0 + 5 * 1.5, 1e-12);
    EXPECT_EQ(r.dLargeurRisberme[1], 2.0);

    r.bRisberme = true;
    r.bSymetrique = true; // every side takes the left values
    for (int side = 0; side < 4; ++side) {
        EXPECT_DOUBLE_EQ(r.GetBermWidth(side), 1.5);
        EXPECT_DOUBLE_EQ(r.GetBermHeight(side), 2.0);
    }

    const CRemblai s = SymmetricTrapezoid();
    EXPECT_DOUBLE_EQ(s.ComputeBaseWidth(), 18.0);
    EXPECT_DOUBLE_EQ(s.ComputeBaseLength(), 28.0);
}

TEST(EmbankmentGeometry, ThePleStarZoneRunsFromTheBaseAcrossOrAlong)
{
    // Not symmetric, with berms: b 10, l 2, H 4, base at 0.5 m under a purge of 1 m; berm heights 2 (left)
    // and 1.5 (right), widths 3, 2, 2, 2; upper slopes 2/1 (front and back too) but 3/2 on the right,
    // lower slopes 3/1.
    // Across: B = 10 + 2 x 2 + 3 + 2 x 3 + 2.5 x 1.5 + 2 + 1.5 x 3 = 33.25.
    // Along: with h = 2: 2 + 2 x 2 + 2 + 2 x 3 + 2 x 2 + 2 + 2 x 3 = 26; with h = 1.5: 25; Lb = 26.
    // Infinite: from D = 0.5 (not from the bottom of the purge) to 0.5 + (33.25 + 10) / 2 = 22.125.
    // Finite: B + b = 43.25 > Lb + l = 28, so along: to 0.5 + 28 / 2 = 14.5.
    CRemblai r;
    r.bSymetrique = false;
    r.bRisberme = true;
    r.dLargeurCrete = 10.0;
    r.dLongueurCrete = 2.0;
    r.dHauteur = 4.0;
    r.dProfondeurBase = 0.5;
    r.dEpaisseurPurge = 1.0;
    r.dHauteurRisberme[0] = 2.0;
    r.dHauteurRisberme[1] = 1.5;
    r.dLargeurRisberme[0] = 3.0;
    r.dLargeurRisberme[1] = 2.0;
    r.dLargeurRisberme[2] = 2.0;
    r.dLargeurRisberme[3] = 2.0;
    for (int k = 0; k < 4; ++k)
        r.pentes[k] = {0.0, 0};
    r.pentes[1] = {0.0, 1};
    for (int k = 4; k < 8; ++k)
        r.pentes[k] = {0.0, 2};
    struct Case { bool infinite; double bottom, base, crest; };
    for (const Case& c : {Case{true, 22.125, 33.25, 10.0}, Case{false, 14.5, 26.0, 2.0}}) {
        r.bInfini = c.infinite;
        const CRemblai::EquivalentPlZone zone = r.ComputeEquivalentPlZone();
        EXPECT_DOUBLE_EQ(zone.top, 0.5) << c.infinite;
        EXPECT_NEAR(zone.bottom, c.bottom, 1e-12) << c.infinite;
        EXPECT_NEAR(zone.base, c.base, 1e-12) << c.infinite;
        EXPECT_EQ(zone.crest, c.crest) << c.infinite;
    }
}

TEST(EmbankmentGeometry, SlopeTexts)
{
    CRemblai r = Asymmetric();
    EXPECT_EQ(r.GetSlopeText(0), GetText(30112));
    EXPECT_EQ(r.GetSlopeText(1), GetText(30113));
    EXPECT_EQ(r.GetSlopeText(3), GetText(30114)) << "piece 3: upper front slope";
    EXPECT_EQ(r.GetSlopeText(4), "50 %");
    EXPECT_EQ(r.GetSlopeText(6), "45 \u00b0");
    EXPECT_EQ(r.GetSlopeText(10), "") << "unknown type";
    EXPECT_EQ(r.GetSlopeText(15), "50 %") << "preload back: slope 3";
    EXPECT_EQ(r.GetSlopeText(42), GetText(30112)) << "outside 0-15: piece 0";
    r.bSymetrique = true;
    EXPECT_EQ(r.GetSlopeText(6), GetText(30112)) << "symmetric: slope 0";
    r.pentes[0] = {33.5, 3};
    EXPECT_EQ(r.GetSlopeText(1), "33.5 \u00b0");
}

// ---- Stress increment against independent integrations of Boussinesq's solution.

namespace {

// Plane strain (Flamant): sigma(x, z) = integral of p(s) 2 z^3 / (pi ((x - s)^2 + z^2)^2) ds, by Simpson's
// rule on a fine grid.
double StripIntegral(const std::function<double(double)>& p, double a, double c, double x, double z)
{
    const int n = 40000;
    const double h = (c - a) / n;
    double sum = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double s = a + i * h;
        const double w = (i == 0 || i == n) ? 1.0 : (i % 2 ? 4.0 : 2.0);
        const double d = (x - s) * (x - s) + z * z;
        sum += w * p(s) * 2.0 * z * z * z / (kPiTest * d * d);
    }
    return sum * h / 3.0;
}

// Piecewise linear profile through the given (x, value) points, 0 outside.
std::function<double(double)> Polyline(std::vector<std::pair<double, double>> pts)
{
    return [pts](double s) {
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            if (s >= pts[i].first && s <= pts[i + 1].first) {
                const double w = pts[i + 1].first - pts[i].first;
                if (w <= 0.0)
                    return pts[i + 1].second;
                return pts[i].second + (pts[i + 1].second - pts[i].second) * (s - pts[i].first) / w;
            }
        return 0.0;
    };
}

// Three-dimensional Boussinesq: sigma = integral of p 3 z^3 / (2 pi R^5) over the plan, midpoint rule.
double AreaIntegral(const std::function<double(double, double)>& p, double x0, double x1, double y0, double y1,
                    double x, double y, double z, double cell)
{
    const int nx = static_cast<int>(std::ceil((x1 - x0) / cell));
    const int ny = static_cast<int>(std::ceil((y1 - y0) / cell));
    const double hx = (x1 - x0) / nx, hy = (y1 - y0) / ny;
    double sum = 0.0;
    for (int i = 0; i < nx; ++i) {
        const double X = x0 + (i + 0.5) * hx;
        for (int j = 0; j < ny; ++j) {
            const double Y = y0 + (j + 0.5) * hy;
            const double q = p(X, Y);
            if (q == 0.0)
                continue;
            const double r2 = (X - x) * (X - x) + (Y - y) * (Y - y) + z * z;
            sum += q * 3.0 * z * z * z / (2.0 * kPiTest * r2 * r2 * std::sqrt(r2));
        }
    }
    return sum * hx * hy;
}

} // namespace

TEST(EmbankmentStress, InfiniteTrapezoidMatchesOsterbergAndStripFormula)
{
    CRemblai r = SymmetricTrapezoid();
    r.dProfondeurBase = 0.5;
    r.dEpaisseurPurge = 1.0;
    r.dPoidsVolumiquePurge = 18.0;
    double pre = -1.0, sur = -1.0;
    // z' = 4.5 - 1 - 0.5 = 3. Osterberg (two halves, a = 4, b' = 5, q = 40):
    //   2 q / pi [((a + b')/a)(a1 + a2) - (b'/a) a2], a2 = atan(5/3), a1 = atan(9/3) - a2  -> 38.767138139
    // purge 18 kPa over [-9, 9]: 18/pi (alpha + sin alpha), alpha = 2 atan(3)         -> 17.750757006
    EXPECT_NEAR(r.ComputeStressIncrement(0.0, 0.0, 4.5, pre, sur), 56.517895146, 1e-8);
    EXPECT_EQ(pre, 0.0) << "an infinite embankment zeroes both outputs";
    EXPECT_EQ(sur, 0.0);

    // The bottom of the purge and any point above it are taken at z' = 0.0001.
    double p1, s1, p2, s2;
    EXPECT_EQ(r.ComputeStressIncrement(3.0, 0.0, 1.5, p1, s1), r.ComputeStressIncrement(3.0, 0.0, 1.5001, p2, s2));
    EXPECT_EQ(r.ComputeStressIncrement(3.0, 0.0, 0.0, p1, s1), r.ComputeStressIncrement(3.0, 0.0, 1.5001, p2, s2));
}

TEST(EmbankmentStress, InfiniteSectionsMatchDirectIntegration)
{
    // The cross-section as a load profile, integrated numerically: fill (berms, upper slopes, crest),
    // purge, and the crest surcharge and preload in their outputs.
    struct Case {
        const char* why;
        CRemblai r;
    };
    std::vector<Case> cases;
    {
        CRemblai r = Asymmetric();
        r.dPoidsVolumique = 19.0;
        r.dProfondeurBase = 1.0;
        r.dEpaisseurPurge = 0.8;
        r.dPoidsVolumiquePurge = 21.0;
        r.bSurcharge = true;
        r.dSurcharge = 15.0;
        r.bPrechargement = true;
        r.pentes[5] = {60.0, 3};
        cases.push_back({"berms of different heights, purge, surcharge, preload", r});
    }
    {
        CRemblai r = Asymmetric();
        r.dPoidsVolumique = 20.0;
        r.dHauteurRisberme[0] = 6.0; // above H = 5: the upper left slope rises from the crest to the berm
        r.pentes[5] = {40.0, 4};
        cases.push_back({"left berm higher than the embankment", r});
    }
    for (const auto& c : cases) {
        const CRemblai& r = c.r;
        const double b = r.dLargeurCrete, H = r.dHauteur, g = r.dPoidsVolumique;
        const double hL = r.dHauteurRisberme[0], hR = r.dHauteurRisberme[1];
        const double x1L = -b / 2 - r.ComputeSlopeRun(0);
        const double x1R = b / 2 + r.ComputeSlopeRun(1);
        const double x2L = x1L - r.dLargeurRisberme[0], x2R = x1R + r.dLargeurRisberme[1];
        const double x3L = x2L - r.ComputeSlopeRun(6), x3R = x2R + r.ComputeSlopeRun(7);
        auto fill = Polyline({{x3L, 0}, {x2L, g * hL}, {x1L, g * hL}, {-b / 2, g * H}, {b / 2, g * H}, {x1R, g * hR},
                              {x2R, g * hR}, {x3R, 0}});
        const double purge = r.dEpaisseurPurge * r.dPoidsVolumiquePurge;
        const double Hq = r.dHauteurPrechargement;
        auto preload = Polyline({{-b / 2, 0}, {-b / 2 + r.ComputeSlopeRun(12), g * Hq},
                                 {b / 2 - r.ComputeSlopeRun(13), g * Hq}, {b / 2, 0}});
        for (double x : {0.0, -7.5, 4.0, 14.0}) {
            for (double z : {0.7, 2.5, 9.0}) {
                const double zp = z; // depth below the loads
                const double depth = zp + r.dProfondeurBase + r.dEpaisseurPurge;
                double pre = 0, sur = 0;
                const double got = r.ComputeStressIncrement(x, 0.0, depth, pre, sur);
                const double want = StripIntegral(fill, x3L, x3R, x, zp) +
                                    StripIntegral([&](double) { return purge; }, x3L, x3R, x, zp);
                EXPECT_NEAR(got, want, 1e-6 * std::max(1.0, want)) << c.why << " at x=" << x << " z'=" << zp;
                if (r.bSurcharge) {
                    EXPECT_NEAR(sur, StripIntegral([&](double) { return r.dSurcharge; }, -b / 2, b / 2, x, zp),
                                1e-6 * r.dSurcharge) << c.why;
                }
                if (r.bPrechargement) {
                    EXPECT_NEAR(pre, StripIntegral(preload, -b / 2, b / 2, x, zp), 1e-6 * g * Hq) << c.why;
                }
            }
        }
    }
}

TEST(EmbankmentStress, FiniteRectangleIsBoussinesqClosedForm)
{
    // Vertical faces (percentage 0): the crest rectangle alone. Centre of a 2 m square at z' = 1 under
    // q = 10: 4 corner rectangles of sides 1, 1: q/(2 pi) * 4 [atan2(1, sqrt 3) + sqrt(1/3)] = 7.008859303.
    CRemblai r;
    r.bInfini = false;
    r.dLargeurCrete = 2.0;
    r.dLongueurCrete = 2.0;
    r.dHauteur = 1.0;
    r.dPoidsVolumique = 10.0;
    double pre = 0, sur = 0;
    EXPECT_NEAR(r.ComputeStressIncrement(0.0, 0.0, 1.0, pre, sur), 7.008859303, 1e-8);
    // Above the loads the depth is held at 0.01: inside the rectangle nearly the whole load.
    EXPECT_EQ(r.ComputeStressIncrement(0.2, 0.3, -1.0, pre, sur), r.ComputeStressIncrement(0.2, 0.3, 0.01, pre, sur));
    EXPECT_NEAR(r.ComputeStressIncrement(0.2, 0.3, 0.0, pre, sur), 10.0, 0.05);

    // Without the surcharge or the preload the outputs are left as passed.
    pre = 7.0;
    sur = 8.0;
    r.ComputeStressIncrement(0.0, 0.0, 1.0, pre, sur);
    EXPECT_EQ(pre, 7.0);
    EXPECT_EQ(sur, 8.0);
}

TEST(EmbankmentStress, FiniteEmbankmentsMatchAreaIntegration)
{
    // The plan height field of the embankment as the lower envelope of its face planes, integrated by a
    // midpoint rule of 5 cm cells; the panels integrate the same loads.
    struct Case {
        const char* why;
        CRemblai r;
        double x, y, z; // z below the loads
    };
    std::vector<Case> cases;
    {
        CRemblai r = SymmetricTrapezoid();
        r.bInfini = false;
        r.dLongueurCrete = 8.0;
        r.bSurcharge = true;
        r.dSurcharge = 12.0;
        r.bPrechargement = true;
        r.dHauteurPrechargement = 1.0;
        cases.push_back({"symmetric, centre", r, 0.0, 0.0, 2.0});
        cases.push_back({"symmetric, under a corner slope", r, 6.5, 5.5, 1.5});
        cases.push_back({"symmetric, outside the toe", r, 11.0, -2.0, 3.0});
    }
    {
        CRemblai r = SymmetricTrapezoid();
        r.bInfini = false;
        r.dLongueurCrete = 8.0;
        r.bSymetrique = false;
        r.pentes[1] = {0.0, 1};
        r.pentes[2] = {0.0, 2};
        r.pentes[3] = {40.0, 4};
        r.dEpaisseurPurge = 0.5;
        r.dPoidsVolumiquePurge = 16.0;
        cases.push_back({"four slopes, purge", r, 1.0, -3.0, 2.5});
    }
    {
        // Sides of 200000 %: runs of 1 mm, far below one integration step (B / 500 = 8 mm).
        CRemblai r = SymmetricTrapezoid();
        r.bInfini = false;
        r.bSymetrique = false;
        r.dLargeurCrete = 4.0;
        r.dLongueurCrete = 6.0;
        r.pentes[0] = {200000.0, 4};
        r.pentes[1] = {200000.0, 4};
        r.pentes[2] = {0.0, 0};
        r.pentes[3] = {0.0, 1};
        cases.push_back({"nearly vertical sides narrower than a step, near a side", r, 1.9, 0.5, 0.8});
        cases.push_back({"nearly vertical sides narrower than a step, centre", r, 0.0, 0.0, 2.0});
    }
    {
        CRemblai r = SymmetricTrapezoid();
        r.bInfini = false;
        r.dLongueurCrete = 8.0;
        r.dHauteur = 4.0;
        r.bRisberme = true;
        r.dHauteurRisberme[0] = 1.5;
        r.dLargeurRisberme[0] = 3.0;
        cases.push_back({"symmetric with a berm", r, 2.0, 1.0, 2.0});
        cases.push_back({"symmetric with a berm, under the berm", r, 10.0, 0.0, 1.2});
        cases.push_back({"symmetric with a berm, under the back lower slope", r, 1.0, 13.0, 1.5});
        cases.push_back({"symmetric with a berm, under a front corner of the berm", r, -13.5, -13.0, 1.5});
    }
    for (const auto& c : cases) {
        const CRemblai& r = c.r;
        const double H = r.dHauteur, g = r.dPoidsVolumique;
        const double cL = -r.dLargeurCrete / 2, cR = -cL, cF = -r.dLongueurCrete / 2, cB = -cF;
        auto ratio = [&](int k) {
            const CPente& p = r.bSymetrique ? r.pentes[0] : r.pentes[k];
            return p.nType == 0 ? 2.0 : p.nType == 1 ? 1.5 : p.nType == 2 ? 3.0 : 100.0 / p.dValeur;
        };
        std::function<double(double, double)> fill;
        if (r.bRisberme) {
            // Symmetric with one slope ratio: the height depends on the square distance d outside the
            // crest: crest, upper slope down to hb, berm plateau of width w, lower slope to 0.
            const double rr = ratio(0), hb = r.dHauteurRisberme[0], w = r.dLargeurRisberme[0];
            fill = [=](double X, double Y) {
                const double d = std::max({cL - X, X - cR, cF - Y, Y - cB, 0.0});
                const double up = (H - hb) * rr;
                double h;
                if (d <= up)
                    h = H - d / rr;
                else if (d <= up + w)
                    h = hb;
                else
                    h = hb - (d - up - w) / rr;
                return g * std::max(h, 0.0);
            };
        } else {
            const double rl = ratio(0), rR = ratio(1), rf = ratio(2), rb = ratio(3);
            fill = [=](double X, double Y) {
                const double h = std::min({H, H - (cL - X) / rl, H - (X - cR) / rR, H - (cF - Y) / rf, H - (Y - cB) / rb});
                return g * std::max(h, 0.0);
            };
        }
        const double x3L = cL - 20.0, x3R = cR + 20.0, yF = cF - 20.0, yB = cB + 20.0; // generous box
        const double purge = r.dEpaisseurPurge * r.dPoidsVolumiquePurge;
        const double toeL = cL - r.ComputeSlopeRun(0) - r.GetBermWidth(0) - r.ComputeSlopeRun(6);
        const double toeR = cR + r.ComputeSlopeRun(1) + r.GetBermWidth(1) + r.ComputeSlopeRun(7);
        const double toeF = cF - r.ComputeSlopeRun(2) - r.GetBermWidth(2) - r.ComputeSlopeRun(8);
        const double toeB = cB + r.ComputeSlopeRun(4) + r.GetBermWidth(3) + r.ComputeSlopeRun(10);
        auto load = [&](double X, double Y) {
            double q = fill(X, Y);
            if (purge > 0.0 && X >= toeL && X <= toeR && Y >= toeF && Y <= toeB)
                q += purge;
            return q;
        };
        const double depth = c.z + r.dProfondeurBase + r.dEpaisseurPurge;
        double pre = 0, sur = 0;
        const double got = r.ComputeStressIncrement(c.x, c.y, depth, pre, sur);
        const double want = AreaIntegral(load, x3L, x3R, yF, yB, c.x, c.y, c.z, 0.05);
        EXPECT_NEAR(got, want, 2e-3 * want) << c.why;
        if (r.bSurcharge) {
            const double q = r.dSurcharge;
            EXPECT_NEAR(sur, AreaIntegral([&](double, double) { return q; }, cL, cR, cF, cB, c.x, c.y, c.z, 0.05),
                        2e-3 * q) << c.why;
        }
        if (r.bPrechargement) {
            const double Hq = r.dHauteurPrechargement, rr = ratio(0);
            auto cap = [&](double X, double Y) {
                const double h = std::min({Hq, (X - cL) / rr, (cR - X) / rr, (Y - cF) / rr, (cB - Y) / rr});
                return g * std::max(h, 0.0);
            };
            EXPECT_NEAR(pre, AreaIntegral(cap, cL, cR, cF, cB, c.x, c.y, c.z, 0.05), 2e-3 * g * Hq) << c.why;
        }
    }
}

TEST(EmbankmentStress, FinitePreloadWhoseSlopesCrossEndsInARidge)
{
    // Crest 4 x 20 m, slopes of run 2, preload asked 1.5 m high: its slopes meet at 1 m over the middle of
    // the crest, and the load is that ridge roof. Expected values from a direct integration of
    // Boussinesq's stress over it (tests/working/preload_ridge.py).
    CRemblai r = SymmetricTrapezoid();
    r.bInfini = false;
    r.dLargeurCrete = 4.0;
    r.bPrechargement = true;
    r.dHauteurPrechargement = 1.5;
    struct Case {
        double x, y, z, expected;
        const char* why;
    };
    const Case cases[] = {
        {0.0, 8.5, 1.0, 11.200586573189753, "under the ridge near its back hip"},
        {0.0, 0.0, 1.0, 14.09540055576983, "under the middle of the ridge"},
        {1.5, -9.0, 0.5, 4.676944513743671, "under a front corner"},
        {5.0, 3.0, 2.0, 0.2848449468960511, "beside the crest"},
    };
    for (const Case& c : cases) {
        double pre = 0.0, sur = 0.0;
        r.ComputeStressIncrement(c.x, c.y, c.z, pre, sur);
        EXPECT_NEAR(pre, c.expected, 2e-4 * c.expected) << c.why;
    }
}

TEST(EmbankmentStress, LongFiniteEmbankmentTendsToThePlaneSection)
{
    CRemblai r = SymmetricTrapezoid();
    double pre, sur;
    const double plane = r.ComputeStressIncrement(1.0, 0.0, 3.0, pre, sur);
    r.bInfini = false;
    r.dLongueurCrete = 600.0;
    EXPECT_NEAR(r.ComputeStressIncrement(1.0, 0.0, 3.0, pre, sur), plane, 1e-4 * plane);
}

TEST(EmbankmentStress, FiniteEmbankmentWideAcrossTendsToItsSectionAlong)
{
    // A finite embankment far wider than it is long is, away from its ends, in plane strain along y: its
    // stress is Flamant's over the section across y, crest 40 kPa on |y| <= 3 and slopes down to 0 at
    // |y| = 7 (kernel 2 z^3 / (pi ((y - Y)^2 + z^2)^2), scipy quad, relative 1e-13), whatever the width,
    // up to the largest a project holds; at the middle and half-way to an end.
    CRemblai r = SymmetricTrapezoid();
    r.bInfini = false;
    r.dLongueurCrete = 6.0;
    struct Case { double y, z, expected; const char* why; };
    const Case cases[] = {
        {0.0, 0.05, 39.99997594504133, "under the crest, near the surface"},
        {0.0, 0.5, 39.97640546269475, "under the crest"},
        {0.0, 1.875, 39.00562174666873, "under the crest, deeper"},
        {4.0, 1.0, 29.414841779180165, "under the back slope"},
        {5.0, 6.0, 18.676587057878688, "under the back slope, deep"},
        {8.0, 0.5, 0.10993401349846929, "beyond the toe"},
        {8.0, 3.0, 4.5228361170345535, "beyond the toe, deeper"},
    };
    for (const double b : {1e4, 1e6, 1e20, 1e100}) {
        r.dLargeurCrete = b;
        for (const double x : {0.0, b / 4}) {
            for (const auto& c : cases) {
                double pre = 0.0, sur = 0.0;
                EXPECT_NEAR(r.ComputeStressIncrement(x, c.y, c.z, pre, sur), c.expected, 1e-9 * c.expected)
                    << c.why << ", crest " << b << " m wide, x = " << x;
            }
        }
    }
    // A crest 100 m wide seen from shallower than Simpson's step, B / 500 = 0.216 m (the first of 100
    // layers over 30 m): the section's stress still, 50 m from the ends (the sum gave 19.44, 38.88,
    // 0.591 and 21.60).
    r.dLargeurCrete = 100.0;
    const struct {
        double x, y, z, expected;
        const char* why;
    } shallow[] = {
        {0.0, -5.6, 0.15, 14.001260020609347, "under the front slope"},
        {0.0, -4.2, 0.15, 27.997951718844213, "under the front slope, near the crest"},
        {0.0, -7.0, 0.15, 0.4772236703394571, "at the toe"},
        {20.0, 4.5, 0.12, 24.999462463892122, "under the back slope"},
    };
    for (const auto& c : shallow) {
        double pre = 0.0, sur = 0.0;
        EXPECT_NEAR(r.ComputeStressIncrement(c.x, c.y, c.z, pre, sur), c.expected, 1e-7 * c.expected) << c.why;
    }
}

TEST(EmbankmentStress, NarrowPanelsStayFinite)
{
    // A slope whose run is far below B/500 used to get no integration interval and a NaN stress.
    CRemblai r;
    r.bInfini = false;
    r.bSymetrique = false;
    r.dLargeurCrete = 400.0;
    r.dLongueurCrete = 30.0;
    r.dHauteur = 3.0;
    r.dPoidsVolumique = 20.0;
    r.pentes[0] = {89.99, 3}; // run 3/tan(89.99 deg) = 0.0005 m, far below 403/500
    r.pentes[1] = {89.99, 3};
    r.pentes[2] = {0.0, 0};
    r.pentes[3] = {0.0, 0};
    double pre = 0, sur = 0;
    for (double x : {-200.0, -199.9, 0.0, 200.0}) {
        const double s = r.ComputeStressIncrement(x, 0.0, 2.0, pre, sur);
        EXPECT_TRUE(std::isfinite(s)) << x;
        EXPECT_GT(s, 0.0) << x;
    }
}
