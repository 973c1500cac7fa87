"""The in-game bars' pictures: the top bar with its score and task plates, the star progress bar and its marks,
the flying star and its bursts; the bottom bar's round buttons, the stock badge and the pet-skill gauge. Navy
plates with the dialogs' glossy blue rims and gold for everything earned, like the bubbles' highlights."""
import math

from ..lib import draw as d
from . import bubble_art as b
from . import dialog_art as da

GOLD = d.hex_rgb("#ffc61a")
GOLD_DEEP = d.hex_rgb("#e07a10")
PLATE = d.hex_rgb("#0f2347")
STAR_OFF = d.hex_rgb("#5b6f99")


def top_bar(w, h):
    def paint(ctx):
        ctx.rectangle(0, 0, w, h)
        ctx.set_source(d.linear(0, 0, 0, h, (0, d.hex_rgb("#2d5a9e")), (0.8, d.hex_rgb("#1c3a70")),
                                (1, d.hex_rgb("#152c57"))))
        ctx.fill()
        ctx.rectangle(0, h - 7, w, 7)
        ctx.set_source(d.linear(0, h - 7, 0, h, (0, da.FRAME_LIGHT), (1, da.FRAME_DEEP)))
        ctx.fill()
        ctx.rectangle(0, 0, w, h * 0.45)
        ctx.set_source(d.linear(0, 0, 0, h * 0.45, (0, d.WHITE, 0.18), (1, d.WHITE, 0)))
        ctx.fill()
    return d.render(w, h, paint)


def plate(w, h):
    """A dark rounded plate for a number, with a thin bright rim."""
    def paint(ctx):
        r = h / 2 - 2
        d.rounded_rect(ctx, 2, 2, w - 4, h - 4, r)
        ctx.set_source(d.linear(0, 0, 0, h, (0, d.darker(PLATE, 0.2)), (1, d.lighter(PLATE, 0.12))))
        ctx.fill_preserve()
        d.set_rgba(ctx, da.FRAME_LIGHT, 0.9)
        ctx.set_line_width(2.5)
        ctx.stroke()
        ctx.save()
        d.rounded_rect(ctx, 2, 2, w - 4, h - 4, r)
        ctx.clip()
        ctx.set_source(d.linear(0, 2, 0, 14, (0, d.BLACK, 0.4), (1, d.BLACK, 0)))
        ctx.paint()
        ctx.restore()
    return d.render(w, h, paint)


def progress_frame(w, h):
    return plate(w, h)


def progress_fill(w, h):
    def paint(ctx):
        d.rounded_rect(ctx, 0, 0, w, h, h / 2)
        ctx.set_source(d.linear(0, 0, 0, h, (0, d.lighter(GOLD, 0.5)), (0.5, GOLD), (1, GOLD_DEEP)))
        ctx.fill()
        d.rounded_rect(ctx, 3, 2, w - 6, h * 0.38, h * 0.2)
        d.set_rgba(ctx, d.WHITE, 0.5)
        ctx.fill()
    return d.render(w, h, paint)


def divider(w, h):
    def paint(ctx):
        ctx.rectangle(w / 2 - 1, 0, 2, h)
        d.set_rgba(ctx, d.WHITE, 0.55)
        ctx.fill()
    return d.render(w, h, paint)


def star(size, lit, glow=False):
    def paint(ctx):
        c = size / 2
        if glow:
            d.glow(ctx, c, c, c, d.hex_rgb("#fff3a0"), 0.7)
        r = size * (0.36 if glow else 0.46)
        d.round_star(ctx, c, c + size * 0.02, r, r * 0.5)
        if lit:
            ctx.set_source(d.radial(c - r * 0.3, c - r * 0.4, 0, c, c, r,
                                    (0, d.lighter(GOLD, 0.7)), (0.55, GOLD), (1, GOLD_DEEP)))
        else:
            ctx.set_source(d.linear(0, c - r, 0, c + r, (0, STAR_OFF), (1, d.darker(STAR_OFF, 0.35))))
        ctx.fill_preserve()
        d.set_rgba(ctx, d.darker(GOLD_DEEP, 0.5) if lit else d.darker(STAR_OFF, 0.6))
        ctx.set_line_width(max(2.0, size / 16))
        ctx.stroke()
        if lit:
            d.ellipse(ctx, c - r * 0.22, c - r * 0.32, r * 0.22, r * 0.12, -0.5)
            d.set_rgba(ctx, d.WHITE, 0.85)
            ctx.fill()
    return d.render(size, size, paint)


