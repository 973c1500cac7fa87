"""The three playable characters that stand beside the launcher (docs/armature-format.md): Apron Mom
(weiqunmamayo) with her rolling pin, Big Head (datou) with his slingshot and Little Head Dad (xiaotoubaba)
in shirt and tie. Each is written as ingame/characters/<name>/<name>.ExportJson with <name>0.plist beside it,
in the flat, ink-outlined look of the bubble-field figures.

Movements: "daiji" (idle), "qingzhu1" (a jump for joy) and "qingzhu2" (a second, livelier cheer), all
looping: the game sends a character back to idle when a cheer completes a round. Each cheer starts and ends
in the setup pose, so the way back is seamless.

They face right; the game mirrors them so they look at the launcher. The origins differ because the game
shifts each figure by its own offset below the spot beside the launcher (0, 115 and 165 points for Big Head,
Apron Mom and Little Head Dad): feet at y = -165, -50 and 0 put all three on the same ground."""
import math

import numpy as np

from .gen_armatures import (CHEEK, INK, Figure, _cheeks, _closed_eyes, _eye, _fill, _limb, _outlined_stroke, _shade,
                            _smile, key, swing)
from .lib import draw as d

LINE = 2.6
MOUTH = d.hex_rgb("#a3303c")
TONGUE = d.hex_rgb("#ff8a8a")
WOOD = d.hex_rgb("#d9a066")


# ---- shared pieces (figure space, y up) ----

def _eyes(xs, y, rx, ry, lashes=False):
    """Open eyes; with lashes, two little strokes at each eye's outer corner."""
    def paint(ctx):
        for x in xs:
            _eye(ctx, x, y, rx, ry)
        if lashes:
            d.set_rgba(ctx, INK)
            ctx.set_line_width(1.4)
            for x, side in ((xs[0], -1), (xs[-1], 1)):
                for a in (20, 45):
                    t = math.radians(a)
                    ctx.move_to(x + side * rx * 0.8 * math.cos(t), y + ry * 0.8 * math.sin(t))
                    ctx.line_to(x + side * (rx + 3.2) * math.cos(t), y + (ry + 3.2) * math.sin(t))
            ctx.stroke()
    return paint


def _eye_displays(xs, y, rx, ry, box, lashes=False):
    """The eyes bone's displays: open, shut (blink) and happy arches."""
    return [("open", box, _eyes(xs, y, rx, ry, lashes)),
            ("shut", box, _closed_eyes(xs, y, rx * 1.1, 1.9)),
            ("happy", box, _closed_eyes(xs, y - ry * 0.2, rx * 1.2, 2.2, happy=True))]


def _open_mouth(x, y, w, h):
    """A wide, laughing mouth: flat on top, round below, a tongue at the bottom."""
    def paint(ctx):
        ctx.new_path()
        ctx.move_to(x - w, y)
        ctx.curve_to(x - w, y - h * 1.3, x + w, y - h * 1.3, x + w, y)
        ctx.close_path()
        _fill(ctx, MOUTH, 1.8)
        ctx.save()
        ctx.move_to(x - w, y)
        ctx.curve_to(x - w, y - h * 1.3, x + w, y - h * 1.3, x + w, y)
        ctx.close_path()
        ctx.clip()
        d.ellipse(ctx, x + w * 0.15, y - h * 0.95, w * 0.6, h * 0.45)
        d.set_paint(ctx, TONGUE)
        ctx.fill()
        ctx.restore()
    return paint


def _mouth_displays(x, y, r, w, h, box):
    def smile(ctx):
        _smile(ctx, x, y, r, 1.9)
    return [("smile", box, smile), ("open", box, _open_mouth(x, y + 1, w, h))]


def _arm(shoulder, hand, width, sleeve, sleeve_len, skin, hand_r):
    """A limb from shoulder to hand: the sleeve's colour for sleeve_len of the way, then skin, and the hand."""
    def paint(ctx):
        _limb(ctx, shoulder, hand, width, skin, skin, hand_r)
        sx, sy = shoulder
        ex = sx + (hand[0] - sx) * sleeve_len
        ey = sy + (hand[1] - sy) * sleeve_len
        _limb(ctx, shoulder, (ex, ey), width + 3.0, sleeve)
    return paint


