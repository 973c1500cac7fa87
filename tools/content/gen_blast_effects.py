"""The effects of the special bubbles, the fireball and the pets' skills (art/blast_art.py):

- "ingame/pets/pet01_effect.plist": the bomb's and the wide burst's explosion "pet01_baozha"
  (baopohou_baozha_01..10), the bomb monkey's shot "pet01_paohuo" (baopohou_paohuo_01..05) and charge
  "pet01_xuli" (baopohou_xuli_01..05);
- "ingame/pets/pet03_effect.plist": the laser's launch "pet03_fashe" (jiguangtu_jiguangfashe_01..10), its spot
  "pet03_danzhaodian" (jiguangtu_danzhaodian_01..05) and beam "pet03_jiguang" (jiguangtu_jiguang_01..08, 80 x 40,
  untrimmed: the beam starts 14 px from the left, as the game anchors it);
- "ingame/pets/pet04_effect.plist": the bouncing bomb's impact "pet04_zhuangji" (toubingche_zhuangji_01..07), hops
  "pet04_tiaodan" (toubingche_tiaodan_01..07, 64 x 61, untrimmed: they start at 4.5, 21 px from the bottom left),
  blast "pet04_baozha" (toubingche_baozha_01..05) and launch "pet04_fashe" (toubingche_fashe_01..12);
- "ingame/kapian/kapian.ExportJson": the collected card, one movement per animal ("Animation0" monkey,
  "Animation1" mole, "Animation2" rabbit, "Animation3" bear, "Animation4" eel), each played once.

The frames that live on the field's own sheets (the line blast's lightning and explosions, the fireball's trail
and explosion, the eel's launch) are added by gen_field_effects through add_field_frames and add_pet05_frames.
"""
from .art import card_art
from .art import blast_art as s
from .gen_armatures import Figure, key
from .lib import draw as d
from .lib.sheet import SpriteSheet

BEAM_W, BEAM_H, BEAM_ORIGIN = 80, 40, 80 * 0.1780822
HOP_W, HOP_H = 64, 61
HOP_ORIGIN = (64 * 0.0705882, 61 - 61 * 0.3442623)
# The card animals, by animation number, as the card bubbles show them.
CARD_ANIMALS = ("houzi", "dishu", "tuzi", "xiong", "manyu")


def add_field_frames(sheet):
    """The line blast's and the fireball's frames, for "ingame/ingame_effect.plist"."""
    sheet.add_frames("shandianA_%02d.png", 5, lambda i: s.lightning_strip(i, 5, 320, 64, s.ELECTRIC, 3))
    sheet.add_frames("shandianB_%02d.png", 7, lambda i: s.lightning_strip(i, 7, 320, 96, s.GOLDEN, 8, bolts=3))
    sheet.add_frames("baozhaA_%02d.png", 5, lambda i: s.ring_flash(i, 5, 96, s.ELECTRIC))
    sheet.add_frames("baozhaB_%02d.png", 6, lambda i: s.blast(i, 6, 112, s.GOLDEN, 21, smoke=False))
    sheet.add("huoqiu_tuowei.png", s.flame_puff(40, 56))
    sheet.add_frames("kongzhongbaozha_%02d.png", 11, lambda i: s.blast(i, 11, 128, s.FIRE, 5))


def add_pet05_frames(sheet):
    """The eel's launch, for "ingame/pets/pet05_effect.plist"."""
    sheet.add_frames("manyu_fashe_%02d.png", 7, lambda i: s.ring_flash(i, 7, 96, s.ELECTRIC, points=6))


def _pet01(images_dir):
    sheet = SpriteSheet()
    sheet.add_frames("baopohou_baozha_%02d.png", 10, lambda i: s.blast(i, 10, 112, s.FIRE, 11))
    sheet.add_frames("baopohou_paohuo_%02d.png", 5, lambda i: s.muzzle(i, 5, 72, s.FIRE))
    sheet.add_frames("baopohou_xuli_%02d.png", 5, lambda i: s.charge(i, 5, 72, s.FIRE, 4))
    sheet.write(images_dir, "ingame/pets/pet01_effect.plist")


