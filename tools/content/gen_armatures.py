"""The skeletal characters of the bubble field (docs/armature-format.md): the monkey in the wheel's centre
bubble (houzipaopao), the little spitter that counts shots (xiaohuaizhu) and the three trapped animals
(cangshu, songshu, tuzi). Each is a few bones with flat, ink-outlined parts drawn with cairo, packed into
one sheet beside its armature file: ingame/<name>/<name>.ExportJson and <name>0.plist."""
import json
import math

from .lib import draw as d
from .lib.draw import INK
from .lib.files import write_text
from .lib.sheet import SpriteSheet

CHEEK = d.hex_rgb("#ff8fa8")
PINK = d.hex_rgb("#ffb3c1")
FRAME_RATE = 24


class Figure:
    """One character: bones with their drawn displays, and movements keyed relative to the setup pose.

    Parts are drawn in the figure's own space: y up, the origin at the figure's centre, one unit per
    pixel. A bone's joint is where it turns, in that same space."""

    def __init__(self, name):
        self.name = name
        self.sheet = SpriteSheet()
        self.bones = []
        self.joints = {}
        self.movements = []

    def bone(self, name, parent, joint, z, displays, display=0):
        """displays: a list of (suffix, box (x0, y0, x1, y1), draw(ctx)); the frame of each is named
        "<figure>_<bone>_<suffix>.png" and anchored at the joint."""
        self.joints[name] = joint
        px, py = self.joints[parent] if parent else (0.0, 0.0)
        entries = []
        for suffix, box, paint in displays:
            frame = "%s_%s_%s.png" % (self.name, name, suffix)
            image, anchor = _render_part(box, joint, paint)
            # Parts turn and stretch as they move: a clear border keeps their antialiased edges whole.
            self.sheet.add(frame, image, trim=True, margin=2)
            entries.append({"frame": frame, "anchorX": round(anchor[0], 4), "anchorY": round(anchor[1], 4)})
        bone = {"name": name, "x": round(joint[0] - px, 3), "y": round(joint[1] - py, 3), "z": z,
                "display": display, "displays": entries}
        if parent:
            bone["parent"] = parent
        self.bones.append(bone)

    def movement(self, name, duration, loop, tracks, duration_to=0):
        """tracks: bone name -> keys made by key(); each key's values are changes to the setup pose, and a key
        without a display keeps the one of the key before it."""
        setup = {b["name"]: b for b in self.bones}
        out = {}
        for bone_name in sorted(tracks):
            b = setup[bone_name]
            keys = []
            shown = b["display"]
            for k in tracks[bone_name]:
                key = {"frame": k["frame"], "x": round(b["x"] + k["dx"], 3), "y": round(b["y"] + k["dy"], 3)}
                for field in ("rotation", "scaleX", "scaleY", "opacity"):
                    if field in k:
                        key[field] = k[field]
                shown = k.get("display", shown)
                key["display"] = shown
                if k["easing"] != "linear":
                    key["easing"] = k["easing"]
                keys.append(key)
            out[bone_name] = keys
        self.movements.append({"name": name, "duration": duration, "loop": loop, "durationTo": duration_to,
                               "bones": out})

    def write(self, images_dir, parent="ingame", folder=None, extension=".ExportJson"):
        """Writes <parent>/<name>/<name>.ExportJson (or <folder>/<name> with the extension given) and its sheet
        <name>0.plist beside it."""
        folder = (folder or "%s/%s" % (parent, self.name)) + "/"
        self.sheet.write(images_dir, folder + self.name + "0.plist")
        doc = {"type": "armature", "version": 1, "frameRate": FRAME_RATE, "sheets": [self.name + "0.plist"],
               "armatures": [{"name": self.name, "bones": self.bones, "movements": self.movements}]}
        write_text(images_dir, folder + self.name + extension, json.dumps(doc, indent=1, sort_keys=True) + "\n")


def key(frame, dx=0.0, dy=0.0, rot=None, sx=None, sy=None, scale=None, opacity=None, display=None,
        easing="sineInOut"):
    k = {"frame": frame, "dx": dx, "dy": dy, "easing": easing}
    if rot is not None:
        k["rotation"] = rot
    if scale is not None:
        sx = sy = scale
    if sx is not None:
        k["scaleX"] = sx
    if sy is not None:
        k["scaleY"] = sy
    if opacity is not None:
        k["opacity"] = opacity
    if display is not None:
        k["display"] = display
    return k


