"""The bucket area's pictures: the row of five candy jars (back and front layers), the splash of a bubble
dropping into a jar, the fizz of a jar in fever, the fever flames and the burst of a creature being hit.

The jars are drawn in the bucket outline's own units (the game lays the picture out at 290 picture pixels
per 605 units of the row), y up from the row's bottom; the picture's lower left corner is the outline's (0, 0)."""
import math

from . import bubble_art as b
from ..lib import draw as d
from ..lib.draw import INK

# The tops of the six jar dividers, as the game's physics places them.
DIVIDERS = [(30, 141), (158, 132), (267, 124), (379, 124), (504, 132), (635, 144)]
UNITS_PER_PIXEL = 605.0 / 290.0
JAR_SIZE = (322, 80)
ROW_BOTTOM = 23.0        # the bucket row's origin in the outline
FLOOR_TOP = ROW_BOTTOM + 50.0
RIM = 19.0               # the divider posts, a third of a bubble wide

# Outer jars, the 500 jars and the 1000 jar in the middle.
JAR_COLOURS = [d.hex_rgb("#5fd07a"), d.hex_rgb("#41a9f5"), d.hex_rgb("#ffb22e"), d.hex_rgb("#41a9f5"),
               d.hex_rgb("#5fd07a")]
POST = d.hex_rgb("#ff7fa8")


def _bucket_top(i):
    return DIVIDERS[i][1] if i < 3 else DIVIDERS[i + 1][1]


def _jar_canvas(draw_fn):
    w, h = JAR_SIZE

    def draw(ctx):
        ctx.translate(0, h)
        ctx.scale(1 / UNITS_PER_PIXEL, -1 / UNITS_PER_PIXEL)
        ctx.set_line_join(1)
        ctx.set_line_cap(1)
        draw_fn(ctx)

    return d.render(w, h, draw)


def _jar_path(ctx, i, inset=0.0):
    x0 = DIVIDERS[i][0] + RIM / 2 + inset
    x1 = DIVIDERS[i + 1][0] - RIM / 2 - inset
    top = _bucket_top(i) + 6 - inset
    bottom = 4 + inset
    r = 16
    ctx.new_path()
    ctx.move_to(x0, top)
    ctx.line_to(x0, bottom + r)
    ctx.curve_to(x0, bottom, x0, bottom, x0 + r, bottom)
    ctx.line_to(x1 - r, bottom)
    ctx.curve_to(x1, bottom, x1, bottom, x1, bottom + r)
    ctx.line_to(x1, top)
    ctx.close_path()
    return x0, x1, top, bottom


def back_jars():
    """The inside of the jars: tinted glass with a darker back wall and the opening's far rim."""
    def draw(ctx):
        for i, colour in enumerate(JAR_COLOURS):
            x0, x1, top, bottom = _jar_path(ctx, i)
            ctx.set_source(d.linear(0, bottom, 0, top, (0, d.darker(colour, 0.35), 0.95),
                                    (0.55, colour, 0.55), (1, d.lighter(colour, 0.4), 0.35)))
            ctx.fill()
            d.ellipse(ctx, (x0 + x1) / 2, top, (x1 - x0) / 2, 7)
            d.set_rgba(ctx, d.darker(colour, 0.45), 0.8)
            ctx.fill()
    return _jar_canvas(draw)


