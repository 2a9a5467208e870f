#include "brisquet/StationEditor.h"

#include <gtest/gtest.h>

#include "platform/gfx/RecordingDC.h"

namespace {

using namespace brisquet;

WorkingCopy Beam(int n, double h)
{
    DeckTables t;
    t.SetStepCount(1);
    t.Table2.push_back({static_cast<double>(n), h, 1, 1e-4, 0, 0, 1});
    return SplitTables(t);
}

std::vector<std::string> StationNumbers(const StationEditor& editor)
{
    platform::RecordingDC dc;
    editor.Paint(dc);
    std::vector<std::string> numbers;
    for (const platform::DrawnText& text : dc.texts()) {
        if (text.font.height == 12 && text.text != "C")
            numbers.push_back(text.text);
    }
    return numbers;
}

TEST(StationEditor, ShowsFifteenStationsAndScrollsAlongLongBeams)
{
    StationEditor editor(Beam(40, 0.25), 1);
    EXPECT_EQ(editor.ScrollMax(), 26);
    EXPECT_EQ(editor.StationSpacing(), 38);  // 582 / 15, cut
    std::vector<std::string> first15;
    for (int s = 0; s <= 14; ++s)
        first15.push_back(std::to_string(s));
    EXPECT_EQ(StationNumbers(editor), first15);
    editor.PageRight();
    EXPECT_EQ(editor.FirstStation(), 14);
    editor.PageRight();
    EXPECT_EQ(editor.FirstStation(), 26) << "from 22 (n - 18) on, to n - 14";
    std::vector<std::string> last15;
    for (int s = 26; s <= 40; ++s)
        last15.push_back(std::to_string(s));
    EXPECT_EQ(StationNumbers(editor), last15);
    editor.LineRight();
    EXPECT_EQ(editor.FirstStation(), 26);
    editor.PageLeft();
    EXPECT_EQ(editor.FirstStation(), 11);
    editor.PageLeft();
    EXPECT_EQ(editor.FirstStation(), 0);
    // The end boxes scroll by one.
    EXPECT_TRUE(editor.MouseDown(615, 107));
    EXPECT_EQ(editor.FirstStation(), 1);
    EXPECT_TRUE(editor.MouseDown(5, 107));
    EXPECT_FALSE(editor.MouseDown(5, 107)) << "already at 0";
}

TEST(StationEditor, ShortBeamSpreadsOverTheWidthAndPicksRangesWithTheMouse)
{
    StationEditor editor(Beam(10, 0.5), 1);
    EXPECT_EQ(editor.StationSpacing(), 58);
    EXPECT_DOUBLE_EQ(editor.StationX(1), 20 + 58.2);  // 582 / (10 x 0.5) pixels a metre
    EXPECT_EQ(StationNumbers(editor).size(), 11u);

    editor.SetKind(KindForce);
    // Press over station 3 ((250 - 20) / 58.2 = 3.95), release over station 1 (100 -> 1.37).
    ASSERT_TRUE(editor.MouseDown(250, 107));
    EXPECT_TRUE(editor.MouseMove(100, 107));
    EXPECT_FALSE(editor.MouseMove(110, 107)) << "same station: no repaint";
    EXPECT_EQ(editor.MouseUp(100, 107), (std::pair{1, 3}));
    // The last station of a short beam, right of its line.
    ASSERT_TRUE(editor.MouseDown(604, 107));
    EXPECT_EQ(editor.MouseUp(604, 107), (std::pair{10, 10}));
    // Released above or below the beam: nothing.
    ASSERT_TRUE(editor.MouseDown(250, 107));
    EXPECT_EQ(editor.MouseUp(250, 90), std::nullopt);
    EXPECT_EQ(editor.SelectionStart(), -1);
    ASSERT_TRUE(editor.MouseDown(250, 107));
    EXPECT_EQ(editor.MouseUp(250, 130), std::nullopt);
}

TEST(StationEditor, ValueStoredOnARangeSplitsTheEntryItMeets)
{
    StationEditor editor(Beam(10, 1), 1);
    editor.SetKind(KindForce);
    std::string message;
    ASSERT_TRUE(editor.Store(ValueEdit{KindForce, 2, 8, 5, 5, false}, 2, 8, &message));
    // Stations 4 to 5 inside it: the dialog opens on the whole entry.
    const ValueEdit shown = editor.ValueEditFor(4, 5);
    EXPECT_EQ(shown.from, 2);
    EXPECT_EQ(shown.to, 8);
    EXPECT_EQ(shown.start, 5);
    ASSERT_TRUE(editor.Store(ValueEdit{KindForce, 4, 5, 7, 7, false}, 4, 5, &message));
    std::vector<RangeEntry> list = editor.Copy().Ranges[ValueQ];
    std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.FromStation < b.FromStation; });
    const std::vector<RangeEntry> expected = {{2, 5, 1, 3, 5}, {4, 7, 1, 5, 7}, {6, 5, 1, 8, 5}};
    EXPECT_EQ(list, expected);

    // A varying entry cut keeps its values at the stations left: 10 -> 16 on 2..8 is 13 at 5.
    editor.SetKind(KindRigidity);
    ASSERT_TRUE(editor.Store(ValueEdit{KindRigidity, 2, 8, 10, 16, false}, 2, 8, &message));
    ASSERT_TRUE(editor.Store(ValueEdit{KindRigidity, 2, 4, 1, 1, false}, 2, 4, &message));
    const std::vector<RangeEntry> rigidity = {{5, 13, 1, 8, 16}, {2, 1, 1, 4, 1}};
    EXPECT_EQ(editor.Copy().Ranges[ValueF], rigidity);

    // Deflection then slope at one station: one entry of case 3; deleting the deflection leaves
    // the slope.
    editor.SetKind(KindDeflection);
    ASSERT_TRUE(editor.Store(ValueEdit{KindDeflection, 3, 3, -0.02, 0, false}, 3, 3, &message));
    ASSERT_TRUE(editor.Store(ValueEdit{KindSlope, 3, 3, 0.001, 0, false}, 3, 3, &message));
    ASSERT_EQ(editor.Copy().tables.Table3.size(), 1u);
    EXPECT_EQ(editor.Copy().tables.Table3[0], (SpecifiedDeflectionEntry{3, 3, -0.02, 0.001, 1}));
    ASSERT_TRUE(editor.Store(ValueEdit{KindDeflection, 3, 3, 0, 0, true}, 3, 3, &message));
    EXPECT_EQ(editor.Copy().tables.Table3[0], (SpecifiedDeflectionEntry{3, 2, 0, 0.001, 1}));
}

