"""The settings dialog in its two layouts ("ui/set-up-fengmian.json" for the home screen, "ui/set-up-youxiui.json"
for the map and the pause menu) with the leave and continue captions, the help page "ui/bangzhu.json", the two
about pages "ui/guanyu.json" and "ui/guanyu_0.json" and the gift-code dialog "ui/duihuanma.json". The captions
carry pictures, not words; every text comes from the language files."""
import math

from .art import dialog_art
from .art import bubble_art
from .gen_results import panel
from .lib import draw as d
from .lib.files import save_png
from .lib.layout import COMMON, RIBBON_SIZE, DialogLayout, button_picture

GOLD = d.hex_rgb("#ffd23a")
NAVY = d.hex_rgb("#16315f")
GREEN = d.hex_rgb("#3fc94f")
GREY = d.hex_rgb("#8a94a6")
SETTING_SIZE = (560, 760)
PAGE_SIZE = (560, 700)
REDEEM_SIZE = (540, 420)
TRACK = (236, 72)
KNOB = 66
TRAVEL = 138
CAPTION = 60
ICON = 64
CAPTIONS = {"tuchuyouxi": "exit", "fanghuishouye": "home", "jixuyouxi": "play"}


def _track(on):
    """A switch's groove: on, all green with the tick on the left (the knob rests right); off, all grey with the
    cross on the right (the knob rests left), so no off switch shows any green."""
    w, h = TRACK

    def paint(ctx):
        d.rounded_rect(ctx, 3, 3, w - 6, h - 6, (h - 6) / 2)
        colour = GREEN if on else GREY
        ctx.set_source(d.linear(0, 0, 0, h, (0, d.lighter(colour, 0.15), 1), (1, d.darker(colour, 0.1), 1)))
        ctx.fill_preserve()
        d.set_rgba(ctx, d.darker(NAVY, 0.2))
        ctx.set_line_width(4)
        ctx.stroke()
        c, m = h / 2, w / 4
        ctx.set_line_cap(1)
        ctx.set_line_width(7)
        d.set_rgba(ctx, d.WHITE)
        if on:
            ctx.move_to(m - 16, c)
            ctx.line_to(m - 4, c + 12)
            ctx.line_to(m + 16, c - 12)
        else:
            ctx.move_to(3 * m - 12, c - 12)
            ctx.line_to(3 * m + 12, c + 12)
            ctx.move_to(3 * m + 12, c - 12)
            ctx.line_to(3 * m - 12, c + 12)
        ctx.stroke()
    return d.render(w, h, paint)


def _knob():
    def paint(ctx):
        c = KNOB / 2
        d.circle(ctx, c, c, c - 3)
        ctx.set_source(d.radial(c - 8, c - 10, 4, c, c, c, (0, d.WHITE, 1), (1, d.hex_rgb("#d7e3f4"), 1)))
        ctx.fill_preserve()
        d.set_rgba(ctx, d.darker(NAVY, 0.1))
        ctx.set_line_width(3)
        ctx.stroke()
    return d.render(KNOB, KNOB, paint)


def _icon(kind):
    """The picture beside a switch: a note (music), a speaker (effects), an eye over bubbles (colour-blind)."""
    def paint(ctx):
        c = ICON / 2
        d.set_rgba(ctx, GOLD)
        if kind == "music":
            d.ellipse(ctx, c - 10, c + 16, 11, 8, -0.4)
            ctx.fill()
            ctx.set_line_width(5)
            ctx.move_to(c, c + 15)
            ctx.line_to(c, c - 22)
            ctx.line_to(c + 16, c - 14)
            ctx.stroke()
        elif kind == "effects":
            ctx.move_to(c - 22, c - 8)
            ctx.line_to(c - 10, c - 8)
            ctx.line_to(c + 4, c - 20)
            ctx.line_to(c + 4, c + 20)
            ctx.line_to(c - 10, c + 8)
            ctx.line_to(c - 22, c + 8)
            ctx.close_path()
            ctx.fill()
            ctx.set_line_width(4)
            for r in (12, 22):
                ctx.new_path()
                ctx.arc(c + 4, c, r, -0.8, 0.8)
                ctx.stroke()
        else:
            for i, name in enumerate(("red", "green", "blue")):
                x = c - 18 + i * 18
                d.circle(ctx, x, c + 14, 10)
                d.set_rgba(ctx, bubble_art.COLOURS[name])
                ctx.fill()
            ctx.set_line_width(4)
            d.set_rgba(ctx, GOLD)
            d.ellipse(ctx, c, c - 8, 24, 13)
            ctx.stroke()
            d.circle(ctx, c, c - 8, 7)
            ctx.fill()
    return d.render(ICON, ICON, paint)


