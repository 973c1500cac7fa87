"""The dialogs' look: a glossy blue frame around a deep navy card (white text with a dark shadow reads on it),
candy-like pill buttons, a red round close button and a gold title ribbon, all in the bubbles' glossy style."""
import math

from ..lib import draw as d
from . import bubble_art

FRAME_LIGHT = d.hex_rgb("#7fd3ff")
FRAME_DEEP = d.hex_rgb("#2a6fd6")
FRAME_INK = d.hex_rgb("#123266")
CARD_TOP = d.hex_rgb("#244f92")
CARD_BOTTOM = d.hex_rgb("#16315f")
BUTTON_COLOURS = {
    "green": d.hex_rgb("#45c23f"),
    "orange": d.hex_rgb("#ffa61f"),
    "blue": d.hex_rgb("#2f8cf0"),
}
RIBBON = d.hex_rgb("#ffb52a")
RIM = 14          # the frame's width around the card
CORNER = 38


def _gloss_band(ctx, x, y, w, h, r, alpha):
    """The white window reflection over the top half of a rounded shape."""
    ctx.save()
    d.rounded_rect(ctx, x, y, w, h, r)
    ctx.clip()
    ctx.set_source(d.linear(0, y, 0, y + h * 0.5, (0, d.WHITE, alpha), (1, d.WHITE, 0)))
    d.rounded_rect(ctx, x + r * 0.4, y + 3, w - r * 0.8, h * 0.48, r * 0.8)
    ctx.fill()
    ctx.restore()


def panel(w, h, bubbles=True):
    """A dialog's background of w x h: the glossy frame, the card inside it and a few bubbles on the corners."""
    pad = 12 if bubbles else 0

    def paint(ctx):
        x, y, pw, ph = pad, pad, w - 2 * pad, h - 2 * pad
        # drop shadow
        d.rounded_rect(ctx, x + 2, y + 7, pw - 4, ph - 4, CORNER)
        d.set_rgba(ctx, d.BLACK, 0.35)
        ctx.fill()
        d.rounded_rect(ctx, x, y, pw, ph, CORNER)
        ctx.set_source(d.linear(0, y, 0, y + ph, (0, FRAME_LIGHT), (0.5, d.mix(FRAME_LIGHT, FRAME_DEEP, 0.55)),
                                (1, FRAME_DEEP)))
        ctx.fill_preserve()
        d.set_rgba(ctx, FRAME_INK)
        ctx.set_line_width(4)
        ctx.stroke()
        _gloss_band(ctx, x, y, pw, ph, CORNER, 0.55)
        cx, cy, cw, ch = x + RIM, y + RIM, pw - 2 * RIM, ph - 2 * RIM
        d.rounded_rect(ctx, cx, cy, cw, ch, CORNER - RIM * 0.6)
        ctx.set_source(d.linear(0, cy, 0, cy + ch, (0, CARD_TOP), (1, CARD_BOTTOM)))
        ctx.fill_preserve()
        d.set_rgba(ctx, FRAME_INK, 0.9)
        ctx.set_line_width(3)
        ctx.stroke()
        # inner shade along the card's top edge, as if the frame stood above it
        ctx.save()
        d.rounded_rect(ctx, cx, cy, cw, ch, CORNER - RIM * 0.6)
        ctx.clip()
        ctx.set_source(d.linear(0, cy, 0, cy + 26, (0, d.BLACK, 0.35), (1, d.BLACK, 0)))
        ctx.paint()
        # faint bubbles rising in the card
        for fx, fy, fr in ((0.12, 0.82, 16), (0.2, 0.68, 9), (0.88, 0.78, 12), (0.8, 0.9, 7), (0.93, 0.6, 5)):
            d.circle(ctx, cx + cw * fx, cy + ch * fy, fr)
            d.set_rgba(ctx, d.WHITE, 0.07)
            ctx.fill_preserve()
            d.set_rgba(ctx, d.WHITE, 0.16)
            ctx.set_line_width(1.5)
            ctx.stroke()
        ctx.restore()
        if bubbles:
            for bx, by, br, colour in ((x + 10, y + ph - 12, 20, "green"), (x + 40, y + ph + 2, 13, "orange"),
                                       (x + pw - 14, y + ph - 8, 16, "pink")):
                bubble_art.glossy_bubble(ctx, bx, by, br, bubble_art.COLOURS[colour])
    return d.render(w, h, paint)


