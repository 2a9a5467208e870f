#pragma once
// The application object of the suite's programs. Qt cannot carry an exception through its event
// loop: one that leaves an event handler (a paint, a click, a timer) would end the program, and
// with it the engineer's unsaved work. Here every event is delivered inside a guard: an exception
// is caught, written to the error stream once per distinct reason, and reported once per session
// with the program's own message (shown after the event, never inside a paint); the program goes
// on. Handlers still never throw on purpose: this is the net under them.
//
//   platform::GuardedApplication app(argc, argv);   // says text 45301 of the program's text lookup
//
// Pages printed or exported are painted outside the event loop: paintPages and paintToImage guard
// them (QtRender.h).

#include <QApplication>

#include <cstddef>
#include <functional>
#include <set>
#include <string>

namespace platform {

// "An unexpected error interrupted an operation of the window (%s). ..."
constexpr int kUnexpectedFailureText = 45301;

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    // The text shown to the user for the first failure (from its reason); text 45301 until set; an
    // empty function sends failures to the error stream only.
    void SetFailureMessage(std::function<std::string(const std::string& reason)> message);

    bool notify(QObject* receiver, QEvent* event) override;

    // How many failures were caught so far, and the reason of the last one.
    std::size_t FailureCount() const { return failureCount_; }
    const std::string& LastFailure() const { return lastFailure_; }

private:
    void Report(const std::string& reason);

    std::function<std::string(const std::string&)> message_;
    // A paint that fails fails again at every repaint: counted, not kept one by one.
    std::size_t failureCount_ = 0;
    std::string lastFailure_;
    std::set<std::string> written_;
    bool shown_ = false;
};

} // namespace platform
