"""Pictures shared by the home screen and the world map: round icon buttons and their icons."""
import math

from ..lib import draw as d

INK = d.INK


def round_button(size, colour, icon):
    """A glossy round button of a colour with a white icon drawn by icon(ctx, cx, cy, s)."""
    base = d.hex_rgb(colour)

    def paint(ctx):
        c = size / 2
        r = size / 2 - 5
        d.circle(ctx, c, c + 3, r)
        d.set_rgba(ctx, d.BLACK, 0.3)
        ctx.fill()
        d.circle(ctx, c, c, r)
        d.fill_outlined(ctx, d.radial(c - r * 0.3, c - r * 0.35, 2, c, c, r, (0, d.lighter(base, 0.5)),
                                      (0.7, base), (1, d.darker(base, 0.3))), 3.0)
        d.ellipse(ctx, c - r * 0.15, c - r * 0.55, r * 0.55, r * 0.22, -0.2)
        d.set_rgba(ctx, d.WHITE, 0.35)
        ctx.fill()
        icon(ctx, c, c + 2, r * 0.9)
    return d.render(size, size, paint)


def _white(ctx, line=2.4):
    d.fill_outlined(ctx, d.WHITE, line)


def gear(ctx, cx, cy, s):
    teeth = 8
    for i in range(teeth * 2):
        a = i * math.pi / teeth
        rr = s * (0.62 if i % 2 == 0 else 0.48)
        ctx.line_to(cx + rr * math.cos(a), cy + rr * math.sin(a))
    ctx.close_path()
    _white(ctx)
    d.circle(ctx, cx, cy, s * 0.2)
    d.set_rgba(ctx, INK)
    ctx.fill()


def cross(ctx, cx, cy, s):
    ctx.set_line_cap(1)
    for width, colour in ((s * 0.34, INK), (s * 0.22, d.WHITE)):
        ctx.move_to(cx - s * 0.4, cy - s * 0.4)
        ctx.line_to(cx + s * 0.4, cy + s * 0.4)
        ctx.move_to(cx + s * 0.4, cy - s * 0.4)
        ctx.line_to(cx - s * 0.4, cy + s * 0.4)
        d.set_rgba(ctx, colour)
        ctx.set_line_width(width)
        ctx.stroke()


def question(ctx, cx, cy, s):
    ctx.set_line_cap(1)
    for width, colour in ((s * 0.3, INK), (s * 0.18, d.WHITE)):
        ctx.new_path()
        ctx.arc(cx, cy - s * 0.2, s * 0.28, math.pi * 1.05, math.pi * 2.35)
        ctx.line_to(cx, cy + s * 0.2)
        d.set_rgba(ctx, colour)
        ctx.set_line_width(width)
        ctx.stroke()
    d.circle(ctx, cx, cy + s * 0.48, s * 0.11)
    _white(ctx, 2)


def info(ctx, cx, cy, s):
    d.rounded_rect(ctx, cx - s * 0.11, cy - s * 0.12, s * 0.22, s * 0.6, s * 0.08)
    _white(ctx)
    d.circle(ctx, cx, cy - s * 0.36, s * 0.13)
    _white(ctx)


def grid(ctx, cx, cy, s):
    for dx in (-1, 1):
        for dy in (-1, 1):
            d.rounded_rect(ctx, cx + dx * s * 0.24 - s * 0.19, cy + dy * s * 0.24 - s * 0.19, s * 0.38, s * 0.38, 4)
            _white(ctx)


def headset(ctx, cx, cy, s):
    ctx.new_path()
    ctx.arc(cx, cy, s * 0.42, math.pi, 2 * math.pi)
    for width, colour in ((s * 0.2, INK), (s * 0.1, d.WHITE)):
        d.set_rgba(ctx, colour)
        ctx.set_line_width(width)
        ctx.stroke_preserve()
    ctx.new_path()
    for dx in (-0.42, 0.42):
        d.rounded_rect(ctx, cx + dx * s - s * 0.13, cy - s * 0.08, s * 0.26, s * 0.42, 5)
        _white(ctx)


def dots(ctx, cx, cy, s):
    for dy in (-0.32, 0, 0.32):
        d.rounded_rect(ctx, cx - s * 0.42, cy + dy * s - s * 0.09, s * 0.84, s * 0.18, 4)
        _white(ctx)


def ticket(ctx, cx, cy, s):
    w, h = s * 1.0, s * 0.62
    d.rounded_rect(ctx, cx - w / 2, cy - h / 2, w, h, 6)
    _white(ctx)
    for dx in (-0.5, 0.5):
        d.circle(ctx, cx + dx * w, cy, s * 0.12)
        d.set_rgba(ctx, d.hex_rgb("#e8734a"))
        ctx.fill()
    d.star(ctx, cx, cy, s * 0.2, s * 0.09)
    d.set_rgba(ctx, d.hex_rgb("#f2a93b"))
    ctx.fill()


