"""Variants of the rectangular footing of cases_footing.py: no loads, reloading moduli, Menard switched off."""
import math
from reference import *
from cases_footing import Z, PL, EM, ALPHA, shape, B, L, D, h, cat, cls, nappe, zw, g_after, g_before, c, phi

print('\n=== variants')
q0 = overburden(h, g_after, D, nappe, zw)
s0 = (g_before * D) / 1000  # water at 2 m, below the base
# --- no loads: one zero case, ELS
ple = ple_star(Z, PL, D, 1.5 * B)[0]
De = equivalent_embedment(Z, PL, ple, D, h, 0.0)
kp = kp_f62(shape, cat, De, B, L)
qu = kp * ple + q0
qadm = [allowable(qu, 0, q0, 1.0), allowable(qu, 1, q0, 1.0)]
kpd = kp_dtu(shape, cat, h, B, L)
pled = ple_star_dtu(Z, PL, D, B)[0]
qud = pled * kpd + q0
ple7 = ple_star(Z, PL, D, 1.5 * B)[0]
De7 = equivalent_embedment(Z, PL, ple7, D, h, 0.0)
kp7 = kp_ec7(cls, shape, De7, B, L)[0]
qnet = kp7 * ple7 * 1.0
A = B * L
qb = (A * qnet / 2.76 + A * q0) * 1000 / A
print('no loads: qu', qu, 'qadm', qadm, 'quDTU', qud, 'qadmDTU', [qud / 3, qud * 0.5])
print('no loads: qnet', qnet, 'qref settlement', qadm[0] * 1000, 'qref biax', qb)
q = qadm[0] * 1000
Ec, Ed, Zs = equivalent_moduli(Z, EM, D, B, 0)
lc, ld = shape_coefficients(shape, B, L)
sc, sd = menard(q, s0 * 1000, Ec, Ed, lc, ld, B, ALPHA, ALPHA)
print('no loads: Menard', sc, sd, sc + sd)
Ec1, Ed1, _ = equivalent_moduli(Z, EM, D, B, 1)
sc1, sd1 = menard(qb, s0 * 1000, Ec1, Ed1, lc, ld, B, ALPHA, ALPHA)
print('no loads: NF', sc1, sd1, sc1 + sd1)

# --- reloading, case 0 of the footing alone (F = 1000, eB = 0.1): q = 191.667, sigma'v0 = 28.5 kPa, ratio 3
ratio = 3.0
EMR = [e * ratio for e in EM]
q = contact_pressures(shape, B, L, 0.1, 1000.0)[0]
s = s0 * 1000
Ec, Ed, _ = equivalent_moduli(Z, EM, D, B, 0)
Ecr, Edr, _ = equivalent_moduli(Z, EMR, D, B, 0)
scA, sdA = menard(q, min(s, q), Ec, Ed, lc, ld, B, ALPHA, ALPHA)
scR, sdR = menard(min(s, q), 0.0, Ecr, Edr, lc, ld, B, ALPHA, ALPHA)
print('reloading: Ecr Edr', Ecr, Edr, 'above', scA, sdA, 'reload part', scR, sdR, 'total', scA + sdA + scR + sdR)
# NF block under reloading: B' = 1.8, qE = V / A' = 1000 / 5.4
qE = 1000.0 / 5.4
Ec1, Ed1, _ = equivalent_moduli(Z, EM, D, 1.8, 1)
Ec1r, Ed1r, _ = equivalent_moduli(Z, EMR, D, 1.8, 1)
a1 = menard(qE, min(s, qE), Ec1, Ed1, lc, ld, B, ALPHA, ALPHA)
a2 = menard(min(s, qE), 0.0, Ec1r, Ed1r, lc, ld, B, ALPHA, ALPHA)
print('reloading NF: total', sum(a1) + sum(a2))
zb = 8 * B + D
s1 = elastic(qE - s, B, L, D, zb, shape, Z, EM, lambda x: ALPHA)
s2 = elastic(min(s, qE), B, L, D, zb, shape, Z, EMR, lambda x: ALPHA)
print('reloading elastic', s1, s2, s1 + s2)

# --- Menard switched off: the elastic block takes B' and L' of the biaxial step (1.8 x 3.0), zb = 8 x 1.8 + 1.5
print('elastic on B\' x L\'', elastic(qE, 1.8, 3.0, D, 8 * 1.8 + D, shape, Z, EM, lambda x: ALPHA))
