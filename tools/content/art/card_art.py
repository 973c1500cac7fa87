"""Animal cards: the card behind, its gloss, and five friendly flat animal faces (mole, rabbit, bear,
manta, monkey) that stay readable at 40 px."""
import math

from ..lib import draw as d
from ..lib.draw import INK
from .bubble_art import C, SIZE

CHEEK = d.hex_rgb("#ff8fa8")


def card_shape(ctx):
    d.rounded_rect(ctx, 5, 5, SIZE - 10, SIZE - 10, 11)


def card_bg_frame():
    def paint(ctx):
        gold, gold_deep = d.hex_rgb("#ffd04a"), d.hex_rgb("#c07a12")
        d.rounded_rect(ctx, 5, 6.5, SIZE - 10, SIZE - 10, 11)
        d.set_rgba(ctx, d.hex_rgb("#5a3208"), 0.45)
        ctx.fill()
        card_shape(ctx)
        ctx.set_source(d.linear(5, 5, SIZE - 5, SIZE - 5, (0, d.lighter(gold, 0.55)), (0.45, gold), (1, gold_deep)))
        ctx.fill()
        d.rounded_rect(ctx, 8.5, 8.5, SIZE - 17, SIZE - 17, 8)
        ctx.set_source(d.radial(C, C - 4, 2, C, C, 26, (0, d.hex_rgb("#fffbea")), (0.6, d.hex_rgb("#ffe9b0")), (1, d.hex_rgb("#ffc96a"))))
        ctx.fill_preserve()
        ctx.save()
        ctx.clip()
        d.sunburst(ctx, C, C, 40, 12, 0.12)  # a faint sunburst behind the animal
        d.set_rgba(ctx, d.WHITE, 0.35)
        ctx.fill()
        ctx.restore()
        card_shape(ctx)
        d.set_rgba(ctx, d.darker(gold_deep, 0.35), 0.9)
        ctx.set_line_width(1.2)
        ctx.stroke()
    return d.render(SIZE, SIZE, paint)


def card_gloss_frame():
    def paint(ctx):
        ctx.save()
        card_shape(ctx)
        ctx.clip()
        ctx.move_to(0, 0)
        ctx.line_to(SIZE * 0.78, 0)
        ctx.curve_to(SIZE * 0.55, SIZE * 0.25, SIZE * 0.3, SIZE * 0.4, 0, SIZE * 0.5)
        ctx.close_path()
        ctx.set_source(d.linear(0, 0, SIZE * 0.45, SIZE * 0.45, (0, d.WHITE, 0.6), (1, d.WHITE, 0.05)))
        ctx.fill()
        ctx.restore()
        d.rounded_rect(ctx, 6.5, 6.5, SIZE - 13, SIZE - 13, 9.5)
        ctx.set_source(d.linear(0, 6, 0, SIZE - 6, (0, d.WHITE, 0.85), (0.5, d.WHITE, 0.15), (1, d.WHITE, 0.35)))
        ctx.set_line_width(1.1)
        ctx.stroke()
        d.star(ctx, SIZE - 13, 13, 4.5, 1.2, 4, 0)
        d.set_rgba(ctx, d.WHITE, 0.95)
        ctx.fill()
    return d.render(SIZE, SIZE, paint)


# ---- animals, drawn in a 100 x 100 unit box around (0, 0) ----

def _fill(ctx, colour, line=3.2):
    d.fill_outlined(ctx, colour, line)


def _shaded(cx, cy, r, colour):
    return d.radial(cx - 0.35 * r, cy - 0.45 * r, 0, cx, cy, r * 1.1,
                    (0, d.lighter(colour, 0.35)), (0.6, colour), (1, d.darker(colour, 0.18)))


def _eyes(ctx, x, y, rx=4.6, ry=5.6):
    for sx in (-x, x):
        d.ellipse(ctx, sx, y, rx, ry)
        d.set_rgba(ctx, INK)
        ctx.fill()
        d.circle(ctx, sx + rx * 0.3, y - ry * 0.4, rx * 0.45)
        d.set_rgba(ctx, d.WHITE)
        ctx.fill()


def _cheeks(ctx, x, y, rx=6.5, ry=4.0):
    for sx in (-x, x):
        d.ellipse(ctx, sx, y, rx, ry)
        d.set_rgba(ctx, CHEEK, 0.6)
        ctx.fill()


