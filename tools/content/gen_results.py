"""The stage start dialog "ui/5-1.json" with its two tips ("ui/tips/rwsj_zy.json", the upgrade hint, and
"ui/tips/jiesuo.json", the unlock prompt), the exclamation mark "ingame/gantanhao/gantanhao.ExportJson", the
top bar's tabs and icons, the result dialog "ui/game_win.json" with the rescued animals' pictures and the two
failure dialogs "ui/5-3.json" and "ui/5-3_0.json". Every text on them comes from the language files; the
captions drawn here carry no words."""
import math

from .art import card_art, dialog_art
from .gen_armatures import Figure, key
from .lib import draw as d
from .lib.files import save_png
from .lib.layout import DialogLayout, button_picture

GOLD = d.hex_rgb("#ffd23a")
INK = d.hex_rgb("#123266")
NAVY = d.hex_rgb("#16315f")
START_SIZE = (600, 900)
RESULT_SIZE = (580, 760)
FAILURE_SIZE = (560, 560)
TIP_SIZE = (420, 220)
CAPTION = 64
ANIMALS = ("houzi", "dishu", "tuzi", "xiong", "manyu")


def panel(dlg, name, x, y, w, h, parent=None):
    """A plain container: its (x, y) is its bottom-left corner."""
    return dlg.add({"class": "Panel", "name": name, "x": x - w / 2, "y": y - h / 2, "width": w, "height": h},
                   parent)


def small_button(dlg, name, x, y, colour, scale, parent=None):
    """A pill button drawn smaller than the vocabulary's; it fades in, since popping in would end at full size."""
    # The code names most of these buttons; their captions get the vocabulary's size, shrunk with the button.
    widget = dlg.add({"class": "Button", "name": name, "x": x, "y": y, "scale": scale, "titleFontSize": 30,
                      "titleColor": [255, 255, 255],
                      "normal": button_picture(colour), "pressed": button_picture(colour, True)}, parent)
    dlg.fade_in(widget, 4)
    return widget


def _plate(w, h, colour=NAVY, alpha=0.75):
    def paint(ctx):
        d.rounded_rect(ctx, 2, 2, w - 4, h - 4, min(18, h / 3))
        d.set_rgba(ctx, colour, alpha)
        ctx.fill_preserve()
        d.set_rgba(ctx, d.lighter(colour, 0.45), 0.9)
        ctx.set_line_width(2.5)
        ctx.stroke()
    return d.render(w, h, paint)


def _arrow(size, left):
    def paint(ctx):
        c = size / 2
        s = -1 if left else 1
        ctx.move_to(c - s * size * 0.22, c - size * 0.36)
        ctx.line_to(c + s * size * 0.26, c)
        ctx.line_to(c - s * size * 0.22, c + size * 0.36)
        ctx.close_path()
        ctx.set_line_join(1)
        d.fill_outlined(ctx, GOLD, 5)
    return d.render(size, size, paint)


def _padlock(size):
    def paint(ctx):
        c = size / 2
        ctx.set_line_width(7)
        ctx.arc(c, c - 4, size * 0.2, math.pi, 2 * math.pi)
        d.set_rgba(ctx, d.WHITE)
        ctx.stroke()
        d.rounded_rect(ctx, c - size * 0.3, c - 2, size * 0.6, size * 0.42, 7)
        d.fill_outlined(ctx, GOLD, 4)
        d.circle(ctx, c, c + size * 0.18, 5)
        d.set_rgba(ctx, INK)
        ctx.fill()
    return d.render(size, size, paint)


def _up_arrow(size):
    def paint(ctx):
        c = size / 2
        ctx.move_to(c, size * 0.12)
        ctx.line_to(c + size * 0.34, c)
        ctx.line_to(c + size * 0.14, c)
        ctx.line_to(c + size * 0.14, size * 0.88)
        ctx.line_to(c - size * 0.14, size * 0.88)
        ctx.line_to(c - size * 0.14, c)
        ctx.line_to(c - size * 0.34, c)
        ctx.close_path()
        ctx.set_line_join(1)
        d.fill_outlined(ctx, d.WHITE, 4)
    return d.render(size, size, paint)


def _big_star(size, lit):
    def paint(ctx):
        c = size / 2
        if lit:
            d.glow(ctx, c, c, size * 0.5, GOLD, 0.5)
        d.round_star(ctx, c, c + size * 0.03, size * 0.42, size * 0.21)
        d.fill_outlined(ctx, GOLD if lit else d.hex_rgb("#3b4f7a"), 4)
    return d.render(size, size, paint)