def swing(frames, values, **fixed):
    """Keys at the given frames, each turning by the matching value."""
    return [key(f, rot=v, **fixed) for f, v in zip(frames, values)]


def _render_part(box, joint, paint):
    """Draws a part in figure space (y up) onto a canvas covering `box`; returns the picture and the joint
    as fractions of it (x from the left, y from the bottom)."""
    x0, y0, x1, y1 = box
    w, h = int(math.ceil(x1 - x0)), int(math.ceil(y1 - y0))

    def draw(ctx):
        ctx.translate(-x0, y1)
        ctx.scale(1, -1)
        ctx.set_line_join(1)
        ctx.set_line_cap(1)
        paint(ctx)

    image = d.render(w, h, draw)
    return image, ((joint[0] - x0) / w, (joint[1] - (y1 - h)) / h)


# ---- drawing pieces (figure space, y up) ----

def _fill(ctx, paint, line=2.0):
    d.fill_outlined(ctx, paint, line)


def _outlined_stroke(ctx, colour, outline, width):
    """Strokes the current path width wide in colour over an ink stroke outline wide."""
    d.set_rgba(ctx, INK)
    ctx.set_line_width(outline)
    ctx.stroke_preserve()
    d.set_rgba(ctx, colour)
    ctx.set_line_width(width)
    ctx.stroke()


def _shade(cx, cy, r, colour):
    """A soft light from the upper left (y up)."""
    return d.radial(cx - 0.35 * r, cy + 0.45 * r, 0, cx, cy, r * 1.15,
                    (0, d.lighter(colour, 0.35)), (0.6, colour), (1, d.darker(colour, 0.15)))


def _eye(ctx, x, y, rx, ry):
    d.ellipse(ctx, x, y, rx, ry)
    d.set_rgba(ctx, INK)
    ctx.fill()
    d.circle(ctx, x + rx * 0.3, y + ry * 0.35, rx * 0.45)
    d.set_rgba(ctx, d.WHITE)
    ctx.fill()


def _open_eyes(xs, y, rx, ry):
    def paint(ctx):
        for x in xs:
            _eye(ctx, x, y, rx, ry)
    return paint


def _closed_eyes(xs, y, r, line=1.8, happy=False):
    """Lids shut: a gentle downward curve, or a happy upward arch."""
    def paint(ctx):
        d.set_rgba(ctx, INK)
        ctx.set_line_width(line)
        for x in xs:
            ctx.new_path()
            if happy:
                ctx.arc(x, y - r * 0.5, r, math.radians(25), math.radians(155))
            else:
                ctx.arc_negative(x, y + r * 0.6, r, math.radians(-25), math.radians(-155))
            ctx.stroke()
    return paint


def _cheeks(ctx, xs, y, rx, ry):
    for x in xs:
        d.ellipse(ctx, x, y, rx, ry)
        d.set_rgba(ctx, CHEEK, 0.55)
        ctx.fill()


def _smile(ctx, x, y, r, line=1.6):
    ctx.new_path()
    ctx.arc_negative(x, y + r, r, math.radians(-35), math.radians(-145))
    d.set_rgba(ctx, INK)
    ctx.set_line_width(line)
    ctx.stroke()


def _limb(ctx, start, end, width, fur, paw=None, paw_r=None):
    """A rounded limb from start to end, with an optional paw of another colour at its end."""
    ctx.new_path()
    ctx.move_to(*start)
    ctx.line_to(*end)
    _outlined_stroke(ctx, fur, width + 4.0, width)
    if paw:
        d.circle(ctx, end[0], end[1], paw_r)
        _fill(ctx, paw, 1.8)


# ---- the monkey in the wheel's centre bubble ----

