"""The record line across the road and the pieces of its figure ("BEST 718 m", "РЕКОРД 718 м").

The line is a gold and white chequered band over the carriageway with the distance read-out's
dark strip in its middle. The figure lies on the strip in the read-out's lettering: DejaVu Sans
Bold, white with a dark outline. SVG text is not rasterised, so each piece is the font's own
outlines as paths, one picture a piece: the ten digits, each language's word and unit. The scene
(src/road/record_line_scene.cpp) sets them side by side by their advances and states their
sizes, which --table prints.

Run with Debian's python3 (it has fontTools): /usr/bin/python3 tools/art/record_line.py"""
import math
import sys
from fontTools.ttLib import TTFont
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from common import *

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SIZE = 20.0                     # world units, as a label's font size in pixels
OUTLINE = 2.0 * SIZE / 30.0     # a label's outline: 2 pixels at size 30, scaled
MARGIN = 2.0                    # the least room for the outline round each piece
FILL, EDGE = "#FFFFFF", "#141820"

# Each piece's file and its text.
PIECES = [(f"record_digit_{d}.svg", str(d)) for d in range(10)] + [
    ("record_word_english.svg", "BEST"),
    ("record_word_russian.svg", "РЕКОРД"),
    ("record_unit_english.svg", "m"),
    ("record_unit_russian.svg", "м"),
]

LINE_W, LINE_H = 410, 34       # the carriageway, x -205 ... 205
BAND_H, SQUARE = 12, 10        # the chequered band: two rows of squares
PLATE_W, PLATE_H = 240, 30     # the strip the figure lies on
GOLD, WHITE = "#F4B400", "#F2F2F2"


class Font:
    def __init__(self, path):
        self.font = TTFont(path)
        self.glyphs = self.font.getGlyphSet()
        self.cmap = self.font.getBestCmap()
        self.scale = SIZE / self.font["head"].unitsPerEm
        # Every piece's ink between these heights (font units): Д's feet and the round tops.
        self.bottom, self.top = -321, 1520
        self.cap = 1493

    def advance(self, ch):
        return self.font["hmtx"][self.cmap[ord(ch)]][0]

    def width(self, text):
        return sum(self.advance(ch) for ch in text) * self.scale

    def path(self, text, x0, y0):
        """The text's outlines with its pen at x0 and the middle of the capitals at y0 (y down)."""
        pen = SVGPathPen(self.glyphs, ntos=fmt)
        x = 0
        s = self.scale
        for ch in text:
            name = self.cmap[ord(ch)]
            self.glyphs[name].draw(TransformPen(pen, (s, 0, 0, -s, x0 + x * s, y0 + self.cap / 2 * s)))
            x += self.advance(ch)
        return pen.getCommands()


# Every piece is a whole number of units high and wide (the browser places a document of a
# fractional size a part of a pixel apart on a sheet and alone), its advance in the middle of
# its width, the middle of the capitals CAP_ABOVE above the middle of its height.
PIECE_H = 22
CAP_ABOVE = 1.5


def piece_width(font, text):
    return math.ceil(font.width(text) + 2 * MARGIN)


def piece(font, text):
    """The text's outlines on a box as high as every piece's, with room for the outline round its advance."""
    w = font.width(text)
    W = piece_width(font, text)
    cap_y = PIECE_H / 2 - CAP_ABOVE
    assert cap_y - (font.top - font.cap / 2) * font.scale >= OUTLINE, "no room above for the outline"
    assert cap_y + (font.cap / 2 - font.bottom) * font.scale <= PIECE_H - OUTLINE, "no room below for the outline"
    d = font.path(text, (W - w) / 2, cap_y)
    body = (f'<path d="{d}" fill="{EDGE}" stroke="{EDGE}" stroke-width="{fmt(2 * OUTLINE)}" '
            f'stroke-linejoin="round"/>\n<path d="{d}" fill="{FILL}"/>\n')
    return svg(W, PIECE_H, body)


def line():
    """410 x 34: the band across the carriageway with the figure's strip in its middle."""
    D = lin("plate", [(0, "#0A0F1A", 0.78), (1, "#0A0F1A", 0.64)], 0, 0, 0, 1)
    cy = LINE_H / 2
    y0 = cy - BAND_H / 2
    px0, px1 = (LINE_W - PLATE_W) / 2, (LINE_W + PLATE_W) / 2
    # A light drop shadow under the band and the strip.
    B = f'<rect x="0" y="{fmt(y0 + 2)}" width="{LINE_W}" height="{BAND_H}" fill="#000000" fill-opacity="0.22"/>\n'
    B += (f'<rect x="{fmt(px0)}" y="3" width="{PLATE_W}" height="{PLATE_H}" rx="{PLATE_H / 2:g}" '
          f'fill="#000000" fill-opacity="0.22"/>\n')
    # The chequer, left and right of the strip; white squares over a gold band.
    B += f'<rect x="0" y="{fmt(y0)}" width="{fmt(px0 + 10)}" height="{BAND_H}" fill="{GOLD}"/>\n'
    B += f'<rect x="{fmt(px1 - 10)}" y="{fmt(y0)}" width="{fmt(LINE_W - px1 + 10)}" height="{BAND_H}" fill="{GOLD}"/>\n'
    squares = ""
    half = BAND_H / 2
    for k in range(int(LINE_W // SQUARE) + 1):
        x = k * SQUARE
        if px0 < x + SQUARE and x < px1:
            continue
        y = y0 if k % 2 == 0 else y0 + half
        squares += f"M{fmt(x)} {fmt(y)}h{SQUARE}v{fmt(half)}h-{SQUARE}z"
    B += f'<path d="{squares}" fill="{WHITE}"/>\n'
    B += (f'<path d="M0 {fmt(y0)}H{fmt(LINE_W)}M0 {fmt(y0 + BAND_H)}H{fmt(LINE_W)}" '
          f'stroke="#A87A00" stroke-width="1" stroke-opacity="0.7"/>\n')
    # The strip: the read-out's dark glass with a gold rim.
    B += (f'<rect x="{fmt(px0 + 1)}" y="2" width="{PLATE_W - 2}" height="{PLATE_H - 2}" rx="{(PLATE_H - 2) / 2:g}" '
          f'fill="url(#plate)" stroke="{GOLD}" stroke-width="1.6"/>\n')
    B += f'<rect x="{fmt(px0 + 8)}" y="4.5" width="{PLATE_W - 16}" height="8" rx="4" fill="#FFFFFF" fill-opacity="0.06"/>\n'
    return svg(LINE_W, LINE_H, B, D)


def table(font):
    """The advances and the pictures' sizes, as the scene states them."""
    print(f"pieces {PIECE_H} high, the capitals' middle {CAP_ABOVE} above theirs; space {font.width(' '):.2f}")
    for name, text in PIECES:
        print(f"{name}: advance {font.width(text):.2f}, width {piece_width(font, text)}")


if __name__ == "__main__":
    font = Font(FONT)
    if "--table" in sys.argv:
        table(font)
        sys.exit(0)
    write("record_line.svg", line())
    for name, text in PIECES:
        write(name, piece(font, text))
