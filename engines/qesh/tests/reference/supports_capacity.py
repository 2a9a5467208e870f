#!/usr/bin/env python3
"""Independent working of what a beam on plastic supports can carry, for BeamColumnTest.cpp and
EngineFilesTest.cpp: the largest share of its loads with an equilibrium, the smallest equilibrium at
that share, and the equilibrium under the whole loads with its stations beyond an allowable
deflection.

Not the engine's way (its segment iterations, nor its tracing of the equilibria segment by segment):
1. The capacity by limit analysis. The beam itself never yields, so beyond the supports' capacity the
   deflections grow without bound in a rigid way of moving the beam allows: a translation, or with a
   free head a rotation about some point. Along a rigid way d the supports on their plateaus resist
   with the work sum_s pu_s |d_s| and the loads push with the work H d_0 - T d'(0) (a couple T at
   station 0 enters rows -1 and 1 as +-T h^2/2, the work -T (d_1 - d_-1) / 2h); the largest share is
   the least ratio of the two over every such way (rotations about each station's depth, the
   translation), where the ratio is smallest at a breakpoint of sum |d_s|.
2. The equilibrium as the minimum of the energy E(w) = 1/2 w.A.w - share f.w + h^3 sum_s Phi_s(w_s)
   (Phi_s' the curve's resisting force), A the symmetric matrix of the difference equations, found by
   Newton's method with a line search to the first minimum along each direction, the loads applied by
   parts. Just below the capacity (share x (1 - 1e-9)) it gives the smallest equilibrium at the
   capacity to far better than the six digits quoted.

Run: python3 supports_capacity.py   (about ten seconds; prints the figures the tests use)
"""
import os

from beam_column import solve_dense  # Gaussian elimination with partial pivoting

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = os.path.join(HERE, '..', '..', '..', '..', 'examples', 'qesh')


def num(text):
    text = text.strip()
    return float(text) if text else 0.0


def field(line, first, last):
    return line.ljust(last)[first - 1:last]


def read_sample_pile(name):
    """The deck pieu-lateral.bqt: N, h, F (one card 0..N, half at its ends), the head card (Q, T at
    station 0) and a curve alone (REF 0) at each station, mirrored, its points BASE x multipliers."""
    lines = open(os.path.join(SAMPLES, name)).read().split('\n')
    n = int(field(lines[4], 6, 10))
    h = num(field(lines[4], 21, 30))
    f = num(field(lines[5], 21, 30))
    q = num(field(lines[6], 31, 40))
    t = num(field(lines[6], 51, 60))
    curves = []
    for c in range(n + 1):
        card = lines[7 + 3 * c]
        base_q, base_w = num(field(card, 21, 30)), num(field(card, 31, 40))
        qm = [num(field(lines[8 + 3 * c], 31 + 5 * k, 35 + 5 * k)) for k in range(4)]
        wm = [num(field(lines[9 + 3 * c], 31 + 5 * k, 35 + 5 * k)) for k in range(4)]
        curves.append(([base_w * m for m in wm], [-base_q * m for m in qm]))  # resisting force >= 0
    F = {s: f for s in range(0, n + 1)}
    F[0] = F[n] = f / 2.0
    return n, h, F, q, t, curves


def resisting(curve, w):
    """The resisting force of a mirrored curve (W >= 0 half) at w, and its slope: on the segment
    that holds |w|, the last one going on beyond the last point."""
    ws, rs = curve
    a = abs(w)
    k = next((k for k in range(1, len(ws)) if a <= ws[k] and ws[k] > ws[k - 1]), len(ws) - 1)
    slope = (rs[k] - rs[k - 1]) / (ws[k] - ws[k - 1])
    force = rs[k - 1] + slope * (a - ws[k - 1])
    return (force if w >= 0 else -force), slope


