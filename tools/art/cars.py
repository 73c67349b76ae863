"""Car sprites: each body is drawn once by a function over a painter; the painter decides
whether it comes out as the colour template or as the burnt wreck. Shadows and wreck outlines
come from each body's silhouette path."""
import random, math
from common import *
from geom import parse, resample, offset, displace, poly_d, smooth_noise, normals

OUTLINE = "#14161A"
SHELL = "<!--shell-->\n"

class Paint:
    def __init__(self, wreck=False, gid="c", detail=False):
        self.wreck, self.gid, self.detail = wreck, gid, detail
        g = gid
        if not wreck:
            self.base, self.dark, self.light = "{{BODY}}", "{{BODY_DARK}}", "{{BODY_LIGHT}}"
            self.tyre, self.trim, self.chrome = "#1B1C1F", "#26282C", "#C9CDD3"
            self.head, self.tail, self.amber = "#FFF3C4", "#C0142C", "#FFB020"
            self.glass_solid = "#18283A"
        else:
            self.base, self.dark, self.light = "#2E2B29", "#161514", "#57504A"
            self.tyre, self.trim, self.chrome = "#0F0F10", "#1A1A1B", "#5E5B58"
            self.head, self.tail, self.amber = "#4B4945", "#3B2623", "#4B4036"
            self.glass_solid = "#0B0D10"
        self.bodyfill, self.roof, self.glass, self.glassr, self.hi = (
            f"url(#{g}body)", f"url(#{g}roof)", f"url(#{g}glass)", f"url(#{g}glassr)", f"url(#{g}hi)")

    def defs(self):
        g = self.gid
        if not self.wreck:
            d = lin(f"{g}body", [(0, self.dark), (0.14, self.base), (0.5, self.base), (0.86, self.base), (1, self.dark)])
            d += lin(f"{g}roof", [(0, self.light), (0.5, self.base), (1, self.base)], 0, 0, 1, 0.3)
            d += lin(f"{g}glass", [(0, "#4A6884"), (1, "#142230")], 0, 0, 0, 1)
            d += lin(f"{g}glassr", [(0, "#142230"), (1, "#3C5872")], 0, 0, 0, 1)
            d += lin(f"{g}hi", [(0, self.light, 0), (0.5, self.light, 0.6), (1, self.light, 0)])
        else:
            d = lin(f"{g}body", [(0, "#1B1A19"), (0.3, "#2F2C2A"), (0.6, "#34302D"), (1, "#1B1A19")])
            d += rad(f"{g}roof", [(0, "#3A3531"), (0.7, "#262321"), (1, "#1A1817")])
            d += lin(f"{g}glass", [(0, "#1A1E22"), (1, "#07090B")], 0, 0, 0, 1)
            d += lin(f"{g}glassr", [(0, "#07090B"), (1, "#1A1E22")], 0, 0, 0, 1)
            d += lin(f"{g}hi", [(0, "#6E665E", 0), (0.5, "#6E665E", 0.35), (1, "#6E665E", 0)])
        return d

    # --- shape helpers
    def path(self, d, fill, extra=""):
        return f'<path d="{d}" fill="{fill}"{extra}/>\n'

    def rect(self, x, y, w, h, rx, fill, extra=""):
        return f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(rx)}" fill="{fill}"{extra}/>\n'

    def body(self, d):
        """The painted shell; a wreck draws its own dented shell instead."""
        if self.wreck:
            return SHELL
        return self.path(d, self.bodyfill, f' stroke="{OUTLINE}" stroke-width="0.8" stroke-opacity="0.55"')

    def body_rect(self, x, y, w, h, rx):
        if self.wreck:
            return SHELL
        return self.rect(x, y, w, h, rx, self.bodyfill, f' stroke="{OUTLINE}" stroke-width="0.8" stroke-opacity="0.55"')

    def line(self, d, colour=None, width=0.6, op=0.8):
        return f'<path d="{d}" fill="none" stroke="{colour or self.dark}" stroke-width="{width}" stroke-opacity="{op}" stroke-linecap="round"/>\n'

    def tyres(self, rects, r=1.6):
        s = ""
        for (x, y, w, h) in rects:
            s += self.rect(x, y, w, h, r, self.tyre)
            if self.detail and not self.wreck:
                # tread blocks on the outer edge
                k = y + 1.5
                while k < y + h - 1.2:
                    s += self.rect(x + 0.5, k, w - 1, 0.7, 0.2, "#34363B")
                    k += 2.2
        return s

    def glint(self, d, op=0.28):
        if self.wreck:
            return ""
        return f'<path d="{d}" fill="#FFFFFF" fill-opacity="{op}"/>\n'


