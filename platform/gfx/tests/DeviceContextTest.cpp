/*
 * Fixes how a device context maps coordinates, clips, saves its state and places texts, shapes and
 * pictures. The tests draw into a RecordingDC, which keeps the calls with their arguments and the
 * state in force, and then read back calls(), texts(), segments() or the state itself. Its stub
 * font makes the expected numbers easy to work by hand: a line is as high as the font, and a
 * character is half that wide, rounded down, unless the font gives a width. The tables run each
 * case on a new device context, while the other tests are sequences in which a step starts from
 * what the one before it left.
 */
#include "platform/gfx/RecordingDC.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The metric, inch and twips modes depend on the resolution, so the mapping tests fix it here
// instead of relying on the default of the recorder.
DeviceInfo screen96()
{
    DeviceInfo d;
    d.dpiX = d.dpiY = 96;
    return d;
}

} // namespace

TEST(DeviceContextMapping, LogicalToDeviceForEachMode)
{
    // Worked by hand from device = (logical - window origin) * viewport extent / window extent
    // + viewport origin, at 96 dpi.
    struct Case {
        // The extents count only for the isotropic and anisotropic modes; the other cases leave
        // them empty and the loop does not set them.
        const char* why;
        MapMode mode;
        Size windowExt, viewportExt;
        Point windowOrg, viewportOrg;
        Point logical;
        double devX, devY;
    };
    // The anisotropic page, worked through: x = (375 - 0) * 1500 / 750 + 10 = 760 and y = (1696 -
    // 1166) * 2120 / 1060 + 20 = 1080. In the isotropic page the viewport extent itself is rounded
    // to 708, which is why the expected x is exactly 708 and not 707.5.
    const Case cases[] = {
        {"text: one unit one pixel", MapMode::Text, {}, {}, {0, 0}, {0, 0}, {37, 41}, 37, 41},
        {"text with origins", MapMode::Text, {}, {}, {0, 1166}, {5, 7}, {10, 1176}, 15, 17},
        {"0.1 mm, y up: 25.4 mm is 96 pixels", MapMode::LoMetric, {}, {}, {0, 0}, {0, 0}, {254, -254}, 96, 96},
        {"0.01 mm", MapMode::HiMetric, {}, {}, {0, 0}, {0, 0}, {2540, 1270}, 96, -48},
        {"0.01 inch", MapMode::LoEnglish, {}, {}, {0, 0}, {0, 0}, {50, -100}, 48, 96},
        {"0.001 inch", MapMode::HiEnglish, {}, {}, {0, 0}, {0, 0}, {1000, 0}, 96, 0},
        {"twips: 1440 a inch", MapMode::Twips, {}, {}, {0, 0}, {0, 0}, {720, -1440}, 48, 96},
        // Printed page: 750 x 1060 onto 1500 x 2120 pixels from (10, 20), second page at 1166.
        {"anisotropic page", MapMode::Anisotropic, {750, 1060}, {1500, 2120}, {0, 1166}, {10, 20}, {375, 1696}, 760, 1080},
        // Zoom 150 % of an 800 x 600 client: both scales 1.5, nothing to adjust.
        {"isotropic zoom", MapMode::Isotropic, {800, 600}, {1200, 900}, {0, 0}, {0, 0}, {100, 200}, 150, 300},
        // 1000 / 1060 = 0.9434 on y is the smaller scale; x becomes 750 * 0.9434 = 707.5 -> 708.
        {"isotropic page keeps proportions", MapMode::Isotropic, {750, 1060}, {1000, 1000}, {0, 0}, {0, 0}, {750, 1060}, 708, 1000},
        // Scales 2 and 0.5 (y reversed): x comes down to 0.5, y stays reversed.
        {"isotropic reversed y", MapMode::Isotropic, {100, 100}, {200, -50}, {0, 0}, {0, 0}, {100, 100}, 50, -50},
    };
    for (const Case& c : cases) {
        RecordingDC dc(screen96());
        dc.setMapMode(c.mode);
        // The mode comes first because fixed modes refuse new extents. The window extent goes
        // before the viewport extent, since the isotropic mode fits the viewport to the
        // proportions of the window.
        if (c.mode == MapMode::Isotropic || c.mode == MapMode::Anisotropic) {
            dc.setWindowExtent(c.windowExt);
            dc.setViewportExtent(c.viewportExt);
        }
        dc.setWindowOrigin(c.windowOrg);
        dc.setViewportOrigin(c.viewportOrg);
        const PointF d = dc.logicalToDevice(c.logical);
        EXPECT_NEAR(d.x, c.devX, 1e-9) << c.why;
        EXPECT_NEAR(d.y, c.devY, 1e-9) << c.why;
        // The device point keeps its fractions, so the way back must give the logical point again
        // without a rounding error.
        const PointF back = dc.deviceToLogical(d);
        EXPECT_NEAR(back.x, c.logical.x, 1e-9) << c.why;
        EXPECT_NEAR(back.y, c.logical.y, 1e-9) << c.why;
    }
}

