#!/usr/bin/env python3
"""Independent solve of a stiff beam on soft springs (BeamColumnTest.cpp,
AStiffBeamOnSoftSpringsBalancesItsLoads): N increments of h, flexural stiffness EI and springs S
per station on stations 0 to N (half values at the two ends, as a range spreads them), a force H at
station 0.  The difference equation of rows -1 to N+1,

    sum over k of F(k) (w(k-1) - 2 w(k) + w(k+1)) (its second difference at the row) + S h^3 w = f,

is solved with the deflections split into a straight line a + b s (in which the beam's terms are
exactly 0) and the bending v of the beam pinned at stations 0 and N:
  - v_f, v_1, v_s: the pinned beam (banded solve in doubles, well conditioned) under the loads, and
    under the springs' forces S h^3 z of the lines z = 1 and z = s;
  - a, b from the balance of the whole beam in translation and rotation (sum of z (S h^3 w - f) = 0
    for z = 1 and z = s), in which the beam's terms cancel.
The residual of every row is then worked in extended precision (numpy longdouble).

Run: python3 stiff_springs.py N h EI S H
Prints w at stations 0, N/2 and N, the springs' force and their moment about station 0.
"""
import sys

import numpy as np
from scipy.linalg import solve_banded


def solve(n, h, ei, s, load):
    st = np.arange(-1, n + 2)
    m = len(st)
    half = np.where((st == 0) | (st == n), 0.5, 1.0)
    inside = (st >= 0) & (st <= n)
    F = np.where(inside, ei * half, 0.0)   # F of stations -1 .. N+1
    S = np.where(inside, s * half, 0.0)
    f = np.where(st == 0, load * h ** 3, 0.0)
    Fx = np.concatenate(([0.0], F, [0.0]))  # stations -2 .. N+2

    def beam_matrix():
        # K = D^T diag(F) D, D the second difference at stations -1..N+1 of deflections -1..N+1
        K = np.zeros((m, m))
        for k in range(-2, n + 3):
            fk = Fx[k + 2]
            if fk == 0.0:
                continue
            idx = [(k - 1, 1.0), (k, -2.0), (k + 1, 1.0)]
            idx = [(j + 1, c) for j, c in idx if -1 <= j <= n + 1]
            for a, ca in idx:
                for b, cb in idx:
                    K[a, b] += fk * ca * cb
        return K

    K = beam_matrix() + np.diag(S * h ** 3)
    pins = [1, n + 1]  # stations 0 and N
    keep = [i for i in range(m) if i not in pins]
    Kp = K[np.ix_(keep, keep)]
    band = np.zeros((5, len(keep)))
    for d in range(-2, 3):
        diag = np.diagonal(Kp, d)
        if d >= 0:
            band[2 - d, d:] = diag
        else:
            band[2 - d, :d] = diag

    def pinned(rhs):
        v = np.zeros(m)
        v[keep] = solve_banded((2, 2), band, rhs[keep])
        return v

    z = [np.ones(m), st.astype(float)]
    forces = [S * h ** 3 * zk for zk in z]          # K z: the beam's terms are 0 on a line
    vf = pinned(f)
    vz = [pinned(fz) for fz in forces]
    M = np.array([[forces[k] @ (z[i] - vz[i]) for i in range(2)] for k in range(2)])
    r = np.array([z[k] @ f - forces[k] @ vf for k in range(2)])
    a = np.linalg.solve(M, r)
    w = a[0] * z[0] + a[1] * z[1] + vf - a[0] * vz[0] - a[1] * vz[1]
    residual = (K.astype(np.longdouble) @ w.astype(np.longdouble)) - f.astype(np.longdouble)
    return st, w, S, residual


def main():
    n, h, ei, s, load = int(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5])
    st, w, S, residual = solve(n, h, ei, s, load)
    springs = float(np.sum(S * w))
    moment = float(np.sum(S * w * st * h))
    print("w(0) %.12e  w(%d) %.12e  w(%d) %.12e" % (w[1], n // 2, w[n // 2 + 1], n, w[n + 1]))
    print("springs carry %.12g kN, their moment about station 0 %.6g kN.m" % (springs, moment))
    print("largest row residual %.3e kN" % (float(np.max(np.abs(residual))) / h ** 3))


if __name__ == "__main__":
    main()
