"""The launcher upgrade dialog "ui/wuqishengji.json" with its two button captions and the overlay
"ui/tips/cq_zy.json" taught after the first free step, and the lottery wheel "ui/zhuanpan.json" with the wheel
of eight prizes and the prize burst "get_guang" (movements "cj_0" ... "cj_7"). Every text on them comes from the
language files; the pictures carry no words."""
import math

from .gen_armatures import Figure, key
from .gen_results import _plate, _up_arrow, panel, tip
from .lib import draw as d
from .lib.files import save_png
from .lib.layout import DialogLayout

GOLD = d.hex_rgb("#ffd23a")
NAVY = d.hex_rgb("#16315f")
GOLD_TEXT = [255, 210, 58]
UPGRADE_SIZE = (600, 820)
LEVEL_BOX = (400, 92)
WHEEL_SIZE = (540, 720)  # shown at 1.1 times: it must stay inside the narrowest screen, 640 points
WHEEL = 440
UPGRADE_PICTURE = "ui/zc-UI-anniu-zi-shengji.png"
FREE_PICTURE = "ui/zc-UI-anniu-zi-mianfeishengji.png"
# Sector k is centred k x 45 degrees clockwise from the pointer at the top.
PRIZES = ("vip", "diamond50", "tank", "diamond10", "rainbow", "diamond1", "fireball", "diamond5")


def _caption(free):
    """The upgrade button's caption: an up arrow, with a gold star for the free step."""
    def paint(ctx):
        ctx.set_line_join(1)
        ctx.move_to(40, 8)
        for x, y in ((70, 36), (52, 36), (52, 66), (28, 66), (28, 36), (10, 36)):
            ctx.line_to(x, y)
        ctx.close_path()
        d.fill_outlined(ctx, d.WHITE, 4)
        if free:
            d.round_star(ctx, 92, 36, 26, 12)
            d.fill_outlined(ctx, GOLD, 4)
    return d.render(124 if free else 80, 72, paint)


def _double_arrow(size):
    def paint(ctx):
        ctx.set_line_join(1)
        for top in (0.1, 0.42):
            ctx.move_to(size / 2, size * top)
            ctx.line_to(size * 0.86, size * (top + 0.3))
            ctx.line_to(size * 0.14, size * (top + 0.3))
            ctx.close_path()
            d.fill_outlined(ctx, GOLD, 4)
    return d.render(size, size, paint)


def _launcher_icon(size, aim):
    """The launcher's barrel, or the dotted aim line, on a round plate."""
    def paint(ctx):
        c = size / 2
        d.circle(ctx, c, c, c - 4)
        d.fill_outlined(ctx, d.hex_rgb("#2a6fd6"), 4)
        if aim:
            for i in range(5):
                d.circle(ctx, c - size * 0.26 + i * size * 0.13, c + size * 0.26 - i * size * 0.13, 5)
                d.set_rgba(ctx, d.WHITE)
                ctx.fill()
        else:
            d.rounded_rect(ctx, c - 12, c - 30, 24, 50, 8)
            d.fill_outlined(ctx, d.hex_rgb("#ff8a2a"), 3)
            d.circle(ctx, c, c + 22, 20)
            d.fill_outlined(ctx, d.hex_rgb("#ffd23a"), 3)
    return d.render(size, size, paint)


def _max_badge(size):
    def paint(ctx):
        d.round_star(ctx, size / 2, size / 2, size * 0.46, size * 0.3, points=8)
        d.fill_outlined(ctx, GOLD, 3)
        d.circle(ctx, size / 2, size / 2, size * 0.18)
        d.set_rgba(ctx, d.hex_rgb("#ff4d4d"))
        ctx.fill()
    return d.render(size, size, paint)


