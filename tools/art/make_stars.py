#!/usr/bin/env python3
"""Writes the star-rating pictures assets/art/stars_0.svg ... stars_5.svg (300 x 60 each).

Five stars in a row; in stars_N the first N, counted from the left, are lit gold with a light
highlight and a dark outline, the rest are unlit: a dim grey outline with a translucent fill.

Usage: python3 tools/art/make_stars.py [OUTPUT_DIR]   (default: assets/art next to tools/)
"""
import math
import os
import sys

from common import star_points

WIDTH, HEIGHT = 300, 60
STARS = 5
PITCH = WIDTH / STARS
OUTER, INNER = 24.5, 11.2
CY = 30.5

DEFS = """<defs>
<linearGradient id="gold" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#FFE27A"/><stop offset="0.45" stop-color="#F4B400"/><stop offset="1" stop-color="#D48A00"/></linearGradient>
</defs>
"""


def num(v):
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return text if text != "-0" else "0"


def star_path(cx, cy, outer, inner):
    return "M" + "L".join(f"{num(x)} {num(y)}" for x, y in star_points(cx, cy, outer, inner)) + "Z"


def facets(cx, cy, outer, inner):
    """Bevel: each arm is split down its middle into a light half and a shaded half."""
    def point(i, r):
        a = -math.pi / 2 + math.pi * i / 5
        return cx + math.cos(a) * r, cy + math.sin(a) * r
    light, shade = "", ""
    for arm in range(5):
        tip = point(2 * arm, outer - 1.2)
        left = point(2 * arm - 1, inner)
        right = point(2 * arm + 1, inner)
        light += f"M{num(cx)} {num(cy)}L{num(left[0])} {num(left[1])}L{num(tip[0])} {num(tip[1])}Z"
        shade += f"M{num(cx)} {num(cy)}L{num(tip[0])} {num(tip[1])}L{num(right[0])} {num(right[1])}Z"
    return light, shade


def lit_star(cx):
    out = f'<path d="{star_path(cx + 1, CY + 2.5, OUTER, INNER)}" fill="#000000" fill-opacity="0.3" stroke="#000000" stroke-opacity="0.3" stroke-width="3" stroke-linejoin="round"/>\n'
    out += f'<path d="{star_path(cx, CY, OUTER, INNER)}" fill="url(#gold)" stroke="#7A4A00" stroke-width="2.6" stroke-linejoin="round"/>\n'
    light, shade = facets(cx, CY, OUTER, INNER)
    out += f'<path d="{light}" fill="#FFF6D0" fill-opacity="0.42"/>\n'
    out += f'<path d="{shade}" fill="#A86A00" fill-opacity="0.16"/>\n'
    out += f'<circle cx="{num(cx - 4.2)}" cy="{num(CY - 9.5)}" r="1.6" fill="#FFFFFF" fill-opacity="0.9"/>\n'
    return out


def unlit_star(cx):
    out = f'<path d="{star_path(cx + 1, CY + 2.5, OUTER, INNER)}" fill="#000000" fill-opacity="0.14" stroke="#000000" stroke-opacity="0.14" stroke-width="3" stroke-linejoin="round"/>\n'
    out += f'<path d="{star_path(cx, CY, OUTER, INNER)}" fill="#A4AAB1" fill-opacity="0.3" stroke="#3A3E44" stroke-opacity="0.55" stroke-width="4.2" stroke-linejoin="round"/>\n'
    out += f'<path d="{star_path(cx, CY, OUTER, INNER)}" fill="none" stroke="#A4AAB1" stroke-opacity="0.95" stroke-width="2.2" stroke-linejoin="round"/>\n'
    return out


def picture(lit):
    body = "".join(lit_star(PITCH * (i + 0.5)) if i < lit else unlit_star(PITCH * (i + 0.5)) for i in range(STARS))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">\n'
            + DEFS + body + "</svg>\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "art")
    for lit in range(STARS + 1):
        with open(os.path.join(out_dir, f"stars_{lit}.svg"), "w") as out:
            out.write(picture(lit))


if __name__ == "__main__":
    main()
