#!/usr/bin/env bash
# Builds the fuzzers with clang (under AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each for a while, starting from its initial corpus in fuzz/corpus/<name>.
#
#   scripts/fuzz.sh [SECONDS] [NAME...]   (default: 60 seconds each, every fuzzer)
#
# New inputs go to build-fuzz/corpus/<name>, not into the source tree. A fault fails the
# script; its reproducer is left in build-fuzz/findings/<name> and the log's end printed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
names=("$@")
[ "${#names[@]}" -gt 0 ] || names=(dispatch host_protocol page_picture immersive_layout bullet_chat)

dir="$root/build-fuzz"
CC=clang CXX=clang++ "$root/scripts/build.sh" "$dir" -DVESK_BUILD_FUZZ=ON -DVESK_BUILD_TESTS=OFF \
  -DVESK_SANITIZE=address,undefined >/dev/null

for name in "${names[@]}"; do
  mkdir -p "$dir/corpus/$name" "$dir/findings/$name"
  log="$dir/findings/$name.log"
  echo "fuzzing $name for ${seconds}s"
  status=0
  ASAN_OPTIONS=detect_leaks=0 "$dir/bin/vesk_${name}_fuzzer" -max_total_time="$seconds" -timeout=30 \
    -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$dir/findings/$name/" \
    "$dir/corpus/$name" "$root/fuzz/corpus/$name" >"$log" 2>&1 || status=$?
  grep -E "^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|peak_rss_mb|new_units_added)" "$log" || true
  if [ "$status" -ne 0 ] || compgen -G "$dir/findings/$name/*" >/dev/null; then
    tail -n 60 "$log" >&2
    echo "fuzzer $name found a fault (exit $status): $(ls "$dir/findings/$name")" >&2
    exit 1
  fi
done
