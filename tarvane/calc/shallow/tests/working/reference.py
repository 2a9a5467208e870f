"""Independent working of the pressuremeter footing methods, written from the formulas of the
standards as the footing computation applies them (Fascicule 62, DTU 13.2, NF P 94-261, Menard,
EN 1998-5 Annex F). The tests of this folder take their expected values from these functions.
Run a case file (for example cases_bearing.py) to print the values with their intermediate steps."""
import math

GAMMA_W = 10.0
PI = 3.141592653589793


# ---------------------------------------------------------------- depth profiles
def profile_mean(z, v, a, b, log=False):
    """Mean over [a, b] of the polyline through (z, v), extended below by its last value and above
    by the line through the first two points. Returns (mean, extrapolated, value at a)."""
    n = len(z)
    if a >= b or n == 0 or a > z[-1]:
        return 0.0, False, None
    f = (lambda x: math.log10(x)) if log else (lambda x: x)
    w = [f(x) for x in v]

    def at(x):
        for k in range(n):
            if z[k] == x:
                return w[k]
        if x > z[-1]:
            return w[-1]
        if x < z[0]:
            return w[0] + (w[1] - w[0]) * (x - z[0]) / (z[1] - z[0])
        for k in range(1, n):
            if z[k] > x:
                return w[k - 1] + (w[k] - w[k - 1]) * (x - z[k - 1]) / (z[k] - z[k - 1])

    va = at(a)
    extrap = a < z[0]
    vb = va if (extrap and b < z[0]) else at(b)
    nodes = [(a, va)] + [(z[k], w[k]) for k in range(n) if a < z[k] < b] + [(b, vb)]
    s = sum((nodes[k][0] - nodes[k - 1][0]) * (nodes[k][1] + nodes[k - 1][1]) / 2 for k in range(1, len(nodes)))
    top = (10 ** va if log else va) if extrap else None
    return s / (b - a), extrap, top


def value_at(z, v, x):
    """Sounding value at a depth: first value above, linear inside, -1 below the last point."""
    if x > z[-1]:
        return -1.0
    if x <= z[0]:
        return v[0]
    for k in range(1, len(z)):
        if z[k] >= x:
            return v[k - 1] + (v[k] - v[k - 1]) * (x - z[k - 1]) / (z[k] - z[k - 1])


def rect_stress(x1, y2, x2, y1, q, z, x, y):
    """Boussinesq stress under a uniformly loaded rectangle by corner superposition."""
    def corner(a, b):
        r = math.sqrt(a * a + b * b + z * z)
        return math.atan2(a * b, z * r) + a * b * z / r * (1 / (a * a + z * z) + 1 / (b * b + z * z))
    s = corner(x - x1, y2 - y) + corner(x2 - x, y2 - y) + corner(x - x1, y - y1) + corner(x2 - x, y - y1)
    return s * q / (2 * PI)


# ---------------------------------------------------------------- areas and contact pressures
def area(shape, B, L):
    return {0: B * B, 1: B * L, 2: PI * B * B / 4, 3: B}.get(shape, 0.0)


CIRCLE_TABLE = [(0.25, 2.0), (0.30, 2.2), (0.35, 2.43), (0.40, 2.7), (0.45, 3.1), (0.50, 3.55), (0.55, 4.22),
                (0.60, 4.92), (0.65, 5.9), (0.70, 7.2), (0.75, 9.2), (0.80, 13.0), (0.90, 80.0)]


def circle_k(r):
    if r >= 0.90:
        return 80.0
    for (r0, k0), (r1, k1) in zip(CIRCLE_TABLE, CIRCLE_TABLE[1:]):
        if r0 <= r <= r1:
            return k0 + (k1 - k0) * (r - r0) / (r1 - r0)
    raise ValueError(r)


