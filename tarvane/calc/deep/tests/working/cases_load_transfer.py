"""Load transfer, load-settlement and rigid inclusions: independent workings of the values the tests check.

Each block works from the formulas (Frank and Zhao t-z laws, the differential equations of a pile on
springs, Combarieu's negative friction, the platform's bearing) without the program's algorithm."""
import math

print('--- t-z laws: stress, slope, intercept')
def trilinear(w, q, k):
    w1, w2 = q / (2 * k), 3 * q / k
    if w < w1:
        return k * w, k, 0.0
    if w < w2:
        return k / 5 * w + 2 * q / 5, k / 5, 2 * q / 5
    return q, 0.0, q
E, B, q = 15000.0, 0.6, 1800.0
k_tip = 11 * E / B
print('tip w1, w2', q / (2 * k_tip), 3 * q / k_tip)
for w in [-0.001, 0.0, q / (2 * k_tip), 0.005, 3 * q / k_tip, 0.05]:
    print('tip', w, trilinear(w, q, k_tip) if w >= 0 else (0.0, k_tip, 0.0))
k_coarse = 4.8 * E / B
print('tip granular at 0.003', trilinear(0.003, q, k_coarse))
qs = 60.0
k_shaft = 0.8 * E / B
w1, w2 = qs / (2 * k_shaft), 3 * qs / k_shaft
print('shaft granular w1, w2', w1, w2)
for w in [w1 / 2, w1, w2, -w1 / 2, -w1, -(w1 + w2) / 2, -w2]:
    if w >= 0:
        print('shaft', w, trilinear(w, qs, k_shaft))
    else:
        s, k, c = trilinear(-w, qs, k_shaft)
        print('shaft', w, (-s, k, -c))

print('--- one head-down segment against RK4 of N\' = -P tau(w), w\' = -N/(A Eb), tau = k w + c')
def rk4(f, y, L, steps=20000):
    h = L / steps
    for _ in range(steps):
        k1 = f(y)
        k2 = f([a + h / 2 * b for a, b in zip(y, k1)])
        k3 = f([a + h / 2 * b for a, b in zip(y, k2)])
        k4 = f([a + h * b for a, b in zip(y, k3)])
        y = [a + h / 6 * (b1 + 2 * b2 + 2 * b3 + b4) for a, b1, b2, b3, b4 in zip(y, k1, k2, k3, k4)]
    return y
A, P, Eb = math.pi * 0.3 ** 2, math.pi * 0.6, 2.0e7
# segment of 2 m, Em 15 MPa, fixed law k = 2.5 Em, second branch: tau = k/5 w + 2 tau_l / 5
Em, tauL, L = 15000.0, 40.0, 2.0
k = 2.5 * Em / 5
c = 2 * tauL / 5
w0, N0 = 0.0012, 300.0
print('segment lower (w, N)', rk4(lambda y: [-y[1] / (A * Eb), -P * (k * y[0] + c)], [w0, N0], L))

print('--- coupled pile and soil column (modes 2, 3) against RK4, z upward')
# Np' = P tau - A g, Ns' = -P tau - As g, wp' = Np/(A Eb), ws' = Ns/(As Es), tau = k (wp - ws) + c
As, Es, g = 4.0 - A, 8000.0, 18.0
k, c = 2.0 * 15000 / 0.6 / 5, 2 * 50.0 / 5
state = [0.003, 150.0, 0.001, 200.0]  # wp, Np, ws, Ns at the lower node
def f(y):
    tau = k * (y[0] - y[2]) + c
    return [y[1] / (A * Eb), P * tau - A * g, y[3] / (As * Es), -P * tau - As * g]
print('coupled upper (wp, Np, ws, Ns)', rk4(f, state, 1.5))

print('--- head stiffness of a pile on linear springs (first branches everywhere)')
# Uniform soil Em = 15 MPa; Fascicule 62 shaft k = 2.5 Em, tip k = 11 Em / B; pile B = 0.6, Eb = 20000 MPa,
# head at 1 m, toe at 11 m.
Em, B, L = 15000.0, 0.6, 10.0
ks, kb = 2.5 * Em, 11 * Em / B
lam = math.sqrt(P * ks / (A * Eb))
om = kb / (Eb * lam)
t = math.tanh(lam * L)
K = A * Eb * lam * (om + t) / (1 + om * t)
print('K (kN/m)', K, 'settlement under 100 kN (mm)', 1000 * 100 / K)
# tip force under 100 kN: w(L) = w0 / (cosh + om sinh), N(L) = A kb w(L)
wL = (100 / K) / (math.cosh(lam * L) + om * math.sinh(lam * L))
print('tip displacement (mm)', 1000 * wL, 'tip force (kN)', A * kb * wL)

print('--- node counts of the tip-up load transfer')
def count(length):
    c = 100 * length
    v = int(c)
    if c != v:
        v *= 10
    for n in range(500, 249, -1):
        if v % n == 0:
            return n
    if v < 500:
        return v
    return next(n for n in range(500, v + 1) if v % n == 0)
for length in [10.0, 12.5, 9.97, 1.0]:
    print(length, count(length))

