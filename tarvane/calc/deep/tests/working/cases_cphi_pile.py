"""End-to-end c-phi piles (DTU 13.2): stiff clay, a soft clay layer, sand, dense gravelly sand; the toe 5 mm
above the sand/gravel boundary at 10 m."""
from deep_reference import *

Z = [0, 2, 4, 6, 8, 10, 12, 14]
C = [40, 45, 15, 15, 0, 5, 5, 5]          # kPa
PHI = [5, 5, 0, 0, 32, 36, 36, 36]        # degrees
NATURE = [1, 1, 1, 1, 0, 2, 2, 2]
FORMATION = [1, 1, 0, 0, 7, 7, 7, 7]
D, L, B = 9.995, 8.995, 0.8


def capacity(emb, typ=0, f=False):
    head = D - L
    # friction profile: points at/above the head and below the toe carry 0; the head lies on no point
    z, c = list(Z), list(C)
    pts = []
    for i in range(len(z)):
        zi, ci = z[i], c[i]
        if i + 1 < len(z) and z[i] < head < z[i + 1]:
            ci = c[i] + (c[i + 1] - c[i]) * (head - z[i]) / (z[i + 1] - z[i]); zi = head
        elif z[i] < head:
            pts.append((zi, 0.0)); continue
        if i > 0 and z[i - 1] < D < z[i]:
            ci = c[i - 1] + (c[i] - c[i - 1]) * (D - z[i - 1]) / (z[i] - z[i - 1]); zi = D
        elif z[i] > D:
            pts.append((zi, 0.0)); continue
        pts.append((zi, qs_trad(ci, code_at(Z, NATURE, zi), typ, code_at(Z, FORMATION, zi), f)))
    pz, pq = [p[0] for p in pts], [p[1] for p in pts]
    rs = L * mean(pz, pq, head, D, lambda x: PI * B if head <= x <= D else 0.0)
    cD, phiD = interp(Z, C, D), interp(Z, PHI, D)
    nq, nc = interp(ANGLES, NQ, phiD), interp(ANGLES, NC, phiD)
    s = 1.3
    if emb >= 3 * B:
        nat = code_at(Z, NATURE, D)
        qp = s * cD * nc / 1000 + 0.05 * nq if nat != 1 else 7 * s * cD / 1000
        nc0 = 0.0
    else:
        nc0 = interp(ANGLES, NC0, phiD)
        M = emb / (3 * B)
        qp = s * cD / 1000 * ((nc - nc0) * M + nc0) + 0.05 * M * nq
    rb = PI * B * B / 4 * qp
    return dict(profile=pts, rs=rs, cD=cD, phiD=phiD, Nq=nq, Nc=nc, Nc0=nc0, qp=qp, rb=rb, Qu=rb + rs,
                fund=0.5 * rb + 0.75 * rs, qp_els=0.33 * rb + 0.5 * rs)


for name, emb in [('deep (h = 3 m >= 3B = 2.4 m)', 3.0), ('shallow (h = 1.2 m)', 1.2)]:
    print('====', name)
    for k, v in capacity(emb).items():
        print(' ', k, repr(v))
print('==== DTU type 12: no tip, friction x 1.5 -> Rs', 1.5 * capacity(3.0, typ=12)['rs'])
print('qs max type 7 category 6 without flag', qs_max_trad(7, 6))
