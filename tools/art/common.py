import math
import os
# Generated files go to the repository's art folder, wherever it is checked out.
ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")

def svg(w, h, body, defs="", x=0, y=0):
    """A document of w x h showing the drawing from (x, y): a picture cropped
    to where it has ink keeps its drawing's coordinates."""
    d = f"<defs>\n{defs}</defs>\n" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{x} {y} {w} {h}">\n'
            f"{d}{body}</svg>\n")

def write(name, text):
    with open(os.path.join(ART, name), "w") as f:
        f.write(text)

def _c(v, user):
    # nanosvg reads bare numbers as pixels even in objectBoundingBox units: use percentages
    return fmt(v) if user else fmt(v * 100) + "%"

def lin(id_, stops, x1=0, y1=0, x2=1, y2=0, user=False):
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    x1, y1, x2, y2 = (_c(v, user) for v in (x1, y1, x2, y2))
    s = "".join(
        f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a != 1 else "") + "/>"
        for o, c, a in [(st + (1,))[:3] for st in stops])
    return f'<linearGradient id="{id_}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}"{units}>{s}</linearGradient>\n'

def rad(id_, stops, cx=0.5, cy=0.5, r=0.5, user=False, fx=None, fy=None):
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    cx, cy, r = (_c(v, user) for v in (cx, cy, r))
    f = ""
    if fx is not None:
        f = f' fx="{_c(fx, user)}" fy="{_c(fy, user)}"'
    s = "".join(
        f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a != 1 else "") + "/>"
        for o, c, a in [(st + (1,))[:3] for st in stops])
    return f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}"{f}{units}>{s}</radialGradient>\n'

def star_points(cx, cy, outer, inner):
    """The ten corners of a five-pointed star, its first point straight up."""
    pts = []
    for i in range(10):
        a = -math.pi / 2 + math.pi * i / 5
        r = outer if i % 2 == 0 else inner
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts

def top_band(x0, x1, y0, y1, r):
    """The path of a band along a panel's top, x0 ... x1 by y0 ... y1, its upper corners rounded by r."""
    return (f"M{fmt(x0)} {fmt(y1)}L{fmt(x0)} {fmt(y0 + r)}A{fmt(r)} {fmt(r)} 0 0 1 {fmt(x0 + r)} {fmt(y0)}"
            f"L{fmt(x1 - r)} {fmt(y0)}A{fmt(r)} {fmt(r)} 0 0 1 {fmt(x1)} {fmt(y0 + r)}L{fmt(x1)} {fmt(y1)}Z")

def mirror_x(points, w):
    return [(w - x, y) for x, y in points]

def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return s if s != "-0" else "0"
