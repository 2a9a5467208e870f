/*
 * Maps dialog names to functions that build and run the matching window, so callers need only a
 * string and a parent widget. The map is built once, at the first lookup or listing, and later
 * calls share it. Building it also gives the configuration dialogs a runner that leads back here,
 * so one window can open another by name.
 */
#include "tarvane/shell/DialogTable.h"

#include <functional>
#include <map>

#include "tarvane/dialogs/config/ConfigDialogs.h"
#include "tarvane/dialogs/foundation/DialFondProf.h"
#include "tarvane/dialogs/foundation/FoundationDialogs.h"
#include "tarvane/dialogs/soil/SoilDialogs.h"
#include "tarvane/shell/DialBienvenue.h"
#include "tarvane/shell/DialCartouche.h"
#include "tarvane/shell/DialPreference.h"
#include "tarvane/shell/DialTableauRecap.h"
#include "tarvane/shell/MainFrame.h"

namespace {

using DialogFunction = std::function<void(QWidget*)>;

const std::map<std::string, DialogFunction>& Table()
{
    static const std::map<std::string, DialogFunction> table = [] {
        std::map<std::string, DialogFunction> t;
        // The name is captured by copy because the stored function outlives this loop. Later
        // assignments win: a name repeated further down replaces the entry made here.
        for (const std::string& name : SoilDialogNames())
            t[name] = [name](QWidget* parent) { RunSoilDialog(name, parent); };
        t["CDialCartouche"] = [](QWidget* parent) {
            CDialCartouche dialog(parent);
            dialog.exec();
        };
        t["CDialPreference"] = [](QWidget*) {
            // Without a parent, as the frame's own preferences box.
            CDialPreference dialog(nullptr);
            dialog.exec();
        };
        t["CDialTableauRecap"] = [](QWidget* parent) {
            // The cast gives null when the parent is not a MainFrame; the dialog then still
            // applies a chosen mode, but refreshes no menus and its launch buttons do nothing.
            CDialTableauRecap dialog(qobject_cast<MainFrame*>(parent), parent);
            dialog.exec();
        };
        t["CDialBienvenue"] = [](QWidget* parent) {
            CDialBienvenue dialog(parent);
            dialog.exec();
        };
        t["CDialFondProf"] = [](QWidget* parent) {
            CDialFondProf dialog(parent);
            dialog.exec();
        };
        for (const std::string& name : FoundationDialogNames())
            t[name] = [name](QWidget* parent) { RunFoundationDialog(name, parent); };
        for (const std::string& name : ConfigDialogNames())
            t[name] = [name](QWidget* parent) { RunConfigDialog(name, parent); };
        // The configuration's buttons open the pile partial factors and others through this table.
        SetOtherDialogRunner([](const std::string& name, QWidget* parent) { return RunDialogByName(name, parent); });
        return t;
    }();
    return table;
}

} // namespace

bool RunDialogByName(const std::string& name, QWidget* parent)
{
    const auto it = Table().find(name);
    if (it == Table().end())
        return false;
    // The dialog's answer is dropped: true means the window was run, even if the user cancelled
    // it.
    it->second(parent);
    return true;
}

std::vector<std::string> DialogTableNames()
{
    std::vector<std::string> names;
    for (const auto& [name, run] : Table())
        names.push_back(name);
    return names;
}
