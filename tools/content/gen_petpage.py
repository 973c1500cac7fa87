"""The pet page "ui/pet.json" (one pet a page: its frame, idle or out hunting, its card, name plaque, page dots,
hunt and upgrade buttons), the price question "ui/jiemian-shuomin.json" it shares with the pet query, and the
page's effects "ui/pet_anim.ExportJson": "shengji" (a level-up burst of rays, stars and a rising arrow) and
"jingbi" (diamonds and coins springing out of the hunt timer). Every text on them comes from the language files;
the pictures carry no words."""
import math

from .art import dialog_art
from .gen_armatures import Figure, key
from .gen_results import _arrow, _padlock, _plate, _up_arrow, panel
from .lib import draw as d
from .lib.files import save_png
from .lib.layout import DialogLayout

GOLD = d.hex_rgb("#ffd23a")
NAVY = d.hex_rgb("#16315f")
GEM = d.hex_rgb("#4fd0ff")
GOLD_TEXT = [255, 226, 90]
PAGE = (600, 920)
FRAME = 340
QUERY = (560, 500)
# By pet index: the name plaque's colour; the card pictures are the result dialog's animal faces.
PLAQUES = ("#c77a3a", "#8a6a5c", "#e25da0", "#3f8fd8", "#2fae9a")
FIRST_CARD = "ui/m_houzi.png"
# The name plaques by pet index (the fourth and fifth pictures are swapped, as the page looks them up).
NAMES = ("ui/zc-UI-mingzi1.png", "ui/zc-UI-mingzi2.png", "ui/zc-UI-mingzi3.png", "ui/zc-UI-mingzi5.png",
         "ui/zc-UI-mingzi4.png")


def _dot(lit):
    def paint(ctx):
        if lit:
            d.glow(ctx, 14, 14, 14, GOLD, 0.6)
        d.circle(ctx, 14, 14, 8 if lit else 6)
        d.fill_outlined(ctx, GOLD if lit else d.hex_rgb("#5b75a8"), 2)
    return d.render(28, 28, paint)


def _frame(hunting):
    """The pet's stage: a soft spotlight on a grass floor, or the hunt's trail under an evening sky."""
    s = FRAME

    def paint(ctx):
        d.rounded_rect(ctx, 6, 6, s - 12, s - 12, 34)
        ctx.save()
        ctx.clip_preserve()
        if hunting:
            ctx.set_source(d.linear(0, 0, 0, s, (0, d.hex_rgb("#ff9f5a")), (0.55, d.hex_rgb("#ffd58a")),
                                    (1, d.hex_rgb("#8fcf6a"))))
            ctx.fill()
            for cx, cy, r, colour in ((70, s * 0.78, 120, "#6fb85a"), (270, s * 0.82, 140, "#5aa64c")):
                d.circle(ctx, cx, cy + 60, r)
                d.set_rgba(ctx, d.hex_rgb(colour))
                ctx.fill()
            d.circle(ctx, s * 0.78, s * 0.24, 30)
            d.set_rgba(ctx, d.hex_rgb("#fff3c4"), 0.9)
            ctx.fill()
            ctx.set_line_width(6)
            ctx.set_dash([12, 10])
            ctx.move_to(30, s - 40)
            ctx.curve_to(120, s - 120, 200, s - 30, s - 60, s - 110)
            d.set_rgba(ctx, d.hex_rgb("#fff7e0"), 0.9)
            ctx.stroke()
            ctx.set_dash([])
            ctx.set_line_width(7)
            for dx in (-14, 14):  # the treasure's cross
                ctx.move_to(s - 60 - dx, s - 124)
                ctx.line_to(s - 60 + dx, s - 96)
            d.set_rgba(ctx, d.hex_rgb("#d8342a"))
            ctx.stroke()
        else:
            ctx.set_source(d.linear(0, 0, 0, s, (0, d.hex_rgb("#3b78d0")), (1, d.hex_rgb("#1d3f7c"))))
            ctx.fill()
            d.glow(ctx, s / 2, s * 0.42, s * 0.55, d.hex_rgb("#bfe6ff"), 0.55)
            d.ellipse(ctx, s / 2, s * 0.8, s * 0.42, s * 0.12)
            ctx.set_source(d.radial(s / 2, s * 0.8, 4, s / 2, s * 0.8, s * 0.42, (0, d.hex_rgb("#9be36a")),
                                    (1, d.hex_rgb("#3f9a3a"))))
            ctx.fill()
            for i in range(7):
                a = i * 0.9
                d.circle(ctx, 40 + (i * 47) % (s - 80), 40 + (i * 71) % 140, 3)
                d.set_rgba(ctx, d.WHITE, 0.5 + 0.07 * math.sin(a))
                ctx.fill()
        ctx.restore()
        d.rounded_rect(ctx, 6, 6, s - 12, s - 12, 34)
        d.set_rgba(ctx, GOLD)
        ctx.set_line_width(8)
        ctx.stroke_preserve()
        d.set_rgba(ctx, d.darker(GOLD, 0.5))
        ctx.set_line_width(2)
        ctx.stroke()
    return d.render(s, s, paint)


