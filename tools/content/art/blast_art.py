"""Effects of the special bubbles, the fireball and the pets' skills, in the glossy, glowing look of the field's
other effects. Each animation is drawn frame by frame from a time t in [0, 1]; random details come from fixed seeds.

A few shapes serve many animations: a fiery blast, a ring flash, a lightning strip, a beam and a charging glow,
each given its palette."""
import math
import random

from ..lib import draw as d
from .effect_art import _stroke_bolt as _polyline

FIRE = (d.hex_rgb("#fff6c8"), d.hex_rgb("#ffc43a"), d.hex_rgb("#ff6a1f"), d.hex_rgb("#b8301a"))
ELECTRIC = (d.WHITE, d.hex_rgb("#bfeaff"), d.hex_rgb("#3fa8ff"), d.hex_rgb("#1d4fb8"))
GOLDEN = (d.WHITE, d.hex_rgb("#fff3a0"), d.hex_rgb("#ffd23a"), d.hex_rgb("#c98a10"))
LASER = (d.WHITE, d.hex_rgb("#ffd0f4"), d.hex_rgb("#ff5ad0"), d.hex_rgb("#a01f8a"))
ICE = (d.WHITE, d.hex_rgb("#d8fbff"), d.hex_rgb("#66d8ff"), d.hex_rgb("#2a78c8"))
SMOKE = d.hex_rgb("#6b5a56")


def _t(i, count):
    return (i - 1) / max(1, count - 1)


def blast(i, count, size, palette, seed, smoke=True, sparks=12):
    """A fiery blast: a white core swelling into a fireball, licks of flame, flying sparks and a fading smoke ring."""
    t = _t(i, count)
    c = size / 2
    core, light, mid, dark = palette
    rng = random.Random(seed)
    licks = [(2 * math.pi * k / 9 + 0.4 * rng.random(), 0.7 + 0.5 * rng.random()) for k in range(9)]
    flying = [(2 * math.pi * rng.random(), 0.6 + 0.6 * rng.random(), 1.5 + 2.5 * rng.random()) for _ in range(sparks)]

    def paint(ctx):
        grow = math.sin(math.pi / 2 * min(1.0, t * 1.8))
        fade = 1.0 if t < 0.45 else max(0.0, 1 - (t - 0.45) / 0.55)
        r = size * 0.18 + size * 0.22 * grow
        if smoke and t > 0.3:
            s = (t - 0.3) / 0.7
            for k in range(7):
                a = 2 * math.pi * k / 7 + 0.5
                px, py = c + r * 1.05 * math.cos(a) * (1 + 0.3 * s), c + r * 1.05 * math.sin(a) * (1 + 0.3 * s) - 6 * s
                d.glow(ctx, px, py, size * 0.1 * (1 + s), SMOKE, 0.45 * (1 - s))
        for a, k in licks:
            reach = r * (1.0 + 0.45 * k * grow)
            ctx.new_path()
            ctx.move_to(c + r * 0.6 * math.cos(a - 0.35), c + r * 0.6 * math.sin(a - 0.35))
            ctx.curve_to(c + reach * math.cos(a - 0.15), c + reach * math.sin(a - 0.15),
                         c + reach * math.cos(a + 0.1), c + reach * math.sin(a + 0.1),
                         c + r * 0.6 * math.cos(a + 0.35), c + r * 0.6 * math.sin(a + 0.35))
            ctx.close_path()
            d.set_rgba(ctx, mid, 0.85 * fade)
            ctx.fill()
        ctx.set_source(d.radial(c - r * 0.2, c - r * 0.25, 0, c, c, r,
                                (0, core, fade), (0.35, light, fade), (0.75, mid, 0.9 * fade), (1, dark, 0.0)))
        d.circle(ctx, c, c, r)
        ctx.fill()
        if t < 0.3:
            d.glow(ctx, c, c, r * 0.9, d.WHITE, 0.9 * (1 - t / 0.3))
        for a, speed, sz in flying:
            dist = r * 0.6 + size * 0.34 * speed * t ** 0.7
            x, y = c + dist * math.cos(a), c + dist * math.sin(a)
            d.glow(ctx, x, y, sz * (1.6 - t), light, (1 - t) ** 0.8)
    return d.render(size, size, paint)


