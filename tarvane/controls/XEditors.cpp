/*
 * Turns keys and focus changes in three cell editors (a text field, a check box and a drop-down
 * combo) into WM_X... messages, handed to the owning CXListCtrl through OnEditorMessage together
 * with the editor itself. The editors only report; moving to another cell is left to the list's
 * handler. The text field and the check box send at most one message while their sent flag stays
 * set, whereas the combo has no such flag and may send several. The list pointer may be null, and
 * then nothing is sent.
 */
#include "tarvane/controls/XEditors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>

#include "tarvane/controls/CellGeometry.h"
#include "tarvane/controls/CheckBoxGlyph.h"
#include "tarvane/controls/ListMessages.h"
#include "tarvane/controls/TarvaneDialog.h"
#include "tarvane/controls/XListCtrl.h"

namespace {

// Qt gives the main Enter key (Key_Return) and the keypad one (Key_Enter) separate codes.
bool IsReturn(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// ----- CXEdit

CXEdit::CXEdit(CXListCtrl* list, const std::string& initialText, QWidget* parent, int numeric)
    : QLineEdit(parent), list(list), initialText(initialText)
{
    setFrame(false);
    if (list)
        setFont(list->font());
    // The text goes in before the numeric filter is attached, so setting it is not filtered.
    setText(QString::fromStdString(initialText));
    // 0 leaves the field unfiltered, 2 accepts a minus sign, and any other value takes positive
    // numbers only. The filter makes itself a child of this field, which deletes it.
    if (numeric)
        new NumericFieldFilter(this, numeric == 2 ? NumericSign::AllowNegative : NumericSign::PositiveOnly);
}

void CXEdit::SendToList(unsigned message)
{
    const bool wasSent = sent;
    // Set before the call because the list's handling may take the focus away: the focusOutEvent
    // raised then comes back here and must not report a second ending for the same edit.
    sent = true;
    if (!wasSent && list)
        list->OnEditorMessage(message, this);
}

bool CXEdit::event(QEvent* event)
{
    // QWidget::event would use Tab and Backtab to change the focus before keyPressEvent saw them,
    // so they are routed there by hand.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CXEdit::keyPressEvent(QKeyEvent* event)
{
    unsigned message = 0;
    switch (event->key()) {
    case Qt::Key_Escape: message = WM_XEDIT_VK_ESCAPE; break;
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter: message = WM_XEDIT_NAVIGATE_RIGHT; break;
    case Qt::Key_Right: message = arrowNavigation ? WM_XEDIT_NAVIGATE_RIGHT : 0; break;
    case Qt::Key_Left: message = arrowNavigation ? WM_XEDIT_NAVIGATE_LEFT : 0; break;
    case Qt::Key_Up: message = arrowNavigation ? WM_XEDIT_NAVIGATE_UP : 0; break;
    case Qt::Key_Down: message = arrowNavigation ? WM_XEDIT_NAVIGATE_DOWN : 0; break;
    case Qt::Key_PageUp: message = arrowNavigation ? WM_XEDIT_NAVIGATE_PAGEUP : 0; break;
    case Qt::Key_PageDown: message = arrowNavigation ? WM_XEDIT_NAVIGATE_PAGEDOWN : 0; break;
    default: break;
    }
    // A zero message means the key stays in the field: with arrowNavigation off, Left reaches
    // QLineEdit below and moves the caret. Without a list the arrows go there too.
    if (message && list) {
        SendToList(message);
        event->accept();
        return;
    }
    // Backtab has no message and ends here, so Shift+Tab does nothing; Tab, Enter and Escape get
    // this far only when there is no list.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab || event->key() == Qt::Key_Escape ||
        IsReturn(event->key())) {
        event->accept(); // never typed, never passed to the dialog
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CXEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    // After a click the arrow and page keys belong to the text again instead of leaving the cell.
    arrowNavigation = false;
}

void CXEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    arrowNavigation = false;
    QLineEdit::mouseDoubleClickEvent(event);
}

void CXEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A tooltip of the numeric filter or a pop-up is not the user leaving the cell.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    // When a navigation key has already been reported, the sent flag drops this message.
    SendToList(WM_XEDIT_KILL_FOCUS);
}

void CXEdit::paintEvent(QPaintEvent* event)
{
    {
        // This painter lives in its own block because it must end before QLineEdit opens its own
        // on the same widget. The border is drawn last so that the field's painting does not cover
        // it.
        QPainter p(this);
        p.fillRect(rect().adjusted(0, 0, 2, 0), palette().color(QPalette::Base));
    }
    QLineEdit::paintEvent(event);
    QPainter p(this);
    p.setPen(palette().color(QPalette::Inactive, QPalette::Highlight));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ----- CXEditCheckBox

CXEditCheckBox::CXEditCheckBox(CXListCtrl* list, const std::string& label, int state, QWidget* parent)
    : QWidget(parent), list(list), label(label), checkState(state)
{
    // A plain QWidget takes no focus from a click or Tab by default, and without focus it would
    // get no keys.
    setFocusPolicy(Qt::StrongFocus);
    if (list)
        setFont(list->font());
}

void CXEditCheckBox::SendToList(unsigned message)
{
    const bool wasSent = sent;
    sent = true;
    if (!wasSent && list)
        list->OnEditorMessage(message, this);
}

bool CXEditCheckBox::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(event);
}

void CXEditCheckBox::keyPressEvent(QKeyEvent* event)
{
    unsigned message = 0;
    switch (event->key()) {
    case Qt::Key_Escape: message = WM_XEDITCHECK_VK_ESCAPE; break;
    case Qt::Key_Left: message = WM_XEDITCHECK_NAVIGATE_LEFT; break;
    case Qt::Key_Right:
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter: message = WM_XEDITCHECK_NAVIGATE_RIGHT; break;
    case Qt::Key_Up: message = WM_XEDITCHECK_NAVIGATE_UP; break;
    case Qt::Key_Down: message = WM_XEDITCHECK_NAVIGATE_DOWN; break;
    case Qt::Key_PageUp: message = WM_XEDITCHECK_NAVIGATE_PAGEUP; break;
    case Qt::Key_PageDown: message = WM_XEDITCHECK_NAVIGATE_PAGEDOWN; break;
    case Qt::Key_Space:
        if (list) {
            // Any state other than 1 becomes 1. No message goes out, so the sent flag is untouched
            // and the cell stays in edit.
            checkState = checkState == 1 ? 0 : 1;
            update();
        }
        break;
    default: break;
    }
    if (message)
        SendToList(message);
    event->accept(); // nothing is typed into a check-box cell
}

void CXEditCheckBox::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason)
        return;
    SendToList(WM_XEDITCHECK_KILL_FOCUS);
}

void CXEditCheckBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Base));
    // The frame of the cell, then the box 8 pixels in (centred without a label).
    const QRect client = rect();
    // QRect::right() and bottom() are the last pixel inside, hence the + 1 to get an exclusive
    // edge. A client of 100 by 20 gives left -1, top -1, right 102 and bottom 19; what falls
    // outside the widget is clipped.
    const platform::Rect frame{client.left() - 1, client.top() - 1, client.right() + 1 + 2, client.bottom() + 1 - 1};
    p.setPen(pal.color(QPalette::Inactive, QPalette::Highlight));
    p.drawRect(QRect(frame.left, frame.top, frame.width() - 1, frame.height() - 1));
    if (frame.isEmpty())
        return;
    const platform::Rect box = controls::EditorCheckBox(frame, !label.empty());
    controls::DrawCheckBoxGlyph(p, QRect(box.left, box.top, box.width(), box.height()), checkState == 1,
                                pal.color(QPalette::Base), controls::ToQColor(controls::kCheckMark));
    if (!label.empty()) {
        p.setPen(pal.color(QPalette::Text));
        // The label starts 4 pixels after the box and runs to the frame's right edge: with
        // box.right 22 and frame.right 102 it starts at 26 and has 76 pixels, beyond which it is
        // elided.
        const QRect text(box.right + 4, frame.top, frame.right - box.right - 4, frame.height());
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   fontMetrics().elidedText(QString::fromStdString(label), Qt::ElideRight, text.width()));
    }
}

// ----- CXCombo

CXCombo::CXCombo(CXListCtrl* list, QWidget* parent) : CAdvComboBox(Style::DropDownList, parent), list(list)
{
    if (list)
        setFont(list->font());
}

void CXCombo::Send(unsigned message)
{
    if (list)
        list->OnEditorMessage(message, this);
}

// Returns true for a key dealt with here. Modifiers are ignored for these keys, so Ctrl+Left
// leaves the cell as Left does. Page Up and Page Down send the up and down messages, while the Up
// and Down arrows go to the base class.
bool CXCombo::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
    // These keys leave the cell, open list or not: Enter does not choose the highlighted row.
    switch (key) {
    case Qt::Key_Escape: Send(WM_XCOMBOLIST_VK_ESCAPE); return true;
    case Qt::Key_Left: Send(WM_XCOMBOLIST_NAVIGATE_LEFT); return true;
    case Qt::Key_Right:
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter: Send(WM_XCOMBOLIST_NAVIGATE_RIGHT); return true;
    case Qt::Key_PageUp: Send(WM_XCOMBOLIST_NAVIGATE_UP); return true;
    case Qt::Key_PageDown: Send(WM_XCOMBOLIST_NAVIGATE_DOWN); return true;
    default: return CAdvComboBox::HandleKey(key, modifiers);
    }
}

void CXCombo::NotifyEscape()
{
    Send(WM_XCOMBOLIST_VK_ESCAPE);
}

void CXCombo::NotifyComplete()
{
    Send(WM_XCOMBOLIST_COMPLETE);
}

void CXCombo::focusOutEvent(QFocusEvent* event)
{
    // Focus going to the combo's own drop window is no loss of focus.
    if (event->reason() == Qt::PopupFocusReason && DropWindow()) {
        CAdvComboBox::focusOutEvent(event);
        return;
    }
    CAdvComboBox::focusOutEvent(event); // sends the escape
    // Sent after the base handler, so the completion is the last message of a focus loss. The
    // combo must still exist at this point, since Send reads its list pointer.
    Send(WM_XCOMBOLIST_COMPLETE);
}
