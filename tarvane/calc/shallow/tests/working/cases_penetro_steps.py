"""Step values of the static penetrometer computation (tests/PenetroStepsTest.cpp), from the formulas."""
import math
def poly(c, t): return sum(v * t ** k for k, v in enumerate(c))
# Fascicule 62 kc = kc0 (1 + a (0.6 + 0.4 r) De / B')
print('kcF62 cat0 square De1 B2', 0.32 * (1 + 0.35 * 1.0 * 1 / 2))
print('kcF62 cat5 rect De0.5 B1.5 L3', 0.08 * (1 + 0.8 * (0.6 + 0.4 * 0.5) * 0.5 / 1.5))
print('kcF62 cat6 strip De1 B1', 0.17 * (1 + 0.27 * 0.6 * 1 / 1))
# DTU 13.2
A = ([0.22, 0.3415, -0.5342, 0.5818, -0.3539, 0.0853], [0.22, 0.6425, -1.0768, 1.2503, -0.7879, 0.192])
C = ([0.1, 0.2467, -0.2, 0.0533, -5e-12, 2e-12], [0.1, 0.6154, -1.4356, 1.9812, -1.3115, 0.32])
print('kcDTU A strip h1 B2', poly(A[0], 0.5))
print('kcDTU C rect h3 B1 L4 (t clipped 1.5)', 0.75 * poly(C[0], 1.5) + 0.25 * poly(C[1], 1.5))
# NF P 94-261, x = De/B
def kc7(k0, a, b, c, x): return k0 + (a + b * x) * (1 - math.exp(-c * x))
print('kcEC7 class0 rect De1 B2 L4', 0.5 * kc7(0.27, 0.07, 0.007, 1.3, 0.5) + 0.5 * kc7(0.27, 0.1, 0.007, 1.5, 0.5))
print('kcEC7 class2 strip De1.5 B1', kc7(0.11, 0.04, 0.03, 3, 1.5))
# Bowles
print('bowles cat3 strip qc10', (28 - 0.0052 * 200 ** 1.5) / 10)
print('bowles cat4 square qc40 (chart top)', 48 / 10)
# Qce with clipping: profile 1 MPa everywhere except 2 MPa at z = 2 (points every 0.5 m to 6 m)
# B = 1, D = 1, embedment 0.2: span [0.8, 2.5]; the peak triangle from 1.5 to 2.5 adds 0.5 MPa.m
qcm = (1.7 + 0.5) / 1.7
cap = 1.3 * qcm
# clipped: the triangle cut at cap: area of the part below cap = 0.5 - (2 - cap)^2 * 0.5 (width 2(2-cap))
excess = cap - 1.0
area = 0.5 - (1.0 - excess) ** 2 * 0.5
print('qcm', qcm, 'qce', (1.7 + area) / 1.7)
# Schmertmann, B = 2, D = 1, qc = 5 and alpha 2 everywhere: I = 0.6 x 4 / 2 / 10 = 0.12
print('I1970', 0.6 * 4 / 2 / 10)
# Modified diagram: rectangle L/B = 4 on B = 1.5, D = 1: zp = D + 1.5 x 12/18, zb = D + 3 x 12/9, Iz0 = 12/90
print('zp', 1 + 1.5 * 12 / 18, 'zb', 1 + 3 * 12 / 9, 'iz0', 12 / 90)
# C1, C1' at sigma = 0.02 MPa (20 kPa)
for q in (100.0, 30.0, 25.0, 20.0, 10.0):
    e = 1 - 0.5 * 20 / (q - 20) if q != 20 else -math.inf
    print('C1 q', q, max(0.5, e), 0.0 if e < 0 or e > 1.49 else e)
print('C2 t0.05', 1 + 0.2 * math.log10(0.5), 'C2m t0.05', 1.2 + 0.2 * math.log10(0.05))
print('Fs r5.5', 0.05555555555555555 * 5.5 + 1.1944444444444444)
# Raft passes on uniform E = 10 MPa, D = 0, circle, C1' = 1, C2' = 1.2 (t = 1), Fs = 1.25, h = 0.5, Er = 30000,
# nu = 0: k = 1.25 / (1.2 x 0.0525 b); the next width is 2 (h^3 Er / (3 k_prev))^0.25.
b, kp, n = 4.0, 1.0, 0
while True:
    k = 1.25 / (1.2 * 0.0525 * b); n += 1
    b = 2 * (0.125 * 30000 / (kp * 3)) ** 0.25
    if abs((k - kp) / kp) < 1e-5: break
    kp = k
print('raft passes', n, 'width', repr(b), 'k', repr(k))
