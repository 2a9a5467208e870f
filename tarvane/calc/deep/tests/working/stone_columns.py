"""Independent working of the stone-column computations (cell area ratio, Priebe's factors, bearing
capacity and settlement of a raft and of a footing on columns), written from the formulas of Priebe
(1995), the FHWA method, Boussinesq and the NF P 94-261 pressuremeter rules. The footing steps
(Ple*, De, kp, Menard moduli and settlement) come from the footing working of
tarvane/calc/shallow/tests/working/reference.py. Run this file to print the values the tests use."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'shallow', 'tests',
                                'working'))
from reference import profile_mean, ple_star, equivalent_embedment, kp_ec7, equivalent_moduli, \
    shape_coefficients, menard  # noqa: E402
from deep_reference import mean as weighted_mean  # noqa: E402

PI = math.pi
GW = 10.0


# ---------------------------------------------------------------- Priebe
def f_(a, nu):
    return (1 - nu) * (1 - a) / (1 - 2 * nu + a)


def m_(a, nu, kac):
    f = f_(a, nu)
    return (0.5 + f) / (kac * f)


def n_(a, nu, kac):
    return 1 + a * (m_(a, nu, kac) - 1)


def kac_of(phi):
    return math.tan(math.radians(45 - phi / 2)) ** 2


def y_(a, nu, phi):
    k0 = 1 - math.sin(math.radians(phi))
    kac = kac_of(phi)
    f = f_(a, nu)
    return (1 - k0) / k0 * (a + kac * (1 - a) * f / (f + 0.5))


def solve_area_ratio(target, nu, kac):
    """Halving as the program does it: (status, output)."""
    a, lo, hi, count = 0.5, 0.0, 1.0, 0
    n = n_(a, nu, kac)
    while abs(n - target) / target > 1e-4:
        if count >= 10000:
            return 2, a
        if target > n:
            lo = a
        else:
            hi = a
        a = (lo + hi) / 2
        n = n_(a, nu, kac)
        count += 1
    return 0, 1 / a - 1


def exact_area_ratio(target, nu, kac):
    """The root of n(a) = target by a fine bisection, for comparison."""
    lo, hi = 1e-12, 1 - 1e-12
    for _ in range(200):
        mid = (lo + hi) / 2
        if n_(mid, nu, kac) < target:
            lo = mid
        else:
            hi = mid
    return 1 / lo - 1


CHART = {1: [-2e-7, 2e-5, -9e-4, 0.0184, -0.1931, 1.0044], 4: [0, 3e-6, -3e-4, 0.0091, -0.1344, 1.002],
         9: [0, 2e-6, -2e-4, 0.0063, -0.1069, 1.0022], 16: [0, 1e-6, -1e-4, 0.0046, -0.0888, 1.0026],
         36: [0, 9e-7, -9e-5, 0.0035, -0.0744, 1.001], 64: [0, 1e-7, -2e-5, 0.0014, -0.0484, 1.004],
         100: [0, 1e-7, -2e-5, 0.0011, -0.0394, 1.0014], 225: [0, -4e-7, 2e-5, 2e-4, -0.0285, 1.0015],
         400: [0, 4e-7, -3e-5, 9e-4, -0.0262, 0.9997], 900: [0, 3e-7, -2e-5, 6e-4, -0.0184, 1.0028],
         1600: [0, 2e-7, -6e-6, 7e-5, -0.0102, 1.0001]}


def chart(x, n):
    if n < 1 or n > 1600:
        return None
    sizes = sorted(CHART)
    lo = max(s for s in sizes if s <= n) if n < 1600 else 900
    hi = sizes[sizes.index(lo) + 1]
    p = lambda c: sum(ci * x ** (5 - k) for k, ci in enumerate(c))
    return p(CHART[lo]) + (n - lo) / (hi - lo) * (p(CHART[hi]) - p(CHART[lo]))


def curve_range(n):
    """The z/D from 0 down to which the chart's curve of n columns stays positive and falling: the first
    positive root of the curve or of its slope, in exact arithmetic on the decimal coefficients (a scan
    by 1/64 for the sign change, then halving)."""
    from fractions import Fraction
    c = [Fraction(str(k)) for k in CHART[n]]
    slope = [c[k] * (5 - k) for k in range(5)]

    def ev(cs, x):
        v = Fraction(0)
        for k in cs:
            v = v * x + k
        return v

    def holds(x):
        return ev(c, x) > 0 and ev(slope, x) < 0

    step = Fraction(1, 64)
    x = step
    while holds(x):
        x += step
    lo, hi = x - step, x
    while hi - lo > Fraction(1, 10 ** 12):
        mid = (lo + hi) / 2
        if holds(mid):
            lo = mid
        else:
            hi = mid
    return float(lo)


def chart_range(n):
    """The range for a count: its own curve's, or the shorter of the two curves around it."""
    if n < 1 or n > 1600:
        return 0.0
    if n in CHART:
        return curve_range(n)
    sizes = sorted(CHART)
    lo = max(s for s in sizes if s <= n)
    hi = sizes[sizes.index(lo) + 1]
    return min(curve_range(lo), curve_range(hi))


