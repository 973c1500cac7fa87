"""The game modes' own pictures: the roof star that marks each roof cell and flies to the counter when its cell is
emptied ("roof_star": dingbuxingxing_01..05), and the danger line's two looks."""
import math

from ..lib import draw as d

ROOF_STAR_FRAMES = 5
ROOF_STAR_SIZE = 56
GOLD, AMBER = d.hex_rgb("#ffe066"), d.hex_rgb("#ff9f1a")


def roof_star_frame(i):
    """A golden star that twinkles: its glow swells and its points turn a little each frame."""
    t = (i - 1) / ROOF_STAR_FRAMES
    c = ROOF_STAR_SIZE / 2
    pulse = 0.5 + 0.5 * math.sin(2 * math.pi * t)

    def paint(ctx):
        d.glow(ctx, c, c, 18 + 6 * pulse, GOLD, 0.35 + 0.3 * pulse)
        d.round_star(ctx, c, c, 17, 8, 5, -math.pi / 2 + 0.12 * math.sin(2 * math.pi * t))
        ctx.set_source(d.radial(c - 4, c - 5, 1, c, c, 18, (0, d.lighter(GOLD, 0.7), 1), (0.6, GOLD, 1),
                                (1, AMBER, 1)))
        ctx.fill_preserve()
        d.set_rgba(ctx, d.darker(AMBER, 0.35), 1)
        ctx.set_line_width(1.6)
        ctx.stroke()
        # a glint that runs round the star
        a = 2 * math.pi * t
        d.glow(ctx, c + 9 * math.cos(a), c + 9 * math.sin(a), 3.5, d.WHITE, 0.8)

    return d.render(ROOF_STAR_SIZE, ROOF_STAR_SIZE, paint)


LINE_WIDTH = 640
LINE_HEIGHT = 18
LINE_BOX = (-LINE_WIDTH / 2, -LINE_HEIGHT / 2, LINE_WIDTH / 2, LINE_HEIGHT / 2)


def danger_line(danger):
    """Paints, in figure space (y up, centred), the full-width line the moving field must not reach: calm dashes
    when safe, red and white with warning signs when in danger."""
    main = d.hex_rgb("#ff3b30") if danger else d.hex_rgb("#7fe3ff")
    dash = d.WHITE if danger else d.hex_rgb("#d8f6ff")
    half_w, half_h = LINE_WIDTH / 2, LINE_HEIGHT / 2

    def paint(ctx):
        ctx.set_source(d.linear(0, -half_h, 0, half_h, (0, main, 0), (0.5, main, 0.55 if danger else 0.3),
                                (1, main, 0)))
        ctx.rectangle(-half_w, -half_h, LINE_WIDTH, LINE_HEIGHT)
        ctx.fill()
        step = 32
        for k in range(LINE_WIDTH // step):
            ctx.rectangle(-half_w + k * step + 6, -2, step - 12, 4)
            d.set_rgba(ctx, dash if k % 2 == 0 or not danger else main, 0.95 if danger else 0.7)
            ctx.fill()
        if danger:
            for x in (-half_w + 44, half_w - 44):
                _warning_sign(ctx, x, 0)

    return paint


def _warning_sign(ctx, x, y):
    ctx.new_path()
    ctx.move_to(x, y + 8)
    ctx.line_to(x + 9, y - 8)
    ctx.line_to(x - 9, y - 8)
    ctx.close_path()
    d.set_rgba(ctx, d.hex_rgb("#ffd60a"), 1)
    ctx.fill_preserve()
    d.set_rgba(ctx, d.INK, 1)
    ctx.set_line_width(1.4)
    ctx.stroke()
    ctx.rectangle(x - 1, y - 1, 2, 6)
    ctx.fill()
    d.circle(ctx, x, y - 4.5, 1.1)
    ctx.fill()
