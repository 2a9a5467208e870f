"""NF P 94-261 steps and the seismic criterion."""
import math
from reference import *

for sit, shape, B, L, eB, eL in [(0, 1, 2.0, 3.0, 0.6, 0.9), (3, 0, 2.0, 0.0, 0.0, 0.0), (3, 1, 2.0, 3.0, 0.6, 0.9),
                                 (4, 0, 2.0, 0.0, 0.5, 0.4), (5, 2, 2.0, 0.0, 0.5, 0.0), (3, 3, 2.0, 0.0, 0.6, 0.0)]:
    print('hr', sit, shape, B, L, eB, eL, hr_depth(sit, shape, B, L, eB, eL))
for cls, shape, De, B, L in [(0, 0, 0.5, 2.0, 0.0), (1, 1, 1.0, 2.0, 4.0), (2, 3, 0.8, 1.5, 0.0), (3, 2, 0.0, 2.0, 0.0)]:
    print('kp EC7', cls, shape, De, B, L, kp_ec7(cls, shape, De, B, L))
# factors: De 0.6, B 2, L 3, delta 10 (dB 10, dL -5), gamma 18
for c, phi, talus, opt, shape, delta, dB, dL in [(0, 30, False, 0, 1, 10, 10, -5), (20, 0, False, 0, 1, 10, 10, -5),
                                                  (5, 30, False, 0, 1, 10, 10, -5), (5, 30, False, 0, 1, 50, 50, 0),
                                                  (5, 30, True, 0, 1, 10, 10, -5), (5, 30, True, 1, 1, 10, 10, -5),
                                                  (0, 30, True, 0, 3, -10, 4, 4), (20, 0, True, 0, 2, 10, 10, 10)]:
    print('factors', c, phi, talus, opt, shape, delta, dB, dL,
          i_factors_ec7(0.6, 2.0, 3.0, delta, dB, dL, talus, 25.0, 1.5, shape, opt, c, phi, 18.0))
print('seismic frictional', seismic(2.0, 1, 3000.0, 18.0, True, 32.0, 20.0, 0.0, 1.2, 1.6, 1.35, 9.81, 800.0, 70.0, 40.0))
print('seismic cohesive', seismic(2.0, 3, 3000.0, 18.0, False, 0.0, 15.0, 60.0, 1.0, 1.0, 1.2, 9.81, 900.0, 60.0, 120.0))
