"""Reference computation of a single pile under vertical load (elastic continuum, yielding
elements) in double precision, written from the method's formulas: elements, influence factors
by the closed-form integrals, layer correction, pile shortening, incremental solution.  Used to
work out the expected values of the engine's tests.  Optionally rounds the influence factors'
evaluation to single precision to show how much precision the closed forms lose."""
import math
import struct


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


class Real:
    """Arithmetic in float64, or emulated float32 when single is set (each operation rounded)."""

    def __init__(self, single):
        self.single = single

    def r(self, x):
        return f32(x) if self.single else x


def G(nu, c, z, r2):
    u = z - c
    v = z + c
    R1 = math.sqrt(r2 + u * u)
    R2 = math.sqrt(r2 + v * v)
    return (u / R1 - 4 * (1 - nu) * math.log(u + R1) + 8 * (1 - nu) ** 2 * math.log(v + R2)
            + (2 * z * z * v / r2 - 4 * z - (3 - 4 * nu) * v) / R2 + (2 * z * r2 - 2 * z * z * v ** 3 / r2) / R2 ** 3)


def Phi(nu, rho, J, a, t, s, c, z):
    x = rho - J
    r2 = rho * rho - 2 * rho * J + a * a
    R1 = math.sqrt(r2 + t * t)
    R2 = math.sqrt(r2 + s * s)
    U = t * t + a * a - J * J
    O = s * s + a * a - J * J
    return ((3 - 4 * nu) * (R1 + J * math.log(x + R1)) + (5 - 12 * nu + 8 * nu * nu) * (R2 + J * math.log(x + R2))
            + t * t * (rho * J - t * t - a * a) / (U * R1)
            + ((3 - 4 * nu) * s * s - 2 * c * z) * (rho * J - s * s - a * a) / (O * R2)
            + 6 * c * z * s * s * (J * x * (2 * x * x + 3 * O) / (3 * O * O * R2 ** 3) - 1 / (3 * R2 ** 3)))


# Smallest relative distance met between a trial stress and a yield threshold: a single-precision
# engine takes the same decisions only when it stays well above the rounding of the factors.
MARGIN = [float('inf')]

COS = [math.cos((2 * k - 1) * math.pi / 100) for k in range(1, 51)]


def shaft_factor(nu, top, bot, b, z, a):
    s = 0.0
    for cs in COS:
        r2 = a * a + b * b - 2 * a * b * cs
        s += G(nu, bot, z, r2) - G(nu, top, z, r2)
    return b * (1 + nu) / (1 - nu) / 200 * s


def ring_factor(nu, c, ra, rb, z, a):
    t = 0.01 if z == c else z - c
    s = z + c
    tot = 0.0
    for cs in COS:
        J = a * cs
        tot += Phi(nu, ra, J, a, t, s, c, z) - Phi(nu, rb, J, a, t, s, c, z)
    return (1 + nu) / (1 - nu) / 200 * tot


def elements(L, Db, NB, sections):
    """sections: list of (length, diameter, modulus, area).  Returns element dicts."""
    els = []
    zb = []
    d = 0.0
    for (l, D, E, A) in sections:
        d += l
        zb.append(d)
    for i, (l, D, E, A) in enumerate(sections):
        els.append(dict(kind='shaft', sec=i, S=math.pi * D * l, z=zb[i] - l / 2, a=D / 2,
                        top=zb[i] - l, bot=zb[i], b=D / 2))
    if NB > 0:
        w = Db / (2 * NB)
        for k in range(1, NB + 1):
            els.append(dict(kind='base', S=math.pi * ((k * w) ** 2 - ((k - 1) * w) ** 2), z=L, a=(k - 0.5) * w,
                            c=L, ra=k * w, rb=(k - 1) * w))
    for i in range(1, len(sections)):
        Du, Dl = sections[i - 1][1], sections[i][1]
        if abs(Dl - Du) >= 0.02 * Dl:
            els.append(dict(kind='step', above=i, S=abs(math.pi * ((Du / 2) ** 2 - (Dl / 2) ** 2)), z=zb[i - 1],
                            a=(Du + Dl) / 4, c=zb[i - 1], ra=Du / 2, rb=Dl / 2))
    return els, zb


def factors(nu, els, H):
    n = len(els)
    f1 = [[0.0] * n for _ in range(n)]
    f2 = [[0.0] * n for _ in range(n)]
    for i, fe in enumerate(els):
        for j, le in enumerate(els):
            if le['kind'] == 'shaft':
                f1[i][j] = shaft_factor(nu, le['top'], le['bot'], le['b'], fe['z'], fe['a'])
                f2[i][j] = shaft_factor(nu, le['top'], le['bot'], le['b'], H, fe['a'])
            else:
                f1[i][j] = ring_factor(nu, le['c'], le['ra'], le['rb'], fe['z'], fe['a'])
                f2[i][j] = ring_factor(nu, le['c'], le['ra'], le['rb'], H, fe['a'])
    return f1, f2


def shortening(sections, els, zb):
    n = len(els)
    ns = len(sections)

    def wload(k, e):
        if e['kind'] == 'shaft':
            j = e['sec']
            return 1.0 if j > k else (0.5 if j == k else 0.0)
        if e['kind'] == 'base':
            return 1.0
        return 1.0 if e['c'] >= zb[k] else 0.0

    def wdisp(e, k):
        if e['kind'] == 'shaft':
            i = e['sec']
            return 1.0 if k > i else (0.5 if k == i else 0.0)
        if e['kind'] == 'base':
            return 0.0
        return 1.0 if zb[k] > e['c'] else 0.0

    C = [[0.0] * n for _ in range(n)]
    for i in range(n):
        for j in range(n):
            C[i][j] = sum(wdisp(els[i], k) * wload(k, els[j]) * els[j]['S'] * sections[k][0]
                          / (sections[k][2] * sections[k][3]) for k in range(ns))
    return C