def _caption(kind):
    """A language-free caption: an open door (leave the game), a house (home screen), a play triangle (go on)."""
    if kind == "play":
        return dialog_art.play_caption(CAPTION)
    if kind == "map":
        return _map_caption()

    def paint(ctx):
        c = CAPTION / 2
        ctx.set_line_join(1)
        if kind == "home":
            ctx.move_to(c - 24, c - 2)
            ctx.line_to(c, c - 24)
            ctx.line_to(c + 24, c - 2)
            ctx.line_to(c + 16, c - 2)
            ctx.line_to(c + 16, c + 22)
            ctx.line_to(c - 16, c + 22)
            ctx.line_to(c - 16, c - 2)
            ctx.close_path()
        else:
            d.rounded_rect(ctx, c - 16, c - 22, 26, 44, 3)
        d.fill_outlined(ctx, d.WHITE, 6)
        d.set_rgba(ctx, d.darker(dialog_art.BUTTON_COLOURS["orange"], 0.5))
        if kind == "home":
            d.rounded_rect(ctx, c - 6, c + 6, 12, 16, 2)
            ctx.fill()
        else:
            ctx.set_line_width(5)
            ctx.set_line_cap(1)
            ctx.move_to(c + 2, c)
            ctx.line_to(c + 24, c)
            ctx.stroke()
            ctx.move_to(c + 26, c)
            ctx.line_to(c + 16, c - 9)
            ctx.line_to(c + 16, c + 9)
            ctx.close_path()
            ctx.fill()
    return d.render(CAPTION, CAPTION, paint)


def _map_caption():
    """A folded map with a pin: back to the world map."""
    def paint(ctx):
        c = CAPTION / 2
        xs = [c - 24, c - 8, c + 8, c + 24]
        for i in range(3):
            top = 12 if i % 2 == 0 else 6
            ctx.move_to(xs[i], c - 20 + (6 if i % 2 else 0))
            ctx.line_to(xs[i + 1], c - 20 + (0 if i % 2 else 6))
            ctx.line_to(xs[i + 1], c + 20 + (0 if i % 2 else 6))
            ctx.line_to(xs[i], c + 20 + (6 if i % 2 else 0))
            ctx.close_path()
            d.fill_outlined(ctx, d.WHITE if top == 12 else d.hex_rgb("#e6f0ff"), 4)
        d.circle(ctx, c + 2, c - 4, 6)
        d.set_rgba(ctx, d.hex_rgb("#e8413c"))
        ctx.fill()
    return d.render(CAPTION, CAPTION, paint)


def _label(dlg, name, x, y, w, h, size, parent, h_align="center"):
    return dlg.text(name, x, y, w, h, size=size, parent=parent, h_align=h_align)


def _switch(dlg, name, y, icon):
    w = dlg.w
    row = panel(dlg, name, w / 2, y, w - 60, 90)
    dlg.image("Image_Icon", 40, 45, "ui/setting/icon_%s.png" % icon, parent=row)
    track_x = w - 60 - 20 - TRACK[0] / 2
    _label(dlg, "Text_Name", 162, 45, 170, 60, 24, row, "left")
    dlg.add({"class": "Button", "name": "Button_BG", "x": track_x, "y": 45, "normal": "ui/setting/track.png",
             "pressed": "ui/setting/track.png"}, row)
    # The layout shows the switch on: the knob rests right, beside the tick.
    dlg.image("Button_Bar", track_x + TRAVEL / 2, 45, "ui/setting/knob.png", parent=row)
    dlg.fade_in(row, 2)
    return row


def _leave_button(dlg, name, y, colour, caption):
    w = dlg.w
    holder = panel(dlg, name, w / 2, y, 300, 100)
    button = dlg.button("Button_BG", 150, 50, colour, parent=holder, pop_frame=4)
    dlg.image("Button_Title", 52, 44, "ui/zc-UI-anniu-zi-%s.png" % caption, parent=button)
    _label(dlg, "Text_Caption", 142, 44, 150, 60, 26, button)
    return holder


def setting_dialog(first_caption):
    w, h = SETTING_SIZE
    dlg = DialogLayout(w, h, root_name="Image_29", opening="daikai")
    # The gold ribbon every dialog wears, its centre 8 points below the panel's top edge, as DialogLayout.title.
    title = panel(dlg, "Panel_Title", w / 2, h - 40, w, 80)
    dlg.image("Image_Ribbon", w / 2, 72, COMMON + "ribbon.png", parent=title)
    _label(dlg, "TitleLabel", w / 2, 76, RIBBON_SIZE[0] - 110, 44, 30, title)
    close = dlg.add({"class": "Button", "name": "Button_Close", "x": w - 30, "y": 10,
                     "normal": COMMON + "btn_close.png", "pressed": COMMON + "btn_close_down.png"}, title)
    dlg.pop_in(close, 4)
    dlg.drop_in(title)
    for name, y, icon in (("Panel_Music", h - 150, "music"), ("Panel_SFX", h - 250, "effects"),
                          ("Panel_ColourBlind", h - 350, "colourblind")):
        _switch(dlg, name, y, icon)
    _leave_button(dlg, "Panel_Btn_1st", 250, "orange", first_caption)
    second = _leave_button(dlg, "Panel_Btn_2nd", 120, "green", "jixuyouxi")
    dlg.breathe(second)
    dlg.sparkles([(60, h - 90), (w - 70, 190), (50, 300)])
    return dlg


