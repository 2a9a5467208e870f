#pragma once

class CFondation;

// Bearing factors that the standards tabulate for a strip and for a square footing, taken for the shape of
// the footing (0 square, 1 rectangle, 2 circle, 3 strip). The steps that call them keep their own checks
// and messages: an unknown shape gives status 1 here, with no message and nothing written.

// Fascicule 62 shape ratio r of k = k0 (1 + a (0.6 + 0.4 r) De/B'): 1 for a square or a circle, B'/L for
// a rectangle, 0 for a strip.
int Fasc62ShapeRatio(double* pRapport, int nForme, double dBComprimee, double dL);

// The square value for a square or a circle, the strip value for a strip, and for a rectangle the two
// weighted by B/L: (1 - B/L) k_strip + (B/L) k_square.
int BlendStripSquare(double* pFacteur, int nForme, double dB, double dL, double dFilante, double dCarre);

// DTU 13.2 factor as fifth-degree polynomials in h/B (h/B kept within 0 to 1.5), strip and square, for the
// category sets A (0 to 2), B (3 to 5) and C (6, 7) of the footing's soil category. Status 1 as well for
// a category outside 0 to 7.
using DtuPolynomials = double[3][6];
int DtuBearingFactor(double* pFacteur, const DtuPolynomials& filante, const DtuPolynomials& carre,
                     const CFondation& fondation, int nCategorie);

// NF P 94-261 (Annex D for kp, Annex E for kc) of one soil class: k = k0 + (a + b De/B)(1 - exp(-c De/B)),
// strip and square.
struct NfBearingFactorCurves {
    double k0;
    double aFilante, bFilante, cFilante;
    double aCarre, bCarre, cCarre;
};
int NfBearingFactor(double* pFacteur, const NfBearingFactorCurves& courbes, double dDe, int nForme, double dB,
                    double dL);

// The curves of NF P 94-261 Table D.2.3 (kp) and Table E.2.3 (kc) for a soil class (0 clays and silts,
// 1 sands and gravels, 2 chalks, 3 marls and weathered rocks); nullptr outside 0 to 3. The calculation
// and the notes that print the constants read the same table.
const NfBearingFactorCurves* NfKpCurves(int soilClass);
const NfBearingFactorCurves* NfKcCurves(int soilClass);