def _half(dlg, top, suffix, next_suffix, step_suffix, top_suffix, arrow, icon, badge, aim):
    """One half of the upgrade dialog: icon, current and next level, the step and to-the-top buttons."""
    w = UPGRADE_SIZE[0]
    image = dlg.image(icon, 90, top - 110, "ui/upgrade/%s.png" % ("aim" if aim else "launcher"))
    dlg.image(badge, 110, 110, "ui/upgrade/max.png", parent=image, visible=False)
    # Each level box holds its heading and two lines of description (the longer languages need both).
    bh = LEVEL_BOX[1]
    for name, y in (("Panel_21" + suffix, top - 58), ("Panel_21_0" + next_suffix, top - 164)):
        box = panel(dlg, name, w / 2 + 60, y, LEVEL_BOX[0], bh)
        dlg.image(name + "_bg", 200, bh / 2, "ui/upgrade/plate.png", parent=box)
        dlg.text("Label_23", 200, bh - 20, 380, 34, size=22, parent=box, colour=GOLD_TEXT)
        dlg.text("Label_22", 200, 29, 380, 52, size=17, parent=box)
        dlg.fade_in(box, 1)
    link = panel(dlg, arrow, w / 2 + 60, top - 111, 40, 24)
    dlg.image(arrow + "_arrow", 20, 12, "ui/upgrade/down.png", parent=link)
    for name, x, colour in (("Panel_58" + step_suffix, 190, "green"), ("Panel_58_0" + top_suffix, 430, "orange")):
        box = panel(dlg, name, x, top - 274, 240, 130)
        button = dlg.button("UpgradeButton", 120, 80, colour, parent=box)
        picture = UPGRADE_PICTURE if colour == "green" else "ui/upgrade/top.png"
        dlg.image("ButtonText", 120, 44, picture, parent=button)
        price = dlg.image("UpgradePriceLabel", 100, 14, "ui/zc-ma-zuan.png", parent=box, scale=0.5)
        dlg.text("Label_11", 110, 30, 100, 50, size=44, parent=price, h_align="left", text="X50")


def _close(dlg, panel_name, button_name):
    """The close button in a panel of its own on the top right corner."""
    w, h = dlg.w, dlg.h
    box = panel(dlg, panel_name, w - 30, h - 30, 80, 80)
    button = dlg.add({"class": "Button", "name": button_name, "x": 40, "y": 40, "normal": "ui/common/btn_close.png",
                      "pressed": "ui/common/btn_close_down.png"}, box)
    dlg.pop_in(button, 4)


def upgrade_dialog():
    w, h = UPGRADE_SIZE
    dlg = DialogLayout(w, h, root_name="Image_29")
    dlg.title("TitleLabel")
    _close(dlg, "Panel_11", "Button_13")
    dlg.pictures["ui/upgrade/plate.png"] = _plate(*LEVEL_BOX)
    dlg.pictures["ui/upgrade/launcher.png"] = _launcher_icon(120, False)
    dlg.pictures["ui/upgrade/aim.png"] = _launcher_icon(120, True)
    dlg.pictures["ui/upgrade/max.png"] = _max_badge(54)
    dlg.pictures["ui/upgrade/down.png"] = _up_arrow(24).rotate(180)
    dlg.pictures["ui/upgrade/top.png"] = _double_arrow(64)
    dlg.pictures["ui/upgrade/divider.png"] = _plate(w - 60, 8, GOLD, 0.8)
    _half(dlg, h - 60, "", "", "", "", "Panel_72", "Image_15", "Image_11", False)
    _half(dlg, h / 2 - 10, "_1", "_1", "_1", "_0", "Panel_72_0", "Image_16", "Image_13", True)
    divider = dlg.image("Image_17", w / 2, h / 2 + 4, "ui/upgrade/divider.png")
    dlg.fade_in(divider, 2)
    glow = dlg.image("Image_18", w / 2, h / 2 + 4, "ui/common/sparkle.png")
    dlg.breathe(glow)
    return dlg


