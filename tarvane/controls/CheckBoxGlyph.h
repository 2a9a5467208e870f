#pragma once
// The check-box glyph the header, the list cells and the check-box editor share: a box filled with
// the window colour, framed in RGB(51, 102, 153), with a seven-stroke green check mark.

#include <QColor>
#include <QRect>

#include "platform/gfx/Colour.h"

class QPainter;

namespace controls {

// Draws the glyph in `box` (its side is the box's height); the mark in `markColour` when checked.
void DrawCheckBoxGlyph(QPainter& painter, const QRect& box, bool checked, const QColor& window,
                       const QColor& markColour);

QColor ToQColor(const platform::Colour& c);

} // namespace controls
