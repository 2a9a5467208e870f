"""Expected values of the footing checks of a seismic moment entered with both moments and of the
eccentricity outputs (CPhiFootingTest), and of the elastic settlement, springs and raft curve of the
static penetrometer fixture (PenetroFootingTest), worked from the formulas with the helpers of
footing_check.py."""
import math
from footing_check import seismic, eccentricity_ratio

RAD = math.pi / 180

print('--- c-phi rectangle B = 2, L = 4; seismic case entered as components with both moments')
print('    Fz = 150, Mx = 30, My = 37.5: eB = -My / Fz = -0.25, eL = Mx / Fz = 0.2')
B, L, Fz, eB, eL = 2.0, 4.0, 150.0, -0.25, 0.2
phid = math.atan(math.tan(30 * RAD) / 1.25)
Nq = math.tan(math.pi / 4 + phid / 2) ** 2 * math.exp(math.pi * math.tan(phid))
Ng = 2 * (Nq - 1) * math.tan(phid)
acc = 0.5 * 1.2 * 1.6 * 1.35
Nmax = (1 + acc / 10) * 0.5 * 18 * B * B * Ng
# theta = atan(eL / eB); the moment is Fz times the eccentricity along the resultant, in magnitude
theta = math.atan(eL / eB)
M = abs((eB * math.cos(theta) + eL * math.sin(theta)) * Fz)
print('M', M, '= Fz sqrt(eB^2 + eL^2) =', Fz * math.hypot(eB, eL))
out = seismic(B, 0, Nmax, 18.0, True, 30.0, 0.0, 0.0, 1.2, 1.6, 1.35, 10.0, Fz, 0.0, M)
print('Nmax', Nmax, 'seismic', out)
ratio, ok = eccentricity_ratio(5, 1, B, L, eB, eL)
print('eccentricity ratio', ratio, 'ok', ok)
print('--- the magnitude fixture case 0: eB = 0.2, situation 0 (quasi-permanent)')
print('eccentricity ratio', eccentricity_ratio(0, 1, B, L, 0.2, 0.0))
print('--- component case 0: Fz = 1000, My = -400 (eB = 0.4), situation 0')
print('eccentricity ratio', eccentricity_ratio(0, 1, B, L, 0.4, 0.0))

print('--- static penetrometer fixture of PenetroFootingTest (cases_penetro.py): elastic settlement, springs')
import contextlib
import io
with contextlib.redirect_stdout(io.StringIO()):
    import cases_penetro as P


def corner(a, b, z):
    R = math.sqrt(a * a + b * b + z * z)
    return math.atan2(a * b, z * R) + a * b * z / R * (1 / (a * a + z * z) + 1 / (b * b + z * z))


def square_factor(Bf, h):
    # Boussinesq under the centre of a uniformly loaded square, unit load: four corner rectangles
    return 4 * corner(Bf / 2, Bf / 2, h) / (2 * math.pi)


def value_at(column, x):
    return P.interp(P.zs, column, x)


def elastic(q, Bf, top, bottom):
    z, eps = [], []
    for m in range(101):
        zm = top + m * (bottom - top) / 100.0
        E = value_at(P.qc, zm)
        s = value_at([float(c) for c in P.code], zm)
        c = 0.5 if s == 0 else 1 / 3 if s == 1 else 2 / 9 if s == 2 else -1 / s if s < 0 else 0.5
        h = zm - top
        f = 1.0 if h <= 0 else square_factor(Bf, h)
        z.append(zm)
        eps.append(f * q * c / (E * 1000))
    total = sum((z[k] - z[k - 1]) * (eps[k - 1] + eps[k]) / 2 for k in range(1, 101))
    return total * 100


for i, (q, zbe) in enumerate([(500.0, 5.0), (975.0, 4.2)]):
    print('case', i, 'elastic settlement (B = L = 2, from D = 1 to zb of the effective diagram)',
          elastic(q, 2.0, 1.0, zbe))
E, nu, Bf = 30.0, 0.3, 2.0
a, b = 2 * (1 - nu * nu), 2 * (2 - nu) * (1 + nu)
Kv = 2.35 * E * Bf / a
print('springs of the square: Kv', Kv, 'Kh', 4.6 * E * Bf / b, 'Kr', Kv * Bf * Bf * 0.434 / 2.35)

print('--- raft curves on the same data: h = 0.3 m, Er = 20000, raft Poisson 0.2, one point')
q = 500.0  # vQRefBiax of the centred first case
c1m = 1 - 0.5 * 1000 * P.sv0 / (q - 1000 * P.sv0)
k0 = 1.25 / (P.C2m * c1m * P.imodif(2.0, q)[0])
h, Er, nur = 0.3, 20000.0, 0.2
B, kprev, n = 14 * h, k0, 0
while True:
    # circle: the default diagram on the current width, Fs = 1.25
    k = 1.25 / (c1m * P.C2m * P.imodif(B, q)[0])
    n += 1
    B = 2 * (h ** 3 * Er / ((1 - nur * nur) * kprev * 3)) ** 0.25
    if abs(k - kprev) / abs(kprev) < 1e-5:
        break
    kprev = k
print('k0', k0, 'k', k, 'B', B, 'passes', n)
