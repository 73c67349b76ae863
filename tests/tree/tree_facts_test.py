#!/usr/bin/env python3
"""Usage: tree_facts_test.py PATH-TO-tree_facts.py

Runs the layer check over small source trees, each with one planted fault
(or none), and compares what it reports with what was planted."""
import os
import subprocess
import sys
import tempfile

CHECKER = sys.argv[1]

# name, {file: text}, the report line expected, whether --check must fail
CASES = [
    ("clean", {
        "core/rule.h": "#pragma once\nint rule(int x);\n",
        "core/rule.cpp": '#include "core/rule.h"\nint rule(int x) { return x; }\n',
        "run/stop.cpp": '#include "core/rule.h"\nint stop() { return rule(1); }\n',
    }, "imports back up: 0", False),
    ("an include up the layers", {
        "core/rule.cpp": '#include "run/stop.h"\n',
        "run/stop.h": "#pragma once\n",
    }, "imports back up: 1 core->run", True),
    ("a relative include up the layers", {
        "core/rule.cpp": '#include "../menu/meny.h"\n',
        "menu/meny.h": "#pragma once\n",
    }, "imports back up: 1 core->menu", True),
    ("a subsystem's function declared in the kit below it", {
        "scene/parts.h": "#pragma once\nvoid buildRoadObjects(int& scene);\n",
        "road/road_scene.cpp": '#include "scene/parts.h"\nvoid buildRoadObjects(int& scene) {\n  scene = 1;\n}\n',
        "game/game_scene.cpp": '#include "scene/parts.h"\nvoid build(int& s) { buildRoadObjects(s); }\n',
    }, "defined above their header: 1 scene<-road", True),
    ("one declared through a function type", {
        "scene/parts.h": "#pragma once\nusing BuildPart = void(int& scene);\nBuildPart buildMenuObjects;\n",
        "menu/menu_scene.cpp": '#include "scene/parts.h"\nvoid buildMenuObjects(int& scene) { scene = 2; }\n',
    }, "defined above their header: 1 scene<-menu", True),
    ("an overload of a lower folder's function", {
        "platform/layout.h": "#pragma once\nint worldView(int camera, int w);\n",
        "platform/layout.cpp": '#include "platform/layout.h"\nint worldView(int camera, int w) { return camera + w; }\n',
        "scene/world.h": '#pragma once\n#include "platform/layout.h"\ninline int worldView(int w) { return worldView(0, w); }\n',
    }, "defined above their header: 0", False),
    ("a folder in no layer", {
        "extras/thing.cpp": "int thing() { return 0; }\n",
    }, "folders in no layer: extras", True),
    ("two subsystems including each other", {
        "menu/meny.h": '#pragma once\n#include "run/stop.h"\n',
        "run/stop.h": '#pragma once\n#include "menu/meny.h"\n',
    }, "circles: 1 menu/run", True),
]


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECKER, root, "--check"], capture_output=True, text=True)
        return done.returncode, done.stdout


failures = []
for name, files, expected, fails in CASES:
    status, out = run(files)
    lines = [l.strip() for l in out.splitlines()]
    if not any(l == expected or l.startswith(expected + " ") for l in lines):
        failures.append(f"{name}: no line '{expected}' in:\n{out}")
    if (status != 0) != fails:
        failures.append(f"{name}: --check exited with {status}")
for f in failures:
    print(f)
sys.exit(1 if failures else 0)
