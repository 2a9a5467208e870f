#include "tarvane/dialogs/foundation/SoilUnderHead.h"

#include "tarvane/document/SectionSupport.h"

std::optional<bool> CohesiveFormationAt(const CProjet& project, double depth)
{
    const CValPressio* sounding = sections::CurrentSoundingOf(project, 10);
    if (sounding == nullptr || sounding->vProfondeur.empty() || sounding->vValeur4.size() < sounding->vProfondeur.size())
        return std::nullopt;
    std::size_t point = 0;
    while (point + 1 < sounding->vProfondeur.size() && sounding->vProfondeur[point + 1] <= depth)
        ++point;
    const double formation = sounding->vValeur4[point];
    // The formation lists of the standards (Fascicule 62: clays and silts A to C, then sands and gravels
    // A to C; NF P 94-262: clays and silts, intermediate soils tending to clay, then to sand, sands and
    // gravels), the further entries chalks, marls and rocks.
    const int standard = project.ConfigSortie.g_standard;
    const int cohesive = standard == 3 ? 3 : standard == 10 ? 2 : 0;
    const int frictional = standard == 3 ? 6 : standard == 10 ? 4 : 0;
    if (!(formation >= 0.0) || formation >= frictional)
        return std::nullopt;
    return formation < cohesive;
}

void PreselectSoilUnderCap(CProjet& project)
{
    CGroupePieux& group = project.GroupePieux;
    if (group.nNbPieux > 0)
        return;
    if (const std::optional<bool> cohesive = CohesiveFormationAt(project, group.dProfondeurBase))
        group.bSolCoherentZc = *cohesive;
}

void PreselectSoilUnderHead(CProjet& project)
{
    CFondationProf& pile = project.FondationProf;
    const bool given = pile.dIw > 0.0 || pile.dIv > 0.0 || pile.dIt > 0.0 || pile.dEyCourtTerme > 0.0 ||
                       pile.dEyLongTerme > 0.0;
    if (given)
        return;
    if (const std::optional<bool> cohesive = CohesiveFormationAt(project, pile.GetHeadDepth()))
        pile.bSolCoherentZc = *cohesive;
}
