"""The cutting bonus of the wheel levels:

- "ingame/cut/cut_ball.plist": the blade flashes daoguangA_01..04 and daoguangB_01..05 (two sweeps of a
  curved blade), the hit spark qiegezhuangji_01..02 and the ball's glow qiuguangze_01..08;
- "ingame/cut/cut_explode.plist": the gathering glow baozhaqian_01..07, the burst baozha_01..13 and the
  sprinkle of bubble-coloured sparks xuejian_01..09;
- "ingame/evilmonkey/evilmonkey.json": the grumpy monkey in its glass ball (armature "evilmonkey"; movements
  "chuxian" popping in, "xianzhi" idling, "baobian" flinching from a hit);
- "ingame/Particle.plist" with "ingame/cut_spark.png": the sparks at the fingertip;
- "ui/tips/qsg_zy.json" (the button "Button_8" under the ball, the note "TipText" below it) and "ui/bossTipsline.png", the
  dashed swipe line of the tutorial overlay.
"""
import math
import plistlib

from .art import blast_art as s
from .art.effect_art import spark_frame
from .gen_armatures import Figure, key
from .lib import draw as d
from .lib.draw import INK
from .lib.files import save_png, write_bytes
from .lib.layout import DialogLayout
from .lib.sheet import SpriteSheet

BLADE = (d.WHITE, d.hex_rgb("#fff6c8"), d.hex_rgb("#ffc83a"), d.hex_rgb("#ff8a1f"))
BUBBLE_COLOURS = ("#ff5a8a", "#3fa8ff", "#5ad05a", "#ffd23a", "#b06aff")
BALL_R = 210


def _t(i, count):
    return (i - 1) / max(1, count - 1)


def _blade(i, count, flip):
    """A crescent of light opening out from the middle both ways, fading as it goes."""
    w, h = 120, 36
    t = _t(i, count)

    def paint(ctx):
        cx, cy = w / 2, h / 2
        sweep = 0.35 + 0.65 * min(1.0, t * 2.2)
        alpha = 1.0 if t < 0.5 else max(0.0, 1.0 - (t - 0.5) * 2)
        bend = -1 if flip else 1
        for width, colour, a in ((14, BLADE[3], 0.35), (8, BLADE[2], 0.7), (3.5, BLADE[0], 1.0)):
            ctx.new_path()
            steps = 24
            for k in range(steps + 1):
                u = sweep * (2 * k / steps - 1)
                x = cx + u * (w / 2 - 8)
                y = cy + bend * (1 - u * u) * (h / 2 - 8)
                (ctx.move_to if k == 0 else ctx.line_to)(x, y)
            ctx.set_line_width(width * (1.0 - 0.4 * t))
            d.set_rgba(ctx, colour, a * alpha)
            ctx.stroke()
    return d.render(w, h, paint)


def _spark_burst(i, count, size, seed):
    """Bubble-coloured sparks flying out and fading."""
    import random
    rng = random.Random(seed)
    t = _t(i, count)

    def paint(ctx):
        c = size / 2
        for k in range(14):
            a = rng.uniform(0, 2 * math.pi)
            r = (0.2 + 0.8 * t) * rng.uniform(0.5, 1.0) * (c - 6)
            colour = d.hex_rgb(BUBBLE_COLOURS[k % len(BUBBLE_COLOURS)])
            d.circle(ctx, c + math.cos(a) * r, c + math.sin(a) * r, max(0.8, 4.5 * (1 - t)))
            d.set_rgba(ctx, colour, 1 - 0.8 * t)
            ctx.fill()
    return d.render(size, size, paint)


