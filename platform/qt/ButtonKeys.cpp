/*
 * Filters the application's events so that a plain Enter on a focused push button clicks it and
 * goes no further; other events pass through untouched.
 */
#include "platform/qt/ButtonKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace platform {

namespace {

class EnterOnFocusedButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // The keypad's Enter carries KeypadModifier, so that flag is masked out before the test.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button == nullptr || !button->hasFocus() || !button->isEnabled() || !button->isVisible())
            return false;
        // A repeat makes no click but is still consumed below, so a held key does not reach the
        // dialog either.
        if (!key->isAutoRepeat())
            button->click();
        return true; // not passed on: the dialog would take it for its own Enter
    }
};

} // namespace

void InstallEnterOnFocusedButtons()
{
    // The application owns the filter; once both are destroyed the pointer reads null, and a later
    // application gets a new filter.
    static QPointer<EnterOnFocusedButton> filter; // gone with the application object it filters
    if (!filter.isNull() || QCoreApplication::instance() == nullptr)
        return;
    filter = new EnterOnFocusedButton(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace platform
