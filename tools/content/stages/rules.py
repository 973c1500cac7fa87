"""The field's rules for a stage of "stages.json", checked before the file is written: a stage the field
would place wrongly (a cell outside its row, an animal without its save bubbles, a wheel without its monkey,
a bubble hanging from nothing) fails the build here instead of playing badly later."""
from ..gen_levels import ROUND, STANDARD_WIDTH, WHEEL_WIDTH

CLASSIC, SAVE, WHEEL, MOVING_CLASSIC, MOVING_SAVE = range(5)
COLOUR_CODES = (10, 11, 12, 13, 14)
CLOUD_CODES = (110, 111, 112, 113, 114, 115, 116)
SAVE_CODES = (400, 500, 501, 600, 601)
CARD_CODES = (700, 701, 702, 703, 704)
BLACK, RANDOM, FROBBLE, PIVOT, BOMB, LINEBLAST, BLACKHOLE = 15, 16, 300, 301, 302, 303, 304
CODES = set(COLOUR_CODES + CLOUD_CODES + SAVE_CODES + CARD_CODES) | {
    BLACK, RANDOM, FROBBLE, PIVOT, BOMB, LINEBLAST, BLACKHOLE}
# Where the stage grid sits on the wheel's 21-wide field, and the wheel's keep table: per row from pivot
# row - 4 to + 4, the columns (relative to the pivot) that stay on the turning wheel.
WHEEL_OFFSET = (5, 6)
WHEEL_KEEP = ((-2, 2), (-3, 2), (-3, 3), (-4, 3), (-4, 4), (-4, 3), (-3, 3), (-3, 2), (-2, 2))
GROUP_CELLS = {0: (), 1: (4, 5), 2: (0, 1, 2, 3, 4, 5)}  # neighbour slots a group covers beside its own cell


def neighbours(column, row):
    return [(column + dc, row + dr) for dc, dr in ROUND[row & 1]]


def group_cells(animal):
    column, row, shape = animal["x"], animal["y"], animal["type"]
    slots = ROUND[row & 1]
    return [(column, row)] + [(column + slots[i][0], row + slots[i][1]) for i in GROUP_CELLS.get(shape, ())]


def cells_of(stage):
    """{(column, row): code} of the stage's field (wheel stages moved onto the wheel)."""
    dx, dy = WHEEL_OFFSET if stage["gt"] == WHEEL else (0, 0)
    cells = {}
    for r, row in enumerate(stage["grids"]):
        for c, cell in enumerate(row):
            if cell:
                cells[(c + dx, r + dy)] = cell["t"]
    return cells


def check(where, stage):
    """Raises ValueError with a plain reason when the stage breaks a rule of the field."""
    def fail(reason):
        raise ValueError("%s: %s" % (where, reason))

    gt = stage["gt"]
    if gt not in range(5):
        fail("game type %r" % gt)
    if stage["bc"] < 1:
        fail("no shots")
    if not 0 < stage["s1"] < stage["s2"] < stage["s3"]:
        fail("star scores %s must rise" % [stage["s1"], stage["s2"], stage["s3"]])
    if gt in (MOVING_CLASSIC, MOVING_SAVE) and stage.get("moveSpeed", 0) < 1:
        fail("a moving field needs a speed")
    uc = stage.get("uc", [])
    if len(set(uc)) != len(uc) or any(code not in COLOUR_CODES for code in uc):
        fail("colour list %s" % uc)
    if not len(uc) <= stage.get("rc", 0) <= 5:
        fail("required colours %r" % stage.get("rc"))
    cells = cells_of(stage)
    wheel = gt == WHEEL
    for (c, r), code in cells.items():
        if code not in CODES:
            fail("cell code %d" % code)
        width = WHEEL_WIDTH if wheel else STANDARD_WIDTH - (r & 1)
        if not (0 <= c < width and 0 <= r < (WHEEL_WIDTH if wheel else 10 ** 6)):
            fail("cell %s lies outside the field" % ((c, r),))
        if code in COLOUR_CODES and code not in uc:
            fail("colour code %d is not in the colour list" % code)
    pivots = [cell for cell, code in cells.items() if code == PIVOT]
    if wheel:
        if len(pivots) != 1:
            fail("a wheel needs one monkey (code 301), found %d" % len(pivots))
        pc, pr = pivots[0]
        if pr < 4:
            fail("the monkey must sit at least four rows down")
        for c, r in cells:
            keep = WHEEL_KEEP[r - pr + 4] if -4 <= r - pr <= 4 else None
            if keep is None or not keep[0] <= c - pc <= keep[1]:
                fail("cell %s falls off the wheel at once" % ((c, r),))
        if stage["animals"] or any(code in SAVE_CODES for code in cells.values()):
            fail("the wheel places no animals")
        anchors = pivots
    else:
        if pivots:
            fail("a monkey outside a wheel")
        anchors = [cell for cell in cells if cell[1] == 0]
    covered = {}
    for animal in stage["animals"]:
        for cell in group_cells(animal):
            if cells.get(cell) not in SAVE_CODES:
                fail("the animal at %s must sit on save bubbles only" % ((animal["x"], animal["y"]),))
            if cell in covered:
                fail("two animals share cell %s" % (cell,))
            covered[cell] = animal
    if any(code in SAVE_CODES and cell not in covered for cell, code in cells.items()):
        fail("a save bubble without its animal")
    if gt in (SAVE, MOVING_SAVE) and not stage["animals"]:
        fail("nothing to save")
    if gt in (CLASSIC, MOVING_CLASSIC) and sum(1 for c, r in cells if r == 0) < 6:
        fail("the roof needs six bubbles to clear")
    reached, todo = set(anchors), list(anchors)
    while todo:
        for n in neighbours(*todo.pop()):
            if n in cells and n not in reached:
                reached.add(n)
                todo.append(n)
    loose = sorted(set(cells) - reached)
    if loose:
        fail("cells %s hang from nothing" % loose[:4])
