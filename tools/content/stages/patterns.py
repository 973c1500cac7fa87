"""Builders of stage fields: coloured clusters in a shape, specials sprinkled in, animals under their
save bubbles, the wheel's disc around its monkey. Everything draws from the stage's own seeded generator."""
import random

from . import rules
from .rules import ROUND

# Colour codes in the order a stage takes them: three colours are 12, 13, 14, and so on.
COLOUR_ORDER = (12, 13, 14, 10, 11)
WHEEL_PIVOT = (5, 4)  # the monkey's cell in a wheel stage's grid


def width(row):
    return rules.STANDARD_WIDTH - (row & 1)


def hex_distance(a, b):
    def cube(cell):
        c, r = cell
        x = c - (r - (r & 1)) // 2
        return x, r, -x - r
    (ax, ay, az), (bx, by, bz) = cube(a), cube(b)
    return max(abs(ax - bx), abs(ay - by), abs(az - bz))


class Field:
    """One stage's cells ({(column, row): code}) and animals, in stage-grid coordinates."""

    def __init__(self, seed, colours):
        self.rng = random.Random(seed)
        self.codes = list(COLOUR_ORDER[:colours])
        self.cells = {}
        self.animals = []

    # ---- colours ----
    def cluster_with(self, cell, code):
        """The size of the one-colour cluster that code at cell would join (the cell included)."""
        seen, todo = {cell}, [cell]
        while todo:
            for n in rules.neighbours(*todo.pop()):
                if n not in seen and self.cells.get(n) == code:
                    seen.add(n)
                    todo.append(n)
        return len(seen)

    def colour_for(self, cell, cohesion, cluster=3):
        """A neighbour's colour with probability cohesion (clusters grow), else any colour of the stage; never
        one that would make a cluster above `cluster` bubbles while another colour avoids it."""
        fits = [k for k in self.codes if self.cluster_with(cell, k) <= cluster]
        if not fits:
            return min(self.codes, key=lambda k: (self.cluster_with(cell, k), k))
        near = [self.cells[n] for n in rules.neighbours(*cell) if self.cells.get(n) in fits]
        if near and self.rng.random() < cohesion:
            return self.rng.choice(near)
        return self.rng.choice(fits)

    def paint(self, cells, cohesion, cluster=3):
        for cell in cells:
            self.cells[cell] = self.colour_for(cell, cohesion, cluster)

    def roof(self, run=(2, 3)):
        """Row 0 full, in runs of one colour two or three long, neighbouring runs differing."""
        c, last = 0, None
        while c < width(0):
            code = self.rng.choice([k for k in self.codes if k != last])
            for _ in range(self.rng.randint(*run)):
                if c < width(0):
                    self.cells[(c, 0)] = code
                    c += 1
            last = code

    # ---- shapes below the roof (rows 1 .. rows - 1) ----
    def body(self, shape, rows, cohesion, cluster):
        cells = []
        for r in range(1, rows):
            for c in range(width(r)):
                if shape == "full":
                    keep = True
                elif shape == "pyramid":  # narrows downwards
                    keep = r // 2 <= c < width(r) - r // 2
                elif shape == "bowl":  # the sides hang lower than the middle
                    keep = c < 3 + (rows - r) // 2 or c >= width(r) - 3 - (rows - r) // 2 or r < rows // 2
                elif shape == "pillars":  # hanging columns two apart
                    keep = c % 3 == 1
                elif shape == "holes":
                    keep = r < 2 or self.rng.random() > 0.22
                elif shape == "wave":
                    keep = (c + r // 2) % 5 != 4
                else:
                    raise ValueError("shape %r" % shape)
                if keep:
                    cells.append((c, r))
        self.paint(cells, cohesion, cluster)

    # ---- specials ----
    def plain_cells(self, rows=None):
        found = [cell for cell, code in sorted(self.cells.items()) if code in self.codes]
        if rows is not None:
            found = [cell for cell in found if cell[1] in rows]
        return found

    def sprinkle(self, code, count, rows=None):
        """Turns count plain cells (in those rows) into code; code may be a callable giving the code."""
        spots = self.plain_cells(rows)
        self.rng.shuffle(spots)
        for cell in spots[:count]:
            self.cells[cell] = code() if callable(code) else code

    def lowest_rows(self, n):
        bottom = max(r for _, r in self.cells)
        return range(max(1, bottom - n + 1), bottom + 1)

    # ---- animals ----
    def animal(self, shape, column, row):
        """An animal of a group shape (0 circle, 1 triangle, 2 hexagon) with its save bubbles."""
        a = {"x": column, "y": row, "type": shape}
        cells = rules.group_cells(a)
        first, rest = {0: (400, 400), 1: (500, 501), 2: (600, 601)}[shape]
        for i, cell in enumerate(cells):
            self.cells[cell] = first if i == 0 else rest
        self.animals.append(a)

    def hang_animals(self, shapes, row):
        """Animals spread across the field with their top at row, each hanging from the roof by a stem of
        plain bubbles in its column."""
        span = width(0) / len(shapes)
        for i, shape in enumerate(shapes):
            centre = row + 1 if shape == 2 else row
            column = int(span * i + span / 2)
            # move inwards until every cell of the group lies on the field
            while not all(0 <= c < width(r) for c, r in rules.group_cells({"x": column, "y": centre, "type": shape})):
                column += 1 if column < width(0) // 2 else -1
            for r in range(1, row):
                self.cells.setdefault((column, r), self.colour_for((column, r), 0.9))
            self.animal(shape, column, centre)

    # ---- the wheel ----
    def disc(self, radius, cohesion, cluster):
        """Cells within radius of the monkey that stay on the turning wheel, and the monkey itself."""
        pc, pr = WHEEL_PIVOT
        cells = []
        for dr in range(-4, 5):
            lo, hi = rules.WHEEL_KEEP[dr + 4]
            for dc in range(lo, hi + 1):
                cell = (pc + dc, pr + dr)
                # the grid's rows and the wheel's rows share their parity, so distances agree
                if 0 < hex_distance(cell, WHEEL_PIVOT) <= radius:
                    cells.append(cell)
        self.paint(cells, cohesion, cluster)
        self.cells[WHEEL_PIVOT] = rules.PIVOT

    # ---- tidying ----
    def prune(self, wheel=False):
        """Drops cells that hang from nothing (the holes and stems can leave some)."""
        anchors = [WHEEL_PIVOT] if wheel else [cell for cell in self.cells if cell[1] == 0]
        reached, todo = set(anchors), list(anchors)
        while todo:
            for n in rules.neighbours(*todo.pop()):
                if n in self.cells and n not in reached:
                    reached.add(n)
                    todo.append(n)
        saved = {cell for a in self.animals for cell in rules.group_cells(a)}
        for cell in list(self.cells):
            if cell not in reached and cell not in saved:
                del self.cells[cell]

    def grids(self):
        rows = max(r for _, r in self.cells) + 1
        out = []
        for r in range(rows):
            last = max([c for c, rr in self.cells if rr == r], default=-1)
            out.append([{"t": self.cells[(c, r)]} if (c, r) in self.cells else None for c in range(last + 1)])
        return out

    def used_codes(self):
        return sorted({code for code in self.cells.values() if code in rules.COLOUR_CODES})
