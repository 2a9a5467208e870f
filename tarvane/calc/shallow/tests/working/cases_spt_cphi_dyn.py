"""Expected values of the SPT, c-phi and dynamic penetrometer fixtures (tests/SptCPhiDynTest.cpp),
worked from the formulas."""
import math
r = math.radians
W = lambda bc: (2 * bc / (bc + 0.3048)) ** 2

print('--- SPT: square B = L = 2, zb = D = 1, N = 10 + 2z every 1 m to 10 m, t = 10 years')
print('    gamma after works 20 (water table at 1.5 m), before works 18; sigma\'v0 = 18 kPa, q\'0 = 0.02 MPa')
N = lambda z: 10 + 2 * z
integ = lambda a, b: 10 * (b - a) + (b * b - a * a)      # integral of 10 + 2z, exact
sv0 = 18.0
for i, (q, bc, etat, Bfoot) in enumerate([(250.0, 2.0, 0, 2.0), (600.0, 1.5, 1, 2.0)]):
    a, b = 0.5 * bc, 2 * bc
    nm = integ(max(0, 1 - a), 1 + b) / (5 * a)
    kd = min(1.33, 1 + 1 / (3 * bc))  # Meyerhof's depth factor, at most 1.33
    quf = 3 * nm / 0.05 * kd / 1000
    qur = ((bc + 0.3) / bc) ** 2 * 3 * nm / 0.08 * kd / 1000
    fac = 1 / 3 if etat == 0 else 0.5
    print(i, 'NmMeyerhoff', nm, 'quF', quf, 'quR', qur, 'qadmF', quf * fac, 'qadmR', qur * fac)
    z1 = 10 ** (0.7606 * math.log10(bc) - 0.0065)
    nb = integ(1, 1 + z1) / z1
    ft = 1.3 + 0.2 * math.log10(10 / 3)
    qp = sv0 / 3 + q - sv0
    burland = 1.71 / nb ** 1.4 * bc ** 0.7 * 1 * 1 * ft * qp / 10
    z = 1 + 0.5 * bc
    sv = 20 * z; sve = sv - (z - 1.5) * 10
    cw = sv / sve; cd = max(0.75, 1 - 1 / (4 * bc))  # Terzaghi-Peck, at least 0.75
    tp = q / (nb - 3) * 7.23e-4 * W(bc) * cd * cw * 100
    # Peck, Hanson and Thornburn: 0.77 log10(20 / sigma'v0) with sigma'v0 in t/ft2 (~bar): 2000 kPa; at most 2
    cn = min(2.0, 0.77 * math.log10(2000 / 20))
    pb = W(bc) * (q * 5.08e-4 / (nb * cn)) * cd * cw * 100
    k = Bfoot / bc
    alpan = W(bc) * k ** 0.39 * nb ** -1.1802 * 4.98054 / 12 * (q - sv0) / 95.76052 * 0.24 * 100
    print(i, 'z1', z1, 'NmBurland', nb, 'ft', ft, 'Burland', burland, 'Cw', cw, 'Cd', cd, 'TP', tp, 'CN', cn,
          'PB', pb, 'Alpan', alpan)

print('--- SPT bounds: square B = L = 0.6, zb = D = 3 (no loads), same sounding, gamma after works 20, no water')
# Meyerhof: 1 + D / 3B = 2.667 is held at 1.33; Terzaghi-Peck: 1 - D / 4B = -0.25 is held at 0.75.
bc = 0.6
nm = integ(3 - 0.3, 3 + 1.2) / (5 * 0.3)
quf = 3 * nm / 0.05 * 1.33 / 1000
qur = ((bc + 0.3) / bc) ** 2 * 3 * nm / 0.08 * 1.33 / 1000
print('Nm', nm, 'quF', quf, 'qadmF', quf / 3, 'quR', qur, 'qadmR', qur / 3, 'uncapped quF', quf / 1.33 * (1 + 3 / 1.8))
q = quf / 3 * 1000                          # settlements under the SLS allowable pressure (kPa)
z1 = 10 ** (0.7606 * math.log10(bc) - 0.0065)
nb = integ(3, 3 + z1) / z1
sig = 60.0                                  # q'0 = 20 x 3 kPa, no water
cn = min(2.0, 0.77 * math.log10(2000 / sig))
tp = q / (nb - 3) * 7.23e-4 * W(bc) * 0.75 * 1 * 100
pb = W(bc) * (q * 5.08e-4 / (nb * cn)) * 0.75 * 1 * 100
print('q', q, 'NmBurland', nb, 'CN', cn, 'TP', tp, 'PB', pb)
print('CN at the surface (q\'0 = 0): 2; CN at 5 kPa:', 0.77 * math.log10(2000 / 5), '(held at 2)')
print('CN = 0 at 2000 kPa: base at 100 m with gamma 20 and no water')

