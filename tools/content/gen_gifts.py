"""The VIP page "ui/vip.json" with its tier emblems, name ribbons, level steps and claimed stamp, the gift packs
"ui/gift1.json" and "ui/gift_tuhao.json", the new-player gift "ui/new-libao.json" and the win gift
"ui/shengli_libao.json", with the gift boxes, the fireball and diamond pictures they show. Every text on them
comes from the language files; the pictures carry no words."""
import math

from PIL import Image, ImageOps

from .art import dialog_art
from .gen_props import fireball_icon, rainbow_icon, tank_icon
from .gen_results import panel
from .gen_shops import RAYS, _buy, _close, _gem, goods_dialog, pack_picture, plate, rays, refill_icon
from .lib import draw as d
from .lib.files import save_png
from .lib.layout import BUTTON_SIZE, DialogLayout

GOLD = d.hex_rgb("#ffd23a")
GOLD_TEXT = [255, 210, 58]
NAVY = d.hex_rgb("#16315f")
GEM_BLUE = d.hex_rgb("#4fd0ff")
# The three tiers: silver, gold, diamond.
TIERS = (("baiyin", d.hex_rgb("#c9d3df"), 1), ("huangjin", d.hex_rgb("#ffc531"), 2),
         ("zuanshi", d.hex_rgb("#5fd8ff"), 3))
VIP_SIZE = (600, 884)
PACK_SIZE = (520, 600)
WIN_SIZE = (540, 560)


def emblem(colour, stars, size=190):
    """A tier's medal: a glowing disc in the tier's colour with a crown and one star per tier."""
    def paint(ctx):
        c = size / 2
        d.glow(ctx, c, c, c, colour, 0.45)
        r = size * 0.36
        d.circle(ctx, c, c, r)
        d.fill_outlined(ctx, d.radial(c - r * 0.3, c - r * 0.4, r * 0.1, c, c, r,
                                      (0, d.lighter(colour, 0.7), 1), (1, d.darker(colour, 0.3), 1)), 5)
        d.circle(ctx, c, c, r * 0.8)
        d.set_rgba(ctx, d.WHITE, 0.55)
        ctx.set_line_width(3)
        ctx.stroke()
        s = r * 1.05
        ctx.set_line_join(1)
        ctx.move_to(c - s * 0.5, c + s * 0.22)
        for x, y in ((-0.56, -0.32), (-0.26, -0.04), (0, -0.46), (0.26, -0.04), (0.56, -0.32), (0.5, 0.22)):
            ctx.line_to(c + x * s, c + y * s)
        ctx.close_path()
        d.fill_outlined(ctx, d.linear(0, c - s * 0.46, 0, c + s * 0.22, (0, d.lighter(GOLD, 0.5), 1),
                                      (1, d.darker(GOLD, 0.2), 1)), 3)
        for x, y in ((-0.56, -0.32), (0, -0.46), (0.56, -0.32)):
            d.circle(ctx, c + x * s, c + y * s, s * 0.08)
            d.fill_outlined(ctx, d.hex_rgb("#ff4d6d"), 2)
        for i in range(stars):
            x = c + (i - (stars - 1) / 2) * r * 0.5
            d.round_star(ctx, x, c + r * 0.5, r * 0.2, r * 0.09)
            d.fill_outlined(ctx, d.WHITE, 2)
    return d.render(size, size, paint)


def tier_ribbon(colour, w=230, h=58):
    """The ribbon the tier's name is written on."""
    def paint(ctx):
        fold = h * 0.4
        for sx in (1, -1):
            x = w / 2 + sx * (w / 2 - 2)
            ctx.move_to(x, 12)
            ctx.line_to(x - sx * fold, h / 2 + 6)
            ctx.line_to(x, h - 2)
            ctx.line_to(x - sx * fold * 1.6, h - 2)
            ctx.line_to(x - sx * fold * 1.6, 12)
            ctx.close_path()
            d.fill_outlined(ctx, d.darker(colour, 0.3), 3)
        d.rounded_rect(ctx, fold, 4, w - 2 * fold, h - 14, 10)
        d.fill_outlined(ctx, d.linear(0, 4, 0, h - 10, (0, d.lighter(colour, 0.4), 1), (1, d.darker(colour, 0.15), 1)),
                        3)
    return d.render(w, h, paint)


