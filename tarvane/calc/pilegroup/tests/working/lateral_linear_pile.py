"""Independent working of a small linear laterally loaded pile, three ways.

Pile: length 10 m, n = 200 increments (dz = 0.05 m), free head and free toe, E.I = 200 MN.m2
(F = 2.0000E+05 kN.m2). Head loads H = 100 kN, M = 50 kN.m, N = 0. Every node 0..199 gets the same
soil curve, linear up to far beyond the deflections of this case: W = (0, 0.01, 0.02, 0.04) m,
Q = (0, 800, 1600, 1600) kN/m, that is a modulus k = 80000 kPa per metre of pile (no near-surface
reduction: this is the beam-on-springs problem itself, not a Menard curve).

1. `discrete`: the engine's beam-column model built from the card rules: the stiffness card 0..199 is
   spread with half values at its two end stations, every node's curve is a one-station range (full
   value, spring dz.k at every node 0..199, the head included, none at station 200), the head load and
   couple sit on station 0; the fourth-order difference equations of stations -1..201 are solved by
   plain Gaussian elimination (not the engine's two-sweep recursion). Moments M = F(s).(w(s-1) - 2 w(s)
   + w(s+1)) / dz2 as the station table gives them; profiles then read as the lateral analysis reads
   the table (head moment doubled, head shear = H, central differences elsewhere).
2. `continuous`: the exact solution of E.I w'''' + k w = 0 on 0..L (Hetenyi), free toe, with the head
   force and moment.
3. `half_head`: the same discrete model with the spring of node 0 halved (tributary dz/2, a lumping
   the deck does NOT use), to show where the head's first shear drop of 1.5 comes from.

Run with the engine's path to also write the deck, run it and compare the profiles it gives:
    python3 lateral_linear_pile.py build/bin/calcul-qesh.qsh
Findings (printed):
- engine == discrete to the table's six significant digits: the engine solves what the cards say;
- sum of the node spring forces == H exactly (statics of the discrete model);
- shear drop over the first element = R0 + R1/2 (R_i = dz.k.w_i), 1.5 times the drop R of the next
  elements, because node 0 carries a full dz of spring and the shear at node 1 is a central
  difference; with half_head it is about 1.0;
- discrete vs continuous: head deflection 2.8 % and head rotation 2.3 % below the continuous beam,
  largest moment 2.1 % below (91.41 against 93.33 kN.m), all from the full spring of node 0 (with
  half_head: within 0.03 %); in a Menard profile the head curve is also halved by the near-surface
  reduction, which halves this effect.
- an axial force N (second case) sits on the head card only and shifts the head moment by its
  second-order effect at station 0 (50.0486 kN.m for N = 800 kN); the engine agrees.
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
K = CQ[1] / CW[1]                    # kPa (kN/m per m of deflection, per m of pile)


def round_up_significant(x):
    # one step up on the first significant digit, as the nearest double to the exact decimal value
    d = Decimal(repr(x))
    e = d.adjusted()
    return float((int(d.scaleb(-e)) + 1) * Decimal(10) ** e)


def curve_cards():
    bq = round_up_significant(DZ * CQ[3] / 91000)
    bw = round_up_significant(CW[3] / 10000)
    # truncated quotients of doubles: 0.01 / 5e-6 is 1999.99..., so the first point is 1999 steps
    qs = [int(DZ * q / bq) for q in CQ] + [int(DZ * CQ[3] / bq)]
    ws = [int(w / bw) for w in CW] + [99999]
    return bq, bw, qs, ws


def deck_text(axial=0.0):
    f = lambda v, d=4: ("%10." + str(d) + "E") % v
    bq, bw, qs, ws = curve_cards()
    lines = ["Calcul", "Groupe de Pieux", "00001     Etape1",
             "     " + "".join("%05d" % v for v in [0, 0, 0, 0, 0, 1, 0, 2, 3 * N, 1000, 1]),
             "     %05d          %s%s%s" % (N, f(DZ), f(1000.0), f(1.0e-5)),
             "     %05d%05d%05d" % (0, N - 1, 0) + f(EI * 1000) + f(0) * 5,
             "     %05d%05d%05d" % (0, 0, 0) + f(0) + f(H) + f(0) + f(MH) + f(0) + "%10.3E" % -axial]
    for i in range(N):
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


def discrete(head_spring_factor=1.0, axial=0.0):
    """Deflections w(s), s = -1..N+1, and moments M(s), s = -1..N+1, of the engine's model."""
    bq, bw, qs, ws = curve_cards()
    spring = (bq * qs[1]) / (bw * ws[1])          # first segment of the integer curve, kN/m
    off = 4                                        # index = station + off, stations -4..N+4
    size = N + 9
    F = [0.0] * size; Q = [0.0] * size; S = [0.0] * size; T = [0.0] * size
    for s in range(0, N):                          # card 0..N-1: half values at its ends
        F[s + off] = EI * 1000 * (0.5 if s in (0, N - 1) else 1.0)
    P = [0.0] * size
    Q[off] = H; T[off] = MH; P[off] = -axial      # the head card carries P = -N at station 0 only
    for s in range(0, N):
        S[s + off] = spring * (head_spring_factor if s == 0 else 1.0)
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
        if not any(A[r]):
            # Station N+1 lies beyond the stiffness and the springs: its equation is empty, and the
            # engine's zero-pivot rule gives it a zero deflection.
            A[r][col[s]] = 1.0
    x = solve(A, rhs)
    w = {s: x[col[s]] for s in unknown}
    w[-2] = w[N + 2] = 0.0
    M = {-1: 0.0}
    for s in range(0, N + 2):
        M[s] = F[s + off] * (w[s - 1] - 2 * w[s] + w[s + 1]) / h ** 2
    reactions = [S[s + off] * w[s] for s in range(0, N)]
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


