#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "tarvane/drawing/LabelPlacer.h"

namespace {

// A label 10 x 6 for a point at (100, 100) of a room 200 x 200, its own place (104, 97) just right of
// the point, with a box kept about the point (100 - k, 100 - k) to (100 + k, 100 + k) that the label
// keeps a unit off. The places tried run every 3 units from the own place (x ... 80, 83 ... 98, 101, 104,
// 107, 110 ...; y ... 85, 88, 91, 94, 97, 100, 103, 106, 109 ...) with x 88 and 102, y 92 and 102 beside
// the point. Worked out by
// hand: the clear place nearest the point (in rings of 4 units beyond 3), of those the nearest the own
// place, of equals the higher.
//   k 2: x in 90..100 and y 91 or 103 stand 3 from the point (ring 0); (98, 91) and (98, 103) are both
//        36 + 36 from the own place; the higher, (98, 91).
//   k 5: (107, 97) stands 7 from the point, (98, 106) and (98, 88) 6, all ring 1: (107, 97) is 9 from
//        the own place, the others 117.
//   k 6: (107, 97) exactly 7 from the point, still ring 1 (x 106 is no place tried), as (83, 97), 441
//        from the own place.
//   k 7: x from 108 gives 110 (10 away), y from 108 gives 109 (9), y to 86 gives 85 (9); the ring of 7
//        to 11 units: (110, 97) is 36 from the own place, (98, 109) 180, (110, 91) 72.
//   k 7 with a reach of 8: no place clear within it.
struct PlaceCase {
    int kept;
    int reach;
    std::optional<platform::Rect> box;
};

} // namespace

TEST(LabelPlacer, ALabelTakesTheClearPlaceNearestItsPointRingByRing)
{
    const PlaceCase cases[] = {
        {2, 60, platform::Rect{98, 91, 108, 97}},
        {5, 60, platform::Rect{107, 97, 117, 103}},
        {6, 60, platform::Rect{107, 97, 117, 103}},
        {7, 60, platform::Rect{110, 97, 120, 103}},
        {7, 8, std::nullopt},
    };
    for (const PlaceCase& c : cases) {
        LabelPlacer placer(platform::Rect{0, 0, 200, 200});
        placer.AddKeptBox(platform::Rect{100 - c.kept, 100 - c.kept, 100 + c.kept, 100 + c.kept});
        const platform::Point point{100, 100};
        const auto placed = placer.PlaceIfClear("0.5", platform::Size{10, 6}, platform::Point{104, 97}, point, point, c.reach);
        const std::string what = "kept " + std::to_string(c.kept) + ", reach " + std::to_string(c.reach);
        ASSERT_EQ(placed.has_value(), c.box.has_value()) << what;
        if (!placed)
            continue;
        EXPECT_EQ(placed->box.left, c.box->left) << what;
        EXPECT_EQ(placed->box.top, c.box->top) << what;
        EXPECT_EQ(placed->box.right, c.box->right) << what;
        EXPECT_EQ(placed->box.bottom, c.box->bottom) << what;
        EXPECT_FALSE(placed->leader) << what;
    }
}

namespace {

// A label 10 x 6 for a point at (100, 100), its own place (104, 97), beside another text that stands on
// its line right of it. The places of ring 0 (within 3 units of the point), from the nearest the own
// place (squared distance): (102, 97) 4; (101, 97) 9; (102, 92) 29; (101, 92) 34; (98, 97) 36. Their
// gaps to a text from x 114 on: 2, 3, 2, 3 and 6.
//   blank 0 or 2: (102, 97) keeps 2 units off the text.
//   blank 3: (101, 97), 3 off.
//   blank 4: (98, 97), 6 off.
//   blank 4, the text under the label's line (from y 104): on another line, (102, 97).
struct ApartCase {
    int blank;
    platform::Rect text;
    platform::Rect box;
};

} // namespace