def monkey(name="houzipaopao"):
    f = Figure(name)
    fur, face = d.hex_rgb("#9a5b34"), d.hex_rgb("#f6d3a6")

    def tail(ctx):
        ctx.new_path()
        ctx.move_to(7, -15)
        ctx.curve_to(20, -16, 27, -4, 21, 6)
        ctx.curve_to(17, 12, 10, 9, 13, 4)
        _outlined_stroke(ctx, fur, 6.5, 3.2)

    def body(ctx):
        for x in (-6, 6):
            d.ellipse(ctx, x, -24, 5.5, 3.2)
            _fill(ctx, face, 1.6)
        d.ellipse(ctx, 0, -13, 11.5, 10.5)
        _fill(ctx, _shade(0, -13, 11.5, fur))
        d.ellipse(ctx, 0, -14.5, 7, 6.5)
        d.set_paint(ctx, face)
        ctx.fill()

    def arm(side):
        def paint(ctx):
            _limb(ctx, (9 * side, -6), (15 * side, -15), 3.6, fur, face, 3.2)
        return paint

    def head(ctx):
        for x in (-14, 14):
            d.circle(ctx, x, 9, 5.2)
            _fill(ctx, fur, 1.8)
            d.circle(ctx, x, 9, 2.9)
            d.set_paint(ctx, face)
            ctx.fill()
        d.circle(ctx, 0, 8, 13)
        _fill(ctx, _shade(0, 8, 13, fur))
        ctx.new_path()
        d.circle(ctx, -4.6, 10, 5.6)
        d.circle(ctx, 4.6, 10, 5.6)
        d.ellipse(ctx, 0, 3.2, 8.4, 5.8)
        ctx.set_fill_rule(0)
        d.set_paint(ctx, face)
        ctx.fill()
        for x in (-1.6, 1.6):
            d.circle(ctx, x, 4.6, 0.8)
            d.set_rgba(ctx, INK)
            ctx.fill()
        _smile(ctx, 0, 0.6, 3.2, 1.3)
        _cheeks(ctx, (-8.5, 8.5), 3.5, 2.4, 1.5)

    f.bone("tail", "", (7, -15), 0, [("a", (4, -20, 30, 13), tail)])
    f.bone("body", "", (0, -18), 1, [("a", (-14, -29, 14, 0), body)])
    f.bone("arm_l", "body", (-9, -6), 2, [("a", (-21, -21, -5, -2), arm(-1))])
    f.bone("arm_r", "body", (9, -6), 2, [("a", (5, -21, 21, -2), arm(1))])
    f.bone("head", "body", (0, -2), 3, [("a", (-21, -7, 21, 23), head)])
    f.bone("eyes", "head", (0, 10), 4, [
        ("open", (-9, 5, 9, 15), _open_eyes((-4.4, 4.4), 10, 2.1, 2.8)),
        ("shut", (-9, 5, 9, 15), _closed_eyes((-4.4, 4.4), 10, 2.6, 1.5)),
    ])
    loop = [0, 12, 24, 36, 48]
    f.movement("idle", 48, True, {
        "body": [key(0), key(24, dy=1.2, sy=0.97, sx=1.02), key(48)],
        "head": swing(loop, [0, -5, 0, 5, 0]),
        "tail": swing([0, 24, 48], [0, 14, 0]),
        "arm_l": swing([0, 24, 48], [0, -12, 0]),
        "arm_r": swing([0, 24, 48], [0, 12, 0]),
        "eyes": [key(0, display=0), key(30, display=1), key(33, display=0), key(48, display=0)],
    })
    return f


# ---- the little spitter that counts shots ----

