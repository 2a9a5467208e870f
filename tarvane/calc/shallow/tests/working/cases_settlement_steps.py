"""Menard moduli, shape coefficients, Menard and soft-layer settlements, elastic settlement."""
import math
from reference import *

Z = [float(k) for k in range(1, 13)]
EM = [4, 6, 8, 10, 12, 9, 15, 18, 20, 22, 25, 30]
AL = [0.5, 0.5, 0.33, 0.33, 0.5, 0.67, 0.5, 0.33, 0.5, 0.5, 0.67, 0.5]
D = 1.5
print('layer 1 B=1.2 [1.5, 2.1]', layer_modulus(Z, EM, D, 1.2, 1))
print('layers 3-5 B=1.2', zone(Z, EM, D, 1.2, 3, 5), [layer_modulus(Z, EM, D, 1.2, k) for k in (3, 4, 5)])
# extrapolated above the first point: D = 0.5, B = 1.2: layer 1 [0.5, 1.1]
inv = [1 / e for e in EM]
m, ex, top = profile_mean(Z, inv, 0.5, 1.1)
print('layer 1 from 0.5 m', layer_modulus(Z, EM, 0.5, 1.2, 1), 'top inverse', top, 'modulus at top', 1 / top)
for B in (1.2, 1.3125, 1.3126, 3.0):
    for s in (0, 1):
        print('moduli B', B, 'set', s, equivalent_moduli(Z, EM, D, B, s))
# soft layer 4.2 .. 6.8 bridges the points at 5 and 6 m between (4, 10) and (7, 15)
EMS = list(EM)
EMS[4] = 10 + 5 * (5 - 4) / 3
EMS[5] = 10 + 5 * (6 - 4) / 3
ALS = list(AL)
ALS[4] = 0.33 + (0.5 - 0.33) * 1 / 3
ALS[5] = 0.33 + (0.5 - 0.33) * 2 / 3
print('bridged moduli', EMS[4], EMS[5])
ecs, eds, zs = equivalent_moduli(Z, EMS, D, 1.2, 0)
print('moduli with soft layer', ecs, eds, zs)
for shape, B, L in ((0, 1.2, 0.0), (1, 1.2, 2.0), (1, 1.2, 1.8), (1, 1.0, 25.0), (2, 1.2, 0.0), (3, 1.2, 0.0)):
    print('lambda', shape, B, L, shape_coefficients(shape, B, L))
# Menard, rectangle 1.2 x 2.0, q = 250 kPa, sigma'v0 = 28.5 kPa, uniform alpha 0.5
Ec, Ed, _ = equivalent_moduli(Z, EM, D, 1.2, 0)
lc, ld = shape_coefficients(1, 1.2, 2.0)
print('menard uniform', menard(250.0, 28.5, Ec, Ed, lc, ld, 1.2, 0.5, 0.5))
ac, ad, _ = equivalent_moduli(Z, AL, D, 1.2, 0)
print('alpha column: ac ad', ac, ad, 'menard', menard(250.0, 28.5, Ec, Ed, lc, ld, 1.2, ac, ad))
# soft layer settlement, uniform alpha 0.5, q = 250, Ed of the bridged profile
t, b = 4.2, 6.8
Em_mean = profile_mean(Z, EM, t, b)[0]
al_mean = profile_mean(Z, AL, t, b)[0]
for shape, B, L in ((1, 1.2, 2.0), (0, 1.2, 0.0), (2, 1.2, 0.0), (3, 1.2, 0.0)):
    z = t - D
    th = math.atan(B / (2 * z))
    ds = {0: lambda: rect_stress(-B / 2, B / 2, B / 2, -B / 2, 250.0, z, 0, 0),
          1: lambda: rect_stress(-B / 2, L / 2, B / 2, -L / 2, 250.0, z, 0, 0),
          2: lambda: 250.0 * (1 - math.cos(th) ** 3),
          3: lambda: 250.0 * (2 * th + math.sin(2 * th)) / PI}[shape]()
    s = (1 / (1000 * Em_mean) - 1 / (1000 * eds)) * 0.5 * ds * (b - t) * 100
    print('soft layer', shape, 'Em', Em_mean, 'dsigma', ds, 'settlement', max(s, 0))
print('soft layer alpha column mean', al_mean)
# elastic, rectangle 1.2 x 2.0, q = 150, from 1.5 to 11.1, alpha uniform 0.5
print('elastic rect', elastic(150.0, 1.2, 2.0, 1.5, 11.1, 1, Z, EM, lambda x: 0.5))
print('elastic circle alpha column', elastic(150.0, 1.2, 0.0, 1.5, 7.5, 2, Z, EM, lambda x: value_at(Z, AL, x)))
QC = [3, 4, 5, 6, 6, 7, 8, 8, 9, 10, 10, 12]
CODE = [0, 0, 0, 1, 1, 1, 2, 2, 2, -3, -3, -3]
def cfac(x):
    s = value_at(Z, CODE, x)
    return 0.5 if s == 0 else 1 / 3 if s == 1 else 2 / 9 if s == 2 else -1 / s if s < 0 else 0.5
print('elastic penetrometer square', elastic(150.0, 1.2, 0.0, 1.5, 11.1, 0, Z, QC, cfac))
print('elastic strip', elastic(150.0, 1.2, 0.0, 1.5, 11.1, 3, Z, EM, lambda x: 0.5))

# A soft soil at 5 and 6 m: Em 2 and 2.5 between 10 at 4 m and 15 at 7 m.
EMSOFT = [4, 6, 8, 10, 2, 2.5, 15, 18, 20, 22, 25, 30]
Em_soft = profile_mean(Z, EMSOFT, t, b)[0]
print('soft: Em mean over [4.2, 6.8]', Em_soft, 'Ed bridged', eds)
for shape, B, L in ((1, 1.2, 2.0), (0, 1.2, 0.0), (2, 1.2, 0.0), (3, 1.2, 0.0)):
    z = t - D
    th = math.atan(B / (2 * z))
    ds = {0: lambda: rect_stress(-B / 2, B / 2, B / 2, -B / 2, 250.0, z, 0, 0),
          1: lambda: rect_stress(-B / 2, L / 2, B / 2, -L / 2, 250.0, z, 0, 0),
          2: lambda: 250.0 * (1 - math.cos(th) ** 3),
          3: lambda: 250.0 * (2 * th + math.sin(2 * th)) / PI}[shape]()
    s = (1 / (1000 * Em_soft) - 1 / (1000 * eds)) * 0.5 * ds * (b - t) * 100
    print('soft layer', shape, 'dsigma', ds, 'settlement', max(s, 0))
sc, sd = menard(250.0, 28.5, ecs, eds, lc, ld, 1.2, 0.5, 0.5)
print('menard with soft layer bridged: sc sd', sc, sd)
