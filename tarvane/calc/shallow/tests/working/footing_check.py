"""Second, separate working of the pressuremeter bearing capacity of footings (Fascicule 62, DTU 13.2,
NF P 94-261 with its eccentricity, sliding and seismic checks), written from the method descriptions
without reference.py. Run: python3 footing_check.py; it prints every value the tests of
FootingCheckTest.cpp compare with."""
import math
import sys

PI = 3.141592653589793
RAD = PI / 180.0


# ---- depth profiles: polyline through the points, extended down by the last value, extrapolated above
def profile_mean(z, v, a, b, log=False):
    """Mean over [a, b]; returns (mean, top_extrapolated, top_value)."""
    n = len(z)
    if a >= b or n <= 0 or a > z[-1]:
        return 0.0, False, None
    w = [math.log10(x) for x in v] if log else list(v)

    def at(d):
        if d <= z[0]:
            return w[0] + (w[1] - w[0]) * (d - z[0]) / (z[1] - z[0])
        if d >= z[-1]:
            return w[-1]
        for k in range(1, n):
            if d <= z[k]:
                return w[k - 1] + (w[k] - w[k - 1]) * (d - z[k - 1]) / (z[k] - z[k - 1])

    top = a < z[0]
    va = at(a)
    if a < z[0] and b < z[0]:
        return va, True, (10 ** va if log else va)
    pts = [(a, va)] + [(z[k], w[k]) for k in range(n) if a < z[k] < b] + [(b, at(b))]
    s = sum((pts[k][0] - pts[k - 1][0]) * (pts[k][1] + pts[k - 1][1]) / 2 for k in range(1, len(pts)))
    return s / (b - a), top, ((10 ** va if log else va) if top else None)


def interp(z, v, d):
    """Value of the profile at d inside it (first value above the first point)."""
    if d <= z[0]:
        return v[0]
    for k in range(1, len(z)):
        if d <= z[k]:
            return v[k - 1] + (v[k] - v[k - 1]) * (d - z[k - 1]) / (z[k] - z[k - 1])
    raise ValueError('below the sounding')


# ---- loads (magnitude input)
def resultant(F, delta, eB, eL):
    V = F * math.cos(delta * RAD)
    H = F * math.sin(delta * RAD)
    return V, H


# ---- areas and contact pressures
def area(shape, B, L):
    return {0: B * B, 1: B * L, 2: PI * B * B / 4, 3: B}[shape]


CIRCLE = [(0.25, 2.0), (0.30, 2.2), (0.35, 2.43), (0.40, 2.7), (0.45, 3.1), (0.50, 3.55), (0.55, 4.22),
          (0.60, 4.92), (0.65, 5.9), (0.70, 7.2), (0.75, 9.2), (0.80, 13.0), (0.90, 80.0)]


def circle_k(r):
    if r >= 0.9:
        return 80.0
    for (r0, k0), (r1, k1) in zip(CIRCLE, CIRCLE[1:]):
        if r <= r1:
            return k0 + (k1 - k0) * (r - r0) / (r1 - r0)


def contact(shape, B, L, e, V):
    """qref, qmin, qmax (kPa), lift-off, compressed width. A circle: linear law 1 +- 8e/B up to its
    kern B/8 (section modulus pi B^3 / 32), then lift-off with the tabulated maximum."""
    A = area(shape, B, L)
    e = abs(e)
    q = V / A
    lift, width = False, B
    if shape == 2:
        if e <= B / 8:
            qmin, qmax = (1 - 8 * e / B) * q, (1 + 8 * e / B) * q
        else:
            qmin, qmax, lift = 0.0, q * circle_k(e / (B / 2)), True
    else:
        qmin, qmax = (1 - 6 * e / B) * q, (1 + 6 * e / B) * q
        if qmin < 0:
            b2 = B - 2 * e
            ar = b2 * B if shape == 0 else b2 * L if shape == 1 else b2
            qmax, qmin, lift, width = 4 * V / (3 * ar), 0.0, True, 1.5 * b2
    return (3 * qmax + qmin) / 4, qmin, qmax, lift, width


