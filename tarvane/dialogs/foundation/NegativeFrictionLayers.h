#pragma once

#include <string>

class CFondationProf;
class CProjet;
class CSolsFn;

// Edits of the negative skin friction soil layers of the current set, as the layer window makes
// them, without Qt. The window works in thicknesses; the set stores cumulative bottoms.

// The current set, created first when the pile has none, its index brought into range.
CSolsFn& CurrentLayerSet(CFondationProf& pile);

// Appends a layer: 0, or text 10149 when the set already holds 20 layers.
int AddNegativeFrictionLayer(CFondationProf& pile, double thickness, double kTanDelta, double gamma);

// A value as a list cell shows it ("%.3g").
std::string LayerCellText(double value);

// End of a cell edit (column 1 thickness, 2 K tan delta, 3 gamma). A text left as it was shown stores
// nothing, so that a value with more digits than the cell shows is kept; a text that is not a number
// stores nothing either; a decimal comma reads as a point. Text 10118 for a row outside the set, else 0.
int EditNegativeFrictionCell(CFondationProf& pile, int row, int column, const std::string& shownText,
                             const std::string& editedText);

// The sounding spin: moves the current set by `step`, kept within the sets.
void StepLayerSet(CFondationProf& pile, int step);

// "Terminer": the rigid inclusion gets the same layer sets.
void FinishNegativeFrictionLayers(CProjet& project);
