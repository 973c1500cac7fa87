"""Rectangle packing for texture atlases (skyline, bottom-left), deterministic for the same input."""


def _skyline_pack(sizes, width):
    """Places rectangles (w, h) in a strip `width` wide; returns their positions and the used height,
    or None when one is wider than the strip."""
    skyline = [(0, 0, width)]  # segments (x, y, w), left to right
    placed = [None] * len(sizes)
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    for i in order:
        w, h = sizes[i]
        if w > width:
            return None
        best = None
        for s in range(len(skyline)):
            x = skyline[s][0]
            if x + w > width:
                break
            # the rectangle rests on the highest segment it spans
            y, span, j = 0, 0, s
            while span < w:
                y = max(y, skyline[j][1])
                span += skyline[j][2]
                j += 1
            if best is None or (y + h, x) < (best[0] + h, best[1]):
                best = (y, x)
        y, x = best
        placed[i] = (x, y)
        # raise the skyline under the new rectangle
        new = []
        for sx, sy, sw in skyline:
            left, right = sx, sx + sw
            if right <= x or left >= x + w:
                new.append((sx, sy, sw))
                continue
            if left < x:
                new.append((left, sy, x - left))
            if right > x + w:
                new.append((x + w, sy, right - (x + w)))
        new.append((x, y + h, w))
        new.sort()
        merged = []
        for seg in new:
            if merged and merged[-1][1] == seg[1] and merged[-1][0] + merged[-1][2] == seg[0]:
                merged[-1] = (merged[-1][0], merged[-1][1], merged[-1][2] + seg[2])
            else:
                merged.append(seg)
        skyline = merged
    used = max((placed[i][1] + sizes[i][1] for i in range(len(sizes))), default=0)
    return placed, used


def pack(sizes, max_size=2048):
    """Packs rectangles into the smallest texture (width a power of two, height a multiple of 4) that holds
    them all. Returns (positions, (texture width, texture height))."""
    best = None
    width = 16
    while width <= max_size:
        result = _skyline_pack(sizes, width)
        if result is not None:
            placed, used = result
            height = max(4, (used + 3) // 4 * 4)
            if height <= max_size:
                key = (width * height, max(width, height), width)
                if best is None or key < best[0]:
                    best = (key, placed, (width, height))
        width *= 2
    if best is None:
        raise ValueError("pictures do not fit in a %d x %d texture" % (max_size, max_size))
    return best[1], best[2]
