"""Road segments, 800 x 800, tiling vertically: asphalt, gravel and the two transitions.

Everything is laid out on the tile with wrap-around (a feature crossing the top edge is drawn
again at the bottom), so pieces join without a seam.  A transition piece is the gravel tile
with the asphalt tile laid over the part of it below (or above) a ragged break line."""
import random, math
from common import *

W = H = 800
ROAD_L, ROAD_R = 195, 605
ASPHALT, PAINT, GRASS, GRAVEL, EARTH = "#3C3F44", "#F2F2F2", "#5DA130", "#B59A72", "#8E7049"
SIDES = ((0, ROAD_L), (ROAD_R, W))
ROAD = ((ROAD_L, ROAD_R),)

def wrapped(y, r):
    ys = [y]
    if y - r < 0: ys.append(y + H)
    if y + r > H: ys.append(y - H)
    return ys

class Layer:
    """Collects shapes per colour into one path each; subpaths are chained with short
    relative moves to keep the files small."""
    def __init__(self):
        self.paths = {}
    def add(self, key, shape):
        self.paths.setdefault(key, []).append(shape)
    def render(self, extra=""):
        s = ""
        for (colour, op), shapes in self.paths.items():
            shapes.sort(key=lambda t: (int(t[1] // 40), t[0]))
            d, cx, cy = [], 0, 0
            for x, y, rest in shapes:
                d.append(f"m{x - cx} {y - cy}".replace(" -", "-") + rest)
                cx, cy = x, y
            o = f' fill-opacity="{op}"' if op != 1 else ""
            s += f'<path fill="{colour}"{o}{extra} d="{"".join(d)}"/>\n'
        return s

def stone(rnd, x, y, r):
    n = rnd.choice((4, 5, 5))
    a0 = rnd.uniform(0, 6.283)
    pts = []
    for k in range(n):
        a = a0 + 6.283 * k / n
        rr = r * rnd.uniform(0.7, 1.1)
        pts.append((round(x + rr * math.cos(a)), round(y + rr * 0.85 * math.sin(a))))
    rel = [f"{b[0] - a[0]} {b[1] - a[1]}" for a, b in zip(pts, pts[1:])]
    return (pts[0][0], pts[0][1], ("l" + " ".join(rel)).replace(" -", "-") + "z")

def speck(x, y, s):
    return (round(x), round(y), f"h{s}v{s}h-{s}z")

def grain(rnd, x, y):
    """A tiny three-cornered grain."""
    a, b = rnd.choice(((2, 0), (2, 1), (1, 2), (2, -1))), rnd.choice(((-1, 2), (-2, 1), (0, 2)))
    return (round(x), round(y), f"l{a[0]} {a[1]} {b[0]} {b[1]}z".replace(" -", "-"))

def blob_d(rnd, x, y, r):
    pts = []
    for k in range(8):
        a = 6.283 * k / 8 + rnd.uniform(-0.25, 0.25)
        rr = r * rnd.uniform(0.65, 1.1)
        pts.append((round(x + rr * math.cos(a)), round(y + rr * 0.75 * math.sin(a))))
    rel = [f"{b[0] - a[0]} {b[1] - a[1]}" for a, b in zip(pts, pts[1:])]
    return (pts[0][0], pts[0][1], ("l" + " ".join(rel)).replace(" -", "-") + "z")

# ------------------------------------------------------------------ where the asphalt is
class Surface:
    """kind: 'asphalt', 'gravel', 'asphalt_below' (asphalt under the break line), 'asphalt_above'."""
    def __init__(self, kind):
        self.kind = kind
        rnd = random.Random(101)
        self.bx = list(range(0, W + 1, 8))
        self.by = [400 + 16 * math.sin(x / 83.0) + 9 * math.sin(x / 29.0 + 1.3) + rnd.uniform(-5, 5) for x in self.bx]

    def b(self, x):
        x = min(max(x, 0), W)
        i = min(int(x // 8), len(self.bx) - 2)
        t = (x - self.bx[i]) / 8
        return self.by[i] * (1 - t) + self.by[i + 1] * t

    def asphalt(self, x, y, margin=0):
        """Is (x, y) asphalt, at least `margin` inside it (negative margin: near it)."""
        k = self.kind
        if k == "asphalt": return True
        if k == "gravel": return False
        if k == "asphalt_below": return y > self.b(x) + margin
        return y < self.b(x) - margin

    def span(self, x, margin=0):
        k = self.kind
        if k == "asphalt": return (-20, H + 20)
        if k == "gravel": return (0, 0)
        if k == "asphalt_below": return (self.b(x) + margin, H + 20)
        return (-20, self.b(x) - margin)

    def has_asphalt(self): return self.kind != "gravel"
    def has_gravel(self): return self.kind != "asphalt"

    def column(self, x0, x1):
        """Path of the asphalt part of the column x0..x1."""
        k = self.kind
        if k == "asphalt":
            return f"M{fmt(x0)} 0H{fmt(x1)}V{H}H{fmt(x0)}Z"
        pts = [(x0, self.b(x0))] + [(x, self.b(x)) for x in self.bx if x0 < x < x1] + [(x1, self.b(x1))]
        far = H if k == "asphalt_below" else 0
        d = "M" + "L".join(f"{fmt(px)} {py:.1f}" for px, py in pts)
        return d + f"L{fmt(x1)} {far}L{fmt(x0)} {far}Z"

    def edge(self, x0, x1):
        return "M" + "L".join(f"{px:.0f} {self.b(px):.1f}" for px in [x0] + [x for x in self.bx if x0 < x < x1] + [x1])

# ------------------------------------------------------------------ gravel and dry earth
def gravel_part(S):
    keep = lambda x, y, r=3: not S.asphalt(x, y, r + 2)
    rnd = random.Random(7)
    d = lin("gwear", [(0, "#5A4630", 0.28), (0.06, "#5A4630", 0), (0.94, "#5A4630", 0), (1, "#5A4630", 0.28)])
    d += lin("gtrack", [(0, "#6E5A40", 0), (0.5, "#6E5A40", 0.2), (1, "#6E5A40", 0)])
    s = f'<rect x="{ROAD_L}" y="0" width="{ROAD_R - ROAD_L}" height="{H}" fill="{GRAVEL}"/>\n'
    for x, w, col, op in ((212, 56, "#A88E68", 0.45), (300, 40, "#C2A77E", 0.4), (376, 72, "#A88E68", 0.3),
                          (470, 46, "#C2A77E", 0.35), (532, 58, "#A88E68", 0.4)):
        s += f'<rect x="{x}" y="0" width="{w}" height="{H}" fill="{col}" fill-opacity="{op}"/>\n'
    for cx in (251, 354, 446, 549):
        for t in (-20, 20):
            s += f'<rect x="{cx + t - 7}" y="0" width="14" height="{H}" fill="url(#gtrack)"/>\n'
    s += f'<rect x="{ROAD_L}" y="0" width="{ROAD_R - ROAD_L}" height="{H}" fill="url(#gwear)"/>\n'
    # stones on a half-unit grid (the layer is drawn at scale 0.5) for finer shapes
    L = Layer()
    shades = [("#9A7F5C", 1), ("#C8AF88", 1), ("#A68B65", 1), ("#DDCBA8", 1), ("#7D6749", 1)]
    weights = [5, 4, 5, 2, 2]
    step = 10
    for gy in range(0, H, step):
        for gx in range(ROAD_L, ROAD_R, step):
            x = gx + rnd.uniform(0, step); y = gy + rnd.uniform(0, step)
            r = rnd.uniform(1.8, 3.3)
            col = rnd.choices(shades, weights)[0]
            sd = rnd.random()
            if ROAD_L + 3.5 < x < ROAD_R - 3.5:
                for yy in wrapped(y, r + 1):
                    if keep(x, yy, r):
                        L.add(col, stone(random.Random(sd), 2 * x, 2 * yy, 2 * r))
    G = Layer()
    for _ in range(1400):
        x = rnd.uniform(ROAD_L + 3, ROAD_R - 3); y = rnd.uniform(0, H)
        col = ("#7A6446", 1) if rnd.random() < 0.65 else ("#E3D3B2", 1)
        sd = rnd.random()
        for yy in wrapped(y, 2):
            if keep(x, yy, 1):
                G.add(col, grain(random.Random(sd), 2 * x, 2 * yy))
    s += '<g transform="scale(0.5)">\n' + L.render() + G.render() + '</g>\n'
    big = Layer()
    for _ in range(80):
        x = rnd.uniform(ROAD_L + 10, ROAD_R - 10); y = rnd.uniform(0, H); r = rnd.uniform(3, 4.6)
        sd = rnd.random()
        for yy in wrapped(y, r + 2):
            if keep(x, yy, r):
                big.add(("#5A4630", 0.35), stone(random.Random(sd), x + 1, yy + 1.3, r))
                big.add(("#A58A65", 1), stone(random.Random(sd), x, yy, r))
                big.add(("#D8C5A2", 1), stone(random.Random(sd + 1), x - r * 0.3, yy - r * 0.3, r * 0.42))
    s += big.render()
    s += earth_sides(S, keep)
    s += edge_posts(keep)
    return d, s

def earth_sides(S, keep):
    rnd = random.Random(19)
    s = ""
    for x0, x1 in SIDES:
        s += f'<rect x="{x0}" y="0" width="{x1 - x0}" height="{H}" fill="{EARTH}"/>\n'
    # the gravel frays into the earth
    fr = Layer()
    for y in range(0, H, 6):
        for side in (0, 1):
            x = (ROAD_L if side == 0 else ROAD_R) + (rnd.uniform(-10, 1) if side == 0 else rnd.uniform(-1, 10))
            r = rnd.uniform(1.5, 3.2)
            sd = rnd.random()
            col = ("#B59A72", 1) if rnd.random() < 0.7 else ("#9A7F5C", 1)
            for yy in wrapped(y, r):
                if keep(x, yy, r):
                    fr.add(col, stone(random.Random(sd), x, yy, r))
    L = Layer()
    for _ in range(200):
        x0, x1 = rnd.choice(SIDES)
        x = rnd.uniform(x0, x1); y = rnd.uniform(0, H); r = rnd.uniform(8, 22)
        col = rnd.choice([("#7F6340", 0.5), ("#A08158", 0.45), ("#866A44", 0.5)])
        sd = rnd.random()
        for yy in wrapped(y, r):
            if keep(x, yy, r):
                L.add(col, blob_d(random.Random(sd), x, yy, r))
    s += L.render()
    cracks = []
    for _ in range(50):
        x0, x1 = rnd.choice(SIDES)
        x = rnd.uniform(x0 + 6, x1 - 6); y = rnd.uniform(20, H - 20)
        pts = [(x, y)]
        a = rnd.uniform(0, 6.283)
        for _ in range(rnd.randint(3, 6)):
            a += rnd.uniform(-0.9, 0.9)
            Lg = rnd.uniform(5, 11)
            nx, ny = pts[-1][0] + Lg * math.cos(a), pts[-1][1] + Lg * math.sin(a)
            if not (x0 + 2 < nx < x1 - 2) or not (10 < ny < H - 10):
                break
            pts.append((nx, ny))
        if len(pts) > 1 and all(keep(px, py, 2) for px, py in pts):
            cracks.append("M" + "L".join(f"{px:.0f} {py:.0f}" for px, py in pts))
    if cracks:
        s += (f'<path d="{"".join(cracks)}" fill="none" stroke="#5E4629" stroke-width="1.4" '
              f'stroke-opacity="0.7" stroke-linecap="round" stroke-linejoin="round"/>\n')
    P = Layer()
    for _ in range(260):
        x0, x1 = rnd.choice(SIDES)
        x = rnd.uniform(x0 + 3, x1 - 3); y = rnd.uniform(0, H); r = rnd.uniform(1.2, 2.6)
        col = rnd.choice([("#A58A63", 1), ("#6F5638", 1), ("#BCA27A", 1)])
        sd = rnd.random()
        for yy in wrapped(y, r):
            if keep(x, yy, r):
                P.add(col, stone(random.Random(sd), x, yy, r))
    s += P.render() + fr.render()
    s += tufts(rnd, 70, ["#9E9A52", "#B5AE63", "#7F8240"], keep, SIDES, (3.5, 6))
    return s

def tufts(rnd, count, colours, keep, spans, size_range):
    by = {c: [] for c in colours}
    for _ in range(count):
        x0, x1 = rnd.choice(spans)
        x = rnd.uniform(x0 + 8, x1 - 8); y = rnd.uniform(0, H)
        c = rnd.choice(colours)
        size = rnd.uniform(*size_range)
        blades = []
        for b in range(rnd.randint(3, 5)):
            a = -math.pi / 2 + rnd.uniform(-0.9, 0.9)
            Lg = size * rnd.uniform(0.7, 1.1)
            blades.append((Lg * math.cos(a), Lg * math.sin(a)))
        for yy in wrapped(y, size + 1):
            if keep(x, yy, size):
                by[c].append("".join(f"M{x:.0f} {yy:.0f}l{bx:.1f} {bby:.1f}" for bx, bby in blades))
    s = ""
    for c, ds in by.items():
        if ds:
            s += f'<path d="{"".join(ds)}" fill="none" stroke="{c}" stroke-width="1.4" stroke-linecap="round"/>\n'
    return s

def edge_posts(keep):
    """White marker posts along the gravel road: its only markings."""
    s = ""
    for y in (100, 300, 500, 700):
        for x in (184, 616):
            if not keep(x, y, 8):
                continue
            s += f'<rect x="{x - 2.5}" y="{y - 2}" width="8" height="8" rx="1.2" fill="#2E2418" fill-opacity="0.35"/>\n'
            s += f'<rect x="{x - 4}" y="{y - 4}" width="8" height="8" rx="1.2" fill="#ECE8DF" stroke="#7E776C" stroke-width="0.8"/>\n'
            s += f'<rect x="{x - 2.6}" y="{y - 2.6}" width="5.2" height="2.6" fill="#D7263D"/>\n'
    return s

# ------------------------------------------------------------------ asphalt and grass
def asphalt_part(S):
    keep = lambda x, y, r=2: S.asphalt(x, y, r + 1)
    rnd = random.Random(3)
    d = lin("awear", [(0, "#000000", 0.2), (0.035, "#000000", 0), (0.965, "#000000", 0), (1, "#000000", 0.2)])
    d += lin("atrack", [(0, "#000000", 0), (0.5, "#000000", 0.13), (1, "#000000", 0)])
    d += lin("vergeL", [(0, "#2F5E17", 0), (1, "#2F5E17", 0.5)])
    d += lin("vergeR", [(0, "#2F5E17", 0.5), (1, "#2F5E17", 0)])
    s = ""
    # grass sides
    for x0, x1 in SIDES:
        s += f'<path d="{S.column(x0, x1)}" fill="{GRASS}"/>\n'
    for x0, x1 in SIDES:
        for x in range(x0 + 9, x1 - 9, 40):
            s += f'<path d="{S.column(x, x + 20)}" fill="#67AB3A" fill-opacity="0.6"/>\n'
    g = Layer()
    for _ in range(170):
        x0, x1 = rnd.choice(SIDES)
        x = rnd.uniform(x0, x1); y = rnd.uniform(0, H); r = rnd.uniform(8, 20)
        col = rnd.choice([("#4F8F27", 0.5), ("#74B642", 0.5)])
        sd = rnd.random()
        for yy in wrapped(y, r):
            if keep(x, yy, r):
                g.add(col, blob_d(random.Random(sd), x, yy, r))
    s += g.render()
    s += tufts(rnd, 300, ["#3F7A1F", "#4C8C27", "#83C44E"], keep, SIDES, (4, 7))
    fl = Layer()
    for _ in range(60):
        x0, x1 = rnd.choice(SIDES)
        x = rnd.uniform(x0 + 6, x1 - 6); y = rnd.uniform(0, H)
        col = rnd.choice([("#FFFFFF", 1), ("#F4D35E", 1)])
        for yy in wrapped(y, 3):
            if keep(x, yy, 3):
                for dx, dy in ((-2, -0.5), (1, -0.5), (-0.5, -2), (-0.5, 1)):
                    fl.add(col, speck(x + dx, yy + dy, 1))
                fl.add(("#E0A526", 1), speck(x - 0.5, yy - 0.5, 1))
    s += fl.render()
    s += f'<path d="{S.column(ROAD_L - 24, ROAD_L)}" fill="url(#vergeL)"/>\n'
    s += f'<path d="{S.column(ROAD_R, ROAD_R + 24)}" fill="url(#vergeR)"/>\n'
    # carriageway
    s += f'<path d="{S.column(ROAD_L, ROAD_R)}" fill="{ASPHALT}"/>\n'
    for x, w, op in ((230, 50, 0.025), (420, 60, 0.03)):
        s += f'<path d="{S.column(x, x + w)}" fill="#FFFFFF" fill-opacity="{op}"/>\n'
    for cx in (251, 354, 446, 549):
        for t in (-20, 20):
            s += f'<path d="{S.column(cx + t - 8, cx + t + 8)}" fill="url(#atrack)"/>\n'
    s += f'<path d="{S.column(ROAD_L, ROAD_R)}" fill="url(#awear)"/>\n'
    a = Layer()
    for _ in range(1800):
        x = rnd.uniform(ROAD_L + 2, ROAD_R - 3); y = rnd.uniform(0, H)
        col = rnd.choice([("#4D5157", 1), ("#313439", 1), ("#5A5E64", 1)])
        sd = rnd.random()
        for yy in wrapped(y, 2):
            if keep(x, yy, 2):
                a.add(col, grain(random.Random(sd), x, yy))
    s += a.render()
    s += paint(S)
    return d, s

def paint(S):
    rects = []
    def seg(x, w, y0, y1):
        a, b = S.span(x + w / 2, 6)
        a2, b2 = S.span(x, 6)
        a3, b3 = S.span(x + w, 6)
        a, b = max(a, a2, a3), min(b, b2, b3)
        y0, y1 = max(y0, a), min(y1, b)
        if y1 - y0 > 3:
            rects.append(f"M{x} {y0:.0f}h{w}V{y1:.0f}h-{w}z")
    for x in (199, 593):
        seg(x, 8, -10, H + 10)
    seg(396, 8, -10, H + 10)
    for x in (305, 489):
        for k in range(-1, 9):
            seg(x, 6, k * 100 + 25, k * 100 + 75)
    s = f'<path fill="{PAINT}" d="{"".join(rects)}"/>\n'
    rnd = random.Random(5)
    fl = Layer()
    for _ in range(700):
        x = rnd.choice((199, 593, 396, 305, 489)) + rnd.uniform(0, 6)
        y = rnd.uniform(0, H)
        col = ("#A9ACB0", 1) if rnd.random() < 0.7 else ("#5E6167", 1)
        for yy in wrapped(y, 2):
            if S.asphalt(x, yy, 8):
                fl.add(col, speck(x, yy, 1))
    return s + fl.render()

def break_edge(S):
    """The ragged end of the asphalt: a lip, crumbs of tar on the gravel, loose stones on the tar."""
    if S.kind in ("asphalt", "gravel"):
        return ""
    rnd = random.Random(77)
    s = f'<path d="{S.edge(ROAD_L, ROAD_R)}" fill="none" stroke="#2A2C30" stroke-width="3" stroke-linejoin="round"/>\n'
    toward = -1 if S.kind == "asphalt_below" else 1   # direction from asphalt into gravel
    s += (f'<path d="{S.edge(ROAD_L, ROAD_R)}" fill="none" stroke="#5B4A33" stroke-width="2" '
          f'stroke-opacity="0.45" transform="translate(0 {toward * 3})"/>\n')
    crumbs = Layer()
    for _ in range(120):
        x = rnd.uniform(ROAD_L + 4, ROAD_R - 4)
        y = S.b(x) + toward * rnd.uniform(2, 22) ** 1.0
        r = rnd.uniform(1.2, 3.6)
        crumbs.add(("#3A3D42", 1) if rnd.random() < 0.7 else ("#2C2E33", 1), stone(random.Random(rnd.random()), x, y, r))
    loose = Layer()
    for _ in range(140):
        x = rnd.uniform(ROAD_L + 4, ROAD_R - 4)
        y = S.b(x) - toward * rnd.uniform(3, 40) ** 1.0
        r = rnd.uniform(1.0, 2.4)
        loose.add(rnd.choice([("#B59A72", 1), ("#9A7F5C", 1), ("#C8AF88", 1)]), stone(random.Random(rnd.random()), x, y, r))
    # the grass ends against the earth with a dark line of turf
    s += f'<path d="{S.edge(0, ROAD_L)}" fill="none" stroke="#3F6B1F" stroke-width="2.5"/>\n'
    s += f'<path d="{S.edge(ROAD_R, W)}" fill="none" stroke="#3F6B1F" stroke-width="2.5"/>\n'
    return crumbs.render() + loose.render() + s

def piece(kind):
    S = Surface(kind)
    defs, body = "", ""
    if S.has_gravel():
        d, b = gravel_part(S); defs += d; body += b
    if S.has_asphalt():
        d, b = asphalt_part(S); defs += d; body += b
    body += break_edge(S)
    return svg(W, H, body, defs)

if __name__ == "__main__":
    for name, kind in (("road_asphalt", "asphalt"), ("road_gravel", "gravel"),
                       ("road_asphalt_gravel", "asphalt_below"), ("road_gravel_asphalt", "asphalt_above")):
        write(name + ".svg", piece(kind))
