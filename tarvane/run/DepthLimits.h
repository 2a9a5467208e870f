#pragma once

struct SoundingValue;

// The depths and lengths a calculation accepts. Soundings stop at some tens of metres, the deepest at a
// few hundred: a kilometre lies beyond any of them, and beyond every structure the programs design. The
// walks of the calculations (fine steps of 1 to 5 mm along a pile, a hundred windows along stone columns,
// the sounding extended down to the depth a method needs) stay short within it; at 1e7 m they take
// minutes and at 1e20 m a step no longer moves the depth.
inline constexpr double kDeepestDepth = 1000.0; // m, either way from the natural ground

// Plan sizes (widths and lengths of footings, caps, embankments, meshes) are not depths: a road
// embankment several kilometres long is computed as a finite one for its contour, and a longer one
// computes as the infinite embankment it tends to. What bounds a plan size is the depth the methods read
// below it (2.5 B under a footing, half the base under an embankment, 3 B below a pile's toe), which
// the walks down the sounding must reach.

// Checks, for the mode in use, the depths and lengths of the structure, the depths of the points of the
// soundings the calculation reads (the thicknesses of the oedometric soundings), and the range of a series
// that varies one of them. The first that fails is shown in a warning that names its window, its field,
// the value and the reason; the answer is then false:
// - a depth that is not a number or lies beyond kDeepestDepth;
// - a thickness, a height or an embedment that is negative, or beyond kDeepestDepth;
// - a length measured along an element or within a layer (the height without friction of a pile, its
//   embedment in the bearing layer, a berm's height) that is longer than that element or layer;
// - a plan size that is negative, or zero where the calculation divides by it;
// - a structure whose plan size makes the methods read the soil deeper than kDeepestDepth.
bool CheckDepthsAndLengths();

// The sections of the piles of the mode in use (a pile, a single pile, each pile of a group) and the lower
// end of a series that varies the width or the length of a pile: lengths, widths, areas and perimeters
// must be greater than zero (see CheckDeepSection), and so must the stiffnesses the group's solve divides
// by (inertias, moduli, Poisson's ratio above -1) and those the load-settlement curve reads where the run
// computes it: Young's modulus of the pile or the inclusion (each point of its table read along it) and
// the soil's modulus at the points of the soundings read along the pile (the pressuremeter modulus, or
// the ratio Em/qc of a static penetrometer sounding). A pile computes its curve under any settlement
// load but zero, an inclusion with the option on and a load on its cell; without it those moduli are not
// read and not checked. Rigid inclusions are otherwise checked by their calculation, run after run, as
// stone columns are.
bool CheckPileSections();
// The same checks on one value of a sounding alone (see CheckValueDomains(const SoundingValue&)): the
// soil's modulus at that point where the load-settlement curve reads it.
bool CheckPileSections(const SoundingValue& only);
