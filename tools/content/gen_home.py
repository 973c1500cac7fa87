"""The home screen: its background "ui/background.png", the cover armature "ui/cover/cover.ExportJson" (the title,
the big bubble mascot and the play button, each with an opening movement and an idle loop), the start area
"ui/xuanzepao.png", the round buttons of the screen and its unfolding list, and the rising bubbles
"ingame/paopaoty.plist"."""
import json
import math

from PIL import Image

from .art import bubble_art as b
from .art import dialog_art
from .art import frontend_art as fa
from .gen_armatures import Figure, key
from .gen_loading import _title_layer
from .lib import draw as d
from .lib.files import image_to_surface, save_png, write_text

W, H = 640, 1138
BUTTON = 96

# (x, y, radius, colour, alpha): the big soft bubbles floating in the background
BACK_BUBBLES = [(70, 180, 60, "blue", 0.35), (590, 260, 44, "pink", 0.35), (520, 520, 80, "green", 0.22),
                (110, 640, 50, "orange", 0.3), (600, 760, 36, "red", 0.3), (40, 900, 70, "pink", 0.25),
                (300, 120, 24, "green", 0.35), (420, 980, 30, "blue", 0.3), (210, 860, 20, "orange", 0.35)]


def _background():
    def paint(ctx):
        ctx.set_source(d.linear(0, 0, 0, H, (0, d.hex_rgb("#22307a")), (0.45, d.hex_rgb("#3f74d6")),
                                (0.8, d.hex_rgb("#7fc8f5")), (1, d.hex_rgb("#bde8ff"))))
        ctx.paint()
        ctx.save()  # light falling from above the title
        ctx.translate(W / 2, -60)
        for i in range(12):
            a = math.pi * (0.15 + 0.7 * i / 11)
            ctx.move_to(0, 0)
            ctx.arc(0, 0, 1500, a - 0.03, a + 0.03)
            ctx.close_path()
        ctx.set_source(d.radial(0, 0, 0, 0, 0, 1200, (0, d.WHITE, 0.25), (1, d.WHITE, 0.0)))
        ctx.fill()
        ctx.restore()
        for x, y, r, colour, alpha in BACK_BUBBLES:
            ctx.push_group()
            b.bubble_body(ctx, x, y, r, b.COLOURS[colour])
            b.highlight(ctx, x, y, r)
            ctx.pop_group_to_source()
            ctx.paint_with_alpha(alpha)
        for base, amp, phase, top in ((1010, 30, 0.4, "#5fc36a"), (1070, 24, 2.2, "#3e9f52")):
            ctx.move_to(0, H)
            for i in range(0, W + 9, 8):
                ctx.line_to(i, base - amp * math.sin(i / W * 2.4 * math.pi + phase))
            ctx.line_to(W, H)
            ctx.close_path()
            d.set_rgba(ctx, d.hex_rgb(top))
            ctx.fill()
    return d.render(W, H, paint).convert("RGB")


def _picture_part(image, cx, cy):
    """A paint function showing a PIL picture centred at (cx, cy) in figure space."""
    surface = image_to_surface(image)

    def paint(ctx):
        ctx.save()
        ctx.translate(cx - image.width / 2, cy + image.height / 2)
        ctx.scale(1, -1)
        ctx.set_source_surface(surface, 0, 0)
        ctx.paint()
        ctx.restore()
    return paint


def _title():
    layer = _title_layer()
    return layer.crop(layer.getbbox())


def _mascot(ctx):
    """The big blue bubble with a face, peeking up from the bottom edge (figure space, y up)."""
    cx, cy, r = 0, 250, 230
    ctx.save()
    ctx.scale(1, -1)  # the bubble art draws y down
    b.bubble_body(ctx, cx, -cy, r, b.COLOURS["blue"])
    b.highlight(ctx, cx, -cy, r)
    for dx in (-80, 80):
        d.ellipse(ctx, cx + dx, -cy + 10, 30, 40)
        d.set_rgba(ctx, d.INK)
        ctx.fill()
        d.circle(ctx, cx + dx - 9, -cy - 6, 11)
        d.set_rgba(ctx, d.WHITE)
        ctx.fill()
        d.ellipse(ctx, cx + dx * 1.55, -cy + 70, 34, 18)
        d.set_rgba(ctx, d.hex_rgb("#ff8fa8"), 0.7)
        ctx.fill()
    ctx.new_path()
    ctx.arc(cx, -cy + 60, 60, 0.15 * math.pi, 0.85 * math.pi)
    d.set_rgba(ctx, d.INK)
    ctx.set_line_width(10)
    ctx.stroke()
    ctx.restore()


