#pragma once

class CValPressio;

// The values of a calculation that have a physical domain beside the depths and lengths of
// CheckDepthsAndLengths: angles (the inclination of a load, friction angles, a slope), unit weights,
// void ratios, the compressibility and consolidation coefficients of the oedometric layers, Poisson's
// ratios, the rheological factor α, cohesions, degrees of consolidation, the reloading ratio, the seismic
// data of footings, and the limit pressures, moduli, blow counts and resistances of the points of a
// sounding that the methods read (down to the depth they reach, with the first point below it).
//
// Checks, for the mode in use, the values the calculation reads there (a value the methods of this mode
// and structure do not read is never refused, whatever it holds), and the range of a series that varies
// one of them. The first outside its domain is shown in a warning that names its window, its field and
// the value, and says what the domain is and why; the answer is then false.
bool CheckValueDomains();

// One value of a sounding of the current project: column `column` (1 to 6, as GetValueAtPoint numbers
// them) of point `point`.
struct SoundingValue {
    const CValPressio* sounding = nullptr;
    int point = 0;
    int column = 0;
};

// The same checks on that value alone, as CheckValueDomains judges it (a value no method of the mode
// reads passes): for a run that moved it alone from a project whose other values passed them.
bool CheckValueDomains(const SoundingValue& only);