def ring_flash(i, count, size, palette, points=8):
    """A ring of light spreading out from a star-shaped flash."""
    t = _t(i, count)
    c = size / 2
    core, light, mid, _ = palette

    def paint(ctx):
        d.glow(ctx, c, c, size * (0.18 + 0.22 * t), light, 0.9 * (1 - t))
        ctx.save()
        ctx.translate(c, c)
        ctx.rotate(0.7 * t)
        s = size * (0.18 + 0.28 * math.sin(math.pi / 2 * min(1.0, t * 1.5)))
        d.star(ctx, 0, 0, s, s * 0.2, points, 0)
        d.set_rgba(ctx, core, 0.95 * (1 - t) ** 0.6)
        ctx.fill()
        ctx.restore()
        ring = size * (0.12 + 0.34 * t)
        d.circle(ctx, c, c, ring)
        d.set_rgba(ctx, mid, 0.85 * (1 - t))
        ctx.set_line_width(4.5 * (1 - t) + 0.8)
        ctx.stroke()
    return d.render(size, size, paint)


def _jagged(rng, x0, x1, y, amplitude):
    pts, x = [(x0, y)], x0
    while x < x1:
        x = min(x1, x + 9 + 13 * rng.random())
        pts.append((x, y + (rng.random() - 0.5) * 2 * amplitude))
    return pts


def lightning_strip(i, count, w, h, palette, seed, bolts=2, from_left=False):
    """Lightning across a strip: it flickers between shapes, grows from the middle (or the left end) and fades."""
    t = _t(i, count)
    core, light, mid, _ = palette
    rng = random.Random(seed + 17 * i)
    fade = 1.0 if t < 0.65 else max(0.0, 1 - (t - 0.65) / 0.4)
    spread = min(1.0, 0.3 + 1.4 * t)
    x0, x1 = (0.0, w * spread) if from_left else (w * (1 - spread) / 2, w * (1 + spread) / 2)

    def paint(ctx):
        ctx.set_source(d.linear(0, h * 0.1, 0, h * 0.9, (0, mid, 0), (0.5, mid, 0.28 * fade), (1, mid, 0)))
        ctx.rectangle(x0, h * 0.1, x1 - x0, h * 0.8)
        ctx.fill()
        for k in range(bolts):
            pts = _jagged(rng, x0, x1, h / 2, h * (0.32 - 0.08 * k))
            scale = 1.0 - 0.35 * k
            _polyline(ctx, pts, 12 * scale, mid, 0.35 * fade)
            _polyline(ctx, pts, 5 * scale, light, 0.9 * fade)
            _polyline(ctx, pts, 2 * scale, core, fade)
            # a fork off the main bolt now and then
            for p in pts[2:-1:4]:
                fork = [p, (p[0] + 10 + 10 * rng.random(), p[1] + (rng.random() - 0.5) * h * 0.7)]
                _polyline(ctx, fork, 2.2 * scale, light, 0.8 * fade)
        for x in (x0, x1):
            d.glow(ctx, x, h / 2, h * 0.28, core, 0.7 * fade)
    return d.render(w, h, paint)


def beam(i, count, w, h, origin_x, palette):
    """A beam from origin_x to the right end: it shoots out, holds with a wavering core and thins away."""
    t = _t(i, count)
    core, light, mid, _ = palette
    reach = origin_x + (w - origin_x) * min(1.0, t * 3.0)
    thick = h * (0.42 if t < 0.6 else 0.42 * max(0.1, 1 - (t - 0.6) / 0.45))
    cy = h / 2

    def paint(ctx):
        ctx.set_source(d.linear(0, cy - thick, 0, cy + thick, (0, mid, 0), (0.5, mid, 0.8), (1, mid, 0)))
        ctx.rectangle(origin_x, cy - thick, reach - origin_x, 2 * thick)
        ctx.fill()
        ctx.set_source(d.linear(0, cy - thick * 0.45, 0, cy + thick * 0.45, (0, light, 0), (0.5, core, 1.0), (1, light, 0)))
        ctx.rectangle(origin_x, cy - thick * 0.45, reach - origin_x, thick * 0.9)
        ctx.fill()
        d.glow(ctx, origin_x, cy, thick * 1.3, core, 0.9)
        for k in range(4):
            x = origin_x + (reach - origin_x) * ((k * 0.27 + t * 1.7) % 1.0)
            d.glow(ctx, x, cy + math.sin(k * 2.1 + t * 9) * thick * 0.3, thick * 0.5, core, 0.7)
    return d.render(w, h, paint)


