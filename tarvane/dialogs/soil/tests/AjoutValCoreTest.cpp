// The fields of the sounding extension by mode, as they open from the deepest point, and as typed.
#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/dialogs/soil/AjoutValCore.h"
#include "tarvane/model/ChoiceLists.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/model/ValPressio.h"

namespace {

using M = SoundingExtensionMode;

// Returns the ids in the order of Fields(), so comparing the result with a list checks both which
// fields a mode has and where they stand.
std::vector<int> Controls(const AjoutValCore& core)
{
    std::vector<int> ids;
    for (const AjoutValCore::Field& f : core.Fields())
        ids.push_back(f.control);
    return ids;
}

TEST(AjoutValCore, FieldsOfEachModeOpenOnTheDeepestPoint)
{
    CValPressio s;
    // With the uniform flag off, the third field shows the point's own value. The read-only case
    // is tried in the next test.
    s.bValeurUniforme = false; // alpha point by point
    // The shallower point differs from the deeper one in the values shown, so opening on the wrong
    // point is noticed: the first field would read 0.5 instead of 1.8.
    s.AddPoint(2.0, 0.5, 5.0, 0.33, 18.0, 0.0, 1.0, false);
    s.AddPoint(8.0, 1.8, 14.5, 1.0, 19.5, 0.0, 2.0, false); // deepest: values 1..6 = 1.8, 14.5, 1, 19.5, 0, 2
    // `controls` is the full ordered list for the mode, while `shown` names just the fields whose
    // text is checked. `formation` is the index expected in the core: 1 for PilePressio from the
    // third value 1.0, and 14 for PilePenetro from the second value 14.5, its fraction dropped.
    struct Case {
        M mode;
        int testKind;
        std::vector<int> controls;
        std::vector<std::pair<int, const char*>> shown;
        int formation;
    } const cases[] = {
        {M::ShallowPressio, 0, {1366, 1367, 1368}, {{1366, "1.8"}, {1367, "14.5"}, {1368, "1"}}, 0},
        // Soil code 14.5 is none of 0, 1, 2 and not negative: factor 2.
        {M::ShallowPenetro, 1, {1366, 1368}, {{1366, "1.8"}, {1368, "2"}}, 0},
        {M::ShallowOneValue, 2, {1366}, {{1366, "1.8"}}, 0},
        {M::PilePressio, 0, {1366, 1367, 1194}, {{1366, "1.8"}, {1367, "14.5"}}, 1},
        {M::PilePenetro, 1, {1366, 1194, 1368}, {{1366, "1.8"}, {1368, "1"}}, 14},
        {M::StoneColumns, 0, {1366, 1367, 1368, 1043, 1370}, {{1043, "19.5"}, {1370, "2"}}, 0},
        {M::None, 0, {}, {}, 0},
    };
    for (const Case& c : cases) {
        const AjoutValCore core(s, c.mode, c.testKind, 10);
        EXPECT_EQ(Controls(core), c.controls) << static_cast<int>(c.mode);
        for (const auto& [control, text] : c.shown)
            EXPECT_EQ(core.Text(control), text) << static_cast<int>(c.mode) << " control " << control;
        EXPECT_EQ(core.formation, c.formation) << static_cast<int>(c.mode);
    }
    // Same mode and same sounding: the test kind alone picks the label, so it has to be passed
    // even where the mode already fixes the fields.
    EXPECT_EQ(AjoutValCore(s, M::ShallowOneValue, 3, 0).Fields()[0].labelText, 1031) << "dynamic penetrometer: qd";
    EXPECT_EQ(AjoutValCore(s, M::ShallowOneValue, 2, 0).Fields()[0].labelText, 1030) << "SPT: blow count";
}

TEST(AjoutValCore, PenetrometerSoilCodeOpensAsItsFactorAndUniformAlphaIsReadOnly)
{
    CValPressio penetro;
    // The second value, 1.0, is the soil code of this penetrometer point, and the third field must
    // open as the factor 3 rather than as the code.
    penetro.AddPoint(8.0, 6.0, 1.0, 0.0, 0.0, 0.0, 1.0, false);
    EXPECT_EQ(AjoutValCore(penetro, M::ShallowPenetro, 1, 10).Text(AjoutValCore::kThird), "3") << "soil code 1: factor 3";
    CValPressio pressio;
    pressio.AddPoint(8.0, 1.2, 10.0, 0.5, 0.0, 0.0, 1.0, false);
    pressio.bValeurUniforme = true;
    pressio.dValeurUniforme = 0.67;
    // The point holds 0.5 but the uniform value 0.67 wins. In this mode Fields()[2] is the third
    // field, as the control order in the test above shows.
    const AjoutValCore core(pressio, M::ShallowPressio, 0, 10);
    EXPECT_EQ(core.Text(AjoutValCore::kThird), "0.67");
    EXPECT_TRUE(core.Fields()[2].readOnly);
    EXPECT_FALSE(core.Fields()[0].readOnly);
}

TEST(AjoutValCore, TypedFieldsAreReadWithADecimalCommaAndABadOneIsNamed)
{
    // The recorder has to be in place before Read(), which reports a bad field through the user
    // messages.
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CValPressio s;
    s.bValeurUniforme = false;
    s.AddPoint(8.0, 1.2, 10.0, 0.5, 0.0, 0.0, 1.0, false);
    AjoutValCore core(s, M::ShallowPressio, 0, 10);
    core.SetText(AjoutValCore::kFirst, "2,25");
    core.SetText(AjoutValCore::kSecond, "x");
    // One bad field makes the whole read fail: "2,25" is well formed, yet no partial result is
    // returned. badField then names the control holding "x".
    EXPECT_FALSE(core.Read().has_value());
    EXPECT_EQ(core.badField, AjoutValCore::kSecond);
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{controls::kNotANumberText});
    core.SetText(AjoutValCore::kSecond, "12,5");
    const auto typed = core.Read();
    ASSERT_TRUE(typed.has_value());
    EXPECT_EQ(typed->first, 2.25);
    EXPECT_EQ(typed->second, 12.5);
    // Never typed in, so it still gives the 0.5 the field opened with.
    EXPECT_EQ(typed->third, 0.5);
}

