#pragma once
// The caps-lock, num-lock and scroll-lock panes at the right of a main frame's status bar.
//
//   auto* locks = new platform::LockIndicators(statusBar(), {"MAJ", "NUM", "DEF"});
//
// A pane shows its text while its lock is on and is blank while it is off. Qt has no call that
// reads the lock keys. On X11 (Qt's xcb platform) the panes ask the X server for the keyboard's
// "Caps Lock", "Num Lock" and "Scroll Lock" indicators (Xkb, through the libX11 that Qt's xcb
// platform already loads) at start, when a lock key is let go and twice a second; without that library the
// state every key event carries still tells caps lock (its Lock bit) and num lock (its Mod2
// bit), from the first key pressed in the program on. Wayland and the offscreen platform give no
// state at all: a lock whose state is not known shows its text greyed.
#include <QObject>
#include <QString>

#include <array>
#include <optional>

class QKeyEvent;
class QLabel;
class QStatusBar;

namespace platform {

// What is known of the three locks; nullopt: not known.
struct LockStates {
    std::optional<bool> caps;
    std::optional<bool> num;
    std::optional<bool> scroll;

    bool operator==(const LockStates&) const = default;
};

// The locks a key event tells, on the Qt platform `platformName` ("xcb", "wayland", ...).
LockStates LockStatesOfKeyEvent(const QKeyEvent& event, const QString& platformName);
// The three locks as the X server's keyboard indicators show them; nullopt when the program does
// not run on X11 or libX11 cannot be had.
std::optional<LockStates> ReadX11LockIndicators();

class LockIndicators : public QObject {
    Q_OBJECT
public:
    // Adds the three panes, in the order caps, num, scroll, as permanent widgets of `bar`, and
    // follows the key events of the whole application.
    LockIndicators(QStatusBar* bar, const std::array<QString, 3>& texts);

    // The texts of the panes (caps, num, scroll), when the interface language changes.
    void SetTexts(const std::array<QString, 3>& texts);
    void SetStates(const LockStates& states);
    const LockStates& States() const { return states_; }
    QLabel* Pane(int index) const { return panes_[static_cast<std::size_t>(index)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show();
    // Reads the X server's indicators when there is one; false when there is none.
    bool Poll();

    std::array<QLabel*, 3> panes_{};
    std::array<QString, 3> texts_;
    LockStates states_;
    bool x11_ = false;
};

} // namespace platform
