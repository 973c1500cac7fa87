"""The bubble field's effects and the aim line:

- "ingame/ingame_effect.plist": the frames of "bubble_explode" (bubble_explode_01..11), "cloud_explode"
  (pomieyanwu_01..04), "blackhole_inhale" (qiubeixiru_01..10) and "roof_star" (dingbuxingxing_01..05);
- "ingame/pets/pet05_effect.plist": the roof lightning "pet05_shandian" (manyu_shandian_01..06, 320 px wide,
  drawn from its left end) and its flash "pet05_paopaobaozha" (manyu_paopaobaozha_01..06);
- "ingame/shooter.plist": the aim line's dots aim_dot_blue/green/pink/red/yellow.png;
- "ingame/aim_star01.plist" and "ingame/aim_star02.plist": the aim line's little and big star sparks, particle
  files (docs/particle-format.md) with their white pictures aim_star01.png and aim_star02.png beside them.

Other effects of these sheets join the lists below.
"""
import plistlib

from .art import effect_art as e
from .art import modes_art as m
from .gen_blast_effects import add_field_frames, add_pet05_frames
from .lib.files import save_png, write_bytes
from .lib.sheet import SpriteSheet


def _effect_sheet(images_dir):
    sheet = SpriteSheet()
    sheet.add_frames("bubble_explode_%02d.png", e.EXPLODE_FRAMES, e.explode_frame)
    sheet.add_frames("pomieyanwu_%02d.png", e.CLOUD_FRAMES, e.cloud_explode_frame)
    sheet.add_frames("qiubeixiru_%02d.png", e.INHALE_FRAMES, e.inhale_frame)
    sheet.add_frames("dingbuxingxing_%02d.png", m.ROOF_STAR_FRAMES, m.roof_star_frame)
    add_field_frames(sheet)
    sheet.write(images_dir, "ingame/ingame_effect.plist")


def _pet05_sheet(images_dir):
    sheet = SpriteSheet()
    # The lightning keeps its full width, so a sprite anchored at its left end starts at the field's edge.
    sheet.add_frames("manyu_shandian_%02d.png", e.LIGHTNING_FRAMES, e.lightning_frame, trim=False)
    sheet.add_frames("manyu_paopaobaozha_%02d.png", e.FLASH_FRAMES, e.flash_frame)
    add_pet05_frames(sheet)
    sheet.write(images_dir, "ingame/pets/pet05_effect.plist")


def _shooter_sheet(images_dir):
    sheet = SpriteSheet()
    for name in sorted(e.DOT_COLOURS):
        sheet.add("aim_dot_%s.png" % name, e.dot_frame(name))
    sheet.write(images_dir, "ingame/shooter.plist")


def _sparks(images_dir, rel, texture, picture, settings):
    save_png(picture, images_dir, "ingame/" + texture)
    doc = {
        "texture": texture,
        "blend": "additive",
        "positionType": "grouped",
        "duration": -1.0,
        "angle": 0.0,
        "gravity": [0.0, 0.0],
        "sourcePosition": [0.0, 0.0],
        # the aim line gives the colours of the loaded bubble; white until then
        "startColor": [1.0, 1.0, 1.0, 1.0],
        "endColor": [1.0, 1.0, 1.0, 0.0],
    }
    doc.update(settings)
    write_bytes(images_dir, rel, plistlib.dumps(doc, fmt=plistlib.FMT_XML, sort_keys=True))


def generate(images_dir):
    _effect_sheet(images_dir)
    _pet05_sheet(images_dir)
    _shooter_sheet(images_dir)
    # Both fly out along the first segment of the aim line (the effect is turned to it): small quick sparks
    # and fewer slow large stars.
    _sparks(images_dir, "ingame/aim_star01.plist", "aim_star01.png", e.spark_frame(16, 4), {
        "maxParticles": 40, "emissionRate": 40.0, "life": 0.9, "lifeVariance": 0.3,
        "angleVariance": 9.0, "speed": 230.0, "speedVariance": 80.0,
        "positionVariance": [4.0, 8.0], "startSize": 18.0, "startSizeVariance": 6.0,
        "endSize": 4.0, "endSizeVariance": 2.0, "startSpinVariance": 45.0, "endSpin": 180.0,
        "endSpinVariance": 90.0,
    })
    _sparks(images_dir, "ingame/aim_star02.plist", "aim_star02.png", e.spark_frame(32, 5), {
        "maxParticles": 14, "emissionRate": 12.0, "life": 1.1, "lifeVariance": 0.3,
        "angleVariance": 5.0, "speed": 160.0, "speedVariance": 50.0,
        "positionVariance": [3.0, 5.0], "startSize": 34.0, "startSizeVariance": 8.0,
        "endSize": 12.0, "endSizeVariance": 4.0, "startSpinVariance": 30.0, "endSpin": 90.0,
        "endSpinVariance": 60.0,
    })