def cell_area(layout, s):
    return {0: s * s, 1: PI * (1.05 * s) ** 2 / 4, 2: PI * (1.13 * s) ** 2 / 4, 3: PI * (1.29 * s) ** 2 / 4}[layout]


# ---------------------------------------------------------------- Boussinesq
def corner_stress(q, z, b, l):
    """Holl / Fadum: vertical stress under the corner of a b x l rectangle."""
    m, n = b / z, l / z
    v = m * m + n * n + 1
    t = 2 * m * n * math.sqrt(v)
    ang = math.atan(t / (v - m * m * n * n))
    if v - m * m * n * n < 0:
        ang += PI
    return q / (4 * PI) * (t / (v + m * m * n * n) * (v + 1) / v + ang)


def centre_stress(q, z, B, L):
    return q if z == 0 else 4 * corner_stress(q, z, B / 2, L / 2)


# ---------------------------------------------------------------- a project
class Sounding:
    def __init__(self, z, pl, em, al, gam, c6, uniform=None, diam=None):
        self.z, self.pl, self.em, self.al, self.gam, self.c6 = z, pl, em, al, gam, c6
        self.uniform = uniform
        self.diam = diam or [0.0] * len(z)

    def at(self, col, x):
        """GetValueAtDepth: alpha uniform when set, first value above, linear, -1 below."""
        if col == 3 and self.uniform is not None:
            return self.uniform
        v = {1: self.pl, 2: self.em, 3: self.al, 4: self.gam, 5: self.diam, 6: self.c6}[col]
        z = self.z
        if x > z[-1]:
            return -1.0
        if x <= z[0]:
            return v[0]
        for k in range(1, len(z)):
            if z[k] >= x:
                return v[k - 1] + (v[k] - v[k - 1]) * (x - z[k - 1]) / (z[k] - z[k - 1])

    def alpha_points(self):
        return [self.uniform] * len(self.z) if self.uniform is not None else self.al


class Columns:
    def __init__(self, **kw):
        self.__dict__.update(dict(tf=0.0, emb=0.0, L=0.0, sub=0.0, D=0.0, layout=2, s=0.0, Ec=90.0, phi=38.0,
                                  nu=0.33333, plc=0.0, alc=0.0, footing=False, B=0.0, Lf=0.0, count=1, cls=4))
        self.__dict__.update(kw)

    def zt(self):
        return self.tf + self.emb

    def zb(self):
        return self.zt() + self.L

    def diameter(self, z):
        """The constant diameter, or column 5 of the sounding `profile` when one is given."""
        if not self.zt() - 1e-5 <= z <= self.zb() + 1e-5:
            return 0.0
        profile = self.__dict__.get('profile')
        return profile.at(5, z) if profile is not None else self.D

    def areas(self, z):
        d = self.diameter(z)
        ac = PI * d * d / 4
        if self.footing:
            A = self.B * self.Lf
            ac *= self.count
        else:
            A = cell_area(self.layout, self.s)
        return ac / A, ac, A, A - ac

    def young(self):
        nu = self.nu
        return self.Ec * (1 + nu) * (1 - 2 * nu) / (1 - nu)


def terms(S, C, z, compress=True):
    es = 1.6 * S.at(2, z) * S.at(6, z) / S.at(3, z)
    rm = C.Ec / es
    kac = kac_of(C.phi)
    st, delta = solve_area_ratio(rm, C.nu, kac)
    a0 = C.areas(z)[0]
    if not compress:
        delta = 0.0
    a1 = 1 / (1 / a0 + delta) if a0 > 0 else 0.0
    return rm, kac, a0, a1


def compr(S, C, z, compress=True):
    rm, kac, a0, a1 = terms(S, C, z, compress)
    return 1 / n_(a1, C.nu, kac)