def contact_pressures(shape, B, L, e, V):
    """(qref, qmin, qmax, liftoff, compressed width); a circle follows 1 +- 8e/B up to the kern B/8."""
    e = abs(e)
    A = area(shape, B, L)
    q = V / A
    if shape == 2:
        if e <= B / 8:
            qmin, qmax, lift, bc = q * (1 - 8 * e / B), q * (1 + 8 * e / B), False, B
        else:
            qmin, qmax, lift, bc = 0.0, q * circle_k(e / (B / 2)), True, B
    else:
        qmin, qmax, lift, bc = (1 - 6 * e / B) * q, (1 + 6 * e / B) * q, False, B
        if qmin < 0:
            b2 = B - 2 * e
            red = {0: b2 * B, 1: b2 * L, 3: b2}[shape]
            qmax, qmin, lift, bc = 4 * V / (3 * red), 0.0, True, 1.5 * b2
    return (3 * qmax + qmin) / 4, qmin, qmax, lift, bc


def effective_area(shape, B, L, eB, eL):
    eB, eL = abs(eB), abs(eL)
    A = area(shape, B, L)
    if shape == 0:
        return A, B * B * (1 - 2 * eB / B) * (1 - 2 * eL / B), B - 2 * eB, B - 2 * eL
    if shape == 1:
        return A, B * L * (1 - 2 * eB / B) * (1 - 2 * eL / L), B - 2 * eB, L - 2 * eL
    if shape == 2:
        f = eB / (B / 2)
        return A, A * (2 / PI) * (math.acos(f) - f * math.sqrt(1 - f * f)), B, B
    if shape == 3:
        return A, B - 2 * eB, B - 2 * eB, 1.0


def check_eccentricity(situation, shape, B, L, eB, eL):
    c = 1 - 2 * abs(eB) / B
    ratio = {0: (1 - 2 * abs(eL) / B) * c, 1: (1 - 2 * abs(eL) / L) * c, 2: c, 3: c}[shape]
    if situation in (0, 1):
        lim = 0.75 if shape == 2 else 2 / 3
    elif situation == 2:
        lim = 0.5625 if shape == 2 else 0.5
    else:
        lim = 0.075 if shape == 2 else 1 / 15
    return ratio, ratio >= lim


def neutral_axis(X, Y):
    """Newton iteration on (u, w) of the neutral axis of a rectangle under biaxial load."""
    a, b = 4 * X, 4 * Y
    u = w = f = 0.5
    count = 0
    while True:
        K = 3 * (u + w - 2 * u * w) + u * u * w * w
        Ku = 3 * (1 - 2 * w) + 2 * u * w * w
        Kw = 3 * (1 - 2 * u) + 2 * u * u * w
        G1 = 2 * w - (2 - u) * u * u * w * w - a * K
        G2 = 2 * u - (2 - w) * w * w * u * u - b * K
        G1u = -(4 * u - 3 * u * u) * w * w - a * Ku
        G1w = 2 - 2 * (2 - u) * u * u * w - a * Kw
        G2u = 2 - 2 * (2 - w) * w * w * u - b * Ku
        G2w = -(4 * w - 3 * w * w) * u * u - b * Kw
        det = G1u * G2w - G1w * G2u
        du = (-G1 * G2w + G1w * G2) / det
        dw = (-G1u * G2 + G1 * G2u) / det
        un, wn = u + du, w + dw
        if wn >= 1 or un >= 1:
            f = (f + 1) / 2
            un = wn = f
        elif wn <= 0 or un <= 0:
            f = f / 2
            un = wn = f
        count += 1
        if count >= 1000:
            return -1.0, -1.0
        if abs((wn - w) / w) <= 0.001 or abs((un - u) / u) <= 0.001:
            return wn, un
        u, w = un, wn


