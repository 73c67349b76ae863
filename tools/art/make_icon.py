"""The game's desktop icon, 256 x 256: the red sedan driving up a stretch of the game's road,
on its grass, inside a rounded square. Written to assets/desktop/ (not the game's art folder:
the game never draws it; `cmake --install` puts it where desktops look for icons).

Its maskable twin for phones' home screens goes to assets/web/: the same picture drawn at 80 %
about the centre, so the car lies inside the circle a launcher's mask always keeps, with the
grass and the road running on to the edges (a mask of any shape cuts only road and grass)."""
import os
from common import *
from cars import CARS, Paint, silhouette
from geom import offset, poly_d
from road import ASPHALT, PAINT, GRASS, GRAVEL

NAME = "com.brimwoldep.vurmakline.svg"
OUT = os.path.join(ART, "..", "desktop", NAME)
MASKABLE_OUT = os.path.join(ART, "..", "web", "com.brimwoldep.vurmakline-maskable.svg")

S = 256
CORNER = 48
# What a maskable icon's art keeps to: the centre 80 % (the circle of radius 0.4 S).
SAFE = 0.8
ROAD_L, ROAD_R = 66, 190
SHOULDER = 8
# The menu's red (src/scene/scene_helpers.cpp), filled into the sedan's colour template.
RED = {"{{BODY}}": "#D7263D", "{{BODY_DARK}}": "#921A29", "{{BODY_LIGHT}}": "#E77D8B"}

def road(bleed=0):
    """The grass, the road and its paint, reaching BLEED beyond each edge of the square (a
    maskable icon's drawing is shrunk about the centre, its ground still filling the square)."""
    top, full = -bleed, S + 2 * bleed
    if bleed:
        s = f'<rect x="{top:g}" y="{top:g}" width="{full:g}" height="{full:g}" fill="url(#grass)"/>\n'
    else:
        s = f'<rect x="0" y="0" width="{S}" height="{S}" rx="{CORNER}" fill="url(#grass)"/>\n'
    s += f'<rect x="{ROAD_L - SHOULDER}" y="{top:g}" width="{ROAD_R - ROAD_L + 2 * SHOULDER}" height="{full:g}" fill="{GRAVEL}"/>\n'
    s += f'<rect x="{ROAD_L}" y="{top:g}" width="{ROAD_R - ROAD_L}" height="{full:g}" fill="url(#asphalt)"/>\n'
    for x in (ROAD_L + 6, ROAD_R - 10):  # edge lines
        s += f'<rect x="{x}" y="{top:g}" width="4" height="{full:g}" fill="{PAINT}" fill-opacity="0.9"/>\n'
    y = -14
    while bleed and y + 30 > -bleed:
        y -= 52
    while y < S + bleed:  # the broken centre line, running on under the car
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

def icon(maskable=False):
    body, car_defs = car()
    defs = lin("grass", [(0, "#6DB23A"), (1, GRASS)], 0, 0, 0, 1)
    defs += lin("asphalt", [(0, "#34373B"), (0.5, ASPHALT), (1, "#34373B")])
    if maskable:
        bleed = S * (1 - SAFE) / (2 * SAFE)
        shift = S * (1 - SAFE) / 2
        body = (f'<g transform="translate({fmt(shift)} {fmt(shift)}) scale({fmt(SAFE)})">\n'
                f'{road(bleed)}{body}</g>\n')
    else:
        body = road() + body
    text = svg(S, S, body, defs + car_defs)
    for token, value in RED.items():
        text = text.replace(token, value)
    return text

if __name__ == "__main__":
    for out, maskable in ((OUT, False), (MASKABLE_OUT, True)):
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "w") as f:
            f.write(icon(maskable))