def _cover():
    fig = Figure("cover")
    title = _title()
    # Setup displays are -1: each armature shows only the part its movement switches on.
    fig.bone("logo", None, (0, -250), 1, [("title", (-title.width / 2 - 2, -250 - title.height / 2 - 2,
                                                     title.width / 2 + 2, -250 + title.height / 2 + 2),
                                           _picture_part(title, 0, -250))], display=-1)
    fig.bone("head", None, (0, 20), 0, [("mascot", (-240, 10, 240, 490), _mascot)], display=-1)
    pill = dialog_art.pill_button(300, 110, "green")
    play = dialog_art.play_caption(96)
    pill.alpha_composite(play, ((pill.width - play.width) // 2, (pill.height - play.height) // 2))
    fig.bone("ready", None, (0, 20), 2, [("play", (-152, -37, 152, 77), _picture_part(pill, 0, 20))], display=-1)
    on = dict(display=0)
    fig.movement("kaichang_logo", 30, False, {"logo": [key(0, dy=420, **on, easing="quadIn"), key(16, dy=-20),
                                                        key(22, dy=8), key(30)]})
    fig.movement("kaichang_datou", 30, False, {"head": [key(0, dy=-520, **on, easing="quadOut"), key(18, dy=20),
                                                         key(24, dy=-6), key(30)]})
    fig.movement("kaichang_ready", 30, False, {"ready": [key(0, scale=0, opacity=0, **on), key(18, scale=0),
                                                          key(25, scale=1.15, opacity=255), key(30, scale=1)]})
    fig.movement("normal_logo", 48, True, {"logo": [key(0, **on), key(24, dy=-10, rot=-1.5), key(48)]})
    fig.movement("normal_head", 60, True, {"head": [key(0, **on), key(20, dy=8, sx=1.03, sy=0.97),
                                                     key(40, dy=-4, rot=2), key(60)]})
    fig.movement("normal_ready", 24, True, {"ready": [key(0, **on), key(12, scale=1.07), key(24)]})
    return fig


def _buttons(images_dir):
    icons = [("ui/zc-ma-shezhi.png", "#7d8bd8", fa.gear), ("ui/anniu-3.png", "#e2574c", fa.cross),
             ("ui/buttonlist/help.png", "#4fb6e8", fa.question), ("ui/buttonlist/more.png", "#7ad14f", fa.grid),
             ("ui/buttonlist/about.png", "#b46fe0", fa.info), ("ui/buttonlist/kefu.png", "#f2a93b", fa.headset),
             ("ui/buttonlist/set.png", "#5c6bc0", fa.dots), ("ui/buttonlist/duihuama.png", "#ef6f9b", fa.ticket)]
    for rel, colour, icon in icons:
        picture = fa.round_button(BUTTON, colour, icon)
        if rel == "ui/anniu-3.png":
            # The exit button is placed by its lower left corner half a picture from the top right corner: the
            # picture's empty upper right keeps the round button inside the screen.
            padded = Image.new("RGBA", (BUTTON + 28, BUTTON + 28))
            padded.alpha_composite(picture, (0, 28))
            picture = padded
        save_png(picture, images_dir, rel)


def _bubble_particle(size):
    def paint(ctx):
        c = size / 2
        d.circle(ctx, c, c, c - 2)
        ctx.set_source(d.radial(c, c, 0, c, c, c - 2, (0, d.WHITE, 0.05), (0.75, d.WHITE, 0.25), (1, d.WHITE, 0.9)))
        ctx.fill()
        d.ellipse(ctx, c - c * 0.35, c - c * 0.4, c * 0.28, c * 0.16, -0.6)
        d.set_rgba(ctx, d.WHITE, 0.9)
        ctx.fill()
    return d.render(size, size, paint)


PARTICLE = {"texture": "ingame/paopaoty.png", "blend": "normal", "positionType": "free", "maxParticles": 40,
            "duration": -1, "emissionRate": 4, "life": 7, "lifeVariance": 2, "angle": 90, "angleVariance": 8,
            "speed": 110, "speedVariance": 40, "gravity": [0, 6], "positionVariance": [320, 0],
            "startSize": 34, "startSizeVariance": 18, "endSize": 46, "endSizeVariance": 14,
            "startColor": [0.85, 0.95, 1, 0.9], "startColorVariance": [0.15, 0.05, 0, 0.1],
            "endColor": [1, 1, 1, 0.2], "endColorVariance": [0, 0, 0, 0]}


def generate(images_dir):
    save_png(_background(), images_dir, "ui/background.png")
    _cover().write(images_dir, folder="ui/cover")
    start = dialog_art.pill_button(300, 110, "green")
    save_png(start, images_dir, "ui/xuanzepao.png")
    _buttons(images_dir)
    save_png(_bubble_particle(48), images_dir, "ingame/paopaoty.png")
    write_text(images_dir, "ingame/paopaoty.plist", json.dumps(PARTICLE, indent=1, sort_keys=True) + "\n")
