"""Cairo drawing helpers: canvases, colours, gradients, common shapes and text from font outlines.

Text is drawn from the glyph outlines that fontTools reads, never through the system's font
lookup, so the pictures do not depend on which fonts a machine has configured.
"""
import colorsys
import math

import cairo
from fontTools.pens.basePen import BasePen
from fontTools.ttLib import TTFont

from .files import surface_to_image

COMFORTAA_BOLD = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"


def canvas(w, h):
    """A transparent ARGB32 surface and its context, with the best antialiasing."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    return surface, ctx


def render(w, h, draw):
    """Runs draw(ctx) on a new w x h canvas and returns the PIL RGBA image."""
    surface, ctx = canvas(w, h)
    draw(ctx)
    return surface_to_image(surface)


# ---- colours: tuples of floats 0..1 ----

def hex_rgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i : i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    """Linear mix of two colours, t = 0 gives a."""
    return tuple(x + (y - x) * t for x, y in zip(a, b))


WHITE = (1.0, 1.0, 1.0)
BLACK = (0.0, 0.0, 0.0)
INK = hex_rgb("#3b2314")  # the warm brown outline of the drawn figures, cards and props


def lighter(c, t):
    return mix(c, WHITE, t)


def darker(c, t):
    return mix(c, BLACK, t)


def hsv(h, s, v):
    return colorsys.hsv_to_rgb(h % 1.0, s, v)


def set_rgba(ctx, c, a=1.0):
    ctx.set_source_rgba(c[0], c[1], c[2], a)


def set_paint(ctx, paint):
    """Sets a colour tuple or a cairo pattern (gradient) as the source."""
    if isinstance(paint, tuple):
        set_rgba(ctx, paint)
    else:
        ctx.set_source(paint)


def fill_outlined(ctx, paint, line):
    """Fills the current path with paint (colour or pattern), then strokes it line wide in INK."""
    set_paint(ctx, paint)
    ctx.fill_preserve()
    set_rgba(ctx, INK)
    ctx.set_line_width(line)
    ctx.stroke()


def stops(gradient, *pairs):
    """Adds colour stops: each pair is (offset, colour) or (offset, colour, alpha)."""
    for p in pairs:
        off, c = p[0], p[1]
        a = p[2] if len(p) > 2 else 1.0
        gradient.add_color_stop_rgba(off, c[0], c[1], c[2], a)
    return gradient


def radial(cx0, cy0, r0, cx1, cy1, r1, *pairs):
    return stops(cairo.RadialGradient(cx0, cy0, r0, cx1, cy1, r1), *pairs)


def linear(x0, y0, x1, y1, *pairs):
    return stops(cairo.LinearGradient(x0, y0, x1, y1), *pairs)


# ---- shapes (they add a path; the caller fills or strokes) ----

def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry, angle=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.close_path()
    ctx.restore()


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def star(ctx, cx, cy, r_out, r_in, points=5, rotation=-math.pi / 2):
    ctx.new_sub_path()
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rotation + i * math.pi / points
        ctx.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def round_star(ctx, cx, cy, r_out, r_in, points=5, rotation=-math.pi / 2):
    """A star whose tips and notches are smoothed with curves (friendlier than sharp points)."""
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rotation + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    n = len(pts)
    mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2) for i in range(n)]
    ctx.new_sub_path()
    ctx.move_to(*mids[-1])
    for i in range(n):
        px, py = pts[i]
        mx, my = mids[i]
        ctx.curve_to(px, py, px, py, mx, my)
    ctx.close_path()


def heart(ctx, cx, cy, s):
    """A heart about 2s wide, centred on (cx, cy)."""
    ctx.new_sub_path()
    ctx.move_to(cx, cy + 0.95 * s)
    ctx.curve_to(cx - 0.35 * s, cy + 0.6 * s, cx - 1.05 * s, cy + 0.15 * s, cx - 1.0 * s, cy - 0.35 * s)
    ctx.curve_to(cx - 0.95 * s, cy - 0.95 * s, cx - 0.2 * s, cy - 1.05 * s, cx, cy - 0.5 * s)
    ctx.curve_to(cx + 0.2 * s, cy - 1.05 * s, cx + 0.95 * s, cy - 0.95 * s, cx + 1.0 * s, cy - 0.35 * s)
    ctx.curve_to(cx + 1.05 * s, cy + 0.15 * s, cx + 0.35 * s, cy + 0.6 * s, cx, cy + 0.95 * s)
    ctx.close_path()


def drop(ctx, cx, cy, s):
    """A water drop about 2s high, point up."""
    ctx.new_sub_path()
    ctx.move_to(cx, cy - 1.0 * s)
    ctx.curve_to(cx + 0.25 * s, cy - 0.55 * s, cx + 0.75 * s, cy - 0.1 * s, cx + 0.72 * s, cy + 0.35 * s)
    ctx.curve_to(cx + 0.7 * s, cy + 0.78 * s, cx + 0.35 * s, cy + 1.0 * s, cx, cy + 1.0 * s)
    ctx.curve_to(cx - 0.35 * s, cy + 1.0 * s, cx - 0.7 * s, cy + 0.78 * s, cx - 0.72 * s, cy + 0.35 * s)
    ctx.curve_to(cx - 0.75 * s, cy - 0.1 * s, cx - 0.25 * s, cy - 0.55 * s, cx, cy - 1.0 * s)
    ctx.close_path()


def leaf(ctx, cx, cy, s, angle=-math.pi / 4):
    """A leaf about 2s long along `angle` (the tip points that way)."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.new_sub_path()
    ctx.move_to(-1.0 * s, 0)
    ctx.curve_to(-0.5 * s, -0.75 * s, 0.5 * s, -0.7 * s, 1.0 * s, 0)
    ctx.curve_to(0.5 * s, 0.7 * s, -0.5 * s, 0.75 * s, -1.0 * s, 0)
    ctx.close_path()
    ctx.restore()


