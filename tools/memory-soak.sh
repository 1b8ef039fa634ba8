#!/usr/bin/env bash
# Plays the densest level, match after match (a win does not move on), with the autopilot in an
# offscreen window (software rendering, two rasteriser threads, pinned to two cores) and prints
# the process's memory once a minute: what it holds now and the most it has held, and of what it
# holds now, the part that is its own (heap, stacks, written pages) and the part read from files
# (libraries' code, mapped fonts), which the system can drop and read again. A flat peak means
# nothing piles up; the last line says whether the peak meets its goal.
#
#   tools/memory-soak.sh [BUILD_DIR] [MINUTES]      (defaults: build-release, 10)
#
# With MAPPINGS=1 it also prints, at the end, what each owner of mappings (the heap, anonymous
# mappings, each library and file) held at minute 1 and at the last minute, largest change
# first: where a growth lives.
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
    --same-level --matches 1000 --frames "$frames" >/dev/null 2>&1 &
pid=$!

kib() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0; }
# Resident kB per owner of mappings: "owner rss_kb anonymous_kb".
owners() {
    awk '/^[0-9a-f]+-[0-9a-f]+ / { owner = (NF >= 6 ? $6 : "[anon]") }
         $1 == "Rss:" { rss[owner] += $2 }
         $1 == "Anonymous:" { anon[owner] += $2 }
         END { for (o in rss) print o, rss[o], anon[o] }' "/proc/$pid/smaps" 2>/dev/null || true
}
first_owners="$profile/owners-first"
last_owners="$profile/owners-last"
peaks="$profile/peaks"
printf "%6s %10s %10s %10s %10s\n" minute rss_mb peak_mb anon_mb file_mb
for ((minute = 1; minute <= minutes; minute++)); do
    sleep 60
    kill -0 "$pid" 2>/dev/null || { echo "the game stopped early" >&2; exit 1; }
    printf "%6d %10.1f %10.1f %10.1f %10.1f\n" "$minute" "$(($(kib VmRSS)))e-3" "$(($(kib VmHWM)))e-3" \
        "$(($(kib RssAnon)))e-3" "$(($(kib RssFile)))e-3"
    kib VmHWM >>"$peaks"
    if [[ "${MAPPINGS:-0}" == 1 ]]; then
        owners >"$last_owners"
        ((minute == 1)) && cp "$last_owners" "$first_owners"
    fi
done
# The goal: a peak of at most 150 MB that stops rising once the first match has been played
# (from minute 2 on, within 2 MB).
awk -v goal=150 -v drift=2 '{ peak[NR] = $1 / 1000 }
    END {
        last = peak[NR]; base = (NR >= 2 ? peak[2] : peak[1])
        printf "\npeak %.1f MB (goal at most %d); from minute %d to the last %+.1f MB (goal within %d): %s\n",
            last, goal, (NR >= 2 ? 2 : 1), last - base, drift, (last <= goal && last - base <= drift ? "met" : "not met")
    }' "$peaks"
if [[ "${MAPPINGS:-0}" == 1 ]]; then
    echo
    printf "%10s %10s %10s %10s  %s\n" first_mb last_mb change_mb anon_mb owner
    awk 'NR == FNR { first[$1] = $2; next } { last[$1] = $2; anon[$1] = $3 }
         END {
             for (o in first) if (!(o in last)) last[o] = 0
             for (o in last) printf "%10.1f %10.1f %+10.1f %10.1f  %s\n", first[o] / 1024, last[o] / 1024,
                 (last[o] - first[o]) / 1024, anon[o] / 1024, o
         }' "$first_owners" "$last_owners" | sort -k3,3gr -k2,2gr | awk '$2 >= 0.5 || $3 >= 0.1 || $3 <= -0.1'
fi
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
