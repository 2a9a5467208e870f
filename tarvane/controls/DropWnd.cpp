/*
 * Shows a combo's items in a pop-up made of a list box, a scroll bar and a size grip. The
 * constructor places the window from the combo's screen position, and Open shows it and sets up
 * the scroll bar again. Pointer moves change the selection inside the list only; a mouse release
 * posts the chosen row and then the close to the combo. Keys and the wheel go straight to the
 * combo. Hiding from outside is reported back to the combo, while CloseQuietly hides without a
 * report.
 */
#include "tarvane/controls/DropWnd.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include "tarvane/controls/AdvComboBox.h"

namespace {

int ScrollExtent(const QWidget* w)
{
    return w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w);
}

// Runs `action` on the combo later, as a posted message would, unless the combo is gone by then.
template <typename Action>
void PostToCombo(CAdvComboBox* combo, Action action)
{
    QTimer::singleShot(0, combo, [combo, action]() { action(combo); });
}

} // namespace

// ----- CDropListBox

CDropListBox::CDropListBox(CAdvComboBox* combo, const std::vector<AdvComboItem>* items, QWidget* parent)
    : QWidget(parent), combo(combo), items(items)
{
    // Move events must arrive with no button held, so that the selection follows the pointer.
    setMouseTracking(true);
    // Row height comes from this font, and the window measures the widest text in the combo's
    // font, so the two must match.
    setFont(combo->font());
    setFocusPolicy(Qt::NoFocus);
}

int CDropListBox::RowHeight() const
{
    return fontMetrics().height() + 2;
}

int CDropListBox::GetVisibleCount() const
{
    // Whole rows only; a row cut off at the bottom is painted but not counted.
    return height() / RowHeight();
}

int CDropListBox::RowAt(int y) const
{
    // Can lie past the last item when the list is taller than its rows, so callers compare it with
    // GetCount(). With top 3 and rows of 18, y = 40 gives 3 + 2 = 5.
    return y < 0 ? -1 : top + y / RowHeight();
}

// Returns the row really selected, which may differ from the index asked for because disabled rows
// are stepped over. When no row can be selected the old selection stays: the result is the index
// itself if it is inside the list, otherwise -1.
int CDropListBox::SetSel(int index)
{
    const int t = controls::DropStepSelection(*items, index, selection);
    if (t < 0 || t >= GetCount()) {
        if (index >= 0 && index < GetCount())
            return index; // a disabled row: nothing selected
        return -1;
    }
    selection = t;
    // Keep the selection in view.
    const int rows = std::max(GetVisibleCount(), 1);
    // Scrolls just far enough: with 5 rows and top 0, selecting row 7 makes the top 7 - 5 + 1 = 3.
    if (selection < top)
        SetTopIdx(selection, true);
    else if (selection >= top + rows)
        SetTopIdx(selection - rows + 1, true);
    else if (scrollBar)
        scrollBar->setValue(top);
    update();
    return selection;
}

void CDropListBox::SetTopIdx(int index, bool syncScrollBar)
{
    // The last item may become the top row. The inner max keeps the upper bound at 0 for an empty
    // list.
    top = std::clamp(index, 0, std::max(GetCount() - 1, 0));
    if (syncScrollBar && scrollBar) {
        // Without the blocker the bar's valueChanged would call back into SetTopIdx. When the bar
        // itself started the scroll, syncScrollBar is false and its value is left alone.
        const QSignalBlocker block(scrollBar);
        scrollBar->setValue(top);
    }
    update();
}

void CDropListBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Base));
    const int h = RowHeight();
    // Goes on while a row starts inside the widget, so the last one drawn may be cut off.
    for (int row = top, y = 0; row < GetCount() && y < height(); ++row, y += h) {
        const AdvComboItem& item = (*items)[static_cast<std::size_t>(row)];
        const QRect r(0, y, width(), h);
        if (row == selection) {
            p.fillRect(r, pal.color(QPalette::Highlight));
            p.setPen(pal.color(QPalette::HighlightedText));
        } else {
            p.setPen(item.disabled ? pal.color(QPalette::Disabled, QPalette::Text) : pal.color(QPalette::Text));
        }
        p.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   QString::fromStdString(item.text));
    }
}

