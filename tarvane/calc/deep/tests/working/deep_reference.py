"""Independent working of the single-pile capacity methods (Fascicule 62, DTU 13.2, NF P 94-262 on
pressuremeter, static penetrometer and c-phi data), written from the formulas of the standards as the
pile computation applies them. The tests of this folder take their expected values from these
functions; run a cases_*.py file to print them."""
import math

PI = 3.141592653589793


def rnd(x, n):
    return math.floor(x * 10 ** n + 0.5) / 10 ** n


# ---------------------------------------------------------------- profiles
def interp(z, v, x):
    """Polyline value, end values beyond the ends."""
    if x <= z[0]:
        return v[0]
    for k in range(1, len(z)):
        if z[k] >= x:
            if z[k] == z[k - 1]:
                return v[k]
            return v[k - 1] + (v[k] - v[k - 1]) * (x - z[k - 1]) / (z[k] - z[k - 1])
    return v[-1]


def mean(z, v, a, b, w=None, fine=False):
    """Mean over [a, b] of the polyline (extended above along its first two points, below by its last
    value); with w each value is weighted by w(depth), at the nodes or every 5 mm when fine."""
    n = len(z)
    if a >= b or n == 0 or a > z[-1]:
        return 0.0

    def at(x):
        for k in range(n):
            if z[k] == x:
                return v[k]
        if x > z[-1]:
            return v[-1]
        if x < z[0]:
            return v[0] + (v[1] - v[0]) * (x - z[0]) / (z[1] - z[0]) if n > 1 else v[0]
        for k in range(1, n):
            if z[k] > x:
                return v[k - 1] + (v[k] - v[k - 1]) * (x - z[k - 1]) / (z[k] - z[k - 1])
    va = at(a)
    vb = va if (a < z[0] and b < z[0]) else at(b)
    nodes = [(a, va)] + [(z[k], v[k]) for k in range(n) if a < z[k] < b] + [(b, vb)]
    ww = w if w is not None else (lambda x: 1.0)
    s = 0.0
    for k in range(1, len(nodes)):
        (z0, v0), (z1, v1) = nodes[k - 1], nodes[k]
        if not fine:
            s += (z1 - z0) * (v0 * ww(z0) + v1 * ww(z1)) / 2
        else:
            f = lambda x: (v0 + (v1 - v0) * (x - z0) / (z1 - z0)) * ww(x)
            zp, fp, step = z0, f(z0), 1
            while zp < z1:
                zn = min(z0 + step * 0.005, z1)
                fn = f(zn)
                s += (zn - zp) * (fp + fn) / 2
                zp, fp, step = zn, fn, step + 1
    return s / (b - a)


def clip(z, v, cap):
    """Profile with values above cap brought down to it and crossing points inserted."""
    if not any(x > cap for x in v):
        return list(z), list(v)
    zz, vv = [], []
    for k in range(len(z)):
        if k > 0 and (v[k - 1] - cap) * (v[k] - cap) < 0:
            t = (cap - v[k - 1]) / (v[k] - v[k - 1])
            zz.append(z[k - 1] + t * (z[k] - z[k - 1]))
            vv.append(cap)
        zz.append(z[k])
        vv.append(min(v[k], cap))
    out_z, out_v = [zz[0]], [vv[0]]
    for a, b in zip(zz[1:], vv[1:]):
        if a > out_z[-1]:
            out_z.append(a)
            out_v.append(b)
    return out_z, out_v


def code_at(z, codes, x):
    c = codes[0]
    for k in range(1, len(z)):
        if x >= z[k]:
            c = codes[k]
    return int(c)


# ---------------------------------------------------------------- pressuremeter laws
def q_curve(n, pl):
    pn = 1 + 0.5 * n
    r = pl / pn
    return 0.04 * n if r > 1 else 0.04 * n * r * (2 - r)


def l1(pl):
    return min((pl + 3.3) / 32, (pl - 0.2) / 9)


def l2(pl):
    return min((pl + 4) / 30, (pl + 0.4) / 10)


def l3(pl):
    return (pl + 0.4) / 10