def _prize_icon(ctx, prize, x, y, s):
    ctx.set_line_join(1)
    if prize.startswith("diamond"):
        ctx.move_to(x, y + s * 0.45)
        ctx.line_to(x - s * 0.42, y - s * 0.05)
        ctx.line_to(x - s * 0.22, y - s * 0.36)
        ctx.line_to(x + s * 0.22, y - s * 0.36)
        ctx.line_to(x + s * 0.42, y - s * 0.05)
        ctx.close_path()
        d.fill_outlined(ctx, d.hex_rgb("#4fd0ff"), 3)
        count = int(prize[len("diamond"):])
        for i in range(min(count, 5) if count < 10 else 0):
            d.circle(ctx, x - 16 + i * 8, y + s * 0.62, 3)
            d.set_rgba(ctx, d.WHITE)
            ctx.fill()
        if count >= 10:  # a heap: more stones behind
            for dx in (-s * 0.4, s * 0.4):
                d.circle(ctx, x + dx, y + s * 0.3, s * (0.16 if count == 10 else 0.22))
                d.fill_outlined(ctx, d.hex_rgb("#8fe6ff"), 2)
    elif prize == "tank":
        d.rounded_rect(ctx, x - s * 0.25, y - s * 0.4, s * 0.5, s * 0.8, 6)
        d.fill_outlined(ctx, d.hex_rgb("#45c23f"), 3)
        d.bolt(ctx, x, y, s * 0.5)
        d.fill_outlined(ctx, GOLD, 2)
    elif prize == "rainbow":
        for i, colour in enumerate(("#ff4d4d", "#ffa61f", "#ffd23a", "#45c23f", "#4fa0ff", "#a05cff")):
            d.circle(ctx, x, y, s * (0.45 - i * 0.06))
            d.set_rgba(ctx, d.hex_rgb(colour))
            ctx.fill()
    elif prize == "fireball":
        d.drop(ctx, x, y + s * 0.05, s * 0.9)
        d.fill_outlined(ctx, d.hex_rgb("#ff6a1f"), 3)
        d.circle(ctx, x, y - s * 0.12, s * 0.2)
        d.set_rgba(ctx, GOLD)
        ctx.fill()
    else:  # vip: a crown, its points up (y runs down here)
        ctx.move_to(x - s * 0.4, y + s * 0.3)
        for px, py in ((-0.4, -0.3), (-0.2, 0.0), (0, -0.4), (0.2, 0.0), (0.4, -0.3), (0.4, 0.3)):
            ctx.line_to(x + px * s, y + py * s)
        ctx.close_path()
        d.fill_outlined(ctx, GOLD, 3)


def wheel_picture(size):
    """Eight sectors, sector k centred k x 45 degrees clockwise from the top, each with its prize."""
    def paint(ctx):
        c = size / 2
        r = c - 10
        colours = ("#ff6a8a", "#ffd23a", "#4fd0ff", "#8ee05a")
        for k in range(8):
            # cairo's y runs down: clockwise from the top is -90 degrees plus the angle
            start = math.radians(k * 45 - 22.5 - 90)
            ctx.move_to(c, c)
            ctx.arc(c, c, r, start, start + math.radians(45))
            ctx.close_path()
            d.fill_outlined(ctx, d.hex_rgb(colours[k % 4]), 3)
        ctx.set_line_width(10)
        d.circle(ctx, c, c, r)
        d.set_rgba(ctx, d.hex_rgb("#b8402a"))
        ctx.stroke()
        for k in range(24):
            a = math.radians(k * 15)
            d.circle(ctx, c + math.sin(a) * r, c - math.cos(a) * r, 4)
            d.set_rgba(ctx, d.WHITE if k % 2 else GOLD)
            ctx.fill()
        for k, prize in enumerate(PRIZES):
            a = math.radians(k * 45)
            _prize_icon(ctx, prize, c + math.sin(a) * r * 0.66, c - math.cos(a) * r * 0.66, 58)
        d.circle(ctx, c, c, 34)
        d.fill_outlined(ctx, GOLD, 4)
    return d.render(size, size, paint)


def _pointer(w, h):
    def paint(ctx):
        ctx.set_line_join(1)
        ctx.move_to(w / 2, h - 4)
        ctx.line_to(w - 6, 20)
        ctx.arc(w / 2, 24, w / 2 - 6, 0, math.pi)
        ctx.close_path()
        d.fill_outlined(ctx, d.hex_rgb("#ff4d4d"), 4)
    return d.render(w, h, paint)