def effective_area(shape, B, L, eB, eL):
    eB, eL = abs(eB), abs(eL)
    A = area(shape, B, L)
    if shape == 0:
        return A, B * B * (1 - 2 * eB / B) * (1 - 2 * eL / B), B - 2 * eB, B - 2 * eL
    if shape == 1:
        return A, B * L * (1 - 2 * eB / B) * (1 - 2 * eL / L), B - 2 * eB, L - 2 * eL
    if shape == 2:
        f = eB / (B / 2)
        return A, A * 2 / PI * (math.acos(f) - f * math.sqrt(1 - f * f)), B, B
    return A, B - 2 * eB, B - 2 * eB, 1.0


def biaxial_method0(shape, V, B, L, eB, eL):
    A, Ap, Bp, Lp = effective_area(shape, B, L, eB, eL)
    qref = V / A if shape == 2 else V / Ap
    return qref, A, Ap, Bp, Lp


# ---- biaxial contact pressures, corner zone: the lifted corner triangle has legs u B and w L
def neutral_axis(X, Y):
    """(w, u) solving G1 = G2 = 0 by a damped Newton step from several starting points."""
    a, b = 4 * X, 4 * Y

    def eqs(u, w):
        K = 3 * (u + w - 2 * u * w) + u * u * w * w
        return 2 * w - (2 - u) * u * u * w * w - a * K, 2 * u - (2 - w) * w * w * u * u - b * K
    for u, w in [(0.5, 0.5), (0.9, 0.3), (0.3, 0.9), (0.95, 0.6), (0.6, 0.95), (0.2, 0.2), (0.99, 0.99)]:
        for _ in range(100):
            g1, g2 = eqs(u, w)
            h = 1e-7  # numerical partial derivatives
            g1u = (eqs(u + h, w)[0] - eqs(u - h, w)[0]) / (2 * h)
            g1w = (eqs(u, w + h)[0] - eqs(u, w - h)[0]) / (2 * h)
            g2u = (eqs(u + h, w)[1] - eqs(u - h, w)[1]) / (2 * h)
            g2w = (eqs(u, w + h)[1] - eqs(u, w - h)[1]) / (2 * h)
            det = g1u * g2w - g1w * g2u
            if det == 0:
                break
            du, dw = (-g1 * g2w + g1w * g2) / det, (-g1u * g2 + g1 * g2u) / det
            t = 1.0
            while t > 1e-6 and not (0 < u + t * du <= 1 and 0 < w + t * dw <= 1):
                t /= 2
            if t <= 1e-6:
                break
            u, w = u + t * du, w + t * dw
            if abs(t * du) < 1e-13 and abs(t * dw) < 1e-13:
                break
        g1, g2 = eqs(u, w)
        if abs(g1) < 1e-10 and abs(g2) < 1e-10 and u > 1e-6 and w > 1e-6:
            return w, u
    return -1.0, -1.0


def corner_zone(V, B, L, eB, eL):
    """qmax and A' of the corner zone (r1 = smaller relative eccentricity)."""
    r1, r2 = sorted([abs(eB) / B, abs(eL) / L])
    w, u = neutral_axis(r1, r2)
    qmax = 6 * (u + w - u * w) * V / ((u * u * w * w + 3 * u - 6 * u * w + 3 * w) * B * L)
    return w, u, qmax, B * L * (1 - u * w / 2)


def plate(ex, ey, n=400):
    """Cross-check: the no-tension plane pressure on the unit square under a unit load at (ex, ey),
    integrated cell by cell; returns (qmax, compressed area)."""
    cells = [((i + 0.5) / n - 0.5, (j + 0.5) / n - 0.5) for i in range(n) for j in range(n)]

    def moments(p):
        F = Mx = My = 0.0
        for x, y in cells:
            q = p[0] + p[1] * x + p[2] * y
            if q > 0:
                F, Mx, My = F + q, Mx + q * x, My + q * y
        return [F / n / n - 1, Mx / n / n - ex, My / n / n - ey]
    p = [1.0, 12 * ex, 12 * ey]
    for _ in range(40):
        r = moments(p)
        if max(abs(t) for t in r) < 1e-11:
            break
        J = []
        for k in range(3):
            q = list(p)
            q[k] += 1e-6
            J.append([(x - y) / 1e-6 for x, y in zip(moments(q), r)])
        J = [list(col) for col in zip(*J)]
        det = lambda m: (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
                         + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]))
        D = det(J)
        d = []
        for k in range(3):
            m = [row[:] for row in J]
            for q in range(3):
                m[q][k] = -r[q]
            d.append(det(m) / D)
        p = [x + y for x, y in zip(p, d)]
    qmax = max(p[0] + p[1] * x + p[2] * y for x in (-.5, .5) for y in (-.5, .5))
    return qmax, sum(1 for x, y in cells if p[0] + p[1] * x + p[2] * y > 0) / n / n


