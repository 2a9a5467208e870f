// The soil under a single pile's head or a group's cap that the windows preselect, from the
// formations of the piles' sounding: clays and silts cohesive (Zc = 2 B), sands and gravels frictional
// (Zc = 4 B), under Fascicule 62 (formations 0-2 and 3-5) and NF P 94-262 (0-1 and 2-3); chalks, marls
// and rocks, and DTU 13.2 whose sounding names none, leave the choice as it is.
#include <optional>

#include <gtest/gtest.h>

#include "tarvane/dialogs/foundation/SoilUnderHead.h"
#include "tarvane/document/TarvaneDoc.h"

namespace {

class SoilUnderHeadTest : public testing::Test {
protected:
    void SetUp() override { document.OnNewDocument(); }
    // A kind-10 sounding of points at 0, 2 and 6 m whose formations are `top`, `middle`, `deep`.
    void Sounding(int standard, double top, double middle, double deep)
    {
        CProjet& p = CurrentProject();
        p.ConfigSortie.g_standard = standard;
        CValPressio s;
        s.AddPoint5(0.0, 0.8, 8.0, 0.5, top, 0.4);
        s.AddPoint5(2.0, 1.0, 10.0, 0.5, middle, 0.5);
        s.AddPoint5(6.0, 1.4, 14.0, 0.5, deep, 0.7);
        p.DonneesGenerales.GetSoundings(10) = {s};
        p.currentSounding[10] = 0;
    }
    CTarvaneDoc document;
};

TEST_F(SoilUnderHeadTest, TheFormationUnderTheDepthNamesTheSoil)
{
    struct Case {
        int standard;
        double top, middle, deep, depth;
        std::optional<bool> cohesive;
        const char* why;
    };
    const Case cases[] = {
        {3, 1, 4, 7, 0.0, true, "F62 clays and silts B at the head"},
        {3, 1, 4, 7, 1.99, true, "the formation below a point holds down to the next"},
        {3, 1, 4, 7, 2.0, false, "F62 sands and gravels B from the second point"},
        {3, 1, 5, 7, 3.0, false, "sands and gravels C"},
        {3, 2, 4, 7, 0.5, true, "very stiff clays C"},
        {3, 1, 4, 6, 7.0, std::nullopt, "soft chalk: no choice made"},
        {3, 1, 4, 12, 50.0, std::nullopt, "rock below the last point"},
        {10, 0, 2, 4, 1.0, true, "NF clays and silts"},
        {10, 1, 2, 4, 1.0, true, "NF intermediate soils tending to clay"},
        {10, 1, 2, 4, 2.5, false, "NF intermediate soils tending to sand"},
        {10, 1, 3, 4, 2.5, false, "NF sands and gravels"},
        {10, 1, 3, 4, 6.0, std::nullopt, "NF chalks"},
        {5, 0, 0, 0, 1.0, std::nullopt, "DTU 13.2: the sounding names no formation"},
        {3, -1, 4, 7, 0.0, std::nullopt, "a formation code below the list"},
    };
    for (const Case& c : cases) {
        Sounding(c.standard, c.top, c.middle, c.deep);
        EXPECT_EQ(CohesiveFormationAt(CurrentProject(), c.depth), c.cohesive) << c.why;
    }
    CurrentProject().DonneesGenerales.GetSoundings(10).clear();
    EXPECT_EQ(CohesiveFormationAt(CurrentProject(), 1.0), std::nullopt) << "no sounding";
}

// A new single pile over clay was shown "Sol Frottant"; a new group over sand "Sol Cohérent". Once
// the user has given the pile's lateral data, or the group has piles, the stored choice stays.
TEST_F(SoilUnderHeadTest, ANewPileOrGroupTakesTheSoilOfItsSoundingAndAChosenOneStays)
{
    CProjet& p = CurrentProject();
    Sounding(3, 1, 4, 7); // clay down to 2 m, sand below
    p.FondationProf.dProfBase = 12.0;
    p.FondationProf.dLongueur = 11.0; // head at 1 m: clay
    p.FondationProf.bSolCoherentZc = false;
    PreselectSoilUnderHead(p);
    EXPECT_TRUE(p.FondationProf.bSolCoherentZc);
    p.FondationProf.bSolCoherentZc = false;
    p.FondationProf.dEyCourtTerme = 30000.0;
    PreselectSoilUnderHead(p);
    EXPECT_FALSE(p.FondationProf.bSolCoherentZc) << "a pile whose lateral data are given keeps its choice";

    p.GroupePieux.dProfondeurBase = 3.0; // cap on the sand
    p.GroupePieux.bSolCoherentZc = true;
    PreselectSoilUnderCap(p);
    EXPECT_FALSE(p.GroupePieux.bSolCoherentZc);
    p.GroupePieux.bSolCoherentZc = true;
    p.GroupePieux.nNbPieux = 1;
    PreselectSoilUnderCap(p);
    EXPECT_TRUE(p.GroupePieux.bSolCoherentZc) << "a group with piles keeps its choice";
}

} // namespace
