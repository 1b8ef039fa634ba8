#!/usr/bin/env python3
"""The autopilot's win rate per level: plays every level with many seeds, headless, in parallel,
and prints one line per level. A tuning aid, not a test.

    tools/balance-report.py build/fidgo --seeds 50 [--levels 0-12] [--jobs 8]
"""
import argparse
import concurrent.futures
import json
import statistics
import subprocess
import sys


def play(binary, level, seed):
    out = subprocess.run([binary, "--headless", "--demo", "--seed", str(seed), "--level", str(level),
                          "--matches", "1", "--report", "-"],
                         capture_output=True, text=True, check=False).stdout
    lines = [line for line in out.splitlines() if line.startswith("{")]
    return json.loads(lines[-1]) if lines else None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--seeds", type=int, default=50)
    parser.add_argument("--levels", default="0-12")
    parser.add_argument("--jobs", type=int, default=8)
    args = parser.parse_args()
    first, last = (int(x) for x in args.levels.split("-")) if "-" in args.levels else (int(args.levels),) * 2
    levels = range(first, last + 1)
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {(level, seed): pool.submit(play, args.binary, level, seed)
                   for level in levels for seed in range(1, args.seeds + 1)}
        print(f"{'level':>5} {'win':>6} {'fell':>6} {'place':>6} {'share':>6} {'x real':>7}")
        for level in levels:
            reports = [futures[(level, seed)].result() for seed in range(1, args.seeds + 1)]
            reports = [r for r in reports if r]
            if not reports:
                print(f"{level:>5}  (no report)")
                continue
            wins = sum(r["outcome"] == "win" for r in reports) / len(reports)
            fell = sum(r["outcome"] == "fell" for r in reports) / len(reports)
            place = statistics.mean(r["place"] for r in reports)
            share = statistics.mean(r["characters"][0]["score"] / max(1, sum(c["score"] for c in r["characters"]))
                                    for r in reports)
            speed = statistics.mean(r["game_seconds"] * 1000 / max(r["wall_ms"], 1e-3) for r in reports)
            print(f"{level:>5} {wins:>6.0%} {fell:>6.0%} {place:>6.2f} {share:>6.0%} {speed:>7.0f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
