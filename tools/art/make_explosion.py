#!/usr/bin/env python3
"""Writes the sixteen explosion frames, assets/art/explosion_00.svg ... explosion_15.svg.

Frames in playing order: 0-2 a white-yellow flash, 3-7 a billowing fireball, 8-12 a smoke ring
with embers, 13-15 fading embers and thin smoke. Every frame shares one 170 x 170 canvas centred
on the blast, and the billows, sparks and embers keep their directions from frame to frame, so
the sequence reads as one continuous blast. Deterministic: rerunning gives identical files.

The game's rasteriser ignores fill-opacity on gradient fills, so gradient-filled shapes are
faded with the opacity attribute instead.

Usage: python3 tools/art/make_explosion.py [OUTPUT_DIR]   (default: assets/art next to tools/)
"""
import math
import os
import random
import re
import sys

SIZE = 170
C = SIZE / 2
FRAMES = 16

DEFS = """<defs>
<radialGradient id="flash" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#FFFFFF"/><stop offset="0.3" stop-color="#FFFBE6"/><stop offset="0.6" stop-color="#FFE27A" stop-opacity="0.85"/><stop offset="1" stop-color="#F4B400" stop-opacity="0"/></radialGradient>
<radialGradient id="core" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#FFFFFF"/><stop offset="0.45" stop-color="#FFF3B0"/><stop offset="1" stop-color="#FFC93C" stop-opacity="0"/></radialGradient>
<radialGradient id="fireMid" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#FFF0A0"/><stop offset="0.55" stop-color="#FFB300"/><stop offset="1" stop-color="#F57C00"/></radialGradient>
<radialGradient id="fireOuter" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#FFA000"/><stop offset="0.6" stop-color="#EC4E1C"/><stop offset="1" stop-color="#A8180F"/></radialGradient>
<radialGradient id="smoke" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#9A9AA0"/><stop offset="0.6" stop-color="#6E6E75"/><stop offset="1" stop-color="#46464C"/></radialGradient>
<radialGradient id="thinSmoke" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#B4B4BA"/><stop offset="0.6" stop-color="#96969D" stop-opacity="0.85"/><stop offset="1" stop-color="#7A7A82" stop-opacity="0"/></radialGradient>
<radialGradient id="glow" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#FFB300"/><stop offset="0.5" stop-color="#F05A1A" stop-opacity="0.7"/><stop offset="1" stop-color="#B81D13" stop-opacity="0"/></radialGradient>
<radialGradient id="ember" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#FFF3B0"/><stop offset="0.35" stop-color="#FFB300"/><stop offset="1" stop-color="#F05A1A" stop-opacity="0"/></radialGradient>
</defs>
"""


def num(v):
    text = f"{v:.1f}"
    return text[:-2] if text.endswith(".0") else text


class Blast:
    """Directions and sizes drawn once, shared by every frame."""

    def __init__(self, seed=1977):
        rng = random.Random(seed)
        self.outer = [(2 * math.pi * i / 11 + rng.uniform(-0.18, 0.18), rng.uniform(0.88, 1.12)) for i in range(11)]
        self.mid = [(2 * math.pi * i / 7 + 0.4 + rng.uniform(-0.2, 0.2), rng.uniform(0.85, 1.15)) for i in range(7)]
        self.puffs = [(2 * math.pi * i / 12 + rng.uniform(-0.12, 0.12), rng.uniform(0.85, 1.15), rng.uniform(-0.08, 0.08)) for i in range(12)]
        self.sparks = [(rng.uniform(0, 2 * math.pi), rng.uniform(0.85, 1.1)) for _ in range(12)]
        self.embers = [(rng.uniform(0, 2 * math.pi), rng.uniform(0.25, 1.0), rng.uniform(0.7, 1.3)) for _ in range(22)]
        self.rays = [(2 * math.pi * i / 10 + rng.uniform(-0.1, 0.1), rng.uniform(0.75, 1.1)) for i in range(10)]


def at(angle, dist):
    return C + math.cos(angle) * dist, C + math.sin(angle) * dist


