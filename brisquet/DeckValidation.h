#pragma once
// The checks made on the tables after a deck is read, before it is saved and before the
// engine is started: the first fault found is shown (stop icon) and the answer is false. On
// the way the monitor stations of every step are brought into 0..n.
#include <string>

#include "brisquet/ProblemTables.h"

namespace brisquet {

// The first fault's message, empty when every check passes; clamps the monitor stations once
// the card counts agree, whatever follows. The last check is the deck's tail (DeckTailFault).
std::string FirstDeckFault(DeckTables& tables);

// The first support curve whose points calcul-qesh refuses (fewer than two, after the mirror image of
// a symmetric curve; a W that decreases; a first or last segment without width), named by its step and
// stations; empty when there is none. One of FirstDeckFault's checks.
std::string CurveFault(const DeckTables& tables);

// FirstDeckFault, its message shown with a stop icon; true when there is none.
bool ValidateDeck(DeckTables& tables);
inline bool ValidateDeck() { return ValidateDeck(ProblemTables()); }

}  // namespace brisquet
