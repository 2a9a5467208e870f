#pragma once
// The calculation and output configuration dialogs by name, for the main frame's dialog table and
// for the buttons of these dialogs that open one another.

#include <functional>
#include <string>
#include <vector>

class QWidget;

std::vector<std::string> ConfigDialogNames();
// How these dialogs open a window that lives elsewhere (the pile partial factors): the program's
// dialog table; false when it has none of that name.
void SetOtherDialogRunner(std::function<bool(const std::string&, QWidget*)> runner);
// Runs the dialog of that name modally, here or through the other runner; false for a name that
// neither knows.
bool RunConfigDialog(const std::string& name, QWidget* parent);
