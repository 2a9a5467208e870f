// Geometry of the embankment derived from what the user states: slope runs, effective berms, base
// dimensions, slope texts and the plan outline used by the stress increment and the drawings.
#include "tarvane/calc/embankment/EmbankmentOutline.h"

#include <algorithm>
#include <cmath>

#include "platform/core/CheckedFormat.h"
#include "tarvane/model/Constants.h"
#include "tarvane/model/Remblai.h"
#include "tarvane/model/TextTable.h"

// Converts each stated slope into a horizontal run per unit of height, then multiplies it by
// heights to place edges in plan. EmbankmentOutline::Of resolves symmetry and berms once, and the
// base width and length, and through them the equivalent zone, are read from its result. Slope
// runs and texts for a single piece go through SlopeOfPiece instead. Nothing is cached, so every
// call reflects the current fields. An angle of 45 degrees and a slope of 100 % both give a ratio
// of 1; a zero value gives no run.
double SlopeRunRatio(const CPente& pente)
{
    switch (pente.nType) {
    case 0: return 2.0;
    case 1: return 1.5;
    case 2: return 3.0;
    case 3: return pente.dValeur != 0.0 ? 1.0 / std::tan(pente.dValeur * kPi / 180.0) : 0.0;
    case 4: return pente.dValeur != 0.0 ? 100.0 / pente.dValeur : 0.0;
    default: return 0.0;
    }
}

namespace {

// The slope of pentes that a piece uses (slope 0 for every piece of a symmetric embankment).
int SlopeOfPiece(const CRemblai& r, int piece)
{
    static constexpr int kSlope[16] = {0, 1, 2, 2, 3, 3, 4, 5, 6, 6, 7, 7, 0, 1, 2, 3};
    // The range test also guards the table index: an unknown piece falls back to slope 0.
    if (r.bSymetrique || piece < 0 || piece > 15)
        return 0;
    return kSlope[piece];
}

const CPente& EffectiveSlope(const CRemblai& r, int k)
{
    return r.bSymetrique ? r.pentes[0] : r.pentes[k];
}

} // namespace

double CRemblai::GetBermWidth(int side) const
{
    if (!bRisberme)
        return 0.0;
    if (bSymetrique || side < 0 || side > 3)
        return dLargeurRisberme[0];
    return dLargeurRisberme[side];
}

// Only two heights are read, left and right. Front and back run between both sides, so they report
// the higher one: 2 and 3 give 3.
double CRemblai::GetBermHeight(int side) const
{
    if (!bRisberme)
        return 0.0;
    if (bSymetrique)
        return dHauteurRisberme[0];
    switch (side) {
    case SideRight: return dHauteurRisberme[1];
    case SideFront:
    case SideBack: return std::max(dHauteurRisberme[0], dHauteurRisberme[1]);
    default: return dHauteurRisberme[0];
    }
}

double CRemblai::ComputeSlopeRun(int piece) const
{
    // Reset before the switch so that height and slope are taken for the same piece.
    if (piece < 0 || piece > 15)
        piece = 0;
    const double hL = GetBermHeight(SideLeft);
    const double hR = GetBermHeight(SideRight);
    double height = 0.0;
    switch (piece) {
    case PieceUpperLeft:
    case PieceUpperFrontLeft:
    case PieceUpperBackLeft: height = dHauteur - hL; break;
    case PieceUpperRight:
    case PieceUpperFrontRight:
    case PieceUpperBackRight: height = dHauteur - hR; break;
    case PieceLowerLeft:
    case PieceLowerFrontLeft:
    case PieceLowerBackLeft: height = hL; break;
    case PieceLowerRight:
    case PieceLowerFrontRight:
    case PieceLowerBackRight: height = hR; break;
    default: height = dHauteurPrechargement; break;
    }
    // The absolute value keeps the run positive when a berm stands higher than the crest. With H =
    // 5, a left berm of 2 and a ratio of 1.5, the upper left run is 3 * 1.5 = 4.5.
    return std::fabs(height) * SlopeRunRatio(pentes[SlopeOfPiece(*this, piece)]);
}

// Adds the same terms that separate x3L from x3R in the outline, so a change to one must be made
// in the other.
double CRemblai::ComputeBaseWidth() const
{
    const EmbankmentOutline o = EmbankmentOutline::Of(*this);
    return dLargeurCrete + std::fabs(o.H - o.hL) * o.rUL + o.wL + std::fabs(o.hL) * o.rLL +
           std::fabs(o.H - o.hR) * o.rUR + o.wR + std::fabs(o.hR) * o.rLR;
}

double CRemblai::ComputeBaseLength() const
{
    const EmbankmentOutline o = EmbankmentOutline::Of(*this);
    auto length = [&](double h) {
        return dLongueurCrete + std::fabs(o.H - h) * o.rUF + o.wF + std::fabs(h) * o.rLF + std::fabs(o.H - h) * o.rUB +
               o.wB + std::fabs(h) * o.rLB;
    };
    // Berms of different heights make the left and right ends of the base differ in length; the
    // longer one counts.
    return std::max(length(o.hR), length(o.hL));
}

