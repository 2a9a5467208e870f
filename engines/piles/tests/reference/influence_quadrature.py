"""Influence factors of a shaft element and of a flat ring by direct quadrature of the point-load
kernel (Mindlin), in double precision: the depth (or radius) integral by adaptive quadrature and
the angle by the same 50-point midpoint rule over half a circle as the engine.  The closed-form
antiderivatives of the engine are not used here."""
import math
from mpmath import mp, quad

mp.dps = 30


def kernel(nu, c, z, r, t=None):
    """K of a unit vertical point load at depth c seen at depth z, distance r.  t replaces z - c
    in the terms of the first distance when given (flat loads at the field depth)."""
    if t is None:
        t = z - c
    s = z + c
    R1 = mp.sqrt(r * r + t * t)
    R2 = mp.sqrt(r * r + s * s)
    return ((3 - 4 * nu) / R1 + (5 - 12 * nu + 8 * nu * nu) / R2 + t * t / R1 ** 3
            + ((3 - 4 * nu) * s * s - 2 * c * z) / R2 ** 3 + 6 * c * z * s * s / R2 ** 5)


def common(nu):
    return (1 + nu) / (1 - nu) / 200


def shaft(nu, top, bottom, b, z, a):
    total = 0
    for k in range(1, 51):
        th = (2 * k - 1) * math.pi / 100
        r = mp.sqrt(a * a + b * b - 2 * a * b * math.cos(th))
        total += quad(lambda c: kernel(nu, c, z, r), [top, (top + bottom) / 2, bottom]) if r > 0 else 0
    return float(b * common(nu) * total)


def ring(nu, c, rho_a, rho_b, z, a):
    t = 0.01 if z == c else z - c
    total = 0
    for k in range(1, 51):
        th = (2 * k - 1) * math.pi / 100
        J = a * math.cos(th)
        f = lambda rho: kernel(nu, c, z, mp.sqrt(rho * rho - 2 * rho * J + a * a), t) * rho
        lo, hi = min(rho_a, rho_b), max(rho_a, rho_b)
        val = quad(f, [lo, hi])
        total += val if rho_a >= rho_b else -val
    return float(common(nu) * total)


cases = [
    ("shaft self, mid-depth", lambda: shaft(0.3, 0.0, 2.0, 0.25, 1.0, 0.25)),
    ("shaft seen 4 m below", lambda: shaft(0.3, 0.0, 2.0, 0.25, 5.0, 0.25)),
    ("shaft seen at H = 12", lambda: shaft(0.3, 4.0, 6.0, 0.4, 12.0, 0.3)),
    ("shaft, nu 0.5, wider field", lambda: shaft(0.5, 1.0, 1.5, 0.3, 1.25, 0.45)),
    ("base ring at field depth, inner", lambda: ring(0.3, 10.0, 0.2, 0.0, 10.0, 0.1)),
    ("base ring at field depth, outer", lambda: ring(0.3, 10.0, 0.4, 0.2, 10.0, 0.1)),
    ("base ring seen from the shaft", lambda: ring(0.3, 10.0, 0.4, 0.2, 9.0, 0.4)),
    ("step widening downwards", lambda: ring(0.25, 3.0, 0.3, 0.45, 5.0, 0.45)),
    ("shaft seen 28 m below", lambda: shaft(0.3, 0.0, 2.0, 0.3, 29.0, 0.3)),
    ("step seen on itself", lambda: ring(0.35, 9.0, 0.4, 0.3, 9.0, 0.35)),
]
for name, f in cases:
    print(f"{name:35s} {f():.9g}")
