#pragma once
// CDropWnd: the drop-down window of CAdvComboBox, a pop-up placed under (or above) the combo with
// the item list (CDropListBox), its own scroll bar (CDropScrollBar) and a size grip with which
// the list can be made wider and taller (never narrower than the combo nor more than 100 pixels
// beyond its first size). The selection follows the mouse; a release over an enabled row chooses
// it; a press outside, or the application losing the focus, closes the list.

#include <QScrollBar>
#include <QWidget>

#include <vector>

#include "tarvane/controls/ComboRules.h"

class CAdvComboBox;
class CDropScrollBar;

class CDropListBox : public QWidget {
    Q_OBJECT
public:
    CDropListBox(CAdvComboBox* combo, const std::vector<AdvComboItem>* items, QWidget* parent);

    int RowHeight() const;
    int GetCurSel() const { return selection; }
    // Selects a row, stepping over disabled rows; returns the selection or -1.
    int SetSel(int index);
    int GetTopIndex() const { return top; }
    void SetTopIdx(int index, bool syncScrollBar);
    int GetVisibleCount() const;
    int GetBottomIndex() const { return top + GetVisibleCount(); }
    int GetCount() const { return static_cast<int>(items->size()); }
    void SetScrollBar(CDropScrollBar* bar) { scrollBar = bar; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int RowAt(int y) const;
    CAdvComboBox* combo;
    const std::vector<AdvComboItem>* items;
    CDropScrollBar* scrollBar = nullptr;
    int selection = -1;
    int top = 0;
};

class CDropScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit CDropScrollBar(QWidget* parent);
    void SetListBox(CDropListBox* list);

private:
    CDropListBox* listBox = nullptr;
};

class CDropWnd : public QWidget {
    Q_OBJECT
public:
    // Placed and shown at once, under or above `combo` (its window rectangle on the screen).
    CDropWnd(CAdvComboBox* combo, const std::vector<AdvComboItem>& items);
    // Shows the window. Apart from the construction: showing it takes the keyboard from the combo,
    // which must know its drop window by then, or it takes that for a loss of focus and closes.
    void Open();

    CDropListBox* ListBox() const { return listBox; }
    CDropScrollBar* ScrollBar() const { return scrollBar; }
    const controls::DropPlacement& Placement() const { return placement; }
    // Closed by the combo: hiding then sends no close request back.
    void CloseQuietly();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QRect GripRect() const;
    CAdvComboBox* combo;
    std::vector<AdvComboItem> items;
    CDropListBox* listBox = nullptr;
    CDropScrollBar* scrollBar = nullptr;
    controls::DropPlacement placement;
    bool resizing = false;
    QPoint dragOffset;
    bool closing = false;
};