def gift(ctx, cx, cy, s, ribbon="#e2453c"):
    d.rounded_rect(ctx, cx - s * 0.45, cy - s * 0.1, s * 0.9, s * 0.55, 5)
    _white(ctx)
    d.rounded_rect(ctx, cx - s * 0.52, cy - s * 0.32, s * 1.04, s * 0.24, 5)
    _white(ctx)
    ctx.rectangle(cx - s * 0.08, cy - s * 0.32, s * 0.16, s * 0.77)
    d.set_rgba(ctx, d.hex_rgb(ribbon))
    ctx.fill()
    for dx in (-1, 1):
        d.ellipse(ctx, cx + dx * s * 0.2, cy - s * 0.45, s * 0.2, s * 0.12, dx * 0.5)
        d.fill_outlined(ctx, d.hex_rgb(ribbon), 2)


def crown(ctx, cx, cy, s):
    ctx.move_to(cx - s * 0.5, cy + s * 0.35)
    for x, y in ((-0.55, -0.3), (-0.25, 0.0), (0, -0.45), (0.25, 0.0), (0.55, -0.3), (0.5, 0.35)):
        ctx.line_to(cx + x * s, cy + y * s)
    ctx.close_path()
    d.fill_outlined(ctx, d.hex_rgb("#ffd447"), 2.4)
    for x in (-0.55, 0, 0.55):
        d.circle(ctx, cx + x * s, cy + (-0.45 if x == 0 else -0.3) * s, s * 0.09)
        d.fill_outlined(ctx, d.WHITE, 1.6)


def arrow_up(ctx, cx, cy, s):
    ctx.move_to(cx, cy - s * 0.55)
    for x, y in ((0.45, -0.05), (0.18, -0.05), (0.18, 0.5), (-0.18, 0.5), (-0.18, -0.05), (-0.45, -0.05)):
        ctx.line_to(cx + x * s, cy + y * s)
    ctx.close_path()
    _white(ctx)


def wheel(ctx, cx, cy, s):
    colours = ["#e2453c", "#ffd447", "#4fb6e8", "#7ad14f", "#b46fe0", "#ff9d3c"]
    for i, c in enumerate(colours):
        a0 = i * math.pi / 3
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, s * 0.55, a0, a0 + math.pi / 3)
        ctx.close_path()
        d.set_rgba(ctx, d.hex_rgb(c))
        ctx.fill()
    d.circle(ctx, cx, cy, s * 0.55)
    d.set_rgba(ctx, INK)
    ctx.set_line_width(3)
    ctx.stroke()
    d.circle(ctx, cx, cy, s * 0.12)
    _white(ctx, 2)


def cart(ctx, cx, cy, s):
    ctx.move_to(cx - s * 0.6, cy - s * 0.4)
    ctx.line_to(cx - s * 0.4, cy - s * 0.4)
    ctx.line_to(cx - s * 0.25, cy + s * 0.2)
    ctx.line_to(cx + s * 0.45, cy + s * 0.2)
    ctx.line_to(cx + s * 0.55, cy - s * 0.25)
    ctx.line_to(cx - s * 0.35, cy - s * 0.25)
    ctx.set_line_join(1)
    for width, colour in ((s * 0.22, INK), (s * 0.12, d.WHITE)):
        d.set_rgba(ctx, colour)
        ctx.set_line_width(width)
        ctx.stroke_preserve()
    ctx.new_path()
    for dx in (-0.15, 0.35):
        d.circle(ctx, cx + dx * s, cy + s * 0.42, s * 0.12)
        _white(ctx, 2)


def paw(ctx, cx, cy, s):
    d.ellipse(ctx, cx, cy + 0.2 * s, 0.34 * s, 0.27 * s)
    _white(ctx)
    for dx, dy in ((-0.36, -0.15), (-0.13, -0.4), (0.13, -0.4), (0.36, -0.15)):
        d.circle(ctx, cx + dx * s, cy + dy * s, 0.12 * s)
        _white(ctx, 2)


def red_dot(size):
    def paint(ctx):
        c = size / 2
        d.circle(ctx, c, c, c - 2)
        d.fill_outlined(ctx, d.radial(c - 3, c - 3, 1, c, c, c, (0, d.hex_rgb("#ff8a80")), (1, d.hex_rgb("#e0281e"))),
                        2.0)
    return d.render(size, size, paint)


def star_badge(size):
    def paint(ctx):
        c = size / 2
        d.round_star(ctx, c, c + 1, c - 2, (c - 2) * 0.48)
        d.fill_outlined(ctx, d.radial(c - 3, c - 4, 1, c, c, c, (0, d.hex_rgb("#fff3a8")), (1, d.hex_rgb("#f5a623"))),
                        2.0)
    return d.render(size, size, paint)
