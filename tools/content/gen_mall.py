"""The diamond shop "ui/shop.json" (six pack cards "Button_145_0" ... "Button_145_5" on the plate "Image_30", the
count "Label_256") and the strengthening hub "ui/qianghuasj.json" (the pet card "Button_7" and the launcher card
"Button_7_0" on "Image_6", the close button "Panel_2"/"Button_4"). The pack pictures are the diamond offer's
"ui/SUI-<n>.png", drawn larger for larger packs; every word comes from the language files."""
from .art import bubble_art
from .gen_launcher import CUP, _cup, _cup_glow, _gems, _pedestal
from .gen_petshop import _close
from .gen_results import _padlock
from .gen_shops import GOLD, PACKS, _gem, plate, rays
from .lib import draw as d
from .lib.layout import DialogLayout

GOLD_TEXT = [255, 210, 58]
MALL_SIZE = (600, 800)
CARD_SIZE = (160, 224)
HUB_SIZE = (600, 560)
HUB_CARD_SIZE = (230, 290)
# The pack pictures already grow with the pack; on the cards they grow a little more.
PACK_SCALES = (0.6, 0.61, 0.62, 0.63, 0.64, 0.65)


def card(w, h, top, bottom, pressed=False):
    """A card with a glossy top, a gold rim and a darker band along its foot for the price."""
    band = 46

    def paint(ctx):
        shade = 0.18 if pressed else 0.0
        d.rounded_rect(ctx, 3, 5, w - 6, h - 8, 18)
        d.set_rgba(ctx, d.BLACK, 0.3)
        ctx.fill()
        d.rounded_rect(ctx, 3, 2, w - 6, h - 8, 18)
        ctx.set_source(d.linear(0, 0, 0, h, (0, d.darker(d.lighter(top, 0.2), shade), 1),
                                (1, d.darker(bottom, shade), 1)))
        ctx.fill_preserve()
        d.set_rgba(ctx, GOLD)
        ctx.set_line_width(4)
        ctx.stroke()
        ctx.save()
        d.rounded_rect(ctx, 3, 2, w - 6, h - 8, 18)
        ctx.clip()
        ctx.rectangle(0, h - 6 - band, w, band)
        d.set_rgba(ctx, d.darker(bottom, 0.45 + shade), 0.9)
        ctx.fill()
        ctx.set_source(d.linear(0, 2, 0, h * 0.4, (0, d.WHITE, 0.35), (1, d.WHITE, 0)))
        ctx.rectangle(0, 0, w, h * 0.4)
        ctx.fill()
        ctx.restore()
    return d.render(w, h, paint)


def hot_tag(w=96, h=40):
    """The red corner ribbon on the best pack."""
    def paint(ctx):
        d.rounded_rect(ctx, 2, 2, w - 4, h - 4, (h - 4) / 2)
        d.fill_outlined(ctx, d.linear(0, 0, 0, h, (0, d.hex_rgb("#ff6b5b"), 1), (1, d.hex_rgb("#d8232a"), 1)), 3)
    return d.render(w, h, paint)


def paw(size):
    """A paw print on a round plate: the pets."""
    def paint(ctx):
        c = size / 2
        d.circle(ctx, c, c, c - 4)
        d.fill_outlined(ctx, d.hex_rgb("#f2a93b"), 4)
        d.ellipse(ctx, c, c + size * 0.12, size * 0.2, size * 0.16)
        d.set_rgba(ctx, d.hex_rgb("#7a3b12"))
        ctx.fill()
        for dx, dy in ((-0.22, -0.1), (-0.08, -0.24), (0.08, -0.24), (0.22, -0.1)):
            d.circle(ctx, c + dx * size, c + dy * size, size * 0.075)
            ctx.fill()
    return d.render(size, size, paint)


def launcher_picture(size):
    """The game's launcher with a bubble in its cup, on a round plate: the launcher upgrade."""
    def paint(ctx):
        c = size / 2
        d.circle(ctx, c, c, c - 4)
        d.fill_outlined(ctx, d.hex_rgb("#2a6fd6"), 4)
        ctx.save()
        ctx.translate(c + 4, size * 0.66)
        ctx.scale(0.62, -0.62)  # the launcher is drawn y up
        _pedestal(ctx)
        _cup_glow(ctx)
        _cup(ctx)
        _gems(4)(ctx)
        ctx.restore()
        x, y = c + 4 + CUP[0] * 0.62, size * 0.66 - CUP[1] * 0.62
        bubble_art.glossy_bubble(ctx, x, y, 16, bubble_art.COLOURS["orange"])
    return d.render(size, size, paint)


