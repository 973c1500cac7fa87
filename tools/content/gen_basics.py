"""Small shared pictures: "white_pixel.png" (stretched and tinted by effects) and the tapping finger of
the tutorials, "ui/tut_click.plist"."""
import math

from PIL import Image

from .lib import draw as d
from .lib.files import save_png
from .lib.sheet import SpriteSheet

FINGER_SIZE = (145, 149)
FINGER_TIP = (14, 35)  # from the top left: where the finger touches (the tutorials anchor the sprite there)
INK = d.hex_rgb("#2e3550")


def _hand(ctx):
    """A white cartoon glove pointing up, its fingertip at (0, 0)."""
    def outlined(fill):
        d.set_paint(ctx, fill)
        ctx.fill_preserve()
        d.set_rgba(ctx, INK)
        ctx.set_line_width(3.6)
        ctx.stroke()

    glove = d.linear(-12, 0, 44, 0, (0, d.WHITE), (1, d.hex_rgb("#dfe6f5")))
    d.rounded_rect(ctx, -4, 94, 50, 28, 7)  # sleeve
    outlined(d.linear(0, 94, 0, 122, (0, d.hex_rgb("#6fb8ff")), (1, d.hex_rgb("#2f7fe0"))))
    d.rounded_rect(ctx, -8, 88, 56, 12, 5)  # cuff
    outlined(d.hex_rgb("#f4f7ff"))
    d.rounded_rect(ctx, -13, 42, 56, 52, 19)  # palm with curled fingers
    outlined(glove)
    d.ellipse(ctx, -14, 66, 9, 17, -0.5)  # thumb
    outlined(glove)
    d.rounded_rect(ctx, -9.5, 0, 19, 62, 9.5)  # index finger
    outlined(glove)
    ctx.set_line_cap(1)
    d.set_rgba(ctx, INK)
    ctx.set_line_width(2.6)
    for y in (56, 68, 80):  # curled fingers
        ctx.move_to(14, y)
        ctx.curve_to(24, y - 3, 34, y - 2, 40, y + 2)
        ctx.stroke()
    d.ellipse(ctx, -3.5, 10, 3, 6)
    d.set_rgba(ctx, d.WHITE)
    ctx.fill()


def finger_frame(pressed):
    def paint(ctx):
        tx, ty = FINGER_TIP
        if pressed:
            # the tap: rings around the fingertip (the tip sits close to the frame's edge)
            for r, a in ((12, 0.55), (6.5, 0.95)):
                d.circle(ctx, tx, ty, r)
                d.set_rgba(ctx, d.WHITE, a * 0.4)
                ctx.fill_preserve()
                d.set_rgba(ctx, d.hex_rgb("#ffc61a"), a)
                ctx.set_line_width(2.6)
                ctx.stroke()
        ctx.save()
        lift = 0.0 if pressed else 8.0
        ctx.translate(tx + lift, ty + lift)
        ctx.rotate(math.radians(-30))
        scale = 0.95 if pressed else 1.0
        ctx.scale(scale, scale)
        ctx.set_line_join(1)
        _hand(ctx)
        ctx.restore()
    return d.render(FINGER_SIZE[0], FINGER_SIZE[1], paint)


def generate(images_dir):
    save_png(Image.new("RGBA", (4, 4), (255, 255, 255, 255)), images_dir, "white_pixel.png")
    sheet = SpriteSheet()
    sheet.add("tut_click_0.png", finger_frame(True))
    sheet.add("tut_click_1.png", finger_frame(False))
    sheet.write(images_dir, "ui/tut_click.plist")
