#!/usr/bin/env python3
"""Independent working of the expected station values in BeamColumnTest.cpp.

Solves the beam-column difference equation of every station as one dense linear system
(Gaussian elimination with partial pivoting), not by the engine's two-sweep recursion:
  unknowns w(-1)..w(N+1), with w(-3) = w(-2) = w(N+2) = w(N+3) = 0 (zero start values);
  row j:  a w(j-2) + b w(j-1) + c w(j) + d w(j+1) + e w(j+2) = f
          a = F(j-1) - R(j-1) h/4
          b = -2 (F(j-1) + F(j)) - (P(j-1) + P(j)) h^2/2
          c = F(j-1) + 4 F(j) + F(j+1) + K(j) h^3 + (P(j-1) + 2 P(j) + P(j+1)) h^2/2 + (R(j-1) + R(j+1)) h/4
          d = -2 (F(j) + F(j+1)) - (P(j) + P(j+1)) h^2/2
          e = F(j+1) - R(j+1) h/4
          f = L(j) h^3 - (T(j-1) - T(j+1)) h^2/2
  a specified deflection at s replaces row s by w(s) = value; a specified slope at s replaces
  row s-1 by w(s+1) - w(s-1) = 2 h slope and row s+1 by the sum of rows s-1 and s+1 (the
  unknown restraining couple acts as opposite forces at s-1 and s+1).
Non-linear supports: each iteration replaces every curve by the segment through the previous
deflection (Q = q0 - s w), adds q0 to L and s to K, solves, and stops when no deflection of
stations 0..N changed by more than the tolerance. Results: M(s) = F(s) (w(s-1) - 2 w(s) +
w(s+1)) / h^2 (0 at -1), DM/DX and NET REACT by central differences.
Run: python3 beam_column.py  (prints the tables used in the test)
"""

HISTORY = []

def spread(arr, a, b, u, z):
    span = b - a
    div = span if span else 1
    for m in range(span + 1):
        arr[a + m] = arr.get(a + m, 0.0) + u + (z - u) * m / div
    if span:
        arr[a] = arr.get(a, 0.0) - 0.5 * u
        arr[b] = arr.get(b, 0.0) - 0.5 * z

def solve_dense(A, y):
    n = len(y)
    M = [row[:] + [y[i]] for i, row in enumerate(A)]
    for col in range(n):
        piv = max(range(col, n), key=lambda r: abs(M[r][col]))
        M[col], M[piv] = M[piv], M[col]
        for r in range(col + 1, n):
            f = M[r][col] / M[col][col]
            if f:
                for k in range(col, n + 1):
                    M[r][k] -= f * M[col][k]
    x = [0.0] * n
    for r in range(n - 1, -1, -1):
        x[r] = (M[r][n] - sum(M[r][k] * x[k] for k in range(r + 1, n))) / M[r][r]
    return x

def segment(W, Q, w):
    k = 1
    while k < len(W) and w > W[k]:
        k += 1
    if k >= len(W):
        k = len(W) - 1
    s = -(Q[k] - Q[k - 1]) / (W[k] - W[k - 1])
    return Q[k - 1] + W[k - 1] * s, s

def solve(N, h, F, Q, S, T, R, P, defl=(), slopes=(), curves=(), tol=1e-9, maxit=50):
    g = lambda arr, s: arr.get(s, 0.0)
    st = list(range(-1, N + 2))
    pos = {s: i for i, s in enumerate(st)}
    w = {s: 0.0 for s in range(-3, N + 4)}
    for it in range(1, maxit + 1):
        L = {s: g(Q, s) for s in range(0, N + 1)}
        K = {s: g(S, s) for s in range(0, N + 1)}
        for (a_, b_, W, Qc) in curves:     # curves acting alone (REF 0) from a_ to b_
            span = b_ - a_
            visits = [(a_ + m, 1.0) for m in range(span + 1)]
            if span:
                visits += [(a_, -0.5), (b_, -0.5)]
            for s, wt in visits:
                q0, sp = segment(W, Qc, w[s])
                L[s] = L.get(s, 0.0) + wt * q0
                K[s] = K.get(s, 0.0) + wt * sp
        rows, rhs = [], []
        for j in st:
            a = g(F, j - 1) - g(R, j - 1) * h / 4
            b = -2 * (g(F, j - 1) + g(F, j)) - (g(P, j - 1) + g(P, j)) * h * h / 2
            c = (g(F, j - 1) + 4 * g(F, j) + g(F, j + 1) + L.get(j, 0) * 0 + K.get(j, 0.0) * h ** 3
                 + (g(P, j - 1) + 2 * g(P, j) + g(P, j + 1)) * h * h / 2 + (g(R, j - 1) + g(R, j + 1)) * h / 4)
            d = -2 * (g(F, j) + g(F, j + 1)) - (g(P, j) + g(P, j + 1)) * h * h / 2
            e = g(F, j + 1) - g(R, j + 1) * h / 4
            f = L.get(j, 0.0) * h ** 3 - (g(T, j - 1) - g(T, j + 1)) * h * h / 2
            row = [0.0] * len(st)
            for off, coef in ((-2, a), (-1, b), (0, c), (1, d), (2, e)):
                if j + off in pos:
                    row[pos[j + off]] += coef
            rows.append(row)
            rhs.append(f)
        for (s, slope) in slopes:
            i1, i3 = pos[s - 1], pos[s + 1]
            rows[i3] = [x + y for x, y in zip(rows[i1], rows[i3])]
            rhs[i3] = rhs[i1] + rhs[i3]
            rows[i1] = [0.0] * len(st)
            rows[i1][i3], rows[i1][i1] = 1.0, -1.0
            rhs[i1] = 2 * h * slope
        for (s, value) in defl:
            rows[pos[s]] = [0.0] * len(st)
            rows[pos[s]][pos[s]] = 1.0
            rhs[pos[s]] = value
        x = solve_dense(rows, rhs)
        unclosed = sum(1 for s in range(0, N + 1) if abs(x[pos[s]] - w[s]) > tol)
        for s in st:
            w[s] = x[pos[s]]
        HISTORY.append((it, unclosed, dict(w)))
        if unclosed == 0:
            break
    M = {s: 0.0 for s in range(-2, N + 3)}
    for s in range(0, N + 3):
        M[s] = g(F, s) * (w[s - 1] - 2 * w[s] + w[s + 1]) / h ** 2
    res = []
    for s in range(-1, N + 2):
        res.append((s, s * h, w[s], (w[s + 1] - w[s - 1]) / (2 * h), M[s],
                    (M[s + 1] - M[s - 1]) / (2 * h), (M[s - 1] - 2 * M[s] + M[s + 1]) / h))
    return it, res