def _ball_sheet(images_dir):
    sheet = SpriteSheet()
    sheet.add_frames("daoguangA_%02d.png", 4, lambda i: _blade(i, 4, False), trim=False)
    sheet.add_frames("daoguangB_%02d.png", 5, lambda i: _blade(i, 5, True), trim=False)
    sheet.add_frames("qiegezhuangji_%02d.png", 2, lambda i: s.ring_flash(i, 2, 48, BLADE, points=6))
    sheet.add_frames("qiuguangze_%02d.png", 8, lambda i: s.ring_flash(i, 8, 180, s.GOLDEN, points=10))
    sheet.write(images_dir, "ingame/cut/cut_ball.plist")


def _explode_sheet(images_dir):
    sheet = SpriteSheet()
    sheet.add_frames("baozhaqian_%02d.png", 7, lambda i: s.charge(i, 7, 96, s.GOLDEN, 17))
    sheet.add_frames("baozha_%02d.png", 13, lambda i: s.blast(i, 13, 170, s.FIRE, 23, sparks=18))
    sheet.add_frames("xuejian_%02d.png", 9, lambda i: _spark_burst(i, 9, 72, 31))
    sheet.write(images_dir, "ingame/cut/cut_explode.plist")


def _evil_monkey():
    f = Figure("evilmonkey")
    fur, face = d.hex_rgb("#8a4b2a"), d.hex_rgb("#f3c898")

    def glass(ctx):
        d.circle(ctx, 0, 0, BALL_R)
        d.set_paint(ctx, d.radial(-60, 70, 20, 0, 0, BALL_R,
                                  (0, (0.85, 0.95, 1.0), 0.35), (0.8, (0.45, 0.7, 1.0), 0.30),
                                  (1, (0.25, 0.45, 0.95), 0.75)))
        ctx.fill_preserve()
        d.set_rgba(ctx, d.WHITE, 0.9)
        ctx.set_line_width(6)
        ctx.stroke()

    def shine(ctx):
        d.ellipse(ctx, -95, 110, 55, 26, angle=0.7)
        d.set_rgba(ctx, d.WHITE, 0.75)
        ctx.fill()
        d.circle(ctx, 120, -110, 14)
        d.set_rgba(ctx, d.WHITE, 0.5)
        ctx.fill()

    def body(ctx):
        d.ellipse(ctx, 0, -80, 70, 60)
        d.fill_outlined(ctx, fur, 5)
        d.ellipse(ctx, 0, -88, 42, 36)
        d.set_paint(ctx, face)
        ctx.fill()
        for x in (-60, 60):  # fists
            d.circle(ctx, x, -100, 20)
            d.fill_outlined(ctx, face, 4)

    def head(ctx, hurt):
        for x in (-92, 92):  # ears
            d.circle(ctx, x, 20, 30)
            d.fill_outlined(ctx, fur, 5)
            d.circle(ctx, x, 20, 16)
            d.set_paint(ctx, face)
            ctx.fill()
        d.circle(ctx, 0, 15, 82)
        d.fill_outlined(ctx, fur, 5)
        ctx.new_path()
        d.ellipse(ctx, 0, 0, 58, 46)
        d.set_paint(ctx, face)
        ctx.fill()
        d.set_rgba(ctx, INK)
        ctx.set_line_width(7)
        for side in (-1, 1):  # the frown
            ctx.move_to(side * 52, 50)
            ctx.line_to(side * 12, 34)
            ctx.stroke()
            if hurt:
                ctx.move_to(side * 42, 26)
                ctx.line_to(side * 22, 18)
                ctx.line_to(side * 42, 10)
                ctx.stroke()
            else:
                d.circle(ctx, side * 28, 20, 9)
                ctx.fill()
        # a toothy sneer, or a wail when hit
        if hurt:
            d.ellipse(ctx, 0, -22, 18, 14)
            d.set_rgba(ctx, d.hex_rgb("#7a1f2a"))
            ctx.fill()
        else:
            ctx.move_to(-30, -18)
            ctx.curve_to(-10, -34, 10, -34, 30, -18)
            ctx.set_line_width(6)
            d.set_rgba(ctx, INK)
            ctx.stroke()
            d.rounded_rect(ctx, 6, -30, 10, 10, 2)
            d.set_rgba(ctx, d.WHITE)
            ctx.fill()

    f.bone("glass", None, (0, 0), 0, [("a", (-BALL_R - 4, -BALL_R - 4, BALL_R + 4, BALL_R + 4), glass)])
    f.bone("body", "glass", (0, -60), 1, [("a", (-86, -145, 86, -18), body)])
    f.bone("head", "body", (0, -20), 2, [("calm", (-126, -72, 126, 102), lambda c: head(c, False)),
                                         ("hurt", (-126, -72, 126, 102), lambda c: head(c, True))])
    f.bone("shine", "glass", (0, 0), 3, [("a", (-160, -130, 140, 150), shine)])
    f.movement("chuxian", 12, False, {
        "glass": [key(0, scale=0.1), key(7, scale=1.12), key(12, scale=1.0)],
        "body": [key(0, scale=0.2), key(8, scale=1.1), key(12, scale=1.0)],
        "head": [key(0, rot=-20), key(8, rot=8), key(12, rot=0)],
        "shine": [key(0, opacity=0), key(12, opacity=255)],
    })
    f.movement("xianzhi", 48, True, {
        "glass": [key(0), key(24, sx=1.02, sy=0.98), key(48)],
        "body": [key(0), key(24, dy=4), key(48)],
        "head": [key(0, rot=0, display=0), key(12, rot=-5), key(36, rot=5), key(48, rot=0)],
    })
    f.movement("baobian", 8, False, {
        "glass": [key(0, sx=1.18, sy=0.84), key(4, sx=0.92, sy=1.08), key(8)],
        "body": [key(0, dy=-8), key(8)],
        "head": [key(0, rot=10, display=1), key(4, rot=-8, display=1), key(8, rot=0, display=0)],
    })
    return f


