#!/usr/bin/env bash
# Builds and runs every test: the plain build, then the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer (every fuzzer's corpus replay among
# it), then each fuzzer for 60 seconds.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
./scripts/setup.sh

./scripts/build.sh build
(cd build && ctest -LE case --output-on-failure)

./scripts/build.sh build-asan -DVESK_SANITIZE=address,undefined
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest -LE case --output-on-failure)

./scripts/fuzz.sh 60
