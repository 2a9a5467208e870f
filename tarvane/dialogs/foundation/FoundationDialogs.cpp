#include "tarvane/dialogs/foundation/FoundationDialogs.h"

#include "tarvane/dialogs/foundation/DialChargeSemelle.h"
#include "tarvane/dialogs/foundation/DialFondation.h"
#include "tarvane/dialogs/foundation/DialRemblai.h"

std::vector<std::string> FoundationDialogNames()
{
    return {"CDialChargeSemelle", "CDialFondation", "CDialRemblai"};
}

bool RunFoundationDialog(const std::string& name, QWidget* parent)
{
    if (name == "CDialFondation") {
        CDialFondation dialog(parent);
        dialog.exec();
        return true;
    }
    if (name == "CDialRemblai") {
        CDialRemblai dialog(parent);
        dialog.exec();
        return true;
    }
    if (name == "CDialChargeSemelle") {
        CDialChargeSemelle dialog(parent);
        dialog.exec();
        return true;
    }
    return false;
}