def sigma_top(S, C, z, water):
    zt = C.zt()
    g = profile_mean(S.z, S.gam, zt, z)[0] if z > zt else 0.0
    s = g * (z - zt)
    if water is not None and z > water:
        s -= GW * (z - max(water, zt))
    return s


def fd_(y, sig, p):
    d = 1 - y * sig / p
    return 1 / d if d != 0 else float('inf')


def compr_raft(S, C, z, q, water):
    rm, kac, a0, a1 = terms(S, C, z)
    y = y_(a1, C.nu, C.phi)
    fd = fd_(y, sigma_top(S, C, z, water), q)
    nmax = 1 + a0 * (rm - 1)
    nd = min(nmax, n_(a1, C.nu, kac) * min(m_(a1, C.nu, kac) * rm, max(1.0, fd)))
    return 1 / nd


def compr_footing(S, C, z, q, water):
    rm, kac, a0, a1 = terms(S, C, z)
    y = y_(a0, C.nu, C.phi)
    fdc = min(y * rm, max(1.0, fd_(y, sigma_top(S, C, z, water), q)))
    return chart(z / C.diameter(z), C.count) / (fdc * n_(a1, C.nu, kac))


def r_profile(S, factor=True):
    al = S.alpha_points()
    return [a / (e * (c if factor else 1.0)) for a, e, c in zip(al, S.em, S.c6)]


def priebe(S, C, q, w, fine=False):
    return q / 1000 * C.L * weighted_mean(S.z, r_profile(S), C.zt(), C.zb(), w, fine)


def below(S, C, q):
    zb = C.zb()
    if C.sub <= zb:
        return 0.0
    return (C.sub - zb) * q / 1000 * profile_mean(S.z, r_profile(S, False), zb, C.sub)[0]


def untreated(S, C, q):
    return q / 1000 * C.L * profile_mean(S.z, r_profile(S, False), C.zt(), C.zb())[0]


def held(S, col, x):
    if x > S.z[-1]:
        return S.uniform if (col == 3 and S.uniform is not None) else \
            {1: S.pl, 2: S.em, 3: S.al, 4: S.gam, 5: S.diam, 6: S.c6}[col][-1]
    return S.at(col, x)


def improved(S, C):
    """The mixed sounding: (z, pl, em, alpha, gamma)."""
    pts = {}
    for k, z in enumerate(S.z):
        c6 = S.c6[k]
        pts[z] = (c6 * S.pl[k], c6 * S.em[k], S.al[k], S.gam[k])
    for z in (C.zb(), C.zb() + 0.01):
        if z not in pts:
            c6 = held(S, 6, z)
            pts[z] = (c6 * held(S, 1, z), c6 * held(S, 2, z), held(S, 3, z), held(S, 4, z))
    zs = sorted(pts)
    W = Sounding(zs, [pts[z][0] for z in zs], [pts[z][1] for z in zs], [pts[z][2] for z in zs],
                 [pts[z][3] for z in zs], [1.0] * len(zs), S.uniform)
    E = C.young()
    out = []
    for k, z in enumerate(zs):
        a, ac, A, As = C.areas(z)
        out.append((z, (ac * C.plc + As * W.pl[k]) / A, (As * W.em[k] + E * C.alc * ac) / A,
                    (ac * C.alc + As * W.at(3, z)) / A, W.gam[k]))
    return Sounding([o[0] for o in out], [o[1] for o in out], [o[2] for o in out], [o[3] for o in out],
                    [o[4] for o in out], [1.0] * len(out))


def fhwa(S, C, q, water):
    zt, zb = C.zt(), C.zb()
    nu = C.nu
    kpc = (1 + math.sin(math.radians(C.phi))) / (1 - math.sin(math.radians(C.phi)))
    total, rows, best = 0.0, [], 0
    for i in range(len(S.z) - 1):
        z1, z2 = min(max(S.z[i], zt), zb), min(max(S.z[i + 1], zt), zb)
        zm = (z1 + z2) / 2
        em, c6, al = S.at(2, zm), S.at(6, zm), S.at(3, zm)
        D = C.Ec / (1.6 * em * c6 / al)
        a = C.areas(zm)[0]
        E = 1 / ((D - 1) * a + 1)
        F = centre_stress(q / 1000, zm - zt, C.B, C.Lf) if C.footing else q / 1000
        G = profile_mean(S.z, S.gam, 0.0, zm)[0] * zm if zm > 0 else 0.0
        if water is not None and water < zm:
            G -= GW * (zm - max(water, 0.0))
        G /= 1000
        H = math.log((F * E + G) / G) / math.log((F + G) / G) if G > 0 else 0.0
        I = al * F * (z2 - z1) / (c6 * em)
        J = I * H
        ep = 1000 * em * c6 / al
        cu = 2 / 3 * (1000 * S.at(1, zm)) ** 0.75
        A = kpc * ((1 + math.log(ep / (2 * cu * (1 + nu)))) * cu + nu / (1 - nu) * G * 1000)
        B = Cc = 0.0
        if J < 0:
            J = 0.0
        elif J > 0:
            Cc = 1000 * F * D / ((D - 1) * a + 1)
            B = 1000 * F / ((D - 1) * a + 1)
            if Cc > rows[best][9] if rows else Cc > 0:
                best = i
        rows.append((D, E, F, G, H, I, J, A, B, Cc))
        total += J
    return total, best, rows


