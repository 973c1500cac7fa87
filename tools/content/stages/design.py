"""The campaign: four maps of twenty stages. Each game type and each special comes in on a stage of its
own (the stages the tutorial pages and the launcher's first-stage hooks belong to), then returns mixed
with what came before; difficulty (colours, depth, cluster size, shots to spare, speed) rises within a map
and from map to map, with an easier stage now and then.

A stage is a row of the table below: game type, colours, rows, shape, cohesion (how strongly colours
cluster), cluster (the largest one-colour group it is built with) and extras: clouds, black, holes (blackholes), frobbles, blasts (line blasts), bombs, cards,
animals (group shapes: 0 circle, 1 triangle, 2 hexagon), radius (wheel), speed (frames per bubble
diameter of a moving field), spare (shots given beyond what the bot needs, as a factor)."""
import json
import os

from . import rules
from .patterns import Field

# What tools/tune_stages.py measured: {"map": {"stage": {"needed": shots, "stars": [s1, s2, s3]}}}, both from 1.
TUNING = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "data", "stage_tuning.json")

C, S, W, MC, MS = rules.CLASSIC, rules.SAVE, rules.WHEEL, rules.MOVING_CLASSIC, rules.MOVING_SAVE


def st(gt, colours, rows, shape="full", cohesion=0.6, cluster=3, **extras):
    return dict(gt=gt, colours=colours, rows=rows, shape=shape, cohesion=cohesion, cluster=cluster, **extras)


