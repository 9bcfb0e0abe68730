#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws every picture built into Harnwick Alarm and writes them under resources/pictures/, and the
launcher's icon in every size of the icon theme under resources/desktop/icons/.

Everything is drawn here from simple shapes and installed Debian fonts, so the output is the same
on every run. Run with Debian's python3 and python3-pil:  /usr/bin/python3 resources/make_pictures.py
"""
import argparse
import math
import pathlib

from PIL import Image, ImageChops, ImageDraw, ImageFont

LIBERATION = "/usr/share/fonts/truetype/liberation2/"
SERIF_BOLD_ITALIC = LIBERATION + "LiberationSerif-BoldItalic.ttf"
SANS_BOLD = LIBERATION + "LiberationSans-Bold.ttf"

SUPERSAMPLE = 8
CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)
BLACK = (0, 0, 0, 255)
INK = (36, 36, 44, 255)
LIST_GROUND = (0xC0, 0xC0, 0xC0, 255)


def rgb(hex_code, alpha=255):
    value = int(hex_code.lstrip("#"), 16)
    return (value >> 16, (value >> 8) & 255, value & 255, alpha)


def shade(colour, factor):
    """Darker (factor < 1) or lighter (factor > 1) version of an opaque colour."""
    if factor <= 1:
        return tuple(round(c * factor) for c in colour[:3]) + (255,)
    return tuple(round(c + (255 - c) * (factor - 1)) for c in colour[:3]) + (255,)


def bezier(p0, p1, p2, p3, steps=24):
    points = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        points.append((u**3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t**3 * p3[0],
                       u**3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t**3 * p3[1]))
    return points


class Canvas:
    """A picture drawn in design units on a surface SUPERSAMPLE times finer than its pixels.

    `design` is the size of the coordinate space the drawing code uses; it is scaled to `size`
    pixels, so one drawing can be rendered at several sizes. `pixel` is one output pixel in
    design units: outlines of that width stay one pixel wide at every size.
    """

    def __init__(self, size, design=None, ground=CLEAR):
        self.size = size
        design = design or size
        self.factor = SUPERSAMPLE * size[0] / design[0]
        self.pixel = design[0] / size[0]
        self.image = Image.new("RGBA", (size[0] * SUPERSAMPLE, size[1] * SUPERSAMPLE), ground)
        self.draw = ImageDraw.Draw(self.image)

    def _xy(self, points):
        return [(x * self.factor, y * self.factor) for x, y in points]

    def _box(self, box):
        x0, y0, x1, y1 = box
        f = self.factor
        return (x0 * f, y0 * f, x1 * f - 1, y1 * f - 1)

    def _width(self, width):
        return max(1, round(width * self.factor))

    def rect(self, box, fill=None, outline=None, width=1.0):
        self.draw.rectangle(self._box(box), fill=fill, outline=outline, width=self._width(width))

    def rrect(self, box, radius, fill=None, outline=None, width=1.0):
        self.draw.rounded_rectangle(self._box(box), radius * self.factor, fill=fill,
                                    outline=outline, width=self._width(width))

    def ellipse(self, box, fill=None, outline=None, width=1.0):
        self.draw.ellipse(self._box(box), fill=fill, outline=outline, width=self._width(width))

    def polygon(self, points, fill=None, outline=None, width=1.0):
        self.draw.polygon(self._xy(points), fill=fill)
        if outline:
            self.line(list(points) + [points[0]], outline, width)

    def pie(self, box, start, end, fill):
        self.draw.pieslice(self._box(box), start, end, fill=fill)

    def arc(self, box, start, end, colour, width=1.0):
        self.draw.arc(self._box(box), start, end, fill=colour, width=self._width(width))

    def line(self, points, colour, width=1.0, caps=True):
        scaled = self._xy(points)
        w = self._width(width)
        self.draw.line(scaled, fill=colour, width=w, joint="curve")
        if caps:
            r = w / 2
            for x, y in (scaled[0], scaled[-1]):
                self.draw.ellipse((x - r, y - r, x + r, y + r), fill=colour)

    def nib(self, points, width, colour, angle=35.0):
        """A broad-nib pen stroke: thick across the nib's angle, hairline along it."""
        dx = math.cos(math.radians(angle)) * width / 2
        dy = -math.sin(math.radians(angle)) * width / 2
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            quad = [(x0 + dx, y0 + dy), (x1 + dx, y1 + dy), (x1 - dx, y1 - dy), (x0 - dx, y0 - dy)]
            self.draw.polygon(self._xy(quad), fill=colour)

    def text(self, centre, string, font_path, size, colour):
        font = ImageFont.truetype(font_path, round(size * self.factor))
        self.draw.text(self._xy([centre])[0], string, font=font, fill=colour, anchor="mm")

    def clear(self, points, width):
        """Cuts a transparent stroke through everything drawn so far."""
        self.line(points, CLEAR, width, caps=False)

    def smooth(self):
        """Anti-aliased output: each pixel is the average of its block."""
        return self.image.reduce(SUPERSAMPLE)

    def crisp(self):
        """Hard-edged output: each pixel takes the colour that covers most of its block."""
        out = Image.new("RGBA", self.size)
        s = SUPERSAMPLE
        for y in range(self.size[1]):
            for x in range(self.size[0]):
                block = self.image.crop((x * s, y * s, x * s + s, y * s + s))
                count, colour = max(block.getcolors(s * s))
                out.putpixel((x, y), colour)
        return out


