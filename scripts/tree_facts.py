#!/usr/bin/env python3
"""Usage: tree_facts.py [SRC-FOLDER] [--files] [--scene-above]

Facts about the shape of the source tree: lines of each folder (its own
files, not its subfolders'), the includes from one folder to another, the
includes that go up the layers (a folder including one listed above it in
LAYERS; --scene-above: with scene/ above the subsystems), the circles among
folders, and with --files the files of each folder. Every form of a quoted include is followed (relative ones too)."""
import os
import re
import sys
from collections import defaultdict

# Bottom to top; folders on one line are one layer and never include each other.
LAYERS = [
    ["platform"],
    ["platform/headless", "platform/sdl/pictures"],
    ["platform/sdl"],
    ["core"],
    ["scene"],
    ["ads", "effects", "hazards", "menu", "player", "road", "run", "traffic"],
    ["keys"],
    ["app"],
]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def folder_of(path, src):
    return os.path.relpath(os.path.dirname(path), src).replace(os.sep, "/")


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    src = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), "..", "src"))
    files = []
    for root, _, names in os.walk(src):
        files += [os.path.join(root, n) for n in names if n.endswith((".h", ".cpp", ".h.in"))]
    lines = defaultdict(int)
    owned = defaultdict(list)
    edges = defaultdict(set)
    for f in sorted(files):
        folder = folder_of(f, src)
        text = open(f, encoding="utf-8").read()
        lines[folder] += text.count("\n")
        owned[folder].append(os.path.basename(f))
        for inc in INCLUDE.findall(text):
            for base in (os.path.dirname(f), src):
                target = os.path.normpath(os.path.join(base, inc))
                if os.path.exists(target) or os.path.exists(target + ".in"):
                    break
            else:
                target = os.path.normpath(os.path.join(src, inc))  # a generated header
            if not target.startswith(src + os.sep):
                continue
            to = folder_of(target, src)
            if to != folder:
                edges[folder].add(to)

    layers = [list(l) for l in LAYERS]
    if "--scene-above" in sys.argv:  # the scene assembled from the subsystems' scripts
        layers[4], layers[5] = layers[5], layers[4]
    layer = {name: i for i, names in enumerate(layers) for name in names}
    print("folder lines files")
    for folder in sorted(lines):
        print(f"  {folder} {lines[folder]} {len(owned[folder])}")
    print(f"  total {sum(lines.values())} {sum(len(v) for v in owned.values())}")
    unknown = sorted(f for f in lines if f not in layer)
    if unknown:
        print("folders in no layer:", " ".join(unknown))
    up = [(a, b) for a in sorted(edges) for b in sorted(edges[a])
          if a in layer and b in layer and layer[b] >= layer[a]]
    print(f"imports back up: {len(up)}", " ".join(f"{a}->{b}" for a, b in up))
    print(f"circles: {len(circles(edges))}", " ".join("/".join(c) for c in circles(edges)))
    print("includes between folders:")
    for a in sorted(edges):
        print(f"  {a} -> {' '.join(sorted(edges[a]))}")
    if "--files" in sys.argv:
        for folder in sorted(owned):
            print(f"{folder}: {' '.join(owned[folder])}")


def circles(edges):
    """The strongly connected groups of more than one folder (Tarjan)."""
    index, low, stack, on, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in edges.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for v in list(edges):
        if v not in index:
            visit(v)
    return found


if __name__ == "__main__":
    main()
