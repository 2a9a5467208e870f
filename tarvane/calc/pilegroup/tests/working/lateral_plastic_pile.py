"""Independent working of the sample lateral pile loaded close to what its soil can carry.

The pile of examples/projects/pieu-transversal.tvx: round, B = 0.6 m, head at the ground, toe at
10 m, n = 200 increments (dz = 0.05 m), E = 30000 MPa short term (10000 long term), I = 636172.5 cm4.
Soil of its group sounding: Pl = 0.8 + 0.1 z, Em = 8 + z (MPa), alpha = 0.5, Pf = Pl / 2; Zc = 4 B
(the soil is not cohesive). Each station's Menard curve, no second plateau and no side friction, is
elastic up to the creep force Pf B and flat beyond:
    Es = 12 Em / (4/3 2.65^alpha + alpha) x 0.5 x factor,   wP = Pf B / Es,
    curve (0, 0), (0, 0), (wP, Pf B), (2 wP, Pf B), x l(z) = 0.5 (1 + z / Zc) above Zc,
written on the deck's cards as the lateral analysis writes them (force scale bq, displacement scale
bw, whole steps truncated, a far point at 99999 bw keeping the last force, mirrored through the
origin), for the length of pile a station stands for (dz, dz / 2 at the head and the toe). The
soil's whole capacity is the sum of those plateaus: 3741.6 kN (0.6 x (4000 + 2500) less the
reduction above Zc, 158.4 kN; 3741.6015 kN for the curves as written).

The beam is the deck's: the fourth-order difference equations of the stations -1 to n + 1 with the
stiffness card 0..n spread over the stations (half at its two ends), the head card's force H,
couple T (-My along X) and axial P = -N at station 0. Head slope held: w(-1) = w(1). Free toe.

Solved here apart from the engine's two-sweep recursion and its segment iteration:
1. `solve`: the equilibrium is a minimum of the beam's energy,
       E(w) = 1/2 w.A.w - f.w + h^3 sum_s Phi_s(w_s),   Phi_s' = the support's resisting force,
   found by Newton's method with a line search to the first minimum along each Newton direction (a
   Levenberg shift where the beam has no stiffness left in some way it can move), the load applied
   by parts, each from the equilibrium of the part before: the axial force on the head card turns
   the head (a negative stiffness), so far from the loaded pile the energy is no longer convex.
2. `load_path_free_head`: the free head traced by its deflection rather than by the load (Newton on
   the equations and the share of the load together), so that the path goes on past the largest
   load the pile carries; its largest share says whether an equilibrium exists under a load.

Findings (run: python3 lateral_plastic_pile.py, about a quarter of a minute):
- head slope held: 3125, 3150, 3175, 3400 and 3740 kN (My = H / 2, N = 800) give 1831.744,
  1874.224, 1917.450, 2325.608 and 3011.948 mm; 3745 kN passes the soil's capacity: no equilibrium.
  The sample's second case (Fy -60, N 500, long term, factor 1): -2.042707 mm with the slope held,
  -4.528111 mm with the head free.
- at the soil's capacity with the slope held, the smallest equilibrium (the limit of those just
  below it): 3015.538 mm at the head, for every load beyond the capacity.
- free head, case 1 x 13.43 with N = 800: traced every 2 mm around its top, the largest share is
  0.9997731 (1342.695 kN), the head at 1.030 m.
- free head, case 1 x 13.42: 596.083 mm. Case 1 x 13.43 (H 1343, My 671.5, N 800 as the case has it)
  and case 2 x 20.9 (Fy -1254, N 500): the largest shares of the load the pile carries are 0.999773
  (head 1.02 m) and 0.999573 (head -2.04 m): beyond it no equilibrium. Without the axial force the
  same loads find one, at 648.242 and -1645.632 mm: the second-order effect of N at the head is what
  the last 0.03 to 0.05 % of these loads meets.
"""
import math

N = 200
L = 10.0
DZ = L / N
B = 0.6
I_CM4 = 636172.5


def sounding(z):
    """Pl, Em (MPa), alpha, Pf (MPa) at the station's depth z, linear between the points a metre
    apart; at a point the values are the file's decimals (0.9 is 9 / 10, not 0.8 + 0.1)."""
    lo = math.floor(z)
    if z == lo:
        return (8.0 + lo) / 10.0, 8.0 + lo, 0.5, (8.0 + lo) / 20.0
    t = (z - lo) / 1.0
    pl0, pl1 = (8.0 + lo) / 10.0, (9.0 + lo) / 10.0
    pf0, pf1 = (8.0 + lo) / 20.0, (9.0 + lo) / 20.0
    return pl0 + (pl1 - pl0) * t, (8.0 + lo) + t, 0.5, pf0 + (pf1 - pf0) * (z - lo)


