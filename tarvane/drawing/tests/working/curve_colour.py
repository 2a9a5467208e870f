# Independent working of GetCurveColour's expected colours (HSL to RGB, rows of hues, truncation).
import math
def colour(index, count, s):
    s = min(max(s, 0.0), 1.0)
    c = math.ceil(1 + math.sqrt(count + 1))
    q, p = divmod(index, c)
    L = (c - q - 2) / (c - 1)
    if s == 0:
        return (int(L * 255),) * 3
    h = 6 * p / c
    M = 255 * (L * (1 + s) if L < 0.5 else L + s - L * s)
    m = 255 * (L * (1 - s) if L < 0.5 else L * (1 + s) - s)
    d = M - m
    k = int(h)
    r, g, b = [(M, m + d * h, m), (m + d * (2 - h), M, m), (m, M, m + d * (h - 2)),
               (m, m + d * (4 - h), M), (m + d * (h - 4), m, M), (M, m, m + d * (6 - h))][k]
    return tuple(int(v) & 0xFF for v in (r, g, b))
for args in [(0, 3, .9), (1, 3, .9), (2, 3, .9), (3, 3, .9), (0, 0, .9), (0, 8, .9), (5, 8, .9), (0, 3, 0), (0, 3, 1.5)]:
    print(args, colour(*args))
