#!/usr/bin/env bash
# Plays the densest level with the autopilot in an offscreen window (software rendering, two
# rasteriser threads, pinned to two cores) and prints the process's memory once a minute: what
# it holds now and the most it has held, and of what it holds now, the part that is its own
# (heap, stacks, written pages) and the part read from files (libraries' code, mapped fonts), which
# the system can drop and read again. A flat peak means nothing piles up.
#
#   tools/memory-soak.sh [BUILD_DIR] [MINUTES]      (defaults: build-release, 10)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-release}
minutes=${2:-10}
cores=${CORES:-0,1}
stress_level=12
frames=$((minutes * 60 * 60 + 600))

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=${LP_NUM_THREADS:-2}
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
taskset -c "$cores" "$build/fidgo" --data data --profile-dir "$profile" --demo --level "$stress_level" \
    --matches 1000 --frames "$frames" >/dev/null 2>&1 &
pid=$!

kib() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0; }
printf "%6s %10s %10s %10s %10s\n" minute rss_mb peak_mb anon_mb file_mb
for ((minute = 1; minute <= minutes; minute++)); do
    sleep 60
    kill -0 "$pid" 2>/dev/null || { echo "the game stopped early" >&2; exit 1; }
    printf "%6d %10.1f %10.1f %10.1f %10.1f\n" "$minute" "$(($(kib VmRSS)))e-3" "$(($(kib VmHWM)))e-3" \
        "$(($(kib RssAnon)))e-3" "$(($(kib RssFile)))e-3"
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
