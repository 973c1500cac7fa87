"""Pet-skill bubbles and the bubble frame animations (shine, cloud, fireball)."""
import math

import numpy as np
from PIL import Image

from ..lib import draw as d
from ..lib.files import image_to_surface
from .bubble_art import C, R, SIZE, bubble_body, highlight

GOLD = d.hex_rgb("#ffcf3f")
GOLD_DEEP = d.hex_rgb("#b06a10")


def _skill_ball(ctx, cx, cy, r, colour):
    """A skill bubble: its colour inside a gold ring, so it never passes for a plain colour."""
    bubble_body(ctx, cx, cy, r, colour)
    d.circle(ctx, cx, cy, r - 2.0)
    ctx.set_source(d.linear(cx - r, cy - r, cx + r, cy + r, (0, d.lighter(GOLD, 0.6)), (0.5, GOLD), (1, GOLD_DEEP)))
    ctx.set_line_width(3.2)
    ctx.stroke()
    d.circle(ctx, cx, cy, r - 0.5)
    d.set_rgba(ctx, d.darker(GOLD_DEEP, 0.3), 0.8)
    ctx.set_line_width(1.0)
    ctx.stroke()


def _outlined(ctx, fill, edge, width):
    d.set_rgba(ctx, edge, 0.95)
    ctx.set_line_width(width)
    ctx.set_line_join(1)
    ctx.stroke_preserve()
    d.set_paint(ctx, fill)
    ctx.fill()


def _spark(ctx, x, y, s, alpha=1.0):
    d.star(ctx, x, y, s, s * 0.28, 4, -math.pi / 2)
    d.set_rgba(ctx, d.hex_rgb("#fff7c8"), alpha)
    ctx.fill()


def skill_frame(skill):
    """Skill pictures 1 to 5. The first one's ball sits left and low in its frame (its point of rest is
    at 26, 26 from the lower left) with room for a spark above and right."""
    def paint(ctx):
        if skill == 1:
            cx, cy, r = 26.0, 30.0, 25.8
        else:
            cx, cy, r = C, C, R
        brown = d.hex_rgb("#7a2a00")
        if skill == 1:  # wide burst: a big starburst
            _skill_ball(ctx, cx, cy, r, d.hex_rgb("#ff5a2a"))
            d.star(ctx, cx, cy, 0.72 * r, 0.4 * r, 9, -math.pi / 2)
            _outlined(ctx, d.linear(0, cy - r, 0, cy + r, (0, d.WHITE), (0.5, d.hex_rgb("#ffe04a")), (1, d.hex_rgb("#ff9a1a"))), brown, 2.0)
            highlight(ctx, cx, cy, r, 0.8)
            _spark(ctx, 49, 7, 6.5)
            _spark(ctx, 53, 17, 3.2, 0.8)
        elif skill == 2:  # small burst: three little pops
            _skill_ball(ctx, cx, cy, r, d.hex_rgb("#b45cf0"))
            for x, y, s in ((C, C + 2, 10.5), (C - 10, C - 9, 6.0), (C + 10, C - 8, 5.0)):
                d.star(ctx, x, y, s, s * 0.55, 7, -math.pi / 2)
                _outlined(ctx, d.linear(0, y - s, 0, y + s, (0, d.WHITE), (1, d.hex_rgb("#ffd84a"))), d.hex_rgb("#5a1a7a"), 1.6)
            highlight(ctx, cx, cy, r, 0.8)
        elif skill == 3:  # laser: a target with a beam through it
            _skill_ball(ctx, cx, cy, r, d.hex_rgb("#19b6dc"))
            d.glow(ctx, C, C, 18, d.WHITE, 0.6)
            ctx.set_line_cap(1)
            for w, col in ((7.0, d.hex_rgb("#0a4e7a")), (4.5, d.hex_rgb("#8af6ff")), (1.8, d.WHITE)):
                ctx.move_to(C - 19, C)
                ctx.line_to(C + 19, C)
                d.set_rgba(ctx, col)
                ctx.set_line_width(w)
                ctx.stroke()
            d.circle(ctx, C, C, 9.5)
            d.set_rgba(ctx, d.hex_rgb("#0a4e7a"))
            ctx.set_line_width(4.2)
            ctx.stroke_preserve()
            d.set_rgba(ctx, d.WHITE)
            ctx.set_line_width(2.0)
            ctx.stroke()
            highlight(ctx, cx, cy, r, 0.8)
        elif skill == 4:  # bouncing bomb: a boulder and its arc
            _skill_ball(ctx, cx, cy, r, d.hex_rgb("#4fb548"))
            ctx.set_line_cap(1)
            ctx.move_to(C - 17, C + 10)
            ctx.curve_to(C - 12, C - 16, C + 6, C - 18, C + 14, C - 2)
            d.set_rgba(ctx, d.hex_rgb("#1d4a1a"))
            ctx.set_line_width(4.0)
            ctx.stroke_preserve()
            ctx.set_dash([3.5, 3.0])
            d.set_rgba(ctx, d.WHITE)
            ctx.set_line_width(2.0)
            ctx.stroke()
            ctx.set_dash([])
            ctx.move_to(C + 18, C - 6)
            ctx.line_to(C + 15, C + 4)
            ctx.line_to(C + 8, C - 3)
            ctx.close_path()
            _outlined(ctx, d.WHITE, d.hex_rgb("#1d4a1a"), 1.6)
            d.circle(ctx, C + 4, C + 10, 8.5)
            _outlined(ctx, d.radial(C + 1, C + 7, 0, C + 4, C + 10, 8.5, (0, d.hex_rgb("#e0c8a0")), (1, d.hex_rgb("#8a6a48"))), d.hex_rgb("#3a2a18"), 1.6)
            highlight(ctx, cx, cy, r, 0.8)
        else:  # lightning rows: a bolt
            _skill_ball(ctx, cx, cy, r, d.hex_rgb("#3d4fe0"))
            d.glow(ctx, C, C, 20, d.hex_rgb("#fff38a"), 0.55)
            d.bolt(ctx, C + 1, C, 17)
            _outlined(ctx, d.linear(0, C - 17, 0, C + 17, (0, d.WHITE), (0.4, d.hex_rgb("#fff05a")), (1, d.hex_rgb("#ffb21a"))), d.hex_rgb("#1a1f70"), 2.2)
            highlight(ctx, cx, cy, r, 0.8)
    return d.render(SIZE, SIZE, paint)