def step_pip(n, size=60):
    """One step of the VIP ladder: a gem on a disc, brighter the higher the step."""
    colour = d.mix(d.hex_rgb("#7a8aa8"), GOLD, (n - 1) / 4)

    def paint(ctx):
        c = size / 2
        d.circle(ctx, c, c, c - 4)
        d.fill_outlined(ctx, d.radial(c, c - 6, 2, c, c, c, (0, d.lighter(colour, 0.5), 1), (1, colour, 1)), 3)
        _gem(ctx, c, c + 2, size * 0.5, d.lighter(GEM_BLUE, 0.1 * n))
    return d.render(size, size, paint)


def stamp(size=120):
    """The round red "taken" stamp with a tick."""
    red = d.hex_rgb("#e8333c")

    def paint(ctx):
        c = size / 2
        ctx.save()
        ctx.translate(c, c)
        ctx.rotate(-0.3)
        d.circle(ctx, 0, 0, c - 6)
        d.set_rgba(ctx, red, 0.9)
        ctx.set_line_width(6)
        ctx.stroke()
        d.circle(ctx, 0, 0, c - 16)
        d.set_rgba(ctx, red, 0.25)
        ctx.fill_preserve()
        d.set_rgba(ctx, red, 0.9)
        ctx.set_line_width(2.5)
        ctx.stroke()
        ctx.set_line_cap(1)
        ctx.set_line_join(1)
        ctx.move_to(-size * 0.22, 0)
        ctx.line_to(-size * 0.05, size * 0.17)
        ctx.line_to(size * 0.25, -size * 0.18)
        d.set_rgba(ctx, red)
        ctx.set_line_width(11)
        ctx.stroke()
        ctx.restore()
    return d.render(size, size, paint)


def maxed_plate(w=300, h=64):
    """The gold plate of the top level, studded with stars."""
    def paint(ctx):
        d.rounded_rect(ctx, 3, 3, w - 6, h - 6, (h - 6) / 2)
        d.fill_outlined(ctx, d.linear(0, 3, 0, h - 3, (0, d.lighter(GOLD, 0.45), 1), (1, d.darker(GOLD, 0.25), 1)), 3)
        for x in (h * 0.45, w - h * 0.45):
            d.round_star(ctx, x, h / 2, h * 0.28, h * 0.12)
            d.fill_outlined(ctx, d.WHITE, 2)
    return d.render(w, h, paint)


def grey_button(darkness):
    """The pill button drained of its colour: taken, or out of reach."""
    pill = dialog_art.pill_button(*BUTTON_SIZE, "green")
    grey = ImageOps.grayscale(pill.convert("RGB")).point(lambda v: int(v * darkness))
    image = Image.merge("RGBA", (grey, grey, grey, pill.getchannel("A")))
    return image


def line_icon(kind, size=34):
    """The small icons before the privilege lines: gift diamonds, extra shots, power."""
    def paint(ctx):
        c = size / 2
        if kind == "gem":
            _gem(ctx, c, c, size * 0.9)
        elif kind == "shot":
            for i, r in enumerate((0.34, 0.22)):
                d.circle(ctx, c - size * 0.12 + i * size * 0.3, c + size * 0.12 - i * size * 0.3, size * r)
                d.fill_outlined(ctx, d.hex_rgb("#ff8a2a") if i == 0 else d.hex_rgb("#7ad14f"), 2)
    if kind == "power":
        return refill_icon(size)
    return d.render(size, size, paint)


def arrow(size=44):
    def paint(ctx):
        ctx.set_line_join(1)
        ctx.move_to(size * 0.15, size * 0.3)
        for x, y in ((0.5, 0.3), (0.5, 0.1), (0.9, 0.5), (0.5, 0.9), (0.5, 0.7), (0.15, 0.7)):
            ctx.line_to(x * size, y * size)
        ctx.close_path()
        d.fill_outlined(ctx, GOLD, 3)
    return d.render(size, size, paint)


