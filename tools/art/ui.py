"""Menu, dialogs, control pictures and marks."""
import math
from common import *
import cars

COLOURS = {
    "red": ("#D7263D", "#921A29", "#E77D8B"), "yellow": ("#F4B400", "#A67A00", "#F8D266"),
    "blue": ("#1E6FD9", "#144B94", "#78A9E8"), "green": ("#2E9E4F", "#1F6B36", "#82C595"),
}

def painted(text, colour):
    b, d, l = COLOURS[colour]
    return text.replace("{{BODY}}", b).replace("{{BODY_DARK}}", d).replace("{{BODY_LIGHT}}", l)

def mini_car(kind, colour, cx, cy, scale, facing_right, gid):
    c = cars.CARS[kind]
    P = cars.Paint(gid=gid)
    L, Wd = c["h"] * scale, c["w"] * scale
    if facing_right:
        t = f"translate({fmt(cx + L / 2)} {fmt(cy - Wd / 2)}) rotate(90) scale({fmt(scale)})"
    else:
        t = f"translate({fmt(cx - L / 2)} {fmt(cy + Wd / 2)}) rotate(-90) scale({fmt(scale)})"
    shadow = f'<rect x="{fmt(cx - L / 2 + 2)}" y="{fmt(cy - Wd / 2 + 3)}" width="{fmt(L)}" height="{fmt(Wd)}" rx="{fmt(Wd * 0.3)}" fill="#000000" fill-opacity="0.3"/>\n'
    return painted(P.defs(), colour), painted(shadow + f'<g transform="{t}">\n{c["draw"](P)}</g>\n', colour)