# Fascicule 62 choice table, written row by row from Annex C.3 (type -> 13 categories).
F62 = {
    0: 'Q1 Q1+r Q2+r - - - Q1 Q3 r?L1:Q4 Q3 r?L1:Q4 L2 L2',
    1: 'Q1 Q1+r Q1+r Q1 Q2/Q1 Q3/Q2 Q1 Q3 r?L1:Q4 Q3 r?L1:Q4 L2 L2',
    2: 'Q1 Q1+s Q1+s Q1 Q2/Q1 Q3/Q2 Q1 Q2 Q3+s Q3 Q4 - -',
    3: 'Q1 Q1 Q1 Q1 Q1 Q2 chalk chalk chalk Q2 Q3 - -',
    4: 'Q1 Q2 Q3 - - - Q1 Q2 Q3 Q4 L1 L2 L2',
    5: 'Q1 Q2 Q2 Q2 Q2 Q3 chalk chalk chalk Q3 Q4 Q4 Q4',
    6: 'Q1 Q2 Q2 Q3 Q3 Q3 chalk chalk chalk Q3 Q4 Q4 Q4',
    7: 'Q1 Q2 Q2 Q2 Q2 Q3 Q1 Q2 Q3 Q3 Q4 - -',
    8: 'Q1 Q2 Q2 Q3 Q3 Q4 chalk chalk chalk Q3 Q4 x x',
    9: 'Q1 Q2 Q2 Q3 Q3 Q3 Q2 Q3 Q4 L1 L1 - -',
    10: '- Q4 L1 L1 L1 L2 - L1 L2 L2 L2 L3 L3',
}
F62[11] = F62[9]
F62[12] = F62[9]
F62[13] = F62[10]


def qs_f62(pl, typ, cat, z, r=0, s=0, chalk=0.0):
    """(qs, message id or None); None qs when rejected."""
    if typ > 13 or cat > 12:
        return None, 10073
    cell = F62[typ].split()[cat]
    if cell == '-':
        return None, 10073
    if cell == 'x':
        return None, 0
    if cell == 'chalk':
        return chalk, None
    if cell == 'r?L1:Q4':
        cell = 'L1' if r else 'Q4'
    if cell.startswith('Q'):
        if '/' in cell:
            hi, lo = cell.split('/')
            n = int((lo if z > 30 else hi)[1])
        elif '+r' in cell:
            n = int(cell[1]) + r
        elif '+s' in cell:
            n = int(cell[1]) + s
        else:
            n = int(cell[1])
        return q_curve(n, pl), None
    return {'L1': l1, 'L2': l2, 'L3': l3}[cell](pl), None


DTU_POLY = {  # P^6 .. P^0, bound, plateau (kPa)
    'C80': ([0.5716, -4.6396, 8.4352, 25.988, -122.52, 169.53, -0.0447], 1.5, 80),
    'C35': ([0.5307, -4.6649, 13.079, -4.2897, -41.638, 70.943, 0.0009], 1.0, 35),
    'C120': ([4.3705, -40.903, 138.85, -185.42, 4.674, 198.18, -4.0308], 1.5, 120),
    'C150': ([-0.1168, -2.087, 20.021, -42.967, -29.732, 181.71, 3.1762], 2.0, 150),
    'C200': ([-2.691, 38.506, -218.81, 639.56, -1039.8, 937.29, -194.13], 2.5, 200),
}


def dtu_curve(name, pl):
    if name == 'K1':
        return rnd(0.032 * pl + 0.102, 4)
    if name == 'K2':
        return rnd(0.072 * pl + 0.025, 4)
    c, bound, plateau = DTU_POLY[name]
    if pl >= bound:
        return rnd(plateau / 1000, 4)
    kpa = sum(c[i] * pl ** (6 - i) for i in range(7))
    return rnd(kpa / 1000, 4)


DTU_ROWS = {  # category group -> 14 types; a|b = f ? a : b
    (0, 3, 5, 10): 'C35 C35 C35 C35 C35 C80 E71 E72 C80 C35 C80 E71 C80 E71',
    (1, 2, 4): 'C80|C35 C80|C35 C35 C80|C35 C35 C80 C200 E72 C80 C80|C35 C80 C200 C80 C200',
    (6, 8): 'C120|C80 C80|C35 C35 C120|C80 C80 C120 C200 E72 C120 C120|C80 C120 C200 C120 C200',
    (7, 9, 11): 'C150|C120 C120|C80 C80 C150|C120 C120 C150 C200 E72 C150 C150|C120 C150 C200 C150 C200',
    (12,): 'K1|C150 C150|C120 C120 K1 K1 K1 K2 E72 K1 K1|C150 K1 K2 K1 K2',
    (13,): 'K1 E71 E71 E71 E71 K2 K2 E72 K2 K1 K2 K2 K2 K2',
    (14,): 'K2 K2 E71 K2 K2 K2 K2 E72 K2 K2 K2 K2 K2 K2',
    (15,): 'K2 E71 E71 E71 E71 K2 K2 E72 K2 K2 K2 K2 K2 K2',
}


def qs_dtu(pl, typ, cat, f=False):
    if cat > 15:
        return None, 10073
    if typ > 13:
        return None, 10072
    row = next(v for k, v in DTU_ROWS.items() if cat in k).split()
    cell = row[typ]
    if cell.startswith('E'):
        return None, 10071 if cell == 'E71' else 10072
    if '|' in cell:
        a, b = cell.split('|')
        cell = a if f else b
    return dtu_curve(cell, pl), None


NF_FSOL = {0: (0.003, 0.04, 3.5), 1: (0.003, 0.04, 3.5), 2: (0.01, 0.06, 1.2), 3: (0.01, 0.06, 1.2),
           4: (0.007, 0.07, 1.3), 5: (0.008, 0.08, 3.0), 6: (0.01, 0.08, 3.0)}

