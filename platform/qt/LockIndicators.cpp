#include "platform/qt/LockIndicators.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <dlfcn.h>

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

std::optional<LockStates> ReadX11LockIndicators()
{
#if QT_CONFIG(xcb)
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = application != nullptr ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr)
        return std::nullopt;
    // libX11 is asked by name at run time: the program needs no X11 library of its own to start
    // on Wayland or without a display.
    using InternAtom = unsigned long (*)(Display*, const char*, int);
    using GetNamedIndicator = int (*)(Display*, unsigned long, int*, int*, void*, int*);
    struct Calls {
        InternAtom internAtom = nullptr;
        GetNamedIndicator getNamedIndicator = nullptr;
    };
    static const Calls calls = [] {
        Calls c;
        if (void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL)) {
            c.internAtom = reinterpret_cast<InternAtom>(dlsym(library, "XInternAtom"));
            c.getNamedIndicator = reinterpret_cast<GetNamedIndicator>(dlsym(library, "XkbGetNamedIndicator"));
        }
        return c;
    }();
    if (calls.internAtom == nullptr || calls.getNamedIndicator == nullptr)
        return std::nullopt;
    auto indicator = [&](const char* name) -> std::optional<bool> {
        const unsigned long atom = calls.internAtom(display, name, 1 /* only if it exists */);
        int index = 0, on = 0;
        if (atom == 0 || !calls.getNamedIndicator(display, atom, &index, &on, nullptr, nullptr))
            return std::nullopt;
        return on != 0;
    };
    return LockStates{indicator("Caps Lock"), indicator("Num Lock"), indicator("Scroll Lock")};
#else
    return std::nullopt;
#endif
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
    // A lock changed while another program had the keyboard shows within half a second.
    if (Poll()) {
        x11_ = true;
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] { Poll(); });
        timer->start(500);
    }
}

bool LockIndicators::Poll()
{
    const std::optional<LockStates> read = ReadX11LockIndicators();
    if (read)
        SetStates(*read);
    return read.has_value();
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
        if (x11_) {
            // The X server's indicators are asked again when a lock key is let go.
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (event->type() == QEvent::KeyRelease &&
                (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock))
                Poll();
            return QObject::eventFilter(watched, event);
        }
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
