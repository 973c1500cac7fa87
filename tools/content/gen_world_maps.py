"""The world map: the four illustrated maps (meadow, seaside, canyon, ice) as layouts "maps/<n>/map<n>.json" with
the stage buttons named in each map's "mapinfo.json" along a winding road, their pictures "ui/map/map<n>_bg.jpg",
the drifting decorations of their "Animation0", the top picture "ui/map/map-d.jpg", the stage marker and the
player's character "ui/map/ditubtn.ExportJson", the star, the side buttons and the first-stage hint
"ui/tips/kc_zy.json"."""
import json
import math
import random

from .art import bubble_art as b
from .art import frontend_art as fa
from .gen_armatures import Figure, key
from .gen_maps import STAGES_PER_MAP, _button, button_names
from .lib import draw as d
from .lib.files import image_to_surface, out_path, save_png, write_text

W, H = 640, 2400
MARGIN = 130

THEMES = [
    {"sky": ("#bff0a8", "#6cc460"), "road": "#f3e2b3", "edge": "#b88d4e", "deco": "tree", "drift": "cloud"},
    {"sky": ("#8fe3ff", "#2d9bd8"), "road": "#fbe7b5", "edge": "#d0a45c", "deco": "palm", "drift": "gull"},
    {"sky": ("#ffd39a", "#e0793f"), "road": "#f7d8a8", "edge": "#a45a2c", "deco": "cactus", "drift": "cloud"},
    {"sky": ("#2b2f7a", "#9fd8ff"), "road": "#eaf6ff", "edge": "#7aa6d6", "deco": "pine", "drift": "flake"},
]


def stage_points(mission):
    """The 20 stage centres of a map, bottom to top, in layout space (y up)."""
    phase = [0.3, 1.9, 3.4, 5.0][mission]
    step = (H - 2 * MARGIN) / (STAGES_PER_MAP - 1)
    return [(round(W / 2 + 200 * math.sin(k * 1.15 + phase)), round(MARGIN + k * step)) for k in range(STAGES_PER_MAP)]


# ---- scenery (canvas space, y down) ----

def _tree(ctx, x, y, s):
    ctx.rectangle(x - s * 0.1, y - s * 0.2, s * 0.2, s * 0.5)
    d.fill_outlined(ctx, d.hex_rgb("#8a5a34"), 2)
    for dx, dy, r in ((-0.3, -0.45, 0.35), (0.3, -0.45, 0.35), (0, -0.75, 0.42)):
        d.circle(ctx, x + dx * s, y + dy * s, r * s)
    d.fill_outlined(ctx, d.radial(x - s * 0.2, y - s, 2, x, y - s * 0.5, s, (0, d.hex_rgb("#8fdc6a")),
                                  (1, d.hex_rgb("#3f9a3c"))), 2.4)


def _flower(ctx, x, y, s, colour):
    for i in range(5):
        a = i * 2 * math.pi / 5
        d.circle(ctx, x + math.cos(a) * s * 0.5, y + math.sin(a) * s * 0.5, s * 0.4)
    d.set_rgba(ctx, d.hex_rgb(colour))
    ctx.fill()
    d.circle(ctx, x, y, s * 0.3)
    d.set_rgba(ctx, d.hex_rgb("#ffe066"))
    ctx.fill()


def _palm(ctx, x, y, s):
    ctx.move_to(x, y)
    ctx.curve_to(x + s * 0.1, y - s * 0.5, x + s * 0.25, y - s * 0.8, x + s * 0.2, y - s * 1.1)
    ctx.set_line_width(s * 0.14)
    d.set_rgba(ctx, d.hex_rgb("#9a6a3a"))
    ctx.stroke()
    tx, ty = x + s * 0.2, y - s * 1.1
    for a in (-2.6, -1.9, -1.2, -0.5, 0.2):
        ctx.move_to(tx, ty)
        ctx.curve_to(tx + math.cos(a) * s * 0.4, ty + math.sin(a) * s * 0.4 - s * 0.15,
                     tx + math.cos(a) * s * 0.7, ty + math.sin(a) * s * 0.5, tx + math.cos(a) * s * 0.8,
                     ty + math.sin(a) * s * 0.3 + s * 0.25)
        ctx.set_line_width(s * 0.16)
        d.set_rgba(ctx, d.hex_rgb("#3fae5a"))
        ctx.stroke()


