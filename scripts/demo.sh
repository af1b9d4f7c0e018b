#!/usr/bin/env bash
# The main job: installs what is needed, builds, and serves the demo meeting app with
# the simulated engine and its simulator panel (vesk-host --serve --dev). It prints the
# URL to open in a browser and runs until Ctrl-C.
#
#   ./scripts/demo.sh [vesk-host options, e.g. --port 0]
#   ./scripts/demo.sh --screenshot FILE   headless: Debian's chromium loads the app,
#                                         joins, waits until the tiles show video,
#                                         writes a PNG and exits 0
#
# Package and build output goes to build/demo.log, not the terminal.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
screenshot=""
if [ "${1:-}" = "--screenshot" ]; then
  [ -n "${2:-}" ] || { echo "usage: $0 --screenshot FILE" >&2; exit 2; }
  screenshot="$(realpath -m "$2")"
fi
cd "$root"
mkdir -p "$root/build"
log="$root/build/demo.log"

echo "Installing packages and building (output in $log)..."
if ! { ./scripts/setup.sh && ./scripts/build.sh build; } >"$log" 2>&1; then
  echo "Set-up or build failed; the end of $log:" >&2
  tail -n 30 "$log" >&2
  exit 1
fi

if [ -n "$screenshot" ]; then
  NODE_PATH="$root/js/node_modules" exec node "$root/scripts/demo-screenshot.js" "$screenshot"
fi
exec ./build/bin/vesk-host --serve --dev "$@"
