// The imposed skin friction and bearing values of a sounding, by depth interval.
#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "tarvane/dialogs/soil/ImposedValuesEditor.h"
#include "tarvane/document/TarvaneDoc.h"

// The tests live among the ids they use.
namespace imposed_ids {

namespace {

// Drives ImposedValuesEditor over a CValImposees list and checks the list, the cell texts and the
// message ids that result. The Add helper fills the editor's fields and calls its Add; Intervals
// then copies the list's parallel vectors into Interval values, whose defaulted equality lets one
// EXPECT_EQ compare the whole list, order included. The fixture holds the list and the CModeCote
// the editors are built on, so an edit shows in the list right after the call, before any Ok.
// Message ids accumulate within a test, so a second refusal would lengthen the recorded vector.
struct Interval {
    double top, bottom, qs;
    int qsOn;
    bool operator==(const Interval&) const = default;
};

// Leaves out vKp and vnImposerKp, so a test on the bearing factor has to read those vectors
// itself.
std::vector<Interval> Intervals(const CValImposees& list)
{
    std::vector<Interval> out;
    for (int i = 0; i < list.Count(); ++i) {
        const auto r = static_cast<std::size_t>(i);
        out.push_back({list.vProfHaut[r], list.vProfBas[r], list.vQs[r], list.vnImposerQs[r]});
    }
    return out;
}

void Add(ImposedValuesEditor& e, const char* top, const char* bottom, const char* qs = nullptr)
{
    e.SetText(kTop, top);
    e.SetText(kBottom, bottom);
    // Set on each call because one editor takes several intervals: after an Add with 40, the next
    // one without qs must store 0 with flag 0, whatever the field holds.
    e.qsImposed = qs != nullptr;
    if (qs != nullptr)
        e.SetText(kQs, qs);
    e.Add();
}

class ImposedValuesTest : public testing::Test {
protected:
    CValImposees list;
    CModeCote mode;
    platform::RecordingUserMessages messages;
    // Declared after messages, so it is destroyed first and the recorder outlives the scope that
    // uses it.
    platform::ScopedUserMessages scope{messages};
};

TEST_F(ImposedValuesTest, NewIntervalsCutSplitAndCoverTheOthers)
{
    ImposedValuesEditor e(list, mode);
    Add(e, "2", "5", "40");
    Add(e, "4", "8");
    EXPECT_EQ(Intervals(list), (std::vector<Interval>{{2, 4, 40, 1}, {4, 8, 0, 0}})) << "cut back to the new top";
    Add(e, "1", "9", "60");
    EXPECT_EQ(Intervals(list), (std::vector<Interval>{{1, 9, 60, 1}})) << "both covered";
    Add(e, "3", "4");
    EXPECT_EQ(Intervals(list), (std::vector<Interval>{{1, 3, 60, 1}, {3, 4, 0, 0}, {4, 9, 60, 1}}))
        << "split around the new one, the outer parts keep their values";
    EXPECT_TRUE(messages.ShownIds().empty());
    // Equal top and bottom make an empty interval: it is refused with a message and the three
    // intervals stay.
    Add(e, "5", "5");
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{10115});
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(ImposedValuesTest, ElevationsAreEnteredAndShownAroundTheReference)
{
    mode.SetCurrentKind(5);
    mode.SetElevationMode(true, 5);
    mode.SetReference(100.0);
    ImposedValuesEditor e(list, mode);
    // Elevations fall with depth, so the top is the larger number: 100 - 98 = 2 and 100 - 95 = 5
    // are stored as depths.
    Add(e, "98", "95");
    EXPECT_EQ(Intervals(list), (std::vector<Interval>{{2, 5, 0, 0}}));
    EXPECT_EQ(e.CellText(0, 1), "98");
    EXPECT_EQ(e.CellText(0, 2), "95");
}

TEST_F(ImposedValuesTest, CellEditsStoreOnlyWhatTheUserChanged)
{
    // The bearing factor 1.2 goes in with its flag at 0, a value that is present but not imposed.
    list.AddInterval(12.345, 20.0, 45.678, 1, 1.2, 0);
    ImposedValuesEditor e(list, mode);
    EXPECT_EQ(e.CellText(0, 1), "12.3");
    EXPECT_EQ(e.CellText(0, 3), "45.7");
    EXPECT_EQ(e.CellText(0, 4), "") << "a bearing factor not imposed shows nothing";
    // The text matches what the cell shows, not what is stored; reading it back would turn 12.345
    // into 12.3.
    e.CellEdited(0, 1, "12.3");
    EXPECT_EQ(list.vProfHaut[0], 12.345) << "an unchanged cell keeps every digit";
    e.CellEdited(0, 3, "");
    EXPECT_EQ(Intervals(list), (std::vector<Interval>{{12.345, 20, 0, 0}})) << "an emptied qs cell turns qs off";
    e.CellEdited(0, 4, "1,5");
    EXPECT_EQ(list.vKp[0], 1.5);
    EXPECT_EQ(list.vnImposerKp[0], 1);
    e.CellEdited(0, 2, "10");
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{10118});
    EXPECT_EQ(list.vProfBas[0], 20.0) << "a bottom above the top is refused";
}

// A depth cell left holding no number is no depth 0: the interval [2, 5) became [0, 5), silently.
// The edit is refused and the interval kept, for the window to say so; a depth typed with a comma
// is taken.
TEST_F(ImposedValuesTest, ADepthCellThatIsNoNumberKeepsTheInterval)
{
    list.AddInterval(2.0, 5.0, 40.0, 1, 0.0, 0);
    ImposedValuesEditor e(list, mode);
    // Columns 1 and 2 are top and bottom. Unlike the qs cell, an empty depth cell cannot mean
    // "off", so it is refused with the malformed numbers.
    for (int column : {1, 2})
        for (const char* typed : {"-", "1e", "", "2x"}) {
            EXPECT_FALSE(e.CellEdited(0, column, typed)) << column << " " << typed;
            EXPECT_EQ(Intervals(list), (std::vector<Interval>{{2, 5, 40, 1}})) << column << " " << typed;
        }
    EXPECT_TRUE(messages.ShownIds().empty()) << "the window says it, naming the column";
    EXPECT_TRUE(e.CellEdited(0, 1, "1,5"));
    EXPECT_EQ(Intervals(list), (std::vector<Interval>{{1.5, 5, 40, 1}}));
}

TEST_F(ImposedValuesTest, DeleteCancelAndOk)
{
    // Not handed to the editor, yet Ok is expected to mark it modified, so it must be alive while
    // the editors run.
    CTarvaneDoc document;
    list.AddInterval(1, 2, 10, 1, 0, 0);
    // A copy, since the editor changes the list in place and Cancel is checked against the state
    // before it.
    const CValImposees opening = list;
    {
        ImposedValuesEditor e(list, mode);
        EXPECT_FALSE(e.DeleteSelected(-1));
        EXPECT_EQ(messages.ShownIds(), std::vector<int>{10117});
        Add(e, "3", "4");
        EXPECT_TRUE(e.DeleteSelected(0));
        e.Cancel();
    }
    EXPECT_EQ(Intervals(list), Intervals(opening));
    EXPECT_FALSE(document.IsModified());
    ImposedValuesEditor e(list, mode);
    e.DeleteAll();
    EXPECT_TRUE(e.Ok().done);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(document.IsModified());
}

} // namespace

} // namespace imposed_ids
