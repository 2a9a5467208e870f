"""Expected values of the engine tests of the circle's edge formula (EngineTest.cpp) and of a
preconsolidation pressure below P0 (ComputationTest.cpp), worked from the formulas.

Soil of EngineTest's SoilData: ground 10 m, water 6 m, gw 10; sub-layers down to 8, 5 and 1 m
(centres 9, 6.5, 3); soil 1: gamma 18, e0 1.0, Cc 0.3, Cs 0.05; soil 2: gamma 20, e0 0.8, Cc 0.2,
Cs 0.04; sub-layer 2 (soil 2) with Pp = 150."""
import math

p0 = [18.0, 36 + 20 * 1.5, 66 + 20 * 0.5 + 10 * 1 + 8 * 2]
pp = [p0[0], 150.0, p0[2]]
H = [2.0, 3.0, 4.0]
soil = [(1.0, 0.3, 0.05), (0.8, 0.2, 0.04), (1.0, 0.3, 0.05)]
z = [1.0, 3.5, 7.0]  # depth of the centres below the ground


def settlement(k, pf):
    e, cc, cs = soil[k]
    a, p = p0[k], pp[k]
    if pf <= a or pf <= p:
        s = cs * math.log10(pf / a)
    elif abs(a - p) <= 1e-4:
        s = cc * math.log10(pf / a)
    else:
        s = cc * math.log10(pf / p) + cs * math.log10(p / a)
    return s / (1 + e) * H[k]


print('--- code 5, circle of diameter 10 m, distance / radius 0.5: the edge formula')
q = 20.0 * 2.0  # 2 m of fill of 20 kN/m3, the water table below the ground
total = 0.0
for k in range(3):
    u = 2 * z[k] / 10.0
    i = 0.5 - 0.165 * u if u <= 1.8 else 0.32 - 0.065 * u
    pf = p0[k] + q * i
    s = settlement(k, pf)
    total += s
    print(k + 1, 'I', i, 'Pf', pf, 'settlement', s)
print('total', total)

print('--- ComputationTest: one sub-layer 2 m thick, e = 1, Cc = 0.3, Cs = 0.05, P0 = 100, Pp = 50 (below P0),')
print('    Pf = 200: Cc log(Pf / Pp) + Cs log(Pp / P0), times H / (1 + e) = 1')
print('settlement', 0.3 * math.log10(200 / 50) + 0.05 * math.log10(50 / 100))
