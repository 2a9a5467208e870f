#pragma once
// CXHeaderCtrl: the column header of CXListCtrl. It paints itself whole: the face, every column's
// check box (when the column shows one) and text, etched dividers and a 3-D frame around the used
// width. A click on a column tells the list (which toggles the column's check boxes); a double
// click counts as a second click.

#include <QColor>
#include <QWidget>

class CXListCtrl;

class CXHeaderCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CXHeaderCtrl(CXListCtrl* list);

    // -1: each column's own alignment; else 0 left, 1 centre, 2 right for every column.
    void SetAlignment(int alignment) { alignmentOverride = alignment; update(); }
    void SetTextColor(const QColor& colour) { textColour = colour; update(); }
    void SetDividers(bool on) { dividers = on; update(); }
    int GetSpacing() const { return margin; }
    int HorizontalOffset() const { return offset; }
    void SetHorizontalOffset(int x) { offset = x; update(); }
    int ColumnAt(int x) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    CXListCtrl* list;
    int alignmentOverride = -1;
    QColor textColour;
    bool dividers = true;
    int margin = 6; // inset of an item's content, and the gap after its check box
    int offset = 0; // horizontal scroll of the list
};
