"""The plates of the run's screen items: the read-out's strip, the countdown's disc, the
end-of-run glass and the rate-the-app prompt; and the browser's pause button, in the read-out's
style. Words on them are labels (or, on the prompt, the
picture's words, drawn with the game font when it is rasterised), so none holds text."""
import math
import os
from common import *

def path(pts):
    return "M" + "L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts) + "Z"

def gold_star(cx, cy, outer):
    """A lit star with its shadow and bevel, as on the star rating."""
    inner = outer * 0.457
    out = (f'<path d="{path(star_points(cx + 0.8, cy + 2, outer, inner))}" fill="#000000" fill-opacity="0.18" '
           f'stroke="#000000" stroke-opacity="0.18" stroke-width="2" stroke-linejoin="round"/>\n')
    out += (f'<path d="{path(star_points(cx, cy, outer, inner))}" fill="url(#gold)" stroke="#7A4A00" '
            f'stroke-width="2" stroke-linejoin="round"/>\n')
    light = ""
    for arm in range(5):
        tip = star_points(cx, cy, outer - 1, inner)[2 * arm]
        left = star_points(cx, cy, outer, inner)[(2 * arm - 1) % 10]
        light += f"M{fmt(cx)} {fmt(cy)}L{fmt(left[0])} {fmt(left[1])}L{fmt(tip[0])} {fmt(tip[1])}Z"
    out += f'<path d="{light}" fill="#FFF6D0" fill-opacity="0.42"/>\n'
    return out

def sparkle(cx, cy, r):
    k = r * 0.2
    return (f'<path d="M{fmt(cx)} {fmt(cy - r)}Q{fmt(cx + k)} {fmt(cy - k)} {fmt(cx + r)} {fmt(cy)}'
            f'Q{fmt(cx + k)} {fmt(cy + k)} {fmt(cx)} {fmt(cy + r)}Q{fmt(cx - k)} {fmt(cy + k)} {fmt(cx - r)} {fmt(cy)}'
            f'Q{fmt(cx - k)} {fmt(cy - k)} {fmt(cx)} {fmt(cy - r)}Z" fill="#F4B400"/>\n')

GOLD = lin("gold", [(0, "#FFE27A"), (0.45, "#F4B400"), (1, "#D48A00")], 0, 0, 0, 1)

# ------------------------------------------------------------------ rate prompt
def rate_prompt():
    """400 x 170: a card with five stars over a green button; the button's wording is the
    picture's words, in the box 44, 50, 312 x 64."""
    D = lin("card", [(0, "#FFFFFF"), (0.6, "#F4F7FB"), (1, "#E3EAF3")], 0, 0, 0, 1)
    D += lin("band", [(0, "#FFF4CF"), (1, "#FFFFFF", 0)], 0, 0, 0, 1)
    D += lin("face", [(0, "#4FC46F"), (0.5, "#2E9E4F"), (1, "#248A42")], 0, 0, 0, 1)
    D += lin("gloss", [(0, "#FFFFFF", 0.45), (1, "#FFFFFF", 0.05)], 0, 0, 0, 1)
    D += GOLD
    B = ""
    for x, y, w, h, r, op in ((4, 8, 392, 160, 22, 0.12), (5.5, 9.5, 389, 157, 20.5, 0.12), (7, 11, 386, 154, 19, 0.14)):
        B += f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="#000000" fill-opacity="{op}"/>\n'
    B += '<rect x="4" y="3" width="392" height="160" rx="22" fill="url(#card)" stroke="#1E6FD9" stroke-width="3"/>\n'
    B += '<rect x="9" y="8" width="382" height="36" rx="17" fill="url(#band)"/>\n'
    B += '<rect x="8.5" y="7.5" width="383" height="151" rx="18" fill="none" stroke="#FFFFFF" stroke-width="1.5" stroke-opacity="0.9"/>\n'
    for cx in (112, 156, 200, 244, 288):
        B += gold_star(cx, 25, 14.5)
    for cx, cy, r in ((80, 17, 4.6), (320, 17, 4.6), (68, 31, 2.8), (332, 31, 2.8)):
        B += sparkle(cx, cy, r)
    B += '<rect x="33" y="49" width="336" height="80" rx="20" fill="#000000" fill-opacity="0.14"/>\n'
    B += '<rect x="32" y="49" width="336" height="76" rx="20" fill="#17692F"/>\n'
    B += '<rect x="32" y="45" width="336" height="75" rx="20" fill="url(#face)" stroke="#17692F" stroke-width="2"/>\n'
    B += '<rect x="42" y="50" width="316" height="30" rx="15" fill="url(#gloss)"/>\n'
    B += '<rect x="34.5" y="47.5" width="331" height="70" rx="18" fill="none" stroke="#8BE0A2" stroke-width="1.2" stroke-opacity="0.6"/>\n'
    B += '<path d="M9 134L391 134L391 140C391 150 383 158 373 158L27 158C17 158 9 150 9 140Z" fill="#1E6FD9" fill-opacity="0.07"/>\n'
    heart = ("M200 153.5C194 149 188.5 145 188.5 140.2C188.5 137 191 134.8 194 134.8C196.4 134.8 198.6 136.2 200 138.4"
             "C201.4 136.2 203.6 134.8 206 134.8C209 134.8 211.5 137 211.5 140.2C211.5 145 206 149 200 153.5Z")
    B += f'<path d="{heart}" fill="#D7263D" stroke="#8E1526" stroke-width="1.2" stroke-linejoin="round"/>\n'
    B += '<ellipse cx="194.5" cy="139.2" rx="2.2" ry="1.5" fill="#FFFFFF" fill-opacity="0.6" transform="rotate(-30 194.5 139.2)"/>\n'
    return svg(400, 170, B, D)