def _cactus(ctx, x, y, s):
    for rx, ry, w, h in ((0, 0, 0.24, 1.0), (-0.3, -0.35, 0.16, 0.4), (0.3, -0.5, 0.16, 0.35)):
        d.rounded_rect(ctx, x + rx * s - w * s / 2, y - h * s - ry * -s * 0 + ry * s, w * s, h * s, w * s / 2)
        d.fill_outlined(ctx, d.hex_rgb("#5fae4a"), 2.2)
    d.ellipse(ctx, x, y + s * 0.02, s * 0.4, s * 0.08)
    d.set_rgba(ctx, d.BLACK, 0.15)
    ctx.fill()


def _mesa(ctx, x, y, w, h, colour):
    ctx.move_to(x - w / 2, y)
    ctx.line_to(x - w / 2 + w * 0.12, y - h)
    ctx.line_to(x + w / 2 - w * 0.12, y - h)
    ctx.line_to(x + w / 2, y)
    ctx.close_path()
    d.fill_outlined(ctx, d.linear(0, y - h, 0, y, (0, d.hex_rgb(colour)), (1, d.darker(d.hex_rgb(colour), 0.25))), 2.5)


def _pine(ctx, x, y, s):
    ctx.rectangle(x - s * 0.07, y - s * 0.15, s * 0.14, s * 0.2)
    d.fill_outlined(ctx, d.hex_rgb("#6d4a30"), 2)
    for k in range(3):
        top = y - s * (0.45 + 0.3 * k)
        wide = s * (0.45 - 0.1 * k)
        ctx.move_to(x, top - s * 0.3)
        ctx.line_to(x + wide, top + s * 0.15)
        ctx.line_to(x - wide, top + s * 0.15)
        ctx.close_path()
        d.fill_outlined(ctx, d.hex_rgb("#2f7d6a"), 2)
        ctx.move_to(x, top - s * 0.3)
        ctx.line_to(x + wide * 0.45, top - s * 0.08)
        ctx.line_to(x - wide * 0.45, top - s * 0.08)
        ctx.close_path()
        d.set_rgba(ctx, d.WHITE, 0.9)
        ctx.fill()


def _ground(ctx, mission, rnd):
    theme = THEMES[mission]
    ctx.set_source(d.linear(0, 0, 0, H, (0, d.hex_rgb(theme["sky"][0])), (1, d.hex_rgb(theme["sky"][1]))))
    ctx.paint()
    if mission == 0:  # a river winding across the meadow
        for width, colour in ((90, "#4aa3d8"), (60, "#7fd0f5")):
            ctx.move_to(-20, 1500)
            ctx.curve_to(200, 1350, 420, 1750, 660, 1550)
            ctx.set_line_width(width)
            d.set_rgba(ctx, d.hex_rgb(colour))
            ctx.stroke()
    if mission == 1:  # beach on the left, waves on the right
        ctx.move_to(0, 0)
        for y in range(0, H + 1, 20):
            ctx.line_to(230 + 40 * math.sin(y / 160), y)
        ctx.line_to(0, H)
        ctx.close_path()
        d.set_rgba(ctx, d.hex_rgb("#f6dc9c"))
        ctx.fill()
        for y in range(40, H, 70):
            x0 = 300 + rnd.randint(0, 260)
            ctx.move_to(x0, y)
            ctx.curve_to(x0 + 15, y - 10, x0 + 30, y - 10, x0 + 45, y)
            ctx.set_line_width(4)
            d.set_rgba(ctx, d.WHITE, 0.7)
            ctx.stroke()
    if mission == 2:
        for y in range(300, H, 420):
            _mesa(ctx, rnd.choice((110, 530)), y, 220, 150, "#c8623a")
    if mission == 3:
        for _ in range(70):  # stars in the night sky above the snow
            x, y = rnd.uniform(0, W), rnd.uniform(0, H * 0.6)
            d.circle(ctx, x, y, rnd.uniform(1, 2.6))
            d.set_rgba(ctx, d.WHITE, rnd.uniform(0.4, 0.9))
            ctx.fill()
        for y in range(250, H, 500):  # aurora ribbons
            ctx.move_to(-20, y)
            ctx.curve_to(200, y - 120, 420, y + 80, 660, y - 60)
            ctx.set_line_width(40)
            d.set_rgba(ctx, d.hex_rgb("#7cf2c8"), 0.18)
            ctx.stroke()


def _road(ctx, mission):
    theme = THEMES[mission]
    points = [(x, H - y) for x, y in stage_points(mission)]
    points = [(points[0][0], H + 40)] + points + [(points[-1][0], -40)]

    def path():
        ctx.move_to(*points[0])
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            my = (y0 + y1) / 2
            ctx.curve_to(x0, my, x1, my, x1, y1)

    for width, colour, dash in ((62, theme["edge"], None), (50, theme["road"], None), (6, theme["edge"], (18, 22))):
        path()
        ctx.set_line_width(width)
        ctx.set_line_cap(1)
        ctx.set_dash(dash or [])
        d.set_rgba(ctx, d.hex_rgb(colour), 0.55 if dash else 1)
        ctx.stroke()
    ctx.set_dash([])


