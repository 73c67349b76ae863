#!/usr/bin/env python3
"""Usage: platform_seam.py SRC-FOLDER [STAMP-FILE]

The platform seam: game code reaches SDL, OpenAL and the Ogg Vorbis decoder
only through the platform layer. No file of SRC-FOLDER outside platform/sdl/
(the backend) and app/ (which wires the backends in) may include one of their
headers or a platform/sdl/ one, in any form: quoted or angled, by a path from
src/ or relative to the file. An include whose header is a macro cannot be
followed and is refused too. Prints each offending include as FILE:LINE: TEXT
and exits 1; otherwise writes STAMP-FILE (when given) and exits 0."""
import os
import re
import sys

EXEMPT = ("platform/sdl", "app")
SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".in")
MESSAGE = ("game code must go through the platform layer (src/platform); only src/platform/sdl may "
           "include SDL, OpenAL, Ogg Vorbis or platform/sdl headers")
# The packages' header folders, and their headers known by name alone.
PACKAGE_FOLDERS = {"SDL2", "AL", "vorbis", "ogg"}
PACKAGE_HEADER = re.compile(r"^(SDL[A-Za-z0-9_]*|alc?|alext|efx[A-Za-z0-9_-]*)\.h$")
DIRECTIVE = re.compile(r"^\s*#\s*include\b\s*(.*)$")


def logical_lines(text):
    """(first line number, text) of each line, continuations joined."""
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        start, line = i + 1, lines[i]
        while line.endswith("\\") and i + 1 < len(lines):
            i += 1
            line = line[:-1] + lines[i]
        yield start, line
        i += 1


def code_of(line, state):
    """The line with its comments blanked (a raw string's contents dropped);
    `state` carries an open block comment or raw string to the next line."""
    out, i, n = [], 0, len(line)
    while i < n:
        if state["in"] == "comment":
            end = line.find("*/", i)
            if end < 0:
                return "".join(out)
            i, state["in"] = end + 2, None
            out.append(" ")
        elif state["in"] == "raw":
            end = line.find(state["close"], i)
            if end < 0:
                return "".join(out)
            i, state["in"] = end + len(state["close"]), None
            out.append('""')
        elif line.startswith("/*", i):
            state["in"], i = "comment", i + 2
        elif line.startswith("//", i):
            break
        elif line[i] == '"' and i > 0 and line[i - 1] == "R" and re.match(r'"[^ ()\\]{0,16}\(', line[i:]):
            delim = line[i + 1:line.index("(", i)]
            state["in"], state["close"] = "raw", ")" + delim + '"'
            i = line.index("(", i) + 1
        elif line[i] in "\"'":
            quote, j = line[i], i + 1
            while j < n and line[j] != quote:
                j += 2 if line[j] == "\\" else 1
            out.append(line[i:j + 1])
            i = j + 1
        else:
            out.append(line[i])
            i += 1
    return "".join(out)


def header_of(rest):
    """The quote, the header and the form of the text after `#include`."""
    m = re.match(r'"([^"]*)"', rest) or re.match(r"<([^>]*)>", rest)
    if not m:
        return None, None
    return rest[0], m.group(1)


def breaks_seam(src, path, quote, header):
    parts = header.replace("\\", "/").split("/")
    if PACKAGE_FOLDERS.intersection(parts) or PACKAGE_HEADER.match(parts[-1]):
        return True
    backend = os.path.join(src, "platform", "sdl") + os.sep
    # A quoted header is looked for beside the file first, then, as an
    # angled one, from src/.
    bases = [os.path.dirname(path), src] if quote == '"' else [src]
    return any(os.path.normpath(os.path.join(b, header)).startswith(backend) for b in bases)


def offences(src):
    src = os.path.abspath(src)
    for root, dirs, names in os.walk(src):
        dirs.sort()
        folder = os.path.relpath(root, src).replace(os.sep, "/")
        if any(folder == e or folder.startswith(e + "/") for e in EXEMPT):
            dirs[:] = []
            continue
        for name in sorted(names):
            if not name.endswith(SUFFIXES):
                continue
            path = os.path.join(root, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            state = {"in": None}
            for number, line in logical_lines(text):
                m = DIRECTIVE.match(code_of(line, state))
                if not m:
                    continue
                quote, header = header_of(m.group(1).strip())
                if header is None:
                    yield path, number, line.strip(), "its header is not written out, so it cannot be checked"
                elif breaks_seam(src, path, quote, header):
                    yield path, number, line.strip(), MESSAGE


def main():
    if len(sys.argv) not in (2, 3) or not os.path.isdir(sys.argv[1]):
        print(__doc__.strip().splitlines()[0], file=sys.stderr)
        return 2
    found = list(offences(sys.argv[1]))
    for path, number, line, why in found:
        print(f"{path}:{number}: {line}: {why}", file=sys.stderr)
    if found:
        return 1
    if len(sys.argv) == 3:
        with open(sys.argv[2], "w") as stamp:
            stamp.write("platform seam kept\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