TEST(StationEditor, OverlapsFoundAndResolvedByMinusOneStations)
{
    StationEditor editor(Beam(10, 1), 1);
    std::string message;
    ASSERT_TRUE(editor.Store(ValueEdit{KindRigidity, 0, 5, 1, 1, false}, 0, 5, &message));
    // Stored on a range outside the first, then moved over it through the dialog's stations.
    ASSERT_TRUE(editor.Store(ValueEdit{KindRigidity, 4, 9, 2, 2, false}, 7, 7, &message));
    const auto overlap = editor.FindOverlap();
    ASSERT_TRUE(overlap.has_value());
    EXPECT_EQ(overlap->kind, KindRigidity);
    EXPECT_EQ(overlap->from1, 0);
    EXPECT_EQ(overlap->to1, 5);
    EXPECT_EQ(overlap->from2, 4);
    EXPECT_EQ(overlap->to2, 9);
    Overlap edited = *overlap;
    edited.from2 = edited.to2 = -1;
    editor.ResolveOverlap(edited);
    EXPECT_FALSE(editor.FindOverlap().has_value());
    EXPECT_EQ(editor.Copy().Ranges[ValueF], (std::vector<RangeEntry>{{0, 1, 1, 5, 1}}));
}

TEST(StationEditor, VaryingLabelsShowTheValueAtEachStation)
{
    StationEditor editor(Beam(10, 1), 1);
    std::string message;
    ASSERT_TRUE(editor.Store(ValueEdit{KindForce, 0, 4, 0, 8, false}, 0, 4, &message));
    platform::RecordingDC dc;
    editor.Paint(dc);
    // 0 + (8 - 0) x (i - 0) / 4 at stations 0..4.
    for (const char* label : {"Q=0.00", "Q=2.00", "Q=4.00", "Q=6.00", "Q=8.00"})
        EXPECT_TRUE(dc.findText(label).has_value()) << label << "\n" << dc.dump();
    EXPECT_FALSE(dc.findText("Q=10.00").has_value());
}

