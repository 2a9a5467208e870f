#pragma once
// How a window stands on the screen it opened on, for the tests that open every window of a program
// on a small screen and on a large one. The test binary runs on the offscreen platform given
// screens.json (its environment names it): "small", 800×600 at (0, 0), and "large", 1280×1000
// beside it.
//
//   screencheck::ScopedWindowFitting fitting;              // as the programs fit their windows
//   screencheck::OnEachScreen([](QScreen*, QWidget* parent) {
//       TheDialog dialog(parent);
//       EXPECT_EQ(screencheck::ShowAndCheck(&dialog), "");
//   });

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <sstream>
#include <string>

#include "platform/qt/ScreenFit.h"

namespace screencheck {

// The program's fitting of its windows, for the length of a test (the other tests of the binary
// see their windows as they are made).
class ScopedWindowFitting {
public:
    ScopedWindowFitting() { platform::FitWindowsToScreen(); }
    ~ScopedWindowFitting() { delete QCoreApplication::instance()->findChild<QObject*>("screenFitWindows", Qt::FindDirectChildrenOnly); }
    ScopedWindowFitting(const ScopedWindowFitting&) = delete;
    ScopedWindowFitting& operator=(const ScopedWindowFitting&) = delete;
};

inline std::string Text(const QRect& r)
{
    std::ostringstream out;
    out << r.width() << "x" << r.height() << "+" << r.x() << "+" << r.y();
    return out.str();
}

// The scroll area a window's content was put in to fit the screen, if it was.
inline QScrollArea* ScrolledContent(const QWidget* window)
{
    return window->findChild<QScrollArea*>("screenFitContent", Qt::FindDirectChildrenOnly);
}

inline bool InsideScrolledContent(const QWidget* widget, const QWidget* window)
{
    const QScrollArea* scroll = ScrolledContent(window);
    return scroll != nullptr && scroll->isAncestorOf(widget);
}

// A widget of a panel that scrolls on its own (the main window's dashboard): reached by scrolling
// that panel, whatever the window's fitting did.
inline bool InsideOwnScrollArea(const QWidget* widget, const QWidget* window)
{
    const QScrollArea* fitted = ScrolledContent(window);
    for (const QWidget* w = widget->parentWidget(); w != nullptr && w != window; w = w->parentWidget())
        if (const auto* scroll = qobject_cast<const QScrollArea*>(w); scroll != nullptr && scroll != fitted)
            return true;
    return false;
}

// What is wrong with how `window` stands on the screen it opened on (its parent's), empty when
// nothing: its frame must lie within the screen's free area, each button outside its scrolled
// content (its closing buttons, where the content scrolls) must show whole within the window, and
// its content scrolls only if it could not be shown whole on that screen.
inline std::string Misfit(const QWidget* window)
{
    const QWidget* parent = window->parentWidget();
    const QScreen* screen = parent != nullptr ? parent->window()->screen() : QGuiApplication::screenAt(window->geometry().center());
    if (screen == nullptr)
        return "on no screen: " + Text(window->geometry());
    std::ostringstream out;
    const QRect available = screen->availableGeometry();
    if (!available.contains(window->frameGeometry()))
        out << "frame " << Text(window->frameGeometry()) << " outside " << Text(available) << "; ";
    const QRect client = window->geometry();
    int outsideScroll = 0, buttons = 0;
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(window) || button->window() != window || button->inherits("QToolButton") ||
            InsideOwnScrollArea(button, window))
            continue;
        ++buttons;
        if (InsideScrolledContent(button, window))
            continue;
        ++outsideScroll;
        const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (!client.contains(at) || !available.contains(at))
            out << "button \"" << button->text().toStdString() << "\" at " << Text(at) << " outside the window " << Text(client) << "; ";
    }
    if (buttons > 0 && outsideScroll == 0)
        out << "every button scrolls with the content; ";
    // Scrolling only where the content cannot be shown whole on the screen.
    if (const QScrollArea* scroll = ScrolledContent(window)) {
        const QSize around = window->frameGeometry().size() - scroll->viewport()->size();
        const QSize room = available.size() - around;
        const QSize content = scroll->widget()->minimumSizeHint();
        if (content.width() <= room.width() && content.height() <= room.height())
            out << "scrolls though its content " << content.width() << "x" << content.height() << " fits the screen; ";
    }
    return out.str();
}

// Runs `open`, which returns once the windows it opens are closed; `check` sees each modal window
// as it shows, which is then closed as Escape closes it.
inline void EachModal(const std::function<void()>& open, const std::function<void(QWidget*)>& check)
{
    QSet<QWidget*> seen;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QPointer<QWidget> window = QApplication::activeModalWidget();
        if (window == nullptr || seen.contains(window))
            return;
        seen.insert(window);
        check(window);
        if (window == nullptr)
            return;
        if (auto* dialog = qobject_cast<QDialog*>(window.data()))
            dialog->reject();
        else
            window->close();
    });
    timer.start();
    open();
    timer.stop();
}

// Each test screen in turn, with a window standing on it for the windows opened over it.
inline void OnEachScreen(const std::function<void(QScreen* screen, QWidget* parent)>& run)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        QWidget parent;
        parent.setGeometry(QRect(screen->availableGeometry().topLeft() + QPoint(60, 60), QSize(320, 200)));
        parent.show();
        QApplication::processEvents();
        run(screen, &parent);
    }
}

// Shows `window` and says what is wrong with how it stands (see Misfit); on the large screen its
// content must not have needed to scroll. The window is hidden again.
inline std::string ShowAndCheck(QWidget* window)
{
    window->show();
    QApplication::processEvents();
    std::string wrong = Misfit(window);
    if (window->screen()->geometry().width() >= 1280 && ScrolledContent(window) != nullptr)
        wrong += "scrolls on the large screen; ";
    window->hide();
    return wrong;
}

// Opens `frame` (a program's main window) on `screen` and says what is wrong with how it stands
// (see ShowAndCheck); it stays open for the dialogs opened over it.
inline std::string OpenOn(QWidget* frame, const QScreen* screen)
{
    frame->hide();
    frame->move(screen->availableGeometry().topLeft() + QPoint(30, 30));
    const std::string wrong = ShowAndCheck(frame);
    frame->show();
    QApplication::processEvents();
    return wrong;
}

} // namespace screencheck
