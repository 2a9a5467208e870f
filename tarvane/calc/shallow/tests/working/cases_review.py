"""Expected values of the checks added after the independent review of the footing computations
(CPhiFootingTest: seismic moment with both moments entered, eccentricity outputs), worked from the
formulas with the helpers of footing_check.py."""
import math
from footing_check import seismic, eccentricity_ratio

RAD = math.pi / 180

print('--- c-phi rectangle B = 2, L = 4; seismic case entered as components with both moments')
print('    Fz = 150, Mx = 30, My = 37.5: eB = -My / Fz = -0.25, eL = Mx / Fz = 0.2')
B, L, Fz, eB, eL = 2.0, 4.0, 150.0, -0.25, 0.2
phid = math.atan(math.tan(30 * RAD) / 1.25)
Nq = math.tan(math.pi / 4 + phid / 2) ** 2 * math.exp(math.pi * math.tan(phid))
Ng = 2 * (Nq - 1) * math.tan(phid)
acc = 0.5 * 1.2 * 1.6 * 1.35
Nmax = (1 + acc / 10) * 0.5 * 18 * B * B * Ng
# theta = atan(eL / eB); the moment is Fz times the eccentricity along the resultant, in magnitude
theta = math.atan(eL / eB)
M = abs((eB * math.cos(theta) + eL * math.sin(theta)) * Fz)
print('M', M, '= Fz sqrt(eB^2 + eL^2) =', Fz * math.hypot(eB, eL))
out = seismic(B, 0, Nmax, 18.0, True, 30.0, 0.0, 0.0, 1.2, 1.6, 1.35, 10.0, Fz, 0.0, M)
print('Nmax', Nmax, 'seismic', out)
ratio, ok = eccentricity_ratio(5, 1, B, L, eB, eL)
print('eccentricity ratio', ratio, 'ok', ok)
print('--- the magnitude fixture case 0: eB = 0.2, situation 0 (quasi-permanent)')
print('eccentricity ratio', eccentricity_ratio(0, 1, B, L, 0.2, 0.0))
print('--- component case 0: Fz = 1000, My = -400 (eB = 0.4), situation 0')
print('eccentricity ratio', eccentricity_ratio(0, 1, B, L, 0.4, 0.0))
