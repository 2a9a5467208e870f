#!/usr/bin/env python3
"""Second, separate working of the footing settlement and raft stiffness cases of
SettlementCasesTest.cpp, written from the formulas of the methods (Menard with its sixteen layers of
B/2, NF P 94-261 Annex H weights, soft layer, reloading moduli, elasticity with Boussinesq factors,
raft stiffness against the plate's elastic length). Run it and paste the printed values.
"""
import math

GAMMA_W = 10.0


# ---- depth profile helpers --------------------------------------------------------------------
def profile_mean(z, v, a, b):
    """Trapezoid mean over [a, b] of the polyline through (z, v); linear extrapolation above the first
    point (returned as the second value), last value held below the last point."""
    n = len(z)
    if a >= b or n == 0 or a > z[-1]:
        return 0.0, None
    i = 0
    while i < n and z[i] < a:
        i += 1
    top = None
    if z[i] == a:
        va = v[i]
    elif i > 0:
        va = v[i - 1] + (v[i] - v[i - 1]) * (a - z[i - 1]) / (z[i] - z[i - 1])
    else:
        va = v[0] + (v[1] - v[0]) * (a - z[0]) / (z[1] - z[0])
        top = va
    nodes = [(a, va)] + [(z[k], v[k]) for k in range(n) if a < z[k] < b]
    if b in z:
        vb = v[z.index(b)]
    elif b > z[-1]:
        vb = v[-1]
    elif top is not None and b < z[0]:
        vb = va
    else:
        j = 0
        while z[j] < b:
            j += 1
        vb = v[j - 1] + (v[j] - v[j - 1]) * (b - z[j - 1]) / (z[j] - z[j - 1])
    nodes.append((b, vb))
    s = sum((nodes[k][0] - nodes[k - 1][0]) * (nodes[k][1] + nodes[k - 1][1]) / 2 for k in range(1, len(nodes)))
    return s / (b - a), top


def value_at(z, v, depth):
    if depth > z[-1]:
        return -1.0
    if depth <= z[0]:
        return v[0]
    for k in range(len(z) - 1):
        if z[k] <= depth <= z[k + 1]:
            return v[k] + (v[k + 1] - v[k]) * (depth - z[k]) / (z[k + 1] - z[k])


def rect_stress(x1, y2, x2, y1, q, zz, x, y):
    tot = 0.0
    for a, b in ((x - x1, y2 - y), (x2 - x, y2 - y), (x - x1, y - y1), (x2 - x, y - y1)):
        r = math.sqrt(a * a + b * b + zz * zz)
        tot += math.atan2(a * b, zz * r) + a * b * zz / r * (1 / (a * a + zz * zz) + 1 / (b * b + zz * zz))
    return tot * q / (2 * math.pi)


def stress_centre(shape, B, L, q, zz):
    th = math.atan(B / (2 * zz)) if zz > 0 else math.pi / 2
    if shape == 0:
        return rect_stress(-B / 2, B / 2, B / 2, -B / 2, q, zz, 0, 0)
    if shape == 1:
        return rect_stress(-B / 2, L / 2, B / 2, -L / 2, q, zz, 0, 0)
    if shape == 2:
        return q * (1 - math.cos(th) ** 3)
    if shape == 3:
        return q * (2 * th + math.sin(2 * th)) / math.pi
    return 0.0


# ---- a sounding: dict with z, pl, em, al; soft: (top, bottom) or None ----------------------------
def bridge(s, soft):
    if soft is None:
        return s
    t, b = soft
    z, em, al = list(s["z"]), list(s["em"]), list(s["al"])
    n = len(z)
    j = 0
    while j < n - 1 and z[j + 1] < t:
        j += 1
    i = n - 1
    while i > 1 and z[i - 1] > b:
        i -= 1
    assert j < i
    if i == j + 1:
        zm = (z[j] + z[i]) / 2
        z.insert(i, zm)
        em.insert(i, (em[j] + em[i]) / 2)
        al.insert(i, (al[j] + al[i]) / 2)
    else:
        for k in range(j + 1, i):
            f = (z[k] - z[j]) / (z[i] - z[j])
            em[k] = em[j] + (em[i] - em[j]) * f
            al[k] = al[j] + (al[i] - al[j]) * f
    return dict(z=z, em=em, al=al)