def _scenery(ctx, mission, rnd):
    deco = THEMES[mission]["deco"]
    road = [(x, H - y) for x, y in stage_points(mission)]
    placed = 0
    while placed < 34:
        x, y = rnd.uniform(20, W - 20), rnd.uniform(30, H - 10)
        if min(math.hypot(x - rx, y - ry) for rx, ry in road) < 110:
            continue
        if mission == 1 and x > 260 and deco == "palm":
            _shell(ctx, x, y, rnd)
            placed += 1
            continue
        s = rnd.uniform(50, 80)
        {"tree": _tree, "palm": _palm, "cactus": _cactus, "pine": _pine}[deco](ctx, x, y, s)
        if mission == 0:
            _flower(ctx, x + rnd.uniform(-60, 60), y + rnd.uniform(10, 40), 9,
                    rnd.choice(("#ff7aa2", "#ffffff", "#b07cff")))
        placed += 1


def _shell(ctx, x, y, rnd):
    """A rock with a splash in the sea."""
    d.ellipse(ctx, x, y, 26, 14)
    d.fill_outlined(ctx, d.hex_rgb("#8c98a8"), 2)
    ctx.new_path()
    ctx.arc(x, y + 4, 34, math.pi * 1.1, math.pi * 1.9)
    ctx.set_line_width(3)
    d.set_rgba(ctx, d.WHITE, 0.8)
    ctx.stroke()


def _map_picture(mission):
    rnd = random.Random(1000 + mission)

    def paint(ctx):
        ctx.set_line_join(1)
        _ground(ctx, mission, rnd)
        _road(ctx, mission)
        _scenery(ctx, mission, rnd)
        # a soft band at each edge so neighbouring maps meet gently
        for y0, y1 in ((0, 40), (H, H - 40)):
            ctx.rectangle(0, min(y0, y1), W, 40)
            ctx.set_source(d.linear(0, y0, 0, y1, (0, d.BLACK, 0.18), (1, d.BLACK, 0)))
            ctx.fill()
    return d.render(W, H, paint).convert("RGB")


def _top_picture():
    h = 420

    def paint(ctx):
        ctx.set_source(d.linear(0, 0, 0, h, (0, d.hex_rgb("#141a4a")), (1, d.hex_rgb("#2b2f7a"))))
        ctx.paint()
        rnd = random.Random(7)
        for _ in range(40):
            d.circle(ctx, rnd.uniform(0, W), rnd.uniform(0, h), rnd.uniform(1, 2.5))
            d.set_rgba(ctx, d.WHITE, rnd.uniform(0.4, 1))
            ctx.fill()
        for x, y, s in ((120, 330, 70), (330, 360, 90), (540, 320, 70)):
            for dx, dy, r in ((-1, 0.2, 0.55), (-0.4, -0.15, 0.7), (0.35, -0.2, 0.62), (0.95, 0.2, 0.5)):
                d.circle(ctx, x + dx * s, y + dy * s, r * s)
            d.set_rgba(ctx, d.hex_rgb("#dfe9ff"), 0.9)
            ctx.fill()
        d.glow(ctx, 320, 170, 120, d.hex_rgb("#fff2b0"), 0.6)
        d.round_star(ctx, 320, 170, 60, 28)
        d.fill_outlined(ctx, d.hex_rgb("#ffd447"), 4)
    return d.render(W, h, paint).convert("RGB")


def _save_jpg(image, images_dir, rel):
    image.save(out_path(images_dir, rel), format="JPEG", quality=88, optimize=False)


# ---- drifting decorations ----

def _cloud(w, h):
    def paint(ctx):
        for dx, dy, r in ((0.25, 0.6, 0.25), (0.45, 0.4, 0.3), (0.7, 0.55, 0.25), (0.5, 0.65, 0.28)):
            d.circle(ctx, dx * w, dy * h, r * h)
        d.set_rgba(ctx, d.WHITE, 0.85)
        ctx.fill()
    return d.render(w, h, paint)


def _gull(size):
    def paint(ctx):
        c = size / 2
        ctx.move_to(4, c)
        ctx.curve_to(c * 0.5, c * 0.4, c * 0.8, c * 0.5, c, c + 4)
        ctx.curve_to(c * 1.2, c * 0.5, c * 1.5, c * 0.4, size - 4, c)
        ctx.set_line_width(5)
        ctx.set_line_cap(1)
        d.set_rgba(ctx, d.WHITE)
        ctx.stroke()
    return d.render(size, size, paint)


