#include "platform/qt/GuardedApplication.h"

#include "platform/core/CheckedFormat.h"
#include "platform/core/UserMessages.h"
#include "platform/qt/ButtonKeys.h"
#include "platform/qt/PrintedFile.h"

#include <QTimer>

#include <cstdio>
#include <exception>

namespace platform {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    message_ = [](const std::string& reason) {
        return FormatChecked(LookUpMessageText(kUnexpectedFailureText), reason);
    };
    InstallEnterOnFocusedButtons();
    CheckPrintBoxFileNames();
}

void GuardedApplication::SetFailureMessage(std::function<std::string(const std::string& reason)> message)
{
    message_ = std::move(message);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        Report(failure.what());
    } catch (...) {
        Report("unknown exception");
    }
    // The event counts as handled: a widget whose paint failed keeps what it had drawn.
    return true;
}

void GuardedApplication::Report(const std::string& reason)
{
    ++failureCount_;
    lastFailure_ = reason;
    // A paint that fails fails again at every repaint: its reason is written once.
    if (written_.insert(reason).second) {
        std::fprintf(stderr, "%s: %s\n", applicationName().toStdString().c_str(), reason.c_str());
        std::fflush(stderr);
    }
    if (shown_ || !message_)
        return;
    shown_ = true;
    // Shown once the event loop is back: a message box opened inside a paint would paint again.
    const std::string text = message_(reason);
    QTimer::singleShot(0, this, [text] { ShowMessage(text, MessageIcon::Error); });
}

} // namespace platform