def continuous():
    """Exact E.I w'''' + k w = 0: w = sum C_m phi_m(x); E.I w''(0) = M, E.I w'''(0) = H (sign of the
    discrete model: M = E.I w'', load Q = H pushing +w), w''(L) = w'''(L) = 0."""
    ei = EI * 1000
    lam = (K / (4 * ei)) ** 0.25

    def phis(x, d):
        # derivatives of e^{+-lam x}(cos, sin) through complex exponentials
        out = []
        for r in (complex(lam, lam), complex(lam, -lam), complex(-lam, lam), complex(-lam, -lam)):
            out.append(r ** d * complex(math.e) ** (r * x))
        return out

    # real basis from the complex one: Re and Im of e^{(lam + i lam)x} and e^{(-lam + i lam)x}
    def basis(x, d):
        p = phis(x, d)
        return [p[0].real, p[0].imag, p[2].real, p[2].imag]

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
    print("discrete: head w %.6e m, rotation %.6e, M(0) %.4f, M(10) %.4f kN.m" % (defl[0], rot[0], mom[0], mom[10]))
    print("  sum of node spring forces %.6f kN (H = %.1f)" % (sum(R), H))
    d = [shear[i] - shear[i + 1] for i in range(4)]
    print("  shear drops %s; first/second %.4f; R0 + R1/2 = %.4f" % (["%.4f" % v for v in d], d[0] / d[1], R[0] + R[1] / 2))
    w2, M2, R2 = discrete(0.5)
    _, _, _, sh2 = read_profiles(w2, M2)
    print("half_head: first/second drop %.4f, head w %.6e" % ((sh2[0] - sh2[1]) / (sh2[1] - sh2[2]), w2[0]))
    cw, cr, cm, cv = continuous()
    print("continuous: head w %.6e, slope %.6e, M(0) %.4f, M(0.5) %.4f" % (cw(0), cr(0), cm(0), cm(0.5)))
    peak = max(abs(cm(i * DZ)) for i in range(N))
    print("  discrete/continuous head w %.4f, rotation %.4f (discrete rotation is -dw/dz), max |dM| / peak %.4f"
          % (defl[0] / cw(0), -rot[0] / cr(0), max(abs(mom[i] - cm(i * DZ)) for i in range(1, N)) / peak))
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
            ew, em = tables[0]
        e_defl, e_rot, e_mom, e_shear = read_profiles(ew, em)
        rel = lambda a, b, scale: max(abs(x - y) for x, y in zip(a, b)) / scale
        print("engine vs discrete: w %.2e, rot %.2e, M %.2e, V %.2e (relative to the peaks)" % (
            rel(e_defl, defl, abs(defl[0])), rel(e_rot, rot, max(map(abs, rot))),
            rel(e_mom, mom, max(map(abs, mom))), rel(e_shear, shear, H)))
        print("engine: head w %.6e, rotation %.6e, M(0) %.4f, V(1) %.4f, M(10) %.4f" % (
            e_defl[0], e_rot[0], e_mom[0], e_shear[1], e_mom[10]))
        aw, aM, _ = discrete(axial=AXIAL)
        a_defl, a_rot, a_mom, a_shear = read_profiles(aw, aM)
        b_defl, b_rot, b_mom, b_shear = read_profiles(*tables[1])
        print("axial N = %.0f kN on the head card: head w %.6e (engine %.6e), M(0) %.4f (engine %.4f), M(10) %.4f (engine %.4f)"
              % (AXIAL, a_defl[0], b_defl[0], a_mom[0], b_mom[0], a_mom[10], b_mom[10]))
    for i in (0, 1, 2, 10, 40, 100):
        print("node %3d  w %.6e  rot %.6e  M %.4f  V %.4f" % (i, defl[i], rot[i], mom[i], shear[i]))


if __name__ == "__main__":
    main()