# alpha/qsmax by code, columns class 0-1, 2, 3, 4, 5, 6 ('-' rejected)
NF_PRESSIO = {
    0: '1.1/.09 1.0/.09 1.0/.09 1.8/.2 1.5/.17 1.6/.2',
    1: '1.25/.09 1.4/.09 1.4/.09 1.8/.2 1.5/.17 1.6/.2',
    2: '.7/.05 .6/.05 .6/.05 .5/.05 .9/.09 -',
    3: '1.25/.09 1.4/.09 1.4/.09 1.7/.17 1.4/.17 -',
    4: '1.3/.09 - - - - -',
    5: '1.5/.09 1.8/.09 1.8/.17 2.1/.2 1.6/.2 1.6/.2',
    6: '1.9/.13 2.1/.13 2.1/.2 1.7/.17 1.7/.17 -',
    7: '.6/.05 .6/.05 .6/.09 1.0/.09 .7/.09 -',
    8: '1.1/.13 1.4/.13 1.4/.13 1.0/.09 .9/.09 -',
    9: '2.0/.17 2.1/.17 2.1/.26 1.9/.2 1.6/.2 -',
    10: '1.2/.09 1.4/.09 1.4/.13 2.1/.26 1.0/.2 -',
    11: '.8/.09 1.2/.09 1.2/.09 .4/.05 .9/.09 -',
    12: '1.2/.09 .7/.09 .7/.05 .5/.05 1.0/.09 1.0/.09',
    13: '1.1/.09 1.0/.09 1.0/.13 .4/.05 1.0/.09 .9/.09',
    14: '2.7/.2 2.9/.2 2.9/.38 2.4/.32 2.4/.32 2.4/.32',
    15: '.9/.09 .8/.09 .8/.09 .4/.05 1.2/.05 1.2/.09',
    19: '3.4/.2 3.8/.2 3.8/.44 3.1/.44 3.1/.44 3.1/.5',
    20: '2.3/.11 2.1/.19 2.1/.19 2.1/.15 2.0/.3 2.0/.3',
}
NF_PRESSIO[18] = NF_PRESSIO[14]


def qs_nf(pl, em, code, cls, vibro=False):
    """(qs, alpha, fsol, qsmax, message)"""
    if cls in NF_FSOL:
        a, b, c = NF_FSOL[cls]
        if cls == 5 and code == 20:
            c = 1.3
        fsol = (a * pl + b) * (1 - math.exp(-c * pl))
    else:
        fsol = 0.0
    if code > 20:
        return None, None, fsol, None, 10071
    if code in (16, 17):
        return None, None, fsol, None, 10072
    if cls > 6:
        return None, None, fsol, None, 10073
    cell = NF_PRESSIO[code].split()[0 if cls <= 1 else cls - 1]
    if code == 20 and cls in (4, 6) and pl >= 4.5 and em >= 80:
        cell = '2.0/.35'
    if cell == '-':
        return None, None, fsol, None, 10071
    alpha, qsmax = map(float, cell.split('/'))
    qs = min(alpha * fsol, qsmax)
    if vibro and code in (12, 13, 15):
        qs *= 0.7
    return qs, alpha, fsol, qsmax, None


# ---------------------------------------------------------------- penetrometer laws
def qs_f62_penetro(qc, typ, cat, r=0, s=0, chalk=0.0):
    if typ in (3, 4, 7, 8, 9, 10) or typ > 10:
        return None, 10072
    if cat >= 8:
        return None, 10073
    col = {0: 0, 1: 0, 2: 1, 5: 2, 6: 3}[typ]
    table = [
        [0.015, 0.015, 0.015, 0.015],
        [min(qc / 75, 0.08) if r else 0.04, min(qc / 100, 0.06 if s else 0.04), min(qc / 120, 0.04), min(qc / 75, 0.08)],
        [0.08 if r else 0.04, min(qc / 100, 0.08) if s else 0.04, min(qc / 150, 0.08), 0.08],
        [qc / 200, qc / 250, qc / 300, qc / 150],
        [qc / 200, min(qc / 250, 0.04), qc / 300, qc / 150],
        [min(qc / 200, 0.12), min(qc / 300, 0.12), min(qc / 300, 0.12), min(qc / 150, 0.12)],
        [min(qc / 125, 0.04), min(qc / 125, 0.04), chalk, chalk],
        [min(qc / 80, 0.12), min(qc / 100, 0.08), chalk, chalk],
    ]
    qs = table[cat][col]
    return (0.0 if qc < 1 else qs), None


