#!/usr/bin/env bash
# Installs every Debian package the build, the demo and the tests need. Idempotent and
# non-interactive; run as root (or with sudo available).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgoogle-glog-dev rapidjson-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev libturbojpeg0-dev libjpeg62-turbo-dev libpixman-1-dev libyuv-dev
  libcairo2-dev libpango1.0-dev libfontconfig-dev fonts-dejavu-core
  libcli11-dev libboost-dev
  chromium
  clang libclang-rt-14-dev
)
# The page script's tests need node, and npm for the TypeScript compiler that checks the
# typings; keep a node that is already there.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ "${#missing[@]}" -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The typings check compiles with the locked TypeScript (its native compiler comes as an
# optional package, so optional dependencies stay on). npm ci runs again only when the
# lock file differs from the one the installed packages came from, whose hash it leaves
# in node_modules.
root="$(cd "$(dirname "$0")/.." && pwd)"
lock_hash="$(sha256sum "$root/js/package-lock.json" | cut -d' ' -f1)"
lock_stamp="$root/js/node_modules/.vesk-package-lock.sha256"
if [ "$(cat "$lock_stamp" 2>/dev/null)" != "$lock_hash" ]; then
  (cd "$root/js" && npm ci --no-audit --no-fund --loglevel=error)
  echo "$lock_hash" >"$lock_stamp"
fi