print('--- negative friction (Combarieu), isolated pile and pile in a square mesh')
# Head at 0, toe 12 m, B = 0.5; one layer 8 m thick, gamma 18, K tan(delta) 0.1, surcharge 40 kPa; mesh 2 m.
q0, gamma, kt, Bp, depth, side = 40.0, 18.0, 0.1, 0.5, 8.0, 2.0
Pp = math.pi * Bp
R = Pp / (2 * math.pi)
b = side / math.sqrt(math.pi)
lam = 1 / (0.5 + 25 * kt)
Y = lam * lam / (1 + lam)
m = lam * lam / ((1 + lam) - math.exp(-lam * (b - R) / R) * (1 + lam * b / R))
def combarieu(Mcoef):
    # sigma'(z) solves d sigma/dz = gamma - sigma M kt / R from q0 (exact); the step rule is exact for it.
    X = R / (Mcoef * kt)
    s = depth / 500
    sig, total, neutral, sv = q0, 0.0, 0.0, 0.0
    for i in range(500):
        prev = sig
        sig = gamma * X + (q0 - gamma * X) * math.exp(-(i + 1) * s / X)
        sv += gamma * s
        f = (sig + prev) / 2 * kt * Pp
        if sig > sv:
            neutral = (i + 1) * s
            total += s * f
    return total, neutral, sig
print('isolated total, neutral depth, stress at 8 m', combarieu(Y))
print('mesh total, neutral depth, stress at 8 m', combarieu(m), 'b', b, 'cell load', math.pi * b * b * q0)

print('--- rigid inclusion: the stress at the head is the force over the section of the 0.4 m round inclusion')
print('section', repr(math.pi * 0.2 ** 2), 'm2; a force of 100 kN gives', 100.0 / (math.pi * 0.2 ** 2), 'kPa')

print('--- rigid inclusion: platform factors, bearing, cone, design resistances')
phi = math.radians(30.0)
Nq = math.tan(math.pi / 4 + phi / 2) ** 2 * math.exp(math.pi * math.tan(phi))
Ng = 2 * (Nq - 1) * math.tan(phi)
Nc = (Nq - 1) / math.tan(phi)
Bi, mesh, h, gp, qd, cp = 0.4, 2.0, 0.5, 20.0, 100.0, 5.0
rr = 1.0
sq = 1 + rr * math.sin(phi)
sc = (Nq * sq - 1) / (Nq - 1)
sg = 1 - 0.3 * rr
Ab = math.pi * (Bi / 2) ** 2
ai = Ab / (mesh * mesh)
d = (sq * Nq - 1) * ai + 1
qplat = sc * Nc * cp * (1 - ai) / d - sg * Ng * gp * Bi * (1 - ai) / d + sq * Nq * (gp * h + qd) / d
qplat_sans = sc * Nc * cp * (1 - ai) / d + sq * Nq * (gp * h + qd) / d
print('Nq Nc Ng', Nq, Nc, Ng, 'sq sc sg', sq, sc, sg)
print('platform bearing with weight term', qplat, 'without', qplat_sans)
print('soil between (without weight term)', (gp * h + qd) / (1 - ai) - ai / (1 - ai) * qplat_sans)
def cone(s, a, phi_deg, c, g, h, q):
    t = math.tan(math.radians(phi_deg))
    Rc = s / math.sqrt(math.pi)
    hc = (Rc - a) / t
    if hc > h:
        rh = a + h * t
        l = rh * rh / (a * a)
        return (l - 1) * c / t + g * h / 3 * (rh / a + l + 1) + l * q, rh, hc
    l = Rc * Rc / (a * a)
    return (l - 1) * c / t + g * ((Rc / a + l + 1) * hc / 3 + (h - hc) * l) + l * q, Rc, hc
print('cone 2 m, a 0.2, phi 35, h 0.5', cone(2.0, 0.2, 35.0, 5.0, 20.0, 0.5, 100.0))
print('cone 2 m, a 0.2, phi 30, h 2.0 (second formula)', cone(2.0, 0.2, 30.0, 5.0, 20.0, 2.0, 100.0))
# Rb = 300 kN, Rs (unfactored) = 500 kN, Rs / gamma_Rd1 = 500 / 1.1; partial factors of NF P 94-262 Annex C:
# gamma_Rd2 1.1, gamma_b = gamma_s 1.1 durable, 1.0 accidental; gamma_cr 0.9 characteristic, 1.1 quasi-permanent.
Rb, Rs, Rsd, gRd1, gRd2 = 300.0, 500.0, 500.0 / 1.1, 1.1, 1.1
print('allowable stress', (Rb / 1.1 + Rs / 1.1) / (Ab * 1.25))
print('Rc;d durable (MN)', (Rb / (1.1 * gRd1) + Rsd / 1.1) / gRd2 / 1000)
print('Rc;d accidental (MN)', (Rb / (1.0 * gRd1) + Rsd / 1.0) / gRd2 / 1000)
print('Rc;cr;d characteristic (MN)', (0.7 * Rsd + 0.5 * Rb / gRd1) / (0.9 * gRd2) / 1000)
print('Rc;cr;d quasi-permanent (MN)', (0.7 * Rsd + 0.5 * Rb / gRd1) / (1.1 * gRd2) / 1000)
print('cone 2 m, a 0.2, phi 30, h 0.5', cone(2.0, 0.2, 30.0, 5.0, 20.0, 0.5, 100.0))
# margin of the mesh neutral depth: sigma2 - sigma'v0 around 6.288 m
X = R / (m * kt)
for z in [6.272, 6.288, 6.304]:
    print('mesh margin at', z, gamma * X + (q0 - gamma * X) * math.exp(-z / X) - gamma * z)