# ------------------------------------------------------------------------------ sedan
SEDAN_W, SEDAN_H = 46, 106
SEDAN_SIL = ("M10 2.4C14.5 1.1 31.5 1.1 36 2.4C40.3 3.5 42.2 7 42.6 14L43.1 40L42.9 88C42.7 97 41 102 36 103.6"
             "C30 104.7 16 104.7 10 103.6C5 102 3.3 97 3.1 88L2.9 40L3.4 14C3.8 7 5.7 3.5 10 2.4Z")
SEDAN_GLASS = ["M8.2 36.4C15 33.6 31 33.6 37.8 36.4L35.4 48.6C28 47.3 18 47.3 10.6 48.6Z",
               "M10.6 73.4C18 74.7 28 74.7 35.4 73.4L37.6 83.2C30 85.3 16 85.3 8.4 83.2Z",
               "M7.2 39.2L10.1 49.5L10.1 72.6L7.3 80.6L6.1 78L6.1 42Z",
               "M38.8 39.2L35.9 49.5L35.9 72.6L38.7 80.6L39.9 78L39.9 42Z"]

def draw_sedan(P):
    s = P.tyres([(1.6, 16, 5.6, 15), (38.8, 16, 5.6, 15), (1.6, 74, 5.6, 15), (38.8, 74, 5.6, 15)])
    for mx in (2.9, 43.1):
        s += f'<ellipse cx="{mx}" cy="38.6" rx="2.4" ry="1.5" fill="{P.dark}" stroke="{OUTLINE}" stroke-width="0.5" stroke-opacity="0.6"/>\n'
    s += P.body(SEDAN_SIL)
    s += P.path("M16 4.6C21 4 25 4 30 4.6L29.6 34C25 33.5 21 33.5 16.4 34Z", P.hi)
    s += P.path("M12.5 86.4C19 87.6 27 87.6 33.5 86.4L34 97C27 98.3 19 98.3 12 97Z", P.hi)
    s += P.line("M15.2 6.2C15.8 15 16 25 16.3 33.6") + P.line("M30.8 6.2C30.2 15 30 25 29.7 33.6")
    s += P.line("M10 98.8C18 100.5 28 100.5 36 98.8")
    s += P.path("M17 2.3C21 1.9 25 1.9 29 2.3L28.6 3.6C25 3.3 21 3.3 17.4 3.6Z", P.trim, ' fill-opacity="0.85"')
    for d in ("M6.2 6.4C7.8 4 10.8 3.3 14.2 3.2L14.6 5.7C11.6 6 9 6.9 6.9 8.6Z",
              "M39.8 6.4C38.2 4 35.2 3.3 31.8 3.2L31.4 5.7C34.4 6 37 6.9 39.1 8.6Z"):
        s += P.path(d, P.head, ' stroke="#7E7A6A" stroke-width="0.4"')
    for d in ("M5.4 96.6C5.9 100.4 7.9 102.6 12 103.3L12.5 101.1C9.5 100.6 7.4 99.4 6.5 96.2Z",
              "M40.6 96.6C40.1 100.4 38.1 102.6 34 103.3L33.5 101.1C36.5 100.6 38.6 99.4 39.5 96.2Z"):
        s += P.path(d, P.tail, ' stroke="#5A0A14" stroke-width="0.4"')
    s += P.path(SEDAN_GLASS[2], P.glass_solid) + P.path(SEDAN_GLASS[3], P.glass_solid)
    s += P.path(SEDAN_GLASS[0], P.glass) + P.path(SEDAN_GLASS[1], P.glassr)
    s += P.rect(10.6, 48.2, 24.8, 25.6, 3.4, P.roof, f' stroke="{P.dark}" stroke-width="0.5"')
    s += P.rect(12.6, 50.2, 7.6, 21.6, 2.2, P.light, ' fill-opacity="0.4"')
    if P.detail and not P.wreck:
        s += P.line("M4.2 52L6.1 52", "#000000", 0.5, 0.35) + P.line("M41.8 52L39.9 52", "#000000", 0.5, 0.35)
        s += P.rect(3.6, 58, 1.2, 3, 0.5, P.light) + P.rect(41.2, 58, 1.2, 3, 0.5, P.light)
        s += f'<circle cx="40.6" cy="84" r="1.3" fill="{P.dark}"/>\n'
    s += P.glint("M13 36.6L17 35.4L14.2 47.8L11.6 48.2Z") + P.glint("M12 75.3L15 75.8L13.5 83.9L10.5 83.4Z", 0.18)
    return s

