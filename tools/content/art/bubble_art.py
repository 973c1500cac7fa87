"""Bubble pictures: the five colours, their symbols, the highlight and the special kinds.

All drawings take a centre and radius so the same look serves the 56 px sheet frames and the larger
bubbles of the loading screen.
"""
import math

import numpy as np
from PIL import Image

from ..lib import draw as d
from ..lib.files import image_to_surface

SIZE = 56          # a bubble's frame in the artwork
R = 27.5           # its radius: touching neighbours at the field's spacing
C = SIZE / 2

# Five colours with distinct lightness, so they part also without hue (darkest to lightest: red, blue,
# green, pink, orange: L* about 41, 54, 67, 75, 81); symbols on top help where that is not enough.
COLOURS = {
    "blue": d.hex_rgb("#2f80f0"),
    "green": d.hex_rgb("#3dbb3a"),
    "pink": d.hex_rgb("#ff94e6"),
    "red": d.hex_rgb("#c01e2c"),
    "orange": d.hex_rgb("#ffc024"),
}
COLOUR_ORDER = ["blue", "green", "pink", "red", "orange"]


def bubble_body(ctx, cx, cy, r, colour, rim=1.0):
    """A glossy ball: lit from the upper left, a soft darker rim, a little bounce light at the lower right."""
    light = d.lighter(colour, 0.55)
    deep = d.darker(colour, 0.45)
    ctx.save()
    d.circle(ctx, cx, cy, r)
    ctx.clip()
    ctx.set_source(d.radial(cx - 0.38 * r, cy - 0.42 * r, 0.0, cx, cy, r * 1.02,
                            (0.0, light), (0.32, d.lighter(colour, 0.18)), (0.62, colour),
                            (0.88, d.mix(colour, deep, 0.55)), (1.0, deep)))
    ctx.paint()
    # bounce light from below
    ctx.set_source(d.radial(cx + 0.3 * r, cy + 0.62 * r, 0, cx + 0.3 * r, cy + 0.62 * r, 0.62 * r,
                            (0, d.lighter(colour, 0.5), 0.55), (1, d.lighter(colour, 0.5), 0.0)))
    ctx.paint()
    # soft rim shade
    ctx.set_source(d.radial(cx, cy, 0.72 * r, cx, cy, r,
                            (0, deep, 0.0), (0.7, deep, 0.18 * rim), (1, deep, 0.5 * rim)))
    ctx.paint()
    ctx.restore()
    d.circle(ctx, cx, cy, r - 0.5)
    d.set_rgba(ctx, d.darker(colour, 0.6), 0.55 * rim)
    ctx.set_line_width(1.0)
    ctx.stroke()


def highlight(ctx, cx, cy, r, strength=1.0):
    """The white gloss laid over a bubble: a soft window reflection, a glint and a faint lower rim light."""
    ctx.save()
    ex, ey = cx - 0.34 * r, cy - 0.44 * r
    d.ellipse(ctx, ex, ey, 0.44 * r, 0.25 * r, -math.pi / 5.2)
    ctx.set_source(d.linear(ex, ey - 0.3 * r, ex + 0.05 * r, ey + 0.28 * r,
                            (0, d.WHITE, 0.92 * strength), (0.55, d.WHITE, 0.55 * strength), (1, d.WHITE, 0.08 * strength)))
    ctx.fill()
    d.circle(ctx, cx - 0.62 * r, cy - 0.06 * r, 0.085 * r)
    d.set_rgba(ctx, d.WHITE, 0.75 * strength)
    ctx.fill()
    ctx.set_line_cap(1)  # round
    ctx.set_line_width(0.09 * r)
    ctx.new_path()
    ctx.arc(cx, cy, 0.8 * r, math.radians(15), math.radians(75))
    d.set_rgba(ctx, d.WHITE, 0.33 * strength)
    ctx.stroke()
    ctx.restore()


def glossy_bubble(ctx, cx, cy, r, colour):
    """Body and highlight together (for pictures that carry no separate highlight frame)."""
    bubble_body(ctx, cx, cy, r, colour)
    highlight(ctx, cx, cy, r)


def frame(draw_fn, size=SIZE):
    return d.render(size, size, draw_fn)


def colour_frame(name):
    return frame(lambda ctx: bubble_body(ctx, C, C, R, COLOURS[name]))


def highlight_frame():
    return frame(lambda ctx: highlight(ctx, C, C, R))


