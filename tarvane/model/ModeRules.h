#pragma once
// What the calculation mode (module, test kind, structure) decides of a project, whoever shows it.
//
// A module computes only some combinations of test kind and structure: one it does not have (a pile
// in the shallow module, SPT data in the deep one, oedometric data under a footing) is corrected to
// the nearest one it has. The mode then selects data: the sounding the pile computations and the
// probabilistic approach read is the current one of the mode's store kind, the settlement of an
// embankment on pressuremeter data is Ménard's by sub-layers, and a pile keeps one
// negative-friction soil list per sounding.
//
// The document applies these rules to every project it opens, so the main window, printing from the
// command line and the console program compute the same structure from the same file, whole or
// damaged; the dashboard applies them again after each of its changes.
//
//   ApplyModeRules(project);   // the corrected mode and the data it selects

class CProjet;

// Corrects a test kind and a structure that the project's module does not have; the mode as the
// module computes it afterwards.
void CorrectModeOfModule(CProjet& project);

// What ModeSoundingKind gives besides the sounding kinds of DonneesGenerales.h: the oedometric
// soundings, which are kept apart (their mode reads the first), and no sounding of the mode's own.
inline constexpr int kModeOedometricSoundings = -2;
inline constexpr int kModeNoSounding = -1;

// The store kind whose current sounding the mode computes on, kModeOedometricSoundings or
// kModeNoSounding.
int ModeSoundingKind(const CProjet& project);

// The data the (corrected) mode selects, as described above.
void SelectModeData(CProjet& project);

// CorrectModeOfModule, then SelectModeData.
void ApplyModeRules(CProjet& project);
