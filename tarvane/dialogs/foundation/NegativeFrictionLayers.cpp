/*
 * Edits the pile's negative friction layers through one current set, which CurrentLayerSet makes
 * sure exists before each edit or step. Finishing copies all the sets to the rigid inclusion,
 * which does not follow the edits before that.
 */
#include "tarvane/dialogs/foundation/NegativeFrictionLayers.h"

#include "tarvane/model/FondationProf.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/SolsFn.h"

#include "platform/core/NumberText.h"

#include <algorithm>

// Creating a set first keeps `last` at 0 or more, as std::clamp needs. The reference points into
// the vector and is lost if the vector grows.
CSolsFn& CurrentLayerSet(CFondationProf& pile)
{
    if (pile.vSolsFrottementNegatif.empty())
        pile.vSolsFrottementNegatif.emplace_back();
    const int last = static_cast<int>(pile.vSolsFrottementNegatif.size()) - 1;
    pile.nSolsCourant = std::clamp(pile.nSolsCourant, 0, last);
    return pile.vSolsFrottementNegatif[static_cast<size_t>(pile.nSolsCourant)];
}

int AddNegativeFrictionLayer(CFondationProf& pile, double thickness, double kTanDelta, double gamma)
{
    // AddLayer takes gamma before K tan delta, the reverse of this function's parameters.
    return CurrentLayerSet(pile).AddLayer(thickness, gamma, kTanDelta) == 0 ? 0 : 10149;
}

std::string LayerCellText(double value)
{
    return platform::StringPrintf("%.3g", value);
}

int EditNegativeFrictionCell(CFondationProf& pile, int row, int column, const std::string& shownText,
                             const std::string& editedText)
{
    CSolsFn& set = CurrentLayerSet(pile);
    double thickness = 0.0, gamma = 0.0, kTanDelta = 0.0;
    // All three values are fetched because SetLayer writes the whole layer back.
    if (set.GetLayer(row, thickness, gamma, kTanDelta) != 0)
        return 10118;
    // A stored 12.345 shows as "12.3"; leaving the cell untouched keeps 12.345.
    if (editedText == shownText)
        return 0;
    std::string text = editedText;
    std::replace(text.begin(), text.end(), ',', '.'); // a decimal comma reads as a point
    double value = 0.0;
    if (!platform::ParseDouble(text, value))
        return 0;
    if (column == 1)
        thickness = value;
    else if (column == 2)
        kTanDelta = value;
    else if (column == 3)
        gamma = value;
    else
        return 0;
    set.SetLayer(row, thickness, gamma, kTanDelta);
    return 0;
}

void StepLayerSet(CFondationProf& pile, int step)
{
    // Called for its effect: the index must be in range before the step is added.
    CurrentLayerSet(pile);
    const int last = static_cast<int>(pile.vSolsFrottementNegatif.size()) - 1;
    pile.nSolsCourant = std::clamp(pile.nSolsCourant + step, 0, last);
}

void FinishNegativeFrictionLayers(CProjet& project)
{
    project.InclusionRigide.vSolsFrottementNegatif = project.FondationProf.vSolsFrottementNegatif;
}
