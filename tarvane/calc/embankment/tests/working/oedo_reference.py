#!/usr/bin/env python3
"""Reference values of the oedometric embankment settlement tests (OedometricSettlementTest.cpp).

Works from the formulas alone: sub-layers and stresses of the sounding, stress increments by numerical
integration of Flamant's strip solution over the cross-section's load profile (mpmath quadrature), the
oedometric compression of each interval, and the explicit consolidation scheme with its sums, targets and
secondary compression. The degree of a point is that of its settlement: every interval settles by its
own degree of consolidation. Prints the values the test compares with.
"""
import math
import mpmath as mp

mp.mp.dps = 25
GAMMA_W = 10.0
YEAR = 31622400.0
DAY = 86400.0


def round_dec(x, n):
    p = 10.0 ** n
    return math.floor(x * p + 0.5) / p


# ---- Embankment T: infinite, symmetric, b = 40, H = 3, gamma = 20, slopes 2/1 (run 6), base at depth 0,
# no purge; crest surcharge 10 kPa; preload Hq = 1 on the crest (its slopes 2/1 too).
b, H, g = 40.0, 3.0, 20.0
run = 2.0 * H
fill = [(-b / 2 - run, 0.0), (-b / 2, g * H), (b / 2, g * H), (b / 2 + run, 0.0)]
sur_profile = [(-b / 2, 10.0), (b / 2, 10.0)]
Hq = 1.0
pre_profile = [(-b / 2, 0.0), (-b / 2 + 2 * Hq, g * Hq), (b / 2 - 2 * Hq, g * Hq), (b / 2, 0.0)]


def profile_value(pts, s):
    for (x0, v0), (x1, v1) in zip(pts, pts[1:]):
        if x0 <= s <= x1:
            return v0 if x1 == x0 else v0 + (v1 - v0) * (s - x0) / (x1 - x0)
    return 0.0


def flamant(pts, x, z):
    a, c = pts[0][0], pts[-1][0]
    br = sorted(set([p[0] for p in pts] + [v for v in (x - 10 * z, x - z, x, x + z, x + 10 * z) if a < v < c]))
    f = lambda s: profile_value(pts, float(s)) * 2 * z ** 3 / (mp.pi * ((x - s) ** 2 + z ** 2) ** 2)
    return float(mp.quad(f, br))


base_depth, purge = 0.0, None  # purge: (thickness, unit weight)


def increments(x, depth):
    hp = purge[0] if purge else 0.0
    z = max(depth - base_depth - hp, 0.0001)
    alone = flamant(fill, x, z)
    if purge:
        alone += flamant([(fill[0][0], purge[0] * purge[1]), (fill[-1][0], purge[0] * purge[1])], x, z)
    return alone, alone + flamant(pre_profile, x, z), alone + flamant(sur_profile, x, z)


# ---- Sounding: one clay layer, 5 m, gamma 18, normally consolidated, Cc 0.4, e0 1.2, Cv 2e-7 m2/s,
# C-alpha 0.01; water table at the natural ground; impervious substratum.
layers = [dict(name="Argile", h=5.0, gamma=18.0, drains=False, nc=True, cc=0.4, cs=0.05, e0=1.2, cv=2e-7, ca=0.01,
               option=0, value=0.0, dref=0.0, kauto=False, k=1e-9)]
water, zw, sub_drains = True, 0.0, False


def precon(L, sve, dp, ocr):
    if L["nc"]:
        return sve
    return {0: L["value"], 1: sve + dp, 2: ocr * sve}.get(L["option"], sve)


