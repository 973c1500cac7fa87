"""The prop icons of the in-game buttons, frames of "ingame/daoju/daoju.plist": props_rainbow.png (the
rainbow bubble), props_fireball.png (a fireball in flight) and props_tank.png (an energy tank), each 72 x 72
and centred, so they sit in the middle of their button.

The sheet holds only these frames for now; other frames of "ingame/daoju/daoju.plist" belong in this
module too, added to the same sheet, since a sheet is written whole by one generator."""
import math

from PIL import Image

from .art import skill_and_frames_art
from .art.bubble_art import rainbow
from .lib import draw as d
from .lib.draw import INK
from .lib.files import image_to_surface
from .lib.sheet import SpriteSheet

SIZE = 72
C = SIZE / 2
SPARK = d.hex_rgb("#fff3b0")


def _sparkle(ctx, x, y, s, alpha=1.0):
    """A four-pointed glint."""
    d.round_star(ctx, x, y, s, s * 0.3, points=4)
    d.set_rgba(ctx, SPARK, alpha)
    ctx.fill_preserve()
    d.set_rgba(ctx, d.WHITE, alpha)
    ctx.set_line_width(0.8)
    ctx.stroke()


def rainbow_icon():
    r = 28.0

    def paint(ctx):
        rainbow(ctx, C, C + 1, r, SIZE)
        d.circle(ctx, C, C + 1, r + 0.6)
        d.set_rgba(ctx, INK, 0.55)
        ctx.set_line_width(1.6)
        ctx.stroke()
        _sparkle(ctx, 58, 14, 7.5)
        _sparkle(ctx, 13, 56, 4.5, 0.9)
    return d.render(SIZE, SIZE, paint)


def fireball_icon():
    """The fireball bubble's own flame, turned to fly up and to the right."""
    flame = skill_and_frames_art.fire_frame(1)
    turned = flame.rotate(-40, resample=Image.BICUBIC, expand=True)
    k = 0.78
    turned = turned.resize((round(turned.width * k), round(turned.height * k)), Image.LANCZOS)
    # the ball's centre, followed through the turn and the scaling
    bx, by = skill_and_frames_art.FIRE_W / 2 - flame.width / 2, skill_and_frames_art.FIRE_CY - flame.height / 2
    a = math.radians(-40)
    rx, ry = bx * math.cos(a) + by * math.sin(a), -bx * math.sin(a) + by * math.cos(a)
    ball = ((turned.width / 2 + rx * k), (turned.height / 2 + ry * k))
    target = (C - 7, C + 9)

    def paint(ctx):
        ctx.set_source_surface(image_to_surface(turned), target[0] - ball[0], target[1] - ball[1])
        ctx.paint()
        _sparkle(ctx, 14, 20, 5, 0.9)
    return d.render(SIZE, SIZE, paint)


def tank_icon():
    """A glass canister of glowing green energy between two metal caps, a bolt on its front."""
    energy, metal = d.hex_rgb("#52e06a"), d.hex_rgb("#9aa7b8")
    x0, x1, y0, y1 = 20.0, 52.0, 14.0, 62.0

    def cap(ctx, y, h):
        d.rounded_rect(ctx, x0 - 3, y, x1 - x0 + 6, h, 3.5)
        ctx.set_source(d.linear(x0, 0, x1, 0, (0, d.darker(metal, 0.2)), (0.35, d.lighter(metal, 0.55)),
                                (1, d.darker(metal, 0.35))))
        ctx.fill_preserve()
        d.set_rgba(ctx, INK)
        ctx.set_line_width(2.2)
        ctx.stroke()

    def paint(ctx):
        ctx.set_line_join(1)
        d.glow(ctx, C, C + 2, 34, energy, 0.45)
        d.rounded_rect(ctx, x0, y0 + 4, x1 - x0, y1 - y0 - 8, 6)
        d.set_rgba(ctx, d.hex_rgb("#dff5ff"), 0.9)
        ctx.fill()
        # the energy fills most of the glass; its surface is a gentle wave
        ctx.save()
        d.rounded_rect(ctx, x0, y0 + 4, x1 - x0, y1 - y0 - 8, 6)
        ctx.clip()
        ctx.new_path()
        ctx.move_to(x0, 27)
        ctx.curve_to(x0 + 10, 23, x0 + 20, 31, x1, 26)
        ctx.line_to(x1, y1)
        ctx.line_to(x0, y1)
        ctx.close_path()
        ctx.set_source(d.linear(0, 24, 0, y1, (0, d.lighter(energy, 0.4)), (1, d.darker(energy, 0.25))))
        ctx.fill()
        for bx, by, br in ((27, 50, 2.2), (44, 40, 1.6), (31, 35, 1.3), (46, 53, 1.8)):
            d.circle(ctx, bx, by, br)
            d.set_rgba(ctx, d.WHITE, 0.6)
            ctx.fill()
        ctx.restore()
        d.bolt(ctx, C, 42, 11)
        d.set_paint(ctx, d.hex_rgb("#ffe14a"))
        ctx.fill_preserve()
        d.set_rgba(ctx, INK)
        ctx.set_line_width(1.8)
        ctx.stroke()
        # the glass's gloss and outline
        ctx.new_path()
        ctx.move_to(x0 + 5, y0 + 10)
        ctx.line_to(x0 + 5, y1 - 12)
        d.set_rgba(ctx, d.WHITE, 0.7)
        ctx.set_line_width(3)
        ctx.set_line_cap(1)
        ctx.stroke()
        d.rounded_rect(ctx, x0, y0 + 4, x1 - x0, y1 - y0 - 8, 6)
        d.set_rgba(ctx, INK)
        ctx.set_line_width(2.2)
        ctx.stroke()
        cap(ctx, y0, 8)
        cap(ctx, y1 - 8, 8)
        d.rounded_rect(ctx, C - 5, y0 - 5, 10, 6, 2)
        ctx.set_source(d.linear(C - 5, 0, C + 5, 0, (0, d.darker(metal, 0.2)), (0.4, d.lighter(metal, 0.5)),
                                (1, d.darker(metal, 0.35))))
        ctx.fill_preserve()
        d.set_rgba(ctx, INK)
        ctx.set_line_width(2)
        ctx.stroke()
        _sparkle(ctx, 58, 20, 5.5)
    return d.render(SIZE, SIZE, paint)


def generate(images_dir):
    sheet = SpriteSheet()
    sheet.add("props_rainbow.png", rainbow_icon())
    sheet.add("props_fireball.png", fireball_icon())
    sheet.add("props_tank.png", tank_icon())
    sheet.write(images_dir, "ingame/daoju/daoju.plist")
