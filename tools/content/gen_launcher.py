"""The launcher at the bottom of the field:

- "ingame/fasheqi/fasheqi.ExportJson" + "fasheqi0.plist": the launcher (armature "fasheqi"), a glossy
  violet pedestal with a golden cup that holds the loaded bubble; movements "a1".."a7" (launcher level 0..6)
  light one to seven gems on its front and let the cup's glow breathe; all loop. Its origin sits 7 right and
  43 below the loaded bubble, so the cup is drawn round (-7, 43);
- "ingame/updateBtn/shengjitishi.ExportJson" + "shengjitishi0.plist": the upgrade button (armature
  "shengjitishi"), a green badge with a white arrow that bobs and shines in "sjan" (loops);
- "ingame/launcher.plist": "paotai-zi-bg.png" (the turning plate under the shots-left count),
  "aim_halo_blue/green/pink/red/yellow.png" (the turning ring under the loaded bubble, shown at scale 2),
  "rainbow.png" (the rainbow ring that swells under a loaded rainbow) and the frames of the launcher's frame
  animations: "rainbow_guanghuan" (rainbow_guanghuan_01..08), "jinengjiazai" (jinengjiazai_01..08, a prop
  or skill loading, shown at scale 2), "shanliang" (shanliang_01..10, light beams at the start of a level)
  and "paotaixuli" (paotaixuli_01..10, energy gathering into the launcher);
- "ui/tips/zhiyin_2_1.json" and "ui/tips/mzx_zy.json": the hints beside the upgrade tip and the free aim-line tip,
  a panel with the text widget "TipText" (filled by the game from "tut_upgrade" and "tut_free_aimline").

The bubble colours follow art/bubble_art.py so halos match the bubbles they ring.
"""
import math

from .art import bubble_art
from .gen_armatures import Figure, key
from .lib import draw as d
from .lib.layout import DialogLayout
from .lib.sheet import SpriteSheet

VIOLET = d.hex_rgb("#6a3fc8")
DEEP_VIOLET = d.hex_rgb("#33196e")
GOLD = d.hex_rgb("#ffcf3a")
DEEP_GOLD = d.hex_rgb("#b86e00")
GEM_OFF = d.hex_rgb("#4a3a78")
GEM_ON = d.hex_rgb("#7ff3ff")
BADGE = d.hex_rgb("#3dbb3a")

HALO_COLOURS = {"blue": "blue", "green": "green", "pink": "pink", "red": "red", "yellow": "orange"}
CUP = (-7.0, 43.0)      # the loaded bubble's centre in the launcher's space
GEMS = 7
RAINBOW_FRAMES = 8
LOAD_FRAMES = 8
BEAM_FRAMES = 10
GATHER_FRAMES = 10


# ---- the launcher armature (figure space: y up, origin at the armature's origin) ----

def _pedestal(ctx):
    # a wide dome standing on the bucket line, its top hollowed by the cup
    ctx.move_to(-78, -38)
    ctx.curve_to(-84, 10, -52, 44, 0, 46)
    ctx.curve_to(52, 44, 84, 10, 78, -38)
    ctx.curve_to(40, -50, -40, -50, -78, -38)
    ctx.close_path()
    d.fill_outlined(ctx, d.linear(0, 46, 0, -48, (0, d.lighter(VIOLET, 0.35)), (0.55, VIOLET), (1, DEEP_VIOLET)), 3.0)
    # gloss along the dome
    ctx.move_to(-60, 4)
    ctx.curve_to(-52, 28, -26, 38, 4, 39)
    ctx.curve_to(-22, 30, -44, 20, -60, 4)
    ctx.close_path()
    d.set_rgba(ctx, d.WHITE, 0.28)
    ctx.fill()
    # the golden band the gems sit in
    ctx.move_to(-70, -22)
    ctx.curve_to(-30, -34, 30, -34, 70, -22)
    ctx.line_to(72, -32)
    ctx.curve_to(30, -44, -30, -44, -72, -32)
    ctx.close_path()
    d.fill_outlined(ctx, d.linear(0, -20, 0, -44, (0, GOLD), (1, DEEP_GOLD)), 2.0)


