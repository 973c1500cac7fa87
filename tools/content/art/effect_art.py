"""Field effects: a bubble bursting, a cloud dissolving, a blackhole inhaling, the roof lightning with its
bubble flash, the aim line's dots and its two star sparks.

Every animation is drawn frame by frame from a time t in [0, 1]; random details come from fixed seeds.
"""
import math
import random

from ..lib import draw as d
from . import bubble_art as b

# ---- "bubble_explode": bubble_explode_01..11, a bubble popping into droplets and a ring ----

EXPLODE_FRAMES = 11
EXPLODE_SIZE = 96
_DROPLETS = [(a, 0.8 + 0.4 * random.Random(7 + i).random(), 2.6 + 1.6 * random.Random(31 + i).random())
             for i, a in enumerate(2 * math.pi * k / 10 + 0.3 * math.sin(k * 2.3) for k in range(10))]


def explode_frame(i):
    t = (i - 1) / (EXPLODE_FRAMES - 1)
    c = EXPLODE_SIZE / 2

    def paint(ctx):
        # the skin of the bubble, torn: a bright flash that thins into a widening ring
        if t < 0.25:
            d.glow(ctx, c, c, b.R * (1.0 + 1.6 * t), d.WHITE, 0.85 * (1 - t / 0.25) + 0.1)
        ring = b.R * (0.85 + 0.5 * t ** 0.7)
        width = 5.0 * (1 - t) + 0.6
        alpha = (1 - t) ** 1.3
        d.circle(ctx, c, c, ring)
        d.set_rgba(ctx, d.hex_rgb("#bfefff"), 0.55 * alpha)
        ctx.set_line_width(width + 3)
        ctx.stroke()
        d.circle(ctx, c, c, ring)
        d.set_rgba(ctx, d.WHITE, 0.9 * alpha)
        ctx.set_line_width(width)
        ctx.stroke()
        # droplets flying out, each a little glossy ball with a short trail
        for angle, speed, size in _DROPLETS:
            dist = b.R * (0.6 + 0.95 * speed * t ** 0.6)
            x, y = c + dist * math.cos(angle), c + dist * math.sin(angle)
            r = size * (1 - 0.75 * t)
            a = (1 - t) ** 0.8
            tail = 6 * (1 - t)
            ctx.move_to(x - tail * math.cos(angle), y - tail * math.sin(angle))
            ctx.line_to(x, y)
            d.set_rgba(ctx, d.hex_rgb("#dff7ff"), 0.5 * a)
            ctx.set_line_width(r * 1.2)
            ctx.set_line_cap(1)
            ctx.stroke()
            ctx.set_source(d.radial(x - r * 0.3, y - r * 0.3, 0, x, y, r, (0, d.WHITE, a), (0.6, d.hex_rgb("#c8f0ff"), a),
                                    (1, d.hex_rgb("#7fc8f0"), 0.6 * a)))
            d.circle(ctx, x, y, r)
            ctx.fill()
        # two four-pointed glints early on
        if t < 0.6:
            s = 9 * math.sin(math.pi * t / 0.6)
            for gx, gy, k in ((c - 14, c - 12, 1.0), (c + 16, c + 9, 0.7)):
                ctx.save()
                ctx.translate(gx, gy)
                d.star(ctx, 0, 0, s * k, s * k * 0.2, 4, 0)
                d.set_rgba(ctx, d.WHITE, 0.95)
                ctx.fill()
                ctx.restore()
    return d.render(EXPLODE_SIZE, EXPLODE_SIZE, paint)


# ---- "cloud_explode": pomieyanwu_01..04, the cloud's puffs drifting apart and fading ----

CLOUD_FRAMES = 4
CLOUD_SIZE = 80
_PUFFS = [(-14, 6, 10.0), (-3, 9, 11.0), (9, 8, 10.5), (17, 2, 9.0), (-12, -6, 10.5), (2, -10, 13.0), (14, -6, 10.0)]