# ------------------------------------------------------------------------------ SUV
SUV_W, SUV_H = 47, 108
SUV_SIL = ("M9 2.2C14 1.2 33 1.2 38 2.2C42.5 3 43.8 5.5 44 10L44.3 98C44.2 102.5 42.5 104.8 38 105.4"
           "C32 106 15 106 9 105.4C4.5 104.8 2.8 102.5 2.7 98L3 10C3.2 5.5 4.5 3 9 2.2Z")
SUV_GLASS = ["M7.4 28.6C15 26.3 32 26.3 39.6 28.6L38.2 38.6C30 37.7 17 37.7 8.8 38.6Z",
             "M9 93.2L38 93.2L38.8 97.6C30 98.6 17 98.6 8.2 97.6Z",
             "M5.4 30.5L8.4 38.4L8.4 92.6L5.4 92.6Z", "M41.6 30.5L38.6 38.4L38.6 92.6L41.6 92.6Z"]

def draw_suv(P):
    s = P.tyres([(1.2, 15, 6, 16.5), (39.8, 15, 6, 16.5), (1.2, 76, 6, 16.5), (39.8, 76, 6, 16.5)], 2)
    for mx in (1.9, 45.1):
        s += P.rect(mx - 1.7, 28.4, 3.4, 3.6, 1, P.dark, f' stroke="{OUTLINE}" stroke-width="0.5" stroke-opacity="0.6"')
    s += P.body(SUV_SIL)
    # wheel-arch flares
    for y in (13.4, 74.4):
        s += P.rect(2.6, y, 2.6, 19.6, 1.3, P.trim) + P.rect(41.8, y, 2.6, 19.6, 1.3, P.trim)
    s += P.path("M15.5 5.5L31.5 5.5L31 27C26 26.6 21 26.6 16 27Z", P.hi)
    s += P.line("M13.8 6.5L14.3 27") + P.line("M33.2 6.5L32.7 27")
    s += P.rect(7, 1.4, 33, 2.8, 1.4, P.trim)
    s += P.rect(16.5, 4.3, 14, 1.5, 0.7, P.trim, ' fill-opacity="0.8"')
    s += P.rect(5.2, 3.8, 8.4, 3.2, 1.1, P.head, ' stroke="#7E7A6A" stroke-width="0.4"')
    s += P.rect(33.4, 3.8, 8.4, 3.2, 1.1, P.head, ' stroke="#7E7A6A" stroke-width="0.4"')
    s += P.path(SUV_GLASS[2], P.glass_solid) + P.path(SUV_GLASS[3], P.glass_solid)
    for y in (57.5, 77.5):
        s += P.rect(5.2, y, 3.4, 2.2, 0.4, P.base) + P.rect(38.4, y, 3.4, 2.2, 0.4, P.base)
    s += P.path(SUV_GLASS[0], P.glass) + P.path(SUV_GLASS[1], P.glassr)
    s += P.rect(8.6, 38.2, 29.8, 55, 3.4, P.roof, f' stroke="{P.dark}" stroke-width="0.5"')
    s += P.rect(16, 41, 8, 49, 2.4, P.light, ' fill-opacity="0.35"')
    # roof rails with two cross bars
    for x in (10.6, 34.2):
        s += P.rect(x, 40.5, 2.2, 50, 1.1, P.chrome, ' stroke="#5F646C" stroke-width="0.4"')
    for y in (52, 79):
        s += P.rect(11, y, 25, 1.7, 0.8, "#8E949C" if not P.wreck else P.chrome, ' stroke="#4E535A" stroke-width="0.3"')
    s += P.rect(3.3, 95.5, 3.2, 7.5, 1.1, P.tail, ' stroke="#5A0A14" stroke-width="0.4"')
    s += P.rect(40.5, 95.5, 3.2, 7.5, 1.1, P.tail, ' stroke="#5A0A14" stroke-width="0.4"')
    s += P.rect(7, 103.6, 33, 2.3, 1.1, P.trim)
    # spare wheel on the tailgate
    s += P.rect(15.2, 99.2, 16.6, 8.2, 3.4, P.tyre)
    s += P.rect(17.6, 100.6, 11.8, 5.2, 2.4, P.dark, f' stroke="{P.trim}" stroke-width="0.4"')
    s += P.rect(19.5, 101.4, 5, 1.4, 0.7, P.light, ' fill-opacity="0.6"')
    s += P.glint("M12 29L16.5 27.8L14.4 37.9L11.2 38.1Z")
    return s

