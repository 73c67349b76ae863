#!/usr/bin/env python3
"""The pictures a phone shows of the browser game when it is added to the home
screen (called by the `web` preset's build; the manifest names them):

  web_install_art.py SVGSHOT GAME ICON MASKABLE OUT

  icon-192.png, icon-512.png    ICON (assets/desktop) rasterised by SVGSHOT,
                                the desktop's icon rasteriser (nanosvg)
  icon-maskable-512.png         MASKABLE (assets/web), its art inside the
                                centre 80 % a launcher's mask keeps
  apple-touch-icon.png          the maskable one at 180: iOS rounds the
                                corners itself and wants no transparency
  screenshot-menu.png,          the install dialog's pictures: the menu and
  screenshot-run.png            a run, shot by GAME's headless mode

Every file is the same bytes from build to build: the rasteriser and the
headless game draw the same pixels each time and write no time into a PNG.
"""
import os
import shutil
import subprocess
import sys
import tempfile

ICONS = [  # (file, art: 0 the icon, 1 the maskable one, size)
    ("icon-192.png", 0, 192),
    ("icon-512.png", 0, 512),
    ("icon-maskable-512.png", 1, 512),
    ("apple-touch-icon.png", 1, 180),
]

# The screenshots' size: a phone's 1080 x 1920 pixels, what the manifest declares.
SHOT_W, SHOT_H = 1080, 1920
SHOTS = ["menu", "run"]


def shot_script(w, h):
    """The menu, START tapped, and the run some seconds later with the car
    under way (pixels from the bottom-left corner)."""
    return "\n".join([
        "10 shot menu",
        f"20 pointer down {w // 2} {h * 11 // 100}",
        "22 pointer up",
        "400 shot run",
        "401 quit",
    ]) + "\n"


def run(command):
    try:
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    except (OSError, subprocess.CalledProcessError) as e:
        sys.exit(f"web_install_art.py: {command[0]} failed: {e}")


def main(argv):
    if len(argv) != 6:
        sys.exit(__doc__)
    svgshot, game, icon, maskable, out = argv[1:]
    os.makedirs(out, exist_ok=True)
    for name, art, size in ICONS:
        run([svgshot, "--transparent", (icon, maskable)[art], os.path.join(out, name), str(size), str(size)])
    with tempfile.TemporaryDirectory() as scratch:
        script = os.path.join(scratch, "shots.script")
        with open(script, "w") as f:
            f.write(shot_script(SHOT_W, SHOT_H))
        run([game, "--headless", "--screen", f"{SHOT_W}x{SHOT_H}", "--seed", "7", "--lang", "English",
             "--network", "off", "--script", script, "--screenshot-dir", scratch])
        for name in SHOTS:
            shutil.copyfile(os.path.join(scratch, f"{name}.png"), os.path.join(out, f"screenshot-{name}.png"))


if __name__ == "__main__":
    main(sys.argv)
