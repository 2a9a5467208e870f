#include "tarvane/dialogs/config/ConfigDialogs.h"

#include <algorithm>

#include "platform/core/UserMessages.h"
#include "tarvane/dialogs/config/DialApprProba.h"
#include "tarvane/dialogs/config/DialConfigSortieRemblai.h"
#include "tarvane/dialogs/config/DialConfigSorties.h"
#include "tarvane/dialogs/config/DialIsoColours.h"
#include "tarvane/dialogs/config/DialShowChoices.h"
#include "tarvane/model/TextTable.h"

namespace {

// Opened from the configuration dialogs, with no window in this version yet.
const char* const kComing[] = {"CDialCoeffSecuPieu"};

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
    if (OtherRunner() && OtherRunner()(name, parent))
        return true;
    if (std::find(std::begin(kComing), std::end(kComing), name) != std::end(kComing)) {
        platform::UserMessage message;
        message.textId = 20180;
        message.text = FormatText(20180, name.c_str());
        message.icon = platform::MessageIcon::Information;
        platform::ShowMessage(message);
        return true;
    }
    return false;
}
