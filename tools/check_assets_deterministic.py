#!/usr/bin/python3
"""Generates the content twice, in fresh processes and folders, and compares every byte.

usage: check_assets_deterministic.py   (prints a summary; exits 1 when the two runs differ)
"""
import filecmp
import os
import subprocess
import sys
import tempfile

TOOLS = os.path.dirname(os.path.abspath(__file__))


def files_under(root):
    out = []
    for folder, _, names in os.walk(root):
        out += [os.path.relpath(os.path.join(folder, n), root) for n in names]
    return sorted(out)


def main():
    with tempfile.TemporaryDirectory() as tmp:
        roots = []
        for run in ("a", "b"):
            out = os.path.join(tmp, run)
            result = subprocess.run([sys.executable, os.path.join(TOOLS, "make_assets.py"), out],
                                    capture_output=True, text=True)
            if result.returncode != 0:
                print("make_assets failed:\n" + result.stderr)
                return 1
            roots.append(os.path.join(out, "images"))
        a, b = (files_under(r) for r in roots)
        problems = ["only in one run: " + n for n in sorted(set(a) ^ set(b))]
        for name in sorted(set(a) & set(b)):
            if not filecmp.cmp(os.path.join(roots[0], name), os.path.join(roots[1], name), shallow=False):
                problems.append("differs: " + name)
        for p in problems:
            print(p)
        print("%d files, %d identical, %d problems" % (len(set(a) | set(b)), len(set(a) & set(b)) - len(
            [p for p in problems if p.startswith("differs")]), len(problems)))
        return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
