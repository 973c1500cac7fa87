"""The bucket area's content:

- "ingame/bucket.plist": the jars tangguoguan_01.png (back) and tangguoguan_02.png (front), the frames of
  "bucket_diaoru" (diaoru_01..07), "bucket_effervesce" (effervesce_01..07) and "feitenhuoyan"
  (feitenhuoyan_01..10, base on the bottom edge), "bucket_lightbeam" (lightbeam_01..03, a beam rising from a
  jar) and the creature hit burst mogushouji.png;
- the creatures over the buckets, four animal sets in three colours, each "ingame/angel/<set>/<name>.json" with
  its sheet "<name>0.plist" beside it (docs/armature-format.md): "daiji" (idle, looping) and "zhuangji"
  (the bump when a bubble bounces off, once); origin at the figure's centre;
- "ingame/combo/combo.json": the combo tip "combo", whose bone "combo_num" shows x3, x4 or x5 (displays 0..2)
  and whose movement "combo" plays once.
"""
import json
import math

from .art import bucket_art as art
from .gen_armatures import (FRAME_RATE, Figure, _cheeks, _closed_eyes, _fill, _open_eyes, _outlined_stroke, _shade,
                            _smile, key, swing)
from .lib import draw as d
from .lib.draw import INK
from .lib.files import write_text
from .lib.sheet import SpriteSheet

COLOURS = [("lan", d.hex_rgb("#3f8ff0")), ("huang", d.hex_rgb("#ffc63a")), ("lv", d.hex_rgb("#4cc45a"))]
WHITE = d.WHITE
CREAM = d.hex_rgb("#fff1dc")
BEAK = d.hex_rgb("#ff9f2e")


def _bucket_sheet(images_dir):
    sheet = SpriteSheet()
    sheet.add("tangguoguan_01.png", art.back_jars(), trim=False)
    sheet.add("tangguoguan_02.png", art.front_jars(), trim=False)
    # Anchored at their bottom centre by the game: kept untrimmed so the anchor is the picture's edge.
    sheet.add_frames("diaoru_%02d.png", art.DROP_FRAMES, art.drop_frame, trim=False)
    sheet.add_frames("effervesce_%02d.png", art.FIZZ_FRAMES, art.fizz_frame, trim=False)
    sheet.add_frames("feitenhuoyan_%02d.png", art.FLAME_FRAMES, art.flame_frame, trim=False)
    sheet.add_frames("lightbeam_%02d.png", 3, _light_beam, trim=False)
    sheet.add("mogushouji.png", art.hit_burst())
    sheet.write(images_dir, "ingame/bucket.plist")


def _light_beam(i):
    """A beam of light standing on its bottom edge, brighter and wider frame by frame."""
    w, h = 90, 300
    t = i / 3

    def paint(ctx):
        half = w * (0.25 + 0.2 * t)
        d.set_paint(ctx, d.linear(0, h, 0, 0, (0, (1.0, 0.97, 0.75), 0.85), (1, (1.0, 1.0, 1.0), 0.0)))
        ctx.move_to(w / 2 - half * 0.5, h)
        ctx.line_to(w / 2 - half, 0)
        ctx.line_to(w / 2 + half, 0)
        ctx.line_to(w / 2 + half * 0.5, h)
        ctx.close_path()
        ctx.fill()
    return d.render(w, h, paint)


def _write_figure(images_dir, figure, folder, file_name):
    figure.sheet.write(images_dir, folder + figure.name + "0.plist")
    doc = {"type": "armature", "version": 1, "frameRate": FRAME_RATE, "sheets": [figure.name + "0.plist"],
           "armatures": [{"name": figure.name, "bones": figure.bones, "movements": figure.movements}]}
    write_text(images_dir, folder + file_name, json.dumps(doc, indent=1, sort_keys=True) + "\n")


# ---- the creatures: a round jelly body with a face, two moving parts and blinking eyes ----

class _Creature(Figure):
    """A figure drawn GROW times larger than its parts are written, so that at the game's scale of 0.4 a
    creature stands nearly a bubble tall."""

    GROW = 1.4

    def bone(self, name, parent, joint, z, displays, display=0):
        k = self.GROW

        def grown(paint):
            def draw(ctx):
                ctx.scale(k, k)
                paint(ctx)
            return draw

        scaled = [(suffix, tuple(v * k for v in box), grown(paint)) for suffix, box, paint in displays]
        super().bone(name, parent, (joint[0] * k, joint[1] * k), z, scaled, display)

def _face(ctx, y, spread=15, cheeks=True):
    _smile(ctx, 0, y - 14, 6, 2.2)
    if cheeks:
        _cheeks(ctx, (-spread - 12, spread + 12), y - 9, 7, 4.5)


def _eyes_bone(f, parent, y, spread=15):
    box = (-spread - 9, y - 9, spread + 9, y + 10)
    f.bone("eyes", parent, (0, y), 5, [("open", box, _open_eyes((-spread, spread), y, 5, 6.5)),
                                       ("shut", box, _closed_eyes((-spread, spread), y, 6, 2.4))])


