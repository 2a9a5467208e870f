#pragma once

#include "tarvane/model/Pente.h"

#include <string>

namespace platform {
class DeviceContext;
}

// The embankment as the user states it: cross-section and plan, fill, the soil it sits on, crest loads.
// Lengths in m, unit weights in kN/m3, pressures in kPa. Nothing is validated here.
class CRemblai {
public:
    // Slope indices of pentes.
    enum { UpperLeft = 0, UpperRight, UpperFront, UpperBack, LowerLeft, LowerRight, LowerFront, LowerBack };

    CRemblai();
    CRemblai(const CRemblai& other) : CRemblai() { *this = other; }
    CRemblai& operator=(const CRemblai& other);
    virtual ~CRemblai();

    void Init();

    // ---- Geometry derived from the stated values (defined with the embankment computations,
    // tarvane/calc/embankment). Frame: x across the embankment, y along it, origin at the centre of the
    // crest; heights up from the base; depths down from the natural ground. The invariants apply: a
    // symmetric embankment uses slope 0, berm width 0 and berm height 0 everywhere; without a berm every
    // berm width and height counts as 0.

    // Sides of the berm queries.
    enum EmbankmentSide { SideLeft = 0, SideRight, SideFront, SideBack };
    // Slope pieces: the upper slopes 0 left, 1 right, 2/3 front at the left/right, 4/5 back at the
    // left/right; the lower slopes 6 to 11 in the same order; the preload slopes 12 left, 13 right,
    // 14 front, 15 back. Any other number behaves as piece 0.
    enum EmbankmentSlopePiece {
        PieceUpperLeft = 0, PieceUpperRight, PieceUpperFrontLeft, PieceUpperFrontRight, PieceUpperBackLeft,
        PieceUpperBackRight, PieceLowerLeft, PieceLowerRight, PieceLowerFrontLeft, PieceLowerFrontRight,
        PieceLowerBackLeft, PieceLowerBackRight, PiecePreloadLeft, PiecePreloadRight, PiecePreloadFront,
        PiecePreloadBack
    };

    double GetBermWidth(int side) const;
    double GetBermHeight(int side) const;
    // Horizontal run of a slope piece: |height it spans| x run ratio of its slope (m).
    double ComputeSlopeRun(int piece) const;
    // Width of the embankment at its base, toe to toe across (m).
    double ComputeBaseWidth() const;
    // Length at the base, front toe to back toe, the larger of the two sides (m); bInfini is not looked at.
    double ComputeBaseLength() const;
    // The depths between which the equivalent limit pressure under the embankment is averaged (m below
    // the natural ground): from the base level down by half the sum of the base and crest dimensions,
    // those across the embankment or, for a finite one whose base and crest are together longer across
    // than along, those along it. The calculation of Ple*, its note, the data sketch and the check of
    // the sounding's depth all take the zone from here.
    struct EquivalentPlZone {
        double top = 0.0;    // the base level D
        double bottom = 0.0; // top + (base + crest) / 2
        double base = 0.0;   // base dimension: the width at the base, or the length
        double crest = 0.0;  // crest dimension on the same side: b, or l
    };
    EquivalentPlZone ComputeEquivalentPlZone() const;
    // Display text of the slope of a piece ("2/1", "30 °", "5 %", ...).
    std::string GetSlopeText(int piece) const;
    // Vertical stress increment (kPa) at (x, y, z) from the fill and the purge; the preload and the crest
    // surcharge give theirs in the two outputs (set only when applied; an infinite embankment zeroes both
    // first).
    double ComputeStressIncrement(double x, double y, double z, double& dPrechargement, double& dSurchargeOut) const;

    // ---- Drawings of the project's embankment into a box of the device context (device units).
    // Plan view: outlines, slope hachures and the two axes; the last argument is not used.
    void DrawPlan(platform::DeviceContext& dc, int x, int y, int width, int height, int nInutilise) const;
    // Cross-section: fill, berms, preload, hatched purge (when shown) and the surcharge arrows. aspect is
    // the vertical scale over the horizontal one; scale in units per metre, 0 or less to fit the box.
    void DrawSection(platform::DeviceContext& dc, int x, int y, int width, int height, bool bPurge, double dAspect,
                     double dEchelle) const;

    double dLargeurCrete = 0.0;          // crest width b
    double dHauteur = 0.0;               // total height H above the base
    CPente pentes[8];
    double dPoidsVolumique = 0.0;        // fill unit weight
    double dProfondeurBase = 0.0;        // depth of the base below the natural ground (always a depth)
    double dEpaisseurCompressible = 0.0; // compressible thickness under the base
    double dSurcharge = 0.0;             // uniform surcharge on the crest
    bool bSurcharge = false;
    double dHauteurPrechargement = 0.0;  // preload height Hq on the crest
    bool bPrechargement = false;
    double dEpaisseurPurge = 0.0;        // purge thickness Hp
    double dPoidsVolumiquePurge = 0.0;
    double dLargeurRisberme[4] = {};     // berm width by side: 0 left, 1 right, 2 front, 3 back
    double dHauteurRisberme[2] = {};     // berm height above the base: 0 left, 1 right
    bool bInfini = true;
    bool bSymetrique = true;
    bool bRisberme = false;
    double dLongueurCrete = 0.0;         // crest length l of a finite embankment
};
