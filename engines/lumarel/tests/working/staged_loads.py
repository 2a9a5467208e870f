"""Expected values of TimeSolutionTest's staged loads whose increments are not linear in depth
(TimeSolution.StagedLoadsEndAtTheFinalStressesAndSettlement), worked from the formulas.

Once every excess pore pressure has gone, each sub-layer stands at its initial effective stress plus
the increments of every case, whatever the history; normally consolidated (pp = p0) and loaded
throughout, its settlement is then the one of the whole load:
    s = Cc log10(pf / p0) / (1 + e0) H
(the solid height H / (1 + e) does not change as the sub-layer settles)."""
import math


def stresses(ground, water, gw, bottoms, gammas):
    """Effective stress at the centre of each sub-layer: gamma per metre above the water, gamma - gw
    below it."""
    level = min(water, ground)

    def weigh(a, b, g):  # from altitude a down to b
        above = max(0.0, a - max(b, level))
        return g * above + (g - gw) * ((a - b) - above)

    p, top, out = 0.0, ground, []
    for bottom, g in zip(bottoms, gammas):
        centre = (top + bottom) / 2
        out.append(p + weigh(top, centre, g))
        p += weigh(top, bottom, g)
        top = bottom
    return out


def final(name, ground, water, gw, bottoms, soils, increments):
    tops = [ground] + bottoms[:-1]
    p0 = stresses(ground, water, gw, bottoms, [s[0] for s in soils])
    pf = [p + sum(inc[k] for inc in increments) for k, p in enumerate(p0)]
    total = sum(cc * math.log10(f / p) / (1 + e0) * (t - b)
                for (g, e0, cc), p, f, t, b in zip(soils, p0, pf, tops, bottoms))
    print(name)
    print('  p0', ', '.join('%.4f' % p for p in p0))
    print('  pf', ', '.join('%.4f' % p for p in pf))
    print('  settlement %.6f m' % total)


# Two trapezoidal fills one after the other, six months apart (examples/lumarel/deux-remblais-temps.qvd
# at its calculation abscissa 8 m: the increments Lumarel writes into the engine input).
clay = (16.5, 1.8, 0.6)
silt = (18.5, 0.9, 0.25)
final('two fills', 12.0, 11.0, 9.81, [10.5, 9.0, 7.5, 6.0, 4.5, 3.0, 1.5, 0.0], [clay] * 4 + [silt] * 4,
      [[29.9985276717, 29.9628754565, 29.8359222375, 29.5779626271, 29.1726811952, 28.6248641045,
        27.9540209710, 27.1872048303],
       [4.3822756323, 9.6787232657, 12.1814715497, 13.1898206985, 13.3616925701, 13.0761594104,
        12.5567321251, 11.9337980572]])

# One load fading fast with depth on a layer drained at its top only: 8 m of four sub-layers above
# the water, gamma 18, e0 1.0, Cc 0.3.
final('a load fading with depth', 20.0, 0.0, 10.0, [18.0, 16.0, 14.0, 12.0], [(18.0, 1.0, 0.3)] * 4,
      [[60.0, 20.0, 6.0, 2.0]])