def bearing(S, C, q):
    out = {}
    zt, zb = C.zt(), C.zb()
    d0 = C.diameter(zt)
    p2z, p2v = list(S.z), [p * c for p, c in zip(S.pl, S.c6)]
    if S.z[0] > zt - 2 * d0:
        p2z, p2v = [zt - 2 * d0] + p2z, [p2v[0]] + p2v

    def pmin(a, b):
        vals = [value_p2(a), value_p2(b)] + [v for z, v in zip(p2z, p2v) if a < z < b]
        return min(vals)

    def value_p2(x):
        if x <= p2z[0]:
            return p2v[0]
        for k in range(1, len(p2z)):
            if p2z[k] >= x:
                return p2v[k - 1] + (p2v[k] - p2v[k - 1]) * (x - p2z[k - 1]) / (p2z[k] - p2z[k - 1])
        return -1.0

    ple = 1.5 * pmin(zt, zb)
    step = (zb - zt) / 100
    for k in range(101):
        z = zb if k == 100 else zt + k * step
        d = C.diameter(z)
        a, b = max(S.z[0], z - d), min(S.z[-1], z + d)
        cap = 1.5 * pmin(a, b)
        p = 10 ** profile_mean(p2z, p2v, a, b, log=True)[0]
        ple = min(ple, min(p, cap))
    out['ple'] = ple
    qre = math.tan(math.radians(C.phi) / 2 + PI / 4) ** 2 * ple
    out['qre'], out['qels'], out['qelu'] = qre, min(0.8, qre * 0.5), min(1.06, qre / 1.5)
    a, ac, A, As = C.areas(zt)
    shape, B, L = (1, C.B, C.Lf) if C.footing else (0, C.s, C.s)
    hr = 1.5 * B
    ple_s = ple_star(S.z, S.pl, zt, hr)[0]
    De = equivalent_embedment(p2z, p2v, ple_s, zt, C.emb, 0.0)
    kp, kp0 = kp_ec7(C.cls, shape, De, B, L)
    qnet = kp * ple_s
    out.update(hr=hr, ple_soil=ple_s, De=De, kp=kp, kp0=kp0, qnet=qnet)
    out['comp_els'] = (qnet * As / 3 + ac * out['qels']) / A
    out['comp_elu'] = (qnet * As * 0.5 + ac * out['qelu']) / A
    P = improved(S, C)
    q0 = profile_mean(P.z, P.gam, C.tf, C.tf + C.emb)[0] * C.emb
    ple_i = ple_star(P.z, P.pl, zt, hr)[0]
    qu = ple_i * kp + q0 / 1000
    out.update(q0=q0, ple_improved=ple_i, qu=qu, qu3=qu / 3, qu2=qu / 2)
    if not C.footing:
        m = weighted_mean(S.z, [1.0] * len(S.z), zt, zb, lambda x: compr(S, C, x, False))
        nbar = 1 / m
        out['nbar'] = nbar
        out['column_stress'] = (q * A - q * As / nbar) / ac
    return out


def menard_run(S, C, q, water, em):
    """One Menard settlement of the footing (B, Lf) at zt on sounding S with moduli em; uniform alpha."""
    zt, B = C.zt(), C.B
    q0 = profile_mean(S.z, S.gam, 0.0, zt)[0] * zt
    if water is not None and water < zt:
        q0 -= GW * (zt - max(water, 0.0))
    Ec, Ed, Z = equivalent_moduli(S.z, em, zt, B, 1)
    lc, ld = shape_coefficients(1, B, C.Lf)
    if S.uniform is not None:
        ac = ad = S.uniform
    else:
        ac, ad, _ = equivalent_moduli(S.z, S.al, zt, B, 1)
    sc, sd = menard(q, q0, Ec, Ed, lc, ld, B, ac, ad)
    return dict(q0=q0, Ec=Ec, Ed=Ed, lc=lc, ld=ld, sc=sc, sd=sd, ac=ac, ad=ad)


