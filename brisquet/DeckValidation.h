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

// FirstDeckFault, its message shown with a stop icon; true when there is none.
bool ValidateDeck(DeckTables& tables);
inline bool ValidateDeck() { return ValidateDeck(ProblemTables()); }

}  // namespace brisquet