// The curve dialog closed with OK on a curve left as it was changes nothing: the curve keeps its
// bases, as its cards hold them (the sample pile's -4.95E-02 and 1.000E-03 over 0 500 1000 1000 and
// 0 5 20 200, whose points are rounded in the last bit: -0.0495 x 500), and its continuation with the
// next curve. A curve changed keeps its bases (the deck writer takes others only for points that are
// no longer whole numbers of them) and continues no more. A range of zeros stored where there was
// none adds nothing.
TEST(StationEditor, ACurveOrRangeLeftAsItWasChangesNothing)
{
    DeckTables t;
    t.SetStepCount(1);
    t.Table2.push_back({40, 0.25, 1, 1e-4, 0, 0, 1});
    SupportCurveEntry curve;
    curve.FromStation = curve.ToStation = 1;
    curve.Continued = 1;
    curve.BaseQ = -4.95e-2;
    curve.BaseW = 1e-3;
    curve.PointCount = 4;
    curve.Symmetric = 1;
    curve.Step = 1;
    const double q[] = {0, 500, 1000, 1000}, w[] = {0, 5, 20, 200};
    for (std::size_t i = 0; i < 4; ++i) {
        curve.CurveQ[i] = curve.BaseQ * q[i];
        curve.CurveW[i] = curve.BaseW * w[i];
    }
    t.Table5 = {curve, curve};
    t.Table5[1].FromStation = t.Table5[1].ToStation = 2;
    t.Table5[1].Continued = 0;
    StationEditor editor(SplitTables(t), 1);
    editor.SetKind(KindCurve);
    std::string message;
    CurveEdit edit = editor.CurveEditFor(1, 1);
    EXPECT_EQ(edit.q[0], 0.0);
    ASSERT_TRUE(editor.Store(edit, 1, 1, &message));
    EXPECT_EQ(editor.Copy().tables.Table5, t.Table5);

    edit.w[3] = 0.25;
    ASSERT_TRUE(editor.Store(edit, 1, 1, &message));
    const SupportCurveEntry& changed = editor.Copy().tables.Table5[0];
    EXPECT_EQ(changed.BaseQ, -4.95e-2);
    EXPECT_EQ(changed.BaseW, 1e-3);
    EXPECT_EQ(changed.Continued, 0);
    EXPECT_EQ(changed.CurveW[3], 0.25);
    EXPECT_EQ(changed.CurveQ, curve.CurveQ);

    const auto ranges = editor.Copy().Ranges;
    editor.SetKind(KindForce);
    ASSERT_TRUE(editor.Store(editor.ValueEditFor(3, 5), 3, 5, &message));
    EXPECT_EQ(editor.Copy().Ranges, ranges) << "zeros where there was no range";
    ASSERT_TRUE(editor.Store(ValueEdit{KindForce, 3, 5, 0, 10, false}, 3, 5, &message));
    EXPECT_EQ(editor.Copy().Ranges[ValueQ], (std::vector<RangeEntry>{{3, 0, 1, 5, 10}}));
}

// Each label names the quantity it stands beside: the deck's F (a flexural stiffness, or the depth
// of the section when E and B turn it into one, "H") and S (a spring, or a soil modulus "k"), never
// W, the deflection of the curves and results; and a value its decimals would show as 0 keeps its
// digits.
TEST(StationEditor, LabelsNameTheirQuantityAndShowEveryValueThatIsNotZero)
{
    struct Case {
        int kind;
        double value;
        bool modulus;
        const char* label;
    };
    const Case cases[] = {
        {KindRigidity, 190850, false, "F=190850.00"}, {KindRigidity, 0.6, true, "H=0.60"},
        {KindSpring, 20000, false, "S=20000.00"},      {KindSpring, 30, true, "k=30.00"},
        {KindForce, 0.004, false, "Q=0.004"},          {KindDeflection, 0.0004, false, "D=0.0004    "},
        {KindSlope, -0.002, false, "S=-0.002"},        {KindMoment, 1e-7, false, "T=1e-07"},
        {KindDeflection, -0.0, false, "D=0.000    "},
    };
    for (const Case& c : cases) {
        DeckTables t;
        t.SetStepCount(1);
        t.Table2.push_back({10, 1, 1, 1e-4, c.modulus ? 3e7 : 0.0, c.modulus ? 1.0 : 0.0, 1});
        StationEditor editor(SplitTables(t), 1);
        editor.SetKind(c.kind);
        std::string message;
        ASSERT_TRUE(editor.Store(ValueEdit{c.kind, 3, 3, c.value, c.value, false}, 3, 3, &message)) << message;
        platform::RecordingDC dc;
        editor.Paint(dc);
        EXPECT_TRUE(dc.findText(c.label).has_value()) << c.label << "\n" << dc.dump();
    }
}

}  // namespace
