#!/usr/bin/env python3
"""Writes the condition gauge pictures gauge_00.svg ... gauge_20.svg into assets/art.

Each picture is a 20-segment bar with a small car icon at its left; gauge_NN has NN segments
lit from the left, all in one colour chosen by the level: green when full, through yellow at
half, to red when low. The empty gauge shows the car icon in red.

Run once from anywhere: python3 tools/svgshot/make_gauges.py
"""
import os

SEGMENTS = 20
WIDTH, HEIGHT = 170, 34
FIRST_X, PITCH, SEG_W = 47.0, 6.0, 4.6
SEG_TOP, SEG_H = 8.0, 18.0

RED, YELLOW, LIME, GREEN = (0xD7, 0x26, 0x3D), (0xF4, 0xB4, 0x00), (0x7D, 0xC2, 0x42), (0x2E, 0x9E, 0x4F)
# level (0..1) -> colour; a lime stop keeps the yellow-to-green run from turning olive
STOPS = [(0.0, RED), (0.15, RED), (0.5, YELLOW), (0.75, LIME), (1.0, GREEN)]

ART_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")


def level_colour(level):
    for (l0, c0), (l1, c1) in zip(STOPS, STOPS[1:]):
        if level <= l1:
            t = 0.0 if l1 == l0 else (level - l0) / (l1 - l0)
            return "#" + "".join(f"{round(a + (b - a) * t):02X}" for a, b in zip(c0, c1))
    return "#%02X%02X%02X" % GREEN


def car_icon(paint):
    """A small car seen from above, nose right, in the box x 7..41."""
    return (
        '<rect x="8" y="10.5" width="32" height="16" rx="5" fill="#000000" fill-opacity="0.3"/>\n'
        f'<rect x="7" y="9" width="32" height="16" rx="5" fill="{paint}" stroke="#161A22" stroke-width="1.2"/>\n'
        '<path d="M26.5 11.2L30.5 10.6C31.6 13 31.6 21 30.5 23.4L26.5 22.8Z" fill="#1B2A3A"/>\n'
        '<path d="M14.5 11.4L12 11C11.2 13.5 11.2 20.5 12 23L14.5 22.6Z" fill="#1B2A3A"/>\n'
        f'<rect x="15.5" y="11.2" width="10.5" height="11.6" rx="2" fill="{paint}" stroke="#161A22" stroke-width="0.6" stroke-opacity="0.5"/>\n'
        '<rect x="16.5" y="12.2" width="8.5" height="3.4" rx="1.5" fill="#FFFFFF" fill-opacity="0.35"/>\n'
        '<rect x="36.6" y="10.6" width="1.8" height="3" rx="0.8" fill="#FFF3C4"/>\n'
        '<rect x="36.6" y="20.4" width="1.8" height="3" rx="0.8" fill="#FFF3C4"/>\n'
    )


def gauge(lit):
    colour = level_colour(lit / SEGMENTS)
    body = (f'<rect x="1" y="1" width="{WIDTH - 2}" height="{HEIGHT - 2}" rx="11" fill="#0A0E16" '
            'fill-opacity="0.55" stroke="#FFFFFF" stroke-opacity="0.3" stroke-width="1.5"/>\n')
    body += car_icon("#D7263D" if lit == 0 else "#F2F2F2")
    for i in range(SEGMENTS):
        x = FIRST_X + i * PITCH
        if i < lit:
            body += (f'<rect x="{x:g}" y="{SEG_TOP:g}" width="{SEG_W:g}" height="{SEG_H:g}" rx="1.2" fill="{colour}"/>\n'
                     f'<rect x="{x:g}" y="{SEG_TOP:g}" width="{SEG_W:g}" height="5" rx="1.2" fill="#FFFFFF" fill-opacity="0.35"/>\n'
                     f'<rect x="{x:g}" y="{SEG_TOP + SEG_H - 4:g}" width="{SEG_W:g}" height="4" rx="1.2" fill="#000000" fill-opacity="0.18"/>\n')
        else:
            body += (f'<rect x="{x:g}" y="{SEG_TOP:g}" width="{SEG_W:g}" height="{SEG_H:g}" rx="1.2" '
                     'fill="#FFFFFF" fill-opacity="0.13"/>\n')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
            f'viewBox="0 0 {WIDTH} {HEIGHT}">\n{body}</svg>\n')


def main():
    for lit in range(SEGMENTS + 1):
        with open(os.path.join(ART_DIR, f"gauge_{lit:02d}.svg"), "w") as f:
            f.write(gauge(lit))


if __name__ == "__main__":
    main()
