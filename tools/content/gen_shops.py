"""The diamond and power shops: the diamond offer "ui/getdiamonds.json" with the six pack pictures
"ui/SUI-<n>.png", the power refill "ui/addpower.json", the pet-energy refill "ui/nuqi-buchong.json" and the prop
pack "ui/daoju-libao.json" with its banners and prop pictures. The words on them come from the language files."""
import math

from .gen_props import fireball_icon, rainbow_icon, tank_icon
from .gen_results import panel
from .lib import draw as d
from .lib.files import save_png
from .lib.layout import COMMON, DialogLayout

GOLD = d.hex_rgb("#ffd23a")
GEM = d.hex_rgb("#4fd0ff")
NAVY = d.hex_rgb("#16315f")
PACKS = (20, 60, 120, 240, 360, 600)
RAYS = "ui/shop/rays.png"


def _gem(ctx, cx, cy, s, colour=GEM):
    """One cut diamond, s wide, centred at (cx, cy)."""
    ctx.move_to(cx, cy + s * 0.45)
    ctx.line_to(cx - s * 0.5, cy - s * 0.08)
    ctx.line_to(cx - s * 0.28, cy - s * 0.4)
    ctx.line_to(cx + s * 0.28, cy - s * 0.4)
    ctx.line_to(cx + s * 0.5, cy - s * 0.08)
    ctx.close_path()
    ctx.set_line_join(1)
    d.fill_outlined(ctx, d.linear(cx, cy - s * 0.4, cx, cy + s * 0.45, (0, d.lighter(colour, 0.5), 1),
                                  (1, d.darker(colour, 0.25), 1)), max(2, s * 0.06))
    ctx.move_to(cx - s * 0.5, cy - s * 0.08)
    ctx.line_to(cx + s * 0.5, cy - s * 0.08)
    ctx.move_to(cx - s * 0.1, cy - s * 0.4)
    ctx.line_to(cx, cy + s * 0.45)
    ctx.line_to(cx + s * 0.1, cy - s * 0.4)
    d.set_rgba(ctx, d.WHITE, 0.55)
    ctx.set_line_width(max(1, s * 0.03))
    ctx.stroke()


def pack_picture(diamonds, size=220):
    """A pyramid of gems that grows with the pack, wider and with one more row each: one gem for 20, 21 for 600."""
    rows = PACKS.index(diamonds) + 1
    width = size * (0.42 + 0.1 * (rows - 1))

    def paint(ctx):
        d.glow(ctx, size / 2, size / 2, width * 0.55, GOLD, 0.35)
        gem = min(size * 0.42, width / (rows * 0.8 + 0.2))
        base = size / 2 + (rows - 1) * gem * 0.275
        for r in range(rows):
            n = rows - r  # widest at the bottom
            y = base - r * gem * 0.55
            for i in range(n):
                _gem(ctx, size / 2 + (i - (n - 1) / 2) * gem * 0.8, y, gem)
    return d.render(size, size, paint)


def rays(size=300, beams=12):
    """Soft gold beams turning behind a pack."""
    def paint(ctx):
        c = size / 2
        for i in range(beams):
            a = i * 2 * math.pi / beams
            ctx.move_to(c, c)
            ctx.arc(c, c, c, a - 0.13, a + 0.13)
            ctx.close_path()
        ctx.set_source(d.radial(c, c, 0, c, c, c, (0, GOLD, 0.75), (1, GOLD, 0)))
        ctx.fill()
    return d.render(size, size, paint)


def banner(colour, icon, w=320, h=70):
    """A ribbon in the prop's colour with its small icon at each end; the name is a text over it."""
    def paint(ctx):
        d.rounded_rect(ctx, 4, 8, w - 8, h - 16, (h - 16) / 2)
        d.fill_outlined(ctx, d.linear(0, 8, 0, h - 8, (0, d.lighter(colour, 0.35), 1), (1, colour, 1)), 4)
        for x in (h / 2, w - h / 2):
            d.circle(ctx, x, h / 2, h * 0.3)
            d.fill_outlined(ctx, d.lighter(colour, 0.6), 3)
    image = d.render(w, h, paint)
    small = icon.resize((int(h * 0.5), int(h * 0.5)))
    for x in (h / 2, w - h / 2):
        image.alpha_composite(small, (int(x - h * 0.25), int(h / 2 - h * 0.25)))
    return image