def eccentricity_ratio(sit, shape, B, L, eB, eL):
    c = 1 - 2 * abs(eB) / B
    ratio = (1 - 2 * abs(eL) / B) * c if shape == 0 else (1 - 2 * abs(eL) / L) * c if shape == 1 else c
    if shape == 2:
        lim = 0.75 if sit in (0, 1) else 0.5625 if sit == 2 else 0.075
    else:
        lim = 2 / 3 if sit in (0, 1) else 0.5 if sit == 2 else 1 / 15
    return ratio, ratio >= lim


# ---- Fascicule 62
def overburden(h, gamma, D, nappe, zw):
    q = h * gamma
    if nappe:
        zw = max(D - h, zw)
        if D > zw:
            q -= (D - zw) * 10.0
    return q / 1000


def ple_star(z, pl, D, span, limit=None):
    bot = D + span if limit is None else min(D + span, limit)
    assert bot <= z[-1]
    m, top, tv = profile_mean(z, pl, D, bot, log=True)
    return 10 ** m


def embedment(z, pl, ple, D, h, d0=0.0):
    zt = max(0.0, D - h + d0)
    de = (D - zt) * profile_mean(z, pl, zt, D)[0] / ple if D > zt else 0.0
    return min(de, h)


F62_F = [0.25, 0.35, 0.5, 0.35, 0.5, 0.8, 0.27, 0.27]
F62_E = [0.8, 0.8, 0.8, 1.0, 1.0, 1.0, 1.3, 1.0]


def kp_f62(shape, cat, De, Bp, L):
    r = Bp / L if shape == 1 else 0.0 if shape == 3 else 1.0
    return F62_E[cat] * (1 + F62_F[cat] * (0.6 + 0.4 * r) * De / Bp)


def idb_f62(De, shape, Bp, B, L, delta, reduction, beta, d, eB, cat):
    if Bp < B and eB > 0:
        d += B - eB
    if cat in (3, 4, 5):
        C = max(0.0, 1 - d / Bp * 0.125)
        t = math.tan(beta * 3.14159 / 180)
        bp = 45 * (1 - math.sqrt(1 - 0.9 * t * (2 - t) * C * C))
        db = bp + delta if delta >= 0 else abs(bp - abs(delta))
        E = math.exp(-De / Bp)

        def F(x):
            f = (1 - x / 90) ** 2 * (1 - E)
            if 1 - x / 45 > 0:
                f += (1 - x / 45) ** 2 * E
            return f
        return min(F(abs(delta)), F(db))
    idl = (1 - abs(delta) / 90) ** 2
    if not reduction:
        return idl
    r = Bp / L if shape == 1 else 1.0
    k = max(0.6, 1 - 0.4 * r)
    X = max(0.0, 1 - d / (8 * Bp * k))
    ib = 1 - X * X * k * beta / 180
    return idl * ib if delta >= 0 else max(ib, idl)


def allowable(qu, state, q0, i):
    return q0 + (qu - q0) * i / 3 if state == 0 else q0 + (qu - q0) * i * 0.5


# ---- DTU 13.2
DTU = {
    'A': ([0.7998, 0.2116, 0.0064, -0.1394, 0.1309, -0.0427], [0.7999, 0.5615, -1.2039, 1.9612, -1.3915, 0.3413]),
    'B': ([0.8001, 0.2545, 0.9973, -2.0545, 1.4982, -0.384], [0.7999, 0.6938, -0.0494, -0.7745, 0.7515, -0.2133]),
    'C': ([0.7999, 1.092, -0.2252, -0.7164, 0.7321, -0.2133], [0.8001, 1.8019, -1.9503, 1.4473, -0.5624, 0.0853]),
}


