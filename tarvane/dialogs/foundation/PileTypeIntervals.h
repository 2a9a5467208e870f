#pragma once

#include <string>

class CFondationProf;
class CListeTypesPieu;

// Adding and closing the pile types by depth, as the interval window does it, without Qt.

// Adds an interval from `startDepth` (m) with the type at `selected` in the standard's list or, with
// no selection (-1), the position typed in the box. 0 when added; text 10098 for no type, 0 typed or a
// position past the list; 10099 when 15 intervals exist; 10100 when one starts at that depth. Under a
// standard without pile types (other than 3, 5, 10) nothing is added and 0 is returned.
int AddPileTypeIntervalFromEntry(CFondationProf& pile, const CListeTypesPieu& types, int standard,
                                 double startDepth, int selected, const std::string& typedText);

// "Terminer": sorts the intervals; text 10150 when two start at the same depth, else 0.
int FinishPileTypeIntervals(CFondationProf& pile);
