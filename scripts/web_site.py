#!/usr/bin/env python3
"""Puts the browser build's site together (called by the `web` preset's build).

  web_site.py assets SRC DST SOUNDS TOOL FIRST REST
                                   copies what the first menu frame needs of
                                   the asset folder (the font, the art FIRST
                                   names, and the table of the clips' lengths
                                   that TOOL, clip_lengths, writes), the art
                                   inflated (the browser rasterises plain SVG,
                                   and the wire and the service worker
                                   compress it), to DST, the package; the rest
                                   of the art goes into one file, REST, which
                                   the page fetches behind its first frame,
                                   and the clips to SOUNDS
  web_site.py page WEB ICON SITE INSTALL_ART
                                   copies the page's files, the icon and the
                                   home screen's pictures (INSTALL_ART's, made
                                   by web_install_art.py) beside the build's
                                   (its scripts in one, vk_page.js), names the
                                   package after its bytes in the build's
                                   loader, and writes the service worker with
                                   the list of every other file of the site
                                   under a cache name made of their contents,
                                   and the page's Content-Security-Policy (the
                                   page holds no inline script, and the policy
                                   names its style block's hash)
"""
import base64
import gzip
import hashlib
import html
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile


def read_folder(src_dir, folder):
    """The files of SRC_DIR by their names under FOLDER, gzip-compressed
    ones inflated."""
    if not os.path.isdir(src_dir):
        sys.exit(f"web_site.py: no folder {src_dir}")
    out = {}
    for name in sorted(os.listdir(src_dir)):
        with open(os.path.join(src_dir, name), "rb") as f:
            data = f.read()
        if data[:2] == b"\x1f\x8b":
            try:
                data = gzip.decompress(data)
            except (OSError, EOFError) as e:
                sys.exit(f"web_site.py: {os.path.join(src_dir, name)} is damaged: {e}")
        out[os.path.join(folder, name)] = data
    return out


def sync_folder(wanted, dst):
    """Makes DST hold exactly WANTED (relative path: bytes), writing only
    what differs. True when anything changed."""
    changed = False
    for root, _, files in os.walk(dst):
        for name in files:
            rel = os.path.relpath(os.path.join(root, name), dst)
            if rel != ".staged" and rel not in wanted:
                os.remove(os.path.join(root, name))
                changed = True
    for rel, data in wanted.items():
        path = os.path.join(dst, rel)
        if os.path.isfile(path):
            with open(path, "rb") as f:
                if f.read() == data:
                    continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        changed = True
    return changed


def clip_lengths(tool, sound_dir):
    """The table of the clips' lengths the tool writes for SOUND_DIR."""
    with tempfile.TemporaryDirectory() as scratch:
        table = os.path.join(scratch, "lengths.txt")
        try:
            subprocess.run([tool, sound_dir, table], check=True)
        except (OSError, subprocess.CalledProcessError) as e:
            sys.exit(f"web_site.py: {tool} could not write the clips' lengths: {e}")
        with open(table, "rb") as f:
            return f.read()


def first_frame_art(listing, art):
    """The art files the first menu frame draws, as LISTING names them (a
    name a line; # starts a comment), each one of ART's."""
    with open(listing, encoding="utf-8") as f:
        names = [line.split("#", 1)[0].strip() for line in f]
    names = [n for n in names if n]
    unknown = [n for n in names if os.path.join("art", n) not in art]
    if unknown:
        sys.exit(f"web_site.py: {listing} names art the asset folder does not hold: {', '.join(unknown)}")
    return {os.path.join("art", n) for n in names}


def pack_bytes(files):
    """FILES (relative path: bytes) as one file the page reads into the
    game's file system: a line of JSON, [[path, length], ...] in the order of
    the paths, then the files' bytes one after another."""
    names = sorted(files, key=lambda rel: rel.replace(os.sep, "/"))
    head = json.dumps([[rel.replace(os.sep, "/"), len(files[rel])] for rel in names], separators=(",", ":"))
    return head.encode() + b"\n" + b"".join(files[rel] for rel in names)


