"""The in-game scene's shared pictures:

- the backgrounds "ingame/bg_00.jpg" (drawn at full size, 640 x 1138) and "ingame/bg_01.jpg" to "bg_03.jpg"
  (half size, the scene doubles them), one sky per world map;
- "anquanxian1.png", the danger line that blinks on the time-mode overlay, and its layout
  "ui/tips/sjyp_zy.json" (a note "TipText" and the button "Button_9");
- "ingame/bubble_card.plist": the animal faces on card bubbles, bubble_card_01..05;
- "ingame/fever/fever_front.ExportJson": the fever flourish (armature "fever_front", movement "fever", once).
"""
import math

from PIL import Image

from .gen_armatures import Figure, key
from .lib import draw as d
from .lib.files import out_path
from .lib.layout import DialogLayout
from .lib.sheet import SpriteSheet

# Sky top and bottom, hills and accent of each map.
SKIES = (
    ("#7cc8ff", "#e3f6ff", "#7fcf6a", "#ffe27a"),   # the meadow
    ("#8a7cff", "#ffd9f2", "#6fb7a8", "#ffb3d9"),   # the candy coast
    ("#3b5fb8", "#a9e4ff", "#e8f4ff", "#ffffff"),   # the snowfield
    ("#1c2f66", "#3aa7c9", "#2d7d9a", "#7ff0ff"),   # the deep sea
)
FULL = (640, 1138)


def _background(index, w, h):
    top, bottom, hills, accent = (d.hex_rgb(c) for c in SKIES[index])
    s = w / FULL[0]

    def paint(ctx):
        d.set_paint(ctx, d.linear(0, 0, 0, h, (0, top), (1, bottom)))
        ctx.rectangle(0, 0, w, h)
        ctx.fill()
        # soft discs of light drifting in the sky
        for i in range(9):
            x = (i * 173 % 640) * s
            y = (120 + i * 97 % 700) * s
            d.glow(ctx, x, y, (40 + i * 13 % 50) * s, accent, 0.18)
        # two rows of hills along the bottom, where the buckets stand
        for row, (shade, base) in enumerate(((0.25, 0.80), (0.0, 0.88))):
            colour = d.darker(hills, shade) if shade else hills
            ctx.move_to(0, h)
            for x in range(0, w + 8, 8):
                y = h * base - (math.sin(x / w * math.pi * (3 + row) + row) * 38 + 30) * s
                ctx.line_to(x, y)
            ctx.line_to(w, h)
            ctx.close_path()
            d.set_rgba(ctx, colour, 0.9)
            ctx.fill()
    return d.render(w, h, paint).convert("RGB")


def _danger_line():
    w, h = 600, 16

    def paint(ctx):
        for x in range(0, w, 30):
            d.rounded_rect(ctx, x + 2, 3, 20, 10, 5)
            d.set_rgba(ctx, d.hex_rgb("#ff3b30"))
            ctx.fill_preserve()
            d.set_rgba(ctx, d.WHITE, 0.8)
            ctx.set_line_width(1.5)
            ctx.stroke()
    return d.render(w, h, paint)


def _card_face(i):
    colours = ("#c98a4b", "#8c8c8c", "#f4f4f4", "#6b4a2f", "#ff9e5e")

    def paint(ctx):
        c = d.hex_rgb(colours[i - 1])
        d.circle(ctx, 24, 26, 18)
        d.fill_outlined(ctx, c, 2.4)
        for ex in (17, 31):
            d.circle(ctx, ex, 23, 2.6)
            d.set_rgba(ctx, d.hex_rgb("#2e3550"))
            ctx.fill()
        for ex in (10, 38):  # ears
            d.circle(ctx, ex, 11, 6)
            d.fill_outlined(ctx, c, 2.0)
    return d.render(48, 48, paint)


def _time_tip():
    w, h = 460, 200
    tip = DialogLayout(w, h, root_name="Panel_tip")
    text = tip.text("TipText", w / 2, h / 2 + 30, w - 60, 90, size=26, text="")
    tip.fade_in(text)
    tip.button("Button_9", w / 2, 40, "green")
    return tip


def _fever():
    f = Figure("fever_front")

    def rays(ctx):
        for a in range(12):
            ctx.save()
            ctx.rotate(a * math.pi / 6)
            ctx.move_to(0, 0)
            ctx.line_to(150, -14)
            ctx.line_to(150, 14)
            ctx.close_path()
            d.set_rgba(ctx, d.hex_rgb("#ffd23a"), 0.55)
            ctx.fill()
            ctx.restore()

    def flame(ctx):
        d.round_star(ctx, 0, 0, 86, 52, points=9)
        d.set_paint(ctx, d.radial(0, 0, 10, 0, 0, 86, (0, d.hex_rgb("#fff4a8")), (1, d.hex_rgb("#ff6a1a"))))
        ctx.fill_preserve()
        d.set_rgba(ctx, d.hex_rgb("#b8300a"))
        ctx.set_line_width(4)
        ctx.stroke()

    f.bone("rays", None, (0, 0), 0, [("a", (-160, -160, 160, 160), rays)])
    f.bone("flame", None, (0, 0), 1, [("a", (-90, -90, 90, 90), flame)])
    f.movement("fever", 24, False, {
        "rays": [key(0, scale=0.2, opacity=0, rot=0, easing="linear"), key(6, scale=1.1, opacity=255),
                 key(18, scale=1.0, opacity=255, rot=40), key(24, scale=1.3, opacity=0, rot=55)],
        "flame": [key(0, scale=0.1, opacity=0), key(5, scale=1.25, opacity=255), key(9, scale=1.0),
                  key(18, scale=1.0, opacity=255), key(24, scale=1.6, opacity=0)]})
    return f


def generate(images_dir):
    _background(0, *FULL).save(out_path(images_dir, "ingame/bg_00.jpg"), quality=88)
    for i in (1, 2, 3):
        _background(i, FULL[0] // 2, FULL[1] // 2 + 1).save(out_path(images_dir, "ingame/bg_%02d.jpg" % i), quality=88)
    _danger_line().save(out_path(images_dir, "anquanxian1.png"))
    cards = SpriteSheet()
    cards.add_frames("bubble_card_%02d.png", 5, _card_face)
    cards.write(images_dir, "ingame/bubble_card.plist")
    _time_tip().write(images_dir, "ui/tips/sjyp_zy.json")
    _fever().write(images_dir, folder="ingame/fever")
