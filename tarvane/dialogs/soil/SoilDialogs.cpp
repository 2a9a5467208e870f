/*
 * Maps a dialog name to one modal run over the given parent. RunSoilDialog first tries two dialogs
 * by name, then offers the name to the reference charts, then tries three more names. What is left
 * goes to SoundingConfigFor, whose configurations all open the same CDialValSondage.
 */
#include "tarvane/dialogs/soil/SoilDialogs.h"

#include "tarvane/dialogs/soil/DialHypSolColBal.h"
#include "tarvane/dialogs/soil/DialProjet.h"
#include "tarvane/dialogs/soil/DialValPressioIR.h"
#include "tarvane/dialogs/soil/DialValSondage.h"
#include "tarvane/dialogs/soil/DialValTrad.h"
#include "tarvane/dialogs/soil/DialValOedo.h"
#include "tarvane/dialogs/soil/ReferenceChartDialogs.h"

// A name listed here needs a branch in RunSoilDialog, a reference chart or a sounding
// configuration behind it, otherwise running it returns false.
std::vector<std::string> SoilDialogNames()
{
    return {"CDialValPressio", "CDialValPressioCB", "CDialValPenetro", "CDialValPeneDyn", "CDialValSPT", "CDialValTrad",
            "CDialValPressioProf", "CDialValPenetroProf", "CDialValPressioGroupePieux", "CDialValTradProf", "CDialValPressioProfEC7",
            "CDialValPenetroProfEC7", "CDialValPressioIR", "CDialProjet",
            "CDialHypSolColBal", "CDialValOedo", "CDialClassification", "CDialAlphaInfo", "CDialCoeffReduc",
            "CDialCorrelEmQc", "CDialDefinitionAngle"};
}

// True means that a dialog was run, not that the user accepted it, since the results of exec() are
// dropped.
bool RunSoilDialog(const std::string& name, QWidget* parent)
{
    if (name == "CDialProjet") {
        CDialProjet dialog(parent);
        dialog.exec();
        return true;
    }
    if (name == "CDialHypSolColBal") {
        CDialHypSolColBal dialog(parent);
        dialog.exec();
        return true;
    }
    if (RunReferenceChart(name, parent))
        return true;
    if (name == "CDialValOedo") {
        RunOedometricLayers(parent);
        return true;
    }
    if (name == "CDialValPressioIR") {
        CDialValPressioIR dialog(parent);
        dialog.exec();
        return true;
    }
    if (name == "CDialValTrad") {
        CDialValTrad dialog(parent);
        dialog.exec();
        return true;
    }
    const SoundingConfig* config = SoundingConfigFor(name);
    if (config == nullptr)
        return false;
    CDialValSondage dialog(*config, parent);
    dialog.exec();
    return true;
}
