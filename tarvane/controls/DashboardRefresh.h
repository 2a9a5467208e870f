#pragma once
// Closing any input dialog refreshes the dashboard, which shows which input steps the current mode
// still needs. The dashboard belongs to the application shell, above this layer: the shell installs
// its refresh here at start-up and the dialog base calls it after every close.

#include <functional>

namespace controls {

// Installs the refresh (an empty function removes it); returns the one it replaces.
std::function<void()> SetDashboardRefresh(std::function<void()> refresh);

// Calls the installed refresh, if any.
void RefreshDashboard();

} // namespace controls