TEST(DeviceContextMapping, ExtentsOnlyChangeInScalableModesAndNeverToZero)
{
    RecordingDC dc(screen96());
    dc.setMapMode(MapMode::LoMetric);
    dc.setWindowExtent(10, 10);
    // An inch is 254 units of 0.1 mm, so this is the window extent the mode set for itself; the 10
    // x 10 has left no trace.
    EXPECT_EQ(dc.windowExtent(), (Size{254, 254})) << "fixed modes keep their own extents";

    dc.setMapMode(MapMode::Anisotropic);
    EXPECT_EQ(dc.windowExtent(), (Size{254, 254})) << "a new scalable mode starts from the extents in force";
    // One zero is enough to refuse the pair: the 5 is not taken either. A zero window extent would
    // be a divisor in the mapping.
    dc.setWindowExtent(0, 5);
    EXPECT_EQ(dc.windowExtent(), (Size{254, 254})) << "a zero extent is refused";
    dc.setWindowExtent(750, 1060);
    dc.setViewportExtent(1500, 1060);
    // 1500 / 750 = 2 across and 1060 / 1060 = 1 down: the anisotropic mode lets the two scales
    // differ.
    EXPECT_DOUBLE_EQ(dc.scaleX(), 2.0);
    EXPECT_DOUBLE_EQ(dc.scaleY(), 1.0);

    // The text mode brings back one unit a pixel, whatever extents the scalable mode had.
    dc.setMapMode(MapMode::Text);
    EXPECT_DOUBLE_EQ(dc.scaleX(), 1.0);
    EXPECT_DOUBLE_EQ(dc.scaleY(), 1.0);
}

TEST(DeviceContextClip, StaysOnTheDeviceWhenTheOriginMoves)
{
    // Printing page 2: the window origin moves to the page, the clip is the page.
    RecordingDC dc;
    dc.setWindowOrigin(0, 1166);
    dc.intersectClipRect({0, 1166, 750, 2226});
    ASSERT_TRUE(dc.state().clip.has_value());
    // Kept in device units: 1166 - 1166 = 0 at the top and 2226 - 1166 = 1060 at the bottom.
    EXPECT_EQ(*dc.state().clip, (RectF{0, 0, 750, 1060}));
    dc.setWindowOrigin(0, 0);
    // clipBox answers in logical units of the mapping now in force. A clip kept in logical units
    // would still read 1166 to 2226 here.
    EXPECT_EQ(dc.clipBox(), (Rect{0, 0, 750, 1060}));

    dc.intersectClipRect({700, -10, 800, 20});
    EXPECT_EQ(dc.clipBox(), (Rect{700, 0, 750, 20})) << "clips intersect";
    // Takes away both clips at once, not just the last one intersected. No clip is an empty
    // optional, not an empty rectangle.
    dc.removeClip();
    EXPECT_FALSE(dc.clipBox().has_value());
}

