# Independent working of the data sketch's frame for the test project of SketchTest.cpp:
# box (0, 0, 500, 600), shallow pressuremeter sounding of 10 points at 1..10 m, pl = 0.5 + 0.1 i,
# EM = 10 pl, no footing, no water table.
import math
x, y, w, h = 0, 0, 500, 600
L, T = x + w // 10, y + h // 10
W, H = w - w // 2, h - (3 * h) // 20
top, bottom = 0.0, 10.0
vmax = 2 * max(0.2, max(10 * (0.5 + 0.1 * i) for i in range(10)))
bottom *= 1.05
def X(v): return int((math.log10(max(v, 0.1)) + 1) / (math.log10(vmax) + 1) * W) + L
def Y(d): return int((max(d, top) - top) / (bottom - top) * H) + T
print("plot", L, T, W, H, "valueMax", vmax)
print("point 0", X(0.5), Y(1), "EM point 0", X(5), Y(1))
print("last point", X(1.4), Y(10))
print("depth label 10 at", Y(10))
# Footing B = 2 at 1 m (embedment 1 m): default edges and the centred footing.
xl0, xr0 = L + 13 * W // 10, x + 19 * w // 20
n = int(2 / (bottom - top) * H) - 0
c = (xl0 + xr0) // 2
print("footing edges", xl0, xr0, "n", n, "->", c - n // 2, c + n // 2, "Yb", Y(1))
