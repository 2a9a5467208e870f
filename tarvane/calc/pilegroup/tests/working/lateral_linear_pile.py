"""Independent working of a small linear laterally loaded pile, two ways.

Pile: length 10 m, n = 200 increments (dz = 0.05 m), free head and free toe, E.I = 200 MN.m2
(F = 2.0000E+05 kN.m2). Head loads H = 100 kN, M = 50 kN.m, N = 0 (and N = 800 kN in a second case).
Every station gets the same soil curve, linear up to far beyond the deflections of this case:
W = (0, 0.01, 0.02, 0.04) m, Q = (0, 800, 1600, 1600) kN/m, that is a modulus k = 80000 kPa per
metre of pile (no near-surface reduction: this is the beam-on-springs problem itself, not a Menard
curve).

1. `discrete`: the beam-column model that the deck's cards describe, built from the card rules: the
   stiffness card 0..200 is spread with half values at its two end stations; every station 0..200
   has its curve as a one-station range, written for the length of pile it stands for (dz inside,
   dz / 2 at the head and at the toe), so its spring is that length times k (up to the integer steps
   of the curve cards); the head load and couple sit on station 0. The fourth-order difference
   equations of stations -1..201 are solved by plain Gaussian elimination (not the engine's two-sweep
   recursion). Moments M = F(s).(w(s-1) - 2 w(s) + w(s+1)) / dz2 as the station table gives them;
   profiles then read as the lateral analysis reads the table (head moment doubled, head shear = H,
   central differences elsewhere).
2. `continuous`: the exact solution of E.I w'''' + k w = 0 on 0..L (Hetenyi's finite beam on an
   elastic foundation), free toe, with the head force and moment, k the curve cards' modulus.

Run with the engine's path to also write the deck, run it and compare the profiles it gives:
    python3 lateral_linear_pile.py build/bin/calcul-qesh.qsh
Findings (printed):
- engine == discrete to the table's six significant digits: the engine solves what the cards say;
- the spring forces of the stations add up to H (statics of the discrete model), the head and toe
  stations counting half an increment each;
- discrete vs continuous: head deflection, head rotation and largest moment within 0.03 %. (With the
  head station on a full increment of soil, as the deck once had it, the head deflection was 2.8 %,
  the rotation 2.3 % and the largest moment 2.1 % below the continuous beam.)
- an axial force N (second case) sits on the head card only and shifts the head moment by its
  second-order effect at station 0; the engine agrees.
"""
import math
from decimal import Decimal
import os
import subprocess
import sys
import tempfile

L, N, EI = 10.0, 200, 200.0          # m, increments, MN.m2
DZ = L / N
H, MH = 100.0, 50.0                  # kN, kN.m
AXIAL = 800.0                        # kN, second case only
CW = (0.0, 0.01, 0.02, 0.04)
CQ = (0.0, 800.0, 1600.0, 1600.0)


def round_up_significant(x):
    # one step up on the first significant digit, as the nearest double to the exact decimal value
    d = Decimal(repr(x))
    e = d.adjusted()
    return float((int(d.scaleb(-e)) + 1) * Decimal(10) ** e)


def length_of(s):
    """Length of pile that station s stands for."""
    return 0.5 * DZ if s in (0, N) else DZ


def curve_cards(length):
    bq = round_up_significant(length * CQ[3] / 91000)
    bw = round_up_significant(CW[3] / 10000)
    # truncated quotients of doubles: 0.01 / 5e-6 is 1999.99..., so the first point is 1999 steps
    qs = [int(length * q / bq) for q in CQ] + [int(length * CQ[3] / bq)]
    ws = [int(w / bw) for w in CW] + [99999]
    return bq, bw, qs, ws


def station_spring(s):
    bq, bw, qs, ws = curve_cards(length_of(s))
    return (bq * qs[1]) / (bw * ws[1])          # first segment of the integer curve, kN/m


