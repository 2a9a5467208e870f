/*
 * Checks the building blocks of the pile calculation one at a time: soil category lookup,
 * perimeter along the shaft, tip factor tables, equivalent limit pressure and embedment, and
 * insertion of steps into depth profiles. Most inputs are small enough to work out by hand from
 * the sounding held by the fixture. The calculation helpers return 0 on success and 1 on failure,
 * deliver their results through pointers, and report refusals as message numbers that the tests
 * read with Shown(). Those numbers accumulate within a test, so each expected list covers all the
 * refusals up to that line.
 */
#include <vector>

#include "tarvane/calc/deep/CalculFondProf.h"
#include "tarvane/calc/deep/PerimFProf.h"
#include "tarvane/calc/deep/tests/DeepTestSupport.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FondationProf.h"
#include "tarvane/model/ValPressio.h"

// Expected values: tests/working/cases_helpers.py and cases_laws.py (tip factors).

namespace {

// Builds a sounding from parallel lists of depth, limit pressure and soil code, with a constant
// second value of 10. The loop is driven by z, so pl and cat must be at least as long.
CValPressio Sounding(const std::vector<double>& z, const std::vector<double>& pl, const std::vector<double>& cat)
{
    CValPressio s;
    for (size_t k = 0; k < z.size(); ++k)
        s.AddPoint3(z[k], pl[k], 10.0, cat[k]);
    return s;
}

// Takes the toe depth, the length and the width; the head therefore lies at d - l. A caller that
// sets further formulas must evaluate them again.
CFondationProf Pile(double d, double l, double b)
{
    CFondationProf p;
    p.dProfBase = d;
    p.dLongueur = l;
    p.dB = b;
    p.EvaluateSectionFormulas();
    return p;
}

class PileHelperTest : public DeepTest {
protected:
    CCalculFondProf calcul_;
    CDonneesGenerales donnees_;
    // Pl 0.5 .. 1.4 with a hard point of 3.0 at 4 m.
    CValPressio sondage_ = Sounding({0, 1, 2, 3, 4, 5, 6}, {0.5, 0.6, 0.8, 1.0, 3.0, 1.2, 1.4},
                                    {1, 1, 2.7, 2, 3, 3, 3});
};

TEST_F(PileHelperTest, SoilCategoryOfTheDeepestPointAtOrAbove)
{
    int c = -1;
    EXPECT_EQ(GetSoilCategoryAtDepth(&c, 2.0, &sondage_), 0);
    EXPECT_EQ(c, 2) << "a depth on a point takes that point's code, truncated";
    GetSoilCategoryAtDepth(&c, 1.99, &sondage_);
    EXPECT_EQ(c, 1);
    GetSoilCategoryAtDepth(&c, -1.0, &sondage_);
    EXPECT_EQ(c, 1) << "above the first point: the first code";
    GetSoilCategoryAtDepth(&c, 40.0, &sondage_);
    EXPECT_EQ(c, 3);
    CValPressio vide;
    // An empty sounding is the failing case here; depths outside a filled one fall back on its
    // first or last point.
    EXPECT_EQ(GetSoilCategoryAtDepth(&c, 1.0, &vide), 1);
}

TEST_F(PileHelperTest, PerimeterFunctionsAlongThePile)
{
    CFondationProf p = Pile(10.0, 8.0, 0.5); // head at 2 m, P = pi B
    p.bLargeurBaseDifferente = true;
    p.sFormuleLargeurBase = "2*B";
    p.dProfLargeurBase = 9.0;
    // Pile() evaluated the section before the base formula existed; without this second call "2*B"
    // would not yet have a value when PerimFProf is built.
    p.EvaluateSectionFormulas();
    const double perimetre = 3.141592653589793 * 0.5;
    PerimFProf f(p);
    bool in = false;
    EXPECT_EQ(f.Evaluate(1.999, &in), 0.0);
    EXPECT_TRUE(in);
    EXPECT_TRUE(Near(f.Evaluate(5.0, &in), perimetre, 1e-12));
    EXPECT_TRUE(Near(f.Evaluate(9.5, &in), 2.0 * perimetre, 1e-12)) << "enlarged base";
    EXPECT_EQ(f.Evaluate(10.01, &in), 0.0);

    CPerimRSRupture r;
    r.pile = Pile(10.0, 8.0, 0.5);
    r.rampLength = 2.0;
    EXPECT_EQ(r.Evaluate(2.0, &in), 0.0);
    // The perimeter grows linearly from zero at the head: at 3 m, (3 - 2) / 2 gives half of it,
    // and from 4 m on it is full.
    EXPECT_TRUE(Near(r.Evaluate(3.0, &in), perimetre / 2.0, 1e-12));
    EXPECT_TRUE(Near(r.Evaluate(4.0, &in), perimetre, 1e-12));
    EXPECT_TRUE(Near(r.Evaluate(9.0, &in), perimetre, 1e-12));
    EXPECT_EQ(r.Evaluate(10.5, &in), 0.0);
    r.rampLength = 0.0;
    EXPECT_TRUE(Near(r.Evaluate(2.0, &in), perimetre, 1e-12)) << "no ramp: the full perimeter, never 0/0";
}

TEST_F(PileHelperTest, TipFactorTables)
{
    struct KpNf {
        int cls, code;
        double pl, em, kp;
    };
    // The two rows with pl 4.5 straddle the limit on em: 79.9 still gives 2.1 and 80 gives 3.5, so
    // the limit itself belongs to the upper range. Class 7 and code 21 lie outside the table and
    // give a factor of 0.
    const KpNf nf[] = {{0, 1, 0.5, 10, 1.15}, {0, 20, 0.7, 10, 2.1}, {4, 20, 4.5, 79.9, 2.1},
                       {4, 20, 4.5, 80, 3.5},  {6, 20, 4.4, 80, 2.1}, {2, 6, 1, 1, 3.2},
                       {7, 0, 1, 1, 0.0},      {0, 21, 1, 1, 0.0}};
    for (const auto& c : nf) {
        // Starting from -1, which no row expects, shows that the function really writes its
        // output, including the 0.0 of the last two rows.
        double kp = -1.0;
        EXPECT_EQ(CCalculFondProf::ComputePileKpNF(&kp, c.cls, c.code, c.pl, c.em), 0);
        EXPECT_EQ(kp, c.kp) << c.cls << " " << c.code << " " << c.pl;
    }
    struct KpDtu {
        double t;
        int cat, type;
        double kp;
    };
    const KpDtu dtu[] = {{0.0, 1, 2, 1.0}, {1.25, 1, 2, 1.4}, {3.3, 7, 2, 2.36},
                         {20.0, 7, 2, 4.35}, {20.0, 0, 0, 0.9}, {6.0, 0, 4, 1.44}};
    for (const auto& c : dtu) {
        double kp = -1.0;
        EXPECT_EQ(CCalculFondProf::ComputePileKpDTU(&kp, c.t, c.cat, c.type), 0);
        EXPECT_TRUE(Near(kp, c.kp, 1e-12)) << c.t << " " << c.cat;
    }
    double kp = 0.0;
    EXPECT_EQ(CCalculFondProf::ComputePileKpFasc62(&kp, 3, true), 0);
    EXPECT_EQ(kp, 4.2);
    // Unlike the NF table, these two refuse an unknown category with a return of 1 and a message.
    EXPECT_EQ(CCalculFondProf::ComputePileKpFasc62(&kp, 13, true), 1);
    EXPECT_EQ(CCalculFondProf::ComputePileKpDTU(&kp, 1.0, 16, 0), 1);
    EXPECT_EQ(Shown(), (std::vector<int>{10073, 10073}));
}

TEST_F(PileHelperTest, PleStarClippedOnlyWhenAsked)
{
    CFondationProf p = Pile(3.5, 3.0, 0.6);
    p.dEncastrementPorteur = 1.0;
    double ple = 0.0;
    EXPECT_EQ(CCalculFondProf::ComputePilePleStar(&ple, &p, &sondage_, &donnees_, false), 0);
    // The window runs from 3 to 5 m. Its trapezoids are (1.0 + 3.0) / 2 = 2.0 and (3.0 + 1.2) / 2
    // = 2.1, so the mean is 4.1 / 2 = 2.05.
    EXPECT_TRUE(Near(ple, 2.05));
    EXPECT_EQ(CCalculFondProf::ComputePilePleStar(&ple, &p, &sondage_, &donnees_, true), 0);
    // The peak is cut at 2.665 and the profile is integrated again with its crossing points,
    // giving 4.0408 / 2.
    EXPECT_TRUE(Near(ple, 2.020385069444444)) << "max 3.0 > 2 x min 1.0: clipped at 1.3 x 2.05";
    double de = 0.0, hd = 0.0;
    CCalculFondProf::ComputePileEquivalentEmbedment(&de, &hd, &p, &sondage_, ple);
    EXPECT_TRUE(Near(hd, 6.0));
    // The embedment uses the clipped value left in ple. Since hd, 10 B = 6 m, exceeds the toe
    // depth, the integral covers 0 to 3.5 m: 2.9 / 2.0204 = 1.435.
    EXPECT_TRUE(Near(de, 1.4353699420266595));

    CFondationProf profond = Pile(5.5, 3.0, 0.6); // window bottom at 7 m, the sounding stops at 6 m
    EXPECT_EQ(CCalculFondProf::ComputePilePleStar(&ple, &profond, &sondage_, &donnees_, false), 1);
    EXPECT_EQ(Shown(), std::vector<int>{10148});

    CValPressio tardif = Sounding({3.6, 5, 9}, {1, 1, 1}, {0, 0, 0});
    CCalculFondProf::ComputePileEquivalentEmbedment(&de, &hd, &p, &tardif, 1.0);
    EXPECT_EQ(de, 0.0) << "a sounding starting below the toe gives no embedment";
}

TEST_F(PileHelperTest, DtuPleStarNeedsPlAboveAndBelowTheToe)
{
    CFondationProf p = Pile(3.5, 3.0, 0.6);
    double ple = 0, a = 0, b = 0, c = 0;
    EXPECT_EQ(calcul_.ComputePilePleStarDTU(&ple, &a, &b, &c, &p, &sondage_, &donnees_), 0);
    // The pressures are interpolated at 2.5, 3.5 and 4.5 m, one metre either side of the toe.
    EXPECT_TRUE(Near(a, 0.9));
    EXPECT_TRUE(Near(b, 2.0));
    EXPECT_TRUE(Near(c, 2.1));
    // Cube root of 0.9 x 2.0 x 2.1 = 3.78, which is 1.55775, rounded to four decimals; the tight
    // tolerance would reject the unrounded root.
    EXPECT_TRUE(Near(ple, 1.5577, 1e-12));

    // A sounding that starts below D - 1 used to leave Pl(D - 1) at 0 and give Ple* = 0 silently.
    CValPressio tardif = Sounding({2.6, 4, 6}, {1, 2, 2}, {0, 0, 0});
    ple = 7.0;
    EXPECT_EQ(calcul_.ComputePilePleStarDTU(&ple, &a, &b, &c, &p, &tardif, &donnees_), 1);
    EXPECT_EQ(ple, 7.0);
    // The last point, 4.49 m, is 1 cm short of D + 1 = 4.5 m; no extrapolation makes up for it.
    CValPressio court = Sounding({0, 1, 4.49}, {1, 2, 2}, {0, 0, 0});
    EXPECT_EQ(calcul_.ComputePilePleStarDTU(&ple, &a, &b, &c, &p, &court, &donnees_), 1);
    EXPECT_EQ(Shown(), (std::vector<int>{10251, 37275}));
}

TEST_F(PileHelperTest, DepthStepsSplitAProfileOneMillimetreApart)
{
    std::vector<double> z{0, 1, 2}, a{10, 20, 30}, b{1, 2, 3};
    calcul_.InsertDepthStepInterpolated(1.5, z, a, b);
    // Both depths of the step take the value interpolated at 1.5 m, so the curve is unchanged
    // until a caller overwrites one side.
    EXPECT_EQ(z, (std::vector<double>{0, 1, 1.5, 1.501, 2}));
    EXPECT_EQ(a, (std::vector<double>{10, 20, 25, 25, 30}));
    calcul_.InsertDepthStepInterpolated(1.0, z, a, b);
    EXPECT_EQ(z, (std::vector<double>{0, 1, 1.001, 1.5, 1.501, 2})) << "on a point: only the lower step";
    // The lower depth copies the value of the point at 1 m; interpolating at 1.001 m would give
    // 20.01.
    EXPECT_EQ(a[2], 20.0);
    calcul_.InsertDepthStepInterpolated(3.0, z, a, b);
    EXPECT_EQ(z.back(), 3.0);
    EXPECT_EQ(a.back(), 30.0) << "below the profile: the last values";

    std::vector<double> s{0, 1, 2}, v1{1, 2, 3}, v2{1, 2, 3}, v3{1, 2, 3}, v4{1, 2, 3};
    calcul_.InsertDepthStep(0.5, s, v1, v2, v3, v4);
    EXPECT_EQ(s, (std::vector<double>{0, 0.5, 0.501, 1, 2}));
    EXPECT_EQ(v1, (std::vector<double>{1, 1, 2, 2, 3})) << "above copies the point above, below the point below";
}

TEST_F(PileHelperTest, ResistanceStepsAccumulateDesignIncrements)
{
    std::vector<double> v, inc, cum;
    EXPECT_TRUE(Near(AccumulateResistanceStep(2.2, v, inc, cum, 0, 1.1), 2.0));
    // The first argument is a running total, not an increment. The second step adds (3.3 - 2.2) /
    // 1.1 = 1.0 to the 2.0 already accumulated, while inc keeps the undivided 1.1.
    EXPECT_TRUE(Near(AccumulateResistanceStep(3.3, v, inc, cum, 1, 1.1), 3.0));
    EXPECT_TRUE(Near(inc[1], 1.1));
}

} // namespace