class SvgCanvas:
    """The same drawing calls as Canvas, written as SVG shapes in design units."""

    def __init__(self, design):
        self.design = design
        self.pixel = 0
        self.shapes = []

    @staticmethod
    def _paint(colour):
        return "#%02X%02X%02X" % colour[:3]

    def rect(self, box, fill):
        x0, y0, x1, y1 = box
        self.shapes.append(f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" '
                           f'fill="{self._paint(fill)}"/>')

    def polygon(self, points, fill):
        listed = " ".join(f"{x},{y}" for x, y in points)
        self.shapes.append(f'<polygon points="{listed}" fill="{self._paint(fill)}"/>')

    def text(self):
        w, h = self.design
        lines = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                 f'viewBox="0 0 {w} {h}">'] + ["  " + shape for shape in self.shapes] + ["</svg>"]
        return "\n".join(lines) + "\n"


def hard_alpha(image, ground=None):
    """Makes every pixel fully opaque or fully transparent (or laid on an opaque ground)."""
    out = Image.new("RGBA", image.size)
    for y in range(image.size[1]):
        for x in range(image.size[0]):
            r, g, b, a = image.getpixel((x, y))
            if a >= 128:
                colour = (r, g, b, 255)
                if colour == ground:
                    colour = (ground[0], ground[1], ground[2] + 4, 255)
            else:
                colour = ground or CLEAR
            out.putpixel((x, y), colour)
    return out


def indexed(image):
    """A palette image holding exactly the colours used; transparent pixels share one entry."""
    pixels = [p if p[3] else CLEAR for p in image.getdata()]
    counts = {}
    for p in pixels:
        counts[p] = counts.get(p, 0) + 1
    palette = sorted(counts, key=lambda c: (c[3] != 0, -counts[c], c))
    assert len(palette) <= 16, f"{len(palette)} colours"
    index = {c: i for i, c in enumerate(palette)}
    out = Image.new("P", image.size)
    out.putdata([index[p] for p in pixels])
    out.putpalette([v for c in palette for v in c[:3]])
    if CLEAR in index:
        out.info["transparency"] = bytes(c[3] for c in palette)
    return out


# --- alarm window ---------------------------------------------------------------------------

def alarm_motif(c):
    """The program's own picture, a bell-shaped gem over a bar, in a 32 x 32 design on black."""
    red, green, blue = rgb("#E02020"), rgb("#20B040"), rgb("#2050E0")
    top, right, bottom, left, middle = (16, 7), (29, 17), (16, 27), (3, 17), (16, 17)
    c.rect((0, 0, 32, 32), BLACK)
    c.polygon([top, middle, left], shade(green, 1.45))
    c.polygon([top, right, middle], green)
    c.polygon([left, middle, bottom], shade(green, 0.75))
    c.polygon([middle, right, bottom], shade(green, 0.5))
    c.polygon([(16, 1), (26, 13), (6, 13)], shade(red, 0.5))
    c.polygon([(16, 3), (24, 12), (16, 12)], red)
    c.polygon([(16, 3), (8, 12), (16, 12)], shade(red, 1.4))
    c.rect((4, 28, 28, 31), shade(blue, 0.6))
    c.rect((5, 28, 27, 30), blue)
    c.rect((5, 28, 27, 29), shade(blue, 1.45))


def app_icon():
    c = Canvas((32, 32))
    alarm_motif(c)
    return indexed(c.crisp())


# The launcher's icon in the desktop's icon theme: the window's own icon at 32 px, the same motif
# drawn anti-aliased at the other sizes, and as SVG.
THEME_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def theme_icons():
    """Every icon theme file, by its name below resources/desktop/icons."""
    files = {}
    for size in THEME_SIZES:
        if size == 32:
            image = app_icon()
        else:
            c = Canvas((size, size), design=(32, 32))
            alarm_motif(c)
            image = c.smooth()
        files[f"harnwick-alarm-{size}.png"] = image
    svg = SvgCanvas((32, 32))
    alarm_motif(svg)
    files["harnwick-alarm.svg"] = svg.text()
    return files


def alarm_logo():
    c = Canvas((27, 38), ground=rgb("#7A0C10"))
    c.rect((1, 1, 26, 37), outline=rgb("#C8504C"), width=1)
    bell = ([(13.5, 3)] + bezier((13.5, 3), (7.5, 3), (7.5, 8), (7.2, 12))
            + bezier((7.2, 12), (7, 15), (5.5, 16), (4.5, 17)) + [(22.5, 17)]
            + bezier((22.5, 17), (21.5, 16), (20, 15), (19.8, 12))
            + bezier((19.8, 12), (19.5, 8), (19.5, 3), (13.5, 3)))
    c.polygon(bell, WHITE)
    c.ellipse((11.5, 16.5, 15.5, 20.5), WHITE)
    c.line([(9.5, 5.5), (9, 13)], rgb("#7A0C10"), 1.2)
    c.line([(7, 22), (7, 35)], WHITE, 3.2, caps=False)
    c.line([(20, 22), (20, 35)], WHITE, 3.2, caps=False)
    c.line([(7, 28.5), (20, 28.5)], WHITE, 2.4, caps=False)
    for x in (7, 20):
        c.line([(x - 2.8, 22.5), (x + 2.8, 22.5)], WHITE, 1.2, caps=False)
        c.line([(x - 2.8, 34.5), (x + 2.8, 34.5)], WHITE, 1.2, caps=False)
    return c.smooth().convert("RGB")


