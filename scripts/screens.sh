#!/usr/bin/env bash
# Usage: screens.sh OUTPUT-DIR [WxH ...]   (default sizes: 480x800 1080x1920 1080x2400 1440x3200)
# Writes a screenshot of every screen of the game, in English and in
# Russian, for each screen size, into OUTPUT-DIR/<size>/<language>/, with the
# state dump of each shot beside it (<name>.json). The game must be built
# (build/release/vurmakline); the headless mode plays a scripted session:
#   menu_wheel, menu_arrows (music on), menu_off (sound and music off), menu_record (a
#   six-digit record), quit, countdown, drive_wheel, stop, explosion,
#   end_new (a new record, its stars lit), drive_arrows (the left pad held),
#   end_short (short of the record), end_first (no record yet) and rate (the
#   rate-the-app prompt).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="$root/build/release/vurmakline"
[ -x "$game" ] || { echo "screens.sh: build the game first ($game)" >&2; exit 2; }
[ $# -ge 1 ] || { echo "usage: screens.sh OUTPUT-DIR [WxH ...]" >&2; exit 2; }
out="$1"
shift
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(480x800 1080x1920 1080x2400 1440x3200)

# Points of the screen in fractions of its width and height, as the
# scripted mode's pixels from the bottom-left corner.
at() { awk -v w="$W" -v h="$H" -v fx="$1" -v fy="$2" 'BEGIN { printf "%d %d", fx * w, fy * h }'; }

session() {
  local start held_left
  start=$(at 0.5 0.11)
  held_left=$(at 0.2 0.1)
  cat <<EOF
# the menu in each control mode, with sound and music off, with a long record
2 shot menu_wheel
3 set BasicModule.controlCar 2
3 set BasicModule.musicOn 1
5 shot menu_arrows
6 set BasicModule.soundOn 0
6 set BasicModule.musicOn 0
8 shot menu_off
9 set BasicModule.soundOn 1
9 set BasicModule.controlCar 1
9 set BasicModule.recordDistance1 14999985
11 shot menu_record
12 set BasicModule.flagExitGame true
14 shot quit
15 set BasicModule.flagExitGame false
# a run steered by the wheel: countdown, driving, the stop dialog, the wreck
20 pointer down $start
21 pointer up
60 shot countdown
250 pointer down $held_left
262 shot drive_wheel
263 pointer up
270 key back down
271 key back up
275 shot stop
276 set BasicModule.opros_Stop false
280 set BasicModule.recordDistance1 1500
280 set BasicModule.proDistance 6000
281 set BasicModule.isprCar 0
295 shot explosion
520 shot end_new
530 pointer down $(at 0.5 0.7)
531 pointer up
# a run by the arrows, held on the left pad, ended short of the record
540 set BasicModule.controlCar 2
545 pointer down $start
546 pointer up
770 pointer down $held_left
782 shot drive_arrows
783 pointer up
790 set BasicModule.recordDistance1 14999985
791 set BasicModule.isprCar 0
960 shot end_short
970 pointer down $(at 0.5 0.7)
971 pointer up
# a first run with no record yet, then the rate-the-app prompt
980 set BasicModule.recordDistance1 0
985 pointer down $start
986 pointer up
1225 set BasicModule.isprCar 0
1400 shot end_first
1410 pointer down $(at 0.5 0.7)
1411 pointer up
1415 network on
1415 set BasicModule.Internet true
1415 set BasicModule.ocenka 5
1420 pointer down $start
1421 pointer up
1660 set BasicModule.isprCar 0
1840 shot rate
1840 quit
EOF
}

for size in "${sizes[@]}"; do
  W=${size%x*}
  H=${size#*x}
  for lang in English Russian; do
    dir="$out/$size/$lang"
    mkdir -p "$dir"
    session >"$dir/session.txt"
    # Every shot's dump beside it: a dump after each shot's frame.
    awk '{ print } $2 == "shot" { print $1, "dump" }' "$dir/session.txt" >"$dir/script.txt"
    "$game" --headless --screen "$size" --seed 3 --lang "$lang" --network off \
      --script "$dir/script.txt" --screenshot-dir "$dir" >"$dir/dumps.jsonl"
    awk '$2 == "shot" { print $3 }' "$dir/session.txt" | paste - "$dir/dumps.jsonl" |
      while IFS=$'\t' read -r name dump; do printf '%s\n' "$dump" >"$dir/$name.json"; done
    rm -f "$dir/script.txt" "$dir/dumps.jsonl"
  done
done
echo "screens.sh: shots in $out"