def spitter():
    f = Figure("xiaohuaizhu")
    skin, belly = d.hex_rgb("#6cc24a"), d.hex_rgb("#d9f3b0")

    def body(ctx):
        for x in (-12, 12):
            d.ellipse(ctx, x, -20, 6.5, 3.5)
            _fill(ctx, d.darker(skin, 0.1), 1.6)
        d.ellipse(ctx, 0, -4, 22, 16.5)
        _fill(ctx, _shade(0, -4, 22, skin))
        d.ellipse(ctx, 0, -10, 13.5, 8)
        d.set_paint(ctx, belly)
        ctx.fill()
        _cheeks(ctx, (-14, 14), -2, 3.6, 2.2)

    def eye_shut(x):
        def paint(ctx):
            d.circle(ctx, x, 12, 7.2)
            _fill(ctx, _shade(x, 12, 7.2, skin))
            ctx.new_path()
            ctx.arc_negative(x, 13.5, 4.2, math.radians(-20), math.radians(-160))
            d.set_rgba(ctx, INK)
            ctx.set_line_width(1.5)
            ctx.stroke()
        return paint

    def eye_open(x):
        def paint(ctx):
            d.circle(ctx, x, 12, 7.2)
            _fill(ctx, d.WHITE)
            _eye(ctx, x + 0.8, 11.5, 3.2, 3.8)
        return paint

    def mouth_smile(ctx):
        ctx.new_path()
        ctx.arc_negative(0, 2, 8, math.radians(-30), math.radians(-150))
        d.set_rgba(ctx, INK)
        ctx.set_line_width(1.6)
        ctx.stroke()

    def mouth_open(ctx):
        d.ellipse(ctx, 0, -3, 5, 4.2)
        _fill(ctx, d.hex_rgb("#b8323f"), 1.6)
        d.ellipse(ctx, 0, -5, 2.8, 1.6)
        d.set_paint(ctx, d.hex_rgb("#ff8a8a"))
        ctx.fill()

    def bubble(ctx):
        d.circle(ctx, 0, 0, 6)
        ctx.set_source(d.radial(-1.5, 2, 0, 0, 0, 6.5, (0, d.WHITE, 0.9), (0.6, d.hex_rgb("#a8e4ff"), 0.55),
                                (1, d.hex_rgb("#5bb8ea"), 0.8)))
        ctx.fill_preserve()
        d.set_rgba(ctx, d.hex_rgb("#2f7fb8"), 0.8)
        ctx.set_line_width(1.0)
        ctx.stroke()
        d.ellipse(ctx, -2, 2.4, 1.8, 1.1, 0.6)
        d.set_rgba(ctx, d.WHITE, 0.95)
        ctx.fill()

    f.bone("body", "", (0, -14), 1, [("a", (-24, -25, 24, 14), body)])
    for side, name in ((-1, "eye_l"), (1, "eye_r")):
        x = 10 * side
        box = (x - 9, 3, x + 9, 21)
        f.bone(name, "body", (x, 9), 2, [("shut", box, eye_shut(x)), ("open", box, eye_open(x))])
    f.bone("mouth", "body", (0, -3), 3, [("smile", (-10, -8, 10, 4), mouth_smile),
                                         ("open", (-7, -9, 7, 3), mouth_open)])
    f.bone("bubble", "body", (0, -3), 4, [("a", (-8, -8, 8, 8), bubble)], display=-1)

    breath = {"body": [key(0), key(24, sx=0.98, sy=1.04), key(48)]}
    one = dict(breath)
    one["eye_l"] = [key(0, display=1), key(36, display=0), key(39, display=1), key(48, display=1)]
    one["eye_r"] = [key(0, display=0), key(48, display=0)]
    f.movement("zhengyizhiyan", 48, True, one)
    two = {"body": [key(0), key(18, sx=0.97, sy=1.05), key(36)]}
    for name in ("eye_l", "eye_r"):
        two[name] = [key(0, display=1), key(12, dy=0.8), key(24, display=0), key(27, display=1), key(36, display=1)]
    f.movement("zhengliangzhiyan", 36, True, two)
    f.movement("tupaopao", 48, True, {
        "body": [key(0), key(12, sx=1.08, sy=0.95), key(16, sx=0.96, sy=1.04, easing="quadOut"), key(26), key(48)],
        "eye_l": [key(0, display=0), key(48, display=0)],
        "eye_r": [key(0, display=0), key(48, display=0)],
        "mouth": [key(0, display=0), key(13, display=1), key(22, display=0), key(48, display=0)],
        "bubble": [key(0, display=-1), key(14, display=0, scale=0.4, easing="quadOut"),
                   key(40, dy=22, dx=3, scale=1.1, opacity=160), key(46, dy=26, dx=4, scale=1.25, opacity=0),
                   key(47, display=-1, opacity=0), key(48, display=-1)],
    })
    return f


# ---- the three trapped animals ----