TEST(DeviceContextClip, TextsWithinTheClipOnlyAreThoseWhoseCellHasItsMiddleInsideIt)
{
    // The stub's font of height 10: characters 5 wide, ascent 8. The clip is (0, 0)-(100, 100) on the
    // device; a cell's middle on its bottom or right side is outside it (the next part's).
    struct Case {
        Point at;
        unsigned align;
        int escapement;
        const char* text;
        bool drawn;
        const char* why;
    };
    // The left and top sides belong to the clip, the right and bottom ones do not, so of two clips
    // side by side just one takes a text on their common border. Turned upward, "abcdef" runs 30
    // units up from y = 50 and its height of 10 extends to the right: from x = 94 the middle is
    // (94 + 5, 50 - 15) = (99, 35).
    const Case cases[] = {
        {{10, 94}, TextAlign::Left | TextAlign::Top, 0, "ab", true, "cell 94 to 104: middle 99"},
        {{10, 95}, TextAlign::Left | TextAlign::Top, 0, "ab", false, "cell 95 to 105: middle 100, on the bottom side"},
        {{100, 50}, TextAlign::Right | TextAlign::Bottom, 0, "abcd", true, "cell 80 to 100 across, 40 to 50 down"},
        {{50, 3}, TextAlign::Centre | TextAlign::Baseline, 0, "ab", true, "cell -5 to 5: middle 0, on the top side"},
        {{50, 2}, TextAlign::Centre | TextAlign::Baseline, 0, "ab", false, "cell -6 to 4: middle -1"},
        {{94, 50}, TextAlign::Left | TextAlign::Top, 900, "abcdef", true, "turned upward: middle at (99, 35)"},
        {{95, 50}, TextAlign::Left | TextAlign::Top, 900, "abcdef", false, "turned upward: middle at (100, 35)"},
    };
    for (const Case& c : cases)
        for (const bool within : {true, false}) {
            RecordingDC dc;
            dc.selectFont(Font::make("Arial", 10, 0, c.escapement));
            dc.setTextAlign(c.align);
            dc.intersectClipRect({0, 0, 100, 100});
            // The call returns the setting it replaces, and a new device context has it off.
            EXPECT_FALSE(dc.setTextsWithinClip(within));
            dc.textOut(c.at, c.text);
            // With the setting off the text is recorded even where its middle lies outside the
            // clip, so the clip alone leaves nothing out of the record.
            EXPECT_EQ(dc.texts().size(), within && !c.drawn ? 0u : 1u) << c.why << (within ? "" : ", setting off");
        }

    RecordingDC dc;
    dc.intersectClipRect({0, 0, 100, 100});
    dc.setTextsWithinClip(true);
    dc.selectFont(Font::make("Arial", 10));
    // A text left out still moves the current position past it: cell 90 to 110 across, middle 100.
    dc.setTextAlign(TextAlign::Left | TextAlign::Top | TextAlign::UpdateCP);
    dc.moveTo(90, 10);
    dc.textOut(0, 0, "abcd");
    EXPECT_TRUE(dc.texts().empty());
    EXPECT_EQ(dc.currentPosition(), (Point{110, 10}));
    // Each line of a drawText on its own: from 90, lines 10 high, middles at 95, 105 and 115.
    dc.drawText("ab\ncd\nef", Rect{0, 90, 100, 130}, TextFormat::NoClip);
    const std::vector<DrawnText> lines = dc.texts();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "ab");
    // Kept by save and restore.
    const int saved = dc.save();
    dc.setTextsWithinClip(false);
    dc.restore(saved);
    EXPECT_TRUE(dc.textsWithinClip());
}