def _icon(size, kind):
    """The top bar's icons: a red heart for power, a blue diamond, a green plus and the "full" tick."""
    def paint(ctx):
        c = size / 2
        ctx.set_line_join(1)
        if kind == "power":
            d.heart(ctx, c, c, size * 0.8)
            d.fill_outlined(ctx, d.hex_rgb("#ff4d6d"), 3)
        elif kind == "diamond":
            ctx.move_to(c, size * 0.9)
            ctx.line_to(size * 0.1, size * 0.4)
            ctx.line_to(size * 0.3, size * 0.14)
            ctx.line_to(size * 0.7, size * 0.14)
            ctx.line_to(size * 0.9, size * 0.4)
            ctx.close_path()
            d.fill_outlined(ctx, d.hex_rgb("#4fd0ff"), 3)
        elif kind == "plus":
            d.circle(ctx, c, c, size * 0.44)
            d.fill_outlined(ctx, d.hex_rgb("#45c23f"), 3)
            ctx.set_line_width(size * 0.16)
            d.set_rgba(ctx, d.WHITE)
            ctx.move_to(c - size * 0.24, c)
            ctx.line_to(c + size * 0.24, c)
            ctx.move_to(c, c - size * 0.24)
            ctx.line_to(c, c + size * 0.24)
            ctx.stroke()
        else:  # full
            d.rounded_rect(ctx, 2, 2, size * 2 - 4, size - 4, size / 2 - 2)
            d.fill_outlined(ctx, d.hex_rgb("#ffa61f"), 3)
            ctx.set_line_width(6)
            ctx.set_line_cap(1)
            d.set_rgba(ctx, d.WHITE)
            ctx.move_to(size * 0.7, c)
            ctx.line_to(size * 0.95, size * 0.75)
            ctx.line_to(size * 1.35, size * 0.25)
            ctx.stroke()
    return d.render(size * 2 if kind == "full" else size, size, paint)


def _animal(name, size=160):
    return d.render(size, size, lambda ctx: card_art.draw_animal(ctx, name, size / 2, size / 2, size * 0.9))


def exclamation():
    """"gantanhao": a gold exclamation mark bouncing on the upgrade button ("gth")."""
    figure = Figure("gantanhao")

    def mark(ctx):
        ctx.set_line_join(1)
        d.circle(ctx, 0, 0, 17)
        d.fill_outlined(ctx, d.hex_rgb("#ff4d4d"), 3)
        ctx.rectangle(-3.5, -10, 7, 13)
        d.set_rgba(ctx, d.WHITE)
        ctx.fill()
        d.circle(ctx, 0, 9, 3.8)
        ctx.fill()
    figure.bone("mark", None, (0, 0), 1, [("a", (-20, -20, 20, 20), mark)])
    figure.movement("gth", 24, True, {"mark": [
        key(0, scale=1.0), key(6, dy=8, scale=1.12), key(12, scale=1.0), key(24, scale=1.0)]})
    return figure


def _text(dlg, name, x, y, w, h, size, parent, **keys):
    return dlg.text(name, x, y, w, h, size=size, parent=parent, **keys)