def _pet03(images_dir):
    sheet = SpriteSheet()
    sheet.add_frames("jiguangtu_jiguangfashe_%02d.png", 10, lambda i: s.charge(i, 10, 80, s.LASER, 9))
    sheet.add_frames("jiguangtu_danzhaodian_%02d.png", 5, lambda i: s.ring_flash(i, 5, 64, s.LASER, points=6))
    sheet.add_frames("jiguangtu_jiguang_%02d.png", 8, lambda i: s.beam(i, 8, BEAM_W, BEAM_H, BEAM_ORIGIN, s.LASER),
                     trim=False)
    sheet.write(images_dir, "ingame/pets/pet03_effect.plist")


def _pet04(images_dir):
    sheet = SpriteSheet()
    sheet.add_frames("toubingche_zhuangji_%02d.png", 7, lambda i: s.ring_flash(i, 7, 72, s.ICE, points=6))
    sheet.add_frames("toubingche_tiaodan_%02d.png", 7, lambda i: s.bounce_trail(i, 7, HOP_W, HOP_H, HOP_ORIGIN, s.ICE),
                     trim=False)
    sheet.add_frames("toubingche_baozha_%02d.png", 5, lambda i: s.blast(i, 5, 96, s.ICE, 13))
    sheet.add_frames("toubingche_fashe_%02d.png", 12, lambda i: s.charge(i, 12, 80, s.ICE, 6))
    sheet.write(images_dir, "ingame/pets/pet04_effect.plist")


def _card():
    """The card pops up, turns to show its animal with a shine, and shrinks away: 24 frames, once."""
    f = Figure("kapian")
    gold, cream = d.hex_rgb("#ffcf4a"), d.hex_rgb("#fff6dc")

    def face(animal):
        def paint(ctx):
            d.rounded_rect(ctx, -30, -38, 60, 76, 9)
            d.fill_outlined(ctx, d.linear(0, 38, 0, -38, (0, cream), (1, d.hex_rgb("#ffe7a8"))), 2.6)
            d.rounded_rect(ctx, -24, -32, 48, 64, 6)
            d.set_rgba(ctx, gold, 0.9)
            ctx.set_line_width(2.2)
            ctx.stroke()
            ctx.save()
            # the animal faces draw y down
            ctx.scale(1, -1)
            card_art.draw_animal(ctx, animal, 0, 0, 40)
            ctx.restore()
        return paint

    def shine(ctx):
        for r, a in ((46, 0.25), (34, 0.45)):
            d.glow(ctx, 0, 0, r, d.hex_rgb("#fff3a0"), a)
        d.star(ctx, 0, 0, 44, 8, 8, 0)
        d.set_rgba(ctx, d.WHITE, 0.55)
        ctx.fill()

    f.bone("shine", "", (0, 0), 1, [("a", (-50, -50, 50, 50), shine)])
    f.bone("card", "", (0, 0), 2, [(name, (-34, -42, 34, 42), face(name)) for name in CARD_ANIMALS])
    for index in range(len(CARD_ANIMALS)):
        f.movement("Animation%d" % index, 24, False, {
            "card": [key(0, scale=0.2, opacity=255, display=index, easing="backOut"), key(5, scale=1.3, sx=1.3),
                     key(8, sx=0.1, sy=1.3), key(11, scale=1.3), key(18, scale=1.2, dy=10),
                     key(24, scale=0.0, dy=30, opacity=0)],
            "shine": [key(0, scale=0.0, opacity=0), key(8, scale=1.2, rot=30, opacity=255),
                      key(18, scale=1.4, rot=90, opacity=200), key(24, scale=0.2, rot=120, opacity=0)],
        })
    return f


def generate(images_dir):
    _pet01(images_dir)
    _pet03(images_dir)
    _pet04(images_dir)
    _card().write(images_dir)