EXTRAP = []  # moduli shown at the top when a layer starts above the first point


def layer_modulus(s, col, B, D, i):
    top, bot = D + (i - 1) * B / 2, D + i * B / 2
    assert s["z"][-1] >= bot
    inv = [1 / e if e > 0 else 0.0 for e in s[col]]
    m, tv = profile_mean(s["z"], inv, top, bot)
    if tv is not None and col == "em":
        EXTRAP.append(1 / tv)
    return 1 / m  # (B/2) / ((bot - top) m)


def equivalent_moduli(s, col, B, D, coef, soft):
    s = bridge(s, soft)
    lay = lambda i: layer_modulus(s, col, B, D, i)
    harm = lambda i, j: (j - i + 1) / sum(1 / lay(k) for k in range(i, j + 1))
    E1, E2, E35 = lay(1), lay(2), harm(3, 5)
    zl = s["z"][-1]
    if zl >= 8 * B + D:
        E68, E916 = harm(6, 8), harm(9, 16)
        ed = (4 / (1 / E1 + 1 / (0.85 * E2) + 1 / E35 + 1 / (2.5 * E68) + 1 / (2.5 * E916)) if coef == 0
              else 1 / (0.25 / E1 + 0.3 / E2 + 0.25 / E35 + 0.1 / E68 + 0.1 / E916))
        zones = [E1, E2, E35, E68, E916]
    elif zl >= 4 * B + D:
        E68 = harm(6, 8)
        ed = (3.6 / (1 / E1 + 1 / (0.85 * E2) + 1 / E35 + 1 / (2.5 * E68)) if coef == 0
              else 1 / (0.25 / E1 + 0.3 / E2 + 0.25 / E35 + 0.2 / E68))
        zones = [E1, E2, E35, E68, -1.0]
    else:
        assert zl >= 2.5 * B + D
        ed = (3.2 / (1 / E1 + 1 / (0.85 * E2) + 1 / E35) if coef == 0
              else 1 / (0.25 / E1 + 0.3 / E2 + 0.45 / E35))
        zones = [E1, E2, E35, -1.0, -1.0]
    return E1, ed, zones


def lambdas(shape, B, L):
    if shape == 0:
        return 1.1, 1.12
    if shape == 2:
        return 1.0, 1.0
    if shape == 3:
        return 1.5, 2.65
    rows = [(1, 1.1, 1.12), (2, 1.2, 1.53), (3, 1.3, 1.78), (5, 1.4, 2.14), (20, 1.5, 2.65)]
    x = L / B
    for (x0, c0, d0), (x1, c1, d1) in zip(rows, rows[1:]):
        if x <= x1:
            f = (x - x0) / (x1 - x0)
            return c0 + (c1 - c0) * f, d0 + (d1 - d0) * f
    return 1.5, 2.65


def alphas(s, B, D, soft):
    if s.get("uniform") is not None:
        return s["uniform"], s["uniform"]
    ac, ad, _ = equivalent_moduli(s, "al", B, D, 0, soft)
    return ac, ad


def menard(q, s0, ec, ed, lc, ld, B, ac, ad):
    dq = (q - s0) / 1000
    sc = ac / (9 * ec) * dq * lc * B
    sd = 2 / (9 * ed) * dq * 0.6 * (ld * B / 0.6) ** ad
    return max(sc, 0) * 100, max(sd, 0) * 100