def kp_dtu(shape, cat, h, B, L):
    s, q = DTU['A' if cat <= 2 else 'B' if cat <= 5 else 'C']
    t = min(max(h / B, 0.0), 1.5)
    ks = sum(c * t ** k for k, c in enumerate(s))
    kq = sum(c * t ** k for k, c in enumerate(q))
    return (1 - B / L) * ks + B / L * kq if shape == 1 else ks if shape == 3 else kq


def ple_dtu(z, pl, D, Bp):
    z0, z1 = D, D + 1.5 * Bp
    cands = [interp(z, pl, z0)] + [pl[k] for k in range(len(z)) if z0 <= z[k] <= z1] + [interp(z, pl, z1)]
    m = min(cands)
    cap = 1.5 * m
    zc, vc = [], []
    for k in range(len(z)):
        if k and (pl[k - 1] - cap) * (pl[k] - cap) < 0:
            zc.append(z[k - 1] + (cap - pl[k - 1]) * (z[k] - z[k - 1]) / (pl[k] - pl[k - 1]))
            vc.append(cap)
        zc.append(z[k])
        vc.append(min(pl[k], cap))
    return profile_mean(zc, vc, z0, z1)[0], m


def idelta_dtu(delta, h, B, cat):
    if delta == 0:
        return 1.0
    a = 1 - abs(delta) / 90
    if cat in (3, 4, 5):
        E = math.exp(-h / B)
        f = a * a * (1 - E)
        if 1 - abs(delta) / 45 > 0:
            f += (1 - abs(delta) / 45) ** 2 * E
        return f
    return a * a


# ---- NF P 94-261
def hr_span(sit, shape, B, L, eB, eL):
    hr = 1.5 * B
    if sit <= 2:
        return hr
    a = 1 - 2 * abs(eB) / B
    if shape == 0 and (1 - 2 * abs(eL) / B) * a < 0.5:
        hr = min(1.5 * B, 3 * B - 6 * abs(eB), 3 * B - 6 * abs(eL))
    elif shape == 1 and a * (1 - 2 * abs(eL) / L) < 0.5:
        hr = min(1.5 * B, 3 * B - 6 * abs(eB), 3 * L - 6 * abs(eL))
    elif shape == 2 and a < 0.5625:
        hr = (8 * B - 16 * abs(eB)) / 3
    elif shape == 3 and a < 0.5:
        hr = 3 * B - 6 * abs(eB)
    return hr


KP261 = {0: (0.8, 0.2, 0.02, 1.3, 0.3, 0.02, 1.5), 1: (1.0, 0.3, 0.05, 2, 0.22, 0.18, 5),
         2: (0.8, 0.28, 0.22, 2.8, 0.35, 0.31, 3), 3: (0.8, 0.2, 0.2, 3, 0.2, 0.3, 3)}


def kp_261(cls, shape, De, B, L):
    kp0, a_s, b_s, c_s, a_q, b_q, c_q = KP261[cls]
    x = De / B
    ks = kp0 + (a_s + b_s * x) * (1 - math.exp(-c_s * x))
    kq = kp0 + (a_q + b_q * x) * (1 - math.exp(-c_q * x))
    return ((1 - B / L) * ks + B / L * kq if shape == 1 else ks if shape == 3 else kq), kp0


def factors_261(De, B, L, delta, dB, dL, slope, beta, d, shape, option, c, phi, gamma):
    """(i_delta, i_delta_f, i_delta_c, i_beta, i_beta_c, i_beta_f, i_delta_beta)"""
    def blend(coh, fr):
        if phi == 0:
            return coh
        if c == 0:
            return fr
        W = 1 - math.exp(-0.6 * c / (gamma * B * math.tan(phi * RAD)))
        return fr + (coh - fr) * W
    r = abs(delta) / 90
    ic = (1 - r) ** 2
    E = math.exp(-De / B)
    i_f = (1 - r) ** 2 - (2 - 3 * r) * r * E
    if abs(delta) > 45:
        i_f = ic * (1 - E)
    idl = blend(ic, i_f)
    if not slope:
        return idl, i_f, ic, 1.0, None, None, idl
    width, ang = B, dB
    if shape in (0, 1) and option == 1:
        width, ang = L, dL
    elif shape == 3:
        ang = delta
    t = math.tan(beta * RAD)
    B8 = 8 * width
    ibc = 1 - (1 - d / B8) ** 2 * beta / 180 if B8 > d else 1.0
    s = De / t + d
    ibf = 1 - 0.9 * t * (2 - t) * (1 - s / B8) ** 2 if B8 > s else 1.0
    ib = blend(ibc, ibf)
    idb = ib * idl if ang >= 0 else min(ib / idl, idl)
    return idl, i_f, ic, ib, ibc, ibf, idb


