"""Contact pressures, effective areas and the biaxial cases of the contact-pressure tests."""
import math
from reference import *

print('circle A', PI, 'A\' for eB = 0.5, B = 2', effective_area(2, 2.0, 0.0, 0.5, 0.0))
for e in (0.2, 0.25, 0.4, 0.55, 0.95):
    print('circle V=100pi e', e, contact_pressures(2, 2.0, 0.0, e, 100 * PI))
# biaxial, method 1, rectangle 2 x 3 under V = 600 kN
for eB, eL in ((0.02, 0.9), (0.1, 0.5)):
    r1, r2 = sorted((eB / 2.0, eL / 3.0))
    O = (4 * r1 * r1 + 1) * r1
    P = 12 * r1 * r1 - 4 * r1 + 1
    D = P * P - 4 * O * (12 * r1 - 3)
    N1 = (-P - math.sqrt(D)) / (2 * O)
    N2 = (math.sqrt(D) - P) / (2 * O)
    N = N2 if N1 < 0 else (N1 if N2 < 0 else min(N1, N2))
    M = (2 * N + 1 / r1 - 4) * N / (1 / r1 - 4 - 4 * N * r1)
    G = 6 * M / (M * M + M * N + N * N)
    print(f'eB={eB} eL={eL}: r1={r1} r2={r2} O={O} P={P} delta={D} N1={N1} N2={N2} N={N} M={M} G={G} M(0.5-r2)={M*(0.5-r2)}')
    if M * (0.5 - r2) > 1:
        print('   neutral axis (w, u) =', neutral_axis(r1, r2))
    print('   ', biaxial(1, 1, 600.0, 2.0, 3.0, eB, eL))