def _flake(size):
    def paint(ctx):
        c = size / 2
        ctx.set_line_cap(1)
        for i in range(6):
            a = i * math.pi / 3
            ctx.move_to(c, c)
            ctx.line_to(c + math.cos(a) * (c - 3), c + math.sin(a) * (c - 3))
        ctx.set_line_width(4)
        d.set_rgba(ctx, d.WHITE, 0.9)
        ctx.stroke()
    return d.render(size, size, paint)


DRIFT_PICTURES = {"cloud": "ui/map/drift_cloud.png", "gull": "ui/map/drift_gull.png", "flake": "ui/map/drift_flake.png"}


def _layout(mission):
    names = [entry["n"] for entry in button_names()]
    locked = "zc-ma-d1-1.png"
    children = [{"class": "ImageView", "name": "Image_bg", "x": W / 2, "y": H / 2,
                 "image": "ui/map/map%d_bg.jpg" % (mission + 1)}]
    tracks = []
    rnd = random.Random(50 + mission)
    drift = DRIFT_PICTURES[THEMES[mission]["drift"]]
    for i in range(6):
        tag = 100 + i
        x, y = rnd.uniform(60, W - 60), rnd.uniform(150, H - 150)
        span = rnd.uniform(50, 110) * (1 if i % 2 else -1)
        children.append({"class": "ImageView", "name": "Drift_%d" % (i + 1), "x": x, "y": y, "image": drift,
                         "actionTag": tag, "z": 2})
        fall = THEMES[mission]["drift"] == "flake"
        tracks.append({"actionTag": tag, "frames": [
            {"frame": 0, "x": x, "y": y, "easing": "sineInOut"},
            {"frame": 40, "x": x + (span * 0.3 if fall else span), "y": y - (60 if fall else 8),
             "rotation": 60 if fall else 0, "easing": "sineInOut"},
            {"frame": 80, "x": x, "y": y, "rotation": 0}]})
    for name, (x, y) in zip(names, stage_points(mission)):
        children.append({"class": "Button", "name": name, "x": x, "y": y, "normal": {"frame": locked}, "z": 4})
    root = {"class": "Panel", "name": "Panel_Stage", "width": W, "height": H, "children": children}
    return {"type": "layout", "version": 1, "sheets": [], "root": root,
            "animations": [{"name": "Animation0", "unitTime": 0.1, "loop": True, "tracks": tracks}]}


# ---- the stage marker and the player's character ----

STAND = (62, -112)  # the character's feet from the armature's origin


def _character(colour):
    hat = d.hex_rgb(colour)

    def paint(ctx):  # figure space, y up
        ctx.save()
        # The map puts the armature 120 points above its stage: the figure stands beside the stage's marker.
        ctx.translate(*STAND)
        ctx.scale(1, -1)
        d.ellipse(ctx, 0, -4, 26, 7)
        d.set_rgba(ctx, d.BLACK, 0.25)
        ctx.fill()
        d.ellipse(ctx, 0, -30, 26, 28)
        d.fill_outlined(ctx, d.hex_rgb("#ffe1c4"), 2.4)
        d.circle(ctx, 0, -70, 27)
        d.fill_outlined(ctx, d.hex_rgb("#ffe9d6"), 2.4)
        for dx in (-9, 9):
            d.circle(ctx, dx, -72, 3.6)
            d.set_rgba(ctx, d.INK)
            ctx.fill()
        ctx.new_path()
        ctx.arc(0, -64, 8, 0.2 * math.pi, 0.8 * math.pi)
        ctx.set_line_width(2.2)
        ctx.stroke()
        ctx.move_to(-30, -84)
        ctx.curve_to(-20, -112, 20, -112, 30, -84)
        ctx.close_path()
        d.fill_outlined(ctx, hat, 2.4)
        d.circle(ctx, 0, -106, 6)
        d.fill_outlined(ctx, d.WHITE, 1.8)
        b.bubble_body(ctx, 30, -36, 12, b.COLOURS["blue"])
        b.highlight(ctx, 30, -36, 12)
        ctx.restore()
    return paint


def _marker_part(kind):
    image = _button(kind, True)
    surface = image_to_surface(image)

    def paint(ctx):
        ctx.save()
        ctx.translate(-image.width / 2, image.height / 2)
        ctx.scale(1, -1)
        ctx.set_source_surface(surface, 0, 0)
        ctx.paint()
        ctx.restore()
    return paint


