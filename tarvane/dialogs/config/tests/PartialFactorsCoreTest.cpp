// The pile partial factors on a copy of the configuration: the NF P 94-262 defaults of γR;d1 by pile
// type at the toe and soil at the base (the standard's table: types 0-8, 10-13, 15 on soil category 4
// give 1.4 / 1.7 with pressuremeter data and 1.45 / 1.75 with penetrometer data; another type on soil
// category 0 gives 2.0), imposing and releasing, and the checks before the copy is assigned back.
#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "tarvane/dialogs/config/PartialFactorsCore.h"
#include "tarvane/model/Projet.h"

namespace {

class PartialFactors : public testing::Test {
protected:
    // The base at 8.0 lies between the depths 5 and 10, both coded 4, so the soil category is 4 in
    // either column. The same sounding serves both lists; the test kind decides which one matters.
    void SetUp() override
    {
        project.FondationProf.nTypeNF = 3;
        project.FondationProf.dProfBase = 8.0;
        project.FondationProf.dLongueur = 8.0;
        CValPressio sounding;
        sounding.vProfondeur = {0.0, 5.0, 10.0};
        sounding.vValeur2 = {1.0, 4.0, 4.0}; // penetrometer: formation column
        sounding.vValeur3 = {1.0, 4.0, 4.0}; // pressuremeter: formation column
        project.DonneesGenerales.GetSoundings(5) = {sounding};
        project.DonneesGenerales.GetSoundings(6) = {sounding};
    }
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages useMessages{messages};
    CProjet project;
};

TEST_F(PartialFactors, ModelFactorDefaultsByTestKindPileTypeAndSoil)
{
    struct Case {
        int testKind, pileType;
        bool emptySounding;
        const char *compression, *traction;
        const char* why;
    };
    // The last case replaces the pressuremeter sounding by an empty one and nothing puts it back,
    // so a case that needs soil category 4 must stand before it.
    const Case cases[] = {
        {0, 3, false, "1.4", "1.7", "pressuremeter, type 3 on soil category 4"},
        {1, 3, false, "1.45", "1.75", "static penetrometer, type 3 on soil category 4"},
        {0, 9, true, "2", "2", "another type on an empty sounding: soil category 0"},
    };
    for (const Case& c : cases) {
        project.ConfigSortie.g_testKind = c.testKind;
        project.FondationProf.nTypeNF = c.pileType;
        if (c.emptySounding)
            project.DonneesGenerales.GetSoundings(5) = {CValPressio()};
        // The core is built after the test kind, pile type and sounding of the case are set, so
        // its defaults come from them.
        PartialFactorsCore core(project.ConfigSortie, project);
        EXPECT_EQ(core.Text(2046), c.compression) << c.why;
        EXPECT_EQ(core.Text(2048), c.traction) << c.why;
        // This default is the same in the three cases: it depends on neither the test kind nor the
        // soil.
        EXPECT_EQ(core.Text(2061), "1") << c.why << ": γb accidental default";
    }
}

TEST_F(PartialFactors, ImposingShowsTheStoredValuesAndReleasingKeepsWhatWasTyped)
{
    project.ConfigSortie.g_testKind = 0;
    PartialFactorsCore core(project.ConfigSortie, project);
    // Imposing comes before typing, since a text is taken into the copy while the factors are
    // imposed.
    core.SetImposed(true);
    EXPECT_EQ(core.Text(2046), "2") << "the stored value";
    core.SetText(2046, "1,3");
    // Releasing changes what is shown, back to 1.4, but not what is stored: the copy still holds
    // the typed 1.3, and would show it if imposed again.
    core.SetImposed(false);
    EXPECT_EQ(core.Text(2046), "1.4") << "the default again";
    EXPECT_EQ(core.Copy().dGammaRd1Compression, 1.3);
    EXPECT_EQ(project.ConfigSortie.dGammaRd1Compression, 2.0) << "the configuration untouched until OK";
}

TEST_F(PartialFactors, StoreChecksEveryFactorThenAssignsTheCopy)
{
    PartialFactorsCore core(project.ConfigSortie, project);
    core.SetImposed(true);
    // Two ways to fail: 0 is a number but not strictly positive, abc is no number. Both give the
    // focus to the field.
    for (const char* bad : {"0", "abc"}) {
        messages.Clear();
        core.SetText(2071, bad);
        const auto stored = core.Store(project.ConfigSortie);
        EXPECT_FALSE(stored.stored) << bad;
        EXPECT_EQ(stored.focus, 2071) << bad;
        // The flag is already true in the copy, so false here shows that a refused store assigns
        // nothing at all.
        EXPECT_FALSE(project.ConfigSortie.bImposePartialFactors) << bad;
    }
    // The messages are cleared in each round, so this is the message of the last text, abc.
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{42300});
    // The same core goes on after a refusal: correcting the one field is enough.
    core.SetText(2071, "1,6");
    ASSERT_TRUE(core.Store(project.ConfigSortie).stored);
    EXPECT_TRUE(project.ConfigSortie.bImposePartialFactors);
    // The getter returns the stored 1.6 instead of the default because the flag was assigned
    // together with the value.
    EXPECT_EQ(project.ConfigSortie.GetGammaCrtQuasiPermanent(), 1.6);
}

TEST_F(PartialFactors, SecondModelRowOnlyWithTheGroundModel)
{
    // Each expectation builds its own core after the model is set, so neither depends on a core
    // following a later change of the project.
    project.DonneesGenerales.nModelisation = 0;
    EXPECT_FALSE(PartialFactorsCore(project.ConfigSortie, project).SecondRowShown());
    project.DonneesGenerales.nModelisation = 1;
    EXPECT_TRUE(PartialFactorsCore(project.ConfigSortie, project).SecondRowShown());
}

} // namespace