BANNER_TEXT = "www.harnwick.example"


def banner_mask():
    """The banner's glyphs as a 1-bit mask, with an empty last column for the red copy's shift."""
    mask = Image.new("1", (197, 14), 0)
    draw = ImageDraw.Draw(mask)
    draw.fontmode = "1"
    font = ImageFont.truetype(SERIF_BOLD_ITALIC, 14)
    left, top, right, bottom = draw.textbbox((0, 0), BANNER_TEXT, font=font)
    x = (196 - (right - left)) // 2 - left
    y = (14 - (bottom - top)) // 2 - top
    draw.text((x, y), BANNER_TEXT, font=font, fill=1)
    assert mask.getbbox()[2] <= 196, "banner lettering leaves no room for the one-pixel shift"
    return mask


def banner(mask, colour, shift):
    out = Image.new("RGBA", mask.size, CLEAR)
    out.paste(colour, (shift, 0), mask)
    return out


# --- information window ---------------------------------------------------------------------

def window_icon():
    c = Canvas((32, 32))
    greens = [rgb("#1E9A3C"), rgb("#137A2C"), rgb("#137A2C"), rgb("#1E9A3C")]
    for i, (x, y) in enumerate([(1, 1), (17, 1), (1, 17), (17, 17)]):
        c.rect((x, y, x + 14, y + 14), shade(greens[i], 0.55))
        c.rect((x + 1, y + 1, x + 13, y + 13), greens[i])
        c.rect((x + 1, y + 1, x + 13, y + 3), shade(greens[i], 1.5))
    c.clear([(-2, 14), (14, -2)], 3)
    c.clear([(2, 34), (34, 2)], 3.4)
    c.clear([(18, 34), (34, 18)], 3)
    return indexed(c.crisp())


EMBLEM_BASE = rgb("#C01830")
EMBLEM_COLOURS = ["#D84A10", "#D89A00", "#58A010", "#10906A", "#1878B8", "#5838B0", "#902890", "#B01860"]


def emblem(square, wedge_angle=None):
    c = Canvas((32, 32))
    c.rrect((2, 2, 30, 30), 3, shade(square, 0.5))
    c.rrect((3, 3, 29, 29), 2.5, square)
    for y in (12, 20):
        c.line([(6, y + 2), (10.5, y - 3), (16, y + 2), (21.5, y - 3), (26, y + 2)], WHITE, 2.2)
    if wedge_angle is not None:
        wedge = Canvas((32, 32))
        wedge.pie((-6, -6, 38, 38), wedge_angle - 22, wedge_angle + 22, rgb("#1838D8"))
        inside = Canvas((32, 32))
        inside.rrect((3, 3, 29, 29), 2.5, WHITE)
        c.image.paste(wedge.image, (0, 0), ImageChops.multiply(
            wedge.image.getchannel("A"), inside.image.getchannel("A")))
    return indexed(c.crisp())


def emblem_frames():
    frames = [emblem(EMBLEM_BASE, 90 - k * 360 / 7) for k in range(7)]
    frames += [emblem(rgb(hex_code)) for hex_code in EMBLEM_COLOURS]
    return frames


def lettering(first, second):
    """'Hw' in broad-nib strokes, H in the first colour and w in the second, hard-edged so
    that the two pictures can lie on top of each other without coloured fringes."""
    c = Canvas((32, 32))
    nib = 4.0
    c.nib(bezier((4.5, 27), (6.5, 20), (8, 11), (10.5, 4)), nib, first)
    c.nib(bezier((12.5, 27), (14.5, 20), (16, 11), (18.5, 4)), nib, first)
    c.nib(bezier((5.5, 16.5), (9, 15.2), (12.5, 15.8), (16.5, 14.5)), nib * 0.75, first, angle=80)
    c.nib(bezier((7, 5.5), (8.5, 4), (10.5, 3.5), (12.5, 4.5)), nib * 0.7, first, angle=80)
    c.nib(bezier((2, 28), (3, 27.6), (4.5, 27.6), (6, 26.5)), nib * 0.7, first, angle=80)
    strokes = [((18.5, 17), (20.3, 27)), ((20.3, 27), (24.2, 16.5)), ((24.2, 16.5), (25.6, 27)),
               ((25.6, 27), (30, 16))]
    for a, b in strokes:
        c.nib([a, b], nib * 0.85, second)
    c.nib(bezier((17.5, 17.5), (18, 16), (19, 15.8), (19.5, 17)), nib * 0.6, second, angle=80)
    return c.crisp()


def info_logo():
    c = Canvas((97, 73), ground=rgb("#FBF6EA"))
    navy, red = rgb("#1C2E6E"), rgb("#B01C22")
    c.rrect((0, 0, 97, 73), 5, outline=navy, width=1.5)
    c.ellipse((35, 4, 62, 31), shade(red, 0.7))
    c.ellipse((36, 5, 61, 30), red)
    c.text((48.5, 17.8), "H", SERIF_BOLD_ITALIC, 20, WHITE)
    c.text((48.5, 45), "Harnwick", SERIF_BOLD_ITALIC, 21, navy)
    c.line(bezier((14, 56), (34, 53), (62, 53), (83, 56)), red, 1.4)
    c.text((48.5, 64.5), "SOFTWARE", SANS_BOLD, 8, rgb("#5A5A66"))
    return c.smooth().convert("RGB")


# --- portraits ------------------------------------------------------------------------------