def hamster():
    f = Figure("cangshu")
    fur, white = d.hex_rgb("#e9a65b"), d.hex_rgb("#fff6ea")

    def body(ctx):
        for x in (-12, 12):
            d.ellipse(ctx, x, -35, 7, 4)
            _fill(ctx, PINK, 1.8)
        d.ellipse(ctx, 0, -12, 28, 25)
        _fill(ctx, _shade(0, -12, 28, fur), 2.4)
        d.ellipse(ctx, 0, -17, 17, 15)
        d.set_paint(ctx, white)
        ctx.fill()

    def arm(side):
        def paint(ctx):
            _limb(ctx, (19 * side, -4), (25 * side, -13), 6, fur, PINK, 4)
        return paint

    def head(ctx):
        for x in (-18, 18):
            d.circle(ctx, x, 33, 7.5)
            _fill(ctx, fur, 2.2)
            d.circle(ctx, x, 33, 4.2)
            d.set_paint(ctx, PINK)
            ctx.fill()
        d.ellipse(ctx, 0, 18, 27, 20)
        _fill(ctx, _shade(0, 18, 27, fur), 2.4)
        d.ellipse(ctx, 0, 11, 15, 9)
        d.set_paint(ctx, white)
        ctx.fill()
        d.ellipse(ctx, 0, 14.5, 3, 2.2)
        _fill(ctx, d.hex_rgb("#ff7d98"), 1.4)
        ctx.new_path()
        ctx.move_to(-4.5, 10)
        ctx.curve_to(-3, 8, -0.5, 8.5, 0, 11)
        ctx.curve_to(0.5, 8.5, 3, 8, 4.5, 10)
        d.set_rgba(ctx, INK)
        ctx.set_line_width(1.5)
        ctx.stroke()
        _cheeks(ctx, (-17, 17), 12, 5.5, 3.5)

    f.bone("body", "", (0, -30), 1, [("a", (-31, -41, 31, 15), body)])
    f.bone("arm_l", "body", (-19, -4), 2, [("a", (-33, -20, -13, 2), arm(-1))])
    f.bone("arm_r", "body", (19, -4), 2, [("a", (13, -20, 33, 2), arm(1))])
    f.bone("head", "body", (0, 8), 3, [("a", (-30, -4, 30, 43), head)])
    f.bone("eyes", "head", (0, 21), 4, [
        ("open", (-15, 15, 15, 27), _open_eyes((-9, 9), 21, 2.8, 3.6)),
        ("happy", (-15, 15, 15, 27), _closed_eyes((-9, 9), 21, 3.6, 2.0, happy=True)),
    ])
    f.movement("happy", 24, True, {
        "body": [key(0), key(5, sx=1.06, sy=0.93, easing="quadOut"), key(12, dy=7, sx=0.96, sy=1.05),
                 key(19, sx=1.05, sy=0.94, easing="quadIn"), key(24)],
        "head": swing([0, 12, 24], [-5, 5, -5]),
        "arm_l": swing([0, 12, 24], [0, -45, 0]),
        "arm_r": swing([0, 12, 24], [0, 45, 0]),
        "eyes": [key(0, display=1), key(20, display=0), key(24, display=0)],
    })
    return f


