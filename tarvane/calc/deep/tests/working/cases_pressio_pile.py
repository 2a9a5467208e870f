"""End-to-end pressuremeter piles: a multi-layer sounding (clay, a soft layer, sand, marl) that starts
below the pile head, and a toe 5 mm above the sand/marl boundary at 11 m."""
from deep_reference import *

Z = [1.5, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16]
PL = [0.7, 0.8, 0.9, 0.3, 0.25, 0.3, 1.6, 1.9, 2.1, 2.2, 2.6, 3.0, 3.2, 3.4, 3.5, 3.6]
EM = [8, 9, 10, 2, 1.5, 2, 15, 18, 20, 22, 30, 35, 40, 42, 45, 48]
CODES = [1, 1, 1, 0, 0, 0, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4]
D, L, B = 10.995, 9.995, 0.6


def show(name, p, prof, extra):
    print('====', name)
    print('  profile z ', [round(x, 6) for x in prof['z']])
    print('  profile qs', prof['qs'])
    print('  stepped z ', prof['sz'])
    print('  stepped qs', prof['sq'])
    for k, v in extra.items():
        print(' ', k, repr(v))


def ple_f62(p, clip_on=False):
    a = max(p.B / 2, 0.5)
    h = p.emb if p.use_emb else 0.0
    top, bottom = p.D - min(a, h), p.D + 3 * a
    z, v = Z, PL
    if clip_on:
        vals = [interp(Z, PL, top), interp(Z, PL, bottom)] + [y for x, y in zip(Z, PL) if top <= x <= bottom]
        if max(vals) > 2 * min(vals):
            z, v = clip(Z, PL, 1.3 * mean(Z, PL, top, bottom))
    return mean(z, v, top, bottom)


# ---- Fascicule 62: type 1, imposed qs of 5 kPa over the soft layer [4, 6.5]
p = Pile(D=D, L=L, B=B, emb=2.0, typeF62=1)
prof = friction_profile(3, p, Z, PL, EM, CODES, imposed=[(4.0, 6.5, 5.0)])
ple = ple_f62(p)
cat = code_at(Z, CODES, D + 0.01)
kp = KP_F62[False][cat]
rb = p.area() * ple * kp
fin = finish(3, p, rb, prof['rs'], prof['rsc'], prof['rst'], p.typeNF, cat)
tl = traction_limit(p, prof['z'], prof['qs'], prof['rs'])
show('F62', p, prof, dict(rs=prof['rs'], ple=ple, cat=cat, kp=kp, rb=rb, Qu=fin['Qu'], Qc=fin['Qc'], fund=fin['fund'],
                          acc=fin['acc'], car=fin['car'], qp=fin['qp'], tr=fin['tr'], rsk=fin['rsk'], rbk=fin['rbk'],
                          rcd=fin['rcd'], rtd=fin['rtd'], rccrd=fin['rccrd'], rtcrd=fin['rtcrd'],
                          limit=tl['limit'], rupture=tl['rupture'], first=PL[0]))

# ---- DTU 13.2: type 3 bored with care, He = 1.5
p = Pile(D=D, L=L, B=B, emb=2.0, typeDTU=3, careful=True, He=1.5)
prof = friction_profile(5, p, Z, PL, EM, CODES)
a, b, c = interp(Z, PL, D - 1), interp(Z, PL, D), interp(Z, PL, D + 1)
ple = rnd((a * b * c) ** (1 / 3), 4)
cat = code_at(Z, CODES, D + 0.01)
kp = kp_dtu(1.5 / (B / 2), cat, 3)
rb = p.area() * ple * kp
fin = finish(5, p, rb, prof['rs'], prof['rsc'], prof['rst'], p.typeNF, cat)
tl = traction_limit(p, prof['z'], prof['qs'], prof['rs'])
show('DTU', p, prof, dict(rs=prof['rs'], pl3=(a, b, c), ple=ple, kp=kp, rb=rb, Qu=fin['Qu'], Qc=fin['Qc'],
                          fund=fin['fund'], qp=fin['qp'], tr=fin['tr'], limit=tl['limit']))

# ---- NF P 94-262: code 1, h0 = 0.5, soil-cone traction limit (phi 25, gamma' 9, c 10, granular)
p = Pile(D=D, L=L, B=B, emb=2.0, typeNF=1, h0=0.5)
prof = friction_profile(10, p, Z, PL, EM, CODES)
ple = ple_f62(p)
cat = code_at(Z, CODES, D + 0.01)
hD = 10 * B
a0 = max(Z[0], D - hD)
De = (D - a0) * mean(Z, PL, a0, D) / ple
pld, emd = interp(Z, PL, D), interp(Z, EM, D)
kpmax = kp_nf_max(cat, 1, pld, emd)
r = De / B
kp = kpmax if r >= 5 else 1 + (kpmax - 1) * 0.2 * r
rb = p.area() * ple * kp
fin = finish(10, p, rb, prof['rs'], prof['rsc'], prof['rst'], 1, cat)
tl = traction_limit(p, prof['z'], prof['qs'], prof['rs'], cone=(25.0, 9.0, 10.0, False))
show('NF', p, prof, dict(rs=prof['rs'], rsc=prof['rsc'], rst=prof['rst'], ple=ple, De=De, hD=hD, kpmax=kpmax, kp=kp,
                         rb=rb, Qu=fin['Qu'], Qc=fin['Qc'], rbk=fin['rbk'], rsk=fin['rsk'], rstk=fin['rstk'],
                         rcd=fin['rcd'], rtd=fin['rtd'], rccrk=fin['rccrk'], rccrd=fin['rccrd'], rtcrd=fin['rtcrd'],
                         load=rnd(1000 * fin['fund'], 4), cone_min=tl['cone_min'], cone_depth=tl['cone_depth'],
                         cone_count=tl['cone_count'], rupture=tl['rupture'], limit=tl['limit'],
                         fsol=prof['fsol'], alpha=prof['alpha'], qsmax=prof['qsmax']))
