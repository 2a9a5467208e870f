/*
 * Turns a dialog's class name into a modal run of that dialog over the parent window. The chain of
 * comparisons picks the class, and the call returns once the dialog is closed. The result tells
 * only whether the name was matched, not how the user left the dialog. The name list and the chain
 * are kept in step by hand, so a new dialog needs an entry in both.
 */
#include "tarvane/dialogs/foundation/FoundationDialogs.h"

#include "tarvane/dialogs/foundation/DialChargeSemelle.h"
#include "tarvane/dialogs/foundation/DialChargesProf.h"
#include "tarvane/dialogs/foundation/DialCoeffSecuPieu.h"
#include "tarvane/dialogs/foundation/DialColonne.h"
#include "tarvane/dialogs/foundation/DialGroupePieux.h"
#include "tarvane/dialogs/foundation/DialFondation.h"
#include "tarvane/dialogs/foundation/DialRemblai.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Projet.h"

std::vector<std::string> FoundationDialogNames()
{
    return {"CDialChargeSemelle", "CDialFondation", "CDialRemblai", "CDialChargePieu", "CDialChargePieu_DTU",
            "CDialChargeGroupe", "CDialChargeColBal", "CDialGroupePieux", "CDialColonne", "CDialChargePI",
            "CDialCoeffSecuPieu"};
}

namespace {

// The dialog lives on the stack for the length of exec(), whose result is dropped, so true means
// "was run", even after a cancel.
template <typename Dialog>
bool Run(QWidget* parent)
{
    Dialog dialog(parent);
    dialog.exec();
    return true;
}

} // namespace

bool RunFoundationDialog(const std::string& name, QWidget* parent)
{
    if (name == "CDialChargePieu")
        return Run<CDialChargePieu>(parent);
    if (name == "CDialChargePieu_DTU")
        return Run<CDialChargePieu_DTU>(parent);
    if (name == "CDialChargeGroupe")
        return Run<CDialChargeGroupe>(parent);
    if (name == "CDialChargeColBal")
        return Run<CDialChargeColBal>(parent);
    if (name == "CDialGroupePieux")
        return Run<CDialGroupePieux>(parent);
    if (name == "CDialColonne")
        return Run<CDialColonne>(parent);
    if (name == "CDialChargePI")
        return Run<CDialChargePI>(parent);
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
    // The document is marked modified only when the call reports true and a document is open; the
    // name counts as known either way.
    if (name == "CDialCoeffSecuPieu") {
        // Opened by name, the dialog edits the project's own configuration.
        if (RunCoeffSecuPieu(g_ConfigSortie, parent) && g_document != nullptr)
            g_document->SetModifiedFlag(true);
        return true;
    }
    return false;
}
