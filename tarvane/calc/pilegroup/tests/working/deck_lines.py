"""Independent working of the deck lines of one laterally loaded pile (load case, direction X).

Pile: head 0 m, length 10 m (n = 200, dz = 0.05), diameter 0.6 m, Iw = 636172.5 cm4, short-term
E = 30000 MPa, head pinned (fixity 2), toe free. Load case: Fx = -25 kN, My = 40 kN.m, Fz = 500 kN.
Node 0 curve from reaction_curves.py (no second plateau, factor 2): W = 0, 0, 0.00667627.., 0.01335254..;
Q = 0, 0, 120, 120 (kN/m). The deck gives every station the soil of the length of pile it stands for:
the head (station 0) and the toe (station n) half an increment, dz / 2.
"""
import math
from reaction_curves import curve

def round_up_significant(x):
    e = math.floor(math.log10(x))
    m = x / 10 ** e
    return (math.floor(m) + 1) * 10 ** e

n, dz = 200, 10.0 / 200
lines = ["Calcul", "Groupe de Pieux", "00001     Etape1"]
lines.append("     " + "".join("%05d" % v for v in [0, 0, 0, 0, 0, 1, 1, 2, 3 * (n + 1), 1000, 1]))
lines.append("     %05d          %10.4E%10.4E%10.4E" % (n, dz, 1000.0, 1.0e-5))
lines.append("     %05d     %05d%10.4E%10.4E" % (0, 1, 0.0, 0.0))
lines.append("     %05d%05d%05d%10.4E%10.4E%10.4E%10.4E%10.4E%10.4E" % (0, n, 0, 30000 * 636172.5 / 1e8 * 1000, 0, 0, 0, 0, 0))
lines.append("     %05d%05d%05d%10.4E%10.3E%10.4E%10.4E%10.4E%10.3E" % (0, 0, 0, 0.0, -25.0, 0.0, 40.0, 0.0, -500.0))
w, q, _ = curve(0, 0.6, 2.0, False)
length = 0.5 * dz
bq = round_up_significant(length * q[3] / 91000)
bw = round_up_significant(w[3] / 10000)
lines.append("     %05d%05d%05d%10.3E%10.4E%05d%05d" % (0, 0, 0, -bq, bw, 5, 1))
lines.append(" " * 30 + "".join("%05d" % v for v in [int(length * q[0] / bq), int(length * q[1] / bq),
                                                    int(length * q[2] / bq), int(length * q[3] / bq),
                                                    int(length * q[3] / bq), 0, 0, 0, 0, 0]))
lines.append(" " * 30 + "".join("%05d" % v for v in [int(w[0] / bw), int(w[1] / bw), int(w[2] / bw), int(w[3] / bw),
                                                    99999, 0, 0, 0, 0, 0]))
for line in lines:
    print(repr(line))
print("lines:", 9 + 3 * (n + 1), "(title, problem, tables 1 to 4, three per station, end)")