def _spin_button(size):
    def paint(ctx):
        c = size / 2
        d.glow(ctx, c, c, c, GOLD, 0.4)
        d.circle(ctx, c, c, c * 0.7)
        d.fill_outlined(ctx, d.hex_rgb("#ff4d4d"), 5)
        ctx.move_to(c - 12, c - 20)
        ctx.line_to(c + 20, c)
        ctx.line_to(c - 12, c + 20)
        ctx.close_path()
        d.fill_outlined(ctx, d.WHITE, 3)
    return d.render(size, size, paint)


def wheel_dialog():
    w, h = WHEEL_SIZE
    dlg = DialogLayout(w, h, root_name="Image_29")
    dlg.title("TitleLabel")
    _close(dlg, "Panel_35", "Button_39")
    dlg.pictures["ui/zhuanpan/plate.png"] = _plate(WHEEL + 40, WHEEL + 160, NAVY, 0.0)
    stage = dlg.image("Image_108", w / 2, h / 2 - 30, "ui/zhuanpan/plate.png")
    dlg.pictures["ui/zhuanpan/wheel.png"] = wheel_picture(WHEEL)
    wheel = dlg.image("Image_194", (WHEEL + 40) / 2, 20 + WHEEL / 2 + 80, "ui/zhuanpan/wheel.png", parent=stage)
    dlg.pop_in(wheel, 1)
    dlg.pictures["ui/zhuanpan/pointer.png"] = _pointer(56, 80)
    dlg.image("Image_pointer", (WHEEL + 40) / 2, WHEEL + 110, "ui/zhuanpan/pointer.png", parent=stage)
    dlg.pictures["ui/zhuanpan/spin.png"] = _spin_button(120)
    spin = dlg.add({"class": "Button", "name": "Button_197", "x": (WHEEL + 40) / 2, "y": 20 + WHEEL / 2 + 80,
                    "normal": "ui/zhuanpan/spin.png"}, stage)
    dlg.breathe(spin)
    dlg.text("Label_198", (WHEEL + 40) / 2, 40, WHEEL, 50, size=30, parent=stage, colour=GOLD_TEXT)
    return dlg


def prize_burst():
    """"get_guang": rays and the prize's own picture swelling out of the wheel, one movement per prize."""
    figure = Figure("get_guang")

    def rays(ctx):
        d.sunburst(ctx, 0, 0, 200, 12, 0.12)
        d.set_paint(ctx, d.radial(0, 0, 10, 0, 0, 200, (0, GOLD, 0.9), (1, GOLD, 0.0)))
        ctx.fill()
    figure.bone("rays", None, (0, 0), 0, [("a", (-200, -200, 200, 200), rays)])
    def prize_picture(ctx, prize):
        ctx.scale(1, -1)  # the icons are drawn y down, as on the wheel; figure space runs y up
        _prize_icon(ctx, prize, 0, 0, 120)

    displays = [(prize, (-70, -70, 70, 70), lambda ctx, p=prize: prize_picture(ctx, p)) for prize in PRIZES]
    figure.bone("prize", None, (0, 0), 1, displays)
    for k in range(len(PRIZES)):
        figure.movement("cj_%d" % k, 36, False, {
            "rays": [key(0, scale=0.2, opacity=0), key(8, scale=1.0, opacity=255, rot=60),
                     key(30, scale=1.1, opacity=255, rot=180), key(36, scale=1.2, opacity=0, rot=210)],
            "prize": [key(0, scale=0.1, display=k), key(8, scale=1.3), key(12, scale=1.0), key(30, scale=1.0),
                      key(36, scale=0.6, opacity=0)]})
    return figure


def generate(images_dir):
    save_png(_caption(False), images_dir, UPGRADE_PICTURE)
    save_png(_caption(True), images_dir, FREE_PICTURE)
    upgrade_dialog().write(images_dir, "ui/wuqishengji.json")
    tip("cq_zy", [("Button_5", "green")], "").write(images_dir, "ui/tips/cq_zy.json")
    wheel_dialog().write(images_dir, "ui/zhuanpan.json")
    prize_burst().write(images_dir, parent="ui")
