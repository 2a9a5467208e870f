#pragma once

// Curves and charts refer to pens and fonts by their index in the process-wide pen and font tables;
// only the drawing layer turns an index into a real pen or font. The tables own them for the whole run.
using PenRef = int;
using FontRef = int;

inline constexpr PenRef kCurveDefaultPen = 12;      // solid, 1 pixel, (190, 30, 30)
inline constexpr PenRef kReferenceLinePen = 13;     // the two reference lines of a chart
inline constexpr PenRef kMarkerDefaultPen = 15;     // a marker without a pen of its own
inline constexpr FontRef kMarkerDefaultFont = 9;    // a marker label without a font of its own