def _cup(ctx):
    cx, cy = CUP
    d.circle(ctx, cx, cy, 37)
    d.circle(ctx, cx, cy, 29)
    ctx.set_fill_rule(1)  # even-odd: a ring
    d.fill_outlined(ctx, d.radial(cx - 10, cy + 12, 4, cx, cy, 38, (0, d.lighter(GOLD, 0.6)), (0.6, GOLD), (1, DEEP_GOLD)), 2.4)
    ctx.set_fill_rule(0)
    # rivets round the ring
    for i in range(8):
        a = math.pi / 8 + i * math.pi / 4
        x, y = cx + 33 * math.cos(a), cy + 33 * math.sin(a)
        d.circle(ctx, x, y, 2.2)
        d.set_rgba(ctx, d.lighter(GOLD, 0.8))
        ctx.fill()


def _cup_glow(ctx):
    cx, cy = CUP
    ctx.set_source(d.radial(cx, cy, 22, cx, cy, 48, (0, GEM_ON, 0.0), (0.35, GEM_ON, 0.55), (1, GEM_ON, 0.0)))
    d.circle(ctx, cx, cy, 48)
    ctx.fill()


def _gem_positions():
    # along the golden band, left to right
    out = []
    for i in range(GEMS):
        t = (i - (GEMS - 1) / 2) / ((GEMS - 1) / 2)
        x = 58 * t
        y = -32 - 4 * (1 - t * t)
        out.append((x, y))
    return out


def _gems(lit):
    def paint(ctx):
        for i, (x, y) in enumerate(_gem_positions()):
            on = i < lit
            colour = GEM_ON if on else GEM_OFF
            if on:
                d.glow(ctx, x, y, 10, GEM_ON, 0.6)
            d.round_star(ctx, x, y, 6.2, 3.4, 4, math.pi / 4)
            d.fill_outlined(ctx, d.radial(x - 1.5, y + 1.5, 0, x, y, 6.5, (0, d.lighter(colour, 0.7)), (1, colour)), 1.2)
    return paint


