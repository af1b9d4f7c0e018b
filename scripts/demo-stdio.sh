#!/usr/bin/env bash
# The host protocol over stdio, as a transcript: builds the host and runs a short
# scripted session with the simulated engine: the
# page initialises the SDK, registers for events, joins a meeting, logs, lists the
# streams and receives three of them into divs of a composition window; every
# protocol line the host answers is printed, page events among them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
./scripts/setup.sh
./scripts/build.sh build >/dev/null
./build/bin/vesk-host --stdio < examples/demo-session.jsonl
