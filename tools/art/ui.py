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
def menu():
    D, B = "", ""
    D += lin("bg", [(0, "#2F4F8A"), (0.5, "#1E335C"), (1, "#121D36")], 0, 0, 0, 1)
    B += '<rect x="0" y="0" width="480" height="800" fill="url(#bg)"/>\n'
    # slanted speed stripes across the background
    for x0, w, op in ((-260, 70, 0.035), (-120, 26, 0.03), (40, 90, 0.03), (250, 36, 0.035), (380, 60, 0.03)):
        B += f'<path d="M{x0} 800L{x0 + w} 800L{x0 + w + 420} 80L{x0 + 420} 80Z" fill="#FFFFFF" fill-opacity="{op}"/>\n'
    # soft light falling on the showroom from the top
    B += '<path d="M150 80L330 80L440 430L40 430Z" fill="#FFFFFF" fill-opacity="0.035"/>\n'
    B += '<path d="M190 80L290 80L360 400L120 400Z" fill="#FFFFFF" fill-opacity="0.03"/>\n'
    # a faint panel behind the control and sound rows and their captions
    for y0, y1 in ((419, 674),):
        B += f'<rect x="22" y="{y0}" width="436" height="{y1 - y0}" rx="18" fill="#0A1226" fill-opacity="0.35" stroke="#FFFFFF" stroke-opacity="0.07" stroke-width="1.2"/>\n'

    # top band: a stretch of road with traffic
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

    # record plate
    B += '<rect x="96" y="85" width="288" height="28" rx="14" fill="#0A0F1A" fill-opacity="0.55" stroke="#F4B400" stroke-opacity="0.55" stroke-width="1.2"/>\n'
    for sx in (114, 366):
        B += star(sx, 99, 8, "#F4B400")

    # showroom window
    D += lin("frame", [(0, "#DCE3EE"), (0.5, "#8D9AB0"), (1, "#5B677C")], 0, 0, 0, 1)
    D += lin("wall", [(0, "#49597A"), (0.62, "#2F3B55"), (0.63, "#3A4864"), (1, "#222B3F")], 0, 0, 0, 1)
    D += rad("plinth", [(0, "#6D7D9C"), (0.7, "#4A5875"), (1, "#3A4661")])
    B += '<rect x="119" y="183" width="242" height="170" rx="16" fill="#000000" fill-opacity="0.35"/>\n'
    B += '<rect x="119" y="179" width="242" height="170" rx="16" fill="url(#frame)"/>\n'
    B += '<rect x="125" y="185" width="230" height="158" rx="11" fill="url(#wall)"/>\n'
    for x0 in (150, 240, 330):
        B += f'<path d="M{x0 - 8} 186L{x0 + 8} 186L{x0 + 34} 290L{x0 - 34} 290Z" fill="#FFFFFF" fill-opacity="0.05"/>\n'
        B += f'<rect x="{x0 - 9}" y="186" width="18" height="4" rx="2" fill="#FFF3C4" fill-opacity="0.9"/>\n'
    B += '<ellipse cx="240" cy="281" rx="104" ry="30" fill="#1A2234" fill-opacity="0.7"/>\n'
    B += '<ellipse cx="240" cy="277" rx="104" ry="30" fill="url(#plinth)" stroke="#A9B6CC" stroke-opacity="0.6" stroke-width="1.5"/>\n'
    B += '<ellipse cx="240" cy="272" rx="92" ry="23" fill="none" stroke="#FFFFFF" stroke-opacity="0.12" stroke-width="1.2"/>\n'
    B += '<rect x="125" y="185" width="230" height="24" rx="11" fill="#FFFFFF" fill-opacity="0.05"/>\n'
    B += '<path d="M128 340L352 340" stroke="#000000" stroke-opacity="0.3" stroke-width="2"/>\n'

    # previous / next arrows
    for x, right, gid in ((8, False, "arL"), (364, True, "arR")):
        d, b = plate(x, 212, 108, 104, 20, "#4B92F0", "#1553A8", "#0D3B7A", gid=gid)
        D += d; B += b
        cx = x + 54 + (4 if right else -4)
        B += f'<path d="{chevron(cx, 266, 34, 50, right, "")}" fill="#000000" fill-opacity="0.3"/>\n'
        B += f'<path d="{chevron(cx, 264, 34, 50, right, "")}" fill="#FFFFFF"/>\n'

    # colour swatches
    for (x0, x1), col in zip(((48, 130), (149, 230), (250, 331), (350, 432)), ("red", "yellow", "blue", "green")):
        b, dk, l = COLOURS[col]
        gid = "sw" + col
        D += lin(gid, [(0, l), (0.45, b), (1, dk)], 0, 0, 0, 1)
        w = x1 - x0 - 6
        x = x0 + 3
        B += f'<rect x="{x + 1}" y="366" width="{w}" height="52" rx="13" fill="#000000" fill-opacity="0.35"/>\n'
        B += f'<rect x="{x}" y="362" width="{w}" height="52" rx="13" fill="url(#{gid})" stroke="#FFFFFF" stroke-opacity="0.85" stroke-width="2.5"/>\n'
        B += f'<rect x="{x + 6}" y="366" width="{w - 12}" height="17" rx="8" fill="#FFFFFF" fill-opacity="0.3"/>\n'
        B += f'<rect x="{x + 6}" y="404" width="{w - 12}" height="4" rx="2" fill="#000000" fill-opacity="0.15"/>\n'

    # control buttons: steering wheel, left/right arrows
    for x, gid in ((50, "cb1"), (256, "cb2")):
        d, b = plate(x, 466, 174, 74, 14, "#41506D", "#252F45", "#8FA3C4", gid=gid, hl=0.08)
        D += d; B += b
    B += wheel_icon(137, 503, 25)
    B += lr_arrows_icon(343, 503, 26)

    # sound and music switches
    for x, gid in ((50, "sb1"), (256, "sb2")):
        d, b = plate(x, 586, 174, 76, 14, "#41506D", "#252F45", "#8FA3C4", gid=gid, hl=0.08)
        D += d; B += b
    B += speaker_icon(139, 626, 30)
    B += note_icon(339, 626, 30)

    # start
    D += lin("startface", [(0, "#5BD17E"), (0.5, "#2E9E4F"), (1, "#23833F")], 0, 0, 0, 1)
    B += '<rect x="127" y="688" width="230" height="60" rx="22" fill="#000000" fill-opacity="0.35"/>\n'
    B += '<rect x="125" y="690" width="230" height="54" rx="22" fill="#17622E"/>\n'
    B += '<rect x="125" y="680" width="230" height="56" rx="22" fill="url(#startface)" stroke="#155A2A" stroke-width="2"/>\n'
    B += '<rect x="133" y="684" width="214" height="20" rx="14" fill="#FFFFFF" fill-opacity="0.25"/>\n'
    # chequered strip along the lower face, clear of the caption
    for i in range(22):
        x = 152 + i * 8
        for row in range(2):
            if (i + row) % 2 == 0:
                B += f'<rect x="{x}" y="{718 + row * 5}" width="8" height="5" fill="#FFFFFF" fill-opacity="0.55"/>\n'
            else:
                B += f'<rect x="{x}" y="{718 + row * 5}" width="8" height="5" fill="#0F4A22" fill-opacity="0.45"/>\n'
    for sgn in (-1, 1):
        cx = 240 + sgn * 100
        B += f'<path d="{chevron(cx - sgn * 0, 723, 10, 14, sgn > 0, "")}" fill="#FFFFFF" fill-opacity="0.7"/>\n'

    # privacy strip
    B += '<rect x="96" y="760" width="288" height="48" rx="12" fill="#FFFFFF" fill-opacity="0.06" stroke="#FFFFFF" stroke-opacity="0.14" stroke-width="1.2"/>\n'
    return svg(480, 800, B, D)