def solve(A):
    """Gaussian elimination with partial pivoting on an augmented list of rows."""
    n = len(A)
    A = [row[:] for row in A]
    for k in range(n - 1):
        p = max(range(k, n), key=lambda i: (abs(A[i][k]), -i))
        if abs(A[p][k]) <= 1e-12:
            return None
        A[k], A[p] = A[p], A[k]
        for i in range(k + 1, n):
            m = A[i][k] / A[k][k]
            for j in range(k, n + 1):
                A[i][j] -= m * A[k][j]
    if abs(A[n - 1][n - 1]) < 1e-6:
        return None
    x = [0.0] * n
    for i in range(n - 1, -1, -1):
        x[i] = (A[i][n] - sum(A[i][j] * x[j] for j in range(i + 1, n))) / A[i][i]
    return x


def sequence(sections, els, zb, I, C, increments, log):
    """Runs one load sequence; log receives dicts per increment.  Returns False when the load
    reached an ultimate load."""
    n = len(els)
    Qc = sum(e['TAc'] * e['S'] for e in els)
    Qt = sum(e['TAt'] * e['S'] for e in els)
    tau = [0.0] * n
    delta = [0.0] * n
    rho = 0.0
    P = 0.0
    skipped = 0.0  # loads of ill-conditioned increments, carried into the next solution
    for inc in increments:
        P += inc
        dP = inc + skipped
        if P >= Qc or P <= -Qt:
            log.append(dict(too_high=True, P=P))
            return False
        state = [0] * n
        p = 0
        too_many = False
        while True:
            p += 1
            A = []
            for i in range(n):
                if state[i] == 0:
                    A.append([I[i][j] - C[i][j] for j in range(n)] + [-1.0, 0.0])
                else:
                    row = [0.0] * (n + 2)
                    row[i] = 1.0
                    row[n + 1] = (els[i]['TAc'] - tau[i]) if state[i] > 0 else (-els[i]['TAt'] - tau[i])
                    A.append(row)
            A.append([e['S'] for e in els] + [0.0, dP])
            x = solve(A)
            if x is None:
                log.append(dict(ill=True, P=P))
                skipped = dP
                break
            trial = [tau[i] + x[i] for i in range(n)]
            for i in range(n):
                if state[i] != 0:
                    continue  # a yielded element sits on its limit, 0.1 % below the threshold
                for lim in (1.001 * els[i]['TAc'], -1.001 * els[i]['TAt']):
                    if lim != 0:
                        MARGIN[0] = min(MARGIN[0], abs(trial[i] - lim) / abs(lim))
            changed = False
            for i in range(n):
                if trial[i] >= 1.001 * els[i]['TAc'] or trial[i] <= -1.001 * els[i]['TAt']:
                    if state[i] == 0:  # the side of the limit reached, kept (at a limit of 0 the stress is 0)
                        state[i] = 1 if trial[i] >= 1.001 * els[i]['TAc'] else -1
                    changed = True
            if p > n + 1:
                too_many = True
                break
            if not changed:
                break
        if x is None:
            continue
        skipped = 0.0
        dd = [x[n] + sum(C[i][j] * x[j] for j in range(n)) for i in range(n)]
        tau = trial
        delta = [delta[i] + dd[i] for i in range(n)]
        l1, D1, E1, A1 = sections[0]
        rho += dd[0] + (2 * dP - x[0] * els[0]['S']) * 0.25 * l1 / (E1 * A1)
        T = P
        axial = [(0.0, T)]
        for k in range(len(sections)):
            T -= tau[k] * els[k]['S']
            for m, e in enumerate(els):
                if e['kind'] == 'step' and e['above'] == k + 1:
                    T -= tau[m] * e['S']
            axial.append((zb[k], T))
        log.append(dict(P=P, dP=dP, tau=tau[:], delta=delta[:], rho=rho, axial=axial, passes=p,
                        too_many=too_many, yielded=[s for s in state]))
    return True


def run_case(case):
    """case: dict(L, Db, nu, NB, sections, Es (list per element), Eb, H, subcases=[(TAc list, TAt list,
    [increments lists])])"""
    els, zb = elements(case['L'], case['Db'], case['NB'], case['sections'])
    for e, es in zip(els, case['Es']):
        e['Es'] = es
    f1, f2 = factors(case['nu'], els, case['H'])
    n = len(els)
    I = [[f2[i][j] / case['Eb'] + (f1[i][j] - f2[i][j]) / ((els[i]['Es'] + els[j]['Es']) / 2) for j in range(n)]
         for i in range(n)]
    C = shortening(case['sections'], els, zb)
    out = dict(els=els, zb=zb, f1=f1, f2=f2, I=I, C=C, subcases=[])
    for (tac, tat, seqs) in case['subcases']:
        for e, a, b in zip(els, tac, tat):
            e['TAc'] = a
            e['TAt'] = b
        Qc = sum(e['TAc'] * e['S'] for e in els)
        Qt = sum(e['TAt'] * e['S'] for e in els)
        logs = []
        for incs in seqs:
            log = []
            ok = sequence(case['sections'], els, zb, I, C, incs, log)
            logs.append(log)
            if not ok:
                break
        out['subcases'].append(dict(Qc=Qc, Qt=Qt, logs=logs))
    return out
