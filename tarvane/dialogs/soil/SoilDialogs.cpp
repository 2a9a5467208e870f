#include "tarvane/dialogs/soil/SoilDialogs.h"

#include "tarvane/dialogs/soil/DialValSondage.h"
#include "tarvane/dialogs/soil/DialValTrad.h"

std::vector<std::string> SoilDialogNames()
{
    return {"CDialValPressio", "CDialValPressioCB", "CDialValPenetro", "CDialValPeneDyn", "CDialValSPT", "CDialValTrad",
            "CDialValPressioProf", "CDialValPenetroProf", "CDialValPressioGroupePieux"};
}

bool RunSoilDialog(const std::string& name, QWidget* parent)
{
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
