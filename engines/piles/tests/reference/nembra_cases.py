"""Decks of the single-pile engine tests and their expected results (printed as C++ tables for
engines/piles/tests/PileSettlementEngineTest.cpp).  Run: python3 nembra_cases.py"""
import nembra_reference as nr

SEC_A = [(2.0, 0.6, 3e7, 0.2827)] * 5
CASE_A = dict(L=10.0, Db=0.6, nu=0.3, NB=2, sections=SEC_A,
              Es=[20000, 25000, 30000, 35000, 40000, 50000, 50000], Eb=60000.0, H=12.0,
              subcases=[([50, 50, 60, 70, 80, 1000, 1000], [50, 50, 60, 70, 80, 1000, 1000], [[200, 200, 400]])])

SEC_B = [(3.0, 0.8, 2.5e7, 0.5027), (3.0, 0.8, 2.5e7, 0.5027), (3.0, 0.808, 2.5e7, 0.5127), (3.0, 0.6, 2.5e7, 0.2827)]


def case_b():
    els, zb = nr.elements(12.0, 0.6, 2, SEC_B)
    es = [15000.0 + 2500.0 * e['z'] for e in els]
    tac1, tat1, tac2, tat2 = [], [], [], []
    for e in els:
        if e['kind'] == 'shaft':
            tac1.append(20.0 + 4.0 * e['z']); tat1.append(15.0 + 3.0 * e['z'])
        elif e['kind'] == 'base':
            tac1.append(1500.0); tat1.append(0.0)
        else:
            tac1.append(300.0); tat1.append(0.0)
        k = {'shaft': 0, 'base': 1, 'step': 2}[e['kind']]
        tac2.append([40.0, 1500.0, 300.0][k]); tat2.append([30.0, 20.0, 10.0][k])
    return dict(L=12.0, Db=0.6, nu=0.35, NB=2, sections=SEC_B, Es=es, Eb=80000.0, H=15.0,
                subcases=[(tac1, tat1, [[600, 600, 400, 200], [-300, -200]]), (tac2, tat2, [[-300, -200, -150]])])


SEC_C = [(5.0, 0.6, 3e4, 0.2827)] * 2
CASE_C = dict(L=10.0, Db=0.6, nu=0.3, NB=1, sections=SEC_C, Es=[20000] * 3, Eb=20000.0, H=20.0,
              subcases=[([10, 10, 300], [10, 10, 0], [[60, 40, -50]])])
SEC_D = [(5.0, 0.6, 3e7, 0.2827)] * 2
CASE_D = dict(L=10.0, Db=0.6, nu=0.3, NB=1, sections=SEC_D, Es=[20000] * 3, Eb=20000.0, H=20.0,
              subcases=[([10, 0, 300], [10, 0, 100], [[50]])])
# E: one shaft section and one base ring that takes no traction, pulled: once the ring has
# yielded at its limit of 0 the shaft carries the whole pull.
SEC_E = [(10.0, 1.0, 3e7, 0.7854)]
CASE_E = dict(L=10.0, Db=1.0, nu=0.3, NB=1, sections=SEC_E, Es=[20000] * 2, Eb=20000.0, H=20.0,
              subcases=[([50, 2000], [20, 0], [[-100, -100, -100]])])
# F: E loaded 0, -100, 0, -100: an increment of 0 leaves the ring at its traction limit of 0.
CASE_F = dict(CASE_E, subcases=[([50, 2000], [20, 0], [[0, -100, 0, -100]])])


def cpp(v):
    return '{' + ', '.join('%.9g' % x for x in v) + '}'


def dump(name, case):
    nr.MARGIN[0] = float('inf')
    out = nr.run_case(case)
    print('// %s: %d elements, smallest margin to a yield threshold %.3g' % (name, len(out['els']), nr.MARGIN[0]))
    for si, sc in enumerate(out['subcases']):
        print('//   sub-case %d: Qc %.6f Qt %.6f' % (si + 1, sc['Qc'], sc['Qt']))
        for qi, log in enumerate(sc['logs']):
            for l in log:
                if l.get('too_high'):
                    print('//   too high at P = %g' % l['P'])
                elif l.get('ill'):
                    print('//   ill-conditioned at P = %g' % l['P'])
                else:
                    print('    {%g, %s, %s, %.9g, %s, %s},' % (l['P'], cpp(l['tau']), cpp(l['delta']), l['rho'],
                                                            cpp([a[1] for a in l['axial']]),
                                                            'true' if l['too_many'] else 'false'))


dump('A', CASE_A)
dump('B', case_b())
dump('C', CASE_C)
dump('D', CASE_D)
dump('E', CASE_E)
dump('F', CASE_F)
