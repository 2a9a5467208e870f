#include <gtest/gtest.h>

#include "platform/gfx/RecordingDC.h"
#include "tarvane/drawing/SelectionCroquis.h"
#include "tarvane/model/Remblai.h"

using platform::Colour;
using platform::DrawOp;
using platform::Point;

namespace {

const Colour kBlack = Colour::rgb(0, 0, 0);
const Colour kRed = Colour::rgb(190, 30, 30);
const Colour kOrange = Colour::rgb(250, 120, 50);

// The hovered state of the data sketch for one scope.
struct Hovered {
    explicit Hovered(int kind) : previous(g_SelectionCroquis.m_kind) { g_SelectionCroquis.m_kind = kind; }
    ~Hovered() { g_SelectionCroquis.m_kind = previous; }
    int previous;
};

std::vector<std::vector<Point>> Polygons(const platform::RecordingDC& dc)
{
    std::vector<std::vector<Point>> out;
    for (const auto* c : dc.callsOf(DrawOp::Polygon))
        out.push_back(c->points);
    return out;
}

} // namespace

TEST(EmbankmentSection, TrapezoidFittedToTheBox)
{
    // b = 10, H = 2, slopes 2/1: W = 18, Hs = 2. Box (5, 5, 190, 90), aspect 2: sx = round(190/18, 3)
    // = 10.556, sy = 21.112 (90/2 = 45 is not smaller). Yb = trunc(5 + (42.224 + 90)/2) = 71,
    // XL = trunc(5 + (190 - 190.008)/2) = 4. Runs: trunc(2 x 2 x 10.556) = 42, rise trunc(42.224) = 42,
    // crest trunc(105.56) = 105. No berm: P1 = P2 = P3 and P6 = P7 = P8.
    CRemblai r;
    r.dLargeurCrete = 10.0;
    r.dHauteur = 2.0;
    r.pentes[0] = {0.0, 0};
    r.dPoidsVolumique = 20.0;
    platform::RecordingDC dc;
    r.DrawSection(dc, 5, 5, 190, 90, true, 2.0, -1.0);
    const auto polygons = dc.callsOf(DrawOp::Polygon);
    ASSERT_EQ(polygons.size(), 1u) << dc.dump();
    EXPECT_EQ(polygons[0]->points,
              (std::vector<Point>{{4, 71}, {4, 71}, {4, 71}, {46, 29}, {151, 29}, {193, 71}, {193, 71}, {193, 71}}));
    EXPECT_EQ(polygons[0]->state.brush, platform::Brush::solid(Colour::rgb(190, 190, 190)));
    EXPECT_EQ(polygons[0]->state.pen.colour, kBlack);
    EXPECT_TRUE(dc.callsOf(DrawOp::Rectangle).empty()) << "a purge of 0 draws no rectangle";
}

