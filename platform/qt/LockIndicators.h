#pragma once
// The caps-lock, num-lock and scroll-lock panes at the right of a main frame's status bar.
//
//   auto* locks = new platform::LockIndicators(statusBar(), {"MAJ", "NUM", "DEF"});
//
// A pane shows its text while its lock is on and is blank while it is off. Qt has no call that
// reads the lock keys: on X11 (Qt's xcb platform) every key event carries the keyboard's
// modifier state, whose Lock bit is caps lock and whose Mod2 bit is num lock, so both panes
// follow the keyboard from the first key pressed in the program on. Scroll lock has no bit of
// its own there, and Wayland and the offscreen platform give no state at all: a lock whose state
// is not known shows its text greyed.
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

    std::array<QLabel*, 3> panes_{};
    std::array<QString, 3> texts_;
    LockStates states_;
};

} // namespace platform
