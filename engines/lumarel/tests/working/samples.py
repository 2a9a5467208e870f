"""Expected settlements of the engine's samples (examples/lumarel/*.kzt), worked from the
formulas without the engine (ExamplesTest.cpp): the final settlement of each sub-layer from its
compression indices, and the settlement against time by Terzaghi's one-dimensional theory.

Initial effective stresses: each half of a sub-layer weighs gamma per metre above the water and
gamma - gw below it. Final settlement of a sub-layer of thickness H:
    s = [Cc log10(pf / pp) + Cs log10(pp / p0)] / (1 + e0) H   (pp = p0 when not given).
Against time, every compressible layer consolidates on its own (drained at its top, and at its
bottom when it has two drained faces). The excess pore pressure of a uniform initial value q in a
layer of drainage path Hd (half the layer with two faces, the whole with one), z from a drained
face, is
    u(z, t) = q sum 2 / M sin(M z / Hd) exp(-M^2 Tv),  M = pi (2m + 1) / 2,  Tv = cv t / Hd^2,
and each sub-layer takes the mean of u over its thickness; its effective stress p0 + q - u gives
its settlement by the formula above."""
import math


def stresses(ground, water, gw, tops, gammas):
    """Effective stress at the centre of each sub-layer (tops: altitudes from the ground down, with
    the bottom of the last)."""
    level = min(water, ground)
    p, out = 0.0, []

    def weigh(a, b, g):  # from altitude a down to b
        above = max(0.0, a - max(b, level))
        return g * above + (g - gw) * ((a - b) - above)

    for k, g in enumerate(gammas):
        top, bottom = tops[k], tops[k + 1]
        centre = (top + bottom) / 2
        out.append(p + weigh(top, centre, g))
        p += weigh(top, bottom, g)
    return out


def settlement(p0, pf, e0, cc, h):
    return cc * math.log10(pf / p0) / (1 + e0) * h


def mean_u(q, hd, a, b, tv):
    """Mean over [a, b] (depths from a drained face, within the drainage path) of u / q."""
    total = 0.0
    for m in range(400):
        M = math.pi * (2 * m + 1) / 2
        total += 2 / M * hd / M * (math.cos(M * a / hd) - math.cos(M * b / hd)) * math.exp(-M * M * tv)
    return q * total / (b - a)


def layer_means(q, cv, thickness, faces, subs, t):
    """Mean excess pore pressure of each sub-layer (depths [a, b] from the layer's top)."""
    hd = thickness / 2 if faces == 2 else thickness
    tv = cv * t / hd ** 2
    out = []
    for a, b in subs:
        if faces == 2 and a >= hd:  # the lower half mirrors the upper one
            a, b = thickness - b, thickness - a
        if faces == 2 and a < hd < b:
            out.append((mean_u(q, hd, a, hd, tv) * (hd - a) + mean_u(q, hd, thickness - b, hd, tv) * (b - hd)) / (b - a))
        else:
            out.append(mean_u(q, hd, a, b, tv))
    return out


def infinite_fill(name, ground, water, gw, q, soils, layers, times):
    """soils: per sub-layer (gamma, e0, cc, cv), 1 m each; layers: (first, count, faces)."""
    tops = [ground - k for k in range(len(soils) + 1)]
    p0 = stresses(ground, water, gw, tops, [s[0] for s in soils])
    final = [settlement(p0[k], p0[k] + q, s[1], s[2], 1.0) for k, s in enumerate(soils)]
    print(name, 'final', ['%.6f' % s for s in final], 'total %.6f' % sum(final))
    for t in times:
        total = 0.0
        for first, count, faces in layers:
            cv = soils[first][3]
            means = layer_means(q, cv, count, faces, [(j, j + 1) for j in range(count)], t)
            for j, u in enumerate(means):
                k = first + j
                total += settlement(p0[k], p0[k] + q - u, soils[k][1], soils[k][2], 1.0)
        print('  t = %.0f s: %.4f m' % (t, total))


MONTH, YEAR = 2592000.0, 31536000.0

# remblai-infini.kzt: 2 m of fill of 20 kN/m3 above the water (q = 40 kPa) on 4 m of soil 1 and
# 6 m of soil 2, each drained on both faces.
infinite_fill('remblai-infini', 10.0, 9.0, 9.81, 40.0,
              [(17.0, 1.5, 0.45, 2e-8)] * 4 + [(18.0, 1.1, 0.3, 5e-8)] * 6,
              [(0, 4, 2), (4, 6, 2)],
              [MONTH, 6 * MONTH, YEAR, 2 * YEAR, 5 * YEAR, 10 * YEAR])

# vingt-sous-couches.kzt: 3 m of fill of 20 kN/m3 above the water (q = 60 kPa) on 8 m of soil 1,
# 6 m of soil 2 (both drained on both faces) and 6 m of soil 3 drained at its top only.
infinite_fill('vingt-sous-couches', 30.0, 28.0, 9.81, 60.0,
              [(17.0, 1.4, 0.42, 3e-8)] * 8 + [(18.0, 1.0, 0.3, 6e-8)] * 6 + [(18.5, 0.8, 0.22, 1e-7)] * 6,
              [(0, 8, 2), (8, 6, 2), (14, 6, 1)],
              [MONTH, 3 * MONTH, 6 * MONTH, YEAR, 2 * YEAR, 3 * YEAR, 5 * YEAR, 10 * YEAR, 20 * YEAR, 50 * YEAR])

# bande-remblai.kzt: a strip of 6 m, 3 m of fill of 20 kN/m3 on the ground where the water stands
# (q = 60 kPa), calculation vertical on its axis: I = (d + sin d) / pi with d = 2 atan(3 / z);
# sixteen sub-layers of 0.75 m of one soil (16.5, e0 1.8, Cc 0.6).
tops = [12.0 - 0.75 * k for k in range(17)]
p0 = stresses(12.0, 12.0, 9.81, tops, [16.5] * 16)
final = []
for k in range(16):
    z = 12.0 - (tops[k] + tops[k + 1]) / 2
    d = 2 * math.atan(3.0 / z)
    i = (d + math.sin(d)) / 3.1416
    final.append(settlement(p0[k], p0[k] + 60.0 * i, 1.8, 0.6, 0.75))
print('bande-remblai final', ['%.6f' % s for s in final], 'total %.6f' % sum(final))

# contraintes-imposees.kzt: eight sub-layers of 1 m (e0 0.95, Cc 0.28, Cs 0.05) with the stresses
# given: p0 = 10 k, pp = 30 + 10 k, pf = 60 + 10 k: recompression to pp, then compression.
final = []
for k in range(1, 9):
    a, p, f = 10.0 * k, 30.0 + 10.0 * k, 60.0 + 10.0 * k
    final.append((0.28 * math.log10(f / p) + 0.05 * math.log10(p / a)) / 1.95)
print('contraintes-imposees final', ['%.6f' % s for s in final], 'total %.6f' % sum(final))