def qs_dtu_iv(qc, typ, cat, f=False):
    if cat in (8, 9) or cat >= 12:
        return None, 10073
    if typ in (5, 6, 8) or typ > 9:
        return None, 10072
    col = {0: 0, 7: 0, 9: 0, 1: 1, 2: 2, 4: 2, 3: 3}[typ]
    F = 1 if f else 0
    rows = {
        0: [(30, .015)] * 4,
        1: [(40, [.035, .08][F]), (80, [.035, .08][F]), (80, .035), (40, [.035, .08][F])],
        2: [(60, [.035, .08][F]), (120, [.035, .08][F]), (120, .035), (60, [.035, .08][F])],
        3: [([120, 60][F], .035), (150, .035), ([160, 120][F], .035), ([80, 60][F], .035)],
        6: [[(180, .08), (100, .12)][F], ([250, 200][F], .035), ([250, 200][F], .08), (100, [.08, .12][F])],
        7: [(150, [.12, .15][F]), [(300, .035), (200, .08)][F], ([300, 200][F], .12), (150, [.12, .15][F])],
        10: [(100, .035), (120, .035), (120, .035), (100, .035)],
        11: [(60, [.12, .15][F]), (80, [.08, .12][F]), (80, .12), (60, .12)],
    }
    rows[4] = rows[5] = rows[3]
    beta, cap = rows[cat][col]
    if typ == 7:
        cap *= 0.85
    return min(qc / beta, cap), None


def qs_dtu_ivbis(qc, typ, cat):
    if cat >= 12:
        return None, 10073
    if typ in (6, 11) or typ > 12:
        return None, 10072
    col = {0: 0, 9: 0, 1: 1, 2: 2, 4: 3, 7: 4, 3: 5, 5: 5, 8: 5, 10: 5, 12: 5}[typ]
    row = {0: 0, 1: 0, 2: 0, 3: 1, 4: 1, 5: 2, 6: 3, 7: 4, 8: 4, 9: 4, 10: 5, 11: 5}[cat]
    t = [[(60, .1), (160, .025), (80, .05), (45, .12), (70, .08), (40, .12)],
         [(70, .1), (200, .025), (100, .05), (55, .12), (80, .08), (50, .12)],
         [(120, .1), (330, .025), (160, .05), (90, .12), (140, .08), (80, .12)],
         [(180, .1), (500, .025), (250, .05), (140, .12), (200, .08), (120, .12)],
         [(240, .1), (660, .025), (330, .05), (180, .12), (270, .08), (160, .12)],
         [(40, .12), (160, .025), (80, .05), (45, .12), (70, .1), (40, .12)]]
    beta, cap = t[row][col]
    return min(qc / beta, cap), None


NF_PENETRO = {
    0: '.55/.09 .65/.09 .65/.09 .7/.09 .8/.2 1.4/.17 1.5/.2',
    1: '.65/.09 .8/.09 .8/.09 1.0/.09 .8/.2 1.4/.17 1.5/.2',
    2: '.35/.05 .4/.05 .4/.05 .4/.05 .25/.05 .85/.09 -',
    3: '.65/.09 .8/.09 .8/.09 1.0/.09 .75/.17 1.3/.17 -',
    4: '.7/.09 .85/.09 .85/.09 - - - -',
    5: '.75/.09 .9/.09 .9/.09 1.25/.17 .95/.2 1.5/.2 1.5/.2',
    6: '.95/.13 1.15/.13 1.15/.13 1.45/.2 .75/.17 1.6/.17 -',
    7: '.3/.05 .35/.05 .35/.05 .4/.09 .45/.09 .65/.09 -',
    8: '.55/.13 .65/.13 .65/.13 1.0/.13 .45/.09 .85/.09 -',
    9: '1.0/.17 1.2/.17 1.2/.17 1.45/.26 .85/.2 1.5/.2 -',
    10: '.6/.09 .7/.09 .7/.09 1.0/.13 .95/.26 .95/.2 -',
    11: '.4/.09 .5/.09 .5/.09 .85/.09 .2/.05 .85/.09 -',
    12: '.6/.09 .7/.09 .7/.09 .5/.05 .25/.05 .95/.09 .95/.09',
    13: '.55/.09 .65/.09 .65/.09 .7/.13 .2/.05 .95/.09 .85/.09',
    14: '1.35/.2 1.6/.2 1.6/.2 2.0/.38 1.1/.32 2.25/.32 2.25/.32',
    15: '.45/.09 .55/.09 .55/.09 .55/.05 .2/.05 1.25/.09 1.15/.09',
    19: '1.7/.2 2.05/.2 2.05/.2 2.65/.44 1.4/.44 2.9/.44 2.9/.5',
    20: '1.25/.11 1.8/.11 1.05/.15 1.55/.19 1.6/.15 1.9/.35 1.9/.35',
}
NF_PENETRO[18] = NF_PENETRO[14]