def _assemble(f, parts, body_joint, body_box, body, eyes_y, spread=15):
    """The two moving parts (name, joint, box, paint) behind the body, the body and the eyes, and the moves."""
    for name, joint, box, paint in parts:
        f.bone(name, "", joint, 0, [("a", box, paint)])
    f.bone("body", "", body_joint, 1, [("a", body_box, body)])
    _eyes_bone(f, "body", eyes_y, spread)
    _moves(f, (parts[0][0], parts[1][0]))
    return f


def _moves(f, parts):
    """The idle bob with the parts swinging and a blink; the bump squashes it and shuts its eyes."""
    l, r = parts
    f.movement("daiji", 36, True, {
        "body": [key(0), key(18, dy=4, sx=0.96, sy=1.05), key(36)],
        l: swing([0, 18, 36], [0, -14, 0]),
        r: swing([0, 18, 36], [0, 14, 0]),
        "eyes": [key(0, display=0), key(26, display=1), key(29, display=0), key(36, display=0)],
    })
    f.movement("zhuangji", 10, False, {
        "body": [key(0), key(3, dy=-6, sx=1.22, sy=0.74, easing="quadOut"), key(6, dy=5, sx=0.92, sy=1.1),
                 key(10)],
        l: swing([0, 3, 6, 10], [0, -35, 10, 0]),
        r: swing([0, 3, 6, 10], [0, 35, -10, 0]),
        "eyes": [key(0, display=1), key(8, display=0), key(10, display=0)],
    })


def paopao(name, colour):
    """A bubble jelly: a glossy see-through ball with two little bubbles bobbing on stalks."""
    f = _Creature(name)

    def body(ctx):
        d.circle(ctx, 0, 0, 44)
        ctx.set_source(d.radial(-14, 16, 0, 0, 0, 50, (0, d.lighter(colour, 0.6), 0.95), (0.7, colour, 0.9),
                                (1, d.darker(colour, 0.3), 0.95)))
        ctx.fill_preserve()
        d.set_rgba(ctx, INK)
        ctx.set_line_width(2.6)
        ctx.stroke()
        d.ellipse(ctx, -16, 22, 12, 7, -0.6)
        d.set_rgba(ctx, WHITE, 0.8)
        ctx.fill()
        _face(ctx, 4)

    def stalk(side):
        def paint(ctx):
            ctx.new_path()
            ctx.move_to(16 * side, 38)
            ctx.curve_to(20 * side, 50, 28 * side, 54, 30 * side, 60)
            d.set_rgba(ctx, INK)
            ctx.set_line_width(2.4)
            ctx.stroke()
            d.circle(ctx, 30 * side, 64, 8)
            _fill(ctx, _shade(30 * side, 64, 8, d.lighter(colour, 0.3)), 2.0)
        return paint

    return _assemble(f, [("stalk_l", (-16, 38), (-42, 34, -10, 75), stalk(-1)),
                         ("stalk_r", (16, 38), (10, 34, 42, 75), stalk(1))], (0, -44), (-47, -47, 47, 47), body, 10)


def qie(name, colour):
    """A penguin: coloured back, white belly, a beak and two flapping flippers."""
    f = _Creature(name)

    def body(ctx):
        for x in (-14, 14):
            d.ellipse(ctx, x, -44, 11, 5)
            _fill(ctx, BEAK, 2.0)
        d.ellipse(ctx, 0, -2, 40, 44)
        _fill(ctx, _shade(0, -2, 40, colour), 2.6)
        d.ellipse(ctx, 0, -10, 28, 32)
        d.set_paint(ctx, WHITE)
        ctx.fill()
        ctx.new_path()
        ctx.move_to(-8, 2)
        ctx.line_to(8, 2)
        ctx.line_to(0, -8)
        ctx.close_path()
        _fill(ctx, BEAK, 1.8)
        _cheeks(ctx, (-24, 24), 2, 6, 4)

    def flipper(side):
        def paint(ctx):
            d.ellipse(ctx, 44 * side, -8, 9, 20, 0.5 * side)
            _fill(ctx, d.darker(colour, 0.15), 2.2)
        return paint

    return _assemble(f, [("flipper_l", (-36, 6), (-58, -32, -30, 16), flipper(-1)),
                         ("flipper_r", (36, 6), (30, -32, 58, 16), flipper(1))], (0, -46), (-43, -50, 43, 45), body,
                     14, 13)


def xiaoxiong(name, colour):
    """A little bear: round head and body in one, round ears and a cream muzzle."""
    f = _Creature(name)

    def body(ctx):
        d.circle(ctx, 0, -4, 42)
        _fill(ctx, _shade(0, -4, 42, colour), 2.6)
        d.ellipse(ctx, 0, -14, 16, 12)
        d.set_paint(ctx, CREAM)
        ctx.fill()
        d.ellipse(ctx, 0, -8, 5, 3.6)
        d.set_rgba(ctx, INK)
        ctx.fill()
        _smile(ctx, 0, -20, 5, 2.0)
        _cheeks(ctx, (-26, 26), -10, 6.5, 4)

    def ear(side):
        def paint(ctx):
            d.circle(ctx, 30 * side, 32, 13)
            _fill(ctx, _shade(30 * side, 32, 13, colour), 2.4)
            d.circle(ctx, 30 * side, 32, 7)
            d.set_paint(ctx, CREAM)
            ctx.fill()
        return paint

    return _assemble(f, [("ear_l", (-24, 26), (-46, 16, -14, 48), ear(-1)),
                         ("ear_r", (24, 26), (14, 16, 46, 48), ear(1))], (0, -46), (-45, -49, 45, 41), body, 8, 16)


