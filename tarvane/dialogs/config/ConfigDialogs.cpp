/*
 * Runs a configuration dialog chosen by its class name and reports whether the name was known. The
 * dialogs built here are tried first. A name that matches none of them goes to one runner shared
 * by the whole program, so SetOtherDialogRunner has to be called before such a name can open
 * anything.
 */
#include "tarvane/dialogs/config/ConfigDialogs.h"

#include "tarvane/dialogs/config/DialApprProba.h"
#include "tarvane/dialogs/config/DialConfigSortieRemblai.h"
#include "tarvane/dialogs/config/DialConfigSorties.h"
#include "tarvane/dialogs/config/DialIsoColours.h"
#include "tarvane/dialogs/config/DialShowChoices.h"

namespace {

std::function<bool(const std::string&, QWidget*)>& OtherRunner()
{
    static std::function<bool(const std::string&, QWidget*)> runner;
    return runner;
}

} // namespace

std::vector<std::string> ConfigDialogNames()
{
    return {"CDialChMethAffich", "CDialChoixFeuillesSeries", "CDialConfigSortieRemblai", "CDialConfigSorties", "ConfigIso"};
}

void SetOtherDialogRunner(std::function<bool(const std::string&, QWidget*)> runner)
{
    OtherRunner() = std::move(runner);
}

bool RunConfigDialog(const std::string& name, QWidget* parent)
{
    // For the dialogs built here, true says that the name was known and the dialog has closed
    // again, not that the user accepted it.
    if (name == "CDialConfigSorties") {
        CDialConfigSorties dialog(parent);
        dialog.exec();
        return true;
    }
    if (name == "CDialApprProba") {
        CDialApprProba dialog(parent);
        dialog.exec();
        return true;
    }
    if (name == "CDialConfigSortieRemblai") {
        CDialConfigSortieRemblai dialog(parent);
        dialog.exec();
        return true;
    }
    if (name == "ConfigIso") {
        ConfigIso dialog(parent);
        dialog.exec();
        return true;
    }
    if (name == "CDialChMethAffich") {
        CDialChMethAffich dialog(parent);
        dialog.exec();
        return true;
    }
    if (name == "CDialChoixFeuillesSeries") {
        CDialChoixFeuillesSeries dialog(parent);
        dialog.exec();
        return true;
    }
    // Calling an empty std::function throws, so the runner is tested first and an unknown name
    // gives false while none is set.
    return OtherRunner() && OtherRunner()(name, parent);
}
