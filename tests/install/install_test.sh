#!/usr/bin/env bash
# install_test.sh CMAKE BUILD_DIR [MAX_BYTES]
# Installs the build into a fresh prefix, checks that everything a desktop
# needs is in its place, runs the installed game headless from an unrelated
# folder (and again after the whole prefix has moved), shows that it reads the
# installed assets and no others, and reports the installed size; with
# MAX_BYTES, fails when the install is larger.
set -euo pipefail
cmake_command=$1 build=$2 max_bytes=${3:-}
app=com.brimwoldep.vurmakline

work=$(mktemp -d "${TMPDIR:-/tmp}/vk-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$cmake_command" --install "$build" --prefix "$prefix" >"$work/install.log" || {
  cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }

assets=$prefix/share/vurmakline/assets
for f in bin/vurmakline share/applications/$app.desktop \
         share/icons/hicolor/scalable/apps/$app.svg share/icons/hicolor/256x256/apps/$app.png \
         share/vurmakline/assets/fonts/DejaVuSans-Bold.ttf share/vurmakline/assets/sound/music.ogg \
         share/vurmakline/assets/sound/clickSound.wav share/vurmakline/assets/art/menu_road.svg; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/bin/vurmakline" ] || fail "bin/vurmakline is not executable"
if [ -f "$prefix/share/applications/$app.desktop" ]; then
  entry=$prefix/share/applications/$app.desktop
  head -n 1 "$entry" | grep -qx '\[Desktop Entry\]' || fail "the desktop entry does not start with [Desktop Entry]"
  exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ -x "$prefix/bin/$exec_name" ] || fail "the desktop entry runs '$exec_name', which is not in bin/"
  grep -qx "Icon=$app" "$entry" || fail "the desktop entry does not name the icon $app"
  grep -qx 'Type=Application' "$entry" || fail "the desktop entry is not an application"
fi
png=$prefix/share/icons/hicolor/256x256/apps/$app.png
if [ -f "$png" ]; then
  # PNG signature, then the IHDR chunk: width and height, big-endian.
  size=$(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n')
  [ "$size" = "0000010000000100" ] || fail "the 256x256 icon is not 256 x 256 (IHDR $size)"
fi
# Nothing but what the game loads lies in its asset folder.
stray=$(find "$assets" -type f ! -path "$assets/art/*.svg" ! -path "$assets/sound/*.wav" \
        ! -path "$assets/sound/*.ogg" ! -path "$assets/fonts/*.ttf")
[ -z "$stray" ] || fail "stray files among the installed assets: $stray"

# The installed game, started from a folder that has nothing to do with it.
mkdir -p "$work/elsewhere" "$work/data"
run() {
  (cd "$work/elsewhere" && "$1" --headless --frames 2 --data-dir "$work/data" >"$work/out.txt" 2>"$work/err.txt")
}
if run "$prefix/bin/vurmakline"; then :; else
  fail "the installed game exited with $? from another folder: $(cat "$work/err.txt")"
fi
# It finds its assets from its own folder, so a moved install still runs.
mv "$prefix" "$work/moved"
prefix=$work/moved assets=$work/moved/share/vurmakline/assets
if run "$prefix/bin/vurmakline"; then :; else
  fail "the moved install exited with $?: $(cat "$work/err.txt")"
fi
# ... and they are the installed assets, not the build's: without its music it stops, naming it.
mv "$assets/sound/music.ogg" "$work/music.ogg"
if run "$prefix/bin/vurmakline"; then
  fail "the installed game started without its installed music"
elif ! grep -qF "$assets/sound/music.ogg" "$work/err.txt"; then
  fail "the installed game's message does not name its missing music: $(cat "$work/err.txt")"
fi
mv "$work/music.ogg" "$assets/sound/music.ogg"

bytes() { find "$@" -type f -printf '%s\n' | awk '{s += $1} END {print s + 0}'; }
total=$(bytes "$prefix")
binary=$(bytes "$prefix/bin")
music=$(bytes "$assets/sound/music.ogg")
font=$(bytes "$assets/fonts")
art=$(bytes "$assets/art")
clips=$(( $(bytes "$assets/sound") - music ))
rest=$((total - binary - music - font))
echo "installed size: $total bytes: binary $binary, music $music, font $font," \
     "rest $rest (art $art, other clips $clips, desktop entry and icons $((rest - art - clips)))"
if [ -n "$max_bytes" ] && [ "$total" -gt "$max_bytes" ]; then
  fail "the install is $total bytes, over $max_bytes"
fi

if [ "$failures" -gt 0 ]; then exit 1; fi
echo "install: every check passed"
