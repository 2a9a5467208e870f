// Vertical stress increment under the embankment, its purge, its preload and its crest surcharge, by
// Boussinesq's solution for loads on the surface of an elastic half-space: in plane strain (strip loads,
// Flamant's integration) for an infinitely long embankment, and by integration over panels of linearly
// varying load for a finite one. The loads act on the plane of the bottom of the purge.
#include <algorithm>
#include <cmath>
#include <limits>

#include "tarvane/calc/embankment/EmbankmentOutline.h"
#include "tarvane/model/Constants.h"
#include "tarvane/model/LoadStress.h"
#include "tarvane/model/Remblai.h"

namespace {

// ---- Plane strain: strips of load along y, the point at (x, z).
struct StripPoint {
    double x;
    double z;
    double Theta(double a) const { return std::atan((x - a) / z); }
};

// Uniform strip q over [a, c].
double UniformStrip(const StripPoint& p, double a, double c, double q)
{
    const double ta = p.Theta(a);
    const double tc = p.Theta(c);
    return q / kPi * (ta - tc + (std::sin(2.0 * ta) - std::sin(2.0 * tc)) / 2.0);
}

// Triangular strip over [a, c] growing from 0 at a to q at c.
double RisingStrip(const StripPoint& p, double a, double c, double q)
{
    const double w = c - a;
    const double dx = p.x - c;
    return q / (kPi * w) * ((p.x - a) * (p.Theta(a) - p.Theta(c)) - w * p.z * dx / (dx * dx + p.z * p.z));
}

// Triangular strip over [a, c] falling from q at a to 0 at c.
double FallingStrip(const StripPoint& p, double a, double c, double q)
{
    const double w = c - a;
    const double dx = p.x - a;
    return q / (kPi * w) * ((c - p.x) * (p.Theta(a) - p.Theta(c)) + w * p.z * dx / (dx * dx + p.z * p.z));
}

double InfiniteIncrement(const CRemblai& r, const EmbankmentOutline& o, double x, double zp, double& preload,
                         double& surcharge)
{
    preload = 0.0;
    surcharge = 0.0;
    const StripPoint p{x, zp};
    const double g = o.gamma;
    const double H = o.H;
    double s = 0.0;
    if (o.x2L - o.x3L > 0.0)
        s += RisingStrip(p, o.x3L, o.x2L, g * o.hL);
    if (o.x1L - o.x2L > 0.0)
        s += UniformStrip(p, o.x2L, o.x1L, g * o.hL);
    if (o.cL - o.x1L > 0.0) {
        s += UniformStrip(p, o.x1L, o.cL, g * std::min(o.hL, H));
        const double peak = g * std::fabs(H - o.hL);
        s += H >= o.hL ? RisingStrip(p, o.x1L, o.cL, peak) : FallingStrip(p, o.x1L, o.cL, peak);
    }
    if (o.cR - o.cL > 0.0)
        s += UniformStrip(p, o.cL, o.cR, g * H);
    if (o.x1R - o.cR > 0.0) {
        s += UniformStrip(p, o.cR, o.x1R, g * std::min(o.hR, H));
        const double peak = g * std::fabs(H - o.hR);
        s += H >= o.hR ? FallingStrip(p, o.cR, o.x1R, peak) : RisingStrip(p, o.cR, o.x1R, peak);
    }
    if (o.x2R - o.x1R > 0.0)
        s += UniformStrip(p, o.x1R, o.x2R, g * o.hR);
    if (o.x3R - o.x2R > 0.0)
        s += FallingStrip(p, o.x2R, o.x3R, g * o.hR);
    s += UniformStrip(p, o.x3L, o.x3R, r.dEpaisseurPurge * r.dPoidsVolumiquePurge);

    if (r.bSurcharge)
        surcharge = UniformStrip(p, o.cL, o.cR, r.dSurcharge);
    if (r.bPrechargement) {
        const double Hq = r.dHauteurPrechargement;
        const double xq1 = o.cL + std::fabs(Hq) * o.rUL;
        const double xq2 = o.cR - std::fabs(Hq) * o.rUR;
        if (xq1 - o.cL > 0.0)
            preload += RisingStrip(p, o.cL, xq1, g * Hq);
        // Taken even over a reversed interval, when the preload's slopes cross above the crest.
        preload += UniformStrip(p, xq1, xq2, g * Hq);
        if (o.cR - xq2 > 0.0)
            preload += FallingStrip(p, xq2, o.cR, g * Hq);
    }
    return s;
}

// ---- Finite embankment: panels of linearly varying load.

// Straight line y = slope x + intercept in plan. A line through two points of the same x only bounds a
// panel of no width, which contributes nothing: it is taken as horizontal through the first point.
struct Line {
    double slope = 0.0;
    double intercept = 0.0;
    static Line Through(double xa, double ya, double xb, double yb)
    {
        if (xb == xa)
            return {0.0, ya};
        const double m = (yb - ya) / (xb - xa);
        return {m, ya - m * xa};
    }
    static Line Horizontal(double y) { return {0.0, y}; }
};

// Height plane A x + B y + C h + D = 0.
struct Plane {
    double A = 0.0, B = 0.0, C = -1.0, D = 0.0;
    // Height linear in x: h0 at xa to h1 at xb.
    static Plane AlongX(double xa, double h0, double xb, double h1)
    {
        const double m = xb != xa ? (h1 - h0) / (xb - xa) : 0.0;
        return {m, 0.0, -1.0, h0 - m * xa};
    }
    // Height linear in y: h0 at ya to h1 at yb.
    static Plane AlongY(double ya, double h0, double yb, double h1)
    {
        const double m = yb != ya ? (h1 - h0) / (yb - ya) : 0.0;
        return {0.0, m, -1.0, h0 - m * ya};
    }
    // Through three points (x, y, h).
    static Plane Through(double x1, double y1, double h1, double x2, double y2, double h2, double x3, double y3,
                         double h3)
    {
        const double ux = x2 - x1, uy = y2 - y1, uh = h2 - h1;
        const double vx = x3 - x1, vy = y3 - y1, vh = h3 - h1;
        Plane p;
        p.A = uy * vh - uh * vy;
        p.B = uh * vx - ux * vh;
        p.C = ux * vy - uy * vx;
        p.D = -(p.A * x1 + p.B * y1 + p.C * h1);
        return p;
    }
};

struct PanelPoint {
    double x;
    double y;
    double z;
};

double PanelStress(const PanelPoint& p, const Plane& plane, const Line& upper, const Line& lower, double k,
                   double xa, double xb)
{
    // Three points in one vertical plane give no height plane; such a panel has no area in plan.
    if (plane.C == 0.0)
        return 0.0;
    return ComputeLinearLoadPanelStress(plane.A, plane.B, plane.C, plane.D, upper.slope, upper.intercept,
                                        lower.slope, lower.intercept, k, xa, xb, p.z, p.x, p.y);
}

double RectangleStress(const PanelPoint& p, double left, double back, double right, double front, double q)
{
    return ComputeRectangleLoadStress(left, back, right, front, q, p.z, p.x, p.y);
}

// Height at which two opposite slopes of total run ratio r (horizontal per unit of height) meet over a
// crest of width w; slopes that do not spread (r = 0) never meet.
double RidgeHeight(double w, double r)
{
    return r > 0.0 ? w / r : std::numeric_limits<double>::infinity();
}

double FiniteIncrement(const CRemblai& r, const EmbankmentOutline& o, double x, double y, double zp,
                       double& preload, double& surcharge)
{
    const PanelPoint p{x, y, zp};
    const double g = o.gamma;
    const double H = o.H;
    double s = 0.0;

    // Upper part: the slopes from the crest down to the berm (or the toe) and the crest.
    const Line backLeftCorner = Line::Through(o.x1L, o.y1BL, o.cL, o.cB);
    const Line frontLeftCorner = Line::Through(o.x1L, o.y1FL, o.cL, o.cF);
    const Line backRightCorner = Line::Through(o.cR, o.cB, o.x1R, o.y1BR);
    const Line frontRightCorner = Line::Through(o.cR, o.cF, o.x1R, o.y1FR);
    const Line backFoot = Line::Through(o.x1L, o.y1BL, o.x1R, o.y1BR);
    const Line frontFoot = Line::Through(o.x1L, o.y1FL, o.x1R, o.y1FR);
    const Plane backFace = Plane::Through(o.x1L, o.y1BL, o.hL, o.x1R, o.y1BR, o.hR, o.cL, o.cB, H);
    const Plane frontFace = Plane::Through(o.x1L, o.y1FL, o.hL, o.x1R, o.y1FR, o.hR, o.cL, o.cF, H);
    s += PanelStress(p, Plane::AlongX(o.x1L, o.hL, o.cL, H), backLeftCorner, frontLeftCorner, g, o.x1L, o.cL);
    s += PanelStress(p, Plane::AlongX(o.cR, H, o.x1R, o.hR), backRightCorner, frontRightCorner, g, o.cR, o.x1R);
    s += PanelStress(p, backFace, backFoot, backLeftCorner, g, o.x1L, o.cL);
    s += PanelStress(p, backFace, backFoot, Line::Horizontal(o.cB), g, o.cL, o.cR);
    s += PanelStress(p, backFace, backFoot, backRightCorner, g, o.cR, o.x1R);
    s += PanelStress(p, frontFace, frontLeftCorner, frontFoot, g, o.x1L, o.cL);
    s += PanelStress(p, frontFace, Line::Horizontal(o.cF), frontFoot, g, o.cL, o.cR);
    s += PanelStress(p, frontFace, frontRightCorner, frontFoot, g, o.cR, o.x1R);
    s += RectangleStress(p, o.cL, o.cB, o.cR, o.cF, g * H);

    if (r.bRisberme) {
        const Line backToe = Line::Through(o.x3L, o.y3BL, o.x3R, o.y3BR);
        const Line frontToe = Line::Through(o.x3L, o.y3FL, o.x3R, o.y3FR);
        const Line bermBackLeft = Line::Through(o.x2L, o.y2BL, o.x3L, o.y3BL);
        const Line bermFrontLeft = Line::Through(o.x2L, o.y2FL, o.x3L, o.y3FL);
        const Line bermBackRight = Line::Through(o.x2R, o.y2BR, o.x3R, o.y3BR);
        const Line bermFrontRight = Line::Through(o.x2R, o.y2FR, o.x3R, o.y3FR);
        const Line bermBackEdge = Line::Through(o.x1L, o.y2BL, o.x1R, o.y2BR);
        const Line bermFrontEdge = Line::Through(o.x1L, o.y2FL, o.x1R, o.y2FR);
        const Plane lowerBack = Plane::Through(o.x3L, o.y3BL, 0.0, o.x3R, o.y3BR, 0.0, o.x2L, o.y2BL, o.hL);
        const Plane lowerFront = Plane::Through(o.x3L, o.y3FL, 0.0, o.x3R, o.y3FR, 0.0, o.x2L, o.y2FL, o.hL);
        const Plane bermAcross = Plane::AlongX(o.x1L, o.hL, o.x1R, o.hR);

        s += PanelStress(p, Plane::AlongX(o.x3L, 0.0, o.x2L, o.hL), bermBackLeft, bermFrontLeft, g, o.x3L, o.x2L);
        s += PanelStress(p, lowerBack, backToe, bermBackLeft, g, o.x3L, o.x2L);
        s += PanelStress(p, lowerBack, backToe, Line::Horizontal(o.y2BL), g, o.x2L, o.x1L);
        s += PanelStress(p, lowerBack, backToe, bermBackEdge, g, o.x1L, o.x1R);
        s += PanelStress(p, lowerBack, backToe, Line::Horizontal(o.y2BR), g, o.x1R, o.x2R);
        s += PanelStress(p, lowerBack, backToe, bermBackRight, g, o.x2R, o.x3R);
        s += PanelStress(p, Plane::AlongX(o.x2R, o.hR, o.x3R, 0.0), bermBackRight, bermFrontRight, g, o.x2R, o.x3R);
        s += PanelStress(p, lowerFront, bermFrontRight, frontToe, g, o.x2R, o.x3R);
        s += PanelStress(p, lowerFront, Line::Horizontal(o.y2FR), frontToe, g, o.x1R, o.x2R);
        s += PanelStress(p, lowerFront, bermFrontEdge, frontToe, g, o.x1L, o.x1R);
        s += PanelStress(p, lowerFront, Line::Horizontal(o.y2FL), frontToe, g, o.x2L, o.x1L);
        s += PanelStress(p, lowerFront, bermFrontLeft, frontToe, g, o.x3L, o.x2L);
        s += RectangleStress(p, o.x2L, o.y2BL, o.x1L, o.y2FL, g * o.hL);
        s += RectangleStress(p, o.x1R, o.y2BR, o.x2R, o.y2FR, g * o.hR);
        s += PanelStress(p, bermAcross, bermBackEdge, backFoot, g, o.x1L, o.x1R);
        s += PanelStress(p, bermAcross, frontFoot, bermFrontEdge, g, o.x1L, o.x1R);
    }
    if (r.dEpaisseurPurge > 0.0)
        s += RectangleStress(p, o.x3L, o.y3BL, o.x3R, o.y3FR, r.dEpaisseurPurge * r.dPoidsVolumiquePurge);

    if (r.bSurcharge)
        surcharge = RectangleStress(p, o.cL, o.cB, o.cR, o.cF, r.dSurcharge);
    if (r.bPrechargement) {
        // A preload too high for its crest has slopes that meet below the height asked: it ends in a ridge
        // (or a point) at the height where they meet, and the panels below integrate that real outline,
        // whose flat top then has no width.
        const double Hq = r.dHauteurPrechargement;
        const double hq = std::min({std::fabs(Hq), RidgeHeight(o.cR - o.cL, o.rUL + o.rUR),
                                    RidgeHeight(o.cB - o.cF, o.rUF + o.rUB)});
        double xq1 = o.cL + hq * o.rUL;
        double xq2 = o.cR - hq * o.rUR;
        double yq1 = o.cF + hq * o.rUF;
        double yq2 = o.cB - hq * o.rUB;
        if (xq1 > xq2)
            xq1 = xq2 = (xq1 + xq2) / 2.0;
        if (yq1 > yq2)
            yq1 = yq2 = (yq1 + yq2) / 2.0;
        const double hauteur = std::copysign(hq, Hq);
        const Line backLeft = Line::Through(o.cL, o.cB, xq1, yq2);
        const Line frontLeft = Line::Through(o.cL, o.cF, xq1, yq1);
        const Line backRight = Line::Through(o.cR, o.cB, xq2, yq2);
        const Line frontRight = Line::Through(o.cR, o.cF, xq2, yq1);
        const Plane towardsBack = Plane::AlongY(o.cB, 0.0, yq2, hauteur);
        const Plane towardsFront = Plane::AlongY(o.cF, 0.0, yq1, hauteur);
        double q = 0.0;
        q += PanelStress(p, Plane::AlongX(o.cL, 0.0, xq1, hauteur), backLeft, frontLeft, g, o.cL, xq1);
        q += PanelStress(p, towardsBack, Line::Horizontal(o.cB), backLeft, g, o.cL, xq1);
        q += PanelStress(p, towardsBack, Line::Horizontal(o.cB), Line::Horizontal(yq2), g, xq1, xq2);
        q += PanelStress(p, towardsBack, Line::Horizontal(o.cB), backRight, g, xq2, o.cR);
        q += PanelStress(p, Plane::AlongX(xq2, hauteur, o.cR, 0.0), backRight, frontRight, g, xq2, o.cR);
        q += PanelStress(p, towardsFront, frontRight, Line::Horizontal(o.cF), g, xq2, o.cR);
        q += PanelStress(p, towardsFront, Line::Horizontal(yq1), Line::Horizontal(o.cF), g, xq1, xq2);
        q += PanelStress(p, towardsFront, frontLeft, Line::Horizontal(o.cF), g, o.cL, xq1);
        q += RectangleStress(p, xq1, yq2, xq2, yq1, g * hauteur);
        preload = q;
    }
    return s;
}

} // namespace

double CRemblai::ComputeStressIncrement(double x, double y, double z, double& dPrechargement,
                                        double& dSurchargeOut) const
{
    const EmbankmentOutline o = EmbankmentOutline::Of(*this);
    // Depth below the plane of the loads, kept off 0 where the closed forms are singular.
    const double zp = z - dEpaisseurPurge - dProfondeurBase;
    if (bInfini)
        return InfiniteIncrement(*this, o, x, std::max(zp, 0.0001), dPrechargement, dSurchargeOut);
    return FiniteIncrement(*this, o, x, y, std::max(zp, 0.01), dPrechargement, dSurchargeOut);
}