def zhangyu(name, colour):
    """An octopus: a round dome with curling tentacles below, the outer two waving."""
    f = _Creature(name)
    dark = d.darker(colour, 0.12)

    def tentacle(ctx, x, lean):
        ctx.new_path()
        ctx.move_to(x, -10)
        ctx.curve_to(x + lean * 0.3, -30, x + lean, -34, x + lean * 1.3, -44)
        _outlined_stroke(ctx, dark, 14, 9.5)

    def body(ctx):
        for x, lean in ((-16, -6), (0, 2), (16, 8)):
            tentacle(ctx, x, lean)
        ctx.new_path()
        ctx.arc_negative(0, 4, 40, math.pi, 0)
        ctx.curve_to(40, -18, 24, -20, 0, -20)
        ctx.curve_to(-24, -20, -40, -18, -40, 4)
        ctx.close_path()
        _fill(ctx, _shade(0, 6, 40, colour), 2.6)
        for x, y, r in ((-20, 28, 4), (18, 32, 3), (4, 38, 2.5)):
            d.circle(ctx, x, y, r)
            d.set_rgba(ctx, d.lighter(colour, 0.45), 0.9)
            ctx.fill()
        _face(ctx, 4, 13)

    def arm(side):
        def paint(ctx):
            ctx.new_path()
            ctx.move_to(32 * side, -8)
            ctx.curve_to(44 * side, -20, 50 * side, -32, 42 * side, -40)
            _outlined_stroke(ctx, dark, 14, 9.5)
        return paint

    return _assemble(f, [("arm_l", (-30, -8), (-60, -50, -22, 0), arm(-1)),
                         ("arm_r", (30, -8), (22, -50, 60, 0), arm(1))], (0, -40), (-43, -53, 43, 46), body, 12, 13)


SETS = [("paopao", paopao), ("qie", qie), ("xiaoxiong", xiaoxiong), ("zhangyu", zhangyu)]


def _creatures(images_dir):
    for set_name, make in SETS:
        for prefix, colour in COLOURS:
            name = prefix + set_name
            _write_figure(images_dir, make(name, colour), "ingame/angel/%s/" % set_name, name + ".json")


# ---- the combo tip ----

def _word(text, size, fills, outline):
    font = d.OutlineFont.get(d.COMFORTAA_BOLD)
    width = font.measure(text, size, -1) + outline * 2 + 4
    height = size + outline * 2

    def draw(ctx):
        baseline = height - outline - size * 0.18
        font.text_path(ctx, text, size, outline + 2, baseline, -1)
        d.set_rgba(ctx, INK)
        ctx.set_line_width(outline * 2)
        ctx.set_line_join(1)
        ctx.stroke_preserve()
        ctx.set_source(d.linear(0, baseline - size * 0.8, 0, baseline, (0, fills[0]), (1, fills[1])))
        ctx.fill()
    return d.render(int(math.ceil(width)), int(math.ceil(height)), draw)


def _combo(images_dir):
    f = Figure("combo")
    gold = (d.hex_rgb("#fff3a3"), d.hex_rgb("#ff9d1e"))
    pink = (d.hex_rgb("#ffe0f4"), d.hex_rgb("#ff4fa8"))
    word = _word("COMBO", 56, gold, 5)
    f.sheet.add("combo_word.png", word)
    f.bones.append({"name": "combo_word", "x": 0, "y": 0, "z": 1, "display": 0,
                    "displays": [{"frame": "combo_word.png", "anchorX": 0.5, "anchorY": 0.5}]})
    numbers = []
    for n in (3, 4, 5):
        frame = "combo_x%d.png" % n
        f.sheet.add(frame, _word("x%d" % n, 72, pink, 6))
        numbers.append({"frame": frame, "anchorX": 0.5, "anchorY": 0.5})
    f.bones.append({"name": "combo_num", "x": 0, "y": -64, "z": 2, "display": 0, "displays": numbers})
    pop = [key(0, scale=0.2, opacity=0, easing="backOut"), key(6, scale=1.0, opacity=255),
           key(22, dy=6), key(30, dy=40, opacity=0)]
    f.movement("combo", 30, False, {
        "combo_word": pop,
        "combo_num": [key(0, scale=0.2, opacity=0), key(3, scale=0.2, opacity=0, easing="backOut"),
                      key(9, scale=1.15, opacity=255), key(12, scale=1.0), key(22, dy=6),
                      key(30, dy=40, opacity=0)],
    })
    _write_figure(images_dir, f, "ingame/combo/", "combo.json")


def generate(images_dir):
    _bucket_sheet(images_dir)
    _creatures(images_dir)
    _combo(images_dir)
