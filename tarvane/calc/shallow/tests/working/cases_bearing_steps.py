"""Steps of the Fascicule 62 and DTU 13.2 bearing capacity on small soundings."""
import math
from reference import *

# Overburden: h = 1.2, gamma 18, D = 1.5, water at 0.5 m -> zw = max(0.3, 0.5) = 0.5, q = 21.6 - 10 = 11.6 kPa
print('q0 water 0.5', overburden(1.2, 18.0, 1.5, True, 0.5))
print('q0 water 2.0', overburden(1.2, 18.0, 1.5, True, 2.0))
print('q0 water 0.1 (above the lower ground)', overburden(1.2, 18.0, 1.5, True, 0.1))

# Sounding S1: Pl 0.5, 1.0, 2.0, 1.5 at 2, 3, 4, 5 m
Z1, P1 = [2.0, 3.0, 4.0, 5.0], [0.5, 1.0, 2.0, 1.5]
print('Ple* [2, 4.25]', ple_star(Z1, P1, 2.0, 2.25))
print('Ple* [1.5, 4] extrapolated above the first point', ple_star(Z1, P1, 1.5, 2.5))
print('Ple* [2, 3.5] capped by the depth limit 3.5', ple_star(Z1, P1, 2.0, 3.0, limit=3.5))
ple = ple_star(Z1, P1, 3.5, 1.0)[0]
print('Ple* [3.5, 4.5]', ple)
print('  mean Pl over [2.5, 3.5]', profile_mean(Z1, P1, 2.5, 3.5)[0])
print('De D=3.5 h=1.0', equivalent_embedment(Z1, P1, ple, 3.5, 1.0, 0.0))
print('De D=3.5 h=2.0 d0=0.5', equivalent_embedment(Z1, P1, ple, 3.5, 2.0, 0.5))

for cat, shape, De, Bp, L in [(2, 1, 0.6, 1.8, 3.0), (5, 0, 1.0, 2.0, 0.0), (6, 3, 0.5, 1.5, 0.0), (0, 2, 0.3, 2.0, 0.0)]:
    print('kp F62', cat, shape, De, Bp, L, kp_f62(shape, cat, De, Bp, L))

# inclination and slope
print('idb granular 10 deg, slope 20 at 1 m, De 0.6, B\'=B=2', i_delta_beta_f62(0.6, 0, 2.0, 2.0, 0.0, 10.0, False, 20.0, 1.0, 0.0, 4))
print('idb granular -10 deg', i_delta_beta_f62(0.6, 0, 2.0, 2.0, 0.0, -10.0, False, 20.0, 1.0, 0.0, 4))
print('idb granular lift-off d += B - eB', i_delta_beta_f62(0.6, 1, 1.5, 2.0, 3.0, 10.0, False, 20.0, 1.0, 0.25, 3))
print('idb cohesive, slope reduction', i_delta_beta_f62(0.6, 1, 2.0, 2.0, 3.0, 10.0, True, 20.0, 1.0, 0.0, 1))
print('idb cohesive negative delta', i_delta_beta_f62(0.6, 1, 2.0, 2.0, 3.0, -10.0, True, 20.0, 1.0, 0.0, 1))
print('idb cohesive no reduction', i_delta_beta_f62(0.6, 1, 2.0, 2.0, 3.0, 10.0, False, 20.0, 1.0, 0.0, 1))

for cat, shape, h, B, L in [(1, 0, 0.9, 2.0, 0.0), (4, 1, 1.2, 2.0, 3.0), (7, 3, 4.0, 2.0, 0.0), (2, 2, -1.0, 2.0, 0.0)]:
    print('kp DTU', cat, shape, h, B, L, kp_dtu(shape, cat, h, B, L))

# DTU Ple*: sounding with a peak; D = 1, B' = 2 -> window [1, 4]
Z2, P2 = [1.0, 2.0, 3.0, 4.0, 5.0], [1.0, 0.8, 2.0, 1.0, 1.1]
r = ple_star_dtu(Z2, P2, 1.0, 2.0)
print('DTU Ple*', r)
print('  plain mean', profile_mean(Z2, P2, 1.0, 4.0)[0])
for cat, d, h, B in [(1, 20.0, 1.0, 2.0), (4, 20.0, 1.0, 2.0), (4, 60.0, 1.0, 2.0), (3, 0.0, 1.0, 2.0)]:
    print('idelta DTU', cat, d, h, B, i_delta_dtu(d, h, B, cat))