def biaxial(method, shape, V, B, L, eB, eL):
    """(qref, qmin, qmax, A', A, B', L'); qmin, qmax None where not written."""
    A, Ap, Bp, Lp = effective_area(shape, B, L, eB, eL)
    if method != 1 or shape == 2:
        return (V / A if shape == 2 else V / Ap), None, None, Ap, A, Bp, Lp
    eB, eL = abs(eB), abs(eL)
    if shape == 3:
        Lp = L
        if eB < B / 6:
            Bp, qmax, qmin = B, V / B * (1 + 6 * eB / B), V / B * (1 - 6 * eB / B)
        else:
            Bp = 3 * (B / 2 - eB)
            qmin, qmax = 0.0, 2 * V / Bp
        return (3 * qmax + qmin) / 4, qmin, qmax, Bp, A, Bp, Lp
    Bp, Lp = B, L
    rB, rL = eB / B, eL / L
    if rB <= rL:
        r1, d1, r2, d2 = rB, B, rL, L
    else:
        r1, d1, r2, d2 = rL, L, rB, B
    if r1 + r2 < 1 / 6:
        Ap = B * L
        qmin = V * (1 - 6 * r1 - 6 * r2) / (B * L)
        qmax = V * (1 + 6 * r1 + 6 * r2) / (B * L)
    else:
        qmin = 0.0
        if r1 >= 0.25 and r2 >= 0.25:
            K = 4 * (1 - 2 * r1) * (1 - 2 * r2) * B * L
            qmax, Ap = 6 * V / K, K / 2
        else:
            if r1 == 0:
                N = M = 3.0
                G = 2 / 3
            else:
                O = (4 * r1 * r1 + 1) * r1
                P = 12 * r1 * r1 - 4 * r1 + 1
                D = P * P - 4 * O * (12 * r1 - 3)
                N1 = (-P - math.sqrt(D)) / (2 * O)
                N2 = (math.sqrt(D) - P) / (2 * O)
                if N1 < 0:
                    N = N2
                elif N2 < 0:
                    N = N1
                else:
                    N = min(N1, N2)
                M = (2 * N + 1 / r1 - 4) * N / (1 / r1 - 4 - 4 * N * r1)
                G = 6 * M / (M * M + M * N + N * N)
            if M * (0.5 - r2) <= 1:
                qmax = V * G / (d1 * d2 * (0.5 - r2))
                Ap = (N + M) * d2 * (0.5 - r2) * d1 / 2
            else:
                w, u = neutral_axis(r1, r2)
                qmax = 6 * (u + w - u * w) * V / ((u * u * w * w + 3 * u - 6 * u * w + 3 * w) * B * L)
                Ap = B * L * (1 - u * w / 2)
    return (3 * qmax + qmin) / 4, qmin, qmax, Ap, A, Bp, Lp


# ---------------------------------------------------------------- Fascicule 62 and DTU 13.2
def overburden(h, gamma, D, nappe, zw):
    q = h * gamma
    if nappe:
        zw2 = max(D - h, zw)
        if D > zw2:
            q -= (D - zw2) * GAMMA_W
    return q / 1000


def ple_star(z, pl, D, span, limit=None):
    z1 = D + span
    if limit is not None:
        z1 = min(z1, limit)
    if z1 > z[-1]:
        return None
    m, ex, top = profile_mean(z, pl, D, z1, log=True)
    return 10 ** m, ex, top


def equivalent_embedment(z, pl, ple, D, h, d0, imposed=None):
    zt = max(0.0, D - h + d0)
    De = (D - zt) * profile_mean(z, pl, zt, D)[0] / ple if D > zt else 0.0
    if imposed is not None:
        De = imposed
    return min(De, h)


F62_F = [0.25, 0.35, 0.5, 0.35, 0.5, 0.8, 0.27, 0.27]
F62_E = [0.8, 0.8, 0.8, 1.0, 1.0, 1.0, 1.3, 1.0]


def kp_f62(shape, cat, De, Bp, L):
    r = {1: Bp / L if shape == 1 else 0, 3: 0.0}.get(shape, 1.0)
    return F62_E[cat] * (1 + F62_F[cat] * (0.6 + 0.4 * r) * De / Bp)


