#pragma once
// The soil and test data dialogs by their class names, as the main window's commands name them.

#include <string>
#include <vector>

class QWidget;

// Runs the named dialog modally over `parent`; false when no dialog of that name is built.
bool RunSoilDialog(const std::string& name, QWidget* parent);
// The names RunSoilDialog knows.
std::vector<std::string> SoilDialogNames();