def round_up_significant(x):
    """One significant digit, one step up even when exact, by the scaling the program uses."""
    s = 1.0
    while x >= 10.0:
        x *= 0.1
        s *= 0.1
    while x < 1.0:
        x *= 10.0
        s *= 10.0
    return (math.floor(x) + 1.0) / s


def e10(value, decimals):
    """The value a "%10.<decimals>E" field reads as."""
    return float(("%10." + str(decimals) + "E") % value)


def station_curve(i, factor):
    """(points W, resisting force R) of station i as the engine reads its card, W >= 0 half."""
    z = i * DZ
    pl, em, alpha, pf = sounding(z)
    u = (4.0 / 3.0) * 2.65 ** alpha
    es = 12.0 * (em * 1000.0) / (u + alpha) * 0.5 * factor
    p = pf * 1000.0 * B
    zc = 4.0 * B
    l = 0.5 * (1.0 + z / zc) if z < zc else 1.0
    w = [0.0, 0.0, p / es, 2.0 * p / es]
    q = [0.0, 0.0, l * p, l * p]
    length = 0.5 * DZ if i in (0, N) else DZ
    bq = round_up_significant(length * q[3] / 91000.0)
    bw = round_up_significant(w[3] / 10000.0)
    qs = [int(length * v / bq) for v in q] + [int(length * q[3] / bq)]
    ws = [int(v / bw) for v in w] + [99999]
    bq, bw = -e10(-bq, 3), e10(bw, 4)
    return [bw * k for k in ws], [bq * k for k in qs]


def resisting(curve, w):
    """Force the soil opposes to a deflection w and its slope (the curve is odd)."""
    ws, rs = curve
    sign = -1.0 if w < 0 else 1.0
    a = abs(w)
    for k in range(1, len(ws)):
        if a <= ws[k] and ws[k] > ws[k - 1]:
            slope = (rs[k] - rs[k - 1]) / (ws[k] - ws[k - 1])
            return sign * (rs[k - 1] + slope * (a - ws[k - 1])), slope
    return sign * rs[-1], 0.0  # past the far point the last force stays


def beam_matrix(F, P):
    """Symmetric band of the difference equations of stations -1..N+1 (index s + 1), as dict."""
    h2half = DZ * DZ / 2.0
    f = lambda s: F.get(s, 0.0)
    p = lambda s: P.get(s, 0.0)
    A = {}
    for s in range(-1, N + 2):
        row = s + 1
        coef = {
            s - 2: f(s - 1),
            s - 1: -2.0 * (f(s - 1) + f(s)) - (p(s - 1) + p(s)) * h2half,
            s: f(s - 1) + 4.0 * f(s) + f(s + 1) + (p(s - 1) + 2.0 * p(s) + p(s + 1)) * h2half,
            s + 1: -2.0 * (f(s) + f(s + 1)) - (p(s) + p(s + 1)) * h2half,
            s + 2: f(s + 1),
        }
        for col, v in coef.items():
            if -1 <= col <= N + 1 and v != 0.0:
                A[(row, col + 1)] = v
    return A


def solve_band(M, rhs, definite=False):
    """Band solve by Gaussian elimination. definite: without pivoting, None when a pivot is not
    positive (the matrix is not positive definite: the direction would not lead down to a minimum);
    else with partial pivoting among the rows of the band (past the largest load the pile's
    stiffness is not definite)."""
    n = len(rhs)
    a = [row[:] for row in M]
    b = rhs[:]
    for c in range(n):
        if definite:
            if not a[c][c] > 0.0:
                return None
        else:
            piv = max(range(c, min(n, c + 5)), key=lambda r: abs(a[r][c]))
            a[c], a[piv] = a[piv], a[c]
            b[c], b[piv] = b[piv], b[c]
        for r in range(c + 1, min(n, c + 5)):
            m = a[r][c] / a[c][c]
            if m != 0.0:
                for k in range(c, min(n, c + 9)):
                    a[r][k] -= m * a[c][k]
                b[r] -= m * b[c]
    x = [0.0] * n
    for r in range(n - 1, -1, -1):
        x[r] = (b[r] - sum(a[r][k] * x[k] for k in range(r + 1, min(n, r + 9)))) / a[r][r]
    return x


# The fractions of the load applied in turn.
LOAD_PARTS = [0.25, 0.5, 0.75, 0.85, 0.9, 0.95, 0.97, 0.98, 0.99, 1.0]


