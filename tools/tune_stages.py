#!/usr/bin/python3
"""Tunes the campaign from measured play: reads the JSON of `lumifrax-tool stages check --json` on stdin and
writes tools/content/data/stage_tuning.json, which tools/content/stages/design.py uses for each stage it names.

    lumifrax-tool stages check --seeds 20 --json | tools/tune_stages.py [--shots]

Always: the star scores. One star is a plain win (reached by nine wins in ten), two stars the median winning
game, three stars a very good one (about one win in six). With --shots also the shots a stage needs: the
shots the bot fired in nine wins of ten, which the design multiplies by the stage's spare factor; measure
with generous shots (no tuning file) when setting them, then run again without --shots for the stars."""
import json
import os
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "content", "data", "stage_tuning.json")
STEP = 5  # scores come in fives


def quantile(values, q):
    values = sorted(values)
    return values[min(len(values) - 1, int(q * (len(values) - 1) + 0.5))]


def stars(won):
    s1 = max(STEP, quantile(won, 0.1) // STEP * STEP)
    s2 = max(s1 + STEP, quantile(won, 0.5) // STEP * STEP)
    s3 = max(s2 + STEP, quantile(won, 0.85) // STEP * STEP)
    return [s1, s2, s3]


def main():
    shots = "--shots" in sys.argv[1:]
    report = json.load(sys.stdin)
    tuning = {}
    if os.path.exists(OUT):
        with open(OUT, encoding="utf-8") as f:
            tuning = json.load(f)
    tuned = 0
    for stage in report["stages"]:
        if not stage["wonScores"]:
            continue  # never won: the checker fails it; keep what it had
        entry = tuning.setdefault(str(stage["map"]), {}).setdefault(str(stage["stage"]), {})
        entry["stars"] = stars(stage["wonScores"])
        if shots:
            entry["needed"] = quantile(stage["wonShots"], 0.9)
        tuned += 1
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump(tuning, f, indent=1, sort_keys=True)
        f.write("\n")
    print("%d stages tuned%s" % (tuned, " (shots and stars)" if shots else " (stars)"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
