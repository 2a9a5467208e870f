"""Expected values of the static penetrometer footing fixture (tests/PenetroFootingTest.cpp), worked from
the formulas: square footing B = L = 2 m, base at D = 1 m, h = 1 m, embedment in the bearing stratum 0.5 m,
soil category 3 (class 1 of NF P 94-261), gamma after works 20, before works 18, no water table; sounding
qc = 2 + z (MPa) every 0.5 m to 12 m, modulus code 0 above 3 m and 1 from 3 m, t = 10 years.
Case 0: 2000 kN centred, SLS, situation 0. Case 1: 3000 kN, eB = 0.2 m, ULS, situation 3."""
import math

B = L = 2.0; D = 1.0; H = 1.0
zs = [0.5 * k for k in range(25)]
qc = [2.0 + z for z in zs]
code = [0 if z < 3.0 else 1 for z in zs]
q0 = H * 20.0 / 1000.0
sv0 = 18.0 * D / 1000.0

def interp(z, v, x):
    if x <= z[0]:
        return v[0] + (v[1] - v[0]) * (x - z[0]) / (z[1] - z[0])
    for k in range(1, len(z)):
        if x <= z[k]:
            return v[k - 1] + (v[k] - v[k - 1]) * (x - z[k - 1]) / (z[k] - z[k - 1])
    return v[-1]

def trapz(z, v, a, b, w=None):
    nodes = [a] + [x for x in z if a < x < b] + [b]
    f = lambda x: interp(z, v, x) * (w(x) if w else 1.0)
    return sum((nodes[k] - nodes[k - 1]) * (f(nodes[k - 1]) + f(nodes[k])) / 2 for k in range(1, len(nodes)))

def mean(z, v, a, b):
    return trapz(z, v, a, b) / (b - a)

def clipped_mean(a, b, ref):
    # qc = 2 + z is linear: exact integral of min(2 + z, cap)
    cap = 1.3 * ref
    zc = cap - 2.0
    def F(x):
        return 2 * x + x * x / 2 if x <= zc else (2 * zc + zc * zc / 2) + cap * (x - zc)
    return (F(b) - F(a)) / (b - a)

out = {}
# Fascicule 62, Bc = 2: a = 1, b = 0.5 -> [0.5, 4]
qcm = mean(zs, qc, 0.5, 4.0)            # 4.25
qce = clipped_mean(0.5, 4.0, qcm)
de = min(H, (D - 0.0) * mean(zs, qc, 0.0, D) / qce)   # mean over [0, 1] = 2.5
kc = 0.14 * (1 + 0.35 * (0.6 + 0.4 * 1.0) * de / 2.0)
qu = kc * qce + q0
out['qcmF62'] = qcm; out['qceF62'] = qce; out['deF62'] = de; out['kcF62'] = kc; out['quF62'] = qu
out['qadmF62_0'] = q0 + (qu - q0) / 3; out['qadmF62_1'] = q0 + (qu - q0) * 0.5
# Bowles: [D + 1, D + 2.2] -> mean 4.6 MPa = 46 bar, sands, square
qcb = mean(zs, qc, 2.0, 3.2)
qub = (48 - 0.009 * (300 - 10 * qcb) ** 1.5) / 10
out['qcmBowles'] = qcb; out['quBowles'] = qub; out['qadmBowles_0'] = qub / 3; out['qadmBowles_1'] = qub * 0.5
# DTU 13.2 over [1, 4]; kc set B square at t = h/B = 0.5
qcmd = mean(zs, qc, 1.0, 4.0)
qced = clipped_mean(1.0, 4.0, qcmd)
t = 0.5
kcd = sum(c * t ** k for k, c in enumerate([0.08, 0.5779, -1.1695, 1.3958, -0.8364, 0.192]))
qud = kcd * qced + q0
out['qcmDTU'] = qcmd; out['qceDTU'] = qced; out['kcDTU'] = kcd; out['quDTU'] = qud
out['qadmDTU_0'] = qud / 3; out['qadmDTU_1'] = qud * 0.5
# NF P 94-261: hr = 1.5 B = 3 in both cases -> the DTU span; class 1 square
de7 = min(H, 1.0 * 2.5 / qced)
x = de7 / B
kc7 = 0.09 + (0.03 + 0.02 * x) * (1 - math.exp(-5 * x))
qnet = kc7 * qced
out['de7'] = de7; out['kc7'] = kc7; out['qnet7'] = qnet
for i, (grv, aeff) in enumerate([(2.3, 4.0), (1.4, 1.6 * 2.0)]):
    out['rvd_%d' % i] = qnet * aeff / (grv * 1.2) + 4.0 * q0
    out['qd_%d' % i] = qnet / (grv * 1.2) + q0