# ------------------------------------------------------------------ end-of-run glass
GLASS_W, GLASS_H = 440, 234
GLASS_HEADER = 54  # the band along the top where the star rating stands

def glass():
    """440 x 234: a pane of dark frosted glass over the road, the star rating in the band along
    its top and the result text below."""
    D = lin("pane", [(0, "#0C1420", 0.74), (0.3, "#0A111B", 0.8), (1, "#101A28", 0.72)], 0, 0, 0, 1)
    D += lin("rim", [(0, "#DCEBFF", 0.22), (1, "#DCEBFF", 0)], 0, 0, 0, 1)
    D += lin("header", [(0, "#FFFFFF", 0.1), (1, "#FFFFFF", 0.02)], 0, 0, 0, 1)
    r = 24
    w, h = GLASS_W - 4, GLASS_H - 6
    B = f'<rect x="2" y="5" width="{w}" height="{h}" rx="{r}" fill="#000000" fill-opacity="0.3"/>\n'
    B += f'<rect x="2" y="2" width="{w}" height="{h}" rx="{r}" fill="url(#pane)" stroke="#DCEBFF" stroke-opacity="0.28" stroke-width="1.6"/>\n'
    x0, x1, y0, y1 = 3, GLASS_W - 3, 3, GLASS_HEADER
    B += f'<path d="{top_band(x0, x1, y0, y1, r - 1)}" fill="url(#header)"/>\n'
    B += f'<path d="M{x0 + 16} {y1}L{x1 - 16} {y1}" stroke="#DCEBFF" stroke-opacity="0.16" stroke-width="1.2"/>\n'
    # faint streaks of light across the pane
    for k, op in ((0, 0.03), (1, 0.025), (2, 0.02)):
        ya = 70 + k * 14
        B += f'<path d="M{x0 + 10} {ya + 40}L{x1 - 10} {ya - 30}L{x1 - 10} {ya - 22}L{x0 + 10} {ya + 48}Z" fill="#DCEBFF" fill-opacity="{op}"/>\n'
    B += f'<rect x="8" y="6" width="{GLASS_W - 16}" height="10" rx="5" fill="url(#rim)"/>\n'
    return svg(GLASS_W, GLASS_H, B, D)

# ------------------------------------------------------------------ read-out and countdown
READOUT_W, READOUT_H = 315, 30

def readout():
    """315 x 30: the strip under the speed and distance, beside the condition gauge."""
    D = lin("strip", [(0, "#0A0F1A", 0.66), (1, "#0A0F1A", 0.52)], 0, 0, 0, 1)
    B = (f'<rect x="1" y="1" width="{READOUT_W - 2}" height="{READOUT_H - 2}" rx="{(READOUT_H - 2) / 2:g}" '
         f'fill="url(#strip)" stroke="#FFFFFF" stroke-opacity="0.18" stroke-width="1.2"/>\n')
    B += f'<rect x="8" y="3.5" width="{READOUT_W - 16}" height="8" rx="4" fill="#FFFFFF" fill-opacity="0.06"/>\n'
    return svg(READOUT_W, READOUT_H, B, D)

