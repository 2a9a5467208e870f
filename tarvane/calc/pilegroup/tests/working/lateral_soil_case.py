"""Independent working of a soil-displacement case of the single lateral pile: the beam of
lateral_menard_pile.py (same pile, soil springs, Hermite elements, the soil lumped at the nodes over
the half elements on either side, dz / 2 at the head and at the toe), where each spring now acts on the
pile's displacement relative to the soil's: k (w - g). So the soil's displacement g enters as the nodal
load k g times the node's length of pile, beside the head force and couple.

Soil displacement g(z): 2 cm at the head (the ground), falling linearly to 0 at 4 m, 0 below; head
force H = 100 kN with the couple M = -50 kN.m (engine's sign, the couple against the force), and the
same soil alone (no head load). Pile of 10 m, short-term case (factor 2: Es itself).
"""
from lateral_menard_pile import EI, solve_banded, spring


def g(z):
    return 0.02 * max(0.0, 1.0 - z / 4.0)


def beam_on_moving_soil(length, head_force, head_moment, elements):
    h = length / elements
    n = 2 * (elements + 1)
    k = {}

    def add(i, j, v):
        k[(i, j)] = k.get((i, j), 0.0) + v

    c = EI / h ** 3
    ke = [[12, 6 * h, -12, 6 * h], [6 * h, 4 * h * h, -6 * h, 2 * h * h],
          [-12, -6 * h, 12, -6 * h], [6 * h, 2 * h * h, -6 * h, 4 * h * h]]
    for e in range(elements):
        dofs = [2 * e, 2 * e + 1, 2 * e + 2, 2 * e + 3]
        for a in range(4):
            for b in range(4):
                add(dofs[a], dofs[b], c * ke[a][b])
    rhs = [0.0] * n
    for i in range(elements + 1):
        z = i * h
        kl = spring(z) * (h if 0 < i < elements else h / 2)
        add(2 * i, 2 * i, kl)
        rhs[2 * i] += kl * g(z)
    rhs[0] += head_force
    rhs[1] += -head_moment
    x = solve_banded(n, k, rhs)
    w = [x[2 * i] for i in range(elements + 1)]
    slope = [x[2 * i + 1] for i in range(elements + 1)]
    return w, slope


if __name__ == "__main__":
    for force, moment in ((100.0, -50.0), (0.0, 0.0)):
        for elements in (1600, 3200):
            w, slope = beam_on_moving_soil(10.0, force, moment, elements)
            print("H %5.1f M %+5.1f %4d elements: head w %.7e, rotation %.7e, w at 2 m %.7e"
                  % (force, moment, elements, w[0], -slope[0], w[elements // 5]))
