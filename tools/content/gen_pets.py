"""The five pets that stand beside the launcher (docs/armature-format.md), each "ingame/pets/<name>.json" with its
sheet "<name>0.plist" beside it: the bomb monkey (zhadanhou) with a round bomb, the mole (dishu) in a miner's
helmet, the rabbit (tuzijun) with a laser gun, the polar bear (beijixiong) with a snowball and the eel (dianman)
crackling with sparks. Their heads are the card animals' faces, so a pet looks like its card.

Movements: "daiji" (idle), "shejidaiji" (ready to shoot) and "feichuang" (out hunting on the pet page: a
hopping trot, looking about) loop; "daiji2" (the fever dance), "shejizhunbei"
(getting ready) and "sheji" (a shot) play once, and the game goes on from their end. All start and end in the
setup pose. Origins at the feet."""
import math

from .art import card_art
from .gen_armatures import Figure, _fill, _limb, _shade, key, swing
from .lib import draw as d

LINE = 2.4


def _head(animal, size):
    """The card animal's face (drawn y down) in figure space, centred on its joint."""
    def paint(ctx):
        ctx.save()
        ctx.scale(1, -1)
        card_art.draw_animal(ctx, animal, 0, -24, size)
        ctx.restore()
    return paint


def _body(colour, belly, w, h):
    def paint(ctx):
        d.ellipse(ctx, 0, h * 0.55, w, h * 0.55)
        _fill(ctx, _shade(0, h * 0.55, w, colour), LINE)
        d.ellipse(ctx, 0, h * 0.48, w * 0.58, h * 0.38)
        d.set_paint(ctx, belly)
        ctx.fill()
    return paint


def _feet(colour, w):
    def paint(ctx):
        for x in (-w * 0.5, w * 0.5):
            d.ellipse(ctx, x, 4, 9, 5)
            _fill(ctx, colour, LINE)
    return paint


def _arm(side, shoulder, hand, colour):
    def paint(ctx):
        _limb(ctx, shoulder, hand, 6, colour, colour, 4.5)
    return paint


def _bomb(ctx):
    d.circle(ctx, 0, 0, 11)
    _fill(ctx, d.radial(-4, 4, 0, 0, 0, 13, (0, d.hex_rgb("#6d6d7a")), (1, d.hex_rgb("#23232b"))), LINE)
    ctx.new_path()
    ctx.move_to(5, 9)
    ctx.curve_to(9, 15, 13, 13, 14, 18)
    d.set_rgba(ctx, d.hex_rgb("#c9a26b"))
    ctx.set_line_width(2.2)
    ctx.stroke()
    d.glow(ctx, 14, 19, 6, d.hex_rgb("#ffcf4a"), 0.9)


def _helmet_lamp(ctx):
    d.circle(ctx, 0, 0, 6)
    _fill(ctx, d.hex_rgb("#fff3a0"), 1.8)
    d.glow(ctx, 0, 0, 12, d.hex_rgb("#fff3a0"), 0.6)


def _laser_gun(ctx):
    d.rounded_rect(ctx, -4, -5, 26, 10, 4)
    _fill(ctx, d.linear(0, 5, 0, -5, (0, d.hex_rgb("#ff9ae8")), (1, d.hex_rgb("#b03a96"))), LINE)
    d.circle(ctx, 22, 0, 4)
    _fill(ctx, d.WHITE, 1.6)


def _snowball(ctx):
    d.circle(ctx, 0, 0, 10)
    _fill(ctx, d.radial(-3, 3, 0, 0, 0, 12, (0, d.WHITE), (1, d.hex_rgb("#bfe6ff"))), LINE)


def _sparks(ctx):
    for a in range(0, 360, 60):
        t = math.radians(a)
        d.glow(ctx, 14 * math.cos(t), 14 * math.sin(t), 5, d.hex_rgb("#8fdcff"), 0.9)
    ctx.save()
    ctx.scale(1, -1)
    d.bolt(ctx, 0, 0, 14)
    ctx.restore()
    _fill(ctx, d.hex_rgb("#fff36a"), 1.6)


PETS = {
    # name: card face, fur, belly, prop drawing
    "zhadanhou": ("houzi", d.hex_rgb("#b07a4a"), d.hex_rgb("#f3d2a8"), _bomb),
    "dishu": ("dishu", d.hex_rgb("#8a6a5c"), d.hex_rgb("#e8c9b8"), _helmet_lamp),
    "tuzijun": ("tuzi", d.hex_rgb("#f4f0f6"), d.hex_rgb("#ffd6e6"), _laser_gun),
    "beijixiong": ("xiong", d.hex_rgb("#b07a4a"), d.hex_rgb("#f3dcc0"), _snowball),
    "dianman": ("manyu", d.hex_rgb("#5aa8e8"), d.hex_rgb("#bfe6ff"), _sparks),
}


