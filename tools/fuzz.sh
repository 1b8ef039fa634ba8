#!/usr/bin/env bash
# Runs the fuzz targets of tests/fuzz (built with clang into build-sanitize/) for SECONDS each,
# one after the other, or FUZZ_JOBS at a time:
#   tools/fuzz.sh [SECONDS] [TARGET...]      (default: 60 seconds, every target)
# Each target starts from its seed corpus in tests/fuzz/corpus/<target> (the configuration
# reader also from the shipped data) and keeps what it finds in build-sanitize/fuzz/<target>/.
# A crash, a sanitizer report, a broken property or an input slower than 10 s stops the target
# with its input saved there, and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/sanitize-env.sh

seconds="${1:-60}"
[ $# -gt 0 ] && shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(SaveFileFuzz ProfileLoadFuzz ConfigFuzz TextTableFuzz RichTextFuzz)
fi
build_sanitized "${targets[@]}"

run_target() {
  local target="$1"
  local work="build-sanitize/fuzz/$target"
  local seeds=("tests/fuzz/corpus/$target")
  local options=()
  case "$target" in
    SaveFileFuzz) options+=(-dict=tests/fuzz/json.dict) ;;
    ConfigFuzz) options+=(-dict=tests/fuzz/json.dict); seeds+=(data/config data/locations) ;;
  esac
  mkdir -p "$work/corpus" "$work/artifacts"
  if build-sanitize/tests/fuzz/"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$work/artifacts/" "${options[@]}" \
      "$work/corpus" "${seeds[@]}" >"$work/log" 2>&1; then
    echo "fuzz: $target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$') inputs in ${seconds} s, nothing found"
  else
    echo "fuzz: $target: FOUND A FAULT; the input is in $work/artifacts/, the report in $work/log" >&2
    tail -n 40 "$work/log" >&2
    return 1
  fi
}

jobs="${FUZZ_JOBS:-1}"
failed=0
running=0
for target in "${targets[@]}"; do
  run_target "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