def bolt(ctx, cx, cy, s):
    """A lightning bolt about 2s high."""
    pts = [(0.25, -1.0), (-0.55, 0.12), (-0.05, 0.12), (-0.3, 1.0), (0.55, -0.18), (0.05, -0.18), (0.35, -1.0)]
    ctx.new_sub_path()
    for x, y in pts:
        ctx.line_to(cx + x * s, cy + y * s)
    ctx.close_path()


def hull_of_circles(ctx, centres, r, steps=96):
    """Path of the convex hull of equal circles (a rounded polygon through their centres)."""
    pts = []
    for cx, cy in centres:
        for i in range(steps):
            a = 2 * math.pi * i / steps
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    pts = sorted(set((round(x, 6), round(y, 6)) for x, y in pts))

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    hull = lower[:-1] + upper[:-1]
    ctx.new_sub_path()
    for x, y in hull:
        ctx.line_to(x, y)
    ctx.close_path()


# ---- text from font outlines ----

class _CairoPen(BasePen):
    def __init__(self, glyph_set, ctx):
        super().__init__(glyph_set)
        self.ctx = ctx

    def _moveTo(self, p):
        self.ctx.move_to(*p)

    def _lineTo(self, p):
        self.ctx.line_to(*p)

    def _curveToOne(self, p1, p2, p3):
        self.ctx.curve_to(p1[0], p1[1], p2[0], p2[1], p3[0], p3[1])

    def _closePath(self):
        self.ctx.close_path()


class OutlineFont:
    """A font file read with fontTools; adds glyph outlines of text to a cairo path."""

    _cache = {}

    def __init__(self, path, number=0):
        self.font = TTFont(path, fontNumber=number, lazy=True)
        self.glyphs = self.font.getGlyphSet()
        self.cmap = self.font.getBestCmap()
        self.upem = self.font["head"].unitsPerEm
        self.ascent = self.font["hhea"].ascent
        self.descent = -self.font["hhea"].descent
        os2 = self.font["OS/2"]
        self.cap_height = getattr(os2, "sCapHeight", 0) or int(self.ascent * 0.7)

    @classmethod
    def get(cls, path, number=0):
        key = (path, number)
        if key not in cls._cache:
            cls._cache[key] = cls(path, number)
        return cls._cache[key]

    def glyph_name(self, ch):
        name = self.cmap.get(ord(ch))
        if name is None:
            raise ValueError("font %s has no glyph for %r" % (self.font.reader.file.name, ch))
        return name

    def advance(self, ch, size):
        """Advance width of one character in pixels at `size` pixels per em."""
        return self.glyphs[self.glyph_name(ch)].width * size / self.upem

    def measure(self, text, size, tracking=0.0):
        return sum(self.advance(ch, size) for ch in text) + tracking * max(0, len(text) - 1)

    def char_path(self, ctx, ch, size, x, y):
        """Adds one character's outline with its baseline origin at (x, y) (cairo's y-down space)."""
        ctx.save()
        ctx.translate(x, y)
        s = size / self.upem
        ctx.scale(s, -s)
        self.glyphs[self.glyph_name(ch)].draw(_CairoPen(self.glyphs, ctx))
        ctx.restore()

    def text_path(self, ctx, text, size, x, y, tracking=0.0):
        """Adds the outlines of `text` starting at baseline point (x, y); returns the end x."""
        for ch in text:
            self.char_path(ctx, ch, size, x, y)
            x += self.advance(ch, size) + tracking
        return x


def sunburst(ctx, cx, cy, r, beams, half_width):
    """Adds `beams` thin wedges of length r round (cx, cy) to the path, each `half_width` radians either side."""
    for i in range(beams):
        a = math.radians(i * 360 / beams)
        ctx.move_to(cx, cy)
        ctx.line_to(cx + r * math.cos(a - half_width), cy + r * math.sin(a - half_width))
        ctx.line_to(cx + r * math.cos(a + half_width), cy + r * math.sin(a + half_width))
        ctx.close_path()


def glow(ctx, cx, cy, r, colour, alpha):
    """A soft round glow: colour at `alpha` in the centre fading out at radius r."""
    ctx.set_source(radial(cx, cy, 0, cx, cy, r, (0, colour, alpha), (0.5, colour, alpha * 0.45), (1, colour, 0)))
    circle(ctx, cx, cy, r)
    ctx.fill()