GRV = {0: 2.3, 1: 2.3, 2: 2.3, 3: 1.4, 4: 1.2, 5: 1.4}
GRH = {0: 1.0, 1: 1.0, 2: 1.0, 3: 1.1, 4: 1.0, 5: 1.1}

# EN 1998-5 Annex F, Table F.1: a b c d e f m k k' cT cM c'M beta gamma
COH = (0.70, 1.29, 2.14, 1.81, 0.21, 0.44, 0.21, 1.22, 1.00, 2.00, 2.00, 1.00, 2.57, 1.85)
FRI = (0.92, 1.25, 0.92, 1.25, 0.41, 0.32, 0.96, 1.00, 0.39, 1.14, 1.01, 1.01, 2.90, 2.80)


def seismic(B, kind, Nmax, gamma, frictional, phis, deltas, cu, gI, agr, S, g, V, H, M):
    grd = 1.15 if kind in (1, 4) else 1.5 if kind == 2 else 1.0
    N, Vb, Mb = grd * V / Nmax, grd * H / Nmax, grd * M / (B * Nmax)
    if frictional:
        Fb = agr * gI / (math.tan(phis * RAD) / 1.25 * g)
        fac, p, mark = (1 - 0.96 * Fb) ** 0.39, FRI, 0.0
    else:
        # rho a_g S B / c: the unit mass rho is the unit weight over g
        Fb = gamma / g * agr * gI * S * B / cu
        fac, p, mark = 1.0, COH, 1.0
    a, b, c, d, e, f, m, k, kk, cT, cM, cMp, be, ga = p
    P = (1 - m * Fb ** k) ** kk
    crit = ((1 - e * Fb) ** cT * (be * abs(Vb)) ** cT / ((P - N) ** b * N ** a)
            + (1 - f * Fb) ** cMp * (ga * Mb) ** cM / ((P - N) ** d * N ** c) - 1)
    Rh = math.tan(deltas * RAD) * V / 1.25
    return dict(grd=grd, F=Fb, N=N, V=Vb, M=Mb, crit=crit, Rh=Rh, fac=fac, mark=mark)


