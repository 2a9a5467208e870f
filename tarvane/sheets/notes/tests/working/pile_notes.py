"""Hand workings of the key figures of the pile notes (PileNotesTest.cpp), on the sample pile
examples/projects/pieu-pressio.tvx: a bored pile of diameter B = 0.6 m from the surface to D = 12 m in a
pressuremeter sounding with Pl = 0.8 + 0.1 z (MPa), no embedment in the bearing layer (h = 0); the
tests set fc28 = 25 MPa for the concrete check.

Run: python3 pile_notes.py
"""
import math

B, D, h = 0.6, 12.0, 0.0
A = math.pi * B * B / 4  # section area at the toe (m2)


def pl(z):
    return 0.8 + 0.1 * z


def mean_pl(z0, z1, n=100000):
    dz = (z1 - z0) / n
    return sum(pl(z0 + (k + 0.5) * dz) for k in range(n)) * dz / (z1 - z0)


# Fascicule 62 / NF P 94-262: Ple* = 1/(3a + b) * integral of Pl* over [D - b, D + 3a]
a = max(B / 2, 0.5)
b = min(a, h)
ple = mean_pl(D - b, D + 3 * a)
print(f"a = {a}, b = {b}, Ple* = {ple:.6f} MPa, A = {A:.14f} m2")

# DTU 13.2: Ple* = cube root of Pl(D - 1) Pl(D) Pl(D + 1)
ple_dtu = (pl(D - 1) * pl(D) * pl(D + 1)) ** (1 / 3)
print(f"DTU 13.2: Ple* = {ple_dtu:.6f} MPa")

# NF P 94-262: Def = 1/Ple* * integral of Pl* over [D - hd, D], hd = 10 B
hd = 10 * B
defe = mean_pl(D - hd, D) * hd / ple
print(f"hd = {hd} m, Def = {defe:.6f} m, Def/B = {defe / B:.6f}")
# Def/B >= 5: kp = kpmax (1.15 for a bored pile, class 1 of Annex E, clays and silts)
kp_nf = 1.15
qb = kp_nf * ple
print(f"qb = {qb:.6f} MPa, Rb = {A * qb:.6f} MN")

# Fascicule 62: Qpu = A kp Ple*, Qc = 0.5 Qpu + 0.7 Qsu (no soil displacement), design values
kp_f62 = 1.2
qpu = A * kp_f62 * ple
print(f"F62: qu = {kp_f62 * ple:.6f} MPa, Qpu = {qpu:.6f} MN")

# Concrete (fc28 = 25 MPa, k1 = k2 = 1 under Fascicule 62 and DTU 13.2)
fc = 25.0
print(f"ftj = {0.6 + 0.06 * fc:.6f} MPa, Eij = {11000 * fc ** (1 / 3):.3f} MPa, Evj = {3700 * fc ** (1 / 3):.3f} MPa")
print(f"sigma ELS = {0.3 * fc} MPa, Qmax ELS = {A * 0.3 * fc:.6f} MN, sigma ELU = {0.6 * fc} MPa")
# NF P 94-262 Annex Q: bored pile class 1: k1 = 1.3, k2 = 1.05 (d >= 0.6 m), Cmax = 35 MPa, k3 = 1
fcd = min(35.0, fc) / (1.3 * 1.05)
sels = 0.3 * fcd
selu = min(0.6 * fcd, 0.6 * fc)
print(f"fcd = {fcd:.6f} MPa, sigma ELS = {sels:.6f}, Qmax ELS = {A * sels:.6f} MN, sigma ELU = {selu:.6f}, Qmax ELU = {A * selu:.6f} MN")

# Pile-settlement sheet (PileSettlementSheetTest, golden list pile-settlement-sheet.txt): the sample's
# pile modulus Eb = 20000 MPa is constant, so the Eb chart (page y 401 to 576, 175 points) runs from 0
# to 20000 MPa in four steps of 5000; a label stands at 576 - 175 v / 20000, taken to the next whole
# point down the page as the labels of the qs chart above it (361.125 -> 362) are.
eb = 20000.0
for v in (0.0, 5000.0, 10000.0, 15000.0, 20000.0):
    print(f"Eb axis label {v:.2g} at y = {math.ceil(576 - 175 * v / eb)}")
