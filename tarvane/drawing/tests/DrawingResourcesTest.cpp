/*
 * Checks sampled entries of the pen, brush, font and colour tables against literal values, then
 * the arrow heads that DrawArrow produces. Drawing goes to a recording device context, whose
 * current font and logged calls are read back and compared exactly. A changed table value or a
 * reordered entry among those sampled therefore fails here.
 */
#include <gtest/gtest.h>

#include "platform/gfx/RecordingDC.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/drawing/TableStylos.h"

using platform::Colour;
using platform::DrawOp;
using platform::Point;

TEST(DrawingResources, PensBrushesFontsAndColoursByNumber)
{
    struct PenCase { int j; platform::PenStyle style; int width; Colour colour; };
    const PenCase pens[] = {
        {0, platform::PenStyle::Solid, 1, Colour::rgb(0, 0, 0)},
        {4, platform::PenStyle::Solid, 1, Colour::rgb(80, 80, 250)},
        {10, platform::PenStyle::UserDashes, 2, Colour::rgb(150, 50, 120)},
        {12, platform::PenStyle::Solid, 1, Colour::rgb(190, 30, 30)},
        {21, platform::PenStyle::Solid, 1, Colour::rgb(50, 200, 50)},
        {23, platform::PenStyle::Solid, 3, Colour::rgb(50, 200, 50)},
        {30, platform::PenStyle::Solid, 1, Colour::rgb(250, 120, 50)},
        {31, platform::PenStyle::UserDashes, 1, Colour::rgb(250, 120, 50)},
    };
    // The pen number is printed on failure, to tell which case of the loop broke.
    for (const auto& c : pens) {
        const platform::Pen& p = g_TableStylos.m_pens[c.j];
        EXPECT_EQ(p.style, c.style) << c.j;
        EXPECT_EQ(p.width, c.width) << c.j;
        EXPECT_EQ(p.colour, c.colour) << c.j;
    }
    EXPECT_EQ(g_TableStylos.m_pens[1].dashes, (std::vector<int>{4, 4})) << "dashed";
    EXPECT_EQ(g_TableStylos.m_pens[2].dashes, (std::vector<int>{2, 2})) << "dotted";
    EXPECT_EQ(g_TableStylos.m_brushes[5].colour, Colour::rgb(4, 0, 0));
    // The two brushes must differ although they look alike, so that 5 is not replaced by a copy of
    // 3.
    EXPECT_NE(g_TableStylos.m_brushes[5], g_TableStylos.m_brushes[3]);
    EXPECT_EQ(g_TableStylos.m_brushes[8].colour, Colour::rgb(180, 100, 0));

    EXPECT_EQ(g_TablePolices.Colour(2), Colour::rgb(80, 80, 250));
    EXPECT_EQ(g_TablePolices.Colour(7), Colour::rgb(250, 120, 50));
    // An assertion, not an expectation: the next line dereferences the optional, which must not be
    // empty.
    ASSERT_TRUE(g_TablePolices.m_fonts[9].has_value());
    EXPECT_EQ(*g_TablePolices.m_fonts[9], platform::Font::make("Arial", 10, 0, 0, 700));
    EXPECT_EQ(*g_TablePolices.m_fonts[28], platform::Font::make("Arial", 14, 5, 0, 400, true, false));

    // The empty entry 36 leaves the current font.
    platform::RecordingDC dc;
    // Entry 22 is selected first to give a known current font, which the selection of 36 must then
    // leave in place.
    g_TablePolices.SelectFont(dc, 22);
    g_TablePolices.SelectFont(dc, 36);
    EXPECT_EQ(dc.font(), *g_TablePolices.m_fonts[22]);
}

TEST(DrawingHelpers, ArrowHeads)
{
    // Each head lists its tip first, then its two rear corners; the points are compared in that
    // order. With both heads, the one at the start is expected first.
    struct Case { int kind; std::vector<std::vector<Point>> heads; const char* why; };
    // (0, 0) to (100, 0), size 2: theta = 0, a head 6 long and 4 wide.
    const Case cases[] = {
        {1, {{{100, 0}, {94, 2}, {94, -2}}}, "head at the end"},
        {0, {{{0, 0}, {6, 2}, {6, -2}}}, "head at the start"},
        {2, {{{0, 0}, {6, 2}, {6, -2}}, {{100, 0}, {94, 2}, {94, -2}}}, "both"},
        {3, {}, "the line alone"},
    };
    for (const auto& c : cases) {
        // A fresh recorder for each case keeps the counts from adding up over the loop.
        platform::RecordingDC dc;
        DrawArrow(0, 0, 100, 0, c.kind, dc, 2);
        // The shaft is one line whatever the kind, even when no head is drawn.
        ASSERT_EQ(dc.callsOf(DrawOp::Line).size(), 1u) << c.why;
        const auto polygons = dc.callsOf(DrawOp::Polygon);
        // Stops the test on a wrong count, since the loop below indexes the expected heads by the
        // number of polygons recorded.
        ASSERT_EQ(polygons.size(), c.heads.size()) << c.why;
        for (size_t k = 0; k < polygons.size(); ++k)
            EXPECT_EQ(polygons[k]->points, c.heads[k]) << c.why;
    }
    // Upward on the page (y decreasing), size 3: theta = pi/2, s = 1, and c = cos(pi/2) = 6.1e-17 in
    // doubles: -3ac + as = 3 - 5.5e-16 truncates to 2, -3ac - as = -3 - 5.5e-16 to -3; the y offsets
    // round to 9. End head (x2 + 2, y2 + 9), (x2 - 3, y2 + 9).
    platform::RecordingDC dc;
    // The expected corners 12 and 7 are not symmetrical about x = 10. Rounding the x offsets to
    // nearest would give 13 and 7, so this case pins the truncation.
    DrawArrow(10, 50, 10, 20, 1, dc, 3);
    ASSERT_EQ(dc.callsOf(DrawOp::Polygon).size(), 1u);
    EXPECT_EQ(dc.callsOf(DrawOp::Polygon)[0]->points, (std::vector<Point>{{10, 20}, {12, 29}, {7, 29}}));
}
