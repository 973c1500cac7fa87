"""The game modes' skeletal animations:

- "ingame/houzi/houzi.ExportJson": the monkey freed from the wheel, "free" (cheering on its way to the counter);
- "ingame/dangerLine/weixianxian.ExportJson" with its sheet weixianxian0.plist: the moving field's danger line,
  "anquan_2" (safe: a calm glowing line) and "weixian" (danger: red, blinking).

The roof star's frames (dingbuxingxing_01..05) join the field effects' sheet.
"""
from .art import modes_art as m
from .gen_armatures import Figure, key, monkey, swing


def freed_monkey():
    f = monkey("houzi")
    beat = [0, 6, 12, 18, 24]
    f.movement("free", 24, True, {
        "body": [key(0), key(6, dy=5, sy=1.04, sx=0.97), key(12), key(18, dy=5, sy=1.04, sx=0.97), key(24)],
        "arm_l": swing(beat, [-120, -150, -120, -150, -120]),
        "arm_r": swing(beat, [120, 150, 120, 150, 120]),
        "head": swing(beat, [0, -8, 0, 8, 0]),
        "tail": swing([0, 12, 24], [0, 25, 0]),
        "eyes": [key(0, display=1)],
    })
    return f


def danger_line():
    f = Figure("weixianxian")
    f.bone("line", "", (0, 0), 0, [("safe", m.LINE_BOX, m.danger_line(False)),
                                   ("danger", m.LINE_BOX, m.danger_line(True))])
    f.movement("anquan_2", 48, True, {
        "line": [key(0, opacity=255, display=0), key(24, opacity=150), key(48, opacity=255)],
    })
    f.movement("weixian", 12, True, {
        "line": [key(0, opacity=255, display=1, sy=1.0), key(6, opacity=90, sy=1.3), key(12, opacity=255, sy=1.0)],
    })
    return f


def generate(images_dir):
    freed_monkey().write(images_dir)
    danger_line().write(images_dir, folder="ingame/dangerLine")