void CDropListBox::mouseMoveEvent(QMouseEvent* event)
{
    if (rect().contains(event->pos())) {
        const int row = RowAt(event->pos().y());
        // Disabled rows are filtered out here because SetSel would step past them to a row the
        // pointer is not on.
        if (row >= 0 && row < GetCount() && row != selection && !(*items)[static_cast<std::size_t>(row)].disabled)
            SetSel(row);
    }
    QWidget::mouseMoveEvent(event);
}

void CDropListBox::mouseReleaseEvent(QMouseEvent* event)
{
    const int row = rect().contains(event->pos()) ? RowAt(event->pos().y()) : -1;
    if (row >= 0 && row < GetCount() && (*items)[static_cast<std::size_t>(row)].disabled)
        return; // a disabled row neither chooses nor closes
    // The row clicked is the one chosen, also when no move of the pointer over it came first.
    if (row >= 0 && row < GetCount() && row != selection)
        SetSel(row);
    if (selection >= 0) {
        if ((*items)[static_cast<std::size_t>(selection)].disabled)
            return;
        // Copied by value, as the posted call runs after this handler has returned and must not
        // depend on the list box. With no selection only the close is posted.
        const int chosen = selection;
        PostToCombo(combo, [chosen](CAdvComboBox* c) { c->SelectFromDrop(chosen); });
    }
    PostToCombo(combo, [](CAdvComboBox* c) { c->CloseDrop(); });
}

void CDropListBox::wheelEvent(QWheelEvent* event)
{
    // The combo decides what a notch does; accepting the event keeps it from travelling on to the
    // parent window.
    combo->Wheel(event->angleDelta().y());
    event->accept();
}

// ----- CDropScrollBar

CDropScrollBar::CDropScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void CDropScrollBar::SetListBox(CDropListBox* list)
{
    listBox = list;
    list->SetScrollBar(this);
    // Each scroll bar value is the index of a top row, so the range ends at the last item and is 0
    // to 0 for an empty list.
    setRange(0, std::max(list->GetCount() - 1, 0));
    setPageStep(std::max(list->GetBottomIndex() - list->GetTopIndex(), 1));
    setValue(0);
    connect(this, &QScrollBar::valueChanged, this, [this](int value) {
        if (listBox)
            listBox->SetTopIdx(value, false);
    });
}

// ----- CDropWnd

CDropWnd::CDropWnd(CAdvComboBox* combo, const std::vector<AdvComboItem>& itemList)
    : QWidget(combo, Qt::Popup), combo(combo), items(itemList)
{
    // Closing merely hides the window; as a child of the combo it is deleted with the combo at the
    // latest.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFont(combo->font());
    setMouseTracking(true);
    listBox = new CDropListBox(combo, &items, this);
    scrollBar = new CDropScrollBar(this);

    const QRect comboRect(combo->mapToGlobal(QPoint(0, 0)), combo->size());
    const QScreen* screen = combo->screen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    controls::DropPlacementInput in;
    // Built from left plus width, because QRect::right() is one pixel less than the exclusive edge
    // the placement works with.
    in.combo = {comboRect.left(), comboRect.top(), comboRect.left() + comboRect.width(),
                comboRect.top() + comboRect.height()};
    in.rowHeight = listBox->RowHeight();
    in.itemCount = static_cast<int>(items.size());
    in.maxRows = combo->GetMaxVisibleItems();
    in.minRowsBelow = combo->GetMinVisibleItems();
    const QFontMetrics metrics(combo->font());
    for (const auto& item : items)
        in.widestText = std::max(in.widestText, metrics.horizontalAdvance(QString::fromStdString(item.text)));
    // This is the screen's right edge in global coordinates, not its width: a 1920 wide screen
    // starting at 1920 gives 3840.
    in.screenWidth = screenRect.right() + 1;
    in.screenHeight = screenRect.bottom() + 1;
    in.scrollBarWidth = ScrollExtent(this);
    in.scrollBarHeight = ScrollExtent(this);
    placement = controls::PlaceDropWindow(in);
    setGeometry(placement.rect.left, placement.rect.top, placement.rect.width(), placement.rect.height());
    scrollBar->SetListBox(listBox);
}