def pet(name):
    animal, fur, belly, prop = PETS[name]
    f = Figure(name)
    w, h = 22.0, 34.0
    f.bone("feet", "", (0, 0), 1, [("a", (-34, -6, 34, 14), _feet(fur, w))])
    f.bone("body", "", (0, 6), 2, [("a", (-w - 4, -2, w + 4, h * 1.1 + 4), _body(fur, belly, w, h))])
    f.bone("arm_l", "body", (-w * 0.8, h * 0.75), 3, [("a", (-42, 10, -10, 36), _arm(-1, (-w * 0.8, h * 0.75),
                                                                                         (-w * 1.45, h * 0.35), fur))])
    f.bone("arm_r", "body", (w * 0.8, h * 0.75), 4, [("a", (10, 10, 42, 36), _arm(1, (w * 0.8, h * 0.75),
                                                                                       (w * 1.45, h * 0.35), fur))])
    f.bone("prop", "arm_r", (w * 1.45 + 6, h * 0.35), 5, [("a", (w * 1.45 - 12, h * 0.35 - 20, w * 1.45 + 34,
                                                                 h * 0.35 + 26), _shifted(prop, w * 1.45 + 6, h * 0.35))])
    f.bone("head", "body", (0, h * 1.1), 6, [("a", (-34, h * 1.1 - 8, 34, h * 1.1 + 56), _shifted(_head(animal, 56),
                                                                                                   0, h * 1.1))])
    f.movement("daiji", 48, True, {
        "body": [key(0), key(24, dy=1.5, sy=1.03), key(48)],
        "head": swing([0, 24, 48], [-4, 4, -4]),
        "arm_l": swing([0, 24, 48], [0, 8, 0]),
        "arm_r": swing([0, 24, 48], [0, -8, 0]),
    }, duration_to=6)
    f.movement("feichuang", 16, True, {
        "body": [key(0), key(4, dy=7, rot=4), key(8), key(12, dy=7, rot=-4), key(16)],
        "head": swing([0, 4, 8, 12, 16], [8, 0, -8, 0, 8]),
        "arm_l": swing([0, 8, 16], [-35, 35, -35]),
        "arm_r": swing([0, 8, 16], [35, -35, 35]),
        "feet": [key(0), key(4, dy=3), key(8), key(12, dy=3), key(16)],
    }, duration_to=4)
    f.movement("daiji2", 36, False, {
        "body": [key(0), key(6, dy=12, rot=8), key(12), key(18, dy=12, rot=-8), key(24), key(30, dy=8), key(36)],
        "head": swing([0, 6, 12, 18, 24, 30, 36], [0, -10, 0, 10, 0, -6, 0]),
        "arm_l": swing([0, 6, 12, 18, 24, 36], [0, -120, -60, -120, -60, 0]),
        "arm_r": swing([0, 6, 12, 18, 24, 36], [0, 120, 60, 120, 60, 0]),
        "feet": [key(0), key(6, dy=4), key(12), key(18, dy=4), key(24), key(36)],
    }, duration_to=4)
    f.movement("shejizhunbei", 12, False, {
        "body": [key(0), key(6, dy=-3, sy=0.94), key(12, rot=-6)],
        "arm_r": swing([0, 12], [0, 70]),
        "prop": [key(0), key(12, scale=1.2)],
        "head": swing([0, 12], [0, -6]),
    }, duration_to=4)
    f.movement("shejidaiji", 24, True, {
        "body": [key(0, rot=-6), key(12, rot=-6, dy=1.5), key(24, rot=-6)],
        "arm_r": swing([0, 12, 24], [70, 74, 70]),
        "prop": [key(0, scale=1.2), key(12, scale=1.28), key(24, scale=1.2)],
        "head": swing([0, 24], [-6, -6]),
    }, duration_to=4)
    f.movement("sheji", 10, False, {
        "body": [key(0, rot=-6), key(3, rot=-12, dx=-4), key(10, rot=-6)],
        "arm_r": swing([0, 3, 10], [70, 95, 70]),
        "prop": [key(0, scale=1.2), key(3, scale=0.7, dx=8), key(10, scale=1.2)],
        "head": swing([0, 3, 10], [-6, 4, -6]),
    }, duration_to=2)
    return f


def _shifted(paint, x, y):
    """A drawing made around (0, 0), moved to (x, y)."""
    def shifted(ctx):
        ctx.save()
        ctx.translate(x, y)
        paint(ctx)
        ctx.restore()
    return shifted


def generate(images_dir):
    for name in sorted(PETS):
        pet(name).write(images_dir, folder="ingame/pets", extension=".json")
