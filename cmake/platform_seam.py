#!/usr/bin/env python3
"""Usage: platform_seam.py --root SRC [--forbid FOLDER]... [--allow FOLDER]... [--message TEXT] -- COMPILER ARGS...

The platform seam, checked on what the preprocessor really opened. Runs the
compile command (the build uses this script as the compiler launcher of the
sealed libraries), then reads the dependency file the compiler wrote and fails
when a header it opened, once its real path is resolved (links followed),
lies in one of the FORBID folders of SRC (an ALLOW folder within one is let
through) or among the headers of SDL, OpenAL, Ogg Vorbis, GL or emscripten.
A failing compile loses its object file, so the next build checks it again."""
import os
import re
import subprocess
import sys

MESSAGE = "game code must go through the platform layer"
# The packages by their header folders, wherever an include folder holds them
# (/usr/include/SDL2/, .../include/x86_64-linux-gnu/SDL2/, emscripten's
# sysroot/include/emscripten/), and by their headers that sit in the include
# folder itself.
PACKAGE_FOLDERS = {"SDL": "SDL", "SDL2": "SDL", "AL": "OpenAL", "vorbis": "Ogg Vorbis", "ogg": "Ogg Vorbis",
                   "GL": "GL", "GLES": "GL", "GLES2": "GL", "GLES3": "GL", "EGL": "GL", "KHR": "GL", "GLFW": "GL",
                   "emscripten": "emscripten", "webgl": "emscripten"}
PACKAGE_HEADERS = [(re.compile(r"^SDL[A-Za-z0-9_]*\.h$"), "SDL"),
                   (re.compile(r"^(alc?|alext|efx[A-Za-z0-9_-]*)\.h$"), "OpenAL"),
                   (re.compile(r"^emscripten\.h$"), "emscripten")]


def package_named(parts):
    """The package of a header given as its path's parts after an include folder."""
    for part in parts[:-1]:
        if part in PACKAGE_FOLDERS:
            return PACKAGE_FOLDERS[part]
    return next((package for pattern, package in PACKAGE_HEADERS if pattern.match(parts[-1])), None)


def depfile_paths(text):
    """The prerequisites of a make-style dependency file, unescaped."""
    text = text.replace("\\\r\n", " ").replace("\\\n", " ")
    paths, word, i = [], [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text) and text[i + 1] in " #\\":
            word.append(text[i + 1])
            i += 2
            continue
        if c == "$" and text.startswith("$$", i):
            word.append("$")
            i += 2
            continue
        if c.isspace():
            if word:
                paths.append("".join(word))
                word = []
        else:
            word.append(c)
        i += 1
    if word:
        paths.append("".join(word))
    # Targets end with a colon (a lone one when the target had a space).
    return [p for p in paths if not p.endswith(":")]


def inside(path, folder):
    return path == folder or path.startswith(folder + os.sep)


def package_of(real):
    """The package whose header `real` is, or None."""
    parts = real.split(os.sep)
    return package_named(parts[parts.index("include") + 1:]) if "include" in parts else None


def offences(paths, forbid, allow):
    """(real path, path as opened) of the first header of each forbidden area.
    A header that was not found (listed by -MG as written) is judged by its name."""
    seen = {}
    # The source file itself is checked too: it may be a link into a backend.
    for opened in paths:
        if not os.path.exists(opened):
            package = package_named(opened.replace("\\", "/").split("/"))
            if package:
                seen.setdefault(package, (opened + " (not found)", opened))
            continue
        real = os.path.realpath(opened)
        if any(inside(real, a) for a in allow):
            continue
        area = next((f for f in forbid if inside(real, f)), None)
        if area is None:
            area = package_of(real)
        if area is not None:
            seen.setdefault(area, (real, opened))
    return seen.values()


def option_value(args, flag):
    """The value of `flag` given as `flag VALUE` or `flagVALUE`, last one wins."""
    value = None
    for i, a in enumerate(args):
        if a == flag and i + 1 < len(args):
            value = args[i + 1]
        elif a.startswith(flag) and len(a) > len(flag):
            value = a[len(flag):]
    return value


def shown(path, root):
    """`path` as the build names it: from the project's folder when inside."""
    top = os.path.dirname(root)
    path = os.path.abspath(path)
    return os.path.relpath(path, top) if inside(path, top) else path


def without_outputs(command):
    """The compile command without its object and dependency file options."""
    out, skip = [], False
    for a in command:
        if skip:
            skip = False
        elif a in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
        elif a not in ("-MD", "-MMD", "-c") and not a.startswith(("-MF", "-MT", "-MQ")):
            out.append(a)
    return out


def headers_of_failed(command, obj):
    """What a compile that failed would have opened, missing headers by their
    written names: a header of a package the library has no include folder
    for is not found, and that is the seam's doing too."""
    listing = (obj or "seam") + ".seam-missing.d"
    subprocess.call(without_outputs(command) + ["-M", "-MG", "-MF", listing],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        with open(listing, encoding="utf-8", errors="surrogateescape") as f:
            return depfile_paths(f.read())
    except OSError:
        return []
    finally:
        if os.path.exists(listing):
            os.remove(listing)


def main(argv):
    usage = __doc__.strip().splitlines()[0]
    if "--" not in argv:
        print(usage, file=sys.stderr)
        return 2
    at = argv.index("--")
    ours, command = argv[:at], argv[at + 1:]
    root, forbid, allow, message = None, [], [], MESSAGE
    for flag, value in zip(ours[0::2], ours[1::2]):
        if flag == "--root":
            root = os.path.realpath(value)
        elif flag == "--forbid":
            forbid.append(value)
        elif flag == "--allow":
            allow.append(value)
        elif flag == "--message":
            message = value
    if root is None or not command or len(ours) % 2:
        print(usage, file=sys.stderr)
        return 2
    forbid = [os.path.realpath(os.path.join(root, f)) for f in forbid]
    allow = [os.path.realpath(os.path.join(root, a)) for a in allow]

    # Only a full dependency file (-MD) lists the system headers too.
    command = ["-MD" if a == "-MMD" else a for a in command]
    obj = option_value(command, "-o")
    depfile = option_value(command, "-MF")
    if depfile is None:
        if obj is None:
            print("platform_seam.py: a compile without -o or -MF cannot be checked", file=sys.stderr)
            return 2
        depfile = obj + ".seam.d"
        command += ["-MD", "-MF", depfile]
    status = subprocess.call(command)
    if status == 0:
        with open(depfile, encoding="utf-8", errors="surrogateescape") as f:
            paths = depfile_paths(f.read())
    else:
        paths = headers_of_failed(command, obj)

    found = list(offences(paths, forbid, allow))
    for real, opened in found:
        as_opened = "" if not os.path.exists(opened) or os.path.abspath(opened) == real else f" (opened as {opened})"
        # The first prerequisite is the source file.
        print(f"{shown(paths[0], root)}: includes {real}{as_opened}: {message}", file=sys.stderr)
    if found and obj and os.path.exists(obj):
        os.remove(obj)
    return status or (1 if found else 0)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