def qs_nf_penetro(qc, code, cls, vibro=False):
    c, d, e = {0: (.0018, .1, .4), 3: (.0012, .1, .15)}.get(cls, (.0015, .1, .25))
    fsol = (c * qc + d) * (1 - math.exp(-e * qc)) if 0 <= cls <= 6 else 0.0
    if code > 20:
        return None, None, fsol, None, 10071
    if code in (16, 17):
        return None, None, fsol, None, 10072
    if cls > 6:
        return None, None, fsol, None, 10073
    cell = NF_PENETRO[code].split()[cls]
    if code == 20 and cls == 4 and qc >= 20:
        cell = '1.9/.35'
    if cell == '-':
        return None, None, fsol, None, 10071
    alpha, qsmax = map(float, cell.split('/'))
    qs = min(alpha * fsol, qsmax)
    if vibro and code in (12, 13, 15):
        qs *= 0.7
    return qs, alpha, fsol, qsmax, None


# ---------------------------------------------------------------- tip factors
KP_F62 = {True: [1.4, 1.5, 1.6, 4.2, 3.7, 3.2, 1.6, 2.2, 2.6, 2.6, 2.6, 1.8, 1.8],
          False: [1.1, 1.2, 1.3, 1.0, 1.1, 1.2, 1.1, 1.4, 1.8, 1.8, 1.8, 1.1, 1.1]}


def kp_nf_max(cls, code, pl, em):
    if code > 20 or cls > 6:
        return 0.0
    if code == 20:
        if cls <= 3:
            return 1.3 if pl < 0.7 else 2.1 if pl < 2.5 else 3.5
        if cls in (4, 5):
            return 1.3 if pl < 0.7 else 2.1 if pl < 4.5 else (3.5 if em >= 80 else 2.1)
        return 3.5 if pl >= 4.5 else 2.1
    col = [0, 0, 1, 1, 2, 3, 4][cls]
    for codes, row in [((0, 1, 2, 3, 4, 16, 17, 18, 19), [1.15, 1.1, 1.45, 1.45, 1.45]), ((5,), [1.3, 1.65, 1.6, 1.6, 2.0]),
                       ((6, 7), [1.55, 3.2, 2.35, 2.1, 2.1]), ((8, 9, 10, 11), [1.35, 3.1, 2.3, 2.3, 2.3]),
                       ((12,), [1.0, 1.9, 1.4, 1.4, 1.2]), ((13, 14), [1.2, 3.1, 1.7, 2.2, 1.5]),
                       ((15,), [1.0, 1.0, 1.0, 1.0, 1.2])]:
        if code in codes:
            return row[col]


def kp_dtu(t, cat, typ):
    bored = typ in (0, 1, 5)
    if cat in (0, 3, 5, 10):
        pts = [(0, .8), (2.5, .85), (5, .9)] if bored else [(0, 1.0), (2.5, 1.3), (5, 1.4), (7.5, 1.5)]
    elif cat in (7, 9, 15):
        pts = ([(0, 1.0), (2.5, 1.4), (5, 1.8), (7.5, 2.2), (10, 2.4), (12.5, 2.5), (15, 2.6)] if bored else
               [(0, 1.0), (2.5, 2.1), (5, 2.9), (7.5, 3.5), (10, 4.0), (12.5, 4.2), (15, 4.3), (17.5, 4.35)])
    else:
        pts = [(0, 1.0), (2.5, 1.2), (5, 1.4), (7.5, 1.5), (10, 1.6)] if bored else \
            [(0, 1.0), (2.5, 1.8), (5, 2.3), (7.5, 2.6), (10, 2.7)]
    return rnd(interp([p[0] for p in pts], [p[1] for p in pts], t), 2)


def kc_nf_max(cls, code, qc):
    if code > 20 or cls > 6:
        return 0.0
    if code == 20:
        if cls in (0, 1):
            return 0.25 if qc < 2.1 else 0.65
        if cls in (2, 3):
            return 0.15 if qc < 10 else 0.3 if qc < 16 else 0.5
        if cls == 4:
            return 0.3 if qc < 3 else 0.5 if qc < 16 else 0.65
        if cls == 5:
            return 0.3 if qc < 3 else 0.5 if qc < 20 else 0.65
        return 0.0
    for codes, row in [((0, 1, 2, 3, 4, 16, 17), [.4, .3, .3, .2, .3, .3, .3]), ((5,), [.45, .3, .3, .25, .3, .3, .3]),
                       ((6, 7), [.5, .5, .5, .5, .4, .35, .35]), ((8, 9, 10, 11), [.45, .4, .4, .4, .4, .4, .4]),
                       ((12,), [.35, .3, .3, .25, .15, .15, .15]), ((13, 14), [.4, .4, .4, .4, .35, .2, .2]),
                       ((15,), [.35, .25, .25, .15, .15, .15, .15]), ((18, 19), [.45, .3, .3, .2, .3, .3, .25])]:
        if code in codes:
            return row[cls]