def portrait_ground(c, colour):
    """A backdrop that darkens a little towards the bottom, like a studio sheet."""
    w, h = c.size
    for y in range(h):
        c.rect((0, y, w, y + 1), shade(colour, 1 - 0.18 * y / h))


def portrait_body(c, skin, shirt):
    c.ellipse((2, 45, 43, 80), shirt)
    c.rect((18.5, 36, 26.5, 48), shade(skin, 0.85))
    c.ellipse((10, 26, 14.5, 33), shade(skin, 0.92))
    c.ellipse((30.5, 26, 35, 33), shade(skin, 0.92))
    c.ellipse((12, 12, 33, 42), skin)


def face(c, skin, eyes, brows, mouth_smile=2.0, lips=None):
    for x in (17.5, 27.5):
        c.ellipse((x - 2.3, 24, x + 2.3, 27.5), WHITE)
        c.ellipse((x - 1.3, 24.3, x + 1.3, 27.3), eyes)
        c.ellipse((x - 0.5, 25.2, x + 0.3, 26), WHITE)
    for x, tilt in ((17.5, 1), (27.5, -1)):
        c.line([(x - 3, 22 + 0.3 * tilt), (x, 21), (x + 3, 22 - 0.3 * tilt)], brows, 1.1)
    c.line([(22.5, 26.5), (21.5, 31), (23.3, 31.3)], shade(skin, 0.7), 0.8)
    c.line(bezier((19, 34.5), (21, 34.5 + mouth_smile), (24, 34.5 + mouth_smile), (26, 34.5)),
           lips or shade(skin, 0.55), 1.1)


def guide_portrait():
    c = Canvas((45, 60))
    skin, suit = rgb("#E8B894"), rgb("#27305A")
    portrait_ground(c, rgb("#B9D3EA"))
    portrait_body(c, skin, suit)
    c.polygon([(17, 45), (22.5, 56), (28, 45)], WHITE)
    c.polygon([(21.3, 47), (23.7, 47), (24.6, 56), (22.5, 58), (20.4, 56)], rgb("#A8242C"))
    grey = rgb("#D4D4D8")
    c.polygon(bezier((13, 27), (10, 24), (10, 18), (14.5, 15)) + [(16.5, 17), (13.5, 21)], grey)
    c.polygon(bezier((32, 27), (35, 24), (35, 18), (30.5, 15)) + [(28.5, 17), (31.5, 21)], grey)
    c.arc((14, 12, 31, 26), 200, 340, shade(skin, 0.86), 1)
    face(c, skin, rgb("#40506A"), shade(grey, 0.7), mouth_smile=1.2)
    for x in (17.5, 27.5):
        c.ellipse((x - 3.8, 22.2, x + 3.8, 29.2), outline=rgb("#3A3A40"), width=0.9)
    c.line([(21.3, 25), (23.7, 25)], rgb("#3A3A40"), 0.9)
    c.polygon(bezier((18, 33.5), (20, 31.5), (25, 31.5), (27, 33.5)) + [(24, 33), (21, 33)], grey)
    return c.smooth().convert("RGB")


def first_author_portrait():
    c = Canvas((45, 60))
    skin, sweater = rgb("#C68A5E"), rgb("#2E8A4E")
    portrait_ground(c, rgb("#F3E3A8"))
    portrait_body(c, skin, sweater)
    c.polygon([(17, 45), (22.5, 52), (28, 45)], shade(skin, 0.85))
    c.line(bezier((16.5, 45.5), (19, 50), (26, 50), (28.5, 45.5)), shade(sweater, 0.7), 1.2)
    hair = rgb("#2A1A12")
    c.polygon(bezier((11.5, 25), (10, 10), (20, 7), (25, 8)) + bezier((25, 8), (34, 9), (35, 16), (33.5, 25))
              + [(32, 19), (24, 16.5), (19, 17.5), (13, 20)], hair)
    c.line(bezier((19, 17.5), (22, 12.5), (27, 11.5), (31, 13)), shade(hair, 1.25), 0.7)
    face(c, skin, rgb("#2A1A12"), hair, mouth_smile=2.6)
    return c.smooth().convert("RGB")


def second_author_portrait():
    c = Canvas((45, 61))
    skin, blouse = rgb("#F2CDB2"), rgb("#3466B8")
    hair = rgb("#9A3E1C")
    portrait_ground(c, rgb("#EBCFE0"))
    c.polygon(bezier((22.5, 8), (6, 8), (6, 30), (7, 50)) + [(38, 50)]
              + bezier((38, 50), (39, 30), (39, 8), (22.5, 8)), shade(hair, 0.8))
    portrait_body(c, skin, blouse)
    c.polygon([(18, 46.5), (22.5, 53), (27, 46.5)], shade(skin, 0.85))
    c.ellipse((20.8, 51, 24.2, 54.4), WHITE)
    c.polygon(bezier((12, 28), (10, 12), (19, 9), (22.5, 9)) + bezier((22.5, 9), (27, 9), (35, 12), (33, 28))
              + bezier((33, 28), (31, 19), (27, 16), (24, 15)) + bezier((24, 15), (20, 19), (15, 20), (12, 28)),
              hair)
    face(c, skin, rgb("#3C6E3A"), shade(hair, 0.7), mouth_smile=2.2, lips=rgb("#C23A4E"))
    for x in (11.8, 33.2):
        c.ellipse((x - 1.1, 33, x + 1.1, 35.2), rgb("#E8C040"))
    return c.smooth().convert("RGB")