def mall_dialog():
    w, h = MALL_SIZE
    cw, ch = CARD_SIZE
    dlg = DialogLayout(w, h, root_name="Image_29")
    dlg.title("TitleLabel")
    pw, ph = 540, 620
    dlg.pictures["ui/mall/plate.png"] = plate(pw, ph)
    dlg.pictures["ui/mall/card.png"] = card(cw, ch, d.hex_rgb("#3a7fe0"), d.hex_rgb("#1d3f8a"))
    dlg.pictures["ui/mall/card_down.png"] = card(cw, ch, d.hex_rgb("#3a7fe0"), d.hex_rgb("#1d3f8a"), True)
    dlg.pictures["ui/mall/count.png"] = plate(300, 60)
    dlg.pictures["ui/mall/gem.png"] = d.render(52, 52, lambda ctx: _gem(ctx, 26, 26, 44))
    dlg.pictures["ui/mall/hot.png"] = hot_tag()
    dlg.pictures["ui/mall/rays.png"] = rays(200, 10)
    shelf = dlg.image("Image_30", w / 2, ph / 2 + 50, "ui/mall/plate.png")
    dlg.fade_in(shelf, 1)
    count = dlg.image("CountPlate", pw / 2, ph - 50, "ui/mall/count.png", parent=shelf)
    dlg.image("CountGem", 44, 30, "ui/mall/gem.png", parent=count)
    dlg.text("Label_256", pw / 2 + 24, ph - 50, 200, 50, size=32, colour=GOLD_TEXT, parent=shelf)
    for pack, diamonds in enumerate(PACKS):
        col, row = pack % 3, pack // 3
        x, y = 90 + col * (cw + 20), ph - 100 - ch / 2 - 10 - row * (ch + 24)
        button = dlg.add({"class": "Button", "name": "Button_145_%d" % pack, "x": x, "y": y,
                          "normal": "ui/mall/card.png", "pressed": "ui/mall/card_down.png"}, shelf)
        dlg.pop_in(button, 2 + pack)
        glow = dlg.image("PackGlow_%d" % pack, cw / 2, ch - 84, "ui/mall/rays.png", parent=button,
                         scale=0.5 + pack * 0.05, opacity=150)
        if pack == len(PACKS) - 1:
            dlg.breathe(glow)
        dlg.image("PackImage_%d" % pack, cw / 2, ch - 84, "ui/SUI-%d.png" % diamonds, parent=button,
                  scale=PACK_SCALES[pack])
        dlg.text("AmountLabel_%d" % pack, cw / 2, 68, cw - 16, 36, size=28, colour=GOLD_TEXT,
                 text="%d" % diamonds, parent=button)
        dlg.text("PriceLabel_%d" % pack, cw / 2, 24, cw - 16, 36, size=24, parent=button)
        if pack == len(PACKS) - 1:
            tag = dlg.image("HotTag", cw - 34, ch - 14, "ui/mall/hot.png", parent=button, rotation=12)
            dlg.text("HotLabel", 48, 20, 88, 32, size=18, parent=tag)
            dlg.breathe(tag)
    _close(dlg, "Panel_35", "Button_39")
    dlg.sparkles([(60, h - 110), (w - 70, 140), (70, 90), (w - 90, h - 160)])
    return dlg


def hub_card(dlg, parent, name, x, y, icon, colour, caption):
    cw, ch = HUB_CARD_SIZE
    rel = "ui/strengthen/card_%s.png" % name
    dlg.pictures[rel] = card(cw, ch, colour, d.darker(colour, 0.45))
    dlg.pictures[rel.replace(".png", "_down.png")] = card(cw, ch, colour, d.darker(colour, 0.45), True)
    button = dlg.add({"class": "Button", "name": name, "x": x, "y": y, "normal": rel,
                      "pressed": rel.replace(".png", "_down.png")}, parent)
    dlg.pop_in(button, 2 if name == "Button_7" else 4)
    dlg.image(name + "_glow", cw / 2, ch - 120, "ui/mall/rays.png", parent=button, opacity=140)
    dlg.image(name + "_icon", cw / 2, ch - 120, icon, parent=button)
    dlg.text(caption, cw / 2, 24, cw - 20, 40, size=26, parent=button)
    dlg.image(name + "_lock", cw - 36, ch - 36, "ui/strengthen/lock.png", parent=button, visible=False)
    return button


def hub_dialog():
    w, h = HUB_SIZE
    dlg = DialogLayout(w, h, root_name="Image_1")
    dlg.title("TitleLabel")
    dlg.pictures["ui/strengthen/plate.png"] = plate(540, 380)
    dlg.pictures["ui/strengthen/pets.png"] = paw(140)
    dlg.pictures["ui/strengthen/launcher.png"] = launcher_picture(140)
    dlg.pictures["ui/strengthen/lock.png"] = _padlock(48)
    dlg.pictures["ui/mall/rays.png"] = rays(200, 10)
    shelf = dlg.image("Image_6", w / 2, h / 2 - 10, "ui/strengthen/plate.png")
    dlg.fade_in(shelf, 1)
    hub_card(dlg, shelf, "Button_7", 140, 190, "ui/strengthen/pets.png", d.hex_rgb("#f0a030"), "PetsLabel")
    hub_card(dlg, shelf, "Button_7_0", 400, 190, "ui/strengthen/launcher.png", d.hex_rgb("#3fae5a"),
             "UpgradeLabel")
    _close(dlg, "Panel_2", "Button_4")
    dlg.sparkles([(50, h - 100), (w - 60, 70), (60, 60)])
    return dlg


def generate(images_dir):
    mall_dialog().write(images_dir, "ui/shop.json")
    hub_dialog().write(images_dir, "ui/qianghuasj.json")
