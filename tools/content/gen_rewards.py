"""The icons of the stages' rewards that are not props: "diamond_10.png", "diamond_20.png" and
"diamond_50.png" (one, two and three gems), 72 x 72 and centred like the prop icons."""
from .lib import draw as d
from .lib.files import save_png

SIZE = 72
GEM = d.hex_rgb("#3fc4f0")


def _gem(ctx, cx, cy, s):
    """A cut diamond s wide: a crown and a pointed pavilion with two facet lines."""
    top, girdle, tip = cy - 0.32 * s, cy - 0.08 * s, cy + 0.5 * s
    ctx.new_sub_path()
    ctx.move_to(cx - 0.3 * s, top)
    ctx.line_to(cx + 0.3 * s, top)
    ctx.line_to(cx + 0.5 * s, girdle)
    ctx.line_to(cx, tip)
    ctx.line_to(cx - 0.5 * s, girdle)
    ctx.close_path()
    d.fill_outlined(ctx, d.linear(cx - 0.5 * s, top, cx + 0.5 * s, tip, (0, d.lighter(GEM, 0.6)), (1, d.darker(GEM, 0.25))),
                    max(1.4, s * 0.05))
    ctx.move_to(cx - 0.5 * s, girdle)
    ctx.line_to(cx + 0.5 * s, girdle)
    ctx.move_to(cx - 0.12 * s, top)
    ctx.line_to(cx, tip)
    ctx.line_to(cx + 0.12 * s, top)
    d.set_rgba(ctx, d.WHITE, 0.6)
    ctx.set_line_width(max(1.0, s * 0.03))
    ctx.stroke()


def icon(gems):
    places = {1: [(36, 36, 52)], 2: [(26, 40, 38), (46, 32, 38)], 3: [(22, 44, 32), (50, 44, 32), (36, 26, 34)]}

    def paint(ctx):
        for cx, cy, s in places[gems]:
            _gem(ctx, cx, cy, s)
    return d.render(SIZE, SIZE, paint)


def generate(images_dir):
    for count, gems in ((10, 1), (20, 2), (50, 3)):
        save_png(icon(gems), images_dir, "diamond_%d.png" % count)