def pill_button(w, h, colour, pressed=False):
    """A candy pill button; the pressed look is darker and sits lower."""
    base = BUTTON_COLOURS[colour]
    if pressed:
        base = d.darker(base, 0.18)

    def paint(ctx):
        sink = 4 if pressed else 0
        r = (h - 10) / 2
        d.rounded_rect(ctx, 3, 8, w - 6, h - 10, r)
        d.set_rgba(ctx, d.darker(base, 0.55))
        ctx.fill()
        top = 3 + sink
        d.rounded_rect(ctx, 3, top, w - 6, h - 14, r)
        ctx.set_source(d.linear(0, top, 0, top + h - 14, (0, d.lighter(base, 0.35)), (0.55, base),
                                (1, d.darker(base, 0.15))))
        ctx.fill_preserve()
        d.set_rgba(ctx, d.darker(base, 0.6))
        ctx.set_line_width(3)
        ctx.stroke()
        _gloss_band(ctx, 3, top, w - 6, h - 14, r, 0.6)
        d.circle(ctx, 3 + r * 0.75, top + r * 0.55, 4)
        d.set_rgba(ctx, d.WHITE, 0.8)
        ctx.fill()
    return d.render(w, h, paint)


def close_button(size, pressed=False):
    """A red glossy bubble with a white cross."""
    def paint(ctx):
        c = size / 2
        r = size / 2 - 4
        shift = 2 if pressed else 0
        d.circle(ctx, c, c + 3, r)
        d.set_rgba(ctx, d.BLACK, 0.3)
        ctx.fill()
        colour = bubble_art.COLOURS["red"]
        bubble_art.glossy_bubble(ctx, c, c + shift, r, d.darker(colour, 0.15) if pressed else colour)
        d.circle(ctx, c, c + shift, r)
        d.set_rgba(ctx, d.WHITE)
        ctx.set_line_width(3)
        ctx.stroke()
        ctx.set_line_cap(1)
        arm = r * 0.42
        for sx in (-1, 1):
            ctx.move_to(c - arm, c + shift - sx * arm)
            ctx.line_to(c + arm, c + shift + sx * arm)
        d.set_rgba(ctx, d.darker(colour, 0.5))
        ctx.set_line_width(9)
        ctx.stroke_preserve()
        d.set_rgba(ctx, d.WHITE)
        ctx.set_line_width(6)
        ctx.stroke()
    return d.render(size, size, paint)


def ribbon(w, h):
    """A gold title ribbon with folded ends."""
    def paint(ctx):
        fold = h * 0.45
        body_h = h * 0.78
        y0 = (h - body_h) / 2
        for side in (-1, 1):  # the folded tails behind the band
            x = w / 2 + side * (w / 2 - fold)
            ctx.move_to(x, y0 + 10)
            ctx.line_to(x + side * fold, y0 + 10)
            ctx.line_to(x + side * fold * 0.6, y0 + 10 + body_h * 0.5)
            ctx.line_to(x + side * fold, y0 + body_h + 10)
            ctx.line_to(x, y0 + body_h + 10)
            ctx.close_path()
            d.set_rgba(ctx, d.darker(RIBBON, 0.3))
            ctx.fill_preserve()
            d.set_rgba(ctx, d.darker(RIBBON, 0.65))
            ctx.set_line_width(3)
            ctx.stroke()
        bx, bw = fold * 0.9, w - 1.8 * fold
        ctx.move_to(bx, y0)
        ctx.curve_to(bx + bw * 0.3, y0 - 6, bx + bw * 0.7, y0 - 6, bx + bw, y0)
        ctx.line_to(bx + bw, y0 + body_h)
        ctx.curve_to(bx + bw * 0.7, y0 + body_h - 6, bx + bw * 0.3, y0 + body_h - 6, bx, y0 + body_h)
        ctx.close_path()
        ctx.set_source(d.linear(0, y0, 0, y0 + body_h, (0, d.lighter(RIBBON, 0.4)), (0.5, RIBBON),
                                (1, d.darker(RIBBON, 0.2))))
        ctx.fill_preserve()
        d.set_rgba(ctx, d.darker(RIBBON, 0.65))
        ctx.set_line_width(3)
        ctx.stroke()
    return d.render(w, h, paint)