def soft_layer(s, soft, q, ed, B, L, shape, D):
    t, b = soft
    em, _ = profile_mean(s["z"], s["em"], t, b)
    al = s["uniform"] if s.get("uniform") is not None else profile_mean(s["z"], s["al"], t, b)[0]
    ds = stress_centre(shape, B, L, q, t - D)
    return max((1 / (1000 * em) - 1 / (1000 * ed)) * al * ds * (b - t) * 100, 0), al, em, ds


def elastic(s, q, B, L, top, bot, shape):
    zs, eps = [], []
    for m in range(101):
        zm = top + m * (bot - top) / 100
        E = value_at(s["z"], s["em"], zm)
        c = s["uniform"] if s.get("uniform") is not None else value_at(s["z"], s["al"], zm)
        h = zm - top
        I = 1.0 if h <= 0 else stress_centre(shape, B, L, 1.0, h)
        zs.append(zm)
        eps.append(I * q * c / (E * 1000))
    return (bot - top) * profile_mean(zs, eps, top, bot)[0] * 100


def case(name, s, shape, L, D, gamma, water, q, qbiax, bc, beff, leff, soft=None, ratio=None):
    print(f"== {name}")
    sv0 = gamma * D
    if water is not None and D > water:
        sv0 -= (D - water) * GAMMA_W
    print(f"sigma'v0 = {sv0 / 1000!r} MPa")
    sr = None
    if ratio is not None:
        sr = dict(s, em=[e * ratio for e in s["em"]])
    # Menard block on the compressed width
    ec, ed, zones = equivalent_moduli(s, "em", bc, D, 0, soft)
    lc, ld = lambdas(shape, bc, L)
    s0 = min(sv0, q) if sr else sv0
    ac, ad = alphas(s, bc, D, soft)
    sc, sd = menard(q, s0, ec, ed, lc, ld, bc, ac, ad)
    tot = sc + sd
    print(f"Ec {ec!r} Ed {ed!r} zones {zones!r}\nlambda {lc!r} {ld!r} alpha c {ac!r} d {ad!r}\nsc {sc!r} sd {sd!r}")
    if sr:
        ecr, edr, _ = equivalent_moduli(sr, "em", bc, D, 0, soft)
        scr, sdr = menard(s0, 0, ecr, edr, lc, ld, bc, ac, ad)
        tot += scr + sdr
        print(f"reloading Ec {ecr!r} Ed {edr!r} sc {scr!r} sd {sdr!r}")
    if soft:
        ss, sal, sem, sds = soft_layer(s, soft, q, ed, bc, L, shape, D)
        tot += ss
        print(f"soft layer s {ss!r} alpha {sal!r} Em {sem!r} dsigma {sds!r}")
    print(f"Menard total {tot!r}")
    # NF P 94-261 block: moduli on B', set 1, then the pressure qbiax on the compressed width
    ece, ede, zonese = equivalent_moduli(s, "em", beff, D, 1, soft)
    s0 = min(sv0, qbiax) if sr else sv0
    sce, sde = menard(qbiax, s0, ece, ede, lc, ld, bc, ac, ad)
    tote = sce + sde
    print(f"NF Ec {ece!r} Ed {ede!r} zones {zonese!r}\nNF sc {sce!r} sd {sde!r}")
    if sr:
        ecer, eder, _ = equivalent_moduli(sr, "em", beff, D, 1, soft)
        scer, sder = menard(s0, 0, ecer, eder, lc, ld, bc, ac, ad)
        tote += scer + sder
        print(f"NF reloading Ec {ecer!r} Ed {eder!r} sc {scer!r} sd {sder!r}")
    if soft:
        ss, _, _, sds = soft_layer(s, soft, qbiax, ede, bc, L, shape, D)
        tote += ss
        print(f"NF soft layer s {ss!r} dsigma {sds!r}")
    print(f"NF total {tote!r}")
    # elasticity on B = compressed width, L (written back by the NF block)
    bot = 8 * bc + D
    if bot > s["z"][-1]:
        bot = 4 * bc + D
    if bot > s["z"][-1]:
        bot = 2.5 * bc + D
    if sr is None:
        el = elastic(s, qbiax, bc, L, D, bot, shape)
    else:
        s1 = elastic(s, qbiax - sv0, bc, L, D, bot, shape) if qbiax - sv0 > 0 else 0.0
        s2 = elastic(sr, min(sv0, qbiax), bc, L, D, bot, shape)
        el = s1 + s2
    print(f"elastic to {bot!r}: {el!r}")
    if EXTRAP:
        print(f"modulus extrapolated at the top: {EXTRAP[0]!r}")
    EXTRAP.clear()


