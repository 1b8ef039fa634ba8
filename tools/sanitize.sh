#!/usr/bin/env bash
# The sanitizer run: builds everything with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# into build-sanitize/, then runs the whole test suite, a few headless matches through the game's
# own executable and every fuzz target for a few seconds (FUZZ_SECONDS, default 10). Any report
# of a sanitizer fails the run. Leaks inside fontconfig and Mesa are known and suppressed
# (tools/lsan.supp).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
source tools/sanitize-env.sh
build_sanitized

# The tests, with the same drivers as tools/run-tests.sh; two jobs keep memory in bounds. Two
# tests hold for the g++ build's matches only: clang rounds some float expressions differently,
# so its matches are the same for the same seed but not those of the g++ build. The golden
# replay's hash is the g++ build's, and the rendered arena's picture counts the bubbles that its
# match leaves in sight (in clang's, more of one colour are hidden than the test allows).
GTEST_FILTER='-MatchReplayTest.TheSameSeedPlaysTheSameMatch:RenderedArenaTest.APlayedLevelShowsItsPlatformBubblesAndCharacters' \
  ctest --test-dir build-sanitize --output-on-failure -j "${SANITIZE_JOBS:-2}"

# Whole levels through the executable (the first, a middle one and the largest), and a few
# seconds of the window drawn with OpenGL, on profiles of their own.
scratch="$(mktemp -d "${TMPDIR:-/tmp}/fidgo-sanitize-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
for run in "0 1" "6 2" "12 3"; do
  read -r level seed <<<"$run"
  build-sanitize/fidgo --headless --demo --seed "$seed" --level "$level" --matches 1 --report - \
    --profile-dir "$scratch/demo-$level" >/dev/null
done
build-sanitize/fidgo --frames 120 --profile-dir "$scratch/window" --screenshot "$scratch/window.png"
echo "sanitize: headless matches and the window played clean"

tools/fuzz.sh "${FUZZ_SECONDS:-10}"
