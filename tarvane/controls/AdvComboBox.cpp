/*
 * Implements a self-painted Qt combo box, either with a line edit for free text or as a plain list
 * choice. While closed, wheel and arrow keys step the selection through SelectStep; Toggle creates
 * the drop window, SelectFromDrop takes a row from it and CloseDrop destroys it. The owner learns
 * of user actions through Notification with CBN_ codes, whose order matters. The selection lives
 * in curSel, currentText and the line edit, which the selecting methods update together. An open
 * list is tracked by both dropWindow and dropped.
 */
#include "tarvane/controls/AdvComboBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QTimer>

#include "tarvane/controls/DropWnd.h"

namespace {

// Used for the button and for the line edit's width, so the edit area ends where the button
// begins.
int ButtonWidth(const QWidget* w)
{
    return w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w);
}

QString ToQ(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

CAdvComboBox::CAdvComboBox(Style style, QWidget* parent) : QWidget(parent), style(style)
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events would arrive only while a mouse button is held, and hot could
    // not follow the pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    if (style == Style::DropDown) {
        editPart = new QLineEdit(this);
        editPart->setObjectName(QStringLiteral("CAdvComboEdit"));
        editPart->setFrame(false);
        // Mirrors typed text into currentText; the edit notifications are held back while a drop
        // window exists.
        connect(editPart, &QLineEdit::textChanged, this, [this](const QString& text) {
            currentText = text.toStdString();
            if (!dropWindow) {
                emit Notification(CBN_EDITUPDATE);
                emit Notification(CBN_EDITCHANGE);
            }
        });
        // Focus given to the combo lands in the line edit.
        setFocusProxy(editPart);
    }
}

CAdvComboBox::~CAdvComboBox()
{
    // DestroyDrop instead of CloseDrop, so that no notification is sent from a combo being
    // destroyed.
    DestroyDrop();
}

CDropWnd* CAdvComboBox::DropWindow() const
{
    return dropWindow;
}

int CAdvComboBox::AddString(const std::string& text)
{
    items.push_back({text});
    return GetCount() - 1;
}

int CAdvComboBox::FindStringExact(int start, const std::string& text) const
{
    return controls::FindStringExact(items, start, text);
}

// An index out of range, -1 included, gives an empty string, so callers need not check it first.
std::string CAdvComboBox::GetLBText(int index) const
{
    return index >= 0 && index < GetCount() ? items[static_cast<std::size_t>(index)].text : std::string();
}

// Looks the current text up instead of returning curSel, so typed text that equals an item counts
// as a selection. With duplicate items the result can differ from curSel.
int CAdvComboBox::GetCurSel() const
{
    return FindStringExact(-1, editPart ? editPart->text().toStdString() : currentText);
}

int CAdvComboBox::SetCurSel(int index)
{
    if (index == -1) {
        curSel = -1;
        currentText.clear();
        if (editPart)
            editPart->clear();
        update();
        return -1;
    }
    // With no items yet the index is only remembered and -1 returned. After SetCurSel(2) and three
    // AddString calls, paintEvent finds curSel 2 valid and shows the third item.
    if (items.empty()) {
        curSel = index;
        return -1;
    }
    if (index < 0 || index >= GetCount())
        return -1;
    curSel = index;
    currentText = items[static_cast<std::size_t>(index)].text;
    if (editPart) {
        // Unblocked, setText would fire textChanged and report a change made by code as if the
        // user had typed it.
        const QSignalBlocker block(editPart);
        editPart->setText(ToQ(currentText));
    }
    update();
    return index;
}

void CAdvComboBox::ResetContent()
{
    items.clear();
    currentText.clear();
    curSel = -1;
    setWindowTitle(QString());
    if (editPart)
        editPart->clear();
    update();
}

QRect CAdvComboBox::ButtonRect() const
{
    const QRect client = rect();
    // QRect::right() is the last pixel inside, hence the + 1. With a width of 100 and a 17 pixel
    // button, the left edge is 99 + 1 - 17 = 83 and the button covers 83 to 99.
    return QRect(QPoint(client.right() + 1 - ButtonWidth(this), client.top()), client.bottomRight());
}

void CAdvComboBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (editPart) {
        // Left of the button, inset by 2 pixels, one more at the left and two more at the top.
        QRect r(0, 0, width() - ButtonWidth(this), height());
        // At 100 by 24 with a 17 pixel button, the edit covers x 3 to 80 and y 4 to 21.
        r.adjust(3, 4, -2, -2);
        editPart->setGeometry(r);
    }
}

void CAdvComboBox::paintEvent(QPaintEvent*)
{
    // Gives a row that was stored before the items existed its text as soon as it becomes valid.
    if (curSel >= 0 && curSel < GetCount())
        currentText = items[static_cast<std::size_t>(curSel)].text;
    QPainter p(this);
    const QPalette& pal = palette();
    const bool enabled = isEnabled();
    const QRect client = rect();
    QRect button = ButtonRect();
    p.fillRect(client, enabled ? pal.color(QPalette::Base) : pal.color(QPalette::Button));

    // Classic look: a sunken double 3-D frame and a scroll-down button.
    auto frame3d = [&](QRect r, const QColor& topLeft, const QColor& bottomRight) {
        p.setPen(topLeft);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        // Drawn second, so the bottom left and top right corners take the bottomRight colour.
        p.setPen(bottomRight);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    };
    frame3d(client, pal.color(QPalette::Mid), pal.color(QPalette::Light));
    frame3d(client.adjusted(1, 1, -1, -1), pal.color(QPalette::Shadow), pal.color(QPalette::Midlight));
    // Moves the drawn button inside the two pixel frame: x 83 to 99 becomes 81 to 97. Mouse hits
    // are still tested against the unshifted ButtonRect.
    button.adjust(-2, 2, -2, -2);
    p.fillRect(button, pal.color(QPalette::Button));
    if (dropped) {
        p.setPen(pal.color(QPalette::Mid));
        // drawRect with a one pixel pen extends one pixel past the rectangle at the right and
        // bottom, hence the -1.
        p.drawRect(button.adjusted(0, 0, -1, -1));
    } else {
        frame3d(button, pal.color(QPalette::Light), pal.color(QPalette::Shadow));
    }
    const QPoint c = button.center() + (dropped ? QPoint(1, 1) : QPoint(0, 0));
    const QPolygon arrow({QPoint(c.x() - 3, c.y() - 1), QPoint(c.x() + 3, c.y() - 1), QPoint(c.x(), c.y() + 2)});
    p.setPen(enabled ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Mid));
    p.setBrush(p.pen().color());
    p.drawPolygon(arrow);
    p.setBrush(Qt::NoBrush);

    if (style == Style::DropDownList) {
        // For a client from x 0 to 99 and a button starting at 81, the width is 81 - 1 - 2 - 4 =
        // 74, so x runs from 4 to 77. The adjustment widens the filled area to 2 to 78, and the
        // text itself starts at 4 again.
        QRect text(client.left() + 4, client.top() + 3, button.left() - 1 - 2 - (client.left() + 4), client.height() - 6);
        text.adjust(-2, -2, 1, 2);
        const bool highlighted = focus && !dropped;
        if (highlighted) {
            p.fillRect(text, enabled ? pal.color(QPalette::Highlight) : pal.color(QPalette::Button));
            p.setPen(enabled ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Disabled, QPalette::Text));
        } else {
            p.fillRect(text, enabled ? pal.color(QPalette::Base) : pal.color(QPalette::Button));
            p.setPen(enabled ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Disabled, QPalette::Text));
        }
        p.drawText(text.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ToQ(currentText));
    }
}