def _leg(hip, ankle, width, colour, shoe, sock=None):
    """A leg standing on a shoe that points a little forward (to the right)."""
    def paint(ctx):
        _limb(ctx, hip, ankle, width, colour)
        x, y = ankle
        if sock:
            ctx.new_path()
            ctx.move_to(x, y + 7)
            ctx.line_to(x, y)
            d.set_rgba(ctx, INK)
            ctx.set_line_width(width + 4.0)
            ctx.stroke()
            ctx.move_to(x, y + 7)
            ctx.line_to(x, y)
            d.set_rgba(ctx, sock)
            ctx.set_line_width(width)
            ctx.stroke()
        ctx.new_path()
        ctx.move_to(x - width * 0.9, y - 1)
        ctx.curve_to(x - width * 0.9, y + 6, x + width * 0.9, y + 6, x + width * 1.9, y - 1)
        ctx.curve_to(x + width * 2.2, y - 3, x + width * 2.1, y - 6, x + width * 1.6, y - 6)
        ctx.line_to(x - width * 0.7, y - 6)
        ctx.curve_to(x - width * 1.1, y - 6, x - width * 1.1, y - 3, x - width * 0.9, y - 1)
        ctx.close_path()
        _fill(ctx, _shade(x, y, width * 2.4, shoe), 2.0)
    return paint


# ---- Big Head: a small boy under an enormous round head, slingshot in hand ----