def write_if_changed(path, data):
    if os.path.isfile(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def stage_assets(src, dst, sounds, tool, first_list, rest_file):
    """The package's files (the font, the first menu frame's art and the
    clips' lengths) into DST, the rest of the art into REST_FILE and the
    clips into SOUNDS, files of the site: the page fetches both behind its
    first frame, so a first visit's first frame waits for none of their
    bytes. Writes only what changed, and writes DST/.staged only then, so the
    build packs the assets again exactly when they changed. DST/.staged is
    the linker's list of the package's files (emcc's response file), one by
    one in the order of their names: a folder would be packed in the order
    the file system lists it, which differs from one folder or machine to
    the next."""
    art = read_folder(os.path.join(src, "art"), "art")
    first = first_frame_art(first_list, art)
    wanted = {rel: data for rel, data in art.items() if rel in first}
    wanted.update(read_folder(os.path.join(src, "fonts"), "fonts"))
    sync_folder(read_folder(os.path.join(src, "sound"), ""), sounds)
    wanted[os.path.join("sound", "lengths.txt")] = clip_lengths(tool, sounds)
    write_if_changed(rest_file, pack_bytes({rel: data for rel, data in art.items() if rel not in first}))
    root = os.path.abspath(dst)
    listing = "".join(
        "--preload-file " + shlex.quote(f"{os.path.join(root, rel)}@/assets/{rel.replace(os.sep, '/')}") + "\n"
        for rel in sorted(wanted, key=lambda rel: rel.replace(os.sep, "/")))
    stamp = os.path.join(dst, ".staged")
    changed = True
    if os.path.isfile(stamp):
        with open(stamp, encoding="utf-8") as f:
            changed = f.read() != listing
    if sync_folder(wanted, dst) or changed:
        with open(stamp, "w", encoding="utf-8") as f:
            f.write(listing)


PACKAGE_ID = re.compile(r'"package_uuid":"([0-9a-f-]*)"')


def fix_package_id(site):
    """emcc names the package with a random id (which only its preload cache,
    unused here, reads): the site's loader names it after the package's bytes
    instead, so the same sources build the same site, and a player's worker
    finds an unchanged build unchanged."""
    loader = os.path.join(site, "vurmakline.js")
    with open(loader, encoding="utf-8") as f:
        text = f.read()
    if not PACKAGE_ID.search(text):
        sys.exit(f"web_site.py: {loader} names no package id")
    with open(os.path.join(site, "vurmakline.data"), "rb") as f:
        h = hashlib.sha256(f.read()).hexdigest()
    named = f'"package_uuid":"{h[:8]}-{h[8:12]}-{h[12:16]}-{h[16:20]}-{h[20:32]}"'
    fixed = PACKAGE_ID.sub(lambda _: named, text)
    if fixed != text:
        with open(loader, "w", encoding="utf-8") as f:
            f.write(fixed)


def site_files(site, left_out=()):
    out = []
    for root, _, files in os.walk(site):
        for name in files:
            rel = os.path.relpath(os.path.join(root, name), site)
            if rel != "sw.js" and rel not in left_out:
                out.append(rel.replace(os.sep, "/"))
    return sorted(out)


SCRIPT = re.compile(r'<script src="(vk[a-z_]*\.js)"></script>\n')
POLICY = re.compile(r'<meta http-equiv="Content-Security-Policy" content="([^"]*)">')


def page_policy(page, where):
    """The Content-Security-Policy the page states, once it holds what the
    page is: no inline script, and each style block's hash named."""
    m = POLICY.search(page)
    if not m:
        sys.exit(f"web_site.py: {where} states no Content-Security-Policy")
    policy = html.unescape(m.group(1))
    for attributes, body in re.findall(r"<script([^>]*)>(.*?)</script>", page, re.S):
        if "src=" not in attributes or body.strip():
            sys.exit(f"web_site.py: {where} has an inline script, which its policy refuses: move it to a file")
    for body in re.findall(r"<style>(.*?)</style>", page, re.S):
        digest = "'sha256-" + base64.b64encode(hashlib.sha256(body.encode()).digest()).decode() + "'"
        if digest not in re.split(r"[\s;]+", policy):
            sys.exit(f"web_site.py: {where}: its policy's style-src must name its style block as {digest}")
    return policy


def bundle_scripts(web, site):
    """Writes the page with its own scripts (index.html's `vk*.js` tags, in
    their order) in one file, vk_page.js: one answer instead of seven before
    the page can run. Returns the names bundled."""
    with open(os.path.join(web, "index.html"), encoding="utf-8") as f:
        page = f.read()
    names = SCRIPT.findall(page)
    if not names:
        sys.exit(f"web_site.py: {os.path.join(web, 'index.html')} names none of the page's scripts")
    parts = []
    for name in names:
        with open(os.path.join(web, name), encoding="utf-8") as f:
            parts.append(f"// {name}\n{f.read()}")
    with open(os.path.join(site, "vk_page.js"), "w", encoding="utf-8") as f:
        f.write("\n".join(parts))
    first = SCRIPT.search(page)
    page = page[:first.start()] + '<script src="vk_page.js"></script>\n' + SCRIPT.sub("", page[first.start():])
    with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as f:
        f.write(page)
    return set(names)


def write_page(web, icon, site, install_art):
    os.makedirs(site, exist_ok=True)
    # Only the build's own output stays: a page file removed from web/ must
    # not linger in the site and in the worker's list.
    for name in os.listdir(site):
        if not name.startswith("vurmakline.") and os.path.isfile(os.path.join(site, name)):
            os.remove(os.path.join(site, name))
    fix_package_id(site)
    bundled = bundle_scripts(web, site)
    for name in sorted(os.listdir(web)):
        if name != "sw.js" and name != "index.html" and name not in bundled:
            shutil.copyfile(os.path.join(web, name), os.path.join(site, name))
    shutil.copyfile(icon, os.path.join(site, "icon.svg"))
    # The home screen's icons and the install dialog's screenshots are asked
    # for when the game is installed, online; the worker does not keep them
    # (the screenshots alone are half again a first visit's bytes).
    install_names = sorted(os.listdir(install_art))
    for name in install_names:
        shutil.copyfile(os.path.join(install_art, name), os.path.join(site, name))
    files = site_files(site, set(install_names))
    digest = hashlib.sha256()
    for rel in files:
        digest.update(rel.encode())
        with open(os.path.join(site, rel), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    with open(os.path.join(web, "index.html"), encoding="utf-8") as f:
        policy = page_policy(f.read(), os.path.join(web, "index.html"))
    with open(os.path.join(web, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    # "./" is the page itself, as a start from the home screen asks for it.
    listed = json.dumps(["./"] + [f for f in files if f != "index.html"] + ["index.html"])
    worker = worker.replace('"@BUILD@"', json.dumps(digest.hexdigest()[:16]))
    worker = worker.replace('"@POLICY@"', json.dumps(policy))
    worker = worker.replace('["@FILES@"]', listed)
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)


def main(argv):
    if len(argv) == 8 and argv[1] == "assets":
        stage_assets(*argv[2:8])
    elif len(argv) == 6 and argv[1] == "page":
        write_page(argv[2], argv[3], argv[4], argv[5])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
