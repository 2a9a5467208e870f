/*
 * Paints the check box in layers: background, four border edges, then the mark on top. The strokes
 * are placed from the box's top-left corner, so the mark does not scale with the box.
 */
#include "tarvane/controls/CheckBoxGlyph.h"

#include <QPainter>

#include "tarvane/controls/CellGeometry.h"

namespace controls {

QColor ToQColor(const platform::Colour& c)
{
    return QColor(c.red, c.green, c.blue, c.alpha);
}

void DrawCheckBoxGlyph(QPainter& painter, const QRect& box, bool checked, const QColor& window,
                       const QColor& markColour)
{
    // The pen and render hint changed below are put back by restore(), for the caller's sake.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(box, window);
    painter.setPen(Qt::NoPen);
    const QColor frame = ToQColor(kCheckBoxFrame);
    // A one-pixel border inside the box, as a frame brush draws it.
    painter.fillRect(QRect(box.left(), box.top(), box.width(), 1), frame);
    // QRect's bottom() and right() are the last pixels inside the box, hence no minus one.
    painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), frame);
    painter.fillRect(QRect(box.left(), box.top(), 1, box.height()), frame);
    painter.fillRect(QRect(box.right(), box.top(), 1, box.height()), frame);
    if (checked) {
        for (const CheckStroke& s : CheckMarkStrokes(box.left(), box.top()))
            painter.fillRect(QRect(s.x, s.top, 1, 3), markColour);
    }
    painter.restore();
}

} // namespace controls
