#pragma once

#include <QApplication>
#include <QImage>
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

// The rows a list draws selected, as the user sees them: those whose first cell is painted in the
// selection's highlight (checked on a picture of the list, not on its model).
inline std::vector<int> RowsDrawnSelected(CXListCtrl& list)
{
    QApplication::processEvents();
    const QImage image = list.viewport()->grab().toImage();
    const platform::Colour h = list.Model().Colours().highlight;
    const QColor highlight(h.red, h.green, h.blue);
    std::vector<int> rows;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const QRect cell = list.GetSubItemRect(row, 0) & image.rect();
        int painted = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                painted += image.pixelColor(x, y) == highlight;
        if (!cell.isEmpty() && 2 * painted > cell.width() * cell.height())
            rows.push_back(row);
    }
    return rows;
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