def cloud_explode_frame(i):
    t = i / CLOUD_FRAMES
    c = CLOUD_SIZE / 2

    def paint(ctx):
        alpha = (1 - t * 0.85)
        for n, (x, y, r) in enumerate(_PUFFS):
            out = 1 + 0.9 * t
            px, py = c + x * out, c + y * out - 4 * t
            rr = r * (1 + 0.35 * t) * (1 - 0.25 * t * (n % 2))
            ctx.set_source(d.radial(px - rr * 0.3, py - rr * 0.4, 0, px, py, rr,
                                    (0, d.WHITE, alpha), (0.7, d.hex_rgb("#eef2ff"), 0.85 * alpha),
                                    (1, d.hex_rgb("#aebbe0"), 0.0)))
            d.circle(ctx, px, py, rr)
            ctx.fill()
        # specks of mist thrown out
        rng = random.Random(5)
        for _ in range(9):
            a = rng.random() * 2 * math.pi
            dist = (18 + 14 * rng.random()) * (0.6 + t)
            d.glow(ctx, c + dist * math.cos(a), c + dist * math.sin(a), 3.5 + 2 * rng.random(), d.WHITE, 0.7 * (1 - t))
    return d.render(CLOUD_SIZE, CLOUD_SIZE, paint)


# ---- "blackhole_inhale": qiubeixiru_01..10, light and dust spiralling into the hole ----

INHALE_FRAMES = 10
INHALE_SIZE = 80


def inhale_frame(i):
    t = (i - 1) / (INHALE_FRAMES - 1)
    c = INHALE_SIZE / 2

    def paint(ctx):
        violet, deep = d.hex_rgb("#9a5cff"), d.hex_rgb("#2a0f5a")
        # a dark core that opens and closes
        core = 10 + 8 * math.sin(math.pi * t)
        ctx.set_source(d.radial(c, c, 0, c, c, core * 2.2, (0, deep, 0.9), (0.45, violet, 0.45), (1, violet, 0)))
        d.circle(ctx, c, c, core * 2.2)
        ctx.fill()
        # spiral arms of sparks, falling inwards as they turn
        for arm in range(3):
            for k in range(8):
                s = (k / 8 + t) % 1.0
                radius = 34 * (1 - s) + 3
                angle = arm * 2 * math.pi / 3 + 5.0 * s + 2.0 * t
                x, y = c + radius * math.cos(angle), c + radius * math.sin(angle)
                a = math.sin(math.pi * s) * (1 - 0.5 * t)
                d.glow(ctx, x, y, 2.0 + 3.5 * (1 - s), d.lighter(violet, 0.6), a)
        # a ring pulled in
        ring = 36 * (1 - t) + 6
        d.circle(ctx, c, c, ring)
        d.set_rgba(ctx, d.lighter(violet, 0.4), 0.5 * (1 - t))
        ctx.set_line_width(2.5)
        ctx.stroke()
    return d.render(INHALE_SIZE, INHALE_SIZE, paint)


# ---- "pet05_shandian": manyu_shandian_01..06, a lightning running along a row, 320 px wide ----

LIGHTNING_FRAMES = 6
LIGHTNING_W, LIGHTNING_H = 320, 72


def _bolt_points(seed, reach):
    rng = random.Random(seed)
    pts, x = [(0.0, LIGHTNING_H / 2)], 0.0
    while x < reach:
        x = min(reach, x + 10 + 14 * rng.random())
        pts.append((x, LIGHTNING_H / 2 + (rng.random() - 0.5) * 30))
    return pts


def _stroke_bolt(ctx, pts, width, colour, alpha):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    d.set_rgba(ctx, colour, alpha)
    ctx.set_line_width(width)
    ctx.set_line_join(1)
    ctx.set_line_cap(1)
    ctx.stroke()


