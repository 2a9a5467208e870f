"""Reference computation of a pile in bending under head loads and soil movements, in double
precision, from the method's formulas: moment equations at the stations (soil pressure linear
between stations, bending by the second difference of the displacements), soil pressure capped
at the ultimate pressure, iteration on the plastic part of the displacements.  The toe is free:
no moment there (its row has no bending term) and no horizontal force (the moment one spacing
below the toe, of a pile that ends at the toe, is nil).  The system is solved by Gaussian
elimination (not by the engine's inversion)."""

TOL = 0.009999999776482582  # 0.01 in single precision, as the engine compares


def solve(A, b):
    n = len(A)
    M = [A[i][:] + [b[i]] for i in range(n)]
    for k in range(n):
        p = max(range(k, n), key=lambda i: abs(M[i][k]))
        M[k], M[p] = M[p], M[k]
        for i in range(k + 1, n):
            m = M[i][k] / M[k][k]
            for j in range(k, n + 1):
                M[i][j] -= m * M[k][j]
    x = [0.0] * n
    for i in range(n - 1, -1, -1):
        x[i] = (M[i][n] - sum(M[i][j] * x[j] for j in range(i + 1, n))) / M[i][i]
    return x


def fill_rows(rows):
    """Rows (Z, Y, ES, CP) with 0 meaning the value of the row above (1.0 and 2e22 above the first)."""
    es_prev, cp_prev = 1.0, 2e22
    out = []
    for (z, y, es, cp) in rows:
        if es == 0:
            es = es_prev
        if cp == 0:
            cp = cp_prev
        es_prev, cp_prev = es, cp
        out.append((z, y, es, cp))
    return out


def F_matrix(ES, h, D):
    n = len(ES)
    F = [[0.0] * n for _ in range(n)]
    for i in range(n):
        F[i][0] = 3 * (i + 1) - 1
    for j in range(1, n):
        F[j - 1][j] = 1
        for i in range(j, n):
            F[i][j] = 6 * (i - j + 1)
    # One spacing below the toe, the toe's pressure acts over the panel above the toe alone:
    # integral of (t/h)(2h - t) dt over [0, h] = 4 h^2 / 6.
    F[n - 1][n - 1] = 4
    for j in range(n):
        for i in range(n):
            F[i][j] *= ES[j] * D * h * h / 6
    return F


def system(F, h, Ep, I, V):
    n = len(F)
    C = [row[:] for row in F]
    k = Ep * I / h / h
    for j in range(n - 2):
        C[j][j + 2] = k
        C[j][j + 1] -= 2 * k
        C[j][j] += k
    for i in range(n):
        C[i][0] -= V
    for j in range(n - 1):
        C[j][j + 1] += V
    C[n - 1][n - 1] += V
    return C


def inertias(I1, I2, dI):
    N = int(dI) or 1
    first = int(I1)
    count = (int(max(I1, I2)) - first + N) // N if N > 0 else -((-(int(max(I1, I2)) - first + N)) // N)
    return [first + m * N for m in range(max(count, 0))]


def solve_inertia(D, Ep, H, V, M0, rows, I):
    Z = [r[0] for r in rows]
    Y = [r[1] for r in rows]
    ES = [r[2] for r in rows]
    CP = [r[3] for r in rows]
    n = len(Z)
    h = Z[1] - Z[0]
    F = F_matrix(ES, h, D)
    COEF = [sum(F[i][j] * Y[j] for j in range(n)) + M0 + (i + 1) * h * H for i in range(n)]
    C = system(F, h, Ep, I, V)
    SLY1 = solve(C, COEF)
    out = dict(unstable=False, converged=False, passes=0)
    SOLY = None
    for p in range(1, 51):
        out['passes'] = p
        DPRI = [0.0] * n
        plastic = 0
        for i in range(n):
            r = SLY1[i] - Y[i]
            y = CP[i] / ES[i]
            if abs(r) >= y:
                DPRI[i] = (abs(r) - y) * (-1 if r < 0 else 1)
                plastic += 1
        out['DPRI'] = DPRI
        if plastic == n:
            out['unstable'] = True
            return out
        if plastic == 0 and p == 1:
            SOLY = SLY1
            out['converged'] = True
            break
        rhs = [COEF[i] + sum(F[i][j] * DPRI[j] for j in range(n)) for i in range(n)]
        SOLY = solve(C, rhs)
        if all(abs(SOLY[i] - SLY1[i]) <= TOL * abs(SOLY[i]) for i in range(n)):
            out['converged'] = True
            break
        SLY1 = SOLY
    SIGMA = []
    for i in range(n):
        s = (SOLY[i] - Y[i]) * ES[i]
        if abs(s) >= CP[i]:
            s = CP[i] if s >= 0 else -CP[i]
        SIGMA.append(s)
    c = h * D / 6
    R = ([-(2 * SIGMA[0] + SIGMA[1]) * c] + [-(SIGMA[i - 1] + 4 * SIGMA[i] + SIGMA[i + 1]) * c for i in range(1, n - 1)]
         + [-(SIGMA[n - 2] + 2 * SIGMA[n - 1]) * c])
    T = H
    MT = [M0]
    for i in range(n - 1):
        T += R[i]
        MT.append(MT[i] + T * h + V * (SOLY[i] - SOLY[i + 1]))  # V times the head's offset, step by step
    big, station = 0.0, 0
    for i in range(1, n):
        if abs(MT[i]) >= big:
            big, station = abs(MT[i]), i + 1
    EI = Ep * I
    MTS = [M0] + [EI * (SOLY[i - 1] - 2 * SOLY[i] + SOLY[i + 1]) / h / h for i in range(1, n - 1)] + [0.0]
    out.update(SOLY=SOLY, SIGMA=SIGMA, R=R, MT=MT, MTSOLY=MTS, station=station)
    return out