def plate(x, y, w, h, r, top, bottom, stroke, shadow=True, sw=1.5, gid=None, hl=0.22):
    """A raised rounded button plate: drop shadow, vertical gradient face, top gloss."""
    d = lin(gid, [(0, top), (1, bottom)], 0, 0, 0, 1)
    s = ""
    if shadow:
        s += f'<rect x="{fmt(x + 1)}" y="{fmt(y + 4)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}" fill="#000000" fill-opacity="0.22"/>\n'
        s += f'<rect x="{fmt(x)}" y="{fmt(y + 2)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}" fill="#000000" fill-opacity="0.25"/>\n'
    s += f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}" fill="url(#{gid})" stroke="{stroke}" stroke-width="{sw}"/>\n'
    if hl:
        s += f'<rect x="{fmt(x + 4)}" y="{fmt(y + 3)}" width="{fmt(w - 8)}" height="{fmt(h * 0.42)}" rx="{fmt(max(r - 3, 2))}" fill="#FFFFFF" fill-opacity="{hl}"/>\n'
    return d, s

# ------------------------------------------------------------------ icons
def wheel_icon(cx, cy, r, colour="#F2F2F2", dark="#10151F"):
    s = f'<circle cx="{cx}" cy="{cy + 2}" r="{r}" fill="none" stroke="#000000" stroke-opacity="0.3" stroke-width="{r * 0.26:.1f}"/>\n'
    s += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{colour}" stroke-width="{r * 0.26:.1f}"/>\n'
    hub = r * 0.3
    for a in (200, 340, 90):
        ang = math.radians(a)
        ex, ey = cx + r * math.cos(ang), cy + r * math.sin(ang)
        s += f'<path d="M{cx:.1f} {cy:.1f}L{ex:.1f} {ey:.1f}" stroke="{colour}" stroke-width="{r * 0.22:.1f}" stroke-linecap="round"/>\n'
    s += f'<circle cx="{cx}" cy="{cy}" r="{hub:.1f}" fill="{colour}"/>\n'
    s += f'<circle cx="{cx}" cy="{cy}" r="{hub * 0.45:.1f}" fill="{dark}"/>\n'
    s += f'<rect x="{cx - r * 0.09:.1f}" y="{cy - r * 1.13:.1f}" width="{r * 0.18:.1f}" height="{r * 0.26:.1f}" rx="1" fill="#F4B400"/>\n'
    return s

def lr_arrows_icon(cx, cy, size, colour="#F2F2F2"):
    s = ""
    for sgn in (-1, 1):
        tip = cx + sgn * size * 1.25
        base = cx + sgn * size * 0.35
        h = size * 0.62
        pts = [(tip, cy), (base, cy - h), (base, cy - h * 0.42), (cx + sgn * size * 0.12, cy - h * 0.42),
               (cx + sgn * size * 0.12, cy + h * 0.42), (base, cy + h * 0.42), (base, cy + h)]
        d = "M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + "Z"
        s += f'<path d="{d}" fill="#000000" fill-opacity="0.3" transform="translate(0 2)"/>\n'
        s += f'<path d="{d}" fill="{colour}" stroke="{colour}" stroke-width="2" stroke-linejoin="round"/>\n'
    return s

def speaker_icon(cx, cy, s_, colour="#F2F2F2"):
    k = s_ / 34.0   # designed on a 68 box centred at 0
    def P(x, y): return f"{cx + x * k:.1f} {cy + y * k:.1f}"
    body = f"M{P(-24, -9)}L{P(-13, -9)}L{P(1, -22)}L{P(1, 22)}L{P(-13, 9)}L{P(-24, 9)}Z"
    out = f'<path d="{body}" fill="#000000" fill-opacity="0.3" transform="translate(0 2)"/>\n'
    out += f'<path d="{body}" fill="{colour}" stroke="{colour}" stroke-width="{2.5 * k:.1f}" stroke-linejoin="round"/>\n'
    for rr, op in ((11, 1), (20, 1)):
        a = math.radians(48)
        x1, y1 = 4 + rr * math.cos(-a), rr * math.sin(-a)
        x2, y2 = 4 + rr * math.cos(a), rr * math.sin(a)
        d = f"M{P(x1, y1)}A{rr * k:.1f} {rr * k:.1f} 0 0 1 {P(x2, y2)}"
        out += f'<path d="{d}" fill="none" stroke="#000000" stroke-opacity="0.3" stroke-width="{5 * k:.1f}" stroke-linecap="round" transform="translate(0 2)"/>\n'
        out += f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{5 * k:.1f}" stroke-linecap="round"/>\n'
    return out

def note_icon(cx, cy, s_, colour="#F2F2F2"):
    k = s_ / 34.0
    def P(x, y): return f"{cx + x * k:.1f} {cy + y * k:.1f}"
    out = ""
    shapes = [
        f'<path d="M{P(-9, 14)}L{P(-9, -16)}L{P(19, -23)}L{P(19, 9)}" fill="none" stroke="{colour}" stroke-width="{4.2 * k:.1f}" stroke-linejoin="round"/>',
        f'<path d="M{P(-9, -16)}L{P(19, -23)}L{P(19, -14)}L{P(-9, -7)}Z" fill="{colour}"/>',
        f'<ellipse cx="{cx - 15 * k:.1f}" cy="{cy + 15 * k:.1f}" rx="{7.5 * k:.1f}" ry="{6 * k:.1f}" fill="{colour}" transform="rotate(-20 {cx - 15 * k:.1f} {cy + 15 * k:.1f})"/>',
        f'<ellipse cx="{cx + 13 * k:.1f}" cy="{cy + 10 * k:.1f}" rx="{7.5 * k:.1f}" ry="{6 * k:.1f}" fill="{colour}" transform="rotate(-20 {cx + 13 * k:.1f} {cy + 10 * k:.1f})"/>',
    ]
    for sh in shapes:
        out += sh.replace(f'"{colour}"', '"#000000"').replace("/>", ' fill-opacity="0.3" stroke-opacity="0.3"/>', 1) \
                 .replace("<path ", '<path transform="translate(0 2)" ', 1) if False else ""
    # shadow pass then colour pass
    for sh in shapes:
        shadow = sh.replace(f'"{colour}"', '"#000000"')
        shadow = shadow.replace("/>", ' opacity="0.3"/>')
        out += f'<g transform="translate(0 2)">{shadow}</g>\n'
    for sh in shapes:
        out += sh + "\n"
    return out

def chevron(cx, cy, w, h, right, colour):
    sgn = 1 if right else -1
    t = h * 0.36
    pts = [(cx - sgn * w / 2, cy - h / 2), (cx - sgn * w / 2 + sgn * t * 0.9, cy - h / 2),
           (cx + sgn * w / 2, cy), (cx - sgn * w / 2 + sgn * t * 0.9, cy + h / 2), (cx - sgn * w / 2, cy + h / 2),
           (cx + sgn * w / 2 - sgn * t * 0.9, cy)]
    return "M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + "Z"

def off_mark():
    s = '<circle cx="34" cy="36" r="26" fill="none" stroke="#000000" stroke-opacity="0.3" stroke-width="12"/>\n'
    s += '<circle cx="34" cy="34" r="26" fill="none" stroke="#FFFFFF" stroke-width="13"/>\n'
    s += '<path d="M16 16L52 52" stroke="#FFFFFF" stroke-width="13" stroke-linecap="round"/>\n'
    s += '<circle cx="34" cy="34" r="26" fill="none" stroke="url(#offred)" stroke-width="8"/>\n'
    s += '<path d="M16 16L52 52" stroke="url(#offred)" stroke-width="8" stroke-linecap="round"/>\n'
    s += '<path d="M15 26A21 21 0 0 1 26 14" fill="none" stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="2.4" stroke-linecap="round"/>\n'
    d = lin("offred", [(0, "#F04A5E"), (1, "#B01C30")], 0, 0, 0, 1)
    return svg(68, 68, s, d)

# ------------------------------------------------------------------ menu
# The menu is a background that covers any screen and plates that are each
# fitted, at their own shape, into the region that answers them (sizes here
# are those regions on the 480 x 800 reference screen). Captions are labels
# drawn over them, so no picture holds words.

PANEL_FILL = "#0A1226"

def menu_background():
    """480 x 800, drawn covering the screen: nothing in it needs a place."""
    D = lin("bg", [(0, "#2F4F8A"), (0.5, "#1E335C"), (1, "#121D36")], 0, 0, 0, 1)
    B = '<rect x="0" y="0" width="480" height="800" fill="url(#bg)"/>\n'
    # slanted speed stripes across the background
    for x0, w, op in ((-260, 70, 0.035), (-120, 26, 0.03), (40, 90, 0.03), (250, 36, 0.035), (380, 60, 0.03)):
        B += f'<path d="M{x0} 800L{x0 + w} 800L{x0 + w + 420} 80L{x0 + 420} 80Z" fill="#FFFFFF" fill-opacity="{op}"/>\n'
    # soft light falling on the showroom from the top
    B += '<path d="M150 80L330 80L440 430L40 430Z" fill="#FFFFFF" fill-opacity="0.035"/>\n'
    B += '<path d="M190 80L290 80L360 400L120 400Z" fill="#FFFFFF" fill-opacity="0.03"/>\n'
    D += rad("vignette", [(0, "#000000", 0), (0.7, "#000000", 0), (1, "#000000", 0.28)])
    B += '<rect x="0" y="0" width="480" height="800" fill="url(#vignette)"/>\n'
    return svg(480, 800, B, D)

def menu_road():
    """480 x 96 across the top: a stretch of road with traffic and the shade below it."""
    D, B = "", ""
    B += '<rect x="0" y="0" width="480" height="82" fill="#4E8F27"/>\n'
    B += '<rect x="0" y="0" width="480" height="6" fill="#5DA130"/>\n'
    B += '<rect x="0" y="76" width="480" height="6" fill="#5DA130"/>\n'
    for x in range(-8, 480, 32):
        B += f'<rect x="{x}" y="7" width="16" height="5" fill="#D7263D"/><rect x="{x + 16}" y="7" width="16" height="5" fill="#F2F2F2"/>\n'
        B += f'<rect x="{x + 8}" y="70" width="16" height="5" fill="#D7263D"/><rect x="{x + 24}" y="70" width="16" height="5" fill="#F2F2F2"/>\n'
    B += '<rect x="0" y="12" width="480" height="58" fill="#3C3F44"/>\n'
    B += '<rect x="0" y="12" width="480" height="3" fill="#000000" fill-opacity="0.25"/>\n'
    for x in range(-6, 480, 40):
        B += f'<rect x="{x}" y="39.5" width="24" height="3" rx="1" fill="#F2F2F2"/>\n'
    for kind, col, cx, cy, sc, right, gid in (("sedan", "red", 150, 56, 0.5, True, "m1"),
                                              ("bus", "blue", 345, 26, 0.42, False, "m2"),
                                              ("suv", "green", 420, 56, 0.5, True, "m3"),
                                              ("lorry", "yellow", 75, 26, 0.45, False, "m4")):
        L = cars.CARS[kind]["h"] * sc
        tail = cx - L / 2 - 6 if right else cx + L / 2 + 6
        for dy, ln, op in ((-5, 34, 0.3), (0, 50, 0.22), (5, 26, 0.3)):
            x0 = tail - ln if right else tail
            B += f'<rect x="{fmt(x0)}" y="{fmt(cy + dy - 0.8)}" width="{ln}" height="1.6" rx="0.8" fill="#FFFFFF" fill-opacity="{op}"/>\n'
        d, b = mini_car(kind, col, cx, cy, sc, right, gid)
        D += d; B += b
    D += lin("bandshade", [(0, "#000000", 0.45), (1, "#000000", 0)], 0, 0, 0, 1)
    B += '<rect x="0" y="82" width="480" height="14" fill="url(#bandshade)"/>\n'
    return svg(480, 96, B, D)

# The record pill and where its text goes: between the stars at its ends.
RECORD_W, RECORD_H = 442, 40
RECORD_STAR_X = 22

def menu_record():
    B = f'<rect x="1" y="3" width="{RECORD_W - 2}" height="{RECORD_H - 6}" rx="{(RECORD_H - 6) / 2:g}" fill="#0A0F1A" fill-opacity="0.6" stroke="#F4B400" stroke-opacity="0.6" stroke-width="1.4"/>\n'
    B += f'<rect x="6" y="6" width="{RECORD_W - 12}" height="11" rx="5.5" fill="#FFFFFF" fill-opacity="0.05"/>\n'
    for sx in (RECORD_STAR_X, RECORD_W - RECORD_STAR_X):
        B += star(sx, RECORD_H / 2 + 1, 9.5, "#000000").replace('fill="#000000"', 'fill="#000000" fill-opacity="0.35"')
        B += star(sx, RECORD_H / 2, 9.5, "#F4B400")
    return svg(RECORD_W, RECORD_H, B)

CAPTION_W, CAPTION_H = 461, 38

def menu_caption():
    """461 x 38: the band behind the car caption, fading out at both ends, with a fine gold rule
    above and below."""
    D = lin("capfill", [(0, "#0A0F1A", 0), (0.18, "#0A0F1A", 0.5), (0.82, "#0A0F1A", 0.5), (1, "#0A0F1A", 0)])
    D += lin("caprule", [(0, "#F4B400", 0), (0.25, "#F4B400", 0.55), (0.75, "#F4B400", 0.55), (1, "#F4B400", 0)])
    B = f'<rect x="0" y="3" width="{CAPTION_W}" height="{CAPTION_H - 6}" fill="url(#capfill)"/>\n'
    for y in (2.5, CAPTION_H - 3.5):
        B += f'<rect x="0" y="{y}" width="{CAPTION_W}" height="1" fill="url(#caprule)"/>\n'
    return svg(CAPTION_W, CAPTION_H, B, D)

def menu_showroom():
    """242 x 170: the window the car preview stands in, its floor and lights."""
    D = lin("frame", [(0, "#DCE3EE"), (0.5, "#8D9AB0"), (1, "#5B677C")], 0, 0, 0, 1)
    D += lin("wall", [(0, "#49597A"), (0.62, "#2F3B55"), (0.63, "#3A4864"), (1, "#222B3F")], 0, 0, 0, 1)
    D += rad("plinth", [(0, "#6D7D9C"), (0.7, "#4A5875"), (1, "#3A4661")])
    B = '<rect x="1" y="4" width="240" height="165" rx="16" fill="#000000" fill-opacity="0.35"/>\n'
    B += '<rect x="1" y="0" width="240" height="165" rx="16" fill="url(#frame)"/>\n'
    B += '<rect x="7" y="6" width="228" height="153" rx="11" fill="url(#wall)"/>\n'
    for x0 in (31, 121, 211):
        B += f'<path d="M{x0 - 8} 7L{x0 + 8} 7L{x0 + 34} 111L{x0 - 34} 111Z" fill="#FFFFFF" fill-opacity="0.05"/>\n'
        B += f'<rect x="{x0 - 9}" y="7" width="18" height="4" rx="2" fill="#FFF3C4" fill-opacity="0.9"/>\n'
    B += '<ellipse cx="121" cy="102" rx="104" ry="30" fill="#1A2234" fill-opacity="0.7"/>\n'
    B += '<ellipse cx="121" cy="98" rx="104" ry="30" fill="url(#plinth)" stroke="#A9B6CC" stroke-opacity="0.6" stroke-width="1.5"/>\n'
    B += '<ellipse cx="121" cy="93" rx="92" ry="23" fill="none" stroke="#FFFFFF" stroke-opacity="0.12" stroke-width="1.2"/>\n'
    B += '<rect x="7" y="6" width="228" height="24" rx="11" fill="#FFFFFF" fill-opacity="0.05"/>\n'
    B += '<path d="M10 156L232 156" stroke="#000000" stroke-opacity="0.3" stroke-width="2"/>\n'
    return svg(242, 170, B, D)

def menu_type_arrow(right):
    """120 x 112: the previous (left) or next (right) car type."""
    gid = "arR" if right else "arL"
    D, B = plate(6, 4, 108, 100, 20, "#4B92F0", "#1553A8", "#0D3B7A", gid=gid)
    cx = 60 + (4 if right else -4)
    B += f'<path d="{chevron(cx, 56, 34, 50, right, "")}" fill="#000000" fill-opacity="0.3"/>\n'
    B += f'<path d="{chevron(cx, 54, 34, 50, right, "")}" fill="#FFFFFF"/>\n'
    return svg(120, 112, B, D)

def menu_swatch():
    """82 x 64, a template of the car paints; clear below, where the control
    panel's caption comes close."""
    D = lin("sw", [(0, "{{BODY_LIGHT}}"), (0.45, "{{BODY}}"), (1, "{{BODY_DARK}}")], 0, 0, 0, 1)
    B = '<rect x="4" y="8" width="76" height="48" rx="13" fill="#000000" fill-opacity="0.35"/>\n'
    B += '<rect x="3" y="4" width="76" height="48" rx="13" fill="url(#sw)" stroke="#FFFFFF" stroke-opacity="0.85" stroke-width="2.5"/>\n'
    B += '<rect x="9" y="8" width="64" height="16" rx="8" fill="#FFFFFF" fill-opacity="0.3"/>\n'
    B += '<rect x="9" y="42" width="64" height="4" rx="2" fill="#000000" fill-opacity="0.15"/>\n'
    return svg(82, 64, B, D)

def button_plate(x, y, w, h, gid):
    return plate(x, y, w, h, 14, "#41506D", "#252F45", "#8FA3C4", gid=gid, hl=0.08)

def menu_control(which):
    """178 x 80: the steering wheel or the arrows control button. Its face sits
    high in the region, so the captions of the switch panel below keep clear."""
    D, B = button_plate(9, 8, 160, 58, "cb")
    B += wheel_icon(89, 37, 21) if which == "wheel" else lr_arrows_icon(89, 37, 23)
    return svg(178, 80, B, D)

def menu_switch(which):
    """178 x 80: the sound (speaker) or music (note) switch. The icon lies where
    the scene draws its off mark."""
    D, B = button_plate(6, 4, 166, 72, "sb")
    B += speaker_icon(91, 42, 30) if which == "sound" else note_icon(85, 42, 30)
    return svg(178, 80, B, D)

def menu_start():
    """160 x 64, the start button: the caption on its upper face, a chequered
    strip below it."""
    D = lin("startface", [(0, "#5BD17E"), (0.5, "#2E9E4F"), (1, "#23833F")], 0, 0, 0, 1)
    B = '<rect x="2" y="6" width="156" height="57" rx="22" fill="#000000" fill-opacity="0.35"/>\n'
    B += '<rect x="1" y="8" width="158" height="52" rx="22" fill="#17622E"/>\n'
    B += '<rect x="1" y="1" width="158" height="55" rx="22" fill="url(#startface)" stroke="#155A2A" stroke-width="2"/>\n'
    B += '<rect x="9" y="4" width="142" height="19" rx="12" fill="#FFFFFF" fill-opacity="0.25"/>\n'
    for i in range(13):
        x = 28 + i * 8
        for row in range(2):
            lit = (i + row) % 2 == 0
            colour, op = ("#FFFFFF", 0.55) if lit else ("#0F4A22", 0.45)
            B += f'<rect x="{x}" y="{40 + row * 5}" width="8" height="5" fill="{colour}" fill-opacity="{op}"/>\n'
    for sgn in (-1, 1):
        B += f'<path d="{chevron(80 + sgn * 66, 45, 9, 13, sgn > 0, "")}" fill="#FFFFFF" fill-opacity="0.7"/>\n'
    return svg(160, 64, B, D)

def menu_policy():
    """288 x 40: the privacy strip."""
    B = '<rect x="2" y="4" width="284" height="32" rx="14" fill="#FFFFFF" fill-opacity="0.07" stroke="#FFFFFF" stroke-opacity="0.16" stroke-width="1.2"/>\n'
    return svg(288, 40, B)

# A panel behind a row of buttons and its caption, drawn as a frame: the
# corners keep their shape, the rest stretches. The caption sits in the band
# along its top.
PANEL_W, PANEL_H = 200, 100
PANEL_CORNER = 24
PANEL_BAND = 27

def menu_panel():
    D = lin("band", [(0, "#FFFFFF", 0.1), (1, "#FFFFFF", 0.03)], 0, 0, 0, 1)
    r = 18
    B = f'<rect x="1" y="3" width="{PANEL_W - 2}" height="{PANEL_H - 4}" rx="{r}" fill="#000000" fill-opacity="0.18"/>\n'
    B += f'<rect x="1" y="1" width="{PANEL_W - 2}" height="{PANEL_H - 4}" rx="{r}" fill="{PANEL_FILL}" fill-opacity="0.5" stroke="#FFFFFF" stroke-opacity="0.12" stroke-width="1.2"/>\n'
    # the caption band: the panel's top with its rounded corners, and a rule under it
    x0, x1, y0, y1 = 1.6, PANEL_W - 1.6, 1.6, PANEL_BAND
    B += f'<path d="{top_band(x0, x1, y0, y1, r - 0.6)}" fill="url(#band)"/>\n'
    B += f'<path d="M{x0 + 8} {y1}L{x1 - 8} {y1}" stroke="#FFFFFF" stroke-opacity="0.1" stroke-width="1"/>\n'
    return svg(PANEL_W, PANEL_H, B, D)

def star(cx, cy, r, colour):
    pts = star_points(cx, cy, r, r * 0.45)
    return f'<path d="M' + "L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + f'Z" fill="{colour}"/>\n'

# ------------------------------------------------------------------ marker frame
def marker():
    """186 x 86, around the chosen control button's face (which sits high in
    its region, as the ring does in this picture)."""
    s = ""
    for w, op, col in ((10, 0.16, "#FFD54A"), (7, 0.28, "#FFD54A"), (4, 1, "#F4B400"), (1.4, 0.9, "#FFF4C2")):
        s += f'<rect x="5" y="6" width="176" height="66" rx="17" fill="none" stroke="{col}" stroke-opacity="{op}" stroke-width="{w}"/>\n'
    return svg(186, 86, s)

# ------------------------------------------------------------------ dialogs
# A dialog is a panel with its question and answers as labels over it; the
# answer plates are pictures of their own that the scene sets under the
# answer words.

def dialog_panel(w, h):
    """A dialog's panel, w x h: raised and opaque, with a soft gloss along its top."""
    D = lin("panel", [(0, "#34425E"), (1, "#1C2436")], 0, 0, 0, 1)
    D += lin("gloss", [(0, "#FFFFFF", 0.09), (1, "#FFFFFF", 0)], 0, 0, 0, 1)
    r = 26
    B = f'<rect x="3" y="7" width="{w - 6}" height="{h - 9}" rx="{r}" fill="#000000" fill-opacity="0.4"/>\n'
    B += f'<rect x="3" y="3" width="{w - 6}" height="{h - 9}" rx="{r}" fill="url(#panel)" stroke="#A9B6CC" stroke-opacity="0.55" stroke-width="2"/>\n'
    B += f'<rect x="9" y="8" width="{w - 18}" height="{(h - 9) * 0.42:.1f}" rx="{r - 6}" fill="url(#gloss)"/>\n'
    B += f'<rect x="7" y="7" width="{w - 14}" height="{h - 17}" rx="{r - 4}" fill="none" stroke="#FFFFFF" stroke-opacity="0.06" stroke-width="1.5"/>\n'
    return svg(w, h, B, D)

def dialog_dim():
    """The shade the quit dialog lays over the whole menu; flat, so it covers any screen."""
    return svg(48, 80, '<rect x="0" y="0" width="48" height="80" fill="#05080F" fill-opacity="0.62"/>\n')

ANSWER_W, ANSWER_H = 104, 55

def answer_plate(yes):
    top, bottom, stroke, gid = (("#47C06A", "#1F7A3B", "#9BE2AE", "yesg") if yes else
                                ("#EC5063", "#A81A2E", "#F5A3AE", "nog"))
    D, B = plate(2, 2, ANSWER_W - 4, ANSWER_H - 8, 15, top, bottom, stroke, gid=gid, sw=1.5, hl=0.18)
    return svg(ANSWER_W, ANSWER_H, B, D)

def answer_focus():
    """The ring round the answer the keys chose, over the plate, at the plate's size."""
    B = (f'<rect x="0.5" y="0.5" width="{ANSWER_W - 1}" height="{ANSWER_H - 5}" rx="17" fill="none" '
         f'stroke="#FFD84A" stroke-opacity="0.55" stroke-width="1.5"/>\n'
         f'<rect x="2" y="2" width="{ANSWER_W - 4}" height="{ANSWER_H - 8}" rx="15" fill="none" '
         f'stroke="#FFE066" stroke-width="3.5"/>\n')
    return svg(ANSWER_W, ANSWER_H, B)

# ------------------------------------------------------------------ steering wheel and arrow pads
def wheel():
    D = lin("rim", [(0, "#3A3F48"), (0.5, "#1D2026"), (1, "#0E1013")], 0, 0, 0, 1)
    D += lin("spoke", [(0, "#D5DAE2"), (0.5, "#8C95A3"), (1, "#5D6573")], 0, 0, 0, 1)
    D += rad("hub", [(0, "#3B414C"), (0.8, "#22262D"), (1, "#15181C")])
    D += lin("grip", [(0, "#E03A50"), (1, "#A3182B")], 0, 0, 0, 1)
    c = 150
    R_out, R_in = 146, 116
    ring = (f"M{c - R_out} {c}A{R_out} {R_out} 0 1 1 {c + R_out} {c}A{R_out} {R_out} 0 1 1 {c - R_out} {c}Z"
            f"M{c - R_in} {c}A{R_in} {R_in} 0 1 0 {c + R_in} {c}A{R_in} {R_in} 0 1 0 {c - R_in} {c}Z")
    B = ""
    # spokes
    for ang in (192, 348, 90):
        a = math.radians(ang)
        ux, uy = math.cos(a), math.sin(a)
        px, py = -uy, ux
        w0, w1 = 26, 18
        p = [(c + px * w0, c + py * w0), (c + ux * 124 + px * w1, c + uy * 124 + py * w1),
             (c + ux * 124 - px * w1, c + uy * 124 - py * w1), (c - px * w0, c - py * w0)]
        d = "M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in p) + "Z"
        B += f'<path d="{d}" fill="#000000" fill-opacity="0.3" transform="translate(0 4)"/>\n'
        B += f'<path d="{d}" fill="url(#spoke)" stroke="#3B414C" stroke-width="2"/>\n'
        q = [(c + px * 7 + ux * 40, c + py * 7 + uy * 40), (c + ux * 118 + px * 5, c + uy * 118 + py * 5),
             (c + ux * 118 - px * 5, c + uy * 118 - py * 5), (c - px * 7 + ux * 40, c - py * 7 + uy * 40)]
        B += f'<path d="M' + "L".join(f"{x:.1f} {y:.1f}" for x, y in q) + 'Z" fill="#2A2F37" fill-opacity="0.85"/>\n'
    # rim with red grips at ten and two o'clock and a yellow top marker
    B += f'<path d="{ring}" fill="#000000" fill-opacity="0.35" fill-rule="evenodd" transform="translate(0 5)"/>\n'
    B += f'<path d="{ring}" fill="url(#rim)" fill-rule="evenodd" stroke="#08090B" stroke-width="2"/>\n'
    for a0, a1 in ((200, 245), (295, 340)):
        B += arc_band(c, R_in + 3, R_out - 3, a0, a1, "url(#grip)")
        for k in range(a0 + 3, a1 - 1, 5):
            a = math.radians(k)
            r1, r2 = R_in + 7, R_out - 7
            B += (f'<path d="M{c + r1 * math.cos(a):.1f} {c + r1 * math.sin(a):.1f}L{c + r2 * math.cos(a):.1f} {c + r2 * math.sin(a):.1f}" '
                  f'stroke="#000000" stroke-opacity="0.25" stroke-width="1.6"/>\n')
    B += arc_band(c, R_in - 1, R_out + 1, 265, 275, "#F4B400")
    B += f'<path d="M{c - 138} {c - 2}A138 138 0 0 1 {c + 138} {c - 2}" fill="none" stroke="#FFFFFF" stroke-opacity="0.12" stroke-width="4"/>\n'
    B += f'<path d="M{c - 120} {c - 40}A128 128 0 0 1 {c - 40} {c - 120}" fill="none" stroke="#FFFFFF" stroke-opacity="0.18" stroke-width="3" stroke-linecap="round"/>\n'
    # hub with an emblem set above the centre so it shows
    B += f'<circle cx="{c}" cy="{c + 4}" r="48" fill="#000000" fill-opacity="0.35"/>\n'
    B += f'<circle cx="{c}" cy="{c}" r="48" fill="url(#hub)" stroke="#5D6573" stroke-width="3"/>\n'
    B += f'<circle cx="{c}" cy="{c}" r="40" fill="none" stroke="#FFFFFF" stroke-opacity="0.08" stroke-width="2"/>\n'
    shield = f"M{c} {c - 40}L{c + 16} {c - 34}L{c + 14} {c - 16}C{c + 12} {c - 8} {c + 6} {c - 4} {c} {c - 1}C{c - 6} {c - 4} {c - 12} {c - 8} {c - 14} {c - 16}L{c - 16} {c - 34}Z"
    B += f'<path d="{shield}" fill="#F4B400" stroke="#8A6500" stroke-width="1.5"/>\n'
    B += f'<path d="M{c - 9} {c - 28}L{c} {c - 17}L{c + 9} {c - 28}L{c + 9} {c - 21}L{c} {c - 10}L{c - 9} {c - 21}Z" fill="#D7263D"/>\n'
    return svg(300, 300, B, D)

def arc_band(c, r0, r1, a0, a1, fill):
    A0, A1 = math.radians(a0), math.radians(a1)
    large = 1 if (a1 - a0) > 180 else 0
    p = lambda r, a: f"{c + r * math.cos(a):.1f} {c + r * math.sin(a):.1f}"
    d = (f"M{p(r1, A0)}A{r1} {r1} 0 {large} 1 {p(r1, A1)}L{p(r0, A1)}A{r0} {r0} 0 {large} 0 {p(r0, A0)}Z")
    return f'<path d="{d}" fill="{fill}"/>\n'

def pad_arrow(x0, right):
    """The white arrow of the pad whose frame starts at x0, with its shadow."""
    cx = x0 + 108
    sgn = 1 if right else -1
    pts = [(cx + sgn * 52, 45), (cx + sgn * 10, 15), (cx + sgn * 10, 33), (cx - sgn * 46, 33),
           (cx - sgn * 46, 57), (cx + sgn * 10, 57), (cx + sgn * 10, 75)]
    d = "M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + "Z"
    B = f'<path d="{d}" fill="#000000" fill-opacity="0.35" stroke="#000000" stroke-opacity="0.35" stroke-width="5" stroke-linejoin="round" transform="translate(0 3)"/>\n'
    B += f'<path d="{d}" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="5" stroke-linejoin="round"/>\n'
    return B

PADS = ((0, False), (264, True))

def arrows():
    B = ""
    for x0, right in PADS:
        B += f'<rect x="{x0 + 3}" y="4" width="210" height="82" rx="22" fill="#0A0E16" fill-opacity="0.42" stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="2.5"/>\n'
        B += f'<rect x="{x0 + 10}" y="9" width="196" height="30" rx="16" fill="#FFFFFF" fill-opacity="0.07"/>\n'
        B += pad_arrow(x0, right)
    return svg(480, 90, B)

# The lit pad's picture holds that pad alone, its outer glow included: the
# other pad's half of the arrows' picture would be clear pixels only.
LIT_W = 218
LIT_X = {False: 0, True: 262}

def arrow_light(right):
    """LIT_W x 90 from x LIT_X of the arrows' 480 x 90, laid over the arrow
    pads while one is held: that pad lit amber under its arrow."""
    x0 = PADS[1][0] if right else PADS[0][0]
    D = rad("glow", [(0, "#FFE27A", 0.62), (0.75, "#F4B400", 0.42), (1, "#D48A00", 0.3)])
    B = f'<rect x="{x0 + 1}" y="2" width="214" height="86" rx="24" fill="none" stroke="#FFD54A" stroke-opacity="0.4" stroke-width="4"/>\n'
    B += f'<rect x="{x0 + 3}" y="4" width="210" height="82" rx="22" fill="#0A0E16" fill-opacity="0.5"/>\n'
    B += f'<rect x="{x0 + 3}" y="4" width="210" height="82" rx="22" fill="url(#glow)" stroke="#FFE27A" stroke-width="3"/>\n'
    B += pad_arrow(x0, right)
    return svg(LIT_W, 90, B, D, x=LIT_X[right])

if __name__ == "__main__":
    write("menu_background.svg", menu_background())
    write("menu_road.svg", menu_road())
    write("menu_record.svg", menu_record())
    write("menu_caption.svg", menu_caption())
    write("menu_showroom.svg", menu_showroom())
    write("menu_type_back.svg", menu_type_arrow(False))
    write("menu_type_next.svg", menu_type_arrow(True))
    write("menu_swatch.svg", menu_swatch())
    write("menu_control_wheel.svg", menu_control("wheel"))
    write("menu_control_arrows.svg", menu_control("arrows"))
    write("menu_switch_sound.svg", menu_switch("sound"))
    write("menu_switch_music.svg", menu_switch("music"))
    write("menu_start.svg", menu_start())
    write("menu_policy.svg", menu_policy())
    write("menu_panel.svg", menu_panel())
    write("marker_control.svg", marker())
    write("mark_sound_off.svg", off_mark())
    write("mark_music_off.svg", off_mark())
    write("dialog_dim.svg", dialog_dim())
    write("dialog_quit.svg", dialog_panel(442, 202))
    write("dialog_stop.svg", dialog_panel(330, 180))
    write("answer_yes.svg", answer_plate(True))
    write("answer_no.svg", answer_plate(False))
    write("answer_focus.svg", answer_focus())
    write("wheel.svg", wheel())
    write("arrows.svg", arrows())
    write("arrows_lit_left.svg", arrow_light(False))
    write("arrows_lit_right.svg", arrow_light(True))