def shine(size, i, frames):
    """A glint at the bar's growing end: a short bright cross that swells and fades."""
    t = i / frames
    def paint(ctx):
        c = size / 2
        s = 0.4 + 0.6 * math.sin(math.pi * t)
        d.glow(ctx, c, c, c * s, d.WHITE, 0.8)
        for a in (0, math.pi / 2):
            ctx.save()
            ctx.translate(c, c)
            ctx.rotate(a + t * 0.6)
            d.ellipse(ctx, 0, 0, c * 0.9 * s, 2.2)
            d.set_rgba(ctx, d.WHITE, 0.9)
            ctx.fill()
            ctx.restore()
    return d.render(size, size, paint)


def star_burst(size, i, frames, rays=10):
    """Sparks flying out of a point, frame i of frames (the star leaving the board and arriving on the bar)."""
    t = (i + 1) / frames
    def paint(ctx):
        c = size / 2
        d.glow(ctx, c, c, c * (0.3 + 0.6 * t), GOLD, 0.6 * (1 - t))
        for k in range(rays):
            a = k * 2 * math.pi / rays + 0.3
            r0, r1 = c * 0.2 + c * 0.6 * t, c * 0.35 + c * 0.62 * t
            ctx.move_to(c + r0 * math.cos(a), c + r0 * math.sin(a))
            ctx.line_to(c + r1 * math.cos(a), c + r1 * math.sin(a))
        d.set_rgba(ctx, d.lighter(GOLD, 0.6), 1 - t * 0.8)
        ctx.set_line_width(4 * (1 - t) + 1)
        ctx.set_line_cap(1)
        ctx.stroke()
    return d.render(size, size, paint)


def mode_icon(kind, size=52):
    """The level's kind on the top bar: 1 roof stars, 2 save the animals, 3 the monkey's wheel."""
    from . import card_art
    def paint(ctx):
        c = size / 2
        d.circle(ctx, c, c, c - 3)
        ctx.set_source(d.linear(0, 0, 0, size, (0, da.FRAME_LIGHT), (1, da.FRAME_DEEP)))
        ctx.fill_preserve()
        d.set_rgba(ctx, da.FRAME_INK)
        ctx.set_line_width(2.5)
        ctx.stroke()
        if kind == 1:
            d.round_star(ctx, c, c + 1, c * 0.62, c * 0.3)
            d.fill_outlined(ctx, GOLD, 2)
        elif kind == 2:
            card_art.draw_animal(ctx, "tuzi", c, c, size * 0.72)
        else:
            for k in range(8):
                a = k * math.pi / 4
                b.glossy_bubble(ctx, c + c * 0.55 * math.cos(a), c + c * 0.55 * math.sin(a), size * 0.11,
                                b.COLOURS[b.COLOUR_ORDER[k % 5]])
            card_art.draw_animal(ctx, "houzi", c, c, size * 0.42)
    return d.render(size, size, paint)


def round_button(size, light=True):
    """A round glossy plate for the left column's buttons."""
    def paint(ctx):
        c = size / 2
        d.circle(ctx, c, c + 3, c - 3)
        d.set_rgba(ctx, d.BLACK, 0.35)
        ctx.fill()
        colour = d.hex_rgb("#3f86e8") if light else d.hex_rgb("#e8823f")
        b.bubble_body(ctx, c, c, c - 4, colour)
        d.circle(ctx, c, c, c * 0.7)
        d.set_rgba(ctx, PLATE, 0.55)
        ctx.fill()
        b.highlight(ctx, c, c, c - 4, 0.8)
        d.circle(ctx, c, c, c - 4)
        d.set_rgba(ctx, d.WHITE, 0.85)
        ctx.set_line_width(2.5)
        ctx.stroke()
    return d.render(size, size, paint)


def pause_icon(size):
    def paint(ctx):
        for x in (size * 0.3, size * 0.58):
            d.rounded_rect(ctx, x, size * 0.22, size * 0.14, size * 0.56, size * 0.06)
            d.fill_outlined(ctx, d.WHITE, 2)
    return d.render(size, size, paint)


def badge(size):
    def paint(ctx):
        c = size / 2
        b.glossy_bubble(ctx, c, c, c - 3, b.COLOURS["red"])
        d.circle(ctx, c, c, c - 3)
        d.set_rgba(ctx, d.WHITE)
        ctx.set_line_width(2.5)
        ctx.stroke()
    return d.render(size, size, paint)


def gauge(size):
    """The pet-skill gauge: a glowing gold ring round the skill button that the radial progress reveals."""
    def paint(ctx):
        c = size / 2
        ctx.set_fill_rule(1)  # even-odd: the ring without its middle
        d.circle(ctx, c, c, c - 2)
        d.circle(ctx, c, c, c - 13)
        ctx.set_source(d.radial(c, c, c - 13, c, c, c - 2, (0, GOLD_DEEP), (0.45, d.lighter(GOLD, 0.5)),
                                (1, GOLD_DEEP)))
        ctx.fill()
    return d.render(size, size, paint)