def capacity(n, h, q, t, curves, slope_held):
    """The least ratio of the supports' work to the loads' over the rigid ways (module docstring)."""
    plateau = [curve[1][-1] for curve in curves]
    ways = [[1.0] * (n + 1), [-1.0] * (n + 1)]
    if not slope_held:
        for c in range(n + 1):
            for sign in (1.0, -1.0):
                ways.append([sign * (s - c) * h for s in range(n + 1)])
    best = None
    for d in ways:
        slope = (d[1] - d[0]) / h
        push = q * d[0] - t * slope
        if push <= 0.0:
            continue
        ratio = sum(p * abs(x) for p, x in zip(plateau, d)) / push
        best = ratio if best is None or ratio < best else best
    return best


def equilibrium(n, h, F, q, t, curves, share, slope_held=False, imposed=None, parts=(0.25, 0.5, 0.75, 1.0)):
    """The deflections of stations -1..n+1 minimising the energy under `share` of the loads (and of
    an imposed head deflection), by Newton's method with a line search, the share applied by parts."""
    g = lambda s: F.get(s, 0.0)
    st = list(range(-1, n + 2))
    m = len(st)
    A = [[0.0] * m for _ in range(m)]
    for j in st:
        row = {j - 2: g(j - 1), j - 1: -2.0 * (g(j - 1) + g(j)), j: g(j - 1) + 4.0 * g(j) + g(j + 1),
               j + 1: -2.0 * (g(j) + g(j + 1)), j + 2: g(j + 1)}
        for col, v in row.items():
            if -1 <= col <= n + 1:
                A[j + 1][col + 1] += v
    f = [0.0] * m
    f[1] += q * h ** 3
    f[0] += t * h * h / 2.0
    f[2] -= t * h * h / 2.0
    # Unknowns: all stations, but -1 tied to 1 when the head slope is held and 0 fixed when imposed.
    free = [i for i in range(m) if not (slope_held and i == 0) and not (imposed is not None and i == 1)]

    def full(y, load):
        x = [0.0] * m
        for k, i in enumerate(free):
            x[i] = y[k]
        if slope_held:
            x[0] = x[2]
        if imposed is not None:
            x[1] = load * imposed
        return x

    def gradient(x, load):
        gvec = [sum(A[r][c] * x[c] for c in range(max(0, r - 2), min(m, r + 3))) - load * f[r] for r in range(m)]
        for s in range(n + 1):
            gvec[s + 1] += h ** 3 * resisting(curves[s], x[s + 1])[0]
        if slope_held:  # the row of -1 joins that of 1
            gvec[2] += gvec[0]
        return [gvec[i] for i in free]

    def grad_hess(x, load):
        H = [row[:] for row in A]
        for s in range(n + 1):
            H[s + 1][s + 1] += h ** 3 * resisting(curves[s], x[s + 1])[1]
        if slope_held:  # fold -1 onto 1
            for c in range(m):
                H[2][c] += H[0][c]
            for r in range(m):
                H[r][2] += H[r][0]
        return gradient(x, load), [[H[r][c] for c in free] for r in free]

    y = [0.0] * len(free)
    for part in parts:
        load = share * part
        for _ in range(500):
            gy, Hy = grad_hess(full(y, load), load)
            shift = 0.0
            while True:
                Hs = [[Hy[r][c] + (shift if r == c else 0.0) for c in range(len(free))] for r in range(len(free))]
                d = solve_dense(Hs, [-v for v in gy])
                if sum(a * b for a, b in zip(d, gy)) < 0.0:
                    break
                shift = 1e-6 if shift == 0.0 else shift * 10.0

            def dphi(alpha):
                z = [u + alpha * v for u, v in zip(y, d)]
                return sum(a * b for a, b in zip(d, gradient(full(z, load), load)))
            lo, hi = 0.0, 1.0
            while dphi(hi) < 0.0:
                lo, hi = hi, 2.0 * hi
            for _ in range(200):
                mid = 0.5 * (lo + hi)
                if hi - lo <= 1e-16 * hi:
                    break
                if dphi(mid) < 0.0:
                    lo = mid
                else:
                    hi = mid
            y = [u + hi * v for u, v in zip(y, d)]
            if max(abs(hi * v) for v in d) <= 1e-13 * max(1.0, max(abs(u) for u in y)):
                break
        else:
            raise ArithmeticError("no minimum at %g of the load" % load)
    return full(y, share)


