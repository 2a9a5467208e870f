#!/usr/bin/env python3
"""Vertical stress under finite embankments (tests/FiniteEmbankmentStressTest.cpp), worked out apart
from the program's panels.

The fill is taken as a stack of horizontal slices: at height t above the base its plan section is a
rectangle R(t) whose sides move in from the toe along the slopes (a frustum of pyramid; with a berm,
one frustum from the toe to the berm's outer edge up to the berm height and another from the foot of
the upper slopes to the crest). The load gamma h(X, Y) is gamma times the integral over t of
1[(X, Y) in R(t)], so that

    sigma_z(x, y, z) = gamma * integral_0^H  S(R(t); x, y, z) dt,

S being the stress under a unit uniform load on a rectangle: Newmark's corner formula, the four corner
rectangles around the point superposed with signs. Where the four cancel (a small S) they are taken
with 45 digits (mpmath). The integral in t is scipy's quad at 1e-13, split where a side of R(t) passes
over the point and graded around it (there S changes over the depth). The preload is the frustum that
rises from the crest's edges along the upper slopes, cut at its height or where its slopes meet; the
surcharge and the purge are single rectangles.

Checks (run with --check): a 2 m square's centre at 1 m, 0.700886; a rectangle and three embankments
against a direct double integral of gamma h 3 z^3 / (2 pi rho^5) (dblquad, 1e-9); a long embankment
against Flamant's plane strain (1e-15); far under a crest 1e6 m wide, gamma H.

    /usr/bin/python3 finite_stress_reference.py          # the test's tables
"""
import math
import sys
import warnings

import mpmath
from scipy.integrate import dblquad, quad

warnings.simplefilter("ignore")
mpmath.mp.dps = 45


def newmark_corner(a, b, z, lib=math):
    """Unit load on an a x b rectangle (a, b >= 0), the point under a corner at depth z."""
    if a == 0 or b == 0:
        return 0.0
    m, n = a / z, b / z
    V = m * m + n * n + 1
    mn = m * n
    sV = lib.sqrt(V)
    return (2 * mn * sV / (V + mn * mn) * (V + 1) / V + lib.atan2(2 * mn * sV, V - mn * mn)) / (4 * lib.pi)


def signed_corner(a, b, z, lib=math):
    s = 1 if (a > 0) == (b > 0) else -1
    return s * newmark_corner(abs(a), abs(b), z, lib)


def rect_stress(x1, x2, y1, y2, x, y, z):
    """Unit uniform load on [x1, x2] x [y1, y2]."""
    if not (x2 > x1 and y2 > y1):
        return 0.0
    def total(lib, v):
        x1, x2, y1, y2, x, y, z = v
        return (signed_corner(x2 - x, y2 - y, z, lib) - signed_corner(x1 - x, y2 - y, z, lib)
                - signed_corner(x2 - x, y1 - y, z, lib) + signed_corner(x1 - x, y1 - y, z, lib))
    args = (x1, x2, y1, y2, x, y, z)
    s = total(math, args)
    if abs(s) > 1e-2:
        return s
    return float(total(mpmath, [mpmath.mpf(v) for v in args]))


RUN = {0: 2.0, 1: 1.5, 2: 3.0}


