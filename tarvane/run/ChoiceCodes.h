#pragma once

// The codes of a calculation that a window chooses from a list: the design situation and the limit state
// of a load case, its duration, the seismic ground type of a footing, and the connections of a
// laterally loaded pile at its head and toe. A file edited or damaged outside the program may hold any
// integer there, which the methods would take for one of their choices (or for none); no window can give
// it.
//
// Checks, for the mode in use, the codes the calculation reads there. The first outside the list of its
// window is shown in a warning that names the window, the field, the code and the codes the list offers;
// the answer is then false.
bool CheckChoiceCodes();