def build_sublayers(start, count, dt):
    thickness = sum(L["h"] for L in layers if not L["drains"])
    dzt = (thickness - start) / count
    nodes, wt = [], -1
    sv = sve = z = dp = ocr = 0.0
    top_layer = 0.0
    for k, L in enumerate(layers):
        lb = top_layer + L["h"]
        top, first = top_layer, True
        while True:
            bottom = lb
            if first and not L["nc"] and L["option"] != 0:
                sref = sv + L["gamma"] * L["dref"]
                if water and zw <= top + L["dref"]:
                    sref -= GAMMA_W * (top + L["dref"] - zw)
                if L["option"] == 1:
                    dp = max(0.0, L["value"])
                elif L["option"] == 2:
                    ocr = L["value"] / sref
            first = False
            if bottom <= start:
                sv += L["gamma"] * (bottom - top)
                sve = sv - GAMMA_W * (bottom - zw) if water and zw < bottom else sv
                break
            if start >= top:
                sv += L["gamma"] * (start - top)
                top = start
                sve = sv - GAMMA_W * (start - zw) if water and zw <= start else sv
            if L["drains"]:
                nodes.append(dict(z=top, s0=sve, sp=sve, layer=k, drains=True))
                sv += L["gamma"] * (bottom - top)
                sve = sv - GAMMA_W * (bottom - zw) if water and zw <= bottom else sv
                break
            cut = water and top < zw < bottom
            if cut:
                bottom = zw
            m = max(2, int(math.trunc((bottom - top) / dzt)) + 1)
            dz = (bottom - top) / m
            z = top
            for _ in range(m):
                sp = precon(L, sve, dp, ocr)
                d = round_dec(z, 3)
                if wt == -1 and d >= zw:
                    wt = len(nodes)
                nodes.append(dict(z=d, s0=sve, sp=sp, layer=k, drains=False))
                z += dz
                sv += L["gamma"] * dz
                sve = sv - GAMMA_W * (z - zw) if water and z >= zw else sv
            if not cut:
                break
            top = bottom
        top_layer = lb
    nodes.append(dict(z=z, s0=sve, sp=precon(layers[-1], sve, dp, ocr), layer=len(layers) - 1, drains=sub_drains))
    return nodes, wt, nodes[-1]["z"] - nodes[0]["z"]


def compression(n1, n2, d1, d2, L):
    gg, hh, oo = (d1 + d2) / 2, (n1["s0"] + n2["s0"]) / 2, (n1["sp"] + n2["sp"]) / 2
    dz = n2["z"] - n1["z"]
    cc, cs, e0 = (0.0, 0.0, L["e0"]) if L["drains"] else (L["cc"], L["cs"], L["e0"])

    def oc(g_, h_, o_):
        return cc * math.log10((g_ + h_) / o_) + cs * math.log10(o_ / h_) if g_ + h_ > o_ else cs * math.log10(1 + g_ / h_)

    if L["nc"] or abs(hh - oo) < 0.001:
        de = cc * math.log10(1 + gg / hh)
        return de * dz / (1 + e0), de
    if n1["sp"] >= n1["s0"] and n2["sp"] >= n2["s0"]:
        de = oc(gg, hh, oo)
        return de * dz / (1 + e0), de
    # Where sigma'p lies below sigma'v0 the soil settles as normally consolidated from sigma'v0 (Cc).
    if n1["sp"] > n1["s0"] and n2["s0"] > n2["sp"]:
        f1, f2 = n1["sp"] - n1["s0"], n2["sp"] - n2["s0"]
        t = f1 / (f1 - f2)
        zs = n1["z"] + t * dz
        ss = n1["s0"] + t * (n2["s0"] - n1["s0"])
        dss = d1 + t * (d2 - d1)
        above = oc((d1 + dss) / 2, (n1["s0"] + ss) / 2, (n1["sp"] + ss) / 2)
        below = cc * math.log10(1 + ((dss + d2) / 2) / ((ss + n2["s0"]) / 2))
        s = (above * (zs - n1["z"]) + below * (n2["z"] - zs)) / (1 + e0)
        return s, s * (1 + e0) / dz
    de = cc * math.log10(1 + gg / hh)
    return de * dz / (1 + e0), de


def settled_share(nodes, wt, u, ds, sint, qp, l, average):
    """Degree of the settlement: each interval's primary settlement times its own degree
    1 - (u_i + u_i+1) / (du_i + du_i+1), within 0 and 1 (an interval whose excess pressure has risen
    above its load has not begun to settle), the nodes down to the water-table node and those of draining
    layers holding no excess pressure; over the whole primary settlement. A point without primary
    settlement keeps the average degree of its excess pressures."""
    def excess(k):
        return 0.0 if k <= wt or nodes[k]["drains"] else u[k][l]
    total = settled = 0.0
    for i in range(len(nodes) - 1):
        s = sint[i][l]
        if s == 0.0:
            continue
        load = (ds[i][l] + ds[i + 1][l]) / qp
        total += s
        degree = 1 - (excess(i) + excess(i + 1)) / load if load != 0 else 1.0
        settled += s * min(1.0, max(0.0, degree))
    return settled / total if total != 0 else average