def big_head():
    f = Figure("datou")
    skin, hair = d.hex_rgb("#ffd6b0"), d.hex_rgb("#3a2a20")
    shirt, shorts = d.hex_rgb("#e8483b"), d.hex_rgb("#3f7fd1")
    shoe, sock = d.hex_rgb("#f5b92e"), d.hex_rgb("#ffffff")
    head_c, head_rx, head_ry = (0.0, -30.0), 52.0, 48.0

    def body(ctx):
        d.rounded_rect(ctx, -23, -137, 46, 26, 8)
        _fill(ctx, _shade(0, -124, 26, shorts), LINE)
        ctx.new_path()
        ctx.move_to(-19, -76)
        ctx.curve_to(-24, -90, -26, -108, -25, -120)
        ctx.line_to(25, -120)
        ctx.curve_to(26, -108, 24, -90, 19, -76)
        ctx.close_path()
        _fill(ctx, _shade(0, -98, 28, shirt), LINE)
        ctx.new_path()
        ctx.move_to(-22, -109)
        ctx.line_to(22, -109)
        d.set_rgba(ctx, d.WHITE, 0.85)
        ctx.set_line_width(4)
        ctx.stroke()
        d.round_star(ctx, 3, -94, 9, 4.2)
        _fill(ctx, d.hex_rgb("#ffd84a"), 1.8)

    def slingshot(ctx):
        # a forked stick and its band, gripped by a hand drawn over the handle
        wood = d.hex_rgb("#a86a34")
        for a, b in (((33, -104), (37, -88)), ((37, -88), (31, -74)), ((37, -88), (46, -76))):
            _limb(ctx, a, b, 3.2, wood)
        ctx.new_path()
        ctx.move_to(31, -74)
        ctx.curve_to(35, -82, 42, -82, 46, -76)
        d.set_rgba(ctx, d.hex_rgb("#d23b3b"))
        ctx.set_line_width(2.2)
        ctx.stroke()
        d.circle(ctx, 32, -106, 5.8)
        _fill(ctx, skin, 1.8)

    def head(ctx):
        hx, hy = head_c
        for x in (-head_rx + 1, head_rx - 1):
            d.ellipse(ctx, x, hy - 6, 9, 11)
            _fill(ctx, skin, LINE)
            d.ellipse(ctx, x, hy - 6, 4.5, 6)
            d.set_rgba(ctx, CHEEK, 0.6)
            ctx.fill()
        d.ellipse(ctx, hx, hy, head_rx, head_ry)
        _fill(ctx, _shade(hx, hy, head_rx, skin), 2.8)
        # short black hair with a fringe of three soft points
        ctx.save()
        d.ellipse(ctx, hx, hy, head_rx, head_ry)
        ctx.clip()
        ctx.new_path()
        ctx.move_to(-60, -26)
        ctx.line_to(-60, 30)
        ctx.line_to(60, 30)
        ctx.line_to(60, -22)
        ctx.curve_to(52, -8, 44, -8, 38, -4)
        ctx.curve_to(30, -10, 22, -10, 14, -1)
        ctx.curve_to(4, -8, -6, -8, -12, 0)
        ctx.curve_to(-22, -8, -34, -10, -42, -14)
        ctx.curve_to(-48, -18, -54, -22, -60, -26)
        ctx.close_path()
        _fill(ctx, _shade(-10, 6, 40, hair), 2.2)
        ctx.restore()
        d.ellipse(ctx, hx, hy, head_rx, head_ry)
        d.set_rgba(ctx, INK)
        ctx.set_line_width(2.8)
        ctx.stroke()
        _cheeks(ctx, (-24, 32), -48, 7.5, 4.5)

    def tuft(ctx):
        ctx.new_path()
        ctx.move_to(-2, 12)
        ctx.curve_to(-6, 26, 8, 34, 14, 28)
        ctx.curve_to(18, 24, 14, 18, 9, 21)
        _outlined_stroke(ctx, hair, 7.5, 3.6)

    f.bone("leg_l", "", (-11, -133), 1, [("a", (-22, -172, 16, -126), _leg((-11, -133), (-11, -158), 8, skin, shoe,
                                                                           sock))])
    f.bone("leg_r", "", (11, -133), 1, [("a", (0, -172, 38, -126), _leg((11, -133), (11, -158), 8, skin, shoe, sock))])
    f.bone("body", "", (0, -128), 2, [("a", (-30, -142, 30, -72), body)])
    for side, name in ((-1, "arm_l"), (1, "arm_r")):
        shoulder, hand = (20 * side, -84), (31 * side, -108)
        box = (min(6 * side, 46 * side), -122, max(6 * side, 46 * side), -72)
        f.bone(name, "body", shoulder, 3, [("a", box, _arm(shoulder, hand, 8, shirt, 0.35, skin, 5.8))])
    f.bone("slingshot", "arm_r", (32, -106), 4, [("a", (22, -116, 52, -68), slingshot)])
    f.bone("head", "body", (0, -78), 5, [("a", (-64, -82, 64, 22), head)])
    f.bone("tuft", "head", (2, 14), 4, [("a", (-10, 4, 24, 40), tuft)])
    f.bone("eyes", "head", (6, -33), 6, _eye_displays((-14, 22), -34, 5.5, 7.5, (-24, -46, 34, -20)))
    f.bone("mouth", "head", (6, -56), 6, _mouth_displays(6, -56, 8, 11, 9, (-10, -72, 22, -50)))

    f.movement("daiji", 48, True, {
        "body": [key(0), key(12, dy=2.5, sy=1.02), key(24), key(36, dy=2.5, sy=1.02), key(48)],
        "head": swing([0, 24, 48], [-2, 3, -2]),
        "tuft": swing([0, 12, 24, 36, 48], [0, 10, 0, -8, 0]),
        "arm_l": swing([0, 24, 48], [0, 6, 0]),
        "arm_r": swing([0, 12, 24, 36, 48], [0, -6, 0, -6, 0]),
        "eyes": [key(0, display=0), key(30, display=1), key(33, display=0), key(48, display=0)],
    }, duration_to=6)
    hop = [key(0), key(4, dy=-5, sx=1.05, sy=0.94, easing="quadOut"), key(11, dy=30, sx=0.97, sy=1.04, easing="quadIn"),
           key(18, dy=-5, sx=1.05, sy=0.94, easing="quadOut"), key(24)]
    f.movement("qingzhu1", 24, True, {
        "body": hop,
        "leg_l": [key(0), key(4), key(11, dy=30, rot=12, easing="quadIn"), key(18), key(24)],
        "leg_r": [key(0), key(4), key(11, dy=30, rot=-12, easing="quadIn"), key(18), key(24)],
        "head": swing([0, 4, 11, 18, 24], [0, 4, -4, 2, 0]),
        "tuft": swing([0, 4, 11, 18, 24], [0, 18, -14, 10, 0]),
        "arm_l": swing([0, 4, 11, 18, 24], [0, 20, 90, 20, 0]),
        "arm_r": swing([0, 4, 11, 18, 24], [0, -20, -90, -20, 0]),
        "slingshot": swing([0, 4, 11, 18, 24], [0, 15, 80, 15, 0]),
        "eyes": [key(0, display=2), key(24, display=2)],
        "mouth": [key(0, display=1), key(24, display=1)],
    }, duration_to=4)
    f.movement("qingzhu2", 36, True, {
        "body": [key(0), key(9, dy=8, rot=4), key(18), key(27, dy=8, rot=-4), key(36)],
        "leg_l": [key(0), key(9, dy=6, rot=8), key(18), key(27), key(36)],
        "leg_r": [key(0), key(9), key(18), key(27, dy=6, rot=-8), key(36)],
        "head": swing([0, 9, 18, 27, 36], [0, -8, 0, 8, 0]),
        "tuft": swing([0, 9, 18, 27, 36], [0, -16, 0, 16, 0]),
        "arm_l": swing([0, 9, 18, 27, 36], [0, 20, 8, 20, 0]),
        "arm_r": swing([0, 6, 12, 18, 24, 30, 36], [0, -70, -55, -70, -55, -70, 0]),
        "slingshot": swing([0, 6, 12, 18, 24, 30, 36], [0, 55, 85, 55, 85, 55, 0]),
        "eyes": [key(0, display=2), key(36, display=2)],
        "mouth": [key(0, display=1), key(36, display=1)],
    }, duration_to=4)
    return f