def _symbol_path(ctx, name, cx, cy, s):
    if name == "blue":
        d.drop(ctx, cx, cy + 0.05 * s, s)
    elif name == "green":
        d.leaf(ctx, cx, cy, 1.05 * s)
    elif name == "pink":
        d.heart(ctx, cx, cy + 0.05 * s, 0.95 * s)
    elif name == "red":
        d.round_star(ctx, cx, cy + 0.08 * s, 1.1 * s, 0.5 * s)
    else:  # orange: a sun
        for i in range(8):
            a = i * math.pi / 4
            ctx.save()
            ctx.translate(cx, cy)
            ctx.rotate(a)
            ctx.move_to(0.62 * s, -0.2 * s)
            ctx.line_to(1.08 * s, 0)
            ctx.line_to(0.62 * s, 0.2 * s)
            ctx.close_path()
            ctx.restore()
        d.circle(ctx, cx, cy, 0.5 * s)


def symbol(ctx, name, cx, cy, s):
    """The colour's symbol (drop, leaf, heart, star, sun), white with a dark edge of the colour."""
    edge = d.darker(COLOURS[name], 0.55)
    ctx.save()
    ctx.set_line_join(1)
    _symbol_path(ctx, name, cx, cy, s)
    d.set_rgba(ctx, edge, 0.75)
    ctx.set_line_width(0.28 * s)
    ctx.stroke_preserve()
    d.set_rgba(ctx, d.WHITE, 0.92)
    ctx.set_fill_rule(0)
    ctx.fill()
    if name == "green":  # the leaf's vein
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(-math.pi / 4)
        ctx.move_to(-0.8 * s, 0)
        ctx.line_to(0.7 * s, 0)
        ctx.restore()
        d.set_rgba(ctx, edge, 0.6)
        ctx.set_line_width(0.12 * s)
        ctx.stroke()
    ctx.restore()


def symbol_frame(name):
    return frame(lambda ctx: symbol(ctx, name, C, C + 1, 10.5))


def transparent_frame():
    """A clear glass bubble (under the monkey and the cloud)."""
    def paint(ctx):
        tint = d.hex_rgb("#bfe8ff")
        d.circle(ctx, C, C, R)
        ctx.set_source(d.radial(C, C, 0.2 * R, C, C, R, (0, d.WHITE, 0.06), (0.7, tint, 0.16), (1, tint, 0.62)))
        ctx.fill()
        d.circle(ctx, C, C, R - 0.6)
        d.set_rgba(ctx, d.hex_rgb("#5aa8d8"), 0.55)
        ctx.set_line_width(1.2)
        ctx.stroke()
    return frame(paint)


def paw(ctx, cx, cy, s, colour, alpha):
    d.set_rgba(ctx, colour, alpha)
    d.ellipse(ctx, cx, cy + 0.35 * s, 0.55 * s, 0.45 * s)
    ctx.fill()
    for dx, dy in ((-0.62, -0.22), (-0.22, -0.62), (0.22, -0.62), (0.62, -0.22)):
        d.ellipse(ctx, cx + dx * s, cy + dy * s, 0.2 * s, 0.25 * s)
        ctx.fill()


def save_frame():
    """A cell under an animal's cover: pale aqua with a paw print."""
    def paint(ctx):
        col = d.hex_rgb("#6fd6e8")
        bubble_body(ctx, C, C, R, col)
        paw(ctx, C, C + 1, 11, d.WHITE, 0.85)
    return frame(paint)