# ---------------------------------------------------------------- pile capacity (pressuremeter chain)
class Pile:
    def __init__(self, **kw):
        self.D = kw.get('D')
        self.L = kw.get('L')
        self.B = kw.get('B')
        self.emb = kw.get('emb', 0.0)
        self.use_emb = kw.get('use_emb', True)
        self.h0 = kw.get('h0', 0.0)
        self.typeF62 = kw.get('typeF62', 0)
        self.typeDTU = kw.get('typeDTU', 0)
        self.typeNF = kw.get('typeNF', 0)
        self.careful = kw.get('careful', False)
        self.displacement = kw.get('displacement', False)
        self.tip_on = kw.get('tip_on', False)
        self.He = kw.get('He', 0.0)
        self.shaft_red = kw.get('shaft_red', 1.0)
        self.tip_red = kw.get('tip_red', 1.0)
        self.vibro = kw.get('vibro', False)
        self.kc_table = kw.get('kc_table', 1)

    @property
    def head(self):
        return self.D - self.L

    def perimeter(self, z):
        return PI * self.B if self.head <= z <= self.D else 0.0

    def area(self):
        return PI * self.B ** 2 / 4


def gamma_rd1(code, cat, compression, test=0):
    """NF P 94-262 gamma_R;d1 defaults (pressuremeter test kind 0, penetrometer 1): (compression, traction)."""
    first = code in (0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 15)
    if test == 0:
        if first:
            pair = (1.4, 1.7) if cat == 4 else (1.15, 1.4)
        elif code == 20:
            pair = (1.15, 1.2)
        else:
            pair = (1.4, 1.7) if cat in (1, 2, 3, 6) else (2.0, 2.0)
    else:
        if first:
            pair = (1.45, 1.75) if cat == 4 else (1.18, 1.45)
        elif code == 20:
            pair = (1.15, 1.2)
        else:
            pair = (1.45, 1.75) if cat in (1, 2, 3, 6) else (2.0, 2.0)
    return pair[0] if compression else pair[1]


def law(method, pile, z, pl, em, cat, penetro=False, chalk=0.0, head_point=False):
    """qs, fsol, alpha, qsmax of one profile point."""
    if method == 3:
        q, err = (qs_f62_penetro(pl, pile.typeF62, cat, chalk=chalk) if penetro else
                  qs_f62(pl, pile.typeF62, cat, z, chalk=chalk))
        assert err is None, err
        return q, 0.0, 0.0, 0.0
    if method == 5:
        if penetro:
            q, err = qs_dtu_ivbis(pl, pile.typeDTU, cat) if pile.kc_table == 2 else qs_dtu_iv(pl, pile.typeDTU, cat, pile.careful)
        else:
            q, err = qs_dtu(pl, pile.typeDTU, cat, pile.careful)
        assert err is None, err
        return q, 0.0, 0.0, 0.0
    code = pile.typeNF
    q, alpha, fsol, qsmax, err = (qs_nf_penetro(pl, code, cat, pile.vibro) if penetro else
                                  qs_nf(pl, em, code, cat, pile.vibro))
    assert err is None, err
    dist = pile.D - pile.head if head_point else pile.D - z
    far = dist > 25 if (penetro and head_point) else dist >= 25
    if far and code in (0, 1, 4):
        q /= 2
    return q, fsol, alpha, qsmax