def _card(w=110, h=140):
    """The pet card behind the card picture (the animal's face, shared with the result dialog): a gold rim
    and a cream face."""
    def paint(ctx):
        gold = d.hex_rgb("#ffd04a")
        d.rounded_rect(ctx, 4, 6, w - 8, h - 8, 14)
        d.set_rgba(ctx, d.hex_rgb("#5a3208"), 0.4)
        ctx.fill()
        d.rounded_rect(ctx, 4, 4, w - 8, h - 8, 14)
        ctx.set_source(d.linear(0, 0, w, h, (0, d.lighter(gold, 0.5)), (0.5, gold), (1, d.hex_rgb("#c07a12"))))
        ctx.fill()
        d.rounded_rect(ctx, 11, 11, w - 22, h - 22, 9)
        ctx.set_source(d.radial(w / 2, h / 2, 4, w / 2, h / 2, h / 2, (0, d.hex_rgb("#fffbea")),
                                (1, d.hex_rgb("#ffc96a"))))
        ctx.fill()
        d.star(ctx, w - 20, 20, 7, 2, 4, 0)
        d.set_rgba(ctx, d.WHITE)
        ctx.fill()
    return d.render(w, h, paint)


def _name_plaque(colour, w=300, h=66):
    base = d.hex_rgb(colour)

    def paint(ctx):
        d.rounded_rect(ctx, 4, 6, w - 8, h - 10, (h - 10) / 2)
        ctx.set_source(d.linear(0, 6, 0, h - 4, (0, d.lighter(base, 0.35)), (1, d.darker(base, 0.2))))
        ctx.fill_preserve()
        d.set_rgba(ctx, d.darker(base, 0.6))
        ctx.set_line_width(3)
        ctx.stroke()
        for x in (26, w - 26):
            d.round_star(ctx, x, h / 2, 13, 6)
            d.fill_outlined(ctx, GOLD, 2)
    return d.render(w, h, paint)