def circle(x, y, r, fill, opacity=1.0):
    op = f' opacity="{opacity:.2f}"' if opacity < 0.995 else ""
    return f'<circle cx="{num(x)}" cy="{num(y)}" r="{num(r)}" fill="{fill}"{op}/>\n'


def flash(blast, radius, rays_len, ray_opacity):
    out = ""
    for angle, k in blast.rays:
        length = rays_len * k
        tip = at(angle, length)
        left = at(angle + 0.09, radius * 0.35)
        right = at(angle - 0.09, radius * 0.35)
        out += (f'<path d="M{num(left[0])} {num(left[1])}L{num(tip[0])} {num(tip[1])}L{num(right[0])} {num(right[1])}Z" '
                f'fill="#FFF6C8" fill-opacity="{ray_opacity:.2f}"/>\n')
    out += circle(C, C, radius, "url(#flash)")
    out += circle(C, C, radius * 0.45, "#FFFFFF", 0.95)
    return out


def shock_ring(radius, opacity):
    return (f'<circle cx="{num(C)}" cy="{num(C)}" r="{num(radius)}" fill="none" stroke="#FFF6D8" '
            f'stroke-width="{num(2 + radius / 40)}" stroke-opacity="{opacity:.2f}"/>\n')


def sparks(blast, inner, outer, width, opacity):
    out = ""
    for angle, k in blast.sparks:
        tail = at(angle, inner * k)
        head = at(angle, outer * k)
        side = width * 0.9
        nx, ny = -math.sin(angle) * side, math.cos(angle) * side
        out += (f'<path d="M{num(tail[0])} {num(tail[1])}L{num(head[0] + nx)} {num(head[1] + ny)}'
                f'L{num(head[0] - nx)} {num(head[1] - ny)}Z" fill="#FF9A1F" fill-opacity="{opacity * 0.8:.2f}"/>\n')
        out += circle(head[0], head[1], side * 1.1, "#FFE27A", opacity)
        out += circle(head[0], head[1], side * 0.55, "#FFFFFF", opacity)
    return out


def puff(x, y, r, fill, opacity, angle, lumpy=True):
    """A smoke billow: a main disc with a smaller one on its shoulder, so the outline is lumpy."""
    if not lumpy:
        return circle(x, y, r, fill, opacity)
    bx, by = x + math.cos(angle + 1.6) * r * 0.55, y + math.sin(angle + 1.6) * r * 0.55
    return circle(bx, by, r * 0.62, fill, opacity) + circle(x, y, r, fill, opacity)


def fireball(blast, radius, heat, smoke_amount, fade=1.0):
    """heat 1 = fresh and yellow, 0 = burnt down to red; smoke_amount 0..1 rims it with smoke."""
    out = ""
    if smoke_amount > 0:
        for angle, k, _ in blast.puffs:
            x, y = at(angle, radius * 0.66 * k)
            out += puff(x, y, radius * 0.3 * k, "url(#smoke)", 0.9 * smoke_amount, angle)
    for angle, k in blast.outer:
        x, y = at(angle, radius * 0.56 * k)
        out += circle(x, y, radius * 0.42 * k, "url(#fireOuter)", fade)
    out += circle(C, C, radius * 0.62, "url(#fireOuter)", fade)
    for angle, k in blast.mid:
        x, y = at(angle, radius * 0.3 * k)
        out += circle(x, y, radius * (0.2 + 0.2 * heat) * k, "url(#fireMid)", (0.5 + 0.5 * heat) * fade)
    out += circle(C, C, radius * (0.2 + 0.35 * heat), "url(#core)", (0.3 + 0.7 * heat) * fade)
    return out


def embers(blast, spread, count, size, opacity):
    out = ""
    for angle, dist, k in blast.embers[:count]:
        x, y = at(angle, spread * dist)
        out += circle(x, y, size * k * 2.2, "url(#ember)", opacity * 0.8)
        out += circle(x, y, size * k * 0.6, "#FFF3B0", opacity)
    return out