def gift_box(size, ribbon, box, gems=0):
    """A wrapped present with a bow; gems spill from its top for the bigger packs."""
    def paint(ctx):
        c = size / 2
        d.glow(ctx, c, c, c, GOLD, 0.3)
        for i in range(gems):
            a = math.pi * (0.15 + 0.7 * i / max(1, gems - 1))
            _gem(ctx, c - math.cos(a) * size * 0.3, size * 0.32 - math.sin(a) * size * 0.12, size * 0.17)
        x0, w = size * 0.18, size * 0.64
        d.rounded_rect(ctx, x0 + size * 0.03, size * 0.5, w - size * 0.06, size * 0.38, 8)
        d.fill_outlined(ctx, d.linear(0, size * 0.5, 0, size * 0.88, (0, box, 1), (1, d.darker(box, 0.3), 1)), 4)
        d.rounded_rect(ctx, x0, size * 0.38, w, size * 0.15, 8)
        d.fill_outlined(ctx, d.lighter(box, 0.15), 4)
        for rx, ry, rw, rh in ((c - size * 0.06, size * 0.38, size * 0.12, size * 0.5),):
            ctx.rectangle(rx, ry, rw, rh)
            d.fill_outlined(ctx, ribbon, 3)
        for sx in (-1, 1):
            d.ellipse(ctx, c + sx * size * 0.12, size * 0.31, size * 0.13, size * 0.07, sx * 0.45)
            d.fill_outlined(ctx, ribbon, 3)
        d.circle(ctx, c, size * 0.35, size * 0.05)
        d.fill_outlined(ctx, d.lighter(ribbon, 0.3), 3)
    return d.render(size, size, paint)


