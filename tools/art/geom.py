"""Tiny helpers for absolute M/L/C/Z paths: sample them into polygons, offset and jitter them."""
import math, re, random

def parse(d):
    toks = re.findall(r"[MLCZ]|-?\d*\.?\d+", d)
    i, cur, start, cmd = 0, (0, 0), (0, 0), None
    subpaths, pts = [], []
    def num():
        nonlocal i
        v = float(toks[i]); i += 1; return v
    while i < len(toks):
        t = toks[i]
        if t in "MLCZ":
            cmd = t; i += 1
            if t == "Z":
                if pts: subpaths.append(pts)
                pts = []; cur = start
            continue
        if cmd == "M":
            if pts: subpaths.append(pts)
            cur = (num(), num()); start = cur; pts = [cur]; cmd = "L"
        elif cmd == "L":
            cur = (num(), num()); pts.append(cur)
        elif cmd == "C":
            p1 = (num(), num()); p2 = (num(), num()); p3 = (num(), num())
            p0 = cur
            n = 8
            for k in range(1, n + 1):
                s = k / n; u = 1 - s
                pts.append((u*u*u*p0[0] + 3*u*u*s*p1[0] + 3*u*s*s*p2[0] + s*s*s*p3[0],
                            u*u*u*p0[1] + 3*u*u*s*p1[1] + 3*u*s*s*p2[1] + s*s*s*p3[1]))
            cur = p3
    if pts: subpaths.append(pts)
    return subpaths

def resample(pts, step):
    """Points spaced about `step` apart along the closed polygon."""
    out = []
    n = len(pts)
    for k in range(n):
        a, b = pts[k], pts[(k + 1) % n]
        L = math.hypot(b[0] - a[0], b[1] - a[1])
        m = max(1, int(L / step))
        for j in range(m):
            s = j / m
            out.append((a[0] + (b[0] - a[0]) * s, a[1] + (b[1] - a[1]) * s))
    # drop near duplicates
    res = [out[0]]
    for p in out[1:]:
        if math.hypot(p[0] - res[-1][0], p[1] - res[-1][1]) > step * 0.3:
            res.append(p)
    return res

def normals(pts):
    n = len(pts)
    # orientation sign so normals point outwards
    area = sum(pts[k][0] * pts[(k+1) % n][1] - pts[(k+1) % n][0] * pts[k][1] for k in range(n))
    sgn = 1 if area > 0 else -1
    res = []
    for k in range(n):
        a, b = pts[k - 1], pts[(k + 1) % n]
        dx, dy = b[0] - a[0], b[1] - a[1]
        L = math.hypot(dx, dy) or 1
        # for a clockwise (in y-down, area>0) polygon the outward normal is (dy, -dx)
        res.append((sgn * dy / L, -sgn * dx / L))
    return res

def offset(pts, dist):
    ns = normals(pts)
    return [(p[0] + n[0] * dist, p[1] + n[1] * dist) for p, n in zip(pts, ns)]

def displace(pts, fn):
    ns = normals(pts)
    return [(p[0] + n[0] * fn(k, p), p[1] + n[1] * fn(k, p)) for k, (p, n) in enumerate(zip(pts, ns))]

def poly_d(pts, close=True):
    s = "M" + " ".join(f"{x:.1f} {y:.1f}" for x, y in pts[:1])
    s += "L" + " ".join(f"{x:.1f} {y:.1f}" for x, y in pts[1:])
    return s + ("Z" if close else "")

def smooth_noise(n, amp, seed, octaves=(4, 9, 17)):
    rnd = random.Random(seed)
    phases = [(rnd.uniform(0, 6.283), f, rnd.uniform(0.4, 1.0)) for f in octaves]
    tot = sum(w for _, _, w in phases)
    return [amp * sum(w * math.sin(6.283 * f * k / n + ph) for ph, f, w in phases) / tot for k in range(n)]