def countdown():
    """150 x 150: the disc under the countdown's digits, a ring of amber lamps round it."""
    D = rad("disc", [(0, "#121A29", 0.8), (0.8, "#0A0F1A", 0.72), (1, "#0A0F1A", 0.6)])
    B = '<circle cx="75" cy="78" r="68" fill="#000000" fill-opacity="0.3"/>\n'
    B += '<circle cx="75" cy="75" r="68" fill="url(#disc)" stroke="#F4B400" stroke-opacity="0.85" stroke-width="4"/>\n'
    B += '<circle cx="75" cy="75" r="61" fill="none" stroke="#FFFFFF" stroke-opacity="0.1" stroke-width="1.5"/>\n'
    for k in range(12):
        a = math.radians(k * 30 - 90)
        B += f'<circle cx="{fmt(75 + 68 * math.cos(a))}" cy="{fmt(75 + 68 * math.sin(a))}" r="3.2" fill="#FFE27A"/>\n'
    return svg(150, 150, B, D)

# ------------------------------------------------------------------ pause button
PAUSE_S = 40
# Not the game's art: the browser's page shows it over the canvas (web/vk_pause.js), on phones
# that have no Back button to pause a run with.
PAUSE_OUT = os.path.join(ART, "..", "..", "web", "pause.svg")

def pause():
    """40 x 40: the read-out strip's dark glass as a rounded square, two white bars on it."""
    D = lin("glass", [(0, "#0A0F1A", 0.66), (1, "#0A0F1A", 0.52)], 0, 0, 0, 1)
    B = (f'<rect x="1" y="1" width="{PAUSE_S - 2}" height="{PAUSE_S - 2}" rx="11" '
         f'fill="url(#glass)" stroke="#FFFFFF" stroke-opacity="0.18" stroke-width="1.2"/>\n')
    B += f'<rect x="6" y="3.5" width="{PAUSE_S - 12}" height="8" rx="4" fill="#FFFFFF" fill-opacity="0.06"/>\n'
    for x in (13, 22.5):
        B += (f'<rect x="{x}" y="11" width="4.5" height="18" rx="1.6" fill="#FFFFFF" '
              f'stroke="#0A0F1A" stroke-opacity="0.5" stroke-width="1"/>\n')
    return svg(PAUSE_S, PAUSE_S, B, D)

# ------------------------------------------------------------------ verge strip
VERGE_W, VERGE_H = 480, 120

def verge():
    """480 x 120, stretched over the strip above the world on screens taller than 2:1: the
    road's grass verge, a little darker than beside the road so the read-outs stand out, with a
    soft turf edge where it meets the road below."""
    D = lin("turf", [(0, "#4A8826"), (0.75, "#559A2C"), (1, "#5DA130")], 0, 0, 0, 1)
    D += lin("edge", [(0, "#1E3A10", 0), (1, "#1E3A10", 0.55)], 0, 0, 0, 1)
    B = f'<rect width="{VERGE_W}" height="{VERGE_H}" fill="url(#turf)"/>\n'
    rnd = 7
    for k in range(26):
        rnd = (rnd * 1103515245 + 12345) % 2147483648
        x = 10 + (rnd % 460)
        y = 14 + ((rnd // 460) % 80)
        w = 10 + (rnd // 7) % 14
        B += (f'<ellipse cx="{x}" cy="{y}" rx="{fmt(w / 2)}" ry="{fmt(w / 5)}" '
              f'fill="{"#6DB33C" if k % 2 else "#3F7A1F"}" fill-opacity="0.35"/>\n')
    B += f'<rect y="{VERGE_H - 14}" width="{VERGE_W}" height="14" fill="url(#edge)"/>\n'
    B += f'<rect y="{VERGE_H - 3}" width="{VERGE_W}" height="3" fill="#2B4F17" fill-opacity="0.8"/>\n'
    return svg(VERGE_W, VERGE_H, B, D)

if __name__ == "__main__":
    write("rate_prompt.svg", rate_prompt())
    write("glass.svg", glass())
    write("readout.svg", readout())
    write("countdown.svg", countdown())
    write("verge.svg", verge())
    with open(PAUSE_OUT, "w") as f:
        f.write(pause())
