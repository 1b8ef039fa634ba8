#!/usr/bin/env bash
# Prints the game's performance table: headless throughput of every level, the stress level's
# cost against the libraries' floor, the cost slopes, the software-drawn frame, the window's peak
# memory and start-up, each beside its goal. Builds a Release tree first (build-release/) unless
# given one; measures pinned (one core for the headless rows, two for the window) and takes
# medians of repeated runs. Needs python3.
#
#   tools/perf-report.sh [BUILD_DIR]
# Environment: CORE (default 2) for the headless rows, WINDOW_CORES (default 3,4), RUNS (3).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-}
if [[ -z "$build" ]]; then
    build=build-release
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFIDGO_BUILD_TESTS=OFF >/dev/null
    cmake --build "$build" >/dev/null
fi
core=${CORE:-2}
window_cores=${WINDOW_CORES:-3,4}
runs=${RUNS:-3}
stress_level=12
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export FIDGO_DATA_DIR=$PWD/data SDL_AUDIODRIVER=dummy

echo "Machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg); build $build; headless on core $core," \
     "window on cores $window_cores (LP_NUM_THREADS=2); medians of $runs runs" >&2

# Headless whole matches: simulated seconds per wall second, Play to the decision.
for level in $(seq 0 "$stress_level"); do
    for run in $(seq "$runs"); do
        taskset -c "$core" "$build/fidgo" --headless --demo --seed 7 --level "$level" --matches 1 --report - \
            --data data 2>/dev/null | head -1 >>"$out/level-$level.jsonl"
    done
done

bench() {  # program, filter, file, [environment...]
    local program=$1 filter=$2 file=$3
    shift 3
    if [[ -x "$build/bench/$program" ]] && "$build/bench/$program" --benchmark_list_tests | grep -qE "$filter"; then
        env "$@" "$build/bench/$program" --benchmark_filter="$filter" --benchmark_format=json >"$out/$file" 2>/dev/null || true
    fi
}
for run in $(seq "$runs"); do
    bench MatchBench "BM_StressMatchFrame" "stress-$run.json" taskset -c "$core"
done
bench MatchBench "BM_CostSlopes" "slopes.json" taskset -c "$core"
bench MatchBench "BM_StartUp" "startup.json" SDL_VIDEODRIVER=offscreen taskset -c "$core"
bench RenderBench "BM_DrawLevel|BM_DrawColosseum" "draw.json" SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 \
    taskset -c "$window_cores"

# The window's peak memory: 600 frames of the stress level on a fresh profile.
for run in $(seq "$runs"); do
    profile=$(mktemp -d)
    SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 taskset -c "$window_cores" "$build/fidgo" --data data \
        --profile-dir "$profile" --demo --level "$stress_level" --frames 600 >/dev/null 2>&1 &
    pid=$!
    peak=0
    while kill -0 "$pid" 2>/dev/null; do
        now=$(awk '$1 == "VmHWM:" { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
        [[ -n "$now" && "$now" -gt "$peak" ]] && peak=$now
        sleep 0.1
    done
    wait "$pid" 2>/dev/null || true
    rm -rf "$profile"
    echo "$peak" >>"$out/memory.txt"
done

python3 - "$out" "$stress_level" <<'PY'
import json, os, statistics, sys
out, stress = sys.argv[1], int(sys.argv[2])
def load(name):
    try:
        with open(os.path.join(out, name)) as f:
            return json.load(f).get("benchmarks", [])
    except (OSError, ValueError):
        return []
def median(values):
    return statistics.median(values) if values else float("nan")

rows = []
speeds = {}
for level in range(stress + 1):
    values = []
    with open(os.path.join(out, f"level-{level}.jsonl")) as f:
        for line in f:
            if line.strip():
                r = json.loads(line)
                values.append(r["game_seconds"] / (r["wall_ms"] / 1000.0))
    speeds[level] = median(values)
def span(levels):
    v = [speeds[l] for l in levels]
    return f"{min(v):.0f} to {max(v):.0f}"
rows.append(("headless match, simulated s per wall s",
             f"levels 0-5: {span(range(0, 6))}; 6-11: {span(range(6, stress))}; stress: {speeds[stress]:.0f}",
             "at least 100 on every level"))

stress_runs = [b for i in range(1, 10) for b in load(f"stress-{i}.json") if b.get("name", "").startswith("BM_StressMatchFrame")]
if stress_runs:
    ratio = median([b["ratio"] for b in stress_runs])
    floor = median([b["floor_ms"] for b in stress_runs])
    frame = median([b["frame_ms"] for b in stress_runs])
    rows.append(("stress: (game + wrappers) / (bare Bullet + bare crowd)",
                 f"{ratio:.2f} (floor {floor:.3f} ms, frame {frame:.3f} ms)", "at most 0.5"))

slopes = [b for b in load("slopes.json") if "us_per_character" in b]
if slopes:
    s = slopes[0]
    rows.append(("cost per character / per 1,000 bubbles",
                 f"{s['us_per_character']:.1f} us / {s['ms_per_1000_bubbles']:.3f} ms per frame",
                 "the bubble count nearly free"))

draws = load("draw.json")
def draw_of(level):
    for b in draws:
        name = b.get("name", "")
        if "render_p95_ms" not in b:
            continue  # skipped with an error
        if name.startswith(f"BM_DrawLevel/{level}/") or (level == stress and name.startswith("BM_DrawColosseum")):
            return b
    return None
frames = {level: draw_of(level) for level in range(stress + 1)}
measured = {level: b["render_p95_ms"] for level, b in frames.items() if b}
parts = [f"level {level}: " + (f"{measured[level]:.1f} ms" if level in measured else "not measured")
         for level in (0, 5, stress)]
if measured:
    parts.append(f"worst: level {max(measured, key=measured.get)}, {max(measured.values()):.1f} ms")
rows.append(("software frame (llvmpipe, 2 cores, 720x1280), p95 of the picture",
             "; ".join(parts), "at most 16.7 ms on every level"))

memory = []
with open(os.path.join(out, "memory.txt")) as f:
    memory = [int(x) / 1024.0 for x in f.read().split() if x.strip()]
rows.append(("window's peak memory, stress level, 600 frames",
             f"{median(memory):.0f} MB (runs: {', '.join(f'{m:.0f}' for m in memory)})", "at most 150 MB, flat"))

startup = load("startup.json")
if startup:
    head = [b for b in startup if b["name"].startswith("BM_StartUp/0/")]
    window = [b for b in startup if b["name"].startswith("BM_StartUp/1/")]
    rows.append(("start-up to the first frame",
                 f"{head[0]['real_time']:.0f} ms headless; {window[0]['real_time']:.0f} ms offscreen window",
                 "under 0.5 s"))

width = [max(len(r[i]) for r in rows + [("what", "measured", "goal")]) for i in range(3)]
line = lambda r: "| " + " | ".join(c.ljust(w) for c, w in zip(r, width)) + " |"
print(line(("what", "measured", "goal")))
print("|" + "|".join("-" * (w + 2) for w in width) + "|")
for r in rows:
    print(line(r))
print()
print("per level:", ", ".join(f"{l}: {speeds[l]:.0f}" for l in range(stress + 1)))
print("software frame p95 per level (ms):",
      ", ".join(f"{l}: {measured[l]:.1f}" if l in measured else f"{l}: -" for l in range(stress + 1)))
PY
