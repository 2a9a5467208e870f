#include "platform/qt/WindowTitle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QWidget>

namespace platform {

void FitToTitle(QWidget* window, bool withDisplayName)
{
    // The frame shows "title — display name" when the program set a display name (Qt's own
    // format, as the X11 frame gets it), and draws it in a bold face about the size of the
    // interface's; its icon and its buttons (help, close) take about 120 pixels more.
    QString shown = window->windowTitle();
    const QString name = QGuiApplication::applicationDisplayName();
    if (withDisplayName && !name.isEmpty() && !shown.endsWith(name))
        shown += (shown.isEmpty() ? QString() : QString::fromUtf8(" \u2014 ")) + name;
    QFont font = QApplication::font();
    font.setBold(true);
    const int needed = QFontMetrics(font).horizontalAdvance(shown) + 120;
    if (window->minimumWidth() < needed)
        window->setMinimumWidth(needed);
}

} // namespace platform