CRemblai::EquivalentPlZone CRemblai::ComputeEquivalentPlZone() const
{
    EquivalentPlZone zone;
    zone.top = dProfondeurBase;
    zone.base = ComputeBaseWidth();
    zone.crest = dLargeurCrete;
    if (!bInfini) {
        const double Lb = ComputeBaseLength();
        // Comparing the sums compares the mean widths, and the narrower direction wins. Base 30
        // and crest 10 against 16 and 8 gives 40 > 24, so the length pair is kept and, with top =
        // 1, bottom becomes 12 + 1 = 13.
        if (zone.base + zone.crest > Lb + dLongueurCrete) {
            zone.base = Lb;
            zone.crest = dLongueurCrete;
        }
    }
    zone.bottom = (zone.base + zone.crest) / 2.0 + zone.top;
    return zone;
}

// The type codes must stay in step with SlopeRunRatio.
std::string CRemblai::GetSlopeText(int piece) const
{
    const CPente& pente = pentes[SlopeOfPiece(*this, piece)];
    switch (pente.nType) {
    case 0: return GetText(30112);
    case 1: return GetText(30113);
    case 2: return GetText(30114);
    case 3: return platform::FormatChecked("%g \u00b0", pente.dValeur);
    case 4: return platform::FormatChecked("%g %%", pente.dValeur);
    default: return std::string();
    }
}

EmbankmentOutline EmbankmentOutline::Of(const CRemblai& r)
{
    EmbankmentOutline o;
    o.H = r.dHauteur;
    o.gamma = r.dPoidsVolumique;
    // Without a berm, the stored berm sizes are ignored and the outline keeps its initial values.
    if (r.bRisberme) {
        o.hL = r.dHauteurRisberme[0];
        o.hR = r.bSymetrique ? r.dHauteurRisberme[0] : r.dHauteurRisberme[1];
        o.wL = r.dLargeurRisberme[0];
        o.wR = r.bSymetrique ? r.dLargeurRisberme[0] : r.dLargeurRisberme[1];
        o.wF = r.bSymetrique ? r.dLargeurRisberme[0] : r.dLargeurRisberme[2];
        o.wB = r.bSymetrique ? r.dLargeurRisberme[0] : r.dLargeurRisberme[3];
    }
    o.rUL = SlopeRunRatio(EffectiveSlope(r, CRemblai::UpperLeft));
    o.rUR = SlopeRunRatio(EffectiveSlope(r, CRemblai::UpperRight));
    o.rUF = SlopeRunRatio(EffectiveSlope(r, CRemblai::UpperFront));
    o.rUB = SlopeRunRatio(EffectiveSlope(r, CRemblai::UpperBack));
    o.rLL = SlopeRunRatio(EffectiveSlope(r, CRemblai::LowerLeft));
    o.rLR = SlopeRunRatio(EffectiveSlope(r, CRemblai::LowerRight));
    o.rLF = SlopeRunRatio(EffectiveSlope(r, CRemblai::LowerFront));
    o.rLB = SlopeRunRatio(EffectiveSlope(r, CRemblai::LowerBack));

    // The crest is centred on the origin, with left and front negative: a width of 10 runs from -5
    // to 5.
    o.cL = -r.dLargeurCrete / 2.0;
    o.cR = r.dLargeurCrete / 2.0;
    o.cF = -r.dLongueurCrete / 2.0;
    o.cB = r.dLongueurCrete / 2.0;

    // Front and back feet need a left and a right position, because the drop from the crest
    // depends on the berm height of that side.
    const double upperL = std::fabs(o.H - o.hL);
    const double upperR = std::fabs(o.H - o.hR);
    o.x1L = o.cL - upperL * o.rUL;
    o.x1R = o.cR + upperR * o.rUR;
    o.y1BL = o.cB + upperL * o.rUB;
    o.y1BR = o.cB + upperR * o.rUB;
    o.y1FL = o.cF - upperL * o.rUF;
    o.y1FR = o.cF - upperR * o.rUF;

    // Each ring starts from the one before: foot of the upper slope, outer berm edge, then toe.
    // The order of these blocks therefore matters.
    o.x2L = o.x1L - o.wL;
    o.x2R = o.x1R + o.wR;
    o.y2BL = o.y1BL + o.wB;
    o.y2BR = o.y1BR + o.wB;
    o.y2FL = o.y1FL - o.wF;
    o.y2FR = o.y1FR - o.wF;

    o.x3L = o.x2L - std::fabs(o.hL) * o.rLL;
    o.x3R = o.x2R + std::fabs(o.hR) * o.rLR;
    o.y3BL = o.y2BL + std::fabs(o.hL) * o.rLB;
    o.y3BR = o.y2BR + std::fabs(o.hR) * o.rLB;
    o.y3FL = o.y2FL - std::fabs(o.hL) * o.rLF;
    o.y3FR = o.y2FR - std::fabs(o.hR) * o.rLF;
    return o;
}