def footing(title, z, pl, shape, B, L, D, h, cat, cls, gamma, nappe, zw, c, phi, cases,
            slope=False, beta=0.0, dist=0.0, reduction=False, option=0, seis=None):
    print('=' * 20, title)
    rows = []
    q0 = overburden(h, gamma, D, nappe, zw)
    kpd = kp_dtu(shape, cat, h, B, L)
    print(f"q0 {q0!r}  kpDTU {kpd!r}")
    b_f62 = beta if slope else 0.0
    d_f62 = dist if slope else 0.0
    for i, case in enumerate(cases):
        if len(case) == 6:
            # magnitude input: F, delta, eB, eL, limit state, situation
            F, delta, eB, eL, state, sit = case
            V, H = resultant(F, delta, eB, eL)
            dB = dL = delta
            M = abs(eB * V)
        else:
            # component input: V, H, delta, delta_B, delta_L, eB, eL, limit state, situation, seismic moment
            V, H, delta, dB, dL, eB, eL, state, sit, M = case
        qref, qmin, qmax, lift, bc = contact(shape, B, L, eB, V)
        ple = ple_star(z, pl, D, 1.5 * bc)
        De = embedment(z, pl, ple, D, h)
        kp = kp_f62(shape, cat, De, bc, L)
        idb = idb_f62(De, shape, bc, B, L, delta, reduction, b_f62, d_f62, eB, cat)
        qu = kp * ple + q0
        qadm = allowable(qu, state, q0, idb)
        pled, mmin = ple_dtu(z, pl, D, bc)
        idd = idelta_dtu(delta, h, B, cat)
        qud = pled * kpd * idd + q0
        qadmd = qud / 3 if state == 0 else qud * 0.5
        print(f"-- case {i}: V {V!r} H {H!r}")
        print(f"  contact qref {qref!r} qmin {qmin!r} qmax {qmax!r} lift {lift} B' {bc!r}")
        print(f"  F62 Ple* {ple!r} De {De!r} kp {kp!r} idb {idb!r} qu {qu!r} qadm {qadm!r}")
        print(f"  DTU min {mmin!r} Ple* {pled!r} idelta {idd!r} qu {qud!r} qadm {qadmd!r}")
        hr = hr_span(sit, shape, B, L, eB, eL)
        ple7 = ple_star(z, pl, D, hr)
        De7 = embedment(z, pl, ple7, D, h)
        kp7, kp0 = kp_261(cls, shape, De7, B, L)
        fac = factors_261(De7, B, L, delta, dB, dL, slope, beta, dist, shape, option, c, phi, gamma)
        qb, A, Ap, Bp, Lp = biaxial_method0(shape, V, B, L, eB, eL)
        qnet = kp7 * ple7 * fac[6]
        grv = GRV[sit]
        rvd = qnet * Ap / (grv * 1.2) + A * q0
        qd = qnet / (grv * 1.2) + q0
        ratio, ok = eccentricity_ratio(sit, shape, B, L, eB, eL)
        grh = GRH[sit]
        rhd = V * math.tan(phi * RAD) / (grh * 1.1) if phi > 0 else min(Ap * c / (grh * 1.1), 0.4 * V)
        print(f"  261 hr {hr!r} Ple* {ple7!r} De {De7!r} kp {kp7!r} kp0 {kp0!r}")
        print(f"  261 factors {fac!r}")
        print(f"  261 qref {qb!r} A {A!r} A' {Ap!r} B' {Bp!r} L' {Lp!r}")
        print(f"  261 qnet {qnet!r} Rvd {rvd!r} qd {qd!r} ratio {ratio!r} ok {ok} Rhd {rhd!r}")
        rows.append([qref, qmin, qmax, lift, bc, ple, De, kp, idb, qu, qadm, pled, idd, qud, qadmd, hr, ple7, De7, kp7,
                     fac[0], fac[3], fac[6], qb, Ap, qnet, rvd, qd, ratio, ok, rhd])
        if sit == 5 and seis:
            Nmax = kp0 * ple7 * fac[3] / (grv * 1.2) * A * 1000
            out = seismic(B, seis['kind'], Nmax, gamma, seis['frictional'], seis['phis'], seis['deltas'],
                          seis['cu'], seis['gI'], seis['agr'], seis['S'], seis['g'], V, H, M)
            print(f"  seismic Nmax {Nmax!r} M {M!r} {out!r}")
            rows[-1].append([Nmax, out['grd'], out['F'], out['N'], out['V'], out['M'], out['crit'], out['Rh'],
                             out['fac'], out['mark']])
    if '--cpp' in sys.argv:
        print(f"// q'0 {q0!r}, kp DTU {kpd!r}")
        for r in rows:
            cells = [('true' if x else 'false') if isinstance(x, bool) else repr(x) for x in r[:30]]
            print('{' + ', '.join(cells) + '},')
            if len(r) > 30:
                print('seismic {' + ', '.join(repr(x) for x in r[30]) + '},')