print('--- c-phi: rectangle B = 2, L = 4, D = zb = 1, c = 10, phi = 30, gamma1 18, gamma2 20, water at 2.5')
phi = 30.0
Nq = math.tan(math.pi / 4 + r(phi) / 2) ** 2 * math.exp(math.pi * math.tan(r(phi)))
Nc = (Nq - 1) / math.tan(r(phi))
NgE = 2 * (Nq - 1) * math.tan(r(phi))
gam = 10 - (10 - 18) * (2.5 - 1) / 3.0
print('Nq', Nq, 'Nc', Nc, 'NgEC7', NgE, 'gammaSol', gam)
# case 0: 2000 kN at 10 degrees, eB = 0.2, SLS, situation 0
V = 2000 * math.cos(r(10)); H = 2000 * math.sin(r(10))
bc = 1.6
iq = (1 - 10 / 90) ** 2; ig = (1 - 10 / 30) ** 2
sc, sg = 1 + 0.2 * 0.5, 1 - 0.2 * 0.5
qu = (0.5 * gam * bc * 18.1 * sg * ig + 10 * Nc * sc * iq + gam * 1 * Nq * iq) / 1000
q0 = gam * 1 / 1000
print('0 V', V, 'qref', V / 8, 'qu', qu, 'qadm', q0 + (qu - q0) / 3)
Ae, Be, Le = 1.6 * 4, 1.6, 4.0
rr = Be / Le; m = (2 + rr) / (1 + rr)
h = 1 - H / (V + Ae * 10 / math.tan(r(phi)))
iq7 = h ** m; ig7 = h ** (m + 1); ic7 = iq7 - (1 - iq7) / (Nc * math.tan(r(phi)))
sq7 = 1 + rr * math.sin(r(phi)); sc7 = (sq7 * Nq - 1) / (Nq - 1); sg7 = 1 - 0.3 * rr
qp = 18.0
qnet = 10 * Nc * sc7 * ic7 + qp * Nq * sq7 * iq7 + 0.5 * gam * Be * NgE * sg7 * ig7 - qp
print('0 iq7', iq7, 'ic7', ic7, 'ig7', ig7, 'sq7', sq7, 'sc7', sc7, 'qnet', qnet / 1000,
      'rvd', qnet / 1000 * Ae / (2.3 * 2.0) + 8 * 0.018, 'qd', qnet / 1000 / 4.6 + 0.018,
      'rhd', V * math.tan(r(phi)) / 1.1)
# case 1: seismic, 1500 kN centred
phid = math.atan(math.tan(r(30)) / 1.25)
NqS = math.tan(math.pi / 4 + phid / 2) ** 2 * math.exp(math.pi * math.tan(phid))
NgS = 2 * (NqS - 1) * math.tan(phid)
acc = 0.5 * 1.2 * 1.6 * 1.35
print('1 NqS', NqS, 'NgS', NgS, 'Nmax', (1 + acc / 10) * 0.5 * 18 * 4 * NgS)
# undrained: c = 50, phi = 0, 1000 kN at 10 degrees centred on the same rectangle, no water
V = 1000 * math.cos(r(10)); H = 1000 * math.sin(r(10))
ic = 0.5 * (1 + math.sqrt(1 - H / (8 * 50)))
scu = 1 + 0.2 * 0.5
print('undrained ic', ic, 'qnet', (math.pi + 2) * 50 * 1 * scu * ic / 1000, 'rhd', min(0.4 * V, 8 * 50 / 1.1),
      'qu', (50 * (math.pi + 2) * 1.1 * (8 / 9) ** 2 + 18 * 1 * 1 * (8 / 9) ** 2) / 1000)

print('--- dynamic: square B = L = 1.5, D = zb = 1, Rd = 7.85 (N = 10) every 1 m to 10 m, gamma 18, t = 3')
n = 7.85 * 1000 / 785
phi = 6.3e-5 * n ** 3 - 0.008379 * n ** 2 + 0.586094 * n + 27.084407
dphi = 5.7e-7 * n ** 4 - 0.00011756 * n ** 3 + 0.00858709 * n ** 2 - 0.22725967 * n + 4.70325694
print('N', n, 'phi', phi, 'dphi', dphi)
kd = 1 + 1 / (3 * 1.5)
print('quMeyerhoff', 3 * 10 / 0.05 * kd / 1000)
def ng(p):
    T = [0, 0.1, 0.5, 1.4, 3.5, 8.1, 18.1, 41.1, 100, 254]
    k = int(p // 5); return T[k] + (T[k + 1] - T[k]) * (p - 5 * k) / 5
for name, p in (('min', phi - dphi), ('max', phi + dphi), ('mean', phi)):
    nq = math.tan(math.pi / 4 + r(p) / 2) ** 2 * math.exp(math.pi * math.tan(r(p)))
    qu = (0.5 * 18 * 1.5 * ng(p) * 0.8 * 1 + 18 * 1 * nq * 1) / 1000
    print(name, 'Nq', nq, 'Ngamma', ng(p), 'qu', qu)
q = 500 / 2.25
z1 = 10 ** (0.7606 * math.log10(1.5) - 0.0065)
print('burland', 1.71 / 10 ** 1.4 * 1.5 ** 0.7 * 1.3 * (18 / 3 + q - 18) / 10, 'z1', z1)
print('phi at N = 50', 6.3e-5 * 50 ** 3 - 0.008379 * 2500 + 0.586094 * 50 + 27.084407)

print('--- SPT sounding stopping at 2 m (N = 10 + 2z down to N = 14): the last value carried down')
def integ_court(a, b):
    # 10 + 2z over [a, min(b, 2)], then 14 below the last point
    top = min(b, 2.0)
    return (10 * (top - a) + (top * top - a * a) if a < top else 0.0) + 14.0 * max(0.0, b - max(a, 2.0))
for i, bc in enumerate((2.0, 1.5)):
    a, b = 0.5 * bc, 2 * bc
    nm = integ_court(max(0, 1 - a), 1 + b) / (5 * a)
    z1 = 10 ** (0.7606 * math.log10(bc) - 0.0065)
    print(i, 'NmMeyerhoff', nm, 'quF', 3 * nm / 0.05 * (1 + 1 / (3 * bc)) / 1000, 'NmBurland', integ_court(1, 1 + z1) / z1)

print('--- dynamic penetrometer without any point: the SPT run fails, the c-phi runs go on with Nm = 0')
p = 27.084407
print('Nq(phi(0))', math.tan(math.pi / 4 + r(p) / 2) ** 2 * math.exp(math.pi * math.tan(r(p))))