void CAdvComboBox::mousePressEvent(QMouseEvent* event)
{
    if (!hasFocus() && !(editPart && editPart->hasFocus()))
        setFocus(Qt::MouseFocusReason);
    // The list style opens from a press anywhere on the control; the editable style only from its
    // button.
    if (event->button() == Qt::LeftButton &&
        (style == Style::DropDownList ? rect().contains(event->pos()) : ButtonRect().contains(event->pos()))) {
        Toggle();
        update();
        // Taken here: passed on, the press would reach the widget under the combo (the list of an
        // in-cell combo, which takes the focus back and closes the combo just dropped).
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CAdvComboBox::mouseMoveEvent(QMouseEvent* event)
{
    const bool now = style == Style::DropDownList ? rect().contains(event->pos()) : ButtonRect().contains(event->pos());
    if (now != hot) {
        hot = now;
        update(ButtonRect());
    }
    QWidget::mouseMoveEvent(event);
}

void CAdvComboBox::leaveEvent(QEvent* event)
{
    if (hot) {
        hot = false;
        update(ButtonRect());
    }
    QWidget::leaveEvent(event);
}

// Only the sign of the notch counts: a call moves the closed combo by one item or scrolls the open
// list by three rows. Scrolling up from top row 1 gives max(1 - 3, 0) = 0.
void CAdvComboBox::Wheel(int delta)
{
    const int notch = wheel.Add(delta);
    if (notch == 0)
        return;
    if (!dropped) {
        SelectStep(notch > 0 ? controls::SelPrevItem(items, curSel) : controls::SelNextItem(items, curSel));
        return;
    }
    if (CDropListBox* list = dropWindow ? dropWindow->ListBox() : nullptr) {
        const int top = notch > 0 ? std::max(list->GetTopIndex() - 3, 0)
                                  : std::min(list->GetTopIndex() + 3, GetCount());
        list->SetTopIdx(top, true);
    }
}

void CAdvComboBox::wheelEvent(QWheelEvent* event)
{
    Wheel(event->angleDelta().y());
    // Accepted even when nothing moved, so that a scrolling parent does not scroll along.
    event->accept();
}

// The user's counterpart of SetCurSel: it notifies the owner. An unchanged or out of range index
// is dropped silently, so a step that leads nowhere sends nothing.
void CAdvComboBox::SelectStep(int newIndex)
{
    if (newIndex == curSel || newIndex < 0 || newIndex >= GetCount())
        return;
    curSel = newIndex;
    currentText = items[static_cast<std::size_t>(newIndex)].text;
    if (editPart) {
        const QSignalBlocker block(editPart);
        editPart->setText(ToQ(currentText));
    }
    update();
    emit Notification(CBN_SELENDOK);
    emit Notification(CBN_SELCHANGE);
}

// Returns true when the combo used the key; keyPressEvent hands the others to QWidget. The Alt
// test comes first, since the switch would treat Alt+Up and Alt+Down as plain arrows.
bool CAdvComboBox::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
    if ((modifiers & Qt::AltModifier) && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        Toggle();
        update();
        return true;
    }
    // Non-null only while the list is open, which is how each case below tells the two states
    // apart.
    CDropListBox* list = dropped && dropWindow ? dropWindow->ListBox() : nullptr;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (list) {
            // SelectFromDrop already closes the list, so the CloseDrop after it finds no window
            // and calls NotifyComplete: Return on a row both picks it and completes. With no row
            // selected, CloseDrop just closes the list as a cancel.
            if (list->GetCurSel() >= 0)
                SelectFromDrop(list->GetCurSel());
            CloseDrop();
            return true;
        }
        NotifyComplete();
        return true;
    case Qt::Key_Escape:
        // With the list open, Escape only closes it; a further press reaches NotifyEscape.
        if (list) {
            CloseDrop();
            update();
            return true;
        }
        NotifyEscape();
        return true;
    case Qt::Key_F4:
        Toggle();
        update();
        return true;
    case Qt::Key_Up:
        if (list)
            list->SetSel(list->GetCurSel() - 1);
        else
            SelectStep(controls::SelPrevItem(items, curSel));
        return true;
    case Qt::Key_Down:
        if (list)
            list->SetSel(list->GetCurSel() + 1);
        else
            SelectStep(controls::SelNextItem(items, curSel));
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (list) {
            const int row = key == Qt::Key_PageDown
                                ? controls::DropPageDown(list->GetCount(), list->GetCurSel(), list->GetTopIndex(),
                                                         list->GetVisibleCount())
                                : controls::DropPageUp(list->GetCurSel(), list->GetTopIndex(), list->GetVisibleCount());
            // The title follows the row that SetSel returns, not the one requested.
            const int selected = list->SetSel(row);
            setWindowTitle(ToQ(GetLBText(selected)));
        } else {
            SelectStep(key == Qt::Key_PageDown ? controls::SelNextPage(GetCount(), curSel)
                                               : controls::SelPrevPage(GetCount(), curSel));
        }
        return true;
    default:
        return false; // no search by typed letters
    }
}