def start_dialog():
    w, h = START_SIZE
    dlg = DialogLayout(w, h, root_name="Image_29")
    top = panel(dlg, "Panel_35", w / 2, h - 60, w, 110)
    dlg.drop_in(top)
    dlg.pictures["ui/start/level_plate.png"] = _plate(240, 74, d.hex_rgb("#2a6fd6"), 0.9)
    dlg.image("levelPlate", w / 2, 55, "ui/start/level_plate.png", parent=top)
    panel(dlg, "levelContainer", w / 2 - 25, 55, 60, 60, parent=top)
    close = {"class": "Button", "name": "btnClose", "x": w - 30, "y": 80, "normal": "ui/common/btn_close.png",
             "pressed": "ui/common/btn_close_down.png"}
    dlg.add(close, top)
    dlg.pop_in(close, 4)

    # From the top: the stage number, the goal, the character's stage, its level and upgrade button, then the
    # two skill boxes (this level and the next, up to three lines of description each) above the start button.
    goal = panel(dlg, "Panel_56", w / 2, h - 155, w - 60, 76)
    dlg.pictures["ui/start/goal_plate.png"] = _plate(w - 60, 76)
    plate = dlg.image("Image_57", (w - 60) / 2, 38, "ui/start/goal_plate.png", parent=goal)
    _text(dlg, "Label_36", (w - 60) / 2, 38, w - 100, 68, 24, plate)
    dlg.fade_in(goal, 2)

    stage_w, stage_h, stage_y = 400, 270, 545
    stage = dlg.image("Image_30", w / 2, stage_y, "ui/start/stage.png")
    dlg.pictures["ui/start/stage.png"] = _plate(stage_w, stage_h, d.hex_rgb("#244f92"), 0.6)
    dlg.add({"class": "PageView", "name": "PageView_38", "x": 0, "y": 0, "width": stage_w, "height": stage_h}, stage)
    dlg.pop_in(stage, 1)
    for name, x, left in (("xuanze-2", 50, True), ("xuanze-1", w - 50, False)):
        picture = "ui/start/arrow_%s.png" % ("left" if left else "right")
        dlg.pictures[picture] = _arrow(64, left)
        arrow = dlg.add({"class": "Button", "name": name, "x": x, "y": stage_y, "normal": picture}, None)
        dlg.breathe(arrow)

    row = 346
    level = panel(dlg, "dengji", 120, row, 130, 60)
    dlg.pictures["ui/start/lv.png"] = _plate(130, 60, d.hex_rgb("#2a6fd6"), 0.9)
    dlg.image("levelBack", 65, 30, "ui/start/lv.png", parent=level)
    _text(dlg, "levelCaption", 34, 30, 56, 40, 22, level, text="Lv")
    panel(dlg, "Panel_36", 90, 30, 60, 50, parent=level)

    upgrade = dlg.button("shengji", w - 150, row, "orange")
    dlg.image("Image_51", 50, 44, "ui/zc-UI-anniu-zi-shengji.png", parent=upgrade, visible=False)
    _text(dlg, "Label_52", 150, 44, 100, 40, 22, upgrade, visible=False)
    _text(dlg, "UpgradeCaption", 170, 46, 112, 40, 26, upgrade)
    dlg.pictures["ui/zc-UI-anniu-zi-shengji.png"] = _up_arrow(56)
    dlg.pictures["ui/zc-UI-anniu-jiesu12o.png"] = _padlock(56)

    bw, bh = (w - 80) // 2, 190
    about = panel(dlg, "shuoming", w / 2, 196, w - 60, bh + 10)
    dlg.pictures["ui/start/desc_plate.png"] = _plate(bw, bh)
    for name, x in (("Image_57_0", (w - 60) / 4), ("Image_57_0_1", 3 * (w - 60) / 4)):
        box = dlg.image(name, x, (bh + 10) / 2, "ui/start/desc_plate.png", parent=about)
        if name == "Image_57_0_1":
            _text(dlg, "Label_62_0", bw / 2, 168, bw - 24, 30, 20, box, textColor=list(
                int(c * 255) for c in GOLD))
            _text(dlg, "Label_62_1", bw / 2, 124, bw - 24, 58, 20, box)
            _text(dlg, "Label_62", bw / 2, 50, bw - 24, 88, 20, box)
            _text(dlg, "Label_34", bw / 2, 95, bw - 24, 150, 22, box, visible=False)
        else:
            _text(dlg, "Label_62_1", bw / 2, 150, bw - 24, 58, 20, box)
            _text(dlg, "Label_62", bw / 2, 64, bw - 24, 110, 20, box)
    dlg.fade_in(about, 3)

    go = panel(dlg, "Panel_58", w / 2, 52, 240, 88)
    start = dlg.button("Button_59", 120, 44, "green", parent=go, pop_frame=5)
    dlg.image("StartCaption", 120, 44, "ui/common/caption_play.png", parent=start)
    dlg.breathe(start)
    dlg.sparkles([(60, h - 40), (w - 90, 400), (40, 600)])
    return dlg


def tip(name, buttons, message):
    """A small balloon: the message text "Label_1" and its buttons, under "Image_1"."""
    w, h = TIP_SIZE
    dlg = DialogLayout(w, h, background=False)
    box = dlg.image("Image_1", w / 2, h / 2, "ui/common/panel_%dx%d.png" % (w, h))
    dlg.pictures["ui/common/panel_%dx%d.png" % (w, h)] = dialog_art.panel(w, h)
    _text(dlg, "Label_1", w / 2, h / 2 + 40, w - 60, 90, 22, box, text=message)
    for i, (button, colour) in enumerate(buttons):
        x = w / 2 if len(buttons) == 1 else w / 4 + i * w / 2
        small_button(dlg, button, x, 52, colour, 0.7, parent=box)
    return dlg


