#include "platform/qt/WindowTitle.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

// Keeps a window at least as wide as its title, and never smaller than its layout's minimum: a
// minimum width set on the window takes the place of the one its layout would set (in both
// directions), and a window of many fields then shrank below them on a small screen, its headings
// and buttons cut.
class TitleWidth : public QObject {
public:
    TitleWidth(QWidget* window, int needed) : QObject(window), needed_(needed) { Apply(window); }

    void Raise(int needed) { needed_ = std::max(needed_, needed); }
    void Apply(QWidget* window) const
    {
        QSize least(needed_, 0);
        if (QLayout* layout = window->layout())
            least = least.expandedTo(layout->totalMinimumSize());
        if (window->minimumSize() != least)
            window->setMinimumSize(least);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
            Apply(static_cast<QWidget*>(watched));
        return false;
    }

private:
    int needed_;
};

// The keeper a window was given by an earlier call, if any (the class has no meta-object of its
// own, so Qt's findChild would take any child for it).
TitleWidth* KeptWidth(QWidget* window)
{
    for (QObject* child : window->children())
        if (auto* kept = dynamic_cast<TitleWidth*>(child))
            return kept;
    return nullptr;
}

} // namespace

namespace {

// The width the frame needs to show the window's title whole.
int TitleWidthNeeded(QWidget* window, bool withDisplayName)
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
    return QFontMetrics(font).horizontalAdvance(shown) + 120;
}

} // namespace

void FitToTitle(QWidget* window, bool withDisplayName)
{
    const int needed = TitleWidthNeeded(window, withDisplayName);
    if (window->minimumWidth() < needed)
        window->setMinimumWidth(needed);
}

void FitToTitleAndLayout(QWidget* window)
{
    const int needed = TitleWidthNeeded(window, false);
    if (TitleWidth* kept = KeptWidth(window)) {
        kept->Raise(needed);
        kept->Apply(window);
        return;
    }
    // A minimum the window was given before stays.
    window->installEventFilter(new TitleWidth(window, std::max(needed, window->minimumWidth())));
}

} // namespace platform
