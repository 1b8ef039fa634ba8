#!/usr/bin/env python3
"""How every level plays with the autopilot: plays each level with many seeds, headless, in
parallel, and prints one line per level. A tuning aid, not a test.

    tools/balance-report.py build/fidgo --seeds 50 [--levels 0-12] [--jobs 4] [--data DIR]

Columns: the player's win rate and falls; bot falls per bot-match; the share of bot time spent
stuck (wanting to move with less than 0.25 of progress over 2 s) and the longest such stretch in
seconds; matches in which two characters wore one colour; the mean place, the player's share of
the bubbles, and how much faster than real time a match ran. The last line sums up the goals.
"""
import argparse
import concurrent.futures
import json
import statistics
import subprocess
import sys

# Goals the bots are tuned to.
MOST_BOT_FALLS = 0.01
MOST_STUCK_SHARE = 0.02
LONGEST_STUCK_SECONDS = 5.0


def play(binary, level, seed, data):
    command = [binary, "--headless", "--demo", "--seed", str(seed), "--level", str(level), "--matches", "1",
               "--report", "-"]
    if data:
        command += ["--data", data]
    out = subprocess.run(command, capture_output=True, text=True, check=False).stdout
    lines = [line for line in out.splitlines() if line.startswith("{")]
    return json.loads(lines[-1]) if lines else None


def summary(reports):
    bots = [(r, c) for r in reports for c in r["characters"][1:]]
    bot_time = sum(r["game_seconds"] for r, _ in bots)
    colours = [[c["color"] for c in r["characters"]] for r in reports]
    return {
        "win": sum(r["outcome"] == "win" for r in reports) / len(reports),
        "fell": sum(r["outcome"] == "fell" for r in reports) / len(reports),
        "bot_falls": sum(c["fell"] for _, c in bots) / max(1, len(bots)),
        "stuck": sum(c["stuck_seconds"] for _, c in bots) / max(bot_time, 1e-9),
        "longest": max((c["stuck_longest_seconds"] for _, c in bots), default=0.0),
        "shared": sum(len(set(names)) < len(names) for names in colours),
        "characters": max(len(r["characters"]) for r in reports),
        "place": statistics.mean(r["place"] for r in reports),
        "share": statistics.mean(r["characters"][0]["score"] / max(1, sum(c["score"] for c in r["characters"]))
                                 for r in reports),
        "speed": statistics.mean(r["game_seconds"] * 1000 / max(r["wall_ms"], 1e-3) for r in reports),
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--seeds", type=int, default=50)
    parser.add_argument("--levels", default="0-12")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--data", help="game data to play with instead of the built-in (a tuning copy)")
    args = parser.parse_args()
    first, last = (int(x) for x in args.levels.split("-")) if "-" in args.levels else (int(args.levels),) * 2
    levels = range(first, last + 1)
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {(level, seed): pool.submit(play, args.binary, level, seed, args.data)
                   for level in levels for seed in range(1, args.seeds + 1)}
        print(f"{'level':>5} {'win':>5} {'fell':>5} {'botfall':>8} {'stuck':>6} {'longest':>8} {'shared':>6} "
              f"{'place':>6} {'share':>6} {'x real':>7}")
        rows = {}
        for level in levels:
            reports = [futures[(level, seed)].result() for seed in range(1, args.seeds + 1)]
            reports = [r for r in reports if r]
            if not reports:
                print(f"{level:>5}  (no report)")
                continue
            s = rows[level] = summary(reports)
            print(f"{level:>5} {s['win']:>5.0%} {s['fell']:>5.0%} {s['bot_falls']:>8.2%} {s['stuck']:>6.2%} "
                  f"{s['longest']:>8.1f} {s['shared']:>6} {s['place']:>6.2f} {s['share']:>6.0%} {s['speed']:>7.0f}")
    if rows:
        # A rise of the win rate from one level to the next within two standard errors of 50 seeds
        # at the rates involved is noise.
        rises = []
        ordered = sorted(rows)
        for a, b in zip(ordered, ordered[1:]):
            p = (rows[a]["win"] + rows[b]["win"]) / 2
            noise = 2 * (2 * p * (1 - p) / args.seeds) ** 0.5
            if rows[b]["win"] - rows[a]["win"] > noise:
                rises.append(f"{a}->{b}")
        falls = max(s["bot_falls"] for s in rows.values())
        stuck = max(s["stuck"] for s in rows.values())
        longest = max(s["longest"] for s in rows.values())
        shared = sum(s["shared"] for s in rows.values() if s["characters"] <= 12)
        print(f"goals: bot falls {falls:.2%} (< {MOST_BOT_FALLS:.0%}), stuck {stuck:.2%} (< {MOST_STUCK_SHARE:.0%}), "
              f"longest {longest:.1f} s (<= {LONGEST_STUCK_SECONDS:.0f}), shared colours up to 12 characters {shared}, "
              f"win-rate rises beyond noise: {', '.join(rises) or 'none'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