def lightning_frame(i):
    t = (i - 1) / (LIGHTNING_FRAMES - 1)
    reach = LIGHTNING_W * min(1.0, 0.35 + t * 1.3)
    fade = 1.0 if t < 0.7 else 1 - (t - 0.7) / 0.45

    def paint(ctx):
        glow = d.hex_rgb("#7fd8ff")
        ctx.set_source(d.linear(0, LIGHTNING_H * 0.15, 0, LIGHTNING_H * 0.85, (0, glow, 0), (0.5, glow, 0.25 * fade), (1, glow, 0)))
        ctx.rectangle(0, LIGHTNING_H * 0.15, reach, LIGHTNING_H * 0.7)
        ctx.fill()
        for seed, width in ((11 + i, 1.0), (40 + i * 3, 0.6)):
            pts = _bolt_points(seed, reach)
            _stroke_bolt(ctx, pts, 11 * width, d.hex_rgb("#3fa8ff"), 0.35 * fade)
            _stroke_bolt(ctx, pts, 5 * width, d.hex_rgb("#bfeaff"), 0.85 * fade)
            _stroke_bolt(ctx, pts, 2 * width, d.WHITE, fade)
        d.glow(ctx, reach, LIGHTNING_H / 2, 18, d.WHITE, 0.8 * fade)
    return d.render(LIGHTNING_W, LIGHTNING_H, paint)


# ---- "pet05_paopaobaozha": manyu_paopaobaozha_01..06, the flash where the lightning strikes ----

FLASH_FRAMES = 6
FLASH_SIZE = 72


def flash_frame(i):
    t = (i - 1) / (FLASH_FRAMES - 1)
    c = FLASH_SIZE / 2

    def paint(ctx):
        d.glow(ctx, c, c, 14 + 20 * t, d.hex_rgb("#d8f4ff"), 0.95 * (1 - t))
        ctx.save()
        ctx.translate(c, c)
        ctx.rotate(t * 0.6)
        s = 12 + 22 * math.sin(math.pi * min(1.0, t * 1.4) / 2)
        d.star(ctx, 0, 0, s, s * 0.22, 8, 0)
        d.set_rgba(ctx, d.WHITE, 0.9 * (1 - t) ** 0.7)
        ctx.fill()
        ctx.restore()
        d.circle(ctx, c, c, 8 + 26 * t)
        d.set_rgba(ctx, d.hex_rgb("#8fdcff"), 0.8 * (1 - t))
        ctx.set_line_width(3 * (1 - t) + 0.5)
        ctx.stroke()
    return d.render(FLASH_SIZE, FLASH_SIZE, paint)


# ---- the aim line: dots in five colours and two white sparks the particle effects tint ----

DOT_COLOURS = {
    "blue": d.hex_rgb("#5ab8ff"),
    "green": d.hex_rgb("#6fe05a"),
    "pink": d.hex_rgb("#ff9ae8"),
    "red": d.hex_rgb("#ff5a4a"),
    "yellow": d.hex_rgb("#ffe45a"),
}
DOT_SIZE = 20


def dot_frame(name):
    colour = DOT_COLOURS[name]
    c = DOT_SIZE / 2

    def paint(ctx):
        d.glow(ctx, c, c, c, colour, 0.45)
        ctx.set_source(d.radial(c - 1.6, c - 1.8, 0, c, c, 5.2, (0, d.WHITE), (0.45, d.lighter(colour, 0.35)), (1, colour)))
        d.circle(ctx, c, c, 5.2)
        ctx.fill_preserve()
        d.set_rgba(ctx, d.darker(colour, 0.35), 0.8)
        ctx.set_line_width(1.0)
        ctx.stroke()
    return d.render(DOT_SIZE, DOT_SIZE, paint)


def spark_frame(size, points):
    """A white spark for a particle effect to tint: a soft glow with a sharp star in it."""
    c = size / 2

    def paint(ctx):
        d.glow(ctx, c, c, c, d.WHITE, 0.55)
        d.star(ctx, c, c, c * 0.95, c * 0.18, points, -math.pi / 2)
        d.set_rgba(ctx, d.WHITE, 1.0)
        ctx.fill()
    return d.render(size, size, paint)
