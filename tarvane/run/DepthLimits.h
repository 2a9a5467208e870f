#pragma once

// The depths and lengths a calculation accepts. Soundings stop at some tens of metres, the deepest at a
// few hundred: a kilometre lies beyond any of them, and beyond every structure the programs design. The
// walks of the calculations (fine steps of 1 to 5 mm along a pile, a hundred windows along stone columns,
// the sounding extended down to the depth a method needs) stay short within it; at 1e7 m they take
// minutes and at 1e20 m a step no longer moves the depth.
inline constexpr double kDeepestDepth = 1000.0; // m, either way from the natural ground

// Checks, for the mode in use, the depths and lengths of the structure, the depths of the points of the
// soundings the calculation reads (the thicknesses of the oedometric soundings), and the range of a series
// that varies one of them. The first that is not a number or lies beyond kDeepestDepth is shown in a
// warning that names its window, its field and the value; the answer is then false.
bool CheckDepthsAndLengths();

// The sections of the piles of the mode in use (a pile, a single pile, each pile of a group) and the lower
// end of a series that varies the width or the length of a pile: lengths, widths, areas and perimeters
// must be greater than zero (see CheckDeepSection). Rigid inclusions are checked by their calculation,
// run after run, as stone columns are.
bool CheckPileSections();