TEST(EmbankmentSection, BermsPreloadPurgeAndSurchargeAtAFixedScale)
{
    // Symmetric, b = 6, H = 4, berm 1.5 m high and 2 m wide, slopes 2/1: half toe 3 + 5 + 2 + 3 = 13,
    // W = 26. Preload 1 m, surcharge 10 kPa on 20 kN/m3 (0.5 m), purge 1 m shown:
    // Hs = max(4, 4.5, 5, 1.5) + 1 = 6. Scale 10, aspect 1: Yb = trunc((60 + 100)/2 - 10) = 70,
    // XL = trunc((300 - 260)/2) = 20.
    CRemblai r;
    r.dLargeurCrete = 6.0;
    r.dHauteur = 4.0;
    r.pentes[0] = {0.0, 0};
    r.dPoidsVolumique = 20.0;
    r.bRisberme = true;
    r.dHauteurRisberme[0] = 1.5;
    r.dLargeurRisberme[0] = 2.0;
    r.bPrechargement = true;
    r.dHauteurPrechargement = 1.0;
    r.bSurcharge = true;
    r.dSurcharge = 10.0;
    r.dEpaisseurPurge = 1.0;
    for (const bool hovered : {false, true}) {
        Hovered h(hovered ? 2 : 0);
        platform::RecordingDC dc;
        r.DrawSection(dc, 0, 0, 300, 100, true, 1.0, 10.0);
        const auto polygons = Polygons(dc);
        ASSERT_EQ(polygons.size(), 2u + 5u) << dc.dump(); // section, preload, five arrow heads
        EXPECT_EQ(polygons[0], (std::vector<Point>{{20, 70}, {50, 55}, {70, 55}, {120, 30}, {180, 30}, {230, 55},
                                                   {250, 55}, {280, 70}}));
        // Preload: run trunc(1 x 2 x 10) = 20, height 10.
        EXPECT_EQ(polygons[1], (std::vector<Point>{{120, 30}, {140, 20}, {160, 20}, {180, 30}}));
        const auto polygonCalls = dc.callsOf(DrawOp::Polygon);
        EXPECT_EQ(polygonCalls[0]->state.pen.colour, hovered ? kRed : kBlack);
        EXPECT_EQ(polygonCalls[1]->state.brush, platform::Brush::solid(Colour::rgb(180, 100, 0)));

        const auto rects = dc.callsOf(DrawOp::Rectangle);
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0]->rect, (platform::Rect{20, 70, 280, 80}));
        EXPECT_EQ(rects[0]->state.brush, platform::Brush::hatched(platform::HatchStyle::BackwardDiagonal, kOrange));
        EXPECT_EQ(rects[0]->state.pen.colour, hovered ? kRed : kOrange);

        // Surcharge: arrows trunc(0.5 x 10 + 2) = 7 long every trunc(60 x 0.25) = 15, heads at the crest.
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(polygons[2 + i][0], (Point{120 + 15 * i, 30})) << i;
            EXPECT_EQ(polygonCalls[2 + i]->state.brush.colour, hovered ? kRed : Colour::rgb(4, 0, 0)) << i;
        }
        const auto segments = dc.segments();
        ASSERT_FALSE(segments.empty());
        EXPECT_EQ(segments.back().from, (Point{120, 23}));
        EXPECT_EQ(segments.back().to, (Point{180, 23}));
    }
    // A fixed scale: the same section in another box, placed from that box.
    platform::RecordingDC dc;
    r.DrawSection(dc, 100, 0, 400, 300, false, 1.0, 10.0);
    const auto section = Polygons(dc)[0];
    EXPECT_EQ(section.back().x - section.front().x, 260);
    EXPECT_EQ(section.front().x, 100 + (400 - 260) / 2);
}