# ------------------------------------------------------------------------------ lorry
LORRY_W, LORRY_H = 50, 130
LORRY_CAB = ("M8 2C14 1 36 1 42 2C45.5 2.6 46.8 4.5 47 8L47 37C47 38.4 46 39.2 44.5 39.2L5.5 39.2"
             "C4 39.2 3 38.4 3 37L3 8C3.2 4.5 4.5 2.6 8 2Z")
LORRY_SIL = ("M8 2C14 1 36 1 42 2C45.5 2.6 46.8 4.5 47 8L47 39L47.4 42L47.4 126.3C47.4 127.7 46.5 128.6 45 128.6"
             "L5 128.6C3.5 128.6 2.6 127.7 2.6 126.3L2.6 42L3 39L3 8C3.2 4.5 4.5 2.6 8 2Z")
LORRY_GLASS = ["M5.6 7.4C15 5.9 35 5.9 44.4 7.4L44.8 4.7C35 3.2 15 3.2 5.2 4.7Z",
               "M3.5 9L5.4 9.6L5.4 24L3.5 24Z", "M46.5 9L44.6 9.6L44.6 24L46.5 24Z"]

def draw_lorry(P):
    s = P.tyres([(1.2, 13, 5.6, 15), (43.2, 13, 5.6, 15),
                 (0.9, 90, 6, 15), (43.1, 90, 6, 15), (0.9, 106.5, 6, 15), (43.1, 106.5, 6, 15)])
    for mx in (1.8, 48.2):
        s += P.rect(mx - 1.6, 5.5, 3.2, 7, 1, P.trim)
    s += P.rect(6, 36, 38, 9, 1, "#2A2C30" if not P.wreck else "#111111")
    s += P.rect(9.5, 36, 3, 9, 0.5, "#44474D" if not P.wreck else "#222222")
    s += P.rect(37.5, 36, 3, 9, 0.5, "#44474D" if not P.wreck else "#222222")
    s += P.body(LORRY_CAB)
    s += P.rect(5, 0.7, 40, 2.5, 1.2, P.trim)
    s += P.rect(3.8, 1.2, 7.2, 2.6, 1, P.head, ' stroke="#7E7A6A" stroke-width="0.4"')
    s += P.rect(39, 1.2, 7.2, 2.6, 1, P.head, ' stroke="#7E7A6A" stroke-width="0.4"')
    s += P.path(LORRY_GLASS[0], P.glass)
    s += P.path(LORRY_GLASS[1], P.glass_solid) + P.path(LORRY_GLASS[2], P.glass_solid)
    s += P.rect(6, 9, 38, 27.5, 3, P.roof, f' stroke="{P.dark}" stroke-width="0.5"')
    s += P.path("M7.5 19L42.5 19L43.5 10.2C35 8.7 15 8.7 6.5 10.2Z", P.hi)
    s += P.line("M7.5 19L42.5 19", width=0.7)
    for x in (16, 20.5, 25, 29.5, 34):
        s += P.rect(x - 1.4, 10.1, 2.8, 1.5, 0.6, P.amber)
    # roof hatch and horn pair
    hatch, frame = ("#D5DAE0", "#7D848E") if not P.wreck else ("#3A3633", "#1C1A19")
    s += P.rect(18, 23, 14, 10, 1.6, hatch, f' stroke="{frame}" stroke-width="0.6"')
    s += P.rect(20, 25, 10, 6, 1, P.glass_solid, ' fill-opacity="0.85"')
    s += P.glint("M20.6 25.4L23.4 25.4L22 30.6L20.6 30.6Z", 0.3)
    s += P.rect(9, 28, 5, 1.6, 0.8, P.chrome) + P.rect(36, 28, 5, 1.6, 0.8, P.chrome)
    # cargo box: ribbed roof
    if P.wreck:
        s += P.rect(4, 39.4, 42, 2.4, 0.6, "#0A0A0A")
    s += P.body_rect(2.6, 42, 44.8, 86.6, 2.2)
    s += P.rect(4.2, 43.6, 41.6, 83.4, 1.2, P.base if not P.wreck else "none",
                f' stroke="{P.dark}" stroke-width="0.8" fill-opacity="0"')
    s += P.rect(17, 44, 10, 82.6, 1, P.hi)
    y = 49.0
    while y < 124:
        s += P.line(f"M5 {fmt(y)}L45 {fmt(y)}", width=0.8, op=0.55)
        s += P.line(f"M5 {fmt(y + 0.9)}L45 {fmt(y + 0.9)}", P.light, 0.6, 0.55)
        y += 7.5
    s += P.rect(4, 126.6, 6, 2, 0.7, P.tail) + P.rect(40, 126.6, 6, 2, 0.7, P.tail)
    s += P.rect(22, 126.8, 6, 1.6, 0.5, P.chrome)
    s += P.glint("M9 5.7L14 5.1L13 6.8L8.6 7.2Z", 0.4)
    return s