def _icon(kind, size=60):
    """The hunt button's captions: a magnifying glass, a lightning bolt, a gift box; a flag and a tick."""
    def paint(ctx):
        c = size / 2
        ctx.set_line_join(1)
        if kind == "hunt":
            ctx.set_line_width(9)
            ctx.set_line_cap(1)
            ctx.move_to(c + 6, c + 6)
            ctx.line_to(size - 8, size - 8)
            d.set_rgba(ctx, d.hex_rgb("#7a4a1a"))
            ctx.stroke()
            d.circle(ctx, c - 5, c - 5, size * 0.27)
            d.fill_outlined(ctx, d.hex_rgb("#bfe9ff"), 5)
        elif kind == "now":
            d.bolt(ctx, c, c, size * 0.42)
            d.fill_outlined(ctx, GOLD, 3)
        elif kind == "collect":
            d.rounded_rect(ctx, 8, c - 4, size - 16, size * 0.45, 5)
            d.fill_outlined(ctx, d.hex_rgb("#ff5a6e"), 3)
            d.rounded_rect(ctx, 5, c - 16, size - 10, 14, 4)
            d.fill_outlined(ctx, d.hex_rgb("#ff7a8a"), 3)
            ctx.rectangle(c - 5, c - 16, 10, size * 0.45 + 12)
            d.set_rgba(ctx, GOLD)
            ctx.fill()
            for side in (-1, 1):
                d.ellipse(ctx, c + side * 10, c - 22, 10, 6, side * 0.5)
                d.fill_outlined(ctx, GOLD, 2.5)
        elif kind == "flag":
            ctx.rectangle(14, 8, 6, size - 14)
            d.fill_outlined(ctx, d.WHITE, 2)
            ctx.move_to(20, 10)
            ctx.line_to(size - 8, 20)
            ctx.line_to(20, 32)
            ctx.close_path()
            d.fill_outlined(ctx, d.hex_rgb("#ff4d4d"), 3)
        elif kind == "tick":
            ctx.set_line_width(9)
            ctx.set_line_cap(1)
            ctx.move_to(12, c)
            ctx.line_to(c - 4, size - 14)
            ctx.line_to(size - 10, 12)
            d.set_rgba(ctx, d.WHITE)
            ctx.stroke()
        elif kind == "cross":
            ctx.set_line_width(9)
            ctx.set_line_cap(1)
            for a, b in (((14, 14), (size - 14, size - 14)), ((size - 14, 14), (14, size - 14))):
                ctx.move_to(*a)
                ctx.line_to(*b)
            d.set_rgba(ctx, d.WHITE)
            ctx.stroke()
        else:  # clock
            d.circle(ctx, c, c, c - 4)
            d.fill_outlined(ctx, d.WHITE, 3)
            ctx.set_line_width(3.5)
            ctx.move_to(c, c)
            ctx.line_to(c, 9)
            ctx.move_to(c, c)
            ctx.line_to(c + 8, c + 4)
            d.set_rgba(ctx, d.INK)
            ctx.stroke()
    return d.render(size, size, paint)


def _gem(ctx, x, y, s, colour=GEM):
    ctx.move_to(x, y - s * 0.5)
    ctx.line_to(x - s * 0.45, y + s * 0.05)
    ctx.line_to(x - s * 0.25, y + s * 0.4)
    ctx.line_to(x + s * 0.25, y + s * 0.4)
    ctx.line_to(x + s * 0.45, y + s * 0.05)
    ctx.close_path()
    d.fill_outlined(ctx, colour, 2.5)


def _in_play_badge(w=150, h=54):
    def paint(ctx):
        ctx.move_to(8, 6)
        ctx.line_to(w - 8, 6)
        ctx.line_to(w - 20, h / 2)
        ctx.line_to(w - 8, h - 6)
        ctx.line_to(8, h - 6)
        ctx.line_to(20, h / 2)
        ctx.close_path()
        ctx.set_source(d.linear(0, 6, 0, h - 6, (0, d.hex_rgb("#ff7a5a")), (1, d.hex_rgb("#d8342a"))))
        ctx.fill_preserve()
        d.set_rgba(ctx, d.hex_rgb("#7a1410"))
        ctx.set_line_width(3)
        ctx.stroke()
    return d.render(w, h, paint)


def _glow_bar(w=300, h=110):
    def paint(ctx):
        ctx.save()
        ctx.scale(1, h / w)
        d.glow(ctx, w / 2, w / 2, w / 2, GOLD, 0.55)
        ctx.restore()
    return d.render(w, h, paint)


def _caption_button(dlg, name, x, y, colour, icon, caption, parent):
    """A pill button with an icon on its left and a text widget beside it."""
    button = dlg.button(name, x, y, colour, parent=parent)
    dlg.image(name + "Icon", 46, 48, icon, parent=button, scale=0.8)
    dlg.text(caption, 140, 48, 150, 50, size=28, parent=button)
    return button


