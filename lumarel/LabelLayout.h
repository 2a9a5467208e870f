#pragma once
// Labels of the sketches and pages kept apart: along a line of labels (the calculation points under a
// figure, the altitudes beside the soil column) and among what a figure draws (the marks of the
// settlement-time curves), with the note of a page that leaves some out for want of room.
#include "platform/gfx/DeviceContext.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lumarel {

// A label's extent along a line of labels: its start where it would stand on its own, its length,
// and the start SpreadApart gives it.
struct LabelSpan {
    int wanted = 0;
    int length = 0;
    int start = 0;
};

// Moves the labels, in their order (wanted starts rising), at least `gap` apart, each as near its
// wanted start as the others allow: pushed on past the one before it, back within `last` (the end
// of the room), then within `first`. False when they need more room than first to last: they are
// then laid from `first` on, and run past `last`.
bool SpreadApart(std::vector<LabelSpan>& spans, int first, int last, int gap);

// What a label placed on a figure keeps clear of: the strokes drawn there and the cells of the
// labels placed before it.
class LabelObstacles {
public:
    void AddStroke(platform::Point from, platform::Point to) { strokes_.push_back({from, to}); }
    void AddPolyline(const std::vector<platform::Point>& points);
    void AddCell(const platform::Rect& cell) { cells_.push_back(cell); }
    // Whether `cell` lies within `room`, no other cell overlaps it (none stands beside it on its line
    // less than a blank, 3 units, away) and no stroke runs into it further than a unit (the letters' own
    // margin).
    bool Clear(const platform::Rect& cell, const platform::Rect& room) const;
    // Whether the stroke from `from` to `to` (a leader) passes through no label's cell.
    bool StrokeClear(platform::Point from, platform::Point to) const;

private:
    struct Stroke {
        platform::Point from, to;
    };
    std::vector<Stroke> strokes_;
    std::vector<platform::Rect> cells_;
};

// The cell of `text` in the selected font drawn at `at` with the alignment `align` (left, centre or
// right; top or bottom).
platform::Rect TextCell(platform::DeviceContext& dc, const std::string& text, platform::Point at, unsigned align);

// Where a label stands: its reference point and alignment, its cell, and the leader that ties it to the
// place it was given when it stands away from it.
struct LabelPlace {
    platform::Point at;
    unsigned align = 0;
    platform::Rect cell;
    std::optional<std::pair<platform::Point, platform::Point>> leader;
};

// Where `text`, in the selected font, stands within `room` clear of `obstacles`: at the first of `places`
// (reference point and alignment) where its cell is clear; else, where none is, at the nearest of the
// first `movable` of them moved up, down, left or right by `step`, twice as far, ... up to `reach` units,
// whose leader (from the cell's point nearest `anchor`, a unit off the cell, to `anchor`: what the label
// names, a point on its line; the place itself when none is given) passes through no label. Nothing when
// there is no such place: the label is left out.
std::optional<LabelPlace> PlaceLabel(platform::DeviceContext& dc, const LabelObstacles& obstacles, const std::string& text,
                                     const std::vector<std::pair<platform::Point, unsigned>>& places, const platform::Rect& room,
                                     std::size_t movable, int step, int reach,
                                     std::optional<platform::Point> anchor = std::nullopt);

// The note of a sketch or page that leaves `count` labels out for want of room, from its language
// text; empty for none.
std::string LabelsLeftOutNote(int count);

}  // namespace lumarel
