#pragma once

// What a drawing of the data sketch shows in its plot, read back from the recorded calls: the texts
// that stand in the plot, the strokes of its curves and level lines, and the faults a reader would see
// (two texts on each other, a curve or level line through a text).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/RecordingDC.h"
#include "tarvane/drawing/TableStylos.h"

namespace plotlabels {

struct Plot {
    int left, top, right, bottom;
};

// The texts whose cell reaches into the plot.
inline std::vector<platform::DrawnText> TextsIn(const platform::RecordingDC& dc, const Plot& plot)
{
    std::vector<platform::DrawnText> out;
    for (const platform::DrawnText& t : dc.texts())
        if (!t.text.empty() && t.cell.left < plot.right && plot.left < t.cell.right && t.cell.top < plot.bottom &&
            plot.top < t.cell.bottom)
            out.push_back(t);
    return out;
}

// The strokes a text must not stand on: the curves (the pens of the sounding's series, of the improved
// values and of the second sounding, with their markers' outlines) and the level lines across the plot.
inline std::vector<platform::DrawnSegment> CurvesAndLevels(const platform::RecordingDC& dc)
{
    std::vector<platform::Pen> curves;
    for (const int entry : {4, 5, 6, 8, 9, 11, 29, 30, 31})
        curves.push_back(g_TableStylos.m_pens[static_cast<std::size_t>(entry)]);
    const platform::Pen level = g_TableStylos.m_pens[16];
    std::vector<platform::DrawnSegment> out;
    for (const platform::DrawnSegment& s : dc.segments()) {
        const bool curve = std::find(curves.begin(), curves.end(), s.pen) != curves.end();
        const bool across = s.pen == level && s.from.y == s.to.y; // not the value grid, which runs down
        if (curve || across)
            out.push_back(s);
    }
    return out;
}

// Whether the segment runs through the inside of the cell: a point of it, every tenth of a unit,
// strictly inside.
inline bool Through(const platform::DrawnSegment& s, const platform::Rect& cell)
{
    const double dx = s.to.x - s.from.x, dy = s.to.y - s.from.y;
    const int steps = std::max(1, static_cast<int>(10 * std::max(std::abs(dx), std::abs(dy))));
    for (int k = 0; k <= steps; ++k) {
        const double x = s.from.x + dx * k / steps, y = s.from.y + dy * k / steps;
        if (x > cell.left && x < cell.right && y > cell.top && y < cell.bottom)
            return true;
    }
    return false;
}

inline bool Meet(const platform::Rect& a, const platform::Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Every fault of the plot, one line each ("texts 0.35 and 0.362 overlap", "curve through 2.8"); empty
// when there is none.
inline std::vector<std::string> Faults(const platform::RecordingDC& dc, const Plot& plot)
{
    std::vector<std::string> faults;
    const std::vector<platform::DrawnText> texts = TextsIn(dc, plot);
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (Meet(texts[i].cell, texts[j].cell))
                faults.push_back("texts \"" + texts[i].text + "\" and \"" + texts[j].text + "\" overlap at " +
                                 std::to_string(texts[i].cell.left) + "," + std::to_string(texts[i].cell.top));
    const std::vector<platform::DrawnSegment> strokes = CurvesAndLevels(dc);
    for (const platform::DrawnText& t : texts)
        for (const platform::DrawnSegment& s : strokes)
            if (Through(s, t.cell)) {
                faults.push_back("stroke (" + std::to_string(s.from.x) + "," + std::to_string(s.from.y) + ")-(" +
                                 std::to_string(s.to.x) + "," + std::to_string(s.to.y) + ") through \"" + t.text + "\"");
                break;
            }
    return faults;
}

// The width of a blank in a text's font on the recording device (each letter as wide as the next).
inline int BlankOf(const platform::DrawnText& t)
{
    const int letters = std::max<int>(1, static_cast<int>(t.shown.empty() ? t.text.size() : t.shown.size()));
    return std::max(1, (t.cell.right - t.cell.left) / letters);
}

// Texts of different colours side by side on one line (their heights overlapping) closer than a blank of
// the narrower font, which a reader takes for one word ("11" and "5.5" read "115.5"), one line each.
inline std::vector<std::string> RunTogether(const std::vector<platform::DrawnText>& texts)
{
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const platform::DrawnText &a = texts[i], &b = texts[j];
            if (a.colour == b.colour || a.text.empty() || b.text.empty())
                continue;
            if (!(a.cell.top < b.cell.bottom && b.cell.top < a.cell.bottom))
                continue;
            const int gap = std::max(b.cell.left - a.cell.right, a.cell.left - b.cell.right);
            if (gap < std::min(BlankOf(a), BlankOf(b)))
                faults.push_back("\"" + a.text + "\" and \"" + b.text + "\" " + std::to_string(gap) + " apart at " +
                                 std::to_string(a.cell.left) + "," + std::to_string(a.cell.top));
        }
    return faults;
}

// Whether a text `text` names the point: its cell within `reach` units of it, or further off and tied to
// it by a line that starts at the point (within a unit) and ends on the cell's edge (within a unit).
inline bool Labelled(const platform::RecordingDC& dc, const std::string& text, platform::Point at, int reach)
{
    const auto away = [](const platform::Rect& cell, double x, double y) {
        const double dx = std::max({0.0, cell.left - x, x - cell.right});
        const double dy = std::max({0.0, cell.top - y, y - cell.bottom});
        return std::sqrt(dx * dx + dy * dy);
    };
    const std::vector<platform::DrawnSegment> lines = dc.segments();
    for (const platform::DrawnText& t : dc.texts()) {
        if (t.text != text)
            continue;
        if (away(t.cell, at.x, at.y) <= reach)
            return true;
        for (const platform::DrawnSegment& s : lines)
            for (const auto& [start, end] : {std::pair{s.from, s.to}, std::pair{s.to, s.from}})
                if (std::hypot(start.x - at.x, start.y - at.y) <= 1.0 && away(t.cell, end.x, end.y) <= 1.0)
                    return true;
    }
    return false;
}

} // namespace plotlabels