# ---- Apron Mom: a round, cheerful cook in a rose dress and white apron, rolling pin in hand ----

def apron_mom():
    f = Figure("weiqunmamayo")
    skin, hair = d.hex_rgb("#ffd9b8"), d.hex_rgb("#7a4126")
    dress, apron = d.hex_rgb("#e9677a"), d.hex_rgb("#fffaf2")
    heart, tie, shoe = d.hex_rgb("#e23e57"), d.hex_rgb("#ffcc33"), d.hex_rgb("#8a3b2a")

    def body(ctx):
        # the dress: narrow shoulders widening into a bell skirt
        ctx.new_path()
        ctx.move_to(-20, 66)
        ctx.curve_to(-27, 50, -26, 36, -24, 28)
        ctx.curve_to(-34, 12, -42, -4, -44, -16)
        ctx.curve_to(-30, -24, 30, -24, 44, -16)
        ctx.curve_to(42, -4, 34, 12, 24, 28)
        ctx.curve_to(26, 36, 27, 50, 20, 66)
        ctx.close_path()
        _fill(ctx, _shade(-4, 26, 48, dress), LINE)
        # the apron: a bib, ties at the waist and a scalloped skirt with a heart pocket
        d.rounded_rect(ctx, -13, 30, 26, 28, 4)
        _fill(ctx, apron, 2.0)
        ctx.new_path()
        ctx.move_to(-24, 30)
        ctx.line_to(24, 30)
        ctx.curve_to(30, 16, 32, 4, 32, -8)
        for i in range(4):
            x0 = 32 - 16 * i
            ctx.curve_to(x0 - 2, -16, x0 - 14, -16, x0 - 16, -8)
        ctx.curve_to(-32, 4, -30, 16, -24, 30)
        ctx.close_path()
        _fill(ctx, d.linear(0, 30, 0, -14, (0, apron), (1, d.hex_rgb("#f0e4d8"))), 2.0)
        ctx.new_path()
        ctx.move_to(-25, 31)
        ctx.line_to(25, 31)
        d.set_rgba(ctx, INK)
        ctx.set_line_width(6.5)
        ctx.stroke()
        ctx.move_to(-25, 31)
        ctx.line_to(25, 31)
        d.set_rgba(ctx, heart)
        ctx.set_line_width(3.5)
        ctx.stroke()
        # the heart helper draws y down: flip it upright in this y-up space
        ctx.new_path()
        ctx.save()
        ctx.translate(4, 8)
        ctx.scale(1, -1)
        d.heart(ctx, 0, 0, 6.5)
        ctx.restore()
        _fill(ctx, heart, 1.8)

    def arm_l(ctx):
        _arm((-20, 58), (-32, 26), 8, dress, 0.3, skin, 5.6)(ctx)

    def arm_r(ctx):
        _arm((20, 58), (32, 26), 8, dress, 0.3, skin, 5.6)(ctx)
        # the rolling pin, held by its lower handle and raised like a sceptre
        ctx.save()
        ctx.translate(32, 27)
        ctx.rotate(math.radians(60))
        _limb(ctx, (-4, 0), (52, 0), 4.5, WOOD)
        d.rounded_rect(ctx, 9, -7, 36, 14, 6)
        _fill(ctx, d.linear(0, 7, 0, -7, (0, d.lighter(WOOD, 0.35)), (1, d.darker(WOOD, 0.15))), 2.2)
        ctx.restore()
        d.circle(ctx, 32, 27, 5.6)
        _fill(ctx, skin, 1.8)

    def head(ctx):
        # hair behind the face: a soft bob
        d.ellipse(ctx, 0, 104, 37, 35)
        _fill(ctx, _shade(0, 104, 37, hair), LINE)
        d.ellipse(ctx, 2, 97, 30, 29)
        _fill(ctx, _shade(2, 97, 30, skin), LINE)
        ctx.save()
        d.ellipse(ctx, 2, 97, 30, 29)
        ctx.clip()
        ctx.new_path()
        ctx.move_to(-34, 96)
        ctx.curve_to(-30, 120, 10, 132, 36, 116)
        ctx.line_to(36, 104)
        ctx.curve_to(20, 116, 0, 114, -8, 108)
        ctx.curve_to(-14, 114, -24, 108, -34, 96)
        ctx.close_path()
        _fill(ctx, _shade(0, 114, 30, hair), 2.2)
        ctx.restore()
        d.ellipse(ctx, 2, 97, 30, 29)
        d.set_rgba(ctx, INK)
        ctx.set_line_width(LINE)
        ctx.stroke()
        _cheeks(ctx, (-12, 24), 86, 6, 3.8)

    def bun(ctx):
        d.circle(ctx, 0, 142, 14)
        _fill(ctx, _shade(0, 142, 14, hair), LINE)
        ctx.new_path()
        ctx.arc(0, 138, 9, math.radians(200), math.radians(340))
        d.set_rgba(ctx, d.lighter(hair, 0.35))
        ctx.set_line_width(2)
        ctx.stroke()
        d.ellipse(ctx, 0, 130, 11, 4.5)
        _fill(ctx, tie, 2.0)

    f.bone("leg_l", "", (-11, -14), 1, [("a", (-22, -56, 16, -8), _leg((-11, -16), (-11, -43), 7, skin, shoe))])
    f.bone("leg_r", "", (11, -14), 1, [("a", (0, -56, 38, -8), _leg((11, -16), (11, -43), 7, skin, shoe))])
    f.bone("body", "", (0, -14), 2, [("a", (-48, -28, 48, 70), body)])
    f.bone("arm_l", "body", (-20, 58), 3, [("a", (-44, 14, -8, 70), arm_l)])
    f.bone("arm_r", "body", (20, 58), 4, [("a", (8, 16, 72, 88), arm_r)])
    f.bone("head", "body", (0, 66), 5, [("a", (-42, 64, 42, 143), head)])
    f.bone("bun", "head", (0, 128), 4, [("a", (-18, 122, 18, 160), bun)])
    f.bone("eyes", "head", (6, 98), 6, _eye_displays((-6, 18), 98, 4.2, 5.6, (-18, 86, 30, 110), lashes=True))
    f.bone("mouth", "head", (6, 82), 6, _mouth_displays(6, 82, 6, 8, 7, (-6, 70, 18, 88)))

    f.movement("daiji", 48, True, {
        "body": [key(0), key(24, dy=1.5, sx=1.01, sy=1.015), key(48)],
        "head": swing([0, 24, 48], [3, -3, 3]),
        "bun": swing([0, 24, 48], [-4, 4, -4]),
        "arm_l": swing([0, 24, 48], [0, 5, 0]),
        "arm_r": swing([0, 8, 14, 20, 48], [0, -8, 0, -8, 0]),
        "eyes": [key(0, display=0), key(38, display=1), key(41, display=0), key(48, display=0)],
    }, duration_to=6)
    f.movement("qingzhu1", 28, True, {
        "body": [key(0), key(5, dy=-4, sx=1.04, sy=0.95, easing="quadOut"), key(13, dy=22, sx=0.98, sy=1.03,
                                                                                    easing="quadIn"),
                 key(21, dy=-4, sx=1.04, sy=0.95, easing="quadOut"), key(28)],
        "leg_l": [key(0), key(5), key(13, dy=22, rot=8, easing="quadIn"), key(21), key(28)],
        "leg_r": [key(0), key(5), key(13, dy=22, rot=-8, easing="quadIn"), key(21), key(28)],
        "head": swing([0, 13, 28], [0, -5, 0]),
        "bun": swing([0, 5, 13, 21, 28], [0, -10, 12, -6, 0]),
        "arm_l": swing([0, 5, 13, 21, 28], [0, 20, 105, 20, 0]),
        "arm_r": swing([0, 5, 13, 21, 28], [0, -10, -35, -10, 0]),
        "eyes": [key(0, display=2), key(28, display=2)],
        "mouth": [key(0, display=1), key(28, display=1)],
    }, duration_to=4)
    f.movement("qingzhu2", 40, True, {
        "body": [key(0), key(10, dy=3, rot=-5), key(20), key(30, dy=3, rot=5), key(40)],
        "head": swing([0, 10, 20, 30, 40], [0, 6, 0, -6, 0]),
        "bun": swing([0, 10, 20, 30, 40], [0, -10, 0, 10, 0]),
        "arm_l": [key(0), key(8, rot=-40), key(32, rot=-40), key(40)],
        "arm_r": swing([0, 6, 13, 20, 27, 34, 40], [0, -40, -12, -40, -12, -40, 0]),
        "eyes": [key(0, display=2), key(40, display=2)],
        "mouth": [key(0, display=1), key(40, display=1)],
    }, duration_to=4)
    return f


