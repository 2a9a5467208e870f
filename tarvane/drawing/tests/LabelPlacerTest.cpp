#include <gtest/gtest.h>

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