TEST(DeviceContextState, SelectionsReturnWhatTheyReplaceAndSaveRestoresEverything)
{
    RecordingDC dc;
    const Pen red = Pen::solid(2, Colour::rgb(190, 30, 30));
    const Pen previous = dc.selectPen(red);
    EXPECT_EQ(previous, Pen::black()) << "a new device context holds the black pen";
    // Selecting the earlier pen again hands back the red one: the usual way to use a pen for a
    // while and return to the old one.
    EXPECT_EQ(dc.selectPen(previous), red);
    EXPECT_EQ(dc.brush(), Brush::white());
    EXPECT_EQ(dc.backgroundMode(), BackgroundMode::Opaque);
    EXPECT_EQ(dc.backgroundColour(), Colour::white());
    EXPECT_EQ(dc.textColour(), Colour::black());
    EXPECT_EQ(dc.textAlign(), 0u);

    const Font arial = Font::make("Arial", 15, 0, 0, 800);
    dc.selectFont(arial);
    // save returns the level it made, counted from 1, which restore takes as its argument. The
    // Arial font belongs to level 1; the Symbol font, UpdateCP and the position (5, 6) are set
    // afterwards and first kept by level 2.
    EXPECT_EQ(dc.save(), 1);
    dc.selectFont(Font::make("Symbol", 14));
    dc.setTextAlign(TextAlign::UpdateCP);
    dc.moveTo(5, 6);
    EXPECT_EQ(dc.save(), 2);
    dc.setMapMode(MapMode::Twips);
    dc.intersectClipRect({0, 0, 10, 10});

    // Without an argument only the last level is undone: the twips mode and the clip go, the
    // position set before the second save stays.
    EXPECT_TRUE(dc.restore());
    EXPECT_EQ(dc.mapMode(), MapMode::Text);
    EXPECT_FALSE(dc.clipBox().has_value());
    EXPECT_EQ(dc.currentPosition(), (Point{5, 6}));
    // Back to what the first save held, with the position at its starting value.
    EXPECT_TRUE(dc.restore(1));
    EXPECT_EQ(dc.font(), arial);
    EXPECT_EQ(dc.textAlign(), 0u);
    EXPECT_EQ(dc.currentPosition(), (Point{0, 0}));
    EXPECT_FALSE(dc.restore()) << "nothing left to restore";
    // A level that was never saved is refused too.
    EXPECT_FALSE(dc.restore(3));
}

TEST(DeviceContextText, UpdateCurrentPositionMovesAlongTheText)
{
    // Stub: height 14 gives 7 units a character; height 10 gives 5.
    RecordingDC dc;
    dc.selectFont(Font::make("Arial", 14));
    // From here each text starts where the one before it left the position, so a step added or
    // moved shifts the later expected values: x goes 100, 121, 107, 107, then y goes from 50 to
    // 40.
    dc.setTextAlign(TextAlign::UpdateCP);
    dc.moveTo(100, 50);
    dc.textOut(0, 0, "abc"); // x, y ignored: drawn at (100, 50), position to 100 + 21
    EXPECT_EQ(dc.currentPosition(), (Point{121, 50}));
    dc.setTextAlign(TextAlign::UpdateCP | TextAlign::Right);
    dc.textOut(0, 0, "de"); // ends at 121, position back to its start 121 - 14
    EXPECT_EQ(dc.currentPosition(), (Point{107, 50}));
    dc.setTextAlign(TextAlign::UpdateCP | TextAlign::Centre);
    dc.textOut(0, 0, "fgh");
    EXPECT_EQ(dc.currentPosition(), (Point{107, 50})) << "centred text leaves the position";

    dc.selectFont(Font::make("Arial", 10, 0, 900));
    dc.setTextAlign(TextAlign::UpdateCP);
    dc.textOut(0, 0, "ij"); // reads upward: 10 units up the page
    EXPECT_EQ(dc.currentPosition(), (Point{107, 40}));

    dc.setTextAlign(TextAlign::Left);
    dc.textOut(3, 4, "k");
    EXPECT_EQ(dc.currentPosition(), (Point{107, 40})) << "without UpdateCP the position stays";

    const auto texts = dc.texts();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0].at, (Point{100, 50}));
    // The recorded point is the reference point before the move. For right-aligned text that is
    // its right end, 121, and not the 107 where it begins.
    EXPECT_EQ(texts[1].at, (Point{121, 50}));
    EXPECT_EQ(texts[1].align, TextAlign::Right) << "the UpdateCP bit is not part of the placement";
    EXPECT_EQ(texts[2].at, (Point{107, 50}));
    EXPECT_EQ(texts[3].at, (Point{107, 50}));
    EXPECT_EQ(texts[4].at, (Point{3, 4}));
}

