#include "platform/qt/LockIndicators.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

namespace platform {

namespace {
// The X11 modifier bits of a key event's state.
constexpr quint32 kX11LockMask = 1u << 1; // caps lock
constexpr quint32 kX11Mod2Mask = 1u << 4; // num lock on every usual keyboard map
} // namespace

LockStates LockStatesOfKeyEvent(const QKeyEvent& event, const QString& platformName)
{
    LockStates states;
    if (platformName != QLatin1String("xcb"))
        return states;
    const quint32 state = event.nativeModifiers();
    states.caps = (state & kX11LockMask) != 0;
    states.num = (state & kX11Mod2Mask) != 0;
    return states;
}

LockIndicators::LockIndicators(QStatusBar* bar, const std::array<QString, 3>& texts) : QObject(bar)
{
    const char* names[] = {"capsLock", "numLock", "scrollLock"};
    for (std::size_t i = 0; i < panes_.size(); ++i) {
        auto* pane = new QLabel(bar);
        pane->setObjectName(QLatin1String(names[i]));
        pane->setAlignment(Qt::AlignCenter);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addPermanentWidget(pane);
        panes_[i] = pane;
    }
    SetTexts(texts);
    qApp->installEventFilter(this);
}

void LockIndicators::SetTexts(const std::array<QString, 3>& texts)
{
    texts_ = texts;
    for (std::size_t i = 0; i < panes_.size(); ++i) {
        // Each pane keeps the width of its text, on or off, so that the bar does not move.
        const QFontMetrics metrics(panes_[i]->font());
        panes_[i]->setMinimumWidth(metrics.horizontalAdvance(texts_[i]) + 2 * metrics.horizontalAdvance(QLatin1Char(' ')));
    }
    Show();
}

void LockIndicators::SetStates(const LockStates& states)
{
    if (states == states_)
        return;
    states_ = states;
    Show();
}

void LockIndicators::Show()
{
    const std::optional<bool> states[] = {states_.caps, states_.num, states_.scroll};
    for (std::size_t i = 0; i < panes_.size(); ++i) {
        panes_[i]->setText(!states[i] || *states[i] ? texts_[i] : QString());
        panes_[i]->setEnabled(states[i].has_value());
    }
}

bool LockIndicators::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        LockStates read = LockStatesOfKeyEvent(*static_cast<QKeyEvent*>(event), QGuiApplication::platformName());
        if (read.caps) {
            read.scroll = states_.scroll;
            SetStates(read);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform

#include "moc_LockIndicators.cpp"
