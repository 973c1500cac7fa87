"""The developer levels: data/levels.json, checked against the rules the game reads it by, copied to
levels/levels.json. The file is hand-written data (comments allowed); a level the field would refuse
to place fails the build here rather than showing a broken field later."""
import json
import os

from .lib.files import write_text

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data", "levels.json")

STANDARD_WIDTH, WHEEL_WIDTH = 11, 21
CODES = {1, 3, 4, 6, 8, 9, 10, 14, 15, 17}  # level-file bubble codes in use (others read as plain bubbles)
ROUND = {0: [(-1, -1), (0, -1), (-1, 0), (1, 0), (-1, 1), (0, 1)],
         1: [(0, -1), (1, -1), (-1, 0), (1, 0), (0, 1), (1, 1)]}


def strip_comments(text):
    """The text with // and /* */ comments blanked out (strings kept), for Python's strict reader."""
    out, i, n = [], 0, len(text)
    while i < n:
        ch = text[i]
        if ch == '"':
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            out.append(text[i : j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            if j < 0:
                raise ValueError("unterminated comment")
            i = j + 2
        else:
            out.append(ch)
            i += 1
    return "".join(out)


def number(obj, key, where):
    value = obj.get(key, "0")
    if not isinstance(value, str) or not value.lstrip("-").isdigit():
        raise ValueError("%s: %r must be a string of decimal digits, not %r" % (where, key, value))
    return int(value)


def check_level(n, level):
    where = "level %d" % n
    mode = level.get("mode")
    if mode not in ("classic", "save", "wheel"):
        raise ValueError("%s: unknown mode %r" % (where, mode))
    stars = level.get("starlevel")
    if not (isinstance(stars, list) and len(stars) >= 3 and all(isinstance(s, int) for s in stars)):
        raise ValueError("%s: starlevel needs three whole numbers" % where)
    if number(level, "queue", where) < 1:
        raise ValueError("%s: no shots" % where)
    if not 1 <= number(level, "randomColors", where) <= 5:
        raise ValueError("%s: randomColors must be 1 to 5" % where)
    if number(level, "moving", where) not in (0, 1):
        raise ValueError("%s: moving must be \"0\" or \"1\"" % where)
    if mode == "wheel" and number(level, "moving", where):
        raise ValueError("%s: the wheel never moves" % where)
    number(level, "moveSpeed", where)
    graph, groups = level.get("graph", []), level.get("groups", [])
    if mode == "wheel":
        pivot = level.get("graphPivot", {})
        pivot = (number(pivot, "x", where) + 5, number(pivot, "y", where) + 4)
        dx, dy, width = 5, 4, lambda row: WHEEL_WIDTH
    else:
        top = min([len(graph)] + [number(o, "y", where) for o in graph])
        pivot, dx, dy, width = None, 0, -top, lambda row: STANDARD_WIDTH - (row & 1)
    cells = {}
    for o in graph:
        code = number(o, "type", where)
        if code not in CODES:
            raise ValueError("%s: bubble code %d" % (where, code))
        if number(o, "color", where) < 0:
            raise ValueError("%s: negative colour index" % where)
        cell = (number(o, "x", where) + dx, number(o, "y", where) + dy)
        if not (cell[1] >= 0 and 0 <= cell[0] < width(cell[1])):
            raise ValueError("%s: cell %s lies outside the field" % (where, cell))
        if cell in cells:
            raise ValueError("%s: two bubbles in cell %s" % (where, cell))
        cells[cell] = code
    if pivot is not None and cells.get(pivot) != 4:
        raise ValueError("%s: no monkey (code 4) at the pivot %s" % (where, pivot))
    if mode == "wheel" and groups:
        raise ValueError("%s: the wheel places no groups" % where)
    for g in groups:
        column, row = number(g, "x", where) + dx, number(g, "y", where) + dy
        shape = number(g, "type", where)
        covered = [(column, row)] + [(column + c, row + r) for c, r in
                                     {1: ROUND[row & 1][4:6], 2: ROUND[row & 1]}.get(shape, [])]
        if any(cells.get(cell) != 3 for cell in covered):
            raise ValueError("%s: the group at %s must cover save bubbles (code 3) only" % (where, (column, row)))


def check(text):
    doc = json.loads(strip_comments(text))
    levels = doc.get("levels")
    if not isinstance(levels, list) or not levels:
        raise ValueError("no levels")
    for n, element in enumerate(levels, 1):
        if not isinstance(element.get("level"), dict):
            raise ValueError("level %d: no \"level\" object" % n)
        check_level(n, element["level"])
    modes = {element["level"]["mode"] for element in levels}
    if modes != {"classic", "save", "wheel"}:
        raise ValueError("every mode needs levels; found %s" % sorted(modes))


def generate(out_images_dir):
    with open(DATA, encoding="utf-8") as f:
        text = f.read()
    check(text)
    write_text(out_images_dir, "levels/levels.json", text)