# --- icons: one drawing in a 32-unit space, used at 30, 32 and 40 pixels and at 16 ---------

def outline_of(colour):
    return shade(colour, 0.45)


def clock(c):
    gold, red = rgb("#E0B020"), rgb("#D02828")
    for box in ((2.5, 2.5, 12, 12), (20, 2.5, 29.5, 12)):
        c.ellipse(box, gold, outline_of(gold), c.pixel)
    c.line([(8, 26), (5, 30)], INK, 2 * c.pixel)
    c.line([(24, 26), (27, 30)], INK, 2 * c.pixel)
    c.ellipse((4.5, 6, 27.5, 29), red, outline_of(red), c.pixel)
    c.ellipse((8, 9.5, 24, 25.5), WHITE, outline_of(red), c.pixel)
    c.line([(16, 17.5), (16, 11.5)], INK, 1.6 * c.pixel)
    c.line([(16, 17.5), (20.5, 17.5)], INK, 1.6 * c.pixel)


def calendar(c):
    red = rgb("#D03030")
    c.rect((4, 5, 28, 29), WHITE, INK, c.pixel)
    c.rect((4, 5, 28, 12), red, INK, c.pixel)
    for x in (9, 21):
        c.rrect((x, 2, x + 2.6, 8.5), 1, rgb("#707078"), INK, c.pixel * 0.7)
    for row in range(3):
        for col in range(4):
            colour = red if (row, col) == (1, 2) else rgb("#5A6A8A")
            x, y = 6.5 + col * 5.5, 14.5 + row * 4.8
            c.rect((x, y, x + 3.4, y + 3), colour)


def calculator(c):
    body = rgb("#4A5A78")
    c.rrect((6.5, 2, 25.5, 30), 2.5, body, outline_of(body), c.pixel)
    c.rect((9, 4.5, 23, 11), rgb("#B8E0B0"), INK, c.pixel * 0.8)
    for row in range(4):
        for col in range(3):
            colour = rgb("#F08020") if (row, col) == (3, 2) else rgb("#E4E8F0")
            x, y = 9 + col * 4.9, 13.5 + row * 4.1
            c.rect((x, y, x + 3.6, y + 2.8), colour)


def notepad(c):
    c.rect((4, 3, 22, 29), WHITE, INK, c.pixel)
    for y in range(8, 28, 4):
        c.line([(6.5, y), (19.5, y)], rgb("#6C90D8"), c.pixel, caps=False)
    c.line([(8, 3.5), (8, 28.5)], rgb("#E05050"), c.pixel * 0.8, caps=False)
    yellow = rgb("#F2C232")
    c.polygon([(27, 6), (30, 9), (17, 22), (14, 19)], yellow, outline_of(yellow), c.pixel)
    c.polygon([(27, 6), (30, 9), (31.2, 7.8), (28.2, 4.8)], rgb("#E88AA0"))
    c.polygon([(14, 19), (17, 22), (12, 24)], rgb("#F4DCB0"), INK, c.pixel * 0.8)


def globe(c):
    sea, land = rgb("#2F78D0"), rgb("#3AA84A")
    c.ellipse((2.5, 2.5, 29.5, 29.5), sea)
    c.polygon([(7, 8), (13, 6), (15, 11), (12, 15), (13, 20), (9, 19), (6, 13)], land)
    c.polygon([(18, 13), (25, 12), (27, 18), (23, 25), (19, 22), (20, 17)], land)
    c.polygon([(16, 4), (21, 4.5), (19, 7)], land)
    c.arc((9, 2.5, 23, 29.5), 0, 360, shade(sea, 1.45), c.pixel * 0.8)
    c.line([(3, 16), (29, 16)], shade(sea, 1.45), c.pixel * 0.8, caps=False)
    c.ellipse((2.5, 2.5, 29.5, 29.5), outline=outline_of(sea), width=c.pixel)


def envelope(c):
    paper = rgb("#F4EED8")
    c.rect((2.5, 7.5, 29.5, 25.5), paper, INK, c.pixel)
    c.line([(3, 8), (16, 18), (29, 8)], INK, c.pixel)
    c.line([(3, 25), (12.5, 16.5)], shade(paper, 0.6), c.pixel)
    c.line([(29, 25), (19.5, 16.5)], shade(paper, 0.6), c.pixel)
    c.ellipse((13.5, 15.5, 18.5, 20.5), rgb("#C02828"))


def music_note(c):
    ink = rgb("#5A2A8A")
    c.polygon([(10, 8.5), (28, 3.5), (28, 8.5), (10, 13.5)], ink)
    stem = max(1.8, c.pixel)
    c.line([(11, 9.5), (11, 24)], ink, stem, caps=False)
    c.line([(27, 4.5), (27, 20)], ink, stem, caps=False)
    for x, y in ((6.5, 24.5), (22.5, 20.5)):
        c.ellipse((x - 5.5, y - 4, x + 5.5, y + 4), ink)
        c.ellipse((x - 3, y - 2.2, x - 0.5, y - 0.6), shade(ink, 1.6))


def camera(c):
    body = rgb("#3C3C46")
    c.rrect((11, 5, 21, 11), 1.5, body)
    c.rrect((2.5, 9, 29.5, 26.5), 3, body, shade(body, 0.5), c.pixel)
    c.rect((5, 11, 9, 13.5), rgb("#F2D040"))
    c.ellipse((9, 10.5, 23, 24.5), rgb("#C8C8D0"))
    c.ellipse((11, 12.5, 21, 22.5), rgb("#2A5AA8"))
    c.ellipse((13, 14, 16, 17), rgb("#A8D0F8"))