def smoke_ring(blast, ring, size, fill, opacity, drift, lumpy=True):
    out = ""
    for angle, k, swirl in blast.puffs:
        x, y = at(angle + swirl * drift, ring * (0.94 + 0.06 * k))
        out += puff(x, y, size * k, fill, opacity, angle, lumpy)
    return out


def frame(blast, n):
    body = ""
    if n <= 2:
        radius = (26, 42, 56)[n]
        body += flash(blast, radius, (44, 66, 80)[n], (0.75, 0.6, 0.4)[n])
        if n == 2:
            body = fireball(blast, 36, 1.0, 0.0) + body
            body += shock_ring(64, 0.55)
    elif n <= 7:
        i = n - 3
        radius = (46, 55, 62, 67, 70)[i]
        heat = (1.0, 0.8, 0.55, 0.3, 0.1)[i]
        body += fireball(blast, radius, heat, (0, 0, 0.3, 0.7, 1.0)[i])
        body += sparks(blast, radius * 0.8, (58, 66, 70, 72, 73)[i], (2.4, 2.2, 1.9, 1.6, 1.3)[i], (1, 0.9, 0.75, 0.55, 0.35)[i])
        if i <= 1:
            body += shock_ring((74, 82)[i], (0.35, 0.15)[i])
    elif n <= 12:
        # the fire sinks inside an expanding ring of smoke
        i = n - 8
        ring = (51, 54, 57, 59, 60)[i]
        body += smoke_ring(blast, ring, (20, 20, 19.5, 19, 18.5)[i], "url(#smoke)", (0.95, 0.88, 0.8, 0.7, 0.6)[i], i)
        body += circle(C, C, ring * 0.8, "url(#glow)", (1.0, 0.85, 0.65, 0.45, 0.25)[i])
        if i <= 2:
            body += fireball(blast, (44, 32, 22)[i], 0.0, 0.0, (0.9, 0.65, 0.4)[i])
        if i >= 1:
            body += smoke_ring(blast, ring * 0.42, (15, 17, 18, 18)[i - 1], "url(#thinSmoke)", (0.3, 0.4, 0.45, 0.4)[i - 1], i + 2, False)
        body += embers(blast, ring * 1.05 + 8, (22, 20, 17, 14, 11)[i], (1.5, 1.4, 1.3, 1.2, 1.1)[i], (1, 0.9, 0.8, 0.7, 0.6)[i])
    else:
        i = n - 13
        ring = (60, 61, 62)[i]
        body += smoke_ring(blast, ring, (19, 18, 17)[i], "url(#thinSmoke)", (0.65, 0.45, 0.3)[i], 5 + i, False)
        body += smoke_ring(blast, ring * 0.45, (17, 16, 15)[i], "url(#thinSmoke)", (0.35, 0.24, 0.16)[i], 6 + i, False)
        body += embers(blast, ring + 10, (9, 6, 3)[i], (1.0, 0.9, 0.8)[i], (0.7, 0.45, 0.25)[i])
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">\n'
            + DEFS + body + "</svg>\n")


def reach(svg):
    """How far from the centre anything in a frame reaches; it must stay inside the canvas."""
    far = 0.0
    for cx, cy, r in re.findall(r'<circle cx="([-0-9.]+)" cy="([-0-9.]+)" r="([0-9.]+)"', svg):
        far = max(far, abs(float(cx) - C) + float(r), abs(float(cy) - C) + float(r))
    for x, y in re.findall(r"[ML]([-0-9.]+) ([-0-9.]+)", svg):
        far = max(far, abs(float(x) - C), abs(float(y) - C))
    return far


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "art")
    blast = Blast()
    for n in range(FRAMES):
        svg = frame(blast, n)
        if reach(svg) > C - 1:
            sys.exit(f"make_explosion: frame {n} reaches {reach(svg):.1f} from the centre, past the canvas")
        with open(os.path.join(out_dir, f"explosion_{n:02d}.svg"), "w") as out:
            out.write(svg)


if __name__ == "__main__":
    main()