def pet_page():
    w, h = PAGE
    dlg = DialogLayout(w, h, background=False)
    dlg.pictures["ui/common/panel_%dx%d.png" % (w, h)] = dialog_art.panel(w, h)
    bg = dlg.image("BgImage", w / 2, h / 2, "ui/common/panel_%dx%d.png" % (w, h))

    close = panel(dlg, "Panel_35", w - 30, h - 30, 80, 80, parent=bg)
    button = dlg.add({"class": "Button", "name": "CloseButton", "x": 40, "y": 40, "normal": "ui/common/btn_close.png",
                      "pressed": "ui/common/btn_close_down.png"}, close)
    dlg.pop_in(button, 4)

    plaque = dlg.image("PetNameImage", w / 2, h - 62, NAMES[0], parent=bg)
    dlg.text("PetNameLabel", 150, 32, 210, 44, size=30, parent=plaque)
    dlg.drop_in(plaque)

    frame = dlg.image("PetImage", w / 2, 598, "ui/zc-3-di.png", parent=bg)
    dlg.pop_in(frame, 1)
    for name, x, left in (("PrevButton", 44, True), ("NextButton", w - 44, False)):
        picture = "ui/pet/arrow_%s.png" % ("left" if left else "right")
        dlg.pictures[picture] = _arrow(64, left)
        arrow = dlg.add({"class": "Button", "name": name, "x": x, "y": 598, "normal": picture}, bg)
        dlg.breathe(arrow)

    lock = panel(dlg, "suo", w / 2, 598, FRAME, FRAME, parent=bg)
    badge = dlg.image("chuchang", 84, FRAME - 22, "ui/pet/in_play.png", parent=lock)
    dlg.pictures["ui/pet/in_play.png"] = _in_play_badge()
    dlg.text("InPlayCaption", 75, 27, 120, 40, size=24, parent=badge)
    unlock = dlg.button("jiesuo", FRAME / 2, 30, "orange", parent=lock, pop_frame=5)
    dlg.pictures["ui/pet/padlock.png"] = _padlock(60)
    dlg.image("jiesuoIcon", 46, 48, "ui/pet/padlock.png", parent=unlock, scale=0.8)
    dlg.text("UnlockCaption", 140, 48, 150, 50, size=28, parent=unlock)
    dlg.breathe(unlock)
    _caption_button(dlg, "weichuchang", FRAME / 2, 30, "green", "ui/pet/flag.png", "PlayCaption", lock)
    dlg.pictures["ui/pet/flag.png"] = _icon("flag")

    dots = panel(dlg, "Image_108", w / 2, 411, 200, 30, parent=bg)
    for i in range(5):
        dlg.image("PetIndi%dImage" % (i + 1), 20 + i * 40, 15, "ui/zc-3-dian1.png", parent=dots)

    # The page's level text sits at the dialog's centre - 200, over the plate's lower part.
    dlg.pictures["ui/pet/level_plate.png"] = _plate(520, 156)
    level = dlg.image("LevelPreviewImage", w / 2, 314, "ui/pet/level_plate.png", parent=bg)
    dlg.text("LevelDescLabel", 260, 104, 490, 96, size=32, parent=level)
    dlg.fade_in(level, 2)

    hunting = panel(dlg, "Panel_101", w / 2, 110, w, 220, parent=bg)
    dlg.pictures["ui/pet/card.png"] = _card()
    back = dlg.image("CardBack", 78, 160, "ui/pet/card.png", parent=hunting, scale=0.7)
    dlg.fade_in(back, 3)
    dlg.image("kapian", 78, 157, FIRST_CARD, parent=hunting, scale=0.36)
    dlg.text("shuzi", 160, 150, 90, 44, size=32, parent=hunting, h_align="left", colour=GOLD_TEXT)
    dlg.pictures["ui/pet/time_plate.png"] = _plate(230, 50)
    time = dlg.image("Image_105", 440, 150, "ui/pet/time_plate.png", parent=hunting)
    dlg.pictures["ui/pet/clock.png"] = _icon("clock", 36)
    dlg.image("ClockIcon", 24, 25, "ui/pet/clock.png", parent=time)
    dlg.text("HuntLabel", 125, 25, 180, 44, size=24, parent=time)
    hunt = dlg.button("HuntButton", 440, 60, "green", parent=hunting, pop_frame=5)
    dlg.image("HuntStatusImage", 46, 48, "ui/zc-UI-anniu-zi-xunbao.png", parent=hunt, scale=0.8)
    dlg.text("HuntCaption", 142, 48, 150, 50, size=26, parent=hunt)

    back = dlg.image("anniu-bg", 160, 60, "ui/pet/upgrade_glow.png", parent=bg)
    dlg.pictures["ui/pet/upgrade_glow.png"] = _glow_bar()
    dlg.breathe(back)
    upgrade = _caption_button(dlg, "UpgradeButton", 160, 60, "orange", "ui/pet/up.png", "UpgradeCaption", bg)
    dlg.pictures["ui/pet/up.png"] = _up_arrow(60)
    dlg.breathe(upgrade)
    dlg.sparkles([(70, h - 140), (w - 80, h - 190), (60, 470), (w - 60, 430)])
    return dlg