def _smile(ctx, x, y, r, width=2.8):
    ctx.new_path()
    ctx.arc(x, y, r, math.radians(25), math.radians(155))
    ctx.set_line_cap(1)
    d.set_rgba(ctx, INK)
    ctx.set_line_width(width)
    ctx.stroke()


def _happy_eyes(ctx, x, y, r):
    ctx.set_line_cap(1)
    d.set_rgba(ctx, INK)
    ctx.set_line_width(3.2)
    for sx in (-x, x):
        ctx.new_path()
        ctx.arc(sx, y + r * 0.4, r, math.radians(200), math.radians(340))
        ctx.stroke()


def mole(ctx):
    fur = d.hex_rgb("#6e5e68")
    d.ellipse(ctx, 0, 4, 38, 36)
    _fill(ctx, _shaded(0, 4, 38, fur))
    d.ellipse(ctx, 0, 17, 21, 15)
    _fill(ctx, d.hex_rgb("#f3d5ba"), 2.4)
    d.rounded_rect(ctx, -5.5, 19, 11, 9, 2)
    _fill(ctx, d.WHITE, 2.0)
    ctx.move_to(0, 19)
    ctx.line_to(0, 28)
    ctx.stroke()
    d.ellipse(ctx, 0, 9, 12, 9)
    _fill(ctx, d.hex_rgb("#ff6f96"), 2.4)
    d.ellipse(ctx, -4, 6, 3.6, 2.2)
    d.set_rgba(ctx, d.WHITE, 0.9)
    ctx.fill()
    _happy_eyes(ctx, 15, -9, 5.5)
    _cheeks(ctx, 26, 6)
    for sx in (-24, 24):  # paws on the rim of its hole
        d.ellipse(ctx, sx, 35, 11, 7.5)
        _fill(ctx, d.hex_rgb("#f4b9a6"), 2.6)
        for k in (-4, 0, 4):
            ctx.move_to(sx + k, 30)
            ctx.line_to(sx + k, 34)
        ctx.set_line_width(1.8)
        ctx.stroke()


def rabbit(ctx):
    fur, inner = d.hex_rgb("#f7f5fa"), d.hex_rgb("#ffb3c8")
    for sx, a in ((-14, -0.16), (14, 0.16)):
        d.ellipse(ctx, sx, -30, 10, 26, a)
        _fill(ctx, fur)
        d.ellipse(ctx, sx, -28, 5, 18, a)
        d.set_rgba(ctx, inner)
        ctx.fill()
    d.ellipse(ctx, 0, 14, 35, 30)
    _fill(ctx, d.radial(-10, 2, 0, 0, 14, 38, (0, d.WHITE), (0.7, fur), (1, d.hex_rgb("#dcd6e6"))))
    _eyes(ctx, 13, 8)
    _cheeks(ctx, 23, 20)
    d.heart(ctx, 0, 18.5, 4.2)
    d.set_rgba(ctx, d.hex_rgb("#ff6f96"))
    ctx.fill()
    ctx.new_path()
    ctx.arc(-4, 24, 4, math.radians(10), math.radians(170))
    ctx.new_sub_path()
    ctx.arc(4, 24, 4, math.radians(10), math.radians(170))
    d.set_rgba(ctx, INK)
    ctx.set_line_width(2.4)
    ctx.set_line_cap(1)
    ctx.stroke()


def bear(ctx):
    fur, tan = d.hex_rgb("#b9773f"), d.hex_rgb("#f1cf9c")
    for sx in (-28, 28):
        d.circle(ctx, sx, -26, 13)
        _fill(ctx, fur)
        d.circle(ctx, sx, -25, 6.5)
        d.set_rgba(ctx, tan)
        ctx.fill()
    d.ellipse(ctx, 0, 4, 39, 35)
    _fill(ctx, _shaded(0, 4, 39, fur))
    d.ellipse(ctx, 0, 16, 17, 13)
    _fill(ctx, tan, 2.4)
    d.ellipse(ctx, 0, 10, 7.5, 5.5)
    d.set_rgba(ctx, INK)
    ctx.fill()
    d.ellipse(ctx, -2, 8.5, 2.5, 1.5)
    d.set_rgba(ctx, d.WHITE, 0.8)
    ctx.fill()
    _smile(ctx, 0, 13, 7, 2.6)
    _eyes(ctx, 16, -4)
    _cheeks(ctx, 27, 10)


