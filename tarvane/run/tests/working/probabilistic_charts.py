"""Independent working of the probabilistic charts' pens and markers: the curve colour of load case c
of K (index K - c + 2 of K + 3 colours, saturation 0.9, HSL rows of hues), and the point of a normal
law's 100-point curve (x = mean - 4 sigma + m 8 sigma / 99) nearest a reference value."""
import math


def colour(index, count, s=0.9):
    c = math.ceil(1 + math.sqrt(count + 1))
    q, p = divmod(index, c)
    L = (c - q - 2) / (c - 1)
    h = 6 * p / c
    M = 255 * (L * (1 + s) if L < 0.5 else L + s - L * s)
    m = 255 * (L * (1 - s) if L < 0.5 else L * (1 + s) - s)
    d = M - m
    r, g, b = [(M, m + d * h, m), (m + d * (2 - h), M, m), (m, M, m + d * (h - 2)),
               (m, m + d * (4 - h), M), (m + d * (h - 4), m, M), (M, m, m + d * (6 - h))][int(h)]
    return tuple(int(v) & 0xFF for v in (r, g, b))


def nearest(mean, sigma, r):
    xs = [mean - 4 * sigma + k * 8 * sigma / 99 for k in range(100)]
    if not (xs[0] < r < xs[-1]):
        return -1
    return min(range(100), key=lambda k: abs(xs[k] - r))


for K in (1, 3):
    print('K', K, [colour(K - c + 2, K + 3) for c in range(K)])
# Laws of mean 1 MN, sigma 0.1 MN; references of the pile cases.
for r in (1.05, 0.9, 0.75, 1.6):
    print('reference', r, 'marker', nearest(1.0, 0.1, r))
# A footing with three load cases, laws of mean 0.3 MPa and sigma 0.05 MPa; q'ref 250, 320 and
# 1000 kPa, shown in MPa.
for r in (0.25, 0.32, 1.0):
    print('footing reference', r, 'marker', nearest(0.3, 0.05, r))
# NF P 94-261 footing, one case of V = 800 kN: Rv;d (MN) law of mean 1 MN and sigma 0.1 MN against
# V = 0.8 MN.
print('NF footing reference 0.8 marker', nearest(1.0, 0.1, 0.8))