def front_jars():
    """The glass in front: edges, shine, the coloured label band and the posts between the jars."""
    def draw(ctx):
        for i, colour in enumerate(JAR_COLOURS):
            x0, x1, top, bottom = _jar_path(ctx, i)
            d.set_rgba(ctx, INK, 0.9)
            ctx.set_line_width(3.2)
            ctx.stroke()
            # the near rim of the opening
            ctx.new_path()
            ctx.move_to(x0, top)
            ctx.curve_to(x0 + 10, top - 10, x1 - 10, top - 10, x1, top)
            d.set_rgba(ctx, d.WHITE, 0.75)
            ctx.set_line_width(3)
            ctx.stroke()
            # shine down the left side
            ctx.new_path()
            ctx.move_to(x0 + 10, top - 14)
            ctx.line_to(x0 + 10, FLOOR_TOP + 22)
            d.set_rgba(ctx, d.WHITE, 0.55)
            ctx.set_line_width(6)
            ctx.stroke()
            # the label band the bubbles drop behind
            band_bottom, band_top = FLOOR_TOP - 26, FLOOR_TOP + 8
            d.rounded_rect(ctx, x0 + 5, band_bottom, x1 - x0 - 10, band_top - band_bottom, 9)
            ctx.set_source(d.linear(0, band_bottom, 0, band_top, (0, d.darker(colour, 0.25)),
                                    (1, d.lighter(colour, 0.25))))
            ctx.fill_preserve()
            d.set_rgba(ctx, INK)
            ctx.set_line_width(2.6)
            ctx.stroke()
            for k in range(3):
                d.circle(ctx, (x0 + x1) / 2 + (k - 1) * 18, (band_bottom + band_top) / 2, 4)
                d.set_rgba(ctx, d.WHITE, 0.8)
                ctx.fill()
        # the posts on every divider, with their round tops
        for i, (x, _) in enumerate(DIVIDERS):
            # as the physics builds them: the outer jars and the middle one carry the posts at their sides
            height = _bucket_top(i // 2 * 2)
            ctx.new_path()
            d.rounded_rect(ctx, x - RIM / 2, ROW_BOTTOM - 20, RIM, height - ROW_BOTTOM + 20, RIM / 2)
            ctx.set_source(d.linear(x - RIM / 2, 0, x + RIM / 2, 0, (0, d.lighter(POST, 0.35)), (0.6, POST),
                                    (1, d.darker(POST, 0.2))))
            ctx.fill_preserve()
            d.set_rgba(ctx, INK)
            ctx.set_line_width(2.6)
            ctx.stroke()
            for k in range(int(height // 24)):
                y = 10 + k * 24
                ctx.new_path()
                ctx.move_to(x - RIM / 2 + 1, y)
                ctx.line_to(x + RIM / 2 - 1, y + 9)
                d.set_rgba(ctx, d.WHITE, 0.6)
                ctx.set_line_width(4)
                ctx.stroke()
    return _jar_canvas(draw)


# ---- frame animations ----

DROP_FRAMES = 7
FIZZ_FRAMES = 7
FLAME_FRAMES = 10


def drop_frame(i):
    """A bubble lands in a jar: a ring and sparkles leap out of the opening and fade (frames 1..7)."""
    t = (i - 1) / (DROP_FRAMES - 1)
    w, h = 96, 72

    def draw(ctx):
        ctx.translate(w / 2, h)
        ctx.scale(1, -1)
        fade = 1 - t
        d.ellipse(ctx, 0, 6 + 10 * t, 14 + 30 * t, 5 + 8 * t)
        d.set_rgba(ctx, d.WHITE, 0.85 * fade)
        ctx.set_line_width(3 * fade + 0.5)
        ctx.stroke()
        for k in range(7):
            a = math.radians(30 + k * 20)
            reach = 8 + 46 * math.sin(t * math.pi * 0.8)
            x, y = math.cos(a) * reach, 4 + math.sin(a) * reach * 1.1
            d.round_star(ctx, x, y, 5.5 * (1 - 0.5 * t), 2.4 * (1 - 0.5 * t), 4)
            d.set_rgba(ctx, b.COLOURS[b.COLOUR_ORDER[k % 5]] if k % 2 else d.WHITE, fade)
            ctx.fill()
    return d.render(w, h, draw)


def fizz_frame(i):
    """A boiling jar: little bubbles rising out of the opening, looping (frames 1..7)."""
    w, h = 100, 80
    seeds = [(-30, 0.0, 5), (-12, 0.45, 4), (6, 0.2, 6), (24, 0.7, 4.5), (36, 0.35, 3.5), (-40, 0.8, 3.5)]

    def draw(ctx):
        ctx.translate(w / 2, h)
        ctx.scale(1, -1)
        for x, phase, r in seeds:
            p = ((i - 1) / FIZZ_FRAMES + phase) % 1.0
            y = 4 + p * (h - 16)
            cx = x + 4 * math.sin(p * math.pi * 3)
            alpha = min(1.0, 3 * (1 - p))
            d.circle(ctx, cx, y, r * (0.7 + 0.5 * p))
            ctx.set_source(d.radial(cx - r * 0.3, y + r * 0.3, 0, cx, y, r * 1.2, (0, d.WHITE, 0.9 * alpha),
                                    (0.7, d.hex_rgb("#bfe9ff"), 0.45 * alpha), (1, d.hex_rgb("#7cc8ff"), 0.8 * alpha)))
            ctx.fill()
    return d.render(w, h, draw)


def _tongue(ctx, base_w, height, sway, lean):
    ctx.new_path()
    ctx.move_to(-base_w / 2, 0)
    ctx.curve_to(-base_w / 2 - 4, height * 0.45, -base_w * 0.1 + sway, height * 0.7, lean, height)
    ctx.curve_to(base_w * 0.2 + sway, height * 0.65, base_w / 2 + 5, height * 0.4, base_w / 2, 0)
    ctx.close_path()


def flame_frame(i):
    """The fever flame licking up from its base, looping (frames 1..10); the base sits on the bottom edge. Tall,
    because the jars in front hide its lower half."""
    w, h = 56, 110
    a = (i - 1) / FLAME_FRAMES * 2 * math.pi

    def draw(ctx):
        ctx.translate(w / 2, h)
        ctx.scale(1, -1)
        layers = [(50, 100, d.hex_rgb("#ff3d17"), 0.92), (36, 80, d.hex_rgb("#ff8f1a"), 0.96),
                  (20, 52, d.hex_rgb("#ffe15c"), 1.0)]
        for k, (bw, ht, colour, alpha) in enumerate(layers):
            sway = 6 * math.sin(a + k)
            lean = 5 * math.sin(a * 2 + k * 0.7)
            _tongue(ctx, bw, ht * (0.9 + 0.1 * math.sin(a * 3 + k)), sway, lean)
            ctx.set_source(d.linear(0, 0, 0, ht, (0, colour, alpha), (0.7, colour, alpha * 0.95),
                                    (1, d.lighter(colour, 0.3), alpha * 0.8)))
            ctx.fill()
        for k in range(4):
            p = ((i - 1) / FLAME_FRAMES + k / 4) % 1.0
            d.circle(ctx, 9 * math.sin(a + k * 2), 40 + p * 66, 2.6 * (1 - p))
            d.set_rgba(ctx, d.hex_rgb("#ffd45c"), 1 - p)
            ctx.fill()
    return d.render(w, h, draw)


def hit_burst():
    """The flash of a creature being hit: a soft ring with four sparkles."""
    w = h = 64

    def draw(ctx):
        ctx.translate(w / 2, h / 2)
        d.glow(ctx, 0, 0, 30, d.WHITE, 0.7)
        d.circle(ctx, 0, 0, 22)
        d.set_rgba(ctx, d.WHITE, 0.9)
        ctx.set_line_width(3)
        ctx.stroke()
        for k in range(4):
            ang = math.radians(45 + 90 * k)
            d.round_star(ctx, 24 * math.cos(ang), 24 * math.sin(ang), 7, 2.5, 4)
            d.set_rgba(ctx, d.hex_rgb("#fff3a0"))
            ctx.fill()
    return d.render(w, h, draw)
