#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/gfx/Geometry.h"

// The part of the stroke from a to b that lies in a box, its ends in the stroke's direction, or nothing:
// the stroke's parameter range within each of the box's four half-planes, clipped in turn. With the
// box's sides excluded (the placer's question: does a stroke pass through a label?) a stroke along a
// side, through a corner alone or ending on a side from outside is in no part of it; with them included
// (what a device draws within a clip) it is, down to a point.
enum class BoxSides { Excluded, Included };
std::optional<std::array<platform::PointF, 2>> StrokeInBox(platform::PointF a, platform::PointF b,
                                                           const platform::RectF& box, BoxSides sides);

// Where the labels of a chart stand: the result pages' curve charts and the soundings of the data
// sketch place theirs with it.
//
// A label names a line or a point of the chart (its anchor, a segment, of no length for a point): it
// stands inside the room (the plot less a margin that clears its graduation ticks), where no stroke drawn
// in the plot passes (curve, marker, level or projection line, zero line, leader), no other label lies
// and no box that the chart keeps for itself (a marker, a text the chart writes at a place of its own).
// Of the places so clear, it takes the nearest its anchor, then the nearest the place it would take on an
// empty chart.
//
// A label that must show (Place) may stand further than a label's height from its anchor, tied to it by
// a leader that passes through no label; with no clear place within reach of its anchor it takes its own
// place, over what is there rather than left out. A leader takes a path that crosses no stroke where one
// is in reach, and passes over strokes only where none is. A label that shows only where there is room
// (PlaceIfClear) stands within the reach it is given, against its anchor or, where it may, tied by a
// leader; or not at all. A label that says what one already says of a like anchor (the probability 50 %
// of both laws, at one point) is not written again.
//
// Every stroke and kept box is given before the first label that must stay off it.
class LabelPlacer {
public:
    struct Placed {
        platform::Rect box;
        std::optional<std::pair<platform::Point, platform::Point>> leader;
        bool clear = true; // false: a label that must show at its own place, over what is there
    };
    // Whether a label may stand in a box, untied or tied to its anchor by a leader (none: anywhere clear).
    // A box where it may not stand untied, it takes only tied, where leaders are allowed.
    using Allowed = std::function<bool(const platform::Rect& box, bool tied)>;

    // Of the places equally near the anchor, one `levelCost` times as far up or down from the label's own
    // place as another is sideways counts as far: a plot against depth keeps a value on its point's level
    // rather than above or below it.
    explicit LabelPlacer(const platform::Rect& room, int levelCost = 1);

    const platform::Rect& Room() const { return room_; }

    // Texts side by side on one line (their heights overlapping) stand at least `blank` units apart, so
    // that two numbers never read as one ("11" and "5.5" as "115.5"): a label keeps that much off every
    // label of another curve and every kept text (not a point's marker) on its line, and a label tied by
    // a leader off every text on its line; labels of one curve beside their own points, which follow each
    // other down it, and texts above or below one another keep a unit apart.
    // Set it before the first label; 0 (the default) keeps only the unit.
    void KeepTextsApart(int blank) { blank_ = std::max(0, blank); }
    // The curve whose points the labels placed from now on name (none, a negative number: a text of the
    // chart's own, apart from every other).
    void NameCurve(int curve) { curve_ = curve; }

    void AddStroke(platform::Point a, platform::Point b);
    // A box labels keep a unit off: a text the chart writes at a place of its own, or a `mark` (a point's
    // marker), which a leader may pass over as it may a curve.
    void AddKeptBox(const platform::Rect& box, bool mark = false);

