#include "tarvane/dialogs/foundation/FoundationDialogs.h"

#include "tarvane/dialogs/foundation/DialChargeSemelle.h"
#include "tarvane/dialogs/foundation/DialCoeffSecuPieu.h"
#include "tarvane/dialogs/foundation/DialFondation.h"
#include "tarvane/dialogs/foundation/DialRemblai.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Projet.h"

std::vector<std::string> FoundationDialogNames()
{
    return {"CDialChargeSemelle", "CDialCoeffSecuPieu", "CDialFondation", "CDialRemblai"};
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
    if (name == "CDialCoeffSecuPieu") {
        // Opened by name, the dialog edits the project's own configuration.
        if (RunCoeffSecuPieu(g_ConfigSortie, parent) && g_document != nullptr)
            g_document->SetModifiedFlag(true);
        return true;
    }
    return false;
}