def charge(i, count, size, palette, seed):
    """Sparks gathering into a glowing core that swells: a skill getting ready."""
    t = _t(i, count)
    c = size / 2
    core, light, mid, _ = palette
    rng = random.Random(seed)
    sparks = [(2 * math.pi * rng.random(), rng.random()) for _ in range(14)]

    def paint(ctx):
        r = size * (0.08 + 0.16 * t)
        d.glow(ctx, c, c, r * 2.2, mid, 0.5 + 0.3 * t)
        ctx.set_source(d.radial(c, c, 0, c, c, r, (0, core), (0.6, light), (1, mid, 0.6)))
        d.circle(ctx, c, c, r)
        ctx.fill()
        for a, phase in sparks:
            s = (phase + t) % 1.0
            dist = size * 0.45 * (1 - s) + r
            x, y = c + dist * math.cos(a + 2 * s), c + dist * math.sin(a + 2 * s)
            d.glow(ctx, x, y, 2.5 + 3 * (1 - s), light, math.sin(math.pi * s))
    return d.render(size, size, paint)


def muzzle(i, count, size, palette):
    """A short cone of flash to one side (the right): a shot leaving."""
    t = _t(i, count)
    c = size / 2
    core, light, mid, _ = palette

    def paint(ctx):
        length = size * 0.5 * math.sin(math.pi * min(1.0, t * 1.6) / 2)
        fade = 1 - t ** 1.5
        ctx.new_path()
        ctx.move_to(c - size * 0.1, c)
        ctx.curve_to(c, c - size * 0.22, c + length * 0.7, c - size * 0.16, c + length, c)
        ctx.curve_to(c + length * 0.7, c + size * 0.16, c, c + size * 0.22, c - size * 0.1, c)
        ctx.close_path()
        ctx.set_source(d.radial(c, c, 0, c, c, max(1.0, length), (0, core, fade), (0.5, light, fade), (1, mid, 0.2 * fade)))
        ctx.fill()
        d.glow(ctx, c, c, size * 0.2, core, fade)
    return d.render(size, size, paint)


def flame_puff(w, h):
    """The fireball's trail: a glowing flame puff, hot at the bottom where the ball passed, licking upwards."""
    core, light, mid, _ = FIRE

    def paint(ctx):
        cx = w / 2
        ctx.new_path()
        ctx.move_to(cx, 2)
        ctx.curve_to(cx + w * 0.2, h * 0.3, cx + w * 0.45, h * 0.55, cx + w * 0.3, h * 0.78)
        ctx.curve_to(cx + w * 0.15, h - 2, cx - w * 0.15, h - 2, cx - w * 0.3, h * 0.78)
        ctx.curve_to(cx - w * 0.45, h * 0.55, cx - w * 0.2, h * 0.3, cx, 2)
        ctx.close_path()
        ctx.set_source(d.radial(cx, h * 0.72, 0, cx, h * 0.6, h * 0.6, (0, core, 0.95), (0.35, light, 0.85),
                                (0.8, mid, 0.6), (1, mid, 0)))
        ctx.fill()
        d.glow(ctx, cx, h * 0.72, w * 0.3, core, 0.8)
    return d.render(w, h, paint)


def bounce_trail(i, count, w, h, origin, palette):
    """A bouncing bomb's path: from origin (pixels, y down) it hops twice to the right end, leaving a streak."""
    t = _t(i, count)
    core, light, mid, _ = palette
    ox, oy = origin

    def at(s):
        hop = abs(math.sin(2 * math.pi * s)) * (1.0 if s < 0.5 else 0.6)
        return ox + (w - 6 - ox) * s, oy - (oy - 5) * hop

    def paint(ctx):
        head = min(1.0, t * 1.4)
        fade = 1.0 if t < 0.7 else max(0.0, 1 - (t - 0.7) / 0.35)
        pts = [at(head * k / 30) for k in range(31)]
        _polyline(ctx, pts, 5, mid, 0.5 * fade)
        _polyline(ctx, pts, 2, core, 0.9 * fade)
        x, y = pts[-1]
        d.glow(ctx, x, y, 7, light, fade)
        d.circle(ctx, x, y, 4)
        d.set_rgba(ctx, core, fade)
        ctx.fill()
    return d.render(w, h, paint)