out['rhd_0'] = 2000 * math.tan(math.radians(30)) / (1.0 * 1.1)
out['rhd_1'] = 3000 * math.tan(math.radians(30)) / (1.1 * 1.1)

# Settlement
def alpha(c):
    return {0: 2.0, 1: 3.0, 2: 4.5}.get(c, -c if c < 0 else 2.0)

def inv_profile(split):
    z, v = [], []
    k = 0
    while k < len(zs) and zs[k] < split:
        z.append(zs[k]); v.append(1 / (alpha(code[k]) * qc[k])); k += 1
    if 0 < k < len(zs) and zs[k] != split:
        q = qc[k - 1] + (qc[k] - qc[k - 1]) * (split - zs[k - 1]) / (zs[k] - zs[k - 1])
        z.append(split); v.append(1 / (alpha(code[k - 1]) * q))
    while k < len(zs):
        z.append(zs[k]); v.append(1 / (alpha(code[k]) * qc[k])); k += 1
    return z, v

def i1970(b):
    z, v = inv_profile(D + b / 2)
    def w(x):
        zz = x - D
        return 0.6 * zz / (b / 2) if zz <= b / 2 else 0.6 - 0.6 * (zz - b / 2) / (1.5 * b)
    return trapz(z, v, D, D + 2 * b, w)

def imodif(b, q):
    zp, zb, iz0 = D + b / 2, D + 2 * b, 0.1          # square: default diagram
    svp = 18.0 * zp / 1000.0
    izp = 0.5 if q < 1000 * sv0 or svp <= 0 else 0.5 + 0.1 * math.sqrt((q - 1000 * sv0) / (1000 * svp))
    z, v = inv_profile(zp)
    def w(x):
        return (izp - iz0) * (x - D) / (zp - D) + iz0 if x <= zp else izp - izp / (zb - zp) * (x - zp)
    return trapz(z, v, D, zb, w), svp, izp, zp, zb

C2 = 1 + 0.2 * math.log10(10 / 0.1)
C2m = 1.2 + 0.2 * math.log10(10)
for i, (q, beff) in enumerate([(500.0, 2.0), (975.0, 1.6)]):
    dlt = q / 1000 - sv0
    expr = 1 - 0.5 * 1000 * sv0 / (q - 1000 * sv0)
    c1 = max(0.5, expr); c1m = 0.0 if expr < 0 or expr > 1.49 else expr
    I = i1970(2.0)
    Im, svp, izp, zp, zb = imodif(2.0, q)
    Ie, svpe, izpe, zpe, zbe = imodif(beff, q)
    qcmey = mean(zs, qc, D, D + 2.0)
    out['I_%d' % i] = I; out['tass1970_%d' % i] = dlt * C2 * c1 * I * 100
    out['Im_%d' % i] = Im; out['izp_%d' % i] = izp; out['svp_%d' % i] = svp
    out['tassModif_%d' % i] = c1m * C2m * max(0, dlt) * Im * 100
    out['Ie_%d' % i] = Ie; out['zbe_%d' % i] = zbe; out['izpe_%d' % i] = izpe
    out['tassModifEff_%d' % i] = c1m * C2m * max(0, dlt) * Ie / 1.25 * 100
    out['qcMeyerhof_%d' % i] = qcmey
    out['tassMeyerhof_%d' % i] = max(0, dlt * 1.27 / qcmey * (2.0 / 2.3048) ** 2 * 100)
    out['c1_%d' % i] = c1; out['c1m_%d' % i] = c1m

# Footing without loads: one zero case, settled under the Fascicule 62 SLS allowable pressure.
qn = out['qadmF62_0'] * 1000
out['qRefBiax_noload'] = (4.0 * qnet / 2.76 + 4.0 * q0) * 1000 / 4.0
dlt = qn / 1000 - sv0
expr = 1 - 0.5 * 1000 * sv0 / (qn - 1000 * sv0)
Im, *_ = imodif(2.0, qn)
out['tassModif_noload'] = expr * C2m * dlt * Im * 100
for k, v in out.items():
    print('%-18s %.15g' % (k, v))