# ---- "shinny_bubble": bubble_shinning_01..07, a gleam sweeping over the bubble ----

SHINE_FRAMES = 7


def shine_frame(i):
    t = (i - 0.5) / SHINE_FRAMES

    def paint(ctx):
        ctx.save()
        d.circle(ctx, C, C, R - 0.5)
        ctx.clip()
        p = -1.25 * R + t * 2.5 * R  # along the diagonal, upper left to lower right
        ux, uy = math.cos(math.pi / 4), math.sin(math.pi / 4)
        x0, y0 = C + ux * (p - 9), C + uy * (p - 9)
        x1, y1 = C + ux * (p + 9), C + uy * (p + 9)
        a = 0.75 * math.sin(math.pi * min(1.0, t * 1.15))
        ctx.set_source(d.linear(x0, y0, x1, y1, (0, d.WHITE, 0), (0.5, d.WHITE, a), (1, d.WHITE, 0)))
        ctx.paint()
        ctx.restore()
        s = 13 * math.sin(math.pi * t) ** 0.8
        if s > 0.5:
            sx, sy = C - 9 + 10 * t, C - 11 + 6 * t
            d.glow(ctx, sx, sy, s * 1.1, d.WHITE, 0.7)
            ctx.save()
            ctx.translate(sx, sy)
            ctx.rotate(t * math.pi / 3)
            d.star(ctx, 0, 0, s, s * 0.18, 4, 0)
            d.set_rgba(ctx, d.WHITE, 0.95)
            ctx.fill()
            ctx.restore()
    return d.render(SIZE, SIZE, paint)


# ---- "cloud_changing": yunwu_01..09; the last frame is the resting cloud ("yunwu_09.png") ----

CLOUD_FRAMES = 9
CLOUD_SIZE = 72
CLOUD_SCALE = 1.14  # a little wider than the cell, so no colour shows around it
# puffs (x, y, r) around the centre: a round-topped cloud a little wider than the bubble it hides
_PUFFS = [(-17, 7, 11.0), (-5, 10, 12.5), (8, 10, 12.0), (19, 6, 10.0),
          (-14, -4, 12.0), (1, -9, 15.0), (15, -4, 11.5)]


def _cloud_puffs(t):
    env = math.sin(math.pi * t)  # 0 at rest, largest mid-way
    turn = 0.12 * env * math.sin(2 * math.pi * t)
    out = []
    for n, (x, y, r) in enumerate(_PUFFS):
        grow = 1 + 0.14 * env * math.sin(2 * math.pi * (2 * t - n / len(_PUFFS)))
        xr = x * math.cos(turn) - y * math.sin(turn)
        yr = x * math.sin(turn) + y * math.cos(turn)
        out.append((CLOUD_SCALE * xr, CLOUD_SCALE * (yr - 1.5 * env * math.sin(math.pi * 2 * t + n)), CLOUD_SCALE * r * grow))
    return out