def launcher():
    f = Figure("fasheqi")
    f.bone("base", None, (0, 0), 1, [("a", (-90, -56, 90, 54), _pedestal)])
    f.bone("glow", "base", CUP, 2, [("a", (CUP[0] - 50, CUP[1] - 50, CUP[0] + 50, CUP[1] + 50), _cup_glow)])
    f.bone("cup", "base", CUP, 3, [("a", (CUP[0] - 42, CUP[1] - 42, CUP[0] + 42, CUP[1] + 42), _cup)])
    f.bone("gems", "base", (0, -32), 4,
           [("%d" % n, (-70, -46, 70, -18), _gems(n)) for n in range(1, GEMS + 1)])
    for level in range(1, GEMS + 1):
        # higher levels glow brighter and breathe faster
        period = 36 - 2 * level
        low, high = 90 + 10 * level, 170 + 12 * level
        f.movement("a%d" % level, period, True, {
            "gems": [key(0, display=level - 1, easing="hold"), key(period, display=level - 1)],
            "glow": [key(0, opacity=low), key(period // 2, opacity=min(high, 255), scale=1.06), key(period, opacity=low)],
            "cup": [key(0), key(period // 2, scale=1.03), key(period)],
        })
    return f


def _badge(ctx):
    d.circle(ctx, 0, 0, 22)
    d.fill_outlined(ctx, d.radial(-7, 8, 2, 0, 0, 23, (0, d.lighter(BADGE, 0.55)), (0.7, BADGE), (1, d.darker(BADGE, 0.35))), 2.6)
    ctx.move_to(0, 15)
    ctx.line_to(13, 1)
    ctx.line_to(5, 1)
    ctx.line_to(5, -13)
    ctx.line_to(-5, -13)
    ctx.line_to(-5, 1)
    ctx.line_to(-13, 1)
    ctx.close_path()
    d.fill_outlined(ctx, d.linear(0, 15, 0, -13, (0, d.WHITE), (1, d.hex_rgb("#dff7c8"))), 1.8)


def _badge_shine(ctx):
    d.glow(ctx, 0, 0, 30, d.hex_rgb("#fff7a0"), 0.7)


def upgrade_button():
    f = Figure("shengjitishi")
    f.bone("shine", None, (0, 0), 1, [("a", (-31, -31, 31, 31), _badge_shine)])
    f.bone("badge", None, (0, 0), 2, [("a", (-26, -26, 26, 26), _badge)])
    f.movement("sjan", 24, True, {
        "badge": [key(0), key(6, dy=5, easing="quadOut"), key(12, easing="bounceOut"), key(24)],
        "shine": [key(0, opacity=0), key(8, opacity=220, scale=1.15), key(18, opacity=0, scale=0.9), key(24, opacity=0)],
    })
    return f


# ---- the launcher sheet (picture space: y down) ----

def _plate():
    s, c = 72, 36

    def paint(ctx):
        d.round_star(ctx, c, c, 34, 30, 12, 0)
        d.fill_outlined(ctx, d.radial(c - 8, c - 10, 2, c, c, 34, (0, d.lighter(VIOLET, 0.4)), (0.7, VIOLET), (1, DEEP_VIOLET)), 2.4)
        d.circle(ctx, c, c, 23)
        d.fill_outlined(ctx, d.radial(c, c, 4, c, c, 23, (0, d.hex_rgb("#2a57c8")), (1, d.hex_rgb("#142a6e"))), 2.0)
        for i in range(12):
            a = i * math.pi / 6
            d.circle(ctx, c + 28 * math.cos(a), c + 28 * math.sin(a), 1.8)
            d.set_rgba(ctx, GOLD)
            ctx.fill()
    return d.render(s, s, paint)


def _halo(colour_name):
    colour = bubble_art.COLOURS[colour_name]
    s, c = 48, 24

    def paint(ctx):
        d.glow(ctx, c, c, 24, d.lighter(colour, 0.3), 0.5)
        ctx.set_line_cap(1)
        for i in range(6):
            a = i * math.pi / 3
            ctx.new_sub_path()
            ctx.arc(c, c, 17, a, a + math.pi / 4.2)
        d.set_rgba(ctx, d.lighter(colour, 0.55), 0.95)
        ctx.set_line_width(3.2)
        ctx.stroke()
        d.circle(ctx, c, c, 20.5)
        d.set_rgba(ctx, colour, 0.6)
        ctx.set_line_width(1.2)
        ctx.stroke()
    return d.render(s, s, paint)


def _rainbow_ring(ctx, c, r, width, alpha):
    steps = 72
    for i in range(steps):
        a0 = i * 2 * math.pi / steps
        ctx.new_sub_path()
        ctx.arc(c, c, r, a0, a0 + 2 * math.pi / steps + 0.02)
        d.set_rgba(ctx, d.hsv(i / steps, 0.75, 1.0), alpha)
        ctx.set_line_width(width)
        ctx.stroke()


def _rainbow():
    s, c = 72, 36
    return d.render(s, s, lambda ctx: (d.glow(ctx, c, c, 36, d.WHITE, 0.35), _rainbow_ring(ctx, c, 30, 5, 0.95)))


def _rainbow_flash(i):
    # a bright ring that sweeps round with sparkles, then fades
    s, c = 96, 48
    t = (i - 1) / (RAINBOW_FRAMES - 1)

    def paint(ctx):
        fade = math.sin(math.pi * min(1.0, t * 1.15))
        _rainbow_ring(ctx, c, 30 + 10 * t, 3 + 3 * (1 - t), 0.8 * fade)
        for k in range(5):
            a = 2 * math.pi * (k / 5 + 0.35 * t)
            x, y = c + (32 + 10 * t) * math.cos(a), c + (32 + 10 * t) * math.sin(a)
            d.glow(ctx, x, y, 9, d.WHITE, 0.8 * fade)
            d.star(ctx, x, y, 7 * fade + 1, 1.4, 4, 0)
            d.set_rgba(ctx, d.WHITE, fade)
            ctx.fill()
    return d.render(s, s, paint)


def _loading(i):
    # a prop or skill arrives: a flash, a ring that opens and sparks flying out
    s, c = 64, 32
    t = (i - 1) / (LOAD_FRAMES - 1)
    gold = d.lighter(GOLD, 0.4)

    def paint(ctx):
        fade = 1 - t
        d.glow(ctx, c, c, 12 + 16 * t, d.WHITE, 0.9 * fade)
        d.circle(ctx, c, c, 10 + 18 * t)
        d.set_rgba(ctx, gold, 0.9 * fade)
        ctx.set_line_width(4 * fade + 0.5)
        ctx.stroke()
        for k in range(8):
            a = k * math.pi / 4 + 0.3
            r = 8 + 22 * t
            x, y = c + r * math.cos(a), c + r * math.sin(a)
            d.star(ctx, x, y, 4 * fade + 0.8, 1.0, 4, a)
            d.set_rgba(ctx, d.WHITE, fade)
            ctx.fill()
    return d.render(s, s, paint)


def _beams(i):
    # rays fanning up from the launcher, brightening and fading
    s, c = 200, 100
    t = (i - 1) / (BEAM_FRAMES - 1)
    light = d.hex_rgb("#fff6c0")

    def paint(ctx):
        fade = math.sin(math.pi * t)
        d.glow(ctx, c, c, 40 + 30 * t, light, 0.7 * fade)
        for k in range(9):
            a = -math.pi / 2 + (k - 4) * 0.3 + 0.08 * t
            length = 60 + 38 * fade
            x, y = c + length * math.cos(a), c + length * math.sin(a)
            ctx.move_to(c + 6 * math.cos(a + 1.5), c + 6 * math.sin(a + 1.5))
            ctx.line_to(x, y)
            ctx.line_to(c + 6 * math.cos(a - 1.5), c + 6 * math.sin(a - 1.5))
            ctx.close_path()
            ctx.set_source(d.radial(c, c, 0, c, c, length, (0, light, 0.8 * fade), (1, light, 0.0)))
            ctx.fill()
    return d.render(s, s, paint)


def _gather(i):
    # motes spiral in to the centre where a glow grows
    s, c = 128, 64
    t = (i - 1) / (GATHER_FRAMES - 1)
    cyan = d.hex_rgb("#9ff6ff")

    def paint(ctx):
        d.glow(ctx, c, c, 10 + 22 * t, cyan, 0.3 + 0.5 * t * (1 - t) * 4 * 0.5)
        for k in range(12):
            a = k * math.pi / 6 + 1.6 * t
            r = 58 * (1 - t) + 4
            x, y = c + r * math.cos(a), c + r * math.sin(a)
            d.glow(ctx, x, y, 7, cyan, 0.85 * (1 - 0.5 * t))
            d.circle(ctx, x, y, 2.2)
            d.set_rgba(ctx, d.WHITE, 0.95)
            ctx.fill()
    return d.render(s, s, paint)


def _launcher_sheet(images_dir):
    sheet = SpriteSheet()
    sheet.add("paotai-zi-bg.png", _plate())
    for name in sorted(HALO_COLOURS):
        sheet.add("aim_halo_%s.png" % name, _halo(HALO_COLOURS[name]))
    sheet.add("rainbow.png", _rainbow())
    sheet.add_frames("rainbow_guanghuan_%02d.png", RAINBOW_FRAMES, _rainbow_flash)
    sheet.add_frames("jinengjiazai_%02d.png", LOAD_FRAMES, _loading)
    sheet.add_frames("shanliang_%02d.png", BEAM_FRAMES, _beams)
    sheet.add_frames("paotaixuli_%02d.png", GATHER_FRAMES, _gather)
    sheet.write(images_dir, "ingame/launcher.plist")


def _tip_hint():
    w, h = 420, 150
    hint = DialogLayout(w, h, root_name="Panel_tip")
    hint.fade_in(hint.text("TipText", w / 2, h / 2, w - 70, h - 40, size=26, text=""))
    return hint


def generate(images_dir):
    _launcher_sheet(images_dir)
    _tip_hint().write(images_dir, "ui/tips/zhiyin_2_1.json")
    _tip_hint().write(images_dir, "ui/tips/mzx_zy.json")
    launcher().write(images_dir)
    upgrade_button().write(images_dir, folder="ingame/updateBtn")
