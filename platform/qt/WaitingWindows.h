#pragma once
// While a program waits on its user-interface thread (for a companion program it started, for an
// engine), its windows show that they wait (the busy pointer) and take no input: a click or a key
// made meanwhile is dropped, never run once the wait is over (Qt would otherwise keep it and replay
// it then). They still repaint. A window opened during the wait (a message box) takes its input.
//
//   platform::WaitingWindows waiting;
//   while (!process->WaitFor(std::chrono::milliseconds(500)))
//       waiting.Pump();
//   // here the input made meanwhile has been dropped and the pointer is back

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

class QWindow;

namespace platform {

class WaitingWindows : public QObject {
public:
    WaitingWindows();
    // Drops the input that came in meanwhile, then gives the windows their input and pointer back.
    ~WaitingWindows() override;
    WaitingWindows(const WaitingWindows&) = delete;
    WaitingWindows& operator=(const WaitingWindows&) = delete;

    // Repaints the windows and handles whatever is not input (timers, the window system's other
    // events); input for the waiting windows is dropped.
    void Pump();

    // How many input events were dropped so far.
    int Dropped() const { return dropped_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsWaiting(QObject* target) const;

    std::vector<QPointer<QWidget>> windows_; // the top-level windows when the wait began
    int dropped_ = 0;
};

} // namespace platform
