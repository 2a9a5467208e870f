#include "brisquet/StationEditor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "brisquet/DeckFile.h"
#include "platform/core/ReadFile.h"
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
// no longer whole numbers of them) and its continuation: it is still blended with the next. A range of
// zeros stored where there was none adds nothing.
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
    EXPECT_EQ(changed.Continued, 1) << "still blended with the curve of station 2";
    EXPECT_EQ(editor.Copy().tables.Table5[1], t.Table5[1]) << "the other curve of the pair, left as it was";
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

std::filesystem::path Sample(const char* name)
{
    return std::filesystem::path(std::getenv("TARVANE_SOURCE_DIR")) / "examples" / "qesh" / name;
}

// Every dialog of the station editor, of every kind, opened on every station and on every pair of
// neighbouring stations of every step of the shipped decks and closed with OK as it opened, changes
// nothing: neither the dialogs' copy after each one nor the deck's bytes after the main input
// dialog's OK. Stations without a deflection, a slope or a curve of their own among them (station 5
// of the lateral pile, station 3 of the footing, station 5 inside the blended pair 0-24 of the short
// pile), which got a deflection held at 0 and curves of one point at (0, 0).
TEST(StationEditor, EveryDialogOnEveryStationLeftAsItOpenedChangesNothing)
{
    for (const char* name : {"pieu-lateral.bqt", "semelle-phases.bqt", "pieu-deplacement-impose.bqt"}) {
        std::string bytes, error;
        ASSERT_TRUE(platform::ReadFileBytes(Sample(name), bytes, &error)) << error;
        DeckTables read;
        ASSERT_TRUE(ReadDeckFile(Sample(name), read, &error)) << name << ": " << error;
        WorkingCopy copy = SplitTables(read);
        const WorkingCopy opened = copy;
        int dialogs = 0;
        for (int step = 1; step <= read.StepCount; ++step) {
            StationEditor editor(copy, step);
            const int n = editor.Increments();
            for (int kind = 0; kind < kEntryKinds; ++kind) {
                editor.SetKind(kind);
                for (int a = 0; a <= n; ++a) {
                    for (int b = a; b <= std::min(a + 1, n); ++b) {
                        std::string message;
                        if (kind == KindCurve)
                            ASSERT_TRUE(editor.Store(editor.CurveEditFor(a, b), a, b, &message)) << message;
                        else
                            ASSERT_TRUE(editor.Store(editor.ValueEditFor(a, b), a, b, &message)) << message;
                        ++dialogs;
                        ASSERT_TRUE(editor.Copy() == opened) << name << ", step " << step << ", kind " << kind
                                                             << ", stations " << a << " to " << b;
                    }
                }
            }
            copy = editor.Copy();
        }
        // 41 stations (81 picks) a kind on the pile and each of the footing's three steps; 25 (49) on the short pile.
        EXPECT_EQ(dialogs, std::string(name) == "pieu-lateral.bqt" ? 9 * 81 : std::string(name) == "semelle-phases.bqt" ? 3 * 9 * 81 : 9 * 49)
            << name;
        DeckTables committed;
        std::string message;
        ASSERT_TRUE(CommitTables(copy, committed, &message)) << message;
        EXPECT_EQ(DeckFileBytes(committed), bytes) << name;
    }
}