def star(cx, cy, r, colour):
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return f'<path d="M' + "L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + f'Z" fill="{colour}"/>\n'

# ------------------------------------------------------------------ marker frame
def marker():
    s = ""
    for w, op, col in ((10, 0.16, "#FFD54A"), (7, 0.28, "#FFD54A"), (4, 1, "#F4B400"), (1.4, 0.9, "#FFF4C2")):
        s += f'<rect x="5" y="5" width="176" height="76" rx="16" fill="none" stroke="{col}" stroke-opacity="{op}" stroke-width="{w}"/>\n'
    return svg(186, 86, s)

# ------------------------------------------------------------------ dialogs
def answer_plates(x_yes, x_no, y, w, h, r):
    D, B = "", ""
    for x, top, bottom, stroke, gid in ((x_yes, "#47C06A", "#1F7A3B", "#9BE2AE", "yesg"),
                                        (x_no, "#EC5063", "#A81A2E", "#F5A3AE", "nog")):
        d, b = plate(x, y, w, h, r, top, bottom, stroke, gid=gid, sw=1.5, hl=0.18)
        D += d; B += b
    return D, B

def dialog_quit():
    D = lin("panel", [(0, "#34425E"), (1, "#1C2436")], 0, 0, 0, 1)
    B = '<rect x="0" y="0" width="480" height="800" fill="#05080F" fill-opacity="0.62"/>\n'
    B += '<rect x="52" y="246" width="380" height="220" rx="26" fill="#000000" fill-opacity="0.4"/>\n'
    B += '<rect x="50" y="240" width="380" height="220" rx="26" fill="url(#panel)" stroke="#A9B6CC" stroke-opacity="0.55" stroke-width="2"/>\n'
    B += '<rect x="58" y="246" width="364" height="92" rx="20" fill="#FFFFFF" fill-opacity="0.05"/>\n'
    # warning sign above the question
    B += '<path d="M240 250L262 290L218 290Z" fill="#000000" fill-opacity="0.3" transform="translate(0 2)" stroke="#000000" stroke-opacity="0.3" stroke-width="6" stroke-linejoin="round"/>\n'
    B += '<path d="M240 250L262 290L218 290Z" fill="#F4B400" stroke="#F4B400" stroke-width="6" stroke-linejoin="round"/>\n'
    B += '<rect x="237.6" y="261" width="4.8" height="17" rx="2.4" fill="#1C2436"/>\n'
    B += '<circle cx="240" cy="284" r="2.8" fill="#1C2436"/>\n'
    d, b = answer_plates(96, 242, 348, 142, 80, 16)
    return svg(480, 800, B + b, D + d)