TEST(DeviceContextText, UpdateCurrentPositionInAReversedMapping)
{
    // Twips at 96 dpi: 15 units a pixel, y up. One character of a height-280 font is 140 units
    // wide, so the position moves 140 units along the text.
    RecordingDC dc;
    dc.setMapMode(MapMode::Twips);
    dc.selectFont(Font::make("Arial", 280));
    dc.setTextAlign(TextAlign::UpdateCP);
    dc.moveTo(1000, -2000);
    dc.textOut(0, 0, "x");
    // 140 units are 9.33 pixels. A position rounded to whole pixels would have moved by 135 or 150
    // units instead.
    EXPECT_EQ(dc.currentPosition(), (Point{1140, -2000}));
    dc.selectFont(Font::make("Arial", 280, 0, 900));
    dc.textOut(0, 0, "x"); // upward on the paper is +y in this mode
    EXPECT_EQ(dc.currentPosition(), (Point{1140, -1860}));
}

TEST(DeviceContextText, DrawTextPlacesLinesInItsRectangle)
{
    // Stub: height 15 -> 7 a character, line height 15; height 10 -> 5 a character.
    struct Case {
        const char* why;
        int height;
        std::string text;
        Rect rect;
        unsigned format;
        // The expected lines from top to bottom, each with its top left corner. Line breaks, and
        // spaces at which a line was broken, are not part of the text.
        std::vector<std::pair<std::string, Point>> lines;
    };
    // Halves are dropped when centring: (350 - 15) / 2 is 167.5 and counts as 167. A format of 0
    // means left, top, no wrapping, with "&" read as a prefix mark. The 12-character word is 60
    // wide in a rectangle of 50: word break does not split it but lets it run over.
    const Case cases[] = {
        // y = 0 + (350 - 15) / 2 = 167
        {"vertical caption centred on a diagram's height", 15, "kv (MPa/m)", {50, 0, 90, 350},
         TextFormat::SingleLine | TextFormat::VerticalCentre | TextFormat::NoClip, {{"kv (MPa/m)", {50, 167}}}},
        // 13 characters = 91 wide: x = 50 + (665 - 91) / 2 = 337; y = 365 + (25 - 15) / 2 = 370
        {"centred title", 15, "Epaisseur (m)", {50, 365, 715, 390},
         TextFormat::Centre | TextFormat::VerticalCentre | TextFormat::SingleLine | TextFormat::NoClip,
         {{"Epaisseur (m)", {337, 370}}}},
        {"vertical centring needs a single line", 15, "ab", {0, 0, 100, 100}, TextFormat::VerticalCentre, {{"ab", {0, 0}}}},
        // 3 characters of 5 = 15: x = 100 - 15; bottom: y = 20 - 10
        {"right and bottom", 10, "abc", {0, 0, 100, 20}, TextFormat::Right | TextFormat::Bottom | TextFormat::SingleLine,
         {{"abc", {85, 10}}}},
        {"line breaks", 10, "ab\ncd\r\nef", {0, 0, 100, 100}, 0, {{"ab", {0, 0}}, {"cd", {0, 10}}, {"ef", {0, 20}}}},
        // Width 50: "aa bb cc" is 40; adding the 12-character word would make 105. The long word
        // stands alone; "ee" follows.
        {"word break", 10, "aa bb cc dddddddddddd ee", {0, 0, 50, 100}, TextFormat::WordBreak,
         {{"aa bb cc", {0, 0}}, {"dddddddddddd", {0, 10}}, {"ee", {0, 20}}}},
        {"prefix marks", 10, "&Fichier && co", {0, 0, 200, 20}, 0, {{"Fichier & co", {0, 0}}}},
        {"no prefix", 10, "&Fichier", {0, 0, 200, 20}, TextFormat::NoPrefix, {{"&Fichier", {0, 0}}}},
        // Width 30 holds 6 characters: "abc" and the three dots.
        {"end ellipsis", 10, "abcdefghij", {0, 0, 30, 10}, TextFormat::EndEllipsis | TextFormat::SingleLine,
         {{"abc...", {0, 0}}}},
    };
    for (const Case& c : cases) {
        RecordingDC dc;
        dc.selectFont(Font::make("Arial", c.height));
        // Chosen to disturb: drawText must place its lines by the rectangle and format alone, as
        // left and top, and must neither use nor move the current position.
        dc.setTextAlign(TextAlign::Right | TextAlign::Baseline | TextAlign::UpdateCP);
        dc.moveTo(1, 2);
        dc.drawText(c.text, c.rect, c.format);
        EXPECT_EQ(dc.currentPosition(), (Point{1, 2})) << c.why;
        const auto texts = dc.texts();
        // Stops the test on a wrong count, because the loop below indexes c.lines by the recorded
        // texts.
        ASSERT_EQ(texts.size(), c.lines.size()) << c.why << "\n" << dc.dump();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, c.lines[i].first) << c.why;
            EXPECT_EQ(texts[i].at, c.lines[i].second) << c.why << " line " << i;
            EXPECT_EQ(texts[i].align, TextAlign::Left | TextAlign::Top) << c.why;
            EXPECT_TRUE(texts[i].fromDrawText);
        }
        // Besides its lines, a drawText leaves one call for the whole block, with the format as
        // the caller gave it.
        ASSERT_EQ(dc.callsOf(DrawOp::TextBlock).size(), 1u);
        EXPECT_EQ(dc.callsOf(DrawOp::TextBlock)[0]->format, c.format);
    }
}