MAPS = [
    # Map 1: the basics, one new thing per stage.
    [
        st(C, 3, 3, cohesion=0.8, cluster=4, spare=1.6),                       # 1 first shots (the launcher's tutorial)
        st(C, 3, 4, cohesion=0.75, cluster=4, spare=1.6),                      # 2 swapping bubbles
        st(C, 3, 5, "bowl", cohesion=0.75, cluster=4, spare=1.5),              # 3 bank shots off the walls
        st(C, 3, 5, cohesion=0.7, clouds=4, cluster=4, spare=1.5),             # 4 clouds
        st(MC, 3, 5, cohesion=0.75, speed=420, cluster=4, spare=1.5),          # 5 the moving field
        st(C, 3, 6, "pillars", cohesion=0.8, cluster=4, spare=1.5),            # 6 the fireball
        st(S, 3, 3, cohesion=0.75, animals=[0, 0], spare=1.6),      # 7 saving animals
        st(C, 4, 5, cohesion=0.7, spare=1.4),                       # 8 a fourth colour
        st(S, 3, 4, cohesion=0.7, animals=[0, 0, 0], clouds=3, spare=1.4),
        st(C, 3, 4, cohesion=0.8, cluster=4, spare=1.6),                       # 10 breather
        st(MC, 4, 6, cohesion=0.7, speed=380, spare=1.4),
        st(S, 4, 4, cohesion=0.7, animals=[1, 1], spare=1.4),       # 12 triangle groups
        st(C, 4, 6, "holes", cohesion=0.65, black=4, spare=1.35),   # 13 black bubbles
        st(S, 4, 5, cohesion=0.65, animals=[0, 1, 0], spare=1.35),
        st(C, 3, 5, "wave", cohesion=0.8, clouds=3, cluster=4, spare=1.6),     # 15 breather
        st(MC, 4, 6, cohesion=0.65, speed=360, clouds=4, spare=1.35),
        st(W, 3, 0, cohesion=0.5, radius=2, spare=1.6),             # 17 the wheel
        st(C, 4, 7, "pyramid", cohesion=0.6, spare=1.3),
        st(W, 3, 0, cohesion=0.7, radius=3, spare=1.5),
        st(S, 4, 5, cohesion=0.65, animals=[2], spare=1.35),        # 20 hexagon groups
    ],
    # Map 2: moving animals, cards, five colours, blackholes.
    [
        st(MS, 3, 4, cohesion=0.75, animals=[0, 0], speed=400, spare=1.5),   # 1 animals on a moving field
        st(C, 4, 6, cohesion=0.65, spare=1.3),
        st(S, 4, 5, cohesion=0.65, animals=[2, 0], spare=1.3),
        st(W, 4, 0, cohesion=0.7, radius=3, spare=1.4),
        st(C, 3, 5, "wave", cohesion=0.8, cluster=4, spare=1.5),                         # 5 breather
        st(C, 4, 6, cohesion=0.65, cards=3, spare=1.3),                       # 6 cards
        st(MC, 4, 6, cohesion=0.65, speed=340, spare=1.3),
        st(S, 4, 5, cohesion=0.6, animals=[1, 1, 0], cards=2, spare=1.3),
        st(W, 4, 0, cohesion=0.65, radius=3, clouds=3, spare=1.35),
        st(MS, 3, 5, cohesion=0.75, animals=[0, 1], speed=380, cluster=4, spare=1.5),   # 10 breather
        st(C, 5, 5, cohesion=0.7, spare=1.35),                                # 11 five colours
        st(C, 4, 6, cohesion=0.65, holes=2, spare=1.3),                       # 12 blackholes
        st(S, 4, 5, cohesion=0.6, animals=[0, 2], holes=2, spare=1.3),
        st(MC, 4, 7, cohesion=0.6, speed=320, holes=2, spare=1.3),
        st(W, 3, 0, cohesion=0.75, radius=3, cluster=4, spare=1.5),                      # 15 breather
        st(S, 4, 6, cohesion=0.6, animals=[0, 1, 2], spare=1.3),
        st(C, 5, 6, "holes", cohesion=0.65, clouds=4, spare=1.3),
        st(MS, 4, 5, cohesion=0.6, animals=[1, 1], speed=340, spare=1.3),
        st(W, 4, 0, cohesion=0.6, radius=3, holes=1, spare=1.3),
        st(C, 5, 7, "pyramid", cohesion=0.6, black=4, clouds=3, spare=1.25),
    ],
    # Map 3: frobbles and line blasts.
    [
        st(C, 4, 6, cohesion=0.65, frobbles=1, spare=1.35),                   # 1 frobbles
        st(S, 4, 5, cohesion=0.6, animals=[0, 0, 1], frobbles=1, spare=1.3),
        st(W, 4, 0, cohesion=0.6, radius=3, spare=1.3),
        st(MC, 4, 7, cohesion=0.6, speed=300, spare=1.3),
        st(C, 3, 6, "wave", cohesion=0.75, cluster=4, spare=1.5),                        # 5 breather
        st(S, 5, 5, cohesion=0.65, animals=[2, 0], spare=1.3),
        st(C, 4, 7, cohesion=0.6, cards=3, frobbles=1, spare=1.25),
        st(MS, 4, 6, cohesion=0.6, animals=[1, 0, 1], speed=320, spare=1.3),
        st(W, 5, 0, cohesion=0.65, radius=3, spare=1.3),
        st(S, 3, 5, cohesion=0.75, animals=[0, 2], cluster=4, spare=1.5),                # 10 breather
        st(C, 4, 7, cohesion=0.6, blasts=2, spare=1.3),                       # 11 line blasts
        st(S, 4, 6, cohesion=0.6, animals=[1, 2], blasts=2, spare=1.25),
        st(MC, 5, 7, cohesion=0.6, speed=300, blasts=2, spare=1.25),
        st(W, 4, 0, cohesion=0.6, radius=4, holes=1, spare=1.3),
        st(C, 4, 6, "wave", cohesion=0.7, blasts=2, cluster=4, spare=1.45),              # 15 breather
        st(S, 5, 6, cohesion=0.6, animals=[2, 2], cluster=2, spare=1.25),
        st(MS, 4, 6, cohesion=0.6, animals=[0, 1, 0], clouds=4, speed=300, cluster=2, spare=1.25),
        st(C, 5, 7, "holes", cohesion=0.6, frobbles=2, cluster=2, spare=1.25),
        st(W, 5, 0, cohesion=0.6, radius=3, clouds=3, cluster=2, spare=1.25),
        st(S, 5, 6, cohesion=0.55, animals=[0, 1, 2], holes=2, cluster=2, spare=1.2),
    ],
    # Map 4: bombs, then everything together.
    [
        st(C, 4, 7, cohesion=0.6, bombs=2, spare=1.3),                        # 1 bombs
        st(S, 4, 6, cohesion=0.6, animals=[0, 2], bombs=2, spare=1.3),
        st(W, 4, 0, cohesion=0.6, radius=4, bombs=1, spare=1.3),
        st(MC, 5, 7, cohesion=0.6, speed=280, spare=1.25),
        st(C, 4, 6, "wave", cohesion=0.7, cluster=4, spare=1.45),                        # 5 breather
        st(S, 5, 6, cohesion=0.6, animals=[1, 1, 1], cards=3, spare=1.25),
        st(C, 5, 7, cohesion=0.6, frobbles=1, bombs=2, spare=1.25),
        st(MS, 5, 6, cohesion=0.6, animals=[0, 2], speed=300, spare=1.25),
        st(W, 5, 0, cohesion=0.6, radius=4, clouds=3, spare=1.25),
        st(S, 4, 5, cohesion=0.7, animals=[0, 1], cluster=4, spare=1.45),                # 10 breather
        st(C, 5, 8, cohesion=0.6, blasts=2, holes=2, cluster=2, spare=1.2),
        st(MC, 5, 7, cohesion=0.6, speed=260, black=3, cluster=2, spare=1.2),
        st(S, 5, 6, cohesion=0.55, animals=[2, 1, 1], cluster=2, spare=1.2),
        st(W, 5, 0, cohesion=0.55, radius=4, holes=1, cluster=2, spare=1.2),
        st(C, 4, 6, "pyramid", cohesion=0.7, bombs=1, cluster=4, spare=1.4),             # 15 breather
        st(MS, 5, 6, cohesion=0.55, animals=[1, 0, 1], speed=280, cluster=2, spare=1.2),
        st(C, 5, 8, "holes", cohesion=0.55, clouds=3, black=3, frobbles=1, blasts=1, bombs=1, cluster=2, spare=1.2),
        st(W, 5, 0, cohesion=0.55, radius=4, clouds=4, bombs=1, cluster=2, spare=1.2),
        st(S, 5, 7, cohesion=0.55, animals=[0, 1, 2], holes=1, frobbles=1, cards=2, cluster=2, spare=1.2),
        st(MC, 5, 8, cohesion=0.55, speed=260, clouds=3, blasts=2, bombs=1, cluster=2, spare=1.2),  # 20 the finale
    ],
]