def dialog_stop():
    D = lin("panel", [(0, "#34425E", 0.94), (1, "#1C2436", 0.94)], 0, 0, 0, 1)
    B = '<rect x="6" y="10" width="308" height="246" rx="28" fill="#000000" fill-opacity="0.35"/>\n'
    B += '<rect x="6" y="6" width="308" height="246" rx="28" fill="url(#panel)" stroke="#A9B6CC" stroke-opacity="0.55" stroke-width="2"/>\n'
    B += '<rect x="14" y="12" width="292" height="66" rx="22" fill="#FFFFFF" fill-opacity="0.05"/>\n'
    d, b = answer_plates(60, 165, 95, 95, 55, 14)
    B += b; D += d
    # a pause sign below the answers
    for x in (148, 164):
        B += f'<rect x="{x + 1}" y="{182}" width="9" height="34" rx="3" fill="#000000" fill-opacity="0.3"/>\n'
        B += f'<rect x="{x}" y="{179}" width="9" height="34" rx="3" fill="#F4B400"/>\n'
    return svg(320, 260, B, D)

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

def arrows():
    B = ""
    for x0, right in ((0, False), (264, True)):
        B += f'<rect x="{x0 + 3}" y="4" width="210" height="82" rx="22" fill="#0A0E16" fill-opacity="0.42" stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="2.5"/>\n'
        B += f'<rect x="{x0 + 10}" y="9" width="196" height="30" rx="16" fill="#FFFFFF" fill-opacity="0.07"/>\n'
        cx = x0 + 108
        sgn = 1 if right else -1
        pts = [(cx + sgn * 52, 45), (cx + sgn * 10, 15), (cx + sgn * 10, 33), (cx - sgn * 46, 33),
               (cx - sgn * 46, 57), (cx + sgn * 10, 57), (cx + sgn * 10, 75)]
        d = "M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + "Z"
        B += f'<path d="{d}" fill="#000000" fill-opacity="0.35" stroke="#000000" stroke-opacity="0.35" stroke-width="5" stroke-linejoin="round" transform="translate(0 3)"/>\n'
        B += f'<path d="{d}" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="5" stroke-linejoin="round"/>\n'
    return svg(480, 90, B)

if __name__ == "__main__":
    write("menu.svg", menu())
    write("marker_control.svg", marker())
    write("mark_sound_off.svg", off_mark())
    write("mark_music_off.svg", off_mark())
    write("dialog_quit.svg", dialog_quit())
    write("dialog_stop.svg", dialog_stop())
    write("wheel.svg", wheel())
    write("arrows.svg", arrows())
