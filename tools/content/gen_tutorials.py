"""The tutorials' content: the tip's speech balloon "ui/zc-2-2-tishi.png", the turning guide armature
"ui/rotateGuide/zhuandongzhishi.ExportJson" ("xuanzhuan_zy": a double arrow swinging over the launcher), the
start captions of the picture pages and the pages themselves."""
import math

from .art import dialog_art, tutorial_art
from .gen_armatures import Figure, key
from .lib import draw as d
from .lib.files import save_png
from .lib.layout import BUTTON_SIZE, DialogLayout
from .tutorial_pages import PAGES

BUBBLE_SIZE = (560, 300)
PAGE_SIZE = (600, 800)
CAPTION_SIZE = 64
ARROW = d.hex_rgb("#ffd23a")


def _arc_arrow(ctx):
    """A gold arc over the launcher with a head at each end (figure space, y up, origin at the arc's top)."""
    r = 96
    cy = -r - 12
    ctx.set_line_cap(1)
    for width, colour in ((22, d.darker(ARROW, 0.55)), (14, ARROW)):
        ctx.new_path()
        ctx.arc(0, cy, r, math.radians(25), math.radians(155))
        d.set_rgba(ctx, colour)
        ctx.set_line_width(width)
        ctx.stroke()
    for a, turn in ((math.radians(25), -1), (math.radians(155), 1)):
        ex, ey = r * math.cos(a), cy + r * math.sin(a)
        # along the arc, away from its middle, and across it
        ux, uy = -turn * math.sin(a), turn * math.cos(a)
        nx, ny = math.cos(a), math.sin(a)
        ctx.move_to(ex + ux * 26, ey + uy * 26)
        ctx.line_to(ex + nx * 20, ey + ny * 20)
        ctx.line_to(ex - nx * 20, ey - ny * 20)
        ctx.close_path()
        d.fill_outlined(ctx, ARROW, 3)
    ctx.new_path()
    d.circle(ctx, 0, cy + r, 9)
    d.fill_outlined(ctx, d.WHITE, 2.5)


def turning_guide():
    figure = Figure("zhuandongzhishi")
    figure.bone("arc", None, (0, 0), 1, [("a", (-140, -150, 140, 20), _arc_arrow)])
    figure.movement("xuanzhuan_zy", 36, True, {"arc": [
        key(0, rot=-18), key(18, rot=18), key(36, rot=-18)]})
    return figure


def page(mode):
    """A picture page: "TitleLabel" on the ribbon, the picture, "TipText" and "StartGameBtn" with its caption
    "Image_77" (the texts come from the language files)."""
    w, h = PAGE_SIZE
    dlg = DialogLayout(w, h)
    dlg.title("TitleLabel")
    picture = "ingame/tut/tut_pic_%d.png" % mode
    dlg.pictures[picture] = tutorial_art.window(PAGES[mode])
    art = dlg.image("Image_pic", w / 2, h - 90 - tutorial_art.H / 2, picture)
    dlg.fade_in(art, 2)
    text = dlg.text("TipText", w / 2, 290, w - 90, 190, size=28)
    dlg.fade_in(text, 4)
    start = dlg.button("StartGameBtn", w / 2, 96, "green", pop_frame=5)
    dlg.image("Image_77", BUTTON_SIZE[0] / 2, BUTTON_SIZE[1] / 2 + 3, "ui/tut/caption_start.png", parent=start)
    dlg.breathe(start)
    dlg.sparkles([(60, h - 150), (w - 70, 360), (90, 200)])
    return dlg


def generate(images_dir):
    save_png(dialog_art.speech_bubble(*BUBBLE_SIZE), images_dir, "ui/zc-2-2-tishi.png")
    save_png(dialog_art.play_caption(CAPTION_SIZE), images_dir, "ui/tut/caption_start.png")
    save_png(dialog_art.play_caption(CAPTION_SIZE, again=True), images_dir, "ui/zc-UI-anniu-zi-jixuyouxi.png")
    turning_guide().write(images_dir, folder="ui/rotateGuide")
    for mode in sorted(PAGES):
        page(mode).write(images_dir, "ingame/tut_1_%d.ExportJson" % mode)