def vip_dialog():
    w, h = VIP_SIZE
    dlg = DialogLayout(w, h, root_name="Image_29")
    dlg.title("TitleLabel")
    _close(dlg, w, h, "Button_39")
    iw, ih = 560, 790
    dlg.pictures["ui/vip/inner.png"] = plate(iw, ih)
    inner = dlg.image("Image_108", w / 2, ih / 2 + 24, "ui/vip/inner.png")

    # the tier the next step leads to
    dlg.pictures["ui/vip/rays.png"] = rays(260)
    dlg.image("Image_16", 150, 650, "ui/vip/rays.png", parent=inner)
    medal = dlg.image("Image_17", 150, 650, "ui/baiyin.png", parent=inner)
    dlg.pop_in(medal, 2)
    dlg.breathe(medal)
    dlg.image("Image_24", 150, 530, "ui/zi_baiyin.png", parent=inner)
    dlg.text("TierNameLabel", 150, 535, 150, 40, size=26, parent=inner)

    # the ladder: levels still to go and the steps ahead
    dlg.text("ToGoLabel", 410, 730, 240, 40, size=24, parent=inner, text="")
    dlg.text("Label_47", 410, 680, 120, 60, size=52, colour=GOLD_TEXT, parent=inner)
    dlg.pictures["ui/vip/track.png"] = plate(250, 44)
    track = dlg.image("Image_22", 410, 590, "ui/vip/track.png", parent=inner)
    dlg.pictures["ui/vip/glow.png"] = d.render(80, 80, lambda ctx: d.glow(ctx, 40, 40, 40, GOLD, 0.8))
    dlg.image("Image_26_0", 45, 22, "ui/vip/glow.png", parent=track)
    for i, name in enumerate(("Image_51", "Image_51_0", "Image_51_1")):
        step = dlg.image(name, 330 + i * 80, 590, "ui/UI-S%d.png" % (i + 1), parent=inner)
        dlg.pop_in(step, 3 + i)

    # this level's privileges and the next one's
    box_w, box_h, box_y = 256, 200, 385
    dlg.pictures["ui/vip/box.png"] = plate(box_w, box_h)
    dlg.image("Image_23", 138, box_y, "ui/vip/box.png", parent=inner)
    nxt = dlg.image("NextPlate", 422, box_y, "ui/vip/box.png", parent=inner)
    dlg.text("CurrentHeadLabel", 138, box_y + 72, 230, 40, size=24, colour=GOLD_TEXT, parent=inner)
    dlg.text("NextHeadLabel", box_w / 2, box_h / 2 + 72, 230, 40, size=24, colour=GOLD_TEXT, parent=nxt)
    dlg.pictures["ui/vip/icon_gem.png"] = line_icon("gem")
    dlg.pictures["ui/vip/icon_shot.png"] = line_icon("shot")
    dlg.pictures["ui/vip/icon_power.png"] = line_icon("power")
    icons = ("ui/vip/icon_gem.png", "ui/vip/icon_shot.png", "ui/vip/icon_power.png")
    rows = (("Image_35", "Label_32_0", "Image_44_0", "Label_32_0_1"),
            ("Image_35_0", "Label_32", "Image_44_1", "Label_32_1"),
            ("Image_35_1", "Label_32_2", "Image_44_4", "Label_32_1_0"))
    for i, (icon, label, next_icon, next_label) in enumerate(rows):
        y = box_y + 22 - i * 48
        dlg.image(icon, 30, y, icons[i], parent=inner)
        dlg.text(label, 159, y, 214, 40, size=20, h_align="left", parent=inner)
        dlg.image(next_icon, 314, y, icons[i], parent=inner)
        dlg.text(next_label, 443, y, 214, 40, size=20, h_align="left", parent=inner)
    dlg.pictures["ui/vip/arrow.png"] = arrow()
    dlg.image("NextArrow", 280, box_y, "ui/vip/arrow.png", parent=inner)

    # the price of the next level and its button
    dlg.pictures["ui/vip/price.png"] = plate(290, 64)
    dlg.image("Image_45", 165, 225, "ui/vip/price.png", parent=inner)
    dlg.pictures["ui/vip/gem.png"] = d.render(46, 46, lambda ctx: _gem(ctx, 23, 23, 40))
    dlg.image("Image_46", 50, 225, "ui/vip/gem.png", parent=inner)
    dlg.text("PriceLabel", 185, 225, 240, 50, size=24, colour=GOLD_TEXT, parent=inner)
    up = dlg.button("Button_43", 425, 225, "orange", parent=inner, pop_frame=6)
    dlg.breathe(up)

    # the daily gift
    dlg.text("DailyHeadLabel", 280, 140, 300, 40, size=26, colour=GOLD_TEXT, parent=inner)
    dlg.pictures["ui/vip/slot.png"] = plate(130, 110)
    dlg.image("GiftSlot", 130, 70, "ui/vip/slot.png", parent=inner)
    gift = dlg.image("Image_132", 115, 72, "ui/zc-daoju-1.png", parent=inner, scale=0.6)
    dlg.fade_in(gift, 5)  # popping in would end at full size
    dlg.text("Label_15", 178, 38, 80, 40, size=28, colour=GOLD_TEXT, parent=inner)
    dlg.image("Image_44", 130, 72, "ui/yilingqu.png", parent=inner, visible=False)
    holder = panel(dlg, "Panel_133", 370, 70, 260, 88, parent=inner)
    collect = dlg.button("Button_14", 130, 44, "green", parent=holder, pop_frame=7)
    dlg.breathe(collect)
    dlg.sparkles([(60, h - 120), (w - 70, h - 260), (50, 300), (w - 60, 140)])
    return dlg


def _child(widget, name):
    for child in widget.get("children", ()):
        if child["name"] == name:
            return child
        found = _child(child, name)
        if found:
            return found
    return None


def pack_dialog(goods):
    """The big gift pack and the new-player gift: the shops' pack layout with a gift box over the row of its
    goods, inside the frame."""
    items = goods.get("items", ())
    dlg = goods_dialog([("Image_31", goods["box"], 165 if items else 130)], PACK_SIZE)
    for shared in ("ui/shop/frame.png", RAYS):  # the shops' generator writes these
        del dlg.pictures[shared]
    frame = _child(dlg.root, "Image_27")
    for i, (picture, name) in enumerate(items):
        x = 150 + (i - (len(items) - 1) / 2) * 70
        item = dlg.image("Goods_%d" % i, x, 62, picture, parent=frame)
        dlg.pop_in(item, 4 + i)
        dlg.text(name, x, 22, 70, 30, size=22, colour=GOLD_TEXT, text=goods["counts"][i], parent=frame)
    return dlg


