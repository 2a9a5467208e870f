"""Independent working of the lateral reaction curves (Menard, Fascicule 62 annex C.5) at a few nodes.

Sounding of the tests: Pl, Em (MPa), alpha 0.5, Pf = Pl / 2, linear between points
z = 0, 2, 4, 8 m: Pl = 0.8, 0.9, 1.1, 1.4; Em = 8, 9, 11, 14.
Pile: head at 0 m, length 10 m, 200 nodes (dz = 0.05 m).
"""
import math

Z = [0.0, 2.0, 4.0, 8.0, 12.0]
PL = [0.8, 0.9, 1.1, 1.4, 1.6]
EM = [8.0, 9.0, 11.0, 14.0, 16.0]

def interp(z, col):
    for i in range(len(Z) - 1):
        if Z[i] <= z <= Z[i + 1]:
            return col[i] + (col[i + 1] - col[i]) * (z - Z[i]) / (Z[i + 1] - Z[i])
    raise ValueError

def curve(node, b, factor, second, cohesive=True, alpha=0.5, dz=0.05):
    h = node * dz
    z = h
    em = interp(z, EM) * 1000.0
    pl = interp(z, PL)
    pf = 0.5 * pl * 1000.0
    u = (4 / 3) * 2.65 ** alpha if b <= 0.6 else (4 / 3) * (0.6 / b) * (2.65 * b / 0.6) ** alpha
    es = 12 * em / (u + alpha) * 0.5 * factor
    p = pf * b
    ql = pl * b * 1000.0
    wp, wq = p / es, (2 * ql - p) / es
    if not second:       # S = 0 <= P
        pts = [(0, 0), (0.0, 0.0), (wp, p), (2 * wp, p)]   # first row: (wS, 2S) = (0, 0)
    else:
        pts = [(0, 0), (wp, p), (wq, ql), (2 * wq, ql)]
    zc = (2 if cohesive else 4) * b
    l = 0.5 * (1 + h / zc) if h < zc else 1.0
    return [w for w, _ in pts], [l * q for _, q in pts], l * es

CASES = [
    (0, 0.6, 2.0, False),
    (0, 0.6, 2.0, True),
    (10, 0.8, 1.0, True),
    (40, 0.6, 2.0, True),
]
if __name__ == "__main__":
    for node, b, f, second in CASES:
        w, q, k = curve(node, b, f, second)
        print(node, b, f, second, [repr(x) for x in w], [repr(x) for x in q], repr(k))
