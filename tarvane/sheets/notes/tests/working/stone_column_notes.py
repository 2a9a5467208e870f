"""Key figures of the stone-column notes, worked out from the formulas of the stone-column working
(tarvane/calc/deep/tests/working/stone_columns.py: Priebe, FHWA, Menard, NF P 94-261) for its footing
on six columns and its raft on a square mesh, and printed as the notes show them ("%.3g", settlements
in cm, stresses in MPa or kPa)."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', '..', '..', 'calc', 'deep', 'tests', 'working'))
import stone_columns as sc  # noqa: E402


def g(v):
    return '%.3g' % v


def footing():
    S, C, q = sc.FOOTING_SOUNDING, sc.FOOTING, sc.FOOTING_Q
    b = sc.bearing(S, C, q)
    s = sc.settlement(S, C, q, None)
    d = C.diameter(C.zt())
    m1, m2, m3 = s['m1'], s['m2'], s['m3']
    print('== footing, bearing page')
    print('ple*', g(b['ple']), 'qre', g(b['qre']), 'qa ELS', g(b['qels']), 'qa ELU', g(b['qelu']))
    print('Ple*', g(b['ple_soil']), 'hr', g(b['hr']), 'De', g(b['De']), 'kp', g(b['kp']), 'qnet', g(b['qnet']))
    print('ELU kPa', g(b['comp_elu'] * 1000), 'ELS kPa', g(b['comp_els'] * 1000))
    print('Ncb', C.count, 'Scb', g(math.pi * d * d / 4), 'S', g(C.B * C.Lf))
    print('ple homogeneous', g(b['ple_improved']), 'ELU kPa', g(b['qu2'] * 1000), 'ELS kPa', g(b['qu3'] * 1000))
    print('== footing, settlement page')
    print('s00: Ec', g(m1['Ec']), 'Ed', g(m1['Ed']), "sigma'v0 MPa", g(m1['q0'] / 1000), 'lc', g(m1['lc']),
          'ld', g(m1['ld']), 'ad', g(m1['ad']), 'Sc', g(m1['sc']), 'Sd', g(m1['sd']), 's00 cm', g(s['total'] * 100))
    print('s0b: Ed', g(m2['Ed']), 'Sd', g(m2['sd']), 's0b cm', g(s['layer'] * 100), 'below cm', g(s['below'] * 100))
    print('Priebe raft cm', g(s['priebe_raft'] * 100), 'footing cm', g(s['priebe_footing'] * 100),
          'final', g((s['priebe_raft'] + s['below']) * 100), 'footing final', g((s['priebe_footing'] + s['below']) * 100))
    print('sf: Ec', g(m3['Ec']), 'Ed', g(m3['Ed']), 'ac', g(m3['ac']), 'ad', g(m3['ad']), 'sf cm', g(s['me_cm']))
    print('ks', g(s['ks']), 'kc', g(s['kc']), 'k', g(s['keq']), 'column', g(s['col']), 'short cm', g(s['short'] * 100),
          'soil', g(s['soil']))


def raft():
    S, C, q, w = sc.RAFT_SOUNDING, sc.RAFT, sc.RAFT_Q, sc.RAFT_WATER
    s = sc.settlement(S, C, q, w)
    s0 = s['untreated'] + s['below']
    print('== raft, settlement note')
    print('untreated cm', g(s['untreated'] * 100), 'below cm', g(s['below'] * 100), 'S0 cm', g(s0 * 100))
    for name, treated in (('Priebe', s['priebe_raft']), ('ME', s['me']), ('FHWA', s['fhwa'])):
        sf = treated + s['below']
        print(name, 'treated cm', g(treated * 100), 'Sf cm', g(sf * 100), 'N', g(s0 / sf))
    P = sc.improved(S, C)
    print('improved sounding points', len(P.z), 'first', g(P.z[0]), 'm', g(P.em[0]), 'MPa')


if __name__ == '__main__':
    footing()
    raft()
