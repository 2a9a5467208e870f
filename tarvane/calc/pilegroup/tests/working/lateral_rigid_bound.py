"""Independent working of what the soil of the sample lateral pile carries without the second-order
moment of the axial force on its head (the pile of lateral_plastic_pile.py, short term, factor 2).

A free pile moves without bending in two ways, a translation and a rotation: w(x) = a + b x along it
(x = s dz, stations 0 to n). In such a way each station's soil resists at most with its plateau R_s
(the curves as the deck writes them), and the head card's loads work as H a - T b (the couple T enters
the rows of stations -1 and 1 as +-T dz^2 / 2). So no equilibrium of the pile without its axial force
carries more than the share
    min over (a, b) with H a - T b = 1 of  sum_s R_s |a + b x_s|,
which is reached where the pile turns about a station (a convex function of one parameter, piecewise
linear: its least value is at one of its breaks, a + b x_k = 0) or translates. The axial force
N = -P at station 0 does work of the second order in the rotation, as large as the turn: only the
translation bounds an equilibrium with it, sum_s R_s / H.

Findings (run: python3 lateral_rigid_bound.py):
- free head, H 3000, My 1500 (T -1500), N 800: without the axial force the soil carries at most
  0.4479201 of the load (1343.7603 kN); with it, only the translation bounds: 3741.6015 / 3000
  (1.2472005).
"""
from lateral_plastic_pile import N, DZ, station_curve


def plateaus():
    return [station_curve(i, 2.0)[1][-1] for i in range(N + 1)]


def rigid_bound(H, T):
    R = plateaus()
    best = sum(R) / abs(H) if H != 0.0 else float("inf")  # the translation (b = 0)
    for k in range(N + 1):
        denominator = H * k * DZ + T  # a = -b x_k on H a - T b = 1
        if denominator == 0.0:
            continue
        b = -1.0 / denominator
        a = -b * k * DZ
        best = min(best, sum(r * abs(a + b * s * DZ) for s, r in enumerate(R)))
    return best


if __name__ == "__main__":
    share = rigid_bound(3000.0, -1500.0)
    print("free head, H 3000, My 1500: without N at most %.7f of the load (%.4f kN); translation %.7f"
          % (share, share * 3000.0, sum(plateaus()) / 3000.0))