# ------------------------------------------------------------------------------ bus
BUS_W, BUS_H = 58, 170
BUS_SIL = ("M8 1.6C16 0.6 42 0.6 50 1.6C54.5 2.2 56 4.5 56.2 9L56.4 163C56.3 166.5 54.8 168.6 51 169"
           "L7 169C3.2 168.6 1.7 166.5 1.6 163L1.8 9C2 4.5 3.5 2.2 8 1.6Z")
BUS_GLASS = ["M4.5 10C4.8 6 6.5 4 10 3.5C20 2.5 38 2.5 48 3.5C51.5 4 53.2 6 53.5 10L50 12.2C40 11 18 11 8 12.2Z"]

def draw_bus(P):
    s = P.tyres([(0.8, 22, 6, 17), (51.2, 22, 6, 17), (0.8, 118, 6, 17), (51.2, 118, 6, 17)], 2)
    for mx in (0.9, 57.1):
        s += P.rect(mx - 0.9, 5, 1.8, 6.5, 0.8, P.trim)
    s += P.body(BUS_SIL)
    s += P.rect(5, 1.1, 7, 1.9, 0.8, P.head) + P.rect(46, 1.1, 7, 1.9, 0.8, P.head)
    s += P.path(BUS_GLASS[0], P.glass)
    # side window rows with pillars
    for x in (2.6, 52.2):
        s += P.rect(x, 13.5, 3.2, 141, 1, P.glass_solid)
        yy = 13.5 + 17.5
        while yy < 154:
            s += P.rect(x, yy, 3.2, 1.6, 0.3, P.trim)
            yy += 17.5
    s += P.rect(52.2, 14.5, 3.2, 14, 0.8, "#243A52" if not P.wreck else "#101214")
    s += P.rect(6.2, 13.4, 45.6, 149.5, 4, P.roof, f' stroke="{P.dark}" stroke-width="0.6"')
    s += P.rect(22, 16, 14, 144, 3, P.hi)
    s += P.rect(7.8, 15, 42.4, 146.3, 3, "none", f' stroke="{P.light}" stroke-width="0.6" stroke-opacity="0.5"')
    vent, frame = ("#D5DAE0", "#7D848E") if not P.wreck else ("#3A3633", "#1C1A19")
    for y in (28, 88):
        s += P.rect(20.5, y, 17, 13, 1.8, vent, f' stroke="{frame}" stroke-width="0.6"')
        s += P.rect(22.8, y + 2.2, 12.4, 8.6, 1, P.glass_solid, ' fill-opacity="0.85"')
        s += P.glint(f"M23.5 {y + 3}L27 {y + 3}L25 {y + 10}L23.5 {y + 10}Z", 0.3)
    for y in (56, 64, 72):
        s += P.rect(15, y, 28, 2.2, 1.1, P.dark, ' fill-opacity="0.6"')
    # air-conditioning unit with two fans
    s += P.rect(13.5, 118, 31, 28, 4, vent, f' stroke="{frame}" stroke-width="0.7"')
    for cx in (21.5, 36.5):
        s += f'<circle cx="{cx}" cy="132" r="5.6" fill="{P.trim}"/>\n'
        s += f'<circle cx="{cx}" cy="132" r="4.4" fill="none" stroke="{frame}" stroke-width="0.5"/>\n'
        s += P.line(f"M{cx - 4.2} 132L{cx + 4.2} 132", frame, 0.6, 1) + P.line(f"M{cx} 127.8L{cx} 136.2", frame, 0.6, 1)
        s += f'<circle cx="{cx}" cy="132" r="1.3" fill="{frame}"/>\n'
    s += P.rect(12, 162.8, 34, 4.4, 1, P.trim)
    for x in range(14, 45, 3):
        s += P.rect(x, 163.6, 1.4, 2.8, 0.4, "#41444A" if not P.wreck else "#222222")
    s += P.rect(2.8, 163.5, 3.6, 4.5, 1, P.tail) + P.rect(51.6, 163.5, 3.6, 4.5, 1, P.tail)
    s += P.glint("M9 4.6L15.5 3.9L12.5 11.6L7.6 12Z", 0.3)
    return s