def i_delta_beta_f62(De, shape, Bp, B, L, delta, reduce_slope, beta, d, eB, cat):
    if Bp < B and eB > 0:
        d += B - eB
    if cat in (3, 4, 5):
        C = max(0.0, 1 - (d / Bp) * 0.125)
        t = math.tan(beta * 3.14159 / 180)
        bp = 45 * (1 - math.sqrt(1 - 0.9 * t * (2 - t) * C * C))
        db = bp + delta if delta >= 0 else abs(bp - abs(delta))
        E = math.exp(-De / Bp)

        def F(x):
            r = (1 - x / 90) ** 2 * (1 - E)
            if 1 - x / 45 > 0:
                r += (1 - x / 45) ** 2 * E
            return r
        return min(F(abs(delta)), F(db))
    idl = (1 - abs(delta) / 90) ** 2
    if not reduce_slope:
        return idl
    r = Bp / L if shape == 1 else 1.0
    k = max(0.6, 1 - 0.4 * r)
    X = max(0.0, 1 - d / (8 * Bp * k))
    ib = 1 - X * X * k * beta / 180
    return idl * ib if delta >= 0 else max(ib, idl)


def allowable(qu, kind, q0, i):
    return q0 + (qu - q0) * i / 3 if kind == 0 else q0 + (qu - q0) * i * 0.5


DTU_SETS = {
    'A': ([0.7998, 0.2116, 0.0064, -0.1394, 0.1309, -0.0427], [0.7999, 0.5615, -1.2039, 1.9612, -1.3915, 0.3413]),
    'B': ([0.8001, 0.2545, 0.9973, -2.0545, 1.4982, -0.384], [0.7999, 0.6938, -0.0494, -0.7745, 0.7515, -0.2133]),
    'C': ([0.7999, 1.092, -0.2252, -0.7164, 0.7321, -0.2133], [0.8001, 1.8019, -1.9503, 1.4473, -0.5624, 0.0853]),
}


def kp_dtu(shape, cat, h, B, L):
    s, q = DTU_SETS['A' if cat <= 2 else 'B' if cat <= 5 else 'C']
    t = min(max(h / B, 0.0), 1.5)
    ks = sum(c * t ** k for k, c in enumerate(s))
    kq = sum(c * t ** k for k, c in enumerate(q))
    if shape == 1:
        return (1 - B / L) * ks + (B / L) * kq
    return {0: kq, 2: kq, 3: ks}[shape]


def clip_profile(z, pl, cap):
    zz, vv = [], []
    for k in range(len(z)):
        if k > 0 and (pl[k - 1] - cap) * (pl[k] - cap) < 0:
            zc = z[k - 1] + (cap - pl[k - 1]) * (z[k] - z[k - 1]) / (pl[k] - pl[k - 1])
            zz.append(zc)
            vv.append(cap)
        zz.append(z[k])
        vv.append(min(pl[k], cap))
    out_z, out_v = [zz[0]], [vv[0]]
    for a, b in zip(zz[1:], vv[1:]):
        if a > out_z[-1]:
            out_z.append(a)
            out_v.append(b)
    return out_z, out_v


def ple_star_dtu(z, pl, D, Bp, limit=None):
    z0, z1 = D, D + 1.5 * Bp
    if limit is not None:
        z1 = min(z1, limit)
    if z1 > z[-1]:
        return None
    cands = [value_at(z, pl, z0)] + [pl[k] for k in range(len(z)) if z0 <= z[k] <= z1] + [value_at(z, pl, z1)]
    m = min(c for c in cands if c >= 0)
    cap = 1.5 * m
    zc, vc = clip_profile(z, pl, cap) if max(pl) > cap else (z, pl)
    mean, ex, top = profile_mean(zc, vc, z0, z1)
    return mean, m, zc, vc