def result_dialog():
    w, h = RESULT_SIZE
    dlg = DialogLayout(w, h, root_name="Image_29")
    dlg.title("TitleLabel")
    stars = panel(dlg, "Panel_39", w / 2, h - 160, 420, 150)
    dlg.pictures["ui/result/star_on.png"] = _big_star(120, True)
    dlg.pictures["ui/result/star_off.png"] = _big_star(120, False)
    for i, (name, x, y) in enumerate((("Image_43", 80, 60), ("Image_40", 210, 85), ("Image_44", 340, 60))):
        dlg.image("Off_%d" % i, x, y, "ui/result/star_off.png", parent=stars)
        star = dlg.image(name, x, y, "ui/result/star_on.png", parent=stars)
        dlg.pop_in(star, 3 + 3 * i)
    _text(dlg, "ScoreLabel", w / 2, h - 265, w - 80, 40, 28, None)
    animals = panel(dlg, "Panel_43", w / 2, 330, w - 60, 220)
    _text(dlg, "RescuedLabel", (w - 60) / 2, 200, w - 100, 34, 22, animals)
    dlg.pictures["ui/result/tray.png"] = _plate(w - 80, 170)
    tray = dlg.image("Image_44", (w - 60) / 2, 95, "ui/result/tray.png", parent=animals)
    small_button(dlg, "Button_34", w - 170, 36, "blue", 0.6, parent=tray)
    dlg.fade_in(animals, 4)
    close = panel(dlg, "Panel_35", w - 30, h - 30, 80, 80)
    button = {"class": "Button", "name": "Button_33", "x": 40, "y": 40, "normal": "ui/common/btn_close.png",
              "pressed": "ui/common/btn_close_down.png"}
    dlg.add(button, close)
    dlg.pop_in(button, 4)
    for name, x, colour in (("Panel_58", w / 4 + 10, "orange"), ("Panel_58_0", 3 * w / 4 - 10, "green")):
        holder = panel(dlg, name, x, 100, 240, 88)
        b = dlg.button("Button_59", 120, 44, colour, parent=holder, pop_frame=6)
        if colour == "green":
            dlg.breathe(b)
    dlg.sparkles([(60, h - 60), (w - 70, h - 180), (50, 200)])
    return dlg


def failure_dialog(dropping):
    w, h = FAILURE_SIZE
    dlg = DialogLayout(w, h, root_name="Image_29")
    dlg.title("TitleLabel")
    picture = "ui/result/lost_%s.png" % ("drop" if dropping else "plain")
    dlg.pictures[picture] = _animal("xiong" if dropping else "houzi", 150)
    face = dlg.image("LostFace", w / 2, h - 170, picture)
    dlg.breathe(face)
    message = _text(dlg, "Label_24_0", w / 2, 230, w - 80, 110, 24, None)
    dlg.fade_in(message, 3)
    give_up = panel(dlg, "Panel_35", w / 4 + 10, 90, 220, 88)
    dlg.button("Button_39", 110, 44, "orange", parent=give_up, pop_frame=5)
    go_on = panel(dlg, "Panel_58_0", 3 * w / 4 - 10, 90, 240, 88)
    button = dlg.button("Button_59", 120, 44, "green", parent=go_on, pop_frame=5)
    _text(dlg, "Label_23", 120, 112, 160, 34, 26, button, textColor=[255, 210, 58])
    dlg.breathe(button)
    return dlg


def generate(images_dir):
    save_png(dialog_art.play_caption(CAPTION), images_dir, "ui/common/caption_play.png")
    start_dialog().write(images_dir, "ui/5-1.json")
    tip("rwsj_zy", [("Button_5", "green")], "").write(images_dir, "ui/tips/rwsj_zy.json")
    tip("jiesuo", [("Button_5", "orange"), ("Button_3", "green")], "").write(images_dir, "ui/tips/jiesuo.json")
    exclamation().write(images_dir)
    result_dialog().write(images_dir, "ui/game_win.json")
    failure_dialog(False).write(images_dir, "ui/5-3.json")
    failure_dialog(True).write(images_dir, "ui/5-3_0.json")
    for kind, name in enumerate(ANIMALS):
        save_png(_animal(name), images_dir, "ui/m_%s.png" % name)
    save_png(_plate(210, 60), images_dir, "ui/map/zc-ma-tab-tc.png")
    save_png(_plate(120, 44, d.hex_rgb("#0e2246"), 0.9), images_dir, "ui/map/zc-ma-tab-a.png")
    save_png(_icon(60, "power"), images_dir, "ui/zc-ma-xue.png")
    save_png(_icon(60, "diamond"), images_dir, "ui/zc-ma-zuan.png")
    save_png(_icon(40, "plus"), images_dir, "ui/map/zc-ma-jia.png")
    save_png(_icon(34, "full"), images_dir, "ui/manzhi-1.png")