void CAdvComboBox::keyPressEvent(QKeyEvent* event)
{
    if (!HandleKey(event->key(), event->modifiers()))
        QWidget::keyPressEvent(event);
}

bool CAdvComboBox::event(QEvent* event)
{
    // Tab is a key of the combo (the in-cell combo leaves its cell with it), not a focus move.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            // HandleKey has no case for Tab, so QWidget::keyPressEvent ignores it and the normal
            // focus move follows. An override of keyPressEvent that accepts the key keeps the
            // focus here.
            if (key->isAccepted())
                return true;
        }
    }
    return QWidget::event(event);
}

void CAdvComboBox::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    focus = true;
    update();
    // The focus coming back from the combo's own drop window is no new focus.
    if (style == Style::DropDownList && event->reason() != Qt::PopupFocusReason)
        emit Notification(CBN_SETFOCUS);
}

void CAdvComboBox::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    focus = false;
    update();
    // The combo's own drop window taking the keyboard is not a loss of focus.
    if (event->reason() == Qt::PopupFocusReason && dropWindow)
        return;
    // Any other loss of focus ends the same way as Escape on a closed combo.
    NotifyEscape();
}

void CAdvComboBox::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        if (editPart)
            editPart->setEnabled(isEnabled());
        update();
    }
}

void CAdvComboBox::Toggle()
{
    if (dropped) {
        CloseDrop();
        return;
    }
    if (!dropWindow) {
        // SetCurSel may have stored an index on an empty list that the later items do not reach: a
        // stored 5 with three items becomes 0.
        if (curSel >= GetCount())
            curSel = 0;
        // dropWindow is set before Open, so focusOutEvent can recognise a popup focus change
        // during opening as the combo's own.
        dropWindow = new CDropWnd(this, items);
        dropWindow->Open();
        // The item matching the current text is preferred; curSel serves when typed text matches
        // none.
        if (CDropListBox* list = dropWindow->ListBox())
            list->SetSel(GetCurSel() >= 0 ? GetCurSel() : curSel);
        emit Notification(CBN_DROPDOWN);
    }
    dropped = true;
    update();
}

void CAdvComboBox::SelectFromDrop(int row)
{
    if (row < 0 || row >= GetCount())
        return;
    currentText = items[static_cast<std::size_t>(row)].text;
    // Searched by text, so with duplicate items curSel can be another row than the one picked.
    curSel = FindStringExact(-1, currentText);
    setWindowTitle(ToQ(currentText));
    if (editPart) {
        const QSignalBlocker block(editPart);
        editPart->setText(ToQ(currentText));
        editPart->setFocus();
        editPart->selectAll();
    }
    // Tells CloseDrop to leave out CBN_SELENDCANCEL. With the list open the owner gets
    // CBN_SELENDOK, CBN_CLOSEUP, then CBN_SELCHANGE, the last when the drop window is already
    // gone.
    selectionMade = true;
    emit Notification(CBN_SELENDOK);
    update();
    CloseDrop();
    emit Notification(CBN_SELCHANGE);
}

void CAdvComboBox::DestroyDrop()
{
    if (dropWindow) {
        CDropWnd* drop = dropWindow;
        // Cleared before closing, so a nested call triggered by CloseQuietly finds nothing left to
        // destroy. deleteLater is used because the drop window's own handler may still be running.
        dropWindow = nullptr;
        drop->CloseQuietly();
        drop->deleteLater();
    }
}

void CAdvComboBox::CloseDrop()
{
    // Closing without a drop window counts as completing the entry; the Return case in HandleKey
    // relies on this.
    if (!dropWindow) {
        NotifyComplete();
        return;
    }
    DestroyDrop();
    dropped = false;
    update();
    // Resets the flag for the next opening; a close without a choice reports a cancel before
    // CBN_CLOSEUP.
    if (selectionMade)
        selectionMade = false;
    else
        emit Notification(CBN_SELENDCANCEL);
    emit Notification(CBN_CLOSEUP);
}