def friction_profile(method, pile, Z, V1, V2, CODES, imposed=(), penetro=False, chalk=0.0):
    """The profile lists and Rs (no factored lists here): returns dict."""
    z, pl, em = list(Z), list(V1), list(V2)
    head, D = pile.head, pile.D
    # (no enlarged base, no depth intervals in these fixtures)
    if method == 10 and D > 25:
        x = D - 25
        i = max(k for k in range(len(z)) if z[k] <= x)
        if x > z[i]:
            t = (x - z[i]) / (z[i + 1] - z[i])
            z.insert(i + 1, x); pl.insert(i + 1, pl[i] + t * (pl[i + 1] - pl[i])); em.insert(i + 1, em[i] + t * (em[i + 1] - em[i]))
            i += 1
        if i + 1 < len(z) and z[i + 1] > x + 0.001:
            z.insert(i + 1, x + 0.001); pl.insert(i + 1, pl[i]); em.insert(i + 1, em[i])
    n = len(z)
    qs, fs, al, qm = [0.0] * n, [0.0] * n, [0.0] * n, [0.0] * n
    for i in range(n):
        if i + 1 < n and z[i] < head < z[i + 1]:
            t = (head - z[i]) / (z[i + 1] - z[i])
            pl[i] += t * (pl[i + 1] - pl[i]); em[i] += t * (em[i + 1] - em[i]); z[i] = head
        if z[i] < head:
            continue
        if i > 0 and z[i - 1] < D < z[i]:
            t = (D - z[i - 1]) / (z[i] - z[i - 1])
            pl[i] = pl[i - 1] + t * (pl[i] - pl[i - 1]); em[i] = em[i - 1] + t * (em[i] - em[i - 1]); z[i] = D
        elif z[i] > D:
            continue
        cat = code_at(Z, CODES, z[i])
        qs[i], fs[i], al[i], qm[i] = law(method, pile, z[i], pl[i], em[i], cat, penetro, chalk)
    if method == 10:
        i = 0
        while i + 1 < len(z):
            p0, p1, cap = al[i] * fs[i], al[i + 1] * fs[i + 1], qm[i]
            if p0 < cap <= p1:
                t = (cap - p0) / (p1 - p0)
                zc = z[i] + t * (z[i + 1] - z[i])
                if z[i] < zc < z[i + 1]:
                    z.insert(i + 1, zc); qs.insert(i + 1, cap); fs.insert(i + 1, fs[i] + t * (fs[i + 1] - fs[i]))
                    al.insert(i + 1, al[i]); qm.insert(i + 1, cap)
                    pl.insert(i + 1, pl[i] + t * (pl[i + 1] - pl[i])); em.insert(i + 1, em[i] + t * (em[i + 1] - em[i]))
                    i += 1
            i += 1
    extended = False
    if z[0] > head:
        cat = code_at(Z, CODES, z[0])
        q, f, a, m = law(method, pile, z[0], pl[0], em[0], cat, penetro, chalk, head_point=True)
        z.insert(0, head); qs.insert(0, q); fs.insert(0, f); al.insert(0, a); qm.insert(0, m)
        extended = True
    # stepped profile
    sz, sq = list(z), list(qs)
    for (top, bottom, q_kpa) in imposed:
        q = q_kpa / 1000
        qtop = interp(sz, sq, top)
        below = [k for k in range(len(sz)) if sz[k] > bottom]
        if penetro:
            # between the last point at or above the bottom (after the top points) and the first below
            pts = [(x, y) for x, y in zip(sz, sq) if x < top] + [(top, qtop), (top + 0.001, q)] + \
                  [(x, y) for x, y in zip(sz, sq) if top <= x <= bottom]
            last = max([p for p in pts if p[0] <= bottom], key=lambda p: p[0])
            qbelow = last[1] + (sq[below[0]] - last[1]) * (bottom - last[0]) / (sz[below[0]] - last[0])
        else:
            qbelow = sq[below[0]]
        nz = [x for x in sz if x < top] + [top, top + 0.001, bottom, bottom + 0.001] + [x for x in sz if x > bottom]
        nq = [y for x, y in zip(sz, sq) if x < top] + [qtop, q, q, qbelow] + [y for x, y in zip(sz, sq) if x > bottom]
        sz, sq = nz, nq
    if pile.h0 > 0:
        z0 = head + pile.h0
        q0 = interp(sz, sq, z0)
        k = next(j for j in range(len(sz)) if sz[j] > z0)
        sq = [0.0 if x <= z0 else y for x, y in zip(sz, sq)]
        sz = sz[:k] + [z0, z0 + 0.001] + sz[k:]
        sq = sq[:k] + [0.0, q0] + sq[k:]
    a = head + pile.h0
    length = pile.L - pile.h0
    rs = length * mean(sz, sq, a, D, pile.perimeter)
    code_toe = pile.typeNF
    test = 1 if penetro else 0
    sqc = [q / gamma_rd1(code_toe, code_at(Z, CODES, x), True, test) for x, q in zip(sz, sq)]
    sqt = [q / gamma_rd1(code_toe, code_at(Z, CODES, x), False, test) for x, q in zip(sz, sq)]
    rsc = length * mean(sz, sqc, a, D, pile.perimeter)
    rst = length * mean(sz, sqt, a, D, pile.perimeter)
    if method == 5 and pile.typeDTU in (10, 11):
        rs *= 1.2
    elif method == 5 and pile.typeDTU in (12, 13):
        rs *= 1.5
    elif method == 3:
        rs *= pile.shaft_red
    return dict(z=z, qs=qs, fsol=fs, alpha=al, qsmax=qm, sz=sz, sq=sq, rs=rs, rsc=rsc, rst=rst, extended=extended)


NF_FACTORS = dict(rd2c=1.1, rd2t=1.1, b=(1.1, 1.0, 1.1), s=(1.1, 1.0, 1.1), st=(1.15, 1.05, 1.15),
                  cr=(0.9, 1.1), crt=(1.1, 1.5))


