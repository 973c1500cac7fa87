"""What each tutorial page shows: mode -> the painting of its picture (art/tutorial_art.py). The pages' titles
and texts are the language keys "tut_title_<mode>" and "tut_text_<mode>" of data/texts.json."""
import math

from . import gen_props
from .art import bubble_art as b
from .art import card_art as ca
from .art import tutorial_art as t
from .lib import draw as d

LAUNCH = (t.W / 2, t.H - 40)


def aim_and_fire(ctx):
    t.field(ctx, ["bbrrooppg", "brroogpp", "gg.bbo.pp", "g..b....", "........."])
    target = t.cell(2, 2)
    t.launcher(ctx, *LAUNCH, "green", target)
    t.burst(ctx, *t.cell(3, 0))
    t.burst(ctx, *t.cell(2, 1), 24)


def bonus_buckets(ctx):
    t.field(ctx, ["oobbggrr", "obbg.rr"])
    for x, y, colour in ((140, 120, "red"), (250, 160, "blue"), (350, 110, "orange"), (300, 210, "green")):
        b.glossy_bubble(ctx, x, y, t.R, b.COLOURS[colour])
        t.arrow(ctx, x + 28, y - 10, x + 28, y + 30)
    t.buckets(ctx, 236)


def line_blast(ctx):
    t.field(ctx, ["ggbbrrppo", "bbrrLoop", "ppoorrgg", "o.g.b..."])
    _, y = t.cell(1, 0)
    ctx.rectangle(0, y - 10, t.W, 20)
    ctx.set_source(d.linear(0, y - 10, 0, y + 10, (0, d.WHITE, 0), (0.5, d.WHITE, 0.85), (1, d.WHITE, 0)))
    ctx.fill()
    t.launcher(ctx, *LAUNCH, "orange", t.cell(2, 4))


def bomb(ctx):
    t.field(ctx, ["rrggbbpo", "oopBbbg", "ggrrppoo", "b..o...."])
    x, y = t.cell(1, 3)
    for r, a in ((70, 0.25), (50, 0.45)):
        d.circle(ctx, x, y, r)
        d.set_rgba(ctx, d.hex_rgb("#ffcf4a"), a)
        ctx.fill()
    t.burst(ctx, x, y, 64)
    t.launcher(ctx, *LAUNCH, "pink", t.cell(2, 3))


def danger(ctx):
    t.field(ctx, ["bbggrroo", "ggrroopp", "ppbbggrr", "oogg.bb"], top=50)
    for x in (90, 260, 430):
        t.arrow(ctx, x, 14, x, 44)
    t.danger_line(ctx, 232)
    t.launcher(ctx, *LAUNCH, "blue")


def fireball(ctx):
    t.field(ctx, ["rrggbbpp", "ggoo.rrb", "pp..oobb", "o......."])
    ctx.set_line_cap(1)
    for width, alpha in ((40, 0.25), (22, 0.5)):
        ctx.move_to(t.W / 2 - 10, t.H - 70)
        ctx.line_to(t.W / 2 - 40, 30)
        d.set_rgba(ctx, d.hex_rgb("#ff8a1f"), alpha)
        ctx.set_line_width(width)
        ctx.stroke()
    t.big_icon(ctx, gen_props.fireball_icon(), t.W / 2 - 22, 120, 80)
    t.launcher(ctx, *LAUNCH, "red")


def save_animals(ctx):
    t.field(ctx, ["ggAAbbpp", "gbbAbbp", "rrbbooAA", "o.gp.bA"])
    t.launcher(ctx, *LAUNCH, "blue", t.cell(1, 3))


def black_hole(ctx):
    t.field(ctx, ["ppggbbrr", "gg.Hbbo", "oobb..rr", "b......."])
    t.launcher(ctx, *LAUNCH, "orange", t.cell(1, 3))