TEST(LabelPlacer, TextsOnOneLineKeepABlankApart)
{
    const ApartCase cases[] = {
        {0, {114, 97, 124, 103}, {102, 97, 112, 103}}, {2, {114, 97, 124, 103}, {102, 97, 112, 103}},
        {3, {114, 97, 124, 103}, {101, 97, 111, 103}}, {4, {114, 97, 124, 103}, {98, 97, 108, 103}},
        {4, {114, 104, 124, 110}, {102, 97, 112, 103}},
    };
    for (const ApartCase& c : cases) {
        LabelPlacer placer(platform::Rect{0, 0, 200, 200});
        placer.KeepTextsApart(c.blank);
        placer.AddKeptBox(c.text);
        const platform::Point point{100, 100};
        const auto placed = placer.Place("11", platform::Size{10, 6}, platform::Point{104, 97}, point, point);
        const std::string what = "blank " + std::to_string(c.blank) + ", text from y " + std::to_string(c.text.top);
        ASSERT_TRUE(placed) << what;
        EXPECT_EQ(placed->box.left, c.box.left) << what;
        EXPECT_EQ(placed->box.top, c.box.top) << what;
        EXPECT_FALSE(placed->leader) << what;
    }
    // Labels alike: the second keeps the blank off the first.
    LabelPlacer placer(platform::Rect{0, 0, 200, 200});
    placer.KeepTextsApart(4);
    const auto first = placer.Place("11", platform::Size{10, 6}, platform::Point{104, 97}, {100, 100}, {100, 100});
    const auto second = placer.Place("5.5", platform::Size{15, 6}, platform::Point{116, 97}, {113, 100}, {113, 100});
    ASSERT_TRUE(first && second);
    const bool oneLine = first->box.top < second->box.bottom && second->box.top < first->box.bottom;
    if (oneLine) {
        EXPECT_GE(std::max(second->box.left - first->box.right, first->box.left - second->box.right), 4);
    }
}

namespace {

// A label 10 x 6 for a point at (100, 100), its own place (104, 97), that cannot stand against it: a
// marker's box (which leaders pass over) from (70, 92) to (130, 130) takes the point's sides and foot, and a
// curve runs across the room at y 90 above the point. Above the curve the nearest place is (104, 82): its
// foot 12 above the point (ring 3), its leader crossing the curve. Clear of the curve, the nearest are
// 31 off (ring 7): right of the marker (131, 97), whose leader runs level over the marker only, as
// near the own place as any (27 sideways).
//   no other stroke: (131, 97), its leader from the point to (131, 100).
//   the curve closed by two more down the room at x 60 and 140 and one across it at y 135: no place
//   within them has room (the marker leaves 7 units beside it and 4 below), every place outside has its
//   leader cross one; the nearest, (104, 82), leader and all.
struct LeaderCase {
    bool closed;
    platform::Rect box;
    bool crossing;
};

} // namespace

TEST(LabelPlacer, ALeaderTakesAPathClearOfTheCurvesWhereOneIsInReach)
{
    const LeaderCase cases[] = {{false, {131, 97, 141, 103}, false}, {true, {104, 82, 114, 88}, true}};
    for (const LeaderCase& c : cases) {
        LabelPlacer placer(platform::Rect{0, 0, 200, 200});
        placer.AddStroke({0, 90}, {200, 90});
        if (c.closed) {
            placer.AddStroke({60, 0}, {60, 200});
            placer.AddStroke({140, 0}, {140, 200});
            placer.AddStroke({0, 135}, {200, 135});
        }
        placer.AddKeptBox(platform::Rect{70, 92, 130, 130}, true);
        const platform::Point point{100, 100};
        const auto placed = placer.PlaceIfClear("0.5", platform::Size{10, 6}, platform::Point{104, 97}, point, point, 60, true);
        const std::string what = c.closed ? "closed" : "open";
        ASSERT_TRUE(placed) << what;
        EXPECT_EQ(placed->box.left, c.box.left) << what;
        EXPECT_EQ(placed->box.top, c.box.top) << what;
        ASSERT_TRUE(placed->leader) << what;
        EXPECT_EQ(placed->leader->first, point) << what;
        const bool crossesCurve = std::min(placed->leader->first.y, placed->leader->second.y) < 90 &&
                                  std::max(placed->leader->first.y, placed->leader->second.y) > 90;
        EXPECT_EQ(crossesCurve, c.crossing) << what;
    }
}

