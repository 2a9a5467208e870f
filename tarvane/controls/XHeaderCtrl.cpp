/*
 * Paints the list's column header and turns presses on it into column clicks. Titles, alignments
 * and check states are read from the list's model and widths from the list on each paint, so
 * nothing about the columns is stored here. Painting and hit testing both walk the columns from
 * minus the scroll offset, and must go on doing so for a click to hit the column drawn under it.
 */
#include "tarvane/controls/XHeaderCtrl.h"

#include <QMouseEvent>
#include <QPainter>

#include "tarvane/controls/CellGeometry.h"
#include "tarvane/controls/CheckBoxGlyph.h"
#include "tarvane/controls/XListCtrl.h"

CXHeaderCtrl::CXHeaderCtrl(CXListCtrl* list) : QWidget(list), list(list)
{
    textColour = palette().color(QPalette::ButtonText);
}

QSize CXHeaderCtrl::sizeHint() const
{
    // The list's UpdateLayout takes only the height from here; the header's width follows the
    // viewport.
    return QSize(200, fontMetrics().height() + 8);
}

// Adds up the widths from the scrolled left edge. With an offset of 30 and widths 100 and 50,
// column 0 covers x from -30 to 69 and column 1 from 70 to 119, while 120 gives -1.
int CXHeaderCtrl::ColumnAt(int x) const
{
    int left = -offset;
    for (int c = 0; c < list->GetColumns(); ++c) {
        const int w = list->GetColumnWidth(c);
        if (x >= left && x < left + w)
            return c;
        left += w;
    }
    return -1;
}

void CXHeaderCtrl::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QPalette& pal = palette();
    const QColor face = pal.color(QPalette::Button);
    const QColor light = pal.color(QPalette::Light);
    const QColor shadow = pal.color(QPalette::Mid);
    p.fillRect(rect(), face);
    const QRect clip = event->rect();
    int left = -offset;
    int total = 0;
    const int count = list->GetColumns();
    for (int c = 0; c < count; ++c) {
        const controls::ListColumn& column = list->Model().Column(c);
        const int w = list->GetColumnWidth(c);
        QRect item(left, 0, w, height());
        // Columns outside the repainted area are skipped, but their widths still count below, for
        // the positions of later columns and for the frame.
        if (item.right() >= clip.left() && item.left() <= clip.right()) {
            QRect inner = item.adjusted(margin, 0, -margin, 0);
            // The check box of a column of check boxes: 1 unchecked, 2 checked.
            if (column.headerCheckState != 0 && inner.width() > 0) {
                const int side = controls::kHeaderCheckBoxSide;
                const QRect box(inner.left(), inner.top() + (inner.height() - side) / 2, side, side);
                controls::DrawCheckBoxGlyph(p, box, column.headerCheckState == 2, pal.color(QPalette::Base),
                                            controls::ToQColor(controls::kCheckMark));
                // The title starts after the check box and one more margin, so elision works with
                // the width that is left.
                inner.setLeft(inner.left() + side + margin);
            }
            if (inner.width() > 0 && !column.title.empty()) {
                int align = Qt::AlignLeft;
                const int mode = alignmentOverride >= 0 ? alignmentOverride
                                 : column.alignment == controls::ColumnAlignment::Centre ? 1
                                 : column.alignment == controls::ColumnAlignment::Right  ? 2
                                                                                          : 0;
                align = mode == 1 ? Qt::AlignHCenter : mode == 2 ? Qt::AlignRight : Qt::AlignLeft;
                p.setPen(textColour);
                p.drawText(inner, align | Qt::AlignVCenter | Qt::TextSingleLine,
                           fontMetrics().elidedText(QString::fromStdString(column.title), Qt::ElideRight,
                                                    inner.width()));
            }
            // An etched divider is a dark line on this column's last pixel and a light one on the
            // next column's first. The face is filled once before the loop, so drawing the next
            // column does not wipe the light line. The last column has none, as the frame closes
            // it.
            if (c != count - 1 && dividers) {
                const int right = item.left() + w;
                p.setPen(shadow);
                p.drawLine(right - 1, 2, right - 1, height() - 3);
                p.setPen(light);
                p.drawLine(right, 2, right, height() - 3);
            }
        }
        left += w;
        total += w;
    }
    if (total > 0) {
        const QRect r(-offset, 0, total, height());
        p.setPen(light);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(shadow);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
}

void CXHeaderCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const int column = ColumnAt(event->pos().x());
        if (column >= 0)
            list->OnColumnClick(column);
    }
    QWidget::mousePressEvent(event);
}

void CXHeaderCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the second press of a quick pair as a double click, so without this a fast
    // second click would be lost.
    mousePressEvent(event); // a double click is a second click
}
