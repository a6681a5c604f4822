#!/usr/bin/env bash
# Installs every Debian and npm package the build and the tests need. Idempotent: installs only
# what is missing, and `npm ci` only when the lock file changed since the last install.
set -euo pipefail
cd "$(dirname "$0")/.."

debian_packages=(
  build-essential g++ cmake ninja-build pkg-config git
  clang libclang-rt-14-dev lld
  emscripten
  libwebkitgtk-6.0-dev libgtk-4-dev libbrotli-dev brotli libboost-json1.81-dev libicu-dev libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth openbox wmctrl xdotool x11-utils imagemagick dbus-daemon
  chromium fonts-dejavu-core
)

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
missing=()
for p in "${debian_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Node.js 20 with npm comes with the machine or from Debian; Debian's npm conflicts with a
# Node.js installed from elsewhere, so it is asked for only when the command is missing.
if ! command -v npm >/dev/null; then
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q nodejs npm
fi

stamp=node_modules/.package-lock.stamp
if [ ! -f "$stamp" ] || ! cmp -s package-lock.json "$stamp"; then
  npm ci --no-audit --no-fund
  cp package-lock.json "$stamp"
fi
