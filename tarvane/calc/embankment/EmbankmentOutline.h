#pragma once

class CRemblai;
struct CPente;

// Horizontal run per unit of height of a slope: 2, 1.5 and 3 for the three ratios, 1/tan(angle) for an
// angle, 100/percentage for a percentage; a zero angle or percentage, or an unknown type, runs 0
// (a vertical face).
double SlopeRunRatio(const CPente& pente);

// The plan outline of an embankment with its effective berm values and run ratios, in the frame of the
// embankment (x across, y along, origin at the centre of the crest). Three outlines nest around the
// crest: the foot of the upper slopes (1), the outer edge of the berm (2) and the toe (3); without a
// berm they coincide. The suffixes L, R, F, B are left, right, front, back; y1BL is the back foot of
// the upper slope seen at the left side, and so on.
struct EmbankmentOutline {
    double H = 0.0;              // total height
    double gamma = 0.0;          // fill unit weight, kN/m3
    double hL = 0.0, hR = 0.0;   // effective berm heights
    double wL = 0.0, wR = 0.0, wF = 0.0, wB = 0.0; // effective berm widths
    double rUL = 0.0, rUR = 0.0, rUF = 0.0, rUB = 0.0; // run ratios of the upper slopes
    double rLL = 0.0, rLR = 0.0, rLF = 0.0, rLB = 0.0; // and of the lower slopes

    double cL = 0.0, cR = 0.0, cF = 0.0, cB = 0.0; // crest edges
    double x1L = 0.0, x1R = 0.0, y1BL = 0.0, y1BR = 0.0, y1FL = 0.0, y1FR = 0.0;
    double x2L = 0.0, x2R = 0.0, y2BL = 0.0, y2BR = 0.0, y2FL = 0.0, y2FR = 0.0;
    double x3L = 0.0, x3R = 0.0, y3BL = 0.0, y3BR = 0.0, y3FL = 0.0, y3FR = 0.0;

    static EmbankmentOutline Of(const CRemblai& remblai);
};