def palette(c):
    wood = rgb("#D8A868")
    c.ellipse((2.5, 5, 29.5, 27), wood, outline_of(wood), c.pixel)
    c.ellipse((16, 17, 22, 23), CLEAR, outline_of(wood), c.pixel)
    for x, y, colour in ((8, 12, "#D82020"), (14, 9, "#F0C020"), (21, 9.5, "#2870D8"),
                         (25.5, 14.5, "#30A040"), (8.5, 19, "#FFFFFF")):
        c.ellipse((x - 2.6, y - 2.6, x + 2.6, y + 2.6), rgb(colour))


def padlock(c):
    steel, gold = rgb("#9098A8"), rgb("#E0A820")
    c.arc((9, 3, 23, 19), 180, 360, outline_of(steel), 3.6 * max(1, c.pixel / 1.5))
    c.arc((9.7, 3.7, 22.3, 18.3), 180, 360, steel, 2.2 * max(1, c.pixel / 1.5))
    c.line([(10.5, 11), (10.5, 15)], steel, 2.6, caps=False)
    c.line([(21.5, 11), (21.5, 15)], steel, 2.6, caps=False)
    c.rrect((5.5, 13.5, 26.5, 29.5), 2.5, gold, outline_of(gold), c.pixel)
    c.ellipse((13.5, 17.5, 18.5, 22.5), INK)
    c.polygon([(15, 21), (17, 21), (17.8, 26), (14.2, 26)], INK)


def bar_chart(c):
    c.line([(4, 3), (4, 28), (29, 28)], INK, 1.5 * c.pixel)
    for i, (height, colour) in enumerate(((8, "#2F9A48"), (13, "#2F78D0"), (18, "#E0A020"),
                                          (23, "#D03030"))):
        x = 7 + i * 5.6
        c.rect((x, 27 - height, x + 4.2, 27), rgb(colour), outline_of(rgb(colour)), c.pixel * 0.8)


def folder(c):
    back, front = rgb("#D8A020"), rgb("#F4C848")
    c.polygon([(2.5, 7), (11, 7), (13.5, 10), (29.5, 10), (29.5, 27), (2.5, 27)], back, outline_of(back), c.pixel)
    c.polygon([(2.5, 27), (6, 14), (31, 14), (29.5, 27)], front, outline_of(back), c.pixel)


def magnifier(c):
    c.line([(19, 19), (28, 28)], rgb("#7A4A20"), 4.2 * max(1, c.pixel / 1.4))
    c.ellipse((3, 3, 21.5, 21.5), rgb("#5A6070"))
    c.ellipse((5.5, 5.5, 19, 19), rgb("#BCE0F8"))
    c.arc((7.5, 7.5, 17, 17), 200, 260, WHITE, 1.4 * c.pixel)