def deck_text(axial=0.0):
    f = lambda v, d=4: ("%10." + str(d) + "E") % v
    lines = ["Calcul", "Groupe de Pieux", "00001     Etape1",
             "     " + "".join("%05d" % v for v in [0, 0, 0, 0, 0, 1, 0, 2, 3 * (N + 1), 1000, 1]),
             "     %05d          %s%s%s" % (N, f(DZ), f(1000.0), f(1.0e-5)),
             "     %05d%05d%05d" % (0, N, 0) + f(EI * 1000) + f(0) * 5,
             "     %05d%05d%05d" % (0, 0, 0) + f(0) + f(H) + f(0) + f(MH) + f(0) + "%10.3E" % -axial]
    for i in range(N + 1):
        bq, bw, qs, ws = curve_cards(length_of(i))
        lines.append("     %05d%05d%05d%s%s%05d%05d" % (i, i, 0, f(-bq, 3), f(bw), 5, 1))
        lines.append(" " * 30 + "".join("%05d" % v for v in qs + [0] * 5))
        lines.append(" " * 30 + "".join("%05d" % v for v in ws + [0] * 5))
    lines.append("%05d" % 0)
    return "\r\n".join(lines) + "\r\n"


def solve(a, b):
    """Gaussian elimination with partial pivoting (dense)."""
    n = len(b)
    a = [row[:] + [b[i]] for i, row in enumerate(a)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(a[r][c]))
        a[c], a[p] = a[p], a[c]
        for r in range(c + 1, n):
            m = a[r][c] / a[c][c]
            if m:
                for k in range(c, n + 1):
                    a[r][k] -= m * a[c][k]
    x = [0.0] * n
    for r in range(n - 1, -1, -1):
        x[r] = (a[r][n] - sum(a[r][k] * x[k] for k in range(r + 1, n))) / a[r][r]
    return x


def discrete(axial=0.0):
    """Deflections w(s), s = -1..N+1, moments M(s), s = -1..N+1, and the station spring forces."""
    off = 4                                        # index = station + off, stations -4..N+4
    size = N + 9
    F = [0.0] * size; Q = [0.0] * size; S = [0.0] * size; T = [0.0] * size
    for s in range(0, N + 1):                      # card 0..N: half values at its ends
        F[s + off] = EI * 1000 * (0.5 if s in (0, N) else 1.0)
    P = [0.0] * size
    Q[off] = H; T[off] = MH; P[off] = -axial      # the head card carries P = -N at station 0 only
    for s in range(0, N + 1):
        S[s + off] = station_spring(s)
    h = DZ
    unknown = list(range(-1, N + 2))               # stations -1..N+1; -3, -2, N+2, N+3 held at 0
    col = {s: i for i, s in enumerate(unknown)}
    A = [[0.0] * len(unknown) for _ in unknown]
    rhs = [0.0] * len(unknown)
    for r, s in enumerate(unknown):
        j = s + off
        coef = {s - 2: F[j - 1],
                s - 1: -2 * (F[j - 1] + F[j]) - (P[j - 1] + P[j]) * h ** 2 / 2,
                s: F[j - 1] + 4 * F[j] + F[j + 1] + S[j] * h ** 3 + (P[j - 1] + 2 * P[j] + P[j + 1]) * h ** 2 / 2,
                s + 1: -2 * (F[j] + F[j + 1]) - (P[j] + P[j + 1]) * h ** 2 / 2,
                s + 2: F[j + 1]}
        for st, v in coef.items():
            if st in col:
                A[r][col[st]] += v
        rhs[r] = Q[j] * h ** 3 - (T[j - 1] - T[j + 1]) * h ** 2 / 2
    x = solve(A, rhs)
    w = {s: x[col[s]] for s in unknown}
    w[-2] = w[N + 2] = 0.0
    M = {-1: 0.0}
    for s in range(0, N + 2):
        M[s] = F[s + off] * (w[s - 1] - 2 * w[s] + w[s + 1]) / h ** 2
    reactions = [S[s + off] * w[s] for s in range(0, N + 1)]
    return w, M, reactions


def read_profiles(w, M):
    """Profiles of nodes 0..N-1 as the lateral analysis reads the station table."""
    Mt = dict(M)
    Mt[0] = 2 * M[0]
    moment = [Mt[s] for s in range(N)]
    defl = [w[s] for s in range(N)]
    shear = [0.0] * N
    for s in range(1, N + 1):
        shear[s - 1] = (Mt[s] - Mt[s - 2]) / (2 * DZ)
    shear[0] = H
    rot = [-(w[i + 1] - w[i - 1]) / (2 * DZ) for i in range(N)]
    return defl, rot, moment, shear


