#!/usr/bin/env python3
"""Usage: tree_facts.py [SRC-FOLDER] [--files] [--check]

Facts about the shape of the source tree: lines of each folder (its own
files, not its subfolders'), the includes from one folder to another, the
includes that go up the layers (a folder including one listed above it in
LAYERS), the functions declared in a folder's header but defined in a
folder above it (a dependency on the upper folder that no include shows),
the circles among folders, and with --files the files of each folder.
Every form of a quoted include is followed (relative ones too). --check
exits with status 1 when any include goes up, a function is defined above
its header, folders form a circle or a folder is in no layer."""
import os
import re
import sys
from collections import defaultdict

# Bottom to top; folders on one line are one layer and never include each other.
LAYERS = [
    ["platform"],
    ["platform/headless", "platform/sdl/pictures", "platform/web/plain_art"],
    ["platform/sdl", "platform/web"],
    ["core"],
    ["scene"],
    ["ads", "effects", "hazards", "menu", "player", "road", "run", "traffic"],
    ["keys"],
    ["game"],
    ["app"],
    ["app/web"],
]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
# A free function at namespace level (the tree's style keeps those at the
# start of a line): declared when its line ends in ");", defined otherwise.
FUNCTION = re.compile(r'^[A-Za-z_][\w:<>,*& ]*?[\s*&]([A-Za-z_]\w*)\((.*)$', re.M)
# A function declared through a function type: `BuildPart buildRoadObjects;`.
TYPED_DECLARATION = re.compile(r'^[A-Za-z_][\w:]*\s+([A-Za-z_]\w*);$', re.M)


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
    declared = defaultdict(set)  # header -> free functions it declares
    defined = defaultdict(set)   # source -> free functions it defines
    included = defaultdict(set)  # source -> headers of the tree it includes
    for f in sorted(files):
        folder = folder_of(f, src)
        text = open(f, encoding="utf-8").read()
        lines[folder] += text.count("\n")
        owned[folder].append(os.path.basename(f))
        for name, rest in FUNCTION.findall(text):
            if rest.rstrip().endswith(");"):
                declared[f].add(name)
            elif not rest.rstrip().endswith(";"):
                defined[f].add(name)
        if f.endswith(".h"):
            declared[f].update(TYPED_DECLARATION.findall(text))
        for inc in INCLUDE.findall(text):
            for base in (os.path.dirname(f), src):
                target = os.path.normpath(os.path.join(base, inc))
                if os.path.exists(target) or os.path.exists(target + ".in"):
                    break
            else:
                target = os.path.normpath(os.path.join(src, inc))  # a generated header
            if not target.startswith(src + os.sep):
                continue
            included[f].add(target)
            to = folder_of(target, src)
            if to != folder:
                edges[folder].add(to)

    layer = {name: i for i, names in enumerate(LAYERS) for name in names}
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
    hidden = sorted({(folder_of(h, src), folder_of(f, src))
                     for f in defined for h in included[f]
                     if folder_of(h, src) in layer and folder_of(f, src) in layer
                     and layer[folder_of(h, src)] < layer[folder_of(f, src)]
                     and defined[f] & declared[h] - defined_at_or_below(h, defined, layer, src)})
    print(f"defined above their header: {len(hidden)}", " ".join(f"{h}<-{f}" for h, f in hidden))
    print(f"circles: {len(circles(edges))}", " ".join("/".join(c) for c in circles(edges)))
    faults = len(unknown) + len(up) + len(hidden) + len(circles(edges))
    print("includes between folders:")
    for a in sorted(edges):
        print(f"  {a} -> {' '.join(sorted(edges[a]))}")
    if "--files" in sys.argv:
        for folder in sorted(owned):
            print(f"{folder}: {' '.join(owned[folder])}")
    if "--check" in sys.argv and faults:
        sys.exit(1)


def defined_at_or_below(header, defined, layer, src):
    """The functions defined in the header's layer or below it (an overload
    of one name in a lower folder is not a hidden call upwards)."""
    level = layer[folder_of(header, src)]
    return set().union(*(names for f, names in defined.items()
                         if layer.get(folder_of(f, src), len(layer)) <= level))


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