TEST(EmbankmentPlan, OutlinesHachuresAndAxes)
{
    // b = 10, l = 20, H = 2, slopes 2/1, no berm: toe x -9..9, y -14..14. Box (5, 5, 90, 140):
    // s = 90/18 = 5 (140/28 = 5 is not smaller); X0 = 5 + 45 = 50, Y0 = 5 + 70 = 75.
    CRemblai r;
    r.bInfini = false;
    r.dLargeurCrete = 10.0;
    r.dLongueurCrete = 20.0;
    r.dHauteur = 2.0;
    r.pentes[0] = {0.0, 0};
    platform::RecordingDC dc;
    r.DrawPlan(dc, 5, 5, 90, 140, 1);
    const auto polygons = Polygons(dc);
    ASSERT_EQ(polygons.size(), 4u + 2u) << dc.dump(); // toe, berm edge, slope foot, crest; two arrow heads
    EXPECT_EQ(polygons[0], (std::vector<Point>{{5, 5}, {95, 5}, {95, 145}, {5, 145}}));
    EXPECT_EQ(polygons[1], (std::vector<Point>{{5, 5}, {5, 5}, {95, 5}, {95, 5}, {95, 145}, {95, 145}, {5, 145},
                                               {5, 145}}));
    EXPECT_EQ(polygons[2], polygons[0]) << "without a berm the slope foot is the toe";
    EXPECT_EQ(polygons[3], (std::vector<Point>{{25, 25}, {75, 25}, {75, 125}, {25, 125}}));
    EXPECT_TRUE(dc.callsOf(DrawOp::Polygon)[0]->state.brush.isNull());

    // Hachures on the upper faces only (the lower faces have no width). Each face is 4 m wide:
    // long min(16, trunc(4 x 5 / 1.25)) = 16, short min(8, trunc(20 / 2.5)) = 8, step 16 / 15 m.
    // Back row on y = 10 from x = -5: 9 ticks (-5 + 9 x 16/15 = 4.6 < 5); the first at x = -3.933,
    // screen trunc(50 - 19.67) = 30, from y 25 up 16. Left row on x = -5 from y = 10 down to -10:
    // 18 ticks; the second at y = 7.867, screen trunc(75 - 39.33) = 35, 8 long to the left.
    const auto lines = dc.callsOf(DrawOp::Line);
    ASSERT_EQ(lines.size(), 4u + 4u + (9u + 9u + 18u + 18u) + 2u) << dc.dump();
    EXPECT_EQ(lines[8]->points, (std::vector<Point>{{30, 25}, {30, 9}})) << "first back tick";
    EXPECT_EQ(lines[9]->points[1].y, 25 - 8) << "second back tick: short";
    EXPECT_EQ(lines[8 + 18 + 1]->points, (std::vector<Point>{{25, 35}, {17, 35}})) << "second left tick";

    // Axes from the centre of the crest: a = 0.7 x min(9, 14) x 5 = 31.5.
    EXPECT_EQ(lines[lines.size() - 2]->points, (std::vector<Point>{{50, 75}, {81, 75}}));
    EXPECT_EQ(lines[lines.size() - 2]->state.pen.colour, Colour::rgb(80, 80, 250));
    EXPECT_EQ(lines.back()->points, (std::vector<Point>{{50, 75}, {50, 43}}));
    EXPECT_EQ(lines.back()->state.pen.colour, Colour::rgb(50, 200, 50));
    const auto x = dc.findText("X");
    ASSERT_TRUE(x.has_value());
    EXPECT_EQ(x->at, (Point{83, 77}));
    EXPECT_EQ(x->colour, Colour::rgb(80, 80, 250));
    EXPECT_EQ(x->backgroundMode, platform::BackgroundMode::Transparent);
    const auto y = dc.findText("Y");
    ASSERT_TRUE(y.has_value());
    EXPECT_EQ(y->at, (Point{57, 43}));
    EXPECT_EQ(y->colour, Colour::rgb(50, 200, 50));
    EXPECT_EQ(dc.state().backgroundMode, platform::BackgroundMode::Opaque);

    // A box twice as wide keeps the scale that the height allows.
    platform::RecordingDC wide;
    r.DrawPlan(wide, 5, 5, 180, 140, 1);
    EXPECT_EQ(Polygons(wide), polygons);
}

TEST(EmbankmentPlan, BermsOfDifferentHeights)
{
    // Non-symmetric, berms 1 m (left) and 2 m (right), all slopes 2/1, berm widths 2: the right side is
    // higher, so a step line is drawn at x1R from the back berm edge to the back slope foot, and another
    // in front, each with ticks pointing left. b = 10, l = 20, H = 4: x1L = -5 - 3 x 2 = -11, x3L = -15;
    // x1R = 5 + 2 x 2 = 9, x3R = 15; y1BR = 10 + 4 = 14, y2BR = 16; y3B = 20 on both sides. Box
    // (0, 0, 300, 400): s = 300 / 30 = 10 (400 / 40 is not smaller), X0 = 150, Y0 = 200: the step line
    // runs from (240, 40) to (240, 60).
    CRemblai r;
    r.bInfini = false;
    r.bSymetrique = false;
    r.bRisberme = true;
    r.dLargeurCrete = 10.0;
    r.dLongueurCrete = 20.0;
    r.dHauteur = 4.0;
    for (auto& p : r.pentes)
        p = {0.0, 0};
    r.dHauteurRisberme[0] = 1.0;
    r.dHauteurRisberme[1] = 2.0;
    for (auto& w : r.dLargeurRisberme)
        w = 2.0;
    platform::RecordingDC dc;
    r.DrawPlan(dc, 0, 0, 300, 400, 1);
    const Point stepTop{240, 40};
    const Point stepBottom{240, 60};
    bool found = false;
    for (const auto* c : dc.callsOf(DrawOp::Line))
        found = found || (c->points == std::vector<Point>{stepTop, stepBottom});
    EXPECT_TRUE(found) << dc.dump();
    // Ticks on it point left, towards the lower side: the first one step in, 16 long.
    found = false;
    for (const auto* c : dc.callsOf(DrawOp::Line))
        found = found || (c->points[0].x == 240 && c->points[1].x == 224 && c->points[0].y > 40 && c->points[0].y < 60);
    EXPECT_TRUE(found) << dc.dump();
}