# Case 1: square 2 x 2 at D = 0.8, points every metre from 1 to 20 m (above D: extrapolated top),
# alpha by depth, water at 0.6 m, soft layer 5.3 - 6.6 m.
em1 = [6, 7, 9, 8, 3, 2.5, 12, 14, 15, 13, 17, 19, 20, 22, 21, 24, 26, 27, 29, 30]
al1 = [0.5, 0.5, 0.67, 0.5, 0.67, 0.67, 0.5, 0.33, 0.5, 0.5, 0.33, 0.5, 0.5, 0.33, 0.5, 0.5, 0.5, 0.33, 0.5, 0.5]
s1 = dict(z=[k + 1.0 for k in range(20)], em=em1, al=al1)
case("square, soft layer", s1, 0, 2.0, 0.8, 18.0, 0.6, 300.0, 320.0, 2.0, 1.8, 2.0, soft=(5.3, 6.6))

# Case 2: strip of compressed width 1.3 (B' = 1.0) at D = 1.2 on points 1 to 10 m, uniform alpha 0.67,
# no water, gamma 19, reloading moduli x 2.5.
em2 = [5, 6, 8, 7, 10, 11, 9, 13, 14, 16]
s2 = dict(z=[k + 1.0 for k in range(10)], em=em2, al=[0.0] * 10, uniform=0.67)
case("strip, reloading", s2, 3, 0.0, 1.2, 19.0, None, 180.0, 210.0, 1.3, 1.0, 0.0, ratio=2.5)


# ---- raft: one thickness, two moduli -------------------------------------------------------------
def raft_k(s, B, D):
    ec, ed, _ = equivalent_moduli(s, "em", B, D, 1, None)
    if s.get("uniform") is not None:
        ac = ad = s["uniform"]
    else:
        ac, ad, _ = equivalent_moduli(s, "al", B, D, 1, None)
    return 1 / (ac * B / (9 * ec) + 2 * 0.6 * (B / 0.6) ** ad / (9 * ed)), ec, ed


def raft(s, D, h, moduli, nu, k0):
    B = 14 * h
    for Er in moduli:
        kp = k0
        for n in range(1, 101 + 1):
            k, ec, ed = raft_k(s, B, D)
            B = 2 * (h ** 3 * Er / ((1 - nu * nu) * kp * 3)) ** 0.25
            if abs(k - kp) / abs(kp) < 1e-5:
                break
            assert n <= 100
            kp = k
        print(f"raft h {h} Er {Er}: k {k!r} B {B!r} Ec {ec!r} Ed {ed!r} passes {n}")


# Points every metre from 1 to 60 m, Em = 4 + 0.5 z, alpha 0.5 and 0.33 alternately; base at 0.5 m.
s3 = dict(z=[k + 1.0 for k in range(60)], em=[4 + 0.5 * (k + 1) for k in range(60)],
          al=[0.5 if k % 2 == 0 else 0.33 for k in range(60)])
# First guess from the first case: lambda 1.1 / 1.12, alpha 0.5 / 0.4, Ec 6, Ed 8 on B = 2.5.
B0 = 2.5
k0 = 1 / (1.1 * 0.5 * B0 / (9 * 6.0) + 2 * 0.6 * (1.12 * B0 / 0.6) ** 0.4 / (9 * 8.0))
print(f"raft k0 {k0!r}")
raft(s3, 0.5, 0.3, [15000.0, 25000.0], 0.25, k0)
