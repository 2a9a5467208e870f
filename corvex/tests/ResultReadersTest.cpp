/*
 * Feeds the readers of the three engines' output with texts built in memory and checks what lands
 * in the problem record. Station files are converted to the user's units and reduced to extremes.
 * The Nembra listing gives the load-displacement curve, which the reader checks against the
 * ultimate loads and the problem's own increments. The Ostrel listing fills the pile group table.
 * What a refusal leaves behind differs by reader: a station file stores nothing, while the two
 * listings can leave what was read before the stop, and the message for a stopped sequence is
 * built from that.
 */
#include <gtest/gtest.h>

#include "corvex/ResultReaders.h"
#include "corvex/tests/CorvexTestSupport.h"
#include "platform/core/NumberText.h"

namespace corvex {
namespace {

// A free-form record of module_corvex: two values right-aligned in 25 columns each.
std::string Record(const char* depth, const char* value)
{
    // The width of 25 is a minimum: a longer text would widen its column and shift the next one.
    return platform::StringPrintf("%25s%25s\n", depth, value);
}

TEST(ResultReaders, DisplacementAndMomentFiles)
{
    CorvexProblem p;
    p.UnitSystem = 1;
    // Three stations are wanted, so the fourth record must be left unread; its 99 would otherwise
    // become the maximum.
    p.Stations.StationCount = 3;
    const std::string dep = Record("0.000000000000000", "1.500000000000000E-003") +
                            Record("100.000000000000", "-2.50000000000000     ") +
                            Record("200.000000000000", "0.750000000000000     ") +
                            Record("0.000000000000000", "99.0000000000000     ");  // next inertia block
    std::string error;
    ASSERT_TRUE(ParseStationResults(dep, StationResult::Displacement, p, error)) << error;
    EXPECT_FLOAT_EQ(p.Stations.Engine.Displacement[0], 0.0015f);
    EXPECT_FLOAT_EQ(p.Stations.Engine.Displacement[2], 0.75f);
    EXPECT_FLOAT_EQ(p.Stations.User.Displacement[1], -0.025f) << "cm shown in m";
    EXPECT_EQ(p.DisplacementExtremes.MaxStation, 2);
    // The extremes are in user units: the engine's 0.75 at station 2 becomes 0.0075, and -2.5 at
    // station 1 becomes -0.025.
    EXPECT_DOUBLE_EQ(p.DisplacementExtremes.MaxValue, 0.0075);
    EXPECT_EQ(p.DisplacementExtremes.MinStation, 1);
    EXPECT_DOUBLE_EQ(p.DisplacementExtremes.MinValue, -0.025);

    // All negative: the largest stays 0 at station 0. Moments in t.m in system 0.
    p.UnitSystem = 0;
    // Engine moments are divided by 100000 here: -300000 becomes -3. Station 0 holds -1, yet the
    // maximum reported is 0, because the search for it starts from 0.
    const std::string mom = Record("0", "-100000.000000000     ") + Record("1", "-300000.000000000     ") +
                            Record("2", "-200000.000000000     ");
    ASSERT_TRUE(ParseStationResults(mom, StationResult::Moment, p, error)) << error;
    EXPECT_EQ(p.MomentExtremes.MaxStation, 0);
    EXPECT_EQ(p.MomentExtremes.MaxValue, 0.0);
    EXPECT_EQ(p.MomentExtremes.MinStation, 1);
    EXPECT_DOUBLE_EQ(p.MomentExtremes.MinValue, -3.0);
    EXPECT_FLOAT_EQ(p.Stations.User.Moment[2], -2.f);

    // Holds -100000 from the accepted file. Both refused files begin with a good record of 1, so a
    // reader that stored while parsing would change it. Asterisks are what Fortran prints when a
    // number is too wide for its field.
    const float before = p.Stations.Engine.Moment[0];
    EXPECT_FALSE(ParseStationResults(Record("0", "1") + Record("1", "*****"), StationResult::Moment, p, error));
    EXPECT_FALSE(ParseStationResults(Record("0", "1"), StationResult::Moment, p, error)) << "too few stations";
    EXPECT_EQ(p.Stations.Engine.Moment[0], before) << "nothing stored from a refused file";
}

std::string NembraListing(double qc, double qt, int increments)
{
    std::string text = "\n               Charge ultime en compression" + platform::StringPrintf("%10.2f", qc) +
                       "\n\n               Charge ultime en traction   " + platform::StringPrintf("%10.2f", qt) + "\n";
    // Loads are cumulative, 200 then 400 and so on, with 0.001 of head displacement for each
    // increment.
    for (int k = 1; k <= increments; ++k) {
        text += platform::StringPrintf("               Charge totale         %9.3f\n", 200.0 * k);
        text += platform::StringPrintf("               Deplacement de la tete%15.8E\n", 0.001 * k);
    }
    return text;
}

TEST(ResultReaders, NembraListing)
{
    // The total of 800 stays under Qc = 3141.59, so the four points are kept.
    CorvexProblem p = test::SampleNembra();  // four increments of 200
    std::string error;
    ASSERT_TRUE(ParseNembraListing(NembraListing(3141.59, 628.32, 4), p, error)) << error;
    EXPECT_EQ(p.Nembra.CurvePointCount, 4);
    EXPECT_FLOAT_EQ(p.Nembra.CurveLoad[3], 800.f);
    EXPECT_FLOAT_EQ(p.Nembra.CurveDisplacement[1], 0.002f);

    // The second cumulative load equals Qc: stops after the first displacement.
    EXPECT_FALSE(ParseNembraListing(NembraListing(400.0, 628.32, 4), p, error));
    // Reaching Qc counts as passing it: 200 + 200 = 400 is refused. The point already computed
    // stays in the curve.
    EXPECT_EQ(error, "La charge est trop élevée.");
    EXPECT_EQ(p.Nembra.CurvePointCount, 1);
    // The listing is the one accepted above, so the refusal comes from the problem's increments:
    // -700 lies beyond the traction limit of -628.32.
    p.Nembra.LoadIncrements[0] = -700.f;
    EXPECT_FALSE(ParseNembraListing(NembraListing(3141.59, 628.32, 4), p, error));
    EXPECT_EQ(error, "La traction est trop élevée.");
    EXPECT_FALSE(ParseNembraListing("nothing here\n", p, error));
}

// The message of a sequence stopped at an ultimate load: the increment refused with the total
// load it would bring, the last increment computed and the listing. Increments of 200:
// Qc = 400 is reached by the second (200 + 200); a first increment of -700 passes Qt = 628.32.
TEST(ResultReaders, OverloadMessageSaysWhereTheSequenceStopped)
{
    CorvexProblem p = test::SampleNembra();
    std::string error;
    ASSERT_FALSE(ParseNembraListing(NembraListing(400.0, 628.32, 4), p, error));
    // The message depends on the error text and on the problem as the refused parse left it, so it
    // has to be built before anything else changes the problem.
    std::string text = StoppedSequenceMessage(error, p, "/calculs/pieu.ou1");
    EXPECT_EQ(text, "La charge est trop élevée : l'incrément n° 2 porterait la charge totale à 400.00 kN, au-delà "
                    "de la charge ultime en compression.\n"
                    "Dernier incrément calculé : n° 1, charge totale 200.00 kN ; la courbe montre les 1 incrément(s) "
                    "calculé(s).\n"
                    "Voyez le listing /calculs/pieu.ou1.");
    // The same problem is reused: the single point kept by the first parse must be gone for the
    // message to say that no increment was computed.
    p.Nembra.LoadIncrements[0] = -700.f;
    ASSERT_FALSE(ParseNembraListing(NembraListing(3141.59, 628.32, 4), p, error));
    text = StoppedSequenceMessage(error, p, "/calculs/pieu.ou1");
    EXPECT_EQ(text, "La traction est trop élevée : l'incrément n° 1 porterait la charge totale à -700.00 kN, au-delà "
                    "de la charge ultime en traction.\n"
                    "Aucun incrément n'a été calculé.\n"
                    "Voyez le listing /calculs/pieu.ou1.");
}

TEST(ResultReaders, OstrelListingCutAfterTheDisplacementsIsRefused)
{
    CorvexProblem p;
    p.Group.PileCount = 2;
    std::string listing = "     The pile displacements and pile forces for LC = 1\n"
                          "   PILE    DU      DV\n   FU\n\n\n";
    for (int i = 1; i <= 2; ++i)
        listing += platform::StringPrintf("    %2d    0.0010  0.0020  0.0030  0.0040  0.0050  0.0060\n"
                                          "          10.00   20.00   30.00   40.00   50.00   60.00\n\n",
                                          i);
    std::string error;
    // The section of individual force components has not been written yet, which alone makes the
    // listing incomplete. Unlike a station file, it keeps what was read before the refusal.
    EXPECT_FALSE(ParseOstrelListing(listing, p, error));
    EXPECT_FLOAT_EQ(p.Group.PileGroupResults[2][6], 10.f) << "the displacements stay stored";
    listing += "\n\n     Individual pile force components to check sum of forces along axes\n"
               "  Pile No     FX\n"
               "    1      1.000      2.000      3.000      4.000      5.000      6.000\n"
               "    2     -1.000     -2.000     -3.000     -4.000     -5.000     -6.000\n";
    // The whole listing is parsed again from its start. Rows are indexed by pile number from 1.
    // The first force goes to column 6 and the components to columns 12 to 17: the second, -2, is
    // in 13 and the sixth, 6, in 17.
    ASSERT_TRUE(ParseOstrelListing(listing, p, error)) << error;
    EXPECT_FLOAT_EQ(p.Group.PileGroupResults[2][13], -2.f);
    EXPECT_FLOAT_EQ(p.Group.PileGroupResults[1][17], 6.f);
}

// A number that is not finite, or that a float cannot hold, is no result: the file is refused
// as a malformed one is, whichever engine wrote it.
TEST(ResultReaders, NonFiniteNumbersAreRefused)
{
    // 1e999 overflows a double, whereas 1e39 is a finite double beyond the largest float, about
    // 3.4e38.
    for (const char* bad : {"nan", "inf", "-inf", "1e999", "1e39"}) {
        // A fresh problem for each text, so the zero expected below cannot be left over from an
        // earlier pass.
        CorvexProblem p = test::SampleNembra();
        p.Stations.StationCount = 2;
        std::string error;
        const std::string dep = Record("0", "1.0") + Record("100", bad);
        EXPECT_FALSE(ParseStationResults(dep, StationResult::Displacement, p, error)) << bad;
        EXPECT_EQ(p.Stations.Engine.Displacement[0], 0.f) << bad << ": nothing stored";

        std::string listing = NembraListing(3141.59, 628.32, 4);
        // This is the displacement of the second increment. The replacement is padded on the left
        // to the same 14 characters, so the line keeps its width and only the number is wrong.
        const std::size_t at = listing.find("2.00000000E-03");
        ASSERT_NE(at, std::string::npos);
        listing.replace(at, 14, std::string(14 - std::string(bad).size(), ' ') + bad);
        EXPECT_FALSE(ParseNembraListing(listing, p, error)) << bad;
        std::string limits = NembraListing(3141.59, 628.32, 4);
        limits.replace(limits.find("3141.59"), 7, bad);
        EXPECT_FALSE(ParseNembraListing(limits, p, error)) << bad;

        p.Group.PileCount = 1;
        // The bad number is the last force of pile 1. The component section that follows is
        // complete, so its absence cannot be the reason for the refusal.
        const std::string ostrel = std::string("     The pile displacements and pile forces\n\n\n\n\n") +
                                   "  1  0.001 0.002 0.003 0.004 0.005 0.006 10 20 30 40 50 " + bad +
                                   "\n     Individual pile force components to check\n\n  1  1 2 3 4 5 6\n";
        EXPECT_FALSE(ParseOstrelListing(ostrel, p, error)) << bad;
    }
}

}  // namespace
}  // namespace corvex
