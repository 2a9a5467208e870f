"""End-to-end static penetrometer piles: clay, a soft layer (qc < 1 MPa), sand, marl; the toe 5 mm above
the sand/marl boundary at 11 m."""
from deep_reference import *

Z = [0.5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14]
QC = [1.2, 1.3, 1.5, 1.8, 0.6, 0.5, 0.7, 8, 10, 12, 13, 15, 18, 20, 22]
CODES = [1, 1, 1, 1, 0, 0, 0, 3, 3, 3, 3, 5, 5, 5, 5]
RATIO = [5] * len(Z)
D, L, B = 10.995, 9.995, 0.5


def qce_f62(p):
    a = max(0.5, p.B / 2)
    top, bottom = p.D - min(a, p.emb), p.D + 3 * a
    qcm = mean(Z, QC, top, bottom)
    zc, vc = clip(Z, QC, 1.3 * qcm)
    return qcm, mean(zc, vc, top, bottom)


def show(name, d):
    print('====', name)
    for k, v in d.items():
        print(' ', k, repr(v))


# ---- Fascicule 62: type 0 without reboring
p = Pile(D=D, L=L, B=B, emb=2.0, typeF62=0)
prof = friction_profile(3, p, Z, QC, CODES, CODES, penetro=True)
qcm, qce = qce_f62(p)
cat = code_at(Z, CODES, D + 0.01)
kc = [0.4, 0.4, 0.4, 0.15, 0.15, 0.15, 0.2, 0.3][cat]
rb = p.area() * kc * qce
fin = finish(3, p, rb, prof['rs'], prof['rsc'], prof['rst'], 0, cat, traction_by_type=False)
show('F62', dict(qs=prof['qs'], rs=prof['rs'], qcm=qcm, qce=qce, cat=cat, kc=kc, rb=rb, Qu=fin['Qu'], fund=fin['fund'],
                 qp=fin['qp'], tr=fin['tr'], rbk=fin['rbk'], rsk=fin['rsk'], rtd=fin['rtd']))

# ---- DTU 13.2, Table IV, type 2
p = Pile(D=D, L=L, B=B, emb=2.0, typeDTU=2, kc_table=1)
prof = friction_profile(5, p, Z, QC, CODES, CODES, penetro=True)
qce = interp(Z, QC, D)
kc = 0.5  # Table IV category 5, driven
rb = p.area() * kc * qce
fin = finish(5, p, rb, prof['rs'], prof['rsc'], prof['rst'], 0, cat, traction_by_type=False)
show('DTU', dict(qs=prof['qs'], rs=prof['rs'], qce=qce, rb=rb, Qu=fin['Qu'], fund=fin['fund'], qp=fin['qp']))

# ---- NF P 94-262, code 5, imposed qs of 20 kPa over [4.5, 6.5]
p = Pile(D=D, L=L, B=B, emb=2.0, typeNF=5)
prof = friction_profile(10, p, Z, QC, CODES, CODES, imposed=[(4.5, 6.5, 20.0)], penetro=True)
qcm, qce = qce_f62(p)
hD = 10 * B
a0 = max(Z[0], D - hD)
De = (D - a0) * mean(Z, QC, a0, D) / qce
kcmax = kc_nf_max(cat, 5, interp(Z, QC, D))
X = De / B
kc = kcmax if X >= 5 else 0.15 + (kcmax - 0.15) * 0.2 * X
rb = p.area() * kc * qce
fin = finish(10, p, rb, prof['rs'], prof['rsc'], prof['rst'], 5, cat, traction_by_type=False)
show('NF', dict(qs=prof['qs'], sz=prof['sz'], sq=prof['sq'], rs=prof['rs'], qcm=qcm, qce=qce, De=De, kcmax=kcmax,
                kc=kc, rb=rb, rbk=fin['rbk'], rsk=fin['rsk'], rstk=fin['rstk'], rcd=fin['rcd'], rccrd=fin['rccrd'],
                tr=fin['tr']))
