#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <vector>

#include "tarvane/controls/XListCtrl.h"

namespace testsupport {

// Shows a top-level widget and makes it the active window, so that focus moves as for a user.
inline void ShowActive(QWidget& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    (void)QTest::qWaitForWindowExposed(&w);
    (void)QTest::qWaitForWindowActive(&w);
}

// Lets posted events and short timers run.
inline void Settle(int ms = 120)
{
    QTest::qWait(ms);
}

// The notifications a list sent to its dialog.
struct NotificationLog {
    std::vector<XLISTCTRLCHECKNOTIFY> received;
    void Attach(CXListCtrl& list)
    {
        QObject::connect(&list, &CXListCtrl::Notify, [this](const XLISTCTRLCHECKNOTIFY& n) { received.push_back(n); });
    }
    int Count(unsigned code) const
    {
        int n = 0;
        for (const auto& r : received)
            n += r.code == code;
        return n;
    }
};

} // namespace testsupport
