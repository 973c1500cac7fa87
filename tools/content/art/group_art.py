"""Group pictures: the backdrop behind a trapped animal (_01) and the glass dome over it (_02), one per
shape: a cell (circle), a cell and the two below it (triangle), a cell and its six neighbours (hexagon)."""
import math

from ..lib import draw as d

CELL = 56.0                          # cell spacing in the artwork (58.18 pt at scale 1.039)
ROW = 50.386909 / 1.0389611          # row spacing in the artwork
DOME_R = 29.5                        # how far the dome reaches past the outer cell centres

# shape: (frame size, cell centres around the frame centre, y down); the triangle's node sits half a row
# below its top cell, so its cells are centred on the picture
SHAPES = {
    "yuanpaopao": ((64, 64), [(0.0, 0.0)]),
    "sanjiaopaopao": ((120, 112), [(0.0, -ROW / 2), (-CELL / 2, ROW / 2), (CELL / 2, ROW / 2)]),
    "liujiaopaopao": ((176, 160), [(0.0, 0.0), (CELL, 0.0), (-CELL, 0.0), (CELL / 2, ROW), (-CELL / 2, ROW),
                                   (CELL / 2, -ROW), (-CELL / 2, -ROW)]),
}


def _geometry(shape):
    (w, h), cells = SHAPES[shape]
    return w, h, [(w / 2 + x, h / 2 + y) for x, y in cells]


def base_frame(shape):
    w, h, cells = _geometry(shape)

    def paint(ctx):
        d.hull_of_circles(ctx, cells, DOME_R - 1.5)
        ctx.set_source(d.radial(w / 2, h / 2 - 0.2 * h, 0, w / 2, h / 2, max(w, h) * 0.62,
                                (0, d.hex_rgb("#f4fff6")), (0.55, d.hex_rgb("#c8f1ff")), (1, d.hex_rgb("#7fcfee"))))
        ctx.fill()
        # faint rings show how many bubbles hold the animal
        for x, y in cells:
            d.circle(ctx, x, y, 24)
            d.set_rgba(ctx, d.WHITE, 0.5)
            ctx.set_line_width(1.6)
            ctx.stroke()
        # grassy floor for the animal to sit on
        ctx.save()
        d.hull_of_circles(ctx, cells, DOME_R - 1.5)
        ctx.clip()
        top = h / 2 + 0.18 * h
        ctx.move_to(0, h)
        ctx.line_to(0, top + 6)
        steps = 12
        for i in range(steps + 1):
            x = w * i / steps
            ctx.line_to(x, top + 4 * math.sin(i * 1.7))
        ctx.line_to(w, h)
        ctx.close_path()
        ctx.set_source(d.linear(0, top - 4, 0, h, (0, d.hex_rgb("#8fe06a"), 0.85), (1, d.hex_rgb("#4fae46"), 0.85)))
        ctx.fill()
        ctx.restore()
    return d.render(w, h, paint)


def cover_frame(shape):
    w, h, cells = _geometry(shape)
    xs = [x for x, _ in cells]
    ys = [y for _, y in cells]
    left, top = min(xs) - DOME_R, min(ys) - DOME_R
    right, bottom = max(xs) + DOME_R, max(ys) + DOME_R

    def paint(ctx):
        rim = d.hex_rgb("#8fd8ff")
        d.hull_of_circles(ctx, cells, DOME_R)
        ctx.set_source(d.radial(w / 2, h / 2, 0, w / 2, h / 2, max(right - left, bottom - top) * 0.55,
                                (0, d.WHITE, 0.0), (0.72, rim, 0.12), (1, rim, 0.55)))
        ctx.fill_preserve()
        d.set_rgba(ctx, d.hex_rgb("#3a8fc8"), 0.85)
        ctx.set_line_width(1.6)
        ctx.stroke()
        d.hull_of_circles(ctx, cells, DOME_R - 2.2)
        d.set_rgba(ctx, d.WHITE, 0.55)
        ctx.set_line_width(1.4)
        ctx.stroke()
        # window reflection along the upper left, a glint and a rim light at the lower right
        ctx.save()
        d.hull_of_circles(ctx, cells, DOME_R - 3.5)
        ctx.clip()
        sw, sh = right - left, bottom - top
        d.ellipse(ctx, left + 0.3 * sw, top + 0.2 * sh, 0.26 * sw, 0.1 * sh + 6, -math.pi / 7)
        ctx.set_source(d.linear(0, top, 0, top + 0.36 * sh, (0, d.WHITE, 0.9), (1, d.WHITE, 0.08)))
        ctx.fill()
        d.circle(ctx, left + 0.12 * sw + 2, top + 0.42 * sh, 2.6)
        d.set_rgba(ctx, d.WHITE, 0.8)
        ctx.fill()
        ctx.new_path()
        cx, cy = right - 0.3 * sw, bottom - 0.3 * sh
        ctx.arc(cx, cy, min(sw, sh) * 0.16, math.radians(10), math.radians(80))
        ctx.set_line_cap(1)
        d.set_rgba(ctx, d.WHITE, 0.5)
        ctx.set_line_width(2.4)
        ctx.stroke()
        ctx.restore()
    return d.render(w, h, paint)