def pile_system(H, T, axial, modulus, factor):
    """The beam's band A, the curves of the stations 0..N and the load vector f of the stations
    -1..N+1 (index s + 1)."""
    ei = e10(modulus * I_CM4 / 1e8 * 1000.0, 4)
    F = {s: ei for s in range(0, N + 1)}
    F[0] = F[N] = ei / 2.0  # the card 0..N spread: half values at its ends
    A = beam_matrix(F, {0: -axial})
    curves = [station_curve(i, factor) for i in range(N + 1)]
    f = [0.0] * (N + 3)
    f[1] += H * DZ ** 3                  # station 0
    # couple T at station 0 enters the rows of stations -1 and 1: -(T(j-1) - T(j+1)) h^2 / 2
    f[0] += T * DZ * DZ / 2.0
    f[2] -= T * DZ * DZ / 2.0
    return A, curves, f


def solve(H, T, axial, modulus, factor, slope_held):
    A, curves, f = pile_system(H, T, axial, modulus, factor)
    h3 = DZ ** 3
    n = N + 3
    # Reduced unknowns: with the head slope held w(-1) = w(1) and the row of -1 joins that of 1.
    keep = [k for k in range(n) if not (slope_held and k == 0)]
    pos = {k: i for i, k in enumerate(keep)}

    def expand(y):
        x = [0.0] * n
        for k, i in pos.items():
            x[k] = y[i]
        if slope_held:
            x[0] = x[2]
        return x

    def fold(v):
        out = [v[k] for k in keep]
        if slope_held:
            out[pos[2]] += v[0]
        return out

    def gradient(x):
        g = [-load * f[k] for k in range(n)]
        for (r, c), v in A.items():
            g[r] += v * x[c]
        for s in range(N + 1):
            g[s + 1] += h3 * resisting(curves[s], x[s + 1])[0]
        return fold(g)

    def hessian(x, shift):
        m = len(keep)
        Hm = [[0.0] * m for _ in range(m)]
        def add(r, c, v):
            rs = [r] if not (slope_held and r == 0) else [2]
            cs = [c] if not (slope_held and c == 0) else [2]
            for rr in rs:
                for cc in cs:
                    Hm[pos[rr]][pos[cc]] += v
        for (r, c), v in A.items():
            add(r, c, v)
        for s in range(N + 1):
            add(s + 1, s + 1, h3 * resisting(curves[s], x[s + 1])[1])
        for i in range(m):
            Hm[i][i] += shift
        return Hm

    # The load applied by parts, each part's equilibrium found from the last: with its axial force
    # the pile's energy is no longer convex far from the loaded pile (the head turned under a
    # compression), and the equilibrium wanted is the one the growing load leads to.
    y = [0.0] * len(keep)
    load = 0.0
    for load in LOAD_PARTS:
        for _ in range(200):
            x = expand(y)
            g = gradient(x)
            # Newton's direction where the beam and its supports are stiff in every way it can move;
            # else a Levenberg shift (a plastic pile free to turn, or turned by its axial force).
            shift = 0.0
            while True:
                d = solve_band(hessian(x, shift), [-v for v in g], definite=True)
                if d is not None:
                    slope0 = sum(a * b for a, b in zip(d, g))
                    if slope0 < 0.0:
                        break
                shift = 1e-3 if shift == 0.0 else shift * 10.0

            # Line search: the first minimum of the energy along the direction (where its
            # derivative along it turns positive).
            def dphi(alpha):
                return sum(a * b for a, b in zip(d, gradient(expand([u + alpha * v for u, v in zip(y, d)]))))
            lo, hi = 0.0, 1.0
            while dphi(hi) < 0.0:
                lo, hi = hi, 2.0 * hi
                if hi > 1e6:
                    raise ArithmeticError("no minimum at %g of the load: beyond what the soil can carry" % load)
            for _ in range(200):
                if dphi(hi) <= 1e-12 * abs(slope0) or hi - lo < 1e-15 * hi:
                    break
                mid = 0.5 * (lo + hi)
                if dphi(mid) < 0.0:
                    lo = mid
                else:
                    hi = mid
            step = [hi * v for v in d]
            y = [u + v for u, v in zip(y, step)]
            if max(abs(v) for v in step) < 1e-9:  # a thousandth of a micrometre: round-off beyond
                break
        else:
            raise ArithmeticError("Newton did not settle at %g of the load" % load)
    x = expand(y)
    return x[1]  # head deflection, m


