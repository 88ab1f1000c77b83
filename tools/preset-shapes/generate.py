#!/usr/bin/env python3
"""Writes resources/plugins/PresetShapes.r: the 'ShDf' definition of every
preset shape type (0, the fallback, 1 to 135 and 176 to 202).

Types without an adjuster of their own come from the legacy preset geometry
(data/legacy-shapes.json beside this script: numbers from Apache
OpenOffice's tables, Apache-2.0; see data/README.md) evaluated at its
default adjust values;
types with an adjuster are laid out in recipes.py as their adjusters expect
them, with the coordinates no adjuster writes taken from the same data or
authored by hand. The adjusters themselves then complete each definition:
grix-shapes runs them with the values absent (or at the values a recipe
bakes in) and what they leave is what is stored, so that a definition and
its adjuster at the defaults agree.

Usage: python3 tools/preset-shapes/generate.py BUILD_DIR [OUTPUT]
(BUILD_DIR holds the built grixrez and grix-shapes; OUTPUT, by default the
committed resources/plugins/PresetShapes.r, is where the definitions go.)
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import recipes  # noqa: E402
import shdf  # noqa: E402

DATA = os.path.join(HERE, "data", "legacy-shapes.json")
OUTPUT = os.path.join(ROOT, "resources", "plugins", "PresetShapes.r")
TYPES = [0] + list(range(1, 136)) + list(range(176, 203))


def read_completed(text, drafts):
    """The definitions as grix-shapes completed them: per type a header line
    'type W H L T R B count', then per sub-shape 'r g b t ix iy flags count x y ...'."""
    lines = iter(text.split("\n"))
    completed = {}
    for line in lines:
        if not line.strip():
            continue
        head = line.split()
        number = int(head[0])
        width, height, left, top, right, bottom = (float(v) for v in head[1:7])
        subs = []
        for _ in range(int(head[7])):
            f = next(lines).split()
            modifier = tuple(int(v) for v in f[0:4])
            inside = (float(f[4]), float(f[5]))
            flags = int(f[6])
            coords = [float(v) for v in f[8:]]
            points = list(zip(coords[0::2], coords[1::2]))
            sub = shdf.Sub(flags & shdf.KIND, points, inside, flags & ~shdf.KIND, modifier)
            subs.append(sub)
        draft = drafts[number]
        keep = getattr(draft, "keep_from", None)
        if keep is not None:
            # The adjuster rebuilds these sub-shapes from a canonical layout
            # (shifting or fitting them, changing kinds), so the layout is stored.
            subs = subs[:keep] + draft.subs[keep:]
            if keep == 0:
                width, height = draft.width, draft.height
                left, top, right, bottom = draft.insets
        completed[number] = shdf.Definition(number, draft.name, width, height, subs, (left, top, right, bottom),
                                            draft.note)
    return completed


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    build = sys.argv[1]
    output = os.path.abspath(sys.argv[2]) if len(sys.argv) == 3 else OUTPUT
    with open(DATA) as f:
        data = json.load(f)
    drafts = {t: recipes.definition(data, t) for t in TYPES}
    with tempfile.TemporaryDirectory() as scratch:
        draft_source = os.path.join(scratch, "draft.r")
        with open(draft_source, "w") as f:
            for t in TYPES:
                f.write(shdf.resource_source(drafts[t]))
        draft_rsrc = os.path.join(scratch, "draft.rsrc")
        subprocess.run([os.path.join(build, "tools", "rez", "grixrez"), "-o", draft_rsrc, draft_source], check=True,
                       env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
        bake = os.path.join(scratch, "bake.txt")
        with open(bake, "w") as f:
            for t in TYPES:
                d = drafts[t]
                like = getattr(d, "like", None)
                if d.bake or like:
                    f.write("%d%s %s\n" % (t, " like %d" % like if like else "", " ".join("%d:%d" % nv for nv in d.bake)))
        completed = subprocess.run([os.path.join(build, "tools", "preset-shapes", "grix-shapes"), "complete",
                                    draft_rsrc, bake], check=True, capture_output=True, text=True,
                                   env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0")).stdout
    final = read_completed(completed, drafts)
    with open(output, "w") as f:
        f.write("# The preset shapes' definitions, one 'ShDf' per shape type: written by\n"
                "# tools/preset-shapes/generate.py, do not edit. Big-endian: width, height,\n"
                "# text insets top, left, bottom, right, 0, sub-shape count; per sub-shape the\n"
                "# colour modifier (red, green, blue factors, tint), inside point, flags,\n"
                "# point count and points.\n")
        for t in TYPES:
            f.write("\n" + shdf.resource_source(final[t]))
    print("wrote %s (%d definitions)" % (output, len(final)))


if __name__ == "__main__":
    main()