def _sparks(images_dir):
    save_png(spark_frame(24, 4), images_dir, "ingame/cut_spark.png")
    doc = {
        "texture": "cut_spark.png", "blend": "additive", "positionType": "free", "duration": -1.0,
        "maxParticles": 60, "emissionRate": 80.0, "life": 0.45, "lifeVariance": 0.15,
        "angle": 90.0, "angleVariance": 180.0, "speed": 90.0, "speedVariance": 40.0,
        "gravity": [0.0, -120.0], "sourcePosition": [0.0, 0.0], "positionVariance": [4.0, 4.0],
        "startSize": 20.0, "startSizeVariance": 6.0, "endSize": 4.0, "endSizeVariance": 2.0,
        "startColor": [1.0, 0.95, 0.7, 1.0], "endColor": [1.0, 0.6, 0.1, 0.0],
    }
    write_bytes(images_dir, "ingame/Particle.plist", plistlib.dumps(doc, fmt=plistlib.FMT_XML, sort_keys=True))


def _tutorial(images_dir):
    # No panel: the ball itself shows between the swiping finger and the button under it.
    w, h = 420, 200
    tip = DialogLayout(w, h, background=False, root_name="Panel_tip")
    tip.button("Button_8", w / 2, 40, "green")
    # Below the button and the tap hint; the code fills it from "tip_cut".
    tip.fade_in(tip.text("TipText", w / 2, -80, 620, 70, size=24, text=""))
    tip.write(images_dir, "ui/tips/qsg_zy.json")

    def line(ctx):
        ctx.set_line_width(6)
        ctx.set_dash([16, 12])
        ctx.move_to(12, 12)
        ctx.line_to(268, 268)
        d.set_rgba(ctx, d.WHITE, 0.9)
        ctx.stroke()
    save_png(d.render(280, 280, line), images_dir, "ui/bossTipsline.png")


def generate(images_dir):
    _ball_sheet(images_dir)
    _explode_sheet(images_dir)
    _evil_monkey().write(images_dir, folder="ingame/evilmonkey", extension=".json")
    _sparks(images_dir)
    _tutorial(images_dir)
