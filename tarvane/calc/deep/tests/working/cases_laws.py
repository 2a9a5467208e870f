"""Unit skin friction laws at their breakpoints and caps (qs in MPa)."""
from deep_reference import *

print('--- Fascicule 62 pressuremeter: (Pl, type, cat, z, r, s) -> qs')
for args in [(2.0, 0, 0, 5, 0, 0),      # Q1 at Pl = p1 = 1.5? no: 2.0 > 1.5 -> plateau 0.04
             (1.5, 0, 0, 5, 0, 0),      # Q1 exactly at p1: parabola top
             (1.0, 0, 0, 5, 0, 0),      # Q1 parabola
             (1.0, 0, 1, 5, 1, 0),      # Q(1+r) with r
             (2.0, 1, 4, 30.0, 0, 0),   # Q2/Q1 at 30 m: Q2
             (2.0, 1, 4, 30.001, 0, 0), # just below 30 m: Q1
             (2.5, 2, 8, 5, 0, 1),      # Q(3+s) with s
             (1.569565217391304, 4, 10, 5, 0, 0),  # L1 at its crossing
             (3.0, 4, 10, 5, 0, 0),     # L1 straight (Pl + 3.3)/32
             (1.0, 4, 11, 5, 0, 0),     # L2 (Pl + 0.4)/10 below 1.4
             (1.4, 4, 11, 5, 0, 0),     # L2 at its crossing
             (2.0, 10, 11, 5, 0, 0),    # L3
             (2.0, 0, 8, 5, 1, 0),      # r ? L1 : Q4 with r
             (2.0, 0, 8, 5, 0, 0),      # without r: Q4
             ]:
    print(args, qs_f62(*args, chalk=0.07))
print('chalk type 3 cat 6', qs_f62(1.0, 3, 6, 5, chalk=0.07))

print('--- DTU 13.2 pressuremeter: (Pl, type, cat, f) -> qs')
for args in [(1.0, 0, 0, False), (0.99, 0, 0, False), (0.5, 0, 0, False), (1.2, 0, 1, True), (1.49, 5, 0, False),
             (1.5, 5, 0, False), (1.0, 6, 2, False), (1.7, 0, 7, True), (2.4, 6, 1, False), (2.5, 6, 1, False),
             (3.0, 3, 12, False), (3.0, 6, 12, False), (1.0, 0, 12, True), (1.0, 0, 12, False)]:
    print(args, qs_dtu(*args))
print('DTU rejections', qs_dtu(1, 6, 0), qs_dtu(1, 7, 1), qs_dtu(1, 0, 16), qs_dtu(1, 14, 0))

print('--- NF P 94-262 pressuremeter: (Pl, Em, code, class, vibro) -> qs, alpha, fsol, qsmax')
for args in [(1.0, 10, 1, 0, False), (1.0, 10, 1, 2, False), (3.0, 30, 1, 4, False), (5.0, 100, 0, 6, False),
             (4.5, 79.9, 20, 4, False), (4.5, 80, 20, 4, False), (2.0, 30, 20, 5, False), (2.0, 30, 12, 1, True),
             (0.8, 10, 15, 0, True), (1.0, 10, 18, 3, False)]:
    print(args, qs_nf(*args))
print('NF rejections', qs_nf(1, 10, 21, 0)[4], qs_nf(1, 10, 16, 0)[4], qs_nf(1, 10, 0, 7)[4], qs_nf(1, 10, 4, 2)[4])

print('--- static penetrometer Fascicule 62: (qc, type, cat, r, s)')
for args in [(0.99, 0, 3), (1.0, 0, 3), (10.0, 0, 1, 1), (4.0, 0, 1, 1), (10.0, 0, 1, 0), (6.0, 2, 1, 0, 1),
             (30.0, 5, 5), (12.0, 2, 4), (8.0, 6, 7)]:
    print(args, qs_f62_penetro(*args, chalk=0.07))
print('F62 penetro rejections', qs_f62_penetro(5, 3, 0), qs_f62_penetro(5, 0, 8))
print('--- Table IV: (qc, type, cat, f)')
for args in [(5.0, 0, 1, False), (5.0, 0, 1, True), (20.0, 7, 7, False), (20.0, 7, 7, True), (3.0, 2, 3, True),
             (30.0, 1, 6, False), (4.0, 3, 11, False)]:
    print(args, qs_dtu_iv(*args))
print('Table IV rejections', qs_dtu_iv(5, 0, 8), qs_dtu_iv(5, 5, 0))
print('--- Table IV bis: (qc, type, cat)')
for args in [(5.0, 0, 8), (5.0, 1, 0), (30.0, 7, 10), (2.0, 12, 3)]:
    print(args, qs_dtu_ivbis(*args))
print('Table IV bis rejections', qs_dtu_ivbis(5, 0, 12), qs_dtu_ivbis(5, 11, 0))
print('--- NF P 94-262 penetrometer: (qc, code, class, vibro)')
for args in [(19.99, 20, 4), (20.0, 20, 4), (5.0, 0, 0), (8.0, 1, 3), (40.0, 19, 6), (10.0, 13, 2, True)]:
    print(args, qs_nf_penetro(*args))
print('NF penetro rejections', qs_nf_penetro(5, 21, 0)[4], qs_nf_penetro(5, 17, 0)[4], qs_nf_penetro(5, 0, 7)[4], qs_nf_penetro(5, 4, 3)[4])

print('--- tip factors')
for args in [(0, 1, 0.5, 10), (0, 20, 0.7, 10), (4, 20, 4.5, 79.9), (4, 20, 4.5, 80), (6, 20, 4.4, 80), (2, 6, 1, 1), (7, 0, 1, 1)]:
    print('kp NF max', args, kp_nf_max(*args))
for args in [(0.0, 1, 2), (1.25, 1, 2), (3.3, 7, 2), (20.0, 7, 2), (20.0, 0, 0), (6.0, 0, 4)]:
    print('kp DTU', args, kp_dtu(*args))