// A deflection or a slope is given at a station or not at all: a station without one shows none (a 0
// would hold the station there), a value typed (0 too) gives it, a field left blank takes the one it had
// away, the other of a deflection-and-slope staying.
TEST(StationEditor, ADeflectionOrASlopeIsGivenOrNone)
{
    DeckTables t;
    t.SetStepCount(1);
    t.Table2.push_back({10, 1, 1, 1e-4, 0, 0, 1});
    t.Table3.push_back({4, 1, -0.02, 0, 1});
    t.Table3.push_back({6, 3, 0.01, 0.002, 1});
    StationEditor editor(SplitTables(t), 1);
    struct Case {
        int kind, station;
        bool given;
        double shown;
    };
    const Case shown[] = {{KindDeflection, 5, false, 0}, {KindSlope, 5, false, 0},     {KindDeflection, 4, true, -0.02},
                          {KindSlope, 4, false, 0},      {KindDeflection, 6, true, 0.01}, {KindSlope, 6, true, 0.002}};
    for (const Case& c : shown) {
        editor.SetKind(c.kind);
        const ValueEdit edit = editor.ValueEditFor(c.station, c.station);
        EXPECT_EQ(edit.given, c.given) << c.kind << " at " << c.station;
        EXPECT_EQ(edit.start, c.shown) << c.kind << " at " << c.station;
    }
    std::string message;
    editor.SetKind(KindDeflection);
    ValueEdit typed = editor.ValueEditFor(5, 5);
    typed.given = true;  // 0 typed
    ASSERT_TRUE(editor.Store(typed, 5, 5, &message));
    editor.SetKind(KindSlope);
    ValueEdit blank = editor.ValueEditFor(6, 6);
    blank.given = false;
    ASSERT_TRUE(editor.Store(blank, 6, 6, &message));
    editor.SetKind(KindDeflection);
    blank = editor.ValueEditFor(4, 4);
    blank.given = false;
    ASSERT_TRUE(editor.Store(blank, 4, 4, &message));
    EXPECT_EQ(editor.Copy().tables.Table3,
              (std::vector<SpecifiedDeflectionEntry>{{6, 1, 0.01, 0, 1}, {5, 1, 0, 0, 1}}));
}

// A station between the two curves of a blended pair (the short pile's curve of station 0, marked to
// continue, and that of station 24: calcul-qesh interpolates them over stations 0 to 24) opens that
// pair, its first curve shown first; either curve's own station opens the pair with that curve first.
// The beam shows a curve at every station of the pair. A curve of the pair changed stays blended; the
// second removed, the first acts alone (rather than blended with whichever curve came next).
TEST(StationEditor, AStationInsideABlendedPairShowsThePair)
{
    DeckTables read;
    std::string error;
    ASSERT_TRUE(ReadDeckFile(Sample("pieu-deplacement-impose.bqt"), read, &error)) << error;
    StationEditor editor(SplitTables(read), 1);
    editor.SetKind(KindCurve);
    // The deck: BASE Q -2.50E-02 and -1.50E-01 over 0 300 600 600, BASE W 1.000E-03 over 0 4 15 300.
    const std::array<double, 4> q0 = {0, -0.025 * 300, -0.025 * 600, -0.025 * 600};
    const std::array<double, 4> q24 = {0, -0.15 * 300, -0.15 * 600, -0.15 * 600};
    const std::array<double, 4> w = {0, 0.004, 0.015, 0.3};
    auto points = [](const CurvePoints& c, std::size_t i) { return std::pair{c.q[i], c.w[i]}; };
    const struct {
        int station;
        int shown;  // the station of the curve shown first
    } cases[] = {{5, 0}, {1, 0}, {23, 0}, {0, 0}, {24, 24}};
    for (const auto& c : cases) {
        const CurveEdit edit = editor.CurveEditFor(c.station, c.station);
        EXPECT_EQ(edit.from, c.shown) << c.station;
        EXPECT_EQ(edit.to, c.shown) << c.station;
        ASSERT_TRUE(edit.blended.has_value()) << c.station;
        EXPECT_EQ(edit.blended->from, 24 - c.shown) << c.station;
        EXPECT_EQ(edit.blendedFirst, c.shown == 24) << c.station;
        EXPECT_EQ(edit.spanFrom, 0);
        EXPECT_EQ(edit.spanTo, 24);
        const CurvePoints& first = c.shown == 0 ? static_cast<const CurvePoints&>(edit) : *edit.blended;
        const CurvePoints& second = c.shown == 0 ? *edit.blended : static_cast<const CurvePoints&>(edit);
        EXPECT_EQ(first.points, 4);
        EXPECT_TRUE(first.symmetric && second.symmetric);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(points(first, i).first, q0[i]) << i;
            EXPECT_DOUBLE_EQ(points(second, i).first, q24[i]) << i;
            EXPECT_DOUBLE_EQ(points(first, i).second, w[i]) << i;
            EXPECT_DOUBLE_EQ(points(second, i).second, w[i]) << i;
        }
    }
    platform::RecordingDC dc;
    editor.Paint(dc);
    int curves = 0;
    for (const platform::DrawnText& text : dc.texts())
        curves += text.text == "C" ? 1 : 0;
    EXPECT_EQ(curves, 15) << "stations 0 to 14 shown, all in the pair";

    std::string message;
    CurveEdit edit = editor.CurveEditFor(5, 5);
    edit.blended->q[3] = -100;
    ASSERT_TRUE(editor.Store(edit, 5, 5, &message));
    const auto& t5 = editor.Copy().tables.Table5;
    ASSERT_EQ(t5.size(), 2u);
    EXPECT_EQ(t5[0], read.Table5[0]) << "the curve shown, left as it was";
    EXPECT_EQ(t5[1].CurveQ[3], -100);
    EXPECT_EQ(t5[1].Continued, 0);
    EXPECT_EQ(t5[0].Continued, 1) << "still blended";

    edit = editor.CurveEditFor(5, 5);
    edit.removeBlended = true;
    ASSERT_TRUE(editor.Store(edit, 5, 5, &message));
    ASSERT_EQ(editor.Copy().tables.Table5.size(), 1u);
    EXPECT_EQ(editor.Copy().tables.Table5[0].FromStation, 0);
    EXPECT_EQ(editor.Copy().tables.Table5[0].Continued, 0) << "alone now";
    EXPECT_FALSE(editor.CurveEditFor(5, 5).blended.has_value());
    EXPECT_EQ(editor.CurveEditFor(5, 5).points, 1) << "a new curve";
}