TEST(DeviceContextText, DrawTextCalcRectMeasuresWithoutDrawing)
{
    RecordingDC dc;
    dc.selectFont(Font::make("Arial", 10));
    Rect r{10, 20, 500, 500};
    // The rectangle is changed in place: its top left corner stays and the other sides shrink to
    // the text, right = 10 + 20 and bottom = 20 + 20. The return value is the height alone.
    const int height = dc.drawText("ab\ncdef", r, TextFormat::CalcRect);
    EXPECT_EQ(height, 20);
    EXPECT_EQ(r, (Rect{10, 20, 30, 40})) << "widest line 4 x 5, two lines of 10";
    EXPECT_TRUE(dc.calls().empty());
}

TEST(DeviceContextText, ExtentsAndMetricsComeFromTheDevice)
{
    RecordingDC dc;
    dc.selectFont(Font::make("Arial", 14, 5));
    // The width of 5 given with the font replaces the half height of 7: 4 x 5 = 20.
    EXPECT_EQ(dc.textExtent("abcd"), (Size{20, 14}));
    EXPECT_EQ(dc.charWidth(U'é'), 5);
    const TextMetrics m = dc.textMetrics();
    EXPECT_EQ(m.height, 14);
    EXPECT_EQ(m.ascent + m.descent, 14);
    EXPECT_EQ(m.averageCharWidth, 5);
    dc.selectFont(Font::make("Arial", -12));
    EXPECT_EQ(dc.textMetrics().height, 12) << "a character height counts as the cell in the stub";
    dc.selectFont(Font{});
    EXPECT_EQ(dc.textExtent("a"), (Size{8, 16})) << "height 0 is the default of 16";
}

TEST(DeviceContextShapes, CallsKeepTheirArgumentsAndTheStateInForce)
{
    RecordingDC dc;
    const Pen dashed = Pen::userDashes(1, Colour::black(), {4, 4});
    const Brush hatch = Brush::hatched(HatchStyle::BackwardDiagonal, Colour::rgb(250, 120, 50));
    dc.selectPen(dashed);
    dc.selectBrush(hatch);
    dc.moveTo(1, 2);
    dc.lineTo(3, 4);
    const Point tri[] = {{0, 0}, {10, 0}, {5, 8}};
    dc.polygon(tri);
    dc.rectangle(10, 20, 30, 40);
    dc.selectPen(Pen::null());
    dc.ellipse(0, 0, 8, 8);
    dc.pie(Rect{0, 0, 20, 20}, {20, 10}, {10, 0});
    // Needed for the count below: neither this nor moveTo adds a call, which leaves the line,
    // polygon, rectangle, ellipse and pie.
    dc.polyline(std::span<const Point>(tri, 1)); // one point draws nothing

    const auto& calls = dc.calls();
    ASSERT_EQ(calls.size(), 5u) << dc.dump();
    EXPECT_EQ(calls[0].op, DrawOp::Line);
    // The line's first point is the current position at the time of the call; lineTo then moves
    // that position to its end.
    EXPECT_EQ(calls[0].points, (std::vector<Point>{{1, 2}, {3, 4}}));
    EXPECT_EQ(dc.currentPosition(), (Point{3, 4}));
    EXPECT_EQ(calls[1].op, DrawOp::Polygon);
    EXPECT_EQ(calls[1].state.brush, hatch);
    EXPECT_EQ(calls[2].rect, (Rect{10, 20, 30, 40}));
    // Each call holds its own state: the null pen selected after the rectangle does not change
    // what was recorded for it.
    EXPECT_EQ(calls[2].state.pen, dashed);
    EXPECT_TRUE(calls[3].state.pen.isNull());
    EXPECT_EQ(calls[4].op, DrawOp::Pie);
    EXPECT_EQ(calls[4].points, (std::vector<Point>{{20, 10}, {10, 0}}));

    // Segments: the line, the triangle's three sides, the rectangle's four; nothing with the null pen.
    EXPECT_EQ(dc.segments().size(), 8u);
}

