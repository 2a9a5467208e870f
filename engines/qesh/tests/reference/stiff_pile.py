#!/usr/bin/env python3
"""Independent working of what the loads and supports leave over in the state the iterations give
the stiff pile of BeamColumnTest.cpp (AResultBalancesTheLoadsAtEveryStationAndOverTheWholeBeam): a
10 m pile of 2300 increments, F 1E+10 on stations 0 to 2070, H 10 at the head, on curves blended
from BASE Q -0.1 h at the head to -0.3 h at the toe (points 0, 500, 1000, 1000 at 0, 5, 20, 200
mm, mirrored).

The sums need only the deck's loads and its curves' forces at each station's deflection (the curves
read off their points, the blend of the pair by the station's place in the span, half weights at its
two ends); the beam's terms cancel out of them in a translation and in a rotation. The deflections
are those of TABLE 7 of the listing (four digits: the sums to about 1E-3).

Run: calcul-qesh.qsh on the deck the test writes, then python3 stiff_pile.py LISTING.ls1
Prints the force left over (kN) and the moment about the head (kN.m).
"""
import sys

N = 2300
H = 10.0 / N
W_POINTS = [0.0, 0.005, 0.020, 0.200]
Q_POINTS = [0.0, 500.0, 1000.0, 1000.0]


def curve(base_q, w):
    """The force of a mirrored curve of BASE Q base_q (BASE W 1E-03) at w, its last segment extended."""
    a = abs(w)
    q = Q_POINTS[-1] + (Q_POINTS[-1] - Q_POINTS[-2]) * (a - W_POINTS[-1]) / (W_POINTS[-1] - W_POINTS[-2])
    for k in range(1, len(W_POINTS)):
        if a <= W_POINTS[k]:
            q = Q_POINTS[k - 1] + (Q_POINTS[k] - Q_POINTS[k - 1]) * (a - W_POINTS[k - 1]) / (W_POINTS[k] - W_POINTS[k - 1])
            break
    return (1.0 if w >= 0 else -1.0) * base_q * q


def deflections(listing):
    w = {}
    text = open(listing, encoding='latin-1').read()
    table = text[text.rindex('TABLE 7'):]
    for line in table.splitlines():
        parts = line.split()
        if len(parts) == 7 and parts[0].lstrip('-').isdigit():
            w[int(parts[0])] = float(parts[2].replace('D', 'E'))
    return w


def main():
    w = deflections(sys.argv[1])
    head_q, toe_q = float('%.3e' % (-0.1 * H)), float('%.3e' % (-0.3 * H))  # as the deck holds them
    force = 10.0
    moment = 0.0
    for s in range(0, N + 1):
        fraction = s / N
        weight = 0.5 if s in (0, N) else 1.0
        q = weight * ((1.0 - fraction) * curve(head_q, w[s]) + fraction * curve(toe_q, w[s]))
        force += q
        moment += s * H * q
    print('force left over %.6f kN, moment about the head %.5f kN.m' % (force, moment))


if __name__ == '__main__':
    main()
