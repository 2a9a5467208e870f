#pragma once
// The input windows by the names ChooseCommandDialog gives them, and the function that runs each.
// Every name the commands, the sketch and the configuration windows open has an entry.

#include <string>
#include <vector>

class QWidget;

// Runs the window of that name modally over `parent`; false when the table has no entry for it.
bool RunDialogByName(const std::string& name, QWidget* parent);
// The names with an entry.
std::vector<std::string> DialogTableNames();
