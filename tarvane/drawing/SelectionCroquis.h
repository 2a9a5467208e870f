#pragma once

// The item of the data sketch under the mouse, as the last hit test found it. Every painter of the
// sketch reads it to draw that item in its highlight colours.
//
// Kinds: 0 nothing, 1 a sounding point, 2 the footing or the embankment (shallow module), 3 a water-table
// mark, 4 the piles, 5 the stone columns, 6 the rigid inclusions, 7 the pile group, 8 an oedometric
// layer row, 9 the single pile.
class CSelectionCroquis
{
public:
    int m_kind = 0;
    int m_index = 0; // the point or layer of kinds 1 and 8; kept for the other kinds

    // Finds the item of the last drawing of the data sketch under (x, y), in the sketch's logical units,
    // and records it: true when one was found. Only what that drawing drew can be found; while result
    // pages are shown nothing is. Defined with the data sketch (tarvane_sketch).
    bool HitTest(int x, int y);
};

extern CSelectionCroquis g_SelectionCroquis;