def energy_picture(size=150):
    """The pet's skill energy: a glowing bolt."""
    def paint(ctx):
        d.glow(ctx, size / 2, size / 2, size * 0.48, GOLD, 0.5)
        d.bolt(ctx, size / 2, size / 2, size * 0.7)
        d.fill_outlined(ctx, GOLD, 4)
    return d.render(size, size, paint)


def refill_icon(size=48):
    """A heart with a plus: what the refill button buys."""
    def paint(ctx):
        d.heart(ctx, size / 2, size / 2, size * 0.85)
        d.fill_outlined(ctx, d.hex_rgb("#ff4d6d"), 3)
        ctx.set_line_width(size * 0.12)
        d.set_rgba(ctx, d.WHITE)
        ctx.move_to(size * 0.32, size * 0.48)
        ctx.line_to(size * 0.68, size * 0.48)
        ctx.move_to(size * 0.5, size * 0.3)
        ctx.line_to(size * 0.5, size * 0.66)
        ctx.stroke()
    return d.render(size, size, paint)


def plate(w, h):
    def paint(ctx):
        d.rounded_rect(ctx, 2, 2, w - 4, h - 4, min(18, h / 3))
        d.set_rgba(ctx, NAVY, 0.75)
        ctx.fill_preserve()
        d.set_rgba(ctx, d.lighter(NAVY, 0.45), 0.9)
        ctx.set_line_width(2.5)
        ctx.stroke()
    return d.render(w, h, paint)


def _close(dlg, w, h, name):
    holder = panel(dlg, "Panel_35", w - 30, h - 30, 80, 80)
    button = {"class": "Button", "name": name, "x": 40, "y": 40, "normal": COMMON + "btn_close.png",
              "pressed": COMMON + "btn_close_down.png"}
    dlg.add(button, holder)
    dlg.pop_in(button, 4)


def _buy(dlg, w, name):
    holder = panel(dlg, "Panel_58", w / 2, 80, 260, 88)
    button = dlg.button(name, 130, 44, "green", parent=holder, pop_frame=6)
    dlg.breathe(button)
    return button


def diamonds_dialog():
    w, h = 520, 580
    dlg = DialogLayout(w, h, root_name="Image_29", opening="daikai")
    dlg.title("TitleLabel")
    dlg.pictures[RAYS] = rays()
    dlg.image("Image_37", w / 2, h / 2 + 50, RAYS)
    pack = dlg.image("Image_31", w / 2, h / 2 + 50, "ui/SUI-240.png")
    dlg.pop_in(pack, 3)
    amount = dlg.text("AmountLabel", w / 2, 175, w - 80, 50, size=34, textColor=[255, 210, 58])
    dlg.fade_in(amount, 5)
    _close(dlg, w, h, "CloseButton")
    _buy(dlg, w, "OkButton")
    dlg.sparkles([(70, h - 90), (w - 80, h - 200), (60, 230)])
    return dlg


