"""Shared helpers of the pile computations on a small sounding."""
from deep_reference import *

Z = [0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0]
PL = [0.5, 0.6, 0.8, 1.0, 3.0, 1.2, 1.4]
# Pile D = 3.5, B = 0.6, embedment 1.0 used: a = 0.5, window [3.0, 5.0]
top, bottom = 3.5 - min(0.5, 1.0), 3.5 + 1.5
m = mean(Z, PL, top, bottom)
print('plain mean (Fascicule 62 Ple*)', m)
zc, vc = clip(Z, PL, 1.3 * m)
print('clipped at', 1.3 * m, 'profile', list(zip(zc, vc)))
ple = mean(zc, vc, top, bottom)
print('clipped Ple* (NF P 94-262)', ple)
De = (3.5 - 0.0) * mean(Z, PL, 0.0, 3.5) / ple
print('De with hD = 6 (window from the first point)', De, 'mean', mean(Z, PL, 0.0, 3.5))
# DTU Ple*: D = 3.5 -> Pl(2.5), Pl(3.5), Pl(4.5)
a, b, c = interp(Z, PL, 2.5), interp(Z, PL, 3.5), interp(Z, PL, 4.5)
print('DTU Ple*', a, b, c, rnd((a * b * c) ** (1 / 3), 4))
