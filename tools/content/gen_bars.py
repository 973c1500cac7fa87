"""The in-game bars: the sheet "ingame/ingame_ui.plist" (top bar, plates, progress bar and star marks, the flying
star and its bursts "xingxingdedao_01..07" and "xingxingdedao2_01..04", the bar's glint "shang-tab-d-t1..5", the
pet-skill button's glint "shang-tab1-t1..8", the
mode icons, the left column's buttons, the badge and the skill gauge), the pet-skill button's armature
"ingame/nuqi/nuqi.ExportJson" ("zhadan1..3" charging, "jnsf1..3" ready, one per character) and the pet-skill
hint "ui/tips/nq_zy.json"."""
import math

from .art import bar_art as ba
from .art import bubble_art as b
from .gen_armatures import Figure, key
from .lib import draw as d
from .lib.layout import DialogLayout
from .lib.sheet import SpriteSheet

PROGRESS = (251, 30)       # the frame; the fill is 20 narrower, so the marks sit on 231 points of bar
BUTTON = 92
GAUGE = 100
SKILL_COLOURS = ("orange", "blue", "pink")


def sheet():
    s = SpriteSheet()
    s.add("shang-tab.png", ba.top_bar(640, 90))
    s.add("shang-tab-a.png", ba.plate(176, 54))
    s.add("shang-tab-b.png", ba.plate(136, 54))
    s.add("shang-tab-c.png", ba.progress_frame(*PROGRESS))
    s.add("shang-tab-d.png", ba.progress_fill(PROGRESS[0] - 20, 18))
    s.add("shang-tab-d-3.png", ba.divider(4, 22))
    s.add("shang-tab-d-1.png", ba.star(30, False))
    s.add("shang-tab-d-2.png", ba.star(30, True))
    s.add("Star-1.png", ba.star(56, True, glow=True))
    s.add_frames("shang-tab-d-t%d.png", 5, lambda i: ba.shine(40, i - 1, 5))
    # the pet-skill button's glint when the skill is ready
    s.add_frames("shang-tab1-t%d.png", 8, lambda i: ba.shine(96, i - 1, 8))
    s.add_frames("xingxingdedao_%02d.png", 7, lambda i: ba.star_burst(110, i - 1, 7))
    s.add_frames("xingxingdedao2_%02d.png", 4, lambda i: ba.star_burst(80, i - 1, 4, rays=8))
    for kind in (1, 2, 3):
        s.add("zc-ui-ty-%d.png" % kind, ba.mode_icon(kind, 36))
    s.add("shang-tab1-a.png", ba.round_button(BUTTON, light=False))
    s.add("shang-tab1-a1.png", ba.pause_icon(44))
    s.add("shang-tab1-2b.png", ba.round_button(BUTTON))
    s.add("zc-5-1tishi.png", ba.badge(46))
    s.add("shang-tab1-c5.png", ba.gauge(GAUGE))
    return s


def _skill_icon(colour):
    def paint(ctx):
        b.glossy_bubble(ctx, 0, 0, 30, b.COLOURS[colour])
        d.round_star(ctx, 0, -1, 15, 7, rotation=math.pi / 2)
        d.fill_outlined(ctx, d.WHITE, 2)
    return paint


def _back(ctx):
    d.circle(ctx, 0, 0, 40)
    ctx.set_source(d.radial(0, 10, 0, 0, 0, 40, (0, d.hex_rgb("#2d5a9e")), (1, d.hex_rgb("#0f2347"))))
    ctx.fill_preserve()
    d.set_rgba(ctx, d.WHITE, 0.8)
    ctx.set_line_width(3)
    ctx.stroke()


def _rays(ctx):
    d.sunburst(ctx, 0, 0, 58, 12, 0.12)
    ctx.set_source(d.radial(0, 0, 0, 0, 0, 58, (0, d.hex_rgb("#fff5a8"), 0.95), (1, ba.GOLD, 0)))
    ctx.fill()


def skill_button():
    figure = Figure("nuqi")
    figure.bone("rays", None, (0, 0), 0, [("a", (-60, -60, 60, 60), _rays)])
    figure.bone("back", None, (0, 0), 1, [("a", (-44, -44, 44, 44), _back)])
    figure.bone("icon", None, (0, 0), 2,
                [(colour, (-34, -34, 34, 34), _skill_icon(colour)) for colour in SKILL_COLOURS])
    for n in (1, 2, 3):
        shown = n - 1
        figure.movement("zhadan%d" % n, 48, True, {
            "rays": [key(0, opacity=0), key(48, opacity=0)],
            "icon": [key(0, display=shown, opacity=150, scale=0.9), key(24, opacity=190, scale=0.94),
                     key(48, opacity=150, scale=0.9)]})
        figure.movement("jnsf%d" % n, 24, True, {
            "rays": [key(0, opacity=255, rot=0, easing="linear"), key(24, opacity=255, rot=30)],
            "icon": [key(0, display=shown, scale=1.0), key(12, scale=1.12), key(24, scale=1.0)]})
    return figure


def skill_hint():
    w, h = 440, 170
    hint = DialogLayout(w, h, root_name="Panel_tip")
    text = hint.text("TipText", w / 2, h / 2, w - 80, h - 50, size=26, text="")
    hint.fade_in(text)
    return hint


def generate(images_dir):
    sheet().write(images_dir, "ingame/ingame_ui.plist")
    skill_button().write(images_dir)
    skill_hint().write(images_dir, "ui/tips/nq_zy.json")
