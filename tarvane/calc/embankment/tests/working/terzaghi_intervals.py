#!/usr/bin/env python3
"""Settlement in time of one clay layer by the exact Terzaghi solution, interval by interval.

Clay 5 m, gamma 17 kN/m3, normally consolidated, Cc 0.3, e0 1.0, Cv 2e-7 m2/s; water table at the
ground (drained top), impervious base (one face, drainage path 5 m); a load of 40 kPa at every depth.
The sub-layers are those of the settlement computation: 20 asked, so m = trunc(5 / 0.25) + 1 = 21 of
5/21 m, node depths rounded to the millimetre. Each interval settles Cc/(1 + e0) dz log10(1 + 40/s'v0)
with s'v0 the mean of its two nodes (7 kPa per metre under water), by its own average degree of
consolidation: the exact series u/u0 = sum 2/M sin(M z/H) exp(-M^2 Tv), M = pi (2m + 1)/2, Tv = Cv t/H^2,
averaged over the interval in closed form, 4000 terms (the first neglected term is below 1e-12 at
30 days).
Prints the final settlement and the settlement at 30 and 365 days (cm).
"""
import math

H, n, cv = 5.0, 21, 2e-7
gp, cc, e0, load = 17.0 - 10.0, 0.3, 1.0, 40.0
z = [round(i * H / n, 3) for i in range(n)] + [H]


def interval_settlement(i):
    h = gp * (z[i] + z[i + 1]) / 2
    return cc * math.log10(1 + load / h) * (z[i + 1] - z[i]) / (1 + e0)


def interval_degree(a, b, t, terms=4000):
    tv = cv * t / H ** 2
    rest = 0.0
    for m in range(terms):
        M = math.pi * (2 * m + 1) / 2
        rest += 2 / M * math.exp(-M * M * tv) * (H / M) * (math.cos(M * a / H) - math.cos(M * b / H)) / (b - a)
    return 1 - rest


S = [interval_settlement(i) for i in range(n)]
print("final cm %.6f" % (100 * sum(S)))
for days in (30, 365):
    t = days * 86400.0
    print("%d days cm %.6f" % (days, 100 * sum(S[i] * interval_degree(z[i], z[i + 1], t) for i in range(n))))
