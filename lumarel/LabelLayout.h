#pragma once
// Labels of the sketches and pages kept apart: along a line of labels (the calculation points under a
// figure, the altitudes beside the soil column) and among what a figure draws (the marks of the
// settlement-time curves), with the note of a page that leaves some out for want of room.
#include "platform/gfx/DeviceContext.h"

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
    // Whether `cell` lies within `room`, no other cell overlaps it and no stroke runs into it further
    // than a unit (the letters' own margin).
    bool Clear(const platform::Rect& cell, const platform::Rect& room) const;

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

// The note of a sketch or page that leaves `count` labels out for want of room, from its language
// text; empty for none.
std::string LabelsLeftOutNote(int count);

}  // namespace lumarel