def gear(c):
    steel = rgb("#8A94A6")
    points = []
    for i in range(32):
        angle = math.radians(i * 360 / 32 + 5.6)
        radius = 14 if (i // 2) % 2 == 0 else 10.5
        points.append((16 + radius * math.cos(angle), 16 + radius * math.sin(angle)))
    c.polygon(points, steel, outline_of(steel), c.pixel)
    c.ellipse((11, 11, 21, 21), CLEAR, outline_of(steel), c.pixel)


def book(c):
    cover = rgb("#A02830")
    c.rect((7, 26, 27, 30), rgb("#F6F0E0"), INK, c.pixel)
    c.rrect((5, 2.5, 26, 27.5), 1.5, cover, outline_of(cover), c.pixel)
    c.rect((5.5, 3, 9, 27), shade(cover, 0.7))
    c.rect((12, 8, 23, 12), rgb("#E8C048"))
    c.rect((12, 15, 23, 16.3), rgb("#E8C048"))


def telephone(c):
    red = rgb("#D03A2A")
    c.polygon([(7, 15), (25, 15), (29.5, 28.5), (2.5, 28.5)], red, outline_of(red), c.pixel)
    c.ellipse((10.5, 16.5, 21.5, 27.5), rgb("#F4F0E8"), outline_of(red), c.pixel)
    c.ellipse((14, 20, 18, 24), red)
    c.rrect((2.5, 6, 29.5, 11.5), 2.5, red, outline_of(red), c.pixel)
    c.rrect((2.5, 6, 9, 14), 2, red, outline_of(red), c.pixel)
    c.rrect((23, 6, 29.5, 14), 2, red, outline_of(red), c.pixel)


def coins(c):
    gold = rgb("#E8B828")
    for y in (22, 16):
        c.rect((4, y, 28, y + 6), shade(gold, 0.8), outline_of(gold), c.pixel)
        c.ellipse((4, y + 2.5, 28, y + 9.5), shade(gold, 0.8), outline_of(gold), c.pixel)
        c.rect((4 + c.pixel, y, 28 - c.pixel, y + 6), shade(gold, 0.8))
    c.ellipse((4, 9, 28, 19), gold, outline_of(gold), c.pixel)
    c.ellipse((9, 11.5, 23, 16.5), shade(gold, 1.45))


def house(c):
    roof, wall = rgb("#C83A2A"), rgb("#F2E2C0")
    c.rect((21, 4, 25, 12), rgb("#8A5A40"), INK, c.pixel)
    c.rect((6.5, 14, 25.5, 29), wall, INK, c.pixel)
    c.polygon([(2.5, 16), (16, 3.5), (29.5, 16)], roof, outline_of(roof), c.pixel)
    c.rect((9.5, 19, 14, 29), rgb("#8A5A30"), INK, c.pixel * 0.8)
    c.rect((17.5, 18.5, 23, 23.5), rgb("#78B8F0"), INK, c.pixel * 0.8)


def light_bulb(c):
    glass = rgb("#F8DC40")
    c.ellipse((6.5, 2.5, 25.5, 21.5), glass, outline_of(glass), c.pixel)
    c.polygon([(11, 18), (21, 18), (20, 23), (12, 23)], glass)
    c.line([(13.5, 18), (13.5, 12.5)], rgb("#C06010"), c.pixel)
    c.line([(18.5, 18), (18.5, 12.5)], rgb("#C06010"), c.pixel)
    c.arc((13.5, 10, 18.5, 15), 180, 360, rgb("#C06010"), c.pixel)
    c.rect((11.5, 22.5, 20.5, 28.5), rgb("#9098A8"), INK, c.pixel)
    c.line([(12, 25.5), (20, 25.5)], INK, c.pixel * 0.8, caps=False)
    c.rect((14, 28.5, 18, 30.5), INK)
    c.arc((9.5, 5.5, 18, 14), 190, 260, WHITE, 1.5 * c.pixel)


def star(c):
    gold = rgb("#F4C020")
    points = []
    for i in range(10):
        angle = math.radians(-90 + i * 36)
        radius = 14 if i % 2 == 0 else 6
        points.append((16 + radius * math.cos(angle), 17 + radius * math.sin(angle)))
    c.polygon(points, gold, outline_of(gold), c.pixel)


def heart(c):
    red = rgb("#E02848")
    shape = (bezier((16, 29), (8, 22), (2, 17), (3, 10)) + bezier((3, 10), (4, 3), (13, 2), (16, 9))
             + bezier((16, 9), (19, 2), (28, 3), (29, 10)) + bezier((29, 10), (30, 17), (24, 22), (16, 29)))
    c.polygon(shape, red, outline_of(red), c.pixel)
    c.ellipse((7, 8, 11, 12), shade(red, 1.5))


def flag(c):
    green = rgb("#2A9A48")
    c.line([(6, 3), (6, 30)], rgb("#6A4A2A"), 2 * c.pixel, caps=False)
    c.polygon([(7, 4)] + bezier((7, 4), (14, 1), (20, 8), (28, 4)) + [(28, 18)]
              + bezier((28, 18), (20, 22), (14, 15), (7, 18)), green, outline_of(green), c.pixel)


def floppy(c):
    blue = rgb("#2A4A9A")
    c.polygon([(3, 3), (26, 3), (29, 6), (29, 29), (3, 29)], blue, outline_of(blue), c.pixel)
    c.rect((8, 3.5, 23, 12), rgb("#C8D0DC"))
    c.rect((18, 5, 21, 10.5), blue)
    c.rect((7, 17, 25, 28.5), WHITE)
    c.line([(9.5, 21), (22.5, 21)], rgb("#6C90D8"), c.pixel, caps=False)
    c.line([(9.5, 25), (22.5, 25)], rgb("#6C90D8"), c.pixel, caps=False)


def lightning(c):
    yellow = rgb("#F8C820")
    c.polygon([(18, 2), (6, 18), (14.5, 18), (11, 30), (26, 12), (17, 12), (22, 2)],
              yellow, outline_of(yellow), c.pixel)


def database(c):
    body = rgb("#2E8AA8")
    for y in (22, 14):
        c.rect((5, y, 27, y + 6), shade(body, 0.85))
        c.ellipse((5, y + 3, 27, y + 9), shade(body, 0.85), outline_of(body), c.pixel)
        c.rect((5.5, y + 1, 26.5, y + 5.5), shade(body, 0.85))
        c.line([(5, y + 1), (5, y + 6)], outline_of(body), c.pixel, caps=False)
        c.line([(27, y + 1), (27, y + 6)], outline_of(body), c.pixel, caps=False)
    c.rect((5, 7, 27, 14), body)
    c.line([(5, 7), (5, 15)], outline_of(body), c.pixel, caps=False)
    c.line([(27, 7), (27, 15)], outline_of(body), c.pixel, caps=False)
    c.ellipse((5, 3, 27, 11), shade(body, 1.5), outline_of(body), c.pixel)
    c.ellipse((19, 17.5, 22, 19.5), rgb("#F4D040"))
    c.ellipse((19, 25.5, 22, 27.5), rgb("#60E070"))


def clapper(c):
    board = rgb("#30303A")
    c.rect((4, 12, 28, 29), board, shade(board, 0.5), c.pixel)
    c.polygon([(3, 6), (27, 1.5), (28, 6.5), (4, 11)], WHITE, board, c.pixel)
    for x in (8, 14, 20):
        c.polygon([(x, 5), (x + 3, 4.4), (x + 1.5, 9.5), (x - 1.5, 10)], board)
    c.line([(7, 18), (25, 18)], WHITE, c.pixel, caps=False)
    c.line([(7, 23), (20, 23)], WHITE, c.pixel, caps=False)


def card_index(c):
    """Module 1: the product's record cards, drawn to sit on a black panel."""
    for i, colour in enumerate(("#F0D048", "#60C0F0", "#F4F4F4")):
        x, y = 4 + i * 3, 4 + i * 3.5
        c.rrect((x, y, x + 21, y + 15), 1.5, rgb(colour), shade(rgb(colour), 0.5), c.pixel)
    for y in (18.5, 22, 25.5):
        c.line([(13.5, y), (27.5, y)], rgb("#5070A0"), c.pixel, caps=False)
    c.rect((13.5, 13.5, 18.5, 16.5), rgb("#D03030"))


def report(c):
    """Module 2: printed reports."""
    c.polygon([(6, 2), (21, 2), (26, 7), (26, 30), (6, 30)], WHITE, rgb("#8090B0"), c.pixel)
    c.polygon([(21, 2), (21, 7), (26, 7)], rgb("#C8D0E0"))
    for i, colour in enumerate(("#30A050", "#2F78D0", "#E08020")):
        x, top = 9 + i * 5, (20, 14, 17)[i]
        c.rect((x, top, x + 3.5, 26), rgb(colour))
    for y in (7, 10):
        c.line([(9, y), (18, y)], rgb("#8090B0"), c.pixel, caps=False)


def shield(c):
    """Module 3: safe-keeping of the data."""
    blue = rgb("#2A68D0")
    outline = bezier((16, 2), (20, 4.5), (24, 5), (28, 5)) + bezier((28, 5), (28, 19), (23, 26), (16, 30))
    outline += bezier((16, 30), (9, 26), (4, 19), (4, 5)) + bezier((4, 5), (8, 5), (12, 4.5), (16, 2))
    c.polygon(outline, blue, shade(blue, 1.6), c.pixel)
    c.line([(10, 16), (14.5, 21), (23, 10.5)], WHITE, 2.6 * c.pixel)


def key(c):
    """Module 4: the product's registration key."""
    gold = rgb("#F0C030")
    c.line([(14, 16), (29, 16)], gold, 3.4 * c.pixel / 2, caps=False)
    c.rect((22, 16, 25, 23), gold)
    c.rect((26.5, 16, 29.5, 21), gold)
    c.ellipse((2, 8, 18, 24), gold)
    c.ellipse((6, 12.5, 11, 19.5), CLEAR)


CATALOGUE = [clock, calendar, calculator, notepad, globe, envelope, music_note, camera, palette,
             padlock, bar_chart, folder, magnifier, gear, book, telephone, coins, house, light_bulb]
IMAGE_LIST = CATALOGUE + [star, heart, flag, floppy, lightning]
CATALOGUE_SIZES = {3: 40, 7: 30}


def icon(drawing, pixels, ground=CLEAR):
    c = Canvas((pixels, pixels), design=(32, 32), ground=ground)
    drawing(c)
    return c.smooth()


def list_icon(drawing):
    c = Canvas((16, 16), design=(32, 32))
    drawing(c)
    return hard_alpha(c.smooth(), LIST_GROUND).convert("RGB")


# --- output ---------------------------------------------------------------------------------

def pictures():
    """Every picture file, by its path below resources/pictures."""
    mask = banner_mask()
    files = {
        "alarm/app_icon.png": app_icon(),
        "alarm/logo.bmp": alarm_logo(),
        "alarm/banner_black.png": banner(mask, rgb("#040404"), 0),
        "alarm/banner_red.png": banner(mask, rgb("#FF0404"), 1),
        "info/window_icon.png": window_icon(),
        "info/guide.bmp": guide_portrait(),
        "info/author1.bmp": first_author_portrait(),
        "info/author2.jpg": second_author_portrait(),
        "info/lettering_normal.png": lettering(rgb("#1840D0"), rgb("#D01818")),
        "info/lettering_hover.png": lettering(rgb("#D01818"), rgb("#1840D0")),
        "info/logo.bmp": info_logo(),
        "info/image200.png": icon(clapper, 32),
        "info/product2_icon.png": icon(database, 32),
        "info/module1.png": icon(card_index, 40, ground=BLACK).convert("RGB"),
        "info/module2.png": icon(report, 32),
        "info/module3.png": icon(shield, 32),
        "info/module4.png": icon(key, 16),
    }
    for number, frame in enumerate(emblem_frames(), 1):
        files[f"info/emblem_{number:02}.png"] = frame
    for number, drawing in enumerate(CATALOGUE, 1):
        files[f"info/catalogue/entry_{number:02}.png"] = icon(drawing, CATALOGUE_SIZES.get(number, 32))
    for number, drawing in enumerate(IMAGE_LIST, 1):
        files[f"info/imagelist/{number:02}.bmp"] = list_icon(drawing)
    return files


def save(image, path):
    path.parent.mkdir(parents=True, exist_ok=True)
    if path.suffix == ".svg":
        path.write_text(image)
    elif path.suffix == ".jpg":
        image.save(path, "JPEG", quality=92, subsampling=0)
    elif path.suffix == ".bmp":
        image.save(path, "BMP")
    else:
        image.save(path, "PNG")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = pathlib.Path(__file__).resolve().parent
    parser.add_argument("--out", type=pathlib.Path, default=here / "pictures")
    parser.add_argument("--icons-out", type=pathlib.Path, default=here / "desktop" / "icons")
    args = parser.parse_args()
    for relative, image in pictures().items():
        save(image, args.out / relative)
    for name, image in theme_icons().items():
        save(image, args.icons_out / name)


if __name__ == "__main__":
    main()
