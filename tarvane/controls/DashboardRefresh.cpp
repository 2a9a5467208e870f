/*
 * Keeps one refresh callback for the whole program, swapped by SetDashboardRefresh and run by
 * RefreshDashboard, which does nothing while it is empty.
 */
#include "tarvane/controls/DashboardRefresh.h"

#include <utility>

namespace controls {

namespace {
std::function<void()>& Installed()
{
    static std::function<void()> refresh;
    return refresh;
}
} // namespace

std::function<void()> SetDashboardRefresh(std::function<void()> refresh)
{
    return std::exchange(Installed(), std::move(refresh));
}

void RefreshDashboard()
{
    if (const auto& refresh = Installed())
        refresh();
}

} // namespace controls
