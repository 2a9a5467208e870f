"""Rectangular footing B = 2 m, L = 3 m on the 18-point sounding below: bearing capacity by
Fascicule 62, DTU 13.2 and NF P 94-261 for three load cases (magnitude input), then the Menard,
NF P 94-261 and elastic settlements and the springs. Prints every intermediate value."""
import math
from reference import *

Z = [float(k) for k in range(1, 19)]
PL = [0.6, 0.9, 1.2, 1.0, 1.5, 1.8, 2.0, 2.2, 2.1, 2.5, 2.8, 3.0, 3.1, 3.3, 3.2, 3.5, 3.6, 3.8]
EM = [5, 8, 10, 9, 14, 16, 18, 20, 19, 22, 25, 27, 28, 30, 29, 32, 33, 35]
ALPHA = 0.5
shape, B, L, D, h = 1, 2.0, 3.0, 1.5, 1.2
cat, cls = 2, 1
nappe, zw = True, 2.0
g_after, g_before = 18.0, 19.0
c, phi = 5.0, 30.0
cases = [  # F, delta, eB, eL, limit state, situation
    (1000.0, 0.0, 0.1, 0.0, 0, 0),
    (1500.0, 10.0, 0.4, 0.2, 1, 3),
    (800.0, 5.0, 0.05, 0.1, 1, 5),
]
seis = dict(kind=2, frictional=True, phis=32.0, deltas=20.0, cu=0.0, gI=1.2, agr=1.6, S=1.35, g=9.81)

q0 = overburden(h, g_after, D, nappe, zw)
print('q0 MPa', repr(q0))
kpd = kp_dtu(shape, cat, h, B, L)
print('kpDTU', repr(kpd))
R = {}
for n, (F, dl, eB, eL, ls, sit) in enumerate(cases):
    V = F * math.cos(dl * PI / 180)
    H = F * math.sin(dl * PI / 180)
    qref, qmin, qmax, lift, bc = contact_pressures(shape, B, L, eB, V)
    ple, ex, top = ple_star(Z, PL, D, 1.5 * bc)
    De = equivalent_embedment(Z, PL, ple, D, h, 0.0)
    kp = kp_f62(shape, cat, De, bc, L)
    idb = i_delta_beta_f62(De, shape, bc, B, L, dl, False, 0.0, 0.0, eB, cat)
    qu = kp * ple + q0
    qadm = allowable(qu, ls, q0, idb)
    pled, mmin, zc, vc = ple_star_dtu(Z, PL, D, bc)
    idd = i_delta_dtu(dl, h, B, cat)
    qud = pled * kpd * idd + q0
    qadmd = qud / 3 if ls == 0 else qud * 0.5
    print(f'--- case {n}: V={V!r} H={H!r}')
    print(' contact qref qmin qmax lift B\'', qref, qmin, qmax, lift, bc)
    print(' F62 Ple* De kp idb qu qadm', ple, De, kp, idb, qu, qadm)
    print(' DTU min cap Ple* idelta qu qadm', mmin, 1.5 * mmin, pled, idd, qud, qadmd)
    hr = hr_depth(sit, shape, B, L, eB, eL)
    ple7 = ple_star(Z, PL, D, hr)[0]
    De7 = equivalent_embedment(Z, PL, ple7, D, h, 0.0)
    kp7, kp0 = kp_ec7(cls, shape, De7, B, L)
    fac = i_factors_ec7(De7, B, L, dl, dl, dl, False, 0.0, 0.0, shape, 0, c, phi, g_after)
    qb, qbmin, qbmax, Ap, A, Bp, Lp = biaxial(0, shape, V, B, L, eB, eL)
    qnet = kp7 * ple7 * fac[6]
    grv = {0: 2.3, 1: 2.3, 2: 2.3, 3: 1.4, 4: 1.2, 5: 1.4}[sit]
    rvd = qnet * Ap / (grv * 1.2) + A * q0
    qd = qnet / (grv * 1.2) + q0
    ratio, ok = check_eccentricity(sit, shape, B, L, eB, eL)
    grh = {3: 1.1, 5: 1.1}.get(sit, 1.0)
    rhd = V * math.tan(phi * PI / 180) / (grh * 1.1)
    print(' EC7 hr Ple* De kp kp0', hr, ple7, De7, kp7, kp0)
    print(' EC7 factors id idf idc ib ibc ibf idb', fac)
    print(' biax qref A\' A B\' L\'', qb, Ap, A, Bp, Lp)
    print(' qnet Rvd qd ratio ok Rhd', qnet, rvd, qd, ratio, ok, rhd)
    R[n] = dict(V=V, qref=qref, bc=bc, qb=qb, Bp=Bp, Lp=Lp, qnet=qnet, Ap=Ap, A=A)
    if sit == 5:
        Nmax = kp0 * ple7 * fac[3] / (grv * 1.2) * A * 1000
        M = abs(eB * V)
        out = seismic(B, seis['kind'], Nmax, g_after, seis['frictional'], seis['phis'], seis['deltas'],
                      seis['cu'], seis['gI'], seis['agr'], seis['S'], seis['g'], V, H, M)
        print(' seismic Nmax M', Nmax, M)
        print(' seismic grd F N V M crit Rh fac mark', out)

# settlement
s0 = g_before * D
if nappe and D > zw:
    s0 -= (D - zw) * GAMMA_W
s0 /= 1000
print('sigma_v0 MPa', s0)
for n in R:
    r = R[n]
    q = r['qref']
    Bc = r['bc']
    Ec, Ed, Zs = equivalent_moduli(Z, EM, D, Bc, 0)
    lc, ld = shape_coefficients(shape, Bc, L)
    sc, sd = menard(q, s0 * 1000, Ec, Ed, lc, ld, Bc, ALPHA, ALPHA)
    print(f'--- settlement case {n}: B={Bc} Ec={Ec} Ed={Ed} zones={Zs} lc={lc} ld={ld} sc={sc} sd={sd} total={sc + sd}')
    Be = r['Bp']
    Ec1, Ed1, Z1 = equivalent_moduli(Z, EM, D, Be, 1)
    # NF block: lambdas of the first block, B replaced by the compressed width, pressure qref biaxial
    sc1, sd1 = menard(r['qb'], s0 * 1000, Ec1, Ed1, lc, ld, Bc, ALPHA, ALPHA)
    print(f'    NF: B\'={Be} Ec={Ec1} Ed={Ed1} zones={Z1} sc={sc1} sd={sd1} total={sc1 + sd1}')
    zb = 8 * Bc + D
    if zb > Z[-1]:
        zb = 4 * Bc + D
        if zb > Z[-1]:
            zb = 2.5 * Bc + D
    se = elastic(r['qb'], Bc, L, D, zb, shape, Z, EM, lambda x: ALPHA)
    print(f'    elastic zb={zb} s={se}')
print('springs', springs(shape, 20.0, 0.3, B, L))