class Embankment:
    """Crest b x l, height H, unit weight gamma; run ratios of the upper slopes (left, right, front,
    back) and of the lower ones; one berm height hb on every side with widths (left, right, front,
    back); base depth D, purge of thickness hp and unit weight gp; surcharge q and preload Hq."""

    def __init__(self, b, l, H, gamma, upper, lower=None, hb=0.0, widths=(0, 0, 0, 0), D=0.0, hp=0.0, gp=0.0,
                 q=0.0, Hq=0.0):
        self.H, self.g, self.hb = H, gamma, hb
        self.upper = upper
        self.lower = lower or upper
        self.D, self.hp, self.gp, self.q, self.Hq = D, hp, gp, q, Hq
        self.crest = (-b / 2, b / 2, -l / 2, l / 2)
        rl, rr, rf, rbk = upper
        h = H - hb
        self.foot = (-b / 2 - h * rl, b / 2 + h * rr, -l / 2 - h * rf, l / 2 + h * rbk)
        wl, wr, wf, wb = widths
        edge = (self.foot[0] - wl, self.foot[1] + wr, self.foot[2] - wf, self.foot[3] + wb)
        ll, lr, lf, lb = self.lower
        self.toe = (edge[0] - hb * ll, edge[1] + hb * lr, edge[2] - hb * lf, edge[3] + hb * lb)

    def section(self, t):
        if t <= self.hb:
            (x1, x2, y1, y2), r, s = self.toe, self.lower, t
        else:
            (x1, x2, y1, y2), r, s = self.foot, self.upper, t - self.hb
        return (x1 + s * r[0], x2 - s * r[1], y1 + s * r[2], y2 - s * r[3])

    @staticmethod
    def layers(x, y, z, lo, hi, section):
        s0, s1 = section(lo), section(hi)
        cuts = {lo, hi}
        for k, p in ((0, x), (1, x), (2, y), (3, y)):
            a, c = s0[k], s1[k]
            if a != c:
                t = lo + (p - a) / (c - a) * (hi - lo)
                if lo < t < hi:
                    cuts.add(t)
                    rate = abs(c - a) / (hi - lo)
                    for f in (1e-4, 1e-3, 1e-2, 1e-1, 1.0, 10.0):
                        for side in (-1, 1):
                            u = t + side * f * z / rate
                            if lo < u < hi:
                                cuts.add(u)
        cuts = sorted(cuts)
        return sum(quad(lambda t: rect_stress(*section(t), x, y, z), a, c, epsabs=0.0, epsrel=1e-13, limit=400)[0]
                   for a, c in zip(cuts[:-1], cuts[1:]))

    def depth(self, z):
        return max(z - self.hp - self.D, 0.01)

    def stress(self, x, y, z):
        zp = self.depth(z)
        s = 0.0
        if self.hb > 0:
            s += self.layers(x, y, zp, 0.0, self.hb, self.section)
        if self.H > self.hb:
            s += self.layers(x, y, zp, self.hb, self.H, self.section)
        s *= self.g
        if self.hp > 0:
            s += self.hp * self.gp * rect_stress(*self.toe, x, y, zp)
        return s

    def surcharge(self, x, y, z):
        return self.q * rect_stress(*self.crest, x, y, self.depth(z))

    def preload(self, x, y, z):
        cL, cR, cF, cB = self.crest
        rl, rr, rf, rbk = self.upper
        hq = abs(self.Hq)
        if rl + rr > 0:
            hq = min(hq, (cR - cL) / (rl + rr))
        if rf + rbk > 0:
            hq = min(hq, (cB - cF) / (rf + rbk))
        section = lambda t: (cL + t * rl, cR - t * rr, cF + t * rf, cB - t * rbk)
        return math.copysign(self.g, self.Hq) * self.layers(x, y, self.depth(z), 0.0, hq, section)


def check():
    print("2 m square, centre, 1 m:", rect_stress(-1, 1, -1, 1, 0, 0, 1.0), "(0.700886)")
    kernel = lambda X, Y, x, y, z: 3 * z ** 3 / (2 * math.pi * ((X - x) ** 2 + (Y - y) ** 2 + z * z) ** 2.5)

    def direct(e, x, y, z):
        def h(X, Y):
            up = e.hb + min((X - e.foot[0]) / e.upper[0], (e.foot[1] - X) / e.upper[1],
                            (Y - e.foot[2]) / e.upper[2], (e.foot[3] - Y) / e.upper[3], e.H - e.hb)
            low = min((X - e.toe[0]) / e.lower[0], (e.toe[1] - X) / e.lower[1], (Y - e.toe[2]) / e.lower[2],
                      (e.toe[3] - Y) / e.lower[3], e.hb) if e.hb > 0 else 0.0
            return max(0.0, up, low)
        xs = sorted({*e.toe[:2], *e.foot[:2], *e.crest[:2]} | ({x} if e.toe[0] < x < e.toe[1] else set()))
        ys = sorted({*e.toe[2:], *e.foot[2:], *e.crest[2:]} | ({y} if e.toe[2] < y < e.toe[3] else set()))
        return sum(dblquad(lambda Y, X: e.g * h(X, Y) * kernel(X, Y, x, y, z), a, b, c, d, epsabs=0, epsrel=1e-11)[0]
                   for a, b in zip(xs[:-1], xs[1:]) for c, d in zip(ys[:-1], ys[1:]))

    for e, p in ((Embankment(4, 6, 2, 20, (2, 2, 2, 2)), (5, 0, 1.875)),
                 (Embankment(40, 300, 6, 20, (2, 2, 3, 3)), (35, 160, 1.0)),
                 (Embankment(10, 20, 4, 19, (1.5, 2, 3, 2), hb=1.5, widths=(3, 3, 3, 3)), (12, 14, 2.0))):
        a, b = e.stress(*p), direct(e, *p)
        print("embankment", p, a, "direct", b, "relative", abs(a - b) / b)
    e = Embankment(10, 1e7, 4, 20, (2, 2, 2, 2))
    p = lambda X: 20 * max(0.0, min(4.0, (X + 13) / 2, (13 - X) / 2))
    for x, z in ((0, 1), (14, 2)):
        cuts = sorted({-13, -5, 5, 13, x})
        f = sum(quad(lambda X: p(X) * 2 * z ** 3 / (math.pi * ((x - X) ** 2 + z * z) ** 2), a, b, epsabs=0,
                     epsrel=1e-13)[0] for a, b in zip(cuts[:-1], cuts[1:]))
        print("long embankment", (x, z), e.stress(x, 0, z), "Flamant", f)
    print("crest 1e6 m, centre, 5 m:", Embankment(1e6, 1e6, 10, 20, (3, 3, 3, 3)).stress(0, 0, 5.0), "(200)")