def _ring(ctx):
    d.glow(ctx, 0, 0, 64, d.hex_rgb("#fff3a0"), 0.9)


def _ditubtn():
    fig = Figure("ditubtn")
    half = 48
    fig.bone("glow", None, (0, 0), 0, [("ring", (-66, -66, 66, 66), _ring)], display=-1)
    fig.bone("btn", None, (0, 0), 1, [(kind, (-half, -half, half, half), _marker_part(kind))
                                      for kind in ("star", "paw", "monkey")], display=0)
    sx, sy = STAND
    fig.bone("char", None, (0, 0), 2, [(name, (sx - 34, sy - 12, sx + 44, sy + 118), _character(colour))
                                       for name, colour in (("a", "#e2453c"), ("b", "#4f7be8"), ("c", "#3fae5a"))],
             display=-1)
    for i in range(3):
        fig.movement("btn_%d" % (i + 1), 24, True, {
            "glow": [key(0, scale=0.85, opacity=150, display=0), key(12, scale=1.1, opacity=255), key(24, scale=0.85)],
            "btn": [key(0, display=i), key(12, dy=6, scale=1.06), key(24)]})
        fig.movement(str(i + 1), 30, True, {
            "btn": [key(0, display=-1)],
            "char": [key(0, display=i), key(10, dy=10, sx=0.97, sy=1.04), key(20, sx=1.04, sy=0.96), key(30)]})
    return fig


# ---- side buttons and the first-stage hint ----

SIDE_BUTTONS = [("ui/map/zc-ma-libao.png", "#e86a9a", fa.gift), ("ui/map/zc-ma-qiandao.png", "#8a5ad8", fa.crown),
                ("ui/map/zc-ma-newlibao.png", "#f2a93b", fa.gift), ("ui/qianghua.png", "#3fae5a", fa.arrow_up),
                ("ui/zhuanpan.png", "#4f7be8", fa.wheel), ("ui/map/UI-sctb.png", "#e2574c", fa.cart),
                ("ui/ui-dhm-tb.png", "#ef6f9b", fa.ticket), ("ui/map/zc-ma-chongwu.png", "#f08c3c", fa.paw)]


def _hint_arrow(w, h):
    def paint(ctx):
        ctx.move_to(w / 2, h - 4)
        ctx.line_to(w - 6, h * 0.45)
        ctx.line_to(w * 0.68, h * 0.45)
        ctx.line_to(w * 0.68, 6)
        ctx.line_to(w * 0.32, 6)
        ctx.line_to(w * 0.32, h * 0.45)
        ctx.line_to(6, h * 0.45)
        ctx.close_path()
        d.fill_outlined(ctx, d.linear(0, 0, 0, h, (0, d.hex_rgb("#fff3a0")), (1, d.hex_rgb("#f5a623"))), 4)
    return d.render(w, h, paint)


def _hint_layout():
    return {"type": "layout", "version": 1, "sheets": [], "root": {
        "class": "Panel", "name": "Panel_1", "width": 200, "height": 200, "children": [
            {"class": "ImageView", "name": "Image_arrow", "x": 100, "y": 100, "image": "ui/tips/kc_zy_arrow.png"}]},
        "animations": []}


def _json(value):
    return json.dumps(value, indent=1, sort_keys=True) + "\n"


def generate(images_dir):
    for mission in range(4):
        _save_jpg(_map_picture(mission), images_dir, "ui/map/map%d_bg.jpg" % (mission + 1))
        write_text(images_dir, "maps/%d/map%d.json" % (mission + 1, mission + 1), _json(_layout(mission)))
    _save_jpg(_top_picture(), images_dir, "ui/map/map-d.jpg")
    save_png(_cloud(180, 90), images_dir, DRIFT_PICTURES["cloud"])
    save_png(_gull(56), images_dir, DRIFT_PICTURES["gull"])
    save_png(_flake(40), images_dir, DRIFT_PICTURES["flake"])
    _ditubtn().write(images_dir, folder="ui/map")
    save_png(fa.star_badge(30), images_dir, "ui/map/zc-ma-xin.png")
    save_png(fa.red_dot(26), images_dir, "ui/zc-diandian.png")
    for rel, colour, icon in SIDE_BUTTONS:
        save_png(fa.round_button(92, colour, icon), images_dir, rel)
    save_png(_hint_arrow(120, 160), images_dir, "ui/tips/kc_zy_arrow.png")
    write_text(images_dir, "ui/tips/kc_zy.json", _json(_hint_layout()))
