"""The game's desktop icon, 256 x 256: the red sedan driving up a stretch of the game's road,
on its grass, inside a rounded square. Written to assets/desktop/ (not the game's art folder:
the game never draws it; `cmake --install` puts it where desktops look for icons)."""
import os
from common import *
from cars import CARS, Paint, silhouette
from geom import offset, poly_d
from road import ASPHALT, PAINT, GRASS, GRAVEL

NAME = "com.brimwoldep.vurmakline.svg"
OUT = os.path.join(ART, "..", "desktop", NAME)

S = 256
CORNER = 48
ROAD_L, ROAD_R = 66, 190
SHOULDER = 8
# The menu's red (src/scene/scene_helpers.cpp), filled into the sedan's colour template.
RED = {"{{BODY}}": "#D7263D", "{{BODY_DARK}}": "#921A29", "{{BODY_LIGHT}}": "#E77D8B"}

def road():
    s = f'<rect x="0" y="0" width="{S}" height="{S}" rx="{CORNER}" fill="url(#grass)"/>\n'
    s += f'<rect x="{ROAD_L - SHOULDER}" y="0" width="{ROAD_R - ROAD_L + 2 * SHOULDER}" height="{S}" fill="{GRAVEL}"/>\n'
    s += f'<rect x="{ROAD_L}" y="0" width="{ROAD_R - ROAD_L}" height="{S}" fill="url(#asphalt)"/>\n'
    for x in (ROAD_L + 6, ROAD_R - 10):  # edge lines
        s += f'<rect x="{x}" y="0" width="4" height="{S}" fill="{PAINT}" fill-opacity="0.9"/>\n'
    y = -14
    while y < S:  # the broken centre line, running on under the car
        s += f'<rect x="{(ROAD_L + ROAD_R) / 2 - 2.5:g}" y="{y}" width="5" height="30" rx="1" fill="{PAINT}"/>\n'
        y += 52
    return s

def car():
    c = CARS["sedan"]
    scale = 1.62
    w, h = c["w"] * scale, c["h"] * scale
    tx, ty = (S - w) / 2, (S - h) / 2 + 6
    P = Paint(gid="i", detail=True)
    shadow = "".join(f'<path d="{poly_d(offset(silhouette(c), dist))}" fill="#000000" fill-opacity="{op}"/>\n'
                     for dist, op in ((1.2, 0.12), (0, 0.18)))
    s = f'<g transform="translate({fmt(tx + 4)} {fmt(ty + 7)}) scale({fmt(scale)})">\n{shadow}</g>\n'
    s += f'<g transform="translate({fmt(tx)} {fmt(ty)}) scale({fmt(scale)})">\n{c["draw"](P)}</g>\n'
    return s, P.defs()

def icon():
    body, car_defs = car()
    defs = lin("grass", [(0, "#6DB23A"), (1, GRASS)], 0, 0, 0, 1)
    defs += lin("asphalt", [(0, "#34373B"), (0.5, ASPHALT), (1, "#34373B")])
    text = svg(S, S, road() + body, defs + car_defs)
    for token, value in RED.items():
        text = text.replace(token, value)
    return text

if __name__ == "__main__":
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        f.write(icon())