MIN_SHOTS = 12


def _round(x, step=100):
    return max(step, int(round(x / step)) * step)


def measured():
    if not os.path.exists(TUNING):
        return {}
    with open(TUNING, encoding="utf-8") as f:
        return json.load(f)


def build(map_index, stage_index, plan, tuning):
    """The stage object of stages.json for one row of the plan."""
    f = Field(seed=1000 * (map_index + 1) + stage_index, colours=plan["colours"])
    gt = plan["gt"]
    wheel = gt == W
    if wheel:
        f.disc(plan["radius"], plan["cohesion"], plan["cluster"])
    else:
        f.roof()
        f.body(plan["shape"], plan["rows"], plan["cohesion"], plan["cluster"])
        if plan.get("animals"):
            f.hang_animals(plan["animals"], plan["rows"])
    low = None if wheel else f.lowest_rows(3)
    mid = None if wheel else range(1, max(2, plan["rows"] - 1))
    f.sprinkle(lambda: 116, plan.get("clouds", 0))
    f.sprinkle(rules.BLACK, plan.get("black", 0), mid)
    f.sprinkle(rules.BLACKHOLE, plan.get("holes", 0), low)
    f.sprinkle(rules.FROBBLE, plan.get("frobbles", 0), mid)
    f.sprinkle(rules.LINEBLAST, plan.get("blasts", 0), low)
    f.sprinkle(rules.BOMB, plan.get("bombs", 0), low)
    f.sprinkle(lambda: 700 + f.rng.randrange(5), plan.get("cards", 0), low)
    f.prune(wheel)

    bubbles = len(f.cells)
    animals = len(f.animals)
    estimate = {C: 6 + bubbles / 3.0, MC: 6 + bubbles / 3.0, S: 4 + bubbles / 3.5 + 2 * animals,
                MS: 4 + bubbles / 3.5 + 2 * animals, W: 6 + bubbles / 2.5}[gt]
    spare = plan.get("spare", 1.3)
    # Measured: the shots the bot needs with room to spare, since a player aims less well than the bot, and
    # never fewer than a new player wants; unmeasured: an estimate from the bubbles.
    needed = tuning.get("needed")
    shots = max(MIN_SHOTS, int(round(needed * (spare + 0.2))) + 3) if needed else int(round(estimate * spare))
    base = 440 * (0.25 * bubbles + 0.3 * shots)
    s1, s2, s3 = tuning.get("stars") or (_round(0.6 * base), _round(1.0 * base), _round(1.5 * base))
    stage = {
        "gt": gt,
        "bc": shots,
        "rc": len(f.used_codes()),
        "uc": f.used_codes(),
        "goal": {C: 6, MC: 6, S: animals, MS: animals, W: 1}[gt],
        "r0": 0, "r1": 0, "r2": 0, "r3": 0, "r4": 0,
        "s1": s1,
        "s2": s2,
        "s3": s3,
        "animals": f.animals,
        "grids": f.grids(),
    }
    if gt in (MC, MS):
        stage["moveSpeed"] = plan["speed"]
    return stage


def campaign():
    """[[stage, ...] per map]."""
    tuning = measured()
    return [[build(m, s, plan, tuning.get(str(m + 1), {}).get(str(s + 1), {})) for s, plan in enumerate(plans)]
            for m, plans in enumerate(MAPS)]