    // A label of the given size (its place on an empty chart is `preferred`, the top-left corner) that
    // must show, within `reach` of its anchor. Nothing when it says again what a label of a like anchor
    // says.
    std::optional<Placed> Place(const std::string& text, platform::Size size, platform::Point preferred,
                                platform::Point from, platform::Point to, const Allowed& allowed = {}, int reach = kReach);
    // A text the chart writes at a place of its own (`own`, the top-left corner), which must show: there
    // where it stands clear inside the room, else as Place puts it.
    std::optional<Placed> PlaceAtOwnPlace(const std::string& text, platform::Size size, platform::Point own,
                                          platform::Point from, platform::Point to, int reach = kReach);
    // A label that shows only where it stands clear no further than `reach` units from its anchor:
    // against it, or with `leader` further than a label's height from it, tied by a leader. Nothing when
    // there is no such place, or it says again what a label of a like anchor says.
    std::optional<Placed> PlaceIfClear(const std::string& text, platform::Size size, platform::Point preferred,
                                       platform::Point from, platform::Point to, int reach, bool leader = false,
                                       const Allowed& allowed = {});

    static constexpr int kReach = 60; // the farthest a label that must show stands from its anchor, unless told

    // Whether a label placed says this text of a like anchor.
    bool SaysAgain(const std::string& text, platform::Point from, platform::Point to) const;
    // Whether a box inside the room stands clear as a label must (of the strokes, labels and kept boxes):
    // for a picture that chooses its texts' places itself among a few, keeping each one taken
    // (AddKeptBox).
    bool StandsClear(const platform::Rect& box) const
    {
        return box.left >= room_.left && box.right <= room_.right && box.top >= room_.top && box.bottom <= room_.bottom && Clear(box);
    }

private:
    static constexpr int kStep = 3;      // units between two places tried
    static constexpr int kClearance = 2; // the least room between a label and a stroke
    static constexpr int kCell = 16;     // the side of a cell of the strokes' and boxes' index

    struct Stroke {
        platform::Point a, b;
        platform::Rect bounds;
    };
    struct Label {
        platform::Rect box;
        std::string text;
        platform::Point from, to;
        bool kept = false; // a box of the chart's own, not a label
        bool mark = false; // a kept box that leaders may cross
        int curve = -1;    // the curve it names; negative: none
    };

    // Files the last label or kept box under the cells it reaches.
    void File(const platform::Rect& box);
    // Whether `meets` holds for a label or kept box filed under a cell that `area` reaches.
    template <typename Visit>
    bool AnyBoxNear(const platform::Rect& area, Visit&& meets) const;
    // Whether `meets` holds for a stroke filed under a cell of the room that `area` reaches.
    template <typename Visit>
    bool AnyStrokeNear(const platform::Rect& area, Visit&& meets) const;
    // The clear place nearest the anchor within `reach` of it; beyond a label's height from the anchor
    // only with `leaders`, tied by a leader.
    std::optional<Placed> Search(platform::Size size, platform::Point preferred, platform::Point from, platform::Point to,
                                 int reach, bool leaders, const Allowed& allowed) const;
    void Take(const Placed& placed, const std::string& text, platform::Point from, platform::Point to);
    // Whether a label's box is clear, of the labels and kept boxes and of the strokes. Tied by a leader, it
    // keeps a blank off the labels of its own curve on its line too (which only the labels' part asks).
    bool Clear(const platform::Rect& box) const { return ClearOfLabels(box, false) && ClearOfStrokes(box); }
    bool ClearOfLabels(const platform::Rect& box, bool tied) const;
    bool ClearOfStrokes(const platform::Rect& box) const;
    std::pair<int, int> CellOf(int x, int y) const;
    bool LeaderClear(platform::Point a, platform::Point b) const;
    // Whether a leader from a (on its anchor) to b crosses a stroke that does not pass through a.
    bool LeaderCrossesStroke(platform::Point a, platform::Point b) const;

    platform::Rect room_;
    int levelCost_;
    int blank_ = 0;
    int curve_ = -1;
    int columns_, rows_;
    std::vector<std::vector<int>> cells_; // the strokes that reach each cell of the room, row by row
    std::vector<Stroke> strokes_;
    mutable std::vector<unsigned> seen_; // the last look at each stroke
    mutable unsigned visit_ = 0;
    std::vector<Label> labels_;
    std::vector<std::vector<int>> boxCells_; // the labels and kept boxes that reach each cell
    mutable std::vector<unsigned> boxSeen_;
    mutable unsigned boxVisit_ = 0;
    std::unordered_map<std::string, std::vector<int>> byText_; // the labels by their text
};