def show(name, it, res):
    print(name, "iterations", it)
    for r in res:
        print("    {%d, %.17g, %.17g, %.17g, %.17g, %.17g, %.17g}," % r)

if __name__ == "__main__":
    # Linear: N = 6, h = 0.5; F = 100 on 0..6, S = 50 on 0..6, P = 20 on 0..6, Q = 10 at 3,
    # T = 5 at 2, R = 8 on 2..4; deflection 0.01 specified at 0, slope 0.02 at 6.
    F, Q, S, T, R, P = {}, {}, {}, {}, {}, {}
    spread(F, 0, 6, 100, 100); spread(S, 0, 6, 50, 50); spread(P, 0, 6, 20, 20)
    spread(Q, 3, 3, 10, 10); spread(T, 2, 2, 5, 5); spread(R, 2, 4, 8, 8)
    it, res = solve(6, 0.5, F, Q, S, T, R, P, defl=[(0, 0.01)], slopes=[(6, 0.02)])
    show("linear", it, res)
    # The same beam in a second problem of the deck that holds Tables 2 to 4 and adds Q = 10 at
    # station 1 (a linear problem: the held start deflections change only the iteration count).
    spread(Q, 1, 1, 10, 10)
    it, res = solve(6, 0.5, F, Q, S, T, R, P, defl=[(0, 0.01)], slopes=[(6, 0.02)])
    show("linear, second problem", it, res)
    # Slope and deflection at one station (CASE 3 at 3: deflection -0.02, slope 0.005),
    # stiffness varying linearly 200 -> 100 over 0..6 (a REF 1 card then a REF 0 card), load 6
    # on 0..6.
    F, Q, S, T, R, P = {}, {}, {}, {}, {}, {}
    spread(F, 0, 6, 200, 100); spread(Q, 0, 6, 6, 6)
    it, res = solve(6, 1.0, F, Q, S, T, R, P, defl=[(3, -0.02)], slopes=[(3, 0.005)])
    show("case3", it, res)
    # Non-linear: N = 4, h = 1, F = 1000 on 0..4, load 30 at station 0, a symmetric curve
    # (0,0) (0.01,-40) (0.05,-60) with BASE Q = 1, BASE W = 1 on stations 0..4 (REF 0).
    F, Q, S, T, R, P = {}, {}, {}, {}, {}, {}
    spread(F, 0, 4, 1000, 1000); spread(Q, 0, 0, 30, 30)
    W = [-0.05, -0.01, 0.0, 0.0, 0.01, 0.05]
    Qc = [60.0, 40.0, 0.0, 0.0, -40.0, -60.0]
    it, res = solve(4, 1.0, F, Q, S, T, R, P, curves=[(0, 4, W, Qc)], tol=1e-9)
    show("nonlinear", it, res)

    # Listing and station-table lines of the non-linear problem (problem 1 of its deck), laid
    # out by the classic edit descriptors (fixed_exponent below: exact binary value, halves
    # away from zero, 1P: one digit before the point).
    from decimal import Decimal, ROUND_HALF_UP
    def e_field(v, w, d, k, letter):
        a = abs(Decimal(v)); n = d + 1 if k > 0 else d + k
        if a == 0:
            digits, x = "0" * n, k
        else:
            x = a.adjusted() + 1
            m = a.scaleb(-x).quantize(Decimal(1).scaleb(-n), rounding=ROUND_HALF_UP)
            if m >= 1:
                x += 1
                m = a.scaleb(-x).quantize(Decimal(1).scaleb(-n), rounding=ROUND_HALF_UP)
            digits = format(m, "f")[2:2 + n]
        pe = x - k
        mant = digits[:k] + "." + digits[k:] if k > 0 else "0." + digits
        ex = letter + ("-" if pe < 0 else "+") + "%02d" % abs(pe)
        s = ("-" if v < 0 else "") + mant + ex
        if len(s) > w and s.startswith("0."): s = s[1:]
        return s.rjust(w)
    hist = [h for h in HISTORY if True][-3:]
    print("TABLE 6 rows (monitor 0 4 0 0 0):")
    for it, unclosed, ww in hist:
        mons = [ww[0], ww[4], ww[0], ww[0], ww[0]]
        print(repr("   %4d       NO       %4d  " % (it, unclosed) + "".join(e_field(m, 11, 3, 1, "D") for m in mons)))
    print("TABLE 7 rows:")
    for r in res:
        print(repr("     %4d  " % r[0] + "".join(e_field(v, 11, 3, 1, "D") for v in r[1:])))
    print("station table rows:")
    for r in res:
        vals = [r[1], r[2], r[1], r[4], r[1], r[5]]
        print(repr("".join(e_field(v, 15, 6, 0, "E") + " " for v in vals)))