# The embankments of the test's table of cases (names as in the test) and their points (x, y, z).
CASES = [
    ("crest 100 x 6 m", Embankment(100, 6, 2, 20, (2, 2, 2, 2)),
     [(0, -5.6, 0.225), (0, -5.6, 0.075), (20, 4.5, 0.12), (0, -7.0, 0.15)]),
    ("road", Embankment(40, 300, 6, 20, (2, 2, 3, 3)), [(26, 0, 0.175), (26, 0, 3.0), (35, 160, 1.0), (40, 160, 0.05)]),
    ("square 40 m", Embankment(40, 40, 2, 20, (2, 2, 2, 2)), [(22, 0, 0.125), (22, 22, 0.3), (24.005, 0, 0.02)]),
    ("square 900 m", Embankment(900, 900, 2, 20, (2, 2, 2, 2)), [(-453, 0, 2.5), (-454.005, 0, 0.02)]),
    ("crest 5000 x 40 m", Embankment(5000, 40, 10, 20, (3, 3, 3, 3)), [(2540, 0, 12.025), (2540, 0, 0.1)]),
    ("crest 1e6 x 40 m", Embankment(1e6, 40, 10, 20, (3, 3, 3, 3)), [(0, 35, 0.1), (500040, 0, 0.5), (2e5, 60, 0.02)]),
    ("crest 1e6 x 1e6 m", Embankment(1e6, 1e6, 10, 20, (3, 3, 3, 3)), [(0, 0, 30.0), (500015, 0, 0.1), (500030.005, 0, 0.02)]),
    ("sample", Embankment(4, 6, 2, 20, (2, 2, 2, 2)), [(1.995, 0, 0.02), (6.005, 0, 0.02), (0, 7.005, 0.02), (6, 7, 0.01)]),
    ("berm", Embankment(20, 60, 4, 20, (2, 2, 2, 2), hb=1.5, widths=(3, 3, 3, 3)),
     [(14, 0, 0.3), (13.5, 37, 0.5), (24, 10, 0.15), (0, 0, 0.1)]),
    ("asymmetric berm", Embankment(30, 80, 5, 20, (1.5, 2, 3, 2.5), lower=(3, 2, 1.5, 2), hb=2, widths=(4, 5, 2, 3)),
     [(20, 0, 0.2), (-25, 10, 0.4), (5, 52, 0.25), (30, 55, 1.0)]),
    ("purge", Embankment(12, 30, 3, 20, (2, 2, 2, 2), D=1, hp=0.5, gp=18), [(9, 0, 2.0), (20, 0, 1.7), (0, 22, 1.6)]),
    ("preload and surcharge", Embankment(16, 40, 3, 20, (3, 3, 3, 3), q=10, Hq=1.5),
     [(7, 0, 0.2), (8, 20, 0.1), (0, 25, 0.1), (12, 5, 0.5)]),
]


if __name__ == "__main__":
    if "--check" in sys.argv:
        check()
        sys.exit(0)
    for name, e, points in CASES:
        for x, y, z in points:
            print(f'    {{"{name}", {x!r}, {y!r}, {z!r}, {e.stress(x, y, z):.17g}, '
                  f'{e.preload(x, y, z) if e.Hq else 0.0:.17g}, {e.surcharge(x, y, z) if e.q else 0.0:.17g}}},')
    # The five crests, 40 m long, 10 m high on 3/1 slopes: eight points at six depths.
    depths = (0.1, 0.25, 1.0, 2.5, 12.025, 30.0)
    for b in (2, 50, 100, 500, 5000):
        e = Embankment(b, 40, 10, 20, (3, 3, 3, 3))
        points = ((0, 0), (b / 2, 0), (b / 2 + 15, 0), (b / 2 + 40, 0), (0, 20), (0, 35), (0, 60), (b / 2, 20))
        print(f"    // crest {b} m")
        for x, y in points:
            print("    {" + ", ".join(f"{e.stress(x, y, z):.17g}" for z in depths) + "},")
        # near the surface (2 cm): 5 mm inside the crest's edge, on it, 5 mm beyond the toe
        print("    {" + ", ".join(f"{e.stress(x, 0, 0.02):.17g}" for x in (b / 2 - 0.005, b / 2, b / 2 + 30.005)) + "},")
