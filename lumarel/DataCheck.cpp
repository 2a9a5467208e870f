/*
 * Lets the site, soil and layer parts validate themselves, then checks the rules that tie them
 * together, and ends with the load cases. No check stops the next, so later ones also run on
 * counts already refused.
 */
#include "lumarel/DataCheck.h"

#include "lumarel/LumarelStudy.h"
#include "platform/core/NumberText.h"

namespace lumarel {

std::vector<std::string> CheckStudy(const LumarelStudy& study) {
    std::vector<std::string> messages;
    study.couches.Validate(messages);
    study.sousCouches.Validate(messages);
    study.sols.Validate(messages);
    study.site.Validate(messages);
    const int subLayers = study.sousCouches.GetCount();
    // Five sub-layers have six interfaces, so the last layer must end at 6. Without layers,
    // GetBottom(-1) gives -1.
    if (study.couches.GetBottom(study.couches.GetCount() - 1) != subLayers + 1)
        messages.push_back("Le nombre de sous-couches et les interfaces limites des couches ne correspondent pas");
    for (int i = 0; i < subLayers; ++i)
        if (study.sousCouches.GetSoil(i) >= study.sols.GetCount())
            messages.push_back(platform::StringPrintf("Le matériau affecté à la sous-couche %d est incorrect", i + 1));
    // Equal altitudes are refused, and the negated comparison also refuses a NaN.
    if (!(study.sousCouches.GetBottom(0) < study.site.GetAltitudeTN()))
        messages.push_back("L'altitude du TN doit être supérieure à celles des interfaces");
    if (study.cas.empty()) messages.push_back("Au moins un cas de charge doit être défini");
    if (study.cas.size() > std::size_t(kMaxLoadCases)) messages.push_back("Trop de cas de charge sont définis");
    for (const auto& c : study.cas) c->Validate(messages, subLayers);
    return messages;
}

}  // namespace lumarel