void CDropWnd::Open()
{
    // Showing delivers the pending resize event, which gives the list box its size, so it has to
    // come before the page step is worked out.
    show();
    scrollBar->SetListBox(listBox); // the page follows the list's real height
}

QRect CDropWnd::GripRect() const
{
    const int e = ScrollExtent(this);
    // A square as wide as the scroll bar: in a window of 200 by 150 with an extent of 17 it starts
    // at (183, 133).
    return QRect(width() - e, height() - e, e, e);
}

void CDropWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int e = ScrollExtent(this);
    // The one-pixel inset keeps the frame drawn by paintEvent visible. The scroll bar also stops
    // one extent short of the bottom, leaving the corner free for the grip.
    listBox->setGeometry(QRect(0, 0, width() - e, height()).adjusted(1, 1, -1, -1));
    scrollBar->setGeometry(QRect(width() - e, 0, e, height() - e).adjusted(1, 1, -1, -1));
    // The number of visible rows changes with the height, so the page step is renewed on every
    // resize.
    scrollBar->setPageStep(std::max(listBox->GetBottomIndex() - listBox->GetTopIndex(), 1));
}

void CDropWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::Shadow));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // The size grip: three diagonal pairs of lines in the bottom-right corner.
    const QRect grip = GripRect().adjusted(1, 1, -1, -1);
    // Runs for k = 3, 7 and 11, each time a light line with a darker one beside it.
    for (int k = 3; k <= 11; k += 4) {
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(grip.right() - k, grip.bottom(), grip.right(), grip.bottom() - k);
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(grip.right() - k + 1, grip.bottom(), grip.right(), grip.bottom() - k + 1);
    }
}

void CDropWnd::mousePressEvent(QMouseEvent* event)
{
    if (GripRect().contains(event->pos())) {
        resizing = true;
        // Distance from the press to the window's far corner. Pressed at x = 190 in a width of 200
        // it is 10, so dragging to x = 230 asks for 240, which DropResize then limits.
        dragOffset = QPoint(width() - event->pos().x(), height() - event->pos().y());
        return;
    }
    QWidget::mousePressEvent(event); // a press outside closes the pop-up
}

void CDropWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (resizing) {
        const int e = ScrollExtent(this);
        const platform::Size size = controls::DropResize(event->pos().x(), event->pos().y(), dragOffset.x(),
                                                         dragOffset.y(), combo->width(), placement, e, e);
        resize(size.width, size.height);
        return;
    }
    // Works without a button held because mouse tracking is on. During a drag the return above
    // leaves the cursor as it is.
    setCursor(GripRect().contains(event->pos()) ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void CDropWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (resizing) {
        resizing = false;
        listBox->update();
    }
    QWidget::mouseReleaseEvent(event);
}

void CDropWnd::keyPressEvent(QKeyEvent* event)
{
    // The pop-up holds the keyboard while open: its keys are the combo's.
    if (!combo->HandleKey(event->key(), event->modifiers()))
        QWidget::keyPressEvent(event);
}

void CDropWnd::CloseQuietly()
{
    // Must be set before hide(), which runs hideEvent at once; otherwise the combo would be told
    // of a close it asked for itself.
    closing = true;
    hide();
}

void CDropWnd::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!closing) {
        // Closed from outside (a press elsewhere, another application activated): tell the combo.
        closing = true;
        // The check is made when the posted call runs, as the combo may have closed its drop in
        // the meantime.
        PostToCombo(combo, [](CAdvComboBox* c) {
            if (c->IsDropped())
                c->CloseDrop();
        });
    }
}
