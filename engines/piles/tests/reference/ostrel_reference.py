"""Reference computation of a rigid pile cap on a group of piles, in double precision, from the
method's formulas: each pile's head stiffness S in its own axes is carried to the cap axes by
its transformation A (A S A^T), the cap displacements solve the summed stiffness (by Gaussian
elimination here), and each pile's local displacements A^T D, local forces S A^T D and cap-axis
components A S A^T D follow."""
import math


def transformation(x, z, y, beta_deg, batter):
    b = beta_deg * 0.017453
    if batter != 0:
        c = batter / math.sqrt(1 + batter * batter)
        s = 1 / math.sqrt(1 + batter * batter)
    else:
        c, s = 1.0, 0.0
    cb, sb = math.cos(b), math.sin(b)
    # columns: unit force along u, v, w in cap axes, then its moment r x F about the origin
    cols = [(s * cb, -c, s * sb), (sb, 0.0, -cb), (c * cb, s, c * sb)]
    A = [[0.0] * 6 for _ in range(6)]
    for j, F in enumerate(cols):
        M = (y * F[2] - z * F[1], z * F[0] - x * F[2], x * F[1] - y * F[0])
        for r in range(3):
            A[r][j] = F[r]
            A[r + 3][j] = M[r]
            A[r + 3][j + 3] = F[r]
    return A


def stiffness(C):
    S = [[0.0] * 6 for _ in range(6)]
    S[0][0] = C[0]; S[1][1] = C[1]; S[1][5] = C[2]; S[2][2] = C[3]; S[2][4] = -C[4]
    S[3][3] = C[5]; S[4][2] = -C[6]; S[4][4] = C[7]; S[5][1] = C[8]; S[5][5] = C[9]
    return S


def mul(A, B):
    return [[sum(A[i][m] * B[m][j] for m in range(6)) for j in range(6)] for i in range(6)]


def mulv(A, x):
    return [sum(A[i][m] * x[m] for m in range(6)) for i in range(6)]


def T(A):
    return [[A[j][i] for j in range(6)] for i in range(6)]


def solve(K, p):
    n = 6
    M = [K[i][:] + [p[i]] for i in range(n)]
    for k in range(n):
        q = max(range(k, n), key=lambda i: abs(M[i][k]))
        M[k], M[q] = M[q], M[k]
        for i in range(k + 1, n):
            m = M[i][k] / M[k][k]
            for j in range(k, n + 1):
                M[i][j] -= m * M[k][j]
    x = [0.0] * n
    for i in range(n - 1, -1, -1):
        x[i] = (M[i][n] - sum(M[i][j] * x[j] for j in range(i + 1, n))) / M[i][i]
    return x


def group(piles, loads):
    """piles: list of ((X, Z, Y, BETA, BATTER), C[10]); loads: list of 6-vectors."""
    K = [[0.0] * 6 for _ in range(6)]
    mats = []
    for geo, C in piles:
        A = transformation(*geo)
        S = stiffness(C)
        SAT = mul(S, T(A))
        ASAT = mul(A, SAT)
        K = [[K[i][j] + ASAT[i][j] for j in range(6)] for i in range(6)]
        mats.append((A, S, SAT))
    cases = []
    for P in loads:
        D = solve(K, P)
        per = []
        W = [0.0] * 6
        for A, S, SAT in mats:
            u = mulv(T(A), D)
            f = mulv(S, u)
            g = mulv(A, f)
            W = [W[i] + g[i] for i in range(6)]
            per.append((u, f, g))
        cases.append(dict(D=D, piles=per, W=W))
    return dict(K=K, mats=mats, cases=cases)