CARS = {
    "sedan": dict(w=SEDAN_W, h=SEDAN_H, sil=SEDAN_SIL, draw=draw_sedan, glass=SEDAN_GLASS, dent=(10, 8), seed=11),
    "suv": dict(w=SUV_W, h=SUV_H, sil=SUV_SIL, draw=draw_suv, glass=SUV_GLASS, dent=(40, 10), seed=23),
    "lorry": dict(w=LORRY_W, h=LORRY_H, sil=LORRY_SIL, draw=draw_lorry, glass=LORRY_GLASS, dent=(12, 6), seed=37),
    "bus": dict(w=BUS_W, h=BUS_H, sil=BUS_SIL, draw=draw_bus, glass=BUS_GLASS, dent=(48, 8), seed=41),
}

def silhouette(c, step=1.4):
    return resample(parse(c["sil"])[0], step)

def shadow_svg(c):
    pts = silhouette(c)
    b = ""
    for dist, op in ((0.9, 0.1), (0, 0.14), (-1.1, 0.15)):
        b += f'<path d="{poly_d(offset(pts, dist))}" fill="#000000" fill-opacity="{op}"/>\n'
    return svg(c["w"], c["h"], b)

RING_MARGIN = 10

def ring_svg(c):
    """The light ring under the player's own car: the body's outline grown by a few units in
    warm light, soft outside and bright at its edge, on a canvas RING_MARGIN larger all round.
    Drawn beneath the car, only the band outside the body shows."""
    m = RING_MARGIN
    pts = [(x + m, y + m) for x, y in silhouette(c)]
    b = f'<path d="{poly_d(offset(pts, 7))}" fill="#FFE27A" fill-opacity="0.22"/>\n'
    b += f'<path d="{poly_d(offset(pts, 5))}" fill="#FFF3C4" fill-opacity="0.35"/>\n'
    b += (f'<path d="{poly_d(offset(pts, 3.5))}" fill="none" stroke="#FFFFFF" stroke-opacity="0.95" '
          f'stroke-width="2.6" stroke-linejoin="round"/>\n')
    return svg(c["w"] + 2 * m, c["h"] + 2 * m, b)