// The part of a stroke in a box, here x 10 to 110, y 20 to 70, against the ends worked out by hand from
// the stroke's equation, its sides included (a device's clip) and excluded (the placer's strokes through
// a label): whole inside; across both sides (and drawn the other way, its ends kept in their order); in
// from above; a diagonal x = 200 t, y = 100 t, in at the top (t = 0.2) and out at the right (t = 0.55); a
// steep one x = 30 + 40 t, y = 100 t through top and bottom; x = 60 t, y = 80 - 30 t in at the bottom
// (t = 1/3) and ending inside; corner to corner; from the left side inwards; a point inside. Touching
// only: along the top side, along the left side and past it (x = 10, y = 100 t: in at t = 0.2, out at
// 0.7), along the bottom side leftwards (x = 200 - 200 t: 0.45 to 0.95), x + y = 30 through the top left
// corner alone (t = 0.5), ending on the left side from outside (t = 1), a point on a side: a point or a
// side's piece with the sides included, nothing without. Outside: beside the top, past the right side,
// across the top left corner outside it (x + y = 25 < 10 + 20), a point outside.
TEST(StrokeInBox, ThePartOfAStrokeInABoxWithItsSidesIncludedOrNot)
{
    using platform::PointF;
    using Ends = std::array<PointF, 2>;
    const platform::RectF box{10, 20, 110, 70};
    struct Case {
        PointF a, b;
        std::optional<Ends> included, excluded;
        const char* what;
    };
    const Case cases[] = {
        {{20, 30}, {100, 60}, Ends{PointF{20, 30}, PointF{100, 60}}, Ends{PointF{20, 30}, PointF{100, 60}}, "whole inside"},
        {{0, 40}, {200, 40}, Ends{PointF{10, 40}, PointF{110, 40}}, Ends{PointF{10, 40}, PointF{110, 40}}, "across both sides"},
        {{200, 40}, {0, 40}, Ends{PointF{110, 40}, PointF{10, 40}}, Ends{PointF{110, 40}, PointF{10, 40}},
         "across both sides, drawn leftwards"},
        {{50, 0}, {50, 50}, Ends{PointF{50, 20}, PointF{50, 50}}, Ends{PointF{50, 20}, PointF{50, 50}}, "in from above"},
        {{0, 0}, {200, 100}, Ends{PointF{40, 20}, PointF{110, 55}}, Ends{PointF{40, 20}, PointF{110, 55}},
         "diagonal, in at the top, out at the right"},
        {{30, 0}, {70, 100}, Ends{PointF{38, 20}, PointF{58, 70}}, Ends{PointF{38, 20}, PointF{58, 70}}, "steep, through top and bottom"},
        {{0, 80}, {60, 50}, Ends{PointF{20, 70}, PointF{60, 50}}, Ends{PointF{20, 70}, PointF{60, 50}}, "in at the bottom, ending inside"},
        {{10, 20}, {110, 70}, Ends{PointF{10, 20}, PointF{110, 70}}, Ends{PointF{10, 20}, PointF{110, 70}}, "corner to corner"},
        {{10, 40}, {60, 40}, Ends{PointF{10, 40}, PointF{60, 40}}, Ends{PointF{10, 40}, PointF{60, 40}}, "from the left side inwards"},
        {{50, 50}, {50, 50}, Ends{PointF{50, 50}, PointF{50, 50}}, Ends{PointF{50, 50}, PointF{50, 50}}, "a point inside"},
        {{20, 20}, {100, 20}, Ends{PointF{20, 20}, PointF{100, 20}}, std::nullopt, "along the top side"},
        {{10, 0}, {10, 100}, Ends{PointF{10, 20}, PointF{10, 70}}, std::nullopt, "along the left side and past it"},
        {{200, 70}, {0, 70}, Ends{PointF{110, 70}, PointF{10, 70}}, std::nullopt, "along the bottom side, leftwards"},
        {{0, 30}, {20, 10}, Ends{PointF{10, 20}, PointF{10, 20}}, std::nullopt, "through the top left corner alone"},
        {{0, 40}, {10, 40}, Ends{PointF{10, 40}, PointF{10, 40}}, std::nullopt, "ending on the left side from outside"},
        {{10, 40}, {10, 40}, Ends{PointF{10, 40}, PointF{10, 40}}, std::nullopt, "a point on a side"},
        {{20, 10}, {100, 10}, std::nullopt, std::nullopt, "beside the top"},
        {{120, 30}, {150, 60}, std::nullopt, std::nullopt, "past the right side"},
        {{0, 25}, {25, 0}, std::nullopt, std::nullopt, "across the top left corner, outside it"},
        {{5, 50}, {5, 50}, std::nullopt, std::nullopt, "a point outside"},
    };
    for (const Case& c : cases) {
        for (const BoxSides sides : {BoxSides::Included, BoxSides::Excluded}) {
            const bool included = sides == BoxSides::Included;
            const std::optional<Ends>& expected = included ? c.included : c.excluded;
            const std::optional<Ends> part = StrokeInBox(c.a, c.b, box, sides);
            ASSERT_EQ(part.has_value(), expected.has_value()) << c.what << (included ? ", sides included" : ", sides excluded");
            if (!part)
                continue;
            for (std::size_t end = 0; end < 2; ++end) {
                EXPECT_NEAR((*part)[end].x, (*expected)[end].x, 1e-9) << c.what << ", end " << end;
                EXPECT_NEAR((*part)[end].y, (*expected)[end].y, 1e-9) << c.what << ", end " << end;
            }
        }
    }
}