def settlement(S, C, q, water):
    out = {}
    out['priebe_raft'] = priebe(S, C, q, lambda x: compr_raft(S, C, x, q, water))
    P = improved(S, C)
    if not C.footing:
        out['untreated'] = untreated(S, C, q)
        out['below'] = below(S, C, q)
        rp = [a / e for a, e in zip(P.al, P.em)]
        out['me'] = q * C.L / 1000 * profile_mean(P.z, rp, C.zt(), C.zb())[0]
        out['fhwa'], out['fhwa_index'], out['fhwa_rows'] = fhwa(S, C, q, water)
    else:
        m1 = menard_run(S, C, q, water, S.em)
        zb = C.zb()
        big = 9999999999.0
        Wz = sorted(set(S.z + [zb, zb + 0.01]))
        Wem = [big if z > zb else S.at(2, z) for z in Wz]
        Wem = [S.em[S.z.index(z)] if (z in S.z and z <= zb) else e for z, e in zip(Wz, Wem)]
        W = Sounding(Wz, [S.at(1, z) for z in Wz], Wem, [0] * len(Wz), [S.at(4, z) for z in Wz], [1] * len(Wz),
                     S.uniform)
        m2 = menard_run(W, C, q, water, Wem)
        m3 = menard_run(P, C, q, water, P.em)
        total = (m1['sc'] + m1['sd']) / 100
        layer = (m2['sc'] + m2['sd']) / 100
        bel = total - layer
        out.update(m1=m1, m2=m2, m3=m3, total=total, layer=layer, below=bel, me_cm=m3['sc'] + m3['sd'])
        ks = q / 1000 / total
        h = min(2.5 * C.B, C.L)
        Ecol = C.young()
        kc = Ecol / h
        a, ac, A, As = C.areas(C.zt())
        keq = (ks * As + kc * ac) / A
        s = q / 1000 / keq
        out.update(ks=ks, h=h, kc=kc, keq=keq, s=s, s85=s / 0.85, soil=ks * s / 0.85, col=kc * s / 0.85,
                   short=kc * s / 0.85 * h / Ecol)
        out['priebe_footing'] = priebe(S, C, q, lambda x: compr_footing(S, C, x, q, water), fine=True)
        out['fhwa'], out['fhwa_index'], out['fhwa_rows'] = fhwa(S, C, q, water)
    return out


# ---------------------------------------------------------------- the test projects
Z = [0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 10, 12, 14, 17, 20]
PL = [0.35, 0.40, 0.30, 0.45, 0.55, 0.60, 0.80, 1.10, 1.30, 1.50, 1.80, 2.0, 2.2, 2.4]
EM = [3.5, 4.0, 2.8, 4.5, 5.5, 6.0, 8.0, 12, 14, 16, 20, 24, 28, 30]
AL = [0.5, 0.5, 0.67, 0.5, 0.5, 0.5, 0.5, 0.33, 0.33, 0.33, 0.33, 0.33, 0.33, 0.33]
GAM = [18, 18, 17, 18, 18.5, 19, 19, 20, 20, 20, 20, 20, 20, 20]
C6 = [1, 1, 0.9, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1]

RAFT = Columns(tf=0.5, emb=0.5, L=6.0, sub=10.0, D=0.8, layout=2, s=2.5, plc=1.2, alc=0.33, cls=1)
RAFT_SOUNDING = Sounding(Z, PL, EM, AL, GAM, C6)
RAFT_Q, RAFT_WATER = 120.0, 2.0

FOOTING = Columns(tf=0.0, emb=1.0, L=5.0, sub=8.0, D=0.6, footing=True, B=2.0, Lf=3.0, count=6, plc=1.2, alc=0.33,
                  cls=2)
FOOTING_SOUNDING = Sounding(Z, PL, EM, AL, GAM, C6, uniform=0.5)
FOOTING_Q = 150.0