def wheel(ctx):
    cx, cy = t.W / 2, 120
    for i in range(12):
        a = i * math.pi / 6
        b.glossy_bubble(ctx, cx + 82 * math.cos(a), cy + 82 * math.sin(a), t.R,
                        b.COLOURS[b.COLOUR_ORDER[i % 5]])
    for i in range(6):
        a = i * math.pi / 3 + 0.5
        b.glossy_bubble(ctx, cx + 44 * math.cos(a), cy + 44 * math.sin(a), t.R,
                        b.COLOURS[b.COLOUR_ORDER[(i + 2) % 5]])
    d.circle(ctx, cx, cy, 26)
    d.fill_outlined(ctx, d.hex_rgb("#fff3c8"), 3)
    ca.draw_animal(ctx, "houzi", cx, cy, 44)
    t.arrow(ctx, cx + 120, cy - 60, cx + 140, cy + 10)
    t.launcher(ctx, *LAUNCH, "pink", (cx + 30, cy + 100))


def clouds(ctx):
    t.field(ctx, ["bbCCggrr", "oCCbbgp", "ppooCCbb", "g..r...."])
    t.launcher(ctx, *LAUNCH, "blue", t.cell(1, 3))


def energy_tank(ctx):
    t.field(ctx, ["rrggbbpp", "ggoorrb", "pp......"])
    x, y = t.W / 2, 160
    t.big_icon(ctx, gen_props.tank_icon(), x - 90, y, 96)
    t.arrow(ctx, x - 30, y, x + 40, y)
    d.circle(ctx, x + 100, y, 48)
    d.set_rgba(ctx, d.hex_rgb("#0d1b36"))
    ctx.fill()
    ctx.move_to(x + 100, y)
    ctx.arc(x + 100, y, 44, -math.pi / 2, math.pi * 1.5)
    ctx.close_path()
    ctx.set_source(d.radial(x + 100, y, 0, x + 100, y, 44, (0, d.hex_rgb("#fff07a")), (1, d.hex_rgb("#ff9f1a"))))
    ctx.fill()


def swap(ctx):
    t.field(ctx, ["bbggrroo", "ggrroop"])
    x, y = LAUNCH
    y -= 30
    b.glossy_bubble(ctx, x - 40, y, t.R + 4, b.COLOURS["green"])
    b.glossy_bubble(ctx, x + 50, y + 10, t.R - 4, b.COLOURS["red"])
    for start, end in ((math.radians(200), math.radians(340)), (math.radians(20), math.radians(160))):
        ctx.new_path()
        ctx.arc(x + 5, y, 70, start, end)
        d.set_rgba(ctx, t.GOLD)
        ctx.set_line_width(7)
        ctx.set_line_cap(1)
        ctx.stroke()


def goal(ctx):
    t.field(ctx, ["S.S.S.SS", "bbggrro", "ggrroopp"], top=60)
    d.rounded_rect(ctx, t.W - 150, 10, 130, 40, 18)
    d.fill_outlined(ctx, d.hex_rgb("#0d1b36"), 3)
    d.star(ctx, t.W - 125, 30, 14, 6)
    d.fill_outlined(ctx, t.GOLD, 2)
    font = d.OutlineFont.get(d.COMFORTAA_BOLD)
    font.text_path(ctx, "3/7", 26, t.W - 104, 40)
    d.set_rgba(ctx, d.WHITE)
    ctx.fill()
    t.arrow(ctx, t.W / 2, 40, t.W - 160, 30)
    t.launcher(ctx, *LAUNCH, "green", t.cell(0, 1, 60))


def rainbow(ctx):
    t.field(ctx, ["ppggbbrr", "ggoorrb", "oobb.ggp", "b......."])
    t.big_icon(ctx, gen_props.rainbow_icon(), t.W / 2 + 120, 190, 90)
    t.launcher(ctx, *LAUNCH, "blue", t.cell(2, 4))


def roof_stars(ctx):
    t.field(ctx, ["SS.SS.SS", "bbggrro", "ggrroopp", "o..b...."])
    t.arrow(ctx, 120, 150, 80, 60)
    t.launcher(ctx, *LAUNCH, "orange", t.cell(1, 2))


PAGES = {1: aim_and_fire, 2: bonus_buckets, 3: line_blast, 4: bomb, 5: danger, 6: fireball, 7: save_animals,
         8: black_hole, 9: wheel, 10: clouds, 11: energy_tank, 12: swap, 13: goal, 14: rainbow, 15: roof_stars}