def wreck_shell(c, P):
    rnd = random.Random(c["seed"])
    pts = silhouette(c)
    n = len(pts)
    noise = smooth_noise(n, 0.55, c["seed"])
    dx, dy = c["dent"]
    def dent(k, p):
        d = -abs(noise[k]) - rnd.uniform(0, 0.35)
        r = math.hypot(p[0] - dx, p[1] - dy)
        if r < 10:
            d -= 2.6 * (1 - r / 10) ** 1.5
        return d
    outer = displace(pts, dent)
    inner_noise = smooth_noise(n, 1.0, c["seed"] + 5, (6, 13, 29))
    inner = displace(outer, lambda k, p: -2.3 - abs(inner_noise[k]) * 1.4)
    g = P.gid
    d = rad(f"{g}scorch", [(0, "#4A2A17"), (0.75, "#6E3C1F"), (1, "#8C5428")])
    s = f'<path d="{poly_d(outer)}" fill="url(#{g}scorch)" stroke="#120F0D" stroke-width="0.7"/>\n'
    # flakes of paint blistered at the edge
    for k in range(0, n, 9):
        if rnd.random() < 0.55:
            x, y = inner[k]
            s += f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{rnd.uniform(0.5, 1.1):.1f}" ry="{rnd.uniform(0.4, 0.9):.1f}" fill="#A8703A" fill-opacity="0.7"/>\n'
    s += f'<path d="{poly_d(inner)}" fill="url(#{g}body)"/>\n'
    return d, s

def blob(rnd, x, y, r, colour, op):
    n = 9
    pts = []
    for k in range(n):
        a = 6.283 * k / n + rnd.uniform(-0.2, 0.2)
        rr = r * rnd.uniform(0.6, 1.15)
        pts.append((x + rr * math.cos(a), y + rr * 0.8 * math.sin(a)))
    return f'<path d="{poly_d(pts)}" fill="{colour}" fill-opacity="{op}"/>\n'

