"""Raft stiffness curves over the default ranges (thickness 0.2 to 0.5 by 0.05, raft modulus 10000 to 20000
MPa by 100, Poisson's ratio 0.2), worked pass by pass from the formulas: the stiffness of a pass is the
Menard stiffness of a circle of the current width (lambda 1, alpha and the moduli equivalent over the
layers of B/2 below the base, coefficient set 1), the next width is twice the plate's elastic length on
the stiffness of the pass before, l = (h^3 Er / (3 (1 - nu^2) k))^(1/4) with Er in MPa, h in m and k in
MPa/m. A point ends when two passes agree to 1e-5; when the odd and the even passes have each settled on
a width of their own (both agreeing with their stiffness, on either side of a jump of the equivalent
moduli where 8 B, 4 B or 2.5 B below the base reaches the bottom of the sounding), the next pass loads the
smaller of the two on its own stiffness. A point not settled in 100 passes, or whose width the sounding
is too short for, ends the curves. Each thickness starts from 14 h; each modulus from the width the one
before ended with. First guess: the fixture's first case (lambda 1.1 / 1.12, alpha 0.5, Ec 6, Ed 9 on
B = 3). Run it and paste the printed values."""
import math
from reference import equivalent_moduli, raft_k

K0 = raft_k(1.1, 1.12, 0.5, 0.5, 6.0, 9.0, 3.0)


def stiffness(z, em, alpha, D):
    def k_of(B):
        e = equivalent_moduli(z, em, D, B, 1)
        if e is None:
            return None
        a = (alpha, alpha, None) if isinstance(alpha, float) else equivalent_moduli(z, alpha, D, B, 1)
        return raft_k(1.0, 1.0, a[0], a[1], e[0], e[1], B)
    return k_of


def point(k_of, B, Er, h, nu, kprev):
    width = lambda k: 2 * (h ** 3 * Er / ((1 - nu * nu) * k * 3)) ** 0.25
    settled = lambda a, b: abs(a - b) / abs(b) < 1e-5
    trail, loaded_before = [math.nan, math.nan], math.nan
    n = 0
    while True:
        k = k_of(B)
        n += 1
        if k is None:
            return 'Valeurs insuffisantes'
        loaded, B = B, width(kprev)
        if settled(k, kprev):
            return k, B, n
        if n > 100:
            return 'Trop iterations'
        moves = abs(k - trail[0]) + abs(kprev - trail[1])
        apart = settled(k, trail[0]) and settled(kprev, trail[1]) and abs(k - kprev) > 10 * moves
        before, trail, loaded_before = loaded_before, [kprev, trail[0]], loaded
        if apart and before < loaded:
            continue  # the pass before loaded the smaller width: the width just set is its own
        if apart:
            B = width(k)
        kprev = k


def steps(first, last, step):
    v, out = first, []
    while True:
        out.append(v)
        v = v + step
        if not v <= last:
            return out


def curves(z, em, alpha, D, nu=0.2):
    out = []
    for h in steps(0.2, 0.5, 0.05):
        B, pts = 14 * h, []
        for Er in steps(10000.0, 20000.0, 100.0):
            r = point(k_of, B, Er, h, nu, K0) if (k_of := stiffness(z, em, alpha, D)) else None
            if isinstance(r, str):
                return out, (h, Er, r)
            k, B, n = r
            pts.append((Er, k, B, n))
        out.append((h, pts))
    return out, None


rafts = {
    # The footing benchmark's sounding: every 0.5 m to 25 m, Em = 6 + 1.1 z + 2 (k mod 4), alpha by point
    # 0.33 + 0.05 (k mod 5), base at 1.5 m.
    'benchmark': ([0.5 * (k + 1) for k in range(50)], [6.0 + 1.1 * 0.5 * (k + 1) + 2.0 * (k % 4) for k in range(50)],
                  [0.33 + 0.05 * (k % 5) for k in range(50)], 1.5),
    # The fixture's: every metre from 1 to 50 m, Em = 5 + 0.6 (z - 1), alpha 0.5, base at 1 m.
    'fixture': ([float(k + 1) for k in range(50)], [5.0 + 0.6 * k for k in range(50)], 0.5, 1.0),
    # A soft clay: every 0.5 m to 30 m, Em = 3 + 0.4 z, alpha 0.67, base at 0.8 m.
    'soft': ([0.5 * (k + 1) for k in range(60)], [3.0 + 0.4 * 0.5 * (k + 1) for k in range(60)], 0.67, 0.8),
    # A soil softening with depth: every 0.5 m to 30 m, Em = 40 - z, alpha 0.5, base at 0.8 m.
    'softening': ([0.5 * (k + 1) for k in range(60)], [40.0 - 0.5 * (k + 1) for k in range(60)], 0.5, 0.8),
}
print('k0', repr(K0))
for name, (z, em, alpha, D) in rafts.items():
    cs, stop = curves(z, em, alpha, D)
    print(name, 'curves', [len(p) for _, p in cs], 'stopped at', stop)
    for i, (h, pts) in enumerate(cs):
        for j in (0, 57, 100):
            Er, k, B, n = pts[j]
            print(f'  {{{i}, {j}, {k!r}, {B!r}}},  // h {h:.2f} Er {Er:.0f}, {n} passes')