def finish(method, pile, rb, rs, rsc, rst, code, cat_toe, traction_by_type=True):
    out = {}
    out['Qu'] = rs + rb
    out['Qc'] = 0.7 * rs + (0.7 if pile.displacement else 0.5) * rb
    if method == 3:
        out['fund'], out['acc'], out['car'], out['qp'] = out['Qu'] / 1.4, out['Qu'] / 1.2, out['Qc'] / 1.1, out['Qc'] / 1.4
    elif method == 5:
        out['fund'], out['acc'], out['car'], out['qp'] = 0.75 * rs + 0.5 * rb, 0.0, 0.0, 0.5 * rs + 0.33 * rb
    if traction_by_type and 11 <= pile.typeF62 <= 13:
        out['tr'] = (-rs / 1.4, -rs / 1.2, -0.7 * rs / 1.1, -0.7 * rs / 1.4)
    else:
        out['tr'] = (-rs / 1.4, -rs / 1.3, -0.7 * rs / 1.4, 0.0)
    f = NF_FACTORS
    g1 = gamma_rd1(code, cat_toe, True, 0 if traction_by_type else 1)
    out['rbk'] = 0.0 if (16 <= code <= 19 and not pile.tip_on) else rb / (g1 * f['rd2c'])
    out['rsk'] = rsc / f['rd2c']
    out['rstk'] = rst / f['rd2t']
    out['rcd'] = [out['rbk'] / gb + out['rsk'] / gs for gb, gs in zip(f['b'], f['s'])]
    out['rtd'] = [out['rstk'] / g for g in f['st']]
    out['rccrk'] = 0.7 * out['rsk'] + (0.7 if pile.displacement else 0.5) * out['rbk']
    out['rtcrk'] = 0.7 * out['rstk']
    out['rccrd'] = [out['rccrk'] / g for g in f['cr']]
    out['rtcrd'] = [out['rtcrk'] / g for g in f['crt']]
    if method == 10:
        out['fund'], out['acc'], out['seism'] = out['rcd']
        out['car'], out['qp'] = out['rccrd']
    return out


def traction_limit(pile, z, qs, rs, cone=None):
    """cone = (phi, gamma', c, cohesive) when the NF P 94-262 soil-cone limit applies."""
    lim = rs
    cmin = cdepth = None
    count = 0
    if cone is not None:
        phi, gam, c, _ = cone
        t = math.tan(phi * PI / 180)
        for i in range(len(z) - 1):
            z0, z1 = max(z[i], pile.head), min(z[i + 1], pile.D)
            if not z[i + 1] > z[i] or z1 < z0:
                continue
            k = 0
            while True:
                x = z0 + k * 0.001
                if x > z1 + 1e-9:
                    break
                q = 1000 * (qs[i] + (qs[i + 1] - qs[i]) * (x - z[i]) / (z[i + 1] - z[i]))
                h, l = x - pile.head, pile.D - x
                R = PI * t * t * gam * h ** 3 / 3 + PI * pile.B * q * l + PI * h * h * c * t
                count += 1
                if cmin is None or R < cmin:
                    cmin, cdepth = R, x
                k += 1
        if cmin < 1000 * lim:
            lim = cmin / 1000
    cohesive = cone[3] if cone is not None else True
    ramp = min(3.0, (2 if cohesive else 4) * pile.B)

    def w(x):
        p = pile.perimeter(x)
        if pile.head <= x <= pile.head + ramp:
            p *= (x - pile.head) / ramp
        return p
    rsr = (pile.L - pile.h0) * mean(z, qs, pile.head + pile.h0, pile.D, w, fine=True)
    if rsr < lim:
        lim = rsr
    return dict(limit=lim, cone_min=cmin, cone_depth=cdepth, cone_count=count, rupture=rsr)


# ---------------------------------------------------------------- c-phi (DTU 13.2)
ANGLES = [0, 5, 10, 15, 20, 25, 30, 35, 40, 45]
NC = [7.0, 9.6, 13.8, 20.6, 32, 54, 97, 190, 421, 1095]
NQ = [1.0, 1.8, 3.4, 6.5, 13, 26, 57, 134, 355, 1096]
NC0 = [5.14, 6.5, 8.5, 11, 15, 21, 30, 46, 75, 135]


def qs_max_trad(typ, cat, f=False):
    col = {0: 0, 3: 0, 7: 0, 9: 0, 1: 1, 2: 2, 4: 2, 5: 3, 8: 3, 10: 3, 12: 3, 6: 4, 11: 4, 13: 4}[typ]
    if cat == 0:
        row = [.015, .015, .015, .035, None]
    elif cat in (1, 2):
        row = [.08 if f else .035, .08 if f else .035, .035, .08, .12]
    elif cat in (3, 4, 5, 10):
        row = [.035, .035, .035, .08, None]
    elif cat == 6:
        row = [.12 if f else .08, .08 if f else .035, .08, .12, .2]
    elif cat in (7, 11):
        row = [.15 if f else .12, .12 if f else .08, .12, .15, .2]
    else:
        return None
    v = row[col]
    return None if v is None else (0.85 * v if typ == 7 else v)


def qs_trad(c, nature, typ, cat, f=False):
    qmax = qs_max_trad(typ, cat, f)
    if nature in (1, 3):
        beta = {0: .7, 3: .7, 9: .7, 1: .5, 2: .5, 4: .5, 7: .6, 5: 1.0, 8: 1.0, 10: 1.0, 12: 1.0, 6: 1.5, 11: 1.5, 13: 1.5}[typ]
        return min(beta * c / 1000, qmax)
    return qmax
