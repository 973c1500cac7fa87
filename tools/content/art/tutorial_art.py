"""The pictures of the tutorial pages: a window on a small field drawn from the game's own bubble, special and
prop pictures, with what the page teaches picked out (an aim line, a beam, a danger line, the buckets...)."""
import math

from PIL import Image

from ..lib import draw as d
from ..lib.files import image_to_surface
from . import bubble_art as b
from . import card_art as ca
from . import skill_and_frames_art as sp

W, H = 520, 300
R = 21                      # a bubble's radius in the pictures
STEP = 2 * R
ROW = R * math.sqrt(3)
LETTERS = {"r": "red", "b": "blue", "g": "green", "p": "pink", "o": "orange"}
SKY_TOP = d.hex_rgb("#3a5f96")
SKY_BOTTOM = d.hex_rgb("#1b2f57")
DANGER = d.hex_rgb("#ff4a4a")
GOLD = d.hex_rgb("#ffd23a")


def _special_frames():
    return {"L": b.lineblast_frame(), "B": b.bomb_frame(), "H": b.vortex_frame(), "R": b.rainbow_frame(),
            "C": sp.cloud_frame(sp.CLOUD_FRAMES), "K": b.black_frame()}


def cell(row, col, top=26):
    """The centre of a field cell in the picture (rows from the top, odd rows shifted by half a bubble)."""
    x = (W - 9 * STEP) / 2 + R + col * STEP + (R if row % 2 else 0)
    return x, top + row * ROW


def _paste(ctx, image, cx, cy, size):
    picture = image.resize((int(size), int(size)), Image.LANCZOS)
    ctx.set_source_surface(image_to_surface(picture), cx - size / 2, cy - size / 2)
    ctx.paint()


def field(ctx, rows, top=26):
    """Bubbles by letters, one string per row: r b g p o colours, L line blast, B bomb, H black hole, R rainbow,
    C cloud, K black, A an animal card, S a roof star, "." empty."""
    specials = _special_frames()
    for row, letters in enumerate(rows):
        for col, ch in enumerate(letters):
            x, y = cell(row, col, top)
            if ch in LETTERS:
                b.glossy_bubble(ctx, x, y, R, b.COLOURS[LETTERS[ch]])
            elif ch in specials:
                _paste(ctx, specials[ch], x, y, 2 * R + 6)
            elif ch == "A":
                _paste(ctx, ca.card_bg_frame(), x, y, 2 * R + 4)
                _paste(ctx, ca.animal_frame("tuzi"), x, y, 2 * R)
            elif ch == "S":
                d.star(ctx, x, y, R * 0.95, R * 0.45)
                d.fill_outlined(ctx, GOLD, 2.5)


def launcher(ctx, x, y, colour="green", target=None):
    """The launcher's plate and loaded bubble, with a dotted aim line up to a target."""
    d.ellipse(ctx, x, y + 14, 46, 16)
    d.set_rgba(ctx, d.hex_rgb("#0d1b36"), 0.8)
    ctx.fill()
    if target:
        tx, ty = target
        n = 9
        for i in range(1, n):
            t = i / n
            d.circle(ctx, x + (tx - x) * t, y + (ty - y) * t, 4)
            d.set_rgba(ctx, d.WHITE, 0.9)
            ctx.fill()
    b.glossy_bubble(ctx, x, y, R + 2, b.COLOURS[colour])


def arrow(ctx, x0, y0, x1, y1, colour=GOLD):
    ang = math.atan2(y1 - y0, x1 - x0)
    ctx.set_line_cap(1)
    for width, c in ((10, d.darker(colour, 0.55)), (6, colour)):
        ctx.move_to(x0, y0)
        ctx.line_to(x1 - 10 * math.cos(ang), y1 - 10 * math.sin(ang))
        d.set_rgba(ctx, c)
        ctx.set_line_width(width)
        ctx.stroke()
    ctx.move_to(x1, y1)
    for side in (-1, 1):
        ctx.line_to(x1 - 20 * math.cos(ang + side * 0.5), y1 - 20 * math.sin(ang + side * 0.5))
    ctx.close_path()
    d.fill_outlined(ctx, colour, 2.5)


def burst(ctx, x, y, r=30):
    """A white star burst where bubbles pop."""
    for i in range(8):
        a = i * math.pi / 4
        ctx.move_to(x + r * 0.45 * math.cos(a), y + r * 0.45 * math.sin(a))
        ctx.line_to(x + r * math.cos(a), y + r * math.sin(a))
    d.set_rgba(ctx, d.WHITE, 0.95)
    ctx.set_line_width(4)
    ctx.set_line_cap(1)
    ctx.stroke()


def big_icon(ctx, image, x, y, size):
    d.glow(ctx, x, y, size * 0.9, d.WHITE, 0.35)
    _paste(ctx, image, x, y, size)


def window(paint):
    """The page picture: a rounded window of sky-blue play area with the given drawing inside."""
    def frame(ctx):
        d.rounded_rect(ctx, 3, 3, W - 6, H - 6, 26)
        ctx.set_source(d.linear(0, 0, 0, H, (0, SKY_TOP), (1, SKY_BOTTOM)))
        ctx.fill_preserve()
        ctx.save()
        ctx.clip()
        ctx.set_line_join(1)
        paint(ctx)
        ctx.restore()
        d.rounded_rect(ctx, 3, 3, W - 6, H - 6, 26)
        d.set_rgba(ctx, d.hex_rgb("#7fd3ff"))
        ctx.set_line_width(5)
        ctx.stroke()
    return d.render(W, H, frame)


def buckets(ctx, y):
    """The five buckets along the bottom with their score tags."""
    width = (W - 40) / 5
    for i in range(5):
        x = 20 + i * width
        d.rounded_rect(ctx, x + 4, y, width - 8, H - y + 20, 12)
        ctx.set_source(d.linear(0, y, 0, H, (0, d.hex_rgb("#ffb52a")), (1, d.hex_rgb("#c9741a"))))
        ctx.fill_preserve()
        d.set_rgba(ctx, d.INK)
        ctx.set_line_width(3)
        ctx.stroke()
        d.circle(ctx, x + width / 2, y + 26, 14)
        d.fill_outlined(ctx, d.WHITE if i % 2 else GOLD, 2)


def danger_line(ctx, y):
    ctx.set_dash([16, 10])
    ctx.move_to(0, y)
    ctx.line_to(W, y)
    d.set_rgba(ctx, DANGER)
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.set_dash([])