def squirrel():
    f = Figure("songshu")
    fur, cream = d.hex_rgb("#c8642e"), d.hex_rgb("#fbe3c4")

    def tail(ctx):
        ctx.new_path()
        ctx.move_to(8, -26)
        ctx.curve_to(34, -26, 44, 6, 34, 26)
        ctx.curve_to(28, 38, 14, 40, 12, 30)
        ctx.curve_to(22, 28, 28, 14, 22, 2)
        ctx.curve_to(18, -8, 10, -12, 6, -16)
        ctx.close_path()
        _fill(ctx, _shade(26, 6, 24, fur), 2.2)
        ctx.new_path()
        ctx.move_to(14, -20)
        ctx.curve_to(32, -16, 36, 8, 28, 24)
        d.set_rgba(ctx, d.lighter(fur, 0.45), 0.8)
        ctx.set_line_width(3.5)
        ctx.stroke()

    def body(ctx):
        for x in (-8, 8):
            d.ellipse(ctx, x, -30, 6, 3.4)
            _fill(ctx, d.darker(fur, 0.1), 1.6)
        d.ellipse(ctx, 0, -13, 16, 18)
        _fill(ctx, _shade(0, -13, 16, fur))
        d.ellipse(ctx, 0, -16, 10, 12)
        d.set_paint(ctx, cream)
        ctx.fill()

    def arm(side):
        def paint(ctx):
            _limb(ctx, (11 * side, -4), (6 * side, -12), 4.2, fur, cream, 3.2)
        return paint

    def nut(ctx):
        d.ellipse(ctx, 0, -13, 5, 6)
        _fill(ctx, d.hex_rgb("#b9793a"), 1.6)
        d.ellipse(ctx, 0, -8.5, 6, 2.8)
        _fill(ctx, d.hex_rgb("#7a4a22"), 1.6)
        ctx.new_path()
        ctx.move_to(0, -6)
        ctx.line_to(1.2, -3.5)
        d.set_rgba(ctx, INK)
        ctx.set_line_width(1.4)
        ctx.stroke()

    def head(ctx):
        for side in (-1, 1):
            ctx.new_path()
            ctx.move_to(6 * side, 26)
            ctx.line_to(14 * side, 38)
            ctx.line_to(16 * side, 24)
            ctx.close_path()
            _fill(ctx, fur, 1.8)
            ctx.new_path()
            ctx.move_to(14 * side, 38)
            ctx.line_to(13 * side, 42)
            d.set_rgba(ctx, INK)
            ctx.set_line_width(1.8)
            ctx.stroke()
        d.ellipse(ctx, 0, 14, 17, 14)
        _fill(ctx, _shade(0, 14, 17, fur))
        d.ellipse(ctx, 0, 8.5, 9.5, 6.5)
        d.set_paint(ctx, cream)
        ctx.fill()
        d.ellipse(ctx, 0, 11, 2.4, 1.8)
        d.set_rgba(ctx, INK)
        ctx.fill()
        _smile(ctx, 0, 6.5, 2.6, 1.3)
        _cheeks(ctx, (-11, 11), 9, 3.4, 2.2)

    f.bone("tail", "", (8, -24), 0, [("a", (3, -30, 46, 42), tail)])
    f.bone("body", "", (0, -30), 1, [("a", (-18, -35, 18, 6), body)])
    f.bone("arm_l", "body", (-11, -4), 3, [("a", (-17, -17, -1, 1), arm(-1))])
    f.bone("arm_r", "body", (11, -4), 3, [("a", (1, -17, 17, 1), arm(1))])
    f.bone("nut", "body", (0, -12), 2, [("a", (-8, -21, 8, -1), nut)])
    f.bone("head", "body", (0, 2), 4, [("a", (-19, -2, 19, 44), head)])
    f.bone("eyes", "head", (0, 16), 5, [
        ("open", (-10, 11, 10, 21), _open_eyes((-6, 6), 16, 2.2, 2.9)),
        ("happy", (-10, 11, 10, 21), _closed_eyes((-6, 6), 16, 2.8, 1.6, happy=True)),
    ])
    f.movement("happy", 32, True, {
        "body": [key(0), key(8, dy=5, sy=1.04, sx=0.97), key(16), key(24, dy=3), key(32)],
        "tail": swing([0, 10, 20, 32], [0, 12, -6, 0]),
        "head": swing([0, 8, 16, 24, 32], [0, 6, 0, -6, 0]),
        "arm_l": [key(0), key(8, dy=2.5, rot=-10), key(16), key(24, dy=2, rot=-8), key(32)],
        "arm_r": [key(0), key(8, dy=2.5, rot=10), key(16), key(24, dy=2, rot=8), key(32)],
        "nut": [key(0), key(8, dy=3), key(16), key(24, dy=2.5), key(32)],
        "eyes": [key(0, display=0), key(6, display=1), key(22, display=0), key(32, display=0)],
    })
    return f


