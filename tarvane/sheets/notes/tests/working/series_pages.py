#!/usr/bin/env python3
"""Rows, value counts and page counts of the series sheet, worked out from the layout rules.

A block takes 91 units of heading and column headers, then 22 per row; a page body ends at 960 and
the next page starts at 10; a row that would pass 960 goes to the next page under a repeated heading;
a block that starts less than 123 units above 960 goes to the next page; blocks are 10 apart.
The series run computes 100 sub-steps of the range (101 points per block); a table row i shows step
i x share with share = trunc(100 step / range), at least 1, and the last point (the range's end) is
one more row when it is not a table step.
"""
import math


def share(lo, hi, step):
    r = hi - lo
    if r == 0 or not math.isfinite(step):
        return 1
    s = math.trunc(100 * step / r)
    return s if s >= 1 else 1


def rows(points, sh):
    steps = len([i for i in range(points) if i * sh < points])
    return steps if (points - 1) % sh == 0 else steps + 1


def value_count(lo, hi, step):
    n = math.trunc((hi - lo) / step)
    return n + 1 if math.trunc((hi - lo) - n * step) == 0 else n


def pages(blocks, nrows):
    page, y = 0, 10
    for b in range(blocks):
        y += 91
        for _ in range(nrows):
            if y + 22 > 960:  # this row does not fit: a new page with the heading again
                page += 1
                y = 10 + 91
            y += 22
        if b + 1 < blocks:
            if y + 123 > 960:
                page += 1
                y = 10
            else:
                y += 10
    return page + 1


for lo, hi, step in [(0, 10, 3), (0, 7, 2), (0, 10, 2.5), (0, 10, 0.5), (0, 1, 0.3), (0, 10, 0), (0, 10, 0.05), (5, 5, 1), (0, 10, -1)]:
    sh = share(lo, hi, step)
    vc = value_count(lo, hi, step) if step > 0 and hi > lo else "-"
    print(f"{lo}-{hi} step {step}: share {sh} rows {rows(101, sh)} value count {vc}")
for blocks, nrows in [(1, 4), (2, 4), (3, 4), (8, 4), (16, 4), (1, 5), (2, 5), (3, 5), (5, 5), (8, 5), (16, 5), (16, 101), (1, 101), (5, 34)]:
    print(f"{blocks} blocks of {nrows} rows: {pages(blocks, nrows)} pages")