def cloud_frame(i):
    t = i / CLOUD_FRAMES  # 1.0 for the resting frame
    c = CLOUD_SIZE / 2
    puffs = _cloud_puffs(t)

    def shape(ctx, dx=0.0, dy=0.0, k=1.0):
        for x, y, r in puffs:
            d.circle(ctx, c + x * k + dx, c + y * k + dy, r * k)
        d.ellipse(ctx, c + dx, c + 6 * CLOUD_SCALE * k + dy, 22 * CLOUD_SCALE * k, 12 * CLOUD_SCALE * k)

    def paint(ctx):
        ctx.set_fill_rule(0)  # winding: overlapping puffs make one shape
        low = d.hex_rgb("#9db0d6")
        shape(ctx, 0, 1.2)
        d.set_rgba(ctx, d.hex_rgb("#52628e"), 0.75)
        ctx.fill()
        shape(ctx)
        ctx.set_source(d.linear(0, c - 27, 0, c + 25, (0, d.WHITE), (0.5, d.hex_rgb("#f3f6ff")), (1, low)))
        ctx.fill()
        # the lit upper part of the cloud
        ctx.save()
        shape(ctx)
        ctx.clip()
        shape(ctx, -1.0, -3.0, 0.86)
        ctx.set_source(d.linear(0, c - 27, 0, c + 18, (0, d.WHITE, 0.95), (1, d.WHITE, 0.25)))
        ctx.fill()
        ctx.restore()
    return d.render(CLOUD_SIZE, CLOUD_SIZE, paint)


# ---- "fireball_bubble": huoqiu_01..06, a ball of fire with flames licking upwards ----

FIRE_FRAMES = 6
FIRE_W, FIRE_H = 64, 104
FIRE_CY = 72  # ball centre from the top: 32 px from the bottom (the sprite's anchor 0.3076923 of 104)
FIRE_R = 23.0


def fire_frame(i):
    ss = 3
    ph = 2 * math.pi * (i - 1) / FIRE_FRAMES
    ys, xs = np.mgrid[0 : FIRE_H * ss, 0 : FIRE_W * ss]
    x = (xs + 0.5) / ss - FIRE_W / 2
    y = (ys + 0.5) / ss - FIRE_CY
    u = -y  # height above the ball centre
    rho = np.hypot(x, y)
    heat_ball = np.clip(1.0 - (rho / FIRE_R) ** 2, 0, 1)
    flame = np.zeros_like(x)
    length = 66.0
    for k, (dx, amp, width, reach) in enumerate(((0.0, 4.0, 0.95, 1.0), (-9.0, 3.0, 0.55, 0.7), (9.0, 3.0, 0.55, 0.7))):
        frac = np.clip(u / (length * reach), 0, 1)
        sway = amp * np.sin(u * 0.13 - ph - k * 2.1) * frac
        half = FIRE_R * width * (1 - frac) ** 0.9 * (1 + 0.12 * np.sin(u * 0.21 - ph * 2 + k))
        xc = dx * (1 - 0.6 * frac) + sway
        q = (x - xc) / np.maximum(half, 1e-3)
        tongue = np.clip(1.0 - q * q, 0, 1) * (1 - frac) ** 0.6
        tongue = tongue * np.clip((u + 0.2 * FIRE_R) / (0.8 * FIRE_R), 0, 1) * 0.9
        flame = 1 - (1 - flame) * (1 - tongue)
    heat = 1 - (1 - heat_ball) * (1 - flame)
    # a flicker over the whole flame, moving upwards
    rng = np.random.default_rng(40 + i)
    noise = rng.random((FIRE_H // 6 + 2, FIRE_W // 6 + 2))
    nimg = Image.fromarray((noise * 255).astype(np.uint8), "L").resize((FIRE_W * ss, FIRE_H * ss), Image.BICUBIC)
    heat = heat - 0.18 * (np.asarray(nimg, dtype=np.float64) / 255.0) * np.clip(u / 20, 0, 1)
    h = np.clip(heat, 0, 1)
    # white core, yellow, orange, red edge
    cols = np.array([d.hex_rgb("#c81a08"), d.hex_rgb("#ff6a10"), d.hex_rgb("#ffb020"), d.hex_rgb("#ffe870"), d.hex_rgb("#fffbe8")])
    pos = np.array([0.0, 0.25, 0.5, 0.75, 1.0])
    rgb = np.stack([np.interp(h, pos, cols[:, j]) for j in range(3)], axis=-1)
    alpha = np.clip(heat * 3.0, 0, 1)
    rgba = np.concatenate([rgb, alpha[..., None]], axis=-1).reshape(FIRE_H, ss, FIRE_W, ss, 4).mean(axis=(1, 3))
    img = Image.fromarray(np.clip(rgba * 255 + 0.5, 0, 255).astype(np.uint8), "RGBA")

    def paint(ctx):
        d.glow(ctx, FIRE_W / 2, FIRE_CY, FIRE_R * 1.35, d.hex_rgb("#ff7a1a"), 0.55)
        ctx.set_source_surface(image_to_surface(img))
        ctx.paint()
    return d.render(FIRE_W, FIRE_H, paint)
