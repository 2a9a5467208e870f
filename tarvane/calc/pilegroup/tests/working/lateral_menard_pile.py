"""Independent working of a laterally loaded pile on the soil springs of the Menard reaction law.

The beam is solved apart from the engine and its difference equations: Euler-Bernoulli beam elements
(cubic Hermite, exact for a constant E.I), the soil lumped at the nodes over the half elements on
either side of each (dz / 2 at the head and at the toe), direct elimination of the banded system.

Pile: round, diameter b = 0.6 m, E = 30000 MPa, I = 636172.5 cm4 (E.I = 190851.75 kN.m2), head at
the ground, free head and free toe, short-term case (factor 2: Es itself). Soil: the sounding of the
pile-group tests, Em = 8, 9, 11, 14, 16, 18, 20 MPa at z = 0, 2, 4, 8, 12, 16, 20 m (linear between),
alpha = 0.5, Pl = 0.8 .. 2.0 MPa, Pf = Pl / 2. Spring per metre of pile (kPa):
    k(z) = l(z) Es(z),  Es = 12 Em / (4/3 2.65^alpha + alpha)          (b <= 0.6 m)
    l(z) = 0.5 (1 + z / Zc) above Zc = 2 b = 1.2 m (cohesive soil), 1 below.
The loads keep every node's deflection below its creep displacement Pf b / Es (6.68 mm at least),
on the first, linear branch of the curves.

Load (engine's sign: the couple M turns the head towards +w, as the force H does): H = 100 kN with
M = -50 kN.m (the couple against the force) and M = +50 kN.m (with it), for piles of 10 m and 3 m.
The profiles' rotation is -dw/dz; the largest moment is taken over the engine's nodes i L / 200,
i = 0 .. 199. The program's record keeps the moments of direction X about Y as the load picture signs
them, that is minus the engine's sign printed here (direction Y keeps the engine's sign, about X).

Held ends (the fixities of the single pile and of the group's stiffness runs), same soil, H = 100 kN,
M = +50 kN.m (engine's sign): head slope held with a free toe (10 m) and with a pinned toe (3 m); head
pinned with a fixed toe (3 m).

A short pile's system is stiff against its few springs: beyond some 800 elements over 3 m the
elimination loses digits to round-off (the head deflection moves by 5E-4 from 1600 to 3200
elements), so the 3 m pile is taken at 400 and 800 elements, which agree to 2E-6.
"""


def solve_banded(n, entries, rhs, band=4):
    rows = [dict() for _ in range(n)]
    for (i, j), v in entries.items():
        rows[i][j] = rows[i].get(j, 0.0) + v
    b = rhs[:]
    for c in range(n):
        pivot = rows[c][c]
        for r in range(c + 1, min(n, c + band + 1)):
            if c in rows[r]:
                m = rows[r][c] / pivot
                for k, v in rows[c].items():
                    if k >= c:
                        rows[r][k] = rows[r].get(k, 0.0) - m * v
                b[r] -= m * b[c]
    x = [0.0] * n
    for r in range(n - 1, -1, -1):
        x[r] = (b[r] - sum(v * x[k] for k, v in rows[r].items() if k > r)) / rows[r][r]
    return x


def beam(length, ei, spring, head_force, head_moment, elements, held=()):
    """Deflections w, slopes w' and moments E.I w'' at the nodes. Boundary terms of the weak form:
    H v(0) - M v'(0), i.e. E.I w''(0) = M and E.I w'''(0) = H. `held`: the degrees of freedom held at
    0 (2 i the deflection of node i, 2 i + 1 its slope), by a spring of 1E20."""
    h = length / elements
    n = 2 * (elements + 1)
    k = {}

    def add(i, j, v):
        k[(i, j)] = k.get((i, j), 0.0) + v

    c = ei / h ** 3
    ke = [[12, 6 * h, -12, 6 * h], [6 * h, 4 * h * h, -6 * h, 2 * h * h],
          [-12, -6 * h, 12, -6 * h], [6 * h, 2 * h * h, -6 * h, 4 * h * h]]
    for e in range(elements):
        dofs = [2 * e, 2 * e + 1, 2 * e + 2, 2 * e + 3]
        for a in range(4):
            for b in range(4):
                add(dofs[a], dofs[b], c * ke[a][b])
    for i in range(elements + 1):
        add(2 * i, 2 * i, spring(i * h) * (h if 0 < i < elements else h / 2))
    for d in held:
        add(d, d, 1e20)
    rhs = [0.0] * n
    rhs[0], rhs[1] = head_force, -head_moment
    x = solve_banded(n, k, rhs)
    w = [x[2 * i] for i in range(elements + 1)]
    slope = [x[2 * i + 1] for i in range(elements + 1)]
    moment = []
    for i in range(elements + 1):
        e, s = (i, 0.0) if i < elements else (elements - 1, 1.0)
        w1, t1, w2, t2 = x[2 * e:2 * e + 4]
        moment.append(ei * ((-6 + 12 * s) / h ** 2 * w1 + (-4 + 6 * s) / h * t1 +
                            (6 - 12 * s) / h ** 2 * w2 + (-2 + 6 * s) / h * t2))
    return w, slope, moment


Z = [0.0, 2.0, 4.0, 8.0, 12.0, 16.0, 20.0]
EM = [8.0, 9.0, 11.0, 14.0, 16.0, 18.0, 20.0]
PL = [0.8, 0.9, 1.1, 1.4, 1.6, 1.8, 2.0]


def interp(z, column):
    for i in range(len(Z) - 1):
        if Z[i] <= z <= Z[i + 1]:
            return column[i] + (column[i + 1] - column[i]) * (z - Z[i]) / (Z[i + 1] - Z[i])
    raise ValueError(z)


def es(z, b=0.6, alpha=0.5):
    return 12 * interp(z, EM) * 1000 / ((4 / 3) * 2.65 ** alpha + alpha)


def spring(z, zc=1.2):
    return (0.5 * (1 + z / zc) if z < zc else 1.0) * es(z)


EI = 30000 * 636172.5 / 1e8 * 1000
if __name__ == "__main__":
    for length, runs in ((10.0, (1600, 3200)), (3.0, (400, 800))):
        for moment in (-50.0, 50.0):
            for elements in runs:
                w, slope, m = beam(length, EI, spring, 100.0, moment, elements)
                step = elements // 200
                largest = max((m[i * step] for i in range(200)), key=abs)
                creep = min(0.5 * interp(i * length / elements, PL) * 1000 * 0.6 / es(i * length / elements)
                            for i in range(elements + 1))
                print("L %4.1f M %+5.1f %4d elements: head w %.7e, rotation %.7e, largest M %.5f"
                      " (largest |w| %.3e, smallest creep displacement %.3e)"
                      % (length, moment, elements, w[0], -slope[0], largest, max(map(abs, w)), creep))
    # Held ends: head slope (1) or head deflection (0); toe deflection (2 N) and slope (2 N + 1).
    for length, elements, name, held in ((10.0, 800, "slope held, toe free", (1,)),
                                         (3.0, 400, "slope held, toe pinned", (1, 800)),
                                         (3.0, 400, "head pinned, toe fixed", (0, 800, 801))):
        w, slope, m = beam(length, EI, spring, 100.0, 50.0, elements, held)
        print("L %4.1f %s: head w %.7e, rotation %.7e, head moment %.5f" % (length, name, w[0], -slope[0], m[0]))