def page_dialog(text_lines):
    """A static page: "Panel_1"/"Image_3" holds the texts and the close button "Button_5"."""
    w, h = PAGE_SIZE
    dlg = DialogLayout(w, h, background=False)
    page = dlg.image("Image_3", w / 2, h / 2, COMMON + "panel_%dx%d.png" % (w, h))
    dlg.pictures[COMMON + "panel_%dx%d.png" % (w, h)] = dialog_art.panel(w, h)
    dlg.pop_in(page, 0)
    dlg.title("TitleLabel")
    for name, y, height, size in text_lines:
        dlg.text(name, w / 2, y, w - 80, height, size=size, parent=page, v_align="top")
    dlg.add({"class": "Button", "name": "Button_5", "x": w - 30, "y": h - 30, "normal": COMMON + "btn_close.png",
             "pressed": COMMON + "btn_close_down.png"}, page)
    return dlg


def redeem_dialog():
    w, h = REDEEM_SIZE
    dlg = DialogLayout(w, h, root_name="Image_29", opening="daikai")
    dlg.title("TitleLabel")
    dlg.text("Text_Hint", w / 2, h - 120, w - 80, 60, size=24)
    dlg.pictures["ui/duihuan/field.png"] = _field_plate(w - 100, 70)
    dlg.image("Image_Field", w / 2, h / 2 - 10, "ui/duihuan/field.png")
    field = dlg.add({"class": "TextField", "name": "TextField_26", "x": w / 2, "y": h / 2 - 10, "width": w - 130,
                     "height": 50, "fontSize": 30, "maxLength": 24, "textColor": [40, 40, 60],
                     "placeholderColor": [140, 140, 160], "placeholder": ""})
    dlg.fade_in(field, 3)
    ok_panel = panel(dlg, "Panel_58", w / 2, 80, 260, 100)
    ok = dlg.button("OkButton", 130, 50, "green", parent=ok_panel)
    dlg.text("Text_Ok", 120, 44, 200, 50, size=28, parent=ok)
    dlg.breathe(ok)
    close_panel = panel(dlg, "Panel_35", w - 30, h - 30, 80, 80)
    close = dlg.add({"class": "Button", "name": "CloseButton", "x": 40, "y": 40, "normal": COMMON + "btn_close.png",
                     "pressed": COMMON + "btn_close_down.png"}, close_panel)
    dlg.pop_in(close, 4)
    return dlg


def _field_plate(w, h):
    def paint(ctx):
        d.rounded_rect(ctx, 3, 3, w - 6, h - 6, 16)
        d.set_rgba(ctx, d.WHITE, 0.95)
        ctx.fill_preserve()
        d.set_rgba(ctx, GOLD)
        ctx.set_line_width(4)
        ctx.stroke()
    return d.render(w, h, paint)


def generate(images_dir):
    save_png(_track(True), images_dir, "ui/setting/track.png")
    save_png(_track(False), images_dir, "ui/setting/track_off.png")
    save_png(_knob(), images_dir, "ui/setting/knob.png")
    for icon in ("music", "effects", "colourblind"):
        save_png(_icon(icon), images_dir, "ui/setting/icon_%s.png" % icon)
    for name, kind in CAPTIONS.items():
        save_png(_caption(kind), images_dir, "ui/zc-UI-anniu-zi-%s.png" % name)
    save_png(_caption("map"), images_dir, "ui/ui-fhdtt.png")
    setting_dialog("tuchuyouxi").write(images_dir, "ui/set-up-fengmian.json")
    setting_dialog("fanghuishouye").write(images_dir, "ui/set-up-youxiui.json")
    page_dialog([("Text_Body", 330, 520, 24)]).write(images_dir, "ui/bangzhu.json")
    about = [("Text_Body", 420, 320, 26), ("Text_Version", 160, 60, 22)]
    page_dialog(about).write(images_dir, "ui/guanyu.json")
    page_dialog(about).write(images_dir, "ui/guanyu_0.json")
    redeem_dialog().write(images_dir, "ui/duihuanma.json")