// A curve removed from a blended pair or chain leaves the curve before it acting alone, as the dialog
// then shows it: neither blended with the curve that came after the removed one (a chain 1-3-5 less its
// curve of station 3 would blend 1 with 5 over 1..5) nor, as the step's last curve still marked to
// continue, acting nowhere. The curve after the removed one keeps its mark.
TEST(StationEditor, ACurveRemovedLeavesTheCurveBeforeItAlone)
{
    struct Case {
        const char* name;
        std::vector<int> refs;  // curves at stations 1, 3, 5, ...
        int picked;             // the station whose curve the dialog removes
        std::vector<int> left;  // the marks left
    };
    const Case cases[] = {
        {"the last of a pair, itself marked", {1, 1}, 3, {0}},
        {"the last of a pair", {1, 0}, 3, {0}},
        {"the middle of a chain", {1, 1, 0}, 3, {0, 0}},
        {"the first of a chain", {1, 1, 0}, 1, {1, 0}},
        {"a curve after one acting alone", {0, 1, 0}, 3, {0, 0}},
    };
    for (const Case& c : cases) {
        WorkingCopy copy = Beam(10, 0.25);
        for (std::size_t k = 0; k < c.refs.size(); ++k) {
            SupportCurveEntry curve;
            curve.FromStation = curve.ToStation = 1 + 2 * static_cast<int>(k);
            curve.Continued = c.refs[k];
            curve.PointCount = 2;
            curve.CurveQ[1] = 10;
            curve.CurveW[1] = 0.01;
            curve.Step = 1;
            copy.tables.Table5.push_back(curve);
        }
        StationEditor editor(copy, 1);
        editor.SetKind(KindCurve);
        CurveEdit edit = editor.CurveEditFor(c.picked, c.picked);
        edit.remove = true;
        std::string message;
        ASSERT_TRUE(editor.Store(edit, c.picked, c.picked, &message)) << c.name;
        const auto& t5 = editor.Copy().tables.Table5;
        std::vector<int> left;
        for (const SupportCurveEntry& e : t5)
            left.push_back(static_cast<int>(e.Continued));
        EXPECT_EQ(left, c.left) << c.name;
        if (c.left[0] == 0) {
            EXPECT_FALSE(editor.CurveEditFor(1, 1).blended.has_value()) << c.name;
        }
    }
}

}  // namespace