def _noise(size, seed, scale):
    """Smooth value noise in 0..1, size x size, from a fixed seed."""
    rng = np.random.default_rng(seed)
    n = max(2, size // scale + 2)
    grid = rng.random((n, n))
    small = Image.fromarray((grid * 255).astype(np.uint8), "L")
    return np.asarray(small.resize((size, size), Image.BICUBIC), dtype=np.float64) / 255.0


def black_frame():
    """A dark stone: cool grey-violet with speckles and a few pale flecks."""
    base = d.hex_rgb("#3b3947")
    body = d.render(SIZE, SIZE, lambda ctx: bubble_body(ctx, C, C, R, base, rim=1.3))
    px = np.asarray(body, dtype=np.float64)
    n = 0.6 * _noise(SIZE, 11, 6) + 0.4 * _noise(SIZE, 12, 3)
    rng = np.random.default_rng(13)
    speck = rng.random((SIZE, SIZE))
    shade = 0.78 + 0.42 * n
    shade = np.where(speck > 0.975, 1.45, shade)
    shade = np.where(speck < 0.02, 0.6, shade)
    px[:, :, :3] = np.clip(px[:, :, :3] * shade[:, :, None], 0, 255)
    img = Image.fromarray(px.astype(np.uint8), "RGBA")

    def cracks(ctx):
        ctx.set_source_surface(image_to_surface(img))
        ctx.paint()
        ctx.set_line_cap(1)
        ctx.set_line_join(1)
        d.set_rgba(ctx, d.hex_rgb("#1b1a22"), 0.7)
        ctx.set_line_width(1.1)
        ctx.move_to(C + 6, C - 18)
        ctx.line_to(C + 9, C - 9)
        ctx.line_to(C + 4, C - 3)
        ctx.line_to(C + 8, C + 4)
        ctx.stroke()
        ctx.move_to(C - 16, C + 8)
        ctx.line_to(C - 9, C + 11)
        ctx.line_to(C - 6, C + 18)
        ctx.stroke()
    return d.render(SIZE, SIZE, cracks)


def _hue_rgb(h):
    """Vectorised bright hue wheel (h in 0..1)."""
    h = (h % 1.0) * 6.0
    i = np.floor(h).astype(int) % 6
    f = h - np.floor(h)
    q, t = 1 - f, f
    one, zero = np.ones_like(f), np.zeros_like(f)
    r = np.choose(i, [one, q, zero, zero, t, one])
    g = np.choose(i, [t, one, one, q, zero, zero])
    b = np.choose(i, [zero, zero, t, one, one, q])
    return np.stack([r, g, b], axis=-1)


def swirl_disc(size, cx, cy, r, twist, arms=1, sat=0.8, ss=4):
    """RGBA array of a multi-colour swirl disc (supersampled ss times), colours turning with the radius."""
    n = size * ss
    ys, xs = np.mgrid[0:n, 0:n]
    x = (xs + 0.5) / ss - cx
    y = (ys + 0.5) / ss - cy
    rho = np.hypot(x, y) / r
    phi = np.arctan2(y, x) / (2 * math.pi)
    hue = arms * phi + twist * rho
    rgb = _hue_rgb(hue)
    rgb = 1 - sat * (1 - rgb)  # soften towards pastel
    inside = (rho <= 1.0).astype(np.float64)
    rgba = np.concatenate([rgb, inside[..., None]], axis=-1)
    return rgba.reshape(size, ss, size, ss, 4).mean(axis=(1, 3))


def rainbow(ctx, cx, cy, r, size):
    """The rainbow bubble: a bright swirl of all colours with a white heart, gloss included."""
    arr = swirl_disc(size, cx, cy, r, twist=1.1, arms=1, sat=0.85)
    img = Image.fromarray(np.clip(arr * 255 + 0.5, 0, 255).astype(np.uint8), "RGBA")
    ctx.set_source_surface(image_to_surface(img))
    ctx.paint()
    ctx.save()
    d.circle(ctx, cx, cy, r)
    ctx.clip()
    ctx.set_source(d.radial(cx, cy, 0, cx, cy, r, (0, d.WHITE, 0.85), (0.28, d.WHITE, 0.35), (0.6, d.WHITE, 0.0)))
    ctx.paint()
    deep = d.hex_rgb("#3a2470")
    ctx.set_source(d.radial(cx, cy, 0.7 * r, cx, cy, r, (0, deep, 0), (1, deep, 0.45)))
    ctx.paint()
    ctx.restore()
    d.circle(ctx, cx, cy, r - 0.5)
    d.set_rgba(ctx, deep, 0.5)
    ctx.set_line_width(1.0)
    ctx.stroke()
    highlight(ctx, cx, cy, r)


def rainbow_frame():
    return frame(lambda ctx: rainbow(ctx, C, C, R, SIZE))


def vortex_frame():
    """The black hole ("xuanfeng"): a violet whirl that the game turns."""
    n = SIZE * 4
    ys, xs = np.mgrid[0:n, 0:n]
    x = (xs + 0.5) / 4 - C
    y = (ys + 0.5) / 4 - C
    rho = np.hypot(x, y) / R
    phi = np.arctan2(y, x)
    arms = 0.5 + 0.5 * np.cos(3 * (phi + 4.2 * np.sqrt(np.maximum(rho, 1e-6))))
    light = np.clip(arms ** 1.6 * (0.35 + 0.9 * rho), 0, 1)
    dark = np.array(d.hex_rgb("#150826"))
    mid = np.array(d.hex_rgb("#6a2fc0"))
    edge = np.array(d.hex_rgb("#d9b8ff"))
    t = np.clip(rho, 0, 1)[..., None]
    arm_col = mid * (1 - t) + edge * t
    rgb = dark * (1 - light[..., None]) + arm_col * light[..., None]
    alpha = np.clip((1.0 - rho) * 10, 0, 1) * np.clip(1.25 - 0.35 * rho, 0, 1)
    rgba = np.concatenate([rgb, alpha[..., None]], axis=-1).reshape(SIZE, 4, SIZE, 4, 4).mean(axis=(1, 3))
    img = Image.fromarray(np.clip(rgba * 255 + 0.5, 0, 255).astype(np.uint8), "RGBA")

    def paint(ctx):
        ctx.set_source_surface(image_to_surface(img))
        ctx.paint()
        d.glow(ctx, C, C, 9, d.hex_rgb("#000000"), 0.9)
        d.circle(ctx, C, C, R - 0.5)
        d.set_rgba(ctx, d.hex_rgb("#b68cff"), 0.6)
        ctx.set_line_width(1.0)
        ctx.stroke()
    return frame(paint)


def lineblast_frame():
    """A glowing horizontal double arrow with a bolt through it, drawn over the black bubble."""
    def paint(ctx):
        yellow = d.hex_rgb("#ffe14a")
        d.glow(ctx, C, C, 26, d.hex_rgb("#ffd23a"), 0.55)
        ctx.set_line_join(1)
        ctx.new_path()
        pts = [(-23, 0), (-13, -9), (-13, -4), (13, -4), (13, -9), (23, 0), (13, 9), (13, 4), (-13, 4), (-13, 9)]
        for x, y in pts:
            ctx.line_to(C + x, C + y)
        ctx.close_path()
        d.set_rgba(ctx, d.hex_rgb("#8a3b00"), 0.9)
        ctx.set_line_width(2.6)
        ctx.stroke_preserve()
        ctx.set_source(d.linear(0, C - 9, 0, C + 9, (0, d.WHITE), (0.45, yellow), (1, d.hex_rgb("#ff9d1a"))))
        ctx.fill()
        d.bolt(ctx, C, C, 12)
        d.set_rgba(ctx, d.hex_rgb("#8a3b00"), 0.9)
        ctx.set_line_width(2.2)
        ctx.stroke_preserve()
        ctx.set_source(d.linear(0, C - 12, 0, C + 12, (0, d.WHITE), (1, d.hex_rgb("#fff2a0"))))
        ctx.fill()
    return frame(paint)


def bomb(ctx, cx, cy, s):
    """A round cartoon bomb with a fuse and spark, about 2s wide."""
    body = d.hex_rgb("#2b2f45")
    d.circle(ctx, cx, cy, s)
    ctx.set_source(d.radial(cx - 0.4 * s, cy - 0.45 * s, 0, cx, cy, s,
                            (0, d.hex_rgb("#7a82a8")), (0.45, body), (1, d.hex_rgb("#10121d"))))
    ctx.fill()
    d.ellipse(ctx, cx - 0.38 * s, cy - 0.42 * s, 0.3 * s, 0.17 * s, -math.pi / 5)
    d.set_rgba(ctx, d.WHITE, 0.6)
    ctx.fill()
    # cap
    ctx.save()
    ctx.translate(cx + 0.55 * s, cy - 0.62 * s)
    ctx.rotate(math.pi / 4)
    d.rounded_rect(ctx, -0.28 * s, -0.2 * s, 0.56 * s, 0.36 * s, 0.08 * s)
    ctx.set_source(d.linear(0, -0.2 * s, 0, 0.2 * s, (0, d.hex_rgb("#c9cede")), (1, d.hex_rgb("#6b7088"))))
    ctx.fill()
    ctx.restore()
    # fuse
    fx, fy = cx + 0.72 * s, cy - 0.82 * s
    ctx.move_to(fx, fy)
    ctx.curve_to(fx + 0.25 * s, fy - 0.35 * s, fx + 0.05 * s, fy - 0.55 * s, fx + 0.32 * s, fy - 0.7 * s)
    ctx.set_line_cap(1)
    d.set_rgba(ctx, d.hex_rgb("#8a5a2b"))
    ctx.set_line_width(0.16 * s)
    ctx.stroke()
    sx, sy = fx + 0.32 * s, fy - 0.7 * s
    d.glow(ctx, sx, sy, 0.55 * s, d.hex_rgb("#ffcf3a"), 0.9)
    d.star(ctx, sx, sy, 0.38 * s, 0.14 * s, 6, 0)
    d.set_rgba(ctx, d.hex_rgb("#fff6c0"))
    ctx.fill()


def bomb_frame():
    def paint(ctx):
        bubble_body(ctx, C, C, R, d.hex_rgb("#cfe3ee"), rim=0.9)
        bomb(ctx, C - 2, C + 3, 14.5)
    return frame(paint)