def sparkle(size):
    """A four-pointed white twinkle for idle animations."""
    def paint(ctx):
        c = size / 2
        d.glow(ctx, c, c, c, d.WHITE, 0.5)
        ctx.move_to(c, 0)
        for i in range(1, 8):
            a = -math.pi / 2 + i * math.pi / 4
            rr = c if i % 2 == 0 else c * 0.22
            ctx.line_to(c + rr * math.cos(a), c + rr * math.sin(a))
        ctx.close_path()
        d.set_rgba(ctx, d.WHITE)
        ctx.fill()
    return d.render(size, size, paint)


def speech_bubble(w, h, tail=46):
    """The tutorial tip's speech balloon: the dialog card's navy in the frame's glossy blue, a tail at the
    bottom left pointing down at the control."""
    def paint(ctx):
        x, y, bw, bh = 10, 10, w - 20, h - 20 - tail
        r = 44

        def outline():
            d.rounded_rect(ctx, x, y, bw, bh, r)
            ctx.new_sub_path()
            ctx.move_to(x + bw * 0.24, y + bh - 2)
            ctx.line_to(x + bw * 0.2, y + bh + tail - 6)
            ctx.line_to(x + bw * 0.38, y + bh - 2)
            ctx.close_path()

        ctx.save()
        ctx.translate(0, 6)
        outline()
        d.set_rgba(ctx, d.BLACK, 0.3)
        ctx.fill()
        ctx.restore()
        outline()
        ctx.set_source(d.linear(0, y, 0, y + bh, (0, FRAME_LIGHT), (1, FRAME_DEEP)))
        ctx.fill_preserve()
        d.set_rgba(ctx, FRAME_INK)
        ctx.set_line_width(4)
        ctx.stroke()
        inset = 10
        d.rounded_rect(ctx, x + inset, y + inset, bw - 2 * inset, bh - 2 * inset, r - inset)
        ctx.set_source(d.linear(0, y, 0, y + bh, (0, CARD_TOP), (1, CARD_BOTTOM)))
        ctx.fill()
        _gloss_band(ctx, x, y, bw, bh, r, 0.35)
        bubble_art.glossy_bubble(ctx, x + bw - 26, y + 20, 15, bubble_art.COLOURS["orange"])
        bubble_art.glossy_bubble(ctx, x + bw - 50, y + 10, 9, bubble_art.COLOURS["green"])
    return d.render(w, h, paint)


def play_caption(size, again=False):
    """A language-free caption for a start button: a white play triangle, circled by a turning arrow when the
    game goes on rather than starts."""
    def paint(ctx):
        c = size / 2
        s = size * (0.24 if again else 0.34)

        def triangle():
            ctx.move_to(c - s * 0.7, c - s)
            ctx.line_to(c + s, c)
            ctx.line_to(c - s * 0.7, c + s)
            ctx.close_path()

        ctx.set_line_join(1)
        triangle()
        d.set_rgba(ctx, d.darker(BUTTON_COLOURS["green"], 0.6))
        ctx.set_line_width(7)
        ctx.stroke_preserve()
        d.set_rgba(ctx, d.WHITE)
        ctx.fill()
        if again:
            ctx.set_line_cap(1)
            r = size * 0.38
            for width, colour in ((11, d.darker(BUTTON_COLOURS["green"], 0.6)), (6, d.WHITE)):
                ctx.new_path()
                ctx.arc(c, c, r, math.radians(-60), math.radians(230))
                d.set_rgba(ctx, colour)
                ctx.set_line_width(width)
                ctx.stroke()
            ax, ay = c + r * math.cos(math.radians(-60)), c + r * math.sin(math.radians(-60))
            ctx.move_to(ax + 9, ay - 10)
            ctx.line_to(ax + 2, ay + 9)
            ctx.line_to(ax - 12, ay - 4)
            ctx.close_path()
            d.set_rgba(ctx, d.WHITE)
            ctx.fill()
    return d.render(size, size, paint)