def run(points, times, targets, sec_unit_code, sec_value, dt, count):
    nodes, wt, Hp = build_sublayers(base_depth + (purge[0] if purge else 0.0), count, dt)
    n = len(nodes)
    q0 = increments(0.0, 0.0)[0]
    qp = q0 / 100.0
    tend = max([YEAR] + times)
    t = [0.0]
    while t[-1] < tend:
        t.append(t[-1] + dt)
    print("nodes", n, "water-table node", wt, "H", Hp, "q0", q0, "instants", len(t))
    out = []
    for (px, py) in points:
        ds = [increments(px, nd["z"]) for nd in nodes]
        prim = [0.0, 0.0, 0.0]
        dE = [[0.0] * 3 for _ in range(n)]
        u = [[0.0] * 3 for _ in range(n)]
        sint = [[0.0] * 3 for _ in range(n)]  # primary settlement of the interval below each node
        for i in range(n - 1):
            L = layers[nodes[i]["layer"]]
            for l in range(3):
                s, de = compression(nodes[i], nodes[i + 1], ds[i][l], ds[i + 1][l], L)
                prim[l] += s
                sint[i][l] = s
                dE[i][l] = de
                u[i][l] = 0.0 if nodes[i]["drains"] else ds[i][l] / qp
        # The closing node above an impervious base starts loaded like the soil above it.
        if not nodes[n - 1]["drains"]:
            u[n - 1] = [ds[n - 1][l] / qp for l in range(3)]
        U = [[0.0] * len(t) for _ in range(3)]
        at = [[0.0] * len(times) for _ in range(3)]
        tgt = [[0.0] * len(targets) for _ in range(3)]
        start = [0.0] * 3
        sec_at = [[0.0] * len(times) for _ in range(3)]
        sec_step = [[0.0] * len(t) for _ in range(3)]
        order = sorted(range(len(times)), key=lambda j: times[j])
        cur = 0
        v = sec_value / 100.0
        start_time = {1: 1.0, 2: 3600.0, 3: DAY, 4: 30.5 * DAY, 5: YEAR}.get(sec_unit_code, 0) * sec_value
        creep = [0.0] + [(nodes[i]["z"] - nodes[i - 1]["z"]) * (0.0 if layers[nodes[i - 1]["layer"]]["drains"]
                                                                 else layers[nodes[i - 1]["layer"]]["ca"]) for i in range(1, n)]
        for gi in range(1, len(t)):
            sampled = []
            while cur < len(times) and times[order[cur]] <= t[gi - 1]:
                cur += 1
            while cur < len(times) and times[order[cur]] <= t[gi]:
                sampled.append(order[cur])
                cur += 1
            step = t[gi] - t[gi - 1]
            for i in range(wt + 1):
                u[i] = [0.0, 0.0, 0.0]
            # First step: a draining node at or below the water table holds half its load (the mean of the
            # drained and the loaded limits at the instant of loading).
            if gi == 1:
                for i in range(wt, n):
                    if i == wt or nodes[i]["drains"]:
                        u[i] = [0.5 * ds[i][l] / qp for l in range(3)]
            new = [[0.0] * 3 for _ in range(n)]
            sd, su = [0.0] * 3, [0.0] * 3
            for i in range(1, n - 1):
                La, Lb = layers[nodes[i]["layer"]], layers[nodes[i + 1]["layer"]]
                cv = La["cv"]
                dz = nodes[i]["z"] - nodes[i - 1]["z"]
                a = (cv * step / Hp ** 2) / (dz / Hp) ** 2
                uniform = nodes[i + 1]["layer"] == nodes[i]["layer"] or nodes[i + 1]["drains"]
                for l in range(3):
                    if nodes[i]["drains"]:
                        new[i][l] = 0.0
                    elif uniform:
                        new[i][l] = u[i][l] + a * (u[i + 1][l] + u[i - 1][l] - 2 * u[i][l])
                    else:
                        ka = La["cv"] * GAMMA_W * dE[i][l] / ((1 + La["e0"]) * ds[i][l]) if La["kauto"] else La["k"]
                        kb = Lb["cv"] * GAMMA_W * dE[i + 1][l] / ((1 + Lb["e0"]) * ds[i + 1][l]) if Lb["kauto"] else Lb["k"]
                        R, A = kb / ka, La["cv"] / Lb["cv"]
                        new[i][l] = u[i][l] + a * (R + 1) / (R * A + 1) * (2 * kb / (ka + kb) * u[i + 1][l]
                                                                           + 2 * ka / (ka + kb) * u[i - 1][l] - 2 * u[i][l])
                    sd[l] += ds[i][l] / qp
                    su[l] += new[i][l]
            cv = layers[nodes[n - 1]["layer"]]["cv"]
            dz = nodes[n - 1]["z"] - nodes[n - 2]["z"]
            a = (cv * step / Hp ** 2) / (dz / Hp) ** 2
            for l in range(3):
                new[n - 1][l] = 0.0 if nodes[n - 1]["drains"] else u[n - 1][l] + a * (2 * u[n - 2][l] - 2 * u[n - 1][l])
                sd[l] += ds[n - 1][l] / qp
                su[l] += new[n - 1][l]
            u = new
            for l in range(3):
                U[l][gi] = round_dec(settled_share(nodes, wt, u, ds, sint, qp, l, 1 - su[l] / sd[l]), 10)
                up, uc = U[l][gi - 1], U[l][gi]
                for k, (V, kind) in enumerate(targets):
                    if kind:
                        if up < V / 100 <= uc:
                            tgt[l][k] = t[gi - 1] + (t[gi - 1] - t[gi]) * (V / 100 - up) / (up - uc)
                    else:
                        rp, rc = (1 - up) * prim[l] * 100, (1 - uc) * prim[l] * 100
                        if rp > V >= rc:
                            tgt[l][k] = t[gi - 1] + (t[gi - 1] - t[gi]) * (V - rp) / (rp - rc)
                if sec_unit_code != 0:
                    start[l] = start_time
                elif up < v <= uc:
                    start[l] = t[gi] + (t[gi - 1] - t[gi]) * (v - uc) / (up - uc)
                for j in sampled:
                    at[l][j] = uc + (up - uc) * (times[j] - t[gi]) / (t[gi - 1] - t[gi])
                active = (uc >= v) if sec_unit_code == 0 else (start_time <= t[gi])
                if active and start[l] > 0:
                    for i in range(1, n):
                        sec_step[l][gi] += math.log10(t[gi] / start[l]) * creep[i]
                for j in sampled:
                    act = (at[l][j] >= v) if sec_unit_code == 0 else (start_time <= times[j])
                    if act and start[l] > 0:
                        for i in range(1, n):
                            sec_at[l][j] += math.log10(times[j] / start[l]) * creep[i]
        out.append(dict(point=(px, py), prim=prim, U=U, at=at, tgt=tgt, start=start, sec_at=sec_at, sec_step=sec_step))
    return out, t