def i_delta_dtu(delta, h, B, cat):
    if delta == 0:
        return 1.0
    a = 1 - abs(delta) / 90
    if cat in (3, 4, 5):
        E = math.exp(-h / B)
        r = a * a * (1 - E)
        if 1 - abs(delta) / 45 > 0:
            r += (1 - abs(delta) / 45) ** 2 * E
        return r
    return a * a


# ---------------------------------------------------------------- NF P 94-261
def hr_depth(situation, shape, B, L, eB, eL):
    eB, eL = abs(eB), abs(eL)
    hr = 1.5 * B
    if situation in (0, 1, 2):
        return hr
    a = 1 - 2 * eB / B
    if shape == 0 and (1 - 2 * eL / B) * a < 0.5:
        hr = min(1.5 * B, 3 * B - 6 * eB, 3 * B - 6 * eL)
    elif shape == 1 and a * (1 - 2 * eL / L) < 0.5:
        hr = min(1.5 * B, 3 * B - 6 * eB, 3 * L - 6 * eL)
    elif shape == 2 and a < 0.5625:
        hr = (8 * B - 16 * eB) / 3
    elif shape == 3 and a < 0.5:
        hr = 3 * B - 6 * eB
    return hr


EC7_KP = [(0.8, 0.2, 0.02, 1.3, 0.3, 0.02, 1.5), (1.0, 0.3, 0.05, 2, 0.22, 0.18, 5),
          (0.8, 0.28, 0.22, 2.8, 0.35, 0.31, 3), (0.8, 0.2, 0.2, 3, 0.2, 0.3, 3)]


def kp_ec7(cls, shape, De, B, L):
    kp0, as_, bs, cs, aq, bq, cq = EC7_KP[cls]
    x = De / B
    ks = kp0 + (as_ + bs * x) * (1 - math.exp(-cs * x))
    kq = kp0 + (aq + bq * x) * (1 - math.exp(-cq * x))
    if shape == 1:
        return (1 - B / L) * ks + (B / L) * kq, kp0
    return {0: kq, 2: kq, 3: ks}[shape], kp0


def i_factors_ec7(De, B, L, delta, dB, dL, talus, beta, d, shape, opt, c, phi, gamma):
    """(i_delta, i_delta_f, i_delta_c, i_beta, i_beta_c, i_beta_f, i_delta_beta)"""
    W = 1 - math.exp(-0.6 * c / (gamma * B * math.tan(phi * PI / 180))) if phi != 0 and c != 0 else None
    r = abs(delta) / 90
    ic = (1 - r) ** 2
    E = math.exp(-De / B)
    if abs(delta) > 45:
        if_ = ic * (1 - E)
    else:
        if_ = (1 - r) ** 2 - (2 - 3 * r) * r * E
    idl = ic if phi == 0 else if_ if c == 0 else if_ + (ic - if_) * W
    ib, ibc, ibf, idb = 1.0, None, None, idl
    if talus:
        if shape in (0, 1) and opt == 1:
            ref, ang = L, dL
        elif shape == 3:
            ref, ang = B, delta
        else:
            ref, ang = B, dB
        t = math.tan(beta * PI / 180)
        B8 = 8 * ref
        ibc = 1 - (1 - d / B8) ** 2 * beta / 180 if B8 > d else 1.0
        s = De / t + d
        ibf = 1 - 0.9 * t * (2 - t) * (1 - s / B8) ** 2 if B8 > s else 1.0
        ib = ibc if phi == 0 else ibf if c == 0 else ibf + (ibc - ibf) * W
        idb = ib * idl if ang >= 0 else min(ib / idl, idl)
    return idl, if_, ic, ib, ibc, ibf, idb