# The raft with a diameter that varies with depth (column 5): 0.9 m at the top to 0.7 m at the bottom.
DIAM = [0.9, 0.9, 0.88, 0.85, 0.8, 0.78, 0.75, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7]
VARYING_SOUNDING = Sounding(Z, PL, EM, AL, GAM, C6, diam=DIAM)
VARYING = Columns(tf=0.5, emb=0.5, L=6.0, sub=10.0, D=0.0, layout=1, s=2.5, plc=1.2, alc=0.33, cls=1,
                  profile=VARYING_SOUNDING)

if __name__ == '__main__':
    print('== raft, varying diameter, triangular mesh')
    b = bearing(VARYING_SOUNDING, VARYING, RAFT_Q)
    st = settlement(VARYING_SOUNDING, VARYING, RAFT_Q, RAFT_WATER)
    for k in ('ple', 'comp_els', 'ple_improved', 'nbar', 'column_stress'):
        print(' ', k, repr(b[k]))
    for k in ('priebe_raft', 'me', 'fhwa'):
        print(' ', k, repr(st[k]))
    print('== Priebe factors: (a, nu, phi) -> n, y, f')
    for a, nu, phi in [(0.5, 1 / 3, 38), (0.2, 1 / 3, 38), (0.1, 0.3, 40), (0.35, 0.25, 35), (0.05, 0.33333, 42)]:
        kac = kac_of(phi)
        print(repr((a, nu, phi)), repr(n_(a, nu, kac)), repr(y_(a, nu, phi)), repr(1 / n_(a, nu, kac)))
    print('== SolveAreaRatio: (target, nu, phi) -> status, delta, exact')
    for t, nu, phi in [(n_(0.5, 1 / 3, kac_of(38)), 1 / 3, 38), (3.0, 1 / 3, 38), (12.0, 0.3, 40), (1.5, 0.25, 35),
                       (0.9, 1 / 3, 38)]:
        st, d = solve_area_ratio(t, nu, kac_of(phi))
        print(repr((t, nu, phi)), st, repr(d), repr(exact_area_ratio(t, nu, kac_of(phi))) if st == 0 else '')
    print('== chart (x, n)')
    for x, n in [(0, 1), (3.0, 2), (5.0, 6), (10.0, 50), (8.0, 400), (12.5, 1000), (4.0, 1600)]:
        print(x, n, repr(chart(x, n)))
    print('== chart ranges: n -> z/D where the curve stops being positive and falling')
    for n in sorted(CHART):
        print(n, repr(curve_range(n)))
    for n in (2, 6, 10, 20, 50, 300, 1000):
        print('  count', n, repr(chart_range(n)))
    print('== centre stress (q, z, B, L)')
    for q, z, B, L in [(1.0, 1.0, 2.0, 2.0), (0.15, 0.75, 2.0, 3.0), (0.15, 3.0, 2.0, 3.0), (1.0, 0.1, 1.0, 8.0)]:
        print(q, z, B, L, repr(centre_stress(q, z, B, L)))
    print('== area ratios: layout, s=2, D=1')
    for lay in range(4):
        print(lay, repr(PI / 4 / cell_area(lay, 2.0)))
    print('== compression functions of the raft at depths')
    for z in [1.0, 2.0, 4.5, 6.9]:
        print(z, repr(compr(RAFT_SOUNDING, RAFT, z)), repr(compr(RAFT_SOUNDING, RAFT, z, False)),
              repr(compr_raft(RAFT_SOUNDING, RAFT, z, RAFT_Q, RAFT_WATER)))
    print('== raft bearing')
    for k, v in bearing(RAFT_SOUNDING, RAFT, RAFT_Q).items():
        print(' ', k, repr(v))
    print('== raft: plain Priebe (no overburden factor)',
          repr(priebe(RAFT_SOUNDING, RAFT, RAFT_Q, lambda x: compr(RAFT_SOUNDING, RAFT, x))))
    print('== raft settlement')
    for k, v in settlement(RAFT_SOUNDING, RAFT, RAFT_Q, RAFT_WATER).items():
        if k == 'fhwa_rows':
            for i, row in enumerate(v):
                print('   row', i, [repr(x) for x in row])
        else:
            print(' ', k, repr(v))
    print('== footing bearing')
    for k, v in bearing(FOOTING_SOUNDING, FOOTING, FOOTING_Q).items():
        print(' ', k, repr(v))
    print('== footing settlement')
    for k, v in settlement(FOOTING_SOUNDING, FOOTING, FOOTING_Q, None).items():
        if k == 'fhwa_rows':
            for i, row in enumerate(v):
                print('   row', i, [repr(x) for x in row])
        else:
            print(' ', k, repr(v))