if __name__ == '__main__':
    if '--corner' in sys.argv:
        for V, B, L, eB, eL in [(600.0, 2.0, 3.0, 0.182, 0.678), (600.0, 2.0, 3.0, 0.212, 0.471)]:
            w, u, qmax, Ap = corner_zone(V, B, L, eB, eL)
            print(f"corner zone eB {eB} eL {eL}: w {w!r} u {u!r} qmax {qmax!r} qref {0.75 * qmax!r} A' {Ap!r}")
            print('   plate integration (qmax B L / V, A\' / B L):', plate(eB / B, eL / L), qmax * B * L / V, Ap / B / L)
        sys.exit(0)
    Z = [0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 5.0, 6.0, 7.0, 8.0]
    PL = [0.35, 0.5, 0.7, 0.95, 0.8, 1.3, 1.6, 1.4, 1.9, 2.2, 2.0, 2.6]
    # 1. Square 1.6 m in a granular soil (category 4, class 1), base 1.0 m under 0.8 m of soil, water at 1.2 m,
    #    a slope of 30 degrees 1.2 m from the edge; cases: centred, eccentric and inclined, inclined the other way.
    footing('square near a slope, granular', Z, PL, 0, 1.6, 1.6, 1.0, 0.8, 4, 1, 19.0, True, 1.2, 0.0, 33.0,
            [(600.0, 0.0, 0.0, 0.0, 0, 0), (900.0, 12.0, 0.2, 0.1, 1, 3), (700.0, -8.0, 0.35, 0.0, 1, 4)],
            slope=True, beta=30.0, dist=1.2, reduction=True, option=0)
    # 2. Strip 1.2 m in a clay (category 1, class 0) with the slope reduction, c = 25 kPa, phi = 0, lift-off.
    footing('strip near a slope, cohesive', Z, PL, 3, 1.2, 0.0, 0.9, 0.9, 1, 0, 18.0, False, 0.0, 25.0, 0.0,
            [(250.0, 5.0, 0.05, 0.0, 0, 1), (400.0, 15.0, 0.25, 0.0, 1, 3)],
            slope=True, beta=20.0, dist=0.5, reduction=True, option=0)
    # 3. Rectangle 1.5 x 2.5 (category 6, class 2), slope declared off (stale angle and distance ignored),
    #    c = 10, phi = 25; a seismic case on a purely cohesive soil.
    footing('rectangle, seismic cohesive', Z, PL, 1, 1.5, 2.5, 1.2, 1.0, 6, 2, 20.0, False, 0.0, 10.0, 25.0,
            [(800.0, 0.0, 0.1, 0.2, 0, 2), (1000.0, 10.0, 0.15, 0.3, 1, 5), (600.0, 0.0, 0.45, 0.6, 1, 4)],
            seis=dict(kind=3, frictional=False, phis=0.0, deltas=18.0, cu=80.0, gI=1.2, agr=1.6, S=1.35, g=9.81))
    # 4. Circle 2 m (category 3, class 3) eccentric beyond its kern, seismic on a frictional soil.
    footing('circle, lift-off, seismic frictional', Z, PL, 2, 2.0, 0.0, 1.0, 1.0, 3, 3, 19.0, False, 0.0, 0.0, 35.0,
            [(1200.0, 0.0, 0.1, 0.0, 0, 0), (600.0, -6.0, 0.4, 0.0, 1, 5)],
            seis=dict(kind=1, frictional=True, phis=32.0, deltas=20.0, cu=0.0, gI=1.0, agr=2.0, S=1.2, g=9.81))

    # 5. Rectangle 2 x 3 under NF P 94-262 loads entered as components: Fx 80, Fy -60, Fz 1200, Mx 240, My -300,
    #    both moments (seismic case); class 0, category 0, c = 30, phi = 20; slope of 25 degrees across L at 2 m.
    Fx, Fy, Fz, Mx, My = 80.0, -60.0, 1200.0, 240.0, -300.0
    eB, eL = -My / Fz, Mx / Fz
    H = math.hypot(Fx, Fy)
    delta = math.atan(H / Fz) * 180 / PI
    theta = math.atan(eL / eB)
    Mseis = abs((eB * math.cos(theta) + eL * math.sin(theta)) * Fz)
    footing('rectangle, components, slope across L', Z, PL, 1, 2.0, 3.0, 1.0, 1.0, 0, 0, 18.0, False, 0.0, 30.0, 20.0,
            [(Fz, H, delta, math.atan(Fx / Fz), math.atan(Fy / Fz), eB, eL, 1, 5, Mseis)],
            slope=True, beta=25.0, dist=2.0, reduction=False, option=1,
            seis=dict(kind=0, frictional=True, phis=30.0, deltas=15.0, cu=0.0, gI=1.0, agr=1.5, S=1.15, g=9.81))