def rabbit():
    f = Figure("tuzi")
    fur, shade, pink = d.hex_rgb("#f7f3f0"), d.hex_rgb("#cfd8e6"), d.hex_rgb("#ff9db4")

    def soft(cx, cy, r):
        return d.radial(cx - 0.35 * r, cy + 0.45 * r, 0, cx, cy, r * 1.15, (0, d.WHITE), (0.6, fur), (1, shade))

    def body(ctx):
        for x in (-17, 17):
            d.ellipse(ctx, x, -56, 11, 5.5)
            _fill(ctx, fur, 2.2)
            d.ellipse(ctx, x, -56, 5, 2.6)
            d.set_paint(ctx, pink)
            ctx.fill()
        d.ellipse(ctx, 0, -28, 32, 28)
        _fill(ctx, soft(0, -28, 32), 2.6)

    def tail(ctx):
        d.circle(ctx, 30, -42, 9)
        _fill(ctx, soft(30, -42, 9), 2.2)

    def ear(side):
        def paint(ctx):
            a = -0.18 * side
            d.ellipse(ctx, 13 * side, 60, 9, 25, a)
            _fill(ctx, soft(13 * side, 60, 20), 2.4)
            d.ellipse(ctx, 13 * side, 58, 4.5, 18, a)
            d.set_paint(ctx, pink)
            ctx.fill()
        return paint

    def arm(side):
        def paint(ctx):
            _limb(ctx, (22 * side, -12), (30 * side, -24), 8, fur, fur, 5.5)
        return paint

    def head(ctx):
        d.ellipse(ctx, 0, 20, 29, 24)
        _fill(ctx, soft(0, 20, 29), 2.6)
        d.ellipse(ctx, 0, 10, 6, 4)
        d.set_paint(ctx, pink)
        ctx.fill()
        ctx.new_path()
        ctx.move_to(0, 7)
        ctx.line_to(0, 3)
        ctx.move_to(-6, 1)
        ctx.curve_to(-4, -1, -1, 0, 0, 3)
        ctx.curve_to(1, 0, 4, -1, 6, 1)
        d.set_rgba(ctx, INK)
        ctx.set_line_width(1.8)
        ctx.stroke()
        for side in (-1, 1):
            for dy in (-2.5, 2.5):
                ctx.move_to(12 * side, 8 + dy * 0.4)
                ctx.line_to(25 * side, 8 + dy)
            d.set_rgba(ctx, INK, 0.55)
            ctx.set_line_width(1.1)
            ctx.stroke()
        _cheeks(ctx, (-18, 18), 12, 6, 3.8)

    f.bone("tail", "", (30, -42), 0, [("a", (19, -53, 41, -31), tail)])
    f.bone("body", "", (0, -52), 1, [("a", (-35, -63, 35, 2), body)])
    f.bone("ear_l", "body", (-10, 38), 2, [("a", (-28, 32, 2, 88), ear(-1))])
    f.bone("ear_r", "body", (10, 38), 2, [("a", (-2, 32, 28, 88), ear(1))])
    f.bone("arm_l", "body", (-22, -12), 3, [("a", (-40, -33, -16, -5), arm(-1))])
    f.bone("arm_r", "body", (22, -12), 3, [("a", (16, -33, 40, -5), arm(1))])
    f.bone("head", "body", (0, -2), 4, [("a", (-32, -7, 32, 47), head)])
    f.bone("eyes", "head", (0, 24), 5, [
        ("open", (-17, 17, 17, 31), _open_eyes((-11, 11), 24, 3.3, 4.3)),
        ("happy", (-17, 17, 17, 31), _closed_eyes((-11, 11), 24, 4.2, 2.2, happy=True)),
    ])
    f.movement("happy", 36, True, {
        "body": [key(0, sx=1.05, sy=0.94), key(9, dy=10, sx=0.97, sy=1.04, easing="quadOut"),
                 key(18, sx=1.06, sy=0.93, easing="quadIn"), key(27, dy=4), key(36, sx=1.05, sy=0.94)],
        "ear_l": swing([0, 6, 15, 24, 36], [0, 10, -14, 6, 0]),
        "ear_r": swing([0, 6, 15, 24, 36], [0, -10, 14, -6, 0]),
        "head": swing([0, 18, 36], [-4, 4, -4]),
        "arm_l": swing([0, 9, 18, 27, 36], [0, -35, 0, -20, 0]),
        "arm_r": swing([0, 9, 18, 27, 36], [0, 35, 0, 20, 0]),
        "tail": swing([0, 9, 18, 27, 36], [0, 15, 0, -15, 0]),
        "eyes": [key(0, display=1), key(24, display=0), key(34, display=1), key(36, display=1)],
    })
    return f


def generate(images_dir):
    for make in (monkey, spitter, hamster, squirrel, rabbit):
        make().write(images_dir)
