"""Raft stiffness: the iteration of the Menard stiffness against the elastic length of the plate."""
import math
from reference import *

Z = [float(k) for k in range(1, 51)]
EM = [5.0 + 0.6 * k for k in range(50)]
ALPHA = 0.5
D = 1.0


def raft(B, Er, h, nu, kprev):
    n = 0
    while True:
        Ec, Ed, _ = equivalent_moduli(Z, EM, D, B, 1)
        k = raft_k(1.0, 1.0, ALPHA, ALPHA, Ec, Ed, B)
        n += 1
        # l = (4 D / k)^(1/4), D = Er h^3 / (12 (1 - nu^2)): Er in MPa, h in m, k in MPa/m give metres
        l = (h ** 3 * Er / ((1 - nu * nu) * kprev * 3)) ** 0.25
        B = 2 * l
        if abs(k - kprev) / abs(kprev) < 1e-5:
            return k, B, n, Ec, Ed
        if n > 100:
            return None
        kprev = k


# first guess from the settlement results of the first case, given here directly: lambda 1.1 / 1.12,
# alpha 0.5, Ec 6, Ed 9 on the footing width 3 m
k0 = raft_k(1.1, 1.12, 0.5, 0.5, 6.0, 9.0, 3.0)
print('k0', k0)
for h in (0.2, 0.25):
    for Er in (10000.0, 12000.0):
        print('h', h, 'Er', Er, raft(14 * h, Er, h, 0.2, k0))
# carry-over of B within a thickness: the second modulus starts from the first's final width
k, B, n, Ec, Ed = raft(14 * 0.2, 10000.0, 0.2, 0.2, k0)
print('second modulus from carried width', raft(B, 12000.0, 0.2, 0.2, k0))
k, B, n, Ec, Ed = raft(14 * 0.25, 10000.0, 0.25, 0.2, k0)
print('h 0.25 second modulus from carried width', raft(B, 12000.0, 0.25, 0.2, k0))
