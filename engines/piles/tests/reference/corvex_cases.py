"""Decks of the bending-pile engine tests and their expected station lines (printed for
engines/piles/tests/BendingPileEngineTest.cpp).  Run: python3 corvex_cases.py"""
from corvex_reference import *


def station_lines(D, Ep, H, V, M0, rows, I):
    o = solve_inertia(D, Ep, H, V, M0, rows, I)
    lines = []
    for i, (z, y, es, cp) in enumerate(rows):
        vals = [es, cp, o['SOLY'][i], o['SIGMA'][i], o['R'][i], o['MTSOLY'][i]]
        lines.append(' %7.2f  %7.4f' % (z, y) + ''.join('%10.2E' % v for v in vals))
        if o['station'] == i + 1:
            lines.append('  LE MOMENT EST MAXIMUM A LA STATION CI-DESSUS')
        if o['DPRI'][i] != 0:
            lines.append('  Pu A ETE ATTEINTE A LA STATION CI-DESSUS')
    return o, lines


# Problem 1 of the two-problem deck: head moment, uplift and soil movement, three stations at
# the ultimate pressure.  Problem 2: head force only, rows with 0 repeating the row above.
P1 = (60, 3e5, 2000, -50000, 100000, fill_rows([(0, 2.0, 3, 0.3), (100, 1.5, 0, 0), (200, 1.0, 0, 0), (300, 0.5, 0, 0.6),
                                                (400, 0, 0, 0), (500, 0, 0, 0), (600, 0, 0, 0), (700, 0, 0, 0)]))
P2 = (60, 3e5, 5000, 0, 0, fill_rows([(0, 0, 0, 0), (100, 0, 2, 0), (200, 0, 0, 0), (300, 0, 0, 0), (400, 0, 0, 0),
                                      (500, 0, 0, 0)]))
for name, p, inertias in [('P1', P1, [636172]), ('P2', P2, [300000, 500000, 700000])]:
    for I in inertias:
        o, lines = station_lines(*p, I)
        print('// %s I = %d: passes %d converged %s' % (name, I, o['passes'], o['converged']))
        for l in lines:
            print('"%s",' % l)
        print('// SOLY', ['%.15g' % v for v in o['SOLY']])
        print('// MTSOLY', ['%.15g' % v for v in o['MTSOLY']])
