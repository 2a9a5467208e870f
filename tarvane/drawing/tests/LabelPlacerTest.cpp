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