def manta(ctx):
    top, deep = d.hex_rgb("#4d8ee6"), d.hex_rgb("#2a5cb2")
    ctx.move_to(0, 30)
    ctx.line_to(5, 46)
    ctx.set_line_cap(1)
    d.set_rgba(ctx, INK)
    ctx.set_line_width(4.5)
    ctx.stroke()
    ctx.move_to(0, 30)
    ctx.line_to(5, 46)
    d.set_rgba(ctx, deep)
    ctx.set_line_width(2.0)
    ctx.stroke()
    # wings spread left and right
    ctx.move_to(0, -24)
    ctx.curve_to(18, -24, 36, -12, 48, 8)
    ctx.curve_to(36, 14, 18, 22, 0, 32)
    ctx.curve_to(-18, 22, -36, 14, -48, 8)
    ctx.curve_to(-36, -12, -18, -24, 0, -24)
    ctx.close_path()
    _fill(ctx, d.linear(0, -24, 0, 32, (0, d.lighter(top, 0.3)), (0.6, top), (1, deep)))
    for sx in (-1, 1):  # the little horns in front
        ctx.move_to(sx * 6, -22)
        ctx.curve_to(sx * 6, -32, sx * 14, -36, sx * 18, -30)
        ctx.curve_to(sx * 14, -28, sx * 12, -24, sx * 13, -19)
        ctx.close_path()
        _fill(ctx, top, 2.6)
    d.ellipse(ctx, 0, 6, 21, 15)
    _fill(ctx, d.hex_rgb("#d4ecff"), 2.4)
    for x, y in ((-32, 2), (-26, 12), (32, 2), (26, 12)):
        d.circle(ctx, x, y, 2.2)
        d.set_rgba(ctx, d.WHITE, 0.85)
        ctx.fill()
    _eyes(ctx, 10, 2, 4.2, 5.2)
    _smile(ctx, 0, 8, 6, 2.4)
    _cheeks(ctx, 17, 11, 4.5, 3)


def monkey(ctx):
    fur, skin = d.hex_rgb("#a5622f"), d.hex_rgb("#f5d3a6")
    for sx in (-36, 36):
        d.circle(ctx, sx, 2, 12)
        _fill(ctx, fur)
        d.circle(ctx, sx, 2, 6.5)
        d.set_rgba(ctx, skin)
        ctx.fill()
    ctx.move_to(-6, -30)
    ctx.curve_to(-6, -40, 2, -44, 6, -40)
    ctx.curve_to(2, -38, 2, -34, 6, -31)
    ctx.close_path()
    _fill(ctx, fur, 2.6)
    d.circle(ctx, 0, 2, 34)
    _fill(ctx, _shaded(0, 2, 34, fur))
    # outline every part of the face, then fill them again so only the outer edge stays drawn
    for stroke in (True, False):
        d.circle(ctx, -11, -3, 13)
        d.circle(ctx, 11, -3, 13)
        d.ellipse(ctx, 0, 15, 22, 15)
        if stroke:
            d.set_rgba(ctx, INK)
            ctx.set_line_width(4.8)
            ctx.stroke()
        else:
            d.set_rgba(ctx, skin)
            ctx.fill()
    _eyes(ctx, 11, -3)
    for sx in (-3.5, 3.5):
        d.circle(ctx, sx, 10, 1.8)
        d.set_rgba(ctx, INK)
        ctx.fill()
    _smile(ctx, 0, 12, 9, 2.6)
    _cheeks(ctx, 21, 12, 5, 3)


ANIMALS = {"dishu": mole, "tuzi": rabbit, "xiong": bear, "manyu": manta, "houzi": monkey}


def draw_animal(ctx, name, cx, cy, size):
    """One animal fitted to a size x size box around (cx, cy)."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(size / 100.0, size / 100.0)
    ctx.set_line_join(1)
    ANIMALS[name](ctx)
    ctx.restore()


def animal_frame(name):
    return d.render(SIZE, SIZE, lambda ctx: draw_animal(ctx, name, C, C + 1, 42))
