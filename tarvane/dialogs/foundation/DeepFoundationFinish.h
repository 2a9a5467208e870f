#pragma once

#include "tarvane/dialogs/foundation/DeepFoundationControlStates.h"

#include <functional>
#include <optional>

class CFondationProf;
class CProjet;

// What "Terminer" checks in the deep foundation window before it closes.

// True when every point of the current pile sounding (pressuremeter or static penetrometer) has the
// same soil category, compared as whole numbers; always true for other test kinds. He is then the
// pile length and cannot be typed.
bool ComputeUniformCategory(const CProjet& project, int testKind);

// DTU 13.2 with the pressuremeter: the soil categories of the sounding differ and He is 0, so the
// user is asked (text 10108) whether to go on.
bool NeedsHeightHeQuestion(const DeepFoundationMode& mode, const CFondationProf& pile, bool uniformCategory);

// The text of the message that keeps the window open, 0 when none: 10109 a micropile wider than
// 0.25 m at the natural ground (Fascicule 62, DTU 13.2); 10110 no kc/alpha table chosen under DTU 13.2
// with a static penetrometer or c-phi values.
int FinishRefusalText(const DeepFoundationMode& mode, const CFondationProf& pile);

// Asks the predominant character of a c-phi fill: 3 cohesive, 2 granular, empty when cancelled.
using AskFillCharacter = std::function<std::optional<int>()>;

// A pile head above the natural ground (headDepth < 0, m) stands in a fill: every pile sounding of
// the test kind gets the fill from the head down to the ground (points at headDepth and -0.01 m with
// value1 and value2 of the fill), after its earlier points above the ground are removed. The
// probabilistic lists of each sounding lose and gain entries at the same places as its points.
// False when the character question was cancelled (nothing is added then).
bool AddFillPoints(CProjet& project, const DeepFoundationMode& mode, double headDepth, double value1,
                   double value2, const AskFillCharacter& askCharacter);
