#pragma once
// What the series, the probabilistic approach and the pile-model method share of the current mode:
// the sounding store kind a mode computes on, the current sounding and imposed values of a kind.

#include <string>

class CProjet;
class CValImposees;
class CValPressio;

// The store kind of the soundings a mode computes on; -1 for oedometric data.
int SoundingKindOfMode(int module, int testKind, int structure);

// The current sounding of store kind `kind` in `project`; null when the kind or its index is outside.
CValPressio* CurrentSoundingOf(CProjet& project, int kind);

// The current imposed-values list of a deep sounding kind (5 pressuremeter, 6 static penetrometer,
// 8 rigid inclusions, 10 pile groups); an empty list for any other kind or an index outside.
CValImposees CurrentImposedValuesOf(const CProjet& project, int kind);

// The list `index` of imposed values of a deep sounding kind; empty when there is none.
CValImposees ImposedValuesAt(const CProjet& project, int kind, int index);

// A warning whose text the caller made from text `textId` (filled in with its values).
void WarnText(int textId, const std::string& text);
