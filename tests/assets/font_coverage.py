#!/usr/bin/env python3
"""Checks that the game's font has a glyph for every character the game can draw.

Every string literal in the C++ sources (captions, the demonstration
advertisements' words, labels put together from pieces) is read with its escapes
decoded, and each of its characters must be in the font's character map; so
must the digits and signs that numbers are written with.

    font_coverage.py FONT SOURCE_FOLDER   check the font against the sources
    font_coverage.py --self-test          check the literal reader itself
"""
import pathlib
import re
import sys

ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "a": "\a", "b": "\b", "f": "\f", "v": "\v",
           "\\": "\\", "'": "'", '"': '"', "?": "?"}


def decode_escapes(body, where):
    """The characters of a literal's body, its escapes decoded."""
    out = bytearray()
    i = 0
    while i < len(body):
        ch = body[i]
        if ch != "\\":
            out += ch.encode("utf-8")
            i += 1
            continue
        kind = body[i + 1]
        if kind in "uU":
            digits = 4 if kind == "u" else 8
            out += chr(int(body[i + 2:i + 2 + digits], 16)).encode("utf-8")
            i += 2 + digits
        elif kind == "x":
            m = re.match(r"[0-9a-fA-F]+", body[i + 2:])
            out.append(int(m.group(0), 16) & 0xFF)
            i += 2 + len(m.group(0))
        elif kind in "01234567":
            m = re.match(r"[0-7]{1,3}", body[i + 1:])
            out.append(int(m.group(0), 8) & 0xFF)
            i += 1 + len(m.group(0))
        elif kind in ESCAPES:
            out += ESCAPES[kind].encode("utf-8")
            i += 2
        else:
            raise ValueError(f"{where}: unknown escape \\{kind}")
    # Byte escapes may spell UTF-8 (as "\xD0\x9A"); what is not UTF-8 is no text.
    return out.decode("utf-8", errors="ignore")


def string_literals(text, where="<text>"):
    """The string literals of C++ source `text`, decoded, in order; comments and
    character literals are passed over."""
    found = []
    i, n = 0, len(text)
    while i < n:
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            i = text.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif text[i] == "'":
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        elif text[i] == '"':
            prefix = re.search(r"(?:u8|u|U|L)?R$", text[max(0, i - 3):i])
            before = i - (len(prefix.group(0)) if prefix else 0)
            raw = prefix is not None and (before == 0 or not (text[before - 1].isalnum() or text[before - 1] == "_"))
            if raw:
                open_paren = text.index("(", i)
                delimiter = text[i + 1:open_paren]
                close = text.index(")" + delimiter + '"', open_paren)
                found.append(text[open_paren + 1:close])
                i = close + len(delimiter) + 2
                continue
            j = i + 1
            while text[j] != '"':
                if text[j] == "\n":
                    raise ValueError(f"{where}: string literal runs past the end of its line")
                j += 2 if text[j] == "\\" else 1
            found.append(decode_escapes(text[i + 1:j], where))
            i = j + 1
        else:
            i += 1
    return found


def drawable(chars):
    return {c for c in chars if c.isprintable() or c == "\u00a0"}


def self_test():
    cases = [
        ('f("ВЫБЕРИ", "км/ч");', ["ВЫБЕРИ", "км/ч"]),
        ('// "not code"\nx = "a"; /* "nor" this */ y = "b";', ["a", "b"]),
        (r'"TAP \u00B7 CLOSE" "\xD0\x9A" "tab\there" "q\"uote"', ["TAP \u00b7 CLOSE", "\u041a", "tab\there", 'q"uote']),
        ("c = '\"'; d = \"after\";", ["after"]),
        ('s = R"x(raw "quoted" \\n)x"; t = carSlot(1, "R");', ['raw "quoted" \\n', "R"]),
        ('u8"Ё" L"№"', ["Ё", "№"]),
        (r'"\101\60"', ["A0"]),
    ]
    failures = 0
    for source, expected in cases:
        got = string_literals(source)
        if got != expected:
            failures += 1
            print(f"self-test: {source!r}\n  read   {got!r}\n  wanted {expected!r}")
    for broken in ['"runs on\n";', '"\\q"']:
        try:
            string_literals(broken)
            failures += 1
            print(f"self-test: {broken!r} was read, not refused")
        except ValueError:
            pass
    print(f"{len(cases) + 2 - failures} passed, {failures} failed")
    return 1 if failures else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 3:
        print(__doc__)
        return 2
    from fontTools.ttLib import TTFont
    font, sources = pathlib.Path(argv[1]), pathlib.Path(argv[2])
    covered = set(chr(cp) for cp in TTFont(str(font))["cmap"].getBestCmap())
    needed = {}  # character -> the first file that uses it
    for c in "0123456789+-.,:%/ ":
        needed.setdefault(c, "numbers")
    files = sorted(p for p in sources.rglob("*") if p.suffix in (".cpp", ".h", ".in"))
    if not files:
        print(f"no sources under {sources}")
        return 1
    literals = 0
    for path in files:
        for literal in string_literals(path.read_text(encoding="utf-8"), str(path)):
            literals += 1
            for c in drawable(literal):
                needed.setdefault(c, str(path.relative_to(sources)))
    missing = sorted(c for c in needed if c not in covered)
    for c in missing:
        print(f"{font.name} has no glyph for {c!r} (U+{ord(c):04X}), used in {needed[c]}")
    print(f"{len(needed)} characters from {literals} strings in {len(files)} files; "
          f"{len(needed) - len(missing)} passed, {len(missing)} failed")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