TEST(AjoutValCore, PileFormationsAreTheListOfTheStandard)
{
    FillChoiceLists();
    auto texts = [](std::initializer_list<int> ids) {
        std::vector<std::string> names;
        for (int id : ids)
            names.push_back(GetText(id));
        return names;
    };
    // DTU 13.2: texts 36600 to 36615; Fascicule 62: 36616 to 36628; any other standard the
    // NF P 94-262 list, in its own order.
    const std::vector<std::string> dtu = texts({36600, 36601, 36602, 36603, 36604, 36605, 36606, 36607, 36608, 36609,
                                                36610, 36611, 36612, 36613, 36614, 36615});
    const std::vector<std::string> fascicule = texts({36616, 36617, 36618, 36619, 36620, 36621, 36622, 36623, 36624,
                                                      36625, 36626, 36627, 36628});
    // The comparison below is ordered, so 36634 and 36635 must come second and third, before
    // 36630.
    const std::vector<std::string> others = texts({36629, 36634, 36635, 36630, 36631, 36632, 36633});
    CValPressio s;
    s.AddPoint(8.0, 1.8, 14.5, 2.0, 0.0, 0.0, 1.0, false);
    const struct {
        int standard;
        // A reference to one of the lists above, which outlive this array; `others` serves two
        // standards without being copied.
        const std::vector<std::string>& names;
    } cases[] = {{5, dtu}, {3, fascicule}, {10, others}, {1, others}};
    for (const auto& c : cases)
        EXPECT_EQ(AjoutValCore(s, M::PilePressio, 0, c.standard).Formations(), c.names) << "standard " << c.standard;
}

} // namespace