if __name__ == "__main__":
    times = [200 * DAY, 30.7 * DAY, 0.0, 30.2 * DAY]
    targets = [(50.0, 1), (30.0, 0)]
    res, t = run([(-30.0, 0.0), (0.0, 0.0), (10.0, 0.0)], times, targets, 3, 100.0, DAY, 20)
    for r in res:
        print("point", r["point"])
        print("  primary (alone, pre, sur) m:", ["%.12g" % v for v in r["prim"]])
        for l, name in enumerate(("alone", "pre", "sur")):
            print("  %s degree at times:" % name, ["%.12g" % v for v in r["at"][l]])
            print("  %s U at instants 1, 100, last:" % name, "%.12g %.12g %.12g" % (r["U"][l][1], r["U"][l][100], r["U"][l][-1]))
            print("  %s target times s:" % name, ["%.12g" % v for v in r["tgt"][l]])
            print("  %s secondary start s: %.12g" % (name, r["start"][l]))
            print("  %s secondary at times m:" % name, ["%.12g" % v for v in r["sec_at"][l]])
            print("  %s secondary at last instant m: %.12g" % (name, r["sec_step"][l][-1]))
    # The same with the start of the secondary settlement given as a degree of consolidation (40 %).
    res, t = run([(0.0, 0.0)], times, targets, 0, 40.0, DAY, 20)
    r = res[0]
    print("degree-based start: start s %.12g, secondary at 200 days m %.12g" % (r["start"][0], r["sec_at"][0][0]))

    # ---- Scenario M: base at 1 m, purge 0.5 m of 19 kN/m3; a cover above the start, a draining sand, an
    # overconsolidated clay (OCR from 120 kPa at 1 m into the layer, permeability from its compression)
    # over a silt whose sigma'p (40 kPa) lies below sigma'v0; water table at 0.5 m; draining substratum.
    base_depth, purge = 1.0, (0.5, 19.0)
    layers = [
        dict(name="Couverture", h=1.5, gamma=20.0, drains=False, nc=True, cc=0.1, cs=0.02, e0=0.8, cv=1e-6, ca=0.0,
             option=0, value=0.0, dref=0.0, kauto=False, k=1e-8),
        dict(name="Sable", h=1.0, gamma=19.0, drains=True, nc=True, cc=0.0, cs=0.0, e0=0.6, cv=1e-6, ca=0.02,
             option=0, value=0.0, dref=0.0, kauto=False, k=1e-5),
        dict(name="Argile", h=2.0, gamma=16.0, drains=False, nc=False, cc=0.35, cs=0.04, e0=1.1, cv=1e-7, ca=0.008,
             option=2, value=120.0, dref=1.0, kauto=True, k=0.0),
        dict(name="Vase", h=2.0, gamma=15.0, drains=False, nc=False, cc=0.6, cs=0.08, e0=1.6, cv=5e-8, ca=0.015,
             option=0, value=40.0, dref=0.0, kauto=False, k=2e-10),
    ]
    water, zw, sub_drains = True, 0.5, True
    nodes, wt, Hp = build_sublayers(1.5, 8, DAY)
    print("M nodes", ["%.4g/%.6g/%.6g%s" % (nd["z"], nd["s0"], nd["sp"], "d" if nd["drains"] else "") for nd in nodes], "wt", wt)
    res, t = run([(0.0, 0.0), (5.0, 2.0)], [60 * DAY, 365 * DAY], [(20.0, 1)], 0, 10.0, DAY, 8)
    for r in res:
        print("M point", r["point"], "primary", ["%.12g" % v for v in r["prim"]])
        print("  degree at times", ["%.12g" % v for v in r["at"][0]], "pre", ["%.12g" % v for v in r["at"][1]])
        print("  target", "%.12g" % r["tgt"][0][0], "start", "%.12g" % r["start"][0],
              "secondary at times", ["%.12g" % v for v in r["sec_at"][0]])

    # ---- Scenario T2: the degree of a single homogeneous layer against Terzaghi's. 10 m of draining sand
    # (18 kN/m3) above the water table at 10 m over 2 m of normally consolidated clay (18 kN/m3, Cc 0.3,
    # e0 1.0, Cv 4e-8 m2/s); a fill 1000 m wide, 2 m of 20 kN/m3, slopes 2/1, so that the clay is loaded
    # almost uniformly; 20 sub-layers, daily steps. Drained at the top of the clay (the water-table node)
    # and at its base (two faces, drainage path 1 m) or impervious there (one face, path 2 m).
    def terzaghi(tv):
        return 1 - sum(2 / (M * M) * math.exp(-M * M * tv) for M in (math.pi * (2 * m + 1) / 2 for m in range(200)))
    b, H, g = 1000.0, 2.0, 20.0
    fill = [(-b / 2 - 2 * H, 0.0), (-b / 2, g * H), (b / 2, g * H), (b / 2 + 2 * H, 0.0)]
    sur_profile = pre_profile = [(-1.0, 0.0), (1.0, 0.0)]
    base_depth, purge = 0.0, None
    layers = [
        dict(name="Sable", h=10.0, gamma=18.0, drains=True, nc=True, cc=0.0, cs=0.0, e0=0.6, cv=1e-6, ca=0.0,
             option=0, value=0.0, dref=0.0, kauto=False, k=1e-5),
        dict(name="Argile", h=2.0, gamma=18.0, drains=False, nc=True, cc=0.3, cs=0.03, e0=1.0, cv=4e-8, ca=0.0,
             option=0, value=0.0, dref=0.0, kauto=False, k=1e-9),
    ]
    water, zw = True, 10.0
    for sub_drains, path in ((True, 1.0), (False, 2.0)):
        res, t = run([(0.0, 0.0)], [30 * DAY, 100 * DAY, 365 * DAY], [], 5, 1000.0, DAY, 20)
        r = res[0]
        print("T2 %s: degree at 30, 100, 365 days" % ("two faces" if sub_drains else "one face"),
              ["%.6f" % v for v in r["at"][0]],
              "Terzaghi", ["%.6f" % terzaghi(4e-8 * d * DAY / path ** 2) for d in (30, 100, 365)])
