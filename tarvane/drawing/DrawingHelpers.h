#pragma once

namespace platform {
class DeviceContext;
}

// Small drawing services shared by the pages, the notes, the sketches and the dialog pictures.
// Coordinates are logical units of the device context; computed positions are truncated toward zero.

// The line from (x1, y1) to (x2, y2) in the current pen, with filled triangular heads in the current
// pen and brush: kind 0 at the start, 1 at the end, 2 at both, any other value none. A head is 3 x size
// long and 2 x size wide, its tip on the end point.
void DrawArrow(int x1, int y1, int x2, int y2, int kind, platform::DeviceContext& dc, int size);