def power_dialog():
    w, h = 520, 480
    dlg = DialogLayout(w, h, root_name="Image_29")
    dlg.title("TitleLabel")
    values = panel(dlg, "Panel_43", w / 2, h - 150, 380, 110)
    dlg.pictures["ui/shop/values.png"] = plate(360, 96)
    tray = dlg.image("Image_44", 190, 55, "ui/shop/values.png", parent=values)
    dlg.pictures["ui/shop/heart.png"] = refill_icon(56)
    dlg.image("PowerIcon", 40, 48, "ui/shop/heart.png", parent=tray)
    dlg.text("OldValLabel", 120, 48, 90, 60, size=30, parent=tray)
    dlg.text("ArrowLabel", 200, 48, 60, 60, size=34, text=">", parent=tray)
    dlg.text("NewValLabel", 285, 48, 90, 60, size=30, parent=tray)
    dlg.fade_in(values, 3)
    cost = panel(dlg, "Panel_45", w / 2, 175, 260, 70)
    dlg.pictures["ui/shop/gem.png"] = d.render(52, 52, lambda ctx: _gem(ctx, 26, 26, 44))
    dlg.image("GemIcon", 60, 35, "ui/shop/gem.png", parent=cost)
    dlg.text("CostLabel", 160, 35, 150, 60, size=30, parent=cost)
    dlg.fade_in(cost, 4)
    button = _buy(dlg, w, "OkButton")
    dlg.image("Image_10", 90, 44, "ui/ui-hqhq.png", parent=button)
    _close(dlg, w, h, "CloseButton")
    return dlg


def goods_dialog(goods_names, size=(520, 560)):
    """The layout shared by the pet-energy refill, the prop pack and the gift packs: a spinning glow behind the
    goods, a note and a buy button. goods_names are the framed widgets (the prop pack adds a banner)."""
    w, h = size
    dlg = DialogLayout(w, h, root_name="Image_29")
    dlg.title("TitleLabel")
    frame = panel(dlg, "Image_27", w / 2, h / 2 + 60, 300, 260)
    frame["class"] = "ImageView"
    frame.update({"x": w / 2, "y": h / 2 + 60, "image": "ui/shop/frame.png"})
    dlg.pictures["ui/shop/frame.png"] = plate(300, 260)
    dlg.image("Image_18", 150, 130, RAYS, parent=frame, scale=0.8)
    dlg.pictures[RAYS] = rays()
    for name, picture, y in goods_names:
        item = dlg.image(name, 150, y, picture, parent=frame)
        dlg.pop_in(item, 3)
    note = dlg.text("DescLabel", w / 2, 170, w - 80, 80, size=26)  # two lines
    dlg.fade_in(note, 5)
    _close(dlg, w, h, "Button_39")
    _buy(dlg, w, "Button_59")
    return dlg


def _child(widget, name):
    """The widget named `name` below `widget` in a layout's tree."""
    for child in widget.get("children", []):
        found = child if child["name"] == name else _child(child, name)
        if found:
            return found
    return None


def generate(images_dir):
    for n in PACKS:
        save_png(pack_picture(n), images_dir, "ui/SUI-%d.png" % n)
    save_png(refill_icon(), images_dir, "ui/ui-hqhq.png")
    icons = ((rainbow_icon(), "ui/ui-pipeipp.png", "ui/zc-daoju-1.png", d.hex_rgb("#b04fe0")),
             (fireball_icon(), "ui/ui-xiaomie.png", "ui/bubble_fire.png", d.hex_rgb("#ff7a1f")),
             (tank_icon(), "ui/ui-bcrwnq.png", "ui/zc-daoju-3.png", d.hex_rgb("#3fb8ff")))
    for icon, banner_rel, picture_rel, colour in icons:
        save_png(banner(colour, icon), images_dir, banner_rel)
        save_png(icon.resize((130, 130)), images_dir, picture_rel)
    save_png(energy_picture(), images_dir, "ui/shop/energy.png")
    diamonds_dialog().write(images_dir, "ui/getdiamonds.json")
    power_dialog().write(images_dir, "ui/addpower.json")
    goods_dialog([("EnergyPicture", "ui/shop/energy.png", 130)]).write(images_dir, "ui/nuqi-buchong.json")
    props = goods_dialog([("Image_14", "ui/ui-pipeipp.png", 225), ("Image_15", "ui/zc-daoju-1.png", 115)])
    # The banner's middle carries the pack's count.
    props.text("BannerLabel", 160, 35, 200, 46, size=30, parent=_child(props.root, "Image_14"))
    props.write(images_dir, "ui/daoju-libao.json")