def load_path_free_head(H, T, axial, modulus, factor, head_steps):
    """The share of the loads that holds the free head at each deflection of head_steps (m): the
    equilibrium traced by the head's deflection rather than by the load, so that it goes on past
    the largest load the pile carries (where the load falls again). Newton's method on the
    equations and the share together, each step from the one before."""
    A, curves, f = pile_system(H, T, axial, modulus, factor)
    h3 = DZ ** 3
    n = N + 3
    x = [0.0] * n
    share = 0.0
    path = []
    for delta in head_steps:
        for _ in range(100):
            g = [-share * f[k] for k in range(n)]
            for (r, c), v in A.items():
                g[r] += v * x[c]
            K = [[0.0] * n for _ in range(n)]
            for (r, c), v in A.items():
                K[r][c] += v
            for s in range(N + 1):
                force, slope = resisting(curves[s], x[s + 1])
                g[s + 1] += h3 * force
                K[s + 1][s + 1] += h3 * slope
            a = solve_band(K, [-v for v in g])
            b = solve_band(K, f)
            d_share = (delta - x[1] - a[1]) / b[1]
            step = [u + d_share * v for u, v in zip(a, b)]
            x = [u + v for u, v in zip(x, step)]
            share += d_share
            if max(abs(v) for v in step) < 1e-9 and abs(d_share) < 1e-9:  # round-off beyond
                break
        else:
            raise ArithmeticError("no equilibrium found with the head at %g m" % delta)
        path.append((delta, share))
    return path


def capacity():
    total = 0.0
    for i in range(N + 1):
        total += station_curve(i, 2.0)[1][-1]
    return total


if __name__ == "__main__":
    print("soil capacity of the curves as written (short term): %.4f kN" % capacity())
    # A held slope takes a couple, no force: the head force is the sum of the soil's forces, each at
    # most its plateau, so that no equilibrium exists beyond the capacity (3745 kN: none).
    print("slope held, H 3745: beyond the capacity by %.4f kN, no equilibrium" % (3745.0 - capacity()))
    LOAD_PARTS[:] = [0.5, 0.9, 0.98, 0.995, 0.999, 0.9995, 0.9998, 1.0]
    for name, args in [
            ("slope held, H 3125", (3125.0, -1562.5, 800.0, 30000.0, 2.0, True)),
            ("slope held, H 3150", (3150.0, -1575.0, 800.0, 30000.0, 2.0, True)),
            ("slope held, H 3175", (3175.0, -1587.5, 800.0, 30000.0, 2.0, True)),
            ("slope held, H 3400", (3400.0, -1700.0, 800.0, 30000.0, 2.0, True)),
            ("slope held, H 3740", (3740.0, -1870.0, 800.0, 30000.0, 2.0, True)),
            ("slope held, second case", (-60.0, 0.0, 500.0, 10000.0, 1.0, True)),
            ("free head, second case", (-60.0, 0.0, 500.0, 10000.0, 1.0, False)),
            ("free head, case 1 x 13.42", (1342.0, -671.0, 800.0, 30000.0, 2.0, False)),
            ("free head, case 1 x 13.43, N 0", (1343.0, -671.5, 0.0, 30000.0, 2.0, False)),
            ("free head, case 2 x 20.9, N 0", (-1254.0, 0.0, 0.0, 10000.0, 1.0, False))]:
        try:
            print("%-34s head deflection %.6f mm" % (name, 1000.0 * solve(*args)))
        except ArithmeticError as e:
            print("%-34s %s" % (name, e))
    # At the capacity every further translation of the held pile is an equilibrium: the smallest one
    # is where the growing load reaches it, the limit of the equilibria just below (the last station
    # reaching its plateau), whatever load beyond the capacity was asked.
    LOAD_PARTS[:] = [0.5, 0.9, 0.98, 0.995, 0.999, 0.9995, 0.9998, 0.99999, 1.0]
    below = capacity() * (1.0 - 1e-10)
    print("slope held, at the capacity (%.4f kN): smallest equilibrium, head deflection %.6f mm"
          % (capacity(), 1000.0 * solve(below, -below / 2.0, 800.0, 30000.0, 2.0, True)))
    # The free head's largest load under its axial force, traced closely around its head deflection.
    path = load_path_free_head(1343.0, -671.5, 800.0, 30000.0, 2.0,
                               [0.05 * i for i in range(1, 21)] + [1.0 + 0.002 * i for i in range(1, 41)])
    head, share = max(path, key=lambda p: p[1])
    print("free head, case 1 x 13.43, N 800: largest share %.7f (%.4f kN), head at %.4f m"
          % (share, share * 1343.0, head))
    for name, args, heads in [
            ("free head, case 1 x 13.43, N 800", (1343.0, -671.5, 800.0, 30000.0, 2.0),
             [0.01 * i for i in range(1, 41)] + [0.4 + 0.02 * i for i in range(1, 61)]),
            ("free head, case 2 x 20.9, N 500", (-1254.0, 0.0, 500.0, 10000.0, 1.0),
             [-0.02 * i for i in range(1, 151)])]:
        head, share = max(load_path_free_head(*args, heads), key=lambda p: p[1])
        print("%-34s largest share of the load carried %.6f, head at %.3f m" % (name, share, head))