# ---- Little Head Dad: tall and thin, a small head with round glasses and a moustache, shirt and tie ----

def little_head_dad():
    f = Figure("xiaotoubaba")
    skin, hair = d.hex_rgb("#f7d2ac"), d.hex_rgb("#4a3425")
    shirt, tie, trousers = d.hex_rgb("#9ed3f0"), d.hex_rgb("#d93b3b"), d.hex_rgb("#4a5a8f")
    belt, shoe = d.hex_rgb("#6b4426"), d.hex_rgb("#5a3a26")

    def body(ctx):
        d.rounded_rect(ctx, -21, 78, 42, 20, 6)
        _fill(ctx, trousers, LINE)
        ctx.new_path()
        ctx.move_to(-18, 162)
        ctx.curve_to(-26, 158, -25, 130, -21, 92)
        ctx.line_to(21, 92)
        ctx.curve_to(25, 130, 26, 158, 18, 162)
        ctx.close_path()
        _fill(ctx, _shade(0, 128, 36, shirt), LINE)
        # buttons down the front, then the tie over them
        for y in (104, 118, 132):
            d.circle(ctx, 5, y, 1.5)
            d.set_rgba(ctx, INK, 0.6)
            ctx.fill()
        ctx.new_path()
        ctx.move_to(-3.5, 152)
        ctx.line_to(3.5, 152)
        ctx.line_to(6, 120)
        ctx.line_to(0, 112)
        ctx.line_to(-6, 120)
        ctx.close_path()
        _fill(ctx, _shade(0, 134, 14, tie), 1.8)
        ctx.new_path()
        ctx.move_to(-4.5, 159)
        ctx.line_to(4.5, 159)
        ctx.line_to(3, 151)
        ctx.line_to(-3, 151)
        ctx.close_path()
        _fill(ctx, tie, 1.8)
        for side in (-1, 1):
            ctx.new_path()
            ctx.move_to(side * 4, 162)
            ctx.line_to(side * 13, 160)
            ctx.line_to(side * 7, 149)
            ctx.close_path()
            _fill(ctx, d.WHITE, 1.8)
        d.rounded_rect(ctx, -22, 86, 44, 8, 3)
        _fill(ctx, belt, 1.8)
        d.rounded_rect(ctx, -1, 85, 10, 10, 2)
        _fill(ctx, d.hex_rgb("#ffd24a"), 1.6)

    def arm(side):
        return _arm((19 * side, 154), (27 * side, 100), 8, shirt, 0.8, skin, 5.4)

    def head(ctx):
        d.rounded_rect(ctx, -5, 158, 10, 14, 3)
        _fill(ctx, skin, 2.0)
        for x in (-19, 21):
            d.ellipse(ctx, x, 184, 4.5, 6)
            _fill(ctx, skin, 2.0)
        d.ellipse(ctx, 1, 193, 21, 18)
        _fill(ctx, _shade(1, 193, 21, hair), LINE)
        d.ellipse(ctx, 1, 184, 19.5, 20)
        _fill(ctx, _shade(1, 184, 20, skin), LINE)
        # neat hair with a side parting, the fringe swept to the right
        ctx.save()
        d.ellipse(ctx, 1, 184, 19.5, 20)
        ctx.clip()
        ctx.new_path()
        ctx.move_to(-22, 186)
        ctx.curve_to(-14, 200, -8, 200, -6, 206)
        ctx.curve_to(4, 198, 16, 196, 24, 190)
        ctx.line_to(24, 212)
        ctx.line_to(-22, 212)
        ctx.close_path()
        _fill(ctx, _shade(0, 204, 20, hair), 2.0)
        ctx.restore()
        d.ellipse(ctx, 1, 184, 19.5, 20)
        d.set_rgba(ctx, INK)
        ctx.set_line_width(LINE)
        ctx.stroke()
        # moustache
        ctx.new_path()
        ctx.move_to(5, 175)
        ctx.curve_to(1, 179, -4, 177, -5, 173)
        ctx.curve_to(-1, 174, 2, 173, 5, 171)
        ctx.curve_to(8, 173, 11, 174, 15, 173)
        ctx.curve_to(14, 177, 9, 179, 5, 175)
        ctx.close_path()
        _fill(ctx, hair, 1.4)
        _cheeks(ctx, (-9, 17), 176, 3.6, 2.3)

    def glasses(ctx):
        for x in (-3.5, 12.5):
            d.circle(ctx, x, 186, 6.4)
            d.set_rgba(ctx, d.WHITE, 0.35)
            ctx.fill_preserve()
            d.set_rgba(ctx, INK)
            ctx.set_line_width(1.8)
            ctx.stroke()
        ctx.new_path()
        ctx.move_to(2.9, 187)
        ctx.curve_to(4.5, 189, 4.5, 189, 6.1, 187)
        ctx.move_to(-9.9, 187)
        ctx.line_to(-18, 189)
        d.set_rgba(ctx, INK)
        ctx.set_line_width(1.6)
        ctx.stroke()

    def eyes(paint):
        def both(ctx):
            paint(ctx)
            glasses(ctx)
        return both

    eye_box = (-23, 176, 23, 196)
    f.bone("leg_l", "", (-10, 90), 1, [("a", (-28, -10, 24, 100), _leg((-10, 88), (-10, 6), 12, trousers, shoe))])
    f.bone("leg_r", "", (10, 90), 1, [("a", (-8, -10, 46, 100), _leg((10, 88), (10, 6), 12, trousers, shoe))])
    f.bone("body", "", (0, 92), 2, [("a", (-30, 74, 30, 166), body)])
    f.bone("arm_l", "body", (-19, 154), 3, [("a", (-42, 86, -4, 166), arm(-1))])
    f.bone("arm_r", "body", (19, 154), 3, [("a", (4, 86, 42, 166), arm(1))])
    f.bone("head", "body", (0, 164), 5, [("a", (-29, 152, 29, 216), head)])
    f.bone("eyes", "head", (4, 186), 6, [
        ("open", eye_box, eyes(_eyes((-3, 13), 186, 2.4, 3.1))),
        ("shut", eye_box, eyes(_closed_eyes((-3, 13), 186, 2.8, 1.6))),
        ("happy", eye_box, eyes(_closed_eyes((-3, 13), 185.5, 3.0, 1.8, happy=True))),
    ])
    f.bone("mouth", "head", (5, 168), 6, _mouth_displays(5, 169, 4, 5, 5, (-6, 158, 16, 176)))

    f.movement("daiji", 56, True, {
        "body": [key(0), key(28, dy=1.5, sy=1.01), key(56)],
        "head": swing([0, 14, 28, 42, 56], [0, 4, 0, 4, 0]),
        "arm_l": swing([0, 28, 56], [0, 4, 0]),
        "arm_r": swing([0, 28, 56], [0, -4, 0]),
        "eyes": [key(0, display=0), key(20, display=1), key(23, display=0), key(56, display=0)],
    }, duration_to=6)
    f.movement("qingzhu1", 28, True, {
        "body": [key(0), key(5, dy=-5, sy=0.95, easing="quadOut"), key(13, dy=24, sy=1.03, easing="quadIn"),
                 key(21, dy=-5, sy=0.95, easing="quadOut"), key(28)],
        "leg_l": [key(0), key(5, dy=-2), key(13, dy=24, rot=6, easing="quadIn"), key(21, dy=-2), key(28)],
        "leg_r": [key(0), key(5, dy=-2), key(13, dy=24, rot=-4, easing="quadIn"), key(21, dy=-2), key(28)],
        "head": swing([0, 13, 28], [0, -6, 0]),
        "arm_l": swing([0, 5, 13, 21, 28], [0, 20, 155, 20, 0]),
        "arm_r": swing([0, 5, 13, 21, 28], [0, -20, -155, -20, 0]),
        "eyes": [key(0, display=2), key(28, display=2)],
        "mouth": [key(0, display=1), key(28, display=1)],
    }, duration_to=4)
    f.movement("qingzhu2", 36, True, {
        "body": [key(0), key(9, dy=4, rot=-3), key(18), key(27, dy=4, rot=-3), key(36)],
        "head": swing([0, 9, 18, 27, 36], [0, 8, 0, 8, 0]),
        "arm_l": swing([0, 9, 18, 27, 36], [0, 25, 10, 25, 0]),
        "arm_r": [key(0), key(6, rot=-165, easing="backOut"), key(12, rot=-130), key(18, rot=-165, easing="backOut"),
                  key(24, rot=-130), key(30, rot=-165), key(36)],
        "eyes": [key(0, display=2), key(36, display=2)],
        "mouth": [key(0, display=1), key(36, display=1)],
    }, duration_to=4)
    return f


def _check_parts(figure):
    """A part whose drawing reaches the edge of its box has been cut off: its box must grow."""
    for name, (image, *_) in sorted(figure.sheet.frames.items()):
        alpha = np.asarray(image)[:, :, 3]
        if alpha[0].any() or alpha[-1].any() or alpha[:, 0].any() or alpha[:, -1].any():
            raise ValueError("%s is drawn past the edge of its box" % name)


def generate(images_dir):
    for make in (apron_mom, big_head, little_head_dad):
        figure = make()
        _check_parts(figure)
        figure.write(images_dir, "ingame/characters")
