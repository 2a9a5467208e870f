"""Pile-model method of NF P 94-262 worked by hand: three soundings with chosen base and shaft
resistances (MN), a site of 1600 m2, model factors 1.15 (compression) and 1.4 (traction).
Prints the characteristic and design values the run must store."""
from math import sqrt

RB = [0.8, 1.1, 0.95]
RS = [1.6, 1.4, 2.0]
S = 1600.0
G_C, G_T = 1.15, 1.4
XI3, XI4 = 1.33, 1.23           # three soundings

n = len(RB)
rb_mean, rs_mean = sum(RB) / n, sum(RS) / n
rc_mean = rb_mean + rs_mean
rc_min = min(b + s for b, s in zip(RB, RS))
rs_min = min(RS)
xi3 = 1 + (XI3 - 1) * sqrt(S / 2500)
xi4 = 1 + (XI4 - 1) * sqrt(S / 2500)
rck = min(rc_mean / xi3, rc_min / xi4) / G_C
rtk = min(rs_mean / xi3, rs_min / xi4) / G_T
rbk = rb_mean / rc_mean * rck
rsk = rs_mean / rc_mean * rck
for displacement in (True, False):
    rccrk = (0.7 if displacement else 0.5) * rbk + 0.7 * rsk
    print('displacement', displacement, 'Rc;cr;k', repr(rccrk))
rtcrk = 0.7 * rtk
values = {
    'xi3': xi3, 'xi4': xi4, 'Rc;k': rck, 'Rt;k': rtk, 'Rb;k': rbk, 'Rs;k': rsk,
    # compression: 1.1 durable and seismic, 1.0 accidental
    'Rc;d fond': rck / 1.1, 'Rc;d acc': rck, 'Rc;d sism': rck / 1.1,
    # traction: shaft factor in traction 1.15 durable and seismic, 1.05 accidental
    'Rt;d fond': rtk / 1.15, 'Rt;d acc': rtk / 1.05, 'Rt;d sism': rtk / 1.15,
    'Rt;cr;k': rtcrk, 'Rt;cr;d car': rtcrk / 1.1, 'Rt;cr;d qp': rtcrk / 1.5,
}
for k, v in values.items():
    print(k, repr(v))
