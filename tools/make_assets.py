#!/usr/bin/python3
"""Writes the game's whole content tree into OUTDIR/images (usage: make_assets.py OUTDIR).

Every tools/content/gen_*.py module is a generator with generate(images_dir). They run in parallel
processes, in sorted name order; modules with RUN_LAST = True run afterwards, one by one in name order,
because they read what the others wrote (the font subsetter). Quiet on success; a failure prints the
reason and exits non-zero.
"""
import importlib
import multiprocessing
import os
import shutil
import sys
import traceback

sys.dont_write_bytecode = True
TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS)


def generator_names():
    folder = os.path.join(TOOLS, "content")
    return sorted(f[:-3] for f in os.listdir(folder) if f.startswith("gen_") and f.endswith(".py"))


def run_generator(args):
    """Runs one generator; returns None, or the reason it failed."""
    name, images_dir = args
    try:
        importlib.import_module("content." + name).generate(images_dir)
        return None
    except Exception:
        return "%s: %s" % (name, traceback.format_exc())


def make_assets(out_dir):
    """Generates everything into out_dir/images; returns the list of failures."""
    images_dir = os.path.join(os.path.abspath(out_dir), "images")
    # start clean so a renamed or dropped file does not linger from an earlier run
    if os.path.isdir(images_dir):
        shutil.rmtree(images_dir)
    os.makedirs(images_dir)
    first, last = [], []
    for name in generator_names():
        module = importlib.import_module("content." + name)
        (last if getattr(module, "RUN_LAST", False) else first).append(name)
    jobs = [(name, images_dir) for name in first]
    if len(jobs) > 1:
        ctx = multiprocessing.get_context("fork")
        with ctx.Pool(min(len(jobs), os.cpu_count() or 1)) as pool:
            failures = [f for f in pool.map(run_generator, jobs, chunksize=1) if f]
    else:
        failures = [f for f in map(run_generator, jobs) if f]
    if failures:
        return failures
    for name in last:
        failure = run_generator((name, images_dir))
        if failure:
            return [failure]
    return []


def main():
    if len(sys.argv) != 2:
        print("usage: make_assets.py OUTDIR", file=sys.stderr)
        return 2
    try:
        failures = make_assets(sys.argv[1])
    except Exception as e:  # the output folder itself could not be prepared
        failures = ["%s: %s" % (type(e).__name__, e)]
    for failure in failures:
        print("make_assets: " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
