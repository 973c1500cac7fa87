"""The campaign's map data, under maps/: "mapassets_version.json", the shared map sheet
"mapassets.plist" + ".png" (the stage buttons of the world maps), and for each map "1".."4" its
"mapinfo.json" (version and the names of its 20 stage buttons in the map layout) and "stages.json"
(its 20 stages, designed in stages/design.py and checked against the field's rules in stages/rules.py).

Raise a map's VERSION when its files change: the game copies a map into its writable folder only when the
shipped version is higher than the installed one."""
import json
import math

from .lib import draw as d
from .lib.files import write_text
from .lib.sheet import SpriteSheet
from .stages import design, rules

SHEET_VERSION = 1
MAP_VERSIONS = {"1": 2, "2": 2, "3": 2, "4": 2}
STAGES_PER_MAP = 20
BUTTON = 96


def button_names():
    return [{"n": "stage_%d" % (i + 1)} for i in range(STAGES_PER_MAP)]


def _paw(ctx, cx, cy, s):
    d.ellipse(ctx, cx, cy + 0.25 * s, 0.42 * s, 0.34 * s)
    for dx, dy in ((-0.42, -0.2), (-0.15, -0.45), (0.15, -0.45), (0.42, -0.2)):
        d.circle(ctx, cx + dx * s, cy + dy * s, 0.15 * s)


def _monkey(ctx, cx, cy, s, fill):
    for dx in (-0.5, 0.5):
        d.circle(ctx, cx + dx * s, cy - 0.05 * s, 0.2 * s)  # ears, behind the face
    d.fill_outlined(ctx, fill, 2.2)
    d.circle(ctx, cx, cy, 0.42 * s)
    d.fill_outlined(ctx, fill, 2.2)
    for dx in (-0.14, 0.14):
        d.circle(ctx, cx + dx * s, cy - 0.06 * s, 0.05 * s)
    d.set_rgba(ctx, d.INK)
    ctx.fill()


def _button(kind, won):
    """A round stage button: classic (star), save (paw) or wheel (monkey); grey and locked, or bright."""
    base = {"star": "#f6b73c", "paw": "#4fb6e8", "monkey": "#9b6fd8"}[kind]
    body = d.hex_rgb(base) if won else d.hex_rgb("#8c8f9c")
    c = BUTTON / 2

    def paint(ctx):
        d.circle(ctx, c, c + 3, 40)
        d.set_rgba(ctx, d.BLACK, 0.25)
        ctx.fill()
        d.circle(ctx, c, c, 40)
        d.fill_outlined(ctx, d.radial(c - 12, c - 14, 4, c, c, 42, (0, d.lighter(body, 0.45)), (1, d.darker(body, 0.2))),
                        3.0)
        d.ellipse(ctx, c - 8, c - 20, 20, 9, -0.4)
        d.set_rgba(ctx, d.WHITE, 0.35)
        ctx.fill()
        icon = d.WHITE if won else d.hex_rgb("#d9dbe3")
        if kind == "monkey":
            _monkey(ctx, c, c + 4, 34, icon)
        else:
            if kind == "star":
                d.round_star(ctx, c, c + 2, 22, 10)
            else:
                _paw(ctx, c, c + 2, 34)
            d.fill_outlined(ctx, icon, 2.2)
        if not won:  # a small padlock
            d.rounded_rect(ctx, c + 12, c + 14, 20, 16, 3)
            d.fill_outlined(ctx, d.hex_rgb("#f2c94c"), 2.0)
            ctx.new_sub_path()
            ctx.arc(c + 22, c + 14, 6, math.pi, 2 * math.pi)
            d.set_rgba(ctx, d.INK)
            ctx.set_line_width(2.4)
            ctx.stroke()
    return d.render(BUTTON, BUTTON, paint)


def map_sheet(images_dir):
    sheet = SpriteSheet()
    for kind, locked, won in (("star", "zc-ma-d1-1.png", "xing111.png"), ("paw", "zc-ma-d2-1.png", "zhua111.png"),
                              ("monkey", "zc-ma-d3-1.png", "kulou111.png")):
        sheet.add(locked, _button(kind, False))
        sheet.add(won, _button(kind, True))
    sheet.write(images_dir, "maps/mapassets.plist")


def _json(value):
    return json.dumps(value, indent=1, sort_keys=True) + "\n"


def generate(images_dir):
    campaign = design.campaign()
    if len(campaign) != len(MAP_VERSIONS):
        raise ValueError("the campaign has %d maps, not %d" % (len(campaign), len(MAP_VERSIONS)))
    for (name, version), stages in zip(sorted(MAP_VERSIONS.items()), campaign):
        if len(stages) != STAGES_PER_MAP:
            raise ValueError("map %s has %d stages" % (name, len(stages)))
        for i, stage in enumerate(stages):
            rules.check("map %s stage %d" % (name, i + 1), stage)
        write_text(images_dir, "maps/%s/stages.json" % name, _json(stages))
        write_text(images_dir, "maps/%s/mapinfo.json" % name,
                   _json({"version": version, "stageButtons": button_names()}))
    map_sheet(images_dir)
    write_text(images_dir, "maps/mapassets_version.json", _json({"version": SHEET_VERSION}))