def query_dialog():
    w, h = QUERY
    dlg = DialogLayout(w, h)
    dlg.text("DescLabel", w / 2, h - 130, w - 70, 200, size=30)
    # The price takes two lines in the longer languages.
    dlg.pictures["ui/pet/price_plate.png"] = _plate(w - 60, 116)
    dlg.image("PricePlate", w / 2, 176, "ui/pet/price_plate.png")
    dlg.pictures["ui/pet/diamond.png"] = d.render(52, 52, lambda ctx: _gem(ctx, 26, 26, 44))
    dlg.image("Diamond", 70, 176, "ui/pet/diamond.png")
    dlg.text("PriceLabel", w / 2 + 28, 176, w - 150, 106, size=30, colour=GOLD_TEXT)
    for name, x, colour, icon in (("CancelButton", w / 4 + 10, "orange", "cross"),
                                  ("OkButton", 3 * w / 4 - 10, "green", "tick")):
        button = dlg.button(name, x, 62, colour, pop_frame=5)
        picture = "ui/pet/%s.png" % icon
        dlg.pictures[picture] = _icon(icon)
        dlg.image(name + "Icon", 120, 48, picture, parent=button)
    dlg.close_button()
    return dlg


def effects():
    """"pet_anim": "shengji" bursts rays and stars round a rising arrow; "jingbi" springs diamonds and coins."""
    figure = Figure("pet_anim")

    def rays(ctx):
        d.sunburst(ctx, 0, 0, 220, 16, 0.09)
        d.set_paint(ctx, d.radial(0, 0, 10, 0, 0, 220, (0, GOLD, 0.95), (1, GOLD, 0.0)))
        ctx.fill()

    def arrow(ctx):
        ctx.move_to(0, 70)
        for x, y in ((52, 14), (22, 14), (22, -60), (-22, -60), (-22, 14), (-52, 14)):
            ctx.line_to(x, y)
        ctx.close_path()
        d.fill_outlined(ctx, d.linear(0, -60, 0, 70, (0, d.hex_rgb("#3aa62a")), (1, d.hex_rgb("#b8f56a"))), 5)

    def star(ctx):
        d.round_star(ctx, 0, 0, 22, 10)
        d.fill_outlined(ctx, GOLD, 3)

    def gem(ctx):
        _gem(ctx, 0, 0, 40)

    def coin(ctx):
        d.circle(ctx, 0, 0, 17)
        d.fill_outlined(ctx, d.radial(-5, 5, 2, 0, 0, 18, (0, d.hex_rgb("#fff3a0")), (1, d.hex_rgb("#f0a000"))), 3)
        d.round_star(ctx, 0, 0, 8, 4)
        d.set_rgba(ctx, d.WHITE, 0.85)
        ctx.fill()

    figure.bone("rays", None, (0, 0), 1, [("a", (-220, -220, 220, 220), rays)])
    figure.bone("arrow", None, (0, 0), 3, [("a", (-56, -64, 56, 74), arrow)])
    burst = [(-110, 60), (100, 90), (-70, -90), (120, -40), (0, 130), (-130, -10)]
    for i in range(len(burst)):
        figure.bone("star%d" % i, None, (0, 0), 4 + i, [("a", (-24, -24, 24, 24), star)])
    drops = [(-90, 70), (-40, 120), (30, 110), (85, 80), (-10, 150)]
    for i in range(len(drops)):
        figure.bone("gem%d" % i, None, (0, 0), 10 + i, [("a", (-22, -22, 22, 22), gem if i % 2 == 0 else coin)])

    hidden = [key(0, opacity=0, scale=0.1)]
    tracks = {
        "rays": [key(0, scale=0.2, opacity=0), key(6, scale=1.0, opacity=255, rot=40), key(26, scale=1.1, rot=120),
                 key(32, scale=1.2, opacity=0, rot=140)],
        "arrow": [key(0, dy=-60, scale=0.4, opacity=0), key(8, dy=10, scale=1.15, opacity=255), key(12, scale=1.0),
                  key(24, dy=30), key(32, dy=70, opacity=0)],
    }
    for i, (x, y) in enumerate(burst):
        start = 2 + i
        tracks["star%d" % i] = [key(0, opacity=0, scale=0.1), key(start, opacity=0, scale=0.1),
                                key(start + 8, dx=x, dy=y, opacity=255, scale=1.0, rot=90),
                                key(32, dx=x * 1.3, dy=y * 1.3, opacity=0, scale=0.6, rot=200)]
    for i in range(len(drops)):
        tracks["gem%d" % i] = hidden
    figure.movement("shengji", 32, False, tracks)

    tracks = {"rays": [key(0, scale=0.1, opacity=0), key(5, scale=0.5, opacity=200), key(24, scale=0.6, opacity=0)],
              "arrow": hidden}
    for i in range(len(burst)):
        tracks["star%d" % i] = hidden
    for i, (x, y) in enumerate(drops):
        start = i * 2
        tracks["gem%d" % i] = [key(0, opacity=0, scale=0.2), key(start, opacity=0, scale=0.2),
                               key(start + 6, dx=x * 0.8, dy=y, opacity=255, scale=1.1, easing="quadOut"),
                               key(start + 12, dx=x, dy=y * 0.7, scale=1.0, easing="quadIn"),
                               key(30, dx=x * 1.1, dy=y * 0.4, opacity=0, scale=0.8)]
    figure.movement("jingbi", 30, False, tracks)
    return figure


def generate(images_dir):
    save_png(_dot(True), images_dir, "ui/zc-3-dian.png")
    save_png(_dot(False), images_dir, "ui/zc-3-dian1.png")
    save_png(_frame(False), images_dir, "ui/zc-3-di.png")
    save_png(_frame(True), images_dir, "ui/zc-3-xun.png")
    save_png(dialog_art.pill_button(240, 88, "green"), images_dir, "ui/ZC-UI-anniu4.png")
    save_png(dialog_art.pill_button(240, 88, "orange"), images_dir, "ui/ZC-UI-anniu1.png")
    for kind, picture in (("hunt", "xunbao"), ("now", "lijihuode"), ("collect", "lingqu")):
        save_png(_icon(kind), images_dir, "ui/zc-UI-anniu-zi-%s.png" % picture)
    for colour, name in zip(PLAQUES, NAMES):
        save_png(_name_plaque(colour), images_dir, name)
    pet_page().write(images_dir, "ui/pet.json")
    query_dialog().write(images_dir, "ui/jiemian-shuomin.json")
    effects().write(images_dir, folder="ui")