def win_gift_dialog():
    w, h = WIN_SIZE
    dlg = DialogLayout(w, h, root_name="Image_29")
    dlg.title("TitleLabel")
    _close(dlg, w, h, "CloseButton")
    dlg.image("Glow", w / 2, h / 2 + 70, RAYS)
    dlg.pictures["ui/gift/slots.png"] = plate(420, 170)
    slots = dlg.image("Image_28", w / 2, h / 2 + 70, "ui/gift/slots.png")
    for i, (image, label) in enumerate((("Image_30_0", "Label_31_0"), ("Image_30_1", "Label_31_1"),
                                        ("Image_30", "Label_31"))):
        x = 80 + i * 130
        item = dlg.image(image, x, 95, "ui/zc-daoju-1.png", parent=slots)
        dlg.pop_in(item, 3 + i)
        dlg.text(label, x + 30, 30, 90, 36, size=28, colour=GOLD_TEXT, parent=slots)
    offer = dlg.text("Label_44", w / 2, 175, w - 70, 90, size=24)
    dlg.fade_in(offer, 5)
    _buy(dlg, w, "OkButton")
    dlg.sparkles([(60, h - 90), (w - 70, h - 180), (70, 220)])
    return dlg


def generate(images_dir):
    for name, colour, stars in TIERS:
        save_png(emblem(colour, stars), images_dir, "ui/%s.png" % name)
        save_png(tier_ribbon(colour), images_dir, "ui/zi_%s.png" % name)
    for n in range(1, 6):
        save_png(step_pip(n), images_dir, "ui/UI-S%d.png" % n)
    save_png(stamp(), images_dir, "ui/yilingqu.png")
    save_png(maxed_plate(), images_dir, "ui/yishengman.png")
    save_png(grey_button(0.95), images_dir, "ui/anniuan.png")
    save_png(grey_button(0.6), images_dir, "ui/ui-anniuse-an.png")
    save_png(fireball_icon().resize((130, 130)), images_dir, "ui/zc-daoju-2.png")
    save_png(d.render(130, 130, lambda ctx: (d.glow(ctx, 65, 65, 64, GEM_BLUE, 0.35), _gem(ctx, 65, 68, 96))),
             images_dir, "ui/ZC-UI-shuijing.png")
    save_png(pack_picture(240, 130), images_dir, "ui/UI-dzs.png")
    save_png(gift_box(200, d.hex_rgb("#ff5a8a"), d.hex_rgb("#3fae5a"), gems=2), images_dir, "ui/gift/value.png")
    save_png(gift_box(150, d.hex_rgb("#ffd23a"), d.hex_rgb("#e8333c"), gems=5), images_dir, "ui/gift/big_small.png")
    save_png(gift_box(150, d.hex_rgb("#ffd23a"), d.hex_rgb("#2f8cf0"), gems=3), images_dir,
             "ui/gift/newbie_small.png")
    small = {"gems": pack_picture(240, 64), "rainbow": rainbow_icon().resize((58, 58)),
             "fireball": fireball_icon().resize((58, 58)), "tank": tank_icon().resize((58, 58))}
    for name, image in small.items():
        save_png(image, images_dir, "ui/gift/item_%s.png" % name)
    vip_dialog().write(images_dir, "ui/vip.json")
    big = {"box": "ui/gift/big_small.png", "counts": ("600", "X5", "X5", "X5"),
           "items": (("ui/gift/item_gems.png", "Count_0"), ("ui/gift/item_rainbow.png", "Count_1"),
                     ("ui/gift/item_fireball.png", "Count_2"), ("ui/gift/item_tank.png", "Count_3"))}
    pack_dialog(big).write(images_dir, "ui/gift_tuhao.json")
    pack_dialog({"box": "ui/gift/value.png"}).write(images_dir, "ui/gift1.json")
    pack_dialog({"box": "ui/gift/newbie_small.png", "counts": ("30",),
                 "items": (("ui/gift/item_gems.png", "Count_0"),)}).write(images_dir, "ui/new-libao.json")
    win_gift_dialog().write(images_dir, "ui/shengli_libao.json")