SEISMIC = {  # EN 1998-5 Annex F, Table F.1: a b c d e f m k k' cT cM c'M beta gamma
    'cohesive': (0.70, 1.29, 2.14, 1.81, 0.21, 0.44, 0.21, 1.22, 1.00, 2.00, 2.00, 1.00, 2.57, 1.85),
    'cohesionless': (0.92, 1.25, 0.92, 1.25, 0.41, 0.32, 0.96, 1.00, 0.39, 1.14, 1.01, 1.01, 2.90, 2.80),
}


def seismic(B, kind, Nmax, gamma, frictional, phis, deltas, cu, gI, agr, S, g, V, H, M):
    grd = {1: 1.15, 4: 1.15, 2: 1.5}.get(kind, 1.0)
    N = grd * V / Nmax
    Vb = grd * H / Nmax
    Mb = grd * M / (B * Nmax)
    if frictional:
        F = agr * gI / (math.tan(phis * PI / 180) / 1.25 * g)
        fac = (1 - 0.96 * F) ** 0.39
        co = SEISMIC['cohesionless']
        mark = 0.0
    else:
        F = gamma * agr * gI * S * B / cu
        fac = 1.0
        co = SEISMIC['cohesive']
        mark = 1.0
    a, b, c, d, e, f, m, k, kk, cT, cM, cMp, bet, gam = co
    P = (1 - m * F ** k) ** kk
    crit = ((1 - e * F) ** cT * (bet * Vb) ** cT / ((P - N) ** b * N ** a)
            + (1 - f * F) ** cMp * (gam * Mb) ** cM / ((P - N) ** d * N ** c) - 1)
    Rh = math.tan(deltas * PI / 180) * V / 1.25
    return grd, F, N, Vb, Mb, crit, Rh, fac, mark


# ---------------------------------------------------------------- Menard settlement
def layer_modulus(z, em, D, B, i):
    top, bot = D + (i - 1) * B / 2, D + i * B / 2
    if z[-1] < bot:
        return None
    inv = [1 / e if e > 0 else 0.0 for e in em]
    m, ex, tv = profile_mean(z, inv, top, bot)
    return (B / 2) / ((bot - top) * m)


def harmonic(vals):
    s = 0.0
    for v in vals:
        if v == 0:
            return 0.0
        s += 1 / v
    return len(vals) / s if s != 0 else 0.0


def zone(z, em, D, B, i, j):
    vals = [layer_modulus(z, em, D, B, k) for k in range(i, j + 1)]
    if any(v is None for v in vals):
        return None
    return vals[0] if i == j else harmonic(vals)


def equivalent_moduli(z, em, D, B, coef_set):
    """(Ec, Ed, zones) of the Menard method over layers of B/2 below D."""
    E1 = layer_modulus(z, em, D, B, 1)
    last = z[-1]
    if last >= 8 * B + D:
        zs = [(1, 1), (2, 2), (3, 5), (6, 8), (9, 16)]
    elif last >= 4 * B + D:
        zs = [(1, 1), (2, 2), (3, 5), (6, 8)]
    elif last >= 2.5 * B + D:
        zs = [(1, 1), (2, 2), (3, 5)]
    else:
        return None
    Z = [zone(z, em, D, B, i, j) for i, j in zs]
    if coef_set == 0:
        num = {5: 4.0, 4: 3.6, 3: 3.2}[len(Z)]
        den = 1 / Z[0] + 1 / (0.85 * Z[1]) + 1 / Z[2]
        if len(Z) >= 4:
            den += 1 / (2.5 * Z[3])
        if len(Z) == 5:
            den += 1 / (2.5 * Z[4])
        Ed = num / den
    else:
        w = {5: [0.25, 0.3, 0.25, 0.1, 0.1], 4: [0.25, 0.3, 0.25, 0.2], 3: [0.25, 0.3, 0.45]}[len(Z)]
        Ed = 1 / sum(wi / zi for wi, zi in zip(w, Z))
    return E1, Ed, Z


