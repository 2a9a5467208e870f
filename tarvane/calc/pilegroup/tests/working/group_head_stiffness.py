"""Independent working of the lateral head terms of a group pile, and of the group's cap stiffness.

The pile is the beam of lateral_menard_pile.py (Hermite beam elements, the soil lumped at the nodes),
10 m long, 0.6 m wide, E.I = 190851.75 kN.m2, short-term case of coefficient 2 (Es itself):
- K_ww = H / w0 and K_tw = M0 / w0 with the head's slope held under a force H (M0 the head's moment);
- K_tt = M / theta0 and K_wt = V0 / theta0 with the head's deflection held under a couple M (V0 the
  head's reaction, minus the sum of the springs' forces).
The beam's stiffness is symmetric: K_wt = K_tw.

Soils: the pile-group tests' sounding (lateral_menard_pile.py, cohesive soil, Zc = 2 B), and the sample
examples/projects/groupe-pieux.tvx (Em = 8 + z MPa, alpha 0.5, cohesive soil).

Results (1600 elements; 800 agree to 1E-6):
  tests' sounding: K_ww 71042.4 kN/m, K_wt = K_tw 84131.0 kN, K_tt 182927.6 kN.m
  groupe-pieux:    K_ww 74116.0 kN/m, K_wt = K_tw 87199.4 kN, K_tt 186651.2 kN.m
The sample's four vertical piles at (+-1.5, +-1.5) m then give the cap 4 K_ww = 296464 kN/m along X and
Y, 4 K_wt = 348798 kN between a translation and the rotation that goes with it, and about X or Y
4 K_tt + 1.5^2 sum(k0) with the axial terms k0 of the piles.
"""
import lateral_menard_pile as m


def es_sample(z, alpha=0.5):
    return 12 * (8.0 + z) * 1000 / ((4 / 3) * 2.65 ** alpha + alpha)


def spring_sample(z, zc=1.2):
    return (0.5 * (1 + z / zc) if z < zc else 1.0) * es_sample(z)


EI = 30000 * 636172.5 / 1e8 * 1000
LENGTH = 10.0


def head_terms(spring, elements):
    h = LENGTH / elements
    w, _, moment = m.beam(LENGTH, EI, spring, 1.0, 0.0, elements, held=(1,))
    k_ww, k_tw = 1.0 / w[0], moment[0] / w[0]
    w, slope, _ = m.beam(LENGTH, EI, spring, 0.0, 1.0, elements, held=(0,))
    reaction = sum(spring(i * h) * (h if 0 < i < elements else h / 2) * w[i] for i in range(elements + 1))
    return k_ww, abs(k_tw), abs(1.0 / slope[0]), abs(reaction / slope[0])


if __name__ == "__main__":
    for name, spring in (("tests' sounding", m.spring), ("groupe-pieux", spring_sample)):
        for elements in (800, 1600):
            k_ww, k_tw, k_tt, k_wt = head_terms(spring, elements)
            print("%-16s %4d elements: K_ww %.1f, K_tw %.1f, K_wt %.1f, K_tt %.1f"
                  % (name, elements, k_ww, k_tw, k_wt, k_tt))
