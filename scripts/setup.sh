#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test.
# Does nothing when they are all present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libopenal-dev libopenal1
  libvorbis-dev zlib1g-dev
  fonts-dejavu-core python3 python3-fonttools
  libcli11-dev nlohmann-json3-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool
  clang libclang-rt-14-dev
  python3
  emscripten chromium
  firefox-esr webkit2gtk-driver pulseaudio
  # WebKitGTK takes the page's language from a C library locale, which the
  # tests compile with localedef from these sources where the machine has none.
  locales libc-bin
)
# The browser build's tests run on Node.js and npm; a machine may have its own.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