def shape_coefficients(shape, B, L):
    if shape in (0,):
        return 1.1, 1.12
    if shape == 2:
        return 1.0, 1.0
    if shape == 3:
        return 1.5, 2.65
    x = L / B
    rows = [(1, 1.1, 1.12), (2, 1.2, 1.53), (3, 1.3, 1.78), (5, 1.4, 2.14), (20, 1.5, 2.65)]
    if x > 20:
        return 1.5, 2.65
    for (x0, c0, d0), (x1, c1, d1) in zip(rows, rows[1:]):
        if x0 <= x <= x1:
            t = (x - x0) / (x1 - x0)
            return c0 + (c1 - c0) * t, d0 + (d1 - d0) * t


def menard(q, s0, Ec, Ed, lc, ld, B, ac, ad):
    sc = ac / (9 * Ec) * (q - s0) / 1000 * lc * B
    sd = 2 / (9 * Ed) * (q - s0) / 1000 * 0.6 * (ld * B / 0.6) ** ad
    return max(sc, 0.0) * 100, max(sd, 0.0) * 100


def elastic(q, B, L, top, bot, shape, z, em, alpha_of):
    eps = []
    zs = []
    for m in range(101):
        zm = top + m * (bot - top) / 100
        E = value_at(z, em, zm)
        c = alpha_of(zm)
        hh = zm - top
        if hh <= 0:
            I = 1.0
        else:
            th = math.atan(B / (2 * hh))
            I = {0: lambda: rect_stress(-B / 2, B / 2, B / 2, -B / 2, 1, hh, 0, 0),
                 1: lambda: rect_stress(-B / 2, L / 2, B / 2, -L / 2, 1, hh, 0, 0),
                 2: lambda: 1 - math.cos(th) ** 3,
                 3: lambda: (2 * th + math.sin(2 * th)) / PI}[shape]()
        zs.append(zm)
        eps.append(I * q * c / (E * 1000))
    return (bot - top) * profile_mean(zs, eps, top, bot)[0] * 100


# ---------------------------------------------------------------- springs and raft
def springs(shape, E, nu, B, L):
    a = 2 * (1 - nu * nu)
    b = 2 * (2 - nu) * (1 + nu)
    if shape == 0:
        Kv = 2.35 * E * B / a
        return dict(fv=2.35, fh=4.6, Kv=Kv, Kh=4.6 * E * B / b, Kr=Kv * B * B * 0.434 / 2.35)
    if shape == 1:
        r, s = L / B, math.sqrt(B * L)
        fv = 1.55 * r ** 0.25 + 0.8 * (1 / r) ** 0.5
        Kv = fv * E / a * s
        fh = 1.2 * (1 / r) ** 0.5 + 3.4 * r ** 0.15
        fh2 = 0.4 * r ** 0.5 + 3.4 * r ** 0.15 + 0.8 * (1 / r) ** 0.5
        return dict(fv=fv, fh=fh, fh2=fh2, Kv=Kv, Kh=fh * E / b * s, Kh2=fh2 * E / b * s,
                    Kr=(0.1 * (1 / r) ** 0.5 + 0.4 * r ** 0.5) * Kv * B * B / (fv * r),
                    Kr2=(0.4 * r ** 1.9 + 0.034 * (1 / r) ** 0.5) * Kv * B * B / (fv * r))
    if shape == 2:
        Kv = E * B / (1 - nu * nu)
        return dict(Kv=Kv, Kr=B * B * Kv / 6, Kh=4 * E * B / ((2 - nu) * (1 + nu)))
    if shape == 3:
        Kv = 0.73 * E / a
        return dict(Kv=Kv, Kh=E / b, Kr=Kv * 2.15 * B * B)


def raft_k(lc, ld, ac, ad, Ec, Ed, B):
    return 1 / (lc * ac * B / (9 * Ec) + 2 * 0.6 * (B * ld / 0.6) ** ad / (9 * Ed))
