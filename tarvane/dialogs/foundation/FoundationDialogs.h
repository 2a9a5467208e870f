#pragma once
// The footing, load and embankment dialogs by their class names, as the main window's commands name them.

#include <string>
#include <vector>

class QWidget;

// Runs the named dialog modally over `parent`; false when no dialog of that name is built.
bool RunFoundationDialog(const std::string& name, QWidget* parent);
// The names RunFoundationDialog knows.
std::vector<std::string> FoundationDialogNames();
