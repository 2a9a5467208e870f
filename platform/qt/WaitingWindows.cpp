#include "platform/qt/WaitingWindows.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

namespace platform {

namespace {

bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

WaitingWindows::WaitingWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        windows_.emplace_back(window);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qApp->installEventFilter(this);
}

WaitingWindows::~WaitingWindows()
{
    // What the window system queued during the wait (clicks on a window that only repainted) comes
    // in now, and goes.
    Pump();
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

void WaitingWindows::Pump()
{
    QApplication::processEvents(QEventLoop::AllEvents);
}

bool WaitingWindows::IsWaiting(QObject* target) const
{
    QWidget* window = nullptr;
    if (auto* widget = qobject_cast<QWidget*>(target))
        window = widget->window();
    for (const QPointer<QWidget>& waiting : windows_) {
        if (waiting.isNull())
            continue;
        if (window != nullptr ? waiting == window : target == waiting->windowHandle())
            return true;
    }
    return false;
}

bool WaitingWindows::eventFilter(QObject* watched, QEvent* event)
{
    // The user's input comes from the window system (spontaneous); what the program sends itself
    // (a close, a shortcut of its own) goes through.
    if (!event->spontaneous() || !IsInput(event->type()) || !IsWaiting(watched))
        return false;
    ++dropped_;
    // Taken by no one: a shortcut whose override is accepted does not run, a close that is ignored
    // does not close.
    if (event->type() == QEvent::ShortcutOverride)
        event->accept();
    else
        event->ignore();
    return true;
}

} // namespace platform