TEST(EmbankmentPlan, BermAboveTheCrestTurnsTheUpperHachures)
{
    // Symmetric, H = 4 under a berm 5 m high and 2 m wide, slopes 2/1, b = 10, l = 20: the upper slope
    // rises 1 m from the crest to the berm: x1L = -7, y1B = 12, toe at x -19 and y 24. Box (0, 0, 380, 480):
    // s = 10, X0 = 190, Y0 = 240. The left row lies on x = -7 from y = (2 x 12 + 10)/3 = 11.333 and points
    // right, towards the crest; the face is 0.667 m wide there (corner line x = -5 - (y - 10)): long
    // trunc(6.67 / 1.25) = 5, step 5 / 30 m. First tick at y = 11.1667: from (120, 128) to (125, 128).
    CRemblai r;
    r.bInfini = false;
    r.dLargeurCrete = 10.0;
    r.dLongueurCrete = 20.0;
    r.dHauteur = 4.0;
    r.pentes[0] = {0.0, 0};
    r.bRisberme = true;
    r.dHauteurRisberme[0] = 5.0;
    r.dLargeurRisberme[0] = 2.0;
    platform::RecordingDC dc;
    r.DrawPlan(dc, 0, 0, 380, 480, 1);
    bool found = false;
    for (const auto* c : dc.callsOf(DrawOp::Line))
        found = found || c->points == std::vector<Point>{{120, 128}, {125, 128}};
    EXPECT_TRUE(found) << dc.dump();
}

TEST(EmbankmentPlan, FractionalScaleKeepsTheDrawingInsideItsBox)
{
    // b = 10, l = 20, H = 2, slopes 2/1: toe x -9..9, y -14..14. Box (5, 5, 200, 150): s = min(200/18,
    // round(150/28, 3)) = 5.357. A plan point lies at (5 + 5.357 (X + 9), 5 + 5.357 (14 - Y)), truncated
    // once scaled: the toe on the box's left and top edges, right at trunc(101.426) = 101 and bottom at
    // trunc(154.996) = 154; the crest at x trunc(26.428) = 26 and trunc(79.998) = 79, y 26 and
    // trunc(133.568) = 133. Truncating the origin first (53, 79) drew the toe at x = 4 and y = 4.
    CRemblai r;
    r.bInfini = false;
    r.dLargeurCrete = 10.0;
    r.dLongueurCrete = 20.0;
    r.dHauteur = 2.0;
    r.pentes[0] = {0.0, 0};
    platform::RecordingDC dc;
    r.DrawPlan(dc, 5, 5, 200, 150, 1);
    const auto polygons = Polygons(dc);
    ASSERT_GE(polygons.size(), 4u) << dc.dump();
    EXPECT_EQ(polygons[0], (std::vector<Point>{{5, 5}, {101, 5}, {101, 154}, {5, 154}}));
    EXPECT_EQ(polygons[3], (std::vector<Point>{{26, 26}, {79, 26}, {79, 133}, {26, 133}}));
    for (const auto& polygon : polygons)
        for (const Point& p : polygon) {
            EXPECT_GE(p.x, 5);
            EXPECT_LE(p.x, 205);
            EXPECT_GE(p.y, 5);
            EXPECT_LE(p.y, 155);
        }
    // The axes start at the centre of the crest, (trunc(53.213), trunc(79.998)).
    EXPECT_EQ(dc.callsOf(DrawOp::Line).back()->points[0], (Point{53, 79}));
}
