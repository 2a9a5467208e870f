// The seismic parameters as typed: 3 decimals, both soil values kept, an unknown ground type and a
// bad field that store nothing.
#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/dialogs/foundation/SismiqueCore.h"

namespace {

// SismiqueCore copies the data into texts when built and writes them back in Finish. The member
// order matters: useMessages refers to messages, so it must be constructed after it and destroyed
// before it.
class SismiqueCoreTest : public testing::Test {
protected:
    CDonneesGenerales data;
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages useMessages{messages};
};

TEST_F(SismiqueCoreTest, ValuesAreShownAndStoredToThreeDecimals)
{
    data.dAgr = 0.12345;
    data.bSolFrottantSismique = false;
    SismiqueCore core(data);
    EXPECT_EQ(core.Text(SismiqueCore::kAgr), "0.123");
    EXPECT_EQ(core.Text(SismiqueCore::kGravity), "10");  // a new project's g
    EXPECT_EQ(core.Text(SismiqueCore::kAvAh), "0.5");
    EXPECT_FALSE(core.frictional);
    // The pointer to member lets one table drive both the typing and the check of the stored
    // field. Commas are accepted as decimal signs, and values round to three decimals: 1,0004
    // gives 1.0 and -20,0006 gives -20.001.
    struct Case {
        int control;
        const char* typed;
        double CDonneesGenerales::*field;
        double expected;
    } const cases[] = {
        {SismiqueCore::kCu, "45,6789", &CDonneesGenerales::dCuSismique, 45.679},
        {SismiqueCore::kPhi, "32,5", &CDonneesGenerales::dPhiSismique, 32.5},
        {SismiqueCore::kGravity, "9,81", &CDonneesGenerales::dGravite, 9.81},
        {SismiqueCore::kGammaI, "1,2", &CDonneesGenerales::dGammaI, 1.2},
        {SismiqueCore::kR, "2", &CDonneesGenerales::dRSismique, 2.0},
        {SismiqueCore::kSt, "1,0004", &CDonneesGenerales::dSt, 1.0},
        {SismiqueCore::kS, "1,35", &CDonneesGenerales::dSSol, 1.35},
        {SismiqueCore::kAvAh, "0,9", &CDonneesGenerales::dRapportAvAh, 0.9},
        {SismiqueCore::kDelta, "-20,0006", &CDonneesGenerales::dDeltaSolStructure, -20.001},
    };
    for (const Case& c : cases)
        core.SetText(c.control, c.typed);
    // Cohesion and friction angle were both typed, and both must be stored whichever soil kind is
    // chosen.
    core.frictional = true;
    core.groundType = 3;
    ASSERT_TRUE(core.Finish().closed);
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(data.*c.field, c.expected) << c.typed;
    // This field was never typed in, yet it is stored as shown: 0.12345 becomes 0.123.
    EXPECT_DOUBLE_EQ(data.dAgr, 0.123);
    EXPECT_TRUE(data.bSolFrottantSismique);
    EXPECT_EQ(data.nTypeSolSismique, 3);
}

TEST_F(SismiqueCoreTest, AGroundTypeNamingNoEntryKeepsTheStoredOne)
{
    data.nTypeSolSismique = 2;
    SismiqueCore core(data);
    // An index of -1 stands for no selection: Finish still closes, but leaves the stored type 2
    // alone.
    core.groundType = -1;
    ASSERT_TRUE(core.Finish().closed);
    EXPECT_EQ(data.nTypeSolSismique, 2);
}

TEST_F(SismiqueCoreTest, AFieldThatIsNotANumberStoresNothing)
{
    SismiqueCore core(data);
    core.SetText(SismiqueCore::kCu, "50");
    // The cohesion typed before is valid, yet it must not be stored either: one bad field holds
    // back the whole set, including the soil kind. Finish names the bad control so that it can
    // take the focus.
    core.SetText(SismiqueCore::kS, "1,2,3");
    core.frictional = false;
    const SismiqueCore::Finished finished = core.Finish();
    EXPECT_FALSE(finished.closed);
    EXPECT_EQ(finished.focus, SismiqueCore::kS);
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{controls::kNotANumberText});
    EXPECT_EQ(data.dCuSismique, 0.0);
    EXPECT_TRUE(data.bSolFrottantSismique);
}

} // namespace