TEST(DeviceContextShapes, FrameRectIsFourStripsOneUnitWide)
{
    RecordingDC dc;
    const Brush blue = Brush::solid(Colour::rgb(51, 102, 153));
    dc.frameRect({10, 10, 23, 23}, blue);
    const auto fills = dc.callsOf(DrawOp::FillRect);
    ASSERT_EQ(fills.size(), 4u);
    EXPECT_EQ(fills[0]->rect, (Rect{10, 10, 23, 11}));
    EXPECT_EQ(fills[1]->rect, (Rect{10, 22, 23, 23}));
    // The side strips run from 11 to 22, between the top and bottom ones, so no corner is painted
    // twice. Right and bottom are exclusive, which puts the last strips at 22 to 23.
    EXPECT_EQ(fills[2]->rect, (Rect{10, 11, 11, 22}));
    EXPECT_EQ(fills[3]->rect, (Rect{22, 11, 23, 22}));
    for (const DrawCall* f : fills) EXPECT_EQ(f->fill, blue);
}

TEST(DeviceContextImages, FittedKeepsProportionsAndCentres)
{
    struct Case {
        const char* why;
        Size image;
        Rect box;
        Rect expected;
    };
    const Case cases[] = {
        // scale min(100/400, 100/200) = 0.25: 100 x 50, (100 - 50) / 2 = 25 below the top
        {"wide picture in a square", {400, 200}, Rect::fromOriginSize(10, 20, 100, 100), {10, 45, 110, 95}},
        // scale min(101/200, 100/400) = 0.25: 50 x 100, (101 - 50) >> 1 = 25 right of the left edge
        {"tall picture, odd room", {200, 400}, Rect::fromOriginSize(10, 20, 101, 100), {35, 20, 85, 120}},
        // scale 3: 30 x 30 centred in 40 x 30
        {"small picture grows", {10, 10}, Rect::fromOriginSize(0, 0, 40, 30), {5, 0, 35, 30}},
        {"no picture", {0, 0}, Rect::fromOriginSize(7, 8, 40, 30), {7, 8, 7, 8}},
    };
    // An empty picture gives an empty rectangle at the box's corner, so the scale is never worked
    // out by dividing by its zero size.
    for (const Case& c : cases) EXPECT_EQ(DeviceContext::fittedRect(c.image, c.box), c.expected) << c.why;

    RecordingDC dc;
    Image logo(400, 200);
    logo.setSource("logo.bmp");
    // What gets recorded is the fitted rectangle, not the box, together with the picture's size
    // and source.
    dc.drawImageFitted(logo, Rect::fromOriginSize(10, 20, 100, 100));
    // An empty picture adds no call, so the count below stays at one.
    dc.drawImage(Image(), Rect{0, 0, 10, 10}); // nothing to draw
    const auto images = dc.callsOf(DrawOp::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->rect, (Rect{10, 45, 110, 95}));
    EXPECT_EQ(images[0]->imageSize, (Size{400, 200}));
    EXPECT_EQ(images[0]->imageSource, "logo.bmp");
}