def largest(x, n):
    """Largest |w| over the real stations 0..n and its station."""
    return max((abs(x[s + 1]), s) for s in range(n + 1))


if __name__ == "__main__":
    n, h, F, q, t, curves = read_sample_pile('pieu-lateral.bqt')
    # The sample with H = 1500 kN (M = 50): the equilibrium under the whole load, its head
    # deflection, and its stations beyond 0.1.
    x = equilibrium(n, h, F, 1500.0, t, curves, 1.0)
    w, s = largest(x, n)
    print("pieu-lateral, H 1500: largest deflection %.6f at station %d; %d stations beyond 0.1"
          % (w, s, sum(1 for k in range(n + 1) if abs(x[k + 1]) > 0.1)))
    # The sample's loads x 14.5 (Q 2175, T 725): what its supports carry, and the smallest
    # equilibrium there.
    share = capacity(n, h, 2175.0, 725.0, curves, False)
    print("pieu-lateral x 14.5: capacity share %.9f, Q %.6f kN, T %.6f kN.m" % (share, share * 2175.0, share * 725.0))
    x = equilibrium(n, h, F, 2175.0, 725.0, curves, share * (1.0 - 1e-9), parts=(0.5, 0.9, 0.99, 0.999, 1.0))
    print("  smallest equilibrium there: largest deflection %.6f at station %d" % largest(x, n))

    # A short beam on plastic supports for the unit test: N = 10, h = 1, F = 1000 on 0..10, a
    # mirrored curve (0, 0) (0.01, 10) (0.03, 20) (1, 20) at every station (the plateau 20).
    n, h = 10, 1.0
    F = {s: 1000.0 for s in range(0, n + 1)}
    F[0] = F[n] = 500.0
    curves = [([0.0, 0.01, 0.03, 1.0], [0.0, 10.0, 20.0, 20.0]) for _ in range(n + 1)]
    for slope_held, q, t in [(True, 300.0, 0.0), (False, 100.0, 0.0), (False, 100.0, 200.0)]:
        share = capacity(n, h, q, t, curves, slope_held)
        print("short beam, slope held %s, H %g, T %g: capacity share %.12f (H %.9f)" % (slope_held, q, t, share, share * q))
        x = equilibrium(n, h, F, q, t, curves, share * (1.0 - 1e-10), slope_held=slope_held,
                        parts=(0.5, 0.9, 0.99, 0.999, 0.9999, 1.0))
        print("  smallest equilibrium there: largest deflection %.9f at station %d; %d stations beyond 1"
              % (largest(x, n) + (sum(1 for k in range(n + 1) if abs(x[k + 1]) > 1.0),)))
    # Free head under 96 (within what it carries): the equilibrium at the head and at station -1.
    x = equilibrium(n, h, F, 96.0, 0.0, curves, 1.0, parts=(0.5, 0.9, 0.99, 1.0))
    print("short beam, free head, H 96: deflection %.9f at the head, %.9f at station -1" % (x[1], x[0]))
    # Free head under 60 (within what it carries): the equilibrium and its stations beyond 0.02.
    x = equilibrium(n, h, F, 60.0, 0.0, curves, 1.0)
    print("short beam, free head, H 60: largest deflection %.9f at station %d; %d stations beyond 0.02"
          % (largest(x, n) + (sum(1 for k in range(n + 1) if abs(x[k + 1]) > 0.02),)))
    # An imposed head deflection of 0.05 (no load): every station beyond 0.01 counted.
    x = equilibrium(n, h, F, 0.0, 0.0, curves, 1.0, imposed=0.05)
    print("short beam, head at 0.05: largest deflection %.9f at station %d; %d stations beyond 0.01"
          % (largest(x, n) + (sum(1 for k in range(n + 1) if abs(x[k + 1]) > 0.01),)))