def wreck_marks(c, P):
    """Soot, ash, broken glass shards and a few dying embers over the drawn details."""
    rnd = random.Random(c["seed"] * 7)
    w, h = c["w"], c["h"]
    s = ""
    for _ in range(int(h / 16)):
        x, y = rnd.uniform(w * 0.2, w * 0.8), rnd.uniform(6, h - 6)
        s += blob(rnd, x, y, rnd.uniform(3, 6), "#000000", 0.22)
    for _ in range(int(h / 20)):
        x, y = rnd.uniform(w * 0.25, w * 0.75), rnd.uniform(8, h - 8)
        s += blob(rnd, x, y, rnd.uniform(2, 3.5), "#A39B90", 0.22)
    # crumple creases
    for _ in range(int(h / 12)):
        x, y = rnd.uniform(w * 0.15, w * 0.85), rnd.uniform(5, h - 5)
        a = rnd.uniform(-0.6, 0.6); L = rnd.uniform(3, 7)
        x2, y2 = x + L * math.cos(a), y + L * math.sin(a)
        s += f'<path d="M{x:.1f} {y:.1f}L{x2:.1f} {y2:.1f}" stroke="#0C0B0A" stroke-width="0.7" stroke-opacity="0.8" stroke-linecap="round"/>\n'
        s += f'<path d="M{x:.1f} {y + 0.7:.1f}L{x2:.1f} {y2 + 0.7:.1f}" stroke="#5E5750" stroke-width="0.5" stroke-opacity="0.6" stroke-linecap="round"/>\n'
    # broken glass: bright shards along each window and cracks across it
    for gd in c["glass"]:
        gp = parse(gd)[0]
        xs = [p[0] for p in gp]; ys = [p[1] for p in gp]
        cx, cy = sum(xs) / len(xs), sum(ys) / len(ys)
        for p in gp[::max(1, len(gp) // 6)]:
            ax, ay = p
            bx, by = ax + (cx - ax) * rnd.uniform(0.15, 0.35), ay + (cy - ay) * rnd.uniform(0.15, 0.35)
            ex, ey = ax + rnd.uniform(-1.5, 1.5), ay + rnd.uniform(-1.5, 1.5)
            s += f'<path d="M{ax:.1f} {ay:.1f}L{bx:.1f} {by:.1f}L{ex:.1f} {ey:.1f}Z" fill="#B7C3CE" fill-opacity="0.55"/>\n'
        ox, oy = cx + rnd.uniform(-2, 2), cy + rnd.uniform(-1, 1)
        for _ in range(5):
            a = rnd.uniform(0, 6.283)
            L = min(max(xs) - min(xs), max(ys) - min(ys)) * rnd.uniform(0.4, 0.6)
            s += (f'<path d="M{ox:.1f} {oy:.1f}L{ox + L * math.cos(a):.1f} {oy + L * math.sin(a):.1f}" '
                  f'stroke="#C9D3DC" stroke-width="0.35" stroke-opacity="0.6"/>\n')
    for _ in range(max(3, int(h / 30))):
        x, y = rnd.uniform(w * 0.2, w * 0.8), rnd.uniform(10, h - 10)
        s += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="1.6" fill="#FF6A1A" fill-opacity="0.25"/>\n'
        s += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="0.6" fill="#FFB347" fill-opacity="0.9"/>\n'
    return s

def car_svg(c):
    P = Paint()
    return svg(c["w"], c["h"], c["draw"](P), P.defs())

def wreck_svg(c):
    P = Paint(wreck=True, gid="w")
    d, shell = wreck_shell(c, P)
    # the details of a wreck sit a little inside its shrunken shell
    under, _, over = c["draw"](P).partition(SHELL)
    over = over.replace(SHELL, "")
    return svg(c["w"], c["h"], under + shell + over + wreck_marks(c, P), P.defs() + d)

def preview_svg(c, length):
    """Showroom picture, 230 x 160: the car lying nose right, centred, on a soft floor shadow."""
    P = Paint(gid="p", detail=True)
    s = length / c["h"]
    wpx = c["w"] * s
    tx, ty = 115 + length / 2, 80 - wpx / 2
    d = P.defs()
    d += rad("floor", [(0, "#000000", 0.45), (0.6, "#000000", 0.22), (1, "#000000", 0)])
    b = f'<ellipse cx="115" cy="{fmt(80 + wpx * 0.18)}" rx="{fmt(length * 0.6)}" ry="{fmt(wpx * 0.78)}" fill="url(#floor)"/>\n'
    b += f'<g transform="translate({fmt(tx)} {fmt(ty)}) rotate(90) scale({fmt(s)})">\n{c["draw"](P)}</g>\n'
    return svg(230, 160, b, d)

if __name__ == "__main__":
    bus_len = 230 * 0.85
    for name, c in CARS.items():
        write(f"car_{name}.svg", car_svg(c))
        write(f"car_{name}_wreck.svg", wreck_svg(c))
        write(f"car_{name}_shadow.svg", shadow_svg(c))
        write(f"car_{name}_ring.svg", ring_svg(c))
        write(f"preview_{name}.svg", preview_svg(c, bus_len * c["h"] / CARS["bus"]["h"]))