def continuous(k):
    """Exact E.I w'''' + k w = 0: w = sum C_m phi_m(x); E.I w''(0) = M, E.I w'''(0) = H (sign of the
    discrete model: M = E.I w'', load Q = H pushing +w), w''(L) = w'''(L) = 0."""
    ei = EI * 1000
    lam = (k / (4 * ei)) ** 0.25

    # real basis: Re and Im of e^{(lam + i lam)x} and e^{(-lam + i lam)x}, and their derivatives
    def basis(x, d):
        out = []
        for r in (complex(lam, lam), complex(-lam, lam)):
            v = r ** d * complex(math.e) ** (r * x)
            out += [v.real, v.imag]
        return out

    rows = [basis(0.0, 2), basis(0.0, 3), basis(L, 2), basis(L, 3)]
    c = solve(rows, [MH / ei, H / ei, 0.0, 0.0])
    val = lambda x, d: sum(ci * bi for ci, bi in zip(c, basis(x, d)))
    return (lambda x: val(x, 0)), (lambda x: val(x, 1)), (lambda x: ei * val(x, 2)), (lambda x: ei * val(x, 3))


def parse_table(path):
    w, m = {}, {}
    with open(path) as fh:
        rows = [ln.split() for ln in fh if ln.strip()]
    for s, row in zip(range(-1, N + 2), rows):
        w[s] = float(row[1]); m[s] = float(row[3])
    return w, m


def main():
    w, M, R = discrete()
    defl, rot, mom, shear = read_profiles(w, M)
    print("discrete: head w %.6e m, rotation %.6e, M(0) %.4f, M(10) %.4f, M(40) %.4f kN.m"
          % (defl[0], rot[0], mom[0], mom[10], mom[40]))
    print("  shear V(1) %.4f V(2) %.4f V(40) %.4f; w(100) %.6e" % (shear[1], shear[2], shear[40], defl[100]))
    print("  sum of station spring forces %.6f kN (H = %.1f)" % (sum(R), H))
    print("  springs: head %.6f, inside %.6f, toe %.6f kN/m" % (station_spring(0), station_spring(1), station_spring(N)))
    k = station_spring(1) / DZ
    cw, cr, cm, cv = continuous(k)
    peak = max(abs(cm(i * DZ / 10)) for i in range(10 * N))
    print("continuous (k = %.3f kPa): head w %.6e, slope %.6e, M(0) %.4f, largest M %.4f" % (k, cw(0), cr(0), cm(0), peak))
    print("  discrete/continuous head w %.5f, rotation %.5f (discrete rotation is -dw/dz), largest M %.5f"
          % (defl[0] / cw(0), -rot[0] / cr(0), max(map(abs, mom)) / peak))
    aw, aM, _ = discrete(axial=AXIAL)
    a_defl, a_rot, a_mom, a_shear = read_profiles(aw, aM)
    print("axial N = %.0f kN: head w %.6e, rotation %.6e, M(0) %.4f, M(10) %.4f, M(40) %.4f" % (
        AXIAL, a_defl[0], a_rot[0], a_mom[0], a_mom[10], a_mom[40]))
    print("  shear V(1) %.4f V(2) %.4f V(40) %.4f; w(100) %.6e" % (a_shear[1], a_shear[2], a_shear[40], a_defl[100]))
    if len(sys.argv) > 1:
        engine = os.path.abspath(sys.argv[1])
        with tempfile.TemporaryDirectory() as tmp:
            deck = os.path.join(tmp, "p_Qesh.bqt")
            tables = []
            for axial in (0.0, AXIAL):
                with open(deck, "w", newline="") as fh:
                    fh.write(deck_text(axial))
                subprocess.run([engine, deck], cwd=tmp, check=True, stdout=subprocess.DEVNULL)
                tables.append(parse_table(deck[:-3] + "ls3"))
        rel = lambda a, b, scale: max(abs(x - y) for x, y in zip(a, b)) / scale
        for (ew, em), (dw, dM) in zip(tables, ((w, M), (aw, aM))):
            e_defl, e_rot, e_mom, e_shear = read_profiles(ew, em)
            d_defl, d_rot, d_mom, d_shear = read_profiles(dw, dM)
            print("engine vs discrete: w %.2e, rot %.2e, M %.2e, V %.2e (relative to the peaks)" % (
                rel(e_defl, d_defl, abs(d_defl[0])), rel(e_rot, d_rot, max(map(abs, d_rot))),
                rel(e_mom, d_mom, max(map(abs, d_mom))), rel(e_shear, d_shear, H)))


if __name__ == "__main__":
    main()
